/*
 * Lets the user choose what the vertical axes of the kinetics and mechanism graphs plot, and for a
 * mechanism the abscissa too. SetDonnees keeps a copy of the axis settings, fills the controls and
 * ends in OnRevenir, which reloads that copy whenever "Revenir" is clicked. A clicked choice goes
 * through SetChoix, which records it in m_choix and has actualiser show the fields it needs.
 * accept checks what was typed, and GetDonnees then writes the choice back into the caller's axes.
 * The two dialogs for the secondary axis extend those for the main one with a usage (0 unused, 1
 * same as main, 2 own data). The function at the end registers a handler per dialog that runs this
 * whole sequence.
 */
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"

#include "core/graph2d/AxesEtude.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/FonctionCinetique.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Object names of the six choices, in the order of m_choix. They are not in numerical order:
// choice 4, which needs delta t, is 1904 and choice 5, the personal function, is 1903. Reordering
// them detaches the names from the tests on 4 and 5 below.
constexpr int kRadiosCinetique[] = {1899, 1900, 1901, 1902, 1904, 1903};
// Values of m_grandeur for the mechanism's abscissa. Loading tests only for the concentration, so
// any other quantity is shown as time.
constexpr int kGrandeurTemps = 27;
constexpr int kGrandeurConcentration = 5;

// Fills the button band shared by the dialogs. "Revenir" is handed back through the reference
// because each constructor connects it to its own OnRevenir.
void boutonsBande(CADDialog* dlg, QPushButton*& revenir) {
    dlg->AddHelpButton();
    revenir = new QPushButton(QStringLiteral("Revenir"), dlg->GetBand());
    revenir->setObjectName(QStringLiteral("3032"));
    CADDialog::StyleButton(revenir, QString::fromUtf8(CADDialog::kTipRevenir));
    // A QPushButton in a dialog is auto-default, so Enter could otherwise trigger it and discard
    // what was typed.
    revenir->setAutoDefault(false);
    dlg->GetBandLayout()->addWidget(revenir);
    dlg->AddCancelButton()->setToolTip(QString::fromUtf8(CADDialog::kTipAnnuler));
    dlg->AddOkButton()->setToolTip(QString::fromUtf8(CADDialog::kTipFermer));
}

// Builds the three usage buttons with ids 0, 1 and 2, which are the mode values themselves, so
// checkedId() needs no translation. The caller still has to put the returned box in a layout.
QGroupBox* groupeUsage(QWidget* parent, QButtonGroup*& usages) {
    auto* g = new QGroupBox(QStringLiteral("Utilisation de l'axe vertical secondaire (YY)"), parent);
    auto* l = new QVBoxLayout(g);
    usages = new QButtonGroup(parent);
    const char* textes[] = {"Ne pas utiliser l'axe vertical secondaire", "Axe vertical secondaire identique au principal",
                            "Données particulières sur l'axe vertical secondaire"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(textes[i]), g);
        r->setObjectName(QString::number(1129 + i));
        usages->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

} // namespace

// --- kinetics --------------------------------------------------------------------------------------------

CDLOGGrapheCinetiqueAxeY::CDLOGGrapheCinetiqueAxeY(QWidget* parent)
    : CDLOGGrapheCinetiqueAxeY(kTemplateId, kHelpContext, QStringLiteral("Choix de l'axe vertical principal"), parent) {}

