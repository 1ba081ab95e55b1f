/*
 * Turns a matrix of values into a coloured 3D scene, as a list of drawing primitives. Construit
 * takes the look from the network, has Alloue size the grid and convert the colours, then scales
 * the values to heights starting at -h. Tessele reads that grid and emits axes, box, walls, floor
 * and surface in turn, each enabled by the look except the surface, which is always attempted.
 * Surface, wall and floor vertices pass through sommet, which asks Couleur for the band of their
 * value. Construit has to come first: without data Tessele returns an empty list, and Couleur
 * dereferences the data unchecked.
 */
#include "core/simulation/Surface3D.h"

#include "core/simulation/DataReseau3D.h"
#include "core/text/Couleurs.h"

#include <cmath>

namespace {
void versGL(COLORREF c, float rgb[3]) {
    rgb[0] = static_cast<float>(GetCouleurRGL(c));
    rgb[1] = static_cast<float>(GetCouleurGGL(c));
    rgb[2] = static_cast<float>(GetCouleurBGL(c));
}

Sommet3D point(float x, float y, float z, const float rgb[3]) {
    return Sommet3D{x, y, z, rgb[0], rgb[1], rgb[2], 1.0f};
}

// Coordinate k of n spread over [−h, h]; a single value sits at 0.
float coordonnee(int k, int n, float h) {
    // Runs from -h to 1 - h, so it is symmetric only when h is one half. With h = 0.5 and n = 5, k
    // = 1 gives 0.25 - 0.5 = -0.25. The test on n also avoids dividing by zero.
    return n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) - h : 0.0f;
}
} // namespace

// Reads type, band count and colours from m_apparence, so the look must be set before this call.
// The previous data are dropped, and all coordinates and heights start at 0.
void CSurface3D::Alloue(int colonnes, int lignes) {
    m_donnees = std::make_unique<CDonneesSurface>();
    CDonneesSurface& d = *m_donnees;
    d.m_nbColonnes = colonnes;
    d.m_nbLignes = lignes;
    d.m_x.assign(static_cast<std::size_t>(colonnes), 0.0f);
    d.m_y.assign(static_cast<std::size_t>(lignes), 0.0f);
    d.m_z.assign(static_cast<std::size_t>(colonnes) * static_cast<std::size_t>(lignes), 0.0f);
    const CInfoGraphe3D& info = m_apparence.m_info;
    d.m_nbBandes = info.m_nbCouleurs;
    d.m_degrade = true;
    d.m_code = info.m_type == 1 ? CDonneesSurface::kMaillage
                                : (info.m_type == 2 ? CDonneesSurface::kProjection : CDonneesSurface::kSurface);
    versGL(info.m_couleurFond, d.m_fond);
    versGL(info.m_couleurDebut, d.m_debut);
    versGL(info.m_couleurFin, d.m_fin);
    versGL(info.m_couleurTexte, d.m_texte);
    // Couleur paints values strictly below this in the background colour; a height of exactly -h
    // still belongs to the first band.
    d.m_valeurBasse = -m_h;
}

