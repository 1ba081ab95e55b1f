// Frontiers of an element system: intervals inside each degree, redox frontiers between consecutive degrees,
// dismutation of an unstable middle degree.

#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/PotpH.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr double kG = CPotpH::kXGauche;
constexpr double kD = CPotpH::kXDroite;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLongueurMin = 1e-9;

// A bound that is not a number counts as no bound at all.
double borne(double x, double siAbsente) {
    return std::isnan(x) ? siAbsente : x;
}

// The abscissa between two consecutive forms r and s of a degree, written in -log10 of the ligand (pOH in a
// pH diagram); precedent for a pair of states without a frontier. With equal ligand counts the ratio of the
// two forms does not change along the axis: the one that wins somewhere wins everywhere, and the frontier is
// put past the end of the axis on the loser's side.
double frontierePaire(const CEspeceEpH& r, const CEspeceEpH& s, double logC, double precedent, bool pH) {
    const double lr = std::log10(r.m_K);
    const double ls = std::log10(s.m_K);
    double numerateur = 0.0;
    if (r.m_etat == 0 && s.m_etat == 0)
        numerateur = lr - ls;
    else if (r.m_etat == 0 && s.m_etat == 1)
        numerateur = lr - ls - logC;
    else if (r.m_etat == 1 && s.m_etat == 0)
        numerateur = lr - ls + logC;
    else
        return precedent;
    if (!std::isfinite(numerateur)) return precedent;
    const int dh = r.m_nbLigands - s.m_nbLigands;
    if (dh == 0) {
        // r wins everywhere when numerateur > 0: its domain covers the axis, the frontier lies past its right end.
        const double droite = pH ? 14.0 - kD : kD;
        const double gauche = pH ? 14.0 - kG : kG;
        return numerateur > 0.0 ? droite : gauche;
    }
    const double x = numerateur / dh;
    return std::isfinite(x) ? x : precedent;
}

// The concentration factor of the boundary convention in the apparent standard potential.
double facteurConvention(int convention, double C, int a, int b, int Ao, int Ar, bool oxDissous, bool redDissous) {
    if (convention == 0) {
        if (oxDissous && redDissous) return std::pow(C / (2.0 * Ao), a) / std::pow(C / (2.0 * Ar), b);
        if (oxDissous) return std::pow(C / Ao, a);
        if (redDissous) return 1.0 / std::pow(C / Ar, b);
        return 1.0;
    }
    if (convention == 1) {
        if (oxDissous && redDissous) return std::pow(C / 2.0, a) / std::pow(C / 2.0, b);
        if (oxDissous) return std::pow(C, a);
        if (redDissous) return 1.0 / std::pow(C, b);
        return 1.0;
    }
    return 1.0;
}

} // namespace

bool CPotpH::CalculerFrontieres() {
    try {
        if (!calculerIntervalles()) return false;
        if (!calculerRedox()) return false;
        return CalculerDismutations();
    } catch (const std::exception&) {
        return false;
    }
}

