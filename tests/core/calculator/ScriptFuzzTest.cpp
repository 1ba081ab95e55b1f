/*
 * Feeds the parser 4000 scripts from a fixed random seed and checks that each run ends in one of
 * the two allowed ways: code 0 with at most one text, or code 1 with one text that starts as an
 * error. Three sources take turns: loose tokens strung together, known scripts with a few random
 * edits, and scripts generated from grammar rules. All runs share one frame and one parser, so
 * names and functions defined early are met again later. Low limits on steps and call depth end
 * the endless loops and recursions that random code produces.
 */
#include "core/calculator/Parser.h"
#include "core/calculator/ScriptFrame.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Scripts that use every statement form, so that their mutations reach every corner of the parser.
const std::vector<std::string> kSeeds = {
    "x = 1; y = x + 2.5 * 3; print x, y;",
    "i = 0; while (i < 5) { i++; if (i == 2) continue; if (i == 4) break; } print i;",
    "s = 0; for (i = 0; i < 4; i++) s += i; do s--; while (s > 3) dump s, i;",
    "function f(a, b) { local t; t = a * b; return t ** 2; } print f(2, 3);",
    "function fact(n) { if (n <= 1) return 1; else return n * fact(n - 1); } print fact(6);",
    "struct p { x, y } a, b; a.x = 1; b = a; b.y = \"s\"; print a == b, b;",
    "array v[4]; v[0] = 'a'; v[1] = \"b\\n\\x41\\101\"; v[2] = v; print v, size(v);",
    "s = \"abc\"; s[1] = 66; s[0] += 1; s[2]--; print s + 0x1F + 017 + 1e3 + .5;",
    "x = 0 ? 1 : 2; y = x && 3 || 4; z = !x, ~5, -x, (long)2.7, (double)1; print x << 2 >> 1 | 6 & 3 ^ 1;",
    "/* comment */ x = 1; // line\n if (x) { print sqrt(2) + log(10) + atan(1, 2) + deg(7) + ea(2, 1, 300, "
    "310); }",
    "local a, b; a = 5; struct { u } w; w.u = a; struct q { m }; struct q k; k.m = w; print k;",
    "function r(n) { return n <= 0 ? 0 : r(n - 1) + 1; } x = r(30); x %= 7; x *= 2; x /= 3; x -= 1; print x;",
    "x = 3; x **= 2; x <<= 1; x >>= 1; x &= 7; x |= 8; x ^= 1; print x != 9, x >= 1, x <= 0, x > 1, x < 2;",
    "i = 0; for (;;) { if (++i > 3) break; } for (j = 0; j < 2; j++) ; print i, j;",
};

// Whole operators and keywords are mixed with pieces that are wrong alone, such as "1e", an open
// quote, an open comment, a control byte, and \xE9, which is not valid UTF-8 without the bytes
// that should follow it.
const std::vector<std::string> kTokens = {
    "x",    "y",       "f",         "v",      "s",        "p",     "if",    "else", "while", "do",
    "for",  "break",   "continue",  "return", "function", "local", "print", "dump", "array", "struct",
    "long", "double",  "(",         ")",      "[",        "]",     "{",     "}",    ";",     ",",
    ".",    "=",       "+=",        "-=",     "*=",       "/=",    "%=",    "|=",   "^=",    "&=",
    "<<=",  ">>=",     "**=",       "||",     "&&",       "|",     "^",     "&",    "==",    "!=",
    "<",    "<=",      ">",         ">=",     "<<",       ">>",    "+",     "-",    "*",     "/",
    "%",    "!",       "~",         "**",     "++",       "--",    "?",     ":",    "0",     "1",
    "17",   "0x1F",    "017",       "09",     "1.5",      ".5",    "1e5",   "1e",   "'a'",   "'\\n'",
    "'ab'", "\"abc\"", "\"\\x41\"", "\"",     "'",        "\\",    "/*",    "*/",   "//",    "\n",
    " ",    "\t",      "#",         "@",      "\x01",     "\xE9",  "sqrt",  "size", "pow",   "atan",
};

