"""Complexes and precipitates of table [DataCplxListe]: one row per cation-ligand pair.

betas: log beta1 to log beta6 of the complexes with 1 to 6 ligands (None: no such complex); pks: pKs of the
precipitate made of `cc` cations and `cl` ligands (None: no precipitate). Hydroxo complexes and hydroxides
use the hydroxide ion (id 2) as ligand with the ionic product 1e-14 of the program's solvers.
"""

import math

from values import beta, pks as pks_from, tab, tab_i0

L = "llnl.dat"
M = "minteq.v4.dat"


class Cplx:
    def __init__(self, cation, ligand, betas=(), pks=None, cc=1, cl=1, group=""):
        self.cation = cation
        self.ligand = ligand
        self.betas = [(tab(b) if b else None) if isinstance(b, (int, float)) else b for b in betas]
        self.betas += [None] * (6 - len(self.betas))
        self.pks = tab(pks) if isinstance(pks, (int, float)) else pks
        self.cc = cc
        self.cl = cl
        self.group = group


COMPLEXES = []


def group(title):
    def add(cation, ligand, betas=(), pks=None, cc=1, cl=1):
        COMPLEXES.append(Cplx(cation, ligand, betas, pks, cc, cl, title))
    return add


def davies(logk, dz2, ionic=0.1):
    """A constant of the usual tables measured at the ionic strength `ionic`, brought to I = 0 with the
    Davies equation: log K0 = log K - A dz2 (sqrt I / (1 + sqrt I) - 0.3 I), A = 0.509 at 25 degrees C,
    dz2 the sum of z2 of the products less that of the reactants."""
    r = math.sqrt(ionic)
    return tab_i0(round(logk - 0.509 * dz2 * (r / (1 + r) - 0.3 * ionic), 2))


def sulfide(mineral, metal, c=1):
    """pKs of a sulfide with S(2-), from llnl.dat (consistent with the pKa of H2S taken there)."""
    return pks_from(L, mineral, metal, c, "S-2", 1)


H, HO = 1, 2
AG, AGS, NA, CL, FE2, FE3, SO4, NH3 = 6, 5, 7, 8, 12, 13, 14, 16
CU1, CU2, ZN, AL, CO3, PO4 = 20, 21, 23, 25, 15, 26
CE4, CE3, CR2O7, CRO4, CR3, CA, MG, BR, I = 30, 31, 32, 33, 34, 36, 37, 38, 39
CN, HG22, HG2, NO3, F, EDTA, OX, S2O3, S2 = 41, 43, 44, 50, 74, 18, 64, 77, 78
SCN, BA, CD, NI, PB, AU1, AU3, CO2, CO3P, SN2, SN4, SR, ACET = 61, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 17
MN2, CIT, TART, BI3, EN = 28, 68, 69, 151, 155

add = group("Hydroxydes et complexes hydroxo")
add(AG, HO, [2.0, 3.99], pks=7.71)
add(CU1, HO, [], pks=14.7)
add(AL, HO, [9.0, 0, 0, 33.0], pks=32.9, cl=3)
add(CA, HO, [1.3], pks=5.30, cl=2)
add(MG, HO, [2.6], pks=11.25, cl=2)
add(SR, HO, [0.8])
add(BA, HO, [0.7])
add(FE2, HO, [4.5, 7.4, 10.0], pks=16.31, cl=2)
add(FE3, HO, [11.8, 22.3, 0, 34.4], pks=38.55, cl=3)
add(CU2, HO, [6.3, 0, 0, 16.4], pks=19.32, cl=2)
add(ZN, HO, [5.0, 11.1, 13.6, 15.5], pks=16.5, cl=2)
add(CD, HO, [beta(M, "Cd+2", "OH-", 1, "CdOH+"), beta(M, "Cd+2", "OH-", 2, "Cd(OH)2"),
             beta(M, "Cd+2", "OH-", 3, "Cd(OH)3-"), beta(M, "Cd+2", "OH-", 4, "Cd(OH)4-2")], pks=14.14, cl=2)
add(HG2, HO, [10.6, 21.8], pks=25.44, cl=2)
add(NI, HO, [4.1, 9.0, 12.0], pks=15.26, cl=2)
add(CO2, HO, [4.3, 9.2, 10.5], pks=14.23, cl=2)
add(CO3P, HO, [], pks=43.8, cl=3)
add(MN2, HO, [3.4], pks=12.7, cl=2)
add(PB, HO, [6.3, 10.9, 13.9], pks=pks_from(M, "Pb(OH)2", "Pb+2", 1, "OH-", 2), cl=2)
add(SN2, HO, [10.4, 0, 25.4], pks=26.26, cl=2)
add(SN4, HO, [], pks=56.0, cl=4)
add(CR3, HO, [10.1, 17.8, 0, 29.9], pks=30.2, cl=3)
add(CE3, HO, [5.1], pks=19.7, cl=3)
add(BI3, HO, [12.9], pks=30.4, cl=3)
add(131, HO, [5.0], pks=15.0, cl=2)
add(132, HO, [10.0, 0, 0, 30.0], pks=33.0, cl=3)

