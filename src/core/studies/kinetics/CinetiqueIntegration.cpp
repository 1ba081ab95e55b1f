// The integration of the experimental kinetics study over its extent of reaction, and its followed quantities.

#include "core/studies/kinetics/CinetiqueReaction.h"

#include "core/calculator/CommandBudget.h"
#include "core/calculator/FormulaParser.h"
#include "core/numeric/NumericHelpers.h"
#include "core/numeric/Racines.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/BudgetCommande.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// 1000 / R with R = 8.314 J/(mol.K): activation energies are in kJ/mol.
constexpr double kMilleSurR = 120.27904738994468;
// L.bar/(mol.K).
constexpr double kR = 0.08314;

bool quantiteThermique(int grandeur) {
    return grandeur == CCinetiqueReaction::kTemperature || grandeur == CCinetiqueReaction::kVariationTemperature;
}

} // namespace

int CCinetiqueReaction::GetNbPointsPrecision(int precision) {
    static constexpr int kPoints[] = {10, 25, 50, 75, 100, 250, 500, 1000, 2000, 5000};
    // A level outside 1 to 10 counts as the middle level.
    return precision >= 1 && precision <= 10 ? kPoints[precision - 1] : kPoints[4];
}

void CCinetiqueReaction::constantesA(double temperature, std::vector<double>& k) const {
    const double f = GetFacteurTemps(m_uniteReference, m_uniteTemps);
    k.resize(m_constantes.size());
    for (std::size_t i = 0; i < m_constantes.size(); ++i) {
        k[i] = m_constantes[i] * f;
        if (temperature != m_temperatureReference) {
            const double ea = i < m_energies.size() ? m_energies[i] : 0.0;
            k[i] *= std::exp(-ea * kMilleSurR * (1.0 / temperature - 1.0 / m_temperatureReference));
        }
    }
}

void CCinetiqueReaction::CalculerConstantesEffectives(double temperature) {
    constantesA(temperature, m_constantesEffectives);
}

double CCinetiqueReaction::sommeConstantes() const {
    double somme = 0.0;
    for (const double k : m_constantesEffectives)
        somme += k;
    return m_constantesEffectives.empty() ? 0.0 : somme;
}

double CCinetiqueReaction::temperatureA(double x) const {
    return m_temperature - m_enthalpie * x / m_capacite;
}

bool CCinetiqueReaction::PreparerCalcul() {
    m_c0 = m_concentrationsInitiales;
    m_c0.resize(static_cast<std::size_t>(m_nbEspeces), 0.0);
    m_catalyseurTravail = m_concentrationCatalyseur;
    if (m_modeValeursInitiales == 1) {
        for (double& c : m_c0)
            c /= m_volumeReacteur;
        m_catalyseurTravail /= m_volumeReacteur;
    }
    m_temperatureCourante = m_temperature;
    CalculerConstantesEffectives(m_temperature);
    ConstruireExpressionVitesse();
    return true;
}

void CCinetiqueReaction::ConstruireExpressionVitesse() {
    const int nk = GetNbConstantes();
    const int ns = m_nbEspeces;
    m_loiCompilee.Compiler(m_loiCodee, "%#", [&](char d, const std::string& nom) {
        if (d == '#' && nom == "C") return nk + ns;
        if (nom.empty() || nom.size() > 6 || nom.find_first_not_of("0123456789") != std::string::npos) return -1;
        const int n = std::stoi(nom);
        if (d == '%') return n < nk ? n : -1;
        return n < ns ? nk + n : -1;
    });
    m_slots.assign(static_cast<std::size_t>(nk + ns + 1), 0.0);
    m_loiPrete = true;
}

void CCinetiqueReaction::remplirValeurs(double x) {
    if (!m_loiPrete) ConstruireExpressionVitesse();
    const std::size_t nk = m_constantes.size();
    if (quantiteThermique(m_grandeur)) {
        // The reaction heats or cools the system as it advances: the constants follow T(x).
        constantesA(temperatureA(x), m_kTemp);
        std::copy(m_kTemp.begin(), m_kTemp.end(), m_slots.begin());
    } else {
        for (std::size_t i = 0; i < nk; ++i)
            m_slots[i] = i < m_constantesEffectives.size() ? m_constantesEffectives[i] : 0.0;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_nbEspeces); ++i)
        m_slots[nk + i] = (i < m_c0.size() ? m_c0[i] : 0.0) + m_coefficients[i] * x;
    m_slots.back() = m_catalyseurTravail;
}

