#pragma once

#include "core/platform/Graphics.h"

#include <string>

// How an area is filled: a plain colour, a hatch, a picture or a gradient. Colour pickers carry it for the
// fill they show, drawing objects store it.
struct FillSettings {
    enum Kind { kPlain = 0, kHatch = 1, kPicture = 2, kPathGradient = 3, kLinearGradient = 4 };
    int fillType = kPlain;
    ARGB colour1 = MakeARGB(255, 0, 0, 0);
    ARGB colour2 = MakeARGB(255, 0, 0, 0);
    int gradientMode = 0;    // linear gradient: the direction
    std::string pictureFile; // picture: the image file
    int hatchStyle = 0;      // hatch: 0 to 52
    int wrapMode = 0;        // picture not stretched: how it tiles
    int centreSwap = 0;      // path gradient: 1 puts the second colour in the centre
    int stretch = 0;         // picture: 1 scaled to the area, 0 tiled
    friend bool operator==(const FillSettings&, const FillSettings&) = default;
};

// What the fill-effects dialog edits. Its gradient variant folds two members: 4 + the centre swap for a
// path gradient, the gradient mode for a linear one.
struct FillEffectsValues {
    enum Page { kGradientPage = 1, kPatternPage = 2, kPicturePage = 4 };
    int pages = kGradientPage | kPatternPage | kPicturePage;
    int fillType = FillSettings::kPlain;
    ARGB colour1 = MakeARGB(255, 0, 0, 0);
    ARGB colour2 = MakeARGB(255, 0, 0, 0);
    std::string pictureFile;
    int gradientMode = 0;
    int gradientVariant = 0;
    int stretch = 0;
    int hatchStyle = 0;
    int wrapMode = 0;
};

FillEffectsValues ToFillEffects(const FillSettings& fill, int pages);
// Copies the dialog's answer back; the centre swap is the variant less 4, kept to 0 or 1.
void FromFillEffects(const FillEffectsValues& values, FillSettings& fill);

// The fill-effects dialog as the colour pickers open it: the drawing layer installs the dialog. False when
// the user cancels, or when no dialog is installed.
class FillEffectsOpener {
public:
    virtual ~FillEffectsOpener() = default;
    // parentWindow is the gui's window to put the dialog over (a QWidget*), opaque here.
    virtual bool Open(FillEffectsValues& values, void* parentWindow) = 0;
};
// Gives back the previous opener; null removes it. The caller keeps the opener alive while installed.
FillEffectsOpener* SetFillEffectsOpener(FillEffectsOpener* opener);
FillEffectsOpener* GetFillEffectsOpener();

// Names of the hatch styles that the fill-pattern page shows: 54 entries, the last one "No".
constexpr int kHatchNameCount = 54;
// Empty outside 0 to 53.
const char* GetHatchName(int index);
