/*
 * Builds the controls that choose what a titration graph plots, and translates between them and a
 * CDataAxe: one group for the abscissa, one panel for the acid-base and redox kinds, one for the
 * general titration. Data goes in through SetListes, then ChargeOrdonnee or Charge, and comes back
 * through EcritOrdonnee or Ecrit, with VerifieFonction and Verifie as the checks to run before
 * writing. The flag withholding concentrations must be set before the lists and the axis are
 * loaded, since both steps read it. In the two ordinate panels the mode decides what shows: 0
 * hides the panel, 1 shows it greyed, 2 lets it be edited. A button's id or a combo position
 * stands for a quantity, so the tables and the code reading them must keep the same order.
 */
#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/FormulePerso.h"
#include "core/graph2d/DataAxe.h"
#include "core/platform/Message.h"
#include "core/studies/titration/PointsDosage.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/studies/common/GrilleCases.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These kCode values are what CDataAxe::m_grandeur holds, so a change here would alter how axes
// already filled are read back.
constexpr int kCodeX = 1;
constexpr int kCodePH = 2;
constexpr int kCodeConductivite = 3;
constexpr int kCodePourcentages = 4;
constexpr int kCodeConcentration = 5;
constexpr int kCodeQuantite = 8;
constexpr int kCodeFonction = 19;
constexpr int kCodeE = 21;
// Unlike the codes above, this one goes into m_transformation: both panels write it with an amount
// of substance, except in the Reseau usage.
constexpr int kQuantiteGraphe = 1001;

QString Q(const std::string& texte) {
    return QString::fromStdString(texte);
}

// A "\r" of the help texts ends a line on screen.
QString QAide(const std::string& texte) {
    // Qt labels do not break a line on a lone carriage return, hence the replacement by a newline.
    QString q = Q(texte);
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

// The id becomes the object name, by which the control can be found; an id of 0 leaves the label
// unnamed. Wrapping is on by default, so a label that must stay on one line has to turn it off.
QLabel* libelle(const char* texte, int id, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(texte), parent);
    if (id) l->setObjectName(QString::number(id));
    l->setWordWrap(true);
    return l;
}

// The frame comes with its layout because grille() adds its table to parent->layout() without
// testing it for null.
QFrame* cadre(int id, QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::number(id));
    f->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(f);
    l->setContentsMargins(0, 0, 0, 0);
    return f;
}

// The frame must already have a layout, as those from cadre() do. The notification number differs
// between the grids of one panel, so two grids sharing a frame stay distinct.
CGrilleCases* grille(QFrame* parent, int notification) {
    auto* g = new CGrilleCases;
    g->CreateTable(QRect(0, 0, 50, 50), parent, 1234, notification, true);
    g->setMinimumSize(200, 120);
    parent->layout()->addWidget(g);
    return g;
}

// The first name follows debut directly and the later ones get a numbered symbol. With "Notez C1
// la concentration en ", "C", " celle en " and the names H+ and Cl-, the result is "Notez C1 la
// concentration en H+, C2 celle en Cl-". Without names, debut comes back alone.
std::string notez(const std::string& debut, const char* lettre, const char* suite,
                  const std::vector<std::string>& noms) {
    std::string texte = debut;
    for (std::size_t k = 0; k < noms.size(); ++k) {
        // k counts from 0 while the symbols count from 1, and debut already holds number 1, so the
        // second name (k = 1) is numbered 2.
        if (k > 0) texte += std::string(", ") + lettre + FormatEntier(static_cast<int>(k) + 1) + suite;
        texte += noms[k];
    }
    return texte;
}

// Gives the index of the first match, or -1 when the code is absent, which the caller must handle
// before indexing.
int position(const std::vector<int>& codes, int code) {
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

} // namespace

namespace {

// The personal function as the curves read it: refused once, in French, when it does not read or when it
// reads a concentration or an amount kept from the student, by whatever spelling.
bool fonctionLisible(QWidget* champ, const std::string& formule, int concentrations, int quantites, bool redox,
                     bool sansConcentrations) {
    // The last name returned is the parameter of the formula and the others are its columns. It is
    // copied before pop_back removes it, and the list must not be empty.
    std::vector<std::string> noms = NomsFonctionDosage(redox, concentrations, quantites);
    const std::vector<std::string> parametres = {noms.back()};
    noms.pop_back();
    // V, pH (or E) and G stay; every other column is a species' concentration or amount.
    std::vector<bool> cachees(noms.size(), sansConcentrations);
    // Clears the first three flags whatever sansConcentrations says; the min keeps a shorter list
    // from being overrun. With five columns and concentrations withheld, the flags become false,
    // false, false, true, true.
    std::fill_n(cachees.begin(), std::min<std::size_t>(3, cachees.size()), false);
    bool cachee = false;
    // cachee separates the two kinds of refusal: a formula that reads a hidden column and one that
    // cannot be read.
    if (FormuleCourbeLisible(GetCalculateur(), formule, noms, parametres, cachees, &cachee)) return true;
    // The blank test comes first so that an empty field, or one holding just spaces, gets an
    // invitation to type a function and not a complaint about its spelling.
    ShowMessage(formule.find_first_not_of(' ') == std::string::npos ? std::string("Editez la fonction personnelle.")
                : cachee                                             ? MessageFormuleCachee(formule)
                                                                     : MessageFormuleIllisible(formule),
                MessageKind::error);
    // Puts the user back in the field at fault; the false returned tells the caller not to go on.
    champ->setFocus();
    return false;
}

} // namespace

std::string TexteAideConcentrations(const std::vector<std::string>& noms) {
    // With an empty list this is the bare opening of the sentence, which is why the full stop is
    // added only when there are names.
    std::string texte = notez("Notez C1 la concentration en ", "C", " celle en ", noms);
    return noms.empty() ? texte : texte + ".";
}

