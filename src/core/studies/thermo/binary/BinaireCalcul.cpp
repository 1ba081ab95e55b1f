#include "core/studies/thermo/binary/Binaire.h"

#include "core/numeric/Racines.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

// The phase-diagram constructions: ideal or regular-solution liquid, Clausius-Clapeyron for the pure
// components, Raoult's law, and the ideal-solubility (Schröder-van Laar) liquidus.

namespace {
constexpr double kR = 8.314;
constexpr double kZeroCelsius = 273.0;
constexpr int kNbLignes = 101;

double composition(int i) { return 0.01 * i; }
bool fini(double x) { return std::isfinite(x); }

// The shares of B and of A in the other phase of a liquid of mole fraction x at t: Raoult's law with the
// regular-solution activity coefficients, relative to the diagram's pressure. They add up to 1 at the
// bubble temperature.
double partB(double x, double t, double tb, double lb, double w) {
    return x * std::exp(CBinaire::LogRapportPressions(t, tb, lb)) *
           std::exp(w * (1 - x) * (1 - x) / (kR * t));
}
double partA(double x, double t, double ta, double la, double w) {
    return (1 - x) * std::exp(CBinaire::LogRapportPressions(t, ta, la)) * std::exp(w * x * x / (kR * t));
}

// How far below 1 the solved composition sum may stay: well past the digits any table shows.
constexpr double kEcartAdmis = 1e-13;
// The temperatures searched, K, and the steps of the scan that brackets every root there.
constexpr double kTemperatureMin = 100.0;
constexpr double kTemperatureMax = 2000.0;
constexpr int kPasBalayage = 32;

// The bubble temperature (or the liquidus): where the composition sum lies within kEcartAdmis below 1, in
// 100 K .. 2000 K. With an interaction coefficient the sum can reach 1 twice, the second time far below the
// temperature where the first bubble (or the first solid) appears: the highest root is the one. The scan
// runs on 1/T, in which the sum of two exponentials is convex, so that two roots show either a change of
// sign or a dip between samples. The root is then solved on 1/T and ln(sum), in which a pure component's
// equation is a straight line, below and not above 1, so that the share of B read there stays within
// [0, 1] (a 0.1 K bracket leaves it visibly off 1 for pairs that boil far apart). False when the sum does
// not reach 1 in the range.
template <class Ecart> bool temperatureBulle(const Ecart& ecart, double& t) {
    constexpr double kCible = -0.5 * kEcartAdmis;
    const auto admis = [](double f) { return f <= 0.0 && f >= -kEcartAdmis; };
    const auto racines =
        EncadreRacines([&](double u) { return ecart(1.0 / u); }, 1.0 / kTemperatureMax, 1.0 / kTemperatureMin,
                       kPasBalayage);
    if (racines.empty()) return false;
    // The highest temperature is the smallest 1/T.
    const EncadrementRacine& e = racines.front();
    for (const PointRacine& p : {e.a, e.b})
        if (admis(p.f)) {
            t = 1.0 / p.x;
            return true;
        }
    // ln(sum) less the aim, negative below it; the last sum computed, for the test of a point.
    double dernier = 0.0;
    const auto h = [&](double u) {
        dernier = ecart(1.0 / u);
        return std::log1p(dernier) - kCible;
    };
    const PointRacine a{e.a.x, std::log1p(e.a.f) - kCible}, b{e.b.x, std::log1p(e.b.f) - kCible};
    const bool aDessous = a.f < 0.0;
    const ResultatRacine r =
        ChercheRacine(h, aDessous ? a : b, aDessous ? b : a, 0.0, [&](double, double) { return admis(dernier); });
    if (r.issue == IssueRacine::interrompue) return false;
    // A bracket that holds no other number ends on its side below 1.
    t = 1.0 / (r.issue == IssueRacine::acceptee ? r.x : r.dernier.a.x);
    return true;
}
} // namespace

double CBinaire::LogRapportPressions(double t, double t0, double l) {
    return (1.0 / t0 - 1.0 / t) * l * 0.12027904738994467;
}

double CBinaire::EcartEbullition(double x, double t, double ta, double la, double tb, double lb, double w) {
    return partB(x, t, tb, lb, w) + partA(x, t, ta, la, w) - 1.0;
}

