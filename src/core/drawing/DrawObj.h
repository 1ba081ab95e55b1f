#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Graphics.h"
#include "core/platform/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDrawObj;
class CGraphe;
class CDrawDocument;

// The graph page that shows drawing objects, as the objects and the document see it; the gui page
// implements it. The defaults stand for a page shown at 100 % with logical units as pixels.
class CDrawView {
public:
    virtual ~CDrawView() = default;
    virtual bool IsActiveView() const = 0;
    virtual bool IsSelected(const CDrawObj& object) const = 0;

    // Page points to client pixels and back.
    virtual CPoint DocToClient(CPoint point) const { return point; }
    virtual CPoint ClientToDoc(CPoint point) const { return point; }
    // The zoom as a factor (1 at 100 %).
    virtual double GetZoomScale() const { return 1; }
    // The object's area must be painted again.
    virtual void InvalObj(CDrawObj& /*object*/) {}
    // The surface on which texts are measured; null when the view has none.
    virtual Graphics* GetMeasureGraphics() { return nullptr; }

protected:
    CDrawView() = default;
    CDrawView(const CDrawView&) = default;
    CDrawView& operator=(const CDrawView&) = default;
};

// The cursors shown over handles.
enum class HandleCursor { sizeNWSE, sizeNS, sizeNESW, sizeWE, sizeAll, arrow };

// A character format of the text controls: the fields the drawing objects read and write.
struct CCharFormat {
    static constexpr std::uint32_t kMaskFace = 0x20000000;
    static constexpr std::uint32_t kMaskSize = 0x80000000;
    std::uint32_t size = 60;
    std::uint32_t mask = 0;
    std::uint32_t effects = 0;
    int height = 0; // twips
    int offset = 0;
    COLORREF colour = 0;
    std::string face;
};

// Commands that address the arrow heads.
constexpr int kCommandFlecheGauche = 61466;
constexpr int kCommandFlecheDroite = 61572;
// The arrow style of a line end without head.
constexpr int kArrowStyleNone = 16;

// An object laid out on a drawing page: graph frames, shapes, lines, texts, glassware. The document owns the
// objects of every page in one list, bottom first. Geometry is in page units with the y axis up, so a
// normal object has top > bottom; a position may be unnormalised.
//
// Every drawing class writes this record first, then its own; drawing classes carry schema 0. Setters that
// change what is seen end with a repaint request (hint 1 with the object).
class CDrawObj : public CObject {
    DECLARE_DYNAMIC(CDrawObj)
public:
    ~CDrawObj() override = default;

    virtual int GetHandleCount() const;
    // Called by the document once the object is in its list.
    virtual void OnAdded() {}
    virtual CPoint GetHandle(int handle) const;
    virtual HandleCursor GetHandleCursor(int handle) const;
    // 0 sets the line width, 1 the dash style; other indexes change nothing and give index − 1.
    virtual int SetStyleValue(int index, int value);
    // Draws the object; the base draws nothing.
    virtual void Draw(Graphics& graphics);
    // state 1 selected, 2 active: black squares of 7 units on the handles.
    virtual void DrawTracker(Graphics& graphics, int state);
    virtual void MoveTo(const CRect& position, CDrawView* view);
    // The handle under the point (selected objects), 1 for the body, 0 for nothing.
    virtual int HitTest(CPoint point, CDrawView* view, bool selected) const;
    // True when the object touches the rectangle (both normalised).
    virtual bool Intersects(const CRect& rect) const;
    virtual bool IsInside(const CRect& rect) const;
    virtual void MoveHandleTo(int handle, CPoint point, CDrawView* view);
    virtual void OnOpen(CDrawView* view) { EditProperties(view); }
    // The property dialogs come with the drawing layer's editing; nothing here.
    virtual void EditProperties(CDrawView* /*view*/) {}
    // A copy of the object of the same class (a graph frame copies to a plain rectangle).
    virtual std::unique_ptr<CDrawObj> Clone() const;
    // The copy, added to the document (on its current page).
    CDrawObj* CloneInto(CDrawDocument& document) const;
    // The position stays within the coordinate bounds, whatever the offset.
    virtual void Offset(int dx, int dy);
    virtual std::string GetFontFace() const { return "Arial"; }
    virtual int GetFontSize() const { return 12; }
    virtual int GetFontStyle() const { return 0; }
    virtual void SetTextColour(COLORREF /*colour*/, bool /*repaint*/) {}
    virtual void SetArrow(int command, int style);
    virtual void SetCharFormat(const CCharFormat& /*format*/, CDrawView* /*view*/) {}
    // Every attribute of the record and the page; position, document and ids stay.
    virtual void CopyAttributes(const CDrawObj& other);
    virtual CCharFormat GetCharFormat() const;
    virtual COLORREF GetColour() const;
    // 16 (no head) for a command that addresses no arrow.
    virtual int GetArrow(int command) const;

