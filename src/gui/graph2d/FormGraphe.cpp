/*
 * Runs the graph page: its view paints the document and passes on mouse, keys and menus, which go
 * to the construction tools in graph mode and to the current drawing tool in vector mode. The zoom
 * tool takes the mouse buttons in either mode. Commands enter through OnCommand, which tries the
 * drawing layer, the graph tools, the dialogs and then its own switch. Changes end in invalidate,
 * which prepares the graphs before asking for a paint. Screen, copies and print share DrawPage and
 * differ by a mode number. The document is fetched from the frame when needed, since it can be
 * replaced or absent.
 */
#include "gui/graph2d/FormGraphe.h"

#include "core/document/MolvariaDoc.h"
#include "core/document/PreparationGraphes.h"
#include "core/document/SuiviModification.h"
#include "core/drawing/ArrowHead.h"
#include "core/drawing/DrawPoly.h"
#include "core/platform/Archive.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/drawing/DrawOleObj.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageFrame.h"
#include "gui/graph2d/drawing/FormatDrawBar.h"
#include "gui/graph2d/drawing/InsertionObjet.h"
#include "gui/graph2d/drawing/OutilsDessin.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/CurseursGraphe.h"
#include "gui/graph2d/DrawTool.h"
#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"
#include "gui/graph2d/dialogs/DLOGLegende.h"
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"
#include "gui/platform/QtGraphics.h"
#include "gui/ui/ADOutlookBar.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"
#include "gui/ui/ToolBarGrapheUtil.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace commandes_graphe;

namespace {

// One command as it is registered with the frame. The texts are UTF-8 and are decoded with
// fromUtf8 wherever they are used.
struct TexteCommande {
    int id;
    const char* texte;
    const char* invite; // status-bar prompt, then "\n" and the tooltip
};

// A row has three effects: the constructor registers the command, CreeMenu takes its caption from
// here, and OnUpdateCommand answers for it even when no rule of its own enables or checks it. The
// work itself still needs a case in one of the command switches.
const TexteCommande kCommandes[] = {
    {ID_MODE_GRAPHE, "Mode graphe", "Exploitation du module graphe en mode graphique\nMode graphe"},
    {ID_MODE_VECTEUR, "Mode vectoriel", "Exploitation du module graphe en mode vectoriel\nMode vectoriel"},
    {ID_GRAPHE_1, " Sélection graphe &1", "Exploitation du module graphe en mode graphique"},
    {ID_GRAPHE_1 + 1, " Sélection graphe &2", "Exploitation du module graphe en mode graphique"},
    {ID_GRAPHE_1 + 2, " Sélection graphe &3", "Exploitation du module graphe en mode graphique"},
    {ID_GRAPHE_4, " Sélection graphe &4", "Exploitation du module graphe en mode graphique"},
    {ID_GRAPHE_CHOIX, " Sélection graphe &?...", "Exploitation du module graphe en mode graphique"},
    {ID_PRESENTATION, "&Présentation...", "Présentation générale du graphe"},
    {ID_AXE_Y, "Axe Y...", "Choix de la simulation à tracer sur l'axe vertical principal"},
    {ID_AXE_YY, "Axe YY...", "Choix de la grandeur à tracer sur le deuxième axe vertical"},
    {ID_ECHELLES, "&Echelles...", "Choix des échelles sur les axes"},
    {ID_LEGENDES, "&Légendes du graphe...",
     "Dialogue de choix des différentes légendes du graphe\nLégendes du graphe"},
    {ID_STATISTIQUES, "&Statistiques...", "Equations des différentes droites tracées sur le graphe.\nStatistiques du graphe"},
    {ID_OUTIL_AUCUN, "&Aucun", ""},
    {ID_OUTIL_COORDONNEES, "&Coordonnées du curseur", ""},
    {ID_OUTIL_DROITE, "Tracé d'une &droite", ""},
    {ID_OUTIL_RAPPELS, "Traits de &rappel", ""},
    {ID_OUTIL_TANGENTES, "Tracé des &tangentes", ""},
    {ID_OUTIL_ABAQUE, "Aba&que (droite passant par l'origine)", "Tracé d'une abaque (droite passant par l'origine)"},
    {ID_OUTIL_PARALLELES, "Parallèles à l'axe des abscisses",
     "Tracé de deux droites horizontales équidistantes de l'axe des abscisses"},
    {ID_OUTIL_MOMENTS, "Moment chimique", "Tracer une horizontale et appliquer le théorème des moments chimiques"},
    {ID_SELECTION_GRAPHE, "&Sélectionner ce graphe", ""},
    {ID_AUCUN_GRAPHE, "Aucun graphe", ""},
    {ID_COPIE_GRAPHE, "&Copier le graphe", "Copier le dessin du graphe dans le presse papier."},
    {ID_COPIE_VECTORIELLE, "Copier le graphe (vectoriel)",
     "Copier le dessin du graphe dans le presse papier (vectoriel).\nCopier (vectoriel)"},
    {ID_COPIE_PAGE, "Copier la page graph&e", "Recopie la page graphe dans le presse papier"},
    {ID_EFFACE_DROITE, "Effacer la droite", ""},
    {ID_EFFACE_DROITES, "Effacer les d&roites", "Efface le tracé des différentes droites."},
    {ID_EFFACE_TANGENTE, "Effacer les tangentes sélectionnées", ""},
    {ID_EFFACE_TANGENTES, "Effacer les t&angentes", "Efface les différentes constructions des tangentes."},
    {ID_EFFACE_RAPPEL, "Effacer les traits de rappel sélectionnés", ""},
    {ID_EFFACE_RAPPELS, "Effacer les traits de rappel", "Effacer les traits de rappel affichés sur le graphe."},
    {ID_EFFACE_ABAQUE, "Effacer l'abaque", "Supprimer l'abaque sélectionnée"},
    {ID_EFFACE_ABAQUES, "Effacer les abaques", "Effacer toutes les abaques"},
    {ID_EFFACE_PARALLELE, "Effacer les parallèles sélectionnées", ""},
    {ID_EFFACE_PARALLELES, "Effacer les parallèles", "Effacer toutes les parallèles horizontales construites"},
    {ID_EFFACE_MOMENT, "Effacer les moments sélectionnés",
     "Efface l'horizontale pour l'application des moments chimiques"},
    {ID_EFFACE_MOMENTS, "Effacer les moments", "Effacer les différentes constructions de moments chimiques"},
    {ID_PROPRIETES_DROITE, "Propriétés de la droite...", "Dialogue du choix des options d'affichage de la droite"},
    {ID_PROPRIETES_ABAQUE, "Propriétés de l'abaque...",
     "Dialogue de choix des caractéristiques du tracé de l'abaque sélectionnée"},
    {ID_PROPRIETES_PARALLELES, "Propriétés des parallèles...",
     "Dialogue de choix des caractéristiques des parallèles sélectionnées"},
    {ID_PROPRIETES_MOMENT, "Propriétés des moments...",
     "Dialogue des propriétés des moments chimiques sur l'horizontale sélectionnée."},
    {ID_PROPRIETES_RAPPELS, "&Propriétés des traits de rappel...",
     "Dialogue de choix des caractéristiques des traits de rappel sélectionnées"},
    {ID_PROPRIETES_TANGENTES, "&Propriétés des tangentes...",
     "Dialogue de choix des caractéristiques des tangentes sélectionnées"},
    {ID_DISPOSITION, "Choix de plusieurs zones de graphe", "Choix de plusieurs zones de graphe"},
    {ID_GRILLE, "&Grille", "Affiche ou masque la grille\nGrille"},
    {ID_ECHAP, "Echap", ""},
    {CZoomView::kCommandZoom100, "100%", "100%"},
    {ID_EFFACE_GRAPHE, "E&ffacer le contenu du graphe", "Efface le contenu du graphe sélectionné"},
    {ID_OPTIONS_SURVOLE, "Options du graphe",
     "Options du graphe sur lequel se trouve le curseur.\nOptions du graphe"},
    {ID_OPTIONS_COURANT, "Options du graphe.", "Options du graphe sélectionné.\nOptions du graphe."},
};

const TexteCommande kCommandesDessin[] = {
    {ID_PROPRIETES, "&Propriétés...\tAlt+Enter", ""},
    {ID_FILL_COLOR, "Fill Color", ""},
    {ID_LINE_COLOR, "Line Color", ""},
    {ID_BORDURE_OBJETS, "&Objects Border", ""},
    {ID_EDIT_SELECT_ALL, "&Tout sélectionner\tCtrl+A", ""},
    {ID_POLICE, "Change font name", ""},
    {ID_TAILLE_POLICE, "Change font size", ""},
};

// The commands whose work is a dialog of the graph dialogs.
constexpr int kCommandesDialogue[] = {ID_PRESENTATION,         ID_AXE_Y,          ID_AXE_YY,
                                      ID_ECHELLES,             ID_LEGENDES,       ID_STATISTIQUES,
                                      ID_PROPRIETES_DROITE,    ID_PROPRIETES_ABAQUE, ID_PROPRIETES_PARALLELES,
                                      ID_PROPRIETES_MOMENT,    ID_PROPRIETES_RAPPELS, ID_PROPRIETES_TANGENTES};

bool estCommandeDialogue(int id) {
    return std::find(std::begin(kCommandesDialogue), std::end(kCommandesDialogue), id) != std::end(kCommandesDialogue);
}

CPoint toCPoint(QPoint p) {
    return {p.x(), p.y()};
}

QPoint toQPoint(CPoint p) {
    return {p.x, p.y};
}

} // namespace

// An empty result means the user cancelled, which the caller must tell apart from accepting the
// layout already in use. The orientation goes both into the dialog and into reading it back, so
// the two calls have to use the same one.
std::optional<DispositionGraphes> CGrapheDialogues::PageGraphe(QWidget* parent, int orientation,
                                                                DispositionGraphes actuelle) {
    CDLOGPageGraphe dialogue(parent);
    dialogue.SetDisposition(orientation, actuelle.across, actuelle.down);
    if (ExecDialog(dialogue) != QDialog::Accepted) return std::nullopt;
    DispositionGraphes choix;
    dialogue.GetDisposition(orientation, choix.across, choix.down);
    return choix;
}

