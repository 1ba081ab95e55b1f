/*
 * Fixes the grammar by what scripts print or report: the wording and place of syntax errors, the
 * reading of numbers, characters and strings, the grouping of operators, and the nesting depth the
 * parser accepts. Three tests are tables passed to runCases, with a new runner for each script.
 * The last one builds long texts and keeps one runner, since only nesting matters there. Positions
 * are line and column counted from 1, and an error at the end of the text is placed one column
 * past the last character.
 */
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// An empty expected text means that the script runs without error and prints nothing.
struct Case {
    std::string script;
    std::string expected; // printed text, or the error text
};

// As the result is compared whole, a change to a message or a shift by one column fails the case.
void runCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        EXPECT_EQ(runner.Run(c.script), c.expected);
        EXPECT_EQ(runner.code, IsErrorText(c.expected) ? 1 : 0);
    }
}

// nested(2) gives "x=((1));". The length is 2 * pairs + 4, which StackLimit uses as a cross-check.
std::string nested(int pairs) {
    return "x=" + std::string(static_cast<std::size_t>(pairs), '(') + "1" +
           std::string(static_cast<std::size_t>(pairs), ')') + ";";
}

} // namespace

// A tab moves to the next of the columns 9, 17 and so on: after "x=1;" the y stands at 9 and,
// after the second tab, # at 17. ++ and -- act as step operators next to a bare name; elsewhere
// they are two signs, so in "x++ ++;" the second pair is a plus and a unary plus, and the error
// falls on the semicolon where the operand should be. Keywords followed directly by a digit are
// still split off, so if1 fails at its third column.
TEST(ScriptSyntax, DiagnosticsAndPositions) {
    runCases({
        {"x = 1;", ""},
        {"x = 1", "Error(1,6): Élément manquant : chiffre"},
        {"print (1+2;", "Error(1,11): Élément inattendu : ';'"},
        {"x = # ;", "Error(1,5): Élément inattendu : '#'"},
        {"x=1;\ty=\t#", "Error(1,17): Élément inattendu : '#'"}, // tab stops at 9, 17, ...
        {"if x) y=1;", "Error(1,4): Élément inattendu : 'x'"},
        {"function f(a) { return 1;", "Error(1,26): Élément manquant : '}'"},
        {"function f() { return 1; }", "Error(1,12): Élément inattendu : ')'"},
        {"function f(a) return a;", "Error(1,15): Élément inattendu : \"return\""},
        {"x = 1; // comment", "Error(1,18): Élément inattendu : fin du texte"},
        {"c = 'ab';", "Error(1,7): Élément manquant : '\\''"},
        {"x = \"abc\n", "Error(1,9): Élément inattendu : '\\n'"},
        {"x = 09;", "Error(1,7): Élément inattendu : ';'"},
        {"if1 = 2;", "Error(1,3): Élément inattendu : '1'"},
        {"if_x = 1;", "Error(1,3): Élément inattendu : '_'"},
        {"x = (long + 1);", "Error(1,11): Élément inattendu : '+'"},
        {"local a; local b;", "Error(1,16): Élément inattendu : 'b'"},
        {"x = (a)--;", "Error(1,10): Élément inattendu : ';'"},
        {"x = 1; print x", "Error(1,15): Élément inattendu : fin du texte"},
        {"x = 1;\n  y = #;", "Error(2,7): Élément inattendu : '#'"},
        {"x = 1;\r\n\fy = #;",
         "Error(2,5): Élément inattendu : '#'"}, // carriage return and form feed take no column
        {"print 1 2;", "Error(1,9): Élément inattendu : '2'"},
        {"x = $;", "Error(1,5): Élément inattendu : '$'"},
        {"x = \x01;", "Error(1,5): Élément inattendu : caractère non valide"},
        {"x = \\;", "Error(1,5): Élément inattendu : '\\\\'"},
        {"x = ?;", "Error(1,5): Élément inattendu : '\\?'"},
        {"x = == 2;", "Error(1,5): Élément inattendu : \"==\""},
        {"x = 1 else;", "Error(1,7): Élément inattendu : \"else\""},
        {"x = sqrt(1)(2);", "Error(1,12): Élément inattendu : '('"},
        {"x = 1; x++ ++;", "Error(1,14): Élément inattendu : ';'"},
        {"a = 5; a--3;", "Error(1,11): Élément inattendu : '3'"},
        {"1+=2;", "Error(1,3): Élément inattendu : '='"},
        {"a = 1; b = 2; x = a + b = 2;",
         "Error(1,25): Élément inattendu : '='"}, // only an assignment's first operand is assigned
        {"x = 1 ? 2 : y = 3;", "Error(1,15): Élément inattendu : '='"},
        {"y = 1; x = -y = 3;", "Error(1,15): Élément inattendu : '='"},
        {"x = ++(y);", "Error(1,7): Élément inattendu : '('"},
        {"x = (long)-1;", "Error(1,11): Élément inattendu : '-'"}, // a cast takes no unary expression
        {"x = (long);", "Error(1,11): Élément inattendu : ';'"},
        {"x = (long", "Error(1,10): Élément manquant : ')'"},
        {"x = a.5;", "Error(1,7): Élément inattendu : '5'"},
        {"}", "Error(1,1): Élément inattendu : '}'"},
        {"{ x = 1;", "Error(1,9): Élément manquant : '}'"},
        {"while", "Error(1,6): Élément manquant : '('"},
        {"while (1", "Error(1,9): Élément manquant : chiffre"},
        {"while (x", "Error(1,9): Élément inattendu : fin du texte"},
        {"do x = 1;", "Error(1,10): Élément manquant : \"while\""},
        {"do x = 1; y = 2;", "Error(1,11): Élément inattendu : 'y'"},
        {"break", "Error(1,6): Élément manquant : ';'"},
        {"return", "Error(1,7): Élément inattendu : fin du texte"},
        {"array v", "Error(1,8): Élément manquant : '['"},
        {"array v[3]", "Error(1,11): Élément manquant : ';'"},
        {"function f", "Error(1,11): Élément manquant : '('"},
        {"function f(a)", "Error(1,14): Élément manquant : '{'"},
        {"struct p", "Error(1,9): Élément inattendu : fin du texte"},
        {"for (i = 0; i < 3; i++", "Error(1,23): Élément inattendu : fin du texte"},
        {"/* abc", "Error(1,7): Élément manquant : \"*/\""},
        {"x = 1; /* a */ // b", "Error(1,20): Élément inattendu : fin du texte"},
    });
}

