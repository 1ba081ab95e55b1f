// The titration graph's axis dialogs: every choice round-trips through the axes, the selection texts, the
// secondary axis's modes and the registration for the graph page.

#include "gui/studies/titration/DLOGGrapheDosageAxes.h"
#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"
#include "gui/studies/titration/DialoguesDosage.h"

#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/platform/Message.h"
#include "gui/studies/common/GrilleCases.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Selections are stored as zero-based row numbers, so the order and length of these lists matter:
// "0,3" means Fe3+ and Ce3+, and an index of 4 or more names no species.
const std::vector<std::string> kEspeces = {"Fe3+", "Fe2+", "Ce4+", "Ce3+"};
const std::vector<std::string> kEnsembles = {"Fe", "Ce"};
const std::vector<std::string> kIndicateurs = {"Ferroïne", "Diphénylamine"};

// Builds an axis from its quantity code and variant. The defaults select every curve and no
// indicator. The reference volume is not set here, so tests that need another one assign it
// afterwards.
CDataAxe axe(int code, int variante, const std::string& courbes = "tous", const std::string& indicateurs = "") {
    CDataAxe a;
    a.m_grandeur = code;
    a.m_transformation = variante;
    a.SetListeCourbes(courbes);
    a.SetListeIndicateurs(indicateurs);
    return a;
}

// Returns the common base type so one test body can drive both dialogs; the caller owns the
// result.
std::unique_ptr<CDLOGGrapheDosageAxeY> principal(bool redox) {
    if (redox) return std::make_unique<CDLOGGrapheDosageRedoxAxeY>();
    return std::make_unique<CDLOGGrapheDosageAcideAxeY>();
}

std::unique_ptr<CDLOGGrapheDosageAxeYY> secondaire(bool redox) {
    if (redox) return std::make_unique<CDLOGGrapheDosageRedoxAxeYY>();
    return std::make_unique<CDLOGGrapheDosageAcideAxeYY>();
}

} // namespace

