/*
 * Holds a chemical reaction with its thermodynamic values at 298 K and at T, and finds its
 * equilibrium extent. Species values are summed into reaction enthalpy, entropy, Gibbs energy and
 * K; a typed value instead invalidates or recomputes its neighbours, and an array of nine states
 * records which numbers may be used. The search takes the stored conditions and K, brackets the
 * extent between the points where a species runs out, and solves Q = K by Newton steps with
 * halving as a fallback, leaving the amounts in the species. CConstanteTables supplies K from
 * table data for repeated calculations over temperature, with per-state increments kept.
 */
#include "core/studies/thermo/equilibrium/Reaction.h"

#include "core/numeric/NumericHelpers.h"
#include "core/platform/Archive.h"
#include "core/simulation/EquationBilan.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

IMPLEMENT_SERIAL(CReaction, CObject, 1)

namespace {
// 1000 / (8.314 x 298) and 8.314 x 298 / 1000.
constexpr double kSurRT298 = 0.40362096439578743;
constexpr double kRT298 = 2.477572;
// Used at the end of the search to bring an extent onto 0 or onto one of its bounds.
constexpr double kToleranceCoupure = 1e-6;
// Far beyond any equation a user types; longer texts come from damaged files.
constexpr std::size_t kLongueurMaxEquation = 2000;
// Applies both to a parsed equation and to the species list read from an archive.
constexpr int kMaxEspeces = 100;

// a^nu, by products for the small whole coefficients of most reactions.
double puissance(double a, double nu) {
    // Written as a negation so that a NaN goes to std::pow too; the cast to int below then only
    // sees values from -3 to 3. A coefficient of 1.5 is cast to 1, fails the equality test and
    // also ends in std::pow.
    if (!(std::fabs(nu) <= 3.0)) return std::pow(a, nu);
    switch (static_cast<int>(nu)) {
    case 1: if (nu == 1.0) return a; break;
    case 2: if (nu == 2.0) return a * a; break;
    case 3: if (nu == 3.0) return a * a * a; break;
    case -1: if (nu == -1.0) return 1.0 / a; break;
    case -2: if (nu == -2.0) return 1.0 / (a * a); break;
    case -3: if (nu == -3.0) return 1.0 / (a * a * a); break;
    default: break;
    }
    return std::pow(a, nu);
}

// The same for a whole exponent known in advance (0 when it is not one of 1 to 3 in size): no branch on
// the coefficient's value inside the search.
inline double puissanceEntiere(double a, int entier, double nu) {
    switch (entier) {
    case 1: return a;
    case 2: return a * a;
    case 3: return a * a * a;
    case -1: return 1.0 / a;
    case -2: return 1.0 / (a * a);
    case -3: return 1.0 / (a * a * a);
    default: return std::pow(a, nu);
    }
}

// ln(q / k) given ln k: near the root, where q / k is within 2^-10 of 1, by its series (the terms left out
// are below 1e-19), which spares a logarithm at most points of a curve.
inline double lnRapport(double q, double k, double lnK) {
    // The negated test sends a NaN or infinite ratio to the plain logarithm. For q / k = 1.0005, u
    // is 0.0005 and the nested product evaluates u - u²/2 + u³/3 and so on up to the sixth power.
    const double u = q / k - 1.0;
    if (!(std::fabs(u) < 0x1p-10)) return std::log(q) - lnK;
    return u * (1.0 - u * (0.5 - u * (1.0 / 3.0 - u * (0.25 - u * (0.2 - u / 6.0)))));
}

// One species as the extent search sees it: its initial amount, coefficient and state, read once per search.
struct Terme {
    // Amount at extent 0, in mol; the amount at extent x is n0 + nu * x, with nu negative for a
    // reactant.
    double n0;
    double nu;
    int etat;
    int entier; // nu when it is a whole number from -3 to 3, else 0
};

// The search's key compares the terms byte for byte: no padding may hide in them.
static_assert(sizeof(Terme) == 2 * sizeof(double) + 2 * sizeof(int));

// 2.0 gives 2, while 1.5, 4.0 and NaN give 0, which sends puissanceEntiere to std::pow. A
// coefficient of 0 also gives 0, and std::pow then returns 1.
int exposantEntier(double nu) {
    if (!(std::fabs(nu) <= 3.0)) return 0;
    const int entier = static_cast<int>(nu);
    return entier == nu ? entier : 0;
}

// The quotient at extent x and, when asked, d(ln Q)/dx, from the terms alone: the quotient quotientEtats
// gives through the species (an amount below 1e-10 held at its floor, 1e100 for a missing reactant).
template <bool kDerivee>
double quotientTermes(const Terme* termes, std::size_t n, double x, bool pressionConstante, double p, double v,
                      double t, double nGaz0, double nLiquide0, double& derivee) {
    // The totals start from the inert amounts. dLiquide and dGaz are their derivatives with
    // respect to x, since inert matter does not vary with the extent.
    double nLiquide = nLiquide0, nGaz = nGaz0, dLiquide = 0.0, dGaz = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Terme& e = termes[i];
        const double ni = e.n0 + e.nu * x;
        if (e.etat == kEtatLiquide) {
            nLiquide += ni;
            dLiquide += e.nu;
        } else if (e.etat == kEtatGaz) {
            nGaz += ni;
            dGaz += e.nu;
        }
    }
    // A gas's activity is its amount times this factor (at constant pressure with no gas at all, p).
    const bool gazVide = pressionConstante && !(nGaz > 0.0);
    const double facteurGaz = pressionConstante ? (gazVide ? 0.0 : p / nGaz) : kRLitreBar * t / v;
    // The relative change of the gas total matters only at constant pressure, where every partial
    // pressure is divided by that total; at constant volume it stays 0.
    const double gazRelatif = pressionConstante && !gazVide ? dGaz / nGaz : 0.0;
    const double liquideRelatif = nLiquide > 0.0 ? dLiquide / nLiquide : 0.0;
    if constexpr (kDerivee) derivee = 0.0;
    double q = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Terme& e = termes[i];
        double ni = e.n0 + e.nu * x;
        const bool libre = ni >= 1e-10;
        // A product that has run out gets activity 0, which brings Q to 0. A missing reactant gets
        // 1e-100 instead, so that its negative power is huge but finite.
        if (!libre) ni = e.nu > 0.0 ? 0.0 : 1e-100;
        double a = 1.0;
        switch (e.etat) {
        case kEtatSolution: a = ni / v; break;
        // The limit lies above the 1e-100 floor, so a solid reactant held at its floor counts as
        // absent and the test after the switch returns 1e100.
        case kEtatSolide: a = ni > 2e-100 ? 1.0 : 0.0; break;
        case kEtatLiquide: a = nLiquide > 0.0 ? ni / nLiquide : 1.0; break;
        case kEtatGaz: a = gazVide ? p : ni * facteurGaz; break;
        default: break;
        }
        // Avoids raising 0 to a negative power. The slope is then incomplete, which the search
        // allows for by using it only when q is below 1e100.
        if (a == 0.0 && e.nu < 0.0) return 1e100;
        q *= puissanceEntiere(a, e.entier, e.nu);
        // Each term is nu times d(ln a)/dx. For gases A = 2 B at constant pressure, starting from
        // 1 mol of A, x = 0.5 leaves 0.5 mol of A and 1 mol of B out of 1.5: A adds 2 + 0.667, B
        // adds 4 - 1.333, so the slope is 5.333. Solids add nothing, their activity being
        // constant.
        if constexpr (kDerivee) {
            if (!libre || e.nu == 0.0) continue;
            switch (e.etat) {
            case kEtatSolution: derivee += e.nu * e.nu / ni; break;
            case kEtatLiquide:
                if (nLiquide > 0.0) derivee += e.nu * (e.nu / ni - liquideRelatif);
                break;
            case kEtatGaz: derivee += e.nu * (e.nu / ni - gazRelatif); break;
            default: break;
            }
        }
    }
    return q;
}
} // namespace

