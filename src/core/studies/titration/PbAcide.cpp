#include "core/studies/titration/PbAcide.h"

#include "core/simulation/Simulation.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/Resultat.h"
#include "core/studies/titration/PbCplxPcpt.h"

#include <algorithm>
#include <cmath>

CPbAcide::CPbAcide(int n)
    : m_n(std::max(n, 0)), m_becher(static_cast<std::size_t>(m_n)), m_burette(static_cast<std::size_t>(m_n)),
      m_melange(static_cast<std::size_t>(m_n)) {}

int CPbAcide::GetNbPointsPrecision(int precision) {
    static constexpr int kPoints[] = {10, 20, 50, 100, 150, 200, 250, 500, 750, 1000};
    return precision >= 1 && precision <= 10 ? kPoints[precision - 1] : 50;
}

void CPbAcide::SetProbleme(double v0, double vMax, const vecteur& concentrationsBecher,
                           const vecteur& concentrationsBurette, const CEspecePbListe& especes,
                           int indexProton) {
    m_v0 = v0 > 0.0 ? v0 : 10.0;
    m_vMax = vMax;
    // A shorter vector counts as padded with zeros.
    for (int i = 0; i < m_n; ++i) {
        m_becher[static_cast<std::size_t>(i)] =
            i < concentrationsBecher.GetSize() ? concentrationsBecher.GetElement(i) : 0.0;
        m_burette[static_cast<std::size_t>(i)] =
            i < concentrationsBurette.GetSize() ? concentrationsBurette.GetElement(i) : 0.0;
    }
    m_especes = especes;
    m_indexProton = indexProton >= 0 && indexProton < m_especes.GetSize() ? indexProton : -1;
    const CEspecePb* proton = m_indexProton >= 0 ? m_especes.GetAt(m_indexProton) : nullptr;
    m_c0b = proton ? proton->m_quantiteBecher * 1000.0 / m_v0 : 0.0;
    m_c0t = proton ? proton->m_concentrationBurette : 0.0;
    m_tolerance = 0.001;
    m_ke = 1e-14;
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataEspece* h = base ? base->GetEspeceByFormuleBase("H+", "H+") : nullptr;
    const CDataEspece* oh = base ? base->GetEspeceByFormuleBase("HO-", "OH-") : nullptr;
    m_lambdaH = h ? h->m_gamma[0] : 0.0;
    m_lambdaOH = oh ? oh->m_gamma[0] : 0.0;
    for (int i = 0; i < m_especes.GetSize(); ++i)
        if (i != m_indexProton) m_especes.GetAt(i)->CalculConstantesAcidite();
    preparerAcides();
}

void CPbAcide::preparerAcides() {
    m_acides.clear();
    for (int i = 0; i < m_especes.GetSize(); ++i) {
        if (i == m_indexProton) continue;
        const CEspecePb* e = m_especes.GetAt(i);
        Acide a{i, melange(i), e->m_typeProbleme == 2, 0, {}, std::max(e->m_nbHMax + 1, 0), {}};
        if (a.condense) {
            a.inverses[0] = 1.0 / e->m_constantes[1];
            a.gammas[0] = e->m_gamma[0];
            a.gammas[1] = e->m_gamma[2];
        } else {
            a.n = std::clamp(e->m_nbHMax, 0, 4);
            for (int j = 0; j < a.n; ++j)
                a.inverses[static_cast<std::size_t>(j)] = 1.0 / e->m_constantes[static_cast<std::size_t>(j)];
            for (int j = 0; j <= a.n; ++j)
                a.gammas[static_cast<std::size_t>(j)] = e->m_gamma[static_cast<std::size_t>(j)];
        }
        m_acides.push_back(a);
    }
}

void CPbAcide::bilan(double h, double& s, double& derivee) const {
    s = h - m_ke / h;
    derivee = h + m_ke / h;
    for (const Acide& a : m_acides) {
        const double c = a.c;
        if (a.condense) {
            // 2 q r^2 + r = c with q = (h/K)^2; the dimer holds two protons: P = 2 q r^2.
            const double rapport = h * a.inverses[0];
            const double q = rapport * rapport;
            if (!std::isfinite(q)) continue;
            const double r = 2.0 * c / (1.0 + std::sqrt(1.0 + 8.0 * q * c));
            s += 2.0 * q * r * r;
            derivee += 4.0 * q * r * r / (4.0 * q * r + 1.0);
            continue;
        }
        // With x_j = h^j / K(j): N = sum j x_j, M = sum j^2 x_j, D = 1 + sum x_j; P = c N / D and
        // h dP/dh = c (M D - N^2) / D^2.
        double x = 1.0, d = 1.0, n = 0.0, m = 0.0;
        for (int j = 1; j <= a.n; ++j) {
            x *= h;
            const double terme = x * a.inverses[static_cast<std::size_t>(j - 1)];
            d += terme;
            n += j * terme;
            m += j * j * terme;
        }
        s += c * n / d;
        derivee += c * (m * d - n * n) / (d * d);
    }
}

