/*
 * Stores a point as two bare doubles, x before y.
 */
#include "core/graph2d/DoublePoint.h"

#include "core/platform/Archive.h"

IMPLEMENT_SERIAL(CDoublePoint, CObject, 1)

void CDoublePoint::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_x << m_y;
    else
        ar >> m_x >> m_y;
}
