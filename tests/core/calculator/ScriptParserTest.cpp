/*
 * Tests CParser at its entry point: what Parse returns and writes, which frame it works on, how
 * text is converted on the way in and out, and how its limits end a run. A script acts on its
 * frame while it is being read, so variables set before an error remain, and later calls on the
 * same frame see them. Expression mode is the exception: it evaluates one formula, refuses
 * assignment and output, and puts the frame back whether the run succeeds or fails. Most tests go
 * through ScriptRunner, and those about the output list or the returned value call Parse
 * themselves.
 */
#include "ScriptTestSupport.h"

#include "core/calculator/Parser.h"
#include "core/calculator/ScriptFrame.h"
#include "core/calculator/ScriptMessages.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(CParser, EntryResults) {
    ScriptFrame frame;
    CParser parser(frame);
    // Starts with an entry so that the first call shows that Parse empties the list, even for an
    // empty script.
    std::vector<std::string> output = {"left over"};

    EXPECT_EQ(parser.Parse("", &output), 0);
    EXPECT_TRUE(output.empty());

    EXPECT_EQ(parser.Parse("x = 2;", &output), 0);
    EXPECT_TRUE(output.empty());
    EXPECT_EQ(parser.Parse("print x * 3;", &output), 0); // a later call sees the variable
    EXPECT_EQ(output, std::vector<std::string>{"6"});

    EXPECT_EQ(parser.Parse("print \"a\"; print \"b\";", &output), 0);
    EXPECT_EQ(output, std::vector<std::string>{"b"});

    EXPECT_EQ(parser.Parse("print 1/0;", &output), 1);
    EXPECT_EQ(output, std::vector<std::string>{"Error(1,7): Division par zéro"});

    // The missing semicolon is noticed at the end of the text, column 15, one past the last
    // character. By then y = 1 has already run, which the check of y below relies on.
    EXPECT_EQ(parser.Parse("y = 1; print y", &output), 1);
    EXPECT_EQ(output, std::vector<std::string>{"Error(1,15): Élément inattendu : fin du texte"});
    EXPECT_EQ(frame.ValueAt(frame.FindVariable("y")).PrintText(), "1");

    // The output list is optional; a print must work without one.
    EXPECT_EQ(parser.Parse("print 5;", nullptr), 0);

    ScriptValue value;
    EXPECT_EQ(parser.Parse("return 6 * 7;", &output, {}, &value), 0);
    // A returned value goes to the last argument and does not count as printed text.
    EXPECT_TRUE(output.empty());
    EXPECT_EQ(value.PrintText(), "42");
}

TEST(CParser, ProgramWideFrameIsShared) {
    CParser first;
    CParser second;
    std::vector<std::string> output;
    // A parser built without a frame uses the program-wide one, so what the first sets the second
    // can print.
    EXPECT_EQ(&first.Frame(), &ProgramScriptFrame());
    // This variable stays in the program-wide frame after the test, hence a name that no other
    // test is likely to use.
    first.Parse("programWideTestValue = 5;", &output);
    second.Parse("print programWideTestValue;", &output);
    EXPECT_EQ(output, std::vector<std::string>{"5"});
}

TEST(CParser, LongScripts) {
    // No length limit: a script far beyond 255 characters runs whole.
    ScriptRunner runner;
    std::string script = "x = 0";
    for (int i = 0; i < 500; ++i)
        script += " + " + std::to_string(i);
    EXPECT_EQ(runner.Run(script + "; print x;"), "124750"); // 499 x 500 / 2
    std::string text(5000, 'a');
    // The string literal alone has 5000 characters, so a single token may be long as well, not
    // just the script.
    EXPECT_EQ(runner.Run("s = \"" + text + "\"; print size(s);"), "5000");
}