double CCinetiqueReaction::GetVitesse(double x) {
    remplirValeurs(x);
    return m_loiCompilee.IsValide() ? m_loiCompilee.Evaluer(m_slots) : 0.0;
}

double CCinetiqueReaction::PasRungeKutta(double x, double h) {
    const double k1 = h * GetVitesse(x);
    const double k2 = h * GetVitesse(x + k1 / 2.0);
    const double k3 = h * GetVitesse(x + k2 / 2.0);
    const double k4 = h * GetVitesse(x + k3);
    return x + (k1 + 2.0 * k2 + 2.0 * k3 + k4) / 6.0;
}

bool CCinetiqueReaction::CalculerConcentrations(double x) {
    m_concentrations.resize(static_cast<std::size_t>(m_nbEspeces));
    bool negative = false;
    for (std::size_t i = 0; i < m_concentrations.size(); ++i) {
        m_concentrations[i] = (i < m_c0.size() ? m_c0[i] : 0.0) + m_coefficients[i] * x;
        if (m_concentrations[i] < 0.0 || !std::isfinite(m_concentrations[i])) negative = true;
    }
    return negative;
}

double CCinetiqueReaction::GetValeurGrandeur() const {
    const auto c = [&](int i) {
        return i >= 0 && i < static_cast<int>(m_concentrations.size()) ? m_concentrations[static_cast<std::size_t>(i)]
                                                                       : 0.0;
    };
    const auto somme = [&]() {
        double s = 0.0;
        for (int i = 0; i < m_nbEspeces; ++i)
            s += GetGrandeurMolaire(i) * c(i);
        return s;
    };
    const auto gaz = [&]() {
        double s = 0.0;
        for (int i = 0; i < m_nbEspeces; ++i)
            if (GetPhaseEspece(i) == 3) s += c(i);
        return s;
    };
    switch (m_grandeur) {
    case kConcentration:
    case kConductivite:
    case kAbsorbance:
    case kPouvoirRotatoire:
        return somme();
    case kDosage:
        return c(m_especeDosee) * m_volumePrelevement / (m_rapportStoechiometrie * m_concentrationDosante);
    case kPressionTotale:
        return kR * m_temperature * gaz() / ConvertVolume(m_volumeReacteur, 1, 1);
    case kVolumeGaz:
        return kR * m_temperature * gaz() / ConvertPression(m_pressionGaz, 0, 0);
    case kTemperature:
        return m_temperatureCourante;
    case kVariationTemperature:
        return m_temperatureCourante - m_temperature;
    default:
        return 0.0;
    }
}

void CCinetiqueReaction::bornesAvancement(double& xMin, double& xMax) const {
    xMax = 1e100;
    xMin = -1e100;
    for (int i = 0; i < m_nbEspeces; ++i) {
        if (IsSolvant(i)) continue;
        const double nu = GetCoefficient(i);
        const double c0 = i < static_cast<int>(m_c0.size()) ? m_c0[static_cast<std::size_t>(i)] : 0.0;
        if (nu < 0.0) xMax = std::min(xMax, -c0 / nu);
        if (nu > 0.0) xMin = std::max(xMin, -c0 / nu);
    }
}

CCinetiqueReaction::Pas CCinetiqueReaction::debutPas(double finesse) const {
    Pas pas;
    pas.finesse = finesse;
    bornesAvancement(pas.xMin, pas.xMax);
    const bool borne = std::fabs(pas.xMin) < 1e99 && std::fabs(pas.xMax) < 1e99 && pas.xMax > pas.xMin;
    pas.etendue = borne ? pas.xMax - pas.xMin : 0.0;
    return pas;
}

