/*
 * Covers the kinetics page, its set-up dialog, its point table, the hidden constants, the help
 * contexts and the path from the page to the graph. Most tests build a reaction with Reaction(),
 * either give it straight to a dialog or put it in the document and show the page, type into
 * fields found by their numeric ids, then compare the resulting study with the closed formula of a
 * first-order reaction. A recurring concern is that a value displayed with fewer digits than it
 * has must not be read back over the stored one. The user mode, the help opener and the axis
 * dialogs are shared by the whole program, so tests that change them put them back.
 */
#include "gui/studies/kinetics/FormCinetique.h"

#include "core/app/UserMode.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataGraphe.h"
#include "core/text/NumberFormat.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/CommandesFormGraphe.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/kinetics/DLOGCacheMecanisme.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/kinetics/DLOGCinetiqueCalcul.h"
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"
#include "gui/studies/kinetics/GrillesCinetique.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds a study that is ready to run. A failed reading of the equation or the law is reported by
// EXPECT_EQ without stopping, as the function has to return a reaction.
CCinetiqueReaction Reaction(const char* equation, const char* loi, double k) {
    CCinetiqueReaction r;
    r.SetNom("Hydrolyse");
    EXPECT_EQ(r.SetEquation(equation), 0);
    EXPECT_EQ(r.SetLoiVitesse(loi), 0);
    r.SetConstanteVitesse(0, k);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    // Follows the last species written: B in "A = B", Fructose in the hydrolysis of saccharose.
    // The curve therefore rises from zero unless a test picks another species.
    r.SetEspeceSuivie(r.GetNbEspeces() - 1);
    r.SetPrecision(3);
    r.SetDefini(1);
    return r;
}

// The controls carry their numeric id as object name, hence the conversion to text. The result is
// null when the widget has no line edit of that id.
QLineEdit* champ(QWidget& w, int id) {
    return w.findChild<QLineEdit*>(QString::number(id));
}

// As the user types it: the page reads only the fields typed in.
void taper(QLineEdit* e, const char* texte) {
    e->setText(QString::fromUtf8(texte));
    // Has to come after setText, which resets the modified flag. Without it the page would take
    // the field as untouched and keep its own value.
    e->setModified(true);
}

