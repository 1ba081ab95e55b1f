/*
 * Answers geometric questions about the rows of a crystal scene: which are nearest to a given row,
 * how they rank by distance and what angle three of them make. The grid copies the positions when
 * it is built and sorts the candidate rows into buckets, so later queries no longer read the
 * crystal and do not see its later changes. A query searches outward from the row's own bucket, or
 * falls back on a scan of every row when a coordinate is not finite. The ranking works on
 * distances supplied by the caller, and the angle functions read the crystal directly.
 */
#include "core/studies/crystal/VoisinsCristal.h"

#include "core/studies/crystal/Cristal.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Rows whose distance is within this of the nearest one are neighbours (pm).
constexpr double kToleranceVoisins = 1.0;
// The nearest distance a search starts from (pm).
constexpr double kPlusProcheInitial = 1e10;
// About this many candidates per bucket.
constexpr double kParCase = 3.0;
// Bounds the size of the bucket table for long, thin blocks, where the average filling alone would
// ask for very small buckets.
constexpr int kMaxCasesParAxe = 256;

double carreDistance(double x, double y, double z, double cx, double cy, double cz) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) + (z - cz) * (z - cz);
}

double distance(double x, double y, double z, double cx, double cy, double cz) {
    return std::sqrt(carreDistance(x, y, z, cx, cy, cz));
}
} // namespace

