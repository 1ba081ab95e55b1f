/*
 * Computes the zoom, scroll range and coordinate mappings of a page view. SetZoomSizes records the
 * page at scale 1; zooming then derives the device sizes from those unzoomed values, so truncation
 * does not build up from step to step. Each change of page, scale or client size ends by clamping
 * the scroll position. ScreenMapping turns the resulting state into a mapping whose logical origin
 * is the page centre, with y pointing up.
 */
#include "core/platform/ZoomGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Multiplies in double so that the product cannot overflow an int, then rounds to nearest, halves
// away from zero. A zero denominator gives 0.
int Scale(int value, int numerator, int denominator) {
    if (denominator == 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Also false for NaN, as both comparisons fail; callers test before they cast to int.
bool Fits(double value) {
    return value >= 1 && value <= ZoomGeometry::kMaxDeviceSize;
}

} // namespace

CPoint ZoomMapping::LPtoDP(CPoint p) const {
    return {Scale(p.x - windowOrigin.x, viewportExtent.cx, windowExtent.cx) + viewportOrigin.x,
            Scale(p.y - windowOrigin.y, viewportExtent.cy, windowExtent.cy) + viewportOrigin.y};
}

// Swaps the extents and origins of LPtoDP. Both directions round, so a round trip can be slightly
// off.
CPoint ZoomMapping::DPtoLP(CPoint p) const {
    return {Scale(p.x - viewportOrigin.x, windowExtent.cx, viewportExtent.cx) + windowOrigin.x,
            Scale(p.y - viewportOrigin.y, windowExtent.cy, viewportExtent.cy) + windowOrigin.y};
}

bool ZoomGeometry::SetZoomSizes(CSize total, CSize page, CSize line, CSize pixelsPerInch) {
    if (total.cx <= 0 || total.cy <= 0 || pixelsPerInch.cx <= 0 || pixelsPerInch.cy <= 0)
        return false;
    // The page's size on the screen at scale 1, so that the scrolled area is the page that is drawn.
    const double w = static_cast<double>(total.cx) * pixelsPerInch.cx / 100;
    // Logical units are hundredths of an inch: a length of 850 at 96 pixels per inch gives 816
    // pixels.
    const double h = static_cast<double>(total.cy) * pixelsPerInch.cy / 100;
    // All tests precede the first assignment, so a refused call leaves the previous page in place.
    if (!Fits(w) || !Fits(h))
        return false;
    m_total = total;
    m_unzoomedDisplay = pixelsPerInch;
    m_display = pixelsPerInch;
    m_scale = 1.0;
    m_unzoomedTotalDevice = {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    m_totalDevice = m_unzoomedTotalDevice;
    m_unzoomedPage = page;
    m_unzoomedLine = line;
    UpdateViewport();
    return true;
}

void ZoomGeometry::UpdateViewport() {
    m_pageDevice = {std::abs(Scale(m_unzoomedPage.cx, m_display.cx, 100)),
                    std::abs(Scale(m_unzoomedPage.cy, m_display.cy, 100))};
    m_lineDevice = {std::abs(Scale(m_unzoomedLine.cx, m_display.cx, 100)),
                    std::abs(Scale(m_unzoomedLine.cy, m_display.cy, 100))};
    // A step that comes out as zero falls back to a tenth of the next larger size. Pages go first
    // because lines depend on them: a width of 816 gives a page step of 81 and a line step of 8.
    if (m_pageDevice.cx == 0)
        m_pageDevice.cx = m_totalDevice.cx / 10;
    if (m_pageDevice.cy == 0)
        m_pageDevice.cy = m_totalDevice.cy / 10;
    if (m_lineDevice.cx == 0)
        m_lineDevice.cx = m_pageDevice.cx / 10;
    if (m_lineDevice.cy == 0)
        m_lineDevice.cy = m_pageDevice.cy / 10;
    ClampScroll();
}

void ZoomGeometry::SetClientSize(CSize client) {
    m_client = {std::max(0, client.cx), std::max(0, client.cy)};
    ClampScroll();
}

// Never negative, which ClampScroll relies on: std::clamp needs its lower bound not to exceed the
// upper.
CPoint ZoomGeometry::GetMaxScrollPosition() const {
    return {std::max(0, m_totalDevice.cx - m_client.cx), std::max(0, m_totalDevice.cy - m_client.cy)};
}

void ZoomGeometry::SetScrollPosition(CPoint position) {
    m_scroll = position;
    ClampScroll();
}

void ZoomGeometry::ClampScroll() {
    const CPoint max = GetMaxScrollPosition();
    m_scroll = {std::clamp(m_scroll.x, 0, max.x), std::clamp(m_scroll.y, 0, max.y)};
}

ZoomMapping ZoomGeometry::ScreenMapping() const {
    ZoomMapping m;
    // The negative height flips y. With a total of 850 × 1100 at 96, logical (0, 0) lies at 425 ×
    // 96 / 100 = 408 and -550 × 96 / -100 = 528 from the page's top left corner.
    m.windowExtent = {100, -100};
    m.viewportExtent = m_display;
    m.viewportOrigin = {-m_scroll.x, -m_scroll.y};
    if (m_centring && m_totalDevice.cx < m_client.cx)
        m.viewportOrigin.x = (m_client.cx - m_totalDevice.cx) / 2;
    if (m_centring && m_totalDevice.cy < m_client.cy)
        m.viewportOrigin.y = (m_client.cy - m_totalDevice.cy) / 2;
    m.windowOrigin = {-m_total.cx / 2, m_total.cy / 2};
    return m;
}

// Uses the printer's resolution in place of m_display, so zoom and scroll have no effect on print.
ZoomMapping ZoomGeometry::PrintMapping(CSize printerPixelsPerInch) const {
    ZoomMapping m;
    m.windowExtent = {100, -100};
    m.viewportExtent = printerPixelsPerInch;
    m.windowOrigin = {-m_total.cx / 2, m_total.cy / 2};
    return m;
}

CPoint ZoomGeometry::ClientCentreLogical() const {
    return ScreenMapping().DPtoLP({m_client.cx / 2, m_client.cy / 2});
}

bool ZoomGeometry::ApplyScale(double scale, std::optional<CPoint> logical) {
    if (!HasPage() || !std::isfinite(scale) || scale <= 0)
        return false;
    // Must be read before the scale changes, since the centre is computed from the current mapping
    // and scroll position.
    const CPoint p = logical ? *logical : ClientCentreLogical();
    const double w = std::trunc(m_unzoomedTotalDevice.cx * scale);
    const double h = std::trunc(m_unzoomedTotalDevice.cy * scale);
    const double dx = std::trunc(m_unzoomedDisplay.cx * scale);
    const double dy = std::trunc(m_unzoomedDisplay.cy * scale);
    if (!Fits(w) || !Fits(h) || !Fits(dx) || !Fits(dy))
        return false;
    m_scale = scale;
    m_totalDevice = {static_cast<int>(w), static_cast<int>(h)};
    m_display = {static_cast<int>(dx), static_cast<int>(dy)};
    UpdateViewport();
    // The point, in device units from the page's corner, comes to the centre of the client area.
    ZoomMapping fromCorner = ScreenMapping();
    // Dropping the scroll and centring offsets gives a position within the page. At scale 2, the
    // centre of an 816-pixel page is at 816; with a client width of 800, the scroll becomes 416.
    // Near an edge, clamping keeps the point off centre.
    fromCorner.viewportOrigin = {0, 0};
    const CPoint device = fromCorner.LPtoDP(p);
    SetScrollPosition({device.x - m_client.cx / 2, device.y - m_client.cy / 2});
    return true;
}

bool ZoomGeometry::ZoomIn(std::optional<CPoint> logical, double factor) {
    return factor > 0 && ApplyScale(m_scale * factor, logical);
}

bool ZoomGeometry::ZoomOut(std::optional<CPoint> logical, double factor) {
    return factor > 0 && ApplyScale(m_scale / factor, logical);
}

bool ZoomGeometry::ZoomPage() {
    if (!HasPage() || m_client.cx <= 0 || m_client.cy <= 0 || m_unzoomedTotalDevice.cx <= 0)
        return false;
    double w = m_client.cx;
    double h = m_client.cy;
    // Compares the proportions to find the side that limits the fit. For a page of 850 × 1100 in a
    // client area of 800 × 600, r is about 0.77 and c about 1.33, so the height stays 600 and the
    // width becomes 463.
    const double r = static_cast<double>(m_total.cx) / m_total.cy;
    const double c = w / h;
    if (r > c)
        h = std::trunc(w / r);
    else if (r < c)
        w = std::trunc(r * h);
    const double scale = w / m_unzoomedTotalDevice.cx;
    const double dx = std::trunc(m_unzoomedDisplay.cx * scale);
    const double dy = std::trunc(m_unzoomedDisplay.cy * scale);
    if (!Fits(w) || !Fits(h) || !Fits(dx) || !Fits(dy))
        return false;
    m_totalDevice = {static_cast<int>(w), static_cast<int>(h)};
    m_scale = scale;
    m_display = {static_cast<int>(dx), static_cast<int>(dy)};
    UpdateViewport();
    return true;
}

void ZoomGeometry::ResetZoom() {
    if (!HasPage())
        return;
    m_scale = 1.0;
    m_display = m_unzoomedDisplay;
    // The in and out pair goes through ApplyScale, which recomputes m_totalDevice, the steps and
    // the scroll position; the two assignments above do not touch them.
    ZoomIn(std::nullopt, kZoomFactor);
    ZoomOut(std::nullopt, kZoomFactor);
}
