#include "core/app/Databases.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/species/SpeciesTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// The shipped main database, read only, as the application's.
class EquilibreBase : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(CheminBaseMolvaria(), true);
        SetMainDatabase(&m_db);
    }
    void TearDown() override { SetMainDatabase(nullptr); }
    CDaoDatabase m_db;
};

TEST_F(EquilibreBase, EquationReadFromTheTableWithFullPrecisionCoefficients) {
    CEquilibre e;
    ASSERT_EQ(e.SetEquation("1/3 N2 + H2 = 2/3 NH3"), 0);
    const CReaction& r = e.GetReaction();
    ASSERT_EQ(r.GetSize(), 3);
    EXPECT_EQ(r.GetEquation(), "1/3 N2 + H2 = 2/3 NH3");
    EXPECT_DOUBLE_EQ(r.GetAt(0)->GetCoefficient(), -1.0 / 3.0);
    EXPECT_DOUBLE_EQ(r.GetAt(0)->GetQuantiteInitiale(), 1.0 / 3.0);
    EXPECT_EQ(r.GetAt(2)->GetQuantiteInitiale(), 0.0);
    e.GetReaction().InitThermo();
    // Reference: the table's own row for NH3 (the elements' enthalpies of formation are 0).
    EXPECT_NEAR(r.GetDeltaRH(), 2.0 / 3.0 * r.GetAt(2)->GetDeltaFH298(), 1e-12);
    std::vector<std::string> formules;
    EXPECT_EQ(r.GetFormules(formules), 3);
    EXPECT_EQ(formules[2], "NH3");
}

TEST_F(EquilibreBase, MissingSpeciesAndMalformedEquations) {
    CEquilibre e;
    EXPECT_EQ(e.SetEquation("N2 + Xq = Zq"), 2);
    EXPECT_EQ(e.GetReaction().GetEquation(), "Erreur dans l'équation bilan");
    EXPECT_EQ(e.GetReaction().GetSize(), 1);
    EXPECT_EQ(e.SetEquation("N2 + H2"), 1);
    EXPECT_EQ(e.SetEquation(std::string(5000, 'H') + " = H2"), 1);
    std::string contenu, info, graphe;
    e.GetContenuCollection(contenu, info, graphe);
    EXPECT_EQ(contenu, "Erreur dans l'équation bilan");
    EXPECT_TRUE(info.empty() && graphe.empty());
    CEquilibre f;
    f.SetContenuCollection("CaCO3 = CaO + CO2", "x", "y");
    EXPECT_EQ(f.GetReaction().GetSize(), 3);
    // An injection attempt is only a formula that no row has.
    CEquilibre g;
    EXPECT_EQ(g.SetEquation("N2' OR '1'='1 = NH3"), 1);
}

// NASA Glenn 9-coefficient polynomials, copied from data/sources/nasa-glenn-thermo.inp (NASA/TP-2002-211556,
// public domain): a1..a7, b1, b2 of the 200-1000 K and 1000-6000 K ranges. They give H and S independently of
// the species table, whose rows carry only values at 298 K and two constant heat capacities.
struct Glenn {
    const char* formule;
    double bas[9];
    double haut[9];
};
const Glenn kGlenn[] = {
    {"N2",
     {2.210371497e4, -3.818461820e2, 6.082738360, -8.530914410e-3, 1.384646189e-5, -9.625793620e-9, 2.519705809e-12,
      7.108460860e2, -1.076003744e1},
     {5.877124060e5, -2.239249073e3, 6.066949220, -6.139685500e-4, 1.491806679e-7, -1.923105485e-11, 1.061954386e-15,
      1.283210415e4, -1.586640027e1}},
    {"H2",
     {4.078323210e4, -8.009186040e2, 8.214702010, -1.269714457e-2, 1.753605076e-5, -1.202860270e-8, 3.368093490e-12,
      2.682484665e3, -3.043788844e1},
     {5.608128010e5, -8.371504740e2, 2.975364532, 1.252249124e-3, -3.740716190e-7, 5.936625200e-11, -3.606994100e-15,
      5.339824410e3, -2.202774769}},
    {"NH3",
     {-7.681226150e4, 1.270951578e3, -3.893229130, 2.145988418e-2, -2.183766703e-5, 1.317385706e-8, -3.332322060e-12,
      -1.264886413e4, 4.366014588e1},
     {2.452389535e6, -8.040894240e3, 1.271346201e1, -3.980186580e-4, 3.552502750e-8, 2.530923570e-12,
      -3.322700530e-16, 4.386191960e4, -6.462330602e1}},
    {"CO",
     {1.489045326e4, -2.922285939e2, 5.724527170, -8.176235030e-3, 1.456903469e-5, -1.087746302e-8, 3.027941827e-12,
      -1.303131878e4, -7.859241350},
     {4.619197250e5, -1.944704863e3, 5.916714180, -5.664282830e-4, 1.398814540e-7, -1.787680361e-11, 9.620935570e-16,
      -2.466261084e3, -1.387413108e1}},
    {"O2",
     {-3.425563420e4, 4.847000970e2, 1.119010961, 4.293889240e-3, -6.836300520e-7, -2.023372700e-9, 1.039040018e-12,
      -3.391454870e3, 1.849699470e1},
     {-1.037939022e6, 2.344830282e3, 1.819732036, 1.267847582e-3, -2.188067988e-7, 2.053719572e-11, -8.193467050e-16,
      -1.689010929e4, 1.738716506e1}},
    {"CO2",
     {4.943650540e4, -6.264116010e2, 5.301725240, 2.503813816e-3, -2.127308728e-7, -7.689988780e-10, 2.849677801e-13,
      -4.528198460e4, -7.048279440},
     {1.176962419e5, -1.788791477e3, 8.291523190, -9.223156780e-5, 4.863676880e-9, -1.891053312e-12, 6.330036590e-16,
      -3.908350590e4, -2.652669281e1}},
};
constexpr double kRGlenn = 8.314462618; // J/(K.mol)

