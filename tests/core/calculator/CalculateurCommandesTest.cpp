/*
 * Sends typed command lines to the calculator and checks the answer text, the result code and,
 * where one is expected, the numeric value. The fixture's run helper passes each line to one
 * calculator, which lives as long as the test, so definitions made by one line are there for the
 * next. Plot requests go to a recording graph instead of a real one, and its two lists show what
 * was asked and in which order. The tests go from plain expressions to plotting, equation solving,
 * chemistry functions and very long or malformed lines. Those on molar masses first open the main
 * database and install it globally, then withdraw it before the fixture is destroyed.
 */
#include "core/calculator/Calculateur.h"
#include "core/calculator/GrapheConsole.h"
#include "core/calculator/ScriptFrame.h"
#include "core/app/Databases.h"
#include "core/numeric/Matrice.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What Plot asked of the document's first graph.
class GrapheTest : public GrapheConsole {
public:
    // One request to the graph other than a curve. The code tells which: in these tests 10 carries
    // the title from the variable, 11 the title from the "y=" side, 0 comes from "nouveau" and 1
    // from "effacer".
    struct Update {
        int graphe, code;
        std::string texte;
    };
    // Both lists keep the order of the calls and grow until the test assigns a fresh GrapheTest,
    // so a test that counts entries after several runs must reset or add them up.
    std::vector<Update> updates;
    std::vector<matrice> courbes;

    void UpdateGraphe(int graphe, int code, const std::string& texte) override {
        updates.push_back({graphe, code, texte});
    }
    // A curve is a matrix with one column per point: row 0 holds the abscissas, row 1 the values.
    // The matrix is stored by value, so the tests can read it after the command has returned.
    void AddCourbesMatrice(int graphe, const matrice& points) override {
        EXPECT_EQ(graphe, 0);
        courbes.push_back(points);
    }
};

// The code starts at -1, which no test expects, so a command that leaves it unset cannot pass for
// a success (0).
struct Result {
    std::string answer;
    int code = -1;
    bool hasValue = false;
    double value = 0;
};

// GoogleTest builds a new fixture for each test, so the calculator and the recorded graph start
// afresh, but cases in one table share them and may depend on earlier rows.
class Console : public ::testing::Test {
protected:
    Result run(const std::string& line) {
        Result r;
        r.answer = m_calc.ExecuteCommande(m_graphe, line, r.code, r.hasValue, r.value);
        return r;
    }

    // Declared before m_calc, which receives its address: the frame is built first and destroyed
    // last.
    ScriptFrame m_frame;
    CCalculateur m_calc{nullptr, &m_frame};
    GrapheTest m_graphe;
};

TEST_F(Console, ExpressionsAndParentheses) {
    struct Case {
        const char* line;
        const char* answer;
        int code;
        bool hasValue;
        double value;
    };
    // The order of the rows matters: "a_c = 2" must run before "a_c*1,5", which reads the comma as
    // a decimal point and gives 2 * 1.5 = 3. In the same way f_c is defined one row before its
    // call.
    const Case cases[] = {
        {"2 * 3", "6", 0, true, 6},
        {"1/3", "0.333333", 0, true, 1.0 / 3.0},
        {"a_c = 2", "a_c = 2", 0, true, 2},
        {"a_c*1,5", "3", 0, true, 3},
        {"(1+2", "Il y a plus de parenthèse ( que de parenthèse )", 1012, false, 0},
        {"1+2)", "Il y a plus de parenthèse ) que de parenthèse (", 1011, false, 0},
        {"", "Le corps de la fonction est vide", 1000, false, 0},
        {"   ", "Le corps de la fonction est vide", 1000, false, 0},
        // Blanks go first: a definition still runs, the keywords get theirs back.
        {"function f_c(x) {return x*3;}", " f_c(x)  =  return x*3 ", 0, false, 0},
        {"f_c(2)", "6", 0, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result r = run(c.line);
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.hasValue, c.hasValue);
        // The answer text is rounded ("0.333333") while the value keeps full precision, so the two
        // are checked apart.
        EXPECT_DOUBLE_EQ(r.value, c.value);
    }

    // A line the script language refuses answers with its message, and code 0.
    const Result r = run("1+");
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.hasValue);
    EXPECT_FALSE(r.answer.empty());
    EXPECT_EQ(r.answer[0], ' ');
}

