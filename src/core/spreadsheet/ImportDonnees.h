#pragma once

#include "core/spreadsheet/DataTableur.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class matrice;

// Measurement files read into the spreadsheet, and the sheet written out as text.
//
// A file is first turned into an intermediate text of data blocks: "[ENTETE]" and a count (then "#" and
// what the converter adds), one block per column "[DATA]" + title + "#" + values joined by "#", and
// "[FIN]". The preview of the import dialog reads that text.

enum TypeFichierImport : int { kImportTexte = 0, kImportTamblo = 1 };

// Files beyond this size are refused.
inline constexpr std::size_t kTailleMaxImport = std::size_t{200} * 1024 * 1024;

// "txt", "csv", "lab" and "xls", in any case.
bool ExtensionImportable(const std::string& chemin);
// UTF-8 text with "\n" line ends: bytes that are not UTF-8 are read as Windows-1252, CR LF and lone CR
// become "\n".
std::string DecodeTexteImport(std::string_view octets);

// Text files: one row per line, fields split at tabs; a first line without tab split at ";", one without
// tab or ";" split at "," (its decimal points kept); otherwise a number's decimal comma becomes a point (a
// text keeps its commas). The first line
// holds the titles when its first field starts with a letter. Rows and columns as the file has them (the
// empty part after the last line end is no row; a short row gets empty fields). False with a French
// message when the first field is empty or the text holds no data.
bool ConvertitTexte(std::string_view texte, std::string& import, std::string& erreur);
// .lab files of the acquisition program: per "[courbe]" section the vector of its abscissas (vx) and of its
// ordinates (vy), found among the "[vecteur]" sections by their "oid"; vectors no curve names are skipped.
bool ConvertitTamblo(std::string_view texte, std::string& import, std::string& erreur);
// Reads the file and converts it with the converter of the type; false with a French message for a file
// that cannot be read, is too large, empty, not text, or has nothing the converter recognises.
bool LitFichierImport(const std::string& chemin, int type, std::string& import, std::string& erreur);

// A value added to a column's values joined by "#" (ClasseurDonnees) or to a block of the intermediate
// text: "#" and "[" are escaped inside it, so that it comes back whole, "#" and "[FIN]" included.
void AjouteValeurJointe(std::string& joint, std::string_view valeur);

// Text as a spreadsheet copies it (the clipboard): one row per line, cells at tabs, each cell read as the
// text converter reads a field. The line end after the last row makes no row.
std::vector<std::vector<std::string>> LitTexteColle(std::string_view texte);

// The columns of an intermediate text: the count of the header gives the columns (twice the count for the
// pairs of curves of .lab files); column i takes block i + 1 (empty when there is none).
struct ApercuImport {
    std::vector<std::string> titres;
    std::vector<std::vector<std::string>> colonnes;
    int nbLignes = 0; // the longest column
};
ApercuImport LitTexteImport(const std::string& import, bool colonnesParPaire);

// A workbook of one sheet from imported columns: the titles, per column its values joined by "#" (each through
// AjouteValeurJointe; stored as texts) and the kinds ("X" abscissa, "Y" ordinate, "YY" ordinate on the second
// axis, in any case; without kinds the first column is the abscissa and the others ordinates), everything on
// graph 0.
std::unique_ptr<CDataTableur> ClasseurDonnees(const std::vector<std::string>& titres,
                                              const std::vector<std::string>& valeurs,
                                              const std::vector<std::string>& kinds);
// The same from a table of results (rows are points), its cells stored as numbers; a value that is no number
// gives an empty cell, one at or beyond kValeurInfinie in size the text kTexteInfini (with its sign).
inline constexpr double kValeurInfinie = 1e100;
inline constexpr const char* kTexteInfini = "infini";
std::unique_ptr<CDataTableur> ClasseurResultats(const std::vector<std::string>& titres, const matrice& valeurs,
                                                const std::vector<std::string>& kinds);

// The sheet as text: the titles, then every data row, cells separated by tabs, lines ended by CR LF,
// numbers as the sheet shows them unless that reads back to another value (then with the digits needed).
std::string TexteExport(const CDataTable& table);
// Written through a temporary file renamed over the target; false with a French message naming the path, or
// naming the title or cell that the file could not give back (a tab, a line end, a nul; a first title that
// does not start with a letter, which the reader would not take for a title).
bool ExporteTexte(const std::string& chemin, const CDataTable& table, std::string& erreur);
