/*
 * Stores mixtures as rows of a collection file by binding the shared collection operations to the
 * mixture kind. Adding and modifying both pass through WriteMelangeRow, which keeps the two kinds
 * of write identical. Listing also serves as the read: it brings back the contents of the rows,
 * not just their names and IDs.
 */
#include "core/collectionfiles/MelangeRows.h"

#include "core/app/TypesEtude.h"
#include "core/collectionfiles/CollectionFile.h"

#include <cstdint>

bool CheckMelangeCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeMelanges, path, version);
}

int NewIDMelange(const std::string& path) {
    return NewIDCollection(kTypeMelanges, path);
}

// The arrays are emptied before the file is checked, so a failure leaves them empty rather than
// holding an earlier list.
int ListMelanges(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                 std::vector<std::string>& infos, std::vector<std::string>& contenus, std::vector<int>& ids,
                 std::vector<double>& volumes) {
    chemins.clear();
    noms.clear();
    infos.clear();
    contenus.clear();
    ids.clear();
    volumes.clear();
    return ListCollectionContents(kTypeMelanges, path, [&](const CDaoRecordset& r) {
        chemins.push_back(r.GetText("[Chemin]"));
        noms.push_back(r.GetText("[Nom]"));
        infos.push_back(r.GetText("[Info]"));
        contenus.push_back(r.GetText("[Contenu]"));
        ids.push_back(r.GetInt("[ID]"));
        // A missing column gives 0.0, which the next line turns into the default along with a
        // stored zero or negative volume: 250 stays 250, while 0 and -5 become 1000.
        const double volume = r.HasField("[VolumeReference]") ? r.GetDouble("[VolumeReference]") : 0.0;
        volumes.push_back(volume > 0.0 ? volume : kVolumeReferenceDefaut);
    });
}

void WriteMelangeRow(const MelangeRow& melange, CDaoRecordset& record) {
    record.SetFieldValue("[ID]", CDaoValue(melange.id));
    record.SetFieldValue("[Chemin]", CDaoValue("Exemple"));
    record.SetFieldValue("[Auteur]", CDaoValue("AD"));
    record.SetFieldValue("[Cache]", CDaoValue(static_cast<int>(static_cast<std::int16_t>(melange.nbCaches))));
    record.SetFieldValue("[Nom]", CDaoValue(melange.nom));
    record.SetFieldValue("[Info]", CDaoValue(melange.info));
    record.SetFieldValue("[VolumeReference]", CDaoValue(melange.volumeReference));
    record.SetFieldValue("[Contenu]", CDaoValue(melange.contenu));
}

// melange.id is passed by reference and receives the new ID before the writer runs, so the row is
// written with the new ID.
int AddMelange(const std::string& path, MelangeRow& melange) {
    return AddCollectionRow(kTypeMelanges, path, melange.id,
                            [&](CDaoRecordset& record) { WriteMelangeRow(melange, record); });
}

// The id argument selects the row, but melange.id is what gets written: id 5 with melange.id 8
// leaves the row numbered 8.
bool ModifyMelange(const std::string& path, int id, const MelangeRow& melange) {
    return ModifyCollectionRow(kTypeMelanges, path, id,
                               [&](CDaoRecordset& record) { WriteMelangeRow(melange, record); });
}

bool DeleteMelange(const std::string& path, int id) {
    return DeleteCollectionRow(kTypeMelanges, path, id);
}
