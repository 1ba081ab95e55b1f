#include "core/app/Databases.h"
#include "core/numeric/Vecteur.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoRecordset.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/species/SpeciesTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kCategories[] = {"NONMETAL", "METAL", "SOLUTION", "ORGA", "DIVERS"};
// Elements whose reference state is a diatomic molecule.
const std::map<std::string, std::string> kDiatomiques = {{"H", "H2"},   {"N", "N2"},   {"O", "O2"}, {"F", "F2"},
                                                          {"Cl", "Cl2"}, {"Br", "Br2"}, {"I", "I2"}};

class ShippedThermo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = new CDaoDatabase;
        s_db->Open(CheminBaseMolvaria(), true);
        CDaoRecordset rs(s_db);
        rs.OpenSQL("SELECT Z, Symbole FROM Classification");
        for (; !rs.IsEOF(); rs.MoveNext())
            s_symboles[static_cast<int>(rs.GetDouble("Z"))] = rs.GetText("Symbole");
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override {
        SetMainDatabase(s_db);
        ResetElementCache();
        m_tout = LoadAllDataThermo();
        for (const auto& d : *m_tout)
            m_parFormule[d->m_formule] = d.get();
    }
    void TearDown() override {
        SetMainDatabase(nullptr);
        ResetElementCache();
    }

    // Symbol -> atoms of a formula.
    static std::map<std::string, int> Composition(const std::string& formule) {
        vecteur v(kNbElements);
        GetCompositionFormule(formule, v);
        std::map<std::string, int> out;
        for (int z = 1; z <= kNbElements; ++z) {
            const int n = static_cast<int>(std::lround(v.GetElement(z - 1)));
            if (n != 0) out[s_symboles[z]] = n;
        }
        return out;
    }

    const CDataThermo* Trouve(const std::string& formule) const {
        const auto it = m_parFormule.find(formule);
        return it == m_parFormule.end() ? nullptr : it->second;
    }

    // Entropy per atom of an element in the state of its row at 298.15 K.
    double EntropieReference(const std::string& symbole) const {
        const auto it = kDiatomiques.find(symbole);
        const CDataThermo* d = Trouve(it == kDiatomiques.end() ? symbole : it->second);
        if (!d) return std::nan("");
        return d->GetS0(d->GetEtat(298.15)) / (it == kDiatomiques.end() ? 1 : 2);
    }

    static CDaoDatabase* s_db;
    static std::map<int, std::string> s_symboles;
    std::unique_ptr<CDataThermoListe> m_tout;
    std::map<std::string, const CDataThermo*> m_parFormule;
};

CDaoDatabase* ShippedThermo::s_db = nullptr;
std::map<int, std::string> ShippedThermo::s_symboles;

TEST_F(ShippedThermo, CategoriesFormulasAndCells) {
    EXPECT_GE(m_tout->GetSize(), 300);
    std::map<int, int> parBac;
    std::set<std::tuple<int, int, int>> cellules;
    for (const auto& d : *m_tout) {
        SCOPED_TRACE(d->m_formule);
        ++parBac[d->m_bac];
        EXPECT_GE(d->m_colonne, 0);
        EXPECT_LE(d->m_colonne, 4);
        EXPECT_GE(d->m_ligne, 0);
        EXPECT_TRUE(cellules.insert({d->m_bac, d->m_ligne, d->m_colonne}).second);
        EXPECT_GT(CalculMasseMolaire(d->m_formule), 0.0);
        EXPECT_FALSE(Composition(d->m_formule).empty());
    }
    EXPECT_EQ(m_parFormule.size(), static_cast<std::size_t>(m_tout->GetSize())); // each formula once
    ASSERT_EQ(parBac.size(), 5u);
    for (int bac = 0; bac < 5; ++bac) {
        EXPECT_GE(parBac[bac], 15) << kCategories[bac];
        EXPECT_EQ(LoadDataThermoByBac(kCategories[bac])->GetSize(), parBac[bac]);
    }
    // The categories are written with their exact names.
    CDaoRecordset rs(s_db);
    rs.OpenSQL("SELECT COUNT(*) AS n FROM DataBase_thermo WHERE Bac NOT IN "
               "('NONMETAL', 'METAL', 'SOLUTION', 'ORGA', 'DIVERS')");
    EXPECT_EQ(rs.GetInt("n"), 0);
}

