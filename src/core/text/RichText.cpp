/*
 * Converts between RTF and RichText, whose paragraphs are lists of runs with one format each.
 * ReadRtf hands text without an RTF header to ReadPlainText; otherwise RtfReader walks the bytes
 * once with a stack of groups, the top one holding the current character format and where its text
 * goes. Text bytes pass through Character to AppendText, which resolves fonts and colours at that
 * moment, so the tables must come before the text that uses them. WriteRtf works the other way in
 * two passes: it first collects the fonts and colours in use, then writes the paragraphs with
 * indexes into those tables.
 */
#include "core/text/RichText.h"

#include "core/platform/Win1252.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <cstdint>

std::string RichParagraph::PlainText() const {
    std::string text;
    for (const RichRun& run : runs)
        text += run.text;
    return text;
}

// Paragraphs are joined by "\n" with none after the last. A line break inside a paragraph is also
// stored as "\n", so the result does not tell the two apart.
std::string RichText::PlainText() const {
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += paragraphs[i].PlainText();
    }
    return text;
}

// Drops empty runs and joins neighbours of the same format. Empty runs go first, so two equal runs
// with only an empty one between them still end up as one.
void RichText::Normalise() {
    for (RichParagraph& paragraph : paragraphs) {
        std::vector<RichRun> merged;
        for (RichRun& run : paragraph.runs) {
            if (run.text.empty())
                continue;
            if (!merged.empty() && merged.back().SameFormat(run))
                merged.back().text += run.text;
            else
                merged.push_back(std::move(run));
        }
        paragraph.runs = std::move(merged);
    }
}

