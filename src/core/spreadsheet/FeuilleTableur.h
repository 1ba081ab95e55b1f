#pragma once

#include "core/spreadsheet/DataTableur.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCalculateur;
class CNomsColonnes;

// The cells of the spreadsheet as the user edits them: five header rows (title, axis role, graph, column
// formula, result of the column's built-in function) above the data rows, addressed (column, grid row)
// from 0. A data cell keeps its text and, when the text is a number, the number itself at full precision,
// which formulas read and the workbook stores. The grid of the spreadsheet page shows it.
//
// Column formulas: a formula typed in row 3 fills its column row by row, through the application's
// evaluator, naming other columns by their title or letter; "Derive(y,x)" and "Regression(y,x)" work on
// whole columns. An edited data cell carries its change on to the formulas that use its column, a changed
// title to the formulas that name it.
class CFeuilleTableur {
public:
    enum : int {
        kLigneTitre = 0,
        kLigneAxe = 1,
        kLigneGraphe = 2,
        kLigneFonction = 3,
        kLigneResultat = 4,
        kPremiereDonnee = 5,
    };
    enum : int { kCelluleNormale = 0, kCelluleCase = 1 };
    static constexpr int kHauteurResultat = 60;
    static constexpr int kHauteurRegression = 50;

    struct Cellule {
        std::string texte;
        double valeur = 0.0;
        bool nombre = false;
        int type = kCelluleNormale;
    };

    // Told of every change, so that a view redraws what changed.
    class Observateur {
    public:
        virtual ~Observateur() = default;
        virtual void CelluleModifiee(int colonne, int ligne) = 0;
        // Rows or columns were added, inserted or removed, or everything changed.
        virtual void StructureModifiee() = 0;
    };

    explicit CFeuilleTableur(int colonnes = CDataTable::kColonnesDefaut, int lignesDonnees = CDataTable::kLignesDefaut);

    void SetObservateur(Observateur* observateur) { m_observateur = observateur; }
    // The evaluator of the formulas; null for the application's.
    void SetCalculateur(CCalculateur* calculateur) { m_calculateur = calculateur; }

    int GetNbColonnes() const { return static_cast<int>(m_colonnes.size()); }
    // Grid rows, the five header rows included.
    int GetNbLignes() const { return m_lignes; }
    // Null outside the sheet.
    const Cellule* GetCellule(int colonne, int ligne) const;
    // Empty outside the sheet.
    const std::string& GetTexte(int colonne, int ligne) const;
    // In a data row a text that is a whole number ("1,5" too) becomes a number cell; other texts stay texts.
    void SetTexte(int colonne, int ligne, const std::string& texte);
    // A computed number: shown in automatic notation with 3 decimals, kept whole.
    void SetNombre(int colonne, int ligne, double valeur);
    void SetTypeCellule(int colonne, int ligne, int type);
    int GetTypeCellule(int colonne, int ligne) const;
    int GetAlignement(int colonne) const;
    void SetAlignement(int colonne, int alignement);
    // The number format the column carries; empty for a column added in the grid.
    std::string GetFormat(int colonne) const;
    void SetFormat(int colonne, const std::string& format);

    // Row 1 is a choice and row 4 the program's: the title, the formula and the data cells of a column
    // without formula can be typed into.
    bool PeutEditer(int colonne, int ligne) const;
    // The height row 4 needs: 0 while no column has a result, 60 once one has; it follows every result
    // written.
    int GetHauteurResultat() const { return m_hauteurResultat; }
    void MajHauteurResultat();

