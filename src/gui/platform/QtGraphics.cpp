/*
 * Carries out the program's drawing calls on a QPainter, translating its pens, brushes, fonts and
 * paths into Qt's. Most fills pass through fillShape, which handles the brushes Qt cannot express,
 * while lines get their arrow heads from drawHeads after the stroke. The painter belongs to the
 * caller: its transform at construction is kept in m_base as the origin for resets, and m_saved
 * counts the saves still to be undone. Pictures come from LoadPicture, whose cache is shared by
 * all instances. PageImage, at the end, bundles an image, its painter and a QtGraphics for drawing
 * a page off screen.
 */
#include "gui/platform/QtGraphics.h"

#include "core/platform/HatchPatterns.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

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

// Depends on the order of LineCap: the head shapes must be declared from squareAnchor onwards, the
// plain caps before it.
bool isHead(LineCap cap) {
    return static_cast<int>(cap) >= static_cast<int>(LineCap::squareAnchor);
}

// A head at the start matches none of the tests, so the end then decides: arrowAnchor with round
// gives RoundCap, two heads give FlatCap. A triangle cap is drawn flat.
Qt::PenCapStyle capStyle(const PenDesc& pen) {
    // Qt has one cap for both ends: the start's shape wins; ends with heads are flat under the head.
    for (LineCap cap : {pen.startCap, pen.endCap}) {
        if (cap == LineCap::square) return Qt::SquareCap;
        if (cap == LineCap::round) return Qt::RoundCap;
        if (cap == LineCap::flat || cap == LineCap::triangle) return Qt::FlatCap;
    }
    return Qt::FlatCap;
}

QPen penBase(const PenDesc& desc) {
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
    // Qt also counts dash lengths in pen widths, so the figures need no conversion: a dash of {3,
    // 1} with a pen 2 wide draws 6 units and skips 2.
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
        // Zero and negative lengths are raised to 0.01, so that each entry stays positive.
        for (double d : desc.dashPattern)
            pattern << std::max(d, 0.01);
        // Qt expects dashes and gaps in pairs. An odd list repeats its last entry: {4, 2, 1}
        // becomes {4, 2, 1, 1}.
        if (pattern.size() % 2) pattern << pattern.back();
        break;
    }
    if (!pattern.isEmpty()) pen.setDashPattern(pattern);
    return pen;
}

// The 8 × 8 cell of a hatch in its two colours.
QImage hatchCell(const HatchPattern& pattern, ARGB fore, ARGB back) {
    // The format is not premultiplied, which matches the plain alpha values that qRgba packs.
    QImage cell(8, 8, QImage::Format_ARGB32);
    const QRgb f = qRgba(ArgbRed(fore), ArgbGreen(fore), ArgbBlue(fore), ArgbAlpha(fore));
    const QRgb b = qRgba(ArgbRed(back), ArgbGreen(back), ArgbBlue(back), ArgbAlpha(back));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            cell.setPixel(x, y, pattern.IsSet(x, y) ? f : b);
    return cell;
}

// The picture repeated as the wrap mode asks: one tile holds the picture and its mirrored copies.
QImage wrapTile(const QImage& picture, WrapMode wrap) {
    // Qt's texture brush can only repeat an image, so mirroring has to be part of the image
    // itself. With tileFlipX, a 10 × 6 picture becomes a 20 × 6 tile whose right half is mirrored;
    // tileFlipXY gives 20 × 12.
    const bool flipX = wrap == WrapMode::tileFlipX || wrap == WrapMode::tileFlipXY;
    const bool flipY = wrap == WrapMode::tileFlipY || wrap == WrapMode::tileFlipXY;
    if (!flipX && !flipY) return picture;
    QImage tile(picture.width() * (flipX ? 2 : 1), picture.height() * (flipY ? 2 : 1), picture.format());
    QPainter p(&tile);
    // A new QImage holds undefined pixels. Source mode overwrites them, alpha included, where the
    // default mode would blend translucent pixels with them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture);
    if (flipX) p.drawImage(picture.width(), 0, picture.mirrored(true, false));
    if (flipY) p.drawImage(0, picture.height(), picture.mirrored(false, true));
    if (flipX && flipY) p.drawImage(picture.width(), picture.height(), picture.mirrored(true, true));
    return tile;
}

