#pragma once

#include "core/platform/Geometry.h"

#include <string>

// The 40 named colours shared by the colour choosers, the colour names shown to users and the default colours
// of successive curves. Two names occur twice ("Bleu clair", "Vert clair"), as users know them.

constexpr int kNbCouleurs = 40;

int GetNbCouleurs();
// Entry index mod 40; a negative index counts back from the end.
COLORREF GetCouleur(int index);
// Empty for an index outside 0 to 39.
std::string GetNomCouleur(int index);
// The colour of the n-th curve of a graph; the sequence repeats every 40 curves.
COLORREF GetCouleurCourbe(int n);

// Colour components: bytes, and the same on a 0-1 scale for OpenGL.
constexpr int GetCouleurR(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetCouleurG(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetCouleurB(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr double GetCouleurRGL(COLORREF c) {
    return GetCouleurR(c) * 0.00392156862745098;
}
constexpr double GetCouleurGGL(COLORREF c) {
    return GetCouleurG(c) * 0.00392156862745098;
}
constexpr double GetCouleurBGL(COLORREF c) {
    return GetCouleurB(c) * 0.00392156862745098;
}