TEST_F(Console, ResetWordsOnlyAsWholeLines) {
    // The three words cover lower case, capitals and surrounding blanks.
    for (const char* line : {"reset", "RAZ", " effacer "}) {
        SCOPED_TRACE(line);
        const Result r = run(line);
        EXPECT_EQ(r.code, kCalcReset);
        EXPECT_EQ(r.answer, "Erreur inconnue");
    }
    // A name holding one of the words is an ordinary name.
    const Result r = run("effacer_tout=4");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.answer, "effacer_tout = 4");
    EXPECT_EQ(run("hazard=1").code, 0);
}

TEST_F(Console, Plot) {
    Result r = run("Plot(x^2, x=0..1)");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.answer, "Tracé de la fonction valide");
    ASSERT_EQ(m_graphe.courbes.size(), 1u);
    const matrice& m = m_graphe.courbes[0];
    // The sizes are asserted, not just expected, because the reads below would go outside a
    // smaller matrix.
    ASSERT_EQ(m.GetNbLignes(), 2);
    // Without a count of points the range is cut into 50 intervals, which makes 51 points, both
    // bounds included.
    ASSERT_EQ(m.GetNbColonnes(), 51);
    EXPECT_EQ(m.GetElement(0, 50), 1.0);
    for (int j = 0; j < 51; ++j) {
        // Every point at full precision: x^2 of the abscissa itself, not of its 3-digit text.
        const double x = m.GetElement(0, j);
        EXPECT_NEAR(x, j / 50.0, 1e-15);
        EXPECT_DOUBLE_EQ(m.GetElement(1, j), x * x);
    }
    // The only title comes from "x=" in the range; an expression without "y=" sends none for the
    // other axis.
    ASSERT_EQ(m_graphe.updates.size(), 1u);
    EXPECT_EQ(m_graphe.updates[0].code, 10);
    EXPECT_EQ(m_graphe.updates[0].texte, "x");

    // Aliases, axis titles, a count of points; a negative value enters in brackets: (-2)^2 = 4.
    m_graphe = {};
    r = run("tracer(y=t^2,t=-2..2,points=4)");
    EXPECT_EQ(r.code, 0);
    // The expression is handled before the range, so the "y" title is recorded first.
    ASSERT_EQ(m_graphe.updates.size(), 2u);
    EXPECT_EQ(m_graphe.updates[0].code, 11);
    EXPECT_EQ(m_graphe.updates[0].texte, "y");
    EXPECT_EQ(m_graphe.updates[1].code, 10);
    EXPECT_EQ(m_graphe.updates[1].texte, "t");
    ASSERT_EQ(m_graphe.courbes.size(), 1u);
    // points=4 counts intervals: the step is (2 - (-2)) / 4 = 1 and the abscissas are -2, -1, 0, 1
    // and 2. Column 0 is therefore (-2)^2 = 4 and column 2 is 0.
    ASSERT_EQ(m_graphe.courbes[0].GetNbColonnes(), 5);
    EXPECT_EQ(m_graphe.courbes[0].GetElement(1, 0), 4.0);
    EXPECT_EQ(m_graphe.courbes[0].GetElement(1, 2), 0.0);

    // Points that cannot be evaluated are left out: sqrt of a negative value.
    m_graphe = {};
    EXPECT_EQ(run("Plot(sqrt(x),-1..1)").code, 0);
    ASSERT_EQ(m_graphe.courbes.size(), 1u);
    // The step is 2 / 50 = 0.04, so columns 0 to 24 would be negative and are dropped. The 26 that
    // remain run from 0 to 1, both included.
    EXPECT_EQ(m_graphe.courbes[0].GetNbColonnes(), 26);

    // A reversed range gives an empty curve, a range of zero width one point.
    m_graphe = {};
    EXPECT_EQ(run("Plot(x,2..1)").answer, "Tracé de la fonction valide");
    // No reset since the line before, so this curve is added as the second one.
    EXPECT_EQ(run("Plot(x,1..1)").code, 0);
    ASSERT_EQ(m_graphe.courbes.size(), 2u);
    EXPECT_EQ(m_graphe.courbes[0].GetNbColonnes(), 0);
    EXPECT_EQ(m_graphe.courbes[1].GetNbColonnes(), 1);

    // The count of points is bounded.
    m_graphe = {};
    EXPECT_EQ(run("Plot(x,0..1,pts=100000000)").code, 0);
    ASSERT_EQ(m_graphe.courbes.size(), 1u);
    // The request is cut down to 10000 intervals, hence 10001 points, and still succeeds.
    EXPECT_EQ(m_graphe.courbes[0].GetNbColonnes(), 10001);

    m_graphe = {};
    EXPECT_EQ(run("Plot(x,0..1,effacer)").code, 0);
    EXPECT_EQ(m_graphe.updates[0].code, 1);
}

