/*
 * Exercises the page of a single equilibrium, the page of several equilibria and the dialogs that
 * set up reactions, axes, curve families and surfaces. The fixture opens the shipped database and
 * a new document and attaches it to the frame; page() then puts a study in the document and shows
 * the page on it. Input goes in through typed text, signals emitted by hand or dialogs answered by
 * a runner. Results are read back from labels, from the document's graphs and surfaces, and from
 * recorded messages. Where a number can be computed, it is compared with N2O4 = 2 NO2, whose
 * extent has a closed form.
 */
#include "gui/studies/thermo/FormEquilibre.h"

#include "core/collections/CollectionEtudes.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataGraphe.h"
#include "core/simulation/SimulationArray.h"
#include "core/studies/thermo/equilibria/Equilibres.h"
#include "core/studies/thermo/equilibrium/GrandeursEquilibre.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/common/GrilleCases.h"
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibre.h"
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibres.h"
#include "gui/studies/thermo/DialoguesEquilibre.h"
#include "gui/studies/thermo/FormEquilibres.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Gas constant in J/(K.mol), the units KN2O4 uses for the entropies and, after its factor 1000,
// for the enthalpies.
constexpr double kR = 8.314;

// What the page hands the family and surface dialogs.
struct ListesReseau {
    // One call fills the five parallel outputs of the study and a second one adds the formulas, so
    // a test gets the lists that SetDonnees expects without opening the page. The equilibrium is
    // taken by non-const reference, so a temporary cannot be passed.
    explicit ListesReseau(CEquilibre& e) {
        e.GetListesReseau(grandeurs, parametres, unites, codes, valeurs);
        e.GetReaction().GetFormules(especes);
    }
    std::vector<std::string> grandeurs, parametres, unites, especes;
    std::vector<int> codes;
    std::vector<double> valeurs;
};

// K of N2O4 = 2 NO2 at T, heat capacities neglected, from the shipped rows' DfH° (kJ/mol) and S° (J/(K.mol)).
double KN2O4(double t) {
    // Products minus reactant, the coefficient 2 on NO2: dh = (68.386 - 11.111) * 1000 = 57275
    // J/mol and ds = 480.342 - 304.451 = 175.891 J/(K.mol). At 350 K, dh - T ds = -4287 J/mol and
    // K is about 4.36; at 300 K it is about 0.164, so the two temperatures lie on either side of K
    // = 1.
    const double dh = (2 * 34.193 - 11.111) * 1000.0;
    const double ds = 2 * 240.171 - 304.451;
    return std::exp(-(dh - t * ds) / (kR * t));
}

// The typed text, as a user's keystrokes deliver it.
void taper(QLineEdit* e, const QString& texte) {
    // setText alone is not a keystroke for Qt: it clears the modified flag and does not emit
    // textEdited. The flag is therefore set after the text, and the signal is emitted last, when
    // the edit already holds its final state.
    e->setFocus();
    e->setText(texte);
    e->setModified(true);
    emit e->textEdited(texte);
}

// Gives each test a frame with a fresh document and the shipped thermodynamic data. The frame and
// the global database setting hold plain pointers to the fixture's members, which dictates the
// order in which TearDown lets them go.
class FormEquilibreTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_db.Open(MOLVARIA_SHARE_DIR "/Bases/Base Molvaria", true);
        // The main database is a global pointer to a member of this fixture. It is set before the
        // studies and dialogs that read the species' data are created, and TearDown resets it so
        // that it does not outlive m_db.
        SetMainDatabase(&m_db);
        RegisterCollectionsEtudes();
        m_document = std::make_unique<CMolvariaDoc>();
        // The recovery file goes to the test's own temporary directory, and the path is given
        // before the new document is started.
        m_document->SetRecoveryPath(QDir(m_dir.path()).filePath(QStringLiteral("Temp/Temp.mvr")).toStdString());
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->resize(1200, 850);
    }
    void TearDown() override {
        // The frame lets go of the document before its own tear-down, and the document is
        // destroyed after that; destroying it first would leave the frame with a dangling pointer.
        // The database pointer is cleared last, once the page and document that may read it are
        // gone.
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetMainDatabase(nullptr);
    }
    static CEquilibre Etude(const char* equation, const char* nom = "Dimérisation") {
        CEquilibre e;
        e.SetNom(nom);
        e.SetReaction(equation);
        // Comes after SetReaction, since it works on the species of the reaction just set.
        e.GetReaction().InitThermo();
        return e;
    }
    CFormEquilibre& page(const CEquilibre* e = nullptr) {
        // The study is put in the document before the page is shown, so that the page opens on it.
        // Without an argument the document keeps what it has.
        if (e) m_document->SetEquilibre(*e);
        m_frame->ShowStudyPage(30);
        auto* p = dynamic_cast<CFormEquilibre*>(m_frame->FindPage(CFormEquilibre::kPageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    static QString texte(CFormEquilibre& p, int id) { return p.Texte(id)->text(); }
    void choisirMemoire(CFormEtude& p, int commande) {
        // The memory command opens a menu. The runner stands in for the user and returns the
        // action whose data is the wanted command; null, when the menu lacks it, amounts to
        // closing the menu without a choice.
        ScopedMenuRunner runner([commande](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* a : menu.actions())
                if (a->data().toInt() == commande) return a;
            return nullptr;
        });
        p.OnCommand(CFormEtude::kMemorisation);
    }

    CDaoDatabase m_db;
    std::unique_ptr<CMolvariaDoc> m_document;
};

} // namespace

// The database button of every thermodynamic page opens the thermodynamic editor.
TEST_F(FormEquilibreTest, DatabaseButtonOfEachThermoPageOpensTheThermoEditor) {
    // The study type is both the argument of ShowStudyPage and the trace label, so a failure tells
    // which of the four pages is concerned.
    for (int type : {kTypeEquilibre, kTypeCalorimetrie, kTypeEllingham, kTypeBinaire}) {
        SCOPED_TRACE(type);
        m_frame->ShowStudyPage(type);
        auto* p = dynamic_cast<CFormEtude*>(m_frame->GetActivePage());
        ASSERT_NE(p, nullptr);
        // Stays empty when no dialog opens, which the comparison below also catches. The class
        // name is read from the meta-object, so the editor's own header is not needed.
        QString ouvert;
        ScopedDialogRunner runner([&ouvert](QDialog& d) {
            ouvert = QString::fromLatin1(d.metaObject()->className());
            return static_cast<int>(QDialog::Rejected);
        });
        p->OnCommand(CFormEtude::kBaseDonnees);
        EXPECT_EQ(ouvert, QStringLiteral("CDLOGDataBaseThermo"));
    }
}

