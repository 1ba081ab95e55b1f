/*
 * Runs one line typed in the calculator console. ExecuteCommande strips blanks, has the line
 * prepared, then tries the command names in a fixed order: plot, solve, the chemistry statements,
 * the second-degree equation, the reset words. What matches none of them is interpreted as an
 * expression, after its inline chemistry calls have been replaced by numbers. The command methods
 * split the call into parameters, check them, and return a code beside an answer text and, where
 * there is a single result, a value. Plot and solve run under a CCommandBudget, and m_horsBudget
 * or Stopped() tells them that it ran out.
 */
#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/calculator/GrapheConsole.h"
#include "core/calculator/ScriptMessages.h"
#include "core/numeric/Matrice.h"
#include "core/species/FormulaHelpers.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kR = 8.314; // J/(mol.K)

// Plot's curve: 50 intervals unless a parameter asks for more; the limit keeps one line from running the
// script language for minutes.
constexpr int kIntervallesTrace = 50;
constexpr int kIntervallesTraceMax = 10000;

// Beyond this many halvings no double is left between the bounds of any interval.
constexpr int kDichotomiesMax = 2200;

// Inline calls are replaced by their value; the count bounds the passes of a line full of failing calls.
constexpr int kPassesMax = 10000;

// The statement forms, in dispatch order after Plot and Solve, then SecondDegre.
enum Chimie : int {
    // These values index both name tables below and the switch of RunChimie, so a new form needs
    // the same place in all of them, ahead of kChimieCount.
    kMasse,
    kEnergieActivation,
    kDeltaRH0,
    kMolaireVersMassique,
    kMassiqueVersMolaire,
    kMomentChimique,
    kChimieCount
};
// Each name ends with its bracket, so only a call matches. Whether the answer carries a unit is
// not decided here but by HasSuffixeF on the whole line.
constexpr const char* kNomsAvecUnite[kChimieCount] = {"Masse_f(",
                                                      "EnergieActivation_f(",
                                                      "DeltaRH0_f(",
                                                      "MolaireVersMassique_f(",
                                                      "MassiqueVersMolaire_f(",
                                                      "MomentChimique_f("};
// The bracket right after the name keeps these apart from the statement forms: "Masse(" is not
// found inside "Masse_f(".
constexpr const char* kNomsEnLigne[kChimieCount] = {
    "Masse(",         "EnergieActivation(", "DeltaRH0(", "MolaireVersMassique(", "MassiqueVersMolaire(",
    "MomentChimique("};

// The cast matters where char is signed: the bytes of an accented letter would be negative there
// and fail the 0x80 test, and the letter would then pass for the end of a name.
bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u >= 0x80;
}

// The first place, ignoring case, where the name stands as a name of its own rather than the end of a
// longer one ("Plot(" in "myplot(" is not the command); -1 when there is none.
int trouveNom(const std::string& text, std::string_view name) {
    // A rejected match restarts the search one character further on. In "myplot(1)+plot(2)" the
    // match at 2 follows a "y" and is refused; the one at 10 follows "+" and is returned.
    for (int pos = FindTextNoCase(text, name); pos >= 0; pos = FindTextNoCase(text, name, pos + 1))
        if (pos == 0 || !isNameChar(text[static_cast<std::size_t>(pos - 1)])) return pos;
    return -1;
}

// For answer texts only. The number itself goes back to the caller through value, without this
// rounding.
std::string f3(double x) {
    return FormatNombre(x, 0, 3);
}

// The equal lengths turn a match at position 0 into equality; without that test "reset2" would
// pass for "reset".
bool egalSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && FindTextNoCase(a, b) == 0;
}

// Both ends are allowed, since a pure substance has a fraction of 0 or 1. NaN fails both
// comparisons and is refused.
bool dans01(double x) {
    return x >= 0.0 && x <= 1.0;
}

} // namespace

// Lets a parameter be an expression as well as a plain number. The value is overwritten even when
// the evaluation fails, so callers must test the result before using it.
bool CCalculateur::EvaluateParametre(const std::string& text, double& value) {
    bool ok = false;
    value = EvaluateExpression(text, ok);
    return ok;
}

