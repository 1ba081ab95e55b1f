// What the experimental kinetics study draws and tables from a run: transformations of the followed quantity,
// captions and titles, families of curves, surfaces, memorised runs and the fill-a-graph operation.

#include "core/studies/kinetics/CinetiqueReaction.h"

#include "core/calculator/FormulaParser.h"
#include "core/calculator/FormulePerso.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/numeric/NumericHelpers.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/LectureReseau.h"
#include "core/simulation/LegendeReseau.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/simulation/ReseauVisible.h"
#include "core/studies/kinetics/BudgetCommande.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/FonctionCinetique.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TitreGrandeur.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs MemoriserCalcul can hold; further requests leave the list unchanged.
constexpr int kMaxMemoires = 6;

} // namespace

// Rewrites the last run's points into the transformed arrays that GetBornes and decrireSerie read;
// the run itself in m_temps and m_valeurs is not altered. The code picks the transformation, serie
// asks for the followed quantity, and concentrations takes effect only for codes -1 and 1700. A
// code not listed leaves the previous arrays in place.
void CCinetiqueReaction::Transformer(int code, bool serie, bool concentrations) {
    const std::size_t n = m_temps.size();
    switch (code) {
    case -1:
        m_abscisseTransformee = m_temps;
        if (serie) m_ordonneeTransformee = m_valeurs;
        if (concentrations) m_concentrationsTransformees = m_concentrationsPoints;
        break;
    case 1100:
        m_abscisseTransformee.clear();
        if (serie) m_ordonneeTransformee.clear();
        for (std::size_t j = 0; j + 1 < n; ++j) {
            // A slope belongs to the middle of its interval, so n points give n − 1: values 1.0 at
            // t = 0 and 0.6 at t = 2 give −0.2 at t = 1.
            m_abscisseTransformee.push_back((m_temps[j] + m_temps[j + 1]) / 2.0);
            if (serie) {
                const double dt = m_temps[j + 1] - m_temps[j];
                // Two points at the same time give a slope of 0 rather than a division by zero.
                m_ordonneeTransformee.push_back(dt != 0.0 ? (m_valeurs[j + 1] - m_valeurs[j]) / dt : 0.0);
            }
        }
        break;
    case 1300:
    case 1500:
        if (!serie) break;
        m_abscisseTransformee.clear();
        m_ordonneeTransformee.clear();
        for (std::size_t j = 0; j < n; ++j) {
            // Neither the inverse nor the logarithm is drawn for a value that is zero, negative or
            // NaN. The time is dropped with it, so both arrays keep the same length.
            if (!(m_valeurs[j] > 0.0)) continue;
            m_abscisseTransformee.push_back(m_temps[j]);
            m_ordonneeTransformee.push_back(code == 1300 ? 1.0 / m_valeurs[j] : std::log(m_valeurs[j]));
        }
        break;
    case 1700: {
        m_abscisseTransformee = m_temps;
        // The times copied above serve only when no series is asked for; otherwise both arrays are
        // filled point by point below.
        if (serie) {
            m_abscisseTransformee.clear();
            m_ordonneeTransformee.clear();
            std::string f, inconnu;
            // A formula that cannot be read leaves m_formuleEvaluee untouched, so finFormule does
            // not add a second message to the one shown here.
            if (!TraduireFormulePerso(m_fonctionUtilisateur, RemplacementsFonctionCinetique(), f, inconnu) ||
                !FormulePersoLisible(m_fonctionUtilisateur, RemplacementsFonctionCinetique())) {
                // No curve rather than one whose unknown names were read as 0.
                m_abscisseTransformee.clear();
                ShowMessage(MessageFormuleIllisible(m_fonctionUtilisateur), MessageKind::error);
                break;
            }
            // G0 and Gfin of the run's own working values: a family may have changed them.
            const std::vector<double> c0 = m_c0, k = m_constantesEffectives;
            const double catalyseur = m_catalyseurTravail, temperature = m_temperatureCourante;
            // Each call starts again from the saved concentrations and catalyst and from the
            // starting temperature, so the final value does not depend on what the initial one
            // left behind. The final extent is computed after the constants have been set for that
            // temperature.
            const auto grandeurA = [&](bool finale) {
                m_c0 = c0;
                m_catalyseurTravail = catalyseur;
                m_temperatureCourante = m_temperature;
                CalculerConstantesEffectives(m_temperature);
                const double x = finale ? GetAvancementFinal() : 0.0;
                CalculerConcentrations(x);
                // Only these two quantities need the temperature reached at the end.
                if (finale && (m_grandeur == kTemperature || m_grandeur == kVariationTemperature))
                    m_temperatureCourante = temperatureA(x);
                return GetValeurGrandeur();
            };
            const double g0 = grandeurA(false);
            const double gfin = grandeurA(true);
            // The evaluations above recomputed the constants and moved the current temperature;
            // both go back to what the run left.
            m_constantesEffectives = k;
            m_temperatureCourante = temperature;
            CFormulaParser parser;
            // Slot 1 holds the initial value, slot 2 the final one and slot 4 the time of the
            // point. The followed quantity itself is the variable passed to Calculation.
            parser.SetFunctConst(1, g0);
            parser.SetFunctConst(2, gfin);
            // A point where the formula is undefined (ln of a negative...) is left out of the curve.
            for (std::size_t j = 0; j < m_valeurs.size() && j < m_temps.size(); ++j) {
                parser.SetFunctConst(4, m_temps[j]);
                int position = 0;
                std::string erreur;
                const double y = parser.Calculation(f, m_valeurs[j], position, erreur);
                if (!FormuleDefinie(y, position, erreur)) continue;
                m_abscisseTransformee.push_back(m_temps[j]);
                m_ordonneeTransformee.push_back(y);
            }
            // The two flags add up over all the curves of a command: one defined point anywhere is
            // enough to prevent the message of finFormule. A run without points does not count as
            // an evaluation.
            if (!m_temps.empty() && !m_valeurs.empty()) {
                m_formuleEvaluee = true;
                if (!m_ordonneeTransformee.empty()) m_formuleDefinie = true;
            }
        }
        if (concentrations) m_concentrationsTransformees = m_concentrationsPoints;
        break;
    }
    case 1800:
        if (serie) CalculerSerieDecalee();
        break;
    default:
        break;
    }
}

