"""The species of table [DataEspeceListe].

Ids 1 to 146 are those that the built-in compounds, electrodes and redox systems of the program name; the
id map in data/README.md lists them. Natures: 1 metal or neutral molecule, 2 base with complexation,
3 base with acid-base and complexation reactions, 4 Lewis acid with complexation. States: 0 in solution,
1 solid, 2 liquid, 3 gas. Formulas are those of the base form then of the forms with 1 to 4 protons;
pKa are given from the most acidic (pKa1) up.
"""

from values import dw, lam, pka, tab

# Redox systems of the built-in list (id: symbol), to which species belong.
EAU, ARGENT, FER, CUIVRE, ALUMINIUM, ZINC, MERCURE, MANGANESE, CHROME, CERIUM = range(1, 11)
CHLORE, IODE, SOUFRE, AZOTE, ARSENIC, BARYUM, BISMUTH, BROME, CADMIUM, CARBONE = range(11, 21)
COBALT, ETAIN, FLUOR, MAGNESIUM, NICKEL, OR, OSMIUM, PHOSPHORE, PLOMB, SODIUM = range(21, 31)
TITANE, VANADIUM, ZIRCONIUM, ETHANOL, OX1RED1, OX2RED2 = range(31, 37)

SYSTEM_SYMBOLS = {
    EAU: "H20", ARGENT: "Ag", FER: "Fe", CUIVRE: "Cu", ALUMINIUM: "Al", ZINC: "Zn", MERCURE: "Hg",
    MANGANESE: "Mn", CHROME: "Cr", CERIUM: "Ce", CHLORE: "Cl", IODE: "I", SOUFRE: "S", AZOTE: "N",
    ARSENIC: "As", BARYUM: "Ba", BISMUTH: "Bi", BROME: "Br", CADMIUM: "Cd", CARBONE: "C", COBALT: "Co",
    ETAIN: "Sn", FLUOR: "F", MAGNESIUM: "Mg", NICKEL: "Ni", OR: "Au", OSMIUM: "Os", PHOSPHORE: "P",
    PLOMB: "Pb", SODIUM: "Na", TITANE: "Ti", VANADIUM: "V", ZIRCONIUM: "Zr", ETHANOL: "C",
    OX1RED1: "Red1", OX2RED2: "Red2",
}

# Generic species: their formulas name no element; they get a nominal molar mass.
GENERIC_MASS = 100.0


class Sp:
    def __init__(self, id_, formulas, nature, etat=0, system=None, degre=0.0, pka=(), gamma=(), typ=0,
                 henry=0.0, gaz=-1, generic=False, group=""):
        self.id = id_
        self.formulas = list(formulas)
        self.nature = nature
        self.etat = etat
        self.system = system
        self.degre = degre
        self.pka = list(pka)
        self.gamma = list(gamma)
        self.typ = typ
        self.henry = henry
        self.gaz = gaz
        self.generic = generic
        self.group = group

    @property
    def nbh(self):
        return len(self.formulas) - 1

    @property
    def own(self):
        return self.formulas[-1]


L = "llnl.dat"
M = "minteq.v4.dat"

SPECIES = []


def group(title):
    def add(*args, **kwargs):
        kwargs["group"] = title
        SPECIES.append(Sp(*args, **kwargs))
    return add


add = group("Eau")
add(1, ["H+"], 4, system=EAU, degre=1, gamma=[dw("H+", 1)])
add(2, ["HO-"], 2, gamma=[dw("OH-", -1)])
add(3, ["H2O"], 1, etat=2, system=EAU, degre=-2)
add(4, ["O2"], 1, system=EAU, degre=0, henry=1.3e-3, gaz=141)
add(45, ["H2"], 1, system=EAU, degre=0, henry=7.8e-4, gaz=142)
add(10, ["H2O2"], 1, system=EAU, degre=-1)
add(141, ["O2(g)"], 1, etat=3, system=EAU, degre=0)
add(142, ["H2(g)"], 1, etat=3, system=EAU, degre=0)

