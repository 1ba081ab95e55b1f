#pragma once

#include "core/platform/Object.h"
#include "core/spreadsheet/Cellule.h"
#include "core/spreadsheet/HeaderTableur.h"

#include <string>
#include <utility>
#include <vector>

class CArchive;

// The cells of a column side by side: a measurement column has tens of thousands of them, and one
// allocation each cost more than filling them. In an archive they are the object array they always were.
class CCellulesColonne {
public:
    int GetSize() const { return static_cast<int>(m_cellules.size()); }
    bool IsEmpty() const { return m_cellules.empty(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetSize(); }
    // Null outside the array.
    CCellule* GetAt(int index) { return IsValidIndex(index) ? &m_cellules[static_cast<std::size_t>(index)] : nullptr; }
    const CCellule* GetAt(int index) const {
        return IsValidIndex(index) ? &m_cellules[static_cast<std::size_t>(index)] : nullptr;
    }
    CCellule& operator[](int index) { return m_cellules.at(static_cast<std::size_t>(index)); }
    const CCellule& operator[](int index) const { return m_cellules.at(static_cast<std::size_t>(index)); }
    CCellule& Add(CCellule cellule) { return m_cellules.emplace_back(std::move(cellule)); }
    void RemoveAll() { m_cellules.clear(); }
    // n new cells in place of the old ones (none for n < 0).
    void Reset(int n);

    std::vector<CCellule>::iterator begin() { return m_cellules.begin(); }
    std::vector<CCellule>::iterator end() { return m_cellules.end(); }
    std::vector<CCellule>::const_iterator begin() const { return m_cellules.begin(); }
    std::vector<CCellule>::const_iterator end() const { return m_cellules.end(); }

    void Serialize(CArchive& ar);

private:
    std::vector<CCellule> m_cellules;
};

// A spreadsheet column: its cells in row order, its header, alignment and number format.
class CColonneTableur : public CObject {
    DECLARE_SERIAL(CColonneTableur)
public:
    enum : int { kGauche = 0, kCentre = 1, kDroite = 2 };
    static constexpr const char* kFormatDefaut = "0.###";

    CColonneTableur() = default;
    CColonneTableur(const CColonneTableur&) = default;
    CColonneTableur& operator=(const CColonneTableur&) = default;

    // Header reset, n new cells (none for n < 0), alignment left, the default format.
    virtual void Reset(int n);
    void Serialize(CArchive& ar) override;

    CHeaderTableur& GetHeader() { return m_header; }
    const CHeaderTableur& GetHeader() const { return m_header; }
    const std::string& GetFormat() const { return m_format; }
    void SetFormat(const std::string& format) { m_format = format; }
    int GetAlignement() const { return m_alignement; }
    void SetAlignement(int alignement) { m_alignement = alignement; }

    CCellulesColonne& GetCellules() { return m_cellules; }
    const CCellulesColonne& GetCellules() const { return m_cellules; }
    // Null outside the column.
    const CCellule* GetCellule(int index) const { return m_cellules.GetAt(index); }
    CCellule* GetCellule(int index) { return m_cellules.GetAt(index); }

    // The index of the last cell whose text is not empty; -1 when none has text.
    int GetDerniereLigne() const;

private:
    CCellulesColonne m_cellules;
    CHeaderTableur m_header;
    int m_alignement = kGauche;
    std::string m_format = kFormatDefaut;
};
