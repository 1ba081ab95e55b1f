#pragma once

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

// The controls that the status bar shows in its panes: the progress of a computation, the name of the page
// shown and the teacher/student mode box.
class CStatusProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit CStatusProgress(QWidget* parent = nullptr);
};

class CStatusStatic : public QLabel {
    Q_OBJECT
public:
    explicit CStatusStatic(QWidget* parent = nullptr);
};

class CStatusCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CStatusCombo(QWidget* parent = nullptr);
    // How many items the drop-down list shows; 0 follows the item count.
    void SetDropItems(int n) { m_dropItems = n; }
    int GetDropItems() const { return m_dropItems; }
    // The number of rows the list is given: the member when positive, else the item count, at least 2.
    int DropRows() const;
    void showPopup() override;

private:
    int m_dropItems = 0;
};
