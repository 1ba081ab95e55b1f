"""Formula reading, element masses and half-equation balancing for the species data generator.

The formula rules are those of the program's formula helpers: element symbols, counts after a symbol or a
closing bracket, groups in (), [] or {} (nested groups allowed), and the charge at the end as "+" or "-"
with one digit 2 to 9 before it for its magnitude.
"""

import xml.etree.ElementTree as ET
from fractions import Fraction

PHASE_SUFFIXES = ("(s)", "(l)", "(g)", "(aq)")


class FormulaError(ValueError):
    pass


def load_element_masses(xml_path):
    """Symbol -> standard atomic mass (g/mol) of the elements 1 to 103."""
    ns = {"c": "http://www.xml-cml.org/schema"}
    masses = {}
    for atom in ET.parse(xml_path).getroot().findall("c:atom", ns):
        z = symbol = mass = None
        for node in atom:
            ref = node.get("dictRef")
            if ref == "bo:atomicNumber":
                z = int(node.text)
            elif ref == "bo:symbol":
                symbol = node.get("value")
            elif ref == "bo:mass":
                mass = float(node.text)
        if z and 1 <= z <= 103:
            masses[symbol] = mass
    return masses


def charge_of(formula):
    if not formula or formula[-1] not in "+-":
        return 0
    sign = 1 if formula[-1] == "+" else -1
    if len(formula) >= 2 and formula[-2] in "23456789":
        return sign * int(formula[-2])
    return sign


def remove_charge(formula):
    out = []
    depth = 0
    n = len(formula)
    for i, ch in enumerate(formula):
        if ch in "([{":
            depth += 1
            out.append(ch)
        elif ch in ")]}":
            depth -= 1
            out.append(ch)
        elif ch in "+-":
            continue
        elif ch.isdigit():
            if depth > 0 or i == n - 1 or formula[i + 1] not in "+-":
                out.append(ch)
        else:
            out.append(ch)
    return "".join(out)


def strip_phase(formula):
    for suffix in PHASE_SUFFIXES + ("dia",):
        formula = formula.replace(suffix, "")
    return formula.replace("()", "")


def composition(formula, masses):
    """Element -> count of a formula (charge and phase suffixes ignored); FormulaError when unreadable."""
    text = remove_charge(strip_phase(formula))
    if not text:
        raise FormulaError("empty formula")
    pos = 0

    def count():
        nonlocal pos
        start = pos
        while pos < len(text) and text[pos].isdigit():
            pos += 1
        return int(text[start:pos]) if pos > start else 1

    def group(depth):
        nonlocal pos
        comp = {}
        while pos < len(text):
            ch = text[pos]
            if ch in "([{":
                pos += 1
                inner = group(depth + 1)
                if pos >= len(text) or text[pos] not in ")]}":
                    raise FormulaError("unclosed group in " + formula)
                pos += 1
                k = count()
                for el, c in inner.items():
                    comp[el] = comp.get(el, 0) + c * k
            elif ch in ")]}":
                if depth == 0:
                    raise FormulaError("unopened group in " + formula)
                return comp
            else:
                symbol = ch
                if pos + 1 < len(text) and text[pos + 1].islower():
                    symbol += text[pos + 1]
                if symbol not in masses:
                    raise FormulaError("unknown symbol %r in %s" % (symbol, formula))
                pos += len(symbol)
                comp[symbol] = comp.get(symbol, 0) + count()
        if depth:
            raise FormulaError("unclosed group in " + formula)
        return comp

    return group(0)


def molar_mass(formula, masses):
    return sum(masses[el] * n for el, n in composition(formula, masses).items())


