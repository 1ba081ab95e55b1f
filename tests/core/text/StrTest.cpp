/*
 * Checks CStr, which holds a text measured in bytes, compares it in byte order and can be filled
 * from a number. Match and MatchStar work on their two arguments, so the tests call them on an
 * empty object. The two are tied by one rule: MatchStar(p, t) gives the same answer as Match with
 * "*" put before p.
 */
#include "core/text/Str.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

TEST(Str, TitleText) {
    CStr str;
    EXPECT_EQ(str.GetText(), "");
    EXPECT_EQ(str.GetLength(), 0);
    str.SetText("Graphe z = f(x, y)");
    EXPECT_EQ(str.GetText(), "Graphe z = f(x, y)");
    EXPECT_EQ(str.GetLength(), 18);
    str.SetText("\xC3\xA9t\xC3\xA9"); // été: the length counts bytes
    EXPECT_EQ(str.GetLength(), 5);
    // The new text comes from the object's own text. Two bytes are exactly the first "é"; one byte
    // would cut the character in half.
    str.SetText(str.GetText().substr(0, 2));
    EXPECT_EQ(str.GetText(), "\xC3\xA9");

    CStr copy = str;
    copy.SetText("autre");
    EXPECT_EQ(str.GetText(), "\xC3\xA9");
    // The class takes part in the MFC runtime type system, so its own name must come back and not
    // that of its base.
    EXPECT_TRUE(str.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(str.GetRuntimeClass()->m_lpszClassName, "CStr");
}

TEST(Str, Compare) {
    const CStr str("Molvaria");
    EXPECT_EQ(str.Compare("Molvaria"), 0);
    EXPECT_GT(str.Compare("Molva"), 0);
    EXPECT_LT(str.Compare("Molvariaz"), 0);
    EXPECT_LT(str.Compare("molvaria"), 0); // "M" (0x4D) sorts before "m" (0x6D)
    EXPECT_NE(CStr("\xC3\xA9").Compare("e"), 0);
    // The first byte of "é" is 0xC3 (195), above "z" (0x7A, 122); as a signed char it would be -61
    // and sort before it.
    EXPECT_GT(CStr("\xC3\xA9").Compare("z"), 0); // bytes compare unsigned
    EXPECT_EQ(CStr().Compare(""), 0);
}

TEST(Str, WildcardMatch) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // The pattern must cover the whole text, so "?" fails on "ab" and "*.mvr" on a name that goes
    // on after it. "?" takes one character and not one byte, while "**?**" still needs at least
    // one character.
    const Case cases[] = {
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "anything", true},
        {"?", "", false},
        {"?", "a", true},
        {"?", "ab", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a*c", "ac", true},
        {"a*c", "abbbc", true},
        {"a*c", "abbbd", false},
        {"a*c", "abcbc", true}, // "*" must take "bcb", not stop at the first "c"
        {"*.mvr", "essai.mvr", true},
        {"*.mvr", "essai.mvr.bak", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b*", "xxbxxaxx", false},
        {"**?**", "z", true},
        {"abc", "abc", true},
        {"abc", "ABC", false}, // other characters match exactly
        {"a*", "b", false},
        {"?\xC3\xA9?", "x\xC3\xA9y", true}, // ?é?
        {"?", "\xC3\xA9", true},            // one character, two bytes
        {"??", "\xC3\xA9", false},
        {"*?", "\xE2\x82\xAC", true}, // €, three bytes
        {"\xC3\xA9*", "\xC3\xA8t\xC3\xA9", false},
    };
    const CStr str;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " ~ " << c.text);
        EXPECT_EQ(str.Match(c.pattern, c.text), c.match);
        EXPECT_EQ(str.MatchStar(c.pattern, c.text), str.Match(std::string("*") + c.pattern, c.text));
    }
}

TEST(Str, StarStepMatchesAnEndOfTheText) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // "b" fails on "abc" because "c" is left over, whereas "a?c" covers the last three characters
    // of "xxabc" and the implied star takes "xx".
    const Case cases[] = {
        {"", "", true},      {"", "abc", true}, {"c", "abc", true},     {"bc", "abc", true},
        {"b", "abc", false}, {"?", "", false},  {"a?c", "xxabc", true},
    };
    const CStr str;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "*" << c.pattern << " ~ " << c.text);
        EXPECT_EQ(str.MatchStar(c.pattern, c.text), c.match);
    }
}

TEST(Str, WildcardMatchOnPatternsThatDefeatBacktracking) {
    // A search that tries every split at every "*" goes through millions of splits here before failing.
    const std::string text(40, 'a');
    const CStr str;
    EXPECT_FALSE(str.Match("a*a*a*a*a*a*a*b", text));
    EXPECT_TRUE(str.Match("a*a*a*a*a*a*a*a", text));
    // No time is asserted: a matcher that tries every split shows itself by a test that does not
    // end.
    EXPECT_FALSE(str.Match("*a*a*a*a*a*a*a*?b", std::string(5000, 'a')));
    EXPECT_TRUE(str.MatchStar("a*a*a*a*a*a*a", std::string(5000, 'a')));
}

TEST(Str, SetNombre) {
    struct Case {
        double x;
        const char* text;
    };
    // Expected texts: %.16g by hand, with three exponent digits.
    const Case cases[] = {
        {0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.0 / 3.0, "0.6666666666666666"},
        {1e15, "1000000000000000"},
        {1e16, "1e+016"},
        {1e20, "1e+020"},
        {1.5e-7, "1.5e-007"},
        {0.0001, "0.0001"},
        {0.00001, "1e-005"},
        {123456789012345678.0, "1.234567890123457e+017"},
        {1e100, "1e+100"},
        {-1.7976931348623157e308, "-1.797693134862316e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    // One object serves all rows, which also shows that each call replaces the former text.
    CStr str("titre");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        str.SetNombre(c.x);
        EXPECT_EQ(str.GetText(), c.text);
        EXPECT_EQ(str.GetLength(), static_cast<int>(std::string(c.text).size()));
    }
}

} // namespace
