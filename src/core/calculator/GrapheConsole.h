#pragma once

#include <string>

class matrice;

// What the calculator's Plot command needs of the document: its graph 0, the first one. The document
// implements it and creates a first graph when it has none.
class GrapheConsole {
public:
    virtual ~GrapheConsole() = default;

    // code 0: reset the graph entirely (axes, titles, curves and curve lists); 1: remove the curves that
    // earlier Plot commands added; 10: title of the x axis := texte; 11: title of the y axis := texte.
    virtual void UpdateGraphe(int graphe, int code, const std::string& texte) = 0;
    // Row 0 holds the abscissas; every later row becomes a new curve of the graph, appended to the list of
    // added curves that code 1 empties.
    virtual void AddCourbesMatrice(int graphe, const matrice& points) = 0;
};
