#include "CristalTestSupport.h"

#include "core/calculator/CommandBudget.h"
#include "core/calculator/ScriptMessages.h"
#include "core/platform/Message.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/crystal/DialoguesCristal.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>
#include <optional>
#include <set>

namespace {

// Records what the atom commands hand to their dialogs.
class Dialogues : public CDialoguesCristal {
public:
    void AfficheDistance(const DistanceAtomes& d) override { distance = d; }
    bool AfficheVoisins(const CCristal& cristal, const std::string& t, int l, matrice& atomes) override {
        titre = t;
        ligne = l;
        nbAtomesCopie = cristal.GetNbAtomes();
        if (!valider) return false;
        for (int j = 0; j < atomes.GetNbLignes(); ++j)
            if (j != l) atomes.GetElement(j, CCristal::kColAffiche) = 0.0;
        return true;
    }
    std::optional<DistanceAtomes> distance;
    std::string titre;
    int ligne = -1;
    int nbAtomesCopie = 0;
    bool valider = true;
};

class CristalOutils : public CristalAvecElements {
protected:
    void SetUp() override {
        CristalAvecElements::SetUp();
        SetDialoguesCristal(&m_dialogues);
    }
    void TearDown() override {
        SetDialoguesCristal(nullptr);
        CristalAvecElements::TearDown();
    }

