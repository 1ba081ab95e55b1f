/*
 * Runs the set-up dialog of a kinetics study: it fills the widgets from a working copy of the
 * reaction and writes the user's edits back into that copy. The equation and the rate law are
 * parsed by m_reaction, and the two statuses they give decide whether the copy counts as defined
 * and whether the validation button is enabled. While SimulationVersControles loads the controls,
 * m_chargement keeps the shared handlers from storing half-loaded choices. lireControles is the
 * final pass over the fields, common to validation and to opening the collection. The caller's
 * reaction is replaced only when the dialog is accepted.
 */
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"

#include "core/app/TypesEtude.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/kinetics/DLOGCacheMecanisme.h"
#include "gui/studies/kinetics/GrillesCinetique.h"
#include "gui/studies/kinetics/SaisieCinetique.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"
#include "gui/ui/NombreAffiche.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char* const kGrandeurs[] = {
    "???",
    "Etude de la concentration d'une espèce",
    "Dosage d'une espèce après prélèvement",
    "Etude du pH de la solution",
    "Etude du potentiel de la solution",
    "Etude de la conductivité de la solution",
    "Etude de l'absorbance de la solution",
    "Etude du pouvoir rotatoire de la solution",
    "Etude de la pression totale du système",
    "Etude du volume de gaz dégagé",
    "Etude de la température du système",
    "Etude de la variation de température du système",
};

// Removes every occurrence of the error mark that a failed check appended to a field, so that the
// mark is neither parsed nor added twice. The mark must not be empty: find would then succeed at 0
// for ever.
std::string sansMarque(std::string texte, const std::string& marque) {
    for (std::size_t p; (p = texte.find(marque)) != std::string::npos;)
        texte.erase(p, marque.size());
    return texte;
}

// The order of the items matters, because the code stores or tests their positions: 1 is °C in the
// temperature list, and the position in the time list goes straight into m_uniteReference. The
// object name carries the numeric id.
QComboBox* liste(QWidget* parent, int id, std::initializer_list<const char*> items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::number(id));
    for (const char* i : items)
        c->addItem(QString::fromUtf8(i));
    return c;
}

} // namespace

