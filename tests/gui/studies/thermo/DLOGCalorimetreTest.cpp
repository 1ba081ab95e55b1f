/*
 * Drives the calorimeter dialog without showing it, in one continuous scenario: calibration by
 * adding warmer water, then by Joule heating given a resistance, then a voltage. The two helpers
 * type into a field and read a control's visibility. Steps share one dialog, so each starts from
 * the texts and method the previous one left.
 */
#include "gui/studies/thermo/calorimetry/DLOGCalorimetre.h"

#include "core/platform/Message.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

void Saisir(CDLOGCalorimetre& dlg, int id, const char* texte) {
    dlg.Champ(id)->setText(QString::fromUtf8(texte));
    // QLineEdit::setText emits textChanged but not textEdited, so the user's typing has to be
    // signalled by hand.
    emit dlg.Champ(id)->textEdited(dlg.Champ(id)->text());
}

bool Visible(CDLOGCalorimetre& dlg, int id) {
    // The dialog is never shown, so isVisible() would be false throughout; isVisibleTo tells
    // whether the control would appear with it.
    return dlg.findChild<QWidget*>(QString::number(id))->isVisibleTo(&dlg);
}

TEST(DLOGCalorimetre, CalibrationByWaterThenByJouleHeating) {
    MessageRecorder messages;
    CDLOGCalorimetre dlg;
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("1"));
    // 25 °C reached from 25 °C: nothing brought in.
    EXPECT_EQ(dlg.Champ(CDLOGCalorimetre::kResultat)->text(), QStringLiteral("ERREUR"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(Visible(dlg, CDLOGCalorimetre::kVolumeAjoute));
    EXPECT_FALSE(Visible(dlg, CDLOGCalorimetre::kMasseCuivre));
    EXPECT_FALSE(Visible(dlg, CDLOGCalorimetre::kResistance));

    Saisir(dlg, CDLOGCalorimetre::kTemperatureAtteinte, "40");
    EXPECT_EQ(dlg.Champ(CDLOGCalorimetre::kResultat)->text(), QStringLiteral("139.3"));
    EXPECT_TRUE(ok->isEnabled());
    // A text that is no number yet keeps the last result.
    Saisir(dlg, CDLOGCalorimetre::kTemperatureAtteinte, "4a");
    EXPECT_EQ(dlg.Champ(CDLOGCalorimetre::kResultat)->text(), QStringLiteral("139.3"));
    // Added water gives up 418 J/K over 20 K while the vessel gains 15 K: 557.3 - 418 = 139.3 J/K.
    EXPECT_NEAR(dlg.GetCapacite(), -418.0 + 418.0 * 20 / 15, 1e-9);
    emit dlg.Champ(CDLOGCalorimetre::kTemperatureAtteinte)->editingFinished();
    // Still one message in all: typing "4a" reported nothing, only leaving the field did.
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "La valeur « 4a » du champ « température atteinte (°C) » n'est pas un nombre.");

    // Joule heating: 100 Ohm, 1 A, 100 s, 100 mL from 25 to 40 °C; commas read as points.
    dlg.findChild<QRadioButton*>(QString::number(CDLOGCalorimetre::kMethodeCourant))->click();
    EXPECT_FALSE(Visible(dlg, CDLOGCalorimetre::kVolumeAjoute));
    EXPECT_TRUE(Visible(dlg, CDLOGCalorimetre::kResistance));
    EXPECT_FALSE(Visible(dlg, CDLOGCalorimetre::kTension));
    Saisir(dlg, CDLOGCalorimetre::kIntensite, "1,0");
    Saisir(dlg, CDLOGCalorimetre::kTemperatureAtteinte, "40,0");
    // 100 Ohm x (1 A)² x 100 s = 10000 J; over 15 K that is 666.7 J/K, less 418 for the water.
    EXPECT_EQ(dlg.Champ(CDLOGCalorimetre::kResultat)->text(), QStringLiteral("248.7"));
    dlg.findChild<QRadioButton*>(QString::number(CDLOGCalorimetre::kModeTension))->click();
    EXPECT_TRUE(Visible(dlg, CDLOGCalorimetre::kTension));
    EXPECT_FALSE(Visible(dlg, CDLOGCalorimetre::kResistance));
    // 12 V, 1 A, 100 s: 1200 J for 15 K, less than the water's own 418 J/K.
    EXPECT_EQ(dlg.Champ(CDLOGCalorimetre::kResultat)->text(), QStringLiteral("ERREUR"));
    // 1200 / 15 - 418 = -338 J/K, so validation is blocked again.
    EXPECT_FALSE(ok->isEnabled());
    // The hidden fields kept their texts.
    EXPECT_EQ(dlg.Champ(CDLOGCalorimetre::kVolumeAjoute)->text(), QStringLiteral("100"));
}

} // namespace
