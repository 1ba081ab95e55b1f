#pragma once

#include <string>
#include <utility>
#include <vector>

class CCalculateur;

// The personal functions of the studies' graphs: what their help names, and the one message that refuses a
// formula that cannot be read.

// A personal formula of the formula parser's notation rewritten for the parser: each identifier that is one
// of the given names (compared without regard to case) becomes its replacement, the function names stay. False,
// with texte left empty and inconnu the first other identifier, when the formula names anything else.
bool TraduireFormulePerso(const std::string& formule,
                          const std::vector<std::pair<std::string, std::string>>& remplacements, std::string& texte,
                          std::string& inconnu);

// Whether such a formula reads with the given names: its rewriting succeeds and the parser reads the whole
// text.
bool FormulePersoLisible(const std::string& formule,
                         const std::vector<std::pair<std::string, std::string>>& remplacements);

// Whether a curve formula of the evaluator reads with the given names, as CCalculateur::ComputeCourbeFormule
// reads it: it evaluates for one of a few sets of values of the names (a value outside a function's domain
// for one set is not a fault of the formula). Nothing is shown.
// The parameters (V0...) are given their values; a formula that reads a column marked in cachees does not
// read, and sets cachee.
bool FormuleCourbeLisible(CCalculateur& calculateur, const std::string& formule,
                          const std::vector<std::string>& noms, const std::vector<std::string>& nomsParametres = {},
                          const std::vector<bool>& cachees = {}, bool* cachee = nullptr);

// "Erreur dans l'interprétation de la formule : <formule> !": a personal formula that cannot be read.
std::string MessageFormuleIllisible(const std::string& formule);

// A personal formula that reads a quantity hidden from the student.
std::string MessageFormuleCachee(const std::string& formule);
