/*
 * Converts between the text of one family curve and its two lists of numbers. Reading takes one
 * copy of the curve's text and cuts it through string views into that copy, so only fields in
 * another form cost a new string. Writing builds the same layout, with '#' between fields and ':'
 * between values.
 */
#include "core/simulation/LectureReseau.h"

#include "core/simulation/DataReseau.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// The shortest text that reads back as the same double.
void ecrire(std::string& texte, double x) {
    // The longest shortest-form double takes 24 characters ("-2.2250738585072014e-308"), so 32 are
    // enough and the error code is not tested.
    char tampon[32];
    const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, x);
    texte.append(tampon, resultat.ptr);
}

// A field as the curve writers give it, without a copy; any other form (an older document's) through the
// family's own reader.
double lireChamp(std::string_view champ) {
    double v = 0.0;
    const auto resultat = std::from_chars(champ.data(), champ.data() + champ.size(), v);
    // The number must fill the whole field: "1,5" stops at the comma and an empty field fails, so
    // both go to the other reader.
    if (resultat.ec == std::errc() && resultat.ptr == champ.data() + champ.size()) return v;
    return LireNombreCourbe(std::string(champ));
}

} // namespace

bool LireCourbeReseau(const CDataReseau& reseau, int i, std::vector<double>& xs, std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    if (i < 0 || i >= reseau.GetNbCourbesCalculees()) return false;
    // Kept in a local because `champ` returns views into it.
    const std::string texte = reseau.GetCourbe(i);
    // "#parameter#x:x:...#y:y:...:", each field cut once.
    const auto champ = [&](int n) {
        std::size_t debut = 0;
        // Moves past n '#': in "#T#1:2#3:4:", n = 2 lands on "1:2" and n = 3 on "3:4:".
        for (int k = 0; k < n && debut != std::string::npos; ++k) {
            debut = texte.find('#', debut);
            if (debut != std::string::npos) ++debut;
        }
        if (debut == std::string::npos) return std::string_view();
        const std::size_t fin = texte.find('#', debut);
        return std::string_view(texte).substr(debut, fin == std::string::npos ? std::string_view::npos : fin - debut);
    };
    const auto lire = [](std::string_view valeurs, std::vector<double>& cible) {
        std::size_t debut = 0;
        // A final ':' adds no value, so "3:4:" gives two.
        while (debut < valeurs.size()) {
            const std::size_t fin = valeurs.find(':', debut);
            const std::string_view v =
                valeurs.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
            cible.push_back(lireChamp(v));
            if (fin == std::string_view::npos) break;
            debut = fin + 1;
        }
    };
    lire(champ(2), xs);
    lire(champ(3), ys);
    // Only whole points are kept: 3 x and 2 y give 2 points.
    const std::size_t n = std::min(xs.size(), ys.size());
    xs.resize(n);
    ys.resize(n);
    return true;
}

std::string TexteCourbeReseau(const std::string& parametre, const std::vector<double>& xs,
                              const std::vector<double>& ys) {
    std::string texte;
    // 24 characters and a separator per number, plus the three '#'.
    texte.reserve(parametre.size() + 3 + 25 * (xs.size() + ys.size()));
    texte += '#';
    texte += parametre;
    texte += '#';
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i > 0) texte += ':';
        ecrire(texte, xs[i]);
    }
    texte += '#';
    for (const double y : ys) {
        ecrire(texte, y);
        texte += ':';
    }
    return texte;
}
