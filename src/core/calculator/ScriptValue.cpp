/*
 * Implements the value of the script language, one class for all kinds, where m_kind tells how to
 * read the rest. m_number is the number itself, but the slot of a Pointer, the position of a
 * CharRef and the nesting depth of a Vector or Instance; m_other hides a type that also follows
 * from the kind. The Make functions set these together, the As functions check the kind and raise
 * on a mismatch, and the operators change the left operand in place. Comparing and printing
 * recurse through items and charge the budget as they go.
 */
#include "core/calculator/ScriptValue.h"

#include "core/calculator/ErrorMessage.h"
#include "core/calculator/ScriptBudget.h"
#include "core/calculator/ScriptCompiled.h"
#include "core/calculator/ScriptMessages.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Windows-1252 bytes: the text is shown to the user, converted at the door of the interpreter.
constexpr const char* kUninitialisedText = "Valeur non initialis\xE9"
                                           "e";

[[noreturn]] void raise(const char* message) {
    throw ErrorMessage(message);
}

bool isZero(double v) {
    return v == 0.0;
}

// Whole numbers below 2^62 divide exactly as 64-bit integers; larger ones (beyond any exact double
// arithmetic anyway) divide as doubles.
bool fitsInt64(double v) {
    // Infinities and NaN fail the comparison, which keeps them from the cast to a 64-bit integer,
    // undefined for them.
    return std::fabs(v) < 4611686018427387904.0;
}

// The caller must have refused b equal to zero. Both branches cut towards zero: -7 by 2 gives -3.
double integerQuotient(double a, double b) {
    if (fitsInt64(a) && fitsInt64(b))
        return static_cast<double>(static_cast<std::int64_t>(a) / static_cast<std::int64_t>(b));
    return std::trunc(a / b);
}

double integerRemainder(double a, double b) {
    if (fitsInt64(a) && fitsInt64(b))
        return static_cast<double>(static_cast<std::int64_t>(a) % static_cast<std::int64_t>(b));
    return std::fmod(a, b);
}

// Tests the limit before appending, so a refusal leaves out as it was. The 1 makes even empty or
// short pieces cost a step, which bounds the printing of long lists.
void appendChecked(std::string& out, std::string_view text, ScriptBudget* budget) {
    if (out.size() + text.size() > ScriptValue::kMaxStringLength) raise(kMsgChaineTropLongue);
    ChargeSteps(budget, 1 + static_cast<std::int64_t>(text.size()) / ScriptBudget::kBytesPerStep);
    out.append(text);
}

void appendInteger(std::string& out, double value) {
    const double t = std::trunc(value);
    // 9.2e18 lies just under 2^63, so what passes fits long long; beyond it the number takes the
    // real form, 1e19 giving 1E+019.
    if (!std::isfinite(t) || std::fabs(t) >= 9.2e18) {
        out += FormatReal(t);
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(t));
    out.append(buffer, result.ptr);
}

} // namespace

