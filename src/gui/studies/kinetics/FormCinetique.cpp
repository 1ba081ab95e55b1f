/*
 * Runs the page of a single-reaction kinetics simulation, with m_reaction as the one model behind
 * all its fields. SimulationVersControles sends the model to the screen; lireChamp brings one
 * field back, silently at each keystroke and with a message when the field is left. Before a
 * calculation ControlesVersSimulation reads again the fields still marked as modified and records
 * the outcome in m_controlesLus, which CalculerPourTracer requires. The last methods give the
 * family and surface tools their dialogs, their parameters and this reaction.
 */
#include "gui/studies/kinetics/FormCinetique.h"

#include "core/numeric/Matrice.h"
#include "core/numeric/NumericHelpers.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/kinetics/DLOGCinetiqueCalcul.h"
#include "gui/studies/kinetics/SaisieCinetique.h"
#include "core/app/LogFile.h"
#include "gui/app/PageFrame.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/DLOGReseauCinetique.h"
#include "gui/ui/DLOGOptPrecision.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

QString nombre3(double v) {
    return QString::fromStdString(FormatNombre(v, 0, 3));
}

// The field shows three digits but keeps the value behind them, so that what is read back is what is stored.
void afficher3(QLineEdit* champ, double v) {
    AfficherNombre(champ, v, FormatNombre(v, 0, 3));
}

} // namespace

CFormCinetique::CFormCinetique(CPageFrame* frame, QWidget* parent)
    : CFormCinetiqueBase(kPageId, KindSimulation::cinetique, frame, parent) {
    setObjectName(QStringLiteral("FormCinetique"));
    creerControles();
    resize(900, 600);
}

// Creates a registered numeric field with both of its signals wired to lireChamp, so a new field
// also needs a branch there to reach the model.
QLineEdit* CFormCinetique::edit(int id, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    Enregistrer(e, id);
    CFormEtude::ColorerChamp(e);
    e->setMaximumWidth(110);
    // textEdited reports the user's typing and not setText, so filling the page from the model
    // does not write back into it. The maximum time is left out because the limits shown are those
    // at the start and at infinite time.
    connect(e, &QLineEdit::textEdited, this, [this, e] {
        // Silent while typing; the message comes when the field is left.
        if (lireChamp(e, true) && e != m_tempsMax) AfficherValeursLimites();
    });
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
        // Losing focus also ends editing, so untouched fields are filtered out by isModified:
        // reading one would replace the model's value with its rounded display. The mark is
        // removed only after a successful read, which leaves a refused entry to be read again
        // before a calculation.
        if (e->isEnabled() && e->isVisible() && e->isModified() && lireChamp(e, false)) e->setModified(false);
    });
    return e;
}