namespace {

// Writes one code point as one to four bytes: the lead byte carries the top bits and each
// following byte six more. U+2014 gives E2 80 94.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Next code point of UTF-8 text; an invalid byte stands for itself as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must make sure that i is inside the text. At least one byte is consumed per call,
    // so loops over the text always end.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80)
        return b0;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF can only continue a character and
    // gets -1.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || b0 > 0xF4)
        return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is read afresh by the next
        // call: C3 41 gives U+FFFD, then "A".
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

// Groups nested deeper are skipped whole: no document of the program comes near, hostile ones do.
constexpr int kMaxDepth = 64;
// RTF gives font sizes in half points, so 24 is 12 points, the size in force when no "\fs" is
// given.
constexpr int kDefaultHalfPoints = 24;

// Where the content of a group goes. Nested groups inherit it, so everything inside a skipped
// group is skipped too.
enum class Destination { text, fontTable, colourTable, bulletSpec, skip };

// Character format as the control words set it. Font and colour stay table numbers here and are
// resolved only when text is appended.
struct CharState {
    int font = -1; // -1: the default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;
};

struct Group {
    CharState chars;
    int unicodeSkip = 1;
    Destination destination = Destination::text;
};

struct ColourEntry {
    // Stays false for an entry without any component, such as the usual empty first one, which
    // then means the automatic colour.
    bool defined = false;
    COLORREF colour = 0;
};

// Words whose group is dropped even without a "\*" before them. "pntext" and "listtext" hold a
// bullet or number already written out as text, which would otherwise appear in the paragraph.
bool IsSkippedDestination(std::string_view word) {
    static constexpr std::string_view kSkipped[] = {
        "stylesheet", "info",       "pict",     "object",   "header",   "headerl", "headerr",
        "headerf",    "footer",     "footerl",  "footerr",  "footerf",  "footnote", "annotation",
        "pntext",     "listtext",   "xe",       "tc",       "txe",      "rxe",     "listtable",
        "listoverridetable",        "rsidtbl",  "generator", "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "filetbl", "revtbl",   "fldinst", "atnid",
        "atnauthor",  "bkmkstart",  "bkmkend",  "nonshppict", "shppict", "mmathPr", "fchars",
        "lchars",     "docvar",     "template", "userprops", "operator", "author", "title"};
    return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : m_s(rtf) {}

    RichText Read() {
        // This group stands for the document's opening brace, which ReadRtf has already removed.
        // Its closing brace therefore empties the stack and ends the reading.
        m_groups.push_back({});
        while (m_pos < m_s.size() && !m_done) {
            const char c = m_s[m_pos++];
            if (c == '{')
                OpenGroup();
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                ControlSequence();
            else if (c == '\r' || c == '\n')
                continue;
            else
                Character(static_cast<unsigned char>(c));
        }
        // A text cut off before its last "\par" or closing brace still keeps the paragraph under
        // construction.
        EndParagraph(true);
        m_text.Normalise();
        return std::move(m_text);
    }

private:
    Group& Top() { return m_groups.back(); }
    bool Skipping() const { return m_overflow > 0 || m_groups.back().destination == Destination::skip; }

    void OpenGroup() {
        // Fallback characters never reach across a brace, so a pending skip ends here and in
        // CloseGroup.
        m_unicodePending = 0;
        // Too deep a group is only counted, not stacked. Once counting has begun, inner braces
        // must be counted as well, so that CloseGroup finds the brace that matches.
        if (m_overflow > 0 || static_cast<int>(m_groups.size()) >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        // The copy lets the new group inherit format and destination; popping it brings back the
        // outer settings untouched.
        m_groups.push_back(m_groups.back());
    }

    void CloseGroup() {
        m_unicodePending = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // The last font name may lack its semicolon; the brace then closes the entry. This must
        // come before the pop, while the group's destination is still known.
        if (m_groups.back().destination == Destination::fontTable)
            EndFontEntry();
        m_groups.pop_back();
        // The brace that closes the document ends it; text after it is not part of it. Further closing
        // braces of an unbalanced text end it the same way.
        if (m_groups.empty()) {
            m_done = true;
            // Top, Skipping and RunFormat read the last group without a check, so the stack is
            // never left empty.
            m_groups.push_back({});
        }
    }

    // Called with the backslash already consumed. A letter starts a word with an optional number;
    // any other character is a one-character symbol.
    void ControlSequence() {
        if (m_pos >= m_s.size())
            return;
        const char c = m_s[m_pos];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        std::size_t start = m_pos;
        while (m_pos < m_s.size() && m_pos - start < 32 &&
               ((m_s[m_pos] >= 'a' && m_s[m_pos] <= 'z') || (m_s[m_pos] >= 'A' && m_s[m_pos] <= 'Z')))
            ++m_pos;
        std::string_view word = m_s.substr(start, m_pos - start);
        while (m_pos < m_s.size() && ((m_s[m_pos] >= 'a' && m_s[m_pos] <= 'z') ||
                                      (m_s[m_pos] >= 'A' && m_s[m_pos] <= 'Z')))
            ++m_pos; // an absurdly long word: the rest is dropped
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        // A minus is a sign only when a digit follows. In "\b-x" the word is "b" and "-x" remains
        // as text.
        if (m_pos < m_s.size() && m_s[m_pos] == '-' && m_pos + 1 < m_s.size() && m_s[m_pos + 1] >= '0' &&
            m_s[m_pos + 1] <= '9') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_s.size() && m_s[m_pos] >= '0' && m_s[m_pos] <= '9') {
            // Further digits are consumed but not added, which keeps the sum within long long. Ten
            // nines are then clamped to 2147483647.
            if (digits < 10)
                param = param * 10 + (m_s[m_pos] - '0');
            ++digits;
            ++m_pos;
        }
        hasParam = digits > 0;
        // One blank after a control word is its delimiter and not text; a second blank is text.
        if (m_pos < m_s.size() && m_s[m_pos] == ' ')
            ++m_pos;
        if (negative)
            param = -param;
        const int value = static_cast<int>(std::clamp<long long>(param, -2147483647LL, 2147483647LL));
        ControlWord(word, hasParam, value);
    }

    void ControlSymbol(char c) {
        if (c == '*') {
            // The mark applies to the next control word, which makes ControlWord skip the group
            // unless that word is "pn".
            m_starPending = true;
            return;
        }
        // Up to two hexadecimal digits form a byte: "\'e9" gives 14 * 16 + 9 = 233, "é" in code
        // page 1252. Without any digit nothing is added.
        if (c == '\'') {
            int byte = 0;
            int got = 0;
            while (got < 2 && m_pos < m_s.size()) {
                const char h = m_s[m_pos];
                int v = (h >= '0' && h <= '9') ? h - '0'
                        : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                        : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                 : -1;
                if (v < 0)
                    break;
                byte = byte * 16 + v;
                ++got;
                ++m_pos;
            }
            if (got > 0)
                Character(static_cast<unsigned char>(byte), true);
            return;
        }
        // A backslash before a line end acts as "\par", whereas a bare line end is ignored by
        // Read.
        if (c == '\r' || c == '\n') {
            if (!ConsumeUnicodeSkip() && !Skipping() && Top().destination == Destination::text)
                EndParagraph(false);
            return;
        }
        // A symbol counts as one fallback character. The escaped byte above does not pass here
        // because Character makes the same test, and testing twice would use up two.
        if (ConsumeUnicodeSkip())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Character(static_cast<unsigned char>(c));
            break;
        case '~':
            AppendText(U'\u00A0');
            break;
        case '_':
            AppendText(U'-');
            break;
        default: // "\-" optional hyphen, "\|", "\:" and the like carry nothing we keep
            break;
        }
    }

