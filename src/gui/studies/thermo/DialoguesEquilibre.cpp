/*
 * Builds the dialogs that choose what an equilibrium study draws: a family of curves, the main and
 * secondary axes of a graph, and a 3D surface. They share two groups of controls, one for the
 * ordinate and one for the abscissa, which follow the same cycle: SetEspeces fills the lists,
 * Charge shows a stored axis, Verifie refuses a bad entry with a message, and Ecrit puts the
 * controls back into an axis. List positions are turned into quantity codes and back, so the order
 * of the entries matters throughout. The dialogs work on copies, and the study or the axes passed
 * in change only after "Valider" is accepted.
 */
#include "gui/studies/thermo/DialoguesEquilibre.h"

#include "core/calculator/FormulePerso.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/thermo/equilibrium/FonctionEquilibre.h"
#include "core/studies/thermo/equilibrium/GrandeursEquilibre.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TitreGrandeur.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/GrilleCases.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A real shown with nine digits, read back whole while its text is unchanged.
void afficherReel(QLineEdit* champ, double v) {
    AfficherNombre(champ, v, FormatNombre(v, 1, 9));
}

QComboBox* combo(int id, QWidget* parent) {
    auto* c = new QComboBox(parent);
    // The numeric id becomes the object name in decimal, as for the other controls made here, so a
    // control can be found from its id.
    c->setObjectName(QString::number(id));
    c->setMinimumWidth(240);
    return c;
}

bool lire(QLineEdit* champ, const char* nom, double& v) {
    if (LireChampNombre(champ, nom, v)) return true;
    // The focus goes to the refused field so that the user can correct it at once.
    champ->setFocus();
    return false;
}

} // namespace

// --- shared axis groups ---------------------------------------------------------------------------------------

namespace {

// Four radios (the quantity, ln, inverse, the user's function) with ids from the first.
std::vector<QRadioButton*> radiosTransformation(QWidget* parent, QGridLayout* l, int ligne, int idPremier,
                                                const char* quantite) {
    const QString q = QString::fromUtf8(quantite);
    const QString textes[] = {q + QStringLiteral(" choisie"), QStringLiteral("ln (") + q + QStringLiteral(")"),
                              QStringLiteral("1/") + q, QStringLiteral("fonction personnelle de l'") + q};
    // The exclusive group makes the four radios one choice. They fill two rows of two, each radio
    // spanning two columns: radio 3 goes to row ligne + 1, column 2, and takes the id idPremier +
    // 3.
    auto* groupe = new QButtonGroup(parent);
    std::vector<QRadioButton*> radios;
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(textes[i], parent);
        r->setObjectName(QString::number(idPremier + i));
        groupe->addButton(r, i);
        l->addWidget(r, ligne + i / 2, (i % 2) * 2, 1, 2);
        radios.push_back(r);
    }
    // One radio is checked from the start, so the exclusive group has a choice from then on and
    // radioCochee's final 0 is only a fallback.
    radios[0]->setChecked(true);
    return radios;
}

int radioCochee(const std::vector<QRadioButton*>& radios) {
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

QLabel* libelle(const QString& texte, int id, QWidget* parent) {
    auto* l = new QLabel(texte, parent);
    // An id of 0 leaves the label without an object name.
    if (id > 0) l->setObjectName(QString::number(id));
    l->setWordWrap(true);
    return l;
}

// "Revenir" (3032) in the band, before "Annuler" and "Valider": the dialog's data as it received them.
QPushButton* boutonRevenir(CADDialog* dialogue) {
    auto* bouton = new QPushButton(QStringLiteral("Revenir"), dialogue->GetBand());
    bouton->setObjectName(QStringLiteral("3032"));
    CADDialog::StyleButton(bouton, QString::fromUtf8(CADDialog::kTipRevenir));
    // Without this, Enter pressed while the button has the focus would trigger it and throw away
    // the edits.
    bouton->setAutoDefault(false);
    dialogue->GetBandLayout()->addWidget(bouton);
    return bouton;
}

// False (message shown) for a quantity taken at an extent against another abscissa.
bool AbscisseConvient(int ordonnee, int abscisse) {
    // An ordinate that does not need the extent goes with every abscissa, so the abscissa's code
    // is looked at only for those that do.
    if (!ExigeAvancement(ordonnee) || abscisse == kAvancementEquilibre.code) return true;
    ShowMessage(MessageExigeAvancement(ordonnee), MessageKind::warning);
    return false;
}

// An empty function is asked for; one naming what its help does not list is refused.
bool fonctionEditee(const QLineEdit* fonction, const char* message, bool ordonnee) {
    if (fonction->text().trimmed().isEmpty()) {
        ShowMessage(message, MessageKind::warning);
        return false;
    }
    // The text is parsed as typed: trimming serves only the test for emptiness above. The flag
    // ordonnee picks the names the formula may use, Y on the vertical axis and X on the abscissa.
    const std::string texte = S(fonction->text());
    if (FormulePersoLisible(texte, RemplacementsFonctionEquilibre(ordonnee))) return true;
    ShowMessage(MessageFormuleIllisible(texte), MessageKind::error);
    return false;
}

} // namespace

// The curve builder gives the function its variable, R and T0 only: no amount of a species.
const char* const kAideFonctionAbscisse =
    "R vaut 8,314 J/(K.mol) et T0 298 K. La fonction ne connaît pas d'autre nom que X, R et T0 "
    "(exemple : 1000/X).";
const char* const kAideFonctionOrdonnee =
    "R vaut 8,314 J/(K.mol) et T0 298 K. La fonction ne connaît pas d'autre nom que Y, R et T0 "
    "(exemple : R*T0*ln(Y)) ; pour une quantité ou une fraction molaire, Y est celle de l'espèce représentée.";

CGroupeOrdonneeEquilibre::CGroupeOrdonneeEquilibre(const QString& titre, const QString& texteChoix, QWidget* parent)
    : QGroupBox(titre, parent) {
    setObjectName(QStringLiteral("1899"));
    auto* l = new QGridLayout(this);
    l->addWidget(libelle(texteChoix, 0, this), 0, 0, 1, 2);
    m_combo = combo(kOrdonnee, this);
    // This entry at position 0 shifts the table by one: combo index i stands for
    // kOrdonneesEquilibre[i - 1]. GetCode takes the shift away and Charge adds it.
    m_combo->addItem(QStringLiteral("???"));
    for (const auto& g : kOrdonneesEquilibre)
        m_combo->addItem(QString::fromUtf8(g.titre));
    l->addWidget(m_combo, 0, 2, 1, 2);
    m_radios = radiosTransformation(this, l, 1, kTransformation, "ordonnée");
    m_radios[3]->setText(QStringLiteral("fonction personnelle de l'ordonnee"));
    m_fonction = CreerChamp(this, kFonction);
    l->addWidget(m_fonction, 3, 0, 1, 4);
    m_libelleFonction = libelle(QStringLiteral("Editez ici la fonction que vous souhaitez. Notez Y l'ordonnée. "
                                               "Vous pouvez utiliser les constantes R, T0."),
                                kLibelleFonction, this);
    l->addWidget(m_libelleFonction, 4, 0, 1, 4);
    m_aide = libelle(QString::fromUtf8(kAideFonctionOrdonnee), kAideFonction, this);
    l->addWidget(m_aide, 5, 0, 1, 4);
    m_grille = new CGrilleCases(this);
    m_grille->setObjectName(QString::number(kEspeces));
    m_grille->setMinimumSize(220, 110);
    l->addWidget(m_grille, 6, 0, 1, 4);
    l->setRowStretch(7, 1);
    // Connected last, because filling the combo and checking the first radio already emit signals,
    // while actualiser needs the function field, its labels and the grid to exist.
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { actualiser(); });
    for (QRadioButton* r : m_radios)
        connect(r, &QRadioButton::toggled, this, [this] { actualiser(); });
}