// Measured on the file, not on the decoded picture; a file of exactly this size is already
// refused.
constexpr qint64 kPictureSizeLimit = 32LL * 1024 * 1024;

// Recognises paths that are not plain local ones here: anything with "://", anything with a
// backslash, and a leading drive letter, so "C:/a.png" counts too.
bool isForeignPath(const std::string& path) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString text = QString::fromStdString(path);
    return text.contains(QLatin1String("://")) || text.contains(QLatin1Char('\\')) ||
           drive.match(text).hasMatch();
}

// figureOpen tells whether the next element continues a figure. At the start of the path and after
// a close it does not, and the element must then supply its own starting point, or Qt would join
// it to a point that the path never gave.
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
            // Without an open figure the curve starts at its first control point, since the
            // element holds no separate starting point.
            if (!figureOpen) out.moveTo(toQ(e.points[0]));
            out.cubicTo(toQ(e.points[0]), toQ(e.points[1]), toQ(e.points[2]));
            figureOpen = true;
            break;
        case GraphicsPath::Op::arc:
            // Qt measures angles counter-clockwise on the screen.
            if (!figureOpen) out.arcMoveTo(toQ(e.ellipse), -e.startAngle);
            // In an open figure arcTo first draws a line from the current point to the start of
            // the arc; the arcMoveTo above avoids that line when the arc begins a figure.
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
    // A face that is not installed takes the system's substitute, a sans-serif one when it has no
    // better match, rather than drawing nothing.
    font.setStyleHint(QFont::SansSerif);
    // Point sizes keep fractions, which matter once a transform scales world units.
    const int dpi = device ? device->logicalDpiY() : 96;
    // The size is given in pixels and converted to points with the device's resolution: 16 at 96
    // dpi is 16 × 72 / 96 = 12 points. The floor of 0.1 is there because QFont rejects sizes of
    // zero or less.
    font.setPointSizeF(std::max(desc.size, 0.1) * 72.0 / (dpi > 0 ? dpi : 96));
    font.setBold(desc.bold);
    font.setItalic(desc.italic);
    font.setUnderline(desc.underline);
    font.setStrikeOut(desc.strikeOut);
    return font;
}

// Qt clips text to its rectangle unless told otherwise, hence the flag is added when clip is off.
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

// Gives a null image for an empty or foreign path, something that is not a file, a file that is
// too large or one that cannot be decoded; callers test isNull and draw nothing. Results are
// cached by path.
QImage QtGraphics::LoadPicture(const std::string& path) {
    if (path.empty() || isForeignPath(path)) return {};
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile() || info.size() >= kPictureSizeLimit) return {};

    struct Entry {
        qint64 size = 0;
        QDateTime modified;
        QImage image;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;
    // Held while the file is read as well, so two threads that want the same picture do not both
    // decode it.
    const std::lock_guard lock(mutex);
    const QDateTime modified = info.lastModified();
    auto it = cache.find(path);
    // A cached picture counts only while the file's size and modification time are unchanged;
    // otherwise it is read again and the entry replaced.
    if (it != cache.end() && it->second.size == info.size() && it->second.modified == modified)
        return it->second.image;

    QImageReader reader(info.filePath());
    // The content decides the format, so a file with the wrong extension still loads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (!image.isNull()) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A failed read is stored too, as a null image, which avoids decoding a bad file at each
    // repaint. It is tried again once the file's size or time changes.
    cache[path] = Entry{info.size(), modified, image};
    return image;
}

// The caller must set up the painter's transform before this point, because ResetTransform and
// SetMirrorTransform start from the one captured here.
QtGraphics::QtGraphics(QPainter& painter) : m_painter(painter), m_base(painter.transform()) {}

