/*
 * Keeps one constant table describing the kinds of collection file and answers lookups in it. A
 * row is filled by position in the order of the CollectionKind fields, so adding or moving a field
 * there means revisiting the rows; a row that stops before formulesSeules gets false.
 * GetCollectionKind finds a row by its code, the Begin and End pair lets callers walk the table in
 * its written order, and GetCollectionTemplateName builds on the lookup. Nothing here changes
 * after start-up, so there is no state to synchronise.
 */
#include "core/collectionfiles/CollectionKinds.h"

#include "core/app/TypesEtude.h"

#include <iterator>

namespace {

// A string literal placed right after this one is joined to it by the compiler, so the trailing
// space is needed: with "avec l'étude d'une pile" it gives "... non compatible avec l'étude d'une
// pile".
#define INCOMPATIBLE "Vous tentez d'accéder à une collection non compatible "

// The calculator's constants and functions stay the student's own: their files are not teacher data.
const CollectionKind kKinds[] = {
    {kTypeDosage, "Dosage", INCOMPATIBLE "avec l'étude d'un dosage", "Collection_dosage_", "[Chemin_dosage]",
     nullptr, true, true},
    {kTypePotentielPH, "PotpH", INCOMPATIBLE "avec l'étude d'un diagramme potentiel-pH", "Collection_potpH_",
     "[Chemin_potpH]", nullptr, true, true},
    {kTypePile, "Pile", INCOMPATIBLE "avec l'étude d'une pile", "Collection_pile_", "[Chemin_pile]", nullptr,
     true, true},
    {kTypeCinRedox, "CinRedox", INCOMPATIBLE "avec l'étude d'une cinétique rédox", "Collection_cinrédox_",
     "[Chemin_cinredox]", nullptr, true, true},
    {kTypeRepartition, "Repartition", INCOMPATIBLE "avec l'étude de courbes de répartition",
     "Collection_répartition_", "[Chemin_repartition]", nullptr, true, true},
    {kTypeMelanges, "Melange", INCOMPATIBLE "avec l'étude d'un mélange", "Collection_mélanges_",
     "[Chemin_melange]", nullptr, true, true},
    {kTypeCinetique, "Cinetique", INCOMPATIBLE "avec l'étude d'une cinétique", "Collection_cinetique_",
     "[Chemin_cinetique]", "Impossible d'ouvrir la collection de cinétique", false, true},
    {kTypeMecanisme, "Mecanisme", INCOMPATIBLE "avec l'étude d'un mécanisme", "Collection_mécanisme_",
     "[Chemin_mecanisme]", "Impossible d'ouvrir la collection de mécanismes", false, true},
    {kTypeEquilibre, "Equilibre", INCOMPATIBLE "avec l'étude d'un équilibre chimique", "Collection_équilibre_",
     "[Chemin_equilibre]", nullptr, true, true},
    {kTypeEquilibres, "Equilibres", INCOMPATIBLE "avec l'étude d'équilibres", "Collection_équilibres_",
     "[Chemin_equilibres]", nullptr, true, true},
    {kTypeCalorimetrie, "Calorimetrie", INCOMPATIBLE "avec une étude calorimétrique", "Collection_calorimétrie_",
     "[Chemin_calorimetrie]", nullptr, true, true},
    {kTypeEllingham, "Ellingham", INCOMPATIBLE "avec un diagramme d'Ellingham", "Collection_éllingham_",
     "[Chemin_ellingham]", nullptr, true, true},
    {kTypeBinaire, "Binaire", INCOMPATIBLE "avec un diagramme binaire", "Collection_binaire_", "[Chemin_binaire]",
     nullptr, true, true},
    {kTypeSpectro, "Spectro", INCOMPATIBLE "avec l'étude d'un spectre", "Collection_spectro_", "[Chemin_spectro]",
     nullptr, true, true},
    {kTypeCristal, "Cristal", INCOMPATIBLE "avec l'étude d'un cristal", "Collection_cristal_", "[Chemin_cristallo]",
     nullptr, true, true},
    {kTypeFonctions, "Fonctions", INCOMPATIBLE "une liste de fonctions", nullptr, "[Chemin_fonctions]", nullptr,
     true, false, true},
    {kTypeConstantes, "Constantes", INCOMPATIBLE "une liste de constantes", nullptr, "[Chemin_constantes]",
     nullptr, true, false, true},
};

#undef INCOMPATIBLE

} // namespace

// A linear search in which the first match wins, so a second row with the same code would never be
// found. The pointer leads into the static table: it needs no freeing.
const CollectionKind* GetCollectionKind(int code) {
    for (const CollectionKind& kind : kKinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

const CollectionKind* CollectionKindsBegin() {
    return std::begin(kKinds);
}

// One past the last row: a bound for a loop, not to be dereferenced.
const CollectionKind* CollectionKindsEnd() {
    return std::end(kKinds);
}

// For example "Collection_pile_" gives "Collection_pile_modèle.mdb". Both null tests come before
// the string is built, since a std::string cannot be made from a null pointer.
std::string GetCollectionTemplateName(int code) {
    const CollectionKind* kind = GetCollectionKind(code);
    if (!kind || !kind->modele) return {};
    return std::string(kind->modele) + "modèle.mdb";
}