// Shared by the main and secondary dialogs. The radio buttons get no text here: their labels
// depend on the name of the quantity, known only in SetDonnees.
CDLOGGrapheCinetiqueAxeY::CDLOGGrapheCinetiqueAxeY(int templateId, int helpContext, const QString& titre,
                                                   QWidget* parent)
    : CADDialog(templateId, parent) {
    setWindowTitle(titre);
    SetHelpContext(helpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    // Stays empty in the main dialog; the secondary one puts its usage group here, above the
    // choices.
    m_haut = new QWidget(this);
    auto* lh = new QVBoxLayout(m_haut);
    lh->setContentsMargins(0, 0, 0, 0);
    contenu->addWidget(m_haut);
    m_groupe = new QGroupBox(this);
    m_groupe->setObjectName(QStringLiteral("1898"));
    auto* g = new QGridLayout(m_groupe);
    m_radios = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(m_groupe);
        r->setObjectName(QString::number(kRadiosCinetique[i]));
        // The id given here is the value of m_choix, and also the grid row.
        m_radios->addButton(r, i);
        g->addWidget(r, i, 0, 1, 3);
    }
    m_libelleDeltaT = new QLabel(QStringLiteral("delta t ="), m_groupe);
    m_libelleDeltaT->setObjectName(QStringLiteral("1907"));
    m_deltaT = new QLineEdit(m_groupe);
    m_deltaT->setObjectName(QStringLiteral("1908"));
    m_unite = new QComboBox(m_groupe);
    m_unite->setObjectName(QStringLiteral("1909"));
    // The position in this list is the time unit's code, 0 for s to 4 for an, so the order
    // matters.
    for (const char* u : {"s", "min", "h", "jour", "an"})
        m_unite->addItem(QString::fromUtf8(u));
    // The unit is only displayed beside delta t: it comes from SetDonnees and GetDonnees does not
    // return it.
    m_unite->setEnabled(false);
    g->addWidget(m_libelleDeltaT, 6, 0);
    g->addWidget(m_deltaT, 6, 1);
    g->addWidget(m_unite, 6, 2);
    m_fonction = new QLineEdit(m_groupe);
    m_fonction->setObjectName(QStringLiteral("1905"));
    m_aide = new QLabel(QStringLiteral("Editez ici la fonction que vous souhaitez. Notez G la grandeur étudiée.\n"
                                       "Vous pouvez utiliser les constantes G0 et Gfin pour les grandeurs initiales "
                                       "et en fin de réaction."),
                        m_groupe);
    m_aide->setObjectName(QStringLiteral("1906"));
    m_aide->setWordWrap(true);
    g->addWidget(m_fonction, 7, 0, 1, 3);
    g->addWidget(m_aide, 8, 0, 1, 3);
    contenu->addWidget(m_groupe);
    contenu->addStretch(1);
    QPushButton* revenir = nullptr;
    boutonsBande(this, revenir);
    connect(revenir, &QPushButton::clicked, this, &CDLOGGrapheCinetiqueAxeY::OnRevenir);
    // idClicked is emitted for user clicks only, so the setChecked call inside SetChoix does not
    // come back here.
    connect(m_radios, &QButtonGroup::idClicked, this, [this](int i) { SetChoix(i); });
    resize(480, 400);
}

// Null when no button has the id i, since QButtonGroup::button then returns null.
QRadioButton* CDLOGGrapheCinetiqueAxeY::Choix(int i) const {
    return static_cast<QRadioButton*>(m_radios->button(i));
}

// Keeps the copy that "Revenir" restores, then labels the choices. An empty name becomes "G", and
// a unit outside the list is brought to its nearest end: 7 shows "an".
void CDLOGGrapheCinetiqueAxeY::SetDonnees(const CDataAxe& ordonnee, int uniteTemps, const std::string& nom) {
    m_sauve = ordonnee;
    m_nom = nom.empty() ? "G" : nom;
    m_unite->setCurrentIndex(std::clamp(uniteTemps, 0, 4));
    m_groupe->setTitle(QString::fromStdString(GroupeReseauCinetique(m_nom)));
    const std::vector<std::string> textes = LibellesReseauCinetique(m_nom);
    // The list of labels must hold at least six texts, as the index is not checked.
    for (int i = 0; i < 6; ++i)
        m_radios->button(i)->setText(QString::fromStdString(textes[static_cast<std::size_t>(i)]));
    // Comes last because it loads the controls from m_sauve, set above.
    OnRevenir();
}

// Loads an axis into the controls. A transformation without a matching choice (negative result)
// leaves m_choix as it was. GetFonction serves two purposes: the text of the personal function for
// 1700, the value of delta t for 1800.
void CDLOGGrapheCinetiqueAxeY::charger(const CDataAxe& axe) {
    const int choix = ChoixReseau(false, axe.m_transformation);
    if (choix >= 0) m_choix = choix;
    if (axe.m_transformation == 1700) m_fonction->setText(QString::fromStdString(axe.GetFonction()));
    if (axe.m_transformation == 1800) m_dt = ParseNombre(axe.GetFonction());
    // Done for every transformation, so the field shows m_dt again even when the axis holds no
    // delta t. The function field, by contrast, keeps its text unless the axis is a 1700.
    AfficherNombre(m_deltaT, m_dt, FormatNombre(m_dt, 0, 3));
}