bool CPotpH::calculerIntervalles() {
    const bool pH = IsPH();
    const double logC = std::log10(m_C);
    auto versAbscisse = [pH](double brut) { return pH ? 14.0 - brut : brut; };
    for (auto& degrePtr : m_degres) {
        CDataDegre& D = *degrePtr;
        const int n = D.GetSize();
        if (n == 0) continue;
        if (n == 1) {
            D[0].m_xmin = kG;
            D[0].m_xmax = kD;
            continue;
        }
        if (D.m_degre == 6.0 && m_chrome != 0) {
            // Cr2O7 2- + H2O = 2 CrO4 2- + 2 H+: [H+]^2 = Q at the frontier.
            const double Q = m_convention == 1 ? 6e-15 / m_C : m_convention == 2 ? 3e-15 : 3e-15 / m_C;
            const double x = -std::log10(std::sqrt(Q));
            D[0].m_xmin = kG;
            D[0].m_xmax = x;
            D[1].m_xmin = x;
            D[1].m_xmax = kD;
            for (int j = 2; j < n; ++j) {
                D[j].m_xmin = kD;
                D[j].m_xmax = kD;
            }
            continue;
        }
        // The pair before the first counts as lying at the left end of the axis.
        double precedent = pH ? 14.0 - kG : kG;
        for (int j = 0; j + 1 < n; ++j) {
            precedent = frontierePaire(D[j], D[j + 1], logC, precedent, pH);
            const double x = versAbscisse(precedent);
            D[j].m_xmax = x;
            D[j + 1].m_xmin = x;
        }
        D[0].m_xmin = kG;
        D[n - 1].m_xmax = kD;
        // A form whose interval is inverted never predominates: it goes, and its neighbours meet directly. The
        // same holds on both abscissas, else the redox walk of a pH diagram would run backwards.
        for (int j = 1; j + 1 < D.GetSize();) {
            if (!(D[j].m_xmin > D[j].m_xmax)) {
                ++j;
                continue;
            }
            D.RemoveAt(j);
            const double avant = pH ? 14.0 - D[j - 1].m_xmin : D[j - 1].m_xmin;
            const double x = versAbscisse(frontierePaire(D[j - 1], D[j], logC, avant, pH));
            D[j - 1].m_xmax = x;
            D[j].m_xmin = x;
            j = 1;
        }
        D[0].m_xmin = kG;
        D[D.GetSize() - 1].m_xmax = kD;
    }
    return true;
}

bool CPotpH::calculerRedox() {
    const bool pH = IsPH();
    const std::string symbole = GetSymbole();
    const std::string ligand = pH ? std::string() : formuleLigand();
    for (std::size_t i = 0; i + 1 < m_degres.size(); ++i) {
        CDataDegre& D1 = *m_degres[i];
        CDataDegre& D2 = *m_degres[i + 1];
        if (D1.GetSize() == 0 || D2.GetSize() == 0) return false;
        const int degreRed = static_cast<int>(D1.m_degre);
        const int degreOx = static_cast<int>(D2.m_degre);
        const CDataEquationRedox* eq = m_equations.GetAt(m_equations.GetIndexByDegres(degreOx, degreRed, &m_especes));
        if (!eq || eq->m_nNernst == 0) return false;
        const int n1 = D1.GetSize();
        const int n2 = D2.GetSize();
        int ir = pH ? 0 : n1 - 1;
        int is = pH ? 0 : n2 - 1;
        const CEspeceEpH& refOx = D2[is];
        const CEspeceEpH& refRed = D1[ir];
        // A generic species (Ox1, Red1) does not name its element: it counts as one atom of it.
        const double K =
            facteurConvention(m_convention, m_C, eq->m_coeffOx, eq->m_coeffRed, std::max(1, refOx.m_nbAtomes),
                              std::max(1, refRed.m_nbAtomes), refOx.m_etat == 0, refRed.m_etat == 0);
        const double E0p = eq->m_E0 + m_pente * std::log10(K) / eq->m_nNernst;
        double x = pH ? kG : kD;
        double p = eq->m_coeffH * m_pente / eq->m_nNernst;
        double E = E0p + p * x;
        std::string texte = eq->GetTexteEquation();
        // Each step moves at least one side unless both are at their last form.
        for (int pas = 0; pas < n1 + n2; ++pas) {
            CEspeceEpH& r = D1[ir];
            CEspeceEpH& s = D2[is];
            if (pas > 0) {
                const DemiEquation& d = pH ? demiEquation(s.m_formule, r.m_formule, symbole, nullptr, degreOx, degreRed)
                                           : demiEquation(s.m_formule, r.m_formule, symbole, &ligand, degreOx, degreRed);
                texte = d.texte;
                const int electrons = d.electrons;
                const int coeff = pH ? d.coeffH : d.coeffAutre;
                p = electrons != 0 ? coeff * m_pente / electrons : 0.0;
            }
            const bool rDernier = pH ? ir == n1 - 1 : ir == 0;
            const bool sDernier = pH ? is == n2 - 1 : is == 0;
            double xe = 0.0;
            bool avanceR = false;
            bool avanceS = false;
            if (pH) {
                const double rb = borne(r.m_xmax, kInf);
                const double sb = borne(s.m_xmax, kInf);
                xe = std::clamp(std::min(rb, sb), x, kD);
                avanceR = !rDernier && (rb <= sb || sDernier);
                avanceS = !sDernier && (sb <= rb || rDernier);
            } else {
                const double rb = borne(r.m_xmin, -kInf);
                const double sb = borne(s.m_xmin, -kInf);
                xe = std::clamp(std::max(rb, sb), kG, x);
                avanceR = !rDernier && (sb <= rb || sDernier);
                avanceS = !sDernier && (rb <= sb || rDernier);
            }
            const double Ee = E + (xe - x) * p;
            if (xe != x) {
                CFrontiere f = pH ? CFrontiere(x, E, xe, Ee) : CFrontiere(xe, Ee, x, E);
                f.m_nomOxyde = s.m_formule;
                f.m_nomReduit = r.m_formule;
                f.m_equation = texte;
                r.GetHaut().Add(f);
                s.GetBas().Add(f);
                r.PartagerInitialeHaut();
                s.PartagerInitialeBas();
            }
            x = xe;
            E = Ee;
            if (rDernier && sDernier) break;
            if (avanceR) ir += pH ? 1 : -1;
            if (avanceS) is += pH ? 1 : -1;
        }
    }
    return true;
}