TEST_F(FormEquilibreTest, SetUpDialogPicksTheSpeciesFromTheSheetsAndBalances) {
    CDLOGCaracteristiquesEquilibre dlg;
    dlg.SetSimulation(CEquilibre());
    CADTable* base = dlg.GetGrilleBase()->GetGrille();
    EXPECT_EQ(dlg.GetGrilleBase()->GetOnglets()->tabText(0), QStringLiteral("Non métaux"));
    // Searches the sheet shown first, cell by cell, because the position of a formula in it is not
    // part of what is tested.
    const auto trouver = [&](const std::string& formule) {
        for (int r = 0; r < base->GetNumberRows(); ++r)
            for (int c = 0; c < base->GetNumberCols(); ++c)
                if (base->GetCellText(c, r) == formule) return true;
        return false;
    };
    ASSERT_TRUE(trouver("N2O4"));
    ASSERT_TRUE(trouver("NO2"));
    // The order of the additions matters: the first species chosen becomes the left side of the
    // equation.
    for (const char* f : {"N2O4", "NO2"}) {
        dlg.ChoisirFormule(f);
        EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("1963"))->isEnabled());
        dlg.OnAjouter();
    }
    // Button 1980 asks for whole coefficients, 1981 for one imposed coefficient; the next test
    // takes both.
    dlg.findChild<QRadioButton*>(QStringLiteral("1980"))->click();
    EXPECT_EQ(dlg.GetEquation(), "N2O4 = 2 NO2");
    dlg.findChild<QLineEdit*>(QStringLiteral("1683"))->setText(QStringLiteral("Dimérisation"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const CEquilibre& e = dlg.GetSimulation();
    EXPECT_EQ(e.GetNom(), "Dimérisation");
    ASSERT_EQ(e.GetReaction().GetSize(), 2);
    // Coefficients are signed: NO2, on the product side, has +2, where a reactant has a negative
    // value.
    EXPECT_EQ(e.GetReaction().GetAt(1)->GetCoefficient(), 2.0);
    EXPECT_EQ(e.GetDefini(), 1);
}

TEST_F(FormEquilibreTest, BalancingModesAndSpeciesButtons) {
    // With entiers false, numero is the rank, counted from 1, of the species whose coefficient is
    // imposed, and coefficient is its signed value, negative on the left side.
    struct Cas {
        const char* nom;
        std::vector<const char*> especes;
        bool entiers;
        const char* numero;
        const char* coefficient;
        const char* equation;
    };
    // Imposing -1 on H2 halves the whole-number equation, which brings in the 1/2 in front of O2.
    // Rank 5 with three species is not an error: the result is the one of -2 imposed on H2. A
    // single species gives an empty equation, whereas H2 with O2, which no coefficients can
    // balance, gives the text for an unbalanced reaction.
    const Cas cas[] = {
        {"entiers", {"H2", "O2", "H2O"}, true, "1", "-1", "2 H2 + O2 = 2 H2O"},
        {"imposé", {"H2", "O2", "H2O"}, false, "1", "-1", "H2 + 1/2 O2 = H2O"},
        {"espèce 5 sur 3", {"H2", "O2", "H2O"}, false, "5", "-2", "2 H2 + O2 = 2 H2O"},
        {"une espèce", {"H2"}, true, "1", "-1", ""},
        {"sans solution", {"H2", "O2"}, true, "1", "-1", "Réaction non équilibrée"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CDLOGCaracteristiquesEquilibre dlg;
        dlg.SetSimulation(CEquilibre());
        // The number, the coefficient and the mode are set before any species is added, so the
        // equation must follow from the additions themselves, without a later click on a mode.
        dlg.findChild<QLineEdit*>(QStringLiteral("1982"))->setText(QString::fromUtf8(c.numero));
        dlg.findChild<QLineEdit*>(QStringLiteral("1983"))->setText(QString::fromUtf8(c.coefficient));
        dlg.findChild<QRadioButton*>(QString::fromUtf8(c.entiers ? "1980" : "1981"))->click();
        for (const char* f : c.especes) {
            dlg.ChoisirFormule(f);
            dlg.OnAjouter();
        }
        EXPECT_EQ(dlg.GetEquation(), c.equation);
    }

    // The buttons by state: nothing, a sheet cell, a species row; a duplicate stands twice.
    CDLOGCaracteristiquesEquilibre dlg;
    dlg.SetSimulation(CEquilibre());
    // Sums up three buttons as a string of 0 and 1: 1963 adds the chosen formula, 1964 deletes the
    // chosen species, 1965 deletes them all. "011" therefore means that a species row is selected
    // in a list that is not empty.
    const auto actifs = [&] {
        std::string s;
        for (const char* id : {"1963", "1964", "1965"})
            s += dlg.findChild<QPushButton*>(QString::fromUtf8(id))->isEnabled() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(actifs(), "000");
    // An empty sheet cell must not enable the addition.
    dlg.ChoisirFormule("");
    EXPECT_EQ(actifs(), "000");
    dlg.ChoisirFormule("H2");
    EXPECT_EQ(actifs(), "100");
    dlg.OnAjouter();
    dlg.ChoisirFormule("H2");
    dlg.OnAjouter();
    // Both entries are kept: the dialog does not merge a species added twice. After an addition
    // the sheet's choice is dropped, so only the button that deletes everything is enabled.
    EXPECT_EQ(dlg.GetEspeces(), (std::vector<std::string>{"H2", "H2"}));
    EXPECT_EQ(actifs(), "001");
    dlg.ChoisirEspece(1);
    EXPECT_EQ(actifs(), "011");
    dlg.OnSupprimer();
    EXPECT_EQ(dlg.GetEspeces().size(), 1u);
    // One species is left, so 5 is out of range: this selects no row and disables the single
    // deletion, without touching the list.
    dlg.ChoisirEspece(5);
    EXPECT_EQ(actifs(), "001");
    dlg.OnToutSupprimer();
    EXPECT_EQ(actifs(), "000");
    // A seventh species is refused with a message.
    for (int i = 0; i < 7; ++i) {
        dlg.ChoisirFormule("H2");
        dlg.OnAjouter();
    }
    // The list was emptied just before, so six of the seven additions succeed and the last leaves
    // the list as it was.
    EXPECT_EQ(dlg.GetEspeces().size(), 6u);
    EXPECT_TRUE(m_messages.Contains(kMessageSeptiemeEspece));
    // The species number is checked at "Valider" only.
    dlg.findChild<QLineEdit*>(QStringLiteral("1982"))->setText(QStringLiteral("25"));
    // Cleared after the refused seventh species, so that the count below concerns the validation
    // alone.
    m_messages.Clear();
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

TEST_F(FormEquilibreTest, CancelLeavesTheModelAndStudentsCannotReachHiddenData) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CFormEquilibre& p = page(&e);
    int ouverts = 0;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            ++ouverts;
            // The dialog's content is really changed before it is rejected. The study can stay
            // intact only if the dialog works on its own copy and the page ignores it on Rejected.
            if (auto* c = dynamic_cast<CDLOGCaracteristiquesEquilibre*>(&d)) c->OnNouvelleSimulation();
            return int(QDialog::Rejected);
        });
        p.OnCommand(CFormEtude::kCaracteristiques);
        // The two editing functions return false on a cancelled dialog, and their callers rely on
        // that to leave the study alone.
        EXPECT_FALSE(EditeReseauEquilibre(&p, p.GetEquilibre()));
        EXPECT_FALSE(EditeGraphe3DEquilibre(&p, p.GetEquilibre()));
    }
    EXPECT_EQ(ouverts, 3);
    EXPECT_EQ(p.GetEquilibre().GetReaction().GetSize(), 2);
    EXPECT_EQ(p.GetEquilibre().GetNom(), "Dimérisation");
    // A state of 0 or less means that no family has been set up; a test below uses SetEtat(1) to
    // mark a family as stored.
    EXPECT_LE(p.GetEquilibre().GetReseau().GetEtat(), 0);

    SetUserMode(kModeEleve);
    CDLOGCaracteristiquesEquilibre dlg;
    dlg.SetSimulation(e);
    // Counts the dialogs opened by OnCache. It must stay at 0: the refusal comes before any
    // dialog, even though this runner would accept one.
    int caches = 0;
    ScopedDialogRunner runner([&](QDialog&) {
        ++caches;
        return int(QDialog::Accepted);
    });
    dlg.OnCache();
    EXPECT_EQ(caches, 0);
    EXPECT_TRUE(m_messages.Contains(
        "Les données cachées ne peuvent être modifiées qu'en mode professeur : l'opération est refusée."));
}

TEST_F(FormEquilibreTest, PanelShowsTheEquilibriumAndPlotsTheExtent) {
    m_document->EnsureGraphe();
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CFormEquilibre& p = page(&e);
    // Labels show the coefficient and the state; a coefficient of 1 is left out, hence "N2O4(g)"
    // but "2 NO2(g)". The third label has no species and is hidden.
    EXPECT_EQ(texte(p, CFormEquilibre::kLibelles[0]), QStringLiteral("N2O4(g)"));
    EXPECT_EQ(texte(p, CFormEquilibre::kLibelles[1]), QStringLiteral("2 NO2(g)"));
    EXPECT_EQ(texte(p, CFormEquilibre::kSeparateurs[0]), QStringLiteral(" = "));
    EXPECT_TRUE(p.Texte(CFormEquilibre::kLibelles[1])->isVisibleTo(&p));
    EXPECT_FALSE(p.Texte(CFormEquilibre::kLibelles[2])->isVisibleTo(&p));

    // Each call triggers a computation. NO2 is brought to 0 first, so that after the last entry
    // the state is exactly 1 mol of N2O4 and no NO2.
    taper(p.Champ(CFormEquilibre::kQuantites[1]), QStringLiteral("0"));
    taper(p.Champ(CFormEquilibre::kQuantites[0]), QStringLiteral("1"));
    taper(p.Champ(CFormEquilibre::kTemperature), QStringLiteral("350"));
    // Reference: at constant P, xi = sqrt(K / (K + 4P)) for 1 mol of N2O4.
    const double xi = std::sqrt(KN2O4(350.0) / (KN2O4(350.0) + 4.0));
    // With 1 - xi mol of N2O4 and 2 xi of NO2, the total is 1 + xi and K = 4 P xi² / (1 - xi²),
    // which solves to the formula above. At 350 K and 1 bar, K is about 4.36, xi = sqrt(4.36 /
    // 8.36), about 0.722, and n(NO2) about 1.44 mol. Both margins are 0.2 % of the expected value.
    EXPECT_NEAR(texte(p, CFormEquilibre::kAvancement).toDouble(), xi, 2e-3 * xi);
    EXPECT_NEAR(texte(p, CFormEquilibre::kEquilibres[1]).toDouble(), 2 * xi, 4e-3 * xi);
    // Without any NO2 the reaction quotient is 0, so the affinity RT ln(K / quotient) has no
    // finite value and the forward arrow is shown.
    EXPECT_EQ(texte(p, CFormEquilibre::kAffinite), QStringLiteral("+ INFINI"));
    EXPECT_TRUE(p.Texte(CFormEquilibre::kDirect)->isVisibleTo(&p));
    // At 350 K, K(T) is shown in place of K°.
    EXPECT_TRUE(p.Champ(CFormEquilibre::kValeursT[0])->isVisibleTo(&p));
    EXPECT_FALSE(p.Champ(CFormEquilibre::kValeurs298[0])->isVisibleTo(&p));

    // "0,5" is read as 0.5; a text that is no number computes nothing, and leaving it restores the value.
    taper(p.Champ(CFormEquilibre::kQuantites[0]), QStringLiteral("0,5"));
    // Kept as text after the valid entry: the incomplete "0,5x" must leave the displayed result as
    // it is rather than clear it or compute from 0.
    const QString avancement = texte(p, CFormEquilibre::kAvancement);
    taper(p.Champ(CFormEquilibre::kQuantites[0]), QStringLiteral("0,5x"));
    EXPECT_EQ(texte(p, CFormEquilibre::kAvancement), avancement);
    m_messages.Clear();
    // Leaving the edit is what restores the last valid text, as the user typed it with its comma,
    // and gives the message; typing alone does neither. The signal is emitted by hand, since the
    // focus does not really move.
    emit p.Champ(CFormEquilibre::kQuantites[0])->editingFinished();
    EXPECT_EQ(p.Champ(CFormEquilibre::kQuantites[0])->text(), QStringLiteral("0,5"));
    EXPECT_EQ(m_messages.Texts().size(), 1u);
    m_messages.Clear();
    taper(p.Champ(CFormEquilibre::kTemperature), QStringLiteral("-5"));
    emit p.Champ(CFormEquilibre::kTemperature)->editingFinished();
    EXPECT_EQ(p.Champ(CFormEquilibre::kTemperature)->text(), QStringLiteral("350"));
    // The refusal is checked in the model too: the negative temperature must not remain behind the
    // restored text.
    EXPECT_EQ(p.GetTemperature(), 350.0);
    EXPECT_EQ(m_messages.Texts().size(), 1u);

    // The copy of the equilibrium state becomes the initial state: PI = K and no evolution.
    p.OnCopie();
    // At equilibrium the quotient equals K, so RT ln(K / quotient) is RT ln 1 = 0 and neither
    // direction is favoured.
    EXPECT_EQ(texte(p, CFormEquilibre::kAffinite), QStringLiteral("0"));
    EXPECT_TRUE(p.Texte(CFormEquilibre::kSansEvolution)->isVisibleTo(&p));

    p.OnCommand(CFormEtude::kTracer);
    EXPECT_TRUE(logged("Simulation équilibre : Dimérisation"));
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
    CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_NE(graphe, nullptr);
    ASSERT_EQ(graphe->m_courbes.GetSize(), 1);
    const CCourbe& courbe = graphe->m_courbes[0].GetCourbe(0);
    // Guarantees that the curve has points before the first and the last are read. Its abscissa
    // runs over the default temperature range, 300 to 500 K.
    ASSERT_GT(courbe.GetCount(), 10);
    EXPECT_NEAR(courbe.m_points[0].m_x, 300.0, 1e-9);
    EXPECT_NEAR(courbe.m_points[courbe.GetCount() - 1].m_x, 500.0, 1e-9);
    EXPECT_NE(m_document->GetStudy<CEquilibre>(KindSimulation::equilibre), nullptr);
}

