/*
 * Edits one species on a working copy, m_espece, while m_reference keeps the species as it was
 * received. OnRevenir fills the controls from the reference, and Stocker does the reverse,
 * checking the numbers and writing the controls into the copy. Stocker runs before a property
 * dialog opens and before the dialog is accepted, so both work from what is on screen. Typing a
 * formula recalculates the molar mass and the charge.
 */
#include "gui/species/DLOGEspece.h"

#include "core/species/EditionEspeces.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGEspecePropAcide.h"
#include "gui/species/DLOGEspecePropCplx.h"
#include "gui/species/DLOGEspecePropRedox.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CDLOGEspece::CDLOGEspece(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Description de l'espèce"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* haut = new QGridLayout;
    haut->addWidget(CreerLibelle(this, 1055, QStringLiteral("Formule :")), 0, 0);
    m_formule = CreerChamp(this, 1524);
    haut->addWidget(m_formule, 0, 1);
    auto* calcul = CreerBouton(this, 1579, QStringLiteral("Masse moléculaire :"),
                               QStringLiteral("Calcul de la masse molaire du composé"));
    haut->addWidget(calcul, 1, 0);
    m_masse = CreerChamp(this, 1529);
    haut->addWidget(m_masse, 1, 1);
    haut->addWidget(CreerLibelle(this, 1056, QStringLiteral("g/mol")), 1, 2);
    haut->addWidget(CreerLibelle(this, 1057, QStringLiteral("Charge :")), 2, 0);
    m_charge = new QSpinBox(this);
    m_charge->setObjectName(QStringLiteral("1326"));
    // OnFormule limits the charge it reads to the same bounds; the two ranges have to be changed
    // together.
    m_charge->setRange(-6, 6);
    haut->addWidget(m_charge, 2, 1);
    haut->addWidget(CreerLibelle(this, 1058, QStringLiteral("Conductivité molaire :")), 3, 0);
    m_conductivite = CreerChamp(this, 1530);
    haut->addWidget(m_conductivite, 3, 1);
    haut->addWidget(CreerLibelle(this, 1059, QStringLiteral("mS.m^2/mol")), 3, 2);
    contenu->addLayout(haut);

    auto* milieu = new QHBoxLayout;
    auto* groupeEtat = new QGroupBox(QStringLiteral("État physique"), this);
    auto* le = new QVBoxLayout(groupeEtat);
    const char* etats[3] = {"Solide ou espèce seule dans sa phase", "Gaz", "Espèce en solution"};
    auto* boutonsEtat = new QButtonGroup(this);
    // The button index i is the value that GetRadioEtat and GetEtatRadio exchange with this
    // dialog, so the order of the texts cannot be changed alone. The object names follow it: 1616,
    // 1617, 1618.
    for (int i = 0; i < 3; ++i) {
        m_etats[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(etats[i]), groupeEtat);
        m_etats[static_cast<std::size_t>(i)]->setObjectName(QString::number(1616 + i));
        boutonsEtat->addButton(m_etats[static_cast<std::size_t>(i)], i);
        le->addWidget(m_etats[static_cast<std::size_t>(i)]);
    }
    auto* groupeNature = new QGroupBox(QStringLiteral("Nature de l'espèce"), this);
    auto* ln = new QVBoxLayout(groupeNature);
    const char* natures[3] = {"Métal ou molécule neutre ou ?", "Acide de Lewis", "Base de Lewis ou de Bronsted"};
    auto* boutonsNature = new QButtonGroup(this);
    // The same holds for the nature: i is the radio number of ControlesNature, and the names run
    // from 1585 to 1587.
    for (int i = 0; i < 3; ++i) {
        m_natures[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(natures[i]), groupeNature);
        m_natures[static_cast<std::size_t>(i)]->setObjectName(QString::number(1585 + i));
        boutonsNature->addButton(m_natures[static_cast<std::size_t>(i)], i);
        ln->addWidget(m_natures[static_cast<std::size_t>(i)]);
    }
    milieu->addWidget(groupeEtat);
    milieu->addWidget(groupeNature);
    contenu->addLayout(milieu);

    auto* proprietes = new QGridLayout;
    m_acide = new QCheckBox(QStringLiteral("l'espèce donne des réactions acido-basiques"), this);
    m_acide->setObjectName(QStringLiteral("1588"));
    m_cplx = new QCheckBox(QStringLiteral("l'espèce donne des réactions de complexation/précipitation"), this);
    m_cplx->setObjectName(QStringLiteral("1589"));
    m_redox = new QCheckBox(QStringLiteral("l'espèce donne des réactions d'oxydo-réduction"), this);
    m_redox->setObjectName(QStringLiteral("1549"));
    m_boutons[0] = CreerBouton(this, 1221, QStringLiteral("Propriétés acido-basiques..."),
                               QStringLiteral("Caractéristiques des propriétés acido-basiques du composé"));
    m_boutons[1] = CreerBouton(this, 1222, QStringLiteral("Complexation/précipitation ..."),
                               QStringLiteral("Caractéristiques des réactions de complexation/précipitation du composé"));
    m_boutons[2] = CreerBouton(this, 1223, QStringLiteral("Propriétés rédox..."),
                               QStringLiteral("Caractéristiques des propriétés rédox du composé"));
    // The order of this array ties each check box to its button and to the number given to
    // OnProprietes: 0 acid-base, 1 complexation, 2 redox.
    QCheckBox* cases[3] = {m_acide, m_cplx, m_redox};
    for (int i = 0; i < 3; ++i) {
        proprietes->addWidget(cases[i], i, 0);
        proprietes->addWidget(m_boutons[static_cast<std::size_t>(i)], i, 1);
        // clicked is emitted for the user's action but not for setChecked, which is why OnRevenir
        // calls OnCasesProprietes itself after setting the boxes.
        connect(cases[i], &QCheckBox::clicked, this, &CDLOGEspece::OnCasesProprietes);
        connect(m_boutons[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { OnProprietes(i); });
    }
    contenu->addLayout(proprietes);

    AddHelpButton();
    auto* revenir = CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    AddOkButton()->setToolTip(QStringLiteral("Choisir l'espèce sélectionnée et fermer la boite de dialogue"));
    AddCancelButton()->setToolTip(QStringLiteral("Ne pas choisir d'espèce"));
    // Students consult species; they do not change them.
    if (IsModeEleve()) findChild<QPushButton*>(QStringLiteral("1"))->setEnabled(false);
    connect(revenir, &QPushButton::clicked, this, &CDLOGEspece::OnRevenir);
    // textEdited ignores setText, so loading a species does not replace its stored mass and charge
    // with calculated ones.
    connect(m_formule, &QLineEdit::textEdited, this, &CDLOGEspece::OnFormule);
    connect(calcul, &QPushButton::clicked, this, &CDLOGEspece::OnMasse);
    resize(560, 420);
}

