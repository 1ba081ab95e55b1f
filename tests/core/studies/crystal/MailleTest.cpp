/*
 * Checks a crystal's unit cell: the node table picked by a lattice mode, the volume, the named
 * builders with their interstitial sites, and the archive layout. What the getters return is held
 * against literal tables, closed formulas or a hand-written byte sequence. Each test makes its own
 * cells, so no state passes between tests. Within a test the calls on one cell build on each
 * other, so their order is part of what is checked.
 */
#include "core/studies/crystal/Maille.h"

#include "core/graph2d/GoldenBytes.h"
#include "core/platform/Archive.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using golden::Builder;

struct Noeud {
    double x, y, z;
};

std::vector<Noeud> noeuds(const CMaille& m) {
    std::vector<Noeud> v;
    for (int i = 0; i < m.GetNbNoeuds(); ++i) {
        Noeud n{};
        m.GetNoeud(i, n.x, n.y, n.z);
        v.push_back(n);
    }
    return v;
}

// Reference: the volume of a triclinic cell, V = abc·√(1 − cos²α − cos²β − cos²γ + 2 cos α cos β cos γ).
double volumeTriclinique(double a, double b, double c, double al, double be, double ga) {
    const double k = 3.1415927 / 180;
    const double ca = std::cos(al * k), cb = std::cos(be * k), cg = std::cos(ga * k);
    return a * b * c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
}

