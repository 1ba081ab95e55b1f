/*
 * Drives the mechanism study page and its dialogs as a user would, then checks the model, the
 * texts shown and the recorded messages. A test usually builds a CMecanisme from step texts, hands
 * it to the page through the document, edits grid cells and fields, fires a command and reads the
 * results back. Modal dialogs are played inside a ScopedDialogRunner callback, which receives the
 * open dialog and returns its result. Numerical results are compared with first order decay in
 * closed form. User mode, command limits, interrupt poll and bar clock are shared by all tests, so
 * a test that changes one puts it back.
 */
#include "gui/studies/kinetics/FormMecanisme.h"

#include "core/app/UserMode.h"
#include "core/calculator/CommandBudget.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/text/NumberFormat.h"
#include "gui/app/CommandInterrupt.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/kinetics/DLOGCalculMecanisme.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/DLOGReseauCinetique.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/StatusControls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cmath>
#include <functional>
#include <set>

namespace {

// Runs the rows through the same reader of step texts for all tests here, so species are found and
// indexed from the equations. Initial concentrations are not set: for "A -> B" the later tests
// count on A starting at 1 and B at 0, which gives [A] = exp(-t).
CMecanisme Mecanisme(const std::vector<LigneEtape>& lignes, const char* nom = "A vers B") {
    CMecanisme m;
    m.SetNom(nom);
    LireEtapesMecanisme(m, lignes, false, false);
    m.SetTMax(10.0);
    m.SetPrecision(3);
    return m;
}

// An enzyme after Michaelis and Menten: a fast binding over a slow turnover, tens of thousands of steps a run.
CMecanisme MichaelisMenten(double tmax) {
    // With [S] = 1e-3 the binding goes at 1e6 x 1e-3 = 1e3 per unit of time, ten times the
    // turnover of 1e2. This gap between fast and slow steps is what makes the run long enough to
    // watch the progress bar.
    CMecanisme m = Mecanisme({{"E + S -> ES", "1e6"}, {"ES -> E + S", "1e3"}, {"ES -> E + P", "1e2"}}, "Michaelis");
    CCinetiqueFormelleListe& e = m.GetEtapes();
    for (int i = 0; i < e.GetNbEspeces(); ++i) {
        // Species are matched by name, not by index, so the values do not depend on the order in
        // which the steps introduce them. ES and P fall through to 0.
        const std::string nom = e.GetNomEspece(i);
        e.SetConcentrationInitiale(i, nom == "E" ? 1e-6 : nom == "S" ? 1e-3 : 0.0, false);
    }
    m.SetTMax(tmax);
    m.SetPrecision(5);
    return m;
}

// The paints of the status bar's progress control, with the value each one shows. Esc is pressed once the bar
// shows escA or more (never when negative).
class PeinturesBarre : public QObject {
public:
    // A filter on the application sees the events of every widget, so the bar need not exist yet:
    // the run creates it later. The filter must be removed before this object dies, which the
    // destructor does.
    explicit PeinturesBarre(int escA) : m_escA(escA) { qApp->installEventFilter(this); }
    ~PeinturesBarre() override { qApp->removeEventFilter(this); }
    PeinturesBarre(const PeinturesBarre&) = delete;
    PeinturesBarre& operator=(const PeinturesBarre&) = delete;

