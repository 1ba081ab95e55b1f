/*
 * Edits the acid-base side of one species record: how many protons it can release, the formula and
 * conductivity of its forms, the pKa values, and the gas and Henry constant of a volatile form.
 * SetEspece keeps a reference copy and fills the controls through OnRevenir; accept() reads them
 * back into the working copy, which GetEspece then returns. Before accept() runs, the working copy
 * still equals the reference. A gas created through the combo is different: it enters the database
 * at once, even if the dialog is then cancelled.
 */
#include "gui/species/DLOGEspecePropAcide.h"

#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/species/DLOGNouveauGaz.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr const char* kMessageGaz =
    "Vous devez préciser la formule du gaz correspondant à la forme neutre volatile de l'espèce !";
}

CDLOGEspecePropAcide::CDLOGEspecePropAcide(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Propriétés acido-basiques"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* haut = new QHBoxLayout;
    haut->addWidget(CreerLibelle(this, 1055, QStringLiteral("Nombre maximal de protons libérables :")));
    m_n = new QSpinBox(this);
    m_n->setObjectName(QStringLiteral("1105"));
    m_n->setRange(0, 4); // five forms in a record
    haut->addWidget(m_n);
    haut->addStretch(1);
    contenu->addLayout(haut);

    auto* formes = new QGroupBox(QStringLiteral("Formes, de la plus basique à la plus acide"), this);
    auto* grille = new QGridLayout(formes);
    grille->addWidget(CreerLibelle(formes, 1056, QStringLiteral("Formules :")), 0, 1);
    grille->addWidget(CreerLibelle(formes, 1057, QStringLiteral("Conductivité :\n(mS.m2/mol)")), 0, 2);
    // Form k carries k protons and sits on row k + 1, under the column headings; the control
    // numbers follow the same index, so form 3 has 1597 for its formula and 1117 for its
    // conductivity.
    for (int k = 0; k < 5; ++k) {
        m_formules[static_cast<std::size_t>(k)] = CreerChamp(formes, 1594 + k, k == 0);
        m_conductivites[static_cast<std::size_t>(k)] = CreerChamp(formes, 1114 + k);
        grille->addWidget(m_formules[static_cast<std::size_t>(k)], k + 1, 1);
        grille->addWidget(m_conductivites[static_cast<std::size_t>(k)], k + 1, 2);
    }
    contenu->addWidget(formes);
    auto* pkas = new QGroupBox(QStringLiteral("pKa(s) successifs (par valeurs croissantes)"), this);
    auto* lp = new QGridLayout(pkas);
    const int libelles[4] = {1639, 1641, 1642, 1643};
    // Label and field of a pKa take columns 2k and 2k + 1, so pKa3 (k = 2) lands in columns 4 and
    // 5. The label numbers are not consecutive, hence the table.
    for (int k = 0; k < 4; ++k) {
        m_libellesPKa[static_cast<std::size_t>(k)] =
            CreerLibelle(pkas, libelles[k], QStringLiteral("pKa%1 =").arg(k + 1));
        m_pKa[static_cast<std::size_t>(k)] = CreerChamp(pkas, 1028 + k);
        lp->addWidget(m_libellesPKa[static_cast<std::size_t>(k)], 0, 2 * k);
        lp->addWidget(m_pKa[static_cast<std::size_t>(k)], 0, 2 * k + 1);
    }
    contenu->addWidget(pkas);
    m_auto = new QCheckBox(QStringLiteral("Tenir compte automatiquement des réactions propriétés acido-basiques"), this);
    m_auto->setObjectName(QStringLiteral("1644"));
    contenu->addWidget(m_auto);
    m_volatile = new QCheckBox(QStringLiteral("Espèce neutre volatile"), this);
    m_volatile->setObjectName(QStringLiteral("1599"));
    m_volatile->hide();
    auto* gaz = new QHBoxLayout;
    m_libelleGaz = CreerLibelle(this, 1601, QStringLiteral("Gaz correspondant :"));
    m_gaz = new QComboBox(this);
    m_gaz->setObjectName(QStringLiteral("1645"));
    m_libelleHenry = CreerLibelle(this, 1600, QStringLiteral(":  constante de Henry = "));
    m_henry = CreerChamp(this, 1119);
    gaz->addWidget(m_libelleGaz);
    gaz->addWidget(m_gaz);
    gaz->addWidget(m_libelleHenry);
    gaz->addWidget(m_henry);
    contenu->addLayout(gaz);

    AddHelpButton();
    auto* revenir = CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    AddOkButton()->setToolTip(QStringLiteral("Choisir l'espèce sélectionnée et fermer la boite de dialogue"));
    AddCancelButton()->setToolTip(QStringLiteral("Ne pas choisir d'espèce"));
    if (IsModeEleve()) findChild<QPushButton*>(QStringLiteral("1"))->setEnabled(false);
    connect(revenir, &QPushButton::clicked, this, &CDLOGEspecePropAcide::OnRevenir);
    connect(m_n, &QSpinBox::valueChanged, this, &CDLOGEspecePropAcide::OnNombreProtons);
    connect(m_volatile, &QCheckBox::clicked, this, &CDLOGEspecePropAcide::OnVolatile);
    // activated fires only when the user picks an item, so the setCurrentIndex calls in OnRevenir
    // and OnChoixGaz do not open the new-gas dialog.
    connect(m_gaz, &QComboBox::activated, this, &CDLOGEspecePropAcide::OnChoixGaz);
    // The gases must be listed before the first SetEspece, because OnRevenir finds the gas of the
    // species by its position in m_listeGaz.
    RemplirGaz();
    resize(560, 460);
}