def balance_half(ox, red, element, masses, third=None):
    """Coefficients of  a Ox + h H+ + ... + n e- = b Red + w H2O (+ third species)  as a dict.

    Signs follow the redox-equation table: H+, H2O and the third species are negative on the oxidant's
    side and positive on the reductant's side. The element fixes the ratio of oxidant and reductant; the
    third species balances the element (other than O and H) left over; H2O balances O, H+ balances H and
    the electrons balance the charge.
    """
    c_ox = composition(ox, masses)
    c_red = composition(red, masses)
    n_ox, n_red = c_ox.get(element, 0), c_red.get(element, 0)
    if not n_ox or not n_red:
        raise FormulaError("%s not in both %s and %s" % (element, ox, red))
    # Oxidant side minus reductant side of every quantity, per unknown (oxidant, reductant given).
    a = Fraction(n_red)
    b = Fraction(n_ox)
    left = {}
    for el, n in c_ox.items():
        left[el] = left.get(el, 0) + a * n
    for el, n in c_red.items():
        left[el] = left.get(el, 0) - b * n
    t = Fraction(0)
    if third:
        c_t = composition(third, masses)
        rest = [el for el in c_t if el not in ("O", "H")]
        if len(rest) != 1:
            raise FormulaError("third species %s must hold one element besides O and H" % third)
        el = rest[0]
        # t counted on the reductant's side: left[el] - t * c_t[el] = 0
        t = left.get(el, 0) / c_t[el]
        for e2, n in c_t.items():
            left[e2] = left.get(e2, 0) - t * n
    for el, v in left.items():
        if el not in ("O", "H") and v != 0:
            raise FormulaError("%s unbalanced in %s/%s" % (el, ox, red))
    w = left.get("O", 0)  # H2O on the reductant's side
    h = left.get("H", 0) - 2 * w  # H on the oxidant's side still to balance by H+ ... sign below
    # Oxidant side holds left["H"] more H than the reductant side before water: water takes 2w of them,
    # the rest is H+ on the reductant's side (positive) or, when negative, on the oxidant's side.
    h_plus = h
    charge_left = a * charge_of(ox) - b * charge_of(red) - t * (charge_of(third) if third else 0)
    # a*z_ox - h_plus(if on ox side negative...) ; total charge: ox side = a z_ox + H+(ox) - n, red side =
    # b z_red + H+(red) + t z_t.  With H+ signed positive on the reductant's side:
    electrons = charge_left - h_plus
    scale = 1
    for v in (a, b, t, w, h_plus, electrons):
        scale = scale * v.denominator // _gcd(scale, v.denominator)
    vals = [v * scale for v in (a, b, t, w, h_plus, electrons)]
    g = 0
    for v in vals:
        g = _gcd(g, abs(int(v)))
    vals = [int(v) // g for v in vals]
    a, b, t, w, h_plus, electrons = vals
    if electrons <= 0:
        raise FormulaError("%s/%s: %d electrons" % (ox, red, electrons))
    return {"ox": a, "red": b, "autre": t, "H2O": w, "H": h_plus, "e": electrons}


def _gcd(x, y):
    while y:
        x, y = y, x % y
    return abs(x)


def check_balanced(ox, red, coeffs, masses, third=None):
    """True when the stored coefficients balance every element and the charge."""
    total = {}

    def add(formula, k):
        for el, n in composition(formula, masses).items():
            total[el] = total.get(el, 0) + k * n
        total["charge"] = total.get("charge", 0) + k * charge_of(formula)

    add(ox, coeffs["ox"])
    add(red, -coeffs["red"])
    add("H+", -coeffs["H"])
    add("H2O", -coeffs["H2O"])
    if third:
        add(third, -coeffs["autre"])
    total["charge"] -= coeffs["e"]
    return all(v == 0 for v in total.values())


def format_half(ox, red, coeffs, third=None):
    """Text of the half-equation, as the equation record writes it."""
    def term(c, text):
        return ("%d " % c if c > 1 else "") + text

    left = [term(coeffs["ox"], ox)]
    right = [term(coeffs["red"], red)]
    for key, text in (("H", "H+"), ("H2O", "H2O"), ("autre", third)):
        c = coeffs[key]
        if c < 0:
            left.append(term(-c, text))
        elif c > 0:
            right.append(term(c, text))
    left.append(term(coeffs["e"], "e-"))
    return " + ".join(left) + " = " + " + ".join(right)
