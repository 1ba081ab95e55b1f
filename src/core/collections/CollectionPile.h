/*
 * Declares two levels of access to stored cell studies: operations on a collection path, and row
 * functions on a record supplied by the caller.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

class CDaoRecordset;
class CPile;

// Stored cell studies (kind 12): the common columns only.

bool CheckPileCollection(const std::string& path, int& version);
int ListPile(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
             std::vector<int>& ids);
int NewIDPile(const std::string& path);
// The study is not const because the add gives it the ID of its new row.
int AddPile(const std::string& path, CPile& pile);
bool ModifyPile(const std::string& path, int id, const CPile& pile);
bool DeletePile(const std::string& path, int id);
std::unique_ptr<CPile> LoadPile(const std::string& path, int id);

void WritePileRow(const CPile& pile, CDaoRecordset& record);
bool ReadPileRow(CPile& pile, const CDaoRecordset& record);