// Wraps modulo 2^32 to a signed number, since a direct cast of a double out of range is undefined:
// 4294967297 gives 1 and 2147483648 gives -2147483648. For -1, fmod leaves -1, the first
// correction makes 4294967295 and the second brings it back to -1. Infinities and NaN give 0.
std::int32_t ToInt32(double value) {
    if (!std::isfinite(value)) return 0;
    double m = std::fmod(std::trunc(value), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    if (m >= 2147483648.0) m -= 4294967296.0;
    return static_cast<std::int32_t>(m);
}

// Writes the base-8 digits of n as a decimal number, lowest digit first: 83 leaves 3, then 2, then
// 1, and scale places them as 123. Anything below 1, negatives included, gives 0.
double ReadOctalDigitsAsDecimal(double n) {
    double result = 0;
    double scale = 1;
    for (double rest = std::trunc(n); rest >= 1; rest = std::floor(rest / 8)) {
        result += std::fmod(rest, 8) * scale;
        scale *= 10;
    }
    return result;
}

// Six significant digits, then the exponent rewritten: 1234567 becomes 1.23457e+06 and finally
// 1.23457E+006. Infinities and NaN are handled first because to_chars spells them in its own way.
std::string FormatReal(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    if (e == std::string::npos) return text;
    // "1e+06" becomes "1E+006": the exponent keeps at least three digits.
    std::string digits = text.substr(e + 2);
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    return text.substr(0, e) + 'E' + text[e + 1] + digits;
}

ScriptValue ScriptValue::MakeInteger(double value) {
    ScriptValue v;
    v.m_kind = ValueKind::Integer;
    v.m_number = value;
    return v;
}

ScriptValue ScriptValue::MakeReal(double value) {
    ScriptValue v;
    v.m_kind = ValueKind::Real;
    v.m_number = value;
    return v;
}

ScriptValue ScriptValue::MakeString(AgString text) {
    ScriptValue v;
    v.m_kind = ValueKind::String;
    v.m_string = std::move(text);
    return v;
}

// m_number starts as the depth, 1 for the vector itself; Assign raises it when a deeper value goes
// in.
ScriptValue ScriptValue::MakeVector(std::size_t count) {
    ScriptValue v;
    v.m_kind = ValueKind::Vector;
    v.m_items = AgArray<ScriptValue>(count);
    v.m_number = 1;
    return v;
}

ScriptValue ScriptValue::MakeStructure(const AgIndexedNameMap& fields) {
    ScriptValue v;
    v.m_kind = ValueKind::Structure;
    v.m_other = std::make_shared<const AgIndexedNameMap>(fields);
    return v;
}

// Shares the structure's field map, with one item for each name at the same index. The argument
// must have a field map, as Fields does not check the kind. Redefining the structure's variable
// later leaves this instance its own map.
ScriptValue ScriptValue::MakeInstance(const ScriptValue& structure) {
    ScriptValue v;
    v.m_kind = ValueKind::Instance;
    v.m_other = structure.m_other;
    v.m_items = AgArray<ScriptValue>(structure.Fields().Size());
    v.m_number = 1;
    return v;
}

ScriptValue ScriptValue::MakeFunction(AgArray<AgString> parameters, AgString body) {
    ScriptValue v;
    v.m_kind = ValueKind::Function;
    // Must come before the next statement, which moves the parameters and the body away.
    auto compiled = ScriptCompiledBody::Compile(parameters, body.View());
    v.m_other = std::make_shared<const ScriptFunctionBody>(
        ScriptFunctionBody{std::move(parameters), std::move(body), std::move(compiled)});
    return v;
}

// A pointer to a whole variable needs no path object: m_other stays null and Path rebuilds the
// path from the slot.
ScriptValue ScriptValue::MakePointer(int slot) {
    ScriptValue v;
    v.m_kind = ValueKind::Pointer;
    v.m_number = slot;
    return v;
}

ScriptValue ScriptValue::MakePointer(std::shared_ptr<const ScriptPath> path) {
    ScriptValue v;
    v.m_kind = ValueKind::Pointer;
    v.m_number = path->slot;
    v.m_other = std::move(path);
    return v;
}

// The path leads to the string, not to the byte. It must not be null, because Path would then take
// the position in m_number for a slot.
ScriptValue ScriptValue::MakeCharRef(std::shared_ptr<const ScriptPath> path, std::size_t position) {
    ScriptValue v;
    v.m_kind = ValueKind::CharRef;
    v.m_number = static_cast<double>(position);
    v.m_other = std::move(path);
    return v;
}

double ScriptValue::AsNumber() const {
    if (!IsNumber()) raise(kMsgPasUnNombre);
    return m_number;
}

double ScriptValue::AsInteger() const {
    if (m_kind != ValueKind::Integer) raise(kMsgPasUnEntier);
    return m_number;
}

const AgString& ScriptValue::AsString() const {
    if (m_kind != ValueKind::String) raise(kMsgPasUneChaine);
    return m_string;
}

const AgArray<ScriptValue>& ScriptValue::AsVector() const {
    if (m_kind != ValueKind::Vector) raise(kMsgPasUnVecteur);
    return m_items;
}

const AgIndexedNameMap& ScriptValue::AsStructure() const {
    if (m_kind != ValueKind::Structure) raise(kMsgPasUneStructure);
    return Fields();
}

const AgArray<ScriptValue>& ScriptValue::AsInstance() const {
    if (m_kind != ValueKind::Instance) raise(kMsgPasUneInstance);
    return m_items;
}

const ScriptFunctionBody& ScriptValue::AsFunction() const {
    if (m_kind != ValueKind::Function) raise(kMsgPasUneFonction);
    return FunctionBody();
}

// The cast isn't checked, so the kind must be Structure or Instance. The reference stays valid as
// long as some value holds the shared map.
const AgIndexedNameMap& ScriptValue::Fields() const {
    return *std::static_pointer_cast<const AgIndexedNameMap>(m_other);
}

const ScriptFunctionBody& ScriptValue::FunctionBody() const {
    return *std::static_pointer_cast<const ScriptFunctionBody>(m_other);
}

ScriptPath ScriptValue::Path() const {
    if (m_other) return *std::static_pointer_cast<const ScriptPath>(m_other);
    ScriptPath path;
    path.slot = static_cast<int>(m_number);
    return path;
}

// Raises but never lowers, so after a deep item is replaced the depth remains an upper bound.
// Other kinds are left alone, since their m_number means something else.
void ScriptValue::RaiseDepth(int depth) {
    if ((m_kind == ValueKind::Vector || m_kind == ValueKind::Instance) && depth > m_number) m_number = depth;
}

// The caller has checked the left side. Integer results stay doubles, without a 32-bit wrap:
// 2147483647 + 1 gives 2147483648. One Real operand makes the result Real.
void ScriptValue::Arithmetic(Arith op, const ScriptValue& v) {
    if (!v.IsNumber()) raise(kMsgPasUnNombre);
    switch (op) {
    case Arith::Add:
        m_number += v.m_number;
        break;
    case Arith::Subtract:
        m_number -= v.m_number;
        break;
    case Arith::Multiply:
        m_number *= v.m_number;
        break;
    }
    if (v.m_kind == ValueKind::Real) m_kind = ValueKind::Real;
}

// A string on the left takes the print form of v, so "a" plus 5 gives "a5"; a number on the left
// refuses a string.
void ScriptValue::AddTo(const ScriptValue& v, ScriptBudget* budget) {
    if (IsNumber()) return Arithmetic(Arith::Add, v);
    if (m_kind != ValueKind::String) raise(kMsgOperationNonDefinie);
    // Printed apart, so that appending a string to itself works and a failure while printing
    // leaves the target unchanged.
    std::string printed;
    v.AppendPrintText(printed, budget);
    // appendChecked limited the new piece alone; the joined length needs its own test.
    if (m_string.Length() + printed.size() > kMaxStringLength) raise(kMsgChaineTropLongue);
    // A shared body is copied before the append: that costs its length.
    if (m_string.UseCount() > 1)
        ChargeSteps(budget, static_cast<std::int64_t>(m_string.Length()) / ScriptBudget::kBytesPerStep);
    m_string.Append(printed);
}

void ScriptValue::SubtractFrom(const ScriptValue& v) {
    if (!IsNumber()) raise(kMsgPasUnNombre);
    Arithmetic(Arith::Subtract, v);
}

void ScriptValue::MultiplyBy(const ScriptValue& v) {
    if (!IsNumber()) raise(kMsgPasUnNombre);
    Arithmetic(Arith::Multiply, v);
}

// Two Integers divide as whole numbers, 7 by 2 giving 3; with a Real on either side the result is
// the Real 3.5. Checks come before the change, so a raise leaves the left side intact.
void ScriptValue::DivideBy(const ScriptValue& v) {
    if (m_kind == ValueKind::Integer && v.m_kind == ValueKind::Integer) {
        if (isZero(v.m_number)) raise(kMsgDivisionParZero);
        m_number = integerQuotient(m_number, v.m_number);
        return;
    }
    if (!IsNumber() || !v.IsNumber()) raise(kMsgPasUnNombre);
    if (isZero(v.m_number)) raise(kMsgDivisionParZero);
    m_kind = ValueKind::Real;
    m_number /= v.m_number;
}

void ScriptValue::RemainderBy(const ScriptValue& v) {
    if (m_kind != ValueKind::Integer || v.m_kind != ValueKind::Integer) raise(kMsgPasUnEntier);
    if (isZero(v.m_number)) raise(kMsgDivisionParZero);
    m_number = integerRemainder(m_number, v.m_number);
}

// Both operands wrap to 32 bits first. '<' shifts left, and any code without its own case shifts
// right.
void ScriptValue::Bitwise(char op, const ScriptValue& v) {
    if (m_kind != ValueKind::Integer || v.m_kind != ValueKind::Integer) raise(kMsgPasUnEntier);
    const std::int32_t a = ToInt32(m_number);
    const std::int32_t b = ToInt32(v.m_number);
    std::int32_t r = 0;
    switch (op) {
    case '&':
        r = a & b;
        break;
    case '|':
        r = a | b;
        break;
    case '^':
        r = a ^ b;
        break;
    case '<':
        // Shifting as unsigned lets bits reach the sign: 1 by 31 gives -2147483648. The count
        // keeps five bits, so 33 acts as 1.
        r = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) << (b & 31));
        break;
    default:
        r = a >> (b & 31);
        break; // arithmetic: the sign spreads
    }
    m_number = r;
}

