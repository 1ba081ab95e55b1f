#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Spreadsheet column names and the rewriting of column references in a column formula, shared by the grid
// headings and the spreadsheet's formula evaluation so that a name shown on a heading is the name a formula
// can use.

// Bijective base 26: 0 "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA". Empty for a negative index.
std::string NomColonne(int index);
// The index named by a text of capital letters, or -1 when it is no column name (lower-case letters too).
int IndexColonne(std::string_view nom);

// The formula with every "=" removed and every identifier naming a column replaced by the placeholder
// "$i$": first the identifiers equal to the first-row text of a column (premieresLignes[i], empty texts
// skipped), then the identifiers equal to a column's letter name, both in column order. Names therefore
// win over letters. Blanks are removed, as identifier renaming does.
std::string ReplaceReferencesColonnes(std::string_view formule, const std::vector<std::string>& premieresLignes);

// The same for many formulas of one sheet: the names are gathered once, and each formula is read once
// whatever the number of columns.
class CNomsColonnes {
public:
    explicit CNomsColonnes(const std::vector<std::string>& premieresLignes);
    std::string Remplace(std::string_view formule) const;

private:
    std::unordered_map<std::string, int> m_noms; // the first column of each name
    int m_nbColonnes = 0;
};