    void SetStyleLigne(int style);
    void SetEpaisseurLigne(int width);
    void SetCouleurLigne(COLORREF colour);
    void SetCouleurRemplissage(COLORREF colour);

    // The square around a handle (in page units) that a click must fall in.
    CRect GetHandleRect(int handle, CDrawView* view) const;
    // Whether the point falls in the band of half width (lineWidth + 10) / 2 around a segment.
    bool HitTestLine(CPoint point, int x1, int y1, int x2, int y2) const;

    void Serialize(CArchive& ar) override;

    CRect m_position;
    CDrawDocument* m_document = nullptr; // not stored: set by the document when it takes the object
    int m_page = 1;                     // from 1
    int m_flags = 7;                    // bit 0 outline drawn, bit 1 interior filled
    int m_dashStyle = 0;
    int m_dashCap = 2;
    int m_fillKind = 0; // 0 solid, 1 hatch, 2 picture, 3 path gradient, 4 linear gradient
    int m_lineFillKind = 0;
    int m_spare = 0;
    int m_transparency = 0; // percent
    ARGB m_fillColour = 0xFFC0FFFF;
    ARGB m_fillColour2 = 0xFFFFFF64;
    ARGB m_lineColour = 0xFF000000;
    ARGB m_lineColour2 = 0xFF000000;
    int m_lineWidth = 2;
    int m_gradientMode = 2;
    int m_lineGradientMode = 0;
    int m_hatchStyle = 0;
    int m_startArrowSize = 2;
    int m_endArrowSize = 4;
    int m_startArrowStyle = 241;
    int m_endArrowStyle = 19;
    std::string m_picturePath;
    int m_pictureWrap = 0;
    int m_gradientSwap = 0;
    int m_pictureStretch = 0;
    // The graph element the object stands for (a value of the document's object-id counter), or 999 for the
    // point labels a graph makes while it is drawn; -1 for a free object.
    int m_linkId = -1;
    // The graph whose frame carries the object along; -1 for none.
    int m_ownerGraphId = -1;

protected:
    CDrawObj() = default;
    CDrawObj(const CRect& position, int ownerGraphId);
    CDrawObj(const CDrawObj&) = default;
    CDrawObj& operator=(const CDrawObj&) = default;

    // Hint 1 with the object to every view.
    void Repaint();
    void SetModified();
    // The position with left ≤ right and top ≥ bottom (y up).
    CRect UpRect() const;
    // The base's copy of the attributes and the page into a new object of a derived class.
    void CopyBaseInto(CDrawObj& copy) const;
    // The brush of the stored fill kind over r: solid in the colour given, path gradients over the outline
    // (none when it is empty).
    std::optional<BrushDesc> MakeFillBrush(const RectF& r, const GraphicsPath& outline, ARGB solid) const;
    // Stretched and centred pictures are drawn, cut to the clip, rather than tiled by a brush; false when the
    // picture is left to the brush.
    bool DrawPictureFill(Graphics& graphics, const RectF& r, const GraphicsPath& clip) const;
    // The pen of the line attributes, without gradient.
    PenDesc MakeLinePen() const;
};

