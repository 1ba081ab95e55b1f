#pragma once

#include "core/calculator/AgArray.h"
#include "core/calculator/AgIndexedNameMap.h"
#include "core/calculator/AgString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ScriptBudget;

enum class ValueKind : std::int32_t {
    Uninitialised = 0,
    Integer = 1,
    Real = 2,
    String = 3,
    Pointer = 4,
    Vector = 5,
    CharRef = 6,
    Structure = 7,
    Instance = 8,
    Function = 9,
};

// Where a Pointer or a CharRef leads: a variable of the frame, then elements and fields. The way is
// followed again at each use, so a reference never outlives the storage it designates.
struct ScriptPath {
    struct Step {
        int element = -1; // index of a vector element, or -1 for a field
        AgString field;
    };
    int slot = 0;
    std::vector<Step> steps;
};

class ScriptCompiledBody;

struct ScriptFunctionBody {
    AgArray<AgString> parameters;
    AgString body; // the source text of the body, parsed again at every call the tree below does not take
    std::shared_ptr<const ScriptCompiledBody> compiled; // null when the body has no compiled form
};

// Dynamically typed value of the script language. Strings, vectors, structures, instances and functions
// share their bodies until a change is made (copy-on-write), so after a = b a change through a is never
// seen through b. Integers are whole numbers held in a double.
class ScriptValue {
public:
    // Bytes of a string and of any printed text.
    static constexpr std::size_t kMaxStringLength = std::size_t(1) << 20;
    // Elements of one vector.
    static constexpr std::size_t kMaxVectorCount = 1'000'000;
    // Vectors within vectors and instances within instances.
    static constexpr int kMaxNesting = 256;

    ScriptValue() = default;

    static ScriptValue MakeInteger(double value);
    static ScriptValue MakeReal(double value);
    static ScriptValue MakeString(AgString text);
    static ScriptValue MakeVector(std::size_t count);
    static ScriptValue MakeStructure(const AgIndexedNameMap& fields);
    // A new instance of a Structure value, each field Uninitialised.
    static ScriptValue MakeInstance(const ScriptValue& structure);
    static ScriptValue MakeFunction(AgArray<AgString> parameters, AgString body);
    static ScriptValue MakePointer(int slot);
    static ScriptValue MakePointer(std::shared_ptr<const ScriptPath> path);
    static ScriptValue MakeCharRef(std::shared_ptr<const ScriptPath> path, std::size_t position);

    ValueKind Kind() const { return m_kind; }
    bool IsNumber() const { return m_kind == ValueKind::Integer || m_kind == ValueKind::Real; }
    double Number() const { return m_number; }

    // Kind-checking accessors; each raises its message for another kind.
    double AsNumber() const;
    double AsInteger() const;
    const AgString& AsString() const;
    const AgArray<ScriptValue>& AsVector() const;
    const AgIndexedNameMap& AsStructure() const;
    const AgArray<ScriptValue>& AsInstance() const;
    const ScriptFunctionBody& AsFunction() const;

    // Payloads, for the kinds that have them.
    const AgString& Text() const { return m_string; }
    AgString& MutableText() { return m_string; }
    const AgArray<ScriptValue>& Items() const { return m_items; }
    AgArray<ScriptValue>& Items() { return m_items; }
    const AgIndexedNameMap& Fields() const; // Structure and Instance
    const ScriptFunctionBody& FunctionBody() const;
    // Pointer and CharRef.
    ScriptPath Path() const;
    std::size_t CharPosition() const { return static_cast<std::size_t>(m_number); }
    // Vectors within this one, itself included (1 for a vector of scalars); 0 for other kinds.
    int Depth() const {
        return (m_kind == ValueKind::Vector || m_kind == ValueKind::Instance) ? static_cast<int>(m_number)
                                                                              : 0;
    }
    void RaiseDepth(int depth);

    // Compound operations on this value as the target (not a Pointer or a CharRef: the frame follows
    // those first). The two-operand operators apply them to a private copy of their left operand.
    void AddTo(const ScriptValue& v, ScriptBudget* budget = nullptr);
    void SubtractFrom(const ScriptValue& v);
    void MultiplyBy(const ScriptValue& v);
    void DivideBy(const ScriptValue& v);
    void RemainderBy(const ScriptValue& v);
    void AndWith(const ScriptValue& v);
    void OrWith(const ScriptValue& v);
    void XorWith(const ScriptValue& v);
    void ShiftLeftBy(const ScriptValue& v);
    void ShiftRightBy(const ScriptValue& v);
    // Increment and decrement; they yield the new value (pre) or the value before (post).
    ScriptValue PreIncrement();
    ScriptValue PreDecrement();
    ScriptValue PostIncrement();
    ScriptValue PostDecrement();

    static bool LessThan(const ScriptValue& a, const ScriptValue& b);
    // Never raises (but pays for the elements it compares).
    static bool Equals(const ScriptValue& a, const ScriptValue& b, ScriptBudget* budget = nullptr);
    static bool IsTrue(const ScriptValue& a);
    static ScriptValue Negate(const ScriptValue& a);
    static ScriptValue ToInteger(const ScriptValue& a);
    static ScriptValue ToReal(const ScriptValue& a);
    static ScriptValue Power(const ScriptValue& a, const ScriptValue& b);

    // Texts of print and dump, in the interpreter's bytes. A Pointer or a CharRef prints nothing here:
    // the frame prints what it designates.
    std::string PrintText(ScriptBudget* budget = nullptr) const;
    std::string DumpText(ScriptBudget* budget = nullptr) const;
    void AppendPrintText(std::string& out, ScriptBudget* budget) const;
    void AppendDumpText(std::string& out, ScriptBudget* budget) const;

private:
    enum class Arith { Add, Subtract, Multiply };
    void Arithmetic(Arith op, const ScriptValue& v);
    void Bitwise(char op, const ScriptValue& v);
    ScriptValue Step(int delta, bool yieldNew);

    ValueKind m_kind = ValueKind::Uninitialised;
    // Integer, Real; slot of a Pointer with no steps; byte position of a CharRef; depth of a Vector or
    // an Instance.
    double m_number = 0;
    AgString m_string;
    AgArray<ScriptValue> m_items;        // Vector elements, Instance field values
    std::shared_ptr<const void> m_other; // Structure fields, an Instance's structure, Function, ScriptPath
};

// Value of a whole number for the operations that need a machine integer: truncated toward zero and
// reduced modulo 2^32 to a 32-bit signed integer.
std::int32_t ToInt32(double value);

// The base-8 digits of n read again as decimal digits: a literal that began as octal turns out to be
// decimal (15, accumulated from the digits 0, 1 and 7, gives 17).
double ReadOctalDigitsAsDecimal(double n);

// Print form of a Real: six significant digits as "%G", with at least three exponent digits.
std::string FormatReal(double value);
