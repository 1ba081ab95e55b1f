/*
 * Stands in for a constants and functions source with no rows: both listings succeed with empty
 * lists, so a caller of the interface needs no separate case.
 */
#include "core/calculator/TablesCalculateur.h"

int TablesCalculateurVides::ListConstantes(std::vector<std::string>& noms, std::vector<std::string>& valeurs,
                                           std::vector<int>& ids) {
    // Lists reused from an earlier read would otherwise keep rows that contradict the returned 0.
    noms.clear();
    valeurs.clear();
    ids.clear();
    // Zero means read but empty; -1 would report an unreadable collection.
    return 0;
}

int TablesCalculateurVides::ListFonctions(std::vector<int>& ids, std::vector<std::string>& noms,
                                          std::vector<std::string>& types, std::vector<int>& actions,
                                          std::vector<std::string>& syntaxes,
                                          std::vector<std::string>& descriptions,
                                          std::vector<std::string>& aides, std::vector<std::string>& appels,
                                          std::vector<std::string>& definitions,
                                          std::vector<std::string>& auteurs) {
    ids.clear();
    actions.clear();
    // Pointers, so the caller's own lists are emptied rather than copies; the int lists can't join
    // a braced list of one element type.
    for (auto* list : {&noms, &types, &syntaxes, &descriptions, &aides, &appels, &definitions, &auteurs})
        list->clear();
    return 0;
}