add = group("Métaux alcalins et alcalino-terreux")
add(7, ["Na+"], 1, system=SODIUM, degre=1, gamma=[dw("Na+", 1)])
add(106, ["Na"], 1, etat=1, system=SODIUM, degre=0)
add(59, ["K+"], 1, gamma=[dw("K+", 1)])
add(115, ["Li+"], 1, gamma=[dw("Li+", 1)])
add(36, ["Ca2+"], 4, gamma=[dw("Ca+2", 2)])
add(37, ["Mg2+"], 4, system=MAGNESIUM, degre=2, gamma=[dw("Mg+2", 2)])
add(100, ["Mg"], 1, etat=1, system=MAGNESIUM, degre=0)
add(89, ["Sr2+"], 4, gamma=[dw("Sr+2", 2)])
add(79, ["Ba2+"], 4, system=BARYUM, degre=2, gamma=[dw("Ba+2", 2)])
add(92, ["Ba"], 1, etat=1, system=BARYUM, degre=0)

add = group("Argent, or")
add(5, ["Ag"], 1, etat=1, system=ARGENT, degre=0)
add(6, ["Ag+"], 4, system=ARGENT, degre=1, gamma=[lam(61.9, 1)])
add(102, ["Au"], 1, etat=1, system=OR, degre=0)
add(83, ["Au+"], 4, system=OR, degre=1)
add(84, ["Au3+"], 4, system=OR, degre=3)

add = group("Aluminium")
add(24, ["Al"], 1, etat=1, system=ALUMINIUM, degre=0)
add(25, ["Al3+"], 4, system=ALUMINIUM, degre=3, gamma=[dw("Al+3", 3)])

add = group("Fer")
add(11, ["Fe"], 1, etat=1, system=FER, degre=0)
add(12, ["Fe2+"], 4, system=FER, degre=2, gamma=[dw("Fe+2", 2)])
add(13, ["Fe3+"], 4, system=FER, degre=3, gamma=[lam(68.0, 3)])
add(153, ["(Fe(CN)6)3-"], 1, system=FER, degre=3, gamma=[lam(100.9, 3)])
add(154, ["(Fe(CN)6)4-"], 1, system=FER, degre=2, gamma=[lam(110.4, 4)])

add = group("Cuivre")
add(19, ["Cu"], 1, etat=1, system=CUIVRE, degre=0)
add(20, ["Cu+"], 4, system=CUIVRE, degre=1)
add(21, ["Cu2+"], 4, system=CUIVRE, degre=2, gamma=[dw("Cu+2", 2)])

add = group("Zinc, cadmium, mercure")
add(22, ["Zn"], 1, etat=1, system=ZINC, degre=0)
add(23, ["Zn2+"], 4, system=ZINC, degre=2, gamma=[dw("Zn+2", 2)])
add(95, ["Cd"], 1, etat=1, system=CADMIUM, degre=0)
add(80, ["Cd2+"], 4, system=CADMIUM, degre=2, gamma=[dw("Cd+2", 2)])
add(42, ["Hg"], 1, etat=2, system=MERCURE, degre=0)
add(43, ["(Hg2)2+"], 4, system=MERCURE, degre=1, gamma=[lam(68.6, 2)])
add(44, ["Hg2+"], 4, system=MERCURE, degre=2, gamma=[lam(63.6, 2)])
add(46, ["Hg2Cl2"], 1, etat=1, system=MERCURE, degre=1)

add = group("Manganèse")
add(29, ["Mn"], 1, etat=1, system=MANGANESE, degre=0)
add(28, ["Mn2+"], 4, system=MANGANESE, degre=2, gamma=[dw("Mn+2", 2)])
add(55, ["MnO2"], 1, etat=1, system=MANGANESE, degre=4)
add(56, ["(MnO4)2-"], 1, system=MANGANESE, degre=6)
add(27, ["(MnO4)-"], 1, system=MANGANESE, degre=7, gamma=[lam(61.3, 1)])

