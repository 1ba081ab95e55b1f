#pragma once

#include "core/calculator/AgIndexedNameMap.h"
#include "core/calculator/AgStack.h"
#include "core/calculator/ScriptValue.h"

#include <cstddef>
#include <string>
#include <string_view>

class ScriptBudget;

// The variables of the script language: a name table and a stack of values, both shared with copies
// until changed. One frame serves the whole program (ProgramScriptFrame); nothing empties it, so every
// variable, function and structure that a run defines stays for every later run.
class ScriptFrame {
public:
    // The index of the variable of that name; the first use of a name creates it, Uninitialised.
    int LookupVariable(const AgString& name);
    // The index, or -1 when no run has used the name yet.
    int FindVariable(std::string_view name) const;
    // The storage of a variable (the stack grows to the number of names first).
    ScriptValue& SlotAt(int index);
    const ScriptValue& ValueAt(int index) const;
    std::size_t VariableCount() const { return m_names.Size(); }
    const AgString& NameAt(int index) const { return m_names.NameAt(static_cast<std::size_t>(index)); }

    // Everything a run may change, kept in constant time; Restore undoes every change made since.
    struct Snapshot {
        AgIndexedNameMap names;
        AgStack<ScriptValue> values;
    };
    Snapshot Save() const { return {m_names, m_values}; }
    void Restore(const Snapshot& snapshot);

    // Operations that follow a Pointer or a CharRef to the storage it designates; other targets are
    // changed themselves. Each yields the value the language gives the expression.
    ScriptValue Dereference(const ScriptValue& a) const;
    ScriptValue Index(const ScriptValue& a, const ScriptValue& i) const;
    ScriptValue Field(const ScriptValue& a, const AgString& name) const;
    ScriptValue Assign(ScriptValue& target, const ScriptValue& v, ScriptBudget* budget = nullptr);

    enum class Compound { Add, Subtract, Multiply, Divide, Remainder, And, Or, Xor, ShiftLeft, ShiftRight };
    ScriptValue ApplyCompound(Compound op, ScriptValue& target, const ScriptValue& v,
                              ScriptBudget* budget = nullptr);
    // delta +1 or -1; yields the new value, or the one before when yieldNew is false.
    ScriptValue Increment(ScriptValue& target, int delta, bool yieldNew, ScriptBudget* budget = nullptr);

    // Print form, following a reference to what it designates.
    std::string PrintText(const ScriptValue& a, ScriptBudget* budget = nullptr) const;

    static void ApplyToValue(Compound op, ScriptValue& target, const ScriptValue& v, ScriptBudget* budget);

private:
    const ScriptValue& Read(const ScriptPath& path) const;
    // The designated storage, made private along the way; containers receives the values that hold it.
    ScriptValue& Write(const ScriptPath& path, ScriptBudget* budget,
                       std::vector<ScriptValue*>* containers = nullptr);
    AgString& WriteString(const ScriptValue& charRef, ScriptBudget* budget);

    AgIndexedNameMap m_names;
    AgStack<ScriptValue> m_values;
};

// The program-wide frame, created on first use and destroyed at exit.
ScriptFrame& ProgramScriptFrame();
