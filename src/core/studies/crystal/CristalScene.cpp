/*
 * Builds the rows of a crystal scene, atoms, added atoms and site centres, and derives density,
 * packing and extent from them. ConstruitScene notes the polyhedra by key, then walks the block,
 * or the prism for model 27, twice: once to count and once to fill tables made at that size. Both
 * walks pass each row to ligneScene, and Repere turns fractional coordinates into Cartesian ones
 * centred on the block. Changes to cell counts or site options show only after the next
 * ConstruitScene. The calculated values read the rows of the last build, so they need one first.
 */
#include "core/studies/crystal/Cristal.h"

#include "core/species/FormulaHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The Cartesian frame of the scene: unit vectors along a, b, c and the block's shift.
struct CCristal::Repere {
    double a = 0, b = 0, c = 0;
    double ea[3] = {1, 0, 0};
    double eb[3] = {0, 1, 0};
    double ec[3] = {0, 0, 1};
    // The fractional point that lands on the Cartesian origin.
    double hx = 0, hy = 0, hz = 0;

    void cartesien(double u, double v, double w, double dx, double dy, double dz, double& x, double& y,
                   double& z) const {
        // Fractional coordinates are scaled by the cell lengths, while dx, dy, dz are already
        // lengths and run along the cell axes, not along x, y, z. With a = 400, u = 1, hx = 0.5
        // and dx = 10, pa is 210.
        const double pa = (u - hx) * a + dx, pb = (v - hy) * b + dy, pc = (w - hz) * c + dz;
        x = pa * ea[0] + pb * eb[0] + pc * ec[0];
        y = pa * ea[1] + pb * eb[1] + pc * ec[1];
        z = pa * ea[2] + pb * eb[2] + pc * ec[2];
    }
};

// Lays a along x and b in the xy plane, then finds c from the three angles, so the frame follows
// any cell shape.
CCristal::Repere CCristal::repere() const {
    Repere r;
    double alpha = 0, beta = 0, gamma = 0;
    m_maille.GetLongueurs(r.a, r.b, r.c);
    m_maille.GetAngles(alpha, beta, gamma);
    alpha *= kDegresEnRadians;
    beta *= kDegresEnRadians;
    gamma *= kDegresEnRadians;
    r.eb[0] = std::cos(gamma);
    r.eb[1] = std::sin(gamma);
    r.ec[0] = std::cos(beta);
    // Follows from the scalar product of eb and ec, which must equal cos(alpha).
    r.ec[1] = (std::cos(alpha) - std::cos(beta) * std::cos(gamma)) / std::sin(gamma);
    // The height that makes ec a unit vector, written as a product. With three right angles it is
    // (0 + 1) * (1 - 0) = 1, and ec is (0, 0, 1).
    r.ec[2] = std::sqrt((std::cos(alpha) - std::cos(gamma + beta)) * (std::cos(beta - gamma) - std::cos(alpha))) /
              std::sin(gamma);
    // The prism has a fixed size and so a fixed centre; a block is centred at half its counts, 1.5
    // along an axis of 3 cells.
    if (m_codeModele == 27) {
        r.hx = 0.0;
        r.hy = 1.0;
        r.hz = 0.5;
    } else {
        r.hx = m_nbMaillesX * 0.5;
        r.hy = m_nbMaillesY * 0.5;
        r.hz = m_nbMaillesZ * 0.5;
    }
    return r;
}

void CCristal::Cartesien(double u, double v, double w, double dx, double dy, double dz, double& x, double& y,
                         double& z) const {
    repere().cartesien(u, v, w, dx, dy, dz, x, y, z);
}

// A row outside the table counts as a motif atom.
CCristal::GenreLigne CCristal::GetGenreLigne(int j) const {
    if (j < 0 || j >= static_cast<int>(m_genresAtomes.size())) return kAtomeMotif;
    return static_cast<GenreLigne>(m_genresAtomes[static_cast<std::size_t>(j)]);
}

