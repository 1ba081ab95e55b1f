/*
 * Drives the shape and text property dialogs without showing them. Load copies an object's values
 * into the controls, the tests then act on those controls, and Store writes their state into an
 * object. Revenir has to bring back what Load read, even after a Store, so both tests finish with
 * it.
 */
#include "gui/graph2d/drawing/ProprietesObjetDlg.h"

#include "core/drawing/DrawText.h"
#include "gui/graph2d/drawing/ProprietesVerrerieDlg.h"
#include "gui/ui/ColourPicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

TEST(ProprietesObjetDlg, RevenirShowsTheObjectAsOpenedAndWidthsClamp) {
    CDrawRect object;
    object.m_flags = 2; // inside filled, no outline
    object.m_fillKind = 0;
    // The alpha of 90 does not pass through the dialog: Store gives the colour back with alpha
    // 255, and transparency travels separately in its own field.
    object.m_fillColour = MakeARGB(90, 10, 20, 30);
    object.m_lineColour = MakeARGB(255, 1, 1, 1);
    object.m_lineWidth = 4;
    object.m_transparency = 25;
    CDLOGProprietesRectangle dialog;
    dialog.Load(object, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Caractéristiques de la forme affichée"));
    EXPECT_TRUE(dialog.m_trait->m_bTransparent);
    EXPECT_EQ(dialog.m_transparence->value(), 25);

    dialog.m_trait->m_bTransparent = false;
    dialog.m_remplissage->SetColour(RGB(200, 100, 0));
    dialog.m_transparence->setValue(80);
    // interpretText commits the typed 300, which is clamped to 255 instead of wrapping to 44.
    dialog.m_epaisseur->lineEdit()->setText(QStringLiteral("300"));
    dialog.m_epaisseur->interpretText();
    CDrawRect stored = object;
    dialog.Store(stored);
    EXPECT_EQ(stored.m_lineWidth, 255);
    // Making the line opaque adds 1 to the fill's 2, hence 3.
    EXPECT_EQ(stored.m_flags, 3);
    EXPECT_EQ(stored.m_transparency, 80);
    EXPECT_EQ(stored.m_fillColour, MakeARGB(255, 200, 100, 0));

    dialog.Revenir();
    CDrawRect again = object;
    dialog.Store(again);
    EXPECT_EQ(again.m_flags, 2);
    EXPECT_EQ(again.m_lineWidth, 4);
    EXPECT_EQ(again.m_transparency, 25);
    EXPECT_EQ(again.m_fillColour, MakeARGB(255, 10, 20, 30));
}

TEST(ProprietesObjetDlg, TextBoxBorderNoneAndSizes) {
    CDrawText text;
    text.m_texte = "Titrage";
    text.m_fontSize = 14;
    text.m_borderKind = 0;
    CDLOGProprietesTexte dialog;
    dialog.Load(text, true);
    EXPECT_EQ(dialog.m_taille->currentText(), "14");
    dialog.m_bordure->setCurrentIndex(3);
    dialog.m_taille->setCurrentIndex(dialog.m_taille->findText("36"));
    dialog.Store(text);
    EXPECT_EQ(text.m_borderKind, 3);
    // One border choice is stored in both fields.
    EXPECT_EQ(text.m_shapeKind, 3);
    EXPECT_EQ(text.m_fontSize, 36);
    EXPECT_EQ(text.m_texte, "Titrage");
    dialog.Revenir();
    EXPECT_EQ(dialog.m_taille->currentText(), "14");
    EXPECT_EQ(dialog.m_bordure->currentIndex(), 0);
}
