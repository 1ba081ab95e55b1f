/*
 * Scrolls and zooms a page whose scale, scroll position and mappings are all held by m_geometry. A
 * change of zoom goes to the geometry first; UpdateScrollBars then copies the result to the bars
 * and asks for a repaint, and NotifyZoom tells the derived view. A scroll by the user goes the
 * other way, from the bars to the geometry. m_updatingBars keeps the two directions apart.
 * Painting sets the painter's mapping from the geometry before it calls OnDraw.
 */
#include "gui/ui/ZoomView.h"

#include "gui/platform/PaintScope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

QCursor MakeZoomCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wider white strokes lie under the black ones and leave a light edge, so the glass shows
    // on dark grounds too.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QRectF(3, 3, 16, 16));
    painter.drawLine(QPointF(17, 17), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(200, 230, 255, 160));
    painter.drawEllipse(QRectF(3, 3, 16, 16));
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(17.5, 17.5), QPointF(27, 27));
    painter.end();
    // The lens spans 3 to 19 on both axes, which puts its centre, the hot spot, at 11.
    return QCursor(pixmap, 11, 11);
}

CZoomView::CZoomView(QWidget* parent, int templateId)
    : QAbstractScrollArea(parent), m_templateId(templateId), m_zoomCursor(MakeZoomCursor()) {
    m_geometry.SetCentring(true);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

CZoomView::~CZoomView() = default;

CSize CZoomView::GetScreenDpi() const {
    if (m_screenDpi)
        return *m_screenDpi;
    return {logicalDpiX(), logicalDpiY()};
}

// The geometry needs the present client size before it takes the sizes. When it refuses them, the
// bars stay as they are and NotifyZoom is not called.
void CZoomView::SetZoomSizes(CSize total, CSize page, CSize line) {
    m_geometry.SetClientSize({viewport()->width(), viewport()->height()});
    if (!m_geometry.SetZoomSizes(total, page, line, GetScreenDpi()))
        return;
    UpdateScrollBars();
    NotifyZoom();
}

void CZoomView::ZoomIn(std::optional<CPoint> logical, double factor) {
    if (!m_geometry.ZoomIn(logical, factor))
        return;
    UpdateScrollBars();
    NotifyZoom();
}

void CZoomView::ZoomOut(std::optional<CPoint> logical, double factor) {
    if (!m_geometry.ZoomOut(logical, factor))
        return;
    UpdateScrollBars();
    NotifyZoom();
}

void CZoomView::ZoomPage() {
    // The room the page may take is the window without its scroll bars.
    const QSize room = maximumViewportSize();
    m_geometry.SetClientSize({room.width(), room.height()});
    const bool applied = m_geometry.ZoomPage();
    // Runs even when no zoom was applied: it puts the viewport's real size back in the geometry in
    // place of the larger room set above.
    UpdateScrollBars();
    if (applied)
        NotifyZoom();
}

void CZoomView::ResetZoom() {
    if (!m_geometry.HasPage())
        return;
    m_geometry.ResetZoom();
    UpdateScrollBars();
    NotifyZoom();
}

void CZoomView::SetZoomMode(int mode) {
    if (mode == m_zoomMode)
        return;
    m_zoomMode = mode;
    UpdateZoomCursor(true);
}

void CZoomView::ZoomAtClick(Qt::KeyboardModifiers, QPoint device) {
    if (m_zoomMode == kZoomNone)
        return;
    // The point is converted before zooming, while the mapping is still the one the user clicked
    // in.
    const CPoint logical = m_geometry.ScreenMapping().DPtoLP({device.x(), device.y()});
    if (m_zoomMode == kZoomIn)
        ZoomIn(logical, ZoomGeometry::kZoomFactor);
    else if (m_zoomMode == kZoomOut)
        ZoomOut(logical, ZoomGeometry::kZoomFactor);
}

bool CZoomView::UpdateZoomCursor(bool inClientArea) {
    if (!inClientArea)
        return false;
    if (m_zoomMode != kZoomNone)
        viewport()->setCursor(m_zoomCursor);
    else
        viewport()->setCursor(Qt::ArrowCursor);
    return true;
}

void CZoomView::ViewDPtoLP(std::span<CPoint> points) const {
    const ZoomMapping mapping = m_geometry.ScreenMapping();
    for (CPoint& p : points)
        p = mapping.DPtoLP(p);
}

void CZoomView::ViewLPtoDP(std::span<CPoint> points) const {
    const ZoomMapping mapping = m_geometry.ScreenMapping();
    for (CPoint& p : points)
        p = mapping.LPtoDP(p);
}

// A painter applies the last call to a point first: the window origin is taken off, the ratio of
// extents applied, the viewport origin added. With both origins at 0 and 120 device units for 100
// logical ones, logical 50 lands on 60.
void CZoomView::OnPrepareDC(QPainter& painter, std::optional<CSize> printerDpi) const {
    const ZoomMapping m = printerDpi ? m_geometry.PrintMapping(*printerDpi) : m_geometry.ScreenMapping();
    painter.resetTransform();
    painter.translate(m.viewportOrigin.x, m.viewportOrigin.y);
    // The cast keeps the fraction of the ratio: 120 / 100 must give 1.2, not 1.
    painter.scale(static_cast<double>(m.viewportExtent.cx) / m.windowExtent.cx,
                  static_cast<double>(m.viewportExtent.cy) / m.windowExtent.cy);
    painter.translate(-m.windowOrigin.x, -m.windowOrigin.y);
}

void CZoomView::OnDraw(QPainter&) {}

void CZoomView::paintEvent(QPaintEvent*) {
    const PaintScope peinture;
    QPainter painter(viewport());
    // Without a page only the viewport's dark background shows.
    if (!m_geometry.HasPage())
        return;
    OnPrepareDC(painter);
    OnDraw(painter);
}

void CZoomView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    m_geometry.SetClientSize({viewport()->width(), viewport()->height()});
    UpdateScrollBars();
}