CReaction::CReaction() : m_inerte(std::make_unique<CEspeceReaction>()) { Reset(); }

// Goes through the assignment operator, which also creates m_inerte; until then the pointer is
// null.
CReaction::CReaction(const CReaction& source) : CObject(source) { *this = source; }

// Written field by field because the species and the inert one are held by pointer and need
// objects of their own. A field added to the class must be added here too, or copies lose it.
CReaction& CReaction::operator=(const CReaction& source) {
    if (this == &source) return *this;
    m_especes = CopieObjets(source.m_especes);
    m_inerte = std::make_unique<CEspeceReaction>(*source.m_inerte);
    m_t = source.m_t;
    m_p = source.m_p;
    m_v = source.m_v;
    m_pressionConstante = source.m_pressionConstante;
    m_volumeConstant = source.m_volumeConstant;
    m_entier1 = source.m_entier1;
    m_entier2 = source.m_entier2;
    m_flagInerte = source.m_flagInerte;
    m_k = source.m_k;
    m_nGazInerte = source.m_nGazInerte;
    m_nLiquideInerte = source.m_nLiquideInerte;
    m_pressionEquilibre = source.m_pressionEquilibre;
    m_reel1 = source.m_reel1;
    m_reel2 = source.m_reel2;
    m_avancementEquilibre = source.m_avancementEquilibre;
    m_quotient = source.m_quotient;
    m_deltaRH = source.m_deltaRH;
    m_deltaRCp = source.m_deltaRCp;
    m_deltaRS = source.m_deltaRS;
    m_deltaRG = source.m_deltaRG;
    m_k298 = source.m_k298;
    m_deltaRHT = source.m_deltaRHT;
    m_deltaRST = source.m_deltaRST;
    m_deltaRGT = source.m_deltaRGT;
    m_kT = source.m_kT;
    m_equation = source.m_equation;
    m_etats = source.m_etats;
    m_sansCp = source.m_sansCp;
    m_changementsEtat = source.m_changementsEtat;
    return *this;
}

// Returns to an empty reaction at 298 K, 1 bar and 1 L. Each K is set to 1, which agrees with the
// zero Gibbs energies.
void CReaction::Reset() {
    m_especes.clear();
    m_inerte = std::make_unique<CEspeceReaction>();
    m_t = kTemperatureStandard;
    m_p = 1.0;
    m_v = 1.0;
    m_pressionConstante = 1;
    m_volumeConstant = 0;
    m_entier1 = 1;
    m_entier2 = 0;
    m_flagInerte = 0;
    m_k = 1.0;
    m_nGazInerte = 0.0;
    m_nLiquideInerte = 0.0;
    m_pressionEquilibre = 1.0;
    m_reel1 = 1.0;
    m_reel2 = kTemperatureStandard;
    m_avancementEquilibre = 1.0;
    m_quotient = 1.0;
    m_deltaRH = m_deltaRCp = m_deltaRS = m_deltaRG = 0.0;
    m_k298 = 1.0;
    m_deltaRHT = m_deltaRST = m_deltaRGT = 0.0;
    m_kT = 1.0;
    m_equation.clear();
    m_etats.fill(kValeurTables);
    m_sansCp = 1;
    m_changementsEtat = 0;
}

// The order of the calls matters: the Gibbs energy is built from the enthalpy and entropy just
// summed, and K from that Gibbs energy. The values at T are then made equal to those at 298 K,
// since m_t goes back to the standard temperature.
void CReaction::InitThermo() {
    for (auto& e : m_especes)
        e->Init();
    m_etats.fill(kValeurTables);
    CalculDeltaRH();
    CalculDeltaRCp();
    CalculDeltaRS();
    CalculDeltaRG(false);
    CalculK();
    m_etats.fill(kValeurTables);
    m_t = kTemperatureStandard;
    m_deltaRHT = m_deltaRH;
    m_deltaRST = m_deltaRS;
    m_deltaRGT = m_deltaRG;
    m_kT = m_k298;
    m_sansCp = 1;
    m_changementsEtat = 0;
}

// Returns 0 on success, 1 for a text that is too long or has too many species, the parser's own
// code, or the number of formulas not found in the database. Species are appended to those already
// held, so a new equation needs an emptied reaction; those found stay in the list even when others
// are missing.
int CReaction::SetEquation(const std::string& texte) {
    std::vector<std::string> liste;
    std::vector<double> coefficients;
    int resultat = texte.size() > kLongueurMaxEquation ? 1 : ParseEquationBilan(texte, liste, coefficients);
    const int n = resultat == 0 && liste.size() > 1 ? ParseEntier(liste[1]) : 0;
    if (resultat == 0 && n > kMaxEspeces) resultat = 1;
    int manquantes = 0;
    if (resultat == 0) {
        for (int i = 0; i < n; ++i) {
            // liste[1] holds the number of species and the formulas sit at every second place
            // after it: species 0 is at index 2, species 1 at index 4.
            const std::size_t k = 2 + 2 * static_cast<std::size_t>(i);
            if (k >= liste.size() || static_cast<std::size_t>(i) >= coefficients.size()) break;
            const auto donnees = LoadDataThermoByFormule(liste[k]);
            if (!donnees || donnees->m_id < 0) {
                ++manquantes;
                continue;
            }
            auto espece = std::make_unique<CEspeceReaction>(*donnees);
            const double nu = coefficients[static_cast<std::size_t>(i)];
            espece->SetCoefficient(nu);
            // Reactants start in stoichiometric proportions and products at 0. For N2 + 3 H2 = 2
            // NH3 the amounts are 1, 3 and 0 mol, which makes the largest extent exactly 1.
            espece->SetQuantiteInitiale(nu < 0.0 ? -nu : 0.0);
            m_especes.push_back(std::move(espece));
        }
        if (manquantes > 0) resultat = manquantes;
    }
    m_equation = resultat == 0 ? texte : std::string(kErreurEquationBilan);
    return resultat;
}

int CReaction::GetFormules(std::vector<std::string>& formules) const {
    formules.clear();
    for (const auto& e : m_especes)
        formules.push_back(e->GetFormuleEtat(false));
    return static_cast<int>(formules.size());
}

// Looks for the exact formula whatever the state, and gives the first match, or -1 when water
// takes no part.
int CReaction::GetIndexEau() const {
    for (std::size_t i = 0; i < m_especes.size(); ++i)
        if (m_especes[i]->m_formule == "H2O") return static_cast<int>(i);
    return -1;
}

// An index without a species is ignored, which lets SetConditions pass a list longer than the
// reaction.
void CReaction::SetQuantiteInitiale(int index, double n) {
    if (auto* e = GetAt(index)) e->SetQuantiteInitiale(n);
}

double CReaction::GetNbMoles(int index) const {
    const auto* e = GetAt(index);
    return e ? e->GetNbMoles() : 0.0;
}

// Only stores the inputs: nothing is solved, and the values at T are not recomputed for the new
// temperature. Species beyond the end of the list keep their former initial amounts.
void CReaction::SetConditions(bool pressionConstante, double p, double v, double t, double k,
                              const std::vector<double>& quantitesInitiales, double nGazInerte,
                              double nLiquideInerte) {
    m_pressionConstante = pressionConstante ? 1 : 0;
    m_p = p;
    m_v = v;
    m_t = t;
    m_k = k;
    for (std::size_t i = 0; i < quantitesInitiales.size(); ++i)
        SetQuantiteInitiale(static_cast<int>(i), quantitesInitiales[i]);
    m_nGazInerte = nGazInerte;
    m_nLiquideInerte = nLiquideInerte;
}

