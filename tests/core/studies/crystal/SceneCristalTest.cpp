/*
 * Checks the list of 3D primitives drawn for a crystal: rods, plane polygons, atoms with halos,
 * polyhedra and the cell outline. The usual path is to pick a model, set the block size, build the
 * crystal's scene, run a command if polyhedra are wanted, and only then turn the crystal into
 * primitives. Results are compared with plainly written references kept here, such as a rotation
 * formula, a vertex-by-vertex listing and a comparison of every node pair. Drawn positions are
 * scaled by 2.5 over the crystal's extent, with x and y exchanged.
 */
#include "core/studies/crystal/SceneCristal.h"

#include "core/calculator/CommandBudget.h"
#include "core/calculator/ScriptMessages.h"
#include "core/studies/crystal/Cristal.h"

#include <array>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Genre = Primitive3D::Genre;

// Reference: a rotation of angle θ about a unit axis k maps v to v cos θ + (k × v) sin θ + k (k·v)(1 − cos θ).
void tourne(const Primitive3D& baton, const double v[3], double out[3]) {
    // The primitive holds its angle in degrees. The formula is valid only for an axis of length 1;
    // a longer one would distort the result.
    const double t = baton.angle * std::acos(-1.0) / 180;
    const double k[3] = {baton.axe[0], baton.axe[1], baton.axe[2]};
    const double kv = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
    const double kxv[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
    for (int i = 0; i < 3; ++i)
        out[i] = v[i] * std::cos(t) + kxv[i] * std::sin(t) + k[i] * kv * (1 - std::cos(t));
}

TEST(SceneCristal, RodsPointAlongTheirDirection) {
    const float p[3] = {0.1f, -0.2f, 0.3f};
    // The third and fourth rods run straight up and straight down z, where the cross product with
    // z vanishes and gives no axis to turn about; the last is at right angles to z.
    const float cases[][3] = {{1, 2, 3}, {-1, 0.5f, -2}, {0.1f, -0.2f, 2}, {0.1f, -0.2f, -1}, {3, -0.2f, 0.3f}};
    for (const auto& q : cases) {
        const Primitive3D b = Baton(p, q, 0.01f, kCouleurContour);
        // A rod is modelled along z from its start, so turning (0, 0, longueur) must give q − p:
        // this checks the length, the axis and the angle together.
        const double z[3] = {0, 0, b.longueur};
        double tourne_[3];
        tourne(b, z, tourne_);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(tourne_[i], q[i] - p[i], 1e-4);
    }
}

TEST(SceneCristal, PlanePolygonsLieOnTheirPlane) {
    // sommets is the number of corners expected: 3 for the oblique plane (1, 1, 1), 4 when a zero
    // coefficient makes the plane parallel to an axis, and 0 when all three are zero and no plane
    // exists.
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
    // A new plane is x + y + z = 1, and with two coordinates at −1 the third is 1 + 1 + 1 = 3.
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
        // The scene's x comes from the crystal's y and its y from the crystal's x. Corners are
        // matched by index, so the polygon has to keep the order of SommetsPlan.
        EXPECT_NEAR(poly->sommets[i].x, s * y, 1e-5);
        EXPECT_NEAR(poly->sommets[i].y, s * x, 1e-5);
        EXPECT_NEAR(poly->sommets[i].z, s * z, 1e-5);
    }
}

