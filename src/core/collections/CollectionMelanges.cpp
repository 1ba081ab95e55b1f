/*
 * Flattens a mixture list into the row that the MelangeRows.h overloads store.
 */
#include "core/collections/CollectionMelanges.h"

#include "core/species/SelectionListe.h"

MelangeRow GetMelangeRow(const CSelectionListe& melange) {
    MelangeRow row;
    row.id = melange.m_idMelange;
    row.nom = melange.GetNom();
    row.info = melange.GetInfo();
    row.volumeReference = melange.m_volumeReference;
    row.nbCaches = melange.GetNbCaches();
    melange.EncodeTexte(row.contenu);
    return row;
}

int AddMelange(const std::string& path, CSelectionListe& melange) {
    MelangeRow row = GetMelangeRow(melange);
    const int id = AddMelange(path, row);
    // Copied back whatever the add returned, because the row is a local copy and the list would
    // otherwise keep its former ID.
    melange.m_idMelange = row.id;
    return id;
}

bool ModifyMelange(const std::string& path, int id, const CSelectionListe& melange) {
    return ModifyMelange(path, id, GetMelangeRow(melange));
}