// The caller's legend is written only after acceptance; the result tells whether it was.
bool CGrapheDialogues::Legende(QWidget* parent, CLegende& legende) {
    CDLOGLegende dialogue(parent);
    dialogue.SetLegende(legende);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    legende = dialogue.GetLegende();
    return true;
}

// The result tells OnCommand whether the page has to be repainted. Without a document nothing
// opens.
bool CGrapheDialogues::Commande(CFormGraphe& page, int id) {
    CMolvariaDoc* doc = page.GetDocument();
    if (!doc) return false;
    const COutilsGraphe& o = page.GetOutils();
    const int numero = page.GetGrapheCourant();
    // The tools keep their points in client pixels, while the line and abaque dialogs are given
    // document coordinates, so the points are converted at the moment the dialog opens.
    auto logique = [&page](CPoint p) { return page.ClientToDoc(p); };
    switch (id) {
    case ID_PRESENTATION:
        return OuvrePresentationGraphe(*doc, numero, &page);
    case ID_AXE_Y:
        return OuvreAxeY(*doc, numero);
    case ID_AXE_YY:
        return OuvreAxeYY(*doc, numero);
    case ID_ECHELLES: {
        // The decimals come from the graph as it was last rendered; when there is no renderer, 0
        // is passed for the three axes.
        const CGraphe* r = o.GetRenderer();
        const std::array<int, 3> decimales = r ? std::array<int, 3>{r->m_decimales[0], r->m_decimales[1],
                                                                   r->m_decimales[2]}
                                               : std::array<int, 3>{0, 0, 0};
        return ChoixEchelles(*doc, numero, decimales, &page);
    }
    case ID_LEGENDES:
        return OuvreLegendesGraphe(*doc, numero, &page);
    case ID_STATISTIQUES: {
        // The frame is captured by value because the callback runs from inside the dialog; it may
        // be null, in which case the transfer does nothing.
        CPageFrame* frame = page.GetFrame();
        return OuvreStatistiques(
            *doc, numero, o.GetRegleDesMoments(),
            [frame](const std::vector<std::string>& titres, const matrice& valeurs) {
                if (frame) frame->TransferToTableur(titres, valeurs);
            },
            &page);
    }
    case ID_PROPRIETES_DROITE:
        return ProprietesDroite(*doc, numero, o.m_iDroite, logique(o.m_ptA), logique(o.m_ptB), &page, &page);
    case ID_PROPRIETES_ABAQUE:
        return ProprietesAbaque(*doc, numero, o.m_iAbaque, logique(o.m_ptA), &page, &page);
    case ID_PROPRIETES_PARALLELES:
        return ProprietesParallele(*doc, numero, o.m_iParallele, &page);
    case ID_PROPRIETES_RAPPELS:
        return ProprietesRappel(*doc, numero, o.m_iRappel, &page);
    case ID_PROPRIETES_TANGENTES:
        return ProprietesTangente(*doc, numero, o.m_iTangente, &page);
    case ID_PROPRIETES_MOMENT:
        return ProprietesMoment(*doc, numero, o.m_iMoment, o.GetRegleDesMoments(), &page);
    default:
        return false;
    }
}

CVueFormGraphe::CVueFormGraphe(CFormGraphe& form, QWidget* parent) : CZoomView(parent), m_form(form) {
    setObjectName(QStringLiteral("vueGraphe"));
    // Without tracking, Qt sends moves only while a button is down, and the cursor, status text
    // and hovered construction would not follow the pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The page paints every pixel of the view.
    viewport()->setAutoFillBackground(false);
}

void CVueFormGraphe::OnDraw(QPainter& painter) {
    // Only schedules the preparation: this paint shows the graphs as they are, and another follows
    // if the preparation changed something.
    m_form.PrepareGraphesApresPeinture();
    QtGraphics graphics(painter);
    m_form.DrawPage(graphics, 0);
}

void CVueFormGraphe::NotifyZoom() {
    viewport()->update();
}

void CVueFormGraphe::paintEvent(QPaintEvent* event) {
    // The overlay comes second, through a fresh painter on the viewport, so that rubber bands lie
    // on top of the page and are drawn in plain client pixels without the zoom.
    CZoomView::paintEvent(event);
    QPainter painter(viewport());
    m_form.DrawOverlay(painter);
}

void CVueFormGraphe::mousePressEvent(QMouseEvent* event) {
    // The right button is left out here; it reaches the page through contextMenuEvent.
    if (event->button() == Qt::LeftButton) m_form.OnLButtonDown(event->position().toPoint(), event->modifiers());
}

void CVueFormGraphe::mouseMoveEvent(QMouseEvent* event) {
    // A move event has no button of its own, so the state of the left button is read from
    // buttons().
    m_form.OnMouseMove(event->position().toPoint(), event->modifiers(), event->buttons() & Qt::LeftButton);
}

void CVueFormGraphe::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_form.OnLButtonUp(event->position().toPoint(), event->modifiers());
}

void CVueFormGraphe::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_form.OnLButtonDblClk(event->position().toPoint(), event->modifiers());
}

void CVueFormGraphe::keyPressEvent(QKeyEvent* event) {
    // Handled as a key too, because a page built without a frame has no Escape shortcut; both ways
    // end in the same command.
    if (event->key() == Qt::Key_Escape) {
        m_form.OnCommand(ID_ECHAP);
        return;
    }
    // A key the page does not use gets the view's own handling, for example the arrows while
    // nothing is selected.
    if (!m_form.OnKeyDown(event->key())) CZoomView::keyPressEvent(event);
}

void CVueFormGraphe::contextMenuEvent(QContextMenuEvent* event) {
    m_form.OnContextMenu(event->pos(), event->globalPos());
}

