#pragma once

#include <memory>
#include <string>
#include <vector>

class CBinaire;
class CDaoRecordset;

// Stored binary diagrams (kind 34): the common columns and 33 columns of the study, temperatures in °C,
// heats in kJ/mol, abscissas in the study's own unit; the defined compounds as ";"-separated lists.

bool CheckBinaireCollection(const std::string& path, int& version);
int ListBinaire(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                std::vector<int>& ids);
int NewIDBinaire(const std::string& path);
int AddBinaire(const std::string& path, CBinaire& binaire);
bool ModifyBinaire(const std::string& path, int id, const CBinaire& binaire);
bool DeleteBinaire(const std::string& path, int id);
std::unique_ptr<CBinaire> LoadBinaire(const std::string& path, int id);

void WriteBinaireRow(const CBinaire& binaire, CDaoRecordset& record);
// The unit and the molar masses are read before any abscissa, which they convert. More than the model's
// largest number of compounds loads none.
bool ReadBinaireRow(CBinaire& binaire, const CDaoRecordset& record);

// Registers kind 34 with the collection dialog.
void RegisterCollectionBinaire();