TEST_F(FormEquilibreTest, IncompleteReactionIsNeitherPlottedNorRunAsAFamily) {
    m_document->EnsureGraphe();
    CEquilibre e;
    e.SetNom("Vide");
    // The text the set-up dialog shows for an unbalanced reaction is stored as the equation
    // itself, which leaves a study without a usable reaction.
    e.SetReaction("Réaction non équilibrée");
    CFormEquilibre& p = page(&e);
    m_messages.Clear();
    p.OnCommand(CFormEtude::kTracer);
    // The graph exists, so its empty list of curves comes from the refusal and not from a missing
    // graph.
    EXPECT_EQ(m_document->GetDispatchGraphe().GetAt(0)->m_courbes.GetSize(), 0);
    EXPECT_EQ(m_messages.Texts().size(), 1u);
    p.OnReseau();
    p.OnGraphe3D();
    // Messages add up: one from the plot, one from the family, one from the surface. No runner is
    // installed here, as each command must stop before its dialog.
    EXPECT_EQ(m_messages.Texts().size(), 3u);
}

TEST_F(FormEquilibreTest, FamilyAndSurfaceRunFromTheirDialogs) {
    m_document->EnsureGraphe();
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CFormEquilibre& p = page(&e);
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* r = dynamic_cast<CDLOGReseauEquilibre*>(&d);
            if (!r) return int(QDialog::Rejected);
            // Pressure from 1 to 5 bar, three curves, against T from 300 to 500 K.
            r->findChild<QComboBox*>(QStringLiteral("3048"))->setCurrentIndex(2);
            // Entry 2 of the parameter list is the pressure: entry 0 stands for no choice, entry 1
            // for the temperature. 3049 and 3050 are the ends of the range, 3055 the number of
            // curves.
            r->findChild<QLineEdit*>(QStringLiteral("3049"))->setText(QStringLiteral("1"));
            r->findChild<QLineEdit*>(QStringLiteral("3050"))->setText(QStringLiteral("5"));
            r->findChild<QSpinBox*>(QStringLiteral("3055"))->setValue(3);
            r->accept();
            return r->result();
        });
        p.OnReseau();
    }
    const CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    // Checked before the curves, so that a refusal shows its own text; the conditional avoids
    // reading the first message of an empty list when the test passes.
    EXPECT_TRUE(m_messages.Texts().empty()) << (m_messages.Texts().empty() ? "" : m_messages.Texts()[0]);
    EXPECT_EQ(graphe->m_courbes.GetSize(), 3);
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* s = dynamic_cast<CDLOGGraphe3DEquilibre*>(&d);
            if (!s) return int(QDialog::Rejected);
            // Nothing is filled in: the dialog's default choices must be enough to compute a
            // surface.
            s->accept();
            return s->result();
        });
        p.OnGraphe3D();
    }
    // The surface goes to the document's list of 3D simulations and not to the graph that holds
    // the family. It is a study in itself, with its own grid of values.
    ASSERT_EQ(m_document->GetSimulations3D().GetSize(), 1);
    const auto* surface = dynamic_cast<const CEquilibre*>(m_document->GetSimulations3D().GetAt(0));
    ASSERT_NE(surface, nullptr);
    // Columns follow the second abscissa and rows the first; 20 is the default number of points.
    EXPECT_EQ(surface->GetReseau3D().GetValeurs().GetNbColonnes(), 20);
}

TEST_F(FormEquilibreTest, MemoriseShowReplaceErase) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CFormEquilibre& p = page(&e);
    // Read before memorising, because the identifier tells the stored copy from the active study
    // afterwards.
    const int id = p.GetEquilibre().GetID();
    choisirMemoire(p, ID_MEMOIRE_MEMORISER);
    EXPECT_EQ(m_document->CountStoredSimulations(30), 1);
    // The memory keeps the identifier and the active study takes a new one, so the two remain
    // distinct.
    EXPECT_NE(p.GetEquilibre().GetID(), id);
    choisirMemoire(p, ID_MEMOIRE_1);
    // Memory numbers in the menu start at 1, the page's index at 0; -1 stands for the active
    // study, as after the deletion at the end.
    EXPECT_EQ(p.GetIndexMemoire(), 0);
    EXPECT_EQ(p.GetEquilibre().GetID(), id);
    taper(p.Champ(CFormEquilibre::kTemperature), QStringLiteral("400"));
    // The replacement writes the shown conditions back into memory 1. Going to the active study
    // and back then proves that 400 K comes from the memory and not from the edit.
    choisirMemoire(p, ID_MEMOIRE_REMPLACER);
    // A shown memory brings back its own conditions.
    choisirMemoire(p, ID_MEMOIRE_ACTIVE);
    choisirMemoire(p, ID_MEMOIRE_1);
    EXPECT_EQ(p.GetTemperature(), 400.0);
    choisirMemoire(p, ID_MEMOIRE_EFFACER);
    EXPECT_EQ(m_document->CountStoredSimulations(30), 0);
    EXPECT_EQ(p.GetIndexMemoire(), -1);
}

TEST_F(FormEquilibreTest, PagesDrawTheirBannersAndResults) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CFormEquilibre& p = page(&e);
    // These amounts favour the forward direction, so that the forward arrow is there to be found
    // in the image.
    taper(p.Champ(CFormEquilibre::kQuantites[0]), QStringLiteral("1"));
    taper(p.Champ(CFormEquilibre::kQuantites[1]), QStringLiteral("0"));
    const auto redimensionner = [](QWidget& w, QSize taille) {
        // The frame is never shown offscreen: the page gets its resize event by hand.
        const QSize avant = w.size();
        // Qt postpones the resize event of a hidden widget until it is shown. The event is
        // therefore built with the new and the former size and sent directly, so that the page
        // lays out its controls before being drawn.
        w.resize(taille);
        QResizeEvent evenement(taille, avant);
        QApplication::sendEvent(&w, &evenement);
    };
    redimensionner(p, QSize(1100, 700));
    QImage image(p.size(), QImage::Format_RGB32);
    p.render(&image);
    // The top banner's colour, and the page's background below it.
    EXPECT_EQ(image.pixelColor(p.width() - 5, 3), CFormEtude::kCouleurBande);
    // The forward arrow is drawn where its label lies.
    QLabel* fleche = p.Texte(CFormEquilibre::kDirect);
    ASSERT_TRUE(fleche->isVisibleTo(&p));
    const QRect zone(fleche->mapTo(&p, QPoint(0, 0)), fleche->size());
    // One pixel with dominant green inside the label's rectangle is enough. Thresholds are used
    // rather than an exact colour, so that pixels blended at the edges do not matter.
    bool vert = false;
    for (int x = zone.left(); x < zone.right(); ++x)
        for (int y = zone.top(); y < zone.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 100 && c.red() < 60 && c.blue() < 100) vert = true;
        }
    EXPECT_TRUE(vert);
    // Red text in the amount's edit.
    QLineEdit* n0 = p.Champ(CFormEquilibre::kQuantites[0]);
    // The edit's rectangle in page coordinates, the ones of the image: mapTo takes account of
    // every parent in between.
    const QRect champ(n0->mapTo(&p, QPoint(0, 0)), n0->size());
    // Same method as for the arrow, with dominant red: one pixel of a digit is enough.
    bool rouge = false;
    for (int x = champ.left(); x < champ.right(); ++x)
        for (int y = champ.top(); y < champ.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) rouge = true;
        }
    EXPECT_TRUE(rouge);

    // The second page draws its banner from the left edge, where this one is sampled; both use the
    // same colour constant.
    m_frame->ShowStudyPage(31);
    auto* pe = dynamic_cast<CFormEquilibres*>(m_frame->FindPage(CFormEquilibres::kPageId));
    ASSERT_NE(pe, nullptr);
    redimensionner(*pe, QSize(800, 500));
    QImage image2(pe->size(), QImage::Format_RGB32);
    pe->render(&image2);
    EXPECT_EQ(image2.pixelColor(3, 3), CFormEtude::kCouleurBande);
    // The reaction lines' grid, light yellow.
    const QRect grille(pe->GetGrille()->mapTo(pe, QPoint(0, 0)), pe->GetGrille()->size());
    EXPECT_EQ(image2.pixelColor(grille.center()), QColor(255, 255, 200));
}

