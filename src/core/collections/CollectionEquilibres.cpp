/*
 * Writes and reads studies of several equilibria, with a content column that may be missing from
 * the file, and registers these two functions for kind 31.
 */
#include "core/collections/CollectionEquilibres.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/DescripteurEtude.h"
#include "core/platform/DaoRecordset.h"
#include "core/simulation/Simulation.h"
#include "core/studies/thermo/equilibria/Equilibres.h"

namespace {
constexpr const char* kContenu = "[Contenu]";
} // namespace

void WriteEquilibresRow(const CEquilibres& equilibres, CDaoRecordset& record) {
    WriteCommonRow(equilibres, record);
    // The column is tested first, so that a file without it still takes the common columns.
    if (record.HasField(kContenu)) record.SetFieldValue(kContenu, CDaoValue(equilibres.GetContenuCollection()));
}

bool ReadEquilibresRow(CEquilibres& equilibres, const CDaoRecordset& record) {
    ReadCommonRow(equilibres, record);
    if (record.HasField(kContenu)) equilibres.SetContenuCollection(record.GetText(kContenu));
    // Set whether or not the content column was there, so no row is refused here.
    equilibres.SetDefini(1);
    return true;
}

void RegisterCollectionEquilibres() {
    RegisterCollectionEtude(descripteur<CEquilibres>(
        kTypeEquilibres, "Collection de données pour l'étude de plusieurs équilibres chimiques", WriteEquilibresRow,
        ReadEquilibresRow));
}
