#pragma once

#include "core/app/Databases.h"
#include "core/app/LogFile.h"
#include "core/app/UserMode.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "gui/app/CmdUI.h"
#include "gui/shell/MainFrame.h"
#include "gui/app/PageView.h"
#include "gui/ui/Help.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A page that records what reaches it; it takes the commands it is told to.
class RecordingPage : public CPageView {
public:
    RecordingPage(int pageId, CMainFrame* frame, QWidget* parent) : CPageView(pageId, frame, parent) {}
    void OnUpdate(int hint, const CObject*) override { hints.push_back(hint); }
    bool OnCommand(int id) override {
        commands.push_back(id);
        return std::find(handled.begin(), handled.end(), id) != handled.end();
    }
    bool OnUpdateCommand(CCmdUI& ui) override {
        return std::find(handled.begin(), handled.end(), ui.GetID()) != handled.end();
    }
    std::vector<int> hints;
    std::vector<int> commands;
    std::vector<int> handled;
};

// A temporary base directory with the shipped options database open, the log in its "Temp" folder, and a
// frame whose bars keep their state in the folder.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir base(m_dir.path());
        ASSERT_TRUE(base.mkpath(QStringLiteral("Bases")));
        ASSERT_TRUE(base.mkpath(QStringLiteral("Temp")));
        const QString options = base.filePath(QStringLiteral("Bases/Options Molvaria"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVARIA_SHARE_DIR "/Bases/Options Molvaria"), options));
        QFile::setPermissions(options, QFile::ReadOwner | QFile::WriteOwner);
        m_options.Open(options.toStdString());
        SetOptionsDatabase(&m_options);
        m_log = std::make_unique<CLogFile>(logPath());
        SetAppLog(m_log.get());
        SetHelpBaseDirectory(m_dir.path());
        SetUserMode(kModeProf);
        m_frame = std::make_unique<CMainFrame>(barSettings());
    }
    void TearDown() override {
        m_frame.reset();
        SetAppLog(nullptr);
        m_log.reset();
        SetOptionsDatabase(nullptr);
        m_options.Close();
        SetHelpBaseDirectory(QString());
        SetUserMode(kModeProf);
    }

    std::string logPath() const {
        return QDir(m_dir.path()).filePath(QStringLiteral("Temp/Log.txt")).toStdString();
    }
    QString barSettings() const { return QDir(m_dir.path()).filePath(QStringLiteral("bars.ini")); }
    std::string logText() const {
        QFile f(QString::fromStdString(logPath()));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().toStdString();
    }
    // The log holds the line, written as the log writes entries: "HH:MM:SS:mmm \t<text>\n".
    bool logged(const std::string& text) const {
        return logText().find(" \t" + text + "\n") != std::string::npos;
    }
    void clearLog() {
        SetAppLog(nullptr);
        m_log.reset(); // frees the file for the new log
        m_log = std::make_unique<CLogFile>(logPath());
        SetAppLog(m_log.get());
    }
    // Every page made from now on is a recording page.
    void useRecordingPages() {
        m_frame->SetPageFactory([this](int id, CMainFrame* frame, QWidget* parent) {
            auto* page = new RecordingPage(id, frame, parent);
            m_recording[id] = page;
            return page;
        });
    }

    QTemporaryDir m_dir;
    CDaoDatabase m_options;
    std::unique_ptr<CLogFile> m_log;
    MessageRecorder m_messages;
    std::unique_ptr<CMainFrame> m_frame;
    std::map<int, RecordingPage*> m_recording;
};