    // Repeated paints of one value count once: paints of 3, 3, 4 give 2. Compared with the size of
    // the full list, this tells how many paints showed nothing new.
    int Distinctes() const { return static_cast<int>(std::set<int>(valeurs.begin(), valeurs.end()).size()); }
    // One entry for each paint, in order, repeats included.
    std::vector<int> valeurs;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The type test comes first so that the cast is tried on paint events only; other events
        // and other widgets leave with a null pointer.
        auto* barre = e->type() == QEvent::Paint ? qobject_cast<CStatusProgress*>(o) : nullptr;
        if (!barre) return false;
        valeurs.push_back(barre->value());
        if (m_escA >= 0 && barre->value() >= m_escA) {
            // Disarmed before posting, so that later paints at or above the threshold do not press
            // Esc again.
            m_escA = -1;
            // Posted, not sent: the key waits in the queue until the run next lets events through,
            // as a real key press would, instead of being handled in the middle of a paint. Qt
            // owns the event once posted and deletes it.
            QCoreApplication::postEvent(barre->window(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        // The event is only observed; returning true would swallow the paint.
        return false;
    }

private:
    // Bar value from which Esc is due; negative means none is due, or that it was already posted.
    int m_escA;
};

class FormMecanismeTest : public PageEtudeFixture {
protected:
    // Stores the mechanism in the document before the page is shown, so the page opens on it; with
    // null the document keeps what it has. The page belongs to the frame and is found again by its
    // id, so a test may keep the reference while the frame moves to the graph and back.
    CFormMecanisme& page(const CMecanisme* m = nullptr) {
        if (m) m_document->SetSimulation(KindSimulation::mecanisme, *m);
        m_frame->ShowStudyPage(kTypeMecanisme);
        auto* p = dynamic_cast<CFormMecanisme*>(m_frame->FindPage(CFormMecanisme::kPageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
};

} // namespace

// Goes the whole way from the setup dialog to the plotted curves: rows typed, bad ones refused,
// species listed on the page, concentrations and time edited, then a run checked against its exact
// solution.
TEST_F(FormMecanismeTest, SetUpThenPlotDrawsTheSpeciesOnTheGraph) {
    // The graph at index 0, read at the end of the test, has to exist before the plot.
    m_document->EnsureGraphe();
    CFormMecanisme& p = page();
    std::vector<std::string> grille;
    {
        // The command below opens a modal dialog and would wait for a user; the callback plays
        // that user. A dialog of another type is rejected, which leaves the grid list empty and
        // makes the checks fail instead of hanging.
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGCaracteristiquesMecanisme*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            dlg->findChild<QLineEdit*>(QStringLiteral("1683"))->setText(QStringLiteral("Consécutives"));
            CTableVariables* g = dlg->GetGrille();
            g->SetNumberRows(5);
            // Cells are addressed by column, then row: column 0 holds the step, column 1 its
            // constant. The constants mix "0,5" and "0.25" because both decimal signs must be
            // read.
            g->SetCellText(0, 0, "A -> B");
            g->SetCellText(1, 0, "0,5");
            g->SetCellText(0, 1, "A B");
            g->SetCellText(1, 1, "1");
            g->SetCellText(0, 2, "B -> C");
            g->SetCellText(1, 2, "0.25");
            g->SetCellText(0, 3, "B + 0,5 C\t-> A");
            g->SetCellText(1, 3, "1");
            dlg->accept();
            // Read after accept() and while the dialog still exists, to see what closing did to
            // the rows.
            for (int r = 0; r < g->GetNumberRows(); ++r)
                grille.push_back(g->GetCellText(0, r));
            return dlg->result();
        });
        p.OnCommand(CFormEtude::kCaracteristiques);
    }
    // The row without an arrow and the one with half a molecule were named before closing, and are gone.
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_NE(m_messages.Texts()[0].find("« A B » est refusée : elle n'a pas de flèche"), std::string::npos);
    EXPECT_NE(m_messages.Texts()[0].find("« B + 0,5 C\t-> A » est refusée : le coefficient 0,5 de C n'est pas "
                                         "entier"),
              std::string::npos)
        << m_messages.Texts()[0];
    // Five rows less the two refused leave three: the valid steps close up and the last row is the
    // unused one.
    EXPECT_EQ(grille, (std::vector<std::string>{"A -> B", "B -> C", ""}));
    m_messages.Clear();

    const CCinetiqueFormelleListe& e = p.GetMecanisme().GetEtapes();
    ASSERT_EQ(e.GetNbEspeces(), 3);
    EXPECT_DOUBLE_EQ(e.GetConstante(0), 0.5);
    CTableVariables* g = p.GetGrilleEspeces();
    EXPECT_EQ(g->GetColHeadings(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(g->GetCellText(0, 0), "1.000");

    // The trailing "c" asks for a species held constant. It is typed in lower case here and comes
    // back as the capital "C" checked at the end of the test.
    g->SetCellText(1, 0, "0.5c");
    g->SetCellText(0, 0, "2,5");
    auto* temps = static_cast<QLineEdit*>(p.Controle(CFormMecanisme::kTempsMax));
    temps->setText(QStringLiteral("4"));
    // QLineEdit clears its modified flag when the text is set by code, so the flag is raised by
    // hand to make the field look typed in.
    temps->setModified(true);
    p.OnCommand(CFormEtude::kTracer);
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_TRUE(logged("Simulation mécanisme : Consécutives"));
    EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
    EXPECT_DOUBLE_EQ(e.GetConcentrationInitiale(0), 2.5);
    EXPECT_TRUE(e.IsConcentrationConstante(1));
    EXPECT_DOUBLE_EQ(p.GetMecanisme().GetTMax(), 4.0);
    // [B] held constant: A decays as 2.5 exp(-0.5 t), B stays 0.5.
    const CMecanisme& m = p.GetMecanisme();
    // Lines of the run are numbered from 0, so this is the last one, which must fall on the
    // maximum time.
    const int fin = m.GetNbLignes() - 1;
    EXPECT_NEAR(m.GetTemps(fin), 4.0, 1e-9);
    // At t = 4 the exponent is -0.5 x 4 = -2, which gives about 0.338.
    EXPECT_NEAR(m.GetConcentration(fin, 0), 2.5 * std::exp(-2.0), 1e-6);
    EXPECT_NEAR(m.GetConcentration(fin, 1), 0.5, 1e-12);
    const CDataGraphe* graphe = m_document->GetDispatchGraphe().GetAt(0);
    ASSERT_NE(graphe, nullptr);
    EXPECT_GT(graphe->m_courbes.GetSize(), 0);

    // A value the grid shows rounded stays whole in the model.
    p.GetMecanisme().GetEtapes().SetConcentrationInitiale(2, 0.123456, false);
    p.RemplirTableEspeces();
    // Reading the grid back with no cell edited must succeed and must not replace the stored
    // number by its shorter text.
    EXPECT_TRUE(p.OnTableModifiee());
    EXPECT_DOUBLE_EQ(p.GetMecanisme().GetEtapes().GetConcentrationInitiale(2), 0.123456);

    // Shown again, the constant species reads back with its mark.
    p.AfficherSimulation(-1);
    EXPECT_EQ(p.GetGrilleEspeces()->GetCellText(1, 0), "0.500C");
}

// Two names without a "+" between them, a "+" glued to the next name and a "+" with nothing on one side are
// named before the dialog closes; answered "Non", the rows stay as typed to be mended, and the page then lists
// each species once, never one made of two names.
TEST_F(FormMecanismeTest, StepTermsNeedPlusNamedBeforeClosing) {
    // The dialog is accepted twice in one session: first with four faulty rows, which must keep it
    // open, then with the rows mended, which must close it without a word.
    CFormMecanisme& p = page();
    std::string question;
    std::vector<std::string> gardees;
    bool resteOuvert = false;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGCaracteristiquesMecanisme*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            CTableVariables* g = dlg->GetGrille();
            g->SetNumberRows(5);
            const char* lignes[][2] = {
                {"A -> B", "1"}, {"X Y -> Z", "1"}, {"X\tY -> Z", "2"}, {"A + +B -> C", "3"}, {"A + -> C", "4"}};
            for (int r = 0; r < 5; ++r) {
                g->SetCellText(0, r, lignes[r][0]);
                g->SetCellText(1, r, lignes[r][1]);
            }
            // The answer has to be queued first, because the question is asked and answered inside
            // accept().
            m_messages.QueueAnswer(MessageAnswer::no);
            dlg->accept();
            resteOuvert = dlg->result() != QDialog::Accepted;
            if (!m_messages.Texts().empty()) question = m_messages.Texts()[0];
            // Both columns are captured before the mending, to prove that the refusal changed
            // neither the steps nor their constants.
            for (int r = 0; r < 5; ++r)
                gardees.push_back(g->GetCellText(0, r) + " | " + g->GetCellText(1, r));
            // Emptied here so that the check for no message after the dialog covers the second
            // accept() alone.
            m_messages.Clear();
            g->SetCellText(0, 1, "X + Y -> Z");
            // A row is given up by blanking its step and its constant. Two rows blanked out of
            // five leave the three steps expected below.
            g->SetCellText(0, 2, "");
            g->SetCellText(1, 2, "");
            g->SetCellText(0, 3, "A + B -> C");
            g->SetCellText(0, 4, "");
            g->SetCellText(1, 4, "");
            dlg->accept();
            return dlg->result();
        });
        p.OnCommand(CFormEtude::kCaracteristiques);
    }
    EXPECT_TRUE(resteOuvert);
    // Each fault is looked for in the one question asked. In the second one the step is quoted
    // with its tab as typed, while the term inside it is named with a plain space.
    for (const char* nomme :
         {"L'étape « X Y -> Z » est refusée : le terme « X Y » réunit plusieurs noms sans « + » entre eux",
          "L'étape « X\tY -> Z » est refusée : le terme « X Y » réunit plusieurs noms",
          "L'étape « A + +B -> C » est refusée : le nom « +B » ne peut pas commencer par « + »",
          "L'étape « A + -> C » est refusée : un terme est vide"})
        EXPECT_NE(question.find(nomme), std::string::npos) << nomme << "\n" << question;
    // The valid row must not be listed among the refused ones.
    EXPECT_EQ(question.find("« A -> B »"), std::string::npos) << question;
    EXPECT_EQ(gardees, (std::vector<std::string>{"A -> B | 1", "X Y -> Z | 1", "X\tY -> Z | 2",
                                                 "A + +B -> C | 3", "A + -> C | 4"}));
    EXPECT_TRUE(m_messages.Texts().empty());
    const CCinetiqueFormelleListe& e = p.GetMecanisme().GetEtapes();
    EXPECT_EQ(e.GetNbEtapes(), 3);
    // Species come in order of first appearance: A and B from the first step, X, Y and Z from the
    // second, C from the last. A and B are used again there and are not listed twice.
    EXPECT_EQ(e.GetEspeces(), (std::vector<std::string>{"A", "B", "X", "Y", "Z", "C"}));
    EXPECT_EQ(p.GetGrilleEspeces()->GetColHeadings(), e.GetEspeces());
}

// A run reports every few steps, tens of thousands of times: the bar is painted only when what it shows
// changes, no more often than its clock allows, and Esc still stops the run with the bar moving meanwhile.
TEST_F(FormMecanismeTest, ProgressLightPaintsTheBarOnlyWhenWhatItShowsChanges) {
    using namespace std::chrono_literals;
    // One run with its own bar clock and polling rate, and the bounds set on what the bar may
    // paint.
    struct Case {
        const char* nom;
        double tmax;
        std::chrono::milliseconds pasHorloge; // how far the bar's clock goes between two readings
        std::chrono::milliseconds sondage;    // how often the run lets events through (Esc, pending paints)
        int escA;
        int distinctesMin; // the bar went through this many values at least
        int peinturesMax;  // -1: the values it showed, plus a few
    };
    // In the first case each reading moves the clock by a second, so the interval between paints
    // never holds one back and only unchanged values may. In the second the clock never moves and
    // events are let through once an hour, so no paint is expected. In the third Esc is posted at
    // 30, and at least 25 values must have been seen by then.
    const Case cases[] = {
        {"every change may paint", 60.0, 1s, 0ms, -1, 90, -1},
        {"the clock stands still: a run within the interval paints nothing", 600.0, 0ms, 1h, -1, 0, 0},
        {"Esc stops the run", 60.0, 1s, 0ms, 30, 25, -1},
    };
    m_document->EnsureGraphe();
    // A hidden window receives no paint events, so the frame is shown, and its first events are
    // handled before any counting starts.
    m_frame->show();
    QCoreApplication::processEvents();
    CCommandInterrupt interruption;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        m_messages.Clear();
        const CMecanisme m = MichaelisMenten(c.tmax);
        CFormMecanisme& p = page(&m);
        p.AfficherSimulation(-1);
        auto* temps = static_cast<QLineEdit*>(p.Controle(CFormMecanisme::kTempsMax));
        temps->setText(QString::number(c.tmax));
        temps->setModified(true);
        // Starts from the current limits and changes two of them. The hour allowed keeps the time
        // budget from ending a long run in place of Esc or the normal end.
        CommandLimits limites = GetCommandLimits();
        limites.time = 1h;
        limites.progressEvery = c.sondage;
        const CommandLimits anciennes = SetCommandLimits(limites);
        const CStatusProgress::Horloge ancienne =
            CStatusProgress::SetHorloge([t = std::chrono::steady_clock::time_point{}, pas = c.pasHorloge]() mutable {
                return t += pas;
            });
        std::vector<int> valeurs;
        int distinctes = 0;
        {
            // The filter lives just for the run; its results are copied out before it goes, so
            // paints made afterwards are not counted.
            PeinturesBarre peintures(c.escA);
            p.Tracer(0);
            valeurs = peintures.valeurs;
            distinctes = peintures.Distinctes();
        }
        // Clock and limits are put back before the checks, since a failing ASSERT leaves the test
        // at once.
        CStatusProgress::SetHorloge(ancienne);
        SetCommandLimits(anciennes);

        // The bar must be gone from the frame after a normal end and after Esc alike.
        EXPECT_EQ(m_frame->GetProgress(), nullptr);
        EXPECT_GE(distinctes, c.distinctesMin);
        // The margin of 3 allows for a few repaints of an unchanged value: 95 values seen permit
        // 98 paints.
        const int peinturesMax = c.peinturesMax >= 0 ? c.peinturesMax : distinctes + 3;
        EXPECT_LE(static_cast<int>(valeurs.size()), peinturesMax) << distinctes << " values shown";
        if (c.escA >= 0) {
            ASSERT_EQ(m_messages.Texts().size(), 1u);
            EXPECT_EQ(m_messages.Texts()[0], "Calcul interrompu par l'utilisateur");
            // An interrupted run does not switch to the graph; the user stays on the study page.
            EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
        } else {
            EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
            EXPECT_EQ(m_frame->GetCurrentModule(), Module::graphe2D);
            EXPECT_NEAR(p.GetMecanisme().GetTemps(p.GetMecanisme().GetNbLignes() - 1), c.tmax, 1e-9);
        }
    }
}

TEST_F(FormMecanismeTest, ARunThatCannotStartSaysWhyAndTouchesNoGraph) {
    m_document->EnsureGraphe();
    // Each case breaks one thing: no step, a zero time, a time that is no number, or a
    // concentration that is no number. The expected message may be a fragment, as it is searched
    // for in the text.
    struct Case {
        const char* nom;
        std::vector<LigneEtape> lignes;
        const char* temps;
        const char* message;
    };
    const Case cases[] = {
        {"sans étape", {}, "10", "Le mécanisme ne comporte aucune étape."},
        {"temps nul", {{"A -> B", "1"}}, "0", "Le temps maximum de la simulation doit être positif."},
        {"temps illisible", {{"A -> B", "1"}}, "abc", "temps maximum"},
        {"cellule illisible", {{"A -> B", "1"}}, "10", "n'est pas une concentration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        m_messages.Clear();
        const CMecanisme m = Mecanisme(c.lignes);
        CFormMecanisme& p = page(&m);
        p.AfficherSimulation(-1);
        auto* temps = static_cast<QLineEdit*>(p.Controle(CFormMecanisme::kTempsMax));
        temps->setText(QString::fromUtf8(c.temps));
        temps->setModified(true);
        // Typed after the page was filled from the mechanism, since filling the grid would
        // overwrite the cell.
        if (std::string(c.nom) == "cellule illisible") p.GetGrilleEspeces()->SetCellText(0, 0, "abc");
        p.Tracer(0);
        ASSERT_EQ(m_messages.Texts().size(), 1u);
        EXPECT_NE(m_messages.Texts()[0].find(c.message), std::string::npos) << m_messages.Texts()[0];
        // A refused run must leave the page in front and the graph without a curve, on top of
        // giving exactly one message.
        EXPECT_EQ(m_frame->GetCurrentModule(), Module::simulation);
        EXPECT_EQ(m_document->GetDispatchGraphe().GetAt(0)->m_courbes.GetSize(), 0);
    }
}

// The dialog is closed as if cancelled after computing, and the points must still be found in the
// page's mechanism.
TEST_F(FormMecanismeTest, PointCalculationsStayWithTheStudyHoweverTheDialogCloses) {
    const CMecanisme m = Mecanisme({{"A -> B", "1"}});
    CFormMecanisme& p = page(&m);
    int lignes = 0;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGCalculMecanisme*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            CTableVariables* t = dlg->GetTable();
            EXPECT_EQ(t->GetColHeadings(), (std::vector<std::string>{"Temps", "[A]", "[B]"}));
            // Three times in no order, one with a decimal comma and one negative. The negative one
            // must be dropped, which leaves two points.
            t->SetCellText(0, 0, "2");
            t->SetCellText(0, 1, "1,5");
            t->SetCellText(0, 2, "-1");
            dlg->OnCalculer();
            lignes = t->GetNumberRows();
            return static_cast<int>(QDialog::Rejected);
        });
        p.OnCommand(CFormEtude::kCalculPonctuel);
    }
    // Reference: first order, [A] = exp(-t); the typed order is kept and t <= 0 gives no row.
    const CMecanisme& r = p.GetMecanisme();
    ASSERT_EQ(r.GetNbPoints(), 2);
    EXPECT_EQ(lignes, 5);
    // Point 0 is still t = 2 and point 1 is t = 1.5, so the points are not sorted by time.
    EXPECT_DOUBLE_EQ(r.GetTempsPoint(0), 2.0);
    EXPECT_DOUBLE_EQ(r.GetTempsPoint(1), 1.5);
    EXPECT_NEAR(r.GetConcentrationPoint(1, 0), std::exp(-1.5), 1e-5);
}