std::string TexteAideQuantites(const std::vector<std::string>& noms, const std::vector<std::string>& quantites) {
    // The "\r" between the two sentences is what QAide later turns into a line break. The two
    // lists are numbered separately, so C2 and n2 are each the second name of their own list.
    return notez("Notez C1 la concentration en ", "C", " celle en ", noms) + ".\r" +
           notez("Notez n1 la quantité de matière de ", "n", " celui de ", quantites) + ".";
}

// --- abscissa ---------------------------------------------------------------------------------------------
CGroupeAbscisseDosage::CGroupeAbscisseDosage(QWidget* parent) : QWidget(parent) {
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    auto* groupe = new QGroupBox(QStringLiteral("En abscisse :"), this);
    groupe->setObjectName(QStringLiteral("1041"));
    externe->addWidget(groupe);
    auto* l = new QHBoxLayout(groupe);
    m_volume = new QRadioButton(QStringLiteral("Volume"), groupe);
    m_volume->setObjectName(QStringLiteral("1014"));
    m_x = new QRadioButton(QStringLiteral("x"), groupe);
    m_x->setObjectName(QStringLiteral("1015"));
    m_avec = libelle("avec x = 1 pour V = ", 1246, groupe);
    // libelle() wraps by default, which could split this short text over several lines in the
    // horizontal row.
    m_avec->setWordWrap(false);
    m_volumeX = new QLineEdit(groupe);
    m_volumeX->setObjectName(QStringLiteral("1009"));
    m_volumeX->setMaximumWidth(80);
    m_ml = libelle("mL", 1247, groupe);
    l->addWidget(m_volume);
    l->addWidget(m_x);
    l->addWidget(m_avec);
    l->addWidget(m_volumeX);
    l->addWidget(m_ml);
    l->addStretch(1);
    // Passing from one radio to the other toggles both, so MetAJour may run twice; it merely reads
    // m_x again, which makes the repetition harmless.
    connect(m_volume, &QRadioButton::toggled, this, &CGroupeAbscisseDosage::MetAJour);
    connect(m_x, &QRadioButton::toggled, this, &CGroupeAbscisseDosage::MetAJour);
}

// Any quantity other than kCodeX selects the volume, so an axis with an unexpected code still
// opens with a radio on.
void CGroupeAbscisseDosage::Charge(const CDataAxe& abscisse) {
    (abscisse.m_grandeur == kCodeX ? m_x : m_volume)->setChecked(true);
    AfficherNombre(m_volumeX, abscisse.m_volumeReference, FormatNombreFixe2(abscisse.m_volumeReference));
    // toggled is emitted only when a radio changes state, so the fields are refreshed here for the
    // case where the right radio was already on.
    MetAJour();
}

// The short circuit leaves the reference volume unread when the abscissa is the volume: its field
// is then hidden, and bad text in it must not block the user. The number read is dropped, as Ecrit
// reads it again.
bool CGroupeAbscisseDosage::Verifie() {
    double v = 0.0;
    return !m_x->isChecked() || LireChampNombre(m_volumeX, QStringLiteral("volume pour lequel x = 1"), v);
}

// With x chosen and 12.5 typed, the axis gets kCodeX and a reference of 12.5. With the volume
// chosen it gets 0 and a reference reset to 10, whatever the hidden field holds.
void CGroupeAbscisseDosage::Ecrit(CDataAxe& abscisse) const {
    const bool x = m_x->isChecked();
    abscisse.m_grandeur = x ? kCodeX : 0;
    double v = 0.0;
    // An unreadable field gives 0 here without any message; Verifie is the step that can refuse it
    // beforehand.
    abscisse.m_volumeReference = x ? (LireNombreChamp(m_volumeX, v) ? v : 0.0) : 10.0;
}

// The label, the field and its unit make sense only together with x, so the three are shown or
// hidden as one.
void CGroupeAbscisseDosage::MetAJour() {
    const bool x = m_x->isChecked();
    m_avec->setVisible(x);
    m_volumeX->setVisible(x);
    m_ml->setVisible(x);
}

// --- acid-base and redox ----------------------------------------------------------------------------------
namespace {

// One row per radio with its caption for each kind; a null redox caption means that the redox
// panel has no such radio.
struct Radio {
    CPanneauGrandeurDosage::Sorte sorte;
    const char* acide;
    const char* redox;
};
// The order must follow the values of Sorte, because GetSorte casts a position in this table to
// that enum. Conductivity is the one row missing from the redox kind, and GetSorte and IndexDe
// rely on that single gap.
constexpr Radio kRadios[] = {
    {CPanneauGrandeurDosage::kPotentiel, "pH", "E"},
    {CPanneauGrandeurDosage::kDerivee1, "dpH/dV", "dE/dV"},
    {CPanneauGrandeurDosage::kDerivee2, "d2pH/dV2", "d2E/dV2"},
    {CPanneauGrandeurDosage::kConductivite, "Conductivité", nullptr},
    {CPanneauGrandeurDosage::kQuantite, "Quantité de matière", "Quantité de matière"},
    {CPanneauGrandeurDosage::kConcentration, "concentrations", "concentrations"},
    {CPanneauGrandeurDosage::kLogConcentration, "log (concentrations)", "log (concentrations)"},
    {CPanneauGrandeurDosage::kMoinsLogConcentration, "- log (concentrations)", "- log (concentrations)"},
    {CPanneauGrandeurDosage::kPourcentages, "pourcentages", "pourcentages"},
    {CPanneauGrandeurDosage::kFonction, "fonction personnelle", "fonction personnelle"},
};

// Control ids of the radios by index, as each template numbers them.
std::vector<int> idsRadios(bool redox, UsagePanneau usage) {
    // Each list must have as many ids as the constructor makes radios, nine for redox and ten for
    // acid-base, since it is indexed without a bounds check.
    if (redox) {
        if (usage == UsagePanneau::AxeYY) return {1237, 1238, 1239, 1246, 1240, 1241, 1242, 1243, 1244};
        return {1237, 1238, 1239, 1248, 1240, 1241, 1242, 1243, 1244};
    }
    switch (usage) {
    case UsagePanneau::Reseau: return {1237, 1238, 1239, 1248, 1250, 1240, 1241, 1242, 1243, 1244};
    // This order differs from the others: the two derivatives take 1248 and 1250, which Reseau
    // gives to conductivity and amount, while these take 1238 and 1239.
    case UsagePanneau::AxeY: return {1237, 1248, 1250, 1238, 1239, 1240, 1241, 1242, 1243, 1244};
    case UsagePanneau::AxeYY: break;
    }
    // Reached by the acid-base AxeYY usage, whose case leaves the switch.
    return {1237, 1238, 1239, 1248, 1246, 1240, 1241, 1242, 1243, 1244};
}

} // namespace

