#!/usr/bin/env python3
"""Writes the thermodynamic table of the main database, data/main/030-thermo.sql, and its section of
data/README.md (between its "thermo" markers).

Usage: generate.py [SOURCES_DIR [REPOSITORY_DIR]]

SOURCES_DIR (by default the repository's data/sources) holds nasa-glenn-thermo.inp and
blue-obelisk-elements.xml. The values of the NASA Glenn polynomials are taken at 298.15 K; a state that the
file describes only away from 298 K is carried to 298 K with its own heat capacity, so that the program's
constant-heat-capacity formulas give the file's enthalpy and entropy at the transition. The script checks
everything before writing anything and writes nothing when a check fails.
"""

import copy
import functools
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "species_data"))

import chem  # noqa: E402
import nasa  # noqa: E402
import substances  # noqa: E402
import tables  # noqa: E402

CATEGORIES = ["NONMETAL", "METAL", "SOLUTION", "ORGA", "DIVERS"]
COLUMNS_PER_ROW = 5
T0 = 298.15        # standard temperature of the sources
T_RECORD = 298.0   # reference temperature of the program's formulas
T_LOW, T_HIGH = 200.0, 3000.0  # range in which the stable phases are followed
TOL_H = 0.05  # kJ/mol: the program's formulas at a transition against the source, after rounding
TOL_S = 0.05  # J/(K.mol)
TOL_G = 1.0   # kJ/mol: a tabulated free enthalpy against dfH - T0 dfS
TOL_CORRECTION = 10.0  # kJ/mol: the least disagreement for which the usual tables replace the file
TOL_TRANSITION = 0.5  # K: a transition of the file farther than this from the usual tables is replaced
TOL_LATENT = 0.10     # and so is one whose latent heat is zero or farther than this fraction
NASA_SOURCE = "NASA Glenn coefficients (McBride, Zehe, Gordon, NASA/TP-2002-211556)"

# The element in its reference state: the row that holds it and its atoms per formula.
DIATOMIC = {"H": "H2", "N": "N2", "O": "O2", "F": "F2", "Cl": "Cl2", "Br": "Br2", "I": "I2"}

# Rows that the program's studies name, and the usual teaching examples.
NAMED = ["H2O", "N2", "SiO2", "O2", "CO2", "C", "C(dia)", "CH4", "H2", "NH3", "N2O4", "NO2", "SO2", "SO3", "CO",
         "CH3OH", "HI", "I2", "Cl2", "PCl3", "PCl5", "CaCO3", "CaO", "C2H5OH", "C6H6", "C6H5CH3", "Pb", "Sn",
         "Bi", "Cd", "Zn", "In", "Ga", "H+", "HO-", "Na+", "Cl-", "K+", "Ag+", "Cu2+", "Zn2+", "(NO3)-",
         "(SO4)2-", "Ca2+", "(NH4)+"]

# Substances outside the metal group that are solid or liquid at 25 degrees C and 1 bar (every row of the metal
# group is); each must be shipped in that state.
CONDENSED_AT_25C = ["H2O", "H2O2", "Br2", "I2", "C", "C(dia)", "S", "P", "Si", "B", "SiO2", "SiC", "B2O3", "H3BO3",
                    "P4O10", "H3PO4", "H2SO4", "HNO3", "N2H4", "SiCl4", "S2Cl2", "CS2", "CH3OH", "C2H5OH",
                    "CH3CH2CH2OH", "CH3CH(OH)CH3", "C6H6", "C6H5CH3", "C6H5CH2CH3", "C6H5CHCH2", "C6H14", "C7H16",
                    "C8H18", "C6H12", "C5H12", "C6H5NH2", "C6H5OH", "C10H8", "CH3COCH3", "HCOOH", "CH3COOH",
                    "CH2Cl2", "CHCl3", "CCl4", "CH3CN", "C6H12O6", "C12H22O11", "CO(NH2)2", "C6H5COOH", "NH4Cl",
                    "NH4NO3", "(NH4)2SO4", "NaHCO3", "KMnO4", "K2Cr2O7", "KClO3", "CaC2", "AgNO3", "Fe(CO)5"]

ELLINGHAM_O2 = ["Ag", "Cu", "Ni", "Co", "Fe", "Pb", "Sn", "Zn", "Cr", "Mn", "Si", "Ti", "Al", "Mg", "Ca", "Na",
                "K", "Li", "Ba", "C", "H", "Hg", "Zr", "V", "W"]
ELLINGHAM_CL2 = ["Ag", "Cu", "Fe", "Pb", "Zn", "Al", "Mg", "Ca", "Na", "K", "H", "Ti"]


class DataError(Exception):
    pass


def nasa_name(formula):
    return formula.replace("Cl", "CL").replace("Al", "AL")


class Row:
    def __init__(self, formula, category, sources):
        self.formula = formula
        self.category = category
        self.sources = list(sources)
        self.states = {}   # "S", "L", "G": [dfH kJ, dfG kJ, S, Cp]; "U": [dfH, dfG, S]
        self.given_g = {}  # state -> tabulated dfG to check
        self.tfus = None   # K, None when the record has no such transition
        self.tvap = None
        self.lfus = 0.0    # kJ/mol
        self.lvap = 0.0
        self.ell = [None, None]
        self.extrapolated = []  # (state, T, H source J, S source) to check against the written values
        self.ligne = self.colonne = 0
        self.id = 0


