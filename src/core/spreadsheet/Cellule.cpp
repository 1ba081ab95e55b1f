/*
 * Keeps a cell's kind, text and number in step: each setter writes all three, so nothing of the
 * former content remains, while the position stays as it was.
 */
#include "core/spreadsheet/Cellule.h"

#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"

#include <cstdint>

IMPLEMENT_SERIAL(CCellule, CObject, 1)

namespace {
constexpr int kNotationAutomatique = 0;
}

void CCellule::SetValeur(double valeur) {
    m_type = kNombre;
    m_valeur = valeur;
    m_texte = FormatNombre(valeur, kNotationAutomatique, 3);
}

void CCellule::SetTexte(const std::string& texte) {
    m_type = kTexte;
    m_texte = texte;
    m_valeur = 0.0;
}

void CCellule::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The integers are written as 32 bits in the order the loading branch reads them.
        ar << std::int32_t{1} << std::int32_t{m_ligne} << std::int32_t{m_colonne} << std::int32_t{m_type}
           << m_texte << m_valeur;
        return;
    }
    std::int32_t version = 0, ligne = 0, colonne = 0, type = 0;
    ar >> version >> ligne >> colonne >> type >> m_texte >> m_valeur;
    m_ligne = ligne;
    m_colonne = colonne;
    m_type = type;
}
