#pragma once

#include <QDockWidget>
#include <QIcon>
#include <QString>

class QAction;
class QToolBox;
class QToolButton;

// A side bar of the main frame: pages of big buttons, one page open at a time. Each button shows its own
// text and image and runs a command of the frame, whose action gives it its enabled and checked state.
class CADOutlookBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultBarSize = 72;

    CADOutlookBar(int id, const QString& title, QWidget* parent = nullptr);

    int GetId() const { return m_id; }
    // The width of the buttons' column, in pixels; gives it back.
    int SetBarSize(int size);
    int GetBarSize() const { return m_barSize; }

    // Adds a page at the end and gives its 0-based index.
    int AddPage(const QString& title);
    QToolButton* AddButton(int page, const QIcon& icon, const QString& text, QAction* command);
    void RemoveAllPages();

    int GetPageCount() const;
    QString GetPageTitle(int page) const;
    // -1 when the bar has no page.
    int GetActivePage() const;
    void SetActivePage(int page);
    // The buttons of a page in order.
    QList<QToolButton*> GetButtons(int page) const;

signals:
    void activePageChanged(int page);

private:
    void applyBarSize();
    int pageTitleWidth(const QString& title) const;
    static int buttonWidth(QToolButton* button);
    void widenTo(int width);

    int m_id;
    int m_barSize = kDefaultBarSize;
    // The buttons' width: the bar size or the widest need of a title or button.
    int m_column = kDefaultBarSize;
    QToolBox* m_toolBox;
};