// Adds one row, or only counts it. u, v, w are the fractional coordinates kept in the table, while
// pu, pv, pw with the offsets give the drawn position; the prism's corners make the two differ.
// While counting, the tables are not touched, as they still have their former size.
void CCristal::ligneScene(bool compter, int& n, const std::string& etiquette, double rayon, COLORREF couleur,
                          GenreLigne genre, const Repere& r, double u, double v, double w, double pu, double pv,
                          double pw, double dx, double dy, double dz) {
    if (!compter) {
        m_etiquettesAtomes[static_cast<std::size_t>(n)] = etiquette;
        m_genresAtomes[static_cast<std::size_t>(n)] = genre;
        m_rayonsAtomes.GetElement(n) = rayon;
        m_couleursAtomes.GetElement(n) = static_cast<double>(couleur);
        m_atomes.GetElement(n, 0) = u;
        m_atomes.GetElement(n, 1) = v;
        m_atomes.GetElement(n, 2) = w;
        r.cartesien(pu, pv, pw, dx, dy, dz, m_positionsAtomes.GetElement(n, 0), m_positionsAtomes.GetElement(n, 1),
                    m_positionsAtomes.GetElement(n, 2));
    }
    ++n;
}

namespace {
// The first value of q + k (k integer, q + k >= depart - 1 kept as the walk's own start) from which a point
// can enter the block: a node or an origin far below it would otherwise walk through millions of steps.
double debutTranslation(double q, double plusGrandDecalage) {
    double u = q - 1.0;
    // Only whole steps are added, so the fractional part of q is kept. For q = -1000.75 and a
    // shift of 0.5, u is -1001.75 and the limit -1.5; the step is floor(1000.25) = 1000, and the
    // walk starts at -1.75 instead of a thousand cells lower.
    const double utile = -plusGrandDecalage - 1.0;
    if (u < utile) u += std::floor(utile - u);
    return u;
}

// Both ends belong to the block, so one cell shows the atoms at 0 and at 1. A count of 0 leaves
// only the points lying exactly at 0.
bool dansBloc(double p, int n) {
    return p >= 0.0 && p <= n;
}

// Weight of a point of the cell [0, 1]³ shared with neighbouring cells: 1, ½, ¼ or ⅛ by the faces it lies on.
double poidsDansMaille(double x, double y, double z, bool& dedans) {
    // A weight is returned for outside points too, so the caller has to look at dedans before
    // using it. The margin of 0.01 absorbs rounding on the faces.
    dedans = x >= -0.01 && x <= 1.01 && y >= -0.01 && y <= 1.01 && z >= -0.01 && z <= 1.01;
    int surFace = 0;
    for (double t : {x, y, z})
        if (std::fabs(t) < 0.01 || std::fabs(1.0 - t) < 0.01) ++surFace;
    // A corner lies on three faces and weighs 1/8; (0.5, 0.5, 0) lies on one and weighs 1/2.
    return 1.0 / static_cast<double>(1 << surFace);
}
} // namespace