// The inert amount comes from m_inerte here, and only when the flag is set, whereas the quotients
// read m_nGazInerte. Both have to be given the same amount, as CalculPanneau does.
double CReaction::GetNbMolesGazTotal(double t) const {
    double n = 0.0;
    for (const auto& e : m_especes)
        if (e->GetEtat(t) == kEtatGaz) n += e->GetNbMoles();
    if (m_flagInerte > 0 && m_inerte->GetEtat(t) == kEtatGaz) n += m_inerte->GetNbMoles();
    return n;
}

double CReaction::GetNbMolesLiquideTotal(double t) const {
    double n = 0.0;
    for (const auto& e : m_especes)
        if (e->GetEtat(t) == kEtatLiquide) n += e->GetNbMoles();
    if (m_flagInerte > 0 && m_inerte->GetEtat(t) == kEtatLiquide) n += m_inerte->GetNbMoles();
    return n;
}

// Same sum as GetNbMolesGazTotal but on the initial amounts, so it does not depend on the extent
// the species were last moved to.
double CReaction::GetNbMolesGazInitial(double t) const {
    double n = 0.0;
    for (const auto& e : m_especes)
        if (e->GetEtat(t) == kEtatGaz) n += e->GetQuantiteInitiale();
    if (m_flagInerte > 0 && m_inerte->GetEtat(t) == kEtatGaz) n += m_inerte->GetQuantiteInitiale();
    return n;
}

double CReaction::GetNbMolesGazAvancement(double t, double avancement, double tolerance) {
    double n = 0.0;
    for (auto& e : m_especes)
        if (e->GetEtat(t) == kEtatGaz) n += e->GetNbMolesAvancement(avancement, tolerance);
    if (m_flagInerte > 0 && m_inerte->GetEtat(t) == kEtatGaz) n += m_inerte->GetNbMoles();
    return n;
}

// Solids and dissolved species have no mixture to be divided by and give 1. An empty phase gives 1
// as well, which avoids 0 / 0.
double CReaction::GetFractionMolaire(int index) const {
    const auto* e = GetAt(index);
    if (!e) return 0.0;
    double total = 0.0;
    switch (e->GetEtat(m_t)) {
    case kEtatLiquide: total = GetNbMolesLiquideTotal(m_t); break;
    case kEtatGaz: total = GetNbMolesGazTotal(m_t); break;
    default: return 1.0;
    }
    return total == 0.0 ? 1.0 : e->GetNbMoles() / total;
}

double CReaction::GetPressionPartielleEspece(int index) const {
    const auto* e = GetAt(index);
    if (!e || e->GetEtat(m_t) != kEtatGaz) return 0.0;
    return GetFractionMolaire(index) * m_p;
}

// Marks values of the species, not of the reaction: there 0 is the enthalpy of formation, 1 the
// entropy, 2 the Gibbs energy of formation and 4 the heat capacity. The setters call it because a
// typed reaction value no longer follows from the species' data.
void CReaction::setEtatsEspeces(std::initializer_list<int> index, int etat) {
    for (auto& e : m_especes)
        for (int i : index)
            e->SetEtatGrandeur(i, etat);
}

// Sum of coefficient times enthalpy of formation. A first pass looks for unknown values, so that
// one missing species leaves 0 and an unknown state instead of a partial sum.
void CReaction::CalculDeltaRH() {
    m_deltaRH = 0.0;
    for (const auto& e : m_especes)
        if (e->IsInconnue(0)) {
            m_etats[0] = kValeurInconnue;
            return;
        }
    for (const auto& e : m_especes)
        m_deltaRH += e->GetCoefficient() * e->GetDeltaFH298();
    m_etats[0] = kValeurCalculee;
}

void CReaction::CalculDeltaRCp() {
    m_deltaRCp = 0.0;
    for (const auto& e : m_especes)
        m_deltaRCp += e->GetCoefficient() * e->GetCp298();
}

void CReaction::CalculDeltaRS() {
    m_deltaRS = 0.0;
    for (const auto& e : m_especes)
        if (e->IsInconnue(1)) {
            m_etats[1] = kValeurInconnue;
            return;
        }
    for (const auto& e : m_especes)
        m_deltaRS += e->GetCoefficient() * e->GetS298();
    m_etats[1] = kValeurCalculee;
}

// Two routes: the sum of the species' Gibbs energies of formation, or H - TS from the reaction's
// enthalpy and entropy, which must then be computed first.
void CReaction::CalculDeltaRG(bool depuisEspeces) {
    m_deltaRG = 0.0;
    if (depuisEspeces) {
        for (const auto& e : m_especes)
            if (e->IsInconnue(2)) {
                m_etats[2] = kValeurInconnue;
                return;
            }
        for (const auto& e : m_especes)
            m_deltaRG += e->GetCoefficient() * e->GetDeltaFG298();
        m_etats[2] = kValeurCalculee;
        return;
    }
    if (IsInconnue(0) || IsInconnue(1)) {
        m_etats[2] = kValeurInconnue;
        return;
    }
    // 0.298 is 298 K divided by 1000, since the entropy is in J/(K mol) and the enthalpy in
    // kJ/mol. With -92.2 and -198.7 the result is -92.2 + 59.2 = -33.0 kJ/mol.
    m_deltaRG = m_deltaRH - 0.298 * m_deltaRS;
    m_etats[2] = kValeurCalculee;
}

void CReaction::CalculK() {
    m_k298 = 1.0;
    if (IsInconnue(2)) {
        m_etats[3] = kValeurInconnue;
        return;
    }
    // exp(-G / RT) with G in kJ/mol: -33.0 gives an exponent of 13.3 and a K of about 6e5.
    m_k298 = std::exp(-m_deltaRG * kSurRT298);
    m_etats[3] = kValeurCalculee;
}

// An entered value counts as known for the values computed from it at once, so its state is recorded
// before them (it is the same state at the end).
void CReaction::SetDeltaRH(double v, int etat) {
    m_deltaRH = v;
    m_etats[0] = etat;
    if (etat == kValeurSaisie) {
        if (!IsInconnue(1)) {
            CalculDeltaRG(false);
            CalculK();
        } else if (!IsInconnue(2)) {
            // With no entropy but a known Gibbs energy, S = (H - G) * 1000 / 298. For H = -92.2
            // and G = -33.0 this gives about -198.7 J/(K mol).
            m_deltaRS = (v - m_deltaRG) * 3.3557046979865772;
            m_etats[1] = kValeurCalculee;
        }
        setEtatsEspeces({0, 2}, kValeurInconnue);
    }
    m_etats[0] = etat;
}

void CReaction::SetDeltaRS(double v, int etat) {
    m_deltaRS = v;
    m_etats[1] = etat;
    if (etat == kValeurSaisie) {
        if (!IsInconnue(0)) {
            CalculDeltaRG(false);
            CalculK();
        } else if (!IsInconnue(2)) {
            // The mirror of the case in SetDeltaRH: the missing enthalpy is H = G + TS, with the
            // entropy brought to kJ by the factor 0.298.
            m_deltaRH = 0.298 * v + m_deltaRG;
            m_etats[0] = kValeurCalculee;
        }
        setEtatsEspeces({1, 2}, kValeurInconnue);
    }
    m_etats[1] = etat;
}

void CReaction::SetDeltaRG(double v, int etat) {
    m_deltaRG = v;
    m_etats[2] = etat;
    if (etat == kValeurSaisie) {
        // One Gibbs energy fits endless pairs of enthalpy and entropy, so both are dropped. Typing
        // one of them afterwards yields the other from the G kept here.
        m_etats[0] = m_etats[1] = kValeurInconnue;
        CalculK();
        setEtatsEspeces({0, 1, 2}, kValeurInconnue);
    }
}