class FormCinetiqueTest : public PageEtudeFixture {
protected:
    CFormCinetique& page(const CCinetiqueReaction* r = nullptr) {
        // The reaction goes into the document before the page is shown. Without an argument the
        // document is left as it is, which is how a page with no reaction is obtained.
        if (r) m_document->SetSimulation(KindSimulation::cinetique, *r);
        m_frame->ShowStudyPage(kTypeCinetique);
        auto* p = dynamic_cast<CFormCinetique*>(m_frame->FindPage(CFormCinetique::kPageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
};

} // namespace

TEST_F(FormCinetiqueTest, SetUpChecksTheEquationAndTheLaw) {
    CDLOGCaracteristiquesCinetique dlg;
    dlg.SetSimulation(CCinetiqueReaction());
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("1"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(champ(dlg, 1683)->text(), QStringLiteral("Etude d'une réaction"));

    QLineEdit* equation = champ(dlg, CDLOGCaracteristiquesCinetique::kEquation);
    equation->setText(QStringLiteral("A B"));
    equation->setModified(true);
    dlg.VerifierEquation();
    // The error is appended to the text of the field itself, so the next reading has to cut it off
    // before it parses the equation.
    EXPECT_EQ(equation->text(), QStringLiteral("A B : erreur dans l'équation bilan !"));
    EXPECT_FALSE(ok->isEnabled());

    // The marker goes before the next reading.
    equation->setText(QStringLiteral("A + B = C + D : erreur dans l'équation bilan !"));
    dlg.VerifierEquation();
    EXPECT_EQ(equation->text(), QStringLiteral("A + B = C + D"));
    // A valid equation fills in what was still missing: a law with each reactant to the first
    // power, the quantity at index 1, and C, species 2 and first product, as the one followed.
    EXPECT_EQ(champ(dlg, CDLOGCaracteristiquesCinetique::kLoi)->text(), QStringLiteral("k[A][B]"));
    auto* grandeur = dlg.findChild<QComboBox*>(QString::number(CDLOGCaracteristiquesCinetique::kGrandeur));
    EXPECT_EQ(grandeur->currentIndex(), 1);
    EXPECT_EQ(dlg.GetCopie().GetEspeceSuivie(), 2);
    EXPECT_TRUE(ok->isEnabled());

    QLineEdit* loi = champ(dlg, CDLOGCaracteristiquesCinetique::kLoi);
    // Two parentheses are opened and never closed, so the law cannot be read and validation is
    // blocked until a correct one replaces it.
    loi->setText(QStringLiteral("k*[A]*(("));
    dlg.VerifierLoiVitesse();
    EXPECT_TRUE(loi->text().endsWith(QStringLiteral(" : erreur dans la loi de vitesse !")));
    EXPECT_FALSE(ok->isEnabled());
    loi->setText(QStringLiteral("k*[A]*[B]"));
    dlg.VerifierLoiVitesse();
    EXPECT_TRUE(ok->isEnabled());
    // The law has one constant, k, hence one row in the grid.
    ASSERT_EQ(dlg.GetTableConstantes()->GetNumberRows(), 1);

    // pH and potential are not this study's quantities.
    for (int index : {3, 4}) {
        grandeur->setCurrentIndex(index);
        dlg.OnSelGrandeur(index);
        EXPECT_EQ(grandeur->currentIndex(), 0);
        // A refused choice leaves no quantity at all, -1, rather than the previous one; one has to
        // be picked again before the dialog is accepted.
        EXPECT_EQ(dlg.GetCopie().m_grandeur, -1);
    }

    // 25 °C is stored as 298 K; the constants grid reads back only what it shows.
    champ(dlg, CDLOGCaracteristiquesCinetique::kTemperature)->setText(QStringLiteral("25"));
    dlg.GetTableConstantes()->SetCellText(0, 0, "2,5");
    dlg.GetTableConstantes()->SetCellText(1, 0, "50");
    // The cells were written by code, so the handler is called by hand. The argument tells which
    // grid changed: 2 for the constants, 3 for the molar quantities.
    dlg.OnTableModifiee(2);
    grandeur->setCurrentIndex(1);
    dlg.OnSelGrandeur(1);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const CCinetiqueReaction& r = dlg.GetSimulation();
    // The offset is 273 and not 273.15: 25 + 273 = 298 exactly.
    EXPECT_DOUBLE_EQ(r.m_temperatureReference, 298.0);
    EXPECT_DOUBLE_EQ(r.GetConstanteVitesse(0), 2.5);
    EXPECT_DOUBLE_EQ(r.GetEnergieActivation(0), 50.0);
    EXPECT_EQ(r.GetDefini(), 1);
}

TEST_F(FormCinetiqueTest, CatalystPhasesAndHiddenConstants) {
    CCinetiqueReaction r = Reaction("A = B + C", "k*[A]", 0.1);
    r.SetConstanteVitesse(0, 0.123456);
    // In the hiding code, 1 covers the law and 2 the constants; 2 alone leaves the law readable.
    r.LoadCache(2);
    // The mode is global, so it is set back to kModeProf once the student part is over; the hiding
    // dialog further down is then opened in that mode.
    SetUserMode(kModeEleve);
    CDLOGCaracteristiquesCinetique dlg;
    dlg.SetSimulation(r);
    EXPECT_EQ(dlg.GetTableConstantes()->GetCellText(0, 0), "cachée");
    auto* catalyseur = dlg.findChild<QCheckBox*>(QString::number(CDLOGCaracteristiquesCinetique::kCatalyseur));
    catalyseur->setChecked(true);
    // Called directly because setChecked does not emit clicked. Ticking the box proposes "H+", and
    // clearing it empties the catalyst.
    dlg.OnCatalyseur();
    EXPECT_EQ(dlg.GetCopie().GetCatalyseur(), "H+");
    catalyseur->setChecked(false);
    dlg.OnCatalyseur();
    EXPECT_EQ(dlg.GetCopie().GetCatalyseur(), "");
    // The row being edited also contains the word "cachée". Reading the activation energy must not
    // try to read that word as a constant, which has to stay at 0.123456.
    dlg.GetTableConstantes()->SetCellText(1, 0, "10");
    dlg.OnTableModifiee(2);
    dlg.findChild<QRadioButton*>(QStringLiteral("2253"))->click();
    dlg.GetTablePhases()->SetChoix(0, 1, 3);
    // "autre" is not one of the phases of the list, so no choice matches and GetChoix gives -1.
    // The species then ends up with phase 0 after accept().
    dlg.GetTablePhases()->SetCellText(0, 2, "autre");
    EXPECT_EQ(dlg.GetTablePhases()->GetChoix(0, 2), -1);
    dlg.accept();
    const CCinetiqueReaction& fin = dlg.GetSimulation();
    EXPECT_DOUBLE_EQ(fin.GetConstanteVitesse(0), 0.123456);
    EXPECT_DOUBLE_EQ(fin.GetEnergieActivation(0), 10.0);
    EXPECT_EQ(fin.GetPhaseEspece(1), 3);
    EXPECT_EQ(fin.GetPhaseEspece(2), 0);
    SetUserMode(kModeProf);

    CDLOGCacheCinetique cache;
    cache.SetSimulation(r);
    EXPECT_TRUE(cache.findChild<QCheckBox*>(QStringLiteral("1091"))->isHidden());
    cache.findChild<QCheckBox*>(QStringLiteral("1089"))->setChecked(true);
    cache.accept();
    CCinetiqueReaction lu;
    cache.GetSimulation(lu);
    // Ticking the box for the law adds 1 to the 2 already there.
    EXPECT_EQ(lu.GetCache(), 3);
}

// Values the dialog shows rounded (k = 0.0125 as "0.013", 12345.67 J/mol as "12345.7", 298.15 K as "25")
// survive an edit of another cell and "Valider"; the retyped cell is read as typed.
TEST_F(FormCinetiqueTest, SetUpKeepsValuesItShowsRounded) {
    CCinetiqueReaction r = Reaction("A + B = C", "k*[A]*[B]", 0.0125);
    r.SetEnergieActivation(0, 12345.67);
    // Displayed as "25", this would come back as 25 + 273 = 298 if the untouched field were read
    // again.
    r.m_temperatureReference = 298.15;
    r.SetGrandeurMolaire(0, 0.0125);
    r.SetGrandeurMolaire(1, 0.0105);
    r.SetDonneesThermiques(-1234.56, 0.0125);
    struct Case {
        const char* nom;
        int grandeur;
        int notification, col, row; // the edited cell; notification 0 for none
        const char* texte;
    };
    const Case cases[] = {{"Ea retapée", CCinetiqueReaction::kAbsorbance, 2, 1, 0, "0"},
                          {"k retapée", CCinetiqueReaction::kAbsorbance, 2, 0, 0, "0,5"},
                          {"grandeur de C", CCinetiqueReaction::kAbsorbance, 3, 0, 2, "2"},
                          {"température suivie", CCinetiqueReaction::kTemperature, 0, 0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CCinetiqueReaction depart = r;
        depart.m_grandeur = c.grandeur;
        CDLOGCaracteristiquesCinetique dlg;
        dlg.SetSimulation(depart);
        // The notification number also picks the grid to edit. The casts give both branches the
        // common type CADTable*.
        CADTable* table = c.notification == 2 ? static_cast<CADTable*>(dlg.GetTableConstantes())
                                              : static_cast<CADTable*>(dlg.GetTableGrandeurs());
        EXPECT_EQ(dlg.GetTableConstantes()->GetCellText(0, 0), "0.0125");
        if (c.notification != 0) {
            table->SetCellText(c.col, c.row, c.texte);
            dlg.OnTableModifiee(c.notification);
        }
        dlg.accept();
        const CCinetiqueReaction& fin = dlg.GetSimulation();
        const bool k = c.notification == 2 && c.col == 0, ea = c.notification == 2 && c.col == 1;
        // Exact equality is intended: a value that went through its displayed text, such as
        // 12345.67 through "12345.7", would differ.
        EXPECT_EQ(fin.GetConstanteVitesse(0), k ? 0.5 : 0.0125);
        EXPECT_EQ(fin.GetEnergieActivation(0), ea ? 0.0 : 12345.67);
        EXPECT_EQ(fin.GetGrandeurMolaire(0), 0.0125);
        EXPECT_EQ(fin.GetGrandeurMolaire(1), 0.0105);
        // Row 2 is C. It changes only when its own cell was typed in; the other cases must give
        // back what the study started with.
        EXPECT_EQ(fin.GetGrandeurMolaire(2), c.notification == 3 ? 2.0 : r.GetGrandeurMolaire(2));
        EXPECT_DOUBLE_EQ(fin.m_temperatureReference, 298.15);
        double h = 0.0, cp = 0.0;
        fin.GetDonneesThermiques(h, cp);
        EXPECT_EQ(h, -1234.56);
        EXPECT_EQ(cp, 0.0125);
    }
}

TEST_F(FormCinetiqueTest, PagePlotsAFirstOrderRun) {
    // The run is drawn on graph 0 of the document, which has to exist before the page plots.
    m_document->EnsureGraphe();
    // The law depends on saccharose alone, so the run is first order and can be compared with an
    // exponential, whatever the amount of water.
    CCinetiqueReaction r = Reaction("Saccharose + H2O -> Glucose + Fructose", "k*[Saccharose]", 0.2);
    r.m_tmax = 0.5;
    CFormCinetique& p = page(&r);
    EXPECT_EQ(p.findChild<QLabel*>(QString::number(CFormCinetique::kPremierSigne))->text(), QStringLiteral("+"));
    EXPECT_EQ(p.findChild<QLabel*>(QString::number(CFormCinetique::kPremierSigne + 1))->text(), QStringLiteral("->"));
    QLineEdit* eau = champ(p, CFormCinetique::kPremiereValeur + 1);
    EXPECT_EQ(eau->text(), QStringLiteral("Excès"));
    EXPECT_FALSE(eau->isEnabled());
    // The page has more value fields than this reaction has species; with four species, the fifth
    // field is hidden.
    EXPECT_TRUE(champ(p, CFormCinetique::kPremiereValeur + 4)->isHidden());
    // The maximum time is shown as it is, not rounded to 0.
    EXPECT_EQ(champ(p, CFormCinetique::kTempsMax)->text(), QStringLiteral("0.500"));
    EXPECT_EQ(p.findChild<QLabel*>(QString::number(CFormCinetique::kTitre))->text(),
              QStringLiteral("Etude de la concentration en Fructose"));

    // A field accepts an expression with decimal commas: 2*0,5 sets the initial concentration to
    // 1, the figure the reference below relies on.
    taper(champ(p, CFormCinetique::kPremiereValeur), "2*0,5");
    taper(champ(p, CFormCinetique::kTempsMax), "10");
    p.OnCommand(CFormEtude::kTracer);
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
    const CCinetiqueReaction& fin = p.GetReaction();
    ASSERT_GT(fin.GetNbPoints(), 2);
    // Reference: [Fructose] = 1 - exp(-k t) with [Saccharose]0 = 1.
    const std::size_t n = static_cast<std::size_t>(fin.GetNbPoints() - 1);
    // The last point falls on the maximum time itself, so the exact solution can be taken at t =
    // 10: 1 - exp(-0.2 * 10) = 0.8647.
    EXPECT_NEAR(fin.GetTemps()[n], 10.0, 1e-9);
    EXPECT_NEAR(fin.GetValeurs()[n], 1.0 - std::exp(-2.0), 1e-6);
    // This is the limit at infinite time, 1.000, and not the 0.865 reached at the end of the plot.
    EXPECT_EQ(p.findChild<QLabel*>(QString::number(CFormCinetique::kValeurFinale))->text(), QStringLiteral("1.000"));
    EXPECT_GT(m_document->GetDispatchGraphe().GetAt(0)->m_courbes.GetSize(), 0);
}

TEST_F(FormCinetiqueTest, FollowedQuantityShowsOnlyOnceAReactionFollowsOne) {
    const int ids[] = {CFormCinetique::kTitre, 1870, CFormCinetique::kUnite, 1871, 1875,
                       CFormCinetique::kValeurInitiale, 1876, CFormCinetique::kValeurFinale};
    // A new document: no reaction, so no "(en )" and no empty "Valeur initiale :".
    CFormCinetique& vide = page();
    // isVisibleTo looks at the control relative to its page, so the answer does not depend on the
    // window being on screen.
    for (int id : ids)
        EXPECT_FALSE(vide.findChild<QWidget*>(QString::number(id))->isVisibleTo(&vide)) << id;
    const CCinetiqueReaction r = Reaction("A = B", "k*[A]", 0.2);
    CFormCinetique& p = page(&r);
    // The page was first shown without a reaction, so it is asked to display the study again now
    // that the document has one.
    p.AfficherSimulation(-1);
    for (int id : ids)
        EXPECT_TRUE(p.findChild<QWidget*>(QString::number(id))->isVisibleTo(&p)) << id;
    EXPECT_EQ(p.findChild<QLabel*>(QString::number(CFormCinetique::kUnite))->text(), QStringLiteral("mol/L"));
    EXPECT_FALSE(p.findChild<QLabel*>(QString::number(CFormCinetique::kValeurInitiale))->text().isEmpty());
}

TEST_F(FormCinetiqueTest, RefusedFieldsAndRunsSayWhy) {
    m_document->EnsureGraphe();
    struct Case {
        const char* nom;
        int champ;
        const char* texte;
        double k;
        const char* message;
    };
    const Case cases[] = {
        {"valeur illisible", CFormCinetique::kPremiereValeur, "abc", 0.2, "valeur initiale de A"},
        {"temps illisible", CFormCinetique::kTempsMax, "1,5 s", 0.2, "temps maximum"},
        {"k nul", CFormCinetique::kTempsMax, "10", 0.0, "Aucune constante de vitesse n'est positive."},
        {"temps nul", CFormCinetique::kTempsMax, "0", 0.2, "Le temps maximum de la simulation doit être positif."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        // The recorder belongs to the fixture and keeps its messages from one case to the next;
        // exactly one is expected for each case.
        m_messages.Clear();
        const CCinetiqueReaction r = Reaction("A = B", "k*[A]", c.k);
        CFormCinetique& p = page(&r);
        p.AfficherSimulation(-1);
        // Taken before typing, to show that a refused run leaves the initial concentration as it
        // was, even when the unreadable text stood in that very field.
        const double avant = p.GetReaction().GetConcentrationInitiale(0);
        taper(champ(p, c.champ), c.texte);
        p.Tracer(0);
        ASSERT_EQ(m_messages.Texts().size(), 1u);
        EXPECT_NE(m_messages.Texts()[0].find(c.message), std::string::npos) << m_messages.Texts()[0];
        // The refusal comes before anything is drawn: the study page stays in front and the graph
        // has no curve.
        EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
        EXPECT_EQ(m_document->GetDispatchGraphe().GetAt(0)->m_courbes.GetSize(), 0);
        EXPECT_DOUBLE_EQ(p.GetReaction().GetConcentrationInitiale(0), avant);
    }
}

TEST_F(FormCinetiqueTest, PointTableKeepsTheRowsHoweverTheDialogCloses) {
    const CCinetiqueReaction r = Reaction("A = B", "k*[A]", 0.2);
    CFormCinetique& p = page(&r);
    std::string titre;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGCinetiqueCalcul*>(&d);
            // Any other dialog is turned away. titre would then stay empty and the check after the
            // command would fail.
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            titre = dlg->GetTable()->GetColHeadings()[0];
            // Three kinds of row: a time, the time zero, and a value typed without a time, whose
            // time is to be found.
            dlg->GetTable()->SetCellText(0, 0, "5");
            dlg->GetTable()->SetCellText(0, 1, "0");
            dlg->GetTable()->SetCellText(1, 2, "0,5");
            dlg->OnCalculer();
            EXPECT_EQ(dlg->GetTable()->GetNumberRows(), 8);
            // At t = 5 the product k t is 0.2 * 5 = 1, so the value is 1 - exp(-1) = 0.632.
            EXPECT_EQ(dlg->GetTable()->GetCellText(1, 0), "0.632");
            // Closing by Rejected is the point of the test: the rows calculated must still be in
            // the page's reaction afterwards.
            return static_cast<int>(QDialog::Rejected);
        });
        p.OnCommand(CFormEtude::kCalculPonctuel);
    }
    EXPECT_EQ(titre, "Temps (s)");
    const CCinetiqueReaction& fin = p.GetReaction();
    // Only the three filled rows count, although the table has eight.
    ASSERT_EQ(fin.GetNbPointsTable(), 3);
    // Reference: [B] = 1 - exp(-0.2 t); 0.5 is reached at ln 2 / 0.2.
    EXPECT_NEAR(fin.GetValeurPoint(0), 1.0 - std::exp(-1.0), 1e-6);
    EXPECT_DOUBLE_EQ(fin.GetValeurPoint(1), 0.0);
    // The search for the time has a wider tolerance than the values: ln 2 / 0.2 is 3.4657 s,
    // accepted to within a millisecond.
    EXPECT_NEAR(fin.GetTempsPoint(2), std::log(2.0) / 0.2, 1e-3);
}

// Plotted at 25 °C, then set to 35 °C on the page without a new plot: a time typed in "Calcul ponctuel..." gives
// the value at 35 °C, and a value typed alone gives the time at 35 °C too, not the time on the 25 °C curve. The
// plotted run, which the graph and "Résultats..." show, stays the 25 °C one.
TEST_F(FormCinetiqueTest, PointTableReadsThePageBothWays) {
    m_document->EnsureGraphe();
    CCinetiqueReaction r = Reaction("A = B", "k*[A]", 0.01);
    // Without an activation energy the constant would not change with the temperature, and the two
    // curves could not be told apart.
    r.SetEnergieActivation(0, 50.0);
    r.SetConcentrationInitiale(0, 0.1);
    r.m_temperatureReference = 298.0;
    r.m_temperature = 298.0;
    r.m_tmax = 300.0;
    CFormCinetique& p = page(&r);
    p.AfficherSimulation(-1);
    taper(champ(p, CFormCinetique::kTemperature), "25");
    p.OnCommand(CFormEtude::kTracer);
    ASSERT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
    // A copy, not a reference: it has to keep the 25 °C values for the comparison at the end,
    // whatever the page does with its reaction.
    const std::vector<double> traces = p.GetReaction().GetValeurs();
    ASSERT_GT(traces.size(), 2u);

    // Plotting brought the graph to the front, so the study page is shown again before a field is
    // typed in.
    m_frame->ShowStudyPage(kTypeCinetique);
    taper(champ(p, CFormCinetique::kTemperature), "35");
    std::vector<std::string> textes;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGCinetiqueCalcul*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            CTableVariables* t = dlg->GetTable();
            t->SetCellText(0, 0, "100");
            t->SetCellText(1, 1, "0,05");
            dlg->OnCalculer();
            // The texts are copied while the dialog still exists; the page's reaction is read
            // after the command instead.
            textes = {t->GetCellText(1, 0), t->GetCellText(0, 1)};
            return static_cast<int>(QDialog::Accepted);
        });
        p.OnCommand(CFormEtude::kCalculPonctuel);
    }
    // Reference: Arrhenius from 298 K to 308 K, then [B] = 0.1 (1 - exp(-k t)); 0.05 is half of it, reached at
    // ln 2 / k (35.997 s, where the 25 °C curve gives 69.3 s).
    const double k35 = 0.01 * std::exp(-50.0e3 / 8.314 * (1.0 / 308.0 - 1.0 / 298.0));
    const CCinetiqueReaction& fin = p.GetReaction();
    ASSERT_EQ(fin.GetNbPointsTable(), 2);
    // The constant at 35 °C is about 0.01926 per second, which gives 0.0854 mol/L at 100 s,
    // against 0.0632 on the 25 °C curve.
    EXPECT_NEAR(fin.GetValeurPoint(0), 0.1 * (1.0 - std::exp(-k35 * 100.0)), 1e-6);
    EXPECT_NEAR(fin.GetTempsPoint(1), std::log(2.0) / k35, 0.05);
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_EQ(textes[0], FormatNombre(fin.GetValeurPoint(0), 4, 3)) << "three significant digits";
    EXPECT_EQ(textes[1], "35.997");
    EXPECT_EQ(fin.GetValeurs(), traces) << "the plotted run is left as it was";
}