// Called before a command evaluates its first curve, so that finFormule judges that command alone.
void CCinetiqueReaction::debutFormule() {
    m_formuleEvaluee = false;
    m_formuleDefinie = false;
}

// Reports once for the whole command, and only when the formula was evaluated and gave no defined
// point at all. The flags are cleared again on the way out.
void CCinetiqueReaction::finFormule(const std::string& formule) {
    if (m_formuleEvaluee && !m_formuleDefinie) ShowMessage(MessageFormuleIndefinie(formule), MessageKind::error);
    debutFormule();
}

// Pairs the quantity at t with the quantity at t + dt. It integrates again from extent 0 in steps
// of exactly dt instead of interpolating the run, whose times need not fall on multiples of the
// shift.
void CCinetiqueReaction::CalculerSerieDecalee() {
    m_abscisseTransformee.clear();
    m_ordonneeTransformee.clear();
    const double dt = m_decalage;
    // A shift that is not a positive time gives no series rather than a loop without end.
    if (!(dt > 0.0) || !std::isfinite(dt) || m_temps.empty()) return;
    const double etendue = m_temps.back() - dt;
    if (!m_loiPrete) ConstruireExpressionVitesse();
    // Working concentrations of the right size are kept, so a family's changed values also apply
    // to the shifted series.
    if (static_cast<int>(m_c0.size()) != m_nbEspeces) PreparerCalcul();
    // Run times are sums of steps: a span of 7.9999999999 stands for 8.
    const double nombre = std::floor(std::max(etendue, 0.0) / dt + 1e-9) + 1.0;
    // For a run of 8 and a shift of 2, 6 / 2 + 1 gives 4 steps, hence values at 0, 2, 4, 6 and 8
    // and four pairs. A shift longer than the run still takes one step. The cap is applied to the
    // double, before a huge count could overflow the int.
    const int m = static_cast<int>(std::min(nombre, 100000.0));
    m_temperatureCourante = m_temperature;
    CalculerConstantesEffectives(m_temperature);
    std::vector<double> valeurs;
    double x = 0.0;
    CalculerConcentrations(x);
    valeurs.push_back(GetValeurGrandeur());
    // The steps of a plotted run: the shifted series reads the same curve.
    Pas pas = debutPas(1.0);
    for (int i = 1; i <= m; ++i) {
        // When the integration cannot go on, the pairs already obtained are kept.
        if (!avancer(x, dt, pas)) break;
        // Here the temperature follows the extent, so it must be updated before the quantity is
        // read.
        if (m_grandeur == kTemperature || m_grandeur == kVariationTemperature) {
            m_temperatureCourante = temperatureA(x);
            CalculerConstantesEffectives(m_temperatureCourante);
        }
        CalculerConcentrations(x);
        valeurs.push_back(GetValeurGrandeur());
    }
    if (valeurs.size() < 2) return;
    // The same list is used twice, without its last value and without its first: values 5, 3, 2
    // give the points (5, 3) and (3, 2).
    m_abscisseTransformee.assign(valeurs.begin(), valeurs.end() - 1);
    m_ordonneeTransformee.assign(valeurs.begin() + 1, valeurs.end());
}

