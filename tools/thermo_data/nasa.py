"""Reading of the NASA Glenn thermodynamic file (NASA/TP-2002-211556 format, 9 coefficients).

For each record: Cp/R = a1/T^2 + a2/T + a3 + a4 T + a5 T^2 + a6 T^3 + a7 T^4, and from the same
coefficients with b1, b2 the assigned enthalpy H (relative to the elements in their reference states at
298.15 K, so that H(298.15 K) is the enthalpy of formation) and the absolute entropy S at 1 bar.
"""

import math

R = 8.314510  # J/(K.mol), the constant of the file


class Interval:
    def __init__(self, tmin, tmax, a, b):
        self.tmin, self.tmax, self.a, self.b = tmin, tmax, a, b

    def cp(self, t):
        a = self.a
        return R * (a[0] / t ** 2 + a[1] / t + a[2] + a[3] * t + a[4] * t ** 2 + a[5] * t ** 3 + a[6] * t ** 4)

    def h(self, t):
        a = self.a
        return R * t * (-a[0] / t ** 2 + a[1] * math.log(t) / t + a[2] + a[3] * t / 2 + a[4] * t ** 2 / 3
                        + a[5] * t ** 3 / 4 + a[6] * t ** 4 / 5 + self.b[0] / t)

    def s(self, t):
        a = self.a
        return R * (-a[0] / t ** 2 / 2 - a[1] / t + a[2] * math.log(t) + a[3] * t + a[4] * t ** 2 / 2
                    + a[5] * t ** 3 / 3 + a[6] * t ** 4 / 4 + self.b[1])


class Phase:
    """One named record (all its temperature intervals, records of the same name merged)."""

    def __init__(self, name, condensed, dfh, composition=None):
        self.name, self.condensed, self.dfh = name, condensed, dfh
        self.composition = composition or {}  # element symbol as the program writes it -> atoms
        self.intervals = []

    @property
    def tmin(self):
        return min(i.tmin for i in self.intervals)

    @property
    def tmax(self):
        return max(i.tmax for i in self.intervals)

    def covers(self, t):
        return any(i.tmin - 1e-6 <= t <= i.tmax + 1e-6 for i in self.intervals)

    def _interval(self, t):
        for i in self.intervals:
            if i.tmin - 1e-6 <= t <= i.tmax + 1e-6:
                return i
        raise ValueError("%s has no data at %.2f K" % (self.name, t))

    def cp(self, t):
        return self._interval(t).cp(t)

    def h(self, t):
        return self._interval(t).h(t)

    def s(self, t):
        return self._interval(t).s(t)

    def g(self, t):
        return self.h(t) - t * self.s(t)


class MovedPhase(Phase):
    """A record whose enthalpy and entropy are moved by constants: the usual tables' values at 298.15 K with
    the record's heat capacities."""

    def __init__(self, phase, dh, ds):
        Phase.__init__(self, phase.name, phase.condensed, phase.dfh + dh, phase.composition)
        self.intervals = phase.intervals
        self.dh, self.ds = dh, ds

    def h(self, t):
        return Phase.h(self, t) + self.dh

    def s(self, t):
        return Phase.s(self, t) + self.ds


def _composition(head):
    """The five (element, atoms) fields of a record's second line; "CL" reads "Cl", "E" (electrons) is left out."""
    out = {}
    for k in range(5):
        field = head[10 + 8 * k:18 + 8 * k]
        symbol, count = field[:2].strip(), _num(field[2:])
        if symbol and count and symbol != "E":
            symbol = symbol.capitalize()
            out[symbol] = out.get(symbol, 0.0) + count
    return out


def _num(text):
    text = text.strip().replace("D", "E")
    return float(text) if text else 0.0


def read(path):
    """Name -> Phase for every record with temperature intervals."""
    with open(path, encoding="latin-1") as f:
        lines = [line.rstrip("\n") for line in f]
    phases = {}
    i = 0
    while i < len(lines) and not lines[i].startswith("thermo"):
        i += 1
    i += 2
    while i < len(lines):
        line = lines[i]
        if line.startswith("END") or not line.strip() or line.startswith("!"):
            i += 1
            continue
        name = line[:18].strip()
        head = lines[i + 1].ljust(80)
        n = int(head[0:2])
        condensed = int(head[50:52] or 0) != 0
        dfh = _num(head[65:80])
        composition = _composition(head)
        i += 2
        if n == 0:
            i += 1  # one temperature, no coefficients
            continue
        phase = phases.get(name)
        if phase is None:
            phase = phases[name] = Phase(name, condensed, dfh, composition)
        for _ in range(n):
            t = lines[i].ljust(80)
            tmin, tmax = _num(t[0:11]), _num(t[11:22])
            c1 = lines[i + 1].ljust(80)
            c2 = lines[i + 2].ljust(80)
            a = [_num(c1[k * 16:(k + 1) * 16]) for k in range(5)] + [_num(c2[0:16]), _num(c2[16:32])]
            b = [_num(c2[48:64]), _num(c2[64:80])]
            phase.intervals.append(Interval(tmin, tmax, a, b))
            i += 3
    return phases


def condensed_phases(phases, base, composition=None):
    """The solid phases and the liquid of a substance, by the file's phase suffixes. The name is compared
    without letter case (the file writes "FeCL3(cr)" and "ALCL3(cr)"); with a composition, only the records of
    that composition count, so that "CO" never reads cobalt's "Co(a)"."""
    solids, liquid = [], None
    prefix = base.upper() + "("
    for name, phase in phases.items():
        if not phase.condensed or not name.upper().startswith(prefix):
            continue
        if composition is not None and not same_composition(phase.composition, composition):
            continue
        tag = name[len(prefix):]
        if tag == "L)" or tag.startswith("L),"):
            liquid = phase
        elif tag.endswith(")") and tag.count(")") == 1 and "(" not in tag:
            solids.append(phase)
    solids.sort(key=lambda p: p.tmin)
    return solids, liquid


def same_composition(a, b):
    return set(a) == set(b) and all(abs(a[el] - b[el]) < 1e-6 for el in a)


def crossing(f, lo, hi):
    """A root of f between lo and hi by bisection, or None when f does not change sign there."""
    flo, fhi = f(lo), f(hi)
    if flo == 0:
        return lo
    if flo * fhi > 0:
        return None
    for _ in range(200):
        mid = (lo + hi) / 2
        fm = f(mid)
        if flo * fm <= 0:
            hi = mid
        else:
            lo, flo = mid, fm
    return (lo + hi) / 2
