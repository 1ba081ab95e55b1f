#pragma once

#include <QPoint>

#include <vector>

class CFormGraphe;

// A drawing tool of the graph page in vector mode: a small object without a window that turns the mouse
// messages the page forwards into selection, zooming or the making of drawing objects. There is one tool per
// shape id; every tool is in one list made at start-up, and the current shape id is one value for the whole
// program. Points are client pixels.
class CDrawTool {
public:
    // Shape ids of the tools.
    enum Forme : int { kSelection = 0, kZoom = 11 };

    explicit CDrawTool(int forme);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    virtual void OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber);
    virtual void OnLButtonDblClk(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber);
    virtual void OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber);
    virtual void OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point);
    virtual void OnEditProperties(CFormGraphe& view);
    // Only the arrow keys reach it, and only while the selection is not empty.
    virtual void OnKey(CFormGraphe& view, int key);
    virtual void OnCancel();

    int GetForme() const { return m_forme; }

    // The first tool of the list with that shape id, or null.
    static CDrawTool* FindTool(int forme);
    static std::vector<CDrawTool*>& GetTools();

    static int s_nFormeCourante;
    // The press point and the last point of the pointer, and the keys held at the press.
    static QPoint s_ptBas;
    static QPoint s_ptDernier;
    static Qt::KeyboardModifiers s_touchesBas;

private:
    int m_forme;
};

// Shape 11: a click zooms in or out around the point, as the view's zoom mode says.
class CZoomTool : public CDrawTool {
public:
    CZoomTool();
    void OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonDblClk(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) override;
    void OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point) override;
};