// Works from the symbol of the quantity, whereas GetNomCourbe works from its name in words. Codes
// -1 and 1000 both mean the untransformed quantity here; an unknown code gives an empty text.
std::string CCinetiqueReaction::GetLegendeGrandeur(int code, const std::string& fonction) const {
    const std::string s = GetSymboleGrandeur(false);
    switch (code) {
    case -1:
    case 1000:
        return s;
    case 1100:
        return "d(" + s + ")/dt";
    case 1300:
        return "1/(" + s + ")";
    case 1500:
        return "ln(" + s + ")";
    case 1700:
        return fonction;
    case 1800:
        return s + "(t + delta t)";
    default:
        return {};
    }
}

// The name of the quantity is built first, then wrapped according to the code. Code 1000 is not
// among those named here, so callers wanting the plain name pass -1.
std::string CCinetiqueReaction::GetNomCourbe(int code) const {
    std::string base;
    switch (m_grandeur) {
    case kConcentration: {
        base = "[";
        for (int i = 0; i < m_nbEspeces; ++i)
            if (GetGrandeurMolaire(i) > 0.0) base += GetNomEspece(i);
        base += "]";
        break;
    }
    case kPH:
        base = "pH";
        break;
    case kPotentiel:
        base = "E";
        break;
    case kConductivite:
        base = "conductivité";
        break;
    case kAbsorbance:
        base = "absorbance";
        break;
    case kPouvoirRotatoire:
        base = "pouvoir rotatoire";
        break;
    default:
        break;
    }
    switch (code) {
    case 1100:
        return "d(" + base + ")/dt";
    case 1300:
        return "1/(" + base + ")";
    case 1500:
        return "ln " + base;
    case 1700:
        return "F(" + base + ")";
    case 1800:
        return base + "(t + delta t)";
    case -1:
        return base;
    default:
        return {};
    }
}

std::string CCinetiqueReaction::GetNomTransformation(int code) const {
    switch (code) {
    case 1100:
        return "dC/dt";
    case 1300:
        return "1/C";
    case 1500:
        return "ln C";
    case 1700:
        return "fonction de C";
    case -1:
        return "C";
    default:
        return {};
    }
}

std::string CCinetiqueReaction::GetTitreTemps() const {
    // The axis writes the day in full; the unit name elsewhere is "j".
    const std::string unite = m_uniteTemps == 3 ? std::string("jour") : GetNomUniteTemps(m_uniteTemps);
    return "t (" + unite + ")";
}

// For the shifted series the horizontal axis carries the quantity itself, not the time.
std::string CCinetiqueReaction::GetTitreAxeTemps(int code) const {
    return code == 1800 ? GetNomCourbe(-1) + " (t)" : GetTitreTemps();
}

std::string CCinetiqueReaction::GetTitreSimulation() const {
    return GetNom() + " : étude de : " + GetNomCourbe(-1);
}

// The position in these lists is the parameter's number: temperature if there is an activation
// energy, then the constants, the species and the catalyst. SetValeurParametre and
// GetParametresVariablesCaches count in the same order, so a change here must be made in all
// three. With an activation energy, two constants and three species, 0 is the temperature, 1 and 2
// the constants, 3 to 5 the concentrations and 6 the catalyst. The noms list is returned empty.
void CCinetiqueReaction::GetParametresVariables(std::vector<std::string>& noms, std::vector<std::string>& labels,
                                                std::vector<std::string>& unites, std::vector<int>& codes,
                                                std::vector<double>& valeurs) const {
    noms.clear();
    labels.clear();
    unites.clear();
    codes.clear();
    valeurs.clear();
    const auto ajouter = [&](const std::string& label, const std::string& unite, int code, double valeur) {
        labels.push_back(label);
        unites.push_back(unite);
        codes.push_back(code);
        valeurs.push_back(valeur);
    };
    if (HasEnergieActivation()) ajouter("Température", "K", 40, m_temperature);
    for (int i = 0; i < GetNbConstantes(); ++i) {
        // The name the rate law and the set-up give the constant; a name the law uses twice is numbered.
        const std::string nom = GetNomConstante(i);
        const bool unique = !nom.empty() && std::count(m_nomsConstantes.begin(), m_nomsConstantes.end(), nom) == 1;
        ajouter(unique ? nom : "k" + FormatEntier(i + 1), "xxx." + GetNomUniteTemps(m_uniteTemps) + "-1", 44,
                GetConstanteVitesse(i));
    }
    // Working concentrations are preferred, as they carry the changes of a family; before any
    // preparation the initial ones stand in for them.
    for (int i = 0; i < m_nbEspeces; ++i)
        ajouter("[" + GetNomEspece(i) + "]", "mol/L", 5,
                i < static_cast<int>(m_c0.size()) ? m_c0[static_cast<std::size_t>(i)] : GetConcentrationInitiale(i));
    if (!m_catalyseur.empty()) ajouter("[" + m_catalyseur + "]", "mol/L", 5, m_catalyseurTravail);
}