double CPbAcide::RacinePH(double v, double bas, double haut, double depart) const {
    constexpr double kLn10 = 2.302585092994046;
    const double volume = v + m_v0;
    const double cible = (m_c0b * m_v0 + v * m_c0t) / volume;
    double s = 0.0, ds = 0.0;
    // f(pH) = S - target falls as the pH rises.
    const auto f = [&](double pH) {
        bilan(std::exp(-kLn10 * pH), s, ds);
        return s - cible;
    };
    // The ends are evaluated only when a halving needs them: from the previous point Newton usually
    // closes on the root first, and a root found inside the bracket proves both ends.
    bool basVerifie = false, hautVerifie = false;
    const auto verifierBornes = [&]() -> double {
        if (!basVerifie) {
            if (f(bas) < 0.0) return -HUGE_VAL;
            basVerifie = true;
        }
        if (!hautVerifie) {
            if (f(haut) >= 0.0) return HUGE_VAL;
            hautVerifie = true;
        }
        return 0.0;
    };
    double x = std::clamp(depart, bas, haut);
    double dxAncien = haut - bas;
    double dx = dxAncien;
    double fx = f(x);
    double pente = -kLn10 * ds;
    for (int iteration = 0; iteration < 100; ++iteration) {
        if (fx >= 0.0) {
            bas = x;
            basVerifie = true;
        } else {
            haut = x;
            hautVerifie = true;
        }
        // Newton on log h while it stays inside the bracket and converges fast enough; else halve it.
        const double correction = pente != 0.0 ? fx / pente : HUGE_VAL;
        // A correction below the tolerance is the root. Tested before the bracket: when it is below x's
        // last digit the step does not move x, and halving from there would rebuild the root from the ends.
        if (std::fabs(correction) < 1e-12) return x - correction;
        const double newton = x - correction;
        if (!(newton > bas && newton < haut) || std::fabs(2.0 * fx) > std::fabs(dxAncien * pente)) {
            if (const double horsBornes = verifierBornes(); horsBornes != 0.0) return horsBornes;
            dxAncien = dx;
            dx = 0.5 * (haut - bas);
            x = bas + dx;
        } else {
            dxAncien = dx;
            dx = newton - x;
            x = newton;
        }
        if (std::fabs(dx) < 1e-12 || haut - bas < 1e-12) break;
        fx = f(x);
        pente = -kLn10 * ds;
        if (fx == 0.0) break;
    }
    return x;
}

void CPbAcide::Melange(double v) {
    m_v = v;
    for (std::size_t i = 0; i < m_melange.size(); ++i)
        m_melange[i] = (m_becher[i] * m_v0 + m_burette[i] * v) / (m_v0 + v);
    for (Acide& a : m_acides)
        a.c = melange(a.indice);
}

double CPbAcide::BilanProtons(double pH) const {
    const double h = std::pow(10.0, -pH);
    double s = h - m_ke / h;
    for (int i = 0; i < m_especes.GetSize(); ++i) {
        if (i == m_indexProton) continue;
        const CEspecePb* e = m_especes.GetAt(i);
        const double c = melange(i);
        if (e->m_typeProbleme == 2)
            s += e->GetNbProtonsLies(h, c);
        else
            s += c * e->GetNbProtonsLies(h, c) / e->GetDenominateur(h);
    }
    return s;
}

double CPbAcide::Equation(double v, double pH) const {
    return BilanProtons(pH) * (v + m_v0) - m_c0b * m_v0 - v * m_c0t;
}

double CPbAcide::CalculPH(double v, double pHPrecedent, bool premier) const {
    double racine = 0.0;
    return calculPH(v, pHPrecedent, premier, premier ? 7.0 : pHPrecedent, racine);
}

