#pragma once

#include "core/graph2d/DoublePoint.h"
#include "core/graph2d/OwnedArray.h"
#include "core/graph2d/PointsCourbe.h"
#include "core/platform/Object.h"

// One polyline: a curve of a graph is made of one or more of them, so that it can have gaps.
class CCourbe : public CObject {
    DECLARE_SERIAL(CCourbe)
public:
    // Start values of an extent search, left unchanged by a polyline with no point.
    static constexpr double kMinVide = 1e10;
    static constexpr double kMaxVide = -1e10;

    CCourbe() = default;
    CCourbe(const CCourbe&) = default;
    CCourbe& operator=(const CCourbe&) = default;

    virtual void Reset() { m_points.RemoveAll(); }

    void AddPoint(double x, double y) { m_points.Add(x, y); }
    int GetCount() const { return m_points.GetSize(); }

    // The extent of the finite points; with none, the start values and false. The extent is taken
    // from the points themselves, so values beyond the start values are not clipped to them.
    bool GetMinMax(double& xmin, double& xmax, double& ymin, double& ymax) const;

    // The points, then the version 1: the version follows the list.
    void Serialize(CArchive& ar) override;

    CPointsCourbe m_points;
};