    Dialogues m_dialogues;
};

// The row at these block coordinates, -1 when none.
int ligneEn(const CCristal& c, double x, double y, double z, const std::string& etiquette = {}) {
    for (int j = 0; j < c.GetNbAtomes(); ++j) {
        const matrice& a = c.GetAtomes();
        if (std::fabs(a.GetElement(j, 0) - x) < 1e-9 && std::fabs(a.GetElement(j, 1) - y) < 1e-9 &&
            std::fabs(a.GetElement(j, 2) - z) < 1e-9 &&
            (etiquette.empty() || c.GetEtiquettesAtomes()[static_cast<std::size_t>(j)] == etiquette))
            return j;
    }
    return -1;
}

std::set<int> affiches(const CCristal& c) {
    std::set<int> s;
    for (int j = 0; j < c.GetNbAtomes(); ++j)
        if (c.GetAtomes().GetElement(j, CCristal::kColAffiche) > 0) s.insert(j);
    return s;
}

void selectionne(CCristal& c, std::initializer_list<int> lignes) {
    for (int j : lignes)
        c.CommandeAtome(1, j, 0);
}

TEST_F(CristalOutils, PlaneOperationsOnACubicCell) {
    CCristal c = modele(1);
    const int x = ligneEn(c, 1, 0, 0), y = ligneEn(c, 0, 1, 0), z = ligneEn(c, 0, 0, 1);
    c.GetPlan()->SetPlan(1, 1, 1, 1);
    c.OperationPlan(1, 0);
    EXPECT_EQ(affiches(c), (std::set<int>{x, y, z}));
    double dx = 0, dy = 0, dz = 0;
    c.GetDirection(dx, dy, dz);
    EXPECT_EQ(dx + dy + dz, 3.0);

    c.OperationPlan(2, RGB(1, 2, 3));
    c.OperationPlan(3, 7);
    for (int j = 0; j < 8; ++j) {
        const bool surPlan = j == x || j == y || j == z;
        EXPECT_EQ(c.GetAtomes().GetElement(j, CCristal::kColCouleur) == RGB(1, 2, 3), surPlan);
        EXPECT_EQ(c.GetAtomes().GetElement(j, CCristal::kColMarque), surPlan ? 7.0 : 0.0);
    }

    // Cut at mid-height: the four bottom corners stay.
    c.CommandeScene(0);
    c.GetPlan()->SetPlan(0, 0, 1, 0.5);
    c.OperationPlan(20, 0);
    std::set<int> bas;
    for (int j = 0; j < 8; ++j)
        if (c.GetAtomes().GetElement(j, 2) == 0.0) bas.insert(j);
    EXPECT_EQ(affiches(c), bas);
    c.GetDirection(dx, dy, dz);
    EXPECT_EQ(dz, 1.0);

    c.OperationPlan(30, 0);
    ASSERT_EQ(c.GetPlans().size(), 1u);
    c.CommandeScene(0);
    EXPECT_TRUE(c.GetPlans().empty());
    EXPECT_EQ(affiches(c).size(), 8u);

    // No normal, no plane: nothing is touched.
    c.GetPlan()->SetPlan(0, 0, 0, 0);
    c.OperationPlan(1, 0);
    c.OperationPlan(30, 0);
    EXPECT_EQ(affiches(c).size(), 8u);
    EXPECT_TRUE(c.GetPlans().empty());
}

TEST_F(CristalOutils, PlaneThroughTheRowAndTheSelection) {
    CCristal c = modele(1);
    const int x = ligneEn(c, 1, 0, 0), y = ligneEn(c, 0, 1, 0), z = ligneEn(c, 0, 0, 1);
    selectionne(c, {y, z});
    // Two selected rows are not enough without a row under the pointer.
    c.OperationPlanSelection(1, -1, 0);
    EXPECT_EQ(affiches(c).size(), 8u);
    // The row under the pointer, already selected, is not taken twice.
    c.OperationPlanSelection(1, y, 0);
    EXPECT_EQ(affiches(c).size(), 8u);
    c.OperationPlanSelection(1, x, 0);
    EXPECT_EQ(affiches(c), (std::set<int>{x, y, z}));
    double a = 0, b = 0, cc = 0, d = 0;
    c.GetPlan()->GetPlan(a, b, cc, d);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(cc, 1.0);
    EXPECT_EQ(d, 1.0);

    // The scene's display as built drops the selection too.
    c.CommandeScene(0);
    EXPECT_EQ(c.GetNbSelectionnes(), 0);
    selectionne(c, {x, y, z});
    c.OperationPlanSelection(2, -1, RGB(9, 9, 9));
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(c.GetAtomes().GetElement(j, CCristal::kColCouleur) == RGB(9, 9, 9),
                  j == x || j == y || j == z);
    c.OperationPlanSelection(30, -1, 0);
    EXPECT_EQ(c.GetPlans().size(), 1u);
    c.CommandeScene(1);
    EXPECT_EQ(c.GetNbSelectionnes(), 0);
}

TEST_F(CristalOutils, AtomCommands) {
    CCristal c = modele(1);
    c.CommandeAtome(0, 3, 0);
    EXPECT_EQ(c.GetAtomes().GetElement(3, CCristal::kColAffiche), 0.0);
    selectionne(c, {1, 5});
    c.CommandeAtome(1, 5, 0);
    EXPECT_EQ(c.GetNbSelectionnes(), 1);
    selectionne(c, {6});
    // Colour with no row under the pointer: the selected rows, and no other.
    c.CommandeAtome(2, -1, RGB(1, 254, 3));
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(c.GetAtomes().GetElement(j, CCristal::kColCouleur) == RGB(1, 254, 3), j == 1 || j == 6);
    c.CommandeAtome(3, 2, 4.7);
    EXPECT_EQ(c.GetAtomes().GetElement(2, CCristal::kColMarque), 4.0);

    const int coin = ligneEn(c, 1, 1, 0);
    c.CommandeAtome(10, coin, 0);
    double x = 0, y = 0, z = 0;
    c.GetDirection(x, y, z);
    EXPECT_EQ(x + y + z, 2.0);
    EXPECT_EQ(z, 0.0);
    // From the row to the first selected one, in pm.
    c.CommandeAtome(11, 6, 0);
    const matrice& p = c.GetPositionsAtomes();
    c.GetDirection(x, y, z);
    EXPECT_NEAR(x, p.GetElement(1, 0) - p.GetElement(6, 0), 1e-9);
    EXPECT_NEAR(z, p.GetElement(1, 2) - p.GetElement(6, 2), 1e-9);

    // Rows outside the table change nothing.
    const matrice avant = c.GetAtomes();
    for (int code : {0, 1, 2, 3, 10, 11, 20, 22, 41, 44})
        c.CommandeAtome(code, 8, RGB(255, 0, 0));
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < CCristal::kNbColonnesAtomes; ++k)
            EXPECT_EQ(c.GetAtomes().GetElement(j, k), avant.GetElement(j, k));
    EXPECT_EQ(c.GetDistance(2, 2), 0.0);
    EXPECT_EQ(c.GetDistance(-1, 0), -1.0);
    EXPECT_EQ(c.GetDistance(0, 8), -1.0);
}

