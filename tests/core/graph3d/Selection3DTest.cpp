#include "core/graph3d/Selection3D.h"

#include "core/studies/crystal/SceneCristal.h"
#include "core/studies/crystal/Cristal.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

Primitive3D sphere(float x, float y, float z, float rayon, int nom) {
    Primitive3D p;
    p.genre = Primitive3D::Genre::sphere;
    p.sommets.push_back({x, y, z, 1, 1, 1, 1});
    p.rayon = rayon;
    p.nom = nom;
    return p;
}

// A 400 × 400 window on the box ±1: one pixel is 0.005.
VueOrthographique vue() {
    VueOrthographique v;
    v.largeur = v.hauteur = 400;
    return v;
}

double fenetreX(double x) {
    return (x + 1) * 200;
}
double fenetreY(double y) {
    return (1 - y) * 200;
}

TEST(Selection3D, NearestNamedSphereUnderThePoint) {
    ListePrimitives3D l;
    Primitive3D baton;
    baton.genre = Primitive3D::Genre::cylindre;
    baton.sommets.push_back({0, 0, 0.9f});
    l.push_back(baton);
    l.push_back(sphere(0, 0, 0, 0.1f, 3));
    l.push_back(sphere(0, 0, 0.5f, 0.1f, 8)); // in front: larger z is nearer the viewer
    l.push_back(sphere(0.5f, 0, 0, 0.1f, 1));
    l.push_back(sphere(0.5f, 0, -0.1f, 0.3f, 2)); // larger, behind, but its front reaches further
    l.push_back(sphere(0, 0, 0.5f, 0.1f, 9));     // the same place as 8: the first one wins
    EXPECT_EQ(ChoisitPrimitive(l, vue(), fenetreX(0), fenetreY(0)), 7);
    EXPECT_EQ(ChoisitPrimitive(l, vue(), fenetreX(0.5), fenetreY(0)), 1);
    EXPECT_EQ(ChoisitPrimitive(l, vue(), fenetreX(-0.5), fenetreY(0.5)), -2);
    // The rim counts within a pixel, not beyond.
    EXPECT_EQ(ChoisitPrimitive(l, vue(), fenetreX(0.104), fenetreY(0)), 7);
    EXPECT_EQ(ChoisitPrimitive(l, vue(), fenetreX(0), fenetreY(-0.11)), -2);
    EXPECT_EQ(ChoisitPrimitive({}, vue(), 0, 0), -2);
}

TEST(Selection3D, TheViewRotationDecidesWhatIsInFront) {
    // Reference: a quarter turn about y takes (x, y, z) to (z, y, -x); its matrix written by columns, as
    // OpenGL reads them.
    ListePrimitives3D l;
    l.push_back(sphere(-0.5f, 0, 0, 0.1f, 1));
    l.push_back(sphere(0.5f, 0, 0, 0.1f, 2));
    VueOrthographique v = vue();
    v.modeleVue = matrix4{{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}};
    // Both lie on the line of sight at the window's centre now; the one at x = -0.5 comes to z = +0.5.
    EXPECT_EQ(ChoisitPrimitive(l, v, 200, 200), 0);
    EXPECT_EQ(ChoisitPrimitive(l, vue(), fenetreX(-0.5), 200), 0);
    EXPECT_EQ(ChoisitPrimitive(l, vue(), fenetreX(0.5), 200), 1);
}

TEST(Selection3D, AtomsOfTheCrystalScene) {
    CCristal c;
    c.ChoisirModele(101);
    c.ConstruitScene();
    c.SetPourcentageRayons(50);
    const int j = 0; // Cl- at the block corner
    c.GetAtomes().GetElement(j, CCristal::kColSelection) = 1;
    const ListePrimitives3D l = ConstruitSceneCristal(c, {});
    // The drawn place of row j: (s·p1, s·p0, s·p2) with s = zoom / extent; the front row of the block along
    // z.
    const double s = 2.5 / c.GetEtendue();
    const matrice& p = c.GetPositionsAtomes();
    VueOrthographique v = vue();
    v.gauche = v.bas = -2;
    v.droite = v.haut = 2;
    int devant = -1;
    for (int i = 0; i < c.GetNbAtomes(); ++i)
        if (std::fabs(p.GetElement(i, 0) - p.GetElement(j, 0)) < 1e-3 &&
            std::fabs(p.GetElement(i, 1) - p.GetElement(j, 1)) < 1e-3 &&
            (devant < 0 || p.GetElement(i, 2) > p.GetElement(devant, 2)))
            devant = i;
    const double x = (s * p.GetElement(j, 1) + 2) * 100, y = (2 - s * p.GetElement(j, 0)) * 100;
    EXPECT_EQ(ChoisitPrimitive(l, v, x, y), devant);
    // Just outside the selected atom's sphere, its halo still takes the point; the halo is 1.1 times larger.
    const double r = 0.5 * c.GetRayonsAtomes().GetElement(devant) * s;
    const double yDevant = (2 - s * p.GetElement(devant, 0)) * 100;
    const double xDevant = (s * p.GetElement(devant, 1) + 2) * 100;
    c.GetAtomes().GetElement(devant, CCristal::kColSelection) = 1;
    const ListePrimitives3D avecHalo = ConstruitSceneCristal(c, {});
    c.GetAtomes().GetElement(devant, CCristal::kColSelection) = 0;
    c.GetAtomes().GetElement(j, CCristal::kColSelection) = 0;
    const ListePrimitives3D sansHalo = ConstruitSceneCristal(c, {});
    // Outward from the block's centre, where no other atom lies.
    const double dx = xDevant - 200, dy = yDevant - 200, n = std::hypot(dx, dy);
    ASSERT_GT(n, 0);
    const double k = 1.07 * r * 100 / n;
    EXPECT_EQ(ChoisitPrimitive(avecHalo, v, xDevant + dx * k, yDevant + dy * k), devant);
    EXPECT_EQ(ChoisitPrimitive(sansHalo, v, xDevant + dx * k, yDevant + dy * k), -2);
}

} // namespace