// Returns the text to show; code tells how the line ended, and value means something only when
// hasValue is true. The outputs are set first, so they are defined on every return path.
std::string CCalculateur::ExecuteCommande(GrapheConsole& document, const std::string& line, int& code,
                                          bool& hasValue, double& value) {
    code = kCalcOk;
    hasValue = false;
    value = 0.0;
    std::string answer;

    // The names searched for include their bracket, so blanks must go first: "Plot (x, 0..1)" has
    // to become "Plot(x,0..1)" to be recognised.
    std::string compact;
    for (char c : line)
        if (c != ' ' && c != '\t') compact += c;
    std::string w = PrepareLigne(compact, code);
    if (code != kCalcOk) return GetMessageErreur(code);
    // Applies to the statement forms only; inline calls are run with false, because their text is
    // thrown away and just the number is kept.
    const bool unit = HasSuffixeF(w);

    bool handled = true;
    bool plot = false;
    // Names are looked for anywhere in the line, so the order of the tests decides between two of
    // them: a line holding both a plot and a solve call is a plot.
    if (trouveNom(w, "Plot(") >= 0) {
        plot = true;
        code = Tracer(document, w, answer);
    } else if (trouveNom(w, "solve(") >= 0 || trouveNom(w, "résoudre(") >= 0) {
        code = Resoudre(w, answer, hasValue, value);
        // Resoudre writes its own explanation on each failure. Returning here keeps it from being
        // replaced by the general text for the code at the end of the method.
        if (code != kCalcOk) return answer;
    } else {
        handled = false;
        for (int i = 0; i < kChimieCount && !handled; ++i) {
            if (trouveNom(w, kNomsAvecUnite[i]) < 0) continue;
            // The statement form hands over the whole prepared line as the call, whereas an inline
            // call is cut out first with ExtractAppel.
            code = RunChimie(i, w, unit, answer, hasValue, value);
            handled = true;
        }
        if (!handled && trouveNom(w, "SecondDegre(") >= 0) {
            code = SecondDegre(w, answer, hasValue, value);
            handled = true;
        }
        // Only a line that is the word itself: a name holding "raz" or "effacer" is no command.
        if (!handled &&
            (egalSansCasse(w, "reset") || egalSansCasse(w, "raz") || egalSansCasse(w, "effacer"))) {
            ReloadTables();
            // Not a failure, but a signal to the caller that the tables were reloaded; the text
            // shown for it comes from GetMessageErreur like that of the error codes.
            code = kCalcReset;
            handled = true;
        }
    }

    if (!handled) {
        // Inline chemistry calls become their value, at full precision, before the line runs.
        bool found = true;
        // A pass that replaced something is followed by another, and the loop ends normally with
        // the first pass that finds no name left.
        for (int pass = 0; found && pass < kPassesMax; ++pass) {
            found = false;
            for (int i = 0; i < kChimieCount; ++i) {
                // The search starts again from the beginning after each replacement, because the
                // line has changed length and older positions no longer hold.
                for (int pos; (pos = trouveNom(w, kNomsEnLigne[i])) >= 0;) {
                    found = true;
                    const std::string call = ExtractAppel(w, pos);
                    std::string inlineAnswer;
                    bool inlineHasValue = false;
                    double inlineValue = 0.0;
                    const int inlineCode =
                        RunChimie(i, call, false, inlineAnswer, inlineHasValue, inlineValue);
                    // A call that fails says why, rather than vanish from the line and leave the rest to
                    // fail for a reason the user cannot see.
                    if (inlineCode != kCalcOk) {
                        code = inlineCode;
                        return GetMessageErreur(code);
                    }
                    // The length of the extracted call is the exact span to overwrite. The number
                    // written there contains none of the names, which is what lets the inner loop
                    // come to an end.
                    ReplaceTextAt(w, pos, static_cast<int>(call.size()), TexteValeur(inlineValue));
                }
            }
        }

        bool interpretHasValue = false;
        double interpretValue = 0.0;
        // This result stays apart from code: when the interpretation fails, the text it left in
        // answer is returned as it stands, with code still kCalcOk and hasValue false.
        const int r = InterpretValeur(w, answer, interpretHasValue, interpretValue);
        if (r == kCalcOk) {
            answer.erase(std::remove(answer.begin(), answer.end(), ';'), answer.end());
            // An answer containing "True" is reported as a valid expression and gives no value,
            // even if the interpreter supplied one.
            if (answer.find("True") != std::string::npos) {
                answer = "Expression : " + w + " valide";
            } else if (interpretHasValue) {
                hasValue = true;
                value = interpretValue;
            }
        }
    }

    // Tracer is exempt because its own text is more precise, such as which bound could not be read
    // or how many points were computed before the budget ran out.
    if (code != kCalcOk && !plot) return GetMessageErreur(code);
    return answer;
}