TEST_F(CristalOutils, RockSaltNeighboursAndOctahedra) {
    // Reference: in rock salt an ion has 6 unlike neighbours at a/2 and 12 like ones at a·√2/2.
    const double a = 556;
    CCristal c = modele(101);
    const int centre = ligneEn(c, 0.5, 0.5, 0.5);
    ASSERT_GE(centre, 0);
    std::string texte;
    int coordination = 0;
    ASSERT_TRUE(c.GetInfoAtome(centre, texte, coordination, true));
    EXPECT_EQ(texte, "Na+ en [1/2, 1/2, 1/2]");
    EXPECT_EQ(coordination, 6);
    for (int j : c.GetVoisins(centre)) {
        EXPECT_EQ(c.GetEtiquettesAtomes()[static_cast<std::size_t>(j)], "Cl-");
        EXPECT_NEAR(c.GetDistance(centre, j), a / 2, 1e-4);
    }
    // The cell's right angles are cos 90° with π as 3.1415927: micrometre-scale differences.
    EXPECT_NEAR(c.GetDistance(centre, ligneEn(c, 0.5, 0, 0, "Na+")), a * std::sqrt(2.0) / 2, 1e-4);
    // A corner ion's neighbours lie on one side of it.
    ASSERT_TRUE(c.GetInfoAtome(ligneEn(c, 0, 0, 0), texte, coordination, true));
    EXPECT_EQ(coordination, -1);
    EXPECT_EQ(texte, "Cl- en [0, 0, 0]");
    EXPECT_FALSE(c.GetInfoAtome(c.GetNbAtomes(), texte, coordination, true));
    EXPECT_EQ(texte, "Aucune information sur l'atome (ou l'ion)");

    c.CommandeScene(43);
    ASSERT_EQ(c.GetNbPolyedres(), 1);
    ASSERT_EQ(c.GetOctaedres().size(), 1u);
    c.SetOptionsPolyedres(7);
    EXPECT_EQ(c.GetNbLiaisons(0), 6);
    EXPECT_EQ(c.GetNbAretes(0), 12);
    EXPECT_EQ(c.GetNbFaces(0), 8);
    // Vertices in opposite pairs: bonds 1-2, 3-4 and 5-6 meet at the centre from opposite sides.
    for (int k = 0; k < 6; k += 2) {
        double cx, cy, cz, x1, y1, z1, x2, y2, z2;
        c.GetLiaison(0, k, cx, cy, cz, x1, y1, z1);
        c.GetLiaison(0, k + 1, cx, cy, cz, x2, y2, z2);
        EXPECT_NEAR((x1 + x2) / 2, cx, 1e-4);
        EXPECT_NEAR((y1 + y2) / 2, cy, 1e-4);
        EXPECT_NEAR((z1 + z2) / 2, cz, 1e-4);
    }
    // Every edge joins two adjacent vertices: a/2·√2.
    for (int k = 0; k < 12; ++k) {
        double x1, y1, z1, x2, y2, z2;
        c.GetArete(0, k, x1, y1, z1, x2, y2, z2);
        EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1, z2 - z1), a / 2 * std::sqrt(2.0), 1e-4);
    }
    // The same rows again make a second entry; one octahedron per call of 42.
    c.CommandeScene(42);
    EXPECT_EQ(c.GetNbPolyedres(), 2);
    c.CommandeScene(40);
    EXPECT_EQ(c.GetNbPolyedres(), 0);
    c.CommandeAtome(41, centre, 0);
    EXPECT_EQ(c.GetNbPolyedres(), 1);
}