// Fills or counts the rows of a block: motif elements on the cell corners, then on the other nodes
// of the cell, then added atoms, then site centres. Both passes must meet the rows in the same
// order, and the ranks used to find polyhedra again rest on that order too.
void CCristal::sceneBloc(const Repere& r, bool compter, int& n, int& nNoeuds) {
    const int nx = m_nbMaillesX, ny = m_nbMaillesY, nz = m_nbMaillesZ;
    const int nbElements = m_motif.GetNbElements();
    // Beyond the row limit the scene will not be built: the walk stops counting.
    const auto plein = [&] { return n > kMaxLignesScene; };
    const auto atomesElement = [&](int k, double px, double py, double pz) {
        if (plein()) return;
        const CElementMotif* e = m_motif.GetElement(k);
        for (int j = 0; j < e->GetNombreAtomes(); ++j) {
            // Every atom of an element is recorded with the fractional coordinates of the
            // element's origin; its own offset goes only into the Cartesian position.
            double dx = 0, dy = 0, dz = 0;
            e->GetPosition(j, dx, dy, dz);
            ligneScene(compter, n, e->GetEtiquette(j), e->GetRayon(j), e->GetCouleur(j), kAtomeMotif, r, px, py, pz,
                       px, py, pz, dx, dy, dz);
        }
    };

    // Going one cell beyond each end lets an origin off the corner enter from either side. For one
    // cell and an origin at 0.25, steps -1, 0 and 1 give -0.75, 0.25 and 1.25, and only the middle
    // one is kept; an origin at 0 is kept at 0 and 1.
    for (int tx = -1; tx <= nx && !plein(); ++tx)
        for (int ty = -1; ty <= ny; ++ty)
            for (int tz = -1; tz <= nz; ++tz)
                for (int k = 0; k < nbElements; ++k) {
                    double gx = 0, gy = 0, gz = 0;
                    m_motif.GetOrigine(k, gx, gy, gz);
                    const double px = gx + tx, py = gy + ty, pz = gz + tz;
                    if (!dansBloc(px, nx) || !dansBloc(py, ny) || !dansBloc(pz, nz)) continue;
                    atomesElement(k, px, py, pz);
                    // Only element 0 produces a node, which gives one node for each kept cell
                    // corner however many elements the motif has. The table keeps the whole
                    // translation, while the drawn position includes the element's origin.
                    if (k == 0) {
                        if (!compter) {
                            m_noeudsScene.GetElement(nNoeuds, 0) = tx;
                            m_noeudsScene.GetElement(nNoeuds, 1) = ty;
                            m_noeudsScene.GetElement(nNoeuds, 2) = tz;
                            r.cartesien(px, py, pz, 0, 0, 0, m_positionsNoeuds.GetElement(nNoeuds, 0),
                                        m_positionsNoeuds.GetElement(nNoeuds, 1),
                                        m_positionsNoeuds.GetElement(nNoeuds, 2));
                        }
                        ++nNoeuds;
                    }
                }

    // The largest origin on each axis tells how far below the block a node may start and still
    // bring an element into it; debutTranslation needs this so as not to skip such steps.
    double gMax[3] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity()};
    for (int k = 0; k < nbElements; ++k) {
        double g[3] = {0, 0, 0};
        m_motif.GetOrigine(k, g[0], g[1], g[2]);
        for (int i = 0; i < 3; ++i)
            if (std::isfinite(g[i])) gMax[i] = std::max(gMax[i], g[i]);
    }
    // An axis with no finite origin, as with an empty motif, falls back to 0 so that the walk
    // keeps a finite start.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(gMax[i])) gMax[i] = 0.0;

    for (int noeud = 0; noeud < m_maille.GetNbNoeuds() && !plein(); ++noeud) {
        double q[3] = {0, 0, 0};
        m_maille.GetNoeud(noeud, q[0], q[1], q[2]);
        // Such a node has no place to start from when stepping cell by cell.
        if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2])) continue;
        for (double u = debutTranslation(q[0], gMax[0]); u <= nx; u += 1.0)
            for (double v = debutTranslation(q[1], gMax[1]); v <= ny; v += 1.0)
                for (double w = debutTranslation(q[2], gMax[2]); w <= nz; w += 1.0)
                    for (int k = 0; k < nbElements; ++k) {
                        double gx = 0, gy = 0, gz = 0;
                        m_motif.GetOrigine(k, gx, gy, gz);
                        const double px = gx + u, py = gy + v, pz = gz + w;
                        if (dansBloc(px, nx) && dansBloc(py, ny) && dansBloc(pz, nz)) atomesElement(k, px, py, pz);
                    }
    }

    // Points repeated over the block from one position in the cell: added atoms and site centres.
    const auto repete = [&](double qx, double qy, double qz, const std::string& etiquette, double rayon,
                            COLORREF couleur, GenreLigne genre) {
        if (!std::isfinite(qx) || !std::isfinite(qy) || !std::isfinite(qz) || plein()) return;
        // These points carry no element origin, so the largest shift is 0 and u, v, w are
        // themselves the position tested and stored.
        for (double u = debutTranslation(qx, 0.0); u <= nx; u += 1.0)
            for (double v = debutTranslation(qy, 0.0); v <= ny; v += 1.0)
                for (double w = debutTranslation(qz, 0.0); w <= nz; w += 1.0)
                    if (dansBloc(u, nx) && dansBloc(v, ny) && dansBloc(w, nz))
                        ligneScene(compter, n, etiquette, rayon, couleur, genre, r, u, v, w, u, v, w, 0, 0, 0);
    };
    for (int k = 0; k < m_ajouts.GetSize(); ++k) {
        const CAjout* a = m_ajouts.GetAt(k);
        for (int i = 0; i < a->GetNbPositions(); ++i) {
            double x = 0, y = 0, z = 0;
            a->GetPosition(i, x, y, z);
            repete(x, y, z, a->GetEtiquette(), a->GetRayon(), a->GetCouleur(), kAtomeAjoute);
        }
    }
    double x = 0, y = 0, z = 0;
    // Bits 1, 2 and 4 of m_optionsSites stand for cubic, octahedral and tetrahedral sites. The
    // kind kCentreSite lets GetCompacite leave these rows out.
    if (m_optionsSites & 1)
        for (int i = 0; i < m_maille.GetNbSitesCubiques(); ++i) {
            m_maille.GetSiteCubique(i, x, y, z);
            repete(x, y, z, "Centre site cubique", m_maille.GetRayonSitesCubiques(),
                   m_maille.GetCouleurSitesCubiques(), kCentreSite);
        }
    if (m_optionsSites & 2)
        for (int i = 0; i < m_maille.GetNbSitesOctaedriques(); ++i) {
            m_maille.GetSiteOctaedrique(i, x, y, z);
            repete(x, y, z, "Centre site octaédrique", m_maille.GetRayonSitesOctaedriques(),
                   m_maille.GetCouleurSitesOctaedriques(), kCentreSite);
        }
    if (m_optionsSites & 4)
        for (int i = 0; i < m_maille.GetNbSitesTetraedriques(); ++i) {
            m_maille.GetSiteTetraedrique(i, x, y, z);
            repete(x, y, z, "Centre site tétraédrique", m_maille.GetRayonSitesTetraedriques(),
                   m_maille.GetCouleurSitesTetraedriques(), kCentreSite);
        }
}

