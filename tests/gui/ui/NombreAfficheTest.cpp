#include "gui/ui/NombreAffiche.h"

#include "gui/ui/ADTable.h"

#include <QLineEdit>

#include <gtest/gtest.h>

// A field shows a stored number rounded when a computation gave it, with its digits when it was typed, and gives the
// stored number back while its text is untouched; a text the user typed is read as typed, and typing the very
// value shown keeps the user's text.
TEST(NombreAfficheTest, FieldsGiveBackTheStoredValueUntilEdited) {
    QLineEdit champ;
    double v = 0.0;
    champ.setText(QStringLiteral("2,5"));
    ASSERT_TRUE(LireNombreChamp(&champ, v)) << "a plain field reads its text, comma or point";
    EXPECT_EQ(v, 2.5);
    AfficherNombre(&champ, 1.0 / 3.0, "0.333");
    EXPECT_EQ(champ.text(), QStringLiteral("0.333"));
    ASSERT_TRUE(LireNombreChamp(&champ, v));
    EXPECT_EQ(v, 1.0 / 3.0);
    // Shown again, still untouched: the exact value.
    AfficherNombre(&champ, 1.0 / 3.0, "0.333");
    ASSERT_TRUE(LireNombreChamp(&champ, v));
    EXPECT_EQ(v, 1.0 / 3.0);
    AfficherNombre(&champ, 0.0437, "0.044");
    EXPECT_EQ(champ.text(), QStringLiteral("0.0437"));
    EXPECT_FALSE(champ.isModified());
    ASSERT_TRUE(NombreAffiche(&champ, v));
    EXPECT_EQ(v, 0.0437);
    // Typed: read as typed, and shown back as typed when it is the value stored.
    champ.setText(QStringLiteral("0,7712345"));
    champ.setModified(true);
    ASSERT_TRUE(LireNombreChamp(&champ, v));
    EXPECT_EQ(v, 0.7712345);
    AfficherNombre(&champ, 0.7712345, "0.771");
    EXPECT_EQ(champ.text(), QStringLiteral("0,7712345"));
    ASSERT_TRUE(LireNombreChamp(&champ, v));
    EXPECT_EQ(v, 0.7712345);
    // Another value replaces it; a text that is no number reads as nothing.
    AfficherNombre(&champ, 3.0, "3.000");
    EXPECT_EQ(champ.text(), QStringLiteral("3.000"));
    champ.setText(QStringLiteral("abc"));
    EXPECT_FALSE(LireNombreChamp(&champ, v));

    CADTable grille;
    grille.setColumnCount(1);
    grille.setRowCount(1);
    grille.SetCellNumber(0, 0, 0.0591234);
    EXPECT_EQ(grille.GetCellText(0, 0), "0.0591234");
    ASSERT_TRUE(grille.GetCellNumber(0, 0, v));
    EXPECT_EQ(v, 0.0591234);
    grille.SetCellNumber(0, 0, 2.0 / 3.0);
    EXPECT_EQ(grille.GetCellText(0, 0), "0.667");
    ASSERT_TRUE(LireNombreCellule(&grille, 0, 0, v));
    EXPECT_EQ(v, 2.0 / 3.0);
    grille.SetCellText(0, 0, "0,06");
    ASSERT_TRUE(LireNombreCellule(&grille, 0, 0, v));
    EXPECT_EQ(v, 0.06);
}
