/*
 * Converts column indices to letter names and back, and rewrites a formula so that its column
 * references become "$i$" placeholders. The constructor gathers the first-row names into a map
 * once; Remplace then tries that map, and after it the letter names, for each identifier of a
 * formula. The free function builds such an object for a single call, so a caller with many
 * formulas does better to keep one.
 */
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
        // Index 27 starts as n = 28: digit 1 gives "B" and leaves n = 1, then digit 0 gives "A",
        // and the reversal below makes "AB".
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
        // Tested after each letter, so n cannot overflow however long the text is.
        if (n - 1 > std::numeric_limits<int>::max()) return -1;
    }
    return static_cast<int>(n - 1);
}

std::string ReplaceReferencesColonnes(std::string_view formule, const std::vector<std::string>& premieresLignes) {
    return CNomsColonnes(premieresLignes).Remplace(formule);
}

CNomsColonnes::CNomsColonnes(const std::vector<std::string>& premieresLignes)
    : m_nbColonnes(static_cast<int>(premieresLignes.size())) {
    // emplace leaves an existing key alone, so of two columns with the same first-row text the
    // lower index wins.
    for (int i = 0; i < m_nbColonnes; ++i)
        if (!premieresLignes[static_cast<std::size_t>(i)].empty())
            m_noms.emplace(premieresLignes[static_cast<std::size_t>(i)], i);
}

std::string CNomsColonnes::Remplace(std::string_view formule) const {
    std::string texte(formule);
    texte.erase(std::remove(texte.begin(), texte.end(), '='), texte.end());
    // Without a column nothing is renamed, and the blanks stay.
    if (m_nbColonnes == 0) return texte;
    // Each identifier looked up once: a name first, then a letter name.
    return RenameIdentifiers(texte, [this](const std::string& identifiant, std::string& sortie) {
        int colonne = -1;
        if (const auto it = m_noms.find(identifiant); it != m_noms.end()) {
            colonne = it->second;
        } else if (const int i = IndexColonne(identifiant); i >= 0 && i < m_nbColonnes) {
            colonne = i;
        }
        // An identifier that names no column is copied through unchanged.
        sortie += colonne >= 0 ? FormatTexteEntier(colonne, "$", "$") : identifiant;
    });
}