void CDLOGGrapheCinetiqueAxeY::OnRevenir() {
    m_axe = m_sauve;
    charger(m_axe);
    SetChoix(m_choix);
}

// Records the choice and checks its button. An id without a button is still recorded, but the
// checked button then stays as it was.
void CDLOGGrapheCinetiqueAxeY::SetChoix(int choix) {
    m_choix = choix;
    if (QAbstractButton* b = m_radios->button(choix)) b->setChecked(true);
    actualiser();
}

void CDLOGGrapheCinetiqueAxeY::actualiser() {
    for (QWidget* w : std::initializer_list<QWidget*>{m_libelleDeltaT, m_deltaT, m_unite})
        w->setVisible(m_choix == 4);
    m_fonction->setVisible(m_choix == 5);
    m_aide->setVisible(m_choix == 5);
}

// Refuses to close while the field of the current choice is invalid: the message is shown, the
// field gets the focus and the base accept is not reached. Disabled fields are skipped, which
// spares the secondary dialog from checking values it merely copies from the main axis.
void CDLOGGrapheCinetiqueAxeY::accept() {
    if (m_choix == 4 && m_deltaT->isEnabled()) {
        double dt = 0.0;
        // Written as !(dt > 0.0) so that a NaN is refused along with zero and negative numbers.
        // With "0,5" read as 0.5 the check passes; "0" does not.
        if (!LireNombreChamp(m_deltaT, dt) || !(dt > 0.0)) {
            ShowMessage("« " + m_deltaT->text().toStdString() +
                            " » n'est pas un intervalle de temps valable : tapez un nombre positif, par exemple 0,5.",
                        MessageKind::warning);
            m_deltaT->setFocus();
            return;
        }
        // The typed interval reaches m_dt only here, and GetDonnees reads m_dt, so an unconfirmed
        // entry is not returned.
        m_dt = dt;
    }
    if (m_choix == 5 && m_fonction->isEnabled()) {
        // An empty result means the function is accepted; otherwise it is the message to show.
        const std::string refus = RefusFonctionCinetique(false, m_fonction->text().toStdString(), 0);
        if (!refus.empty()) {
            ShowMessage(refus, MessageKind::error);
            m_fonction->setFocus();
            return;
        }
    }
    CADDialog::accept();
}

void CDLOGGrapheMecanismeAxeY::accept() {
    // The personal function is the last choice, 4 of the secondary dialog's five and 6 of the main
    // one's seven. isVisibleTo(this) also takes a hidden parent group into account, so a secondary
    // axis that is not used is not checked.
    const bool personnelle = m_choix == (m_secondaire ? 4 : 6) && m_fonction->isEnabled() && m_fonction->isVisibleTo(this);
    // The number of species is passed along because a mechanism's function can refer to them.
    const std::string refus = personnelle ? RefusFonctionCinetique(true, m_fonction->text().toStdString(),
                                                                   static_cast<int>(m_nomsEspeces.size()))
                                          : std::string();
    if (!refus.empty()) {
        ShowMessage(refus, MessageKind::error);
        m_fonction->setFocus();
        return;
    }
    CADDialog::accept();
}

// Writes the transformation, plus the function text for choices 4 and 5 alone; everything else in
// the caller's axis is left as it was. Choice 4 stores delta t as text in the function, the form
// charger reads back.
void CDLOGGrapheCinetiqueAxeY::GetDonnees(CDataAxe& ordonnee) const {
    ordonnee.m_transformation = TransformationReseau(false, m_choix);
    if (m_choix == 4) ordonnee.SetFonction(FormatNombre(m_dt, 0, 3));
    if (m_choix == 5) ordonnee.SetFonction(m_fonction->text().toStdString());
}

CDLOGGrapheCinetiqueAxeYY::CDLOGGrapheCinetiqueAxeYY(QWidget* parent)
    : CDLOGGrapheCinetiqueAxeY(kTemplateId, kHelpContext, QStringLiteral("Choix de l'axe vertical secondaire"),
                               parent) {
    m_haut->layout()->addWidget(groupeUsage(this, m_usages));
    connect(m_usages, &QButtonGroup::idClicked, this, [this](int usage) {
        // A click on "own data" starts from the first choice instead of the one copied from the
        // main axis: after usage 1 has shown choice 3, it gives 0. SetUsage called from code keeps
        // m_choix.
        if (usage == 2) m_choix = 0;
        SetUsage(usage);
    });
}

