#pragma once

#include <string>

// What sets the seventeen kinds of collection file apart in the operations they share.
struct CollectionKind {
    int code;                       // the [Identificateur] of the file's [Info] row
    const char* mot;                // the word of the kind's operation names (AddDosage, ListMelanges...)
    const char* incompatibilite;    // shown when a file of another kind is given
    const char* modele;             // base name of the empty template; null when the kind has none
    const char* colonneOptions;     // the options column remembering the file in use
    const char* echecOuverture;     // shown when the file cannot be opened; null: the common text
    bool journal;                   // whether list, add, modify, delete and load write their log lines
    bool reserveProf;               // writes refused in student mode
    bool formulesSeules = false;    // every text is a formula or a help the user typed, no stored number
};

// Null for a code that names no kind.
const CollectionKind* GetCollectionKind(int code);
const CollectionKind* CollectionKindsBegin();
const CollectionKind* CollectionKindsEnd();

// "<base name>modèle.mdb", the file of "Bases/Modèles/"; empty for a kind without a template.
std::string GetCollectionTemplateName(int code);
