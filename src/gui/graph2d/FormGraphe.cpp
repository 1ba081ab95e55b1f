#include "gui/graph2d/FormGraphe.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/ArrowHead.h"
#include "core/drawing/DrawActions.h"
#include "core/drawing/DrawGlassware.h"
#include "core/drawing/DrawPoly.h"
#include "core/drawing/DrawText.h"
#include "core/platform/Archive.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/drawing/DrawOleObj.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/MainFrame.h"
#include "gui/drawing/FormatDrawBar.h"
#include "gui/drawing/InsertionObjet.h"
#include "gui/drawing/OutilsDessin.h"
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
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QToolBar>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Commands of the page: mode, tools, construction erasers and properties, graph dialogs, copies, view.
enum : int {
    ID_ECHAP = 32768,
    ID_GRILLE = 32769,
    ID_MODE_VECTEUR = 32794,
    ID_MODE_GRAPHE = 32795,
    ID_OUTIL_TANGENTES = 32796,
    ID_EFFACE_DROITES = 32798,
    ID_EFFACE_TANGENTES = 32800,
    ID_SELECTION_GRAPHE = 32814,
    ID_AUCUN_GRAPHE = 32815,
    ID_OPTIONS_SURVOLE = 32816,
    ID_OPTIONS_COURANT = 32819,
    ID_EFFACE_DROITE = 32871,
    ID_EFFACE_TANGENTE = 32872,
    ID_DISPOSITION = 32891,
    ID_OUTIL_DROITE = 32899,
    ID_OUTIL_COORDONNEES = 32900,
    ID_PRESENTATION = 32926,
    ID_AXE_Y = 32927,
    ID_AXE_YY = 32928,
    ID_GRAPHE_1 = 32930,
    ID_GRAPHE_4 = 32933,
    ID_GRAPHE_CHOIX = 32934,
    ID_OUTIL_AUCUN = 32935,
    ID_LEGENDES = 32936,
    ID_COPIE_GRAPHE = 32940,
    ID_COPIE_PAGE = 32941,
    ID_PROPRIETES_DROITE = 32944,
    ID_OUTIL_ABAQUE = 32945,
    ID_EFFACE_ABAQUE = 32947,
    ID_PROPRIETES_ABAQUE = 32948,
    ID_OUTIL_PARALLELES = 32949,
    ID_EFFACE_PARALLELE = 32950,
    ID_PROPRIETES_PARALLELES = 32951,
    ID_OUTIL_MOMENTS = 32952,
    ID_EFFACE_MOMENT = 32953,
    ID_PROPRIETES_MOMENT = 32954,
    ID_EFFACE_PARALLELES = 32956,
    ID_EFFACE_MOMENTS = 32957,
    ID_PROPRIETES_TANGENTES = 32958,
    ID_PROPRIETES_RAPPELS = 32959,
    ID_ECHELLES = 32969,
    ID_COPIE_VECTORIELLE = 32970,
    ID_EFFACE_GRAPHE = 32997,
    ID_EFFACE_ABAQUES = 33003,
    ID_OUTIL_RAPPELS = 33016,
    ID_EFFACE_RAPPELS = 33017,
    ID_EFFACE_RAPPEL = 33018,
    ID_STATISTIQUES = 32857,
    // Drawing layer
    ID_PREMIER_PLAN = 32777,
    ID_ARRIERE_PLAN = 32778,
    ID_DEVANT = 32779,
    ID_DERRIERE = 32780,
    ID_PROPRIETES = 32785,
    ID_COULEUR_TEXTE = 31840,
    ID_COULEUR_FOND = 31841,
    ID_COULEUR_TRAIT = 31842,
    ID_FILL_COLOR = 31830,
    ID_LINE_COLOR = 31831,
    ID_BORDURE_OBJETS = 32996,
    ID_AJOUT_PAGE = 33100,
    ID_SUPPRIME_PAGE = 33101,
    ID_POLICE = 167,
    ID_TAILLE_POLICE = 168,
};

// Text ids of the undo actions.
enum : int {
    kActionDeplacePosition = 61501,
    kActionFlecheGauche = 61466,
    kActionFlecheDroite = 61572,
    kActionCouleurTrait = 61573,
    kActionCouleurFond = 61574,
    kActionCouleurTexte = 61575,
    kActionStyleTrait = 61487,
    kActionEpaisseur = 61576,
    kActionPolice = 61488,
    kActionSuppression = 61489,
    kActionCollage = 61490,
    kActionAjoutPage = 61492,
    kActionSuppressionPage = 61493,
    kActionFleches = 61494,
    kActionEdition = 61500,
};

// The drawing tools' commands; a toggle chosen again returns to the selection.
struct CommandeOutil {
    int forme;
    int commande;
    bool bascule;
    const char* texte;
};

const CommandeOutil kOutils[] = {
    {0, 32782, false, "&Sélection d'un objet"},
    {1, 32786, false, "Dessin d'une &ligne"},
    {2, 32790, false, "Dessin d'un &rectangle"},
    {3, 32784, false, "Dessin d'un rectangle \"arrondi\""},
    {4, 32791, false, "Dessin d'une &ellipse"},
    {5, 32788, false, "Dessin d'un &polygone"},
    {6, 32787, false, "Dessin d'une &flèche"},
    {7, 32789, false, "Dessin d'une zone de &texte"},
    {8, 33038, false, "Dessin à main levée"},
    {9, 32973, false, "Dessin d'une courbe"},
    {10, 32995, false, "Dessin d'une courbe fermée"},
    {12, 32793, false, "Dessin d'une zone de &graphe"},
    {13, 32884, true, "&bécher"},
    {14, 32885, true, "b&urette"},
    {15, 32892, true, "&pont salin"},
    {16, 32893, true, "&appareil de mesure"},
    {17, 32894, true, "Electrode de verre"},
    {18, 32895, true, "Cellule de conductimétrie."},
    {19, 32896, true, "&électrode"},
};


bool estTexte(const CDrawObj& o) {
    return dynamic_cast<const CDrawText*>(&o) != nullptr;
}

// Rectangles, rounded rectangles and ellipses, text boxes, polygons and closed curves have an inside.
bool aUnFond(const CDrawObj& o) {
    if (estTexte(o)) return true;
    if (const auto* poly = dynamic_cast<const CDrawPoly*>(&o))
        return poly->m_polyKind == CDrawPoly::polygon || poly->m_polyKind == CDrawPoly::closedCurve;
    return typeid(o) == typeid(CDrawRect) && static_cast<const CDrawRect&>(o).m_shapeKind >= CDrawRect::rectangle &&
           static_cast<const CDrawRect&>(o).m_shapeKind <= CDrawRect::ellipse;
}

