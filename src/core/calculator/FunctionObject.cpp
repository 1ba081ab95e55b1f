/*
 * Implements the calculator's named functions on ScriptValue arguments. Each function is a
 * stateless object that overrides the Call overload for its number of arguments, while the base
 * overloads raise the argument count error. A constant table ties names and argument counts to
 * these objects. FindBuiltin turns a name and a count into an index of that table, and CallBuiltin
 * uses the index to pick the overload and run it. Failures raised here leave as a thrown
 * ErrorMessage.
 */
#include "core/calculator/FunctionObject.h"

#include "core/calculator/ErrorMessage.h"
#include "core/calculator/ScriptMessages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Being noreturn, it can end a function that must return a value, as in SizeObject and the base
// Call overloads.
[[noreturn]] void raise(const char* message) {
    throw ErrorMessage(message);
}

// The test is written as a negation so that NaN is refused along with zero and negatives.
double positive(const ScriptValue& v) {
    const double x = v.AsNumber();
    if (!(x > 0)) raise(kMsgHorsDomaine);
    return x;
}

ScriptValue real(double x) {
    return ScriptValue::MakeReal(x);
}

// An angle converted with a rounded pi (3.1415927, as the calculator always did), then brought back
// within one turn: a magnitude above one turn loses whole turns, a whole number of turns giving one turn.
double convertAngle(double x, double factor, double turn) {
    // The reduction works on the magnitude and the sign is put back at the end, so a negative
    // angle stays negative: -450 degrees becomes -7.853982, loses one turn and gives -1.570796
    // radians.
    const double a = x * factor;
    const double sign = a > 0 ? 1.0 : -1.0;
    double magnitude = std::fabs(a);
    if (magnitude > turn) {
        const double rest = std::fmod(magnitude, turn);
        // fmod gives 0 for a whole number of turns, and that becomes a full turn: 720 degrees
        // reduces to 360, not 0.
        magnitude = rest == 0 ? turn : rest;
    }
    return sign * magnitude;
}

// Overriding one Call would hide the other overloads in the derived class; the using line keeps
// them visible, so a call with another number of arguments reaches the base version and raises.
// The classes below follow the same pattern.
class LogObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::log(positive(a))); }
};

class ExpObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::exp(a.AsNumber())); }
};

class SqrtObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::sqrt(a.AsNumber())); }
};

class SinObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::sin(a.AsNumber())); }
};

class CosObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::cos(a.AsNumber())); }
};

class TanObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::tan(a.AsNumber())); }
};

// Both bounds are accepted, and NaN is refused because it fails both comparisons.
double unitRange(const ScriptValue& v) {
    const double x = v.AsNumber();
    if (!(x >= -1 && x <= 1)) raise(kMsgHorsDomaine);
    return x;
}

class AsinObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::asin(unitRange(a))); }
};

class AcosObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::acos(unitRange(a))); }
};

// Serves two table entries. With one argument the result lies between -pi/2 and pi/2; with two, y
// comes first and the signs choose the quadrant: atan(-1) is about -0.785, but atan(1, -1) is
// about 2.356.
class AtanObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::atan(a.AsNumber())); }
    ScriptValue Call(const ScriptValue& y, const ScriptValue& x) const override {
        // Converting y in its own statement fixes the order: y is read before x.
        const double yy = y.AsNumber();
        return real(std::atan2(yy, x.AsNumber()));
    }
};

class SizeObject : public FunctionObject {
public:
    using FunctionObject::Call;
    // Counts the characters of a string or the items of a vector, as an integer value; other kinds
    // are refused.
    ScriptValue Call(const ScriptValue& a) const override {
        if (a.Kind() == ValueKind::String)
            return ScriptValue::MakeInteger(static_cast<double>(a.Text().Length()));
        if (a.Kind() == ValueKind::Vector)
            return ScriptValue::MakeInteger(static_cast<double>(a.Items().Size()));
        raise(kMsgNiVecteurNiChaine);
    }
};