// Strings 0 to 40 tokens together; length 0 gives the empty script, which is also a case worth
// running.
std::string randomScript(std::mt19937& random) {
    std::string script;
    const int length = std::uniform_int_distribution<int>(0, 40)(random);
    // Both bounds of the distribution are inclusive, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, kTokens.size() - 1);
    for (int i = 0; i < length; ++i) {
        script += kTokens[pick(random)];
        // About one token in three is followed by a space. The others touch their neighbour and
        // may fuse with it: "<" and "<=" become "<<=", "x" and "17" become one name.
        if (random() % 3 == 0) script += ' ';
    }
    return script;
}

// With 0 edits, one time in four, the seed runs unchanged, so valid scripts stay in the mix.
std::string mutatedScript(std::mt19937& random) {
    std::string script = kSeeds[random() % kSeeds.size()];
    const int edits = std::uniform_int_distribution<int>(0, 3)(random);
    // An erase can empty the script, and the loop must then stop: the modulo by size() below would
    // divide by zero.
    for (int e = 0; e < edits && !script.empty(); ++e) {
        const std::size_t at = random() % script.size();
        switch (random() % 5) {
        case 0:
            // Takes out 1 to 4 bytes; erase stops at the end of the string, so a position near the
            // end needs no check.
            script.erase(at, 1 + random() % 4);
            break;
        case 1:
            // Any byte value may come, including zero and bytes that break UTF-8.
            script.insert(at, 1, static_cast<char>(random() % 256));
            break;
        case 2:
            script.insert(at, kTokens[random() % kTokens.size()]);
            break;
        case 3:
            script[at] = static_cast<char>(random() % 256);
            break;
        default: {
            const std::size_t from = random() % script.size();
            // Repeats a piece of 1 to 12 bytes at another place. substr returns a copy, so
            // inserting it into the string it came from is well defined.
            script.insert(at, script.substr(from, 1 + random() % 12));
            break;
        }
        }
    }
    return script;
}

// Mostly valid scripts built from the grammar, so that runs go deep into execution.
class ScriptGenerator {
public:
    // Keeps a reference to the caller's generator instead of a copy, so all three script sources
    // draw from one sequence and the engine must outlive this object.
    explicit ScriptGenerator(std::mt19937& random) : m_random(random) {}

    // Joins 1 to 5 statements. Statement and Expression call themselves with a smaller depth and
    // stop at 0, so the text has a bounded size.
    std::string Script() {
        std::string script;
        const int count = 1 + Pick(5);
        for (int i = 0; i < count; ++i)
            script += Statement(3);
        return script;
    }

private:
    // Gives 0 to n - 1, so n must be positive. The modulo is done on unsigned values and the
    // result fits an int.
    int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    // Eight letters for all purposes: the same name soon serves as variable, array, structure and
    // function, which brings about calls of non-functions and indexes into numbers.
    std::string Name() { return std::string(1, "abfgvxyz"[Pick(8)]); }

    std::string Atom() {
        switch (Pick(9)) {
        case 0:
            return std::to_string(Pick(20));
        case 1:
            return "2.5";
        case 2:
            return "\"s" + std::to_string(Pick(3)) + "\"";
        case 3:
            return "'c'";
        case 4:
            return Name() + "[" + std::to_string(Pick(3)) + "]";
        case 5:
            return Name() + ".x";
        case 6:
            return Name() + "(" + std::to_string(Pick(4)) + ")";
        // Picks 7 and 8 both land here, so a plain name is twice as likely as each other form.
        default:
            return Name();
        }
    }