QStringList fichiersLocaux(const QMimeData* mime) {
    QStringList chemins;
    if (mime && mime->hasUrls())
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) chemins << url.toLocalFile();
    return chemins;
}

bool estFleche(const CDrawObj& o) {
    return typeid(o) == typeid(CDrawRect) && static_cast<const CDrawRect&>(o).m_shapeKind == CDrawRect::arrow;
}

struct TexteCommande {
    int id;
    const char* texte;
    const char* invite; // status-bar prompt, then "\n" and the tooltip
};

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
    {ID_COPIE_PAGE, "Copier la page &graphe", "Recopie la page graphe dans le presse papier"},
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
    {ID_AJOUT_PAGE, "Add Pa&ge", ""},
    {ID_SUPPRIME_PAGE, "&Delete Page", ""},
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

std::optional<DispositionGraphes> CGrapheDialogues::PageGraphe(QWidget* parent, int orientation,
                                                                DispositionGraphes actuelle) {
    CDLOGPageGraphe dialogue(parent);
    dialogue.SetDisposition(orientation, actuelle.across, actuelle.down);
    if (ExecDialog(dialogue) != QDialog::Accepted) return std::nullopt;
    DispositionGraphes choix;
    dialogue.GetDisposition(orientation, choix.across, choix.down);
    return choix;
}

bool CGrapheDialogues::Legende(QWidget* parent, CLegende& legende) {
    CDLOGLegende dialogue(parent);
    dialogue.SetLegende(legende);
    if (ExecDialog(dialogue) != QDialog::Accepted) return false;
    legende = dialogue.GetLegende();
    return true;
}

bool CGrapheDialogues::Commande(CFormGraphe& page, int id) {
    CMolvariaDoc* doc = page.GetDocument();
    if (!doc) return false;
    const COutilsGraphe& o = page.GetOutils();
    const int numero = page.GetGrapheCourant();
    auto logique = [&page](CPoint p) { return page.ClientToDoc(p); };
    switch (id) {
    case ID_PRESENTATION:
        return OuvrePresentationGraphe(*doc, numero, &page);
    case ID_AXE_Y:
        return OuvreAxeY(*doc, numero);
    case ID_AXE_YY:
        return OuvreAxeYY(*doc, numero);
    case ID_ECHELLES: {
        const CGraphe* r = o.GetRenderer();
        const std::array<int, 3> decimales = r ? std::array<int, 3>{r->m_decimales[0], r->m_decimales[1],
                                                                   r->m_decimales[2]}
                                               : std::array<int, 3>{0, 0, 0};
        return ChoixEchelles(*doc, numero, decimales, &page);
    }
    case ID_LEGENDES:
        return OuvreLegendesGraphe(*doc, numero, &page);
    case ID_STATISTIQUES: {
        CMainFrame* frame = page.GetFrame();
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
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The page paints every pixel of the view.
    viewport()->setAutoFillBackground(false);
}

void CVueFormGraphe::OnDraw(QPainter& painter) {
    QtGraphics graphics(painter);
    m_form.DrawPage(graphics, 0);
}

void CVueFormGraphe::NotifyZoom() {
    viewport()->update();
}

void CVueFormGraphe::paintEvent(QPaintEvent* event) {
    CZoomView::paintEvent(event);
    QPainter painter(viewport());
    m_form.DrawOverlay(painter);
}

void CVueFormGraphe::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_form.OnLButtonDown(event->position().toPoint(), event->modifiers());
}

void CVueFormGraphe::mouseMoveEvent(QMouseEvent* event) {
    m_form.OnMouseMove(event->position().toPoint(), event->modifiers(), event->buttons() & Qt::LeftButton);
}

void CVueFormGraphe::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_form.OnLButtonUp(event->position().toPoint(), event->modifiers());
}

void CVueFormGraphe::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_form.OnLButtonDblClk(event->position().toPoint(), event->modifiers());
}

void CVueFormGraphe::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        m_form.OnCommand(ID_ECHAP);
        return;
    }
    if (!m_form.OnKeyDown(event->key())) CZoomView::keyPressEvent(event);
}

void CVueFormGraphe::contextMenuEvent(QContextMenuEvent* event) {
    m_form.OnContextMenu(event->pos(), event->globalPos());
}

CFormGraphe::CFormGraphe(CMainFrame* frame, QWidget* parent)
    : CPageView(kPageId, frame, parent), m_vue(new CVueFormGraphe(*this, this)),
      m_outils(frame ? frame->GetDocument() : nullptr, *this), m_dialogues(std::make_unique<CGrapheDialogues>()) {
    setObjectName(QStringLiteral("formGraphe"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_vue);
    AccepterDepotFichiers(*this);
    for (int id : {int(COutilsGraphe::kCurseurCoordonnees), int(COutilsGraphe::kCurseurLegende),
                   int(COutilsGraphe::kCurseurDeplace), int(COutilsGraphe::kCurseurRappels),
                   int(COutilsGraphe::kCurseurAbaque), int(COutilsGraphe::kCurseurParalleles),
                   int(COutilsGraphe::kCurseurMoments), int(COutilsGraphe::kCurseurDroite)})
        m_curseurs[id] = MakeCurseurGraphe(id);
    if (!frame) return;
    for (const TexteCommande& c : kCommandes) {
        QAction* action = frame->AddCommand(c.id, QString::fromUtf8(c.texte), QString::fromUtf8(c.invite));
        action->setEnabled(false);
    }
    for (const TexteCommande& c : kCommandesDessin)
        if (!frame->GetCommand(c.id)) frame->AddCommand(c.id, QString::fromUtf8(c.texte), QString::fromUtf8(c.invite));
    for (const CommandeOutil& o : kOutils) {
        QAction* action = frame->GetCommand(o.commande);
        if (!action) action = frame->AddCommand(o.commande, QString::fromUtf8(o.texte));
        action->setCheckable(true);
    }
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
        grille->setShortcut(QKeySequence(Qt::Key_G));
        grille->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(grille);
    }
    CToolBarGrapheUtil* barre = frame->GetGrapheToolBar();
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
    m_dialogues = dialogues ? std::move(dialogues) : std::make_unique<CGrapheDialogues>();
}