// Plotted, then changed on the page (an initial concentration, the maximum time) without a new plot: the point
// table computes on what the page shows, and the plotted run, which "Résultats..." shows, stays.
TEST_F(FormMecanismeTest, PointTableReadsThePage) {
    m_document->EnsureGraphe();
    const CMecanisme m = Mecanisme({{"A -> B", "1"}});
    CFormMecanisme& p = page(&m);
    p.AfficherSimulation(-1);
    p.OnCommand(CFormEtude::kTracer);
    ASSERT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
    // The size and last value of the plotted run are noted now, to be compared after the point
    // table has worked on changed inputs.
    const int lignes = p.GetMecanisme().GetNbLignes();
    const double dernier = p.GetMecanisme().GetConcentration(lignes - 1, 0);
    // Confirms that the run went from [A] = 1 to t = 10, where exp(-10) is about 4.5e-5, before
    // anything is changed.
    ASSERT_NEAR(dernier, std::exp(-10.0), 1e-6);

    // Plotting moved the frame to the graph, so the study page is brought back before it is
    // edited.
    m_frame->ShowStudyPage(kTypeMecanisme);
    p.GetGrilleEspeces()->SetCellText(0, 0, "2");
    auto* temps = static_cast<QLineEdit*>(p.Controle(CFormMecanisme::kTempsMax));
    temps->setText(QStringLiteral("4"));
    temps->setModified(true);
    std::vector<std::string> textes;
    {
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<CDLOGCalculMecanisme*>(&d);
            if (!dlg) return static_cast<int>(QDialog::Rejected);
            CTableVariables* t = dlg->GetTable();
            t->SetCellText(0, 0, "1");
            t->SetCellText(0, 1, "0");
            dlg->OnCalculer();
            // Taken while the dialog is open: [A] and [B] at t = 1, then [A] at t = 0. With 2
            // exp(-1) = 0.7358 they read 0.736, 1.264 and 2.000.
            textes = {t->GetCellText(1, 0), t->GetCellText(2, 0), t->GetCellText(1, 1)};
            return static_cast<int>(QDialog::Accepted);
        });
        p.OnCommand(CFormEtude::kCalculPonctuel);
    }
    EXPECT_TRUE(m_messages.Texts().empty());
    // Reference: first order from [A]0 = 2, [A] = 2 exp(-t), [B] = 2 - [A].
    const CMecanisme& r = p.GetMecanisme();
    ASSERT_EQ(r.GetNbPoints(), 2);
    EXPECT_NEAR(r.GetConcentrationPoint(0, 0), 2.0 * std::exp(-1.0), 1e-5);
    EXPECT_NEAR(r.GetConcentrationPoint(0, 1), 2.0 - 2.0 * std::exp(-1.0), 1e-5);
    // Compared exactly: at t = 0 the point is the concentration typed on the page, with no
    // integration error.
    EXPECT_EQ(r.GetConcentrationPoint(1, 0), 2.0);
    EXPECT_EQ(textes, (std::vector<std::string>{"0.736", "1.264", "2.000"}));
    EXPECT_EQ(r.GetNbLignes(), lignes);
    // Exact equality is meant: the stored run must be the same numbers, not a new run that comes
    // close.
    EXPECT_EQ(r.GetConcentration(lignes - 1, 0), dernier) << "the plotted run is left as it was";
}

