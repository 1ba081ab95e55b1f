/*
 * Computes the equilibrium composition of a first solution to which a second one is added, over a
 * range of volumes. SetProbleme checks the problem and copies it into logarithmic form; once it
 * has succeeded, Solve walks the volumes and the getters read the stored points. Each point solves
 * the mass balances by Newton steps on the logs of the free concentrations, while a bit set tells
 * which precipitates are assumed present. ResoudrePoint first lets the saturation test choose that
 * set, then tries the candidate sets one by one. The logs, steps and shares live in members that
 * each evaluation rewrites, and a point starts from the logs the previous one left.
 */
#include "core/numeric/CalculRoche.h"

#include <algorithm>
#include <bitset>
#include <cassert>
#include <cmath>
#include <string>

namespace {

constexpr double kKw = 1e-14;
constexpr double kPKw = 14.0;
const double kLn10 = std::log(10.0);
// Taking this away from a log halves the concentration.
const double kLog2 = std::log10(2.0);

constexpr double kPasMax = 2.0;
// In log10 units: a step of 1e-5 changes a concentration by about 0.0023 %.
constexpr double kPasConvergence = 1e-5;
// Just under 0, because a solid that is present sits at a sum of 0 give or take rounding, and
// Converge requires the saturation test to find it again.
constexpr double kSaturation = -1e-7;
constexpr double kPartMinimum = -1e-8;
constexpr double kBruit = 1e-14;   // relative rounding of a balance, some tens of times that of its terms
constexpr double kPasBruit = 1e-2; // steps that rounding alone moves, in log10
constexpr double kPartEliminee = -1e-4;
constexpr double kLogComplexeMax = 2.0;
constexpr double kLogPlancher = -200.0;
constexpr double kConcPlancher = 1e-200;
constexpr double kLogProtonMin = -14.0;
constexpr int kPassesPreconditionnement = 20;
constexpr int kIterationsSaturation = 20;

// Solve computes one point fewer than this number: 24 for type 1, 249 for the default.
int NombrePas(int type) {
    switch (type) {
    case 1:
        return 25;
    case 2:
    case 3:
        return 50;
    case 4:
    case 5:
    case 6:
        return 100;
    default:
        return 250;
    }
}

double Pow10(double x) {
    return std::pow(10.0, x);
}

// A set of solids is a bit mask: bit k stands for solid k, so 5 holds solids 0 and 2.
bool Contient(std::uint16_t ensemble, int k) {
    return (ensemble >> k) & 1U;
}

std::string Trop(int nombre, const char* quoi, int maximum) {
    return "Problème trop grand pour le calcul : " + std::to_string(nombre) + " " + quoi + " pour " +
           std::to_string(maximum) + " au plus.";
}

// Reads n elements without looking at the size, so the size checks in SetProbleme have to come
// first.
bool Finis(const vecteur& v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v.GetElement(i))) return false;
    return true;
}

bool Finis(const matrice& m, int lignes, int colonnes) {
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j)
            if (!std::isfinite(m.GetLigne(i).GetElement(j))) return false;
    return true;
}

} // namespace

CCalculRoche::CCalculRoche() = default;

CCalculRoche::~CCalculRoche() = default;

void CCalculRoche::Signaler(const std::string& texte) {
    m_message = texte;
    if (m_callback) m_callback(texte);
}

// Zeroes the counts along with the flag, so that the getters find no point and Solve refuses to
// run after a rejected problem. The constant false lets callers return the call directly.
bool CCalculRoche::Refuser(const std::string& texte) {
    m_charge = false;
    m_nbPoints = 0;
    m_nbComposants = m_nbComplexes = m_nbSolides = 0;
    m_statut = StatutRoche::refuse;
    Signaler(texte);
    return false;
}

