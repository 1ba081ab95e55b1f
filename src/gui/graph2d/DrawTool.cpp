/*
 * Keeps the list of drawing tools and the mouse behaviour they share. A tool enters the list when
 * constructed and leaves it when destroyed, and the page finds the current one through the
 * program-wide shape id. The base class records the press for derived tools, and the zoom tool
 * replaces that with a click handled on release.
 */
#include "gui/graph2d/DrawTool.h"

#include "gui/graph2d/drawing/OutilsDessin.h"
#include "gui/graph2d/FormGraphe.h"

#include <algorithm>

int CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
QPoint CDrawTool::s_ptBas;
QPoint CDrawTool::s_ptDernier;
Qt::KeyboardModifiers CDrawTool::s_touchesBas;

std::vector<CDrawTool*>& CDrawTool::GetTools() {
    // Built on first use, so a tool constructed during static initialisation already finds its
    // list.
    static std::vector<CDrawTool*> tools;
    return tools;
}

CDrawTool::CDrawTool(int forme) : m_forme(forme) {
    GetTools().push_back(this);
}

CDrawTool::~CDrawTool() {
    auto& tools = GetTools();
    tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

CDrawTool* CDrawTool::FindTool(int forme) {
    CreeOutilsDessin();
    for (CDrawTool* tool : GetTools())
        if (tool->m_forme == forme) return tool;
    return nullptr;
}

void CDrawTool::OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int) {
    view.CaptureSouris(true);
    s_touchesBas = keys;
    s_ptBas = point;
    s_ptDernier = point;
}

void CDrawTool::OnLButtonDblClk(CFormGraphe&, Qt::KeyboardModifiers, QPoint, int) {}

void CDrawTool::OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers, QPoint point, int) {
    view.CaptureSouris(false);
    // A click without a drag gives up the shape and returns to the selection; after a real drag
    // the shape stays current.
    if (point == s_ptBas) s_nFormeCourante = kSelection;
}

void CDrawTool::OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers, QPoint point) {
    s_ptDernier = point;
    view.SetCurseurVue(Qt::ArrowCursor);
}

void CDrawTool::OnEditProperties(CFormGraphe&) {}

void CDrawTool::OnKey(CFormGraphe&, int) {}

void CDrawTool::OnCancel() {
    s_nFormeCourante = kSelection;
}

CZoomTool::CZoomTool() : CDrawTool(kZoom) {}

// Left empty on purpose so that the base class does not capture the mouse.
void CZoomTool::OnLButtonDown(CFormGraphe&, Qt::KeyboardModifiers, QPoint, int) {}

void CZoomTool::OnLButtonDblClk(CFormGraphe&, Qt::KeyboardModifiers, QPoint, int) {}

void CZoomTool::OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int) {
    view.GetZoomView().ZoomAtClick(keys, point);
}

void CZoomTool::OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers, QPoint) {
    // Without a zoom mode the pointer keeps the cursor the view last set.
    if (view.GetZoomView().GetZoomMode() != CZoomView::kZoomNone) view.GetZoomView().UpdateZoomCursor(true);
}