// Builds the widgets first and connects them last. No value is taken from m_reaction here, so
// SetSimulation has to be called before the dialog has anything to show.
CDLOGCaracteristiquesCinetique::CDLOGCaracteristiquesCinetique(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeCinetique, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la cinétique étudiée"));
    QVBoxLayout* contenu = GetContenu();

    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Nom de la réaction :"), this));
    m_champNom = CreerChamp(this, kNom);
    haut->addWidget(m_champNom, 1);
    haut->addWidget(BoutonDe(kNouvelle));
    haut->addWidget(BoutonDe(kMessage));
    ImageInformations(BoutonDe(kMessage));
    contenu->addLayout(haut);

    auto* reaction = new QGroupBox(QStringLiteral("Réaction"), this);
    auto* r = new QGridLayout(reaction);
    r->addWidget(new QLabel(QStringLiteral("Equation bilan :"), reaction), 0, 0);
    m_champEquation = CreerChamp(reaction, kEquation);
    m_champEquation->setToolTip(QStringLiteral("Exemple : Saccharose + H2O = Glucose + Fructose"));
    r->addWidget(m_champEquation, 0, 1, 1, 3);
    m_typeReaction = new QButtonGroup(this);
    const char* types[] = {"Réaction homogène en solution", "Réaction homogène en phase gaz", "Réaction hétérogène"};
    // The button ids 0 to 2 are the phase types given to SetTypePhase; 2, the heterogeneous
    // reaction, is the one that brings up the phase table.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(types[i]), reaction);
        b->setObjectName(QString::number(2251 + i));
        m_typeReaction->addButton(b, i);
        r->addWidget(b, 1 + i, 0, 1, 2);
    }
    m_caseCatalyseur = new QCheckBox(QStringLiteral("Catalyseur"), reaction);
    m_caseCatalyseur->setObjectName(QString::number(kCatalyseur));
    r->addWidget(m_caseCatalyseur, 4, 0);
    m_champCatalyseur = CreerChamp(reaction, kNomCatalyseur);
    r->addWidget(m_champCatalyseur, 4, 1);
    m_tablePhases = new CTableCombo(reaction);
    m_tablePhases->setMinimumSize(220, 110);
    r->addWidget(m_tablePhases, 1, 2, 4, 2);
    contenu->addWidget(reaction);

    auto* loi = new QGroupBox(QStringLiteral("Loi de vitesse"), this);
    auto* l = new QGridLayout(loi);
    l->addWidget(new QLabel(QStringLiteral("v = "), loi), 0, 0);
    m_champLoi = CreerChamp(loi, kLoi);
    m_champLoi->setToolTip(QStringLiteral("Exemple : k*[Saccharose]*[Cat]"));
    l->addWidget(m_champLoi, 0, 1, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("Constantes de vitesse à :"), loi), 1, 0);
    m_champTemperature = CreerChamp(loi, kTemperature);
    m_champTemperature->setMaximumWidth(80);
    l->addWidget(m_champTemperature, 1, 1);
    m_uniteTemperature = liste(loi, kUniteTemperature, {"K", "°C"});
    l->addWidget(m_uniteTemperature, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("en :"), loi), 1, 3);
    m_uniteTemps = liste(loi, kUniteTemps, {"seconde", "minute", "heure", "jour", "année"});
    l->addWidget(m_uniteTemps, 1, 4);
    m_tableConstantes = new CTableConstanteVitesse(loi);
    m_tableConstantes->setMinimumSize(300, 100);
    l->addWidget(m_tableConstantes, 2, 0, 1, 5);
    contenu->addWidget(loi);

    auto* suivi = new QGroupBox(QStringLiteral("Grandeur suivie"), this);
    auto* s = new QGridLayout(suivi);
    m_grandeur = new QComboBox(suivi);
    m_grandeur->setObjectName(QString::number(kGrandeur));
    for (const char* g : kGrandeurs)
        m_grandeur->addItem(QString::fromUtf8(g));
    s->addWidget(m_grandeur, 0, 0, 1, 4);
    m_labelEspece = CreerLibelle(suivi, 2277, QStringLiteral("Espèce choisie :"));
    s->addWidget(m_labelEspece, 1, 0);
    m_espece = new QComboBox(suivi);
    m_espece->setObjectName(QString::number(kEspece));
    s->addWidget(m_espece, 1, 1);
    m_labelDosante = CreerLibelle(suivi, 2279, QStringLiteral("Espèce dosante :"));
    s->addWidget(m_labelDosante, 2, 0);
    m_champDosante = CreerChamp(suivi, kDosante);
    s->addWidget(m_champDosante, 2, 1);
    m_labelReaction = CreerLibelle(suivi, 2282, QStringLiteral("Réaction de dosage :"));
    s->addWidget(m_labelReaction, 3, 0);
    m_champReaction = CreerChamp(suivi, kReactionDosage);
    s->addWidget(m_champReaction, 3, 1, 1, 3);
    auto* l1 = CreerLibelle(suivi, 2283, QStringLiteral("DeltaRH° :"));
    m_champEnthalpie = CreerChamp(suivi, kEnthalpie);
    auto* l2 = CreerLibelle(suivi, 2284, QStringLiteral("kJ/mol"));
    auto* l3 = CreerLibelle(suivi, 2285, QStringLiteral("Capacité calorifique :"));
    m_champCapacite = CreerChamp(suivi, kCapacite);
    auto* l4 = CreerLibelle(suivi, 2286, QStringLiteral("J/K"));
    s->addWidget(l1, 4, 0);
    s->addWidget(m_champEnthalpie, 4, 1);
    s->addWidget(l2, 4, 2);
    s->addWidget(l3, 5, 0);
    s->addWidget(m_champCapacite, 5, 1);
    s->addWidget(l4, 5, 2);
    // Labels and fields of the thermal data are kept in one list so that OnSelGrandeur can show or
    // hide them together.
    m_thermiques = {l1, m_champEnthalpie, l2, l3, m_champCapacite, l4};
    m_tableGrandeurs = new CTableGrandeurEspece(suivi);
    m_tableGrandeurs->setMinimumSize(220, 100);
    // This table shares grid cells with the titration reaction field and with the thermal units.
    // That works because OnSelGrandeur never shows them together: the table goes with positions 5
    // to 7, the titration with 2, the thermal data with 10 and 11.
    s->addWidget(m_tableGrandeurs, 1, 2, 5, 2);
    contenu->addWidget(suivi);

    auto* bas = new QHBoxLayout;
    bas->addWidget(BoutonDe(kCollection));
    bas->addWidget(BoutonDe(kCache));
    BoutonDe(kBaseDonnees)->hide();
    bas->addStretch(1);
    contenu->addLayout(bas);

    // textEdited is emitted for the user's typing only, not for setText. The default name that
    // VerifierNom writes into the field therefore does not call it again.
    connect(m_champNom, &QLineEdit::textEdited, this, [this] { VerifierNom(); });
    // Typing sets the modified flag and setText clears it, so leaving a field that was not touched
    // since its last check does not parse it again.
    connect(m_champEquation, &QLineEdit::editingFinished, this, [this] {
        if (m_champEquation->isModified()) VerifierEquation();
    });
    connect(m_champLoi, &QLineEdit::editingFinished, this, [this] {
        if (m_champLoi->isModified()) VerifierLoiVitesse();
    });
    // idClicked comes from a click and not from setChecked, so loading the radio buttons does not
    // go through OnTypeReaction.
    connect(m_typeReaction, &QButtonGroup::idClicked, this, &CDLOGCaracteristiquesCinetique::OnTypeReaction);
    connect(m_caseCatalyseur, &QCheckBox::clicked, this, [this] { OnCatalyseur(); });
    connect(m_champCatalyseur, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_reaction.SetCatalyseur(S(t)); });
    // The copy holds kelvins whatever the unit shown: 25 typed with °C selected is stored as 298.
    // Text that does not read as a number leaves the last good value in place; lireTemperature
    // reports it later.
    connect(m_champTemperature, &QLineEdit::textEdited, this, [this](const QString& t) {
        double v = 0.0;
        if (LireNombreSaisi(S(t), v)) m_reaction.m_temperatureReference = v + (m_uniteTemperature->currentIndex() == 1 ? 273.0 : 0.0);
    });
    // A change of unit rewrites the field and leaves the stored temperature alone: 298 is shown as
    // 25 in °C and as 298 in K. During loading the field has already been written in °C, hence the
    // early return.
    connect(m_uniteTemperature, &QComboBox::currentIndexChanged, this, [this](int unite) {
        if (m_chargement) return;
        const double t = m_reaction.m_temperatureReference - (unite == 1 ? 273.0 : 0.0);
        AfficherNombre(m_champTemperature, t, FormatNombreFixe0(t));
    });
    connect(m_uniteTemps, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_chargement && i >= 0) m_reaction.m_uniteReference = i;
    });
    // activated is emitted for a choice made by the user, not for setCurrentIndex. Code that moves
    // this list itself must therefore call OnSelGrandeur afterwards, as VerifierEquation and
    // SimulationVersControles do.
    connect(m_grandeur, &QComboBox::activated, this, &CDLOGCaracteristiquesCinetique::OnSelGrandeur);
    connect(m_espece, &QComboBox::activated, this, &CDLOGCaracteristiquesCinetique::OnSelEspece);
    connect(m_champDosante, &QLineEdit::textEdited, this, [this] { stockerDosage(); });
    connect(m_champReaction, &QLineEdit::textEdited, this, [this] { stockerDosage(); });
    for (QLineEdit* e : {m_champEnthalpie, m_champCapacite})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // Both fields must be readable before the pair is stored. While one of them holds
            // half-typed text, the enthalpy and the heat capacity in the copy stay as they were.
            double h = 0.0, c = 0.0;
            m_reaction.GetDonneesThermiques(h, c);
            const auto lire = [](const QLineEdit* champ, double& v) {
                return NombreAffiche(champ, v) || LireTexteFormule(S(champ->text()), v);
            };
            if (lire(m_champEnthalpie, h) && lire(m_champCapacite, c)) m_reaction.SetDonneesThermiques(h, c);
        });
    // The three tables share this connection and the sender is not passed on, so OnTableModifiee
    // tells them apart by the notification number alone.
    for (CADTable* t : std::initializer_list<CADTable*>{m_tablePhases, m_tableConstantes, m_tableGrandeurs})
        connect(t, &CADTable::GridMessage, this, [this](int message, int notification, qint64) {
            if (message == CADTable::kMsgEdition) OnTableModifiee(notification);
        });
    resize(760, 720);
}

