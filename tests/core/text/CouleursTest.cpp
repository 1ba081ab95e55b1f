#include "core/text/Couleurs.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(Couleurs, TableEntries) {
    EXPECT_EQ(GetNbCouleurs(), 40);
    struct Case {
        int index;
        const char* name;
        COLORREF colour;
    };
    // Rows read off the colour table, first, last and both repeated names.
    const Case cases[] = {
        {0, "Noir", RGB(0, 0, 0)},          {2, "Vert olive foncé", RGB(0, 64, 64)},
        {15, "Gres (50%)", RGB(102, 102, 102)}, {21, "Bleu clair", RGB(125, 158, 192)},
        {27, "Vert clair", RGB(0, 255, 0)}, {29, "Bleu clair", RGB(0, 204, 255)},
        {35, "Vert clair", RGB(204, 255, 204)}, {39, "Blanc", RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetNomCouleur(c.index), c.name) << c.index;
        EXPECT_EQ(GetCouleur(c.index), c.colour) << c.index;
    }
    EXPECT_EQ(GetNomCouleur(-1), "");
    EXPECT_EQ(GetNomCouleur(40), "");
    EXPECT_EQ(GetCouleur(45), GetCouleur(5));
    std::set<COLORREF> distinct;
    for (int i = 0; i < 40; ++i) distinct.insert(GetCouleur(i));
    EXPECT_EQ(distinct.size(), 40u);
}

TEST(Couleurs, CurveSequence) {
    EXPECT_EQ(GetCouleurCourbe(0), RGB(0, 0, 0));
    EXPECT_EQ(GetCouleurCourbe(1), RGB(255, 0, 0));   // index 16
    EXPECT_EQ(GetCouleurCourbe(3), RGB(0, 0, 255));   // index 13
    EXPECT_EQ(GetCouleurCourbe(19), GetCouleurCourbe(9));
    EXPECT_EQ(GetCouleurCourbe(20), GetCouleurCourbe(11));
    EXPECT_EQ(GetCouleurCourbe(40), GetCouleurCourbe(0));
    EXPECT_EQ(GetCouleurCourbe(39), RGB(255, 255, 255));
    for (int n = 0; n < 40; ++n) {
        EXPECT_NE(GetCouleurCourbe(n), GetCouleur(28)) << n;
        EXPECT_NE(GetCouleurCourbe(n), GetCouleur(29)) << n;
    }
}

TEST(Couleurs, Components) {
    const COLORREF c = RGB(255, 128, 1);
    EXPECT_EQ(GetCouleurR(c), 255);
    EXPECT_EQ(GetCouleurG(c), 128);
    EXPECT_EQ(GetCouleurB(c), 1);
    EXPECT_DOUBLE_EQ(GetCouleurRGL(c), 1.0);
    EXPECT_NEAR(GetCouleurGGL(c), 128.0 / 255.0, 1e-15);
    EXPECT_NEAR(GetCouleurBGL(c), 1.0 / 255.0, 1e-15);
}

} // namespace