// A K that is not positive has no logarithm, so it makes both K and the Gibbs energy unknown and
// leaves the stored numbers as they were. The species' values are marked unknown in every case.
void CReaction::SetK(double v, int etat) {
    if (v <= 0.0 || std::isnan(v)) {
        m_etats[3] = m_etats[2] = kValeurInconnue;
    } else {
        m_k298 = v;
        m_etats[3] = etat;
        if (etat == kValeurSaisie) {
            m_etats[2] = kValeurCalculee;
            m_etats[0] = m_etats[1] = kValeurInconnue;
            // G = -RT ln K in kJ/mol: K = 10 gives -2.477572 * 2.302585, about -5.70.
            m_deltaRG = -kRT298 * std::log(v);
        }
    }
    setEtatsEspeces({0, 1, 2}, kValeurInconnue);
}

void CReaction::SetDeltaRCp(double v, int etat) {
    m_deltaRCp = v;
    if (etat == kValeurSaisie) setEtatsEspeces({4}, kValeurInconnue);
    m_etats[4] = etat;
}

void CReaction::setKTDepuisG() {
    if (m_t > 0.0) m_kT = std::exp(-1000.0 * m_deltaRGT / (kRJoule * m_t));
}

// Typing the enthalpy at T completes the set at T from what is known: the entropy gives G and K,
// otherwise G gives the entropy. At exactly 298 K the standard value is set first and the values
// at T are then updated as well.
void CReaction::SetDeltaRHT(double v, double t, int etat) {
    if (t <= 0.0) {
        m_etats[5] = m_etats[7] = m_etats[8] = kValeurInconnue;
        return;
    }
    if (t == kTemperatureStandard) SetDeltaRH(v, etat);
    m_deltaRHT = v;
    if (etat == kValeurSaisie) {
        if (!IsInconnue(6)) {
            // With -100 kJ/mol, -200 J/(K mol) and 500 K, G is -100 + 100 = 0 and K is 1.
            m_deltaRGT = v - t * m_deltaRST / 1000.0;
            m_kT = std::exp(-1000.0 * m_deltaRGT / (kRJoule * t));
            m_etats[7] = m_etats[8] = kValeurCalculee;
        } else if (!IsInconnue(7)) {
            m_deltaRST = (v - m_deltaRGT) * 1000.0 / t;
            m_etats[6] = kValeurCalculee;
        }
        setEtatsEspeces({0, 2}, kValeurInconnue);
        if (IsSansCp()) {
            // Heat capacities neglected, the typed value is taken for 298 K too, and SetDeltaRH
            // updates G and K there.
            SetDeltaRH(v, kValeurSaisie);
        } else {
            // With heat capacities the value at 298 K cannot be told from the one at T.
            m_etats[0] = kValeurInconnue;
            m_etats[2] = m_etats[3] = kValeurInconnue;
        }
    }
    m_etats[5] = etat;
}

void CReaction::SetDeltaRST(double v, double t, int etat) {
    if (t <= 0.0) {
        m_etats[6] = m_etats[7] = m_etats[8] = kValeurInconnue;
        return;
    }
    // Unlike SetDeltaRHT, a temperature of exactly 298 K hands everything to the standard setter
    // and leaves the values at T untouched.
    if (t == kTemperatureStandard) {
        SetDeltaRS(v, etat);
        return;
    }
    m_deltaRST = v;
    if (etat == kValeurSaisie) {
        // The enthalpy is deduced only when it is unknown; when it is known, the new entropy
        // replaces G and K instead.
        if (IsInconnue(5) && !IsInconnue(7)) {
            m_deltaRHT = t * v / 1000.0 + m_deltaRGT;
            m_etats[5] = kValeurCalculee;
        } else if (!IsInconnue(5)) {
            m_deltaRGT = m_deltaRHT - t * v / 1000.0;
            m_kT = std::exp(-1000.0 * m_deltaRGT / (kRJoule * t));
            m_etats[7] = m_etats[8] = kValeurCalculee;
        }
        setEtatsEspeces({1, 2}, kValeurInconnue);
        if (IsSansCp()) {
            SetDeltaRS(v, kValeurSaisie);
        } else {
            m_etats[1] = kValeurInconnue;
            m_etats[2] = m_etats[3] = kValeurInconnue;
        }
    }
    m_etats[6] = etat;
}

void CReaction::SetDeltaRGT(double v, double t, int etat) {
    m_deltaRGT = v;
    m_etats[7] = etat;
    if (etat == kValeurSaisie) {
        if (t > 0.0) m_kT = std::exp(-1000.0 * v / (kRJoule * t));
        // Everything but the heat capacity (index 4) and the pair G, K at T becomes unknown: a
        // value at a single temperature settles neither H, S nor the figures at 298 K.
        for (int i : {0, 1, 2, 3, 5, 6})
            m_etats[static_cast<std::size_t>(i)] = kValeurInconnue;
        m_etats[8] = kValeurCalculee;
        setEtatsEspeces({0, 1, 2}, kValeurInconnue);
    }
    // Recording the temperature ties the typed value to it: KPanneau recomputes only when its own
    // temperature differs from the reaction's.
    m_t = t;
}

void CReaction::SetKT(double v, double t, int etat) {
    if (t == kTemperatureStandard) {
        SetK(v, etat);
    } else if (v <= 0.0 || std::isnan(v)) {
        // An unusable K clears every value but the heat capacity, and the return leaves the
        // reaction's temperature as it was.
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
            m_etats[static_cast<std::size_t>(i)] = kValeurInconnue;
        setEtatsEspeces({0, 1, 2}, kValeurInconnue);
        return;
    } else {
        m_kT = v;
        m_etats[8] = etat;
        if (etat == kValeurSaisie) {
            // -RT ln K with R in kJ/(K mol): K = 100 at 500 K gives -4.157 * 4.605, about -19.1
            // kJ/mol.
            m_deltaRGT = -0.008314 * t * std::log(v);
            for (int i : {0, 1, 2, 3, 5, 6})
                m_etats[static_cast<std::size_t>(i)] = kValeurInconnue;
            m_etats[7] = kValeurCalculee;
            setEtatsEspeces({0, 1, 2}, kValeurInconnue);
        }
    }
    m_t = t;
}

// Compares each species' state at T with its state at 298 K; solid to gas counts as two changes. A
// result of 0 is what allows the shortcuts in GetDeltaRGT and GetKT, which take the enthalpy and
// entropy as constant.
int CReaction::CompteChangementsEtat(double t) const {
    int n = 0;
    for (const auto& e : m_especes) {
        const int s0 = e->GetEtat(kTemperatureStandard);
        const int s1 = e->GetEtat(t);
        if (s0 == kEtatSolide && s1 == kEtatLiquide) n += 1;
        if (s0 == kEtatSolide && s1 == kEtatGaz) n += 2;
        if (s0 == kEtatLiquide && s1 == kEtatGaz) n += 1;
    }
    return n;
}

double CReaction::GetChaleursLatentes(double t) const {
    double somme = 0.0;
    for (const auto& e : m_especes) {
        const int s0 = e->GetEtat(kTemperatureStandard);
        const int s1 = e->GetEtat(t);
        // The vaporisation enthalpy is in kJ/mol and is brought to joules like m_lfus; the sum is
        // therefore in J/mol, and GetDeltaRHT divides it by 1000.
        const double lvap = 1000.0 * e->GetDeltaHVap();
        double l = 0.0;
        if (s0 == kEtatSolide && s1 == kEtatLiquide) l = e->m_lfus;
        if (s0 == kEtatSolide && s1 == kEtatGaz) l = e->m_lfus + lvap;
        if (s0 == kEtatLiquide && s1 == kEtatGaz) l = lvap;
        somme += e->GetCoefficient() * l;
    }
    return somme;
}

