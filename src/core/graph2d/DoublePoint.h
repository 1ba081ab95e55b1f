#pragma once

#include "core/platform/Object.h"

// A point of a polyline.
class CDoublePoint : public CObject {
    DECLARE_SERIAL(CDoublePoint)
public:
    CDoublePoint() = default;
    CDoublePoint(double x, double y) : m_x(x), m_y(y) {}
    CDoublePoint(const CDoublePoint&) = default;
    CDoublePoint& operator=(const CDoublePoint&) = default;

    // Written with no version number.
    void Serialize(CArchive& ar) override;

    double m_x = 0.0;
    double m_y = 0.0;
};
