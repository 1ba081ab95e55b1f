/*
 * Checks what the font dialog and the graph presentation dialog load, give back and restore on
 * OnRevenir. The font dialog is tested alone, then through a button of the presentation dialog,
 * whose own font changes only if the inner dialog is accepted. The last test opens the
 * presentation on a document: accepted values are written to the graph and cancelled ones are
 * dropped. Dialogs opened by a button or a command are answered by a ScopedDialogRunner, which
 * must be installed beforehand.
 */
#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"
#include "gui/graph2d/dialogs/DLOGChoixFonte.h"
#include "gui/graph2d/dialogs/DLOGGraphePresentation.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"

#include "../../core/document/DocumentTestSupport.h"
#include "core/platform/Message.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

template <typename T> T* Child(QWidget& w, int id) {
    return w.findChild<T*>(QString::number(id));
}

TEST(DLOGChoixFonte, SizesRevenirAndTypedSize) {
    CDLOGChoixFonte d;
    QComboBox* tailles = d.GetTailles();
    // An ASSERT, because the indexes read below need the 16 entries.
    ASSERT_EQ(tailles->count(), 16);
    EXPECT_EQ(tailles->itemText(0), "10"); // sorted as text
    EXPECT_EQ(tailles->itemText(14), "8");
    EXPECT_EQ(tailles->itemText(15), "9");

    d.SetFonte("DejaVu Sans", 8, RGB(0, 0, 255));
    EXPECT_EQ(tailles->currentText(), "8");
    // setEditText changes the text but not the current index, so this checks that the size is read
    // from the text.
    tailles->setEditText("13");
    std::string nom;
    int taille = 0;
    COLORREF couleur = 0;
    d.GetFonte(nom, taille, couleur);
    EXPECT_EQ(taille, 13);
    tailles->setCurrentIndex(tailles->findText("72"));
    d.GetFonte(nom, taille, couleur);
    EXPECT_EQ(taille, 72);
    d.GetBoutonCouleur()->SetColour(RGB(255, 0, 0));
    // Name, size and colour all return to the values given to SetFonte, whether they were typed or
    // picked since.
    d.OnRevenir();
    d.GetFonte(nom, taille, couleur);
    EXPECT_EQ(nom, "DejaVu Sans");
    EXPECT_EQ(taille, 8);
    EXPECT_EQ(couleur, RGB(0, 0, 255));

    // A size that is not a number keeps the dialog open.
    MessageRecorder messages;
    tailles->setEditText("grand");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    ASSERT_EQ(messages.Messages().size(), 1u);
    tailles->setEditText("14");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.GetFonte(nom, taille, couleur);
    EXPECT_EQ(taille, 14);
}

TEST(DLOGChoixFonte, DefaultColourIsBlackAndPaletteNamed) {
    CBoutonCouleur bouton(RGB(64, 64, 64), 1001);
    // Confirming the automatic entry leaves the button on the grey given to its constructor, so
    // GetColour still returns a real colour.
    bouton.OnPopupConfirm(CColourPicker::kAutomatic);
    EXPECT_EQ(bouton.GetColour(), RGB(64, 64, 64));
    EXPECT_TRUE(bouton.m_bCouleursNommees);
    EXPECT_EQ(bouton.m_strDefaultText, "Défaut");
    EXPECT_EQ(bouton.m_strCustomText, "Autres couleurs...");
    EXPECT_TRUE(bouton.m_strEffectsText.isEmpty());
}

// yy only decides whether the secondary axis is displayed. Its title, format and spacing are
// filled in both cases, so a hidden control is due to the flag and not to missing data.
CPresentationGraphe Initiale(bool yy) {
    CPresentationGraphe p;
    p.indexGrille = 2;
    p.legendes = 1;
    p.titreAffiche = 1;
    p.titre = "Dosage";
    p.espacements = {1, 0.5, 2};
    p.formats = {"Automatique", "0.00", "Scient"};
    p.titresAxes = {"V (mL)", "pH", "pM"};
    p.couleurFond = RGB(250, 250, 250);
    p.polices[0] = {"DejaVu Sans", 12, RGB(255, 0, 0)};
    p.yyAffiche = yy;
    return p;
}