void CDLOGEspecePropAcide::RemplirGaz() {
    const CSorvekDataBase* base = GetSorvekDataBase();
    m_listeGaz = base ? base->GetEspeceListe()->GetGaz() : CDataEspeceListe();
    const QSignalBlocker bloque(m_gaz);
    m_gaz->clear();
    m_gaz->addItem(QStringLiteral("???"));
    m_gaz->addItem(QStringLiteral("-----"));
    for (const auto& gaz : m_listeGaz)
        m_gaz->addItem(Q(gaz->GetFormuleBase()));
    m_gaz->addItem(QStringLiteral("-----"));
    m_gaz->addItem(QStringLiteral("Autre..."));
    m_gaz->setCurrentIndex(0);
}

void CDLOGEspecePropAcide::SetEspece(const CDataEspece& espece, int nouvelle) {
    m_nouvelle = nouvelle;
    m_espece = m_reference = espece;
    if (espece.m_id >= 0) setWindowTitle(Q("Propriétés acido-basiques de " + espece.GetFormuleBase()));
    OnRevenir();
}

// Serves both as the first fill and as the undo button. A record with a negative id counts as
// blank, whatever its fields hold: one proton, empty formulas, zeros and cleared boxes.
void CDLOGEspecePropAcide::OnRevenir() {
    m_espece = m_reference;
    const bool absente = m_espece.m_id < 0;
    const QSignalBlocker bloque(m_n);
    m_n->setValue(absente ? 1 : std::clamp(m_espece.m_nbHMax, 0, 4));
    for (std::size_t k = 0; k < 5; ++k) {
        m_formules[k]->setText(absente ? QString() : Q(m_espece.GetFormuleAt(static_cast<int>(k))));
        const double gamma = absente ? 0.0 : m_espece.m_gamma[k];
        AfficherNombre(m_conductivites[k], gamma, FormatNombre(gamma, 0, 3));
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const double pKa = absente ? 0.0 : m_espece.m_pKa[k];
        AfficherNombre(m_pKa[k], pKa, FormatNombre(pKa, 0, 3));
    }
    m_auto->setChecked(!absente && m_espece.m_autoAcide > 0);
    m_volatile->setChecked(!absente && m_espece.m_typeProbleme == 1);
    const double henry = absente ? 0.0 : m_espece.m_henry;
    AfficherNombre(m_henry, henry, FormatNombre(henry, 0, 3));
    int item = 0;
    if (!absente && m_espece.m_idGaz > 0) item = m_listeGaz.GetIndexById(m_espece.m_idGaz) + 2; // "-----" when absent
    m_gaz->setCurrentIndex(item);
    // Both slots are called by hand: the spin box is blocked above, and setChecked() does not emit
    // the clicked signal that OnVolatile listens to.
    OnNombreProtons();
    OnVolatile();
}

// n protons mean n + 1 forms and n pKa values: for n = 2, forms 0 to 2 with pKa1 and pKa2 stay
// visible, and n = 0 leaves one form and no pKa. Fields are hidden without being emptied, so
// raising n again brings their contents back.
void CDLOGEspecePropAcide::OnNombreProtons() {
    const int n = m_n->value();
    for (int k = 0; k < 5; ++k) {
        m_formules[static_cast<std::size_t>(k)]->setVisible(n >= k);
        m_conductivites[static_cast<std::size_t>(k)]->setVisible(n >= k);
    }
    for (int k = 1; k <= 4; ++k) {
        m_pKa[static_cast<std::size_t>(k - 1)]->setVisible(n >= k);
        m_libellesPKa[static_cast<std::size_t>(k - 1)]->setVisible(n >= k);
    }
    m_libellesPKa[0]->setText(n == 1 ? QStringLiteral("pKa =") : QStringLiteral("pKa1 ="));
}