QPen QtGraphics::toQPen(const PenDesc& desc) const {
    QPen pen = penBase(desc);
    if (desc.gradient) {
        BrushDesc paint = BrushDesc::LinearGradient(desc.gradientStart, desc.gradientEnd, desc.color,
                                                    desc.gradientColor2);
        // Replaces the plain colour set by penBase. If both gradient points coincide, toQBrush
        // gives back that same colour as a solid brush.
        pen.setBrush(toQBrush(paint));
    }
    return pen;
}

// NoBrush stands for "paint nothing": an unknown hatch, an unreadable picture, or a path gradient,
// which fillShape takes care of before coming here.
QBrush QtGraphics::toQBrush(const BrushDesc& desc) const {
    switch (desc.kind) {
    case BrushKind::solid:
        return QBrush(toQColor(desc.color));
    case BrushKind::hatch: {
        const HatchPattern* pattern = GetHatchPattern(desc.hatchStyle);
        if (!pattern) return QBrush(Qt::NoBrush);
        QBrush brush(hatchCell(*pattern, desc.color, desc.color2));
        // Cells on device pixels, as the system's hatches: the zoom does not stretch them.
        brush.setTransform(m_painter.worldTransform().inverted());
        return brush;
    }
    case BrushKind::linearGradient: {
        // Two equal points give no direction for a gradient, so the first colour fills the whole
        // shape.
        if (desc.start == desc.end) return QBrush(toQColor(desc.color));
        QLinearGradient gradient(toQ(desc.start), toQ(desc.end));
        gradient.setColorAt(0, toQColor(desc.color));
        gradient.setColorAt(1, toQColor(desc.color2));
        // Beyond the two points the run of colours starts over instead of holding the last colour.
        gradient.setSpread(QGradient::RepeatSpread);
        return QBrush(gradient);
    }
    case BrushKind::texture: {
        QImage picture = LoadPicture(desc.imagePath);
        if (picture.isNull()) return QBrush(Qt::NoBrush);
        // Flipped before wrapTile, so that the mirrored copies are made from the picture as it
        // will be seen.
        if (desc.flipY) picture = picture.mirrored(false, true);
        QBrush brush(wrapTile(picture, desc.wrap));
        QTransform placement;
        // Qt applies the later call first, so pixels are scaled and then moved, and the origin
        // itself is not scaled: with origin x = 10 and scale 2, pixel column 5 lands at 2 × 5 + 10
        // = 20.
        placement.translate(desc.origin.x, desc.origin.y);
        placement.scale(desc.imageScale, desc.imageScale);
        brush.setTransform(placement);
        return brush;
    }
    case BrushKind::pathGradient:
        break;
    }
    return QBrush(Qt::NoBrush);
}

// Every fill comes here for the kinds that Qt has no brush for.
void QtGraphics::fillShape(const BrushDesc& brush, const QPainterPath& shape) {
    if (brush.kind == BrushKind::pathGradient) {
        fillPathGradient(brush, shape);
        return;
    }
    // A Qt texture brush repeats without end, so a picture that must appear once is drawn as an
    // image instead.
    if (brush.kind == BrushKind::texture && brush.wrap == WrapMode::clamp) {
        fillClampedTexture(brush, shape);
        return;
    }
    m_painter.fillPath(shape, toQBrush(brush));
}

