/*
 * Drives the fill effects dialog with its gradient, pattern and picture pages, both through the
 * installed opener as the picker does and as a directly built CEffectDlg. On the picker path a
 * FillSettings is converted to FillEffectsValues, edited by the dialog, and converted back after
 * acceptance. Tests that build the dialog themselves read its m_values after each control change,
 * since the pages write there at once. The opener is shared global state, so the fixture swaps it
 * in and puts the former one back.
 */
#include "gui/graph2d/drawing/EffectDlg.h"

#include "core/platform/Message.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/HatchWellWnd.h"
#include "gui/ui/MyTabCtrl.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The picker's side of the exchange, as the colour popup runs it.
bool OpenFromPicker(FillSettings& fill, int pages) {
    FillEffectsValues values = ToFillEffects(fill, pages);
    // The dialog edits the local values, not fill. A refusal returns before FromFillEffects runs,
    // and that early return is what keeps a cancelled edit out of the picker's fill.
    if (!GetFillEffectsOpener()->Open(values, nullptr))
        return false;
    FromFillEffects(values, fill);
    return true;
}

class EffectDlgTest : public ::testing::Test {
protected:
    // InstallEffectDlg hands back the opener it replaced. It must be kept and reinstalled in
    // TearDown, or later tests in the same process would open this dialog.
    void SetUp() override { m_previous = InstallEffectDlg(); }
    void TearDown() override { SetFillEffectsOpener(m_previous); }
    FillEffectsOpener* m_previous = nullptr;
};

} // namespace

