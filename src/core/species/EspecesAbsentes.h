#pragma once

#include <string>
#include <vector>

// What a study reads from the species database and no longer finds there. A study computed without it would
// draw something else than what it holds, so it is not computed, and the refusal names each missing thing.

// Appends the text unless it is there already: each missing thing is named once, in the order met.
void AjouterAbsent(std::vector<std::string>& absents, std::string texte);
// Empty without any; else refus, then " : la base de données des espèces ne contient plus ", the texts joined
// by ", ni ", and conseilUn (one text) or conseilPlusieurs.
std::string MessageAbsents(const std::string& refus, const std::vector<std::string>& absents,
                           const std::string& conseilUn, const std::string& conseilPlusieurs);
