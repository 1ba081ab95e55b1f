#pragma once

#include <QStringList>
#include <QToolBar>

class QComboBox;

// The graph page's toolbar with its graph-choice box (command 32817).
class CToolBarGrapheUtil : public QToolBar {
    Q_OBJECT
public:
    explicit CToolBarGrapheUtil(const QString& title, QWidget* parent = nullptr);

    // Puts the box back as the toolbar starts: "Aucun graphe" and "Graphe 1", the first chosen.
    void Reset();
    // Empties the box and fills it with the texts; the first is chosen when there is one.
    void SetListeGraphes(const QStringList& names);
    // Chooses an item when the index is one of the box's.
    void SelectGraphe(int index);
    // The chosen index; -1 when the toolbar has no box.
    int GetSelectedGraphe() const;
    QComboBox* GetComboBox() const { return m_combo; }
    // Takes the box away (the toolbar's customisation can remove it).
    void RemoveComboBox();

signals:
    void grapheSelected(int index);

private:
    QComboBox* m_combo = nullptr;
    QAction* m_comboAction = nullptr;
};
