#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Object.h"

#include <functional>

class CInfoGraphe3D;

// Fills an appearance with the user's default one from the options database; false when there is none.
// The application installs it; without one, new appearances take the built-in defaults.
using InfoGraphe3DLoader = std::function<bool(CInfoGraphe3D& info)>;
// Returns the loader it replaces.
InfoGraphe3DLoader SetInfoGraphe3DLoader(InfoGraphe3DLoader loader);

// The appearance of a 3D surface graph.
class CInfoGraphe3D : public CObject {
    DECLARE_SERIAL(CInfoGraphe3D)
public:
    enum : int { kSurfacePleine = 0, kMaillage = 1, kProjection = 2 };

    // The user's default appearance, else the built-in one.
    CInfoGraphe3D() { LoadDefaults(); }
    CInfoGraphe3D(const CInfoGraphe3D&) = default;
    CInfoGraphe3D& operator=(const CInfoGraphe3D&) = default;

    // Back to the user's default appearance, else the built-in one.
    void LoadDefaults();
    void Serialize(CArchive& ar) override;

    int m_type = kSurfacePleine;
    int m_reserve = 0; // kept for the files
    int m_axes = 1;
    int m_boite = 1;
    int m_cotes = 1;
    int m_fond = 1;
    COLORREF m_couleurFond = RGB(0, 0, 0);
    COLORREF m_couleurTexte = RGB(255, 255, 0);
    COLORREF m_couleurDebut = RGB(255, 0, 0);
    COLORREF m_couleurFin = RGB(0, 0, 255);
    int m_nbCouleurs = 10; // colour bands of the gradient

private:
    struct BuiltIn {};
    explicit CInfoGraphe3D(BuiltIn) {}
};