# ----------------------------------------------------------------------------------------------------------
# NASA Glenn rows

def stable_sequence(candidates, formula):
    """The stable phase from T_LOW to T_HIGH: [(kind, phase, t_start, t_end)], kinds S, L, G."""
    def best(t):
        options = [(ph.g(t), kind, ph) for kind, ph in candidates if ph.covers(t)]
        if not options:
            return None
        options.sort(key=lambda o: o[0])
        return options[0][1], options[0][2]

    seq = []
    condensed = [ph for kind, ph in candidates if kind != "G"]
    t = max(T_LOW, min(ph.tmin for ph in (condensed or [ph for _, ph in candidates])))
    step = 1.0
    while t <= T_HIGH + 1e-9:
        b = best(t)
        if b is None:
            break
        kind, ph = b
        if seq and seq[-1][1] is ph:
            seq[-1][3] = t
        else:
            if seq:
                # the exact boundary between the previous phase and this one
                prev = seq[-1][1]
                lo = seq[-1][3]
                if abs(prev.tmax - ph.tmin) < 1e-6 and lo - 1e-6 <= prev.tmax <= t + 1e-6:
                    tb = prev.tmax
                elif prev.covers(lo) and prev.covers(t) and ph.covers(lo) and ph.covers(t):
                    tb = nasa.crossing(lambda x: prev.g(x) - ph.g(x), lo, t)
                    if tb is None:
                        tb = t
                else:
                    tb = prev.tmax if lo <= prev.tmax <= t else t
                    # The file's data of a phase end there without it ceasing to be stable: follow no further.
                    if prev.covers(tb) and ph.covers(tb) and ph.g(tb) > prev.g(tb) + 1.0:
                        seq[-1][3] = tb
                        break
                seq[-1][3] = tb
                seq.append([kind, ph, tb, t])
            else:
                seq.append([kind, ph, t, t])
        t += step
    if not seq:
        raise DataError("%s: no stable phase between %g and %g K" % (formula, T_LOW, T_HIGH))
    if not any(s[2] <= T0 <= s[3] + 1 for s in seq) and seq[0][2] > T0:
        raise DataError("%s: no phase at 298.15 K" % formula)
    return seq


def nasa_row(phases, formula, category, gas_spec, cond_spec, composition):
    row = Row(formula, category, [NASA_SOURCE])
    candidates = []
    if gas_spec:
        name = nasa_name(formula) if gas_spec == "=" else gas_spec
        gas = phases.get(name)
        if gas is None or gas.condensed:
            raise DataError("%s: no gas record %r in the NASA file" % (formula, name))
        candidates.append(("G", gas))
    if cond_spec:
        if isinstance(cond_spec, list):
            found = [phases.get(n) for n in cond_spec]
            if None in found:
                raise DataError("%s: missing condensed record among %s" % (formula, cond_spec))
            for ph in found:
                candidates.append(("L" if "(L)" in ph.name else "S", ph))
        else:
            base = nasa_name(formula) if cond_spec == "=" else cond_spec.split("(")[0]
            if cond_spec not in ("=",) and "(" in cond_spec:
                ph = phases.get(cond_spec)
                if ph is None:
                    raise DataError("%s: no record %r" % (formula, cond_spec))
                candidates.append(("S", ph))
            else:
                solids, liquid = nasa.condensed_phases(phases, base, composition)
                if not solids and not liquid:
                    raise DataError("%s: no condensed record %s(...) in the NASA file" % (formula, base))
                candidates += [("S", ph) for ph in solids]
                if liquid:
                    candidates.append(("L", liquid))
    else:
        # A condensed record of the substance that the list leaves out would leave a solid or liquid shipped
        # as its gas alone.
        solids, liquid = nasa.condensed_phases(phases, nasa_name(formula), composition)
        left_out = [ph.name for ph in solids + ([liquid] if liquid else [])]
        if left_out:
            raise DataError("%s: the NASA file holds the condensed records %s, which its entry leaves out" %
                            (formula, ", ".join(left_out)))
    corrected = tables.CORRECTED.get(formula)
    if corrected:
        candidates = move_to_tables(formula, candidates, corrected, row)
    seq = stable_sequence(candidates, formula)

    # Kinds in the order met; polymorphs of the solid merge into one state.
    kinds = []
    for kind, ph, a, b in seq:
        if not kinds or kinds[-1][0] != kind:
            kinds.append([kind, [(ph, a, b)]])
        else:
            kinds[-1][1].append((ph, a, b))
    order = [k for k, _ in kinds]
    if order not in (["S"], ["L"], ["G"], ["S", "L"], ["S", "G"], ["L", "G"], ["S", "L", "G"]):
        raise DataError("%s: phases in the order %s between %g and %g K" % (formula, order, T_LOW, T_HIGH))

    # Transitions and latent heats (J/mol).
    for i in range(len(kinds) - 1):
        (ka, pa), (kb, pb) = kinds[i], kinds[i + 1]
        ph_a, _, t = pa[-1]
        ph_b = pb[0][0]
        latent = (ph_b.h(t) - ph_a.h(t)) / 1000.0
        if ka == "S" and kb == "L":
            row.tfus, row.lfus = t, latent
        elif ka == "L" and kb == "G":
            row.tvap, row.lvap = t, latent
        else:  # sublimation: melting and boiling at the same temperature, the whole heat on melting
            row.tfus = row.tvap = t
            row.lfus, row.lvap = latent, 0.0

    for idx, (kind, parts) in enumerate(kinds):
        covering = [ph for ph, _, _ in parts if ph.covers(T0)]
        if not covering:
            covering = [ph for k, ph in candidates if k == kind and ph.covers(T0)]
        if covering:
            ph = covering[0]
            row.states[kind] = [ph.h(T0) / 1000.0, None, ph.s(T0), ph.cp(T0)]
            continue
        # Carried to 298 K from the transition through which the state is reached (its lower bound), or
        # for a state stable only below 298 K, from its upper bound.
        if parts[0][1] > T0 and idx > 0:
            ph, t = parts[0][0], parts[0][1]
        else:
            ph, t = parts[-1][0], parts[-1][2]
        cp = ph.cp(t)
        h = ph.h(t) - cp * (t - T_RECORD)
        s = ph.s(t) - cp * math.log(t / T_RECORD)
        row.states[kind] = [h / 1000.0, None, s, cp]
        row.extrapolated.append((kind, t, ph.h(t), ph.s(t)))
    # A gas that the file describes but that is not stable below T_HIGH keeps its standard values when it is
    # the only gas data of a volatile substance; otherwise it is left out.
    return row