void CFormGraphe::OnInitialUpdate() {
    CMolvariaDoc* doc = GetDocument();
    m_outils.SetDocument(doc);
    m_selection.clear();
    m_initialise = true;
    if (!doc) return;
    const CSize page{doc->GetPageWidth(), doc->GetPageHeight()};
    m_vue->SetZoomSizes(page, {page.cx / 10, page.cy / 10}, {page.cx / 100, page.cy / 100});
    // The frame a document gets is part of what it is, not a change the user made.
    const bool modifie = doc->IsModified();
    AssureCadreInitial(*doc);
    doc->SetModifiedFlag(modifie);
    m_nCopieGraphe = kCopieAucune;
    m_outils.m_iDroite = m_outils.m_iRappel = m_outils.m_iAbaque = -1;
    m_outils.m_iTangente = m_outils.m_iParallele = m_outils.m_iMoment = -1;
    m_bModeGraphe = 1;
    // No graph is current yet, so that choosing graph 0 sets its red frame and the combo box.
    m_outils.SetGrapheCourant(-1);
    RemplitListeGraphes();
    PasseModeGraphe();
}

void CFormGraphe::OnUpdate(int hint, const CObject* hintObject) {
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
        if (objet) {
            InvalidateObjet(const_cast<CDrawObj*>(objet));
        } else {
            for (CDrawObj* o : m_selection)
                InvalidateObjet(o);
        }
        break;
    case 3:
        if (objet) {
            InvalidateObjet(const_cast<CDrawObj*>(objet));
            RemoveFromSelection(*objet);
        }
        break;
    case 4:
        invalidate();
        break;
    case kHintGrapheAjoute:
    case kHintGrapheSupprime:
        AucunOutilGraphe();
        RemplitListeGraphes();
        break;
    case kHintEffacement:
        m_selection.clear();
        AucunOutilGraphe();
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
    if (!m_mesure) {
        m_imageMesure = std::make_unique<QImage>(8, 8, QImage::Format_ARGB32_Premultiplied);
        m_peintreMesure = std::make_unique<QPainter>(m_imageMesure.get());
        m_mesure = std::make_unique<QtGraphics>(*m_peintreMesure);
    }
    return m_mesure.get();
}

CRect CFormGraphe::ClientToDocRect(const CRect& rect) const {
    const CPoint a = ClientToDoc(rect.TopLeft()), b = ClientToDoc(rect.BottomRight());
    return {a.x, a.y, b.x, b.y};
}

CRect CFormGraphe::DocToClientRect(const CRect& rect) const {
    const CPoint a = DocToClient(rect.TopLeft()), b = DocToClient(rect.BottomRight());
    CRect r{a.x, a.y, b.x, b.y};
    r.NormalizeRect();
    return r;
}

void CFormGraphe::invalidate() {
    m_vue->viewport()->update();
}

void CFormGraphe::InvalidateObjet(CDrawObj* object) {
    if (!object) return;
    CRect r = DocToClientRect(object->m_position);
    const double zoom = GetZoomScale();
    if (m_bActive && IsSelected(*object)) {
        const int poignees = static_cast<int>(5 * zoom);
        r.InflateRect(poignees, poignees);
    }
    const int marge = static_cast<int>(zoom) + object->m_lineWidth +
                      (object->m_startArrowSize + object->m_endArrowSize) * object->m_lineWidth + 5;
    r.InflateRect(marge, marge);
    m_vue->viewport()->update(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
}

void CFormGraphe::statut(const std::string& texte) {
    if (GetFrame()) GetFrame()->SetStatusPaneText(0, QString::fromStdString(texte));
}

void CFormGraphe::SetCurseurVue(const QCursor& cursor) {
    m_vue->viewport()->setCursor(cursor);
}

QCursor CFormGraphe::GetCurseur(int id) const {
    auto it = m_curseurs.find(id);
    return it == m_curseurs.end() ? QCursor(Qt::ArrowCursor) : it->second;
}

CDataGraphe* CFormGraphe::grapheCourant() const {
    return m_outils.GetGraphe();
}

int CFormGraphe::typeGrapheCourant() const {
    const CDataGraphe* g = grapheCourant();
    return g ? g->m_typeSimulation : -1;
}

void CFormGraphe::SelectGraphe(int numero, bool fromCombo) {
    const int ancien = m_outils.m_nGrapheCourant;
    m_outils.SetGrapheCourant(numero);
    if (numero == ancien) return;
    CMolvariaDoc* doc = GetDocument();
    if (!fromCombo && GetFrame() && doc) {
        const int index = numero < 0 ? -1 : doc->GetDispatchGraphe().FindGrapheIndex(numero);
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
    QStringList noms{QStringLiteral("Aucun graphe")};
    for (const std::string& nom : doc->GetGrapheNames())
        noms << QString::fromStdString(nom);
    CToolBarGrapheUtil* barre = GetFrame()->GetGrapheToolBar();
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
    AucunOutilGraphe();
    CMolvariaDoc* doc = GetDocument();
    if (doc && !doc->GetRecoveryPath().empty()) doc->SaveRecoveryFile();
    m_bModeGraphe = 0;
    SelectGraphe(doc && doc->CountGrapheFrames() > 0 ? -1 : 0);
    if (GetFrame()) GetFrame()->ShowFormatBar(true);
    invalidate();
}

void CFormGraphe::DispositionGraphes() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    int orientation = 0;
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
    AppliqueDisposition(*doc, *choix);
    m_bModeGraphe = 1;
    RemplitListeGraphes();
    // The combo box was put back on "Aucun graphe": graph 0 is chosen again so that it follows.
    const int ancien = m_outils.m_nGrapheCourant;
    m_outils.SetGrapheCourant(-1);
    doc->SetGrapheActive(ancien, false);
    SelectGraphe(0);
    PasseModeGraphe();
    invalidate();
}

void CFormGraphe::OptionsGraphe(int numero) {
    CMolvariaDoc* doc = GetDocument();
    if (numero < 0 || !doc || doc->GetDispatchGraphe().FindGrapheIndex(numero) < 0) return;
    if (numero != GetGrapheCourant()) SelectGraphe(numero);
    OnCommand(ID_PRESENTATION);
}

void CFormGraphe::DrawPage(Graphics& graphics, int mode, int page) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    const bool imprimante = mode == 1;
    const bool copie = mode == 2 || mode == 3;
    const int w = doc->GetPageWidth(), h = doc->GetPageHeight();
    if (!imprimante) {
        // A background far larger than the visible area, whatever the scroll position.
        const CRect client = ClientToDocRect({0, 0, m_vue->viewport()->width(), m_vue->viewport()->height()});
        const int cw = std::abs(client.right - client.left), ch = std::abs(client.bottom - client.top);
        const double x = client.left - 5.0 * cw, y = -client.top - (5 * ch) / 2;
        graphics.FillRectangle(BrushDesc::Solid(copie ? 0xFFFFFFFF : kCouleurFond), {x, y, 10.0 * cw, 10.0 * ch});
        // The zoom view centres the page: cover the other side of the centre line too.
        graphics.FillRectangle(BrushDesc::Solid(copie ? 0xFFFFFFFF : kCouleurFond),
                               {x, -y - 10.0 * ch, 10.0 * cw, 20.0 * ch});
    }
    const ARGB papier = copie ? 0xFFFFFFFF : ArgbFromColorRef(doc->GetCouleurPapier());
    graphics.FillRectangle(BrushDesc::Solid(papier), {double(-w / 2), double(-h / 2), double(w), double(h)});
    if (!imprimante) {
        PenDesc contour;
        contour.color = kCouleurContour;
        contour.width = 2.0;
        graphics.DrawRectangle(contour, {double(-w / 2 - 1), double(-h / 2 - 1), double(w + 4), double(h + 4)});
        if (m_bGrille && mode == 0) DrawGrid(graphics);
    }
    if (imprimante) {
        doc->DrawPageObjects(graphics, this, 1, page > 0 ? page : doc->GetCurrentPage(), true);
    } else if (mode == 2 && m_zoneCopie) {
        // A graph copy holds only what lies over the graph's frame.
        for (const auto& objet : doc->GetObjects()) {
            if (objet->m_page != doc->GetCurrentPage() || !objet->Intersects(*m_zoneCopie)) continue;
            if (auto* cadre = dynamic_cast<CDrawGraphe*>(objet.get()))
                cadre->DrawGraphe(graphics, this, mode);
            else
                objet->Draw(graphics);
        }
    } else {
        doc->DrawCurrentPage(graphics, this, mode, copie);
    }
}