// Each change of state adds L / T at its own transition temperature: 40.7 kJ/mol at 373 K adds
// about 109 J/(K mol) per unit of coefficient. A transition temperature that is not positive adds
// 0 rather than dividing by it.
double CReaction::GetEntropiesLatentes(double t) const {
    double somme = 0.0;
    for (const auto& e : m_especes) {
        const int s0 = e->GetEtat(kTemperatureStandard);
        const int s1 = e->GetEtat(t);
        const double fusion = e->m_tfus > 0.0 ? e->m_lfus / e->m_tfus : 0.0;
        const double vaporisation = e->m_tvap > 0.0 ? 1000.0 * e->GetDeltaHVap() / e->m_tvap : 0.0;
        double s = 0.0;
        if (s0 == kEtatSolide && s1 == kEtatLiquide) s = fusion;
        if (s0 == kEtatSolide && s1 == kEtatGaz) s = fusion + vaporisation;
        if (s0 == kEtatLiquide && s1 == kEtatGaz) s = vaporisation;
        somme += e->GetCoefficient() * s;
    }
    return somme;
}

// GetKT pulls the whole chain, enthalpy and entropy, then Gibbs energy, then K, each writing its
// value and state. m_t is not changed: the caller still has to set the temperature.
void CReaction::CalculValeursT(double t) {
    m_changementsEtat = CompteChangementsEtat(t);
    GetKT(t, IsSansCp());
}

// When the value at 298 K is unknown, the previous number is returned with its state set to
// unknown, so the state has to be tested before the result is used.
double CReaction::GetDeltaRHT(double t, bool sansCp) {
    if (IsInconnue(0)) {
        m_etats[5] = kValeurInconnue;
        return m_deltaRHT;
    }
    // If heat capacities are wanted but unknown, the value at 298 K is taken as it stands, without
    // latent heats either.
    if (!sansCp && IsInconnue(4)) {
        m_deltaRHT = m_deltaRH;
    } else {
        double h = m_deltaRH;
        // Constant heat capacity over the interval: -45 J/(K mol) from 298 to 500 K adds -9.09
        // kJ/mol.
        if (!sansCp) h += (t - kTemperatureStandard) * m_deltaRCp / 1000.0;
        h += GetChaleursLatentes(t) / 1000.0;
        m_deltaRHT = h;
    }
    m_etats[5] = kValeurCalculee;
    return m_deltaRHT;
}

double CReaction::GetDeltaRST(double t, bool sansCp) {
    if (IsInconnue(1)) {
        m_etats[6] = kValeurInconnue;
        return m_deltaRST;
    }
    if (!sansCp && IsInconnue(4)) {
        m_deltaRST = m_deltaRS;
    } else {
        double s = m_deltaRS;
        // The integral of Cp / T for a constant Cp is Cp ln(T / 298); a temperature that is not
        // positive skips the term.
        if (!sansCp && t > 0.0) s += std::log(t / kTemperatureStandard) * m_deltaRCp;
        s += GetEntropiesLatentes(t);
        m_deltaRST = s;
    }
    m_etats[6] = kValeurCalculee;
    return m_deltaRST;
}

// Refreshes the enthalpy and entropy at T, then takes the first route whose inputs are known: H -
// TS, K at 298 K with the enthalpy, or G at 298 K with the entropy. When none applies, the value
// and its state stay as they were, so a typed G(T) is kept.
double CReaction::GetDeltaRGT(double t, bool sansCp) {
    GetDeltaRHT(t, sansCp);
    GetDeltaRST(t, sansCp);
    const bool sansChangement = CompteChangementsEtat(t) == 0;
    if (!IsInconnue(5) && !IsInconnue(6)) {
        m_deltaRGT = m_deltaRHT - t * m_deltaRST / 1000.0;
        m_etats[7] = kValeurCalculee;
    } else if (!IsInconnue(0) && sansCp && sansChangement && !IsInconnue(3) && m_k298 > 0.0 && t > 0.0) {
        // Van 't Hoff's relation, which holds only for a constant enthalpy; hence the conditions
        // of no heat capacity and no change of state.
        m_deltaRGT = -0.008314 * t *
                     (std::log(m_k298) - (1000.0 * m_deltaRHT / kRJoule) * (1.0 / t - 1.0 / kTemperatureStandard));
        m_etats[7] = kValeurCalculee;
    } else if (!IsInconnue(1) && !IsInconnue(2) && sansCp && sansChangement) {
        // For a constant entropy G varies linearly: -33 kJ/mol at 298 K with -200 J/(K mol)
        // becomes -13 at 398 K.
        m_deltaRGT = m_deltaRG - (t - kTemperatureStandard) * m_deltaRST / 1000.0;
        m_etats[7] = kValeurCalculee;
    }
    return m_deltaRGT;
}

double CReaction::GetKT(double t, bool sansCp) {
    GetDeltaRGT(t, sansCp);
    // Nothing can be computed at a temperature that is not positive; the last K is returned and
    // its state is left alone.
    if (t <= 0.0) return m_kT;
    if (!IsInconnue(7)) {
        m_kT = std::exp(-1000.0 * m_deltaRGT / (kRJoule * t));
        m_etats[8] = kValeurCalculee;
    } else if (!IsInconnue(5) && sansCp && !IsInconnue(3) && CompteChangementsEtat(t) == 0) {
        // Fallback when G(T) is unknown: K at 298 K is carried to T by the same constant-enthalpy
        // relation.
        m_kT = m_k298 * std::exp(-(1000.0 * m_deltaRHT / kRJoule) * (1.0 / t - 1.0 / kTemperatureStandard));
        m_etats[8] = kValeurCalculee;
    }
    return m_kT;
}

// Works from the species' tables alone, in J/mol, and neither reads nor writes the reaction's
// values and states. A typed reaction enthalpy therefore has no effect here.
double CReaction::GetDeltaRHTables(double t, bool sansCp) const {
    double h = 0.0;
    for (const auto& e : m_especes)
        h += e->GetCoefficient() *
             (e->GetDeltaFH(0, kTemperatureStandard) + e->GetIncrementEnthalpie(t, kTemperatureStandard, sansCp));
    return h;
}

double CReaction::GetDeltaRSTables(double t, bool sansCp) const {
    double s = 0.0;
    for (const auto& e : m_especes)
        s += e->GetCoefficient() *
             (e->GetS(kTemperatureStandard) + e->GetIncrementEntropie(t, kTemperatureStandard, sansCp));
    return s;
}

double CReaction::GetDeltaRGTables(double t, bool sansCp) const {
    // Both terms are in joules, so no factor of 1000 appears, unlike in GetDeltaRGT.
    return GetDeltaRHTables(t, sansCp) - t * GetDeltaRSTables(t, sansCp);
}

double CReaction::GetKTables(double t, bool sansCp) {
    // Besides returning K, this replaces m_k, the constant that the next equilibrium search will
    // use.
    m_k = std::exp(-GetDeltaRGTables(t, sansCp) / (kRJoule * t));
    return m_k;
}

double CReaction::GetDeltaRCpT(double t) const {
    double cp = 0.0;
    for (const auto& e : m_especes)
        cp += e->GetCoefficient() * e->GetCp(t);
    return cp;
}

double CReaction::GetDeltaNGaz() const {
    double n = 0.0;
    for (const auto& e : m_especes)
        if (e->GetEtat(kTemperatureStandard) == kEtatGaz) n += e->GetCoefficient();
    return n;
}

double CReaction::GetDeltaRUT(double t, bool sansCp) const {
    // U = H - RT Δn(gas) at 298 K. For N2 + 3 H2 = 2 NH3 the gas count changes by -2, so -92.2
    // becomes -92.2 + 4.96, about -87.2 kJ/mol; the loop then adds the enthalpy increments up to
    // t.
    double u = m_deltaRH - kRT298 * GetDeltaNGaz();
    for (const auto& e : m_especes)
        u += e->GetCoefficient() * e->GetIncrementEnthalpie(t, kTemperatureStandard, sansCp) / 1000.0;
    return u;
}

