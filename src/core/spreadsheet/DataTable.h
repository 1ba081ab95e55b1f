#pragma once

#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/OwnedArray.h"
#include "core/platform/Object.h"
#include "core/spreadsheet/ColonneTableur.h"

#include <memory>
#include <string>

// A spreadsheet sheet: its columns, its name and the row and column counts it was made with. Only the first
// sheet of a workbook is shown, plotted and exported.
class CDataTable : public CObject {
    DECLARE_SERIAL(CDataTable)
public:
    static constexpr int kLignesDefaut = 20;
    static constexpr int kColonnesDefaut = 5;
    // Largest counts a stored sheet may give; a sheet read also has no more rows than its longest column.
    static constexpr int kLignesMax = 1 << 24;
    static constexpr int kColonnesMax = 1 << 14;

    CDataTable() { CDataTable::Reset(kLignesDefaut, kColonnesDefaut); }
    CDataTable(const CDataTable&) = default;
    CDataTable& operator=(const CDataTable&) = default;

    // Name "Table", the two counts stored, that many new columns (none for a negative count) of that many
    // cells, each not plotted.
    virtual void Reset(int lignes, int colonnes);
    void Serialize(CArchive& ar) override;

    const std::string& GetNom() const { return m_nom; }
    void SetNom(const std::string& nom) { m_nom = nom; }
    int GetNbLignes() const { return m_nbLignes; }
    int GetNbColonnes() const { return m_nbColonnes; }
    COwnedArray<CColonneTableur>& GetColonnes() { return m_colonnes; }
    const COwnedArray<CColonneTableur>& GetColonnes() const { return m_colonnes; }
    // Null outside the sheet.
    CColonneTableur* GetColonne(int index) { return m_colonnes.GetAt(index); }
    const CColonneTableur* GetColonne(int index) const { return m_colonnes.GetAt(index); }

    // Column attributes by index: an index outside the sheet reads the defaults and sets nothing.
    int GetAlignement(int colonne) const;
    void SetAlignement(int colonne, int alignement);
    std::string GetFormatColonne(int colonne) const;
    void SetFormatColonne(int colonne, const std::string& format);

    // One more than the last row holding text in any column; 0 when none.
    int GetNbLignesUtilisees() const;
    // One more than the last column holding text; 0 when none.
    int GetNbColonnesUtilisees() const;
    void GetTailleImpression(int& lignes, int& colonnes) const;

    // Queries of graph n (an index of the document's graph list).
    // The ordinate columns (y and yy) of the graph; 0 when it has no abscissa column.
    int GetNbCourbes(int graphe) const;
    // The columns of the graph whose role is role + 1 (0 abscissa, 1 ordinate y, 2 ordinate yy).
    int CountColonnes(int graphe, int role) const;
    // The title of the graph's first column of that role; empty when none.
    std::string GetTitreAbscisse(int graphe) const;
    std::string GetTitreOrdonnee(int graphe) const;
    std::string GetTitreOrdonneeYY(int graphe) const;
    // The k-th curve (from 0) of graph n: its ordinate column against its abscissa column (AbscisseDe), or
    // the two ends of the line of a regression column; empty when either column is missing. The colour of
    // an ordinary curve comes from the caller's colour sequence.
    std::unique_ptr<CDataCourbe> CreateCourbe(int graphe, int k, COLORREF couleur = RGB(255, 0, 0)) const;

    // The abscissa column of the k-th curve of graph n: curve 0 takes the graph's first abscissa column; with
    // as many abscissa as ordinate columns the k-th pairs with the k-th; otherwise the abscissa column
    // nearest to the ordinate's left, else the first. Null without an abscissa or a k-th ordinate.
    const CColonneTableur* AbscisseDe(int graphe, int k) const;

private:
    int countRole(int graphe, int role) const;
    std::string titreRole(int graphe, int role) const;

    COwnedArray<CColonneTableur> m_colonnes;
    std::string m_nom;
    int m_nbLignes = 0;
    int m_nbColonnes = 0;
};
