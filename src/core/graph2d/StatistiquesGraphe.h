#pragma once

#include "core/numeric/Matrice.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CConstruction;

// The lever rule of the binary-mixture study shown on a graph, at the system point (x, T) for a total amount:
// the two coexisting phases, their compositions and amounts. The names are set even when it fails.
struct CPhasesBinaire {
    double x1 = 0.0;
    double x2 = 0.0;
    double n1 = 0.0;
    double n2 = 0.0;
    bool molaire = true;
    std::string composant1;
    std::string composant2;
    std::string phase1;
    std::string phase2;
};
using RegleDesMoments = std::function<bool(double x, double t, double total, CPhasesBinaire& phases)>;

// One table of results: its column headers and one row per construction.
struct CTableStatistiques {
    std::vector<std::string> titres;
    matrice valeurs{0, 0};
};

enum : int { kTableDroites = 0, kTableRappels = 1, kTableMoments = 2 };

// The results of a graph's constructions: lines (slope, intercept against the main ordinate; a vertical line
// gives 1e100 and its abscissa), recall lines (their point) and chemical moments (T, phase 1, system and
// phase 2 abscissas, amounts for a total of 100). Without a lever rule, or where it fails, a moment's amounts
// are 0 and its phase abscissas those the rule left (its stored ends without a rule).
std::array<CTableStatistiques, 3> CalculeStatistiques(const CConstruction& construction,
                                                      const RegleDesMoments& regle);

// How a results cell writes its value (shown in the grid and written to the text file).
std::string TexteCelluleStatistique(double valeur);
// The same for the cell of a table's column: a vertical line's slope (1e100 or beyond) says so in words, a
// number there would read as a finite slope.
std::string TexteCelluleStatistique(int table, int colonne, double valeur);
inline constexpr const char* kTextePenteVerticale = "verticale";
// What a vertical line holds as its slope, its abscissa standing as its intercept.
inline constexpr double kPenteDroiteVerticale = 1e100;
// The text of a cell of a table as the dialog, its text file and the spreadsheet show it. A vertical line has no
// intercept: its slope cell states its equation ("verticale : x = 15.7725") and its intercept cell is empty.
std::string TexteCelluleStatistique(const CTableStatistiques& t, int table, int ligne, int colonne);
// The table as the spreadsheet receives it: the cells written in words hold their text in textes (row by row,
// empty for a cell that keeps its number), a vertical line's intercept is no number.
CTableStatistiques TableStatistiquesPourTableur(const CTableStatistiques& t, int table,
                                                std::vector<std::vector<std::string>>& textes);
