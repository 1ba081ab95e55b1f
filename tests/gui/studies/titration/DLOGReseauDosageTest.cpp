// The family-of-curves dialogs: the common frame, the titration dialogs' quantity tab and the choice of the
// dialog by titration kind.

#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/GrilleCases.h"
#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"
#include "gui/studies/titration/DLOGReseauDosage.h"
#include "gui/studies/titration/DLOGReseauDosageAutomatique.h"
#include "gui/studies/titration/DialoguesDosage.h"

#include "core/platform/Message.h"
#include "core/simulation/LegendeReseau.h"
#include "core/studies/titration/Dosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kNoms = {"[HCl]0", "[NaOH]t", "pKa(CH3COOH/CH3COO-)"};
// Same order as kNoms. 0.0125 needs four decimals, so a cell or a range that rounds to three
// digits fails the exact comparisons.
const std::vector<double> kValeurs = {0.1, 0.0125, 4.8};
// Species selections are written as indexes into this list: "0,2" stands for H+ and Cl-.
const std::vector<std::string> kEspeces = {"H+", "HO-", "Cl-", "Na+"};
const std::vector<std::string> kEnsembles = {"HCl", "NaOH"};
const std::vector<std::string> kIndicateurs = {"Hélianthine", "BBT", "Phénolphtaléine"};

// The dialogs give each control its numeric id as object name, which is what findChild looks for.
// A wrong id or a wrong widget type gives null, and the tests dereference the result unchecked.
template <typename T> T* Controle(QWidget& w, int id) {
    return w.findChild<T*>(QString::number(id));
}

// Apart from the family, each dialog opened here gets the same study data, so a difference between
// two of them comes from the family alone.
void ouvre(CDLOGReseauDosageAcideRedox& d, const CDataReseau& reseau) {
    d.SetDonnees(reseau, {}, kNoms, {"mol/L", "mol/L", ""}, {5, 5, 45}, kValeurs, kEspeces, kEnsembles,
                 kIndicateurs);
}

// The family dialog of a redox or of an acid-base titration, opened on the family.
std::unique_ptr<CDLOGReseauDosageAcideRedox> ouvert(bool redox, const CDataReseau& reseau) {
    // Held by the common base, so that one loop can drive both kinds through the same panel and
    // abscissa accessors.
    std::unique_ptr<CDLOGReseauDosageAcideRedox> d;
    if (redox)
        d = std::make_unique<CDLOGReseauDosageRedox>();
    else
        d = std::make_unique<CDLOGReseauDosageAcide>();
    ouvre(*d, reseau);
    return d;
}

// The number is a position in the choice list, not a parameter id: 0 unsets the family, the last
// entry is the table, and those between are the parameters.
void choisit(CDLOGReseau& d, int choix) {
    d.GetOnglets()->setCurrentIndex(1);
    Controle<QComboBox>(d, CDLOGReseau::kIdChoix)->setCurrentIndex(choix);
}

// Everything a family dialog may write, compared field by field.
void compare(const CDataReseau& a, const CDataReseau& b) {
    // The comparison is exact, doubles included: a value that loses digits between the dialog's
    // controls and the family shows as a failure.
    EXPECT_EQ(a.GetEtat(), b.GetEtat());
    EXPECT_EQ(a.GetMode(), b.GetMode());
    EXPECT_EQ(a.GetNomParametre(), b.GetNomParametre());
    EXPECT_EQ(a.GetIdParametre(), b.GetIdParametre());
    EXPECT_EQ(a.GetDebut(), b.GetDebut());
    EXPECT_EQ(a.GetFin(), b.GetFin());
    EXPECT_EQ(a.GetNbCourbes(), b.GetNbCourbes());
    // The sizes are asserted, not just expected, because the loops below index both tables with
    // the bounds of the first. A failed ASSERT leaves only this function; the calling test goes
    // on.
    ASSERT_EQ(a.GetTableau().GetNbLignes(), b.GetTableau().GetNbLignes());
    ASSERT_EQ(a.GetTableau().GetNbColonnes(), b.GetTableau().GetNbColonnes());
    for (int i = 0; i < a.GetTableau().GetNbLignes(); ++i)
        for (int j = 0; j < a.GetTableau().GetNbColonnes(); ++j)
            EXPECT_EQ(a.GetValeurTableau(i, j), b.GetValeurTableau(i, j));
    const CDataAxe& ya = a.GetDataGraphe()->GetAxeY();
    const CDataAxe& yb = b.GetDataGraphe()->GetAxeY();
    EXPECT_EQ(ya.m_grandeur, yb.m_grandeur);
    EXPECT_EQ(ya.m_transformation, yb.m_transformation);
    EXPECT_EQ(ya.GetListeCourbes(), yb.GetListeCourbes());
    EXPECT_EQ(ya.GetListeIndicateurs(), yb.GetListeIndicateurs());
    EXPECT_EQ(ya.GetFonction(), yb.GetFonction());
    EXPECT_EQ(a.GetDataGraphe()->GetAxeX().m_grandeur, b.GetDataGraphe()->GetAxeX().m_grandeur);
    EXPECT_EQ(a.GetDataGraphe()->GetAxeX().m_volumeReference, b.GetDataGraphe()->GetAxeX().m_volumeReference);
}

} // namespace

