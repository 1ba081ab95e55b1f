/*
 * Checks that ReadRtf turns RTF bytes into the right paragraphs and runs, and that what WriteRtf
 * produces reads back equal. Reading is tried on sample files, on short broken strings and on
 * random bytes; the expected values are built by hand with MakeRun and Para. The round trip joins
 * both functions, so a failure there may come from either side, and the RTF is printed to tell
 * which.
 */
#include "core/text/RichText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

// Binary mode keeps the line ends of the sample as they are. A file that cannot be opened gives an
// empty string, so a wrong path shows up as a failed comparison in the test.
std::string ReadSample(const std::string& name) {
    std::ifstream in(std::string(MOLVARIA_TEST_DATA_DIR) + "/rtf/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A negative colour means that none is set. Zero cannot serve as the default, because it is black
// and sets hasColour.
RichRun MakeRun(std::string text, std::string font, int halfPoints, bool bold = false, bool italic = false,
            bool underline = false, int colour = -1) {
    RichRun run;
    run.text = std::move(text);
    run.font = std::move(font);
    run.halfPoints = halfPoints;
    run.bold = bold;
    run.italic = italic;
    run.underline = underline;
    run.hasColour = colour >= 0;
    run.colour = colour >= 0 ? static_cast<COLORREF>(colour) : 0;
    return run;
}

RichParagraph Para(std::vector<RichRun> runs, RichAlign align = RichAlign::left, bool bullet = false,
                   int li = 0, int fi = 0) {
    RichParagraph p;
    p.runs = std::move(runs);
    p.alignment = align;
    p.bullet = bullet;
    p.leftIndent = li;
    p.firstIndent = fi;
    return p;
}

} // namespace

// Reference: the sample read by hand, control word by control word, with the rules of RTF 1.x (character
// properties stay across \pard and \par, paragraph properties until \pard, the \pntext group skipped).
TEST(RichTextRead, ConsoleSampleWithBulletsColoursAccentsAndUnicode) {
    const RichText text = ReadRtf(ReadSample("console.rtf"));
    const COLORREF red = RGB(255, 0, 0);
    // The bullet is a flag of the paragraph; its character is not in the runs. The "\n" in the
    // last run is a line break inside one paragraph. The blank after "4,75" is a run of its own
    // because it is neither red like its left neighbour nor italic like its right one.
    const RichText expected{{
        Para({MakeRun("Dosage de l'acide acétique", "Arial", 28, true)}, RichAlign::center),
        Para({MakeRun("pH = ", "Arial", 20), MakeRun("4,75", "Arial", 20, false, false, false, static_cast<int>(red)),
              MakeRun(" ", "Arial", 20), MakeRun("(25 °C)", "Arial", 20, false, true)}),
        Para({MakeRun("premier ", "Arial", 20), MakeRun("point", "Arial", 20, false, false, true)}, RichAlign::left,
             true, 200, -200),
        Para({MakeRun("second\tpoint", "Arial", 20)}, RichAlign::left, true, 200, -200),
        Para({MakeRun("α=β\nfin", "Courier New", 20)}),
    }};
    EXPECT_EQ(text, expected);
}

// Reference: read by hand; \uc2 makes \u339 swallow the two \'hh escapes that follow it; the \page ends a
// paragraph; the unknown destination, the panose, style sheet and information groups are skipped.
TEST(RichTextRead, OtherWritersGroupsEscapesAndSkippedDestinations) {
    const RichText text = ReadRtf(ReadSample("autres-mots.rtf"));
    ASSERT_EQ(text.paragraphs.size(), 4u);
    EXPECT_EQ(text.paragraphs[0].runs,
              (std::vector<RichRun>{MakeRun("Coût : 10\u00A0€ ", "Arial", 22), MakeRun("gras ", "Arial", 22, true),
                                    MakeRun("et italique", "Arial", 22, true, true),
                                    MakeRun(" puis gras", "Arial", 22, true), MakeRun(" normal", "Arial", 22)}));
    EXPECT_EQ(text.paragraphs[1].alignment, RichAlign::right);
    EXPECT_EQ(text.paragraphs[1].PlainText(), "\\ {x} œuf");
    EXPECT_EQ(text.paragraphs[2].alignment, RichAlign::justify);
    EXPECT_EQ(text.paragraphs[2].PlainText(), "justifié");
    EXPECT_EQ(text.paragraphs[3].PlainText(), "fin");
    EXPECT_EQ(text.paragraphs[3].alignment, RichAlign::justify);
}

TEST(RichTextRead, HostileAndBrokenInputsReadAsFarAsTheyGo) {
    struct Case {
        std::string name;
        std::string input;
        std::string plain; // expected plain text, paragraphs joined by "\n"
    };
    // A reader that recursed once for each brace could exhaust the stack here. The "x" past the
    // bound is dropped, but the closing braces must still pair with the opening ones, or "y" would
    // not be read at the outer level.
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "y}";
    const std::vector<Case> cases = {
        {"truncated", "{\\rtf1 abc", "abc"},
        {"truncated in a group", "{\\rtf1 ab{\\b c", "abc"},
        {"too many closing braces", "{\\rtf1 abc}}}} def", "abc"},
        {"nesting past the bound", deep, "y"},
        {"nesting within the bound", "{\\rtf1 {{{{x}}}}y}", "xy"},
        {"indexes past the tables", "{\\rtf1 \\f999999999999 \\cf77 \\fs-5 x}", "x"},
        {"huge binary", "{\\rtf1 \\bin99999999 abc}", ""},
        {"binary data with braces", "{\\rtf1 \\bin3 {{{abc}", "abc"},
        {"backslash at the end", "{\\rtf1 a\\", "a"},
        {"hex escape cut", "{\\rtf1 a\\'4", "a"},
        {"unicode without number", "{\\rtf1 a\\u b}", "ab"},
        {"lone low surrogate", "{\\rtf1 \\u-8200?}", "\xEF\xBF\xBD"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "😀"},
        {"long word", "{\\rtf1 \\" + std::string(5000, 'a') + " x}", "x"},
        {"plain text", "Bonjour\nle monde", "Bonjour\nle monde"},
        {"empty", "", ""},
        {"text after the end", "{\\rtf1 a}b", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRtf(c.input).PlainText(), c.plain);
    }
    // The plain text would hide a wrong format, so the run itself is compared: the unusable font
    // index and size give Arial at 24 half-points (12 points), and the unknown colour index gives
    // no colour.
    const RichText fallback = ReadRtf("{\\rtf1 \\f999999999999 \\cf77 \\fs-5 x}");
    ASSERT_EQ(fallback.paragraphs.size(), 1u);
    EXPECT_EQ(fallback.paragraphs[0].runs[0], MakeRun("x", "Arial", 24));
}

// Random bytes after the header: never a crash, and the text read never outgrows the input by more than
// the widest escape (a three-byte control word giving a four-byte character).
TEST(RichTextRead, RandomGarbageStaysBounded) {
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    // The backslash stands three times to make escapes and control words more frequent. Even
    // trials draw from this set, odd trials take any byte value.
    const std::string alphabet = "{}\\\\\\'*abcdefgilnpqrtu0123456789- ;?\n";
    for (int trial = 0; trial < 2000; ++trial) {
        std::string input = "{\\rtf1 ";
        const int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i)
            input += trial % 2 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        const RichText text = ReadRtf(input);
        EXPECT_LE(text.PlainText().size(), 4 * input.size());
    }
}

