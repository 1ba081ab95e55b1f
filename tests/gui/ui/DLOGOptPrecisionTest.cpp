#include "gui/ui/DLOGOptPrecision.h"

#include "core/app/Options.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "gui/ui/Help.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// A copy of the shipped options database, installed as the application does with its own.
class OptPrecisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Options Molvaria")).toStdString();
        std::filesystem::copy_file(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Options Molvaria", m_path);
        m_db.Open(m_path);
        SetOptionsDatabase(&m_db);
    }
    void TearDown() override { SetOptionsDatabase(nullptr); }

    QTemporaryDir m_dir;
    std::string m_path;
    CDaoDatabase m_db;
};

QSlider* slider(QDialog& dlg) {
    return dlg.findChild<QSlider*>(QStringLiteral("1113"));
}

TEST_F(OptPrecisionTest, TextsAndCodes) {
    CDLOGOptCinetique cin;
    CDLOGOptDosage dos;
    EXPECT_EQ(cin.windowTitle(), QStringLiteral("Options de calcul en cinétique"));
    EXPECT_EQ(dos.windowTitle(), QStringLiteral("Options de calcul pour les dosages"));
    EXPECT_EQ(cin.GetCodeEtude(), 20);
    EXPECT_EQ(dos.GetCodeEtude(), 10);
    EXPECT_EQ(cin.GetHelpContext(), 20300);
    EXPECT_EQ(dos.GetHelpContext(), 10300);
    EXPECT_EQ(slider(cin)->minimum(), 1);
    EXPECT_EQ(slider(cin)->maximum(), 10);
}

TEST_F(OptPrecisionTest, DefaultsMenuWritesAtOnce) {
    // Revert to 5 then cancel: the study keeps 7, the stored default is 5.
    ASSERT_TRUE(SetOptionPrecision(20, 8));
    {
        CDLOGOptCinetique dlg;
        dlg.SetPrecision(7);
        EXPECT_EQ(slider(dlg)->value(), 7);
        dlg.OnMenuDefaut(CDLOGOptPrecision::kMenuRevenirOrigine);
        EXPECT_EQ(slider(dlg)->value(), 5);
        dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(GetOptionPrecision(20), 5);

    // Define the slider's value as the default, then use it in another dialog.
    {
        CDLOGOptDosage dlg;
        dlg.SetPrecision(3);
        slider(dlg)->setValue(9);
        dlg.OnMenuDefaut(CDLOGOptPrecision::kMenuDefinirDefaut);
        EXPECT_EQ(GetOptionPrecision(10), 9);
        dlg.OnRevenir();
        EXPECT_EQ(slider(dlg)->value(), 3) << "Revenir gives the value of the opening back";
        dlg.OnMenuDefaut(CDLOGOptPrecision::kMenuUtiliserDefaut);
        EXPECT_EQ(slider(dlg)->value(), 9);
        dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
        EXPECT_EQ(dlg.GetPrecision(), 9);
    }
}

TEST_F(OptPrecisionTest, OutOfRangeMissingDatabaseAndHelp) {
    CDLOGOptDosage dlg;
    dlg.SetPrecision(42);
    EXPECT_EQ(dlg.GetPrecision(), 10) << "clamped into the slider's range";
    dlg.SetPrecision(-3);
    EXPECT_EQ(dlg.GetPrecision(), 1);

    SetOptionsDatabase(nullptr);
    {
        MessageRecorder recorder;
        dlg.OnMenuDefaut(CDLOGOptPrecision::kMenuUtiliserDefaut);
        EXPECT_EQ(dlg.GetPrecision(), 5) << "no stored default: 5";
        EXPECT_TRUE(recorder.Messages().empty());
        dlg.OnMenuDefaut(CDLOGOptPrecision::kMenuDefinirDefaut);
        ASSERT_EQ(recorder.Messages().size(), 1u) << "a failed write is reported";
        EXPECT_EQ(recorder.Messages()[0].first, "Impossible d'enregistrer la précision par défaut dans la base des options.");
    }

    // F1 on the slider opens the slider's page, elsewhere the dialog's.
    QTemporaryDir help;
    QDir(help.path()).mkpath(QStringLiteral("Aide"));
    for (const char* name : {"Aide/10300.html", "Aide/10301.html"}) {
        QFile f(help.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SetHelpBaseDirectory(help.path());
    QStringList opened;
    HelpOpener previous = SetHelpOpener([&](const QString& path) { opened << QFileInfo(path).fileName(); });
    dlg.show();
    slider(dlg)->setFocus();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &f1);
    dlg.findChild<QPushButton*>(QStringLiteral("1086"))->click();
    EXPECT_EQ(opened, QStringList({QStringLiteral("10301.html"), QStringLiteral("10300.html")}));
    SetHelpOpener(std::move(previous));
    SetHelpBaseDirectory(QString());
}

} // namespace