// Both copies are taken before OnRevenir: m_reaction receives the edits, while m_reactionInitiale
// stays as given and is what RestaurerInitiale puts back.
void CDLOGCaracteristiquesCinetique::SetSimulation(const CCinetiqueReaction& reaction) {
    m_reaction = reaction;
    m_reactionInitiale = reaction;
    OnRevenir();
}

// Not a plain getter: for a heterogeneous reaction it first copies the phase grid into m_reaction.
// A choice outside 1 to 3 is stored as 0.
const CCinetiqueReaction& CDLOGCaracteristiquesCinetique::GetSimulation() {
    if (m_typeReaction->checkedId() == 2)
        for (int i = 0; i < m_reaction.GetNbEspeces(); ++i) {
            const int k = m_tablePhases->GetChoix(0, i);
            m_reaction.SetPhaseEspece(i, k >= 1 && k <= 3 ? k : 0);
        }
    return m_reaction;
}

void CDLOGCaracteristiquesCinetique::RestaurerInitiale() {
    m_reaction = m_reactionInitiale;
}

// Data are hidden in student mode only; elsewhere the three flags are false whatever the
// reaction's bits say. This must run before the controls are filled, since the filling code reads
// the flags to choose between a value and a placeholder.
void CDLOGCaracteristiquesCinetique::appliquerDonneesCachees() {
    const bool eleve = IsModeEleve();
    m_loiCachee = eleve && m_reaction.IsCache3Bit0();
    m_constantesCachees = eleve && m_reaction.IsCache3Bit1();
    m_energiesCachees = eleve && m_reaction.IsCache3Bit2();
    m_champLoi->setEnabled(!m_loiCachee);
    // The constants hold for this temperature and this time unit, so these fields are locked along
    // with them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_champTemperature, m_uniteTemperature, m_uniteTemps})
        w->setEnabled(!m_constantesCachees);
    m_tableConstantes->SetColumnKind(0, m_constantesCachees ? CADTable::kColonneLectureSeule : 0);
    m_tableConstantes->SetColumnKind(1, m_energiesCachees ? CADTable::kColonneLectureSeule : 0);
}