// The usage button must be checked before the base SetDonnees runs, because that call ends by
// refreshing the controls and the refresh reads the usage.
void CDLOGGrapheCinetiqueAxeYY::SetDonnees(const CDataAxe& secondaire, int mode, const CDataAxe& principal,
                                           int uniteTemps, const std::string& nom) {
    m_principal = principal;
    m_mode = std::clamp(mode, 0, 2);
    m_usages->button(m_mode)->setChecked(true);
    // The abscissa of G(t + delta t) is G(t), not time: no particular data then.
    m_usages->button(2)->setEnabled(principal.m_transformation != 1800);
    CDLOGGrapheCinetiqueAxeY::SetDonnees(secondaire, uniteTemps, nom);
    // The base call has just loaded the secondary axis's own settings; in mode 1 they are replaced
    // by those of the main axis.
    if (m_mode == 1) SetUsage(1);
}

// checkedId() is -1 when nothing is checked, which counts as usage 0.
int CDLOGGrapheCinetiqueAxeYY::GetUsage() const {
    return std::max(0, m_usages->checkedId());
}

// The usage must be 0, 1 or 2, as the button is used without a null check. Usage 1 copies the main
// axis into the controls; the others keep the current choice.
void CDLOGGrapheCinetiqueAxeYY::SetUsage(int usage) {
    m_usages->button(usage)->setChecked(true);
    if (usage == 1) {
        charger(m_principal);
        // charger keeps the former choice when it finds no match, which would leave the secondary
        // axis's own one on display; here no match gives choice 0.
        m_choix = std::max(0, ChoixReseau(false, m_principal.m_transformation));
    }
    SetChoix(m_choix);
}

// The base sets visibility from the choice, then the usage is applied on top: 0 hides the group, 1
// shows it greyed, 2 makes it editable. Disabling the two fields is also what makes accept skip
// them.
void CDLOGGrapheCinetiqueAxeYY::actualiser() {
    CDLOGGrapheCinetiqueAxeY::actualiser();
    const int usage = GetUsage();
    m_groupe->setVisible(usage != 0);
    for (int i = 0; i < 6; ++i)
        m_radios->button(i)->setEnabled(usage == 2);
    for (QWidget* w : std::initializer_list<QWidget*>{m_deltaT, m_fonction})
        w->setEnabled(usage == 2);
}

// The axis is written whatever the usage. With usage 1 it receives the main axis's choice, and
// with usage 0 the mode alone tells that it is not drawn.
void CDLOGGrapheCinetiqueAxeYY::GetDonnees(CDataAxe& secondaire, int& mode) const {
    mode = GetUsage();
    CDLOGGrapheCinetiqueAxeY::GetDonnees(secondaire);
}

// --- mechanism -------------------------------------------------------------------------------------------

CDLOGGrapheMecanismeAxeY::CDLOGGrapheMecanismeAxeY(QWidget* parent)
    : CDLOGGrapheMecanismeAxeY(false, kTemplateId, kHelpContext, QStringLiteral("Choix des axes du graphe"), parent) {}

