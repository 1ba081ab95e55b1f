/*
 * Prepares the text of calculator lines for the script language and writes numbers as script text.
 * PrepareLigne is the entry for a line: it counts the parentheses, then replaces name aliases by
 * canonical names. ExtractAppel and SplitParametres cut a call and its arguments out of a text,
 * while ForceDivisionReelle and TexteValeur keep whole numbers from being divided as integers. The
 * scans work on bytes and hold no state between calls; GetMessageErreur alone reads a member,
 * m_dernierMessage.
 */
#include "core/calculator/Calculateur.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Applied in this order, each on the result of the previous ones.
constexpr std::pair<const char*, const char*> kAlias[] = {
    {"regression(", "Regression("},
    {"régression(", "Regression("},
    {"Régression(", "Regression("},
    {"Reg(", "Regression("},
    {"reg(", "Regression("},
    {"plot(", "Plot("},
    {"Tracer(", "Plot("},
    {"tracer(", "Plot("},
    {"énergie_activation(", "EnergieActivation("},
    {"energie_activation(", "EnergieActivation("},
    {"energieactivation(", "EnergieActivation("},
    {"ea(", "EnergieActivation("},
    {"EA(", "EnergieActivation("},
    {"M(", "Masse("},
    {"résoudre(", "Solve("},
    {"Résoudre(", "Solve("},
    {"solve(", "Solve("},
    {"énergie_activation_f(", "EnergieActivation_f("},
    {"energie_activation_f(", "EnergieActivation_f("},
    {"energieactivation_f(", "EnergieActivation_f("},
    {"ea_f(", "EnergieActivation_f("},
    {"EA_f(", "EnergieActivation_f("},
    {"M_f(", "Masse_f("},
    {"énergie_activation_F(", "EnergieActivation_f("},
    {"energie_activation_F(", "EnergieActivation_f("},
    {"energieactivation_F(", "EnergieActivation_f("},
    {"ea_F(", "EnergieActivation_f("},
    {"EA_F(", "EnergieActivation_f("},
    {"M_F(", "Masse_f("},
};

// Bytes of UTF-8 sequences count as letters: "é" may continue a name.
bool isNameChar(char c) {
    // Where char is signed, the bytes of "é" are negative and the test against 0x80 would fail
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u >= 0x80;
}

} // namespace

// Compares the two totals and not the order of the parentheses: "f(a" gives kCalcTropDOuvrantes,
// "a)" gives kCalcTropDeFermantes, and a text without parentheses gives kCalcOk.
int CCalculateur::CheckParentheses(std::string_view text) {
    if (text.empty()) return kCalcTexteVide;
    long opening = 0;
    long closing = 0;
    for (char c : text) {
        if (c == '(') ++opening;
        if (c == ')') ++closing;
    }
    if (opening > closing) return kCalcTropDOuvrantes;
    if (closing > opening) return kCalcTropDeFermantes;
    return kCalcOk;
}

// Makes one pass over the text per alias, building next from result. An alias ends with its "(",
// so it matches a call and not a variable of the same name, and each replacement keeps the number
// of parentheses. "ea(ea(2))" becomes "EnergieActivation(EnergieActivation(2))".
std::string CCalculateur::NormaliseNoms(std::string_view text) {
    std::string result(text);
    for (const auto& [alias, canonical] : kAlias) {
        const std::string_view from = alias;
        const std::string_view to = canonical;
        std::string next;
        next.reserve(result.size());
        std::size_t pos = 0;
        for (std::size_t found; (found = result.find(from, pos)) != std::string::npos;) {
            // The alias is here the end of a longer name, as "M(" in "ATOM(". Copying up to and
            // including its first byte and searching again from the next one leaves that name
            // whole and guarantees progress.
            if (found > 0 && isNameChar(result[found - 1])) {
                next.append(result, pos, found + 1 - pos);
                pos = found + 1;
                continue;
            }
            next.append(result, pos, found - pos);
            next.append(to);
            pos = found + from.size();
        }
        next.append(result, pos);
        result = std::move(next);
    }
    return result;
}

// The "(" is part of the search, so a variable such as "x_f" does not count as a call with the
// suffix.
bool CCalculateur::HasSuffixeF(std::string_view text) {
    return text.find("_f(") != std::string_view::npos || text.find("_F(") != std::string_view::npos;
}