// Each case goes through two dialogs. The first is filled by hand and writes its axes; the second
// opens on those axes and must show the same choice and write the same values again. A quantity
// that is written but not recognised on reading fails in the second half.
TEST(DLOGGrapheDosage, EveryRadioOfTheMainAxisRoundTrips) {
    // Reference: the radio tables of the acid-base (433) and redox (428) templates.
    struct Case {
        // index is the radio's position in m_radios, id its object name, and dilution the entry
        // chosen in the dilution list. code and variante are what the ordinate must hold
        // afterwards.
        bool redox;
        int index, dilution;
        int code, variante;
        const char* id;
    };
    // For example {false, 3, 2, 3, 1621}: in the acid-base dialog, radio 3 with dilution entry 2
    // must write quantity 3 with variant 1621. The same index can mean something else in the redox
    // dialog, where radio 3 gives 8 and 1001.
    const Case cases[] = {
        {false, 0, 0, 2, 1000, "1237"}, {false, 1, 0, 2, 1100, "1248"}, {false, 2, 0, 2, 1200, "1250"},
        {false, 3, 0, 3, 1000, "1238"}, {false, 3, 1, 3, 1620, "1238"}, {false, 3, 2, 3, 1621, "1238"},
        {false, 4, 0, 8, 1001, "1239"}, {false, 5, 0, 5, 1000, "1240"}, {false, 6, 0, 5, 1600, "1241"},
        {false, 7, 0, 5, 1610, "1242"}, {false, 8, 0, 4, 1000, "1243"}, {false, 9, 0, 19, 1000, "1244"},
        {true, 0, 0, 21, 1000, "1237"}, {true, 1, 0, 21, 1100, "1238"}, {true, 2, 0, 21, 1200, "1239"},
        {true, 3, 0, 8, 1001, "1248"},  {true, 4, 0, 5, 1000, "1240"},  {true, 5, 0, 5, 1600, "1241"},
        {true, 6, 0, 5, 1610, "1242"},  {true, 7, 0, 4, 1000, "1243"},  {true, 8, 0, 19, 1000, "1244"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.redox ? "redox " : "acide ") + std::to_string(c.index) + "/" +
                     std::to_string(c.dilution));
        auto d = principal(c.redox);
        // The ordinate opens with code -1, which none of the cases uses, so the code read back
        // must come from SetChoix below.
        d->SetDonnees(axe(0, -1), axe(-1, -1), kEspeces, kEnsembles, kIndicateurs);
        CPanneauGrandeurDosage& p = *d->GetPanneau();
        // Names do not follow positions: acid-base radio 1 is "1248" while redox radio 1 is
        // "1238". This check ties each index to its radio before the index is relied on.
        EXPECT_EQ(p.m_radios[static_cast<std::size_t>(c.index)]->objectName(), c.id);
        p.SetChoix(c.index);
        // The dilution list can be null, hence the guard here and when the second dialog is read.
        if (p.m_dilution) p.m_dilution->setCurrentIndex(c.dilution);
        // All the editors are filled whatever the radio, so the checks below show which of them
        // the dialog keeps for the chosen quantity.
        p.m_fonction->setText("E-0.77");
        // The arguments are column, then row: ticking row 1 alone must be written as "1".
        p.m_especes->SetCochee(0, 1, true);
        // Both rows of this grid are ticked, which is why code 4 expects "tous" and not "0,1".
        p.m_ensembles->SetCochee(0, 0, true);
        p.m_ensembles->SetCochee(0, 1, true);
        p.m_indicateurs->SetCochee(0, 1, true);
        // Even cases take "x" as abscissa (code 1) and odd ones the volume (code 0), so both
        // settings are covered without doubling the table.
        d->GetAbscisse()->m_x->setChecked(c.index % 2 == 0);
        CDataAxe x, y;
        d->GetDonnees(x, y);
        EXPECT_EQ(y.m_grandeur, c.code);
        EXPECT_EQ(y.m_transformation, c.variante);
        EXPECT_EQ(x.m_grandeur, c.index % 2 == 0 ? 1 : 0);
        // The volume is neither set on the axis nor typed, so 10 must pass through the dialog
        // unchanged.
        EXPECT_EQ(x.m_volumeReference, 10.0);
        if (c.code == 5 || c.code == 8) {
            EXPECT_EQ(y.GetListeCourbes(), "1");
        }
        if (c.code == 4) {
            EXPECT_EQ(y.GetListeCourbes(), "tous");
        }
        if (c.code == 19) {
            EXPECT_EQ(y.GetFonction(), "E-0.77");
        }
        // Acid-base: the indicators with the three pH radios; redox: with E alone.
        const bool indicateurs = (c.code == 2) || (c.code == 21 && c.variante == 1000);
        EXPECT_EQ(y.GetListeIndicateurs(), indicateurs ? "1" : "");

        auto encore = principal(c.redox);
        encore->SetDonnees(x, y, kEspeces, kEnsembles, kIndicateurs);
        CPanneauGrandeurDosage& q = *encore->GetPanneau();
        EXPECT_EQ(q.GetChoix(), c.index);
        // Only code 3 carries the dilution in its variant: 1000, 1620 and 1621 stand for entries
        // 0, 1 and 2. With another code, the stored axis holds nothing to restore it from.
        if (q.m_dilution && c.code == 3) {
            EXPECT_EQ(q.m_dilution->currentIndex(), c.dilution);
        }
        EXPECT_EQ(encore->GetAbscisse()->m_x->isChecked(), c.index % 2 == 0);
        // Writing again without touching anything must give the same ordinate, so opening and
        // validating a dialog does not alter a stored graph.
        CDataAxe x2, y2;
        encore->GetDonnees(x2, y2);
        EXPECT_EQ(y2.m_grandeur, y.m_grandeur);
        EXPECT_EQ(y2.m_transformation, y.m_transformation);
        EXPECT_EQ(y2.GetListeCourbes(), y.GetListeCourbes());
        EXPECT_EQ(y2.GetListeIndicateurs(), y.GetListeIndicateurs());
        EXPECT_EQ(y2.GetFonction(), y.GetFonction());
    }
}