std::string CPotpH::formuleLigand() const {
    std::string ligand;
    if (const CDataEspece* x = m_especes.GetById(m_abscisse)) ligand = x->GetFormuleBase();
    if (ligand.empty())
        if (const CSorvekDataBase* base = GetSorvekDataBase())
            if (const CDataEspece* x = base->GetEspeceById(m_abscisse)) ligand = x->GetFormuleBase();
    return ligand;
}

const CPotpH::DemiEquation& CPotpH::demiEquationDismutation(const std::string& oxydant, const std::string& reducteur,
                                                            const std::string& symbole, const std::string& ligand,
                                                            int degreOx, int degreRed) const {
    const DemiEquation& d = demiEquation(oxydant, reducteur, symbole, nullptr, degreOx, degreRed);
    if (d.resultat == 0 || IsPH()) return d;
    // A complex of a pX diagram balances with its ligand, not with H+ and H2O.
    const DemiEquation& avecLigand = demiEquation(oxydant, reducteur, symbole, &ligand, degreOx, degreRed);
    return avecLigand.resultat == 0 ? avecLigand : d;
}

namespace {

// A line E = o + p.x.
struct Droite {
    double o = 0.0;
    double p = 0.0;
    double en(double x) const { return o + p * x; }
    Droite operator-(const Droite& d) const { return {o - d.o, p - d.p}; }
};

constexpr double kEgalite = 1e-9;          // volts: a middle degree whose two lines are this close vanishes
constexpr double kEcartCroisements = 1e-6; // closer crossings are one: no frontier is shorter than rounding
constexpr double kMemeDroite = 1e-7;       // two pieces of this close lines, same couple, are one segment

// A segment's potential at x, its own end values at its ends.
double potentielSur(const CFrontiere& f, double x) {
    if (x == f.m_x1) return f.m_y1;
    if (x == f.m_x2) return f.m_y2;
    return f.GetPotentiel(x);
}

// Appends a piece to a list built along the walk of the abscissa (rightwards in a pH diagram, leftwards in a
// pX one), into the last segment when it carries on the same couple's line.
void ajouterMorceau(CFrontiereListe& liste, const CFrontiere& g, bool pH) {
    if (liste.GetSize() > 0) {
        CFrontiere& d = liste[liste.GetSize() - 1];
        const bool contigu =
            pH ? std::fabs(d.m_x2 - g.m_x1) <= kLongueurMin : std::fabs(d.m_x1 - g.m_x2) <= kLongueurMin;
        double od = 0, pd = 0, og = 0, pg = 0;
        d.GetDroite(od, pd);
        g.GetDroite(og, pg);
        if (contigu && d.m_nomOxyde == g.m_nomOxyde && d.m_nomReduit == g.m_nomReduit &&
            d.m_equation == g.m_equation && std::fabs(od - og) < kMemeDroite &&
            std::fabs(pd - pg) < kMemeDroite) {
            if (pH) {
                d.m_x2 = g.m_x2;
                d.m_y2 = g.m_y2;
            } else {
                d.m_x1 = g.m_x1;
                d.m_y1 = g.m_y1;
            }
            return;
        }
    }
    liste.Add(g);
}

bool memesSegments(const CFrontiereListe& a, const CFrontiereListe& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (int k = 0; k < a.GetSize(); ++k) {
        const CFrontiere& f = a[k];
        const CFrontiere& g = b[k];
        if (std::fabs(f.m_x1 - g.m_x1) > 1e-12 || std::fabs(f.m_x2 - g.m_x2) > 1e-12 ||
            std::fabs(f.m_y1 - g.m_y1) > 1e-12 || std::fabs(f.m_y2 - g.m_y2) > 1e-12 ||
            f.m_nomOxyde != g.m_nomOxyde || f.m_nomReduit != g.m_nomReduit || f.m_equation != g.m_equation)
            return false;
    }
    return true;
}

} // namespace