// Every face turned outwards: its normal (P2 − P1) × (P3 − P2) points away from the centre.
void facesVersExterieur(const CCristal& c, int p, const double centre[3]) {
    for (int k = 0; k < c.GetNbFaces(p); ++k) {
        double v[9];
        c.GetFace(p, k, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        const double u[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
        const double w[3] = {v[6] - v[3], v[7] - v[4], v[8] - v[5]};
        const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const double vers[3] = {centre[0] - v[0], centre[1] - v[1], centre[2] - v[2]};
        EXPECT_LT(n[0] * vers[0] + n[1] * vers[1] + n[2] * vers[2], 0.0) << "face " << k;
    }
}

TEST_F(CristalOutils, PolyhedraQueriesFollowTheirBitsAndFaceOutwards) {
    // Reference: in diamond each inner atom of the cell sits in a tetrahedron of neighbours at a·√3/4 whose
    // edges are a/√2.
    const double a = 357;
    CCristal diamant = modele(201);
    diamant.CommandeScene(46);
    ASSERT_EQ(diamant.GetNbPolyedres(), 4);
    diamant.SetOptionsPolyedres(7);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(diamant.GetNbAretes(p), 6);
        double centre[3], x, y, z;
        diamant.GetLiaison(p, 0, centre[0], centre[1], centre[2], x, y, z);
        EXPECT_NEAR(std::hypot(x - centre[0], y - centre[1], z - centre[2]), a * std::sqrt(3.0) / 4, 1e-4);
        for (int k = 0; k < 6; ++k) {
            double x1, y1, z1, x2, y2, z2;
            diamant.GetArete(p, k, x1, y1, z1, x2, y2, z2);
            EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1, z2 - z1), a / std::sqrt(2.0), 1e-4);
        }
        facesVersExterieur(diamant, p, centre);
    }
    CCristal sel = modele(101);
    sel.CommandeScene(43);
    sel.SetOptionsPolyedres(4);
    double centre[3] = {0, 0, 0};
    const int c = ligneEn(sel, 0.5, 0.5, 0.5);
    for (int k = 0; k < 3; ++k)
        centre[k] = sel.GetPositionsAtomes().GetElement(c, k);
    EXPECT_EQ(sel.GetNbFaces(0), 8);
    facesVersExterieur(sel, 0, centre);

    // Bonds only: no edge, no face, outputs untouched.
    sel.SetOptionsPolyedres(1);
    EXPECT_EQ(sel.GetNbLiaisons(0), 6);
    EXPECT_EQ(sel.GetNbAretes(0), 0);
    EXPECT_EQ(sel.GetNbFaces(0), 0);
    double v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    sel.GetFace(0, 0, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    sel.GetArete(0, 0, v[0], v[1], v[2], v[3], v[4], v[5]);
    for (double x : v)
        EXPECT_EQ(x, 0.0);
    EXPECT_EQ(sel.GetNbLiaisons(1), 0);
    EXPECT_EQ(sel.GetNbLiaisons(-1), 0);
}