TEST_F(FormEquilibreTest, SeveralEquilibriaLinesSurviveValidateMemoriseAndSave) {
    m_frame->ShowStudyPage(31);
    auto* p = dynamic_cast<CFormEquilibres*>(m_frame->FindPage(CFormEquilibres::kPageId));
    ASSERT_NE(p, nullptr);
    // On a page without reactions these six commands have nothing to work on and stay disabled.
    for (int id : {CFormEtude::kTracer, CFormEtude::kReseau, CFormEtude::kGraphe3D, CFormEtude::kResultats,
                   CFormEtude::kCalculPonctuel, CFormEtude::kGrapheParticulier})
        EXPECT_FALSE(p->Controle(id)->isEnabled()) << id;
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* c = dynamic_cast<CDLOGCaracteristiquesEquilibres*>(&d);
            if (!c) return int(QDialog::Rejected);
            CTableVariables* g = c->GetGrille();
            // The column comes first: column 0 holds the reaction, column 1 its constant.
            g->SetCellText(0, 0, "A = B");
            g->SetCellText(1, 0, "0,25");
            // Two rows are added and only the second is filled, so that row 1 stays blank between
            // the two reactions.
            c->OnAjouterLigne();
            c->OnAjouterLigne();
            g->SetCellText(0, 2, "C = D");
            g->SetCellText(1, 2, "3");
            // Moving row 2 up exchanges it with the blank row 1. The lines are then A = B, C = D
            // and a blank one, and only the first two reach the study.
            c->SetLigneCourante(2);
            c->OnMonter();
            c->accept();
            return c->result();
        });
        p->OnCommand(CFormEtude::kCaracteristiques);
    }
    const CEquilibres& e = p->GetEquilibres();
    // Both lists are parallel: the constant must have moved with its reaction, and "0,25" must
    // have been read as 0.25.
    EXPECT_EQ(e.m_reactions, (std::vector<std::string>{"A = B", "C = D"}));
    EXPECT_EQ(e.m_constantes, (std::vector<double>{0.25, 3.0}));
    EXPECT_EQ(p->GetGrille()->GetCellText(0, 1), "C = D");
    choisirMemoire(*p, ID_MEMOIRE_MEMORISER);
    // Memories are counted from 0 here. The cast also checks that the stored study is of the right
    // class.
    const auto* memoire = dynamic_cast<const CEquilibres*>(m_document->GetStoredSimulation(KindSimulation::equilibres, 0));
    ASSERT_NE(memoire, nullptr);
    EXPECT_EQ(memoire->m_reactions.size(), 2u);
    // Before a save the page hands its lines to the document.
    m_document->UpdateAllViews(2025);
    // The study is read after the views have been notified, which is when the page writes its
    // lines to the document; the study would be out of date if it were read before.
    const auto* actif = m_document->GetStudy<CEquilibres>(KindSimulation::equilibres);
    ASSERT_NE(actif, nullptr);
    EXPECT_EQ(actif->m_constantes, (std::vector<double>{0.25, 3.0}));

    // A reaction holding a separator is refused at "Valider".
    CDLOGCaracteristiquesEquilibres dlg;
    dlg.SetSimulation(CEquilibres());
    // The '#' belongs to the separators refused in a reaction's text, so the line cannot be
    // accepted even though it looks like two species.
    dlg.GetGrille()->SetCellText(0, 0, "A # B");
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(m_messages.Contains(kMessageSeparateurReaction));
}

TEST_F(FormEquilibreTest, AxisDialogsRoundTripEveryCode) {
    const std::vector<std::string> especes = {"N2O4", "NO2"};
    // A quantity is known by its code, and some abscissas also need an item: code 8 covers every
    // initial amount, and itemX says which species (0 for N2O4, 1 for NO2).
    struct Cas {
        int codeY;
        const char* selection;
        int codeX, itemX;
    };
    // The quotient, the affinity and the Gibbs energy along the extent, the only abscissa they accept.
    const Cas cas[] = {{46, "", 40, 0}, {51, "", 8, 1}, {45, "", 0, 0},    {43, "", 46, 0},  {48, "", 46, 0},
                       {47, "", 46, 0}, {29, "", 29, 0}, {8, "tous", 8, 0}, {49, "0", 40, 0}, {8, "1", 0, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.codeY);
        CDataAxe x, y;
        x.m_grandeur = c.codeX;
        x.m_item = c.itemX;
        // A range that is not the default of any parameter used here: if the dialog put back its
        // own limits, the final comparison would show it.
        x.m_echelle.m_minimum = 2.5;
        x.m_echelle.m_maximum = 7.5;
        y.m_grandeur = c.codeY;
        y.m_transformation = 1500;
        y.SetListeCourbes(c.selection);
        // A new dialog for each code, filled and validated without a change: what comes out must
        // be what went in.
        CDLOGGrapheEquilibreAxeY dlg;
        dlg.SetDonnees(x, y, especes);
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        CDataAxe x2, y2;
        dlg.GetDonnees(x2, y2);
        EXPECT_EQ(y2.m_grandeur, c.codeY);
        EXPECT_EQ(y2.m_transformation, 1500); // a quantity kept keeps its transformation
        // The list of species has a meaning for quantities 8 and 49, which are given per species.
        // For the other codes of the table it comes back empty.
        EXPECT_EQ(y2.GetListeCourbes(), (c.codeY == 8 || c.codeY == 49) ? std::string(c.selection) : std::string());
        EXPECT_EQ(x2.m_grandeur, c.codeX);
        EXPECT_EQ(x2.m_item, c.itemX);
        // A stored range shows as stored.
        EXPECT_EQ(x2.m_echelle.m_minimum, 2.5);
        EXPECT_EQ(x2.m_echelle.m_maximum, 7.5);
    }
    // An unknown code shows "???" and is refused; an empty selection of species likewise.
    CDataAxe x, y;
    x.m_grandeur = 40;
    y.m_grandeur = 999;
    CDLOGGrapheEquilibreAxeY inconnu;
    inconnu.SetDonnees(x, y, especes);
    // The unknown code is shown as such instead of being replaced by a valid one, and "Valider"
    // then refuses it.
    EXPECT_EQ(inconnu.GetOrdonnee()->GetCombo()->currentText(), QStringLiteral("???"));
    inconnu.accept();
    EXPECT_NE(inconnu.result(), QDialog::Accepted);
    y.m_grandeur = 8;
    y.SetListeCourbes("");
    CDLOGGrapheEquilibreAxeY vide;
    vide.SetDonnees(x, y, especes);
    vide.accept();
    EXPECT_NE(vide.result(), QDialog::Accepted);
    // The parameter's own range comes only when the user picks another one.
    CDLOGGrapheEquilibreAxeY choix;
    // 320 to 340 lies inside the temperature's default range of 300 to 500, so a silent return to
    // the default would be noticed.
    x.m_echelle.m_minimum = 320;
    x.m_echelle.m_maximum = 340;
    choix.SetDonnees(x, y, especes);
    QComboBox* abscisse = choix.GetAbscisse()->GetCombo();
    EXPECT_EQ(choix.GetAbscisse()->GetUnite()->text(), QStringLiteral("K"));
    // setCurrentIndex is what the program does and activated what the user does; both are needed
    // to imitate a choice. Entry 2 is the pressure, code 29, whose own range 1 to 10 bar replaces
    // 320 to 340.
    abscisse->setCurrentIndex(2);
    emit abscisse->activated(2);
    CDataAxe x3, y3;
    choix.GetDonnees(x3, y3);
    EXPECT_EQ(x3.m_grandeur, 29);
    EXPECT_EQ(x3.m_echelle.m_minimum, 1.0);
    EXPECT_EQ(x3.m_echelle.m_maximum, 10.0);
    EXPECT_EQ(choix.GetAbscisse()->GetUnite()->text(), QStringLiteral("bar"));

    // The secondary axis: mode 0 none, 1 the main quantity, 2 its own (stored transformation kept).
    CDataAxe principal, secondaire;
    principal.m_grandeur = 46;
    secondaire.m_grandeur = 49;
    secondaire.m_transformation = 1300;
    // Items 0 and 1 are all the species of this reaction, so the dialog gives the list back as
    // "tous" and not as "0,1".
    secondaire.SetListeCourbes("0,1");
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        CDLOGGrapheEquilibreAxeYY yy;
        yy.SetDonnees(secondaire, principal, mode, especes);
        yy.accept();
        ASSERT_EQ(yy.result(), QDialog::Accepted);
        CDataAxe lu;
        // Starts at a value that is no mode, so that a GetDonnees that does not write it is
        // detected.
        int m = -1;
        yy.GetDonnees(lu, m);
        EXPECT_EQ(m, mode);
        // In mode 1 the axis repeats the main quantity, 46. In mode 0 the axis is off, but its own
        // quantity, 49, is still kept for later.
        EXPECT_EQ(lu.m_grandeur, mode == 1 ? 46 : 49);
        if (mode == 2) {
            EXPECT_EQ(lu.m_transformation, 1300);
            EXPECT_EQ(lu.GetListeCourbes(), "tous");
        }
    }
    RegisterDialoguesAxesEquilibre();
    // Pages find these dialogs through a registry, which the call above fills; without it the axis
    // commands would have no dialog to open.
    EXPECT_TRUE(GetDialoguesAxes().IsRegistered(DialogueAxe::EquilibreAxeY));
    EXPECT_TRUE(GetDialoguesAxes().IsRegistered(DialogueAxe::EquilibreAxeYY));
}

