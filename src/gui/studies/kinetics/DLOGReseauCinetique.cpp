/*
 * Adds to the family-of-curves dialogs the choice of what is drawn against time, and translates
 * that choice to and from the axes of the working family's graph. SetDonnees stores the study's
 * names and the current ordinate before handing the family to the common dialog. The hooks then
 * divide the work: InitialiseGrandeur fills texts and lists, ChargeGrandeur turns the stored axis
 * into a choice, VerifieGrandeur refuses unusable input, and EcritGrandeur writes the axes. The
 * link between them is m_choix, the index of the ticked button, whose values 4 and 5 do not mean
 * the same in the two studies.
 */
#include "gui/studies/kinetics/DLOGReseauCinetique.h"

#include "core/graph2d/DataGraphe.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/FonctionCinetique.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/NombreAffiche.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Object names by button index. 1904 sits before 1903 so that the personal function is named 1903
// in both studies, at index 5 here and at index 4 for a mechanism, in step with ChoixPersonnelle.
const int kRadiosCinetique[] = {1899, 1900, 1901, 1902, 1904, 1903};
const int kRadiosMecanisme[] = {1899, 1900, 1901, 1902, 1903};
} // namespace

CDLOGReseauCinetiqueBase::CDLOGReseauCinetiqueBase(bool mecanisme, int templateId, const QString& titre,
                                                   int helpContext, QWidget* parent)
    : CDLOGReseau(templateId, titre, helpContext, false, Ouverture::Table, mecanisme ? 6 : 5, parent),
      m_mecanisme(mecanisme) {
    m_groupeCourbe = new QGroupBox(QStringLiteral("Tracer la courbe simulée : "), this);
    m_groupeCourbe->setObjectName(QStringLiteral("1898"));
    auto* g = new QGridLayout(m_groupeCourbe);
    m_radios = new QButtonGroup(this);
    const int n = mecanisme ? 5 : 6;
    const char* textesMecanisme[] = {"C en fonction de t", "ln (C) en fonction de t", "1/C en fonction de t",
                                     "dC/dt en fonction de t", "fonction personnelle en fonction de t"};
    for (int i = 0; i < n; ++i) {
        // The single reaction's buttons stay blank here because their texts contain the symbol of
        // the quantity followed, which InitialiseGrandeur supplies later.
        auto* r = new QRadioButton(mecanisme ? QString::fromUtf8(textesMecanisme[i]) : QString(), m_groupeCourbe);
        r->setObjectName(QString::number(mecanisme ? kRadiosMecanisme[i] : kRadiosCinetique[i]));
        // The button's id is its index, so idClicked delivers directly the value kept in m_choix.
        m_radios->addButton(r, i);
        g->addWidget(r, i, 0, 1, 3);
    }
    m_fonction = new QLineEdit(m_groupeCourbe);
    m_fonction->setObjectName(QStringLiteral("1905"));
    m_aideFonction = new QLabel(m_groupeCourbe);
    m_aideFonction->setObjectName(QStringLiteral("1906"));
    m_aideFonction->setWordWrap(true);
    // The buttons take rows 0 to n - 1, then come the function and its help: rows 5 and 6 for a
    // mechanism, 6 and 7 for a reaction. Row 8 is therefore free in both cases, and the derived
    // constructors put their own controls there.
    g->addWidget(m_fonction, n, 0, 1, 3);
    g->addWidget(m_aideFonction, n + 1, 0, 1, 3);
    // Above the common frame's group.
    QWidget* cadre = Controle(kIdGroupe);
    // The common dialog built its layout already, so the one holding the frame is looked up:
    // indexOf gives -1 for a layout that does not contain it. The loop stops at the first match,
    // as the group can sit in one layout only.
    for (QVBoxLayout* l : findChildren<QVBoxLayout*>())
        if (l->indexOf(cadre) >= 0) {
            l->insertWidget(0, m_groupeCourbe);
            break;
        }
    // idClicked comes from a user's click, not from setChecked. That is why SetChoix has to call
    // OnChoixCourbe itself.
    connect(m_radios, &QButtonGroup::idClicked, this, [this](int i) {
        m_choix = i;
        OnChoixCourbe();
    });
}

void CDLOGReseauCinetiqueBase::SetChoix(int choix) {
    m_choix = choix;
    if (QAbstractButton* b = m_radios->button(choix)) b->setChecked(true);
    OnChoixCourbe();
}