class log10Object : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override { return real(std::log10(positive(a))); }
};

class pObject : public FunctionObject {
public:
    using FunctionObject::Call;
    // p(0.001) gives 3. Zero and negative values are refused before the logarithm.
    ScriptValue Call(const ScriptValue& a) const override { return real(-std::log10(positive(a))); }
};

// Activation energy (J/mol) from the rate constants k1 at T1 and k2 at T2, with R = 8.314 J/(mol.K).
class eaObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& k1, const ScriptValue& k2, const ScriptValue& t1,
                     const ScriptValue& t2) const override {
        const double a = k1.AsNumber();
        const double b = k2.AsNumber();
        const double ta = t1.AsNumber();
        const double tb = t2.AsNumber();
        // Both constants must be positive for the logarithm of their ratio, and the temperatures
        // must differ because their difference is the divisor.
        if (!(a > 0) || !(b > 0)) raise(kMsgHorsDomaine);
        if (ta == tb) raise(kMsgDivisionParZero);
        // Comes from ln(k1/k2) = Ea/R * (T1 - T2)/(T1 * T2), which holds for temperatures in
        // kelvin. With k1 = 1 at 300 and k2 = 2 at 310 it gives about 53594 J/mol. Swapping the
        // two pairs changes both signs and leaves the result as it is.
        return real(8.314 * ta * tb * std::log(a / b) / (ta - tb));
    }
};

class powObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a, const ScriptValue& b) const override {
        // The result is returned as Power gives it, without being forced to a real as in the other
        // numeric functions.
        return ScriptValue::Power(a, b);
    }
};

class radObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override {
        // The factor is 3.1415927/180 and the turn 2 * 3.1415927. Both must keep the same rounded
        // pi, or whole turns in degrees would no longer match the turn used for the reduction.
        return real(convertAngle(a.AsNumber(), 0.01745329277777778, 6.2831854));
    }
};

class degObject : public FunctionObject {
public:
    using FunctionObject::Call;
    ScriptValue Call(const ScriptValue& a) const override {
        // The factor is 180/3.1415927. For 7 radians the product is about 401.07, brought back to
        // 41.07 degrees.
        return real(convertAngle(a.AsNumber(), 57.29577866666166, 360.0));
    }
};

// The table stores the addresses of these objects. They hold no data, so one instance of each
// serves all calls, and log and ln share kLog.
const LogObject kLog;
const ExpObject kExp;
const SqrtObject kSqrt;
const SinObject kSin;
const AsinObject kAsin;
const CosObject kCos;
const AcosObject kAcos;
const TanObject kTan;
const AtanObject kAtan;
const SizeObject kSize;
const log10Object kLog10;
const pObject kP;
const eaObject kEa;
const powObject kPow;
const radObject kRad;
const degObject kDeg;

// A row's position is the index that FindBuiltin returns and CallBuiltin expects, so reordering
// rows changes the meaning of an index already obtained. A function with several argument counts
// has one row for each, and the count must match an overload its object overrides. The array size
// has to follow the rows: too large a size would leave empty entries that BuiltinTable still
// counts.
const std::array<BuiltinEntry, 18> kTable = {{
    {"log", 1, &kLog},
    {"exp", 1, &kExp},
    {"sqrt", 1, &kSqrt},
    {"sin", 1, &kSin},
    {"asin", 1, &kAsin},
    {"cos", 1, &kCos},
    {"acos", 1, &kAcos},
    {"tan", 1, &kTan},
    {"atan", 1, &kAtan},
    {"atan", 2, &kAtan},
    {"size", 1, &kSize},
    {"ln", 1, &kLog},
    {"log10", 1, &kLog10},
    {"p", 1, &kP},
    {"ea", 4, &kEa},
    {"pow", 2, &kPow},
    {"rad", 1, &kRad},
    {"deg", 1, &kDeg},
}};

} // namespace

