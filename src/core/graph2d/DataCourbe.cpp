/*
 * Builds, resets, measures and stores a plotted series made of segments, a legend and labels. The
 * constructors go through Reset, which asks the installed reader for the style of the curve's
 * number, so the reader has to be installed before the curves that need it are made. Points reach
 * their segment through GetCourbe, and GetMinMax merges the extents that the segments report.
 */
#include "core/graph2d/DataCourbe.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(CDataCourbe, CObject, 1)

namespace {
// A local static is built on first use, so a curve constructed during static initialisation still
// finds a valid, empty reader.
CurveStyleReader& curveStyleReader() {
    static CurveStyleReader reader;
    return reader;
}
} // namespace

CurveStyleReader SetCurveStyleReader(CurveStyleReader reader) {
    return std::exchange(curveStyleReader(), std::move(reader));
}

CDataCourbe::CDataCourbe(int numero) : m_numero(numero) {
    // Reset reads m_numero, which the initialiser list has already set. Called from a constructor,
    // it is this class's Reset that runs, even for a derived object.
    Reset();
}

CDataCourbe::CDataCourbe(const std::vector<double>& x, const std::vector<double>& y, int numero)
    : m_numero(numero) {
    Reset();
    // A shorter y array ends the points rather than being read past its end.
    const std::size_t n = std::min(x.size(), y.size());
    // Segment 0 exists because Reset leaves one empty segment.
    auto& points = m_segments[0].m_points;
    // The index is compared before it is decremented: n = 3 adds points 2, 1, 0, and n = 0 adds
    // nothing.
    for (std::size_t i = n; i-- > 0;)
        points.Add(x[i], y[i]);
}

void CDataCourbe::Reset() {
    // The default legend comes first because the reader may leave it untouched.
    m_legende = CLegende();
    if (const auto& reader = curveStyleReader()) reader(m_numero, m_legende);
    m_reserve1 = 1;
    m_axeVertical = 1;
    m_proprietaire = -1;
    ClearSegments();
    ClearLabels();
    m_reserve100 = 100;
    m_reserveMoins1 = -1;
    m_reserveA = 0;
    m_reserveB = 0;
    m_texteA.clear();
    m_texteB.clear();
    m_reelA = 0.0;
    m_reelB = 0.0;
}

CCourbe& CDataCourbe::GetCourbe(int segment) {
    if (CCourbe* courbe = m_segments.GetAt(segment)) return *courbe;
    // The new segment goes at the end, not at the requested index: with two segments, asking for 5
    // creates segment 2, and asking for 5 again creates segment 3.
    return m_segments.Add(std::make_unique<CCourbe>());
}

void CDataCourbe::ClearSegments() {
    m_segments.RemoveAll();
    AddCourbe();
}

void CDataCourbe::GetLabel(int index, double& x, double& y, std::string& texte) const {
    if (const CLabel* label = m_labels.GetAt(index)) {
        x = label->m_x;
        y = label->m_y;
        texte = label->m_texte;
        return;
    }
    x = y = 0.0;
    texte.clear();
}

bool CDataCourbe::GetMinMax(double& xmin, double& xmax, double& ymin, double& ymax) const {
    // A curve with segments but no point gives the polyline's start values; with no segment at all,
    // the curve's own.
    xmin = ymin = m_segments.IsEmpty() ? 1e100 : CCourbe::kMinVide;
    xmax = ymax = m_segments.IsEmpty() ? -1e100 : CCourbe::kMaxVide;
    bool trouve = false;
    for (const auto& segment : m_segments) {
        double sxmin = 0, sxmax = 0, symin = 0, symax = 0;
        // An empty segment is skipped so that its start values do not enter the extent; its 1e10
        // would otherwise become the minimum of data lying between 2e10 and 3e10.
        if (!segment->GetMinMax(sxmin, sxmax, symin, symax)) continue;
        if (!trouve) {
            xmin = sxmin;
            xmax = sxmax;
            ymin = symin;
            ymax = symax;
            trouve = true;
            continue;
        }
        xmin = std::min(xmin, sxmin);
        xmax = std::max(xmax, sxmax);
        ymin = std::min(ymin, symin);
        ymax = std::max(ymax, symax);
    }
    return trouve;
}

void CDataCourbe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_numero} << std::int32_t{m_reserve1}
           << std::int32_t{m_axeVertical} << std::int32_t{m_proprietaire} << std::int32_t{m_reserve100}
           << std::int32_t{m_reserveMoins1} << std::int32_t{m_reserveA} << std::int32_t{m_reserveB}
           << m_texteA << m_reelA << m_reelB << m_texteB;
        m_legende.Serialize(ar);
        m_segments.Serialize(ar);
        m_labels.Serialize(ar);
    } else {
        std::int32_t version = 0, numero = 0, reserve1 = 0, axe = 0, proprietaire = 0, reserve100 = 0,
                     reserveMoins1 = 0, reserveA = 0, reserveB = 0;
        ar >> version >> numero >> reserve1 >> axe >> proprietaire >> reserve100 >> reserveMoins1 >>
            reserveA >> reserveB >> m_texteA >> m_reelA >> m_reelB >> m_texteB;
        m_numero = numero;
        m_reserve1 = reserve1;
        m_axeVertical = axe;
        m_proprietaire = proprietaire;
        m_reserve100 = reserve100;
        m_reserveMoins1 = reserveMoins1;
        m_reserveA = reserveA;
        m_reserveB = reserveB;
        m_legende.Serialize(ar);
        m_segments.Serialize(ar);
        m_labels.Serialize(ar);
    }
}
