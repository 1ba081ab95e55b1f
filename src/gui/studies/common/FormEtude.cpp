#include "gui/studies/common/FormEtude.h"

#include "core/drawing/DocObserver.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/document/SuiviModification.h"
#include "core/app/LogFile.h"
#include "core/numeric/Matrice.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageFrame.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/DLOGMessageSimulation.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <vector>

const QColor CFormEtude::kCouleurBande(255, 228, 204);
const QColor CFormEtude::kCouleurFond(166, 202, 240);
const QColor CFormEtude::kCouleurEdit(255, 251, 240);

void CFormEtude::ColorerChamp(QWidget* champ) {
    QPalette p = champ->palette();
    p.setColor(QPalette::Base, kCouleurEdit);
    p.setColor(QPalette::Text, QColor(255, 0, 0));
    champ->setPalette(p);
}

namespace {

// The page keeps the graph the user last chose to plot on (every graph until he chose one): its families go there.
constexpr const char* kProprieteGrapheChoisi = "grapheChoisi";

int GrapheChoisi(const QObject& page) {
    const QVariant choix = page.property(kProprieteGrapheChoisi);
    return choix.isValid() ? choix.toInt() : kTousGraphes;
}

struct ArticleMenu {
    int commande;
    const char* texte;
    const char* invite;
};

const ArticleMenu kMenuGraphe[] = {
    {ID_TRACER_TOUS, "&Tous les graphes",
     "Trace les données de cette simulation sur tous les graphes présents\nTous les graphes"},
    {0, nullptr, nullptr},
    {ID_TRACER_GRAPHE1, "Graphe n°&1", "Trace les données de cette simulation sur le graphe n°1\nGraphe n°1"},
    {ID_TRACER_GRAPHE2, "Graphe n°&2", "Trace les données de cette simulation sur le graphe n°2\nGraphe n°2"},
    {ID_TRACER_GRAPHE3, "Graphe n°&3", "Trace les données de cette simulation sur le graphe n°3\nGraphe n°3"},
    {ID_TRACER_GRAPHE4, "Graphe n°&4", "Trace les données de cette simulation sur le graphe n°4\nGraphe n°4"},
    {ID_TRACER_CHOISI, "Graphe &n°...",
     "Trace les données de cette simulation sur le graphe à déterminer\nGraphe à déterminer"},
    {0, nullptr, nullptr},
};

const ArticleMenu kMenuMemoire[] = {
    {ID_MEMOIRE_MEMORISER, "Mémoriser la simulation", "Mémorise la simulation en cours.\nMémoriser"},
    {0, nullptr, nullptr},
    {ID_MEMOIRE_ACTIVE, "Afficher la simulation \"active\"",
     "Affiche la simulation que l'on vient de créer.\nSimulation active"},
    {ID_MEMOIRE_1, "Afficher la simulation \"mémoire 1\"",
     "Afficher la première simulation mémorisée.\nMémoire 1"},
    {ID_MEMOIRE_2, "Afficher la simulation \"mémoire 2\"",
     "Afficher la seconde simulation mémorisée.\nMémoire 2"},
    {ID_MEMOIRE_3, "Afficher la simulation \"mémoire 3\"",
     "Afficher la troisième simulation mémorisée.\nMémoire 3"},
    {ID_MEMOIRE_4, "Afficher la simulation \"mémoire 4\"",
     "Afficher la quatrième simulation mémorisée.\nMémoire 4"},
    {0, nullptr, nullptr},
    {ID_MEMOIRE_EFFACER, "Effacer la simulation de la mémoire",
     "Ne plus mémoriser cette simulation et revenir à la simulation \"active\".\nEffacer"},
    {ID_MEMOIRE_REMPLACER, "Remplace la simulation en mémoire",
     "Remplace la simulation mémorisée par la simulation en cours.\nRemplacer"},
};

// The graph each graph command plots on, and the graph count it needs.
int indexGraphe(int commande) {
    switch (commande) {
    case ID_TRACER_GRAPHE1:
        return 0;
    case ID_TRACER_GRAPHE2:
        return 1;
    case ID_TRACER_GRAPHE3:
        return 2;
    case ID_TRACER_GRAPHE4:
        return 3;
    case ID_TRACER_CHOISI:
        return 4;
    default:
        return -1;
    }
}

int indexMemoire(int commande) {
    switch (commande) {
    case ID_MEMOIRE_1:
        return 0;
    case ID_MEMOIRE_2:
        return 1;
    case ID_MEMOIRE_3:
        return 2;
    case ID_MEMOIRE_4:
        return 3;
    default:
        return -1;
    }
}

QMenu* creerMenu(QWidget* parent, const QString& titre, const ArticleMenu* debut, const ArticleMenu* fin) {
    auto* menu = new QMenu(titre, parent);
    for (const ArticleMenu* a = debut; a != fin; ++a) {
        if (!a->texte) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(a->texte));
        action->setData(a->commande);
        action->setObjectName(QStringLiteral("cmd%1").arg(a->commande));
        const QString invite = QString::fromUtf8(a->invite);
        action->setStatusTip(invite.section(QLatin1Char('\n'), 0, 0));
    }
    return menu;
}

