/*
 * Checks which entry a toolbar's choice box reports as its list is replaced, emptied or removed,
 * and how many rows a status combo drops down. The toolbar must go on accepting calls once its box
 * is gone and then answer -1.
 */
#include "gui/ui/ToolBarGrapheUtil.h"

#include "gui/ui/StatusControls.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

TEST(ToolBarGrapheUtil, GraphChoiceBox) {
    CToolBarGrapheUtil bar(QStringLiteral("Graphe"));
    QComboBox* box = bar.GetComboBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Aucun graphe"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("Graphe 1"));
    EXPECT_EQ(bar.GetSelectedGraphe(), 0);

    bar.SetListeGraphes(
        {QStringLiteral("Graphe n°1"), QStringLiteral("Graphe n°2"), QStringLiteral("Graphe n°3")});
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(bar.GetSelectedGraphe(), 0);
    struct Case {
        int index;
        int expected;
    };
    // Out-of-range choices leave the current one.
    const Case cases[] = {{2, 2}, {3, 2}, {-1, 2}, {1, 1}};
    // The cases share one bar and depend on their order: 3 and -1 are refused and leave the 2
    // chosen by the first case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        bar.SelectGraphe(c.index);
        EXPECT_EQ(bar.GetSelectedGraphe(), c.expected);
    }
    bar.SetListeGraphes({});
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(bar.GetSelectedGraphe(), -1);

    bar.RemoveComboBox();
    EXPECT_EQ(bar.GetSelectedGraphe(), -1);
    bar.SetListeGraphes({QStringLiteral("Graphe n°1")});
    bar.SelectGraphe(0);
    EXPECT_EQ(bar.GetSelectedGraphe(), -1);
}

TEST(StatusCombo, DropDownRows) {
    CStatusCombo box;
    box.addItems({QStringLiteral("Prof."), QStringLiteral("Elève")});
    EXPECT_EQ(box.DropRows(), 2);
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(box.DropRows(), 5);
    box.SetDropItems(3);
    EXPECT_EQ(box.DropRows(), 3);
    // The row count follows the number of items up to the limit set, but a limit of 1 still gives
    // 2 rows.
    box.SetDropItems(1);
    EXPECT_EQ(box.DropRows(), 2);
}

} // namespace