// These base versions are reached when an object has no override for the number of arguments
// given.
ScriptValue FunctionObject::Call(const ScriptValue&) const {
    raise(kMsgNombreArguments);
}
ScriptValue FunctionObject::Call(const ScriptValue&, const ScriptValue&) const {
    raise(kMsgNombreArguments);
}
ScriptValue FunctionObject::Call(const ScriptValue&, const ScriptValue&, const ScriptValue&) const {
    raise(kMsgNombreArguments);
}
ScriptValue FunctionObject::Call(const ScriptValue&, const ScriptValue&, const ScriptValue&,
                                 const ScriptValue&) const {
    raise(kMsgNombreArguments);
}

// The count is optional: a null pointer skips it. The returned pointer refers to the static table,
// which the caller must not free.
const BuiltinEntry* BuiltinTable(std::size_t* count) {
    if (count) *count = kTable.size();
    return kTable.data();
}

// The comparison is exact, including case. The counts of rows with the right name but another
// number of arguments are gathered for the error message; an empty list at the end therefore means
// that the name itself is unknown.
std::size_t FindBuiltin(std::string_view name, int argumentCount) {
    std::vector<int> counts;
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (name != kTable[i].name) continue;
        if (kTable[i].argumentCount == argumentCount) return i;
        counts.push_back(kTable[i].argumentCount);
    }
    if (counts.empty()) raise(kMsgFonctionNonDefinie);
    // MessageNombreArguments reads the last count as the largest, so the list must be ascending.
    std::sort(counts.begin(), counts.end());
    throw ErrorMessage(MessageNombreArguments(name, counts, argumentCount));
}

std::string MessageNombreArguments(std::string_view name, const std::vector<int>& counts, int given) {
    const auto arguments = [](int n) { return std::to_string(n) + (n > 1 ? " arguments" : " argument"); };
    std::string takes;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) takes += i + 1 == counts.size() ? " ou " : ", ";
        // The word "argument" follows the last count alone and takes its plural from it: counts 1
        // and 2 give "1 ou 2 arguments".
        takes += i + 1 == counts.size() ? arguments(counts[i]) : std::to_string(counts[i]);
    }
    std::string text = "La fonction " + std::string(name) + " prend " + takes +
                       (given == 0 ? std::string(", l'appel n'en donne aucun")
                                   : ", l'appel en donne " + std::to_string(given));
    // The hint on the comma appears when the call gives more than the largest count: sin(1,5)
    // passes two arguments to a function that takes one.
    if (!counts.empty() && given > counts.back())
        text += " (dans un appel, la virgule sépare les arguments : un nombre décimal s'y écrit avec un "
                "point, 1.5 et non 1,5)";
    return text;
}

// The last argument is on top of the stack, so the array is filled from its end: for pow(2, 3) the
// first Pop gives 3 for args[1], the next 2 for args[0]. The stack must hold at least
// argumentCount values; those below them stay. An index outside the table throws std::out_of_range
// before anything is popped.
ScriptValue CallBuiltin(std::size_t entry, AgStack<ScriptValue>& arguments) {
    const BuiltinEntry& e = kTable.at(entry);
    std::vector<ScriptValue> args(static_cast<std::size_t>(e.argumentCount));
    for (std::size_t i = args.size(); i-- > 0;)
        args[i] = arguments.Pop();
    return CallBuiltin(entry, args.data());
}

// args must point to at least argumentCount values, in call order.
ScriptValue CallBuiltin(std::size_t entry, const ScriptValue* args) {
    const BuiltinEntry& e = kTable.at(entry);
    switch (e.argumentCount) {
    case 1:
        return e.object->Call(args[0]);
    case 2:
        return e.object->Call(args[0], args[1]);
    case 3:
        return e.object->Call(args[0], args[1], args[2]);
    // Takes four arguments, the largest count in the table; a row with none or more than four
    // would need its own case here.
    default:
        return e.object->Call(args[0], args[1], args[2], args[3]);
    }
}
