#pragma once

#include <string>
#include <vector>

class CEquilibre;

// What the equilibrium page's reaction panel shows, computed from what the user typed. The page reads its
// fields into CEntreesPanneau, calls CalculPanneau and writes the texts back; no formula lives in the page.
inline constexpr int kEspecesPanneau = 6;
inline constexpr const char* kMessageQuantiteNegative =
    "Rectifiez les quantités initiales : une quantité de matière est négative !";
inline constexpr const char* kTexteInconnu = "---";

struct CEntreesPanneau {
    // Initial amounts (mol) of the species shown; the species beyond them start at 0.
    std::vector<double> quantites;
    bool inerte = false;
    double nInerte = 0.0; // mol of inert gas, read only when inerte
    bool pressionConstante = true;
    double p = 1.0;   // bar
    double v = 1.0;   // L
    double t = 298.0; // K
};

// Direction of evolution of the initial state.
enum class SensEvolution { aucun, direct, inverse, inconnu };

enum class EtatPanneau {
    calcule,          // the texts hold the equilibrium
    quantiteNegative, // refused before anything changed: the model and the texts keep theirs
    kInconnue,        // K(T) is unknown: every result reads "---"
    echec,            // no equilibrium was found: the results read "---", PI and the affinity are still shown
};

struct CResultatsPanneau {
    EtatPanneau etat = EtatPanneau::kInconnue;
    std::vector<std::string> nEquilibre;  // one per species shown
    std::vector<std::string> pPartielles; // bar, empty text for a species that is no gas at T
    std::vector<double> nCopie;           // the amounts the copy of the equilibrium state gives ("eps" is 0)
    std::string nInerte;                  // inert gas at equilibrium (its amount does not change)
    std::string pInerte;                  // its partial pressure at equilibrium
    std::string pi;
    std::string affinite;
    SensEvolution sens = SensEvolution::inconnu;
    std::string pInitiale;
    std::string pFinale;
    std::string avancement;
    bool gaz = false; // a species is a gas at T: the pressure rows are shown
};

// The value K the computation uses at T: K° within 0.001 K of 298 K, else K(T), the values at T brought up
// to T first when the reaction was at another temperature. False when it is unknown.
bool KPanneau(CEquilibre& equilibre, double t, double& k);

// Sets the conditions, computes the equilibrium and gives the panel's texts. A negative amount changes
// nothing and returns quantiteNegative (the caller shows kMessageQuantiteNegative).
CResultatsPanneau CalculPanneau(CEquilibre& equilibre, const CEntreesPanneau& entrees);

// The affinity text and direction from the quotient of the initial state, K and T (K): "+ INFINI" and
// direct for a quotient ≤ 1e-10, "- INFINI" and inverse from 1e10, "0" within 0.1 % of K, else kJ/mol with
// one decimal, no direction within ±5 J/mol.
void TexteAffinite(double quotient, double k, double t, std::string& pi, std::string& affinite,
                   SensEvolution& sens);

// Which edit of each pair (K, DrG, DrH, DrS) the first tab shows: true for the value at T, false for 298 K.
struct ChoixValeursT {
    bool k = false;
    bool drG = false;
    bool drH = false;
    bool drS = false;
};
ChoixValeursT ChoixEditsValeurs(double t, bool independantsDeT);
