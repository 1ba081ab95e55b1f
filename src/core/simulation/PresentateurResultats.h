#pragma once

#include "core/numeric/Matrice.h"

#include <functional>
#include <string>
#include <vector>

// A study's results table (column titles, one row per point) shown to the user. The gui installs a handler
// that shows the results dialog and answers true when the user asked for the table to go to the
// spreadsheet; without a handler nothing is shown and the answer is false.
using PresentateurResultats =
    std::function<bool(const std::vector<std::string>& titres, const matrice& table)>;

// Returns the handler it replaces.
PresentateurResultats SetPresentateurResultats(PresentateurResultats presentateur);
bool PresenterResultats(const std::vector<std::string>& titres, const matrice& table);
