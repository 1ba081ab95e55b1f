/*
 * Lets a grid item show its source's text until the grid writes one over it, and walks the rows in
 * view. The written text lies in the base item's display role, and whether that role is valid
 * decides which of the two is shown.
 */
#include "gui/spreadsheet/CelluleLue.h"

#include <QSignalBlocker>
#include <QTableView>

QVariant CCelluleLue::data(int role) const {
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        QVariant ecrit = QTableWidgetItem::data(Qt::DisplayRole);
        // An empty text written by the grid is still a valid QVariant, so it hides the source's
        // text.
        if (ecrit.isValid()) return ecrit;
        return QString::fromStdString(role == Qt::EditRole ? TexteEditionSource() : TexteSource());
    }
    if (role == Qt::TextAlignmentRole) {
        QVariant propre = QTableWidgetItem::data(role);
        return propre.isValid() ? propre : AlignementSource();
    }
    return QTableWidgetItem::data(role);
}

QTableWidgetItem* CCelluleLue::clone() const {
    // The copy is a plain item: Qt does not copy the type, so CelluleLue() gives null for it.
    auto* copie = new QTableWidgetItem(*this);
    copie->setData(Qt::DisplayRole, data(Qt::DisplayRole));
    copie->setData(Qt::TextAlignmentRole, data(Qt::TextAlignmentRole));
    return copie;
}

void CCelluleLue::Oublie() {
    if (Ecrite()) setData(Qt::DisplayRole, QVariant());
}

std::string CCelluleLue::Texte() const {
    if (!Ecrite()) return TexteSource();
    return QTableWidgetItem::data(Qt::DisplayRole).toString().toStdString();
}

void PourLignesVisibles(QTableView& vue, const std::function<void(int)>& fait) {
    const int premiere = vue.rowAt(0);
    if (premiere < 0) return;
    int derniere = vue.rowAt(vue.viewport()->height() - 1);
    // rowAt gives -1 below the last row, when the rows do not fill the view.
    if (derniere < 0) derniere = vue.model()->rowCount() - 1;
    const QSignalBlocker silence(vue.model());
    for (int r = premiere; r <= derniere; ++r)
        fait(r);
}
