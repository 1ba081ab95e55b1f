#pragma once

#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"

#include <array>
#include <string>
#include <vector>

// The rules of the Ellingham set-up dialog, without widgets: which commands a mode offers, the captions of a
// kind, the rows of the species grid and of the segments, and the effect of a cell edit. Kind 0 oxides,
// 1 chlorides.
namespace EditionEllingham {

enum Mode : int { kListe = 0, kConsultation = 1, kModification = 2, kNouveau = 5 };

// What a mode offers; "visible" false hides the button.
struct EtatMode {
    bool validerEtGrille = true; // "Valider" and the systems grid
    bool ajouterUn = true;       // 1692
    bool supprimer = false;      // 1694
    bool neplusConsulter = false; // 1650, shown
    bool ajouterLe = false;       // 1646, shown
    bool ajouterLeActif = false;  // 1646, enabled
    bool annulerAjout = false;    // 1647, shown
    bool modifier = false;        // 1651, shown
    bool annulerModification = false; // 1649, shown
    std::string legendeSysteme;       // caption of 1700; empty keeps it
};
// Any mode outside 0, 1, 2 and 5 gives the list mode's state with an empty caption: the dialog then changes
// only what it shows.
EtatMode GetEtatMode(int mode, int kind, bool selectionValide, int indexSysteme);
bool IsModeConnu(int mode);

// The captions that follow the kind: 1700, 1701, 1179, 1692, 1694, 1646, 1650.
struct Legendes {
    std::string nouveauSysteme, systeme, systemesEtudies, ajouterUn, supprimer, ajouterLe, neplusConsulter;
};
Legendes GetLegendes(int kind);
// "Diagramme d'Ellingham des oxydes" ... of the page, by the study's kind.
std::string GetTitreDiagramme(int kind);

inline constexpr int kColonnesEspeces = 7;
inline constexpr int kLignesSegments = 4;
// The seven cells of each species row, then the O2 (or Cl2) row.
std::vector<std::array<std::string, kColonnesEspeces>> GetLignesEspeces(const CEllingham& systeme, int kind,
                                                                        const CEllinghamListe& diagramme);

struct Segment {
    std::string tmin, tmax, a, b;
};
// The couple k (from 1: species k over species k - 1): its equation and its first four segments, each row
// with its own bounds (after a dismutation cut the first segment starts above the dialog's lower
// temperature). avant: the lines before dismutation, for a student from whom the final diagram is hidden.
struct Couple {
    std::string equation;
    std::vector<Segment> segments;
    int nbSegments = 0;
};
Couple GetCouple(const CEllingham& systeme, int k, bool avant);

// The couple tabs' titles ("FeO/Fe"...) of the edited system.
std::vector<std::string> GetTitresCouples(const CEllingham& systeme);

// An end of edit in the species grid, row r and column c, value already read.
enum class EffetEdition { aucun, espece, reactif, reactifRemis };
// A species' data change and its lines are rebuilt on [tmin, tmax]; on the O2 (Cl2) row, DfH° stays 0.0
// (reactifRemis) and S° goes to the diagram, to all its elements and to the edited system, which are rebuilt.
EffetEdition AppliquerEdition(CEllingham& systeme, CDiagrammeEllingham& diagramme, int r, int c, double valeur,
                              double tmin, double tmax);

// "Les températures doivent être positives, la première plus petite que la seconde." when not 0 < tmin < tmax.
inline constexpr const char* kMessageTemperatures =
    "Les températures doivent être positives, la première plus petite que la seconde.";
bool TemperaturesValides(double tmin, double tmax);

} // namespace EditionEllingham
