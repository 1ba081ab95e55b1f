/*
 * Carries out commands on a built crystal scene: showing, colouring or marking rows by their side
 * of a plane, selecting atoms, reporting distances and neighbours, and adding coordination
 * polyhedra. Rows are addressed by one index, shared by the atom table, the Cartesian positions
 * and the labels. A polyhedron is stored as text holding the centre's row and then its vertices'
 * rows, each after a '#'; LitPolyedre parses it, and the drawing getters work on the parsed form.
 * Row numbers hold for one build only, so ancresPolyedres must turn entries into keys before a
 * rebuild and reposePolyedres find their rows again after it.
 */
#include "core/calculator/CommandBudget.h"
#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/crystal/DialoguesCristal.h"
#include "core/studies/crystal/VoisinsCristal.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <cmath>
#include <string_view>
#include <utility>

namespace {
// Handed to Cote, whose result of zero is taken everywhere below as "on the plane".
constexpr double kToleranceCote = 0.001;
// Rows whose distance is within this of the nearest one are neighbours (pm).
constexpr double kToleranceVoisins = 1.0;
// Midpoint of two opposite octahedron vertices against the centre (pm).
constexpr double kToleranceOpposes = 0.01;

struct Point {
    double x = 0, y = 0, z = 0;
};

// Octahedron faces and tetrahedron edges and faces, by vertex number (1 is the first vertex after the
// centre).
constexpr int kFacesOctaedre[8][3] = {{1, 3, 5}, {1, 3, 6}, {1, 4, 5}, {1, 4, 6},
                                      {2, 3, 5}, {2, 3, 6}, {2, 4, 5}, {2, 4, 6}};
constexpr int kAretesTetraedre[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
// The order of the three vertices in a face carries no orientation here: GetFace turns each face
// outwards itself.
constexpr int kFacesTetraedre[4][3] = {{1, 2, 3}, {1, 2, 4}, {2, 3, 4}, {1, 3, 4}};
} // namespace

namespace {
// One row fetch rather than three checked element reads: polyhedra ask for thousands of positions.
Point position(const matrice& positions, int j) {
    const matrice::LigneConst l = positions.GetLigne(j);
    // A row with fewer than three values reads as the origin.
    if (l.GetSize() < 3) return {};
    return {l.GetElement(0), l.GetElement(1), l.GetElement(2)};
}

void ajouteEntier(std::string& entree, int j) {
    // Sixteen characters hold any 32-bit int with its sign (eleven at most), so to_chars cannot
    // run out of room and its end pointer can be used unchecked.
    std::array<char, 16> chiffres;
    entree.append(chiffres.data(), std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), j).ptr);
}

void ajouteSommet(std::string& entree, int j) {
    entree += '#';
    ajouteEntier(entree, j);
}

// The tolerance applies to each axis on its own, so the midpoint may lie anywhere in a small cube
// around c, not in a sphere. With a at x = 200, b at x = -200 and c at 0, the midpoint is 0 and
// the test holds.
bool milieuAuCentre(const Point& a, const Point& b, const Point& c, double tolerance) {
    return std::fabs((a.x + b.x) * 0.5 - c.x) <= tolerance &&
           std::fabs((a.y + b.y) * 0.5 - c.y) <= tolerance && std::fabs((a.z + b.z) * 0.5 - c.z) <= tolerance;
}
} // namespace

// Gives the lowest selected row other than sauf, or -1 when there is none. Passing -1 as sauf
// excludes no row.
int CCristal::premierSelectionne(int sauf) const {
    for (int j = 0; j < m_nbAtomes; ++j)
        if (j != sauf && m_atomes.GetElement(j, kColSelection) > 0) return j;
    return -1;
}

int CCristal::GetNbSelectionnes() const {
    int n = 0;
    for (int j = 0; j < m_nbAtomes; ++j)
        if (m_atomes.GetElement(j, kColSelection) > 0) ++n;
    return n;
}

