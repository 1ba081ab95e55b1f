/*
 * Runs a script text on a frame and turns an ErrorDiagnostic into output text and a return code of
 * 1. The text goes from UTF-8 to Windows-1252 before the run and what it printed goes back
 * afterwards, with a control character standing for whatever has no such form. Two local objects
 * act when Parse ends, by a normal return or an error: one records the steps spent, the other puts
 * the frame back after expression mode.
 */
#include "core/calculator/Parser.h"

#include "core/calculator/ErrorMessage.h"
#include "core/calculator/ScriptContext.h"
#include "core/calculator/ScriptFrame.h"
#include "core/platform/Win1252.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Stands for a character that has no Windows-1252 form: a control character, so that the parser
// refuses it in code, and printed back as "?".
constexpr char kSubstitute = '\x1A';

// Length of the UTF-8 sequence at i, or 0 when it is not valid (overlong forms and surrogates included).
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(s[i]);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<std::uint8_t>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. The bytes C0 80
    // decode to 0, below 0x80, so this overlong form is refused.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

} // namespace

std::string ScriptTextFromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = utf8Length(utf8, i);
        if (length == 0) {
            out += kSubstitute;
            // Only the bad byte is replaced and reading resumes at the next one: E9 followed by
            // "A" gives the substitute, then "A".
            ++i;
            continue;
        }
        if (length == 1) {
            out += utf8[i];
        } else {
            const std::string byte = Utf8ToWin1252(std::string_view(utf8).substr(i, length));
            // Only sequences of two bytes or more come here, so "?" marks a failed conversion and
            // cannot be a question mark typed in the text, which the branch above copies.
            out += byte == "?" ? kSubstitute : byte[0];
        }
        i += length;
    }
    return out;
}

std::string Utf8FromScriptText(const std::string& bytes) {
    std::string text = bytes;
    for (char& c : text)
        if (c == kSubstitute) c = '?';
    return Win1252ToUtf8(text);
}

CParser::CParser() : m_frame(&ProgramScriptFrame()) {}

CParser::CParser(ScriptFrame& frame) : m_frame(&frame) {}

CParser::~CParser() = default;

int CParser::Parse(std::string script, std::vector<std::string>* output) {
    return Parse(std::move(script), output, ScriptRunOptions());
}

int CParser::Parse(std::string script, std::vector<std::string>* output, const ScriptRunOptions& options,
                   ScriptValue* value) {
    if (output) output->clear();
    const AgString text(ScriptTextFromUtf8(script));
    ScriptRun run(*m_frame, options);
    struct Spent {
        // Declared after run, so destroyed before it while the budget can still be read. A refused
        // charge leaves the remainder below zero; the floor at 0 makes such a run report exactly
        // maxSteps.
        std::int64_t& steps;
        ScriptRun& run;
        ~Spent() { steps = run.Options().maxSteps - std::max<std::int64_t>(run.Budget().Remaining(), 0); }
    } spent{m_lastSteps, run};

    // Expression mode leaves the frame as it found it, whatever the run did.
    struct Undo {
        // Stands outside the try block, so the frame is restored after the result has been handed
        // over or the error text stored.
        ScriptFrame& frame;
        std::optional<ScriptFrame::Snapshot> snapshot;
        ~Undo() {
            if (snapshot) frame.Restore(*snapshot);
        }
    } undo{*m_frame, {}};
    if (options.expressionMode) undo.snapshot = m_frame->Save();

    try {
        ScriptValue result = options.expressionMode ? RunExpression(text, run) : RunScript(text, run);
        if (output && !run.Output().empty()) output->push_back(Utf8FromScriptText(run.Output()));
        if (value) *value = std::move(result);
        return 0;
    } catch (const ErrorDiagnostic& diagnostic) {
        if (output) output->push_back(diagnostic.Text());
        return 1;
    }
}
