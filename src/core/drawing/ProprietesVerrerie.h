#pragma once

#include "core/platform/Geometry.h"

#include <string>

// The values the glassware property dialogs edit: plain values handed over by the object, not the object.
enum class SorteVerrerie { becher, appareil, electrode };

struct ValeursVerrerie {
    int kind = 0;                             // beaker dialog: 0 beaker, 1 burette, 2 salt bridge
    std::string libelle;                      // apparatus and electrode
    int cote = -1;                            // electrode: 0 label on the left, 1 on the right, −1 not set
    COLORREF couleur = RGB(64, 64, 64);       // the beaker's liquid, the apparatus's background
    bool transparent = false;                 // that colour not painted
    COLORREF couleurTrait = RGB(0, 0, 0);
    int epaisseur = 0;
    friend bool operator==(const ValeursVerrerie&, const ValeursVerrerie&) = default;
};

// "Caractéristiques ..." by dialog and, for the beaker dialog, by kind.
const char* TitreVerrerie(SorteVerrerie sorte, int kind);
// The help context of the dialog.
int AideVerrerie(SorteVerrerie sorte);
// What the spin arrows allow; a width typed by hand is only kept within a byte.
int EpaisseurMin(SorteVerrerie sorte);
int EpaisseurMax(SorteVerrerie sorte);
// The colour "Défaut" stands for: dark grey for fills, liquids and the electrode's line, black otherwise.
COLORREF CouleurDefautVerrerie(SorteVerrerie sorte, bool trait);
