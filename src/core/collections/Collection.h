#pragma once

#include "core/collectionfiles/CollectionFile.h"

#include <string>

class CDaoRecordset;
class CSimulation;

// The common columns of a study's row. [ID] is the simulation's collection id; reading never changes its
// document id and marks it defined (1), which a kind's reader may take back.
void WriteCommonRow(const CSimulation& model, CDaoRecordset& record);
void ReadCommonRow(CSimulation& model, const CDaoRecordset& record);

// Gives the reading message (kMessageLectureLigne) and answers false, for a reader to return.
bool RefuserLigne();

// The study kinds' add, modify, delete and load of a model with the common columns and the kind's own.
// An add gives the model's collection id the new ID, or its former value back when it fails.
int AddSimulation(int kind, const std::string& path, CSimulation& model, const CollectionRowWriter& ownColumns);
bool ModifySimulation(int kind, const std::string& path, long long id, const CSimulation& model,
                      const CollectionRowWriter& ownColumns);
bool LoadSimulation(int kind, const std::string& path, long long id, CSimulation& model,
                    const CollectionRowReader& ownColumns);