void CSurface3D::Construit(const CDataReseau3D* reseau, const std::string& titre) {
    const float h = m_h;
    if (reseau) {
        m_apparence = reseau->GetDataGraphe3D();
        const matrice& valeurs = reseau->GetValeurs();
        int r = valeurs.GetNbLignes(), c = valeurs.GetNbColonnes();
        // The product is taken in 64 bits so that it cannot overflow before the comparison. A
        // matrix over the limit becomes an empty 0 x 0 grid, and the loops below do nothing.
        if (static_cast<long long>(r) * c > kMaxPoints) r = c = 0;
        Alloue(c, r);
        m_donnees->SetText(titre);
        double zmin = 0, zmax = 0;
        valeurs.GetMinMax(zmin, zmax);
        const double etendue = zmax - zmin;
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < c; ++j) {
                // The smallest value lands on -h and the largest on 1 - h. For values from 2 to 10
                // and h = 0.5, z = 4 gives 2 / 8 - 0.5 = -0.25. A value that is not finite stays
                // so here, and Tessele leaves out the cells touching it.
                const double z = valeurs.GetElement(i, j);
                // Equal values have no scale: the surface lies flat at mid-height.
                const double n = etendue > 0 && std::isfinite(etendue) ? (z - zmin) / etendue - h : 0.0;
                // Row by row: the column varies fastest, and c is the row length.
                m_donnees->m_z[static_cast<std::size_t>(i * c + j)] = static_cast<float>(n);
            }
        for (int j = 0; j < c; ++j)
            m_donnees->m_x[static_cast<std::size_t>(j)] = coordonnee(j, c, h);
        for (int i = 0; i < r; ++i)
            m_donnees->m_y[static_cast<std::size_t>(i)] = coordonnee(i, r, h);
        return;
    }
    // No network: the look of a surface drawn before (its colours, its axis titles) goes with it.
    m_apparence = CDataGraphe3D();
    // A placeholder grid of 11 x 11 points, 0.1 apart, lying flat at the floor level -h.
    Alloue(11, 11);
    m_donnees->SetText("Molvaria");
    for (int k = 0; k < 11; ++k) {
        m_donnees->m_x[static_cast<std::size_t>(k)] = static_cast<float>(k) / 10.0f - h;
        m_donnees->m_y[static_cast<std::size_t>(k)] = static_cast<float>(k) / 10.0f - h;
    }
    for (float& z : m_donnees->m_z)
        z = -h;
}

void CSurface3D::Couleur(float v, float rgb[3]) const {
    const CDonneesSurface& d = *m_donnees;
    if (v < d.m_valeurBasse) {
        for (int k = 0; k < 3; ++k)
            rgb[k] = d.m_fond[k];
        return;
    }
    const int n = d.m_nbBandes > 0 ? d.m_nbBandes : 1;
    // The last band is the default, so a value above h, or one that rounding leaves outside every
    // interval, still gets a colour.
    int bande = n - 1;
    for (int i = 0; i < n; ++i) {
        // The n bands split [-h, h] evenly, and a value on a shared limit takes the lower band.
        // With h = 0.5 and n = 4, band 1 covers -0.25 to 0, so v = 0 gets band 1 and t = 1/3.
        const float bas = 2.0f * i * m_h / n - m_h, haut = (2.0f * i + 2.0f) * m_h / n - m_h;
        if (v >= bas && v <= haut) {
            bande = i;
            break;
        }
    }
    // The first band has exactly the start colour and the last the end colour; a single band uses
    // the start colour.
    const float t = n > 1 ? static_cast<float>(bande) / static_cast<float>(n - 1) : 0.0f;
    for (int k = 0; k < 3; ++k)
        rgb[k] = d.m_debut[k] + (d.m_fin[k] - d.m_debut[k]) * t;
}

// The value that picks the colour is separate from z, so that a projection can lie flat and still
// show the heights by colour.
void CSurface3D::sommet(Primitive3D& p, float x, float y, float z, float valeur) const {
    float rgb[3];
    Couleur(valeur, rgb);
    p.sommets.push_back(point(x, y, z, rgb));
}

