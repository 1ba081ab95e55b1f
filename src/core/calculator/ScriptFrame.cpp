/*
 * Stores the variables of the script language and carries out operations through references to
 * them. A reference holds no address but a ScriptPath: a variable's slot, then steps into vectors
 * and instances. Index and Field lengthen that path; Read and Write walk it afresh at each use, so
 * an old reference is checked against the values as they now stand. Write, unlike Read, makes
 * shared bodies private on its way and charges the budget for their size. Names and values run
 * parallel, joined by slot number.
 */
#include "core/calculator/ScriptFrame.h"

#include "core/calculator/ErrorMessage.h"
#include "core/calculator/ScriptBudget.h"
#include "core/calculator/ScriptMessages.h"

#include <memory>

namespace {

[[noreturn]] void raise(const char* message) {
    throw ErrorMessage(message);
}

const ScriptValue& uninitialised() {
    static const ScriptValue value;
    return value;
}

// Checks one step of a path against the value it starts from and gives the index it leads to.
std::size_t stepIndex(const ScriptValue& from, const ScriptPath::Step& step) {
    // An element of zero or more asks for a vector item; Field stores -1 there to ask for a field
    // by name.
    if (step.element >= 0) {
        if (from.Kind() != ValueKind::Vector) raise(kMsgIndiceNonDefini);
        if (static_cast<std::size_t>(step.element) >= from.Items().Size()) raise(kMsgHorsLimites);
        return static_cast<std::size_t>(step.element);
    }
    if (from.Kind() != ValueKind::Instance) raise(kMsgPasUneInstance);
    const int field = from.Fields().Find(step.field.View());
    if (field < 0 || static_cast<std::size_t>(field) >= from.Items().Size()) raise(kMsgPasUnChamp);
    return static_cast<std::size_t>(field);
}

// Builds a new path instead of changing the old one, which the pointer it came from still uses: a
// path with step 2 gives a separate path with steps 2 and x.
std::shared_ptr<const ScriptPath> extended(const ScriptValue& pointer, ScriptPath::Step step) {
    auto path = std::make_shared<ScriptPath>(pointer.Path());
    path->steps.push_back(std::move(step));
    return path;
}

int signedByte(char c) {
    return static_cast<signed char>(c);
}

} // namespace

ScriptFrame& ProgramScriptFrame() {
    static ScriptFrame frame;
    return frame;
}

int ScriptFrame::LookupVariable(const AgString& name) {
    return m_names.LookupOrAdd(name);
}

int ScriptFrame::FindVariable(std::string_view name) const {
    return m_names.Find(name);
}

// LookupVariable adds a name without a value, so the missing values are pushed here: with five
// names and three values, two are added. The index must be one that LookupVariable gave.
ScriptValue& ScriptFrame::SlotAt(int index) {
    while (m_values.Size() < m_names.Size())
        m_values.Push(ScriptValue());
    return m_values.At(static_cast<std::size_t>(index));
}

// Being const, it can't grow the stack, so a name that has no value yet, or the -1 of
// FindVariable, reads as Uninitialised.
const ScriptValue& ScriptFrame::ValueAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_values.Size()) return uninitialised();
    return m_values.At(static_cast<std::size_t>(index));
}

void ScriptFrame::Restore(const Snapshot& snapshot) {
    m_names = snapshot.names;
    m_values = snapshot.values;
}

const ScriptValue& ScriptFrame::Read(const ScriptPath& path) const {
    const ScriptValue* value = &ValueAt(path.slot);
    for (const auto& step : path.steps)
        value = &value->Items().At(stepIndex(*value, step));
    return *value;
}

ScriptValue& ScriptFrame::Write(const ScriptPath& path, ScriptBudget* budget,
                                std::vector<ScriptValue*>* containers) {
    ScriptValue* value = &SlotAt(path.slot);
    for (const auto& step : path.steps) {
        const std::size_t index = stepIndex(*value, step);
        if (containers) containers->push_back(value);
        // A shared body is copied before the change: that costs its size.
        if (value->Items().Shared()) ChargeSteps(budget, static_cast<std::int64_t>(value->Items().Size()));
        value = &value->Items().At(index);
    }
    return *value;
}

