/*
 * Sets up three small grids for the kinetics dialogs: a phase chosen from a list, rate constants
 * with their activation energies, and one value per species. They share the same construction, the
 * same cell menu and a resize that spreads the columns over the width. The menu's entries carry
 * their command numbers, which the two plain CADTable grids pass on to executer.
 */
#include "gui/studies/kinetics/GrillesCinetique.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

namespace {

// Row -1 is the heading row. The list titres needs at least as many entries as there are columns.
// The grid starts without rows and does not grow, so its user sets their number.
void creer(CADTable* grille, int colonnes, const std::vector<std::string>& titres, const char* coin) {
    grille->SetCols(colonnes, true);
    for (int c = 0; c < colonnes; ++c)
        grille->SetCellText(c, -1, titres[static_cast<std::size_t>(c)]);
    grille->SetCornerText(QString::fromUtf8(coin));
    grille->m_growRows = false;
    grille->m_rowsToAdd = 0;
    grille->SetNumberRows(0);
}

// The side column and the value columns share what the scroll bar leaves.
void partager(CADTable* grille, int parts) {
    // The number of parts is the value columns plus the side column. With 300 pixels left and two
    // value columns, parts is 3 and each gets 100; the remainder of the division stays unused.
    const int w = grille->width() - grille->verticalScrollBar()->sizeHint().width();
    grille->SetSideHeadingWidth(w / parts);
    for (int c = 0; c < grille->columnCount(); ++c)
        grille->SetColWidth(c, w / parts);
}

// An item other than these three does nothing.
void executer(CADTable* grille, int item) {
    if (item == CADExcel::kMenuCopier) grille->CopySelected();
    else if (item == CADExcel::kMenuCouper) grille->CutSelected();
    else if (item == CADExcel::kMenuColler) grille->Paste();
}

} // namespace

std::unique_ptr<QMenu> MenuCelluleCinetique(int col, int section) {
    // A null result means no menu: headings and the side column get none.
    if (section != CADTable::kSectionCellules || col < 0) return nullptr;
    auto menu = std::make_unique<QMenu>();
    const std::pair<int, const char*> items[] = {
        {CADExcel::kMenuCouper, "Couper"}, {CADExcel::kMenuCopier, "Copier"}, {CADExcel::kMenuColler, "Coller"}};
    for (const auto& [id, texte] : items)
        menu->addAction(QString::fromUtf8(texte))->setData(id);
    return menu;
}

CTableCombo::CTableCombo(QWidget* parent) : CADExcel(parent) {
    CreateTable(QRect(0, 0, 50, 50), parent, 1234, 1, false);
    creer(this, 1, {"Phase"}, "Espèce");
    SetChoixListe({"solution", "solide", "liquide", "gaz"});
}

// A new list resets the cells of every row, since an old text may not be among the new choices.
void CTableCombo::SetChoixListe(const std::vector<std::string>& choix) {
    m_choix = choix;
    for (int r = 0; r < rowCount(); ++r)
        SetCellText(0, r, "???");
}

void CTableCombo::SetChoix(int col, int row, int k) {
    SetCellText(col, row, k >= 0 && k < static_cast<int>(m_choix.size()) ? m_choix[static_cast<std::size_t>(k)] : "???");
}

// The cell's text is the only record of the choice: it is compared exactly, and of two equal
// labels the first wins.
int CTableCombo::GetChoix(int col, int row) const {
    const std::string texte = GetCellText(col, row);
    for (std::size_t i = 0; i < m_choix.size(); ++i)
        if (m_choix[i] == texte) return static_cast<int>(i);
    return -1;
}

QWidget* CTableCombo::CreateEditor(QWidget* parent, int col, int row) {
    if (col != 0) return nullptr;
    auto* liste = new QComboBox(parent);
    for (const std::string& c : m_choix)
        liste->addItem(QString::fromStdString(c));
    liste->setCurrentIndex(GetChoix(col, row));
    return liste;
}

std::unique_ptr<QMenu> CTableCombo::OnMenuStart(int col, int, int section) {
    return MenuCelluleCinetique(col, section);
}

void CTableCombo::resizeEvent(QResizeEvent* event) {
    CADExcel::resizeEvent(event);
    partager(this, 2);
}

CTableConstanteVitesse::CTableConstanteVitesse(QWidget* parent) : CADTable(parent) {
    CreateTable(QRect(0, 0, 50, 50), parent, 1234, 2, false);
    creer(this, 2, {"Valeur", "Ea (kJ/mol)"}, "Constante");
}

std::unique_ptr<QMenu> CTableConstanteVitesse::OnMenuStart(int col, int, int section) {
    return MenuCelluleCinetique(col, section);
}

void CTableConstanteVitesse::OnMenuCommand(int, int, int, int item) {
    executer(this, item);
}

void CTableConstanteVitesse::resizeEvent(QResizeEvent* event) {
    CADTable::resizeEvent(event);
    // Two value columns and the side column make three equal parts.
    partager(this, 3);
}

CTableGrandeurEspece::CTableGrandeurEspece(QWidget* parent) : CADTable(parent) {
    CreateTable(QRect(0, 0, 50, 50), parent, 1234, 3, false);
    creer(this, 1, {"Valeur"}, "Espèce");
}

std::unique_ptr<QMenu> CTableGrandeurEspece::OnMenuStart(int col, int, int section) {
    return MenuCelluleCinetique(col, section);
}

void CTableGrandeurEspece::OnMenuCommand(int, int, int, int item) {
    executer(this, item);
}

void CTableGrandeurEspece::resizeEvent(QResizeEvent* event) {
    CADTable::resizeEvent(event);
    partager(this, 2);
}