// Two passes fill the grid: the first copies the positions and measures the box of the candidates,
// the second counts and places them by bucket. Site centres keep their position, so they can be
// queried, but they neither widen the box nor enter a bucket.
CGrilleVoisins::CGrilleVoisins(const CCristal& cristal) : m_nbLignes(cristal.GetNbAtomes()) {
    const matrice& p = cristal.GetPositionsAtomes();
    const std::size_t n = static_cast<std::size_t>(m_nbLignes);
    m_positions.resize(3 * n);
    m_candidat.assign(n, 0);
    double bas[3] = {0, 0, 0}, haut[3] = {0, 0, 0};
    int nbCandidats = 0;
    for (int j = 0; j < m_nbLignes; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        for (int k = 0; k < 3; ++k) {
            const double v = p.GetElement(j, k);
            m_positions[3 * u + static_cast<std::size_t>(k)] = v;
            // Tested before site centres are skipped, so a coordinate of theirs that is not finite
            // also turns the grid off.
            if (!std::isfinite(v)) m_parTous = true;
        }
        if (cristal.GetGenreLigne(j) == CCristal::kCentreSite) continue;
        m_candidat[u] = 1;
        for (int k = 0; k < 3; ++k) {
            const double v = m_positions[3 * u + static_cast<std::size_t>(k)];
            if (nbCandidats == 0 || v < bas[k]) bas[k] = v;
            if (nbCandidats == 0 || v > haut[k]) haut[k] = v;
        }
        ++nbCandidats;
    }
    if (m_parTous || nbCandidats == 0) return;

    // Bucket edge: kParCase candidates per bucket on average over the block (a flat or straight block
    // counted with a thin thickness), never more than kMaxCasesParAxe buckets along an axis.
    const double etendueMax = std::max({haut[0] - bas[0], haut[1] - bas[1], haut[2] - bas[2]});
    if (etendueMax > 0) {
        double volume = 1.0;
        for (int k = 0; k < 3; ++k)
            volume *= std::max(haut[k] - bas[k], etendueMax * 1e-3);
        // For 3000 candidates in a cube of 1000 pm, the cube root of 1e9 · 3 / 3000 gives an edge
        // of 100 pm, well above the floor of 1000 / 256. When all candidates share one point the
        // extent is 0 and the edge keeps its initial 1 pm, so the divisions below stay defined.
        m_pas = std::max(std::cbrt(volume * kParCase / nbCandidats), etendueMax / kMaxCasesParAxe);
    }
    for (int k = 0; k < 3; ++k) {
        m_origine[k] = bas[k];
        // The extra bucket receives the candidates on the upper face: 1000 / 100 + 1 makes 11
        // buckets, and a row at exactly 1000 pm falls in the last one.
        m_nb[k] = std::clamp(static_cast<int>((haut[k] - bas[k]) / m_pas) + 1, 1, kMaxCasesParAxe + 1);
    }
    const std::size_t nbCases = static_cast<std::size_t>(m_nb[0]) * static_cast<std::size_t>(m_nb[1]) *
                                static_cast<std::size_t>(m_nb[2]);
    std::vector<int> caseDe(n, -1);
    m_debuts.assign(nbCases + 1, 0);
    for (int j = 0; j < m_nbLignes; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        if (!m_candidat[u]) continue;
        const int c = case_(m_positions[3 * u], m_origine[0], m_nb[0]) +
                      m_nb[0] * (case_(m_positions[3 * u + 1], m_origine[1], m_nb[1]) +
                                 m_nb[1] * case_(m_positions[3 * u + 2], m_origine[2], m_nb[2]));
        caseDe[u] = c;
        // Counts are stored one place ahead, so that the running sum turns them into start
        // positions: counts 2, 0, 3 become 0, 2, 2, 5, and bucket c occupies the places from
        // m_debuts[c] up to, but not including, m_debuts[c + 1].
        ++m_debuts[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 0; c < nbCases; ++c)
        m_debuts[c + 1] += m_debuts[c];
    // A moving copy of the starts gives the next free place in each bucket. Going through the rows
    // in table order then keeps that order inside a bucket.
    std::vector<int> suivant(m_debuts.begin(), m_debuts.end() - 1);
    m_lignes.resize(static_cast<std::size_t>(nbCandidats));
    m_xyz.resize(3 * static_cast<std::size_t>(nbCandidats));
    for (int j = 0; j < m_nbLignes; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        if (caseDe[u] < 0) continue;
        const std::size_t i = static_cast<std::size_t>(suivant[static_cast<std::size_t>(caseDe[u])]++);
        m_lignes[i] = j;
        for (std::size_t k = 0; k < 3; ++k)
            m_xyz[3 * i + k] = m_positions[3 * u + k];
    }
}

// Values outside the box are brought to the nearest end bucket, which matters for a site centre
// lying beyond the candidates. The comparison is made on the double, before the cast, so a far
// value cannot overflow the int.
int CGrilleVoisins::case_(double valeur, double origine, int nb) const {
    const double c = std::floor((valeur - origine) / m_pas);
    if (!(c > 0)) return 0;
    return c >= nb - 1 ? nb - 1 : static_cast<int>(c);
}

// Two passes are needed because the nearest distance is known only after the first. Rows not
// examined keep -1 and a NaN distance fails every comparison, so neither can enter the answer.
std::vector<int> CGrilleVoisins::voisinsParTous(int ligne) const {
    const std::size_t l = static_cast<std::size_t>(ligne);
    const double cx = m_positions[3 * l], cy = m_positions[3 * l + 1], cz = m_positions[3 * l + 2];
    std::vector<double> distances(static_cast<std::size_t>(m_nbLignes), -1.0);
    double plusProche = kPlusProcheInitial;
    for (int j = 0; j < m_nbLignes; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        if (j == ligne || !m_candidat[u]) continue;
        const double d = distance(m_positions[3 * u], m_positions[3 * u + 1], m_positions[3 * u + 2], cx, cy, cz);
        distances[u] = d;
        if (d < plusProche) plusProche = d;
    }
    std::vector<int> voisins;
    for (int j = 0; j < m_nbLignes; ++j) {
        const double d = distances[static_cast<std::size_t>(j)];
        if (d >= 0 && std::fabs(d - plusProche) < kToleranceVoisins) voisins.push_back(j);
    }
    return voisins;
}

// The tests come in this order because the bucket arrays are empty both in the scan mode and when
// there is no candidate; past them, the arrays can be indexed.
std::vector<int> CGrilleVoisins::Voisins(int ligne) const {
    if (ligne < 0 || ligne >= m_nbLignes) return {};
    if (m_parTous) return voisinsParTous(ligne);
    if (m_lignes.empty()) return {};
    const std::size_t l = static_cast<std::size_t>(ligne);
    const double centre[3] = {m_positions[3 * l], m_positions[3 * l + 1], m_positions[3 * l + 2]};
    const double cx = centre[0], cy = centre[1], cz = centre[2];
    const int c0[3] = {case_(cx, m_origine[0], m_nb[0]), case_(cy, m_origine[1], m_nb[1]),
                       case_(cz, m_origine[2], m_nb[2])};
    // The rows that may still be neighbours, with their distances; the nearest distance found so far. A row
    // farther than the nearest distance plus the tolerance never becomes one, as that distance only falls.
    std::vector<std::pair<int, double>> vus;
    vus.reserve(16);
    double plusProche = kPlusProcheInitial;
    // Squares first, a root only for the few rows that may be kept; the bound is a shade wide, so that the
    // test on the distance itself decides.
    const auto limiteCarree = [&plusProche] {
        return (plusProche + kToleranceVoisins) * (plusProche + kToleranceVoisins) * (1.0 + 1e-9);
    };
    double limite = limiteCarree();
    const auto examine = [&](int caseX, int caseY, int caseZ) {
        const std::size_t c = static_cast<std::size_t>(caseX + m_nb[0] * (caseY + m_nb[1] * caseZ));
        const int fin = m_debuts[c + 1];
        for (int i = m_debuts[c]; i < fin; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            const double d2 = carreDistance(m_xyz[3 * u], m_xyz[3 * u + 1], m_xyz[3 * u + 2], cx, cy, cz);
            // A distance of 1e10 pm or more is never taken as the nearest, and until a first row
            // is found this bound lets nearly everything through. It then tightens with each
            // nearer row.
            if (d2 > limite) continue;
            const int j = m_lignes[u];
            // The row is excluded by its index, not by its distance: another row at the same place
            // counts as a neighbour at distance 0.
            if (j == ligne) continue;
            const double d = std::sqrt(d2);
            if (d >= plusProche + kToleranceVoisins) continue;
            vus.emplace_back(j, d);
            if (d < plusProche) {
                plusProche = d;
                limite = limiteCarree();
            }
        }
    };
    // The least distance from the row to a bucket beyond ring r, from the faces of the block of rings 0 to r;
    // infinite when no bucket is left.
    const auto auDela = [&](int r) {
        double borne = std::numeric_limits<double>::infinity();
        for (int k = 0; k < 3; ++k) {
            // With buckets of 100 pm and a row 250 pm from the origin, ring 0 leaves 50 pm to
            // either face and ring 1 leaves 150 pm. A side with no bucket left sets no limit.
            if (c0[k] - r > 0) borne = std::min(borne, centre[k] - (m_origine[k] + (c0[k] - r) * m_pas));
            if (c0[k] + r < m_nb[k] - 1)
                borne = std::min(borne, m_origine[k] + (c0[k] + r + 1) * m_pas - centre[k]);
        }
        return borne;
    };
    // Covers the rounding of the bucketing by far.
    const double marge = 1e-6 * m_pas;
    const int rayonMax = std::max({m_nb[0], m_nb[1], m_nb[2]});
    for (int r = 0; r <= rayonMax; ++r) {
        // The buckets at r steps (the largest of the three) from the row's own.
        const int zmin = std::max(c0[2] - r, 0), zmax = std::min(c0[2] + r, m_nb[2] - 1);
        const int ymin = std::max(c0[1] - r, 0), ymax = std::min(c0[1] + r, m_nb[1] - 1);
        const int xmin = std::max(c0[0] - r, 0), xmax = std::min(c0[0] + r, m_nb[0] - 1);
        for (int z = zmin; z <= zmax; ++z)
            for (int y = ymin; y <= ymax; ++y) {
                // On the faces of the ring in y or z the whole line of x is new; elsewhere only
                // its two ends are, the inside having been seen in earlier rings. Each bucket is
                // thus examined once and no row can be listed twice.
                if (std::abs(z - c0[2]) == r || std::abs(y - c0[1]) == r) {
                    for (int x = xmin; x <= xmax; ++x)
                        examine(x, y, z);
                } else {
                    if (c0[0] - r >= 0) examine(c0[0] - r, y, z);
                    if (r > 0 && c0[0] + r < m_nb[0]) examine(c0[0] + r, y, z);
                }
            }
        // With a nearest distance of 140 pm, a bound of 150 pm exceeds 141 and ends the search. An
        // infinite bound ends it too, even if no neighbour was found.
        if (auDela(r) - marge > plusProche + kToleranceVoisins) break;
    }
    std::vector<int> voisins;
    voisins.reserve(vus.size());
    // Rows kept early may have been overtaken by a nearer one, so they are tested again against
    // the final distance. The test is strict: with a nearest at 250 pm, 250.9 stays and 251 goes.
    for (const auto& [j, d] : vus)
        if (std::fabs(d - plusProche) < kToleranceVoisins) voisins.push_back(j);
    // Rows were met bucket by bucket, so table order has to be restored.
    std::sort(voisins.begin(), voisins.end());
    return voisins;
}

// Sorts the indices by distance first, then cuts the result into groups and puts each group back
// in table order. The chosen atom's own distance is not looked at.
bool OrdreParDistance(const std::vector<double>& distances, int choisi, std::vector<int>& ordre) {
    ordre.clear();
    const int n = static_cast<int>(distances.size());
    if (choisi < 0 || choisi >= n) return false;
    std::vector<int> autres;
    autres.reserve(distances.size());
    for (int i = 0; i < n; ++i) {
        if (i == choisi) continue;
        const double d = distances[static_cast<std::size_t>(i)];
        // Refusing NaN here also keeps the comparison used by the sort consistent.
        if (!std::isfinite(d) || d < 0.0) return false;
        autres.push_back(i);
    }
    const auto d = [&](int i) { return distances[static_cast<std::size_t>(i)]; };
    std::stable_sort(autres.begin(), autres.end(), [&](int a, int b) { return d(a) < d(b); });
    ordre.reserve(distances.size());
    ordre.push_back(choisi);
    for (std::size_t i = 0; i < autres.size();) {
        const double niveau = d(autres[i]);
        std::size_t j = i;
        // The gap is measured from the first of the group, not from the previous atom: 100.000 and
        // 100.008 go together, but 100.016 opens a new group. The first atom always passes, so
        // every turn of the outer loop advances.
        while (j < autres.size() && d(autres[j]) - niveau <= 0.01)
            ++j;
        std::sort(autres.begin() + static_cast<std::ptrdiff_t>(i), autres.begin() + static_cast<std::ptrdiff_t>(j));
        ordre.insert(ordre.end(), autres.begin() + static_cast<std::ptrdiff_t>(i),
                     autres.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    return true;
}

double GetAngle(const CCristal& cristal, int ligne1, int sommet, int ligne2) {
    const int n = cristal.GetNbAtomes();
    const auto valide = [n](int j) { return j >= 0 && j < n; };
    if (!valide(ligne1) || !valide(sommet) || !valide(ligne2)) return -1.0;
    const matrice& p = cristal.GetPositionsAtomes();
    double u[3], v[3], nu = 0, nv = 0, uv = 0;
    for (int k = 0; k < 3; ++k) {
        u[k] = p.GetElement(ligne1, k) - p.GetElement(sommet, k);
        v[k] = p.GetElement(ligne2, k) - p.GetElement(sommet, k);
        nu += u[k] * u[k];
        nv += v[k] * v[k];
        uv += u[k] * v[k];
    }
    if (!(nu > 0.0) || !(nv > 0.0)) return -1.0;
    // Rounding can push the cosine of aligned atoms just past 1 or −1, where acos would give NaN.
    const double c = std::clamp(uv / std::sqrt(nu * nv), -1.0, 1.0);
    return std::acos(c) * 180.0 / 3.14159265358979323846;
}

// The given row is left out of the selection even when it is selected itself, so two others are
// needed beside it. A degenerate angle comes back from GetAngle as -1 and is shown as dashes.
std::string TexteAngles(const CCristal& cristal, int ligne) {
    const int n = cristal.GetNbAtomes();
    const bool valide = ligne >= 0 && ligne < n;
    std::vector<int> selection;
    for (int j = 0; j < n; ++j)
        if (cristal.GetAtomes().GetElement(j, CCristal::kColSelection) > 0 && j != ligne) selection.push_back(j);
    const auto angle = [&cristal](int a, int sommet, int b) {
        std::string texte;
        int coordination = 0;
        cristal.GetInfoAtome(sommet, texte, coordination, false);
        const double v = GetAngle(cristal, a, sommet, b);
        return "Angle au sommet " + texte + " : " + (v < 0 ? std::string("---") : FormatNombreFixe1(v)) + "°";
    };
    if (valide && selection.size() == 2) return angle(selection[0], ligne, selection[1]);
    if (!valide && selection.size() == 3)
        return angle(selection[1], selection[0], selection[2]) + "\n" + angle(selection[0], selection[1], selection[2]) +
               "\n" + angle(selection[0], selection[2], selection[1]);
    return {};
}
