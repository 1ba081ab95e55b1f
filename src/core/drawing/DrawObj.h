#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Graphics.h"
#include "core/platform/Object.h"

#include <cstdint>
#include <string>

class CDrawObj;
class CMolvariaDoc;

// The graph page that shows drawing objects, as the document sees it while drawing a page; the gui page
// implements it.
class CDrawView {
public:
    virtual ~CDrawView() = default;
    virtual bool IsActiveView() const = 0;
    virtual bool IsSelected(const CDrawObj& object) const = 0;

protected:
    CDrawView() = default;
    CDrawView(const CDrawView&) = default;
    CDrawView& operator=(const CDrawView&) = default;
};

// An object laid out on a drawing page: graph frames, shapes, lines, texts, glassware. The document owns the
// objects of every page in one list, bottom first. Geometry is in page units with the y axis up, so a
// normal object has top > bottom; a position may be unnormalised.
//
// Every drawing class writes this record first, then its own; drawing classes carry schema 0.
class CDrawObj : public CObject {
    DECLARE_DYNAMIC(CDrawObj)
public:
    ~CDrawObj() override = default;

    // Draws the object; the base draws nothing.
    virtual void Draw(Graphics& graphics);
    // state 1 selected, 2 active; the base draws nothing.
    virtual void DrawTracker(Graphics& graphics, int state);
    virtual void MoveTo(const CRect& position, CDrawView* view);
    // True when the object touches the rectangle (both normalised).
    virtual bool Intersects(const CRect& rect) const;

    void Serialize(CArchive& ar) override;

    CRect m_position;
    CMolvariaDoc* m_document = nullptr; // not stored: set by the document when it takes the object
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
};

// The frame through which a graph of the document's graph list is shown on a page.
class CDrawGraphe : public CDrawObj {
    DECLARE_SERIAL(CDrawGraphe)
public:
    CDrawGraphe() = default;
    CDrawGraphe(const CRect& position, int grapheNumber);

    // Draws the graph in the frame; flag is the renderer's drawing mode.
    virtual void DrawGraphe(Graphics& graphics, CDrawView* view, int flag);
    void Serialize(CArchive& ar) override;

    // The renderer's active-graph flag (the active graph is framed in red).
    void SetActif(bool actif) { m_actif = actif; }
    bool IsActif() const { return m_actif; }

    int m_grapheNumber = 0;
    // The rectangle part of the record.
    int m_shapeKind = 0;
    CPoint m_roundness{16, 16};

private:
    bool m_actif = false;
};