void CFormGraphe::DrawGrid(Graphics& graphics) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    const int w = doc->GetPageWidth(), h = doc->GetPageHeight();
    const int gauche = -w / 2, droite = w - w / 2, bas = -h / 2, haut = h - h / 2;
    PenDesc centre;
    centre.color = 0xFFE8E8E8;
    centre.width = 1.0;
    graphics.DrawLine(centre, {0, double(bas)}, {0, double(haut)});
    graphics.DrawLine(centre, {double(gauche), 0}, {double(droite), 0});
    PenDesc ligne;
    ligne.color = 0xFFF4F4F4;
    ligne.width = 1.0;
    for (int x = -(w / 80) * kPasGrille; x < droite; x += kPasGrille)
        if (x != 0) graphics.DrawLine(ligne, {double(x), double(bas)}, {double(x), double(haut)});
    for (int y = -(h / 80) * kPasGrille; y < haut; y += kPasGrille)
        if (y != 0) graphics.DrawLine(ligne, {double(gauche), double(y)}, {double(droite), double(y)});
    const PointF coins[] = {{double(gauche), double(bas)},
                            {double(droite), double(bas)},
                            {double(droite), double(haut)},
                            {double(gauche), double(haut)}};
    graphics.DrawPolygon(ligne, coins);
}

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

QImage CFormGraphe::imageCopie(const CRect& pixels, int index, int mode, int marge) {
    QImage image(std::max(1, pixels.Width() + marge), std::max(1, pixels.Height() + marge),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    m_nCopieGraphe = index;
    {
        QPainter painter(&image);
        painter.translate(-pixels.left, 2 - pixels.top);
        QTransform base = painter.transform();
        m_vue->OnPrepareDC(painter);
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
    if (!frame) {
        m_nCopieGraphe = kCopieAucune;
        return {};
    }
    const int index = doc->GetDispatchGraphe().FindGrapheIndex(GetGrapheCourant());
    m_zoneCopie = frame->GetOrderedRect();
    QImage image = imageCopie(DocToClientRect(frame->GetOrderedRect()), index, 2, 8);
    m_zoneCopie.reset();
    return image;
}

QByteArray CFormGraphe::SvgGraphe() {
    CMolvariaDoc* doc = GetDocument();
    CDrawGraphe* frame = doc ? doc->FindGraphe(GetGrapheCourant()) : nullptr;
    if (!frame) {
        m_nCopieGraphe = kCopieAucune;
        return {};
    }
    const CRect pixels = DocToClientRect(frame->GetOrderedRect());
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
        QPainter painter(&svg);
        painter.translate(-pixels.left, 2 - pixels.top);
        const QTransform base = painter.transform();
        m_vue->OnPrepareDC(painter);
        painter.setTransform(painter.transform() * base);
        QtGraphics graphics(painter);
        DrawPage(graphics, 2);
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
    return imageCopie(DocToClientRect({-w / 2, -h / 2, w / 2, h / 2}), kCopiePage, 3, 0);
}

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

void CFormGraphe::Imprime(QPrinter& printer) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage("L'impression n'a pas pu commencer.", MessageKind::error);
        return;
    }
    const int dpi = printer.resolution();
    const int premiere = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int derniere = printer.toPage() > 0 ? std::min(printer.toPage(), doc->GetPageCount()) : doc->GetPageCount();
    for (int page = premiere; page <= derniere; ++page) {
        if (page > premiere) printer.newPage();
        m_vue->OnPrepareDC(painter, CSize{dpi, dpi});
        QtGraphics graphics(painter);
        graphics.SetPrinter(true);
        DrawPage(graphics, 1, page);
    }
    painter.end();
}

void CFormGraphe::imprimeAvecDialogue() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, doc->GetPageCount());
    dialog.setWindowTitle(QStringLiteral("Imprimer"));
    if (ExecDialog(dialog) == QDialog::Accepted) Imprime(printer);
    doc->SetPageSizeFromPrinter();
}

void CFormGraphe::apercuImpression() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, doc->GetPageCount());
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Imprime(*p); });
    ExecDialog(dialog);
    doc->SetPageSizeFromPrinter();
}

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

void CFormGraphe::ouvreLegende() {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    CDispatchGraphe& graphes = doc->GetDispatchGraphe();
    CDataGraphe* graphe = graphes.GetAt(graphes.FindGrapheIndex(m_outils.m_nGrapheSurvole));
    const int indice = m_outils.m_nLegendeSurvolee;
    if (!graphe || indice < 0 || indice >= graphe->m_courbes.GetSize()) return;
    CLegende legende = graphe->m_courbes[indice].m_legende;
    if (!m_dialogues->Legende(this, legende)) return;
    // The graph may have changed while the dialog was open.
    graphe = graphes.GetAt(graphes.FindGrapheIndex(m_outils.m_nGrapheSurvole));
    if (!graphe || indice >= graphe->m_courbes.GetSize()) return;
    graphe->m_courbes[indice].m_legende = legende;
    doc->SetModifiedFlag(true);
    invalidate();
}