bool CBinaire::Calcule() {
    Reset(false);
    bool resultat = true;
    const bool isobare = m_typeIso == 0;
    switch (m_typeBinaire) {
    case kIdeal:
    case kLiquideGaz: resultat = isobare ? CalculeIsobare() : CalculeIsotherme(); break;
    case kAzeotrope: resultat = isobare ? CalculeAzeotrope() : false; break;
    case kNonMiscibles:
    case kEutectique: resultat = CalculeNonMiscibles(); break;
    case kPartiellementMiscibles:
    case kSolidesPartiellementMiscibles: resultat = false; break;
    case kSolideIdeal:
    case kSolideLiquide: resultat = CalculeIsobare(); break;
    case kSolideAzeotrope: resultat = CalculeAzeotrope(); break;
    case kComposesDefinis: resultat = CalculeComposesDefinis(); break;
    default: break;
    }
    if (m_modeCourbesRefroidissement != 0) CalculeCourbesRefroidissement();
    return resultat;
}

bool CBinaire::CalculeIsobare() {
    if (!(m_tA > 0.0) || !(m_tB > 0.0)) return false;
    const double w = m_coeffActivite;
    // A composition whose sum never reaches 1 in the range has no point: no other row's temperature stands
    // in for it.
    std::vector<std::array<double, 3>> lignes; // x, T, y
    lignes.reserve(kNbLignes);
    m_compositionsSansRacine.clear();
    for (int i = 0; i < kNbLignes; ++i) {
        const double x = composition(i);
        double t = 0.0;
        if (!temperatureBulle([&](double tt) { return EcartEbullition(x, tt, m_tA, m_lA, m_tB, m_lB, w); }, t) ||
            !fini(t)) {
            m_compositionsSansRacine.push_back(x);
            continue;
        }
        // Computed as in the sum that was solved: at or below 1 there, so within [0, 1].
        double y = partB(x, t, m_tB, m_lB, w);
        if (!fini(y)) y = x;
        lignes.push_back({x, t, y});
    }
    if (lignes.empty()) return false;
    const int n = static_cast<int>(lignes.size());
    matrice c1(n, 2), c2(n, 2);
    for (int i = 0; i < n; ++i) {
        const auto& [x, t, y] = lignes[static_cast<std::size_t>(i)];
        c1.GetElement(i, 0) = VersUnite(x);
        c1.GetElement(i, 1) = t - kZeroCelsius;
        c2.GetElement(i, 0) = VersUnite(y);
        c2.GetElement(i, 1) = t - kZeroCelsius;
    }
    m_courbe1 = std::move(c1);
    m_courbe2 = std::move(c2);
    return true;
}

std::string CBinaire::GetMessageCalcul() const {
    const std::size_t n = m_compositionsSansRacine.size();
    if (n == 0) return {};
    const std::string domaine = "entre " + FormatNombreFixe0(kTemperatureMin - kZeroCelsius) + " °C et " +
                                FormatNombreFixe0(kTemperatureMax - kZeroCelsius) +
                                " °C ne met les deux phases en équilibre";
    if (n >= static_cast<std::size_t>(kNbLignes))
        return "Ce diagramme binaire ne peut pas être calculé : pour aucune composition une température " + domaine +
               ". Aucune courbe n'est tracée.";
    // The compositions left out, as runs of neighbouring rows.
    std::string plages;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && m_compositionsSansRacine[j + 1] - m_compositionsSansRacine[j] < 0.015)
            ++j;
        if (!plages.empty()) plages += ", ";
        plages += FormatNombreFixe2(VersUnite(m_compositionsSansRacine[i]));
        if (j > i) plages += " à " + FormatNombreFixe2(VersUnite(m_compositionsSansRacine[j]));
        i = j + 1;
    }
    return "Une partie du diagramme n'a pas pu être calculée : pour " + std::to_string(n) +
           (n == 1 ? " composition sur " : " compositions sur ") + std::to_string(kNbLignes) + " (fraction " +
           (m_uniteAbscisse == 1 ? "massique" : "molaire") + " en B : " + plages + "), aucune température " +
           domaine + ". Ces compositions ne sont pas tracées.";
}