// Builds the view and tools first and then registers the page's commands with the frame. Without a
// frame it stops after the layout: the page can still be shown, but has no commands, shortcuts or
// graph list.
CFormGraphe::CFormGraphe(CPageFrame* frame, QWidget* parent)
    : CPageView(kPageId, frame, parent), m_vue(new CVueFormGraphe(*this, this)),
      m_outils(frame ? frame->GetDocument() : nullptr, *this), m_dialogues(std::make_unique<CGrapheDialogues>()) {
    setObjectName(QStringLiteral("formGraphe"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_vue);
    AccepterDepotFichiers(*this);
    if (!frame) return;
    for (const TexteCommande& c : kCommandes) {
        QAction* action = frame->AddCommand(c.id, QString::fromUtf8(c.texte), QString::fromUtf8(c.invite));
        // The command stays disabled until an update has asked the page for its state.
        action->setEnabled(false);
    }
    // The frame may already own a drawing command, so only the ones it lacks are added, and those
    // keep the state the frame gives them.
    for (const TexteCommande& c : kCommandesDessin)
        if (!frame->GetCommand(c.id)) frame->AddCommand(c.id, QString::fromUtf8(c.texte), QString::fromUtf8(c.invite));
    for (const CommandeOutil& o : kOutils) {
        QAction* action = frame->GetCommand(o.commande);
        if (!action) action = frame->AddCommand(o.commande, QString::fromUtf8(o.texte));
        action->setCheckable(true);
    }
    // An action shows a check only when it is checkable, so the commands that updateGraphe checks
    // have to be listed here. The element type is spelled out because the ids come from different
    // enumerations.
    for (int id : std::initializer_list<int>{ID_OUTIL_AUCUN, ID_OUTIL_COORDONNEES, ID_OUTIL_DROITE, ID_OUTIL_RAPPELS, ID_OUTIL_TANGENTES,
                   ID_OUTIL_ABAQUE, ID_OUTIL_PARALLELES, ID_OUTIL_MOMENTS, ID_MODE_GRAPHE, ID_MODE_VECTEUR,
                   int(ID_MODE_GRAPHIQUE), int(ID_MODE_VECTORIEL), ID_GRILLE, int(ID_ZOOM_IN), int(ID_ZOOM_OUT)})
        if (QAction* a = frame->GetCommand(id)) a->setCheckable(true);
    if (QAction* escape = frame->GetCommand(ID_ECHAP)) {
        // Escape reaches the page from anywhere in it.
        escape->setShortcut(QKeySequence(Qt::Key_Escape));
        escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(escape);
    }
    if (QAction* grille = frame->GetCommand(ID_GRILLE)) {
        // G has no modifier, so the shortcut is limited to the page and its children; otherwise it
        // would take the letter from text typed elsewhere in the window.
        grille->setShortcut(QKeySequence(Qt::Key_G));
        grille->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(grille);
    }
    CToolBarGrapheUtil* barre = frame->GetGrapheToolBar();
    // Entry 0 of the box is "Aucun graphe", so entry 1 is position 0 of the graph list. A position
    // is not a graph number: the number is read from the graph found there, and -1 stands for
    // none. The last argument tells SelectGraphe that the box already shows the choice.
    connect(barre, &CToolBarGrapheUtil::grapheSelected, this, [this](int index) {
        CMolvariaDoc* doc = GetDocument();
        if (!doc) return;
        const CDataGraphe* graphe = index > 0 ? doc->GetDispatchGraphe().GetAt(index - 1) : nullptr;
        SelectGraphe(graphe ? graphe->m_numero : -1, true);
    });
}

CFormGraphe::~CFormGraphe() = default;

CMolvariaDoc* CFormGraphe::GetDocument() const {
    CMolvariaDoc* doc = GetFrame() ? GetFrame()->GetDocument() : nullptr;
    // The tools work on the frame's document of the moment, never on one the frame has let go.
    m_outils.SetDocument(doc);
    return doc;
}

CDrawDocument* CFormGraphe::GetDocumentActions() const {
    return GetDocument();
}

void CFormGraphe::SetDialogues(std::unique_ptr<CGrapheDialogues> dialogues) {
    // A null argument brings back the standard dialogs, so m_dialogues can be used without a test.
    m_dialogues = dialogues ? std::move(dialogues) : std::make_unique<CGrapheDialogues>();
}

// Puts the page in its starting state for the document of the moment. It runs again through
// OnUpdate whenever a document is created or opened, so whatever refers to the previous document
// has to be reset here.
void CFormGraphe::OnInitialUpdate() {
    CMolvariaDoc* doc = GetDocument();
    m_outils.SetDocument(doc);
    m_selection.clear();
    // Set before the test on the document, so that a page first shown without one still gets its
    // initial update when a document arrives.
    m_initialise = true;
    if (!doc) return;
    const CSize page{doc->GetPageWidth(), doc->GetPageHeight()};
    m_vue->SetZoomSizes(page, {page.cx / 10, page.cy / 10}, {page.cx / 100, page.cy / 100});
    // The frame a document gets is part of what it is, not a change the user made.
    const bool modifie = doc->IsModified();
    AssureCadreInitial(*doc);
    doc->SetModifiedFlag(modifie);
    m_nCopieGraphe = kCopieAucune;
    // These are indexes of constructions in a graph, and they would point into the wrong graph
    // after a change of document.
    m_outils.m_iDroite = m_outils.m_iRappel = m_outils.m_iAbaque = -1;
    m_outils.m_iTangente = m_outils.m_iParallele = m_outils.m_iMoment = -1;
    m_bModeGraphe = 1;
    // No graph is current yet, so that choosing graph 0 sets its red frame and the combo box.
    m_outils.SetGrapheCourant(-1);
    RemplitListeGraphes();
    PasseModeGraphe();
}

void CFormGraphe::OnUpdate(int hint, const CObject* hintObject) {
    // Null when the hint carries no object or one that is not a drawing object; the cases below
    // then fall back to the selection or do nothing.
    const auto* objet = dynamic_cast<const CDrawObj*>(hintObject);
    switch (hint) {
    case kHintPage:
        // Another page may be shown: only its objects stay selected.
        if (CMolvariaDoc* doc = GetDocument())
            std::erase_if(m_selection, [doc](const CDrawObj* o) { return o->m_page != doc->GetCurrentPage(); });
        invalidate();
        break;
    case kHintObjet:
        if (objet) InvalidateObjet(const_cast<CDrawObj*>(objet));
        break;
    case 2:
        // With an object only that one is repainted; without one, the whole selection is.
        if (objet) {
            InvalidateObjet(const_cast<CDrawObj*>(objet));
        } else {
            for (CDrawObj* o : m_selection)
                InvalidateObjet(o);
        }
        break;
    case 3:
        if (objet) {
            // The object is repainted before it leaves the selection, because InvalidateObjet
            // widens the area for the handles only while the object is selected. In the other
            // order the handles could stay on the screen.
            InvalidateObjet(const_cast<CDrawObj*>(objet));
            RemoveFromSelection(*objet);
        }
        break;
    case 4:
        invalidate();
        break;
    case kHintGrapheAjoute:
    case kHintGrapheSupprime:
        // The tool is dropped before the list is filled again, so that no construction in progress
        // stays attached to a graph that was removed.
        AucunOutilGraphe();
        RemplitListeGraphes();
        break;
    case kHintEffacement:
        // The selection holds plain pointers to objects the document owns, so it is emptied before
        // the repaint that AucunOutilGraphe starts.
        m_selection.clear();
        AucunOutilGraphe();
        break;
    case kHintModeUtilisateur:
        // What a student is shown of the graphs is made before the page paints again.
        invalidate();
        break;
    case kHintNouveau:
    case kHintOuverture:
        // A new or opened document gets the page's initial update again, as each document gets its views'.
        if (m_initialise) OnInitialUpdate();
        break;
    default:
        break;
    }
}

void CFormGraphe::RemoveFromSelection(const CDrawObj& object) {
    std::erase(m_selection, &object);
}

void CFormGraphe::SetTaillePage(int width, int height) {
    // The proportions are those of OnInitialUpdate, a tenth and a hundredth of the page; a change
    // in one place belongs in the other too.
    m_vue->SetZoomSizes({width, height}, {width / 10, height / 10}, {width / 100, height / 100});
    if (CMolvariaDoc* doc = GetDocument()) doc->UpdateAllViews(kHintPage);
}

bool CFormGraphe::IsSelected(const CDrawObj& object) const {
    return std::find(m_selection.begin(), m_selection.end(), &object) != m_selection.end();
}

CPoint CFormGraphe::DocToClient(CPoint point) const {
    m_vue->ViewLPtoDP({&point, 1});
    return point;
}

CPoint CFormGraphe::ClientToDoc(CPoint point) const {
    m_vue->ViewDPtoLP({&point, 1});
    return point;
}

double CFormGraphe::GetZoomScale() const {
    return m_vue->GetZoomScale();
}

Graphics* CFormGraphe::GetMeasureGraphics() {
    // Built on first request and then kept. The image is tiny because nothing drawn on it is
    // shown: it only gives the preparation something to measure with. The graphics needs the
    // painter and the painter needs the image, hence the order.
    if (!m_mesure) {
        m_imageMesure = std::make_unique<QImage>(8, 8, QImage::Format_ARGB32_Premultiplied);
        m_peintreMesure = std::make_unique<QPainter>(m_imageMesure.get());
        m_mesure = std::make_unique<QtGraphics>(*m_peintreMesure);
    }
    return m_mesure.get();
}

// The result is not normalised. Document y grows upwards, so the top of a client rectangle becomes
// the larger value, and DrawPage takes absolute differences for the sizes.
CRect CFormGraphe::ClientToDocRect(const CRect& rect) const {
    const CPoint a = ClientToDoc(rect.TopLeft()), b = ClientToDoc(rect.BottomRight());
    return {a.x, a.y, b.x, b.y};
}

CRect CFormGraphe::DocToClientRect(const CRect& rect) const {
    const CPoint a = DocToClient(rect.TopLeft()), b = DocToClient(rect.BottomRight());
    CRect r{a.x, a.y, b.x, b.y};
    // The y axis turns over in the conversion, so the corners are put back in order for callers
    // that use the width, the height or the top left.
    r.NormalizeRect();
    return r;
}

bool CFormGraphe::PrepareGraphes() {
    CMolvariaDoc* doc = GetDocument();
    return doc && PreparerGraphes(*doc, *GetMeasureGraphics());
}

// Lets a paint ask for graph preparation without doing it inside the paint. The flag keeps a
// single request pending however many paints arrive before it runs.
void CFormGraphe::PrepareGraphesApresPeinture() {
    CMolvariaDoc* doc = GetDocument();
    if (m_preparationPrevue || !doc || !GraphesAPreparer(*doc)) return;
    m_preparationPrevue = true;
    // A zero timer fires once control is back in the event loop, and not at all if the page is
    // destroyed first. The flag is cleared before the work, so a later paint can ask again, and
    // the view is repainted only if something was prepared, which ends the cycle.
    QTimer::singleShot(0, this, [this] {
        m_preparationPrevue = false;
        if (PrepareGraphes()) m_vue->viewport()->update();
    });
}

// Every command of the page that changed a graph comes here before its paint.
void CFormGraphe::invalidate() {
    PrepareGraphes();
    m_vue->viewport()->update();
}

// Repaints only the area of one object, with room for what is drawn outside its rectangle:
// selection handles, line width and arrow heads.
void CFormGraphe::InvalidateObjet(CDrawObj* object) {
    if (!object) return;
    CRect r = DocToClientRect(object->m_position);
    const double zoom = GetZoomScale();
    if (m_bActive && IsSelected(*object)) {
        // Five pixels at zoom 1, so 10 at zoom 2.
        const int poignees = static_cast<int>(5 * zoom);
        r.InflateRect(poignees, poignees);
    }
    // At zoom 1, a line of width 2 with arrow sizes 3 and 3 gives 1 + 2 + 6 * 2 + 5 = 20 pixels on
    // each side.
    const int marge = static_cast<int>(zoom) + object->m_lineWidth +
                      (object->m_startArrowSize + object->m_endArrowSize) * object->m_lineWidth + 5;
    r.InflateRect(marge, marge);
    m_vue->viewport()->update(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
}

void CFormGraphe::statut(const std::string& texte) {
    // The text is kept so that hideEvent can tell whether the status bar still shows what this
    // page wrote.
    m_statut = QString::fromStdString(texte);
    if (GetFrame()) GetFrame()->SetStatusPaneText(0, m_statut);
}

void CFormGraphe::SetCurseurVue(const QCursor& cursor) {
    m_vue->viewport()->setCursor(cursor);
}

QCursor CFormGraphe::GetCurseur(int id) const {
    auto it = m_curseurs.find(id);
    // A cursor is drawn the first time it is asked for and reused after that, because this runs on
    // pointer moves.
    if (it == m_curseurs.end()) it = m_curseurs.emplace(id, MakeCurseurGraphe(id)).first;
    return it->second;
}

CDataGraphe* CFormGraphe::grapheCourant() const {
    return m_outils.GetGraphe();
}

int CFormGraphe::typeGrapheCourant() const {
    const CDataGraphe* g = grapheCourant();
    return g ? g->m_typeSimulation : -1;
}

// Makes one graph current in the tools, the document and the combo box; -1 means none. Choosing
// the graph that is already current stops early, so a caller that needs the box and the active
// marks refreshed has to set the tools to -1 first.
void CFormGraphe::SelectGraphe(int numero, bool fromCombo) {
    const int ancien = m_outils.m_nGrapheCourant;
    m_outils.SetGrapheCourant(numero);
    if (numero == ancien) return;
    CMolvariaDoc* doc = GetDocument();
    if (!fromCombo && GetFrame() && doc) {
        // This is a position in the graph list, one less than the entry in the box: no graph gives
        // -1 and so entry 0, and the third graph has position 2 and entry 3.
        const int index = numero < 0 ? -1 : doc->GetDispatchGraphe().FindGrapheIndex(numero);
        // With signals blocked, setting the box does not come back through grapheSelected into
        // this method.
        const QSignalBlocker blocker(GetFrame()->GetGrapheToolBar());
        GetFrame()->GetGrapheToolBar()->SelectGraphe(index + 1);
    }
    if (doc) {
        doc->SetGrapheActive(ancien, false);
        doc->SetGrapheActive(numero, true);
    }
    invalidate();
}

void CFormGraphe::RemplitListeGraphes() {
    CMolvariaDoc* doc = GetDocument();
    if (!GetFrame() || !doc) return;
    // "Aucun graphe" comes first and shifts the graphs by one, which is why positions are raised
    // by 1 when the box is set.
    QStringList noms{QStringLiteral("Aucun graphe")};
    for (const std::string& nom : doc->GetGrapheNames())
        noms << QString::fromStdString(nom);
    CToolBarGrapheUtil* barre = GetFrame()->GetGrapheToolBar();
    // Refilling the list must not count as a choice by the user, so the bar's signals stay blocked
    // until the method returns.
    const QSignalBlocker blocker(barre);
    barre->SetListeGraphes(noms);
    // The box keeps showing the current graph when it is still in the list.
    const int courant = GetGrapheCourant() < 0 ? -1 : doc->GetDispatchGraphe().FindGrapheIndex(GetGrapheCourant());
    barre->SelectGraphe(courant + 1);
}

void CFormGraphe::AucunOutilGraphe() {
    m_outils.AucunOutil();
    // In vector mode the pointer belongs to the drawing tools (a graph frame being drawn adds its graph).
    if (IsModeGraphe()) m_capture = false;
    invalidate();
}

// Leaves any tool and the object selection, then makes graph 0 current if the document has a graph
// frame, and none otherwise.
void CFormGraphe::PasseModeGraphe() {
    AucunOutilGraphe();
    m_selection.clear();
    m_bModeGraphe = 1;
    CMolvariaDoc* doc = GetDocument();
    SelectGraphe(doc && doc->CountGrapheFrames() > 0 ? 0 : -1);
    if (GetFrame()) GetFrame()->ShowFormatBar(false);
    invalidate();
}

void CFormGraphe::PasseModeVectoriel() {
    // Done while the graph mode is still set, because AucunOutilGraphe gives up the pointer
    // capture only in that mode.
    AucunOutilGraphe();
    CMolvariaDoc* doc = GetDocument();
    // The recovery file is written on entry, before any drawing, and only when the document has a
    // path for one.
    if (doc && !doc->GetRecoveryPath().empty()) doc->SaveRecoveryFile();
    m_bModeGraphe = 0;
    SelectGraphe(doc && doc->CountGrapheFrames() > 0 ? -1 : 0);
    if (GetFrame()) GetFrame()->ShowFormatBar(true);
    invalidate();
}

// Asks for the number of graph zones and applies it as one undoable action, then puts the page
// back in graph mode on graph 0. A cancelled dialog or a refused question only repaints.
void CFormGraphe::DispositionGraphes() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    int orientation = 0;
    // The suggested orientation follows the default printer's paper: 1 when it is at least as wide
    // as high, else 0. A sheet of 210 by 297 millimetres gives 0, and so does the absence of a
    // default printer.
    if (const QPrinterInfo imprimante = QPrinterInfo::defaultPrinter(); !imprimante.isNull()) {
        const QSizeF taille = imprimante.defaultPageSize().size(QPageSize::Millimeter);
        orientation = taille.width() >= taille.height() ? 1 : 0;
    }
    const ::DispositionGraphes actuelle = DispositionCourante(doc->CountGrapheFrames());
    const std::optional<::DispositionGraphes> choix = m_dialogues->PageGraphe(this, orientation, actuelle);
    if (!choix) {
        invalidate();
        return;
    }
    // Accepting the layout already in place makes no undo step.
    if (!(*choix == actuelle)) {
        // Curves and constructions are not lost to one click: the user is asked, and the change can be undone.
        if (DispositionRetireDuContenu(*doc, *choix) &&
            ShowMessage(kQuestionRetirerCadres, MessageKind::questionReplace) != MessageAnswer::yes) {
            invalidate();
            return;
        }
        FaireAction(std::make_unique<CDispositionAction>(this, kActionDisposition, *doc, *choix));
    }
    m_bModeGraphe = 1;
    RemplitListeGraphes();
    // The combo box was put back on "Aucun graphe": graph 0 is chosen again so that it follows.
    const int ancien = m_outils.m_nGrapheCourant;
    // SelectGraphe returns early when the number does not change, so the tools are first set to
    // none. It then no longer knows the old graph, whose active mark is therefore removed by hand.
    m_outils.SetGrapheCourant(-1);
    doc->SetGrapheActive(ancien, false);
    SelectGraphe(0);
    PasseModeGraphe();
    invalidate();
}

void CFormGraphe::OptionsGraphe(int numero) {
    CMolvariaDoc* doc = GetDocument();
    // The number can come from the pointer's last position, so it may be -1 or belong to a graph
    // that no longer exists; both are ignored.
    if (numero < 0 || !doc || doc->GetDispatchGraphe().FindGrapheIndex(numero) < 0) return;
    // The presentation dialog works on the current graph, so the requested one is made current
    // first.
    if (numero != GetGrapheCourant()) SelectGraphe(numero);
    OnCommand(ID_PRESENTATION);
}

// Draws the page in document coordinates, with the origin at its centre and y upwards. Mode 0 is
// the screen, 1 the printer, 2 a copy of one graph and 3 a copy of the page. The page argument
// counts only in mode 1, where 0 or less means the current page.
void CFormGraphe::DrawPage(Graphics& graphics, int mode, int page) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    if (mode == 2 && m_zoneCopie) {
        // A graph copy holds only what lies over the graph's frame: neither the page nor its outline, which
        // would reach far beyond the picture.
        for (const auto& objet : doc->GetObjects()) {
            // Objects of other pages and those that do not touch the copied frame are left out;
            // one that overlaps it in part is drawn whole and cut by the size of the picture.
            if (objet->m_page != doc->GetCurrentPage() || !objet->Intersects(*m_zoneCopie)) continue;
            if (auto* cadre = dynamic_cast<CDrawGraphe*>(objet.get()))
                cadre->DrawGraphe(graphics, this, mode);
            else
                objet->Draw(graphics);
        }
        return;
    }
    const bool imprimante = mode == 1;
    const bool copie = mode == 2 || mode == 3;
    const int w = doc->GetPageWidth(), h = doc->GetPageHeight();
    if (!imprimante) {
        // A background far larger than the visible area, whatever the scroll position.
        const CRect client = ClientToDocRect({0, 0, m_vue->viewport()->width(), m_vue->viewport()->height()});
        const int cw = std::abs(client.right - client.left), ch = std::abs(client.bottom - client.top);
        // The fill is ten view widths wide around the left edge: with a view 800 units wide it
        // runs from client.left - 4000 to client.left + 4000.
        const double x = client.left - 5.0 * cw, y = -client.top - (5 * ch) / 2;
        graphics.FillRectangle(BrushDesc::Solid(copie ? 0xFFFFFFFF : kCouleurFond), {x, y, 10.0 * cw, 10.0 * ch});
        // The zoom view centres the page: cover the other side of the centre line too.
        graphics.FillRectangle(BrushDesc::Solid(copie ? 0xFFFFFFFF : kCouleurFond),
                               {x, -y - 10.0 * ch, 10.0 * cw, 20.0 * ch});
    }
    // Copies are put on white, while the screen and the printer use the document's paper colour.
    const ARGB papier = copie ? 0xFFFFFFFF : ArgbFromColorRef(doc->GetCouleurPapier());
    graphics.FillRectangle(BrushDesc::Solid(papier), {double(-w / 2), double(-h / 2), double(w), double(h)});
    if (!imprimante) {
        PenDesc contour;
        contour.color = kCouleurContour;
        contour.width = 2.0;
        graphics.DrawRectangle(contour, {double(-w / 2 - 1), double(-h / 2 - 1), double(w + 4), double(h + 4)});
        // The grid is a help on the screen only and does not appear in copies or print.
        if (m_bGrille && mode == 0) DrawGrid(graphics);
    }
    if (imprimante) {
        // The printer can ask for any page; the screen and the copies show the current one.
        doc->DrawPageObjects(graphics, this, 1, page > 0 ? page : doc->GetCurrentPage(), true);
    } else {
        doc->DrawCurrentPage(graphics, this, mode, copie);
    }
}