TEST(DLOGReseau, FreshFamilyOpensOnATableOfTheStudysValues) {
    CDataReseau etude;
    CDLOGReseauDosageAcide d;
    ouvre(d, etude);
    EXPECT_EQ(d.windowTitle(), "Création d'un réseau de courbes pour l'étude d'un dosage acido-basique");
    EXPECT_EQ(d.GetHelpContext(), 10800);
    EXPECT_EQ(d.GetOnglets()->currentIndex(), 0);
    auto* choix = Controle<QComboBox>(d, CDLOGReseau::kIdChoix);
    ASSERT_EQ(choix->count(), 5);
    EXPECT_EQ(choix->itemText(0), "???");
    EXPECT_EQ(choix->itemText(1), "[HCl]0");
    EXPECT_EQ(choix->itemText(4), "Paramètres avancés");
    // A reset family is a table: the grid shows one row of the current values, every digit kept.
    EXPECT_EQ(choix->currentIndex(), 4);
    CTableVariables* grille = d.GetGrille();
    ASSERT_EQ(grille->rowCount(), 1);
    ASSERT_EQ(grille->columnCount(), 3);
    // The grid takes the column first and then the row, and row -1 is the header.
    // GetValeurTableau, used further down, takes the row first.
    EXPECT_EQ(grille->GetCellText(1, -1), "[NaOH]t");
    EXPECT_EQ(grille->GetCellValue(1, 0), 0.0125);
    EXPECT_EQ(grille->GetCellValue(2, 0), 4.8);

    // Rows raised to 4, "Compléter" copies row 1 down; an expression cell reads as its value.
    d.GetOnglets()->setCurrentIndex(1);
    // Changing the number box resizes the grid at once, so the cells of the new rows can be
    // written straight afterwards.
    Controle<QSpinBox>(d, CDLOGReseau::kIdLignes)->setValue(4);
    EXPECT_EQ(grille->rowCount(), 4);
    // Column 0, row 2: the value comes back below as GetValeurTableau(2, 0), which must be 2 *
    // 0.05 = 0.1. That check allows for a rounding difference in the last digits, unlike the
    // copied cells.
    grille->SetCellText(0, 2, "2*0.05");
    d.OnCompleter();
    const CDataReseau& r = d.GetReseau();
    EXPECT_EQ(r.GetEtat(), 1);
    EXPECT_EQ(r.GetMode(), CDataReseau::kModeTableau);
    // The columns' names are kept with the table, for the legends.
    EXPECT_EQ(r.GetNomParametre(), "[HCl]0\n[NaOH]t\n" + grille->GetCellText(2, -1));
    EXPECT_EQ(r.GetNbCourbes(), 4);
    EXPECT_EQ(r.GetValeurTableau(1, 1), 0.0125);
    EXPECT_EQ(r.GetValeurTableau(3, 0), 0.1);
    EXPECT_DOUBLE_EQ(r.GetValeurTableau(2, 0), 0.1);
    // Filling the table leaves the study's own current values, kept in the same family, untouched.
    EXPECT_EQ(r.GetValeurs(), kValeurs);

    // "Revenir" brings back the one row.
    d.OnRevenir();
    EXPECT_EQ(grille->rowCount(), 1);
    EXPECT_EQ(Controle<QSpinBox>(d, CDLOGReseau::kIdLignes)->value(), 1);
    EXPECT_EQ(grille->GetCellValue(0, 0), 0.1);
}

