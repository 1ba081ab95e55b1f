/*
 * Moves the columns common to the studies between a CSimulation and a row, and wraps the shared
 * row operations so that a kind supplies just its own columns. Writing and reading name the same
 * columns and must be kept in step. In the wrappers the common columns come first and the kind's
 * own callback second, so that callback can override what the common part set.
 */
#include "core/collections/Collection.h"

#include "core/platform/DaoRecordset.h"
#include "core/simulation/Simulation.h"

#include <cstdint>

void WriteCommonRow(const CSimulation& model, CDaoRecordset& record) {
    record.SetFieldValue("[ID]", CDaoValue(model.GetIDCollection()));
    record.SetFieldValue("[Chemin]", CDaoValue(model.GetChemin()));
    record.SetFieldValue("[Auteur]", CDaoValue(model.GetAuteur()));
    // Narrowed to 16 bits exactly as ReadCommonRow does on the way back, so both sides agree on a
    // large value: 40000 is stored as -25536.
    record.SetFieldValue("[Cache]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(model.GetCache()))));
    record.SetFieldValue("[Nom]", CDaoValue(model.GetNom()));
    // The texts are kept whole: nothing limits a column's length here.
    record.SetFieldValue("[Message]", CDaoValue(model.GetInformationsCompletes()));
    record.SetFieldValue("[MessageCache]", CDaoValue(model.GetInformationsCacheesCompletes()));
    record.SetFieldValue("[MessageAlerte]", CDaoValue(model.GetMessageAlerte()));
}

void ReadCommonRow(CSimulation& model, const CDaoRecordset& record) {
    // The document id stays: the graphs find their simulations by it, and a row ID would collide with it.
    model.SetIDCollection(record.GetInt("[ID]"));
    model.SetChemin(record.GetText("[Chemin]"));
    model.SetNom(record.GetText("[Nom]"));
    model.SetAuteur(record.GetText("[Auteur]"));
    model.LoadCache(static_cast<std::int16_t>(record.GetInt("[Cache]")));
    model.SetDefini(1);
    model.SetInformations(record.GetText("[Message]"));
    model.SetInformationsCachees(record.GetText("[MessageCache]"));
    model.SetMessageAlerte(record.GetText("[MessageAlerte]"));
}

bool RefuserLigne() {
    GetCollectionReporter().Message(kMessageLectureLigne);
    return false;
}

// AddCollectionRow puts the new ID in the local id before it calls the writer; the lambda hands it
// to the model first, because WriteCommonRow takes [ID] from the model.
int AddSimulation(int kind, const std::string& path, CSimulation& model, const CollectionRowWriter& ownColumns) {
    int id = model.GetIDCollection();
    const int result = AddCollectionRow(kind, path, id, [&](CDaoRecordset& record) {
        model.SetIDCollection(id);
        WriteCommonRow(model, record);
        // An empty callback is allowed and means no extra columns; calling it untested would
        // throw.
        if (ownColumns) ownColumns(record);
    });
    // Needed for the failure case: id then holds its former value again, while the lambda may
    // already have given the model the new one.
    model.SetIDCollection(id);
    return result;
}

bool ModifySimulation(int kind, const std::string& path, long long id, const CSimulation& model,
                      const CollectionRowWriter& ownColumns) {
    return ModifyCollectionRow(kind, path, id, [&](CDaoRecordset& record) {
        WriteCommonRow(model, record);
        if (ownColumns) ownColumns(record);
    });
}

// The callbacks return nothing, so the result tells whether the row was read, not what the kind's
// reader thought of its contents.
bool LoadSimulation(int kind, const std::string& path, long long id, CSimulation& model,
                    const CollectionRowReader& ownColumns) {
    return LoadCollectionRow(kind, path, id, [&](const CDaoRecordset& record) {
        ReadCommonRow(model, record);
        if (ownColumns) ownColumns(record);
    });
}
