#include "core/graph2d/DataGraphe.h"
#include "core/studies/thermo/equilibria/Equilibres.h"
#include "core/graph2d/GoldenBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(Equilibres, ResetCopyAndPlot) {
    CEquilibres e;
    EXPECT_EQ(e.GetType(), kTypeEquilibres);
    EXPECT_EQ(e.m_parametre1, 298.0);
    EXPECT_TRUE(e.m_reactions.empty());
    e.m_reactions = {"A = B", "B = C", "C = D"};
    e.m_constantes = {1.0, 2.0, 3.0};
    CEquilibres autre;
    autre.m_reactions = {"X = Y"};
    autre.m_entiers = {4};
    autre = e;
    EXPECT_EQ(autre.m_reactions, e.m_reactions);
    EXPECT_EQ(autre.m_constantes, e.m_constantes);
    EXPECT_TRUE(autre.m_entiers.empty());
    EXPECT_EQ(autre.GetType(), kTypeEquilibres);
    CDataGraphe graphe;
    EXPECT_EQ(e.PlotGraphe(graphe), -1);
    EXPECT_EQ(graphe.m_courbes.GetSize(), 0);
    autre.Reset();
    EXPECT_TRUE(autre.m_reactions.empty());
    EXPECT_EQ(autre.m_parametre2, 1.0);
}

TEST(Equilibres, ArchiveKeepsListsOfUnequalLength) {
    CEquilibres e;
    e.m_reactions = {"A = B", "B = C"};
    e.m_constantes = {0.5};
    e.m_entiers = {1, 2, 3};
    e.m_reels4 = {7.0};
    e.m_parametreEntier = 9;
    const auto octets = ArchiveBytes(e);
    CSimulation base;
    base.Assign(e);
    golden::Builder suite;
    suite.bytes(ArchiveBytes(base)).i32(1).f64(298.0).f64(1.0).f64(1.0).f64(0.0).i32(9);
    suite.texts({"A = B", "B = C"}).doubles({0.5}).count(0).count(3).i32(1).i32(2).i32(3).count(0).doubles({7.0});
    EXPECT_EQ(octets, suite.get());
    const auto relu = golden::load<CEquilibres>(octets);
    EXPECT_EQ(relu.m_reactions.size(), 2u);
    EXPECT_EQ(relu.m_constantes.size(), 1u);
    EXPECT_EQ(relu.m_entiers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(relu.m_parametreEntier, 9);
}

} // namespace
