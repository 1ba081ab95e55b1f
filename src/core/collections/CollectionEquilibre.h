#pragma once

#include <memory>
#include <string>
#include <vector>

class CDaoRecordset;
class CEquilibre;

// Stored equilibria of one reaction (kind 30): the common columns, then [Contenu] (the equation), [Info]
// and [InfoGraphe], written empty and never read.

bool CheckEquilibreCollection(const std::string& path, int& version);
int ListEquilibre(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                  std::vector<int>& ids);
int NewIDEquilibre(const std::string& path);
int AddEquilibre(const std::string& path, CEquilibre& equilibre);
bool ModifyEquilibre(const std::string& path, int id, const CEquilibre& equilibre);
bool DeleteEquilibre(const std::string& path, int id);
// A new study with the defaults, its reaction parsed from the row of that ID when there is one; an equation
// that does not parse still gives the study.
std::unique_ptr<CEquilibre> LoadEquilibre(const std::string& path, int id);

void WriteEquilibreRow(const CEquilibre& equilibre, CDaoRecordset& record);
// The study counts as defined (1) only when every species of the equation was found, -1 otherwise.
bool ReadEquilibreRow(CEquilibre& equilibre, const CDaoRecordset& record);