// Every polyhedron of the crystal, bonds and edges, has the lengths of its site: a centre's label, the
// centre-to-vertex distance and the vertex-to-vertex one along an edge.
void verifiePolyedres(CCristal c, const std::set<std::string>& centres, int sommets, double liaison, double arete) {
    c.SetOptionsPolyedres(7);
    for (int p = 0; p < c.GetNbPolyedres(); ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(c.GetNbLiaisons(p), sommets);
        const CCristal::PolyedreLu poly = c.LitPolyedre(p);
        EXPECT_EQ(centres.count(c.GetEtiquettesAtomes()[static_cast<std::size_t>(poly.lignes[0])]), 1u);
        for (int k = 0; k < sommets; ++k) {
            double cx = 0, cy = 0, cz = 0, x = 0, y = 0, z = 0;
            c.GetLiaison(p, k, cx, cy, cz, x, y, z);
            EXPECT_NEAR(std::hypot(x - cx, y - cy, z - cz), liaison, 1e-3);
        }
        ASSERT_EQ(c.GetNbAretes(p), sommets == 6 ? 12 : 6);
        for (int k = 0; k < c.GetNbAretes(p); ++k) {
            double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
            c.GetArete(p, k, x1, y1, z1, x2, y2, z2);
            EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1, z2 - z1), arete, 1e-3);
        }
    }
}

CCristal relu(const CCristal& c) {
    CArchive out;
    CCristal copie(c);
    copie.Serialize(out);
    CArchive in(out.Buffer());
    CCristal lu;
    lu.Serialize(in);
    return lu;
}

// The sites shown on one block, then the block grown, shrunk, saved and reopened along every axis: each
// polyhedron still joins its own centre's neighbours, rebuilt on the new rows, or goes with its atoms. A
// document saved while the entries held the rows of the block they were made on reopens with the right ones.
TEST_F(CristalOutils, PolyhedraJoinTheirSiteWhateverTheBlock) {
    struct Cas {
        int modele;
        int commande;
        std::set<std::string> centres; // the ions of a large block surround each other
        int sommets;
        double liaison; // in units of a
        double arete;
    };
    const Cas cas[] = {{101, 43, {"Na+", "Cl-"}, 6, 0.5, std::sqrt(2.0) / 2},
                       {201, 46, {"C"}, 4, std::sqrt(3.0) / 4, std::sqrt(2.0) / 2}};
    for (const Cas& k : cas) {
        CCristal un = modele(k.modele, 1);
        double a = 0, b = 0, cc = 0;
        un.GetMaille()->GetLongueurs(a, b, cc);
        const auto verifie = [&](const CCristal& c) {
            verifiePolyedres(c, k.centres, k.sommets, k.liaison * a, k.arete * a);
        };
        un.CommandeScene(k.commande);
        const int n1 = un.GetNbPolyedres();
        ASSERT_GE(n1, 1);
        for (int nx = 1; nx <= 3; ++nx)
            for (int ny = 1; ny <= 3; ++ny)
                for (int nz = 1; nz <= 3; ++nz) {
                    SCOPED_TRACE(std::to_string(k.modele) + " on " + std::to_string(nx) + "x" +
                                 std::to_string(ny) + "x" + std::to_string(nz));
                    // Made on one cell, the block then grown: the same sites, on their new rows.
                    CCristal c(un);
                    c.SetNbMailles(nx, ny, nz);
                    c.ConstruitScene();
                    EXPECT_EQ(c.GetNbPolyedres(), n1);
                    verifie(c);
                    const CCristal lu = relu(c);
                    EXPECT_EQ(lu.GetNbPolyedres(), n1);
                    EXPECT_EQ(lu.GetOctaedres(), c.GetOctaedres());
                    verifie(lu);

                    // Saved with the counts changed and the entries of the first block, as before.
                    CCristal ancien(un);
                    ancien.SetNbMailles(nx, ny, nz);
                    const CCristal repare = relu(ancien);
                    EXPECT_EQ(repare.GetNbPolyedres(), n1);
                    verifie(repare);

                    // Every site of the large block, then one cell: only those whose atoms stay.
                    CCristal grand = modele(k.modele, 1);
                    grand.SetNbMailles(nx, ny, nz);
                    grand.ConstruitScene();
                    grand.CommandeScene(k.commande);
                    EXPECT_GE(grand.GetNbPolyedres(), n1);
                    verifie(grand);
                    verifie(relu(grand));
                    grand.SetNbMailles(1, 1, 1);
                    grand.ConstruitScene();
                    EXPECT_EQ(grand.GetNbPolyedres(), n1);
                    verifie(grand);
                }
    }
}

