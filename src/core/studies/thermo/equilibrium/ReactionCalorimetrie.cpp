/*
 * Finds a reaction's final temperature, its heat or its final pressure from balances in which the
 * heat released warms the calorimeter (capacite) and the species present. The constant-pressure
 * and constant-volume temperatures share temperatureFinale, and CalcExplosion turns the
 * constant-volume one into a pressure. CalcDeltaRH solves the same kind of balance the other way,
 * for the heat. Results come back through reference arguments, and the return value tells whether
 * they can be used.
 */
#include "core/studies/thermo/equilibrium/Reaction.h"

#include <cmath>

// The heat balances of the calorimetry study. Heat capacities of the species are those of their amounts at
// the extent reached; water is the one species allowed to boil on the way.

namespace {
constexpr double kTEbullitionSeuil = 373.0;
constexpr double kTEauVapeur = 373.15;
constexpr double kTEchec = 100000.0;
constexpr double kTolerance = 1e-6;
} // namespace

// Tries a balance without boiling first and keeps its answer below kTEbullitionSeuil; otherwise
// starts again with water vaporised. tf may be written even when false is returned.
bool CReaction::temperatureFinale(double deltaH, double ti, double capacite, double rendement,
                                  bool volumeConstant, double& tf) {
    const double avancement = rendement * GetAvancementMax();
    const double q = avancement * deltaH * 1000.0;
    const auto k = [&](CEspeceReaction& e) {
        return volumeConstant ? e.GetCvNbMoles(avancement) : e.GetCpNbMoles(avancement);
    };
    const auto g = [&](CEspeceReaction& e) {
        return volumeConstant ? e.GetCvNbMolesHaut(avancement) : e.GetCpNbMolesHaut(avancement);
    };
    double somme = capacite;
    for (auto& e : m_especes)
        somme += k(*e);
    // A zero sum would divide by zero below, so tf takes the failure value instead.
    if (somme == 0.0 || !std::isfinite(somme)) {
        tf = kTEchec;
        return false;
    }
    // With q = -20000 J and somme = 500 J/K, 298 K gives 298 + 40 = 338 K, which is kept as it is
    // below 373.
    const double estimation = ti - q / somme;
    if (estimation < kTEbullitionSeuil) {
        tf = estimation;
        return estimation > 0.0;
    }
    // The balance is solved as tf = n / d: a body of constant capacity C starting at ti adds C *
    // ti to n and C to d.
    double n = ti * capacite - q;
    double d = capacite;
    const int w = GetIndexEau();
    bool eauLiquide = false;
    double tvapEau = 0.0;
    if (w >= 0) {
        auto& eau = *m_especes[static_cast<std::size_t>(w)];
        const double gw = g(eau);
        if (ti > kTEauVapeur) {
            n += gw * ti;
        } else {
            eauLiquide = true;
            tvapEau = eau.m_tvap;
            const double nEau = eau.GetNbMolesAvancement(avancement, kTolerance);
            // At constant volume the vapour does no work against the surroundings, so R * T per
            // mole is taken off the enthalpy of vaporisation.
            const double lvap = eau.GetDeltaHVap() * 1000.0 - (volumeConstant ? tvapEau * kRJoule : 0.0);
            n -= nEau * lvap;
            n -= k(eau) * (tvapEau - ti);
            // Water is warmed to tvapEau, vaporised, then heated as vapour from there. For one
            // mole with k = 75, gw = 34, lvap = 40700, q = -100000, ti = 298 and nothing else, n
            // is about 66351 and tf about 1951.5 K.
            n += gw * tvapEau;
        }
        d += gw;
    }
    for (int i = 0; i < GetSize(); ++i) {
        if (i == w) continue;
        const double ki = k(*m_especes[static_cast<std::size_t>(i)]);
        n += ki * ti;
        d += ki;
    }
    if (d == 0.0) {
        tf = kTEchec;
        return false;
    }
    tf = n / d;
    // Heat that cannot boil all the water leaves it boiling, not below its boiling point.
    if (eauLiquide && tf < tvapEau) tf = tvapEau;
    return tf > 0.0 && std::isfinite(tf);
}

