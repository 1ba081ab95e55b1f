#pragma once

#include "core/simulation/DataReseau3D.h"

#include <vector>

// What a student sees of a surface when the study hides some of its parameters from him, as `ReseauVisible`
// does for a family: `caches` holds, per parameter of the study's list, whether it is hidden. The surface
// itself always holds the whole list.

// The surface over the parameters shown: their values, and the second parameter's place among them; a hidden
// second parameter becomes none chosen, its range left out.
CDataReseau3D Reseau3DVisible(const CDataReseau3D& surface, const std::vector<bool>& caches);

// The hidden parameter that the surface varies as its second one, by its place in the whole list; -1 when none.
int ParametreCacheVarie3D(const CDataReseau3D& surface, const std::vector<bool>& caches);

// A surface edited over the parameters shown, spread over the whole list again: the values are the study's
// `valeurs`, the second parameter goes back to its place in the whole list.
CDataReseau3D Reseau3DComplet(const CDataReseau3D& visible, const std::vector<bool>& caches,
                              const std::vector<double>& valeurs);