bool CCinetiqueReaction::avancer(double& x, double duree, Pas& pas) {
    // A tenth of the reaction's own time scale 1/|dv/dx| at the current extent (for a law of order n,
    // 1/(n k C^(n-1)), which the rate constant alone does not give), and no more than a fiftieth of the
    // extent's range in one step: a reaction that speeds up as it goes is followed as well.
    const double part = 0.1 / pas.finesse;
    const double hMin = duree * 1e-9;
    double reste = duree;
    while (reste > 0.0) {
        if (++pas.nombre > kMaxPas) return false;
        // A long interval hears Esc and the time limit too.
        if ((pas.nombre & 4095) == 0 && m_budget && !m_budget->Continue(m_budgetAvant + pas.fait)) {
            m_interrompu = true;
            return false;
        }
        const double v = GetVitesse(x);
        if (!std::isfinite(v)) return false;
        // The reaction is over: the extent stands on a bound the rate pushes past (a law of order 0 after its
        // reactant is used up).
        if ((x >= pas.xMax && v > 0.0) || (x <= pas.xMin && v < 0.0) || v == 0.0) {
            pas.connu = false;
            return true;
        }
        double lambda = 0.0;
        if (pas.connu && x != pas.xPrec) {
            lambda = std::fabs((v - pas.vPrec) / (x - pas.xPrec));
        } else {
            // The first step of a run: a probe inside the range.
            const double echelle = pas.etendue > 0.0 ? pas.etendue : std::max(std::fabs(x), 1.0);
            double d = 1e-7 * echelle * (v > 0.0 ? 1.0 : -1.0);
            if (x + d > pas.xMax || x + d < pas.xMin) d = -d;
            const double vd = GetVitesse(x + d);
            if (std::isfinite(vd)) lambda = std::fabs((vd - v) / d);
        }
        pas.xPrec = x;
        pas.vPrec = v;
        pas.connu = true;
        double h = reste;
        if (lambda > 0.0) h = std::min(h, part / lambda);
        if (pas.etendue > 0.0) h = std::min(h, 0.2 * part * pas.etendue / std::fabs(v));
        for (;;) {
            const double k1 = h * v;
            const double k2 = h * GetVitesse(x + k1 / 2.0);
            const double k3 = h * GetVitesse(x + k2 / 2.0);
            const double k4 = h * GetVitesse(x + k3);
            const double suivant = x + (k1 + 2.0 * k2 + 2.0 * k3 + k4) / 6.0;
            const bool dedans = suivant <= pas.xMax && suivant >= pas.xMin;
            if (std::isfinite(suivant) && dedans) {
                x = suivant;
                break;
            }
            if (h > hMin) {
                h /= 2.0;
                continue;
            }
            // A step as short as the run allows still leaves the range: the bound is where the reaction ends.
            if (!std::isfinite(suivant) && !(std::fabs(x - pas.xMax) <= 1e-6 * pas.etendue ||
                                             std::fabs(x - pas.xMin) <= 1e-6 * pas.etendue))
                return false;
            x = (std::isfinite(suivant) ? suivant > pas.xMax : v > 0.0) ? pas.xMax : pas.xMin;
            break;
        }
        reste = h < reste ? reste - h : 0.0;
    }
    return true;
}

long long CCinetiqueReaction::IntegrerRK4(double tmax, int points, double finesse) {
    const double dt = tmax / points;
    const auto n = static_cast<std::size_t>(points) + 1;
    m_temps.assign(n, 0.0);
    m_valeurs.assign(n, 0.0);
    m_avancements.assign(n, 0.0);
    m_concentrationsPoints = matrice(points + 1, m_nbEspeces);
    double x = 0.0;
    CalculerConcentrations(0.0);
    for (int i = 0; i < m_nbEspeces; ++i)
        m_concentrationsPoints.GetElement(0, i) = m_concentrations[static_cast<std::size_t>(i)];
    m_valeurs[0] = GetValeurGrandeur();
    SetNbEtapes(points);
    const bool thermique = quantiteThermique(m_grandeur);
    Pas pas = debutPas(finesse);
    for (int j = 1; j <= points; ++j) {
        pas.fait = j - 1;
        const bool avance = avancer(x, dt, pas);
        m_sousPas = pas.nombre;
        if (thermique) {
            m_temperatureCourante = temperatureA(x);
            CalculerConstantesEffectives(m_temperatureCourante);
        }
        if (CalculerConcentrations(x) || !avance) return j;
        const auto ju = static_cast<std::size_t>(j);
        m_temps[ju] = j * dt;
        m_avancements[ju] = x;
        for (int i = 0; i < m_nbEspeces; ++i)
            m_concentrationsPoints.GetElement(j, i) = m_concentrations[static_cast<std::size_t>(i)];
        m_valeurs[ju] = GetValeurGrandeur();
        if (m_budget && !m_budget->Continue(m_budgetAvant + j)) {
            m_interrompu = true;
            return j;
        }
        NextEtape();
    }
    return 0;
}