// The CharRef kept just a path and a position, so the text may have been replaced or shortened
// since, and both are checked again. The caller gets the text itself and must write at
// CharPosition.
AgString& ScriptFrame::WriteString(const ScriptValue& charRef, ScriptBudget* budget) {
    ScriptValue& holder = Write(charRef.Path(), budget);
    if (holder.Kind() != ValueKind::String) raise(kMsgIndiceNonDefini);
    if (charRef.CharPosition() >= holder.Text().Length()) raise(kMsgHorsLimites);
    if (holder.Text().UseCount() > 1)
        ChargeSteps(budget, static_cast<std::int64_t>(holder.Text().Length()) / ScriptBudget::kBytesPerStep);
    return holder.MutableText();
}

ScriptValue ScriptFrame::Dereference(const ScriptValue& a) const {
    if (a.Kind() == ValueKind::Pointer) return Read(a.Path());
    if (a.Kind() == ValueKind::CharRef) {
        const ScriptValue& holder = Read(a.Path());
        if (holder.Kind() != ValueKind::String) raise(kMsgIndiceNonDefini);
        if (a.CharPosition() >= holder.Text().Length()) raise(kMsgHorsLimites);
        return ScriptValue::MakeInteger(signedByte(holder.Text().At(a.CharPosition())));
    }
    raise(kMsgPasAGauche);
}

ScriptValue ScriptFrame::Index(const ScriptValue& a, const ScriptValue& i) const {
    if (a.Kind() != ValueKind::Pointer) raise(kMsgPasAGauche);
    const double index = i.AsInteger();
    const ScriptValue& designated = Read(a.Path());
    if (designated.Kind() == ValueKind::String) {
        // Compared as doubles before the cast, since converting a negative or huge double to an
        // unsigned integer is undefined.
        if (index < 0 || index >= static_cast<double>(designated.Text().Length())) raise(kMsgHorsLimites);
        // The path still leads to the whole string; the position goes beside it, because a byte is
        // no ScriptValue that a step could reach.
        return ScriptValue::MakeCharRef(std::make_shared<const ScriptPath>(a.Path()),
                                        static_cast<std::size_t>(index));
    }
    if (designated.Kind() == ValueKind::Vector) {
        if (index < 0 || index >= static_cast<double>(designated.Items().Size())) raise(kMsgHorsLimites);
        return ScriptValue::MakePointer(extended(a, {static_cast<int>(index), {}}));
    }
    raise(kMsgIndiceNonDefini);
}

ScriptValue ScriptFrame::Field(const ScriptValue& a, const AgString& name) const {
    if (a.Kind() != ValueKind::Pointer) raise(kMsgPasUnPointeur);
    const ScriptValue& designated = Read(a.Path());
    if (designated.Kind() != ValueKind::Instance) raise(kMsgPasUneInstance);
    if (designated.Fields().Find(name.View()) < 0) raise(kMsgPasUnChamp);
    return ScriptValue::MakePointer(extended(a, {-1, name}));
}

ScriptValue ScriptFrame::Assign(ScriptValue& target, const ScriptValue& v, ScriptBudget* budget) {
    if (target.Kind() == ValueKind::CharRef) {
        // Read first, so that a value that is no Integer raises before the text is touched.
        const double byte = v.AsInteger();
        // The low byte is kept: 321 stores 65, and -1 stores 255. The expression still yields v
        // unreduced.
        WriteString(target, budget).SetAt(target.CharPosition(), static_cast<char>(ToInt32(byte) & 0xFF));
        return v;
    }
    if (target.Kind() != ValueKind::Pointer) {
        target = v;
        return target;
    }
    const ScriptPath path = target.Path();
    // Tested before Write, so a refusal leaves the variable unchanged. With no steps there is no
    // container to deepen.
    if (!path.steps.empty() && v.Depth() + static_cast<int>(path.steps.size()) > ScriptValue::kMaxNesting)
        raise(kMsgImbricationTropProfonde);
    std::vector<ScriptValue*> containers;
    ScriptValue& storage = Write(path, budget, &containers);
    storage = v;
    // From the innermost container outwards, each holds one level more than what it contains:
    // storing a value of depth 1 through two steps raises the inner one to 2 and the outer one to
    // 3.
    int depth = v.Depth();
    for (auto it = containers.rbegin(); it != containers.rend(); ++it)
        (*it)->RaiseDepth(++depth);
    return storage;
}