// The previous problem is unloaded before anything is checked. The checks go from counts to
// limits, then sizes, then values, each relying on the ones before; members of the new problem are
// written after the last check has passed.
bool CCalculRoche::SetProbleme(ProblemeRoche p) {
    m_charge = false;
    m_nbPoints = 0;
    m_statut = StatutRoche::nonCalcule;
    m_message.clear();

    const int n = p.m_nbComposants;
    const int d = p.m_nbConstantesComplexes;
    const int m = p.m_nbSolides;
    if (n < 0 || d < 0 || m < 0)
        return Refuser("Problème incohérent : nombre négatif d'espèces, de complexes ou de précipités.");
    if (p.m_proton && n < 1) return Refuser("Problème incohérent : le proton manque parmi les espèces.");

    // Slot 0 belongs to the proton. Without it the slot is still taken by a constant component,
    // which leaves room for one species fewer.
    const int maxDonnes = p.m_proton ? kMaxComposants : kMaxComposants - 1;
    // With the proton, column 0 of the complex data is not read as a complex: d = 5 gives four
    // complexes, in columns 1 to 4.
    const int nbComplexes = p.m_proton ? std::max(0, d - 1) : d;
    const int premiereColonne = p.m_proton ? 1 : 0;
    if (n > maxDonnes) return Refuser(Trop(n, "espèces", maxDonnes));
    if (nbComplexes > kMaxComplexes) return Refuser(Trop(nbComplexes, "complexes", kMaxComplexes));
    if (m > kMaxSolides) return Refuser(Trop(m, "précipités", kMaxSolides));

    const int colonnesComplexes = nbComplexes > 0 ? premiereColonne + nbComplexes : 0;
    if (p.m_totaux1.GetSize() < n || p.m_totaux2.GetSize() < n)
        return Refuser("Problème incohérent : les concentrations ne couvrent pas toutes les espèces.");
    if (colonnesComplexes > 0 &&
        (p.m_constantesComplexes.GetSize() < colonnesComplexes || p.m_matriceComplexes.GetNbLignes() < n ||
         p.m_matriceComplexes.GetNbColonnes() < colonnesComplexes))
        return Refuser("Problème incohérent : les données des complexes sont incomplètes.");
    if (m > 0 && (p.m_constantesSolides.GetSize() < m || p.m_matriceSolides.GetNbLignes() < n ||
                  p.m_matriceSolides.GetNbColonnes() < m))
        return Refuser("Problème incohérent : les données des précipités sont incomplètes.");

    const bool finis = std::isfinite(p.m_v0) && std::isfinite(p.m_volumeDebut) &&
                       std::isfinite(p.m_volumeFin) && (!p.m_pHImpose || std::isfinite(p.m_pH)) &&
                       Finis(p.m_totaux1, n) && Finis(p.m_totaux2, n) &&
                       (colonnesComplexes == 0 || (Finis(p.m_constantesComplexes, colonnesComplexes) &&
                                                   Finis(p.m_matriceComplexes, n, colonnesComplexes))) &&
                       (m == 0 || (Finis(p.m_constantesSolides, m) && Finis(p.m_matriceSolides, n, m)));
    if (!finis) return Refuser("Problème incohérent : une donnée n'est pas un nombre.");
    if (p.m_v0 < 0.0 || p.m_volumeDebut < 0.0 || p.m_volumeFin < 0.0)
        return Refuser("Problème incohérent : volume négatif.");
    // CalculerTotaux divides by V0 plus the added volume, so the three must not all be 0.
    if (p.m_v0 == 0.0 && p.m_volumeDebut == 0.0 && p.m_volumeFin == 0.0)
        return Refuser("Problème incohérent : volume total nul.");

    m_nbPas = NombrePas(p.m_type);
    m_v0 = p.m_v0;
    m_volumeDebut = p.m_volumeDebut;
    m_volumeFin = p.m_volumeFin;
    m_proton = p.m_proton;
    m_nbComposants = p.m_proton ? n : n + 1;
    m_nbComplexes = nbComplexes;
    m_nbSolides = m;

    // Without the proton, component 0 stands in front of the given rows with concentration 1.
    const int decalage = p.m_proton ? 0 : 1;
    m_total1 = {};
    m_total2 = {};
    m_fixe = {};
    m_valeurFixe = {};
    m_exclu = {};
    // A component whose total is 0 over the whole range takes no part, as one absent from both solutions:
    // the added solution's components at a single point at 0 mL, the first solution's when V0 is 0.
    const bool sansAjout = m_volumeDebut == 0.0 && m_volumeFin == 0.0;
    for (int c = decalage; c < m_nbComposants; ++c) {
        m_total1[c] = p.m_totaux1.GetElement(c - decalage);
        m_total2[c] = p.m_totaux2.GetElement(c - decalage);
        const bool nul1 = m_total1[c] == 0.0 || m_v0 == 0.0;
        const bool nul2 = m_total2[c] == 0.0 || sansAjout;
        // Component 0 is never excluded: even with a zero total, water still supplies protons and
        // hydroxide.
        m_exclu[c] = c > 0 && nul1 && nul2;
    }
    // The fixed value is minus the log of the concentration: 0 gives the constant component a
    // concentration of 1, which changes no product it enters, and an imposed pH of 7 gives 1e-7.
    if (!p.m_proton) {
        m_fixe[0] = true;
        m_valeurFixe[0] = 0.0;
    } else if (p.m_pHImpose) {
        m_fixe[0] = true;
        m_valeurFixe[0] = p.m_pH;
    }
    // The unknowns are listed in increasing order, so m_variables[0] is 0 exactly when the proton
    // is an unknown. Converge relies on that.
    m_nbVariables = 0;
    for (int c = 0; c < m_nbComposants; ++c)
        if (!m_fixe[c] && !m_exclu[c]) m_variables[m_nbVariables++] = c;

    // Constants are kept as log10 of the formation constants and as pKs. With the proton, a negative
    // proton coefficient stands for hydroxide ions: each one brings the ionic product of water.
    m_nuComplexe = {};
    for (int k = 0; k < m_nbComplexes; ++k) {
        const int colonne = premiereColonne + k;
        const double constante = p.m_constantesComplexes.GetElement(colonne);
        m_logK[k] = constante > 0.0 ? std::log10(constante) : 0.0;
        m_actif[k] = true;
        for (int c = decalage; c < m_nbComposants; ++c) {
            const double nu = p.m_matriceComplexes.GetLigne(c - decalage).GetElement(colonne);
            m_nuComplexe[k][c] = nu;
            // A complex of a component that is absent from both solutions cannot form.
            if (nu != 0.0 && m_exclu[c]) m_actif[k] = false;
        }
        // For a complex MOH of constant 1e4, written with proton coefficient -1, the log goes from
        // 4 to -10. At pH 7 and [M] = 1e-3 LogComplexe then gives -10 + 7 - 3 = -6, the same as
        // 1e4 * 1e-3 * 1e-7.
        if (m_proton && m_nuComplexe[k][0] < 0.0) m_logK[k] += kPKw * m_nuComplexe[k][0];
    }
    m_nuSolide = {};
    for (int s = 0; s < m_nbSolides; ++s) {
        const double ks = p.m_constantesSolides.GetElement(s);
        m_pKs[s] = ks > 0.0 ? -std::log10(ks) : 0.0;
        m_inerte[s] = m_pKs[s] == 1000.0;
        for (int c = decalage; c < m_nbComposants; ++c)
            m_nuSolide[s][c] = p.m_matriceSolides.GetLigne(c - decalage).GetElement(s);
        // A hydroxide M(OH)2 of Ks 1e-20 has proton coefficient -2, so its pKs goes from 20 to -8.
        // At pH 9 the saturation sum is -8 + 18 + log[M], which reaches 0 at [M] = 1e-10.
        if (m_proton && m_nuSolide[s][0] < 0.0) m_pKs[s] += kPKw * m_nuSolide[s][0];
    }

    m_charge = true;
    return true;
}

