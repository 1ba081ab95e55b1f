#pragma once

#include <QColor>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

class CMyTabCtrl;

// The tabs of CMyTabCtrl, painted by the control's rules.
class CMyTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit CMyTabBar(CMyTabCtrl* control);
    int GetHoverTab() const { return m_hoverTab; }
    void SetHoverTab(int tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class CMyTabCtrl;
    // Null once the control is being destroyed: the bar still gets events while the base class deletes it.
    CMyTabCtrl* m_control;
    int m_hoverTab = -1;
};

// A tab control whose tabs each show a page placed inside it. A disabled tab cannot be chosen: the
// selection goes back to the tab chosen before. The tab under the mouse can be highlighted.
class CMyTabCtrl : public QTabWidget {
    Q_OBJECT
public:
    explicit CMyTabCtrl(QWidget* parent = nullptr);
    ~CMyTabCtrl() override;

    // Adds a tab at the end showing the page; the first page added is shown, the others wait for their tab.
    int AddPage(QWidget* page, const QString& text, int image = -1);
    bool IsTabEnabled(int tab) const;
    void SetTabEnabled(int tab, bool enabled);
    int GetPreviousTab() const { return m_previousTab; }

    // Images of the tabs, by index.
    void SetImageList(const QList<QIcon>& images) { m_images = images; }
    const QList<QIcon>& GetImageList() const { return m_images; }

    // Colours; each is used only once set, the system's colours otherwise.
    void SetSelectedColour(const QColor& c) { m_selectedColour = c; }
    void SetNormalColour(const QColor& c) { m_normalColour = c; }
    void SetDisabledColour(const QColor& c) { m_disabledColour = c; }
    void SetHoverColour(const QColor& c) { m_hoverColour = c; }
    void SetHoverOn(bool on);
    bool IsHoverOn() const { return m_hoverOn; }
    int GetHoverTab() const;

    // The text colour of a tab by the control's rules.
    QColor TabTextColour(int tab) const;

private:
    void onCurrentChanged(int tab);

    friend class CMyTabBar;
    std::vector<int> m_tabEnabled;
    int m_previousTab = 0;
    QColor m_selectedColour;
    QColor m_disabledColour;
    QColor m_normalColour;
    QColor m_hoverColour;
    bool m_hoverOn = false;
    bool m_reverting = false;
    QList<QIcon> m_images;
    CMyTabBar* m_bar;
};