void CFormCinetique::creerControles() {
    m_zone = new QWidget(this);
    auto* g = new QGridLayout(m_zone);
    g->setHorizontalSpacing(6);
    const auto label = [this](int id, const QString& texte) {
        auto* l = new QLabel(texte, m_zone);
        if (id > 0) Enregistrer(l, id);
        return l;
    };
    const auto combo = [this](int id, std::initializer_list<const char*> items) {
        auto* c = new QComboBox(m_zone);
        Enregistrer(c, id);
        for (const char* i : items)
            c->addItem(QString::fromUtf8(i));
        CFormEtude::ColorerChamp(c);
        return c;
    };

    // The equation: names, signs between them, and the initial values below.
    m_modeQuantite = combo(kModeQuantite, {"C (initiale) (mol/L)", "n (initial) (mole)"});
    g->addWidget(m_modeQuantite, 1, 0);
    // Species i has its name in column 1 + 2i, with its value below, and the sign that follows in
    // column 2 + 2i. The third species, i = 2, thus uses column 5 and its sign column 6. There is
    // one sign fewer than there are species.
    for (int i = 0; i < kEspecesMax; ++i) {
        m_noms[i] = label(kPremierNom + i, QStringLiteral("nom"));
        m_noms[i]->setAlignment(Qt::AlignCenter);
        g->addWidget(m_noms[i], 0, 1 + 2 * i);
        m_valeurs[i] = edit(kPremiereValeur + i, m_zone);
        g->addWidget(m_valeurs[i], 1, 1 + 2 * i);
        if (i < kEspecesMax - 1) {
            m_signes[i] = label(kPremierSigne + i, QStringLiteral("+"));
            m_signes[i]->setAlignment(Qt::AlignCenter);
            g->addWidget(m_signes[i], 0, 2 + 2 * i);
        }
    }
    m_labelCatalyseur = label(kLabelCatalyseur, QStringLiteral("Catalyseur : "));
    m_catalyseur = edit(kCatalyseur, m_zone);
    m_uniteCatalyseur = label(kUniteCatalyseur, QStringLiteral("mol/L"));
    g->addWidget(m_labelCatalyseur, 2, 0);
    g->addWidget(m_catalyseur, 2, 1);
    g->addWidget(m_uniteCatalyseur, 2, 2);

    g->addWidget(label(1835, QStringLiteral("Unité de temps :")), 3, 0);
    m_uniteTemps = combo(kUniteTemps, {"seconde", "minute", "heure", "jour", "an"});
    g->addWidget(m_uniteTemps, 3, 1);
    auto* lt = label(2271, QStringLiteral("Température : "));
    m_editTemperature = edit(kTemperature, m_zone);
    m_uniteTemperature = combo(kUniteTemperature, {"° K", "° C"});
    g->addWidget(lt, 4, 0);
    g->addWidget(m_editTemperature, 4, 1);
    g->addWidget(m_uniteTemperature, 4, 2);
    // Label, field and unit are kept together so that MettreAJourControles can show or hide the
    // whole block.
    m_temperature = {lt, m_editTemperature, m_uniteTemperature};
    auto* lp = label(1997, QStringLiteral("Pression :"));
    m_editPression = edit(kPression, m_zone);
    // The position of an item is the unit code given to ConvertPression, and the volume list works
    // the same way with ConvertVolume. Reordering the items would change the conversions.
    m_unitePression = combo(kUnitePression, {"bar", "Pa", "mm Hg"});
    g->addWidget(lp, 4, 4);
    g->addWidget(m_editPression, 4, 5);
    g->addWidget(m_unitePression, 4, 6);
    m_pression = {lp, m_editPression, m_unitePression};
    auto* lv = label(2275, QStringLiteral("Volume :"));
    m_editVolume = edit(kVolume, m_zone);
    m_uniteVolume = combo(kUniteVolume, {"m3", "L", "mL"});
    // The volume uses the same cells as the pressure. MettreAJourControles shows the pressure for
    // kVolumeGaz and the volume for kPressionTotale, so the two blocks take turns.
    g->addWidget(lv, 4, 4);
    g->addWidget(m_editVolume, 4, 5);
    g->addWidget(m_uniteVolume, 4, 6);
    m_volume = {lv, m_editVolume, m_uniteVolume};

    m_titre = label(kTitre, QString());
    m_titre->setAlignment(Qt::AlignCenter);
    QFont gras = m_titre->font();
    gras.setBold(true);
    m_titre->setFont(gras);
    // Spans columns 0 to 2 * kEspecesMax, the full width of the equation, to centre the title
    // under it.
    g->addWidget(m_titre, 5, 0, 1, 2 * kEspecesMax + 1);
    auto* ligneUnite = new QHBoxLayout;
    ligneUnite->addStretch(1);
    auto* en = label(1870, QStringLiteral("(en "));
    ligneUnite->addWidget(en);
    m_unite = label(kUnite, QString());
    ligneUnite->addWidget(m_unite);
    auto* fermante = label(1871, QStringLiteral(")"));
    ligneUnite->addWidget(fermante);
    ligneUnite->addStretch(1);
    g->addLayout(ligneUnite, 6, 0, 1, 2 * kEspecesMax + 1);
    auto* initiale = label(1875, QStringLiteral("Valeur initiale :"));
    g->addWidget(initiale, 7, 0);
    m_g0 = label(kValeurInitiale, QString());
    g->addWidget(m_g0, 7, 1);
    auto* finale = label(1876, QStringLiteral("Valeur (temps infini) :"));
    g->addWidget(finale, 7, 4);
    m_gfin = label(kValeurFinale, QString());
    g->addWidget(m_gfin, 7, 5);
    m_grandeurSuivie = {m_titre, en, m_unite, fermante, initiale, m_g0, finale, m_gfin};

    auto* lprise = label(2180, QStringLiteral("Prise d'essai :"));
    m_prise = edit(kPrise, m_zone);
    auto* lml = label(2181, QStringLiteral("mL ; ["));
    m_dosante = label(kDosante, QString());
    auto* legal = label(2183, QStringLiteral("] = "));
    m_concentrationDosante = edit(kConcentrationDosante, m_zone);
    auto* lmol = label(2184, QStringLiteral("mol/L"));
    g->addWidget(lprise, 8, 0);
    g->addWidget(m_prise, 8, 1);
    g->addWidget(lml, 8, 2);
    g->addWidget(m_dosante, 8, 3);
    g->addWidget(legal, 8, 4);
    g->addWidget(m_concentrationDosante, 8, 5);
    g->addWidget(lmol, 8, 6);
    m_prelevement = {lprise, m_prise, lml, m_dosante, legal, m_concentrationDosante, lmol};

    g->addWidget(label(1893, QStringLiteral("Temps maximum de la simulation :")), 9, 0);
    m_tempsMax = edit(kTempsMax, m_zone);
    g->addWidget(m_tempsMax, 9, 1);
    m_uniteTempsMax = label(kUniteTempsMax, QStringLiteral("s"));
    g->addWidget(m_uniteTempsMax, 9, 2);
    // The stretch goes to the first column and row after the ones in use, so spare space collects
    // at the right and bottom instead of spreading the fields apart.
    g->setColumnStretch(2 * kEspecesMax + 1, 1);
    g->setRowStretch(10, 1);

    // activated answers the user's choice and not setCurrentIndex, so loading a simulation does
    // not mark it as changed.
    connect(m_modeQuantite, &QComboBox::activated, this, [this](int i) {
        m_reaction.m_modeValeursInitiales = i;
        SetChange(true);
    });
    connect(m_uniteTemps, &QComboBox::activated, this, [this](int i) {
        m_reaction.m_uniteTemps = i;
        m_uniteTempsMax->setText(Q(GetNomUniteTemps(i)));
        SetChange(true);
    });
    // Changing one of these units only redisplays the stored quantity. The model is untouched, so
    // SetChange is not called.
    connect(m_uniteTemperature, &QComboBox::activated, this, [this] { ecrireUnites(); });
    connect(m_unitePression, &QComboBox::activated, this, [this] { ecrireUnites(); });
    connect(m_uniteVolume, &QComboBox::activated, this, [this] { ecrireUnites(); });
}

