#pragma once

#include "core/drawing/FillEffects.h"
#include "core/platform/Geometry.h"

#include <string>

class CDrawObj;

// What the property dialogs of shapes, lines, arrows and text boxes show of one drawing object.
enum class SorteProprietes { forme, ligne, fleche, texte };

struct ProprietesObjet {
    // The fill picker: its description, its plain colour and its transparent state (bit 1 of the flags clear).
    FillSettings remplissage;
    COLORREF couleurRemplissage = RGB(255, 255, 255);
    bool remplissageTransparent = false;
    // The line picker likewise, with bit 0.
    FillSettings trait;
    COLORREF couleurTrait = RGB(0, 0, 0);
    bool traitTransparent = false;
    int dashStyle = 0;
    int lineWidth = 0;
    int transparency = 0;
    // Arrow heads as the pickers' indexes.
    int flecheDebut = 0;
    int flecheFin = 0;
    int tailleDebut = 0;
    int tailleFin = 0;
    // Text boxes; −1: no entry of the list selected.
    std::string texte;
    int hAlign = -1;
    int borderKind = -1;
    std::string fontFace;
    int fontSize = 12;
    COLORREF couleurTexte = RGB(0, 0, 0);
};

// The object's fill and line fill as their pickers carry them, and back; a plain one takes the picker's
// colour, made opaque.
FillSettings LireRemplissage(const CDrawObj& object);
void EcrireRemplissage(const FillSettings& fill, COLORREF plain, CDrawObj& object);
FillSettings LireRemplissageTrait(const CDrawObj& object);
void EcrireRemplissageTrait(const FillSettings& line, COLORREF plain, CDrawObj& object);

// Widths and arrow sizes are stored in a byte: typed values beyond it are clamped, never wrapped.
int LimiterOctet(long long value);

void ChargerProprietes(const CDrawObj& object, ProprietesObjet& proprietes);
// Writes back what the dialog of that sort edits: the line dialog only the line side and the outline bit,
// the arrow dialog those and the heads.
void EnregistrerProprietes(const ProprietesObjet& proprietes, SorteProprietes sorte, CDrawObj& object);
