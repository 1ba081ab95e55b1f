#include "core/simulation/LectureReseau.h"

#include "core/simulation/DataReseau.h"

#include <algorithm>
#include <string_view>

bool LireCourbeReseau(const CDataReseau& reseau, int i, std::vector<double>& xs, std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    if (i < 0 || i >= reseau.GetNbCourbesCalculees()) return false;
    const std::string texte = reseau.GetCourbe(i);
    // "#parameter#x:x:...#y:y:...:", each field cut once.
    const auto champ = [&](int n) {
        std::size_t debut = 0;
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
        while (debut < valeurs.size()) {
            const std::size_t fin = valeurs.find(':', debut);
            const std::string_view v =
                valeurs.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
            cible.push_back(LireNombreCourbe(std::string(v)));
            if (fin == std::string_view::npos) break;
            debut = fin + 1;
        }
    };
    lire(champ(2), xs);
    lire(champ(3), ys);
    const std::size_t n = std::min(xs.size(), ys.size());
    xs.resize(n);
    ys.resize(n);
    return true;
}
