#pragma once

#include <memory>
#include <string>

class CDaoRecordset;
class CEquilibre;

// Stored calorimetry studies (kind 32): the common columns and [Contenu], the equation. The conditions stay
// on the page; a study read back carries code 32.
int AddCalorimetrie(const std::string& path, CEquilibre& etude);
std::unique_ptr<CEquilibre> LoadCalorimetrie(const std::string& path, int id);
void WriteCalorimetrieRow(const CEquilibre& etude, CDaoRecordset& record);
// Defined (1) only when every species of the equation was found, -1 otherwise.
bool ReadCalorimetrieRow(CEquilibre& etude, const CDaoRecordset& record);
// Registers kind 32 with the collection dialog.
void RegisterCollectionCalorimetrie();
