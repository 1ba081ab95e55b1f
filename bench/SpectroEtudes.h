#pragma once

#include "core/studies/spectro/Spectro.h"

#include <cmath>

// An indicator measured from 400 to 700 nm by 1 nm (301 points), as the set-up dialog builds it: the acid form
// peaks at 430 nm, the basic one at 620 nm. Timed by the model's and the page's benchmarks.
inline CSpectro Indicateur301() {
    CSpectro e;
    e.SetNom("Bleu de bromothymol");
    CDataSpectro& d = e.GetDataSpectro();
    d.SetType(CDataSpectro::kIndicateur);
    d.SetPKa(7.1);
    for (int forme = 0; forme < 2; ++forme) {
        CSpectre s;
        s.SetNom(forme == 0 ? "BBT (forme acide)" : "BBT (forme basique)");
        s.SetLambda(400, 700, 1);
        s.GetQuantite().m_valeur = 1e-4;
        const double pic = forme == 0 ? 430.0 : 620.0;
        for (int i = 0; i <= 300; ++i) {
            const double ecart = (400.0 + i - pic) / 40.0;
            s.AddAbsorbance(1.2 * std::exp(-ecart * ecart));
        }
        d.Add(s);
    }
    e.SetDefini(1);
    return e;
}
