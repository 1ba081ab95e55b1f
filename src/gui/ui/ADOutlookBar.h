#pragma once

#include <QDockWidget>
#include <QIcon>
#include <QString>

#include <vector>

class QAbstractButton;
class QAction;
class QToolBox;
class QToolButton;

// A side bar of the main frame: pages of big buttons, one page open at a time. Each button shows its own
// text and image and runs a command of the frame, whose action gives it its enabled and checked state.
//
// A bar hidden at start-up costs nothing until it is first shown or asked for its buttons, and a page's
// buttons are made when the page first opens: the frame has five bars of a few dozen buttons and shows two.
class CADOutlookBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultBarSize = 72;

    struct Button {
        QIcon icon;
        QString text;
        QAction* command = nullptr;
    };

    CADOutlookBar(int id, const QString& title, QWidget* parent = nullptr);

    int GetId() const { return m_id; }
    // The width of the buttons' column, in pixels; gives it back.
    int SetBarSize(int size);
    int GetBarSize() const { return m_barSize; }

    // Adds a page at the end and gives its 0-based index.
    int AddPage(const QString& title);
    // Adds a page with its buttons, made when they are first needed.
    int AddPage(const QString& title, std::vector<Button> buttons);
    QToolButton* AddButton(int page, const QIcon& icon, const QString& text, QAction* command);
    void RemoveAllPages();

    int GetPageCount() const;
    QString GetPageTitle(int page) const;
    // -1 when the bar has no page.
    int GetActivePage() const;
    void SetActivePage(int page);
    // The buttons of a page in order.
    QList<QToolButton*> GetButtons(int page) const;

    void setVisible(bool visible) override;
    // For a window that builds its shown bars itself just before it is first shown: a bar shown while its
    // window is not yet visible then waits, and costs nothing if it is hidden again before.
    void SetBuildWhenWindowShown(bool wait) { m_waitForWindow = wait; }
    // Makes the bar's widgets now if they are not made yet.
    void Build();

signals:
    void activePageChanged(int page);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pending {
        Button button;
        int width = 0;
    };
    struct Page {
        QString title;
        // Buttons not made yet, with the width each needs once the bar is built.
        std::vector<Pending> pending;
    };

    bool built() const { return m_toolBox != nullptr; }
    QWidget* addPageWidget(const QString& title);
    // The tool box's page tabs, in page order.
    QList<QAbstractButton*> onglets() const;
    void fillPage(int page);
    QList<QToolButton*> madeButtons(int page) const;
    QToolButton* makeButton(QWidget* pageWidget, const Button& button);
    int measure(const Button& button);
    void applyBarSize();
    int pageTitleWidth(const QString& title) const;
    static int buttonWidth(QToolButton* button);
    void widenTo(int width);

    int m_id;
    int m_barSize = kDefaultBarSize;
    // The buttons' width: the bar size or the widest need of a title or button.
    int m_column = kDefaultBarSize;
    std::vector<Page> m_pages;
    int m_activePage = -1;
    QToolBox* m_toolBox = nullptr;
    bool m_waitForWindow = false;
    // A hidden button set up as the others, to measure the buttons not made yet.
    QToolButton* m_gauge = nullptr;
};
