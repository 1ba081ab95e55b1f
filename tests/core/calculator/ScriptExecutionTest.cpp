/*
 * Runs short scripts through ScriptRunner and compares the text they end with, so that branches,
 * loops, single statements, return and errors are pinned by their visible result. The table tests
 * hand an array of Case to runCases, which gives every script a new runner and derives the
 * expected return code from the expected text. The later tests look into the frame that holds the
 * variables, or call Parse and RunScript directly, because what a script leaves behind does not
 * show in its text. Several scripts pack more than one result into a number by powers of ten, so a
 * wrong digit tells which part failed.
 */
#include "ScriptTestSupport.h"

#include "core/calculator/ErrorMessage.h"
#include "core/calculator/ScriptContext.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* script;
    const char* expected; // printed text, or the error text
};

// A new runner per case keeps the variables and functions of one script away from the next, so
// cases can be added or reordered. The trace adds the script to a failure message, since the
// failing line is the same for the whole table.
void runCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->script);
        ScriptRunner runner;
        EXPECT_EQ(runner.Run(c->script), c->expected);
        // The return code is 1 for an error and 0 otherwise; the expected text already tells which
        // one applies, so the table needs no third column.
        EXPECT_EQ(runner.code, IsErrorText(c->expected) ? 1 : 0);
    }
}

} // namespace

// The script with f counts its calls in n, worth 1000 each in the printed number. With x = 2, a =
// 0, b = 1 and c = 7 it prints 200 + 0 + 1 + 7 = 208; one call from a skipped operand would give
// 1208 or more.
TEST(ScriptExecution, Branches) {
    const Case cases[] = {
        {"if (1) x = 1; else x = 2; print x;", "1"},
        {"if (0) x = 1; else x = 2; print x;", "2"},
        {"x = 0; if (1) if (0) x = 1; else x = 2; print x;", "2"}, // else takes the nearest if
        {"x = 0; if (0) if (1) x = 1; else x = 2; print x;", "0"},
        {"x = 5; y = 0; if (0) { if (1) x = 1; else x = 2; } else y = 3; print x * 10 + y;", "53"},
        {"if (\"\") x = 1; else x = 2; print x;", "2"},
        {"if (\"a\") { } else { } print 4;", "4"},
        {"n = 0; function f(a) { n = n + 1; return a; }"
         "x = 0 ? f(1) : 2; a = 0 && f(1); b = 1 || f(1); c = 1 ? 7 : f(1);"
         "print n * 1000 + x * 100 + a * 10 + b + c;",
         "208"},
        {"print 3 || 0;", "3"},
        {"print 0 || \"z\";", "z"},
        {"print 0 && 5;", "0"},
        {"print 2 && 5;", "5"},
        {"print \"\" || 0;", "0"},
        {"print 0 ? 1 : 0 ? 2 : 3;", "3"},
        {"x = 1 ? 0 ? 5 : 6 : 7; print x;", "6"},
        {"if (1) { if (0) x = 1; x = 2; } print x;", "2"},
    };
    runCases(std::begin(cases), std::end(cases));
}

// A continue in a do loop goes to the test, not to the top of the body: n grows at i = 3, 4 and 5,
// giving 3 * 10 + 5 = 35. In the nested for loops break leaves the inner one, so n gets 2 in each
// of 3 rounds, 6 in all. The error at (4,19) arises in the second round, which shows that
// positions stay right when a body is run again.
TEST(ScriptExecution, Loops) {
    const Case cases[] = {
        {"i = 0; while (i < 3) i = i + 1; print i;", "3"},
        {"i = 0; do i++; while (i < 3) print i;", "3"},
        {"i = 5; do i++; while (i < 3) print i;", "6"}, // the body runs once before the test
        {"for (i = 0; i < 3; i++) ; print i;", "3"},
        {"for (;;) break; print 7;", "7"},
        {"s = 0; for (i = 0; i < 5; i++) { if (i == 2) continue; s = s + i; } print s;", "8"},
        {"i = 0; s = 0; while (1) { i++; if (i > 5) break; if (i % 2) continue; s += i; } print s;", "6"},
        {"i = 0; n = 0; do { i++; if (i < 3) continue; n++; } while (i < 5) print n * 10 + i;", "35"},
        {"n = 0; for (i = 0; i < 3; i++) for (j = 0; j < 10; j++) { if (j == 2) break; n++; } print n;", "6"},
        {"i = 0; for (; i < 4;) i++; print i;", "4"},
        {"n = 0; for (i = 5; i < 3; i++) n++; print n * 10 + i;", "5"},
        {"n = 0; if (0) while (1) n++; print n;", "0"},
        {"n = 0; if (0) for (;;) n++; else n = 1; print n;", "1"},
        {"n = 0; if (0) do n++; while (1) print n;", "0"},
        {"while (0) break; continue;", "Error(1,18): Aucune boucle en cours"},
        {"i = 0; while (i < 2) { i++; if (0) break; } print i;", "2"},
        {"i = 0; while (i < 3) { i++; print i; }", "3"},
        {"x = 0; for (i = 0; i < 3; i++) x = x * 10 + i; print x;", "12"},
        {"i = 0; while (i < 3)\n{\n  i++;\n  if (i == 2) x = \"a\" - 1;\n}",
         "Error(4,19): Le paramètre n'est pas un nombre"},
        {"array v[2]; for (i = 0; v; i++) ;", "Error(1,25): Opération non définie"},
    };
    runCases(std::begin(cases), std::end(cases));
}