// One dialog is reused throughout, so each SetDonnees must fully replace the state left by the
// step before it.
TEST(DLOGGrapheDosage, SelectionTextsAndUnofferedQuantities) {
    CDLOGGrapheDosageAcideAxeY d;
    EXPECT_EQ(d.windowTitle(), "Données à représenter sur l'axe vertical principal");
    EXPECT_EQ(d.GetHelpContext(), 1311);
    struct Case {
        const char* stockee;
        const char* ecrite;
    };
    // "tous" (any case) ticks everything and is written back; an index past the rows is ignored.
    for (const Case c : {Case{"tous", "tous"}, Case{"TOUS", "tous"}, Case{"0,2", "0,2"}, Case{"3,7", "3"},
                         Case{"", ""}}) {
        SCOPED_TRACE(c.stockee);
        CDataAxe abscisse = axe(1, -1);
        abscisse.m_volumeReference = 7.5;
        // Quantity 5 takes its curves from the species grid, which has four rows here. For "3,7",
        // row 3 is ticked, 7 matches no row, and "3" is written back.
        d.SetDonnees(abscisse, axe(5, 1000, c.stockee), kEspeces, kEnsembles, kIndicateurs);
        EXPECT_EQ(d.GetAbscisse()->m_volumeX->text(), "7.50");
        CDataAxe x, y;
        d.GetDonnees(x, y);
        EXPECT_EQ(y.GetListeCourbes(), c.ecrite);
        EXPECT_EQ(x.m_volumeReference, 7.5);
    }
    // Every row unticked writes the empty selection.
    d.SetDonnees(axe(0, -1), axe(8, 1001), kEspeces, kEnsembles, kIndicateurs);
    // The axis was built with the default "tous", so all four rows start ticked and must be
    // cleared one by one.
    for (int r = 0; r < 4; ++r)
        d.GetPanneau()->m_especes->SetCochee(0, r, false);
    CDataAxe x, y;
    d.GetDonnees(x, y);
    EXPECT_EQ(y.GetListeCourbes(), "");

    // Code 21 in the acid-base dialog: no radio; the ordinate is left as it was, the abscissa written.
    CDataAxe potentiel = axe(21, 1100, "0", "1");
    d.SetDonnees(axe(1, -1), potentiel, kEspeces, kEnsembles, kIndicateurs);
    EXPECT_EQ(d.GetPanneau()->GetChoix(), -1);
    d.GetAbscisse()->m_volume->setChecked(true);
    d.GetDonnees(x, y);
    // y still held quantity 8 from the previous read, so finding 21 shows that the stored ordinate
    // is copied out, not that the output was left untouched.
    EXPECT_EQ(y.m_grandeur, 21);
    EXPECT_EQ(y.m_transformation, 1100);
    EXPECT_EQ(x.m_grandeur, 0);

    // The indicator grid shows with pH only; "x" shows the volume.
    d.SetDonnees(axe(0, -1), axe(2, 1000), kEspeces, kEnsembles, kIndicateurs);
    CPanneauGrandeurDosage& p = *d.GetPanneau();
    EXPECT_FALSE(p.m_cadreIndicateurs->isHidden());
    EXPECT_TRUE(d.GetAbscisse()->m_volumeX->isHidden());
    // Radio 1 is still quantity 2, but with variant 1100. The grid therefore depends on the
    // variant as well as on the code.
    p.m_radios[1]->click();
    EXPECT_TRUE(p.m_cadreIndicateurs->isHidden());
    d.GetAbscisse()->m_x->click();
    EXPECT_FALSE(d.GetAbscisse()->m_volumeX->isHidden());
    // A volume that is no number keeps the dialog open.
    d.GetAbscisse()->m_volumeX->setText("dix");
    MessageRecorder messages;
    // accept() must refuse the text by itself: the result stays other than Accepted and exactly
    // one message is shown.
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Messages().size(), 1u);
    // Going back restores what the last SetDonnees loaded: the typed "dix" gives way to 10.00 and
    // the clicked radio 1 to radio 0.
    d.OnRevenir();
    EXPECT_EQ(d.GetAbscisse()->m_volumeX->text(), "10.00");
    EXPECT_EQ(p.GetChoix(), 0);
}

