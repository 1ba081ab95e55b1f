"""Values with their source, as the species tables give them.

A value is either a number taken from a usual table (`tab`) or computed from one of the geochemical data
files: a log K (`logk`), a pKa (`pka`), a cumulative formation constant (`beta`), a solubility product
(`pks`), a standard potential (`e0`, computed once the half-equation is balanced) or a limiting molar
conductivity from a diffusion coefficient (`dw`).
"""

import math

from geochem import FARADAY, GAS_RT, NERNST

# Decimal logarithm of the ionic product of water that the program's solvers use.
PKW = 14.0

TABLE = "tables usuelles"
TABLE_I0 = "tables usuelles ramenées à I = 0 (Davies)"


class Value:
    def __init__(self, kind, source, args):
        self.kind = kind
        self.source = source
        self.args = args

    def resolve(self, dbs):
        """(number, source text)."""
        if self.kind == "tab":
            return self.args[0], self.source
        db = dbs[self.source]
        k = self.kind
        if k == "logk":
            return db.log_k(self.args[0]), self.source
        if k == "pka":
            acid, base = self.args
            return -db.log_k({acid: -1, base: 1, "H+": 1}), self.source
        if k == "beta":
            # Cumulative constant M + n L = MLn; hydroxo complexes are read as M + n H2O = M(OH)n + n H+.
            metal, ligand, n, complex_ = self.args
            if ligand == "OH-":
                return db.log_k({metal: -1, "H2O": -n, complex_: 1, "H+": n}) + n * PKW, self.source
            return db.log_k({metal: -1, ligand: -n, complex_: 1}), self.source
        if k == "pks":
            # Solid = c M + l L; a hydroxide is read as Solid + l H+ = c M + l H2O.
            solid, metal, c, ligand, l = self.args
            solid_kf = db.log_kf_phase(solid)
            if ligand == "OH-":
                return -(db.log_k({"H+": -l, metal: c, "H2O": l}) - solid_kf - l * PKW), self.source
            return -(db.log_k({metal: c, ligand: l}) - solid_kf), self.source
        if k == "dw":
            name, charge = self.args
            d = db.dw[name]
            # Limiting molar conductivity z2 F2 D / (R T), in mS.m2/mol.
            return charge * charge * FARADAY * FARADAY * d / GAS_RT * 1000.0, self.source
        raise ValueError(k)


def tab(x):
    return Value("tab", TABLE, (x,))


def tab_i0(x):
    return Value("tab", TABLE_I0, (x,))


def logk(source, reaction):
    return Value("logk", source, (reaction,))


def pka(source, acid, base):
    return Value("pka", source, (acid, base))


def beta(source, metal, ligand, n, complex_):
    return Value("beta", source, (metal, ligand, n, complex_))


def pks(source, solid, metal, c, ligand, l):
    return Value("pks", source, (solid, metal, c, ligand, l))


def dw(name, charge):
    return Value("dw", "phreeqc.dat", (name, charge))


def lam(equivalent, charge):
    """Molar conductivity in mS.m2/mol from a limiting equivalent conductivity in S.cm2/mol."""
    return tab(abs(charge) * equivalent / 10.0)


def e0_from(db, ox, red, coeffs, third=None):
    """Standard potential of the balanced half-equation, from the species of one file."""
    reaction = {red: coeffs["red"]}
    reaction[ox] = reaction.get(ox, 0) - coeffs["ox"]
    if third:
        reaction[third] = reaction.get(third, 0) + coeffs["autre"]
    return NERNST * db.log_k(reaction) / coeffs["e"]


def is_number(x):
    return isinstance(x, (int, float)) and math.isfinite(x)