QAction* actionDe(QMenu* menu, int commande) {
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->data().toInt() == commande) return a;
    return nullptr;
}

// The study as the document file holds it: two equal images are the same study.
std::vector<std::uint8_t> octetsEtude(CSimulation& etude) {
    return ArchiveBytes([&etude](CArchive& ar) {
        etude.Serialize(ar);
        // What the page keeps beside the study's own layout is saved with it too.
        etude.SerializeTextesPage(ar);
    });
}

// A study's bytes whatever id it has taken: an id is none of the user's work.
std::vector<std::uint8_t> octetsSansId(CSimulation& etude) {
    const int id = etude.GetID();
    etude.SetID(-1);
    std::vector<std::uint8_t> octets = octetsEtude(etude);
    etude.SetID(id);
    return octets;
}

QIcon image(int normal, int survol) {
    QIcon icone(QStringLiteral(":/images/%1.svg").arg(normal));
    icone.addFile(QStringLiteral(":/images/%1.svg").arg(survol), QSize(), QIcon::Active);
    return icone;
}

} // namespace

CFormEtude::CFormEtude(int pageId, KindSimulation kind, CPageFrame* frame, QWidget* parent)
    : CPageView(pageId, frame, parent), m_kind(kind) {
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, kCouleurFond);
    setPalette(fond);

    auto bande = [&](int id) {
        auto* b = new QWidget(this);
        b->setAutoFillBackground(true);
        QPalette p = b->palette();
        p.setColor(QPalette::Window, kCouleurBande);
        b->setPalette(p);
        Enregistrer(b, id);
        return b;
    };
    bande(kBandeHaut);
    bande(kBandeBas);

    BoutonImage(kAide, 353, 354, "Aide sur ce module de simulation");
    BoutonImage(kBaseDonnees, 392, 393, "Accés à la base de données de chimie des solutions");
    BoutonImage(kMessage, 452, 451, "Informations sur la simulation");
    Bouton(kCaracteristiques, QStringLiteral("Simulation étudiée..."),
           "Définition ou modification des caractéristiques de la simulation");
    Bouton(kCollection, QStringLiteral("Collection..."),
           "Transfert d'une simulation vers ou depuis la collection correspondante");
    QPushButton* tracer =
        Bouton(kTracer, QString(), "Tracer la simulation en cours et passer à la page du graphe");
    tracer->setIcon(image(355, 356));
    tracer->setIconSize(QSize(32, 32));
    Bouton(kReseau, QStringLiteral("Réseau..."), "Dialogue de définition du tracé d'un réseau de courbes");
    Bouton(kGraphe3D, QStringLiteral("Graphe 3D..."),
           "Dialogue de définition du tracé d'une courbe en 3 dimenstions");
    Bouton(kResultats, QStringLiteral("Résultats..."), "Tableau des résultats de la simulation");
    Bouton(kMemorisation, QStringLiteral("Mémorisation"),
           "Gestion de la mémorisation de la simulation en cours");
    Bouton(kGrapheParticulier, QStringLiteral("Graphe particulier"),
           "Tracé des courbes sur un graphe particulier");
    Bouton(kCalculPonctuel, QStringLiteral("Calcul ponctuel..."),
           "Calculs ponctuels possibles pour la simulation en cours");
    Bouton(kOptions, QStringLiteral("Options calcul..."),
           "Dialogue de définition de(s) option(s) nécéssaire(s) aux calculs");
    m_menuMemoire =
        creerMenu(this, QStringLiteral("MENU_MEMOIRE"), std::begin(kMenuMemoire), std::end(kMenuMemoire));
    m_menuGraphe =
        creerMenu(this, QStringLiteral("BOUTON GRAPHE"), std::begin(kMenuGraphe), std::end(kMenuGraphe));

    m_labelNom = new QLabel(this);
    Enregistrer(m_labelNom, kNom);
    QFont gras = m_labelNom->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.3);
    m_labelNom->setFont(gras);
    m_labelNom->setAlignment(Qt::AlignCenter);

    for (int id : {kReseau, kGraphe3D, kCalculPonctuel, kCollection})
        Controle(id)->setEnabled(false);
}

