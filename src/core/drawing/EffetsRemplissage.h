#pragma once

#include "core/drawing/FillEffects.h"
#include "core/platform/Graphics.h"

// What the pages of the fill-effects dialog do to its fill description, and their previews, apart from
// the widgets that show them.

// The gradient radios, in their order on the page.
enum StyleDegrade { kDegradeHorizontal = 0, kDegradeVertical, kDegradeDiagonaleHaut, kDegradeDiagonaleBas,
                    kDegradeCoin, kDegradeCentre };

// The colour with alpha (100 − percent) × 255 / 100, integer division: 0 % opaque, 100 % invisible.
ARGB AvecTransparence(ARGB colour, int percent);

// The gradient page's controls as the description is rebuilt from them.
struct ReglagesDegrade {
    int nbCouleurs = 1;                          // 1: the first colour and a grey; 2: two colours
    ARGB couleur1 = MakeARGB(255, 0, 0, 0);      // the first picker's colour
    ARGB couleur2 = MakeARGB(255, 0, 0, 0);      // the second picker's colour
    int niveauGris = 0;                          // 0 dark to 100 light
    int transparenceDe = 0;                      // percent, first colour
    int transparenceA = 0;                       // percent, second colour
};
// The kind (linear below the corner style, else path), the mode of a linear gradient, and both colours.
void MajDescriptionDegrade(FillEffectsValues& values, const ReglagesDegrade& reglages);
// A style radio chosen: the kind and the style; a linear style is also the gradient mode.
void ChoisirStyleDegrade(FillEffectsValues& values, int style);
// The preview over rect for the radio checked (−1 none): blank unless the kind is a gradient.
void DessinerApercuDegrade(Graphics& graphics, const FillEffectsValues& values, int radio, const RectF& rect);

// Drawing the pattern preview is what puts the page's colours (made opaque) and style into the description.
void NoterMotif(FillEffectsValues& values, ARGB premierPlan, ARGB arrierePlan, int style);
void DessinerApercuMotif(Graphics& graphics, const FillEffectsValues& values, const RectF& rect);

// The picture list: entries 0 to 4 are the wrap modes, the last one stretches the picture.
constexpr int kEntreeImageCentree = 4;
constexpr int kEntreeImageEtiree = 5;
constexpr int kEntreesImage = 6;
const char* NomEntreeImage(int entry);
// The entry the list starts on.
int EntreeImage(const FillEffectsValues& values);
// An entry chosen: a picture fill, stretched or wrapped.
void ChoisirEntreeImage(FillEffectsValues& values, int entry);
// Where a picture of its own size starts in the preview: centred along a side the picture is shorter on.
PointF PositionImageCentree(SizeF apercu, SizeF image);
// Nothing without an entry (−1) or a readable picture.
void DessinerApercuImage(Graphics& graphics, const FillEffectsValues& values, int entry, const RectF& rect);
