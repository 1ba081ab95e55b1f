#include "core/calculator/Calculateur.h"

#include "core/calculator/ScriptFrame.h"
#include "core/calculator/TablesCalculateur.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kTropDEtapes = "Calcul interrompu : nombre maximal d'étapes atteint";
constexpr const char* kTropDAppels = "Calcul interrompu : trop d'appels de fonction imbriqués";

struct Constante {
    std::string nom, valeur;
};
struct Fonction {
    std::string nom, appel, definition;
    int action;
};

// The rows the collections would hold.
class TablesTest : public SourceTablesCalculateur {
public:
    std::vector<Constante> constantes;
    std::vector<Fonction> fonctions;
    bool illisible = false;

    int ListConstantes(std::vector<std::string>& noms, std::vector<std::string>& valeurs,
                       std::vector<int>& ids) override {
        noms.clear();
        valeurs.clear();
        ids.clear();
        if (illisible) return -1;
        for (const Constante& c : constantes) {
            noms.push_back(c.nom);
            valeurs.push_back(c.valeur);
            ids.push_back(static_cast<int>(ids.size()) + 1);
        }
        return static_cast<int>(noms.size());
    }
    int ListFonctions(std::vector<int>& ids, std::vector<std::string>& noms, std::vector<std::string>& types,
                      std::vector<int>& actions, std::vector<std::string>& syntaxes,
                      std::vector<std::string>& descriptions, std::vector<std::string>& aides,
                      std::vector<std::string>& appels, std::vector<std::string>& definitions,
                      std::vector<std::string>& auteurs) override {
        TablesCalculateurVides().ListFonctions(ids, noms, types, actions, syntaxes, descriptions, aides,
                                               appels, definitions, auteurs);
        if (illisible) return -1;
        for (const Fonction& f : fonctions) {
            ids.push_back(static_cast<int>(ids.size()) + 1);
            noms.push_back(f.nom);
            types.push_back("Chimie");
            actions.push_back(f.action);
            syntaxes.push_back(f.appel);
            descriptions.push_back("");
            aides.push_back("-1");
            appels.push_back(f.appel);
            definitions.push_back(f.definition);
            auteurs.push_back("user");
        }
        return static_cast<int>(ids.size());
    }
};

// Each test runs on a frame of its own, so definitions never leak from one test into another.
class Calculateur : public ::testing::Test {
protected:
    double eval(const std::string& text, bool expectOk = true) {
        bool ok = !expectOk;
        const double value = m_calc.EvaluateExpression(text, ok);
        EXPECT_EQ(ok, expectOk) << text;
        return value;
    }

    ScriptFrame m_frame;
    CCalculateur m_calc{nullptr, &m_frame};
};

TEST_F(Calculateur, EvaluatesExpressionsAtFullPrecision) {
    struct Case {
        const char* text;
        double value;
    };
    // Reference: the arithmetic of the expressions, done by hand.
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"1/3", 1.0 / 3.0},
        {"7/2", 3.5},
        {"2*3+4", 10},
        {"2^10", 1024},
        {"2^0.5", std::sqrt(2.0)},
        {"-2^2", -4},
        {"(-2)^2", 4},
        {"0,5*4", 2},
        {"1,25", 1.25},
        {"pow(2,3)", 8},
        {"log10(1000)", 3},
        {"sqrt(2)", std::sqrt(2.0)},
        {"1e-3*2", 0.002},
        {"2*3;", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(eval(c.text), c.value);
    }
}

TEST_F(Calculateur, EvaluationFailures) {
    // Each must fail with 0, quickly, whatever the text holds.
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    std::string longSum;
    for (int i = 0; i < 100000; ++i)
        longSum += "1+";
    const char* cases[] = {
        "x_inconnu+1", "1/0",      "1+",
        "(1+2",        "sqrt(-1)", "10^400",
        "\"abc\"",     "y_a=3",    "f_z(x)=x^2",
        "y_b++",       "log(0)",   "\x01\x02\xff\xfe",
        "2 3",         "print 5",  "function f_y(x) {return x;}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(eval(text, false), 0.0);
    }
    EXPECT_EQ(eval(deep, false), 0.0);
    EXPECT_EQ(eval(longSum + "x_inconnu", false), 0.0);
    EXPECT_EQ(eval(longSum + "1"), 100001.0);
    // Nothing above defined anything.
    eval("y_a", false);
    eval("f_z(2)", false);
}