// Loads the controls from the copy. A reaction not yet defined goes through the same checks as
// typed text, which also supply a default name and, if there is none, a default law; a defined one
// is displayed without being parsed again.
void CDLOGCaracteristiquesCinetique::SimulationVersControles() {
    m_chargement = true;
    appliquerDonneesCachees();
    if (m_reaction.GetDefini() < 1) {
        // Both statuses start as failed because VerifierNom already calls mettreAJourValidation: a
        // status left at 0 from an earlier load could enable validation before anything was
        // parsed.
        m_statutEquation = m_statutLoi = 1;
        m_champNom->setText(Q(m_reaction.GetNom()));
        VerifierNom();
        m_champEquation->setText(Q(m_reaction.GetEquationBilan()));
        VerifierEquation();
    } else {
        m_statutEquation = m_statutLoi = 0;
        m_champNom->setText(Q(m_reaction.GetNom()));
        m_champEquation->setText(Q(m_reaction.GetEquationBilan()));
    }
    // The clamp guarantees an existing button: a stored type of 5 would select the third one, -1
    // the first.
    if (QAbstractButton* b = m_typeReaction->button(std::clamp(m_reaction.GetTypePhase(), 0, 2))) b->setChecked(true);
    m_caseCatalyseur->setChecked(!m_reaction.GetCatalyseur().empty());
    m_champCatalyseur->setText(Q(m_reaction.GetCatalyseur()));
    m_champCatalyseur->setVisible(m_caseCatalyseur->isChecked());
    m_tablePhases->setVisible(m_reaction.GetTypePhase() == 2);
    if (m_reaction.GetTypePhase() == 2) remplirTablePhases();
    // Asked again on purpose: VerifierEquation may just have set a default law and made the copy
    // defined. The law is then only displayed and its table filled, with no second parse.
    if (m_reaction.GetDefini() < 1) {
        m_champLoi->setText(Q(m_reaction.GetLoiVitesse(false)));
        VerifierLoiVitesse();
    } else {
        m_champLoi->setText(m_loiCachee ? QStringLiteral("Loi de vitesse cachée") : Q(m_reaction.GetLoiVitesse(false)));
        remplirTableConstantes();
    }
    m_uniteTemps->setCurrentIndex(std::clamp(m_reaction.m_uniteReference, 0, 4));
    // Loading always shows the temperature in °C, so a stored 298 appears as 25. The unit list is
    // then set to match, with its handler held back by m_chargement.
    const double celsius = m_reaction.m_temperatureReference - 273.0;
    AfficherNombre(m_champTemperature, celsius, FormatNombreFixe0(celsius));
    m_uniteTemperature->setCurrentIndex(1);
    // The species list must be rebuilt before OnSelGrandeur runs below, because that method
    // selects an entry in it.
    remplirListeEspeces();
    remplirTableGrandeurs();
    m_grandeur->setCurrentIndex(std::clamp(m_reaction.m_grandeur + 1, 0, 11));
    m_chargement = false;
    OnSelGrandeur(m_grandeur->currentIndex());
    mettreAJourValidation();
}

