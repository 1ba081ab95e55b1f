/*
 * Rewrites a primitive list so that solids with shared, indexed vertices become plain rods and
 * triangles, and copies the other primitives unchanged. For example, 7 indices with
 * nbIndicesBatons = 4 give a rods primitive of 4 vertices, then a triangles primitive of 3.
 */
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
        // As the view draws it: an index outside the vertices leaves out its rod or its face corner.
        const std::size_t nbBatons = std::min<std::size_t>(p.nbIndicesBatons, p.indices.size());
        const auto valide = [&](std::size_t k) { return p.indices[k] < p.sommets.size(); };
        if (nbBatons > 0) {
            Primitive3D batons;
            batons.genre = Primitive3D::Genre::batons;
            batons.rayon = p.rayon;
            // Steps by pairs and drops an unpaired last index: 5 rod indices give the pairs (0, 1)
            // and (2, 3).
            for (std::size_t k = 0; k + 1 < nbBatons; k += 2)
                if (valide(k) && valide(k + 1)) {
                    batons.sommets.push_back(p.sommets[p.indices[k]]);
                    batons.sommets.push_back(p.sommets[p.indices[k + 1]]);
                }
            depliee.push_back(std::move(batons));
        }
        if (nbBatons < p.indices.size()) {
            Primitive3D faces;
            faces.genre = Primitive3D::Genre::triangles;
            faces.translucide = true;
            for (std::size_t k = nbBatons; k < p.indices.size(); ++k)
                if (valide(k)) faces.sommets.push_back(p.sommets[p.indices[k]]);
            depliee.push_back(std::move(faces));
        }
    }
    return depliee;
}