def move_to_tables(formula, candidates, corrected, row):
    """The condensed records moved so that the one stable at 298.15 K gives the usual tables' enthalpy and
    entropy there; their heat capacities, transitions and latent heats stay the file's."""
    h, g, s, source = corrected
    at_t0 = [(ph.g(T0), kind, ph) for kind, ph in candidates if kind != "G" and ph.covers(T0)]
    if not at_t0:
        raise DataError("%s: no condensed record at 298.15 K to correct" % formula)
    _, kind, stable = min(at_t0, key=lambda o: o[0])
    dh, ds = h * 1000.0 - stable.h(T0), s - stable.s(T0)
    if abs(dh) < TOL_CORRECTION * 1000.0:
        raise DataError("%s: the tables agree with the NASA file within %g kJ/mol: keep the file's values" %
                        (formula, TOL_CORRECTION))
    row.given_g[kind] = g
    row.sources.append(source + " (values at 298.15 K, which the file's condensed records contradict)")
    return [(k, ph if k == "G" else nasa.MovedPhase(ph, dh, ds)) for k, ph in candidates]


def move_transitions(row, given):
    """The usual tables' melting and boiling points in place of the file's, each with its latent heat, where
    the file's transition is missing or off; the row then names the tables."""
    unknown = set(given) - {"tfus", "lfus", "tvap", "lvap"}
    if unknown or ("lfus" in given and "tfus" not in given) or ("lvap" in given and "tvap" not in given):
        raise DataError("transitions of %s: %s" % (row.formula, sorted(given)))
    moved = False
    for t_key, l_key in (("tfus", "lfus"), ("tvap", "lvap")):
        if t_key not in given:
            continue
        t, latent = getattr(row, t_key), getattr(row, l_key)
        wanted = given.get(l_key)
        off = t is None or abs(t - given[t_key]) > TOL_TRANSITION or latent == 0.0 or \
            (wanted is not None and abs(latent - wanted) > TOL_LATENT * wanted)
        if not off:
            continue
        if wanted is None and (t is None or latent == 0.0):
            raise DataError("transitions of %s: the file gives no heat for %s, the tables must" % (row.formula, t_key))
        setattr(row, t_key, given[t_key])
        if wanted is not None:
            setattr(row, l_key, wanted)
        moved = True
    if not moved:
        raise DataError("transitions of %s: the file agrees with the tables within %g K and %g %%: keep its values"
                        % (row.formula, TOL_TRANSITION, TOL_LATENT * 100))
    row.sources.append(tables.CRC)


# ----------------------------------------------------------------------------------------------------------

@functools.lru_cache(maxsize=None)
def read_nasa(path):
    return nasa.read(path)


_nasa_rows = {}


def cached_nasa_row(path, formula, category, gas, cond, composition):
    """A fresh copy of the row that the file gives (the phase scan is the slow part)."""
    key = (path, formula, category, gas, tuple(cond) if isinstance(cond, list) else cond,
           tables.CORRECTED.get(formula))
    if key not in _nasa_rows:
        _nasa_rows[key] = nasa_row(read_nasa(path), formula, category, gas, cond, composition)
    return copy.deepcopy(_nasa_rows[key])


