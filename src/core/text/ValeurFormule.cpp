/*
 * Writes a number with 17 significant digits, enough to restore the same double, and spells out
 * its power of ten: 1500 gives "(1.5000000000000000*10^3)".
 */
#include "core/text/ValeurFormule.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string FormatValeurFormule(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 16);
    const std::string t(buf, res.ptr);
    const auto e = t.find('e');
    const std::string mantisse = t.substr(0, e);
    const int exposant = std::atoi(t.c_str() + e + 1);
    if (exposant == 0) return "(" + mantisse + ")";
    if (exposant > 0) return "(" + mantisse + "*10^" + std::to_string(exposant) + ")";
    // The division keeps a minus sign out of the power.
    return "(" + mantisse + "/10^" + std::to_string(-exposant) + ")";
}
