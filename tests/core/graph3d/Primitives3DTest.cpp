#include "core/graph3d/Primitives3D.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Genre = Primitive3D::Genre;

Primitive3D solide(std::uint16_t nbIndicesBatons, std::vector<std::uint8_t> indices) {
    Primitive3D p;
    p.genre = Genre::polyedre;
    p.rayon = 0.25f;
    p.nbIndicesBatons = nbIndicesBatons;
    p.indices = std::move(indices);
    for (int i = 0; i < 4; ++i)
        p.sommets.push_back({static_cast<float>(i), 0, 0, 0.5f, 0, 0, 1});
    return p;
}

// Each primitive's genre, translucency and the x of its vertices (the vertex numbers here).
std::vector<std::string> resume(const ListePrimitives3D& liste) {
    std::vector<std::string> r;
    for (const auto& p : liste) {
        std::string s = p.genre == Genre::batons ? "B" : p.genre == Genre::triangles ? "T" : "?";
        if (p.translucide) s += "~";
        if (p.genre == Genre::batons && p.rayon != 0.25f) s += "r";
        for (const auto& v : p.sommets)
            s += std::to_string(static_cast<int>(v.x));
        r.push_back(s);
    }
    return r;
}

TEST(Primitives3D, APolyhedronUnfoldsIntoItsRodsThenItsTranslucentFaces) {
    struct Case {
        const char* nom;
        Primitive3D p;
        std::vector<std::string> attendu;
    };
    const std::vector<Case> cases = {
        {"rods and faces", solide(4, {0, 1, 1, 2, 0, 1, 2, 0, 2, 3}), {"B0112", "T~012023"}},
        {"rods alone", solide(2, {3, 0}), {"B30"}},
        {"faces alone", solide(0, {1, 2, 3}), {"T~123"}},
        {"a count beyond the indices", solide(9, {0, 1, 2}), {"B01"}},
        {"an index off the vertices", solide(4, {0, 7, 1, 2, 3, 9, 0}), {"B12", "T~30"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(resume(DeplieListe({k.p})), k.attendu);
    }
    // Other primitives pass through untouched, in their place.
    Primitive3D sphere;
    sphere.genre = Genre::sphere;
    sphere.sommets.push_back({9, 0, 0});
    const ListePrimitives3D l = DeplieListe({sphere, solide(2, {0, 1, 2, 3, 0}), sphere});
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].genre, Genre::sphere);
    EXPECT_EQ(l[3].genre, Genre::sphere);
    EXPECT_EQ(l[3].sommets[0].x, 9.0f);
}

} // namespace
