"""Half-equations of table [EquationRedoxListe].

Each row names the oxidant and the reductant (species ids), an optional third species, the element that
sets their ratio, and where its standard potential comes from: a number of the usual tables, the
species of a data file (names in that file for the oxidant, the reductant and the third species), from
which E0 = (R T ln 10 / F) log K / n follows once the half-equation is balanced, or a third species of the
system (CYCLE) that two rows of this table link to both. The formulas written are the species' own formulas
(the most protonated form), as the equation editor of the program writes them.
"""

from values import TABLE

# Where llnl.dat strays from the usual tables by more than a few hundredths of a volt (iron, aluminium and
# chromium metals and ions), or carries an unconverted constant (tetrathionate), the usual value is taken.

L = "llnl.dat"
M = "minteq.v4.dat"


# The potential of a couple that closes a cycle: the two rows that link its species to a third give their
# free enthalpies of formation relative to that third species, per atom of the element, and hence its E0, so
# that the three rows agree whatever the path a diagram takes.
CYCLE = "enthalpies libres de formation des couples du système"


class Eq:
    def __init__(self, ox, red, element, source, names=None, value=None, third=None, note="", group="",
                 dissous=(), via=None):
        self.ox = ox
        self.red = red
        self.element = element
        self.source = source
        self.names = names
        self.value = value
        self.via = via
        self.third = third
        self.note = note
        self.group = group
        # (role "ox" or "red", K): the source's potential is for a gas or a solid, the program's species is
        # dissolved; K is its Henry constant (mol/(L.bar)) or its solubility (mol/L).
        self.dissous = dissous


EQUATIONS = []


def group(title):
    def add(ox, red, element, source, *rest, third=None, note="", dissous=()):
        if source == TABLE:
            EQUATIONS.append(Eq(ox, red, element, source, value=rest[0], third=third, note=note, group=title,
                                dissous=dissous))
        elif source == CYCLE:
            EQUATIONS.append(Eq(ox, red, element, source, via=rest[0], note=note, group=title))
        else:
            EQUATIONS.append(Eq(ox, red, element, source, names=rest, third=third, note=note, group=title,
                                dissous=dissous))
    return add


T = TABLE
C = CYCLE

# Dissolved forms of the species that the sources give as gases or solids: Henry constants (mol/(L.bar)) of
# R. Sander's compilation, the solubility of iodine in water at 25 degrees C (CRC Handbook, 0.330 g/kg).
KH_CL2 = 0.092
KH_NO = 1.9e-3
KH_CO2 = 3.4e-2
S_I2 = 1.3e-3
CL2_AQ = "ramené au dichlore dissous, constante de Henry de Sander"
NO_AQ = "ramené au monoxyde d'azote dissous, constante de Henry de Sander"
I2_AQ = "ramené au diiode dissous, solubilité du CRC Handbook"

add = group("Eau")
add(1, 142, "H", L, "H+", "H2(g)", note="dihydrogène gazeux")
add(141, 3, "O", L, "O2(g)", "H2O", note="dioxygène gazeux")
add(141, 10, "O", T, 0.695, note="dioxygène gazeux")
add(10, 3, "O", T, 1.776)

add = group("Métaux et leurs ions")
add(6, 5, "Ag", L, "Ag+", "Ag")
add(13, 12, "Fe", L, "Fe+3", "Fe+2")
add(12, 11, "Fe", T, -0.44)
add(13, 11, "Fe", T, -0.04)
add(153, 154, "Fe", T, 0.361)
add(21, 20, "Cu", L, "Cu+2", "Cu+")
add(20, 19, "Cu", L, "Cu+", "Cu")
add(21, 19, "Cu", L, "Cu+2", "Cu")
add(25, 24, "Al", T, -1.66)
add(23, 22, "Zn", L, "Zn+2", "Zn")
add(80, 95, "Cd", L, "Cd+2", "Cd")
add(37, 100, "Mg", L, "Mg+2", "Mg")
add(79, 92, "Ba", L, "Ba+2", "Ba")
add(7, 106, "Na", L, "Na+", "Na")
add(85, 97, "Co", L, "Co+2", "Co")
add(86, 85, "Co", L, "Co+3", "Co+2")
add(81, 101, "Ni", L, "Ni+2", "Ni")
add(110, 81, "Ni", T, 1.678)
add(87, 98, "Sn", L, "Sn+2", "Sn")
add(88, 87, "Sn", L, "Sn+4", "Sn+2")
add(82, 105, "Pb", L, "Pb+2", "Pb")
add(116, 82, "Pb", L, "Plattnerite", "Pb+2")
add(83, 102, "Au", L, "Au+", "Au")
add(84, 102, "Au", L, "Au+3", "Au")
add(84, 83, "Au", L, "Au+3", "Au+")
add(151, 93, "Bi", T, 0.308)
add(125, 109, "Zr", L, "Zr+4", "Zr")
add(112, 103, "Os", T, 0.838)