TEST_F(CristalOutils, SiteCentresAreNeverNeighboursWhateverTheLabels) {
    CCristal c = modele(13);
    c.GetMotif()->SetEtiquette(0, 0, "Pyrite");
    c.SetAffichageSitesOctaedriques(true);
    c.ConstruitScene();
    const int centre = ligneEn(c, 0.5, 0.5, 0.5);
    ASSERT_GE(centre, 0);
    ASSERT_EQ(c.GetGenreLigne(centre), CCristal::kCentreSite);
    // The site centre gets the six face atoms as its octahedron; the atoms keep their own neighbours.
    std::string texte;
    int coordination = 0;
    c.GetInfoAtome(centre, texte, coordination, true);
    EXPECT_EQ(coordination, 6);
    const int face = ligneEn(c, 0.5, 0.5, 0, "Pyrite");
    for (int j : c.GetVoisins(face))
        EXPECT_EQ(c.GetEtiquettesAtomes()[static_cast<std::size_t>(j)], "Pyrite");
    // Reference: 12 like neighbours at a/√2 in fcc, 8 of them inside a one-cell block for a face atom.
    EXPECT_EQ(c.GetVoisins(face).size(), 8u);
}

// The neighbours and coordination of a row by looking at every other row of the scene.
struct VoisinsParTous {
    std::vector<int> voisins;
    int coordination = -1;
};

VoisinsParTous voisinsParTous(const CCristal& c, int ligne) {
    const matrice& p = c.GetPositionsAtomes();
    const auto d = [&](int j) {
        double s = 0;
        for (int k = 0; k < 3; ++k)
            s += (p.GetElement(j, k) - p.GetElement(ligne, k)) * (p.GetElement(j, k) - p.GetElement(ligne, k));
        return std::sqrt(s);
    };
    const auto candidat = [&](int j) { return j != ligne && c.GetGenreLigne(j) != CCristal::kCentreSite; };
    double plusProche = 1e10;
    for (int j = 0; j < c.GetNbAtomes(); ++j)
        if (candidat(j)) plusProche = std::min(plusProche, d(j));
    VoisinsParTous r;
    double g[3] = {0, 0, 0};
    for (int j = 0; j < c.GetNbAtomes(); ++j) {
        if (!candidat(j) || std::fabs(d(j) - plusProche) >= 1.0) continue;
        r.voisins.push_back(j);
        for (int k = 0; k < 3; ++k)
            g[k] += p.GetElement(j, k);
    }
    if (r.voisins.empty()) return r;
    double ecart = 0;
    for (int k = 0; k < 3; ++k) {
        const double e = g[k] / static_cast<double>(r.voisins.size()) - p.GetElement(ligne, k);
        ecart += e * e;
    }
    if (std::sqrt(ecart) < 1.0) r.coordination = static_cast<int>(r.voisins.size());
    return r;
}

struct CasVoisins {
    const char* nom;
    int code;
    int mailles;
    bool sitesOctaedriques;
    bool sitesTetraedriques;
    int coordinationAttendue; // found on at least one row
};

