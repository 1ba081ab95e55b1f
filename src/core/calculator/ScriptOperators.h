#pragma once

#include "core/calculator/ScriptValue.h"

#include <cstddef>
#include <string_view>

class ScriptBudget;

// The character classes of names and numbers, as both readers of the language see them.
inline bool ScriptIsAlpha(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool ScriptIsLetter(int c) {
    return ScriptIsAlpha(c) || c == '_';
}
inline bool ScriptIsDigit(int c) {
    return c >= '0' && c <= '9';
}

// The two-operand operators of the script language, shared by the interpreter and the compiled function
// bodies so that both read and compute them alike.
enum class ScriptBinaryOp {
    None,
    Or,
    And,
    BitOr,
    BitXor,
    BitAnd,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Shl,
    Shr,
    Add,
    Sub,
    Mul,
    Div,
    Rem
};

struct ScriptBinaryToken {
    ScriptBinaryOp op = ScriptBinaryOp::None;
    int length = 0;
    int level = 0;
};

// The operator that starts at offset (None when there is none); "^" is one only outside expression mode.
ScriptBinaryToken MatchScriptBinaryOperator(std::string_view src, std::size_t offset, bool expressionText);
// The value of left op right, for every operator but the logical ones, which the caller decides.
ScriptValue ApplyScriptBinary(ScriptBinaryOp op, ScriptValue left, const ScriptValue& right,
                              ScriptBudget* budget);
// Value of the text of a real constant, correctly rounded; beyond the range of doubles it is infinite or
// zero according to the constant's order of magnitude.
double ScriptRealValue(std::string_view text);
// Whether the character c (-1 at the end of the text) may follow a constant.
bool ScriptCanFollowConstant(int c, bool expressionText);
// Reads a decimal constant at offset as the interpreter reads it (an integer unless a point or an exponent
// makes it real) and gives the offset after it; 0 for a text that is no decimal constant there or that the
// interpreter reads otherwise (octal and hexadecimal forms, a constant followed by a letter).
std::size_t ScanScriptDecimal(std::string_view src, std::size_t offset, bool expressionText, ScriptValue& value);
// The same, giving the number and whether it is a real.
std::size_t ScanScriptDecimal(std::string_view src, std::size_t offset, bool expressionText, double& number,
                              bool& real);
