/*
 * Keeps cell studies in a collection file by passing their kind code to the generic operations of
 * Collection.h. Each function is a thin typed wrapper, and the row functions move only what the
 * common ones handle.
 */
#include "core/collections/CollectionPile.h"

#include "core/collections/Collection.h"
#include "core/platform/DaoRecordset.h"
#include "core/studies/solutions/Pile.h"

bool CheckPileCollection(const std::string& path, int& version) {
    return CheckCollection(kTypePile, path, version);
}

int ListPile(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
             std::vector<int>& ids) {
    return ListCollection(kTypePile, path, chemins, noms, ids);
}

int NewIDPile(const std::string& path) {
    return NewIDCollection(kTypePile, path);
}

int AddPile(const std::string& path, CPile& pile) {
    // The callback is where other kinds set their own columns, so here it has nothing to do.
    return AddSimulation(kTypePile, path, pile, [](CDaoRecordset&) {});
}

bool ModifyPile(const std::string& path, int id, const CPile& pile) {
    return ModifySimulation(kTypePile, path, id, pile, [](CDaoRecordset&) {});
}

bool DeletePile(const std::string& path, int id) {
    return DeleteCollectionRow(kTypePile, path, id);
}

std::unique_ptr<CPile> LoadPile(const std::string& path, int id) {
    auto pile = std::make_unique<CPile>();
    // If this callback never runs, the caller still gets a study, as its constructor left it, and
    // not null.
    LoadCollectionRow(kTypePile, path, id, [&](const CDaoRecordset& r) { ReadPileRow(*pile, r); });
    return pile;
}

void WritePileRow(const CPile& pile, CDaoRecordset& record) {
    WriteCommonRow(pile, record);
}

// The constant true fits the reader signature that descripteur takes, where false means a refused
// row.
bool ReadPileRow(CPile& pile, const CDaoRecordset& record) {
    ReadCommonRow(pile, record);
    return true;
}
