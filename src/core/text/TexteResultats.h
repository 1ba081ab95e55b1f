#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the results tables write their cells, read their ready-made lines and lay out their columns.

// What a table shows for a species that is not there (none of the titrant before any is poured).
inline constexpr const char* kTexteAbsent = "—";
// The concentration the solvers give a species that takes no part: at or under it a value means "absent".
inline constexpr double kConcentrationAbsente = 1e-200;

// What a results column holds, as the title the study gives it tells: a pH (a title containing "pH"), a
// volume in millilitres ("V" over column 0, a titration's poured volume, or a title with its unit such as
// "V (mL)" or "Veq (mL)"), or another quantity (a time, a concentration, a potential, a gas volume in
// litres, a mechanism's species named V).
enum class GenreColonneResultat { pH, volume, autre };
GenreColonneResultat GenreColonne(std::string_view titre, int colonne);

// The decimals of column 0 when it holds volumes or a pH: 2, or as many as the usual interval between two of
// its values (the median) needs when written with 3 significant digits (an interval of 0.025 needs 3), at
// most 9.
int DecimalesPremiereColonne(const std::vector<double>& valeurs);

// The text of a value in column `colonne` of a results table, whose own title is `titre`. Fixed decimals are
// for a volume and a pH only, in the first two columns: column 0 with decimales0 decimals, column 1 with 2
// decimals for a pH and 3 for a volume. Every other value (a time, a concentration, any column from 2 on) is
// written in automatic notation with precision 3, so that 5.2e-5 never reads 0.000. Then "E-00" and "E-0"
// are shortened to "E-" (1.234E-005 shows as 1.234E-5). From column 1 on, a value that is no finite number
// (the ordinate or a species at a point where it is absent) shows as kTexteAbsent, and so does from column 2
// on a positive value at or under kConcentrationAbsente.
std::string TexteValeurResultat(double valeur, int colonne, std::string_view titre, int decimales0 = 2);

// One cell of a ready-made results line: "texte[c,...]" gives the text before the first "[" and, when the
// bracketed list starts with an integer, that integer as the text colour (0x00BBGGRR). A broken bracket
// keeps the text and gives no colour.
struct CelluleResultat {
    std::string texte;
    bool aCouleur = false;
    unsigned couleur = 0;
};
CelluleResultat ParseCelluleResultat(std::string_view champ);

// Column widths of a ready-made results table of `colonnes` columns over a usable width: 3 columns (or
// fewer) w/6, w/3, w/2; 4 columns w/6, w/6, w/3, w/3; more, w/n each.
std::vector<int> LargeursColonnesResultat(int colonnes, int largeur);
// The widths a results table opens with: each column at least what its texts need (besoins) and, while the
// width allows, its base width; over a narrower width the columns with room to spare give it up first, the
// widest spare first, never below their need (the table then scrolls).
std::vector<int> LargeursColonnesAjustees(std::vector<int> bases, const std::vector<int>& besoins,
                                          int largeur);

// The text-file form of a table: every row (the headings first), each cell followed by a tab, each row by
// a line feed.
std::string TexteTabule(const std::vector<std::vector<std::string>>& lignes);