TEST_F(Console, PlotFailures) {
    struct Case {
        const char* line;
        const char* answer;
        // Codes the graph has already received when the command fails. A failure does not take
        // them back, as the "nouveau" row shows with its 0.
        std::vector<int> updates;
    };
    const Case cases[] = {
        {"Plot(x^2)", "Il manque des paramètres à la fonction de tracé", {}},
        // The reset of "nouveau" comes before the bounds are read.
        {"Plot(x,inconnu..1,nouveau)", "Minimum de la variable non compréhensible", {0}},
        {"Plot(x,0..inconnu)", "Maximum de la variable non compréhensible", {}},
        {"Plot(x,0)", "Maximum de la variable non compréhensible", {}},
        {"Plot(f(a,b),0..1)", "Paramètre variable non précisé dans l'appel de la la fonction", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_graphe = {};
        const Result r = run(c.line);
        EXPECT_EQ(r.code, kCalcErreurScript);
        EXPECT_EQ(r.answer, c.answer);
        std::vector<int> codes;
        for (const auto& u : m_graphe.updates)
            codes.push_back(u.code);
        EXPECT_EQ(codes, c.updates);
        // A failed plot adds no curve, not even an empty one.
        EXPECT_TRUE(m_graphe.courbes.empty());
    }
}

TEST_F(Console, PlotOfAnEndlessFunctionStops) {
    // Defining the function succeeds because its body does not run yet; the endless loop only
    // starts when Plot evaluates the first point.
    ASSERT_EQ(run("function sansfin_p(x) {while(1); return x;}").code, 0);
    const Result r = run("Plot(sansfin_p(x),0..1)");
    // The step limit ends the whole plot at the first point instead of being met again for the
    // other 50, hence "0 point" out of 51 and no curve.
    EXPECT_EQ(r.code, kCalcErreurScript);
    EXPECT_EQ(r.answer,
              "Calcul interrompu : nombre maximal d'étapes atteint (tracé : 0 point calculé sur 51)");
    EXPECT_TRUE(m_graphe.courbes.empty());
}

TEST_F(Console, HostileLinesEndWithAnAnswer) {
    std::string longLine;
    // 200000 times "1+": with a final "1" it is a valid sum of 200001 ones, without it a line that
    // ends on an operator.
    for (int i = 0; i < 200000; ++i)
        longLine += "1+";
    std::string nested = std::string(20000, '(') + "1" + std::string(20000, ')');
    std::string binary;
    // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
    // Byte 0 is left out here and has a line of its own below.
    for (int b = 1; b < 256; ++b)
        binary += static_cast<char>(b);
    // The length 4 given with "2\0+3" is needed: built from the pointer alone, the string would
    // stop at the null byte and hold only "2".
    const std::string lines[] = {longLine + "1",
                                 longLine,
                                 nested,
                                 binary,
                                 std::string("2\0+3", 4),
                                 "Plot(" + nested + ",0..1)",
                                 "Solve(" + nested + "=1,x,0,1)",
                                 "SecondDegre(" + longLine + "1,1,1)",
                                 "M(" + std::string(100000, 'M') + ")",
                                 "ea(ea(ea(ea(1,2,3,4),2,3,4),2,3,4),2,3,4)",
                                 "10^400",
                                 "1/0"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 40));
        const Result r = run(line);
        // Neither code nor value is checked: the rule is that the line comes back with some text,
        // whether result or error.
        EXPECT_FALSE(r.answer.empty());
    }
    // The long sum is also computed in full, neither cut short nor refused for its length.
    EXPECT_EQ(run(longLine + "1").value, 200001);
}