// With `secondaire` true, neither the abscissa buttons nor the species lists are created, which is
// why the methods below test m_abscisses and m_especes for null.
CDLOGGrapheMecanismeAxeY::CDLOGGrapheMecanismeAxeY(bool secondaire, int templateId, int helpContext,
                                                   const QString& titre, QWidget* parent)
    : CADDialog(templateId, parent), m_secondaire(secondaire) {
    setWindowTitle(titre);
    SetHelpContext(helpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    if (!secondaire) {
        m_groupeAbscisse = new QGroupBox(QStringLiteral("En abscisse"), this);
        auto* a = new QGridLayout(m_groupeAbscisse);
        m_abscisses = new QButtonGroup(this);
        // The positions are the abscissa codes: 0 time, 1 concentration, 2 its logarithm. The two
        // lists created below sit on rows 1 and 2, so abscissa k uses m_especes[k - 1].
        const std::pair<int, const char*> choix[] = {
            {1014, "temps"}, {1012, "Concentration en :"}, {1013, "ln Concentration en :"}};
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(choix[i].second), m_groupeAbscisse);
            r->setObjectName(QString::number(choix[i].first));
            m_abscisses->addButton(r, i);
            a->addWidget(r, i, 0);
        }
        for (int i = 0; i < 2; ++i) {
            m_especes[i] = new QComboBox(m_groupeAbscisse);
            m_especes[i]->setObjectName(QString::number(1010 + i));
            a->addWidget(m_especes[i], i + 1, 1);
            // Both lists name the same species.
            connect(m_especes[i], &QComboBox::currentIndexChanged, this, [this, i](int n) {
                // Without the blocker, setting the other list would call this handler again from
                // its side.
                const QSignalBlocker bloque(m_especes[1 - i]);
                m_especes[1 - i]->setCurrentIndex(n);
            });
        }
        connect(m_abscisses, &QButtonGroup::idClicked, this, [this] { actualiser(); });
        contenu->addWidget(m_groupeAbscisse);
    }
    m_groupe = new QGroupBox(secondaire ? QString() : QStringLiteral("En ordonnée :"), this);
    m_groupe->setObjectName(QStringLiteral("1898"));
    auto* g = new QGridLayout(m_groupe);
    m_radios = new QButtonGroup(this);
    // The position is the value of m_choix, and it differs between the two arrays: 4 is IdC/dtI
    // here but the personal function in `second`. Loading and writing therefore use different
    // conversions depending on m_secondaire.
    const std::pair<int, const char*> principal[] = {{1899, "C"},         {1900, "ln (C)"},    {1901, "1/C"},
                                                     {1902, "dC/dt"},     {1904, "IdC/dtI"},   {1908, "ln IdC/dtI"},
                                                     {1903, "fonction personnelle"}};
    const std::pair<int, const char*> second[] = {{1899, "C en fonction de t"},
                                                  {1900, "ln (C) en fonction de t"},
                                                  {1901, "1/C en fonction de t"},
                                                  {1902, "dC/dt en fonction de t"},
                                                  {1903, "fonction personnelle en fonction de t"}};
    // Number of choices, and also the first grid row free for the function, its help and its note.
    const int n = secondaire ? 5 : 7;
    for (int i = 0; i < n; ++i) {
        const auto& c = secondaire ? second[i] : principal[i];
        auto* r = new QRadioButton(QString::fromUtf8(c.second), m_groupe);
        r->setObjectName(QString::number(c.first));
        m_radios->addButton(r, i);
        g->addWidget(r, i, 0);
    }
    m_grille = new CADTable(m_groupe);
    m_grille->CreateTable(QRect(0, 0, 50, 50), m_groupe, 1234, 1, false);
    m_grille->SetCols(1, true);
    m_grille->SetSideHeadingWidth(0);
    m_grille->SetCellText(0, -1, "Espèces à représenter :");
    m_grille->m_growRows = false;
    m_grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grille->setMinimumSize(200, 140);
    g->addWidget(m_grille, 0, 1, n, 1);
    m_fonction = new QLineEdit(m_groupe);
    m_fonction->setObjectName(QStringLiteral("1905"));
    m_aide = new QLabel(QStringLiteral("Editez ici la fonction que vous souhaitez. Notez t le temps. "), m_groupe);
    m_aide->setObjectName(QStringLiteral("1906"));
    m_note = new QLabel(m_groupe);
    m_note->setObjectName(QStringLiteral("1907"));
    m_note->setWordWrap(true);
    g->addWidget(m_fonction, n, 0, 1, 2);
    g->addWidget(m_aide, n + 1, 0, 1, 2);
    g->addWidget(m_note, n + 2, 0, 1, 2);
    contenu->addWidget(m_groupe, 1);
    QPushButton* revenir = nullptr;
    boutonsBande(this, revenir);
    connect(revenir, &QPushButton::clicked, this, &CDLOGGrapheMecanismeAxeY::OnRevenir);
    connect(m_radios, &QButtonGroup::idClicked, this, [this](int i) { SetChoix(i); });
    resize(520, 520);
}

