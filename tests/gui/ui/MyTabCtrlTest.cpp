#include "gui/ui/MyTabCtrl.h"

#include <QApplication>
#include <QHoverEvent>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

struct Pages {
    CMyTabCtrl tabs;
    QWidget* pages[3];
    Pages() {
        for (int i = 0; i < 3; ++i) {
            pages[i] = new QWidget;
            tabs.AddPage(pages[i], QStringLiteral("Page %1").arg(i + 1));
        }
        tabs.resize(400, 300);
        tabs.show();
    }
};

void hover(QTabBar* bar, QEvent::Type type, QPoint at) {
    QHoverEvent e(type, at, at, QPoint(-1, -1));
    QApplication::sendEvent(bar, &e);
}

TEST(MyTabCtrl, FirstPageShownOthersWaitForTheirTab) {
    Pages p;
    EXPECT_TRUE(p.pages[0]->isVisible());
    EXPECT_FALSE(p.pages[1]->isVisible());
    EXPECT_FALSE(p.pages[2]->isVisible());
    p.tabs.setCurrentIndex(2);
    EXPECT_FALSE(p.pages[0]->isVisible());
    EXPECT_TRUE(p.pages[2]->isVisible());
    EXPECT_EQ(p.tabs.GetPreviousTab(), 2);
    EXPECT_TRUE(p.tabs.IsTabEnabled(1));
    EXPECT_FALSE(p.tabs.IsTabEnabled(3));
    EXPECT_FALSE(p.tabs.IsTabEnabled(-1));
}

TEST(MyTabCtrl, DisabledTabKeepsThePreviousPage) {
    Pages p;
    p.tabs.setCurrentIndex(1);
    p.tabs.SetTabEnabled(2, false);
    p.tabs.setCurrentIndex(2);
    EXPECT_EQ(p.tabs.currentIndex(), 1);
    EXPECT_TRUE(p.pages[1]->isVisible());
    EXPECT_FALSE(p.pages[2]->isVisible());
}

TEST(MyTabCtrl, TextColours) {
    Pages p;
    const QColor selected(0, 0, 255), normal(0, 128, 0), disabled(128, 128, 128), hot(255, 0, 0);
    p.tabs.SetSelectedColour(selected);
    p.tabs.SetNormalColour(normal);
    p.tabs.SetDisabledColour(disabled);
    p.tabs.SetHoverColour(hot);
    p.tabs.SetTabEnabled(2, false);
    EXPECT_EQ(p.tabs.TabTextColour(0), selected);
    EXPECT_EQ(p.tabs.TabTextColour(1), normal);
    EXPECT_EQ(p.tabs.TabTextColour(2), disabled);

    auto* bar = p.tabs.findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const QPoint overSecond = bar->tabRect(1).center();
    // Hover is off by default: the tab under the mouse is not tracked.
    hover(bar, QEvent::HoverMove, overSecond);
    EXPECT_EQ(p.tabs.GetHoverTab(), -1);
    EXPECT_EQ(p.tabs.TabTextColour(1), normal);

    p.tabs.SetHoverOn(true);
    hover(bar, QEvent::HoverMove, overSecond);
    EXPECT_EQ(p.tabs.GetHoverTab(), 1);
    EXPECT_EQ(p.tabs.TabTextColour(1), hot);
    // A disabled tab is never highlighted; the selected tab keeps its colour.
    hover(bar, QEvent::HoverMove, bar->tabRect(2).center());
    EXPECT_EQ(p.tabs.GetHoverTab(), -1);
    hover(bar, QEvent::HoverMove, bar->tabRect(0).center());
    EXPECT_EQ(p.tabs.TabTextColour(0), selected);
    hover(bar, QEvent::HoverLeave, QPoint(-1, -1));
    EXPECT_EQ(p.tabs.GetHoverTab(), -1);
}

} // namespace
