#include "gui/ui/ADOutlookBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QTest>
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

struct PageDef {
    QString title;
    std::vector<CADOutlookBar::Button> buttons;
};

// Three pages, the widest text on the last one, buttons with and without a picture (a button without one
// shows its text alone and needs another width).
std::vector<PageDef> samplePages(QAction* disabled, QAction* checked) {
    QPixmap picture(32, 32);
    picture.fill(Qt::darkGreen);
    const QIcon icon(picture);
    return {
        {QStringLiteral("Mode"), {{icon, QStringLiteral("Graphe"), checked}, {QIcon(), QStringLiteral("Dessin"), nullptr}}},
        {QStringLiteral("Options"), {{icon, QStringLiteral("Axe Y..."), disabled}}},
        {QStringLiteral("Outils"),
         {{icon, QStringLiteral("Rectangle arrondi et bien plus large"), nullptr},
          {QIcon(), QStringLiteral("Un texte sans image, plus large encore que tout"), nullptr}}},
    };
}

// A bar given its pages whole makes its buttons only when asked, and then answers exactly as a bar whose
// buttons were added one by one: same pages, texts, widths, and states of the commands as they are now.
TEST(ADOutlookBar, PagesGivenWholeAnswerAsButtonsAddedOneByOne) {
    QAction disabled(QStringLiteral("Axe Y..."));
    QAction checked(QStringLiteral("Graphe"));
    checked.setCheckable(true);
    CADOutlookBar eager(1, QStringLiteral("Graphe"));
    CADOutlookBar later(2, QStringLiteral("Graphe"));
    eager.SetBarSize(70);
    later.SetBarSize(70);
    for (const PageDef& page : samplePages(&disabled, &checked)) {
        const int p = eager.AddPage(page.title);
        for (const CADOutlookBar::Button& b : page.buttons)
            eager.AddButton(p, b.icon, b.text, b.command);
        later.AddPage(page.title, page.buttons);
    }
    // States that change before the buttons exist.
    disabled.setEnabled(false);
    checked.setChecked(true);

    EXPECT_EQ(later.findChildren<QToolButton*>().size(), 0) << "nothing made before it is needed";
    ASSERT_EQ(later.GetPageCount(), eager.GetPageCount());
    EXPECT_EQ(later.GetActivePage(), 0);
    later.SetActivePage(2);
    EXPECT_EQ(later.GetActivePage(), 2);
    later.SetActivePage(7);
    EXPECT_EQ(later.GetActivePage(), 2) << "a page that does not exist changes nothing";

    for (int p = 0; p < eager.GetPageCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(later.GetPageTitle(p), eager.GetPageTitle(p));
        const QList<QToolButton*> a = eager.GetButtons(p);
        const QList<QToolButton*> b = later.GetButtons(p);
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(a[i]->text().toStdString());
            EXPECT_EQ(b[i]->text(), a[i]->text());
            EXPECT_EQ(b[i]->width(), a[i]->width());
            EXPECT_EQ(b[i]->icon().isNull(), a[i]->icon().isNull());
            EXPECT_EQ(b[i]->isEnabled(), a[i]->isEnabled());
            EXPECT_EQ(b[i]->isChecked(), a[i]->isChecked());
        }
    }
    EXPECT_EQ(later.width(), eager.width());
    EXPECT_EQ(later.GetActivePage(), 2);
    EXPECT_FALSE(later.GetButtons(1).first()->isEnabled());
    EXPECT_TRUE(later.GetButtons(0).first()->isChecked());

    // The buttons made late still run and follow their command.
    checked.setChecked(false);
    EXPECT_FALSE(later.GetButtons(0).first()->isChecked());
    later.GetButtons(0).first()->click();
    EXPECT_TRUE(checked.isChecked());

    // Filled anew, the bar holds only its new pages.
    later.RemoveAllPages();
    EXPECT_EQ(later.GetPageCount(), 0);
    EXPECT_EQ(later.GetActivePage(), -1);
    later.AddPage(QStringLiteral("Verrerie"), {{QIcon(), QStringLiteral("Bécher"), nullptr}});
    EXPECT_EQ(later.GetActivePage(), 0);
    ASSERT_EQ(later.GetButtons(0).size(), 1);
    EXPECT_EQ(later.GetButtons(0).first()->text(), QStringLiteral("Bécher"));
}