bool CCinetiqueReaction::Simuler(double tmax) {
    m_echecIntegration = false;
    m_interrompu = false;
    if (static_cast<int>(m_c0.size()) != m_nbEspeces) PreparerCalcul();
    if (!(sommeConstantes() > 0.0) || !(tmax > 0.0) || !std::isfinite(tmax)) return false;
    const int n = GetNbPointsPrecision(GetPrecision());
    // One budget for the run and its retries: Esc or the time limit stops it with what was done.
    std::optional<CCommandBudget> budgetLocal;
    CCommandBudget* const precedent = m_budget;
    if (!m_budget) {
        budgetLocal.emplace(n);
        m_budget = &*budgetLocal;
    }
    struct Fin {
        CCinetiqueReaction& r;
        CCommandBudget* precedent;
        ~Fin() { r.m_budget = precedent; }
    } fin{*this, precedent};
    // A run that still fails is retried with steps ten times finer, three times.
    double finesse = 1.0;
    for (int essai = 0; essai < 4; ++essai, finesse *= 10.0) {
        m_temperatureCourante = m_temperature;
        CalculerConstantesEffectives(m_temperature);
        m_finesse = finesse;
        if (IntegrerRK4(tmax, n, finesse) == 0) {
            Transformer(-1, true, true);
            return true;
        }
        if (m_interrompu) {
            // A command with its own budget (family, surface, point table) says what it did itself.
            if (budgetLocal && !m_silencieux)
                ShowMessage(m_budget->Message("aucune courbe n'est tracée"), MessageKind::error);
            return false;
        }
    }
    m_echecIntegration = true;
    if (!m_silencieux) ShowMessage(kMessageEchec, MessageKind::warning);
    return false;
}

std::string CCinetiqueReaction::GetMessageEchec() const {
    if (m_nbEspeces < 1) return "L'équation bilan de la réaction n'est pas définie.";
    if (m_grandeur < 0) return "Aucune grandeur suivie n'est choisie pour cette étude.";
    if (m_grandeur == kPH || m_grandeur == kPotentiel)
        return "Cette étude ne calcule ni le pH ni le potentiel de la solution : choisissez une autre grandeur suivie.";
    if (m_grandeur == kConcentration && GetEspeceSuivie() < 0) return "Aucune espèce suivie n'est choisie.";
    if (std::none_of(m_constantes.begin(), m_constantes.end(), [](double k) { return k > 0.0; }))
        return "Aucune constante de vitesse n'est positive.";
    if (!(m_tmax > 0.0) || !std::isfinite(m_tmax)) return "Le temps maximum de la simulation doit être positif.";
    if (m_echecIntegration) return kMessageEchec;
    return {};
}

int CCinetiqueReaction::GetEspeceSuivie() const {
    for (int i = 0; i < m_nbEspeces; ++i)
        if (GetGrandeurMolaire(i) != 0.0) return i;
    return -1;
}

void CCinetiqueReaction::SetEspeceSuivie(int i) {
    for (int j = 0; j < m_nbEspeces; ++j)
        SetGrandeurMolaire(j, j == i ? 1.0 : 0.0);
}

void CCinetiqueReaction::EffacerPoints() {
    m_tablePoints = matrice(0, 2);
}

bool CCinetiqueReaction::Calculer() {
    InitProgression(1);
    m_g0 = GetGrandeurInitiale();
    m_gfin = GetGrandeurFinale();
    PreparerCalcul();
    const bool ok = Simuler(m_tmax);
    EndProgression();
    return ok;
}