void CGroupeOrdonneeEquilibre::SetEspeces(const std::vector<std::string>& especes) {
    // Kept beside the grid so that Verifie can tell a reaction without species from one where no
    // box is ticked. The rows must exist before Charge, which ticks them.
    m_especes = especes;
    m_grille->InitialiseColonne("Espèces à représenter :", especes);
}

int CGroupeOrdonneeEquilibre::GetCode() const {
    const int i = m_combo->currentIndex() - 1;
    return i >= 0 && i < int(std::size(kOrdonneesEquilibre)) ? kOrdonneesEquilibre[i].code : -1;
}

int CGroupeOrdonneeEquilibre::GetTransformation() const {
    return kTransformationsEquilibre[radioCochee(m_radios)];
}

void CGroupeOrdonneeEquilibre::actualiser() {
    const int code = GetCode();
    // Codes 8 and 49 are the ones drawn per species, so the grid is shown for them alone. Verifie
    // and Ecrit test the same two codes: a new per-species quantity has to be added in all three
    // places.
    m_grille->setVisible(code == 8 || code == 49);
    const bool fonction = m_radios[3]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_fonction, m_libelleFonction, m_aide})
        w->setVisible(fonction);
}

void CGroupeOrdonneeEquilibre::ChargeTransformation(int code, const std::string& fonction) {
    m_radios[std::size_t(RadioTransformation(code))]->setChecked(true);
    // 1700 is the code of the user's function. For another code the text already in the field is
    // kept, though hidden.
    if (code == 1700) m_fonction->setText(Q(fonction));
    actualiser();
}

void CGroupeOrdonneeEquilibre::Charge(const CDataAxe& axe) {
    int index = 0;
    for (int i = 0; i < int(std::size(kOrdonneesEquilibre)); ++i)
        if (kOrdonneesEquilibre[i].code == axe.m_grandeur && index == 0) index = i + 1;
    m_combo->setCurrentIndex(index);
    m_radios[std::size_t(RadioTransformation(axe.m_transformation))]->setChecked(true);
    m_fonction->setText(Q(axe.GetFonction()));
    m_grille->ChargeSelection(axe.GetListeCourbes());
    // Called outright because setCurrentIndex and setChecked emit nothing when the value stays the
    // same, and the visibility must be right even then.
    actualiser();
}

bool CGroupeOrdonneeEquilibre::Verifie() {
    const int code = GetCode();
    if (code < 0) {
        ShowMessage("Choisissez la grandeur portée sur l'axe vertical.", MessageKind::warning);
        return false;
    }
    // With no species there is nothing to tick, so the test is skipped instead of blocking the
    // dialog.
    if ((code == 8 || code == 49) && !m_especes.empty() && m_grille->GetSelection().empty()) {
        ShowMessage("Cochez au moins une espèce.", MessageKind::warning);
        return false;
    }
    if (m_radios[3]->isChecked()) {
        if (!fonctionEditee(m_fonction, "Editez la fonction personnelle de l'ordonnée.", true)) {
            m_fonction->setFocus();
            return false;
        }
    }
    return true;
}

// Call Verifie first: without a chosen quantity the code written is -1. Fields of the axis that
// have no control here, such as its scale, keep their values.
void CGroupeOrdonneeEquilibre::Ecrit(CDataAxe& axe) const {
    const int code = GetCode();
    axe.m_grandeur = code;
    axe.m_item = 0;
    axe.m_transformation = GetTransformation();
    axe.SetFonction(S(m_fonction->text()));
    // The list is emptied for a quantity that is not drawn per species, so boxes left ticked in
    // the hidden grid do not reach the axis.
    axe.SetListeCourbes(code == 8 || code == 49 ? m_grille->GetSelection() : std::string());
}

CGroupeAbscisseEquilibre::CGroupeAbscisseEquilibre(QWidget* parent)
    : QGroupBox(QStringLiteral("En abscisse :"), parent) {
    setObjectName(QStringLiteral("1898"));
    auto* l = new QGridLayout(this);
    l->addWidget(libelle(QStringLiteral("Choix de l'abscisse :"), 1150, this), 0, 0, 1, 2);
    m_combo = combo(kAbscisse, this);
    l->addWidget(m_combo, 0, 2, 1, 3);
    m_radios = radiosTransformation(this, l, 1, kTransformation, "abscisse");
    m_fonction = CreerChamp(this, kFonction);
    l->addWidget(m_fonction, 3, 0, 1, 5);
    m_libelleFonction = libelle(QStringLiteral("Editez ici la fonction que vous souhaitez. Notez X l'abscisse. "
                                               "Vous pouvez utiliser les constantes R, T0."),
                                kLibelleFonction, this);
    l->addWidget(m_libelleFonction, 4, 0, 1, 5);
    m_aide = libelle(QString::fromUtf8(kAideFonctionAbscisse), kAideFonction, this);
    l->addWidget(m_aide, 5, 0, 1, 5);
    l->addWidget(libelle(QStringLiteral("variable de :"), 1151, this), 6, 0);
    m_minimum = CreerChamp(this, kMinimum);
    l->addWidget(m_minimum, 6, 1);
    l->addWidget(libelle(QStringLiteral("à :"), 1152, this), 6, 2);
    m_maximum = CreerChamp(this, kMaximum);
    l->addWidget(m_maximum, 6, 3);
    m_unite = libelle(QString(), kUnite, this);
    m_unite->setMinimumWidth(40);
    l->addWidget(m_unite, 6, 4);
    l->setRowStretch(7, 1);
    // This signal also comes from setCurrentIndex, so it refreshes only the unit. Were it to bring
    // the range too, loading an axis would overwrite the bounds on show.
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { uniteEtPlage(false); });
    // Only the user's choice brings the quantity's own range: a stored one stays shown.
    connect(m_combo, &QComboBox::activated, this, [this] { uniteEtPlage(true); });
    for (QRadioButton* r : m_radios)
        connect(r, &QRadioButton::toggled, this, [this] { actualiser(); });
    actualiser();
}

void CGroupeAbscisseEquilibre::SetEspeces(const std::vector<std::string>& especes) {
    // clear and addItem would emit index changes while m_codes is out of step with the combo. The
    // unit is therefore not refreshed here: Charge does it afterwards.
    const QSignalBlocker bloque(m_combo);
    m_combo->clear();
    m_codes = {-1};
    m_combo->addItem(QStringLiteral("???"));
    for (int i = 0; i < 3; ++i) {
        m_combo->addItem(QString::fromUtf8(kParametresEquilibre[i].titre));
        m_codes.push_back(kParametresEquilibre[i].code);
    }
    for (const auto& e : especes) {
        m_combo->addItem(Q("n(" + e + ")initial"));
        m_codes.push_back(8);
    }
    m_combo->addItem(QString::fromUtf8(kAvancementEquilibre.titre));
    m_codes.push_back(kAvancementEquilibre.code);
}