TEST_F(Console, Solve) {
    struct Case {
        const char* line;
        double root;
        // Interval width times 10^-d, where d is the optional fifth parameter: 2 * 10^-8 = 2e-8 in
        // the first row. Rows without it expect d = 5, so a width of 5 gives 5e-5. With d = 0 the
        // tolerance is the whole interval and the first midpoint, 1, is the answer.
        double tolerance;
        // Null where only the value is compared.
        const char* answer;
    };
    // Reference: the roots of the equations, sqrt(2) = 1.41421356237...
    const Case cases[] = {
        // The tolerance is 10^-d of the interval: the full-precision points reach it.
        {"Solve(x*x=2,x,0,2,8)", std::sqrt(2.0), 2e-8, "Solution trouvée : 1.414"},
        {"résoudre(x^3-8,x,0,5)", 2, 5e-5, "Solution trouvée : 2.000"},
        {"Solve(x-1,x,2,0)", 1, 2e-5, "Solution trouvée : 1.000"},
        {"solve(x*x=2,x,0,2,0)", 1, 0, "Solution trouvée : 1.000"},
        // Bounds are plain numbers: sqrt(2) reads as 0.
        {"Solve(x,x,sqrt(2),3)", 0, 3e-5, nullptr},
        // A precision finer than doubles ends where no double is left between the bounds.
        {"Solve(x*x=2,x,0,2,400)", std::sqrt(2.0), 1e-15, "Solution trouvée : 1.414"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result r = run(c.line);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.hasValue);
        EXPECT_NEAR(r.value, c.root, c.tolerance);
        if (c.answer) {
            EXPECT_EQ(r.answer, c.answer);
        }
    }
}

TEST_F(Console, SolveFailures) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // Four or five parameters are accepted, so three and six fail. For x*x+1 the bounds give 2 and
    // 5, both positive, and bisection has no sign change to follow. 1e999 overflows a double and
    // is refused like text that is no number.
    const Case cases[] = {
        {"Solve(x,x,0)", "Il manque des paramètres pour cette résolution"},
        {"Solve(x,x,0,1,2,3)", "Il y a trop de paramètres pour cette résolution"},
        {"Solve(inconnue(x),x,0,1)", "Interprétation de la fonction ou de l'expression non possible"},
        {"Solve(x*x+1,x,-1,2)",
         "La fonction (ou l'expression) a le même signe pour le minimum et le maximum ; la résolution par "
         "dichotomie n'est donc pas possible (essayez, peut-être, de changer les bornes)!"},
        {"Solve(x,x,1e999,2)", "Interprétation de la fonction ou de l'expression non possible"},
        // Commas separate the parameters: here the variable is "5" and the bounds are not numbers.
        {"Solve(t^2=0,5,t,0,1)", "Interprétation de la fonction ou de l'expression non possible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result r = run(c.line);
        EXPECT_EQ(r.code, kCalcErreurScript);
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_FALSE(r.hasValue);
    }
}