    bool ConsumeUnicodeSkip() {
        if (m_unicodePending > 0) {
            --m_unicodePending;
            return true;
        }
        return false;
    }

    void ControlWord(std::string_view word, bool hasParam, int value) {
        const bool star = m_starPending;
        m_starPending = false;
        // Comes before every test for skipped groups: the raw bytes can contain braces and
        // backslashes, which would upset the group count if they were read as RTF.
        if (word == "bin") {
            // Binary data: skipped, never more than what is left.
            const std::size_t n = hasParam && value > 0 ? static_cast<std::size_t>(value) : 0;
            m_pos += std::min(n, m_s.size() - m_pos);
            return;
        }
        // In a group beyond the depth limit Top is still the last stacked group, and its state
        // must not change.
        if (m_overflow > 0)
            return;
        Group& g = Top();
        // Tested before the star, since this group is normally written "{\*\pn" and would
        // otherwise be skipped along with its bullet.
        if (word == "pn") {
            g.destination = Destination::bulletSpec;
            return;
        }
        if (star || IsSkippedDestination(word)) {
            g.destination = Destination::skip;
            return;
        }
        if (g.destination == Destination::skip)
            return;
        if (g.destination == Destination::bulletSpec) {
            // The flag is set on the paragraph and not on the group, so it survives the closing
            // brace and lasts until "\pard".
            if (word == "pnlvlblt")
                m_paragraph.bullet = true;
            return;
        }
        if (word == "fonttbl") {
            g.destination = Destination::fontTable;
            return;
        }
        if (word == "colortbl") {
            g.destination = Destination::colourTable;
            m_colourEntry = {};
            return;
        }
        if (g.destination == Destination::fontTable) {
            if (word == "f" && hasParam) {
                // In a table without inner braces the next "\f" also ends the previous entry, in
                // case its semicolon is missing.
                EndFontEntry();
                m_fontNumber = value;
                m_fontName.clear();
                m_inFontEntry = true;
            }
            return;
        }
        if (g.destination == Destination::colourTable) {
            // A COLORREF holds red in the lowest byte, then green, then blue. Each word replaces
            // its own byte only: red 255, green 128 and blue 0 give 0x0080FF.
            const int component = std::clamp(value, 0, 255);
            if (word == "red") {
                m_colourEntry.defined = true;
                m_colourEntry.colour = (m_colourEntry.colour & 0xFFFF00u) | static_cast<COLORREF>(component);
            } else if (word == "green") {
                m_colourEntry.defined = true;
                m_colourEntry.colour =
                    (m_colourEntry.colour & 0xFF00FFu) | (static_cast<COLORREF>(component) << 8);
            } else if (word == "blue") {
                m_colourEntry.defined = true;
                m_colourEntry.colour =
                    (m_colourEntry.colour & 0x00FFFFu) | (static_cast<COLORREF>(component) << 16);
            }
            return;
        }
        if (word == "u") {
            if (!hasParam)
                return;
            // The number is a signed 16-bit value, so upper code units come as negatives: -10179
            // becomes 0xD83D.
            char32_t unit = static_cast<char16_t>(static_cast<unsigned>(value) & 0xFFFF);
            m_unicodePending = 0;
            if (unit >= 0xD800 && unit < 0xDC00) {
                // The first half of a pair is held until the second arrives. For 0xD83D and 0xDE00
                // the sum is 0x10000 + 0xF400 + 0x200 = U+1F600. A second half with none held
                // becomes U+FFFD.
                m_highSurrogate = unit;
            } else if (unit >= 0xDC00 && unit < 0xE000) {
                AppendText(m_highSurrogate ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00)
                                           : U'\uFFFD');
                m_highSurrogate = 0;
            } else {
                AppendText(unit);
            }
            // Set after the character has been added, for the fallback that follows it. This also
            // swallows the "?" between the two halves of a pair.
            m_unicodePending = g.unicodeSkip;
            return;
        }
        if (ConsumeUnicodeSkip())
            return;
        CharState& ch = g.chars;
        // Page and section breaks are kept only as the end of a paragraph.
        if (word == "par" || word == "page" || word == "sect") {
            EndParagraph(false);
        } else if (word == "pard") {
            m_paragraph.alignment = RichAlign::left;
            m_paragraph.bullet = false;
            m_paragraph.leftIndent = 0;
            m_paragraph.firstIndent = 0;
        } else if (word == "plain") {
            // Resets the character format alone; the paragraph properties and the fallback count
            // stay.
            ch = CharState{};
        } else if (word == "b") {
            // A switch without a number turns the format on and 0 turns it off, as in "\b" and
            // "\b0". Italic and the underline words follow the same rule.
            ch.bold = !hasParam || value != 0;
        } else if (word == "i") {
            ch.italic = !hasParam || value != 0;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                   word == "ulth") {
            ch.underline = !hasParam || value != 0;
        } else if (word == "ulnone") {
            ch.underline = false;
        } else if (word == "f") {
            if (hasParam)
                ch.font = value;
        } else if (word == "fs") {
            // A size of zero or less is ignored and the previous one stays.
            if (hasParam && value > 0)
                ch.halfPoints = std::min(value, 3276);
        } else if (word == "cf") {
            if (hasParam)
                ch.colour = value;
        } else if (word == "ql") {
            m_paragraph.alignment = RichAlign::left;
        } else if (word == "qc") {
            m_paragraph.alignment = RichAlign::center;
        } else if (word == "qr") {
            m_paragraph.alignment = RichAlign::right;
        } else if (word == "qj") {
            m_paragraph.alignment = RichAlign::justify;
        } else if (word == "li") {
            if (hasParam)
                m_paragraph.leftIndent = std::clamp(value, -31680, 31680);
        } else if (word == "fi") {
            if (hasParam)
                m_paragraph.firstIndent = std::clamp(value, -31680, 31680);
        } else if (word == "deff") {
            if (hasParam)
                m_defaultFont = value;
        } else if (word == "uc") {
            if (hasParam)
                g.unicodeSkip = std::clamp(value, 0, 8);
        } else if (word == "tab") {
            AppendText(U'\t');
        } else if (word == "line") {
            // A line break stays inside the run as "\n", which WriteEscaped turns back into
            // "\line"; no paragraph ends here.
            AppendText(U'\n');
        } else if (word == "emdash") {
            AppendText(U'\u2014');
        } else if (word == "endash") {
            AppendText(U'\u2013');
        } else if (word == "bullet") {
            AppendText(U'\u2022');
        } else if (word == "lquote") {
            AppendText(U'\u2018');
        } else if (word == "rquote") {
            AppendText(U'\u2019');
        } else if (word == "ldblquote") {
            AppendText(U'\u201C');
        } else if (word == "rdblquote") {
            AppendText(U'\u201D');
        } else if (word == "emspace" || word == "enspace") {
            AppendText(U' ');
        }
        // Every other word is ignored.
    }

    // A byte of text: code page 1252 outside ASCII. An escaped semicolon is text, never a table's separator.
    void Character(unsigned char byte, bool escaped = false) {
        // Skipping is tested first, so bytes of a skipped group do not use up the pending fallback
        // count.
        if (Skipping() || ConsumeUnicodeSkip())
            return;
        const Destination d = Top().destination;
        if (d == Destination::fontTable) {
            if (byte == ';' && !escaped)
                EndFontEntry();
            else if (m_inFontEntry && m_fontName.size() < 256)
                m_fontName += Win1252ToUtf8(std::string(1, static_cast<char>(byte)));
            return;
        }
        if (d == Destination::colourTable) {
            if (byte == ';' && !escaped) {
                // Each semicolon adds an entry, even an undefined one, because "\cf" refers to
                // entries by position.
                if (m_colours.size() < 4096)
                    m_colours.push_back(m_colourEntry);
                m_colourEntry = {};
            }
            return;
        }
        if (d != Destination::text)
            return;
        if (byte == '\t') {
            AppendText(U'\t');
            return;
        }
        // Control characters other than the tab carry no text.
        if (byte < 0x20)
            return;
        if (byte < 0x80) {
            AppendText(byte);
            return;
        }
        const std::string utf8 = Win1252ToUtf8(std::string(1, static_cast<char>(byte)));
        std::size_t i = 0;
        AppendText(NextCodePoint(utf8, i));
    }

    // Reached from a semicolon, a closing brace or the next "\f", whichever comes first; the flag
    // makes later calls do nothing. An empty name is not stored, so its number falls back to the
    // default font.
    void EndFontEntry() {
        if (!m_inFontEntry)
            return;
        m_inFontEntry = false;
        std::string name = m_fontName;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        while (!name.empty() && name.front() == ' ')
            name.erase(name.begin());
        if (!name.empty() && m_fonts.size() < 4096)
            m_fonts[m_fontNumber] = name;
    }

    RichRun RunFormat() const {
        const CharState& ch = m_groups.back().chars;
        RichRun run;
        // An unset or unknown font number leads to the default font. If the table lacks that one
        // too, the run keeps the font a new RichRun starts with.
        auto font = m_fonts.find(ch.font < 0 ? m_defaultFont : ch.font);
        if (font == m_fonts.end())
            font = m_fonts.find(m_defaultFont);
        if (font != m_fonts.end())
            run.font = font->second;
        run.halfPoints = ch.halfPoints;
        run.bold = ch.bold;
        run.italic = ch.italic;
        run.underline = ch.underline;
        // Entry 0 and entries past the table are the automatic colour.
        if (ch.colour > 0 && static_cast<std::size_t>(ch.colour) < m_colours.size() &&
            m_colours[static_cast<std::size_t>(ch.colour)].defined) {
            run.hasColour = true;
            run.colour = m_colours[static_cast<std::size_t>(ch.colour)].colour;
        }
        return run;
    }

    void AppendText(char32_t cp) {
        if (Skipping() || Top().destination != Destination::text)
            return;
        // The format is worked out for each character, and a new run starts only when it differs
        // from the last one. Format words without text between them therefore leave no empty run.
        RichRun format = RunFormat();
        if (m_paragraph.runs.empty() || !m_paragraph.runs.back().SameFormat(format))
            m_paragraph.runs.push_back(std::move(format));
        AppendUtf8(m_paragraph.runs.back().text, cp);
    }

    // Paragraph properties stay for the next paragraph until "\pard".
    void EndParagraph(bool atEnd) {
        if (atEnd) {
            // The mark that ends the last paragraph leaves an empty one behind it: not a paragraph.
            if (!m_paragraph.runs.empty())
                m_text.paragraphs.push_back(m_paragraph);
            return;
        }
        // Copied and not moved, because alignment, bullet and indents must remain for the next
        // paragraph; only the runs are cleared.
        m_text.paragraphs.push_back(m_paragraph);
        m_paragraph.runs.clear();
    }

    // A view, so the source text must outlive the reader.
    std::string_view m_s;
    std::size_t m_pos = 0;
    bool m_done = false;
    std::vector<Group> m_groups;
    // Number of open groups beyond kMaxDepth; while it is above zero nothing but braces and "\bin"
    // has an effect.
    int m_overflow = 0;
    bool m_starPending = false;
    int m_unicodePending = 0;
    // First half of a surrogate pair waiting for its second half, 0 when there is none.
    char32_t m_highSurrogate = 0;

    std::map<int, std::string> m_fonts;
    int m_defaultFont = 0;
    int m_fontNumber = 0;
    std::string m_fontName;
    bool m_inFontEntry = false;
    std::vector<ColourEntry> m_colours;
    ColourEntry m_colourEntry;

    // The paragraph being built; it joins m_text only in EndParagraph.
    RichParagraph m_paragraph;
    RichText m_text;
};