// Esc during "Calculer": the rows typed stay in the grid as typed, with no concentration they lack.
// The start of the run is a point like any other: its row holds the initial concentrations.
TEST_F(FormMecanismeTest, PointAtTimeZeroGivesTheInitialConcentrations) {
    // Uses the dialog alone, without the page. The initial 0.5 differs from the usual 1, so a
    // default put in place of the mechanism's own value would show.
    CMecanisme m = Mecanisme({{"A -> B", "1"}});
    m.GetEtapes().SetConcentrationInitiale(0, 0.5, false);
    m.GetEtapes().SetConcentrationInitiale(1, 0.0, false);
    CDLOGCalculMecanisme dlg;
    dlg.SetSimulation(m);
    CTableVariables* t = dlg.GetTable();
    t->SetCellText(0, 0, "0");
    t->SetCellText(0, 1, "1");
    dlg.OnCalculer();
    ASSERT_EQ(dlg.GetSimulation().GetNbPoints(), 2);
    EXPECT_EQ(dlg.GetSimulation().GetTempsPoint(0), 0.0);
    EXPECT_EQ(dlg.GetSimulation().GetConcentrationPoint(0, 0), 0.5);
    EXPECT_EQ(dlg.GetSimulation().GetConcentrationPoint(0, 1), 0.0);
    // Reference: first order, [A] = 0.5 exp(-t).
    EXPECT_NEAR(dlg.GetSimulation().GetConcentrationPoint(1, 0), 0.5 * std::exp(-1.0), 1e-3);
    double c = 0.0;
    // The cell is read back as a number, so the check does not depend on how many decimals the
    // grid shows.
    ASSERT_TRUE(LireNombreSaisi(t->GetCellText(1, 0), c));
    EXPECT_EQ(c, 0.5);
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(FormMecanismeTest, StoppedPointCalculationsKeepWhatWasTyped) {
    CommandLimits limites = GetCommandLimits();
    // With no delay between polls and a poll that answers yes each time, the stop comes before the
    // first row is finished, hence "0 ligne calculée sur 2".
    limites.progressEvery = std::chrono::milliseconds(0);
    const CommandLimits anciennes = SetCommandLimits(limites);
    const CommandInterruptPoll ancien = SetCommandInterruptPoll([] { return true; });
    CDLOGCalculMecanisme dlg;
    dlg.SetSimulation(Mecanisme({{"A -> B", "1"}}));
    CTableVariables* t = dlg.GetTable();
    t->SetCellText(0, 0, "2");
    t->SetCellText(0, 1, "1,5");
    dlg.OnCalculer();
    // Both settings are restored before the first ASSERT, which could otherwise leave them in
    // force for the next tests.
    SetCommandInterruptPoll(ancien);
    SetCommandLimits(anciennes);
    EXPECT_EQ(dlg.GetSimulation().GetNbPoints(), 0);
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_EQ(m_messages.Texts()[0], "Calcul interrompu par l'utilisateur (0 ligne calculée sur 2)");
    EXPECT_EQ(t->GetCellText(0, 0), "2");
    // The comma must survive: a cell rewritten from the parsed number would not keep the text as
    // typed.
    EXPECT_EQ(t->GetCellText(0, 1), "1,5");
    EXPECT_EQ(t->GetCellText(1, 0), "");
}

// Code 1 hides the step, 2 the constant and 3 both, as the expected cells show. The teacher's mode
// is restored in each turn, so the next mechanism is built outside student mode.
TEST_F(FormMecanismeTest, HiddenStepsInStudentMode) {
    struct Case {
        int code;
        const char* cellule0;
        const char* cellule1;
        bool lignesActives;
    };
    // Steps and constants are read back by row: under either hidden, the rows stay as they are.
    const Case cases[] = {{1, "Réaction cachée", "1.000", false},
                          {2, "A -> B", "Cachée", false},
                          {3, "Mécanisme caché !", "Cachée", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CMecanisme m = Mecanisme({{"A -> B", "1"}});
        m.LoadCache(c.code);
        // Set before the dialog is built and filled, so that the cells are written for a student.
        SetUserMode(kModeEleve);
        CDLOGCaracteristiquesMecanisme dlg;
        dlg.SetSimulation(m);
        EXPECT_EQ(dlg.GetGrille()->GetCellText(0, 0), c.cellule0);
        EXPECT_EQ(dlg.GetGrille()->GetCellText(1, 0), c.cellule1);
        auto* ajouter = dlg.findChild<QPushButton*>(QStringLiteral("1646"));
        EXPECT_EQ(ajouter->isEnabled(), c.lignesActives);
        // A click on a row does not bring the line buttons back.
        dlg.OnLigneChoisie(0);
        EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("1648"))->isEnabled(), c.lignesActives);
        dlg.findChild<QLineEdit*>(QStringLiteral("1683"))->setText(QStringLiteral("Renommé"));
        // The grid now holds placeholders such as "Cachée" in place of real data. Confirming must
        // take the new name and must not read those texts as a step or a constant.
        dlg.accept();
        EXPECT_EQ(dlg.GetSimulation().GetNom(), "Renommé");
        EXPECT_EQ(dlg.GetSimulation().GetEtapes().GetTexteEtape(0), "A -> B");
        EXPECT_DOUBLE_EQ(dlg.GetSimulation().GetEtapes().GetConstante(0), 1.0);
        SetUserMode(kModeProf);
    }
}