TEST(DLOGGrapheDosage, SecondaryAxisModes) {
    for (const bool redox : {false, true}) {
        SCOPED_TRACE(redox);
        // Position of the radio for quantity 8, variant 1001, which the main axis uses here: 4 in
        // the acid-base dialog, 3 in the redox one.
        const int quantite = redox ? 3 : 4;
        const CDataAxe principalAxe = axe(8, 1001, "0,3");
        // Mode 2 with "- log (concentrations)": that radio, enabled.
        auto d = secondaire(redox);
        d->SetDonnees(axe(5, 1610, "1"), principalAxe, 2, kEspeces, kEnsembles);
        CPanneauGrandeurDosage& p = *d->GetPanneau();
        EXPECT_EQ(d->windowTitle(), "Données à représenter sur l'axe vertical secondaire");
        EXPECT_EQ(p.GetSorte(p.GetChoix()), CPanneauGrandeurDosage::kMoinsLogConcentration);
        EXPECT_TRUE(p.m_radios[0]->isEnabled());
        // The secondary axis has no indicator grid, so the pointer is null and code shared with
        // the main axis must test it before use.
        EXPECT_EQ(p.m_cadreIndicateurs, nullptr);

        // Mode 1: the main axis's quantity, read only.
        d->GetModes()->findChild<QRadioButton*>("1130")->click();
        EXPECT_EQ(p.GetChoix(), quantite);
        EXPECT_FALSE(p.m_radios[0]->isEnabled());
        EXPECT_EQ(p.m_especes->GetSelection(), "0,3");
        // Mode 2 clicked: the first radio and both grids unticked, to be chosen.
        d->GetModes()->findChild<QRadioButton*>("1131")->click();
        EXPECT_EQ(p.GetChoix(), 0);
        EXPECT_EQ(p.m_especes->GetSelection(), "");
        EXPECT_TRUE(p.m_radios[0]->isEnabled());
        // Mode 0: nothing of the quantity shows, the axis is written all the same.
        d->GetModes()->findChild<QRadioButton*>("1129")->click();
        EXPECT_TRUE(p.m_groupe->isHidden());
        CDataAxe yy;
        // Starts at -1 so that the 0 expected below must have been written by GetDonnees.
        int mode = -1;
        d->GetDonnees(yy, mode);
        EXPECT_EQ(mode, 0);
        // The click on mode 2 had selected radio 0, and hiding the group does not change that. The
        // axis therefore holds the first quantity, 21 for redox and 2 for acid-base.
        EXPECT_EQ(yy.m_grandeur, redox ? 21 : 2);
        EXPECT_EQ(yy.GetListeIndicateurs(), "");

        // Stored in mode 1, the dialog opens on the main axis's choice; "Revenir" brings the mode back.
        auto e = secondaire(redox);
        // The stored quantity 19 differs from the main axis's 8 on purpose: in mode 1 the dialog
        // must ignore it and show the main axis's.
        e->SetDonnees(axe(19, 1000), principalAxe, 1, kEspeces, kEnsembles);
        EXPECT_EQ(e->GetPanneau()->GetChoix(), quantite);
        e->GetModes()->findChild<QRadioButton*>("1131")->click();
        e->OnRevenir();
        EXPECT_EQ(e->GetModes()->GetMode(), 1);
        e->GetDonnees(yy, mode);
        EXPECT_EQ(mode, 1);
        EXPECT_EQ(yy.m_grandeur, 8);
        EXPECT_EQ(yy.m_transformation, 1001);
    }
}

