#include "gui/studies/titration/FormDosage.h"

#include "core/drawing/DocObserver.h"
#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/species/DataCompose.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/MainFrame.h"
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/species/DLOGQuantite.h"
#include "gui/studies/titration/DLOGCalculDosage.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/DLOGMessageSimulation.h"
#include "gui/ui/DLOGOptPrecision.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const QColor CFormDosage::kCouleurBande(255, 228, 204);
const QColor CFormDosage::kCouleurFond(166, 202, 240);
const QColor CFormDosage::kCouleurEdit(255, 251, 240);

namespace {

constexpr const char* kMessageMemoirePleine =
    "Quatre simulations de dosage sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en mémoriser "
    "une autre.";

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
    {ID_MEMOIRE_1, "Afficher la simulation \"mémoire 1\"", "Afficher la première simulation mémorisée.\nMémoire 1"},
    {ID_MEMOIRE_2, "Afficher la simulation \"mémoire 2\"", "Afficher la seconde simulation mémorisée.\nMémoire 2"},
    {ID_MEMOIRE_3, "Afficher la simulation \"mémoire 3\"", "Afficher la troisième simulation mémorisée.\nMémoire 3"},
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

QIcon image(int normal, int survol) {
    QIcon icone(QStringLiteral(":/images/%1.svg").arg(normal));
    icone.addFile(QStringLiteral(":/images/%1.svg").arg(survol), QSize(), QIcon::Active);
    return icone;
}

// Shortest general form, up to 15 significant digits: 10.0 shows as 10.
QString texteNombre(double v) {
    return QString::number(v, 'g', 15);
}

void colorerEdit(QLineEdit* edit) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, CFormDosage::kCouleurEdit);
    p.setColor(QPalette::Text, QColor(255, 0, 0));
    edit->setPalette(p);
}

} // namespace

CFormDosage::CFormDosage(CMainFrame* frame, QWidget* parent) : CPageView(kPageId, frame, parent) {
    setObjectName(QStringLiteral("FormDosage"));
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, kCouleurFond);
    setPalette(fond);
    creerControles();
    resize(900, 600);
}

QWidget* CFormDosage::Controle(int id) const {
    auto it = m_controles.find(id);
    return it == m_controles.end() ? nullptr : it->second;
}

CMolvariaDoc* CFormDosage::document() const {
    return GetFrame() ? GetFrame()->GetDocument() : nullptr;
}