// One flag per entry of GetParametresVariables. The constants are hidden or shown together; the
// temperature and the concentrations are never hidden.
std::vector<bool> CCinetiqueReaction::GetParametresVariablesCaches() const {
    std::vector<bool> caches;
    if (HasEnergieActivation()) caches.push_back(false);
    caches.resize(caches.size() + static_cast<std::size_t>(GetNbConstantes()), IsCache(2));
    caches.resize(caches.size() + static_cast<std::size_t>(m_nbEspeces) + (m_catalyseur.empty() ? 0u : 1u),
                  false);
    return caches;
}

// Finds the target by taking each block of parameters off the number in turn. With an activation
// energy and two constants, number 4 becomes 3, then 1: the second species. A number past the end
// is ignored.
void CCinetiqueReaction::SetValeurParametre(int k, double valeur) {
    // The concentrations are written by index below, so the array must have its full size first.
    // Preparing later could also replace values set by earlier calls.
    if (static_cast<int>(m_c0.size()) != m_nbEspeces) PreparerCalcul();
    if (k < 0) return;
    if (HasEnergieActivation()) {
        if (k == 0) {
            // This is the starting temperature that later runs use, not a copy; commands that vary
            // it have to put it back.
            m_temperature = valeur;
            return;
        }
        --k;
    }
    if (k < GetNbConstantes()) {
        SetConstanteVitesse(k, valeur);
        return;
    }
    k -= GetNbConstantes();
    if (k < m_nbEspeces) {
        m_c0[static_cast<std::size_t>(k)] = valeur;
        return;
    }
    if (k == m_nbEspeces && !m_catalyseur.empty()) m_catalyseurTravail = valeur;
}

// Gives the last run as one curve for the transformation of an axis. The untransformed codes copy
// the run directly and leave the transformed arrays alone; the others go through Transformer and
// overwrite them. An unknown code gives an empty curve.
void CCinetiqueReaction::decrireSerie(int code, const std::string& parametre, std::vector<double>& x,
                                      std::vector<double>& y) {
    x.clear();
    y.clear();
    if (code == -1 || code == 1000) {
        x = m_temps;
        y = m_valeurs;
        return;
    }
    // The axis has a single text parameter: it is the formula for code 1700 and the time shift for
    // code 1800. It has to be stored before Transformer reads it.
    if (code == 1700) m_fonctionUtilisateur = parametre;
    if (code == 1800) m_decalage = ParseNombre(parametre);
    if (code == 1100 || code == 1300 || code == 1500 || code == 1700 || code == 1800) {
        Transformer(code, true, false);
        x = m_abscisseTransformee;
        y = m_ordonneeTransformee;
    }
}

// The flag ends as false whatever it was before, so this must not be called from a section that is
// already silent and expects to remain so.
bool CCinetiqueReaction::CalculerSansMessage() {
    m_silencieux = true;
    const bool ok = Calculer();
    m_silencieux = false;
    return ok;
}

