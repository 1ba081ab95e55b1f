/*
 * Checks how an object's drawing attributes pass into the ProprietesObjet of a dialog and back.
 * ChargerProprietes reads them from the object, and EnregistrerProprietes writes back the part
 * that belongs to the given sort of dialog. The tests therefore store one edited set under several
 * sorts and look both at what changed and at what stayed. A last test covers the titles, default
 * colours and width limits of the glassware dialogs.
 */
#include "core/drawing/ProprietesObjet.h"

#include "core/drawing/DrawText.h"
#include "core/drawing/ProprietesVerrerie.h"

#include <gtest/gtest.h>

namespace {

// Returns a fresh object with the same values at each call, so that one store cannot influence the
// checks of the next.
CDrawRect Forme() {
    CDrawRect object;
    object.m_flags = 1 | 4; // outline, no inside, and a bit that belongs to nobody here
    object.m_fillKind = FillSettings::kLinearGradient;
    object.m_fillColour = 0x80112233;
    object.m_fillColour2 = 0x40445566;
    object.m_gradientMode = 3;
    object.m_lineFillKind = 0;
    object.m_lineColour = 0x40A0B0C0;
    object.m_lineWidth = 7;
    object.m_transparency = 35;
    object.m_startArrowStyle = 242;
    object.m_endArrowStyle = 77; // unknown: no head
    return object;
}

} // namespace

TEST(ProprietesObjet, LoadShowsPickersAndTransparentStates) {
    ProprietesObjet p;
    ChargerProprietes(Forme(), p);
    EXPECT_TRUE(p.remplissageTransparent);
    EXPECT_FALSE(p.traitTransparent);
    // A gradient fill leaves the plain colour at its white default; a plain line drops its alpha.
    EXPECT_EQ(p.couleurRemplissage, RGB(255, 255, 255));
    EXPECT_EQ(p.remplissage.colour1, 0x80112233u);
    EXPECT_EQ(p.couleurTrait, RGB(0xA0, 0xB0, 0xC0));
    // The pickers hold positions in a list, not stored styles: style 242 is entry 3, and an
    // unknown style falls back to entry 0.
    EXPECT_EQ(p.flecheDebut, 3);
    EXPECT_EQ(p.flecheFin, 0);
    // −1 marks that the object, a plain rectangle, has no text alignment to show.
    EXPECT_EQ(p.hAlign, -1);
}

TEST(ProprietesObjet, StoreBySortOfDialog) {
    ProprietesObjet p;
    ChargerProprietes(Forme(), p);
    p.remplissageTransparent = false;
    p.traitTransparent = true;
    p.couleurTrait = RGB(1, 2, 3);
    p.lineWidth = 300;
    // The arrow sizes lie outside a byte on both sides and are expected back as 255 and 0.
    p.tailleDebut = 1000;
    p.tailleFin = -4;
    p.flecheDebut = 9;
    p.transparency = 60;

    CDrawRect ligne = Forme();
    EnregistrerProprietes(p, SorteProprietes::ligne, ligne);
    // Opaque colour over a translucent one: alpha 255. 300 is clamped, not wrapped to 44.
    EXPECT_EQ(ligne.m_lineColour, MakeARGB(255, 1, 2, 3));
    EXPECT_EQ(ligne.m_lineWidth, 255);
    // Of the starting 1 | 4 the no-inside bit is cleared and the foreign bit 4 survives. The
    // transparent line is not stored for this sort, so bit 2 stays off.
    EXPECT_EQ(ligne.m_flags, 4 | 0);
    EXPECT_EQ(ligne.m_transparency, 35);
    // The line sort leaves the arrow heads alone although the picker was moved to entry 9; the
    // arrow sort below turns that entry into style 16.
    EXPECT_EQ(ligne.m_startArrowStyle, 242);

    CDrawRect fleche = Forme();
    EnregistrerProprietes(p, SorteProprietes::fleche, fleche);
    EXPECT_EQ(fleche.m_startArrowStyle, 16);
    EXPECT_EQ(fleche.m_startArrowSize, 255);
    EXPECT_EQ(fleche.m_endArrowSize, 0);
    EXPECT_EQ(fleche.m_fillKind, FillSettings::kLinearGradient);

    CDrawRect forme = Forme();
    EnregistrerProprietes(p, SorteProprietes::forme, forme);
    // Unlike the line sort, the shape sort also stores the transparent line, as bit 2.
    EXPECT_EQ(forme.m_flags, 4 | 2);
    EXPECT_EQ(forme.m_transparency, 60);
    // The gradient keeps its colours although the plain fill colour is white.
    EXPECT_EQ(forme.m_fillColour, 0x80112233u);
    EXPECT_EQ(forme.m_fillColour2, 0x40445566u);
    EXPECT_EQ(forme.m_gradientMode, 3);
    EXPECT_EQ(forme.m_startArrowStyle, 242);

    // For a plain fill the picker's colour does count, and it replaces the translucent 0x80 colour
    // with an opaque one.
    p.remplissage.fillType = FillSettings::kPlain;
    p.couleurRemplissage = RGB(9, 8, 7);
    EnregistrerProprietes(p, SorteProprietes::forme, forme);
    EXPECT_EQ(forme.m_fillColour, MakeARGB(255, 9, 8, 7));
}

