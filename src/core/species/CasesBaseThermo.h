#pragma once

#include <string>
#include <vector>

class CDataThermoListe;

// The cells of a category sheet of the thermodynamic table, by row then column: as many rows as the largest
// [ligne] plus one (at least one), the formula of each record at its ([ligne], [colonne]); a record whose
// column lies outside the sheet is not shown, and of two records on one cell the later one stays.
std::vector<std::vector<std::string>> CasesBaseThermo(const CDataThermoListe& liste, int colonnes);
