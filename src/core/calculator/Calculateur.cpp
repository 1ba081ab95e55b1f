/*
 * Turns what a user types into script text, runs it through one CParser and gives back an answer,
 * a code and, where there is one, a number. Lines go through Interpret, which picks between
 * definition, assignment and expression; bare values go through EvaluateExpression, which charges
 * its steps to the command budget in force. Both first try the text with real division forced,
 * then as typed. Construction loads the stored constants and functions through these same two
 * paths, so the tables and the parser must exist before the load starts.
 */
#include "core/calculator/Calculateur.h"

#include "core/app/LogFile.h"

#include "core/calculator/CommandBudget.h"
#include "core/calculator/Parser.h"
#include "core/calculator/ScriptCompiled.h"
#include "core/calculator/ScriptFrame.h"
#include "core/calculator/ScriptMessages.h"
#include "core/calculator/TablesCalculateur.h"
#include "core/app/LogFile.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <utility>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Calls the callback with the index of every character that lies outside string and character literals.
template <typename Callback> void horsLitteraux(const std::string& text, Callback callback) {
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            // A backslash skips the next character, so an escaped quote does not end the literal.
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        callback(i);
    }
}

// Users write powers as x^2: in their formulas "^" is the language's "**" ("^=" stays an operator).
std::string puissances(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t copied = 0;
    horsLitteraux(text, [&](std::size_t i) {
        // Everything since the last replaced "^" is copied in one piece: "x^2+y^3" becomes
        // "x**2+y**3".
        if (text[i] != '^' || (i + 1 < text.size() && text[i + 1] == '=')) return;
        out.append(text, copied, i - copied);
        out += "**";
        copied = i + 1;
    });
    out.append(text, copied);
    return out;
}

// A French user writes 0,5 for 0.5. A comma between two digits outside every bracket cannot separate
// arguments, so it is read as a decimal comma there; inside a call's brackets it stays a separator.
std::string virgulesDecimales(const std::string& text) {
    std::string out = text;
    long depth = 0;
    // One character replaces another, so an index into text is also valid in out. "0,5*x" becomes
    // "0.5*x", while "f(1,5)" keeps its comma because depth is 1 there.
    horsLitteraux(text, [&](std::size_t i) {
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == ',' && depth == 0 && i > 0 && i + 1 < text.size() && isDigit(text[i - 1]) &&
            isDigit(text[i + 1]))
            out[i] = '.';
    });
    return out;
}