// Entry point, to be called before the dialog is run: it sets both copies and fills the controls
// through OnRevenir. A nonzero nouvelle changes the title and is handed on to the property
// dialogs.
void CDLOGEspece::SetEspece(const CDataEspece& espece, int nouvelle) {
    m_nouvelle = nouvelle;
    m_espece = m_reference = espece;
    setWindowTitle(nouvelle ? QStringLiteral("Création d'une nouvelle espèce")
                            : Q("Consultation de l'espèce " + espece.GetFormuleBase()));
    OnRevenir();
}

// Serves both for the first display and for the button that gives up the changes; whatever was
// gathered in m_espece is replaced by the reference.
void CDLOGEspece::OnRevenir() {
    m_espece = m_reference;
    if (m_espece.m_id < 0) {
        m_formule->setText(QStringLiteral("???"));
        m_masse->setText(QStringLiteral("???"));
        m_charge->setValue(0);
    } else {
        m_formule->setText(Q(m_espece.GetFormuleBase()));
        AfficherNombre(m_masse, m_espece.m_masse, FormatNombreFixe(m_espece.m_masse, 1));
        m_charge->setValue(m_espece.m_charge);
    }
    ControlesNature nature;
    // -1 stands for no radio button, so a nature that selects none is not mistaken for the first
    // button.
    nature.radio = -1;
    for (auto* radio : m_natures)
        radio->setChecked(false);
    if (GetControlesNature(m_espece.m_nature, nature)) {
        if (nature.radio >= 0) m_natures[static_cast<std::size_t>(nature.radio)]->setChecked(true);
        m_acide->setChecked(nature.acideBase);
        m_cplx->setChecked(nature.complexation);
    }
    const int radio = GetRadioEtat(m_espece.m_etat);
    if (radio >= 0) m_etats[static_cast<std::size_t>(radio)]->setChecked(true);
    // Any positive value ticks the box; Stocker writes back just 1 or 0.
    m_redox->setChecked(m_espece.m_propRedox > 0);
    AfficherNombre(m_conductivite, m_espece.m_gamma[0], FormatNombre(m_espece.m_gamma[0], 0, 3));
    OnCasesProprietes();
}

