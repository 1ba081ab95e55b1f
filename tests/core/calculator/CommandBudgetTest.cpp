/*
 * Drives calculator commands into their limits and checks that they stop with a message saying how
 * far they got, and keep what was computed. The fixture's Run hands a line to ExecuteCommande, and
 * GrapheTest records the curves that come out. Limits, interrupt poll and progress sink are set
 * through free functions, not on the calculator, so they must be in place before the command runs
 * and be put back afterwards. Two tests go below the commands or beside them: one uses
 * CCommandBudget directly to see who owns the progress bar, the other calls ComputeCourbeFormule.
 */
#include "core/calculator/CommandBudget.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/GrapheConsole.h"
#include "core/calculator/ScriptFrame.h"
#include "core/numeric/Matrice.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/app/Progress.h"
#include "core/simulation/Simulation.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

// Keeps a copy of each matrix of points it receives, so a test can count curves and points once
// the command has returned.
class GrapheTest : public GrapheConsole {
public:
    void UpdateGraphe(int, int, const std::string&) override {}
    void AddCourbesMatrice(int, const matrice& points) override { courbes.push_back(points); }
    std::vector<matrice> courbes;
};

// Records progress reports for as long as it lives: the constructor installs it and keeps the
// former sink, which the destructor puts back. Nested recorders must therefore be destroyed in
// reverse order of creation.
class ProgressRecorder : public CProgressSink {
public:
    ProgressRecorder() : m_previous(SetProgressSink(this)) {}
    ~ProgressRecorder() override { SetProgressSink(m_previous); }
    void SetProgress(int position, int range) override { reports.emplace_back(position, range); }
    std::vector<std::pair<int, int>> reports;

private:
    CProgressSink* m_previous;
};

// Installs limits (and a poll) for one test, and puts the previous ones back.
class CommandBudgetTest : public ::testing::Test {
protected:
    void Limit(std::int64_t steps, std::chrono::milliseconds time, std::chrono::milliseconds progressEvery) {
        CommandLimits limits;
        limits.steps = steps;
        limits.time = time;
        limits.progressEvery = progressEvery;
        SetCommandLimits(limits);
    }
    // The user presses Esc as soon as the first progress is shown.
    void StopAtFirstPoll() {
        // The function answers true, which asks the command to stop, and counts how often it was
        // asked. It holds a pointer to the fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        SetCommandInterruptPoll([this] {
            ++m_polls;
            return true;
        });
        // A progress interval of 0 makes the first report, and with it the poll, due at once
        // instead of after a delay that a quick command would never reach.
        Limit(CommandLimits::kDefaultSteps, CommandLimits::kDefaultTime, std::chrono::milliseconds(0));
    }
    void TearDown() override {
        SetCommandLimits(m_previous);
        SetCommandInterruptPoll(nullptr);
    }
    // Drops the numeric value of the command, as these tests look at the answer and the code.
    std::string Run(const std::string& line, int& code) {
        bool hasValue = false;
        double value = 0.0;
        return m_calc.ExecuteCommande(m_graphe, line, code, hasValue, value);
    }

    // Read while the fixture is being built, before a test changes the limits, so TearDown
    // restores those that were in force.
    CommandLimits m_previous = GetCommandLimits();
    ScriptFrame m_frame;
    // Takes the address of m_frame, which must stay declared above it: members are built in order
    // of declaration and destroyed in reverse, so the frame outlives the calculator.
    CCalculateur m_calc{nullptr, &m_frame};
    GrapheTest m_graphe;
    int m_polls = 0;
};

// The kept input: a function costing about 1.6 million steps, plotted on 10,001 points. Under a budget for
// the whole command of 5 million steps the plot ends after a few points with the message, and shows them.
TEST_F(CommandBudgetTest, SlowPlotEndsOnTheCommandBudgetWithWhatWasDone) {
    const std::vector<std::uint8_t> input =
        ReadFileBytes(std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/calculator/plot-10000-slow-points");
    ASSERT_FALSE(input.empty());
    ASSERT_EQ(input[0], 0) << "mode byte of the calculator page";
    // Leaves out the mode byte. The part before the first line feed is run first and must succeed,
    // as the second part, the plot, needs the function it sets up.
    const std::string text(input.begin() + 1, input.end());
    const std::size_t newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    // No time limit that a slow machine (or a sanitizer build) could reach first.
    Limit(5'000'000, std::chrono::hours(1), CommandLimits{}.progressEvery);

    int code = -1;
    Run(text.substr(0, newline), code);
    ASSERT_EQ(code, 0);
    const std::string answer = Run(text.substr(newline + 1), code);
    EXPECT_EQ(code, kCalcErreurScript);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(answer, match,
                                 std::regex("Calcul interrompu : nombre maximal d'étapes atteint \\(tracé : "
                                            "([0-9]+) points? calculés? sur 10001\\)")))
        << answer;
    // At about 1.6 million steps a point, 5 million steps cover some three points, since the
    // budget is shared by the whole plot and not renewed for each point. The bound of 10 leaves
    // room for changes in the cost of a step.
    const int done = std::stoi(match[1].str());
    EXPECT_GE(done, 1);
    EXPECT_LT(done, 10);
    ASSERT_EQ(m_graphe.courbes.size(), 1u);
    EXPECT_EQ(m_graphe.courbes[0].GetNbColonnes(), done) << "the points computed are plotted";
}