void CFormGraphe::DrawGrid(Graphics& graphics) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    const int w = doc->GetPageWidth(), h = doc->GetPageHeight();
    // The right and top sides take what the integer division leaves: a width of 801 runs from -400
    // to 401, so the full width is covered.
    const int gauche = -w / 2, droite = w - w / 2, bas = -h / 2, haut = h - h / 2;
    PenDesc centre;
    centre.color = 0xFFE8E8E8;
    centre.width = 1.0;
    graphics.DrawLine(centre, {0, double(bas)}, {0, double(haut)});
    graphics.DrawLine(centre, {double(gauche), 0}, {double(droite), 0});
    PenDesc ligne;
    ligne.color = 0xFFF4F4F4;
    ligne.width = 1.0;
    // The start is a whole number of steps to the left of the centre, so the lines fall
    // symmetrically and meet 0, which is skipped because the darker centre line is already there.
    for (int x = -(w / 80) * kPasGrille; x < droite; x += kPasGrille)
        if (x != 0) graphics.DrawLine(ligne, {double(x), double(bas)}, {double(x), double(haut)});
    for (int y = -(h / 80) * kPasGrille; y < haut; y += kPasGrille)
        if (y != 0) graphics.DrawLine(ligne, {double(gauche), double(y)}, {double(droite), double(y)});
    const PointF coins[] = {{double(gauche), double(bas)},
                            {double(droite), double(bas)},
                            {double(droite), double(haut)},
                            {double(gauche), double(haut)}};
    // The border comes last and closes the grid at the page's edge, where the size need not be a
    // multiple of the step.
    graphics.DrawPolygon(ligne, coins);
}

// Draws the selection rectangle and the tools' rubber bands, both kept in client pixels. Nothing
// here touches the document, so the next paint removes them once their source is empty.
void CFormGraphe::DrawOverlay(QPainter& painter) {
    if (m_rectNet) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*m_rectNet);
    }
    const std::vector<SegmentApercu>& segments = m_outils.GetApercu();
    if (segments.empty()) return;
    // Rubber bands are drawn over the page on each paint: Qt has no inverting raster operation.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
    for (const SegmentApercu& s : segments)
        painter.drawLine(toQPoint(s.a), toQPoint(s.b));
}

