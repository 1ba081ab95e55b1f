#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a 3D scene hands to OpenGL: a list of primitives in drawing order, each with its vertices and their
// colours. Core builds the lists (and tests them without a display); the view replays them.
struct Sommet3D {
    float x = 0, y = 0, z = 0;
    float r = 0, g = 0, b = 0, a = 1;
};

struct Primitive3D {
    enum class Genre {
        lignes,       // GL_LINES: pairs of vertices
        bandeLignes,  // GL_LINE_STRIP
        boucleLignes, // GL_LINE_LOOP
        quads,        // GL_QUADS: groups of four vertices
        polygone,     // GL_POLYGON (translucent faces, planes)
        triangles,    // GL_TRIANGLES
        texte,        // text at the first vertex's raster position, in its colour
        sphere,       // a sphere of radius `rayon` at the first vertex, in its colour
        cylindre,     // a rod from the first vertex, turned by (angle, axe) from the z axis, of length `longueur`
        lumieres,     // the scene's lights: enable lighting when `actif`, else disable it
        batons,       // rods of radius `rayon` between the vertices taken in pairs, each in its first vertex's colour
        // A solid's rods then faces on shared vertices: the pairs of `indices` below `nbIndicesBatons` drawn as
        // `batons`, the triples after them as translucent `triangles`.
        polyedre,
    };
    Genre genre = Genre::lignes;
    std::vector<Sommet3D> sommets;
    float largeur = 1.0f;   // line width
    std::string texte;      // UTF-8
    float rayon = 0.0f;     // sphere radius, or rod radius
    float longueur = 0.0f;  // rod length
    float angle = 0.0f;     // degrees, rod rotation
    float axe[3] = {0, 0, 1};
    int nom = 0;            // pick name (0: none)
    bool actif = false;     // lights on or off
    bool translucide = false; // drawn with (GL_SRC_ALPHA, GL_ONE) blending and no depth writes
    std::uint16_t nbIndicesBatons = 0; // polyedre
    std::vector<std::uint8_t> indices;  // polyedre: into sommets
};

using ListePrimitives3D = std::vector<Primitive3D>;

// The list with every polyedre given back as its batons primitive then its translucent triangles primitive,
// each vertex written out where it is used: what the view draws, in the same order.
ListePrimitives3D DeplieListe(const ListePrimitives3D& liste);