// Status 0 means the text was parsed, any other value blocks validation. The state is written into
// the copy as well (1 or -1), which is why every check ends with this call. The validation button
// is found by its object name "1".
void CDLOGCaracteristiquesCinetique::mettreAJourValidation() {
    const bool valide = m_statutEquation == 0 && m_statutLoi == 0;
    m_reaction.SetDefini(valide ? 1 : -1);
    if (QPushButton* ok = findChild<QPushButton*>(QStringLiteral("1"))) ok->setEnabled(valide);
}

// Runs at each keystroke, so deleting the last character brings back the default name at once and
// the study never has an empty one.
void CDLOGCaracteristiquesCinetique::VerifierNom() {
    if (m_champNom->text().isEmpty()) m_champNom->setText(QStringLiteral("Etude d'une réaction"));
    m_reaction.SetNom(S(m_champNom->text()));
    mettreAJourValidation();
}

// Parses the equation field and refreshes what depends on it. An empty field gets kStatutVide,
// which blocks validation without showing an error mark; a refused text is put back with the mark
// behind it.
void CDLOGCaracteristiquesCinetique::VerifierEquation() {
    std::string texte = sansMarque(S(m_champEquation->text()), kMarqueEquation);
    if (texte.empty()) {
        m_statutEquation = kStatutVide;
    } else {
        m_statutEquation = m_reaction.SetEquation(texte);
        if (m_statutEquation == 0) {
            // A default law is proposed only when the reaction has no law text, so a law already
            // there is not replaced.
            if (m_reaction.GetTexteLoiVitesse().empty()) {
                m_champLoi->setText(Q(LoiVitesseParDefaut(m_reaction)));
                VerifierLoiVitesse();
            }
            // With nothing chosen yet, the study follows the concentration of the first species
            // whose coefficient is positive. With coefficients -1, -1, 1, 1 that is species 2. If
            // there is none, -1 is stored.
            if (m_reaction.m_grandeur < 0) {
                m_reaction.m_grandeur = CCinetiqueReaction::kConcentration;
                int produit = -1;
                for (int i = 0; i < m_reaction.GetNbEspeces() && produit < 0; ++i)
                    if (m_reaction.GetCoefficient(i) > 0.0) produit = i;
                m_reaction.SetEspeceSuivie(produit);
            }
            // A new equation can change the number and names of the species, so the list and the
            // tables are rebuilt. Rebuilding the list loses its selection, which OnSelGrandeur
            // then sets again.
            remplirListeEspeces();
            remplirTableGrandeurs();
            if (m_reaction.GetTypePhase() == 2) remplirTablePhases();
            m_grandeur->setCurrentIndex(m_reaction.m_grandeur + 1);
            OnSelGrandeur(m_grandeur->currentIndex());
        } else if (m_statutEquation != kStatutVide) {
            texte += kMarqueEquation;
        }
    }
    // The field now shows the outcome of the check. Clearing the modified flag means that the next
    // parse waits for the user to type.
    const QSignalBlocker bloque(m_champEquation);
    m_champEquation->setText(Q(texte));
    m_champEquation->setModified(false);
    mettreAJourValidation();
}

// Parses the rate law and refills the table of constants, whose rows come from it. A hidden law is
// left alone: the field then holds a placeholder sentence, and parsing it would replace the real
// law.
void CDLOGCaracteristiquesCinetique::VerifierLoiVitesse() {
    if (m_loiCachee) return;
    std::string texte = sansMarque(S(m_champLoi->text()), kMarqueLoi);
    if (texte.empty()) {
        m_statutLoi = kStatutVide;
    } else {
        m_statutLoi = m_reaction.SetLoiVitesse(texte);
        if (m_statutLoi != 0) texte += kMarqueLoi;
    }
    m_champLoi->setText(Q(texte));
    m_champLoi->setModified(false);
    remplirTableConstantes();
    mettreAJourValidation();
}

void CDLOGCaracteristiquesCinetique::OnTypeReaction(int type) {
    m_reaction.SetTypePhase(type);
    m_tablePhases->setVisible(type == 2);
    if (type == 2) remplirTablePhases();
}

// Row i is species i. GetSimulation and OnTableModifiee read the phases back by row number and
// count on this order.
void CDLOGCaracteristiquesCinetique::remplirTablePhases() {
    const int n = m_reaction.GetNbEspeces();
    m_tablePhases->SetNumberRows(n);
    for (int i = 0; i < n; ++i) {
        m_tablePhases->SetRowHeading(i, m_reaction.GetNomEspece(i));
        m_tablePhases->SetChoix(0, i, m_reaction.GetPhaseEspece(i));
    }
    m_tablePhases->RedrawAll();
}