TEST(DLOGGrapheDosageAutomatique, MainAxisEntriesVariantsAndPercentages) {
    const std::vector<std::string> a = {"H+", "Fe3+", "Cl-", "(FeCl)2+"};
    const std::vector<std::string> b = {"(FeCl)2+"};
    const std::vector<std::string> c = {"Fe(OH)3(s)"};
    // One entry per species, those of a and then that of c, with one field per component H+, Fe3+,
    // Cl-. "0,1,1," is (FeCl)2+, which contains Fe3+ and Cl-.
    const std::vector<std::string> dl = {"1,0,0,", "0,1,0,", "0,0,1,", "0,1,1,", "0,1,0,"};
    CDLOGGrapheDosageAutomatiqueAxeY d;
    EXPECT_EQ(d.GetHelpContext(), 1310);
    d.SetDonnees(axe(0, -1), axe(2, 1000, "tous", "0"), a, b, c, dl, kIndicateurs);
    CPanneauGrandeurDosageAutomatique& p = *d.GetPanneau();
    ASSERT_EQ(p.m_quantite->count(), 6);
    EXPECT_EQ(p.m_quantite->itemText(0), "pH");
    EXPECT_EQ(p.m_variantes[0]->text(), "pH");
    EXPECT_FALSE(p.m_cadreIndicateurs->isHidden());
    EXPECT_EQ(p.m_indicateurs->GetSelection(), "0");
    p.m_variantes[1]->click();
    EXPECT_TRUE(p.m_cadreIndicateurs->isHidden());

    // Reference: the variants of Part's table by entry (pH, Conductivité, Concentration, Quantité, ...).
    struct Case {
        // entree is the position in the quantity list and variante the position among the variant
        // radios; code and transformation are the values the axis must receive.
        int entree, variante, code, transformation;
    };
    // Variant positions are common to all entries, so an entry may use only some of them:
    // concentration has 0, 3 and 4 (1000, 1600, 1610), conductivity 0, 5 and 6 (1000, 1620, 1621).
    const Case cases[] = {{0, 0, 2, 1000}, {0, 1, 2, 1100}, {0, 2, 2, 1200}, {1, 0, 3, 1000}, {1, 5, 3, 1620},
                          {1, 6, 3, 1621}, {2, 0, 5, 1000}, {2, 3, 5, 1600}, {2, 4, 5, 1610}, {3, 0, 8, 1001},
                          {4, 0, 4, 1000}, {5, 0, 19, 1000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.entree) + "/" + std::to_string(k.variante));
        CDLOGGrapheDosageAutomatiqueAxeY e;
        e.SetDonnees(axe(0, -1), axe(-1, -1), a, b, c, dl, kIndicateurs);
        CPanneauGrandeurDosageAutomatique& q = *e.GetPanneau();
        q.m_quantite->setCurrentIndex(k.entree);
        q.SetVariante(k.variante);
        q.m_fonction->setEditText("G*V");
        q.m_concentrations->SetCochee(0, 2, true);
        q.m_indicateurs->SetCochee(0, 1, true);
        CDataAxe x, y;
        e.GetDonnees(x, y);
        EXPECT_EQ(y.m_grandeur, k.code);
        EXPECT_EQ(y.m_transformation, k.transformation);
        if (k.code == 5) {
            EXPECT_EQ(y.GetListeCourbes(), "2");
        }
        if (k.code == 19) {
            EXPECT_EQ(y.GetFonction(), "G*V");
        }
        EXPECT_EQ(y.GetListeIndicateurs(), k.code == 2 && k.variante == 0 ? "1" : "");
        // A new dialog must work back from the code and variant to the same list entry and radio.
        CDLOGGrapheDosageAutomatiqueAxeY f;
        f.SetDonnees(x, y, a, b, c, dl, kIndicateurs);
        EXPECT_EQ(f.GetPanneau()->m_quantite->currentIndex(), k.entree);
        EXPECT_EQ(f.GetPanneau()->GetVariante(), k.variante);
    }

    // A fresh axis's "tous" opens the percentage grid unticked; the text records the whole grid.
    CDLOGGrapheDosageAutomatiqueAxeY g;
    g.SetDonnees(axe(0, -1), axe(4, 1000, "tous"), a, b, c, dl, kIndicateurs);
    CPanneauGrandeurDosageAutomatique& q = *g.GetPanneau();
    EXPECT_FALSE(q.m_pourcentages->isHidden());
    // Reference: three components (H+, Fe3+, Cl-), six columns (own box, then H+ ... Fe(OH)3(s)).
    EXPECT_EQ(q.GetSelectionPourcentages(), "0,0,0,0,0,0,#0,0,0,0,0,0,#0,0,0,0,0,0,#");
    q.m_pourcentages->SetCochee(0, 1, true);
    // Column 0 is the component's own box and the species follow, so column 4 is (FeCl)2+. With
    // both ticks on row 1, Fe3+, its group reads "1,0,0,0,1,0,#": a comma after each box and a "#"
    // after each row.
    q.m_pourcentages->SetCochee(4, 1, true);
    CDataAxe x, y;
    g.GetDonnees(x, y);
    EXPECT_EQ(y.GetListeCourbes(), "0,0,0,0,0,0,#1,0,0,0,1,0,#0,0,0,0,0,0,#");
    CDLOGGrapheDosageAutomatiqueAxeY h;
    h.SetDonnees(x, y, a, b, c, dl, kIndicateurs);
    EXPECT_EQ(h.GetPanneau()->GetSelectionPourcentages(), y.GetListeCourbes());

    // Without "H+" a stored pH opens on "Conductivité", variant 0.
    CDLOGGrapheDosageAutomatiqueAxeY sansH;
    // With no pH entry the list starts at conductivity, so list positions shift. Code that needs
    // the quantity has to use GetCode, not the current index.
    sansH.SetDonnees(axe(0, -1), axe(2, 1000), {"Ag+", "Cl-"}, {}, {}, {"1,0,", "0,1,"}, kIndicateurs);
    EXPECT_EQ(sansH.GetPanneau()->m_quantite->itemText(0), "Conductivité");
    EXPECT_EQ(sansH.GetPanneau()->GetCode(), 3);
    EXPECT_EQ(sansH.GetPanneau()->GetVariante(), 0);
}

