/*
 * Resets an indicator band to an empty state and stores or reloads it. Both branches of Serialize
 * must keep the same order and widths: version, identifier, name, three doubles, three 32-bit
 * colours.
 */
#include "core/graph2d/ZoneIndicateur.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CZoneIndicateur, CObject, 1)

void CZoneIndicateur::Reset() {
    m_id = -1;
    m_nom.clear();
    m_valeurs.fill(0.0);
    m_couleurs.fill(0);
}

void CZoneIndicateur::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_id} << m_nom;
        for (double v : m_valeurs)
            ar << v;
        for (COLORREF c : m_couleurs)
            ar << std::uint32_t{c};
    } else {
        std::int32_t version = 0, id = 0;
        ar >> version >> id >> m_nom;
        for (double& v : m_valeurs)
            ar >> v;
        for (COLORREF& c : m_couleurs) {
            // Read through a fixed-width local, matching the cast used when storing.
            std::uint32_t couleur = 0;
            ar >> couleur;
            c = couleur;
        }
        m_id = id;
    }
}