void ScriptValue::AndWith(const ScriptValue& v) {
    Bitwise('&', v);
}
void ScriptValue::OrWith(const ScriptValue& v) {
    Bitwise('|', v);
}
void ScriptValue::XorWith(const ScriptValue& v) {
    Bitwise('^', v);
}
void ScriptValue::ShiftLeftBy(const ScriptValue& v) {
    Bitwise('<', v);
}
void ScriptValue::ShiftRightBy(const ScriptValue& v) {
    Bitwise('>', v);
}

ScriptValue ScriptValue::Step(int delta, bool yieldNew) {
    if (m_kind != ValueKind::Integer) raise(kMsgPasUnEntier);
    const double before = m_number;
    m_number += delta;
    return MakeInteger(yieldNew ? m_number : before);
}

ScriptValue ScriptValue::PreIncrement() {
    return Step(1, true);
}
ScriptValue ScriptValue::PreDecrement() {
    return Step(-1, true);
}
ScriptValue ScriptValue::PostIncrement() {
    return Step(1, false);
}
ScriptValue ScriptValue::PostDecrement() {
    return Step(-1, false);
}

// Numbers are ordered across Integer and Real, strings byte by byte; the message on a mismatch
// depends on the left kind. A comparison with NaN is false.
bool ScriptValue::LessThan(const ScriptValue& a, const ScriptValue& b) {
    if (a.IsNumber()) {
        if (!b.IsNumber()) raise(kMsgPasUnNombre);
        return a.m_number < b.m_number;
    }
    if (a.m_kind == ValueKind::String) {
        if (b.m_kind != ValueKind::String) raise(kMsgPasUneChaine);
        return a.m_string.View() < b.m_string.View(); // bytes compared as unsigned
    }
    raise(kMsgOperationNonDefinie);
}

