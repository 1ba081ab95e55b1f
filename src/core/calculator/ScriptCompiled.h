#pragma once

#include "core/calculator/AgArray.h"
#include "core/calculator/AgStack.h"
#include "core/calculator/AgString.h"
#include "core/calculator/ScriptOperators.h"
#include "core/calculator/ScriptValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class ScriptFrame;
class ScriptRun;
struct ScriptRunOptions;

// The body of a user function of the form "return <expression>;", read once into a tree so that a call
// with numbers needs no new reading of the text. The expression may hold numbers written in decimal,
// names, calls, parentheses, signs, "**" and the arithmetic, bitwise and comparison operators; every
// other body has no compiled form. The tree computes with the interpreter's own operations in the
// interpreter's order, so a value is the same to the bit.
class ScriptCompiledBody {
public:
    // A number of the language as the tree computes with it: its value and whether it is a real.
    struct Nombre {
        double valeur;
        bool reel;
    };

    // Null when the body holds anything the tree does not cover.
    static std::shared_ptr<const ScriptCompiledBody> Compile(const AgArray<AgString>& parameters,
                                                             std::string_view body);

    // The value of a call with number arguments, or false when this call needs the interpreter: a value
    // of another kind, any error (the interpreter gives its message), the budget or the nesting reached.
    // Nothing the tree does can be seen afterwards, so the interpreter may then run the call anew.
    // One argument per parameter.
    bool Evaluate(ScriptRun& run, const AgArray<AgString>& parameters, std::span<const Nombre> arguments,
                  ScriptValue& result) const;

private:
    enum class Kind : unsigned char { Constant, Parameter, Variable, Call, Negate, Binary, Power };
    struct Node {
        Kind kind = Kind::Constant;
        ScriptBinaryOp op = ScriptBinaryOp::None;
        int left = -1;
        int right = -1;
        int parameter = -1; // Parameter; a Call whose name is a parameter's
        std::size_t builtin = kNoBuiltin;
        ScriptValue constant;
        AgString name;
        std::vector<int> arguments;
        bool nombre = false; // the subtree computes with numbers only, without calls
        int programme = -1;  // where its postfix form starts, on the highest such node of a subtree
    };
    enum class Code : unsigned char { Constant, Parameter, Variable, Negate, Power, Add, Sub, Mul, Div, End };
    struct Instruction {
        Code code = Code::End;
        bool reel = false;   // Constant
        int index = -1;      // the parameter of a Parameter, the node of a Variable
        double valeur = 0.0; // Constant
    };
    // The postfix forms need no more room than this: the bodies taken are far shallower.
    static constexpr int kPileNombres = 64;
    static constexpr std::size_t kNoBuiltin = static_cast<std::size_t>(-1);
    class Reader;
    struct Call;

    ScriptValue Eval(int node, Call& call) const;
    ScriptValue EvalCall(const Node& node, Call& call) const;
    // The same values as the ScriptValue operations on a subtree marked nombre, computed from its postfix
    // form on plain doubles.
    Nombre EvalNombre(int programme, const Call& call) const;
    bool MarquerNombres(int node);
    // False when a postfix form would need more room than kPileNombres.
    bool Programmer(int node, bool parentNombre);
    void Emettre(int node, int& hauteur, int& hauteurMax);

    std::vector<Node> m_nodes;
    std::vector<Instruction> m_programmes;
    int m_root = -1;
    std::int64_t m_steps = 0; // what the interpreter's reading of the text charges, about
};

// A text that is only a call of a user function with numbers ("f(0.5)", "g(1, -2)"), the form that curves
// and column formulas evaluate many times, computed through the function's compiled body without any
// reading by the interpreter; the frame is left as it was, as an expression's run leaves it. False when
// the text has another form or the call needs the interpreter; steps gives what the call spent.
bool CallCompiledText(ScriptFrame& frame, std::string_view text, const ScriptRunOptions& options, ScriptValue& result,
                      std::int64_t& steps);