// Draws up one curve per parameter value, or per row of the table in table mode, by running the
// simulation again each time. Failed runs are left out and listed at the end; an interruption
// discards the whole family. Returns the number of curves obtained.
int CCinetiqueReaction::CalculerReseau() {
    CDataReseau& reseau = GetReseau();
    const CDataAxe& axe = reseau.GetDataGraphe()->GetAxeY();
    const int code = axe.m_transformation;
    const std::string parametre = axe.GetFonction();
    PreparerCalcul();
    // The fixed values of the family are set first; the loop then changes only the varied
    // parameter, or the whole set in table mode.
    for (int k = 0; k < reseau.GetNbValeurs(); ++k)
        SetValeurParametre(k, reseau.GetValeurAt(k));
    reseau.RemoveAllCourbes();
    const bool tableau = reseau.GetMode() == CDataReseau::kModeTableau;
    const int n = tableau ? reseau.GetTableau().GetNbLignes() : reseau.GetNbCourbes();
    if (n > kMaxCourbesReseau) {
        ShowMessage("Ce réseau demande " + std::to_string(n) + " courbes ; il ne peut en compter plus de " +
                        std::to_string(kMaxCourbesReseau) + " : aucune courbe n'est calculée.",
                    MessageKind::warning);
        return 0;
    }
    std::vector<std::string> noms, labels, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    GetParametresVariables(noms, labels, unites, codes, valeurs);
    std::vector<std::string> omises;
    InitProgression(std::max(n, 1));
    const int parCourbe = GetNbPointsPrecision(GetPrecision());
    // The total is the number of curves times the points planned for each, with at least one curve
    // so that it does not start from zero work. The object must live through the whole loop: its
    // destructor clears the study's budget pointer.
    CBudgetCommande budget(m_budget, m_budgetAvant, std::max(n, 1) * parCourbe);
    debutFormule();
    for (int c = 0; c < n; ++c) {
        if (c > 0) NextPasse();
        // Progress of the run under way is added to this base: at 200 units per curve, the third
        // one starts from 400.
        budget.Fait(c * parCourbe);
        double v = 0.0;
        if (tableau) {
            for (int k = 0; k < reseau.GetNbValeurs(); ++k)
                SetValeurParametre(k, reseau.GetValeurTableau(c, k));
        } else {
            // A single curve takes the start value, which also avoids dividing by n − 1 = 0. Five
            // curves from 0.1 to 0.5 are spaced by 0.1, both ends included.
            v = n == 1 ? reseau.GetDebut() : reseau.GetDebut() + c * (reseau.GetFin() - reseau.GetDebut()) / (n - 1);
            SetValeurParametre(reseau.GetIdParametre(), v);
        }
        // The changed parameter may be the temperature or a rate constant, so the effective
        // constants and the rate expression are renewed before each run.
        CalculerConstantesEffectives(m_temperature);
        ConstruireExpressionVitesse();
        // Messages of single runs are held back, as failures are reported together after the loop.
        m_silencieux = true;
        const bool simule = Simuler(m_tmax);
        m_silencieux = false;
        // The interruption is handled before ordinary failures, otherwise the loop would go on
        // with the next value.
        if (!simule && m_interrompu) {
            reseau.RemoveAllCourbes();
            EndProgression();
            for (int k = 0; k < reseau.GetNbValeurs(); ++k)
                SetValeurParametre(k, reseau.GetValeurAt(k));
            ShowMessage(budget->Message(CompteFait(c, "courbe calculée", "courbes calculées") + " sur " +
                                        std::to_string(n) + " ; rien n'est tracé"),
                        MessageKind::warning);
            return 0;
        }
        if (!simule) {
            // A failed run leaves the previous one's values: its curve would be drawn under the wrong label.
            const int id = reseau.GetIdParametre();
            omises.push_back(tableau ? "ligne " + std::to_string(c + 1)
                                     : (id >= 0 && id < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(id)]
                                                                                          : std::string()) +
                                           " = " + FormatNombreCollection(v));
            NextPasse();
            continue;
        }
        std::vector<double> xs, ys;
        decrireSerie(code, parametre, xs, ys);
        // A curve is stored as text with its value as heading; in table mode no single value
        // describes it, so the heading is 0.
        reseau.AddCourbe(TexteCourbeReseau(tableau ? std::string("0") : FormatNombreCollection(v), xs, ys));
        NextPasse();
    }
    EndProgression();
    // The loop leaves the parameters of the last curve in the study; the fixed values of the
    // family replace them.
    for (int k = 0; k < reseau.GetNbValeurs(); ++k)
        SetValeurParametre(k, reseau.GetValeurAt(k));
    finFormule(parametre);
    if (!omises.empty()) {
        std::string liste;
        for (const std::string& o : omises)
            liste += (liste.empty() ? "" : ", ") + o;
        ShowMessage("Les courbes suivantes n'ont pas pu être calculées et ne sont pas tracées : " + liste + ".",
                    MessageKind::warning);
    }
    return n - static_cast<int>(omises.size());
}