void CFormDosage::creerControles() {
    auto enregistrer = [this](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        m_controles[id] = w;
    };
    auto bande = [&](int id) {
        auto* b = new QWidget(this);
        b->setAutoFillBackground(true);
        QPalette p = b->palette();
        p.setColor(QPalette::Window, kCouleurBande);
        b->setPalette(p);
        enregistrer(b, id);
        return b;
    };
    m_bandeHaut = bande(kBandeHaut);
    m_bandeBas = bande(kBandeBas);

    auto bouton = [&](int id, const QString& texte, const char* bulle) {
        auto* b = new QPushButton(texte, this);
        CADDialog::StyleButton(b, QString::fromUtf8(bulle));
        b->setAutoDefault(false);
        enregistrer(b, id);
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        return b;
    };
    auto boutonImage = [&](int id, int normal, int survol, const char* bulle) {
        QPushButton* b = bouton(id, QString(), bulle);
        b->setIcon(image(normal, survol));
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(b->sizeHint());
        return b;
    };
    boutonImage(kAide, 353, 354, "Aide sur ce module de simulation");
    boutonImage(kBaseDonnees, 392, 393, "Accés à la base de données de chimie des solutions");
    boutonImage(kMessage, 452, 451, "Informations sur la simulation");
    bouton(kCaracteristiques, QStringLiteral("Simulation étudiée..."),
           "Définition ou modification des caractéristiques de la simulation");
    bouton(kCollection, QStringLiteral("Collection..."),
           "Transfert d'une simulation vers ou depuis la collection correspondante");
    bouton(kConstantes, QStringLiteral("Constantes d'équilibre..."), "Réactions et constantes mises en jeu");
    m_boutonRedox = bouton(kRedox, QStringLiteral("DOSAGE REDOX"),
                           "Lors de la simulation d'un dosage rédox, aucun équilibre acido-basique, de complexation "
                           "ou de précipitation n'est pris en compte");
    m_boutonRedox->setCheckable(true);
    m_boutonRedox->setIcon(QIcon(QStringLiteral(":/images/151.svg")));
    m_boutonRedox->setIconSize(QSize(24, 24));
    m_boutonRedox->setFixedSize(m_boutonRedox->sizeHint());
    // The click has already toggled the button: the command only reads it.
    disconnect(m_boutonRedox, &QPushButton::clicked, this, nullptr);
    connect(m_boutonRedox, &QPushButton::clicked, this, [this] { OnRedox(); });

    QPushButton* tracer = bouton(kTracer, QString(), "Tracer la simulation en cours et passer à la page du graphe");
    tracer->setIcon(image(355, 356));
    tracer->setIconSize(QSize(32, 32));
    bouton(kReseau, QStringLiteral("Réseau..."), "Dialogue de définition du tracé d'un réseau de courbes");
    bouton(kGraphe3D, QStringLiteral("Graphe 3D..."), "Dialogue de définition du tracé d'une courbe en 3 dimenstions");
    bouton(kResultats, QStringLiteral("Résultats..."), "Tableau des résultats de la simulation");
    bouton(kMemorisation, QStringLiteral("Mémorisation"), "Gestion de la mémorisation de la simulation en cours");
    bouton(kGrapheParticulier, QStringLiteral("Graphe particulier"), "Tracé des courbes sur un graphe particulier");
    bouton(kCalculPonctuel, QStringLiteral("Calcul ponctuel..."), "Calculs ponctuels possibles pour la simulation en cours");
    bouton(kOptions, QStringLiteral("Options calcul..."),
           "Dialogue de définition de(s) option(s) nécéssaire(s) aux calculs");
    m_menuMemoire = creerMenu(this, QStringLiteral("MENU_MEMOIRE"), std::begin(kMenuMemoire), std::end(kMenuMemoire));
    m_menuGraphe = creerMenu(this, QStringLiteral("BOUTON GRAPHE"), std::begin(kMenuGraphe), std::end(kMenuGraphe));

    m_labelNom = new QLabel(this);
    enregistrer(m_labelNom, kNom);
    QFont gras = m_labelNom->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.3);
    m_labelNom->setFont(gras);
    m_labelNom->setAlignment(Qt::AlignCenter);

    auto edit = [&](int id, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        enregistrer(e, id);
        colorerEdit(e);
        e->setMaximumWidth(90);
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            // Read at every change, silently: a text that is no number yet keeps the last value, and the
            // commands that use the values say so.
            double v = 0.0;
            if (!LireNombreSaisi(e->text().toStdString(), v)) return;
            if (e == m_editBecher) m_volumeBecher = v;
            else if (e == m_editBurette) m_volumeBurette = v;
            else m_pHTampon = v;
        });
        return e;
    };
    auto placeGrille = [&](int id, QWidget* parent) {
        auto* place = new QWidget(parent);
        enregistrer(place, id);
        place->setMinimumHeight(60);
        place->installEventFilter(this);
        return place;
    };

    m_groupeBecher = new QGroupBox(QStringLiteral("Bécher"), this);
    auto* grilleBecher = new QGridLayout(m_groupeBecher);
    grilleBecher->addWidget(new QLabel(QStringLiteral("Volume =  "), m_groupeBecher), 0, 0);
    m_editBecher = edit(kVolumeBecher, m_groupeBecher);
    grilleBecher->addWidget(m_editBecher, 0, 1);
    grilleBecher->addWidget(new QLabel(QStringLiteral("mL"), m_groupeBecher), 0, 2);
    m_checkTampon = new QCheckBox(QStringLiteral("milieu tampon : "), m_groupeBecher);
    enregistrer(m_checkTampon, kTampon);
    connect(m_checkTampon, &QCheckBox::clicked, this, [this] { OnTampon(); });
    grilleBecher->addWidget(m_checkTampon, 1, 0);
    auto* textePH = new QLabel(QStringLiteral("pH = "), m_groupeBecher);
    enregistrer(textePH, kTextePH);
    textePH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grilleBecher->addWidget(textePH, 1, 1);
    m_editPH = edit(kPHTampon, m_groupeBecher);
    grilleBecher->addWidget(m_editPH, 1, 2);
    grilleBecher->addWidget(placeGrille(kPlaceBecher, m_groupeBecher), 2, 0, 1, 4);
    grilleBecher->setColumnStretch(3, 1);
    grilleBecher->setRowStretch(2, 1);

    m_groupeBurette = new QGroupBox(QStringLiteral("Burette"), this);
    auto* grilleBurette = new QGridLayout(m_groupeBurette);
    grilleBurette->addWidget(new QLabel(QStringLiteral("Volume =  "), m_groupeBurette), 0, 0);
    m_editBurette = edit(kVolumeBurette, m_groupeBurette);
    grilleBurette->addWidget(m_editBurette, 0, 1);
    grilleBurette->addWidget(new QLabel(QStringLiteral("mL"), m_groupeBurette), 0, 2);
    // Keeps the two grids level with each other.
    auto* espace = new QWidget(m_groupeBurette);
    espace->setFixedHeight(m_checkTampon->sizeHint().height());
    grilleBurette->addWidget(espace, 1, 0);
    grilleBurette->addWidget(placeGrille(kPlaceBurette, m_groupeBurette), 2, 0, 1, 4);
    grilleBurette->setColumnStretch(3, 1);
    grilleBurette->setRowStretch(2, 1);

    auto grille = [&](int notification) {
        auto* g = new CADTableMelange(this);
        g->CreateTable(QRect(0, 0, 50, 50), this, 1234, notification, false);
        connect(g, &CADTable::GridMessage, this,
                [this](int message, int notif, qint64) { onGrille(message, notif); });
        return g;
    };
    m_grilleBecher = grille(kNotifBecher);
    m_grilleBurette = grille(kNotifBurette);

    for (int id : {kReseau, kGraphe3D, kCalculPonctuel, kCollection})
        Controle(id)->setEnabled(false);
}

