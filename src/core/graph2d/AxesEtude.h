#pragma once

#include "core/graph2d/DataAxe.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDataGraphe;
class CDispatchGraphe;

// The studies' dialogs that choose what a graph's vertical axes show. Each study provides its own; the
// graph page chooses one by the graph's study type and mode.
enum class DialogueAxe : int {
    DosageAutomatiqueAxeY,
    DosageAcideAxeY,
    DosageRedoxAxeY,
    CinetiqueAxeY,
    MecanismeAxeY,
    EquilibreAxeY,
    DosageAutomatiqueAxeYY,
    DosageAcideAxeYY,
    DosageRedoxAxeYY,
    CinetiqueAxeYY,
    MecanismeAxeYY,
    EquilibreAxeYY,
};
inline constexpr int kNbDialoguesAxe = 12;

// None for a study type (or titration mode) that has no such dialog.
std::optional<DialogueAxe> ChoixDialogueAxeY(int typeEtude, int modeEtude);
std::optional<DialogueAxe> ChoixDialogueAxeYY(int typeEtude, int modeEtude);
// The class name of the study's dialog ("CDLOGGrapheDosageAcideAxeY").
const char* NomDialogueAxe(DialogueAxe dialogue);

// What a study's axis dialog receives; it changes the axes (and the secondary ordinate mode) it edits.
// Only the name lists the dialog uses are filled.
struct CDonneesAxes {
    CDataAxe abscisse;
    CDataAxe ordonnee;
    CDataAxe ordonneeSecondaire;
    int modeYY = 0;
    int modeEtude = 0;
    std::string texteEtude;
    std::array<std::vector<std::string>, 4> listes;
    std::vector<std::string> indicateurs;
    // The study keeps a student from its species' concentrations and amounts: the dialog leaves them out.
    bool concentrationsCachees = false;
};

// The registry of the studies' dialogs. A dialog runs modally and returns true on "Valider".
using DialogueAxeRunner = std::function<bool(CDonneesAxes& donnees)>;
class CDialoguesAxes {
public:
    void Register(DialogueAxe dialogue, DialogueAxeRunner runner);
    bool IsRegistered(DialogueAxe dialogue) const;
    // False (nothing shown) for a dialog no study registered.
    bool Execute(DialogueAxe dialogue, CDonneesAxes& donnees) const;

private:
    std::array<DialogueAxeRunner, kNbDialoguesAxe> m_runners;
};
// The application's registry, filled by the study pages' modules.
CDialoguesAxes& GetDialoguesAxes();

// The names of the species database's indicators of a kind (1 acid-base, 4 redox).
using NomsIndicateurs = std::function<std::vector<std::string>(int kind)>;

enum class ResultatAxe { AucunDialogue, Annule, Valide };

// A dialog may set what it was given to its own first choices as it shows it (an axis not chosen yet): confirmed
// untouched (d holds what it gives back, montre what it gave back before it ran), it gives back what it was
// given (donnees).
void RendSiInchange(CDonneesAxes& d, const CDonneesAxes& montre, const CDonneesAxes& donnees);

inline constexpr const char* kQuestionEffacerConstructions =
    "Les constructions du graphe ont été faites dans les unités de la grandeur affichée.\n"
    "Changer de grandeur et effacer ces constructions ?";

// The main vertical axis command on a graph: the dialog of its study; on "Valider" the abscissa and main
// ordinate come back (an axis whose quantity or transformation changed gets title priority 0 and an automatic
// scale, and a mechanism abscissa of quantity 5 removes the secondary ordinate), and the graph is marked for a
// replot with the study's styles (plot marker 5). Axes confirmed as shown change nothing and count as cancelled.
// A new quantity on either axis takes the graph's constructions away once the user agreed (Oui / Annuler); the
// ids of the texts they had placed on the page go to textesRetires. Refused, nothing changes (Annule).
ResultatAxe EditeAxeY(CDataGraphe& graphe, CDispatchGraphe& liste, const CDialoguesAxes& dialogues,
                      const NomsIndicateurs& indicateurs, bool concentrationsCachees = false,
                      std::vector<int>* textesRetires = nullptr);
// The secondary vertical axis command, likewise for the secondary ordinate and its mode; the constructions, made
// against the main ordinate, stay.
ResultatAxe EditeAxeYY(CDataGraphe& graphe, CDispatchGraphe& liste, const CDialoguesAxes& dialogues,
                       bool concentrationsCachees = false);
