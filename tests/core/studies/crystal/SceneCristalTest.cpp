#include "core/studies/crystal/SceneCristal.h"

#include "core/studies/crystal/Cristal.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Genre = Primitive3D::Genre;

// Reference: a rotation of angle θ about a unit axis k maps v to v cos θ + (k × v) sin θ + k (k·v)(1 − cos θ).
void tourne(const Primitive3D& baton, const double v[3], double out[3]) {
    const double t = baton.angle * std::acos(-1.0) / 180;
    const double k[3] = {baton.axe[0], baton.axe[1], baton.axe[2]};
    const double kv = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
    const double kxv[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
    for (int i = 0; i < 3; ++i)
        out[i] = v[i] * std::cos(t) + kxv[i] * std::sin(t) + k[i] * kv * (1 - std::cos(t));
}

TEST(SceneCristal, RodsPointAlongTheirDirection) {
    const float p[3] = {0.1f, -0.2f, 0.3f};
    const float cases[][3] = {{1, 2, 3}, {-1, 0.5f, -2}, {0.1f, -0.2f, 2}, {0.1f, -0.2f, -1}, {3, -0.2f, 0.3f}};
    for (const auto& q : cases) {
        const Primitive3D b = Baton(p, q, 0.01f, kCouleurContour);
        const double z[3] = {0, 0, b.longueur};
        double tourne_[3];
        tourne(b, z, tourne_);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(tourne_[i], q[i] - p[i], 1e-4);
    }
}

TEST(SceneCristal, PlanePolygonsLieOnTheirPlane) {
    struct Case {
        double a, b, c, d;
        std::size_t sommets;
    };
    const Case cases[] = {{1, 1, 1, 1, 3}, {1, 2, 0, 1, 4}, {1, 0, 2, 1, 4}, {0, 1, 2, 2, 4},
                          {2, 0, 0, 1, 4}, {0, 1, 0, 1, 4}, {0, 0, 3, 2, 4}, {0, 0, 0, 1, 0}};
    CCristal c;
    c.ChoisirModele(7); // triclinic
    c.SetNbMailles(3, 2, 1);
    c.ConstruitScene();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.a) + " " + std::to_string(k.b) + " " + std::to_string(k.c));
        CPlanEmpilement plan;
        plan.SetPlan(k.a, k.b, k.c, k.d);
        const auto sommets = SommetsPlan(c, plan);
        ASSERT_EQ(sommets.size(), k.sommets);
        for (const auto& t : sommets)
            EXPECT_NEAR(k.a * t[0] + k.b * t[1] + k.c * t[2], k.d, 1e-9);
    }
    // One cell each way: x + y + z = 1 is the triangle through (3, −1, −1), (−1, 3, −1), (−1, −1, 3).
    CCristal un;
    CPlanEmpilement p111;
    const auto t = SommetsPlan(un, p111);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0][0], 3.0);
    EXPECT_EQ(t[1][1], 3.0);
    EXPECT_EQ(t[2][0], -1.0);

    // The drawn polygon goes through the atoms' frame: mapped back, its corners are the block points.
    c.AjoutePlan(p111);
    const ListePrimitives3D l = ConstruitSceneCristal(c, {});
    const Primitive3D* poly = nullptr;
    for (const auto& p : l)
        if (p.genre == Genre::polygone) poly = &p;
    ASSERT_NE(poly, nullptr);
    EXPECT_TRUE(poly->translucide);
    const double s = 2.5 / c.GetEtendue();
    const auto coins = SommetsPlan(c, p111);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        double x = 0, y = 0, z = 0;
        c.Cartesien(coins[i][0], coins[i][1], coins[i][2], 0, 0, 0, x, y, z);
        EXPECT_NEAR(poly->sommets[i].x, s * y, 1e-5);
        EXPECT_NEAR(poly->sommets[i].y, s * x, 1e-5);
        EXPECT_NEAR(poly->sommets[i].z, s * z, 1e-5);
    }
}

TEST(SceneCristal, AtomsOutlineAndHalos) {
    CCristal c;
    c.ChoisirModele(101); // rock salt, one cell
    c.ConstruitScene();
    c.GetAtomes().GetElement(0, CCristal::kColSelection) = 1;
    c.GetAtomes().GetElement(1, CCristal::kColAffiche) = 0;
    ListePrimitives3D l = ConstruitSceneCristal(c, {});
    int spheres = 0, halos = 0, batons = 0;
    for (const auto& p : l) {
        if (p.genre == Genre::sphere && !p.translucide) ++spheres;
        if (p.genre == Genre::sphere && p.translucide) ++halos;
        if (p.genre == Genre::cylindre) ++batons;
    }
    EXPECT_EQ(l[0].genre, Genre::lumieres);
    EXPECT_EQ(spheres, c.GetNbAtomes() - 1);
    EXPECT_EQ(halos, 1);
    EXPECT_EQ(batons, 12); // the cube's edges
    // Pick names are row + 1, and the scale keeps the block inside ±zoom/2.
    const Primitive3D* premiere = nullptr;
    for (const auto& p : l)
        if (p.genre == Genre::sphere) {
            premiere = &p;
            break;
        }
    ASSERT_NE(premiere, nullptr);
    EXPECT_EQ(premiere->nom, 1);
    EXPECT_NEAR(premiere->sommets[0].g, 1.0, 1e-6); // Cl- green
    for (const auto& p : l) {
        if (p.genre != Genre::sphere || p.translucide) continue;
        for (const auto& v : p.sommets)
            EXPECT_LE(std::fabs(v.x) + p.rayon, 1.25 + 1e-4);
    }

    c.SetPourcentageRayons(0);
    l = ConstruitSceneCristal(c, {});
    for (const auto& p : l)
        EXPECT_NE(p.genre, Genre::sphere);

    // Empty scene: rods of radius 0.02 and a finite scale.
    c.GetMotif()->Vide();
    c.ConstruitScene();
    l = ConstruitSceneCristal(c, {});
    EXPECT_EQ(l.size(), 1u);
}

TEST(SceneCristal, PolyhedraBondsEdgesAndFaces) {
    CCristal c;
    c.ChoisirModele(101); // rock salt, one cell: one octahedron around the central Na+
    c.ConstruitScene();
    c.CommandeScene(43);
    ASSERT_EQ(c.GetNbPolyedres(), 1);
    const auto compte = [&](int options) {
        c.SetOptionsPolyedres(options);
        int liaisons = 0, aretes = 0, faces = 0;
        for (const auto& p : ConstruitSceneCristal(c, {})) {
            const auto couleur = [&](const float k[3]) {
                return p.sommets[0].r == k[0] && p.sommets[0].g == k[1] && p.sommets[0].b == k[2];
            };
            if (p.genre == Genre::cylindre && couleur(kCouleurLiaison)) ++liaisons;
            if (p.genre == Genre::cylindre && couleur(kCouleurArete)) ++aretes;
            if (p.genre == Genre::triangles && p.translucide && p.sommets.size() == 3) ++faces;
        }
        return std::array<int, 3>{liaisons, aretes, faces};
    };
    EXPECT_EQ(compte(7), (std::array<int, 3>{6, 12, 8}));
    EXPECT_EQ(compte(1), (std::array<int, 3>{6, 0, 0}));
    EXPECT_EQ(compte(6), (std::array<int, 3>{0, 12, 8}));
}

} // namespace
