#pragma once

#include "core/species/DataThermo.h"
#include "core/studies/thermo/equilibrium/EspeceReaction.h"

#include <cmath>
#include <memory>
#include <string>

namespace thermo_test {

// A substance with constant heat capacities whose solid, liquid and gas data agree through the latent
// heats: J/mol, J/(K.mol), K. Its state at 298 K is the lowest one below the transitions.
struct Substance {
    std::string formule = "X";
    double h298 = -100000.0; // of the state at 298 K
    double s298 = 50.0;
    double cs = 30.0, cl = 45.0, cg = 35.0;
    double tfus = 400.0, tvap = 600.0;
    double lfus = 10000.0, lvap = 30000.0;
    double g298 = -110000.0;
};

// Builds the record: the data of every state above the one at 298 K carried along the heating path, so
// that the record's own values at T are consistent with the same path.
inline CDataThermo Record(const Substance& s, int id = 1) {
    CDataThermo d;
    d.m_id = id;
    d.m_formule = s.formule;
    d.m_tfus = s.tfus;
    d.m_tvap = s.tvap;
    d.m_lfus = s.lfus;
    d.m_lvap = s.lvap;
    d.m_cp0 = {s.cs, s.cl, s.cg, 0.0};
    const int etat298 = 298.0 <= s.tfus ? kEtatSolide : (298.0 <= s.tvap ? kEtatLiquide : kEtatGaz);
    double h = s.h298, e = s.s298;
    if (etat298 == kEtatSolide) {
        d.m_etats = 2 | 4 | 8;
        d.m_deltaFH0[0] = h;
        d.m_s0[0] = e;
        d.m_deltaFG0[0] = s.g298;
        // Liquid data at 298 K extrapolated from the melting point.
        const double hl = h + s.cs * (s.tfus - 298) + s.lfus - s.cl * (s.tfus - 298);
        const double sl = e + s.cs * std::log(s.tfus / 298) + s.lfus / s.tfus - s.cl * std::log(s.tfus / 298);
        d.m_deltaFH0[1] = hl;
        d.m_s0[1] = sl;
        h = hl;
        e = sl;
    } else {
        d.m_etats = etat298 == kEtatLiquide ? (4 | 8) : 8;
        d.m_deltaFH0[etat298 == kEtatLiquide ? 1 : 2] = h;
        d.m_s0[etat298 == kEtatLiquide ? 1 : 2] = e;
        d.m_deltaFG0[etat298 == kEtatLiquide ? 1 : 2] = s.g298;
        if (etat298 == kEtatLiquide) d.m_tfus = 0.0;
        if (etat298 == kEtatGaz) d.m_tfus = d.m_tvap = 0.0;
    }
    if (etat298 != kEtatGaz) {
        d.m_deltaFH0[2] = h + s.cl * (s.tvap - 298) + s.lvap - s.cg * (s.tvap - 298);
        d.m_s0[2] = e + s.cl * std::log(s.tvap / 298) + s.lvap / s.tvap - s.cg * std::log(s.tvap / 298);
    }
    return d;
}

inline std::unique_ptr<CEspeceReaction> Espece(const Substance& s, double nu, double n0, int id = 1) {
    auto e = std::make_unique<CEspeceReaction>(Record(s, id));
    e->SetCoefficient(nu);
    e->SetQuantiteInitiale(n0);
    return e;
}

// H(T) - H(298) and S(T) - S(298) of the substance, stepped along its heating curve in small midpoint
// steps with each latent heat added as its temperature is crossed; independent of the closed forms.
inline void Integrer(const Substance& s, double t, double& dh, double& ds) {
    dh = 0.0;
    ds = 0.0;
    const int pas = 100000;
    const double dt = (t - 298.0) / pas;
    bool fondu = 298.0 > s.tfus, vaporise = 298.0 > s.tvap;
    for (int i = 0; i < pas; ++i) {
        const double milieu = 298.0 + (i + 0.5) * dt;
        if (!fondu && milieu > s.tfus) {
            dh += s.lfus;
            ds += s.lfus / s.tfus;
            fondu = true;
        }
        if (!vaporise && milieu > s.tvap) {
            dh += s.lvap;
            ds += s.lvap / s.tvap;
            vaporise = true;
        }
        const double cp = vaporise ? s.cg : (fondu ? s.cl : s.cs);
        dh += cp * dt;
        ds += cp * dt / milieu;
    }
}

} // namespace thermo_test
