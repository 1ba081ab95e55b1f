/*
 * Walks the whole widget tree under a root and appends the non-empty texts it finds to the
 * caller's vector, as UTF-8 strings. Each descendant is read by the first cast that matches, so it
 * goes through one branch at most. The root itself gives its window title only; the vector is not
 * cleared first.
 */
#pragma once

#include "gui/ui/ADTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

#include <string>
#include <vector>

// Every text a widget shows: captions, fields, buttons, lists, grids with their headings.
inline void TextesDe(const QWidget& racine, std::vector<std::string>& textes) {
    const auto ajouter = [&](const QString& t) {
        // Empty texts are dropped, so a position in the vector does not tell which cell or widget
        // a text came from.
        if (!t.isEmpty()) textes.push_back(t.toStdString());
    };
    ajouter(racine.windowTitle());
    for (const QWidget* w : racine.findChildren<QWidget*>()) {
        // Relative to the root, so this also works when the root was never shown; widgets on a
        // hidden tab page are skipped.
        if (!w->isVisibleTo(&racine)) continue;
        if (auto* l = qobject_cast<const QLabel*>(w)) ajouter(l->text());
        else if (auto* e = qobject_cast<const QLineEdit*>(w)) ajouter(e->text());
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) ajouter(b->text());
        else if (auto* x = qobject_cast<const QTextEdit*>(w)) ajouter(x->toPlainText());
        else if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) ajouter(p->toPlainText());
        else if (auto* c = qobject_cast<const QComboBox*>(w)) {
            // Every entry is taken, not just the current one.
            for (int i = 0; i < c->count(); ++i)
                ajouter(c->itemText(i));
        } else if (auto* lw = qobject_cast<const QListWidget*>(w)) {
            for (int i = 0; i < lw->count(); ++i)
                ajouter(lw->item(i)->text());
        } else if (auto* a = qobject_cast<const CADTable*>(w)) {
            // Its cells and headings, as it paints them.
            for (int col = 0; col < a->columnCount(); ++col)
                ajouter(a->HeadingText(Qt::Horizontal, col));
            for (int r = 0; r < a->rowCount(); ++r) {
                ajouter(a->HeadingText(Qt::Vertical, r));
                // Starts at -1: with 3 columns, cells -1, 0, 1 and 2 are read. The column comes
                // first here, unlike item(r, col) below.
                for (int col = -1; col < a->columnCount(); ++col)
                    ajouter(QString::fromStdString(a->GetCellText(col, r)));
            }
        } else if (auto* t = qobject_cast<const QTableWidget*>(w)) {
            for (int r = 0; r < t->rowCount(); ++r) {
                // Qt returns null for a heading or cell that was never given an item.
                if (const QTableWidgetItem* h = t->verticalHeaderItem(r)) ajouter(h->text());
                for (int col = 0; col < t->columnCount(); ++col)
                    if (const QTableWidgetItem* i = t->item(r, col)) ajouter(i->text());
            }
            for (int col = 0; col < t->columnCount(); ++col)
                if (const QTableWidgetItem* h = t->horizontalHeaderItem(col)) ajouter(h->text());
        }
    }
}
