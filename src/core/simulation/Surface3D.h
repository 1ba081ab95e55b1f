#pragma once

#include "core/graph3d/DataGraphe3D.h"
#include "core/graph3d/Primitives3D.h"
#include "core/text/Str.h"

#include <memory>
#include <vector>

class CDataReseau3D;

// The data set of a surface: a height field over a grid, with the colours it is drawn in. Heights and
// coordinates are normalised into [−h, h].
class CDonneesSurface : public CStr {
public:
    enum : int { kProjection = 0, kMaillage = 1, kSurface = 2 };

    int m_code = kSurface;
    float m_fond[3] = {0, 0, 0};
    float m_debut[3] = {1, 0, 0};
    float m_fin[3] = {0, 0, 1};
    float m_texte[3] = {1, 1, 0};
    bool m_degrade = true;
    int m_nbBandes = 10;
    float m_valeurBasse = -0.5f;
    int m_nbColonnes = 0;
    int m_nbLignes = 0;
    std::vector<float> m_x;
    std::vector<float> m_y;
    // Row after row: row i, column j at i × columns + j.
    std::vector<float> m_z;

    float Hauteur(int i, int j) const { return m_z[static_cast<std::size_t>(i * m_nbColonnes + j)]; }
};

// The surface z = f(x, y) of the 3D page: built from the network of a study run over two parameters,
// drawn inside the cube [−h, h]³ as a filled surface, a mesh or a coloured projection on the floor.
class CSurface3D {
public:
    static constexpr float kDemiTaille = 0.5f;
    // Beyond this many grid points the network is not drawn (a hostile or absurd file).
    static constexpr int kMaxPoints = 4'000'000;

    CSurface3D() = default;

    // From the network when there is one, else the default flat 11 × 11 set "Molvaria". A network with one
    // row or column puts that axis at 0; equal values give a flat surface at 0. The title is the page's.
    void Construit(const CDataReseau3D* reseau, const std::string& titre);
    void Alloue(int colonnes, int lignes);
    // The colour of a value: the background below −h, else its band (the lower one on a boundary); a value
    // rounded just above h takes the last band.
    void Couleur(float v, float rgb[3]) const;
    // The primitives of the drawing, in order: axes and titles, box, walls, floor, surface. Scene axes: the
    // columns (second parameter) along x, the heights along y (up in the page's view), the rows (first
    // parameter) along −z.
    ListePrimitives3D Tessele() const;

    CDataGraphe3D& GetApparence() { return m_apparence; }
    const CDataGraphe3D& GetApparence() const { return m_apparence; }
    const CDonneesSurface* GetDonnees() const { return m_donnees.get(); }

private:
    void sommet(Primitive3D& p, float x, float y, float z, float valeur) const;

    int m_modeCouleur = 0;
    std::unique_ptr<CDonneesSurface> m_donnees;
    float m_h = kDemiTaille;
    CDataGraphe3D m_apparence;
};