void CFormGraphe::appliqueSurvol(QPoint point) {
    if (!IsModeGraphe() || CDrawTool::s_nFormeCourante == CDrawTool::kZoom) {
        m_vue->UpdateZoomCursor(true);
        return;
    }
    const COutilsGraphe::Survol survol = m_outils.SurvolPointeur(toCPoint(point));
    if (survol.statut) statut(*survol.statut);
    if (survol.curseur == COutilsGraphe::kCurseurVue)
        m_vue->UpdateZoomCursor(true);
    else
        SetCurseurVue(GetCurseur(survol.curseur));
}

void CFormGraphe::OnLButtonDown(QPoint point, Qt::KeyboardModifiers keys) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    if (IsModeGraphe() && CDrawTool::s_nFormeCourante != CDrawTool::kZoom) {
        if (GetGrapheCourant() < 0) return;
        m_vue->setFocus();
        appliqueSurvol(point);
        if (m_outils.m_nOutilGraphe == COutilsGraphe::kCoordonnees) {
            invalidate();
            return;
        }
        if (m_outils.OnButtonDown(toCPoint(point))) {
            m_capture = true;
            invalidate();
            return;
        }
        if (m_outils.m_nOutilGraphe == COutilsGraphe::kAucun && m_outils.m_nLegendeSurvolee >= 0) ouvreLegende();
        return;
    }
    if (!m_bActive) return;
    m_boutonEnfonce = true;
    // A press ends a run of arrow-key moves: the next key starts a new undo step.
    if (CAction* a = GetActionEnCours(); a && !a->IsClosed() && a->GetTexteId() == kActionFleches) a->Close();
    CDrawTool* tool = CDrawTool::FindTool(CDrawTool::s_nFormeCourante);
    if (!tool) return;
    const int graphe =
        tool->GetForme() != CDrawTool::kSelection ? doc->GetGrapheIdAt(ClientToDoc(toCPoint(point))) : -1;
    tool->OnLButtonDown(*this, keys, point, graphe);
}

void CFormGraphe::OnMouseMove(QPoint point, Qt::KeyboardModifiers keys, bool boutonEnfonce) {
    if (!GetDocument()) return;
    if (IsModeGraphe() && CDrawTool::s_nFormeCourante != CDrawTool::kZoom) {
        // The pointer is looked at as the cursor is set, except while a drag holds it.
        if (!boutonEnfonce && !m_capture) appliqueSurvol(point);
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
        if (barre->value() == avant) {
            doc->PreviousPage();
            if (page >= 2) barre->setValue(barre->maximum());
        }
        return;
    }
    if (hauteur > total) {
        doc->NextPage();
        if (page < doc->GetPageCount() || doc->GetCurrentPage() != page) barre->setValue(0);
        return;
    }
    const int avant = barre->value();
    barre->setValue(avant + pas);
    if (barre->value() == avant || barre->value() + pas > total) {
        const bool derniere = page >= doc->GetPageCount();
        doc->NextPage();
        if (!derniere) barre->setValue(0);
    }
}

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

std::unique_ptr<QMenu> CFormGraphe::CreeMenu(int id) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("menu%1").arg(id));
    CMainFrame* frame = GetFrame();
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
        if (!OnUpdateCommand(ui)) ui.Enable(true);
        action->setEnabled(ui.IsEnabled());
        action->setCheckable(ui.IsChecked());
        action->setChecked(ui.IsChecked());
    };
    auto ajouteTexte = [&](int commande, const char* texte) {
        QAction* action = menu->addAction(QString::fromUtf8(texte));
        action->setData(commande);
        action->setObjectName(QStringLiteral("cmd%1").arg(commande));
        action->setEnabled(frame && frame->IsCommandEnabled(commande));
    };
    switch (id) {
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
        break;
    default:
        return nullptr;
    }
    return menu;
}

void CFormGraphe::OnContextMenu(QPoint client, QPoint global) {
    CMolvariaDoc* doc = GetDocument();
    if (!IsModeGraphe()) {
        // The object under the pointer is selected alone and offers its menu; the selection tool is current.
        CDrawObj* objet = doc ? doc->ObjectAt(ClientToDoc(toCPoint(client))) : nullptr;
        // The selection tool first, so that the menu offers the object's properties.
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
        if (objet) {
            if (!IsSelected(*objet)) SelectObjet(objet, false);
            m_vue->viewport()->repaint();
            std::unique_ptr<QMenu> menu = CreeMenu(162);
            QAction* choix = ExecMenu(*menu, global);
            if (choix && choix->isEnabled() && GetFrame()) GetFrame()->ExecuteCommand(choix->data().toInt());
        }
        CDrawTool::s_nFormeCourante = CDrawTool::kSelection;
        return;
    }
    if (!doc) return;
    m_outils.m_nGrapheSurvole = doc->GetGrapheIdAt(ClientToDoc(toCPoint(client)));
    std::unique_ptr<QMenu> menu = CreeMenu(m_outils.MenuContextuel());
    if (!menu) return;
    QAction* choix = ExecMenu(*menu, global);
    if (choix && choix->isEnabled() && GetFrame()) GetFrame()->ExecuteCommand(choix->data().toInt());
}

void CFormGraphe::showEvent(QShowEvent* event) {
    CPageView::showEvent(event);
    m_bActive = true;
    if (GetFrame()) GetFrame()->GetGrapheToolBar()->show();
    invalidate();
}

void CFormGraphe::hideEvent(QHideEvent* event) {
    m_bActive = false;
    if (GetFrame() && GetFrame()->GetGrapheToolBar()) GetFrame()->GetGrapheToolBar()->hide();
    CPageView::hideEvent(event);
}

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