def build(sources):
    masses = chem.load_element_masses(os.path.join(sources, "blue-obelisk-elements.xml"))
    path = os.path.join(sources, "nasa-glenn-thermo.inp")
    rows = []
    lists = [("NONMETAL", substances.NASA), ("METAL", substances.NASA_METAL), ("ORGA", substances.NASA_ORGA),
             ("DIVERS", substances.NASA_DIVERS)]
    for category, entries in lists:
        for formula, gas, cond, ell_o, ell_cl in entries:
            try:
                composition = chem.composition(formula, masses)
            except chem.FormulaError as e:
                raise DataError("formula %s does not read: %s" % (formula, e))
            row = cached_nasa_row(path, formula, category, gas, cond, composition)
            row.ell = [ell_o, ell_cl]
            rows.append(row)
    by_formula = {}
    for row in rows:
        if row.formula in by_formula:
            raise DataError("formula %s given twice" % row.formula)
        by_formula[row.formula] = row

    for formula, given in tables.TRANSITIONS.items():
        row = by_formula.get(formula)
        if row is None:
            raise DataError("transitions of %s: no such row" % formula)
        if formula in tables.CONDENSED:
            raise DataError("transitions of %s: the row's condensed state already comes from the tables" % formula)
        if any(row.ell):
            raise DataError("transitions of %s: an Ellingham row keeps the file's transitions" % formula)
        move_transitions(row, given)

    # Condensed states from the tables beside a NASA gas.
    for formula, (state, values, transitions, source) in tables.CONDENSED.items():
        row = by_formula.get(formula)
        if row is None:
            raise DataError("condensed state of %s: no such row" % formula)
        h, g, s, cp = values
        row.states[state] = [h, g, s, cp]
        if g is not None:
            row.given_g[state] = g
        row.tfus = transitions.get("tfus")
        row.lfus = transitions.get("lfus", 0.0)
        row.tvap = transitions.get("tvap")
        row.lvap = transitions.get("lvap", 0.0)
        row.sources.append(source)

    for formula, category, states, transitions, ell_o, ell_cl, source in tables.SOLIDS:
        if formula in by_formula:
            raise DataError("formula %s given twice" % formula)
        row = Row(formula, category, [source])
        for state, (h, g, s, cp) in states.items():
            row.states[state] = [h, g, s, cp]
            if g is not None:
                row.given_g[state] = g
        row.tfus = transitions.get("tfus")
        row.lfus = transitions.get("lfus", 0.0)
        row.tvap = transitions.get("tvap")
        row.lvap = transitions.get("lvap", 0.0)
        row.ell = [ell_o, ell_cl]
        rows.append(row)
        by_formula[formula] = row

    for formula, h, g, s, source in tables.IONS:
        if formula in by_formula:
            raise DataError("formula %s given twice" % formula)
        row = Row(formula, "SOLUTION", [source])
        row.states["U"] = [h, g, s]
        row.given_g["U"] = g
        rows.append(row)
        by_formula[formula] = row

    for formula, (h, g, s, source) in tables.AQUEOUS.items():
        row = by_formula.get(formula)
        if row is None:
            raise DataError("dissolved %s: no such row" % formula)
        row.states["U"] = [h, g, s]
        row.given_g["U"] = g
        row.sources.append(source + " (dissolved)")

    # Composition and free enthalpies of formation.
    comps = {}
    for row in rows:
        try:
            comps[row.formula] = chem.composition(row.formula, masses)
            if chem.molar_mass(row.formula, masses) <= 0:
                raise chem.FormulaError("no mass")
        except chem.FormulaError as e:
            raise DataError("formula %s does not read: %s" % (row.formula, e))
    s_ref = reference_entropies(by_formula, comps)
    for row in rows:
        charge = chem.charge_of(row.formula)
        elements = sum(n * s_ref[el] for el, n in comps[row.formula].items())
        for state, values in row.states.items():
            ds = values[2] - elements + charge * s_ref["H"]
            g = values[0] - T0 * ds / 1000.0
            given = row.given_g.get(state)
            if given is not None:
                if abs(given - g) > TOL_G and row.formula != "H+":
                    if os.environ.get("THERMO_ALL"):
                        print("MISMATCH", row.formula, state, given, round(g, 3))
                        continue
                    raise DataError("%s (%s): dfG %.3f kJ/mol disagrees with dfH - T dfS = %.3f" %
                                    (row.formula, state, given, g))
                values[1] = given
            else:
                values[1] = g

    order = {c: i for i, c in enumerate(CATEGORIES)}
    for row in rows:
        if row.category not in order:
            raise DataError("%s: category %r" % (row.formula, row.category))
    rows.sort(key=lambda r: order[r.category])  # stable: keeps the order of the lists
    counters = {}
    for i, row in enumerate(rows):
        row.id = i + 1
        k = counters.get(row.category, 0)
        counters[row.category] = k + 1
        row.ligne, row.colonne = divmod(k, COLUMNS_PER_ROW)
    check(rows, comps)
    return rows, s_ref


def reference_entropies(by_formula, comps):
    """Entropy per atom of each element in its reference state (the state of its row at 298.15 K)."""
    out = {}
    elements = set()
    for comp in comps.values():
        elements.update(comp)
    for el in sorted(elements):
        name = DIATOMIC.get(el, el)
        row = by_formula.get(name)
        if row is None:
            raise DataError("element %s has no row %s for its reference state" % (el, name))
        state = state_at(row, T0)
        if state not in row.states:
            raise DataError("%s: no data for its state at 298.15 K" % name)
        h = row.states[state][0]
        if abs(h) >= 0.01:
            raise DataError("%s: enthalpy of formation %.6f in its reference state" % (name, h))
        row.states[state][0] = 0.0  # by definition; the fits leave a few J/mol
        out[el] = row.states[state][2] / (2 if name in DIATOMIC.values() else 1)
    return out