// Sums check several escapes at once: '\\?', '\\\\' and '\\"' are 63 + 92 + 34 = 189, and the six
// control characters are 7 + 8 + 12 + 13 + 9 + 11 = 60. "\\x141" is 321, whose low 8 bits are 65,
// the letter A. A leading zero means octal, 017 = 15, unless a point or exponent makes the number
// a real. Words such as long, else and local work as names where their keyword form does not fit,
// hence 5 + 3 + 1 = 9. Too large a real becomes INF, too small a one 0.
TEST(ScriptSyntax, LexicalRules) {
    runCases({
        {"x = 09.5; print x;", "9.5"},
        {"x = 0x; print x;", "0"},
        {"print 017;", "15"},
        {"print 017.5;", "17.5"}, // an integer part is decimal even with a leading zero
        {"print 08e1;", "80"},
        {"print 0;", "0"},
        {"print 0x1F + 0XfF;", "286"},
        {"print .5;", "0.5"},
        {"print 1.;", "1"},
        {"print 1.e1;", "10"},
        {"print 1e5;", "100000"}, // a real, not an integer
        {"print 1e5 / 3;", "33333.3"},
        {"print 25e-1;", "2.5"},
        {"print 1e400;", "INF"},
        {"print 1e-400;", "0"},
        {"print 'A';", "65"},
        {"print '\\n', '\\'';", "39"},
        {"print '\\101';", "65"},
        {"print '\\x41';", "65"},
        {"print '\\xFFF';", "4095"}, // a character constant keeps the whole value
        {"print '\\?' + '\\\\' + '\\\"';", "189"},
        {"print '\\a' + '\\b' + '\\f' + '\\r' + '\\t' + '\\v';", "60"},
        {"print \"\\x141\";", "A"},  // a string keeps the low 8 bits
        {"print \"\\1010\";", "A0"}, // at most three octal digits
        {"print \"a\" \"b\" /* c */ \"c\"\n\"d\";", "abcd"},
        {"print \"\";", ""},
        {"printx = 1; print printx;", "1"},
        {"print_x = 4;", "4"}, // a keyword followed by an underscore is still the keyword
        {"x = print; long = 5; else = 3; local = 1; print long + else + local;", "9"},
        {"x = 1.5.3;", "Error(1,8): Élément manquant : chiffre"},
        {"x = 1e;", "Error(1,7): Élément manquant : exposant"},
        {"x = 1e+;", "Error(1,8): Élément manquant : exposant"},
        {"x = 1e5y;", "Error(1,8): Élément manquant : chiffre"},
        {"x = 12abc;", "Error(1,7): Élément manquant : chiffre"},
        {"x = 0x1g;", "Error(1,8): Élément manquant : chiffre hexadécimal"},
        {"x = 1.x;", "Error(1,7): Élément inattendu : 'x'"},
        {"x = .;", "Error(1,6): Élément manquant : chiffre"},
        {"x = '\\q';", "Error(1,7): Élément inattendu : 'q'"},
        {"x = '';", "Error(1,6): Élément inattendu : '\\''"},
        {"x = '\\x';", "Error(1,8): Élément manquant : chiffre hexadécimal"},
        {"x = \"\n\";", "Error(1,6): Élément manquant : texte de la chaîne"},
        {"x = \"a\\", "Error(1,8): Élément inattendu : fin du texte"},
        {"", ""},
        {"  /* c */ // d\n\t", ""},
    });
}