// Totals after dilution: 10 mL at 0.1 with 10 mL at 0 added give 0.05. A fixed component gets its
// own concentration as total; for the constant component this is 1, which keeps Evaluer from
// taking its log of 0 for the mark of an absent one.
void CCalculRoche::CalculerTotaux(double volume) {
    for (int c = 0; c < m_nbComposants; ++c) {
        if (m_fixe[c])
            m_total[c] = Pow10(-m_valeurFixe[c]);
        else
            m_total[c] = (m_total1[c] * m_v0 + m_total2[c] * volume) / (m_v0 + volume);
    }
}

// Mass action in logs: log K plus each coefficient times the log of its component's free
// concentration.
double CCalculRoche::LogComplexe(int k) const {
    double lg = m_logK[k];
    for (int c = 0; c < m_nbComposants; ++c)
        if (m_nuComplexe[k][c] != 0.0) lg += m_nuComplexe[k][c] * m_log[c];
    return lg;
}

// The sum is the log of the ionic product over Ks: with Ks = 1e-10 and logs of -4 and -5 it is 10
// - 9 = 1, so the solid is saturated. An excluded component contributes -100, whatever the sign of
// its coefficient, to hold the sum well below 0. The result reflects the current logs, not the set
// assumed in the last evaluation.
CCalculRoche::Ensemble CCalculRoche::TestSaturation() const {
    Ensemble satures = 0;
    for (int s = 0; s < m_nbSolides; ++s) {
        double somme = m_inerte[s] ? -100.0 : m_pKs[s];
        for (int c = 0; c < m_nbComposants; ++c) {
            const double nu = m_nuSolide[s][c];
            if (nu != 0.0) somme += m_exclu[c] ? -100.0 : nu * m_log[c];
        }
        if (somme >= kSaturation) satures |= static_cast<Ensemble>(1U << s);
    }
    return satures;
}

// Lowers the starting logs of a cold start, where all of each component is taken as free and
// solids or complexes can come out hugely overestimated. This is a rough correction that need not
// reach equilibrium, so each loop stops after a fixed number of passes.
void CCalculRoche::Preconditionner() {
    for (int passe = 0; passe < kPassesPreconditionnement; ++passe) {
        const Ensemble satures = TestSaturation();
        if (satures == 0) break;
        for (int s = 0; s < m_nbSolides; ++s) {
            if (!Contient(satures, s)) continue;
            for (int v = 0; v < m_nbVariables; ++v) {
                const int c = m_variables[v];
                // The saturated set is taken once per pass, so a component shared by two saturated
                // solids is halved twice, that is, divided by 4. Twenty halvings divide by about a
                // million.
                if (m_nuSolide[s][c] != 0.0) m_log[c] -= kLog2;
            }
        }
    }

    // A complex may start no higher than the largest bound among its unknown components, and the
    // ceiling is at least -10. The bounds are the logs of the totals, except the proton's, which
    // is 1, so DepartAFroid has to set them before this runs.
    std::array<double, kMaxComplexes> plafond{};
    for (int k = 0; k < m_nbComplexes; ++k) {
        plafond[k] = -10.0;
        for (int v = 0; v < m_nbVariables; ++v) {
            const int c = m_variables[v];
            if (m_nuComplexe[k][c] != 0.0) plafond[k] = std::max(plafond[k], m_borne[c]);
        }
    }
    for (int passe = 0; passe < kPassesPreconditionnement; ++passe) {
        bool depasse = false;
        for (int k = 0; k < m_nbComplexes; ++k) {
            if (!m_actif[k] || LogComplexe(k) <= plafond[k]) continue;
            depasse = true;
            for (int v = 0; v < m_nbVariables; ++v) {
                const int c = m_variables[v];
                if (m_nuComplexe[k][c] == 0.0) continue;
                m_log[c] -= kLog2;
                // Without this floor the repeated halvings could push the starting proton
                // concentration below 1e-14.
                if (c == 0) m_log[c] = std::max(m_log[c], kLogProtonMin);
            }
        }
        if (!depasse) break;
    }
}