add = group("Complexes amminés")
add(AG, NH3, [3.3, 7.2])
add(CU1, NH3, [5.9, 10.8])
add(CU2, NH3, [4.1, 7.6, 10.5, 12.6])
add(ZN, NH3, [2.2, 4.5, 6.9, 8.9])
add(CD, NH3, [2.6, 4.65, 6.0, 6.9])
add(NI, NH3, [2.75, 4.95, 6.64, 7.79, 8.50, 8.49])
add(CO2, NH3, [2.1, 3.67, 4.78, 5.53, 5.75, 5.14])
add(CO3P, NH3, [7.3, 14.0, 20.1, 25.7, 30.8, 35.2])
add(HG2, NH3, [8.8, 17.5, 18.5, 19.3])
add(131, 135, [4.0, 7.5, 10.5, 12.6])

add = group("Halogénures")
add(AG, CL, [3.3, 5.3], pks=9.75)
add(AG, BR, [4.4, 7.3], pks=12.27)
add(AG, I, [6.6, 11.7, 13.7], pks=16.07)
add(CU1, CL, [0, 5.5], pks=6.76)
add(CU1, BR, [], pks=8.20)
add(CU1, I, [], pks=11.90)
add(CU2, CL, [0.4])
add(FE3, CL, [1.5, 2.1])
add(HG2, CL, [6.7, 13.2, 14.1, 15.1])
add(HG2, BR, [9.0, 17.3, 19.7, 21.0], pks=19.21, cl=2)
add(HG2, I, [12.9, 23.8, 27.6, 29.8], pks=28.54, cl=2)
add(HG22, CL, [], pks=17.84, cl=2)
add(HG22, BR, [], pks=22.19, cl=2)
add(HG22, I, [], pks=28.28, cl=2)
add(PB, CL, [1.6, 1.8], pks=4.77, cl=2)
add(PB, BR, [], pks=5.18, cl=2)
add(PB, I, [], pks=8.01, cl=2)
add(CD, CL, [2.0, 2.6, 2.4])
add(CD, I, [2.1, 3.7, 4.5, 5.4])
add(130, 133, [3.0, 5.0], pks=10.0)

add = group("Fluorures")
add(FE3, F, [5.2, 9.2, 11.9])
add(AL, F, [6.1, 11.2, 15.0, 17.7, 19.4, 19.8])
add(CA, F, [], pks=10.46, cl=2)
add(MG, F, [], pks=10.29, cl=2)
add(BA, F, [], pks=6.74, cl=2)
add(SR, F, [], pks=8.36, cl=2)
add(PB, F, [], pks=7.48, cl=2)

add = group("Cyanures, thiocyanates, thiosulfates")
add(AG, CN, [0, 20.5, 21.4], pks=16.22)
add(CU1, CN, [0, 24.0, 28.6, 30.3])
add(NI, CN, [0, 0, 0, 30.2])
add(ZN, CN, [0, 0, 0, 16.7])
add(CD, CN, [5.5, 10.6, 15.3, 18.9])
add(HG2, CN, [18.0, 34.7, 38.5, 41.5])
add(AU1, CN, [0, 38.3])
add(FE3, SCN, [3.0])
add(HG2, SCN, [0, 17.5, 0, 21.2])
add(AG, SCN, [0, 8.2], pks=11.99)
add(CU1, SCN, [], pks=12.75)
add(CO2, SCN, [1.0])
add(AG, S2O3, [8.8, 13.5])
add(HG2, S2O3, [0, 29.9])

add = group("Complexes de l'EDTA")
# At I = 0, as the pKa of EDTA: minteq.v4.dat, or the usual tables (I = 0.1 M) brought to I = 0.
for cation, metal, complex_ in ((CA, "Ca+2", "Ca(Edta)-2"), (MG, "Mg+2", "Mg(Edta)-2"), (BA, "Ba+2", "Ba(Edta)-2"),
                                (SR, "Sr+2", "Sr(Edta)-2"), (MN2, "Mn+2", "Mn(Edta)-2"), (FE2, "Fe+2", "Fe(Edta)-2"),
                                (CO2, "Co+2", "Co(Edta)-2"), (NI, "Ni+2", "Ni(Edta)-2"), (CU2, "Cu+2", "Cu(Edta)-2"),
                                (ZN, "Zn+2", "Zn(Edta)-2"), (CD, "Cd+2", "Cd(Edta)-2"), (HG2, "Hg+2", "Hg(Edta)-2"),
                                (PB, "Pb+2", "Pb(Edta)-2"), (AL, "Al+3", "Al(Edta)-"), (FE3, "Fe+3", "Fe(Edta)-"),
                                (AG, "Ag+", "Ag(Edta)-3"), (CR3, "Cr+3", "Cr(Edta)-"), (CO3P, "Co+3", "Co(Edta)-")):
    add(cation, EDTA, [beta(M, metal, "Edta-4", 1, complex_)])