CPanneauGrandeurDosage::CPanneauGrandeurDosage(bool redox, UsagePanneau usage, QWidget* parent)
    : QWidget(parent), m_redox(redox), m_usage(usage) {
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    m_groupe = new QGroupBox(QStringLiteral("Tracer en ordonnée : "), this);
    m_groupe->setObjectName(QStringLiteral("1898"));
    externe->addWidget(m_groupe, 1);
    auto* l = new QGridLayout(m_groupe);
    m_boutons = new QButtonGroup(this);
    m_boutons->setExclusive(true);
    // Must come from the same kind and usage as the loop below, which reads one id for each radio
    // it keeps.
    const std::vector<int> ids = idsRadios(redox, usage);
    auto* colonne = new QVBoxLayout;
    int index = 0;
    for (const Radio& r : kRadios) {
        // Skipping before index is incremented keeps the button ids contiguous: the amount of
        // substance is button 4 in the acid-base kind and button 3 in the redox kind.
        if (redox && !r.redox) continue;
        std::string texte = redox ? r.redox : r.acide;
        if (usage != UsagePanneau::Reseau && r.sorte == kQuantite) texte = "quantité de matière";
        auto* radio = new QRadioButton(Q(texte), m_groupe);
        radio->setObjectName(QString::number(ids[static_cast<std::size_t>(index)]));
        // The button id equals the position in m_radios, so checkedId() can be used directly as
        // the choice.
        m_boutons->addButton(radio, index);
        m_radios.push_back(radio);
        if (r.sorte == kConductivite) {
            auto* ligne = new QHBoxLayout;
            ligne->addWidget(radio);
            m_dilution = new QComboBox(m_groupe);
            m_dilution->setObjectName(QStringLiteral("1010"));
            // The position in this list is what the axis conversion uses: 0 is written as
            // transformation 1000, 1 as 1620 and 2 as 1621. Reordering the items would change the
            // meaning of the choice.
            m_dilution->addItems({QStringLiteral("non corrigée de la dilution"), QStringLiteral("corrigée de la dilution"),
                                  QStringLiteral("les deux")});
            ligne->addWidget(m_dilution);
            ligne->addStretch(1);
            colonne->addLayout(ligne);
        } else {
            colonne->addWidget(radio);
        }
        ++index;
    }
    colonne->addStretch(1);
    l->addLayout(colonne, 0, 0, 2, 1);

    // Hidden frames give their room to the one shown.
    auto* cadres = new QHBoxLayout;
    // The species and the sets share one frame, as no quantity uses both; MetAJour shows one grid
    // or the other.
    m_cadreEspeces = cadre(1126, m_groupe);
    m_especes = grille(m_cadreEspeces, 1);
    m_ensembles = grille(m_cadreEspeces, 2);
    cadres->addWidget(m_cadreEspeces);
    // The secondary axis has no indicators, so m_indicateurs and its frame must be tested before
    // use everywhere else.
    if (usage != UsagePanneau::AxeYY) {
        m_cadreIndicateurs = cadre(1249, m_groupe);
        m_indicateurs = grille(m_cadreIndicateurs, 3);
        cadres->addWidget(m_cadreIndicateurs);
    }
    l->addLayout(cadres, 0, 1, 1, 2);
    m_fonction = new QLineEdit(m_groupe);
    m_fonction->setObjectName(QStringLiteral("1905"));
    m_aideFonction = libelle(redox ? "Editez ici la fonction que vous souhaitez. Notez E le potentiel, V le volume, "
                                     "V0 le volume initial."
                                   : "Editez ici la fonction que vous souhaitez. Notez pH le pH, V le volume, V0 le "
                                     "volume initial.",
                             1906, m_groupe);
    m_aide = libelle("", 1245, m_groupe);
    auto* fonction = new QVBoxLayout;
    fonction->addWidget(m_fonction);
    fonction->addWidget(m_aideFonction);
    fonction->addWidget(m_aide);
    fonction->addStretch(1);
    l->addLayout(fonction, 1, 1, 1, 2);
    l->setColumnStretch(1, 1);
    l->setColumnStretch(2, 1);
    // idClicked reports user clicks and not setChecked, so code that changes the choice must call
    // MetAJour itself, as SetChoix does.
    connect(m_boutons, &QButtonGroup::idClicked, this, [this] { MetAJour(); });
}

// Percentages stay available when concentrations are withheld, and so does the personal function,
// whose formula VerifieFonction checks.
bool CPanneauGrandeurDosage::retiree(Sorte sorte) const {
    return m_sansConcentrations && (sorte == kQuantite || sorte == kConcentration || sorte == kLogConcentration ||
                                    sorte == kMoinsLogConcentration);
}

