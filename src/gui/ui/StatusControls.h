#pragma once

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include <chrono>
#include <functional>

// The controls that the status bar shows in its panes: the progress of a computation, the name of the page
// shown and the teacher/student mode box.

// A computation reports its progress far more often than the bar can change: a report that changes nothing
// costs a comparison, and a change is painted at once at most every kIntervallePeinture; a change inside that
// interval is painted with the next event processing (the poll of Esc) or with a later change.
class CStatusProgress : public QProgressBar {
    Q_OBJECT
public:
    using Horloge = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kIntervallePeinture{40};

    explicit CStatusProgress(QWidget* parent = nullptr);
    // position out of maximum; a report in another range than the bar's is brought to the bar's.
    void Afficher(int position, int maximum);
    // A run starts: its first paint waits for the interval, so a run shorter than that paints nothing.
    void Commencer();
    // The clock that spaces the paints (tests give their own); returns the one it replaces.
    static Horloge SetHorloge(Horloge horloge);

private:
    void peindre(std::chrono::steady_clock::time_point maintenant);

    std::chrono::steady_clock::time_point m_dernierePeinture{};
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
