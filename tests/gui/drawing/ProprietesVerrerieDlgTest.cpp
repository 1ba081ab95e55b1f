/*
 * Fills the glassware and electrode property dialogs from a ValeursVerrerie, acts on their
 * controls and reads the result with GetValeurs. SetValeurs also fixes the state to which Revenir
 * returns, so both tests close by comparing with the struct they started from. The electrode's
 * width has two upper limits, one for the arrows and a higher one for typed text.
 */
#include "gui/graph2d/drawing/ProprietesVerrerieDlg.h"

#include "gui/ui/ColourPicker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(ProprietesVerrerieDlg, BuretteTitleDefaultsAndRevenir) {
    CDLOGProprietesBecher dialog;
    ValeursVerrerie valeurs;
    valeurs.kind = 1;
    valeurs.couleur = RGB(0, 0, 255);
    valeurs.transparent = true;
    valeurs.couleurTrait = RGB(255, 0, 0);
    valeurs.epaisseur = 3;
    dialog.SetValeurs(valeurs);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Caractéristiques de la burette dessinée"));
    EXPECT_EQ(dialog.GetValeurs(), valeurs);

    // The automatic choice is turned into a real colour on reading: dark grey for couleur, black
    // for couleurTrait.
    dialog.m_couleur->SetColour(CColourPicker::kAutomatic);
    dialog.m_couleurTrait->SetColour(CColourPicker::kAutomatic);
    dialog.m_transparent->setChecked(false);
    dialog.m_epaisseur->stepBy(20); // the arrows stop at 10
    ValeursVerrerie change = dialog.GetValeurs();
    EXPECT_EQ(change.couleur, RGB(64, 64, 64));
    EXPECT_EQ(change.couleurTrait, RGB(0, 0, 0));
    EXPECT_EQ(change.epaisseur, 10);
    // Thirty steps down from 10 would give -20; the arrows stop at 1.
    dialog.m_epaisseur->stepBy(-30);
    EXPECT_EQ(dialog.GetValeurs().epaisseur, 1);

    dialog.Revenir();
    EXPECT_EQ(dialog.GetValeurs(), valeurs);
}

TEST(ProprietesVerrerieDlg, ElectrodeSideAndTypedWidths) {
    CDLOGProprietesElectrode dialog;
    ValeursVerrerie valeurs;
    valeurs.libelle = "ECS";
    valeurs.epaisseur = 2;
    dialog.SetValeurs(valeurs);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Caractéristiques de l'électrode dessinée"));
    EXPECT_FALSE(dialog.m_gauche->isChecked());
    EXPECT_FALSE(dialog.m_droite->isChecked());
    // With neither button checked the side reads back as -1, so an unset side is not silently
    // turned into left or right.
    EXPECT_EQ(dialog.GetValeurs().cote, -1);
    EXPECT_EQ(dialog.GetValeurs().libelle, "ECS");

    dialog.m_droite->setChecked(true);
    dialog.m_libelle->setText(QStringLiteral("Pt"));
    EXPECT_EQ(dialog.GetValeurs().cote, 1);
    // The arrows stop at 100 here, not at the burette's 10.
    dialog.m_epaisseur->stepBy(200);
    EXPECT_EQ(dialog.m_epaisseur->value(), 100);
    // Typed by hand: clamped into the byte, not wrapped; the comma-aware reader takes "12,0".
    struct Case {
        const char* text;
        int value;
    };
    for (const Case c : {Case{"300", 255}, Case{"12,0", 12}, Case{" 7 ", 7}}) {
        dialog.m_epaisseur->lineEdit()->setText(QString::fromUtf8(c.text));
        dialog.m_epaisseur->interpretText();
        EXPECT_EQ(dialog.m_epaisseur->value(), c.value) << c.text;
    }
    // Not a whole number: refused, the value stays.
    dialog.m_epaisseur->lineEdit()->setText(QStringLiteral("2,5"));
    dialog.m_epaisseur->interpretText();
    // 7 is what the last case of the loop left.
    EXPECT_EQ(dialog.m_epaisseur->value(), 7);

    dialog.Revenir();
    EXPECT_EQ(dialog.GetValeurs(), valeurs);
    EXPECT_FALSE(dialog.m_droite->isChecked());
}