CFormEtude::CFormEtude(int pageId, int typeEtude, CPageFrame* frame, QWidget* parent)
    : CFormEtude(pageId, KindSimulation::dosage, frame, parent) {
    m_typeEtude = typeEtude;
}

void CFormEtude::Enregistrer(QWidget* widget, int id) {
    widget->setObjectName(QString::number(id));
    m_controles[id] = widget;
}

QPushButton* CFormEtude::Bouton(int id, const QString& texte, const char* bulle) {
    auto* b = new QPushButton(texte, this);
    CADDialog::StyleButton(b, QString::fromUtf8(bulle));
    b->setAutoDefault(false);
    Enregistrer(b, id);
    connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return b;
}

QPushButton* CFormEtude::BoutonImage(int id, int normal, int survol, const char* bulle) {
    QPushButton* b = Bouton(id, QString(), bulle);
    b->setIcon(image(normal, survol));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(b->sizeHint());
    return b;
}

QWidget* CFormEtude::Controle(int id) const {
    auto it = m_controles.find(id);
    return it == m_controles.end() ? nullptr : it->second;
}

CMolvariaDoc* CFormEtude::document() const {
    return GetFrame() ? GetFrame()->GetDocument() : nullptr;
}

void CFormEtude::SetNom(const std::string& nom) {
    m_labelNom->setText(QString::fromStdString(nom));
}

void CFormEtude::resizeEvent(QResizeEvent* event) {
    CPageView::resizeEvent(event);
    Disposer();
}