// Draws into an image the part of the view that pixels covers, at the current zoom, with marge
// extra pixels in width and height. Sizes are raised to at least 1 so that an empty rectangle
// still gives a valid image.
QImage CFormGraphe::imageCopie(const CRect& pixels, int index, int mode, int marge) {
    QImage image(std::max(1, pixels.Width() + marge), std::max(1, pixels.Height() + marge),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    PrepareGraphes();
    // Set only for the length of the drawing and cleared before the repaint, so that the screen is
    // not drawn as a copy.
    m_nCopieGraphe = index;
    {
        // The block ends the painter before the image is returned, as an image should not be
        // handed on while it is painted.
        QPainter painter(&image);
        // Moves the wanted corner to (0, 2): with left 100 and top 50, the client point (100, 50)
        // lands 2 pixels below the top edge.
        painter.translate(-pixels.left, 2 - pixels.top);
        QTransform base = painter.transform();
        m_vue->OnPrepareDC(painter);
        // Qt applies the left matrix first, so a document point goes through the view's zoom into
        // client pixels and then through the shift. The reverse product would scale the shift as
        // well.
        painter.setTransform(painter.transform() * base);
        QtGraphics graphics(painter);
        DrawPage(graphics, mode);
    }
    m_nCopieGraphe = kCopieAucune;
    invalidate();
    return image;
}

QImage CFormGraphe::ImageGraphe() {
    CMolvariaDoc* doc = GetDocument();
    CDrawGraphe* frame = doc ? doc->FindGraphe(GetGrapheCourant()) : nullptr;
    // Without a current graph on the page there is nothing to copy, and the null image tells
    // CopieGraphe so.
    if (!frame) {
        m_nCopieGraphe = kCopieAucune;
        return {};
    }
    const int index = doc->GetDispatchGraphe().FindGrapheIndex(GetGrapheCourant());
    // While this zone is set, mode 2 draws only what lies over the frame; it is cleared after the
    // drawing.
    m_zoneCopie = frame->GetOrderedRect();
    QImage image = imageCopie(DocToClientRect(frame->GetOrderedRect()), index, 2, 8);
    m_zoneCopie.reset();
    return image;
}

// The vector counterpart of ImageGraphe, with the same shift, margin of 8 and zone, but written as
// SVG text. An empty array means there is no current graph.
QByteArray CFormGraphe::SvgGraphe() {
    CMolvariaDoc* doc = GetDocument();
    CDrawGraphe* frame = doc ? doc->FindGraphe(GetGrapheCourant()) : nullptr;
    if (!frame) {
        m_nCopieGraphe = kCopieAucune;
        return {};
    }
    const CRect pixels = DocToClientRect(frame->GetOrderedRect());
    PrepareGraphes();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(pixels.Width() + 8, pixels.Height() + 8));
    svg.setViewBox(QRect(0, 0, pixels.Width() + 8, pixels.Height() + 8));
    svg.setTitle(QStringLiteral("Molvaria"));
    const CDataGraphe* graphe = doc->GetDispatchGraphe().GetAt(doc->GetDispatchGraphe().FindGrapheIndex(GetGrapheCourant()));
    svg.setDescription(graphe ? QString::fromStdString(graphe->GetNom()) : QString());
    m_nCopieGraphe = doc->GetDispatchGraphe().FindGrapheIndex(GetGrapheCourant());
    m_zoneCopie = frame->GetOrderedRect();
    {
        // The block matters: the generator's text is complete only once its painter has ended, and
        // the lines after it search and change that text.
        QPainter painter(&svg);
        const QRect cadre(0, 0, pixels.Width() + 8, pixels.Height() + 8);
        // An SVG picture has no background of its own, so the white is drawn as an object.
        painter.fillRect(cadre, Qt::white);
        painter.setClipRect(cadre);
        painter.translate(-pixels.left, 2 - pixels.top);
        const QTransform base = painter.transform();
        m_vue->OnPrepareDC(painter);
        painter.setTransform(painter.transform() * base);
        QtGraphics graphics(painter);
        DrawPage(graphics, 2);
    }
    // The generator writes no clip: an object lying across the frame's edge would reach out of the picture
    // in readers that honour one.
    const qsizetype debut = bytes.indexOf("<svg");
    const qsizetype finDebut = debut < 0 ? -1 : bytes.indexOf('>', debut);
    const qsizetype fin = bytes.lastIndexOf("</svg>");
    // The closing tag is inserted first because it lies further on: inserting at the front first
    // would shift the position found for it. If either tag is missing, the text is left unclipped.
    if (finDebut >= 0 && fin > finDebut) {
        bytes.insert(fin, "</g>\n");
        bytes.insert(finDebut + 1, QStringLiteral("\n<defs><clipPath id=\"cadre\"><rect x=\"0\" y=\"0\" width=\"%1\" "
                                                  "height=\"%2\"/></clipPath></defs>\n<g clip-path=\"url(#cadre)\">")
                                       .arg(pixels.Width() + 8)
                                       .arg(pixels.Height() + 8)
                                       .toUtf8());
    }
    m_zoneCopie.reset();
    m_nCopieGraphe = kCopieAucune;
    invalidate();
    return bytes;
}

QImage CFormGraphe::ImagePage() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return {};
    const int w = doc->GetPageWidth(), h = doc->GetPageHeight();
    // The whole page without a margin, in mode 3. Its size in pixels follows the zoom of the
    // moment, since the rectangle is converted to client pixels.
    return imageCopie(DocToClientRect({-w / 2, -h / 2, w / 2, h / 2}), kCopiePage, 3, 0);
}

// Puts the current graph on the clipboard as an image. With no graph the clipboard is emptied, so
// that a paste does not bring back an older content as if it were the graph; CopiePage leaves it
// as it was in that case.
bool CFormGraphe::CopieGraphe() {
    const QImage image = ImageGraphe();
    invalidate();
    if (image.isNull()) {
        if (QClipboard* clipboard = QApplication::clipboard()) clipboard->clear();
        return false;
    }
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setImage(image);
    return true;
}

bool CFormGraphe::CopieGrapheVectoriel() {
    const QByteArray svg = SvgGraphe();
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) return false;
    if (svg.isEmpty()) {
        clipboard->clear();
        return false;
    }
    // Programs that do not read SVG take the picture beside it.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), svg);
    mime->setImageData(ImageGraphe());
    clipboard->setMimeData(mime);
    return true;
}

bool CFormGraphe::CopiePage() {
    const QImage image = ImagePage();
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard || image.isNull()) return false;
    clipboard->setImage(image);
    return true;
}

// Prints the chosen page range. The preview uses it as well and may call it several times, so it
// keeps no state between calls.
void CFormGraphe::Imprime(QPrinter& printer) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    PrepareGraphes();
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage("L'impression n'a pas pu commencer.", MessageKind::error);
        return;
    }
    const int dpi = printer.resolution();
    // Qt reports 0 for both ends when no range was chosen, which here means from page 1 to the
    // last. An end beyond the document is cut: pages 2 to 5 of a three-page document print 2 and
    // 3.
    const int premiere = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int derniere = printer.toPage() > 0 ? std::min(printer.toPage(), doc->GetPageCount()) : doc->GetPageCount();
    for (int page = premiere; page <= derniere; ++page) {
        // The printer already stands on its first sheet when painting begins, so a new one is
        // asked for only between pages.
        if (page > premiere) printer.newPage();
        // The page at its size from the sheet's top left, unless it or what sticks out of it is larger than
        // the sheet (another paper or orientation chosen in the print dialog): then all of it, made smaller.
        const CRect zone = ZoneImprimee(*doc, page);
        // One document unit is a hundredth of an inch: at 600 dpi it covers 6 printer pixels.
        const double pixels = dpi / 100.0;
        // The smallest of the ratios is taken, and the 1.0 keeps a small page from being enlarged.
        // A zone 1000 units wide at 6 pixels per unit needs 6000 pixels; on a sheet of 4800 the
        // scale becomes 0.8, for the height too.
        const double echelle = std::min({1.0, printer.width() / ((zone.right - zone.left) * pixels),
                                         printer.height() / ((zone.top - zone.bottom) * pixels)});
        painter.resetTransform();
        // The negative y scale turns the upward axis of the document into the downward one of the
        // printer. The translation written next acts first on the points and brings the zone's top
        // left to the sheet's corner.
        painter.scale(echelle * pixels, -echelle * pixels);
        painter.translate(-zone.left, -zone.top);
        QtGraphics graphics(painter);
        graphics.SetPrinter(true);
        DrawPage(graphics, 1, page);
    }
    painter.end();
}

// Gives the rectangle a printed page needs, in document coordinates with top above bottom: the
// page itself, widened by the objects of that page that stick out of it. The right and bottom are
// computed from the left and top, so odd sizes keep their full extent.
CRect CFormGraphe::ZoneImprimee(const CMolvariaDoc& doc, int page) {
    const int w = doc.GetPageWidth(), h = doc.GetPageHeight();
    CRect zone{-w / 2, h / 2, -w / 2 + w, h / 2 - h};
    for (const auto& objet : doc.GetObjects()) {
        if (objet->m_page != page) continue;
        CRect r = objet->m_position;
        r.NormalizeRect();
        // Lines and arrow heads reach past the object's rectangle, as far as its invalidation reaches.
        const int marge =
            std::max(0, objet->m_startArrowSize + objet->m_endArrowSize) * std::max(objet->m_lineWidth, 1) +
            5;
        zone.left = std::min(zone.left, r.left - marge);
        zone.right = std::max(zone.right, r.right + marge);
        // After NormalizeRect top is the smaller y, the opposite of the zone's convention, so the
        // larger of the two extends the top and the smaller the bottom.
        zone.top = std::max(zone.top, std::max(r.top, r.bottom) + marge);
        zone.bottom = std::min(zone.bottom, std::min(r.top, r.bottom) - marge);
    }
    return zone;
}

void CFormGraphe::imprimeAvecDialogue() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    // Declared before the reference so that a printer created into it lives until the printing and
    // the page-size update are done.
    std::unique_ptr<QPrinter> propre;
    QPrinter& printer = CPageApplication::Imprimante(propre);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, doc->GetPageCount());
    dialog.setWindowTitle(QStringLiteral("Imprimer"));
    if (ExecDialog(dialog) == QDialog::Accepted) Imprime(printer);
    // Runs after a cancel as well as after printing.
    doc->SetPageSizeFromPrinter();
}

void CFormGraphe::apercuImpression() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    std::unique_ptr<QPrinter> propre;
    QPrinter& printer = CPageApplication::Imprimante(propre);
    // The preview starts with the whole document, whatever range the printer still held.
    printer.setFromTo(1, doc->GetPageCount());
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    // The signal comes each time the preview has to be built again, for instance after another
    // orientation is chosen, and the pages are then drawn anew.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Imprime(*p); });
    ExecDialog(dialog);
    doc->SetPageSizeFromPrinter();
}

