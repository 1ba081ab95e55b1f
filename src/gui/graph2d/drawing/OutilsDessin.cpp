/*
 * Turns presses, moves, releases and arrow keys on the graph page into selecting, moving, sizing
 * and creating drawing objects. The mode, handle number and last page position are static members
 * of the selection tool and serve the creating tools too: on a press these add an object without
 * size, set the mode to sizing, then forward the moves to the selection tool, which drags the
 * handle. Text is the exception, filled in through a dialog. Additions go through the view's undo
 * actions, except for tools that declare themselves not undoable; a step left open is closed
 * before a new addition so that the two stay separate.
 */
#include "gui/graph2d/drawing/OutilsDessin.h"

#include "gui/graph2d/drawing/EditProperties.h"

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawActions.h"
#include "core/drawing/DrawGlassware.h"
#include "core/drawing/DrawPoly.h"
#include "core/drawing/DrawText.h"
#include "gui/graph2d/drawing/ProprietesObjetDlg.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/LineProperty.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// These ids also tell the actions apart later: the selection tool's release finishes only move and
// resize actions, and the removal of a clicked object drops only an add action.
constexpr int kTexteAjout = 61557;
constexpr int kTexteTaille = 61498;
constexpr int kTexteDeplacement = 61499;
constexpr int kTexteMultiple = 61491;
constexpr int kTexteFleches = 61494;
// No graph frame in the selection: no object's owner equals it.
constexpr int kAucunGraphe = INT_MIN;

CPoint logique(const CFormGraphe& view, QPoint point) {
    return view.ClientToDoc({point.x(), point.y()});
}

// The handle of a selected object under the point, 0 when the point is on no handle (its body does not
// count: a drag there moves the object).
int poigneeSous(const CDrawObj& objet, CPoint p, CFormGraphe& view) {
    // Handles are numbered from 1. The hit test alone does not settle it, so the handle's
    // rectangle is checked as well.
    const int n = objet.HitTest(p, &view, true);
    if (n <= 0 || n > objet.GetHandleCount()) return 0;
    const CRect r = objet.GetHandleRect(n, &view);
    // The y axis points up, so top is the larger value. Left and top edges count, right and bottom
    // do not: for left 10, right 16, top 20, bottom 14, the point (10, 20) is inside while (16,
    // 20) and (10, 14) are outside.
    const bool dedans = p.x >= r.left && p.x < r.right && p.y <= r.top && p.y > r.bottom;
    return dedans ? n : 0;
}