add = group("Chrome")
add(35, ["Cr"], 1, etat=1, system=CHROME, degre=0)
add(54, ["Cr2+"], 4, system=CHROME, degre=2)
add(34, ["Cr3+"], 4, system=CHROME, degre=3, gamma=[lam(67.0, 3)])
add(33, ["(CrO4)2-", "(HCrO4)-"], 3, system=CHROME, degre=6, typ=2,
    pka=[pka(L, "HCrO4-", "CrO4-2")], gamma=[lam(85.0, 2), None])
# Dichromate: its pKa1 holds half the decimal logarithm of 2 CrO4(2-) + 2 H+ = Cr2O7(2-) + H2O, the constant
# with which the problem builder links the chromium(VI) pair.
add(32, ["(Cr2O7)2-"], 3, system=CHROME, degre=6, typ=2,
    pka=[None])

add = group("Cérium")
add(53, ["Ce"], 1, etat=1, system=CERIUM, degre=0)
add(31, ["Ce3+"], 4, system=CERIUM, degre=3, gamma=[lam(69.8, 3)])
add(30, ["Ce4+"], 4, system=CERIUM, degre=4)

add = group("Cobalt, nickel")
add(97, ["Co"], 1, etat=1, system=COBALT, degre=0)
add(85, ["Co2+"], 4, system=COBALT, degre=2, gamma=[lam(55.0, 2)])
add(86, ["Co3+"], 4, system=COBALT, degre=3)
add(101, ["Ni"], 1, etat=1, system=NICKEL, degre=0)
add(81, ["Ni2+"], 4, system=NICKEL, degre=2, gamma=[lam(49.6, 2)])
add(110, ["NiO2"], 1, etat=1, system=NICKEL, degre=4)

add = group("Etain, plomb")
add(98, ["Sn"], 1, etat=1, system=ETAIN, degre=0)
add(87, ["Sn2+"], 4, system=ETAIN, degre=2)
add(88, ["Sn4+"], 4, system=ETAIN, degre=4)
add(105, ["Pb"], 1, etat=1, system=PLOMB, degre=0)
add(82, ["Pb2+"], 4, system=PLOMB, degre=2, gamma=[dw("Pb+2", 2)])
add(116, ["PbO2"], 1, etat=1, system=PLOMB, degre=4)

add = group("Titane, vanadium, zirconium, osmium, bismuth")
add(107, ["Ti"], 1, etat=1, system=TITANE, degre=0)
add(120, ["Ti2+"], 4, system=TITANE, degre=2)
add(90, ["Ti3+"], 4, system=TITANE, degre=3)
add(119, ["(TiO)2+"], 4, system=TITANE, degre=4)
add(108, ["V"], 1, etat=1, system=VANADIUM, degre=0)
add(124, ["V2+"], 4, system=VANADIUM, degre=2)
add(123, ["V3+"], 4, system=VANADIUM, degre=3)
add(122, ["(VO)2+"], 4, system=VANADIUM, degre=4)
add(121, ["(VO2)+"], 1, system=VANADIUM, degre=5)
add(109, ["Zr"], 1, etat=1, system=ZIRCONIUM, degre=0)
add(125, ["Zr4+"], 4, system=ZIRCONIUM, degre=4)
add(103, ["Os"], 1, etat=1, system=OSMIUM, degre=0)
add(112, ["OsO4"], 1, system=OSMIUM, degre=8)
add(93, ["Bi"], 1, etat=1, system=BISMUTH, degre=0)
add(151, ["Bi3+"], 4, system=BISMUTH, degre=3)

