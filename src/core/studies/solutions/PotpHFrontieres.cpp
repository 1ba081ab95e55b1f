// Frontiers of an element system: intervals inside each degree, redox frontiers between consecutive degrees,
// dismutation of an unstable middle degree.

#include "core/numeric/NumericHelpers.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/PotpH.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kG = CPotpH::kXGauche;
constexpr double kD = CPotpH::kXDroite;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLongueurMin = 1e-9;
constexpr double kJonction = 1e-9; // volts: two frontiers that meet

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
        const double K = facteurConvention(m_convention, m_C, eq->m_coeffOx, eq->m_coeffRed, refOx.m_nbAtomes,
                                           refRed.m_nbAtomes, refOx.m_etat == 0, refRed.m_etat == 0);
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

bool CPotpH::CalculerDismutations() {
    const int n = GetSize();
    const std::string symbole = GetSymbole();
    const std::string ligand = IsPH() ? std::string() : formuleLigand();
    bool trouve = false;
    for (int i = 0; i + 2 < n; ++i)
        if (!examinerDismutation(i, i + 1, i + 2, symbole, ligand, trouve)) return false;
    // Where a middle degree vanished, its two neighbours face each other: the degrees beside them are
    // examined again with these new neighbours, until no degree dismutates. Consecutive degrees never become
    // neighbours again, so only triples with a gap are looked at. Each dismutation takes a degree away over a
    // range, so the sweeps end; the bound only guards against rounding.
    for (int balayage = 0; trouve && balayage < n * n; ++balayage) {
        trouve = false;
        for (int p = 0; p + 2 < n; ++p)
            for (int q = p + 1; q + 1 < n; ++q)
                for (int r = q + 1; r < n; ++r)
                    if ((q > p + 1 || r > q + 1) && !examinerDismutation(p, q, r, symbole, ligand, trouve))
                        return false;
    }
    return true;
}