// The tabulated states are those with data; ions have only dissolved data (H+ is all zeros by convention).
TEST_F(ShippedThermo, StatesMatchTheirColumns) {
    for (const auto& d : *m_tout) {
        SCOPED_TRACE(d->m_formule);
        ASSERT_GT(d->m_etats, 0);
        for (int etat = 0; etat <= 3; ++etat) {
            const bool donnees = d->GetDeltaFH0(etat, 0) != 0 || d->GetDeltaFG0(etat, 0) != 0 ||
                                 d->GetS0(etat) != 0 || d->GetCp0(etat) != 0;
            const bool tabule = (d->m_etats & (1 << etat)) != 0; // state code k is bit k
            if (d->m_formule != "H+") {
                EXPECT_EQ(donnees, tabule) << "state " << etat;
            }
        }
        if (GetChargeFormule(d->m_formule) != 0) {
            EXPECT_EQ(d->m_etats, 1);
        }
        EXPECT_LE(d->m_tfus, d->m_tvap);
    }
}

// dfG = dfH - 298.15 dfS, with dfS from the entropies of the elements in their reference states; ions
// through their conventional formation from the elements and H+ (dfS gains z/2 S(H2)).
TEST_F(ShippedThermo, FreeEnthalpiesAgreeWithEnthalpiesAndEntropies) {
    const double sH = EntropieReference("H");
    ASSERT_GT(sH, 60.0);
    for (const auto& d : *m_tout) {
        SCOPED_TRACE(d->m_formule);
        double sElements = 0;
        for (const auto& [symbole, n] : Composition(d->m_formule)) {
            const double s = EntropieReference(symbole);
            ASSERT_FALSE(std::isnan(s)) << "no reference row for " << symbole;
            sElements += n * s;
        }
        const int z = GetChargeFormule(d->m_formule);
        for (int etat = 0; etat <= 3; ++etat) {
            if (!(d->m_etats & (1 << etat))) continue; // state code k is bit k
            const double dS = d->GetS0(etat) - sElements + z * sH;
            const double attendu = d->GetDeltaFH0(etat, 1) - 298.15 * dS / 1000;
            EXPECT_NEAR(d->GetDeltaFG0(etat, 1), attendu, 1.0) << "state " << etat;
        }
    }
}

TEST_F(ShippedThermo, ElementsInTheirReferenceStateAreZero) {
    std::set<std::string> elements;
    for (const auto& d : *m_tout)
        for (const auto& [symbole, n] : Composition(d->m_formule))
            elements.insert(symbole);
    for (const std::string& symbole : elements) {
        SCOPED_TRACE(symbole);
        const auto it = kDiatomiques.find(symbole);
        const CDataThermo* d = Trouve(it == kDiatomiques.end() ? symbole : it->second);
        ASSERT_NE(d, nullptr);
        const int etat = d->GetEtat(298.15);
        EXPECT_EQ(d->GetDeltaFH0(etat, 0), 0.0);
        EXPECT_EQ(d->GetDeltaFG0(etat, 0), 0.0);
        EXPECT_GT(d->GetS0(etat), 0.0);
    }
    // Usual reference states: Br2 and Hg liquid, the gases, graphite.
    EXPECT_EQ(Trouve("Br2")->GetEtat(298.15), kEtatLiquide);
    EXPECT_EQ(Trouve("Hg")->GetEtat(298.15), kEtatLiquide);
    EXPECT_EQ(Trouve("O2")->GetEtat(298.15), kEtatGaz);
    EXPECT_EQ(Trouve("C")->GetEtat(298.15), kEtatSolide);
    EXPECT_GT(Trouve("C(dia)")->GetDeltaFH0(kEtatSolide, 1), 1.5);
}

TEST_F(ShippedThermo, NamedRowsArePresent) {
    for (const char* f : {"H2O", "N2", "SiO2", "O2", "CO2", "C", "C(dia)", "CH4", "H2", "NH3", "N2O4", "NO2", "SO2",
                          "SO3", "CO", "CH3OH", "HI", "I2", "Cl2", "PCl3", "PCl5", "CaCO3", "CaO", "C2H5OH",
                          "C6H6", "Pb", "Sn", "Bi", "Cd", "Zn", "H+", "HO-", "Na+", "Cl-", "Cu2+", "Zn2+", "Ag+",
                          "(NO3)-", "(SO4)2-"})
        EXPECT_GT(LoadDataThermoByFormule(f)->m_id, 0) << f;
}