bool CFormDosage::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        (watched == Controle(kPlaceBecher) || watched == Controle(kPlaceBurette)))
        placerGrilles();
    return CPageView::eventFilter(watched, event);
}

void CFormDosage::placerGrilles() {
    auto placer = [this](CADTableMelange* grille, int place) {
        QWidget* p = Controle(place);
        grille->setGeometry(QRect(p->mapTo(this, QPoint(0, 0)), p->size()));
        grille->raise();
    };
    placer(m_grilleBecher, kPlaceBecher);
    placer(m_grilleBurette, kPlaceBurette);
}

void CFormDosage::resizeEvent(QResizeEvent* event) {
    CPageView::resizeEvent(event);
    disposer();
}

void CFormDosage::disposer() {
    const int W = width();
    const int H = height();
    QWidget* resultats = Controle(kResultats);
    const int h = resultats->sizeHint().height();
    int w = 0;
    for (int id : {kResultats, kCalculPonctuel, kGrapheParticulier})
        w = std::max(w, Controle(id)->sizeHint().width() + 16);
    int v = 0;
    for (int id : {kMemorisation, kOptions})
        v = std::max(v, Controle(id)->sizeHint().width() + 16);
    const int s = 2 * h + 3 * 8;
    const int g = (s - 2 * h) / 3;
    // "Réseau..." and "Graphe 3D..." share the width of one button.
    for (int id : {kReseau, kGraphe3D})
        w = std::max(w, 2 * (Controle(id)->sizeHint().width() + 8) + g);
    const int marge = 8;

    // The top strip: picture buttons, then the set-up commands.
    const int hautBande = Controle(kAide)->height() + 8;
    m_bandeHaut->setGeometry(0, 0, W, hautBande);
    int x = marge;
    for (int id : {kAide, kBaseDonnees, kMessage}) {
        QWidget* b = Controle(id);
        b->move(x, (hautBande - b->height()) / 2);
        x += b->width() + 4;
    }
    x += marge;
    for (int id : {kCaracteristiques, kConstantes, kCollection}) {
        QWidget* b = Controle(id);
        b->setGeometry(x, (hautBande - h) / 2, b->sizeHint().width() + 16, h);
        x += b->width() + 6;
    }
    m_boutonRedox->move(std::max(x + marge, W - m_boutonRedox->width() - marge),
                        (hautBande - m_boutonRedox->height()) / 2);

    // The bottom strip: two rows of buttons, the plot button across both.
    m_bandeBas->setGeometry(0, H - s, W, s);
    const int haut = H - s + g;
    const int bas = H - g - h;
    const int x1 = marge;
    const int x2 = x1 + w + marge;
    const int x3 = x2 + v + marge;
    const int x4 = x3 + v + marge;
    Controle(kResultats)->setGeometry(x1, haut, w, h);
    Controle(kMemorisation)->setGeometry(x2, haut, v, h);
    Controle(kTracer)->setGeometry(x3, haut, v, 2 * h + g);
    Controle(kReseau)->setGeometry(x4, haut, (w - g) / 2, h);
    Controle(kGraphe3D)->setGeometry(x4 + (w + g) / 2, haut, (w - g) / 2, h);
    Controle(kCalculPonctuel)->setGeometry(x1, bas, w, h);
    Controle(kOptions)->setGeometry(x2, bas, v, h);
    Controle(kGrapheParticulier)->setGeometry(x4, bas, w, h);

    // The name, then the beaker and the burette side by side.
    const int hautNom = m_labelNom->sizeHint().height() + 8;
    m_labelNom->setGeometry(marge, hautBande + 4, W - 2 * marge, hautNom);
    const int y = hautBande + 4 + hautNom + 4;
    const int hauteur = std::max(80, H - s - marge - y);
    const int largeur = std::max(120, (W - 3 * marge) / 2);
    m_groupeBecher->setGeometry(marge, y, largeur, hauteur);
    m_groupeBurette->setGeometry(2 * marge + largeur, y, largeur, hauteur);
    for (QWidget* groupe : {static_cast<QWidget*>(m_groupeBecher), static_cast<QWidget*>(m_groupeBurette)})
        if (groupe->layout()) groupe->layout()->activate();
    for (int id : {kBandeHaut, kBandeBas})
        Controle(id)->lower();
    placerGrilles();
}