// Converts from the model's fixed units to the ones selected: kelvins, unit code 0 (bar) for the
// pressure and code 1 (L) for the volume. lireChamp does the reverse and must keep to the same
// codes.
void CFormCinetique::ecrireUnites() {
    const QSignalBlocker b1(m_editTemperature), b2(m_editPression), b3(m_editVolume);
    // A stored 298 shows as 25 in degrees Celsius. lireChamp adds the same 273, so a temperature
    // comes back unchanged; the two offsets have to stay equal.
    const double temperature = m_reaction.m_temperature - (m_uniteTemperature->currentIndex() == 1 ? 273.0 : 0.0);
    AfficherNombre(m_editTemperature, temperature, FormatNombreFixe0(temperature));
    afficher3(m_editPression, ConvertPression(m_reaction.m_pressionGaz, 0, m_unitePression->currentIndex()));
    afficher3(m_editVolume, ConvertVolume(m_reaction.m_volumeReacteur, 1, m_uniteVolume->currentIndex()));
}

void CFormCinetique::Disposer() {
    const QRect reste = DisposerPageEtude();
    m_zone->setGeometry(reste);
}

bool CFormCinetique::CopierSimulation(const CSimulation& source) {
    const auto* r = dynamic_cast<const CCinetiqueReaction*>(&source);
    // The cast gives null for another kind of simulation: the page then keeps its current study
    // and the caller gets false.
    if (r) m_reaction = *r;
    return r != nullptr;
}

