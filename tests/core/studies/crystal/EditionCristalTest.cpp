// The set-up rules of the crystal that the dialog shows, and the order of the atoms by distance.

#include "core/studies/crystal/EditionCristal.h"
#include "core/studies/crystal/VoisinsCristal.h"
#include "core/text/NumberFormat.h"

#include "core/studies/crystal/CristalTestSupport.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace EditionCristal;

using EditionCristalTest = CristalAvecElements;

// Needs no element rows, hence the plain TEST. GoogleTest does not let TEST and TEST_F share a
// suite name, which is why the fixture used further down has a different one.
TEST(EditionCristal, ListsByCrystalTypeCarryTheModelCodes) {
    struct Case {
        int type;
        std::size_t taille;
        int premierModele;
        int dernierModele;
    };
    // "???", the type's models, "???" again, the 16 lattices; the metallic list has no models.
    const Case cases[] = {{0, 17, 1, 1}, {1, 26, 100, 107}, {2, 20, 200, 201}, {3, 21, 300, 302}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto liste = ListeReseaux(c.type);
        ASSERT_EQ(liste.size(), c.taille);
        EXPECT_EQ(liste.front().texte, "???");
        EXPECT_EQ(liste[1].code, c.premierModele);
        EXPECT_EQ(liste.back().texte, "Triclinique");
        EXPECT_EQ(liste.back().code, 7);
        // The list of type 0 goes straight from the first entry to the lattices, so it has no
        // second separator and its last model code is not compared.
        if (c.type > 0) {
            // The separator and the 16 lattices take the last 17 places. For type 1 that is 26 -
            // 17 = 9, and entry 8 just before it holds the last model, 107.
            const std::size_t second = liste.size() - 17;
            EXPECT_EQ(liste[second].texte, "???");
            EXPECT_EQ(liste[second - 1].code, c.dernierModele);
        }
    }
    const auto ionique = ListeReseaux(1);
    EXPECT_EQ(ionique[static_cast<std::size_t>(IndexReseau(ionique, 100))].texte, "Type CsCl");
    // The lattices begin at index 1 + 8 + 1 = 10, so code 27 is the sixth of them. A code found
    // nowhere gives 0, the undetermined first entry.
    EXPECT_EQ(IndexReseau(ionique, 27), 15);
    EXPECT_EQ(IndexReseau(ionique, 999), 0);
}

TEST(EditionCristal, CellValuesTypedBySystem) {
    struct Case {
        int systeme;
        // A true flag means that the user types the value; a false one means that the system fixes
        // it or copies it from a or alpha.
        ActivationMaille attendu;
        const char* b;
        const char* c;
        const char* beta;
    };
    const Case cases[] = {
        {1, {false, false, false, false, false}, "412.3", "412.3", "90"},
        {2, {false, true, false, false, false}, "412.3", "700", "90"},
        {3, {false, true, false, false, false}, "412.3", "700", "90"},
        {4, {false, false, true, false, false}, "412.3", "412.3", "60"},
        {5, {true, true, false, false, false}, "500", "700", "90"},
        {6, {true, true, false, true, false}, "500", "700", "90"},
        {7, {true, true, true, true, true}, "500", "700", "90"},
        {0, {true, true, true, true, true}, "500", "700", "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systeme);
        const ActivationMaille a = ActivationParSysteme(c.systeme);
        EXPECT_EQ(a.b, c.attendu.b);
        EXPECT_EQ(a.c, c.attendu.c);
        EXPECT_EQ(a.alpha, c.attendu.alpha);
        EXPECT_EQ(a.beta, c.attendu.beta);
        EXPECT_EQ(a.gamma, c.attendu.gamma);
        // Set afresh for each system and different from a and alpha, so that a copied value can be
        // told from one left alone. System 2 copies a into b only, system 4 copies it into b and c
        // and alpha into beta, and system 5 copies nothing.
        std::string b = "500", cc = "700", beta = "90", gamma = "90";
        CopieLongueurs(c.systeme, TexteMaille(412.3), b, cc);
        CopieAngles(c.systeme, "60", beta, gamma);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cc, c.c);
        EXPECT_EQ(beta, c.beta);
    }
}