def state_at(row, t):
    """The state of the program at T (K): S, L or G; U for a row with dissolved data only."""
    if set(row.states) == {"U"}:
        return "U"
    tfus, tvap = temperatures_k(row)
    if t <= tfus:
        return "S"
    if t <= tvap:
        return "L"
    return "G"


def written_temperature(t):
    return 0.0 if t is None else round(t - 273.0, 2)


def temperatures_k(row):
    """Melting and boiling temperatures as the program will hold them (written value + 273, 0 = default)."""
    fus, vap = written_temperature(row.tfus), written_temperature(row.tvap)
    has = set(row.states)
    d_fus, d_vap = 100000.0, 100000.0
    if "S" not in has and "L" in has:
        d_fus = 0.0
    elif "S" not in has and "G" in has:
        d_fus = d_vap = 0.0
    return (fus + 273.0 if fus != 0.0 else d_fus), (vap + 273.0 if vap != 0.0 else d_vap)


def check(rows, comps):
    seen_cells = set()
    for row in rows:
        if row.category not in CATEGORIES:
            raise DataError("%s: category %r" % (row.formula, row.category))
        if not 0 <= row.colonne < COLUMNS_PER_ROW or (row.category, row.ligne, row.colonne) in seen_cells:
            raise DataError("%s: cell %d/%d taken or outside the grid" % (row.formula, row.ligne, row.colonne))
        seen_cells.add((row.category, row.ligne, row.colonne))
        values = columns(row)
        for v in values[4:]:
            if not math.isfinite(v):
                raise DataError("%s: a value is not finite" % row.formula)
        for state, (lo, hi) in STATE_COLUMNS.items():
            nonzero = any(v != 0.0 for v in values[4 + lo:4 + hi])
            if (state in row.states) != nonzero and row.formula != "H+":
                raise DataError("%s: state %s and its columns disagree" % (row.formula, state))
        for t in (row.tfus, row.tvap):
            if t is not None and written_temperature(t) == 0.0:
                raise DataError("%s: a transition at 273 K would read as none" % row.formula)
        if row.tfus is not None and row.tvap is not None and row.tvap < row.tfus:
            raise DataError("%s: boils below its melting point" % row.formula)
        for state, t, h_src, s_src in row.extrapolated:
            h, s, cp = (round(row.states[state][k], 3) for k in (0, 2, 3))
            tw = written_temperature(t) + 273.0 if abs(t - T0) > 1 else t
            if abs(h + cp * (tw - T_RECORD) / 1000.0 - h_src / 1000.0) > TOL_H or \
                    abs(s + cp * math.log(tw / T_RECORD) - s_src) > TOL_S:
                raise DataError("%s (%s): carried to 298 K, it misses the source at %.2f K" % (row.formula, state, t))
    formulas = {r.formula: r for r in rows}
    for name in NAMED:
        if name not in formulas:
            raise DataError("named row %s is missing" % name)
    for row in rows:
        state = state_at(row, T0)
        if row.category == "METAL" and (state not in ("S", "L") or state not in row.states):
            raise DataError("%s: a row of the metal group must be solid or liquid at 298.15 K (states %s)" %
                            (row.formula, tabulation(row)))
    for name in CONDENSED_AT_25C:
        row = formulas.get(name)
        if row is None:
            raise DataError("row %s, solid or liquid at 25 degrees C, is missing" % name)
        state = state_at(row, T0)
        if state not in ("S", "L") or state not in row.states:
            raise DataError("%s: solid or liquid at 25 degrees C, shipped as %s" % (name, tabulation(row)))
    for index, (symbols, other) in enumerate(((ELLINGHAM_O2, "O"), (ELLINGHAM_CL2, "Cl"))):
        for symbol in symbols:
            members = [r for r in rows if r.ell[index] == symbol]
            if not members:
                raise DataError("Ellingham %s system %s has no row" % (other, symbol))
            element_rows = [r for r in members if other not in comps[r.formula]]
            if len(element_rows) != 1 or set(comps[element_rows[0].formula]) != {symbol}:
                raise DataError("Ellingham %s system %s: its element row must be one row of %s alone" %
                                (other, symbol, symbol))
            if min(members, key=lambda r: r.id) is not element_rows[0]:
                raise DataError("Ellingham %s system %s: the element row must come first" % (other, symbol))
            for r in members:
                if r is not element_rows[0] and (symbol not in comps[r.formula] or
                                                 set(comps[r.formula]) != {symbol, other}):
                    raise DataError("Ellingham %s system %s: %s is not a compound of %s and %s" %
                                    (other, symbol, r.formula, symbol, other))
        extra = {r.ell[index] for r in rows if r.ell[index]} - set(symbols)
        if extra:
            raise DataError("Ellingham symbols outside the lists: %s" % sorted(extra))


# Column slices of the 20 numbers (after the 4 first values of columns()): solid, liquid, gas, dissolved.
STATE_COLUMNS = {"S": (0, 4), "L": (4, 8), "G": (8, 12), "U": (12, 15)}