QCursor curseurPoignee(HandleCursor c) {
    switch (c) {
    case HandleCursor::sizeNWSE:
        return Qt::SizeFDiagCursor;
    case HandleCursor::sizeNS:
        return Qt::SizeVerCursor;
    case HandleCursor::sizeNESW:
        return Qt::SizeBDiagCursor;
    case HandleCursor::sizeWE:
        return Qt::SizeHorCursor;
    case HandleCursor::sizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The graph of the last frame of the selection; the objects it carries move with it.
int grapheSelectionne(const CFormGraphe& view) {
    int g = kAucunGraphe;
    for (const CDrawObj* objet : view.GetSelection())
        if (const auto* cadre = dynamic_cast<const CDrawGraphe*>(objet)) g = cadre->m_grapheNumber;
    return g;
}

// The view's current action while it can still take changes; null when there is none or it is
// closed, so callers can close or finish the result without another test.
CAction* actionOuverte(const CFormGraphe& view) {
    CAction* a = view.GetActionEnCours();
    return a && !a->IsClosed() ? a : nullptr;
}

void invalideAutour(CFormGraphe& view, const CDrawObj& objet) {
    CRect r = view.DocToClientRect(objet.m_position);
    // Widened after the conversion, so the margin is 6 client pixels at any zoom.
    r.InflateRect(6, 6);
    view.InvalidateClient(r);
}

// A new object that a plain click made leaves the document and the history.
void retireObjetAjoute(CFormGraphe& view, CDrawObj* objet) {
    // The order matters: the surroundings are invalidated while the object still has a position,
    // and the current action is read before the object goes. The object is destroyed here, so the
    // caller's pointer is dead afterwards.
    CMolvariaDoc* doc = view.GetDocument();
    if (!doc || !objet) return;
    invalideAutour(view, *objet);
    CAction* enCours = view.GetActionEnCours();
    std::unique_ptr<CDrawObj> retire = doc->RemoveObject(objet);
    retire.reset();
    if (enCours && enCours->GetTexteId() == kTexteAjout) {
        CUndoManager* manager = GetUndoManager();
        // The add step is dropped only while it is the document's latest; otherwise discarding the
        // last action would throw away some other step.
        if (manager && manager->GetLastAction(doc->GetUndoTarget()) == enCours) view.DiscardLastAction().reset();
    }
    view.ClearActionEnCours();
}

// Declared ahead because the two public functions below call them before their bodies, which
// follow in the second unnamed namespace.
QCursor cree462();
QCursor cree135();

QPixmap pixmapCurseur() {
    QPixmap pixmap(32, 32);
    // A new pixmap's contents are undefined until filled; transparency leaves only the drawn shape
    // visible.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QCursor CurseurDessin() {
    // Made once; kept to the end of the run, after the application's own objects.
    static const QCursor* curseur = new QCursor(cree462());
    return *curseur;
}

QCursor CurseurTrace() {
    static const QCursor* curseur = new QCursor(cree135());
    return *curseur;
}

namespace {

QCursor cree462() {
    // A pencil whose point is the hot spot, at the bottom left.
    QPixmap pixmap = pixmapCurseur();
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // cursor is made from it.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QPolygonF corps{{4, 27}, {22, 9}, {26, 13}, {8, 31}};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 220, 90));
        p.drawPolygon(corps);
        p.setBrush(QColor(240, 130, 130));
        p.drawPolygon(QPolygonF{{22, 9}, {25, 6}, {29, 10}, {26, 13}});
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{{0, 31}, {4, 27}, {8, 31}});
    }
    // The hot spot (0, 31) is the corner of the black tip drawn last, so a click lands where the
    // pencil points.
    return QCursor(pixmap, 0, 31);
}

QCursor cree135() {
    // A small cross with a dot: the point follows the pointer exactly.
    QPixmap pixmap = pixmapCurseur();
    {
        QPainter p(&pixmap);
        // A white cross 3 pixels wide under the black one of 1 pixel leaves a light border, which
        // keeps the cursor visible over dark drawing.
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(15, 4, 15, 26);
        p.drawLine(4, 15, 26, 15);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(15, 4, 15, 26);
        p.drawLine(4, 15, 26, 15);
        p.setBrush(Qt::black);
        p.drawEllipse(QPoint(15, 15), 2, 2);
    }
    // Both lines run from 4 to 26, so their middle, and the hot spot, is at 15.
    return QCursor(pixmap, 15, 15);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

int CSelectTool::s_mode = CSelectTool::kAucun;
// Numbered from 1; 0 means no handle, and the sizing branch of the move then does nothing.
int CSelectTool::s_poignee = 0;
// In page units, unlike s_ptBas and s_ptDernier, which hold client pixels.
CPoint CSelectTool::s_dernierLogique;

CSelectTool::CSelectTool() : CDrawTool(kSelection) {}

CSelectTool& CSelectTool::Get() {
    // The cast relies on the tool found under kSelection being the CSelectTool that
    // CreeOutilsDessin makes.
    return *static_cast<CSelectTool*>(FindTool(kSelection));
}

// Picks what the drag will do. A handle of a lone selected object comes first, then an object
// under the pointer, then the net. Testing the object first would turn a drag on a handle that
// lies over it into a move.
void CSelectTool::OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    CMolvariaDoc* doc = view.GetDocument();
    if (!doc) return;
    const CPoint p = logique(view, point);
    s_mode = kAucun;
    const std::vector<CDrawObj*>& selection = view.GetSelection();
    if (selection.size() == 1) {
        if (const int n = poigneeSous(*selection.front(), p, view)) {
            s_poignee = n;
            s_mode = kTaille;
        }
    }
    if (s_mode == kAucun) {
        if (CDrawObj* objet = doc->ObjectAt(p)) {
            s_mode = kDeplace;
            // An object already selected leaves the selection as it is, so that dragging one of
            // several moves them together.
            if (!view.IsSelected(*objet)) view.SelectObjet(objet, keys.testFlag(Qt::ShiftModifier));
        } else {
            // Shift keeps the current selection while a net is drawn.
            if (!keys.testFlag(Qt::ShiftModifier)) view.SelectObjet(nullptr, false);
            s_mode = kNet;
            view.SetRectangleNet(QRect(point, point));
        }
    }
    s_dernierLogique = p;
    CDrawTool::OnLButtonDown(view, keys, point, grapheNumber);
}

// Also called by the creating tools, whose drags run through the sizing branch. With the mouse
// captured it draws the net, moves the selection or drags a handle; without capture it only deals
// with the cursor.
void CSelectTool::OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point) {
    CMolvariaDoc* doc = view.GetDocument();
    if (!doc) return;
    const CPoint p = logique(view, point);
    if (view.HasCapture()) {
        if (s_mode == kNet) {
            // Normalized because a drag to the left or upwards would give a rectangle of negative
            // size.
            view.SetRectangleNet(QRect(s_ptBas, point).normalized());
            CDrawTool::OnMouseMove(view, keys, point);
            return;
        }
        // The step since the last event, not since the press: from (100, 200) to (104, 197) it is
        // (4, -3).
        const CPoint d{p.x - s_dernierLogique.x, p.y - s_dernierLogique.y};
        // The action waits for a real displacement, so a plain click on an object leaves no move
        // step. It is made before the objects are shifted below.
        if (s_mode == kDeplace && (d.x != 0 || d.y != 0) && view.CanStartAction())
            view.SetActionEnCours(std::make_unique<CMoveAction>(&view, kTexteDeplacement, view.GetSelection()));
        const int g = grapheSelectionne(view);
        // A copy: moving may not change the selection, but a repaint could.
        const std::vector<CDrawObj*> selection = view.GetSelection();
        for (CDrawObj* objet : selection) {
            if (s_mode == kDeplace) {
                // Objects carried by the selected frame are left to MoveObjectsOfOwner below.
                // Moved here too, they would travel twice as far, (8, -6) for a step of (4, -3).
                if (objet->m_ownerGraphId == g) continue;
                CRect r = objet->m_position;
                r.OffsetRect(d.x, d.y);
                objet->MoveTo(r, &view);
            } else if (s_mode == kTaille && s_poignee != 0) {
                // The frames and glassware that their tools size this way are not undoable.
                if (view.CanStartAction() && s_nFormeCourante == kSelection)
                    view.SetActionEnCours(
                        std::make_unique<CSizeAction>(&view, kTexteTaille, s_poignee, s_dernierLogique, objet));
                // The handle is sent to the pointer's own position, not shifted by the step, so it
                // stays under the pointer.
                objet->MoveHandleTo(s_poignee, p, &view);
            }
        }
        if (s_mode == kDeplace && g != kAucunGraphe) doc->MoveObjectsOfOwner(&view, g, d);
        // Must follow the moves: the next step is measured from here, and a stale value would
        // apply the same displacement again.
        s_dernierLogique = p;
        s_ptDernier = point;
        // While a creating tool is current its own cursor stays; only the selection tool shows the
        // handle's.
        if (s_mode == kTaille && s_nFormeCourante == kSelection && !selection.empty()) {
            view.SetCurseurVue(curseurPoignee(selection.front()->GetHandleCursor(s_poignee)));
            return;
        }
        if (s_nFormeCourante != kSelection) return;
    } else {
        // Hovering over a handle means something only to the selection tool, since a press with
        // another tool creates an object.
        if (s_nFormeCourante != kSelection) return;
        const std::vector<CDrawObj*>& selection = view.GetSelection();
        if (selection.size() == 1) {
            if (const int n = poigneeSous(*selection.front(), p, view)) {
                view.SetCurseurVue(curseurPoignee(selection.front()->GetHandleCursor(n)));
                return;
            }
        }
    }
    CDrawTool::OnMouseMove(view, keys, point);
}