int CGroupeAbscisseEquilibre::GetCode() const {
    // The code does not say which species an initial amount belongs to; Ecrit stores that in
    // m_item.
    const int i = m_combo->currentIndex();
    return i >= 0 && i < int(m_codes.size()) ? m_codes[std::size_t(i)] : -1;
}

void CGroupeAbscisseEquilibre::actualiser() {
    const bool fonction = m_radios[3]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_fonction, m_libelleFonction, m_aide})
        w->setVisible(fonction);
}

void CGroupeAbscisseEquilibre::uniteEtPlage(bool plage) {
    const int i = m_combo->currentIndex();
    const GrandeurEquilibre* g = i >= 0 && i < int(m_codes.size()) ? AbscisseEquilibre(m_codes[std::size_t(i)])
                                                                   : nullptr;
    // An entry without a known quantity clears the unit and leaves the two bounds as they are.
    m_unite->setText(g ? QString::fromUtf8(g->unite) : QString());
    if (g && plage) {
        afficherReel(m_minimum, g->minimum);
        afficherReel(m_maximum, g->maximum);
    }
}

void CGroupeAbscisseEquilibre::Charge(const CDataAxe& axe) {
    int index = 0;
    // Finds the first entry with the stored code, then moves on by m_item within the run of
    // amounts. With two species, code 8 and item 1 give 4 + 1 = 5, the second amount. A negative
    // item counts as 0.
    for (std::size_t i = 0; i < m_codes.size(); ++i)
        if (m_codes[i] == axe.m_grandeur && axe.m_grandeur >= 0) {
            index = static_cast<int>(i) + std::max(0, axe.m_item);
            break;
        }
    if (index >= m_combo->count() || (index > 0 && m_codes[std::size_t(index)] != axe.m_grandeur)) index = 0;
    m_combo->setCurrentIndex(index);
    // Repeated for the case where the index did not change and no signal came. The argument false
    // keeps the range for the lines below to set.
    uniteEtPlage(false);
    m_radios[std::size_t(RadioTransformation(axe.m_transformation))]->setChecked(true);
    m_fonction->setText(Q(axe.GetFonction()));
    double minimum = axe.m_echelle.m_minimum, maximum = axe.m_echelle.m_maximum;
    // An axis never set has no range yet: the quantity's own one.
    const GrandeurEquilibre* g = AbscisseEquilibre(axe.m_grandeur);
    // Written as a negation so that equal bounds, reversed bounds and a bound that is not a number
    // all count as no range. For an unknown quantity the bounds are shown as stored.
    if (!(maximum > minimum) && g) {
        minimum = g->minimum;
        maximum = g->maximum;
    }
    afficherReel(m_minimum, minimum);
    afficherReel(m_maximum, maximum);
    actualiser();
}

bool CGroupeAbscisseEquilibre::Verifie() {
    const int code = GetCode();
    if (code < 0) {
        ShowMessage("Choisissez la grandeur portée en abscisse.", MessageKind::warning);
        return false;
    }
    if (m_radios[3]->isChecked() && !fonctionEditee(m_fonction, "Editez la fonction personnelle de l'abscisse.", false)) {
        m_fonction->setFocus();
        return false;
    }
    double a = 0.0, b = 0.0;
    // The maximum is read only once the minimum is good, so the focus lands on the first faulty
    // field.
    if (!lire(m_minimum, "début de l'abscisse", a) || !lire(m_maximum, "fin de l'abscisse", b)) return false;
    if (!(b > a)) {
        ShowMessage("La fin de l'abscisse doit dépasser son début.", MessageKind::warning);
        return false;
    }
    // Codes 40, 29 and 0 are the temperature, the pressure and the volume, for which zero is
    // refused too. Testing the start is enough, as the end is already known to exceed it.
    if ((code == 40 || code == 29 || code == 0) && a <= 0.0) {
        ShowMessage("La température, la pression et le volume doivent être positifs.", MessageKind::warning);
        return false;
    }
    // An initial amount may start at zero, unlike the three quantities above. The extent has no
    // sign condition.
    if (code == 8 && a < 0.0) {
        ShowMessage("Une quantité de matière ne peut être négative.", MessageKind::warning);
        return false;
    }
    return true;
}

void CGroupeAbscisseEquilibre::Ecrit(CDataAxe& axe) const {
    const int i = m_combo->currentIndex();
    const int code = GetCode();
    int premier = i;
    while (premier > 0 && m_codes[std::size_t(premier - 1)] == code)
        --premier;
    axe.m_grandeur = code;
    axe.m_item = code < 0 ? 0 : i - premier;
    axe.m_transformation = kTransformationsEquilibre[radioCochee(m_radios)];
    axe.SetFonction(S(m_fonction->text()));
    double a = 0.0, b = 0.0;
    // A field that cannot be read leaves the axis's bound as it was. After a successful Verifie
    // both have been read once already.
    if (LireNombreChamp(m_minimum, a)) axe.m_echelle.m_minimum = a;
    if (LireNombreChamp(m_maximum, b)) axe.m_echelle.m_maximum = b;
}

// --- family --------------------------------------------------------------------------------------------------

CDLOGReseauEquilibre::CDLOGReseauEquilibre(QWidget* parent)
    : CDLOGReseau(kTemplateId,
                  QStringLiteral("Création d'un réseau de courbes pour l'étude d'un équilibre thermodynamique"),
                  kHelpContext, true, Ouverture::TableEtEtat, 1, parent) {
    // The limit comes with the message that goes with it: the figure 200 in the text has to follow
    // kMaxCourbesEquilibre.
    SetMaxCourbes(kMaxCourbesEquilibre, "Un réseau ne peut compter plus de 200 courbes : réduisez leur nombre.");
    QWidget* page = GetPageGrandeur();
    auto* l = new QHBoxLayout(page);
    m_ordonnee = new CGroupeOrdonneeEquilibre(QStringLiteral("En ordonnée :"), QStringLiteral("Choix de l'ordonnée :"),
                                              page);
    m_abscisse = new CGroupeAbscisseEquilibre(page);
    l->addWidget(m_ordonnee, 1);
    l->addWidget(m_abscisse, 1);
    // The parameter's unit beside its range on the second tab.
    m_uniteParametre = new QLabel(Controle(kIdGroupe));
    m_uniteParametre->setObjectName(QStringLiteral("1356"));
    m_uniteParametre->setMinimumWidth(40);
    // Column 4 of row 1 puts the label at the end of the range's line. If the group has another
    // kind of layout, the label stays a child of the group without a place in a grid.
    if (auto* grille = qobject_cast<QGridLayout*>(Controle(kIdGroupe)->layout()))
        grille->addWidget(m_uniteParametre, 1, 4);
    connect(static_cast<QComboBox*>(Controle(kIdChoix)), &QComboBox::currentIndexChanged, this,
            [this] { uniteParametre(); });
    resize(760, 560);
}

void CDLOGReseauEquilibre::SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& parametres,
                                      const std::vector<double>& valeurs, const std::vector<std::string>& especes) {
    // Stored before the base class receives its data, so that InitialiseGrandeur finds the species
    // when it is called.
    m_especes = especes;
    SetDonneesReseau(reseau, parametres, valeurs);
    uniteParametre();
}