add = group("Halogènes")
add(99, ["F2"], 1, etat=3, system=FLUOR, degre=0)
add(74, ["F-", "HF"], 3, system=FLUOR, degre=-1, pka=[pka(L, "HF", "F-")], gamma=[dw("F-", -1), None])
add(9, ["Cl2"], 1, system=CHLORE, degre=0, henry=0.092, gaz=148)
add(148, ["Cl2(g)"], 1, etat=3, system=CHLORE, degre=0)
add(8, ["Cl-"], 2, system=CHLORE, degre=-1, gamma=[dw("Cl-", -1)])
add(47, ["ClO-", "HClO"], 3, system=CHLORE, degre=1, pka=[pka(L, "HClO", "ClO-")], gamma=[None, None])
add(57, ["(ClO3)-"], 1, system=CHLORE, degre=5, gamma=[lam(64.6, 1)])
add(52, ["(ClO4)-"], 1, system=CHLORE, degre=7, gamma=[lam(67.3, 1)])
add(94, ["Br2"], 1, system=BROME, degre=0)
add(38, ["Br-"], 2, system=BROME, degre=-1, gamma=[dw("Br-", -1)])
add(111, ["(BrO3)-"], 1, system=BROME, degre=5, gamma=[lam(55.7, 1)])
add(40, ["I2"], 1, system=IODE, degre=0)
add(39, ["I-"], 2, system=IODE, degre=-1, gamma=[lam(76.8, 1)])
add(49, ["(IO3)-"], 1, system=IODE, degre=5, gamma=[lam(40.5, 1)])

add = group("Soufre")
add(48, ["S"], 1, etat=1, system=SOUFRE, degre=0)
add(78, ["S2-", "HS-", "H2S"], 3, system=SOUFRE, degre=-2, henry=0.10, gaz=149,
    pka=[pka(L, "H2S", "HS-"), pka(L, "HS-", "S-2")], gamma=[dw("S-2", -2), dw("HS-", -1), None])
add(149, ["H2S(g)"], 1, etat=3, system=SOUFRE, degre=-2)
add(14, ["(SO4)2-", "(HSO4)-"], 3, system=SOUFRE, degre=6, pka=[pka(L, "HSO4-", "SO4-2")],
    gamma=[dw("SO4-2", -2), dw("HSO4-", -1)])
add(51, ["(SO3)2-", "(HSO3)-", "H2SO3"], 3, system=SOUFRE, degre=4, henry=1.2, gaz=150,
    pka=[pka(L, "SO2", "HSO3-"), pka(L, "HSO3-", "SO3-2")], gamma=[lam(72.0, 2), None, None])
add(150, ["SO2(g)"], 1, etat=3, system=SOUFRE, degre=4)
add(77, ["(S2O3)2-"], 2, system=SOUFRE, degre=2, gamma=[lam(85.0, 2)])
add(60, ["(S4O6)2-"], 1, system=SOUFRE, degre=2.5)
add(117, ["(S2O8)2-"], 1, system=SOUFRE, degre=7, gamma=[lam(86.0, 2)])
add(118, ["(S2O4)2-"], 1, system=SOUFRE, degre=3, gamma=[lam(66.5, 2)])

add = group("Azote")
add(50, ["(NO3)-"], 1, system=AZOTE, degre=5, gamma=[dw("NO3-", -1)])
add(58, ["(NO2)-", "HNO2"], 3, system=AZOTE, degre=3, pka=[pka(L, "HNO2", "NO2-")],
    gamma=[dw("NO2-", -1), None])
add(114, ["NO"], 1, system=AZOTE, degre=2)
add(113, ["N2"], 1, system=AZOTE, degre=0)
add(16, ["NH3", "(NH4)+"], 3, system=AZOTE, degre=-3, henry=59.0, gaz=147, pka=[pka(L, "NH4+", "NH3")],
    gamma=[None, dw("NH4+", 1)])
add(147, ["NH3(g)"], 1, etat=3, system=AZOTE, degre=-3)