    // The text an editor of the cell starts from: the cell's text, or the whole number when the text shows it
    // rounded.
    std::string TexteEdition(int colonne, int ligne) const;
    // The end of an edit: formulas in row 3, data in rows 5 and below; other rows only store the text. An
    // edit that leaves the editor's text as it started changes nothing (false).
    bool OnEditFinish(int colonne, int ligne, const std::string& texte);
    // A formula given to column colonne: written in row 3, computed, and every column, derivative and
    // regression that reads the column, directly or through other formulas, computed again after what it
    // reads. A formula that would read its own column is refused, the column keeping its formula, and a
    // computation stopped (Esc, the command's limits) leaves the sheet as it was; both are said in French.
    // False when the formula was refused or the computation stopped.
    bool OnFonctionModifiee(int colonne, const std::string& texte);
    // A title given to column colonne: every formula, derivative and regression that names the old title or
    // the new one is computed again, as if typed now, then those that read it, after what they read. A
    // formula left naming no column gives what its evaluation gives. False when the computation stopped,
    // the sheet as it was (said in French).
    bool OnTitreModifie(int colonne, const std::string& texte);
    void OnCelluleModifiee(int colonne, int ligne, const std::string& texte);
    // One row of a general formula (already rewritten); false when the row could not be evaluated.
    bool CalculeLigne(int colonne, int ligne, const std::string& formule);
    // A derivative or a regression that reads an error, names no column (a title renamed since, a typo) or
    // reads itself through other formulas has no value: "ERREUR" in its result row, and a derivative "Erreur"
    // in its rows, so that the formulas reading it fail in turn. Recalcule… answer whether values were given.
    void AppliqueDerive(int colonne, const std::string& formule);
    bool RecalculeDerive(int colonne, const std::string& formule);
    // What a derivative over columns y and x wrote.
    enum class Derivee {
        aucune,  // fewer than two rows: nothing written
        valeurs, // every row its slope
        erreurs, // some rows read an error, and show one
    };
    Derivee CalculeDerive(int colonne, int y, int x);
    void AppliqueRegression(int colonne, const std::string& formule);
    bool RecalculeRegression(int colonne, const std::string& formule);
    bool CalculeRegression(int colonne, int y, int x);
    // A regression check box changed.
    void OnCaseModifiee(int colonne, int ligne, bool cochee);

    // The formula as the evaluator reads it: aliases normalised, column names and letters as "$i$".
    std::string Reecrit(const std::string& formule) const;
    // The two columns of "Derive(y,x)" or "Regression(y,x)" (rewritten); false when there are fewer than two,
    // one is not a column's placeholder or both are the same.
    static bool LitArguments(const std::string& formule, int& y, int& x);

    // What a paste could not keep.
    struct Collage {
        bool change = false; // a cell changed or the sheet grew
        long long lignesHorsLimite = 0;
        long long colonnesHorsLimite = 0;
        // Cells where nothing may be typed (a formula's column, rows 1, 2 and 4), which keep their text.
        long long cellulesProtegees = 0;
        // Stopped by the user or the command's limits: the sheet is as it was, and this says so.
        std::string interruption;
        // The formulas refused because they would read their own column, one line each.
        std::string formulesRefusees;
        // In French, what was not pasted and why; empty when everything was.
        std::string Message() const;
    };
    // A block of rows of cells pasted from (colonne, ligne), each cell as if typed there: the sheet grows to
    // hold it, up to the rows and columns a workbook may have. The formulas that use the pasted cells are
    // recomputed once for the whole block, so that a paste costs its cells, not its cells times the sheet.
    // It runs as one command (progress, Esc); stopped, it leaves the sheet as it was before.
    Collage Colle(int colonne, int ligne, const std::vector<std::vector<std::string>>& bloc);
    // Cells changed by one command of the grid (a cut, Delete, a fill), in row order: taken as a paste takes
    // its cells, those where nothing may be typed left as they are.
    struct Saisie {
        int colonne;
        int ligne;
        std::string texte;
    };
    Collage Saisit(const std::vector<Saisie>& saisies);

    void EffaceTout();
    void EffaceColonne(int colonne);
    void EffaceLigne(int ligne);
    void AjouteLignes(int n);
    void InsereLignes(int ligne, int n);
    void SupprimeLignes(int ligne, int n);
    void AjouteColonnes(int n);
    void InsereColonnes(int colonne, int n);
    void SupprimeColonnes(int colonne, int n);

    // The first sheet of the workbook: its cells at their column and row, numbers with their value.
    void SetDonnees(const CDataTableur& classeur);
    // A workbook of one sheet: number cells keep their value, other cells their text.
    std::unique_ptr<CDataTableur> GetDonnees() const;