// To be called before SetListes and ChargeOrdonnee: it hides the radios but neither rewrites the
// help text nor moves a choice already made on a hidden radio.
void CPanneauGrandeurDosage::SetSansConcentrations(bool sans) {
    m_sansConcentrations = sans;
    for (int i = 0; i < NbChoix(); ++i)
        m_radios[static_cast<std::size_t>(i)]->setVisible(!retiree(GetSorte(i)));
}

bool CPanneauGrandeurDosage::VerifieFonction() {
    // A greyed or hidden panel is not checked, nor is one with no choice: GetChoix must be tested
    // first because GetSorte turns -1 into kPotentiel.
    if (m_modeYY != 2 || GetChoix() < 0 || GetSorte(GetChoix()) != kFonction) return true;
    // One grid lists the species for both concentrations and amounts, so its row count serves as
    // both numbers in the names the formula may use.
    const int especes = m_especes->rowCount();
    return fonctionLisible(m_fonction, m_fonction->text().toStdString(), especes, especes, m_redox,
                           m_sansConcentrations);
}

// Fills the grids without ticking anything from an axis; ChargeOrdonnee must follow so that its
// selections apply to these names.
void CPanneauGrandeurDosage::SetListes(const std::vector<std::string>& especes,
                                       const std::vector<std::string>& ensembles,
                                       const std::vector<std::string>& indicateurs) {
    m_especes->InitialiseColonne("Espèces à représenter :", especes);
    m_ensembles->InitialiseColonne("Ensemble d'espèces à représenter :", ensembles);
    if (m_indicateurs) m_indicateurs->InitialiseColonne("Indicateurs à représenter :", indicateurs);
    // A student kept from the concentrations is not told names the function would refuse.
    m_texteAide = m_sansConcentrations ? std::string() : TexteAideConcentrations(especes);
    m_aide->setText(QAide(m_texteAide));
}

// The redox kind has no conductivity, so choices from that position on move up by one: choice 3 is
// kConductivite for acid-base but kQuantite for redox. An invalid choice gives kPotentiel, so
// callers must rule out -1 first.
CPanneauGrandeurDosage::Sorte CPanneauGrandeurDosage::GetSorte(int choix) const {
    if (choix < 0 || choix >= NbChoix()) return kPotentiel;
    return static_cast<Sorte>(m_redox && choix >= kConductivite ? choix + 1 : choix);
}

// Inverse of GetSorte: in the redox kind kQuantite goes from 4 back to 3, and kConductivite gives
// -1 because it has no radio there.
int CPanneauGrandeurDosage::IndexDe(Sorte sorte) const {
    if (m_redox && sorte == kConductivite) return -1;
    return m_redox && sorte > kConductivite ? sorte - 1 : sorte;
}

int CPanneauGrandeurDosage::GetChoix() const {
    // checkedId() is -1 when no radio is on, a state the panel allows and that EcritOrdonnee takes
    // as nothing to write.
    return m_boutons->checkedId();
}

// An invalid choice, -1 included, means no radio on.
void CPanneauGrandeurDosage::SetChoix(int choix) {
    if (choix >= 0 && choix < NbChoix()) {
        m_radios[static_cast<std::size_t>(choix)]->setChecked(true);
    } else if (QAbstractButton* coche = m_boutons->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one change and then restored.
        m_boutons->setExclusive(false);
        coche->setChecked(false);
        m_boutons->setExclusive(true);
    }
    MetAJour();
}

void CPanneauGrandeurDosage::ChargeOrdonnee(const CDataAxe& y) {
    const int t = y.m_transformation;
    // Keeps the function of a previously loaded axis from lingering in the field when the new axis
    // plots something else.
    m_fonction->clear();
    // A family opens on its first choice (pH or E) when its axis holds a quantity this kind does not draw, as a
    // general titration's conductivity does for the redox kind: no radio at all would draw an empty graph.
    int choix = m_usage == UsagePanneau::Reseau ? std::max(GetChoix(), 0) : -1;
    // Only the code of the panel's own kind matches: a pH axis loaded in a redox panel is not
    // taken for a potential.
    if (y.m_grandeur == (m_redox ? kCodeE : kCodePH)) {
        // 1100 selects the first derivative and 1200 the second; any other transformation opens on
        // the quantity itself.
        choix = IndexDe(t == 1100 ? kDerivee1 : t == 1200 ? kDerivee2 : kPotentiel);
        if (m_indicateurs) m_indicateurs->ChargeSelection(y.GetListeIndicateurs());
    } else if (y.m_grandeur == kCodeConductivite && !m_redox) {
        choix = IndexDe(kConductivite);
        // m_dilution can be used untested because the branch excludes the redox kind, the one
        // built without this list.
        m_dilution->setCurrentIndex(t == 1620 ? 1 : t == 1621 ? 2 : 0);
    } else if (y.m_grandeur == kCodePourcentages) {
        choix = IndexDe(kPourcentages);
        m_ensembles->ChargeSelection(y.GetListeCourbes());
    } else if (y.m_grandeur == kCodeConcentration) {
        // Three radios share one quantity code and differ by the transformation: 1600 for the log,
        // 1610 for its opposite, anything else for the plain concentration.
        choix = IndexDe(t == 1600 ? kLogConcentration : t == 1610 ? kMoinsLogConcentration : kConcentration);
        m_especes->ChargeSelection(y.GetListeCourbes());
    } else if (y.m_grandeur == kCodeQuantite) {
        choix = IndexDe(kQuantite);
        m_especes->ChargeSelection(y.GetListeCourbes());
    } else if (y.m_grandeur == kCodeFonction) {
        choix = IndexDe(kFonction);
        m_fonction->setText(Q(y.GetFonction()));
    }
    // An axis may hold a quantity the student is no longer offered. A Reseau panel then falls back
    // on its first radio, the others on none, so that a hidden radio is never left on.
    if (choix >= 0 && retiree(GetSorte(choix))) choix = m_usage == UsagePanneau::Reseau ? 0 : -1;
    SetChoix(choix);
}

