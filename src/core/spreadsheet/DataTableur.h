#pragma once

#include "core/graph2d/OwnedArray.h"
#include "core/platform/Object.h"
#include "core/spreadsheet/DataTable.h"

// The spreadsheet workbook the document owns: its sheets in order. A workbook made by the program holds
// exactly one sheet.
class CDataTableur : public CObject {
    DECLARE_SERIAL(CDataTableur)
public:
    explicit CDataTableur(int feuilles = 1) { CDataTableur::Reset(feuilles); }
    CDataTableur(const CDataTableur&) = default;
    CDataTableur& operator=(const CDataTableur&) = default;
    CDataTableur(CDataTableur&&) noexcept = default;
    CDataTableur& operator=(CDataTableur&&) noexcept = default;

    // n new sheets of 20 rows and 5 columns in place of the old ones.
    virtual void Reset(int feuilles);
    // The sheets, then the version 1: the version follows the array.
    void Serialize(CArchive& ar) override;

    int GetSize() const { return m_tables.GetSize(); }
    // Null outside the workbook.
    CDataTable* GetAt(int index) { return m_tables.GetAt(index); }
    const CDataTable* GetAt(int index) const { return m_tables.GetAt(index); }
    COwnedArray<CDataTable>& GetTables() { return m_tables; }
    const COwnedArray<CDataTable>& GetTables() const { return m_tables; }

private:
    COwnedArray<CDataTable> m_tables;
};