TEST_F(ShippedThermo, EllinghamSystems) {
    const std::vector<std::string> oxydes = {"Ag", "Al", "Ba", "C",  "Ca", "Co", "Cr", "Cu", "Fe", "H",  "Hg", "K", "Li",
                                             "Mg", "Mn", "Na", "Ni", "Pb", "Si", "Sn", "Ti", "V",  "W",  "Zn", "Zr"};
    const std::vector<std::string> chlorures = {"Ag", "Al", "Ca", "Cu", "Fe", "H", "K", "Mg", "Na", "Pb", "Ti", "Zn"};
    for (int kind : {0, 1}) {
        const std::string autre = kind == 0 ? "O" : "Cl";
        std::vector<std::string> symboles;
        const auto legendes = LoadListeEllingham(kind, symboles);
        EXPECT_EQ(symboles, kind == 0 ? oxydes : chlorures);
        for (std::size_t i = 0; i < symboles.size(); ++i) {
            SCOPED_TRACE(symboles[i]);
            EXPECT_EQ(legendes[i], GetNomElementBySymbole(symboles[i]) +
                                       (kind == 0 ? " et ses oxydes" : " et ses chlorures"));
            const auto systeme = LoadEllinghamBySymbole(kind, symboles[i]);
            ASSERT_GE(systeme->GetSize(), 2);
            // The element's own row first, free of O (Cl); then compounds of the element and O (Cl).
            const auto element = Composition(systeme->GetAt(0)->m_formule);
            EXPECT_EQ(element.size(), 1u);
            EXPECT_EQ(element.count(symboles[i]), 1u);
            for (int k = 1; k < systeme->GetSize(); ++k) {
                const auto c = Composition(systeme->GetAt(k)->m_formule);
                EXPECT_EQ(c.size(), 2u) << systeme->GetAt(k)->m_formule;
                EXPECT_EQ(c.count(autre), 1u) << systeme->GetAt(k)->m_formule;
            }
        }
    }
}

// Every row of the metal group, and the usual solids and liquids of the other groups, is shipped in the state it
// has at 25 °C and 1 bar, with its values in that state; those the source had wrong against the usual tables.
TEST_F(ShippedThermo, CondensedPhaseShipped) {
    const auto condense = [](const CDataThermo& d) {
        const int etat = d.GetEtat(298.15);
        return (etat == kEtatSolide || etat == kEtatLiquide) && (d.m_etats & (1 << etat)) != 0;
    };
    int metaux = 0;
    for (const auto& d : *m_tout) {
        if (d->m_bac != 1) continue;
        ++metaux;
        EXPECT_TRUE(condense(*d)) << d->m_formule << " " << GetNomTabulation(d->m_etats);
    }
    EXPECT_GT(metaux, 100);
    for (const char* f : {"H2O", "Br2", "I2", "S", "P", "SiO2", "H2SO4", "HNO3", "H2O2", "SiCl4", "CS2", "S2Cl2",
                          "CH3OH", "C2H5OH", "C6H6", "C6H5CH3", "CCl4", "CH3COOH", "CH3CN", "CO(NH2)2", "NH4Cl",
                          "KMnO4"}) {
        const CDataThermo* d = Trouve(f);
        ASSERT_NE(d, nullptr) << f;
        EXPECT_TRUE(condense(*d)) << f << " " << GetNomTabulation(d->m_etats);
    }
    // NBS (Wagman et al., 1982): enthalpy of formation of the solid, kJ/mol.
    const std::pair<const char*, double> tables[] = {{"NiO", -239.7}, {"FeCl3", -399.49}, {"CuCl", -137.2}};
    for (const auto& [f, dfh] : tables) {
        const CDataThermo* d = Trouve(f);
        ASSERT_NE(d, nullptr) << f;
        EXPECT_EQ(d->GetEtat(298.15), kEtatSolide) << f;
        EXPECT_NEAR(d->GetDeltaFH0(kEtatSolide, 1), dfh, 2.0) << f;
    }
    // The solid NiO of the tables: free enthalpy, entropy and heat capacity too.
    const CDataThermo* nio = Trouve("NiO");
    EXPECT_NEAR(nio->GetDeltaFG0(kEtatSolide, 1), -211.7, 0.5);
    EXPECT_NEAR(nio->GetS0(kEtatSolide), 37.99, 0.1);
    EXPECT_NEAR(nio->GetCp0(kEtatSolide), 44.3, 0.1);
}

