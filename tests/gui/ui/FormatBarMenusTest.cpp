#include "gui/ui/FormatBarMenus.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidgetAction>

#include <gtest/gtest.h>
#include <vector>

namespace {

QWidget* itemWidget(const COwnerDrawMenu& menu, int id) {
    auto* action = static_cast<QWidgetAction*>(menu.GetItemAction(id));
    return action ? action->defaultWidget() : nullptr;
}

bool dark(const QColor& c) {
    return c.lightness() < 100;
}

TEST(FormatBarMenus, ItemsAndTheirCommands) {
    std::vector<int> sent;
    auto target = [&](int id) { sent.push_back(id); };
    CLineWidthMenu width(target);
    CLineStyleMenu style(target);
    CLeftArrowMenu left(target);
    CRightArrowMenu right(target);
    struct Case {
        const char* name;
        COwnerDrawMenu* menu;
        int first;
        int count;
    };
    const Case cases[] = {
        {"line width", &width, 31885, 9},
        {"line style", &style, 31900, 5},
        {"start arrow", &left, 31910, 6},
        {"end arrow", &right, 31920, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QAction*> actions = c.menu->actions();
        ASSERT_EQ(actions.size(), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(actions[i]->data().toInt(), c.first + i);
        sent.clear();
        c.menu->GetItemAction(c.first + c.count - 1)->trigger();
        EXPECT_EQ(sent, std::vector<int>{c.first + c.count - 1});
    }
}

TEST(FormatBarMenus, WidthTextsAndSizes) {
    CLineWidthMenu menu(nullptr);
    EXPECT_EQ(menu.ItemText(31885), QString());
    EXPECT_EQ(menu.ItemText(31886), QStringLiteral("1 pt"));
    EXPECT_EQ(menu.ItemText(31893), QStringLiteral("8 pt"));
    const QFontMetrics metrics(menu.font());
    EXPECT_EQ(menu.MeasureItem(31889).width(), metrics.horizontalAdvance(QStringLiteral("4 pt")) + 50);
    EXPECT_EQ(menu.MeasureItem(31889).height(), metrics.height());
}

TEST(FormatBarMenus, WidthBars) {
    // Item from y = 10 to 30 (bottom outside): middle line c = 20. Heights by hand from
    // top = c - (1 for odd ids) - k/2 and bottom = c + k/2 - 1 with k = id - 31884.
    const QRect item(0, 10, 100, 20);
    struct Case {
        int id;
        int top;
        int height;
    };
    const Case cases[] = {
        {31886, 19, 1}, // k = 2: "1 pt"
        {31887, 18, 2}, // k = 3
        {31890, 17, 5}, // k = 6
        {31893, 15, 8}, // k = 9: "8 pt" is 8 pixels high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QRect bar = CLineWidthMenu::BarRect(c.id, item);
        EXPECT_EQ(bar.top(), c.top);
        EXPECT_EQ(bar.height(), c.height);
        EXPECT_EQ(bar.left(), 5);
        EXPECT_EQ(bar.width(), 40);
    }
    EXPECT_TRUE(CLineWidthMenu::BarRect(31885, item).isEmpty()) << "the first item has no bar";
}

TEST(FormatBarMenus, ArrowHeadsPointOutwards) {
    CLeftArrowMenu left(nullptr);
    CRightArrowMenu right(nullptr);
    struct Case {
        const char* name;
        COwnerDrawMenu* menu;
        int id;
        int headX; // inside the head, near its base
        int tailX; // the same distance from the other end, where only the line runs
    };
    const Case cases[] = {
        {"start arrow points left", &left, 31911, 11, 58},
        {"end arrow points right", &right, 31921, 58, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = itemWidget(*c.menu, c.id);
        ASSERT_NE(w, nullptr);
        w->resize(w->sizeHint());
        const QImage image = w->grab().toImage();
        const int middle = w->height() / 2;
        EXPECT_TRUE(dark(image.pixelColor(33, middle))) << "the line";
        EXPECT_TRUE(dark(image.pixelColor(c.headX, middle + 3))) << "the head";
        EXPECT_FALSE(dark(image.pixelColor(c.tailX, middle + 3))) << "no head at the other end";
    }
    // The first item of each arrow menu is a plain line.
    QWidget* none = itemWidget(left, 31910);
    none->resize(none->sizeHint());
    const QImage image = none->grab().toImage();
    EXPECT_TRUE(dark(image.pixelColor(11, none->height() / 2)));
    EXPECT_FALSE(dark(image.pixelColor(11, none->height() / 2 + 3)));
}

} // namespace