// Splits at "\n" and drops a "\r" before it. The empty piece after a final line end is no
// paragraph, so "a\r\nb\n" gives two, but an empty text gives one empty paragraph.
RichText ReadPlainText(std::string_view text) {
    RichText rich;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        RichParagraph paragraph;
        if (!line.empty()) {
            RichRun run;
            run.text.assign(line);
            paragraph.runs.push_back(std::move(run));
        }
        if (end == text.size()) {
            if (!line.empty() || rich.paragraphs.empty())
                rich.paragraphs.push_back(std::move(paragraph));
            break;
        }
        rich.paragraphs.push_back(std::move(paragraph));
        start = end + 1;
    }
    return rich;
}

// Writes text so that the reader gets the same characters back: RTF's own characters are escaped,
// and everything outside ASCII goes out as ASCII escapes. Control characters other than tab and
// line feed are dropped.
void WriteEscaped(std::string& out, std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp == '\n') {
            out += "\\line ";
        } else if (cp < 0x20) {
            continue;
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            std::string one;
            AppendUtf8(one, cp);
            const std::string byte = Utf8ToWin1252(one);
            char buf[32];
            if (byte.size() == 1 && byte[0] != '?') {
                std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(byte[0]));
                out += buf;
            } else if (cp < 0x10000) {
                std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<std::int16_t>(cp)));
                out += buf;
            } else {
                const char32_t v = cp - 0x10000;
                std::snprintf(buf, sizeof buf, "\\u%d?\\u%d?",
                              static_cast<int>(static_cast<std::int16_t>(0xD800 + (v >> 10))),
                              static_cast<int>(static_cast<std::int16_t>(0xDC00 + (v & 0x3FF))));
                out += buf;
            }
        }
    }
}

} // namespace