// One Newton evaluation at the current logs: concentrations, balances, matrix, then the step in
// m_pas, which is left for Iterer or Affiner to add. Returns false when the linear system gives no
// usable step.
bool CCalculRoche::Evaluer(Ensemble presents) {
    for (int c = 0; c < m_nbComposants; ++c) {
        const double lg = m_log[c];
        if (m_exclu[c])
            m_conc[c] = 0.0;
        else if (lg == 0.0 && m_total[c] != 1.0)
            m_conc[c] = 0.0; // a log of exactly 0 marks a component without a positive total
        else if (m_fixe[c])
            m_conc[c] = Pow10(-m_valeurFixe[c]);
        else if (lg > kLogPlancher && lg < -kLogPlancher)
            m_conc[c] = Pow10(lg);
        else if (lg < kLogPlancher)
            m_conc[c] = kConcPlancher;
    }
    m_oh = m_conc[0] > kConcPlancher ? kKw / m_conc[0] : 1.0;

    for (int k = 0; k < m_nbComplexes; ++k) {
        double lg = m_actif[k] ? std::min(LogComplexe(k), kLogComplexeMax) : kLogPlancher;
        m_concComplexe[k] = lg > kLogPlancher && lg != 0.0 ? Pow10(lg) : 0.0;
    }

    // Residuals of the mass balances and the Newton matrix, both against the natural logarithms.
    for (int a = 0; a < m_nbVariables; ++a) {
        const int j = m_variables[a];
        // The residual is the total minus the free part and minus what the complexes hold. The
        // matrix below is its derivative with the sign turned, so that matrix times step equals
        // residual.
        double residu = m_total[j] - m_conc[j];
        // Sum of the sizes of the terms that make up the residual. Converge compares the residual
        // with it to recognise a balance that is exact to rounding.
        double echelle = std::abs(m_total[j]) + m_conc[j];
        for (int b = 0; b < m_nbVariables; ++b)
            m_jacobien[j][m_variables[b]] = 0.0;
        for (int k = 0; k < m_nbComplexes; ++k) {
            const double nuJ = m_nuComplexe[k][j];
            if (nuJ == 0.0 || m_concComplexe[k] == 0.0) continue;
            residu -= nuJ * m_concComplexe[k];
            echelle += std::abs(nuJ) * m_concComplexe[k];
            for (int b = 0; b < m_nbVariables; ++b) {
                const int l = m_variables[b];
                m_jacobien[j][l] += nuJ * m_nuComplexe[k][l] * m_concComplexe[k];
            }
        }
        m_jacobien[j][j] += m_conc[j];
        // Hydroxide counts as a negative amount of proton, so it raises the residual. It falls as
        // the proton rises, hence its positive term on the diagonal.
        if (j == 0) {
            residu += m_oh;
            echelle += m_oh;
            m_jacobien[0][0] += m_oh;
        }
        m_residu[j] = residu;
        m_echelle[j] = echelle;
        // Copied before the solids are eliminated, because the elimination overwrites m_residu:
        // this is what the dissolved species leave for the solids, from which QuantitesSolides
        // works out the amounts.
        m_part[j] = residu;
    }

    m_partNegative = false;
    if (presents != 0) EliminerSolides(presents);
    return ResoudrePas();
}

void CCalculRoche::EliminerSolides(Ensemble presents) {
    // A component held by exactly one remaining solid gives that solid's amount; carrying its row into the
    // rows of the solid's other components removes the amount from the system, and the row itself becomes
    // the solubility condition.
    ParComposant<int> compte{};
    // For each unknown, the number of present solids not yet eliminated that contain it.
    for (int s = 0; s < m_nbSolides; ++s) {
        if (!Contient(presents, s)) continue;
        for (int v = 0; v < m_nbVariables; ++v)
            if (m_nuSolide[s][m_variables[v]] != 0.0) ++compte[m_variables[v]];
    }
    Ensemble pris = 0;
    for (;;) {
        int j = -1;
        for (int v = 0; v < m_nbVariables && j < 0; ++v)
            if (compte[m_variables[v]] == 1) j = m_variables[v];
        if (j < 0) break;
        int s = 0;
        while (s < m_nbSolides && !(Contient(presents, s) && !Contient(pris, s) && m_nuSolide[s][j] != 0.0))
            ++s;
        if (s == m_nbSolides) break;
        pris |= static_cast<Ensemble>(1U << s);

        const double nuJ = m_nuSolide[s][j];
        for (int v = 0; v < m_nbVariables; ++v) {
            const int l = m_variables[v];
            const double nuL = m_nuSolide[s][l];
            if (nuL == 0.0) continue;
            // Dropping the solid from every count can bring a component it shared with another
            // solid down to 1, which lets the next turn eliminate that other solid.
            --compte[l];
            if (l == j) continue;
            // With coefficients 1 for j and 2 for l, an amount q leaves q in row j and 2q in row
            // l; the factor -2 cancels it.
            const double facteur = -nuL / nuJ;
            m_residu[l] += facteur * m_residu[j];
            m_echelle[l] += std::abs(facteur) * m_echelle[j];
            for (int b = 0; b < m_nbVariables; ++b) {
                const int col = m_variables[b];
                m_jacobien[l][col] += facteur * m_jacobien[j][col];
            }
            if (l >= 1 && m_residu[l] < kPartEliminee) m_partNegative = true;
        }

        double somme = m_pKs[s];
        double grandeur = std::abs(m_pKs[s]);
        for (int c = 0; c < m_nbComposants; ++c) {
            const double nu = m_nuSolide[s][c];
            if (nu == 0.0) continue;
            const double terme = m_exclu[c] ? -100.0 : nu * m_log[c];
            somme += terme;
            grandeur += std::abs(terme);
        }
        const double h = somme >= 1000.0 ? 1000.0 : Pow10(somme);
        // h is the ionic product over Ks, so the residual is 0 at saturation. Its derivative with
        // respect to a component's natural log is h times the coefficient, entered below with the
        // sign turned as in the balances.
        m_residu[j] = h - 1.0;
        m_echelle[j] = std::max(1.0, grandeur) * std::max(1.0, h);
        for (int b = 0; b < m_nbVariables; ++b) {
            const int col = m_variables[b];
            m_jacobien[j][col] = -h * m_nuSolide[s][col];
        }
    }
}