void CFormDosage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        int contexte = kHelpContext;
        for (QWidget* w = QApplication::widgetAt(QCursor::pos()); w && w != this; w = w->parentWidget()) {
            bool ok = false;
            const int id = w->objectName().toInt(&ok);
            if (ok) {
                contexte = HelpContextOf(id);
                break;
            }
        }
        ShowHelp(contexte);
        return;
    }
    CPageView::keyPressEvent(event);
}

int CFormDosage::HelpContextOf(int controlId) {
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
        return kHelpContext;
    }
}

// --- lifecycle ---------------------------------------------------------------------------------------------

void CFormDosage::OnInitialUpdate() {
    m_initialise = true;
    disposer();
    AfficherSimulation(-1);
    m_change = true;
}

void CFormDosage::OnUpdate(int hint, const CObject*) {
    switch (hint) {
    case kHintEtude:
    case kHintAvantSauvegarde:
        if (m_dosage.GetDefini() > 0) {
            ControlesVersDosage();
            stockerDansDocument();
        }
        break;
    case kHintModeUtilisateur:
        Actualiser();
        break;
    case kHintOuverture:
    case kHintNouveau:
        // A new or opened document: the page shows its titration, as at its first showing.
        if (m_initialise) {
            AfficherSimulation(-1);
            m_change = true;
        }
        break;
    default:
        break;
    }
}