void CSelectTool::OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    CMolvariaDoc* doc = view.GetDocument();
    if (!doc) return;
    // The drag ends: its move or resize becomes one undo step. A resize counts wherever the pointer is let go.
    if (CAction* a = actionOuverte(view)) {
        // An open add action matches neither case and is left to the tool that started it.
        if (a->GetTexteId() == kTexteDeplacement || (s_mode == kTaille && a->GetTexteId() == kTexteTaille))
            view.FaireActionEnCours();
    }
    if (view.HasCapture()) {
        if (s_mode == kNet) {
            view.SetRectangleNet(std::nullopt);
            // The net is in client pixels, as it was drawn, and ends at the last recorded pointer
            // position rather than at this call's point.
            CRect r{s_ptBas.x(), s_ptBas.y(), s_ptDernier.x(), s_ptDernier.y()};
            r.NormalizeRect();
            view.SelectObjetsInRect(r, true);
        } else if (s_mode == kDeplace || s_mode == kTaille) {
            doc->UpdateAllViews(kHintPage);
        }
    }
    CDrawTool::OnLButtonUp(view, keys, point, grapheNumber);
}

void CSelectTool::OnLButtonDblClk(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int) {
    CMolvariaDoc* doc = view.GetDocument();
    if (!doc) return;
    if (keys.testFlag(Qt::ShiftModifier)) {
        // Shift with a double-click takes the object out of the selection instead of opening its
        // properties.
        if (CDrawObj* objet = doc->ObjectAt(logique(view, point))) view.DeselectObjet(objet);
        return;
    }
    OnEditProperties(view);
}

