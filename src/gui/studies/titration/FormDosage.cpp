#include "gui/studies/titration/FormDosage.h"

#include "core/drawing/DocObserver.h"
#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageFrame.h"
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/studies/titration/DLOGCalculDosage.h"
#include "gui/studies/titration/DLOGMelange.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "gui/ui/ADDialog.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/DLOGMessageSimulation.h"
#include "gui/ui/DLOGOptPrecision.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"
#include "gui/ui/NombreAffiche.h"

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
#include <utility>

namespace {

constexpr const char* kMessageMemoirePleine =
    "Quatre simulations de dosage sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en mémoriser "
    "une autre.";
constexpr const char* kMessageBecherVide =
    "Le bécher ne contient aucune espèce : choisissez-les d'abord avec « Simulation étudiée... » ou chargez une "
    "simulation de la collection.";

// Shortest general form, up to 15 significant digits: 10.0 shows as 10.
QString texteNombre(double v) {
    return QString::fromStdString(FormatNombreGeneral(v, 15));
}

} // namespace

CFormDosage::CFormDosage(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::dosage, frame, parent) {
    setObjectName(QStringLiteral("FormDosage"));
    creerControles();
    resize(900, 600);
}

void CFormDosage::creerControles() {
    Bouton(kConstantes, QStringLiteral("Constantes d'équilibre..."), "Réactions et constantes mises en jeu");
    m_boutonRedox = Bouton(kRedox, QStringLiteral("DOSAGE REDOX"),
                           "Lors de la simulation d'un dosage rédox, aucun équilibre acido-basique, de complexation "
                           "ou de précipitation n'est pris en compte");
    m_boutonRedox->setCheckable(true);
    m_boutonRedox->setIcon(QIcon(QStringLiteral(":/images/151.svg")));
    m_boutonRedox->setIconSize(QSize(24, 24));
    m_boutonRedox->setFixedSize(m_boutonRedox->sizeHint());
    // The click has already toggled the button: the command only reads it.
    disconnect(m_boutonRedox, &QPushButton::clicked, this, nullptr);
    connect(m_boutonRedox, &QPushButton::clicked, this, [this] { OnRedox(); });

    auto edit = [&](int id, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        Enregistrer(e, id);
        CFormEtude::ColorerChamp(e);
        e->setMaximumWidth(90);
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            // Read at every change, silently: a text that is no number yet keeps the last value, and the
            // commands that use the values say so.
            double v = 0.0;
            if (!LireNombreChamp(e, v)) return;
            if (e == m_editBecher) m_volumeBecher = v;
            else if (e == m_editBurette) m_volumeBurette = v;
            else m_pHTampon = v;
        });
        return e;
    };
    auto placeGrille = [&](int id, QWidget* parent) {
        auto* place = new QWidget(parent);
        Enregistrer(place, id);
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
    Enregistrer(m_checkTampon, kTampon);
    connect(m_checkTampon, &QCheckBox::clicked, this, [this] { OnTampon(); });
    grilleBecher->addWidget(m_checkTampon, 1, 0);
    auto* textePH = new QLabel(QStringLiteral("pH = "), m_groupeBecher);
    Enregistrer(textePH, kTextePH);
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
}

bool CFormDosage::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        (watched == Controle(kPlaceBecher) || watched == Controle(kPlaceBurette)))
        placerGrilles();
    return CFormEtude::eventFilter(watched, event);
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

void CFormDosage::Disposer() {
    const QRect reste = DisposerPageEtude();
    m_boutonRedox->move(std::max(GetFinBandeHaut() + kMarge, width() - m_boutonRedox->width() - kMarge),
                        (Controle(kBandeHaut)->height() - m_boutonRedox->height()) / 2);
    // The beaker and the burette side by side.
    const int hauteur = std::max(80, reste.height());
    const int largeur = std::max(120, (width() - 3 * kMarge) / 2);
    m_groupeBecher->setGeometry(kMarge, reste.top(), largeur, hauteur);
    m_groupeBurette->setGeometry(2 * kMarge + largeur, reste.top(), largeur, hauteur);
    for (QWidget* groupe : {static_cast<QWidget*>(m_groupeBecher), static_cast<QWidget*>(m_groupeBurette)})
        if (groupe->layout()) groupe->layout()->activate();
    placerGrilles();
}

