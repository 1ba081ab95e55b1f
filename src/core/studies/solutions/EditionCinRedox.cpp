/*
 * Works out what a dialog for redox systems shows and accepts, from plain values and without
 * touching any control. The states read from the equation and the species base decide the visible
 * rows; the assistant functions convert between departures in volts and the pair alpha, log j0,
 * one in each direction; the last check rejects values outside their range. The functions share no
 * state, and results come back by value or through reference parameters.
 */
#include "core/studies/solutions/EditionCinRedox.h"

#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/DataCinRedox.h"
#include "core/studies/solutions/DataCinRedoxListe.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

EtatsCinRedox GetEtatsCinRedox(const CDataEquationRedox& equation, const CSorvekDataBase* base) {
    EtatsCinRedox e;
    e.etatOx = equation.GetEtatOx(base);
    e.etatRed = equation.GetEtatRed(base);
    e.autre = equation.m_idAutre >= 1;
    e.etatAutre = e.autre ? equation.GetEtatAutre(base) : 1;
    e.n = equation.m_nNernst;
    if (base) {
        const CDataEspece* red = base->GetEspeceById(equation.GetIdRed());
        // Stays false without a base or when the reductant is not found in it, so the Flade row
        // needs a species that was really looked up.
        e.metal = red && red->m_etat == kEtatSolide && red->m_degre == 0.0;
    }
    return e;
}

VisibiliteCinRedox GetVisibiliteCinRedox(int mode, const EtatsCinRedox& etats, bool cocheOx, bool cocheRed,
                                         bool cocheAutre, bool cocheFlade) {
    VisibiliteCinRedox v;
    if (mode != 1 && mode != 2 && mode != 5) return v;
    v.ox = EnSolution(etats.etatOx);
    v.red = EnSolution(etats.etatRed);
    v.autre = etats.autre && EnSolution(etats.etatAutre);
    v.cinetique = true;
    // The limits cross over: the oxidation plateau comes from the reductant's diffusion, so a
    // solid reductant beside a dissolved oxidant hides this row and shows the limiteRed one.
    v.limiteOx = v.red;
    v.valeurLimiteOx = v.limiteOx && cocheOx;
    v.limiteRed = v.ox;
    v.valeurLimiteRed = v.limiteRed && cocheRed;
    v.limiteAutre = v.autre;
    v.valeurLimiteAutre = v.limiteAutre && cocheAutre;
    v.flade = etats.metal;
    v.valeursFlade = v.flade && cocheFlade;
    return v;
}

bool LibelleEspeceCinRedox(int etat, const std::string& formule, std::string& libelle, std::string& unite) {
    if (etat == kEtatSolution) {
        libelle = "(" + formule + ") = ";
        unite = "mol/L";
        return true;
    }
    if (etat == kEtatGaz) {
        libelle = "p(" + formule + ") = ";
        unite = "bar";
        return true;
    }
    return false;
}

std::array<int, 2> SourcesAjoutContenu(int onglet, const std::array<int, 3>& tailles) {
    static constexpr int kCandidats[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    std::array<int, 2> sources{-1, -1};
    if (onglet < 0 || onglet > 2) return sources;
    int k = 0;
    // Empty lists are skipped and the rest move to the front: for tab 1 with sizes {0, 4, 2}, list
    // 0 drops out and the result is {2, -1}.
    for (int liste : kCandidats[onglet])
        if (tailles[static_cast<std::size_t>(liste)] > 0) sources[static_cast<std::size_t>(k++)] = liste;
    return sources;
}

std::string LegendeSourceContenu(int liste) {
    switch (liste) {
    case 0:
        return "Etude gén.";
    case 1:
        return "Electrode 1";
    case 2:
        return "Electrode 2";
    default:
        return {};
    }
}

void AjouterSystemeCinRedox(CDataCinRedoxListe& liste, const CDataCinRedox& systeme) {
    CDataCinRedox copie(systeme);
    // Set on the copy, so the source system keeps its own pH.
    copie.m_pH = liste.m_pH;
    liste.Add(copie);
}

void DepartsAssistant(double logJ0, double alpha, int n, double& departOx, double& departRed) {
    departOx = kDepartRapide;
    departRed = kDepartRapide;
    if (!IsSystemeLent(logJ0) || n <= 0) return;
    // For log j0 = -5, alpha = 0.5 and n = 1, L is 2 ln 10, about 4.605, and each departure is
    // 4.605 / 25, about 0.184 V.
    const double L = (kLogJ0Rapide - logJ0) * std::log(10.0);
    // Alpha at 0 or 1 would put a departure at infinity: the field shows 0.5 for a stored 0.
    if (alpha > 0.0 && alpha < 1.0) {
        departOx = L / ((1.0 - alpha) * n * kFacteurAssistant);
        departRed = L / (alpha * n * kFacteurAssistant);
    }
}

bool ParametresAssistant(bool lent, double departOx, double departRed, int n, double& alpha, double& logJ0,
                         std::string& erreur) {
    if (!lent) {
        alpha = 0.5;
        logJ0 = kLogJ0Rapide;
        return true;
    }
    if (departOx <= 0.0) {
        erreur = "L'écart en oxydation d'un système lent doit être strictement positif.";
        return false;
    }
    if (departRed <= 0.0) {
        erreur = "L'écart en réduction d'un système lent doit être strictement positif.";
        return false;
    }
    // The field shows alpha with three significant digits, and log J° is computed from what it shows.
    LireNombreSaisi(FormatNombre(departOx / (departOx + departRed), 0, 3), alpha);
    // Inverse of DepartsAssistant: two departures of 0.184 V give alpha 0.5 and bring log j0 back
    // to about -5. Alpha is the ratio above because (1 - alpha) * departOx equals alpha *
    // departRed.
    logJ0 = kLogJ0Rapide - kFacteurAssistant * (1.0 - alpha) * std::max(n, 1) * departOx / std::log(10.0);
    return true;
}

bool VerifierSystemeCinRedox(const CDataCinRedox& s, std::string& erreur) {
    if (s.m_cOx < 0.0 || s.m_cRed < 0.0 || s.m_cAutre < 0.0) {
        const char* champ = s.m_cOx < 0.0 ? "[Ox]" : s.m_cRed < 0.0 ? "[Red]" : "[xxx]";
        erreur = std::string("La concentration ") + champ + " ne peut pas être négative.";
        return false;
    }
    if (s.m_alpha < 0.0 || s.m_alpha > 1.0) {
        erreur = "alpha doit être compris entre 0 et 1.";
        return false;
    }
    return true;
}