std::string CFormCinetique::MessageMemoirePleine() const {
    return "Quatre simulations de cinétique sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en "
           "mémoriser une autre.";
}

void CFormCinetique::SimulationVersControles() {
    SetNom(m_reaction.GetNom());
    // Each load returns to degrees Celsius, bar and litres. The units must be set before
    // ecrireUnites, which reads the combo indices to convert.
    m_uniteTemperature->setCurrentIndex(1);
    m_unitePression->setCurrentIndex(0);
    m_uniteVolume->setCurrentIndex(1);
    ecrireUnites();
    // The clamp keeps the selection within the list without altering the code stored in the model.
    m_modeQuantite->setCurrentIndex(std::clamp(m_reaction.m_modeValeursInitiales, 0, 1));
    m_uniteTemps->setCurrentIndex(std::clamp(m_reaction.m_uniteTemps, 0, 4));
    m_uniteTempsMax->setText(Q(GetNomUniteTemps(m_reaction.m_uniteTemps)));
    m_labelCatalyseur->setText(Q("Catalyseur : (" + m_reaction.GetCatalyseur() + ") :"));
    const QSignalBlocker b1(m_catalyseur), b2(m_tempsMax);
    afficher3(m_catalyseur, m_reaction.m_concentrationCatalyseur);
    // The maximum time as a number, not rounded to an integer: 0.5 stays 0.5.
    afficher3(m_tempsMax, m_reaction.m_tmax);
    AfficherEquation();
    MettreAJourControles();
    AfficherValeursLimites();
}

void CFormCinetique::AfficherEquation() {
    // The page has kEspecesMax columns; species beyond that are not displayed.
    const int n = std::min(m_reaction.GetNbEspeces(), static_cast<int>(kEspecesMax));
    for (int i = 0; i < kEspecesMax; ++i) {
        const bool montre = i < n;
        m_noms[i]->setVisible(montre);
        m_valeurs[i]->setVisible(montre);
        if (i < kEspecesMax - 1) m_signes[i]->setVisible(i < n - 1);
        if (!montre) continue;
        const double nu = m_reaction.GetCoefficient(i);
        std::string texte = m_reaction.GetNomEspece(i);
        // A coefficient of 1 or -1 is left unwritten, with a small tolerance for rounding. For -2
        // the text for 2 goes before the name; the minus sign serves only to place the arrow.
        if (std::fabs(std::fabs(nu) - 1.0) > 1e-12) texte = FormatFractionUsuelle(std::fabs(nu), 3) + " " + texte;
        m_noms[i]->setText(Q(texte));
        if (i < n - 1) {
            const double suivant = m_reaction.GetCoefficient(i + 1);
            // Neighbours on the same side have coefficients of the same sign. With -1, -2 and 1,
            // the first product is 2 and gives a plus, the second is -2 and gives the arrow, or
            // "==" when the reaction is reversible.
            m_signes[i]->setText(nu * suivant > 0.0 ? QStringLiteral("+")
                                                    : (m_reaction.IsReversible() ? QStringLiteral("==")
                                                                                 : QStringLiteral("->")));
        }
        const QSignalBlocker bloque(m_valeurs[i]);
        if (texte == "H2O") {
            m_valeurs[i]->setText(QStringLiteral("Excès"));
            // Disabling the field also keeps its word from being parsed as a number, since
            // ControlesVersSimulation and lireChamp both pass over disabled fields.
            m_valeurs[i]->setEnabled(false);
        } else {
            afficher3(m_valeurs[i], m_reaction.GetConcentrationInitiale(i));
            m_valeurs[i]->setEnabled(true);
        }
    }
}

