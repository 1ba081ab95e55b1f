#pragma once

#include <string>
#include <vector>

class CDaoRecordset;

// The mixture collections of the titration study (kind 19): one row per mixture, its compounds stored as the
// text that the mixture list encodes.

inline constexpr double kVolumeReferenceDefaut = 1000.0; // mL

// What a mixture row holds: the mixture's ID, name, information text, reference volume (mL), the number of
// its entries marked hidden and the text of its entries.
struct MelangeRow {
    int id = -1;
    std::string nom;
    std::string info;
    double volumeReference = kVolumeReferenceDefaut;
    int nbCaches = 0;
    std::string contenu;
};

bool CheckMelangeCollection(const std::string& path, int& version);
int NewIDMelange(const std::string& path);

// The [Chemin], [Nom], [Info], [Contenu], [ID] and reference volume of every mixture, index i of every array
// describing the same mixture; the arrays are emptied first. A volume the row lacks reads as 1000 mL.
// Returns the number of mixtures read, -1 when the file fails its check or cannot be opened. A row holding a
// number that is not finite is left out, with a message naming it.
int ListMelanges(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                 std::vector<std::string>& infos, std::vector<std::string>& contenus, std::vector<int>& ids,
                 std::vector<double>& volumes);

// Appends the mixture; its ID becomes the new ID (its former one again when the add fails). Returns the new ID
// or -1. Refused in student mode.
int AddMelange(const std::string& path, MelangeRow& melange);
// Rewrites the row with the ID from the mixture (whose own ID goes to [ID]); false when no row was written.
bool ModifyMelange(const std::string& path, int id, const MelangeRow& melange);
// False when no row was deleted.
bool DeleteMelange(const std::string& path, int id);
// [Chemin] "Exemple", [Auteur] "AD"; [Message], [MessageCache] and [MessageAlerte] are left alone.
void WriteMelangeRow(const MelangeRow& melange, CDaoRecordset& record);
