#pragma once

#include <QWidget>

#include <string>

class CADTable;
class QTabBar;

// The sheets of the thermodynamic table ("Non métaux", "Métaux", "Solution", "Orga.", "Divers") above a
// five-column grid of formulas at their stored places: where the thermochemistry set-up dialogs pick
// their species. A click emits the cell's text, a double click asks for it to be added.
class CGrilleBaseThermo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColonnes = 5;

    // The tab bar and the grid take the control ids given (also their object names).
    CGrilleBaseThermo(int idOnglets, int idGrille, int notification, QWidget* parent = nullptr);

    int GetOnglet() const;
    // Shows the sheet of that tab index, read again from the main database.
    void SetOnglet(int onglet);
    void Actualiser();
    CADTable* GetGrille() const { return m_grille; }
    QTabBar* GetOnglets() const { return m_onglets; }

signals:
    // The text of the cell clicked, empty for an empty cell.
    void FormuleChoisie(const QString& formule);
    // A non-empty cell was double-clicked.
    void FormuleAjoutee(const QString& formule);

private:
    QTabBar* m_onglets;
    CADTable* m_grille;
};
