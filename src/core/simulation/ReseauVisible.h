#pragma once

#include "core/simulation/DataReseau.h"

#include <string>
#include <vector>

// What a student sees of a family when the study hides some of its parameters from him. `caches` holds, per
// parameter of the study's list, whether it is hidden; a position past its end counts as shown. The family
// itself always holds the whole list, so that a stored value keeps its parameter in either user mode.

// The family over the parameters shown: their values and table columns (with the columns' names), and the
// varied parameter's place among them, -1 (no parameter chosen) when it is hidden.
CDataReseau ReseauVisible(const CDataReseau& reseau, const std::vector<bool>& caches);

// The hidden parameter that the family varies, by its place in the whole list; -1 when it varies none (a table of
// values varies no one parameter).
int ParametreCacheVarie(const CDataReseau& reseau, const std::vector<bool>& caches);

// A family edited over the parameters shown, spread over the whole list again, the table's columns named by
// `noms`: a hidden column keeps, row by row, what the stored family `stocke` holds in it (the student was not
// shown it); rows it has no value for, and the values, take the study's value from `valeurs`.
CDataReseau ReseauComplet(const CDataReseau& stocke, const CDataReseau& visible, const std::vector<bool>& caches,
                          const std::vector<std::string>& noms, const std::vector<double>& valeurs);

// The legend of curve i without a hidden value: a hidden parameter that varies is named with `texteCache`, the
// word the study shows a student in place of the value ("k1 = Cachée"); when no parameter shown varies, the
// curve's number tells the curves apart ("k1 = Cachée (courbe 2)").
std::string LegendeReseauVisible(const CDataReseau& reseau, int i, const std::vector<bool>& caches,
                                 const std::string& texteCache);

// The captions of every curve of a family without a hidden value (LegendeReseauVisible), told apart: those
// that read alike take their curve's number.
std::vector<std::string> LegendesReseauVisibles(const CDataReseau& reseau, const std::vector<bool>& caches,
                                                const std::string& texteCache);