add = group("Carbone")
add(96, ["C"], 1, etat=1, system=CARBONE, degre=0)
add(15, ["(CO3)2-", "(HCO3)-", "H2CO3"], 3, system=CARBONE, degre=4, henry=3.4e-2, gaz=143,
    pka=[pka(L, "CO2", "HCO3-"), pka(L, "HCO3-", "CO3-2")],
    gamma=[dw("CO3-2", -2), dw("HCO3-", -1), None])
add(143, ["CO2(g)"], 1, etat=3, system=CARBONE, degre=4)
add(41, ["CN-", "HCN"], 3, pka=[pka(L, "HCyanide", "Cyanide-")], gamma=[lam(78.0, 1), None])
add(61, ["SCN-"], 2, gamma=[lam(66.0, 1)])

add = group("Phosphore, arsenic, bore, silicium")
add(104, ["P"], 1, etat=1, system=PHOSPHORE, degre=0)
add(26, ["(PO4)3-", "(HPO4)2-", "(H2PO4)-", "H3PO4"], 3, system=PHOSPHORE, degre=5,
    pka=[pka(L, "H3PO4", "H2PO4-"), pka(L, "H2PO4-", "HPO4-2"), pka(L, "HPO4-2", "PO4-3")],
    gamma=[dw("PO4-3", -3), dw("HPO4-2", -2), dw("H2PO4-", -1), None])
add(91, ["As"], 1, etat=1, system=ARSENIC, degre=0)
add(72, ["H3AsO3"], 1, system=ARSENIC, degre=3)
add(73, ["(HAsO4)2-", "(H2AsO4)-", "H3AsO4"], 3, system=ARSENIC, degre=5,
    pka=[pka(L, "H3AsO4", "H2AsO4-"), pka(L, "H2AsO4-", "HAsO4-2")], gamma=[None, lam(34.0, 1), None])
add(145, ["(H2BO3)-", "H3BO3"], 3, pka=[pka(M, "H3BO3", "H2BO3-")], gamma=[None, None])
add(152, ["(H3SiO4)-", "H4SiO4"], 3, pka=[pka(M, "H4SiO4", "H3SiO4-")], gamma=[None, None])

add = group("Acides carboxyliques")
add(17, ["CH3COO-", "CH3COOH"], 3, system=ETHANOL, degre=0, pka=[pka(L, "HAcetate", "Acetate-")],
    gamma=[lam(40.9, 1), None])
add(62, ["HCOO-", "HCOOH"], 3, pka=[pka(M, "H(Formate)", "Formate-")],
    gamma=[lam(54.6, 1), None])
add(63, ["C6H5COO-", "C6H5COOH"], 3, pka=[pka(M, "H(Benzoate)", "Benzoate-")], gamma=[lam(32.4, 1), None])
add(66, ["ClCH2COO-", "ClCH2COOH"], 3, pka=[tab(2.87)], gamma=[lam(42.2, 1), None])
add(70, ["CH3CH(OH)COO-", "CH3CH(OH)COOH"], 3, pka=[tab(3.86)], gamma=[lam(38.8, 1), None])
add(64, ["(C2O4)2-", "(HC2O4)-", "H2C2O4"], 3, system=CARBONE, degre=3, pka=[tab(1.25), tab(4.27)],
    gamma=[lam(74.1, 2), lam(40.2, 1), None])
add(69, ["(C4H4O6)2-", "(C4H5O6)-", "C4H6O6"], 3,
    pka=[pka(M, "H2(Tartarate)", "H(Tartarate)-"), pka(M, "H(Tartarate)-", "Tartarate-2")],
    gamma=[None, None, None])
add(68, ["(C6H5O7)3-", "(C6H6O7)2-", "(C6H7O7)-", "C6H8O7"], 3,
    pka=[pka(M, "H3(Citrate)", "H2(Citrate)-"), pka(M, "H2(Citrate)-", "H(Citrate)-2"),
         pka(M, "H(Citrate)-2", "Citrate-3")],
    gamma=[lam(70.2, 3), None, None, None])