TEST(SceneCristal, AtomsOutlineAndHalos) {
    CCristal c;
    c.ChoisirModele(101); // rock salt, one cell
    c.ConstruitScene();
    // Both flags are written into the atom table once ConstruitScene has run. A selected atom gets
    // a translucent halo besides its sphere, a hidden one gets no sphere, hence one sphere fewer
    // than atoms.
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
        // The radius is added because the whole sphere has to fit within half the zoom, 2.5 / 2 =
        // 1.25, not just its centre.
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
    // The options are bits: 1 shows bonds, 2 edges and 4 faces, so 7 is everything and 6 leaves
    // out the bonds. They can change after command 43 has made the polyhedra; the next list of
    // primitives follows them.
    const auto compte = [&](int options) {
        c.SetOptionsPolyedres(options);
        int liaisons = 0, aretes = 0, faces = 0;
        // Polyhedron rods are half as thick as the outline's.
        const float rayon = static_cast<float>(0.025 * 2.5 * c.GetRayonsAtomes().GetElement(0) / c.GetEtendue());
        // A polyhedron is drawn as one primitive with shared vertices; DeplieListe turns it back
        // into plain rods and triangles that can be counted.
        for (const auto& p : DeplieListe(ConstruitSceneCristal(c, {}))) {
            // Bonds and edges lie among the same rods and are told apart by colour. Exact
            // comparison works as long as the colour constants are copied, not computed.
            const auto couleur = [&](std::size_t i, const float k[3]) {
                return p.sommets[i].r == k[0] && p.sommets[i].g == k[1] && p.sommets[i].b == k[2];
            };
            for (std::size_t i = 0; p.genre == Genre::batons && i + 1 < p.sommets.size(); i += 2) {
                EXPECT_FLOAT_EQ(p.rayon, rayon);
                if (couleur(i, kCouleurLiaison)) ++liaisons;
                if (couleur(i, kCouleurArete)) ++aretes;
            }
            if (p.genre == Genre::triangles && p.translucide && p.sommets.size() % 3 == 0)
                faces += static_cast<int>(p.sommets.size() / 3);
        }
        return std::array<int, 3>{liaisons, aretes, faces};
    };
    EXPECT_EQ(compte(7), (std::array<int, 3>{6, 12, 8}));
    EXPECT_EQ(compte(1), (std::array<int, 3>{6, 0, 0}));
    EXPECT_EQ(compte(6), (std::array<int, 3>{0, 12, 8}));
}