double CPotpH::termeConvention(const CEspeceEpH& red, double degreRed, const CEspeceEpH& ox,
                               double degreOx) const {
    // a Ox + n e- = b Red with a.Ao = b.Ar atoms of the element, n = a.Ao (degreOx - degreRed).
    const int Ao = std::max(1, ox.m_nbAtomes);
    const int Ar = std::max(1, red.m_nbAtomes);
    const int L = std::lcm(Ao, Ar);
    const double n = L * (degreOx - degreRed);
    const double K =
        facteurConvention(m_convention, m_C, L / Ao, L / Ar, Ao, Ar, ox.m_etat == 0, red.m_etat == 0);
    return n > 0.0 ? m_pente * std::log10(K) / n : 0.0;
}

// At every abscissa the stable degrees are those whose points (degree, n.E) lie on the lower convex hull of
// the Frost plot built from the redox lines; a middle degree on a chord (equal potentials) vanishes. The
// frontier between two stable degrees that are not consecutive is the line of their own couple: the standard
// potential follows from the chain of couples between them, and the boundary convention is applied to their
// two forms, as for any couple (the conventions of the vanished degree do not cancel when its concentration
// differs on its two sides). The hull is taken with these lines, so that no frontier lies below the one under
// it.
bool CPotpH::CalculerDismutations() {
    const int n = GetSize();
    if (n < 3) return true;
    for (int i = 0; i + 1 < n; ++i)
        if (!((*this)[i + 1].m_degre > (*this)[i].m_degre)) return true;
    const bool pH = IsPH();
    const std::string symbole = GetSymbole();
    const std::string ligand = pH ? std::string() : formuleLigand();

    // The redox lines between consecutive degrees, as segments, and the abscissas where one of them bends.
    std::vector<std::vector<const CFrontiere*>> chaines(static_cast<std::size_t>(n - 1));
    std::vector<double> bornes{kG, kD};
    for (int k = 0; k + 1 < n; ++k)
        for (int j = 0; j < (*this)[k].GetSize(); ++j)
            for (const auto& f : (*this)[k][j].GetInitialHaut()) {
                if (!(f->m_x1 < f->m_x2)) continue;
                chaines[static_cast<std::size_t>(k)].push_back(f.get());
                bornes.push_back(std::clamp(f->m_x1, kG, kD));
                bornes.push_back(std::clamp(f->m_x2, kG, kD));
            }
    std::sort(bornes.begin(), bornes.end());
    std::vector<double> abscisses;
    for (const double x : bornes)
        if (abscisses.empty() || x - abscisses.back() > kLongueurMin) abscisses.push_back(x);

    auto forme = [this](int i, const std::string& formule) {
        for (int j = 0; j < (*this)[i].GetSize(); ++j)
            if ((*this)[i][j].m_formule == formule) return j;
        return -1;
    };
    const auto N = static_cast<std::size_t>(n);
    std::vector<double> d(N);
    for (int i = 0; i < n; ++i)
        d[static_cast<std::size_t>(i)] = (*this)[i].m_degre;

    struct Morceau {
        int p, jp, r, jr; // the two degrees and their forms
        double x1, x2;
        const CFrontiere* source; // the redox line of two consecutive degrees, else null
        Droite droite;
    };
    std::vector<Morceau> morceaux;
    std::vector<bool> disparu(N, false);

    for (std::size_t e = 0; e + 1 < abscisses.size(); ++e) {
        const double u = abscisses[e];
        const double v = abscisses[e + 1];
        const double milieu = (u + v) / 2;
        // Over [u, v] every redox line is straight, between one form of each degree.
        std::vector<const CFrontiere*> segment(N - 1, nullptr);
        std::vector<int> formeRed(N - 1, -1), formeOx(N - 1, -1);
        std::vector<Droite> ligne(N - 1);
        bool complet = true;
        for (std::size_t k = 0; k + 1 < N && complet; ++k) {
            for (const CFrontiere* f : chaines[k])
                if (f->m_x1 <= milieu && milieu <= f->m_x2) segment[k] = f;
            if (!segment[k]) {
                complet = false;
                break;
            }
            segment[k]->GetDroite(ligne[k].o, ligne[k].p);
            formeRed[k] = forme(static_cast<int>(k), segment[k]->m_nomReduit);
            formeOx[k] = forme(static_cast<int>(k) + 1, segment[k]->m_nomOxyde);
            complet = formeRed[k] >= 0 && formeOx[k] >= 0 && ligne[k].p != CFrontiere::kInfini &&
                      std::isfinite(ligne[k].o) && std::isfinite(ligne[k].p);
        }
        if (!complet) continue;
        // Frost plot with every activity 1: n.E summed from the lowest degree.
        std::vector<Droite> frost(N);
        for (std::size_t k = 0; k + 1 < N; ++k) {
            const int i = static_cast<int>(k);
            const double c =
                termeConvention((*this)[i][formeRed[k]], d[k], (*this)[i + 1][formeOx[k]], d[k + 1]);
            const double dd = d[k + 1] - d[k];
            frost[k + 1] = {frost[k].o + dd * (ligne[k].o - c), frost[k].p + dd * ligne[k].p};
        }
        // The form of a degree over [u, v]: that of the line above it, the top degree that of the line below.
        auto formeDe = [&](std::size_t i) { return i + 1 < N ? formeRed[i] : formeOx[i - 1]; };
        auto couple = [&](std::size_t p, std::size_t r) {
            if (r == p + 1) return ligne[p];
            const double c = termeConvention((*this)[static_cast<int>(p)][formeDe(p)], d[p],
                                             (*this)[static_cast<int>(r)][formeOx[r - 1]], d[r]);
            const double dd = d[r] - d[p];
            return Droite{(frost[r].o - frost[p].o) / dd + c, (frost[r].p - frost[p].p) / dd};
        };
        // The hull changes only where a middle degree's two lines cross.
        std::vector<double> coupures;
        for (std::size_t p = 0; p + 2 < N; ++p)
            for (std::size_t q = p + 1; q + 1 < N; ++q)
                for (std::size_t r = q + 1; r < N; ++r) {
                    const Droite ecart = couple(p, q) - couple(q, r);
                    if (ecart.p == 0.0) continue;
                    const double x = -ecart.o / ecart.p;
                    if (x > u + kEcartCroisements && x < v - kEcartCroisements) coupures.push_back(x);
                }
        std::sort(coupures.begin(), coupures.end());
        std::vector<double> pas{u};
        for (const double x : coupures)
            if (x - pas.back() > kEcartCroisements) pas.push_back(x);
        if (v - pas.back() <= kEcartCroisements && pas.size() > 1) pas.pop_back();
        pas.push_back(v);
        for (std::size_t s = 0; s + 1 < pas.size(); ++s) {
            const double a = pas[s];
            const double b = pas[s + 1];
            const double m = (a + b) / 2;
            std::vector<std::size_t> pile;
            for (std::size_t r = 0; r < N; ++r) {
                while (pile.size() >= 2 && couple(pile[pile.size() - 2], pile.back()).en(m) >=
                                               couple(pile.back(), r).en(m) - kEgalite)
                    pile.pop_back();
                pile.push_back(r);
            }
            std::vector<bool> garde(N, false);
            for (const std::size_t i : pile)
                garde[i] = true;
            for (std::size_t i = 0; i < N; ++i)
                if (!garde[i]) disparu[i] = true;
            for (std::size_t k = 0; k + 1 < pile.size(); ++k) {
                const std::size_t p = pile[k];
                const std::size_t r = pile[k + 1];
                morceaux.push_back({static_cast<int>(p), formeDe(p), static_cast<int>(r), formeOx[r - 1], a,
                                    b, r == p + 1 ? segment[p] : nullptr, couple(p, r)});
            }
        }
    }
    m_nbDismutations = static_cast<int>(std::count(disparu.begin(), disparu.end(), true));
    if (m_nbDismutations == 0) return true;

    // The lists of every form after dismutation, built along the walk of the abscissa.
    std::vector<std::vector<ListesDefinitives>> listes(N);
    for (int i = 0; i < n; ++i)
        listes[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>((*this)[i].GetSize()));
    if (!pH) std::reverse(morceaux.begin(), morceaux.end());
    for (const Morceau& mc : morceaux) {
        const CEspeceEpH& a = (*this)[mc.p][mc.jp];
        const CEspeceEpH& b = (*this)[mc.r][mc.jr];
        CFrontiere g;
        if (mc.source) {
            g = *mc.source;
            g.m_x1 = mc.x1;
            g.m_y1 = potentielSur(*mc.source, mc.x1);
            g.m_x2 = mc.x2;
            g.m_y2 = potentielSur(*mc.source, mc.x2);
        } else {
            g = CFrontiere(mc.x1, mc.droite.en(mc.x1), mc.x2, mc.droite.en(mc.x2));
            g.m_nomOxyde = b.m_formule;
            g.m_nomReduit = a.m_formule;
            g.m_equation = demiEquationDismutation(b.m_formule, a.m_formule, symbole, ligand,
                                                   static_cast<int>(d[static_cast<std::size_t>(mc.r)]),
                                                   static_cast<int>(d[static_cast<std::size_t>(mc.p)]))
                               .texte;
        }
        ListesDefinitives& la = listes[static_cast<std::size_t>(mc.p)][static_cast<std::size_t>(mc.jp)];
        ListesDefinitives& lb = listes[static_cast<std::size_t>(mc.r)][static_cast<std::size_t>(mc.jr)];
        ajouterMorceau(la.haut, g, pH);
        ajouterMorceau(lb.bas, g, pH);
        if (!mc.source) {
            ajouterMorceau(la.dismHaut, g, pH);
            ajouterMorceau(lb.dismBas, g, pH);
        }
    }
    return AssemblerDomaines(listes);
}

bool CPotpH::AssemblerDomaines(std::vector<std::vector<ListesDefinitives>>& listes) {
    for (int i = 0; i < GetSize(); ++i)
        for (int j = 0; j < (*this)[i].GetSize(); ++j) {
            CEspeceEpH& e = (*this)[i][j];
            ListesDefinitives& l = listes.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(j));
            // A list that dismutation left as it was stays the initial list itself.
            if (!memesSegments(l.haut, e.GetInitialHaut())) e.RemplacerHaut(std::move(l.haut));
            if (!memesSegments(l.bas, e.GetInitialBas())) e.RemplacerBas(std::move(l.bas));
            e.GetDismHaut() = std::move(l.dismHaut);
            e.GetDismBas() = std::move(l.dismBas);
        }
    return true;
}