// Rings of the gradient's outline shrunk towards its centre, outermost first, each in the colour of its
// scale: exact along every ray from the centre. They are drawn on a separate image so that translucent
// colours are laid once, then the image is painted through the shape.
void QtGraphics::fillPathGradient(const BrushDesc& brush, const QPainterPath& shape) {
    const QPainterPath outline = toQPath(brush.path);
    if (outline.isEmpty()) return;
    const QTransform toDevice = m_painter.combinedTransform();
    // The layer covers only the device pixels that the outline can reach, which limits its memory
    // when the view is zoomed far in. An outline wholly off the device leaves nothing to paint.
    QRectF box = toDevice.map(outline).boundingRect();
    if (const QPaintDevice* device = m_painter.device())
        box = box.intersected(QRectF(0, 0, device->width(), device->height()));
    const QRect pixels = box.toAlignedRect();
    if (pixels.isEmpty()) return;

    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter rings(&layer);
        // Each smaller ring must replace the pixels of the larger one beneath it; blending would
        // add up translucent colours towards the centre.
        rings.setCompositionMode(QPainter::CompositionMode_Source);
        rings.setPen(Qt::NoPen);
        // The added shift puts the top left corner of the pixel box at (0, 0) of the layer.
        rings.setTransform(toDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        const QPointF centre = outline.boundingRect().center();
        // Taken from the unclipped outline, so the number of rings does not change as parts of the
        // shape scroll out of view.
        const QRectF full = toDevice.map(outline).boundingRect();
        // About one ring for each pixel of half the longer side: an outline of 100 × 60 pixels
        // gets 50 rings. The limits of 1 and 256 cover tiny shapes and bound the work for huge
        // ones.
        const int count = std::clamp(static_cast<int>(std::ceil(std::max(full.width(), full.height()) / 2)), 1, 256);
        const QColor inner = toQColor(brush.color);
        const QColor outer = toQColor(brush.color2);
        const auto mix = [](int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); };
        for (int k = count; k >= 1; --k) {
            // The colour is taken at the middle of the ring: with 4 rings, the outermost (k = 4)
            // is drawn at full size with t = 0.875, the innermost (k = 1) at a quarter with t =
            // 0.125. t runs from color at the centre to color2 at the outline.
            const double t = (k - 0.5) / count;
            rings.setBrush(QColor(mix(inner.red(), outer.red(), t), mix(inner.green(), outer.green(), t),
                                  mix(inner.blue(), outer.blue(), t), mix(inner.alpha(), outer.alpha(), t)));
            const double s = static_cast<double>(k) / count;
            // Read from the bottom up: the centre moves to the origin, the outline shrinks there,
            // and the centre moves back, so the rings keep a common centre.
            QTransform shrink;
            shrink.translate(centre.x(), centre.y());
            shrink.scale(s, s);
            shrink.translate(-centre.x(), -centre.y());
            rings.drawPath(shrink.map(outline));
        }
    }
    m_painter.save();
    // Both clips are in world coordinates and must be set before the world transform is reset for
    // the layer, which is already in device pixels. The outline's clip keeps the paint inside the
    // gradient even where the shape is larger.
    m_painter.setClipPath(outline, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter.setClipPath(shape, Qt::IntersectClip);
    m_painter.setWorldTransform(QTransform());
    m_painter.drawImage(pixels.topLeft(), layer);
    m_painter.restore();
}