// Every polyhedron's rods then faces written out vertex by vertex, in the scene's coordinates.
ListePrimitives3D polyedresEcrits(const CCristal& c, float rayon) {
    const double s = 2.5 / c.GetEtendue();
    // The product is taken in double and narrowed to float once. Vertices are later compared with
    // ==, so another order of operations could differ in the last bit and fail.
    const auto sommet = [&](double x, double y, double z, const float k[3]) {
        return Sommet3D{static_cast<float>(s * y), static_cast<float>(s * x), static_cast<float>(s * z),
                        k[0], k[1], k[2], 1.0f};
    };
    ListePrimitives3D l;
    for (int p = 0; p < c.GetNbPolyedres(); ++p) {
        Primitive3D batons;
        batons.genre = Genre::batons;
        batons.rayon = rayon;
        double v[9] = {};
        for (int k = 0; k < c.GetNbLiaisons(p); ++k) {
            c.GetLiaison(p, k, v[0], v[1], v[2], v[3], v[4], v[5]);
            batons.sommets.push_back(sommet(v[0], v[1], v[2], kCouleurLiaison));
            batons.sommets.push_back(sommet(v[3], v[4], v[5], kCouleurLiaison));
        }
        for (int k = 0; k < c.GetNbAretes(p); ++k) {
            c.GetArete(p, k, v[0], v[1], v[2], v[3], v[4], v[5]);
            batons.sommets.push_back(sommet(v[0], v[1], v[2], kCouleurArete));
            batons.sommets.push_back(sommet(v[3], v[4], v[5], kCouleurArete));
        }
        // The options are not consulted here: a part that is switched off has to report a count of
        // 0, and then no empty primitive is added.
        if (!batons.sommets.empty()) l.push_back(batons);
        Primitive3D faces;
        faces.genre = Genre::triangles;
        faces.translucide = true;
        for (int k = 0; k < c.GetNbFaces(p); ++k) {
            c.GetFace(p, k, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
            for (int i = 0; i < 9; i += 3)
                faces.sommets.push_back(sommet(v[i], v[i + 1], v[i + 2], kCouleurPlan));
        }
        if (!faces.sommets.empty()) l.push_back(faces);
    }
    return l;
}

// Compares position and colour exactly, so one corner used by a bond and by an edge counts as two
// vertices, while two edges meeting there share one.
bool memeSommet(const Sommet3D& a, const Sommet3D& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(SceneCristal, PolyhedraShareTheirVerticesAndDrawTheSameRodsAndFaces) {
    struct Case {
        int modele, n, commande, options;
    };
    // Octahedra and tetrahedra over several blocks, each part of a polyhedron alone and all together.
    const Case cases[] = {{101, 1, 43, 7}, {101, 3, 43, 7}, {101, 2, 43, 1}, {101, 2, 43, 2}, {101, 2, 43, 4},
                          {101, 2, 42, 6}, {102, 2, 46, 7}, {102, 3, 45, 5}, {104, 2, 46, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE("modèle " + std::to_string(k.modele) + " × " + std::to_string(k.n) + ", commande " +
                     std::to_string(k.commande) + ", options " + std::to_string(k.options));
        CCristal c;
        c.ChoisirModele(k.modele);
        ASSERT_TRUE(c.SetNbMailles(k.n, k.n, k.n));
        c.ConstruitScene();
        c.SetOptionsPolyedres(k.options);
        c.CommandeScene(k.commande);
        ASSERT_GT(c.GetNbPolyedres(), 0);
        const ListePrimitives3D scene = ConstruitSceneCristal(c, {});
        const float rayon = static_cast<float>(0.05 * 2.5 / c.GetEtendue() * c.GetRayonsAtomes().GetElement(0)) / 2;
        ListePrimitives3D attendus = polyedresEcrits(c, rayon);
        ASSERT_FALSE(attendus.empty());

        ListePrimitives3D lus;
        // Only the rods and faces of the polyhedra are kept. They are compared by index, so each
        // polyhedron must give its rods and then its faces, in the polyhedra's own order.
        for (const auto& p : DeplieListe(scene))
            if (p.genre == Genre::batons || p.genre == Genre::triangles) lus.push_back(p);
        ASSERT_EQ(lus.size(), attendus.size());
        for (std::size_t i = 0; i < lus.size(); ++i) {
            EXPECT_EQ(lus[i].genre, attendus[i].genre);
            EXPECT_EQ(lus[i].translucide, attendus[i].translucide);
            EXPECT_FLOAT_EQ(lus[i].rayon, attendus[i].rayon);
            ASSERT_EQ(lus[i].sommets.size(), attendus[i].sommets.size());
            for (std::size_t j = 0; j < lus[i].sommets.size(); ++j)
                EXPECT_TRUE(memeSommet(lus[i].sommets[j], attendus[i].sommets[j])) << i << " " << j;
        }

        // Each vertex stored once: an octahedron's seven corners in the bonds' colour, six in the edges' and six
        // in the faces', far fewer than its 36 rod ends and 24 face corners.
        int polyedres = 0;
        for (const auto& p : scene) {
            if (p.genre != Genre::polyedre) continue;
            ++polyedres;
            for (std::size_t i = 0; i < p.sommets.size(); ++i)
                for (std::size_t j = i + 1; j < p.sommets.size(); ++j)
                    EXPECT_FALSE(memeSommet(p.sommets[i], p.sommets[j]));
            // An octahedron reaches 7 + 6 + 6 = 19 when all its parts are shown; a tetrahedron
            // needs 5 + 4 + 4 = 13, and fewer parts need less.
            EXPECT_LE(p.sommets.size(), 19u);
        }
        EXPECT_EQ(polyedres, c.GetNbPolyedres());
    }
}

// The outline joins node rows one lattice step apart (two within a base of the prism): every pair of rows
// compared, in row order.
std::vector<std::pair<int, int>> pairesParForceBrute(const CCristal& c) {
    const matrice& n = c.GetNoeudsScene();
    std::vector<std::pair<int, int>> paires;
    for (int i = 0; i < c.GetNbNoeudsScene(); ++i)
        for (int j = i + 1; j < c.GetNbNoeudsScene(); ++j) {
            const double dx = std::fabs(n.GetElement(i, 0) - n.GetElement(j, 0)),
                         dy = std::fabs(n.GetElement(i, 1) - n.GetElement(j, 1)),
                         dz = std::fabs(n.GetElement(i, 2) - n.GetElement(j, 2));
            // Whole lattice steps are exact in double, so == is sound. Inside a base of the prism
            // two steps also count: in axes at 60 degrees, (1, 0) and (0, 1) are one edge length
            // apart. Pairs such as (0, 0) and (2, 0) pass too, though they are farther apart.
            if (dx + dy + dz == 1.0 || (c.GetCodeModele() == 27 && dz == 0.0 && dx + dy + dz == 2.0))
                paires.emplace_back(i, j);
        }
    return paires;
}

TEST(SceneCristal, OutlineJoinsTheSameNodesAsEveryPairCompared) {
    struct Case {
        int modele, nx, ny, nz;
    };
    // Cubic, triclinic, hexagonal, monoclinic, a flat block, the prism, rock salt over several cells.
    const Case cases[] = {{1, 3, 2, 2}, {7, 3, 3, 2}, {2, 2, 4, 1}, {6, 2, 2, 2},
                          {1, 0, 2, 3}, {27, 1, 1, 1}, {101, 4, 3, 5}};
    for (const auto& k : cases) {
        SCOPED_TRACE("modèle " + std::to_string(k.modele));
        CCristal c;
        c.ChoisirModele(k.modele);
        ASSERT_TRUE(c.SetNbMailles(k.nx, k.ny, k.nz));
        c.ConstruitScene();
        const auto attendues = pairesParForceBrute(c);
        ASSERT_FALSE(attendues.empty());
        EXPECT_EQ(PairesContour(c), attendues);
        // One rod a pair one step apart, in the same order as the pairs.
        const ListePrimitives3D scene = ConstruitSceneCristal(c, {});
        // The pointers refer into scene, which must stay alive and unchanged while they are used.
        // Colour sets the outline's rods apart from any other cylinders.
        std::vector<const Primitive3D*> contour;
        for (const auto& p : scene)
            if (p.genre == Genre::cylindre && p.sommets[0].r == kCouleurContour[0] &&
                p.sommets[0].g == kCouleurContour[1] && p.sommets[0].b == kCouleurContour[2])
                contour.push_back(&p);
        if (k.modele == 27) continue; // the base's long diagonals are left out by length
        ASSERT_EQ(contour.size(), attendues.size());
        const double s = 2.5 / c.GetEtendue();
        for (std::size_t m = 0; m < attendues.size(); ++m) {
            const int i = attendues[m].first;
            // The rod starts at the lower row of its pair, and the columns are crossed: x from
            // column 1, y from column 0.
            EXPECT_NEAR(contour[m]->sommets[0].x, s * c.GetPositionsNoeuds().GetElement(i, 1), 1e-5);
            EXPECT_NEAR(contour[m]->sommets[0].y, s * c.GetPositionsNoeuds().GetElement(i, 0), 1e-5);
        }
    }
}

TEST(SceneCristal, AStoppedBuildKeepsTheListItWasGiven) {
    CCristal c;
    c.ChoisirModele(101);
    c.SetNbMailles(3, 3, 3);
    c.ConstruitScene();
    // Built before the polyhedra are asked for, so this list has none and its size can be told
    // from that of a full build.
    ListePrimitives3D liste = ConstruitSceneCristal(c, {});
    const std::size_t avant = liste.size();
    c.SetOptionsPolyedres(7);
    c.CommandeScene(43);
    const std::vector<std::string> octaedres = c.GetOctaedres();
    ASSERT_FALSE(octaedres.empty());

    CommandLimits limites = GetCommandLimits();
    // With an interval of 0 the poll is due at the first check, and it answers yes every time, so
    // the build stops before anything is placed.
    limites.progressEvery = std::chrono::milliseconds(0);
    const CommandLimits anciennes = SetCommandLimits(limites);
    const CommandInterruptPoll ancien = SetCommandInterruptPoll([] { return true; });
    std::string message;
    const bool construite = ConstruitSceneCristal(c, {}, liste, message);
    // Both settings outlive the build, so they are put back before the checks; otherwise the poll
    // would also stop the second build below.
    SetCommandInterruptPoll(ancien);
    SetCommandLimits(anciennes);
    EXPECT_FALSE(construite);
    EXPECT_EQ(message, std::string(kMsgArretUtilisateur) + " (0 polyèdre ou atome placé)");
    EXPECT_EQ(liste.size(), avant);
    for (const auto& p : DeplieListe(liste))
        EXPECT_NE(p.genre, Genre::batons);
    EXPECT_EQ(c.GetOctaedres(), octaedres);

    // Not stopped: the whole scene, as built without a budget.
    ASSERT_TRUE(ConstruitSceneCristal(c, {}, liste, message));
    // The message still held the stop text, so a successful build has to clear it.
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(liste.size(), ConstruitSceneCristal(c, {}).size());
    EXPECT_GT(liste.size(), avant);
}

} // namespace
