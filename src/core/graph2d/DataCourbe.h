#pragma once

#include "core/graph2d/Courbe.h"
#include "core/graph2d/Label.h"
#include "core/graph2d/Legende.h"
#include "core/graph2d/OwnedArray.h"
#include "core/platform/Object.h"

#include <functional>
#include <string>
#include <vector>

// Fills a legend with the stored style of a curve number; false (legend untouched) when there is none.
// The application installs the options database's reader; without one, curves keep the default style.
using CurveStyleReader = std::function<bool(int numero, CLegende& legende)>;
// Returns the reader it replaces.
CurveStyleReader SetCurveStyleReader(CurveStyleReader reader);

// One plotted series of a graph.
class CDataCourbe : public CObject {
    DECLARE_SERIAL(CDataCourbe)
public:
    explicit CDataCourbe(int numero = 0);
    // The points (x[i], y[i]) in segment 0, in reverse order of the arrays.
    CDataCourbe(const std::vector<double>& x, const std::vector<double>& y, int numero);
    CDataCourbe(const CDataCourbe&) = default;
    CDataCourbe& operator=(const CDataCourbe&) = default;

    virtual void Reset();
    void Serialize(CArchive& ar) override;

    void AddCourbe() { m_segments.Add(std::make_unique<CCourbe>()); }
    // For an index outside the array a new empty segment is appended and returned.
    CCourbe& GetCourbe(int segment);
    void AddPoint(int segment, double x, double y) { GetCourbe(segment).AddPoint(x, y); }
    // Keeps the legend; leaves one empty segment.
    void ClearSegments();
    void ClearLabels() { m_labels.RemoveAll(); }
    // Zeros and an empty text for an index outside the array.
    void GetLabel(int index, double& x, double& y, std::string& texte) const;
    CLegende& GetLegende() { return m_legende; }
    const CLegende& GetLegende() const { return m_legende; }

    // The extent of every segment's points; false when the curve has no finite point, the outputs
    // then being the start values of the search.
    bool GetMinMax(double& xmin, double& xmax, double& ymin, double& ymax) const;

    int m_numero = 0;        // chooses the default style
    int m_reserve1 = 1;      // the fields m_reserve..., m_texte... and m_reel... are kept for the files
    int m_axeVertical = 1;   // 1 main ordinate, 2 secondary ordinate
    int m_proprietaire = -1; // id of the simulation that made the curve, -1 none
    int m_reserve100 = 100;
    int m_reserveMoins1 = -1;
    int m_reserveA = 0;
    int m_reserveB = 0;
    std::string m_texteA;
    double m_reelA = 0.0;
    double m_reelB = 0.0;
    std::string m_texteB;
    CLegende m_legende;
    COwnedArray<CCourbe> m_segments;
    COwnedArray<CLabel> m_labels;
};