QRect CFormEtude::DisposerPageEtude() {
    const int W = width();
    const int H = height();
    const int h = Controle(kResultats)->sizeHint().height();
    int w = 0;
    for (int id : {kResultats, kCalculPonctuel, kGrapheParticulier})
        w = std::max(w, Controle(id)->sizeHint().width() + 16);
    int v = 0;
    for (int id : {kMemorisation, kOptions})
        v = std::max(v, Controle(id)->sizeHint().width() + 16);
    // The bottom strip holds two rows of buttons with equal gaps above, between and below them.
    const int s = 2 * h + 3 * kMarge;
    const int g = (s - 2 * h) / 3;
    // "Réseau..." and "Graphe 3D..." share the width of one button.
    for (int id : {kReseau, kGraphe3D})
        w = std::max(w, 2 * (Controle(id)->sizeHint().width() + 8) + g);

    // The top strip: picture buttons, then the set-up commands.
    const int hautBande = Controle(kAide)->height() + 8;
    Controle(kBandeHaut)->setGeometry(0, 0, W, hautBande);
    int x = kMarge;
    for (int id : {kAide, kBaseDonnees, kMessage}) {
        QWidget* b = Controle(id);
        // A study without a database hides its button: the next one takes its place.
        if (b->isHidden()) continue;
        b->move(x, (hautBande - b->height()) / 2);
        x += b->width() + 4;
    }
    x += kMarge;
    for (int id : BoutonsBandeHaut()) {
        QWidget* b = Controle(id);
        b->setGeometry(x, (hautBande - h) / 2, b->sizeHint().width() + 16, h);
        x += b->width() + 6;
    }
    m_finBandeHaut = x;

    Controle(kBandeBas)->setGeometry(0, H - s, W, s);
    const int haut = H - s + g;
    const int bas = H - g - h;
    const int x1 = kMarge;
    const int x2 = x1 + w + kMarge;
    const int x3 = x2 + v + kMarge;
    const int x4 = x3 + v + kMarge;
    Controle(kResultats)->setGeometry(x1, haut, w, h);
    Controle(kMemorisation)->setGeometry(x2, haut, v, h);
    Controle(kTracer)->setGeometry(x3, haut, v, 2 * h + g);
    Controle(kReseau)->setGeometry(x4, haut, (w - g) / 2, h);
    Controle(kGraphe3D)->setGeometry(x4 + (w + g) / 2, haut, (w - g) / 2, h);
    Controle(kCalculPonctuel)->setGeometry(x1, bas, w, h);
    Controle(kOptions)->setGeometry(x2, bas, v, h);
    Controle(kGrapheParticulier)->setGeometry(x4, bas, w, h);

    const int hautNom = m_labelNom->sizeHint().height() + 8;
    m_labelNom->setGeometry(kMarge, hautBande + 4, W - 2 * kMarge, hautNom);
    for (int id : {kBandeHaut, kBandeBas})
        Controle(id)->lower();
    const int y = hautBande + 4 + hautNom + 4;
    return QRect(kMarge, y, W - 2 * kMarge, H - s - kMarge - y);
}

// --- help ---------------------------------------------------------------------------------------------------

int CFormEtude::ContexteAideCommun(int controlId, int contextePage) {
    switch (controlId) {
    case kCaracteristiques:
        return 100;
    case kCollection:
        return 101;
    case kTracer:
        return 110;
    case kGrapheParticulier:
        return 111;
    case kReseau:
        return 112;
    case kGraphe3D:
        return 113;
    case kCalculPonctuel:
        return 120;
    case kResultats:
        return 121;
    case kOptions:
        return 122;
    case kMemorisation:
        return 123;
    default:
        return contextePage;
    }
}

int CFormEtude::ContexteAide(int controlId) const {
    return ContexteAideCommun(controlId, GetTypeEtude() * 1000);
}

void CFormEtude::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        int contexte = ContexteAide(0);
        for (QWidget* w = QApplication::widgetAt(QCursor::pos()); w && w != this; w = w->parentWidget()) {
            bool ok = false;
            const int id = w->objectName().toInt(&ok);
            if (ok) {
                contexte = ContexteAide(id);
                break;
            }
        }
        ShowHelp(contexte);
        return;
    }
    CPageView::keyPressEvent(event);
}

bool CFormEtude::RefuserSi(bool refus, const std::string& raison) {
    if (refus) ShowMessage("Accés non autorisé ! \n\n" + raison, MessageKind::warning);
    return refus;
}

std::string CFormEtude::MessageMemoirePleine() const {
    return "Quatre simulations sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en mémoriser "
           "une "
           "autre.";
}

// --- lifecycle ----------------------------------------------------------------------------------------------

void CFormEtude::OnInitialUpdate() {
    if (!m_initialise) suivreSaisies();
    m_initialise = true;
    Disposer();
    AfficherSimulation(-1);
    m_change = true;
}

void CFormEtude::OnUpdate(int hint, const CObject*) {
    switch (hint) {
    case kHintEtude:
    case kHintAvantSauvegarde:
        remettre();
        break;
    case kHintModeUtilisateur:
        Actualiser();
        break;
    case kHintOuverture:
    case kHintNouveau:
        // A new or opened document shows its own active study, as at start-up: the memorised run the page showed
        // was the document before's. The graph chosen was one of that document's graphs.
        setProperty(kProprieteGrapheChoisi, QVariant());
        if (m_initialise) {
            AfficherSimulation(-1);
            m_change = true;
        }
        break;
    default:
        break;
    }
}