// Takes the target as it is, without following references; ApplyCompound resolves them first.
// Addition alone gets the budget, since it can build a longer string.
void ScriptFrame::ApplyToValue(Compound op, ScriptValue& target, const ScriptValue& v, ScriptBudget* budget) {
    switch (op) {
    case Compound::Add:
        target.AddTo(v, budget);
        break;
    case Compound::Subtract:
        target.SubtractFrom(v);
        break;
    case Compound::Multiply:
        target.MultiplyBy(v);
        break;
    case Compound::Divide:
        target.DivideBy(v);
        break;
    case Compound::Remainder:
        target.RemainderBy(v);
        break;
    case Compound::And:
        target.AndWith(v);
        break;
    case Compound::Or:
        target.OrWith(v);
        break;
    case Compound::Xor:
        target.XorWith(v);
        break;
    case Compound::ShiftLeft:
        target.ShiftLeftBy(v);
        break;
    case Compound::ShiftRight:
        target.ShiftRightBy(v);
        break;
    }
}

ScriptValue ScriptFrame::ApplyCompound(Compound op, ScriptValue& target, const ScriptValue& v,
                                       ScriptBudget* budget) {
    if (target.Kind() == ValueKind::CharRef) {
        const std::int64_t x = ToInt32(v.AsInteger());
        AgString& text = WriteString(target, budget);
        const std::int64_t b = signedByte(text.At(target.CharPosition()));
        std::int64_t r = 0;
        switch (op) {
        case Compound::Add:
            r = b + x;
            break;
        case Compound::Subtract:
            r = b - x;
            break;
        case Compound::Multiply:
            r = b * x;
            break;
        case Compound::Divide:
            // Raised before SetAt, so the text keeps its bytes.
            if (x == 0) raise(kMsgDivisionParZero);
            r = b / x;
            break;
        case Compound::Remainder:
            if (x == 0) raise(kMsgDivisionParZero);
            r = b % x;
            break;
        case Compound::And:
            r = b & x;
            break;
        case Compound::Or:
            r = b | x;
            break;
        case Compound::Xor:
            r = b ^ x;
            break;
        case Compound::ShiftLeft:
            r = static_cast<std::int64_t>(static_cast<std::uint64_t>(b) << (x & 31));
            break;
        case Compound::ShiftRight:
            r = b >> (x & 31);
            break;
        }
        // The result wraps to a byte: 127 + 1 stores 128, which reads back as -128. As in Assign,
        // the right operand is the value of the expression.
        text.SetAt(target.CharPosition(), static_cast<char>(r & 0xFF));
        return v;
    }
    if (target.Kind() != ValueKind::Pointer) {
        ApplyToValue(op, target, v, budget);
        return target;
    }
    // No containers are collected: these operations leave a number or a string, so no nesting
    // grows.
    ScriptValue& storage = Write(target.Path(), budget);
    ApplyToValue(op, storage, v, budget);
    return storage;
}

ScriptValue ScriptFrame::Increment(ScriptValue& target, int delta, bool yieldNew, ScriptBudget* budget) {
    if (target.Kind() == ValueKind::CharRef) {
        AgString& text = WriteString(target, budget);
        const int before = signedByte(text.At(target.CharPosition()));
        // Taken back through a byte so that the yielded value matches the stored one: 127 plus 1
        // yields -128.
        const int after = signedByte(static_cast<char>((before + delta) & 0xFF));
        text.SetAt(target.CharPosition(), static_cast<char>(after & 0xFF));
        return ScriptValue::MakeInteger(yieldNew ? after : before);
    }
    ScriptValue& storage = target.Kind() == ValueKind::Pointer ? Write(target.Path(), budget) : target;
    if (delta > 0) return yieldNew ? storage.PreIncrement() : storage.PostIncrement();
    return yieldNew ? storage.PreDecrement() : storage.PostDecrement();
}

// Follows one reference; if that leads to another Pointer, the text is empty, as AppendPrintText
// writes nothing for one.
std::string ScriptFrame::PrintText(const ScriptValue& a, ScriptBudget* budget) const {
    if (a.Kind() == ValueKind::Pointer || a.Kind() == ValueKind::CharRef)
        return Dereference(a).PrintText(budget);
    return a.PrintText(budget);
}
