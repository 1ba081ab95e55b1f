/*
 * Builds, scans and stores a spreadsheet column, whose cells lie in one vector by value. Resetting
 * or loading replaces the whole vector, so pointers to cells obtained earlier must not be kept
 * across either.
 */
#include "core/spreadsheet/ColonneTableur.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cstdint>
#include <memory>

IMPLEMENT_SERIAL(CColonneTableur, CObject, 1)

void CCellulesColonne::Reset(int n) {
    m_cellules.clear();
    // The vector is empty by now, so each cell is newly made and none keeps old content.
    m_cellules.resize(static_cast<std::size_t>(std::max(n, 0)));
}

void CCellulesColonne::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_cellules.size());
        for (const CCellule& cellule : m_cellules)
            ar.WriteObject(&cellule);
        return;
    }
    std::vector<CCellule> cellules;
    const std::uint32_t count = ar.ReadCount(2); // every element takes at least a 2-byte tag
    cellules.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A null entry carries nothing; it is dropped rather than kept as a hole.
        if (auto cellule = ar.ReadObjectAs<CCellule>()) cellules.push_back(std::move(*cellule));
    }
    // Swapped in only once all cells are read, so an exception on the way leaves the old cells in
    // place.
    m_cellules.swap(cellules);
}

void CColonneTableur::Reset(int n) {
    m_header.Reset();
    m_cellules.Reset(n);
    m_alignement = kGauche;
    m_format = kFormatDefaut;
}

int CColonneTableur::GetDerniereLigne() const {
    // Text decides, not the kind: with texts in cells 0 and 4 of 10, the result is 4.
    for (int i = m_cellules.GetSize() - 1; i >= 0; --i)
        if (!m_cellules[i].GetTexte().empty()) return i;
    return -1;
}

void CColonneTableur::Serialize(CArchive& ar) {
    // The cells come before the version number in the archive, in both directions.
    m_cellules.Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_header.Serialize(ar);
        ar << m_format << std::int32_t{m_alignement};
        return;
    }
    std::int32_t version = 0, alignement = 0;
    ar >> version;
    m_header.Serialize(ar);
    ar >> m_format >> alignement;
    m_alignement = alignement;
}
