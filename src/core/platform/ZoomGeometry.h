#pragma once

#include "core/platform/Geometry.h"

#include <optional>

// How a device context maps logical to device units: device = (logical - window origin) × viewport
// extent / window extent + viewport origin, rounded as the screen rounds.
struct ZoomMapping {
    CPoint windowOrigin;
    CSize windowExtent{1, 1};
    CPoint viewportOrigin;
    CSize viewportExtent{1, 1};

    CPoint LPtoDP(CPoint logical) const;
    CPoint DPtoLP(CPoint device) const;
};

// The geometry of the zoomable page view, without a screen: a page of fixed logical size in hundredths of
// an inch, y upwards, origin at the page's centre, shown at a zoom scale in a client area that scrolls
// over it. The screen's pixels per inch are given, so that tests choose them.
class ZoomGeometry {
public:
    static constexpr double kZoomFactor = 1.25;
    // Device sizes past this are not applied: scroll bars and paint buffers count in ints.
    static constexpr int kMaxDeviceSize = 1 << 20;

    // False (nothing changed) for an empty page or a resolution below one pixel per inch.
    bool SetZoomSizes(CSize total, CSize page, CSize line, CSize pixelsPerInch);

    void SetClientSize(CSize client);
    CSize GetClientSize() const { return m_client; }
    // Kept within 0 and the largest position the sizes allow.
    void SetScrollPosition(CPoint position);
    CPoint GetScrollPosition() const { return m_scroll; }
    CPoint GetMaxScrollPosition() const;
    void SetCentring(bool on) { m_centring = on; }

    // Around the logical point, or the client area's centre; false (nothing changed) when the new sizes
    // would be empty or too large, or the factor is not a positive number.
    bool ZoomIn(std::optional<CPoint> logical = std::nullopt, double factor = kZoomFactor);
    bool ZoomOut(std::optional<CPoint> logical = std::nullopt, double factor = kZoomFactor);
    // The whole page in the client area with its proportions; false for an empty client area or page.
    bool ZoomPage();
    void ResetZoom();

    double GetZoomScale() const { return m_scale; }
    CSize GetTotalLogicalSize() const { return m_total; }
    CSize GetTotalDeviceSize() const { return m_totalDevice; }
    CSize GetPageDeviceSize() const { return m_pageDevice; }
    CSize GetLineDeviceSize() const { return m_lineDevice; }
    CSize GetDisplaySize() const { return m_display; }
    CSize GetUnzoomedDisplaySize() const { return m_unzoomedDisplay; }
    bool HasPage() const { return m_total.cx > 0 && m_total.cy > 0; }

    // The screen's mapping, with the scroll position or the centring offset.
    ZoomMapping ScreenMapping() const;
    // Printing ignores the zoom: the printer's own resolution, the page from the paper's corner.
    ZoomMapping PrintMapping(CSize printerPixelsPerInch) const;

    CPoint ClientCentreLogical() const;

private:
    bool ApplyScale(double scale, std::optional<CPoint> logical);
    void UpdateViewport();
    void ClampScroll();

    CSize m_total;
    CSize m_unzoomedTotalDevice;
    CSize m_unzoomedPage;
    CSize m_unzoomedLine;
    CSize m_unzoomedDisplay{96, 96};
    CSize m_display{96, 96};
    CSize m_totalDevice;
    CSize m_pageDevice;
    CSize m_lineDevice;
    CSize m_client;
    CPoint m_scroll;
    bool m_centring = true;
    double m_scale = 1.0;
};