void CSelectTool::OnEditProperties(CFormGraphe& view) {
    // A copy, so that the list being edited stays the same if the view's selection changes
    // meanwhile.
    std::vector<CDrawObj*> selection = view.GetSelection();
    EditPropertiesSelection(selection, view);
}

void CSelectTool::OnKey(CFormGraphe& view, int key) {
    CMolvariaDoc* doc = view.GetDocument();
    // Arrows work only after a press that landed on an object: the mode stays at moving after the
    // release, until another press or tool changes it.
    if (!doc || s_mode != kDeplace) return;
    CPoint d;
    switch (key) {
    case Qt::Key_Left:
        d = {-1, 0};
        break;
    case Qt::Key_Up:
        d = {0, 1};
        // One page unit per key; up is +1 because the page's y axis points up.
        break;
    case Qt::Key_Right:
        d = {1, 0};
        break;
    case Qt::Key_Down:
        d = {0, -1};
        break;
    default:
        return;
    }
    const int g = grapheSelectionne(view);
    const std::vector<CDrawObj*> selection = view.GetSelection();
    // One action records the whole selection and what its frames carry, so that the run undoes as a whole.
    if (view.CanStartAction())
        view.FaireAction(std::make_unique<CMoveSingleAction>(&view, kTexteFleches, selection));
    for (CDrawObj* objet : selection) {
        // As in a drag, what the selected frame carries is moved once, by the call after the loop.
        if (objet->m_ownerGraphId == g) continue;
        CRect r = objet->m_position;
        r.OffsetRect(d.x, d.y);
        objet->MoveTo(r, &view);
    }
    if (g != kAucunGraphe) doc->MoveObjectsOfOwner(&view, g, d);
}