// A locked hidden cell refuses a paste, a cut and Delete as it refuses typing: it keeps its text, so that nothing
// looks edited that is not. The column the student may edit still takes them.
TEST_F(FormMecanismeTest, LockedHiddenCellsRefusePasteCutAndDelete) {
    // Columns are 0 for the step and 1 for the constant. Code 3 locks both, so it appears twice,
    // once for each locked column, with no free one.
    struct Case {
        int code;
        int verrouillee, libre; // columns; -1: none
    };
    const Case cases[] = {{1, 0, 1}, {2, 1, 0}, {3, 0, -1}, {3, 1, -1}};
    SetUserMode(kModeEleve);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " column " + std::to_string(c.verrouillee));
        CMecanisme m = Mecanisme({{"A -> B", "1"}});
        m.LoadCache(c.code);
        CDLOGCaracteristiquesMecanisme dlg;
        dlg.SetSimulation(m);
        CTableVariables* g = dlg.GetGrille();
        // The placeholder itself is the reference: after each key the cell must still show it.
        const std::string cachee = g->GetCellText(c.verrouillee, 0);
        // The Qt call takes row then column, the reverse of GetCellText, which takes column then
        // row.
        g->setCurrentCell(0, c.verrouillee);
        QApplication::clipboard()->setText(QStringLiteral("C -> D"));
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(c.verrouillee, 0), cachee);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(g->GetCellText(c.verrouillee, 0), cachee);
        QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(c.verrouillee, 0), cachee);
        // A paste over both columns writes only the free one.
        g->setCurrentCell(0, 0);
        // The tab separates two cells, so this paste covers step and constant in row 0. The locked
        // one must refuse its part without blocking the other.
        QApplication::clipboard()->setText(QStringLiteral("C -> D\t2"));
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g->GetCellText(c.verrouillee, 0), cachee);
        if (c.libre < 0) continue;
        // The free column receives its own part of the paste: "C -> D" if it is the step, "2" if
        // it is the constant.
        EXPECT_EQ(g->GetCellText(c.libre, 0), c.libre == 0 ? "C -> D" : "2");
        g->setCurrentCell(0, c.libre);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(g->GetCellText(c.libre, 0), "");
    }
    SetUserMode(kModeProf);
}