void CFormEtude::remettre() {
    CMolvariaDoc* doc = document();
    if (!doc || m_typeEtude >= 0) return;
    const bool defini = Simulation().GetDefini() > 0;
    const int n = Simulation().GetIndexMemoire();
    const bool stockee = n >= 0 ? doc->GetStoredSimulation(m_kind, n) != nullptr : doc->GetSimulation(m_kind) != nullptr;
    // A value typed before the study is set up is the user's work as much as a set-up: the document keeps it. A
    // page only looked at gives the document nothing it did not have.
    if (!defini && (!m_initialise || (!m_saisie && !stockee))) return;
    ControlesVersSimulation();
    if (defini || stockee || octetsSansId(Simulation()) != m_octetsMontres) stockerDansDocument();
}

void CFormEtude::garderSaisie() {
    // Read as the document's hints read the page, when the user typed or the model took a value since it was shown.
    if (m_typeEtude < 0 && (m_saisie || octetsSansId(Simulation()) != m_octetsMontres)) OnUpdate(kHintEtude, nullptr);
}

void CFormEtude::suivreSaisies() {
    const auto saisie = [this] { m_saisie = true; };
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, saisie);
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, saisie);
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, saisie);
}

void CFormEtude::stockerDansDocument() {
    CMolvariaDoc* doc = document();
    if (!doc || m_typeEtude >= 0) return;
    identifier();
    const int n = Simulation().GetIndexMemoire();
    const auto stockee = [&]() -> CSimulation* {
        return n >= 0 ? doc->GetStoredSimulation(m_kind, n) : doc->GetSimulation(m_kind);
    };
    const std::vector<std::uint8_t> avant = stockee() ? octetsSansId(*stockee()) : std::vector<std::uint8_t>{};
    doc->SetSimulation(m_kind, Simulation());
    // Work typed on the page is work that quitting must not lose. What showing the study computed (an older
    // file's results, recomputed to their last digit) is not: only a change since the page showed the study or
    // last handed it over counts.
    std::vector<std::uint8_t> page = octetsSansId(Simulation());
    if (CSimulation* apres = stockee(); apres && octetsSansId(*apres) != avant && page != m_octetsMontres)
        doc->SetModifiedFlag(true);
    m_octetsMontres = std::move(page);
}

// --- the model and the controls -----------------------------------------------------------------------------

void CFormEtude::AfficherSimulation(int n) {
    m_indexMemoire = n;
    m_saisie = false;
    CMolvariaDoc* doc = document();
    if (m_typeEtude >= 0) {
        Actualiser();
        return;
    }
    const CSimulation* source = nullptr;
    if (doc) source = n < 0 ? doc->GetSimulation(m_kind) : doc->GetStoredSimulation(m_kind, n);
    if (!source || !CopierSimulation(*source)) RepartirDeZero();
    // The graphs know a study by its id: one without (an old file's) would be taken for any other. A reset study
    // takes its id when it is handed over, so that showing a page stores nothing.
    if (doc && source && Simulation().GetID() < 0) Simulation().SetID(doc->NewSimulationID());
    Simulation().SetIndexMemoire(n);
    if (source && Simulation().GetReseau().GetEtat() > 0) RecalculerEtude();
    Actualiser();
    // What showing the study computed is no change; what a command does to it afterwards is.
    m_octetsMontres = octetsSansId(Simulation());
}

void CFormEtude::Actualiser() {
    SimulationVersControles();
    m_premierTrace = true;
    ActiverControles();
    m_change = true;
    AfficherAlerteSimulation(Simulation(), this);
}

void CFormEtude::identifier() {
    if (CMolvariaDoc* doc = document(); doc && Simulation().GetID() < 0) Simulation().SetID(doc->NewSimulationID());
}