// Fills a table with one column per value of the second parameter and one row per point of the
// run. It follows the same course as CalculerReseau: set the values, run in silence, transform,
// restore. Returns the number of columns planned, or 0 when the command was stopped or
// TerminerSurface refuses the result.
int CCinetiqueReaction::CalculerReseau3D() {
    CDataReseau3D& surface = GetReseau3D();
    std::string nom;
    int id = -1;
    double debut = 0.0, fin = 0.0, pas = 0.0;
    surface.GetParametreY(nom, id, debut, fin, pas);
    const int code = surface.GetCode3();
    const std::string parametre = surface.GetFonction();
    PreparerCalcul();
    const int nbValeurs = static_cast<int>(surface.GetListeValeurs().size());
    for (int k = 0; k < nbValeurs; ++k)
        SetValeurParametre(k, surface.GetValeurAt(k));
    const int declares = surface.GetNbValeursY();
    InitProgression(std::max(declares, 1));
    const int parValeur = GetNbPointsPrecision(GetPrecision());
    CBudgetCommande budget(m_budget, m_budgetAvant, std::max(declares, 1) * parValeur);
    matrice table(1, 1);
    bool tableFaite = false;
    debutFormule();
    std::vector<std::string> omises;
    std::string raison;
    // Both conditions together require a positive step and an end above the start; any other range
    // leaves the 1 by 1 table and runs nothing.
    if ((fin - debut) * pas > 0.0 && debut <= fin) {
        // Values by index: an accumulated sum could give one value more than the table has columns.
        for (int q = 0; q < declares; ++q) {
            const double v = debut + q * pas;
            // The margin absorbs rounding: with a step of 0.1 from 0, the value of index 3 comes
            // out slightly above 0.3 and must still count as the end.
            if (v > fin + 1e-9 * std::fabs(pas)) break;
            budget.Fait(q * parValeur);
            SetValeurParametre(id, v);
            CalculerConstantesEffectives(m_temperature);
            ConstruireExpressionVitesse();
            m_silencieux = true;
            const bool simule = Simuler(m_tmax);
            m_silencieux = false;
            if (m_interrompu) {
                // Half a surface would read as a result: nothing is kept.
                surface.GetValeurs() = matrice(1, 1);
                EndProgression();
                for (int k = 0; k < nbValeurs; ++k)
                    SetValeurParametre(k, surface.GetValeurAt(k));
                ShowMessage(budget->Message(CompteFait(q, "valeur calculée", "valeurs calculées") + " sur " +
                                            std::to_string(declares) + " ; la surface n'est pas tracée"),
                            MessageKind::warning);
                return 0;
            }
            if (!simule) {
                // A failed run leaves the previous one's values: its column would show them.
                omises.push_back(nom + " = " + FormatNombreCollection(v));
                // Only the first reason is kept, and it is passed to TerminerSurface with the list
                // of missing values.
                if (raison.empty()) raison = GetMessageEchec();
                NextPasse();
                continue;
            }
            std::vector<double> xs, ys;
            decrireSerie(code, parametre, xs, ys);
            // The number of rows comes from the first successful run; the loops below cut a later
            // run that has more points. All planned columns exist from the start, so a failed
            // value keeps its place.
            if (!tableFaite) table = matrice(std::max(GetNbPoints(), 1), declares);
            tableFaite = true;
            if (code == 1700) {
                // The formula leaves out the times where it is undefined: each value goes to its own time's row,
                // the others stay at 0.
                std::size_t i = 0;
                for (std::size_t r = 0; r < m_temps.size() && i < ys.size() && static_cast<int>(r) < table.GetNbLignes();
                     ++r)
                    if (xs[i] == m_temps[r]) table.GetElement(static_cast<int>(r), q) = ys[i++];
            } else {
                for (std::size_t r = 0; r < ys.size() && static_cast<int>(r) < table.GetNbLignes(); ++r)
                    table.GetElement(static_cast<int>(r), q) = ys[r];
            }
            NextPasse();
        }
    }
    surface.GetValeurs() = table;
    EndProgression();
    for (int k = 0; k < nbValeurs; ++k)
        SetValeurParametre(k, surface.GetValeurAt(k));
    finFormule(parametre);
    return TerminerSurface(omises, raison, tableFaite) ? declares : 0;
}

// Presents the run as computed, whatever transformation an axis shows.
bool CCinetiqueReaction::AfficherResultats(std::vector<std::string>& titres, matrice& table) const {
    titres = {"t", GetSymboleGrandeur(true)};
    table = matrice(GetNbPoints(), 2);
    for (int j = 0; j < GetNbPoints(); ++j) {
        table.GetElement(j, 0) = m_temps[static_cast<std::size_t>(j)];
        table.GetElement(j, 1) = m_valeurs[static_cast<std::size_t>(j)];
    }
    return PresenterResultats(titres, table);
}

// Keeps the concentrations, temperature, bounds and a caption of the current run. When the store
// is full the count is returned unchanged, which is how a caller can tell that nothing was added.
int CCinetiqueReaction::MemoriserCalcul() {
    if (m_nbMemoires >= kMaxMemoires) return m_nbMemoires;
    Memoire memoire;
    memoire.c0 = m_c0;
    memoire.temperature = m_temperature;
    double t0, t1;
    // The two times are not kept. The other bounds come from GetBornes, so they already include
    // those of the runs stored before.
    GetBornes(t0, t1, memoire.gMin, memoire.gMax, memoire.cMin, memoire.cMax);
    memoire.label = GetNom() + " : T = " + FormatNombre(m_temperature, 0, 3) + " K";
    for (int i = 0; i < m_nbEspeces; ++i)
        if (GetLabelEspece(i) != 0.0)
            memoire.label += " ; [" + GetNomEspece(i) + "] = " +
                             FormatNombre(i < static_cast<int>(m_c0.size()) ? m_c0[static_cast<std::size_t>(i)] : 0.0, 0, 3);
    memoire.label += " mol/L.";
    m_memoires.push_back(std::move(memoire));
    return ++m_nbMemoires;
}