// Needs no fixture: VerifieDonnees is static, takes plain numbers and returns the message, empty
// when the data are accepted.
TEST(Graphe3DEquilibre, DataChecksGiveTheirMessages) {
    // An id of -1 means that nothing was chosen, and espece is -1 for quantities that need no
    // species. The ids 0 to 5 are T, P, V, the two initial amounts and the extent; x may take them
    // all, y stops before the extent.
    struct Cas {
        const char* nom;
        int grandeur, espece, idX, idY;
        double debutX, finX;
        int nombreX;
        double debutY, finY;
        int nombreY;
        bool accepte;
    };
    // Two species: x ids 0 to 5 (5 the extent), y ids 0 to 4.
    const Cas cas[] = {
        {"correct", 0, -1, 0, 1, 300, 500, 20, 1, 5, 10, true},
        {"avancement en x", 4, -1, 5, 0, 0, 1, 20, 300, 400, 5, true},
        {"grandeur absente", -1, -1, 0, 1, 300, 500, 20, 1, 5, 10, false},
        {"espèce absente", 7, -1, 0, 1, 300, 500, 20, 1, 5, 10, false},
        {"x absent", 0, -1, -1, 1, 300, 500, 20, 1, 5, 10, false},
        {"y absent", 0, -1, 0, -1, 300, 500, 20, 1, 5, 10, false},
        {"mêmes paramètres", 0, -1, 1, 1, 1, 5, 20, 1, 5, 10, false},
        {"intervalle x vide", 0, -1, 0, 1, 500, 300, 20, 1, 5, 10, false},
        {"intervalle y vide", 0, -1, 0, 1, 300, 500, 20, 5, 5, 10, false},
        {"un point", 0, -1, 0, 1, 300, 500, 1, 1, 5, 10, false},
        {"501 points", 0, -1, 0, 1, 300, 500, 501, 1, 5, 10, false},
        {"température nulle", 0, -1, 0, 1, 0, 500, 20, 1, 5, 10, false},
        {"quantité négative", 0, -1, 0, 3, 300, 500, 20, -1, 5, 10, false},
        // The quotient, the affinity and the Gibbs energy need the extent along x.
        {"quotient contre T", 3, -1, 0, 1, 300, 500, 20, 1, 5, 10, false},
        {"affinité contre une quantité", 4, -1, 3, 0, 0, 1, 20, 300, 400, 5, false},
        {"enthalpie libre contre V", 5, -1, 2, 0, 1, 10, 20, 300, 400, 5, false},
        {"enthalpie libre contre l'avancement", 5, -1, 5, 1, 0, 1, 20, 1, 5, 10, true},
    };
    // Collects the refusals, so that they can be compared with each other after the loop.
    std::vector<std::string> messages;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string m = CDLOGGraphe3DEquilibre::VerifieDonnees(c.grandeur, c.espece, 2, c.idX, c.idY, c.debutX,
                                                                     c.finX, c.nombreX, c.debutY, c.finY, c.nombreY);
        // The text of an unexpected refusal is printed with the failure, which tells which check
        // stopped the data.
        EXPECT_EQ(m.empty(), c.accepte) << m;
        if (!m.empty()) messages.push_back(m);
    }
    // Each refusal says what is wrong with its own text.
    std::sort(messages.begin(), messages.end());
    // The table has 17 cases, 3 of them accepted, so 14 different texts are expected. std::unique
    // removes only neighbouring duplicates, hence the sort before it.
    EXPECT_EQ(std::unique(messages.begin(), messages.end()) - messages.begin(), 14);
}

TEST_F(FormEquilibreTest, FamilyRangesShowAsStoredAndDefaultOnlyOnTheUsersChoice) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    const ListesReseau listes(e);
    // A pressure range of 2 to 4 bar in three values, unlike the default, with the state set to 1
    // so that the dialog takes it as stored.
    e.GetReseau().SetParametreNombre("Pression", 1, 2.0, 4.0, 3);
    e.GetReseau().SetEtat(1);
    CDLOGReseauEquilibre dlg;
    dlg.SetDonnees(e.GetReseau(), listes.parametres, listes.valeurs, listes.especes);
    auto* debut = dlg.findChild<QLineEdit*>(QStringLiteral("3049"));
    auto* fin = dlg.findChild<QLineEdit*>(QStringLiteral("3050"));
    EXPECT_EQ(debut->text().toDouble(), 2.0);
    EXPECT_EQ(fin->text().toDouble(), 4.0);
    auto* choix = dlg.findChild<QComboBox*>(QStringLiteral("3048"));
    choix->setCurrentIndex(1);
    EXPECT_EQ(debut->text().toDouble(), 2.0) << "a change made by the dialog keeps the range";
    // Only this signal stands for the user's own choice, and it is what replaces 2 and 4 by the
    // temperature's 300 and 500.
    emit choix->activated(1);
    EXPECT_EQ(debut->text().toDouble(), 300.0);
    EXPECT_EQ(fin->text().toDouble(), 500.0);
    // More than 200 curves are refused at "Valider".
    choix->setCurrentIndex(2);
    // One above the limit of 200. The spin box takes the value, and the check is made on
    // validation.
    dlg.findChild<QSpinBox*>(QStringLiteral("3055"))->setValue(201);
    m_messages.Clear();
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

namespace {
// The file's lookup by numeric id. The class matters: an id used in two dialogs can name different
// kinds of controls, as 3055 does: a spin box for the family and a line edit for the surface.
template <class W>
W* Id(QWidget& d, int id) {
    return d.findChild<W*>(QString::number(id));
}
// This button is found by its text, in the order of the children; null when there is none, which
// the caller checks.
QPushButton* Valider(QWidget& d) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Valider")) return b;
    return nullptr;
}
} // namespace

// The family's first tab writes the abscissa (entry number among its code), both transformations, the user's
// function and the species into the family graph's axes; units and default ranges follow the user's choices.
// The family grid's headings are the parameters' whole names ("n(N2O4)initial"), not cut at a default width.
TEST_F(FormEquilibreTest, FamilyGridHeadingsShowWholeNames) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    const ListesReseau listes(e);
    CDLOGReseauEquilibre dlg;
    dlg.SetDonnees(e.GetReseau(), listes.parametres, listes.valeurs, listes.especes);
    // Shown so that the grid is laid out before its column widths are read.
    dlg.show();
    CADTable* grille = dlg.GetGrille();
    ASSERT_EQ(grille->columnCount(), static_cast<int>(listes.parametres.size()));
    // The names are measured in the heading's own font, since the cells' font could give another
    // width.
    const QFontMetrics mesure(grille->horizontalHeader()->font());
    for (int i = 0; i < grille->columnCount(); ++i) {
        SCOPED_TRACE(listes.parametres[std::size_t(i)]);
        // Row -1 is the heading row of a CADTable.
        EXPECT_EQ(grille->GetCellText(i, -1), listes.parametres[std::size_t(i)]);
        // Strictly wider than the text, since a column of exactly that width would leave no room
        // for the margins.
        EXPECT_GT(grille->columnWidth(i), mesure.horizontalAdvance(QString::fromStdString(listes.parametres[std::size_t(i)])));
    }
}

