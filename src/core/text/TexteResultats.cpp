#include "core/text/TexteResultats.h"

#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <charconv>
#include <cmath>

std::string TexteValeurResultat(double valeur, int colonne, std::string_view titre1) {
    if (colonne >= 1 && !std::isfinite(valeur)) return kTexteAbsent;
    if (colonne >= 2 && valeur > 0.0 && valeur <= kConcentrationAbsente * (1.0 + 1e-9)) return kTexteAbsent;
    std::string texte;
    if (colonne == 0)
        texte = FormatNombreFixe(valeur, 2);
    else if (colonne == 1)
        texte = FormatNombreFixe(valeur, FindText(titre1, "pH") >= 0 ? 2 : 3);
    else
        texte = FormatNombre(valeur, 0, 3);
    FindReplace(texte, "E-00", "E-", true);
    FindReplace(texte, "E-0", "E-", true);
    return texte;
}

CelluleResultat ParseCelluleResultat(std::string_view champ) {
    CelluleResultat cellule;
    const std::size_t open = champ.find('[');
    cellule.texte = std::string(champ.substr(0, open));
    if (open == std::string_view::npos) return cellule;
    const std::size_t close = champ.find(']', open);
    if (close == std::string_view::npos) return cellule;
    const std::string_view liste = champ.substr(open + 1, close - open - 1);
    const std::string_view premier = liste.substr(0, liste.find(','));
    std::size_t start = 0;
    while (start < premier.size() && premier[start] == ' ')
        ++start;
    unsigned long long value = 0;
    const char* first = premier.data() + start;
    const char* last = premier.data() + premier.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end == first || value > 0xFFFFFFu) return cellule;
    cellule.aCouleur = true;
    cellule.couleur = static_cast<unsigned>(value);
    return cellule;
}

std::vector<int> LargeursColonnesResultat(int colonnes, int largeur) {
    if (colonnes <= 3) return {largeur / 6, largeur / 3, largeur / 2};
    if (colonnes == 4) return {largeur / 6, largeur / 6, largeur / 3, largeur / 3};
    return std::vector<int>(static_cast<std::size_t>(colonnes), largeur / colonnes);
}

std::string TexteTabule(const std::vector<std::vector<std::string>>& lignes) {
    std::string texte;
    for (const auto& ligne : lignes) {
        for (const std::string& cellule : ligne) {
            texte += cellule;
            texte += '\t';
        }
        texte += '\n';
    }
    return texte;
}