TEST(DLOGGrapheDosageAutomatique, SecondaryAxisModes) {
    const std::vector<std::string> a = {"H+", "Ag+", "Cl-"};
    const std::vector<std::string> dl = {"1,0,0,", "0,1,0,", "0,0,1,"};
    CDLOGGrapheDosageAutomatiqueAxeYY d;
    EXPECT_EQ(d.GetHelpContext(), 1510);
    d.SetDonnees(axe(5, 1600, "1"), axe(3, 1621), 2, a, {}, {}, dl);
    CPanneauGrandeurDosageAutomatique& p = *d.GetPanneau();
    EXPECT_EQ(p.GetCode(), 5);
    EXPECT_EQ(p.GetVariante(), 3);
    EXPECT_TRUE(p.m_variantes[3]->isEnabled());
    EXPECT_EQ(p.m_concentrations->GetSelection(), "1");

    // Mode 1 shows the main axis's quantity read only; mode 2 starts from it, to be changed.
    d.GetModes()->findChild<QRadioButton*>("1130")->click();
    EXPECT_EQ(p.GetCode(), 3);
    EXPECT_EQ(p.GetVariante(), 6);
    EXPECT_FALSE(p.m_quantite->isEnabled());
    // Unlike the acid-base and redox dialogs, which return to their first radio here, this one
    // keeps the main axis's quantity and only unlocks it.
    d.GetModes()->findChild<QRadioButton*>("1131")->click();
    EXPECT_EQ(p.GetCode(), 3);
    EXPECT_TRUE(p.m_quantite->isEnabled());
    d.GetModes()->findChild<QRadioButton*>("1129")->click();
    EXPECT_TRUE(p.m_groupe->isHidden());
    CDataAxe yy;
    int mode = -1;
    d.GetDonnees(yy, mode);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(yy.m_grandeur, 3);
    EXPECT_EQ(yy.m_transformation, 1621);
    // Going back undoes the three mode clicks together: mode 2 returns with its own quantity 5,
    // variant 1600 and curve "1".
    d.OnRevenir();
    d.GetDonnees(yy, mode);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(yy.m_grandeur, 5);
    EXPECT_EQ(yy.m_transformation, 1600);
    EXPECT_EQ(yy.GetListeCourbes(), "1");
}