TEST_F(FormEquilibreTest, FamilyDialogWritesTransformationsFunctionsAndUnits) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    const ListesReseau listes(e);
    // Declared outside the block so that it survives the first dialog; the second dialog is opened
    // on it.
    CDataReseau resultat;
    {
        CDLOGReseauEquilibre dlg;
        dlg.SetDonnees(e.GetReseau(), listes.parametres, listes.valeurs, listes.especes);
        // The function knows its variable, R and T0: the hints name them and nothing else.
        EXPECT_TRUE(Id<QLabel>(dlg, 1028)->text().contains(QStringLiteral("que X, R et T0")));
        // Variables of a reaction such as n1 are not available in these functions, so the hint
        // must not offer them.
        EXPECT_TRUE(Id<QLabel>(dlg, 1029)->text().contains(QStringLiteral("que Y, R et T0")));
        EXPECT_FALSE(Id<QLabel>(dlg, 1028)->text().contains(QStringLiteral("n1")));
        auto* abscisse = Id<QComboBox>(dlg, 1018);
        ASSERT_EQ(abscisse->count(), 7); // ???, T, P, V, two initial amounts, the extent
        EXPECT_EQ(abscisse->itemText(5), QStringLiteral("n(NO2)initial"));
        // Entry 5 is the initial amount of NO2. The index alone does not bring the default range;
        // the activated signal below does, with 1 mol as its upper limit.
        abscisse->setCurrentIndex(5);
        emit abscisse->activated(5);
        EXPECT_EQ(Id<QLabel>(dlg, 1355)->text(), QStringLiteral("mol"));
        EXPECT_EQ(Id<QLineEdit>(dlg, 1027)->text().toDouble(), 1.0);
        // 1015 selects the logarithm on the abscissa, stored as 1500 below; the edit for a user's
        // function, 1024, stays hidden.
        Id<QRadioButton>(dlg, 1015)->setChecked(true);
        EXPECT_FALSE(Id<QLineEdit>(dlg, 1024)->isVisibleTo(&dlg));
        auto* ordonnee = Id<QComboBox>(dlg, 1023);
        // The extent belongs to the whole reaction, so the species grid 3035 is hidden. The mole
        // fraction is given per species and brings it back.
        ordonnee->setCurrentIndex(ordonnee->findText(QStringLiteral("Avancement à l'équilibre")));
        EXPECT_FALSE(Id<QWidget>(dlg, 3035)->isVisibleTo(&dlg));
        ordonnee->setCurrentIndex(ordonnee->findText(QStringLiteral("Fraction molaire")));
        EXPECT_TRUE(Id<QWidget>(dlg, 3035)->isVisibleTo(&dlg));
        // 1022 selects the user's function for the ordinate, which makes the edit 1907 and its
        // hint appear. The edit is still empty, which the first validation must refuse.
        Id<QRadioButton>(dlg, 1022)->setChecked(true);
        EXPECT_TRUE(Id<QLineEdit>(dlg, 1907)->isVisibleTo(&dlg));
        EXPECT_TRUE(Id<QLabel>(dlg, 1029)->isVisibleTo(&dlg));
        // A user's function left empty is refused.
        m_messages.Clear();
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(m_messages.Texts().size(), 1u);
        Id<QLineEdit>(dlg, 1907)->setText(QStringLiteral("Y*R"));
        // The second tab: the parameter's unit and, on the user's choice, its range.
        dlg.GetOnglets()->setCurrentIndex(1);
        auto* choix = Id<QComboBox>(dlg, 3048);
        // Choosing the temperature by hand brings both its unit and its default range. Further
        // down the index changes without the signal: the unit still follows, and the range is
        // typed.
        choix->setCurrentIndex(1);
        emit choix->activated(1);
        EXPECT_EQ(Id<QLabel>(dlg, 1356)->text(), QStringLiteral("K"));
        EXPECT_TRUE(Id<QLabel>(dlg, 1356)->isVisibleTo(&dlg));
        EXPECT_EQ(Id<QLineEdit>(dlg, 3049)->text().toDouble(), 300.0);
        // The last entry has no unit to show, so the label is hidden rather than left with the
        // former "K".
        choix->setCurrentIndex(choix->count() - 1);
        EXPECT_FALSE(Id<QLabel>(dlg, 1356)->isVisibleTo(&dlg));
        choix->setCurrentIndex(2);
        EXPECT_EQ(Id<QLabel>(dlg, 1356)->text(), QStringLiteral("bar"));
        Id<QLineEdit>(dlg, 3049)->setText(QStringLiteral("1"));
        Id<QLineEdit>(dlg, 3050)->setText(QStringLiteral("3"));
        Id<QSpinBox>(dlg, 3055)->setValue(3);
        m_messages.Clear();
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted) << (m_messages.Texts().empty() ? "" : m_messages.Texts()[0]);
        // Copied while the dialog still exists, as GetReseau belongs to it and the block ends
        // here.
        resultat = dlg.GetReseau();
    }
    const CDataAxe& x = resultat.GetDataGraphe()->GetAxeX();
    const CDataAxe& y = resultat.GetDataGraphe()->GetAxeY();
    // Initial amounts share the code 8 and differ by their item: entry 4 gives item 0, entry 5
    // item 1, NO2.
    EXPECT_EQ(x.m_grandeur, 8);
    EXPECT_EQ(x.m_item, 1);
    EXPECT_EQ(x.m_transformation, 1500);
    EXPECT_EQ(y.m_grandeur, 49);
    // 1700 is the code of a user's function; the text of the function is stored beside it and
    // would mean nothing with another transformation.
    EXPECT_EQ(y.m_transformation, 1700);
    EXPECT_EQ(y.GetFonction(), "Y*R");
    // No species was unticked, so the whole list is stored as "tous".
    EXPECT_EQ(y.GetListeCourbes(), "tous");
    // Reopened, every choice shows again, the stored range as stored.
    resultat.GetDataGraphe()->GetAxeX().m_echelle.m_minimum = 0.2;
    resultat.GetDataGraphe()->GetAxeX().m_echelle.m_maximum = 0.8;
    CDLOGReseauEquilibre dlg;
    dlg.SetDonnees(resultat, listes.parametres, listes.valeurs, listes.especes);
    // The stored pair (code 8, item 1) must lead back to entry 5. With the code alone the dialog
    // would not know which amount to show.
    EXPECT_EQ(Id<QComboBox>(dlg, 1018)->currentIndex(), 5);
    EXPECT_TRUE(Id<QRadioButton>(dlg, 1015)->isChecked());
    EXPECT_EQ(Id<QLineEdit>(dlg, 1026)->text().toDouble(), 0.2);
    EXPECT_EQ(Id<QComboBox>(dlg, 1023)->currentText(), QStringLiteral("Fraction molaire"));
    EXPECT_TRUE(Id<QRadioButton>(dlg, 1022)->isChecked());
    EXPECT_EQ(Id<QLineEdit>(dlg, 1907)->text(), QStringLiteral("Y*R"));
    EXPECT_EQ(Id<QLabel>(dlg, 1356)->text(), QStringLiteral("bar"));
}

// The surface's ranges by a count or by a step, and "Valider" waiting, its tooltip saying for what.
TEST_F(FormEquilibreTest, SurfaceDialogRangesByStepAndWaitsForItsChoices) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    const ListesReseau listes(e);
    // Outlives the first dialog: it receives the accepted ranges, then serves to reopen the dialog
    // and to compute.
    CDataReseau3D surface;
    {
        CDLOGGraphe3DEquilibre dlg;
        dlg.SetDonnees(e.GetReseau3D(), listes.parametres, listes.valeurs, listes.especes);
        QPushButton* valider = Valider(dlg);
        ASSERT_NE(valider, nullptr);
        // The dialog opens with valid default choices, which is why each case below removes one
        // choice only and then puts it back.
        EXPECT_TRUE(valider->isEnabled());
        EXPECT_EQ(valider->toolTip(), QStringLiteral("Fermer cette boite de dialogue"));
        struct Cas {
            int combo;
            const char* infobulle;
        };
        for (const Cas& c : {Cas{1023, "Grandeur à représenter non précisée"}, Cas{1018, "Première abscisse non précisée"},
                             Cas{3048, "Seconde abscisse non précisée"}}) {
            SCOPED_TRACE(c.combo);
            auto* combo = Id<QComboBox>(dlg, c.combo);
            // Kept to restore the choice, so that each tooltip is due to a single missing choice.
            const int avant = combo->currentIndex();
            combo->setCurrentIndex(0);
            EXPECT_FALSE(valider->isEnabled());
            EXPECT_EQ(valider->toolTip(), QString::fromUtf8(c.infobulle));
            combo->setCurrentIndex(avant);
            EXPECT_TRUE(valider->isEnabled());
        }
        // "???" hides the range and empties the unit; the user's choice brings the kind's range and unit.
        auto* x = Id<QComboBox>(dlg, 1018);
        x->setCurrentIndex(0);
        EXPECT_FALSE(Id<QLineEdit>(dlg, 1026)->isVisibleTo(&dlg));
        EXPECT_TRUE(Id<QLabel>(dlg, 1355)->text().isEmpty());
        // The index, then the signal, as for a choice made by hand: the signal is what brings the
        // range ending at 500 K.
        x->setCurrentIndex(1);
        emit x->activated(1);
        EXPECT_EQ(Id<QLabel>(dlg, 1355)->text(), QStringLiteral("K"));
        EXPECT_EQ(Id<QLineEdit>(dlg, 1027)->text().toDouble(), 500.0);
        // By a step: the step's edit replaces the count's.
        Id<QRadioButton>(dlg, 3057)->setChecked(true);
        EXPECT_TRUE(Id<QLineEdit>(dlg, 3052)->isVisibleTo(&dlg));
        EXPECT_FALSE(Id<QLineEdit>(dlg, 3058)->isVisibleTo(&dlg));
        // 3057 set the first axis to a step and this does the same for the second; each axis has
        // its own mode.
        Id<QRadioButton>(dlg, 3054)->setChecked(true);
        Id<QLineEdit>(dlg, 3049)->setText(QStringLiteral("1"));
        Id<QLineEdit>(dlg, 3050)->setText(QStringLiteral("10"));
        Id<QLineEdit>(dlg, 3051)->setText(QStringLiteral("0,5"));
        struct Pas {
            const char* texte;
            bool accepte;
        };
        // A zero step, and a step asking more than 500 points, are refused.
        for (const Pas& p : {Pas{"0", false}, Pas{"0,1", false}, Pas{"50", true}}) {
            // Over 300 to 500 K, a step of 0.1 would need 200 / 0.1 + 1 = 2001 points, above the
            // limit of 500, while 50 needs 5. The same dialog serves the three attempts, the valid
            // one last, since it leaves the dialog accepted.
            SCOPED_TRACE(p.texte);
            Id<QLineEdit>(dlg, 3052)->setText(QString::fromUtf8(p.texte));
            m_messages.Clear();
            dlg.accept();
            EXPECT_EQ(dlg.result() == QDialog::Accepted, p.accepte);
            EXPECT_EQ(m_messages.Texts().size(), p.accepte ? 0u : 1u);
        }
        EXPECT_TRUE(m_messages.Texts().empty());
        // The values are copied into surface before the dialog that owns them is destroyed.
        surface.Assign(dlg.GetReseau3D());
    }
    EXPECT_EQ(surface.GetModeX(), CDataReseau3D::kModePas);
    EXPECT_EQ(surface.GetModeY(), CDataReseau3D::kModePas);
    std::string nom;
    int id = -1, nombre = 0;
    double debut = 0, fin = 0, pas = 0;
    // The type of the last argument chooses the answer: an int receives the number of points, a
    // double, as for y below, the step.
    surface.GetParametreX(nom, id, debut, fin, nombre);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(nombre, 5); // 300, 350, ..., 500
    surface.GetParametreY(nom, id, debut, fin, pas);
    EXPECT_EQ(id, 1);
    // From 1 to 10 by 0.5: 9 / 0.5 + 1 = 19 values, both ends included.
    EXPECT_EQ(surface.GetNbValeursY(), 19);
    EXPECT_DOUBLE_EQ(pas, 0.5);
    // Reopened: the steps as stored.
    CDLOGGraphe3DEquilibre dlg;
    dlg.SetDonnees(surface, listes.parametres, listes.valeurs, listes.especes);
    EXPECT_TRUE(Id<QRadioButton>(dlg, 3057)->isChecked());
    EXPECT_EQ(Id<QLineEdit>(dlg, 3052)->text().toDouble(), 50.0);
    EXPECT_EQ(Id<QLineEdit>(dlg, 3051)->text().toDouble(), 0.5);
    e.GetReseau3D().Assign(surface);
    // The ranges are now used for a computation: 19 matches the values along y, and the 5 rows
    // checked next match those along x.
    EXPECT_EQ(e.CalculSurface(), 19);
    EXPECT_EQ(e.GetReseau3D().GetValeurs().GetNbLignes(), 5);
}

