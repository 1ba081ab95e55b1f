#pragma once

#include "core/platform/Geometry.h"
#include "gui/graph2d/DrawTool.h"

#include <QCursor>

#include <memory>

class CDrawObj;
class CDrawPoly;

// Builds the tools of the drawing layer once, in the order of the tool list: selection, the rectangle family
// (1, 2, 3, 4, 6), polygon, text, zoom, curve, freehand, closed curve, graph frame, then the glassware.
void CreeOutilsDessin();

// Cursor 462, a pencil over the page while a drawing tool is current, and cursor 135, the pen that follows a
// polyline being drawn; our own pictures.
QCursor CurseurDessin();
QCursor CurseurTrace();

// Shape 0: selection, net selection, moves and handle drags, arrow-key moves and the properties.
class CSelectTool : public CDrawTool {
public:
    enum Mode : int { kAucun = 0, kNet = 1, kDeplace = 2, kTaille = 3 };

    CSelectTool();
    void OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonDblClk(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point) override;
    void OnEditProperties(CFormGraphe& view) override;
    void OnKey(CFormGraphe& view, int key) override;

    // The selection tool of the list, which the other tools hand their gestures to.
    static CSelectTool& Get();

    // Shared by every tool: the select mode of the last press, the handle dragged and the last pointer
    // position in page units.
    static int s_mode;
    static int s_poignee;
    static CPoint s_dernierLogique;
};

// Shapes 1, 2, 3, 4 and 6: lines, rectangles, rounded rectangles, ellipses and arrows, made by a drag.
class CRectTool : public CDrawTool {
public:
    explicit CRectTool(int forme);
    void OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonDblClk(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point) override;

protected:
    // The press of the base tool only, for the tools that make their objects otherwise.
    void PressionDeBase(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
        CDrawTool::OnLButtonDown(view, keys, point, grapheNumber);
    }
};

// Shapes 5, 8, 9 and 10: polygons, freehand lines, curves and closed curves, point by point.
class CPolyTool : public CDrawTool {
public:
    CPolyTool(int forme, int kind);
    void OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonDblClk(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point) override;
    void OnCancel() override;

    CDrawPoly* GetPolyEnCours() const { return m_poly; }

private:
    int m_kind;
    CDrawPoly* m_poly = nullptr;
};

class CScribbleTool : public CPolyTool {
public:
    CScribbleTool();
};

class CCurveTool : public CPolyTool {
public:
    CCurveTool();
};

class CClosedCurveTool : public CPolyTool {
public:
    CClosedCurveTool();
};

// Shape 7: a text box typed in its dialog.
class CTextTool : public CRectTool {
public:
    CTextTool();
    void OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point) override;
};

// Shapes 12 to 19: graph frames and glassware, sized by a drag. A glassware object and its sizing are one undo
// step, as every other shape; a graph frame is not undoable, since the graph it makes would stay behind.
class CObjetTool : public CRectTool {
public:
    explicit CObjetTool(int forme);
    void OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;

protected:
    virtual std::unique_ptr<CDrawObj> Cree(CFormGraphe& view, const CRect& rect, int grapheNumber) = 0;
    virtual bool EstAnnulable() const { return true; }

private:
    CDrawObj* m_objet = nullptr;
    int m_grapheCree = -1;
};

class CGrapheTool : public CObjetTool {
public:
    CGrapheTool();

protected:
    std::unique_ptr<CDrawObj> Cree(CFormGraphe& view, const CRect& rect, int grapheNumber) override;
    bool EstAnnulable() const override { return false; }
};

// Beaker (13), burette (14), salt bridge (15), measuring apparatus (16), glass electrode (17), conductimetry
// cell (18) and electrode (19).
class CVerrerieTool : public CObjetTool {
public:
    explicit CVerrerieTool(int forme);

protected:
    std::unique_ptr<CDrawObj> Cree(CFormGraphe& view, const CRect& rect, int grapheNumber) override;
};

class CBecherTool : public CVerrerieTool {
public:
    CBecherTool();
};
class CBuretteTool : public CVerrerieTool {
public:
    CBuretteTool();
};
class CPontTool : public CVerrerieTool {
public:
    CPontTool();
};
class CAppareilTool : public CVerrerieTool {
public:
    CAppareilTool();
};
class CVerreTool : public CVerrerieTool {
public:
    CVerreTool();
};
class CCelluleTool : public CVerrerieTool {
public:
    CCelluleTool();
};
class CElectrodeTool : public CVerrerieTool {
public:
    CElectrodeTool();
};