add = group("Mercure")
add(44, 43, "Hg", L, "Hg+2", "Hg2+2")
add(43, 42, "Hg", L, "Hg2+2", "Hg(l)")
add(44, 42, "Hg", L, "Hg+2", "Hg(l)")
add(46, 42, "Hg", L, "Calomel", "Hg(l)", "Cl-", third=8)
add(44, 46, "Hg", L, "Hg+2", "Calomel", "Cl-", third=8)

add = group("Manganèse")
add(27, 28, "Mn", L, "MnO4-", "Mn+2")
add(27, 55, "Mn", L, "MnO4-", "Pyrolusite")
add(55, 28, "Mn", L, "Pyrolusite", "Mn+2")
add(28, 29, "Mn", L, "Mn+2", "Mn")
add(27, 56, "Mn", L, "MnO4-", "MnO4-2")
add(56, 55, "Mn", L, "MnO4-2", "Pyrolusite")

add = group("Chrome")
add(32, 34, "Cr", T, 1.33)
add(33, 34, "Cr", T, 1.35)
add(34, 54, "Cr", T, -0.41)
add(54, 35, "Cr", T, -0.91)
add(34, 35, "Cr", T, -0.74)

add = group("Cérium")
add(30, 31, "Ce", L, "Ce+4", "Ce+3")
add(31, 53, "Ce", L, "Ce+3", "Ce")

add = group("Titane, vanadium")
add(120, 107, "Ti", T, -1.63)
add(90, 120, "Ti", T, -0.37)
add(119, 90, "Ti", T, 0.10)
add(124, 108, "V", T, -1.175)
add(123, 124, "V", M, "V+3", "V+2")
add(122, 123, "V", M, "VO+2", "V+3")
add(121, 122, "V", M, "VO2+", "VO+2")

add = group("Halogènes")
add(99, 74, "F", L, "F2(g)", "HF", note="difluor gazeux")
add(9, 8, "Cl", L, "Cl2(g)", "Cl-", note=CL2_AQ, dissous=[("ox", KH_CL2)])
add(47, 9, "Cl", L, "HClO", "Cl2(g)", note=CL2_AQ, dissous=[("red", KH_CL2)])
add(47, 8, "Cl", L, "HClO", "Cl-")
add(57, 9, "Cl", L, "ClO3-", "Cl2(g)", note=CL2_AQ, dissous=[("red", KH_CL2)])
add(57, 8, "Cl", L, "ClO3-", "Cl-")
add(57, 47, "Cl", C, 8)
add(52, 57, "Cl", L, "ClO4-", "ClO3-")
add(52, 8, "Cl", L, "ClO4-", "Cl-")
add(94, 38, "Br", L, "Br2", "Br-")
add(111, 94, "Br", L, "BrO3-", "Br2")
add(111, 38, "Br", L, "BrO3-", "Br-")
add(40, 39, "I", L, "I2", "I-", note=I2_AQ, dissous=[("ox", S_I2)])
add(49, 40, "I", L, "IO3-", "I2", note=I2_AQ, dissous=[("red", S_I2)])
add(49, 39, "I", L, "IO3-", "I-")

add = group("Soufre")
add(14, 51, "S", L, "HSO4-", "SO2")
add(51, 48, "S", L, "SO2", "S")
add(48, 78, "S", L, "S", "H2S")
add(14, 78, "S", L, "HSO4-", "H2S")
add(14, 48, "S", L, "HSO4-", "S")
add(60, 77, "S", T, 0.08)
add(117, 14, "S", L, "S2O8-2", "HSO4-")
add(77, 48, "S", L, "S2O3-2", "S")
add(51, 77, "S", L, "SO2", "S2O3-2")
add(51, 118, "S", L, "SO2", "S2O4-2")

add = group("Azote")
add(50, 58, "N", L, "NO3-", "HNO2")
add(50, 114, "N", L, "NO3-", "NO(g)", note=NO_AQ, dissous=[("red", KH_NO)])
add(58, 114, "N", L, "HNO2", "NO(g)", note=NO_AQ, dissous=[("red", KH_NO)])
add(114, 113, "N", C, 50)
add(50, 16, "N", L, "NO3-", "NH4+")
add(50, 113, "N", L, "NO3-", "N2")
add(113, 16, "N", L, "N2", "NH4+")

add = group("Carbone")
add(15, 96, "C", L, "CO2", "C")
add(15, 64, "C", T, -0.49, note="ramené au dioxyde de carbone dissous, constante de Henry de Sander",
    dissous=[("ox", KH_CO2)])
add(64, 96, "C", C, 15)
add(17, 144, "C", T, -0.105, note="enthalpies libres de formation des tables NBS")
add(144, 140, "C", T, 0.221, note="enthalpies libres de formation des tables NBS")
add(17, 140, "C", T, 0.058, note="enthalpies libres de formation des tables NBS")

add = group("Arsenic, phosphore")
add(73, 72, "As", L, "H3AsO4", "As(OH)3")
add(72, 91, "As", L, "As(OH)3", "As")
add(26, 104, "P", L, "H3PO4", "P")

add = group("Couples génériques")
add(136, 137, None, T, 1.00)
add(138, 139, None, T, 0.40)