// Each bad number is refused with the message naming its axis and its field; the dialog stays open with the
// user's text, and the first axis is checked before the second.
TEST_F(FormEquilibreTest, SurfaceDialogRefusesBadNumbersWithTheirMessages) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    const ListesReseau listes(e);
    // compteX and compteY hold a number of points or a step according to parPas. All values are
    // texts, since the subject is what a user may type.
    struct Cas {
        bool parPas; // both axes by a step, else by a count
        const char* debutX;
        const char* finX;
        const char* compteX;
        const char* debutY;
        const char* finY;
        const char* compteY;
        const char* message;
    };
    // Each case is wrong on purpose in a given way: "5OO" ends with two letters O, "1e999" is too
    // large for a double, "2,5" is a number but no count, and "deux" is treated like a count that
    // is too small. Equal ends are refused like reversed ones, as an empty range cannot be
    // divided.
    const Cas cas[] = {
        {false, "abc", "500", "20", "1", "10", "20", "Valeur minimale du paramètre x non valide !"},
        {false, "300", "5OO", "20", "1", "10", "20", "Valeur maximale du paramètre x non valide !"},
        {false, "300", "500", "0", "1", "10", "20", "Le nombre de points sur x doit être supérieur à 1 !"},
        {false, "300", "500", "1", "1", "10", "20", "Le nombre de points sur x doit être supérieur à 1 !"},
        {false, "300", "500", "deux", "1", "10", "20", "Le nombre de points sur x doit être supérieur à 1 !"},
        {false, "300", "500", "2,5", "1", "10", "20", "Le nombre de points sur x doit être un nombre entier !"},
        {true, "300", "500", "0", "1", "10", "0,5", "L'incrément sur x doit être positif !"},
        {true, "300", "500", "-10", "1", "10", "0,5", "L'incrément sur x doit être positif !"},
        {false, "500", "300", "20", "1", "10", "20",
         "La valeur maximale de x n'est pas supérieure à la valeur minimale !"},
        {true, "300", "300", "50", "1", "10", "0,5",
         "La valeur maximale de x n'est pas supérieure à la valeur minimale !"},
        {false, "300", "500", "20", "1 bar", "10", "20", "Valeur minimale du paramètre y non valide !"},
        {false, "300", "500", "20", "1", "1e999", "20", "Valeur maximale du paramètre y non valide !"},
        {false, "300", "500", "20", "1", "10", "-3", "Le nombre de points sur y doit être supérieur à 1 !"},
        {true, "300", "500", "50", "1", "10", "x", "L'incrément sur y doit être positif !"},
        {false, "300", "500", "20", "5", "1", "20",
         "La valeur maximale de y n'est pas supérieure à la valeur minimale !"},
        // x is checked first, whatever is wrong with y.
        {false, "500", "300", "20", "5", "1", "0",
         "La valeur maximale de x n'est pas supérieure à la valeur minimale !"},
        {false, "300", "500", "501", "1", "10", "20", "Il faut au plus 500 points le long de chaque axe."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.debutX << " " << c.finX << " " << c.compteX << " / " << c.debutY << " "
                                        << c.finY << " " << c.compteY);
        // Built anew for each case, so that no text or mode is left over from the one before.
        CDLOGGraphe3DEquilibre dlg;
        dlg.SetDonnees(e.GetReseau3D(), listes.parametres, listes.valeurs, listes.especes);
        Id<QRadioButton>(dlg, c.parPas ? 3057 : 3056)->setChecked(true);
        Id<QRadioButton>(dlg, c.parPas ? 3054 : 3053)->setChecked(true);
        // Pairs each edit with its text. The count and the step have different edits on both axes,
        // so the mode decides which one is filled: 3058 or 3052 for x, 3055 or 3051 for y.
        const std::pair<int, const char*> textes[] = {
            {1026, c.debutX}, {1027, c.finX}, {c.parPas ? 3052 : 3058, c.compteX},
            {3049, c.debutY}, {3050, c.finY}, {c.parPas ? 3051 : 3055, c.compteY}};
        for (const auto& [id, t] : textes)
            Id<QLineEdit>(dlg, id)->setText(QString::fromUtf8(t));
        m_messages.Clear();
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // Exactly one message: the checks stop at the first error, even where both axes are wrong.
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{c.message});
        // The refused texts must still be in their edits, neither corrected nor replaced by
        // defaults, so that the user can mend them.
        for (const auto& [id, t] : textes)
            EXPECT_EQ(Id<QLineEdit>(dlg, id)->text(), QString::fromUtf8(t));
    }
}

// The surface's species is ticked in a grid with a click: the surface is computed for that species, and the
// dialog opened again shows the stored quantity, transformation and species.
TEST_F(FormEquilibreTest, SurfaceSpeciesPickedInTheGridAndShownAgain) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CFormEquilibre& p = page(&e);
    // 1 mol of N2O4 and no NO2 is the state for which the closed formula used below holds.
    taper(p.Champ(CFormEquilibre::kQuantites[0]), QStringLiteral("1"));
    taper(p.Champ(CFormEquilibre::kQuantites[1]), QStringLiteral("0"));
    m_messages.Clear();
    {
        ScopedDialogRunner runner([this](QDialog& d) {
            auto* s = dynamic_cast<CDLOGGraphe3DEquilibre*>(&d);
            if (!s) return int(QDialog::Rejected);
            // Shown because the click further down needs the real position of a grid row.
            s->show();
            CGrilleCases* grille = s->GetOrdonnee()->GetGrille();
            EXPECT_FALSE(grille->isVisibleTo(s)) << "no grid for the extent";
            QComboBox* grandeur = Id<QComboBox>(*s, 1023);
            // Passing from the extent to an amount per species must make the grid appear, even
            // without the activated signal.
            grandeur->setCurrentIndex(grandeur->findText(QStringLiteral("Quantité de matière")));
            EXPECT_TRUE(grille->isVisibleTo(s));
            EXPECT_EQ(grille->GetCellText(0, -1), "Espèces à représenter :");
            EXPECT_EQ(grille->GetLibelle(0, 1), "NO2");
            // No species ticked: refused, the dialog stays.
            s->accept();
            // The amount needs one species and none is ticked by default, so this first validation
            // fails and the same dialog goes on.
            EXPECT_NE(s->result(), QDialog::Accepted);
            EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"Choisissez l'espèce dont la grandeur est représentée."});
            // A real click on the cells' area, at the centre of row 1, which is NO2. Qt's index
            // takes the row first, and IsCochee below the column first.
            QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                              grille->visualRect(grille->model()->index(1, 0)).center());
            EXPECT_TRUE(grille->IsCochee(0, 1));
            EXPECT_FALSE(grille->IsCochee(0, 0));
            // 1020 selects the logarithm, code 1500, which explains the "ln(...)" of the title
            // checked after the run.
            Id<QRadioButton>(*s, 1020)->setChecked(true);
            m_messages.Clear();
            s->accept();
            return s->result();
        });
        p.OnGraphe3D();
    }
    EXPECT_TRUE(m_messages.Texts().empty()) << (m_messages.Texts().empty() ? "" : m_messages.Texts()[0]);
    ASSERT_EQ(m_document->GetSimulations3D().GetSize(), 1);
    const auto* surface = dynamic_cast<const CEquilibre*>(m_document->GetSimulations3D().GetAt(0));
    ASSERT_NE(surface, nullptr);
    const CDataReseau3D& s = surface->GetReseau3D();
    // The quantity has a code of its own in the surface's list, 7; the second code is the index of
    // the species, 1 for NO2, and the third the transformation.
    EXPECT_EQ(s.GetCode1(), 7);
    EXPECT_EQ(s.GetCode2(), 1);
    EXPECT_EQ(s.GetCode3(), 1500);
    EXPECT_EQ(s.GetDataGraphe3D().GetTitreZ(), "ln(Quantité de matière (NO2))");
    // The surface over T from 300 K and P from 1 bar: ln n(NO2) = ln(2 xi) with xi = sqrt(K / (K + 4P)).
    const auto reference = [](double t, double pression) {
        // With 1 mol of N2O4 at the start, n(NO2) is 2 xi. At 300 K and 1 bar, K is about 0.164,
        // xi about 0.199 and the logarithm about -0.92.
        return std::log(2 * std::sqrt(KN2O4(t) / (KN2O4(t) + 4 * pression)));
    };
    std::string nom;
    int id = 0, nombre = 0;
    double debutX = 0, finX = 0, debutY = 0, finY = 0, pasY = 0;
    // The variables nom and id are overwritten by the second call; only the ranges are needed
    // here.
    s.GetParametreX(nom, id, debutX, finX, nombre);
    s.GetParametreY(nom, id, debutY, finY, pasY);
    // Checked first, because the expected value of the first corner is computed for 300 K and 1
    // bar.
    ASSERT_EQ(debutX, 300.0);
    ASSERT_EQ(debutY, 1.0);
    const matrice& z = s.GetValeurs();
    // Rows follow the temperature and columns the pressure. The opposite corner is at finX and
    // debutY + colonne * pasY, so an exchange of the axes would be seen there.
    const int ligne = z.GetNbLignes() - 1, colonne = z.GetNbColonnes() - 1;
    EXPECT_NEAR(z.GetElement(0, 0), reference(300.0, 1.0), 1e-6);
    EXPECT_NEAR(z.GetElement(ligne, colonne), reference(finX, debutY + colonne * pasY), 1e-6);

    // Reopened: the stored choice as stored.
    ScopedDialogRunner runner([](QDialog& d) {
        auto* dlg = dynamic_cast<CDLOGGraphe3DEquilibre*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        EXPECT_EQ(Id<QComboBox>(*dlg, 1023)->currentText(), QStringLiteral("Quantité de matière"));
        CGrilleCases* grille = dlg->GetOrdonnee()->GetGrille();
        EXPECT_TRUE(grille->isVisibleTo(dlg));
        EXPECT_FALSE(grille->IsCochee(0, 0));
        EXPECT_TRUE(grille->IsCochee(0, 1));
        EXPECT_TRUE(Id<QRadioButton>(*dlg, 1020)->isChecked());
        // Rejected, since this second dialog is opened only to be read.
        return int(QDialog::Rejected);
    });
    p.OnGraphe3D();
}