void CDLOGReseauEquilibre::InitialiseGrandeur() {
    // Both lists are filled before ChargeGrandeur, which looks for the stored quantities among
    // their entries.
    m_ordonnee->SetEspeces(m_especes);
    m_abscisse->SetEspeces(m_especes);
}

void CDLOGReseauEquilibre::ChargeGrandeur() {
    const CDataGraphe& graphe = *Travail().GetDataGraphe();
    // The axes are copied, so the default choices below only fill the controls. The working graph
    // receives them through EcritGrandeur.
    CDataAxe y = graphe.GetAxeY();
    CDataAxe x = graphe.GetAxeX();
    // A family never given its quantity draws the extent against T, 300 to 500 K.
    if (y.m_grandeur <= 0) {
        // On the ordinate 0 also counts as not set, whereas on the abscissa 0 is a real code, one
        // of the three that must be positive, so only a negative value is replaced there.
        y.m_grandeur = 46;
        y.SetListeCourbes("tous");
    }
    if (x.m_grandeur < 0) {
        x.m_grandeur = 40;
        x.m_echelle.m_minimum = ParametreEquilibre(0).minimum;
        x.m_echelle.m_maximum = ParametreEquilibre(0).maximum;
    }
    m_ordonnee->Charge(y);
    m_abscisse->Charge(x);
}

bool CDLOGReseauEquilibre::VerifieGrandeur() {
    if (m_ordonnee->Verifie() && m_abscisse->Verifie() && AbscisseConvient(m_ordonnee->GetCode(), m_abscisse->GetCode()))
        return true;
    // The faulty control is on the first tab, which may be hidden when the check runs. The &&
    // chain stops at the first failure, so only one message is shown.
    GetOnglets()->setCurrentIndex(0);
    return false;
}

void CDLOGReseauEquilibre::uniteParametre() {
    // The parameters come position for position as the abscissa's entries: T, P, V, then the amounts (the
    // inert gas's last, in mol as the extent's place there).
    const auto* liste = static_cast<QComboBox*>(Controle(kIdChoix));
    const int choix = liste->currentIndex();
    const auto& codes = m_abscisse->GetCodes();
    // The bounds test is needed because this list can be longer than the abscissa's. With two
    // species the codes cover positions 0 to 6, the inert gas falls on 6, where the extent's unit
    // serves, and the table of values on 7 has no code.
    const GrandeurEquilibre* g =
        choix >= 0 && choix < int(codes.size()) ? AbscisseEquilibre(codes[std::size_t(choix)]) : nullptr;
    m_uniteParametre->setText(g ? QString::fromUtf8(g->unite) : QString());
    // Shown with the range: neither "???" nor the table of values (the last entry).
    m_uniteParametre->setVisible(choix > 0 && choix < liste->count() - 1);
}

void CDLOGReseauEquilibre::ParametreChoisi(int choix) {
    const auto& codes = m_abscisse->GetCodes();
    const GrandeurEquilibre* g =
        choix >= 0 && choix < int(codes.size()) ? AbscisseEquilibre(codes[std::size_t(choix)]) : nullptr;
    if (g) SetPlage(g->minimum, g->maximum);
    uniteParametre();
}

void CDLOGReseauEquilibre::AfficheGrandeur(bool premier) {
    if (!premier) uniteParametre();
}

void CDLOGReseauEquilibre::EcritGrandeur() {
    CDataGraphe& graphe = *Travail().GetDataGraphe();
    // Ecrit works directly on the axes of the working graph, so what it does not set, such as
    // other display settings, is kept.
    m_ordonnee->Ecrit(graphe.GetAxeY());
    m_abscisse->Ecrit(graphe.GetAxeX());
}

// --- axis dialogs ---------------------------------------------------------------------------------------------

CDLOGGrapheEquilibreAxeY::CDLOGGrapheEquilibreAxeY(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Données à représenter sur l'axe vertical principal"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* l = new QHBoxLayout;
    m_ordonnee = new CGroupeOrdonneeEquilibre(QStringLiteral("En ordonnée :"), QStringLiteral("Choix de l'ordonnée :"),
                                              this);
    m_abscisse = new CGroupeAbscisseEquilibre(this);
    l->addWidget(m_ordonnee, 1);
    l->addWidget(m_abscisse, 1);
    contenu->addLayout(l, 1);
    AddHelpButton();
    // Goes back to the axes kept by SetDonnees. The species lists do not change during the dialog,
    // so Charge alone is enough.
    connect(boutonRevenir(this), &QPushButton::clicked, this, [this] {
        m_ordonnee->Charge(m_ordonneeRecue);
        m_abscisse->Charge(m_abscisseRecue);
    });
    AddCancelButton();
    AddOkButton();
    resize(760, 480);
}

void CDLOGGrapheEquilibreAxeY::SetDonnees(const CDataAxe& abscisse, const CDataAxe& ordonnee,
                                          const std::vector<std::string>& especes) {
    // The received axes serve twice: "Revenir" reloads them, and GetDonnees starts from them so
    // that fields without a control survive.
    m_abscisseRecue = abscisse;
    m_ordonneeRecue = ordonnee;
    m_ordonnee->SetEspeces(especes);
    m_abscisse->SetEspeces(especes);
    m_ordonnee->Charge(ordonnee);
    m_abscisse->Charge(abscisse);
}

void CDLOGGrapheEquilibreAxeY::accept() {
    if (!m_ordonnee->Verifie() || !m_abscisse->Verifie() ||
        !AbscisseConvient(m_ordonnee->GetCode(), m_abscisse->GetCode()))
        return;
    // Both vertical axes share this abscissa. Moving it away from the extent would make a
    // secondary quantity that needs the extent impossible to draw, although the main ordinate
    // accepts the change. The caller gives m_codeSecondaire only when the secondary axis has its
    // own quantity.
    if (ExigeAvancement(m_codeSecondaire) && m_abscisse->GetCode() != kAvancementEquilibre.code) {
        ShowMessage(MessageExigeAvancement(m_codeSecondaire) + " Elle est portée par l'axe vertical secondaire.",
                    MessageKind::warning);
        return;
    }
    CADDialog::accept();
}

void CDLOGGrapheEquilibreAxeY::GetDonnees(CDataAxe& abscisse, CDataAxe& ordonnee) const {
    // Writes through copies of the received axes and changes nothing in the dialog, so it may be
    // called before the dialog runs, as RegisterDialoguesAxesEquilibre does.
    CDataAxe x = m_abscisseRecue;
    CDataAxe y = m_ordonneeRecue;
    m_abscisse->Ecrit(x);
    m_ordonnee->Ecrit(y);
    abscisse = x;
    ordonnee = y;
}

