/*
 * Carries the properties of a drawing object to a ProprietesObjet for its dialog and writes the
 * edited values back. ChargerProprietes reads everything the object has, whatever the dialog;
 * EnregistrerProprietes writes only the part that belongs to the given sort. Both go through the
 * same pairs of fill and line converters, so a member added to one side of a pair needs its
 * counterpart on the other. Numbers are brought into range on the way back, not when they are
 * loaded.
 */
#include "core/drawing/ProprietesObjet.h"

#include "core/drawing/ArrowHead.h"
#include "core/drawing/DrawText.h"

#include <algorithm>

namespace {

COLORREF SansAlpha(ARGB colour) {
    return RGB(ArgbRed(colour), ArgbGreen(colour), ArgbBlue(colour));
}

} // namespace

FillSettings LireRemplissage(const CDrawObj& object) {
    FillSettings fill;
    fill.fillType = object.m_fillKind;
    fill.colour1 = object.m_fillColour;
    fill.colour2 = object.m_fillColour2;
    fill.gradientMode = object.m_gradientMode;
    fill.hatchStyle = object.m_hatchStyle;
    fill.pictureFile = object.m_picturePath;
    fill.wrapMode = object.m_pictureWrap;
    fill.centreSwap = object.m_gradientSwap;
    fill.stretch = object.m_pictureStretch;
    return fill;
}

void EcrireRemplissage(const FillSettings& fill, COLORREF plain, CDrawObj& object) {
    object.m_fillKind = fill.fillType;
    // A plain fill takes the picker's plain colour and ignores colour1; for the other kinds plain
    // is ignored and colour1 keeps its alpha.
    object.m_fillColour = fill.fillType == FillSettings::kPlain ? ArgbFromColorRef(plain) : fill.colour1;
    object.m_fillColour2 = fill.colour2;
    object.m_gradientMode = fill.gradientMode;
    object.m_hatchStyle = fill.hatchStyle;
    object.m_picturePath = fill.pictureFile;
    object.m_pictureWrap = fill.wrapMode;
    object.m_gradientSwap = fill.centreSwap;
    object.m_pictureStretch = fill.stretch;
}

// A line has just these four settings on the object; hatch, picture, swap and stretch stay at the
// defaults of FillSettings.
FillSettings LireRemplissageTrait(const CDrawObj& object) {
    FillSettings line;
    line.fillType = object.m_lineFillKind;
    line.colour1 = object.m_lineColour;
    line.colour2 = object.m_lineColour2;
    line.gradientMode = object.m_lineGradientMode;
    return line;
}

void EcrireRemplissageTrait(const FillSettings& line, COLORREF plain, CDrawObj& object) {
    object.m_lineFillKind = line.fillType;
    object.m_lineColour = line.fillType == FillSettings::kPlain ? ArgbFromColorRef(plain) : line.colour1;
    object.m_lineColour2 = line.colour2;
    object.m_lineGradientMode = line.gradientMode;
}

int LimiterOctet(long long value) {
    // The wide parameter lets a large value be clamped before it is narrowed to int: 300 gives
    // 255, −4 gives 0.
    return static_cast<int>(std::clamp<long long>(value, 0, 255));
}

void ChargerProprietes(const CDrawObj& object, ProprietesObjet& p) {
    p.remplissage = LireRemplissage(object);
    // For another kind the plain colour keeps what p already held, white in a fresh
    // ProprietesObjet, because colour1 is then part of the gradient, hatch or picture settings.
    if (object.m_fillKind == FillSettings::kPlain)
        p.couleurRemplissage = SansAlpha(object.m_fillColour);
    // The flag bit means painted, the dialog's field means transparent, hence the inversion here
    // and again on saving.
    p.remplissageTransparent = (object.m_flags & 2) == 0;

    p.trait = LireRemplissageTrait(object);
    if (object.m_lineFillKind == FillSettings::kPlain)
        p.couleurTrait = SansAlpha(object.m_lineColour);
    p.traitTransparent = (object.m_flags & 1) == 0;

    p.dashStyle = object.m_dashStyle;
    p.lineWidth = object.m_lineWidth;
    p.transparency = object.m_transparency;
    p.flecheDebut = ConvertLineCapToFleche(object.m_startArrowStyle);
    p.flecheFin = ConvertLineCapToFleche(object.m_endArrowStyle);
    p.tailleDebut = object.m_startArrowSize;
    p.tailleFin = object.m_endArrowSize;

    // Objects other than text boxes leave the text fields untouched, so in a fresh p the alignment
    // and border stay at −1.
    if (const auto* text = dynamic_cast<const CDrawText*>(&object)) {
        p.texte = text->GetTexteAffiche();
        p.hAlign = text->m_hAlign;
        p.borderKind = text->m_borderKind;
        p.fontFace = text->m_fontFace;
        p.fontSize = text->m_fontSize;
        p.couleurTexte = text->GetColour();
    }
}

namespace {

void EnregistrerTrait(const ProprietesObjet& p, CDrawObj& object) {
    EcrireRemplissageTrait(p.trait, p.couleurTrait, object);
    object.m_dashStyle = p.dashStyle;
    object.m_lineWidth = LimiterOctet(p.lineWidth);
    // Sets or clears bit 0 alone, so the fill bit and the other flags survive.
    object.m_flags = p.traitTransparent ? object.m_flags & ~1 : object.m_flags | 1;
}

} // namespace

void EnregistrerProprietes(const ProprietesObjet& p, SorteProprietes sorte, CDrawObj& object) {
    // The line side is common to all four sorts, so it is written before any of the early returns.
    EnregistrerTrait(p, object);
    if (sorte == SorteProprietes::ligne)
        return;
    if (sorte == SorteProprietes::fleche) {
        object.m_startArrowStyle = ConvertFlecheToLineCap(p.flecheDebut);
        object.m_endArrowStyle = ConvertFlecheToLineCap(p.flecheFin);
        object.m_startArrowSize = LimiterOctet(p.tailleDebut);
        object.m_endArrowSize = LimiterOctet(p.tailleFin);
        return;
    }
    // Only shapes and text boxes get here; lines and arrows have returned with their fill members
    // untouched.
    EcrireRemplissage(p.remplissage, p.couleurRemplissage, object);
    object.m_transparency = std::clamp(p.transparency, 0, 100);
    object.m_flags = p.remplissageTransparent ? object.m_flags & ~2 : object.m_flags | 2;
    if (sorte != SorteProprietes::texte)
        return;
    // Asked for a text box but given another object, the function has saved line and fill and
    // stops here.
    auto* text = dynamic_cast<CDrawText*>(&object);
    if (!text)
        return;
    // −1 means nothing was selected in the list, so the object keeps its own alignment; the border
    // below works the same way.
    if (p.hAlign >= 0)
        text->m_hAlign = p.hAlign;
    if (p.borderKind >= 0) {
        text->m_borderKind = p.borderKind;
        // The shape kind takes the same value as the border kind, and both stay as they are
        // without a selection.
        text->m_shapeKind = p.borderKind;
    }
    text->m_fontFace = p.fontFace;
    text->m_fontSize = std::clamp(p.fontSize, 1, 255);
    // The dialog was loaded with the displayed text. If it comes back equal it was not edited, and
    // the stored text, which may differ from the displayed one, is kept.
    if (p.texte != text->GetTexteAffiche()) text->m_texte = p.texte;
    text->SetTextColour(p.couleurTexte, false);
}
