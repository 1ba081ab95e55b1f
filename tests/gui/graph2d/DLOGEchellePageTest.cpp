/*
 * Exercises the graph dialogs for axis scales, page arrangement and choice of graph, either as
 * bare widgets or through the commands that open them on a document. Controls are found by a
 * numeric identifier that serves as their Qt object name. When a command opens a dialog, a
 * ScopedDialogRunner answers in the user's place: its lambda edits the controls and returns the
 * dialog's result. A MessageRecorder collects the messages raised by refused input.
 */
#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"
#include "gui/graph2d/dialogs/DLOGEchelle.h"
#include "gui/graph2d/dialogs/DLOGPageGraphe.h"

#include "../../core/document/DocumentTestSupport.h"
#include "core/graph2d/Echelle.h"
#include "core/platform/Message.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// findChild gives null when the name or the type does not match, so T must be the control's own
// class or a base of it.
template <typename T> T* Child(QWidget& w, int id) {
    return w.findChild<T*>(QString::number(id));
}

// Index 0 is the abscissa, 1 the main ordinate and 2 the secondary one. All three are filled even
// when nbAxes is 2, and only the pH axis is imposed, from 2 to 12.
CEchellesGraphe Echelles(int nbAxes) {
    CEchellesGraphe e;
    e.nbAxes = nbAxes;
    e.titres = {"V (mL)", "pH", "pM"};
    e.modes = {CEchelle::kAutomatique, CEchelle::kImposee, CEchelle::kAutomatique};
    e.minimums = {0, 2, 0};
    e.maximums = {20, 12, 1};
    e.decimales = {0, 2, 1};
    return e;
}

TEST(DLOGEchelle, TwoAxesImposedYAndRevenir) {
    CDLOGEchelle d;
    d.SetEchelles(Echelles(2));
    EXPECT_EQ(d.Groupe(0)->title(), "Echelle : abscisse : V (mL)");
    EXPECT_EQ(d.Groupe(1)->title(), "Echelle : ordonnée : pH");
    EXPECT_EQ(d.Groupe(2)->title(), "Aucun axe vertical secondaire souhaité");
    // isHidden reads the explicit hide flag, so it works on a dialog that is not shown; isVisible
    // would be false for the other controls too.
    for (int id : {1416, 1417, 1418, 1162, 1419, 1163})
        EXPECT_TRUE(d.Controle(id)->isHidden()) << id;
    EXPECT_TRUE(Child<QRadioButton>(d, 1413)->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(d, 1408)->isChecked());
    EXPECT_TRUE(d.Controle(1158)->isHidden()); // x automatic: no bounds
    EXPECT_FALSE(d.Controle(1160)->isHidden());
    EXPECT_EQ(Child<QLineEdit>(d, 1160)->text(), "2.00"); // with the y labels' decimals

    Child<QRadioButton>(d, 1409)->setChecked(true);
    EXPECT_FALSE(d.Controle(1158)->isHidden());
    Child<QLineEdit>(d, 1160)->setText("5");
    // Has to undo the mode and also the visibility of the bounds that depends on it.
    d.OnRevenir();
    EXPECT_TRUE(Child<QRadioButton>(d, 1408)->isChecked());
    EXPECT_TRUE(d.Controle(1158)->isHidden());
    EXPECT_EQ(Child<QLineEdit>(d, 1160)->text(), "2.00");
}

TEST(DLOGEchelle, ThreeAxesCommaBoundsAndRefusedText) {
    CDLOGEchelle d;
    d.SetEchelles(Echelles(3));
    EXPECT_EQ(d.Groupe(1)->title(), "Echelle : ordonnée principale (Y) : pH");
    EXPECT_EQ(d.Groupe(2)->title(), "Echelle : ordonnée secondaire (YY) : pM");
    EXPECT_FALSE(d.Controle(1417)->isHidden());
    Child<QRadioButton>(d, 1417)->setChecked(true);
    EXPECT_FALSE(d.Controle(1162)->isHidden());
    // The recorder must be in place before accept, which raises the message.
    MessageRecorder messages;
    Child<QLineEdit>(d, 1160)->setText("bas");
    d.accept();
    // A QDialog's result starts as Rejected, so this shows that accept did not go through.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    ASSERT_EQ(messages.Messages().size(), 1u);
    Child<QLineEdit>(d, 1160)->setText("0,5");
    Child<QLineEdit>(d, 1161)->setText("0,25"); // a minimum above its maximum is kept
    Child<QLineEdit>(d, 1162)->setText("-1");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetEchelles().minimums[1], 0.5);
    EXPECT_EQ(d.GetEchelles().maximums[1], 0.25);
    EXPECT_EQ(d.GetEchelles().modes[2], CEchelle::kImposee);
    EXPECT_EQ(d.GetEchelles().minimums[2], -1.0);
}