// The quotient, the affinity and the reaction's Gibbs energy are refused against any abscissa but the extent,
// in each dialog, with the message naming the quantity; a graph stored so draws nothing and says why.
TEST_F(FormEquilibreTest, QuantitiesAtAnExtentNeedTheExtentAsAbscissa) {
    const std::vector<std::string> especes = {"N2O4", "NO2"};
    CDataAxe x, y;
    // Code 40 is the temperature and 48 the affinity, a pair that must be refused; these two axes
    // serve again at the end for the stored graph.
    x.m_grandeur = 40;
    x.m_echelle.m_minimum = 300;
    x.m_echelle.m_maximum = 500;
    y.m_grandeur = 48;
    {
        CDLOGGrapheEquilibreAxeY dlg;
        dlg.SetDonnees(x, y, especes);
        m_messages.Clear();
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{MessageExigeAvancement(48)});
        QComboBox* abscisse = dlg.GetAbscisse()->GetCombo();
        // The entry is found by its text, then announced as the user's choice; the same dialog,
        // refused a moment ago, must now accept.
        abscisse->setCurrentIndex(abscisse->findText(QStringLiteral("Avancement")));
        emit abscisse->activated(abscisse->currentIndex());
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    {
        // The secondary axis's own quantity holds the main abscissa to the extent as well.
        CDataAxe avancement = x;
        // Code 46 is the extent. As an ordinate it goes with any abscissa, so a refusal in this
        // block can come only from the secondary quantity.
        avancement.m_grandeur = 46;
        CDataAxe extent;
        extent.m_grandeur = 46;
        for (int codeX : {46, 40}) {
            SCOPED_TRACE(codeX);
            CDataAxe abscisse = codeX == 46 ? avancement : x;
            CDLOGGrapheEquilibreAxeY dlg;
            dlg.SetDonnees(abscisse, extent, especes);
            // The dialog of the main axes learns the secondary quantity here; otherwise it could
            // not know that its abscissa is bound by it.
            dlg.SetCodeSecondaire(47);
            m_messages.Clear();
            dlg.accept();
            EXPECT_EQ(dlg.result() == QDialog::Accepted, codeX == 46);
            const std::vector<std::string> attendus =
                codeX == 46 ? std::vector<std::string>{}
                            : std::vector<std::string>{MessageExigeAvancement(47) +
                                                       " Elle est portée par l'axe vertical secondaire."};
            EXPECT_EQ(m_messages.Texts(), attendus);
        }
    }
    {
        CDataAxe principal, secondaire;
        principal.m_grandeur = 46;
        secondaire.m_grandeur = 47;
        for (int codeX : {40, 46}) {
            SCOPED_TRACE(codeX);
            CDLOGGrapheEquilibreAxeYY yy;
            yy.SetDonnees(secondaire, principal, 2, especes);
            // The other direction: the secondary axis's dialog is told the code of the main
            // abscissa, and refuses 47 unless that code is 46.
            yy.SetCodeAbscisse(codeX);
            m_messages.Clear();
            yy.accept();
            EXPECT_EQ(yy.result() == QDialog::Accepted, codeX == 46);
            EXPECT_EQ(m_messages.Texts().size(), codeX == 46 ? 0u : 1u);
        }
    }
    {
        CEquilibre e = Etude("N2O4 = 2 NO2");
        std::vector<std::string> grandeurs, parametres, unites, noms;
        std::vector<int> codes;
        std::vector<double> valeurs;
        e.GetListesReseau(grandeurs, parametres, unites, codes, valeurs);
        CDLOGReseauEquilibre dlg;
        dlg.SetDonnees(e.GetReseau(), parametres, valeurs, especes);
        QComboBox* ordonnee = dlg.GetOrdonnee()->GetCombo();
        // The quotient is chosen on the first tab, whose abscissa is left at its default, which is
        // not the extent.
        ordonnee->setCurrentIndex(ordonnee->findText(QStringLiteral("Produit réactionnel")));
        // The second tab is in front when the dialog is validated, so the final check shows that
        // the refusal brings back the tab holding the wrong choice.
        dlg.GetOnglets()->setCurrentIndex(1);
        m_messages.Clear();
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{MessageExigeAvancement(43)});
        EXPECT_EQ(dlg.GetOnglets()->currentIndex(), 0);
    }
    // A document's graph stored with the affinity against T.
    m_document->EnsureGraphe();
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CFormEquilibre& p = page(&e);
    CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    // A valid plot comes first: the later absence of curves then shows that the redraw removed
    // them.
    p.OnCommand(CFormEtude::kTracer);
    ASSERT_EQ(graphe->m_courbes.GetSize(), 1);
    // As the graph page redraws a graph read from a document.
    graphe->GetAxeX() = x;
    // The axes are overwritten directly, without a dialog, so none of the dialogs' refusals can
    // act and the check must be made when the graph is drawn again.
    graphe->GetAxeY() = y;
    graphe->PrepareRedraw(true, false, -1);
    m_messages.Clear();
    m_document->ReplotGraphe(0);
    // The former curve is gone as well: leaving it would show a curve that does not match the
    // axes.
    EXPECT_EQ(graphe->m_courbes.GetSize(), 0);
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{MessageExigeAvancement(48)});
}

// "Revenir" brings back what each dialog received, after the user changed it.
TEST_F(FormEquilibreTest, RevenirShowsTheReceivedChoicesAgain) {
    const std::vector<std::string> especes = {"N2O4", "NO2"};
    // The lambda returns nothing, which ASSERT_NE requires. The assertion leaves the lambda alone,
    // not the test that calls it.
    const auto revenir = [](QDialog& d) {
        auto* bouton = Id<QPushButton>(d, 3032);
        ASSERT_NE(bouton, nullptr);
        EXPECT_EQ(bouton->toolTip(), QStringLiteral("Revenir aux données initiales"));
        bouton->click();
    };
    CDataAxe x, y;
    x.m_grandeur = 29;
    x.m_echelle.m_minimum = 2;
    x.m_echelle.m_maximum = 4;
    y.m_grandeur = 49;
    // The list holds species indexes: "1" is NO2 alone, so the tick added below on row 0 really
    // changes it.
    y.SetListeCourbes("1");
    {
        CDLOGGrapheEquilibreAxeY dlg;
        dlg.SetDonnees(x, y, especes);
        dlg.GetOrdonnee()->GetCombo()->setCurrentIndex(1);
        // Changes the quantity, the species, the range and the abscissa, so that each part has
        // something to restore.
        dlg.GetOrdonnee()->GetGrille()->SetCochee(0, 0, true);
        Id<QLineEdit>(dlg, 1026)->setText(QStringLiteral("7"));
        dlg.GetAbscisse()->GetCombo()->setCurrentIndex(1);
        revenir(dlg);
        EXPECT_EQ(dlg.GetOrdonnee()->GetCode(), 49);
        EXPECT_EQ(dlg.GetOrdonnee()->GetGrille()->GetSelection(), "1");
        EXPECT_EQ(dlg.GetAbscisse()->GetCode(), 29);
        EXPECT_EQ(Id<QLineEdit>(dlg, 1026)->text().toDouble(), 2.0);
    }
    {
        CDLOGGrapheEquilibreAxeYY yy;
        // Here y serves as the secondary axis and x as the main one, in mode 2: the axis with its
        // own quantity.
        yy.SetDonnees(y, x, 2, especes);
        // Mode 0 hides the choice of quantity; going back must restore both the mode and the
        // visibility.
        yy.SetMode(0);
        EXPECT_FALSE(yy.GetOrdonnee()->isVisibleTo(&yy));
        revenir(yy);
        EXPECT_EQ(yy.GetMode(), 2);
        EXPECT_TRUE(yy.GetOrdonnee()->isVisibleTo(&yy));
        EXPECT_EQ(yy.GetOrdonnee()->GetCode(), 49);
    }
    CEquilibre e = Etude("N2O4 = 2 NO2");
    std::vector<std::string> grandeurs, parametres, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    e.GetListesReseau(grandeurs, parametres, unites, codes, valeurs);
    CDataReseau3D surface;
    // The surface has its own numbering: its quantity 8 is the one the axis dialogs know as 49,
    // which is what GetCode returns below. The 0 designates N2O4, and 1300 is the transformation
    // shown by button 1021.
    surface.SetGrandeur("x", 8, 0, 1300, "");
    // The pressure is put on x and the temperature on y, so that a dialog that fell back on the
    // temperature for x would be noticed.
    surface.SetParametreXNombre("Pression", 1, 2, 6, 10);
    surface.SetParametreYNombre("Température", 0, 350, 450, 5);
    // Marks the surface as stored, so that the dialog shows these values rather than its defaults.
    surface.SetEtat(1);
    CDLOGGraphe3DEquilibre dlg;
    dlg.SetDonnees(surface, parametres, valeurs, especes);
    dlg.GetOrdonnee()->GetCombo()->setCurrentIndex(1);
    dlg.GetOrdonnee()->GetGrille()->SetCochee(0, 0, false);
    Id<QRadioButton>(dlg, 1019)->setChecked(true);
    Id<QComboBox>(dlg, 1018)->setCurrentIndex(1);
    Id<QLineEdit>(dlg, 3049)->setText(QStringLiteral("300"));
    revenir(dlg);
    EXPECT_EQ(dlg.GetOrdonnee()->GetCode(), 49);
    EXPECT_TRUE(dlg.GetOrdonnee()->GetGrille()->IsCochee(0, 0));
    EXPECT_TRUE(Id<QRadioButton>(dlg, 1021)->isChecked());
    // Entry 0 stands for no choice, so the parameter with id 1, the pressure, is entry 2.
    EXPECT_EQ(Id<QComboBox>(dlg, 1018)->currentIndex(), 2);
    EXPECT_EQ(Id<QLineEdit>(dlg, 3049)->text().toDouble(), 350.0);
}