CDLOGGrapheEquilibreAxeYY::CDLOGGrapheEquilibreAxeYY(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Données à représenter sur l'axe vertical secondaire"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* groupe = new QButtonGroup(this);
    const char* textes[] = {"Ne pas utiliser l'axe vertical secondaire", "Axe vertical secondaire identique au principal",
                            "Données particulières sur l'axe vertical secondaire"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(textes[i]), this);
        radio->setObjectName(QString::number(1129 + i));
        groupe->addButton(radio, i);
        contenu->addWidget(radio);
        m_modes.push_back(radio);
    }
    m_ordonnee = new CGroupeOrdonneeEquilibre(QStringLiteral("Courbe(s) simulée(s) à représenter"),
                                              QStringLiteral("Choix de l'ordonnée :"), this);
    contenu->addWidget(m_ordonnee, 1);
    AddHelpButton();
    connect(boutonRevenir(this), &QPushButton::clicked, this, [this] { charger(); });
    AddCancelButton();
    AddOkButton();
    // idClicked comes from a click, not from setChecked, which is why charger sets the visibility
    // itself and SetMode uses click().
    connect(groupe, &QButtonGroup::idClicked, this, [this](int mode) {
        // Mode 1 shows the main axis's quantity, greyed. Passing from there to mode 2 keeps that
        // content and makes it editable, so the main quantity becomes a starting point. Mode 0
        // only hides the group.
        if (mode == 1) m_ordonnee->Charge(m_principal);
        m_ordonnee->setVisible(mode > 0);
        m_ordonnee->setEnabled(mode == 2);
    });
    resize(460, 480);
}

int CDLOGGrapheEquilibreAxeYY::GetMode() const {
    for (int i = 0; i < 3; ++i)
        if (m_modes[std::size_t(i)]->isChecked()) return i;
    return 0;
}

void CDLOGGrapheEquilibreAxeYY::SetMode(int mode) {
    // click() runs the handler connected in the constructor, which setChecked would not. A mode
    // outside 0 to 2 becomes 0.
    m_modes[std::size_t(mode >= 0 && mode <= 2 ? mode : 0)]->click();
}

void CDLOGGrapheEquilibreAxeYY::SetDonnees(const CDataAxe& secondaire, const CDataAxe& principal, int mode,
                                           const std::vector<std::string>& especes) {
    m_secondaireRecu = secondaire;
    m_principal = principal;
    // Brought into 0 to 2 here because charger uses it as an index into m_modes.
    m_modeRecu = mode >= 0 && mode <= 2 ? mode : 0;
    m_ordonnee->SetEspeces(especes);
    charger();
}

void CDLOGGrapheEquilibreAxeYY::charger() {
    // Mode 2 shows the stored secondary axis as stored; mode 1 the main axis's quantity.
    m_ordonnee->Charge(m_modeRecu == 1 ? m_principal : m_secondaireRecu);
    m_modes[std::size_t(m_modeRecu)]->setChecked(true);
    // Read after the radio is checked, since GetMode looks at the radios. The group is shown for
    // modes 1 and 2 and can be edited in mode 2 only.
    m_ordonnee->setVisible(GetMode() > 0);
    m_ordonnee->setEnabled(GetMode() == 2);
}

void CDLOGGrapheEquilibreAxeYY::accept() {
    // Without a quantity of its own there is nothing to check: mode 1 repeats the main axis, which
    // is set in its own dialog.
    if (GetMode() != 2) {
        CADDialog::accept();
        return;
    }
    if (!m_ordonnee->Verifie()) return;
    // The abscissa is set in the main axis's dialog; unknown here, it is checked when the graph is drawn.
    if (m_codeAbscisse >= 0 && !AbscisseConvient(m_ordonnee->GetCode(), m_codeAbscisse)) return;
    CADDialog::accept();
}

void CDLOGGrapheEquilibreAxeYY::GetDonnees(CDataAxe& secondaire, int& mode) const {
    mode = GetMode();
    // In mode 0 the secondary axis comes back as it was received, so its settings are still there
    // if the axis is turned on again later.
    CDataAxe yy = m_secondaireRecu;
    if (mode == 1) yy = m_principal;
    else if (mode == 2) m_ordonnee->Ecrit(yy);
    secondaire = yy;
}

void RegisterDialoguesAxesEquilibre() {
    CDialoguesAxes& dialogues = GetDialoguesAxes();
    dialogues.Register(DialogueAxe::EquilibreAxeY, [](CDonneesAxes& d) {
        CDLOGGrapheEquilibreAxeY dialogue(QApplication::activeWindow());
        dialogue.SetDonnees(d.abscisse, d.ordonnee, d.listes[0]);
        // In the other modes the secondary axis has no quantity of its own, so its stored code
        // must not restrict the abscissa.
        if (d.modeYY == 2) dialogue.SetCodeSecondaire(d.ordonneeSecondaire.m_grandeur);
        const CDonneesAxes donnees = d;
        // montre holds what the controls give back before any edit. It can differ from the stored
        // data, since Charge fills in a range for an axis that has none and Ecrit then writes it.
        // It has to be read before ExecDialog, while the controls are untouched. RendSiInchange
        // receives it with the data first received and the final result.
        CDonneesAxes montre = d;
        dialogue.GetDonnees(montre.abscisse, montre.ordonnee);
        // Until here only montre was written, so a cancelled dialog leaves d unchanged.
        if (ExecDialog(dialogue) != QDialog::Accepted) return false;
        dialogue.GetDonnees(d.abscisse, d.ordonnee);
        RendSiInchange(d, montre, donnees);
        return true;
    });
    dialogues.Register(DialogueAxe::EquilibreAxeYY, [](CDonneesAxes& d) {
        CDLOGGrapheEquilibreAxeYY dialogue(QApplication::activeWindow());
        dialogue.SetDonnees(d.ordonneeSecondaire, d.ordonnee, d.modeYY, d.listes[0]);
        // The secondary quantity is checked against the abscissa already in place, which this
        // dialog does not let the user change.
        dialogue.SetCodeAbscisse(d.abscisse.m_grandeur);
        const CDonneesAxes donnees = d;
        CDonneesAxes montre = d;
        dialogue.GetDonnees(montre.ordonneeSecondaire, montre.modeYY);
        if (ExecDialog(dialogue) != QDialog::Accepted) return false;
        dialogue.GetDonnees(d.ordonneeSecondaire, d.modeYY);
        RendSiInchange(d, montre, donnees);
        return true;
    });
}

// Returns true only when the family was replaced. The dialog edits its own data, and the study's
// family is assigned after acceptance. Of the lists filled by GetListesReseau, only the parameters
// and their values are used here.
bool EditeReseauEquilibre(QWidget* parent, CEquilibre& equilibre) {
    std::vector<std::string> grandeurs, parametres, unites, especes;
    std::vector<int> codes;
    std::vector<double> valeurs;
    equilibre.GetListesReseau(grandeurs, parametres, unites, codes, valeurs);
    equilibre.GetReaction().GetFormules(especes);
    CDLOGReseauEquilibre dlg(parent);
    dlg.SetDonnees(equilibre.GetReseau(), parametres, valeurs, especes);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    equilibre.GetReseau().Assign(dlg.GetReseau());
    return true;
}

// --- surface -------------------------------------------------------------------------------------------------

