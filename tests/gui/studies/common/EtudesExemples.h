#pragma once

// Studies that several page tests set up the same way.

#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/solutions/DataCinRedox.h"
#include "core/studies/spectro/Spectro.h"
#include "core/studies/titration/Dosage.h"

#include <string>

// One compound in the beaker titrated by one in the burette, both of concentration in mol/L, volumes in mL.
inline CDosage DosageSimple(const std::string& nom, int becher, double cBecher, int burette, double cBurette,
                            double v0 = 10.0, double vBurette = 20.0) {
    CDosage d;
    d.SetNom(nom);
    d.SetDefini(1);
    d.m_v0 = v0;
    d.m_volumeBurette = vBurette;
    d.m_becher.Add(CSelection(becher, 0, cBecher, 0, 0));
    d.m_burette.Add(CSelection(burette, 0, cBurette, 0, 0));
    d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
    return d;
}

// Fe3+/Fe2+ of the intensity-potential study.
inline CDataCinRedox SystemeFer(double cOx, double cRed) {
    CDataCinRedox s;
    s.m_id = 12 * 1000 + 13;
    s.m_formuleOx = "Fe3+";
    s.m_formuleRed = "Fe2+";
    s.m_E0 = 0.77;
    s.m_nNernst = 1;
    s.m_coeffOx = -1;
    s.m_coeffRed = 1;
    s.m_j0 = -3.0;
    s.m_cOx = cOx;
    s.m_cRed = cRed;
    s.m_diffusionOx = 10.0;
    s.m_diffusionRed = 10.0;
    return s;
}

// An indicator whose acid and base spectra (350 to 650 nm by 50) cross.
inline const double kSpectreAcide[] = {0.2, 0.8, 0.5, 0.2, 0.1, 0.05, 0.0};
// One species of C0 in mol/L (kind 0) or g/L (kind 1) for the Beer-Lambert samples, A = 1.6 C0 at 500 nm.
inline CSpectro EspeceBeerLambert(double c0, int unite) {
    CSpectro s;
    s.SetNom("Permanganate");
    CDataSpectro& d = s.GetDataSpectro();
    d.SetType(CDataSpectro::kEspece);
    CSpectre sp;
    sp.SetLambda(400, 600, 100);
    sp.GetQuantite().m_type = unite;
    sp.GetQuantite().m_valeur = c0;
    sp.AddPoint(400, 0.2);
    sp.AddPoint(500, 0.8);
    sp.AddPoint(600, 0.1);
    d.Add(sp);
    s.SetDefini(1);
    return s;
}

inline const double kSpectreBase[] = {0.0, 0.05, 0.1, 0.3, 0.6, 0.9, 0.4};

inline CSpectro IndicateurBBT(double pKa) {
    CSpectro s;
    s.SetNom("BBT");
    CDataSpectro& d = s.GetDataSpectro();
    d.SetType(CDataSpectro::kIndicateur);
    d.SetPKa(pKa);
    for (const double* a : {kSpectreAcide, kSpectreBase}) {
        CSpectre spectre;
        spectre.SetLambda(350, 650, 50);
        spectre.GetQuantite().m_valeur = 1e-4;
        for (int i = 0; i < 7; ++i)
            spectre.AddPoint(350 + 50 * i, a[i]);
        d.Add(spectre);
    }
    s.SetDefini(1);
    return s;
}

// A -> B at the first order (k = 1), [A]0 = 1 mol/L, up to t = 50.
inline CMecanisme MecanismePremierOrdre() {
    CMecanisme m;
    m.SetNom("A vers B");
    LireEtapesMecanisme(m, {{"A -> B", "1"}}, false, false);
    m.GetEtapes().SetConcentrationInitiale(0, 1.0, false);
    m.SetTMax(50.0);
    m.SetPrecision(3);
    return m;
}