void CFormCinetique::MettreAJourControles() {
    const int code = m_reaction.m_grandeur;
    const bool catalyseur = !m_reaction.GetCatalyseur().empty();
    for (QWidget* w : std::initializer_list<QWidget*>{m_labelCatalyseur, m_catalyseur, m_uniteCatalyseur})
        w->setVisible(catalyseur);
    // The temperature is needed when constants depend on it through an activation energy, and also
    // when the quantity followed is a gas pressure or volume.
    const bool temperature = m_reaction.HasEnergieActivation() || code == CCinetiqueReaction::kPressionTotale ||
                             code == CCinetiqueReaction::kVolumeGaz;
    for (QWidget* w : m_temperature)
        w->setVisible(temperature);
    for (QWidget* w : m_pression)
        w->setVisible(code == CCinetiqueReaction::kVolumeGaz);
    for (QWidget* w : m_volume)
        w->setVisible(code == CCinetiqueReaction::kPressionTotale);
    for (QWidget* w : m_prelevement)
        w->setVisible(code == CCinetiqueReaction::kDosage);
    // A negative quantity code means none has been chosen; the title, unit and limit values are
    // then hidden together.
    const bool suivie = m_reaction.GetNbEspeces() > 0 && code >= 0;
    for (QWidget* w : m_grandeurSuivie)
        w->setVisible(suivie);
    m_titre->setText(Q(TitreGrandeurSuivie(m_reaction)));
    m_unite->setText(Q(m_reaction.GetUniteGrandeur()));
    int espece = 0;
    std::string dosante, texte;
    double rapport = 0.0, c = 0.0, v = 0.0;
    // Fills all its arguments by reference. Only the titrant's name, its concentration c and the
    // sample volume v are displayed here.
    m_reaction.GetDosage(espece, dosante, texte, rapport, c, v);
    m_dosante->setText(Q(dosante));
    const QSignalBlocker b1(m_prise), b2(m_concentrationDosante);
    AfficherNombre(m_prise, v, FormatNombreFixe1(v));
    afficher3(m_concentrationDosante, c);
    ActiverMenuMemoire();
}

void CFormCinetique::AfficherValeursLimites() {
    // Without species or a quantity to follow there is nothing to evaluate, so old values are
    // cleared rather than left on screen.
    if (m_reaction.GetNbEspeces() < 1 || m_reaction.m_grandeur < 0) {
        m_g0->clear();
        m_gfin->clear();
        return;
    }
    // On a copy: the limits need a preparation that the page's study does not keep.
    CCinetiqueReaction copie = m_reaction;
    m_g0->setText(nombre3(copie.GetGrandeurInitiale()));
    m_gfin->setText(nombre3(copie.GetGrandeurFinale()));
}

