#pragma once

#include <string>
#include <vector>

// The stored mixtures of a mixture collection file: their [Chemin], [Nom], [Info], [Contenu] texts and
// [ID] values, index i of every array describing the same mixture; the arrays are emptied first. Returns
// the number of mixtures read, -1 when the collection cannot be opened.
//
// Until the collections can be read, no collection opens: the arrays stay empty and -1 is returned,
// without a log line or a message, so that a start-up without the default mixtures stays silent.
int ListMelanges(const std::string& chemin, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                 std::vector<std::string>& infos, std::vector<std::string>& contenus, std::vector<int>& ids);