// Gaussian elimination with row pivoting on a compact copy holding just the unknowns. The solution
// is in natural logs and is converted to log10 before it goes to m_pas.
bool CCalculRoche::ResoudrePas() {
    const int nv = m_nbVariables;
    Matrice a{};
    ParComposant<double> b{};
    for (int r = 0; r < nv; ++r) {
        for (int col = 0; col < nv; ++col)
            a[r][col] = m_jacobien[m_variables[r]][m_variables[col]];
        b[r] = m_residu[m_variables[r]];
    }
    for (int col = 0; col < nv; ++col) {
        int pivot = col;
        for (int r = col + 1; r < nv; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        // A zero or undefined pivot leaves the step undetermined: this attempt has failed.
        if (!(std::abs(a[pivot][col]) > 0.0) || !std::isfinite(a[pivot][col])) return false;
        if (pivot != col) {
            std::swap(a[pivot], a[col]);
            std::swap(b[pivot], b[col]);
        }
        for (int r = col + 1; r < nv; ++r) {
            const double f = a[r][col] / a[col][col];
            if (f == 0.0) continue;
            for (int k = col; k < nv; ++k)
                a[r][k] -= f * a[col][k];
            b[r] -= f * b[col];
        }
    }
    for (int r = nv - 1; r >= 0; --r) {
        double x = b[r];
        for (int k = r + 1; k < nv; ++k)
            x -= a[r][k] * b[k];
        b[r] = x / a[r][r];
    }
    for (int r = 0; r < nv; ++r) {
        double pas = b[r] / kLn10;
        // This test must precede the halving loop: an infinite step would never fall to the limit
        // and the loop would not end.
        if (!std::isfinite(pas)) return false;
        // Each component's step is cut on its own: 9 becomes 4.5, 2.25, then 1.125. An iteration
        // thus changes a concentration by at most a factor of 100.
        while (std::abs(pas) > kPasMax)
            pas /= 2.0;
        m_pas[m_variables[r]] = pas;
    }
    return true;
}

// Accepts a state on three conditions: the steps have settled, the assumed solids get no negative
// amount beyond tolerance, and the saturation test finds exactly the assumed set. The last one
// rejects both an assumed solid that should dissolve and an absent one that should precipitate.
bool CCalculRoche::Converge(Ensemble presents) const {
    // Small steps, or every equation holding to the rounding of its own terms: a component nearly all in a
    // solid balances its tiny free concentration against the difference of large totals, whose rounding
    // alone moves the step more than its tolerance.
    bool pasPetits = true;
    bool auBruit = true;
    for (int v = 0; v < m_nbVariables; ++v) {
        const int c = m_variables[v];
        pasPetits = pasPetits && std::abs(m_pas[c]) <= kPasConvergence;
        auBruit =
            auBruit && std::abs(m_residu[c]) <= kBruit * m_echelle[c] && std::abs(m_pas[c]) <= kPasBruit;
    }
    if (!pasPetits && !auBruit) return false;

    if (presents != 0) {
        ParComposant<bool> membre{};
        bool protonNegatif = false;
        bool protonPositif = false;
        for (int s = 0; s < m_nbSolides; ++s) {
            if (!Contient(presents, s)) continue;
            for (int c = 0; c < m_nbComposants; ++c)
                if (m_nuSolide[s][c] != 0.0) membre[c] = true;
            protonNegatif = protonNegatif || m_nuSolide[s][0] < 0.0;
            protonPositif = protonPositif || m_nuSolide[s][0] > 0.0;
        }
        for (int v = 0; v < m_nbVariables; ++v) {
            const int c = m_variables[v];
            if (c >= 1 && membre[c] && m_part[c] < kPartMinimum) return false;
        }
        if (m_partNegative) return false;
        // Each component's share may be positive while a solid it shares with another takes a negative
        // amount: the set is then wrong, and the search goes on.
        std::array<double, kMaxSolides> quantites{};
        QuantitesSolides(presents, 0.0, quantites);
        for (int s = 0; s < m_nbSolides; ++s)
            if (Contient(presents, s) && quantites[s] < kPartMinimum) return false;
        // A share is the sum of coefficient times amount. If the proton coefficients of the
        // present solids are all negative or zero, as in hydroxides, its share cannot be positive,
        // and the other way round. With both signs present the share tells nothing.
        if (m_nbVariables > 0 && m_variables[0] == 0 && membre[0]) {
            if (protonNegatif && !protonPositif && m_part[0] > 0.0) return false;
            if (protonPositif && !protonNegatif && m_part[0] < 0.0) return false;
        }
    }
    return TestSaturation() == presents;
}

// The first turn evaluates the starting state; each later one adds the step of the turn before,
// evaluates and tests convergence. With premiere set, the logs are held under their bounds and the
// saturation test may change the assumed solids; otherwise the set given stays as it is.
bool CCalculRoche::Iterer(Ensemble& presents, int limite, bool premiere) {
    for (int iteration = 1; iteration <= limite; ++iteration) {
        if (iteration >= 2)
            for (int v = 0; v < m_nbVariables; ++v)
                m_log[m_variables[v]] += m_pas[m_variables[v]];
        // The step and the shares hold for the solids assumed in this evaluation: convergence is judged
        // against that set, never against the one the saturation test picks for the next step.
        const Ensemble evalues = presents;
        if (!Evaluer(evalues)) return false;
        if (premiere) {
            for (int v = 0; v < m_nbVariables; ++v) {
                const int c = m_variables[v];
                // Apart from the proton's bound, a free concentration is held to its component's
                // total.
                m_log[c] = std::min(m_log[c], m_borne[c]);
            }
            if (m_nbSolides > 0 && iteration <= kIterationsSaturation) {
                // The set chosen here serves in the next turn. Each one is also recorded, with the
                // shares of the latest test, as material for RechercherSolides if this attempt
                // fails.
                presents = TestSaturation();
                if (m_nbEnsemblesVus < kMaxEnsembles) m_ensemblesVus[m_nbEnsemblesVus++] = presents;
                m_partAuTest = m_part;
            }
        }
        if (iteration >= 2 && Converge(evalues)) {
            // The saturation test above may already have replaced the set, so the one that was
            // judged is put back.
            presents = evalues;
            Affiner(evalues);
            return true;
        }
    }
    return false;
}

void CCalculRoche::Affiner(Ensemble presents) {
    // The converged state lies one small step from the solution: taking it makes the balances hold to far
    // better than the step, which the amounts of the solids, told by difference, need.
    const Etat avant{m_log, m_conc};
    for (int v = 0; v < m_nbVariables; ++v)
        m_log[m_variables[v]] += m_pas[m_variables[v]];
    if (Evaluer(presents)) return;
    // If the refined state cannot be evaluated, the earlier one is evaluated again, since the
    // failed call has overwritten the concentrations and shares.
    m_log = avant.m_log;
    m_conc = avant.m_conc;
    Evaluer(presents);
}

// Tries one fixed set of solids. Every trial restarts from the same saved state, so a failed one
// has no influence on the next.
bool CCalculRoche::Essayer(const Etat& depart, Ensemble candidat, int limite) {
    m_log = depart.m_log;
    m_conc = depart.m_conc;
    return Iterer(candidat, limite, false);
}

// Tries the sets met in the first attempt, then a few derived from them, and stops at the first
// that converges. Without solids nothing was recorded and it returns false at once.
bool CCalculRoche::RechercherSolides(const Etat& depart, int limite, Ensemble& presents) {
    // The sets met during the first attempt, the most frequent first.
    struct Candidat {
        Ensemble ensemble;
        int frequence;
    };
    std::array<Candidat, kMaxEnsembles> candidats{};
    int nb = 0;
    for (int i = 0; i < m_nbEnsemblesVus; ++i) {
        int trouve = 0;
        while (trouve < nb && candidats[trouve].ensemble != m_ensemblesVus[i])
            ++trouve;
        if (trouve < nb)
            ++candidats[trouve].frequence;
        else
            candidats[nb++] = {m_ensemblesVus[i], 1};
    }
    // A stable sort keeps sets of equal frequency in the order they were met. The sets added below
    // have frequency 0 and come after the sort, so they are tried last.
    std::stable_sort(candidats.begin(), candidats.begin() + nb,
                     [](const Candidat& x, const Candidat& y) { return x.frequence > y.frequence; });

    // A component whose total fell short of its solids points at the solids to drop.
    if (nb > 0) {
        const Ensemble premier = candidats[0].ensemble;
        for (int v = 0; v < m_nbVariables && nb < kMaxEnsembles; ++v) {
            const int c = m_variables[v];
            if (c < 1 || !(m_partAuTest[c] < 0.0)) continue;
            // Starts from the most frequent set and drops every solid that consumes the component
            // in deficit.
            Ensemble sans = premier;
            for (int s = 0; s < m_nbSolides; ++s)
                if (m_nuSolide[s][c] > 0.0) sans &= static_cast<Ensemble>(~(1U << s));
            bool connu = false;
            for (int i = 0; i < nb; ++i)
                connu = connu || candidats[i].ensemble == sans;
            if (!connu) candidats[nb++] = {sans, 0};
        }
    }

    // One bit per possible set, indexed by the mask itself, so that no set is tried again in the
    // second round.
    std::bitset<(1U << kMaxSolides)> essayes;
    for (int i = 0; i < nb; ++i) {
        essayes.set(candidats[i].ensemble);
        if (Essayer(depart, candidats[i].ensemble, limite)) {
            presents = candidats[i].ensemble;
            return true;
        }
    }
    // Second round: each candidate of two or more solids loses one solid at a time. The mask 5
    // gives 4, then 1. A single solid is skipped here, as removing it would leave the empty set.
    for (int i = 0; i < nb; ++i) {
        const Ensemble ensemble = candidats[i].ensemble;
        if (std::bitset<kMaxSolides>(ensemble).count() < 2) continue;
        for (int s = 0; s < m_nbSolides; ++s) {
            if (!Contient(ensemble, s)) continue;
            const auto sans = static_cast<Ensemble>(ensemble & ~(1U << s));
            if (essayes.test(sans)) continue;
            essayes.set(sans);
            if (Essayer(depart, sans, limite)) {
                presents = sans;
                return true;
            }
        }
    }
    return false;
}

// Must follow a successful ResoudrePoint directly, because it reads the logs, concentrations and
// shares that the last evaluation left in the members.
void CCalculRoche::StockerPoint(int point, double volume, Ensemble presents) {
    m_resVolume[point] = volume;
    for (int c = 0; c < m_nbComposants; ++c) {
        m_resTotal[point][c] = m_total[c];
        double lg = m_log[c];
        if (m_fixe[c])
            lg = -m_valeurFixe[c];
        else if (m_exclu[c] || m_conc[c] <= 0.0)
            lg = kLogAbsent;
        m_resLog[point][c] = lg;
    }
    for (int k = 0; k < m_nbComplexes; ++k)
        m_resLogComplexe[point][k] = m_actif[k] ? LogComplexe(k) : kLogAbsent;

    m_resPresents[point] = presents;
    std::array<double, kMaxSolides> quantites{};
    QuantitesSolides(presents, volume, quantites);
    for (int s = 0; s < m_nbSolides; ++s)
        m_resQuantite[point][s] = quantites[s];
}

// Returns false when the balances cannot tell the amounts apart; the array is filled all the same.
// For two salts sharing a cation, with shares 0.03 for the cation and 0.01 and 0.02 for the
// anions, the equations are 2a + b = 0.04 and a + 2b = 0.05, giving 0.01 and 0.02.
bool CCalculRoche::QuantitesSolides(Ensemble presents, double volume,
                                    std::array<double, kMaxSolides>& quantites) const {
    // What each balanced component leaves for the solids is the sum of its coefficient times each present
    // solid's amount: those equations, solved together, give every amount, also where no component belongs
    // to one solid alone (silver in two silver salts). Least squares, as a converged state leaves them
    // consistent to its tolerance.
    quantites = {};
    std::array<int, kMaxSolides> solides{};
    int ns = 0;
    for (int s = 0; s < m_nbSolides; ++s)
        if (Contient(presents, s)) solides[ns++] = s;
    if (ns == 0) return true;
    using Carree = std::array<std::array<double, kMaxSolides>, kMaxSolides>;
    Carree a{};
    std::array<double, kMaxSolides> b{};
    std::array<bool, kMaxSolides> balance{};
    for (int v = 0; v < m_nbVariables; ++v) {
        const int c = m_variables[v];
        for (int i = 0; i < ns; ++i) {
            const double nuI = m_nuSolide[solides[i]][c];
            if (nuI == 0.0) continue;
            balance[i] = true;
            b[i] += nuI * m_part[c];
            for (int k = 0; k < ns; ++k)
                a[i][k] += nuI * m_nuSolide[solides[k]][c];
        }
    }
    // A solid none of whose components is balanced has no amount to tell: one per litre of mixture.
    bool determine = true;
    for (int i = 0; i < ns; ++i)
        if (!balance[i]) {
            // Clearing the row and the column detaches this solid from the system, so its
            // conventional amount does not disturb the others.
            for (int k = 0; k < ns; ++k)
                a[i][k] = a[k][i] = 0.0;
            a[i][i] = 1.0;
            b[i] = 1.0 / (m_v0 + volume);
        }
    // The largest diagonal term gives the scale against which a pivot counts as zero: after
    // elimination, dependent rows leave rounding residue rather than an exact 0.
    double echelle = 0.0;
    for (int i = 0; i < ns; ++i)
        echelle = std::max(echelle, std::abs(a[i][i]));
    for (int col = 0; col < ns; ++col) {
        int pivot = col;
        for (int r = col + 1; r < ns; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        std::swap(a[pivot], a[col]);
        std::swap(b[pivot], b[col]);
        if (!(std::abs(a[col][col]) > 1e-9 * echelle)) {
            // Solids of proportional compositions: the balances tell their sum only, given to the first.
            determine = false;
            // The row becomes the equation amount = 0, so the back substitution can go on without
            // dividing by a vanishing pivot.
            a[col] = {};
            a[col][col] = 1.0;
            b[col] = 0.0;
            continue;
        }
        for (int r = col + 1; r < ns; ++r) {
            const double f = a[r][col] / a[col][col];
            for (int k = col; k < ns; ++k)
                a[r][k] -= f * a[col][k];
            b[r] -= f * b[col];
        }
    }
    for (int r = ns - 1; r >= 0; --r) {
        double x = b[r];
        for (int k = r + 1; k < ns; ++k)
            x -= a[r][k] * b[k];
        b[r] = x / a[r][r];
    }
    for (int i = 0; i < ns; ++i)
        quantites[solides[i]] = std::isfinite(b[i]) ? b[i] : 0.0;
    return determine;
}

int CCalculRoche::GetNbPas(int type) {
    return NombrePas(type);
}

// Starts from nothing but the totals: each free concentration is set to its whole total, then
// Preconditionner lowers the logs that oversaturate a solid or overfill a complex.
void CCalculRoche::DepartAFroid(double volume) {
    CalculerTotaux(volume);
    m_log = {};
    m_conc = {};
    for (int c = 0; c < m_nbComposants; ++c)
        if (m_fixe[c]) m_log[c] = -m_valeurFixe[c];
    for (int v = 0; v < m_nbVariables; ++v) {
        const int c = m_variables[v];
        // A log of 0 marks a total that is not positive; Evaluer gives such a component a
        // concentration of 0.
        m_log[c] = m_total[c] > 0.0 ? std::log10(m_total[c]) : 0.0;
        m_borne[c] = m_log[c];
    }
    if (!m_fixe[0]) {
        m_borne[0] = 1.0;
        // With no positive proton total, as when base is in excess, the search starts from pH 7.
        // The bound of 1 just above lets the free proton exceed its total, since water can supply
        // it.
        if (!(m_total[0] > 0.0)) m_log[0] = -7.0;
    }
    for (int v = 0; v < m_nbVariables; ++v) {
        const int c = m_variables[v];
        m_conc[c] = m_log[c] == 0.0 && m_total[c] != 1.0 ? 0.0 : Pow10(m_log[c]);
    }
    Preconditionner();
}

// Keeps the logs of the previous point as the starting state and renews the totals and bounds. The
// proton keeps the bound set by DepartAFroid, so a cold start must have come first.
void CCalculRoche::DepartSuivant(double volume) {
    CalculerTotaux(volume);
    for (int v = 0; v < m_nbVariables; ++v) {
        const int c = m_variables[v];
        if (c >= 1) m_borne[c] = m_total[c] > 0.0 ? std::log10(m_total[c]) : 0.0;
    }
}

// On entry presents is the set of the previous point, assumed in the first evaluation; on success
// it is the set found. The state is saved beforehand because the first attempt moves the logs and
// the search has to restart from the original ones.
bool CCalculRoche::ResoudrePoint(int limitePremiere, int limiteSuivantes, Ensemble& presents) {
    const Etat depart{m_log, m_conc};
    m_nbEnsemblesVus = 0;
    m_partAuTest = {};
    if (Iterer(presents, limitePremiere, true)) return true;
    return RechercherSolides(depart, limiteSuivantes, presents);
}

bool CCalculRoche::Continuer(double volume, int limitePremiere, Ensemble& presents) {
    // A range that starts far from 0 mL may start among solids that a cold start cannot sort out: the
    // mixture is followed from its first drop up to that volume, each point starting from the one before.
    constexpr int kEtapes = 100;
    presents = 0;
    DepartAFroid(volume / 10192.0);
    if (!ResoudrePoint(limitePremiere, 5000, presents)) return false;
    // For a start at 20 mL the stages are 0.2 mL apart, and the last falls on 20 mL itself. The
    // members then describe that volume, and Solve can store the point as if it had been solved
    // directly.
    for (int k = 1; k <= kEtapes; ++k) {
        DepartSuivant(volume * k / kEtapes);
        if (!ResoudrePoint(limitePremiere, 100, presents)) return false;
    }
    return true;
}

StatutRoche CCalculRoche::Solve() {
    m_nbPoints = 0;
    if (!m_charge) {
        m_statut = StatutRoche::refuse;
        return m_statut;
    }
    m_statut = StatutRoche::complet;
    if (m_nbPas < 2) return m_statut;

    // With solids, twenty turns let the saturation test pick the set and one more judges the last
    // pick; beyond that the search by sets takes over. Without solids there is nothing to pick,
    // and the iteration may run long.
    const int limitePremiere = m_nbSolides > 0 ? kIterationsSaturation + 1 : 5000;
    int limiteSuivantes = 5000;
    Ensemble presents = 0;
    for (int i = 1; i <= m_nbPas - 1; ++i) {
        double volume = 0.0;
        if (i == 1) {
            // A start at 0 mL is replaced by a tiny addition, about 0.002 mL for a range of 20 mL,
            // so that components found just in the added solution have a positive total and a
            // usable log.
            volume = m_volumeDebut != 0.0 ? m_volumeDebut : (m_volumeFin - m_volumeDebut) / 10192.0;
            DepartAFroid(volume);
        } else {
            // From 0 to 25 mL in 25 steps, i = 2 gives 1 mL and the last point, i = 24, gives 23
            // mL.
            volume = m_volumeDebut + (m_volumeFin - m_volumeDebut) * (i - 1) / m_nbPas;
            DepartSuivant(volume);
            // Later points start close to their solution, so far fewer iterations are allowed for
            // each set tried.
            limiteSuivantes = 100;
        }

        bool converge = ResoudrePoint(limitePremiere, limiteSuivantes, presents);
        if (!converge && i == 1 && m_volumeDebut > 0.0)
            converge = Continuer(volume, limitePremiere, presents);
        if (!converge) {
            if (i == 1) {
                m_statut = StatutRoche::echecPremierPoint;
                Signaler("Problèmes dés le premier appel du calcul !");
            } else {
                // The points already stored stay readable, and no message is sent; the status
                // alone tells that the curve stops early.
                m_statut = StatutRoche::interrompu;
            }
            return m_statut;
        }
        StockerPoint(i - 1, volume, presents);
        // Raised once the point is complete, since PointValide opens to the getters whatever lies
        // below this count.
        m_nbPoints = i;
    }
    return m_statut;
}

// The assertion stops a debug build; where assertions are disabled, the returned test makes the
// getters fall back to a neutral value.
bool CCalculRoche::PointValide(int point) const {
    assert(point >= 0 && point < m_nbPoints && "CCalculRoche point out of range");
    return point >= 0 && point < m_nbPoints;
}

double CCalculRoche::GetVolume(int point) const {
    return PointValide(point) ? m_resVolume[point] : 0.0;
}

// Components are numbered as in the calculation: without the proton, index 0 is the constant
// component and the given species start at 1.
double CCalculRoche::GetConcentrationTotale(int point, int composant) const {
    assert(composant >= 0 && composant < m_nbComposants);
    if (!PointValide(point) || composant < 0 || composant >= m_nbComposants) return 0.0;
    return m_resTotal[point][composant];
}

double CCalculRoche::GetLogConcentration(int point, int composant) const {
    assert(composant >= 0 && composant < m_nbComposants);
    if (!PointValide(point) || composant < 0 || composant >= m_nbComposants) return kLogAbsent;
    return m_resLog[point][composant];
}

// Complex 0 is the first real complex; with the proton it comes from column 1 of the given data.
double CCalculRoche::GetLogComplexe(int point, int complexe) const {
    assert(complexe >= 0 && complexe < m_nbComplexes);
    if (!PointValide(point) || complexe < 0 || complexe >= m_nbComplexes) return kLogAbsent;
    return m_resLogComplexe[point][complexe];
}

// Answers from the set the point converged with, not from the amount, which may be 0 or slightly
// negative for a solid that is present.
bool CCalculRoche::IsSolidePresent(int point, int solide) const {
    assert(solide >= 0 && solide < m_nbSolides);
    if (!PointValide(point) || solide < 0 || solide >= m_nbSolides) return false;
    return Contient(m_resPresents[point], solide);
}

// The amount is per litre of mixture, as the totals it is derived from are already diluted.
double CCalculRoche::GetQuantiteSolide(int point, int solide) const {
    assert(solide >= 0 && solide < m_nbSolides);
    if (!PointValide(point) || solide < 0 || solide >= m_nbSolides) return 0.0;
    return m_resQuantite[point][solide];
}
