#include "core/studies/titration/PbAcide.h"

#include "core/simulation/Simulation.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/Resultat.h"

#include <algorithm>
#include <cmath>

CPbAcide::CPbAcide(int n) : m_n(n), m_becher(n), m_burette(n), m_melange(n) {}

int CPbAcide::GetNbPointsPrecision(int precision) {
    static constexpr int kPoints[] = {10, 20, 50, 100, 150, 200, 250, 500, 750, 1000};
    return precision >= 1 && precision <= 10 ? kPoints[precision - 1] : 50;
}

void CPbAcide::SetProbleme(double v0, double vMax, const vecteur& concentrationsBecher,
                           const vecteur& concentrationsBurette, const CEspecePbListe& especes) {
    m_v0 = v0 > 0.0 ? v0 : 10.0;
    m_vMax = vMax;
    m_becher = concentrationsBecher;
    m_burette = concentrationsBurette;
    m_especes = especes;
    const CEspecePb* proton = m_especes.GetAt(0);
    m_c0b = proton ? proton->m_quantiteBecher * 1000.0 / m_v0 : 0.0;
    m_c0t = proton ? proton->m_concentrationBurette : 0.0;
    m_tolerance = 0.001;
    m_ke = 1e-14;
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataEspece* h = base ? base->GetEspeceByFormuleBase("H+", "H+") : nullptr;
    const CDataEspece* oh = base ? base->GetEspeceByFormuleBase("HO-", "OH-") : nullptr;
    m_lambdaH = h ? h->m_gamma[0] : 0.0;
    m_lambdaOH = oh ? oh->m_gamma[0] : 0.0;
    for (int i = 1; i < m_especes.GetSize(); ++i)
        m_especes.GetAt(i)->CalculConstantesAcidite();
}

void CPbAcide::Melange(double v) {
    m_v = v;
    for (int i = 0; i < m_melange.GetSize(); ++i)
        m_melange.GetElement(i) = (m_becher.GetElement(i) * m_v0 + m_burette.GetElement(i) * v) / (m_v0 + v);
}

double CPbAcide::BilanProtons(double pH) const {
    const double h = std::pow(10.0, -pH);
    double s = h - m_ke / h;
    for (int i = 1; i < m_especes.GetSize(); ++i) {
        const CEspecePb* e = m_especes.GetAt(i);
        const double c = m_melange.GetElement(i);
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
    while (haut - bas > m_tolerance) {
        const double milieu = (bas + haut) * 0.5;
        if (Equation(v, milieu) >= 0.0)
            bas = milieu;
        else
            haut = milieu;
    }
    return (bas + haut) * 0.5;
}

int CPbAcide::Calcul(CResultat& resultat, const CSimulation& simulation) {
    const int points = GetNbPointsPrecision(simulation.GetPrecision());
    m_pas = m_vMax / points;

    Melange(1.0);
    const double pH1 = CalculPH(1.0, 0.0, true);
    Melange(0.0);
    m_pH = CalculPH(0.0, 0.0, true);
    m_descendant = pH1 < m_pH;

    // Each volume from its index, so that the last point is the burette's volume exactly and none lies
    // beyond it.
    for (int i = 1; i <= points; ++i) {
        const double v = m_vMax * i / points;
        Melange(v);
        m_pH = CalculPH(v, m_pH, false);
        AjoutePoint(resultat);
    }
    return 1;
}

void CPbAcide::AjoutePoint(CResultat& resultat) {
    resultat.AddPoint();
    const int i = resultat.m_nbPoints - 1;
    const double h = std::pow(10.0, -m_pH);
    const double oh = std::pow(10.0, m_pH - 14.0);
    double conductivite = m_lambdaH * h + m_lambdaOH * oh;
    for (int k = 1; k < m_especes.GetSize(); ++k)
        conductivite += m_especes.GetAt(k)->GetConductivite(m_melange.GetElement(k), m_pH);
    resultat.SetValue(0, i, m_v);
    resultat.SetValue(1, i, m_pH);
    resultat.SetValue(2, i, conductivite);
    resultat.SetValue(3, i, h);
    resultat.SetValue(4, i, oh);
    int s = 5;
    for (int k = 1; k < m_especes.GetSize(); ++k) {
        const CEspecePb* e = m_especes.GetAt(k);
        for (int j = 0; j <= e->m_nbHMax; ++j)
            resultat.SetValue(s++, i, e->GetConcentrationForme(j, m_melange.GetElement(k), m_pH));
    }
}