TEST_F(Console, ChemistryFunctions) {
    // Reference: Ea = R T1 T2 ln(k1/k2) / (T1 - T2) = 8.314 * 300 * 310 * ln(1/2) / (-10) = 53594.3 J/mol.
    const double ea = 8.314 * 300 * 310 * std::log(0.5) / -10.0;
    struct Case {
        const char* line;
        const char* answer;
        // The codes follow a pattern: 1020 plus the number of parameters the function needs when
        // the count is wrong (1024 for four), and 1030 to 1033 for a bad first to fourth
        // parameter.
        int code;
        // The value stays in J/mol although the text is in kJ/mol: 53594.3 is shown as "53.6
        // kJ/mol". Failures leave it at 0.
        double value;
    };
    const Case cases[] = {
        {"EnergieActivation_f(300,310,1,2)", "53.6 kJ/mol", 0, ea},
        {"ea_F(300, 310, 1, 2)", "53.6 kJ/mol", 0, ea},
        {"DeltaRH0_f(300,310,1,2)", "53.6 kJ/mol", 0, ea},
        {"EA_f(300,300,1,2)", "Les températures doivent être différentes", kCalcMessageDetaille, 0},
        {"EA_f(300,310,0,2)", "Erreur dans le troisième paramètre de la fonction", 1032, 0},
        {"EA_f(300,-310,1,2)", "Erreur dans le second paramètre de la fonction", 1031, 0},
        {"EA_f(300,310,1)", "La fonction appelée doit avoir quatre paramètres", 1024, 0},
        // w = x MA / (x MA + (1 - x) MB) = 9 / (9 + 23)
        {"MolaireVersMassique_f(0.5,18,46)", "Fraction massique en A :0.281", 0, 9.0 / 32.0},
        {"MassiqueVersMolaire_f(9/32,18,46)", "Fraction molaire en A :0.500", 0, 0.5},
        {"MolaireVersMassique_f(1.5,18,46)", "Erreur dans le premier paramètre de la fonction", 1030, 0},
        {"MassiqueVersMolaire_f(0.5,18,0)", "Erreur dans le troisième paramètre de la fonction", 1032, 0},
        {"MassiqueVersMolaire_f(0.5,18)", "La fonction appelée doit avoir trois paramètres", 1023, 0},
        // Lever rule: q1 = n (x2 - x) / (x2 - x1) = 10 * 0.2 / 0.4
        {"MomentChimique_f(10,0.4,0.2,0.6)", "Quantité de matière (ou masse) de la phase 1 : 5.000", 0, 5},
        {"MomentChimique_f(10,0.4,0.3,0.3)",
         "Les fractions molaires (massiques) des phases 1 et 2 doivent être différentes", 1999, 0},
        {"MomentChimique_f(10,0.9,0.2,0.6)",
         "La fraction molaire(massique) du système doit être comprise entre celles des phases 1 et 2", 1999,
         0},
        {"MomentChimique_f(0,0.4,0.2,0.6)", "Erreur dans le premier paramètre de la fonction", 1030, 0},
        {"MomentChimique_f(10,0.4,0.2,1.6)", "Erreur dans le quatrième paramètre de la fonction", 1033, 0},
        // Only the command runs; the rest of the line is not evaluated.
        {"EA_f(300,310,1,2)+inconnu", "53.6 kJ/mol", 0, ea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result r = run(c.line);
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.hasValue, c.code == 0);
        // The tolerance is relative, with a floor of 1 so that it does not vanish for the
        // failures, whose value is 0. For ea it comes to about 5e-5, for the fractions to 1e-9.
        EXPECT_NEAR(r.value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value)));
    }
}

TEST_F(Console, InlineChemistryAtFullPrecision) {
    struct Case {
        const char* line;
        double value;
    };
    const double ea = 8.314 * 300 * 310 * std::log(0.5) / -10.0;
    // Without the _f ending the call is replaced by its number and the rest of the line is
    // evaluated. In the second row, 10 * 0.2 / 0.4 = 5 and 10 * 0.1 / 0.4 = 2.5 add up to 7.5. A
    // rounded fraction would show in the first: 2 * 0.281 = 0.562 instead of 0.5625.
    const Case cases[] = {
        {"2*MolaireVersMassique(0.5,18,46)", 2 * 9.0 / 32.0},
        {"MomentChimique(10,0.4,0.2,0.6)+MomentChimique(10,0.5,0.2,0.6)", 7.5},
        {"ea(300,310,1,2)/1000", ea / 1000},
        {"1-momentchimique(10,0.4,0.2,0.6)", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result r = run(c.line);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.hasValue);
        EXPECT_DOUBLE_EQ(r.value, c.value);
    }
    // A failing call stops the line with its own message.
    struct Failure {
        const char* line;
        int code;
        const char* answer;
    };
    const Failure failures[] = {
        {"2*EnergieActivation(300,300,1,2)", kCalcMessageDetaille,
         "Les températures doivent être différentes"},
        {"1+MolaireVersMassique(2,18,46)", 1030, "Erreur dans le premier paramètre de la fonction"},
        // Parameters are expressions of the script language, where the chemistry functions are unknown.
        {"ea(ea(300,310,1,2),310,1,2)", 1030, "Erreur dans le premier paramètre de la fonction"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.line);
        const Result r = run(f.line);
        EXPECT_EQ(r.code, f.code);
        EXPECT_EQ(r.answer, f.answer);
        EXPECT_FALSE(r.hasValue);
    }
}