// The index must be a Chimie value. The last form is handled by default, so an enumerator added
// without its own case would silently run MomentChimique.
int CCalculateur::RunChimie(int index, const std::string& call, bool unit, std::string& answer,
                            bool& hasValue, double& value) {
    switch (index) {
    case kMasse:
        return Masse(call, unit, answer, hasValue, value);
    case kEnergieActivation:
        return EnergieActivation(call, unit, answer, hasValue, value);
    case kDeltaRH0:
        return DeltaRH0(call, unit, answer, hasValue, value);
    case kMolaireVersMassique:
        return MolaireVersMassique(call, unit, answer, hasValue, value);
    case kMassiqueVersMolaire:
        return MassiqueVersMolaire(call, unit, answer, hasValue, value);
    default:
        return MomentChimique(call, unit, answer, hasValue, value);
    }
}

// Expects a function, a range, then options in any order. The function is turned into a template,
// evaluated at regular abscissas, and the points that could be computed are added to the graph as
// one curve. Graph options and names are sent as they are read, so before the bounds are checked.
int CCalculateur::Tracer(GrapheConsole& document, const std::string& call, std::string& answer) {
    answer = "Tracé de la fonction valide";
    std::vector<std::string> p;
    if (SplitParametres(call, p) < 2) {
        answer = "Il manque des paramètres à la fonction de tracé";
        return kCalcErreurScript;
    }
    std::string g = p[0];
    std::string r = p[1];
    // These words count wherever they stand among the parameters, and take effect before the names
    // and the curve are sent.
    for (const std::string& parametre : p) {
        if (egalSansCasse(parametre, "nouveau")) document.UpdateGraphe(0, 0, {});
        if (egalSansCasse(parametre, "effacer")) document.UpdateGraphe(0, 1, {});
    }
    // "y=2*x" gives the graph the name "y" and leaves "2*x" as the function to evaluate.
    if (g.find('=') != std::string::npos) {
        const std::string nomY = ExtractField(g, "=", 0);
        g = ExtractField(g, "=", 1);
        document.UpdateGraphe(0, 11, nomY);
    }
    // The range may name its variable: "t=0..10" makes it "t" and leaves "0..10" to be split at
    // the dots. A bare "0..10" keeps "x".
    std::string variable = "x";
    if (r.find('=') != std::string::npos) {
        variable = ExtractField(r, "=", 0);
        r = ExtractField(r, "=", 1);
        document.UpdateGraphe(0, 10, variable);
    }

    // A missing bound is no bound: an empty text would read as 0.
    const std::string texteMin = ExtractField(r, "..", 0);
    const std::string texteMax = ExtractField(r, "..", 1);
    double minimum = 0.0;
    double maximum = 0.0;
    // Unlike the bounds of Resoudre, these may be expressions, since they go through
    // EvaluateParametre.
    if (texteMin.empty() || !EvaluateParametre(texteMin, minimum)) {
        answer = "Minimum de la variable non compréhensible";
        return kCalcErreurScript;
    }
    if (texteMax.empty() || !EvaluateParametre(texteMax, maximum)) {
        answer = "Maximum de la variable non compréhensible";
        return kCalcErreurScript;
    }

    int intervalles = kIntervallesTrace;
    for (std::size_t i = 2; i < p.size(); ++i) {
        const std::string& parametre = p[i];
        const std::size_t egal = parametre.find('=');
        if (egal == std::string::npos) continue;
        const std::string mot = parametre.substr(0, egal);
        if (mot != "points" && mot != "Points" && mot != "nb" && mot != "Nb" && mot != "pts" && mot != "Pts")
            continue;
        const int n = ParseEntier(parametre.substr(egal + 1));
        // A count below 1 falls back to the default instead of being raised to 1: points=0 gives
        // 50 intervals, points=200 gives 200, and points=50000 is cut to 10000. If the option is
        // repeated, the last one holds.
        intervalles = n < 1 ? kIntervallesTrace : std::min(n, kIntervallesTraceMax);
    }

    std::vector<std::string> parametresG;
    // A call with two or more parameters must have the variable as one whole parameter. With
    // variable x, "f(x,2)" is accepted and "f(a,b)" refused; "sin(2*x)" has a single parameter and
    // is not checked.
    if (SplitParametres(g, parametresG) >= 2 && !variable.empty() &&
        std::find(parametresG.begin(), parametresG.end(), variable) == parametresG.end()) {
        answer = "Paramètre variable non précisé dans l'appel de la la fonction";
        return kCalcErreurScript;
    }
    // The name is replaced once, as an identifier, so that each point needs only a plain text
    // substitution. Doing that on the name itself would also hit the "x" inside "exp".
    const std::string t = ReplaceIdentifier(g, variable, "$$");

    // Abscissas computed from their index, so that the last one is the maximum itself and rounding never
    // drops it; a range of zero width is one point.
    std::vector<double> xs;
    std::vector<double> ys;
    // Index of the last point, one less than their number: 0..10 with 50 intervals has a step of
    // 0.2 and indices 0 to 50, so 51 points. If the minimum exceeds the maximum the loop below is
    // skipped.
    const int derniere = minimum < maximum ? intervalles : 0;
    CCommandBudget budget(derniere + 1);
    int calcules = 0;
    if (minimum <= maximum) {
        const CommandeEnCours commande(*this, budget);
        const double pas = (maximum - minimum) / intervalles;
        for (int i = 0; i <= derniere; ++i) {
            const double x = i == derniere ? maximum : minimum + i * pas;
            std::string e = t;
            FindReplace(e, "$$", TexteValeur(x), true);
            bool ok = false;
            const double y = EvaluateExpression(e, ok);
            // Must be read right after the evaluation: a point cut short is neither kept nor
            // counted, so calcules holds finished points only.
            if (m_horsBudget) break;
            calcules = i + 1;
            // A point where the function is undefined is left out without stopping the curve, yet
            // it still counts as computed in the progress.
            if (ok) {
                xs.push_back(x);
                ys.push_back(y);
            }
            if (!budget.Continue(calcules)) break;
        }
    }
    if (budget.Stopped()) {
        answer = budget.Message("tracé : " + CompteFait(calcules, "point calculé", "points calculés") +
                                " sur " + std::to_string(derniere + 1));
        // What was computed is shown rather than lost.
        if (xs.empty()) return kCalcErreurScript;
    }
    // Row 0 holds the abscissas and row 1 the ordinates, one column for each point kept.
    matrice points(2, static_cast<int>(xs.size()));
    for (int j = 0; j < static_cast<int>(xs.size()); ++j) {
        points.GetElement(0, j) = xs[static_cast<std::size_t>(j)];
        points.GetElement(1, j) = ys[static_cast<std::size_t>(j)];
    }
    document.AddCourbesMatrice(0, points);
    return budget.Stopped() ? kCalcErreurScript : kCalcOk;
}