// The grid shows k2 = 0.0125 as "0.013": "Valider" without an edit, after another row was retyped, or after
// the rows were moved keeps 0.0125; only a retyped cell is read.
TEST_F(FormMecanismeTest, SetUpKeepsConstantsItShowsRounded) {
    CMecanisme m = Mecanisme({{"A -> B", "1"}, {"B -> C", "1"}});
    m.GetEtapes().SetConstante(1, 0.0125);
    // A case is an edit made on the open dialog, with the first step and the two constants
    // expected once it is confirmed.
    struct Case {
        const char* nom;
        std::function<void(CDLOGCaracteristiquesMecanisme&)> edition;
        const char* etape0;
        double k0, k1;
    };
    const Case cases[] = {
        {"sans modification", [](CDLOGCaracteristiquesMecanisme&) {}, "A -> B", 1.0, 0.0125},
        {"autre ligne retapée", [](CDLOGCaracteristiquesMecanisme& d) { d.GetGrille()->SetCellText(1, 0, "2"); },
         "A -> B", 2.0, 0.0125},
        {"lignes déplacées",
         [](CDLOGCaracteristiquesMecanisme& d) {
             d.OnLigneChoisie(1);
             d.OnMonter();
         },
         "B -> C", 0.0125, 1.0},
        {"cellule retapée", [](CDLOGCaracteristiquesMecanisme& d) { d.GetGrille()->SetCellText(1, 1, "0,013"); },
         "A -> B", 1.0, 0.013},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CDLOGCaracteristiquesMecanisme dlg;
        dlg.SetSimulation(m);
        EXPECT_EQ(dlg.GetGrille()->GetCellText(1, 1), "0.0125");
        c.edition(dlg);
        // Confirming must carry each constant along with its own step. After row 1 is moved up, "B
        // -> C" comes first with 0.0125 and "A -> B" second with 1.
        dlg.accept();
        const CCinetiqueFormelleListe& e = dlg.GetSimulation().GetEtapes();
        ASSERT_EQ(e.GetNbEtapes(), 2);
        EXPECT_EQ(e.GetTexteEtape(0), c.etape0);
        // Compared exactly, because a constant reread from a rounded text would differ by a small
        // amount that a tolerance could hide.
        EXPECT_EQ(e.GetConstante(0), c.k0);
        EXPECT_EQ(e.GetConstante(1), c.k1);
    }
}