TEST(RichTextRoundTrip, WrittenTextReadsBackTheSame) {
    struct Case {
        std::string name;
        RichText text;
    };
    RichParagraph bulleted = Para({MakeRun("point", "Arial", 20)}, RichAlign::left, true, 360, -360);
    // α, ∑ and 😀 are not in code page 1252, so \'hh escapes alone would lose them. A semicolon
    // ends a name in the RTF font table, which makes "Ma;Police" a name that could come back cut.
    const std::vector<Case> cases = {
        {"nothing", RichText{}},
        {"accents and symbols outside the code page",
         RichText{{Para({MakeRun("éàç € œ α∑ 😀 ‰", "Times New Roman", 24)})}}},
        {"escapes", RichText{{Para({MakeRun("a\\b{c}d\te\nf", "Arial", 24)})}}},
        {"formats and colours",
         RichText{{Para({MakeRun("gras", "Arial", 30, true), MakeRun("it", "Arial", 30, false, true),
                         MakeRun("souligné", "Courier New", 16, false, false, true),
                         MakeRun("rouge", "Arial", 24, true, true, true, static_cast<int>(RGB(255, 0, 0))),
                         MakeRun("bleu", "Arial", 24, false, false, false, static_cast<int>(RGB(0, 0, 255)))},
                        RichAlign::right)}}},
        {"bullets, indents and alignments",
         RichText{{bulleted, bulleted, Para({MakeRun("centre", "Arial", 24)}, RichAlign::center, false, 0, 0),
                   Para({MakeRun("justifié", "Arial", 24)}, RichAlign::justify, false, 720, 240)}}},
        {"empty paragraphs in the middle and at the end",
         RichText{{Para({MakeRun("a", "Arial", 24)}), Para({}), Para({MakeRun("b", "Arial", 24)}), Para({})}}},
        {"font name with a semicolon", RichText{{Para({MakeRun("x", "Ma;Police", 24)})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rtf = WriteRtf(c.text);
        EXPECT_EQ(ReadRtf(rtf), c.text) << rtf;
        // Writing is stable: the second pass gives the same bytes.
        EXPECT_EQ(WriteRtf(ReadRtf(rtf)), rtf);
    }
}

// Reference: the bullet form that the console's documents carry, so that other readers see the bullet.
TEST(RichTextWrite, BulletsUseTheParagraphNumberingForm) {
    const std::string rtf =
        WriteRtf(RichText{{Para({MakeRun("x", "Arial", 24)}, RichAlign::left, true, 200, -200)}});
    EXPECT_NE(rtf.find("{\\*\\pn\\pnlvlblt"), std::string::npos);
    EXPECT_NE(rtf.find("{\\pntext"), std::string::npos);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
}
