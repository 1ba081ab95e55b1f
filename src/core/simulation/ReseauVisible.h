#pragma once

#include "core/simulation/DataReseau.h"

#include <string>
#include <vector>

// What a student sees of a family when the study hides some of its parameters from him. `caches` holds, per
// parameter of the study's list, whether it is hidden; a position past its end counts as shown. The family
// itself always holds the whole list, so that a stored value keeps its parameter in either user mode.

// The family over the parameters shown: their values and table columns (with the columns' names), and the
// varied parameter's place among them, -1 (no parameter chosen) when it is hidden.
CDataReseau ReseauVisible(const CDataReseau& reseau, const std::vector<bool>& caches);

// A family edited over the parameters shown, spread over the whole list again: each hidden parameter takes
// the study's value from `valeurs` in the values and in every row of the table, whose columns `noms` names.
CDataReseau ReseauComplet(const CDataReseau& visible, const std::vector<bool>& caches,
                          const std::vector<std::string>& noms, const std::vector<double>& valeurs);

// The legend of curve i without a hidden value: a family varying a hidden parameter numbers its curves
// ("Courbe 2"), a table names the shown columns only.
std::string LegendeReseauVisible(const CDataReseau& reseau, int i, const std::vector<bool>& caches);
