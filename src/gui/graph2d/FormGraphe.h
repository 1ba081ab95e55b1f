#pragma once

#include "core/drawing/DrawObj.h"
#include "core/graph2d/DispositionGraphes.h"
#include "core/graph2d/OutilsGraphe.h"
#include "gui/app/PageView.h"
#include "gui/ui/ZoomView.h"

#include <QByteArray>
#include <QCursor>
#include <QImage>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CFormGraphe;
class CLegende;
class CMolvariaDoc;
class QMenu;
class QPrinter;
class QtGraphics;

// The scrolling, zooming surface of the graph page: it paints the page and hands every mouse and key event to
// the page.
class CVueFormGraphe : public CZoomView {
    Q_OBJECT
public:
    CVueFormGraphe(CFormGraphe& form, QWidget* parent);

protected:
    void OnDraw(QPainter& painter) override;
    void NotifyZoom() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CFormGraphe& m_form;
};

// What the graph page asks of its dialogs: by default the graph dialogs themselves; tests answer in their place.
class CGrapheDialogues {
public:
    virtual ~CGrapheDialogues() = default;
    // The page-layout dialog with the printer's orientation (1 landscape) and the current arrangement.
    virtual std::optional<DispositionGraphes> PageGraphe(QWidget* parent, int orientation,
                                                         DispositionGraphes actuelle);
    // The legend of one curve, edited in place; true on "Valider".
    virtual bool Legende(QWidget* parent, CLegende& legende);
    // A command whose work is a dialog on the current graph (presentation, axes, scales, legends, results,
    // construction properties); true when it was handled.
    virtual bool Commande(CFormGraphe& page, int id);
};

// The page of the 2D graph module: one drawing page of the document at a time with its graph frames and
// drawings, in graph mode (one current graph on which the graph tools and commands act) or vector mode (the
// drawing tools and the format bar). Page units are 1/100 inch, y up, origin at the page's centre; the graph
// tools work in client pixels.
class CFormGraphe : public CPageView, public CDrawView {
    Q_OBJECT
public:
    static constexpr int kPageId = 326;
    static constexpr int kHelpContext = 326;
    // The copy targets of m_nCopieGraphe besides a graph's list index.
    static constexpr int kCopieAucune = -1;
    static constexpr int kCopiePage = 100;
    static constexpr ARGB kCouleurFond = 0xFFD0DAD0;
    static constexpr ARGB kCouleurContour = 0xFF008080;
    static constexpr int kPasGrille = 40;

    CFormGraphe(CMainFrame* frame, QWidget* parent = nullptr);
    ~CFormGraphe() override;

    void OnInitialUpdate() override;
    void OnUpdate(int hint, const CObject* hintObject) override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;
    void RemoveFromSelection(const CDrawObj& object) override;
    void SetTaillePage(int width, int height) override;

    // CDrawView
    bool IsActiveView() const override { return m_bActive; }
    bool IsSelected(const CDrawObj& object) const override;
    CPoint DocToClient(CPoint point) const override;
    CPoint ClientToDoc(CPoint point) const override;
    double GetZoomScale() const override;
    void InvalObj(CDrawObj& object) override { InvalidateObjet(&object); }
    Graphics* GetMeasureGraphics() override;

    CRect ClientToDocRect(const CRect& rect) const;
    // Normalised.
    CRect DocToClientRect(const CRect& rect) const;
    void InvalidateObjet(CDrawObj* object);

    void SelectGraphe(int numero, bool fromCombo = false);
    void RemplitListeGraphes();
    void PasseModeGraphe();
    void PasseModeVectoriel();
    void AucunOutilGraphe();
    void DispositionGraphes();
    // The graph options of a graph number: nothing on this page.
    virtual void OptionsGraphe(int numero);

    // One page image: mode 0 the screen, 1 a printer, 2 a graph copy, 3 a page copy. printerPage is the
    // document page a printer draws.
    void DrawPage(Graphics& graphics, int mode, int page = 0);
    void DrawGrid(Graphics& graphics);

    // Picture copies: the current graph as a bitmap (its frame and 8 pixels) or as SVG with a PNG beside it,
    // the whole page as a bitmap. False when there is nothing to copy.
    bool CopieGraphe();
    bool CopieGrapheVectoriel();
    bool CopiePage();
    QImage ImageGraphe();
    QByteArray SvgGraphe();
    QImage ImagePage();
    // Job page i shows document page i.
    void Imprime(QPrinter& printer);

    int GetGrapheCourant() const { return m_outils.m_nGrapheCourant; }
    bool IsModeGraphe() const { return m_bModeGraphe == 1; }
    bool IsGrille() const { return m_bGrille; }
    int GetCopieGraphe() const { return m_nCopieGraphe; }
    COutilsGraphe& GetOutils() { return m_outils; }
    const std::vector<CDrawObj*>& GetSelection() const { return m_selection; }
    CVueFormGraphe& GetZoomView() const { return *m_vue; }
    CMolvariaDoc* GetDocument() const;
    void SetDialogues(std::unique_ptr<CGrapheDialogues> dialogues);
    CGrapheDialogues& GetDialogues() { return *m_dialogues; }
    // The cursor of the page's surface, and whether a tool holds the pointer.
    void SetCurseurVue(const QCursor& cursor);
    void CaptureSouris(bool capture) { m_capture = capture; }
    bool HasCapture() const { return m_capture; }
    // The graph-mode cursor of a resource id.
    QCursor GetCurseur(int id) const;

    // Events of the surface, in client pixels.
    void OnLButtonDown(QPoint point, Qt::KeyboardModifiers keys);
    void OnMouseMove(QPoint point, Qt::KeyboardModifiers keys, bool boutonEnfonce);
    void OnLButtonUp(QPoint point, Qt::KeyboardModifiers keys);
    void OnLButtonDblClk(QPoint point, Qt::KeyboardModifiers keys);
    // True when the key was used.
    bool OnKeyDown(int key);
    void OnContextMenu(QPoint client, QPoint global);
    // The context menu of that id as the page fills it.
    std::unique_ptr<QMenu> CreeMenu(int id);
    void DrawOverlay(QPainter& painter);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void statut(const std::string& texte);
    void invalidate();
    void zoomCommande(int mode);
    bool commandeGraphe(int id);
    bool updateGraphe(CCmdUI& ui);
    void pageSuivante(bool versLeBas);
    void imprimeAvecDialogue();
    void apercuImpression();
    QImage imageCopie(const CRect& pixels, int index, int mode, int marge);
    void ouvreLegende();
    int typeGrapheCourant() const;
    CDataGraphe* grapheCourant() const;
    void appliqueSurvol(QPoint point);

    CVueFormGraphe* m_vue;
    mutable COutilsGraphe m_outils;
    std::unique_ptr<CGrapheDialogues> m_dialogues;
    std::vector<CDrawObj*> m_selection;
    std::map<int, QCursor> m_curseurs;
    bool m_bActive = false;
    bool m_bGrille = false;
    int m_bModeGraphe = 1;
    int m_nCopieGraphe = kCopieAucune;
    int m_nCollages = 0;
    // The frame of the graph being copied (page units).
    std::optional<CRect> m_zoneCopie;
    bool m_capture = false;
    bool m_initialise = false;
    // Texts are measured on a small image of the screen's resolution.
    std::unique_ptr<QImage> m_imageMesure;
    std::unique_ptr<QPainter> m_peintreMesure;
    std::unique_ptr<QtGraphics> m_mesure;
};