    std::string Expression(int depth) {
        // The number of entries is repeated in Pick(19) below, and that of the assignment list in
        // Pick(11); an operator added here is not used until its Pick grows too.
        static const char* const binary[] = {"+", "-",  "*",  "/",  "%",  "**", "<<", ">>", "&", "|",
                                             "^", "&&", "||", "==", "!=", "<",  "<=", ">",  ">="};
        static const char* const assign[] = {
            "=", "+=", "-=", "*=", "/=", "%=", "**=", "|=", "&=", "^=", "<<="};
        if (depth <= 0) return Atom();
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            // Three picks of ten lead here, so binary operators dominate. No parentheses are
            // added, so the parser's own precedence decides how the pieces group.
            return Expression(depth - 1) + " " + binary[Pick(19)] + " " + Expression(depth - 1);
        case 3:
            // Cuts one character out of the four, giving a single unary operator.
            return std::string("-!~+").substr(static_cast<std::size_t>(Pick(4)), 1) + Expression(depth - 1);
        case 4:
            return "(" + Expression(depth - 1) + ")";
        case 5:
            return Expression(depth - 1) + " ? " + Expression(depth - 1) + " : " + Expression(depth - 1);
        case 6:
            return Name() + " " + assign[Pick(11)] + " " + Expression(depth - 1);
        case 7:
            return Pick(2) ? "++" + Name() : Name() + "--";
        case 8:
            return std::string(Pick(2) ? "(long)" : "(double)") + Atom();
        default:
            return "pow(" + Expression(depth - 1) + ", " + Expression(depth - 1) + ")";
        }
    }

    std::string Statement(int depth) {
        // Drawn before the form is chosen, so it takes its share of the random sequence even when
        // the chosen form, such as break or array, leaves it out.
        const std::string e = Expression(2);
        if (depth <= 0) return e + "; ";
        switch (Pick(14)) {
        case 0:
            return "if (" + e + ") " + Statement(depth - 1) + (Pick(2) ? "else " + Statement(depth - 1) : "");
        case 1:
            return "while (" + e + ") " + Statement(depth - 1);
        case 2:
            // This language takes no semicolon after the condition of a do loop, so the next
            // statement follows at once.
            return "do " + Statement(depth - 1) + "while (" + e + ") ";
        case 3:
            return "for (" + Name() + " = 0; " + e + "; " + Name() + "++) " + Statement(depth - 1);
        case 4:
            return "{ " + Statement(depth - 1) + Statement(depth - 1) + "} ";
        case 5:
            return "print " + e + ", " + Expression(1) + "; ";
        case 6:
            return "dump " + Name() + "; ";
        case 7:
            // Nothing ties this to an enclosing loop, so outside one it exercises the error for a
            // missing loop.
            return Pick(2) ? "break; " : "continue; ";
        case 8:
            return "return " + e + "; ";
        case 9:
            return "array " + Name() + "[" + std::to_string(Pick(5)) + "]; ";
        case 10:
            return "struct p { x, y } " + Name() + "; ";
        case 11:
            // The return after the body is reached when the body ends normally; its expression can
            // call the function itself and so recurse.
            return "function " + Name() + "(a) { " + Statement(depth - 1) + "return " + e + "; } ";
        default:
            return e + "; ";
        }
    }

    std::mt19937& m_random;
};

} // namespace

// Random and mutated scripts each end with a result or one error text: no crash, no hang.
TEST(ScriptFuzz, EveryScriptEndsWithAResultOrAMessage) {
    // A fixed seed makes a failing script appear again on the next run of the same build.
    std::mt19937 random(20240611);
    ScriptFrame frame; // shared, so that later scripts call what earlier ones defined
    CParser parser(frame);
    ScriptRunOptions options;
    // Ends a generated loop such as "while (2.5) x;" quickly; it counts per run, so 4000 runs stay
    // short.
    options.maxSteps = 20000;
    options.maxCallDepth = 40;
    int errors = 0;
    ScriptGenerator generator(random);
    for (int i = 0; i < 4000; ++i) {
        // The index modulo 3 picks the source, so each one supplies a third of the scripts.
        const std::string script = (i % 3 == 0)   ? randomScript(random)
                                   : (i % 3 == 1) ? mutatedScript(random)
                                                  : generator.Script();
        // 7 and 3 have no common factor, so expression mode meets all three sources: i = 3 is a
        // random script, 10 a mutated one, 17 a generated one. It covers 571 of the 4000 runs.
        options.expressionMode = (i % 7 == 3);
        std::vector<std::string> output;
        const int code = parser.Parse(script, &output, options);
        SCOPED_TRACE(script);
        ASSERT_TRUE(code == 0 || code == 1);
        ASSERT_LE(output.size(), 1u);
        if (code == 1) {
            ++errors;
            ASSERT_EQ(output.size(), 1u);
            // rfind with start 0 can match at the very beginning only, so this is a test for the
            // prefix.
            ASSERT_EQ(output[0].rfind("Error(", 0), 0u) << output[0];
        }
    }
    // Both outcomes are well represented.
    EXPECT_GT(errors, 1000);
    // Together with the lower bound this demands at least 1001 errors and at least 301 successes,
    // so the test cannot pass with a parser that refuses, or accepts, nearly everything.
    EXPECT_LT(errors, 3700);
}