bool CCinetiqueReaction::AvancerJusqua(double t) {
    m_interrompu = false;
    m_temperatureCourante = m_temperature;
    CalculerConstantesEffectives(m_temperature);
    if (!(sommeConstantes() > 0.0) || !(t > 0.0) || !std::isfinite(t)) return false;
    // The steps of a plotted run, over the same intervals up to t: the point and the curve agree.
    const int n = GetNbPointsPrecision(GetPrecision());
    double dt = m_tmax > 0.0 && std::isfinite(m_tmax) ? m_tmax / n : t / n;
    // A time far past TMax is reached in as many intervals as a plotted run has.
    if (t / dt > 100.0 * n) dt = t / n;
    CBudgetCommande budget(m_budget, m_budgetAvant, n);
    const bool thermique = quantiteThermique(m_grandeur);
    for (double finesse = 1.0; finesse <= 1000.0; finesse *= 10.0) {
        Pas pas = debutPas(finesse);
        double x = 0.0;
        bool avance = true;
        const auto intervalles = static_cast<long long>(std::ceil(t / dt * (1.0 - 1e-12)));
        for (long long j = 1; j <= intervalles && avance; ++j) {
            pas.fait = static_cast<int>(std::min<long long>((j - 1) * n / intervalles, n));
            avance = avancer(x, std::min(dt, t - static_cast<double>(j - 1) * dt), pas);
            if (m_interrompu) return false;
            // A long advance hears Esc and the time limit too.
            if (!budget->Continue(m_budgetAvant +
                                  static_cast<int>(std::min<long long>(j * n / intervalles, n)))) {
                m_interrompu = true;
                return false;
            }
        }
        m_sousPas = pas.nombre;
        if (thermique) {
            m_temperatureCourante = temperatureA(x);
            CalculerConstantesEffectives(m_temperatureCourante);
        }
        if (avance && !CalculerConcentrations(x)) return true;
        m_temperatureCourante = m_temperature;
        CalculerConstantesEffectives(m_temperature);
    }
    return false;
}

double CCinetiqueReaction::GetAvancementFinal() {
    double xMin = 0.0, xMax = 0.0;
    bornesAvancement(xMin, xMax);
    if (!IsReversible()) return xMax;
    // The zero of the rate between the two bounds, by bisection on the width of the interval.
    double a = xMax, b = xMin;
    double va = GetVitesse(a), vb = GetVitesse(b);
    const double tolerance = 1e-12 * std::fabs(xMax - xMin);
    for (int i = 0; i < 200 && std::fabs(b - a) > tolerance && va * vb < 0.0; ++i) {
        const double m = (a + b) / 2.0;
        const double vm = GetVitesse(m);
        if (vm * vb > 0.0) {
            b = m;
            vb = vm;
        } else {
            a = m;
            va = vm;
        }
    }
    if (vb == 0.0) return b;
    if (va == 0.0) return a;
    return (a + b) / 2.0;
}

double CCinetiqueReaction::GetGrandeurInitiale() {
    PreparerCalcul();
    CalculerConcentrations(0.0);
    return GetValeurGrandeur();
}

double CCinetiqueReaction::GetGrandeurFinale() {
    PreparerCalcul();
    const double xf = GetAvancementFinal();
    CalculerConcentrations(xf);
    if (quantiteThermique(m_grandeur)) m_temperatureCourante = temperatureA(xf);
    return GetValeurGrandeur();
}

double CCinetiqueReaction::GetGrandeurAuTemps(double t) {
    if (t == 0.0) return GetGrandeurInitiale();
    PreparerCalcul();
    if (!AvancerJusqua(t)) return 0.0;
    return GetValeurGrandeur();
}

double CCinetiqueReaction::GetTempsPourValeur(double g) {
    // Read on a new run of the study as it stands, as the value at a time is (a temperature typed since the
    // last plot counts), never on the plotted run. That run is a copy's: the plotted one, which the graph and
    // the results table show, stays the study's.
    CCinetiqueReaction essai(*this);
    essai.m_budget = m_budget;
    essai.m_budgetAvant = m_budgetAvant;
    essai.m_silencieux = m_silencieux;
    const double resultat = essai.tempsPourValeur(g);
    m_interrompu = essai.m_interrompu;
    return resultat;
}