// Reverses ChargeOrdonnee. Fields that the chosen quantity does not use keep their values in y, so
// the caller should pass the axis being edited and not a blank one.
void CPanneauGrandeurDosage::EcritOrdonnee(CDataAxe& y) const {
    const int choix = GetChoix();
    // With no radio on, the axis is left exactly as it came.
    if (choix < 0) return;
    const Sorte sorte = GetSorte(choix);
    switch (sorte) {
    case kPotentiel:
    case kDerivee1:
    case kDerivee2: {
        y.m_grandeur = m_redox ? kCodeE : kCodePH;
        y.m_transformation = sorte == kPotentiel ? 1000 : sorte == kDerivee1 ? 1100 : 1200;
        // The graph's acid-base dialog keeps the indicators with the derivatives too.
        const bool indicateurs = sorte == kPotentiel || (!m_redox && m_usage == UsagePanneau::AxeY);
        // When the condition fails, the axis keeps its earlier indicator list instead of having it
        // emptied.
        if (m_indicateurs && indicateurs) y.SetListeIndicateurs(m_indicateurs->GetSelection());
        break;
    }
    case kConductivite: {
        y.m_grandeur = kCodeConductivite;
        const int dilution = m_dilution->currentIndex();
        y.m_transformation = dilution == 1 ? 1620 : dilution == 2 ? 1621 : 1000;
        break;
    }
    case kQuantite:
        y.m_grandeur = kCodeQuantite;
        // For Reseau the transformation already in the axis is kept.
        if (m_usage != UsagePanneau::Reseau) y.m_transformation = kQuantiteGraphe;
        y.SetListeCourbes(m_especes->GetSelection());
        break;
    case kConcentration:
    case kLogConcentration:
    case kMoinsLogConcentration:
        y.m_grandeur = kCodeConcentration;
        y.m_transformation = sorte == kConcentration ? 1000 : sorte == kLogConcentration ? 1600 : 1610;
        y.SetListeCourbes(m_especes->GetSelection());
        break;
    case kPourcentages:
        y.m_grandeur = kCodePourcentages;
        y.m_transformation = 1000;
        y.SetListeCourbes(m_ensembles->GetSelection());
        break;
    case kFonction:
        y.m_grandeur = kCodeFonction;
        y.m_transformation = 1000;
        y.SetFonction(m_fonction->text().toStdString());
        break;
    }
}

void CPanneauGrandeurDosage::MetAJour() {
    const int choix = GetChoix();
    // GetSorte would report kPotentiel for no choice; kFonction is a filler here, and the tests on
    // aucun below stop it from showing anything.
    const Sorte sorte = choix < 0 ? kFonction : GetSorte(choix);
    const bool aucun = choix < 0;
    // Mode 0 hides the whole group, whatever the visibility set on the controls inside it.
    m_groupe->setVisible(m_modeYY != 0);
    if (m_cadreIndicateurs) m_cadreIndicateurs->setVisible(!aucun && sorte == kPotentiel);
    if (m_dilution) m_dilution->setVisible(!aucun && sorte == kConductivite);
    const bool especes = !aucun && (sorte == kQuantite || sorte == kConcentration || sorte == kLogConcentration ||
                                    sorte == kMoinsLogConcentration);
    const bool ensembles = !aucun && sorte == kPourcentages;
    // The shared frame shows as soon as one of its two grids is needed; otherwise its empty border
    // would take up room.
    m_cadreEspeces->setVisible(especes || ensembles);
    m_especes->setVisible(especes);
    m_ensembles->setVisible(ensembles);
    const bool fonction = !aucun && sorte == kFonction;
    m_fonction->setVisible(fonction);
    m_aideFonction->setVisible(fonction);
    m_aide->setVisible(fonction);
    // Mode 1 leaves the controls visible but greyed, so the user sees the quantity without being
    // able to change it.
    const bool modifiable = m_modeYY == 2;
    for (QRadioButton* r : m_radios)
        r->setEnabled(modifiable);
    if (m_dilution) m_dilution->setEnabled(modifiable);
    m_fonction->setEnabled(modifiable);
    m_especes->setEnabled(modifiable);
    m_ensembles->setEnabled(modifiable);
}

// Changes the display only; the choice and the ticks stay, so going from mode 1 to mode 2 starts
// from what was shown.
void CPanneauGrandeurDosage::SetModeYY(int mode) {
    m_modeYY = mode;
    MetAJour();
}

// Covers the species and the sets; the ticks of the indicators and the text of the function are
// left alone.
void CPanneauGrandeurDosage::ViderGrilles() {
    for (CGrilleCases* g : {m_especes, m_ensembles})
        g->ChargeSelection("");
}

// --- general titration ------------------------------------------------------------------------------------
namespace {

// Pairs a control id with its default caption; AppliqueQuantite replaces some captions according
// to the quantity.
struct Variante {
    int id;
    const char* texte;
};
// A row's position is its button id, and varianteDe, AppliqueQuantite and EcritOrdonnee name
// variants by that number. Inserting or moving a row means updating all three.
constexpr Variante kVariantes[] = {
    {1272, "Grandeur choisie"},
    {1273, "Dérivée première de la grandeur par rapport au volume"},
    {1274, "Dérivée seconde de la grandeur par rapport au volume"},
    {1275, "log (Concentrations)"},
    {1276, "- log (concentrations)"},
    {1277, "Conductivité corrigée de la dilution"},
    {1278, "Conductivité + conductivité corrigée de la dilution"},
};

// Turns a stored transformation into a row of kVariantes: 1620 gives 5, the corrected
// conductivity. Values without a variant of their own, such as 1000 or 1001, give 0, the quantity
// itself.
int varianteDe(int transformation) {
    switch (transformation) {
    case 1100: return 1;
    case 1200: return 2;
    case 1600: return 3;
    case 1610: return 4;
    case 1620: return 5;
    case 1621: return 6;
    default: return 0;
    }
}

} // namespace

