#pragma once

#include "core/graph3d/Primitives3D.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class CCristal;
class CPlanEmpilement;

// How the 3D page draws a crystal: its scale and light levels.
struct ReglagesSceneCristal {
    double zoom = 2.5;
    double ambiant = 0.2;
    double diffus = 0.5;
};

// Colours of the crystal scene's rods and faces.
inline constexpr float kCouleurContour[3] = {0.8f, 0.5f, 0.2f};
inline constexpr float kCouleurPlan[3] = {0.6f, 0.8f, 0.8f};
inline constexpr float kCouleurLiaison[3] = {0.2f, 0.8f, 0.8f};
inline constexpr float kCouleurArete[3] = {0.2f, 0.8f, 0.2f};

// The corners of a plane's polygon in the block coordinates of the scene (cells from the block's corner),
// reaching one cell beyond the block: three corners (a triangle) when no coefficient is zero, four when one
// or two are, none when all three are or the block is empty along an axis.
std::vector<std::array<double, 3>> SommetsPlan(const CCristal& cristal, const CPlanEmpilement& plan);

// A crystal as the 3D page draws it, in drawing order: lights, kept planes (translucent), the cell outline
// (rods between unit-distance nodes, with the hexagonal edges of the prism model), the coordination
// polyhedra (per polyhedron, its bonds and edges as one primitive of thin rods, then its translucent faces as
// one of triangles), atoms (spheres named j + 1 for picking) with a grey halo around the selected ones. A
// point (p0, p1, p2) in pm is drawn at s·(p1, p0, p2), with s = zoom / extent.
ListePrimitives3D ConstruitSceneCristal(const CCristal& cristal, const ReglagesSceneCristal& reglages);
// The same list built as a command the user may stop (progress, Esc, time limit): true with liste replaced;
// false when stopped, with liste as it was and the "Calcul interrompu : …" text in message.
bool ConstruitSceneCristal(const CCristal& cristal, const ReglagesSceneCristal& reglages, ListePrimitives3D& liste,
                           std::string& message);

// The node rows (i, j), i < j, that the cell outline may join, in row order: one lattice step apart (and, in
// the prism model, two steps within a base), whatever their drawn length.
std::vector<std::pair<int, int>> PairesContour(const CCristal& cristal);

// A rod from p to q (drawn coordinates): its start, length and the rotation that takes the z axis onto q − p.
Primitive3D Baton(const float p[3], const float q[3], float rayon, const float couleur[3]);