std::string CCinetiqueReaction::GetLabelMemoire(int i) const {
    return i >= 0 && i < static_cast<int>(m_memoires.size()) ? m_memoires[static_cast<std::size_t>(i)].label
                                                              : std::string();
}

// Value bounds come from the transformed arrays, so Transformer must have run for the display in
// question. They are widened to the stored runs, while the time range is that of the current run
// alone.
int CCinetiqueReaction::GetBornes(double& tMin, double& tMax, double& gMin, double& gMax, double& cMin,
                                  double& cMax) const {
    tMin = 0.0;
    tMax = m_temps.empty() ? 0.0 : m_temps.back();
    // These starting values give way to the first number met. If there is none, the minimum
    // remains above the maximum, which marks an empty range.
    gMin = cMin = 1e100;
    gMax = cMax = -1e100;
    for (const double g : m_ordonneeTransformee)
        UpdateMinMax(g, gMin, gMax);
    for (int i = 0; i < m_concentrationsTransformees.GetNbLignes(); ++i)
        for (int j = 0; j < m_concentrationsTransformees.GetNbColonnes(); ++j)
            UpdateMinMax(m_concentrationsTransformees.GetElement(i, j), cMin, cMax);
    for (const Memoire& m : m_memoires) {
        gMin = std::min(gMin, m.gMin);
        gMax = std::max(gMax, m.gMax);
        cMin = std::min(cMin, m.cMin);
        cMax = std::max(cMax, m.cMax);
    }
    return m_nbMemoires;
}