void CDLOGReseauCinetiqueBase::ChargeGrandeur() {
    CDataAxe& y = Travail().GetDataGraphe()->GetAxeY();
    // Starts again from the ordinate saved by SetDonnees, so the choice is read from that axis
    // whatever the working graph held before.
    y = m_axeSauve;
    const int choix = ChoixReseau(m_mecanisme, y.m_transformation);
    // A negative result means the axis's transformation is not among the buttons: the previous
    // choice then stays, 0 on a new dialog.
    if (choix >= 0) m_choix = choix;
    const int personnelle = ChoixPersonnelle();
    // Tests the code just read, not m_choix, because m_fonction is a formula only for this
    // transformation. For a reaction's choice 4 the same text holds delta t.
    if (choix == personnelle) m_fonction->setText(QString::fromStdString(y.m_fonction));
}

bool CDLOGReseauCinetiqueBase::VerifieGrandeur() {
    // An empty function would be refused once per curve, after the whole family has run.
    const int personnelle = ChoixPersonnelle();
    if (m_choix != personnelle) return true;
    // The refusal text doubles as the result: empty means the function is accepted. A mechanism is
    // also checked against its number of species, through NbEspeces.
    const std::string refus = RefusFonctionCinetique(m_mecanisme, m_fonction->text().toStdString(), NbEspeces());
    if (refus.empty()) return true;
    ShowMessage(refus, m_fonction->text().trimmed().isEmpty() ? MessageKind::warning : MessageKind::error);
    m_fonction->setFocus();
    return false;
}

void CDLOGReseauCinetiqueBase::OnChoixCourbe() {
    const int personnelle = ChoixPersonnelle();
    m_fonction->setVisible(m_choix == personnelle);
    m_aideFonction->setVisible(m_choix == personnelle);
    // The delta t of the kinetics family goes with its own choice.
    for (const char* id : {"1907", "1908", "1909"})
        if (!m_mecanisme)
            if (QWidget* w = m_groupeCourbe->findChild<QWidget*>(QString::fromLatin1(id))) w->setVisible(m_choix == 4);
}

CDLOGReseauCinetique::CDLOGReseauCinetique(QWidget* parent)
    : CDLOGReseauCinetiqueBase(false, kTemplateId,
                               QStringLiteral("Création d'un réseau de courbes pour l'étude d'une cinétique"),
                               kHelpContext, parent) {
    m_aideFonction->setText(QStringLiteral("Editez ici la fonction que vous souhaitez. Notez G la fonction étudiée.\n"
                                           "Vous pouvez utiliser les constantes G0 et Gfin pour les grandeurs "
                                           "initiales et en fin de reaction"));
    // The cast relies on the base constructor having given the group a QGridLayout.
    auto* g = static_cast<QGridLayout*>(m_groupeCourbe->layout());
    m_libelleDeltaT = new QLabel(QStringLiteral("delta t ="), m_groupeCourbe);
    m_libelleDeltaT->setObjectName(QStringLiteral("1907"));
    m_deltaT = new QLineEdit(m_groupeCourbe);
    m_deltaT->setObjectName(QStringLiteral("1908"));
    m_uniteDeltaT = new QComboBox(m_groupeCourbe);
    m_uniteDeltaT->setObjectName(QStringLiteral("1909"));
    // The time unit is the study's own: shown, not chosen.
    m_uniteDeltaT->setEnabled(false);
    g->addWidget(m_libelleDeltaT, 8, 0);
    g->addWidget(m_deltaT, 8, 1);
    g->addWidget(m_uniteDeltaT, 8, 2);
}

void CDLOGReseauCinetique::SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& noms,
                                      const std::vector<double>& valeurs, const std::string& grandeur,
                                      const std::string& uniteTemps) {
    // Everything the hooks read, the symbol and the saved ordinate, is in place before
    // SetDonneesReseau receives the family.
    m_grandeur = grandeur;
    m_uniteDeltaT->clear();
    m_uniteDeltaT->addItem(QString::fromStdString(uniteTemps));
    m_axeSauve = reseau.GetDataGraphe()->GetAxeY();
    SetDonneesReseau(reseau, noms, valeurs);
}

void CDLOGReseauCinetique::InitialiseGrandeur() {
    m_groupeCourbe->setTitle(QString::fromStdString(GroupeReseauCinetique(m_grandeur)));
    const std::vector<std::string> textes = LibellesReseauCinetique(m_grandeur);
    // Reads one label per button without a size check, so the list must hold at least six, in the
    // order of the button indices.
    for (int i = 0; i < 6; ++i)
        m_radios->button(i)->setText(QString::fromStdString(textes[static_cast<std::size_t>(i)]));
}

