/*
 * Carries a bundle of 3D settings and saves it in a fixed order. The view orientation has no
 * member of its own: it travels as the first list, through the archive like other numbers, and is
 * checked when it is asked for, not when it is loaded.
 */
#include "core/simulation/DataSim3D.h"

#include "core/platform/ArchiveArrays.h"
#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CDataSim3D, CObject, 1)

CDataSim3D::CDataSim3D() : m_matrice1(1, 1), m_matrice2(1, 1), m_matrice3(1, 1) {
    CDataSim3D::Reset();
}

void CDataSim3D::Reset() {
    m_etat = -1;
    m_dataGraphe3D.Reset();
    m_codes = {100, 1020, -1, 1000};
    m_matrice1 = matrice(0, 0);
    m_matrice2 = matrice(0, 0);
    m_valeurs = {1.0, 5.0, 1.0, 1.0, 5.0, 1.0};
    m_matrice3 = matrice(0, 0);
    // With this list empty, GetOrientationVue returns nothing.
    m_liste1.clear();
    m_liste2.clear();
}

void CDataSim3D::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_dataGraphe3D.Serialize(ar);
        ar << std::int32_t{m_etat};
        // Neither array has its length written, so changing a size would shift all that follows.
        // The order is also not that of the declarations: m_matrice3 comes before the lists, the
        // other two matrices after.
        for (const double v : m_valeurs)
            ar << v;
        for (const int code : m_codes)
            ar << std::int32_t{code};
        ar << m_texte;
        m_matrice3.Serialize(ar);
        WriteDoubleArray(ar, m_liste1);
        WriteDoubleArray(ar, m_liste2);
        m_matrice1.Serialize(ar);
        m_matrice2.Serialize(ar);
        return;
    }
    std::int32_t version = 0, etat = 0;
    ar >> version;
    m_dataGraphe3D.Serialize(ar);
    ar >> etat;
    m_etat = etat;
    for (double& v : m_valeurs)
        ar >> v;
    for (int& code : m_codes) {
        std::int32_t lu = 0;
        ar >> lu;
        code = lu;
    }
    ar >> m_texte;
    m_matrice3.Serialize(ar);
    m_liste1 = ReadDoubleArray(ar);
    m_liste2 = ReadDoubleArray(ar);
    m_matrice1.Serialize(ar);
    m_matrice2.Serialize(ar);
}

void CDataSim3D::SetOrientationVue(const Orientation& q) {
    m_liste1.assign(q.begin(), q.end());
}

std::optional<CDataSim3D::Orientation> CDataSim3D::GetOrientationVue() const {
    if (m_liste1.size() != 4) return std::nullopt;
    double norme = 0.0;
    for (const double v : m_liste1) {
        if (!std::isfinite(v)) return std::nullopt;
        norme += v * v;
    }
    norme = std::sqrt(norme);
    // Squares of finite values can still overflow, as with 1e200, hence the second test; the first
    // refuses a near-zero length before the division. A list of 2, 0, 0, 0 has norm 2 and gives 1,
    // 0, 0, 0.
    if (!(norme > 1e-6) || !std::isfinite(norme)) return std::nullopt;
    Orientation q{};
    for (std::size_t i = 0; i < q.size(); ++i)
        q[i] = m_liste1[i] / norme;
    return q;
}
