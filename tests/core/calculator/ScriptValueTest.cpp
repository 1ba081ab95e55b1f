/*
 * Checks the script language's values through short scripts run by a parser and through direct
 * calls on values and frames. The table tests hand rows of script and expected text to runCases,
 * which starts each row on a new ScriptRunner, so no variable passes from one row to the next. The
 * tests at the end call the value, frame and number-reading functions themselves, for states and
 * accessors that a script reaches poorly or not at all. Expected error texts carry a line and a
 * column, so changing the spacing of a failing script also changes its expected text.
 */
#include "core/calculator/ScriptValue.h"

#include "ScriptTestSupport.h"

#include "core/calculator/ErrorMessage.h"
#include "core/calculator/ScriptFrame.h"
#include "core/calculator/ScriptMessages.h"
#include "core/calculator/ScriptOperators.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// One script and the single text it must give. The same field serves success and failure: a text
// starting with "Error(" also makes runCases expect return code 1 instead of 0.
struct Case {
    const char* script;
    const char* expected; // printed text, or the error text
};

// Runs the half-open range [begin, end). The checks are EXPECT and not ASSERT, so a failing row
// does not hide the rows after it, and the trace adds the script to the failure message.
void runCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->script);
        ScriptRunner runner;
        const std::string result = runner.Run(c->script);
        EXPECT_EQ(result, c->expected);
        EXPECT_EQ(runner.code, IsErrorText(c->expected) ? 1 : 0);
    }
}

} // namespace