// Sets the species names and the number of table rows before OnRevenir, which relies on both to
// place the ticks.
void CDLOGGrapheMecanismeAxeY::SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee,
                                          const std::vector<std::string>& especes) {
    m_xSauve = abscisse;
    m_ySauve = ordonnee;
    m_nomsEspeces = especes;
    const int n = static_cast<int>(especes.size());
    m_grille->SetNumberRows(n);
    for (int i = 0; i < n; ++i) {
        // CADTable's own calls take the column first, then the row; Qt's item() below takes the
        // row first.
        m_grille->SetCellType(0, i, CADTable::kTypeCaseACocher);
        if (QTableWidgetItem* cellule = m_grille->item(i, 0))
            cellule->setData(CADTable::kCellLabelRole, QString::fromStdString(especes[static_cast<std::size_t>(i)]));
    }
    for (QComboBox* c : m_especes) {
        if (!c) continue;
        // Clearing and refilling a list changes its current index, which would otherwise be passed
        // on to the other list half-way through the filling.
        const QSignalBlocker bloque(c);
        c->clear();
        for (const std::string& e : especes)
            c->addItem(QString::fromStdString(e));
    }
    m_note->setText(QString::fromStdString(NoteEspecesMecanisme(especes)));
    OnRevenir();
}

// Sets the choice from the axis, with the conversion that suits the dialog's set of buttons. A
// negative result keeps the current choice, and only a 1700 replaces the function text.
void CDLOGGrapheMecanismeAxeY::chargerOrdonnee(const CDataAxe& axe) {
    const int choix = m_secondaire ? ChoixReseau(true, axe.m_transformation) : ChoixAxeMecanisme(axe.m_transformation);
    if (choix >= 0) m_choix = choix;
    if (axe.m_transformation == 1700) m_fonction->setText(QString::fromStdString(axe.GetFonction()));
}

// Turns the saved abscissa into a button and a species. For example a concentration with
// transformation 1500 and m_item 2 checks the logarithm and selects the third species; a time
// abscissa selects the first.
void CDLOGGrapheMecanismeAxeY::chargerAxes() {
    chargerOrdonnee(m_y);
    int abscisse = 0;
    int espece = 0;
    if (m_x.m_grandeur == kGrandeurConcentration) {
        abscisse = m_x.m_transformation == 1500 ? 2 : 1;
        espece = m_x.m_item;
    }
    for (QComboBox* c : m_especes)
        if (c) c->setCurrentIndex(espece);
    if (m_abscisses) m_abscisses->button(abscisse)->setChecked(true);
}

// Restores both axes and the ticks from the saved copies. The table stores a ticked box as the
// text "1" and an unticked one as "0", the form ecrireOrdonnee reads.
void CDLOGGrapheMecanismeAxeY::OnRevenir() {
    m_x = m_xSauve;
    m_y = m_ySauve;
    const std::vector<bool> coches = CochesDeSelection(m_y.GetListeCourbes(), static_cast<int>(m_nomsEspeces.size()));
    for (std::size_t i = 0; i < coches.size(); ++i)
        m_grille->SetCellText(0, static_cast<int>(i), coches[i] ? "1" : "0");
    chargerAxes();
    SetChoix(m_choix);
}

void CDLOGGrapheMecanismeAxeY::SetChoix(int choix) {
    m_choix = choix;
    if (QAbstractButton* b = m_radios->button(choix)) b->setChecked(true);
    actualiser();
}

// The secondary dialog has no abscissa buttons and answers 0, time.
int CDLOGGrapheMecanismeAxeY::GetAbscisse() const {
    return m_abscisses ? std::max(0, m_abscisses->checkedId()) : 0;
}

// The abscissa must be 0, 1 or 2 when the buttons exist. Checking a button from code does not emit
// idClicked, hence the explicit refresh.
void CDLOGGrapheMecanismeAxeY::SetAbscisse(int abscisse) {
    if (m_abscisses) m_abscisses->button(abscisse)->setChecked(true);
    actualiser();
}

// The personal function and the species table exclude each other on screen. Of the two species
// lists, only the one beside the checked abscissa is shown, and neither for time.
void CDLOGGrapheMecanismeAxeY::actualiser() {
    const bool personnelle = m_choix == (m_secondaire ? 4 : 6);
    m_fonction->setVisible(personnelle);
    m_aide->setVisible(personnelle);
    m_note->setVisible(personnelle);
    m_grille->setVisible(!personnelle);
    if (m_especes[0]) {
        m_especes[0]->setVisible(GetAbscisse() == 1);
        m_especes[1]->setVisible(GetAbscisse() == 2);
    }
}