// ---------------------------------------------------------------------------------------------------------

CRectTool::CRectTool(int forme) : CDrawTool(forme) {}

// Adds a shape of no size at the press, then sets the selection tool's state so that the following
// moves drag handle 1 and give the shape its extent.
void CRectTool::OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    CDrawTool::OnLButtonDown(view, keys, point, grapheNumber);
    if (!view.GetDocument()) return;
    const CPoint p = logique(view, point);
    auto objet = std::make_unique<CDrawRect>(CRect(p.x, p.y, p.x, p.y), grapheNumber);
    // The tool numbers are those given in CreeOutilsDessin; 2, the plain rectangle, takes the
    // default.
    switch (GetForme()) {
    case 1:
        objet->m_shapeKind = CDrawRect::line;
        break;
    case 3:
        objet->m_shapeKind = CDrawRect::roundRectangle;
        break;
    case 4:
        objet->m_shapeKind = CDrawRect::ellipse;
        break;
    case 6:
        objet->m_shapeKind = CDrawRect::arrow;
        break;
    default:
        objet->m_shapeKind = CDrawRect::rectangle;
        break;
    }
    // A step still open would otherwise run on into this addition.
    if (CAction* a = actionOuverte(view)) a->Close();
    view.FaireAction(std::make_unique<CAddAction>(&view, kTexteAjout, std::move(objet)));
    CSelectTool::s_mode = CSelectTool::kTaille;
    CSelectTool::s_poignee = 1;
    CSelectTool::s_dernierLogique = p;
}

void CRectTool::OnLButtonDblClk(CFormGraphe&, Qt::KeyboardModifiers, QPoint, int) {}

void CRectTool::OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    // Press and release on the same pixel leave a shape without extent, so it goes, together with
    // its undo step. The test relies on the new shape being the last one selected.
    if (point == s_ptBas && !view.GetSelection().empty()) retireObjetAjoute(view, view.GetSelection().back());
    // Closed before the release is passed on, so the selection tool finds no open action to
    // finish.
    if (CAction* a = actionOuverte(view)) a->Close();
    CSelectTool::Get().OnLButtonUp(view, keys, point, grapheNumber);
}

void CRectTool::OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point) {
    view.SetCurseurVue(CurseurDessin());
    CSelectTool::Get().OnMouseMove(view, keys, point);
}

// ---------------------------------------------------------------------------------------------------------

CPolyTool::CPolyTool(int forme, int kind) : CDrawTool(forme), m_kind(kind) {}

// Each click fixes the working point and adds another; a click on the first point ends the line.
// Clicking (10, 10), then (50, 10), gives (10, 10), (50, 10) and the working point (51, 10). Back
// on (10, 10), the working point is removed and two points remain.
void CPolyTool::OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    CDrawTool::OnLButtonDown(view, keys, point, grapheNumber);
    CMolvariaDoc* doc = view.GetDocument();
    if (!doc) return;
    const CPoint p = logique(view, point);
    // The polyline may have left the document meanwhile (undo, a page deleted): start a new one.
    if (m_poly && std::none_of(doc->GetObjects().begin(), doc->GetObjects().end(),
                               [this](const auto& o) { return o.get() == m_poly; }))
        m_poly = nullptr;
    if (!m_poly) {
        // The capture is held between clicks, since the selection tool's move drags the working
        // point only while the mouse is captured.
        view.CaptureSouris(true);
        auto poly = std::make_unique<CDrawPoly>(CRect(p.x, p.y, p.x, p.y), grapheNumber);
        poly->m_polyKind = m_kind;
        // Taken before ownership passes to the add action; from then on this pointer only refers
        // to the polyline, hence the search above on later presses.
        m_poly = poly.get();
        if (CAction* a = actionOuverte(view)) a->Close();
        view.FaireAction(std::make_unique<CAddAction>(&view, kTexteAjout, std::move(poly)));
        m_poly->AddPoint(p, &view);
    } else if (p == m_poly->GetPoints().front()) {
        view.CaptureSouris(false);
        m_poly->RemoveLastPoint(&view);
        // A line needs two points; when only the first is left, the object is withdrawn with its
        // undo step.
        if (m_poly->GetPointCount() > 1)
            view.InvalidateObjet(m_poly);
        else
            retireObjetAjoute(view, m_poly);
        m_poly = nullptr;
        s_nFormeCourante = kSelection;
        return;
    }
    // A working point one unit to the right, dragged after the pointer until the next click fixes it.
    m_poly->AddPoint({p.x + 1, p.y}, &view);
    CSelectTool::s_mode = CSelectTool::kTaille;
    // The last handle belongs to the working point just added, so that is the one the moves drag.
    CSelectTool::s_poignee = m_poly->GetHandleCount();
    CSelectTool::s_dernierLogique = p;
}

