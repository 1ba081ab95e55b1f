#pragma once

#include <QTableWidgetItem>

#include <functional>
#include <string>

class QTableView;

// A grid cell that shows a text held elsewhere (the sheet, the file read) instead of a copy of it: an
// imported file gives hundreds of thousands of cells, and a copy in a QString per cell costs more than all
// the rest of the import. What the grid itself writes there (paste, cut, fills) is kept on top of the
// source until its owner has taken it and forgets it.
class CCelluleLue : public QTableWidgetItem {
public:
    static constexpr int kType = QTableWidgetItem::UserType + 1;

    CCelluleLue() : QTableWidgetItem(kType) {}

    QVariant data(int role) const override;
    // A copy holds its text: the source may not outlive it.
    QTableWidgetItem* clone() const override;

    // Whether the grid wrote a text over the source's.
    bool Ecrite() const { return QTableWidgetItem::data(Qt::DisplayRole).isValid(); }
    // Shows the source's text again.
    void Oublie();
    // The text shown, without a detour through a QString while the source's is shown.
    std::string Texte() const;

protected:
    virtual const std::string& TexteSource() const = 0;
    // What an editor of the cell starts from, when the source shows a rounded text.
    virtual std::string TexteEditionSource() const { return TexteSource(); }
    // No alignment of its own unless the source gives one.
    virtual QVariant AlignementSource() const { return {}; }
};

// The item at the cell when it is a CCelluleLue; null otherwise.
inline CCelluleLue* CelluleLue(QTableWidgetItem* item) {
    return item && item->type() == CCelluleLue::kType ? static_cast<CCelluleLue*>(item) : nullptr;
}
inline const CCelluleLue* CelluleLue(const QTableWidgetItem* item) {
    return item && item->type() == CCelluleLue::kType ? static_cast<const CCelluleLue*>(item) : nullptr;
}

// Calls fait on every row the view is about to draw; the model stays silent, the view being drawn already.
void PourLignesVisibles(QTableView& vue, const std::function<void(int)>& fait);
