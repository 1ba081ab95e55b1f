/*
 * Evaluates typed formulas by recursive descent, computing the value while reading, without
 * building a tree. Calculation resets the reading state, then expression, term, power,
 * signedFactor and factor call one another from the loosest to the tightest operator, sharing
 * m_position. Arithmetic that has no value leaves a message and reading goes on, whereas text that
 * cannot be read stops it and is reported by position. The constants stay in the parser from one
 * calculation to the next. The free functions translate formulas with named quantities into this
 * notation and test whether they can be read.
 */
#include "core/calculator/FormulaParser.h"
#include "core/calculator/FormulePerso.h"

#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <iterator>
#include <string_view>

namespace {

// The index is the case number in AppliquerFonctionFormule, so both must change together. factor()
// takes the first name that matches, hence SINH, COSH and TANH must stand before SIN, COS and TAN.
constexpr const char* kFunctionNames[] = {"",       "ABS", "SQR", "SINH", "COSH",   "TANH",   "ARCTAN",
                                          "LN",     "LOG", "EXP", "SIN",  "COS",    "TAN",    "ARCSIN",
                                          "ARCCOS", "INT", "RAD", "DEG",  "ARSINH", "ARCOSH", "ARTANH"};
constexpr int kFunctionCount = static_cast<int>(std::size(kFunctionNames));

// Letters of the constants 1 to 9.
constexpr char kConstantLetters[] = "BFGHJKMNU";

constexpr const char* kRefused = " (une erreur a été interceptée)";
constexpr const char* kDivisionByZero = " (division par zéro)";
constexpr const char* kNoRoot = " (pas de racine d'un nombre négatif)";
constexpr const char* kTooDeep = " (formule trop imbriquée)";

// Nesting of parentheses and function calls; far beyond any typed formula, well within the stack.
constexpr int kMaxDepth = 256;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

// Counts the empty entry 0, so the usable indexes go from 1 to this number minus 1.
int NbFonctionsFormule() {
    return kFunctionCount;
}

const char* NomFonctionFormule(int index) {
    return index > 0 && index < kFunctionCount ? kFunctionNames[index] : "";
}

CFormulaParser::CFormulaParser() = default;

// Returns the index stored, or 0 after a message when it is outside 1 to 9.
int CFormulaParser::SetFunctConst(int index, double value) {
    if (index < 1 || index > 9) {
        ShowMessage("Erreur de programme dans SetFunctConst()", MessageKind::error);
        return 0;
    }
    m_constants[static_cast<std::size_t>(index)] = value;
    return index;
}

double CFormulaParser::GetFunctConst(int index) const {
    return index >= 1 && index <= 9 ? m_constants[static_cast<std::size_t>(index)] : 0.0;
}

// Two kinds of failure come back. A position above 0 marks the first character left unread,
// counted from 1 in the trimmed text; a position of 0 with a text means that an operation was
// refused or an exception caught. Callers need both to judge the value, as FormuleDefinie does.
double CFormulaParser::Calculation(std::string formula, double x, int& errorPosition,
                                   std::string& errorText) {
    try {
        m_errorText.clear();
        m_formula = trimmed(formula);
        // A tiny x in place of 0 lets formulas with a limit there be computed: SIN(X)/X gives 1
        // instead of a division by zero.
        m_x = x == 0.0 ? 1e-99 : x;
        m_position = 0;
        m_depth = 0;
        m_tooDeep = false;
        nextChar();
        const double value = expression();
        if (!atEnd()) {
            errorPosition = static_cast<int>(m_position);
            errorText = "Erreur à la position " + std::to_string(m_position) + m_errorText + " !";
        } else {
            errorPosition = 0;
            errorText = m_errorText;
        }
        return value;
    } catch (const std::exception& e) {
        errorPosition = 0;
        errorText = "Erreur de calcul : " + std::string(e.what()).substr(0, 255);
        return 0.0;
    }
}

// m_position counts from 1: the current character is m_formula[m_position - 1], and 0 means that
// nothing has been read yet. Blanks are skipped here, but not tabs inside the formula.
void CFormulaParser::nextChar() {
    do {
        ++m_position;
    } while (!atEnd() && m_formula[m_position - 1] == ' ');
}

// Operators of equal rank apply from left to right: "5-2-1" is 2.
double CFormulaParser::expression() {
    double value = term();
    while (!atEnd() && (current() == '+' || current() == '-')) {
        const char op = current();
        nextChar();
        const double right = term();
        value = op == '+' ? value + right : value - right;
    }
    return value;
}

double CFormulaParser::term() {
    double value = power();
    while (!atEnd() && (current() == '*' || current() == '/')) {
        const char op = current();
        nextChar();
        const double right = power();
        // A refused division keeps the left value and goes on, so an unreadable character further
        // along is still found.
        if (op == '*')
            value *= right;
        else if (right != 0.0)
            value /= right;
        else
            refuse(kDivisionByZero);
    }
    return value;
}

// The sign belongs to the operand and powers group from the left: "-2^2" is 4, "2^-1" is 0.5 and
// "2^3^2" is 64. After a refusal the base stays as it was.
double CFormulaParser::power() {
    double base = signedFactor();
    while (!atEnd() && current() == '^') {
        nextChar();
        const double exponent = signedFactor();
        const bool whole = std::isfinite(exponent) && std::trunc(exponent) == exponent;
        // A negative base has a real power only for a whole exponent, and 0 only for a positive one.
        if (base > 0.0 || (base < 0.0 && whole) || (base == 0.0 && exponent > 0.0)) {
            const double result = std::pow(base, exponent);
            // An infinite result from finite operands is an overflow, as in "10^400".
            if (std::isinf(result) && std::isfinite(base) && std::isfinite(exponent))
                refuse(kRefused);
            else
                base = result;
        } else {
            refuse(kNoRoot);
        }
    }
    return base;
}

double CFormulaParser::signedFactor() {
    if (!atEnd() && current() == '-') {
        nextChar();
        return -factor();
    }
    return factor();
}

double CFormulaParser::factor() {
    if (atEnd()) return 0.0;
    // Bounds the recursion before the stack does. Each nested factor counts, so "SIN(1)" uses
    // three levels: the function, the parenthesis and the number. Nothing is consumed on refusal.
    if (m_depth >= kMaxDepth) {
        m_tooDeep = true;
        m_errorText = kTooDeep;
        return 0.0;
    }
    // The destructor lowers the depth on each return below and also when an exception passes
    // through.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_depth);

    const char c = current();
    if (isDigit(c) || c == '.') return number();
    if (c == '(') {
        nextChar();
        const double value = expression();
        // A closing parenthesis missing at the end of the formula is accepted: "(1+2" gives 3.
        if (!atEnd() && current() == ')') nextChar();
        return value;
    }
    const char u = upper(c);
    if (u == 'X') {
        nextChar();
        return m_x;
    }
    for (int i = 0; i < 9; ++i) {
        if (u == kConstantLetters[i]) {
            nextChar();
            return m_constants[static_cast<std::size_t>(i + 1)];
        }
    }
    const std::size_t start = m_position - 1;
    for (int f = 1; f < kFunctionCount; ++f) {
        const std::string_view name = kFunctionNames[f];
        // Keeps the comparison below from reading past the end of the formula.
        if (start + name.size() > m_formula.size()) continue;
        bool equal = true;
        for (std::size_t k = 0; k < name.size() && equal; ++k)
            equal = upper(m_formula[start + k]) == name[k];
        if (!equal) continue;
        // This is the position of the name's last letter, and nextChar then steps to what follows:
        // for "SIN(X)" it goes from 3 to 4, the parenthesis.
        m_position = start + name.size();
        nextChar();
        // The argument is a single factor, so parentheses are optional and the function binds
        // tighter than any operator: "SQR 4^2" is the square root of 4, squared.
        return applyFunction(f, factor());
    }
    // The character is left unread, so Calculation finds it and reports its position: 3 for "2+?".
    return 0.0;
}

double CFormulaParser::number() {
    // The digits and points of one number; a blank ends it, so that "2 3" leaves the 3 unread.
    const std::size_t start = m_position - 1;
    // m_position, counted from 1, is also the index just after the first character. For "12.5+1"
    // end reaches 4, and nextChar then moves to position 5, the "+".
    std::size_t end = m_position;
    while (end < m_formula.size() && (isDigit(m_formula[end]) || m_formula[end] == '.'))
        ++end;
    m_position = end;
    nextChar();
    return ParseNombre(std::string_view(m_formula).substr(start, end - start));
}

double CFormulaParser::applyFunction(int index, double a) {
    bool refusee = false;
    const double value = AppliquerFonctionFormule(index, a, refusee);
    if (refusee) refuse(kRefused);
    return value;
}

// A break means refusal: refusee is set and the argument comes back unchanged. An index without a
// case returns the argument with no refusal.
double AppliquerFonctionFormule(int index, double a, bool& refusee) {
    refusee = false;
    switch (index) {
    case 1:
        return std::fabs(a);
    case 2:
        if (a < 0.0) break;
        return std::sqrt(a);
    case 3:
        return std::sinh(a);
    case 4:
        return std::cosh(a);
    case 5:
        return std::tanh(a);
    case 6:
        return std::atan(a);
    case 7:
        // Zero passes and gives minus infinity with no refusal; FormuleDefinie turns that down
        // later because it is not finite.
        if (a < 0.0) break;
        return std::log(a);
    case 8:
        if (a < 0.0) break;
        return std::log10(a);
    case 9: {
        const double value = std::exp(a);
        // Refuses an overflow, as for 1000, but lets an argument that is already infinite through.
        if (std::isinf(value) && !std::isinf(a)) break;
        return value;
    }
    case 10:
        return std::sin(a);
    case 11:
        return std::cos(a);
    case 12:
        if (std::cos(a) == 0.0) break;
        return std::tan(a);
    case 13:
        if (std::fabs(a) > 1.0) break;
        return std::asin(a);
    case 14:
        if (std::fabs(a) > 1.0) break;
        return std::acos(a);
    case 15:
        // Cuts towards zero: -2.7 gives -2.
        return std::trunc(a);
    case 16:
        return a * 0.017453292519943295;
    case 17:
        return a * 57.29577951308232;
    // The library forms of ln(a + sqrt(a^2 + 1)), ln(a + sqrt(a^2 - 1)) and ln((1 + a) / (1 - a)) / 2, which
    // keep their precision where the written forms cancel or overflow (ARSINH of -1e9 would be ln 0).
    case 18:
        return std::asinh(a);
    case 19:
        if (a < 1.0) break;
        return std::acosh(a);
    case 20:
        if (std::fabs(a) > 1.0) break;
        return std::atanh(a);
    default:
        return a;
    }
    refusee = true;
    return a;
}

// Replaces each known name by its text, ignoring case, and keeps function names. With "T" standing
// for "(X)", "2*SIN(t)" becomes "2*SIN((X))". Any other name, even X or a constant letter missing
// from the list, ends the work with false and is put in inconnu. Both outputs are cleared first,
// so neither may be the same string as formule.
bool TraduireFormulePerso(const std::string& formule,
                          const std::vector<std::pair<std::string, std::string>>& remplacements, std::string& texte,
                          std::string& inconnu) {
    texte.clear();
    inconnu.clear();
    std::string sortie;
    // The cast matters: isalpha and its relatives are undefined for negative values other than
    // EOF, which bytes of accented letters can be.
    const auto lettre = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    const auto suite = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    std::size_t i = 0;
    while (i < formule.size()) {
        const char c = formule[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            // A number and whatever sticks to it ("1e5"): the parser judges it.
            const std::size_t debut = i;
            while (i < formule.size() && (suite(formule[i]) || formule[i] == '.'))
                ++i;
            sortie.append(formule, debut, i - debut);
            continue;
        }
        if (!lettre(c)) {
            sortie += c;
            ++i;
            continue;
        }
        const std::size_t debut = i;
        while (i < formule.size() && suite(formule[i]))
            ++i;
        const std::string nom = formule.substr(debut, i - debut);
        const auto egal = [&](const std::string& autre) {
            return nom.size() == autre.size() &&
                   std::equal(nom.begin(), nom.end(), autre.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                   });
        };
        // The list comes before the function names, so an entry may take over one of them, and the
        // first matching entry wins. The inserted text is not scanned again.
        const auto it = std::find_if(remplacements.begin(), remplacements.end(),
                                     [&](const auto& r) { return egal(r.first); });
        if (it != remplacements.end()) {
            sortie += it->second;
            continue;
        }
        bool fonction = false;
        for (int f = 1; f < kFunctionCount && !fonction; ++f)
            fonction = egal(kFunctionNames[f]);
        if (!fonction) {
            inconnu = nom;
            return false;
        }
        sortie += nom;
    }
    texte = std::move(sortie);
    return true;
}