TEST(DLOGGrapheDosage, RegisteredForTheGraphPage) {
    // Registration comes first because the calls below find their dialogs through
    // GetDialoguesAxes.
    RegisterDialoguesAxesDosage();
    struct Case {
        int mode;
        const char* y;
        const char* yy;
    };
    for (const Case c : {Case{0, "CDLOGGrapheDosageAutomatiqueAxeY", "CDLOGGrapheDosageAutomatiqueAxeYY"},
                         Case{1, "CDLOGGrapheDosageAcideAxeY", "CDLOGGrapheDosageAcideAxeYY"},
                         Case{2, "CDLOGGrapheDosageRedoxAxeY", "CDLOGGrapheDosageRedoxAxeYY"}}) {
        SCOPED_TRACE(c.mode);
        CDataGraphe graphe;
        graphe.m_typeSimulation = 10;
        graphe.m_modeEtude = c.mode;
        // The four lists are in the order the automatic dialogs take them: three lists of species,
        // then the component table.
        graphe.m_listesLabels = {{{"H+", "HO-"}, {}, {}, {"1,0,", "0,1,"}}};
        const int code = c.mode == 2 ? 21 : 2;
        graphe.GetAxeY() = axe(code, 1000);
        CDispatchGraphe liste;
        std::string ouvert;
        {
            // The runner answers in place of the user. It notes the class of the dialog opened and
            // cancels, and the inner block ends its life before the accepting runner is installed.
            ScopedDialogRunner runner([&](QDialog& dialog) {
                ouvert = dialog.metaObject()->className();
                return static_cast<int>(QDialog::Rejected);
            });
            EXPECT_EQ(EditeAxeY(graphe, liste, GetDialoguesAxes(), {}), ResultatAxe::Annule);
            EXPECT_EQ(ouvert, c.y);
            EXPECT_EQ(EditeAxeYY(graphe, liste, GetDialoguesAxes()), ResultatAxe::Annule);
            EXPECT_EQ(ouvert, c.yy);
        }
        // "Valider" on the secondary axis in mode 1: the graph takes the mode and the main axis's quantity.
        ScopedDialogRunner runner([&](QDialog& dialog) {
            dialog.findChild<QRadioButton*>("1130")->click();
            return static_cast<int>(QDialog::Accepted);
        });
        EXPECT_EQ(EditeAxeYY(graphe, liste, GetDialoguesAxes()), ResultatAxe::Valide);
        EXPECT_EQ(graphe.GetInfoGraphe().m_modeYY, 1);
        // The test never sets the secondary axis's quantity, so this value can only have come from
        // the main axis through mode 1.
        EXPECT_EQ(graphe.GetAxeYY().m_grandeur, code);
    }
}

TEST(DLOGGrapheDosage, EveryDialogHasItsHelpPage) {
    // No data is loaded: the help number must be known as soon as a dialog is constructed.
    const CDLOGGrapheDosageAcideAxeY acide;
    const CDLOGGrapheDosageRedoxAxeYY redox;
    const CDLOGGrapheDosageAutomatiqueAxeYY automatique;
    EXPECT_EQ(acide.GetHelpContext(), 1311);
    EXPECT_EQ(redox.GetHelpContext(), 1512);
    EXPECT_EQ(automatique.GetHelpContext(), 1510);
    for (const int contexte : {1310, 1311, 1312, 1510, 1511, 1512, 10800, 10810, 10820, 13800}) {
        SCOPED_TRACE(contexte);
        QFile page(QStringLiteral(MOLVARIA_SOURCE_DIR "/data/aide/%1.html").arg(contexte));
        // A page that cannot be opened ends the whole test, so the contexts after it are not
        // checked; a page without a heading only records a failure and the loop goes on.
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains("<h1>"));
    }
}
