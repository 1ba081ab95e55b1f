#pragma once

#include <memory>
#include <string>
#include <vector>

class CDaoRecordset;
class CDiagrammeEllingham;

// Stored Ellingham diagrams (kind 33): the common columns, [Type] ("O2" or "Cl2") and [Contenu] (the element
// symbols joined by "#"). Only the kind and the elements are kept: the lines are rebuilt from the
// thermodynamic table on loading.

bool CheckEllinghamCollection(const std::string& path, int& version);
int ListEllingham(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                  std::vector<int>& ids);
int NewIDEllingham(const std::string& path);
int AddEllingham(const std::string& path, CDiagrammeEllingham& diagramme);
bool ModifyEllingham(const std::string& path, int id, const CDiagrammeEllingham& diagramme);
bool DeleteEllingham(const std::string& path, int id);
std::unique_ptr<CDiagrammeEllingham> LoadEllingham(const std::string& path, int id);

void WriteEllinghamRow(const CDiagrammeEllingham& diagramme, CDaoRecordset& record);
// A symbol that gives no species is left out (and logged); the study counts as defined (1) only when an
// element was read, -1 otherwise.
bool ReadEllinghamRow(CDiagrammeEllingham& diagramme, const CDaoRecordset& record);

// Registers kind 33 with the collection dialog.
void RegisterCollectionEllingham();
