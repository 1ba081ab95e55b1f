#include "core/calculator/EvaluateFormule.h"

#include "core/calculator/FormulaParser.h"
#include "core/text/StringHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The value in parentheses at full precision, in the parser's notation (no exponent letter): a mantissa
// times or divided by a power of ten.
std::string Valeur(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 16);
    const std::string t(buf, res.ptr);
    const auto e = t.find('e');
    const std::string mantisse = t.substr(0, e);
    const int exposant = std::atoi(t.c_str() + e + 1);
    if (exposant == 0) return "(" + mantisse + ")";
    if (exposant > 0) return "(" + mantisse + "*10^" + std::to_string(exposant) + ")";
    return "(" + mantisse + "/10^" + std::to_string(-exposant) + ")";
}

} // namespace

double EvaluateFormule(const std::string& formule, const std::vector<std::pair<std::string, double>>& variables) {
    std::string texte = formule;
    for (const auto& [nom, valeur] : variables) texte = ReplaceIdentifier(texte, nom, Valeur(valeur));
    CFormulaParser parser;
    int position = 0;
    std::string erreur;
    const double r = parser.Calculation(texte, 0.0, position, erreur);
    return position != 0 ? 0.0 : r;
}
