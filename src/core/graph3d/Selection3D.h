#pragma once

#include "core/graph3d/Primitives3D.h"
#include "core/graph3d/Vector3.h"

// An orthographic view as the 3D page sets it: the model-view matrix applied to the scene, the visible box
// (left, right, bottom, top in eye coordinates) and the window's size in the units of the picked point.
struct VueOrthographique {
    matrix4 modeleVue;
    double gauche = -1, droite = 1, bas = -1, haut = 1;
    double largeur = 1, hauteur = 1;
};

// What lies under the window point (x, y), y downwards, on the CPU: the named sphere (atoms and their
// halos) whose surface is nearest the viewer along the line of sight, within a pixel of the point. The
// result is that sphere's name minus 1 (an atom's row), or -2 when no named sphere lies there.
int ChoisitPrimitive(const ListePrimitives3D& liste, const VueOrthographique& vue, double x, double y);
