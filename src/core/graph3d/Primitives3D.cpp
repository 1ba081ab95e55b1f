#include "core/graph3d/Primitives3D.h"

#include <algorithm>

ListePrimitives3D DeplieListe(const ListePrimitives3D& liste) {
    ListePrimitives3D depliee;
    depliee.reserve(liste.size());
    for (const Primitive3D& p : liste) {
        if (p.genre != Primitive3D::Genre::polyedre) {
            depliee.push_back(p);
            continue;
        }
        const std::size_t nbBatons = std::min<std::size_t>(p.nbIndicesBatons, p.indices.size());
        const auto sommet = [&](std::size_t k) { return p.sommets.at(p.indices[k]); };
        if (nbBatons > 0) {
            Primitive3D batons;
            batons.genre = Primitive3D::Genre::batons;
            batons.rayon = p.rayon;
            for (std::size_t k = 0; k < nbBatons; ++k)
                batons.sommets.push_back(sommet(k));
            depliee.push_back(std::move(batons));
        }
        if (nbBatons < p.indices.size()) {
            Primitive3D faces;
            faces.genre = Primitive3D::Genre::triangles;
            faces.translucide = true;
            for (std::size_t k = nbBatons; k < p.indices.size(); ++k)
                faces.sommets.push_back(sommet(k));
            depliee.push_back(std::move(faces));
        }
    }
    return depliee;
}