// Applies one operation with the plane currently in m_plan. The side of a row is tested on columns
// 0 to 2, its fractional coordinates, not on its Cartesian position. Only codes 2 and 3 use value,
// as the colour or the mark to write; codes 1 and 20 also re-enter with code 10 to set the
// direction from the plane's coefficients.
void CCristal::OperationPlan(int code, double value) {
    double a = 0, b = 0, c = 0, d = 0;
    m_plan.GetPlan(a, b, c, d);
    // Three aligned atoms give no plane: every row would count as lying on it.
    if (a == 0 && b == 0 && c == 0) return;
    // NaN compares unequal to zero and so gets past the test above; it has to be stopped here
    // before it reaches the columns or the direction.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) return;
    const auto cote = [&](int j) {
        return m_plan.Cote(m_atomes.GetElement(j, 0), m_atomes.GetElement(j, 1), m_atomes.GetElement(j, 2),
                           kToleranceCote);
    };
    switch (code) {
    // Every row's display flag is rewritten, so rows hidden by an earlier command come back if
    // they lie on this plane.
    case 1:
        for (int j = 0; j < m_nbAtomes; ++j)
            m_atomes.GetElement(j, kColAffiche) = cote(j) == 0 ? 1.0 : 0.0;
        OperationPlan(10, value);
        break;
    case 2:
        for (int j = 0; j < m_nbAtomes; ++j)
            if (cote(j) == 0) m_atomes.GetElement(j, kColCouleur) = value;
        break;
    case 3:
        for (int j = 0; j < m_nbAtomes; ++j)
            if (cote(j) == 0) m_atomes.GetElement(j, kColMarque) = value;
        break;
    case 10:
        SetDirection(a, b, c);
        break;
    // Keeps the rows on the plane together with those for which Cote is negative, and hides the
    // other side.
    case 20:
        for (int j = 0; j < m_nbAtomes; ++j)
            m_atomes.GetElement(j, kColAffiche) = cote(j) <= 0 ? 1.0 : 0.0;
        OperationPlan(10, value);
        break;
    case 30:
        AjoutePlan(m_plan);
        break;
    default:
        break;
    }
}

// Puts a plane through three rows and runs an operation on it. The given row comes first when
// ligne is not negative, then selected rows in table order: ligne 5 with rows 2, 5 and 9 selected
// gives 5, 2, 9. A negative ligne means that all three must come from the selection.
void CCristal::OperationPlanSelection(int code, int ligne, double value) {
    if (ligne >= m_nbAtomes) return;
    std::vector<int> lignes;
    if (ligne >= 0) lignes.push_back(ligne);
    // The given row, when selected too, is not taken twice: a plane needs three distinct points.
    for (int j = 0; j < m_nbAtomes && lignes.size() < 3; ++j)
        if (j != ligne && m_atomes.GetElement(j, kColSelection) > 0) lignes.push_back(j);
    // Returning before m_plan is touched keeps the former plane when there are too few points.
    if (lignes.size() < 3) return;
    vecteur p[3] = {vecteur(3), vecteur(3), vecteur(3)};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            p[i].GetElement(k) = m_atomes.GetElement(lignes[static_cast<std::size_t>(i)], k);
    // OperationPlan takes its plane from m_plan, so this has to come before the switch; the plane
    // stays there after the call.
    m_plan.PlanParTroisPoints(p[0], p[1], p[2]);
    switch (code) {
    case 1:
    case 10:
    case 20:
    case 30:
        OperationPlan(code, value);
        break;
    case 2:
        // The passage through COLORREF drops any fraction, so the column holds a whole colour
        // value: 255.7 is written as 255.
        OperationPlan(2, static_cast<double>(static_cast<COLORREF>(value)));
        break;
    default:
        break;
    }
}