bool CReaction::CalcTemperatureFinale(double deltaH, double ti, double capacite, double rendement, double& tf) {
    return temperatureFinale(deltaH, ti, capacite, rendement, false, tf);
}

bool CReaction::CalcTemperatureFinaleCv(double deltaU, double ti, double capacite, double rendement,
                                        double& tf) {
    return temperatureFinale(deltaU, ti, capacite, rendement, true, tf);
}

// No extent means no heat per mole, so deltaH is left untouched. The result is not divided by
// 1000, whereas temperatureFinale multiplies its own deltaH by 1000.
bool CReaction::CalcDeltaRH(double ti, double tf, double capacite, double rendement, double& deltaH) {
    const double avancement = rendement * GetAvancementMax();
    if (avancement == 0.0) return false;
    if (tf < kTEbullitionSeuil) {
        double somme = capacite;
        for (auto& e : m_especes)
            somme += e->GetCpNbMoles(avancement);
        deltaH = -(tf - ti) * somme / avancement;
        return true;
    }
    double q = (tf - ti) * capacite;
    const int w = GetIndexEau();
    if (w >= 0) {
        auto& eau = *m_especes[static_cast<std::size_t>(w)];
        const double gw = eau.GetCpNbMolesHaut(avancement);
        if (ti > kTEauVapeur) {
            q += gw * (tf - ti);
        } else {
            q += eau.GetNbMolesAvancement(avancement, kTolerance) * eau.GetDeltaHVap() * 1000.0 +
                 eau.GetCpNbMoles(avancement) * (eau.m_tvap - ti) + gw * (tf - eau.m_tvap);
        }
    }
    for (int i = 0; i < GetSize(); ++i)
        if (i != w) q += m_especes[static_cast<std::size_t>(i)]->GetCpNbMoles(avancement) * (tf - ti);
    deltaH = -q / avancement;
    return true;
}

// Takes the full extent, without a yield. The heat warms the calorimeter from ti, but the
// reactants marked for heating from m_t, with their capacities read at ti.
bool CReaction::CalcAutoEntretenue(double deltaH, double ti, double capacite, double& tf) {
    double n = ti * capacite - GetAvancementMax() * deltaH * 1000.0;
    double d = capacite;
    for (const auto& e : m_especes) {
        if (e->GetCoefficient() >= 0.0 || e->GetChauffe() != 1) continue;
        const double c = e->GetQuantiteInitiale() * e->GetCp(ti);
        n += m_t * c;
        d += c;
    }
    if (d == 0.0) {
        tf = kTEchec;
        return false;
    }
    tf = n / d;
    return tf > 0.0 && std::isfinite(tf);
}

bool CReaction::CalcExplosion(double deltaU, double ti, double capacite, double rendement, double& tf,
                              double& pf) {
    if (!(m_p > 0.0) && !(m_v > 0.0)) return false;
    if (!CalcTemperatureFinaleCv(deltaU, ti, capacite, rendement, tf)) return false;
    const double avancement = rendement * GetAvancementMax();
    const double ng0 = GetNbMolesGazInitial(m_t);
    const double ngf = GetNbMolesGazAvancement(tf, avancement, kTolerance);
    if (m_v > 0.0) {
        // Equal to ngf.P0.Tf/(ng0.Ti) with P0 from the ideal-gas law, and defined without gas at the start.
        pf = ngf * kRJoule * tf / (100.0 * m_v);
        return true;
    }
    // Without a volume the pressure is scaled from m_p by the ratio of n * T, which needs gas at
    // the start.
    if (!(ng0 > 0.0) || !(ti > 0.0)) return false;
    pf = ngf * m_p * tf / (ng0 * ti);
    return true;
}