void CFormDosage::stockerDansDocument() {
    if (CMolvariaDoc* doc = document()) doc->SetDosage(m_dosage);
}

// --- the model and the controls ----------------------------------------------------------------------------

void CFormDosage::AfficherSimulation(int n) {
    m_indexMemoire = n;
    CMolvariaDoc* doc = document();
    const CDosage* source = nullptr;
    if (doc) source = n < 0 ? doc->GetStudy<CDosage>(KindSimulation::dosage)
                            : doc->GetStoredStudy<CDosage>(KindSimulation::dosage, n);
    if (source) {
        m_dosage = *source;
    } else {
        m_dosage.Reset();
        if (doc && n < 0) m_dosage.SetID(doc->NewSimulationID());
    }
    m_dosage.SetIndexMemoire(n);
    Actualiser();
}

void CFormDosage::Actualiser() {
    DosageVersControles();
    m_dosage.SetTrace(-1);
    ActiverControles();
    m_change = true;
    AfficherAlerteSimulation(m_dosage, this);
}

void CFormDosage::appliquerTypeTampon(int type) {
    if (type == kDosageRedox) {
        m_checkTampon->setVisible(true);
        m_checkTampon->setEnabled(false);
        m_editPH->setEnabled(false);
        m_milieuTampon = 1;
        m_pHTampon = 0.0;
    } else if (type == kDosageAcide) {
        m_checkTampon->setVisible(false);
        m_milieuTampon = 0;
    } else {
        m_checkTampon->setVisible(true);
        m_checkTampon->setEnabled(true);
        m_editPH->setEnabled(true);
        // A redox titration's forced buffer is no buffer of the general kind.
        const bool tampon = m_dosage.GetTypeDosage() != kDosageRedox && m_dosage.m_milieuTampon > 0;
        m_milieuTampon = tampon ? 1 : 0;
        m_pHTampon = tampon ? m_dosage.m_pHTampon : 0.0;
    }
}

void CFormDosage::DosageVersControles() {
    m_volumeBecher = m_dosage.m_v0;
    m_volumeBurette = m_dosage.m_volumeBurette;
    m_becher = m_dosage.m_becher;
    m_burette = m_dosage.m_burette;
    m_becher.m_solution = 0;
    m_burette.m_solution = 1;
    m_nom = m_dosage.GetNom();
    appliquerTypeTampon(m_dosage.GetTypeDosage());
    MembresVersControles();
    OnTamponVisible();
    m_change = true;
    const bool redox = m_dosage.GetTypeDosage() == kDosageRedox;
    m_boutonRedox->setChecked(redox);
    m_boutonRedox->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(redox ? 461 : 151)));
}

void CFormDosage::MembresVersControles() {
    m_labelNom->setText(QString::fromStdString(m_nom));
    for (auto [edit, valeur] : {std::pair{m_editBecher, m_volumeBecher}, std::pair{m_editBurette, m_volumeBurette},
                                std::pair{m_editPH, m_pHTampon}}) {
        const QSignalBlocker bloque(edit);
        edit->setText(texteNombre(valeur));
    }
    {
        const QSignalBlocker bloque(m_checkTampon);
        m_checkTampon->setChecked(m_milieuTampon > 0);
    }
    remplirGrilles();
}

bool CFormDosage::ControlesVersMembres() {
    bool ok = LireChampNombre(m_editBecher, QStringLiteral("volume du bécher"), m_volumeBecher) &&
              LireChampNombre(m_editBurette, QStringLiteral("volume de la burette"), m_volumeBurette) &&
              LireChampNombre(m_editPH, QStringLiteral("pH du milieu tampon"), m_pHTampon);
    if (ok) m_milieuTampon = m_checkTampon->isChecked() ? 1 : 0;
    remplirGrilles();
    return ok;
}

