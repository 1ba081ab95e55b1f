#pragma once

#include "core/calculator/ScriptBudget.h"

#include <cstdint>
#include <string>

class ScriptFrame;

// How a run may go. Every run has a budget of steps and a bound on nested calls, so that an endless loop
// or an endless recursion ends with a message instead of keeping the program busy.
struct ScriptRunOptions {
    static constexpr std::int64_t kDefaultMaxSteps = 10'000'000;
    static constexpr int kDefaultMaxCallDepth = 200;

    // Expression mode: the text is one expression (commas allowed, an optional ';' at the end) whose value
    // is the result, read without side effects. It may read every variable of the frame.
    // - "^" is the power operator there (as "**", binding tighter than a sign: -x^2 is -(x^2)); in scripts
    //   and in the bodies of functions it stays the exclusive or.
    // - An assignment operator, "++" or "--" in the text itself is refused, even where it would not run:
    //   "Affectation interdite dans une expression".
    // - User functions may be called; whatever they change in the frame (variables, definitions) is
    //   undone when the run ends, successful or not.
    // - A print or dump statement executed during the run is refused: "Affichage interdit dans une
    //   expression".
    bool expressionMode = false;
    // Tokens read (each statement and each operand or operator is one at least), plus the size of the
    // large values built; beyond it: "Calcul interrompu : nombre maximal d'étapes atteint".
    std::int64_t maxSteps = kDefaultMaxSteps;
    // User functions running inside one another; beyond it: "Calcul interrompu : trop d'appels de fonction
    // imbriqués".
    int maxCallDepth = kDefaultMaxCallDepth;
};

// What the contexts of one run share: the frame, the output text, the budget and the nesting.
class ScriptRun {
public:
    ScriptRun(ScriptFrame& frame, const ScriptRunOptions& options);

    ScriptFrame& Frame() { return m_frame; }
    const ScriptRunOptions& Options() const { return m_options; }
    ScriptBudget& Budget() { return m_budget; }
    // What the last print or dump wrote, in the interpreter's bytes.
    std::string& Output() { return m_output; }

    int CallDepth() const { return m_callDepth; }
    void EnterCall() { ++m_callDepth; }
    void LeaveCall() { --m_callDepth; }

    // Bytes of the machine stack used since the run began: nested parses stop well before the stack ends.
    std::size_t NativeStackUsed() const;
    static constexpr std::size_t kNativeStackBudget = std::size_t(3) << 20;

private:
    ScriptFrame& m_frame;
    ScriptRunOptions m_options;
    ScriptBudget m_budget;
    std::string m_output;
    int m_callDepth = 0;
    std::uintptr_t m_stackBase;
};

// Keeps the count of nested calls right whichever way a call ends.
class CallDepthGuard {
public:
    explicit CallDepthGuard(ScriptRun& run) : m_run(run) { m_run.EnterCall(); }
    ~CallDepthGuard() { m_run.LeaveCall(); }
    CallDepthGuard(const CallDepthGuard&) = delete;
    CallDepthGuard& operator=(const CallDepthGuard&) = delete;

private:
    ScriptRun& m_run;
};