ListePrimitives3D CSurface3D::Tessele() const {
    ListePrimitives3D liste;
    if (!m_donnees) return liste;
    const CDonneesSurface& d = *m_donnees;
    const CInfoGraphe3D& info = m_apparence.m_info;
    const float h = m_h;
    const int r = d.m_nbLignes, c = d.m_nbColonnes;
    // Taken from the current look rather than from d.m_code, which was fixed when the grid was
    // allocated.
    const int code = info.m_type == 1 ? CDonneesSurface::kMaillage
                                      : (info.m_type == 2 ? CDonneesSurface::kProjection : CDonneesSurface::kSurface);
    const auto ligne = [&](Primitive3D::Genre genre) {
        Primitive3D p;
        p.genre = genre;
        return p;
    };
    const auto texte = [&](const std::string& t, float x, float y, float z) {
        Primitive3D p = ligne(Primitive3D::Genre::texte);
        p.sommets.push_back(point(x, y, z, d.m_texte));
        p.texte = t;
        liste.push_back(std::move(p));
    };

    if (info.m_axes == 1) {
        Primitive3D axes = ligne(Primitive3D::Genre::lignes);
        // A projection is flat, so it gets neither the vertical axis nor, below, its title.
        if (code != CDonneesSurface::kProjection) {
            axes.sommets.push_back(point(-h, -h, h, d.m_texte));
            axes.sommets.push_back(point(-h, -h, 1.36f * h, d.m_texte));
        }
        // Along the floor's front edge in the starting orientation: beyond the back corner, the surface would
        // stand between the reader and this axis.
        axes.sommets.push_back(point(h, h, -h, d.m_texte));
        axes.sommets.push_back(point(h, 1.3f * h, -h, d.m_texte));
        axes.sommets.push_back(point(h, -h, -h, d.m_texte));
        axes.sommets.push_back(point(1.24f * h, -h, -h, d.m_texte));
        liste.push_back(std::move(axes));
        if (code != CDonneesSurface::kProjection) texte(m_apparence.GetTitreZ(), -h, -h, 1.4f * h);
        texte(m_apparence.GetTitreX(), h, 1.32f * h, -h);
        texte(m_apparence.GetTitreY(), 1.26f * h, -h, -h);
    }

    if (info.m_boite == 1) {
        Primitive3D aretes = ligne(Primitive3D::Genre::lignes);
        for (const auto& [x, y] : {std::pair{-h, -h}, std::pair{-h, h}, std::pair{h, h}, std::pair{h, -h}}) {
            aretes.sommets.push_back(point(x, y, -h, d.m_texte));
            aretes.sommets.push_back(point(x, y, 1.2f * h, d.m_texte));
        }
        liste.push_back(std::move(aretes));
        // Two outlines, at the top and at the floor. A line strip does not close itself, so the
        // first corner is repeated as the fifth point.
        for (const float z : {1.2f * h, -h}) {
            Primitive3D contour = ligne(Primitive3D::Genre::bandeLignes);
            for (const auto& [x, y] :
                 {std::pair{-h, -h}, std::pair{-h, h}, std::pair{h, h}, std::pair{h, -h}, std::pair{-h, -h}})
                contour.sommets.push_back(point(x, y, z, d.m_texte));
            liste.push_back(std::move(contour));
        }
    }

    const auto fini = [](float v) { return std::isfinite(v); };
    // The sides below read row r - 1 and column c - 1, which an empty grid does not have.
    if (info.m_cotes == 1 && r > 0 && c > 0) {
        Primitive3D murs = ligne(Primitive3D::Genre::quads);
        murs.sommets.reserve(static_cast<std::size_t>(2 * (r + c)) * 4);
        // One wall quad between two boundary points (x0, y0, z0) and (x1, y1, z1).
        const auto mur = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
            // The test precedes every push: a partly added quad would shift the grouping by four
            // of all vertices after it.
            if (!fini(z0) || !fini(z1)) return;
            sommet(murs, x0, y0, -h, -h);
            sommet(murs, x1, y1, -h, -h);
            sommet(murs, x1, y1, z1, z1);
            sommet(murs, x0, y0, z0, z0);
        };
        // Four sides in turn: first row at y = -h, last column at x = h, last row at y = h, first
        // column at x = -h.
        for (int j = 0; j + 1 < c; ++j)
            mur(d.m_x[j], -h, d.Hauteur(0, j), d.m_x[j + 1], -h, d.Hauteur(0, j + 1));
        for (int i = 0; i + 1 < r; ++i)
            mur(h, d.m_y[i], d.Hauteur(i, c - 1), h, d.m_y[i + 1], d.Hauteur(i + 1, c - 1));
        for (int j = 0; j + 1 < c; ++j)
            mur(d.m_x[j], h, d.Hauteur(r - 1, j), d.m_x[j + 1], h, d.Hauteur(r - 1, j + 1));
        for (int i = 0; i + 1 < r; ++i)
            mur(-h, d.m_y[i], d.Hauteur(i, 0), -h, d.m_y[i + 1], d.Hauteur(i + 1, 0));
        liste.push_back(std::move(murs));
    }

    if (info.m_fond == 1) {
        Primitive3D sol = ligne(Primitive3D::Genre::quads);
        // The value -h gives the floor the colour of the first band, not the background colour.
        sommet(sol, -h, -h, -h, -h);
        sommet(sol, h, -h, -h, -h);
        sommet(sol, h, h, -h, -h);
        sommet(sol, -h, h, -h, -h);
        liste.push_back(std::move(sol));
    }

    const auto cellule = [&](Primitive3D& p, int i, int j, bool aplatie) {
        // The corners go round the cell, since row-by-row order would make the outline cross
        // itself. All four are checked before any vertex is added, so a rejected cell leaves the
        // primitive untouched.
        const float z[4] = {d.Hauteur(i, j), d.Hauteur(i, j + 1), d.Hauteur(i + 1, j + 1), d.Hauteur(i + 1, j)};
        for (float v : z)
            if (!fini(v)) return false;
        const float x[4] = {d.m_x[j], d.m_x[j + 1], d.m_x[j + 1], d.m_x[j]};
        const float y[4] = {d.m_y[i], d.m_y[i], d.m_y[i + 1], d.m_y[i + 1]};
        for (int k = 0; k < 4; ++k)
            sommet(p, x[k], y[k], aplatie ? -h : z[k], z[k]);
        return true;
    };
    if (code == CDonneesSurface::kMaillage) {
        if (r > 1 && c > 1) liste.reserve(liste.size() + static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(c - 1));
        for (int i = 0; i + 1 < r; ++i)
            for (int j = 0; j + 1 < c; ++j) {
                // Each cell needs its own closed loop; sharing one primitive would join
                // neighbouring cells with stray lines.
                Primitive3D boucle = ligne(Primitive3D::Genre::boucleLignes);
                if (cellule(boucle, i, j, false)) liste.push_back(std::move(boucle));
            }
    } else {
        const bool projection = code == CDonneesSurface::kProjection;
        Primitive3D quads = ligne(Primitive3D::Genre::quads);
        if (r > 1 && c > 1) quads.sommets.reserve(static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(c - 1) * 4);
        // The result can be ignored here, because a rejected cell adds nothing to the shared quad
        // list.
        for (int i = 0; i + 1 < r; ++i)
            for (int j = 0; j + 1 < c; ++j)
                cellule(quads, i, j, projection);
        liste.push_back(std::move(quads));
        if (projection) {
            Primitive3D contour = ligne(Primitive3D::Genre::boucleLignes);
            contour.largeur = 2.0f;
            for (const auto& [x, y] : {std::pair{-h, -h}, std::pair{h, -h}, std::pair{h, h}, std::pair{-h, h}})
                contour.sommets.push_back(point(x, y, -h, d.m_texte));
            liste.push_back(std::move(contour));
        }
    }
    (void)m_modeCouleur;
    // Built with the heights along z; the page looks at its scenes with y up. Turned a quarter about x, the
    // plotted quantity stands on the vertical axis under its own title and the two parameters lie on the floor.
    for (Primitive3D& p : liste)
        for (Sommet3D& v : p.sommets) {
            // Saved because the next line overwrites it. The point (x, y, z) becomes (x, z, -y):
            // the vertical title at (-h, -h, 1.4h) moves to (-h, 1.4h, h). Any primitive added to
            // the list must be built with z up and pushed before this loop.
            const float y = v.y;
            v.y = v.z;
            v.z = -y;
        }
    return liste;
}