bool estVide(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A console line may end its expression with ";" as a statement would.
std::string sansPointVirguleFinal(std::string text) {
    while (!text.empty() && (text.back() == ';' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// Looks at the first output line only, in any letter case; no output means no error.
bool contientErreur(const std::vector<std::string>& output) {
    return !output.empty() && FindTextNoCase(output[0], "Error") >= 0;
}

ScriptRunOptions optionsScript() {
    return {};
}

ScriptRunOptions optionsExpression() {
    ScriptRunOptions options;
    options.expressionMode = true;
    return options;
}

// A name the assignment form reads as one variable.
bool nomVariable(const std::string& nom) {
    // Bytes from 0x80 up are let through so that accented letters can be part of a name. Brackets,
    // spaces, "=" and ";" are refused, which keeps a stored name from adding code to the
    // assignment built from it.
    if (nom.empty() || std::isdigit(static_cast<unsigned char>(nom[0]))) return false;
    return std::all_of(nom.begin(), nom.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; });
}

// Returns a reference to the pointer, so SetCalculateur can write through it and GetCalculateur
// can read it.
CCalculateur*& installed() {
    static CCalculateur* calculateur = nullptr;
    return calculateur;
}

} // namespace

// A null source is replaced by an empty one, so m_tables can be used without a test. The load
// comes last because it runs definitions through m_parser.
CCalculateur::CCalculateur(std::unique_ptr<SourceTablesCalculateur> tables, ScriptFrame* frame)
    : m_tables(tables ? std::move(tables) : std::make_unique<TablesCalculateurVides>()),
      m_parser(frame ? std::make_unique<CParser>(*frame) : std::make_unique<CParser>()) {
    LoadTables(true, true);
}

// Defined here, where CParser is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CCalculateur::~CCalculateur() = default;

void CCalculateur::LoadTables(bool constantes, bool fonctions) {
    if (constantes) LoadConstantes();
    if (fonctions) LoadFonctions();
}

void CCalculateur::LoadConstantes() {
    m_nomsConstantes.clear();
    m_valeursConstantes.clear();
    m_idsConstantes.clear();
    // A failed read may have left some rows behind, so the three lists are emptied again.
    if (m_tables->ListConstantes(m_nomsConstantes, m_valeursConstantes, m_idsConstantes) < 0) {
        m_nomsConstantes.clear();
        m_valeursConstantes.clear();
        m_idsConstantes.clear();
        return;
    }
    // Names and values are paired by index; a longer list has its surplus ignored.
    const std::size_t count = std::min(m_nomsConstantes.size(), m_valeursConstantes.size());
    // A value is an expression, not a script, and the whole load shares one budget: a collection of
    // endless values must not hold start-up.
    CommandLimits limites = GetCommandLimits();
    limites.steps = std::min(limites.steps, kEtapesConstantes);
    limites.time = std::min(limites.time, kDureeConstantes);
    CCommandBudget budget(static_cast<int>(count), limites);
    // From here to the end of the function, EvaluateExpression draws on this budget; the
    // destructor puts the previous one back.
    CommandeEnCours enCours(*this, budget);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& nom = m_nomsConstantes[i];
        const std::string& valeur = m_valeursConstantes[i];
        // Once the budget has ended, the remaining rows are still visited, so that each one gets
        // its log line.
        if (budget.Stopped()) {
            AppLog(
                "Constante ignorée : " + nom + " = " + valeur + " (" +
                budget.Message(CompteFait(static_cast<int>(i), "constante chargée", "constantes chargées")) +
                ")");
            continue;
        }
        bool ok = false;
        // A refused name leaves ok false, so the test below stops before ExecuteLigne. For k with
        // the value "2^3", x is 8 and the line run is "k=(8.0)".
        const double x = nomVariable(nom) ? EvaluateExpression(valeur, ok) : 0.0;
        // The name is checked and the value written as a number: the assignment runs nothing of the file.
        if (!ok || ExecuteLigne(nom + "=" + TexteValeur(x)) != kCalcOk)
            AppLog("Constante ignorée : " + nom + " = " + valeur);
        budget.Continue(static_cast<int>(i + 1));
    }
}

void CCalculateur::Oublie(const std::string& nom) {
    ScriptFrame& frame = m_parser->Frame();
    const int index = frame.FindVariable(nom);
    // The slot stays in the frame and only its value is reset, so the positions of other variables
    // do not move. An unknown name does nothing.
    if (index >= 0) frame.SlotAt(index) = ScriptValue();
}

void CCalculateur::LoadFonctions() {
    const int count =
        m_tables->ListFonctions(m_idsFonctions, m_nomsFonctions, m_typesFonctions, m_actionsFonctions,
                                m_syntaxesFonctions, m_descriptionsFonctions, m_aidesFonctions,
                                m_appelsFonctions, m_definitionsFonctions, m_auteursFonctions);
    if (count < 0) return;
    // Only these three columns are read below, so the shortest of them sets the number of rows.
    const std::size_t rows =
        std::min({m_actionsFonctions.size(), m_appelsFonctions.size(), m_definitionsFonctions.size()});
    for (std::size_t i = 0; i < rows; ++i) {
        if (m_actionsFonctions[i] != 1) continue;
        // The stored body is a user formula: "^" is a power there as everywhere the user writes formulas.
        if (ExecuteLigne("function " + m_appelsFonctions[i] + " {return " + puissances(m_definitionsFonctions[i]) +
                         " ;} ;") != kCalcOk)
            AppLog("Fonction ignorée : " + m_appelsFonctions[i] + " = " + m_definitionsFonctions[i]);
    }
}

int CCalculateur::Interpret(const std::string& text, std::string& answer) {
    bool hasValue = false;
    double value = 0.0;
    return InterpretValeur(text, answer, hasValue, value);
}

int CCalculateur::InterpretValeur(const std::string& text, std::string& answer, bool& hasValue,
                                  double& value) {
    std::string rewritten;
    // Worked out ahead of the first try only to know whether the second would differ: "1/2"
    // becomes "1*1.0/2", so a refusal is followed by a run of "1/2" as typed.
    ForceDivisionReelle(text, rewritten);
    FindReplace(rewritten, "log10.0", "log10", true);
    // An exception, unlike a returned code, leads to the second try even when both texts are
    // equal.
    try {
        const int code = InterpretOnce(text, answer, true, hasValue, value);
        if (code == kCalcOk) return code;
        // The same text again would give the same failure and run its side effects twice.
        if (rewritten == text) return code;
    } catch (const std::exception&) {
        // The text as typed is tried below.
    }
    try {
        return InterpretOnce(text, answer, false, hasValue, value);
    } catch (const std::exception& e) {
        // An exception from the second try goes no further: its message becomes the answer, with
        // code 1.
        answer = e.what();
        hasValue = false;
        return kCalcErreurScript;
    }
}

int CCalculateur::InterpretOnce(const std::string& text, std::string& answer, bool forceDivision,
                                bool& hasValue, double& value) {
    // The outputs are reset on entry, so a failed first try leaves nothing behind for the second.
    answer.clear();
    hasValue = false;
    value = 0.0;
    std::string t = text;
    if (forceDivision) {
        ForceDivisionReelle(text, t);
        FindReplace(t, "log10.0", "log10", true);
    }
    if (t.empty()) return kCalcOk;

    // w is the copy padded for use as a statement; t stays unpadded for the expression case at the
    // end.
    std::string w = t;
    FindReplaceNoCase(w, "Fonction", "function", true);
    // The positions are taken before the padding below shifts the text. That does no harm, since
    // only presence and relative order are used.
    const int e = FindText(w, "=");
    const int p = FindText(w, "(");
    const int f = FindTextNoCase(w, "function");
    if (w.find(';') == std::string::npos) w += " ; ";
    FindReplaceNoCase(w, "function", "function ", true);
    FindReplace(w, "{", " { ", true);
    FindReplace(w, "}", " } ", true);
    FindReplaceNoCase(w, "return", "return ", true);

    std::vector<std::string> output;
    if (f >= 0) {
        // A definition in the language's own syntax: "^" keeps its exclusive-or meaning there.
        m_parser->Parse(w, &output, optionsScript());
        const int code = contientErreur(output) ? kCalcErreurDefinition : kCalcOk;
        std::string body = ExtractBetween(w, "{", "}", 0);
        body.erase(std::remove(body.begin(), body.end(), ';'), body.end());
        // A definition that prints nothing is echoed as its head, "=" and its body without
        // semicolons; otherwise the first output line is the answer.
        answer = output.empty() ? ExtractBetween(w, "unction", "{", 0) + " = " + body : output[0];
        return code;
    }
    // A bracket before the "=" marks a function: "f(x)=x^2" has p=1 and e=4. In "a=(1+2)*3" p is 2
    // and e is 1, so it falls through to the assignment case.
    if (e > 0 && p > 0 && p < e) {
        const std::string head = ExtractField(w, "=", 0);
        const std::string body = ExtractField(w, "=", 1);
        // "f(x)=x^2" is run as "function f(x) { return x**2 ; };", the semicolon coming from the
        // padding above.
        m_parser->Parse("function " + head + " { return " + puissances(virgulesDecimales(body)) + "};",
                        &output, optionsScript());
        if (contientErreur(output)) {
            answer = "Erreur dans la définition de la fonction : " + head;
            return kCalcErreurDefinition;
        }
        answer = head + " = " + body;
        answer.erase(std::remove(answer.begin(), answer.end(), ';'), answer.end());
        return kCalcOk;
    }
    if (e > 0) {
        // Printing the assignment stores the value and shows it in one run: "a=2^3" runs as "print
        // a=2**3 ; ", and the printed text goes after "a = ".
        const int code =
            m_parser->Parse("print " + puissances(virgulesDecimales(w)), &output, optionsScript());
        const std::string printed = output.empty() ? std::string() : output[0];
        answer = ExtractField(w, "=", 0) + " = " + printed;
        // The assigned value, as printed: the answer itself begins with the variable's name.
        if (code == kCalcOk && !printed.empty() &&
            (isDigit(printed[0]) || printed[0] == '-' || printed[0] == '.')) {
            hasValue = true;
            value = ParseNombre(printed);
        }
        return code;
    }

    ScriptValue result;
    // Expression mode already reads "^" as a power, so puissances is not applied; the final ";"
    // goes because this is not a statement.
    const int code =
        m_parser->Parse(sansPointVirguleFinal(virgulesDecimales(t)), &output, optionsExpression(), &result);
    const std::string first = output.empty() ? std::string() : output[0];
    if (code != kCalcOk || contientErreur(output)) {
        // Only what follows the first colon is kept as the message; without a colon the whole line
        // is.
        const std::size_t colon = first.find(':');
        answer = colon == std::string::npos ? first : first.substr(colon + 1);
        return code;
    }
    answer = first;
    // An infinite or NaN result still shows its printed text, but is not reported as a number.
    if (result.IsNumber() && std::isfinite(result.Number())) {
        hasValue = true;
        value = result.Number();
    }
    return code;
}

int CCalculateur::ExecuteLigne(const std::string& text) {
    std::string answer;
    return Interpret(text, answer);
}

// Result codes are dropped, so a line that fails does not stop the ones after it.
void CCalculateur::ExecuteLignes(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        ExecuteLigne(line);
}

double CCalculateur::EvaluateExpression(const std::string& text, bool& ok) {
    ok = false;
    // Cleared on every call, so HorsBudget speaks of the latest evaluation only.
    m_horsBudget = false;
    if (estVide(text)) {
        ok = true;
        return 0.0;
    }
    {
        ScriptRunOptions options = optionsExpression();
        // The run may use no more steps than the command has left, however high the usual limit
        // is.
        if (m_commande) options.maxSteps = std::min(options.maxSteps, m_commande->StepsLeft());
        ScriptValue result;
        std::int64_t steps = 0;
        // When this returns true its outcome is final: the steps are charged even if the value is
        // then refused, and the parser below is not tried.
        if (CallCompiledText(m_parser->Frame(), text, options, result, steps)) {
            if (m_commande) m_commande->Spend(steps);
            if (!result.IsNumber() || !std::isfinite(result.Number())) return 0.0;
            ok = true;
            return result.Number();
        }
    }
    // For "0,5/x" the candidates are "0.5*1.0/x", then "0.5/x". Without a division the two are
    // equal and the second is skipped.
    const std::string expression = sansPointVirguleFinal(virgulesDecimales(text));
    std::string forced;
    ForceDivisionReelle(expression, forced);
    FindReplace(forced, "log10.0", "log10", true);
    for (const std::string* candidate : {static_cast<const std::string*>(&forced), &expression}) {
        if (candidate == &expression && forced == expression) break;
        // An exception counts as a refusal: the empty handler lets the loop go on to the next
        // candidate.
        try {
            std::vector<std::string> output;
            ScriptValue result;
            ScriptRunOptions options = optionsExpression();
            // Read again for each candidate, since the first one has already spent part of the
            // budget.
            if (m_commande) options.maxSteps = std::min(options.maxSteps, m_commande->StepsLeft());
            const int code = m_parser->Parse(*candidate, &output, options, &result);
            if (m_commande) m_commande->Spend(m_parser->LastSteps());
            if (code != kCalcOk) {
                // The same work again would only spend the budget a second time.
                if (!output.empty() && FindText(output[0], kMsgTropDEtapes) >= 0) {
                    // Tells a caller with many points to evaluate that going on is pointless.
                    m_horsBudget = true;
                    if (m_commande) m_commande->StepsExhausted();
                    break;
                }
                continue;
            }
            // A value that is not a finite number is no answer for a numeric field.
            if (!result.IsNumber() || !std::isfinite(result.Number())) continue;
            ok = true;
            return result.Number();
        } catch (const std::exception&) {
        }
    }
    return 0.0;
}

// The budget in force before is remembered, so a command started inside another hands the outer
// budget back when it ends. Such objects must therefore be destroyed in reverse order of creation.
CCalculateur::CommandeEnCours::CommandeEnCours(CCalculateur& calculateur, CCommandBudget& budget)
    : m_calculateur(calculateur), m_precedente(std::exchange(calculateur.m_commande, &budget)) {}

CCalculateur::CommandeEnCours::~CommandeEnCours() {
    m_calculateur.m_commande = m_precedente;
}

void SetCalculateur(CCalculateur* calculateur) {
    installed() = calculateur;
}

CCalculateur& GetCalculateur() {
    if (CCalculateur* calculateur = installed()) return *calculateur;
    // Built on the first call made with nothing installed, and kept until the program ends. An
    // evaluator installed later takes over for new calls, but a reference obtained earlier still
    // points to this one.
    static CCalculateur fallback;
    return fallback;
}
