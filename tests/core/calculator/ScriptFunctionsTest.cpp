/*
 * Checks what functions, local variables, struct and array declarations do, and how deep calls may
 * go, by running scripts and comparing their final text. Table tests use a new runner per script,
 * while the tests of restored variables and of recursion keep one runner, because there a later
 * Run has to see what an earlier one defined or left changed. Calls are dynamically scoped: a
 * parameter or local takes over the variable of the same name for the time of the call, and the
 * outer value comes back afterwards. Expected positions depend on where an error is found, in the
 * script's text or in a function body.
 */
#include "ScriptTestSupport.h"

#include "core/calculator/ScriptMessages.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* script;
    const char* expected; // printed text, or the error text
};

// Functions defined by a script stay in its runner's frame for later runs, so a runner shared
// between cases would let a definition such as that of sqrt change the results of the cases after
// it.
void runCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->script);
        ScriptRunner runner;
        EXPECT_EQ(runner.Run(c->script), c->expected);
        EXPECT_EQ(runner.code, IsErrorText(c->expected) ? 1 : 0);
    }
}

} // namespace

// In the scoping case g(5) calls h, which reads a = 5, then h called from the script reads a = 1:
// 5 * 10 + 1 = 51. When two parameters share a name the second argument wins, so f(1, 2) gives 2,
// and the outer a is 9 again after the call. A function defined inside another stays defined once
// the outer one has returned: 2 * 3 + 1 * 3 = 9. A break in a body does not reach the loop that
// made the call.
TEST(ScriptFunctions, CallsAndScoping) {
    const Case cases[] = {
        {"function f(a) { return a * 2; } print f(21);", "42"},
        {"function fact(n) { if (n <= 1) return 1; return n * fact(n - 1); } print fact(5);", "120"},
        // Dynamic scoping: h, called from g, sees g's parameter a.
        {"a = 1; function h(b) { return a; } function g(a) { return h(0); } print g(5) * 10 + h(0);", "51"},
        {"x = 7; function f(a) { local x; x = a; return x; } print f(3) * 10 + x;", "37"},
        {"x = 7; function f(a) { local x; return x + a; } print f(1);",
         "8"}, // a local starts with the outer value
        {"function f(a, b) { return a; } print f(1);",
         "Error(1,38): La fonction f prend 2 arguments, l'appel en donne 1"},
        {"function sqrt(a) { return 0; } print sqrt(4);", "0"},
        {"function sqrt(a, b) { return 0; } print sqrt(4);", "2"}, // hides only the same argument count
        {"if (0) { function f(a) { return 1; } } print f(1);", "Error(1,46): Fonction non définie"},
        {"function f(a) { return 1; } function f(a, b) { return 2; } print f(1);",
         "Error(1,66): La fonction f prend 2 arguments, l'appel en donne 1"}, // the second replaces the first
        {"x = 3; function x(a) { return a + 1; } print x(1);", "2"},
        {"function f(a) { a = a + 1; } print f(1);", "Valeur non initialisée"},
        {"function f(a) { return; } print f(1);", "Valeur non initialisée"},
        {"function f(a, a) { return a; } print f(1, 2);", "2"},
        {"a = 9; function f(a, a) { return a; } f(1, 2); print a;", "9"},
        {"function f(a) { f = 0; return a; } print f(4) + f;", "4"}, // the running body outlives its function
        {"function outer(a) { function inner(b) { return b * 3; } return inner(a); } print outer(2) + "
         "inner(1);",
         "9"},
        {"function f(a) { while (a > 0) { if (a == 3) break; a--; } return a; } print f(5);", "3"},
        {"function f(a) { break; } x = 0; while (x < 1) { x++; f(1); }",
         "Error(1,1): Aucune boucle en cours"},
        {"function f(a) { return a; } print f(1, 2);",
         "Error(1,35): La fonction f prend 1 argument, l'appel en donne 2 (dans un appel, la virgule sépare "
         "les arguments : un nombre décimal s'y écrit avec un point, 1.5 et non 1,5)"},
        {"function f(a) { return a; } print f;", "function(a)"},
        {"function f(x) { return x + y; } y = 10; print f(1);", "11"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(ScriptFunctions, ErrorsInsideBodies) {
    const Case cases[] = {
        // Positions inside a body count from the body's first character.
        {"function g(a) {\n  return a + zz;\n}\nprint g(1);", "Error(1,8): Le paramètre n'est pas un nombre"},
        {"function g(a) { local t;\n t = a / 0; }\nx = g(1);", "Error(2,6): Division par zéro"},
        // A syntax error in a body is found when the definition is read, with positions of the script.
        {"x = 1;\nfunction f(a) { return a +; }", "Error(2,27): Élément inattendu : ';'"},
        {"function f(a) { local b; local c; }", "Error(1,32): Élément inattendu : 'c'"},
    };
    runCases(std::begin(cases), std::end(cases));
}

// One runner serves all the runs below, since each step reads what the step before it left in the
// frame.
TEST(ScriptFunctions, LocalsAndParametersComeBack) {
    ScriptRunner runner;
    EXPECT_EQ(runner.Run("x = 1;"), "");
    EXPECT_EQ(runner.Run("local x; x = 5; print x;"), "5");
    EXPECT_EQ(runner.Run("print x;"), "1"); // the script's local statement is undone at its end

    // After an error, parameters and locals keep the values they had when it happened.
    EXPECT_EQ(runner.Run("a = 5; function f(a) { return a / 0; } f(1);"), "Error(1,8): Division par zéro");
    // The failed call had set the parameter a to 1, and the error kept it from going back to 5.
    // This differs from the normal end of a call or script, which restores the outer value.
    EXPECT_EQ(runner.Run("print a;"), "1");
}

// An array of 3 takes the indexes 0 to 2, so v[3] fails, and a size of 2.7 is cut to 2. A field
// name given twice counts once. Declaring struct p again does not alter s, which was made from the
// earlier p, and a variable may take over the name of its own structure.
TEST(ScriptFunctions, Declarations) {
    const Case cases[] = {
        {"struct p { x, y } a, b; a.x = 1; b.y = 2; a.z = 3;", "Error(1,43): Ce n'est pas un champ"},
        {"struct q c;", "Error(1,1): Ce n'est pas une structure"},
        {"x = 1; struct x c;", "Error(1,8): Ce n'est pas une structure"},
        {"struct p { x, y }; struct p a, b; b.x = \"t\"; print b;",
         "{x = \"t\", y = Valeur non initialisée}"},
        {"struct { u, v } s; s.u = 1; print s;", "{u = 1, v = Valeur non initialisée}"},
        {"struct r { x, y, x } i; print r;", "{x, y}"},
        {"struct p { x } p; print p;", "{x = Valeur non initialisée}"},
        {"struct p { a } s; struct p { b } t; print s;", "{a = Valeur non initialisée}"},
        {"struct p { v } s; array w[2]; s.v = w; s.v[1] = 4; print s;", "{v = [Valeur non initialisée, 4]}"},
        {"array v[3]; v[0] = 1; v[3] = 1;", "Error(1,23): L'indice est hors limites"},
        {"array v[3]; v[0] = 1; print v;", "[1, Valeur non initialisée, Valeur non initialisée]"},
        {"array v[2.7]; print size(v);", "2"},
        {"array v[-1];", "Error(1,1): Taille de tableau incorrecte"},
        {"array v[2000000];", "Error(1,1): Taille de tableau incorrecte"},
        {"array v[\"a\"];", "Error(1,1): Le paramètre n'est pas un nombre"},
        {"x = 5; array x[1]; print x;", "[Valeur non initialisée]"},
        {"if (0) { array v[3]; struct p { a } s; } print size(\"\") + 1;", "1"},
    };
    runCases(std::begin(cases), std::end(cases));

    // Run outside the table because the point is the frame, not the text: a skipped declaration
    // creates neither the array nor the structure name.
    ScriptRunner runner;
    runner.Run("if (0) { array v[3]; struct p { a } s; }");
    EXPECT_EQ(runner.frame.FindVariable("v"), -1);
    EXPECT_EQ(runner.frame.FindVariable("p"), -1);
}

TEST(ScriptFunctions, RecursionIsBounded) {
    ScriptRunner runner;
    EXPECT_EQ(runner.Run("function r(n) { return r(n + 1); } r(0);"),
              std::string("Error(1,8): ") + kMsgTropDAppels);
    // Within the bound, recursion works (each level keeps its parameter).
    EXPECT_EQ(runner.Run("function s(n) { if (n == 0) return 0; return n + s(n - 1); } print s(150);"),
              "11325");

    ScriptRunOptions shallow;
    // The outermost call counts: s(2) nests s(2), s(1) and s(0), just 3, while s(3) needs a
    // fourth. The function s comes from the previous Run, and the error points at the inner call
    // of s, column 34 of its body.
    shallow.maxCallDepth = 3;
    EXPECT_EQ(runner.Run("print s(2);", shallow), "3");
    EXPECT_EQ(runner.Run("print s(3);", shallow), std::string("Error(1,34): ") + kMsgTropDAppels);
}

TEST(ScriptFunctions, DeepBodiesInDeepRecursionStopCleanly) {
    // Each level nests 100 parentheses: the machine stack would run out long before the call bound.
    ScriptRunner runner;
    // The recursive call sits inside the parentheses, so all 100 pairs of a level are still open
    // when the next level starts.
    const std::string body = "return " + std::string(100, '(') + "d(n + 1)" + std::string(100, ')') + ";";
    ScriptRunOptions options;
    // Raised far above what the stack can hold, so that the call bound cannot be what ends the
    // script.
    options.maxCallDepth = 100000;
    const std::string result = runner.Run("function d(n) { " + body + " } d(0);", options);
    EXPECT_EQ(runner.code, 1);
    // The message is searched for rather than compared whole, because the position in front of it
    // is not part of what this test fixes.
    EXPECT_NE(result.find(kMsgParserStackOverflow), std::string::npos) << result;
}