// Here a combo picks the quantity and the radios pick a variant of it, so what is plotted depends
// on the pair; changing the combo resets the variant, while clicking a radio only affects the
// indicators.
CPanneauGrandeurDosageAutomatique::CPanneauGrandeurDosageAutomatique(UsagePanneau usage, QWidget* parent)
    : QWidget(parent), m_usage(usage) {
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    m_groupe = new QGroupBox(QStringLiteral("Tracer en ordonnée : "), this);
    m_groupe->setObjectName(QStringLiteral("1898"));
    externe->addWidget(m_groupe, 1);
    auto* l = new QGridLayout(m_groupe);
    auto* colonne = new QVBoxLayout;
    m_choixLibelle = libelle("Choix de l'ordonnée :", 1280, m_groupe);
    m_quantite = new QComboBox(m_groupe);
    m_quantite->setObjectName(QStringLiteral("1023"));
    colonne->addWidget(m_choixLibelle);
    colonne->addWidget(m_quantite);
    m_boutons = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(std::size(kVariantes)); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kVariantes[i].texte), m_groupe);
        radio->setObjectName(QString::number(kVariantes[i].id));
        m_boutons->addButton(radio, i);
        m_variantes.push_back(radio);
        colonne->addWidget(radio);
    }
    m_fonction = new QComboBox(m_groupe);
    m_fonction->setObjectName(QStringLiteral("1905"));
    // Being editable, the combo is read through currentText and filled through setEditText, which
    // work for text that is not in its list.
    m_fonction->setEditable(true);
    m_aideFonction = libelle("Editez ici la fonction que vous souhaitez. Notez pH le pH, G la conductivité, V le "
                             "volume, V0 le volume initial.",
                             1906, m_groupe);
    m_aide = libelle("", 1245, m_groupe);
    colonne->addWidget(m_fonction);
    colonne->addWidget(m_aideFonction);
    colonne->addWidget(m_aide);
    colonne->addStretch(1);
    l->addLayout(colonne, 0, 0);

    m_cadreEspeces = cadre(1126, m_groupe);
    m_concentrations = grille(m_cadreEspeces, 1);
    m_quantites = grille(m_cadreEspeces, 2);
    m_cadrePourcentages = cadre(1127, m_groupe);
    m_pourcentages = grille(m_cadrePourcentages, 3);
    // The headings are collapsed because column 0 of the grid already carries the row captions,
    // painted by SetListes like headings.
    m_pourcentages->SetTopHeadingHeight(0);
    m_pourcentages->SetSideHeadingWidth(0);
    m_pourcentages->setMinimumWidth(360);
    auto* cadres = new QHBoxLayout;
    cadres->addWidget(m_cadreEspeces);
    cadres->addWidget(m_cadrePourcentages);
    if (usage != UsagePanneau::AxeYY) {
        m_cadreIndicateurs = cadre(1249, m_groupe);
        m_indicateurs = grille(m_cadreIndicateurs, 4);
        cadres->addWidget(m_cadreIndicateurs);
    }
    l->addLayout(cadres, 0, 1);
    l->setColumnStretch(1, 1);
    // This signal also comes from changes made by code, unlike idClicked below; SetListes has to
    // block it while refilling the combo.
    connect(m_quantite, &QComboBox::currentIndexChanged, this, [this] { AppliqueQuantite(false); });
    connect(m_boutons, &QButtonGroup::idClicked, this, [this] { AppliqueVariante(); });
}

