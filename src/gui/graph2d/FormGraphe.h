#pragma once

#include "core/drawing/Action.h"
#include "core/drawing/DrawObj.h"
#include "core/graphpage/DispositionGraphes.h"
#include "core/graphpage/OutilsGraphe.h"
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
class QMimeData;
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
class CFormGraphe : public CPageView, public CDrawView, public CActionVue {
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
    // The context menu of the paper, outside any object and any graph frame: the page's own commands.
    static constexpr int kMenuPage = 0;

    CFormGraphe(CPageFrame* frame, QWidget* parent = nullptr);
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
    // Computes what the document's graphs wait for, outside any paint; true when something changed.
    bool PrepareGraphes();
    // Called by a paint that finds a graph still waiting: the preparation and a new paint follow it.
    void PrepareGraphesApresPeinture();

    // CActionVue
    UndoTarget GetCibleAnnulation() const override;
    void DonnerFocus() override;
    int GetPageCourante() const override;
    void AllerPage(int page) override;
    CDrawDocument* GetDocumentActions() const override;
    // Without add, the selection is emptied first; an object of another page is not taken.
    void SelectObjet(CDrawObj* objet, bool ajouter) override;
    void InvalidateObjet(CDrawObj* object) override;
    void MettreAJourObjets(int hint, const std::vector<CDrawObj*>* objets) override;
    void ViderSelection() override;
    int GetNbCollages() const override { return m_nCollages; }
    void SetNbCollages(int n) override { m_nCollages = n; }
    // Where new embedded objects start: the top-left corner of the page's visible part, a little inside.
    CPoint GetDecalageCollage() const override;
    // The part of the page the view shows, in page units with top above bottom, less the margin that keeps
    // new objects off its edges; the whole page so reduced when none of it shows.
    CRect GetZoneNouvelObjet() const;
    // The clipboard's picture as an embedded item, carried by the graph frame under the page point.
    void CreateOleObjet(const CDonneesCollage& donnees, CPoint point) override;
    void RafraichirTextePage() override;

    // Selection. The rectangle is in client pixels; the objects lying wholly inside it are selected.
    void SelectObjetsInRect(const CRect& client, bool ajouter);
    void DeselectObjet(CDrawObj* objet);
    // No pending action, or a closed one: a tool may start a new move or resize.
    bool CanStartAction() const;
    // The most recent action of the document's history, taken out of it; the caller decides its fate.
    std::unique_ptr<CAction> DiscardLastAction();
    // The pending action, kept by the page until it is done (then the undo manager owns it); null once the
    // undo manager has deleted it.
    CAction* GetActionEnCours() const { return m_pActionEnCours.Get(); }
    void SetActionEnCours(std::unique_ptr<CAction> action);
    // Does the pending action the page still holds: the undo manager records it.
    void FaireActionEnCours();
    // Makes the action the pending one and does it; returns it.
    CAction* FaireAction(std::unique_ptr<CAction> action);
    // Drops the pending action when the page still holds it, and forgets it.
    void ClearActionEnCours();
    // The clipboard's data for a paste: the private format's bytes when it offers them, else its picture.
    static CDonneesCollage LireDonneesCollage(const QMimeData* data);
    static constexpr const char* kFormatPrive = "application/x-molvaria-objets";
    // Copies the selection to the clipboard in the private format; false when there is nothing to copy.
    bool CopieSelection();

    // The format bar's font boxes. A size that is not a number, or outside 1 to 1638 points, is refused with
    // a message and changes nothing; sizes are kept within a byte. False when refused or empty.
    bool ChangeTaillePolice(const QString& texte, bool appliquer = true);
    // A face the system does not know changes nothing; with it, the size box's size or the last valid one.
    void ChangePolice(const std::string& face, const QString& tailleTexte);
    int GetDerniereTaille() const { return m_derniereTaille; }
    // The colour of the format bar's colour buttons (31840 text, 31841 fill, 31842 line), and its use on the
    // selection as one undo step.
    void SetCouleurFormat(int commande, COLORREF couleur);
    void AppliqueCouleur(int commande, COLORREF couleur);
    // The program-wide "Objects Border" option, read by the embedded objects.
    static bool IsBordureObjets();

    // Format-bar queries over the selection, the last matching object winning.
    COLORREF GetSelectionCouleurFond() const;
    COLORREF GetSelectionCouleurTrait() const;
    COLORREF GetSelectionCouleurTexte() const;
    std::string GetSelectionFonte() const;
    int GetSelectionTailleFonte() const;

    CRect ClientToDocRect(const CRect& rect) const;
    // Normalised.
    CRect DocToClientRect(const CRect& rect) const;
    void InvalidateClient(const CRect& client);
    // The rubber band of a net selection, in client pixels; none hides it.
    void SetRectangleNet(std::optional<QRect> rect);
    // Whether the left button was held at the last pointer movement.
    bool IsBoutonEnfonce() const { return m_boutonEnfonce; }

    void SelectGraphe(int numero, bool fromCombo = false);
    void RemplitListeGraphes();
    void PasseModeGraphe();
    void PasseModeVectoriel();
    void AucunOutilGraphe();
    void DispositionGraphes();
    // The graph options of a graph number: that graph becomes the current one and its presentation opens
    // (a toolbar button that did nothing would look broken).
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
    // What a printed page holds, in page units: the page and whatever of that page's objects sticks out of
    // it.
    static CRect ZoneImprimee(const CMolvariaDoc& doc, int page);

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
    // Shows the context menu of that id and runs the command chosen.
    void execMenu(int id, QPoint global);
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
    bool commandeDessin(int id);
    bool updateDessin(CCmdUI& ui);
    bool selectionContient(bool (*test)(const CDrawObj&)) const;
    void ordre(int id);
    void appliqueFormat(const CCharFormat& format);
    void commandePolice();
    void commandeTaille();
    bool tailleValide(int& twips);

    CVueFormGraphe* m_vue;
    mutable COutilsGraphe m_outils;
    std::unique_ptr<CGrapheDialogues> m_dialogues;
    std::vector<CDrawObj*> m_selection;
    // Drawn when a tool first asks for it: most sessions never use most of them.
    mutable std::map<int, QCursor> m_curseurs;
    bool m_bActive = false;
    // The status-bar text the page wrote last.
    QString m_statut;
    bool m_bGrille = false;
    int m_bModeGraphe = 1;
    int m_nCopieGraphe = kCopieAucune;
    int m_nCollages = 0;
    // The frame of the graph being copied (page units).
    std::optional<CRect> m_zoneCopie;
    bool m_capture = false;
    bool m_boutonEnfonce = false;
    std::optional<QRect> m_rectNet;
    CActionRef m_pActionEnCours;
    // The pending action before it is done (or when no undo manager takes it).
    std::unique_ptr<CAction> m_actionPossedee;
    // The last valid size of the format bar's size box, in points.
    int m_derniereTaille = 12;
    std::map<int, COLORREF> m_couleursFormat;
    bool m_initialise = false;
    bool m_preparationPrevue = false;
    // Texts are measured on a small image of the screen's resolution.
    std::unique_ptr<QImage> m_imageMesure;
    std::unique_ptr<QPainter> m_peintreMesure;
    std::unique_ptr<QtGraphics> m_mesure;
};
