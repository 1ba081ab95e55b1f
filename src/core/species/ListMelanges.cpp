/*
 * Empties the five output arrays, whatever they held before, and returns -1 without using the path
 * it is given.
 */
#include "core/species/ListMelanges.h"

int ListMelanges(const std::string&, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                 std::vector<std::string>& infos, std::vector<std::string>& contenus, std::vector<int>& ids) {
    chemins.clear();
    noms.clear();
    infos.clear();
    contenus.clear();
    ids.clear();
    return -1;
}