TEST_F(CommandBudgetTest, EachCommandStopsOnTimeOrEscWithWhatItDid) {
    struct Case {
        const char* name;
        bool esc; // else the time is up at once
        const char* line;
        const char* answer;
    };
    // One point or one bisection is finished before the stop, even with no time at all, so each
    // message has something to report. The totals count one point more than asked: points=1000
    // gives 1001.
    const Case cases[] = {
        {"plot, time", false, "Plot(x^2, x=0..1)",
         "Calcul interrompu : durée maximale atteinte (tracé : 1 point calculé sur 51)"},
        {"plot, Esc", true, "Plot(x^2, x=0..1, points=1000)",
         "Calcul interrompu par l'utilisateur (tracé : 1 point calculé sur 1001)"},
        // f(0) = -2 and f(1) = -1: the first bisection keeps [1, 2].
        {"solve, Esc", true, "Solve(x^2-2, x, 0, 2)",
         "Calcul interrompu par l'utilisateur (résolution : 1 dichotomie faite, solution entre 1.000 et "
         "2.000)"},
        {"solve, digits beyond any double", true, "Solve(x^2-2, x, 0, 2, 2000000000)",
         "Calcul interrompu par l'utilisateur (résolution : 1 dichotomie faite, solution entre 1.000 et "
         "2.000)"},
        {"solve, time", false, "Solve(x^2-2, x, 0, 2)",
         "Calcul interrompu : durée maximale atteinte (résolution : 1 dichotomie faite, solution entre 1.000 "
         "et 2.000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_graphe.courbes.clear();
        if (c.esc)
            StopAtFirstPoll();
        else
            Limit(CommandLimits::kDefaultSteps, std::chrono::milliseconds(0), CommandLimits{}.progressEvery);
        int code = -1;
        EXPECT_EQ(Run(c.line, code), c.answer);
        EXPECT_EQ(code, kCalcErreurScript);
        // A poll left in place would also stop the next case, and a case meant to run out of time
        // could then answer with the message for Esc.
        SetCommandInterruptPoll(nullptr);
    }
}

TEST_F(CommandBudgetTest, ProgressIsShownThenEnded) {
    ProgressRecorder progress;
    StopAtFirstPoll();
    int code = -1;
    Run("Plot(x, x=0..1, points=9)", code);
    EXPECT_EQ(m_polls, 1);
    // Ten points are due for points=9. The first is reported as 1 of 10, then position -1 ends the
    // display, which must happen on an interrupted command too.
    const std::vector<std::pair<int, int>> expected = {{1, 10}, {-1, 10}};
    EXPECT_EQ(progress.reports, expected);
}

// A budget run inside a study's computation (a kinetics run) leaves the bar to the study: its rows and the
// study's percentages would pull the bar back and forth. The study's end gives the bar back to the commands that
// follow.
TEST_F(CommandBudgetTest, ARunInsideAStudyLeavesTheBarToTheStudy) {
    ProgressRecorder progress;
    Limit(CommandLimits::kDefaultSteps, std::chrono::hours(1), std::chrono::milliseconds(0));
    CSimulation etude;
    etude.InitProgression(2);
    {
        // The inner block destroys this budget before the study goes on. With an interval of 0 its
        // Continue would report 150 of 200 if it had the bar.
        CCommandBudget run(200);
        EXPECT_TRUE(run.Continue(150));
    }
    etude.NextPasse();
    etude.EndProgression();
    {
        CCommandBudget commande(10);
        EXPECT_TRUE(commande.Continue(3));
    }
    // The study gives 0, then 50 after one of its two passes, then -1 at its end; nothing comes
    // from the run inside it. The later command reports 3 of 10 and closes with -1 when its block
    // ends.
    const std::vector<std::pair<int, int>> expected = {{0, 100}, {50, 100}, {-1, 100}, {3, 10}, {-1, 10}};
    EXPECT_EQ(progress.reports, expected);
}

TEST_F(CommandBudgetTest, CurveFormulaCountsTheRowsLeftAsFailures) {
    MessageRecorder messages;
    StopAtFirstPoll();
    matrice donnees(100, 1);
    for (int r = 0; r < 100; ++r)
        donnees.GetElement(r, 0) = r;
    std::vector<double> xo;
    std::vector<double> yo;
    // One row is computed before the poll stops the work, so the 99 others are returned as
    // failures and the output holds a single point. The return value being a count, the
    // explanation goes out as a message, which the recorder catches.
    EXPECT_EQ(m_calc.ComputeCourbeFormule("2*v", xo, yo, donnees, {"v"}, {}, {}), 99);
    EXPECT_EQ(xo.size(), 1u);
    EXPECT_EQ(
        messages.Texts(),
        std::vector<std::string>{"Calcul interrompu par l'utilisateur (courbe : 1 ligne calculée sur 100)"});
}

TEST_F(CommandBudgetTest, QuickCommandsAreUntouched) {
    int code = -1;
    EXPECT_EQ(Run("Plot(x^2, x=0..1)", code), "Tracé de la fonction valide");
    EXPECT_EQ(code, 0);
    ASSERT_EQ(m_graphe.courbes.size(), 1u);
    EXPECT_EQ(m_graphe.courbes[0].GetNbColonnes(), 51);
}

} // namespace
