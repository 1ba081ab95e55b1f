#include "core/text/NombreChamp.h"

#include "core/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// The most significant digits a typed value is taken to have: a value that needs more came from a
// computation.
constexpr int kChiffresSaisis = 10;

bool chiffre(char c) {
    return c >= '0' && c <= '9';
}

// Alike but for the noise of a unit conversion (31.7 °C kept as 304.7 K comes back as 31.699999999999989): a
// few thousand units in the last place, far below any digit a user types.
bool memeValeurAuBruitPres(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Half a unit of the last digit a number text writes ("0.044": 0.0005, "1.50E-005": 5e-8).
double demiUniteDernierChiffre(std::string_view texte) {
    int decimales = 0;
    bool apresPoint = false;
    std::size_t i = 0;
    for (; i < texte.size() && texte[i] != 'e' && texte[i] != 'E'; ++i) {
        if (texte[i] == '.' || texte[i] == ',')
            apresPoint = true;
        else if (apresPoint && chiffre(texte[i]))
            ++decimales;
    }
    const int exposant = i < texte.size() ? ParseEntier(texte.substr(i + 1)) : 0;
    return 0.5 * std::pow(10.0, exposant - decimales);
}

int chiffresSignificatifs(std::string_view texte) {
    int n = 0;
    for (char c : texte.substr(0, texte.find('E')))
        if (chiffre(c) && (n > 0 || c != '0')) ++n;
    return n;
}

} // namespace

std::string FormatNombreChamp(double x, std::string_view texte) {
    double lu = 0.0;
    if (!std::isfinite(x) || !LireNombreSaisi(texte, lu) || memeValeurAuBruitPres(lu, x))
        return std::string(texte);
    // Only a rounding of x gives way: any other text (a placeholder, a default) is the caller's to show.
    if (std::fabs(lu - x) > demiUniteDernierChiffre(texte) * (1.0 + 1e-9)) return std::string(texte);
    const bool fixe = std::fabs(x) > 0.01 && std::fabs(x) <= 1000.0;
    for (int p = fixe ? 0 : 3; fixe || p <= 9; ++p) {
        std::string t;
        if (fixe) {
            // Past FormatNombre's 9 decimals: 0.0123456789 has only 9 significant digits.
            std::array<char, 40> buf;
            t.assign(buf.data(),
                     std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, p).ptr);
        } else {
            t = FormatNombre(x, 0, p);
        }
        if (chiffresSignificatifs(t) > kChiffresSaisis) break;
        if (memeValeurAuBruitPres(ParseNombre(t), x)) return t;
    }
    return std::string(texte);
}

std::string FormatNombreChamp(double x, int type, int precision) {
    return FormatNombreChamp(x, FormatNombre(x, type, precision));
}