// Runs one command on a row. A negative ligne means that no row was pointed at: codes 0, 1, 3, 10
// and 11 then do nothing, code 2 still colours the selection, and codes 20 and 22 fall back on the
// first selected row.
void CCristal::CommandeAtome(int code, int ligne, double value) {
    if (ligne >= m_nbAtomes) return;
    const bool valide = ligne >= 0;
    switch (code) {
    case 0:
        if (valide) m_atomes.GetElement(ligne, kColAffiche) = 0.0;
        break;
    case 1:
        if (valide) {
            double& s = m_atomes.GetElement(ligne, kColSelection);
            // Any positive value counts as selected, so the toggle brings the column back to
            // exactly 0 or 1.
            s = s > 0 ? 0.0 : 1.0;
        }
        break;
    case 2: {
        const double couleur = static_cast<double>(static_cast<COLORREF>(value));
        if (valide) m_atomes.GetElement(ligne, kColCouleur) = couleur;
        // The selected rows take the colour as well as the given one, which need not be selected
        // itself.
        for (int j = 0; j < m_nbAtomes; ++j)
            if (m_atomes.GetElement(j, kColSelection) > 0) m_atomes.GetElement(j, kColCouleur) = couleur;
        break;
    }
    case 3:
        if (valide) m_atomes.GetElement(ligne, kColMarque) = static_cast<int>(value);
        break;
    case 10:
        if (valide)
            SetDirection(m_atomes.GetElement(ligne, 0), m_atomes.GetElement(ligne, 1),
                         m_atomes.GetElement(ligne, 2));
        break;
    case 11:
        if (valide) {
            const int o = premierSelectionne(-1);
            // When the first selected row is the given one, the difference of positions would be a
            // null vector with no direction, so nothing is done.
            if (o >= 0 && o != ligne) {
                const Point po = position(m_positionsAtomes, o), pl = position(m_positionsAtomes, ligne);
                SetDirection(po.x - pl.x, po.y - pl.y, po.z - pl.z);
            }
        }
        break;
    case 20: {
        const int premier = valide ? ligne : premierSelectionne(-1);
        if (premier < 0) break;
        // Excluding the first row ensures that two different atoms are measured, even when the
        // given row is itself selected.
        const int second = premierSelectionne(premier);
        if (second < 0) break;
        // The positions are Cartesian: the distance holds on every cell.
        DistanceAtomes d;
        int coordination = 0;
        // The last argument leaves out the neighbour search, as only the text is wanted;
        // coordination comes back as -1 and is not read.
        GetInfoAtome(premier, d.atome1, coordination, false);
        GetInfoAtome(second, d.atome2, coordination, false);
        d.distance = FormatNombre(GetDistance(premier, second), 0, 3);
        // The element table holds nm; the sums are shown in pm.
        constexpr int kGenres[4] = {0, 1, 10, 2};
        const std::string& e1 = m_etiquettesAtomes[static_cast<std::size_t>(premier)];
        const std::string& e2 = m_etiquettesAtomes[static_cast<std::size_t>(second)];
        for (int i = 0; i < 4; ++i) {
            const auto rayon = [&](const std::string& etiquette) {
                // Kind 10 is looked up only for labels that carry a charge; a neutral one yields
                // 0, which leaves that sum empty.
                if (kGenres[i] == 10 && GetChargeFormule(etiquette) == 0) return 0.0;
                return GetRayonBySymbole(kGenres[i], etiquette) * 1000.0;
            };
            const double r1 = rayon(e1), r2 = rayon(e2);
            // A sum is given only when both radii are known. With 0.1 nm and 0.15 nm it is 100 +
            // 150 = 250; with one radius at 0 it stays 0 rather than showing half a sum.
            d.sommes[i] = r1 != 0 && r2 != 0 ? r1 + r2 : 0.0;
        }
        GetDialoguesCristal().AfficheDistance(d);
        break;
    }
    case 22: {
        const int j = valide ? ligne : premierSelectionne(-1);
        if (j < 0) break;
        const std::string& etiquette = m_etiquettesAtomes[static_cast<std::size_t>(j)];
        const std::string titre = std::string("Voisins de l'") +
                                  (GetChargeFormule(etiquette) != 0 ? "ion : " : "atome : ") + etiquette +
                                  " en [" + FormatFractionUsuelle(m_atomes.GetElement(j, 0), 2) + ", " +
                                  FormatFractionUsuelle(m_atomes.GetElement(j, 1), 2) + ", " +
                                  FormatFractionUsuelle(m_atomes.GetElement(j, 2), 2) + "]";
        // The dialogue gets a copy of the scene and its own atom table, so m_atomes is left alone
        // when AfficheVoisins returns false.
        const CCristal copie(*this);
        matrice atomes = m_atomes;
        // Only a table of this scene's shape can come back.
        if (GetDialoguesCristal().AfficheVoisins(copie, titre, j, atomes) &&
            atomes.GetNbLignes() == m_nbAtomes && atomes.GetNbColonnes() == kNbColonnesAtomes)
            m_atomes = atomes;
        break;
    }
    // Both codes take the same path: the number of neighbours, not the code, decides between
    // octahedron and tetrahedron.
    case 41:
    case 44:
        AjoutePolyedre(code, ligne);
        break;
    default:
        break;
    }
}