TEST_F(EditionCristalTest, DerivedValuesAsShown) {
    CCristal cscl;
    cscl.ChoisirModele(100);
    const ValeursDerivees v = CalculeValeursDerivees(cscl);
    EXPECT_EQ(v.masseMolaire, "168.4");
    EXPECT_EQ(v.multiplicite, "1");
    // 404³ is 65,939,264 pm³; the text shows it divided by a million, with one decimal.
    EXPECT_EQ(v.volume, "65.9");
    // ρ = Z·M / (N_A·V) with the test's own volume.
    const double rho = 168.4e-3 / (6.023e23 * 404.0 * 404 * 404 * 1e-36);
    EXPECT_EQ(v.masseVolumique, FormatNombreFixe1(cscl.GetMasseVolumique()));
    // Rounding to one decimal can move the value by 0.05, and the tolerance leaves a little more
    // than that.
    EXPECT_NEAR(std::stod(v.masseVolumique), rho, 0.06);

    // A crystal with no model chosen has nothing to weigh, and the dashes stand for values that
    // cannot be computed.
    CCristal vide;
    const ValeursDerivees rien = CalculeValeursDerivees(vide);
    EXPECT_EQ(rien.masseMolaire, "---");
    EXPECT_EQ(rien.multiplicite, "---");
    EXPECT_EQ(rien.masseVolumique, "---");
    // Added atoms leave density and compactness undefined.
    CCristal ajout;
    ajout.ChoisirModele(101);
    ajout.GetAjouts()->SetNbAjouts(1);
    const ValeursDerivees avecAjout = CalculeValeursDerivees(ajout);
    EXPECT_EQ(avecAjout.masseVolumique, "---");
    EXPECT_EQ(avecAjout.compacite, "---");
    // The molar mass depends on the formula alone, so the added atom does not hide it.
    EXPECT_EQ(avecAjout.masseMolaire, "58.5");
}

TEST_F(EditionCristalTest, NodeRowsKeepListedNodesAndCoordinatesReadFractions) {
    CCristal c;
    c.ChoisirModele(0);
    CMaille& m = *c.GetMaille();
    EXPECT_EQ(NbLignesNoeuds(m), 1);
    // The count includes the origin, which always fills row 0 of the list. SetNoeud starts after
    // it, so node 0 appears on row 1 and node 2 on row 3.
    m.SetNbNoeuds(4);
    m.SetNoeud(0, 0.5, 0.5, 0);
    m.SetNoeud(2, 1.0 / 3, -0.25, 0.75);
    // Nodes the scene still uses stay shown after a refill.
    ASSERT_EQ(NbLignesNoeuds(m), 4);
    const auto lignes = LignesNoeuds(m, NbLignesNoeuds(m));
    using L = std::array<std::string, 3>;
    EXPECT_EQ(lignes[0], (L{"0", "0", "0"}));
    EXPECT_EQ(lignes[1], (L{"1/2", "1/2", "0"}));
    EXPECT_EQ(lignes[3], (L{"1/3", "-1/4", "3/4"}));

    CCristal cfc;
    cfc.ChoisirModele(13);
    // The origin and three face centres.
    EXPECT_EQ(NbLignesNoeuds(*cfc.GetMaille()), 4);

    double v = 0;
    EXPECT_TRUE(EvalueCoordonnee("1/3", v));
    EXPECT_NEAR(v, 1.0 / 3, 1e-15);
    for (const char* faux : {"", "  ", "1/", "abc"}) {
        SCOPED_TRACE(faux);
        // A value that no text here could produce, to show that a failed reading leaves the output
        // untouched.
        v = 7;
        EXPECT_FALSE(EvalueCoordonnee(faux, v));
        EXPECT_EQ(v, 7);
    }
    EXPECT_EQ(TexteMaille(412.3), "412.3");
    EXPECT_EQ(TexteMaille(90), "90");
    // The element table holds nm; every radius the dialog writes is in pm.
    EXPECT_NEAR(RayonPm(1, "Na"), 154, 1e-9);
    // The charge is set aside to find the row of Na. Kind 10 then reads its 0.102 nm, where kind 1
    // read 0.154 nm.
    EXPECT_NEAR(RayonPm(10, "Na+"), 102, 1e-9);
    EXPECT_EQ(RayonPm(0, "Xx"), 0.0);
}