void CDLOGEspecePropAcide::OnVolatile() {
    const bool v = m_volatile->isChecked();
    m_libelleGaz->setVisible(v);
    m_gaz->setVisible(v);
    m_libelleHenry->setVisible(v);
    m_henry->setVisible(v);
}

// Acts on "Autre..." alone; for the other items nothing has to be done, since accept() reads the
// combo itself.
void CDLOGEspecePropAcide::OnChoixGaz(int item) {
    if (item != m_listeGaz.GetSize() + 3) return;
    CSorvekDataBase* base = GetSorvekDataBase();
    CDLOGNouveauGaz dlg(this);
    if (!base || ExecDialog(dlg) != QDialog::Accepted) {
        m_gaz->setCurrentIndex(0);
        return;
    }
    CDataEspece gaz;
    gaz.SetFormuleAt(0, S(dlg.GetFormule()));
    double masse = 0.0;
    LireNombreSaisi(S(dlg.GetMasse()), masse);
    gaz.m_masse = masse;
    gaz.m_nature = dlg.IsAcide() ? kNatureAcideLewisAcide : kNatureNeutre;
    gaz.m_charge = 0;
    gaz.m_etat = kEtatGaz;
    // The gas points back to the species being edited. The opposite link, from the species to its
    // gas, is made only in accept().
    gaz.m_idGaz = m_espece.m_id;
    gaz.m_autoAcide = dlg.IsAcide() ? 1 : 0;
    gaz.m_refRedox = 0;
    if (base->NewEspece(gaz) < 0) {
        m_gaz->setCurrentIndex(0);
        return;
    }
    // The list has to be read again before the index is computed. The new gas is expected at the
    // end of it: with 5 gases after the addition, item 6 is selected.
    RemplirGaz();
    m_gaz->setCurrentIndex(m_listeGaz.GetSize() + 1);
}

// Every number is read before the record is touched, so an unreadable field keeps the dialog open
// and m_espece unchanged.
void CDLOGEspecePropAcide::accept() {
    std::array<double, 5> gamma{};
    std::array<double, 4> pKa{};
    const int n = m_n->value();
    // All five conductivities and all four pKa are read and stored, hidden ones included; m_nbHMax
    // tells how many of them count.
    for (int k = 0; k < 5; ++k)
        if (!LireChampNombre(m_conductivites[static_cast<std::size_t>(k)], "Conductivité " + std::to_string(k),
                             gamma[static_cast<std::size_t>(k)]))
            return;
    for (int k = 0; k < 4; ++k)
        if (!LireChampNombre(m_pKa[static_cast<std::size_t>(k)], "pKa" + std::to_string(k + 1),
                             pKa[static_cast<std::size_t>(k)]))
            return;
    double henry = 0.0;
    if (m_volatile->isChecked() && !LireChampNombre(m_henry, "constante de Henry", henry)) return;
    m_espece.m_nbHMax = n;
    for (int k = 0; k < 5; ++k)
        m_espece.SetFormuleAt(k, S(m_formules[static_cast<std::size_t>(k)]->text()));
    m_espece.m_pKa = pKa;
    m_espece.m_gamma = gamma;
    m_espece.m_autoAcide = m_auto->isChecked() ? 1 : 0;
    if (!m_volatile->isChecked()) {
        m_espece.m_henry = 0.0;
        // Other problem types (the chromium(VI) pair) are not this dialog's to clear.
        if (m_espece.m_typeProbleme == 1) m_espece.m_typeProbleme = 0;
        CADDialog::accept();
        return;
    }
    m_espece.m_henry = henry;
    // Type 1 marks the volatile case; OnRevenir ticks the box from the same value.
    m_espece.m_typeProbleme = 1;
    const int item = m_gaz->currentIndex();
    // Only items 2 to size + 1 are gases, item 2 being index 0 of m_listeGaz. Anything else keeps
    // the dialog open; the fields written above are simply written again at the next confirmation.
    if (item < 2 || item > m_listeGaz.GetSize() + 1) {
        ShowMessage(kMessageGaz, MessageKind::question);
        return;
    }
    m_espece.m_idGaz = m_listeGaz.GetIdAt(item - 2);
    CADDialog::accept();
}
