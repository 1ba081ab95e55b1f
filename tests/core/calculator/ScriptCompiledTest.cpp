#include "core/calculator/ScriptCompiled.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/Parser.h"
#include "core/calculator/ScriptFrame.h"
#include "core/calculator/ScriptRun.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int code = 0;
    std::string output;
    ValueKind kind = ValueKind::Uninitialised;
    std::uint64_t bits = 0;
};

// A frame where the user's definitions are made, then one call evaluated in expression mode.
struct Session {
    ScriptFrame frame;
    CParser parser{frame};

    void Define(const std::string& script) {
        std::vector<std::string> output;
        ASSERT_EQ(parser.Parse(script, &output), 0) << script << (output.empty() ? "" : output[0]);
    }
    Outcome Call(const std::string& call) {
        ScriptRunOptions options;
        options.expressionMode = true;
        std::vector<std::string> output;
        ScriptValue value;
        Outcome o;
        o.code = parser.Parse(call, &output, options, &value);
        o.output = output.empty() ? std::string() : output[0];
        o.kind = value.Kind();
        o.bits = std::bit_cast<std::uint64_t>(value.Number());
        return o;
    }
    bool Compiled(const char* name) const {
        const int slot = frame.FindVariable(name);
        return slot >= 0 && frame.ValueAt(slot).Kind() == ValueKind::Function &&
               frame.ValueAt(slot).FunctionBody().compiled != nullptr;
    }
};

// Each case is run twice: once with the body as given, which has a compiled form, and once with a comment
// after its return statement, which the compiled form does not take, so the interpreter reads that body
// at every call. The reference is the interpreter: same value bits, same kind, same message.
TEST(ScriptCompiled, SameResultsAsTheInterpreter) {
    struct Case {
        const char* setup; // definitions made before the function (variables, other functions)
        const char* head;  // "f(x)"
        const char* body;  // the returned expression
        std::vector<const char*> calls;
    };
    const std::vector<Case> cases = {
        {"",
         "f(x)",
         "0.1*x**2-2*x+1*1.0/(1+x)",
         {"f(0.0)", "f(0.5)", "f(-1.0)", "f(3)", "f(1e300)", "f(1e400)", "f(-1e400)", "f(1e400-1e400)",
          "f(-0.0)"}},
        {"", "g(a, b)", "a/b + a%b - -a*+b", {"g(7,2)", "g(7,0)", "g(7.5,2)", "g(-7,2.0)", "g(0,0.0)"}},
        {"",
         "h(x)",
         "(x<<2) ^ 3 | x & 1 == 1 + (x >= 2) - (x != 3) * (x < 1) + (x <= 0) + (x > 5) + (x>>1)",
         {"h(0)", "h(3)", "h(6.7)", "h(-9)", "h(1e400)"}},
        {"",
         "k(x)",
         "sin(x)*exp(-x)+sqrt(x)+log(x)+pow(x,0.5)+atan(x,2)+ln(x)+log10(x)+rad(deg(x))",
         {"k(0)", "k(2)", "k(-1)", "k(0.25)", "k(1e400)"}},
        {"",
         "p(x)",
         "-x**2 + 2**-x + x**0.5 + (x)**(x) + 10**x**2",
         {"p(2)", "p(-2)", "p(0)", "p(0.5)", "p(400)"}},
        {"a = 3; b = 0.25; s = \"texte\";", "m(x)", "a*x + b", {"m(2)", "m(1e308)", "m(-0.5)"}},
        {"", "u(x)", "x + inconnue", {"u(1)"}},
        {"s = \"texte\";", "v(x)", "s + x", {"v(1)"}},
        {"function g(y) { return x + y; }", "w(x)", "g(1) * 2 + g(x)", {"w(5)", "w(0.125)"}},
        {"", "r(n)", "r(n - 1) + 1", {"r(3)"}},
        // Calls whose arguments are calls of the same functions: each call keeps its own arguments, and the
        // callees see the caller's parameters.
        {"function g(a, b) { return a*10 + b - x; } function k(y) { return g(y, g(y, 1)) * 2 + y**2; }",
         "n(x)",
         "g(g(x, 1), g(2, x)) - g(x, g(x, k(x))) + k(k(x) - 1)/3",
         {"n(1)", "n(0.5)", "n(-3)", "n(7)"}},
        {"", "z(x)", "sqrt(x, 2) + x", {"z(4)"}},
        {"", "q(x)", "1 / x", {"q(0)", "q(0.0)", "q(2)", "q(3.0)"}},
        // Only numbers and the four operations: integers stay integers through them, as in the interpreter.
        {"c = 4;",
         "d(a, b)",
         "-a/b*3 - (a-b)/2 + a*1.0/b + c/3 - 2**a/b",
         {"d(7,2)", "d(-7,2)", "d(7,0)", "d(7,-0.0)", "d(1e400,3)", "d(7.5,-2)", "d(2147483647,-1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " = " + c.body);
        Session compiled;
        Session interpreted;
        compiled.Define(std::string(c.setup) + " function " + c.head + " { return " + c.body + " ; }");
        interpreted.Define(std::string(c.setup) + " function " + c.head + " { return " + c.body +
                           " ; /* interprété */ }");
        const std::string name(c.head, std::string(c.head).find('('));
        EXPECT_TRUE(compiled.Compiled(name.c_str()));
        EXPECT_FALSE(interpreted.Compiled(name.c_str()));
        for (const char* call : c.calls) {
            SCOPED_TRACE(call);
            const Outcome a = compiled.Call(call);
            const Outcome b = interpreted.Call(call);
            EXPECT_EQ(a.code, b.code);
            EXPECT_EQ(a.output, b.output);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.bits, b.bits);
        }
    }
}

// The comparison above would also hold if every call fell back to the interpreter: here the compiled
// form answers by itself, with the interpreter's value.
TEST(ScriptCompiled, AnswersWithoutTheInterpreter) {
    struct Case {
        const char* definitions;
        const char* name;
        std::vector<ScriptCompiledBody::Nombre> arguments;
        const char* call;
    };
    const std::vector<Case> cases = {
        {"function f(x) { return 0.1*x**2-2*x+1*1.0/(1+x) ; }", "f", {{0.5, true}}, "f(0.5)"},
        {"function g(a, b) { return a/b + a%b; }", "g", {{7, false}, {2, false}}, "g(7, 2)"},
        {"a = 2.5; function h(y) { return x + y; } function w(x) { return h(1) * a + sin(x); }",
         "w",
         {{5, true}},
         "w(5.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Session session;
        session.Define(c.definitions);
        const Outcome expected = session.Call(c.call);
        ASSERT_EQ(expected.code, 0);
        const ScriptValue function = session.frame.ValueAt(session.frame.FindVariable(c.name));
        const ScriptFunctionBody& body = function.FunctionBody();
        ASSERT_NE(body.compiled, nullptr);
        ScriptRun run(session.frame, ScriptRunOptions());
        ScriptValue result;
        ASSERT_TRUE(body.compiled->Evaluate(run, body.parameters, c.arguments, result));
        EXPECT_EQ(result.Kind(), expected.kind);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result.Number()), expected.bits);
        const int x = session.frame.FindVariable("x");
        if (x >= 0) {
            EXPECT_EQ(session.frame.ValueAt(x).Kind(), ValueKind::Uninitialised)
                << "the parameters are given back";
        }
    }
}