double CPbAcide::calculPH(double v, double pHPrecedent, bool premier, double depart, double& racine) const {
    double bas = kPHMin;
    double haut = kPHMax;
    // The previous pH is only known within the tolerance: the search starts one tolerance behind it, so that
    // a flat stretch of the curve does not drift by a tolerance at each point.
    if (!premier) {
        if (m_descendant)
            haut = std::min(pHPrecedent + m_tolerance, kPHMax);
        else
            bas = std::max(pHPrecedent - m_tolerance, kPHMin);
    }
    // The exact root, then the halvings to the tolerance that the curve has always shown: the balance is
    // positive below the root, so each halving only compares with it.
    racine = RacinePH(v, bas, haut, depart);
    while (haut - bas > m_tolerance) {
        const double milieu = (bas + haut) * 0.5;
        if (milieu <= racine)
            bas = milieu;
        else
            haut = milieu;
    }
    return (bas + haut) * 0.5;
}

int CPbAcide::Calcul(CResultat& resultat, const CSimulation& simulation) {
    const int points = GetNbPointsPrecision(simulation.GetPrecision());
    m_pas = m_vMax / points;
    resultat.Reserve(resultat.m_nbPoints + points);

    Melange(1.0);
    const double pH1 = CalculPH(1.0, 0.0, true);
    Melange(0.0);
    m_pH = CalculPH(0.0, 0.0, true);
    m_descendant = pH1 < m_pH;

    // Newton starts from the line through the last two roots: on a smooth stretch it is then a few
    // digits from the next root, where the previous pH is only within the tolerance of the previous one.
    double racine = m_pH, racineAvant = m_pH;
    // Each volume from its index, so that the last point is the burette's volume exactly and none lies
    // beyond it.
    for (int i = 1; i <= points; ++i) {
        const double v = m_vMax * i / points;
        Melange(v);
        const double droite = 2.0 * racine - racineAvant;
        const double depart = i > 2 && std::isfinite(droite) ? droite : m_pH;
        racineAvant = racine;
        m_pH = calculPH(v, m_pH, false, depart, racine);
        AjoutePoint(resultat);
    }
    return 1;
}

int CPbAcide::CalculRequetes(std::vector<std::string>& requetes) {
    RepondreRequetesDosage(requetes, 0.0, m_vMax, [this](double v, std::vector<double>& point) {
        // The exact root: the curve's pH, halved to its tolerance, moves by steps that a search of a pH would
        // never close on.
        Melange(v);
        double racine = 7.0;
        const double pH = calculPH(v, 0.0, true, 7.0, racine);
        m_pH = std::isfinite(racine) ? racine : pH;
        remplirLigne();
        point.assign({m_v, m_pH});
        point.insert(point.end(), m_ligne.begin() + 3, m_ligne.end());
        return true;
    });
    return 1;
}

void CPbAcide::AjoutePoint(CResultat& resultat) {
    remplirLigne();
    resultat.AddPoint(m_ligne.data(), static_cast<int>(m_ligne.size()));
}

void CPbAcide::remplirLigne() {
    const double h = std::pow(10.0, -m_pH);
    // Kw / h is 10^(pH - 14) to its last digits, without a second power.
    const double oh = m_ke / h;
    m_ligne.assign({m_v, m_pH, 0.0, h, oh});
    double conductivite = m_lambdaH * h + m_lambdaOH * oh;
    // Each form from the powers of h built up once per species, and the conductivity from the same values.
    for (const Acide& a : m_acides) {
        double somme = 0.0;
        if (a.condense) {
            const double rapport = h * a.inverses[0];
            double q = rapport * rapport;
            double r = a.c;
            if (std::isfinite(q))
                r = 2.0 * a.c / (1.0 + std::sqrt(1.0 + 8.0 * q * a.c));
            else
                q = 0.0;
            const double dimere = q * r * r;
            for (int j = 0; j < a.colonnes; ++j)
                m_ligne.push_back(j == 0 ? r : dimere);
            somme = r * a.gammas[0] + dimere * a.gammas[1];
        } else {
            std::array<double, 5> termes{1.0};
            double d = 1.0, puissance = 1.0;
            for (int j = 1; j <= a.n; ++j) {
                puissance *= h;
                termes[static_cast<std::size_t>(j)] = puissance * a.inverses[static_cast<std::size_t>(j - 1)];
                d += termes[static_cast<std::size_t>(j)];
            }
            const double r = a.c / d;
            std::array<double, 5> formes{};
            for (int j = 0; j <= a.n; ++j) {
                formes[static_cast<std::size_t>(j)] = r * termes[static_cast<std::size_t>(j)];
                somme += formes[static_cast<std::size_t>(j)] * a.gammas[static_cast<std::size_t>(j)];
            }
            // Columns beyond the four acidities the species can hold repeat the base form.
            for (int j = 0; j < a.colonnes; ++j)
                m_ligne.push_back(j <= a.n ? formes[static_cast<std::size_t>(j)] : r);
        }
        conductivite += somme;
    }
    m_ligne[2] = conductivite;
}
