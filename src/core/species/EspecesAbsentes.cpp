/*
 * Gathers the names of missing species, each once and in order of arrival, and builds a single
 * refusal message from them.
 */
#include "core/species/EspecesAbsentes.h"

#include <algorithm>

void AjouterAbsent(std::vector<std::string>& absents, std::string texte) {
    if (std::find(absents.begin(), absents.end(), texte) == absents.end()) absents.push_back(std::move(texte));
}

std::string MessageAbsents(const std::string& refus, const std::vector<std::string>& absents,
                           const std::string& conseilUn, const std::string& conseilPlusieurs) {
    // An empty text means that nothing is missing.
    if (absents.empty()) return {};
    std::string liste;
    // Names A and B give "A, ni B".
    for (const std::string& absent : absents)
        liste += (liste.empty() ? "" : ", ni ") + absent;
    return refus + " : la base de données des espèces ne contient plus " + liste +
           (absents.size() == 1 ? conseilUn : conseilPlusieurs);
}
