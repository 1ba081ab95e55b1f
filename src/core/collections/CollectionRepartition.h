#pragma once

#include <memory>
#include <string>
#include <vector>

class CDaoRecordset;
class CRepartition;

// Stored distribution studies (kind 14): the common columns, then the type, the abscissa species, the ordinate,
// the range, the ids ("#") and the table (values "$", rows "#").

bool CheckRepartitionCollection(const std::string& path, int& version);
int ListRepartition(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                    std::vector<int>& ids);
int NewIDRepartition(const std::string& path);
int AddRepartition(const std::string& path, CRepartition& repartition);
bool ModifyRepartition(const std::string& path, int id, const CRepartition& repartition);
bool DeleteRepartition(const std::string& path, int id);
std::unique_ptr<CRepartition> LoadRepartition(const std::string& path, int id);

// The range is kept as doubles: a single-precision copy would turn 0.1 into 0.10000000149.
void WriteRepartitionRow(const CRepartition& repartition, CDaoRecordset& record);
bool ReadRepartitionRow(CRepartition& repartition, const CDaoRecordset& record);
