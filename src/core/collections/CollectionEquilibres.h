#pragma once

class CDaoRecordset;
class CEquilibres;

// Stored several-equilibria studies (kind 31): the common columns, and [Contenu] (the reaction lines with
// their constants) when the file has that column; an older file without it keeps its common columns only.
void WriteEquilibresRow(const CEquilibres& equilibres, CDaoRecordset& record);
// A loaded row counts as defined (1).
bool ReadEquilibresRow(CEquilibres& equilibres, const CDaoRecordset& record);
// Registers kind 31 with the collection dialog.
void RegisterCollectionEquilibres();