CDLOGGraphe3DEquilibre::CDLOGGraphe3DEquilibre(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Création d'un graphe en 3D pour l'étude d'un équilibre thermodynamique"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* colonnes = new QHBoxLayout;
    // The quantity with its transformation and species grid on the left, the two parameters on the right.
    m_ordonnee = new CGroupeOrdonneeEquilibre(QStringLiteral("Grandeur étudiée (axe z)"),
                                              QStringLiteral("Choix de l'ordonnée :"), this);
    colonnes->addWidget(m_ordonnee, 1);
    auto* parametres = new QVBoxLayout;
    colonnes->addLayout(parametres, 1);
    contenu->addLayout(colonnes, 1);
    m_axeX = creerAxe(parametres, QStringLiteral("Premier paramètre (axe x) :"), kParametreX);
    m_axeY = creerAxe(parametres, QStringLiteral("Second paramètre (axe y) :"), kParametreY);
    parametres->addStretch(1);
    AddHelpButton();
    // m_reseau changes only when "Valider" closes the dialog: until then it holds the settings received.
    connect(boutonRevenir(this), &QPushButton::clicked, this, [this] { charger(); });
    AddCancelButton();
    // verifierChoix does nothing while m_valider is null. The button therefore comes before the
    // connections below, whose signals enable or disable it.
    m_valider = AddOkButton();
    connect(m_ordonnee->GetCombo(), &QComboBox::currentIndexChanged, this, [this] { verifierChoix(); });
    // The lambdas keep the address of the members m_axeX and m_axeY, which live as long as the
    // dialog. creerAxe cannot make these connections, since the Axe it fills is a local returned
    // by value.
    for (Axe* a : {&m_axeX, &m_axeY}) {
        connect(a->choix, &QComboBox::currentIndexChanged, this, [this, a] { onParametre(*a, false); });
        // The kind's own range comes only with the user's choice: a stored range stays shown.
        connect(a->choix, &QComboBox::activated, this, [this, a] { onParametre(*a, true); });
        // The two mode radios exclude each other, so watching one of them catches both changes.
        connect(a->modeNombre, &QRadioButton::toggled, this, [this, a] { onMode(*a); });
        for (QLineEdit* e : {a->debut, a->fin, a->nombre, a->pas})
            connect(e, &QLineEdit::textChanged, this, [this] { verifierChoix(); });
    }
    resize(820, 460);
}

CDLOGGraphe3DEquilibre::Axe CDLOGGraphe3DEquilibre::creerAxe(QVBoxLayout* contenu, const QString& titre, int base) {
    // The base id tells which axis is being built, and every other id follows from it. Any value
    // but kParametreX gives the y axis.
    const bool x = base == kParametreX;
    Axe a;
    auto* groupe = new QGroupBox(titre, this);
    groupe->setObjectName(QString::number(x ? 1898 : 1900));
    auto* g = new QGridLayout(groupe);
    a.choix = combo(base, groupe);
    g->addWidget(a.choix, 0, 0, 1, 5);
    auto* de = new QLabel(QStringLiteral("variable de :"), groupe);
    auto* jusque = new QLabel(x ? QStringLiteral("à :") : QStringLiteral("à : "), groupe);
    a.debut = CreerChamp(groupe, x ? kDebutX : kDebutY);
    a.fin = CreerChamp(groupe, x ? kFinX : kFinY);
    a.unite = new QLabel(groupe);
    a.unite->setObjectName(QString::number(x ? kUniteX : kUniteY));
    a.unite->setMinimumWidth(40);
    g->addWidget(de, 1, 0);
    g->addWidget(a.debut, 1, 1);
    g->addWidget(jusque, 1, 2);
    g->addWidget(a.fin, 1, 3);
    g->addWidget(a.unite, 1, 4);
    auto* modes = new QButtonGroup(groupe);
    a.modeNombre = new QRadioButton(QStringLiteral("Nombre de points :"), groupe);
    a.modeNombre->setObjectName(QString::number(x ? kModeNombreX : kModeNombreY));
    a.modePas = new QRadioButton(QStringLiteral("Par pas de :"), groupe);
    a.modePas->setObjectName(QString::number(x ? kModePasX : kModePasY));
    modes->addButton(a.modeNombre);
    modes->addButton(a.modePas);
    a.modeNombre->setChecked(true);
    a.nombre = CreerChamp(groupe, x ? kNombreX : kNombreY);
    a.pas = CreerChamp(groupe, x ? kPasX : kPasY);
    a.nombre->setToolTip(QStringLiteral("Nombre de points calculés sur cet axe (500 au plus)"));
    a.pas->setToolTip(QStringLiteral("Ecart entre deux points calculés sur cet axe (500 points au plus)"));
    g->addWidget(a.modeNombre, 2, 0);
    g->addWidget(a.nombre, 2, 1);
    g->addWidget(a.modePas, 2, 2);
    g->addWidget(a.pas, 2, 3);
    // These widgets make sense only once a parameter is chosen, and onParametre shows or hides
    // them together. The unit is left out because its text is simply emptied.
    a.plage = {de, jusque, a.debut, a.fin, a.modeNombre, a.modePas, a.nombre, a.pas};
    contenu->addWidget(groupe);
    return a;
}

void CDLOGGraphe3DEquilibre::SetDonnees(const CDataReseau3D& reseau, const std::vector<std::string>& parametres,
                                        const std::vector<double>& valeurs, const std::vector<std::string>& especes) {
    // Everything charger needs is kept, since "Revenir" calls it again without the caller.
    m_reseau = reseau;
    m_parametres = parametres;
    m_valeurs = valeurs;
    m_especes = especes;
    charger();
}

// The code of an entry of a parameter list: "???" -1, then T, P, V, the amounts, and on x the extent.
void CDLOGGraphe3DEquilibre::onParametre(Axe& a, bool plage) {
    const int id = a.choix->currentIndex() - 1;
    const int n = static_cast<int>(m_especes.size());
    const bool avancement = &a == &m_axeX && id == 3 + n;
    const GrandeurEquilibre* g = id < 0 ? nullptr : avancement ? &kAvancementEquilibre : &ParametreEquilibre(id);
    for (QWidget* w : a.plage)
        w->setVisible(g != nullptr);
    a.unite->setText(g ? QString::fromUtf8(g->unite) : QString());
    if (g && plage) {
        afficherReel(a.debut, g->minimum);
        afficherReel(a.fin, g->maximum);
    }
    // Must follow the loop above, which shows the count and the step together: onMode then hides
    // the one that is not in use.
    onMode(a);
}

void CDLOGGraphe3DEquilibre::onMode(Axe& a) {
    const bool choisi = a.choix->currentIndex() > 0;
    a.nombre->setVisible(choisi && a.modeNombre->isChecked());
    a.pas->setVisible(choisi && a.modePas->isChecked());
    verifierChoix();
}

std::string CDLOGGraphe3DEquilibre::ChoixManquant(bool grandeur, bool textesComplets, bool parametreX,
                                                  bool parametreY) {
    // Returns the first missing choice, or an empty text. The quantity is named even when fields
    // are blank, while the two parameters are named only once the texts are filled in. An empty
    // result therefore does not mean that the dialog can be accepted.
    if (!grandeur) return "Grandeur à représenter non précisée";
    if (!textesComplets) return {};
    if (!parametreX) return "Première abscisse non précisée";
    if (!parametreY) return "Seconde abscisse non précisée";
    return {};
}