// "Not plotted since the page showed it" is the page's state: the study the document stores keeps its own mark,
// which the graph page's redrawing reads.
void CFormEtude::premierTrace() {
    if (m_premierTrace) Simulation().SetTrace(-1);
    m_premierTrace = false;
}

bool CFormEtude::TracerEtude(int graphe, bool variante, bool effacer) {
    CMolvariaDoc* doc = document();
    if (!doc) return false;
    identifier();
    // Graphs not chosen keep what they show.
    if (effacer) {
        CDispatchGraphe& graphes = doc->GetDispatchGraphe();
        for (int i = 0; i < graphes.GetSize(); ++i)
            if ((graphe == kTousGraphes || graphe == i) && graphes.GetAt(i)->HasSimulation(Simulation().GetID()))
                graphes.GetAt(i)->PrepareRedraw(true, true, -1);
    }
    premierTrace();
    return doc->PlotSimulation(m_kind, Simulation(), graphe, variante);
}

bool CFormEtude::TracerFamille(bool variante, bool effacer, bool axesNeufs, const std::function<void()>& siMontree) {
    CMolvariaDoc* doc = document();
    if (!doc) return false;
    identifier();
    // Checked on the study as it would be plotted: the first plot since the page showed it starts the axes anew.
    const int trace = Simulation().GetTrace();
    if (m_premierTrace || axesNeufs) Simulation().SetTrace(-1);
    const bool montree = doc->MontreDeja(m_kind, Simulation(), variante, effacer);
    Simulation().SetTrace(trace);
    if (montree) {
        if (siMontree) siMontree();
    } else {
        if (axesNeufs) Simulation().SetTrace(-1);
        if (!TracerEtude(GrapheChoisi(*this), variante, effacer)) return false;
    }
    if (GetFrame()) GetFrame()->OnModuleGraphe();
    m_change = false;
    return true;
}

void CFormEtude::ActiverControles() {
    for (int id : {kTracer, kResultats, kOptions, kMemorisation, kGrapheParticulier})
        Controle(id)->setEnabled(true);
    Controle(kCollection)->setEnabled(CollectionDisponible(GetTypeEtude()));
    ActiverMenuMemoire();
}

void CFormEtude::ActiverMenuMemoire() {
    const CMolvariaDoc* doc = document();
    const int c = doc ? doc->CountStoredSimulations(GetTypeEtude()) : 0;
    for (QAction* a : m_menuMemoire->actions()) {
        if (a->isSeparator()) continue;
        const int commande = a->data().toInt();
        const int n = indexMemoire(commande);
        if (n >= 0)
            a->setEnabled(c > n);
        else if (commande != ID_MEMOIRE_MEMORISER)
            a->setEnabled(m_indexMemoire >= 0);
    }
}

bool CFormEtude::grapheActif(int id) const {
    if (id == ID_TRACER_TOUS) return true;
    const CMolvariaDoc* doc = document();
    return doc && doc->GetGrapheCount() > indexGraphe(id);
}

// --- commands -----------------------------------------------------------------------------------------------

bool CFormEtude::OnUpdateCommand(CCmdUI& cmdUI) {
    const int id = cmdUI.GetID();
    if (id == ID_TRACER_TOUS || indexGraphe(id) >= 0) {
        cmdUI.Enable(grapheActif(id));
        return true;
    }
    if (QAction* a = actionDe(m_menuMemoire, id)) {
        ActiverMenuMemoire();
        cmdUI.Enable(a->isEnabled());
        return true;
    }
    return false;
}