double CCinetiqueReaction::tempsPourValeur(double g) {
    Calculer();
    if (g < std::min(m_g0, m_gfin) || g > std::max(m_g0, m_gfin)) return -1.0;
    double resultat = -1.0;
    for (int essai = 0; essai < 10 && resultat < 0.0; ++essai) {
        for (int j = 0; j + 1 < GetNbPoints(); ++j) {
            const double g1 = m_valeurs[static_cast<std::size_t>(j)];
            const double g2 = m_valeurs[static_cast<std::size_t>(j) + 1];
            if (!((g1 <= g && g <= g2) || (g2 <= g && g <= g1))) continue;
            resultat = tempsDansIntervalle(static_cast<std::size_t>(j), g);
            break;
        }
        if (m_interrompu) break;
        if (resultat < 0.0) {
            m_tmax *= 2.0;
            if (!Calculer()) break;
        }
    }
    return resultat;
}

double CCinetiqueReaction::valeurA(double x) {
    CalculerConcentrations(x);
    if (quantiteThermique(m_grandeur)) m_temperatureCourante = temperatureA(x);
    return GetValeurGrandeur();
}

double CCinetiqueReaction::tempsDansIntervalle(std::size_t j, double g) {
    // Between two rows the run curves (a fast reaction may even be over within one): the time is solved on
    // the integration from row j, never read on the chord. G follows the extent, which moves one way only, so
    // the root stays bracketed (regula falsi, Illinois variant). A reaction that ends within the interval
    // keeps its last value from then on: the time sought is the first at which G is reached.
    const double t1 = m_temps[j];
    const double duree = m_temps[j + 1] - t1;
    const double x1 = m_avancements[j];
    const auto chorde = [&] { return InterpolateLinear(g, m_valeurs[j], t1, m_valeurs[j + 1], m_temps[j + 1]); };
    bool ok = true;
    const auto ecart = [&](double tau) {
        double x = x1;
        Pas pas = debutPas(m_finesse);
        pas.fait = GetNbPoints() - 1;
        ok = avancer(x, tau, pas);
        return valeurA(x) - g;
    };
    const double fa = valeurA(x1) - g;
    if (fa == 0.0) return t1;
    const double fb = g == m_valeurs[j + 1] ? 0.0 : ecart(duree);
    if (!ok) return m_interrompu ? -1.0 : chorde();
    // Integrated from row j alone, the run may end a hair short of row j + 1's value.
    if (fa * fb > 0.0) return t1 + (std::fabs(fa) < std::fabs(fb) ? 0.0 : duree);
    const ResultatRacine r = ChercheRacine(
        [&](double tau) {
            const double e = ecart(tau);
            return ok ? e : std::numeric_limits<double>::quiet_NaN();
        },
        PointRacine{0.0, fa}, PointRacine{duree, fb}, 1e-13 * (t1 + duree), [](double, double) { return false; });
    if (r.issue == IssueRacine::interrompue) return m_interrompu ? -1.0 : chorde();
    return t1 + r.x;
}

void CCinetiqueReaction::AjouterPoint(double t, double g) {
    const int n = m_tablePoints.GetNbLignes();
    matrice table(n + 1, 2);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 2; ++j)
            table.GetElement(i, j) = m_tablePoints.GetElement(i, j);
    table.GetElement(n, 0) = t;
    table.GetElement(n, 1) = g;
    m_tablePoints = std::move(table);
}

int CCinetiqueReaction::CalculerPoints() {
    const int lignes = m_tablePoints.GetNbLignes();
    const int parLigne = GetNbPointsPrecision(GetPrecision());
    CBudgetCommande budget(m_budget, m_budgetAvant, std::max(lignes, 1) * parLigne);
    int faites = 0;
    for (int i = 0; i < lignes; ++i) {
        budget.Fait(i * parLigne);
        const double t = m_tablePoints.GetElement(i, 0);
        const double g = m_tablePoints.GetElement(i, 1);
        const int colonne = t == 0.0 && g == 0.0 ? 1 : t > 0.0 ? 1 : 0;
        // A time the run cannot reach has no value (NaN), not the 0 a reader would take for one.
        const auto valeurAuTemps = [&] {
            PreparerCalcul();
            return AvancerJusqua(t) ? GetValeurGrandeur() : std::numeric_limits<double>::quiet_NaN();
        };
        const double resultat = t == 0.0 && g == 0.0 ? GetGrandeurInitiale()
                                : t > 0.0            ? valeurAuTemps()
                                                     : GetTempsPourValeur(g);
        // The row under way when the command stopped has no result: it keeps what was typed.
        if (budget->Stopped()) break;
        m_tablePoints.GetElement(i, colonne) = resultat;
        ++faites;
    }
    m_interrompu = budget->Stopped();
    m_empreintePoints = empreinteEtude();
    if (m_interrompu) {
        // Rows without a result are not kept as if they had one.
        matrice table(faites, 2);
        for (int i = 0; i < faites; ++i)
            for (int j = 0; j < 2; ++j)
                table.GetElement(i, j) = m_tablePoints.GetElement(i, j);
        m_tablePoints = std::move(table);
        ShowMessage(budget->Message(CompteFait(faites, "ligne calculée", "lignes calculées") + " sur " +
                                    std::to_string(lignes)),
                    MessageKind::error);
    }
    return faites;
}