// A bar hidden in a window on screen and shown later, or a page the user opens, is ready when it is shown:
// its buttons are visible, as wide as the bar needs and laid out, before any event is processed (else a
// first paint would show an empty or narrow bar).
TEST(ADOutlookBar, ShownLaterIsReadyAtOnce) {
    QAction disabled(QStringLiteral("Axe Y..."));
    QAction checked(QStringLiteral("Graphe"));
    CADOutlookBar reference(1, QStringLiteral("Graphe"));
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto* bar = new CADOutlookBar(2, QStringLiteral("Graphe"), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, bar);
    // Hidden, then shown again before the window is: as the frame does when it switches modules at start.
    auto* early = new CADOutlookBar(3, QStringLiteral("Outils"), &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, early);
    for (const PageDef& page : samplePages(&disabled, &checked)) {
        reference.AddPage(page.title, page.buttons);
        bar->AddPage(page.title, page.buttons);
        early->AddPage(page.title, page.buttons);
    }
    const QList<QToolButton*> open = reference.GetButtons(0);
    bar->hide();
    early->hide();
    early->show();
    window.resize(900, 700);
    window.show();
    EXPECT_EQ(bar->findChildren<QToolButton*>().size(), 0) << "a hidden bar costs nothing";
    EXPECT_EQ(early->width(), reference.width());
    EXPECT_GT(window.centralWidget()->geometry().left(), early->geometry().right()) << "the window made room for it";

    bar->show();
    EXPECT_EQ(bar->width(), reference.width());
    EXPECT_LT(window.centralWidget()->geometry().right(), bar->geometry().left()) << "the window made room for it";
    ASSERT_EQ(bar->GetButtons(0).size(), open.size());
    for (QToolButton* b : bar->GetButtons(0)) {
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
        EXPECT_EQ(b->width(), open.first()->width());
    }

    bar->SetActivePage(2);
    const QList<QToolButton*> last = bar->GetButtons(2);
    ASSERT_EQ(last.size(), 2);
    for (QToolButton* b : last)
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
    EXPECT_GT(last[1]->y(), last[0]->y()) << "laid out one under the other";
    EXPECT_GE(last[0]->y(), 0);
}

// The bar draws its own look: the open page's tab darker than the others, whichever page is open, and a
// checked command's button framed.
TEST(ADOutlookBar, OpenPageTabAndCheckedButtonAreDrawnApart) {
    QAction disabled(QStringLiteral("Axe Y..."));
    QAction checked(QStringLiteral("Graphe"));
    checked.setCheckable(true);
    checked.setChecked(true);
    CADOutlookBar bar(1, QStringLiteral("Graphe"));
    for (const PageDef& page : samplePages(&disabled, &checked))
        bar.AddPage(page.title, page.buttons);
    bar.resize(bar.width(), 500);
    bar.Build();
    const QList<QAbstractButton*> tabs =
        bar.findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"));
    ASSERT_EQ(tabs.size(), 3);
    const QColor open(0x4f, 0x6f, 0xa3);
    const QColor closed(0x7f, 0x9c, 0xc8);
    for (int active : {0, 2, 1}) {
        SCOPED_TRACE(active);
        bar.SetActivePage(active);
        for (int t = 0; t < tabs.size(); ++t) {
            // Right of the title, inside the border.
            const QImage tab = tabs[t]->grab().toImage();
            EXPECT_EQ(tab.pixelColor(tab.width() - 4, tab.height() / 2), t == active ? open : closed) << t;
        }
    }

    bar.SetActivePage(0);
    QToolButton* graphe = bar.GetButtons(0).first();
    QToolButton* dessin = bar.GetButtons(0).last();
    const QImage framed = graphe->grab().toImage();
    const QImage plain = dessin->grab().toImage();
    // The frame's left edge, halfway down: the border's colour, not the page behind it.
    EXPECT_NE(framed.pixelColor(0, framed.height() / 2), plain.pixelColor(0, plain.height() / 2));
    checked.setChecked(false);
    EXPECT_EQ(graphe->grab().toImage().pixelColor(0, framed.height() / 2), plain.pixelColor(0, plain.height() / 2));
}

// A bar filled anew by one of its own buttons, as the graph bar is by its "Mode vectoriel": the button lives
// through its whole click (a tool button writes to itself after delivering it: freed during the click, that
// write lands in freed memory), the bar shows only its new pages at once, and the old page with its buttons
// is freed once the click has ended.
TEST(ADOutlookBar, FilledAnewByItsOwnButtonTheClickEndsBeforeTheOldPageGoes) {
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto* bar = new CADOutlookBar(1, QStringLiteral("Graphe"), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, bar);
    QAction vectoriel(QStringLiteral("Mode vectoriel"));
    QAction graphique(QStringLiteral("Mode graphique"));
    auto remplir = [&](QAction& mode) {
        bar->RemoveAllPages();
        bar->AddPage(QStringLiteral("Mode"), {{QIcon(), mode.text(), &mode}});
    };
    QObject::connect(&vectoriel, &QAction::triggered, bar, [&] { remplir(graphique); });
    remplir(vectoriel);
    window.show();

    QPointer<QToolButton> bouton = bar->GetButtons(0).value(0);
    ASSERT_FALSE(bouton.isNull());
    QPointer<QWidget> anciennePage = bouton->parentWidget();
    // A receiver connected after the bar's own: it hears the click only if the button lived through it.
    QObject temoin;
    bool entendu = false;
    QObject::connect(bouton, &QToolButton::clicked, &temoin, [&] { entendu = true; });
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_TRUE(entendu) << "the button was freed during its own click";
    ASSERT_EQ(bar->GetPageCount(), 1);
    ASSERT_EQ(bar->GetButtons(0).size(), 1);
    EXPECT_EQ(bar->GetButtons(0).first()->text(), QStringLiteral("Mode graphique"));
    EXPECT_TRUE(bar->GetButtons(0).first()->isVisible());
    if (bouton) {
        EXPECT_FALSE(bouton->isVisible()) << "the old button is no longer shown";
    }

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bouton.isNull()) << "the old page's buttons are freed after the click";
    EXPECT_TRUE(anciennePage.isNull());
}

} // namespace
