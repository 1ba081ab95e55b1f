/*
 * Dialogs that choose what the main and the secondary vertical axis of a titration graph show, in
 * one pair for acid-base and redox and another for the general titration. Each keeps the axes it
 * receives unchanged, loads them into its panel through OnRevenir, and writes the panel into fresh
 * copies when GetDonnees is called. So SetDonnees comes first, "Revenir" can be used at any time,
 * and GetDonnees is for after acceptance. The secondary dialogs add a mode from CModesAxeYY, which
 * decides what the panel is loaded with.
 */
#include "gui/studies/titration/DLOGGrapheDosageAxes.h"

#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Help, "Revenir", "Annuler", "Valider" in the band; "Revenir" runs the slot.
template <typename D> void boutons(D* dialogue) {
    dialogue->AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(dialogue);
    dialogue->AddCancelButton();
    dialogue->AddOkButton();
    QObject::connect(revenir, &QPushButton::clicked, dialogue, &D::OnRevenir);
}

} // namespace

// --- acid-base and redox, main axis -------------------------------------------------------------------------
CDLOGGrapheDosageAxeY::CDLOGGrapheDosageAxeY(bool redox, int templateId, int helpContext, QWidget* parent)
    : CADDialog(templateId, parent) {
    setWindowTitle(QString::fromUtf8(kTitre));
    SetHelpContext(helpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_panneau = new CPanneauGrandeurDosage(redox, UsagePanneau::AxeY, this);
    m_abscisse = new CGroupeAbscisseDosage(this);
    content->addWidget(m_panneau, 1);
    content->addWidget(m_abscisse);
    boutons(this);
}

// Keeps the received axes for OnRevenir and GetDonnees. The lists go into the panel before
// OnRevenir loads the ordinate, so that the panel already has its entries when the choice is set.
void CDLOGGrapheDosageAxeY::SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee,
                                       const std::vector<std::string>& especes,
                                       const std::vector<std::string>& ensembles,
                                       const std::vector<std::string>& indicateurs) {
    m_abscisseRecue = abscisse;
    m_ordonneeRecue = ordonnee;
    m_panneau->SetListes(especes, ensembles, indicateurs);
    OnRevenir();
}

// Serves both the first fill and the "Revenir" button, so the two cannot differ.
void CDLOGGrapheDosageAxeY::OnRevenir() {
    m_abscisse->Charge(m_abscisseRecue);
    m_panneau->ChargeOrdonnee(m_ordonneeRecue);
}

// The dialog closes only if both checks pass. The abscissa is checked first, and if it fails the
// panel is not checked.
void CDLOGGrapheDosageAxeY::accept() {
    if (m_abscisse->Verifie() && m_panneau->VerifieFonction()) CADDialog::accept();
}

// Starts from copies of the received axes, so that whatever the controls do not write keeps its
// received value. The stored axes are not touched, and the arguments are assigned once both
// results are complete.
void CDLOGGrapheDosageAxeY::GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const {
    CDataAxe x = m_abscisseRecue;
    CDataAxe y = m_ordonneeRecue;
    m_abscisse->Ecrit(x);
    m_panneau->EcritOrdonnee(y);
    abscisse = x;
    ordonnee = y;
}

// --- secondary-axis modes -----------------------------------------------------------------------------------
CModesAxeYY::CModesAxeYY(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* groupe = new QButtonGroup(this);
    const char* textes[] = {"Ne pas utiliser l'axe vertical secondaire", "Axe vertical secondaire identique au principal",
                            "Données particulières sur l'axe vertical secondaire"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(textes[i]), this);
        radio->setObjectName(QString::number(1129 + i));
        // The button's id in the group is the mode itself: 0 unused, 1 same as the main axis, 2
        // its own data. The order of the texts must therefore not change.
        groupe->addButton(radio, i);
        l->addWidget(radio);
        m_modes.push_back(radio);
    }
    // idClicked is emitted for a user's click, not for setChecked. SetMode therefore sends no
    // ModeClique, and its callers have to update the panel themselves.
    connect(groupe, &QButtonGroup::idClicked, this, &CModesAxeYY::ModeClique);
}