bool CPotpH::examinerDismutation(int ip, int iq, int ir, const std::string& symbole, const std::string& ligand,
                                 bool& trouve) {
    const bool pH = IsPH();
    CDataDegre& D0 = *m_degres[static_cast<std::size_t>(ip)];
    CDataDegre& D1 = *m_degres[static_cast<std::size_t>(iq)];
    CDataDegre& D2 = *m_degres[static_cast<std::size_t>(ir)];
    if (D0.GetSize() == 0 || D2.GetSize() == 0) return true;
    const int d0 = static_cast<int>(D0.m_degre);
    const int d1 = static_cast<int>(D1.m_degre);
    const int d2 = static_cast<int>(D2.m_degre);
    // Only the frontiers that face the middle degree take part: past a vanished degree they face another.
    auto duMilieu = [&D1](const std::string& formule) {
        for (int j = 0; j < D1.GetSize(); ++j)
            if (D1[j].m_formule == formule) return true;
        return false;
    };
    std::vector<CFrontiereListe> hauts(static_cast<std::size_t>(D0.GetSize()));
    std::vector<CFrontiereListe> bas(static_cast<std::size_t>(D2.GetSize()));
    bool nouveau = false;
    int ia = 0, ib = 0;
    for (int pasFormes = 0; pasFormes < D0.GetSize() + D2.GetSize(); ++pasFormes) {
        CEspeceEpH& a = D0[ia];
        CEspeceEpH& b = D2[ib];
        std::vector<const CFrontiere*> LW;
        std::vector<const CFrontiere*> LX;
        for (const auto& f : a.GetHaut())
            if (duMilieu(f->m_nomOxyde)) LW.push_back(f.get());
        for (const auto& f : b.GetBas())
            if (duMilieu(f->m_nomReduit)) LX.push_back(f.get());
        const int nw = static_cast<int>(LW.size());
        const int nx = static_cast<int>(LX.size());
        if (nw > 0 && nx > 0) {
            int iw = 0, ix = 0;
            for (int pasSegments = 0; pasSegments < nw + nx; ++pasSegments) {
                const CFrontiere& W = *LW[static_cast<std::size_t>(iw)];
                const CFrontiere& X = *LX[static_cast<std::size_t>(ix)];
                const double lo = std::max(W.m_x1, X.m_x1);
                const double hi = std::min(W.m_x2, X.m_x2);
                if (lo < hi) {
                    const double milieu = (lo + hi) / 2;
                    const CEspeceEpH* e1 = D1.GetEspeceEn(milieu, false);
                    const CEspeceEpH* e2 = D1.GetEspeceEn(milieu, true);
                    if (e1 && e2) {
                        // The electrons follow from the atoms and the degrees even where the other elements
                        // do not balance.
                        const int N1 =
                            demiEquationDismutation(e1->m_formule, a.m_formule, symbole, ligand, d1, d0).electrons;
                        const int N2 =
                            demiEquationDismutation(b.m_formule, e2->m_formule, symbole, ligand, d2, d1).electrons;
                        const double wA = static_cast<double>(a.m_nbAtomes) * N2;
                        const double wB = static_cast<double>(b.m_nbAtomes) * N1;
                        double oW = 0, pW = 0, oX = 0, pX = 0;
                        W.GetDroite(oW, pW);
                        X.GetDroite(oX, pX);
                        auto EW = [&](double t) { return oW + pW * t; };
                        auto EX = [&](double t) { return oX + pX * t; };
                        auto Ec = [&](double t) { return (wB * EW(t) + wA * EX(t)) / (wA + wB); };
                        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                        bool segment = false;
                        double xi = 0, yi = 0;
                        if (wA + wB != 0.0 && pW != CFrontiere::kInfini && pX != CFrontiere::kInfini) {
                            if (EW(lo) > EX(lo) && EW(hi) > EX(hi)) {
                                x1 = lo, y1 = Ec(lo), x2 = hi, y2 = Ec(hi);
                                segment = true;
                            } else if (EW(lo) < EX(lo) && EW(hi) > EX(hi) && IntersectDroites(oW, pW, oX, pX, xi, yi)) {
                                x1 = xi, y1 = yi, x2 = hi, y2 = Ec(hi);
                                segment = true;
                            } else if (EW(lo) > EX(lo) && EW(hi) < EX(hi) && IntersectDroites(oW, pW, oX, pX, xi, yi)) {
                                x1 = lo, y1 = Ec(lo), x2 = xi, y2 = yi;
                                segment = true;
                            }
                        }
                        // A piece no longer than rounding (one crossing found by two passes) is none.
                        if (segment && x2 - x1 > kLongueurMin && std::isfinite(y1) && std::isfinite(y2)) {
                            CFrontiere f(x1, y1, x2, y2);
                            f.m_nomOxyde = b.m_formule;
                            f.m_nomReduit = a.m_formule;
                            f.m_equation =
                                demiEquationDismutation(b.m_formule, a.m_formule, symbole, ligand, d2, d0).texte;
                            hauts[static_cast<std::size_t>(ia)].Add(f);
                            bas[static_cast<std::size_t>(ib)].Add(f);
                            nouveau = true;
                        }
                    }
                }
                const bool wDernier = iw == nw - 1;
                const bool xDernier = ix == nx - 1;
                if (wDernier && xDernier) break;
                const bool avW = pH ? (W.m_x2 <= X.m_x2 || xDernier) : (W.m_x2 >= X.m_x2 || xDernier);
                const bool avX = pH ? (X.m_x2 <= W.m_x2 || wDernier) : (X.m_x2 >= W.m_x2 || wDernier);
                if (avW && !wDernier) ++iw;
                if (avX && !xDernier) ++ix;
            }
        }
        const bool aDernier = ia == D0.GetSize() - 1;
        const bool bDernier = ib == D2.GetSize() - 1;
        if (aDernier && bDernier) break;
        const double ax = borne(a.m_xmax, kInf);
        const double bx = borne(b.m_xmax, kInf);
        if (!aDernier && (ax <= bx || bDernier)) ++ia;
        if (!bDernier && (bx <= ax || aDernier)) ++ib;
    }
    if (!nouveau) return true;
    if (!AssemblerDomaines(ip, iq, ir, hauts, bas)) return false;
    // The dismutation lists keep every frontier this pass made, in the order it made them.
    for (int j = 0; j < D0.GetSize(); ++j)
        for (const auto& f : hauts[static_cast<std::size_t>(j)])
            D0[j].GetDismHaut().Add(*f);
    for (int j = 0; j < D2.GetSize(); ++j)
        for (const auto& f : bas[static_cast<std::size_t>(j)])
            D2[j].GetDismBas().Add(*f);
    ++m_nbDismutations;
    trouve = true;
    return true;
}