TEST(ScriptCompiled, BodiesLeftToTheInterpreter) {
    for (const char* body :
         {"return x && 1;", "return x ? 1 : 2;", "return x = 2;", "return x++;", "return 010 + x;",
          "return 0x1F;", "return 'a';", "return \"a\" + x;", "return t[0];", "return (long)x;",
          "return x, 1;", "y = x; return y;", "return;", "return !x;", "return x /* c */;"}) {
        SCOPED_TRACE(body);
        AgArray<AgString> parameters(std::vector<AgString>{AgString("x")});
        EXPECT_EQ(ScriptCompiledBody::Compile(parameters, body), nullptr);
    }
}

// A text that is only a call with numbers skips the interpreter altogether; the same text calling a copy of
// the function that only the interpreter runs is the reference.
TEST(ScriptCompiled, CallTextsGiveTheInterpretersValues) {
    ScriptFrame frame;
    CCalculateur calculateur(nullptr, &frame);
    CParser definitions(frame);
    std::vector<std::string> output;
    ASSERT_EQ(definitions.Parse("function f(x) { return 0.1*x**2-2*x+1*1.0/(1+x); }"
                                "function fi(x) { return 0.1*x**2-2*x+1*1.0/(1+x); /* */ }"
                                "function g(a, b) { return a/b + a%b; }"
                                "function gi(a, b) { return a/b + a%b; /* */ }",
                                &output),
              0);
    for (const char* call : {"f(0.5)", "f( -0.5 )", "f(-(2))", "f(+3)", "f(3);", "f(1e400)", "f(-1)", "f(0,5)",
                             "f(0.5) + 1", "f(--1)", "f(010)", "f((0.25))", "g(7,2)", "g(7, 2.5)", "g(1,0)"}) {
        SCOPED_TRACE(call);
        std::string reference = call;
        reference.insert(1, "i");
        bool ok = false;
        bool okReference = false;
        const double value = calculateur.EvaluateExpression(call, ok);
        const double expected = calculateur.EvaluateExpression(reference, okReference);
        EXPECT_EQ(ok, okReference);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected));
    }
    EXPECT_LT(frame.FindVariable("x"), 0) << "an expression leaves the frame as it found it";
}

TEST(ScriptCompiled, RedefinitionAndForgetAreSeenByTheNextCall) {
    ScriptFrame frame;
    CCalculateur calculateur(nullptr, &frame);
    std::string answer;
    ASSERT_EQ(calculateur.Interpret("f(x)=x+1", answer), kCalcOk);
    bool ok = false;
    EXPECT_EQ(calculateur.EvaluateExpression("f(1)", ok), 2.0);
    EXPECT_TRUE(ok);
    ASSERT_EQ(calculateur.Interpret("f(x)=x*10", answer), kCalcOk);
    EXPECT_EQ(calculateur.EvaluateExpression("f(1)", ok), 10.0);
    EXPECT_TRUE(ok);
    calculateur.Oublie("f");
    calculateur.EvaluateExpression("f(1)", ok);
    EXPECT_FALSE(ok) << "a forgotten function is no longer called";
}

} // namespace