TEST(ProprietesObjet, TextBoxRoundTripAndBorderNone) {
    CDrawText text;
    text.m_texte = "pH = 7";
    text.m_hAlign = 2;
    text.m_borderKind = 1;
    text.m_fontFace = "Liberation Serif";
    text.m_fontSize = 14;
    ProprietesObjet p;
    ChargerProprietes(text, p);
    EXPECT_EQ(p.texte, "pH = 7");
    EXPECT_EQ(p.hAlign, 2);
    EXPECT_EQ(p.borderKind, 1);
    EXPECT_EQ(p.fontSize, 14);
    p.borderKind = 3;
    p.fontSize = 256; // clamped to the byte, never 0
    p.couleurTexte = RGB(200, 0, 0);
    EnregistrerProprietes(p, SorteProprietes::texte, text);
    EXPECT_EQ(text.m_borderKind, 3);
    // The border choice goes into both members; drawing a box without border needs both set.
    EXPECT_EQ(text.m_shapeKind, 3);
    EXPECT_EQ(text.m_fontSize, 255);
    EXPECT_EQ(text.GetColour(), RGB(200, 0, 0));
    EXPECT_EQ(text.m_texte, "pH = 7");
}

TEST(ProprietesVerrerie, TitlesDefaultsAndSpinLimits) {
    EXPECT_STREQ(TitreVerrerie(SorteVerrerie::becher, 1), "Caractéristiques de la burette dessinée");
    EXPECT_STREQ(TitreVerrerie(SorteVerrerie::becher, 2), "Caractéristiques du pont salin dessiné");
    // The number picks the title, and one without a title of its own falls back to the beaker's.
    EXPECT_STREQ(TitreVerrerie(SorteVerrerie::becher, 7), "Caractéristiques du bécher déssiné");
    EXPECT_EQ(CouleurDefautVerrerie(SorteVerrerie::becher, false), RGB(64, 64, 64));
    // The flag turns the beaker's default from dark grey to black but leaves the electrode's
    // unchanged.
    EXPECT_EQ(CouleurDefautVerrerie(SorteVerrerie::becher, true), RGB(0, 0, 0));
    EXPECT_EQ(CouleurDefautVerrerie(SorteVerrerie::electrode, true), RGB(64, 64, 64));
    EXPECT_EQ(EpaisseurMin(SorteVerrerie::appareil), 1);
    EXPECT_EQ(EpaisseurMax(SorteVerrerie::appareil), 10);
    EXPECT_EQ(EpaisseurMin(SorteVerrerie::electrode), 0);
    EXPECT_EQ(EpaisseurMax(SorteVerrerie::electrode), 100);
    EXPECT_EQ(AideVerrerie(SorteVerrerie::electrode), 1070);
}