// The copy has no separate flag for the box: a catalyst exists when its name is not empty, which
// is how loading sets the box. Ticking it therefore proposes "H+" in an empty field, and unticking
// clears the name. These changes made by code do not emit textEdited, hence the explicit
// SetCatalyseur.
void CDLOGCaracteristiquesCinetique::OnCatalyseur() {
    if (!m_caseCatalyseur->isChecked())
        m_champCatalyseur->clear();
    else if (m_champCatalyseur->text().isEmpty())
        m_champCatalyseur->setText(QStringLiteral("H+"));
    m_reaction.SetCatalyseur(S(m_champCatalyseur->text()));
    m_champCatalyseur->setVisible(m_caseCatalyseur->isChecked());
}

void CDLOGCaracteristiquesCinetique::OnSelGrandeur(int index) {
    if (index == 3 || index == 4) {
        // This study computes neither the pH nor the potential.
        m_grandeur->setCurrentIndex(0);
        index = 0;
    }
    if (!m_chargement) m_reaction.m_grandeur = index - 1;
    if (index == 1) {
        int i = m_reaction.GetEspeceSuivie();
        if (i < 0) i = m_reaction.GetNbEspeces() - 1;
        m_espece->setCurrentIndex(i + 1);
        if (!m_chargement) m_reaction.SetEspeceSuivie(i);
    } else if (index == 2) {
        int espece = 0;
        std::string dosante, texte;
        double rapport = 0.0, c = 0.0, v = 0.0;
        m_reaction.GetDosage(espece, dosante, texte, rapport, c, v);
        m_champDosante->setText(Q(dosante));
        m_champReaction->setText(Q(texte));
        m_espece->setCurrentIndex(espece + 1 < m_espece->count() ? espece + 1 : 0);
    } else if (index >= 5 && index <= 7) {
        // One table serves the three molar quantities, so its column heading (row -1) is changed
        // to suit: position 6 takes titres[1], "epsilon".
        const char* titres[] = {"lambda0 (mS.m^2/mol)", "epsilon", "[alpha]"};
        m_tableGrandeurs->SetCellText(0, -1, titres[index - 5]);
    } else if (index == 10 || index == 11) {
        double h = 0.0, c = 0.0;
        m_reaction.GetDonneesThermiques(h, c);
        AfficherNombre(m_champEnthalpie, h, FormatNombreFixe1(h));
        AfficherNombre(m_champCapacite, c, FormatNombreFixe1(c));
    }
    m_tableGrandeurs->setVisible(index >= 5 && index <= 7);
    if (index >= 5 && index <= 7) remplirTableGrandeurs();
    m_labelEspece->setText(index == 2 ? QStringLiteral("Espèce dosée :") : QStringLiteral("Espèce choisie :"));
    m_labelEspece->setVisible(index == 1 || index == 2);
    m_espece->setVisible(index == 1 || index == 2);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labelDosante, m_champDosante, m_labelReaction, m_champReaction})
        w->setVisible(index == 2);
    for (QWidget* w : m_thermiques)
        w->setVisible(index == 10 || index == 11);
}

void CDLOGCaracteristiquesCinetique::OnSelEspece(int index) {
    if (m_reaction.m_grandeur == CCinetiqueReaction::kConcentration) {
        m_reaction.SetEspeceSuivie(index - 1);
    } else if (m_reaction.m_grandeur == CCinetiqueReaction::kDosage) {
        stockerDosage();
    }
}

// Called at each keystroke in the titration fields. SetDosage writes all six values together, so
// the current ones are fetched first; the species is list position minus one, held at 0 or more.
void CDLOGCaracteristiquesCinetique::stockerDosage() {
    int espece = 0;
    std::string dosante, texte;
    double rapport = 1.0, c = 0.1, v = 10.0;
    m_reaction.GetDosage(espece, dosante, texte, rapport, c, v);
    // The ratio, the titrant's concentration and the sampled volume have no field here: they stay.
    m_reaction.SetDosage(std::max(0, m_espece->currentIndex() - 1), S(m_champDosante->text()),
                         S(m_champReaction->text()), rapport, c, v);
}