// Works as a toggle: the zoom mode already on is switched off and the selection tool comes back,
// while another mode replaces it. Making the zoom tool current is what takes the mouse buttons
// away from the graph tools, since the handlers test for that shape.
void CFormGraphe::zoomCommande(int mode) {
    CDrawTool::s_nFormeCourante = CDrawTool::kZoom;
    if (m_vue->GetZoomMode() == mode) {
        m_vue->SetZoomMode(CZoomView::kZoomNone);
        statut(std::string());
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
    } else {
        m_vue->SetZoomMode(mode);
        statut(mode == CZoomView::kZoomIn ? "Click to Zoom in" : "Click to Zoom out");
    }
}

// Edits the legend entry under the pointer, on the hovered graph, which need not be the current
// one. The dialog is passed as a callback so that it goes through m_dialogues and can be replaced
// by SetDialogues.
void CFormGraphe::ouvreLegende() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    const bool edite = EditeLegendeCourbe(*doc, m_outils.m_nGrapheSurvole, m_outils.m_nLegendeSurvolee,
                                          [this](CLegende& legende) { return m_dialogues->Legende(this, legende); });
    if (edite) invalidate();
}

void CFormGraphe::appliqueSurvol(QPoint point) {
    if (!IsModeGraphe() || CDrawTool::s_nFormeCourante == CDrawTool::kZoom) {
        m_vue->UpdateZoomCursor(true);
        return;
    }
    const COutilsGraphe::Survol survol = m_outils.SurvolPointeur(toCPoint(point));
    // A missing text leaves the status bar as it is, whereas an empty one clears it.
    if (survol.statut) statut(*survol.statut);
    if (survol.curseur == COutilsGraphe::kCurseurVue)
        m_vue->UpdateZoomCursor(true);
    else
        SetCurseurVue(GetCurseur(survol.curseur));
}

// A press goes to the construction tools in graph mode and to the current drawing tool otherwise
// or while zooming. The zoom and vector path needs the page to be visible; the graph path needs a
// current graph.
void CFormGraphe::OnLButtonDown(QPoint point, Qt::KeyboardModifiers keys) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    if (IsModeGraphe() && CDrawTool::s_nFormeCourante != CDrawTool::kZoom) {
        // A construction belongs to the graph whose plot it is started on, which becomes the current one; a
        // tangent set waiting for its second tangent stays on its own graph.
        if (m_outils.EstOutilConstruction() && !m_outils.m_bGlisse) {
            const int numero = m_outils.GrapheDuTrace(toCPoint(point));
            if (numero < 0) return;
            if (numero != GetGrapheCourant()) SelectGraphe(numero);
        }
        if (GetGrapheCourant() < 0) return;
        m_vue->setFocus();
        appliqueSurvol(point);
        // The coordinates tool only shows values, so the press ends here without starting a
        // construction.
        if (m_outils.m_nOutilGraphe == COutilsGraphe::kCoordonnees) {
            invalidate();
            return;
        }
        // Once a tool has taken the press, the capture keeps OnMouseMove from looking again at
        // what lies under the pointer during the drag.
        if (m_outils.OnButtonDown(toCPoint(point))) {
            m_capture = true;
            invalidate();
            return;
        }
        // A click on a legend entry opens its dialog only when no tool is chosen.
        if (m_outils.m_nOutilGraphe == COutilsGraphe::kAucun && m_outils.m_nLegendeSurvolee >= 0) ouvreLegende();
        return;
    }
    if (!m_bActive) return;
    m_boutonEnfonce = true;
    // A press ends a run of arrow-key moves: the next key starts a new undo step.
    if (CAction* a = GetActionEnCours(); a && !a->IsClosed() && a->GetTexteId() == kActionFleches) a->Close();
    CDrawTool* tool = CDrawTool::FindTool(CDrawTool::s_nFormeCourante);
    if (!tool) return;
    // Only tools other than the selection ask which graph lies under the press; the selection gets
    // -1.
    const int graphe =
        tool->GetForme() != CDrawTool::kSelection ? doc->GetGrapheIdAt(ClientToDoc(toCPoint(point))) : -1;
    tool->OnLButtonDown(*this, keys, point, graphe);
}

void CFormGraphe::OnMouseMove(QPoint point, Qt::KeyboardModifiers keys, bool boutonEnfonce) {
    if (!GetDocument()) return;
    if (IsModeGraphe() && CDrawTool::s_nFormeCourante != CDrawTool::kZoom) {
        // The pointer is looked at as the cursor is set, except while a drag holds it.
        if (!boutonEnfonce && !m_capture) appliqueSurvol(point);
        // Whether a rubber band was there is noted before the tool moves, because the view must be
        // painted both when a band appears and when the last one has just gone.
        const bool avaitApercu = !m_outils.GetApercu().empty();
        if (const std::optional<std::string> texte = m_outils.OnMouseMove(toCPoint(point))) statut(*texte);
        if (avaitApercu || !m_outils.GetApercu().empty()) invalidate();
        return;
    }
    if (!m_bActive) return;
    m_boutonEnfonce = boutonEnfonce;
    if (!boutonEnfonce && !m_capture) m_vue->UpdateZoomCursor(true);
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::s_nFormeCourante)) tool->OnMouseMove(*this, keys, point);
}

// Ends a drag on the path its press took: drawing tools always repaint, while graph tools repaint
// only if the construction changed or a first tangent is waiting for its second.
void CFormGraphe::OnLButtonUp(QPoint point, Qt::KeyboardModifiers keys) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    if (!IsModeGraphe() || CDrawTool::s_nFormeCourante == CDrawTool::kZoom) {
        if (!m_bActive) return;
        m_boutonEnfonce = false;
        if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::s_nFormeCourante)) {
            const int graphe =
                tool->GetForme() != CDrawTool::kSelection ? doc->GetGrapheIdAt(ClientToDoc(toCPoint(point))) : -1;
            tool->OnLButtonUp(*this, keys, point, graphe);
        }
        invalidate();
        return;
    }
    if (GetGrapheCourant() < 0) return;
    std::optional<std::string> texte;
    const bool change = m_outils.OnButtonUp(toCPoint(point), texte);
    // A construction that is still sliding after the release keeps the capture.
    if (!m_outils.m_bGlisse) m_capture = false;
    if (texte) statut(*texte);
    if (change) {
        m_vue->setFocus();
        invalidate();
    } else if (m_outils.m_bPremiereTangente) {
        invalidate();
    }
}

void CFormGraphe::OnLButtonDblClk(QPoint point, Qt::KeyboardModifiers keys) {
    if (IsModeGraphe() || !m_bActive) return;
    CDrawTool* tool = CDrawTool::FindTool(CDrawTool::s_nFormeCourante);
    CMolvariaDoc* doc = GetDocument();
    if (!tool || !doc) return;
    const int graphe =
        tool->GetForme() != CDrawTool::kSelection ? doc->GetGrapheIdAt(ClientToDoc(toCPoint(point))) : -1;
    tool->OnLButtonDblClk(*this, keys, point, graphe);
}

// Scrolls by a third of the zoomed page height and turns the page once the scroll bar can go no
// further. A height of 900 pixels gives steps of 300, and the step is at least 1.
void CFormGraphe::pageSuivante(bool versLeBas) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    QScrollBar* barre = m_vue->verticalScrollBar();
    const ZoomGeometry& geometrie = m_vue->Geometry();
    const int total = geometrie.GetTotalDeviceSize().cy;
    const int hauteur = m_vue->viewport()->height();
    const int pas = std::max(1, total / 3);
    const int page = doc->GetCurrentPage();
    if (!versLeBas) {
        const int avant = barre->value();
        barre->setValue(avant - pas);
        // A bar that did not move was already at the top, so the previous page is shown, from its
        // bottom. On page 1 there is none, and the position stays.
        if (barre->value() == avant) {
            doc->PreviousPage();
            if (page >= 2) barre->setValue(barre->maximum());
        }
        return;
    }
    // The whole page is visible, so there is nothing to scroll and the page is turned at once.
    if (hauteur > total) {
        doc->NextPage();
        if (page < doc->GetPageCount() || doc->GetCurrentPage() != page) barre->setValue(0);
        return;
    }
    const int avant = barre->value();
    barre->setValue(avant + pas);
    if (barre->value() == avant || barre->value() + pas > total) {
        // Read before NextPage, so that the bar goes back to the top only when a further page
        // existed.
        const bool derniere = page >= doc->GetPageCount();
        doc->NextPage();
        if (!derniere) barre->setValue(0);
    }
}

// The result tells the view whether the key was used. Arrows count only with a selection; without
// one they are left to the view.
bool CFormGraphe::OnKeyDown(int key) {
    switch (key) {
    case Qt::Key_PageUp:
        pageSuivante(false);
        return true;
    case Qt::Key_PageDown:
        pageSuivante(true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (m_selection.empty()) return false;
        if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::s_nFormeCourante)) tool->OnKey(*this, key);
        return true;
    default:
        return false;
    }
}