bool CFormGraphe::OnCommand(int id) {
    CMolvariaDoc* doc = GetDocument();
    if (commandeDessin(id)) return true;
    if (commandeGraphe(id)) return true;
    if (estCommandeDialogue(id)) {
        if (id == ID_AXE_Y || id == ID_AXE_YY) AucunOutilGraphe();
        // The secondary axis repaints whatever its dialog returned.
        if (m_dialogues->Commande(*this, id) || id == ID_AXE_YY) invalidate();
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
    case ID_DISPOSITION:
        DispositionGraphes();
        return true;
    case ID_GRILLE:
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

bool CFormGraphe::updateGraphe(CCmdUI& ui) {
    const COutilsGraphe& o = m_outils;
    const bool graphe = GetGrapheCourant() >= 0;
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
    GetDocument();
    if (updateDessin(ui)) return true;
    if (updateGraphe(ui)) return true;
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

// ---------------------------------------------------------------------------------------------------------
// Drawing layer: selection, pending actions and the editing commands of vector mode.

UndoTarget CFormGraphe::GetCibleAnnulation() const {
    CMolvariaDoc* doc = GetDocument();
    return doc ? doc->GetUndoTarget() : nullptr;
}

void CFormGraphe::DonnerFocus() {
    m_vue->setFocus();
}

int CFormGraphe::GetPageCourante() const {
    CMolvariaDoc* doc = GetDocument();
    return doc ? doc->GetCurrentPage() : 1;
}

void CFormGraphe::AllerPage(int page) {
    if (CMolvariaDoc* doc = GetDocument()) doc->GoToPage(page);
}

void CFormGraphe::RafraichirTextePage() {
    invalidate();
}

void CFormGraphe::SelectObjet(CDrawObj* objet, bool ajouter) {
    if (!ajouter) ViderSelection();
    CMolvariaDoc* doc = GetDocument();
    if (!objet || IsSelected(*objet)) return;
    if (doc && objet->m_page != doc->GetCurrentPage()) return;
    m_selection.push_back(objet);
    InvalidateObjet(objet);
}

void CFormGraphe::ViderSelection() {
    for (CDrawObj* o : m_selection)
        InvalidateObjet(o);
    m_selection.clear();
}

void CFormGraphe::SelectObjetsInRect(const CRect& client, bool ajouter) {
    if (!ajouter) ViderSelection();
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return;
    CRect r = ClientToDocRect(client);
    r.NormalizeRect();
    for (const auto& objet : doc->GetObjects())
        if (objet->IsInside(r)) SelectObjet(objet.get(), true);
}

void CFormGraphe::DeselectObjet(CDrawObj* objet) {
    if (!objet || !IsSelected(*objet)) return;
    InvalidateObjet(objet);
    RemoveFromSelection(*objet);
}

void CFormGraphe::MettreAJourObjets(int hint, const std::vector<CDrawObj*>* objets) {
    if (!objets) {
        OnUpdate(hint, nullptr);
        return;
    }
    // A copy: hint 3 takes the objects out of the selection, which may be the list itself.
    const std::vector<CDrawObj*> liste = *objets;
    for (CDrawObj* o : liste)
        OnUpdate(hint, o);
}

CPoint CFormGraphe::GetDecalageCollage() const {
    return ClientToDoc({10, 10});
}

bool CFormGraphe::CanStartAction() const {
    const CAction* a = GetActionEnCours();
    return !a || a->IsClosed();
}

std::unique_ptr<CAction> CFormGraphe::DiscardLastAction() {
    CUndoManager* manager = GetUndoManager();
    const UndoTarget cible = GetCibleAnnulation();
    if (!manager || !cible) return nullptr;
    return manager->DiscardLastAction(cible);
}

void CFormGraphe::SetActionEnCours(std::unique_ptr<CAction> action) {
    m_actionPossedee = std::move(action);
    m_pActionEnCours = m_actionPossedee.get();
}

void CFormGraphe::FaireActionEnCours() {
    if (!m_actionPossedee) return;
    CAction* action = m_actionPossedee.get();
    // Without an undo manager the page keeps the action, done, until the next one.
    m_actionPossedee = DoAction(std::move(m_actionPossedee));
    m_pActionEnCours = action;
}

CAction* CFormGraphe::FaireAction(std::unique_ptr<CAction> action) {
    SetActionEnCours(std::move(action));
    FaireActionEnCours();
    return GetActionEnCours();
}

void CFormGraphe::ClearActionEnCours() {
    if (m_actionPossedee && m_actionPossedee.get() == m_pActionEnCours.Get()) m_actionPossedee.reset();
    m_pActionEnCours.Reset();
}

void CFormGraphe::InvalidateClient(const CRect& client) {
    m_vue->viewport()->update(QRect(QPoint(client.left, client.top), QPoint(client.right, client.bottom)));
}

void CFormGraphe::SetRectangleNet(std::optional<QRect> rect) {
    if (m_rectNet) m_vue->viewport()->update(m_rectNet->adjusted(-2, -2, 2, 2));
    m_rectNet = rect;
    if (m_rectNet) m_vue->viewport()->update(m_rectNet->adjusted(-2, -2, 2, 2));
}

COLORREF CFormGraphe::GetSelectionCouleurFond() const {
    return LireEtatSelection(m_selection).fond;
}

COLORREF CFormGraphe::GetSelectionCouleurTrait() const {
    return LireEtatSelection(m_selection).trait;
}

COLORREF CFormGraphe::GetSelectionCouleurTexte() const {
    return LireEtatSelection(m_selection).texte;
}

std::string CFormGraphe::GetSelectionFonte() const {
    return LireEtatSelection(m_selection).police;
}

int CFormGraphe::GetSelectionTailleFonte() const {
    return LireEtatSelection(m_selection).taille;
}

bool CFormGraphe::IsBordureObjets() {
    return CDrawOleObj::GetBordureObjets();
}

bool CFormGraphe::selectionContient(bool (*test)(const CDrawObj&)) const {
    return std::any_of(m_selection.begin(), m_selection.end(), [test](const CDrawObj* o) { return test(*o); });
}

CDonneesCollage CFormGraphe::LireDonneesCollage(const QMimeData* mime) {
    CDonneesCollage donnees;
    const QString format = QString::fromLatin1(kFormatPrive);
    if (mime && mime->hasFormat(format)) {
        const QByteArray octets = mime->data(format);
        donnees.natif.emplace(octets.begin(), octets.end());
    }
    return donnees;
}

bool CFormGraphe::CopieSelection() {
    if (m_selection.empty()) return false;
    const std::vector<std::uint8_t> octets = EcrireObjetsCollage(m_selection);
    m_nCollages = 0;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kFormatPrive),
                  QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size())));
    // Other programs can paste the picture of a single embedded item.
    if (m_selection.size() == 1)
        if (const auto* item = dynamic_cast<const CDrawOleObj*>(m_selection.front())) AjouterImageItem(*item, *mime);
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setMimeData(mime);
    else
        delete mime;
    return true;
}

void CFormGraphe::ordre(int id) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc || m_selection.empty()) return;
    CDrawObj* objet = m_selection.front();
    const auto& objets = doc->GetObjects();
    const bool tete = !objets.empty() && objets.front().get() == objet;
    const bool queue = !objets.empty() && objets.back().get() == objet;
    const bool versLeHaut = id == ID_DEVANT || id == ID_PREMIER_PLAN;
    if (versLeHaut ? queue : tete) {
        ShowMessage(versLeHaut ? "L'élément est déjà tracé devant les autres !"
                               : "L'élément est déjà tracé derrière les autres !",
                    MessageKind::information);
        return;
    }
    if (id == ID_DEVANT || id == ID_DERRIERE) {
        FaireAction(std::make_unique<CMoveOneStepAction>(this, kActionDeplacePosition, versLeHaut ? 1 : 0, objet));
    } else {
        FaireAction(std::make_unique<CMoveStepsAction>(this, kActionDeplacePosition, versLeHaut ? 1 : 0,
                                                       doc->GetNextObject(objet), objet));
    }
    invalidate();
}