// A clamped picture is painted once, at the brush's origin, and nothing beyond it.
void QtGraphics::fillClampedTexture(const BrushDesc& brush, const QPainterPath& shape) {
    // An unreadable picture leaves the shape unpainted, as with the repeating textures.
    QImage picture = LoadPicture(brush.imagePath);
    if (picture.isNull()) return;
    if (brush.flipY) picture = picture.mirrored(false, true);
    m_painter.save();
    m_painter.setClipPath(shape, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // One picture pixel covers imageScale units: 200 × 100 pixels at 0.5 fill 100 × 50 units from
    // the origin.
    m_painter.drawImage(QRectF(brush.origin.x, brush.origin.y, picture.width() * brush.imageScale,
                               picture.height() * brush.imageScale),
                        picture);
    m_painter.restore();
}

// Stretches the whole picture to dest, whatever its proportions. flipY turns the picture itself
// and leaves dest where it is.
void QtGraphics::DrawImage(const std::string& path, const RectF& dest, bool flipY) {
    QImage picture = LoadPicture(path);
    if (picture.isNull() || dest.width == 0 || dest.height == 0) return;
    if (flipY) picture = picture.mirrored(false, true);
    m_painter.drawImage(toQ(dest), picture);
}

void QtGraphics::DrawImageClipped(const std::string& path, const RectF& dest, bool flipY,
                                  const GraphicsPath& clip) {
    // The save and restore confine the clip to this picture. Any clip already in force is
    // narrowed, not replaced.
    m_painter.save();
    m_painter.setClipPath(toQPath(clip), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    DrawImage(path, dest, flipY);
    m_painter.restore();
}

bool QtGraphics::GetImageInfo(const std::string& path, ImageInfo& info) {
    const QImage picture = LoadPicture(path);
    if (picture.isNull()) return false;
    info.width = picture.width();
    info.height = picture.height();
    // Dots per metre become dots per inch: 3780 × 0.0254 is about 96. A picture that carries no
    // resolution is taken as 96.
    info.dpiX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96;
    info.dpiY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96;
    return true;
}

// Sends (x, y) to (x, -y) and then through m_base, so y runs the other way from the base's origin.
// The current transform is replaced, and earlier translations, scales and rotations are lost.
void QtGraphics::SetMirrorTransform() {
    m_painter.setTransform(QTransform(1, 0, 0, -1, 0, 0) * m_base);
}

// Undoes the saves left open, so the caller's painter returns to its own level of state. The
// painter must therefore still be active when this object goes.
QtGraphics::~QtGraphics() {
    while (m_saved > 0)
        Restore();
}

void QtGraphics::DrawLine(const PenDesc& pen, PointF from, PointF to) {
    const PointF points[] = {from, to};
    DrawLines(pen, points);
}

void QtGraphics::DrawLines(const PenDesc& pen, std::span<const PointF> points) {
    // Also protects drawHeads, which reads the second and the last but one point.
    if (points.size() < 2) return;
    m_painter.setPen(toQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(toPolygon(points));
    drawHeads(pen, points);
}

// The heads of the anchor caps and of the two arrows of the drawing layer, with the arrow-head geometry of
// the format bar: e is half the head's width and the head is 2e long.
void QtGraphics::drawHeads(const PenDesc& pen, std::span<const PointF> points) {
    // Works from a unit vector u along the line towards the tip and its perpendicular n. For a tip
    // at (10, 0) reached from (0, 0) with e = 2, base is (6, 0) and the arrowAnchor triangle is
    // (10, 0), (6, 2), (6, -2).
    const auto head = [&](LineCap cap, double size, PointF tip, PointF from) {
        if (!isHead(cap)) return;
        const double dx = tip.x - from.x;
        const double dy = tip.y - from.y;
        const double length = std::hypot(dx, dy);
        // Two equal points give no direction, so no head is drawn.
        if (length == 0) return;
        // Without a size of its own the head follows the pen: a pen 3 wide gives e = 6, a head 12
        // long and 12 across.
        const double e = size > 0 ? size : 2 * pen.width;
        const QPointF t = toQ(tip);
        const QPointF u(dx / length, dy / length);
        const QPointF n(-u.y(), u.x());
        const QPointF base = t - 2 * e * u;

        QPen outline(toQColor(pen.color));
        // A thin outline keeps a thick pen from swelling the filled head beyond its computed size.
        outline.setWidthF(std::min(pen.width, 1.0));
        outline.setJoinStyle(Qt::MiterJoin);
        m_painter.setPen(outline);
        m_painter.setBrush(toQColor(pen.color));
        switch (cap) {
        case LineCap::arrowAnchor:
            m_painter.drawPolygon(QPolygonF{t, base + e * n, base - e * n});
            break;
        // This head is only two strokes, so it takes the full pen width instead of the thin
        // outline.
        case LineCap::openArrow:
            outline.setWidthF(pen.width);
            m_painter.setPen(outline);
            m_painter.drawPolyline(QPolygonF{base + e * n, t, base - e * n});
            break;
        case LineCap::stealthArrow: {
            // The barbs lie 4e behind the tip and the notch at base, 2e behind it, which makes
            // this head twice as long as the plain triangle.
            const QPointF back = 2 * base - t;
            m_painter.drawPolygon(QPolygonF{t, back + e * n, base, back - e * n});
            break;
        }
        case LineCap::diamondAnchor: {
            const QPointF middle = (t + base) / 2;
            m_painter.drawPolygon(QPolygonF{t, middle + e * n, base, middle - e * n});
            break;
        }
        // The round and square anchors are centred on the end of the line and reach e past it,
        // unlike the arrows, whose points stop at it.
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
    // Each head takes its direction from the neighbouring point, so on a polyline it follows the
    // first or last segment.
    head(pen.startCap, pen.startArrowSize, points.front(), points[1]);
    head(pen.endCap, pen.endArrowSize, points.back(), points[points.size() - 2]);
}

void QtGraphics::DrawRectangle(const PenDesc& pen, const RectF& rect) {
    m_painter.setPen(toQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toQ(rect));
}

void QtGraphics::FillRectangle(const BrushDesc& brush, const RectF& rect) {
    // These two kinds need neither a clip nor a layer, so the rectangle is filled directly without
    // building a path.
    if (brush.kind == BrushKind::solid || brush.kind == BrushKind::hatch) {
        m_painter.fillRect(toQ(rect), toQBrush(brush));
        return;
    }
    QPainterPath shape;
    shape.addRect(toQ(rect));
    fillShape(brush, shape);
}

void QtGraphics::DrawEllipse(const PenDesc& pen, const RectF& rect) {
    m_painter.setPen(toQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(toQ(rect));
}

void QtGraphics::FillEllipse(const BrushDesc& brush, const RectF& rect) {
    QPainterPath shape;
    shape.addEllipse(toQ(rect));
    fillShape(brush, shape);
}

void QtGraphics::DrawPolygon(const PenDesc& pen, std::span<const PointF> points) {
    if (points.size() < 2) return;
    m_painter.setPen(toQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolygon(toPolygon(points));
}

// Fewer than three points enclose no area and are ignored, while DrawPolygon already accepts two.
// The mode decides whether the inner regions of a self-crossing outline are filled.
void QtGraphics::FillPolygon(const BrushDesc& brush, std::span<const PointF> points, FillMode mode) {
    if (points.size() < 3) return;
    QPainterPath shape;
    shape.addPolygon(toPolygon(points));
    shape.closeSubpath();
    shape.setFillRule(mode == FillMode::winding ? Qt::WindingFill : Qt::OddEvenFill);
    fillShape(brush, shape);
}

// Heads are drawn by DrawLines alone; a path's ends get the Qt cap chosen by capStyle.
void QtGraphics::DrawPath(const PenDesc& pen, const GraphicsPath& path) {
    m_painter.strokePath(toQPath(path), toQPen(pen));
}

void QtGraphics::FillPath(const BrushDesc& brush, const GraphicsPath& path) {
    fillShape(brush, toQPath(path));
}

// The origin is the top left corner of the text, not its baseline. The empty rectangle only
// anchors the text, and TextDontClip lets it extend from there. Of the brush only color is used,
// whatever its kind.
void QtGraphics::DrawText(const std::string& text, const FontDesc& font, const BrushDesc& brush,
                          PointF origin) {
    m_painter.setFont(toQFont(font, m_painter.device()));
    m_painter.setPen(toQColor(brush.color));
    m_painter.drawText(QRectF(toQ(origin), QSizeF(0, 0)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       QString::fromStdString(text));
}

// Settles wrapping, clipping and trimming before a single drawText call. The ellipsis modes
// shorten the string itself; the remaining trimming modes only cut the drawing at the rectangle's
// edge.
void QtGraphics::DrawTextInRect(const std::string& text, const FontDesc& font, const BrushDesc& brush,
                                const RectF& rect, const TextFormat& format) {
    const QFont qfont = toQFont(font, m_painter.device());
    m_painter.setFont(qfont);
    m_painter.setPen(toQColor(brush.color));
    QString qtext = QString::fromStdString(text);
    int flags = alignment(format);
    using Trimming = TextFormat::Trimming;
    if (format.trimming != Trimming::none) {
        // A trimmed text never shows beyond its rectangle.
        flags &= ~Qt::TextDontClip;
        if (format.trimming == Trimming::ellipsisCharacter || format.trimming == Trimming::ellipsisWord ||
            format.trimming == Trimming::ellipsisPath) {
            // Lines too long for the width end with an ellipsis (in the middle for a path).
            const QFontMetricsF metrics(qfont, m_painter.device());
            const Qt::TextElideMode mode =
                format.trimming == Trimming::ellipsisPath ? Qt::ElideMiddle : Qt::ElideRight;
            if (format.wrap) {
                qtext = ElideWrappedText(qtext, qfont, m_painter.device(), rect.width, rect.height, mode);
            } else {
                // elidedText treats its input as one line, so each line is split off, shortened by
                // itself and joined again.
                QStringList lines = qtext.split(QLatin1Char('\n'));
                for (QString& line : lines)
                    line = metrics.elidedText(line, mode, rect.width);
                qtext = lines.join(QLatin1Char('\n'));
            }
        }
    }
    m_painter.drawText(toQ(rect), flags, qtext);
}

// Lays the text out in lines of the given width and returns it unchanged if they fit the height.
// Otherwise the lines that fit are returned with explicit breaks, the last one elided. A height of
// 50 with lines of 16 holds floor(3.125) = 3; the 1e-9 keeps a rounding error from losing a line
// that just fits, and at least one line is always kept.
QString ElideWrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width,
                         double height, Qt::TextElideMode mode) {
    const QFontMetricsF metrics(font, device);
    // Lines stack at the font's height, as the painter lays them out.
    const int capacity = std::max(1, static_cast<int>(std::floor(height / metrics.height() + 1e-9)));
    struct Line {
        int paragraph;
        QString text;
        int start; // in its paragraph
    };
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    std::vector<Line> lines;
    // One line beyond the capacity already proves that the text is too long, so later paragraphs
    // need no layout.
    for (int p = 0; p < paragraphs.size() && static_cast<int>(lines.size()) <= capacity; ++p) {
        QTextLayout layout(paragraphs[p], font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The line is broken when its width is set, so textStart and textLength mean something
            // only after this call.
            line.setLineWidth(width);
            lines.push_back({p, paragraphs[p].mid(line.textStart(), line.textLength()), line.textStart()});
        }
        layout.endLayout();
        if (paragraphs[p].isEmpty()) lines.push_back({p, QString(), 0});
    }
    if (static_cast<int>(lines.size()) <= capacity) return text;
    QStringList shown;
    for (int i = 0; i < capacity - 1; ++i) {
        QString t = lines[static_cast<std::size_t>(i)].text;
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        shown << t;
    }
    // The last line that shows holds the rest of the text, cut to the width with the ellipsis.
    const Line& last = lines[static_cast<std::size_t>(capacity - 1)];
    // Taken from the start of the last visible line, with the following paragraphs joined by
    // spaces, because that one line stands for everything that remains.
    QString rest = paragraphs[last.paragraph].mid(last.start);
    for (int p = last.paragraph + 1; p < paragraphs.size(); ++p) rest += QLatin1Char(' ') + paragraphs[p];
    QString cut = metrics.elidedText(rest, mode, width);
    // Short paragraphs may fit once joined and come back without an ellipsis. One is then added to
    // mark the cut, and the result is elided again in case the extra character exceeds the width.
    if (cut == rest) cut = metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, width);
    shown << cut;
    return shown.join(QLatin1Char('\n'));
}

SizeF QtGraphics::MeasureText(const std::string& text, const FontDesc& font, double maxWidth) {
    const QFontMetricsF metrics(toQFont(font, m_painter.device()), m_painter.device());
    const QString qtext = QString::fromStdString(text);
    // A positive maxWidth wraps the text, with a height large enough never to matter; zero or less
    // measures it unwrapped, breaking only at its own newlines.
    const QSizeF size = maxWidth > 0
                            ? metrics
                                  .boundingRect(QRectF(0, 0, maxWidth, 1e9),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qtext)
                                  .size()
                            : metrics.size(0, qtext);
    return {size.width(), size.height()};
}

// Replaces whatever clip was in force, including one set by the caller; IntersectClip can only
// narrow it. The rectangle is read under the current transform.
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
    // Turns off the caller's clip as well; a Restore brings back the one in force at the matching
    // Save.
    m_painter.setClipping(false);
}

void QtGraphics::Save() {
    // The painter saves pen, brush, font, clip and transform together, so a matching Restore
    // brings all of them back.
    m_painter.save();
    ++m_saved;
}

void QtGraphics::Restore() {
    // An unmatched restore would undo the caller's own state.
    if (m_saved == 0) return;
    m_painter.restore();
    --m_saved;
}

// Combines with the current transform, as do the scale and the rotation below: the newest call
// acts first on the coordinates, so their order matters.
void QtGraphics::TranslateTransform(double dx, double dy) {
    m_painter.translate(dx, dy);
}

void QtGraphics::ScaleTransform(double sx, double sy) {
    m_painter.scale(sx, sy);
}

// Clockwise holds while y points down; after SetMirrorTransform on an unmirrored base the same
// angle turns the other way on the screen.
void QtGraphics::RotateTransform(double degreesClockwise) {
    m_painter.rotate(degreesClockwise);
}

// Returns to the caller's transform, not to the identity, so a page's own scale and offset
// survive.
void QtGraphics::ResetTransform() {
    m_painter.setTransform(m_base);
}

void QtGraphics::SetSmoothing(bool on) {
    m_painter.setRenderHint(QPainter::Antialiasing, on);
    m_painter.setRenderHint(QPainter::TextAntialiasing, on);
}

// Page coordinates have their origin at the middle of the page with y upwards, hence the negative
// vertical scale.
QTransform PageImage::PageTransform(int pageWidth, int pageHeight, double scale) {
    // x from −W/2 maps to pixel 0; y = H − H/2, the page's top, maps to pixel 0.
    const double left = pageWidth / 2;
    // The halves are whole-number divisions, and an odd height gives the extra unit to the top:
    // for 601, top is 601 - 300 = 301, and at scale 2 y = 301 lands on -602 + 602 = 0.
    const double top = pageHeight - pageHeight / 2;
    return QTransform(scale, 0, 0, -scale, left * scale, top * scale);
}

// Sizes are rounded up so that a partial last pixel is kept: 801 × 601 at 1.5 gives 1202 × 902.
// The minimum of 1 avoids a null image, which cannot be painted on. The transform is set before
// the QtGraphics is made, so that it becomes its base.
PageImage::PageImage(int pageWidth, int pageHeight, double scale)
    : m_image(std::max(1, static_cast<int>(std::ceil(pageWidth * scale))),
              std::max(1, static_cast<int>(std::ceil(pageHeight * scale))), QImage::Format_ARGB32_Premultiplied),
      m_transform(PageTransform(pageWidth, pageHeight, scale)) {
    m_image.fill(Qt::white);
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setTransform(m_transform);
    m_graphics = std::make_unique<QtGraphics>(*m_painter);
}

// The order matters: the QtGraphics may still restore states on the painter, and the painter must
// end before its image is destroyed.
PageImage::~PageImage() {
    m_graphics.reset();
    m_painter.reset();
}

// Ends the painting, then gives out the image. No drawing is possible afterwards, as the
// QtGraphics is gone, but a second call is harmless and returns the same picture.
QImage PageImage::Finish() {
    m_graphics.reset();
    if (m_painter) m_painter->end();
    m_painter.reset();
    return m_image;
}