TEST_F(EditionCristalTest, NeighboursOrderMatchesBruteForce) {
    // Rock salt on 2 × 2 × 2 cells: many atoms at each distance.
    CCristal c = modele(101, 2);
    const int n = c.GetNbAtomes();
    ASSERT_GT(n, 20);
    // The first, a middle and the last row, since the chosen atom must come first wherever it
    // stands in the table.
    for (int choisi : {0, n / 2, n - 1}) {
        SCOPED_TRACE(choisi);
        std::vector<double> d(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j)
            d[static_cast<std::size_t>(j)] = c.GetDistance(choisi, j);
        std::vector<int> ordre;
        ASSERT_TRUE(OrdreParDistance(d, choisi, ordre));
        ASSERT_EQ(ordre.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(ordre[0], choisi);
        // Brute force: every pair in the order is nearer first, or within 0.01 pm and in table order.
        for (std::size_t k = 2; k < ordre.size(); ++k) {
            const double a = d[static_cast<std::size_t>(ordre[k - 1])], b = d[static_cast<std::size_t>(ordre[k])];
            EXPECT_TRUE(a < b - 0.01 || (std::fabs(a - b) <= 0.01 && ordre[k - 1] < ordre[k]))
                << k << ": " << a << " then " << b;
        }
        // Once sorted, the order must read 0 to n - 1, which proves that no row is lost or
        // repeated.
        std::vector<int> tri = ordre;
        std::sort(tri.begin(), tri.end());
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(tri[static_cast<std::size_t>(j)], j);
    }

    std::vector<int> ordre;
    // Coincident atoms come first instead of failing the order.
    ASSERT_TRUE(OrdreParDistance({0.0, 5.0, 0.0, 2.0, 2.005}, 0, ordre));
    // Row 2 coincides with the chosen atom and follows it. Rows 3 and 4 differ by 0.005 pm, within
    // the tolerance, so they keep their table order, and row 1 at 5 pm comes last.
    EXPECT_EQ(ordre, (std::vector<int>{0, 2, 3, 4, 1}));
    // A negative or NaN distance, or a chosen row outside the table, is refused. The order filled
    // just before must also be emptied, so that a caller cannot use a stale one.
    EXPECT_FALSE(OrdreParDistance({0.0, -1.0}, 0, ordre));
    EXPECT_TRUE(ordre.empty());
    EXPECT_FALSE(OrdreParDistance({0.0, std::nan("")}, 0, ordre));
    EXPECT_FALSE(OrdreParDistance({0.0}, 1, ordre));
}

TEST_F(EditionCristalTest, AnglesAtAnAtomBetweenItsNeighbours) {
    // Reference: the tetrahedral angle of diamond, the octahedron of rock salt, the cuboctahedron of fcc.
    struct Case {
        int code;
        int coordinence;
        std::set<long> angles; // in hundredths of a degree
    };
    // Whole hundredths allow exact comparison of sets, and equal angles merge into one entry. For
    // diamond, arccos(-1/3) = 109.47° gives 10947.
    const Case cases[] = {{201, 4, {10947}}, {101, 6, {9000, 18000}}, {13, 12, {6000, 9000, 12000, 18000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CCristal cr = modele(c.code, 3);
        int centre = -1;
        // Atoms on the faces of the block lack neighbours, so the search stops at the first row
        // with the full coordination number.
        for (int j = 0; j < cr.GetNbAtomes() && centre < 0; ++j) {
            std::string texte;
            int coordinence = 0;
            cr.GetInfoAtome(j, texte, coordinence, true);
            if (coordinence == c.coordinence) centre = j;
        }
        ASSERT_GE(centre, 0);
        const std::vector<int> voisins = cr.GetVoisins(centre);
        ASSERT_EQ(voisins.size(), static_cast<std::size_t>(c.coordinence));
        std::set<long> angles;
        // Takes each pair of neighbours once: 6 angles for diamond, 15 for rock salt and 66 for
        // the cubic packing.
        for (std::size_t i = 0; i < voisins.size(); ++i)
            for (std::size_t k = i + 1; k < voisins.size(); ++k)
                angles.insert(std::lround(GetAngle(cr, voisins[i], centre, voisins[k]) * 100));
        EXPECT_EQ(angles, c.angles);
    }
    CCristal c = modele(1);
    // The vertex is the middle argument. An end that coincides with it leaves no angle to measure,
    // and a row past the last one is out of range; both give -1.
    EXPECT_EQ(GetAngle(c, 0, 0, 1), -1.0);
    EXPECT_EQ(GetAngle(c, 0, 1, c.GetNbAtomes()), -1.0);
}

TEST_F(EditionCristalTest, AngleTextsByVertex) {
    CCristal c = modele(101, 2);
    int centre = -1;
    for (int j = 0; j < c.GetNbAtomes() && centre < 0; ++j) {
        std::string texte;
        int coordinence = 0;
        c.GetInfoAtome(j, texte, coordinence, true);
        if (coordinence == 6) centre = j;
    }
    ASSERT_GE(centre, 0);
    const std::vector<int> v = c.GetVoisins(centre);
    // Two neighbours at a right angle from the centre.
    int a = v[0], b = -1;
    for (int k : v)
        if (std::lround(GetAngle(c, a, centre, k)) == 90) b = k;
    ASSERT_GE(b, 0);
    EXPECT_EQ(TexteAngles(c, centre), "");
    // The selection is a column of the atom table itself, and GetElement gives write access to it,
    // so no scene has to be rebuilt.
    c.GetAtomes().GetElement(a, CCristal::kColSelection) = 1;
    c.GetAtomes().GetElement(b, CCristal::kColSelection) = 1;
    std::string info;
    int coord = 0;
    c.GetInfoAtome(centre, info, coord, false);
    EXPECT_EQ(TexteAngles(c, centre), "Angle au sommet " + info + " : 90.0°");
    // Three selected: the right angle at the centre and 45° at each of the two others.
    c.GetAtomes().GetElement(centre, CCristal::kColSelection) = 1;
    // With three atoms selected no vertex is named, hence -1: one line is written for each corner
    // of the triangle. Its two equal sides meet at a right angle, so the other corners have 45°,
    // and two line breaks separate the three lines.
    const std::string trois = TexteAngles(c, -1);
    EXPECT_NE(trois.find(info + " : 90.0°"), std::string::npos) << trois;
    EXPECT_EQ(std::count(trois.begin(), trois.end(), '\n'), 2);
    EXPECT_EQ(trois.find(" : 45.0°") != std::string::npos, true) << trois;
}
