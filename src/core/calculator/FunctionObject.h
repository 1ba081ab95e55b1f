#pragma once

#include "core/calculator/AgStack.h"
#include "core/calculator/ScriptValue.h"

#include <cstddef>
#include <string_view>

// A built-in function of the script language. Each operation takes the argument values and returns a
// new value; the base refuses every argument count and a function overrides only those it accepts.
class FunctionObject {
public:
    virtual ~FunctionObject() = default;
    virtual ScriptValue Call(const ScriptValue& a) const;
    virtual ScriptValue Call(const ScriptValue& a, const ScriptValue& b) const;
    virtual ScriptValue Call(const ScriptValue& a, const ScriptValue& b, const ScriptValue& c) const;
    virtual ScriptValue Call(const ScriptValue& a, const ScriptValue& b, const ScriptValue& c,
                             const ScriptValue& d) const;
};

struct BuiltinEntry {
    const char* name;
    int argumentCount;
    const FunctionObject* object;
};

// The built-in table, in order.
const BuiltinEntry* BuiltinTable(std::size_t* count);

// The first entry of that name (case-sensitive) and argument count; raises "Fonction non définie".
std::size_t FindBuiltin(std::string_view name, int argumentCount);
// Takes the entry's arguments off the stack (the last one on top) and calls the function with them in
// source order.
ScriptValue CallBuiltin(std::size_t entry, AgStack<ScriptValue>& arguments);
// The same with the entry's arguments in source order.
ScriptValue CallBuiltin(std::size_t entry, const ScriptValue* args);