// Gives 0, axis not used, while no button is checked, which is the case until SetMode or a click.
int CModesAxeYY::GetMode() const {
    for (int i = 0; i < static_cast<int>(m_modes.size()); ++i)
        if (m_modes[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 0;
}

// A mode outside 0 to 2 falls back to 0: both -1 and 3 select the first button, which also keeps
// the index within m_modes.
void CModesAxeYY::SetMode(int mode) {
    m_modes[static_cast<std::size_t>(mode >= 0 && mode <= 2 ? mode : 0)]->setChecked(true);
}

// --- acid-base and redox, secondary axis --------------------------------------------------------------------
CDLOGGrapheDosageAxeYY::CDLOGGrapheDosageAxeYY(bool redox, int templateId, int helpContext, QWidget* parent)
    : CADDialog(templateId, parent) {
    setWindowTitle(QString::fromUtf8(kTitre));
    SetHelpContext(helpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_modes = new CModesAxeYY(this);
    m_panneau = new CPanneauGrandeurDosage(redox, UsagePanneau::AxeYY, this);
    content->addWidget(m_modes);
    content->addWidget(m_panneau, 1);
    boutons(this);
    connect(m_modes, &CModesAxeYY::ModeClique, this, &CDLOGGrapheDosageAxeYY::OnMode);
}

// The indicator list is passed empty, as this dialog receives none.
void CDLOGGrapheDosageAxeYY::SetDonnees(const CDataAxe& secondaire, const CDataAxe& principal, int mode,
                                        const std::vector<std::string>& especes,
                                        const std::vector<std::string>& ensembles) {
    m_secondaireRecu = secondaire;
    m_principal = principal;
    m_modeRecu = mode;
    m_panneau->SetListes(especes, ensembles, {});
    OnRevenir();
}

// The mode is set first and then read back through GetMode, so that an out-of-range received value
// is used as 0 everywhere below. In mode 1 the second load replaces the first.
void CDLOGGrapheDosageAxeYY::OnRevenir() {
    m_modes->SetMode(m_modeRecu);
    m_panneau->ChargeOrdonnee(m_secondaireRecu);
    // "Identique au principal" shows the main axis's quantity.
    if (m_modes->GetMode() == 1) m_panneau->ChargeOrdonnee(m_principal);
    m_panneau->SetModeYY(m_modes->GetMode());
}

// A click on mode 1 copies the main axis into the panel, and mode 2 starts from the first choice
// with empty grids. Mode 0 leaves the contents as they are. SetModeYY comes last, once the
// contents are in place.
void CDLOGGrapheDosageAxeYY::OnMode(int mode) {
    if (mode == 1) {
        m_panneau->ChargeOrdonnee(m_principal);
    } else if (mode == 2) {
        m_panneau->SetChoix(0);
        m_panneau->ViderGrilles();
    }
    m_panneau->SetModeYY(mode);
}

// The panel is written into the axis whatever the mode, so the caller must look at mode to know
// whether the axis is to be used.
void CDLOGGrapheDosageAxeYY::GetDonnees(CDataAxe& secondaire, int& mode) const {
    mode = m_modes->GetMode();
    CDataAxe yy = m_secondaireRecu;
    m_panneau->EcritOrdonnee(yy);
    secondaire = yy;
}

// --- general titration, main axis ---------------------------------------------------------------------------
CDLOGGrapheDosageAutomatiqueAxeY::CDLOGGrapheDosageAutomatiqueAxeY(QWidget* parent)
    : CADDialog(kTemplateId, parent) {
    setWindowTitle(QString::fromUtf8(CDLOGGrapheDosageAxeY::kTitre));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_panneau = new CPanneauGrandeurDosageAutomatique(UsagePanneau::AxeY, this);
    m_abscisse = new CGroupeAbscisseDosage(this);
    content->addWidget(m_panneau, 1);
    content->addWidget(m_abscisse);
    boutons(this);
}

// The four lists go to the panel in the order received, before OnRevenir loads the ordinate.
void CDLOGGrapheDosageAutomatiqueAxeY::SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee,
                                                  const std::vector<std::string>& a, const std::vector<std::string>& b,
                                                  const std::vector<std::string>& c, const std::vector<std::string>& d,
                                                  const std::vector<std::string>& indicateurs) {
    m_abscisseRecue = abscisse;
    m_ordonneeRecue = ordonnee;
    m_panneau->SetListes(a, b, c, d, indicateurs);
    OnRevenir();
}

void CDLOGGrapheDosageAutomatiqueAxeY::OnRevenir() {
    m_abscisse->Charge(m_abscisseRecue);
    m_panneau->ChargeOrdonnee(m_ordonneeRecue);
}

// Same rule as for the other main axis: abscissa first, then the panel, and the dialog stays open
// if one fails.
void CDLOGGrapheDosageAutomatiqueAxeY::accept() {
    if (m_abscisse->Verifie() && m_panneau->VerifieFonction()) CADDialog::accept();
}

// The controls write into copies, so the received axes remain available to OnRevenir.
void CDLOGGrapheDosageAutomatiqueAxeY::GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const {
    CDataAxe x = m_abscisseRecue;
    CDataAxe y = m_ordonneeRecue;
    m_abscisse->Ecrit(x);
    m_panneau->EcritOrdonnee(y);
    abscisse = x;
    ordonnee = y;
}

// --- general titration, secondary axis ----------------------------------------------------------------------
CDLOGGrapheDosageAutomatiqueAxeYY::CDLOGGrapheDosageAutomatiqueAxeYY(QWidget* parent)
    : CADDialog(kTemplateId, parent) {
    setWindowTitle(QString::fromUtf8(CDLOGGrapheDosageAxeYY::kTitre));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_modes = new CModesAxeYY(this);
    m_panneau = new CPanneauGrandeurDosageAutomatique(UsagePanneau::AxeYY, this);
    content->addWidget(m_modes);
    content->addWidget(m_panneau, 1);
    boutons(this);
    // Each mode starts from the main axis's quantity: read only in mode 1, to be changed in mode 2.
    connect(m_modes, &CModesAxeYY::ModeClique, this, [this] { ChargeSelonMode(m_principal); });
}

void CDLOGGrapheDosageAutomatiqueAxeYY::SetDonnees(const CDataAxe& secondaire, const CDataAxe& principal, int mode,
                                                   const std::vector<std::string>& a, const std::vector<std::string>& b,
                                                   const std::vector<std::string>& c,
                                                   const std::vector<std::string>& d) {
    m_secondaireRecu = secondaire;
    m_principal = principal;
    m_modeRecu = mode;
    m_panneau->SetListes(a, b, c, d, {});
    OnRevenir();
}

// Loads the received secondary axis in each mode, whereas a click on a mode loads the main axis.
// SetMode must come first, as ChargeSelonMode reads the mode from the buttons.
void CDLOGGrapheDosageAutomatiqueAxeYY::OnRevenir() {
    m_modes->SetMode(m_modeRecu);
    ChargeSelonMode(m_secondaireRecu);
}

// Shared by "Revenir" and the mode buttons, which differ only in the axis they pass. The panel
// gets its mode before the ordinate, and AppliqueQuantite comes last because it acts on what has
// just been loaded.
void CDLOGGrapheDosageAutomatiqueAxeYY::ChargeSelonMode(const CDataAxe& axe) {
    m_panneau->SetModeYY(m_modes->GetMode());
    m_panneau->ChargeOrdonnee(axe);
    m_panneau->AppliqueQuantite(true);
}

// As in the other secondary dialog, the panel is written in each mode and mode tells how to take
// the result.
void CDLOGGrapheDosageAutomatiqueAxeYY::GetDonnees(CDataAxe& secondaire, int& mode) const {
    mode = m_modes->GetMode();
    CDataAxe yy = m_secondaireRecu;
    m_panneau->EcritOrdonnee(yy);
    secondaire = yy;
}

// The panel's function is checked in every mode, even when the axis is not used; a failed check
// keeps the dialog open.
void CDLOGGrapheDosageAxeYY::accept() {
    if (m_panneau->VerifieFonction()) CADDialog::accept();
}

void CDLOGGrapheDosageAutomatiqueAxeYY::accept() {
    if (m_panneau->VerifieFonction()) CADDialog::accept();
}