void CPanneauGrandeurDosageAutomatique::SetListes(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                                  const std::vector<std::string>& c, const std::vector<std::string>& d,
                                                  const std::vector<std::string>& indicateurs) {
    // The amounts cover the names of a followed by those of c, the same order as the entries of d,
    // so one index serves both lists.
    std::vector<std::string> quantites = a;
    quantites.insert(quantites.end(), c.begin(), c.end());
    m_listeD = d;
    // a holds the components first and then the complexes listed in b, so the difference counts
    // the components: 5 names and 3 complexes leave 2. The max avoids a negative row count.
    const int composants = std::max(0, static_cast<int>(a.size()) - static_cast<int>(b.size()));

    m_codes.clear();
    {
        // Clearing and refilling change the current index, which would run AppliqueQuantite while
        // m_codes is out of step with the combo. The display is therefore not refreshed here:
        // ChargeOrdonnee or SetModeYY must follow.
        const QSignalBlocker bloque(m_quantite);
        m_quantite->clear();
        // Items and codes are added together so that a combo position always finds its code in
        // m_codes.
        const auto ajoute = [this](const char* texte, int code) {
            m_quantite->addItem(QString::fromUtf8(texte));
            m_codes.push_back(code);
        };
        // pH is offered only if H+ is among the names. Without it conductivity moves from position
        // 1 to 0, which is why quantities are looked up by code and not by position.
        if (std::find(a.begin(), a.end(), "H+") != a.end()) ajoute("pH", kCodePH);
        ajoute("Conductivité", kCodeConductivite);
        // Withheld quantities are left out of the combo altogether, so an axis that holds one will
        // not be found by ChargeOrdonnee.
        if (!m_sansConcentrations) {
            ajoute("Concentration", kCodeConcentration);
            ajoute("Quantité de matière", kCodeQuantite);
        }
        ajoute("Pourcentages", kCodePourcentages);
        ajoute("Fonction personnelle", kCodeFonction);
    }
    m_concentrations->InitialiseColonne("Espèces à représenter :", a);
    m_quantites->InitialiseColonne("Espèces à représenter :", quantites);
    if (m_indicateurs) m_indicateurs->InitialiseColonne("Indicateurs à représenter :", indicateurs);

    CGrilleCases& p = *m_pourcentages;
    // One row per component and one column per name, plus column 0 for the caption.
    p.SetNumberCols(static_cast<int>(quantites.size()) + 1);
    p.SetNumberRows(composants);
    const int largeur = p.horizontalHeader()->defaultSectionSize();
    p.SetColWidth(0, 2 * largeur);
    for (int j = 1; j < p.columnCount(); ++j)
        p.SetColWidth(j, largeur * 3 / 2);
    // A row reads "component dans :" followed by a box for each name that contains it, leaving
    // gaps elsewhere.
    for (int k = 0; k < composants; ++k) {
        p.SetCase(0, k, a[static_cast<std::size_t>(k)] + " dans :", false);
        if (QTableWidgetItem* cellule = p.item(k, 0)) cellule->setBackground(QColor(CGrilleCases::kFondEnTeteLigne));
        // Entry j of d lists, by component, what name j holds, and field k belongs to row k. With
        // "1,0,2" the name gets a box in rows 0 and 2 and none in row 1. The double bound allows
        // for d being shorter than the names.
        for (int j = 0; j < static_cast<int>(quantites.size()) && j < static_cast<int>(d.size()); ++j)
            if (ParseEntier(ExtractField(d[static_cast<std::size_t>(j)], ",", k)) != 0)
                p.SetCase(j + 1, k, quantites[static_cast<std::size_t>(j)], true);
    }
    p.RedrawAll();
    m_texteAide = m_sansConcentrations ? std::string() : TexteAideQuantites(a, quantites);
    m_aide->setText(QAide(m_texteAide));
}

// Gives -1 when nothing is selected or the position has no code, which EcritOrdonnee takes as
// nothing to write.
int CPanneauGrandeurDosageAutomatique::GetCode() const {
    const int i = m_quantite->currentIndex();
    return i >= 0 && i < static_cast<int>(m_codes.size()) ? m_codes[static_cast<std::size_t>(i)] : -1;
}

int CPanneauGrandeurDosageAutomatique::GetVariante() const {
    // No radio on counts as variant 0, the quantity itself, so callers never see -1.
    return std::max(m_boutons->checkedId(), 0);
}

// An index out of range leaves the current variant. Checking from code does not emit idClicked, so
// AppliqueVariante has to be called afterwards.
void CPanneauGrandeurDosageAutomatique::SetVariante(int variante) {
    if (variante >= 0 && variante < static_cast<int>(m_variantes.size()))
        m_variantes[static_cast<std::size_t>(variante)]->setChecked(true);
}

// Brings the whole panel in line with the quantity and the mode. garderVariante is true when just
// the mode changes; a new quantity passes false, since the old variant may not exist for it.
void CPanneauGrandeurDosageAutomatique::AppliqueQuantite(bool garderVariante) {
    const int code = GetCode();
    const bool montre = m_modeYY != 0;
    m_groupe->setVisible(montre);
    // Hides all the variants not listed, so each case need only name its own; an empty list hides
    // them all.
    const auto variantes = [&](std::initializer_list<int> visibles) {
        for (int i = 0; i < static_cast<int>(m_variantes.size()); ++i)
            m_variantes[static_cast<std::size_t>(i)]->setVisible(
                montre && std::find(visibles.begin(), visibles.end(), i) != visibles.end());
    };
    switch (code) {
    case kCodePH:
        variantes({0, 1, 2});
        // The first three radios are shared between quantities, so their captions are rewritten
        // each time, otherwise the previous quantity's caption would remain.
        m_variantes[0]->setText(QStringLiteral("pH"));
        m_variantes[1]->setText(QStringLiteral("dpH/dV"));
        m_variantes[2]->setText(QStringLiteral("d2pH/dV"));
        break;
    case kCodeConductivite:
        variantes({0, 5, 6});
        m_variantes[0]->setText(QStringLiteral("Conductivité"));
        break;
    case kCodeConcentration:
        variantes({0, 3, 4});
        m_variantes[0]->setText(QStringLiteral("Concentration"));
        break;
    default: variantes({}); break;
    }
    m_cadreEspeces->setVisible(montre && (code == kCodeConcentration || code == kCodeQuantite));
    m_concentrations->setVisible(montre && code == kCodeConcentration);
    m_quantites->setVisible(montre && code == kCodeQuantite);
    m_cadrePourcentages->setVisible(montre && code == kCodePourcentages);
    m_pourcentages->setVisible(montre && code == kCodePourcentages);
    const bool fonction = montre && code == kCodeFonction;
    m_fonction->setVisible(fonction);
    m_aideFonction->setVisible(fonction);
    m_aide->setVisible(fonction);
    const bool modifiable = m_modeYY == 2;
    for (CGrilleCases* g : {m_concentrations, m_quantites, m_pourcentages})
        g->setEnabled(modifiable);
    for (QRadioButton* r : m_variantes)
        r->setEnabled(modifiable);
    m_quantite->setEnabled(modifiable);
    m_fonction->setEnabled(modifiable);
    // Otherwise a radio now hidden could stay on: variant 5, valid for conductivity, means nothing
    // for a concentration.
    if (!garderVariante) SetVariante(0);
    // Must come last, as the indicators depend on both the quantity and the variant just settled.
    AppliqueVariante();
}

