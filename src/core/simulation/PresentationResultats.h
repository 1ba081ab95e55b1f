#pragma once

#include <functional>
#include <string>
#include <vector>

class matrice;

// A study's results table goes to the user through the installed presenter, as messages go through
// ShowMessage: the gui shows the results dialog, tests install a recorder. The answer is true when the user
// asked to transfer the table into the spreadsheet.
using ResultatsHandler = std::function<bool(const std::vector<std::string>& titres, const matrice& valeurs)>;

// Returns the presenter it replaces.
ResultatsHandler SetResultatsHandler(ResultatsHandler handler);
// Without a presenter nothing is shown and the answer is false.
bool PresenterResultats(const std::vector<std::string>& titres, const matrice& valeurs);
