/*
 * Turns what the user picks on the gradient, pattern and picture pages into a FillEffectsValues
 * and paints the previews from it. The setters write kind, style and colours; the preview
 * functions take the description as const, so a choice has to be stored before its preview can
 * show it. The pages share colour1 and colour2: gradients store them with alpha, patterns store
 * them opaque. Gradient and picture previews also take the checked radio or list entry, which
 * selects the brush or the way of drawing.
 */
#include "core/drawing/EffetsRemplissage.h"

#include <algorithm>

namespace {

ARGB Opaque(ARGB colour) {
    return colour | 0xFF000000u;
}

GraphicsPath RectanglePath(const RectF& r) {
    GraphicsPath path;
    path.MoveTo({r.x, r.y});
    path.LineTo({r.Right(), r.y});
    path.LineTo({r.Right(), r.Bottom()});
    path.LineTo({r.x, r.Bottom()});
    path.Close();
    return path;
}

} // namespace

ARGB AvecTransparence(ARGB colour, int percent) {
    // Clamping first keeps alpha within 0 to 255, so the shift fills just the top byte: 50 % gives
    // 50 × 255 / 100 = 127. The alpha the colour came with is replaced, not combined.
    const int alpha = (100 - std::clamp(percent, 0, 100)) * 255 / 100;
    return (colour & 0x00FFFFFFu) | (static_cast<ARGB>(alpha) << 24);
}

void MajDescriptionDegrade(FillEffectsValues& values, const ReglagesDegrade& reglages) {
    // The variant is an input here: it must already hold the chosen style, as ChoisirStyleDegrade
    // leaves it. A path gradient keeps the last linear mode in gradientMode.
    if (values.gradientVariant < kDegradeCoin) {
        values.fillType = FillSettings::kLinearGradient;
        values.gradientMode = values.gradientVariant;
    } else {
        values.fillType = FillSettings::kPathGradient;
    }
    const ARGB c1 = Opaque(reglages.couleur1);
    ARGB c2 = Opaque(reglages.couleur2);
    if (reglages.nbCouleurs == 1) {
        // With one colour the second picker is ignored and the grey level gives three equal
        // channels: 50 becomes 127, 100 becomes 255.
        const int v = std::clamp(reglages.niveauGris, 0, 100) * 255 / 100;
        c2 = MakeARGB(255, v, v, v);
    }
    values.colour1 = AvecTransparence(c1, reglages.transparenceDe);
    values.colour2 = AvecTransparence(c2, reglages.transparenceA);
}

void ChoisirStyleDegrade(FillEffectsValues& values, int style) {
    // A style out of range goes to the nearest end, so −1 is stored as horizontal and 9 as centre
    // (5).
    style = std::clamp(style, 0, static_cast<int>(kDegradeCentre));
    values.gradientVariant = style;
    if (style < kDegradeCoin) {
        values.fillType = FillSettings::kLinearGradient;
        values.gradientMode = style;
    } else {
        values.fillType = FillSettings::kPathGradient;
    }
}

void DessinerApercuDegrade(Graphics& graphics, const FillEffectsValues& values, int radio, const RectF& rect) {
    if (values.fillType == FillSettings::kLinearGradient) {
        // The cast must only see the four linear modes. If the corner radio (4) is checked while
        // the kind is still linear, mode 0 is drawn.
        const int mode = radio >= 0 && radio <= kDegradeDiagonaleBas ? radio : 0;
        graphics.FillRectangle(BrushDesc::LinearGradientInRect(rect, static_cast<LinearGradientMode>(mode),
                                                               values.colour1, values.colour2),
                               rect);
    } else if (values.fillType == FillSettings::kPathGradient) {
        // The corner style passes colour1 first; any other radio value, −1 included, passes
        // colour2 first.
        const bool coin = radio == kDegradeCoin;
        graphics.FillRectangle(BrushDesc::PathGradient(RectanglePath(rect), coin ? values.colour1 : values.colour2,
                                                       coin ? values.colour2 : values.colour1),
                               rect);
    }
}

// The kind is left as it is. Opaque drops any transparency that the gradient page stored in the
// shared colours.
void NoterMotif(FillEffectsValues& values, ARGB premierPlan, ARGB arrierePlan, int style) {
    values.colour1 = Opaque(premierPlan);
    values.colour2 = Opaque(arrierePlan);
    values.hatchStyle = style;
}

void DessinerApercuMotif(Graphics& graphics, const FillEffectsValues& values, const RectF& rect) {
    graphics.FillRectangle(BrushDesc::Hatch(values.hatchStyle, values.colour1, values.colour2), rect);
}

const char* NomEntreeImage(int entry) {
    // The trailing blank is the list's own text.
    static constexpr const char* kNoms[kEntreesImage] = {"Tile", "Flip Horizontally", "Flip Vertically",
                                                         "Flip Horizontally and Vertically ", "Center", "Stretch"};
    // An entry out of range gives an empty text, not null, so the result can be used as a string
    // directly.
    return entry >= 0 && entry < kEntreesImage ? kNoms[entry] : "";
}

int EntreeImage(const FillEffectsValues& values) {
    // Stretching wins over the wrap mode, which may still hold an earlier choice. A wrap mode
    // outside 0 to 4 selects no entry (−1).
    if (values.stretch)
        return kEntreeImageEtiree;
    return values.wrapMode >= 0 && values.wrapMode < kEntreeImageEtiree ? values.wrapMode : -1;
}

void ChoisirEntreeImage(FillEffectsValues& values, int entry) {
    // Tested before anything is written, so that −1 does not turn another kind of fill into a
    // picture.
    if (entry < 0 || entry >= kEntreesImage)
        return;
    values.fillType = FillSettings::kPicture;
    // The wrap mode is not reset when stretching; the stretch flag alone decides which of the two
    // counts.
    if (entry == kEntreeImageEtiree) {
        values.stretch = 1;
    } else {
        values.wrapMode = entry;
        values.stretch = 0;
    }
}

PointF PositionImageCentree(SizeF apercu, SizeF image) {
    PointF p;
    // Each side is handled alone, and a side at least as long as the preview adds no offset. The
    // cast drops the half pixel: 100 against 33 gives 33.5, so 33.
    if (image.width < apercu.width)
        p.x = static_cast<int>((apercu.width - image.width) * 0.5);
    if (image.height < apercu.height)
        p.y = static_cast<int>((apercu.height - image.height) * 0.5);
    return p;
}

void DessinerApercuImage(Graphics& graphics, const FillEffectsValues& values, int entry, const RectF& rect) {
    if (entry < 0 || entry >= kEntreesImage || values.pictureFile.empty())
        return;
    ImageInfo info;
    // Pictures that cannot be read or have an empty side stop here, before their size is used for
    // placing.
    if (!graphics.GetImageInfo(values.pictureFile, info) || info.width <= 0 || info.height <= 0)
        return;
    if (entry == kEntreeImageCentree) {
        const PointF at = PositionImageCentree({rect.width, rect.height},
                                               {static_cast<double>(info.width), static_cast<double>(info.height)});
        graphics.DrawImage(values.pictureFile,
                           {rect.x + at.x, rect.y + at.y, static_cast<double>(info.width),
                            static_cast<double>(info.height)},
                           false);
    } else if (entry == kEntreeImageEtiree) {
        graphics.DrawImage(values.pictureFile, rect, false);
    } else {
        // Only entries 0 to 3 get here, and they have the values of the wrap modes, hence the
        // direct cast.
        graphics.FillRectangle(BrushDesc::Texture(values.pictureFile, static_cast<WrapMode>(entry), {rect.x, rect.y}),
                               rect);
    }
}