// The hexagonal prism of three cells: fixed corners and the listed nodes, without repetition.
void CCristal::scenePrisme(const Repere& r, bool compter, int& n, int& nNoeuds) {
    const int nbElements = m_motif.GetNbElements();
    const auto noeud = [&](double u, double v, double w, double gx, double gy, double gz) {
        if (!compter) {
            m_noeudsScene.GetElement(nNoeuds, 0) = u;
            m_noeudsScene.GetElement(nNoeuds, 1) = v;
            m_noeudsScene.GetElement(nNoeuds, 2) = w;
            r.cartesien(gx + u, gy + v, gz + w, 0, 0, 0, m_positionsNoeuds.GetElement(nNoeuds, 0),
                        m_positionsNoeuds.GetElement(nNoeuds, 1), m_positionsNoeuds.GetElement(nNoeuds, 2));
        }
        ++nNoeuds;
    };
    // fu, fv, fw are stored in the table and pu, pv, pw are drawn. Corners store their whole
    // coordinates without the element's origin; listed nodes pass the same values twice.
    const auto atomes = [&](int k, double fu, double fv, double fw, double pu, double pv, double pw) {
        const CElementMotif* e = m_motif.GetElement(k);
        for (int j = 0; j < e->GetNombreAtomes(); ++j) {
            double dx = 0, dy = 0, dz = 0;
            e->GetPosition(j, dx, dy, dz);
            ligneScene(compter, n, e->GetEtiquette(j), e->GetRayon(j), e->GetCouleur(j), kAtomeMotif, r, fu, fv, fw,
                       pu, pv, pw, dx, dy, dz);
        }
    };
    constexpr int kCoins[8][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1},
                                  {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
    for (const auto& c : kCoins)
        for (int k = 0; k < nbElements; ++k) {
            double gx = 0, gy = 0, gz = 0;
            m_motif.GetOrigine(k, gx, gy, gz);
            atomes(k, c[0], c[1], c[2], gx + c[0], gy + c[1], gz + c[2]);
            if (k == 0) noeud(c[0], c[1], c[2], gx, gy, gz);
        }
    // The listed nodes are taken where they stand, with no translation, and add to the eight fixed
    // corners.
    for (int i = 0; i < m_maille.GetNbNoeuds(); ++i) {
        double q[3] = {0, 0, 0};
        m_maille.GetNoeud(i, q[0], q[1], q[2]);
        for (int k = 0; k < nbElements; ++k) {
            double gx = 0, gy = 0, gz = 0;
            m_motif.GetOrigine(k, gx, gy, gz);
            atomes(k, gx + q[0], gy + q[1], gz + q[2], gx + q[0], gy + q[1], gz + q[2]);
            // Only nodes on the lower or upper base are recorded as nodes; one at mid-height, such
            // as w = 0.5, gives its atoms but no node.
            if (k == 0 && (q[2] < 0.01 || q[2] > 0.99)) noeud(q[0], q[1], q[2], gx, gy, gz);
        }
    }
    double x = 0, y = 0, z = 0;
    // Sites are placed once at their listed positions, as the prism is not repeated. Only bits 2
    // and 4 are read here.
    if (m_optionsSites & 2)
        for (int i = 0; i < m_maille.GetNbSitesOctaedriques(); ++i) {
            m_maille.GetSiteOctaedrique(i, x, y, z);
            ligneScene(compter, n, "Centre de site octaédrique", m_maille.GetRayonSitesOctaedriques(),
                       m_maille.GetCouleurSitesOctaedriques(), kCentreSite, r, x, y, z, x, y, z, 0, 0, 0);
        }
    if (m_optionsSites & 4)
        for (int i = 0; i < m_maille.GetNbSitesTetraedriques(); ++i) {
            m_maille.GetSiteTetraedrique(i, x, y, z);
            ligneScene(compter, n, "Centre de site tétraédrique", m_maille.GetRayonSitesTetraedriques(),
                       m_maille.GetCouleurSitesTetraedriques(), kCentreSite, r, x, y, z, x, y, z, 0, 0, 0);
        }
}

// Rebuilds the scene from the cell, the motif and the options. Returns false when the rows would
// exceed kMaxLignesScene; the scene is then left empty, and its polyhedra are lost with it.
bool CCristal::ConstruitScene() {
    bool tousJustes = true;
    // Must come first: the anchors are read from the old rows, which the tables made below
    // replace.
    const std::vector<AncrePolyedre> ancres = ancresPolyedres(tousJustes);
    const Repere r = repere();
    const bool prisme = m_codeModele == 27;
    // The count pass walks exactly the loops of the fill pass, so every table is made once at its size.
    int n = 0, nNoeuds = 0;
    if (prisme)
        scenePrisme(r, true, n, nNoeuds);
    else
        sceneBloc(r, true, n, nNoeuds);
    const bool tropGrand = n > kMaxLignesScene;
    // The count stops soon after the limit and is no true total, so both counts are dropped and
    // the tables are made empty.
    if (tropGrand) n = nNoeuds = 0;
    m_nbAtomes = n;
    m_nbNoeudsScene = nNoeuds;
    m_atomes = matrice(n, kNbColonnesAtomes);
    m_noeudsScene = matrice(nNoeuds, 3);
    m_positionsAtomes = matrice(n, 3);
    m_positionsNoeuds = matrice(nNoeuds, 3);
    m_rayonsAtomes = vecteur(n);
    m_couleursAtomes = vecteur(n);
    m_etiquettesAtomes.assign(static_cast<std::size_t>(n), std::string());
    m_genresAtomes.assign(static_cast<std::size_t>(n), kAtomeMotif);
    if (!tropGrand) {
        // The fill pass uses the counters as write positions, so they start again from 0.
        n = nNoeuds = 0;
        if (prisme)
            scenePrisme(r, false, n, nNoeuds);
        else
            sceneBloc(r, false, n, nNoeuds);
    }
    // The display columns get their starting values here, with every row shown in its own colour;
    // it needs the filled tables, and so does reposePolyedres after it.
    InitialiseAffichage();
    reposePolyedres(ancres);
    return !tropGrand;
}

// Takes all three counts or none, so a refused value leaves the former block size whole. Zero is
// accepted. The scene itself is not rebuilt here.
bool CCristal::SetNbMailles(int nx, int ny, int nz) {
    const auto valide = [](int v) { return v >= 0 && v <= kMaxMaillesParAxe; };
    if (!valide(nx) || !valide(ny) || !valide(nz)) return false;
    m_nbMaillesX = nx;
    m_nbMaillesY = ny;
    m_nbMaillesZ = nz;
    return true;
}

void CCristal::GetNbMailles(int& nx, int& ny, int& nz) const {
    nx = m_nbMaillesX;
    ny = m_nbMaillesY;
    nz = m_nbMaillesZ;
}

void CCristal::SetAffichageSitesCubiques(bool affiche) {
    m_optionsSites = affiche ? (m_optionsSites | 1) : (m_optionsSites & ~1);
}
void CCristal::SetAffichageSitesOctaedriques(bool affiche) {
    m_optionsSites = affiche ? (m_optionsSites | 2) : (m_optionsSites & ~2);
}
void CCristal::SetAffichageSitesTetraedriques(bool affiche) {
    m_optionsSites = affiche ? (m_optionsSites | 4) : (m_optionsSites & ~4);
}

// Brings the four display columns back to their starting values, with colours taken from
// m_couleursAtomes, which the plane and atom commands do not alter. Plane entries in m_plans stay.
void CCristal::AnnuleOperationsPlan() {
    for (int j = 0; j < m_nbAtomes; ++j) {
        m_atomes.GetElement(j, kColAffiche) = 1.0;
        m_atomes.GetElement(j, kColCouleur) = m_couleursAtomes.GetElement(j);
        m_atomes.GetElement(j, kColMarque) = 0.0;
        m_atomes.GetElement(j, kColSelection) = 0.0;
    }
}

void CCristal::InitialiseAffichage() {
    AnnuleOperationsPlan();
    m_plans.clear();
}

// The mass is computed once and kept. Zero means "not computed yet", so a change of m_formule has
// to put m_masseMolaire back to 0, or the former mass would be returned.
double CCristal::GetMasseMolaire() {
    if (m_masseMolaire != 0.0) return m_masseMolaire;
    if (!m_formule.empty() && m_formule != "M")
        m_masseMolaire = CalculMasseMolaire(m_formule);
    else
        m_masseMolaire = 0.0;
    return m_masseMolaire;
}

// Counts the formula units in one cell: the atoms of row 0's element are summed by their share in
// the cell [0, 1]³ and divided by their number in the formula. Eight corners at 1/8 and six face
// centres at 1/2 make 4, so 4 units if the formula holds one such atom. The block must contain
// that whole cell for the sum to be complete.
int CCristal::GetNbMotifs() const {
    if (m_formule.empty() || m_nbAtomes == 0) return 0;
    const std::string& etiquette = m_etiquettesAtomes[0];
    // The element of row 0 whatever its charge: the inverse spinel holds its iron as Fe2+ and Fe3+.
    const auto elementDe = [](std::string texte) {
        RemoveChargeFormule(texte);
        return texte;
    };
    const std::string element = elementDe(etiquette);
    int n = 1;
    if (etiquette != "M") {
        // "C (dia)", "C (gr)": the tag after the formula names the variety, not atoms.
        std::string formule = m_formule;
        const std::size_t tag = formule.find(" (");
        if (tag != std::string::npos) formule.erase(tag);
        n = GetNbAtomesElement(element, formule);
    }
    // The formula does not hold the element of row 0, and there is nothing to divide by.
    if (n == 0) return 0;
    double s = 0.0;
    for (int j = 0; j < m_nbAtomes; ++j) {
        const std::string& autre = m_etiquettesAtomes[static_cast<std::size_t>(j)];
        if (etiquette == "M" ? autre != etiquette : elementDe(autre) != element) continue;
        bool dedans = false;
        const double poids =
            poidsDansMaille(m_atomes.GetElement(j, 0), m_atomes.GetElement(j, 1), m_atomes.GetElement(j, 2), dedans);
        if (dedans) s += poids;
    }
    // The weights are powers of two and add up without rounding, so a whole number of units is not
    // cut down by the conversion to int.
    return static_cast<int>(s / n);
}

// Density from the formula units, the molar mass and the cell volume. Added atoms are not part of
// the formula, so the result is 0 as soon as there are any, as it is for an unknown mass or a cell
// without volume.
double CCristal::GetMasseVolumique() {
    if (m_ajouts.GetSize() > 0) return 0.0;
    // Turns pm³ into m³.
    const double v = m_maille.GetVolume() * 1e-36;
    // Written as a negation so that a NaN volume is refused too.
    if (!(v > 0.0)) return 0.0;
    const double rho = GetNbMotifs() * (GetMasseMolaire() * 0.001 / v) * 1.6603021749958492e-24;
    return std::isfinite(rho) ? rho : 0.0;
}

// Share of the cell filled by the atoms' spheres, each weighted by its part inside the cell;
// overlaps are not deducted. For a cell of side 2 with atoms of radius 1 at the corners, eight
// eighths make one sphere of 4.19, and 4.19 / 8 gives 0.52.
double CCristal::GetCompacite() const {
    if (m_ajouts.GetSize() > 0) return 0.0;
    const double v = m_maille.GetVolume();
    if (!(v > 0.0)) return 0.0;
    double somme = 0.0;
    for (int j = 0; j < m_nbAtomes; ++j) {
        if (GetGenreLigne(j) == kCentreSite) continue;
        bool dedans = false;
        const double poids =
            poidsDansMaille(m_atomes.GetElement(j, 0), m_atomes.GetElement(j, 1), m_atomes.GetElement(j, 2), dedans);
        if (!dedans) continue;
        const double r = m_rayonsAtomes.GetElement(j);
        somme += poids * 4.188786666666666 * r * r * r;
    }
    const double c = somme / v;
    return std::isfinite(c) ? c : 0.0;
}

// Gives one size for the whole drawing: the largest coordinate plus radius less the smallest minus
// radius, taken over the three axes together. Two atoms of radius 100 at x = 200 and x = -200 give
// 300 + 300 = 600. Hidden rows do not count.
double CCristal::GetEtendue() const {
    double petit = 1e100, grand = -1e100;
    for (int j = 0; j < m_nbAtomes; ++j) {
        if (!(m_atomes.GetElement(j, kColAffiche) > 0.0)) continue;
        const double r = m_rayonsAtomes.GetElement(j);
        for (int i = 0; i < 3; ++i) {
            const double p = m_positionsAtomes.GetElement(j, i);
            petit = std::min(petit, p - r);
            grand = std::max(grand, p + r);
        }
    }
    const double etendue = grand - petit;
    // With no row shown, the starting values remain and the difference is -2e100, which leads to
    // the block's diagonal below.
    if (etendue > 0.0 && std::isfinite(etendue)) return etendue;
    const Repere r = repere();
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    r.cartesien(0, 0, 0, 0, 0, 0, x0, y0, z0);
    // A count of 0 is taken as 1 so that the diagonal does not vanish with it.
    r.cartesien(std::max(m_nbMaillesX, 1), std::max(m_nbMaillesY, 1), std::max(m_nbMaillesZ, 1), 0, 0, 0, x1, y1, z1);
    const double diagonale = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
    // The result is always positive and finite, so a caller may divide by it.
    return diagonale > 0.0 && std::isfinite(diagonale) ? diagonale : 1.0;
}
