#pragma once

#include "core/graph3d/DataGraphe3D.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Object.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// 3D simulation settings that a study carries, copies and saves. The first list holds the orientation of the
// 3D view that shows the study, so that a saved document opens on the view as it was turned.
class CDataSim3D : public CObject {
    DECLARE_SERIAL(CDataSim3D)
public:
    CDataSim3D();
    CDataSim3D(const CDataSim3D&) = default;
    CDataSim3D& operator=(const CDataSim3D&) = default;
    ~CDataSim3D() override = default;

    // Leaves the text as it is.
    virtual void Reset();
    void Assign(const CDataSim3D& source) { *this = source; }

    void Serialize(CArchive& ar) override;

    // A rotation quaternion (s, x, y, z).
    using Orientation = std::array<double, 4>;
    void SetOrientationVue(const Orientation& q);
    // Normalised; nothing when no orientation was kept or the list holds no rotation (a damaged file's).
    std::optional<Orientation> GetOrientationVue() const;

    int m_etat = -1;
    CDataGraphe3D m_dataGraphe3D;
    std::array<int, 4> m_codes{};
    matrice m_matrice1;
    matrice m_matrice2;
    std::array<double, 6> m_valeurs{};
    matrice m_matrice3;
    std::vector<double> m_liste1;
    std::string m_texte;
    std::vector<double> m_liste2;
};
