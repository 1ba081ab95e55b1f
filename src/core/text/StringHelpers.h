#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Helpers on the texts in which the program packs lists and records (";"-separated lists, "#"-separated
// table lines, the stored curves of families), and on the arrays that models keep.
//
// Texts are UTF-8; positions, lengths and counts are byte offsets. A valid UTF-8 search text can only be
// found at the start of a character, so the searches compare bytes. The no-case functions fold the ASCII
// letters and the accented letters of Windows-1252 (À-Þ, Š, Œ, Ž, Ÿ to their lower-case forms); every one
// keeps its byte length, so positions found in a folded copy are positions in the text itself.

// The text with the ASCII capitals and the accented capitals of Windows-1252 (À-Þ except ×, Š, Œ, Ž, Ÿ) in
// lower case: the folding of every no-case comparison. Each change keeps the byte length; bytes that are no
// UTF-8 character stay as they are.
std::string TexteMinuscules(std::string_view texte);

// Inserts characters at a position (a negative one counts as 0). A position at or past the end first pads
// the text with blanks up to it; as the padding counts bytes, a text holding accented letters is padded to
// fewer visible characters.
void InsertText(std::string& text, int position, std::string_view characters);
// Deletes count bytes from the position (a negative position counts as 0); a negative count, or one past
// the end, deletes to the end; nothing when the position is at or past the end.
void DeleteText(std::string& text, int position, int count);
void ReplaceTextAt(std::string& text, int position, int count, std::string_view characters);

// The position of the first occurrence at or after start, or -1. A negative start counts as 0.
int FindText(std::string_view text, std::string_view searched, int start = 0);
int FindTextNoCase(std::string_view text, std::string_view searched, int start = 0);
// Replaces the first occurrence, or every one when all is set, and returns the number of replacements.
// The inserted text is never searched again; an empty old text replaces nothing.
int FindReplace(std::string& text, std::string_view oldText, std::string_view newText, bool all);
int FindReplaceNoCase(std::string& text, std::string_view oldText, std::string_view newText, bool all);

// Field n (from 0) of the text cut at every occurrence of the separator; fields may be empty; an index
// past the last field, or a negative one, gives an empty text. With an empty separator the whole text is
// the only field.
std::string ExtractField(std::string_view text, std::string_view separator, int n);
// Non-overlapping occurrences of the separator + 1 (1 for an empty text or an empty separator).
int CountFields(std::string_view text, std::string_view separator);
// A "#" typed by the user would split a "#"-joined record: it enters as the full-width look-alike "＃".
std::string SansDiese(std::string_view texte);
// The text between the n-th opening delimiter (from 0) and the first closing delimiter after it; empty
// when either is missing or n is negative. Each later opening delimiter is searched from the previous one
// advanced by the length of the closing delimiter.
std::string ExtractBetween(std::string_view text, std::string_view opening, std::string_view closing, int n);
// Empties the list, then appends the fields of the text: consecutive separators give empty fields, a final
// separator gives no empty last field, an empty text gives none. Returns the number of fields.
int SplitString(std::string_view text, std::string_view separator, std::vector<std::string>& list);
// Every text followed by the separator, the last one too: {"a", "b"} and ";" give "a;b;".
std::string JoinStrings(const std::vector<std::string>& list, std::string_view separator);

// Every "," read as the decimal point, the text split at the separator (never ","), each field read with
// ParseNombre (0 when it holds no number). Empties the array first; returns the count.
int ParseNombreListe(std::string_view text, std::string_view separator, std::vector<double>& values);
// Each value written by FormatNombre in automatic notation with precision 3, joined as JoinStrings does.
std::string JoinNombres(const std::vector<double>& values, std::string_view separator);
// The number written before the first blank after any leading blanks, read with ParseNombre: cells hold
// texts such as "0,05 mol/L".
double ParseNombreAvantBlanc(std::string_view text);

// The expression without blanks, in which every identifier (a letter A-Z or a-z, then letters, digits and
// "_") equal to oldName is replaced by newName: "x + x2*x" with x -> y gives "y+x2*y".
std::string ReplaceIdentifier(std::string_view expression, std::string_view oldName,
                              std::string_view newName);
// The same reading for many names at once: every identifier is handed to ecrit, which appends to out the
// identifier or what replaces it; every other character but blanks is kept.
std::string RenameIdentifiers(std::string_view expression,
                              const std::function<void(const std::string& identifier, std::string& out)>& ecrit);

void CopyStringArray(const std::vector<std::string>& source, std::vector<std::string>& destination);
void CopyDoubleArray(const std::vector<double>& source, std::vector<double>& destination);
void CopyIntArray(const std::vector<int>& source, std::vector<int>& destination);

// Index of the first element equal to the value, or -1.
int FindInt(const std::vector<int>& values, int value);
// Index of the first text equal to the given one, byte for byte when exact is set, else ignoring case; -1.
int FindString(const std::vector<std::string>& list, std::string_view text, bool exact);
// The first index whose value lies within the tolerance of x (strictly; a negative tolerance never
// matches). Failing that, when interval is set, the first pair of neighbours whose closed interval holds x
// gives the nearer of the two (the second on a tie). Otherwise -1.
int FindNearestValue(const std::vector<double>& values, double x, double tolerance, bool interval);
// The largest value and, through index, the position of its first occurrence. The search starts from
// -1e100: an empty array, or one whose values are all at or below it, gives -1e100 and leaves index as it
// was.
double FindMaxValue(const std::vector<double>& values, int& index);
// Sorts by byte comparison (which for UTF-8 is code point order), ascending or descending; equal texts
// keep their order.
void SortStringArray(std::vector<std::string>& list, bool ascending);