// Solves by bisection. The parameters are the equation, its variable, the two bounds and,
// optionally, the number of digits. The function must not have the same sign at both bounds, and
// hasValue becomes true only on success.
int CCalculateur::Resoudre(const std::string& call, std::string& answer, bool& hasValue, double& value) {
    hasValue = false;
    std::vector<std::string> p;
    const int count = SplitParametres(call, p);
    if (count < 4) {
        answer = "Il manque des paramètres pour cette résolution";
        return kCalcErreurScript;
    }
    if (count > 5) {
        answer = "Il y a trop de paramètres pour cette résolution";
        return kCalcErreurScript;
    }
    std::string e = p[0];
    const std::string& v = p[1];
    // The bounds are plain numbers, not expressions.
    double lo = ParseNombre(p[2]);
    double hi = ParseNombre(p[3]);
    const int digits = count == 5 ? ParseEntier(p[4]) : 5;
    // The bounds may be given in either order, but the midpoint tests below rely on lo being the
    // smaller.
    if (hi < lo) std::swap(lo, hi);
    // The precision is relative to the width of the interval: 5 digits on 0..10 stop the search at
    // a width of 0.0001. With 0 digits the tolerance equals the width, no halving is done and the
    // centre is the answer.
    const double tolerance = std::pow(10.0, -digits) * (hi - lo);

    if (e.find('=') == std::string::npos) e += " = 0 ";
    // Moves everything to one side, so that a root is a zero. The brackets protect the signs of
    // the right side: "x^2=3-x" becomes "x^2-(3-x)".
    e = ExtractField(e, "=", 0) + "-(" + ExtractField(e, "=", 1) + ")";
    const std::string a = ReplaceIdentifier(e, v, "$$");

    const std::string echec = "Interprétation de la fonction ou de l'expression non possible";
    // Bisections the tolerance asks for, for the progress shown.
    const int prevues = static_cast<int>(
        std::clamp(std::ceil(std::max(digits, 0) * std::log2(10.0)) + 1.0, 1.0, double{kDichotomiesMax}));
    CCommandBudget budget(prevues);
    const CommandeEnCours commande(*this, budget);
    int iterations = 0;
    // Captures by reference, so the message shows the bounds and the count as they are at the
    // moment of the stop.
    const auto arret = [&] {
        answer = budget.Message(
            "résolution : " + CompteFait(iterations, "dichotomie faite", "dichotomies faites") +
            ", solution entre " + f3(lo) + " et " + f3(hi));
        return kCalcErreurScript;
    };
    // Returns false when x cannot be written as text, when the formula fails, and also when the
    // budget runs out. That is why callers look at budget.Stopped() before blaming the formula.
    const auto f = [&](double x, double& y) {
        const std::string valeur = TexteValeur(x);
        if (valeur.empty()) return false;
        std::string text = a;
        FindReplace(text, "$$", valeur, true);
        bool ok = false;
        y = EvaluateExpression(text, ok);
        return ok;
    };

    double flo = 0.0;
    double fhi = 0.0;
    if (!f(lo, flo) || !f(hi, fhi)) {
        if (budget.Stopped()) return arret();
        answer = echec;
        return kCalcErreurScript;
    }
    // A product of 0 is let through: one bound is then a root already, and the halving closes in
    // on it. With "x" on 0..10, flo is 0, so hi is moved at each step and the interval shrinks
    // towards 0.
    if (flo * fhi > 0.0) {
        answer =
            "La fonction (ou l'expression) a le même signe pour le minimum et le maximum ; la résolution "
            "par dichotomie n'est donc pas possible (essayez, peut-être, de changer les bornes)!";
        return kCalcErreurScript;
    }
    // Set before the loop because the loop may not run at all, for equal bounds or a wide
    // tolerance, and mid is the answer in any case.
    double mid = (lo + hi) / 2.0;
    // Stops at the tolerance, or when no double is left strictly between the bounds (a tolerance below
    // the spacing of doubles would otherwise never be reached).
    for (int i = 0; std::fabs(hi - lo) > tolerance && i < kDichotomiesMax; ++i) {
        mid = (lo + hi) / 2.0;
        if (mid <= lo || mid >= hi) break;
        double fm = 0.0;
        if (!f(mid, fm)) {
            if (budget.Stopped()) return arret();
            answer = echec;
            return kCalcErreurScript;
        }
        // Keeps the half where the sign changes. For x^2-2 on 0..2, flo is -2; at 1 the value is
        // -1, the same sign, so lo becomes 1; at 1.5 it is 0.25, so hi becomes 1.5.
        if (fm * flo > 0.0) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
            fhi = fm;
        }
        if (fhi * flo > 0.0) {
            answer = "Impossible de trouver la solution (si elle existe) !";
            return kCalcErreurScript;
        }
        iterations = i + 1;
        if (!budget.Continue(iterations)) return arret();
    }
    // After at least one halving, mid is one of the two final bounds, so it is no further from the
    // root than their distance. The text is rounded, the value is not.
    answer = "Solution trouvée : " + f3(mid);
    value = mid;
    hasValue = true;
    return kCalcOk;
}