namespace {

bool sameNames(const AgIndexedNameMap& a, const AgIndexedNameMap& b) {
    if (a.SharesBodyWith(b)) return true;
    if (a.Size() != b.Size()) return false;
    for (std::size_t i = 0; i < a.Size(); ++i)
        if (!(a.NameAt(i) == b.NameAt(i))) return false;
    return true;
}

bool sameItems(const AgArray<ScriptValue>& a, const AgArray<ScriptValue>& b, ScriptBudget* budget) {
    if (a.SharesBodyWith(b)) return true;
    if (a.Size() != b.Size()) return false;
    for (std::size_t i = 0; i < a.Size(); ++i)
        if (!ScriptValue::Equals(a.At(i), b.At(i), budget)) return false;
    return true;
}

} // namespace

// Integer 1 equals Real 1.0, but other kinds that differ are unequal without a raise. The charge
// is made for each nested item compared too, which bounds the comparison of large vectors.
bool ScriptValue::Equals(const ScriptValue& a, const ScriptValue& b, ScriptBudget* budget) {
    ChargeSteps(budget, 1);
    if (a.IsNumber() && b.IsNumber()) return a.m_number == b.m_number;
    if (a.m_kind != b.m_kind) return false;
    switch (a.m_kind) {
    case ValueKind::String:
        return a.m_string.View() == b.m_string.View();
    case ValueKind::Vector:
        return sameItems(a.m_items, b.m_items, budget);
    case ValueKind::Structure:
        return sameNames(a.Fields(), b.Fields());
    case ValueKind::Instance:
        return sameNames(a.Fields(), b.Fields()) && sameItems(a.m_items, b.m_items, budget);
    case ValueKind::Function: {
        const auto& fa = a.FunctionBody();
        const auto& fb = b.FunctionBody();
        bool sameParameters =
            fa.parameters.SharesBodyWith(fb.parameters) || fa.parameters.Size() == fb.parameters.Size();
        // Names and body text decide, so two functions that differ in a parameter's name are
        // unequal. The compiled form is not compared.
        for (std::size_t i = 0; sameParameters && i < fa.parameters.Size(); ++i)
            sameParameters = fa.parameters.At(i) == fb.parameters.At(i);
        return sameParameters && fa.body == fb.body;
    }
    // Uninitialised, Pointer and CharRef values end here, unequal even to their own copy.
    default:
        return false;
    }
}