namespace {

// The part of a segment clipped to start at x (its own potential there).
CFrontiere debutA(const CFrontiere& f, double x) {
    CFrontiere g = f;
    g.m_x1 = x;
    g.m_y1 = f.GetPotentiel(x);
    return g;
}

CFrontiere finA(const CFrontiere& f, double x) {
    CFrontiere g = f;
    g.m_x2 = x;
    g.m_y2 = f.GetPotentiel(x);
    return g;
}

// A frontier that runs up to a dismutation frontier ends on its start point where the two lines cross there.
// Where they do not (met by a later pass before the degrees beyond it were looked at again), it keeps its
// own line: bending it would carry the error into every frontier built on it later.
bool seRejoignent(double E, double Edismutation) {
    return std::fabs(E - Edismutation) <= kJonction;
}

// The upper (lower) list of a form of D0 (D2) merged with its dismutation list, walking along the abscissa.
CFrontiereListe fusionner(const CFrontiereListe& U, const CFrontiereListe& G, bool pH) {
    CFrontiereListe N;
    double c = pH ? kG : kD;
    auto ajouter = [&](const CFrontiere& f) {
        if (pH)
            N.AjouterVersDroite(f, c);
        else
            N.AjouterVersGauche(f, c);
    };
    if (G.GetSize() == 0 || U.GetSize() == 0) {
        for (const auto& f : G.GetSize() == 0 ? U : G)
            ajouter(*f);
        return N;
    }
    const int nu = U.GetSize();
    const int ng = G.GetSize();
    int iu = 0, ig = 0;
    for (int pas = 0; pas < nu + ng; ++pas) {
        const CFrontiere& u = U[iu];
        const CFrontiere& g = G[ig];
        const bool gDernier = ig == ng - 1;
        const bool uDernier = iu == nu - 1;
        bool gAjoute = true;
        if (pH) {
            // Walking right: segments are compared by their left ends.
            // After the last dismutation segment the form's own frontier resumes at the cursor.
            auto ajouterG = [&]() {
                ajouter(u.m_x2 < g.m_x2 ? finA(g, u.m_x2) : g);
                if (gDernier) ajouter(u);
            };
            if (u.m_x2 <= g.m_x1) {
                ajouter(u);
                // g is still to come after u, unless u was the last.
                if (uDernier) ajouter(g);
                gAjoute = uDernier;
            } else if (u.m_x1 == g.m_x1) {
                ajouterG();
            } else if (u.m_x1 < g.m_x1) {
                CFrontiere debut = finA(u, g.m_x1);
                if (seRejoignent(debut.m_y2, g.m_y1)) debut.m_y2 = g.m_y1;
                ajouter(debut);
                ajouterG();
            } else {
                ajouterG();
            }
        } else {
            // Walking left, the mirror: segments are compared by their right ends.
            auto ajouterG = [&]() {
                ajouter(u.m_x1 > g.m_x1 ? debutA(g, u.m_x1) : g);
                if (gDernier) ajouter(u);
            };
            if (u.m_x1 >= g.m_x2) {
                ajouter(u);
                if (uDernier) ajouter(g);
                gAjoute = uDernier;
            } else if (u.m_x2 == g.m_x2) {
                ajouterG();
            } else if (u.m_x2 > g.m_x2) {
                CFrontiere fin = debutA(u, g.m_x2);
                if (seRejoignent(fin.m_y1, g.m_y2)) fin.m_y1 = g.m_y2;
                ajouter(fin);
                ajouterG();
            } else {
                ajouterG();
            }
        }
        if (uDernier && gDernier) break;
        const bool avU = pH ? (u.m_x2 <= g.m_x2 || gDernier) : (u.m_x1 >= g.m_x1 || gDernier);
        if (avU && !uDernier) ++iu;
        const bool uMaintenantDernier = iu == nu - 1;
        const bool avG = pH ? (g.m_x2 <= u.m_x2 || uMaintenantDernier) : (g.m_x1 >= u.m_x1 || uMaintenantDernier);
        if (gAjoute && avG && !gDernier) ++ig;
    }
    return N;
}

// A list of D1 without what lies inside [A, B].
CFrontiereListe couper(const CFrontiereListe& L, double A, double B) {
    CFrontiereListe N;
    // A piece left by rounding at an end of the range is no frontier.
    auto ajouter = [&N](const CFrontiere& f) {
        if (f.m_x2 - f.m_x1 > kLongueurMin) N.Add(f);
    };
    for (const auto& f : L) {
        if (f->m_x2 <= A || f->m_x1 >= B) {
            N.Add(*f);
        } else if (f->m_x1 < A && f->m_x2 > B) {
            ajouter(finA(*f, A));
            ajouter(debutA(*f, B));
        } else if (f->m_x1 < A) {
            ajouter(finA(*f, A));
        } else if (f->m_x2 > B) {
            ajouter(debutA(*f, B));
        }
    }
    return N;
}

} // namespace