int CCalculateur::Masse(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                        double& value) {
    std::vector<std::string> p;
    if (SplitParametres(call, p) != 1) return kCalcUnParametre;
    // The formula is chemistry, not an expression; one that cannot be read weighs nothing.
    const double m = CalculMasseMolaire(p[0]);
    // Written as a negated comparison so that NaN is refused along with zero and negative masses;
    // isfinite takes care of infinity.
    if (!(m > 0.0) || !std::isfinite(m)) return kCalcErreurParametre1;
    answer = FormatNombreFixe(m, 1);
    if (unit) answer += " g/mol";
    value = m;
    hasValue = true;
    return kCalcOk;
}

// The parameters are T1, T2, k1 and k2, in that order. The result is in J/mol, as kR is, so the
// temperatures must be in kelvin.
int CCalculateur::EnergieActivation(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                                    double& value) {
    std::vector<std::string> p;
    if (SplitParametres(call, p) != 4) return kCalcQuatreParametres;
    double v[4] = {};
    // All four must be strictly positive, for the logarithm and the temperature products to make
    // sense. Adding i to the first code relies on the parameter error codes being consecutive.
    for (int i = 0; i < 4; ++i)
        if (!EvaluateParametre(p[static_cast<std::size_t>(i)], v[i]) || !(v[i] > 0.0))
            return kCalcErreurParametre1 + i;
    const double t1 = v[0];
    const double t2 = v[1];
    // Equal temperatures would divide by zero below. The explanation goes through
    // m_dernierMessage, paired with kCalcMessageDetaille.
    if (t1 == t2) {
        m_dernierMessage = "Les températures doivent être différentes";
        return kCalcMessageDetaille;
    }
    // Arrhenius (or van 't Hoff): ln(k1/k2) = E/R (1/T2 - 1/T1).
    const double e = kR * t1 * t2 * std::log(v[2] / v[3]) / (t1 - t2);
    answer = unit ? FormatNombreFixe(e * 0.001, 1) + " kJ/mol" : FormatNombreFixe(e, 0);
    // Stays in J/mol even when the text is in kJ/mol.
    value = e;
    hasValue = true;
    return kCalcOk;
}