// Melting and boiling points at 1 bar against the CRC Handbook of Chemistry and Physics (K).
TEST_F(ShippedThermo, TransitionsAgreeWithTheHandbook) {
    struct Cas {
        const char* formule;
        double tfus, tvap; // 0: not checked
    };
    const Cas cas[] = {
        {"H2O", 273.15, 373.12}, {"Al", 933.47, 0},    {"Cu", 1357.77, 0},  {"Pb", 600.61, 2022.0},
        {"Sn", 505.08, 0},       {"Zn", 692.68, 1180}, {"Na", 370.87, 0},   {"Ga", 302.91, 0},
        {"NaCl", 1073.8, 0},     {"Fe", 1811.0, 0},    {"Hg", 234.32, 629.88}, {"Br2", 265.9, 332.0},
        {"I2", 386.85, 457.6},   {"CH3OH", 0, 337.8},  {"Mg", 923.0, 1363.0}, {"Ag", 1234.93, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        const CDataThermo* d = Trouve(c.formule);
        ASSERT_NE(d, nullptr);
        if (c.tfus > 0) {
            EXPECT_NEAR(d->m_tfus, c.tfus, 2.5);
        }
        if (c.tvap > 0) {
            EXPECT_NEAR(d->m_tvap, c.tvap, 3.0);
        }
    }
}

// Reference: CRC Handbook of Chemistry and Physics (physical constants of organic and inorganic compounds,
// enthalpies of fusion and of vaporisation), at 1 atm: melting and normal boiling points in °C, heats of fusion
// at the melting point and of vaporisation at the boiling point in kJ/mol. A table temperature θ is read as
// θ + 273 K, so that the program's kelvins are the Handbook's.
TEST_F(ShippedThermo, ClassicTransitionsAsTables) {
    constexpr double nonVerifie = 0.0;
    struct Cas {
        const char* formule;
        double tfus, lfus, tvap, lvap; // °C, kJ/mol
    };
    const Cas cas[] = {
        {"H2O", 0.0, 6.01, 99.97, 40.65},
        {"C6H6", 5.49, 9.87, 80.09, 30.72},
        {"C6H5CH3", -94.95, 6.64, 110.63, 33.18},
        {"C2H5OH", -114.14, 4.931, 78.29, 38.56},
        {"CH3OH", -97.53, 3.215, 64.6, 35.21},
        {"C6H12", 6.59, 2.68, 80.73, 29.97},
        {"C5H12", -129.67, 8.40, 36.06, 25.79},
        {"C6H14", -95.35, 13.08, 68.73, 28.85},
        {"C7H16", -90.55, 14.03, 98.38, 31.77},
        {"C8H18", -56.73, 20.74, 125.62, 34.41},
        {"CH3COOH", 16.64, 11.73, 117.9, 23.70},
        {"HCOOH", 8.3, 12.68, 101.0, 22.69},
        {"CH3COCH3", -94.7, 5.77, 56.05, 29.10},
        {"CHCl3", -63.41, 8.8, 61.17, 29.24},
        {"CCl4", -22.62, 2.56, 76.8, 29.82},
        {"CH2Cl2", -97.2, 4.60, 40.0, 28.06},
        {"C6H5NH2", -6.02, 10.54, 184.17, 41.84},
        {"CS2", -112.1, 4.39, 46.0, 26.74},
        {"CH3CN", -43.82, 8.16, 81.65, 29.75},
        {"SiCl4", -68.74, 7.60, 57.65, 29.7},
        {"HNO3", -41.6, 10.48, 83.0, 39.1},
        {"Br2", -7.2, 10.57, 58.8, 29.96},
        {"I2", 113.7, 15.52, 184.4, 41.57},
        {"C10H8", 80.26, 19.01, 217.9, 43.2},
        {"C6H5OH", 40.89, 11.3, 181.87, 45.69},
        // Both decompose before they boil: the Handbook's boiling point, no heat of vaporisation to compare.
        {"H2SO4", 10.31, 10.71, 337.0, nonVerifie},
        {"H2O2", -0.43, 12.50, 150.2, nonVerifie},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        const CDataThermo* d = Trouve(c.formule);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->m_tfus, c.tfus + 273.15, 0.5);
        EXPECT_NEAR(d->m_tvap, c.tvap + 273.15, 0.5);
        EXPECT_NEAR(d->m_lfus * 0.001, c.lfus, 0.1 * c.lfus);
        if (c.lvap != nonVerifie) {
            EXPECT_NEAR(d->m_lvap * 0.001, c.lvap, 0.1 * c.lvap);
        } else {
            EXPECT_GT(d->m_lvap, 0.0);
        }
    }

    // Every liquid that the binary set-up's look-up can fill (a row liquid at 25 °C) boils with a heat.
    int liquides = 0;
    for (const auto& d : *m_tout) {
        if (d->GetEtat(298.15) != kEtatLiquide || !d->HasLiquide()) continue;
        SCOPED_TRACE(d->m_formule);
        ++liquides;
        EXPECT_GT(d->m_tvap, 298.15);
        EXPECT_LT(d->m_tvap, kTemperatureJamais);
        EXPECT_GT(d->m_lvap, 0.0);
    }
    EXPECT_GE(liquides, 30);
}

} // namespace