// While UpdateScrollBars sets the bars, a new range can clamp a bar's old value and bring control
// here. Taking that passing value would overwrite the geometry's scroll position, which the bars
// are about to receive.
void CZoomView::scrollContentsBy(int, int) {
    if (m_updatingBars)
        return;
    m_geometry.SetScrollPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    viewport()->update();
}

void CZoomView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ZoomAtClick(event->modifiers(), event->position().toPoint());
    QAbstractScrollArea::mousePressEvent(event);
}

void CZoomView::enterEvent(QEnterEvent* event) {
    UpdateZoomCursor(true);
    QAbstractScrollArea::enterEvent(event);
}

void CZoomView::UpdateScrollBars() {
    // Showing or hiding a bar resizes the viewport, which comes back here.
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    // The bars may appear or go, which changes the client area: settle it twice.
    for (int pass = 0; pass < 2; ++pass) {
        m_geometry.SetClientSize({viewport()->width(), viewport()->height()});
        const CPoint max = m_geometry.GetMaxScrollPosition();
        const CPoint scroll = m_geometry.GetScrollPosition();
        horizontalScrollBar()->setRange(0, max.x);
        // Steps are kept at 1 or more, so that a device size rounded down to 0 still lets the bar
        // move.
        horizontalScrollBar()->setPageStep(std::max(1, m_geometry.GetPageDeviceSize().cx));
        horizontalScrollBar()->setSingleStep(std::max(1, m_geometry.GetLineDeviceSize().cx));
        verticalScrollBar()->setRange(0, max.y);
        verticalScrollBar()->setPageStep(std::max(1, m_geometry.GetPageDeviceSize().cy));
        verticalScrollBar()->setSingleStep(std::max(1, m_geometry.GetLineDeviceSize().cy));
        // The values come after the ranges, since a bar clamps its value to the range it has at
        // that moment.
        horizontalScrollBar()->setValue(scroll.x);
        verticalScrollBar()->setValue(scroll.y);
    }
    m_updatingBars = false;
    viewport()->update();
}