int CCalculateur::DeltaRH0(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                           double& value) {
    // The van 't Hoff relation has the same form as that of Arrhenius, with equilibrium constants
    // in place of rate constants, so the checks and errors are shared too.
    return EnergieActivation(call, unit, answer, hasValue, value);
}

int CCalculateur::MolaireVersMassique(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                                      double& value) {
    std::vector<std::string> p;
    if (SplitParametres(call, p) != 3) return kCalcTroisParametres;
    double x = 0.0;
    double ma = 0.0;
    double mb = 0.0;
    if (!EvaluateParametre(p[0], x) || !dans01(x)) return kCalcErreurParametre1;
    if (!EvaluateParametre(p[1], ma) || !(ma > 0.0)) return kCalcErreurParametre2;
    if (!EvaluateParametre(p[2], mb) || !(mb > 0.0)) return kCalcErreurParametre3;
    // Mass of A over total mass, for one mole of mixture. With x = 0.5 and molar masses 18 and 46:
    // 9 / (9 + 23) = 0.281. The denominator cannot be 0, as both masses are positive and x lies in
    // 0..1.
    const double w = x * ma / (x * ma + (1.0 - x) * mb);
    answer = unit ? "Fraction massique en A :" + f3(w) : f3(w);
    value = w;
    hasValue = true;
    return kCalcOk;
}

