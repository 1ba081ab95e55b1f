#include "core/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

constexpr int kMaxPrecision = 9;

// DBL_MAX in fixed notation with 9 decimals needs 320 characters; positional notation at most about 210.
using Buffer = std::array<char, 400>;

int clampPrecision(int precision) {
    return std::clamp(precision, 0, kMaxPrecision);
}

// to_chars writes exponents as "e+05"; the stored texts need "E+005". The exponent always has a sign and at
// least two digits, and the buffer has room for the extra digit.
char* widenExponent(char* first, char* last, char letter) {
    char* e = std::find(first, last, 'e');
    if (e == last) return last;
    *e = letter;
    char* digits = e + 2;
    const std::ptrdiff_t count = last - digits;
    if (count >= 3) return last;
    const std::ptrdiff_t pad = 3 - count;
    std::memmove(digits + pad, digits, static_cast<std::size_t>(count));
    std::fill(digits, digits + pad, '0');
    return last + pad;
}

// The C library's texts for infinities and NaN (upper case for %G and %E), without the sign of a NaN.
bool writeNonFinite(double x, bool upper, std::string& out) {
    if (std::isfinite(x)) return false;
    if (std::isnan(x))
        out = upper ? "NAN" : "nan";
    else if (x > 0)
        out = upper ? "INF" : "inf";
    else
        out = upper ? "-INF" : "-inf";
    return true;
}

// Fixed notation of a moderate number with few decimals, which curves write by the thousand, without the
// general conversion: x times 10^p is rounded to an integer, its exact error known through a fused
// multiply-add; a value within reach of a halfway case is left to the general conversion (false).
// The text is written backwards to end at fin (room for 40 characters before it); nullptr when the general
// conversion must decide.
using Court = std::array<char, 40>;