const Glenn& Polynome(const std::string& formule) {
    for (const auto& g : kGlenn)
        if (formule == g.formule) return g;
    throw std::invalid_argument(formule);
}

// H(T) in J/mol (including the enthalpy of formation) and S(T) in J/(K.mol), at 1 bar.
double EnthalpieGlenn(const Glenn& g, double t) {
    const double* a = t < 1000.0 ? g.bas : g.haut;
    return kRGlenn * (-a[0] / t + a[1] * std::log(t) + a[2] * t + a[3] * t * t / 2 + a[4] * t * t * t / 3 +
                      a[5] * std::pow(t, 4) / 4 + a[6] * std::pow(t, 5) / 5 + a[7]);
}
double EntropieGlenn(const Glenn& g, double t) {
    const double* a = t < 1000.0 ? g.bas : g.haut;
    return kRGlenn * (-a[0] / (2 * t * t) - a[1] / t + a[2] * std::log(t) + a[3] * t + a[4] * t * t / 2 +
                      a[5] * t * t * t / 3 + a[6] * std::pow(t, 4) / 4 + a[8]);
}

double CpGlenn(const Glenn& g, double t) {
    const double* a = t < 1000.0 ? g.bas : g.haut;
    return kRGlenn * (a[0] / (t * t) + a[1] / t + a[2] + a[3] * t + a[4] * t * t + a[5] * t * t * t +
                      a[6] * std::pow(t, 4));
}

// The species-table route with heat capacities against the polynomials. At 298 K the table's rows are the
// polynomials' values (rounded to the table's digits). Above it the route keeps each state's heat capacity at
// 298 K (Kirchhoff with a constant ΔrCp), so it parts from the polynomials by exactly what the curvature of
// ΔrCp adds: the polynomials' ΔrH and ΔrS less ∫(ΔrCp(τ) − ΔrCp(298)) dτ and ∫(ΔrCp(τ) − ΔrCp(298))/τ dτ,
// integrated here by Simpson's rule. That part is 13 kJ/mol on N2 + 3 H2 = 2 NH3 at 1000 K; what is left is
// the tables' rounding and the route's 298 K reference instead of 298.15 K.
TEST_F(EquilibreBase, TableRouteAgreesWithTheGlennPolynomials) {
    for (const char* equation : {"N2 + 3 H2 = 2 NH3", "2 CO + O2 = 2 CO2"}) {
        SCOPED_TRACE(equation);
        CEquilibre e;
        ASSERT_EQ(e.SetEquation(equation), 0);
        CReaction& r = e.GetReaction();
        r.InitThermo();
        for (int i = 0; i < r.GetSize(); ++i) {
            const CEspeceReaction& espece = *r.GetAt(i);
            SCOPED_TRACE(espece.m_formule);
            const Glenn& g = Polynome(espece.m_formule);
            EXPECT_NEAR(espece.GetGrandeur(4), CpGlenn(g, 298.15), 0.01);
            EXPECT_NEAR(espece.GetS298(), EntropieGlenn(g, 298.15), 0.01);
        }
        const auto sommeReaction = [&](double t, double (*grandeur)(const Glenn&, double)) {
            double somme = 0;
            for (int i = 0; i < r.GetSize(); ++i)
                somme += r.GetAt(i)->GetCoefficient() * grandeur(Polynome(r.GetAt(i)->m_formule), t);
            return somme;
        };
        const double t0 = 298.15;
        const double cp0 = sommeReaction(t0, CpGlenn);
        for (double t : {t0, 400.0, 600.0, 800.0, 1000.0}) {
            SCOPED_TRACE(t);
            double ecartH = 0, ecartS = 0;
            const int n = 1000;
            for (int k = 0; k <= n; ++k) {
                const double tau = t0 + (t - t0) * k / n;
                const double poids = (k == 0 || k == n ? 1.0 : (k % 2 ? 4.0 : 2.0)) * (t - t0) / (3.0 * n);
                const double ecart = sommeReaction(tau, CpGlenn) - cp0;
                ecartH += poids * ecart;
                ecartS += poids * ecart / tau;
            }
            const double h = sommeReaction(t, EnthalpieGlenn) - ecartH;
            const double s = sommeReaction(t, EntropieGlenn) - ecartS;
            EXPECT_NEAR(r.GetDeltaRHTables(t, false), h, 50.0);
            EXPECT_NEAR(r.GetDeltaRSTables(t, false), s, 0.1);
            EXPECT_NEAR(r.GetDeltaRGTables(t, false), h - t * s, 50.0 + 0.1 * t);
        }
    }
}

