/*
 * Stores and reloads the slope and convention; both branches must keep the same field order and
 * integer width.
 */
#include "core/studies/solutions/OptionEpH.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(COptionEpH, CObject, 1)

void COptionEpH::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_pente << std::int32_t{m_convention};
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_pente >> m_convention;
}