// Runs a command on the whole scene. Codes 0, 1 and 40 reset something and return at once. The
// others look for centres with coordination 6 (42, 43) or 4 (45, 46); the first code of each pair
// stops at the first centre found, the second goes through every row. New entries are appended to
// those already there.
void CCristal::CommandeScene(int code) {
    int coordonne = 0;
    bool tous = false;
    switch (code) {
    case 0:
        // This also shows every row again, restores its own colour and clears marks and selection;
        // the plane list is not touched by it and is emptied separately.
        AnnuleOperationsPlan();
        m_plans.clear();
        return;
    case 1:
        for (int j = 0; j < m_nbAtomes; ++j)
            m_atomes.GetElement(j, kColSelection) = 0.0;
        return;
    case 40:
        m_octaedres.clear();
        m_tetraedres.clear();
        return;
    case 42:
        coordonne = 6;
        break;
    case 43:
        coordonne = 6;
        tous = true;
        break;
    case 45:
        coordonne = 4;
        break;
    case 46:
        coordonne = 4;
        tous = true;
        break;
    default:
        return;
    }
    // Every row's neighbours: a long command on a large block, which the user may stop; a stopped command
    // adds no polyhedron.
    const CGrilleVoisins grille(*this);
    // New entries only go to the end of the lists, so cutting the lists back to these sizes undoes
    // exactly what this command added.
    const std::size_t nbOctaedres = m_octaedres.size(), nbTetraedres = m_tetraedres.size();
    CCommandBudget budget(m_nbAtomes);
    for (int j = 0; j < m_nbAtomes; ++j) {
        // Row 0 is handled before the budget is first asked, and on a stop j is the number of rows
        // already examined, as the message says.
        if (j > 0 && !budget.Continue(j)) {
            m_octaedres.resize(nbOctaedres);
            m_tetraedres.resize(nbTetraedres);
            ShowMessage(budget.Message(CompteFait(j, "atome examiné", "atomes examinés")), MessageKind::warning);
            return;
        }
        const std::vector<int> voisins = grille.Voisins(j);
        // An atom at the edge of the block, with neighbours missing on one side, gives -1 here and
        // is passed over.
        if (coordinationDe(j, voisins) != coordonne) continue;
        ajoutePolyedre(j, voisins);
        if (!tous) return;
    }
}

// Builds a neighbour grid for this one row. Code that loops over rows should hold one
// CGrilleVoisins and question it, as CommandeScene does.
std::vector<int> CCristal::GetVoisins(int ligne) const {
    if (!ligneValide(ligne)) return {};
    return CGrilleVoisins(*this).Voisins(ligne);
}

// Returns the number of neighbours if their mean position falls within 1 pm of the atom, that is
// if they surround it, and -1 otherwise. Neighbours at x = 200 and x = -200 around an atom at 0
// average to 0 and give 2; with only the one at 200, the mean is 200 away and the result is -1.
int CCristal::coordinationDe(int ligne, const std::vector<int>& voisins) const {
    if (voisins.empty()) return -1;
    Point g;
    for (int j : voisins) {
        const Point p = position(m_positionsAtomes, j);
        g.x += p.x;
        g.y += p.y;
        g.z += p.z;
    }
    const double n = static_cast<double>(voisins.size());
    const Point c = position(m_positionsAtomes, ligne);
    const double ecart = std::sqrt((g.x / n - c.x) * (g.x / n - c.x) + (g.y / n - c.y) * (g.y / n - c.y) +
                                   (g.z / n - c.z) * (g.z / n - c.z));
    return ecart < kToleranceVoisins ? static_cast<int>(voisins.size()) : -1;
}

// The text is filled in either case, with a fallback sentence for an invalid row. Coordination is
// -1 when calcul is false, as well as when the atom is not surrounded, so -1 alone does not mean
// failure; the return value tells that.
bool CCristal::GetInfoAtome(int ligne, std::string& texte, int& coordination, bool calcul) const {
    if (!ligneValide(ligne)) {
        texte = "Aucune information sur l'atome (ou l'ion)";
        coordination = -1;
        return false;
    }
    texte = m_etiquettesAtomes[static_cast<std::size_t>(ligne)] + " en [" +
            FormatFractionUsuelle(m_atomes.GetElement(ligne, 0), 2) + ", " +
            FormatFractionUsuelle(m_atomes.GetElement(ligne, 1), 2) + ", " +
            FormatFractionUsuelle(m_atomes.GetElement(ligne, 2), 2) + "]";
    coordination = -1;
    if (calcul) coordination = coordinationDe(ligne, GetVoisins(ligne));
    return true;
}

void CCristal::AjoutePolyedre(int, int ligne) {
    ajoutePolyedre(ligne, GetVoisins(ligne));
}