// Builds a context menu by its id, with the entries enabled and checked as the page stands at that
// moment, so it has to be made afresh each time. An unknown id gives null, and execMenu then shows
// nothing.
std::unique_ptr<QMenu> CFormGraphe::CreeMenu(int id) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("menu%1").arg(id));
    CPageFrame* frame = GetFrame();
    // Takes the caption from the page's table, else from the frame's action, else shows the bare
    // number. The command id is stored as the entry's data, where execMenu reads it.
    auto ajoute = [&](int commande) {
        // The menus' own captions, which the side bar shortens.
        QString texte;
        for (const TexteCommande& c : kCommandes)
            if (c.id == commande) texte = QString::fromUtf8(c.texte);
        if (texte.isEmpty()) {
            QAction* source = frame ? frame->GetCommand(commande) : nullptr;
            texte = source ? source->text() : QString::number(commande);
        }
        QAction* action = menu->addAction(texte);
        action->setData(commande);
        action->setObjectName(QStringLiteral("cmd%1").arg(commande));
        CCmdUI ui(commande);
        // A command that no rule of the page covers is shown enabled.
        if (!OnUpdateCommand(ui)) ui.Enable(true);
        action->setEnabled(ui.IsEnabled());
        // An entry is checkable only while it is checked, so the unchecked ones do not show an
        // empty box.
        action->setCheckable(ui.IsChecked());
        action->setChecked(ui.IsChecked());
    };
    // For the drawing layer's entries: the caption is given here, and the state comes from the
    // frame rather than from this page, so without a frame they are disabled.
    auto ajouteTexte = [&](int commande, const char* texte) {
        QAction* action = menu->addAction(QString::fromUtf8(texte));
        action->setData(commande);
        action->setObjectName(QStringLiteral("cmd%1").arg(commande));
        action->setEnabled(frame && frame->IsCommandEnabled(commande));
    };
    // The page's own commands close the menus of the paper, its objects and the current graph.
    auto ajoutePages = [&] {
        // No separator at the head of the paper's menu, which holds only these two commands.
        if (!menu->isEmpty()) menu->addSeparator();
        ajoute(ID_AJOUT_PAGE);
        ajoute(ID_SUPPRIME_PAGE);
    };
    switch (id) {
    case kMenuPage:
        menu->setObjectName(QStringLiteral("menuPage"));
        ajoutePages();
        break;
    case 162:
        // The drawing layer's commands; those that nothing handles show disabled.
        ajouteTexte(ID_EDIT_CUT, "Cou&per\tCtrl+X");
        ajouteTexte(ID_EDIT_COPY, "&Copier\tCtrl+C");
        ajouteTexte(ID_EDIT_CLEAR, "&Supprimer\tDel");
        menu->addSeparator();
        ajouteTexte(32964, "Dissocier du graphe");
        ajouteTexte(32965, "Associer au graphe n°1");
        ajouteTexte(32966, "Associer au graphe n°2");
        ajouteTexte(32967, "Associer au graphe n°3");
        ajouteTexte(33103, "Associer au graphe n°4");
        menu->addSeparator();
        ajouteTexte(32785, "&Propriétés...\tAlt+Enter");
        ajoutePages();
        break;
    case 408:
        menu->setTitle(QStringLiteral("Graphe"));
        ajoute(ID_SELECTION_GRAPHE);
        ajoute(ID_COPIE_GRAPHE);
        break;
    case 405:
        menu->setTitle(QStringLiteral("Droite"));
        ajoute(ID_EFFACE_DROITE);
        ajoute(ID_PROPRIETES_DROITE);
        break;
    case 220:
        menu->setTitle(QStringLiteral("Tangente"));
        ajoute(ID_EFFACE_TANGENTE);
        ajoute(ID_PROPRIETES_TANGENTES);
        break;
    case 233:
        menu->setTitle(QStringLiteral("Rappel"));
        ajoute(ID_EFFACE_RAPPEL);
        ajoute(ID_PROPRIETES_RAPPELS);
        break;
    case 403:
        menu->setTitle(QStringLiteral("Parallèles"));
        ajoute(ID_EFFACE_PARALLELE);
        ajoute(ID_PROPRIETES_PARALLELES);
        break;
    case 404:
        menu->setTitle(QStringLiteral("Moment"));
        ajoute(ID_EFFACE_MOMENT);
        ajoute(ID_PROPRIETES_MOMENT);
        break;
    case 406:
        menu->setTitle(QStringLiteral("Abaque"));
        ajoute(ID_EFFACE_ABAQUE);
        ajoute(ID_PROPRIETES_ABAQUE);
        break;
    case 407:
        menu->setTitle(QStringLiteral("Graphe"));
        for (int c : {ID_PRESENTATION, ID_AXE_Y, ID_AXE_YY, ID_ECHELLES, ID_LEGENDES})
            ajoute(c);
        menu->addSeparator();
        for (int c : {ID_OUTIL_AUCUN, ID_OUTIL_COORDONNEES, ID_OUTIL_DROITE, ID_OUTIL_TANGENTES, ID_OUTIL_RAPPELS,
                      ID_OUTIL_ABAQUE, ID_OUTIL_PARALLELES, ID_OUTIL_MOMENTS})
            ajoute(c);
        menu->addSeparator();
        for (int c : {ID_EFFACE_DROITES, ID_EFFACE_TANGENTES, ID_EFFACE_RAPPELS, ID_EFFACE_ABAQUES,
                      ID_EFFACE_PARALLELES, ID_EFFACE_MOMENTS})
            ajoute(c);
        menu->addSeparator();
        ajoute(ID_STATISTIQUES);
        ajoute(ID_COPIE_GRAPHE);
        ajoute(ID_COPIE_VECTORIELLE);
        ajoutePages();
        break;
    default:
        return nullptr;
    }
    return menu;
}

// Chooses the menu for what lies under the pointer: the object or the paper in vector mode, the
// hovered construction or graph in graph mode.
void CFormGraphe::OnContextMenu(QPoint client, QPoint global) {
    CMolvariaDoc* doc = GetDocument();
    if (!IsModeGraphe()) {
        // The object under the pointer is selected alone and offers its menu; the selection tool is current.
        CDrawObj* objet = doc ? doc->ObjectAt(ClientToDoc(toCPoint(client))) : nullptr;
        // The selection tool first, so that the menu offers the object's properties.
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
        if (objet) {
            // An object that is already selected leaves the whole selection as it is, so the menu
            // can apply to several objects.
            if (!IsSelected(*objet)) SelectObjet(objet, false);
            // Painted at once and not on the next event, so that the selection is visible before
            // the menu opens.
            m_vue->viewport()->repaint();
        }
        execMenu(objet ? 162 : kMenuPage, global);
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
        return;
    }
    if (!doc) return;
    // Stored and not only used here: the commands of the menu, such as ID_SELECTION_GRAPHE and
    // ID_OPTIONS_SURVOLE, read it after the menu has closed.
    m_outils.m_nGrapheSurvole = doc->GetGrapheIdAt(ClientToDoc(toCPoint(client)));
    const int id = m_outils.MenuContextuel();
    execMenu(id > 0 ? id : kMenuPage, global);
}

void CFormGraphe::execMenu(int id, QPoint global) {
    std::unique_ptr<QMenu> menu = CreeMenu(id);
    if (!menu) return;
    QAction* choix = ExecMenu(*menu, global);
    // The command goes through the frame, as from any other menu. The chosen action belongs to the
    // menu, which lives until the end of this method.
    if (choix && choix->isEnabled() && GetFrame()) GetFrame()->ExecuteCommand(choix->data().toInt());
}

void CFormGraphe::showEvent(QShowEvent* event) {
    CPageView::showEvent(event);
    m_bActive = true;
    if (GetFrame()) GetFrame()->GetGrapheToolBar()->show();
    invalidate();
}

void CFormGraphe::hideEvent(QHideEvent* event) {
    // Cleared before the early return below, so that the vector-mode mouse handlers stop even when
    // the frame is going away.
    m_bActive = false;
    // A frame that is closing (or already destroyed down to its QWidget part) is not to be touched: its
    // status bar and tool bars go with it.
    if (!GetFrame() || !window()->isVisible()) {
        CPageView::hideEvent(event);
        return;
    }
    // The pointer's coordinates and the tools' prompts mean nothing on another page; a text another page
    // has written since is left to it.
    if (!m_statut.isEmpty() && GetFrame()->GetStatusPaneText(0) == m_statut) statut(std::string());
    if (GetFrame()->GetGrapheToolBar()) GetFrame()->GetGrapheToolBar()->hide();
    CPageView::hideEvent(event);
}

// Handles the tools and the erasing of constructions. False means the id is not one of these and
// OnCommand should go on looking; the erase cases leave the switch by break to share the repaint
// at the end.
bool CFormGraphe::commandeGraphe(int id) {
    COutilsGraphe& o = m_outils;
    switch (id) {
    case ID_OUTIL_AUCUN:
        AucunOutilGraphe();
        return true;
    case ID_OUTIL_COORDONNEES:
        o.ChoisitOutil(COutilsGraphe::kCoordonnees, false);
        return true;
    case ID_OUTIL_DROITE:
    case ID_OUTIL_RAPPELS:
    case ID_OUTIL_TANGENTES:
    case ID_OUTIL_ABAQUE:
    case ID_OUTIL_PARALLELES:
    case ID_OUTIL_MOMENTS: {
        const int etat = id == ID_OUTIL_DROITE      ? COutilsGraphe::kDroite
                         : id == ID_OUTIL_RAPPELS   ? COutilsGraphe::kRappels
                         : id == ID_OUTIL_TANGENTES ? COutilsGraphe::kTangentes
                         : id == ID_OUTIL_ABAQUE    ? COutilsGraphe::kAbaque
                         : id == ID_OUTIL_PARALLELES ? COutilsGraphe::kParalleles
                                                     : COutilsGraphe::kMoments;
        // The moving state of a tool counts as the tool: choosing it again switches it off.
        if (o.m_nOutilGraphe == etat + 1) o.m_nOutilGraphe = etat;
        if (o.ChoisitOutil(etat, true)) invalidate();
        return true;
    }
    case ID_EFFACE_DROITE:
        o.EffaceDroite();
        break;
    case ID_EFFACE_DROITES:
        o.EffaceDroites();
        break;
    case ID_EFFACE_TANGENTE:
        o.EffaceTangente();
        break;
    case ID_EFFACE_TANGENTES:
        o.EffaceTangentes();
        break;
    case ID_EFFACE_RAPPEL:
        o.EffaceRappel();
        break;
    case ID_EFFACE_RAPPELS:
        o.EffaceRappels();
        break;
    case ID_EFFACE_ABAQUE:
        o.EffaceAbaque();
        break;
    case ID_EFFACE_ABAQUES:
        o.EffaceAbaques();
        break;
    case ID_EFFACE_PARALLELE:
        o.EffaceParallele();
        break;
    case ID_EFFACE_PARALLELES:
        o.EffaceParalleles();
        break;
    case ID_EFFACE_MOMENT:
        o.EffaceMoment();
        break;
    case ID_EFFACE_MOMENTS:
        o.EffaceMoments();
        break;
    default:
        return false;
    }
    invalidate();
    return true;
}