bool CFormEtude::OnCommand(int id) {
    switch (id) {
    case kTracer:
        Tracer(0);
        return true;
    case ID_TRACER_TOUS:
        Tracer(kTousGraphes);
        return true;
    case ID_TRACER_GRAPHE1:
    case ID_TRACER_GRAPHE2:
    case ID_TRACER_GRAPHE3:
    case ID_TRACER_GRAPHE4:
        if (grapheActif(id)) Tracer(indexGraphe(id));
        return true;
    case ID_TRACER_CHOISI:
        if (grapheActif(id)) OnGrapheChoisi();
        return true;
    case kGrapheParticulier:
        executerMenu(static_cast<QPushButton*>(Controle(kGrapheParticulier)), m_menuGraphe);
        return true;
    case kMemorisation:
        executerMenu(static_cast<QPushButton*>(Controle(kMemorisation)), m_menuMemoire);
        ActiverMenuMemoire();
        return true;
    case kReseau:
        OnReseau();
        return true;
    case kGraphe3D:
        OnGraphe3D();
        return true;
    case kCalculPonctuel:
        OnCalculPonctuel();
        return true;
    case kOptions:
        OnOptions();
        return true;
    case kCollection:
        OnCollection();
        return true;
    case kAide:
        ShowHelp(ContexteAide(0));
        return true;
    case kCaracteristiques:
        OnCaracteristiques();
        return true;
    case kResultats:
        OnResultats();
        return true;
    case kMessage:
        OnMessage();
        return true;
    case kBaseDonnees:
        OnBaseDonnees();
        return true;
    case ID_MEMOIRE_MEMORISER:
        OnMemoriser();
        return true;
    case ID_MEMOIRE_ACTIVE:
        if (m_indexMemoire < 0) return true;
        garderSaisie();
        AfficherSimulation(-1);
        return true;
    case ID_MEMOIRE_1:
    case ID_MEMOIRE_2:
    case ID_MEMOIRE_3:
    case ID_MEMOIRE_4: {
        const CMolvariaDoc* doc = document();
        const int n = indexMemoire(id);
        if (!doc || doc->CountStoredSimulations(GetTypeEtude()) <= n) return true;
        garderSaisie();
        AfficherSimulation(n);
        return true;
    }
    case ID_MEMOIRE_EFFACER:
        OnEffacerMemoire();
        return true;
    case ID_MEMOIRE_REMPLACER:
        OnRemplacer();
        return true;
    default:
        return false;
    }
}

void CFormEtude::executerMenu(QPushButton* bouton, QMenu* menu) {
    if (menu == m_menuGraphe) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) a->setEnabled(grapheActif(a->data().toInt()));
    } else {
        ActiverMenuMemoire();
    }
    QAction* choix = ExecMenu(*menu, bouton->mapToGlobal(QPoint(0, bouton->height())));
    if (choix && choix->isEnabled()) OnCommand(choix->data().toInt());
    bouton->update();
}

void CFormEtude::Tracer(int graphe) {
    if (graphe < 0) return;
    // The user's choice, which the page's later plots (its families) follow.
    setProperty(kProprieteGrapheChoisi, graphe);
    ControlesVersSimulation();
    AppLog(PrefixeLog() + Simulation().GetNom());
    CMolvariaDoc* doc = document();
    if (doc) doc->SaveRecoveryFile();
    if (!CalculerPourTracer() || !doc) return;
    AvantTrace(graphe);
    TracerEtude(graphe, m_change, true);
    ApresTrace(graphe);
    if (GetFrame()) GetFrame()->OnModuleGraphe();
    m_change = false;
}

void CFormEtude::OnGrapheChoisi() {
    CMolvariaDoc* doc = document();
    if (!doc) return;
    CDLOGChoixNumeroGraphePourSimulation dlg(this);
    dlg.SetPlage(1, doc->GetGrapheCount(), doc->GetGrapheNames());
    if (ExecDialog(dlg) == QDialog::Accepted) Tracer(dlg.GetNumeroGraphe());
}

int CFormEtude::AfficherResultats(std::vector<std::string>&, matrice&) {
    return 0;
}

void CFormEtude::OnResultats() {
    std::vector<std::string> titres;
    matrice table(1, 1);
    if (AfficherResultats(titres, table) == 1 && GetFrame()) GetFrame()->TransferToTableur(titres, table);
}

