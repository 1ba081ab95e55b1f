#pragma once

#include "core/simulation/DataReseau.h"

#include <string>
#include <vector>

class CDataGraphe;
class CLegende;

// The name a table family keeps for its columns: the names one per line, or "Param." when there are none.
// Kept as the family's parameter name, a saved family still names its curves.
std::string NomColonnesReseau(const std::vector<std::string>& colonnes);
// The names of that text back, one per line.
std::vector<std::string> ColonnesNomReseau(const std::string& nom);

// The legend of curve i of a family: "name = value" for a range; for a table with named columns, each
// parameter whose value changes from row to row with its value in the curve's row ("T = 300, C = 0.100"),
// after the quantity's label when a row gives several curves; else the name followed by the curve's number.
std::string LegendeReseau(const CDataReseau& reseau, int i);

// The number that follows the caption of curve i when its values do not tell it apart: " (courbe 2)".
std::string NumeroCourbe(int i);

// Captions that tell their curves apart: a caption that reads as another one's (its values hidden, or alike
// at the digits shown) is followed by its curve's number, " (courbe 2)"; the others are kept as they are.
std::vector<std::string> LegendesDistinctes(std::vector<std::string> legendes);

// The captions of every curve of a family (LegendeReseau), told apart.
std::vector<std::string> LegendesReseau(const CDataReseau& reseau);

// The legend of curve i of a family as a plot draws it: the style the graph showed at that place (`sauvees`, the
// graph's legends written by FormatLegende with "#") and `legende`, the caption of the values that drew the
// curve. Only a replot of the graph as it stands keeps the caption it showed, the user's own among them: a plot of
// the study from its page (each "Valider" of a family) captions every curve anew, so that no caption of an earlier
// run stays beside a curve drawn by other values. False when the graph showed no legend there: the curve keeps
// its style to be given.
bool LegendeCourbeReseau(CLegende& l, const CDataGraphe& graphe, const std::vector<std::string>& sauvees, int i,
                         const std::string& legende);