// Row i is constant i of the current law. A hidden value is replaced by a word, so the number is
// not in the cell at all; OnTableModifiee must then skip that column, or it would try to read the
// word as a number.
void CDLOGCaracteristiquesCinetique::remplirTableConstantes() {
    const int n = m_reaction.GetNbConstantes();
    m_tableConstantes->SetNumberRows(n);
    for (int i = 0; i < n; ++i) {
        m_tableConstantes->SetRowHeading(i, m_reaction.GetNomConstante(i));
        const double k = m_reaction.GetConstanteVitesse(i);
        const double ea = m_reaction.GetEnergieActivation(i);
        if (m_constantesCachees)
            m_tableConstantes->SetCellText(0, i, "cachée");
        else
            m_tableConstantes->SetCellNumber(0, i, k, FormatNombre(k, 0, 3));
        if (m_energiesCachees)
            m_tableConstantes->SetCellText(1, i, "cachée");
        else
            m_tableConstantes->SetCellNumber(1, i, ea, FormatNombreFixe1(ea));
    }
    m_tableConstantes->RedrawAll();
}

void CDLOGCaracteristiquesCinetique::remplirListeEspeces() {
    const QSignalBlocker bloque(m_espece);
    m_espece->clear();
    m_espece->addItem(QStringLiteral("???"));
    for (int i = 0; i < m_reaction.GetNbEspeces(); ++i)
        m_espece->addItem(Q(m_reaction.GetNomEspece(i)));
}

void CDLOGCaracteristiquesCinetique::remplirTableGrandeurs() {
    const int n = m_reaction.GetNbEspeces();
    m_tableGrandeurs->SetNumberRows(n);
    for (int i = 0; i < n; ++i) {
        m_tableGrandeurs->SetRowHeading(i, m_reaction.GetNomEspece(i));
        const double g = m_reaction.GetGrandeurMolaire(i);
        m_tableGrandeurs->SetCellNumber(0, i, g, FormatNombre(g, 0, 3));
    }
    m_tableGrandeurs->RedrawAll();
}

// Reads the whole table named by the notification back into the copy, not just the edited cell: 1
// is the phases, 2 the constants with their activation energies, 3 the molar quantities.
void CDLOGCaracteristiquesCinetique::OnTableModifiee(int notification) {
    // A cell that still shows what was written keeps its exact value: only an edited cell is read.
    const auto lire = [](CADTable* t, int col, int row, double& v) {
        if (t->GetCellNumber(col, row, v)) return true;
        const std::string texte = t->GetCellText(col, row);
        if (LireTexteFormule(texte, v)) return true;
        ShowMessage("« " + texte + " » n'est ni un nombre ni une expression calculable : la valeur précédente "
                                   "est gardée.",
                    MessageKind::warning);
        return false;
    };
    if (notification == 1) {
        for (int i = 0; i < m_reaction.GetNbEspeces(); ++i) {
            const int k = m_tablePhases->GetChoix(0, i);
            m_reaction.SetPhaseEspece(i, k >= 1 && k <= 3 ? k : 0);
        }
    } else if (notification == 2) {
        // Only the columns the user may see are read back: a hidden one keeps its values.
        bool ok = true;
        for (int i = 0; i < m_reaction.GetNbConstantes(); ++i) {
            double k = m_reaction.GetConstanteVitesse(i);
            double ea = m_reaction.GetEnergieActivation(i);
            // The second test separates two reasons for not storing: a hidden column is no error,
            // whereas an unreadable visible cell clears ok.
            if (!m_constantesCachees && lire(m_tableConstantes, 0, i, k)) m_reaction.SetConstanteVitesse(i, k);
            else if (!m_constantesCachees) ok = false;
            if (!m_energiesCachees && lire(m_tableConstantes, 1, i, ea)) m_reaction.SetEnergieActivation(i, ea);
            else if (!m_energiesCachees) ok = false;
        }
        // Refilling only after a failure puts the kept value back over the refused text. Otherwise
        // the cells stay as the user typed them.
        if (!ok) remplirTableConstantes();
    } else if (notification == 3) {
        bool ok = true;
        for (int i = 0; i < m_reaction.GetNbEspeces(); ++i) {
            double g = m_reaction.GetGrandeurMolaire(i);
            if (lire(m_tableGrandeurs, 0, i, g)) m_reaction.SetGrandeurMolaire(i, g);
            else ok = false;
        }
        if (!ok) remplirTableGrandeurs();
    }
}

