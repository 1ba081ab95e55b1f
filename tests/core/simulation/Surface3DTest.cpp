#include "core/simulation/Surface3D.h"

#include "core/simulation/DataReseau3D.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Genre = Primitive3D::Genre;

CDataReseau3D reseau(int lignes, int colonnes, double (*f)(int, int)) {
    CDataReseau3D r;
    r.GetValeurs() = matrice(lignes, colonnes);
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j)
            r.GetValeurs().GetElement(i, j) = f(i, j);
    return r;
}

int compte(const ListePrimitives3D& l, Genre g) {
    int n = 0;
    for (const auto& p : l)
        if (p.genre == g) ++n;
    return n;
}

TEST(Surface3D, HeightsAreNormalisedAlongRowsAndColumns) {
    CDataReseau3D r = reseau(3, 4, [](int i, int j) { return 10.0 * i + j; });
    CSurface3D s;
    s.Construit(&r, "Titre");
    const CDonneesSurface& d = *s.GetDonnees();
    EXPECT_EQ(d.GetText(), "Titre");
    ASSERT_EQ(d.m_nbLignes, 3);
    ASSERT_EQ(d.m_nbColonnes, 4);
    EXPECT_FLOAT_EQ(d.m_x[1], 1.0f / 3 - 0.5f);
    EXPECT_FLOAT_EQ(d.m_y[2], 0.5f);
    EXPECT_FLOAT_EQ(d.Hauteur(0, 0), -0.5f);
    EXPECT_FLOAT_EQ(d.Hauteur(2, 3), 0.5f);
    EXPECT_FLOAT_EQ(d.Hauteur(1, 1), 11.0f / 23 - 0.5f);

    // One row: that axis at 0; equal values: flat at 0.
    CDataReseau3D une = reseau(1, 3, [](int, int) { return 7.0; });
    s.Construit(&une, "");
    EXPECT_EQ(s.GetDonnees()->m_y[0], 0.0f);
    EXPECT_EQ(s.GetDonnees()->Hauteur(0, 2), 0.0f);

    // No network: the flat 11 × 11 set at the floor.
    s.Construit(nullptr, "");
    EXPECT_EQ(s.GetDonnees()->GetText(), "Molvaria");
    EXPECT_EQ(s.GetDonnees()->m_nbColonnes, 11);
    EXPECT_FLOAT_EQ(s.GetDonnees()->m_x[10], 0.5f);
    EXPECT_FLOAT_EQ(s.GetDonnees()->Hauteur(5, 5), -0.5f);
}

TEST(Surface3D, BandBoundaries) {
    CDataReseau3D r = reseau(2, 2, [](int i, int j) { return 1.0 * i + j; });
    r.GetDataGraphe3D().m_info.m_nbCouleurs = 2;
    r.GetDataGraphe3D().m_info.m_couleurDebut = RGB(255, 0, 0);
    r.GetDataGraphe3D().m_info.m_couleurFin = RGB(0, 0, 255);
    r.GetDataGraphe3D().m_info.m_couleurFond = RGB(0, 255, 0);
    CSurface3D s;
    s.Construit(&r, "");
    float c[3];
    s.Couleur(-0.5f, c); // the lowest value takes band 0
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    s.Couleur(0.0f, c); // a boundary takes the lower band
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    s.Couleur(0.01f, c);
    EXPECT_FLOAT_EQ(c[2], 1.0f);
    s.Couleur(0.5001f, c); // rounding above h: the last band
    EXPECT_FLOAT_EQ(c[2], 1.0f);
    s.Couleur(-0.6f, c); // below: the background
    EXPECT_FLOAT_EQ(c[1], 1.0f);

    // Ten bands: band i of the gradient is start + (end − start)·i/9.
    r.GetDataGraphe3D().m_info.m_nbCouleurs = 10;
    s.Construit(&r, "");
    s.Couleur(-0.5f + 0.1f * 3 + 0.05f, c);
    EXPECT_NEAR(c[0], 1 - 3.0 / 9, 1e-6);
    EXPECT_NEAR(c[2], 3.0 / 9, 1e-6);
    // One band: the start colour.
    r.GetDataGraphe3D().m_info.m_nbCouleurs = 1;
    s.Construit(&r, "");
    s.Couleur(0.3f, c);
    EXPECT_FLOAT_EQ(c[0], 1.0f);
}

TEST(Surface3D, PrimitivesOfAThreeByFourSurface) {
    CDataReseau3D r = reseau(3, 4, [](int i, int j) { return 1.0 * i * j; });
    CInfoGraphe3D& info = r.GetDataGraphe3D().m_info;
    info.m_axes = info.m_boite = info.m_cotes = info.m_fond = 1;
    CSurface3D s;

    info.m_type = 0; // filled
    s.Construit(&r, "");
    ListePrimitives3D l = s.Tessele();
    EXPECT_EQ(compte(l, Genre::texte), 3);
    ASSERT_EQ(l[0].genre, Genre::lignes);
    EXPECT_EQ(l[0].sommets.size(), 6u);
    EXPECT_FLOAT_EQ(l[0].sommets[1].z, 1.36f * 0.5f);
    // Walls: 3 + 2 + 3 + 2 quads; floor one quad; surface (3 − 1)·(4 − 1) quads.
    std::vector<std::size_t> quads;
    for (const auto& p : l)
        if (p.genre == Genre::quads) quads.push_back(p.sommets.size());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0], 4u * 10);
    EXPECT_EQ(quads[1], 4u);
    EXPECT_EQ(quads[2], 4u * 6);

    info.m_type = 1; // mesh
    s.Construit(&r, "");
    l = s.Tessele();
    EXPECT_EQ(compte(l, Genre::boucleLignes), 6);

    info.m_type = 2; // projection: no z axis nor z title; flat quads and a width-2 outline
    s.Construit(&r, "");
    l = s.Tessele();
    EXPECT_EQ(compte(l, Genre::texte), 2);
    EXPECT_EQ(l[0].sommets.size(), 4u);
    const Primitive3D& contour = l.back();
    EXPECT_EQ(contour.genre, Genre::boucleLignes);
    EXPECT_EQ(contour.largeur, 2.0f);
    const Primitive3D& plat = l[l.size() - 2];
    for (const auto& v : plat.sommets)
        EXPECT_FLOAT_EQ(v.z, -0.5f);

    // A cell with a value that is not a number is left out.
    r.GetValeurs().GetElement(0, 0) = std::numeric_limits<double>::quiet_NaN();
    info.m_type = 0;
    info.m_cotes = 0;
    s.Construit(&r, "");
    l = s.Tessele();
    EXPECT_EQ(l.back().sommets.size(), 4u * 5);
}

} // namespace
