#include "core/spreadsheet/ColonneTableur.h"

#include "core/platform/Archive.h"

#include <cstdint>
#include <memory>

IMPLEMENT_SERIAL(CColonneTableur, CObject, 1)

void CColonneTableur::Reset(int n) {
    m_header.Reset();
    m_cellules.RemoveAll();
    for (int i = 0; i < n; ++i)
        m_cellules.Add(std::make_unique<CCellule>());
    m_alignement = kGauche;
    m_format = kFormatDefaut;
}

int CColonneTableur::GetDerniereLigne() const {
    for (int i = m_cellules.GetSize() - 1; i >= 0; --i)
        if (!m_cellules[i].GetTexte().empty()) return i;
    return -1;
}

void CColonneTableur::Serialize(CArchive& ar) {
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