TEST(Maille, LatticeModesListTheirNodesAsWritten) {
    struct Case {
        int mode;
        int parMaille;
        std::vector<Noeud> attendus;
    };
    // The origin node is implied and not listed, so outside mode 5 parMaille is one more than the
    // number of listed nodes: mode 3 lists 3 face centres and counts 4 nodes per cell, mode 0
    // lists none and counts 1.
    const Case cases[] = {
        {0, 1, {}},
        {1, 2, {{0.5, 0.5, 0.5}}},
        {2, 2, {{0.5, 0.5, 0}}},
        {3, 4, {{0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}}},
        {4, 2, {{0.33, 0.33, 0.5}}},
        {5, 1,
         {{0.33, 0.33, 0.5}, {0, 2, 0}, {-1, 1, 0}, {-1, 2, 0}, {0, 2, 1}, {-1, 1, 1}, {-1, 2, 1}, {0.33, 1.33, 0.5},
          {-0.66, 1.33, 0.5}}},
        {6, 8,
         {{0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.25}, {0.25, 0.75, 0.75},
          {0.75, 0.25, 0.75}}},
        {7, 4, {{0, 0, 0.5}, {0.333, 0.333, 0}, {0.6667, 0.6667, 0.5}}},
        {10, 8,
         {{0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}, {0.5, 0.5, 0.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CMaille m;
        m.SetMode(3); // a previous table must not leak into the new one
        m.SetMode(c.mode);
        EXPECT_EQ(m.GetMode(), c.mode);
        if (c.mode != 5) {
            EXPECT_EQ(m.GetNbNoeudsParMaille(), c.parMaille);
        }
        const auto n = noeuds(m);
        ASSERT_EQ(n.size(), c.attendus.size());
        for (std::size_t i = 0; i < n.size(); ++i) {
            // Exact equality works here because the coordinates are stored literals, not computed
            // results: 0.33, 0.333 and 0.6667 must come back with just those digits.
            EXPECT_EQ(n[i].x, c.attendus[i].x);
            EXPECT_EQ(n[i].y, c.attendus[i].y);
            EXPECT_EQ(n[i].z, c.attendus[i].z);
        }
    }
    // Another mode is stored alone and keeps the nodes of the previous one.
    CMaille m;
    m.SetMode(3);
    m.SetMode(8);
    EXPECT_EQ(m.GetMode(), 8);
    EXPECT_EQ(m.GetNbNoeuds(), 3);
}

TEST(Maille, NodeCountRefusalsAndGrowth) {
    // The count passed in includes the origin, while GetNbNoeuds leaves it out: asking for 6 gives
    // 5. Asking for 3 would leave 2 nodes, fewer than the 3 that mode 3 stored, and like 0 and -2
    // it changes nothing.
    CMaille f;
    f.SetMode(3);
    f.SetNbNoeuds(3);
    f.SetNbNoeuds(0);
    f.SetNbNoeuds(-2);
    EXPECT_EQ(f.GetNbNoeuds(), 3);
    f.SetNbNoeuds(6);
    ASSERT_EQ(f.GetNbNoeuds(), 5);
    // The outputs start at 9 so that a getter that wrote nothing would fail the checks. Node 2 is
    // the last one from mode 3 and survives the growth; node 4 is new and reads as zeros.
    double x = 9, y = 9, z = 9;
    f.GetNoeud(2, x, y, z);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.5);
    EXPECT_EQ(z, 0.5);
    f.GetNoeud(4, x, y, z);
    EXPECT_EQ(x + y + z, 0.0);

    CMaille p;
    p.SetNbNoeuds(6);
    ASSERT_EQ(p.GetNbNoeuds(), 5);
    p.SetNoeud(4, 0.1, 0.2, 0.3);
    p.SetNoeud(5, 1, 1, 1); // outside: ignored
    p.GetNoeud(4, x, y, z);
    EXPECT_EQ(z, 0.3);
    p.GetNoeud(7, x, y, z);
    EXPECT_EQ(x + y + z, 0.0);
}

TEST(Maille, VolumeByTheCellFormula) {
    CMaille m;
    EXPECT_NEAR(m.GetVolume(), 1e6, 1e-6);
    m.SetHexagonal(300, 500);
    double al = 0, be = 0, ga = 0;
    // The angle is read as well because the volume cannot tell 60 from 120 degrees: both have the
    // same sine.
    m.GetAngles(al, be, ga);
    EXPECT_EQ(ga, 60.0);
    // The π of the expected value has to be rounded like this: with the exact π the product would
    // shift by 4.5e7 · cos 60° · 1.5e-8 rad, about 0.35, far more than the tolerance of 1e-3.
    EXPECT_NEAR(m.GetVolume(), 300.0 * 300 * 500 * std::sin(60 * 3.1415927 / 180), 1e-3);
    m.SetTriclinique(100, 150, 200, 70, 80, 95);
    EXPECT_NEAR(m.GetVolume(), volumeTriclinique(100, 150, 200, 70, 80, 95), 1e-3);
    m.SetMonoclinique(100, 150, 200, 60);
    EXPECT_NEAR(m.GetVolume(), 100.0 * 150 * 200 * std::sin(60 * 3.1415927 / 180), 1e-3);
    // A zero angle flattens the cell. The radicand is then about 0 and rounding may push it just
    // below, yet the result has to be exactly 0, not NaN or a tiny remainder.
    m.SetAngles(90, 90, 0);
    EXPECT_EQ(m.GetVolume(), 0.0);
}

TEST(Maille, BuildersStartFromTheResetCell) {
    struct Case {
        const char* nom;
        void (*build)(CMaille&);
        int mode, systeme, nbCub, nbOct, nbTet;
        double rayCub, rayOct, rayTet;
    };
    // Must equal the edge written in the rows, since the expected radii are fractions of it: 0.146
    // · 400 = 58.4 for CubiqueF. The rows repeat 400 because a lambda that captured a would not
    // convert to the plain function pointer in build.
    const double a = 400;
    const Case cases[] = {
        {"CubiqueP", [](CMaille& m) { m.CubiqueP(400); }, 0, 1, 1, 0, 0, 0.366 * a, 0, 0},
        {"CubiqueI", [](CMaille& m) { m.CubiqueI(400); }, 1, 1, 0, 0, 0, 0, 0, 0},
        {"CubiqueF", [](CMaille& m) { m.CubiqueF(400); }, 3, 1, 0, 4, 8, 0, 0.146 * a, 0.079 * a},
        {"HexagonaleP", [](CMaille& m) { m.HexagonaleP(400, 600); }, 0, 2, 0, 0, 0, 0, 0, 0},
        {"HexagonaleCompacte", [](CMaille& m) { m.HexagonaleCompacte(false, 400, 0); }, 4, 2, 0, 2, 4, 0,
         (std::sqrt(2.0) - 1) * a / 2, 0.11 * a},
        {"HexagonaleCompacte prisme", [](CMaille& m) { m.HexagonaleCompacte(true, 400, 0); }, 5, 2, 0, 6, 20, 0,
         (std::sqrt(2.0) - 1) * a / 2, 0.11 * a},
        {"QuadratiqueP", [](CMaille& m) { m.QuadratiqueP(400, 600); }, 0, 3, 0, 0, 0, 0, 0, 0},
        {"QuadratiqueI", [](CMaille& m) { m.QuadratiqueI(400, 600); }, 1, 3, 0, 0, 0, 0, 0, 0},
        {"RhomboedriqueP", [](CMaille& m) { m.RhomboedriqueP(400, 70); }, 0, 4, 0, 0, 0, 0, 0, 0},
        {"OrthorhombiqueP", [](CMaille& m) { m.OrthorhombiqueP(400, 500, 600); }, 0, 5, 0, 0, 0, 0, 0, 0},
        {"OrthorhombiqueI", [](CMaille& m) { m.OrthorhombiqueI(400, 500, 600); }, 1, 5, 0, 0, 0, 0, 0, 0},
        {"OrthorhombiqueC", [](CMaille& m) { m.OrthorhombiqueC(400, 500, 600); }, 2, 5, 0, 0, 0, 0, 0, 0},
        {"OrthorhombiqueF", [](CMaille& m) { m.OrthorhombiqueF(400, 500, 600); }, 3, 5, 0, 0, 0, 0, 0, 0},
        {"MonocliniqueP", [](CMaille& m) { m.MonocliniqueP(400, 500, 600, 70); }, 0, 6, 0, 0, 0, 0, 0, 0},
        {"MonocliniqueC", [](CMaille& m) { m.MonocliniqueC(400, 500, 600, 70); }, 2, 6, 0, 0, 0, 0, 0, 0},
        {"TricliniqueP", [](CMaille& m) { m.TricliniqueP(400, 500, 600, 70, 80, 95); }, 0, 7, 0, 0, 0, 0, 0, 0},
        {"Diamant", [](CMaille& m) { m.Diamant(400); }, 6, 1, 0, 0, 0, 0, 0, 0},
        {"Graphite", [](CMaille& m) { m.Graphite(400, 600); }, 7, 2, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        CMaille m;
        m.CubiqueF(100); // sites of an earlier builder must go
        c.build(m);
        EXPECT_EQ(m.GetMode(), c.mode);
        EXPECT_EQ(m.GetSysteme(), c.systeme);
        EXPECT_EQ(m.GetNbSitesCubiques(), c.nbCub);
        EXPECT_EQ(m.GetNbSitesOctaedriques(), c.nbOct);
        EXPECT_EQ(m.GetNbSitesTetraedriques(), c.nbTet);
        EXPECT_NEAR(m.GetRayonSitesCubiques(), c.rayCub, 1e-9);
        EXPECT_NEAR(m.GetRayonSitesOctaedriques(), c.rayOct, 1e-9);
        EXPECT_NEAR(m.GetRayonSitesTetraedriques(), c.rayTet, 1e-9);
    }
}

TEST(Maille, CloseAndPrismSitesInOrder) {
    CMaille m;
    // A c of 0 asks for the ideal height a·√(8/3); the later call with 400 keeps the value given.
    m.HexagonaleCompacte(false, 320, 0);
    double a = 0, b = 0, c = 0;
    m.GetLongueurs(a, b, c);
    EXPECT_NEAR(c, 522.558, 0.001); // 320·√(8/3)
    EXPECT_NEAR(m.GetRayonSitesOctaedriques(), 66.27, 0.01);
    EXPECT_NEAR(m.GetRayonSitesTetraedriques(), 35.2, 1e-9);
    double x = 0, y = 0, z = 0;
    m.GetSiteTetraedrique(2, x, y, z);
    EXPECT_EQ(x, 0.3333);
    EXPECT_EQ(z, 0.125);
    m.HexagonaleCompacte(true, 320, 400);
    m.GetLongueurs(a, b, c);
    EXPECT_EQ(c, 400.0);
    // Indexes 5 and 19 are the last of the prism's 6 octahedral and 20 tetrahedral sites, so they
    // check the end of each table. Index 20 is one past the end and gives zeros.
    m.GetSiteOctaedrique(5, x, y, z);
    EXPECT_EQ(x, -0.333);
    EXPECT_EQ(y, 0.667);
    EXPECT_EQ(z, 0.75);
    m.GetSiteTetraedrique(19, x, y, z);
    EXPECT_EQ(x, -0.66);
    EXPECT_EQ(y, 1.33);
    EXPECT_EQ(z, 0.875);
    m.GetSiteTetraedrique(20, x, y, z);
    EXPECT_EQ(x + y + z, 0.0);
}

TEST(Maille, ArchiveIsByteExact) {
    CMaille m;
    m.CubiqueP(200);
    // Three different components show the byte order: RGB(1, 2, 3) is written as 0x030201, red in
    // the lowest byte.
    m.SetCouleurSitesTetraedriques(RGB(1, 2, 3));
    CArchive out;
    m.Serialize(out);
    // After the lengths, the angles and four integers, each kind of site gives its count, colour
    // and radius; the tables come last. A kind without sites still writes one row of three zeros,
    // so a table's row count must not be taken for the number of sites.
    const auto expected = Builder()
                              .i32(1)
                              .f64(200)
                              .f64(200)
                              .f64(200)
                              .f64(90)
                              .f64(90)
                              .f64(90)
                              .i32(1)
                              .i32(1)
                              .i32(0)
                              .i32(0)
                              .i32(1)
                              .i32(0x00FF00)
                              .f64(0.366 * 200)
                              .i32(0)
                              .i32(0xFFFF00)
                              .f64(0)
                              .i32(0)
                              .i32(0x030201)
                              .f64(0)
                              // nodes, then the three site tables: rows, columns, values
                              .i32(1)
                              .i32(3)
                              .f64(0)
                              .f64(0)
                              .f64(0)
                              .i32(1)
                              .i32(3)
                              .f64(0.5)
                              .f64(0.5)
                              .f64(0.5)
                              .i32(1)
                              .i32(3)
                              .f64(0)
                              .f64(0)
                              .f64(0)
                              .i32(1)
                              .i32(3)
                              .f64(0)
                              .f64(0)
                              .f64(0)
                              .get();
    EXPECT_EQ(out.Buffer(), expected);

    CArchive in(out.Buffer());
    CMaille lue;
    lue.Serialize(in);
    EXPECT_EQ(lue.GetCouleurSitesTetraedriques(), RGB(1, 2, 3));
    EXPECT_EQ(lue.GetNbSitesCubiques(), 1);
    EXPECT_EQ(in.BytesLeft(), 0u);

    // A site count beyond its table can only come from a damaged file.
    auto abime = out.Buffer();
    // The offset is 4 + 48 + 16 = 68: one integer, six doubles and four integers precede the
    // count. It goes from 1 to 9 while the cubic table keeps its single row, and the load has to
    // throw.
    abime[4 + 48 + 4 + 4 + 4 + 4] = 9; // nbSitesCubiques
    CArchive in2(abime);
    CMaille autre;
    EXPECT_THROW(autre.Serialize(in2), CArchiveException);
}

} // namespace
