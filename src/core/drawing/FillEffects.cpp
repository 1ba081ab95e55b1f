/*
 * Converts a FillSettings to the values the fill-effects dialog edits and back, keeps the pointer
 * to the installed dialog opener, and names the hatch styles.
 */
#include "core/drawing/FillEffects.h"

#include <algorithm>

FillEffectsValues ToFillEffects(const FillSettings& fill, int pages) {
    FillEffectsValues values;
    values.pages = pages;
    values.fillType = fill.fillType;
    values.colour1 = fill.colour1;
    values.colour2 = fill.colour2;
    values.pictureFile = fill.pictureFile;
    values.gradientMode = fill.gradientMode;
    // Centre swap 0 or 1 becomes variant 4 or 5. Other kinds than the two gradients keep the
    // default variant 0.
    if (fill.fillType == FillSettings::kPathGradient)
        values.gradientVariant = 4 + fill.centreSwap;
    else if (fill.fillType == FillSettings::kLinearGradient)
        values.gradientVariant = fill.gradientMode;
    values.stretch = fill.stretch;
    values.hatchStyle = fill.hatchStyle;
    values.wrapMode = fill.wrapMode;
    return values;
}

void FromFillEffects(const FillEffectsValues& values, FillSettings& fill) {
    fill.fillType = values.fillType;
    fill.colour1 = values.colour1;
    fill.colour2 = values.colour2;
    fill.pictureFile = values.pictureFile;
    fill.gradientMode = values.gradientMode;
    // Variant 5 gives 1. A linear variant such as 2 gives −2, clamped to 0, so saving a linear
    // fill also clears the swap.
    fill.centreSwap = std::clamp(values.gradientVariant - 4, 0, 1);
    fill.hatchStyle = values.hatchStyle;
    fill.wrapMode = values.wrapMode;
    fill.stretch = values.stretch;
}

namespace {
FillEffectsOpener* g_opener = nullptr;
}

FillEffectsOpener* SetFillEffectsOpener(FillEffectsOpener* opener) {
    // Returned so that a caller can put the earlier opener back; nothing is deleted here.
    FillEffectsOpener* previous = g_opener;
    g_opener = opener;
    return previous;
}

FillEffectsOpener* GetFillEffectsOpener() {
    return g_opener;
}

const char* GetHatchName(int index) {
    static constexpr const char* kNamed[] = {"Horizontal", "Vertical", "ForwardDiagonal", "BackwardDiagonal",
                                             "Cross"};
    if (index < 0 || index >= kHatchNameCount)
        return "";
    if (index < 5)
        return kNamed[index];
    return index == kHatchNameCount - 1 ? "No" : "???";
}
