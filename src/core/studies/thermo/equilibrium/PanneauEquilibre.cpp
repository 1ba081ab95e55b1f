/*
 * Turns the amounts and conditions typed by the user into the texts of an equilibrium panel.
 * CalculPanneau drives the work: it gets K from KPanneau, loads the conditions into the reaction
 * owned by the CEquilibre, runs the extent search, then formats amounts, pressures and affinity.
 * The reaction is shared, mutable state, so the order of these calls matters: K is settled before
 * the conditions are stored, and the species are moved back to equilibrium after the initial
 * quotient is taken.
 */
#include "core/studies/thermo/equilibrium/PanneauEquilibre.h"

#include "core/species/DataEspece.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {
bool a298K(double t) {
    return std::fabs(t - kTemperatureStandard) < 0.001;
}
} // namespace

bool KPanneau(CEquilibre& equilibre, double t, double& k) {
    CReaction& r = equilibre.GetReaction();
    if (r.IsEmpty()) return false;
    if (a298K(t)) {
        // Index 3 is K at 298 K and index 8 below is K(T), in the numbering of
        // CReaction::GetValeur.
        if (r.IsInconnue(3)) return false;
        k = r.GetK298();
    } else {
        // Values typed at T (K(T), DrG(T)...) hold for the reaction's own temperature: they are recomputed
        // from those at 298 K only when the temperature changed.
        if (std::fabs(r.GetTemperature() - t) > 1e-9) r.CalculValeursT(t);
        if (r.IsInconnue(8)) return false;
        k = r.GetKTValeur();
    }
    return std::isfinite(k) && k > 0.0;
}

void TexteAffinite(double quotient, double k, double t, std::string& pi, std::string& affinite,
                   SensEvolution& sens) {
    pi = FormatNombre(quotient, 0, 3);
    if (quotient <= 1e-10) {
        pi = "0";
        affinite = "+ INFINI";
        sens = SensEvolution::direct;
        return;
    }
    if (quotient >= 1e10) {
        pi = "INFINI";
        affinite = "- INFINI";
        sens = SensEvolution::inverse;
        return;
    }
    // With K = 2 the band is 0.002 wide on each side: a quotient of 2.001 reads "0", one of 2.003
    // goes on to the logarithm.
    if (std::fabs(quotient - k) < 0.001 * k) {
        affinite = "0";
        sens = SensEvolution::aucun;
        return;
    }
    // RT ln(K/Q) in J/mol, positive when Q is below K; the division by 1000 gives the kJ/mol
    // shown.
    const double a = kRJoule * t * std::log(k / quotient);
    affinite = FormatNombreFixe1(a / 1000.0);
    sens = a >= 5.0 ? SensEvolution::direct : a <= -5.0 ? SensEvolution::inverse : SensEvolution::aucun;
}