// This numbering is shared by the states and the texts: 0 to 4 are H, S, G, K and Cp at 298 K, 5
// to 8 are H, S, G and K at T. The setters and the archive rely on it, so the indices cannot be
// reordered.
double CReaction::GetValeur(int index) const {
    switch (index) {
    case 0: return m_deltaRH;
    case 1: return m_deltaRS;
    case 2: return m_deltaRG;
    case 3: return m_k298;
    case 4: return m_deltaRCp;
    case 5: return m_deltaRHT;
    case 6: return m_deltaRST;
    case 7: return m_deltaRGT;
    case 8: return m_kT;
    default: return 0.0;
    }
}

int CReaction::GetEtat(int index) const {
    if (index < 0 || index >= 9) return kValeurInconnue;
    return m_etats[static_cast<std::size_t>(index)];
}

// Index 9 is no value of its own but means all nine states at once; other indices out of range are
// ignored.
void CReaction::SetEtat(int index, int etat) {
    if (index >= 0 && index < 9)
        m_etats[static_cast<std::size_t>(index)] = etat;
    else if (index == 9)
        m_etats.fill(etat);
}

std::string CReaction::GetTexteValeur(int index) const {
    if (index < 0 || index >= 9 || IsInconnue(index)) return "---";
    if (index == 3 || index == 8) return FormatNombre(GetValeur(index), 0, 3);
    return FormatNombreFixe1(GetValeur(index));
}

// The extent at which the first reactant runs out. With 1 mol of N2 (coefficient -1) and 2 mol of
// H2 (coefficient -3) the candidates are 1 and 0.667, and H2 sets the limit. A reaction without
// reactants gives 0.
double CReaction::GetAvancementMax() const {
    if (m_especes.empty()) return 0.0;
    double x = 1e100;
    for (const auto& e : m_especes)
        if (e->GetCoefficient() < 0.0) x = std::min(x, -e->GetQuantiteInitiale() / e->GetCoefficient());
    return x > 1e99 ? 0.0 : x;
}

// The backward limit, where the first product runs out: negative when every product is present at
// the start, 0 when one of them is absent.
double CReaction::GetAvancementMin() const {
    if (m_especes.empty()) return 0.0;
    double x = -1e100;
    for (const auto& e : m_especes)
        if (e->GetCoefficient() > 0.0) x = std::max(x, -e->GetQuantiteInitiale() / e->GetCoefficient());
    return x < -1e99 ? 0.0 : x;
}

// Moves every species to the given extent as a side effect, so a caller that still needs other
// amounts must set them again. Two passes are needed: the activities depend on the gas and liquid
// totals, which are complete only after the first.
double CReaction::GetQuotient(double avancement, bool pressionConstante, double p, double v, double t,
                              double nGaz0, double nLiquide0) {
    double nLiquide = nLiquide0;
    double nGaz = nGaz0;
    // The state of each species at T is looked up once per quotient: this runs inside every bisection.
    constexpr std::size_t kEtatsLocaux = 16;
    std::array<int, kEtatsLocaux> etats{};
    for (std::size_t i = 0; i < m_especes.size(); ++i) {
        auto& e = *m_especes[i];
        const int etat = e.GetEtat(t);
        if (i < kEtatsLocaux) etats[i] = etat;
        const double n = e.SetAvancement(avancement);
        if (etat == kEtatLiquide) nLiquide += n;
        if (etat == kEtatGaz) nGaz += n;
    }
    if (m_especes.empty()) return 1.0;
    double q = 1.0;
    for (std::size_t i = 0; i < m_especes.size(); ++i) {
        auto& e = m_especes[i];
        // Reactions of more than 16 species look the state up again here instead of using the
        // local array.
        const int etat = i < kEtatsLocaux ? etats[i] : e->GetEtat(t);
        const double a = e->GetActiviteEtat(etat, pressionConstante, p, v, t, nGaz, nLiquide);
        const double nu = e->GetCoefficient();
        if (a == 0.0 && nu < 0.0) return 1e100;
        q *= puissance(a, nu);
    }
    return q;
}

double CReaction::GetQuotientAvancement(double avancement) {
    m_quotient = GetQuotient(avancement, m_pressionConstante > 0, m_p, m_v, m_t, m_nGazInerte, m_nLiquideInerte);
    return m_quotient;
}

// RT ln(K / Q) in J/mol, with ±1e100 standing for an infinite affinity when Q is 0 or a reactant
// is missing. The species are left at this extent and m_quotient is updated.
double CReaction::GetAffinite(double avancement) {
    const double x = GetQuotientAvancement(avancement);
    if (x <= 0.0) return 1e100;
    if (x >= 1e100) return -1e100;
    return kRJoule * m_t * std::log(m_k / x);
}

// Gives the same quotient as quotientTermes but moves the species themselves. The search calls it
// where it gives up, so that the amounts match a definite extent.
double CReaction::quotientEtats(double avancement, bool pressionConstante, const int* etats, double& derivee) {
    double nLiquide = m_nLiquideInerte, nGaz = m_nGazInerte, dLiquide = 0.0, dGaz = 0.0;
    for (std::size_t i = 0; i < m_especes.size(); ++i) {
        auto& e = *m_especes[i];
        const double n = e.SetAvancement(avancement);
        if (etats[i] == kEtatLiquide) {
            nLiquide += n;
            dLiquide += e.GetCoefficient();
        }
        if (etats[i] == kEtatGaz) {
            nGaz += n;
            dGaz += e.GetCoefficient();
        }
    }
    derivee = 0.0;
    double q = 1.0;
    for (std::size_t i = 0; i < m_especes.size(); ++i) {
        auto& e = *m_especes[i];
        const double nu = e.GetCoefficient();
        // An amount held at its floor has a fixed activity.
        const bool libre = e.GetNbMoles() >= 1e-10;
        const double a = e.GetActiviteEtat(etats[i], pressionConstante, m_p, m_v, m_t, nGaz, nLiquide);
        if (a == 0.0 && nu < 0.0) return 1e100;
        q *= puissance(a, nu);
        if (!libre || nu == 0.0) continue;
        const double n = e.GetNbMoles();
        switch (etats[i]) {
        case kEtatSolution: derivee += nu * nu / n; break;
        case kEtatLiquide:
            if (nLiquide > 0.0) derivee += nu * (nu / n - dLiquide / nLiquide);
            break;
        case kEtatGaz:
            derivee += nu * (pressionConstante && nGaz > 0.0 ? nu / n - dGaz / nGaz : nu / n);
            break;
        default: break;
        }
    }
    return q;
}

int CReaction::CalculEquilibre(bool depuisMilieu) {
    // Each species' state at T once for the whole search.
    std::vector<int> etats(m_especes.size());
    for (std::size_t i = 0; i < m_especes.size(); ++i)
        etats[i] = m_especes[i]->GetEtat(m_t);
    return CalculEquilibreEtats(etats.data(), nullptr, depuisMilieu);
}