// A non-empty string is true whatever it holds, even "0"; kinds other than numbers and strings
// raise.
bool ScriptValue::IsTrue(const ScriptValue& a) {
    if (a.IsNumber()) return a.m_number != 0;
    if (a.m_kind == ValueKind::String) return !a.m_string.Empty();
    raise(kMsgOperationNonDefinie);
}

ScriptValue ScriptValue::Negate(const ScriptValue& a) {
    if (!a.IsNumber()) raise(kMsgPasUnNombre);
    ScriptValue r = a;
    r.m_number = -a.m_number;
    return r;
}

ScriptValue ScriptValue::ToInteger(const ScriptValue& a) {
    return MakeInteger(std::trunc(a.AsNumber()));
}

ScriptValue ScriptValue::ToReal(const ScriptValue& a) {
    return MakeReal(a.AsNumber());
}

ScriptValue ScriptValue::Power(const ScriptValue& a, const ScriptValue& b) {
    const double base = a.AsNumber();
    return MakeReal(std::pow(base, b.AsNumber()));
}

// Vector items use the print form and instance items the dump form, so a string shows bare in [a]
// but quoted in {x = "a"}. References print nothing here; ScriptFrame::PrintText follows them
// first.
void ScriptValue::AppendPrintText(std::string& out, ScriptBudget* budget) const {
    switch (m_kind) {
    case ValueKind::Uninitialised:
        appendChecked(out, kUninitialisedText, budget);
        break;
    case ValueKind::Integer: {
        std::string text;
        appendInteger(text, m_number);
        appendChecked(out, text, budget);
        break;
    }
    case ValueKind::Real:
        appendChecked(out, FormatReal(m_number), budget);
        break;
    case ValueKind::String:
        appendChecked(out, m_string.View(), budget);
        break;
    case ValueKind::Pointer:
    case ValueKind::CharRef:
        break;
    case ValueKind::Vector:
        appendChecked(out, "[", budget);
        for (std::size_t i = 0; i < m_items.Size(); ++i) {
            if (i) appendChecked(out, ", ", budget);
            m_items.At(i).AppendPrintText(out, budget);
        }
        appendChecked(out, "]", budget);
        break;
    case ValueKind::Structure: {
        const auto& fields = Fields();
        appendChecked(out, "{", budget);
        for (std::size_t i = 0; i < fields.Size(); ++i) {
            if (i) appendChecked(out, ", ", budget);
            appendChecked(out, fields.NameAt(i).View(), budget);
        }
        appendChecked(out, "}", budget);
        break;
    }
    case ValueKind::Instance: {
        const auto& fields = Fields();
        appendChecked(out, "{", budget);
        for (std::size_t i = 0; i < fields.Size() && i < m_items.Size(); ++i) {
            if (i) appendChecked(out, ", ", budget);
            appendChecked(out, fields.NameAt(i).View(), budget);
            appendChecked(out, " = ", budget);
            m_items.At(i).AppendDumpText(out, budget);
        }
        appendChecked(out, "}", budget);
        break;
    }
    case ValueKind::Function: {
        const auto& parameters = FunctionBody().parameters;
        appendChecked(out, "function(", budget);
        for (std::size_t i = 0; i < parameters.Size(); ++i) {
            if (i) appendChecked(out, ", ", budget);
            appendChecked(out, parameters.At(i).View(), budget);
        }
        appendChecked(out, ")", budget);
        break;
    }
    }
}

// Differs from the print form for strings alone. Bytes without an escape below, such as accented
// letters, go through unchanged.
void ScriptValue::AppendDumpText(std::string& out, ScriptBudget* budget) const {
    if (m_kind != ValueKind::String) return AppendPrintText(out, budget);
    std::string quoted = "\"";
    for (char c : m_string.View()) {
        switch (c) {
        case '\a':
            quoted += "\\a";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\v':
            quoted += "\\v";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '"':
            quoted += "\\\"";
            break;
        case '\'':
            quoted += "\\'";
            break;
        case '?':
            quoted += "\\?";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        default:
            quoted += c;
            break;
        }
    }
    quoted += '"';
    // Added in one piece after quoting, so the length limit counts the escapes as well.
    appendChecked(out, quoted, budget);
}

std::string ScriptValue::PrintText(ScriptBudget* budget) const {
    std::string out;
    AppendPrintText(out, budget);
    return out;
}

std::string ScriptValue::DumpText(ScriptBudget* budget) const {
    std::string out;
    AppendDumpText(out, budget);
    return out;
}