TEST(ScriptValue, ArithmeticKindsAndErrors) {
    // The column in an error is where the failing expression starts, counted from 1: in "print 1 /
    // 0;" that is the 1 at column 7, not the slash. Two whole operands divide with truncation
    // toward zero, so -7 / 2 is -3, while one real operand is enough to give 3.5. 3000000000 does
    // not fit in a signed 32-bit integer, so its row fails if division narrows its operands first.
    // The loop reaches 10^400, past the largest double of about 1.8e308.
    const Case cases[] = {
        {"print 1 + 2.5;", "3.5"},
        {"print 7 / 2;", "3"},
        {"print -7 / 2;", "-3"},
        {"print -7 % 2;", "-1"},
        {"print 7 % -2;", "1"}, // the remainder keeps the sign of the target
        {"print 7.0 / 2;", "3.5"},
        {"print 7 / 2.0;", "3.5"},
        {"print 1 / 0;", "Error(1,7): Division par zéro"},
        {"print 1.0 / 0;", "Error(1,7): Division par zéro"},
        {"print 1 % 0;", "Error(1,7): Division par zéro"},
        {"print 7.5 % 2;", "Error(1,7): Le paramètre n'est pas un entier"},
        {"print 7 % 2.0;", "Error(1,7): Le paramètre n'est pas un entier"},
        {"print 2 * 3 - 10;", "-4"},
        {"print 1 - \"a\";", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"print \"a\" * 2;", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"print 6 / \"a\";", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"print -\"a\";", "Error(1,7): Le paramètre n'est pas un nombre"},
        // Division of whole numbers stays exact beyond 32 bits, and -2^31 / -1 has its true value.
        {"print 3000000000 / 7;", "428571428"},
        {"print -2147483648 / -1;", "2147483648"},
        // Integers are held in doubles: their overflow is infinite, never undefined.
        {"x = 1; for (i = 0; i < 400; i++) x *= 10; print x;", "INF"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(ScriptValue, StringAddition) {
    // The left operand selects the operation: a string on the left appends the printed form of the
    // right side, whatever its kind here, whereas 1 + "a" is a numeric addition and fails. The
    // last row shows that t = s gives t a value of its own, since appending to t leaves s at "ab".
    const Case cases[] = {
        {"print \"ab\" + 1;", "ab1"},
        {"print \"x=\" + 2.5;", "x=2.5"},
        {"array v[2]; v[0] = 1; v[1] = 2; print \"v\" + v;", "v[1, 2]"},
        {"print \"u\" + zz;", "uValeur non initialisée"},
        {"print 1 + \"a\";", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"print \"a\" - 1;", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"s = \"ab\"; t = s; t += \"c\"; print s + \"/\" + t;", "ab/abc"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(ScriptValue, PrintAndDumpForms) {
    // An integer constant prints in full, but a real one goes through six significant digits:
    // 1000000 stays as it is while 1e6 becomes 1E+006, and 123456789.0 is rounded to 1.23457E+008.
    // Strings are bare when printed alone or inside a vector and quoted inside an instance. Dump
    // adds the variable's name, a final newline, and quotes and escapes for a string, yet a string
    // inside a dumped vector remains bare.
    const Case cases[] = {
        {"print 2.50;", "2.5"},
        {"print 3.0;", "3"},
        {"print 1000000;", "1000000"},
        {"print 1e6;", "1E+006"}, // "%G" with three exponent digits
        {"print 1.5e-7;", "1.5E-007"},
        {"print 123456789.0;", "1.23457E+008"},
        {"print 0.0001;", "0.0001"},
        {"print 1e100;", "1E+100"},
        {"print -0.0;", "-0"},
        {"print zz;", "Valeur non initialisée"},
        {"struct s { a, s } i; i.a = 1; i.s = \"x\"; print i;", "{a = 1, s = \"x\"}"},
        {"array v[2]; v[0] = \"x\"; v[1] = 2; print v;", "[x, 2]"},
        {"array v[0]; print v;", "[]"},
        {"struct p { x, y }; print p;", "{x, y}"},
        {"function f(a, b) { return a; } print f;", "function(a, b)"},
        {"s = \"a\\\"\\n\"; dump s;", "s = \"a\\\"\\n\"\n"},
        {"s = \"\\a\\b\\t\\v\\f\\r'?\\\\\"; dump s;", "s = \"\\a\\b\\t\\v\\f\\r\\'\\?\\\\\"\n"},
        {"array v[1]; v[0] = \"q\"; dump v;", "v = [q]\n"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(ScriptValue, Comparisons) {
    // Mixed operands are checked against the left one's kind, which is why "a" > 2, evaluated as 2
    // < "a", complains about a number and not about a string. Rows of the form (first) * 10 +
    // (second) pack two comparisons into one output: 10 means the first held and the second did
    // not, and any other result tells which one changed. In the row with commas the printed value
    // is that of the last expression, 3 >= 4.
    const Case cases[] = {
        {"print \"abc\" < \"abd\";", "1"},
        {"print \"b\" < \"ab\";", "0"},
        {"print \"ab\" < \"abc\";", "1"},  // a prefix comes first
        {"print \"\\xE9\" > \"z\";", "1"}, // bytes compare as unsigned
        {"print 2 < \"a\";", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"print \"a\" < 2;", "Error(1,7): Le paramètre n'est pas une chaîne de caractères"},
        {"print \"a\" > 2;", "Error(1,7): Le paramètre n'est pas un nombre"}, // > swaps the operands
        {"print 1 == 1.0;", "1"},
        {"print \"1\" == 1;", "0"},
        {"print a == b;", "0"}, // two uninitialised values are not equal
        {"print 2 <= 2, 3 >= 4;", "0"},
        {"print 2 <= 2;", "1"},
        {"print 1 != 2;", "1"},
        {"array a[2]; array b[2]; array c[1]; array d[1]; c[0] = 5; d[0] = 5.0;"
         "a[0] = 1; a[1] = c; b[0] = 1.0; b[1] = d; print a == b;",
         "1"},
        {"array a[1]; array b[2]; print a == b;", "0"},
        {"struct p { x, y }; struct q { x, y }; struct r { y, x }; print (p == q) * 10 + (p == r);", "10"},
        {"struct p { x } a, b; a.x = 1; b.x = 1; print a == b;", "1"},
        {"function f(a) { return a; } function g(a) { return a; } function h(b) { return b; }"
         "print (f == g) * 10 + (f == h);",
         "10"},
        {"array v[1]; print v < 1;", "Error(1,19): Opération non définie"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(ScriptValue, StringCharacters) {
    // A character reads as a signed byte, so \xE9, which is 233, gives 233 - 256 = -23, and 0x7F
    // plus one wraps to -128. The row with large operands follows the low 8 bits: 'a' is 97,
    // adding 2147483647 gives 96, subtracting -2147483648 leaves 96, and multiplying by 2147483647
    // acts as a multiplication by -1, giving -96. The postfix decrement prints 99, the value of
    // 'c' before the change.
    const Case cases[] = {
        {"s = \"abc\"; s[1] = 66; print s;", "aBc"},
        {"s = \"abc\"; s[3] = 1;", "Error(1,12): L'indice est hors limites"},
        {"s = \"abc\"; x = s[-1];", "Error(1,16): L'indice est hors limites"},
        {"s = \"abc\"; x = s[1.0];", "Error(1,16): Le paramètre n'est pas un entier"},
        {"s = \"\\xE9\"; print s[0];", "-23"}, // characters read as signed bytes
        {"s = \"abc\"; s[0] += 1; print s;", "bbc"},
        {"s = \"abc\"; print s[0] += 1;", "1"}, // a character's compound assignment yields its operand
        {"s = \"\\x7F\"; s[0]++; print s[0];", "-128"},
        {"s = \"abc\"; print s[2]--;", "99"},
        {"s = \"abc\"; s[0] = 256 + 65; print s;", "Abc"}, // the low 8 bits are stored
        {"s = \"abc\"; s[0] = 1.5;", "Error(1,12): Le paramètre n'est pas un entier"},
        {"s = \"abc\"; s[0] /= 0;", "Error(1,12): Division par zéro"},
        {"s = \"a\"; s[0] += 2147483647; s[0] -= -2147483647 - 1; s[0] *= 2147483647; print s[0];", "-96"},
        {"s = \"x\"; s[0] = s[0] - 32; print s;", "X"},
        {"s = \"abc\"; t = s; t[0] = 65; print s;", "abc"},
        {"s = \"abc\"; x = s[0][0];", "Error(1,16): Expression ne pouvant apparaître à gauche du signe égal"},
        {"s = \"abc\"; x = s[0].f;", "Error(1,16): Le paramètre n'est pas un pointeur"},
        {"x = 5; y = x[0];", "Error(1,12): Opération sur un indice non définie"},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(ScriptValue, VectorsAndInstances) {
    // Assigning a vector or an instance copies it, also when it goes into an element: changing
    // m[1][0] alters neither r nor m[0]. The same rule makes v[0] = v store the earlier content of
    // v one level down instead of a vector that contains itself. For the if statement the error
    // column is 13, the start of the statement, not that of the condition.
    const Case cases[] = {
        {"array b[2]; b[0] = 1; a = b; a[0] = 9; print b[0];", "1"},
        {"array v[2]; x = v[-1];", "Error(1,17): L'indice est hors limites"},
        {"array v[2]; x = v[2];", "Error(1,17): L'indice est hors limites"},
        {"array v[1]; x = v + 1;", "Error(1,17): Opération non définie"},
        {"array v[1]; x = v - 1;", "Error(1,17): Le paramètre n'est pas un nombre"},
        {"array v[1]; x = 1 + v;", "Error(1,17): Le paramètre n'est pas un nombre"},
        {"array v[1]; if (v) x = 1;", "Error(1,13): Opération non définie"},
        {"array m[2]; array r[2]; r[0] = 5; m[0] = r; m[1] = r; m[1][0] = 6; print m;",
         "[[5, Valeur non initialisée], [6, Valeur non initialisée]]"},
        {"array m[2]; array r[2]; r[0] = 5; m[0] = r; m[0][0] = 6; print r;", "[5, Valeur non initialisée]"},
        {"array v[1]; v[0] = v; print v;", "[[Valeur non initialisée]]"},
        {"struct p { x } a; a.x = 1; b = a; b.x = 2; print a.x;", "1"},
        {"x = 1; y = x.f;", "Error(1,12): Ce n'est pas une instance"},
        {"struct p { x } a; y = a.z;", "Error(1,23): Ce n'est pas un champ"},
        {"i = 0; array v[2]; v[i++] = 5; print v[0] + i;", "6"}, // increments yield an Integer
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(ScriptValue, IntegerOperators) {
    // A shift count of 33 acts as 1, and -1 acts as 31, which reaches the sign bit. The long
    // compound row goes 6, 2, 16, 21, 22, 6, 3, so one wrong operator changes the end result.
    // Operands are taken from left to right: x++ + x is 1 + 2, and ++x + x is 2 + 2.
    const Case cases[] = {
        {"print 6 & 3;", "2"},
        {"print 6 | 3;", "7"},
        {"print 6 ^ 3;", "5"},
        {"print ~0;", "-1"},
        {"print 1 << 33;", "2"}, // the shift count is taken modulo 32
        {"print -8 >> 1;", "-4"},
        {"print 1 << -1;", "-2147483648"},
        {"print 4294967297 & 3;", "1"}, // 2^32 + 1 on 32 bits is 1
        {"print 7.5 & 1;", "Error(1,7): Le paramètre n'est pas un entier"},
        {"print ~1.5;", "Error(1,7): Le paramètre n'est pas un entier"},
        {"x = 2.5; x++;", "Error(1,10): Le paramètre n'est pas un entier"},
        {"x = 5; x += 2.5; print x;", "7.5"},
        {"x = 7; x /= 2; print x;", "3"},
        {"x = 3; x **= 2; print x;", "9"},
        {"x = 6; x %= 4; x <<= 3; x |= 5; x ^= 3; x &= 14; x >>= 1; print x;", "3"},
        {"x = 5; x -= 1; x *= 3; print x;", "12"},
        {"x = 1; print x++ + x;", "3"},
        {"x = 1; print ++x + x;", "4"},
        {"x = 1; print --x;", "0"},
        {"print !0, !5;", "0"},
        {"print !\"\";", "1"},
        {"print -(3);", "-3"},
        {"print +\"a\";", "a"}, // unary plus checks nothing
    };
    runCases(std::begin(cases), std::end(cases));
}

// Works on values without a parser or a frame, so failures appear as ErrorMessage exceptions and
// not as text with a position.
TEST(ScriptValue, DirectOperations) {
    using V = ScriptValue;
    EXPECT_EQ(V::MakeInteger(2).PrintText(), "2");
    EXPECT_EQ(V::MakeReal(std::numeric_limits<double>::infinity()).PrintText(), "INF");
    EXPECT_EQ(V::MakeReal(-std::numeric_limits<double>::infinity()).PrintText(), "-INF");
    EXPECT_EQ(V::MakeReal(std::nan("")).PrintText(), "NAN");

    // Adding in place may change the kind of the target: 1 plus 0.5 turns the Integer into a Real.
    V target = V::MakeInteger(1);
    target.AddTo(V::MakeReal(0.5));
    EXPECT_EQ(target.Kind(), ValueKind::Real);
    EXPECT_DOUBLE_EQ(target.Number(), 1.5);

    // The operand must be checked before the target is touched; otherwise a script error would
    // leave a half-changed variable.
    V number = V::MakeInteger(4);
    EXPECT_THROW(number.DivideBy(V::MakeString("x")), ErrorMessage);
    EXPECT_EQ(number.Kind(), ValueKind::Integer); // a failed check changes nothing
    EXPECT_DOUBLE_EQ(number.Number(), 4);

    EXPECT_TRUE(V::Equals(V::MakeInteger(1), V::MakeReal(1)));
    // Default-constructed values are uninitialised, and such a value equals nothing, not even
    // another of its sort.
    EXPECT_FALSE(V::Equals(V(), V()));
    // Conversion drops the fraction toward zero; rounding down would give -4.
    EXPECT_EQ(V::ToInteger(V::MakeReal(-3.7)).PrintText(), "-3");
    EXPECT_EQ(V::ToReal(V::MakeInteger(2)).Kind(), ValueKind::Real);

    // The kind-checking accessors, given a Real; the vector and function ones are never reached by the
    // operators, which test the kind first.
    const V real = V::MakeReal(1.5);
    EXPECT_DOUBLE_EQ(real.AsNumber(), 1.5);
    // Pairs an accessor with the message it must raise. The lambdas capture nothing, which lets
    // them convert to plain function pointers.
    struct Accessor {
        void (*call)(const V&);
        const char* message;
    };
    const Accessor accessors[] = {
        {[](const V& v) { v.AsInteger(); }, kMsgPasUnEntier},
        {[](const V& v) { v.AsString(); }, kMsgPasUneChaine},
        {[](const V& v) { v.AsVector(); }, kMsgPasUnVecteur},
        {[](const V& v) { v.AsStructure(); }, kMsgPasUneStructure},
        {[](const V& v) { v.AsInstance(); }, kMsgPasUneInstance},
        {[](const V& v) { v.AsFunction(); }, kMsgPasUneFonction},
    };
    for (const auto& a : accessors) {
        SCOPED_TRACE(a.message);
        // EXPECT_THROW would check the type alone; catching by hand lets the text be compared too.
        // ADD_FAILURE is reached when the accessor returns without throwing.
        try {
            a.call(real);
            ADD_FAILURE();
        } catch (const ErrorMessage& e) {
            EXPECT_EQ(e.Text(), a.message);
        }
    }
    // AsNumber accepts a Real, so its failing case needs another kind and stands outside the
    // table.
    EXPECT_THROW(V::MakeString("x").AsNumber(), ErrorMessage);
}

// Follows a reference to one character of a string held in a frame slot, first while it is valid
// and then after the string has shrunk beneath it.
TEST(ScriptValue, FrameReferences) {
    ScriptFrame frame;
    const int s = frame.LookupVariable("s");
    frame.SlotAt(s) = ScriptValue::MakeString("abc");
    // Index 2 of "abc" designates 'c', whose code is 99. The result names a place in slot s, not
    // the character itself, so later reads depend on what the slot holds then.
    const ScriptValue ref = frame.Index(ScriptValue::MakePointer(s), ScriptValue::MakeInteger(2));
    EXPECT_EQ(ref.Kind(), ValueKind::CharRef);
    EXPECT_EQ(frame.PrintText(ref), "99");
    EXPECT_EQ(frame.PrintText(ScriptValue::MakePointer(s)), "abc");
    EXPECT_EQ(frame.Dereference(ref).PrintText(), "99");

    // The string became shorter after the reference was made: the reference is checked again.
    frame.SlotAt(s) = ScriptValue::MakeString("a");
    EXPECT_THROW(frame.Dereference(ref), ErrorMessage);
    // Writing must meet the same bounds check as reading. The last line confirms that the refused
    // assignment left the one-character string alone.
    ScriptValue target = ref;
    EXPECT_THROW(frame.Assign(target, ScriptValue::MakeInteger(65)), ErrorMessage);
    EXPECT_EQ(frame.ValueAt(s).Text().View(), "a");
}

// The result is a decimal number whose digits are the octal digits of the argument: 511 is 7*64 +
// 7*8 + 7, hence 777.
TEST(ScriptValue, ReadOctalDigitsAsDecimal) {
    EXPECT_EQ(ReadOctalDigitsAsDecimal(15), 17); // 15 is octal 17
    EXPECT_EQ(ReadOctalDigitsAsDecimal(8), 10);
    EXPECT_EQ(ReadOctalDigitsAsDecimal(0), 0);
    EXPECT_EQ(ReadOctalDigitsAsDecimal(511), 777);
}

// The fraction is dropped first, then the low 32 bits are read as signed: 4294967295 becomes -1
// and 2147483648 becomes the smallest int. NaN has no integer value and must give 0. The smallest
// int is written as a subtraction because the constant 2147483648 does not fit in a 32-bit int.
TEST(ScriptValue, IntegerConversionWrapsModulo2To32) {
    EXPECT_EQ(ToInt32(-1.9), -1);
    EXPECT_EQ(ToInt32(4294967295.0), -1);
    EXPECT_EQ(ToInt32(2147483648.0), -2147483647 - 1);
    EXPECT_EQ(ToInt32(std::nan("")), 0);
    EXPECT_EQ(ToInt32(1e300), 0); // 1e300 is a multiple of 2^32
}

// Real constants are read to the nearest double, the same bits as the standard library's reading, whether
// the text is short (most of them) or needs every digit.
TEST(ScriptValue, RealConstantsAreCorrectlyRounded) {
    // Fixed texts for the hard places: missing digits around the point, powers of ten near 22,
    // integers just above 2^53, and both ends of the double range.
    std::vector<std::string> texts = {"0.1",
                                      "0.001",
                                      "1.",
                                      ".5",
                                      "00.000",
                                      "0e5",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "9007199254740993e-5",
                                      "123456789012345678e-5",
                                      "1234567890123456789",
                                      "0.30000000000000004",
                                      "2.2250738585072014e-308",
                                      "4.9e-324",
                                      "1.7976931348623157e308",
                                      "0.000000000000000000000000000001",
                                      "3.14159265358979323846",
                                      "1E+5",
                                      "7e0000",
                                      "2.5e-0"};
    // A fixed seed repeats the same sequence, so a failure can be reproduced.
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int> chiffres(1, 17);
    char buffer[64];
    for (int n = 0; n < 20000; ++n) {
        // Random bits spread the values over the whole exponent range; the patterns that are
        // infinite or NaN are then passed over.
        double v = std::bit_cast<double>(random());
        if (!std::isfinite(v)) continue;
        // Even rounds use a multiple of 0.001 below 2000 instead, the kind of short constant
        // people type.
        if (n % 2 == 0) v = static_cast<double>(random() % 2000000) * 0.001;
        // The sign goes because a script constant has none; the minus is an operator.
        v = std::fabs(v);
        // Without a precision, to_chars writes the shortest text that reads back to v. It adds no
        // terminating zero, hence the string built from buffer and end.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        texts.emplace_back(buffer, end);
        // Rounding to 1 to 17 digits often gives a neighbour of v, which is why the expected value
        // is read again from the text and v is not reused.
        std::snprintf(buffer, sizeof buffer, "%.*g", chiffres(random), v);
        texts.emplace_back(buffer);
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // Texts the library cannot represent are left out: the largest double rounded to one digit
        // is 2e+308, which is out of range.
        if (ec != std::errc() || end != text.data() + text.size()) continue;
        // Comparing bits demands the very same double, where a floating comparison by tolerance
        // would hide an error in the last place.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ScriptRealValue(text)), std::bit_cast<std::uint64_t>(expected))
            << text;
        // The same constant read within a text, as function bodies and calls are.
        const std::string within = text + ")";
        double number = 0.0;
        bool real = false;
        // The scan returns the position where it stopped. The comparison applies when that is the
        // closing parenthesis, meaning the whole constant was taken.
        if (ScanScriptDecimal(within, 0, true, number, real) == text.size()) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(number), std::bit_cast<std::uint64_t>(expected)) << text;
            // A point or an exponent makes a constant real, even with a whole value: 1e22 is real
            // and 9007199254740992 is not.
            EXPECT_EQ(real, text.find_first_of(".eE") != std::string::npos) << text;
        }
    }
}
