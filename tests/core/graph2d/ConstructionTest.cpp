#include "core/graph2d/Construction.h"

#include "core/graph2d/GoldenBytes.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using golden::Builder;

// Every array holds one value of its own, so that any two arrays swapped in the archive show.
CConstruction distinct() {
    CConstruction c;
    c.m_nbTangentes = 1;
    c.m_nbDroites = 2;
    c.m_nbRappels = 3;
    c.m_nbAbaques = 4;
    c.m_nbParalleles = 5;
    c.m_nbMoments = 6;
    c.m_nbLabels = 7;
    c.m_droiteX = {1};
    c.m_droiteY = {2};
    c.m_droitePentes = {{{3}, {4}}};
    c.m_droiteOrdonnees = {{{5}, {6}}};
    c.m_droiteProprietes = {"D"};
    c.m_tangenteX = {7};
    c.m_tangenteY = {8};
    c.m_tangenteReserve = {{{9}, {10}}};
    c.m_tangenteProprietes = {"T"};
    c.m_rappelX = {11};
    c.m_rappelY = {12};
    c.m_rappelProprietes = {"R"};
    c.m_abaqueX = {13};
    c.m_abaqueY = {14};
    c.m_abaqueProprietes = {"A"};
    c.m_paralleleDistance = {15};
    c.m_paralleleProprietes = {"P"};
    c.m_momentX = {16};
    c.m_momentY = {17};
    c.m_momentBornes = {{{18}, {19}}};
    c.m_momentProprietes = {"M"};
    c.m_labelX = {20};
    c.m_labelY = {21};
    c.m_labelTextes = {"L#1#1"};
    return c;
}

TEST(Construction, ArchiveLayout) {
    Builder b;
    b.i32(1).i32(1).i32(2).i32(3).i32(4).i32(5).i32(6).i32(7);
    b.doubles({20}).doubles({21}).texts({"L#1#1"});        // labels first
    b.doubles({1}).doubles({2});                           // line points
    b.doubles({7}).doubles({8}).texts({"T"});              // tangents
    b.doubles({3}).doubles({4}).doubles({5}).doubles({6}); // slopes, then intercepts
    b.texts({"D"});                                        // line properties
    b.doubles({9}).doubles({10});                          // the two tangent arrays kept for the files
    b.doubles({11}).doubles({12}).texts({"R"});            // recall lines
    b.doubles({13}).doubles({14}).texts({"A"});            // abaques
    b.doubles({15}).texts({"P"});                          // parallels
    b.doubles({16}).doubles({17}).texts({"M"});            // moments
    b.doubles({18}).doubles({19});                         // moment ends last

    const CConstruction c = distinct();
    EXPECT_EQ(golden::store(c), b.get());
    golden::expectRoundTrip(golden::load<CConstruction>(b.get()));
    golden::expectEveryTruncationRefused<CConstruction>(b.get());
}

TEST(Construction, ResetAndCopy) {
    auto source = std::make_unique<CConstruction>(distinct());
    CConstruction copie;
    copie.Copy(*source);
    source.reset();
    EXPECT_EQ(copie.m_nbMoments, 6);
    EXPECT_EQ(copie.m_momentBornes[1], std::vector<double>{19});
    EXPECT_EQ(copie.m_labelTextes, std::vector<std::string>{"L#1#1"});

    copie.Reset();
    EXPECT_EQ(golden::store(copie), golden::store(CConstruction()));
    EXPECT_EQ(copie.m_nbLabels, 0);
    EXPECT_TRUE(copie.m_droitePentes[0].empty());
}

} // namespace
