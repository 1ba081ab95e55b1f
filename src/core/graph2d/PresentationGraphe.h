#pragma once

#include "core/platform/Geometry.h"

#include <array>
#include <string>

class CDataGraphe;
class CDispatchGraphe;

// What the presentation dialog of a graph shows and gives back: the graph's appearance as the dialog's
// controls hold it (a grid list index rather than a grid style, a format list text rather than a format and
// its imposed flag).
struct CPresentationGraphe {
    struct Police {
        std::string nom;
        int taille = 10;
        COLORREF couleur = 0;
        bool operator==(const Police&) const = default;
    };
    enum : int { kPoliceTitre = 0, kPoliceAxes = 1, kPoliceGraduations = 2 };
    static constexpr const char* kAutomatique = "Automatique";

    int indexGrille = 0; // grid style + 1: 0 "Aucune" ... 5 "-..-..-..-..-.."
    int legendes = 0;    // check box: 1 ticked
    int titreAffiche = 0;
    std::string titre;
    std::array<double, 3> espacements{}; // x, y, yy
    std::array<std::string, 3> formats;
    std::array<std::string, 3> titresAxes;
    int axeZero = 0;
    COLORREF couleurFond = 0;
    std::array<Police, 3> polices;
    bool yyAffiche = false; // the graph shows a secondary ordinate: the yy controls are shown

    bool operator==(const CPresentationGraphe&) const = default;
};

// The dialog's values read from a graph.
CPresentationGraphe ChargePresentation(const CDataGraphe& graphe);

// Writes the dialog's values back into the graph, in the order the renderer and the plots rely on: the title
// and an axis title are written only when they differ from those the dialog was loaded with (an axis title
// then becomes the user's title, priority 2), the yy
// spacing and format are written only for a graph with a secondary ordinate, and the graph is marked for
// a redraw after the presentation dialog (plot marker 2) with the list's changed flag set. With courbesGardees
// (a student shown a copy of the graph) the graph's curves stay as drawn and no study waits to draw them
// again: drawn for him, they would take what he is shown.
void AppliquePresentation(CDataGraphe& graphe, CDispatchGraphe& liste, const CPresentationGraphe& chargee,
                          const CPresentationGraphe& choisie, bool courbesGardees = false);