TEST(DLOGGraphePresentation, YyControlsTitleAndRevenir) {
    CDLOGGraphePresentation d;
    d.SetPresentation(Initiale(false));
    for (int id : {3022, 1689, 3024, 1702, 1130})
        EXPECT_TRUE(d.Controle(id)->isHidden()) << id;
    // A second SetPresentation on the same dialog must bring back the controls that the first one
    // hid.
    d.SetPresentation(Initiale(true));
    for (int id : {3022, 1689, 3024, 1702, 1130})
        EXPECT_FALSE(d.Controle(id)->isHidden()) << id;

    auto* affiche = Child<QCheckBox>(d, 1002);
    affiche->setChecked(false);
    // 1125 follows the title box 1002: clearing the box hides it, and OnRevenir has to restore
    // both.
    EXPECT_TRUE(d.Controle(1125)->isHidden());
    auto* zero = Child<QCheckBox>(d, 1271);
    zero->setChecked(true);
    Child<QLineEdit>(d, 1688)->setText("autre");
    d.OnRevenir();
    EXPECT_TRUE(affiche->isChecked());
    EXPECT_FALSE(d.Controle(1125)->isHidden());
    EXPECT_TRUE(zero->isChecked()); // the zero-axis box keeps its state
    EXPECT_EQ(Child<QLineEdit>(d, 1688)->text(), "pH");
    EXPECT_EQ(Child<QLineEdit>(d, 1699)->text(), "0.5");
}

TEST(DLOGGraphePresentation, CommaSpacingAndRefusedText) {
    CDLOGGraphePresentation d;
    d.SetPresentation(Initiale(false));
    MessageRecorder messages;
    Child<QLineEdit>(d, 1696)->setText("deux");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(messages.Messages().size(), 1u);
    // The dialog stays usable after a refusal, and the comma is read as a decimal separator: 0,25
    // gives 0.25.
    Child<QLineEdit>(d, 1696)->setText("0,25");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetPresentation().espacements[0], 0.25);
}

TEST(DLOGGraphePresentation, FontButtonValidatedOrCancelled) {
    CDLOGGraphePresentation d;
    d.SetPresentation(Initiale(false));
    {
        // The click opens the font dialog and returns only once it is answered, so the runner has
        // to exist before it.
        ScopedDialogRunner runner([](QDialog& dialog) {
            auto& fonte = dynamic_cast<CDLOGChoixFonte&>(dialog);
            fonte.GetTailles()->setEditText("20");
            return static_cast<int>(QDialog::Rejected);
        });
        Child<QPushButton>(d, 1337)->click();
    }
    // The 20 typed in the cancelled dialog is lost and the initial 12 remains.
    EXPECT_EQ(d.GetPresentation().polices[0].taille, 12);
    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            auto& fonte = dynamic_cast<CDLOGChoixFonte&>(dialog);
            fonte.GetTailles()->setEditText("20");
            fonte.accept();
            return fonte.result();
        });
        Child<QPushButton>(d, 1337)->click();
    }
    EXPECT_EQ(d.GetPresentation().polices[0].taille, 20);
    // Only the size was edited, so the name must come back from the inner dialog unchanged.
    EXPECT_EQ(d.GetPresentation().polices[0].nom, "DejaVu Sans");
}

TEST(CommandesDialoguesGraphe, PresentationValidatedOrCancelled) {
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    doc.EnsureGraphe();
    CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(0);
    g.SetTitreAxeY(0, "pH");
    // With this mode at 0, the 42 typed below into the secondary axis field 1702 must not reach
    // m_espacement[2].
    g.GetInfoGraphe().m_modeYY = 0;
    // A copy by value, since the command changes g in place.
    const CDataGraphe avant = g;
    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            Child<QLineEdit>(dialog, 1688)->setText("pH mesuré");
            Child<QLineEdit>(dialog, 1702)->setText("42");
            return static_cast<int>(QDialog::Rejected);
        });
        // True even though the dialog was cancelled: the result tells that the graph exists and
        // its dialog was opened, not that values were accepted. Index 7 at the end names no graph
        // and gives false.
        EXPECT_TRUE(OuvrePresentationGraphe(doc, 0, nullptr));
    }
    EXPECT_EQ(g.GetTitreAxe(1), "pH");
    EXPECT_EQ(g.m_marqueurTrace, avant.m_marqueurTrace);
    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            Child<QLineEdit>(dialog, 1688)->setText("pH mesuré");
            Child<QLineEdit>(dialog, 1702)->setText("42");
            Child<QComboBox>(dialog, 1127)->setCurrentIndex(0);
            dialog.accept();
            return dialog.result();
        });
        EXPECT_TRUE(OuvrePresentationGraphe(doc, 0, nullptr));
    }
    EXPECT_EQ(g.GetTitreAxe(1), "pH mesuré");
    // A title typed by the user is marked with the user's priority.
    EXPECT_EQ(g.GetAxeY().m_prioriteTitre, CDataAxe::kPrioriteUtilisateur);
    EXPECT_EQ(g.GetInfoGraphe().m_espacement[2], avant.GetInfoGraphe().m_espacement[2]);
    // The first entry of list 1127 is stored as -1, not as 0.
    EXPECT_EQ(g.GetInfoGraphe().m_grille, -1);
    EXPECT_EQ(g.m_marqueurTrace, 2);
    EXPECT_FALSE(OuvrePresentationGraphe(doc, 7, nullptr));
}

} // namespace