// print and dump take one comma expression, not a list, so the last value is what comes out. A
// later print also replaces the text of an earlier one.
TEST(ScriptExecution, StatementsAndOutput) {
    const Case cases[] = {
        {"print 1, 2;", "2"},
        {"dump a, b;", "b = Valeur non initialisée\n"},
        {"x = 3; dump x;", "x = 3\n"},
        {"print 1; print 2;", "2"},
        {"print 1; x = 1 +;",
         "Error(1,17): Élément inattendu : ';'"}, // what was printed before an error is not passed on
        {"return 5; x = 1; print x;", ""},
        {"return 5; x = ;", ""}, // the rest is not even read
        {"x = 1; y = a + 1;", "Error(1,12): Opération non définie"},
        {"break;", "Error(1,1): Aucune boucle en cours"},
        {"if (0) break;", ""},
        {"x = 1 + foo(2);", "Error(1,9): Fonction non définie"},
        {"{ x = 1; { y = 2; } } print x + y;", "3"},
        {";;; print 1;;", "1"},
        {"array v[1]; if (v) x = 1;", "Error(1,13): Opération non définie"},
        {"x = 1; x = x + \"a\";", "Error(1,12): Le paramètre n'est pas un nombre"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(ScriptExecution, SkippedCodeCreatesNothing) {
    ScriptRunner runner;
    EXPECT_EQ(runner.Run("if (0) x = 1; y = 0 && z; w = 1 || v; u = 1 ? 2 : t;"), "");
    // One name from each kind of skipped code: the branch of an if, the right side of && and of
    // ||, and the unchosen arm of ?:. FindVariable gives -1 for a name the frame does not hold.
    for (const char* name : {"x", "z", "v", "t"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(runner.frame.FindVariable(name), -1);
    }
    // The target of an executed assignment does exist, even though the right operand of its && was
    // skipped.
    EXPECT_GE(runner.frame.FindVariable("y"), 0);
}

TEST(ScriptExecution, WhatAnErrorLeaves) {
    ScriptRunner runner;
    // x = 1; y = a + 1; with a never assigned: x stays 1 and a exists, Uninitialised.
    EXPECT_EQ(runner.Run("x = 1; y = a + 1;"), "Error(1,12): Opération non définie");
    EXPECT_EQ(runner.Variable("x").PrintText(), "1");
    // The index is asserted first, so that the test stops here if a is missing and the Kind check
    // below concerns an existing variable.
    ASSERT_GE(runner.frame.FindVariable("a"), 0);
    EXPECT_EQ(runner.Variable("a").Kind(), ValueKind::Uninitialised);
    // The target was named before its value failed: it exists, unassigned.
    ASSERT_GE(runner.frame.FindVariable("y"), 0);
    EXPECT_EQ(runner.Variable("y").Kind(), ValueKind::Uninitialised);
}

TEST(ScriptExecution, ReturnInsideALoopEndsTheRun) {
    ScriptRunner runner;
    ScriptValue value;
    std::vector<std::string> output;
    // Parse is called directly because the returned value comes through its last argument. The
    // loop has no end of its own: return at i = 3 must leave it, skip the print, and hand back 3 *
    // 2 = 6.
    EXPECT_EQ(runner.parser.Parse("i = 0; while (1) { i++; if (i == 3) return i * 2; } print 9;", &output, {},
                                  &value),
              0);
    EXPECT_TRUE(output.empty());
    EXPECT_EQ(value.PrintText(), "6");
    // f(10) returns from inside its for loop at i = 4, the first i with i * i >= 10. f(1000) runs
    // the loop out, as 9 * 9 = 81 is too small, and returns -1. Together 4 * 10 - 1 = 39.
    EXPECT_EQ(
        runner.Run("function f(n) { local i; for (i = 0; i < 10; i++) if (i * i >= n) return i; return -1; }"
                   "print f(10) * 10 + f(1000);"),
        "39");
}

TEST(ScriptExecution, RunScriptRaisesThePlacedDiagnostic) {
    ScriptFrame frame;
    EXPECT_EQ(RunScript(AgString("return 2 + 3;"), frame).PrintText(), "5");
    try {
        RunScript(AgString("x = 1;\nbreak;"), frame);
        // Reached when RunScript did not throw; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const ErrorDiagnostic& e) {
        EXPECT_EQ(e.Text(), "Error(2,1): Aucune boucle en cours");
    }
    // The frame belongs to the caller and outlives the exception, so the assignment made before
    // the failing break is still there.
    EXPECT_EQ(frame.ValueAt(frame.FindVariable("x")).PrintText(), "1");
}
