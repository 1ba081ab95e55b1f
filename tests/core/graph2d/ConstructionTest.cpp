#include "core/graph2d/Construction.h"

#include "core/graph2d/GoldenBytes.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using golden::Builder;

// Every array holds values of its own and every counter its own size, so that any two arrays or counters
// swapped in the archive show.
std::vector<double> serie(double premier, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(premier + 0.125 * i);
    return v;
}

std::vector<std::string> textes(const std::string& base, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i)
        v.push_back(base + std::to_string(i));
    return v;
}

CConstruction distinct() {
    CConstruction c;
    c.m_nbTangentes = 1;
    c.m_nbDroites = 2;
    c.m_nbRappels = 3;
    c.m_nbAbaques = 4;
    c.m_nbParalleles = 5;
    c.m_nbMoments = 6;
    c.m_nbLabels = 7;
    c.m_droiteX = serie(1, 4);
    c.m_droiteY = serie(2, 4);
    c.m_droitePentes = {{serie(3, 2), serie(4, 2)}};
    c.m_droiteOrdonnees = {{serie(5, 2), serie(6, 2)}};
    c.m_droiteProprietes = textes("D", 2);
    c.m_tangenteX = serie(7, 3);
    c.m_tangenteY = serie(8, 3);
    c.m_tangenteReserve = {{{9}, {10}}};
    c.m_tangenteProprietes = {"T"};
    c.m_rappelX = serie(11, 3);
    c.m_rappelY = serie(12, 3);
    c.m_rappelProprietes = textes("R", 3);
    c.m_abaqueX = serie(13, 4);
    c.m_abaqueY = serie(14, 4);
    c.m_abaqueProprietes = textes("A", 4);
    c.m_paralleleDistance = serie(15, 5);
    c.m_paralleleProprietes = textes("P", 5);
    c.m_momentX = serie(16, 6);
    c.m_momentY = serie(17, 6);
    c.m_momentBornes = {{serie(18, 6), serie(19, 6)}};
    c.m_momentProprietes = textes("M", 6);
    c.m_labelX = serie(20, 7);
    c.m_labelY = serie(21, 7);
    c.m_labelTextes = textes("L#1#", 7);
    return c;
}

Builder layout(int nbAbaques = 4, int abaquesLus = 4) {
    Builder b;
    b.i32(1).i32(1).i32(2).i32(3).i32(nbAbaques).i32(5).i32(6).i32(7);
    b.doubles(serie(20, 7)).doubles(serie(21, 7)).texts(textes("L#1#", 7)); // labels first
    b.doubles(serie(1, 4)).doubles(serie(2, 4));                            // line points
    b.doubles(serie(7, 3)).doubles(serie(8, 3)).texts({"T"});               // tangents
    b.doubles(serie(3, 2)).doubles(serie(4, 2));                            // slopes,
    b.doubles(serie(5, 2)).doubles(serie(6, 2));                            // then intercepts
    b.texts(textes("D", 2));                                                // line properties
    b.doubles({9}).doubles({10}); // the two tangent arrays kept for the files
    b.doubles(serie(11, 3)).doubles(serie(12, 3)).texts(textes("R", 3)); // recall lines
    b.doubles(serie(13, abaquesLus)).doubles(serie(14, abaquesLus)).texts(textes("A", abaquesLus)); // abaques
    b.doubles(serie(15, 5)).texts(textes("P", 5));                       // parallels
    b.doubles(serie(16, 6)).doubles(serie(17, 6)).texts(textes("M", 6)); // moments
    b.doubles(serie(18, 6)).doubles(serie(19, 6));                       // moment ends last
    return b;
}

TEST(Construction, ArchiveLayout) {
    const Builder b = layout();
    const CConstruction c = distinct();
    EXPECT_EQ(ArchiveBytes(c), b.get());
    golden::expectRoundTrip(golden::load<CConstruction>(b.get()));
    golden::expectEveryTruncationRefused<CConstruction>(b.get());
}

// A counter is what every loop over a kind runs up to: one that disagrees with the arrays it counts (the
// largest int beside three abaques, one too few, a negative one) is refused, not trusted.
TEST(Construction, CounterThatDisagreesWithItsArraysIsRefused) {
    for (const auto& [compteur, lus] : {std::pair{2147483647, 3}, {3, 4}, {5, 4}, {-1, 0}}) {
        SCOPED_TRACE(compteur);
        const Builder b = layout(compteur, lus);
        EXPECT_THROW(golden::load<CConstruction>(b.get()), CArchiveException);
    }
    CConstruction c;
    c.AddDroite(0, 0, 1, 1); // no slopes appended yet: the tools add them after the points
    c.AddMoment(1, 2, 0.5, 1.5);
    c.AddTangente(0, 0, 1, 1, 2, 2);
    const CConstruction relu = golden::load<CConstruction>(ArchiveBytes(c));
    EXPECT_EQ(relu.m_nbDroites, 1);
    EXPECT_EQ(relu.m_nbMoments, 1);
    EXPECT_EQ(relu.m_nbTangentes, 1);
}

TEST(Construction, ResetAndCopy) {
    auto source = std::make_unique<CConstruction>(distinct());
    CConstruction copie;
    copie.Copy(*source);
    source.reset();
    EXPECT_EQ(copie.m_nbMoments, 6);
    EXPECT_EQ(copie.m_momentBornes[1], serie(19, 6));
    EXPECT_EQ(copie.m_labelTextes, textes("L#1#", 7));

    copie.Reset();
    EXPECT_EQ(ArchiveBytes(copie), ArchiveBytes(CConstruction()));
    EXPECT_EQ(copie.m_nbLabels, 0);
    EXPECT_TRUE(copie.m_droitePentes[0].empty());
}

} // namespace