// Returns true when the page knows the command, even if there was nothing to do. The drawing layer
// comes first, so an id it accepts never reaches the cases below.
bool CFormGraphe::OnCommand(int id) {
    CMolvariaDoc* doc = GetDocument();
    if (commandeDessin(id)) return true;
    if (commandeGraphe(id)) return true;
    if (estCommandeDialogue(id)) {
        // A change of axis can move the curves under a construction in progress, so the tool is
        // dropped before the dialog opens.
        if (id == ID_AXE_Y || id == ID_AXE_YY) AucunOutilGraphe();
        // Created before the dialog and asked after it, so that it spans whatever the dialog
        // changes; the order must be kept. The layout command does the same.
        CSuiviModification suivi(doc);
        // The secondary axis repaints whatever its dialog returned.
        if (m_dialogues->Commande(*this, id) || id == ID_AXE_YY) invalidate();
        suivi.Marquer();
        return true;
    }
    switch (id) {
    case kCommandeInsererObjet:
        InsererNouvelObjet(*this);
        return true;
    case ID_MODE_GRAPHE:
        PasseModeGraphe();
        return true;
    case ID_MODE_VECTEUR:
        PasseModeVectoriel();
        return true;
    case ID_MODE_GRAPHIQUE:
    case ID_GRAPHE_1:
    case ID_GRAPHE_1 + 1:
    case ID_GRAPHE_1 + 2:
    case ID_GRAPHE_4:
        if (id == ID_MODE_GRAPHIQUE && GetFrame()) {
            GetFrame()->FillGrapheOutlookBar(true, GetFrame()->GetGrapheBarValue());
            if (CADOutlookBar* bar = GetFrame()->GetOutlookBar(ID_OUTLOOK_GRAPHE)) bar->show();
        }
        SelectGraphe(id == ID_MODE_GRAPHIQUE ? 0 : id - ID_GRAPHE_1);
        PasseModeGraphe();
        return true;
    case ID_GRAPHE_CHOIX:
        return true;
    case ID_MODE_VECTORIEL:
        if (GetFrame()) {
            GetFrame()->FillGrapheOutlookBar(false, GetFrame()->GetGrapheBarValue());
            if (CADOutlookBar* bar = GetFrame()->GetOutlookBar(ID_OUTLOOK_GRAPHE)) bar->show();
        }
        SelectGraphe(-1);
        PasseModeVectoriel();
        return true;
    case ID_SELECTION_GRAPHE:
        SelectGraphe(m_outils.m_nGrapheSurvole);
        return true;
    case ID_AUCUN_GRAPHE:
        SelectGraphe(-1);
        return true;
    case ID_COPIE_GRAPHE:
        CopieGraphe();
        return true;
    case ID_COPIE_VECTORIELLE:
        CopieGrapheVectoriel();
        return true;
    case ID_COPIE_PAGE:
        CopiePage();
        return true;
    case ID_DISPOSITION: {
        CSuiviModification suivi(doc);
        DispositionGraphes();
        suivi.Marquer();
        return true;
    }
    case ID_GRILLE:
        // The grid belongs to the page and not to the document, so nothing is marked as modified.
        m_bGrille = !m_bGrille;
        invalidate();
        return true;
    case ID_ZOOM_IN:
        zoomCommande(CZoomView::kZoomIn);
        return true;
    case ID_ZOOM_OUT:
        zoomCommande(CZoomView::kZoomOut);
        return true;
    case ID_ZOOM_PAGE:
        m_vue->ZoomPage();
        return true;
    case CZoomView::kCommandZoom100:
        m_vue->ResetZoom();
        return true;
    case ID_EFFACE_GRAPHE: {
        CDataGraphe* graphe = grapheCourant();
        if (!graphe || !doc) return true;
        // The data is cleared directly and not through FaireAction, so no undo step is made here
        // and the modified flags are set by hand.
        graphe->ResetAll();
        doc->GetDispatchGraphe().m_modifie = 1;
        doc->SetModifiedFlag(true);
        invalidate();
        return true;
    }
    case ID_OPTIONS_SURVOLE:
        OptionsGraphe(m_outils.m_nGrapheSurvole);
        return true;
    case ID_OPTIONS_COURANT:
        OptionsGraphe(GetGrapheCourant());
        return true;
    case ID_ECHAP:
        m_capture = false;
        SetRectangleNet(std::nullopt);
        // The tool is told of the cancel while it is still the current one; only then does the
        // selection take over, whatever the tool did itself.
        if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::s_nFormeCourante)) tool->OnCancel();
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
        return true;
    case ID_FILE_PRINT:
        imprimeAvecDialogue();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        apercuImpression();
        return true;
    case ID_HELP:
        ShowHelp(kHelpContext);
        return true;
    default:
        return false;
    }
}

// Sets the enabled and checked state of the graph commands; false leaves the id to
// OnUpdateCommand. Much of it depends on whether a graph is current, that is, a number of 0 or
// more.
bool CFormGraphe::updateGraphe(CCmdUI& ui) {
    const COutilsGraphe& o = m_outils;
    const bool graphe = GetGrapheCourant() >= 0;
    // A tool has two states, its own number and the next one while a construction is being moved,
    // and its button stays checked in both.
    auto outil = [&](int etat) {
        ui.Enable(graphe);
        ui.SetCheck(graphe && (o.m_nOutilGraphe == etat || o.m_nOutilGraphe == etat + 1));
    };
    const CDataGraphe* g = grapheCourant();
    switch (ui.GetID()) {
    case ID_OUTIL_AUCUN:
        ui.Enable(graphe);
        ui.SetCheck(graphe && o.m_nOutilGraphe == COutilsGraphe::kAucun);
        return true;
    case ID_OUTIL_COORDONNEES:
        ui.SetCheck(o.m_nOutilGraphe == COutilsGraphe::kCoordonnees);
        return true;
    case ID_OUTIL_DROITE:
        outil(COutilsGraphe::kDroite);
        return true;
    case ID_OUTIL_RAPPELS:
        outil(COutilsGraphe::kRappels);
        return true;
    case ID_OUTIL_TANGENTES:
        outil(COutilsGraphe::kTangentes);
        return true;
    case ID_OUTIL_ABAQUE:
        outil(COutilsGraphe::kAbaque);
        return true;
    case ID_OUTIL_PARALLELES:
        outil(COutilsGraphe::kParalleles);
        return true;
    case ID_OUTIL_MOMENTS:
        outil(COutilsGraphe::kMoments);
        // Overrides what the lambda has just set: the moments tool is offered only on a phase
        // diagram.
        if (!o.GetDiagrammePhases()) {
            ui.Enable(false);
            ui.SetCheck(false);
        }
        return true;
    case ID_AXE_Y:
    case ID_AXE_YY: {
        CMolvariaDoc* doc = GetDocument();
        bool actif = doc && AxesEtudeDisponibles(*doc, GetGrapheCourant());
        // In the graph's own menu the axes follow the study the graph shows.
        if (actif) {
            const int type = g->m_typeSimulation;
            // Both axes are offered for the same four study types, but a mechanism graph loses the
            // secondary axis when the quantity on its X axis is 5.
            if (ui.GetID() == ID_AXE_Y)
                actif = type == kTypeDosage || type == kTypeCinetique || type == kTypeEquilibre ||
                        type == kTypeMecanisme;
            else
                actif = type == kTypeDosage || type == kTypeCinetique || type == kTypeEquilibre ||
                        (type == kTypeMecanisme && g->GetAxeX().m_grandeur != 5);
        }
        ui.Enable(actif);
        return true;
    }
    case ID_EFFACE_DROITES:
        // The erase-all commands are enabled by the number of constructions of their kind on the
        // current graph; with no graph, g is null and they are disabled.
        ui.Enable(g && g->GetConstruction().m_nbDroites > 0);
        return true;
    case ID_EFFACE_TANGENTES:
        ui.Enable(g && g->GetConstruction().m_nbTangentes > 0);
        return true;
    case ID_EFFACE_RAPPELS:
        ui.Enable(g && g->GetConstruction().m_nbRappels > 0);
        return true;
    case ID_EFFACE_ABAQUES:
        ui.Enable(g && g->GetConstruction().m_nbAbaques > 0);
        return true;
    case ID_EFFACE_PARALLELES:
        ui.Enable(g && g->GetConstruction().m_nbParalleles > 0);
        return true;
    case ID_EFFACE_MOMENTS:
        ui.Enable(g && g->GetConstruction().m_nbMoments > 0);
        return true;
    case ID_ECHELLES:
    case ID_OPTIONS_COURANT:
        ui.Enable(graphe);
        return true;
    case ID_MODE_GRAPHIQUE:
        ui.SetCheck(GetGrapheCourant() == 0);
        return true;
    case ID_MODE_GRAPHE:
        ui.SetCheck(IsModeGraphe());
        return true;
    case ID_MODE_VECTORIEL:
    case ID_MODE_VECTEUR:
        ui.SetCheck(!IsModeGraphe());
        return true;
    case ID_GRILLE:
        ui.SetCheck(m_bGrille);
        return true;
    case ID_ZOOM_IN:
        // The view's zoom mode alone is not enough: Escape puts the selection tool back without
        // resetting that mode, and the button must then show unchecked.
        ui.SetCheck(m_vue->GetZoomMode() == CZoomView::kZoomIn && CDrawTool::s_nFormeCourante == CDrawTool::kZoom);
        return true;
    case ID_ZOOM_OUT:
        ui.SetCheck(m_vue->GetZoomMode() == CZoomView::kZoomOut && CDrawTool::s_nFormeCourante == CDrawTool::kZoom);
        return true;
    case ID_COPIE_GRAPHE:
    case ID_COPIE_VECTORIELLE:
        ui.Enable(graphe);
        return true;
    default:
        return false;
    }
}

bool CFormGraphe::OnUpdateCommand(CCmdUI& ui) {
    // Called for its side effect: it gives the tools the frame's present document, which the rules
    // below rely on.
    GetDocument();
    if (updateDessin(ui)) return true;
    if (updateGraphe(ui)) return true;
    // A command of the page's table without a rule of its own counts as handled and keeps the
    // state that ui came with.
    for (const TexteCommande& c : kCommandes)
        if (c.id == ui.GetID()) return true;
    switch (ui.GetID()) {
    case kCommandeInsererObjet:
    case ID_ZOOM_PAGE:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_HELP:
        return true;
    default:
        return false;
    }
}