namespace {
// A number as the user types it: it reads back whole from a short decimal text, which a computed one does not.
bool commeTape(double x) {
    if (!std::isfinite(x)) return false;
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.12g", x);
    return std::strtod(texte, nullptr) == x;
}
} // namespace

bool CCinetiqueReaction::EstPointParValeur(int i) const {
    if (i < 0 || i >= m_tablePoints.GetNbLignes() || m_tablePoints.GetNbColonnes() < 2) return false;
    const double t = m_tablePoints.GetElement(i, 0);
    const double g = m_tablePoints.GetElement(i, 1);
    if (t == 0.0 && g == 0.0) return false;
    // A value never reached keeps no time; otherwise the typed cell is the one that reads as typed.
    return t < 0.0 || (commeTape(g) && !commeTape(t));
}

int CCinetiqueReaction::RecalculerPoints() {
    const int lignes = m_tablePoints.GetNbLignes();
    if (lignes == 0 || m_tablePoints.GetNbColonnes() < 2) return 0;
    matrice demandes(lignes, 2);
    for (int i = 0; i < lignes; ++i) {
        const bool parValeur = EstPointParValeur(i);
        demandes.GetElement(i, 0) = parValeur ? -1.0 : std::max(m_tablePoints.GetElement(i, 0), 0.0);
        demandes.GetElement(i, 1) = parValeur ? m_tablePoints.GetElement(i, 1) : 0.0;
    }
    m_tablePoints = std::move(demandes);
    return CalculerPoints();
}

double CCinetiqueReaction::GetTempsPoint(int i) const {
    return i >= 0 && i < m_tablePoints.GetNbLignes() ? m_tablePoints.GetElement(i, 0) : 0.0;
}

double CCinetiqueReaction::GetValeurPoint(int i) const {
    return i >= 0 && i < m_tablePoints.GetNbLignes() ? m_tablePoints.GetElement(i, 1) : 0.0;
}

bool CCinetiqueReaction::ConstruireExpressionAnalyse() {
    std::string texte = GetLoiVitesse(true);
    for (int i = 0; i < m_nbEspeces; ++i) {
        const double c0 = i < static_cast<int>(m_c0.size()) ? m_c0[static_cast<std::size_t>(i)] : 0.0;
        FindReplace(texte, "#" + GetNomEspece(i) + "#",
                    FormatNombre(c0, 0, 3) + "+" + FormatNombre(GetCoefficient(i), 0, 3) + "*x", true);
    }
    FindReplace(texte, "[", "(", true);
    FindReplace(texte, "]", ")", true);
    for (int i = 0; i < GetNbConstantes(); ++i) {
        const std::string nom = GetNomConstanteAnalyse(i);
        if (!nom.empty()) FindReplace(texte, nom, FormatNombre(GetValeurConstanteAnalyse(i), 0, 3) + "*", true);
    }
    FindReplace(texte, " ", "", true);
    FindReplace(texte, "**", "*", true);
    FindReplace(texte, ")(", ")*(", true);
    FindReplace(texte, "+-", "-", true);
    FindReplace(texte, "++", "+", true);
    m_expressionAnalyse = texte;
    CFormulaParser parser;
    int position = 0;
    std::string erreur;
    parser.Calculation(texte, 0.0, position, erreur);
    if (position != 0) {
        m_expressionAnalyse = "0";
        return false;
    }
    return true;
}