void CFormGraphe::appliqueFormat(const CCharFormat& format) {
    if (!selectionContient(estTexte)) return;
    FaireAction(std::make_unique<CFontAction>(this, kActionPolice, m_selection));
    for (CDrawObj* o : m_selection)
        o->SetCharFormat(format, this);
    invalidate();
}

bool CFormGraphe::ChangeTaillePolice(const QString& texte, bool appliquer) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const double points = t.toDouble(&ok);
    if (!ok || !std::isfinite(points)) {
        ShowMessage("This is not a valid number.", MessageKind::information);
        return false;
    }
    const double twips = points * 20;
    if ((twips >= 0 && twips <= 19) || twips > 32760 || twips < 0) {
        ShowMessage("The number must be between 1 and 1638.", MessageKind::information);
        return false;
    }
    // The text box keeps its size in a byte: a larger size is clamped, never wrapped.
    const int taille = std::clamp(static_cast<int>(std::lround(points)), 1, 255);
    m_derniereTaille = taille;
    if (appliquer) {
        CCharFormat format;
        format.mask = CCharFormat::kMaskSize;
        format.height = taille * 20;
        appliqueFormat(format);
    }
    return true;
}

void CFormGraphe::ChangePolice(const std::string& face, const QString& tailleTexte) {
    const QString nom = QString::fromStdString(face).trimmed();
    // A face that is not installed changes nothing: an empty face would leave the text boxes without a font.
    if (!nom.isEmpty() && QFontDatabase::families().contains(nom, Qt::CaseInsensitive)) {
        CCharFormat format;
        format.mask = CCharFormat::kMaskFace | CCharFormat::kMaskSize;
        format.face = nom.left(32).toStdString();
        // A wrong size in the size box gives way to the last valid one.
        ChangeTaillePolice(tailleTexte, false);
        format.height = m_derniereTaille * 20;
        appliqueFormat(format);
    }
    m_vue->setFocus();
}

void CFormGraphe::commandePolice() {
    QToolBar* barre = GetFrame() ? GetFrame()->GetFormatBar() : nullptr;
    auto* police = barre ? barre->findChild<QFontComboBox*>() : nullptr;
    if (!police) return;
    QComboBox* taille = nullptr;
    for (QComboBox* c : barre->findChildren<QComboBox*>())
        if (c != police && !qobject_cast<QFontComboBox*>(c)) taille = c;
    ChangePolice(police->currentText().toStdString(), taille ? taille->currentText() : QString());
}

void CFormGraphe::commandeTaille() {
    QToolBar* barre = GetFrame() ? GetFrame()->GetFormatBar() : nullptr;
    if (!barre) return;
    for (QComboBox* c : barre->findChildren<QComboBox*>()) {
        if (qobject_cast<QFontComboBox*>(c)) continue;
        ChangeTaillePolice(c->currentText(), true);
        m_vue->setFocus();
        return;
    }
}

void CFormGraphe::SetCouleurFormat(int commande, COLORREF couleur) {
    m_couleursFormat[commande] = couleur;
}

void CFormGraphe::AppliqueCouleur(int commande, COLORREF couleur) {
    if (m_selection.empty()) return;
    const int texteId = commande == ID_COULEUR_TEXTE  ? kActionCouleurTexte
                        : commande == ID_COULEUR_FOND ? kActionCouleurFond
                                                      : kActionCouleurTrait;
    FaireAction(std::make_unique<CColorAction>(this, texteId, m_selection));
    for (CDrawObj* o : m_selection) {
        if (commande == ID_COULEUR_TEXTE)
            o->SetTextColour(couleur, true);
        else if (commande == ID_COULEUR_FOND)
            o->SetCouleurRemplissage(couleur);
        else
            o->SetCouleurLigne(couleur);
    }
    invalidate();
}