// Writes the entry "centre#vertex#vertex...". Six neighbours go to the octahedra and four to the
// tetrahedra; any other number, including none for an invalid row, adds nothing.
void CCristal::ajoutePolyedre(int ligne, const std::vector<int>& voisins) {
    if (voisins.size() != 6 && voisins.size() != 4) return;
    // Room for seven row numbers of a large block: one allocation an entry.
    std::string entree;
    entree.reserve(64);
    ajouteEntier(entree, ligne);
    if (voisins.size() == 6) {
        const Point c = position(m_positionsAtomes, ligne);
        // Each vertex is followed by the one opposite to it. If neighbours 0 and 5, 1 and 4, 2 and
        // 3 face each other, they are written 0, 5, 1, 4, 2, 3, so vertices 1-2, 3-4 and 5-6 are
        // opposite. The octahedron face table depends on this, as each face takes one vertex from
        // each pair. A vertex without an opposite is still written, which keeps the count at six.
        bool place[6] = {false, false, false, false, false, false};
        for (std::size_t i = 0; i < 6; ++i) {
            if (place[i]) continue;
            place[i] = true;
            ajouteSommet(entree, voisins[i]);
            const Point pi = position(m_positionsAtomes, voisins[i]);
            for (std::size_t k = i + 1; k < 6; ++k) {
                if (place[k] ||
                    !milieuAuCentre(pi, position(m_positionsAtomes, voisins[k]), c, kToleranceOpposes))
                    continue;
                place[k] = true;
                ajouteSommet(entree, voisins[k]);
            }
        }
        m_octaedres.push_back(std::move(entree));
    } else {
        for (int j : voisins)
            ajouteSommet(entree, j);
        m_tetraedres.push_back(std::move(entree));
    }
}

