/*
 * Drives the kinetics and mechanism dialogs directly, with no frame or page around them. The
 * pattern is to fill a dialog with SetDonnees or SetSimulation, act on its controls, call accept
 * or OnCalculer, then read back the axis, family, surface or study it wrote. Refusals are seen
 * through the dialog's result and the messages a MessageRecorder collects. The last tests cover
 * the point tables, where a time gives a value and a value gives a time, including times and
 * values that a run never reaches.
 */
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Message.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/text/NumberFormat.h"
#include "gui/studies/kinetics/DLOGCalculMecanisme.h"
#include "gui/studies/kinetics/DLOGCinetiqueCalcul.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"
#include "gui/studies/kinetics/DLOGReseauCinetique.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/ADTable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <gtest/gtest.h>
#include <utility>

TEST(DialoguesCinetique, KineticsAxisChoicesRoundTrip) {
    struct Case {
        int choix;
        int code;
        const char* parametre;
    };
    // Each choice of the dialog maps to one transformation code on the axis. Only choices 4 (a
    // time lag) and 5 (a personal function) carry a text as well; an empty parametre skips that
    // check.
    const Case cases[] = {{0, 1000, ""}, {1, 1500, ""}, {2, 1300, ""}, {3, 1100, ""}, {4, 1800, "0.500"},
                          {5, 1700, "G/G0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choix);
        CDataAxe axe;
        CDLOGGrapheCinetiqueAxeY dlg;
        dlg.SetDonnees(axe, 1, "");
        EXPECT_EQ(dlg.GetChoix(), 0);
        EXPECT_EQ(dlg.Choix(0)->text(), QStringLiteral("G en fonction de t"));
        dlg.SetChoix(c.choix);
        // Both texts are filled in whatever the choice, so the choice alone decides which one
        // reaches the axis. The lag typed as "0,5" is read with its decimal comma and kept as
        // "0.500".
        dlg.GetDeltaT()->setText(QStringLiteral("0,5"));
        dlg.GetFonction()->setText(QStringLiteral("G/G0"));
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        dlg.GetDonnees(axe);
        EXPECT_EQ(axe.m_transformation, c.code);
        if (*c.parametre) {
            EXPECT_EQ(axe.GetFonction(), c.parametre);
        }
        // Reopened, the dialog shows the same choice.
        CDLOGGrapheCinetiqueAxeY encore;
        encore.SetDonnees(axe, 1, "C");
        EXPECT_EQ(encore.GetChoix(), c.choix);
        EXPECT_TRUE(encore.Choix(c.choix)->isChecked());
    }
    MessageRecorder messages;
    CDLOGGrapheCinetiqueAxeY refuse;
    refuse.SetDonnees(CDataAxe(), 0, "pH");
    refuse.SetChoix(4);
    // A lag has to be a number above zero. None of these is, so accept() leaves the dialog
    // unaccepted and each attempt adds one message, three in all.
    for (const char* dt : {"0", "-1", "abc"}) {
        refuse.GetDeltaT()->setText(QString::fromUtf8(dt));
        refuse.accept();
        EXPECT_NE(refuse.result(), QDialog::Accepted) << dt;
    }
    EXPECT_EQ(messages.Texts().size(), 3u);
}

TEST(DialoguesCinetique, SecondaryAxisUsages) {
    CDataAxe principal;
    principal.m_transformation = 1500;
    CDataAxe secondaire;
    secondaire.m_transformation = 1300;
    CDLOGGrapheCinetiqueAxeYY dlg;
    // The 2 is the usage in which the secondary axis has a transformation of its own: its code
    // 1300 gives choice 2, whatever the main axis holds.
    dlg.SetDonnees(secondaire, 2, principal, 0, "C");
    EXPECT_EQ(dlg.GetChoix(), 2);
    // The same as the main axis: its choice, disabled.
    dlg.SetUsage(1);
    EXPECT_EQ(dlg.GetChoix(), 1);
    EXPECT_FALSE(dlg.Choix(0)->isEnabled());
    CDataAxe ecrit;
    // Starts at a value that is no usage, so a mode left unwritten would show.
    int mode = -1;
    dlg.GetDonnees(ecrit, mode);
    EXPECT_EQ(mode, 1);
    // Under usage 1 the main axis's code 1500 is written out, not the 1300 the secondary axis came
    // with.
    EXPECT_EQ(ecrit.m_transformation, 1500);

    // 1800 is the code of the time lag choice; with it on the main axis, radio button 1131 of the
    // secondary dialog cannot be picked.
    principal.m_transformation = 1800;
    CDLOGGrapheCinetiqueAxeYY retard;
    retard.SetDonnees(secondaire, 0, principal, 0, "C");
    EXPECT_FALSE(retard.findChild<QRadioButton*>(QStringLiteral("1131"))->isEnabled());
}

TEST(DialoguesCinetique, MechanismAxesSpeciesGridAndAbscissa) {
    struct Case {
        const char* selection;
        std::vector<const char*> coches;
        const char* relue;
    };
    // The selection is "tous" in either case of letters, or a list of species numbers from 0. In
    // "1,7" the 7 matches none of the three species, so only B is ticked and the list is written
    // back as "1".
    const Case cases[] = {{"tous", {"1", "1", "1"}, "tous"},
                          {"TOUS", {"1", "1", "1"}, "tous"},
                          {"1,7", {"0", "1", "0"}, "1"},
                          {"0,2", {"1", "0", "1"}, "0,2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        CDataAxe x, y;
        // 27 is the code for time: the surface test below reads it back under the name "temps".
        x.m_grandeur = 27;
        y.m_grandeur = 5;
        y.SetListeCourbes(c.selection);
        CDLOGGrapheMecanismeAxeY dlg;
        dlg.SetDonnees(x, y, {"A", "B", "C"});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dlg.GetGrille()->GetCellText(0, i), c.coches[static_cast<std::size_t>(i)]);
        EXPECT_EQ(dlg.GetNote()->text(), QStringLiteral("Notez C1 la concentration en A, C2 celle en B, C3 celle en C."));
        dlg.GetDonnees(x, y);
        EXPECT_EQ(y.GetListeCourbes(), c.relue);
        EXPECT_EQ(y.m_transformation, 1000);
    }
    CDataAxe x, y;
    x.m_grandeur = 27;
    CDLOGGrapheMecanismeAxeY dlg;
    dlg.SetDonnees(x, y, {"A", "B"});
    dlg.SetAbscisse(2);
    // The two species boxes follow each other: choosing B in the first selects it in the second
    // too.
    dlg.Espece(0)->setCurrentIndex(1);
    EXPECT_EQ(dlg.Espece(1)->currentIndex(), 1);
    // With a species as abscissa, a single choice sets the transformation of both axes: 1500 on x
    // and 1102 on y. The abscissa also takes the species quantity, code 5, with item 1 for B.
    dlg.SetChoix(5);
    dlg.GetDonnees(x, y);
    EXPECT_EQ(x.m_grandeur, 5);
    EXPECT_EQ(x.m_item, 1);
    EXPECT_EQ(x.m_transformation, 1500);
    EXPECT_EQ(y.m_transformation, 1102);
}

// Each species box carries the species' name beside it, in the cell, with no row headings; in both
// mechanism axis dialogs.
TEST(DialoguesCinetique, SpeciesBoxesCarryTheirNames) {
    CDataAxe x, y;
    x.m_grandeur = 27;
    // Ticks A alone. Row 1 is therefore an unticked box, and the dark pixels counted there cannot
    // come from a tick mark.
    y.SetListeCourbes("0");
    CDLOGGrapheMecanismeAxeY principal;
    principal.SetDonnees(x, y, {"A", "NO2"});
    CDLOGGrapheMecanismeAxeYY secondaire;
    secondaire.SetDonnees(y, {"A", "NO2"}, 2, y);
    // Both dialogs are viewed through the base class, so that the same checks run on the main and
    // on the secondary axis.
    for (CDLOGGrapheMecanismeAxeY* dlg : {static_cast<CDLOGGrapheMecanismeAxeY*>(&principal),
                                          static_cast<CDLOGGrapheMecanismeAxeY*>(&secondaire)}) {
        CADTable* grille = dlg->GetGrille();
        EXPECT_EQ(grille->GetSideHeadingWidth(), 0);
        ASSERT_EQ(grille->GetNumberRows(), 2);
        EXPECT_EQ(grille->item(1, 0)->data(CADTable::kCellLabelRole).toString(), QStringLiteral("NO2"));
        EXPECT_EQ(grille->GetCellText(0, 1), "0");
        // The name is drawn right of the box: dark pixels there on row 1, none on an empty cell's place.
        grille->resize(200, 120);
        grille->SetColWidth(0, 180);
        // The image has the size of the viewport, the frame of reference of visualRect, so cell
        // coordinates can be used as pixel coordinates without any offset.
        QImage image(grille->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        grille->viewport()->render(&image);
        const QRect cellule = grille->visualRect(grille->model()->index(1, 0));
        int sombres = 0;
        // Counting starts 18 pixels in, to leave out the box itself, and skips the top and bottom
        // edges of the cell to leave out grid lines.
        for (int px = cellule.left() + 18; px < cellule.left() + 60; ++px)
            for (int py = cellule.top() + 1; py < cellule.bottom(); ++py)
                if (QColor(image.pixel(px, py)).lightness() < 100) ++sombres;
        // A low threshold, so that the test does not depend on the font or on its smoothing.
        EXPECT_GT(sombres, 5);
    }
}

TEST(DialoguesCinetique, FamilyDialogsWriteTheirAxes) {
    CDataReseau reseau;
    CDLOGReseauCinetique cinetique;
    cinetique.SetDonnees(reseau, {"k1", "[A]"}, {0.1, 1.0}, "pH", "min");
    EXPECT_EQ(cinetique.findChild<QRadioButton*>(QStringLiteral("1900"))->text(), QStringLiteral("ln(pH) en fonction de t"));
    EXPECT_EQ(cinetique.findChild<QRadioButton*>(QStringLiteral("1903"))->text(),
              QStringLiteral("fonction personnelle en fonction de t"));
    EXPECT_EQ(cinetique.findChild<QComboBox*>(QStringLiteral("1909"))->currentText(), QStringLiteral("min"));
    // Choice 5 is the personal function. The G of "G/G0" stands for the quantity followed, here
    // pH, so the axis is titled "pH/pH0" while the code stays 1700.
    cinetique.SetChoix(5);
    cinetique.GetFonction()->setText(QStringLiteral("G/G0"));
    const CDataReseau& lu = cinetique.GetReseau();
    EXPECT_EQ(lu.GetDataGraphe()->GetAxeX().m_grandeur, 27);
    EXPECT_EQ(lu.GetDataGraphe()->GetAxeX().GetTitre(), "t");
    EXPECT_EQ(lu.GetDataGraphe()->GetAxeY().m_transformation, 1700);
    EXPECT_EQ(lu.GetDataGraphe()->GetAxeY().GetTitre(), "pH/pH0");

    struct Case {
        const char* selection;
        int espece;
    };
    // A family follows one species only. A list that names a single species keeps it ("1" gives
    // 1); "tous" and an empty list fall back on the last of the three, number 2, and "2,3" ends on
    // 2 as well.
    for (const Case& c : {Case{"tous", 2}, Case{"2,3", 2}, Case{"", 2}, Case{"1", 1}}) {
        CDataReseau r;
        r.GetDataGraphe()->GetAxeY().SetListeCourbes(c.selection);
        CDLOGReseauMecanisme mecanisme;
        mecanisme.SetDonnees(r, {"k1"}, {1.0}, {"A", "B", "C"});
        EXPECT_EQ(mecanisme.GetEspece(), c.espece) << c.selection;
        // The list is narrowed to that one species when the family is read back, even though
        // nothing was touched in the dialog.
        EXPECT_EQ(mecanisme.GetReseau().GetDataGraphe()->GetAxeY().GetListeCourbes(), std::to_string(c.espece));
    }
}

TEST(DialoguesCinetique, FamilyRefusesAnEmptyPersonalFunction) {
    struct Case {
        const char* nom;
        bool mecanisme;
        const char* fonction;
        bool accepte;
    };
    // A function made of spaces counts as empty. The rule is the same in both family dialogs.
    const Case cases[] = {{"cinétique, vide", false, "", false},
                          {"cinétique, espaces", false, "   ", false},
                          {"cinétique, G/G0", false, "G/G0", true},
                          {"mécanisme, vide", true, "", false},
                          {"mécanisme, C1+C2", true, "C1+C2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        const CDataReseau reseau;
        CDLOGReseauCinetique cinetique;
        CDLOGReseauMecanisme mecanisme;
        // Both dialogs exist in each case, but only the one pointed to is filled in and accepted.
        CDLOGReseauCinetiqueBase* dlg = &cinetique;
        if (c.mecanisme) {
            mecanisme.SetDonnees(reseau, {"k1", "[A]"}, {1.0, 1.0}, {"A", "B"});
            dlg = &mecanisme;
        } else {
            cinetique.SetDonnees(reseau, {"k1", "[A]"}, {1.0, 1.0}, "C", "s");
        }
        // The personal function is choice 4 for a mechanism and choice 5 for a kinetics study;
        // with another choice selected, the empty text would not be what is tested.
        dlg->SetChoix(c.mecanisme ? 4 : 5);
        dlg->GetFonction()->setText(QString::fromUtf8(c.fonction));
        MessageRecorder messages;
        dlg->accept();
        EXPECT_EQ(dlg->result(), c.accepte ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(messages.Messages().size(), c.accepte ? 0u : 1u);
    }
}

TEST(DialoguesCinetique, SurfaceDialogs) {
    CDLOGGraphe3DMecanisme dlg;
    dlg.SetDonnees(CDataReseau3D(), {"k1", "[A]", "[B]"}, {1.0, 1.0, 0.0}, {"A", "B"});
    EXPECT_EQ(dlg.GetParametre()->currentText(), QStringLiteral("???"));
    EXPECT_FALSE(dlg.GetValider()->isEnabled());
    EXPECT_EQ(dlg.GetValider()->toolTip(), QStringLiteral("Seconde abscisse non précisée"));
    EXPECT_TRUE(dlg.Champ(3049)->isHidden());
    EXPECT_EQ(dlg.GetEspeces()->currentIndex(), 1);

    dlg.GetParametre()->setCurrentIndex(1);
    // The three fields are the start, the end and the number of points on y. From 3 to 1 with a
    // single point breaks two rules at once.
    dlg.Champ(3049)->setText(QStringLiteral("3"));
    dlg.Champ(3050)->setText(QStringLiteral("1"));
    dlg.Champ(3055)->setText(QStringLiteral("1"));
    // The button depends on the choice of a parameter alone. The range is checked on accept(),
    // which reports both problems in one go, the number of points first.
    EXPECT_TRUE(dlg.GetValider()->isEnabled());
    MessageRecorder messages;
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Le nombre de points sur y doit être supérieur à 1 !",
                                                          "La valeur maximale de y n'est pas supérieure à la valeur "
                                                          "minimale !"}));
    dlg.Champ(3049)->setText(QStringLiteral("0,5"));
    dlg.Champ(3050)->setText(QStringLiteral("2"));
    dlg.Champ(3055)->setText(QStringLiteral("4"));
    dlg.SetChoix(4);
    dlg.findChild<QLineEdit*>(QStringLiteral("1905"))->setText(QStringLiteral("C1/C2"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const CDataReseau3D& s = dlg.GetReseau3D();
    EXPECT_EQ(s.GetEtat(), 1);
    EXPECT_EQ(s.GetCode3(), 1700);
    std::string nom;
    int id = 0, nx = 0;
    double debut = 0.0, fin = 0.0, pas = 0.0;
    s.GetParametreX(nom, id, debut, fin, nx);
    EXPECT_EQ(nom, "temps");
    EXPECT_EQ(id, 27);
    s.GetParametreY(nom, id, debut, fin, pas);
    EXPECT_EQ(nom, "k1");
    EXPECT_EQ(id, 0);
    EXPECT_DOUBLE_EQ(debut, 0.5);
    EXPECT_EQ(s.GetNbValeursY(), 4);

    CDLOGGraphe3DCinetique cinetique;
    cinetique.SetDonnees(CDataReseau3D(), {"k1"}, {1.0}, "A");
    EXPECT_TRUE(cinetique.findChild<QRadioButton*>(QStringLiteral("1904"))->isHidden());
    EXPECT_EQ(cinetique.findChild<QGroupBox*>(QStringLiteral("1898"))->title(),
              QStringLiteral("Grandeur étudiée : A. Tracer la courbe simulée :"));
}

namespace {

// A = B at k[A] from 0.0437 mol/L, B followed: from 0 towards 0.0437, reached only at infinite time.
CCinetiqueReaction produitVers(double k) {
    CCinetiqueReaction r;
    // EXPECT_ and not ASSERT_ here: the fatal macros of gtest return without a value and do not
    // compile in a function that returns a reaction.
    EXPECT_EQ(r.SetEquation("A = B"), 0);
    EXPECT_EQ(r.SetLoiVitesse("k*[A]"), 0);
    r.SetConstanteVitesse(0, k);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetEspeceSuivie(1);
    r.SetConcentrationInitiale(0, 0.0437);
    r.SetConcentrationInitiale(1, 0.0);
    return r;
}

} // namespace

// A value typed alone shows the time at which the run reaches it, to the digits of the cell: first order,
// [A] from 0.1 mol/L at k = 0.05, rows 1 s apart; 0.08 is reached at ln(0.1/0.08)/0.05 = 4.4629 s, where the
// straight line between the rows reads 4.469.
TEST(DialoguesCinetique, PointTimeOnTheRunShownInTheCell) {
    MessageRecorder messages;
    CCinetiqueReaction r;
    ASSERT_EQ(r.SetEquation("A = B"), 0);
    ASSERT_EQ(r.SetLoiVitesse("k*[A]"), 0);
    r.SetConstanteVitesse(0, 0.05);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetEspeceSuivie(0);
    r.SetConcentrationInitiale(0, 0.1);
    r.SetConcentrationInitiale(1, 0.0);
    r.m_tmax = 100.0;
    r.SetPrecision(5);
    CDLOGCinetiqueCalcul dlg;
    dlg.SetSimulation(r);
    CTableVariables* t = dlg.GetTable();
    // Column 0 holds times and column 1 values. Leaving the time empty is what asks for the time
    // at which the value is reached.
    t->SetCellText(1, 0, "0,08");
    dlg.OnCalculer();
    // The two checks complete each other: the first ties the cell to the formula, the second to
    // the exact text, which a straight line between rows would have made 4.469.
    EXPECT_EQ(t->GetCellText(0, 0), FormatNombre(std::log(0.1 / 0.08) / 0.05, 0, 3));
    EXPECT_EQ(t->GetCellText(0, 0), "4.463");
    EXPECT_TRUE(messages.Texts().empty());
}

// A value never reached shows no time, never -1; a time a run cannot reach says so in words. Calculated again
// as shown, the table gives the same rows without a message. The titration's table leaves such a volume
// empty too (CalculDosageTest).
TEST(DialoguesCinetique, PointTablesValueNeverReached) {
    MessageRecorder messages;
    CDLOGCinetiqueCalcul dlg;
    dlg.SetSimulation(produitVers(0.1));
    CTableVariables* t = dlg.GetTable();
    EXPECT_EQ(dlg.GetTexteFinal(), QStringLiteral("0.0437"));
    // Typed, then shown: above Gfin, far above, below G0, Gfin itself (an asymptote).
    const std::pair<const char*, const char*> jamais[] = {
        {"0,05", "0.0500"}, {"1", "1.000"}, {"-0,01", "-1.000E-002"}, {"0,0437", "0.0437"}};
    t->SetNumberRows(8);
    for (int i = 0; i < 4; ++i)
        t->SetCellText(1, i, jamais[i].first);
    t->SetCellText(1, 4, "0,02");
    t->SetCellText(0, 5, "9");
    // The second pass calculates from the cells the first one wrote, such as "-1.000E-002" beside
    // an empty time, so the displayed texts have to be readable as input and give the same rows.
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        dlg.OnCalculer();
        const CCinetiqueReaction& r = dlg.GetSimulation();
        ASSERT_EQ(r.GetNbPointsTable(), 6);
        for (int i = 0; i < 4; ++i) {
            // The model marks a time never reached with -1; the table turns that mark into an
            // empty cell.
            EXPECT_EQ(r.GetTempsPoint(i), -1.0);
            EXPECT_EQ(t->GetCellText(0, i), "") << jamais[i].first;
            EXPECT_EQ(t->GetCellText(1, i), jamais[i].second);
        }
        // Reference: [B] = 0.0437 (1 - exp(-k t)); 0.02 at t = -ln(1 - 0.02/0.0437)/k = 6.13 s.
        double temps = 0.0;
        ASSERT_TRUE(LireNombreSaisi(t->GetCellText(0, 4), temps));
        EXPECT_NEAR(temps, -std::log(1 - 0.02 / 0.0437) / 0.1, 0.01);
        EXPECT_EQ(t->GetCellText(1, 5), "0.0259") << "three significant digits, as the curve reads";
    }
    EXPECT_TRUE(messages.Texts().empty());

    // No positive constant: no time is reached, and no value either.
    CDLOGCinetiqueCalcul sans;
    // k = -1 leaves the run without any positive constant, so nothing can be calculated beyond
    // what was typed.
    sans.SetSimulation(produitVers(-1.0));
    sans.GetTable()->SetCellText(0, 0, "5");
    sans.GetTable()->SetCellText(1, 1, "0,02");
    sans.OnCalculer();
    // A value that could not be calculated is NaN in the model. The cell then says so in words,
    // while an unreachable time is left empty.
    EXPECT_TRUE(std::isnan(sans.GetSimulation().GetValeurPoint(0)));
    EXPECT_EQ(sans.GetTable()->GetCellText(0, 0), "5.000");
    EXPECT_EQ(sans.GetTable()->GetCellText(1, 0), "temps non atteint");
    EXPECT_EQ(sans.GetTable()->GetCellText(0, 1), "");
    // On this pass the value cell already contains words. They must not be read as a typed value,
    // and the time of 5 still governs the row.
    sans.OnCalculer();
    EXPECT_EQ(sans.GetTable()->GetCellText(1, 0), "temps non atteint");
    EXPECT_TRUE(messages.Texts().empty());

    // The mechanism: a time its run cannot reach has no concentrations.
    CMecanisme m;
    LireEtapesMecanisme(m, {{"A -> B", "1"}}, false, false);
    m.GetEtapes().SetConstante(0, -1.0);
    CDLOGCalculMecanisme meca;
    meca.SetSimulation(m);
    // Time 0 needs no run, so its row shows the initial concentration of A, 1.000, even with a
    // negative constant; time 2 needs one and gets none.
    meca.GetTable()->SetCellText(0, 0, "0");
    meca.GetTable()->SetCellText(0, 1, "2");
    meca.OnCalculer();
    ASSERT_EQ(meca.GetSimulation().GetNbPoints(), 2);
    EXPECT_EQ(meca.GetTable()->GetCellText(1, 0), "1.000");
    // The words appear once, in the first concentration column; the other species of the row stay
    // empty.
    EXPECT_EQ(meca.GetTable()->GetCellText(1, 1), "temps non atteint");
    EXPECT_EQ(meca.GetTable()->GetCellText(2, 1), "");
    EXPECT_TRUE(std::isnan(meca.GetSimulation().GetConcentrationPoint(1, 1)));
    EXPECT_TRUE(messages.Texts().empty());
}