void CFormDosage::ControlesVersDosage() {
    ControlesVersMembres();
    m_dosage.m_v0 = m_volumeBecher;
    m_dosage.m_volumeBurette = m_volumeBurette;
    m_dosage.m_becher = m_becher;
    m_dosage.m_burette = m_burette;
    m_dosage.m_milieuTampon = m_milieuTampon > 0 ? 1 : 0;
    m_dosage.m_pHTampon = m_pHTampon;
    m_dosage.SetTypeDosage(m_boutonRedox->isChecked() ? kDosageRedox : kDosageGeneral);
}

void CFormDosage::remplirGrilles() {
    m_becher.RemplirTable(*m_grilleBecher, false);
    m_burette.RemplirTable(*m_grilleBurette, false);
}

void CFormDosage::ActiverControles() {
    for (int id : {kTracer, kResultats, kOptions, kMemorisation, kGrapheParticulier})
        Controle(id)->setEnabled(true);
    // No collection of titrations can be opened from here yet, and no 3D curve exists for a titration.
    Controle(kCollection)->setEnabled(false);
    Controle(kGraphe3D)->setEnabled(false);
    const bool remplis = !m_becher.IsEmpty() && !m_burette.IsEmpty();
    Controle(kReseau)->setEnabled(remplis && !m_becher.HasType1() && !m_burette.HasType1());
    Controle(kCalculPonctuel)->setEnabled(remplis);
    ActiverMenuMemoire();
}

void CFormDosage::ActiverMenuMemoire() {
    const CMolvariaDoc* doc = document();
    const int c = doc ? doc->CountStoredSimulations(kTypeDosage) : 0;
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

bool CFormDosage::grapheActif(int id) const {
    if (id == ID_TRACER_TOUS) return true;
    const CMolvariaDoc* doc = document();
    return doc && doc->GetGrapheCount() > indexGraphe(id);
}

void CFormDosage::OnTampon() {
    ControlesVersMembres();
    OnTamponVisible();
}

void CFormDosage::OnTamponVisible() {
    const bool montre = !m_checkTampon->isHidden() && m_checkTampon->isChecked();
    Controle(kTextePH)->setVisible(montre);
    m_editPH->setVisible(montre);
}

void CFormDosage::OnRedox() {
    ControlesVersMembres();
    m_change = true;
    // The buffered-medium rule of the new kind, so that no forced pH-0 buffer of a redox titration stays
    // hidden in a general one.
    appliquerTypeTampon(m_boutonRedox->isChecked() ? kDosageRedox : kDosageGeneral);
    MembresVersControles();
    OnTamponVisible();
    m_boutonRedox->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(m_boutonRedox->isChecked() ? 461 : 151)));
}

// --- content grids -----------------------------------------------------------------------------------------

