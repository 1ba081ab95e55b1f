/*
 * Interprets script text while reading it by recursive descent: a construct is parsed and, when
 * m_skip is 0, acted on at once, with no tree in between. With another m_skip the same methods
 * read on without effect, so the syntax of branches not taken is still checked. Loops read their
 * text again through a second ScriptContext, and a user function runs from its compiled body or
 * through a context of its own. The contexts of one run share its frame and its step budget.
 * Operands travel up from ParsePrimary as values or as pointers to variables, which Rvalue reads.
 * ParseSelected is the entry point.
 */
#include "core/calculator/ScriptContext.h"

#include "core/calculator/AgContents.h"
#include "core/calculator/ErrorMessage.h"
#include "core/calculator/FunctionObject.h"
#include "core/calculator/ScriptCompiled.h"
#include "core/calculator/ScriptMessages.h"
#include "core/calculator/ScriptOperators.h"
#include "core/calculator/ScriptRun.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <vector>

namespace {

// The parser stack of one parse holds at most this many entries; a text nested deeper stops the run.
constexpr int kMaxEntries = 128;
// Entries every parse starts with (start state, selection and the like), so that 120 nested parentheses
// in "x=(((...1...)));" fill the stack exactly.
constexpr int kBaseEntries = 4;
// Characters read that cost one step (comments and literals included: loops read them again each pass).
constexpr std::size_t kCharsPerStep = 64;

// These three tables serve only to name a token in an error message; parsing itself goes through
// AtKeyword and Peek. "do" may stand before "double" because TokenDisplayAt also tests the
// character after the keyword.
constexpr std::array<std::string_view, 16> kKeywords = {
    "array",    "break", "continue", "do",   "double", "dump",   "else",   "for",
    "function", "if",    "local",    "long", "print",  "return", "struct", "while"};
// Must be searched before the two-character table: "**=" also begins with "**" and would be shown
// cut short.
constexpr std::array<std::string_view, 3> kOperators3 = {"<<=", ">>=", "**="};
constexpr std::array<std::string_view, 23> kOperators2 = {"+=", "-=", "*=", "/=", "%=", "|=", "^=", "&=",
                                                          "||", "&&", "==", "!=", "<=", ">=", "<<", ">>",
                                                          "**", "++", "--", "/*", "*/", "//", "0x"};

bool isOctal(int c) {
    return c >= '0' && c <= '7';
}
bool isHex(int c) {
    return ScriptIsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// The argument must satisfy isHex. The low three bits of a letter are the same in both cases: 'A'
// is 0x41, so 1 + 9 = 10, and 'f' is 0x66, so 6 + 9 = 15.
int hexValue(int c) {
    return ScriptIsDigit(c) ? c - '0' : (c & 7) + 9;
}
bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Digits, an optional fraction and an optional exponent whose value needs one exact operation: at most
// 2^53 for the digits and a power of ten that a double holds exactly. The product or quotient of two exact
// doubles is correctly rounded, as from_chars is, so the bits are the same, without its cost.
bool valeurDecimaleExacte(std::string_view text, double& value) {
    // The table ends at 1e22 because that is the last power of ten a double holds exactly: 5^22
    // fits in 53 bits and 5^23 does not.
    static constexpr std::array<double, 23> kPuissances = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t kMantisseMax = std::uint64_t(1) << 53;
    std::size_t i = 0;
    std::uint64_t mantisse = 0;
    long exposant = 0;
    for (; i < text.size(); ++i) {
        // The subtraction is unsigned, so a character below '0' wraps to a huge value and the one
        // comparison refuses both sides of the digit range.
        const unsigned chiffre = static_cast<unsigned char>(text[i]) - unsigned('0');
        if (chiffre > 9) break;
        mantisse = mantisse * 10 + chiffre;
        // Testing after each digit also keeps the next multiplication by ten far inside 64 bits. A
        // longer number is left to from_chars.
        if (mantisse > kMantisseMax) return false;
    }
    // Counts digits on both sides of the point, so that "5." and ".5" pass but a lone "." is
    // refused below.
    std::size_t chiffres = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t debut = ++i;
        for (; i < text.size(); ++i) {
            const unsigned chiffre = static_cast<unsigned char>(text[i]) - unsigned('0');
            if (chiffre > 9) break;
            mantisse = mantisse * 10 + chiffre;
            if (mantisse > kMantisseMax) return false;
        }
        chiffres += i - debut;
        // The fraction's digits have joined the mantissa, so the exponent takes them back: "12.50"
        // gives 1250 and -2, then 1250 / 100 = 12.5.
        exposant = -static_cast<long>(i - debut);
    }
    if (chiffres == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negatif = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negatif = text[i++] == '-';
        long e = 0;
        const std::size_t debut = i;
        // At most four exponent digits are read, which keeps e small. A fifth one stays unread,
        // and the test that the whole text was used then hands the number to from_chars.
        for (; i < text.size() && ScriptIsDigit(text[i]) && i - debut < 4; ++i)
            e = e * 10 + (text[i] - '0');
        if (i == debut) return false;
        exposant += negatif ? -e : e;
    }
    if (i != text.size()) return false;
    // Zero is settled before the range test, since its exponent does not matter: "0e999" is 0
    // here.
    if (mantisse == 0) {
        value = 0.0;
        return true;
    }
    if (exposant < -22 || exposant > 22) return false;
    const double m = static_cast<double>(mantisse);
    // A negative exponent divides by the positive power, because 0.1 or 0.001 has no exact double.
    // "2.5e-3" becomes 25 with exponent -1 - 3 = -4, hence 25 / 10000, with a single rounding.
    value = exposant >= 0 ? m * kPuissances[static_cast<std::size_t>(exposant)]
                          : m / kPuissances[static_cast<std::size_t>(-exposant)];
    return true;
}

} // namespace