RichText ReadRtf(std::string_view rtf) {
    std::size_t start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\r' || rtf[start] == '\n' ||
                                  rtf[start] == '\t'))
        ++start;
    // Plain text is passed on whole, with the leading blanks that were skipped only for this test.
    if (rtf.substr(start, 5) != "{\\rtf")
        return ReadPlainText(rtf);
    RtfReader reader(rtf.substr(start + 1));
    return reader.Read();
}

std::string WriteRtf(const RichText& text) {
    std::vector<std::string> fonts;
    std::vector<COLORREF> colours;
    // The position at which a font or colour is first met becomes its number in the tables, so the
    // second pass must search the same lists.
    for (const RichParagraph& paragraph : text.paragraphs)
        for (const RichRun& run : paragraph.runs) {
            if (std::find(fonts.begin(), fonts.end(), run.font) == fonts.end())
                fonts.push_back(run.font);
            if (run.hasColour && std::find(colours.begin(), colours.end(), run.colour) == colours.end())
                colours.push_back(run.colour);
        }
    // "\deff0" refers to font 0, so the table needs an entry even for a text without runs.
    if (fonts.empty())
        fonts.push_back(RichRun{}.font);

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    char buf[96];
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        std::snprintf(buf, sizeof buf, "{\\f%zu\\fnil\\fcharset0 ", f);
        out += buf;
        // A semicolon would end the entry: it goes as a hexadecimal escape.
        std::string_view name = fonts[f];
        for (std::size_t semicolon; (semicolon = name.find(';')) != std::string_view::npos;) {
            WriteEscaped(out, name.substr(0, semicolon));
            out += "\\'3b";
            name.remove_prefix(semicolon + 1);
        }
        WriteEscaped(out, name);
        out += ";}";
    }
    out += "}\r\n";
    if (!colours.empty()) {
        // The lone semicolon is entry 0, the automatic colour. The real colours start at 1, hence
        // the "+ 1" where "\cf" is written.
        out += "{\\colortbl ;";
        for (COLORREF c : colours) {
            std::snprintf(buf, sizeof buf, "\\red%d\\green%d\\blue%d;", GetRValue(c), GetGValue(c), GetBValue(c));
            out += buf;
        }
        out += "}\r\n";
    }
    out += "\\viewkind4\\uc1";
    for (const RichParagraph& paragraph : text.paragraphs) {
        // "\pard" clears what the previous paragraph set, so only properties that differ from the
        // defaults need writing.
        out += "\\pard";
        // The first group is the bullet as text, for programs that do not know "\pn"; RtfReader
        // skips it and takes the bullet from "\pnlvlblt".
        if (paragraph.bullet)
            out += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}";
        if (paragraph.firstIndent != 0) {
            std::snprintf(buf, sizeof buf, "\\fi%d", paragraph.firstIndent);
            out += buf;
        }
        if (paragraph.leftIndent != 0) {
            std::snprintf(buf, sizeof buf, "\\li%d", paragraph.leftIndent);
            out += buf;
        }
        static constexpr const char* kAlign[] = {"", "\\qc", "\\qr", "\\qj"};
        // The table is indexed by the value of the enumeration, so both must keep the same order;
        // the mask holds the index within the four entries.
        out += kAlign[static_cast<int>(paragraph.alignment) & 3];
        for (const RichRun& run : paragraph.runs) {
            const auto font = std::find(fonts.begin(), fonts.end(), run.font) - fonts.begin();
            // "\plain" clears the previous run's format, which is why the switches below are only
            // ever turned on.
            std::snprintf(buf, sizeof buf, "\\plain\\f%td\\fs%d", font, run.halfPoints);
            out += buf;
            if (run.bold)
                out += "\\b";
            if (run.italic)
                out += "\\i";
            if (run.underline)
                out += "\\ul";
            if (run.hasColour) {
                std::snprintf(buf, sizeof buf, "\\cf%td",
                              std::find(colours.begin(), colours.end(), run.colour) - colours.begin() + 1);
                out += buf;
            }
            // The blank ends the last control word and is not read as text. Without it a run "12"
            // after "\fs24" would read as size 2412.
            out += ' ';
            WriteEscaped(out, run.text);
        }
        // The last paragraph gets its mark too; the reader adds no extra empty paragraph for it.
        out += "\\par\r\n";
    }
    out += "}";
    return out;
}