void CFormDosage::onGrille(int message, int notification) {
    CADTableMelange* grille = notification == kNotifBecher ? m_grilleBecher : m_grilleBurette;
    CSelectionListe& liste = notification == kNotifBecher ? m_becher : m_burette;
    const int ligne = grille->m_editRow;
    if (message == CADTable::kMsgEdition) {
        if (ligne < 0 || ligne >= liste.GetSize()) return;
        const std::string texte = grille->GetCellText(0, ligne);
        const std::size_t blanc = texte.find_first_not_of(' ') == std::string::npos
                                      ? std::string::npos
                                      : texte.find(' ', texte.find_first_not_of(' '));
        double valeur = 0.0;
        if (!LireNombreSaisi(texte.substr(0, blanc), valeur)) {
            ShowMessage("« " + texte + " » ne commence pas par un nombre : la quantité de " + liste.GetNom(ligne) +
                            " reste inchangée. Tapez par exemple 0,05 mol/L.",
                        MessageKind::warning);
        } else {
            int type = 0, cache = 0;
            double a = 0.0, b = 0.0;
            liste.GetQuantite(ligne, type, a, b, cache);
            liste.SetQuantite(ligne, type, valeur, b, cache);
        }
        liste.RemplirTable(*grille, false);
    } else if (message == CADTable::kMsgQuantite && notification == kNotifBecher) {
        if (ligne < 0 || ligne >= liste.GetSize()) return;
        int type = 0, cache = 0;
        double a = 0.0, b = 0.0;
        liste.GetQuantite(ligne, type, a, b, cache);
        double masse = 0.0;
        if (const CSorvekDataBase* base = GetSorvekDataBase())
            if (const CDataCompose* compose = base->GetComposeListe()->GetById(liste.GetIdCompose(ligne)))
                masse = compose->m_masse;
        CDLOGQuantite dlg(this);
        dlg.SetQuantite(type, a, b, cache, liste.GetNom(ligne), masse);
        if (ExecDialog(dlg) != QDialog::Accepted) return;
        dlg.GetQuantite(type, a, b, cache);
        liste.SetQuantite(ligne, type, a, b, cache);
        liste.RemplirTable(*grille, false);
    }
}

// --- commands ----------------------------------------------------------------------------------------------

