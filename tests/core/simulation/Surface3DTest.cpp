#include "core/simulation/Surface3D.h"

#include "core/graph3d/BallController.h"
#include "core/simulation/DataReseau3D.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>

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
    EXPECT_FLOAT_EQ(l[0].sommets[1].y, 1.36f * 0.5f); // the quantity's axis, upwards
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
        EXPECT_FLOAT_EQ(v.y, -0.5f);

    // A cell with a value that is not a number is left out.
    r.GetValeurs().GetElement(0, 0) = std::numeric_limits<double>::quiet_NaN();
    info.m_type = 0;
    info.m_cotes = 0;
    s.Construit(&r, "");
    l = s.Tessele();
    EXPECT_EQ(l.back().sommets.size(), 4u * 5);
}

// Each axis title stands at the tip of the axis carrying its quantity, and the plotted quantity's axis is the
// vertical one of the page's first view, as each study's 3D dialog names them.
TEST(Surface3D, EachTitleNamesTheAxisItStandsOn) {
    struct Case {
        const char* etude;
        const char* x; // first parameter: the rows of the values
        const char* y; // second parameter: the columns
        const char* z; // the plotted quantity
        int lignes, colonnes;
        int type;
    };
    const Case cases[] = {
        {"kinetics", "temps", "k", "C", 11, 3, 0},
        {"mechanism", "temps", "k1", "[A]", 11, 4, 0},
        {"mechanism, mesh", "temps", "[A]", "[B]", 6, 5, 1},
        {"equilibrium", "Température", "Pression", "Avancement à l'équilibre", 5, 4, 0},
    };
    // The page's first view: glMultMatrixf reads the matrix by columns, so column k is where axis k goes.
    const matrix4 vue = CBallController(0.8f, OrientationInitiale3D()).GetMatrix();
    int verticale = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(vue.m[4 * k + 1]) > std::fabs(vue.m[4 * verticale + 1])) verticale = k;
    auto composante = [](const Sommet3D& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); };
    // The coordinate in which two vertices differ.
    auto axeEntre = [&](const Sommet3D& a, const Sommet3D& b) {
        for (int k = 0; k < 3; ++k)
            if (composante(a, k) != composante(b, k)) return k;
        return -1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.etude);
        // Equal values first: a flat surface shows the two grid axes alone.
        CDataReseau3D r;
        r.GetValeurs() = matrice(c.lignes, c.colonnes);
        for (int i = 0; i < c.lignes; ++i)
            for (int j = 0; j < c.colonnes; ++j)
                r.GetValeurs().GetElement(i, j) = 1.0;
        r.SetGrandeur(c.z, 0, 0, 1000, "");
        r.SetParametreXNombre(c.x, 27, 0, 0, 1);
        r.SetParametreYNombre(c.y, 0, 1, 2, c.colonnes);
        CInfoGraphe3D& info = r.GetDataGraphe3D().m_info;
        info.m_axes = 1;
        info.m_type = c.type;
        CSurface3D s;
        s.Construit(&r, "");
        const ListePrimitives3D l = s.Tessele();
        // The axis a title stands beyond: the one coordinate outside the cube.
        std::map<std::string, int> titres;
        for (const auto& p : l)
            if (p.genre == Genre::texte)
                for (int k = 0; k < 3; ++k)
                    if (std::fabs(composante(p.sommets[0], k)) > 0.5f) titres[p.texte] = k;
        ASSERT_EQ(titres.size(), 3u);
        // The axes the grid runs along, from the first cell of the surface: vertex 0 is (row 0, column 0),
        // vertex 1 (row 0, column 1), vertex 3 (row 1, column 0).
        const Primitive3D& surface = c.type == 1 ? *std::find_if(l.begin(), l.end(), [](const Primitive3D& p) {
            return p.genre == Genre::boucleLignes;
        }) : l.back();
        const int colonnes = axeEntre(surface.sommets[0], surface.sommets[1]);
        const int lignes = axeEntre(surface.sommets[0], surface.sommets[3]);
        const int hauteurs = 3 - colonnes - lignes;
        EXPECT_EQ(titres[c.x], lignes);
        EXPECT_EQ(titres[c.y], colonnes);
        EXPECT_EQ(titres[c.z], hauteurs);
        EXPECT_EQ(hauteurs, verticale) << "the plotted quantity stands upright";
        // A concentration falling with time: the first row stands highest.
        for (int i = 0; i < c.lignes; ++i)
            for (int j = 0; j < c.colonnes; ++j)
                r.GetValeurs().GetElement(i, j) = std::exp(-0.3 * i);
        s.Construit(&r, "");
        const ListePrimitives3D l2 = s.Tessele();
        const Primitive3D& relief = c.type == 1 ? *std::find_if(l2.begin(), l2.end(), [](const Primitive3D& p) {
            return p.genre == Genre::boucleLignes;
        }) : l2.back();
        EXPECT_GT(composante(relief.sommets[0], hauteurs), composante(relief.sommets[3], hauteurs));
    }
}

} // namespace