void CPolyTool::OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point) {
    // With the button held the line is drawn freehand, one point per move; with it up, the
    // selection tool drags the working point instead.
    if (m_poly && view.IsBoutonEnfonce()) {
        const CPoint p = logique(view, point);
        // At the point cap the line simply stops growing.
        m_poly->AddPoint(p, nullptr);
        // Moves the drag on to the newest point, so that moves after the release continue from the
        // end of the line.
        CSelectTool::s_poignee = m_poly->GetHandleCount();
        CSelectTool::s_dernierLogique = p;
        s_ptDernier = point;
        view.SetCurseurVue(CurseurTrace());
        return;
    }
    view.SetCurseurVue(CurseurDessin());
    CSelectTool::Get().OnMouseMove(view, keys, point);
}

// Empty on purpose: letting the button go must not end the line or the capture, as the next click
// continues it.
void CPolyTool::OnLButtonUp(CFormGraphe&, Qt::KeyboardModifiers, QPoint, int) {}

// Ends the line where it stands and goes back to the selection tool.
void CPolyTool::OnLButtonDblClk(CFormGraphe& view, Qt::KeyboardModifiers, QPoint, int) {
    view.CaptureSouris(false);
    if (m_poly) {
        const std::vector<CPoint>& points = m_poly->GetPoints();
        const std::size_t n = points.size();
        // The click that began the double-click left a working point behind. If it equals the
        // point before it, or lies one unit to its right, it is dropped: (10, 10), (50, 40), (51,
        // 40) becomes (10, 10), (50, 40). At least two points always remain after this removal.
        if (n > 2) {
            const CPoint dernier = points[n - 1], avant = points[n - 2];
            if (dernier == avant || (dernier.y == avant.y && dernier.x == avant.x + 1)) {
                m_poly->RemoveLastPoint(&view);
                view.InvalidateObjet(m_poly);
            }
        }
    }
    m_poly = nullptr;
    s_nFormeCourante = kSelection;
    if (CAction* a = actionOuverte(view)) a->Close();
}

void CPolyTool::OnCancel() {
    CDrawTool::OnCancel();
    // Forgets the polyline so that the next press starts a new one instead of extending this one.
    m_poly = nullptr;
}

// These three differ from the polygon tool only in their number and the kind given to the new
// object; the clicks are handled alike.
CScribbleTool::CScribbleTool() : CPolyTool(8, CDrawPoly::polyline) {}
CCurveTool::CCurveTool() : CPolyTool(9, CDrawPoly::curve) {}
CClosedCurveTool::CClosedCurveTool() : CPolyTool(10, CDrawPoly::closedCurve) {}

// ---------------------------------------------------------------------------------------------------------

CTextTool::CTextTool() : CRectTool(7) {}

