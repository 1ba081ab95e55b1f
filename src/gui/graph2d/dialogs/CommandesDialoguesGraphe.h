#pragma once

#include "core/graph2d/StatistiquesGraphe.h"
#include "core/platform/Geometry.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CDrawView;
class CLegende;
class CMolvariaDoc;
class QWidget;

// The graph page's commands that open a graph dialog on a graph of the document, found by its number. Each
// returns false when the graph is not in the list (nothing shown); the page repaints after them. A dialog reads
// the graph as the page shows it (in student mode what a student is shown of it, CVuesEleve) and writes what
// the user changed into the graph.

// Presentation (32926): the dialog loaded from the graph; on "Valider" the graph takes the new presentation.
bool OuvrePresentationGraphe(CMolvariaDoc& doc, int numeroGraphe, QWidget* parent);

// Scales (32969): decimales are the renderer's label decimals of x, y and yy. True after "Valider".
bool ChoixEchelles(CMolvariaDoc& doc, int numeroGraphe, const std::array<int, 3>& decimales, QWidget* parent);

// The graph choice of the study pages' "Graphe n°..." command: the 0-based position in the document's graph
// list of the graph chosen, -1 when cancelled.
int ChoixNumeroGraphe(CMolvariaDoc& doc, QWidget* parent);

// Legends (32936): every curve of the graph; "Valider" writes the legends and the legends flag back.
bool OuvreLegendesGraphe(CMolvariaDoc& doc, int numeroGraphe, QWidget* parent);
// One legend (a click on a legend entry): index counts the study curves, then the spreadsheet's, then the
// calculator's. True after "Valider". EditeLegendeCourbe takes the edit in place of the dialog; it keeps
// nothing for a curve a student's copy draws in place of the graph's own.
bool OuvreLegendeCourbe(CMolvariaDoc& doc, int numeroGraphe, int index, QWidget* parent);
bool EditeLegendeCourbe(CMolvariaDoc& doc, int numeroGraphe, int index,
                        const std::function<bool(CLegende& legende)>& editer);

// Construction properties (32944, 32948, 32951, 32954, 32958, 32959) on construction i of the graph. ptA and
// ptB are the line's ends as last hit, in page units; view measures the text boxes. True after "Valider".
bool ProprietesDroite(CMolvariaDoc& doc, int numeroGraphe, int i, CPoint ptA, CPoint ptB, CDrawView* view,
                      QWidget* parent);
bool ProprietesAbaque(CMolvariaDoc& doc, int numeroGraphe, int i, CPoint ptA, CDrawView* view, QWidget* parent);
bool ProprietesParallele(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent);
bool ProprietesRappel(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent);
bool ProprietesTangente(CMolvariaDoc& doc, int numeroGraphe, int i, QWidget* parent);
// regle: the lever rule of the binary-mixture study shown on the graph, empty when there is none.
bool ProprietesMoment(CMolvariaDoc& doc, int numeroGraphe, int i, const RegleDesMoments& regle, QWidget* parent);

// Results of the constructions (32857). After the dialog closes, whatever closed it, a table chosen for the
// spreadsheet is handed to transfert.
using TransfertTableur = std::function<void(const std::vector<std::string>& titres, const matrice& valeurs)>;
bool OuvreStatistiques(CMolvariaDoc& doc, int numeroGraphe, const RegleDesMoments& regle,
                       const TransfertTableur& transfert, QWidget* parent);

// Main and secondary vertical axes (32927, 32928): the study's dialog for the graph's type and mode. True
// after "Valider" (the graph is then to be replotted); the page repaints then for 32927, always for 32928.
// The commands are enabled for a graph of the list that is not a family of curves.
bool AxesEtudeDisponibles(CMolvariaDoc& doc, int numeroGraphe);
bool OuvreAxeY(CMolvariaDoc& doc, int numeroGraphe);
bool OuvreAxeYY(CMolvariaDoc& doc, int numeroGraphe);