// The grid of the point dialog has its own help page, by F1 in it or by a click on it in context help mode;
// the rest of the dialog opens the dialog's page.
TEST_F(FormCinetiqueTest, PointDialogHelpFollowsTheGrid) {
    QDir(m_dir.path()).mkpath(QStringLiteral("Aide"));
    // The help pages only need to exist; the test looks at which file is asked for, not at its
    // content.
    for (const char* nom : {"Aide/20200.html", "Aide/20201.html"}) {
        QFile f(QDir(m_dir.path()).filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    QStringList ouverts;
    // The opener captures ouverts by reference, so the previous one has to be put back before this
    // test returns and the list is destroyed.
    HelpOpener ancien = SetHelpOpener([&](const QString& chemin) { ouverts << QFileInfo(chemin).fileName(); });
    CDLOGCinetiqueCalcul dlg;
    dlg.SetSimulation(Reaction("A = B", "k*[A]", 0.2));
    dlg.show();
    // The event goes to the dialog with a position inside the target, not to the target itself.
    // The dialog has to work out from that position whether the grid was meant.
    const auto aide = [&](QWidget* cible) {
        const QPoint ici = cible->mapTo(&dlg, cible->rect().center());
        QHelpEvent demande(QEvent::WhatsThis, ici, dlg.mapToGlobal(ici));
        QCoreApplication::sendEvent(&dlg, &demande);
    };
    aide(dlg.GetTable()->viewport());
    aide(dlg.findChild<QLineEdit*>(QStringLiteral("1094")));
    EXPECT_EQ(ouverts, (QStringList{QStringLiteral("20201.html"), QStringLiteral("20200.html")}));
    // The same rule asked directly by widget: the grid's viewport has its own context, while the
    // dialog itself has the general one.
    EXPECT_EQ(dlg.ContexteAide(dlg.GetTable()->viewport()), CDLOGCinetiqueCalcul::kHelpGrille);
    EXPECT_EQ(dlg.ContexteAide(&dlg), CDLOGCinetiqueCalcul::kHelpContext);
    dlg.hide();
    SetHelpOpener(std::move(ancien));
}

TEST_F(FormCinetiqueTest, HelpContextsAndBanners) {
    struct Case {
        int control, contexte;
    };
    // Listed controls have a context of their own. The maximum time field has none and falls back
    // on 20000, the context of the form.
    const Case cases[] = {{CFormCinetique::kFormId, 20000}, {1121, 100}, {1961, 101}, {1705, 110}, {1112, 111},
                          {1113, 112}, {1116, 113}, {1110, 121}, {1109, 120}, {1915, 122}, {1914, 123},
                          {CFormCinetique::kTempsMax, 20000}};
    for (const Case& c : cases)
        EXPECT_EQ(CFormCinetique::HelpContextOf(c.control), c.contexte) << c.control;

    const CCinetiqueReaction r = Reaction("A = B", "k*[A]", 0.2);
    m_document->SetSimulation(KindSimulation::cinetique, r);
    // A page of its own, out of the frame's stack, so that nothing lays it out again.
    CFormCinetique p(m_frame.get());
    p.resize(900, 600);
    // Called by hand because this page was not opened by the frame.
    p.OnInitialUpdate();
    QImage image(900, 600, QImage::Format_RGB32);
    // Black is far from the banner colour, so a strip left unpainted would fail the checks.
    image.fill(Qt::black);
    p.render(&image);
    EXPECT_EQ(QColor(image.pixel(450, 2)), QColor(255, 228, 204));
    // The bottom strip, right of its buttons.
    EXPECT_EQ(QColor(image.pixel(895, 596)), QColor(255, 228, 204));
}

TEST_F(FormCinetiqueTest, MemorisedStudiesKeepTheirIdAndTheMenuFollows) {
    const CCinetiqueReaction r = Reaction("A = B", "k*[A]", 0.2);
    CFormCinetique& p = page(&r);
    const auto actif = [&](int commande) {
        // The menu is brought up to date first, since its entries are enabled according to the
        // studies stored at that moment. A command absent from the menu counts as disabled.
        p.ActiverMenuMemoire();
        for (QAction* a : p.GetMenuMemoire()->actions())
            if (a->data().toInt() == commande) return a->isEnabled();
        return false;
    };
    const int id0 = p.GetReaction().GetID();
    p.OnCommand(ID_MEMOIRE_MEMORISER);
    // With a single study stored, there is nothing yet behind the second entry.
    EXPECT_FALSE(actif(ID_MEMOIRE_2));
    // Gives the second study a maximum time of its own, so that recalling it can be recognised by
    // the text of the field.
    taper(champ(p, CFormCinetique::kTempsMax), "0,5");
    p.OnCommand(ID_MEMOIRE_MEMORISER);
    ASSERT_EQ(m_document->CountStoredSimulations(kTypeCinetique), 2);
    EXPECT_EQ(m_document->GetStoredSimulation(KindSimulation::cinetique, 0)->GetID(), id0);
    // The first stored study keeps the original ID, so the study on the page has to continue under
    // another one for the two to remain distinct.
    EXPECT_NE(p.GetReaction().GetID(), id0);
    EXPECT_TRUE(actif(ID_MEMOIRE_2));
    p.OnCommand(ID_MEMOIRE_2);
    // The menu counts from 1 and the index from 0: the second entry is index 1.
    EXPECT_EQ(p.GetIndexMemoire(), 1);
    EXPECT_EQ(champ(p, CFormCinetique::kTempsMax)->text(), QStringLiteral("0.500"));
}

TEST_F(FormCinetiqueTest, StudentModeSeesTheHiddenLawAndConstantsAsHidden) {
    CCinetiqueReaction r = Reaction("A = B", "k*[A]", 0.2);
    // 3 combines the two hidings, 1 for the law and 2 for the constants.
    r.LoadCache(3);
    SetUserMode(kModeEleve);
    CDLOGCaracteristiquesCinetique dlg;
    dlg.SetSimulation(r);
    QLineEdit* loi = champ(dlg, CDLOGCaracteristiquesCinetique::kLoi);
    EXPECT_EQ(loi->text(), QStringLiteral("Loi de vitesse cachée"));
    EXPECT_FALSE(loi->isEnabled());
    EXPECT_FALSE(champ(dlg, CDLOGCaracteristiquesCinetique::kTemperature)->isEnabled());
    // The law field now holds a phrase that is not a law. Accepting must neither refuse it nor
    // store it, but keep the law and the constant the study came with.
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetSimulation().GetTexteLoiVitesse(), r.GetTexteLoiVitesse());
    EXPECT_DOUBLE_EQ(dlg.GetSimulation().GetConstanteVitesse(0), 0.2);
    SetUserMode(kModeProf);
}

TEST_F(FormCinetiqueTest, RoundedDisplayLeavesTheModelAlone) {
    m_document->EnsureGraphe();
    CCinetiqueReaction r = Reaction("A = B", "k*[A]", 0.2);
    r.SetConcentrationInitiale(0, 0.123456);
    r.m_tmax = 12.3456;
    CFormCinetique& p = page(&r);
    EXPECT_EQ(champ(p, CFormCinetique::kPremiereValeur)->text(), QStringLiteral("0.123456"));
    // Nothing has been typed, so no field is marked as modified and the run uses the stored
    // numbers. 12.3456 has more digits than the precision of 3, so reading a rounded field back
    // would alter it.
    p.Tracer(0);
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_DOUBLE_EQ(p.GetReaction().GetConcentrationInitiale(0), 0.123456);
    EXPECT_DOUBLE_EQ(p.GetReaction().m_tmax, 12.3456);
}

// "Axe Y..." on the plotted run's graph, "ln(C) en fonction de t" chosen in the real dialog and validated: the
// graph draws the run as ln C, on a range of its own.
TEST_F(FormCinetiqueTest, LnOrdinateChosenOnTheGraphRedrawsTheRun) {
    // The axis dialogs are registered in one object for the whole program. It is copied, emptied
    // and filled with the kinetics dialogs alone, then restored at the end.
    const CDialoguesAxes axesAvant = GetDialoguesAxes();
    GetDialoguesAxes() = CDialoguesAxes();
    RegisterDialoguesAxesCinetique();
    m_document->EnsureGraphe();
    m_frame->show();
    CCinetiqueReaction r = Reaction("Saccharose + H2O -> Glucose + Fructose", "k*[Saccharose]", 0.2);
    // Replaces the species chosen by Reaction(): Fructose starts from 0, where the logarithm does
    // not exist, while Saccharose starts from 1 and stays positive.
    r.SetEspeceSuivie(0);
    r.m_tmax = 10.0;
    CFormCinetique& p = page(&r);
    taper(champ(p, CFormCinetique::kPremiereValeur), "1");
    p.OnCommand(CFormEtude::kTracer);
    ASSERT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
    auto* graphePage = dynamic_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
    ASSERT_NE(graphePage, nullptr);
    graphePage->GetZoomView().viewport()->repaint();

    std::vector<std::string> ouverts;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            ouverts.push_back(d.metaObject()->className());
            auto* ln = d.findChild<QRadioButton*>(QStringLiteral("1900"));
            // A dialog without the ln choice is refused, so the command returns instead of waiting
            // for an answer.
            if (!ln) return int(QDialog::Rejected);
            EXPECT_TRUE(ln->text().startsWith(QStringLiteral("ln("))) << ln->text().toStdString();
            ln->click();
            // Button "1" validates through the dialog's own path, and its result is what the
            // runner returns, so a refused choice would be seen by the caller as refused.
            d.findChild<QPushButton*>(QStringLiteral("1"))->click();
            return d.result();
        });
        m_frame->ExecuteCommand(commandes_graphe::ID_AXE_Y);
    }
    // Comparing the whole list also shows that the command opened one dialog and no other.
    EXPECT_EQ(ouverts, std::vector<std::string>{"CDLOGGrapheCinetiqueAxeY"});
    graphePage->GetZoomView().viewport()->repaint();
    // Lets events still queued by the change of axis run before the graph is examined.
    QCoreApplication::processEvents();

    // Reference: [Saccharose] = exp(-k t) with [Saccharose]0 = 1, so ln C runs from 0 down to -k tmax = -2.
    CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_NE(graphe, nullptr);
    EXPECT_EQ(graphe->GetAxeY().m_transformation, 1500);
    ASSERT_EQ(graphe->m_courbes.GetSize(), 1);
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    ASSERT_TRUE(graphe->m_courbes.GetAt(0)->GetMinMax(xmin, xmax, ymin, ymax)) << "the curve has points";
    EXPECT_NEAR(ymin, -2.0, 1e-3);
    EXPECT_NEAR(ymax, 0.0, 1e-3);
    // The same four variables now receive the range of the axes, no longer the extent of the
    // curve.
    graphe->GetRange(xmin, xmax, ymin, ymax);
    EXPECT_LE(ymin, -2.0 + 1e-3);
    EXPECT_GE(ymax, -1e-3);
    // The curve spans 2 units. The range has to contain it, but a width of 10 or more would mean
    // that it was not fitted to the logarithm.
    EXPECT_LT(ymax - ymin, 10.0);
    GetDialoguesAxes() = axesAvant;
}
