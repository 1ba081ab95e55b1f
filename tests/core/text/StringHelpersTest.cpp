/*
 * Checks free functions that edit, search, split and convert strings, and that copy, search and
 * sort arrays. Positions in a text count bytes of UTF-8, and the cases fix what happens outside
 * the valid range: edits clamp or pad, searches return -1, and field extraction returns an empty
 * string. SplitString and JoinStrings undo each other, as do ParseNombreListe and JoinNombres
 * within the printed precision. Most tests walk a table of cases, so a new rule is usually one
 * more row.
 */
#include "core/text/StringHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(StringHelpers, InsertDeleteReplace) {
    struct Case {
        const char* name;
        const char* text;
        char op; // 'i' insert, 'd' delete, 'r' replace
        int position;
        int count;
        const char* characters;
        const char* expected;
    };
    // A position past the end is reached by padding: inserting "c" at 4 in the two bytes of "ab"
    // adds two blanks first, but inserting nothing adds none. A negative position acts as 0 and
    // does not shorten the count, so deleting 1 at -2 still removes "a". A negative count means up
    // to the end. The count column is not used by the inserts.
    const Case cases[] = {
        {"insert past the end pads with blanks", "ab", 'i', 4, 0, "c", "ab  c"},
        {"insert at the end", "ab", 'i', 2, 0, "c", "abc"},
        {"insert at the start", "ab", 'i', 0, 0, "xy", "xyab"},
        {"insert inside", "ab", 'i', 1, 0, "-", "a-b"},
        {"insert nothing does not pad", "ab", 'i', 5, 0, "", "ab"},
        {"negative insert position", "ab", 'i', -3, 0, "x", "xab"},
        // "é" is two bytes: position 3 is one blank after it
        {"padding counts bytes", "\xC3\xA9", 'i', 3, 0, "x", "\xC3\xA9 x"},
        {"delete inside", "abcdef", 'd', 1, 2, "", "adef"},
        {"negative count deletes to the end", "abcdef", 'd', 2, -1, "", "ab"},
        {"count past the end", "abcdef", 'd', 4, 10, "", "abcd"},
        {"delete at the end", "abc", 'd', 3, 1, "", "abc"},
        {"delete past the end", "abc", 'd', 7, 1, "", "abc"},
        {"delete nothing", "abc", 'd', 0, 0, "", "abc"},
        {"negative delete position", "abc", 'd', -2, 1, "", "bc"},
        {"replace inside", "abcdef", 'r', 1, 2, "XYZ", "aXYZdef"},
        {"replace past the end pads", "ab", 'r', 4, 1, "c", "ab  c"},
        {"replace to the end by nothing", "abc", 'r', 1, -1, "", "a"},
        {"replace the whole text", "abc", 'r', 0, 3, "z", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        if (c.op == 'i')
            InsertText(text, c.position, c.characters);
        else if (c.op == 'd')
            DeleteText(text, c.position, c.count);
        else
            ReplaceTextAt(text, c.position, c.count, c.characters);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(StringHelpers, ArgumentsMayViewTheTextBeingChanged) {
    std::string text = "abc";
    // The argument views the buffer that is about to be padded and to grow. Growth may move the
    // buffer and leave the view dangling, so the characters must be secured before the text
    // changes.
    InsertText(text, 5, text);
    EXPECT_EQ(text, "abc  abc");
    text = "abcdef";
    // The view is "def", inside the text being replaced; removing "abc" first would shift those
    // bytes under it.
    ReplaceTextAt(text, 0, 3, std::string_view(text).substr(3));
    EXPECT_EQ(text, "defdef");
    text = "a-b-c";
    // The views are "-" at index 1 and "b" at index 2. The first replacement writes "b" at index
    // 1, so a search that read its view again would now look for "b" instead of "-".
    EXPECT_EQ(
        FindReplace(text, std::string_view(text).substr(1, 1), std::string_view(text).substr(2, 1), true), 2);
    EXPECT_EQ(text, "abbbc");
}

TEST(StringHelpers, Find) {
    struct Case {
        const char* text;
        const char* searched;
        int start;
        int exact;
        int noCase;
    };
    // A negative start acts as 0, and an empty searched text is found at the start position as
    // long as that lies within the text. In UTF-8, É (C3 89) and é (C3 A9) differ by 0x20 in the
    // second byte, but so do × and ÷, and ß and ÿ, which must not match. Ÿ (C5 B8) and ÿ (C3 BF)
    // differ in both bytes, so that offset does not cover them. The last literal is split because
    // "A" and "B" would otherwise be read as digits of the hex escape.
    const Case cases[] = {
        {"abcabc", "bc", 0, 1, 1},
        {"abcabc", "bc", 2, 4, 4},
        {"abcabc", "bc", 5, -1, -1},
        {"abcabc", "BC", 0, -1, 1},
        {"abc", "c", -5, 2, 2},
        {"abc", "c", 3, -1, -1},
        {"abc", "", 1, 1, 1},
        {"abc", "", 4, -1, -1},
        {"abc", "x", 0, -1, -1},
        {"", "a", 0, -1, -1},
        {"Hello World", "WORLD", 0, -1, 6},
        {"\xC3\xA9t\xC3\xA9", "t", 0, 2, 2},                      // été: positions count bytes
        {"\xC3\x89L\xC3\x88VE", "\xC3\xA9l\xC3\xA8ve", 0, -1, 0}, // ÉLÈVE / élève
        {"x\xC3\x89y", "\xC3\xA9", 0, -1, 1},                     // xÉy / é
        {"\xC5\x92uvre", "\xC5\x93", 0, -1, 0},                   // Œuvre / œ
        {"\xC5\xB8", "\xC3\xBF", 0, -1, 0},                       // Ÿ / ÿ
        {"\xC5\xA0", "\xC5\xA1", 0, -1, 0},                       // Š / š
        {"\xC3\x97", "\xC3\xB7", 0, -1, -1},                      // × and ÷ are not letters
        {"\xC3\x9F", "\xC3\xBF", 0, -1, -1},                      // ß has no upper-case form here
        {"\xC3"
         "AB",
         "ab", 0, -1, 1}, // a stray lead byte does not hide the letter after it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.searched << " from " << c.start);
        EXPECT_EQ(FindText(c.text, c.searched, c.start), c.exact);
        EXPECT_EQ(FindTextNoCase(c.text, c.searched, c.start), c.noCase);
    }
}

TEST(StringHelpers, FindReplace) {
    struct Case {
        const char* text;
        const char* oldText;
        const char* newText;
        bool all;
        bool noCase;
        const char* expected;
        int count;
    };
    // The search goes on after the inserted text, so "aaa" with "a" to "aa" ends after 3
    // replacements. Matches do not overlap: "aa" is found once in "aaa" and leaves the last "a".
    // An empty searched text replaces nothing, which also avoids a search that never advances. In
    // the "summer" row the new text has 6 bytes for 5, so the second match moves from byte 6 to
    // byte 7.
    const Case cases[] = {
        {"a.b.c", ".", ",", true, false, "a,b,c", 2},
        {"a.b.c", ".", ",", false, false, "a,b.c", 1},
        {"aaa", "a", "aa", true, false, "aaaaaa", 3}, // the inserted text is not searched again
        {"aaaa", "aa", "b", true, false, "bb", 2},
        {"aaa", "aa", "b", true, false, "ba", 1},
        {"abc", "x", "y", true, false, "abc", 0},
        {"abc", "", "y", true, false, "abc", 0},
        {"xx", "x", "", true, false, "", 2},
        {"Pression P", "p", "T", true, true, "Tression T", 2},
        {"Pression P", "p", "T", true, false, "Pression P", 0},
        {"ABCabc", "bC", "-", true, true, "A-a-", 2},
        {"ABCabc", "bC", "-", false, true, "A-abc", 1},
        // Replacements of another length shift the later positions.
        {"\xC3\x89t\xC3\xA9 \xC3\xA9T\xC3\x89", "\xC3\xA9t\xC3\xA9", "summer", true, true, "summer summer",
         2},
        {"Xx", "x", "xX", true, true, "xXxX", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << ": " << c.oldText << " -> " << c.newText);
        std::string text = c.text;
        const int count = c.noCase ? FindReplaceNoCase(text, c.oldText, c.newText, c.all)
                                   : FindReplace(text, c.oldText, c.newText, c.all);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(count, c.count);
    }
}

TEST(StringHelpers, FieldsBetweenSeparators) {
    struct Case {
        const char* text;
        const char* separator;
        int count;
        Strings fields; // indexes 0, 1, ...; one more index past them must give ""
    };
    // The count is the number of separators plus one, so an empty text has one empty field and
    // "a#" has two. SplitString counts otherwise: there a separator at the end closes the last
    // field and opens no new one. In "a:::b" the first two colons are the separator and the third
    // belongs to the field.
    const std::vector<Case> cases = {
        {"a##b", "#", 3, {"a", "", "b"}}, {"", "#", 1, {""}},        {"abc", "#", 1, {"abc"}},
        {"a#", "#", 2, {"a", ""}},        {"#a", "#", 2, {"", "a"}}, {"a::b::c", "::", 3, {"a", "b", "c"}},
        {"a:::b", "::", 2, {"a", ":b"}}, // occurrences do not overlap
        {"abc", "", 1, {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.separator);
        EXPECT_EQ(CountFields(c.text, c.separator), c.count);
        const int n = static_cast<int>(c.fields.size());
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(ExtractField(c.text, c.separator, i), c.fields[i]) << i;
        EXPECT_EQ(ExtractField(c.text, c.separator, n), "");
        EXPECT_EQ(ExtractField(c.text, c.separator, n + 100), "");
        EXPECT_EQ(ExtractField(c.text, c.separator, -1), "");
    }
    // The largest int shows that the index can be used without overflow, for instance in a
    // computation of n + 1.
    EXPECT_EQ(ExtractField("a#b", "#", std::numeric_limits<int>::max()), "");
}

TEST(StringHelpers, ExtractBetween) {
    struct Case {
        const char* text;
        const char* opening;
        const char* closing;
        int n;
        const char* expected;
    };
    // Delimiters are not paired by nesting: in "(a(b)c)" the first opening runs to the first
    // closing, giving "a(b", and the second gives "b". In "{{{a}" the search resumes at 0 + 1,
    // finds "{{" again at 1 and reads "a" from 3. With both delimiters empty the step is 0, so
    // counting up to the requested occurrence would take a thousand million rounds at the same
    // place.
    const Case cases[] = {
        {"x[1]y[2]", "[", "]", 0, "1"},
        {"x[1]y[2]", "[", "]", 1, "2"},
        {"x[1]y[2]", "[", "]", 2, ""},
        {"x[1]y[2]", "[", "]", -1, ""},
        {"x[1y", "[", "]", 0, ""},
        {"x]1", "[", "]", 0, ""},
        {"[]", "[", "]", 0, ""},
        {"(a(b)c)", "(", ")", 0, "a(b"},
        {"(a(b)c)", "(", ")", 1, "b"},
        {"<<a>><<b>>", "<<", ">>", 1, "b"},
        // The next opening delimiter is searched from the last one advanced by the closing length (1 here),
        // so it may overlap the last one.
        {"{{{a}", "{{", "}", 1, "a"},
        {"abc", "", "", 1000000000, ""},
        {"abc", "", "c", 1, "b"},
        {"abc", "", "c", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.opening << c.closing << " " << c.n);
        EXPECT_EQ(ExtractBetween(c.text, c.opening, c.closing, c.n), c.expected);
    }
}

TEST(StringHelpers, SplitAndJoin) {
    struct Case {
        const char* text;
        const char* separator;
        Strings fields;
    };
    // A separator ends a field, so the one at the very end adds nothing: "1#2##" gives "1", "2"
    // and one empty field, and ";" gives a single empty field. An empty text has no field at all,
    // and an empty separator leaves the text whole.
    const std::vector<Case> cases = {
        {";a;;b;", ";", {"", "a", "", "b"}},
        {"", ";", {}},
        {"a", ";", {"a"}},
        {";", ";", {""}},
        {"a;b", ";", {"a", "b"}},
        {"1#2##", "#", {"1", "2", ""}},
        {"a::b::", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.separator);
        // The old entry must be gone afterwards: the function replaces the list and does not
        // append to it.
        Strings list = {"old"};
        EXPECT_EQ(SplitString(c.text, c.separator, list), static_cast<int>(c.fields.size()));
        EXPECT_EQ(list, c.fields);
    }
    // The separator follows each item, the last one included. This is what lets an empty last item
    // survive: {"a", ""} becomes "a;;", which splits back into two fields, and an empty list stays
    // distinct from a list holding one empty string.
    EXPECT_EQ(JoinStrings({"a", "b"}, ";"), "a;b;");
    EXPECT_EQ(JoinStrings({}, ";"), "");
    EXPECT_EQ(JoinStrings({""}, "#"), "#");
    EXPECT_EQ(JoinStrings({"a", "b"}, ""), "ab");
    // The round trip needs items that do not contain the separator, since nothing escapes it.
    for (const Strings& list : {Strings{"", "a", "", "b"}, Strings{"a", ""}, Strings{"x"}, Strings{}}) {
        Strings back;
        SplitString(JoinStrings(list, ";"), ";", back);
        EXPECT_EQ(back, list);
    }
}

TEST(StringHelpers, NumberLists) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<double> values;
    };
    // Comma and point both work as the decimal sign, and a field that is no number counts as 0 and
    // keeps its place, so later values keep their index. "inf", "nan" and "0x10" give 0 although
    // strtod would accept them.
    const std::vector<Case> cases = {
        {"1,5;2;x", ";", {1.5, 2.0, 0.0}},
        {"", ";", {}},
        {"1;2;", ";", {1.0, 2.0}},
        {"1e3#-0,5##", "#", {1000.0, -0.5, 0.0}},
        {"inf;0x10;nan", ";", {0.0, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<double> values = {42.0};
        EXPECT_EQ(ParseNombreListe(c.text, c.separator, values), static_cast<int>(c.values.size()));
        EXPECT_EQ(values, c.values);
    }
    // Three decimals are written, with a point. 0.001 and 2000 take the exponent form, with three
    // exponent digits, while 0 stays in the fixed form.
    EXPECT_EQ(JoinNombres({1.5, 0.001, 2000.0, 0.0}, ";"), "1.500;1.000E-003;2.000E+003;0.000;");
    EXPECT_EQ(JoinNombres({}, ";"), "");
    std::vector<double> back;
    // These values need no more than three decimals in either form, which is why exact equality
    // can be asked; a value with more digits would come back rounded.
    ParseNombreListe(JoinNombres({-0.25, 1234.0, 3e-8}, "#"), "#", back);
    EXPECT_EQ(back, (std::vector<double>{-0.25, 1234.0, 3e-8}));
}

TEST(StringHelpers, ParseNombreAvantBlanc) {
    struct Case {
        const char* text;
        double expected;
    };
    // Leading blanks are skipped, then the number is read up to the first character that cannot
    // belong to it, so "-4mL" gives -4 even without a blank. In "abc 5" the first word is no
    // number and the 5 after it is not tried.
    const Case cases[] = {
        {"0,05 mol/L", 0.05}, {"12", 12.0},    {"  3.5 x", 3.5}, {"abc 5", 0.0}, {"", 0.0},
        {"1e3 2", 1000.0},    {"2,5\tg", 2.5}, {"-4mL", -4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNombreAvantBlanc(c.text), c.expected);
    }
}

TEST(StringHelpers, ReplaceIdentifier) {
    struct Case {
        const char* expression;
        const char* oldName;
        const char* newName;
        const char* expected;
    };
    // Blanks are removed before the names are read, so "a b" becomes the single name "ab" and the
    // result has no blanks. Names are taken whole: the "x" in "exp", "max" and "x2" stays. A digit
    // before a name does not belong to it ("2x" gives "2y"), while "_" and digits after a letter
    // do, which keeps "x_1" intact.
    const Case cases[] = {
        {"x + x2*x", "x", "y", "y+x2*y"},
        {"sqrt(t)*t", "t", "(2.5)", "sqrt((2.5))*(2.5)"},
        {"exp(-x)+max(x,1)", "x", "(0.1)", "exp(-(0.1))+max((0.1),1)"},
        {"X*x", "x", "y", "X*y"}, // names are compared exactly
        {"2x", "x", "y", "2y"},
        {"x_1+x", "x", "z", "x_1+z"},
        {"_x", "x", "y", "_y"},               // "_" does not start an identifier
        {"\xC3\xA9x", "x", "y", "\xC3\xA9y"}, // an accented letter is no letter here
        {"x\xC3\xA9", "x", "y", "y\xC3\xA9"},
        {"a b", "ab", "c", "c"}, // blanks go first
        {"a\tb + 1", "ab", "c", "c+1"},
        {"", "x", "y", ""},
        {"x", "x", "", ""},
        {"Vb/Va", "Va", "V0", "Vb/V0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(ReplaceIdentifier(c.expression, c.oldName, c.newName), c.expected);
    }
}

TEST(StringHelpers, CopyArrays) {
    const Strings source = {"a", "", "c"};
    // The target is longer than the source, so the copy must also shrink it; "w" may not stay
    // behind.
    Strings strings = {"x", "y", "z", "w"};
    CopyStringArray(source, strings);
    EXPECT_EQ(strings, source);
    CopyStringArray(strings, strings); // onto itself: nothing is lost
    EXPECT_EQ(strings, source);

    std::vector<double> doubles = {9.0};
    CopyDoubleArray({1.5, -2.0}, doubles);
    EXPECT_EQ(doubles, (std::vector<double>{1.5, -2.0}));
    CopyDoubleArray(doubles, doubles);
    EXPECT_EQ(doubles, (std::vector<double>{1.5, -2.0}));

    std::vector<int> ints = {1, 2, 3};
    // Copying an empty array empties the target instead of leaving it as it was.
    CopyIntArray({}, ints);
    EXPECT_TRUE(ints.empty());
}

TEST(StringHelpers, FindIntAndString) {
    EXPECT_EQ(FindInt({4, 7, 7}, 7), 1);
    EXPECT_EQ(FindInt({4, 7}, 5), -1);
    EXPECT_EQ(FindInt({}, 0), -1);

    struct Case {
        Strings list;
        const char* text;
        bool exact;
        int expected;
    };
    // Without case the first equal entry wins, so "Cl-" stops at "cl-" (1), while the exact search
    // goes on to 2. Whole entries are compared: "CL" does not match "cl-".
    const std::vector<Case> cases = {
        {{"Na+", "cl-", "Cl-"}, "Cl-", true, 2},
        {{"Na+", "cl-", "Cl-"}, "Cl-", false, 1},
        {{"Na+", "cl-"}, "CL", false, -1},
        {{"\xC3\xA9l\xC3\xA8ve"}, "\xC3\x89L\xC3\x88VE", false, 0},
        {{"\xC3\xA9l\xC3\xA8ve"}, "\xC3\x89L\xC3\x88VE", true, -1},
        {{"", "a"}, "", true, 0},
        {{}, "a", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.exact ? " exact" : " no case"));
        EXPECT_EQ(FindString(c.list, c.text, c.exact), c.expected);
    }
}

TEST(StringHelpers, FindNearestValue) {
    struct Case {
        const char* name;
        std::vector<double> values;
        double x;
        double tolerance;
        bool interval;
        int expected;
    };
    // An entry matches when its distance to x is strictly below the tolerance, and the first such
    // entry wins even if a later one is nearer. With the interval flag, x may also lie between two
    // neighbours, in either order: 2.6 is 0.6 from 2 and 0.4 from 3, so index 2 is returned. A
    // single value has no neighbour, so {5} with tolerance 0 gives -1 even for 5. NaN fails each
    // comparison.
    const std::vector<Case> cases = {
        {"interval gives the nearer end", {1, 2, 3}, 2.6, 0.1, true, 2},
        {"no interval search", {1, 2, 3}, 2.6, 0.1, false, -1},
        {"within tolerance", {1, 2, 3}, 2.05, 0.1, false, 1},
        {"first within tolerance wins", {1, 1.05, 1.01}, 1.02, 0.05, false, 0},
        {"tolerance is strict", {1, 2}, 1.5, 0.5, false, -1},
        {"a tie goes to the second", {1, 2, 3}, 2.5, 0.1, true, 2},
        {"nearer first end", {1, 2, 3}, 1.2, 0.1, true, 0},
        {"decreasing pair", {3, 1}, 2.2, 0.0, true, 0},
        {"closed interval", {1, 2}, 2.0, 0.0, true, 1},
        {"first pair holding x", {0, 10, 0}, 9.0, 0.5, true, 1},
        {"outside every interval", {1, 2, 3}, 5, 0.1, true, -1},
        {"negative tolerance never matches", {1, 2, 3}, 1, -1, false, -1},
        {"negative tolerance, interval", {1, 2, 3}, 1, -1, true, 0},
        {"empty array", {}, 1, 1, true, -1},
        {"one value outside tolerance", {5}, 5, 0, true, -1},
        {"NaN", {1, 2}, std::numeric_limits<double>::quiet_NaN(), 1, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindNearestValue(c.values, c.x, c.tolerance, c.interval), c.expected);
    }
}

TEST(StringHelpers, FindMaxValue) {
    struct Case {
        std::vector<double> values;
        double max;
        int index; // 7 when left as it was
    };
    // The result starts from -1e100 and the index moves only on a strictly greater value, so the
    // first of two equal maxima is kept. An empty array and {-1e200} both give -1e100 and leave
    // the index untouched; a caller has to set it beforehand to notice this. NaN compares false
    // and is passed over.
    const std::vector<Case> cases = {
        {{1, 3, 3, 2}, 3, 1},
        {{-5, -7}, -5, 0},
        {{}, -1e100, 7},
        {{-1e200}, -1e100, 7},
        {{std::numeric_limits<double>::quiet_NaN(), 2}, 2, 1},
        {{std::numeric_limits<double>::infinity(), 1}, std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.values));
        // 7 is beyond the end of each list, so it cannot be mistaken for an index found.
        int index = 7;
        EXPECT_EQ(FindMaxValue(c.values, index), c.max);
        EXPECT_EQ(index, c.index);
    }
}

TEST(StringHelpers, SortStringArray) {
    // Byte order: "B" (0x42) < "a" (0x61) < "b" < "é" (0xC3 0xA9) < "€" (0xE2 0x82 0xAC)
    const Strings input = {"b", "\xE2\x82\xAC", "a", "B", "\xC3\xA9", "a", "", "ab"};
    Strings list = input;
    SortStringArray(list, true);
    EXPECT_EQ(list, (Strings{"", "B", "a", "a", "ab", "b", "\xC3\xA9", "\xE2\x82\xAC"}));
    list = input;
    SortStringArray(list, false);
    EXPECT_EQ(list, (Strings{"\xE2\x82\xAC", "\xC3\xA9", "b", "ab", "a", "a", "B", ""}));
    Strings empty;
    SortStringArray(empty, true);
    EXPECT_TRUE(empty.empty());
}

} // namespace