// The ticks are written even when the table is hidden by the personal function, so the selection
// is kept. The function text is written for a 1700 only; otherwise the axis keeps the one it had.
void CDLOGGrapheMecanismeAxeY::ecrireOrdonnee(CDataAxe& axe) const {
    axe.m_transformation = m_secondaire ? TransformationReseau(true, m_choix) : TransformationAxeMecanisme(m_choix);
    if (axe.m_transformation == 1700) axe.SetFonction(m_fonction->text().toStdString());
    std::vector<bool> coches;
    for (int i = 0; i < m_grille->GetNumberRows(); ++i)
        coches.push_back(m_grille->GetCellText(0, i) == "1");
    axe.SetListeCourbes(SelectionDeCoches(coches));
}

// Reverse of chargerAxes. With the logarithm checked and the second species selected, it writes
// m_item 1 and transformation 1500. For time, m_item is left as it was.
void CDLOGGrapheMecanismeAxeY::GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const {
    ecrireOrdonnee(ordonnee);
    const int choix = GetAbscisse();
    if (choix == 0) {
        abscisse.m_grandeur = kGrandeurTemps;
        abscisse.m_transformation = -1;
    } else {
        abscisse.m_grandeur = kGrandeurConcentration;
        // A list without a selection has index -1, which becomes species 0.
        abscisse.m_item = std::max(0, m_especes[choix - 1]->currentIndex());
        abscisse.m_transformation = choix == 2 ? 1500 : -1;
    }
}

CDLOGGrapheMecanismeAxeYY::CDLOGGrapheMecanismeAxeYY(QWidget* parent)
    : CDLOGGrapheMecanismeAxeY(true, kTemplateId, kHelpContext, QStringLiteral("Choix de l'axe vertical secondaire"),
                               parent) {
    m_aide->setText(QStringLiteral("Editez ici la fonction que vous souhaitez. Notez t le temps."));
    QGroupBox* groupe = groupeUsage(this, m_usages);
    // The base constructor keeps no pointer to its main layout, so it is found as the one that
    // contains m_groupe; the usage group is then inserted at its top.
    for (QVBoxLayout* l : findChildren<QVBoxLayout*>())
        if (l->indexOf(m_groupe) >= 0) {
            l->insertWidget(0, groupe);
            break;
        }
    connect(m_usages, &QButtonGroup::idClicked, this, [this](int usage) {
        // As in the kinetics dialog, a click on "own data" drops the choice copied from the main
        // axis.
        if (usage == 2) m_choix = 0;
        SetUsage(usage);
    });
}

// The usage is checked before the base call, whose refresh reads it. An empty axis stands for the
// abscissa, which this dialog does not show.
void CDLOGGrapheMecanismeAxeYY::SetDonnees(const CDataAxe& secondaire, const std::vector<std::string>& especes, int mode,
                                           const CDataAxe& principal) {
    m_principal = principal;
    m_mode = std::clamp(mode, 0, 2);
    m_usages->button(m_mode)->setChecked(true);
    CDLOGGrapheMecanismeAxeY::SetDonnees(CDataAxe(), secondaire, especes);
    if (m_mode == 1) SetUsage(1);
}

// Loads the ordinate alone, since there are no abscissa controls to fill.
void CDLOGGrapheMecanismeAxeYY::chargerAxes() {
    chargerOrdonnee(m_y);
}

int CDLOGGrapheMecanismeAxeYY::GetUsage() const {
    return std::max(0, m_usages->checkedId());
}

// Usage 1 takes over the main axis's choice and function. A main transformation that the secondary
// axis cannot match gives a negative result and falls back to choice 0, C. The usage must be 0, 1
// or 2.
void CDLOGGrapheMecanismeAxeYY::SetUsage(int usage) {
    m_usages->button(usage)->setChecked(true);
    if (usage == 1) {
        const int choix = ChoixReseau(true, m_principal.m_transformation);
        m_choix = std::max(0, choix);
        if (m_principal.m_transformation == 1700) m_fonction->setText(QString::fromStdString(m_principal.GetFonction()));
    }
    SetChoix(m_choix);
}