// A table's curves are named by the parameters that change from row to row and their values.
TEST(DLOGReseau, TableLegendsNameTheParametersThatChange) {
    CDLOGReseauDosageAcide d;
    ouvre(d, CDataReseau());
    d.GetOnglets()->setCurrentIndex(1);
    // The rows have to exist before their cells are filled: the grid opens with a single one.
    Controle<QSpinBox>(d, CDLOGReseau::kIdLignes)->setValue(3);
    CTableVariables* grille = d.GetGrille();
    // Indexed by row, then column. The decimal point and the decimal comma are mixed on purpose,
    // as both must be read as numbers.
    const char* lignes[3][3] = {{"0.1", "0,0125", "4.8"}, {"0.2", "0,0125", "4.8"}, {"0.2", "0,0125", "9.2"}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            grille->SetCellText(i, j, lignes[j][i]);
    // Every cell is already filled, and completing must not overwrite them with row 1: the legends
    // below still show 0.2 and 9.2.
    d.OnCompleter();
    const CDataReseau& r = d.GetReseau();
    // Read from the grid's header, because the legends use the column names kept with the table.
    const std::string pKa = grille->GetCellText(2, -1);
    // [NaOH]t is 0.0125 in all three rows and is left out. [HCl]0 changes between rows 0 and 1,
    // the pKa between rows 1 and 2, so both appear in each legend, even where the value equals
    // that of the row before.
    EXPECT_EQ(LegendeReseau(r, 0), "[HCl]0 = 0.100, " + pKa + " = 4.800");
    EXPECT_EQ(LegendeReseau(r, 1), "[HCl]0 = 0.200, " + pKa + " = 4.800");
    EXPECT_EQ(LegendeReseau(r, 2), "[HCl]0 = 0.200, " + pKa + " = 9.200");
}

TEST(DLOGReseau, ChoiceShowsItsControlsAndNoneUnsetsTheFamily) {
    CDLOGReseauDosageAcide d;
    ouvre(d, CDataReseau());
    d.GetOnglets()->setCurrentIndex(1);
    // The two flags tell which group of controls must show: the range of one parameter, or the
    // grid with its buttons.
    struct Case {
        int choix;
        bool intervalle, tableau;
    };
    // One choice of each sort: none, a parameter ([NaOH]t) and the table.
    for (const Case c : {Case{0, false, false}, Case{2, true, false}, Case{4, false, true}}) {
        SCOPED_TRACE(c.choix);
        choisit(d, c.choix);
        // The dialog is never shown, so isVisible() would be false for every control. isHidden()
        // tells whether the control itself was hidden, which is what the choice decides.
        EXPECT_EQ(!Controle<QLineEdit>(d, CDLOGReseau::kIdDebut)->isHidden(), c.intervalle);
        EXPECT_EQ(!Controle<QRadioButton>(d, CDLOGReseau::kIdModePas)->isHidden(), c.intervalle);
        EXPECT_EQ(!d.GetGrille()->isHidden(), c.tableau);
        EXPECT_EQ(!Controle<QPushButton>(d, CDLOGReseau::kIdCompleter)->isHidden(), c.tableau);
    }
    // Range by step: the number of curves hides, the step shows.
    choisit(d, 1);
    // Checking the button from code sends the same toggled signal as a click, and that is what
    // swaps the two fields.
    Controle<QRadioButton>(d, CDLOGReseau::kIdModePas)->setChecked(true);
    EXPECT_TRUE(Controle<QSpinBox>(d, CDLOGReseau::kIdNombre)->isHidden());
    EXPECT_FALSE(Controle<QLineEdit>(d, CDLOGReseau::kIdPas)->isHidden());

    choisit(d, 0);
    const CDataReseau& r = d.GetReseau();
    // State -1 goes with the name "aucun" and the id -1: none of the parameter chosen a moment
    // earlier may remain.
    EXPECT_EQ(r.GetEtat(), -1);
    EXPECT_EQ(r.GetNomParametre(), "aucun");
    EXPECT_EQ(r.GetIdParametre(), -1);
}

TEST(DLOGReseau, RangesRoundTripAndTypedNumbersAreChecked) {
    // Reference: 0.05 to 0.2 in 4 curves is a step of 0.05; 0 to 0.3 by 0.1 is 4 curves.
    struct Case {
        // Mode 1 reads nombre and mode 2 reads pas; the field a mode does not use stays 0.
        const char* nom;
        int mode;
        double debut, fin, pas;
        int nombre;
    };
    // By number, the step is (0.2 - 0.05) / (4 - 1) = 0.05. By step, 0.3 / 0.1 falls just under 3
    // in doubles, so a truncated count would give 3 curves instead of 4. With one curve the same
    // step formula would divide by zero.
    const Case cases[] = {{"by number", 1, 0.05, 0.2, 0.0, 4}, {"by step", 2, 0.0, 0.3, 0.1, 0},
                          {"one curve", 1, 3.0, 3.0, 0.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CDataReseau etude;
        // The name and the id must designate the same parameter; id 1 is expected back as entry 2
        // of the choice list.
        if (c.mode == 1)
            etude.SetParametreNombre(kNoms[1], 1, c.debut, c.fin, c.nombre);
        else
            etude.SetParametrePas(kNoms[1], 1, c.debut, c.fin, c.pas);
        // State 1 is that of a family in use, the one the dialog itself gives when a table or a
        // range is chosen.
        etude.SetEtat(1);
        CDLOGReseauDosageAcide d;
        ouvre(d, etude);
        EXPECT_EQ(Controle<QComboBox>(d, CDLOGReseau::kIdChoix)->currentIndex(), 2);
        // A copy, kept as the reference for the second dialog, which is opened on it and must give
        // it back.
        const CDataReseau premier = d.GetReseau();
        EXPECT_EQ(premier.GetMode(), c.mode);
        EXPECT_EQ(premier.GetNbCourbes(), etude.GetNbCourbes());
        EXPECT_EQ(premier.GetDebut(), c.debut);
        EXPECT_EQ(premier.GetFin(), c.fin);
        // Reopened on its own result, the dialog gives the same family again.
        CDLOGReseauDosageAcide encore;
        ouvre(encore, premier);
        compare(encore.GetReseau(), premier);
    }

    // A range that is no number keeps the dialog open with a message; "12,5" reads as 12.5.
    CDLOGReseauDosageAcide d;
    ouvre(d, CDataReseau());
    // Entry 3 is the parameter of id 2, the pKa, as the last check of this test confirms.
    choisit(d, 3);
    // Collects the messages raised from here on, so that their number can be checked.
    MessageRecorder messages;
    Controle<QLineEdit>(d, CDLOGReseau::kIdDebut)->setText("quatre");
    // accept() is called as the OK button would. The fields are checked before the dialog closes,
    // so on a refusal result() does not become Accepted and the same dialog can be corrected and
    // accepted again.
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(messages.Messages().size(), 1u);
    Controle<QLineEdit>(d, CDLOGReseau::kIdDebut)->setText("12,5");
    Controle<QLineEdit>(d, CDLOGReseau::kIdFin)->setText("13");
    Controle<QSpinBox>(d, CDLOGReseau::kIdNombre)->setValue(3);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetReseau().GetDebut(), 12.5);
    EXPECT_EQ(d.GetReseau().GetIdParametre(), 2);
}

TEST(DLOGReseau, TooManyCurvesAreRefusedAndCancelLeavesTheStudy) {
    CDosage dosage;
    dosage.SetTypeDosage(kDosageAcide);
    // Taken before any dialog opens, to compare with what the study holds after the cancel.
    const CDataReseau avant = dosage.GetReseau();
    ASSERT_EQ(avant.GetEtat(), -1);
    MessageRecorder messages;
    int ouvertures = 0;
    {
        // "Annuler" after changing everything: the study's family is as it was, its state included.
        ScopedDialogRunner runner([&](QDialog& dialog) {
            // Counted because the call below would also return false if no dialog had opened at
            // all.
            ++ouvertures;
            // A cast to a reference throws when the dialog is of another class, so a wrong choice
            // of dialog fails the test at once.
            auto& d = dynamic_cast<CDLOGReseauDosageAcide&>(dialog);
            d.GetPanneau()->SetChoix(CPanneauGrandeurDosage::kConcentration);
            // This study has no parameters, so entry 1 is already the table and the row box
            // applies.
            choisit(d, 1);
            Controle<QSpinBox>(d, CDLOGReseau::kIdLignes)->setValue(3);
            // The value returned here takes the place of the dialog's own result; with Rejected,
            // EditeReseauDosage must report false and write nothing.
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_FALSE(EditeReseauDosage(nullptr, dosage));
    }
    EXPECT_EQ(ouvertures, 1);
    compare(dosage.GetReseau(), avant);
    // An unset family has an empty table: the three rows typed before the cancel must not reach
    // the study.
    EXPECT_EQ(dosage.GetReseau().GetTableau().GetNbLignes(), 0);

    {
        // 500 curves: refused with the family's message, the dialog stays open; 200 are accepted.
        ScopedDialogRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<CDLOGReseauDosageAcide&>(dialog);
            // Without parameters the list is "???" and "Paramètres avancés", a table of no column.
            EXPECT_EQ(Controle<QComboBox>(d, CDLOGReseau::kIdChoix)->count(), 2);
            choisit(d, 1);
            Controle<QSpinBox>(d, CDLOGReseau::kIdLignes)->setValue(500);
            d.accept();
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_TRUE(messages.Contains(kMessageReseauTropGrand));
            // The limit itself is still accepted; only a number above it is refused.
            Controle<QSpinBox>(d, CDLOGReseau::kIdLignes)->setValue(CDosage::kMaxCourbesReseau);
            d.accept();
            // The dialog's own result is handed back, so the study is written only if the second
            // accept() really passed.
            return d.result();
        });
        EXPECT_TRUE(EditeReseauDosage(nullptr, dosage));
    }
    EXPECT_EQ(dosage.GetReseau().GetEtat(), 1);
    EXPECT_EQ(dosage.GetReseau().GetNbCourbes(), CDosage::kMaxCourbesReseau);
    // The number of curves comes from the rows alone: a table without columns still counts as many
    // curves as it has rows.
    EXPECT_EQ(dosage.GetReseau().GetTableau().GetNbColonnes(), 0);
}

TEST(DLOGReseau, DialogFollowsTheTitrationKind) {
    struct Case {
        int type;
        const char* classe;
    };
    for (const Case c : {Case{kDosageGeneral, "CDLOGReseauDosageAutomatique"}, Case{kDosageAcide, "CDLOGReseauDosageAcide"},
                         Case{kDosageRedox, "CDLOGReseauDosageRedox"}}) {
        SCOPED_TRACE(c.classe);
        CDosage dosage;
        dosage.SetTypeDosage(c.type);
        // Filled while the dialog is alive and compared after it is gone. The name hides the
        // helper ouvert() inside this loop.
        std::string ouvert;
        ScopedDialogRunner runner([&](QDialog& dialog) {
            // The meta-object gives the exact class only for classes that declare Q_OBJECT;
            // otherwise it would give the nearest base that does.
            ouvert = dialog.metaObject()->className();
            // The cast goes to the common frame, since the three dialogs share no closer base that
            // this test could use for all of them.
            auto& d = dynamic_cast<CDLOGReseau&>(dialog);
            choisit(d, 0);
            return static_cast<int>(QDialog::Accepted);
        });
        EXPECT_TRUE(EditeReseauDosage(nullptr, dosage));
        EXPECT_EQ(ouvert, c.classe);
        EXPECT_EQ(dosage.GetReseau().GetEtat(), -1);
    }
}

TEST(DLOGReseauDosage, EveryQuantityRoundTripsThroughTheFamilyAxes) {
    // Reference: the codes of the family dialogs' table (quantity, transformation, selection written).
    struct Case {
        // The first three fields are what the user sets, the last two what must be written on the
        // y axis.
        bool redox;
        CPanneauGrandeurDosage::Sorte sorte;
        int dilution;
        int code, transformation;
    };
    using P = CPanneauGrandeurDosage;
    // The first quantity and its derivatives are written as 2 for acid-base and 21 for redox,
    // while the other quantities listed for both kinds share their codes. For conductivity the
    // dilution choice changes the transformation only: 1000, 1620 or 1621 under the same code 3.
    const Case cases[] = {
        {false, P::kPotentiel, 0, 2, 1000},          {false, P::kDerivee1, 0, 2, 1100},
        {false, P::kDerivee2, 0, 2, 1200},           {false, P::kConductivite, 0, 3, 1000},
        {false, P::kConductivite, 1, 3, 1620},       {false, P::kConductivite, 2, 3, 1621},
        {false, P::kQuantite, 0, 8, 1234},           {false, P::kConcentration, 0, 5, 1000},
        {false, P::kLogConcentration, 0, 5, 1600},   {false, P::kMoinsLogConcentration, 0, 5, 1610},
        {false, P::kPourcentages, 0, 4, 1000},       {false, P::kFonction, 0, 19, 1000},
        {true, P::kPotentiel, 0, 21, 1000},          {true, P::kDerivee1, 0, 21, 1100},
        {true, P::kDerivee2, 0, 21, 1200},           {true, P::kQuantite, 0, 8, 1234},
        {true, P::kConcentration, 0, 5, 1000},       {true, P::kLogConcentration, 0, 5, 1600},
        {true, P::kMoinsLogConcentration, 0, 5, 1610}, {true, P::kPourcentages, 0, 4, 1000},
        {true, P::kFonction, 0, 19, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.redox) + " " + std::to_string(c.sorte) + " " + std::to_string(c.dilution));
        CDataReseau etude;
        // The amount keeps the transformation the family had.
        etude.GetDataGraphe()->GetAxeY().m_transformation = 1234;
        const auto d = ouvert(c.redox, etude);
        CPanneauGrandeurDosage& p = *d->GetPanneau();
        // SetChoix takes a position among the panel's choices, and the two kinds do not list the
        // same quantities, so the position is asked of the panel.
        p.SetChoix(p.IndexDe(c.sorte));
        // Not every panel has this box; the pointer is null where it is missing.
        if (p.m_dilution) p.m_dilution->setCurrentIndex(c.dilution);
        // All the inputs are filled whatever the choice, each with a different content, so a list
        // written from the wrong control is noticed.
        p.m_fonction->setText("pH*V");
        p.m_especes->SetCochee(0, 0, true);
        p.m_especes->SetCochee(0, 2, true);
        p.m_ensembles->ChargeSelection("tous");
        p.m_indicateurs->ChargeSelection("");
        d->GetAbscisse()->m_x->setChecked(true);
        // Typed with a comma, stored as 12.5 and shown again as "12.50" on reopening: the field
        // displays two decimals.
        d->GetAbscisse()->m_volumeX->setText("12,5");
        const CDataReseau r = d->GetReseau();
        const CDataAxe& y = r.GetDataGraphe()->GetAxeY();
        EXPECT_EQ(y.m_grandeur, c.code);
        EXPECT_EQ(y.m_transformation, c.transformation);
        EXPECT_EQ(r.GetDataGraphe()->GetAxeX().m_grandeur, 1);
        EXPECT_EQ(r.GetDataGraphe()->GetAxeX().m_volumeReference, 12.5);
        if (c.code == 5 || c.code == 8) {
            EXPECT_EQ(y.GetListeCourbes(), "0,2");
        }
        if (c.code == 4) {
            EXPECT_EQ(y.GetListeCourbes(), "tous");
        }
        if (c.code == 19) {
            EXPECT_EQ(y.GetFonction(), "pH*V");
        }
        // Tested on the choice and not on the code, because the two derivatives share the code of
        // the quantity they derive.
        if (c.sorte == P::kPotentiel) {
            EXPECT_EQ(y.GetListeIndicateurs(), "");
        }

        // Second half of the round trip: a new dialog opened on the written family must show the
        // same choices, then write the same family.
        const auto encore = ouvert(c.redox, r);
        CPanneauGrandeurDosage& q = *encore->GetPanneau();
        EXPECT_EQ(q.GetChoix(), p.GetChoix());
        // Only the conductivity cases move the dilution box, whose position has to be recovered
        // from the transformation.
        if (q.m_dilution && c.code == 3) {
            EXPECT_EQ(q.m_dilution->currentIndex(), c.dilution);
        }
        if (c.code == 19) {
            EXPECT_EQ(q.m_fonction->text(), "pH*V");
        }
        if (c.code == 5 || c.code == 8) {
            EXPECT_TRUE(q.m_especes->IsCochee(0, 0));
            EXPECT_FALSE(q.m_especes->IsCochee(0, 1));
        }
        EXPECT_TRUE(encore->GetAbscisse()->m_x->isChecked());
        EXPECT_EQ(encore->GetAbscisse()->m_volumeX->text(), "12.50");
        compare(encore->GetReseau(), r);
    }
}