bool CFormDosage::OnUpdateCommand(CCmdUI& cmdUI) {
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

bool CFormDosage::OnCommand(int id) {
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
    case kCollection:
        return true;
    case kAide:
        ShowHelp(kHelpContext);
        return true;
    case kCaracteristiques:
        OnCaracteristiques();
        return true;
    case kConstantes:
        OnConstantes();
        return true;
    case kCalculPonctuel:
        OnCalculPonctuel();
        return true;
    case kResultats:
        OnResultats();
        return true;
    case kOptions:
        OnOptions();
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
        if (m_indexMemoire >= 0) AfficherSimulation(-1);
        return true;
    case ID_MEMOIRE_1:
    case ID_MEMOIRE_2:
    case ID_MEMOIRE_3:
    case ID_MEMOIRE_4: {
        const CMolvariaDoc* doc = document();
        const int n = indexMemoire(id);
        if (doc && doc->CountStoredSimulations(kTypeDosage) > n) AfficherSimulation(n);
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

void CFormDosage::executerMenu(QPushButton* bouton, QMenu* menu) {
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

void CFormDosage::Tracer(int graphe) {
    if (graphe < 0) return;
    ControlesVersDosage();
    AppLog("Simulation dosage : " + m_dosage.GetNom());
    CMolvariaDoc* doc = document();
    if (doc) doc->SaveRecoveryFile();
    if (m_becher.IsEmpty()) return;
    if (!VerifieDonneesDosage(m_volumeBecher, m_volumeBurette, m_becher, m_burette)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dosage.Calcul(0, m_volumeBecher, m_volumeBurette, m_becher, m_burette, false);
    QApplication::restoreOverrideCursor();
    // The computation has said why it gave no curve.
    if (m_dosage.m_resultat.m_nbPoints == 0 || !doc) return;
    doc->ResetGraphesOfSimulation(m_dosage.GetID(), true);
    m_dosage.GetReseau().SetEtat(-1);
    doc->PlotDosage(m_dosage, graphe, m_change);
    if (GetFrame()) GetFrame()->OnModuleGraphe();
    m_change = false;
}

void CFormDosage::OnGrapheChoisi() {
    CMolvariaDoc* doc = document();
    if (!doc) return;
    CDLOGChoixNumeroGraphePourSimulation dlg(this);
    dlg.SetPlage(1, doc->GetGrapheCount(), doc->GetGrapheNames());
    if (ExecDialog(dlg) == QDialog::Accepted) Tracer(dlg.GetNumeroGraphe());
}

void CFormDosage::OnReseau() {
    // The kind, buffer and redox button stay out of the model: the volumes and contents reach it through
    // the computation.
    ControlesVersMembres();
    if (!VerifieDonneesDosage(m_volumeBecher, m_volumeBurette, m_becher, m_burette)) return;
    m_dosage.Calcul(0, m_volumeBecher, m_volumeBurette, m_becher, m_burette, true);
    if (!EditeReseauDosage(this, m_dosage) || m_dosage.GetReseau().GetEtat() <= 0) return;
    CMolvariaDoc* doc = document();
    // The graphs are cleared only now, so that a cancelled family leaves the curves shown.
    if (doc) doc->ResetGraphesOfSimulation(m_dosage.GetID(), true);
    AppLog("Simulation réseau : " + m_dosage.GetNom());
    if (doc) doc->SaveRecoveryFile();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int courbes = m_dosage.CalculReseau();
    QApplication::restoreOverrideCursor();
    if (courbes <= 0 || !doc) return;
    m_dosage.SetTrace(-1);
    doc->PlotDosage(m_dosage, kTousGraphes, m_change);
    if (GetFrame()) GetFrame()->OnModuleGraphe();
    m_change = false;
}

void CFormDosage::OnCalculPonctuel() {
    m_dosage.Calcul(0, m_volumeBecher, m_volumeBurette, m_becher, m_burette, true);
    CDLOGCalculDosage dlg(this);
    dlg.SetDosage(m_dosage);
    ExecDialog(dlg);
    m_dosage = dlg.GetDosage();
}

void CFormDosage::OnResultats() {
    std::vector<std::string> titres;
    matrice table(1, 1);
    if (m_dosage.AfficheResultats(titres, table) == 1 && GetFrame()) GetFrame()->TransferToTableur(titres, table);
}

void CFormDosage::OnOptions() {
    CDLOGOptDosage dlg(this);
    dlg.SetPrecision(m_dosage.GetPrecision());
    if (ExecDialog(dlg) == QDialog::Accepted) m_dosage.SetPrecision(dlg.GetPrecision());
}

void CFormDosage::OnConstantes() {
    EditeConstantesDosage(this, m_dosage);
}

void CFormDosage::OnCaracteristiques() {
    if (CMolvariaDoc* doc = document()) doc->SaveRecoveryFile();
    if (EditeCaracteristiquesDosage(this, m_dosage)) Actualiser();
}

void CFormDosage::OnMessage() {
    EditerMessagesSimulation(m_dosage, this);
}

void CFormDosage::OnBaseDonnees() {
    // The same editor as the main toolbar's, under the same conditions.
    if (GetFrame()) GetFrame()->ExecuteCommand(ID_BASE_DONNEES);
}

void CFormDosage::OnMemoriser() {
    CMolvariaDoc* doc = document();
    if (!doc) return;
    // Only four memorised titrations can be shown again: a fifth would be stored out of reach.
    if (doc->CountStoredSimulations(kTypeDosage) >= kMemoiresAccessibles) {
        ShowMessage(kMessageMemoirePleine, MessageKind::warning);
        return;
    }
    ControlesVersDosage();
    CDosage copie(m_dosage);
    copie.SetIndexMemoire(m_indexMemoire);
    doc->AddStoredSimulation(copie);
    m_dosage.SetID(doc->NewSimulationID());
    ActiverMenuMemoire();
}

void CFormDosage::OnRemplacer() {
    CMolvariaDoc* doc = document();
    if (!doc || m_indexMemoire < 0) return;
    ControlesVersDosage();
    CDosage copie(m_dosage);
    copie.SetIndexMemoire(m_indexMemoire);
    doc->ReplaceStoredDosage(m_indexMemoire, copie);
    m_dosage.SetID(doc->NewSimulationID());
}

void CFormDosage::OnEffacerMemoire() {
    CMolvariaDoc* doc = document();
    if (!doc || m_indexMemoire < 0) return;
    doc->RemoveStoredSimulation(kTypeDosage, m_indexMemoire);
    AfficherSimulation(-1);
}