// Calls PressionDeBase rather than CRectTool's press, which would add a rectangle. The text joins
// the document only once the dialog is accepted.
void CTextTool::OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    PressionDeBase(view, keys, point, grapheNumber);
    if (!view.GetDocument()) return;
    const CPoint p = logique(view, point);
    // A provisional frame of 500 by 500 units, which FitToTexte replaces once the text is known.
    auto texte = std::make_unique<CDrawText>(CRect(p.x, p.y, p.x + 500, p.y + 500), grapheNumber);
    CDLOGProprietesTexte dialogue(&view);
    dialogue.Load(*texte, true);
    const int resultat = ExecDialog(dialogue);
    // The dialog took the release: no drag follows.
    view.CaptureSouris(false);
    CSelectTool::s_mode = CSelectTool::kAucun;
    // On cancel the text is destroyed here, never having reached the document or the history; the
    // text tool stays current.
    if (resultat != QDialog::Accepted) return;
    dialogue.Store(*texte);
    // Must come after Store, as the fit depends on the text and font entered.
    texte->FitToTexte(&view);
    CDrawText* ajoute = texte.get();
    if (CAction* a = actionOuverte(view)) a->Close();
    view.FaireAction(std::make_unique<CAddAction>(&view, kTexteAjout, std::move(texte)));
    // Closed at once: no drag will size the text, so nothing more belongs to this step.
    if (CAction* a = actionOuverte(view)) a->Close();
    view.InvalidateObjet(ajoute);
    s_nFormeCourante = kSelection;
}

void CTextTool::OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    // A release on the press's own pixel is replayed as a selection press, so it selects what lies
    // there.
    if (point == s_ptBas) CSelectTool::Get().OnLButtonDown(view, keys, point, grapheNumber);
    CSelectTool::Get().OnLButtonUp(view, keys, point, grapheNumber);
}

void CTextTool::OnMouseMove(CFormGraphe& view, Qt::KeyboardModifiers, QPoint) {
    view.SetCurseurVue(Qt::IBeamCursor);
}

// ---------------------------------------------------------------------------------------------------------

CObjetTool::CObjetTool(int forme) : CRectTool(forme) {}

// Shared by the frame and glassware tools: Cree supplies the object, and handle 1 is then dragged
// as for a shape.
void CObjetTool::OnLButtonDown(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    PressionDeBase(view, keys, point, grapheNumber);
    CMolvariaDoc* doc = view.GetDocument();
    if (!doc) return;
    const CPoint p = logique(view, point);
    std::unique_ptr<CDrawObj> objet = Cree(view, CRect(p.x, p.y, p.x, p.y), grapheNumber);
    // Taken before the object is handed over; the release needs it.
    m_objet = objet.get();
    if (EstAnnulable()) {
        // Left open, so that the drag that sizes the object belongs to the same step.
        if (CAction* a = actionOuverte(view)) a->Close();
        view.FaireAction(std::make_unique<CAddAction>(&view, kTexteAjout, std::move(objet)));
    } else {
        // Without an action the document takes the object directly, so it is selected here by
        // hand.
        doc->AddObject(std::move(objet));
        view.SelectObjet(m_objet, false);
        // A frame also needs its graph in the document, under the same number.
        if (auto* cadre = dynamic_cast<CDrawGraphe*>(m_objet)) doc->AddGraphe(cadre->m_grapheNumber);
    }
    CSelectTool::s_mode = CSelectTool::kTaille;
    CSelectTool::s_poignee = 1;
    CSelectTool::s_dernierLogique = p;
}

