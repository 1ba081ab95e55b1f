/*
 * Keeps and stores the list of graphs, looked up by graph number rather than position.
 */
#include "core/graph2d/DispatchGraphe.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CDispatchGraphe, CObject, 1)

void CDispatchGraphe::Reset() {
    m_graphes.RemoveAll();
    m_modifie = 1;
}

int CDispatchGraphe::FindGrapheIndex(int numero) const {
    for (int i = 0; i < m_graphes.GetSize(); ++i)
        if (m_graphes[i].m_numero == numero) return i;
    return -1;
}

void CDispatchGraphe::Serialize(CArchive& ar) {
    m_graphes.Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
    } else {
        // Read only to move the archive past it; no branch depends on it.
        std::int32_t version = 0;
        ar >> version;
    }
}