void CPanneauGrandeurDosageAutomatique::AppliqueVariante() {
    // Secondary-axis panels are built without this frame.
    if (!m_cadreIndicateurs) return;
    // Indicators go with pH itself and not with its derivatives.
    const bool montre = GetCode() == kCodePH && GetVariante() == 0;
    m_cadreIndicateurs->setVisible(montre);
    m_indicateurs->setVisible(montre);
}

void CPanneauGrandeurDosageAutomatique::SetModeYY(int mode) {
    m_modeYY = mode;
    // The quantity has not changed, so the user's variant is kept.
    AppliqueQuantite(true);
}

void CPanneauGrandeurDosageAutomatique::ChargeOrdonnee(const CDataAxe& y) {
    m_fonction->setEditText(y.m_grandeur == kCodeFonction ? Q(y.GetFonction()) : QString());
    // A quantity that is not offered falls back on the first item: position() gives -1 and the max
    // makes it 0.
    m_quantite->setCurrentIndex(std::max(position(m_codes, y.m_grandeur), 0));
    // The combo emits nothing when its index stays the same, so the update is called explicitly.
    // It also sets variant 0, which is why the stored variant is applied after it and not before.
    AppliqueQuantite(false);
    SetVariante(varianteDe(y.m_transformation));
    AppliqueVariante();
    // Loads the ticks only into the grid that matches the axis's own quantity; the other grids
    // keep what they had.
    switch (y.m_grandeur) {
    case kCodePH:
        if (m_indicateurs) m_indicateurs->ChargeSelection(y.GetListeIndicateurs());
        break;
    case kCodePourcentages: ChargePourcentages(y.GetListeCourbes()); break;
    case kCodeConcentration: m_concentrations->ChargeSelection(y.GetListeCourbes()); break;
    case kCodeQuantite: m_quantites->ChargeSelection(y.GetListeCourbes()); break;
    default: break;
    }
}

void CPanneauGrandeurDosageAutomatique::EcritOrdonnee(CDataAxe& y) const {
    const int code = GetCode();
    // With no quantity selected the axis is left untouched.
    if (code < 0) return;
    const int v = GetVariante();
    y.m_grandeur = code;
    // A variant the quantity does not have leaves the transformation as it was.
    const auto transformation = [&](std::initializer_list<std::pair<int, int>> table) {
        for (const auto& [index, t] : table)
            if (index == v) y.m_transformation = t;
    };
    switch (code) {
    case kCodePH:
        transformation({{0, 1000}, {1, 1100}, {2, 1200}});
        // With a derivative the axis keeps its earlier indicators, since their grid is hidden
        // then.
        if (v == 0 && m_indicateurs) y.SetListeIndicateurs(m_indicateurs->GetSelection());
        break;
    case kCodeConductivite: transformation({{0, 1000}, {5, 1620}, {6, 1621}}); break;
    case kCodePourcentages:
        y.m_transformation = 1000;
        y.SetListeCourbes(GetSelectionPourcentages());
        break;
    case kCodeConcentration:
        transformation({{0, 1000}, {3, 1600}, {4, 1610}});
        y.SetListeCourbes(m_concentrations->GetSelection());
        break;
    case kCodeQuantite:
        // The variants do not apply to amounts, so the transformation is fixed here, or kept as it
        // was for Reseau.
        if (m_usage != UsagePanneau::Reseau) y.m_transformation = kQuantiteGraphe;
        y.SetListeCourbes(m_quantites->GetSelection());
        break;
    case kCodeFonction:
        y.m_transformation = 1000;
        y.SetFonction(m_fonction->currentText().toStdString());
        break;
    default: break;
    }
}

bool CPanneauGrandeurDosageAutomatique::VerifieFonction() {
    // Text in a panel that cannot be edited, or for a quantity other than the function, is not
    // checked.
    if (m_modeYY != 2 || GetCode() != kCodeFonction) return true;
    // The two grids differ in length: concentrations exist for the names of a alone, amounts for
    // those of a and c. The redox flag is false because this panel's formulas use pH.
    return fonctionLisible(m_fonction, m_fonction->currentText().toStdString(), m_concentrations->rowCount(),
                           m_quantites->rowCount(), false, m_sansConcentrations);
}

// Writes "1," or "0," for each cell and "#" after each row. Two rows of three columns with only
// the middle box of the first row ticked give "0,1,0,#0,0,0,#".
std::string CPanneauGrandeurDosageAutomatique::GetSelectionPourcentages() const {
    std::string texte;
    for (int r = 0; r < m_pourcentages->rowCount(); ++r) {
        // Column 0, the caption, and cells without a box are written too, so that field c always
        // stands for column c when ChargePourcentages reads the text back.
        for (int c = 0; c < m_pourcentages->columnCount(); ++c) {
            const std::string cellule = m_pourcentages->GetCellText(c, r);
            texte += !cellule.empty() && ParseEntier(cellule) > 0 ? "1," : "0,";
        }
        texte += '#';
    }
    return texte;
}

// Reads the format of GetSelectionPourcentages, splitting on "#" for the row and then on "," for
// the column. The grid must already have been built by SetListes, as its size sets the loops and
// cells without a box are skipped.
void CPanneauGrandeurDosageAutomatique::ChargePourcentages(const std::string& texte) {
    CGrilleCases& p = *m_pourcentages;
    for (int r = 0; r < p.rowCount(); ++r) {
        const std::string ligne = ExtractField(texte, "#", r);
        for (int c = 0; c < p.columnCount(); ++c)
            if (c == 0 || p.IsCase(c, r)) p.SetCochee(c, r, ParseEntier(ExtractField(ligne, ",", c)) > 0);
    }
}