def columns(row):
    """The numbers of columns 4 (ligne) to 26, as written."""
    out = [row.id, row.ligne, row.colonne, 0]
    for state in ("S", "L", "G"):
        out += [round(x, 3) for x in row.states[state]] if state in row.states else [0.0] * 4
    out += [round(x, 3) for x in row.states["U"]] if "U" in row.states else [0.0] * 3
    out.append(0.0)  # density: not given
    out += [written_temperature(row.tfus), written_temperature(row.tvap), round(row.lfus, 3), round(row.lvap, 3)]
    return out


def tabulation(row):
    return "".join(letter for letter in "USLG" if letter in row.states)


def fmt(x):
    text = ("%.3f" % x).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def quote(text):
    return "'" + text.replace("'", "''") + "'"


COLUMN_DEFS = [("ID", "INTEGER NOT NULL PRIMARY KEY"), ("Formule", "TEXT NOT NULL DEFAULT '' UNIQUE"),
               ("Bac", "TEXT NOT NULL DEFAULT ''"), ("ligne", "INTEGER NOT NULL DEFAULT 0"),
               ("colonne", "INTEGER NOT NULL DEFAULT 0"), ("tabulation", "TEXT NOT NULL DEFAULT ''")] + \
    [(name, "DOUBLE NOT NULL DEFAULT 0") for name in
     ["DeltaFH0_s", "DeltaFG0_s", "S0_s", "Cp0_s", "DeltaFH0_l", "DeltaFG0_l", "S0_l", "Cp0_l",
      "DeltaFH0_g", "DeltaFG0_g", "S0_g", "Cp0_g", "DeltaFH0_sol", "DeltaFG0_sol", "S0_sol", "ro",
      "Tfus", "Tvap", "Lfus", "Lvap"]] + \
    [("Ellingham_O2", "TEXT NOT NULL DEFAULT ''"), ("Ellingham_Cl2", "TEXT NOT NULL DEFAULT ''")]


def sql(rows):
    out = ["-- Thermodynamic table of the main database. GENERATED by tools/thermo_data/generate.py from",
           "-- data/sources/nasa-glenn-thermo.inp and the tables of that folder: edit those, not this file.",
           "-- Energies kJ/mol; entropies and heat capacities J/(K.mol); temperatures in degrees Celsius written",
           "-- as T(K) - 273 (the program adds 273); 0 stands for no transition. Each row names its sources.",
           "-- Transitions: where the NASA file describes the phases, the 1 bar boundaries of their Gibbs energies",
           "-- and the enthalpy jumps there. The liquids at 25 degrees C and the molecular solids melting below",
           "-- 300 degrees C take the CRC Handbook's melting and normal boiling points (1 atm) and heats of fusion",
           "-- and vaporisation at those temperatures wherever the file's are missing, more than %g K off, or come"
           % TOL_TRANSITION,
           "-- with a heat that is zero or more than %d %% off (tools/thermo_data/tables.py, TRANSITIONS and the"
           % round(TOL_LATENT * 100),
           "-- table rows); those rows name the CRC Handbook. H2SO4 and H2O2 decompose before they boil: their",
           "-- boiling points are the tables' (337 and 150.2 degrees C), their heats of vaporisation the file's.",
           "", "CREATE TABLE [DataBase_thermo] ("]
    out.append(",\n".join("    [%s] %s" % c for c in COLUMN_DEFS))
    out.append(");")
    out.append("")
    names = ", ".join("[%s]" % c for c, _ in COLUMN_DEFS)
    out.append("INSERT INTO [DataBase_thermo] (%s) VALUES" % names)
    lines = []
    for i, row in enumerate(rows):
        v = columns(row)
        cells = [str(row.id), quote(row.formula), quote(row.category), str(row.ligne), str(row.colonne),
                 quote(tabulation(row))] + [fmt(x) for x in v[4:]] + \
            [quote(row.ell[0] or ""), quote(row.ell[1] or "")]
        end = ";" if i == len(rows) - 1 else ","
        lines.append("    (%s)%s -- %s" % (", ".join(cells), end, "; ".join(dict.fromkeys(row.sources))))
    out += lines
    out.append("")
    select = ", ".join("[%s]" % c for c, _ in COLUMN_DEFS)
    queries = [
        ("GetDataThermoByFormule",
         "SELECT * FROM [DataBase_thermo] WHERE [Formule] = :formule COLLATE NOCASE ORDER BY [ID]"),
        ("GetDataThermoByBac", "SELECT * FROM [DataBase_thermo] WHERE [Bac] = :bac ORDER BY [ligne], [colonne]"),
    ]
    for kind in ("O2", "Cl2"):
        queries.append(("GetEllingham%sBySymbole" % kind,
                        "SELECT * FROM [DataBase_thermo] WHERE [Ellingham_%s] = :symbole ORDER BY [ID]" % kind))
    for kind in ("O2", "Cl2"):
        listed = select.replace("[Formule]", "[Ellingham_%s] AS [Formule]" % kind, 1)
        queries.append(("GetListeEllingham%s" % kind,
                        "SELECT %s FROM [DataBase_thermo] WHERE [ID] IN (SELECT MIN([ID]) FROM [DataBase_thermo] "
                        "WHERE [Ellingham_%s] <> '' GROUP BY [Ellingham_%s]) ORDER BY [Ellingham_%s]"
                        % (listed, kind, kind, kind)))
    out.append("INSERT INTO MSysQueries ([Name], [SQL]) VALUES")
    out.append(",\n".join("    (%s, %s)" % (quote(n), quote(q)) for n, q in queries) + ";")
    return "\n".join(out) + "\n"