void CFormEtude::OnCaracteristiques() {
    CMolvariaDoc* doc = document();
    if (doc) doc->SaveRecoveryFile();
    // What a save writes now, the page's study handed over: only a change of it is a change of the document.
    CSuiviModification suivi(doc);
    const std::vector<std::uint8_t> avant = octetsEtude(Simulation());
    // The dialog's "Nouvelle simulation" starts from a reset study; the page still shows the same study of the
    // document (the active one or memory n), which the graphs and the document know by its id.
    const int id = Simulation().GetID();
    const int defini = Simulation().GetDefini();
    if (!EditerCaracteristiques()) {
        // A page read before its dialog may have marked the study set up: cancelled, nothing was.
        Simulation().SetDefini(defini);
        return;
    }
    Simulation().SetID(id);
    Simulation().SetIndexMemoire(m_indexMemoire);
    // "Valider" with nothing entered does not make a study of an empty one.
    if (defini <= 0 && Simulation().GetDefini() > 0) {
        const int apres = Simulation().GetDefini();
        Simulation().SetDefini(defini);
        if (octetsEtude(Simulation()) != avant) Simulation().SetDefini(apres);
    }
    Actualiser();
    // Handed over as a save hands it over: a study changed only in its dialog is work that quitting must not
    // lose, and a dialog confirmed as it was shown changes nothing a save writes.
    remettre();
    suivi.Marquer();
}

void CFormEtude::OnCollection() {
    if (!CollectionDisponible(GetTypeEtude())) return;
    CMolvariaDoc* doc = document();
    if (doc) doc->SaveRecoveryFile();
    const std::vector<std::uint8_t> avant = octetsEtude(Simulation());
    if (!ExecDialogueCollection(this, GetTypeEtude(), Simulation())) return;
    if (doc && octetsEtude(Simulation()) != avant) doc->SetModifiedFlag(true);
    Actualiser();
}

void CFormEtude::OnMessage() {
    EditerMessagesSimulation(Simulation(), this);
}

void CFormEtude::OnBaseDonnees() {
    // The same editor as the main toolbar's, under the same conditions.
    if (GetFrame()) GetFrame()->ExecuteCommand(ID_BASE_DONNEES);
}

void CFormEtude::OnMemoriser() {
    CMolvariaDoc* doc = document();
    if (!doc) return;
    // Only four memorised simulations can be shown again: a fifth would be stored out of reach.
    if (doc->CountStoredSimulations(GetTypeEtude()) >= kMemoiresAccessibles) {
        ShowMessage(MessageMemoirePleine(), MessageKind::warning);
        return;
    }
    if (!ControlesVersSimulation()) return;
    identifier();
    CSuiviModification suivi(doc);
    std::unique_ptr<CSimulation> copie = Simulation().Clone();
    copie->SetIndexMemoire(m_indexMemoire);
    doc->AddStoredSimulation(*copie);
    Simulation().SetID(doc->NewSimulationID());
    // The memorised copy keeps the id the graphs know; the document's active copy takes the page's new one,
    // or both would fill the same graphs, and showing the active study again would give the page that id.
    if (m_indexMemoire < 0 && Simulation().GetDefini() > 0) stockerDansDocument();
    suivi.Marquer();
    ActiverMenuMemoire();
}

void CFormEtude::OnRemplacer() {
    CMolvariaDoc* doc = document();
    if (!doc || m_indexMemoire < 0) return;
    if (!ControlesVersSimulation()) return;
    CSuiviModification suivi(doc);
    std::unique_ptr<CSimulation> copie = Simulation().Clone();
    copie->SetIndexMemoire(m_indexMemoire);
    doc->ReplaceStoredSimulation(m_kind, m_indexMemoire, *copie);
    suivi.Marquer();
    Simulation().SetID(doc->NewSimulationID());
}

void CFormEtude::OnEffacerMemoire() {
    CMolvariaDoc* doc = document();
    if (!doc || m_indexMemoire < 0) return;
    CSuiviModification suivi(doc);
    doc->RemoveStoredSimulation(GetTypeEtude(), m_indexMemoire);
    suivi.Marquer();
    AfficherSimulation(-1);
}
