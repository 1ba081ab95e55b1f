#pragma once

#include "core/spreadsheet/FeuilleTableur.h"
#include "gui/ui/ADExcel.h"

#include <memory>
#include <string>
#include <vector>

class CDataTableur;

// The spreadsheet grid: it shows and edits a CFeuilleTableur, whose five header rows carry each column's
// title, axis role (a radio cell), graph (a drop list), formula (an editable drop list) and the result of
// its built-in function. Column formulas run in the sheet when an edit ends; the grid redraws what changed.
class CTableur : public CADExcel, private CFeuilleTableur::Observateur {
    Q_OBJECT
public:
    static constexpr const char* kChoixAxe = "Non tracé\nAbscisse\nOrdonnée (Y)\nOrdonnée (YY)\n";

    explicit CTableur(QWidget* parent = nullptr);
    ~CTableur() override;

    CFeuilleTableur& GetFeuille() { return m_feuille; }
    const CFeuilleTableur& GetFeuille() const { return m_feuille; }
    bool IsFondBlanc() const { return GetDefaultBackColour() == kFondBlanc; }

    void SetDonnees(const CDataTableur& classeur);
    std::unique_ptr<CDataTableur> GetDonnees() const;
    // "Non tracé" and the document's graph names; the "Graphe :" row shows with two graphs or more.
    void SetListeGraphes(const std::vector<std::string>& noms);
    void MajEntetes();
    void EffaceTout();
    void EffaceColonne(int colonne);
    void EffaceLigne(int ligne);
    void AjouteLignes(int n);
    void InsereLignes(int ligne, int n);
    void SupprimeLignes(int ligne, int n);
    void AjouteColonnes(int n);
    void InsereColonnes(int colonne, int n);
    void SupprimeColonnes(int colonne, int n);
    // The first selected cell; protege when it lies in rows 0 to 5. False when nothing is selected.
    bool GetCelluleSelectionnee(int& colonne, int& ligne, bool& protege) const;
    // The graph list (row 2) or the function list (row 3), each entry followed by "\n".
    std::string GetListeChoix(int ligne) const;
    // The text written in a cell as the user would end an edit there (tests and the page).
    void Saisit(int colonne, int ligne, const std::string& texte) { OnEditFinish(colonne, ligne, texte, false); }
    // A regression check box clicked.
    void BasculeCase(int colonne, int ligne);

    QString HeadingText(Qt::Orientation orientation, int section) const override;
    // A data row not shown yet reads the sheet; writing there makes its cells first.
    std::string GetCellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;

signals:
    // The user changed the sheet: a typed or pasted cell, a fill, a box, a row or column of the menus.
    void Modifiee();

protected:
    void OnSetup() override;
    bool OnEditStart(int col, int row) override;
    bool OnEditFinish(int col, int row, const std::string& text, bool cancelled) override;
    bool OnEditContinue(int oldCol, int oldRow, int& newCol, int& newRow) override;
    void OnDClicked(int col, int row) override;
    void OnMenuCommand(int col, int row, int section, int item) override;
    bool OnKeyDown(QKeyEvent* event) override;
    QWidget* CreateEditor(QWidget* parent, int col, int row) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CelluleModifiee(int colonne, int ligne) override;
    void StructureModifiee() override;
    void afficheCellule(int colonne, int ligne);
    void afficheTout();
    // A data row gets its cells when it is first shown, edited or written by the grid: an imported sheet of a
    // hundred thousand rows is mostly never scrolled to, and a cell costs more than the row's data.
    bool ligneFaite(int ligne) const;
    void faitLigne(int ligne);
    // Before the grid's own commands write cells (cut, Delete, fills), wherever they land.
    void faitTout();
    void hauteurs();
    // The column widens (never narrows) so that its title and its result read whole.
    void elargit(int colonne);
    // Cells the grid's own commands changed (cut, Delete, fills) go into the sheet as typed edits.
    void lireGrille();
    // The clipboard's text from the current cell, into the sheet, which grows to hold it; what it could not
    // take is said.
    void colle();

    CFeuilleTableur m_feuille;
    std::vector<std::string> m_graphes{"Non tracé"};
    std::vector<std::string> m_fonctions{"", "Derive(y,x)", "Regression(y,x)", "GranAFortBForte(v0, v, pH)",
                                         "GranAfaibleBForte(v,pH)"};
    bool m_affichage = false;
    std::vector<bool> m_lignesFaites;
};