TEST(ChoixEchelles, ValidatedOrCancelled) {
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    doc.EnsureGraphe();
    CDataGraphe& g = *doc.GetDispatchGraphe().GetAt(0);
    // A marker value: it would change if the command wrote to the secondary axis of a graph that
    // has none.
    g.GetAxeYY().m_echelle.m_maximum = 33;
    {
        // Each runner has its own block, so the cancelling answer is gone before the accepting one
        // is installed.
        ScopedDialogRunner runner([](QDialog& dialog) {
            Child<QRadioButton>(dialog, 1409)->setChecked(true);
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_FALSE(ChoixEchelles(doc, 0, {0, 0, 0}, nullptr));
    }
    EXPECT_EQ(g.GetAxeX().m_echelle.m_mode, CEchelle::kAutomatique);
    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            Child<QRadioButton>(dialog, 1409)->setChecked(true);
            Child<QLineEdit>(dialog, 1158)->setText("1,5");
            Child<QLineEdit>(dialog, 1159)->setText("4");
            dialog.accept();
            // Returning the real result lets a refusal inside accept reach the command as a cancel
            // and fail the test.
            return dialog.result();
        });
        EXPECT_TRUE(ChoixEchelles(doc, 0, {0, 0, 0}, nullptr));
    }
    EXPECT_EQ(g.GetAxeX().m_echelle.m_mode, CEchelle::kImposee);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_minimum, 1.5);
    EXPECT_EQ(g.GetAxeYY().m_echelle.m_maximum, 33); // no secondary ordinate: unchanged
    EXPECT_EQ(g.m_marqueurTrace, 4);
    EXPECT_FALSE(ChoixEchelles(doc, -1, {0, 0, 0}, nullptr));
}

TEST(DLOGPageGraphe, ArrangementsOnOpeningAndValider) {
    struct Case {
        int across, down;
        int radio; // control checked, 0 for none visible
        bool edits;
    };
    // Four arrangements have a radio button of their own. Another one, such as 1 by 3, checks none
    // of them and shows the two edit fields, while 0 by 0 opens as 1 by 1.
    for (const Case& c : {Case{1, 1, 1251, false}, Case{2, 1, 1252, false}, Case{1, 2, 1253, false},
                          Case{2, 2, 1254, false}, Case{1, 3, 0, true}, Case{0, 0, 1251, false}}) {
        SCOPED_TRACE(testing::Message() << c.across << " x " << c.down);
        CDLOGPageGraphe d;
        d.SetDisposition(0, c.across, c.down);
        for (int id = 1251; id <= 1254; ++id)
            EXPECT_EQ(Child<QRadioButton>(d, id)->isChecked(), id == c.radio) << id;
        EXPECT_TRUE(d.Controle(1255)->isHidden());
        EXPECT_EQ(d.Controle(1009)->isHidden(), !c.edits);
        if (c.edits) {
            // 1009 holds the rows and 1010 the columns, the reverse of SetDisposition's order: 1
            // across and 3 down reads as 3, then 1.
            EXPECT_EQ(Child<QLineEdit>(d, 1009)->text(), "3");
            EXPECT_EQ(Child<QLineEdit>(d, 1010)->text(), "1");
        }
    }
    CDLOGPageGraphe d;
    d.SetDisposition(0, 1, 3);
    MessageRecorder messages;
    // Rows are counted in whole numbers, so 2,5 is refused.
    Child<QLineEdit>(d, 1009)->setText("2,5");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(messages.Messages().size(), 1u);
    Child<QLineEdit>(d, 1009)->setText("3");
    Child<QLineEdit>(d, 1010)->setText("2");
    d.accept();
    int orientation = -1, across = 0, down = 0;
    d.GetDisposition(orientation, across, down);
    EXPECT_EQ(across, 2);
    EXPECT_EQ(down, 3);
    // The button takes over from the typed 3 rows and 2 columns, so down drops to 2.
    Child<QRadioButton>(d, 1254)->click();
    EXPECT_TRUE(d.Controle(1009)->isHidden());
    d.GetDisposition(orientation, across, down);
    EXPECT_EQ(across, 2);
    EXPECT_EQ(down, 2);
    // Goes back to the 1 by 3 given to SetDisposition, not to the 2 by 3 accepted since.
    d.OnRevenir();
    d.GetDisposition(orientation, across, down);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 3);
}

TEST(CDLOGChoixNumeroGraphePourSimulation, EntriesNamedAfterTheGraphs) {
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    doc.AddGraphe(0);
    doc.AddGraphe(2); // graph n°2 was deleted: the second entry is the third graph
    doc.AddGraphe(3);
    int vus = 0;
    ScopedDialogRunner runner([&vus](QDialog& dialog) {
        // The reference cast throws if another kind of dialog was opened, which fails the test.
        auto& d = dynamic_cast<CDLOGChoixNumeroGraphePourSimulation&>(dialog);
        QComboBox* liste = d.GetListe();
        EXPECT_EQ(liste->count(), 3);
        EXPECT_EQ(liste->itemText(0), "Graphe n°1");
        EXPECT_EQ(liste->itemText(1), "Graphe n°3");
        EXPECT_EQ(liste->itemText(2), "Graphe n°4");
        EXPECT_EQ(liste->currentIndex(), 0);
        liste->setCurrentIndex(1);
        ++vus;
        d.accept();
        return d.result();
    });
    // The result is the position in the list, 1, and not the graph's stored number, 2.
    EXPECT_EQ(ChoixNumeroGraphe(doc, nullptr), 1);
    // Proves that the lambda ran; otherwise its expectations could be skipped unnoticed.
    EXPECT_EQ(vus, 1);

    CDLOGChoixNumeroGraphePourSimulation sansNoms;
    // With no graph names supplied, the entries are numbered from the range itself.
    sansNoms.SetPlage(1, 3);
    EXPECT_EQ(sansNoms.GetListe()->itemText(2), "Graphe n°3");
}

} // namespace