int CFormDosage::HelpContextOf(int controlId) {
    return ContexteAideCommun(controlId, kHelpContext);
}

// --- lifecycle ---------------------------------------------------------------------------------------------

// --- the model and the controls ----------------------------------------------------------------------------

bool CFormDosage::CopierSimulation(const CSimulation& source) {
    const auto* dosage = dynamic_cast<const CDosage*>(&source);
    if (dosage) m_dosage = *dosage;
    return dosage != nullptr;
}

std::string CFormDosage::MessageMemoirePleine() const {
    return kMessageMemoirePleine;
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
    SetChange(true);
    const bool redox = m_dosage.GetTypeDosage() == kDosageRedox;
    m_boutonRedox->setChecked(redox);
    m_boutonRedox->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(redox ? 461 : 151)));
}

void CFormDosage::MembresVersControles() {
    SetNom(m_nom);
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

bool CFormDosage::ControlesVersDosage() {
    const bool lu = ControlesVersMembres();
    m_dosage.m_v0 = m_volumeBecher;
    m_dosage.m_volumeBurette = m_volumeBurette;
    m_dosage.m_becher = m_becher;
    m_dosage.m_burette = m_burette;
    tamponVers(m_dosage);
    m_dosage.SetTypeDosage(m_boutonRedox->isChecked() ? kDosageRedox : kDosageGeneral);
    return lu;
}

void CFormDosage::tamponVers(CDosage& dosage) const {
    dosage.m_milieuTampon = m_milieuTampon > 0 ? 1 : 0;
    dosage.m_pHTampon = m_pHTampon;
}

void CFormDosage::remplirGrilles() {
    // Under the concentrations flag every beaker entry is hidden from a student, marked or not.
    m_becher.RemplirTable(*m_grilleBecher, m_dosage.IsCache2EnModeEleve());
    m_burette.RemplirTable(*m_grilleBurette, false);
}

void CFormDosage::ActiverControles() {
    CFormEtude::ActiverControles();
    // No 3D curve exists for a titration.
    Controle(kGraphe3D)->setEnabled(false);
    const bool remplis = !m_becher.IsEmpty() && !m_burette.IsEmpty();
    Controle(kReseau)->setEnabled(remplis && !m_becher.HasType1() && !m_burette.HasType1());
    Controle(kCalculPonctuel)->setEnabled(remplis);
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
    SetChange(true);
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
        remplirGrilles();
    } else if (message == CADTable::kMsgQuantite && notification == kNotifBecher) {
        if (ligne < 0 || ligne >= liste.GetSize()) return;
        if (!EditeQuantiteLigne(this, liste, ligne, liste.GetNom(ligne), m_dosage.IsCache2EnModeEleve())) return;
        remplirGrilles();
    }
}

// --- commands ----------------------------------------------------------------------------------------------

bool CFormDosage::OnCommand(int id) {
    if (id == kConstantes) {
        OnConstantes();
        return true;
    }
    return CFormEtude::OnCommand(id);
}

bool CFormDosage::CalculerPourTracer() {
    if (m_becher.IsEmpty()) {
        ShowMessage(kMessageBecherVide, MessageKind::information);
        return false;
    }
    if (!VerifieDonneesDosage(m_volumeBecher, m_volumeBurette, m_becher, m_burette, &m_dosage.m_constantes))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dosage.Calcul(0, m_volumeBecher, m_volumeBurette, m_becher, m_burette, false);
    QApplication::restoreOverrideCursor();
    // The computation has said why it gave no curve.
    if (m_dosage.m_resultat.m_nbPoints == 0) return false;
    m_dosage.GetReseau().SetEtat(-1);
    return true;
}

