#pragma once

#include <string>
#include <vector>

// The mixture collections of the titration study (kind 19): one row per mixture, its compounds stored as the
// text that the mixture list encodes.

inline constexpr double kVolumeReferenceDefaut = 1000.0; // mL

bool CheckMelangeCollection(const std::string& path, int& version);
int NewIDMelange(const std::string& path);

// The [Chemin], [Nom], [Info], [Contenu], [ID] and reference volume of every mixture, index i of every array
// describing the same mixture; the arrays are emptied first. A volume the row lacks reads as 1000 mL.
// Returns the number of mixtures read, -1 when the file fails its check or cannot be opened.
int ListMelanges(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                 std::vector<std::string>& infos, std::vector<std::string>& contenus, std::vector<int>& ids,
                 std::vector<double>& volumes);
