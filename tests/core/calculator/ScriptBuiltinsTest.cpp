/*
 * Checks the functions built into the script language at three levels: the number an expression
 * yields, the text a script prints or the error it reports, and the lookup table with direct calls
 * to its entries. The first two levels go through the parser, with a new frame or runner for each
 * case, so no variable passes from one case to the next. The last level skips the parser: it finds
 * an entry by name and argument count, then feeds it from a stack of values.
 */
#include "ScriptTestSupport.h"

#include "core/calculator/AgStack.h"
#include "core/calculator/ErrorMessage.h"
#include "core/calculator/FunctionObject.h"
#include "core/calculator/ScriptMessages.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The value of "return <expression>;" run on a fresh frame.
ScriptValue valueOf(const std::string& expression) {
    ScriptFrame frame;
    CParser parser(frame);
    std::vector<std::string> output;
    ScriptValue value;
    // EXPECT is needed here: the ASSERT macros return without a value, which does not compile in a
    // function that returns one. After a failed parse the caller still gets a ScriptValue, and the
    // streamed expression tells which case it came from.
    EXPECT_EQ(parser.Parse("return " + expression + ";", &output, {}, &value), 0) << expression;
    return value;
}

} // namespace

TEST(ScriptBuiltins, Values) {
    struct Case {
        const char* call;
        double expected;
    };
    const double pi = std::acos(-1.0);
    const Case cases[] = {
        {"log(1)", 0},
        {"ln(1)", 0},
        {"log(exp(2))", 2},
        {"log10(100)", 2},
        {"p(0.001)", 3},
        {"sqrt(2)", std::sqrt(2.0)},
        {"sin(0)", 0},
        {"cos(0)", 1},
        {"tan(0)", 0},
        {"asin(1)", pi / 2},
        {"acos(-1)", pi},
        {"atan(1)", pi / 4},
        {"atan(1, 0)", pi / 2}, // y first: the point (0, 1)
        {"atan(0, -1)", pi},
        {"atan(-1, -1)", -3 * pi / 4},
        {"pow(2, 10)", 1024},
        {"pow(2, 0.5)", std::sqrt(2.0)},
        // Angles use the rounded pi 3.1415927: 180 / 3.1415927 = 57.29577866666166.
        {"deg(3.1415927)", 180},
        {"deg(7)", 41.0704506666316}, // 401.0704506666316 less one turn
        {"deg(-7)", -41.0704506666316},
        {"deg(12.5663708)", 360}, // 720 exactly: whole turns give one turn
        {"deg(6.2831854)", 360},
        {"rad(180)", 3.1415927},
        {"rad(540)", 3.1415927},
        {"rad(-90)", -1.57079635},
        // Reference: 8.314 x 300 x 310 x ln 2 / (300 - 310), worked by hand: -53594.28 J/mol.
        {"ea(2, 1, 300, 310)", -53594.2786},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const ScriptValue v = valueOf(c.call);
        // The kind is Real even for whole arguments, as in pow(2, 10). A call to size, which
        // yields an Integer, would fail here.
        EXPECT_EQ(v.Kind(), ValueKind::Real);
        // The fixed part of the tolerance serves the cases that expect 0, where a relative part
        // alone would allow no error. For ea the sum is about 1e-4 + 5.4e-5, enough for a
        // reference rounded to four decimals.
        EXPECT_NEAR(v.Number(), c.expected, 1e-4 + 1e-9 * std::fabs(c.expected));
    }
}