// Polyhedra are numbered with the octahedra first: with 3 octahedra, p = 4 is the second
// tetrahedron. A result with nbLignes at 0 means no usable polyhedron, and the getters then count
// and draw nothing.
CCristal::PolyedreLu CCristal::LitPolyedre(int p) const {
    PolyedreLu poly;
    const int nbOctaedres = static_cast<int>(m_octaedres.size());
    if (p < 0 || p >= GetNbPolyedres()) return poly;
    const bool octaedre = p < nbOctaedres;
    const std::string& entree = octaedre ? m_octaedres[static_cast<std::size_t>(p)]
                                         : m_tetraedres[static_cast<std::size_t>(p - nbOctaedres)];
    // The centre and six vertices, or the centre and four. "5#1#2#3#4" has four separators and so
    // five fields.
    const int attendu = octaedre ? 7 : 5;
    // Entries come from files too: a wrong count or a row outside this scene gives no polyhedron.
    if (std::count(entree.begin(), entree.end(), '#') + 1 != attendu) return poly;
    // Plain row numbers read directly, anything else through the general reader.
    const std::string_view texte(entree);
    std::size_t debut = 0;
    for (int i = 0; i < attendu; ++i) {
        // The last field has no separator after it: find returns npos and min brings it back to
        // the end of the text. The separator count checked above keeps debut within the text on
        // each turn, which substr requires.
        const std::size_t fin = std::min(texte.find('#', debut), texte.size());
        const std::string_view champ = texte.substr(debut, fin - debut);
        int j = 0;
        // Nine digits at most stay below the largest 32-bit int, so the sum in the loop cannot
        // overflow; an empty or longer field goes to ParseEntier.
        if (!champ.empty() && champ.size() <= 9 &&
            std::all_of(champ.begin(), champ.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
            for (const char ch : champ)
                j = j * 10 + (ch - '0');
        } else {
            j = ParseEntier(champ);
        }
        if (!ligneValide(j)) return PolyedreLu{};
        poly.lignes[i] = j;
        debut = fin + 1;
    }
    // Set only once every row has proved valid, since a non-zero count is what marks the
    // polyhedron as usable.
    poly.nbLignes = attendu;
    if (octaedre) {
        // Pairs of vertices, skipping the opposite ones (whose midpoint is the centre).
        Point sommets[7];
        for (int i = 0; i < 7; ++i)
            sommets[i] = position(m_positionsAtomes, poly.lignes[i]);
        // Six vertices make 15 pairs; leaving out three opposite ones gives the 12 edges that
        // GetNbAretes announces. Vertex 0 is the centre and takes no part.
        for (int a = 1; a <= 6; ++a)
            for (int b = a + 1; b <= 6; ++b) {
                if (milieuAuCentre(sommets[a], sommets[b], sommets[0], kToleranceVoisins)) continue;
                poly.aretes[poly.nbAretes][0] = a;
                poly.aretes[poly.nbAretes][1] = b;
                ++poly.nbAretes;
            }
    } else {
        for (const auto& arete : kAretesTetraedre) {
            poly.aretes[poly.nbAretes][0] = arete[0];
            poly.aretes[poly.nbAretes][1] = arete[1];
            ++poly.nbAretes;
        }
    }
    return poly;
}

int CCristal::GetNbPolyedres() const {
    return static_cast<int>(m_octaedres.size() + m_tetraedres.size());
}

// Bits 1, 2 and 4 of m_optionsPolyedres switch on bonds, edges and faces. The overloads that take
// an index parse the entry again on each call, so a drawing loop does better to call LitPolyedre
// once and pass the result to the other overloads.
int CCristal::GetNbLiaisons(int p) const {
    return (m_optionsPolyedres & 1) ? GetNbLiaisons(LitPolyedre(p)) : 0;
}

int CCristal::GetNbAretes(int p) const {
    return (m_optionsPolyedres & 2) ? GetNbAretes(LitPolyedre(p)) : 0;
}

int CCristal::GetNbFaces(int p) const {
    return (m_optionsPolyedres & 4) ? GetNbFaces(LitPolyedre(p)) : 0;
}

void CCristal::GetLiaison(int p, int k, double& xc, double& yc, double& zc, double& x, double& y,
                          double& z) const {
    if (m_optionsPolyedres & 1) GetLiaison(LitPolyedre(p), k, xc, yc, zc, x, y, z);
}

void CCristal::GetArete(int p, int k, double& x1, double& y1, double& z1, double& x2, double& y2,
                        double& z2) const {
    if (m_optionsPolyedres & 2) GetArete(LitPolyedre(p), k, x1, y1, z1, x2, y2, z2);
}

void CCristal::GetFace(int p, int k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2,
                       double& x3, double& y3, double& z3) const {
    if (m_optionsPolyedres & 4) GetFace(LitPolyedre(p), k, x1, y1, z1, x2, y2, z2, x3, y3, z3);
}

int CCristal::GetNbLiaisons(const PolyedreLu& poly) const {
    if (!(m_optionsPolyedres & 1)) return 0;
    return poly.nbLignes == 0 ? 0 : poly.nbLignes - 1;
}

int CCristal::GetNbAretes(const PolyedreLu& poly) const {
    if (!(m_optionsPolyedres & 2)) return 0;
    return poly.nbLignes == 7 ? 12 : poly.nbLignes == 5 ? 6 : 0;
}

int CCristal::GetNbFaces(const PolyedreLu& poly) const {
    if (!(m_optionsPolyedres & 4)) return 0;
    return poly.nbLignes == 7 ? 8 : poly.nbLignes == 5 ? 4 : 0;
}

void CCristal::GetLiaison(const PolyedreLu& poly, int k, double& xc, double& yc, double& zc, double& x, double& y,
                          double& z) const {
    if (!(m_optionsPolyedres & 1)) return;
    // Bond k joins the centre to vertex k + 1, so an octahedron accepts k from 0 to 5. Outside
    // that range the outputs keep whatever the caller had in them.
    if (k < 0 || k + 1 >= poly.nbLignes) return;
    const Point c = position(m_positionsAtomes, poly.lignes[0]), s = position(m_positionsAtomes, poly.lignes[k + 1]);
    xc = c.x;
    yc = c.y;
    zc = c.z;
    x = s.x;
    y = s.y;
    z = s.z;
}

void CCristal::GetArete(const PolyedreLu& poly, int k, double& x1, double& y1, double& z1, double& x2, double& y2,
                        double& z2) const {
    // The bound is the number of edges really listed in poly, and each edge holds vertex numbers
    // that must go through poly.lignes to become rows.
    if (!(m_optionsPolyedres & 2) || k < 0 || k >= poly.nbAretes) return;
    const Point a = position(m_positionsAtomes, poly.lignes[poly.aretes[k][0]]),
                b = position(m_positionsAtomes, poly.lignes[poly.aretes[k][1]]);
    x1 = a.x;
    y1 = a.y;
    z1 = a.z;
    x2 = b.x;
    y2 = b.y;
    z2 = b.z;
}

// Gives the three corners of face k in an order whose normal points away from the centre. The
// outputs are left as they were when faces are switched off, k is out of range or the polyhedron
// is empty.
void CCristal::GetFace(const PolyedreLu& poly, int k, double& x1, double& y1, double& z1, double& x2, double& y2,
                       double& z2, double& x3, double& y3, double& z3) const {
    if (!(m_optionsPolyedres & 4) || k < 0) return;
    const int* face = nullptr;
    if (poly.nbLignes == 7 && k < 8)
        face = kFacesOctaedre[k];
    else if (poly.nbLignes == 5 && k < 4)
        face = kFacesTetraedre[k];
    if (!face) return;
    const auto sommet = [&](int i) { return position(m_positionsAtomes, poly.lignes[i]); };
    const Point c = sommet(0), p1 = sommet(face[0]);
    Point p2 = sommet(face[1]), p3 = sommet(face[2]);
    const double ux = p2.x - p1.x, uy = p2.y - p1.y, uz = p2.z - p1.z;
    const double vx = p3.x - p2.x, vy = p3.y - p2.y, vz = p3.z - p2.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // A normal on the same side as the centre points inwards, and swapping two corners reverses
    // it. With the centre at 0 and corners (1,0,0), (0,1,0), (0,0,1), the normal is (1,1,1) and
    // the product is -1, so the order is kept.
    if (nx * (c.x - p1.x) + ny * (c.y - p1.y) + nz * (c.z - p1.z) > 0) std::swap(p2, p3);
    x1 = p1.x;
    y1 = p1.y;
    z1 = p1.z;
    x2 = p2.x;
    y2 = p2.y;
    z2 = p2.z;
    x3 = p3.x;
    y3 = p3.y;
    z3 = p3.z;
}

// Straight distance between Cartesian positions, or -1 if either row is invalid, a value no real
// distance can take.
double CCristal::GetDistance(int ligne1, int ligne2) const {
    if (!ligneValide(ligne1) || !ligneValide(ligne2)) return -1.0;
    const Point a = position(m_positionsAtomes, ligne1), b = position(m_positionsAtomes, ligne2);
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}


namespace {
// What tells a row from the others on any block: fractional coordinates count cells from the block's corner,
// which stays where it is when the counts change.
std::string cleLigne(const std::string& etiquette, int genre, double u, double v, double w) {
    std::string cle = etiquette;
    cle += '#';
    ajouteEntier(cle, genre);
    // Rounding to a millionth of a cell lets the same place reached through different sums give
    // the same key: one third becomes 333333 either way.
    for (const double t : {u, v, w}) {
        cle += '#';
        cle += std::to_string(std::llround(t * 1e6));
    }
    return cle;
}
} // namespace

// Describes each polyhedron by its centre's key and its rank among rows sharing that key, so it
// can be found after row numbers change. An entry whose vertices are not exactly the present
// neighbours of its centre is left out and sets tousJustes to false. With no polyhedron the result
// is empty and tousJustes true.
std::vector<CCristal::AncrePolyedre> CCristal::ancresPolyedres(bool& tousJustes) const {
    tousJustes = true;
    std::vector<AncrePolyedre> ancres;
    const int nbPolyedres = GetNbPolyedres();
    if (nbPolyedres == 0) return ancres;
    const CGrilleVoisins grille(*this);
    std::map<std::string, int> vus;
    std::vector<int> rangs(static_cast<std::size_t>(m_nbAtomes), 0);
    std::vector<std::string> cles(static_cast<std::size_t>(m_nbAtomes));
    for (int j = 0; j < m_nbAtomes; ++j) {
        cles[static_cast<std::size_t>(j)] =
            cleLigne(m_etiquettesAtomes[static_cast<std::size_t>(j)], GetGenreLigne(j), m_atomes.GetElement(j, 0),
                     m_atomes.GetElement(j, 1), m_atomes.GetElement(j, 2));
        // The first row with a key gets rank 0, the next 1. Equal keys do occur: atoms of one
        // motif element are stored with the same fractional coordinates, so two with the same
        // label differ only by rank.
        rangs[static_cast<std::size_t>(j)] = vus[cles[static_cast<std::size_t>(j)]]++;
    }
    for (int p = 0; p < nbPolyedres; ++p) {
        const PolyedreLu poly = LitPolyedre(p);
        std::vector<int> voisins;
        bool juste = poly.nbLignes > 0;
        if (juste) {
            voisins = grille.Voisins(poly.lignes[0]);
            std::vector<int> sommets(poly.lignes + 1, poly.lignes + poly.nbLignes);
            std::vector<int> tries = voisins;
            // Entries list vertices in opposite pairs while the grid has its own order, so both
            // are sorted before being compared as sets.
            std::sort(sommets.begin(), sommets.end());
            std::sort(tries.begin(), tries.end());
            juste = sommets == tries;
        }
        if (!juste) {
            tousJustes = false;
            continue;
        }
        const std::size_t c = static_cast<std::size_t>(poly.lignes[0]);
        AncrePolyedre a;
        a.octaedre = poly.nbLignes == 7;
        // Remembers whether the centre was surrounded, so that reposePolyedres does not put the
        // polyhedron back on a centre that no longer is.
        a.entoure = coordinationDe(poly.lignes[0], voisins) > 0;
        a.cle = cles[c];
        a.rang = rangs[c];
        ancres.push_back(std::move(a));
    }
    return ancres;
}

// Replaces both lists with polyhedra rebuilt on the present rows. An anchor is dropped when its
// centre is no longer in the block, when the number of neighbours no longer suits its shape, or
// when a centre that was surrounded has ceased to be.
void CCristal::reposePolyedres(const std::vector<AncrePolyedre>& ancres) {
    m_octaedres.clear();
    m_tetraedres.clear();
    if (ancres.empty() || m_nbAtomes == 0) return;
    // Only the keys asked for get a list, so the pass over a large block stores just the rows that
    // may serve. Rows are added in table order, the order in which the ranks were given.
    std::map<std::string, std::vector<int>> lignes;
    for (const AncrePolyedre& a : ancres)
        lignes.emplace(a.cle, std::vector<int>());
    for (int j = 0; j < m_nbAtomes; ++j) {
        const auto it = lignes.find(cleLigne(m_etiquettesAtomes[static_cast<std::size_t>(j)], GetGenreLigne(j),
                                             m_atomes.GetElement(j, 0), m_atomes.GetElement(j, 1),
                                             m_atomes.GetElement(j, 2)));
        if (it != lignes.end()) it->second.push_back(j);
    }
    const CGrilleVoisins grille(*this);
    for (const AncrePolyedre& a : ancres) {
        const std::vector<int>& candidats = lignes[a.cle];
        if (a.rang >= static_cast<int>(candidats.size())) continue;
        const int j = candidats[static_cast<std::size_t>(a.rang)];
        const std::vector<int> voisins = grille.Voisins(j);
        if (voisins.size() != (a.octaedre ? 6u : 4u)) continue;
        if (a.entoure && coordinationDe(j, voisins) <= 0) continue;
        ajoutePolyedre(j, voisins);
    }
}

// Puts polyhedra read with row numbers onto the present block. If some entry does not match its
// neighbours here, other block sizes are built until one makes every entry match, and the anchors
// found there are used. Model 27 is not tried, as its scene does not depend on the cell counts.
void CCristal::recalePolyedresLus() {
    bool tousJustes = true;
    std::vector<AncrePolyedre> ancres = ancresPolyedres(tousJustes);
    // The rows of the block the entries were made on, when it was not the one saved; a few small blocks are
    // tried, the likely ones.
    constexpr int kMaxEssai = 4;
    for (int nx = 1; !tousJustes && m_codeModele != 27 && nx <= kMaxEssai; ++nx)
        for (int ny = 1; !tousJustes && ny <= kMaxEssai; ++ny)
            for (int nz = 1; !tousJustes && nz <= kMaxEssai; ++nz) {
                if (nx == m_nbMaillesX && ny == m_nbMaillesY && nz == m_nbMaillesZ) continue;
                CCristal essai(*this);
                // The lists are emptied before the trial scene is built, because ConstruitScene
                // would drop or renumber the entries; the raw ones are put back afterwards to be
                // judged against the trial rows.
                essai.m_octaedres.clear();
                essai.m_tetraedres.clear();
                essai.SetNbMailles(nx, ny, nz);
                essai.ConstruitScene();
                essai.m_octaedres = m_octaedres;
                essai.m_tetraedres = m_tetraedres;
                bool justes = false;
                std::vector<AncrePolyedre> trouvees = essai.ancresPolyedres(justes);
                if (justes) {
                    ancres = std::move(trouvees);
                    tousJustes = true;
                }
            }
    // If no trial size fitted, these are still the anchors of the present block, and only the
    // entries that match it remain.
    reposePolyedres(ancres);
}