CResultatsPanneau CalculPanneau(CEquilibre& equilibre, const CEntreesPanneau& e) {
    CResultatsPanneau res;
    CReaction& r = equilibre.GetReaction();
    const int n = r.GetSize();
    const int montres = std::min(n, kEspecesPanneau);
    std::vector<double> quantites(static_cast<std::size_t>(n), 0.0);
    // Surplus entries are ignored and missing ones stay at 0, so a list of another length than the
    // species shown is accepted.
    for (int i = 0; i < montres && i < static_cast<int>(e.quantites.size()); ++i)
        quantites[std::size_t(i)] = e.quantites[std::size_t(i)];
    for (double q : quantites)
        if (q < 0.0) {
            res.etat = EtatPanneau::quantiteNegative;
            return res;
        }
    const double nInerte = e.inerte ? std::max(0.0, e.nInerte) : 0.0;
    // The placeholders are written before K is looked up, so that the early returns below already
    // carry a full set of texts.
    res.nEquilibre.assign(std::size_t(montres), kTexteInconnu);
    res.pPartielles.assign(std::size_t(montres), "");
    res.nCopie.assign(std::size_t(montres), 0.0);
    res.pi = res.affinite = res.pInitiale = res.pFinale = res.avancement = kTexteInconnu;
    res.nInerte = e.inerte ? FormatNombre(nInerte, 0, 3) : "";
    for (int i = 0; i < montres; ++i)
        if (r.GetAt(i)->GetEtat(e.t) == kEtatGaz) res.gaz = true;

    double k = 0.0;
    // This must precede SetConditions, which overwrites the reaction's temperature: KPanneau
    // compares the old temperature with e.t to decide whether K(T) has to be recomputed.
    const bool kConnue = KPanneau(equilibre, e.t, k);
    r.SetFlagInerte(e.inerte ? 1 : 0);
    r.SetConditions(e.pressionConstante, e.p, e.v, e.t, kConnue ? k : r.GetK(), quantites, nInerte, 0.0);
    r.GetEspeceInerte().SetNbMoles(nInerte);
    if (!kConnue) {
        res.etat = EtatPanneau::kInconnue;
        return res;
    }
    // The panel's numbers are stored with the study: the same data must give them again, bit for bit.
    const bool trouve = r.CalculEquilibre(true) > 0;
    // The quotient of the initial state, with the pressure the computation set at constant volume.
    const double quotient = r.GetQuotient(0.0, e.pressionConstante, r.GetPression(), e.v, e.t, nInerte, 0.0);
    TexteAffinite(quotient, k, e.t, res.pi, res.affinite, res.sens);
    if (!trouve) {
        res.etat = EtatPanneau::echec;
        res.pi = kTexteInconnu;
        return res;
    }
    // GetQuotient moved the amounts to extent 0: put them back at equilibrium.
    const double xi = r.GetAvancementEquilibre();
    for (int i = 0; i < n; ++i)
        r.GetAt(i)->SetAvancement(xi);
    // Scaled by the largest possible extent: for 1 mol of extent, less than 1e-10 mol counts as a
    // trace.
    const double seuil = 1e-10 * r.GetAvancementMax();
    // The gas total counts the inert gas; at constant volume the final pressure is that of every gas.
    double nGaz = nInerte;
    for (int i = 0; i < n; ++i)
        if (r.GetAt(i)->GetEtat(e.t) == kEtatGaz) nGaz += r.GetAt(i)->GetNbMoles();
    // pV = nRT at constant volume, with a zero pressure rather than a division when the volume is
    // not positive.
    const double pFinale = e.pressionConstante ? e.p : (e.v > 0.0 ? nGaz * kRLitreBar * e.t / e.v : 0.0);
    const auto pressionPartielle = [&](double ni) { return nGaz > 0.0 ? ni / nGaz * pFinale : 0.0; };
    for (int i = 0; i < montres; ++i) {
        const CEspeceReaction& espece = *r.GetAt(i);
        const double ni = espece.GetNbMoles();
        const int etat = espece.GetEtat(e.t);
        std::string texte;
        if (ni < seuil)
            texte = etat == kEtatGaz || etat == kEtatSolution ? "eps" : "0";
        else
            texte = FormatNombre(ni, 0, 3);
        res.nEquilibre[std::size_t(i)] = texte;
        res.nCopie[std::size_t(i)] = ni < seuil ? 0.0 : ni;
        if (etat == kEtatGaz) res.pPartielles[std::size_t(i)] = FormatNombreFixe3(pressionPartielle(ni));
    }
    if (e.inerte) res.pInerte = FormatNombreFixe3(pressionPartielle(nInerte));
    res.pInitiale = FormatNombreFixe3(r.GetPression());
    res.pFinale = FormatNombreFixe3(pFinale);
    res.avancement = FormatNombre(xi, 0, 3);
    res.etat = EtatPanneau::calcule;
    return res;
}

// At 298 K all four flags stay false. Elsewhere K and DrG always switch to their values at T,
// while DrH and DrS do so only if they vary with temperature.
ChoixValeursT ChoixEditsValeurs(double t, bool independantsDeT) {
    ChoixValeursT c;
    if (a298K(t)) return c;
    c.k = c.drG = true;
    c.drH = c.drS = !independantsDeT;
    return c;
}