void CDLOGReseauCinetique::ChargeGrandeur() {
    CDLOGReseauCinetiqueBase::ChargeGrandeur();
    const CDataAxe& y = Travail().GetDataGraphe()->GetAxeY();
    if (m_choix == 4) {
        // With choice 4 the axis keeps delta t as text in m_fonction. The field shows it with
        // three digits, while m_dt keeps the parsed value.
        m_dt = ParseNombre(y.m_fonction);
        AfficherNombre(m_deltaT, m_dt, FormatNombre(m_dt, 0, 3));
    }
    // The base version only sets m_choix. This call ticks the button and shows the fields that go
    // with it, so it comes last.
    SetChoix(m_choix);
}

bool CDLOGReseauCinetique::VerifieGrandeur() {
    if (!CDLOGReseauCinetiqueBase::VerifieGrandeur()) return false;
    if (m_choix != 4) return true;
    double dt = 0.0;
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // numbers.
    if (!LireNombreChamp(m_deltaT, dt) || !(dt > 0.0)) {
        ShowMessage("« " + m_deltaT->text().toStdString() + " » n'est pas un intervalle de temps valable : tapez un "
                    "nombre positif, par exemple 0,5.",
                    MessageKind::warning);
        m_deltaT->setFocus();
        return false;
    }
    // Stored only once accepted, so a refused entry leaves the previous interval. EcritGrandeur
    // uses m_dt rather than the field and so needs this check to have run first.
    m_dt = dt;
    return true;
}

void CDLOGReseauCinetique::EcritGrandeur() {
    CDataGraphe& graphe = *Travail().GetDataGraphe();
    EcrireAxeTempsReseau(graphe.GetAxeX());
    EcrireAxeReseauCinetique(graphe.GetAxeY(), m_choix, m_grandeur, m_dt, m_fonction->text().toStdString());
}

CDLOGReseauMecanisme::CDLOGReseauMecanisme(QWidget* parent)
    : CDLOGReseauCinetiqueBase(true, kTemplateId,
                               QStringLiteral("Création d'un réseau de courbes pour l'étude d'un mécanisme"),
                               kHelpContext, parent) {
    auto* g = static_cast<QGridLayout*>(m_groupeCourbe->layout());
    g->addWidget(new QLabel(QStringLiteral("Espèce à représenter :"), m_groupeCourbe), 8, 0);
    m_especes = new QComboBox(m_groupeCourbe);
    m_especes->setObjectName(QStringLiteral("1010"));
    g->addWidget(m_especes, 8, 1, 1, 2);
}

void CDLOGReseauMecanisme::SetDonnees(const CDataReseau& reseau, const std::vector<std::string>& noms,
                                      const std::vector<double>& valeurs, const std::vector<std::string>& especes) {
    m_nomsEspeces = especes;
    m_axeSauve = reseau.GetDataGraphe()->GetAxeY();
    SetDonneesReseau(reseau, noms, valeurs);
}

void CDLOGReseauMecanisme::InitialiseGrandeur() {
    // Cleared first, so that filling the list a second time does not duplicate the species.
    m_especes->clear();
    for (const std::string& e : m_nomsEspeces)
        m_especes->addItem(QString::fromStdString(e));
    m_aideFonction->setText(QStringLiteral("Editez ici la fonction que vous souhaitez.\n") +
                            QString::fromStdString(NoteEspecesMecanisme(m_nomsEspeces)));
}

void CDLOGReseauMecanisme::ChargeGrandeur() {
    CDLOGReseauCinetiqueBase::ChargeGrandeur();
    const CDataAxe& y = Travail().GetDataGraphe()->GetAxeY();
    // The species comes from the axis's curve list and is selected by position, so
    // InitialiseGrandeur must have filled the combo before.
    m_especes->setCurrentIndex(EspeceDeSelection(y.GetListeCourbes(), static_cast<int>(m_nomsEspeces.size())));
    SetChoix(m_choix);
}

// Zero-based position in the list of names, or -1 when the list is empty.
int CDLOGReseauMecanisme::GetEspece() const {
    return m_especes->currentIndex();
}

void CDLOGReseauMecanisme::EcritGrandeur() {
    CDataGraphe& graphe = *Travail().GetDataGraphe();
    EcrireAxeTempsReseau(graphe.GetAxeX());
    CDataAxe& y = graphe.GetAxeY();
    y.m_transformation = TransformationReseau(true, m_choix);
    // Other choices leave the axis's function text as it was, since only this one uses the field.
    if (m_choix == 4) y.m_fonction = m_fonction->text().toStdString();
    // The curve list holds the single species' zero-based position: the third species is written
    // as 2. An empty combo gives -1, which max turns into 0.
    y.SetListeCourbes(FormatEntier(std::max(0, GetEspece())));
}