TEST_F(CristalOutils, NeighboursMatchASearchOverEveryRow) {
    const CasVoisins cas[] = {
        {"sel gemme", 101, 3, true, false, 6},
        {"chlorure de césium", 100, 3, false, false, 8},
        {"diamant", 201, 2, false, true, 4},
        {"triclinique", 7, 3, false, false, -1},
        // Layers far apart against short bonds within a layer: the search stops on one axis before the others.
        {"graphite", 200, 3, false, false, 3},
        {"une maille cubique", 1, 1, false, false, -1},
    };
    for (const CasVoisins& k : cas) {
        SCOPED_TRACE(k.nom);
        CCristal c;
        c.ChoisirModele(k.code);
        c.SetNbMailles(k.mailles, k.mailles, k.mailles);
        c.SetAffichageSitesOctaedriques(k.sitesOctaedriques);
        c.SetAffichageSitesTetraedriques(k.sitesTetraedriques);
        c.ConstruitScene();
        ASSERT_GT(c.GetNbAtomes(), 0);
        bool attendueVue = false;
        for (int j = 0; j < c.GetNbAtomes(); ++j) {
            const VoisinsParTous reference = voisinsParTous(c, j);
            ASSERT_EQ(c.GetVoisins(j), reference.voisins) << "ligne " << j;
            std::string texte;
            int coordination = 0;
            c.GetInfoAtome(j, texte, coordination, true);
            ASSERT_EQ(coordination, reference.coordination) << "ligne " << j;
            attendueVue = attendueVue || coordination == k.coordinationAttendue;
        }
        EXPECT_TRUE(attendueVue);
        EXPECT_TRUE(c.GetVoisins(-1).empty());
        EXPECT_TRUE(c.GetVoisins(c.GetNbAtomes()).empty());
    }
}

// The centre rows of a list of polyhedra.
std::vector<int> centres(const std::vector<std::string>& polyedres) {
    std::vector<int> r;
    for (const std::string& p : polyedres)
        r.push_back(std::stoi(p.substr(0, p.find('#'))));
    return r;
}

TEST_F(CristalOutils, AllSitesCommandsTakeEveryRowOfThatCoordination) {
    for (const auto& [code, coordonne, tous, un] : {std::tuple{101, 6, 43, 42}, std::tuple{201, 4, 46, 45}}) {
        SCOPED_TRACE(code);
        CCristal c = modele(code, 3);
        std::vector<int> attendus;
        for (int j = 0; j < c.GetNbAtomes(); ++j)
            if (voisinsParTous(c, j).coordination == coordonne) attendus.push_back(j);
        ASSERT_GT(attendus.size(), 1u);
        const auto liste = [&] { return coordonne == 6 ? c.GetOctaedres() : c.GetTetraedres(); };
        c.CommandeScene(un);
        EXPECT_EQ(centres(liste()), std::vector<int>{attendus.front()});
        c.CommandeScene(40);
        c.CommandeScene(tous);
        EXPECT_EQ(centres(liste()), attendus);
        // Every entry holds its centre and its neighbours.
        for (const std::string& p : liste())
            EXPECT_EQ(std::count(p.begin(), p.end(), '#'), coordonne);
    }
}

TEST_F(CristalOutils, AStoppedAllSitesCommandAddsNothingAndSaysSo) {
    CCristal c = modele(101, 3);
    c.CommandeScene(42);
    const std::vector<std::string> avant = c.GetOctaedres();
    ASSERT_EQ(avant.size(), 1u);
    MessageRecorder messages;
    CommandLimits limites = GetCommandLimits();
    limites.progressEvery = std::chrono::milliseconds(0);
    const CommandLimits anciennes = SetCommandLimits(limites);
    const CommandInterruptPoll ancien = SetCommandInterruptPoll([] { return true; });
    c.CommandeScene(43);
    SetCommandInterruptPoll(ancien);
    SetCommandLimits(anciennes);
    EXPECT_EQ(c.GetOctaedres(), avant);
    EXPECT_TRUE(messages.Contains(std::string(kMsgArretUtilisateur) + " (1 atome examiné)"));
}

