#pragma once

#include "core/platform/Geometry.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The drawing surface of the graph and drawing renderers, in place of GDI+ and device contexts. Core code
// draws through it; the gui implements it on QPainter, tests on images. Coordinates are world units that
// the current transform maps to the device; the y axis points down.

// A colour with its opacity, 0xAARRGGBB as GDI+ writes it (drawing objects store this form).
using ARGB = std::uint32_t;
constexpr ARGB MakeARGB(int a, int r, int g, int b) {
    return (static_cast<ARGB>(a & 0xFF) << 24) | (static_cast<ARGB>(r & 0xFF) << 16) |
           (static_cast<ARGB>(g & 0xFF) << 8) | static_cast<ARGB>(b & 0xFF);
}
constexpr ARGB ArgbFromColorRef(COLORREF colour, int alpha = 255) {
    return MakeARGB(alpha, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
constexpr int ArgbAlpha(ARGB c) {
    return static_cast<int>(c >> 24);
}
constexpr int ArgbRed(ARGB c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int ArgbGreen(ARGB c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int ArgbBlue(ARGB c) {
    return static_cast<int>(c & 0xFF);
}

struct PointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct SizeF {
    double width = 0;
    double height = 0;
    friend bool operator==(const SizeF&, const SizeF&) = default;
};

struct RectF {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// The GDI+ codes, which files store.
enum class DashStyle : int { solid = 0, dash = 1, dot = 2, dashDot = 3, dashDotDot = 4, custom = 5 };
enum class DashCap : int { flat = 0, round = 2, triangle = 3 };
enum class LineJoin : int { miter = 0, bevel = 1, round = 2, miterClipped = 3 };
// Caps below 0x10 shape the line's end; the anchors and the program's own open and stealth arrows are heads
// drawn at the ends of lines and polylines.
enum class LineCap : int {
    flat = 0,
    square = 1,
    round = 2,
    triangle = 3,
    noAnchor = 0x10,
    squareAnchor = 0x11,
    roundAnchor = 0x12,
    diamondAnchor = 0x13,
    arrowAnchor = 0x14,
    openArrow = 241,
    stealthArrow = 242,
};

struct PenDesc {
    ARGB color = MakeARGB(255, 0, 0, 0);
    double width = 1;
    DashStyle dashStyle = DashStyle::solid;
    std::vector<double> dashPattern; // DashStyle::custom: dash and space lengths, in pen widths
    DashCap dashCap = DashCap::flat;
    LineJoin lineJoin = LineJoin::miter;
    LineCap startCap = LineCap::flat;
    LineCap endCap = LineCap::flat;
    // Half the width of a head, in world units; 0 takes twice the pen width.
    double startArrowSize = 0;
    double endArrowSize = 0;
    // A pen painted by a linear gradient: color at gradientStart, gradientColor2 at gradientEnd.
    bool gradient = false;
    PointF gradientStart;
    PointF gradientEnd;
    ARGB gradientColor2 = MakeARGB(255, 0, 0, 0);
};


struct FontDesc {
    std::string face = "Arial";
    double size = 12; // em height, in world units
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // A negative LOGFONT height is the character height and a positive one the cell height; both are
    // taken as the em height.
    static FontDesc FromLogFont(const CLogFont& lf) {
        FontDesc font;
        font.face = lf.faceName;
        font.size = lf.height == 0 ? 12 : std::abs(lf.height);
        font.bold = lf.weight >= 600;
        font.italic = lf.italic != 0;
        font.underline = lf.underline != 0;
        font.strikeOut = lf.strikeOut != 0;
        return font;
    }
};

enum class TextAlign { nearSide, center, farSide };
struct TextFormat {
    TextAlign horizontal = TextAlign::nearSide;
    TextAlign vertical = TextAlign::nearSide;
    bool wrap = false; // break lines at word boundaries to fit the rectangle's width
    bool clip = false; // nothing outside the rectangle
    // What becomes of a line too long for the rectangle (the codes documents store): cut anywhere,
    // at a character, at a word, with an ellipsis after a character or a word, or with one in the middle.
    enum class Trimming : int { none = 0, character = 1, word = 2, ellipsisCharacter = 3, ellipsisWord = 4,
                                ellipsisPath = 5 };
    Trimming trimming = Trimming::none;
};

enum class FillMode { alternate, winding };

// Figures of moves, lines, Bézier curves and elliptic arcs. Angles are in degrees, clockwise on the screen
// from the x axis, as GDI+ measures them.
class GraphicsPath {
public:
    enum class Op { move, line, bezier, arc, close };
    struct Element {
        Op op = Op::move;
        PointF points[3]; // move, line: points[0]; bezier: control 1, control 2, end
        RectF ellipse;    // arc: the bounding rectangle of its ellipse
        double startAngle = 0;
        double sweepAngle = 0;
    };

    void MoveTo(PointF p) { m_elements.push_back({Op::move, {p}, {}, 0, 0}); }
    void LineTo(PointF p) { m_elements.push_back({Op::line, {p}, {}, 0, 0}); }
    void BezierTo(PointF c1, PointF c2, PointF end) {
        m_elements.push_back({Op::bezier, {c1, c2, end}, {}, 0, 0});
    }
    // A line joins the current point to the arc's start, as GDI+ joins the figures of a path.
    void ArcTo(const RectF& ellipse, double startAngle, double sweepAngle) {
        m_elements.push_back({Op::arc, {}, ellipse, startAngle, sweepAngle});
    }
    void Close() { m_elements.push_back({Op::close, {}, {}, 0, 0}); }

    void SetFillMode(FillMode mode) { m_fillMode = mode; }
    FillMode GetFillMode() const { return m_fillMode; }
    const std::vector<Element>& Elements() const { return m_elements; }
    bool IsEmpty() const { return m_elements.empty(); }

private:
    std::vector<Element> m_elements;
    FillMode m_fillMode = FillMode::alternate;
};

// How a texture repeats beyond its picture (the codes documents store).
enum class WrapMode : int { tile = 0, tileFlipX = 1, tileFlipY = 2, tileFlipXY = 3, clamp = 4 };

// The directions of a linear gradient over a rectangle (the codes documents store).
enum class LinearGradientMode : int { horizontal = 0, vertical = 1, forwardDiagonal = 2, backwardDiagonal = 3 };

// Fills.
//  - solid: color.
//  - hatch: the 8 × 8 pattern hatchStyle of HatchPatterns.h, color on set bits, color2 elsewhere; the cells are
//    aligned on the device, so neighbouring shapes join.
//  - linearGradient: color at start, color2 at end, repeated (tile) beyond both.
//  - pathGradient: color at the centre of path (its bounding box's centre), color2 on its outline, changing
//    along the rays from the centre; nothing is painted outside the path.
//  - texture: the picture at imagePath, its top-left at origin, one picture pixel per world unit times
//    imageScale, repeated by wrap; flipY mirrors the picture upside down before use (pages whose y axis
//    points up). A picture that cannot be read paints nothing.
enum class BrushKind { solid, hatch, linearGradient, pathGradient, texture };
struct BrushDesc {
    BrushKind kind = BrushKind::solid;
    ARGB color = MakeARGB(255, 0, 0, 0);
    ARGB color2 = MakeARGB(255, 255, 255, 255);
    int hatchStyle = 0;
    PointF start;
    PointF end;
    GraphicsPath path;
    std::string imagePath;
    WrapMode wrap = WrapMode::tile;
    PointF origin;
    double imageScale = 1;
    bool flipY = false;

    static BrushDesc Solid(ARGB color) {
        BrushDesc b;
        b.color = color;
        return b;
    }
    static BrushDesc Hatch(int style, ARGB fore, ARGB back) {
        BrushDesc b;
        b.kind = BrushKind::hatch;
        b.hatchStyle = style;
        b.color = fore;
        b.color2 = back;
        return b;
    }
    static BrushDesc LinearGradient(PointF start, PointF end, ARGB first, ARGB second) {
        BrushDesc b;
        b.kind = BrushKind::linearGradient;
        b.start = start;
        b.end = end;
        b.color = first;
        b.color2 = second;
        return b;
    }
    // The gradient across the rectangle in a stored direction: horizontal left to right, vertical top to
    // bottom (in world units), the diagonals from a corner to the opposite one.
    static BrushDesc LinearGradientInRect(const RectF& rect, LinearGradientMode mode, ARGB first, ARGB second) {
        switch (mode) {
        case LinearGradientMode::horizontal:
            return LinearGradient({rect.x, rect.y}, {rect.Right(), rect.y}, first, second);
        case LinearGradientMode::vertical:
            return LinearGradient({rect.x, rect.y}, {rect.x, rect.Bottom()}, first, second);
        case LinearGradientMode::forwardDiagonal:
            return LinearGradient({rect.x, rect.y}, {rect.Right(), rect.Bottom()}, first, second);
        case LinearGradientMode::backwardDiagonal:
            return LinearGradient({rect.Right(), rect.y}, {rect.x, rect.Bottom()}, first, second);
        }
        return LinearGradient({rect.x, rect.y}, {rect.Right(), rect.y}, first, second);
    }
    static BrushDesc PathGradient(GraphicsPath outline, ARGB centre, ARGB surround) {
        BrushDesc b;
        b.kind = BrushKind::pathGradient;
        b.path = std::move(outline);
        b.color = centre;
        b.color2 = surround;
        return b;
    }
    static BrushDesc Texture(std::string picture, WrapMode wrap, PointF origin = {}) {
        BrushDesc b;
        b.kind = BrushKind::texture;
        b.imagePath = std::move(picture);
        b.wrap = wrap;
        b.origin = origin;
        return b;
    }
};

// What Graphics knows of a picture file: its size in pixels and its resolution.
struct ImageInfo {
    int width = 0;
    int height = 0;
    double dpiX = 96;
    double dpiY = 96;
};

// Font sizes in points on a page of 1/100 inch.
constexpr double PageUnitsFromPoints(double points) {
    return points * 100.0 / 72.0;
}

class Graphics {
public:
    virtual ~Graphics() = default;

    virtual void DrawLine(const PenDesc& pen, PointF from, PointF to) = 0;
    virtual void DrawLines(const PenDesc& pen, std::span<const PointF> points) = 0;
    virtual void DrawRectangle(const PenDesc& pen, const RectF& rect) = 0;
    virtual void FillRectangle(const BrushDesc& brush, const RectF& rect) = 0;
    virtual void DrawEllipse(const PenDesc& pen, const RectF& rect) = 0;
    virtual void FillEllipse(const BrushDesc& brush, const RectF& rect) = 0;
    virtual void DrawPolygon(const PenDesc& pen, std::span<const PointF> points) = 0;
    virtual void FillPolygon(const BrushDesc& brush, std::span<const PointF> points, FillMode mode) = 0;
    virtual void DrawPath(const PenDesc& pen, const GraphicsPath& path) = 0;
    virtual void FillPath(const BrushDesc& brush, const GraphicsPath& path) = 0;

    // Texts are UTF-8 and may hold line ends. At a point, the point is the top left of the text.
    virtual void DrawText(const std::string& text, const FontDesc& font, const BrushDesc& brush,
                          PointF origin) = 0;
    virtual void DrawTextInRect(const std::string& text, const FontDesc& font, const BrushDesc& brush,
                                const RectF& rect, const TextFormat& format) = 0;
    // The size the text takes; a positive maxWidth breaks its lines to that width.
    virtual SizeF MeasureText(const std::string& text, const FontDesc& font, double maxWidth) = 0;

    virtual void SetClip(const RectF& rect) = 0;
    virtual void SetClipPath(const GraphicsPath& path) = 0;
    virtual void IntersectClip(const RectF& rect) = 0;
    virtual void ResetClip() = 0;

    // Keeps and gives back the clip, the transform and the smoothing, in pairs.
    virtual void Save() = 0;
    virtual void Restore() = 0;

    // Each applies before the current transform, in world units (GDI+'s default order).
    virtual void TranslateTransform(double dx, double dy) = 0;
    virtual void ScaleTransform(double sx, double sy) = 0;
    virtual void RotateTransform(double degreesClockwise) = 0;
    virtual void ResetTransform() = 0;

    // High-quality smoothing of lines, shapes and texts.
    virtual void SetSmoothing(bool on) = 0;

    // The world transform becomes the mirror (1, 0, 0, −1, 0, 0): on a page whose y axis points up, texts and
    // pictures drawn at (x, −y) stand upright at (x, y). ResetTransform ends it.
    virtual void SetMirrorTransform() {
        ResetTransform();
        ScaleTransform(1, -1);
    }

    // Pictures from files (see BrushDesc::texture for what is read). The picture fills the rectangle,
    // stretched; flipY as for textures. With a clip path, only the part inside the path is painted.
    // Surfaces without pictures draw none.
    virtual void DrawImage(const std::string& /*path*/, const RectF& /*dest*/, bool /*flipY*/) {}
    virtual void DrawImageClipped(const std::string& /*path*/, const RectF& /*dest*/, bool /*flipY*/,
                                  const GraphicsPath& /*clip*/) {}
    // False when the file is not a picture that can be read.
    virtual bool GetImageInfo(const std::string& /*path*/, ImageInfo& /*info*/) { return false; }

    // True when drawing for a printer: the renderer leaves the screen-only furniture out.
    virtual bool IsPrinter() const { return false; }
};
