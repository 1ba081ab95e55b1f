#include "gui/studies/common/GrilleCases.h"

#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <QHeaderView>
#include <QPainter>

#include <algorithm>
#include <cctype>

namespace {

// The grid's own drawing, then the label to the right of each box.
class CDelegueCases : public CADTableDelegate {
public:
    explicit CDelegueCases(CADTable* table) : CADTableDelegate(table), m_table(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        CADTableDelegate::paint(painter, option, index);
        if (index.data(CADTable::kCellTypeRole).toInt() != CADTable::kTypeCaseACocher) return;
        const QString libelle = index.data(CADTable::kCellLabelRole).toString();
        if (libelle.isEmpty()) return;
        painter->save();
        painter->setPen(m_table->isEnabled() ? QColor(Qt::black) : QColor(Qt::gray));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(20, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, libelle);
        painter->restore();
    }

private:
    CADTable* m_table;
};

bool estTous(const std::string& texte) {
    std::string bas = texte;
    std::transform(bas.begin(), bas.end(), bas.begin(), [](unsigned char c) { return std::tolower(c); });
    return bas == "tous";
}

} // namespace

CGrilleCases::CGrilleCases(QWidget* parent) : CADTable(parent) {
    setItemDelegate(new CDelegueCases(this));
}

void CGrilleCases::InitialiseColonne(const std::string& titre, const std::vector<std::string>& noms) {
    SetSideHeadingWidth(0);
    SetNumberCols(1);
    SetNumberRows(static_cast<int>(noms.size()));
    SetCellText(0, -1, titre);
    horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < static_cast<int>(noms.size()); ++r)
        SetCase(0, r, noms[static_cast<std::size_t>(r)], false);
    RedrawAll();
}

void CGrilleCases::SetCase(int col, int row, const std::string& libelle, bool coche) {
    SetCellType(col, row, kTypeCaseACocher);
    if (QTableWidgetItem* cellule = item(row, col))
        cellule->setData(kCellLabelRole, QString::fromStdString(libelle));
    SetCochee(col, row, coche);
}

void CGrilleCases::SetCochee(int col, int row, bool coche) {
    SetCellText(col, row, coche ? "1" : "0");
}

std::string CGrilleCases::GetLibelle(int col, int row) const {
    const QTableWidgetItem* cellule = IsInside(col, row) ? item(row, col) : nullptr;
    return cellule ? cellule->data(kCellLabelRole).toString().toStdString() : std::string();
}

void CGrilleCases::ChargeSelection(const std::string& selection) {
    const int n = rowCount();
    if (estTous(selection)) {
        for (int r = 0; r < n; ++r)
            SetCochee(0, r, true);
        return;
    }
    for (int r = 0; r < n; ++r)
        SetCochee(0, r, false);
    if (selection.empty()) return;
    const int champs = CountFields(selection, ",");
    for (int k = 0; k < champs; ++k) {
        const std::string champ = ExtractField(selection, ",", k);
        if (champ.empty()) continue;
        const int r = ParseEntier(champ);
        if (r >= 0 && r < n) SetCochee(0, r, true);
    }
}

std::string CGrilleCases::GetSelection() const {
    const int n = rowCount();
    std::string texte;
    bool toutes = true;
    for (int r = 0; r < n; ++r) {
        if (!IsCochee(0, r)) {
            toutes = false;
            continue;
        }
        if (!texte.empty()) texte += ',';
        texte += std::to_string(r);
    }
    return toutes ? std::string("tous") : texte;
}

bool CGrilleCases::OnEditStart(int col, int row) {
    return !IsCase(col, row) && CADTable::OnEditStart(col, row);
}

void CGrilleCases::OnCharDown(const QString& text) {
    const int col = currentColumn();
    const int row = currentRow();
    if (text == QLatin1String(" ") && IsCase(col, row)) {
        SetCochee(col, row, !IsCochee(col, row));
        return;
    }
    if (!IsCase(col, row)) CADTable::OnCharDown(text);
}