TEST(CParser, TextsCrossTheDoorInUtf8) {
    // std::string rather than const char*, because two scripts contain a zero byte. Their length
    // is given by hand, 13 and 10 bytes, and must be adapted when the text changes.
    struct Case {
        std::string script;
        std::string expected;
    };
    // Inside the language a character is one Windows-1252 byte. é is 233 there: the constant 'é'
    // gives 233, while reading it from a string gives the signed byte, 233 - 256 = -23. In the
    // last case \x80 is the byte for €, and it leaves as UTF-8.
    const std::vector<Case> cases = {
        {"print \"é\";", "é"},
        {"print size(\"é€\");", "2"}, // one byte each inside the language
        {"s = \"é\"; print s[0];", "-23"},
        {"print 'é';", "233"},
        {"print \"α\";", "?"},    // no Windows-1252 form
        {"print \"\xFF\";", "?"}, // not UTF-8
        {"x = α;", "Error(1,5): Élément inattendu : caractère non valide"},
        {"x = \xC3;", "Error(1,5): Élément inattendu : caractère non valide"},
        {"s = \"é\"; x = #;", "Error(1,14): Élément inattendu : '#'"}, // é takes one column
        {std::string("x = 1;\0y = 2;", 13), "Error(1,7): Élément inattendu : caractère non valide"},
        {std::string("s = \"a\0b\";", 10), "Error(1,7): Élément inattendu : caractère non valide"},
        {"x = \"é\\x80\"; print x;", "é€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        EXPECT_EQ(runner.Run(c.script), c.expected);
    }
}

TEST(CParser, BudgetEndsEndlessWork) {
    ScriptRunOptions options;
    options.maxSteps = 100000;
    // Compares the end of the text, since the position in front of the message depends on where
    // the run happened to stop.
    auto endsWith = [](const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    struct Case {
        const char* script;
        const char* expectedTail;
    };
    const Case cases[] = {
        {"while (1) ;", kMsgTropDEtapes},
        {"for (;;) { }", kMsgTropDEtapes},
        {"do ; while (1)", kMsgTropDEtapes},
        {"x = 0; while (x == x) x++;", kMsgTropDEtapes},
        {"function f(a) { while (1) ; } f(1);", kMsgTropDEtapes},
        {"s = \"x\"; while (1) s = s + s;", kMsgChaineTropLongue},
        {"array v[1]; while (1) { w = v; v[0] = w; }", kMsgImbricationTropProfonde},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        ScriptRunOptions run = options;
        // The last two scripts must hit the limit on string length or on nesting. They get the
        // default number of steps, so that the small budget does not end them first.
        if (std::string(c.expectedTail) != kMsgTropDEtapes) run.maxSteps = ScriptRunOptions::kDefaultMaxSteps;
        const std::string result = runner.Run(c.script, run);
        EXPECT_EQ(runner.code, 1);
        EXPECT_TRUE(endsWith(result, c.expectedTail)) << result;
    }

    // Characters read count too: a loop re-reading a long comment runs out sooner than its tokens alone.
    ScriptRunner runner;
    // The comment has 6404 characters, so 1000 rounds would read over 6 million against a budget
    // of 50000.
    const std::string comment = "/*" + std::string(6400, ' ') + "*/";
    const std::string loop = "i = 0; while (i < 1000) { " + comment + " i++; }";
    ScriptRunOptions small;
    small.maxSteps = 50000;
    EXPECT_EQ(runner.Run(loop + " print i;", small).find("Error("), 0u);
    // The same loop without the comment finishes within the same budget, which shows that the
    // characters made the difference.
    EXPECT_EQ(runner.Run("i = 0; while (i < 1000) { i++; } print i;", small), "1000");
}

TEST(CParser, ExpressionMode) {
    ScriptRunner runner;
    // Set up in script mode, where assignments and definitions are allowed; the formulas below can
    // then call functions that change variables, define others or print.
    runner.Run("x = 3; counter = 10;"
               "function g(a) { return a ^ 1; }"
               "function bump(a) { counter = counter + a; function made(b) { return b; } return counter; }"
               "function loud(a) { print a; return a; }"
               "function sum(n) { local i, t; t = 0; for (i = 1; i <= n; i++) t += i; return t; }");
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Power groups to the right and binds tighter than minus: 2^3^2 is 2^9 = 512 and -2^2 is
    // -(2^2) = -4. In g the same sign is the exclusive or, so g(2) is 2 ^ 1 = 3. A call of bump
    // may assign, as the ban concerns the formula's own text, but printing is refused even inside
    // a function.
    const Case cases[] = {
        {"2^3", "8"}, // "^" is the power operator in a formula
        {"x^2", "9"},
        {"-2^2", "-4"},
        {"2^3^2", "512"},
        {"(1+1)^2 + 1", "5"},
        {"2^-1", "0.5"},
        {"g(2)", "3"}, // inside a function body "^" stays the exclusive or
        {"1+2;", "3"},
        {"1+2", "3"},
        {"sqrt(2)", "1.41421"},
        {"sum(4)", "10"}, // functions keep their locals and loops
        {"bump(5)", "15"},
        {"x == 3 ? \"oui\" : \"non\"", "oui"},
        {"1, 2", "2"},
        {"x = 4", "Error(1,1): Affectation interdite dans une expression"},
        {"x += 1", "Error(1,1): Affectation interdite dans une expression"},
        {"x ^= 1", "Error(1,1): Affectation interdite dans une expression"},
        {"1 + x++", "Error(1,5): Affectation interdite dans une expression"},
        {"--x", "Error(1,1): Affectation interdite dans une expression"},
        {"loud(1)", "Error(1,1): Affichage interdit dans une expression"},
        {"print 1", "Error(1,7): Élément inattendu : '1'"},
        {"", "Error(1,1): Élément inattendu : fin du texte"},
        {"1 2", "Error(1,3): Élément inattendu : '2'"},
        {"2 ^= 3", "Error(1,4): Élément inattendu : '='"},
    };
    // Unlike the script tables, this one shares a runner on purpose: a change left behind by one
    // formula would show in the checks after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(runner.Evaluate(c.expression), c.expected);
        EXPECT_EQ(runner.code, IsErrorText(c.expected) ? 1 : 0);
    }

    // Nothing of what the runs did stays: counter was bumped, made defined, unknown names read.
    EXPECT_EQ(runner.Evaluate("unknownName"), "Valeur non initialisée");
    // bump(5) returned 15 above, yet the script still finds 10.
    EXPECT_EQ(runner.Run("print counter;"), "10");
    EXPECT_EQ(runner.frame.FindVariable("made"), -1);
    EXPECT_EQ(runner.frame.FindVariable("unknownName"), -1);
    EXPECT_EQ(runner.Run("print 6 ^ 3;"), "5"); // scripts keep the exclusive or

    // The value comes back at full precision.
    std::vector<std::string> output;
    ScriptValue value;
    ScriptRunOptions options;
    options.expressionMode = true;
    // The printed form keeps six digits, as 1.41421 above, so the number itself is fetched and
    // compared.
    EXPECT_EQ(runner.parser.Parse("sqrt(2) * 1e-3", &output, options, &value), 0);
    EXPECT_DOUBLE_EQ(value.Number(), std::sqrt(2.0) * 1e-3);

    // Bounds hold in expression mode too, and a failed run undoes its changes as well.
    options.maxSteps = 10000;
    // bump(1) has already raised counter to 11 when the long sum runs out of steps, so the next
    // line shows that the change was undone after a failure.
    EXPECT_EQ(runner.parser.Parse("bump(1) + sum(1000000)", &output, options, &value), 1);
    EXPECT_EQ(runner.Run("print counter;"), "10");
}