// Tries the formula with arbitrary values, 1.1 to 1.9 for the constants and 1.3 for x. The
// position alone decides, so a formula that is refused at these values, such as LN(-1), still
// counts as readable.
bool FormulePersoLisible(const std::string& formule,
                         const std::vector<std::pair<std::string, std::string>>& remplacements) {
    std::string texte, inconnu;
    if (formule.find_first_not_of(' ') == std::string::npos) return false;
    if (!TraduireFormulePerso(formule, remplacements, texte, inconnu)) return false;
    CFormulaParser parser;
    for (int k = 1; k <= 9; ++k)
        parser.SetFunctConst(k, 1.0 + 0.1 * k);
    int position = 0;
    std::string erreur;
    parser.Calculation(texte, 1.3, position, erreur);
    return position == 0;
}

std::string MessageFormuleIllisible(const std::string& formule) {
    return "Erreur dans l'interprétation de la formule : " + formule + " !";
}

std::string MessageFormuleCachee(const std::string& formule) {
    return "La formule " + formule + " utilise une grandeur cachée en mode élève : elle n'est pas tracée !";
}

// The last test catches what the parser does not refuse, such as LN(0), which is minus infinity
// with no error text.
bool FormuleDefinie(double valeur, int errorPosition, const std::string& errorText) {
    return errorPosition == 0 && errorText.empty() && std::isfinite(valeur);
}

std::string MessageFormuleIndefinie(const std::string& formule) {
    return "La formule " + formule + " n'est définie en aucun point de la courbe : rien n'est tracé !";
}
