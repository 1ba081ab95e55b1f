#pragma once

#include <QString>

class CADTable;
class QFontMetrics;
class QHeaderView;

// The text as it shows in that width, line by line: a word holding a digit is shown whole or left out with all
// that follows it ("…" in its place), so that a number never reads as another; other words may be cut.
QString TexteTenu(const QString& texte, const QFontMetrics& metriques, int largeur);
// The width of the text's widest line.
int LargeurTexte(const QString& texte, const QFontMetrics& metriques);

// The width a grid's text cell, or a heading's section, gives its text.
int LargeurTexteCellule(const CADTable& grille, int col, int row);
int LargeurTexteEnTete(const QHeaderView& entete, int section);
// A grid's cell (row -1: its column heading) as it shows in its present width.
QString TexteMontre(const CADTable& grille, int col, int row);
// The grid shows on hover, whole, a cell's text or a heading that its width cuts.
void MontrerTextesCoupes(CADTable& grille);

// Columns whose heading or cells are cut take the room the grid leaves free (and, for a grid whose columns share
// its width, what other columns hold beyond their own texts): a text is shortened only when no room is left.
void AjusterColonnesAuxTextes(CADTable& grille);
// The same, once the events in hand are handled: after a change of texts, columns or size.
void PrevoirAjustementColonnes(CADTable& grille);
// The property that marks a grid whose columns share its whole width, set out by its own code.
inline constexpr const char* kLargeursPartagees = "molvariaLargeursPartagees";
