#pragma once

#include "core/calculator/AgStack.h"
#include "core/calculator/ScriptValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// The first entry of that name (case-sensitive) and argument count; raises "Fonction non définie", or the
// message of MessageNombreArguments when the name exists with other counts.
std::size_t FindBuiltin(std::string_view name, int argumentCount);
// A call with the wrong number of arguments, saying the counts the function takes (ascending, not empty).
// A decimal comma typed inside a call adds an argument: the message says so when the call gives too many.
std::string MessageNombreArguments(std::string_view name, const std::vector<int>& counts, int given);
// Takes the entry's arguments off the stack (the last one on top) and calls the function with them in
// source order.
ScriptValue CallBuiltin(std::size_t entry, AgStack<ScriptValue>& arguments);
// The same with the entry's arguments in source order.
ScriptValue CallBuiltin(std::size_t entry, const ScriptValue* args);
