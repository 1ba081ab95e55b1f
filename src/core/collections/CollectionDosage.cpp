/*
 * Stores titrations as rows of kind 10 and loads them back. Each row is made of the common
 * columns, handled by the shared collection code, and the titration's own columns, handled by one
 * writing and one reading helper here. The hidden-data code is worked out again on writing,
 * because the row cannot record which beaker entry was hidden. Reading must take the common
 * columns first, since the hiding of the rebuilt beaker depends on the code they bring.
 */
#include "core/collections/CollectionDosage.h"

#include "core/collections/Collection.h"
#include "core/platform/DaoRecordset.h"
#include "core/simulation/Simulation.h"
#include "core/studies/titration/Dosage.h"

#include <cstdint>

namespace {

// The row has no room for an entry's own mark: a beaker entry hidden alone hides the whole beaker in the
// stored code, so that no student loads it back in clear.
int codeCache(const CDosage& dosage) {
    // Decoding changes the list, so it is done on a copy and the const titration keeps its beaker
    // as it was.
    CSelectionListe becher = dosage.m_becher;
    becher.DecodeTexte(dosage.m_v0);
    // The code goes out unchanged when the concentrations flag is already set or no beaker entry
    // is hidden.
    if (dosage.TestCache2() || becher.GetNbCaches() == 0) return dosage.GetCache();
    // Only flag 1 is carried over and flag 2 is added: a code of 1 with one hidden entry is stored
    // as 3, a code of 0 as 2.
    return (dosage.TestCache1() ? 1 : 0) + 2;
}

void ecrireColonnes(const CDosage& dosage, CDaoRecordset& record) {
    // Replaces the plain code in [Cache], so this has to come after the common columns.
    record.SetFieldValue("[Cache]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(codeCache(dosage)))));
    record.SetFieldValue("[TypeDosage]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(dosage.GetTypeDosage()))));
    record.SetFieldValue("[VBecher]", CDaoValue(dosage.m_v0));
    record.SetFieldValue("[VBurette]", CDaoValue(dosage.m_volumeBurette));
    record.SetFieldValue("[ContenuBecher]", CDaoValue(dosage.GetContenu(0)));
    record.SetFieldValue("[ContenuBurette]", CDaoValue(dosage.GetContenu(1)));
}

void lireColonnes(CDosage& dosage, const CDaoRecordset& record) {
    dosage.SetTypeDosage(static_cast<std::int16_t>(record.GetInt("[TypeDosage]")));
    dosage.m_v0 = record.GetDouble("[VBecher]");
    dosage.m_volumeBurette = record.GetDouble("[VBurette]");
    // The volumes are in place before the contents are rebuilt, and the hiding comes after, so
    // that it applies to the new beaker entries.
    dosage.SetContenus(record.GetText("[ContenuBecher]"), record.GetText("[ContenuBurette]"));
    dosage.SetConcentrationsCache(dosage.TestCache2());
    dosage.SetDefini(1);
}

} // namespace

bool CheckDosageCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeDosage, path, version);
}

int ListDosage(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
               std::vector<int>& ids) {
    return ListCollection(kTypeDosage, path, chemins, noms, ids);
}

int NewIDDosage(const std::string& path) {
    return NewIDCollection(kTypeDosage, path);
}

int AddDosage(const std::string& path, CDosage& dosage) {
    return AddSimulation(kTypeDosage, path, dosage, [&](CDaoRecordset& r) { ecrireColonnes(dosage, r); });
}

bool ModifyDosage(const std::string& path, int id, const CDosage& dosage) {
    return ModifySimulation(kTypeDosage, path, id, dosage, [&](CDaoRecordset& r) { ecrireColonnes(dosage, r); });
}

bool DeleteDosage(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeDosage, path, id);
}

std::unique_ptr<CDosage> LoadDosage(const std::string& path, int id) {
    auto dosage = std::make_unique<CDosage>();
    // Without such a row the callback has nothing to read and the titration keeps its defaults.
    LoadCollectionRow(kTypeDosage, path, id, [&](const CDaoRecordset& r) { ReadDosageRow(*dosage, r); });
    return dosage;
}

void WriteDosageRow(const CDosage& dosage, CDaoRecordset& record) {
    WriteCommonRow(dosage, record);
    ecrireColonnes(dosage, record);
}

bool ReadDosageRow(CDosage& dosage, const CDaoRecordset& record) {
    ReadCommonRow(dosage, record);
    lireColonnes(dosage, record);
    return true;
}
