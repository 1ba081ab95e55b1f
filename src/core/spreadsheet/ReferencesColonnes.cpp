#include "core/spreadsheet/ReferencesColonnes.h"

#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <limits>

std::string NomColonne(int index) {
    std::string nom;
    if (index < 0) return nom;
    // Bijective numeration: each digit runs 1..26, so there is no zero letter and no wrap.
    long long n = static_cast<long long>(index) + 1;
    while (n > 0) {
        const long long digit = (n - 1) % 26;
        nom.push_back(static_cast<char>('A' + digit));
        n = (n - 1) / 26;
    }
    std::reverse(nom.begin(), nom.end());
    return nom;
}

int IndexColonne(std::string_view nom) {
    if (nom.empty()) return -1;
    long long n = 0;
    for (char c : nom) {
        if (c < 'A' || c > 'Z') return -1;
        n = n * 26 + (c - 'A' + 1);
        if (n - 1 > std::numeric_limits<int>::max()) return -1;
    }
    return static_cast<int>(n - 1);
}

std::string ReplaceReferencesColonnes(std::string_view formule, const std::vector<std::string>& premieresLignes) {
    std::string texte(formule);
    texte.erase(std::remove(texte.begin(), texte.end(), '='), texte.end());
    const int count = static_cast<int>(premieresLignes.size());
    const auto placeholder = [](int i) { return FormatTexteEntier(i, "$", "$"); };
    for (int i = 0; i < count; ++i)
        if (!premieresLignes[static_cast<std::size_t>(i)].empty())
            texte = ReplaceIdentifier(texte, premieresLignes[static_cast<std::size_t>(i)], placeholder(i));
    for (int i = 0; i < count; ++i)
        texte = ReplaceIdentifier(texte, NomColonne(i), placeholder(i));
    return texte;
}