void CFormDosage::RecalculerEtude() {
    if (m_dosage.m_becher.IsEmpty()) return;
    // Without a compound the database lost, the run would be another titration's: the stored results stay.
    if (!MessageAbsentsDosage(m_dosage.m_becher, m_dosage.m_burette, &m_dosage.m_constantes).empty()) return;
    m_dosage.Calcul(0, m_dosage.m_v0, m_dosage.m_volumeBurette, CSelectionListe(m_dosage.m_becher),
                    CSelectionListe(m_dosage.m_burette), false);
}

bool CFormDosage::EditerCaracteristiques() {
    return EditeCaracteristiquesDosage(this, m_dosage);
}

void CFormDosage::OnReseau() {
    // The kind and the redox button stay out of the model: the volumes and contents reach it through the
    // computation.
    ControlesVersMembres();
    if (!VerifieDonneesDosage(m_volumeBecher, m_volumeBurette, m_becher, m_burette, &m_dosage.m_constantes)) return;
    // The dialog reads the parameters of the page's problem, built on a copy: building it empties the results,
    // which a family closed without a plot leaves as they were. The family is that of the buffer shown.
    CDosage travail = m_dosage;
    tamponVers(travail);
    travail.Calcul(0, m_volumeBecher, m_volumeBurette, m_becher, m_burette, true);
    if (!EditeReseauDosage(this, travail)) return;
    if (travail.GetReseau().GetEtat() <= 0) {
        m_dosage.GetReseau().Assign(travail.GetReseau());
        return;
    }
    // The settings reach the copy that outlives a crash; the problem built for the dialog is none of the user's
    // work, and a family the graphs already show leaves the study without it.
    m_dosage.GetReseau().Assign(travail.GetReseau());
    CMolvariaDoc* doc = document();
    AppLog("Simulation réseau : " + m_dosage.GetNom());
    if (doc) doc->SaveRecoveryFile();
    identifier();
    travail.SetID(m_dosage.GetID());
    // The curves are computed on a copy: each leaves its own results, and the page's study keeps the run of its
    // own contents, made as "Tracer" makes it, for the results, the point table and the document.
    CDosage famille = travail;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int courbes = famille.CalculReseau();
    if (courbes > 0) travail.Calcul(0, m_volumeBecher, m_volumeBurette, m_becher, m_burette, false);
    QApplication::restoreOverrideCursor();
    if (courbes <= 0) return;
    travail.GetReseau().Assign(famille.GetReseau());
    CDosage avant = std::exchange(m_dosage, std::move(travail));
    // The graphs are cleared only now, so that a family that gives no curve leaves the curves shown. A family
    // always starts its axes anew.
    TracerFamille(IsChange(), true, true, [&] { m_dosage = std::move(avant); });
}

void CFormDosage::OnCalculPonctuel() {
    if (const std::string absents = MessageAbsentsDosage(m_becher, m_burette, &m_dosage.m_constantes);
        !absents.empty()) {
        ShowMessage(absents, MessageKind::warning);
        return;
    }
    // The problem of the page's contents is built on a copy: building it empties the results, and the model
    // keeps those of its last plot for "Résultats...".
    CDosage travail = m_dosage;
    travail.Calcul(0, m_volumeBecher, m_volumeBurette, m_becher, m_burette, true);
    CDLOGCalculDosage dlg(this);
    dlg.SetDosage(travail);
    ExecDialog(dlg);
    // However the dialog closed, its requests and answers stay with the titration.
    m_dosage.ReprendrePoints(dlg.GetDosage());
}

int CFormDosage::AfficherResultats(std::vector<std::string>& titres, matrice& table) {
    return m_dosage.AfficheResultats(titres, table);
}

void CFormDosage::OnOptions() {
    CDLOGOptDosage dlg(this);
    dlg.SetPrecision(m_dosage.GetPrecision());
    if (ExecDialog(dlg) == QDialog::Accepted && dlg.IsModifiee()) m_dosage.SetPrecision(dlg.GetPrecision());
}

void CFormDosage::OnConstantes() {
    EditeConstantesDosage(this, m_dosage);
}