int CCalculateur::MassiqueVersMolaire(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                                      double& value) {
    std::vector<std::string> p;
    if (SplitParametres(call, p) != 3) return kCalcTroisParametres;
    double w = 0.0;
    double ma = 0.0;
    double mb = 0.0;
    if (!EvaluateParametre(p[0], w) || !dans01(w)) return kCalcErreurParametre1;
    if (!EvaluateParametre(p[1], ma) || !(ma > 0.0)) return kCalcErreurParametre2;
    if (!EvaluateParametre(p[2], mb) || !(mb > 0.0)) return kCalcErreurParametre3;
    // The inverse of MolaireVersMassique, counting moles in one gram: 0.28125 with masses 18 and
    // 46 gives 0.015625 for A and as much for B, hence 0.5.
    const double x = (w / ma) / (w / ma + (1.0 - w) / mb);
    answer = unit ? "Fraction molaire en A :" + f3(x) : f3(x);
    value = x;
    hasValue = true;
    return kCalcOk;
}

// The parameters are the total amount, the overall fraction, then the fractions in phases 1 and 2.
// The result is the amount of phase 1; phase 2 has the rest.
int CCalculateur::MomentChimique(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                                 double& value) {
    std::vector<std::string> p;
    if (SplitParametres(call, p) != 4) return kCalcQuatreParametres;
    double n = 0.0;
    double x = 0.0;
    double x1 = 0.0;
    double x2 = 0.0;
    if (!EvaluateParametre(p[0], n) || !(n > 0.0)) return kCalcErreurParametre1;
    if (!EvaluateParametre(p[1], x) || !dans01(x)) return kCalcErreurParametre2;
    if (!EvaluateParametre(p[2], x1) || !dans01(x1)) return kCalcErreurParametre3;
    if (!EvaluateParametre(p[3], x2) || !dans01(x2)) return kCalcErreurParametre4;
    if (x1 == x2) {
        m_dernierMessage = "Les fractions molaires (massiques) des phases 1 et 2 doivent être différentes";
        return kCalcMessageDetaille;
    }
    // Outside this range the lever rule would give a negative amount or more than the total. The
    // min and max allow the phases to be given in either order.
    if (x < std::min(x1, x2) || x > std::max(x1, x2)) {
        m_dernierMessage =
            "La fraction molaire(massique) du système doit être comprise entre celles des phases 1 et 2";
        return kCalcMessageDetaille;
    }
    // Lever rule.
    const double q1 = n * (x2 - x) / (x2 - x1);
    answer = unit ? "Quantité de matière (ou masse) de la phase 1 : " + f3(q1) : f3(q1);
    value = q1;
    hasValue = true;
    return kCalcOk;
}

// Answers with text only, since there may be two roots or none: hasValue stays false and value is
// left untouched. An equation without a real root still returns kCalcOk.
int CCalculateur::SecondDegre(const std::string& call, std::string& answer, bool& hasValue, double& value) {
    (void)value;
    hasValue = false;
    std::vector<std::string> p;
    if (SplitParametres(call, p) != 3) return kCalcTroisParametres;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (!EvaluateParametre(p[0], a)) return kCalcErreurParametre1;
    if (!EvaluateParametre(p[1], b)) return kCalcErreurParametre2;
    if (!EvaluateParametre(p[2], c)) return kCalcErreurParametre3;
    const double delta = b * b - 4.0 * a * c;
    // The cases with a equal to 0 must come first, because the later ones divide by 2a. For 1, -3,
    // 2 the discriminant is 9 - 8 = 1 and the roots are 2 and 1; for 1, 2, 1 it is 0 and the
    // double root is -1.
    if (a == 0.0 && b == 0.0)
        answer = "Comme équation du second degré, on a fait mieux !";
    else if (a == 0.0)
        answer = "x = " + f3(-c / b);
    else if (delta == 0.0)
        answer = "Racine double x = " + f3(-b / (2.0 * a));
    else if (delta < 0.0)
        answer = "Pas de racine";
    else
        answer = "x = " + f3((std::sqrt(delta) - b) / (2.0 * a)) +
                 " ou x = " + f3((-b - std::sqrt(delta)) / (2.0 * a));
    return kCalcOk;
}