// Parses one field and, on success, stores it in the model in the model's unit and marks the study
// as changed. A refusal returns false before anything is written, so the previous value stays.
// True also covers the cases with nothing to read: a disabled species field, or a field this
// method does not know.
bool CFormCinetique::lireChamp(QLineEdit* champ, bool silencieux) {
    const std::string texte = S(champ->text());
    // Shared refusal path: the message, the focus and the selection are for a field being left,
    // while silent mode only reports false so that half-typed numbers do not interrupt the user.
    const auto refuser = [&](const std::string& nom) {
        if (!silencieux) {
            ShowMessage("« " + texte + " » n'est pas une valeur valable pour " + nom +
                            " : la valeur précédente est gardée.",
                        MessageKind::warning);
            champ->setFocus();
            champ->selectAll();
        }
        return false;
    };
    double v = 0.0;
    for (int i = 0; i < kEspecesMax; ++i)
        if (champ == m_valeurs[i]) {
            // A disabled field holds a word instead of a number; it counts as read and leaves the
            // concentration alone.
            if (!champ->isEnabled()) return true;
            if (!LireTexteFormule(texte, v)) return refuser("la valeur initiale de " + m_reaction.GetNomEspece(i));
            m_reaction.SetConcentrationInitiale(i, v);
            SetChange(true);
            return true;
        }
    int espece = 0;
    std::string dosante, reaction;
    double rapport = 0.0, c = 0.0, prise = 0.0;
    // SetDosage takes the complete titration, so its current values are fetched first and each
    // branch below replaces just one of them.
    m_reaction.GetDosage(espece, dosante, reaction, rapport, c, prise);
    if (champ == m_catalyseur) {
        if (!LireTexteFormule(texte, v)) return refuser("la concentration du catalyseur");
        m_reaction.m_concentrationCatalyseur = v;
    } else if (champ == m_concentrationDosante) {
        if (!LireTexteFormule(texte, v)) return refuser("la concentration de l'espèce dosante");
        // The typed v takes the place of the concentration c, and the sample volume is passed back
        // unchanged. The next branch does the opposite.
        m_reaction.SetDosage(espece, dosante, reaction, rapport, v, prise);
    } else if (champ == m_prise) {
        if (!LireTexteFormule(texte, v)) return refuser("le volume de la prise d'essai");
        m_reaction.SetDosage(espece, dosante, reaction, rapport, c, v);
    } else if (champ == m_editTemperature) {
        if (!LireNombreSaisi(texte, v)) return refuser("la température");
        // The entry is read in the unit displayed: 20 with degrees Celsius selected is stored as
        // 293, while 293 with kelvins selected is stored as it is.
        m_reaction.m_temperature = v + (m_uniteTemperature->currentIndex() == 1 ? 273.0 : 0.0);
    } else if (champ == m_editPression) {
        if (!LireNombreSaisi(texte, v)) return refuser("la pression");
        m_reaction.m_pressionGaz = ConvertPression(v, m_unitePression->currentIndex(), 0);
    } else if (champ == m_editVolume) {
        if (!LireNombreSaisi(texte, v)) return refuser("le volume");
        m_reaction.m_volumeReacteur = ConvertVolume(v, m_uniteVolume->currentIndex(), 1);
    } else if (champ == m_tempsMax) {
        if (!LireNombreSaisi(texte, v)) return refuser("le temps maximum");
        m_reaction.m_tmax = v;
    } else {
        // Returns before SetChange, because no value was stored.
        return true;
    }
    SetChange(true);
    return true;
}

bool CFormCinetique::ControlesVersSimulation() {
    std::vector<QLineEdit*> champs(m_valeurs.begin(), m_valeurs.end());
    for (QLineEdit* e : {m_catalyseur, m_editTemperature, m_editPression, m_editVolume, m_prise,
                         m_concentrationDosante, m_tempsMax})
        champs.push_back(e);
    // Cleared before the first read, so that leaving early on a refused field also stops
    // CalculerPourTracer.
    m_controlesLus = false;
    // Only the fields the user typed in: the others show rounded values that must not replace the model's.
    for (QLineEdit* e : champs) {
        // isHidden looks at the field's own state, whereas isVisible would also be false when the
        // whole page is out of sight. Blocks that do not apply to the current quantity are skipped
        // this way.
        if (e->isHidden() || !e->isEnabled() || !e->isModified()) continue;
        if (!lireChamp(e, m_silencieux)) return false;
        // A silent pass keeps the mark, so that a later pass with messages reads the field again
        // and can report a refusal.
        if (!m_silencieux) e->setModified(false);
    }
    m_controlesLus = true;
    return true;
}

bool CFormCinetique::CalculerPourTracer() {
    // The fields were read just before; a refused one has said so.
    if (!m_controlesLus) return false;
    // An empty text means the study can be run; otherwise it is the reason to show, and no
    // calculation is started.
    const std::string pourquoi = m_reaction.GetMessageEchec();
    if (!pourquoi.empty()) {
        ShowMessage(pourquoi, MessageKind::warning);
        return false;
    }
    m_reaction.GetReseau().SetEtat(-1);
    // Override cursors are stacked, so this call needs exactly one restore, made before the
    // outcome is used.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_reaction.Calculer();
    QApplication::restoreOverrideCursor();
    // Refreshed whether or not the run succeeded, as the limits depend on the study and are worked
    // out on a separate copy.
    AfficherValeursLimites();
    return ok;
}

bool CFormCinetique::EditerCaracteristiques() {
    if (!EditeCaracteristiquesCinetique(this, m_reaction)) return false;
    // Reached only when the editor reports acceptance; giving up returns false and does not mark
    // the study as changed.
    SetChange(true);
    return true;
}