TEST_F(CristalOutils, DistanceDialogGetsTextsAndRadiusSumsInPm) {
    CCristal c = modele(101);
    const int na = ligneEn(c, 0.5, 0.5, 0.5), cl = ligneEn(c, 0.5, 0.5, 0);
    // One selected atom and none under the pointer: no second atom.
    selectionne(c, {na});
    c.CommandeAtome(20, -1, 0);
    EXPECT_FALSE(m_dialogues.distance);
    c.CommandeAtome(20, cl, 0);
    ASSERT_TRUE(m_dialogues.distance);
    const DistanceAtomes& d = *m_dialogues.distance;
    EXPECT_EQ(d.atome1, "Cl- en [1/2, 1/2, 0]");
    EXPECT_EQ(d.atome2, "Na+ en [1/2, 1/2, 1/2]");
    EXPECT_EQ(d.distance, "278.000");
    // Sums of the table's radii (nm) in pm: atomic, covalent, ionic (charged labels), Van der Waals.
    EXPECT_NEAR(d.sommes[0], 280, 1e-9);
    EXPECT_NEAR(d.sommes[1], 253, 1e-9);
    EXPECT_NEAR(d.sommes[2], 283, 1e-9);
    EXPECT_NEAR(d.sommes[3], 402, 1e-9);

    // Neutral atoms have no ionic sum; a label the table lacks, no sum at all.
    CCristal diamant = modele(201);
    selectionne(diamant, {0, 1});
    m_dialogues.distance.reset();
    diamant.CommandeAtome(20, -1, 0);
    ASSERT_TRUE(m_dialogues.distance);
    EXPECT_NEAR(m_dialogues.distance->sommes[1], 154, 1e-9);
    EXPECT_EQ(m_dialogues.distance->sommes[2], 0.0);
    CCristal m = modele(1);
    selectionne(m, {0, 1});
    m_dialogues.distance.reset();
    m.CommandeAtome(20, -1, 0);
    ASSERT_TRUE(m_dialogues.distance);
    for (double s : m_dialogues.distance->sommes)
        EXPECT_EQ(s, 0.0);

    // A cell that is not right-angled gives its distance too: the positions are Cartesian.
    CCristal hexagonal = modele(2);
    selectionne(hexagonal, {0, 1});
    m_dialogues.distance.reset();
    hexagonal.CommandeAtome(20, -1, 0);
    ASSERT_TRUE(m_dialogues.distance);
    EXPECT_EQ(m_dialogues.distance->distance, FormatNombre(hexagonal.GetDistance(0, 1), 0, 3));
}

TEST_F(CristalOutils, NeighboursDialogTitleAndItsTableBackOnOk) {
    CCristal c = modele(101);
    const int na = ligneEn(c, 0.5, 0.5, 0.5), cl = ligneEn(c, 0, 0, 0);
    c.CommandeAtome(22, -1, 0);
    EXPECT_TRUE(m_dialogues.titre.empty());
    m_dialogues.valider = false;
    c.CommandeAtome(22, na, 0);
    EXPECT_EQ(m_dialogues.titre, "Voisins de l'ion : Na+ en [1/2, 1/2, 1/2]");
    EXPECT_EQ(m_dialogues.ligne, na);
    EXPECT_EQ(m_dialogues.nbAtomesCopie, c.GetNbAtomes());
    EXPECT_EQ(affiches(c).size(), static_cast<std::size_t>(c.GetNbAtomes()));
    m_dialogues.valider = true;
    selectionne(c, {cl});
    c.CommandeAtome(22, -1, 0);
    EXPECT_EQ(m_dialogues.titre, "Voisins de l'ion : Cl- en [0, 0, 0]");
    EXPECT_EQ(affiches(c), (std::set<int>{cl}));

    CCristal m = modele(1);
    m.CommandeAtome(22, 0, 0);
    EXPECT_EQ(m_dialogues.titre, "Voisins de l'atome : M en [0, 0, 0]");
    EXPECT_EQ(affiches(m), (std::set<int>{0}));
    m.CommandeScene(0);
    // Without a dialog, nothing happens.
    SetDialoguesCristal(nullptr);
    m.CommandeAtome(22, 0, 0);
    EXPECT_EQ(affiches(m).size(), 8u);
}

} // namespace
