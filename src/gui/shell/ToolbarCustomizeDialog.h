#pragma once

#include "gui/ui/ADDialog.h"

class CMainFrame;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolBar;

// Shows and hides the toolbars, makes up to ten user toolbars from the frame's commands, and puts the bars
// back as the program first shows them. Every change applies at once; the frame keeps the result.
class CToolbarCustomizeDialog : public CADDialog {
    Q_OBJECT
public:
    explicit CToolbarCustomizeDialog(CMainFrame* frame);

    // The toolbars in the order of the list: "Standard", "Dessin", then the user toolbars.
    QList<QToolBar*> Toolbars() const;
    void SetToolbarVisible(int row, bool visible);
    // A new, shown user toolbar; null when all ten exist.
    QToolBar* NewUserToolbar(const QString& name);
    // Only user toolbars can be deleted.
    bool DeleteToolbar(int row);
    bool AddCommandTo(int row, int command);
    bool RemoveCommandFrom(int row, int index);
    void ResetAll();

private:
    void refresh();
    void refreshCommands();
    int currentRow() const;
    bool isUserRow(int row) const;

    CMainFrame* m_frame;
    QListWidget* m_bars;
    QListWidget* m_barCommands;
    QComboBox* m_allCommands;
    QPushButton* m_new;
    QPushButton* m_delete;
    QPushButton* m_add;
    QPushButton* m_remove;
    bool m_refreshing = false;
};
