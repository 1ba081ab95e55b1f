#pragma once

#include <optional>
#include <string>
#include <vector>

class CCinetiqueReaction;
class CMecanisme;

// Rules of the kinetics pages and dialogs that are more than wiring: reading the species cells and the step
// grid, the default rate law, the titles of the followed quantity.

// A species cell of the mechanism page: a number, "," read as ".", with a "c" or "C" anywhere marking the
// species held constant ("0.5c" is 0.5 held constant). False for a text that holds no number.
bool LireCelluleConcentration(const std::string& texte, double& valeur, bool& constante);
// "0.500" or "0.500C".
std::string TexteCelluleConcentration(double valeur, bool constante);

// One row of the mechanism set-up grid as typed. The constant's exact value rides along while its cell
// still shows the text written for it: a constant shown rounded is kept, not read back from its text.
struct LigneEtape {
    std::string texte;
    std::string constante;
    std::optional<double> valeur = std::nullopt;
};

// Rebuilds the steps of the mechanism from the grid rows. A hidden column keeps, by row number, what the
// mechanism held (the constants as their exact doubles). Rows that make no step (CCinetiqueFormelleListe::
// RefusEtape, no named species as in "->", no positive constant) are left out; the texts of the non-empty
// ones are returned, and `messages` gets for each a French message naming it, so the user can be told. Each
// species that still exists keeps its initial concentration and its constant mark. With both columns hidden
// nothing changes.
std::vector<std::string> LireEtapesMecanisme(CMecanisme& mecanisme, const std::vector<LigneEtape>& lignes,
                                             bool mecanismeCache, bool constantesCache,
                                             std::vector<std::string>* messages = nullptr);
// The grid rows that show the mechanism: "Mécanisme caché !"/"Cachée" alone when both are hidden, else one
// row per step with "Réaction cachée" or "Cachée" in a hidden column.
std::vector<LigneEtape> LignesEtapesMecanisme(const CMecanisme& mecanisme, bool mecanismeCache,
                                              bool constantesCache);

// "k" followed by "[name]" for each reactant, in equation order ("k[A][B]").
std::string LoiVitesseParDefaut(const CCinetiqueReaction& reaction);
// The page's title of the followed quantity.
std::string TitreGrandeurSuivie(const CCinetiqueReaction& reaction);
// The species that holds "Excès" on the kinetics page: water written "H2O" with coefficient 1.
bool IsEspeceEnExces(const CCinetiqueReaction& reaction, int i);

class CDataAxe;

// The family dialogs' curve choices, by radio index: the kinetics study's six (the quantity, ln, 1/, d/dt,
// G(t + delta t) against G(t), a personal function) and the mechanism's five (no delta t).
int TransformationReseau(bool mecanisme, int choix);
// The radio index of a transformation code; -1 for a code that keeps the current choice.
int ChoixReseau(bool mecanisme, int transformation);
// "Grandeur étudiée : G. Tracer la courbe simulée :" and the radio texts of the kinetics family built on G.
std::string GroupeReseauCinetique(const std::string& g);
std::vector<std::string> LibellesReseauCinetique(const std::string& g);
// The kinetics y axis for that choice: transformation, parameter text and title built on G.
void EcrireAxeReseauCinetique(CDataAxe& axeY, int choix, const std::string& g, double deltaT,
                              const std::string& fonction);
// The x axis of both families: time, titled "t".
void EcrireAxeTempsReseau(CDataAxe& axeX);
// The species a curve selection names: "tous" (any case), empty or negative give the last one; otherwise the
// first field read as an integer ("2,3" gives 2).
int EspeceDeSelection(const std::string& selection, int nbEspeces);
// "Notez C1 la concentration en A, C2 celle en B."
std::string NoteEspecesMecanisme(const std::vector<std::string>& especes);
// The largest family or surface a study computes; beyond it the command is refused before any run.
inline constexpr int kMaxCourbesCinetique = 200;

// The 3D surface dialogs. The z title of the kinetics surface for a choice (0..5, 4 hidden), built on the
// quantity's symbol; of the mechanism surface (0..4) for species `espece` (empty for no valid species), where
// C1, c1... name the species: replaced from the highest number down, so that C10 names species 10.
std::string TitreSurfaceCinetique(int choix, const std::string& n, const std::string& fonction);
std::string TitreSurfaceMecanisme(int choix, const std::vector<std::string>& especes, int espece,
                                  const std::string& fonction);
// The transformation code of a surface choice: the families' codes, with 0 for the kinetics' hidden fifth.
int TransformationSurface(bool mecanisme, int choix);
// The checks of "Valider", every failed one's message in order (empty: accepted).
std::vector<std::string> VerifierSurface(const std::string& debut, const std::string& fin, bool parNombre,
                                         const std::string& nombre, const std::string& pas);

// The mechanism graph's main ordinate choices (C, ln C, 1/C, dC/dt, |dC/dt|, ln |dC/dt|, a personal function)
// and their codes; -1 (nothing stored yet) loads as the first choice, a code not offered as -1.
int TransformationAxeMecanisme(int choix);
int ChoixAxeMecanisme(int transformation);
// The species grid of the mechanism axis dialogs: "tous" (any case) ticks every row, otherwise the listed
// indexes inside the rows; back, every row ticked (or no row) is "tous", else the ticked indexes joined by ",".
std::vector<bool> CochesDeSelection(const std::string& selection, int nbEspeces);
std::string SelectionDeCoches(const std::vector<bool>& coches);

// The end of a surface command whose runs failed for some values (`omises`, "k1 = 0"): one message names them
// with the reason of the first failure. True when the surface holds values (`calculee`: at least one run
// gave its column), false when none did; true without a message when nothing failed.
bool TerminerSurface(const std::vector<std::string>& omises, const std::string& raison, bool calculee);
