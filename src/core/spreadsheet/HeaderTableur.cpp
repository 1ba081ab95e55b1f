/*
 * Saves and reloads a column header through an archive; both directions must keep the same field
 * order.
 */
#include "core/spreadsheet/HeaderTableur.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CHeaderTableur, CObject, 1)

void CHeaderTableur::Reset() {
    *this = CHeaderTableur();
}

void CHeaderTableur::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_titre << std::int32_t{m_role} << std::int32_t{m_graphe} << m_fonction
           << m_resultat;
        return;
    }
    // Fixed 32-bit locals match the width written above, whatever the size of int.
    std::int32_t version = 0, role = 0, graphe = 0;
    ar >> version >> m_titre >> role >> graphe >> m_fonction >> m_resultat;
    m_role = role;
    m_graphe = graphe;
}