void CDLOGGraphe3DEquilibre::verifierChoix() {
    if (!m_valider) return;
    bool complets = true;
    for (const Axe* a : {&m_axeX, &m_axeY}) {
        // Only the field of the checked mode has to be filled: the other one is hidden and must
        // not block the button.
        const QLineEdit* compte = a->modeNombre->isChecked() ? a->nombre : a->pas;
        for (const QLineEdit* e : std::initializer_list<const QLineEdit*>{a->debut, a->fin, compte})
            if (e->text().trimmed().isEmpty()) complets = false;
    }
    const std::string manque = ChoixManquant(m_ordonnee->GetCombo()->currentIndex() > 0, complets,
                                             m_axeX.choix->currentIndex() > 0, m_axeY.choix->currentIndex() > 0);
    // Only the presence of the entries is tested at each keystroke. Their values are read and
    // compared in accept, where a message can be shown.
    const bool valide = complets && manque.empty() && m_axeX.choix->currentIndex() > 0 &&
                        m_axeY.choix->currentIndex() > 0 && m_ordonnee->GetCombo()->currentIndex() > 0;
    m_valider->setEnabled(valide);
    // When the button is disabled only because a field is blank, there is no named reason and the
    // tooltip stays the usual one.
    m_valider->setToolTip(valide || manque.empty() ? QStringLiteral("Fermer cette boite de dialogue") : Q(manque));
}

void CDLOGGraphe3DEquilibre::chargerAxe(Axe& a, int id, double debut, double fin, int valeurs, bool parPas) {
    a.choix->setCurrentIndex(id >= 0 && id + 1 < a.choix->count() ? id + 1 : 0);
    afficherReel(a.debut, debut);
    // valeurs is a number of values, not of intervals. A single value has no extent along the
    // axis, so the end is shown equal to the start.
    afficherReel(a.fin, valeurs <= 1 ? debut : fin);
    a.nombre->setText(QString::number(std::max(1, valeurs)));
    // The step is shown even in count mode, ready if the user changes mode. From 300 to 500 with
    // 20 values it is 200 / 19, about 10.5. With one value the division is avoided and 0 is shown.
    afficherReel(a.pas, valeurs > 1 ? (fin - debut) / (valeurs - 1) : 0.0);
    (parPas ? a.modePas : a.modeNombre)->setChecked(true);
    // Called outright for the case where the index did not change. The false keeps the bounds just
    // written.
    onParametre(a, false);
}

void CDLOGGraphe3DEquilibre::charger() {
    const int n = static_cast<int>(m_especes.size());
    // The species rows are rebuilt first, because the stored species is ticked among them by
    // Charge further down.
    m_ordonnee->SetEspeces(m_especes);
    // x: T, P, V, the initial amounts, then the extent; y: the caller's parameters (the inert gas included).
    m_axeX.choix->clear();
    m_axeX.choix->addItem(QStringLiteral("???"));
    // Stops after T, P, V and the n amounts, so the inert gas that follows in m_parametres is not
    // offered on x. With two species the ids 0 to 4 come from the list and the extent added next
    // takes 5, the id 3 + n that onParametre and VerifieDonnees expect.
    for (int i = 0; i < 3 + n && i < static_cast<int>(m_parametres.size()); ++i)
        m_axeX.choix->addItem(Q(m_parametres[std::size_t(i)]));
    m_axeX.choix->addItem(QString::fromUtf8(kAvancementEquilibre.titre));
    m_axeY.choix->clear();
    m_axeY.choix->addItem(QStringLiteral("???"));
    for (const auto& p : m_parametres)
        m_axeY.choix->addItem(Q(p));
    // The stored quantity, its transformation and its species (ticked alone, when it lies in the grid).
    CDataAxe z;
    const int indexZ = m_reseau.GetCode1();
    z.m_grandeur = indexZ >= 0 && indexZ < int(std::size(kOrdonneesEquilibre)) ? kOrdonneesEquilibre[indexZ].code : -1;
    z.m_transformation = m_reseau.GetCode3();
    z.SetFonction(m_reseau.GetFonction());
    z.SetListeCourbes(m_reseau.GetCode2() >= 0 ? std::to_string(m_reseau.GetCode2()) : std::string());
    m_ordonnee->Charge(z);
    std::string nom;
    int idX = 0, nombreX = 0, idY = 0;
    double debutX = 0, finX = 0, debutY = 0, finY = 0, pasY = 0;
    m_reseau.GetParametreX(nom, idX, debutX, finX, nombreX);
    m_reseau.GetParametreY(nom, idY, debutY, finY, pasY);
    // A surface never set offers the extent against T and P over their own ranges, 20 points each; a stored
    // one shows as stored.
    if (m_reseau.GetEtat() <= 0 || idX < 0 || idX + 1 >= m_axeX.choix->count() || idY < 0 ||
        idY + 1 >= m_axeY.choix->count()) {
        if (m_ordonnee->GetCombo()->currentIndex() <= 0) m_ordonnee->GetCombo()->setCurrentIndex(1);
        const GrandeurEquilibre& t = ParametreEquilibre(0);
        const GrandeurEquilibre& p = ParametreEquilibre(1);
        chargerAxe(m_axeX, 0, t.minimum, t.maximum, 20, false);
        chargerAxe(m_axeY, m_axeY.choix->count() > 2 ? 1 : 0, p.minimum, p.maximum, 20, false);
        return;
    }
    // The x count is stored as intervals when given by a count, as values when given by a step.
    const bool xParPas = m_reseau.GetModeX() == CDataReseau3D::kModePas;
    // chargerAxe expects a number of values, so 19 stored intervals become 20 points. accept makes
    // the opposite change with nx - 1.
    chargerAxe(m_axeX, idX, debutX, finX, xParPas ? nombreX : nombreX + 1, xParPas);
    chargerAxe(m_axeY, idY, debutY, finY, std::max(1, m_reseau.GetNbValeursY()),
               m_reseau.GetModeY() == CDataReseau3D::kModePas);
}

std::string CDLOGGraphe3DEquilibre::VerifieDonnees(int grandeur, int espece, int nbEspeces, int idX, int idY,
                                                   double debutX, double finX, int nombreX, double debutY,
                                                   double finY, int nombreY) {
    // Checks the whole request from its arguments alone and returns the message of the first
    // fault, or an empty text. The order matters: the table is read by grandeur only after its
    // bounds have been tested.
    const int nbGrandeurs = static_cast<int>(std::size(kOrdonneesEquilibre));
    if (grandeur < 0 || grandeur >= nbGrandeurs) return "Choisissez la grandeur représentée.";
    // The species counts only for a quantity defined per species, so an espece of -1 is accepted
    // for the others.
    if (kOrdonneesEquilibre[grandeur].parEspece && (espece < 0 || espece >= nbEspeces))
        return "Choisissez l'espèce dont la grandeur est représentée.";
    if (idX < 0) return "Choisissez le premier paramètre (x).";
    if (idY < 0) return "Choisissez le second paramètre (y).";
    if (idX == idY) return "Les deux paramètres doivent être différents.";
    // The extent is offered on the x axis alone, where its id is 3 + nbEspeces. A quantity that
    // needs it is therefore refused with any other x parameter.
    if (ExigeAvancement(kOrdonneesEquilibre[grandeur].code) && idX != 3 + nbEspeces)
        return MessageExigeAvancement(kOrdonneesEquilibre[grandeur].code);
    if (!(finX > debutX)) return "La valeur maximale de x n'est pas supérieure à la valeur minimale !";
    if (!(finY > debutY)) return "La valeur maximale de y n'est pas supérieure à la valeur minimale !";
    if (nombreX < 2) return "Le nombre de points sur x doit être supérieur à 1 !";
    if (nombreY < 2) return "Le nombre de points sur y doit être supérieur à 1 !";
    // The bound holds for each axis separately, so the surface has at most 500 by 500 points. The
    // figure in the message has to follow kMaxPointsAxe3D.
    if (nombreX > kMaxPointsAxe3D || nombreY > kMaxPointsAxe3D)
        return "Il faut au plus 500 points le long de chaque axe.";
    const bool avancementX = idX == 3 + nbEspeces;
    // Ids 0 to 2 are T, P and V, for which zero is refused. Only the starts are tested, as the
    // ends are already known to be greater.
    if ((idX <= 2 && debutX <= 0.0) || (idY <= 2 && debutY <= 0.0))
        return "La température, la pression et le volume doivent être positifs.";
    // Above 2 come the amounts, which may start at zero. On x the extent is left out of this test
    // and may start below zero; on y the id 3 + nbEspeces is the inert gas, an amount like the
    // others.
    if ((idX > 2 && !avancementX && debutX < 0.0) || (idY > 2 && debutY < 0.0))
        return "Une quantité de matière ne peut être négative.";
    return {};
}

