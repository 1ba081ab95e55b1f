/*
 * Checks the crystal model against values worked out independently: packing fractions, densities,
 * neighbour distances, coordination numbers and text or binary round trips. Most tests choose a
 * predefined model by its code, which fills the cell and the motif, set a block of cells, build
 * the scene, then read atom rows back in cell fractions or in Cartesian picometres. Scene content
 * depends on ConstruitScene having run after a change of cells, motif or displayed sites. Molar
 * masses and densities come from formulas, so the fixture installs element rows before each test.
 * The remaining tests cover limits: oversized motifs, flat cells, malformed rows and damaged
 * archives.
 */
#include "core/studies/crystal/Cristal.h"

#include "CristalTestSupport.h"

#include "core/app/Databases.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/species/FormulaHelpers.h"
#include "core/platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <tuple>

namespace {

using golden::Builder;

// Derives from the shared fixture only to give the suite its name; the SetUp that inserts the
// element rows is inherited, and formulas could not be weighed without it.
class Cristal : public CristalAvecElements {};

// The same thirty codes, in the same order, as the table in EveryModelByItsCode. The two lists are
// kept in step by hand, so a new model has to be entered in both.
constexpr int kCodes[] = {1,   11,  13,  2,   25,  27,  3,   31,  4,   5,   51,  52,  53,  6,   62,
                          7,   100, 101, 102, 103, 104, 105, 106, 107, 200, 201, 300, 303, 301, 302};
// Full double precision, whereas the crystal uses a shortened π. Comparisons that pass through its
// trigonometry therefore allow a small tolerance instead of asking for equality.
const double kPi = std::acos(-1.0);

// Works on the Cartesian table, in pm, and not on GetAtomes, whose columns are fractions of the
// cell edges. Both row numbers must be valid, as nothing checks them here.
double distance(const CCristal& c, int i, int j) {
    const matrice& p = c.GetPositionsAtomes();
    double s = 0;
    for (int k = 0; k < 3; ++k) {
        const double d = p.GetElement(i, k) - p.GetElement(j, k);
        s += d * d;
    }
    return std::sqrt(s);
}

// The row of that label nearest the block's centre (the Cartesian origin).
int atomeCentral(const CCristal& c, const std::string& etiquette) {
    // Stays at -1 when no row carries the label, so callers can test the result before using it as
    // a row number.
    int best = -1;
    double dBest = std::numeric_limits<double>::infinity();
    for (int j = 0; j < c.GetNbAtomes(); ++j) {
        if (c.GetEtiquettesAtomes()[static_cast<std::size_t>(j)] != etiquette) continue;
        const matrice& p = c.GetPositionsAtomes();
        const double d = std::hypot(p.GetElement(j, 0), p.GetElement(j, 1), p.GetElement(j, 2));
        // The margin keeps the first of several equidistant rows. Without it, rounding in the last
        // digits could decide which atom is picked.
        if (d < dBest - 1e-6) {
            dBest = d;
            best = j;
        }
    }
    return best;
}

// Nearest distance from row i and how many rows lie within 1 pm of it: a routine of the test's own.
std::pair<double, int> voisins(const CCristal& c, int i) {
    // Two passes are needed, because the minimum has to be final before the rows close to it can
    // be counted. A block with a single atom gives an infinite distance and a count of 0.
    double dMin = std::numeric_limits<double>::infinity();
    for (int j = 0; j < c.GetNbAtomes(); ++j)
        if (j != i) dMin = std::min(dMin, distance(c, i, j));
    // The 1 pm band absorbs rounding without reaching the next shell. In rock salt the first shell
    // lies at 278 pm and the second at 393 pm.
    int n = 0;
    for (int j = 0; j < c.GetNbAtomes(); ++j)
        if (j != i && distance(c, i, j) <= dMin + 1.0) ++n;
    return {dMin, n};
}

TEST_F(Cristal, ResetSceneIsTheCubeCorners) {
    // The constructor already builds a scene, which is why the eight corners can be read with no
    // call to ConstruitScene.
    CCristal c;
    EXPECT_EQ(c.GetType(), 50);
    EXPECT_EQ(c.GetTypeCristal(), -1);
    ASSERT_EQ(c.GetNbAtomes(), 8);
    EXPECT_EQ(c.GetNbNoeudsScene(), 8);
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(std::fabs(c.GetPositionsAtomes().GetElement(j, k)), 50.0, 1e-4); // π as 3.1415927
    // tx outermost: the first two rows differ by z only.
    EXPECT_EQ(c.GetAtomes().GetElement(1, 2), 1.0);
    // With two corners per axis the row number is 4·tx + 2·ty + tz, so row 1 is the corner (0, 0,
    // 1) and row 4 is (1, 0, 0).
    EXPECT_EQ(c.GetAtomes().GetElement(1, 0), 0.0);
    EXPECT_EQ(c.GetAtomes().GetElement(4, 0), 1.0);

    // Two cells along x share a face, which gives 3 × 2 × 2 = 12 corners and not 16.
    ASSERT_TRUE(c.SetNbMailles(2, 1, 1));
    c.ConstruitScene();
    EXPECT_EQ(c.GetNbAtomes(), 12);
    EXPECT_EQ(c.GetNbNoeudsScene(), 12);
    // The limit is 20 cells per axis. A refused call leaves the stored counts alone, hence nx is
    // still 2 afterwards.
    EXPECT_FALSE(c.SetNbMailles(21, 1, 1));
    EXPECT_FALSE(c.SetNbMailles(1, -1, 1));
    int nx = 0, ny = 0, nz = 0;
    c.GetNbMailles(nx, ny, nz);
    EXPECT_EQ(nx, 2);
}

TEST_F(Cristal, SitesEnterTheSceneButNotTheCompactness) {
    // One simple cubic cell fills rows 0 to 7 with its corners, so the site added below is row 8.
    CCristal c = modele(1);
    const double avant = c.GetCompacite();
    c.SetAffichageSitesCubiques(true);
    c.ConstruitScene();
    ASSERT_EQ(c.GetNbAtomes(), 9);
    EXPECT_EQ(c.GetEtiquettesAtomes()[8], "Centre site cubique");
    EXPECT_EQ(c.GetGenreLigne(8), CCristal::kCentreSite);
    EXPECT_EQ(c.GetAtomes().GetElement(8, 0), 0.5);
    EXPECT_NEAR(c.GetPositionsAtomes().GetElement(8, 0), 0.0, 1e-4);
    // The hole left at the centre is half the cube's diagonal less the atom's radius: 86.6 - 50 =
    // 36.6. The tight tolerance pins the rounded value, since the unrounded one would be 36.6025.
    EXPECT_NEAR(c.GetRayonsAtomes().GetElement(8), 36.6, 1e-9);
    // Exact equality is intended: the site row must be skipped by the sum, not merely contribute
    // little.
    EXPECT_EQ(c.GetCompacite(), avant);
    EXPECT_TRUE(c.GetAffichageSitesCubiques());
    EXPECT_FALSE(c.GetAffichageSitesOctaedriques());
}

TEST_F(Cristal, PackingFractionsOfTheLatticeModels) {
    // Reference: Kittel, Introduction to Solid State Physics, ch. 1 (4/3·3.14159 as the crystal takes π).
    struct Case {
        int code;
        double attendu;
    };
    // Each value is the volume of the spheres in a cell over the cell's volume, with nearest atoms
    // touching. For code 13, four spheres of radius 35.36 in a cube of edge 100 give 0.7405. The
    // hexagonal packing, code 25, reaches the same fraction with a different cell.
    const Case cases[] = {{1, kPi / 6},
                          {11, kPi * std::sqrt(3.0) / 8},
                          {13, kPi / (3 * std::sqrt(2.0))},
                          {25, kPi / (3 * std::sqrt(2.0))},
                          {201, kPi * std::sqrt(3.0) / 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_NEAR(modele(c.code).GetCompacite(), c.attendu, 2e-4);
    }
}

TEST_F(Cristal, FormulaUnitsAndDensities) {
    // Reference: ρ = Z·M / (N_A·V) with N_A = 6.023e23, V from the cell; Z from the structure types.
    struct Case {
        int code;
        int z;
        double a;
        double masse;
    };
    // Edges are in pm and masses in g/mol. The last row has a mass of 0 because its formula, M, is
    // no element: the formula units are still counted, but the density is 0.
    const Case cases[] = {{100, 1, 404, 168.4}, {101, 4, 556, 58.5}, {102, 4, 596, 97.4},
                          {104, 4, 543, 78.1},  {105, 1, 765, 136.0}, {106, 8, 792, 142.3},
                          {13, 4, 100, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CCristal cr = modele(c.code);
        EXPECT_EQ(cr.GetNbMotifs(), c.z);
        // The factor 1e-36 turns pm³ into m³. For CsCl, 404³ pm³ is 6.594e-29 m³, and 0.1684
        // kg/mol over 6.023e23 times that volume gives about 4240 kg/m³.
        const double v = c.a * c.a * c.a * 1e-36;
        EXPECT_NEAR(cr.GetMasseVolumique(), c.z * c.masse * 1e-3 / (6.023e23 * v), 1e-6);
    }
    // Ice I: Z from the hexagonal cell (V = a²c·sin 60°) and the density of ice, about 917 kg/m³.
    CCristal glace = modele(300);
    const double v = 452.0 * 452 * 739 * std::sin(kPi / 3) * 1e-36;
    EXPECT_NEAR(glace.GetMasseVolumique(), glace.GetNbMotifs() * 18e-3 / (6.023e23 * v), 1e-3); // π as 3.1415927
    // The check before this one takes Z from the crystal, so it holds whatever Z is. This one
    // settles Z at 4, which gives about 914 kg/m³; one unit more or less would shift the result by
    // some 229.
    EXPECT_NEAR(glace.GetMasseVolumique(), 917, 5);

    // One added atom is enough to make both quantities read 0.0, because the motif alone no longer
    // describes what the cell contains.
    CCristal ajout = modele(101);
    ajout.GetAjouts()->SetNbAjouts(1);
    EXPECT_EQ(ajout.GetMasseVolumique(), 0.0);
    EXPECT_EQ(ajout.GetCompacite(), 0.0);
}

TEST_F(Cristal, NeighbourDistancesAndCoordination) {
    // Reference: nearest-neighbour distances and coordination numbers of the structure types.
    struct Case {
        int code;
        const char* etiquette;
        double distance;
        int coordination;
    };
    const double r3 = std::sqrt(3.0), r2 = std::sqrt(2.0);
    // Distances are in pm and follow from the cell edge. The neighbour may be of another kind, as
    // voisins ignores labels: around Cl- in NaCl the six nearest rows are Na+ at 556 / 2 = 278.
    const Case cases[] = {{1, "M", 100, 6},
                          {11, "M", 100 * r3 / 2, 8},
                          {13, "M", 100 / r2, 12},
                          {201, "C", 357 * r3 / 4, 4},
                          {101, "Cl-", 556 / 2.0, 6},
                          {100, "Cl-", 404 * r3 / 2, 8},
                          {102, "S2-", 596 * r3 / 4, 4},
                          {104, "Ca2+", 543 * r3 / 4, 8},
                          {104, "F-", 543 * r3 / 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.etiquette);
        // Three cells per axis leave an atom near the middle with its whole first shell inside the
        // block. On a single simple cubic cell a corner atom would find only 3 of its 6
        // neighbours.
        const CCristal cr = modele(c.code, 3);
        const int i = atomeCentral(cr, c.etiquette);
        ASSERT_GE(i, 0);
        const auto [d, n] = voisins(cr, i);
        EXPECT_NEAR(d, c.distance, 0.01);
        EXPECT_EQ(n, c.coordination);
    }
    // hcp: the 0.33 decimals shift the positions by about 0.3 %.
    const CCristal hcp = modele(25, 3);
    const auto [d, n] = voisins(hcp, atomeCentral(hcp, "M"));
    EXPECT_NEAR(d, 100.0, 1.0);
    EXPECT_GE(n, 3);
}

TEST_F(Cristal, EveryModelByItsCode) {
    // The field elements counts entries of the motif, not chemical elements: CaF2 has two elements
    // but three entries, one Ca2+ and two F-.
    struct Case {
        int code;
        const char* nom;
        const char* formule;
        int type;
        int elements;
    };
    const Case cases[] = {
        {1, "Modèle cubique", "M", 0, 1},
        {11, "Modèle cubique centré", "M", 0, 1},
        {13, "Modèle cubique faces centrées", "M", 0, 1},
        {2, "Modèle hexagonal", "M", 0, 1},
        {25, "Modèle hexagonal compact", "M", 0, 1},
        {27, "Modèle hexagonal compact (base hexagonale)", "M", 0, 1},
        {3, "Modèle quadratique", "M", 0, 1},
        {31, "Modèle quadratique centré", "M", 0, 1},
        {4, "Modèle rhomboédrique", "M", 0, 1},
        {5, "Modèle orthorhombique", "M", 0, 1},
        {51, "Modèle orthorhombique centré", "M", 0, 1},
        {52, "Modèle orthorhombique base centrée", "M", 0, 1},
        {53, "Modèle orthorhombique faces centrées", "M", 0, 1},
        {6, "Modèle monoclinique", "M", 0, 1},
        {62, "Modèle monoclinique base centrée", "M", 0, 1},
        {7, "Modèle triclinique", "M", 0, 1},
        {100, "Modèle chlorure de césium", "CsCl", 1, 2},
        {101, "Modèle chlorure de sodium", "NaCl", 1, 2},
        {102, "Modèle blende", "ZnS", 1, 2},
        {103, "Modèle würtzite", "ZnS", 1, 2},
        {104, "Modèle fluorine", "CaF2", 1, 3},
        {105, "Modèle perovskite", "CaTiO3", 1, 5},
        {106, "Modèle spinelle", "MgAl2O4", 1, 5},
        {107, "Modèle spinelle inverse", "Fe3O4", 1, 5},
        {200, "Modèle diamant", "C (gr)", 2, 1},
        {201, "Modèle diamant", "C (dia)", 2, 1},
        {300, "Modèle glace I", "H2O", 3, 4},
        {303, "Modèle glace (diamant)", "H2O", 3, 1},
        {301, "Modèle carboglace", "CO2", 3, 4},
        {302, "Modèle diiode", "I2", 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CCristal cr;
        cr.ChoisirModele(c.code);
        EXPECT_EQ(cr.GetCodeModele(), c.code);
        EXPECT_EQ(cr.GetNom(), c.nom);
        EXPECT_EQ(cr.GetFormule(), c.formule);
        EXPECT_EQ(cr.GetTypeCristal(), c.type);
        EXPECT_EQ(cr.GetMotif()->GetNbElements(), c.elements);
        // Twice in a row: the same motif, not a doubled one.
        CCristal deux(cr);
        // Calls the builder again on a copy that already holds the motif, so a builder that
        // appended without emptying first would double the count. For the other codes the check
        // below only shows that copying kept the motif.
        switch (c.code) {
        case 105: deux.ModelePerovskite(); break;
        case 300: deux.ModeleGlaceI(); break;
        case 106: deux.ModeleSpinelle(); break;
        default: break;
        }
        EXPECT_EQ(deux.GetMotif()->GetNbElements(), c.elements);
        // Every model's cell has a volume (the triclinic default is not flat).
        EXPECT_GT(cr.GetMaille()->GetVolume(), 1.0);
    }
    // An unknown code is remembered as given, but the crystal type stays at -1, the value of a
    // freshly made crystal.
    CCristal inconnu;
    inconnu.ChoisirModele(999);
    EXPECT_EQ(inconnu.GetCodeModele(), 999);
    EXPECT_EQ(inconnu.GetTypeCristal(), -1);
    EXPECT_FALSE(inconnu.ModeleElement("Fe", 0));
}

TEST_F(Cristal, ModelDetails) {
    CCristal c;
    c.ChoisirModele(25);
    double a = 0, b = 0, cc = 0;
    c.GetMaille()->GetLongueurs(a, b, cc);
    // The ideal ratio c/a of the compact hexagonal packing is √(8/3) = 1.633, here with a = 100.
    EXPECT_NEAR(cc, 163.3, 0.05);
    EXPECT_EQ(c.GetMotif()->GetEtiquette(0, 0), "M");
    EXPECT_EQ(c.GetMotif()->GetCouleur(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.GetMotif()->GetRayon(0, 0), 50.0);

    // Fixed cells ignore what the row carries.
    LigneCristal ligne;
    // The code in the row selects the model, and its own cell must win over the three lengths set
    // below.
    ligne.typeStructure = 302;
    ligne.a = 1;
    ligne.b = 2;
    ligne.c = 3;
    c.LoadFromRecord(ligne);
    c.GetMaille()->GetLongueurs(a, b, cc);
    EXPECT_EQ(a, 725.0);
    EXPECT_EQ(b, 977.0);
    EXPECT_EQ(cc, 478.0);

    c.ChoisirModele(300);
    double x = 0, y = 0, z = 0;
    // Indexes start at 0, so this is the third atom of the fourth entry. Its coordinates are
    // offsets in pm from the origin of that entry, not fractions of the cell.
    c.GetMotif()->GetPosition(3, 2, x, y, z);
    EXPECT_EQ(x, 121.0);
    EXPECT_EQ(y, -60.5);
    EXPECT_EQ(z, 22.6875);
    EXPECT_EQ(c.GetMotif()->GetCouleur(3, 2), RGB(80, 80, 80));

    c.ChoisirModele(107);
    // The molar mass is worked out on demand: the stored value is 0 until GetMasseMolaire computes
    // it from the formula, here 231.53 for Fe3O4, and keeps it. The order of these three checks
    // therefore matters.
    EXPECT_EQ(c.GetMasseMolaireStockee(), 0.0);
    EXPECT_NEAR(c.GetMasseMolaire(), 3 * 55.845 + 4 * 15.999, 0.05);
    EXPECT_GT(c.GetMasseMolaireStockee(), 0.0);
    // The formula M matches no row of the element table, so there is nothing to weigh and the
    // result is 0.
    c.ChoisirModele(1);
    EXPECT_EQ(c.GetMasseMolaire(), 0.0);
}

TEST_F(Cristal, TaggedFormulasAndMixedChargesCountTheirFormulaUnits) {
    // Diamond and graphite carry a variety tag after the formula; the inverse spinel holds its iron as Fe2+
    // and Fe3+ (24 per cell, 3 per Fe3O4). Reference ρ = Z·M / (N_A·V), V of the triclinic formula.
    struct Case {
        int code;
        int z;
        double rho;
    };
    // A density of 0 marks a row with no absolute reference; such a row is only compared with the
    // recomputed value.
    const Case cases[] = {{201, 8, 3503}, {200, 4, 1975}, {107, 8, 5189}, {100, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CCristal cr = modele(c.code);
        EXPECT_EQ(cr.GetNbMotifs(), c.z);
        double a, b, cc, al, be, ga;
        cr.GetMaille()->GetLongueurs(a, b, cc);
        cr.GetMaille()->GetAngles(al, be, ga);
        const double ca = std::cos(al * kPi / 180), cb = std::cos(be * kPi / 180), cg = std::cos(ga * kPi / 180);
        // General cell volume, valid for any angles. With three right angles the root is 1 and
        // a·b·c remains; with 90, 90 and 120 degrees it is √(1 - 0.25) = 0.866.
        const double v = a * b * cc * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg) * 1e-36;
        // The molar mass comes from the crystal itself, so this comparison tests Z and the volume.
        // The absolute densities in the table are what test the mass.
        const double rho = c.z * cr.GetMasseMolaire() * 1e-3 / (6.023e23 * v);
        EXPECT_NEAR(cr.GetMasseVolumique(), rho, rho * 1e-5);
        if (c.rho > 0) {
            EXPECT_NEAR(cr.GetMasseVolumique(), c.rho, 1.0);
        }
    }
}

TEST_F(Cristal, SpinelIonsNeverShareAPlace) {
    for (int code : {106, 107}) {
        SCOPED_TRACE(code);
        CCristal c = modele(code);
        // Z counts the first row's element: Mg in the spinel, Fe in the inverse one: 8 per cell both.
        EXPECT_EQ(c.GetNbMotifs(), 8);
        std::set<std::tuple<long, long, long>> places;
        for (int j = 0; j < c.GetNbAtomes(); ++j) {
            const matrice& p = c.GetPositionsAtomes();
            // Positions become whole hundredths of a pm, so rounding noise does not make one place
            // look like two. The set then refuses a triple it already holds, which reveals two
            // ions on the same spot.
            const auto arrondi = [&](int k) { return std::lround(p.GetElement(j, k) * 100); };
            EXPECT_TRUE(places.insert({arrondi(0), arrondi(1), arrondi(2)}).second) << "row " << j;
        }
        // 8 A, 16 B and 32 X per cell (weighted by the faces they lie on).
        EXPECT_LT(c.GetCompacite(), 1.0);
    }
}

TEST_F(Cristal, PrismBranch) {
    CCristal c;
    c.ChoisirModele(27);
    c.ConstruitScene();
    // The fourteen nodes match the twelve corners of a hexagonal prism and the centres of its two
    // bases. Three inner atoms bring the scene to 17.
    EXPECT_EQ(c.GetNbNoeudsScene(), 14);
    EXPECT_EQ(c.GetNbAtomes(), 8 + 9);
    // Three kinds of site are switched on but only two add rows. Octahedral sites take rows 17 to
    // 22 and tetrahedral ones start at row 23, so the cubic switch adds nothing to this model.
    c.SetAffichageSitesOctaedriques(true);
    c.SetAffichageSitesTetraedriques(true);
    c.SetAffichageSitesCubiques(true);
    c.ConstruitScene();
    ASSERT_EQ(c.GetNbAtomes(), 8 + 9 + 6 + 20);
    EXPECT_EQ(c.GetEtiquettesAtomes()[17], "Centre de site octaédrique");
    EXPECT_EQ(c.GetEtiquettesAtomes()[23], "Centre de site tétraédrique");
    // The shift (0, 1, 0.5): the corner (0, 1, 0) sits at y = 0 on the a axis.
    double x = 0, y = 0, z = 0;
    // The point passed here equals the shift, so it must land on the Cartesian origin.
    c.Cartesien(0, 1, 0.5, 0, 0, 0, x, y, z);
    EXPECT_NEAR(std::hypot(x, y, z), 0.0, 1e-9);
}

TEST_F(Cristal, AbsurdMotifsGiveAnEmptySceneQuickly) {
    // 1,000 groups of 100 atoms on a 20³ block: far beyond any crystal, refused after counting.
    CCristal c;
    c.GetMotif()->Vide();
    std::vector<AtomeMotif> atomes(100, AtomeMotif{"X", 1, 1, 0, 0, 0});
    for (int k = 0; k < 1000; ++k)
        c.GetMotif()->AjouteGroupe(0.001 * k, 0, 0, 100, atomes);
    // With 100,000 atoms for one node, 8,000 cells would need at least 800 million rows. The size
    // itself is accepted, so the refusal has to come from ConstruitScene, before any row is
    // stored.
    ASSERT_TRUE(c.SetNbMailles(20, 20, 20));
    EXPECT_FALSE(c.ConstruitScene());
    EXPECT_EQ(c.GetNbAtomes(), 0);
    EXPECT_GT(c.GetEtendue(), 0.0);
    // A node far below the block is walked from near the block, not from where it lies.
    c.GetMotif()->Initialise();
    // The count includes the node at the cell's origin, while SetNoeud numbers only the ones after
    // it: with a count of 2, index 0 is the only node to set.
    c.GetMaille()->SetNbNoeuds(2);
    // Stepping one cell at a time from this coordinate would take about 1e12 steps before reaching
    // the block.
    c.GetMaille()->SetNoeud(0, -1e12, 0.5, 0.5);
    EXPECT_TRUE(c.ConstruitScene());
    EXPECT_GT(c.GetNbAtomes(), 0);
}

TEST_F(Cristal, ExtentIsNeverNegativeNorInfinite) {
    CCristal c;
    EXPECT_NEAR(c.GetEtendue(), 102.0, 1e-4); // corners at ±50 with radius 1
    // With no atom left, the extent falls back on the cell's diagonal, 100·√3 = 173.2. When the
    // cell has no size either, it stops at 1, so it stays positive.
    c.GetMotif()->Vide();
    c.ConstruitScene();
    EXPECT_EQ(c.GetNbAtomes(), 0);
    EXPECT_NEAR(c.GetEtendue(), 100 * std::sqrt(3.0), 1e-4);
    c.GetMaille()->SetLongueurs(0, 0, 0);
    EXPECT_EQ(c.GetEtendue(), 1.0);
    c.GetMaille()->SetLongueurs(100, 100, 100);
    // The cell is flat because 60 + 60 = 120. In the volume formula, 1 - 3·0.25 + 2·0.5·(-0.5)·0.5
    // = 0.
    c.GetMaille()->SetAngles(60, 120, 60); // flat
    // Written as a negation so that a NaN volume, the root of a value rounded just below zero,
    // also satisfies it.
    EXPECT_FALSE(c.GetMaille()->GetVolume() > 1e-3);
    EXPECT_EQ(c.GetMasseVolumique(), 0.0);
    EXPECT_EQ(c.GetCompacite(), 0.0);
}

TEST_F(Cristal, RecordTextsAndPalette) {
    CCristal c;
    c.GetMotif()->Vide();
    c.GetMotif()->AjouteElement("Na+", 255, 102, 0, 0, 0);
    LigneCristal l;
    c.SaveToRecord(l);
    // A group is its origin and its number of atoms, then one record per atom after each # sign:
    // label, colour, radius and three offsets. The colour is a whole number, with red in the low
    // byte.
    EXPECT_EQ(l.motif, "0.000,0.000,0.000,1#Na+,255,102.000,0.000,0.000,0.000");
    EXPECT_EQ(l.nbMotif, 1);
    EXPECT_EQ(l.nbAjout, 0);

    LigneCristal r;
    r.nbMotif = 1;
    // Colours may also be palette codes: a reads as red, c as green and, in the added atoms below,
    // m2 as magenta. The first atom has no offsets, and they read as 0.
    r.motif = "0.5,0.5,0.5,2#Cl-,a,181#Na+,c,102,100,0,0";
    r.nbAjout = 1;
    r.ajout = "Li+,m2,76,0#0.25,0.25,0.25";
    ASSERT_TRUE(c.LoadFromRecord(r));
    const CMotif& m = *c.GetMotif();
    ASSERT_EQ(m.GetNbElements(), 1);
    ASSERT_EQ(m.GetNombreAtomes(0), 2);
    EXPECT_EQ(m.GetCouleur(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(m.GetRayon(0, 0), 181.0);
    EXPECT_EQ(m.GetCouleur(0, 1), RGB(0, 255, 0));
    double x = 0, y = 0, z = 0;
    m.GetPosition(0, 1, x, y, z);
    EXPECT_EQ(x, 100.0);
    m.GetPosition(0, 0, x, y, z);
    EXPECT_EQ(x + y + z, 0.0);
    m.GetOrigine(0, x, y, z);
    EXPECT_EQ(z, 0.5);
    ASSERT_EQ(c.GetAjouts()->GetSize(), 1);
    EXPECT_EQ(c.GetAjouts()->GetCouleur(0), RGB(255, 0, 255));
    EXPECT_EQ(c.GetAjouts()->GetNbPositions(0), 1); // a count of 0 reads as 1

    // Twelve atoms declared: every record is kept.
    r.nbAjout = 0;
    r.motif = "0,0,0,12";
    // The last record is X11 with radius 10 + 11 = 21, so checking index 11 shows that a number of
    // atoms with two digits is read whole.
    for (int i = 0; i < 12; ++i)
        r.motif += "#X" + std::to_string(i) + ",1," + std::to_string(10 + i);
    ASSERT_TRUE(c.LoadFromRecord(r));
    EXPECT_EQ(c.GetMotif()->GetNombreAtomes(0), 12);
    EXPECT_EQ(c.GetMotif()->GetEtiquette(0, 11), "X11");
    EXPECT_EQ(c.GetMotif()->GetRayon(0, 11), 21.0);

    // Counts beyond real crystals: refused with a reset crystal.
    r.motif = "0,0,0,5000";
    EXPECT_FALSE(c.LoadFromRecord(r));
    EXPECT_EQ(c.GetMotif()->GetNbElements(), 1);
    r.motif = "0,0,0,1#A,1,1";
    // The declared number of groups is refused for its size alone, although the text holds a
    // single group.
    r.nbMotif = 1'000'000;
    EXPECT_FALSE(c.LoadFromRecord(r));
    r.nbMotif = 1;
    r.nbAjout = 1;
    r.ajout = "Li+,1,1,99999999";
    EXPECT_FALSE(c.LoadFromRecord(r));
    // Garbage reads as zeros, never as a crash.
    r.ajout = "nan,,xyz,#,#";
    r.motif = "$$$###,,,";
    r.nbMotif = 3;
    EXPECT_TRUE(c.LoadFromRecord(r));
}

TEST_F(Cristal, SeparatorsInLabelsCannotBreakARow) {
    CCristal c;
    // The characters #, $ and comma separate fields in a row. Saving replaces them in labels by
    // their full-width forms, so the label comes back altered but the number of fields is
    // unchanged.
    c.GetMotif()->SetEtiquette(0, 0, "a#b$c,d");
    c.GetAjouts()->SetNbAjouts(1);
    c.GetAjouts()->SetEtiquette(0, "x,y");
    c.GetAjouts()->SetNbPositions(0, 1);
    LigneCristal l;
    c.SaveToRecord(l);
    CCristal lu;
    ASSERT_TRUE(lu.LoadFromRecord(l));
    ASSERT_EQ(lu.GetMotif()->GetNbElements(), 1);
    EXPECT_EQ(lu.GetMotif()->GetEtiquette(0, 0), "a＃b＄c，d");
    EXPECT_EQ(lu.GetAjouts()->GetEtiquette(0), "x，y");
}

TEST_F(Cristal, EveryModelSurvivesItsCollectionRow) {
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        CCristal c;
        c.ChoisirModele(code);
        c.GetMotif()->SetRayon(0, 0, 0.0156); // three decimals would lose it
        LigneCristal l;
        c.SaveToRecord(l);
        CCristal lu;
        ASSERT_TRUE(lu.LoadFromRecord(l));
        EXPECT_EQ(lu.GetCodeModele(), code);
        EXPECT_EQ(lu.GetNom(), c.GetNom());
        EXPECT_EQ(lu.GetFormule(), c.GetFormule());
        EXPECT_EQ(lu.GetTypeCristal(), c.GetTypeCristal());
        double a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
        c.GetMaille()->GetLongueurs(a1, b1, c1);
        lu.GetMaille()->GetLongueurs(a2, b2, c2);
        // Strict equality holds only if the row carries enough digits to restore the same double.
        EXPECT_EQ(a1, a2);
        EXPECT_EQ(c1, c2);
        // The variables of the lengths are reused, so from here on b1 and b2 hold the angle beta.
        c.GetMaille()->GetAngles(a1, b1, c1);
        lu.GetMaille()->GetAngles(a2, b2, c2);
        EXPECT_EQ(b1, b2);
        EXPECT_EQ(lu.GetMaille()->GetMode(), c.GetMaille()->GetMode());
        const CMotif& m1 = *c.GetMotif();
        const CMotif& m2 = *lu.GetMotif();
        // Must stop the test on failure, because the loops below index the second motif with the
        // sizes of the first.
        ASSERT_EQ(m2.GetNbElements(), m1.GetNbElements());
        for (int k = 0; k < m1.GetNbElements(); ++k) {
            ASSERT_EQ(m2.GetNombreAtomes(k), m1.GetNombreAtomes(k));
            double g1[3] = {}, g2[3] = {};
            m1.GetOrigine(k, g1[0], g1[1], g1[2]);
            m2.GetOrigine(k, g2[0], g2[1], g2[2]);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(g1[i], g2[i]);
            for (int i = 0; i < m1.GetNombreAtomes(k); ++i) {
                EXPECT_EQ(m2.GetEtiquette(k, i), m1.GetEtiquette(k, i));
                EXPECT_EQ(m2.GetRayon(k, i), m1.GetRayon(k, i));
                EXPECT_EQ(m2.GetCouleur(k, i), m1.GetCouleur(k, i));
                double d1[3] = {}, d2[3] = {};
                m1.GetPosition(k, i, d1[0], d1[1], d1[2]);
                m2.GetPosition(k, i, d2[0], d2[1], d2[2]);
                for (int j = 0; j < 3; ++j)
                    EXPECT_EQ(d1[j], d2[j]);
            }
        }
    }
}

TEST_F(Cristal, CopyTakesPlanesButNotTheCurrentPlane) {
    CCristal source;
    source.AjoutePlan(CPlanEmpilement());
    source.AjoutePlan(CPlanEmpilement());
    source.GetPlan()->SetPlan(1, 2, 3, 4);
    CCristal cible;
    // The target starts with three planes and must end with the two of the source, which shows
    // that the list is replaced and not extended.
    for (int i = 0; i < 3; ++i)
        cible.AjoutePlan(CPlanEmpilement());
    cible.Copy(source);
    EXPECT_EQ(cible.GetPlans().size(), 2u);
    double A = 0, B = 0, C = 0, D = 0;
    cible.GetPlan()->GetPlan(A, B, C, D);
    // The source's current plane has B = 2. Reading 1 shows that the target kept its own.
    EXPECT_EQ(B, 1.0);
    EXPECT_EQ(cible.GetType(), 50);
}

TEST_F(Cristal, ArchiveVersionsTwoAndOne) {
    CCristal c;
    c.ChoisirModele(101);
    c.AjoutePlan(CPlanEmpilement());
    c.SetPourcentageRayons(55.5);
    CArchive out;
    c.Serialize(out);
    CArchive in(out.Buffer());
    CCristal lu;
    lu.Serialize(in);
    // No byte left means that the reader consumed exactly what the writer produced; a field
    // handled on one side only would show up here.
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(lu.GetFormule(), "NaCl");
    EXPECT_EQ(lu.GetPourcentageRayons(), 55.5);
    EXPECT_EQ(lu.GetPlans().size(), 1u);
    EXPECT_EQ(lu.GetMotif()->GetNbElements(), 2);

    // Version 1: an integer radius percentage, and nothing after the added atoms.
    CArchive v1;
    // The old layout is rebuilt by hand in reading order: the base simulation, the crystal's own
    // fields, then the cell, the motif and the added atoms. The fields include the version, the
    // cell counts 2, 1, 1 and the percentage 80.
    CSimulation base;
    base.Serialize(v1);
    const auto champs = Builder()
                            .i32(1)
                            .text("CsCl")
                            .text("Sel")
                            .f64(168.4)
                            .i32(1)
                            .i32(100)
                            .i32(2)
                            .i32(1)
                            .i32(1)
                            .i32(80)
                            .i32(0)
                            .i32(1)
                            .get();
    v1.Write(champs.data(), champs.size());
    CMaille maille;
    maille.CubiqueP(404);
    maille.Serialize(v1);
    CMotif motif;
    motif.Serialize(v1);
    CAjoutListe ajouts;
    ajouts.Serialize(v1);
    CArchive in1(v1.Buffer());
    CCristal ancien;
    // This plane is there to be removed: the old format stores none, so reading has to empty the
    // list.
    ancien.AjoutePlan(CPlanEmpilement());
    ancien.Serialize(in1);
    EXPECT_EQ(in1.BytesLeft(), 0u);
    EXPECT_EQ(ancien.GetNom(), "Sel");
    EXPECT_EQ(ancien.GetPourcentageRayons(), 80.0);
    EXPECT_TRUE(ancien.GetPlans().empty());
    EXPECT_EQ(ancien.GetOptionsPolyedres(), 1);
    int nx = 0, ny = 0, nz = 0;
    ancien.GetNbMailles(nx, ny, nz);
    EXPECT_EQ(nx, 2);

    // A block beyond 20 cells per axis is a damaged file.
    auto abime = out.Buffer();
    CArchive probe;
    // A fresh simulation measures the length of the base part. The offset below is right only
    // while that part has the same length in the crystal's archive.
    CSimulation().Serialize(probe);
    // After the base come 4 bytes of version, 1 + 4 for NaCl, 1 + 25 for the name, whose è takes
    // one byte, 8 for the molar mass and 4 each for the type and the model code.
    const std::size_t offset = probe.Buffer().size() + 4 + 5 + 26 + 8 + 4 + 4; // nbMaillesX
    abime[offset] = 200;
    CArchive in2(abime);
    CCristal autre;
    EXPECT_THROW(autre.Serialize(in2), CArchiveException);
}

} // namespace