// Returns 1 when an equilibrium was found, 0 otherwise. etats must hold one state per species.
// suite may be null; when given, it carries quotients and ln K from one call to the next along a
// series of points. With depuisMilieu the start does not depend on the previous result, which
// makes the answer repeatable.
int CReaction::CalculEquilibreEtats(const int* etats, CSuiteEquilibre* suite, bool depuisMilieu) {
    const bool pc = m_pressionConstante > 0;
    // Inputs that are not finite are refused before anything changes, so the amounts and the last
    // extent remain those of the previous calculation.
    if (!std::isfinite(m_t) || !std::isfinite(m_k) || !std::isfinite(m_p) || !std::isfinite(m_v)) return 0;
    // The search reads each species' amount, coefficient and state once, then works on these numbers alone.
    constexpr std::size_t kTermesLocaux = 16;
    // Up to 16 species the terms live on the stack, which spares an allocation per point; entries
    // from n on are left unset and must not be read.
    std::array<Terme, kTermesLocaux> locaux;
    std::vector<Terme> grands;
    const std::size_t n = m_especes.size();
    Terme* termes = locaux.data();
    if (n > kTermesLocaux) {
        grands.resize(n);
        termes = grands.data();
    }
    // These are sentinels: if no species limits one side, the value stays beyond 1e99 and is
    // turned into 0 further down.
    double xMax = 1e100;
    double xMin = -1e100;
    double nGaz0 = m_nGazInerte;
    for (std::size_t i = 0; i < n; ++i) {
        const CEspeceReaction& e = *m_especes[i];
        termes[i] = {e.GetQuantiteInitiale(), e.GetCoefficient(), etats[i], exposantEntier(e.GetCoefficient())};
        const double nu = termes[i].nu;
        if (nu < 0.0) xMax = std::min(xMax, -termes[i].n0 / nu);
        if (nu > 0.0) xMin = std::max(xMin, -termes[i].n0 / nu);
        if (etats[i] == kEtatGaz) nGaz0 += termes[i].n0;
    }
    // The bounds as GetAvancementMax and GetAvancementMin give them.
    xMax = n == 0 || xMax > 1e99 ? 0.0 : xMax;
    xMin = n == 0 || xMin < -1e99 ? 0.0 : xMin;
    double pente = 0.0;
    const auto quotient = [&](double x) {
        return n == 0 ? 1.0
                      : quotientTermes<false>(termes, n, x, pc, m_p, m_v, m_t, m_nGazInerte, m_nLiquideInerte,
                                              pente);
    };
    const auto quotientPente = [&](double x) {
        return n == 0 ? 1.0
                      : quotientTermes<true>(termes, n, x, pc, m_p, m_v, m_t, m_nGazInerte, m_nLiquideInerte,
                                             pente);
    };
    // At constant volume the pressure is a result: m_p is overwritten with the initial pressure of
    // the gases, inert gas included. This comes before the key is built, and CalculPanneau reads
    // it afterwards as the initial pressure.
    if (!pc) m_p = nGaz0 * kRLitreBar * m_t / m_v;
    // The key of the bracket's quotients: every number quotientTermes reads but the extent, T only where it
    // enters (a gas at constant volume). Compared bit for bit, so that a kept quotient is the very number.
    const std::array<double, CSuiteEquilibre::kConditions> conditions{
        pc ? 1.0 : 0.0, m_p, m_v, pc ? 0.0 : m_t, m_nGazInerte, m_nLiquideInerte};
    const std::size_t tailleCle = n * sizeof(Terme);
    const bool bornesConnues =
        suite && suite->m_cle.size() == tailleCle &&
        std::memcmp(suite->m_conditions.data(), conditions.data(), sizeof conditions) == 0 &&
        (n == 0 || std::memcmp(suite->m_cle.data(), termes, tailleCle) == 0);
    double qMax = 0.0;
    double d = 0.0;
    // K is not part of the key, so points that differ only by K reuse all three quotients; only
    // the difference d has to be formed again.
    if (bornesConnues) {
        m_quotient = suite->m_q0;
        d = suite->m_qMin - m_k;
        qMax = suite->m_qMax;
    } else {
        m_quotient = quotient(0.0);
        // Most reactions start without products: their lower bound is 0, whose quotient is Q0.
        const double qMin = xMin == 0.0 ? m_quotient : quotient(xMin);
        d = qMin - m_k;
        // The bracket is kept only when usable; a quotient that is not finite leaves the suite as
        // it was and the search stops below.
        if (suite && std::isfinite(d)) {
            qMax = quotient(xMax);
            suite->m_cle.resize(tailleCle);
            if (n > 0) std::memcpy(suite->m_cle.data(), termes, tailleCle);
            suite->m_conditions = conditions;
            suite->m_q0 = m_quotient;
            suite->m_qMin = qMin;
            suite->m_qMax = qMax;
        }
    }
    // One ten-millionth of the interval; the added 1e-4 keeps it above zero when both bounds
    // coincide, giving 1e-11 there.
    const double tolerance = std::fabs((xMax - xMin + 1e-4) * 1e-7);
    int resultat = 1;
    double x = xMin;
    if (!std::isfinite(tolerance) || !std::isfinite(d)) {
        // Puts the species at the lower bound before giving up; the last equilibrium extent is not
        // changed.
        quotientEtats(xMin, pc, etats, pente);
        return 0;
    }
    // With a suite, qMax has already been read from it or computed while filling it.
    if (!suite) qMax = quotient(xMax);
    // Q - K has the same sign at both bounds, so there is no crossing between them. The extent
    // goes to the lower bound when Q exceeds K throughout, else to the upper one, and the result
    // is reported as not found.
    if ((qMax - m_k) * d > 0.0) {
        x = d > 0.0 ? xMin : xMax;
        resultat = 0;
    } else if (d == 0.0) {
        x = xMin;
    } else {
        // Newton on ln Q - ln K with the quotient's derivative, kept inside the bracket [a, b]; a halving
        // wherever the step leaves it or the quotient is out of reach.
        double a = xMin;
        double b = xMax;
        double lnK = 0.0;
        // The logarithm is reused when K is exactly the one it was taken for.
        if (suite && suite->m_lnKConnu && suite->m_k == m_k) {
            lnK = suite->m_lnK;
        } else {
            lnK = std::log(m_k);
            if (suite) suite->SetLnK(m_k, lnK);
        }
        // On a curve the previous extent is usually near the next one and saves steps, but it
        // serves only strictly inside the bracket.
        x = !depuisMilieu && m_avancementEquilibre > a && m_avancementEquilibre < b ? m_avancementEquilibre
                                                                                    : 0.5 * (a + b);
        for (int iteration = 0; iteration < 200; ++iteration) {
            const double q = quotientPente(x);
            // The bound a keeps the sign Q - K had at xMin and b the opposite one, so the root
            // stays between them whatever step is chosen next.
            if ((q - m_k) * d > 0.0)
                a = x;
            else
                b = x;
            if (std::fabs(b - a) <= tolerance) {
                x = 0.5 * (a + b);
                break;
            }
            double suivant = 0.5 * (a + b);
            // A Newton step needs a positive, finite quotient and slope and a K that has a
            // logarithm; otherwise the halving above stands.
            if (q > 0.0 && q < 1e100 && pente > 0.0 && std::isfinite(pente) && m_k > 0.0) {
                // For the gases A = 2 B at 1 bar from 1 mol of A, with K = 1: at x = 0.5, Q is
                // 1.333, ln Q is 0.288 and the slope 5.333, so the step leads to 0.446. The exact
                // root is 0.447.
                const double newton = x - lnRapport(q, m_k, lnK) / pente;
                if (newton > a && newton < b) {
                    // Once the steps shrink quadratically, a step within the tolerance leaves an error of the
                    // order of its square, far below it.
                    if (std::fabs(newton - x) <= tolerance) {
                        x = newton;
                        break;
                    }
                    suivant = newton;
                }
            }
            // The midpoint of two neighbouring doubles falls on one of them: the bracket can
            // shrink no further.
            if (suivant == a || suivant == b) break;
            x = suivant;
        }
    }
    // Brings the extent exactly onto 0 or a bound it almost reaches, so that an exhausted species
    // does not keep a rounding remainder. The order matters when these values are close together:
    // the lower bound has the last word.
    x = SnapToValue(x, 0.0, kToleranceCoupure);
    x = SnapToValue(x, xMax, kToleranceCoupure);
    x = SnapToValue(x, xMin, kToleranceCoupure);
    m_avancementEquilibre = x;
    if (resultat == 1) {
        // n0 + nu x as SetAvancement writes it.
        for (std::size_t i = 0; i < n; ++i)
            m_especes[i]->SetNbMoles(termes[i].n0 + termes[i].nu * x);
        if (pc) {
            m_pressionEquilibre = m_p;
        } else {
            // At constant volume a partial pressure needs no gas total.
            double p = 0.0;
            for (std::size_t i = 0; i < n; ++i)
                if (etats[i] == kEtatGaz) p += m_especes[i]->GetNbMoles() * m_t * kRLitreBar / m_v;
            m_pressionEquilibre = p;
        }
    } else {
        // The amounts are those of the last bound tried, as the species themselves hold them.
        quotientEtats(xMax, pc, etats, pente);
    }
    return resultat;
}