// Tries the exact short way, then from_chars. When from_chars finds the number out of range it
// does not say on which side, so the rest of the function estimates the decimal magnitude to
// choose between infinity and zero. The text is expected to be a number already delimited by the
// caller.
double ScriptRealValue(std::string_view text) {
    double value = 0;
    if (valeurDecimaleExacte(text, value)) return value;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc::result_out_of_range) return value;
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    long long magnitude = 0;
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
        // Counts the digits before the point without leading zeros. For "1e400" this gives 1, and
        // the exponent raises it to 401, hence infinity.
        magnitude = static_cast<long long>(whole.size() - firstNonZero);
    } else if (point != std::string_view::npos) {
        const std::string_view fraction = mantissa.substr(point + 1);
        const std::size_t nonZero = fraction.find_first_not_of('0');
        if (nonZero == std::string_view::npos) return 0;
        // Zeros right after the point lower the magnitude: "0.001e-400" gives -2, then -402, hence
        // 0.
        magnitude = -static_cast<long long>(nonZero);
    }
    if (e != std::string_view::npos) {
        long long exponent = 0;
        bool negative = false;
        for (char c : text.substr(e + 1)) {
            if (c == '-') negative = true;
            // The exponent stops growing once it reaches a thousand million, so that a very long
            // run of digits cannot overflow; the sign of the sum is decided long before.
            if (ScriptIsDigit(c) && exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    // Only numbers outside the range of a double get here, so the magnitude is far from 0 and its
    // sign is enough.
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Counts the parser stack entries that a construct holds for as long as the guard lives. The
// destructor gives them back on a normal return and on an exception alike, so m_entries follows
// the nesting of the guards. The count belongs to one context, while the test of the native stack
// also catches depth built up by contexts nested in one another.
class ScriptContext::EntryGuard {
public:
    EntryGuard(ScriptContext& context, int count) : m_context(context), m_count(count) {
        m_context.m_entries += count;
        if (m_context.m_entries > kMaxEntries ||
            m_context.m_run.NativeStackUsed() > ScriptRun::kNativeStackBudget) {
            // The destructor does not run for an object whose constructor throws, so the entries
            // must be given back here before StackOverflow throws.
            m_context.m_entries -= count;
            m_context.StackOverflow();
        }
    }
    ~EntryGuard() { m_context.m_entries -= m_count; }
    EntryGuard(const EntryGuard&) = delete;
    EntryGuard& operator=(const EntryGuard&) = delete;

private:
    ScriptContext& m_context;
    int m_count;
};

// m_src is a view of the context's own m_text, not of the argument, so it stays valid as long as
// the context; m_text has to be initialised first. A loopDepth other than 0 permits break and
// continue, and a skipState other than 0 makes the context read without acting.
ScriptContext::ScriptContext(ScriptRun& run, AgString text, int loopDepth, int skipState)
    : m_run(run), m_frame(run.Frame()), m_text(std::move(text)), m_src(m_text.View()), m_skip(skipState),
      m_loopDepth(loopDepth) {}

// Gives -1 past the end of the text. Bytes are taken as unsigned, so that one above 127 is not
// negative and cannot be mistaken for the end.
int ScriptContext::Peek(std::size_t ahead) const {
    const std::size_t i = m_pos.offset + ahead;
    return i < m_src.size() ? static_cast<unsigned char>(m_src[i]) : -1;
}

// Moves the position it is given, not m_pos, and stops at the end of the text. Columns count from
// 1 and by bytes, so a character of several bytes counts several times.
void ScriptContext::Advance(ScriptPosition& pos, std::size_t count) const {
    const std::size_t end = std::min(pos.offset + count, m_src.size());
    for (; pos.offset < end; ++pos.offset) {
        const char c = m_src[pos.offset];
        if (c == '\n') {
            ++pos.line;
            pos.column = 1;
        } else if (c == '\t') {
            // Goes to the next tab stop, one every 8 columns: from column 3, 3 - 2 + 8 = 9; from
            // column 9, 9 - 0 + 8 = 17.
            pos.column = pos.column - ((pos.column - 1) % 8) + 8;
        } else if (c != '\r' && c != '\f') {
            ++pos.column;
        }
    }
}

// Walks forward from m_pos, so offset must not lie before it. Line and column are worked out this
// way only when a place inside or after the current token must be reported.
ScriptPosition ScriptContext::PositionAt(std::size_t offset) const {
    ScriptPosition pos = m_pos;
    Advance(pos, offset - pos.offset);
    return pos;
}

// Skips blanks, line feeds and both kinds of comment until a token or the end of the text.
// ConsumeToken ends with this call, so between tokens m_pos stands on the first character of the
// next one and Peek can decide on it directly.
void ScriptContext::SkipWhiteSpace() {
    for (;;) {
        const int c = Peek();
        std::size_t end = m_pos.offset;
        if (isSpace(c) || c == '\n') {
            end += 1;
        } else if (c == '/' && Peek(1) == '*') {
            end += 2;
            for (;;) {
                if (end >= m_src.size()) MissingAt(end, "\"*/\"");
                if (m_src[end] == '\0') UnexpectedAt(end);
                if (m_src[end] == '*' && end + 1 < m_src.size() && m_src[end + 1] == '/') break;
                ++end;
            }
            end += 2;
        } else if (c == '/' && Peek(1) == '/') {
            end += 2;
            for (;; ++end) {
                if (end >= m_src.size() || m_src[end] == '\0') UnexpectedAt(end); // the line feed is required
                if (m_src[end] == '\n') break;
            }
            end += 1;
        } else {
            return;
        }
        // Only counts the characters; the next ConsumeToken charges them.
        m_charsSinceCharge += end - m_pos.offset;
        Advance(m_pos, end - m_pos.offset);
    }
}

// Every advance over a token comes through here, which is what bounds a run that would not end. A
// token costs one step, plus one for each 64 characters gathered since the last charge: with 150
// pending, 1 + 2 = 3 steps are charged and 22 characters are carried over. The token's own length
// is added afterwards and so counts at the next call. When the budget is spent, the error is
// placed on this token, before m_pos moves.
void ScriptContext::ConsumeToken(std::size_t length) {
    const std::int64_t steps = 1 + static_cast<std::int64_t>(m_charsSinceCharge / kCharsPerStep);
    m_charsSinceCharge %= kCharsPerStep;
    if (!m_run.Budget().TryCharge(steps)) SyntaxError(m_pos, kMsgTropDEtapes);
    m_charsSinceCharge += length;
    Advance(m_pos, length);
    SkipWhiteSpace();
}

void ScriptContext::ConsumeTo(std::size_t offset) {
    ConsumeToken(offset - m_pos.offset);
}

// The character after the word is tested too, so that "double" is not taken for "do" nor "format"
// for "for".
bool ScriptContext::AtKeyword(std::string_view keyword) const {
    if (m_src.substr(m_pos.offset, keyword.size()) != keyword) return false;
    return !ScriptIsAlpha(Peek(keyword.size()));
}

namespace {

// Read at every number: a table rather than a search through the characters.
constexpr auto kSuitConstante = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view(" \t\v\f\r\n/*%+-<>=!&|^?:,;)]"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

} // namespace

// The end of the text, a negative c, may follow a number only in an expression, since a statement
// still needs its semicolon. Letters, '.' and '(' are not in the table, which is how "12a" and
// "2(" are refused.
bool ScriptCanFollowConstant(int c, bool expressionText) {
    if (c < 0) return expressionText;
    return c < 256 && kSuitConstante[static_cast<std::size_t>(c)];
}

// Leaves by throwing. UnexpectedAt and MissingAt pass through here, and callers count on not
// getting control back: ParseEscape ends on such a call without returning a value.
void ScriptContext::SyntaxError(const ScriptPosition& at, const std::string& message) const {
    throw ErrorDiagnostic(at.line, at.column, message);
}

// Gives the token at offset as messages show it, trying the longest forms first: keywords, then
// operators of three and of two characters, then a single character. A name that is not a keyword
// is shown by its first letter, so "foo" appears as 'f'.
std::string ScriptContext::TokenDisplayAt(std::size_t offset) const {
    if (offset >= m_src.size()) return "fin du texte";
    const int c = static_cast<unsigned char>(m_src[offset]);
    const std::string_view rest = m_src.substr(offset);
    auto after = [&](std::size_t n) {
        return offset + n < m_src.size() ? static_cast<unsigned char>(m_src[offset + n]) : -1;
    };
    if (ScriptIsAlpha(c)) {
        for (std::string_view keyword : kKeywords)
            if (rest.starts_with(keyword) && !ScriptIsAlpha(after(keyword.size())))
                return "\"" + std::string(keyword) + "\"";
    }
    for (std::string_view op : kOperators3)
        if (rest.starts_with(op)) return "\"" + std::string(op) + "\"";
    for (std::string_view op : kOperators2)
        if (rest.starts_with(op)) return "\"" + std::string(op) + "\"";
    if (rest.starts_with("0X")) return "\"0X\"";
    switch (c) {
    case '\n':
        return "'\\n'";
    case '?':
        return "'\\?'";
    case '"':
        return "'\\\"'";
    case '\\':
        return "'\\\\'";
    case '\'':
        return "'\\''";
    default:
        break;
    }
    if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    return "caractère non valide";
}

void ScriptContext::UnexpectedAt(std::size_t offset) const {
    SyntaxError(PositionAt(offset), "Élément inattendu : " + TokenDisplayAt(offset));
}

void ScriptContext::MissingAt(std::size_t offset, const char* what) const {
    SyntaxError(PositionAt(offset), std::string("Élément manquant : ") + what);
}

void ScriptContext::Refuse(const char* message, const ScriptPosition& at) {
    SyntaxError(at, message);
}

void ScriptContext::StackOverflow() const {
    std::fprintf(stderr, "\nParser stack overflow, line %d, column %d\n", m_pos.line, m_pos.column);
    SyntaxError(m_pos, kMsgParserStackOverflow);
}

// onlyChoice says that the grammar allows nothing but c here. The end of the text is then reported
// as c missing; elsewhere, for instance after an expression that an operator could continue, it is
// reported as an unexpected end.
void ScriptContext::ExpectChar(char c, bool onlyChoice) {
    if (Peek() == static_cast<unsigned char>(c)) {
        ConsumeToken(1);
        return;
    }
    if (AtEnd() && onlyChoice) {
        const std::string display = c == '\'' ? "'\\''" : std::string("'") + c + "'";
        MissingAt(m_pos.offset, display.c_str());
    }
    Unexpected();
}

void ScriptContext::ExpectKeyword(std::string_view keyword) {
    if (AtKeyword(keyword)) {
        ConsumeToken(keyword.size());
        return;
    }
    if (AtEnd()) MissingAt(m_pos.offset, ("\"" + std::string(keyword) + "\"").c_str());
    Unexpected();
}

// The caller must have seen a letter at m_pos: the loop takes digits from the first character on
// and would accept "12" as a name.
AgString ScriptContext::ReadName() {
    std::size_t end = m_pos.offset;
    while (end < m_src.size() && (ScriptIsLetter(static_cast<unsigned char>(m_src[end])) || ScriptIsDigit(m_src[end])))
        ++end;
    // The name is cut out before ConsumeTo, which moves m_pos past it and past the blanks that
    // follow.
    AgString name(m_src.substr(m_pos.offset, end - m_pos.offset));
    ConsumeTo(end);
    return name;
}

AgString ScriptContext::ExpectName() {
    if (!ScriptIsLetter(Peek())) Unexpected();
    return ReadName();
}

// Needs at least one name, so a function without parameters or a structure without fields is a
// syntax error.
AgStack<AgString> ScriptContext::ParseNameList() {
    AgStack<AgString> names;
    names.Push(ExpectName());
    while (Peek() == ',') {
        ConsumeToken(1);
        names.Push(ExpectName());
    }
    return names;
}

// Reads one piece of the text from start, as often as the caller asks. m_accepted is cleared, but
// m_skip is kept on purpose: the loops set it before a call and look at it afterwards. Only
// ForField and Expression return a value that counts; a script's result is in m_returnValue.
ScriptValue ScriptContext::ParseSelected(ScriptSelection selection, ScriptPosition start) {
    m_pos = start;
    m_accepted = false;
    try {
        EntryGuard base(*this, kBaseEntries);
        SkipWhiteSpace();
        switch (selection) {
        case ScriptSelection::Script:
            ParseScriptForm();
            break;
        case ScriptSelection::WhileLoop:
            // When the condition is false it sets m_skip to 2, and the body is still read, so that
            // m_pos ends up after the loop.
            ParseLoopCondition();
            ParseStatement();
            break;
        case ScriptSelection::DoLoop:
            ParseStatement();
            if (m_accepted) break;
            ExpectKeyword("while");
            // A continue (1) ends with the body, so it is lifted here and the condition is
            // evaluated. A break (2) stays, and the condition is then only read.
            if (m_skip == 1) m_skip = 0;
            ParseLoopCondition();
            break;
        case ScriptSelection::Statement:
            ParseStatement();
            break;
        case ScriptSelection::ForField: {
            ScriptValue value;
            // An empty field leaves the value uninitialised, which ParseFor takes as a condition
            // that holds.
            if (Peek() != ';' && Peek() != ')') value = ParseExpression();
            if (Peek() != ';' && Peek() != ')') Unexpected();
            // Either ending is taken because this one selection reads both the condition, closed
            // by ';', and the increment, closed by ')'. Consuming it also charges the budget, even
            // when the field is empty.
            ConsumeToken(1);
            return value;
        }
        case ScriptSelection::Expression: {
            const ScriptPosition first = m_pos;
            if (AtEnd()) Unexpected();
            ScriptValue value = ParseExpression();
            if (Peek() == ';') ConsumeToken(1);
            if (!AtEnd()) Unexpected();
            // Evaluation has moved the action position along the text; an error while the result
            // is turned into text belongs to the start of the expression.
            ActAt(first);
            SetOutput(value.PrintText(&m_run.Budget()));
            return value;
        }
        }
    } catch (const ErrorMessage& e) {
        // Operations on values throw ErrorMessage without a place. The position comes from
        // m_actionStart, which is why the code calls ActAt just before it acts.
        throw ErrorDiagnostic(m_actionStart.line, m_actionStart.column, e.Text());
    }
    return {};
}

// Puts back the values saved by ParseLocalStatement, once the context has finished its text. They
// come off the stack last first, so the names are walked backwards to match.
void ScriptContext::RestoreLocals() {
    for (std::size_t i = m_localNames.Size(); i-- > 0 && !m_savedValues.Empty();) {
        ScriptValue saved = m_savedValues.Pop();
        m_frame.SlotAt(m_frame.LookupVariable(m_localNames.At(i))) = std::move(saved);
    }
}

// The context starts with loop depth 0, so break and continue are refused outside a loop, and with
// skip state 0, so it acts from the first statement on.
ScriptValue RunScript(const AgString& text, ScriptRun& run) {
    ScriptContext context(run, text, 0, 0);
    context.ParseSelected(ScriptSelection::Script, {});
    context.RestoreLocals();
    return context.ReturnValue();
}

ScriptValue RunScript(const AgString& text, ScriptFrame& frame) {
    ScriptRun run(frame, ScriptRunOptions());
    return RunScript(text, run);
}

// Expression text forbids assignments and increments, reads '^' as a power and lets a number end
// the text. The flag must be set before parsing starts. There are no locals to restore, since an
// expression cannot declare any.
ScriptValue RunExpression(const AgString& text, ScriptRun& run) {
    ScriptContext context(run, text, 0, 0);
    context.SetExpressionText(true);
    return context.ParseSelected(ScriptSelection::Expression, {});
}

// "local" is accepted only here and at the head of a function body. ParseStatement has no case for
// it, so further on it would be read as an ordinary name.
void ScriptContext::ParseScriptForm() {
    EntryGuard list(*this, 1);
    if (AtKeyword("local")) ParseLocalStatement();
    ParseStatementList(false);
}

// In a block the closing brace is left for the caller, which needs its position or consumes it.
// Once a return has been carried out, m_accepted ends the list wherever it stands.
void ScriptContext::ParseStatementList(bool inBlock) {
    for (;;) {
        if (m_accepted) return;
        if (AtEnd()) {
            if (inBlock) MissingAt(m_pos.offset, "'}'");
            return;
        }
        if (inBlock && Peek() == '}') return;
        ParseStatement();
    }
}

// The first character selects the few keywords worth comparing. A name that merely begins like
// one, such as "data", falls out of the switch and is read as an expression statement. A statement
// being skipped takes the same path, and the methods called decide whether to act.
void ScriptContext::ParseStatement() {
    switch (Peek()) {
    case ';':
        ConsumeToken(1);
        return;
    case '{':
        ParseCompound();
        return;
    case 'a':
        if (AtKeyword("array")) return ParseArray();
        break;
    case 'b':
        if (AtKeyword("break")) return ParseBreakContinue(true);
        break;
    case 'c':
        if (AtKeyword("continue")) return ParseBreakContinue(false);
        break;
    case 'd':
        if (AtKeyword("do")) return ParseDo();
        if (AtKeyword("dump")) return ParseDump();
        break;
    case 'f':
        if (AtKeyword("for")) return ParseFor();
        if (AtKeyword("function")) return ParseFunctionDefinition();
        break;
    case 'i':
        if (AtKeyword("if")) return ParseIf();
        break;
    case 'p':
        if (AtKeyword("print")) return ParsePrint();
        break;
    case 'r':
        if (AtKeyword("return")) return ParseReturn();
        break;
    case 's':
        if (AtKeyword("struct")) return ParseStruct();
        break;
    case 'w':
        if (AtKeyword("while")) return ParseWhile();
        break;
    default:
        break;
    }
    ParseExpression();
    ExpectChar(';', false);
}

void ScriptContext::ParseCompound() {
    ConsumeToken(1);
    EntryGuard entries(*this, 2);
    ParseStatementList(true);
    // After a return the text stands in the middle of the block, so no closing brace may be
    // expected here. The other constructs test m_accepted after a statement for the same reason.
    if (m_accepted) return;
    ConsumeToken(1);
}

// Both branches are read in any case, and m_skip decides which one acts: 3 marks a branch refused
// by its condition, 4 an else after a branch that ran. In "if (0) x=1; else x=2;" m_skip goes from
// 0 to 3, x=1 is only read, then 3 becomes 0 and x=2 runs.
void ScriptContext::ParseIf() {
    const ScriptPosition start = m_pos;
    const int before = m_skip;
    ConsumeToken(2);
    ScriptValue condition;
    {
        EntryGuard entries(*this, 2);
        ExpectChar('(', true);
        condition = ParseExpression();
        ExpectChar(')', false);
    }
    if (Executing()) {
        ActAt(start);
        if (!ScriptValue::IsTrue(condition)) m_skip = 3;
    }
    {
        EntryGuard entries(*this, 1);
        ParseStatement();
    }
    if (m_accepted) return;
    if (!AtKeyword("else")) {
        // Only the 3 is undone: a break (2) or a continue (1) met in the branch must reach the
        // enclosing loop. Inside an outer refused branch before is itself 3, and nothing changes.
        if (m_skip == 3) m_skip = before;
        return;
    }
    ConsumeToken(4);
    // Only an if that was itself running may switch its else on or off; one inside a skipped
    // branch stays skipped in both halves. A 1 or 2 left by the first branch matches neither test,
    // so the else is then skipped as well.
    if (before == 0) {
        if (m_skip == 0)
            m_skip = 4;
        else if (m_skip == 3)
            m_skip = 0;
    }
    {
        EntryGuard entries(*this, 3);
        ParseStatement();
    }
    if (m_accepted) return;
    if (m_skip == 4) m_skip = before;
}

// Used by the contexts that RunLoop makes. A false condition and a context that does not act both
// end with m_skip at 2, so a loop in a skipped branch is read through once and then left.
void ScriptContext::ParseLoopCondition() {
    const ScriptPosition start = m_pos;
    EntryGuard entries(*this, 1);
    ExpectChar('(', true);
    ScriptValue condition = ParseExpression();
    ExpectChar(')', false);
    bool goOn = false;
    if (Executing()) {
        ActAt(start);
        goOn = ScriptValue::IsTrue(condition);
    }
    if (!goOn) m_skip = 2;
}

// Runs a while or a do by parsing its text again from start for each pass, in a context that has
// its own m_skip. A break or a continue therefore changes only the loop's state and not that of
// the enclosing code. If the enclosing code is not executing, the loop starts at 2 and makes a
// single pass without effect.
void ScriptContext::RunLoop(ScriptSelection selection, ScriptPosition start) {
    ScriptContext loop(m_run, m_text, 1, Executing() ? 0 : 2);
    for (;;) {
        loop.ParseSelected(selection, start);
        // Each pass ends after the whole loop, so the caller goes on from there whichever pass
        // turns out to be the last.
        m_pos = loop.m_pos;
        if (loop.m_accepted) {
            // A return inside a loop ends the function or the script that runs the loop.
            m_returnValue = loop.m_returnValue;
            m_accepted = true;
            return;
        }
        if (loop.m_skip == 2) return;
        // Lifts a continue (1) so that the next pass acts again; a break (2) has already returned
        // above.
        loop.m_skip = 0;
    }
}

void ScriptContext::ParseWhile() {
    ConsumeToken(5);
    RunLoop(ScriptSelection::WhileLoop, m_pos);
}

void ScriptContext::ParseDo() {
    ConsumeToken(2);
    RunLoop(ScriptSelection::DoLoop, m_pos);
}

// Reads the header once: the initialisation acts, while the condition and the increment are only
// checked and their positions kept. The loop then parses condition, body and increment by
// position. For "for (i=0; i<2; i=i+1)" the condition is evaluated three times, the body acts
// twice and is read a third time without effect.
void ScriptContext::ParseFor() {
    const int before = m_skip;
    ConsumeToken(3);
    ScriptPosition condition;
    ScriptPosition increment;
    {
        EntryGuard entries(*this, 2);
        ExpectChar('(', true);
        if (Peek() != ';') ParseExpression();
        ExpectChar(';', false);
        // 5 reads for syntax only. Without it the condition and the increment would take effect
        // once too often, before the first pass.
        m_skip = 5;
        condition = m_pos;
        if (Peek() != ';') ParseExpression();
        ExpectChar(';', false);
        increment = m_pos;
        if (Peek() != ')') ParseExpression();
        ExpectChar(')', false);
        m_skip = before;
    }
    const ScriptPosition body = m_pos;
    // A loop in code that is not running starts at 2: the condition is not evaluated, and the body
    // is read once just to find its end.
    ScriptContext loop(m_run, m_text, 1, before != 0 ? 2 : 0);
    for (;;) {
        if (loop.m_skip == 0) {
            const ScriptValue test = loop.ParseSelected(ScriptSelection::ForField, condition);
            // An uninitialised result, as an empty field gives, counts as true, so "for (;;)" goes
            // on until a break, a return or the end of the budget.
            if (test.Kind() != ValueKind::Uninitialised) {
                bool goOn = false;
                try {
                    goOn = ScriptValue::IsTrue(test);
                } catch (const ErrorMessage& e) {
                    // ParseSelected has already returned, so its conversion of errors no longer
                    // covers this test, and the error is given the condition's position here.
                    SyntaxError(condition, e.Text());
                }
                // The body is still parsed below after a false condition, because that is what
                // moves m_pos past the loop.
                if (!goOn) loop.m_skip = 2;
            }
        }
        loop.ParseSelected(ScriptSelection::Statement, body);
        m_pos = loop.m_pos;
        if (loop.m_accepted) {
            m_returnValue = loop.m_returnValue;
            m_accepted = true;
            return;
        }
        if (loop.m_skip == 2) return;
        // Must come before the increment, which would otherwise only be read after a continue, and
        // the loop would not advance.
        loop.m_skip = 0;
        loop.ParseSelected(ScriptSelection::ForField, increment);
    }
}

// Checks the body once and stores its text, without the braces, as the value of the variable that
// bears the function's name; functions and variables thus share one set of names. Since the body
// is not executed here, a return does not cut the reading short, and a break outside any loop is
// reported only when a call reaches it.
void ScriptContext::ParseFunctionDefinition() {
    const ScriptPosition start = m_pos;
    const int before = m_skip;
    ConsumeToken(8);
    EntryGuard entries(*this, 5);
    const AgString name = ExpectName();
    ExpectChar('(', true);
    const AgStack<AgString> parameters = ParseNameList();
    ExpectChar(')', false);
    m_skip = 5; // the body is read for its syntax only
    ExpectChar('{', true);
    const std::size_t bodyBegin = m_pos.offset;
    {
        EntryGuard body(*this, 1);
        if (AtKeyword("local")) ParseLocalStatement();
        ParseStatementList(true);
    }
    // Taken before the closing brace is consumed. bodyBegin was taken after the opening one, so
    // the stored text begins at the body's first token.
    const std::size_t bodyEnd = m_pos.offset;
    ConsumeToken(1);
    m_skip = before;
    // A definition in a branch not taken, or inside another function's body, is checked but
    // defines nothing.
    if (before != 0) return;
    ActAt(start);
    std::vector<AgString> names;
    for (std::size_t i = 0; i < parameters.Size(); ++i)
        names.push_back(parameters.At(i));
    m_frame.SlotAt(m_frame.LookupVariable(name)) = ScriptValue::MakeFunction(
        AgArray<AgString>(std::move(names)), AgString(m_src.substr(bodyBegin, bodyEnd - bodyBegin)));
}

// Saves the present values so that RestoreLocals can put them back at the end. The variables are
// not cleared: a local name shows its outer value until the script assigns it.
void ScriptContext::ParseLocalStatement() {
    const ScriptPosition start = m_pos;
    ConsumeToken(5);
    EntryGuard entries(*this, 1);
    const AgStack<AgString> names = ParseNameList();
    ExpectChar(';', false);
    if (!Executing()) return;
    ActAt(start);
    m_localNames = names;
    for (std::size_t i = 0; i < names.Size(); ++i)
        m_savedValues.Push(m_frame.SlotAt(m_frame.LookupVariable(names.At(i))));
}

void ScriptContext::ParseBreakContinue(bool isBreak) {
    const ScriptPosition start = m_pos;
    ConsumeToken(isBreak ? 5 : 8);
    ExpectChar(';', true);
    // Comes before the test of the loop depth, so a break that is not executed is no error even
    // outside a loop.
    if (!Executing()) return;
    if (m_loopDepth == 0) SyntaxError(start, kMsgNoLoopActive);
    // 2 and 1 both make the rest of the pass be read without effect. The loop then stops on 2 and
    // lifts 1.
    m_skip = isBreak ? 2 : 1;
}

// The statement is read up to its semicolon before it takes effect. m_accepted then makes the
// enclosing parsing methods return one after the other, so the text after an executed return is
// not parsed. "return;" leaves an uninitialised value.
void ScriptContext::ParseReturn() {
    ConsumeToken(6);
    EntryGuard entries(*this, 1);
    ScriptValue value;
    if (Peek() != ';') value = ParseExpression();
    ExpectChar(';', false);
    if (!Executing()) return;
    m_returnValue = value;
    m_accepted = true;
}

// Replaces the output of the run instead of adding to it: after "print 1, 2;" the text of 2 is
// what remains.
void ScriptContext::SetOutput(std::string text) {
    m_run.Output() = std::move(text);
}

void ScriptContext::ParsePrint() {
    const ScriptPosition start = m_pos;
    ConsumeToken(5);
    EntryGuard entries(*this, 1);
    for (;;) {
        ScriptValue item;
        {
            EntryGuard itemEntries(*this, 1);
            // Not ParseExpression, which would take the comma between two items as its own
            // operator and print only the last.
            item = ParseAssignment();
        }
        if (Executing()) {
            if (m_run.Options().expressionMode) Refuse(kMsgAffichageInterdit, start);
            ActAt(start);
            SetOutput(item.PrintText(&m_run.Budget()));
        }
        if (Peek() != ',') break;
        ConsumeToken(1);
    }
    ExpectChar(';', false);
}

void ScriptContext::ParseDump() {
    const ScriptPosition start = m_pos;
    ConsumeToken(4);
    EntryGuard entries(*this, 1);
    for (;;) {
        const AgString name = ExpectName();
        if (Executing()) {
            if (m_run.Options().expressionMode) Refuse(kMsgAffichageInterdit, start);
            ActAt(start);
            const int index = m_frame.LookupVariable(name);
            std::string text = name.Str() + " = ";
            m_frame.ValueAt(index).AppendDumpText(text, &m_run.Budget());
            text += '\n';
            SetOutput(std::move(text));
        }
        if (Peek() != ',') break;
        ConsumeToken(1);
    }
    ExpectChar(';', false);
}

// The size may be any expression. It is cut toward zero, so 2.9 gives 2 elements and -0.5 gives
// none.
void ScriptContext::ParseArray() {
    const ScriptPosition start = m_pos;
    ConsumeToken(5);
    EntryGuard entries(*this, 3);
    const AgString name = ExpectName();
    ExpectChar('[', true);
    const ScriptValue count = ParseExpression();
    ExpectChar(']', false);
    ExpectChar(';', true);
    if (!Executing()) return;
    ActAt(start);
    // The test is written as !(n >= 0) so that a NaN, for which each comparison is false, is
    // refused along with negative sizes.
    const double n = std::trunc(count.AsNumber());
    if (!(n >= 0) || n > static_cast<double>(ScriptValue::kMaxVectorCount))
        throw ErrorMessage(kMsgTailleTableau);
    // One step per element, charged before the memory is taken, so that a script cannot obtain
    // more than its budget allows.
    m_run.Budget().Charge(static_cast<std::int64_t>(n));
    m_frame.SlotAt(m_frame.LookupVariable(name)) = ScriptValue::MakeVector(static_cast<std::size_t>(n));
}

// Takes three forms: "struct {a, b} x;" has no name and must declare a variable, "struct P {a,
// b};" defines P and may go on with variables, and "struct P x;" uses a P defined earlier. The
// text is read in full before anything is created.
void ScriptContext::ParseStruct() {
    const ScriptPosition start = m_pos;
    ConsumeToken(6);
    EntryGuard entries(*this, 3);
    AgString name;
    bool named = false;
    bool declaresFields = false;
    AgStack<AgString> fields;
    AgStack<AgString> instances;
    if (Peek() == '{') {
        ConsumeToken(1);
        fields = ParseNameList();
        ExpectChar('}', false);
        declaresFields = true;
        instances = ParseNameList();
    } else {
        name = ExpectName();
        named = true;
        if (Peek() == '{') {
            ConsumeToken(1);
            fields = ParseNameList();
            ExpectChar('}', false);
            declaresFields = true;
            if (ScriptIsLetter(Peek())) instances = ParseNameList();
        } else {
            instances = ParseNameList();
        }
    }
    ExpectChar(';', false);
    if (!Executing()) return;
    ActAt(start);
    ScriptValue structure;
    if (declaresFields) {
        structure = ScriptValue::MakeStructure(AgIndexedNameMap(AgContents<AgString>(fields)));
        if (named) m_frame.SlotAt(m_frame.LookupVariable(name)) = structure;
    } else {
        // The structure is an ordinary variable's value, found by name. The result of AsStructure
        // is not used; the call stands here for its check of the value.
        structure = m_frame.ValueAt(m_frame.LookupVariable(name));
        structure.AsStructure();
    }
    for (std::size_t i = 0; i < instances.Size(); ++i) {
        // Each instance is paid for before it is made: with 3 fields, two variables cost 2 * (1 +
        // 3) = 8 steps.
        m_run.Budget().Charge(1 + static_cast<std::int64_t>(structure.Fields().Size()));
        m_frame.SlotAt(m_frame.LookupVariable(instances.At(i))) = ScriptValue::MakeInstance(structure);
    }
}

ScriptValue ScriptContext::ParseExpression() {
    ScriptValue value = ParseAssignment();
    while (Peek() == ',') {
        ConsumeToken(1);
        EntryGuard entries(*this, 2);
        value = ParseAssignment();
    }
    return value;
}

// Reads one operand first and only then looks for an assignment operator, so nothing has to be
// read twice: without one, the operand is handed on to ParseConditionalFrom. The right side is
// parsed by the same method, which makes "a = b = 3" give 3 to b and then to a. The target, with
// its indexes, is worked out before the right side.
ScriptValue ScriptContext::ParseAssignment() {
    Operand first = ParseUnary(true);
    if (first.isLvalue) {
        const AssignToken token = MatchAssignOperator();
        if (token.op != AssignOp::None) {
            if (m_expressionText) Refuse(kMsgAffectationInterdite, first.start);
            ConsumeToken(static_cast<std::size_t>(token.length));
            EntryGuard entries(*this, 2);
            const ScriptValue value = ParseAssignment();
            if (!Executing()) return {};
            ActAt(first.start);
            return ApplyAssignment(token.op, first.value, value);
        }
    }
    return ParseConditionalFrom(std::move(first));
}

ScriptValue ScriptContext::ParseConditional() {
    return ParseConditionalFrom(ParseUnary(false));
}

// Both arms are parsed and one at most acts. m_skip is 3 over the first arm when the condition is
// false, then is turned round at the colon: 3 becomes 0, and 0 becomes 4. The third operand is not
// an assignment, so in "a ? b : c = 1" the '=' is refused.
ScriptValue ScriptContext::ParseConditionalFrom(Operand first) {
    const ScriptPosition start = first.start;
    ScriptValue value = ParseBinaryFrom(std::move(first), 4);
    if (Peek() != '?') return value;
    ConsumeToken(1);
    const int before = m_skip;
    bool truth = false;
    if (before == 0) {
        ActAt(start);
        truth = ScriptValue::IsTrue(value);
        if (!truth) m_skip = 3;
    }
    EntryGuard entries(*this, 2);
    ScriptValue second = ParseExpression();
    ExpectChar(':', false);
    if (before == 0) {
        if (m_skip == 3)
            m_skip = 0;
        else if (m_skip == 0)
            m_skip = 4;
    }
    EntryGuard moreEntries(*this, 2);
    ScriptValue third = ParseConditional();
    // The old state has to come back whichever arm ran, or the code after the expression would
    // stay skipped.
    m_skip = before;
    if (before != 0) return {};
    return truth ? second : third;
}

// Precedence climbing: takes operators of minLevel or above and reads each right operand one level
// higher, which makes equal levels group from the left. In "2+3*4-1" the right side of '+' takes
// 3*4 because 13 is at least 13, but leaves '-' at 12 to this loop: 14, then 13.
ScriptValue ScriptContext::ParseBinaryFrom(Operand first, int minLevel) {
    const ScriptPosition start = first.start;
    // The left variable is read now, before the right operand is parsed, so an assignment on the
    // right does not change the value used on the left.
    ScriptValue value = Rvalue(first);
    for (;;) {
        const ScriptBinaryToken token = MatchScriptBinaryOperator(m_src, m_pos.offset, m_expressionText);
        if (token.op == ScriptBinaryOp::None || token.level < minLevel) return value;
        ConsumeToken(static_cast<std::size_t>(token.length));
        const bool logical = token.op == ScriptBinaryOp::Or || token.op == ScriptBinaryOp::And;
        const int before = m_skip;
        bool truth = false;
        if (logical && before == 0) {
            ActAt(start);
            truth = ScriptValue::IsTrue(value);
            // The right operand of a decided || or && is read without effect.
            if (token.op == ScriptBinaryOp::Or ? truth : !truth) m_skip = 4;
        }
        EntryGuard entries(*this, 2);
        ScriptValue right = ParseBinaryFrom(ParseUnary(false), token.level + 1);
        if (logical) {
            // The result of || and && is one of the operands, not 0 or 1: "0 || 7" gives 7 and "3
            // && 5" gives 5. The state is restored first, since it may have been set to 4 for the
            // right operand alone.
            m_skip = before;
            if (before != 0)
                value = {};
            else if (token.op == ScriptBinaryOp::Or)
                value = truth ? value : right;
            else
                value = truth ? right : value;
            continue;
        }
        if (!Executing()) {
            value = {};
            continue;
        }
        ActAt(start);
        value = ApplyScriptBinary(token.op, std::move(value), right, &m_run.Budget());
    }
}

// A sign applies to a whole power, because the operand is read by this method and goes through
// ParseFactor: "-2**2" is -(2**2) = -4.
ScriptContext::Operand ScriptContext::ParseUnary(bool atAssignmentStart) {
    const ScriptPosition start = m_pos;
    const int c = Peek();
    // A doubled sign is an increment or a decrement and is left to ParsePrimary. "- -1" therefore
    // negates twice, while "--1" asks for a variable.
    const bool sign = (c == '+' || c == '-') && Peek(1) != c;
    if (!sign && c != '!' && c != '~') return ParseFactor(atAssignmentStart);
    ConsumeToken(1);
    EntryGuard entries(*this, 1);
    const ScriptValue operand = Rvalue(ParseUnary(false));
    if (!Executing()) return {{}, false, start};
    ActAt(start);
    switch (c) {
    case '+':
        return {operand, false, start};
    case '-':
        return {ScriptValue::Negate(operand), false, start};
    case '!':
        return {ScriptValue::MakeInteger(ScriptValue::IsTrue(operand) ? 0 : 1), false, start};
    default:
        return {ScriptValue::MakeInteger(~ToInt32(operand.AsInteger())), false, start};
    }
}

// The exponent is read by ParseUnary, which comes back here. Powers thus group from the right,
// "2**3**2" being 2**9 = 512, and an exponent may have a sign, as in "2**-1".
ScriptContext::Operand ScriptContext::ParseFactor(bool atAssignmentStart) {
    Operand base = ParsePrimary();
    std::size_t length = 0;
    // An lvalue that starts an assignment expression may be followed by "**=" (or "^=" in expression
    // mode): then that is the operator, not a power.
    const bool assignmentPossible = base.isLvalue && atAssignmentStart;
    if (Peek() == '*' && Peek(1) == '*') {
        if (!(Peek(2) == '=' && assignmentPossible)) length = 2;
    } else if (m_expressionText && Peek() == '^') {
        if (!(Peek(1) == '=' && assignmentPossible)) length = 1;
    }
    if (length == 0) return base;
    // Reads the base before the exponent is parsed, for the exponent may assign to the same
    // variable.
    const ScriptValue left = Rvalue(base);
    ConsumeToken(length);
    EntryGuard entries(*this, 2);
    const ScriptValue exponent = Rvalue(ParseUnary(false));
    if (!Executing()) return {{}, false, base.start};
    ActAt(base.start);
    return {ScriptValue::Power(left, exponent), false, base.start};
}

ScriptContext::Operand ScriptContext::ParsePrimary() {
    EntryGuard entries(*this, 1);
    const ScriptPosition start = m_pos;
    const int c = Peek();
    if (c == '(') {
        ConsumeToken(1);
        const bool toLong = AtKeyword("long");
        if (toLong || AtKeyword("double")) {
            ConsumeToken(toLong ? 4 : 6);
            EntryGuard cast(*this, 2);
            ExpectChar(')', true);
            // A cast takes a primary only, so "(long)x**2" converts x and then squares it, and a
            // sign after a cast needs parentheses.
            const ScriptValue operand = Rvalue(ParsePrimary());
            if (!Executing()) return {{}, false, start};
            ActAt(start);
            return {toLong ? ScriptValue::ToInteger(operand) : ScriptValue::ToReal(operand), false, start};
        }
        ScriptValue value = ParseExpression();
        ExpectChar(')', false);
        // The result is a value and no longer a variable, so "(a) = 1" is not an assignment.
        return {std::move(value), false, start};
    }
    if ((c == '+' || c == '-') && Peek(1) == c) {
        if (m_expressionText) Refuse(kMsgAffectationInterdite, start);
        ConsumeToken(2);
        EntryGuard increment(*this, 1);
        Operand target = ParseLvalue();
        if (!Executing()) return {{}, false, start};
        ActAt(start);
        return {m_frame.Increment(target.value, c == '+' ? 1 : -1, true, &m_run.Budget()), false, start};
    }
    if (ScriptIsDigit(c) || c == '.') return {ParseNumber(), false, start};
    if (c == '\'') return {ParseCharConstant(), false, start};
    if (c == '"') return {ParseStringConstant(), false, start};
    if (!ScriptIsLetter(c)) Unexpected();
    const AgString name = ReadName();
    if (Peek() == '(') return {ParseCall(name, start), false, start};
    // Returned as a pointer rather than a value unless "++" or "--" follows; ParseAssignment may
    // still write to it, and other callers read it with Rvalue.
    Operand target = ParseLvalueRest(name, start);
    const int next = Peek();
    if ((next == '+' || next == '-') && Peek(1) == next) {
        if (m_expressionText) Refuse(kMsgAffectationInterdite, start);
        ConsumeToken(2);
        if (!Executing()) return {{}, false, start};
        ActAt(start);
        return {m_frame.Increment(target.value, next == '+' ? 1 : -1, false, &m_run.Budget()), false, start};
    }
    return target;
}

ScriptContext::Operand ScriptContext::ParseLvalue() {
    if (!ScriptIsLetter(Peek())) Unexpected();
    const ScriptPosition start = m_pos;
    const AgString name = ReadName();
    return ParseLvalueRest(name, start);
}

// Starts from a pointer to the named variable and narrows it with each "[...]" or ".field", so
// that "a[1].x" ends as a pointer to that one field. While skipping, no variable is looked up and
// the target stays empty, but the operand is still marked as an lvalue, so the text is parsed
// along the same path as when it runs.
ScriptContext::Operand ScriptContext::ParseLvalueRest(const AgString& name, ScriptPosition start) {
    ScriptValue target;
    if (Executing()) {
        ActAt(start);
        target = ScriptValue::MakePointer(m_frame.LookupVariable(name));
    }
    for (;;) {
        if (Peek() == '[') {
            ConsumeToken(1);
            EntryGuard entries(*this, 2);
            const ScriptValue index = ParseExpression();
            ExpectChar(']', false);
            if (Executing()) {
                ActAt(start);
                target = m_frame.Index(target, index);
            }
        } else if (Peek() == '.') {
            ConsumeToken(1);
            const AgString field = ExpectName();
            if (Executing()) {
                ActAt(start);
                target = m_frame.Field(target, field);
            }
        } else {
            return {std::move(target), true, start};
        }
    }
}

// Arguments are evaluated from left to right, before the function is looked up. Each is read by
// ParseAssignment, because the comma separates arguments here.
ScriptValue ScriptContext::ParseCall(const AgString& name, ScriptPosition start) {
    ConsumeToken(1);
    EntryGuard entries(*this, 2);
    AgStack<ScriptValue> arguments;
    if (Peek() != ')') {
        for (;;) {
            EntryGuard argument(*this, 1);
            arguments.Push(ParseAssignment());
            if (Peek() != ',') break;
            ConsumeToken(1);
        }
    }
    ExpectChar(')', false);
    if (!Executing()) return {};
    // The arguments have moved the action position; an error in the call itself is placed on the
    // function's name.
    ActAt(start);
    return CallFunction(name, arguments);
}

ScriptValue ScriptContext::Rvalue(const Operand& operand) {
    if (!operand.isLvalue) return operand.value;
    if (!Executing()) return {};
    ActAt(operand.start);
    return m_frame.Dereference(operand.value);
}

// Looks ahead with i and consumes the number in one go, so that it counts as one token. Recognises
// decimal, octal after a leading 0 and hexadecimal after 0x; a point or an exponent makes the
// number a real.
ScriptValue ScriptContext::ParseNumber() {
    const std::size_t begin = m_pos.offset;
    auto at = [&](std::size_t k) {
        return k < m_src.size() ? static_cast<int>(static_cast<unsigned char>(m_src[k])) : -1;
    };
    std::size_t i = begin;
    bool real = false;
    bool endsWithDigits = true;
    double integer = 0;
    if (at(i) == '.') {
        ++i;
        if (!ScriptIsDigit(at(i))) MissingAt(i, "chiffre");
        while (ScriptIsDigit(at(i)))
            ++i;
        real = true;
    } else if (at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X')) {
        i += 2;
        // Gathered in a double, so a long run of digits loses precision instead of wrapping round.
        while (isHex(at(i)))
            integer = integer * 16 + hexValue(at(i++));
        if (!ScriptCanFollowConstant(at(i), m_expressionText)) MissingAt(i, "chiffre hexadécimal");
        ConsumeTo(i);
        return ScriptValue::MakeInteger(integer);
    } else {
        bool hybrid = false;
        if (at(i) == '0') {
            // Reads as octal for the time being: "017" is 15. If a point or an exponent follows,
            // this value is dropped and the text is read again as decimal, so "010.5" is 10.5.
            ++i;
            while (isOctal(at(i)))
                integer = integer * 8 + (at(i++) - '0');
            if (ScriptIsDigit(at(i))) {
                hybrid = true; // an 8 or a 9: decimal after all, if a point or an exponent follows
                while (ScriptIsDigit(at(i)))
                    ++i;
            }
        } else {
            while (ScriptIsDigit(at(i)))
                ++i;
            integer = ScriptRealValue(m_src.substr(begin, i - begin));
        }
        if (at(i) == '.') {
            ++i;
            endsWithDigits = ScriptIsDigit(at(i));
            while (ScriptIsDigit(at(i)))
                ++i;
            real = true;
        } else if (at(i) != 'e' && at(i) != 'E') {
            // "089" has no octal value and nothing made it a real, so it is refused at the
            // character after it; "089.5" is 89.5.
            if (hybrid) UnexpectedAt(i);
            if (!ScriptCanFollowConstant(at(i), m_expressionText)) MissingAt(i, "chiffre");
            ConsumeTo(i);
            return ScriptValue::MakeInteger(integer);
        }
    }
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        if (at(i) == '+' || at(i) == '-') ++i;
        if (!ScriptIsDigit(at(i))) MissingAt(i, "exposant");
        while (ScriptIsDigit(at(i)))
            ++i;
        endsWithDigits = true;
        real = true;
    }
    if (!ScriptCanFollowConstant(at(i), m_expressionText)) {
        // After a digit, another digit could have followed, and the message says so. After a bare
        // point, as in "1.x", the character itself is reported.
        if (endsWithDigits) MissingAt(i, "chiffre");
        UnexpectedAt(i);
    }
    const double value = ScriptRealValue(m_src.substr(begin, i - begin));
    ConsumeTo(i);
    return real ? ScriptValue::MakeReal(value) : ScriptValue::MakeInteger(value);
}

// On entry i is on the backslash, on return just past the escape. The code is a double because a
// hexadecimal escape in a character constant has no limit on its digits.
double ScriptContext::ParseEscape(std::size_t& i, bool inString) {
    auto at = [&](std::size_t k) {
        return k < m_src.size() ? static_cast<int>(static_cast<unsigned char>(m_src[k])) : -1;
    };
    ++i; // the backslash
    const int c = at(i);
    switch (c) {
    case '\'':
        ++i;
        return 39;
    case '"':
        ++i;
        return 34;
    case '?':
        ++i;
        return 63;
    case '\\':
        ++i;
        return 92;
    case 'a':
        ++i;
        return 7;
    case 'b':
        ++i;
        return 8;
    case 'f':
        ++i;
        return 12;
    case 'n':
        ++i;
        return 10;
    case 'r':
        ++i;
        return 13;
    case 't':
        ++i;
        return 9;
    case 'v':
        ++i;
        return 11;
    default:
        break;
    }
    if (isOctal(c)) {
        double value = 0;
        // Takes three digits at most: "\101" is 65, and in "\1234" the 4 is an ordinary character
        // after code 83.
        for (int n = 0; n < 3 && isOctal(at(i)); ++n)
            value = value * 8 + (at(i++) - '0');
        return value;
    }
    if (c == 'x') {
        ++i;
        if (!isHex(at(i))) MissingAt(i, "chiffre hexadécimal");
        double value = 0;
        // A string keeps the low 8 bits; a character constant keeps the whole value.
        while (isHex(at(i))) {
            value = value * 16 + hexValue(at(i++));
            // Reduced at each digit, so the value stays small however long the escape is. "\x141"
            // goes 1, 20, then 321, which leaves 65.
            if (inString) value = std::fmod(value, 256);
        }
        return value;
    }
    UnexpectedAt(i);
}

// Holds exactly one byte or one escape and gives an integer. An empty constant, a bare line feed
// and a zero byte are refused.
ScriptValue ScriptContext::ParseCharConstant() {
    auto at = [&](std::size_t k) {
        return k < m_src.size() ? static_cast<int>(static_cast<unsigned char>(m_src[k])) : -1;
    };
    std::size_t i = m_pos.offset + 1;
    const int c = at(i);
    if (c < 0 || c == '\'' || c == '\n' || c == 0) UnexpectedAt(i);
    double value = c;
    if (c == '\\')
        value = ParseEscape(i, false);
    else
        ++i;
    if (at(i) != '\'') MissingAt(i, "'\\''");
    ConsumeTo(i + 1);
    return ScriptValue::MakeInteger(value);
}

ScriptValue ScriptContext::ParseStringConstant() {
    auto at = [&](std::size_t k) {
        return k < m_src.size() ? static_cast<int>(static_cast<unsigned char>(m_src[k])) : -1;
    };
    AgString text;
    do {
        std::size_t i = m_pos.offset + 1;
        bool any = false;
        for (;;) {
            const int c = at(i);
            if (c == '"') {
                ++i;
                break;
            }
            if (c < 0 || c == '\n') {
                // A line that ends right after the opening quote is reported as missing text, one
                // that ends later as an unexpected character. The empty string itself is accepted,
                // since the closing quote is tested first.
                if (!any) MissingAt(i, "texte de la chaîne");
                UnexpectedAt(i);
            }
            if (c == 0) UnexpectedAt(i);
            if (c == '\\')
                text.PushChar(static_cast<char>(static_cast<int>(ParseEscape(i, true)) & 0xFF));
            else {
                text.PushChar(static_cast<char>(c));
                ++i;
            }
            any = true;
        }
        // Also skips blanks and comments, so the pieces to be joined may stand on different lines.
        ConsumeTo(i);
    } while (Peek() == '"'); // adjacent strings are joined
    return ScriptValue::MakeString(std::move(text));
}

// Gives the operator at offset with its length and its level, from 4 for || to 13 for products,
// and a token of None when there is none. It consumes nothing, so a caller may leave an operator
// of too low a level in place.
ScriptBinaryToken MatchScriptBinaryOperator(std::string_view src, std::size_t offset, bool expressionText) {
    auto at = [&](std::size_t k) {
        return k < src.size() ? static_cast<int>(static_cast<unsigned char>(src[k])) : -1;
    };
    const int c = at(offset);
    const int next = at(offset + 1);
    switch (c) {
    case '|':
        return next == '|' ? ScriptBinaryToken{ScriptBinaryOp::Or, 2, 4}
                           : ScriptBinaryToken{ScriptBinaryOp::BitOr, 1, 6};
    case '&':
        return next == '&' ? ScriptBinaryToken{ScriptBinaryOp::And, 2, 5}
                           : ScriptBinaryToken{ScriptBinaryOp::BitAnd, 1, 8};
    case '^':
        // In expression text '^' is the power that ParseFactor reads, so it must not appear here
        // as well.
        return expressionText ? ScriptBinaryToken{} : ScriptBinaryToken{ScriptBinaryOp::BitXor, 1, 7};
    case '=':
        return next == '=' ? ScriptBinaryToken{ScriptBinaryOp::Eq, 2, 9} : ScriptBinaryToken{};
    case '!':
        return next == '=' ? ScriptBinaryToken{ScriptBinaryOp::Ne, 2, 9} : ScriptBinaryToken{};
    case '<':
        if (next == '<') return {ScriptBinaryOp::Shl, 2, 11};
        return next == '=' ? ScriptBinaryToken{ScriptBinaryOp::Le, 2, 10}
                           : ScriptBinaryToken{ScriptBinaryOp::Lt, 1, 10};
    case '>':
        if (next == '>') return {ScriptBinaryOp::Shr, 2, 11};
        return next == '=' ? ScriptBinaryToken{ScriptBinaryOp::Ge, 2, 10}
                           : ScriptBinaryToken{ScriptBinaryOp::Gt, 1, 10};
    case '+':
        return {ScriptBinaryOp::Add, 1, 12};
    case '-':
        return {ScriptBinaryOp::Sub, 1, 12};
    case '*':
        // A "**" does not reach this case from ParseBinaryFrom, since ParseFactor has taken it
        // with the operand before.
        return {ScriptBinaryOp::Mul, 1, 13};
    case '/':
        return {ScriptBinaryOp::Div, 1, 13};
    case '%':
        return {ScriptBinaryOp::Rem, 1, 13};
    default:
        return {};
    }
}

// Only asked after an lvalue. Comparisons have to be kept apart: "==" gives none, and '<' or '>'
// counts only as "<<=" or ">>=", so "<=" is left to the binary operators.
ScriptContext::AssignToken ScriptContext::MatchAssignOperator() const {
    const int c = Peek();
    const int next = Peek(1);
    const int third = Peek(2);
    switch (c) {
    case '=':
        return next == '=' ? AssignToken{} : AssignToken{AssignOp::Assign, 1};
    case '+':
        return next == '=' ? AssignToken{AssignOp::Add, 2} : AssignToken{};
    case '-':
        return next == '=' ? AssignToken{AssignOp::Sub, 2} : AssignToken{};
    case '/':
        return next == '=' ? AssignToken{AssignOp::Div, 2} : AssignToken{};
    case '%':
        return next == '=' ? AssignToken{AssignOp::Rem, 2} : AssignToken{};
    case '|':
        return next == '=' ? AssignToken{AssignOp::Or, 2} : AssignToken{};
    case '^':
        return next == '=' ? AssignToken{AssignOp::Xor, 2} : AssignToken{};
    case '&':
        return next == '=' ? AssignToken{AssignOp::And, 2} : AssignToken{};
    case '*':
        if (next == '=') return {AssignOp::Mul, 2};
        return next == '*' && third == '=' ? AssignToken{AssignOp::Pow, 3} : AssignToken{};
    case '<':
        return next == '<' && third == '=' ? AssignToken{AssignOp::Shl, 3} : AssignToken{};
    case '>':
        return next == '>' && third == '=' ? AssignToken{AssignOp::Shr, 3} : AssignToken{};
    default:
        return {};
    }
}

// left is a copy of its own, which the arithmetic operations change in place and return. The
// comparisons are all built from Equals and LessThan: "2 <= 3" asks whether 3 is less than 2, and
// the answer no gives 1. The logical operators are not handled here, because the caller must
// decide on them before the right operand is evaluated.
ScriptValue ApplyScriptBinary(ScriptBinaryOp op, ScriptValue left, const ScriptValue& right,
                              ScriptBudget* budget) {
    using Compound = ScriptFrame::Compound;
    auto compound = [&](Compound c) {
        ScriptFrame::ApplyToValue(c, left, right, budget);
        return left;
    };
    auto truth = [](bool b) { return ScriptValue::MakeInteger(b ? 1 : 0); };
    switch (op) {
    case ScriptBinaryOp::BitOr:
        return compound(Compound::Or);
    case ScriptBinaryOp::BitXor:
        return compound(Compound::Xor);
    case ScriptBinaryOp::BitAnd:
        return compound(Compound::And);
    case ScriptBinaryOp::Shl:
        return compound(Compound::ShiftLeft);
    case ScriptBinaryOp::Shr:
        return compound(Compound::ShiftRight);
    case ScriptBinaryOp::Add:
        return compound(Compound::Add);
    case ScriptBinaryOp::Sub:
        return compound(Compound::Subtract);
    case ScriptBinaryOp::Mul:
        return compound(Compound::Multiply);
    case ScriptBinaryOp::Div:
        return compound(Compound::Divide);
    case ScriptBinaryOp::Rem:
        return compound(Compound::Remainder);
    case ScriptBinaryOp::Eq:
        return truth(ScriptValue::Equals(left, right, budget));
    case ScriptBinaryOp::Ne:
        return truth(!ScriptValue::Equals(left, right, budget));
    case ScriptBinaryOp::Lt:
        return truth(ScriptValue::LessThan(left, right));
    case ScriptBinaryOp::Gt:
        return truth(ScriptValue::LessThan(right, left));
    case ScriptBinaryOp::Le:
        return truth(!ScriptValue::LessThan(right, left));
    case ScriptBinaryOp::Ge:
        return truth(!ScriptValue::LessThan(left, right));
    default:
        return left;
    }
}

ScriptValue ScriptContext::ApplyAssignment(AssignOp op, ScriptValue& target, const ScriptValue& value) {
    using Compound = ScriptFrame::Compound;
    ScriptBudget* budget = &m_run.Budget();
    switch (op) {
    case AssignOp::Assign:
        return m_frame.Assign(target, value, budget);
    // There is no compound operation for a power, so it is computed and assigned, and the variable
    // is read back to give the value it now holds.
    case AssignOp::Pow:
        m_frame.Assign(target, ScriptValue::Power(m_frame.Dereference(target), value), budget);
        return m_frame.Dereference(target);
    case AssignOp::Add:
        return m_frame.ApplyCompound(Compound::Add, target, value, budget);
    case AssignOp::Sub:
        return m_frame.ApplyCompound(Compound::Subtract, target, value, budget);
    case AssignOp::Mul:
        return m_frame.ApplyCompound(Compound::Multiply, target, value, budget);
    case AssignOp::Div:
        return m_frame.ApplyCompound(Compound::Divide, target, value, budget);
    case AssignOp::Rem:
        return m_frame.ApplyCompound(Compound::Remainder, target, value, budget);
    case AssignOp::Or:
        return m_frame.ApplyCompound(Compound::Or, target, value, budget);
    case AssignOp::Xor:
        return m_frame.ApplyCompound(Compound::Xor, target, value, budget);
    case AssignOp::And:
        return m_frame.ApplyCompound(Compound::And, target, value, budget);
    case AssignOp::Shl:
        return m_frame.ApplyCompound(Compound::ShiftLeft, target, value, budget);
    case AssignOp::Shr:
        return m_frame.ApplyCompound(Compound::ShiftRight, target, value, budget);
    case AssignOp::None:
        break;
    }
    return {};
}

// Tries a user function with that name and that number of parameters, first through its compiled
// form if its arguments are numbers, then by parsing its body. A variable that is no function, or
// a function with another count, leaves the name to the built-ins, so both may share a name.
ScriptValue ScriptContext::CallFunction(const AgString& name, AgStack<ScriptValue>& arguments) {
    const int index = m_frame.FindVariable(name.View());
    if (index >= 0) {
        // A copy keeps the body text alive even if the call replaces the function.
        const ScriptValue function = m_frame.ValueAt(index);
        if (function.Kind() == ValueKind::Function &&
            function.FunctionBody().parameters.Size() == arguments.Size()) {
            if (m_run.CallDepth() >= m_run.Options().maxCallDepth) throw ErrorMessage(kMsgTropDAppels);
            const AgArray<AgString>& parameters = function.FunctionBody().parameters;
            if (const auto& compiled = function.FunctionBody().compiled) {
                std::array<ScriptCompiledBody::Nombre, 8> proches;
                std::vector<ScriptCompiledBody::Nombre> loin;
                std::span<ScriptCompiledBody::Nombre> nombres(proches.data(), arguments.Size());
                // Eight arguments or fewer need no allocation. For more, loin must have its size
                // before nombres refers to it.
                if (arguments.Size() > proches.size()) {
                    loin.resize(arguments.Size());
                    nombres = loin;
                }
                bool numbers = true;
                for (std::size_t i = 0; i < arguments.Size() && numbers; ++i) {
                    const ScriptValue& argument = arguments.At(i);
                    numbers = argument.IsNumber();
                    nombres[i] = {argument.Number(), argument.Kind() == ValueKind::Real};
                }
                if (numbers) {
                    // Counts the compiled call as one level of nesting. The scope ends before the
                    // fallback below, which takes its own guard, so a call is not counted twice.
                    CallDepthGuard depth(m_run);
                    ScriptValue result;
                    // False means that the tree could not finish; the result is dropped and the
                    // body is run from its text with the same arguments.
                    if (compiled->Evaluate(m_run, parameters, nombres, result)) return result;
                }
            }
            // A new context with loop depth 0: a break in the function cannot end a loop of its
            // caller.
            ScriptContext call(m_run, function.FunctionBody().body, 0, 0);
            // Scoping is dynamic: a parameter hides the outer value for everything the call runs, and the
            // caller keeps that value to put it back afterwards.
            for (std::size_t i = 0; i < parameters.Size(); ++i) {
                ScriptValue& slot = m_frame.SlotAt(m_frame.LookupVariable(parameters.At(i)));
                m_savedValues.Push(slot);
                slot = arguments.At(i);
            }
            {
                CallDepthGuard depth(m_run);
                call.ParseSelected(ScriptSelection::Script, {});
            }
            // Locals go back before parameters. If x is 1 outside and f(5) declares its parameter
            // x local, the local saved 5: restoring gives 5, then 1. The other order would leave 5
            // in the caller's x.
            call.RestoreLocals();
            // Backwards, to match the stack. It also matters when a parameter is named twice: the
            // first value saved is the caller's, and it must be written last.
            for (std::size_t i = parameters.Size(); i-- > 0;) {
                ScriptValue saved = m_savedValues.Pop();
                m_frame.SlotAt(m_frame.LookupVariable(parameters.At(i))) = std::move(saved);
            }
            return call.ReturnValue();
        }
    }
    const int given = static_cast<int>(arguments.Size());
    std::size_t entry = 0;
    try {
        entry = FindBuiltin(name.View(), given);
    } catch (const ErrorMessage&) {
        // The user's own function of that name says how it is called, unless a built-in takes that count.
        if (index < 0 || m_frame.ValueAt(index).Kind() != ValueKind::Function) throw;
        const int expected = static_cast<int>(m_frame.ValueAt(index).FunctionBody().parameters.Size());
        throw ErrorMessage(MessageNombreArguments(name.View(), {expected}, given));
    }
    return CallBuiltin(entry, arguments);
}