bool CFormGraphe::commandeDessin(int id) {
    CMolvariaDoc* doc = GetDocument();
    if (!doc) return false;
    for (const CommandeOutil& o : kOutils) {
        if (o.commande != id) continue;
        CDrawTool::s_nFormeCourante = o.bascule && CDrawTool::s_nFormeCourante == o.forme ? CDrawTool::kSelection
                                                                                          : o.forme;
        return true;
    }
    if (id >= ID_LINE_WIDTH_FIRST && id <= ID_LINE_WIDTH_FIRST + 8) {
        if (m_selection.empty()) return true;
        FaireAction(std::make_unique<CLineSizeAction>(this, kActionEpaisseur, m_selection));
        for (CDrawObj* o : m_selection)
            o->SetEpaisseurLigne(id - ID_LINE_WIDTH_FIRST);
        invalidate();
        return true;
    }
    if (id >= ID_LINE_STYLE_FIRST && id <= ID_LINE_STYLE_FIRST + 8) {
        if (m_selection.empty()) return true;
        FaireAction(std::make_unique<CLineStyleAction>(this, kActionStyleTrait, m_selection));
        for (CDrawObj* o : m_selection)
            o->SetStyleLigne(id - ID_LINE_STYLE_FIRST);
        invalidate();
        return true;
    }
    if ((id >= ID_START_ARROW_FIRST && id <= ID_START_ARROW_FIRST + 5) ||
        (id >= ID_END_ARROW_FIRST && id <= ID_END_ARROW_FIRST + 5)) {
        if (m_selection.empty()) return true;
        const bool debut = id <= ID_START_ARROW_FIRST + 5;
        const int texteId = debut ? kActionFlecheGauche : kActionFlecheDroite;
        const int index = id - (debut ? ID_START_ARROW_FIRST : ID_END_ARROW_FIRST);
        FaireAction(std::make_unique<CArrowAction>(this, texteId, m_selection));
        for (CDrawObj* o : m_selection)
            o->SetArrow(texteId, ConvertFlecheToLineCap(index));
        invalidate();
        return true;
    }
    switch (id) {
    case ID_EDIT_SELECT_ALL: {
        std::vector<CDrawObj*> tous;
        for (const auto& o : doc->GetObjects())
            tous.push_back(o.get());
        for (CDrawObj* o : tous)
            SelectObjet(o, true);
        return true;
    }
    case ID_EDIT_CLEAR:
    case ID_EDIT_CUT: {
        if (m_selection.empty()) return true;
        if (id == ID_EDIT_CUT) CopieSelection();
        doc->UpdateAllViews(kHintPage);
        const std::vector<CDrawObj*> selection = m_selection;
        ViderSelection();
        FaireAction(std::make_unique<CDeleteAction>(this, kActionSuppression, selection));
        invalidate();
        return true;
    }
    case ID_EDIT_COPY:
        CopieSelection();
        return true;
    case ID_EDIT_PASTE: {
        const QClipboard* clipboard = QApplication::clipboard();
        const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
        CDonneesCollage donnees = LireDonneesCollage(mime);
        if (!donnees.natif) {
            // Files copied in a file manager become embedded items, as files dropped on the page do.
            for (const QString& chemin : fichiersLocaux(mime))
                InsererFichier(*this, chemin, std::nullopt);
            return true;
        }
        std::unique_ptr<CAction> action;
        try {
            action = std::make_unique<CPasteAction>(this, kActionCollage, std::move(donnees));
        } catch (const std::exception&) {
            ShowMessage("Le contenu du presse-papiers est endommagé : rien n'a été collé.", MessageKind::error);
            return true;
        }
        FaireAction(std::move(action));
        invalidate();
        return true;
    }
    case ID_PROPRIETES:
        if (CDrawTool* outil = CDrawTool::FindTool(CDrawTool::kSelection)) outil->OnEditProperties(*this);
        return true;
    case ID_PREMIER_PLAN:
    case ID_ARRIERE_PLAN:
    case ID_DEVANT:
    case ID_DERRIERE:
        ordre(id);
        return true;
    case ID_COULEUR_TEXTE:
    case ID_COULEUR_FOND:
    case ID_COULEUR_TRAIT: {
        const auto it = m_couleursFormat.find(id);
        const COLORREF defaut = id == ID_COULEUR_FOND ? RGB(255, 255, 255) : RGB(0, 0, 0);
        AppliqueCouleur(id, it == m_couleursFormat.end() ? defaut : it->second);
        return true;
    }
    case ID_FILL_COLOR:
    case ID_LINE_COLOR: {
        QColorDialog dialogue(QColor(0, 0, 0), this);
        dialogue.setWindowTitle(QStringLiteral("Couleurs"));
        if (ExecDialog(dialogue) != QDialog::Accepted) return true;
        const QColor c = dialogue.selectedColor();
        const COLORREF couleur = RGB(c.red(), c.green(), c.blue());
        for (CDrawObj* o : m_selection) {
            if (id == ID_FILL_COLOR)
                o->SetCouleurRemplissage(couleur);
            else
                o->SetCouleurLigne(couleur);
        }
        invalidate();
        return true;
    }
    case ID_POLICE:
        commandePolice();
        return true;
    case ID_TAILLE_POLICE:
        commandeTaille();
        return true;
    case ID_BORDURE_OBJETS:
        CDrawOleObj::SetBordureObjets(!CDrawOleObj::GetBordureObjets());
        doc->UpdateAllViews(4);
        return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
        CUndoManager* manager = GetUndoManager();
        if (!manager) return true;
        if (id == ID_EDIT_UNDO)
            manager->Undo(doc->GetUndoTarget(), 1);
        else
            manager->Redo(doc->GetUndoTarget(), 1);
        invalidate();
        return true;
    }
    case ID_AJOUT_PAGE:
        FaireAction(std::make_unique<CAddPageAction>(this, kActionAjoutPage));
        return true;
    case ID_SUPPRIME_PAGE:
        if (doc->GetPageCount() <= 1) return true;
        ViderSelection();
        FaireAction(std::make_unique<CDeletePageAction>(this, kActionSuppressionPage));
        return true;
    default:
        return false;
    }
}

bool CFormGraphe::updateDessin(CCmdUI& ui) {
    CMolvariaDoc* doc = GetDocument();
    const int id = ui.GetID();
    for (const CommandeOutil& o : kOutils) {
        if (o.commande != id) continue;
        ui.SetCheck(CDrawTool::s_nFormeCourante == o.forme);
        return true;
    }
    const bool selection = !m_selection.empty();
    if ((id >= ID_LINE_WIDTH_FIRST && id <= ID_LINE_WIDTH_FIRST + 8) ||
        (id >= ID_LINE_STYLE_FIRST && id <= ID_LINE_STYLE_FIRST + 8) ||
        (id >= ID_START_ARROW_FIRST && id <= ID_START_ARROW_FIRST + 5) ||
        (id >= ID_END_ARROW_FIRST && id <= ID_END_ARROW_FIRST + 5))
        return true;
    switch (id) {
    case ID_EDIT_SELECT_ALL:
        ui.Enable(doc && !doc->GetObjects().empty());
        return true;
    case ID_EDIT_CLEAR:
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_COULEUR_TRAIT:
    case ID_FORMAT_LINE_WIDTH:
    case ID_FORMAT_LINE_STYLE:
        ui.Enable(selection);
        return true;
    case ID_EDIT_PASTE: {
        const QClipboard* clipboard = QApplication::clipboard();
        const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
        ui.Enable(mime && (mime->hasFormat(QString::fromLatin1(kFormatPrive)) || !fichiersLocaux(mime).empty()));
        return true;
    }
    case ID_PROPRIETES:
        ui.Enable(m_selection.size() == 1 && CDrawTool::s_nFormeCourante == CDrawTool::kSelection);
        return true;
    case ID_PREMIER_PLAN:
    case ID_ARRIERE_PLAN:
    case ID_DEVANT:
    case ID_DERRIERE:
        ui.Enable(m_selection.size() == 1);
        return true;
    case ID_COULEUR_TEXTE:
    case ID_POLICE:
    case ID_TAILLE_POLICE:
        ui.Enable(selectionContient(estTexte));
        return true;
    case ID_COULEUR_FOND:
        ui.Enable(selectionContient(aUnFond));
        return true;
    case ID_FORMAT_START_ARROW:
    case ID_FORMAT_END_ARROW:
        ui.Enable(selectionContient(estFleche));
        return true;
    case ID_FILL_COLOR:
    case ID_LINE_COLOR:
    case ID_AJOUT_PAGE:
        return true;
    case ID_BORDURE_OBJETS:
        ui.SetCheck(CDrawOleObj::GetBordureObjets());
        return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
        CUndoManager* manager = GetUndoManager();
        const UndoTarget cible = doc ? doc->GetUndoTarget() : nullptr;
        ui.Enable(manager && cible &&
                  (id == ID_EDIT_UNDO ? manager->CanUndo(cible, 1) : manager->CanRedo(cible, 1)));
        return true;
    }
    case ID_SUPPRIME_PAGE:
        ui.Enable(doc && doc->GetPageCount() > 1);
        return true;
    default:
        return false;
    }
}