void CDLOGEspece::OnCasesProprietes() {
    // A property button is visible only while its box is ticked, so OnProprietes is reached from
    // the screen only for declared properties.
    m_boutons[0]->setVisible(m_acide->isChecked());
    m_boutons[1]->setVisible(m_cplx->isChecked());
    m_boutons[2]->setVisible(m_redox->isChecked());
}

void CDLOGEspece::OnFormule() {
    const std::string formule = S(m_formule->text());
    const double masse = CalculMasseMolaire(formule);
    m_masse->setText(masse > 0.0 ? Q(FormatNombreFixe(masse, 1)) : QStringLiteral("???"));
    // The charge follows the formula at each keystroke and overwrites one set by hand. A charge
    // read as -8 would be shown as -6.
    m_charge->setValue(std::clamp(GetChargeFormule(formule), -6, 6));
}

void CDLOGEspece::OnMasse() {
    // Recalculates the mass alone: it replaces a mass typed by hand but, unlike OnFormule, leaves
    // the charge as the user set it.
    const double masse = CalculMasseMolaire(S(m_formule->text()));
    m_masse->setText(masse > 0.0 ? Q(FormatNombreFixe(masse, 1)) : QStringLiteral("???"));
}

// Moves the controls into m_espece and returns false when a number does not read. Both numbers are
// checked before the first assignment, so a refusal leaves the copy unchanged.
bool CDLOGEspece::Stocker() {
    double masse = 0.0;
    // "???" is the mass of a formula that does not read: stored as 0.
    if (m_masse->text() != QStringLiteral("???") && !LireChampNombre(m_masse, "Masse moléculaire", masse)) return false;
    double conductivite = 0.0;
    if (!LireChampNombre(m_conductivite, "Conductivité molaire", conductivite)) return false;
    // Only this formula and the fields assigned below change; everything else in m_espece,
    // including what a property dialog returned, is carried along.
    m_espece.SetFormuleAt(0, S(m_formule->text()));
    m_espece.m_masse = masse;
    m_espece.m_charge = m_charge->value();
    ControlesNature nature;
    for (int i = 0; i < 3; ++i)
        if (m_natures[static_cast<std::size_t>(i)]->isChecked()) nature.radio = i;
    nature.acideBase = m_acide->isChecked();
    nature.complexation = m_cplx->isChecked();
    m_espece.m_nature = GetNatureControles(nature);
    int radio = -1;
    for (int i = 0; i < 3; ++i)
        if (m_etats[static_cast<std::size_t>(i)]->isChecked()) radio = i;
    // With no state button checked radio stays -1. The state of the reference is passed too, so
    // the conversion has the original value at hand and not just one of three choices.
    m_espece.m_etat = GetEtatRadio(radio, m_reference.m_etat);
    m_espece.m_propRedox = m_redox->isChecked() ? 1 : 0;
    m_espece.m_gamma[0] = conductivite;
    return true;
}

void CDLOGEspece::OnProprietes(int quoi) {
    // A number that does not read stops here, before the database is written and before a dialog
    // opens.
    if (!Stocker()) return;
    // The property dialogs read the database: it gets the species as it stands now.
    if (CSorvekDataBase* base = GetSorvekDataBase()) base->ModifyEspece(m_espece, m_espece.m_id);
    if (quoi == 0) {
        CDLOGEspecePropAcide dlg(this);
        dlg.SetEspece(m_espece, m_nouvelle);
        // The species is taken back only when the dialog is accepted. After a cancel m_espece
        // keeps the values that Stocker has just put in it. The other two branches work the same
        // way.
        if (ExecDialog(dlg) == QDialog::Accepted) dlg.GetEspece(m_espece);
    } else if (quoi == 1) {
        CDLOGEspecePropCplx dlg(this);
        dlg.SetEspece(m_espece, m_nouvelle);
        if (ExecDialog(dlg) == QDialog::Accepted) dlg.GetEspece(m_espece);
    } else {
        // Every value other than 0 and 1 ends here; the constructor connects only 2 to it.
        CDLOGEspecePropRedox dlg(this, 1);
        dlg.SetEspece(m_espece, m_nouvelle);
        if (ExecDialog(dlg) == QDialog::Accepted) dlg.GetEspece(m_espece);
    }
}

void CDLOGEspece::accept() {
    // The dialog closes only if the controls could be stored; otherwise it stays open with the
    // input intact.
    if (Stocker()) CADDialog::accept();
}
