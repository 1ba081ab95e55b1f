#include "core/document/Databases.h"
#include "core/platform/Archive.h"
#include "core/platform/DaoDatabase.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/species/SpeciesTestSupport.h"

#include <gtest/gtest.h>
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
    const auto octets = golden::store(e);
    // The study's own part after the base's: version 1, then the reaction (version 2, no species).
    CSimulation base;
    base.Assign(e);
    const auto octetsBase = golden::store(base);
    golden::Builder suite;
    suite.i32(1).i32(2).count(0);
    ASSERT_GT(octets.size(), octetsBase.size() + suite.get().size());
    EXPECT_TRUE(std::equal(octetsBase.begin(), octetsBase.end(), octets.begin()));
    EXPECT_TRUE(std::equal(suite.get().begin(), suite.get().end(), octets.begin() + octetsBase.size()));
    const auto relu = golden::load<CEquilibre>(octets);
    EXPECT_EQ(relu.GetReaction().GetEquation(), "A = B");
    EXPECT_EQ(relu.GetEspeceImposee(), 1);
    EXPECT_EQ(golden::store(relu), octets);
}

} // namespace