// A family whose axis holds a quantity the kind does not draw opens on pH or E, and draws it.
TEST(DLOGReseauDosage, AQuantityOfAnotherKindOpensOnTheFirstChoice) {
    struct Case {
        const char* nom;
        bool redox;
        int code, transformation; // the family's y axis as another kind or a fresh family left it
        int codeEcrit;
    };
    // The transformation must fall back along with the quantity: in the third case 1100, a
    // derivative, becomes 1000 when code 2 gives way to 21.
    const Case cases[] = {{"conductivité d'un dosage général, rédox", true, 3, 1620, 21},
                          {"E d'un dosage rédox, acido-basique", false, 21, 1000, 2},
                          {"pH d'un dosage acido-basique, rédox", true, 2, 1100, 21},
                          {"temps, acido-basique", false, 27, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CDataReseau etude;
        etude.GetDataGraphe()->GetAxeY().m_grandeur = c.code;
        etude.GetDataGraphe()->GetAxeY().m_transformation = c.transformation;
        const auto d = ouvert(c.redox, etude);
        CPanneauGrandeurDosage& p = *d->GetPanneau();
        // Both the stored choice and the radio button are checked, so that the panel cannot show
        // one thing and write another.
        EXPECT_EQ(p.GetChoix(), p.IndexDe(CPanneauGrandeurDosage::kPotentiel));
        EXPECT_TRUE(p.m_radios[0]->isChecked());
        const CDataAxe& y = d->GetReseau().GetDataGraphe()->GetAxeY();
        EXPECT_EQ(y.m_grandeur, c.codeEcrit);
        EXPECT_EQ(y.m_transformation, 1000);
    }
}

TEST(DLOGReseauDosage, QuantityTabShowsTheControlsOfTheChoiceAndRevenirRestores) {
    CDataReseau etude;
    // A reference into the family, so these settings have to be made before the dialog opens on
    // it.
    CDataAxe& y = etude.GetDataGraphe()->GetAxeY();
    y.m_grandeur = 5;
    y.m_transformation = 1610;
    y.SetListeCourbes("0,2,9");
    CDLOGReseauDosageAcide d;
    ouvre(d, etude);
    CPanneauGrandeurDosage& p = *d.GetPanneau();
    // Code 5 alone covers three choices (concentration, its logarithm and the opposite of it); the
    // transformation 1610 picks the last.
    EXPECT_EQ(p.GetChoix(), p.IndexDe(CPanneauGrandeurDosage::kMoinsLogConcentration));
    // An index beyond the last species is passed over.
    EXPECT_EQ(p.m_especes->GetSelection(), "0,2");
    EXPECT_FALSE(p.m_cadreEspeces->isHidden());
    EXPECT_TRUE(p.m_cadreIndicateurs->isHidden());
    EXPECT_TRUE(p.m_fonction->isHidden());
    EXPECT_TRUE(d.GetAbscisse()->m_volumeX->isHidden());
    EXPECT_EQ(p.m_texteAide, "Notez C1 la concentration en H+, C2 celle en HO-, C3 celle en Cl-, C4 celle en Na+.");

    p.SetChoix(p.IndexDe(CPanneauGrandeurDosage::kPotentiel));
    EXPECT_FALSE(p.m_cadreIndicateurs->isHidden());
    EXPECT_TRUE(p.m_cadreEspeces->isHidden());
    p.SetChoix(p.IndexDe(CPanneauGrandeurDosage::kFonction));
    EXPECT_FALSE(p.m_fonction->isHidden());
    EXPECT_FALSE(p.m_aide->isHidden());
    // The species are changed while their frame is hidden: "Revenir" must restore that selection
    // too, not only the visible choice.
    p.m_especes->ChargeSelection("tous");
    d.OnRevenir();
    EXPECT_EQ(p.GetChoix(), p.IndexDe(CPanneauGrandeurDosage::kMoinsLogConcentration));
    EXPECT_EQ(p.m_especes->GetSelection(), "0,2");
    const CDataReseau& r = d.GetReseau();
    EXPECT_EQ(r.GetDataGraphe()->GetAxeY().m_grandeur, 5);
    EXPECT_EQ(r.GetDataGraphe()->GetAxeY().m_transformation, 1610);
    // The index 9 was dropped on loading, so it is not written back either.
    EXPECT_EQ(r.GetDataGraphe()->GetAxeY().GetListeCourbes(), "0,2");
    EXPECT_EQ(r.GetDataGraphe()->GetAxeX().m_grandeur, 0);
    // The reference volume is written even though its field is hidden for this abscissa.
    EXPECT_EQ(r.GetDataGraphe()->GetAxeX().m_volumeReference, 10.0);
    // Without species the help is the first words alone.
    EXPECT_EQ(TexteAideConcentrations({}), "Notez C1 la concentration en ");
}

TEST(DLOGReseauDosageAutomatique, EntriesPercentagesAndRoundTrips) {
    // Two free species (Ag+, Cl-), one complex, one precipitate: four amount names.
    const std::vector<std::string> a = {"Ag+", "Cl-", "(AgCl2)-"};
    const std::vector<std::string> b = {"(AgCl2)-"};
    const std::vector<std::string> c = {"AgCl(s)"};
    // One composition per amount name, in the order of the species in a, then the precipitate:
    // each string gives the number of Ag+ and of Cl-. "1,2," is (AgCl2)- and "1,1," is AgCl(s).
    const std::vector<std::string> dl = {"1,0,", "0,1,", "1,2,", "1,1,"};
    // Hides the file's ouvre() within this test, as the general dialog takes four species lists in
    // place of species and sets.
    const auto ouvre = [&](CDLOGReseauDosageAutomatique& d, const CDataReseau& r) {
        d.SetDonnees(r, {}, kNoms, {}, {}, kValeurs, a, b, c, dl, kIndicateurs);
    };
    CDataReseau etude;
    etude.GetDataGraphe()->GetAxeY().m_grandeur = 2;
    CDLOGReseauDosageAutomatique d;
    ouvre(d, etude);
    CPanneauGrandeurDosageAutomatique& p = *d.GetPanneau();
    // No "H+": no "pH" entry, and a stored pH opens on the first entry.
    ASSERT_EQ(p.m_quantite->count(), 5);
    EXPECT_EQ(p.m_quantite->itemText(0), "Conductivité");
    // The stored code was 2, but the panel reads the first entry of its list, conductivity, code
    // 3.
    EXPECT_EQ(p.GetCode(), 3);
    EXPECT_EQ(p.GetVariante(), 0);
    EXPECT_EQ(p.m_texteAide, "Notez C1 la concentration en Ag+, C2 celle en Cl-, C3 celle en (AgCl2)-.\rNotez n1 la "
                             "quantité de matière de Ag+, n2 celui de Cl-, n3 celui de (AgCl2)-, n4 celui de AgCl(s).");

    // Percentages: a box in column j + 1 where the composition of name j holds the component.
    p.m_quantite->setCurrentIndex(3);
    ASSERT_EQ(p.GetCode(), 4);
    EXPECT_FALSE(p.m_pourcentages->isHidden());
    CGrilleCases& g = *p.m_pourcentages;
    // One row for each component, Ag+ and Cl-, and five columns: the component's own box, then the
    // four amount names.
    ASSERT_EQ(g.rowCount(), 2);
    ASSERT_EQ(g.columnCount(), 5);
    EXPECT_EQ(g.GetLibelle(0, 1), "Cl- dans :");
    EXPECT_TRUE(g.IsCase(3, 1));
    EXPECT_EQ(g.GetLibelle(3, 1), "(AgCl2)-");
    // Column 2 is Cl-, whose composition "0,1," holds no Ag+, so row 0 has no box there.
    EXPECT_FALSE(g.IsCase(2, 0));
    // Reference: rows "Ag+ dans" and "Cl- dans", columns: own box, Ag+, Cl-, (AgCl2)-, AgCl(s).
    EXPECT_EQ(p.GetSelectionPourcentages(), "0,1,0,1,1,#0,0,1,1,1,#");
    // The first change turns the first digit of row 0 to 1, the second turns the fourth digit of
    // row 1 to 0.
    g.SetCochee(0, 0, true);
    g.SetCochee(3, 1, false);
    const CDataReseau r = d.GetReseau();
    EXPECT_EQ(r.GetDataGraphe()->GetAxeY().GetListeCourbes(), "1,1,0,1,1,#0,0,1,0,1,#");
    CDLOGReseauDosageAutomatique encore;
    ouvre(encore, r);
    EXPECT_EQ(encore.GetPanneau()->GetSelectionPourcentages(), "1,1,0,1,1,#0,0,1,0,1,#");

    // Every quantity and variant comes back as chosen. Reference: the general family dialog's table.
    struct Case {
        int entree, variante, code, transformation;
    };
    // Entry 3, the percentages, is covered above. The same transformations come from different
    // variants according to the entry: 5 and 6 for conductivity, 3 and 4 for concentrations. The
    // amount has none of its own and keeps the starting 77.
    const Case cases[] = {{0, 0, 3, 1000}, {0, 5, 3, 1620}, {0, 6, 3, 1621}, {1, 0, 5, 1000}, {1, 3, 5, 1600},
                          {1, 4, 5, 1610}, {2, 0, 8, 77},   {4, 0, 19, 1000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.entree) + "/" + std::to_string(k.variante));
        CDataReseau depart;
        depart.GetDataGraphe()->GetAxeY().m_transformation = 77;
        CDLOGReseauDosageAutomatique e;
        ouvre(e, depart);
        CPanneauGrandeurDosageAutomatique& q = *e.GetPanneau();
        q.m_quantite->setCurrentIndex(k.entree);
        // Set after the entry, since the meaning of a variant number depends on the entry it goes
        // with.
        q.SetVariante(k.variante);
        q.m_fonction->setEditText("G/V0");
        // Column 3 is the fourth amount name, AgCl(s), a precipitate that the list of
        // concentrations does not have; it is written as "3".
        q.m_quantites->SetCochee(0, 3, true);
        const CDataReseau s = e.GetReseau();
        const CDataAxe& y = s.GetDataGraphe()->GetAxeY();
        EXPECT_EQ(y.m_grandeur, k.code);
        EXPECT_EQ(y.m_transformation, k.transformation);
        if (k.code == 8) {
            EXPECT_EQ(y.GetListeCourbes(), "3");
        }
        if (k.code == 19) {
            EXPECT_EQ(y.GetFonction(), "G/V0");
        }
        CDLOGReseauDosageAutomatique f;
        ouvre(f, s);
        EXPECT_EQ(f.GetPanneau()->m_quantite->currentIndex(), k.entree);
        EXPECT_EQ(f.GetPanneau()->GetVariante(), k.variante);
        compare(f.GetReseau(), s);
    }
}
