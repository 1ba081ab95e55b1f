#include "core/collections/CollectionMelanges.h"

#include "core/collections/Collection.h"
#include "core/simulation/Simulation.h"

bool CheckMelangeCollection(const std::string& path, int& version) {
    return CheckCollection(kTypeMelanges, path, version);
}

int NewIDMelange(const std::string& path) {
    return NewIDCollection(kTypeMelanges, path);
}

int ListMelanges(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                 std::vector<std::string>& infos, std::vector<std::string>& contenus, std::vector<int>& ids,
                 std::vector<double>& volumes) {
    chemins.clear();
    noms.clear();
    infos.clear();
    contenus.clear();
    ids.clear();
    volumes.clear();
    return ListCollectionRows(kTypeMelanges, path, [&](const CDaoRecordset& r) {
        chemins.push_back(r.GetText("[Chemin]"));
        noms.push_back(r.GetText("[Nom]"));
        infos.push_back(r.GetText("[Info]"));
        contenus.push_back(r.GetText("[Contenu]"));
        ids.push_back(r.GetInt("[ID]"));
        const double volume = r.HasField("[VolumeReference]") ? r.GetDouble("[VolumeReference]") : 0.0;
        volumes.push_back(volume > 0.0 ? volume : kVolumeReferenceDefaut);
    });
}