// Shapes: rectangles, rounded rectangles, ellipses, lines and arrows; the base of text boxes and graph frames.
class CDrawRect : public CDrawObj {
    DECLARE_SERIAL(CDrawRect)
public:
    enum Shape : int { rectangle = 0, roundRectangle = 1, ellipse = 2, line = 3, arrow = 4 };

    CDrawRect() = default;
    CDrawRect(const CRect& position, int ownerGraphId);

    int GetHandleCount() const override;
    CPoint GetHandle(int handle) const override;
    HandleCursor GetHandleCursor(int handle) const override;
    int SetStyleValue(int index, int value) override;
    void Draw(Graphics& graphics) override;
    bool Intersects(const CRect& rect) const override;
    void MoveHandleTo(int handle, CPoint point, CDrawView* view) override;
    std::unique_ptr<CDrawObj> Clone() const override;
    void CopyAttributes(const CDrawObj& other) override;
    void Serialize(CArchive& ar) override;

    // The rectangle of the drawing, with a non-negative size (on the y-up page it starts at the bottom).
    RectF ShapeRect() const;
    // The outline of the shape, empty for lines.
    GraphicsPath ShapePath() const;

    int m_shapeKind = 0;
    CPoint m_roundness{16, 16};

protected:
    void DrawShape(Graphics& graphics);
};

// The frame through which a graph of the document's graph list is shown on a page.
class CDrawGraphe : public CDrawRect {
    DECLARE_SERIAL(CDrawGraphe)
public:
    CDrawGraphe();
    CDrawGraphe(const CRect& position, int grapheNumber);
    // A copy has a renderer of its own and belongs to no document until one takes it.
    CDrawGraphe(const CDrawGraphe& other);
    CDrawGraphe& operator=(const CDrawGraphe&) = delete;
    // Takes the graph out of the document when no other frame shows it (never while the document is
    // cleared).
    ~CDrawGraphe() override;

    // Draws the graph in the frame; flag is the renderer's drawing mode.
    virtual void DrawGraphe(Graphics& graphics, CDrawView* view, int flag);
    // The graph is marked edited before the move.
    void MoveTo(const CRect& position, CDrawView* view) override;
    // A plain rectangle with the frame's place and attributes.
    std::unique_ptr<CDrawObj> Clone() const override;
    void Serialize(CArchive& ar) override;

    // The renderer's active-graph flag (the active graph is framed in red).
    void SetActif(bool actif);
    bool IsActif() const { return m_actif; }
    // The frame's renderer, which converts between values and page points for the graph page's tools.
    CGraphe& GetRenderer() { return *m_renderer; }
    // The frame's rectangle for the renderer: left ≤ right, top ≥ bottom.
    CRect GetOrderedRect() const;

    int m_grapheNumber = 0;

private:
    bool m_actif = false;
    std::unique_ptr<CGraphe> m_renderer;
};

// Shared geometry of the drawing objects, given for the tests.
namespace drawing {
// Coordinates read from a file or pasted are kept within this many logical units of the origin (over
// 100 m of page): sums and differences of coordinates, handle sizes and glass widths then stay far inside int.
inline constexpr int kLimiteCoordonnee = 1 << 20;
int BorneCoordonnee(long long v);
CRect BorneRect(const CRect& r);
// The four corners of the band of half width g around a segment, perpendicular offsets truncated.
std::vector<PointF> Band(int x1, int y1, int x2, int y2, int g);
// Whether a convex polygon and a rectangle share a point.
bool PolygonTouchesRect(const std::vector<PointF>& polygon, double left, double bottom, double right, double top);
bool EllipseTouchesRect(const CRect& ellipse, const CRect& rect);
bool RoundRectTouchesRect(const CRect& shape, CPoint roundness, const CRect& rect);

// A head of the arrow styles of lines: its polygon in head units (x outward along the line), whether it is
// stroked rather than filled, and how far the line stops short of its end, in head units.
struct LineHead {
    std::vector<PointF> polygon;
    bool stroked = false;
    double inset = 0;
};
// Nothing for 16, 255 and unknown styles.
LineHead GetLineHead(int style);
} // namespace drawing