void CObjetTool::OnLButtonUp(CFormGraphe& view, Qt::KeyboardModifiers keys, QPoint point, int grapheNumber) {
    CMolvariaDoc* doc = view.GetDocument();
    if (doc && m_objet) {
        // Done first, while the object surely exists; the click case below destroys it.
        invalideAutour(view, *m_objet);
        if (point == s_ptBas) {
            // A graph frame takes the graph made for it along: a frame is what shows a graph.
            if (EstAnnulable())
                retireObjetAjoute(view, m_objet);
            else
                doc->RemoveObject(m_objet).reset();
            m_objet = nullptr;
            // The click then acts as a selection press, which also replaces the sizing mode left
            // over from the removed object.
            CSelectTool::Get().OnLButtonDown(view, keys, point, grapheNumber);
        }
    }
    if (CAction* a = actionOuverte(view); a && EstAnnulable()) a->Close();
    m_objet = nullptr;
    CSelectTool::Get().OnLButtonUp(view, keys, point, grapheNumber);
    // One object per choice of tool. Reset last, so that the forwarded release still runs with the
    // creating tool current.
    s_nFormeCourante = kSelection;
}

CGrapheTool::CGrapheTool() : CObjetTool(12) {}

// Ignores the graph under the pointer: a frame brings its own, numbered one above the highest in
// use, so 4 when the highest is 3.
std::unique_ptr<CDrawObj> CGrapheTool::Cree(CFormGraphe& view, const CRect& rect, int) {
    CMolvariaDoc* doc = view.GetDocument();
    const int n = doc ? doc->GetMaxGrapheNumber() + 1 : 0;
    return std::make_unique<CDrawGraphe>(rect, n);
}

CVerrerieTool::CVerrerieTool(int forme) : CObjetTool(forme) {}

// Unlike a frame, glassware belongs to the graph passed in and moves with that graph's frame.
std::unique_ptr<CDrawObj> CVerrerieTool::Cree(CFormGraphe&, const CRect& rect, int grapheNumber) {
    switch (GetForme()) {
    case 13:
        return std::make_unique<CDrawBecher>(rect, grapheNumber);
    case 14:
        return std::make_unique<CDrawBurette>(rect, grapheNumber);
    case 15:
        return std::make_unique<CDrawPont>(rect, grapheNumber);
    case 16:
        return std::make_unique<CDrawAppareil>(rect, grapheNumber);
    case 17:
        return std::make_unique<CDrawVerre>(rect, grapheNumber);
    case 18:
        return std::make_unique<CDrawCellule>(rect, grapheNumber);
    default:
        return std::make_unique<CDrawElectrode>(rect, grapheNumber);
    }
}

// The number given here selects the case in Cree above; 19 takes the default. Change the two
// together.
CBecherTool::CBecherTool() : CVerrerieTool(13) {}
CBuretteTool::CBuretteTool() : CVerrerieTool(14) {}
CPontTool::CPontTool() : CVerrerieTool(15) {}
CAppareilTool::CAppareilTool() : CVerrerieTool(16) {}
CVerreTool::CVerreTool() : CVerrerieTool(17) {}
CCelluleTool::CCelluleTool() : CVerrerieTool(18) {}
CElectrodeTool::CElectrodeTool() : CVerrerieTool(19) {}

// ---------------------------------------------------------------------------------------------------------

void CreeOutilsDessin() {
    // One object per tool for the whole run, in the order of the list.
    struct Outils {
        // Members are built in the order written, which is not the order of their numbers: the
        // curve (9) comes before the freehand line (8), and number 16 is last.
        CSelectTool selection;
        CRectTool ligne{1}, rectangle{2}, arrondi{3}, ellipse{4};
        CPolyTool polygone{5, CDrawPoly::polygon};
        CRectTool fleche{6};
        CTextTool texte;
        CZoomTool zoom;
        CCurveTool courbe;
        CScribbleTool mainLevee;
        CClosedCurveTool courbeFermee;
        CGrapheTool graphe;
        CBecherTool becher;
        CBuretteTool burette;
        CPontTool pont;
        CVerreTool verre;
        CCelluleTool cellule;
        CElectrodeTool electrode;
        CAppareilTool appareil;
    };
    // Built on the first call only; calling again makes no second set.
    static Outils outils;
}
