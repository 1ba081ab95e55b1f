#pragma once

class CCinetiqueReaction;
class CDaoRecordset;
class CMecanisme;

// Stored kinetics studies: kind 20 (one reaction followed over time) and kind 21 (a mechanism). Reals are
// stored as doubles and number lists as texts that read back to the same values; the readers also take the
// older single-precision values and three-digit lists.

void WriteCinetiqueRow(const CCinetiqueReaction& reaction, CDaoRecordset& record);
bool ReadCinetiqueRow(CCinetiqueReaction& reaction, const CDaoRecordset& record);
// The steps text whole: its first 255 characters in [Réactions], the rest in [Réactions_2].
void WriteMecanismeRow(const CMecanisme& mecanisme, CDaoRecordset& record);
bool ReadMecanismeRow(CMecanisme& mecanisme, const CDaoRecordset& record);

// Registers kinds 20 and 21 with the collection dialog.
void RegisterCollectionsCinetique();