TEST_F(EquilibreBase, SetReactionSetsTheDefinedFlag) {
    CEquilibre e;
    e.SetReaction("CaCO3 = CaO + CO2");
    EXPECT_EQ(e.GetDefini(), 1);
    EXPECT_EQ(e.GetReaction().GetEquation(), "CaCO3 = CaO + CO2");
    EXPECT_DOUBLE_EQ(e.GetReaction().GetAt(0)->GetQuantiteInitiale(), 1.0);
    e.SetReaction("CaCO3 = CaO + Qq");
    EXPECT_EQ(e.GetDefini(), -1);
    EXPECT_EQ(e.GetReaction().GetSize(), 2);
    EXPECT_EQ(e.GetReaction().GetEquation(), "CaCO3 = CaO + CO2");
}

TEST_F(EquilibreBase, CalcinationAtConstantVolumeFromTheTable) {
    CEquilibre e;
    ASSERT_EQ(e.SetEquation("CaCO3 = CaO + CO2"), 0);
    CReaction& r = e.GetReaction();
    r.InitThermo();
    const double t = 1100, v = 10;
    const double k = r.GetKTables(t, false);
    r.SetConditions(false, 1.0, v, t, k, {1.0, 0.0, 0.0}, 0.0, 0.0);
    ASSERT_EQ(r.CalculEquilibre(), 1);
    // Reference: P(CO2) = K at equilibrium, n = K V / (R T) with R = 0.08314 L.bar/(K.mol).
    EXPECT_NEAR(r.GetAvancementEquilibre(), k * v / (0.08314 * t), 1e-6);
    EXPECT_NEAR(r.GetPressionEquilibre(), k, 1e-5);
}

TEST(Equilibre, CopiesKeepTheirTypeThroughCloneOnly) {
    CEquilibre e;
    EXPECT_EQ(e.GetType(), kTypeEquilibre);
    e.SetType(kTypeCalorimetrie);
    EXPECT_EQ(e.Clone()->GetType(), kTypeCalorimetrie);
    CEquilibre copie(e);
    EXPECT_EQ(copie.GetType(), kTypeEquilibre);
    e.SetModeEquilibrage(0);
    e.SetCoefficientImpose(2);
    CEquilibre autre;
    autre = e;
    EXPECT_EQ(autre.GetModeEquilibrage(), 0);
    EXPECT_EQ(autre.GetCoefficientImpose(), 2);
    autre.Reset();
    EXPECT_EQ(autre.GetModeEquilibrage(), 1);
    EXPECT_EQ(autre.GetCoefficientImpose(), -1);
}

TEST(Equilibre, ArchiveAfterTheBase) {
    CEquilibre e;
    e.SetNom("Synthèse");
    e.GetReaction().SetEquationTexte("A = B");
    e.SetEspeceImposee(1);
    const auto octets = ArchiveBytes(e);
    // The study's own part after the base's: version 1, then the reaction (version 2, no species).
    CSimulation base;
    base.Assign(e);
    const auto octetsBase = ArchiveBytes(base);
    golden::Builder suite;
    suite.i32(1).i32(2).count(0);
    ASSERT_GT(octets.size(), octetsBase.size() + suite.get().size());
    EXPECT_TRUE(std::equal(octetsBase.begin(), octetsBase.end(), octets.begin()));
    EXPECT_TRUE(std::equal(suite.get().begin(), suite.get().end(), octets.begin() + octetsBase.size()));
    const auto relu = golden::load<CEquilibre>(octets);
    EXPECT_EQ(relu.GetReaction().GetEquation(), "A = B");
    EXPECT_EQ(relu.GetEspeceImposee(), 1);
    EXPECT_EQ(ArchiveBytes(relu), octets);
}

} // namespace