bool CBinaire::CalculeIsotherme() {
    const double tr = m_temperatureReference;
    if (!(tr > 0.0)) return false;
    matrice c1(kNbLignes, 2), c2(kNbLignes, 2), pa(kNbLignes, 2), pb(kNbLignes, 2);
    for (int i = 0; i < kNbLignes; ++i) {
        const double x = composition(i);
        const double pB = x * m_pB * std::exp(m_coeffActivite * (1 - x) * (1 - x) / (kR * tr));
        const double pA = (1 - x) * m_pA * std::exp(m_coeffActivite * x * x / (kR * tr));
        const double p = pA + pB;
        if (!fini(p)) return false;
        const double y = p != 0.0 ? pB / p : x;
        c1.GetElement(i, 0) = VersUnite(x);
        c1.GetElement(i, 1) = p;
        c2.GetElement(i, 0) = VersUnite(y);
        c2.GetElement(i, 1) = p;
        pa.GetElement(i, 0) = VersUnite(x);
        pa.GetElement(i, 1) = pA;
        pb.GetElement(i, 0) = VersUnite(x);
        pb.GetElement(i, 1) = pB;
    }
    m_courbe1 = std::move(c1);
    m_courbe2 = std::move(c2);
    m_pressionPartielleA = std::move(pa);
    m_pressionPartielleB = std::move(pb);
    m_pressionsPartielles = 1;
    return true;
}

bool CBinaire::CalculeAzeotrope() {
    if (!(m_xAz > 0.0 && m_xAz < 1.0) || !(m_tA > 0.0) || !(m_tB > 0.0) || !(m_tAz > 0.0) || m_tAz == m_tA ||
        m_tAz == m_tB)
        return false;
    const double w = m_coeffActivite, la = m_lA, lb = m_lB;
    const double r = (1 - m_xAz) / m_xAz;
    const double f = r * r * (m_tA - m_tAz) * m_tB / ((m_tB - m_tAz) * m_tA);
    if (!fini(f) || f == -1.0) return false;
    m_lA = (la + lb) / (1 + f);
    m_lB = f * m_lA;
    m_coeffActivite = -kR * m_tAz * LogRapportPressions(m_tAz, m_tB, m_lB) / ((1 - m_xAz) * (1 - m_xAz));
    const bool resultat = CalculeIsobare();
    m_coeffActivite = w;
    m_lA = la;
    m_lB = lb;
    return resultat;
}

bool CBinaire::CalculeNonMiscibles() {
    if (!(m_xAz > 0.0 && m_xAz < 1.0) || !(m_tA > 0.0) || !(m_tB > 0.0) || !(m_tAz > 0.0) || m_tAz == m_tA ||
        m_tAz == m_tB)
        return false;
    const double gA = -kR * std::log(1 - m_xAz) / (1 / m_tAz - 1 / m_tA);
    const double gB = -kR * std::log(m_xAz) / (1 / m_tAz - 1 / m_tB);
    matrice c1(kNbLignes, 2);
    c1.GetElement(0, 0) = 0.0;
    c1.GetElement(0, 1) = m_tA - kZeroCelsius;
    for (int i = 1; i < kNbLignes - 1; ++i) {
        const double x = composition(i);
        const double tAx = 1 / (1 / m_tA - kR * std::log(1 - x) / gA);
        const double tBx = 1 / (1 / m_tB - kR * std::log(x) / gB);
        const double t = tAx > tBx ? tAx : tBx;
        if (!fini(t)) return false;
        c1.GetElement(i, 0) = VersUnite(x);
        c1.GetElement(i, 1) = t - kZeroCelsius;
    }
    c1.GetElement(kNbLignes - 1, 0) = 1.0;
    c1.GetElement(kNbLignes - 1, 1) = m_tB - kZeroCelsius;
    matrice segments(1, 4);
    segments.GetElement(0, 0) = 0.0;
    segments.GetElement(0, 1) = m_tAz - kZeroCelsius;
    segments.GetElement(0, 2) = 1.0;
    segments.GetElement(0, 3) = m_tAz - kZeroCelsius;
    m_courbe1 = std::move(c1);
    m_segmentsInvariants = std::move(segments);
    return true;
}

