/*
 * Stores an axis scale and works out a maximum's power of ten.
 */
#include "core/graph2d/Echelle.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CEchelle, CObject, 1)

void CEchelle::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_mode} << std::int32_t{m_decade} << m_minimum << m_maximum;
    } else {
        std::int32_t version = 0, mode = 0, decade = 0;
        ar >> version >> mode >> decade >> m_minimum >> m_maximum;
        m_mode = mode;
        m_decade = decade;
    }
}

int CEchelle::Decade(double maximum) {
    if (!(maximum > 0.0) || !std::isfinite(maximum)) return 0;
    // Truncation goes toward zero, not down: 250 gives 2, and 0.05 (logarithm -1.3) gives -1, not
    // -2.
    return static_cast<int>(std::trunc(std::log10(maximum)));
}