char* fixedCourt(double x, int precision, char* fin) {
    static constexpr double kPuissances[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
    if (precision > 6 || !(std::fabs(x) < 1e9)) return nullptr;
    const double echelle = kPuissances[precision];
    const double s = x * echelle;
    const double erreur = std::fma(x, echelle, -s);
    const double r = std::nearbyint(s);
    const double ecart = std::fabs(s - r);
    if (ecart + std::fabs(erreur) >= 0.5 - 1e-6) return nullptr;
    auto entier = static_cast<unsigned long long>(std::fabs(r));
    // Two digits at a time.
    static constexpr char kPaires[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";
    const auto paire = [&](char*& p) {
        p -= 2;
        std::memcpy(p, kPaires + 2 * (entier % 100), 2);
        entier /= 100;
    };
    char* p = fin;
    int i = 0;
    for (; i + 2 <= precision; i += 2)
        paire(p);
    if (i < precision) {
        *--p = static_cast<char>('0' + entier % 10);
        entier /= 10;
    }
    if (precision > 0) *--p = '.';
    while (entier >= 100)
        paire(p);
    if (entier >= 10)
        paire(p);
    else
        *--p = static_cast<char>('0' + entier);
    if (std::signbit(x) && r != 0.0) *--p = '-';
    return p;
}

// The same for exponent notation ("1.235E-004"), when x times the power of ten that leaves precision + 1
// digits before the point is an exact scaling (a power from 10^0 to 10^22).
char* exposantCourt(double x, int precision, char* fin) {
    static constexpr double kPuissances[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double ax = std::fabs(x);
    if (precision > 9 || !(ax > 0.0) || !(ax < 1e300)) return nullptr;
    int exposant = static_cast<int>(std::floor(std::log10(ax)));
    for (int essai = 0; essai < 2; ++essai) {
        const int k = precision - exposant;
        if (k < 0 || k > 22) return nullptr;
        const double s = ax * kPuissances[k];
        const double erreur = std::fma(ax, kPuissances[k], -s);
        const double r = std::nearbyint(s);
        const double ecart = std::fabs(s - r);
        if (ecart + std::fabs(erreur) >= 0.5 - 1e-6) return nullptr;
        const double bas = kPuissances[precision];
        // log10 may be one off near a power of ten: the scaled value tells.
        if (r < bas) {
            --exposant;
            continue;
        }
        if (r >= 10.0 * bas) {
            if (r > 10.0 * bas || s >= 10.0 * bas) {
                ++exposant;
                continue;
            }
        }
        auto chiffres = static_cast<long long>(r);
        int e = exposant;
        if (r == 10.0 * bas) {
            // Rounded up to the next power of ten.
            chiffres /= 10;
            ++e;
        }
        char* p = fin;
        int ae = e < 0 ? -e : e;
        for (int i = 0; i < 3 || ae > 0; ++i) {
            *--p = static_cast<char>('0' + ae % 10);
            ae /= 10;
        }
        *--p = e < 0 ? '-' : '+';
        *--p = 'E';
        for (int i = 0; i < precision; ++i) {
            *--p = static_cast<char>('0' + chiffres % 10);
            chiffres /= 10;
        }
        if (precision > 0) *--p = '.';
        *--p = static_cast<char>('0' + chiffres % 10);
        if (std::signbit(x)) *--p = '-';
        return p;
    }
    return nullptr;
}

// A value that rounds to zero at the digits written is written without a sign: "-0.000" would tell of a
// negative quantity where there is none (an extent at the solver's bound -0.0, -1e-9 with 3 decimals).
const char* sansMoinsZero(const char* first, const char* last) {
    if (first == last || *first != '-') return first;
    const char* mantisse = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
    return std::any_of(first + 1, mantisse, [](char c) { return c >= '1' && c <= '9'; }) ? first : first + 1;
}

void writePrintf(double x, std::chars_format format, int precision, std::string& out) {
    const bool upper = format != std::chars_format::fixed;
    if (writeNonFinite(x, upper, out)) return;
    Court court;
    char* const fin = court.data() + court.size();
    char* p = format == std::chars_format::fixed        ? fixedCourt(x, precision, fin)
              : format == std::chars_format::scientific ? exposantCourt(x, precision, fin)
                                                        : nullptr;
    if (p) {
        out.assign(p, static_cast<std::size_t>(fin - p));
        return;
    }
    Buffer buf;
    char* end = std::to_chars(buf.data(), buf.data() + buf.size() - 1, x, format, precision).ptr;
    if (upper) end = widenExponent(buf.data(), end, 'E');
    const char* debut = sansMoinsZero(buf.data(), end);
    out.assign(debut, static_cast<std::size_t>(end - debut));
}

// Types 4 and 5: precision significant digits written out without an exponent.
bool writePositional(double x, bool trimmed, int p, std::string& out) {
    const double ax = std::fabs(x);
    if (std::isnan(x) || ax > 1e200) {
        out = ">Range";
        return false;
    }
    if (ax < 1e-200) {
        out = "0";
        if (!trimmed && p > 0) {
            out += '.';
            out.append(static_cast<std::size_t>(p), '0');
        }
        return true;
    }
    const int q = p == 0 ? 1 : p;
    Buffer sci;
    char* const sciEnd =
        std::to_chars(sci.data(), sci.data() + sci.size(), ax, std::chars_format::scientific, q - 1).ptr;
    char* const e = std::find(sci.data(), sciEnd, 'e');
    std::array<char, kMaxPrecision> digits{};
    int nDigits = 0;
    for (const char* c = sci.data(); c != e; ++c)
        if (*c != '.') digits[static_cast<std::size_t>(nDigits++)] = *c;
    int exponent = 0;
    std::from_chars(e + 2, sciEnd, exponent);
    if (e[1] == '-') exponent = -exponent;

    Buffer buf;
    char* o = buf.data();
    if (x < 0) *o++ = '-';
    if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy_n(digits.data(), nDigits, o);
    } else {
        const int intDigits = std::min(nDigits, exponent + 1);
        o = std::copy_n(digits.data(), intDigits, o);
        if (nDigits > exponent + 1) {
            *o++ = '.';
            o = std::copy(digits.data() + intDigits, digits.data() + nDigits, o);
        } else {
            o = std::fill_n(o, exponent + 1 - nDigits, '0');
        }
    }
    // Only a fractional part loses its zeros: those of an integer part (100 with 3 digits) stay.
    if (trimmed && (exponent <= 0 || p > exponent + 1)) {
        while (o[-1] == '0')
            --o;
        if (o[-1] == '.') --o;
    }
    out.assign(buf.data(), o);
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool FormatNombreBuffer(double x, int type, int precision, std::string& buffer) {
    const int p = clampPrecision(precision);
    switch (type) {
    case 1:
        writePrintf(x, std::chars_format::general, p, buffer);
        return true;
    case 2:
        writePrintf(x, std::chars_format::fixed, p, buffer);
        return true;
    case 3:
        writePrintf(x, std::chars_format::scientific, p, buffer);
        return true;
    case 4:
    case 5:
        return writePositional(x, type == 5, p, buffer);
    default:
        buffer.clear();
        return false;
    }
}

void AjouteNombre(std::string& texte, double x, int precision) {
    const double ax = std::fabs(x);
    const bool fixed = x == 0 || (ax > 0.01 && ax <= 1000);
    const int p = clampPrecision(precision);
    Court court;
    char* const fin = court.data() + court.size();
    char* debut = std::isfinite(x) ? (fixed ? fixedCourt(x, p, fin) : exposantCourt(x, p, fin)) : nullptr;
    if (debut) {
        texte.append(debut, static_cast<std::size_t>(fin - debut));
        return;
    }
    std::string seul;
    FormatNombreBuffer(x, fixed ? 2 : 3, p, seul);
    texte += seul;
}

std::string FormatNombreType(double x, int type, int precision) {
    std::string text;
    if (!FormatNombreBuffer(x, type, precision, text)) text.clear();
    return text;
}

std::string FormatNombre(double x, int type, int precision) {
    if (type >= 1 && type <= 5) return FormatNombreType(x, type, precision);
    const double ax = std::fabs(x);
    const bool fixed = x == 0 || (ax > 0.01 && ax <= 1000);
    return FormatNombreType(x, fixed ? 2 : 3, precision);
}

std::string FormatNombreFixe(double x, int decimals) {
    return FormatNombreType(x, 2, decimals);
}
std::string FormatNombreFixe0(double x) {
    return FormatNombreType(x, 2, 0);
}
std::string FormatNombreFixe1(double x) {
    return FormatNombreType(x, 2, 1);
}
std::string FormatNombreFixe2(double x) {
    return FormatNombreType(x, 2, 2);
}
std::string FormatNombreFixe3(double x) {
    return FormatNombreType(x, 2, 3);
}

std::string FormatFractionUsuelle(double x, int n) {
    const double tolerance = std::pow(10.0, -n);
    // The integer part, or the next integer away from zero for a value a hair short of it (1.9999).
    const double entier = std::trunc(x);
    for (const double t : {entier, entier + (x < 0 ? -1.0 : 1.0)}) {
        if (std::fabs(x - t) < tolerance) {
            // An integer beyond the int range is written in full rather than wrapped.
            if (t >= static_cast<double>(INT_MIN) && t <= static_cast<double>(INT_MAX))
                return FormatEntier(static_cast<int>(t));
            return FormatNombreType(t, 2, 0);
        }
    }
    struct Fraction {
        double value;
        const char* text;
    };
    static constexpr Fraction fractions[] = {
        {0.75, "3/4"}, {2.0 / 3.0, "2/3"}, {0.5, "1/2"}, {1.0 / 3.0, "1/3"}, {0.25, "1/4"}};
    for (const auto& f : fractions)
        if (std::fabs(x - f.value) < tolerance) return f.text;
    return FormatNombre(x, n, 3);
}

std::string FormatEntier(int value, std::string_view name) {
    std::array<char, 16> buf;
    char* end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
    std::string text;
    if (!name.empty()) {
        text.reserve(name.size() + 3 + static_cast<std::size_t>(end - buf.data()));
        text.append(name);
        text.append(" = ");
    }
    text.append(buf.data(), end);
    return text;
}

std::string FormatTexteEntier(int value, std::string_view before, std::string_view after) {
    std::string text(before);
    text += FormatEntier(value);
    text.append(after);
    return text;
}

double ParseNombre(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t begin = i;

    // Scan the longest decimal number, noting where its first significant digit lies so that a value out
    // of the double range can be told too large or too small.
    std::size_t leadingZeros = 0; // zeros before the first significant digit, after the point
    std::size_t intDigits = 0;    // significant digits before the point
    bool anyDigit = false;
    bool significant = false;
    while (i < n && isDigit(text[i])) {
        anyDigit = true;
        if (text[i] != '0') significant = true;
        if (significant) ++intDigits;
        ++i;
    }
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            anyDigit = true;
            if (text[i] != '0') significant = true;
            if (!significant) ++leadingZeros;
            ++i;
        }
    }
    if (!anyDigit) return 0.0;
    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) {
                if (exponent < 100000000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    if (!significant) return negative ? -0.0 : 0.0;

    // from_chars wants "." and no "+"; the copy lives on the stack for every number of sensible length.
    const std::size_t length = i - begin;
    std::array<char, 64> local;
    std::string heap;
    char* copy = local.data();
    if (length > local.size()) {
        heap.resize(length);
        copy = heap.data();
    }
    std::replace_copy(text.begin() + static_cast<std::ptrdiff_t>(begin),
                      text.begin() + static_cast<std::ptrdiff_t>(i), copy, ',', '.');
    double value = 0.0;
    const auto result = std::from_chars(copy, copy + length, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const long long magnitude = intDigits > 0 ? static_cast<long long>(intDigits) - 1 + exponent
                                                  : exponent - static_cast<long long>(leadingZeros) - 1;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

bool LireNombreSaisi(std::string_view text, double& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    bool anyDigit = false;
    while (i < n && isDigit(text[i])) {
        anyDigit = true;
        ++i;
    }
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j >= n || !isDigit(text[j])) return false;
        while (j < n && isDigit(text[j]))
            ++j;
        i = j;
    }
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n) return false;
    const double v = ParseNombre(text);
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

double ParseNombreValide(std::string_view text, bool& valid) {
    valid = !text.empty();
    return ParseNombre(text);
}

namespace {
std::string removeAll(std::string_view text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    if (what.empty()) return std::string(text);
    std::size_t pos = 0;
    for (std::size_t found; (found = text.find(what, pos)) != std::string_view::npos;
         pos = found + what.size())
        out.append(text.substr(pos, found - pos));
    out.append(text.substr(pos));
    return out;
}
} // namespace

int ParseEntier(std::string_view text, std::string_view remove1, std::string_view remove2) {
    const std::string rest = removeAll(removeAll(text, remove1), remove2);
    const std::size_t n = rest.size();
    std::size_t i = 0;
    while (i < n && isBlank(rest[i]))
        ++i;
    bool negative = false;
    if (i < n && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
    // Accumulated as a negative number so that INT_MIN itself is reachable.
    long long value = 0;
    for (; i < n && isDigit(rest[i]); ++i) {
        value = value * 10 - (rest[i] - '0');
        if (value < static_cast<long long>(INT_MIN)) {
            value = INT_MIN;
            if (!negative) return INT_MAX;
        }
    }
    if (!negative) return value < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-value);
    return static_cast<int>(value);
}

std::string FormatNombreGeneral(double x, int chiffres) {
    std::array<char, 40> buf;
    const char* end = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::general,
                                    std::clamp(chiffres, 1, 17))
                          .ptr;
    const char* debut = std::isfinite(x) ? sansMoinsZero(buf.data(), end) : buf.data();
    return std::string(debut, end);
}

std::string FormatNombreCollection(double x) {
    const std::string court = FormatNombre(x, 0, 3);
    if (ParseNombre(court) == x) return court;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}
