#pragma once

#include <memory>
#include <string>
#include <vector>

class CCristal;
class CDaoRecordset;

// Stored crystals (kind 50): the common columns with [Nom] holding the crystal's own name, then the formula,
// molar mass, type, model code, the six cell values, the motif and added-atom counts, and the motif and
// added-atom texts each cut over three columns. Numbers are kept as doubles; [TFusion] and [Densite] are
// never written nor read.

inline constexpr const char* kMessageCollectionCristal =
    "Vous tentez d'accéder à une collection non compatible avec l'étude d'un cristal";

// Characters 1-255, 256-510 and the rest (the last part has no limit of its own).
void SplitText3(const std::string& texte, std::string& premier, std::string& second, std::string& troisieme);
void JoinText3(std::string& resultat, const std::string& premier, const std::string& second,
               const std::string& troisieme);

bool CheckCristalCollection(const std::string& path, int& version);
int ListCristal(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                std::vector<int>& ids);
int NewIDCristal(const std::string& path);
int AddCristal(const std::string& path, CCristal& cristal);
bool ModifyCristal(const std::string& path, int id, const CCristal& cristal);
bool DeleteCristal(const std::string& path, int id);
// A default crystal, filled from the row of that ID when there is one.
std::unique_ptr<CCristal> LoadCristal(const std::string& path, int id);

void WriteCristalRow(const CCristal& cristal, CDaoRecordset& record);
// A row whose counts the crystal refuses gives the reading message and a reset crystal.
bool ReadCristalRow(CCristal& cristal, const CDaoRecordset& record);

// Kind 50 in the collection dialog's table.
void RegisterCollectionCristal();