// Drops the name before the first "(" and the outer pair of parentheses, and cuts at commas
// outside nested calls. "Plot(a,f(b,c))" gives "a" and "f(b,c)", and returns 2. The last piece is
// added even when empty, so "f()" and an empty text both return 1.
int CCalculateur::SplitParametres(std::string_view text, std::vector<std::string>& morceaux) {
    morceaux.clear();
    long depth = 0;
    std::string morceau;
    for (char c : text) {
        if (c == '(') {
            // The opening parenthesis is tested before depth grows and the closing one after it
            // shrinks, so both skip the outer pair and keep the nested ones.
            if (depth > 0) morceau += c;
            ++depth;
        } else if (c == ')') {
            --depth;
            if (depth > 0) morceau += c;
        } else if (c == ',') {
            if (depth >= 2) {
                morceau += c;
            } else {
                morceaux.push_back(std::move(morceau));
                // A moved-from string has an unspecified content; clearing it makes the next piece
                // start empty.
                morceau.clear();
            }
        } else if (depth > 0) {
            morceau += c;
        }
    }
    morceaux.push_back(std::move(morceau));
    return static_cast<int>(morceaux.size());
}

// Returns the text from start to the parenthesis that closes the first one opened: "f(a)+g(b)"
// from 0 gives "f(a)". A negative start counts as 0, a start past the end gives an empty string,
// and a call left open gives the whole rest.
std::string CCalculateur::ExtractAppel(std::string_view text, int start) {
    const std::size_t begin = start < 0 ? 0 : static_cast<std::size_t>(start);
    if (begin >= text.size()) return {};
    long depth = 0;
    for (std::size_t i = begin; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            if (depth == 1) return std::string(text.substr(begin, i + 1 - begin));
            --depth;
        }
    }
    return std::string(text.substr(begin));
}

// Multiplying the left operand by 1.0 makes the quotient real: "1/2" becomes "1*1.0/2", which is
// 0.5 and not 0. The result tells whether a division was rewritten.
bool CCalculateur::ForceDivisionReelle(std::string_view in, std::string& out) {
    std::string result;
    result.reserve(in.size());
    bool found = false;
    char quote = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (quote != 0) {
            // A "/" in a string is text: rewritten, "a/b" would silently become "a*1.0/b".
            result += c;
            // An escaped character is copied along with its backslash, so that \" does not end the
            // string.
            if (c == '\\' && i + 1 < in.size())
                result += in[++i];
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
            result += c;
        } else if (c == '/') {
            result += "*1.0/";
            found = true;
        } else {
            result += c;
        }
    }
    // Assigned after the scan is over, so in may be a view of the same string as out.
    out = std::move(result);
    return found;
}

