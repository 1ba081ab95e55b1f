#pragma once

#include "core/graph3d/InfoGraphe3D.h"
#include "core/platform/Object.h"

#include <string>

// A 3D surface graph z = f(x, y): its appearance, a title and the three axis titles.
class CDataGraphe3D : public CObject {
    DECLARE_SERIAL(CDataGraphe3D)
public:
    CDataGraphe3D() { Reset(); }
    CDataGraphe3D(const CDataGraphe3D&) = default;
    CDataGraphe3D& operator=(const CDataGraphe3D&) = default;

    // The default appearance and the titles "Graphe z = f(x, y)", "x", "y", "z".
    void Reset();
    void Serialize(CArchive& ar) override;

    std::string GetTitre() const { return m_titre; }
    std::string GetTitreX() const { return m_titreX; }
    std::string GetTitreY() const { return m_titreY; }
    std::string GetTitreZ() const { return m_titreZ; }
    void SetTitreX(const std::string& titre) { m_titreX = titre; }
    void SetTitreY(const std::string& titre) { m_titreY = titre; }
    void SetTitreZ(const std::string& titre) { m_titreZ = titre; }

    CInfoGraphe3D m_info;
    std::string m_titre;
    std::string m_titreX;
    std::string m_titreY;
    std::string m_titreZ;
};