// 1 | 2 ^ 3 & 1 goes from & to ^ to |: 3 & 1 = 1, 2 ^ 1 = 3, 1 | 3 = 3. Comparisons group to the
// left and give 0 or 1, so 3 > 2 > 1 is 1 > 1 = 0. c = a+++b is a++ + b: c = 1 + 2 = 3 and a
// becomes 2, printed as 32. The step operator needs a name before it, so 5--3 is 5 - (-3) = 8. A
// cast to long cuts towards zero, -3.7 to -3.
TEST(ScriptSyntax, PrecedenceAndAssociativity) {
    runCases({
        {"print 1 + 2 * 3;", "7"},
        {"print (1 + 2) * 3;", "9"},
        {"print 7 - 2 - 1;", "4"},
        {"print 2 * 3 % 4;", "2"},
        {"print 1 | 2 ^ 3 & 1;", "3"},
        {"print 1 << 2 + 1;", "8"},
        {"print 5 == 5 != 0;", "1"},
        {"print 1 < 2 < 3, 3 > 2 > 1;", "0"},
        {"print 1 < 2 < 3;", "1"},
        {"print 1 || 0 && 0;", "1"},
        {"print 0 ? 1 : 2 ? 3 : 4;", "3"},
        {"print 1 ? 2, 3 : 4;", "3"}, // the middle of ?: is a full expression
        {"x = y = 4; print x + y;", "8"},
        {"x = (1, 2); print x;", "2"},
        {"print pow(2, 3);", "8"},
        {"x = 2 ** 3 ** 2; print x;", "512"},
        {"print -2 ** 2;", "-4"},
        {"print 2 ** -1;", "0.5"},
        {"print 2 * 3 ** 2;", "18"},
        {"x = 2; print x ** 2 ** 2;", "16"},
        {"print (long)3.7, (long)(0 - 3.7);", "-3"},
        {"print (double)7 / 2;", "3.5"},
        {"print (long)(7.9) + 1;", "8"},
        {"x = 3; print (long) x ** 2;", "9"},
        {"a = 1; b = 2; c = a+++b; print c * 10 + a;", "32"},
        {"x = 5--3; print x;", "8"},
        {"a = 5; b = a--; print a * 10 + b;", "45"},
        {"print - - 3, - -3, -(-3);", "3"},
        {"x = 1; x += x *= 3; print x;", "6"}, // x *= 3 runs first; += then reads the new x (3)
    });
}

TEST(ScriptSyntax, StackLimit) {
    // The same runner is used after failed runs too, so these checks also show that an overflow
    // does not spoil the next script.
    ScriptRunner runner;
    // 120 nested pairs fill the parser stack exactly: accepted.
    EXPECT_EQ(runner.Run(nested(120) + "print x;"), "1");
    // Guards the helper: 2 * 120 + 4 = 244 characters. If nested built something else, the limit
    // checked around it would be a different one.
    EXPECT_EQ(nested(120).size(), 244u);
    // One more is refused with a message instead of being skipped in silence.
    const std::string deeper = runner.Run(nested(121) + "print 2;");
    // The code and the message are both checked; the print of 2 after the assignment must not hide
    // the refusal.
    EXPECT_EQ(runner.code, 1);
    EXPECT_NE(deeper.find("Dépassement de la pile de l'analyseur"), std::string::npos) << deeper;
    // Long chains that nest no deeper are fine.
    std::string sum = "x = 0";
    // Addition groups to the left, so each sum is finished before the next + is read and the depth
    // stays the same for 2000 terms.
    for (int i = 0; i < 2000; ++i)
        sum += " + 1";
    EXPECT_EQ(runner.Run(sum + "; print x;"), "2000");
    // Unary operators and right-associative chains nest.
    std::string minuses;
    // The space keeps the minus signs apart. Each one waits for its operand, so 200 of them are
    // open before the 1 is reached.
    for (int i = 0; i < 200; ++i)
        minuses += "- ";
    EXPECT_NE(runner.Run("x = " + minuses + "1;").find("Dépassement de la pile de l'analyseur"),
              std::string::npos);
    std::string chain;
    // Builds "a0 = a1 = ... = a99 = ". No assignment can finish before the value at the far right
    // is known, so 100 of them are pending at once, enough to pass the limit.
    for (int i = 0; i < 100; ++i)
        chain += "a" + std::to_string(i) + " = ";
    EXPECT_NE(runner.Run(chain + "1;").find("Dépassement de la pile de l'analyseur"), std::string::npos);
}
