#pragma once

#include "core/simulation/DataReseau.h"

#include <string>
#include <vector>

// The name a table family keeps for its columns: the names one per line, or "Param." when there are none.
// Kept as the family's parameter name, a saved family still names its curves.
std::string NomColonnesReseau(const std::vector<std::string>& colonnes);
// The names of that text back, one per line.
std::vector<std::string> ColonnesNomReseau(const std::string& nom);

// The legend of curve i of a family: "name = value" for a range; for a table with named columns, each
// parameter whose value changes from row to row with its value in the curve's row ("T = 300, C = 0.100"),
// after the quantity's label when a row gives several curves; else the name followed by the curve's number.
std::string LegendeReseau(const CDataReseau& reseau, int i);