add(146, ["(C6H6O6)2-", "(C6H7O6)-", "C6H8O6"], 3, pka=[tab(4.10), tab(11.79)], gamma=[None, None, None])
add(18, ["(C10H12N2O8)4-", "(C10H13N2O8)3-", "(C10H14N2O8)2-", "(C10H15N2O8)-", "C10H16N2O8"], 3,
    pka=[pka(M, "H4(Edta)", "H3(Edta)-"), pka(M, "H3(Edta)-", "H2(Edta)-2"),
         pka(M, "H2(Edta)-2", "H(Edta)-3"), pka(M, "H(Edta)-3", "Edta-4")],
    gamma=[None, None, None, None, None])

add = group("Amines, phénol, alcools")
add(67, ["CH3NH2", "(CH3NH3)+"], 3, pka=[pka(M, "H(Methylamine)+", "Methylamine")], gamma=[None, lam(58.7, 1)])
add(71, ["C2H5NH2", "(C2H5NH3)+"], 3, pka=[tab(10.65)], gamma=[None, lam(47.2, 1)])
add(65, ["C6H5NH2", "(C6H5NH3)+"], 3, pka=[tab(4.60)], gamma=[None, None])
add(75, ["C5H5N", "(C5H5NH)+"], 3, pka=[tab(5.23)], gamma=[None, None])
add(155, ["NH2CH2CH2NH2", "(NH2CH2CH2NH3)+", "(NH3CH2CH2NH3)2+"], 3,
    pka=[pka(M, "H2(Ethylenediamine)+2", "H(Ethylenediamine)+"),
         pka(M, "H(Ethylenediamine)+", "Ethylenediamine")],
    gamma=[None, None, None])
add(156, ["NH2CH2COO-", "NH3CH2COO", "(NH3CH2COOH)+"], 3, pka=[tab(2.35), tab(9.78)], gamma=[None, None, None])
add(76, ["C6H5O-", "C6H5OH"], 3, pka=[tab(9.99)], gamma=[None, None])
add(140, ["CH3CH2OH"], 1, system=ETHANOL, degre=-2)
add(144, ["CH3CHO"], 1, system=ETHANOL, degre=-1)

add = group("Espèces génériques")
add(128, ["A-", "AH"], 3, pka=[tab(4.8)], gamma=[lam(40.0, 1), None], generic=True)
add(127, ["A2-", "(AH)-", "AH2"], 3, pka=[tab(3.0), tab(7.0)], gamma=[lam(60.0, 2), lam(40.0, 1), None],
    generic=True)
add(126, ["A3-", "(AH)2-", "(AH2)-", "AH3"], 3, pka=[tab(2.0), tab(7.0), tab(12.0)],
    gamma=[lam(70.0, 3), lam(60.0, 2), lam(40.0, 1), None], generic=True)
add(129, ["B", "(BH)+"], 3, pka=[tab(9.2)], gamma=[None, lam(70.0, 1)], generic=True)
add(130, ["M+"], 4, gamma=[lam(60.0, 1)], generic=True)
add(131, ["M2+"], 4, gamma=[lam(55.0, 2)], generic=True)
add(132, ["M3+"], 4, gamma=[lam(65.0, 3)], generic=True)
add(133, ["L-"], 2, gamma=[lam(70.0, 1)], generic=True)
add(134, ["L2-"], 2, gamma=[lam(75.0, 2)], generic=True)
add(135, ["L"], 2, generic=True)
add(136, ["Ox1"], 1, system=OX1RED1, degre=1, generic=True)
add(137, ["Red1"], 1, system=OX1RED1, degre=0, generic=True)
add(138, ["Ox2"], 1, system=OX2RED2, degre=1, generic=True)
add(139, ["Red2"], 1, system=OX2RED2, degre=0, generic=True)