def readme_section(rows, s_ref):
    counts = {c: sum(1 for r in rows if r.category == c) for c in CATEGORIES}
    o2 = sorted(ELLINGHAM_O2)
    cl2 = sorted(ELLINGHAM_CL2)
    lines = [
        "Table `[DataBase_thermo]` (28 columns) and its six named queries: %d rows, %s." %
        (len(rows), ", ".join("%s %d" % (c, counts[c]) for c in CATEGORIES)),
        "",
        "The file is generated; edit the tables of `tools/thermo_data/` (`substances.py`, `tables.py`) and run",
        "",
        "    python3 tools/thermo_data/generate.py",
        "",
        "which reads `sources/nasa-glenn-thermo.inp` and `sources/blue-obelisk-elements.xml` (Python 3 standard",
        "library) and rewrites `main/030-thermo.sql` and this section. It refuses to write when a formula does",
        "not read or comes twice, a category or a grid cell is wrong, a state disagrees with its non-zero",
        "columns (H+ excepted), a tabulated ΔfG° strays more than %g kJ/mol from ΔfH° − 298.15·ΔfS°, an" % TOL_G,
        "Ellingham element row holds O or Cl, a named row is missing, a value is not finite, a state carried",
        "to 298 K misses the source at its transition by more than %g kJ/mol or %g J/(K·mol), a row of the" %
        (TOL_H, TOL_S),
        "metal group or of the tool's list of substances solid or liquid at 25 °C is not shipped in that state",
        "at 298.15 K, or an entry of the NASA lists leaves out condensed records that the file holds for its",
        "formula (names compared without letter case, compositions equal).",
        "",
        "| column | unit | source |",
        "|---|---|---|",
        "| [Formule] | — | the program's formula convention; \"C(dia)\" is diamond |",
        "| [Bac], [ligne], [colonne] | — | NONMETAL (non-metals and their inorganic compounds), METAL (metals and "
        "their compounds), SOLUTION (dissolved ions), ORGA, DIVERS (water, ammonium salts, minerals, other "
        "salts); rows fill their category's grid five to a row, in the order of the tool's lists |",
        "| [tabulation] | — | the states with data: U dissolved, S solid, L liquid, G gas |",
        "| ΔfH°, S°, Cp° of S, L, G | kJ/mol, J/(K·mol) | NASA Glenn coefficients at 298.15 K (McBride, Zehe, "
        "Gordon, NASA/TP-2002-211556; U.S. Government work, `sources/NOTICE-public-domain`); what the file "
        "lacks from the NBS Tables of Chemical Thermodynamic Properties (Wagman et al., 1982), the CODATA Key "
        "Values for Thermodynamics (Cox et al., 1989) and the CRC Handbook of Chemistry and Physics, named on "
        "each row |",
        "| ΔfG° | kJ/mol | NASA rows: ΔfH° − 298.15·(S° − ΣS° of the elements in the file's reference states); "
        "table rows: the table's value, checked the same way, or computed so where the table gives none |",
        "| U columns | kJ/mol, J/(K·mol) | dissolved species at 1 mol/kg, conventions of H+ (ΔfH°, ΔfG°, S° "
        "all 0); NBS and CODATA as named |",
        "| [ro] | — | not given (0) |",
        "| [Tfus], [Tvap] | °C, written as T(K) − 273 | NASA rows: the 1 bar boundaries where the stable phase "
        "changes between 200 and 3000 K (Gibbs energies of the phases equal); a solid that turns straight "
        "into gas has both at its sublimation temperature. Table rows, and the liquids and molecular solids "
        "of `TRANSITIONS` in `tables.py`: the CRC Handbook's melting point and normal boiling point at 1 atm "
        "(its degrees Celsius + 273.15 K). 0 where none |",
        "| [Lfus], [Lvap] | kJ/mol | NASA rows: the enthalpy difference of the two phases at the transition "
        "(the whole sublimation heat in [Lfus]); with a CRC transition, the CRC Handbook's heat of fusion or "
        "of vaporisation at that temperature |",
        "| [Ellingham_O2], [Ellingham_Cl2] | — | the symbol of the element whose oxide (chloride) system holds "
        "the row: the element's own row and each of its oxides (chlorides); empty otherwise |",
        "",
        "States: a row has the states whose phase is stable somewhere between 200 and 3000 K at 1 bar (the",
        "range of the Ellingham diagrams), as far as the file follows the phase. Sulfur and phosphorus have no",
        "gas state: their vapour is not the atoms that the file's gas records describe. Where the vapour holds",
        "dimers (alkali metals and their halides) the boiling point of a single gas comes out some ten kelvins",
        "or more above the handbook's. A state that the file describes",
        "only away from 298.15 K (a liquid metal, ice) is carried to 298 K with its heat capacity at the",
        "transition, so that ΔfH°(T) = ΔfH° + Cp°(T − 298) and S°(T) = S° + Cp°·ln(T/298) give the file's",
        "values there; its ΔfH°, S° and Cp° are then not values measured at 298 K. Gases keep their standard",
        "values at 298.15 K even where the substance boils above it. Polymorphs of a solid count as one solid",
        "state with the values of the form stable at 298 K. Table rows give the solid only (with the liquid",
        "or the gas of the few compounds named in `tables.py`), with the melting point and heat of",
        "fusion where the tables give them; past a melting point given without its heat (PbI2, K2Cr2O7,",
        "KClO3, urea) the program's liquid follows the solid without a jump. ZnO, NiO and CoO melt near",
        "2250 K, 2230 K and 2100 K, which their rows do not hold. The file holds the gas molecule NiO only: its",
        "row is the solid of the NBS tables. FeCl3 has no gas state: the file's gas record gives −1059 kJ/mol,",
        "and the vapour is mostly Fe2Cl6. Where the usual tables contradict the file at 298.15 K by %g kJ/mol" %
        TOL_CORRECTION,
        "or more (%s), the row takes their ΔfH°, ΔfG° and S° and the file's condensed records are moved by" %
        ", ".join(sorted(tables.CORRECTED)),
        "the same amounts, so that they keep their heat capacities, transitions and latent heats; CuCl's",
        "records carry the enthalpy of formation of CuO.",
        "",
        "Transitions of the liquids at 25 °C and of the molecular solids melting below 300 °C: the file's",
        "records of many organic liquids cover the liquid alone (no solid, hence no melting point; hexane's",
        "and aniline's liquid stops short of boiling) and its gases and liquids cross a few kelvins away from",
        "the normal boiling points. Wherever the file's transition is missing, more than %g K off the CRC" %
        TOL_TRANSITION,
        "Handbook's or comes with a heat that is zero or more than %d %% off, the row takes the Handbook's" %
        round(TOL_LATENT * 100),
        "temperature and heat and names it: %s." % ", ".join(sorted(tables.TRANSITIONS)),
        "Where the entry gives no heat (%s), the heat stays the file's, taken at the" %
        ", ".join(sorted(f for f, t in tables.TRANSITIONS.items() if "tvap" in t and "lvap" not in t)),
        "file's own boiling point. The tool refuses such an entry for an Ellingham row (their transitions",
        "were checked against the tables and stay the file's; TiCl4's boiling point stays 1 K below the",
        "Handbook's) and an entry that would change nothing. A melting point added to a row without solid",
        "data makes the program's solid below it a state without data. H2SO4 and H2O2 decompose before they",
        "boil: their boiling points are the Handbook's (337 °C and 150.2 °C). Sulfur and phosphorus have no",
        "boiling point (no gas state, see above); S2Cl2 and Fe(CO)5 no melting point (the file describes no",
        "solid and the entry gives no heat of fusion); benzoic acid, urea, glucose and sucrose no boiling",
        "point (the last three decompose), glucose and sucrose no melting point (they decompose as they melt).",
        "",
        "Element reference states (ΔfH° = ΔfG° = 0): the elements as the NASA file takes them (H2, N2, O2, F2,",
        "Cl2 gases, Br2 and Hg liquid, graphite, rhombic sulfur, white phosphorus, the stable metal).",
        "Ions: ΔfG° = ΔfH° − 298.15·ΔfS° with ΔfS° = S°(ion) − ΣS°(elements) + (z/2)·S°(H2), the conventional",
        "formation reaction from the elements and H+.",
        "",
        "Ellingham systems: oxides of %s; chlorides of %s. \"GetListeEllinghamO2\" and" %
        (", ".join(o2), ", ".join(cl2)),
        "\"GetListeEllinghamCl2\" give one row per element, in the alphabetical order of the symbols (as",
        "listed here), with the symbol in [Formule]; the element's own row has the smallest [ID] of its system.",
        "Other queries: rows by exact formula (compared without letter case, the program keeps the row whose",
        "formula is exactly the one asked), by category (in grid order), and the rows of one Ellingham system.",
    ]
    return "\n".join(lines)


def main(argv):
    repo = os.path.normpath(os.path.join(HERE, "..", ".."))
    sources = argv[1] if len(argv) > 1 else os.path.join(repo, "data", "sources")
    if len(argv) > 2:
        repo = argv[2]
    try:
        rows, s_ref = build(sources)
    except (DataError, OSError, ValueError) as e:
        print("generate.py: %s" % e, file=sys.stderr)
        return 1
    path = os.path.join(repo, "data", "main", "030-thermo.sql")
    with open(path + ".tmp", "w", encoding="utf-8", newline="\n") as f:
        f.write(sql(rows))
    os.replace(path + ".tmp", path)
    readme = os.path.join(repo, "data", "README.md")
    begin, end = "<!-- thermo:begin -->", "<!-- thermo:end -->"
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    section = begin + "\n" + readme_section(rows, s_ref) + "\n" + end
    if begin in text and end in text:
        head, rest = text.split(begin, 1)
        _, tail = rest.split(end, 1)
        text = head + section + tail
    else:
        text = text.rstrip("\n") + "\n\n## main/030-thermo.sql: thermodynamic data\n\n" + section + "\n"
    with open(readme + ".tmp", "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(readme + ".tmp", readme)
    print("%d rows" % len(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
