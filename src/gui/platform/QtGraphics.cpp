#include "gui/platform/QtGraphics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace {

QColor toQColor(ARGB c) {
    return QColor(ArgbRed(c), ArgbGreen(c), ArgbBlue(c), ArgbAlpha(c));
}
QPointF toQ(PointF p) {
    return {p.x, p.y};
}
QRectF toQ(const RectF& r) {
    return {r.x, r.y, r.width, r.height};
}

QPolygonF toPolygon(std::span<const PointF> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points)
        polygon << toQ(p);
    return polygon;
}

bool isHead(LineCap cap) {
    return static_cast<int>(cap) >= static_cast<int>(LineCap::squareAnchor);
}

Qt::PenCapStyle capStyle(const PenDesc& pen) {
    // Qt has one cap for both ends: the start's shape wins; ends with heads are flat under the head.
    for (LineCap cap : {pen.startCap, pen.endCap}) {
        if (cap == LineCap::square) return Qt::SquareCap;
        if (cap == LineCap::round) return Qt::RoundCap;
        if (cap == LineCap::flat || cap == LineCap::triangle) return Qt::FlatCap;
    }
    return Qt::FlatCap;
}

QPen toQPen(const PenDesc& desc) {
    QPen pen(toQColor(desc.color));
    pen.setWidthF(desc.width);
    pen.setCapStyle(capStyle(desc));
    switch (desc.lineJoin) {
    case LineJoin::bevel:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case LineJoin::round:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    case LineJoin::miter:
    case LineJoin::miterClipped:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    }
    // GDI+ dash lengths, in pen widths.
    QList<qreal> pattern;
    switch (desc.dashStyle) {
    case DashStyle::solid:
        break;
    case DashStyle::dash:
        pattern = {3, 1};
        break;
    case DashStyle::dot:
        pattern = {1, 1};
        break;
    case DashStyle::dashDot:
        pattern = {3, 1, 1, 1};
        break;
    case DashStyle::dashDotDot:
        pattern = {3, 1, 1, 1, 1, 1};
        break;
    case DashStyle::custom:
        for (double d : desc.dashPattern)
            pattern << std::max(d, 0.01);
        if (pattern.size() % 2) pattern << pattern.back();
        break;
    }
    if (!pattern.isEmpty()) pen.setDashPattern(pattern);
    return pen;
}

QBrush toQBrush(const BrushDesc& desc) {
    return QBrush(toQColor(desc.color));
}

QPainterPath toQPath(const GraphicsPath& path) {
    QPainterPath out;
    out.setFillRule(path.GetFillMode() == FillMode::winding ? Qt::WindingFill : Qt::OddEvenFill);
    bool figureOpen = false;
    for (const auto& e : path.Elements()) {
        switch (e.op) {
        case GraphicsPath::Op::move:
            out.moveTo(toQ(e.points[0]));
            figureOpen = true;
            break;
        case GraphicsPath::Op::line:
            if (!figureOpen) out.moveTo(toQ(e.points[0]));
            out.lineTo(toQ(e.points[0]));
            figureOpen = true;
            break;
        case GraphicsPath::Op::bezier:
            if (!figureOpen) out.moveTo(toQ(e.points[0]));
            out.cubicTo(toQ(e.points[0]), toQ(e.points[1]), toQ(e.points[2]));
            figureOpen = true;
            break;
        case GraphicsPath::Op::arc:
            // Qt measures angles counter-clockwise on the screen.
            if (!figureOpen) out.arcMoveTo(toQ(e.ellipse), -e.startAngle);
            out.arcTo(toQ(e.ellipse), -e.startAngle, -e.sweepAngle);
            figureOpen = true;
            break;
        case GraphicsPath::Op::close:
            out.closeSubpath();
            figureOpen = false;
            break;
        }
    }
    return out;
}

