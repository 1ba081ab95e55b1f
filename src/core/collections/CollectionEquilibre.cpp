/*
 * Stores single-reaction equilibria as rows of kind 30 and loads them back. The equation text is
 * the only study-specific column that is read: it is parsed again into a reaction, and the outcome
 * decides whether the study counts as defined and whether the row is accepted. The common columns
 * are handled first in both directions.
 */
#include "core/collections/CollectionEquilibre.h"

#include "core/collections/Collection.h"
#include "core/platform/DaoRecordset.h"
#include "core/simulation/Simulation.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"

namespace {

void ecrireColonnes(const CEquilibre& equilibre, CDaoRecordset& record) {
    std::string contenu, info, infoGraphe;
    equilibre.GetContenuCollection(contenu, info, infoGraphe);
    record.SetFieldValue("[Contenu]", CDaoValue(contenu));
    record.SetFieldValue("[Info]", CDaoValue(info));
    record.SetFieldValue("[InfoGraphe]", CDaoValue(infoGraphe));
}

// The old reaction is emptied before parsing, so a failed equation cannot leave the previous
// species in place.
bool lireColonnes(CEquilibre& equilibre, const CDaoRecordset& record) {
    const std::string contenu = record.GetText("[Contenu]");
    // SetContenuCollection hides the parse result, which decides whether the study is defined.
    equilibre.GetReaction().RemoveAll();
    // SetEquation reports success with 0, but that is not enough: a text that parses without
    // giving any species is also refused, with the state -1.
    const bool lue = equilibre.SetEquation(contenu) == 0 && equilibre.GetReaction().GetSize() > 0;
    equilibre.SetDefini(lue ? 1 : -1);
    return lue;
}

} // namespace

bool CheckEquilibreCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeEquilibre, path, version);
}

int ListEquilibre(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                  std::vector<int>& ids) {
    return ListCollection(kTypeEquilibre, path, chemins, noms, ids);
}

int NewIDEquilibre(const std::string& path) {
    return NewIDCollection(kTypeEquilibre, path);
}

int AddEquilibre(const std::string& path, CEquilibre& equilibre) {
    return AddSimulation(kTypeEquilibre, path, equilibre, [&](CDaoRecordset& r) { ecrireColonnes(equilibre, r); });
}

bool ModifyEquilibre(const std::string& path, int id, const CEquilibre& equilibre) {
    return ModifySimulation(kTypeEquilibre, path, id, equilibre,
                            [&](CDaoRecordset& r) { ecrireColonnes(equilibre, r); });
}

bool DeleteEquilibre(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeEquilibre, path, id);
}

std::unique_ptr<CEquilibre> LoadEquilibre(const std::string& path, int id) {
    auto equilibre = std::make_unique<CEquilibre>();
    // The verdict is dropped, so the caller has to look at the study's defined state to learn that
    // the equation failed.
    LoadCollectionRow(kTypeEquilibre, path, id, [&](const CDaoRecordset& r) { ReadEquilibreRow(*equilibre, r); });
    return equilibre;
}

void WriteEquilibreRow(const CEquilibre& equilibre, CDaoRecordset& record) {
    WriteCommonRow(equilibre, record);
    ecrireColonnes(equilibre, record);
}

bool ReadEquilibreRow(CEquilibre& equilibre, const CDaoRecordset& record) {
    ReadCommonRow(equilibre, record);
    // The refusal is raised only when lireColonnes fails; the study then keeps the common columns
    // already read.
    return lireColonnes(equilibre, record) || RefuserLigne();
}