// Runs the dialog twice on the same fill: accepted untouched, then with the centre style chosen.
// The first runner lives in its own block so that it is gone before the second one is installed.
TEST_F(EffectDlgTest, HorizontalGradientOpensOnItsRadiosAndCentreGivesTheSwap) {
    FillSettings fill;
    fill.fillType = FillSettings::kLinearGradient;
    fill.gradientMode = 0;
    fill.colour1 = MakeARGB(80, 200, 0, 0);
    fill.colour2 = MakeARGB(40, 0, 0, 200);
    const FillSettings before = fill;
    bool seen = false;
    {
        ScopedDialogRunner runner([&](QDialog& dialog) {
            auto& effect = dynamic_cast<CEffectDlg&>(dialog);
            CFillGradientDlg& page = *effect.m_degrade;
            EXPECT_EQ(effect.m_onglets->count(), 3);
            EXPECT_EQ(effect.m_onglets->tabText(0), "Gradient");
            EXPECT_TRUE(page.m_deuxCouleurs->isChecked());
            EXPECT_EQ(page.StyleCoche(), kDegradeHorizontal);
            EXPECT_TRUE(page.m_couleur1->isVisibleTo(&page));
            EXPECT_TRUE(page.m_couleur2->isVisibleTo(&page));
            EXPECT_FALSE(page.m_gris->isVisibleTo(&page));
            // The bars start at 0 whatever the colours' alpha.
            EXPECT_EQ(page.m_transparenceDe->value(), 0);
            EXPECT_EQ(page.m_transparenceA->value(), 0);
            // Set inside the callback, so the check after the block proves that the dialog really
            // ran and the expectations above were evaluated.
            seen = true;
            return int(QDialog::Accepted);
        });
        // Accepted untouched: the fill comes back as it was.
        ASSERT_TRUE(OpenFromPicker(fill, 7));
    }
    EXPECT_TRUE(seen);
    // The alphas 80 and 40 survive although both transparency bars stood at 0. The bars may
    // therefore write to the colours on a change, but not merely because the dialog opens or is
    // accepted.
    EXPECT_EQ(fill, before);

    ScopedDialogRunner runner([](QDialog& dialog) {
        CFillGradientDlg& page = *dynamic_cast<CEffectDlg&>(dialog).m_degrade;
        page.ChoisirStyle(kDegradeCentre);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(OpenFromPicker(fill, 7));
    EXPECT_EQ(fill.fillType, FillSettings::kPathGradient);
    // Choosing the centre style turns the linear fill into a path gradient marked by centreSwap,
    // while gradientMode keeps its earlier 0.
    EXPECT_EQ(fill.centreSwap, 1);
    EXPECT_EQ(fill.gradientMode, 0);
}

// Reference: alpha (100 − 50) × 255 / 100 = 127; grey at 100 is white.
TEST_F(EffectDlgTest, OneColourGreyAndTypedTransparencies) {
    FillEffectsValues values;
    values.fillType = FillSettings::kPathGradient;
    values.gradientVariant = kDegradeCoin;
    values.colour1 = MakeARGB(255, 10, 20, 30);
    CEffectDlg dialog(values, 1, nullptr);
    CFillGradientDlg& page = *dialog.m_degrade;
    EXPECT_TRUE(page.m_uneCouleur->isChecked());
    // This dialog is not shown, so isVisible would be false for each control. isVisibleTo tells
    // whether the control would appear if the page did.
    EXPECT_TRUE(page.m_gris->isVisibleTo(&page));
    EXPECT_FALSE(page.m_couleur2->isVisibleTo(&page));
    page.m_gris->setValue(100);
    EXPECT_EQ(dialog.m_values.colour2, MakeARGB(255, 255, 255, 255));
    page.m_nombreDe->setText(QStringLiteral("50,0"));
    // setText does not emit editingFinished, so the test emits it to commit the typed value. The
    // decimal comma in "50,0" is accepted and moves the bar to 50.
    emit page.m_nombreDe->editingFinished();
    EXPECT_EQ(page.m_transparenceDe->value(), 50);
    EXPECT_EQ(dialog.m_values.colour1, MakeARGB(127, 10, 20, 30));
    // Not a number: the field goes back to the bar's position.
    page.m_nombreA->setText(QStringLiteral("abc"));
    emit page.m_nombreA->editingFinished();
    EXPECT_EQ(page.m_nombreA->text(), "0");
    page.m_transparenceA->setValue(100);
    EXPECT_EQ(page.m_nombreA->text(), "100");
    EXPECT_EQ(ArgbAlpha(dialog.m_values.colour2), 0);
    // Moving the grey bar rebuilds colour2 with the alpha of its transparency bar: at 100 %
    // transparency, grey 0 gives (0, 0, 0, 0) and not opaque black.
    page.m_gris->setValue(0);
    EXPECT_EQ(dialog.m_values.colour2, MakeARGB(0, 0, 0, 0));
    EXPECT_EQ(dialog.m_values.fillType, FillSettings::kPathGradient);

    page.ChoisirNbCouleurs(2);
    EXPECT_TRUE(page.m_couleur2->isVisibleTo(&page));
    EXPECT_FALSE(page.m_gris->isVisibleTo(&page));
    EXPECT_EQ(dialog.m_gradientColourCount, 2);
}

// A page left out of the mask is not created: m_degrade is null here, so code using the page
// pointers must allow for that.
TEST_F(EffectDlgTest, PagesFollowTheMaskAndPatternPageWritesOnShow) {
    FillEffectsValues values;
    values.pages = FillEffectsValues::kPatternPage | FillEffectsValues::kPicturePage;
    values.fillType = FillSettings::kPicture;
    values.colour1 = MakeARGB(10, 1, 2, 3);
    values.colour2 = MakeARGB(20, 4, 5, 6);
    values.hatchStyle = 4;
    CEffectDlg dialog(values, 2, nullptr);
    ASSERT_EQ(dialog.m_onglets->count(), 2);
    EXPECT_EQ(dialog.m_degrade, nullptr);
    EXPECT_EQ(dialog.m_onglets->tabText(0), "Pattern");
    EXPECT_EQ(dialog.m_motif->m_nom->text(), "Cross");
    // Showing the pattern page makes both colours opaque, alpha 10 and 20 becoming 255, but leaves
    // the fill type at picture. Looking at a page must not count as choosing it.
    dialog.show();
    EXPECT_EQ(dialog.m_values.colour1, MakeARGB(255, 1, 2, 3));
    EXPECT_EQ(dialog.m_values.colour2, MakeARGB(255, 4, 5, 6));
    EXPECT_EQ(dialog.m_values.hatchStyle, 4);
    EXPECT_EQ(dialog.m_values.fillType, FillSettings::kPicture);
    // The notification stands for a click in the hatch well. This is the step that switches the
    // fill type to hatch; style 20 has no name to show, hence the question marks.
    emit dialog.m_motif->m_motifs->HatchNotify(CHatchWellWnd::kSelEndOk, 20);
    EXPECT_EQ(dialog.m_values.hatchStyle, 20);
    EXPECT_EQ(dialog.m_values.fillType, FillSettings::kHatch);
    EXPECT_EQ(dialog.m_motif->m_nom->text(), "???");
    dialog.hide();
}

// The refused file comes first, so that the fill type and the empty path can be checked before a
// good picture changes them.
TEST_F(EffectDlgTest, PictureChoiceRefusesUnreadableFilesAndKeepsStretch) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString accented = dir.filePath(QStringLiteral("éprouvette à essai.png"));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(accented));
    const QString metafile = dir.filePath(QStringLiteral("dessin.wmf"));
    {
        QFile file(metafile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file exists and has an accepted extension but no readable content, so the refusal
        // comes from loading it and not from the filter.
        file.write("\xD7\xCD\xC6\x9A not something Qt reads");
    }

    FillEffectsValues values;
    values.pages = FillEffectsValues::kPicturePage;
    values.fillType = FillSettings::kHatch;
    values.stretch = 1;
    values.wrapMode = 3;
    CEffectDlg dialog(values, 2, nullptr);
    CFillPictureDlg& page = *dialog.m_image;
    EXPECT_EQ(page.m_liste->currentText(), "Stretch");
    EXPECT_EQ(page.m_liste->count(), 6);

    // The runner captures next by reference; assigning another path later changes what the second
    // file dialog returns without installing a new runner.
    QString next = metafile;
    ScopedOpenFileNameRunner files([&](QWidget*, const QString&, const QString&, const QString& filter) {
        EXPECT_TRUE(filter.contains(QStringLiteral("*.wmf")));
        return next;
    });
    MessageRecorder messages;
    EXPECT_FALSE(page.ChoisirImage());
    EXPECT_TRUE(messages.Contains("Format d'image non accepté!"));
    EXPECT_EQ(dialog.m_values.fillType, FillSettings::kHatch);
    EXPECT_TRUE(dialog.m_values.pictureFile.empty());

    next = accented;
    EXPECT_TRUE(page.ChoisirImage());
    // The path is stored as UTF-8, so accents and spaces in the file name must come through
    // unchanged.
    EXPECT_EQ(dialog.m_values.pictureFile, accented.toStdString());
    EXPECT_EQ(dialog.m_values.fillType, FillSettings::kPicture);
    EXPECT_EQ(dialog.m_values.stretch, 1);
    EXPECT_EQ(page.m_nomFichier->text(), accented);

    page.ChoisirEntree(kEntreeImageCentree);
    // A list entry sets stretch and wrapMode together: the centred entry clears stretch and
    // replaces the wrap mode 3 given at the start with 4.
    EXPECT_EQ(dialog.m_values.stretch, 0);
    EXPECT_EQ(dialog.m_values.wrapMode, 4);
}

TEST_F(EffectDlgTest, CancelLeavesThePickerUnchanged) {
    FillSettings fill;
    fill.fillType = FillSettings::kHatch;
    fill.hatchStyle = 9;
    const FillSettings before = fill;
    ScopedDialogRunner runner([](QDialog& dialog) {
        // A style is really changed before the refusal; otherwise an unchanged fill would prove
        // nothing.
        dynamic_cast<CEffectDlg&>(dialog).m_degrade->ChoisirStyle(kDegradeVertical);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(OpenFromPicker(fill, 7));
    EXPECT_EQ(fill, before);
}
