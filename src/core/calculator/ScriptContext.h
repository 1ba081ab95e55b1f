#pragma once

#include "core/calculator/AgStack.h"
#include "core/calculator/AgString.h"
#include "core/calculator/ScriptFrame.h"
#include "core/calculator/ScriptValue.h"

#include <cstddef>
#include <string>
#include <string_view>

class ScriptRun;

// What a parse is started on (the selection word).
enum class ScriptSelection {
    Script,     // optional local statement, statements, end of the text
    WhileLoop,  // loop condition then one statement: the text after "while"
    DoLoop,     // one statement, "while", loop condition: the text after "do"
    Statement,  // one statement
    ForField,   // optional expression then ';' or ')'
    Expression, // one expression, an optional ';', the end of the text (expression mode)
};

struct ScriptPosition {
    std::size_t offset = 0;
    int line = 1;
    int column = 1;
};

// One parse of a script text, executed while it is read: no syntax tree is built. A run has one context
// for its script, one for each loop statement that runs (its passes parse the loop text again) and one for
// each call of a user function (which parses the function's body text again). A skip state makes every
// action do nothing while a branch, a loop exit or a definition is read.
class ScriptContext {
public:
    ScriptContext(ScriptRun& run, AgString text, int loopDepth, int skipState);
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    // Parses the selected form from the start position; the value of a ForField or Expression form is
    // returned. A failure raises ErrorDiagnostic, placed where it arose.
    ScriptValue ParseSelected(ScriptSelection selection, ScriptPosition start);
    // Gives the variables of the context's local statement their values from before it back.
    void RestoreLocals();

    int SkipState() const { return m_skip; }
    void SetSkipState(int skip) { m_skip = skip; }
    bool Accepted() const { return m_accepted; }
    const ScriptValue& ReturnValue() const { return m_returnValue; }
    ScriptPosition Position() const { return m_pos; }
    // The text read in expression mode: assignments refused, "^" the power operator.
    void SetExpressionText(bool expressionText) { m_expressionText = expressionText; }

private:
    struct Operand {
        ScriptValue value; // a Pointer or a CharRef for an lvalue
        bool isLvalue = false;
        ScriptPosition start;
    };
    enum class AssignOp { None, Assign, Add, Sub, Mul, Div, Rem, Or, Xor, And, Shl, Shr, Pow };
    struct AssignToken {
        AssignOp op = AssignOp::None;
        int length = 0;
    };
    class EntryGuard;

    // Characters and positions.
    int Peek(std::size_t ahead = 0) const;
    bool AtEnd() const { return m_pos.offset >= m_src.size(); }
    void Advance(ScriptPosition& pos, std::size_t count) const;
    ScriptPosition PositionAt(std::size_t offset) const;
    void SkipWhiteSpace();
    void ConsumeToken(std::size_t length);
    void ConsumeTo(std::size_t offset);
    bool AtKeyword(std::string_view keyword) const;

    // Errors.
    [[noreturn]] void SyntaxError(const ScriptPosition& at, const std::string& message) const;
    [[noreturn]] void UnexpectedAt(std::size_t offset) const;
    [[noreturn]] void MissingAt(std::size_t offset, const char* what) const;
    [[noreturn]] void Unexpected() const { UnexpectedAt(m_pos.offset); }
    [[noreturn]] void Refuse(const char* message, const ScriptPosition& at);
    [[noreturn]] void StackOverflow() const;
    std::string TokenDisplayAt(std::size_t offset) const;
    void ExpectChar(char c, bool onlyChoice);
    void ExpectKeyword(std::string_view keyword);
    AgString ExpectName();
    AgString ReadName();
    AgStack<AgString> ParseNameList();

    // Statements.
    void ParseScriptForm();
    void ParseStatementList(bool inBlock);
    void ParseStatement();
    void ParseCompound();
    void ParseIf();
    void ParseWhile();
    void ParseDo();
    void ParseFor();
    void ParseLoopCondition();
    void RunLoop(ScriptSelection selection, ScriptPosition start);
    void ParseFunctionDefinition();
    void ParseLocalStatement();
    void ParseBreakContinue(bool isBreak);
    void ParseReturn();
    void ParsePrint();
    void ParseDump();
    void ParseArray();
    void ParseStruct();

    // Expressions.
    ScriptValue ParseExpression();
    ScriptValue ParseAssignment();
    ScriptValue ParseConditional();
    ScriptValue ParseConditionalFrom(Operand first);
    ScriptValue ParseBinaryFrom(Operand first, int minLevel);
    Operand ParseUnary(bool atAssignmentStart);
    Operand ParseFactor(bool atAssignmentStart);
    Operand ParsePrimary();
    Operand ParseLvalueRest(const AgString& name, ScriptPosition start);
    Operand ParseLvalue();
    ScriptValue ParseCall(const AgString& name, ScriptPosition start);
    ScriptValue ParseNumber();
    ScriptValue ParseCharConstant();
    ScriptValue ParseStringConstant();
    double ParseEscape(std::size_t& i, bool inString);
    AssignToken MatchAssignOperator() const;

    // Actions.
    bool Executing() const { return m_skip == 0; }
    void ActAt(const ScriptPosition& start) { m_actionStart = start; }
    ScriptValue Rvalue(const Operand& operand);
    ScriptValue ApplyAssignment(AssignOp op, ScriptValue& target, const ScriptValue& value);
    ScriptValue CallFunction(const AgString& name, AgStack<ScriptValue>& arguments);
    void SetOutput(std::string text);

    ScriptRun& m_run;
    ScriptFrame& m_frame;
    AgString m_text; // keeps the text alive while a function that owned it is replaced
    std::string_view m_src;
    ScriptPosition m_pos;
    ScriptPosition m_actionStart;
    int m_skip;
    int m_loopDepth;
    bool m_accepted = false;
    bool m_expressionText = false;
    int m_entries = 0; // parser stack entries in use
    std::size_t m_charsSinceCharge = 0;
    ScriptValue m_returnValue;
    AgStack<AgString> m_localNames;
    AgStack<ScriptValue> m_savedValues;
};

// Runs a whole script text on the run's frame and returns its return value (Uninitialised when none).
// A syntax or run-time error raises ErrorDiagnostic.
ScriptValue RunScript(const AgString& text, ScriptRun& run);
// The same with the default bounds and an output text of its own.
ScriptValue RunScript(const AgString& text, ScriptFrame& frame);
// Evaluates one expression (expression mode) and returns its value.
ScriptValue RunExpression(const AgString& text, ScriptRun& run);