QFont toQFont(const FontDesc& desc, const QPaintDevice* device) {
    QFont font(QString::fromStdString(desc.face));
    // Point sizes keep fractions, which matter once a transform scales world units.
    const int dpi = device ? device->logicalDpiY() : 96;
    font.setPointSizeF(std::max(desc.size, 0.1) * 72.0 / (dpi > 0 ? dpi : 96));
    font.setBold(desc.bold);
    font.setItalic(desc.italic);
    font.setUnderline(desc.underline);
    font.setStrikeOut(desc.strikeOut);
    return font;
}

int alignment(const TextFormat& format) {
    int flags = 0;
    switch (format.horizontal) {
    case TextAlign::nearSide:
        flags |= Qt::AlignLeft;
        break;
    case TextAlign::center:
        flags |= Qt::AlignHCenter;
        break;
    case TextAlign::farSide:
        flags |= Qt::AlignRight;
        break;
    }
    switch (format.vertical) {
    case TextAlign::nearSide:
        flags |= Qt::AlignTop;
        break;
    case TextAlign::center:
        flags |= Qt::AlignVCenter;
        break;
    case TextAlign::farSide:
        flags |= Qt::AlignBottom;
        break;
    }
    if (format.wrap) flags |= Qt::TextWordWrap;
    if (!format.clip) flags |= Qt::TextDontClip;
    return flags;
}

} // namespace

QtGraphics::QtGraphics(QPainter& painter) : m_painter(painter) {}

QtGraphics::~QtGraphics() {
    while (m_saved > 0)
        Restore();
}

void QtGraphics::DrawLine(const PenDesc& pen, PointF from, PointF to) {
    const PointF points[] = {from, to};
    DrawLines(pen, points);
}

