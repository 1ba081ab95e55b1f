/*
 * Archives a label as a version number, its two coordinates and its text, read in that order.
 */
#include "core/graph2d/Label.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CLabel, CObject, 1)

void CLabel::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_x << m_y << m_texte;
    } else {
        std::int32_t version = 0;
        ar >> version >> m_x >> m_y >> m_texte;
    }
}