// The base decides visibility from the choice alone and would show the table or the function even
// for an unused axis, so each is set again here with the usage included. The table is not
// disabled: in usage 1 the choices are greyed but species can still be ticked.
void CDLOGGrapheMecanismeAxeYY::actualiser() {
    CDLOGGrapheMecanismeAxeY::actualiser();
    const int usage = GetUsage();
    const bool personnelle = m_choix == 4;
    m_groupe->setVisible(usage != 0);
    m_grille->setVisible(usage != 0 && !personnelle);
    for (QWidget* w : std::initializer_list<QWidget*>{m_fonction, m_aide, m_note})
        w->setVisible(usage != 0 && personnelle);
    for (int i = 0; i < 5; ++i)
        m_radios->button(i)->setEnabled(usage == 2);
    m_fonction->setEnabled(usage == 2);
}

void CDLOGGrapheMecanismeAxeYY::GetDonnees(CDataAxe& secondaire, int& mode) const {
    mode = GetUsage();
    ecrireOrdonnee(secondaire);
}

// --- registration ----------------------------------------------------------------------------------------

void RegisterDialoguesAxesCinetique() {
    CDialoguesAxes& dialogues = GetDialoguesAxes();
    // The pattern of the four handlers: fill the dialog, run it, and write to d only when it was
    // accepted. A cancelled dialog returns false and leaves d untouched. Here modeEtude carries
    // the time unit and texteEtude the name of the quantity.
    dialogues.Register(DialogueAxe::CinetiqueAxeY, [](CDonneesAxes& d) {
        CDLOGGrapheCinetiqueAxeY dlg(QApplication::activeWindow());
        dlg.SetDonnees(d.ordonnee, d.modeEtude, d.texteEtude);
        const CDonneesAxes donnees = d;
        CDonneesAxes montre = d;
        // Read before the dialog runs, `montre` holds what it returns when nothing is edited. That
        // can differ from the data received, for instance when delta t has been through
        // FormatNombre. Taken after ExecDialog, it would include the user's changes.
        dlg.GetDonnees(montre.ordonnee);
        if (ExecDialog(dlg) != QDialog::Accepted) return false;
        dlg.GetDonnees(d.ordonnee);
        // Gets the three states together: the result, the untouched output and the original data.
        RendSiInchange(d, montre, donnees);
        return true;
    });
    dialogues.Register(DialogueAxe::CinetiqueAxeYY, [](CDonneesAxes& d) {
        CDLOGGrapheCinetiqueAxeYY dlg(QApplication::activeWindow());
        // The main axis, d.ordonnee, is only read, to be shown in usage 1; the handler writes back
        // the secondary axis and its mode.
        dlg.SetDonnees(d.ordonneeSecondaire, d.modeYY, d.ordonnee, d.modeEtude, d.texteEtude);
        const CDonneesAxes donnees = d;
        CDonneesAxes montre = d;
        dlg.GetDonnees(montre.ordonneeSecondaire, montre.modeYY);
        if (ExecDialog(dlg) != QDialog::Accepted) return false;
        dlg.GetDonnees(d.ordonneeSecondaire, d.modeYY);
        RendSiInchange(d, montre, donnees);
        return true;
    });
    dialogues.Register(DialogueAxe::MecanismeAxeY, [](CDonneesAxes& d) {
        CDLOGGrapheMecanismeAxeY dlg(QApplication::activeWindow());
        // The first list holds the species names, so `listes` must not be empty. This handler
        // returns both the abscissa and the ordinate.
        dlg.SetDonnees(d.abscisse, d.ordonnee, d.listes[0]);
        const CDonneesAxes donnees = d;
        CDonneesAxes montre = d;
        dlg.GetDonnees(montre.abscisse, montre.ordonnee);
        if (ExecDialog(dlg) != QDialog::Accepted) return false;
        dlg.GetDonnees(d.abscisse, d.ordonnee);
        RendSiInchange(d, montre, donnees);
        return true;
    });
    dialogues.Register(DialogueAxe::MecanismeAxeYY, [](CDonneesAxes& d) {
        CDLOGGrapheMecanismeAxeYY dlg(QApplication::activeWindow());
        // The argument order differs from the kinetics version: the species come before the mode
        // and the main axis last.
        dlg.SetDonnees(d.ordonneeSecondaire, d.listes[0], d.modeYY, d.ordonnee);
        const CDonneesAxes donnees = d;
        CDonneesAxes montre = d;
        dlg.GetDonnees(montre.ordonneeSecondaire, montre.modeYY);
        if (ExecDialog(dlg) != QDialog::Accepted) return false;
        dlg.GetDonnees(d.ordonneeSecondaire, d.modeYY);
        RendSiInchange(d, montre, donnees);
        return true;
    });
}