// Checks the help context given for the form and its controls, then paints the page into an image
// to verify the colour of its top and bottom strips.
TEST_F(FormMecanismeTest, HelpContextsAndBanners) {
    struct Case {
        int control, contexte;
    };
    const Case cases[] = {{CFormMecanisme::kFormId, 21000}, {1121, 100}, {1961, 101}, {1705, 110}, {1112, 111},
                          {1113, 112}, {1116, 113}, {1110, 121}, {1109, 120}, {1915, 122}, {1914, 123},
                          {CFormMecanisme::kTempsMax, 21000}};
    for (const Case& c : cases)
        EXPECT_EQ(CFormMecanisme::HelpContextOf(c.control), c.contexte) << c.control;

    const CMecanisme m = Mecanisme({{"A -> B", "1"}});
    m_document->SetSimulation(KindSimulation::mecanisme, m);
    // A page of its own, out of the frame's stack, so that nothing lays it out again.
    CFormMecanisme p(m_frame.get());
    p.resize(900, 600);
    p.OnInitialUpdate();
    QImage image(900, 600, QImage::Format_RGB32);
    // Black differs from the expected colour, so a strip that was not painted cannot pass.
    image.fill(Qt::black);
    p.render(&image);
    // Middle of the width, two pixels below the top edge.
    EXPECT_EQ(QColor(image.pixel(450, 2)), QColor(255, 228, 204));
    // The bottom strip, right of its buttons.
    EXPECT_EQ(QColor(image.pixel(895, 596)), QColor(255, 228, 204));
}