    // "Graphe n° 2" is graph 1; a text without a degree sign is no graph (-1).
    static int LitGraphe(const std::string& texte);
    // "Graphe n° " and the graph's number, "Non tracé" for none.
    static std::string TexteGraphe(int graphe);
    // Whether the whole text (blanks around it allowed) is a decimal number, "," read as "."; the number.
    static bool LitNombre(std::string_view texte, double& valeur);

    // Whether nothing the user made would be lost in replacing the sheet: no title, no formula, no data cell
    // holds a text (the axis and graph choices do not count).
    bool EstVide() const;
    // The last grid row in which some column holds a text; kPremiereDonnee - 1 when none does.
    int DerniereLigneRemplie() const;

    // What the sheet has done since it was made, counted so that a command's cost is known on any machine: the
    // cells read or written (a change of the sheet's size counts every cell), the texts given to the evaluator
    // and the regression lines computed.
    struct Travail {
        long long cellules = 0;
        long long evaluations = 0;
        long long regressions = 0;
    };
    const Travail& GetTravail() const { return m_travail; }

private:
    struct Colonne {
        std::vector<Cellule> cellules;
        int alignement = CColonneTableur::kGauche;
        std::string format;
    };
    // The column formulas as changes are carried on to them, read once per command.
    struct Dependances;
    // What each column's formula reads, to find the circle a new formula would close.
    class Lectures;
    // What a command that writes many cells changed, to put it back when the command stops.
    struct Journal;
    // One command writing many cells: the cells first, then the formulas that use them, once.
    class Lot;

    CCalculateur& calculateur() const;
    CNomsColonnes nomsColonnes() const;
    // Each column's formula as the evaluator reads it under the present titles; empty without formula.
    std::vector<std::string> reecritures() const;
    std::string reecrit(const std::string& formule, const CNomsColonnes& noms) const;
    Cellule* cellule(int colonne, int ligne);
    void note(int colonne, int ligne, const Cellule& avant);
    void ecrit(int colonne, int ligne, Cellule c);
    void ecritTexte(int colonne, int ligne, const std::string& texte);
    double valeurPourFormule(int colonne, int ligne);
    // Whether the cell holds the error a formula wrote: what reads it has no value either.
    bool estErreur(int colonne, int ligne) const;
    // Valid arguments, neither the column itself nor beyond the sheet.
    bool argumentsValides(const std::string& reecrite, int colonne, int& y, int& x) const;
    void ecritResultat(int colonne, const std::string& texte);
    // The column as its derivative or regression leaves it, result row included; enCercle when the formula
    // reads itself through others. toutes: every box checked anew, as for a formula just given.
    bool derive(int colonne, const std::string& reecrite, bool enCercle);
    bool regression(int colonne, const std::string& reecrite, bool toutes, bool enCercle);
    int derniereLigneRemplieHors(int colonne) const;
    // Formulas given anew (nouvelles) count as general formulas even when empty, as a typed one does.
    Dependances dependances(const std::vector<int>& nouvelles = {}) const;
    // After the data cells changees (row, column) and the formulas nouvelles were written: every formula that
    // reads them, directly or through others, computed once, after what it reads; a general formula on the
    // rows that changed in what it reads, a new one on every row up to derniere, a Derive or a Regression over
    // its whole column. Formulas that a change reaches in a circle read "Erreur". continuer is asked after
    // each row and each whole column; false stops, and the answer is false.
    bool recalcule(const Dependances& d, const std::vector<std::pair<int, int>>& changees,
                   const std::vector<int>& nouvelles, int derniere, const std::function<bool()>& continuer);
    // The boxes of a regression of y against x: one on each row holding a point, a new one checked (every one
    // with toutes); a row without a point holds nothing.
    void cochePoints(int colonne, int y, int x, bool toutes);
    // The data cells of a column emptied, plain cells again.
    void videColonne(int colonne);
    void structure();
    Colonne nouvelleColonne() const;

    std::vector<Colonne> m_colonnes;
    int m_lignes = 0;
    int m_hauteurResultat = 0;
    Observateur* m_observateur = nullptr;
    CCalculateur* m_calculateur = nullptr;
    Journal* m_journal = nullptr;
    mutable Travail m_travail;
};