// Draws the family when one has been computed, otherwise the last run as one or two curves. Both
// paths save the legends, remove the old curves and then add the new ones. The result is 0 in
// every case, so it says nothing about what was drawn.
int CCinetiqueReaction::TracerGraphe(CDataGraphe& graphe) {
    const bool neuf = graphe.m_proprietaireAxes < 0;
    CInfoGraphe& info = graphe.GetInfoGraphe();
    const CDataReseau& reseau = GetReseau();
    // A graph the plot did not go to keeps what it shows, a family as well as a single curve.
    if (!neuf && !graphe.IsSimulationPending(GetID())) return 0;
    if (reseau.GetEtat() > 0) {
        if (graphe.m_marqueurTrace == 1) graphe.SetTitre(GetNom());
        graphe.SetTitreAxeX(0, GetTitreTemps());
        graphe.SetTitreAxeY(0, reseau.GetDataGraphe()->GetTitreAxe(CDataGraphe::kAxeY));
        // The legends belong to the curves about to be removed, so they are saved as text first
        // and given back by position.
        std::vector<std::string> legendes;
        for (const auto& courbe : graphe.m_courbes)
            legendes.push_back(FormatLegende(courbe->GetLegende(), "#"));
        graphe.m_courbes.RemoveAll();
        graphe.RemoveCourbesSimulation(GetID(), GetTrace() > 0);
        // The flags tell which parameters the set-up hides, so that the captions do not reveal
        // their values.
        const std::vector<std::string> noms =
            LegendesReseauVisibles(reseau, GetParametresVariablesCaches(), "cachée");
        for (int i = 0; i < reseau.GetNbCourbesCalculees(); ++i) {
            auto courbe = std::make_unique<CDataCourbe>(i);
            courbe->m_proprietaire = GetID();
            if (!LegendeCourbeReseau(courbe->GetLegende(), graphe, legendes, i,
                                     noms[static_cast<std::size_t>(i)]))
                courbe->GetLegende().m_couleurTrait = GetCouleurCourbe(i);
            std::vector<double> xs, ys;
            LireCourbeReseau(reseau, i, xs, ys);
            for (std::size_t j = 0; j < xs.size(); ++j)
                courbe->AddPoint(0, xs[j], ys[j]);
            graphe.m_courbes.Add(std::move(courbe));
        }
        // The legend of a lone curve is switched off only on a new graph; later redraws respect
        // the setting found there.
        if (neuf && graphe.m_courbes.GetSize() < 2) info.m_legendesAffichees = 0;
        return 0;
    }

    // A study read from a file comes without its run: its curves are drawn again from a new one, and kept as
    // they are when none can be made.
    if (GetNbPoints() == 0 && GetDefini() > 0 && !Calculer()) return 0;
    graphe.PrepareRedraw(false, false, GetID());
    if (neuf) {
        // Marks the axes as set, so the next plot takes the branches that keep the chosen
        // transformations instead of resetting them.
        graphe.m_proprietaireAxes = 0;
        graphe.SetTitreAxeX(0, GetTitreTemps());
        graphe.SetTitre(GetNom());
        CDataAxe& x = graphe.GetAxeX();
        x.m_grandeur = 27;
        x.m_transformation = -1;
        x.SetFonction("");
        graphe.SetTitreAxeY(0, GetSymboleGrandeur(true));
        CDataAxe& y = graphe.GetAxeY();
        y.m_grandeur = 1000;
        y.m_transformation = -1;
        y.SetFonction("");
        info.m_modeYY = 0;
        graphe.m_texteEtude = GetSymboleGrandeur(false);
    } else if (graphe.GetAxeY().m_transformation == 1800) {
        graphe.SetTitreAxeX(1, GetSymboleGrandeur(false) + "(t)");
        graphe.SetTitreAxeY(1, GetSymboleGrandeur(false) + "(t + delta t)");
    } else {
        for (const int a : {int{CDataGraphe::kAxeY}, int{CDataGraphe::kAxeYY}}) {
            // The second vertical axis is in use only in mode 2; its title is left alone
            // otherwise.
            if (a == CDataGraphe::kAxeYY && info.m_modeYY != 2) continue;
            // The inverse of the quantity is in the inverse of its unit.
            if (graphe.GetAxes()[a].m_transformation == 1300)
                graphe.SetTitreAxe(1, a, GetTitreInverse(GetSymboleGrandeur(false), GetUniteGrandeur()));
            else
                graphe.SetTitreAxeAuto(1, a, GetSymboleGrandeur(true), "t");
        }
    }
    std::vector<std::string> legendes;
    for (const auto& courbe : graphe.m_courbes)
        legendes.push_back(FormatLegende(courbe->GetLegende(), "#"));
    graphe.m_courbes.RemoveAll();
    graphe.RemoveCourbesSimulation(GetID(), GetTrace() > 0);

    const bool decale = graphe.GetAxeY().m_transformation == 1800;
    // The shifted series does not have time on its horizontal axis, so it is drawn alone even when
    // a second vertical axis is in use.
    const int nombre = decale ? 1 : info.m_modeYY == 2 ? 2 : 1;
    for (int k = 0; k < nombre; ++k) {
        // Curve k reads its transformation and formula from axis k + 1 and is attached to that
        // same axis, so the two vertical axes can show the run in different forms.
        const CDataAxe& axe = graphe.GetAxes()[k + 1];
        const int code = axe.m_transformation;
        auto courbe = std::make_unique<CDataCourbe>(k + 1);
        courbe->m_proprietaire = GetID();
        courbe->m_axeVertical = k + 1;
        CLegende& legende = courbe->GetLegende();
        if (k < static_cast<int>(legendes.size())) {
            ParseLegende(legende, legendes[static_cast<std::size_t>(k)], "#");
        } else {
            // Default colours are number 2 for the first curve and 12 for the second.
            legende.m_couleurTrait = GetCouleurCourbe(2 + 10 * k);
            legende.m_natureTrait = 0;
            legende.m_epaisseurTrait = 1;
            legende.SetNom(GetLegendeGrandeur(code, axe.GetFonction()));
        }
        if (code == -1 || code == 1000) {
            // Starting below zero lets the point at t = 0 through.
            double precedent = -1.0;
            for (int j = 0; j < GetNbPoints(); ++j) {
                const double t = m_temps[static_cast<std::size_t>(j)];
                // Only points that move forward in time are drawn: times 0, 1, 1, 2 give three
                // points, the first of the equal ones being kept.
                if (!(t > precedent)) continue;
                precedent = t;
                courbe->AddPoint(0, t, m_valeurs[static_cast<std::size_t>(j)]);
            }
        } else {
            std::vector<double> xs, ys;
            // The flags are opened and closed around each curve, so each axis formula gets its own
            // message if it is defined nowhere.
            debutFormule();
            decrireSerie(code, axe.GetFonction(), xs, ys);
            finFormule(axe.GetFonction());
            for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
                courbe->AddPoint(0, xs[i], ys[i]);
        }
        graphe.m_courbes.Add(std::move(courbe));
    }
    if (neuf && graphe.m_courbes.GetSize() < 2) info.m_legendesAffichees = 0;
    return 0;
}