add(CE3, EDTA, [davies(16.0, 1 - 9 - 16)])
add(BI3, EDTA, [davies(27.9, 1 - 9 - 16)])

add = group("Oxalates, acétates, citrates, tartrates")
add(FE3, OX, [9.4, 16.2, 20.2])
add(FE2, OX, [3.0, 5.2])
add(CA, OX, [3.0], pks=8.63)
add(MG, OX, [2.8])
add(CU2, OX, [6.2, 10.3])
add(ZN, OX, [4.9, 7.6])
add(MN2, OX, [3.8, 5.3])
add(AG, OX, [], pks=11.27, cc=2)
add(PB, ACET, [2.5, 4.1])
add(CU2, ACET, [2.2, 3.6])
# Citrates and tartrates at I = 0, as the pKa of their acids.
add(FE3, CIT, [beta(M, "Fe+3", "Citrate-3", 1, "Fe(Citrate)")])
add(CA, CIT, [beta(M, "Ca+2", "Citrate-3", 1, "Ca(Citrate)-")])
add(MG, CIT, [beta(M, "Mg+2", "Citrate-3", 1, "Mg(Citrate)-")])
add(CU2, CIT, [beta(M, "Cu+2", "Citrate-3", 1, "Cu(Citrate)-")])
add(CU2, TART, [beta(M, "Cu+2", "Tartarate-2", 1, "Cu(Tartarate)"), davies(5.1, 4 - 4 - 2 * 4)])
add(CA, TART, [beta(M, "Ca+2", "Tartarate-2", 1, "Ca(Tartarate)")])
add(CU2, EN, [10.5, 19.6])
add(NI, EN, [7.3, 13.5, 17.6])
add(ZN, EN, [5.7, 10.6, 13.9])

add = group("Sulfates, carbonates, chromates, phosphates")
add(BA, SO4, [2.7], pks=9.97)
add(SR, SO4, [2.3], pks=6.46)
add(CA, SO4, [2.3], pks=4.31)
add(PB, SO4, [2.7], pks=7.60)
add(AG, SO4, [1.3], pks=4.92, cc=2)
add(HG22, SO4, [], pks=6.19)
add(FE3, SO4, [4.0, 5.4])
add(CE4, SO4, [3.5, 6.0])
add(CA, CO3, [3.2], pks=8.47)
add(BA, CO3, [2.7], pks=8.59)
add(SR, CO3, [2.8], pks=9.25)
add(MG, CO3, [2.9], pks=5.17)
add(FE2, CO3, [], pks=10.50)
add(ZN, CO3, [], pks=9.84)
add(PB, CO3, [], pks=13.13)
add(CD, CO3, [], pks=12.0)
add(CU2, CO3, [6.7], pks=9.86)
add(AG, CO3, [], pks=11.07, cc=2)
add(MN2, CO3, [], pks=10.65)
add(NI, CO3, [], pks=6.85)
add(CO2, CO3, [], pks=10.0)
add(AG, CRO4, [], pks=11.95, cc=2)
add(BA, CRO4, [], pks=9.93)
add(PB, CRO4, [], pks=12.55)
add(SR, CRO4, [], pks=4.66)
add(AG, PO4, [], pks=16.05, cc=3)
add(CA, PO4, [], pks=32.68, cc=3, cl=2)
add(BA, PO4, [], pks=22.47, cc=3, cl=2)
add(MG, PO4, [], pks=23.98, cc=3, cl=2)
add(ZN, PO4, [], pks=32.04, cc=3, cl=2)
add(AL, PO4, [], pks=20.01)
add(FE3, PO4, [], pks=pks_from(M, "Strengite", "Fe+3", 1, "PO4-3", 1))
add(131, 134, [8.0], pks=12.0)

add = group("Sulfures")
add(AG, S2, [], pks=sulfide("Acanthite", "Ag+", 2), cc=2)
add(CU2, S2, [], pks=sulfide("Covellite", "Cu+2"))
add(PB, S2, [], pks=sulfide("Galena", "Pb+2"))
add(ZN, S2, [], pks=sulfide("Sphalerite", "Zn+2"))
add(HG2, S2, [], pks=sulfide("Cinnabar", "Hg+2"))
add(FE2, S2, [], pks=sulfide("Troilite", "Fe+2"))
add(NI, S2, [], pks=sulfide("Millerite", "Ni+2"))
add(CO2, S2, [], pks=sulfide("CoS", "Co+2"))
add(MN2, S2, [], pks=sulfide("Alabandite", "Mn+2"))