void QtGraphics::DrawLines(const PenDesc& pen, std::span<const PointF> points) {
    if (points.size() < 2) return;
    m_painter.setPen(toQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(toPolygon(points));
    drawHeads(pen, points);
}

// The heads of the anchor caps and of the two arrows of the drawing layer, with the arrow-head geometry of
// the format bar: e is half the head's width and the head is 2e long.
void QtGraphics::drawHeads(const PenDesc& pen, std::span<const PointF> points) {
    const auto head = [&](LineCap cap, double size, PointF tip, PointF from) {
        if (!isHead(cap)) return;
        const double dx = tip.x - from.x;
        const double dy = tip.y - from.y;
        const double length = std::hypot(dx, dy);
        if (length == 0) return;
        const double e = size > 0 ? size : 2 * pen.width;
        const QPointF t = toQ(tip);
        const QPointF u(dx / length, dy / length);
        const QPointF n(-u.y(), u.x());
        const QPointF base = t - 2 * e * u;

        QPen outline(toQColor(pen.color));
        outline.setWidthF(std::min(pen.width, 1.0));
        outline.setJoinStyle(Qt::MiterJoin);
        m_painter.setPen(outline);
        m_painter.setBrush(toQColor(pen.color));
        switch (cap) {
        case LineCap::arrowAnchor:
            m_painter.drawPolygon(QPolygonF{t, base + e * n, base - e * n});
            break;
        case LineCap::openArrow:
            outline.setWidthF(pen.width);
            m_painter.setPen(outline);
            m_painter.drawPolyline(QPolygonF{base + e * n, t, base - e * n});
            break;
        case LineCap::stealthArrow: {
            const QPointF back = 2 * base - t;
            m_painter.drawPolygon(QPolygonF{t, back + e * n, base, back - e * n});
            break;
        }
        case LineCap::diamondAnchor: {
            const QPointF middle = (t + base) / 2;
            m_painter.drawPolygon(QPolygonF{t, middle + e * n, base, middle - e * n});
            break;
        }
        case LineCap::roundAnchor:
            m_painter.drawEllipse(t, e, e);
            break;
        case LineCap::squareAnchor:
            m_painter.drawPolygon(
                QPolygonF{t + e * (u + n), t + e * (u - n), t - e * (u + n), t - e * (u - n)});
            break;
        default:
            break;
        }
    };
    head(pen.startCap, pen.startArrowSize, points.front(), points[1]);
    head(pen.endCap, pen.endArrowSize, points.back(), points[points.size() - 2]);
}

void QtGraphics::DrawRectangle(const PenDesc& pen, const RectF& rect) {
    m_painter.setPen(toQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toQ(rect));
}

void QtGraphics::FillRectangle(const BrushDesc& brush, const RectF& rect) {
    m_painter.fillRect(toQ(rect), toQBrush(brush));
}

void QtGraphics::DrawEllipse(const PenDesc& pen, const RectF& rect) {
    m_painter.setPen(toQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(toQ(rect));
}

void QtGraphics::FillEllipse(const BrushDesc& brush, const RectF& rect) {
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(toQBrush(brush));
    m_painter.drawEllipse(toQ(rect));
}

void QtGraphics::DrawPolygon(const PenDesc& pen, std::span<const PointF> points) {
    if (points.size() < 2) return;
    m_painter.setPen(toQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolygon(toPolygon(points));
}

void QtGraphics::FillPolygon(const BrushDesc& brush, std::span<const PointF> points, FillMode mode) {
    if (points.size() < 3) return;
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(toQBrush(brush));
    m_painter.drawPolygon(toPolygon(points), mode == FillMode::winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void QtGraphics::DrawPath(const PenDesc& pen, const GraphicsPath& path) {
    m_painter.strokePath(toQPath(path), toQPen(pen));
}

void QtGraphics::FillPath(const BrushDesc& brush, const GraphicsPath& path) {
    m_painter.fillPath(toQPath(path), toQBrush(brush));
}

void QtGraphics::DrawText(const std::string& text, const FontDesc& font, const BrushDesc& brush,
                          PointF origin) {
    m_painter.setFont(toQFont(font, m_painter.device()));
    m_painter.setPen(toQColor(brush.color));
    m_painter.drawText(QRectF(toQ(origin), QSizeF(0, 0)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       QString::fromStdString(text));
}

void QtGraphics::DrawTextInRect(const std::string& text, const FontDesc& font, const BrushDesc& brush,
                                const RectF& rect, const TextFormat& format) {
    m_painter.setFont(toQFont(font, m_painter.device()));
    m_painter.setPen(toQColor(brush.color));
    m_painter.drawText(toQ(rect), alignment(format), QString::fromStdString(text));
}

SizeF QtGraphics::MeasureText(const std::string& text, const FontDesc& font, double maxWidth) {
    const QFontMetricsF metrics(toQFont(font, m_painter.device()), m_painter.device());
    const QString qtext = QString::fromStdString(text);
    const QSizeF size = maxWidth > 0
                            ? metrics
                                  .boundingRect(QRectF(0, 0, maxWidth, 1e9),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qtext)
                                  .size()
                            : metrics.size(0, qtext);
    return {size.width(), size.height()};
}

void QtGraphics::SetClip(const RectF& rect) {
    m_painter.setClipRect(toQ(rect), Qt::ReplaceClip);
}

void QtGraphics::SetClipPath(const GraphicsPath& path) {
    m_painter.setClipPath(toQPath(path), Qt::ReplaceClip);
}

void QtGraphics::IntersectClip(const RectF& rect) {
    m_painter.setClipRect(toQ(rect), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void QtGraphics::ResetClip() {
    m_painter.setClipping(false);
}

void QtGraphics::Save() {
    m_painter.save();
    ++m_saved;
}

void QtGraphics::Restore() {
    // An unmatched restore would undo the caller's own state.
    if (m_saved == 0) return;
    m_painter.restore();
    --m_saved;
}

void QtGraphics::TranslateTransform(double dx, double dy) {
    m_painter.translate(dx, dy);
}

void QtGraphics::ScaleTransform(double sx, double sy) {
    m_painter.scale(sx, sy);
}

void QtGraphics::RotateTransform(double degreesClockwise) {
    m_painter.rotate(degreesClockwise);
}

void QtGraphics::ResetTransform() {
    m_painter.resetTransform();
}

void QtGraphics::SetSmoothing(bool on) {
    m_painter.setRenderHint(QPainter::Antialiasing, on);
    m_painter.setRenderHint(QPainter::TextAntialiasing, on);
}