namespace {

constexpr double kDix[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The shortest text that reads back as x, as std::to_chars writes it, for the common numbers of a curve:
// 1e-7 <= |x| < 1e15 with at most 15 significant digits. Two decimals of 15 digits never read as the same
// double, so one that reads back is the shortest there is; the reading back is exact here (an integer
// below 2^53 divided by an exact power of ten rounds once, as reading the text does). Null otherwise.
char* texteCourt(double x, char* out) {
    const double a = std::fabs(x);
    // Written as a negation so that NaN is turned away too; zero also leaves here.
    if (!(a >= 1e-7 && a < 1e15)) return nullptr;
    // About floor(log10(a)), from the binary exponent; a wrong guess only makes a check below fail.
    const int binaire = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
    // 1233/4096 is close to log10(2). For 1500 the binary exponent is 10, and 12330 >> 12 gives 3,
    // the right power of ten.
    int ordre = std::clamp((binaire * 1233) >> 12, -7, 14);
    // The guess can be one too low: 12 has binary exponent 3, which gives 0, and 12e7 >= 1e8
    // raises it to 1. Both sides are scaled by 1e7 so that the index in kDix stays positive.
    if (ordre < 14 && a * kDix[7] >= kDix[ordre + 8]) ++ordre;
    int k = 14 - ordre; // 0 <= k <= 21
    // Scales the number to an integer of 15 digits: 0.25 has ordre -1, so k is 15 and echelle
    // 250000000000000.
    const double echelle = std::nearbyint(a * kDix[k]);
    if (!(echelle >= 1.0 && echelle < 1e15)) return nullptr;
    const auto m = static_cast<std::uint64_t>(echelle);
    // Refuses numbers that need more digits: 0.1 + 0.2 scales to 300000000000000, which reads back
    // as 0.3, a different double.
    if (static_cast<double>(m) / kDix[k] != a) return nullptr;
    // Digits from the end, in two halves of 32 bits: cheaper divisions than on the whole.
    char tampon[16];
    char* fin = tampon + sizeof tampon;
    char* chiffres = fin;
    auto bas = static_cast<std::uint32_t>(m % 100'000'000);
    auto haut = static_cast<std::uint32_t>(m / 100'000'000);
    // With a high half, the low one must fill exactly eight places, leading zeros included.
    // Otherwise the low half is the whole number and the loop below writes it without padding. The
    // high half has at most seven digits, so 15 of the 16 bytes are used.
    if (haut != 0) {
        for (int i = 0; i < 8; ++i, bas /= 10)
            *--chiffres = static_cast<char>('0' + bas % 10);
    } else {
        haut = bas;
    }
    for (; haut != 0; haut /= 10)
        *--chiffres = static_cast<char>('0' + haut % 10);
    // Each zero removed divides the integer by ten, so k goes down with it and may become
    // negative. The loop ends because m is at least 1.
    while (fin[-1] == '0') {
        --fin;
        --k;
    }
    const int n = static_cast<int>(fin - chiffres);
    // For 0.25 the digits are "25" with k = 2, so e is -1; for 1500 they are "15" with k = -2, so
    // e is 3.
    const int e = n - 1 - k; // the exponent of the scientific form
    // The fixed form unless the scientific one is shorter, as to_chars chooses.
    const int fixe = e >= 0 ? (n > e + 1 ? n + 1 : e + 1) : n + 1 - e;
    // Both lengths leave out the sign. 100000 takes 6 characters in fixed form and 5 as "1e+05",
    // so the scientific form wins; 1500 takes 4 against 7 and stays fixed. A tie goes to the fixed
    // form.
    const int scientifique = n + (n > 1 ? 1 : 0) + 2 + (e <= -100 || e >= 100 ? 3 : 2);
    if (x < 0) *out++ = '-';
    if (fixe <= scientifique) {
        if (e >= 0) {
            // Runs to the longer of the digits and the integer part: "15" with e = 3 is filled up
            // to "1500", and "15025" with e = 2 gets its point before the fourth digit.
            for (int i = 0; i < std::max(n, e + 1); ++i) {
                if (i == e + 1) *out++ = '.';
                *out++ = i < n ? chiffres[i] : '0';
            }
        } else {
            *out++ = '0';
            *out++ = '.';
            for (int i = 0; i < -e - 1; ++i)
                *out++ = '0';
            out = std::copy(chiffres, chiffres + n, out);
        }
        return out;
    }
    *out++ = chiffres[0];
    if (n > 1) {
        *out++ = '.';
        out = std::copy(chiffres + 1, chiffres + n, out);
    }
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    const int puissance = std::abs(e);
    if (puissance >= 100) *out++ = static_cast<char>('0' + puissance / 100);
    *out++ = static_cast<char>('0' + puissance / 10 % 10);
    *out++ = static_cast<char>('0' + puissance % 10);
    return out;
}

} // namespace

// The parentheses keep a negative value in one piece after an operator: -3 gives "(-3.0)".
// Infinity and NaN give an empty string, which callers must expect.
std::string CCalculateur::TexteValeur(double x) {
    if (!std::isfinite(x)) return {};
    // Written once into one buffer: curves call this for every point.
    char buffer[64];
    buffer[0] = '(';
    char* end = texteCourt(x, buffer + 1);
    if (!end) {
        // The three bytes held back are for the ".0" and the ")" added below.
        const auto [fin, ec] = std::to_chars(buffer + 1, buffer + sizeof buffer - 3, x);
        end = ec == std::errc() ? fin : buffer + 1;
    }
    // The script language reads "2" as an integer, which would divide and overflow as one.
    if (std::find_if(buffer + 1, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    *end++ = ')';
    return std::string(buffer, end);
}

// The code comes from the text as typed, yet holds for the returned one, since aliases keep their
// parenthesis. The names are replaced even when the code reports an error, so the caller must look
// at code.
std::string CCalculateur::PrepareLigne(const std::string& text, int& code) const {
    code = CheckParentheses(text);
    return NormaliseNoms(text);
}

std::string CCalculateur::GetMessageErreur(int code) const {
    switch (code) {
    case kCalcTexteVide:
        return "Le corps de la fonction est vide";
    case kCalcSansParentheseOuvrante:
        return "Aucune parenthèse ouvrante pour la fonction";
    case kCalcTropDeFermantes:
        return "Il y a plus de parenthèse ) que de parenthèse (";
    case kCalcTropDOuvrantes:
        return "Il y a plus de parenthèse ( que de parenthèse )";
    case kCalcAucunParametre:
        return "La fonction appelée ne doit avoir aucun paramètre";
    case kCalcUnParametre:
        return "La fonction appelée doit avoir un seul paramètre";
    case kCalcDeuxParametres:
        return "La fonction appelée doit avoir deux paramètres";
    case kCalcTroisParametres:
        return "La fonction appelée doit avoir trois paramètres";
    case kCalcQuatreParametres:
        return "La fonction appelée doit avoir quatre paramètres";
    case kCalcErreurParametre1:
        return "Erreur dans le premier paramètre de la fonction";
    case kCalcErreurParametre2:
        return "Erreur dans le second paramètre de la fonction";
    case kCalcErreurParametre3:
        return "Erreur dans le troisième paramètre de la fonction";
    case kCalcErreurParametre4:
        return "Erreur dans le quatrième paramètre de la fonction";
    case kCalcErreurParametre5:
        return "Erreur dans le cinquième paramètre de la fonction";
    // The one code whose text varies: it returns the message last stored in the object.
    case kCalcMessageDetaille:
        return m_dernierMessage;
    default:
        return "Erreur inconnue";
    }
}
