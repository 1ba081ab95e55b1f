/*
 * Turns values into the text of results tables, reads ready-made cells back and shares out column
 * widths. A column's title and index choose between fixed decimals and automatic notation, and the
 * decimals for column 0, derived from the spacing of its values, reach the cell formatter as a
 * parameter. Widths take two steps: base shares of the usable width, then an adjustment to what
 * the texts need. The functions keep no state between calls.
 */
#include "core/text/TexteResultats.h"

#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

int DecimalesPremiereColonne(const std::vector<double>& valeurs) {
    std::vector<double> ecarts;
    for (std::size_t i = 1; i < valeurs.size(); ++i) {
        const double ecart = std::fabs(valeurs[i] - valeurs[i - 1]);
        // Repeated values and gaps next to a non-finite value say nothing about the spacing, so
        // they are left out.
        if (std::isfinite(ecart) && ecart > 0.0) ecarts.push_back(ecart);
    }
    if (ecarts.empty()) return 2;
    // The usual interval, not the smallest: a titration refines its steps around the equivalence, and those
    // few rows must not give every volume of the table five decimals.
    const auto milieu = ecarts.begin() + static_cast<std::ptrdiff_t>((ecarts.size() - 1) / 2);
    // Of an even count the lower middle is taken: 4 gaps give index 1. A full sort is not needed,
    // since one element has to be in place.
    std::nth_element(ecarts.begin(), milieu, ecarts.end());
    // "0.025" from 0.025000000000000001: the decimals written are those the interval needs.
    const std::string texte = FormatNombre(*milieu, 5, 3);
    // In "0.025" the point is at 1 and the size is 5, which gives 5 - 1 - 1 = 3 decimals.
    const std::size_t point = texte.find('.');
    const int decimales = point == std::string::npos ? 0 : static_cast<int>(texte.size() - point - 1);
    return std::clamp(decimales, 2, 9);
}

GenreColonneResultat GenreColonne(std::string_view titre, int colonne) {
    if (FindText(titre, "pH") >= 0) return GenreColonneResultat::pH;
    const std::size_t parenthese = titre.find('(');
    // Without a parenthesis this is the whole title; "Veq (mL)" leaves "Veq" once the trailing
    // space is gone.
    std::string_view symbole = titre.substr(0, parenthese);
    while (!symbole.empty() && symbole.back() == ' ')
        symbole.remove_suffix(1);
    if (symbole != "V" && symbole != "Veq") return GenreColonneResultat::autre;
    if (parenthese == std::string_view::npos)
        return colonne == 0 ? GenreColonneResultat::volume : GenreColonneResultat::autre;
    // The remainder must match exactly, so "V (L)" is no volume.
    return titre.substr(parenthese) == "(mL)" ? GenreColonneResultat::volume : GenreColonneResultat::autre;
}

std::string TexteValeurResultat(double valeur, int colonne, std::string_view titre, int decimales0) {
    if (colonne >= 1 && !std::isfinite(valeur)) return kTexteAbsent;
    // The relative margin absorbs rounding just above the threshold. Zero and negative values fail
    // the first test and are written as numbers.
    if (colonne >= 2 && valeur > 0.0 && valeur <= kConcentrationAbsente * (1.0 + 1e-9)) return kTexteAbsent;
    const GenreColonneResultat genre =
        colonne <= 1 ? GenreColonne(titre, colonne) : GenreColonneResultat::autre;
    std::string texte;
    if (genre == GenreColonneResultat::autre)
        texte = FormatNombre(valeur, 0, 3);
    else if (colonne == 0)
        texte = FormatNombreFixe(valeur, decimales0);
    else
        texte = FormatNombreFixe(valeur, genre == GenreColonneResultat::pH ? 2 : 3);
    // The longer pattern goes first: "E-005" becomes "E-5" here, while "E-012" is left to the next
    // line, which makes it "E-12".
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
    // from_chars does not skip leading spaces itself.
    while (start < premier.size() && premier[start] == ' ')
        ++start;
    unsigned long long value = 0;
    const char* first = premier.data() + start;
    const char* last = premier.data() + premier.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // A minus sign, an overflow or a value above 24 bits leaves the cell without a colour.
    // Characters after the digits are ignored.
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

std::vector<int> LargeursColonnesAjustees(std::vector<int> bases, const std::vector<int>& besoins,
                                          int largeur) {
    // A column without a base width starts from 0 and so gets its need.
    bases.resize(besoins.size(), 0);
    long long total = 0;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        bases[i] = std::max(bases[i], besoins[i]);
        total += bases[i];
    }
    // A pass ends with the total at the width or with one column down to its need, so the loop
    // terminates. Bases 100, 200, 300 with needs 80, 50, 250 over 400: the second gives 150, then
    // the third gives 50.
    while (total > largeur) {
        std::size_t large = bases.size();
        for (std::size_t i = 0; i < bases.size(); ++i)
            if (bases[i] > besoins[i] &&
                (large == bases.size() || bases[i] - besoins[i] > bases[large] - besoins[large]))
                large = i;
        // No column has spare width left, so the total stays above the width.
        if (large == bases.size()) break;
        const long long cede = std::min<long long>(bases[large] - besoins[large], total - largeur);
        bases[large] -= static_cast<int>(cede);
        total -= cede;
    }
    return bases;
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