TEST(ScriptBuiltins, PrintedResultsAndErrors) {
    struct Case {
        const char* script;
        const char* expected;
    };
    // The 7 in Error(1,7) is the column of the function name, counted from 1, since "print " takes
    // six characters; in the last case sqrt starts at column 9, after "x = 2 * ". Domain handling
    // depends on the function: log(0) or acos(1.5) stops with an error, while sqrt(-1) and
    // exp(1000) let NAN and INF reach the print.
    const Case cases[] = {
        {"print asin(1);", "1.5708"},
        {"print atan(0, -1);", "3.14159"},
        {"print pow(2, 10);", "1024"},
        {"print deg(0);", "-0"}, // the sign is -1 unless the angle is positive
        {"print size(\"abc\");", "3"},
        {"print size(\"abc\") / 2;", "1"}, // size is an Integer
        {"array v[5]; print size(v);", "5"},
        {"print size(\"\");", "0"},
        {"print sqrt(-1);", "NAN"},
        {"print exp(1000);", "INF"},
        {"print log(0);", "Error(1,7): Argument hors du domaine de validité"},
        {"print ln(-1);", "Error(1,7): Argument hors du domaine de validité"},
        {"print log10(0);", "Error(1,7): Argument hors du domaine de validité"},
        {"print p(0);", "Error(1,7): Argument hors du domaine de validité"},
        {"print acos(1.5);", "Error(1,7): Argument hors du domaine de validité"},
        {"print asin(-1.01);", "Error(1,7): Argument hors du domaine de validité"},
        {"print ea(0, 1, 300, 310);", "Error(1,7): Argument hors du domaine de validité"},
        {"print ea(1, -1, 300, 310);", "Error(1,7): Argument hors du domaine de validité"},
        {"print ea(2, 1, 300, 300);", "Error(1,7): Division par zéro"},
        // Every argument is checked to be a number before any domain test.
        {"print ea(0, 1, 300, \"T\");", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"print pow(\"a\", 2);", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"print sin(\"a\");", "Error(1,7): Le paramètre n'est pas un nombre"},
        {"print size(3);", "Error(1,7): Le paramètre n'est ni un vecteur ni une chaîne de caractères"},
        {"print atan(1, 2, 3);",
         "Error(1,7): La fonction atan prend 1 ou 2 arguments, l'appel en donne 3 (dans un appel, la virgule "
         "sépare les arguments : un nombre décimal s'y écrit avec un point, 1.5 et non 1,5)"},
        {"print sin(1, 2);",
         "Error(1,7): La fonction sin prend 1 argument, l'appel en donne 2 (dans un appel, la virgule sépare "
         "les arguments : un nombre décimal s'y écrit avec un point, 1.5 et non 1,5)"},
        {"print Sin(1);", "Error(1,7): Fonction non définie"},
        {"print cosh(1);", "Error(1,7): Fonction non définie"},
        {"x = 2 * sqrt();", "Error(1,9): La fonction sqrt prend 1 argument, l'appel n'en donne aucun"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        EXPECT_EQ(runner.Run(c.script), c.expected);
    }
}

TEST(ScriptBuiltins, TableAndArgumentOrder) {
    std::size_t count = 0;
    const BuiltinEntry* table = BuiltinTable(&count);
    // Entries go by name and argument count: the tests above use 17 names, and atan has two
    // entries, which makes 18. A wrong count ends the test before the table is indexed.
    ASSERT_EQ(count, 18u);
    // log and ln share one object, and so do both atan entries.
    EXPECT_EQ(table[FindBuiltin("log", 1)].object, table[FindBuiltin("ln", 1)].object);
    EXPECT_EQ(table[FindBuiltin("atan", 1)].object, table[FindBuiltin("atan", 2)].object);
    // The name exists but not with two arguments, and the lookup itself throws, so there is no
    // index to check afterwards.
    EXPECT_THROW(FindBuiltin("log", 2), ErrorMessage);

    // The last argument is on top of the stack; the function gets them in source order.
    AgStack<ScriptValue> arguments;
    // The two values differ so that a swap shows: in source order pow gives 2^3 = 8, reversed it
    // would give 3^2 = 9.
    arguments.Push(ScriptValue::MakeInteger(2));
    arguments.Push(ScriptValue::MakeInteger(3));
    EXPECT_DOUBLE_EQ(CallBuiltin(FindBuiltin("pow", 2), arguments).Number(), 8);
    // The call takes its arguments off the stack; any left behind would be read as operands of
    // whatever is evaluated next.
    EXPECT_TRUE(arguments.Empty());

    // An object refuses the argument counts it does not implement.
    try {
        // Calling the object directly goes round FindBuiltin, which would have refused sqrt with
        // two arguments first.
        table[FindBuiltin("sqrt", 1)].object->Call(ScriptValue::MakeInteger(1), ScriptValue::MakeInteger(2));
        FAIL();
    } catch (const ErrorMessage& e) {
        EXPECT_EQ(e.Text(), kMsgNombreArguments);
    }
}
