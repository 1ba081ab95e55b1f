#pragma once

#include "core/collectionfiles/CollectionFile.h"

#include <initializer_list>
#include <string>
#include <string_view>

class CDaoRecordset;
class CDaoValue;
class CSimulation;

// The common columns of a study's row. [ID] is the simulation's collection id; reading never changes its
// document id and marks it defined (1), which a kind's reader may take back.
void WriteCommonRow(const CSimulation& model, CDaoRecordset& record);
void ReadCommonRow(CSimulation& model, const CDaoRecordset& record);

// What a kind's reader says of a row whose own columns it cannot take.
inline constexpr const char* kMessageLectureLigne = "Erreur dans la lecture des données dans le fichier spécifié";
// Gives that message and answers false, for a reader to return.
bool RefuserLigne();

// False when a value read from a row holds a number that is not finite: an infinite REAL, or in a text a
// number such as "1e999" that no double holds. Texts are cut into numbers at every character that cannot
// continue one, so names and separators between them do not count.
bool ValeurFinie(const CDaoValue& valeur);
bool NombresFinis(std::string_view texte);
// Refuses a row for such a column: the log names the row and the column, the user gets the reading message.
bool RefuserLigneNonFinie(const CDaoRecordset& record, const std::string& colonne);
// The first of the columns whose value is not finite, for RefuserLigneNonFinie; empty when all are.
std::string ColonneNonFinie(const CDaoRecordset& record, std::initializer_list<const char*> colonnes);

// The study kinds' add, modify, delete and load of a model with the common columns and the kind's own.
// An add gives the model's collection id the new ID, or its former value back when it fails.
int AddSimulation(int kind, const std::string& path, CSimulation& model, const CollectionRowWriter& ownColumns);
bool ModifySimulation(int kind, const std::string& path, long long id, const CSimulation& model,
                      const CollectionRowWriter& ownColumns);
bool LoadSimulation(int kind, const std::string& path, long long id, CSimulation& model,
                    const CollectionRowReader& ownColumns);
