/*
 * Gives a surface graph its default titles and appearance, and archives them in one fixed order: a
 * leading number, the appearance, then the main, x, y and z titles.
 */
#include "core/graph3d/DataGraphe3D.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CDataGraphe3D, CObject, 1)

void CDataGraphe3D::Reset() {
    m_info.LoadDefaults();
    m_titre = "Graphe z = f(x, y)";
    m_titreX = "x";
    m_titreY = "y";
    m_titreZ = "z";
}

void CDataGraphe3D::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_info.Serialize(ar);
        ar << m_titre << m_titreX << m_titreY << m_titreZ;
    } else {
        std::int32_t version = 0;
        // Consumed first because it was written first; the appearance starts right after it.
        ar >> version;
        m_info.Serialize(ar);
        ar >> m_titre >> m_titreX >> m_titreY >> m_titreZ;
    }
}
