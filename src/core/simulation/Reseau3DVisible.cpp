/*
 * Converts a surface between the study's whole parameter list and the list without the hidden
 * parameters. Each direction works on a copy, replaces its values and renumbers the second
 * parameter; when nothing is hidden, the copy is returned unchanged.
 */
#include "core/simulation/Reseau3DVisible.h"

#include <algorithm>
#include <string>

namespace {

// A position outside the list, such as the -1 of no chosen parameter, counts as shown.
bool cache(const std::vector<bool>& caches, int k) {
    return k >= 0 && k < static_cast<int>(caches.size()) && caches[static_cast<std::size_t>(k)];
}

struct ParametreY {
    std::string nom;
    int id = -1;
    double debut = 0.0;
    double fin = 0.0;
    double pas = 0.0;
};

ParametreY parametreY(const CDataReseau3D& surface) {
    ParametreY y;
    surface.GetParametreY(y.nom, y.id, y.debut, y.fin, y.pas);
    return y;
}

} // namespace

int ParametreCacheVarie3D(const CDataReseau3D& surface, const std::vector<bool>& caches) {
    const int id = parametreY(surface).id;
    return cache(caches, id) ? id : -1;
}

CDataReseau3D Reseau3DVisible(const CDataReseau3D& surface, const std::vector<bool>& caches) {
    CDataReseau3D visible = surface;
    if (std::none_of(caches.begin(), caches.end(), [](bool c) { return c; })) return visible;

    std::vector<double> valeurs;
    const std::vector<double>& toutes = surface.GetListeValeurs();
    for (int k = 0; k < static_cast<int>(toutes.size()); ++k)
        if (!cache(caches, k)) valeurs.push_back(toutes[static_cast<std::size_t>(k)]);
    visible.SetListeValeurs(valeurs);

    // Read from the original surface, whose position refers to the whole list as `caches` does.
    const int id = parametreY(surface).id;
    if (cache(caches, id)) {
        // Neither its name nor its range is shown: a default range in place of the hidden one.
        const CDataReseau3D vierge;
        const ParametreY defaut = parametreY(vierge);
        visible.SetParametreYNombre("", -1, defaut.debut, defaut.fin, vierge.GetNbValeursY());
        return visible;
    }
    // Each hidden parameter before it moves it down by one: with the first of three hidden,
    // position 2 becomes 1. An id of -1 skips the loop and stays -1.
    int place = id;
    for (int k = 0; k < id; ++k)
        if (cache(caches, k)) --place;
    visible.SetIdParametreY(place);
    return visible;
}

CDataReseau3D Reseau3DComplet(const CDataReseau3D& visible, const std::vector<bool>& caches,
                              const std::vector<double>& valeurs) {
    CDataReseau3D complet = visible;
    if (std::none_of(caches.begin(), caches.end(), [](bool c) { return c; })) return complet;
    complet.SetListeValeurs(valeurs);
    const int place = parametreY(visible).id;
    int id = -1;
    // The inverse search: `montres` counts the parameters shown so far. With the first of three
    // hidden, place 1 is found at position 2; a place beyond those shown leaves -1.
    for (int k = 0, montres = 0; place >= 0 && k < static_cast<int>(caches.size()); ++k) {
        if (cache(caches, k)) continue;
        if (montres++ == place) {
            id = k;
            break;
        }
    }
    complet.SetIdParametreY(id);
    return complet;
}