// The fields are read in the order they are written, so both halves must change together. New
// fields call for a higher version number and a matching test on reading.
void CReaction::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{2};
        WriteObjets(ar, m_especes);
        ar << m_k << m_t << m_p << m_v;
        ar << std::int32_t{m_pressionConstante} << std::int32_t{m_volumeConstant} << std::int32_t{m_entier1}
           << std::int32_t{m_entier2} << std::int32_t{m_flagInerte};
        ar << m_equation << m_nGazInerte << m_nLiquideInerte;
        ar << m_pressionEquilibre << m_reel1 << m_reel2 << m_avancementEquilibre << m_quotient << m_deltaRH
           << m_deltaRCp << m_deltaRS << m_deltaRG << m_k298;
        m_inerte->Serialize(ar);
        for (int etat : m_etats)
            ar << std::int32_t{etat};
        ar << m_deltaRHT << m_deltaRST << m_deltaRGT << m_kT << std::int32_t{m_sansCp}
           << std::int32_t{m_changementsEtat};
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // The species and the inert one are read into locals and moved in at the end, so an exception
    // on the way leaves both objects intact, though the plain fields may already have changed.
    auto especes = ReadObjets<CEspeceReaction>(ar, kMaxEspeces);
    ar >> m_k >> m_t >> m_p >> m_v;
    ar >> m_pressionConstante >> m_volumeConstant >> m_entier1 >> m_entier2 >> m_flagInerte;
    ar >> m_equation >> m_nGazInerte >> m_nLiquideInerte;
    ar >> m_pressionEquilibre >> m_reel1 >> m_reel2 >> m_avancementEquilibre >> m_quotient >> m_deltaRH >>
        m_deltaRCp >> m_deltaRS >> m_deltaRG >> m_k298;
    auto inerte = std::make_unique<CEspeceReaction>();
    inerte->Serialize(ar);
    if (version >= 2) {
        for (int& etat : m_etats)
            ar >> etat;
        ar >> m_deltaRHT >> m_deltaRST >> m_deltaRGT >> m_kT >> m_sansCp >> m_changementsEtat;
    } else {
        // Older archives hold neither states nor values at T: every state is set to table data and
        // the values at T repeat those at 298 K.
        m_etats.fill(kValeurTables);
        m_deltaRHT = m_deltaRH;
        m_deltaRST = m_deltaRS;
        m_deltaRGT = m_deltaRG;
        m_kT = m_k298;
        m_sansCp = 1;
        m_changementsEtat = 0;
    }
    m_especes = std::move(especes);
    m_inerte = std::move(inerte);
}

CConstanteTables::CConstanteTables(const CReaction& reaction) {
    // NaN marks an increment not computed yet. Each species has four slots for enthalpy and four
    // for entropy, indexed by state, which K fills when a state is first met.
    constexpr double kInconnu = std::numeric_limits<double>::quiet_NaN();
    // The species pointers are borrowed from the reaction: once its species are replaced, Relie
    // must be called before Etats or K.
    for (const auto& e : reaction.m_especes)
        m_especes.push_back({e.get(), e->GetFormuleEtat(false), e->GetCoefficient(), e->GetDeltaFH(0, kTemperatureStandard),
                             e->GetS(kTemperatureStandard), {kInconnu, kInconnu, kInconnu, kInconnu},
                             {kInconnu, kInconnu, kInconnu, kInconnu}});
}

// Tells whether these tables still fit a reaction: the same number of species, in the same order,
// with the same coefficients and formulas with state.
bool CConstanteTables::Sert(const CReaction& reaction) const {
    if (reaction.m_especes.size() != m_especes.size()) return false;
    for (std::size_t i = 0; i < m_especes.size(); ++i) {
        const CEspeceReaction& e = *reaction.m_especes[i];
        // Only the copies' own data is read: the species the tables last pointed to may be gone.
        if (e.GetCoefficient() != m_especes[i].nu || e.GetFormuleEtat(false) != m_especes[i].formule) return false;
    }
    return true;
}

// Points the tables at the species of an equivalent reaction, keeping the increments already
// computed. Sert should have accepted that reaction first, since only the sizes limit the loop
// here.
void CConstanteTables::Relie(const CReaction& reaction) {
    for (std::size_t i = 0; i < m_especes.size() && i < reaction.m_especes.size(); ++i)
        m_especes[i].espece = reaction.m_especes[i].get();
}

void CConstanteTables::Etats(double t, std::vector<int>& etats) const {
    etats.resize(m_especes.size());
    for (std::size_t i = 0; i < m_especes.size(); ++i) {
        // CDataThermo::GetEtat in kelvins, read from the species' own fields without a call per species.
        const CEspeceReaction& e = *m_especes[i].espece;
        // An m_etats of -1 or 1 fixes the state whatever the temperature. Otherwise the transition
        // temperatures decide, and a species exactly at its melting point still counts as solid.
        etats[i] = e.m_etats == -1  ? kEtatInconnu
                   : e.m_etats == 1 ? kEtatSolution
                   : t <= e.m_tfus  ? kEtatSolide
                   : t <= e.m_tvap  ? kEtatLiquide
                                    : kEtatGaz;
    }
}

// Fills etats for the caller, who can hand them to CalculEquilibreEtats, and passes K on to the
// reaction.
double CConstanteTables::K(CReaction& reaction, double t, std::vector<int>& etats, double* lnK) {
    Etats(t, etats);
    // The sums in the order GetDeltaRHTables and GetDeltaRSTables make them, so that K is the same number.
    double h = 0.0;
    double s = 0.0;
    for (std::size_t i = 0; i < m_especes.size(); ++i) {
        Espece& e = m_especes[i];
        double dh = 0.0;
        double ds = 0.0;
        // States outside 0 to 3 have no slot, so their increments are computed at each call.
        if (etats[i] >= 0 && etats[i] < 4) {
            const auto k = static_cast<std::size_t>(etats[i]);
            // Heat capacities neglected, the increments depend only on the state reached.
            if (std::isnan(e.h[k])) {
                e.h[k] = e.espece->GetIncrementEnthalpie(t, kTemperatureStandard, true);
                e.s[k] = e.espece->GetIncrementEntropie(t, kTemperatureStandard, true);
            }
            dh = e.h[k];
            ds = e.s[k];
        } else {
            dh = e.espece->GetIncrementEnthalpie(t, kTemperatureStandard, true);
            ds = e.espece->GetIncrementEntropie(t, kTemperatureStandard, true);
        }
        h += e.nu * (e.h298 + dh);
        s += e.nu * (e.s298 + ds);
    }
    const double exposant = -(h - t * s) / (kRJoule * t);
    const double k = std::exp(exposant);
    // The exponent is ln K itself: no logarithm is needed, and it stays usable where the
    // exponential overflows or falls to 0.
    if (lnK) *lnK = exposant;
    reaction.SetKEquilibre(k);
    return k;
}