bool CPotpH::AssemblerDomaines(int ip, int iq, int ir, const std::vector<CFrontiereListe>& hauts,
                               const std::vector<CFrontiereListe>& bas) {
    const bool pH = IsPH();
    CDataDegre& D0 = *m_degres.at(static_cast<std::size_t>(ip));
    CDataDegre& D1 = *m_degres.at(static_cast<std::size_t>(iq));
    CDataDegre& D2 = *m_degres.at(static_cast<std::size_t>(ir));
    // The middle degree may dismutate over several separate ranges (copper(I) at low pH and again past pH 16):
    // each range is cut on its own, so the stable stretch between two ranges keeps its domain.
    std::vector<std::pair<double, double>> plages;
    for (const CFrontiereListe& h : hauts)
        for (const auto& g : h)
            if (g->m_x1 < g->m_x2) plages.emplace_back(g->m_x1, g->m_x2);
    std::sort(plages.begin(), plages.end());
    std::vector<std::pair<double, double>> reunies;
    for (const auto& p : plages)
        if (!reunies.empty() && p.first <= reunies.back().second)
            reunies.back().second = std::max(reunies.back().second, p.second);
        else
            reunies.push_back(p);
    for (int j = 0; j < D0.GetSize(); ++j)
        D0[j].RemplacerHaut(fusionner(D0[j].GetHaut(), hauts.at(static_cast<std::size_t>(j)), pH));
    for (int j = 0; j < D2.GetSize(); ++j)
        D2[j].RemplacerBas(fusionner(D2[j].GetBas(), bas.at(static_cast<std::size_t>(j)), pH));
    for (const auto& [A, B] : reunies)
        for (int j = 0; j < D1.GetSize(); ++j) {
            D1[j].RemplacerBas(couper(D1[j].GetBas(), A, B));
            D1[j].RemplacerHaut(couper(D1[j].GetHaut(), A, B));
        }
    return true;
}
