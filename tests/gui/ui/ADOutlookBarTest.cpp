#include "gui/ui/ADOutlookBar.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Every button of the bar is as wide as the widest need of the bar, whatever the order buttons and pages come
// in, and a bar filled anew is measured on what it holds now.
TEST(ADOutlookBar, ButtonsShareTheWidestWidth) {
    CADOutlookBar bar(1, QStringLiteral("Simulation"));
    const QString longText = QStringLiteral("Un texte de bouton nettement plus long que les autres");
    const int first = bar.AddPage(QStringLiteral("Ch.solutions"));
    QToolButton* a = bar.AddButton(first, QIcon(), QStringLiteral("Dosage"), nullptr);
    QToolButton* b = bar.AddButton(first, QIcon(), QStringLiteral("pH"), nullptr);
    const int narrow = a->width();
    EXPECT_GE(narrow, CADOutlookBar::kDefaultBarSize);
    EXPECT_EQ(b->width(), narrow);
    EXPECT_EQ(bar.width(), narrow + 24);

    // A wider button on a later page widens the earlier ones; a narrower one after it takes the same width.
    const int second = bar.AddPage(QStringLiteral("Cinétique"));
    QToolButton* wide = bar.AddButton(second, QIcon(), longText, nullptr);
    QToolButton* small = bar.AddButton(second, QIcon(), QStringLiteral("k"), nullptr);
    const int widest = wide->width();
    EXPECT_GT(widest, narrow);
    for (QToolButton* button : {a, b, wide, small})
        EXPECT_EQ(button->width(), widest) << button->text().toStdString();
    EXPECT_EQ(bar.width(), widest + 24);

    // A page title longer than every button sets the column too.
    bar.AddPage(longText + longText);
    EXPECT_GT(a->width(), widest);
    EXPECT_EQ(bar.width(), a->width() + 24);

    bar.RemoveAllPages();
    const int again = bar.AddPage(QStringLiteral("Ch.solutions"));
    QToolButton* c = bar.AddButton(again, QIcon(), QStringLiteral("Dosage"), nullptr);
    EXPECT_EQ(c->width(), narrow);
    EXPECT_EQ(bar.width(), narrow + 24);

    // A larger bar size is a floor for every button.
    bar.SetBarSize(narrow + 40);
    EXPECT_EQ(c->width(), narrow + 40);
}

} // namespace