TEST_F(Calculateur, InterpretForms) {
    struct Case {
        const char* text;
        int code;
        const char* answer;
    };
    const Case cases[] = {
        {"", kCalcOk, ""},
        {"1/3", kCalcOk, "0.333333"},
        {"2*3", kCalcOk, "6"},
        // A one-line function; the answer keeps the blanks left of the " ; " that ends every script.
        {"f_a(x)=x^2", kCalcOk, "f_a(x) = x^2  "},
        {"f_b(x)=*", kCalcErreurDefinition, "Erreur dans la définition de la fonction : f_b(x)"},
        {"x_a=3", kCalcOk, "x_a = 3"},
        {"y_a=sin(0)", kCalcOk, "y_a = 0"},
        {"z_a=2^3", kCalcOk, "z_a = 8"},
        {"w_a=0,5", kCalcOk, "w_a = 0.5"},
        {"Fonction g_a(x) {return x+1;}", kCalcOk, "  g_a(x)   =  return  x+1 "},
        // The language's own syntax: a return statement ends with ";".
        {"Fonction g_z(x) {return x+1}", kCalcErreurDefinition, "Error(1,33): Élément inattendu : '}'"},
        {"FONCTION g_b(x) {return x*2;}", kCalcOk, "  g_b(x)   =  return  x*2 "},
        {"function g_c(x) {return x+1;} print g_c(4);", kCalcOk, "5"},
        {"1+", kCalcErreurScript, nullptr},
        // A decimal comma inside a call's brackets separates arguments: the answer says how f is called.
        {"f_v(x)=x^2-2", kCalcOk, "f_v(x) = x^2-2  "},
        {"f_v(1,41421356)", kCalcErreurScript,
         " La fonction f_v prend 1 argument, l'appel en donne 2 (dans un appel, la virgule sépare les "
         "arguments : un nombre décimal s'y écrit avec un point, 1.5 et non 1,5)"},
        {"f_v(1.41421356)", kCalcOk, "-6.71213E-009"},
        {"sqrt(1,5)", kCalcErreurScript,
         " La fonction sqrt prend 1 argument, l'appel en donne 2 (dans un appel, la virgule sépare les "
         "arguments : un nombre décimal s'y écrit avec un point, 1.5 et non 1,5)"},
        {"f_inconnue(1)", kCalcErreurScript, " Fonction non définie"},
        // Syntax errors read in French as every other message.
        {"2*(3;4)", kCalcErreurScript, " Élément inattendu : ';'"},
        {"x_inconnu", kCalcOk, "Valeur non initialisée"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string answer = "stale";
        EXPECT_EQ(m_calc.Interpret(c.text, answer), c.code);
        if (c.answer)
            EXPECT_EQ(answer, c.answer);
        else
            EXPECT_EQ(answer.rfind(' ', 0), 0u) << answer; // the bare message, after the position
    }
    // What the definitions and assignments left behind.
    EXPECT_EQ(eval("f_a(3)"), 9); // a power, not the exclusive or 3^2 = 1
    EXPECT_EQ(eval("x_a"), 3);
    EXPECT_EQ(eval("y_a"), 0);
    EXPECT_EQ(eval("z_a"), 8);
    EXPECT_EQ(eval("w_a"), 0.5);
    EXPECT_EQ(eval("g_a(1)"), 2);
    EXPECT_EQ(eval("g_b(4)"), 8);
    EXPECT_EQ(eval("g_c(1)"), 2);
    EXPECT_EQ(eval("f_b(1)", false), 0);

    std::string answer;
    // A power written by the user means the same in an expression, an assignment and a one-line function.
    struct Power {
        const char* expression;
        double value;
    };
    // Reference: powers bind tighter than a sign and group from the right, as in mathematics.
    const Power powers[] = {
        {"2^-1", 0.5}, {"-2^2", -4}, {"2^3^2", 512}, {"(1+1)^(1+1)", 4}, {"2^0.5^2", std::pow(2.0, 0.25)}};
    int i = 0;
    for (const Power& pw : powers) {
        SCOPED_TRACE(pw.expression);
        const std::string n = std::to_string(i++);
        EXPECT_DOUBLE_EQ(eval(pw.expression), pw.value);
        ASSERT_EQ(m_calc.Interpret("pa" + n + "=" + pw.expression, answer), kCalcOk) << answer;
        EXPECT_DOUBLE_EQ(eval("pa" + n), pw.value);
        ASSERT_EQ(m_calc.Interpret("pf" + n + "(x)=x*(" + pw.expression + ")", answer), kCalcOk) << answer;
        EXPECT_DOUBLE_EQ(eval("pf" + n + "(1)"), pw.value);
    }

    // "/" divides as reals also inside a definition; a "/" in a string literal stays text.
    EXPECT_EQ(m_calc.Interpret("h_a(x)=x/2", answer), kCalcOk);
    EXPECT_EQ(eval("h_a(3)"), 1.5);
    EXPECT_EQ(m_calc.Interpret("size(\"a/b\")", answer), kCalcOk);
    EXPECT_EQ(answer, "3");

    // In the language's own syntax "^" is the exclusive or.
    EXPECT_EQ(m_calc.Interpret("function xor_a(x) {return x^2;}", answer), kCalcOk);
    EXPECT_EQ(eval("xor_a(3)"), 1);

    // An expression defines nothing.
    EXPECT_EQ(m_calc.Interpret("n_a++", answer), kCalcErreurScript);
    EXPECT_EQ(eval("n_a", false), 0);
}

TEST_F(Calculateur, EndlessLoopsAndRecursionEndWithAMessage) {
    std::string answer;
    ASSERT_EQ(m_calc.Interpret("function boucle(x) {while(1); return x;}", answer), kCalcOk);
    EXPECT_EQ(m_calc.Interpret("boucle(1)", answer), kCalcErreurScript);
    EXPECT_NE(answer.find(kTropDEtapes), std::string::npos) << answer;
    EXPECT_EQ(eval("boucle(1)", false), 0);

    ASSERT_EQ(m_calc.Interpret("rec(x)=rec(x+1)", answer), kCalcOk);
    EXPECT_EQ(m_calc.Interpret("rec(1)", answer), kCalcErreurScript);
    EXPECT_NE(answer.find(kTropDAppels), std::string::npos) << answer;
    EXPECT_EQ(eval("rec(1)", false), 0);

    // A script that never ends, run as a definition followed by a call.
    EXPECT_EQ(m_calc.Interpret("function sansfin(x) {while(1) {}} sansfin(1);", answer),
              kCalcErreurDefinition);
    EXPECT_NE(answer.find(kTropDEtapes), std::string::npos) << answer;

    // Still usable afterwards.
    EXPECT_EQ(eval("1+1"), 2);
}

TEST(CalculateurTables, LoadsConstantsThenFunctions) {
    auto source = std::make_unique<TablesTest>();
    TablesTest* tables = source.get();
    tables->constantes = {{"k_a", "2^3"}, {"k_faux", "*"}, {"k_b", "k_a*2"}, {"k_c", "1/4"}};
    tables->fonctions = {{"carre", "carre(x)", "x^2+k_a", 1},
                         {"cache", "cache(x)", "x+1", 0},
                         {"casse", "casse(x)", "*", 1},
                         {"ensuite", "ensuite(x)", "carre(x)/2", 1}};
    ScriptFrame frame;
    CCalculateur calc(std::move(source), &frame);
    bool ok = false;
    EXPECT_EQ(calc.EvaluateExpression("k_a", ok), 8);
    EXPECT_TRUE(ok);
    EXPECT_EQ(calc.EvaluateExpression("k_b", ok), 16);
    EXPECT_EQ(calc.EvaluateExpression("k_c", ok), 0.25);
    calc.EvaluateExpression("k_faux", ok);
    EXPECT_FALSE(ok);
    // Stored bodies are user formulas: "^" is a power there.
    EXPECT_EQ(calc.EvaluateExpression("carre(3)", ok), 17);
    EXPECT_TRUE(ok);
    EXPECT_EQ(calc.EvaluateExpression("ensuite(1)", ok), 4.5);
    calc.EvaluateExpression("cache(1)", ok);
    EXPECT_FALSE(ok); // listed, not defined
    calc.EvaluateExpression("casse(1)", ok);
    EXPECT_FALSE(ok);

    // A reload gives a constant changed in the console its stored value back.
    EXPECT_EQ(calc.ExecuteLigne("k_a=100"), kCalcOk);
    EXPECT_EQ(calc.EvaluateExpression("k_a", ok), 100);
    tables->constantes.push_back({"k_d", "5"});
    calc.LoadTables(true, false);
    EXPECT_EQ(calc.EvaluateExpression("k_a", ok), 8);
    EXPECT_EQ(calc.EvaluateExpression("k_d", ok), 5);

    // An unreadable collection adds nothing and removes nothing.
    tables->illisible = true;
    tables->constantes = {{"k_e", "1"}};
    calc.ReloadTables();
    calc.EvaluateExpression("k_e", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(calc.EvaluateExpression("k_d", ok), 5);
}

TEST(CalculateurTables, StoredEndlessDefinitionsDoNotHangStartUp) {
    auto source = std::make_unique<TablesTest>();
    source->constantes = {{"k_boucle", "k_rec(1)"}};
    source->fonctions = {{"k_rec", "k_rec(x)", "k_rec(x)+1", 1}};
    ScriptFrame frame;
    CCalculateur calc(std::move(source), &frame);
    bool ok = true;
    calc.EvaluateExpression("k_boucle", ok);
    EXPECT_FALSE(ok);
}

// A stored value is an expression: statements after it, a loop, or a name carrying a statement run nothing,
// and the row is skipped; the rows around it load.
TEST(CalculateurTables, ConstantValuesAreExpressionsNotScripts) {
    auto source = std::make_unique<TablesTest>();
    source->constantes = {{"k_ok", "2*3"},
                          {"k_effet", "1; z_effet = 7"},
                          {"k_boucle", "0; while (1) {}"},
                          {"z_nom = 4; k_n", "1"},
                          {"k_apres", "k_ok+1"}};
    ScriptFrame frame;
    CCalculateur calc(std::move(source), &frame);
    bool ok = false;
    EXPECT_EQ(calc.EvaluateExpression("k_ok", ok), 6);
    EXPECT_EQ(calc.EvaluateExpression("k_apres", ok), 7);
    EXPECT_TRUE(ok);
    for (const char* absente : {"z_effet", "z_nom", "k_effet", "k_boucle", "k_n"}) {
        SCOPED_TRACE(absente);
        calc.EvaluateExpression(absente, ok);
        EXPECT_FALSE(ok);
    }
}

TEST(CalculateurTables, ExecuteLignesReplaysAHistory) {
    ScriptFrame frame;
    CCalculateur calc(nullptr, &frame);
    calc.ExecuteLignes({"a_h=2", "b_h(x)=a_h*x", "1+", "c_h=b_h(5)"});
    bool ok = false;
    EXPECT_EQ(calc.EvaluateExpression("c_h", ok), 10);
    EXPECT_TRUE(ok);
}

TEST(CalculateurTables, ApplicationWideInstance) {
    CCalculateur& fallback = GetCalculateur();
    EXPECT_EQ(&GetCalculateur(), &fallback);
    ScriptFrame frame;
    CCalculateur mine(nullptr, &frame);
    SetCalculateur(&mine);
    EXPECT_EQ(&GetCalculateur(), &mine);
    SetCalculateur(nullptr);
    EXPECT_EQ(&GetCalculateur(), &fallback);
}

} // namespace
