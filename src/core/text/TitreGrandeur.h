#pragma once

#include <string>

// The axis title of a plotted quantity: the base label of the quantity code (or the given name), put into
// the template of the kind code ("$" standing for the base; 1700 uses the user's template, "X" standing for
// it). An empty variable name stands for V.
std::string GetTitreGrandeur(int grandeur, int nature, const std::string& modele, const std::string& nomDonne,
                             const std::string& variable);

// The title of the inverse of a quantity: "1/" and its symbol, then the inverse of its unit when it has one
// ("mol/L" gives "1/C (L/mol)", "mL" gives "1/V (1/mL)", "L/mol/s" gives "1/k (1/(L/mol/s))").
std::string GetTitreInverse(const std::string& symbole, const std::string& unite);