int CFormCinetique::AfficherResultats(std::vector<std::string>& titres, matrice& table) {
    // A document read back holds the study, not its run: the run of the study shown is made for its results.
    if (m_reaction.GetNbPoints() == 0) RecalculerEtude();
    // The run above may have been left out or have failed, so the success of the table is taken
    // from the reaction itself and turned into 1 or 0.
    return m_reaction.AfficherResultats(titres, table) ? 1 : 0;
}

std::string CFormCinetique::EtudeIncomplete() const {
    // The constants and the time may be what a family or a surface varies: they are checked by the run.
    if (m_reaction.GetNbEspeces() < 1 || m_reaction.m_grandeur < 0) return m_reaction.GetMessageEchec();
    return {};
}

void CFormCinetique::OnCalculPonctuel() {
    // Reads pending entries first, so that the dialog starts from what the user has typed; a
    // refused field has already shown its message.
    if (!ControlesVersSimulation()) return;
    const std::string pourquoi = m_reaction.GetMessageEchec();
    if (!pourquoi.empty()) {
        ShowMessage(pourquoi, MessageKind::warning);
        return;
    }
    CDLOGCinetiqueCalcul dlg(this);
    dlg.SetSimulation(m_reaction);
    ExecDialog(dlg);
    // The reaction is taken back however the dialog was closed, since the result of ExecDialog is
    // not examined.
    m_reaction = dlg.GetSimulation();
}

int CFormCinetique::CalculerReseau() {
    return CalculerReseauSurCopie(m_reaction);
}

int CFormCinetique::CalculerSurface() {
    return CalculerSurfaceSurCopie(m_reaction);
}

void CFormCinetique::RecalculerEtude() {
    // A constant or a time a family varies may be unusable at the page's own value: the run is then left out.
    if (!m_reaction.GetMessageEchec().empty()) return;
    m_reaction.CalculerSansMessage();
}

std::unique_ptr<CDLOGReseauCinetiqueBase>
CFormCinetique::CreerDialogueReseau(const CDataReseau& reseau, const std::vector<std::string>& noms,
                                    const std::vector<double>& valeurs) {
    // The dialog has both this page as Qt parent and a unique_ptr as owner. The pointer must be
    // released before the page is destroyed: deleting the dialog first detaches it from its
    // parent, while the other order would delete it twice.
    auto dlg = std::make_unique<CDLOGReseauCinetique>(this);
    // The sentence spells out the limit as 200, so it has to be changed together with
    // kMaxCourbesReseau.
    dlg->SetMaxCourbes(CCinetiqueReaction::kMaxCourbesReseau, "Un réseau ne peut compter plus de 200 courbes.");
    // The symbol builds the button texts and the axis; the unit's name is only displayed beside
    // delta t.
    dlg->SetDonnees(reseau, noms, valeurs, m_reaction.GetSymboleGrandeur(false),
                    GetNomUniteTemps(m_reaction.m_uniteTemps));
    return dlg;
}

std::unique_ptr<CDLOGGraphe3DCinetiqueBase>
CFormCinetique::CreerDialogueSurface(const CDataReseau3D& surface, const std::vector<std::string>& noms,
                                     const std::vector<double>& valeurs) {
    // Owned like the family dialog, by the returned pointer with this page as parent. A surface
    // needs the symbol but no time unit.
    auto dlg = std::make_unique<CDLOGGraphe3DCinetique>(this);
    dlg->SetDonnees(surface, noms, valeurs, m_reaction.GetSymboleGrandeur(false));
    return dlg;
}

void CFormCinetique::GetParametres(std::vector<std::string>& noms, std::vector<double>& valeurs,
                                   std::vector<bool>& caches) const {
    // These three lists only satisfy the call and are dropped on return. The caller gets the names
    // and values, filled together.
    std::vector<std::string> premiere, unites;
    std::vector<int> codes;
    m_reaction.GetParametresVariables(premiere, noms, unites, codes, valeurs);
    // The hidden flags come from a separate call, so both calls must see the same reaction for the
    // flags to match the names by position.
    caches = m_reaction.GetParametresVariablesCaches();
}