// Unlike the handler that follows the typing, this one refuses an unreadable temperature and puts
// the cursor back in its field. With hidden constants the field is locked, so the stored
// temperature is kept unread.
bool CDLOGCaracteristiquesCinetique::lireTemperature() {
    double t = 0.0;
    if (!m_constantesCachees) {
        if (!LireChampNombre(m_champTemperature, "température des constantes de vitesse", t)) {
            m_champTemperature->setFocus();
            return false;
        }
        m_reaction.m_temperatureReference = t + (m_uniteTemperature->currentIndex() == 1 ? 273.0 : 0.0);
    }
    return true;
}

// lireControles has to come first: it parses texts still waiting for a check, and only then are
// the two statuses up to date.
bool CDLOGCaracteristiquesCinetique::ControlesVersSimulation() {
    return lireControles() && m_statutEquation == 0 && m_statutLoi == 0;
}

bool CDLOGCaracteristiquesCinetique::ControlesAvantCollection() {
    // A new study has no equation yet: the collection is where the user goes to load one.
    return lireControles();
}

// Brings the copy up to date with the fields and stops at the first one that cannot be read. A
// wrong equation or law does not make it fail; that shows in the statuses only.
bool CDLOGCaracteristiquesCinetique::lireControles() {
    if (m_champEquation->isModified()) VerifierEquation();
    if (m_champLoi->isModified()) VerifierLoiVitesse();
    if (!lireTemperature()) return false;
    // The thermal data are required only for the last two quantities, the temperature and its
    // variation. For the others these fields are hidden, and an unreadable text in them must not
    // block the user.
    if (m_reaction.m_grandeur >= CCinetiqueReaction::kTemperature) {
        double h = 0.0, c = 0.0;
        m_reaction.GetDonneesThermiques(h, c);
        if (!LireChampFormule(m_champEnthalpie, "l'enthalpie de réaction", h) ||
            !LireChampFormule(m_champCapacite, "la capacité calorifique", c))
            return false;
        m_reaction.SetDonneesThermiques(h, c);
    }
    if (m_reaction.m_grandeur == CCinetiqueReaction::kDosage) stockerDosage();
    m_reaction.SetNom(S(m_champNom->text()));
    // Called for its side effect: it copies the phase grid into m_reaction.
    GetSimulation();
    mettreAJourValidation();
    return true;
}

// Constants are matched by name because a law typed again may list them in another order. If the
// source has k1 and k2 and the new law k2 and k3, k2 gets its former value and k3 keeps what it
// has. The source must really be a CCinetiqueReaction, as the cast is not checked.
void CDLOGCaracteristiquesCinetique::GarderDonneesCachees(const CSimulation& source) {
    if (!m_constantesCachees && !m_energiesCachees) return;
    const auto& s = static_cast<const CCinetiqueReaction&>(source);
    for (int i = 0; i < m_reaction.GetNbConstantes(); ++i)
        for (int j = 0; j < s.GetNbConstantes(); ++j) {
            if (s.GetNomConstante(j) != m_reaction.GetNomConstante(i)) continue;
            if (m_constantesCachees) m_reaction.SetConstanteVitesse(i, s.GetConstanteVitesse(j));
            if (m_energiesCachees) m_reaction.SetEnergieActivation(i, s.GetEnergieActivation(j));
            break;
        }
}

// The hiding options are chosen in a dialog of their own and reach the working copy only if it is
// accepted.
bool CDLOGCaracteristiquesCinetique::EditerCache() {
    CDLOGCacheCinetique dlg(this);
    dlg.SetSimulation(m_reaction);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    dlg.GetSimulation(m_reaction);
    return true;
}

// The id is the object name of the focused widget read as a number. A name that is not a number
// gives 0 and so leads to the general help page.
int CDLOGCaracteristiquesCinetique::contexteAide(int id) const {
    switch (id) {
    case kEquation:
        return 20101;
    case kLoi:
        return 20102;
    case kGrandeur:
        return 20103;
    default:
        return kHelpContext;
    }
}

// F1 stops here, so that the base class does not handle the key as well.
void CDLOGCaracteristiquesCinetique::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        const QWidget* w = QApplication::focusWidget();
        ShowHelp(contexteAide(w ? w->objectName().toInt() : 0));
        return;
    }
    CDLOGCaracteristiquesEtude::keyPressEvent(event);
}

bool EditeCaracteristiquesCinetique(QWidget* parent, CCinetiqueReaction& reaction) {
    CDLOGCaracteristiquesCinetique dlg(parent);
    dlg.SetSimulation(reaction);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    // GetSimulation returns a reference into the dialog, so the reaction is copied while dlg still
    // exists.
    reaction = dlg.GetSimulation();
    return true;
}