bool CBinaire::CalculeComposesDefinis() {
    const int n = static_cast<int>(m_formulesComposes.size());
    if (n < 1 || m_composes.GetNbLignes() < n || m_composes.GetNbColonnes() < 2 || m_eutectiques.GetNbLignes() < n + 1 ||
        m_eutectiques.GetNbColonnes() < 2 || !(m_tA > 0.0) || !(m_tB > 0.0))
        return false;
    std::vector<double> xn{0.0}, tn{m_tA}, xe, te;
    for (int i = 0; i < n; ++i) {
        xn.push_back(m_composes.GetElement(i, 0));
        tn.push_back(m_composes.GetElement(i, 1));
    }
    xn.push_back(1.0);
    tn.push_back(m_tB);
    for (int i = 0; i <= n; ++i) {
        xe.push_back(m_eutectiques.GetElement(i, 0));
        te.push_back(m_eutectiques.GetElement(i, 1));
    }
    // Compounds inside ]0, 1[ in increasing order, each eutectic inside its segment, every temperature above 0 K.
    for (std::size_t i = 0; i + 1 < xn.size(); ++i) {
        if (!(xn[i] < xn[i + 1]) || !(tn[i] > 0.0)) return false;
        if (!(xe[i] > xn[i] && xe[i] < xn[i + 1]) || !(te[i] > 0.0)) return false;
    }
    const auto branche = [&](std::size_t noeud, double x, double xE, double tE) {
        if (noeud == 0) {
            const double g = -kR * std::log(1 - xE) / (1 / tE - 1 / m_tA);
            return 1 / (1 / m_tA - kR * std::log(1 - x) / g);
        }
        if (noeud == xn.size() - 1) {
            const double g = -kR * std::log(xE) / (1 / tE - 1 / m_tB);
            return 1 / (1 / m_tB - kR * std::log(x) / g);
        }
        const double xc = xn[noeud], tc = tn[noeud];
        const double nu = xc / (1 - xc);
        const double g = -kR * (nu * std::log(xE / xc) + std::log((1 - xE) / (1 - xc))) / (1 / tE - 1 / tc);
        return 1 / (1 / tc - kR * (nu * std::log(x / xc) + std::log((1 - x) / (1 - xc))) / g);
    };
    matrice c1(kNbLignes, 2);
    c1.GetElement(0, 0) = 0.0;
    c1.GetElement(0, 1) = m_tA - kZeroCelsius;
    for (int i = 1; i < kNbLignes - 1; ++i) {
        const double x = composition(i);
        double t = 0.0;
        bool trouve = false;
        std::size_t s = 0;
        for (std::size_t k = 0; k < xn.size(); ++k) {
            if (std::fabs(x - xn[k]) < 0.005) {
                t = tn[k];
                trouve = true;
                break;
            }
            if (k + 1 < xn.size() && xn[k] < x && x < xn[k + 1]) s = k;
        }
        if (!trouve) {
            if (std::fabs(x - xe[s]) < 0.005)
                t = te[s];
            else
                t = branche(x < xe[s] ? s : s + 1, x, xe[s], te[s]);
        }
        if (!fini(t)) return false;
        c1.GetElement(i, 0) = VersUnite(x);
        c1.GetElement(i, 1) = t - kZeroCelsius;
    }
    c1.GetElement(kNbLignes - 1, 0) = 1.0;
    c1.GetElement(kNbLignes - 1, 1) = m_tB - kZeroCelsius;
    matrice segments(2 * n + 1, 4);
    const auto ligne = [&](int r, double x1, double y1, double x2, double y2) {
        segments.GetElement(r, 0) = VersUnite(x1);
        segments.GetElement(r, 1) = y1;
        segments.GetElement(r, 2) = VersUnite(x2);
        segments.GetElement(r, 3) = y2;
    };
    for (int i = 0; i < n; ++i) {
        const double gauche = xn[std::size_t(i)];
        const double xc = xn[std::size_t(i + 1)];
        ligne(2 * i, gauche, te[std::size_t(i)] - kZeroCelsius, xc, te[std::size_t(i)] - kZeroCelsius);
        ligne(2 * i + 1, xc, -1.0, xc, tn[std::size_t(i + 1)] - kZeroCelsius);
    }
    ligne(2 * n, xn[std::size_t(n)], te[std::size_t(n)] - kZeroCelsius, 1.0, te[std::size_t(n)] - kZeroCelsius);
    m_courbe1 = std::move(c1);
    m_segmentsInvariants = std::move(segments);
    return true;
}
