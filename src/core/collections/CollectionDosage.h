#pragma once

#include <memory>
#include <string>
#include <vector>

class CDaoRecordset;
class CDosage;

// Stored titrations (kind 10): the common columns, then [TypeDosage], [VBecher], [VBurette], [ContenuBecher]
// and [ContenuBurette]. Each operation opens the file, works and closes it (see Collection.h).

bool CheckDosageCollection(const std::string& path, int& version);
int ListDosage(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
               std::vector<int>& ids);
int NewIDDosage(const std::string& path);
// The titration's collection id becomes the new ID (its former value again when the add fails).
int AddDosage(const std::string& path, CDosage& dosage);
// False when nothing was rewritten or deleted (no row of that ID, a refused write, a database error).
bool ModifyDosage(const std::string& path, int id, const CDosage& dosage);
bool DeleteDosage(const std::string& path, int id);
// A new titration with the defaults, filled from the row of that ID when there is one.
std::unique_ptr<CDosage> LoadDosage(const std::string& path, int id);

// A beaker entry hidden by its own mark is stored with the concentrations flag: the row keeps no mark per
// entry, and the whole beaker comes back hidden rather than that entry in clear.
void WriteDosageRow(const CDosage& dosage, CDaoRecordset& record);
// The contents are rebuilt from the species database, then the constants; the beaker's marks and flag 2
// follow the stored code's concentrations flag, so a code of 1 comes back 1 with no species hidden.
bool ReadDosageRow(CDosage& dosage, const CDaoRecordset& record);
