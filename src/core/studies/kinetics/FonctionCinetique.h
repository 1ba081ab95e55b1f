#pragma once

#include <string>
#include <utility>
#include <vector>

// The names of the personal function of an experimental kinetics graph, for the formula parser: G the
// followed quantity, G0 and Gfin its initial and final values, t the time.
std::vector<std::pair<std::string, std::string>> RemplacementsFonctionCinetique();

// Why the personal function of a kinetics graph is refused, or empty when it reads with the names its help
// gives: G, G0, Gfin and t for one reaction; t and C1... for a mechanism of nbEspeces species.
std::string RefusFonctionCinetique(bool mecanisme, const std::string& formule, int nbEspeces);
