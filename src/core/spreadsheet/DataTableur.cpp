/*
 * Refills a workbook with fresh sheets and streams it through an archive, one routine serving both
 * saving and loading.
 */
#include "core/spreadsheet/DataTableur.h"

#include "core/platform/Archive.h"

#include <cstdint>
#include <memory>

IMPLEMENT_SERIAL(CDataTableur, CObject, 1)

void CDataTableur::Reset(int feuilles) {
    // Without this, the new sheets would be appended after the old ones; a count of zero or less
    // leaves the workbook empty.
    m_tables.RemoveAll();
    for (int i = 0; i < feuilles; ++i)
        m_tables.Add(std::make_unique<CDataTable>());
}

void CDataTableur::Serialize(CArchive& ar) {
    m_tables.Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
    } else {
        // Read only to move the archive past it; the value is not checked.
        std::int32_t version = 0;
        ar >> version;
    }
}
