#pragma once

#include "core/collectionfiles/MelangeRows.h"

#include <string>

class CSelectionListe;

// The rows of MelangeRows.h for a mixture list: its mixture ID, name, information text, reference volume, hidden entries and
// encoded entries. The add gives the list its new ID.
MelangeRow GetMelangeRow(const CSelectionListe& melange);
int AddMelange(const std::string& path, CSelectionListe& melange);
bool ModifyMelange(const std::string& path, int id, const CSelectionListe& melange);
