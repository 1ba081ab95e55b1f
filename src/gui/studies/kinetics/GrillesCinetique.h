#pragma once

#include "gui/ui/ADExcel.h"

#include <string>
#include <vector>

// The three small grids of the kinetics set-up dialog. They hold texts; the dialog writes and reads them.
// Their rows are the dialog's (no growth), their columns share the width, and a cell offers "Couper",
// "Copier" and "Coller".

// The phase of each species: a list cell "solution", "solide", "liquide" or "gaz" (the phase code is the index).
class CTableCombo : public CADExcel {
    Q_OBJECT
public:
    explicit CTableCombo(QWidget* parent = nullptr);
    void SetChoixListe(const std::vector<std::string>& choix);
    const std::vector<std::string>& GetChoixListe() const { return m_choix; }
    // "???" for k outside the list.
    void SetChoix(int col, int row, int k);
    // The index of the cell's text among the choices, -1 for any other text.
    int GetChoix(int col, int row) const;

protected:
    QWidget* CreateEditor(QWidget* parent, int col, int row) override;
    std::unique_ptr<QMenu> OnMenuStart(int col, int row, int section) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<std::string> m_choix;
};

// The rate constants ("Valeur") with their activation energies ("Ea (kJ/mol)").
class CTableConstanteVitesse : public CADTable {
    Q_OBJECT
public:
    explicit CTableConstanteVitesse(QWidget* parent = nullptr);

protected:
    std::unique_ptr<QMenu> OnMenuStart(int col, int row, int section) override;
    void OnMenuCommand(int col, int row, int section, int item) override;
    void resizeEvent(QResizeEvent* event) override;
};

// What each species gives the followed quantity ("Valeur").
class CTableGrandeurEspece : public CADTable {
    Q_OBJECT
public:
    explicit CTableGrandeurEspece(QWidget* parent = nullptr);

protected:
    std::unique_ptr<QMenu> OnMenuStart(int col, int row, int section) override;
    void OnMenuCommand(int col, int row, int section, int item) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The three-item menu of a cell; null elsewhere.
std::unique_ptr<QMenu> MenuCelluleCinetique(int col, int section);
