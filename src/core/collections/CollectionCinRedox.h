#pragma once

#include <memory>
#include <string>
#include <vector>

class CDaoRecordset;
class CEtudeCinRedox;

// Stored intensity-potential studies (kind 13): the common columns, then the ranges, the six list texts,
// the curve type and the titration values. Reals are kept as doubles; a list text goes 255 characters into
// [Systeme_i_0] and the rest, whole, into [Systeme_i_1]. [NbSysteme] is left as it is.

bool CheckCinRedoxCollection(const std::string& path, int& version);
int ListCinRedox(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                 std::vector<int>& ids);
int NewIDCinRedox(const std::string& path);
// The study's collection id becomes the new ID (its former value again when the add fails).
int AddCinRedox(const std::string& path, CEtudeCinRedox& etude);
bool ModifyCinRedox(const std::string& path, int id, const CEtudeCinRedox& etude);
bool DeleteCinRedox(const std::string& path, int id);
// A new study with the defaults, filled from the row of that ID when there is one.
std::unique_ptr<CEtudeCinRedox> LoadCinRedox(const std::string& path, int id);

void WriteCinRedoxRow(const CEtudeCinRedox& etude, CDaoRecordset& record);
// The study's own part never resets the common one: name, author, code, messages and ID stay as read.
bool ReadCinRedoxRow(CEtudeCinRedox& etude, const CDaoRecordset& record);

// The first column's share of a list text.
inline constexpr std::size_t kLongueurColonneSysteme = 255;