TEST_F(Console, SecondDegre) {
    struct Case {
        const char* line;
        // With two roots, the one with plus the square root of the discriminant comes first,
        // whatever its size. For 1, -3, 2 that is (3 + 1) / 2 = 2, then 1; with a = -1 the
        // division by -2 puts -0.01 before 0.01.
        const char* answer;
        int code;
    };
    // Reference: roots of a x^2 + b x + c by the discriminant.
    const Case cases[] = {
        {"SecondDegre(1,2,1)", "Racine double x = -1.000", 0},
        {"SecondDegre(0,0,5)", "Comme équation du second degré, on a fait mieux !", 0},
        {"SecondDegre(0,2,-4)", "x = 2.000", 0},
        {"SecondDegre(1,0,1)", "Pas de racine", 0},
        {"SecondDegre(1,-3,2)", "x = 2.000 ou x = 1.000", 0},
        {"SecondDegre(-1,0,1e-4)", "x = -1.000E-002 ou x = 1.000E-002", 0},
        {"SecondDegre(1,2)", "La fonction appelée doit avoir trois paramètres", 1023},
        {"SecondDegre(inconnu,1,1)", "Erreur dans le premier paramètre de la fonction", 1030},
        {"SecondDegre(1,1,1/0)", "Erreur dans le troisième paramètre de la fonction", 1032},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result r = run(c.line);
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_EQ(r.code, c.code);
        // The roots are given as text only, so even a solved equation reports no value.
        EXPECT_FALSE(r.hasValue);
    }
}

// Molar masses need the element table of the main database.
class ConsoleMasse : public Console {
protected:
    // The database pointer and the element cache are global, so they outlive the test. The cache
    // is emptied after the database is set, so that no element looked up earlier is used with it.
    void SetUp() override {
        const std::filesystem::path base =
            std::filesystem::path(MOLVARIA_SHARE_DIR) / "Bases" / "Base Molvaria";
        // A fatal failure here skips the test body, but TearDown still runs, so it must cope with
        // a database that was never opened.
        ASSERT_TRUE(std::filesystem::exists(base)) << base;
        m_db.Open(base.string(), true);
        SetMainDatabase(&m_db);
        ResetElementCache();
    }
    void TearDown() override {
        // Must come before m_db is destroyed with the fixture, or the global pointer would dangle.
        // Emptying the cache keeps these elements out of later tests.
        SetMainDatabase(nullptr);
        ResetElementCache();
    }
    CDaoDatabase m_db;
};

TEST_F(ConsoleMasse, Masse) {
    // Reference: M(H2O) = 2 x 1.008 + 15.999 = 18.015 g/mol (IUPAC standard atomic weights).
    const double water = CalculMasseMolaire("H2O");
    // Ties the helper to the published weights first; the checks below use its result as the
    // reference, and would otherwise only compare the program with itself.
    ASSERT_NEAR(water, 18.015, 0.002);
    Result r = run("Masse_f(H2O)");
    EXPECT_EQ(r.answer, "18.0 g/mol");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.hasValue);
    // Exact equality is meant: the command must return the same double as the helper, not the
    // rounded 18.0 of its text.
    EXPECT_EQ(r.value, water);
    r = run("M_F(H2O)");
    EXPECT_EQ(r.answer, "18.0 g/mol");

    // Inline, the exact mass is used, not its one-decimal text.
    r = run("2*M(H2O)");
    EXPECT_TRUE(r.hasValue);
    // Twice the rounded text would give 36.0 instead of about 36.03.
    EXPECT_DOUBLE_EQ(r.value, 2 * water);

    // A line holding Masse_f answers only the mass.
    r = run("Masse_f(H2O)*1000+inconnu");
    EXPECT_EQ(r.answer, "18.0 g/mol");

    // A formula that cannot be read weighs nothing: an error, not "0.0 g/mol".
    r = run("Masse_f(Xq2)");
    EXPECT_EQ(r.code, 1030);
    EXPECT_EQ(r.answer, "Erreur dans le premier paramètre de la fonction");
    r = run("Masse_f(H2O,O2)");
    EXPECT_EQ(r.code, 1021);
    EXPECT_EQ(r.answer, "La fonction appelée doit avoir un seul paramètre");
}

} // namespace
