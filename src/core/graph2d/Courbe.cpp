/*
 * Measures the extent of a polyline's finite points and stores its point list followed by a
 * version number.
 */
#include "core/graph2d/Courbe.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CCourbe, CObject, 1)

bool CCourbe::GetMinMax(double& xmin, double& xmax, double& ymin, double& ymax) const {
    xmin = ymin = kMinVide;
    xmax = ymax = kMaxVide;
    bool trouve = false;
    for (const auto& p : m_points) {
        // An infinite or undefined value would make every later range computation meaningless.
        if (!std::isfinite(p->m_x) || !std::isfinite(p->m_y)) continue;
        // The first finite point replaces the start values outright: a lone point at x = 3e10
        // gives xmin = 3e10, where a minimum taken against 1e10 would give 1e10.
        if (!trouve) {
            xmin = xmax = p->m_x;
            ymin = ymax = p->m_y;
            trouve = true;
            continue;
        }
        xmin = std::min(xmin, p->m_x);
        xmax = std::max(xmax, p->m_x);
        ymin = std::min(ymin, p->m_y);
        ymax = std::max(ymax, p->m_y);
    }
    return trouve;
}

void CCourbe::Serialize(CArchive& ar) {
    m_points.Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
    } else {
        std::int32_t version = 0;
        // The number has to be consumed, although no layout depends on it, or the next object
        // would be read from the wrong place.
        ar >> version;
    }
}
