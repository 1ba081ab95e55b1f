#pragma once

#include "core/platform/ZoomGeometry.h"

#include <QAbstractScrollArea>
#include <QCursor>

#include <optional>
#include <span>

class QPainter;

// A page of fixed size in hundredths of an inch, y upwards with the origin at its centre, that scrolls,
// zooms by 1.25 around a point, fits the window and comes back to 100 %. Derived views draw in logical
// units in OnDraw; the page is centred while it is smaller than the window.
class CZoomView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ZoomMode { kZoomNone = 0, kZoomIn = 1, kZoomOut = 2 };
    static constexpr int kDefaultTemplateId = 326;
    static constexpr int kCommandZoomPage = 32841;
    static constexpr int kCommandZoom100 = 32818;

    explicit CZoomView(QWidget* parent = nullptr, int templateId = kDefaultTemplateId);
    ~CZoomView() override;
    int GetTemplateId() const { return m_templateId; }

    // The screen's pixels per inch, horizontally and vertically; the widget's own unless a test gives them.
    void SetScreenDpi(CSize pixelsPerInch) { m_screenDpi = pixelsPerInch; }
    CSize GetScreenDpi() const;

    void SetZoomSizes(CSize total, CSize page, CSize line);
    void ZoomIn(std::optional<CPoint> logical = std::nullopt, double factor = ZoomGeometry::kZoomFactor);
    void ZoomOut(std::optional<CPoint> logical = std::nullopt, double factor = ZoomGeometry::kZoomFactor);
    void ZoomPage();
    void ResetZoom();
    void SetZoomMode(int mode);
    int GetZoomMode() const { return m_zoomMode; }
    // On a left-button press: zooms in or out around the point (device units) in zoom modes 1 and 2.
    void ZoomAtClick(Qt::KeyboardModifiers keys, QPoint device);
    // Inside the client area: the zoom cursor in a zoom mode, else the arrow; true when it set one.
    bool UpdateZoomCursor(bool inClientArea);
    double GetZoomScale() const { return m_geometry.GetZoomScale(); }
    const ZoomGeometry& Geometry() const { return m_geometry; }
    QCursor GetZoomCursor() const { return m_zoomCursor; }

    void ViewDPtoLP(std::span<CPoint> points) const;
    void ViewLPtoDP(std::span<CPoint> points) const;

    // Sets the painter's mapping: the screen's with the zoom, or for printing the printer's resolution.
    void OnPrepareDC(QPainter& painter, std::optional<CSize> printerDpi = std::nullopt) const;

protected:
    // Called after every change of scale or sizes.
    virtual void NotifyZoom() {}
    // Draws the page in logical units; the base draws nothing.
    virtual void OnDraw(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void UpdateScrollBars();

    ZoomGeometry m_geometry;
    int m_templateId;
    int m_zoomMode = kZoomNone;
    std::optional<CSize> m_screenDpi;
    QCursor m_zoomCursor;
    bool m_updatingBars = false;
};

// The zoom cursor (resource 149): a magnifying glass, its hot spot at the centre of the lens.
QCursor MakeZoomCursor();
