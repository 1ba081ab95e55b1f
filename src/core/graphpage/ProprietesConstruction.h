#pragma once

#include "core/graph2d/StatistiquesGraphe.h"
#include "core/platform/Geometry.h"

#include <string>

class CConstruction;
class CDrawView;
class CMolvariaDoc;

// The drawing properties of a construction as its property dialog edits them.
struct CProprietesTrace {
    COLORREF couleur = 0;
    int epaisseur = 1;
    int affichage = 0; // lines and abaques: what is written beside them (modes below)
    std::string nomX;
    std::string nomY; // a line's y name, an abaque's slope name
    bool operator==(const CProprietesTrace&) const = default;
};

// Display modes of lines and abaques. Modes 3 and 5 put a text box on the page, tied to the construction by
// its text id.
enum : int {
    kAffichageRien = 0,
    kAffichageIndice = 1,
    kAffichageEquation = 2,
    kAffichageEquationBoite = 3,
    kAffichagePO2 = 4,
    kAffichagePO2Boite = 5
};

CProprietesTrace ChargeProprietesDroite(const CConstruction& construction, int i);
CProprietesTrace ChargeProprietesAbaque(const CConstruction& construction, int i);

// Stores the line's new properties. Leaving mode 3 removes the line's text box; entering it puts one on the
// current page over the line's ends (page units), grey and borderless, owned by the graph numbered
// grapheNumero, holding the line's equation. The document is marked modified; properties equal to the stored
// ones change nothing.
void AppliqueProprietesDroite(CMolvariaDoc& doc, CConstruction& construction, int i, const CProprietesTrace& p,
                              int grapheNumero, CPoint ptA, CPoint ptB, CDrawView* view);
// The same for an abaque, whose text box modes are 3 and 5: going from one to the other replaces the box by
// one holding the new text. The box starts at ptA (page units).
void AppliqueProprietesAbaque(CMolvariaDoc& doc, CConstruction& construction, int i, const CProprietesTrace& p,
                              int grapheNumero, CPoint ptA, CDrawView* view);

// The lever rule at moment i for the reference amount 100; where there is no rule or it fails: x1 = 0,
// x2 = 1, no amounts and "?" for both phases.
CPhasesBinaire PhasesMoment(const CConstruction& construction, int i, const RegleDesMoments& regle);