// A mechanism whose family varies k1, k2 and k3 by table and whose surface varies k3, its rate constants
// hidden: a teacher edits both as if nothing were hidden; a student is shown neither the constants nor the
// surface's k3 range, and what he confirms leaves every stored value with its parameter.
TEST_F(FormMecanismeTest, StudentModeHoldsTheConstantsOutOfTheFamilyAndSurfaceDialogs) {
    // The mechanism comes from a saved document and is copied out of it, so each case can start
    // again from the same stored family and surface.
    CMolvariaDoc fichier;
    ASSERT_TRUE(fichier.OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/MecanismeReseau3DMemorise.mvr"));
    const auto* stocke = fichier.GetStoredStudy<CMecanisme>(KindSimulation::mecanisme, 0);
    ASSERT_NE(stocke, nullptr);
    CMecanisme mecanisme = *stocke;
    // Code 2 hides the rate constants and leaves the steps visible.
    ASSERT_TRUE(mecanisme.SetCache(2));
    // A copy taken before any dialog opens, used as the reference for every stored value.
    const CDataReseau familleStockee = mecanisme.GetReseau();
    ASSERT_EQ(familleStockee.GetMode(), CDataReseau::kModeTableau);
    ASSERT_EQ(familleStockee.GetTableau().GetNbColonnes(), 6);
    // Gives the surface a range on k3, parameter 2 counting from 0, that starts at 0.05. The
    // teacher must see that start as "0.050" and the student must not.
    mecanisme.GetReseau3D().SetParametreYNombre("k3", 2, 0.05, 0.5, 3);

    // Collects the entries of a list in order; a null combo gives an empty list, which then fails
    // the comparison instead of crashing.
    const auto items = [](const QComboBox* combo) {
        std::vector<std::string> textes;
        for (int i = 0; combo && i < combo->count(); ++i)
            textes.push_back(combo->itemText(i).toStdString());
        return textes;
    };
    struct Cas {
        const char* nom;
        int mode;
        std::vector<std::string> parametres;
        std::vector<std::string> colonnes;
        const char* choixSurface;
        const char* debutSurface;
    };
    const std::vector<std::string> tous = {"k1", "k2", "k3", "[A]", "[B]", "[C]"};
    const std::vector<std::string> especes = {"[A]", "[B]", "[C]"};
    const auto liste = [](const std::vector<std::string>& noms) {
        std::vector<std::string> l = {"???"};
        l.insert(l.end(), noms.begin(), noms.end());
        l.push_back(CDLOGReseau::kParametresAvances);
        return l;
    };
    // A student's lists name the hidden constants in their place, greyed; the grid shows none of them.
    const std::vector<std::string> nommes = {"k1 (cachée)", "k2 (cachée)", "k3 (cachée)", "[A]", "[B]", "[C]"};
    // The student's surface opens with "0.000" where the teacher reads "0.050", so the start of
    // the hidden range is not given away.
    const Cas cas[] = {{"teacher", kModeProf, liste(tous), tous, "k3", "0.050"},
                       {"student", kModeEleve, liste(nommes), especes, "k3 (cachée)", "0.000"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Puts the same mechanism back in the document for each case, so what the teacher
        // confirmed does not reach the student's turn.
        CFormMecanisme& p = page(&mecanisme);
        SetUserMode(c.mode);
        std::vector<std::string> parametres, colonnes, premiereLigne;
        {
            ScopedDialogRunner valider([&](QDialog& d) {
                auto* dlg = dynamic_cast<CDLOGReseauMecanisme*>(&d);
                if (!dlg) return static_cast<int>(QDialog::Rejected);
                parametres = items(dynamic_cast<QComboBox*>(dlg->Controle(CDLOGReseau::kIdChoix)));
                for (int col = 0; col < dlg->GetGrille()->GetNumberCols(); ++col) {
                    colonnes.push_back(dlg->GetGrille()->HeadingText(Qt::Horizontal, col).toStdString());
                    premiereLigne.push_back(dlg->GetGrille()->GetCellText(col, 0));
                }
                // Confirmed without an edit, which must write back the same family even when half
                // of its columns were not shown.
                d.accept();
                return d.result();
            });
            p.OnReseau();
        }
        EXPECT_EQ(parametres, c.parametres);
        EXPECT_EQ(colonnes, c.colonnes);
        ASSERT_EQ(premiereLigne.size(), c.colonnes.size());
        // The columns shown hold their own parameter's values.
        const int premiere = static_cast<int>(tous.size() - c.colonnes.size());
        // The shown columns are the last ones of the stored table: the teacher's six start at 6 -
        // 6 = 0, the student's three at 6 - 3 = 3. A shift here would put a constant's value under
        // a species.
        for (std::size_t col = 0; col < premiereLigne.size(); ++col)
            EXPECT_DOUBLE_EQ(std::stod(premiereLigne[col]),
                             familleStockee.GetValeurTableau(0, premiere + static_cast<int>(col)))
                << c.colonnes[col];
        const CDataReseau& famille = p.Simulation().GetReseau();
        EXPECT_EQ(famille.GetNomParametre(), familleStockee.GetNomParametre());
        ASSERT_EQ(famille.GetTableau().GetNbColonnes(), 6);
        // All six columns are compared, the hidden ones included: the values confirmed from three
        // visible columns must not have slid into those of k1, k2 and k3.
        for (int l = 0; l < famille.GetTableau().GetNbLignes(); ++l)
            for (int col = 0; col < 6; ++col)
                EXPECT_DOUBLE_EQ(famille.GetValeurTableau(l, col), familleStockee.GetValeurTableau(l, col))
                    << "row " << l << ", " << tous[static_cast<std::size_t>(col)];

        std::string choix, debut;
        {
            ScopedDialogRunner valider([&](QDialog& d) {
                auto* dlg = dynamic_cast<CDLOGGraphe3DMecanisme*>(&d);
                if (!dlg) return static_cast<int>(QDialog::Rejected);
                choix = dlg->GetParametre()->currentText().toStdString();
                debut = dlg->Champ(3049)->text().toStdString();
                // The student varies [B], the second species he is shown.
                if (c.mode == kModeEleve) dlg->GetParametre()->setCurrentIndex(5);
                // By now the student has chosen position 5, [B], while the teacher keeps k3.
                dlg->accept();
                return dlg->result();
            });
            p.OnGraphe3D();
        }
        EXPECT_EQ(choix, c.choixSurface);
        EXPECT_EQ(debut, c.debutSurface);
        std::string nom;
        int id = -1;
        double de = 0.0, a = 0.0, pas = 0.0;
        // The student's choice must be stored as id 4, counting k1, k2, k3, [A], [B] from 0, one
        // less than its position in the list.
        p.Simulation().GetReseau3D().GetParametreY(nom, id, de, a, pas);
        EXPECT_EQ(nom, c.mode == kModeEleve ? "[B]" : "k3");
        EXPECT_EQ(id, c.mode == kModeEleve ? 4 : 2);
        std::vector<std::string> n, labels, unites;
        std::vector<int> codes;
        std::vector<double> valeurs;
        mecanisme.GetParametresVariables(n, labels, unites, codes, valeurs);
        // The list of values kept with the surface must still match the mechanism's own
        // parameters, hidden constants included.
        EXPECT_EQ(p.Simulation().GetReseau3D().GetListeValeurs(), valeurs);
        // Back to teacher mode before the next case and for the tests that follow.
        SetUserMode(kModeProf);
    }
}
