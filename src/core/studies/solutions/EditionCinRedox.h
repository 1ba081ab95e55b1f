#pragma once

#include <array>
#include <string>

class CDataCinRedox;
class CDataCinRedoxListe;
class CDataEquationRedox;
class CSorvekDataBase;

// The rules of the intensity-potential set-up dialog that are more than wiring: which rows a system shows,
// where "Ajouter contenu" copies from, how the kinetic assistant's answers become alpha and log10 j0, and
// the checks of the edited values.

// What the species database says of the species of a system (states: 0 dissolved, 1 solid, 2 liquid, 3 gas).
struct EtatsCinRedox {
    int etatOx = 0;
    int etatRed = 0;
    int etatAutre = 1; // 1 without a third species
    bool autre = false;
    // The reductant is a solid of oxidation degree 0.
    bool metal = false;
    int n = 1;
};
EtatsCinRedox GetEtatsCinRedox(const CDataEquationRedox& equation, const CSorvekDataBase* base);

// Dissolved or gaseous: the species has a concentration (or a pressure) and may diffuse.
inline bool EnSolution(int etat) {
    return etat == 0 || etat == 3;
}

// The rows of the editing area. Modes: 0 none, 1 consultation, 2 modification, 5 and 6 addition (6 before
// an equation is chosen). The checks are those of the oxidation, reduction and other-species limits and of
// the Flade potential.
struct VisibiliteCinRedox {
    bool ox = false, red = false, autre = false;
    bool cinetique = false;
    bool limiteOx = false, valeurLimiteOx = false;     // 1769 and its value: diffusion of the reductant
    bool limiteRed = false, valeurLimiteRed = false;   // 1774 and its value: diffusion of the oxidant
    bool limiteAutre = false, valeurLimiteAutre = false;
    bool flade = false, valeursFlade = false;
};
VisibiliteCinRedox GetVisibiliteCinRedox(int mode, const EtatsCinRedox& etats, bool cocheOx, bool cocheRed,
                                         bool cocheAutre, bool cocheFlade);

// The label of a species row: "(X) = " with "mol/L" when dissolved, "p(X) = " with "bar" when gaseous;
// false for another state (the row is hidden and keeps its texts).
bool LibelleEspeceCinRedox(int etat, const std::string& formule, std::string& libelle, std::string& unite);

// The lists whose systems the two "Ajouter contenu" buttons copy into the list of that tab (-1 none), from
// the system counts of lists 0 to 2.
std::array<int, 2> SourcesAjoutContenu(int onglet, const std::array<int, 3>& tailles);
// "Etude gén.", "Electrode 1", "Electrode 2".
std::string LegendeSourceContenu(int liste);

// A system added or copied into a list takes that list's pH, so that its water currents are those of the
// list's solution.
void AjouterSystemeCinRedox(CDataCinRedoxListe& liste, const CDataCinRedox& systeme);

// --- the kinetic assistant ---------------------------------------------------------------------------------
// Its step is 50 per volt (not the 40 of the current law), as the teachers' tables were made with it.
inline constexpr double kFacteurAssistant = 50.0;
inline constexpr double kLogJ0Rapide = -3.0;
inline constexpr double kDepartRapide = 0.3; // V, both departures of a fast system

// Slow when log10 j0 is below -3 (exactly -3 is fast).
inline bool IsSystemeLent(double logJ0) {
    return logJ0 < kLogJ0Rapide;
}
// The distances from the Nernst potential at which the curve leaves the axis, from log10 j0, alpha and n.
void DepartsAssistant(double logJ0, double alpha, int n, double& departOx, double& departRed);
// Alpha (written with precision 3 and read back, as the field shows it) and log10 j0 from the answers;
// false, with the French reason, when a slow system's departure is not positive.
bool ParametresAssistant(bool lent, double departOx, double departRed, int n, double& alpha, double& logJ0,
                         std::string& erreur);

// The edited values of a system: false with the French message naming the field when a concentration is
// negative or alpha lies outside 0..1.
bool VerifierSystemeCinRedox(const CDataCinRedox& systeme, std::string& erreur);
