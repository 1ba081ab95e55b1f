#include "core/species/FormulaHelpers.h"

#include "core/species/ElementsTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A small element table: standard atomic weights (IUPAC 2013 abridged values), and radii chosen so that
// every rule of the radius look-up gives a different value.
const char* kElementTable = R"sql(
INSERT INTO [Classification] VALUES
 (1,  'H',  'Hydrogène', 'Hydrogen',  0, 'gaz',    0, 1.008,   0, 0.025, 0.032, 0.12,  0, 0, 0, 0.154, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (6,  'C',  'Carbone',   'Carbon',    0, 'solide', 0, 12.011,  0, 0.07,  0.077, 0.17,  0.26, 0, 0, 0, 0, 0, 0, 0.015, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (7,  'N',  'Azote',     'Nitrogen',  0, 'gaz',    0, 14.007,  0, 0.065, 0.075, 0.155, 0, 0.146, 0, 0, 0, 0, 0.016, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (8,  'O',  'Oxygène',   'Oxygen',    0, 'gaz',    0, 15.999,  0, 0.06,  0.073, 0.152, 0, 0, 0.140, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (11, 'Na', 'Sodium',    'Sodium',    0, 'solide', 0, 22.990,  0, 0.18,  0.154, 0.227, 0, 0, 0, 0, 0.102, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (16, 'S',  'Soufre',    'Sulfur',    0, 'solide', 0, 32.06,   0, 0.10,  0.102, 0.18,  0, 0, 0, 0, 0, 0, 0, 0.037, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (17, 'Cl', 'Chlore',    'Chlorine',  0, 'gaz',    0, 35.45,   0, 0.10,  0.099, 0.175, 0, 0, 0, 0.181, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (20, 'Ca', 'Calcium',   'Calcium',   0, 'solide', 0, 40.078,  0, 0.18,  0.174, 0.231, 0, 0, 0, 0, 0, 0.100, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (24, 'Cr', 'Chrome',    'Chromium',  0, 'solide', 0, 51.996,  0, 0.14,  0.127, 0.2,   0, 0, 0, 0, 0, 0.080, 0.0615, 0.055, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (25, 'Mn', 'Manganèse', 'Manganese', 0, 'solide', 0, 54.938,  0, 0.14,  0.139, 0.2,   0, 0, 0, 0, 0, 0.083, 0.0645, 0.053, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (26, 'Fe', 'Fer',       'Iron',      0, 'solide', 0, 55.845,  0, 0.14,  0.125, 0.205, 0, 0, 0, 0, 0, 0.078, 0.0645, 0.0585, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (29, 'Cu', 'Cuivre',    'Copper',    0, 'solide', 0, 63.546,  0, 0.135, 0.138, 0.14,  0, 0, 0, 0, 0.077, 0.073, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (47, 'Ag', 'Argent',    'Silver',    0, 'solide', 0, 107.868, 0, 0.16,  0.153, 0.172, 0, 0, 0, 0, 0.115, 0.094, 0.075, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (80, 'Hg', 'Mercure',   'Mercury',   0, 'liquide',0, 200.59,  0, 0.15,  0.149, 0.155, 0, 0, 0, 0, 0.119, 0.102, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (15, 'P',  'Phosphore', 'Phosphorus',0, 'solide', 0, 30.974,  0, 0.10,  0.106, 0.18,  0, 0, 0, 0, 0, 0, 0.044, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (99, 'Es', 'Einsteinium','Einsteinium',0,'solide',0, 0,       0, 0,     0,     0,     0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0);
)sql";

class FormulaHelpers : public ElementsFactices {
protected:
    void SetUp() override { InstallerElements(kElementTable); }
    void TearDown() override {
        ElementsFactices::TearDown();
        SetReactionEvaluator(nullptr);
    }
};

// Atoms per element (as the composition vector counts them) of a formula.
std::vector<double> atoms(const std::string& formula) {
    vecteur v(kNbElements);
    GetCompositionFormule(formula, v);
    std::vector<double> out;
    for (int i = 0; i < kNbElements; ++i)
        out.push_back(v.GetElement(i));
    return out;
}

std::string withoutSuffix(std::string formula) {
    for (const char* suffix : {"(s)", "(l)", "(g)", "(aq)"})
        if (formula.ends_with(suffix)) formula.resize(formula.size() - std::string(suffix).size());
    return formula;
}

// Checks, independently of the balancer, that  ox + ... + e- == red + ...  balances every element and the
// charge with the signed coefficients it returned.
void expectBalanced(std::string ox, std::string red, std::string autre, int coeffOx, int coeffRed,
                    int coeffAutre, int electrons, int coeffH, int coeffH2O) {
    ox = withoutSuffix(ox);
    red = withoutSuffix(red);
    autre = withoutSuffix(autre);
    std::vector<double> total(kNbElements, 0.0);
    auto add = [&](const std::string& formula, double k) {
        const std::vector<double> a = atoms(formula);
        for (int i = 0; i < kNbElements; ++i)
            total[static_cast<std::size_t>(i)] += k * a[static_cast<std::size_t>(i)];
    };
    add(ox, coeffOx);
    add(red, -coeffRed);
    if (!autre.empty()) add(autre, -coeffAutre);
    add("H2O", -coeffH2O);
    total[0] -= coeffH; // H+ carries one H
    for (int i = 0; i < kNbElements; ++i)
        EXPECT_EQ(total[static_cast<std::size_t>(i)], 0.0) << "element Z = " << i + 1;
    const int charge = coeffOx * GetChargeFormule(ox) - electrons - coeffH -
                       coeffRed * GetChargeFormule(red) -
                       (autre.empty() ? 0 : coeffAutre * GetChargeFormule(autre));
    EXPECT_EQ(charge, 0);
}

TEST_F(FormulaHelpers, ChargeAndChargeRemoval) {
    struct Case {
        const char* formula;
        int charge;
        const char* withoutCharge;
    };
    const Case cases[] = {
        {"Fe3+", 3, "Fe"},
        {"Cl-", -1, "Cl"},
        {"(SO4)2-", -2, "(SO4)"},
        {"(Cr2O7)2-", -2, "(Cr2O7)"},
        // The digit before the sign is the magnitude: ammonium must be written with a group.
        {"NH4+", 4, "NH"},
        {"(NH4)+", 1, "(NH4)"},
        {"(Fe(CN)6)3-", -3, "(Fe(CN)6)"},
        {"CH3COO-", -1, "CH3COO"},
        {"H2O", 0, "H2O"},
        {"+", 1, ""},
        {"", 0, ""},
        // A suffix after the charge hides it.
        {"Fe3+(aq)", 0, "Fe(aq)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(GetChargeFormule(c.formula), c.charge);
        std::string text = c.formula;
        EXPECT_EQ(RemoveChargeFormule(text), c.withoutCharge);
        EXPECT_EQ(text, c.withoutCharge);
    }
}

TEST_F(FormulaHelpers, MolarMassFromTheElementTable) {
    struct Case {
        const char* formula;
        double masse;
    };
    // Reference: sums of the table's atomic weights, worked by hand.
    const Case cases[] = {
        {"H2O", 2 * 1.008 + 15.999},                                  // 18.015
        {"(NH4)2SO4", 2 * (14.007 + 4 * 1.008) + 32.06 + 4 * 15.999}, // 132.134
        {"Ca(OH)2", 40.078 + 2 * (15.999 + 1.008)},                   // 74.092
        {"Cu2+", 63.546},
        {"(Cr2O7)2-", 2 * 51.996 + 7 * 15.999},           // 215.985
        {"CH3COO-", 2 * 12.011 + 3 * 1.008 + 2 * 15.999}, // 59.044
        // Nested groups are weighed whole.
        {"[Cu(NH3)4]2+", 63.546 + 4 * (14.007 + 3 * 1.008)}, // 131.670
        {"(Fe(CN)6)3-", 55.845 + 6 * (12.011 + 14.007)},     // 211.953
        {"{Ag[NH3]2}+", 107.868 + 2 * (14.007 + 3 * 1.008)}, // 141.930
        {"Na12Cl12", 12 * (22.990 + 35.45)},
        // Phase suffixes weigh nothing.
        {"Fe(s)", 55.845},
        {"NaCl(aq)", 22.990 + 35.45},
        {"C(dia)", 12.011},
        // Unreadable formulas weigh 0, never part of their atoms.
        {"CuSO4.5H2O", 0.0},
        {"Ca(OH)2Xy", 0.0},
        {"Ca(OH", 0.0},
        {"CaOH)2", 0.0},
        {"2H2O", 0.0},
        {"H2 O", 0.0},
        {"fe", 0.0},
        {"", 0.0},
        {"Es", 0.0}, // no mass in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_NEAR(CalculMasseMolaire(c.formula), c.masse, 1e-9);
    }
}

TEST_F(FormulaHelpers, HostileFormulasNeitherCrashNorCount) {
    const std::string deep = std::string(100000, '(') + "H" + std::string(100000, ')');
    EXPECT_EQ(CalculMasseMolaire(deep), 0.0);
    vecteur v(kNbElements);
    GetCompositionFormule(deep, v);
    EXPECT_EQ(v.GetElement(0), 0.0);
    EXPECT_EQ(CalculMasseMolaire("H99999999999999999999999"), 0.0);
    EXPECT_EQ(CalculMasseMolaire("(H9999)9999O"), 0.0);
    EXPECT_EQ(GetNbAtomesElement("H", std::string(100000, ')')), 0);

    int coeffOx = 0, coeffRed = 0, coeffAutre = 0, electrons = 0, coeffH = 0, coeffH2 = 0, coeffO2 = 0,
        coeffH2O = 0;
    std::string texte;
    EXPECT_EQ(BalanceDemiEquation("Fe999999", "Fe999998", "", "Fe", 3, 2, coeffOx, coeffRed, coeffAutre,
                                  electrons, coeffH, coeffH2, coeffO2, coeffH2O, texte),
              kDemiEquationElementsNonEquilibres);
    std::vector<std::string> formules;
    vecteur x(1);
    EXPECT_FALSE(ParseReaction(std::string(100000, '/') + " H2 = H2", formules, x));
}

TEST_F(FormulaHelpers, CompositionOfFormulas) {
    struct Case {
        const char* formula;
        std::vector<std::pair<int, double>> atoms; // (Z, count)
    };
    const Case cases[] = {
        {"(CrO4)2-", {{24, 1}, {8, 4}}},
        {"C(dia)", {{6, 1}}},
        {"Fe(s)", {{26, 1}}},
        {"Fe3+(aq)", {{26, 1}}},
        {"[Cu(NH3)4]2+", {{29, 1}, {7, 4}, {1, 12}}},
        // Two groups, the first at the start: read whole.
        {"(NH4)2(SO4)", {{7, 2}, {1, 8}, {16, 1}, {8, 4}}},
        {"Ca(OH)2", {{20, 1}, {8, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        std::vector<double> expected(kNbElements, 0.0);
        for (const auto& [z, n] : c.atoms)
            expected[static_cast<std::size_t>(z - 1)] = n;
        EXPECT_EQ(atoms(c.formula), expected);
    }
}

TEST_F(FormulaHelpers, CompositionAddsToTheVectorUnlessEmptyOrUnreadable) {
    vecteur v(kNbElements);
    GetCompositionFormule("H2O", v);
    GetCompositionFormule("H2O", v);
    EXPECT_EQ(v.GetElement(0), 4.0);
    EXPECT_EQ(v.GetElement(7), 2.0);

    GetCompositionFormule("H2OXy", v); // unreadable: nothing added
    GetCompositionFormule("Ca(", v);
    EXPECT_EQ(v.GetElement(0), 4.0);
    EXPECT_EQ(v.GetElement(19), 0.0);

    GetCompositionFormule("(s)", v); // empty once the suffix is gone: every entry zeroed
    for (int i = 0; i < kNbElements; ++i)
        EXPECT_EQ(v.GetElement(i), 0.0);

    vecteur shorter(10); // entries beyond its size are left out
    GetCompositionFormule("FeO", shorter);
    EXPECT_EQ(shorter.GetElement(7), 1.0);
    EXPECT_EQ(shorter.GetSize(), 10);
}

TEST_F(FormulaHelpers, AtomsOfOneElement) {
    struct Case {
        const char* symbole;
        const char* formula;
        int atoms;
    };
    const Case cases[] = {
        {"O", "(Cr2O7)2-", 7}, {"Cr", "(Cr2O7)2-", 2}, {"H", "[Cu(NH3)4]2+", 12}, {"Xx", "(Cr2O7)2-", 0},
        {"O", "Cr2O7Xy", 0},   {"Cl", "H2O", 0},       {"C", "C6H5COOH", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbole) + " in " + c.formula);
        EXPECT_EQ(GetNbAtomesElement(c.symbole, c.formula), c.atoms);
    }
}

TEST_F(FormulaHelpers, ElementLookUps) {
    int z = 0;
    std::string nom;
    double masse = 0.0;
    ASSERT_TRUE(GetInfoElementBySymbole("Fe", z, nom, masse));
    EXPECT_EQ(z, 26);
    EXPECT_EQ(nom, "Fer");
    EXPECT_EQ(masse, 55.845);
    EXPECT_FALSE(GetInfoElementBySymbole("fe", z, nom, masse)); // symbols compare as written

    EXPECT_EQ(GetZBySymbole("Hg"), 80);
    EXPECT_EQ(GetZBySymbole("Xx"), -1);
    EXPECT_EQ(GetNomElementBySymbole("Na"), "Sodium");
    EXPECT_EQ(GetNomElementBySymbole("Xx"), "");
    EXPECT_EQ(GetMasseBySymbole("Cl"), 35.45);
    EXPECT_EQ(GetMasseBySymbole(""), 0.0);
    EXPECT_EQ(GetStructureBySymbole("Fe"), -1);
}

TEST_F(FormulaHelpers, LookUpsWithoutDatabaseGiveTheDefaults) {
    SetMainDatabase(nullptr);
    EXPECT_EQ(GetZBySymbole("Fe"), -1);
    EXPECT_EQ(GetMasseBySymbole("Fe"), 0.0);
    EXPECT_EQ(CalculMasseMolaire("H2O"), 0.0);
    EXPECT_EQ(GetRayonBySymbole(0, "Fe"), 0.0);
}

TEST_F(FormulaHelpers, AnotherMainDatabaseIsReadAgain) {
    EXPECT_EQ(GetMasseBySymbole("Fe"), 55.845);
    CreateDatabaseFile(m_dir.Path("other.db"),
                       std::string(kTableClassification) + kElementTable +
                           "UPDATE [Classification] SET [Masse] = 56 WHERE [Symbole] = 'Fe';");
    CDaoDatabase other;
    other.Open(m_dir.Path("other.db").string(), true);
    SetMainDatabase(&other);
    EXPECT_EQ(GetMasseBySymbole("Fe"), 56.0);
    SetMainDatabase(&m_db);
    EXPECT_EQ(GetMasseBySymbole("Fe"), 55.845);
}

TEST_F(FormulaHelpers, Radii) {
    struct Case {
        int kind;
        const char* formula;
        double rayon;
    };
    const Case cases[] = {
        {0, "Fe", 0.14},
        {1, "Fe", 0.125},
        {2, "Fe", 0.205},
        {3, "Fe3+", 0.0645},
        {3, "Fe2+", 0.078},
        {10, "Fe3+", 0.0645},
        {10, "Fe", 0.125}, // uncharged: covalent
        {3, "Na+", 0.102},
        {3, "Cl-", 0.181},
        {3, "Na", 0.102}, // no charge: the first positive radius
                          // in the order 2, -2, 3, 4, 1, -1, -3,
                          // -4
        {3, "Fe", 0.078}, // R(2) first
        {3, "O", 0.140},  // R(-2) second
        {3, "P", 0.044},  // R(3) third
        {3, "C", 0.015},  // R(4) before R(-4)
        {3, "N", 0.016},  // R(3) before R(-3)
        {3, "Fe4+", 0.0585},
        {3, "Na2+", 0.0}, // a charge's column as stored, even 0
        {3, "Es", 0.0},
        {5, "Fe", 0.0}, // unknown kind
        {0, "Xx", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.formula);
        EXPECT_DOUBLE_EQ(GetRayonBySymbole(c.kind, c.formula), c.rayon);
    }
}

struct DemiCase {
    const char* name;
    const char* ox;
    const char* red;
    const char* autre;
    const char* symbole;
    int degreOx, degreRed;
    int result;
    int coeffOx, coeffRed, coeffAutre, electrons, coeffH, coeffH2O;
    const char* texte;
};

TEST_F(FormulaHelpers, BalanceDemiEquation) {
    // References: the usual half-equations, each balanced by hand on every element and the charge.
    const DemiCase cases[] = {
        {"iron", "Fe3+", "Fe2+", "", "Fe", 3, 2, 0, 1, 1, 0, 1, 0, 0, "Fe3+ +  e- == Fe2+"},
        {"permanganate", "(MnO4)-", "Mn2+", "", "Mn", 7, 2, 0, 1, 1, 0, 5, -8, 4,
         "(MnO4)- + 8 H+ + 5 e- == Mn2+ + 4 H2O"},
        {"dichromate", "(Cr2O7)2-", "Cr3+", "", "Cr", 6, 3, 0, 1, 2, 0, 6, -14, 7,
         "(Cr2O7)2- + 14 H+ + 6 e- == 2Cr3+ + 7 H2O"},
        {"hydrogen", "H+", "H2", "", "H", 1, 0, 0, 2, 1, 0, 2, 0, 0, "2H+ + 2 e- == H2"},
        {"phase suffixes removed", "Fe3+(aq)", "Fe(s)", "", "Fe", 3, 0, 0, 1, 1, 0, 3, 0, 0,
         "Fe3+ + 3 e- == Fe"},
        {"calomel", "Hg2Cl2(s)", "Hg(l)", "Cl-", "Hg", 1, 0, 0, 1, 2, 2, 2, 0, 0,
         "Hg2Cl2 + 2 e- == 2Hg + 2 Cl-"},
        {"silver chloride", "AgCl", "Ag", "Cl-", "Ag", 1, 0, 0, 1, 1, 1, 1, 0, 0, "AgCl +  e- == Ag +  Cl-"},
        {"third species on the oxidant's side", "Hg2+", "Hg2Cl2", "Cl-", "Hg", 2, 1, 0, 2, 1, -2, 2, 0, 0,
         "2Hg2+ + 2 Cl- + 2 e- == Hg2Cl2"},
        // As many atoms of the element on both sides: every one of them changes degree.
        {"oxygen to hydrogen peroxide", "O2", "H2O2", "", "O", 0, -1, 0, 1, 1, 0, 2, -2, 0,
         "O2 + 2 H+ + 2 e- == H2O2"},
        {"acetic acid to ethanol", "CH3COOH", "CH3CH2OH", "", "C", 0, -2, 0, 1, 1, 0, 4, -4, 1,
         "CH3COOH + 4 H+ + 4 e- == CH3CH2OH +  H2O"},
        {"no common element", "Fe3+", "Fe2+", "", "Mn", 3, 2, kDemiEquationAucunElement, 1, 1, 0, 1, 0, 0,
         ""},
        {"two common elements", "Fe2O3", "FeO", "", "FeO", 3, 2, kDemiEquationPlusieursElements, 1, 1, 0, 1,
         0, 0, ""},
        {"third species already balanced", "Fe3+", "Fe2+", "Fe", "Fe", 3, 2, kDemiEquationAutreEquilibre, 1,
         1, 0, 1, 0, 0, ""},
        {"element left unbalanced", "CuCl", "Cu", "", "Cu", 1, 0, kDemiEquationElementsNonEquilibres, 1, 1, 0,
         1, 0, 0, ""},
        {"wrong degrees", "Fe3+", "Fe2+", "", "Fe", 3, 1, kDemiEquationCharges, 1, 1, 0, 2, 0, 0, ""},
    };
    for (const DemiCase& c : cases) {
        SCOPED_TRACE(c.name);
        int coeffOx = -9, coeffRed = -9, coeffAutre = -9, electrons = -9, coeffH = -9, coeffH2 = -9,
            coeffO2 = -9, coeffH2O = -9;
        std::string texte = "old";
        const int result =
            BalanceDemiEquation(c.ox, c.red, c.autre, c.symbole, c.degreOx, c.degreRed, coeffOx, coeffRed,
                                coeffAutre, electrons, coeffH, coeffH2, coeffO2, coeffH2O, texte);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(texte, c.texte);
        EXPECT_EQ(coeffH2, 0);
        EXPECT_EQ(coeffO2, 0);
        if (c.result != 0) continue;
        EXPECT_EQ(coeffOx, c.coeffOx);
        EXPECT_EQ(coeffRed, c.coeffRed);
        EXPECT_EQ(coeffAutre, c.coeffAutre);
        EXPECT_EQ(electrons, c.electrons);
        EXPECT_EQ(coeffH, c.coeffH);
        EXPECT_EQ(coeffH2O, c.coeffH2O);
        expectBalanced(c.ox, c.red, c.autre, coeffOx, coeffRed, coeffAutre, electrons, coeffH, coeffH2O);
    }
}

TEST_F(FormulaHelpers, BalanceDemiEquationTexteKeepsSuffixes) {
    int coeffOx = 0, coeffRed = 0, electrons = 0, coeffH = 0, coeffH2 = 0, coeffO2 = 0, coeffH2O = 0;
    std::string texte;
    EXPECT_EQ(BalanceDemiEquationTexte("(MnO4)-", "Mn2+", "Mn", 7, 2, coeffOx, coeffRed, electrons, coeffH,
                                       coeffH2, coeffO2, coeffH2O, texte),
              0);
    EXPECT_EQ(texte, "(MnO4)- + 8 H+ + 5 e- == Mn2+ + 4 H2O");
    EXPECT_EQ(electrons, 5);
    // A suffix after the charge hides it: the charges no longer balance.
    EXPECT_EQ(BalanceDemiEquationTexte("Fe3+(aq)", "Fe2+(aq)", "Fe", 3, 2, coeffOx, coeffRed, electrons,
                                       coeffH, coeffH2, coeffO2, coeffH2O, texte),
              kDemiEquationCharges);
    EXPECT_EQ(texte, "");

    EXPECT_EQ(GetNbElectronsDemiEquation("(Cr2O7)2-", "Cr3+", "Cr", 6, 3), 6);
    EXPECT_EQ(GetNbElectronsDemiEquation("Fe3+", "Fe2+", "Mn", 3, 2), 0);
}

TEST_F(FormulaHelpers, BalanceDemiEquationSimple) {
    struct Case {
        const char* name;
        const char* ox;
        const char* red;
        const char* autre;
        const char* symbole;
        int degreOx, degreRed;
        int result;
        int coeffOx, coeffRed, electrons, coeffAutre;
        const char* texte;
    };
    const Case cases[] = {
        {"silver chloride", "AgCl(s)", "Ag(s)", "Cl-", "Ag", 1, 0, 0, 1, 1, 1, 1, "AgCl +  e- == Ag +  Cl-"},
        {"calomel", "Hg2Cl2", "Hg", "Cl-", "Hg", 1, 0, 0, 1, 2, 2, 2, "Hg2Cl2 + 2 e- == 2Hg + 2 Cl-"},
        {"iron, no third species", "Fe3+", "Fe2+", "", "Fe", 3, 2, 0, 1, 1, 1, 0, "Fe3+ +  e- == Fe2+"},
        {"no common element", "AgCl", "Ag", "Cl-", "Cu", 1, 0, kDemiEquationAucunElement, 1, 1, 1, 0, ""},
        {"wrong degrees", "AgCl", "Ag", "Cl-", "Ag", 2, 0, kDemiEquationCharges, 1, 1, 2, 1, ""},
        // No water here: an oxoanion cannot balance.
        {"oxygen left unbalanced", "(MnO4)-", "Mn2+", "", "Mn", 7, 2, kDemiEquationElementsNonEquilibres, 1,
         1, 5, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int coeffOx = 0, coeffRed = 0, electrons = 0, coeffAutre = 0;
        std::string texte = "old";
        EXPECT_EQ(BalanceDemiEquationSimple(c.ox, c.red, c.symbole, c.autre, c.degreOx, c.degreRed, coeffOx,
                                            coeffRed, electrons, coeffAutre, texte),
                  c.result);
        EXPECT_EQ(texte, c.texte);
        EXPECT_EQ(coeffOx, c.coeffOx);
        EXPECT_EQ(coeffRed, c.coeffRed);
        EXPECT_EQ(electrons, c.electrons);
        EXPECT_EQ(coeffAutre, c.coeffAutre);
        if (c.result == 0)
            expectBalanced(c.ox, c.red, c.autre, coeffOx, coeffRed, coeffAutre, electrons, 0, 0);
    }
}

TEST_F(FormulaHelpers, BalanceReaction) {
    struct Case {
        const char* name;
        std::vector<std::string> formules;
        bool fixPremier;
        int indexFixe;
        double valeur;
        std::vector<double> coefficients;
        const char* texte;
    };
    // References: the reactions balanced by hand.
    const Case cases[] = {
        {"water", {"H2", "O2", "H2O"}, true, 0, 0.0, {-1, -0.5, 1}, "2 H2 + O2 = 2 H2O"},
        {"water, third fixed at 2", {"H2", "O2", "H2O"}, false, 3, 2.0, {-2, -1, 2}, "2 H2 + O2 = 2 H2O"},
        {"index out of range fixes the first",
         {"H2", "O2", "H2O"},
         false,
         7,
         -2.0,
         {-2, -1, 2},
         "2 H2 + O2 = 2 H2O"},
        {"methane",
         {"CH4", "O2", "CO2", "H2O(g)"},
         true,
         0,
         0.0,
         {-1, -2, 1, 2},
         "CH4 + 2 O2 = CO2 + 2 H2O(g)"},
        {"ions",
         {"(MnO4)-", "Fe2+", "H+", "Mn2+", "Fe3+", "H2O"},
         true,
         0,
         0.0,
         {-1, -5, -8, 1, 5, 4},
         "(MnO4)- + 5 Fe2+ + 8 H+ = Mn2+ + 5 Fe3+ + 4 H2O"},
        {"precipitation",
         {"Ag+", "(CrO4)2-", "Ag2CrO4(s)"},
         false,
         3,
         1.0,
         {-2, -1, 1},
         "2 Ag+ + (CrO4)2- = Ag2CrO4(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string texte;
        vecteur x(1);
        ASSERT_TRUE(BalanceReaction(c.formules, c.fixPremier, c.indexFixe, c.valeur, texte, x));
        ASSERT_EQ(x.GetSize(), static_cast<int>(c.coefficients.size()));
        for (int j = 0; j < x.GetSize(); ++j)
            EXPECT_NEAR(x.GetElement(j), c.coefficients[static_cast<std::size_t>(j)], 1e-12) << j;
        EXPECT_EQ(texte, c.texte);
    }
}

TEST_F(FormulaHelpers, BalanceReactionNeverReportsAnUnbalancedResult) {
    struct Case {
        const char* name;
        std::vector<std::string> formules;
        const char* texte;
    };
    const Case cases[] = {
        // Hydrogen and oxygen fill the two rows; sulfur would be left unbalanced.
        {"element beyond the square system", {"H2", "O2", "H2SO4"}, "Réaction non équilibrée"},
        // The charge row would be left out of the square system.
        {"charge not balanced", {"Fe3+", "Fe2+"}, "Réaction non équilibrée"},
        {"singular", {"H2", "O2"}, "Réaction non équilibrée"},
        {"too few elements", {"H2", "H", "H3", "H4"}, "Réaction non équilibrée"},
        {"unreadable formula", {"H2", "Xy", "H2Xy"}, "Réaction non équilibrée"},
        {"one formula", {"H2"}, ""},
        {"none", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string texte = "old";
        vecteur x(3);
        x.GetElement(0) = 5.0;
        EXPECT_FALSE(BalanceReaction(c.formules, true, 0, 0.0, texte, x));
        EXPECT_EQ(texte, c.texte);
        if (c.formules.size() < 2) continue;
        ASSERT_EQ(x.GetSize(), static_cast<int>(c.formules.size()));
        for (int j = 0; j < x.GetSize(); ++j)
            EXPECT_EQ(x.GetElement(j), 0.0);
    }
}

TEST_F(FormulaHelpers, FormatReaction) {
    struct Case {
        const char* name;
        std::vector<std::string> formules;
        std::vector<double> coefficients;
        bool entiers;
        const char* texte;
    };
    const Case cases[] = {
        {"whole numbers", {"H2", "O2", "H2O"}, {-1, -0.5, 1}, true, "2 H2 + O2 = 2 H2O"},
        {"fractions", {"H2", "O2", "H2O"}, {-1, -0.5, 1}, false, "H2 + 1/2 O2 = H2O"},
        {"products listed after reactants", {"A", "B", "C"}, {1, -1, 2}, true, "B = A + 2 C"},
        {"zero coefficients left out", {"A", "B", "C"}, {-1, 0, 1}, true, "A = C"},
        {"factor 3", {"A", "B"}, {-1.0 / 3.0, 1}, true, "A = 3 B"},
        // Rounding noise of a solved system still gives whole numbers.
        {"near-integers", {"A", "B"}, {-0.9999999999, 2.0000000001}, true, "A = 2 B"},
        {"several products", {"A", "B", "C"}, {-2, 1, 1}, false, "2 A = B + C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vecteur x(static_cast<int>(c.coefficients.size()));
        for (int j = 0; j < x.GetSize(); ++j)
            x.GetElement(j) = c.coefficients[static_cast<std::size_t>(j)];
        EXPECT_EQ(FormatReaction(c.formules, x, c.entiers), c.texte);
    }
}

TEST_F(FormulaHelpers, ParseReaction) {
    struct Case {
        const char* texte;
        bool ok;
        std::vector<std::string> formules;
        std::vector<double> coefficients;
    };
    const Case cases[] = {
        {"2 H2 + O2 -> 2 H2O", true, {"H2", "O2", "H2O"}, {-2, -1, 2}},
        {"2 H2 + O2 == 2 H2O", true, {"H2", "O2", "H2O"}, {-2, -1, 2}},
        {"2 H2 +  O2 = 2 H2O", true, {"H2", "O2", "H2O"}, {-2, -1, 2}},
        {" 1/2 O2 + H2 = H2O ", true, {"O2", "H2", "H2O"}, {-0.5, -1, 1}},
        {"0,5 O2 + H2 = H2O", true, {"O2", "H2", "H2O"}, {-0.5, -1, 1}},
        // A side without terms: the formulas are read, the coefficients stay 0.
        {"H2 + O2 =", true, {"H2", "O2"}, {0, 0}},
        {"2 H2 + O2 2 H2O", false, {}, {}},
        {"x H2 = H2", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texte);
        std::vector<std::string> formules = {"old"};
        vecteur x(1);
        EXPECT_EQ(ParseReaction(c.texte, formules, x), c.ok);
        if (!c.ok) {
            EXPECT_EQ(formules, std::vector<std::string>{"old"});
            continue;
        }
        EXPECT_EQ(formules, c.formules);
        ASSERT_EQ(x.GetSize(), static_cast<int>(c.coefficients.size()));
        for (int j = 0; j < x.GetSize(); ++j)
            EXPECT_DOUBLE_EQ(x.GetElement(j), c.coefficients[static_cast<std::size_t>(j)]);
    }
}

TEST_F(FormulaHelpers, ParseReactionUsesTheInstalledEvaluator) {
    std::vector<std::string> seen;
    SetReactionEvaluator([&](const std::string& expression, double& value) {
        seen.push_back(expression);
        if (expression == "bad") return false;
        value = expression == "2*3" ? 6.0 : 1.0;
        return true;
    });
    std::vector<std::string> formules;
    vecteur x(1);
    ASSERT_TRUE(ParseReaction("2*3 H2 + O2 = H2O", formules, x));
    EXPECT_EQ(seen, (std::vector<std::string>{"2*3", "1", "1"}));
    EXPECT_EQ(x.GetElement(0), -6.0);
    EXPECT_FALSE(ParseReaction("bad H2 = H2O", formules, x));
}

TEST_F(FormulaHelpers, ParsedReactionBalances) {
    std::vector<std::string> formules;
    vecteur x(1);
    ASSERT_TRUE(ParseReaction("CH4 + O2 = CO2 + H2O", formules, x));
    std::string texte;
    ASSERT_TRUE(BalanceReaction(formules, true, 0, 0.0, texte, x));
    EXPECT_EQ(texte, "CH4 + 2 O2 = CO2 + 2 H2O");
    std::vector<std::string> again;
    vecteur y(1);
    ASSERT_TRUE(ParseReaction(texte, again, y));
    EXPECT_EQ(again, formules);
    EXPECT_EQ(y.GetElement(1), -2.0);
    EXPECT_EQ(y.GetElement(3), 2.0);
}

} // namespace
