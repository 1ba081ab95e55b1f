#include "gui/ui/FenetreAide.h"

#include "core/platform/Message.h"
#include "gui/ui/Help.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Help pages in a temporary base directory, shown in the program's help window (no test opener).
class FenetreAideTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Aide")));
        SetHelpBaseDirectory(m_dir.path());
        m_previous = SetHelpOpener({});
        ecrit(QStringLiteral("index.html"), "<html><head><title>Aide de Molvaria</title></head><body>"
                                            "<a href=\"326.html\">Page graphe</a> <a href=\"999.html\">absente</a>"
                                            "</body></html>");
        ecrit(QStringLiteral("326.html"), "<html><head><meta charset=\"utf-8\"><title>Page graphe</title></head>"
                                          "<body><h1>Page graphe</h1><a href=\"index.html\">Sommaire</a></body></html>");
    }
    void TearDown() override {
        delete CFenetreAide::GetFenetre();
        SetHelpOpener(std::move(m_previous));
        SetHelpBaseDirectory(QString());
    }
    void ecrit(const QString& nom, const char* contenu) {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("Aide/") + nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    static QString page(const CFenetreAide& f) { return QFileInfo(f.GetPage()).fileName(); }
    static void suit(CFenetreAide& f, const char* lien) {
        emit f.GetNavigateur()->anchorClicked(QUrl(QString::fromLatin1(lien)));
    }

    QTemporaryDir m_dir;
    HelpOpener m_previous;
    MessageRecorder m_messages;
};

// Opened from a window low on the screen, or on a screen smaller than the window, the help stays whole on it.
TEST_F(FenetreAideTest, WindowStaysOnTheScreen) {
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint coin : {zone.topLeft(), QPoint(zone.left(), zone.bottom() - 40),
                              QPoint(zone.right() - 60, zone.top() + zone.height() / 2)}) {
        SCOPED_TRACE(coin.y());
        // A modal dialog: the help window is its child, placed over it.
        QDialog demandeur;
        demandeur.setModal(true);
        demandeur.setGeometry(QRect(coin, QSize(60, 40)));
        demandeur.show();
        QApplication::setActiveWindow(&demandeur);
        ShowHelp(326);
        CFenetreAide* f = CFenetreAide::GetFenetre();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(zone.contains(f->frameGeometry()))
            << f->frameGeometry().y() << " + " << f->frameGeometry().height() << " in " << zone.height();
        delete f;
    }
}

TEST_F(FenetreAideTest, ContextOpensInTheOwnWindowWithItsTitleAndText) {
    ShowHelp(326);
    CFenetreAide* f = CFenetreAide::GetFenetre();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(page(*f), QStringLiteral("326.html"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Aide de Molvaria - Page graphe"));
    EXPECT_TRUE(f->GetNavigateur()->toPlainText().contains(QStringLiteral("Page graphe")));
    EXPECT_FALSE(f->GetPrecedent()->isEnabled());
    EXPECT_FALSE(f->GetSuivant()->isEnabled());
    EXPECT_TRUE(m_messages.Texts().empty());

    // A second request reuses the window.
    ShowHelp(kHelpTopics);
    EXPECT_EQ(CFenetreAide::GetFenetre(), f);
    EXPECT_EQ(page(*f), QStringLiteral("index.html"));
}

TEST_F(FenetreAideTest, BackForwardIndexAndLinks) {
    ShowHelp(326);
    CFenetreAide& f = *CFenetreAide::GetFenetre();
    f.GetSommaire()->trigger();
    EXPECT_EQ(page(f), QStringLiteral("index.html"));
    suit(f, "326.html");
    EXPECT_EQ(page(f), QStringLiteral("326.html"));

    struct Pas {
        QAction* (CFenetreAide::*bouton)() const;
        const char* attendue;
        bool precedent, suivant;
    };
    const Pas pas[] = {
        {&CFenetreAide::GetPrecedent, "index.html", true, true},
        {&CFenetreAide::GetPrecedent, "326.html", false, true},
        {&CFenetreAide::GetSuivant, "index.html", true, true},
        {&CFenetreAide::GetSuivant, "326.html", true, false},
    };
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.attendue);
        (f.*p.bouton)()->trigger();
        EXPECT_EQ(page(f), QString::fromLatin1(p.attendue));
        EXPECT_EQ(f.GetPrecedent()->isEnabled(), p.precedent);
        EXPECT_EQ(f.GetSuivant()->isEnabled(), p.suivant);
    }

    // A link to a page that is not there keeps the page and says so.
    f.GetSommaire()->trigger();
    suit(f, "999.html");
    EXPECT_EQ(page(f), QStringLiteral("index.html"));
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>({"Aide non disponible pour cette fenêtre."}));
}

TEST_F(FenetreAideTest, MissingPagesGiveTheMessageAndLeaveTheWindowAsItWas) {
    ShowHelp(4000);
    EXPECT_EQ(CFenetreAide::GetFenetre(), nullptr) << "no window for a page that is not there";
    ShowHelp(326);
    CFenetreAide& f = *CFenetreAide::GetFenetre();
    ShowHelp(4000);
    EXPECT_EQ(page(f), QStringLiteral("326.html"));
    QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("Aide/index.html")));
    f.GetSommaire()->trigger();
    EXPECT_EQ(page(f), QStringLiteral("326.html"));
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>(3, "Aide non disponible pour cette fenêtre."));
}

} // namespace
