#include "core/text/Str.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

IMPLEMENT_DYNAMIC(CStr, CObject)

namespace {

// Bytes of the UTF-8 character at i ("?" matches a character, not a byte); a stray byte counts alone.
std::size_t characterLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t expected = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::size_t length = 1;
    while (length < expected && i + length < s.size() &&
           (static_cast<unsigned char>(s[i + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Greedy matching that remembers only the last "*": when a later part fails, that "*" takes one more
// character and the rest is tried again. Trying every split at every "*" in turn would take exponential
// time on patterns such as "a*a*a*a*b".
bool wildcardMatch(std::string_view pattern, std::string_view text, bool leadingStar) {
    constexpr auto none = std::string_view::npos;
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starPattern = leadingStar ? 0 : none;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starText = t;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            t += characterLength(text, t);
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starPattern != none) {
            p = starPattern;
            starText += characterLength(text, starText);
            t = starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

int CStr::Compare(std::string_view text) const {
    const int c = std::string_view(m_text).compare(text);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool CStr::Match(std::string_view pattern, std::string_view text) const {
    return wildcardMatch(pattern, text, false);
}

bool CStr::MatchStar(std::string_view pattern, std::string_view text) const {
    return wildcardMatch(pattern, text, true);
}

void CStr::SetNombre(double x) {
    if (!std::isfinite(x)) {
        m_text = std::isnan(x) ? "nan" : x > 0 ? "inf" : "-inf";
        return;
    }
    // -0.0 (a product by zero, a solver's bound) is written as the zero it is.
    if (x == 0.0) x = 0.0;
    std::array<char, 40> buf;
    char* end = std::to_chars(buf.data(), buf.data() + buf.size() - 1, x, std::chars_format::general, 16).ptr;
    // Exponents with at least three digits, as the Windows C runtime writes them ("1e+020").
    char* e = std::find(buf.data(), end, 'e');
    if (e != end && end - (e + 2) < 3) {
        std::copy_backward(e + 2, end, end + 1);
        e[2] = '0';
        ++end;
    }
    if (end[-1] == '.') --end;
    m_text.assign(buf.data(), end);
}
