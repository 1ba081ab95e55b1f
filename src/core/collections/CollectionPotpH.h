#pragma once

#include <memory>
#include <string>
#include <vector>

class CDaoRecordset;
class CDiagrammeEpH;

inline std::string MessageAbscisseAbsente(const std::string& nom) {
    return "La collection nomme « " + nom +
           " » comme espèce en abscisse, absente de la base de données : la simulation n'est pas chargée.";
}

// Stored potential-pH diagrams (kind 11): the common columns, then the abscissa ([Type]), the systems with the
// ranges ([Contenu]) and the water flag ([TraceEau]).

bool CheckPotpHCollection(const std::string& path, int& version);
int ListPotpH(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
              std::vector<int>& ids);
int NewIDPotpH(const std::string& path);
int AddPotpH(const std::string& path, CDiagrammeEpH& diagramme);
bool ModifyPotpH(const std::string& path, int id, const CDiagrammeEpH& diagramme);
bool DeletePotpH(const std::string& path, int id);
std::unique_ptr<CDiagrammeEpH> LoadPotpH(const std::string& path, int id);

void WritePotpHRow(const CDiagrammeEpH& diagramme, CDaoRecordset& record);
// The defined flag is the list's result: 0 (after a message naming the abscissa) when the abscissa names no
// species, and the caller then keeps its own study.
bool ReadPotpHRow(CDiagrammeEpH& diagramme, const CDaoRecordset& record);