int CDLOGGraphe3DEquilibre::especeCochee() const {
    const CGrilleCases* grille = m_ordonnee->GetGrille();
    // A surface represents one species: if several boxes are ticked, the first row counts.
    for (int r = 0; r < grille->GetNumberRows(); ++r)
        if (grille->IsCochee(0, r)) return r;
    return -1;
}

bool CDLOGGraphe3DEquilibre::lireAxe(Axe& a, const char* lettre, double& debut, double& fin, int& valeurs,
                                     double& pas) {
    const std::string l = lettre;
    // Shows the message, puts the focus on the field and returns false, so that each check can
    // return its result directly.
    const auto refuser = [](QLineEdit* champ, const std::string& message) {
        ShowMessage(message, MessageKind::warning);
        champ->setFocus();
        return false;
    };
    if (!LireNombreChamp(a.debut, debut))
        return refuser(a.debut, "Valeur minimale du paramètre " + l + " non valide !");
    if (!LireNombreChamp(a.fin, fin))
        return refuser(a.fin, "Valeur maximale du paramètre " + l + " non valide !");
    if (a.modeNombre->isChecked()) {
        double v = 0.0;
        // A single point makes no surface along this axis.
        if (!LireNombreChamp(a.nombre, v) || v < 2.0)
            return refuser(a.nombre, "Le nombre de points sur " + l + " doit être supérieur à 1 !");
        // The upper bound keeps the conversion to int in range. The real limit of points per axis
        // is tested later by VerifieDonnees.
        if (v != std::floor(v) || v > 1e6)
            return refuser(a.nombre, "Le nombre de points sur " + l + " doit être un nombre entier !");
        valeurs = static_cast<int>(v);
        // valeurs is at least 2 here, so the division is defined. Reversed bounds give a negative
        // step, but the comparison at the end of the method refuses them.
        pas = (fin - debut) / (valeurs - 1);
    } else {
        if (!LireNombreChamp(a.pas, pas) || !(pas > 0.0))
            return refuser(a.pas, "L'incrément sur " + l + " doit être positif !");
        // The points fall on the steps; the last one at or below the end.
        valeurs = fin > debut ? NombreParPas(debut, fin, pas) : 1;
        // The end is brought back to the last point reached. From 0 to 10 by steps of 3 the values
        // are 0, 3, 6 and 9, so valeurs is 4 and fin becomes 9. A step wider than the range gives
        // a single value: fin is then left alone and VerifieDonnees refuses the count.
        if (valeurs > 1) fin = debut + (valeurs - 1) * pas;
    }
    if (!(fin > debut))
        return refuser(a.fin, "La valeur maximale de " + l + " n'est pas supérieure à la valeur minimale !");
    return true;
}

void CDLOGGraphe3DEquilibre::accept() {
    double debutX = 0, finX = 0, pasX = 0, debutY = 0, finY = 0, pasY = 0;
    int nx = 0, ny = 0;
    // Both axes are read into locals and m_reseau is written only after every check has passed, so
    // a refused entry leaves the received settings intact for "Revenir".
    if (!lireAxe(m_axeX, "x", debutX, finX, nx, pasX) || !lireAxe(m_axeY, "y", debutY, finY, ny, pasY)) return;
    const int grandeur = m_ordonnee->GetCombo()->currentIndex() - 1;
    const int espece = especeCochee();
    const int idX = m_axeX.choix->currentIndex() - 1;
    const int idY = m_axeY.choix->currentIndex() - 1;
    const std::string message = VerifieDonnees(grandeur, espece, static_cast<int>(m_especes.size()), idX, idY,
                                               debutX, finX, nx, debutY, finY, ny);
    if (!message.empty()) {
        ShowMessage(message, MessageKind::warning);
        return;
    }
    // An empty user's function.
    if (!m_ordonnee->Verifie()) return;
    const GrandeurEquilibre& g = kOrdonneesEquilibre[grandeur];
    std::string nom = g.titre;
    // The species index can be used directly, because VerifieDonnees has refused one out of range
    // for a quantity defined per species.
    if (g.parEspece) nom += " (" + m_especes[std::size_t(espece)] + ")";
    const int transformation = m_ordonnee->GetTransformation();
    // The function is kept only when its radio is checked. Text left in the hidden field is not
    // stored.
    const std::string fonction = transformation == 1700 ? S(m_ordonnee->GetFonction()->text()) : std::string();
    // The title's template names the quantity X where the user wrote Y.
    const std::string titre = GetTitreGrandeur(g.code, transformation, ReplaceIdentifier(fonction, "Y", "X"), nom, "");
    // Stores the position in the table, which charger reads back through GetCode1. The species
    // becomes -1 for a quantity that has none, even if a box is still ticked in the hidden grid.
    m_reseau.SetGrandeur(titre, grandeur, g.parEspece ? espece : -1, transformation, fonction);
    const std::string nomX = S(m_axeX.choix->currentText());
    const std::string nomY = S(m_axeY.choix->currentText());
    // By a count, x keeps its intervals and y its values; by a step both keep their values.
    if (m_axeX.modeNombre->isChecked())
        m_reseau.SetParametreXNombre(nomX, idX, debutX, finX, nx - 1);
    else
        m_reseau.SetParametreXPas(nomX, idX, debutX, finX, pasX);
    if (m_axeY.modeNombre->isChecked())
        m_reseau.SetParametreYNombre(nomY, idY, debutY, finY, ny);
    else
        m_reseau.SetParametreYPas(nomY, idY, debutY, finY, pasY);
    m_reseau.SetListeValeurs(m_valeurs);
    // Marks the surface as set. With a state of 0 or less charger would ignore the stored ranges
    // and show the default ones again.
    m_reseau.SetEtat(1);
    CADDialog::accept();
}

// Works as EditeReseauEquilibre does, on the 3D settings: the study's surface is replaced only
// after acceptance, and a cancelled dialog returns false and leaves it unchanged.
bool EditeGraphe3DEquilibre(QWidget* parent, CEquilibre& equilibre) {
    std::vector<std::string> grandeurs, parametres, unites, especes;
    std::vector<int> codes;
    std::vector<double> valeurs;
    equilibre.GetListesReseau(grandeurs, parametres, unites, codes, valeurs);
    equilibre.GetReaction().GetFormules(especes);
    CDLOGGraphe3DEquilibre dlg(parent);
    dlg.SetDonnees(equilibre.GetReseau3D(), parametres, valeurs, especes);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    equilibre.GetReseau3D().Assign(dlg.GetReseau3D());
    return true;
}
