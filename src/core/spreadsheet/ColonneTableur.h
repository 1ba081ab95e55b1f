#pragma once

#include "core/graph2d/OwnedArray.h"
#include "core/platform/Object.h"
#include "core/spreadsheet/Cellule.h"
#include "core/spreadsheet/HeaderTableur.h"

#include <string>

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

    COwnedArray<CCellule>& GetCellules() { return m_cellules; }
    const COwnedArray<CCellule>& GetCellules() const { return m_cellules; }
    // Null outside the column.
    const CCellule* GetCellule(int index) const { return m_cellules.GetAt(index); }
    CCellule* GetCellule(int index) { return m_cellules.GetAt(index); }

    // The index of the last cell whose text is not empty; -1 when none has text.
    int GetDerniereLigne() const;

private:
    COwnedArray<CCellule> m_cellules;
    CHeaderTableur m_header;
    int m_alignement = kGauche;
    std::string m_format = kFormatDefaut;
};
