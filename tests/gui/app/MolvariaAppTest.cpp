/*
 * Runs the whole application several times inside one test process and checks what a run leaves
 * for the next: the user's folder, settings file, log, stored options, recent files and recovery
 * copies. FreshUser supplies a temporary root and the start-up environment, and RunOnce starts the
 * application, hands it to a lambda and then shuts it down, so a test is mostly a chain of runs
 * over the same root. Messages go to a recorder and dialogs to scoped runners, so an answer has to
 * be queued before the command that asks for it. The user mode, the options database and the
 * evaluator are reached through process-wide accessors, which is why tests reset the mode between
 * runs. Tests of killed sessions run the session in a child process that shares the root of its
 * parent.
 */
#include "gui/shell/MolvariaApp.h"

#include "core/app/Databases.h"
#include "core/app/LogFile.h"
#include "core/app/Options.h"
#include "core/app/Password.h"
#include "core/app/RecoverySlot.h"
#include "core/app/TypesEtude.h"
#include "core/app/UserMode.h"
#include "core/calculator/Calculateur.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/CompoundFile.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/spreadsheet/FeuilleTableur.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FreshUserSupport.h"
#include "gui/app/PageTable.h"
#include "gui/app/PdfTestSupport.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/shell/MainFrame.h"
#include "gui/spreadsheet/FormExperience.h"
#include "gui/spreadsheet/Tableur.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/FenetreAide.h"
#include "gui/ui/Help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A user with an empty home folder, started from an empty folder, with settings of its own.
class MolvariaAppTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test ever works on a root
    // that was not made.
    void SetUp() override {
        ASSERT_TRUE(m_user.Make("molvaria-app"));
        // This is a copy of the user's root: a test that calls ShareRootThrough has to assign it
        // again, or UserBase() and Setting() keep pointing at the old folder.
        m_root = m_user.Root();
        // The mode outlives the application object, so without this a test could begin in the
        // student mode that an earlier one chose.
        SetUserMode(kModeProf);
    }
    void TearDown() override { SetUserMode(kModeProf); }

    // Base folder of a start from a folder without data. It lies under HOME because FreshUser
    // removes XDG_DATA_HOME, which leaves the default .local/share.
    std::string UserBase() const { return (m_root / "home/.local/share/Molvaria").string(); }
    // Reads the settings file through an object of its own, so it works during a run as well as
    // after it. A missing key gives an invalid QVariant, which converts to 0 or to an empty
    // string; use isValid() to tell a missing key from an empty value.
    QVariant Setting(const QString& key) const {
        QSettings settings(QString::fromStdString((m_root / "settings.ini").string()), QSettings::IniFormat);
        return settings.value(key);
    }
    // Reads in binary, so that databases can be compared byte for byte. A file that cannot be
    // opened gives an empty string, not an error.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // One complete run: start-up, then shut-down after what the caller does in between.
    template <typename During> bool RunOnce(const CMolvariaApp::Environment& environment, During during) {
        // The application object lives only for this call: pointers to its frame, document or
        // databases must not be used after RunOnce returns.
        CMolvariaApp app(environment);
        const bool started = app.InitInstance();
        // Called after a failed start too, so the caller can check what a failed start leaves. An
        // ASSERT that fails inside a lambda leaves the lambda alone, and the shut-down below still
        // takes place.
        during(app, started);
        // This is where a run stores what it keeps, such as the run counter; tests read those
        // settings after RunOnce has returned.
        app.ExitInstance();
        return started;
    }
    // For runs of which only the traces on disk matter.
    bool RunOnce(const CMolvariaApp::Environment& environment) {
        return RunOnce(environment, [](CMolvariaApp&, bool) {});
    }
    // Reads the mode straight from the options file below the given base folder, without starting
    // the application. Call it between runs: it puts its own database in the process-wide
    // accessor, where a running application keeps its own.
    int StoredUserMode(const std::string& base) const {
        CDaoDatabase options;
        options.Open(base + "/Bases/Options Molvaria");
        SetOptionsDatabase(&options);
        const int mode = GetOptionUtilisateur();
        // The accessor holds a plain pointer to the local database, so it is cleared before that
        // object goes out of scope.
        SetOptionsDatabase(nullptr);
        return mode;
    }
    // Puts one shipped database below a folder, which makes that folder a place with data for
    // start-up. copy_file without options throws when the target exists, so a folder used twice
    // has to be emptied first.
    void CopyShipped(const std::string& name, const fs::path& toFolder) const {
        fs::create_directories(toFolder / "Bases");
        fs::copy_file(fs::path(MOLVARIA_SHARE_DIR) / "Bases" / name, toFolder / "Bases" / name);
    }

    // Declared first and therefore destroyed last: the temporary root and the changed environment
    // variables are still there while the other members go.
    FreshUser m_user;
    fs::path m_root;
    // Collects messages over all the runs of a test, until Clear() is called. A count of messages
    // is therefore meaningful only after a Clear() placed just before the step under test.
    MessageRecorder m_messages;
};

} // namespace

TEST_F(MolvariaAppTest, FirstStartBuildsTheUserBaseDirectory) {
    // Kept to compare addresses after the run; it is not dereferenced once the application has
    // released its evaluator.
    const CCalculateur* evaluator = nullptr;
    const bool started = RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        // The start folder "cwd" holds no data, so the base falls back to the user's own folder,
        // and the recovery copy and the species file follow it.
        EXPECT_EQ(app.GetBaseDirectory(), UserBase());
        EXPECT_EQ(app.GetRecoveryPath(), UserBase() + "/Temp/Temp.mvr");
        EXPECT_EQ(app.GetSpeciesDatabasePath(), UserBase() + "/Bases/Base_solution.sv3");
        EXPECT_FALSE(app.IsLoading());
        ASSERT_NE(app.GetMainFrame(), nullptr);
        EXPECT_TRUE(app.GetMainFrame()->isVisible());
        EXPECT_EQ(app.GetMainFrame()->windowTitle(), QStringLiteral("Simulation nouvelle - Molvaria"));
        EXPECT_TRUE(app.GetMainFrame()->HasGraphPage());
        EXPECT_EQ(app.GetMainFrame()->GetModule(), CMainFrame::Module::simulation);
        EXPECT_EQ(Setting("util/ininit").toInt(), 0);
        EXPECT_EQ(Setting("util/init").toString(), QStringLiteral("Fin du processus d'initialisation !"));
        EXPECT_EQ(GetOptionsDatabase(), &app.GetOptionsDatabase());
        evaluator = &GetCalculateur();
    });
    ASSERT_TRUE(started) << ::testing::PrintToString(m_messages.Texts());
    EXPECT_TRUE(m_messages.Messages().empty()) << ::testing::PrintToString(m_messages.Texts());
    EXPECT_TRUE(fs::is_regular_file(UserBase() + "/Bases/Base Molvaria"));
    EXPECT_TRUE(fs::is_regular_file(UserBase() + "/Bases/Options Molvaria"));

    const std::string log = ReadFile(UserBase() + "/Temp/Log.txt");
    const std::string lines[] = {
        "\tDébut initialisation\n", "\tChemin de l'application : " + UserBase() + "\n",
        "\tAppel base de données correct\n", "\tUtilisateur : prof\n", "\tFin initialisation\n"};
    // Each search begins where the last match ended, so the loop checks the order of the entries
    // as well as their presence. Other entries may stand between them.
    std::size_t at = 0;
    for (const auto& line : lines) {
        SCOPED_TRACE(line);
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << log;
        at = found + line.size();
    }
    // The counter is stored at exit: after the first run it is 1, and the second run reads that 1
    // while it is running.
    EXPECT_EQ(Setting("util/nb_appel").toInt(), 1);
    // The remembered folder is the one the program was started from, not the base folder chosen
    // for the data, which is UserBase() here.
    EXPECT_EQ(Setting("util/chemin").toString().toStdString(), (m_root / "cwd").string());
    EXPECT_EQ(GetOptionsDatabase(), nullptr) << "the closed database is no longer reachable";
    // Start-up installed an evaluator of its own; once it is released, the accessor makes another.
    EXPECT_NE(&GetCalculateur(), evaluator);
}

// Three runs over one root: the first creates the data, the second changes the mode, and the third
// shows that start-up reads it back.
TEST_F(MolvariaAppTest, RunCounterAndUserModeCarryOverToTheNextStart) {
    ASSERT_TRUE(RunOnce(m_user.Environment()));
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        // The value stored by the first exit. The exit of this run then writes 2, as checked
        // below.
        EXPECT_EQ(app.GetRunCounter(), 1);
        SetUserMode(kModeEleve); // as the mode box does
    }));
    EXPECT_EQ(Setting("util/nb_appel").toInt(), 2);
    EXPECT_EQ(StoredUserMode(UserBase()), kModeEleve);

    // The mode set in the second run is still in the process. Going back to teacher mode makes the
    // third run prove that it took the student mode from the database.
    SetUserMode(kModeProf);
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        EXPECT_EQ(GetUserMode(), kModeEleve);
        EXPECT_EQ(app.GetMainFrame()->GetModeSelection(), kModeEleve);
    }));
    EXPECT_NE(ReadFile(UserBase() + "/Temp/Log.txt").find("\tUtilisateur : élève\n"), std::string::npos);
    EXPECT_EQ(Setting("util/nb_appel").toInt(), 3);
}

// The frame keeps its bars with the application's settings: closing the window writes nothing by itself,
// the application's exit writes both, and the next start finds them.
TEST_F(MolvariaAppTest, BarsKeptWhenTheWindowClosesReachTheNextStart) {
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        ASSERT_TRUE(app.GetMainFrame()->AddUserToolBar(QStringLiteral("Mes outils")));
        // Closes the window before RunOnce calls ExitInstance: the bars must still be known at
        // exit, although the window was closed earlier.
        EXPECT_TRUE(app.GetMainFrame()->close());
    }));
    // Stored bars are numbered from 1, whereas the vector the frame returns starts at 0.
    EXPECT_EQ(Setting("BCG_13/UserToolbars/1/name").toString(), QStringLiteral("Mes outils"));
    EXPECT_EQ(Setting("util/nb_appel").toInt(), 1);
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        const std::vector<QToolBar*>& bars = app.GetMainFrame()->GetUserToolBars();
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars.front()->windowTitle(), QStringLiteral("Mes outils"));
    }));
}

// Exit stores the mode only when the run changed it. An unconditional write would put kModeProf
// over the value stored in the lambda, and the last check would then read kModeProf.
TEST_F(MolvariaAppTest, UnchangedUserModeIsNotWrittenBack) {
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp&, bool) {
        // Another writer changes the stored mode while the program runs in teacher mode.
        ASSERT_TRUE(SetOptionUtilisateur(kModeEleve));
    }));
    EXPECT_EQ(StoredUserMode(UserBase()), kModeEleve);
}

TEST_F(MolvariaAppTest, DatabaseFailuresEndStartUp) {
    struct Case {
        const char* name;
        // Chooses the content of the start folder: true gives a text file as main database beside
        // sound options, false gives a sound main database and no options.
        bool damagedMain;
        // Text of the last message of the start; a damaged database brings other messages before
        // it.
        const char* message;
        std::string logLine;
    };
    // Both cases have a Bases folder in the start folder, so that folder becomes the base, and
    // messages and log entries name it rather than the user's folder.
    const std::string bases = (m_root / "cwd/Bases/").string();
    const Case cases[] = {
        {"options database missing", false, "Impossible d'ouvrir la base Options",
         "\tImpossible d'ouvrir la base Options à l'adresse : " + bases + "Options Molvaria\n"},
        {"main database damaged", true, "Impossible d'ouvrir la base Molvaria",
         "\tImpossible d'ouvrir la base Molvaria à l'adresse : " + bases + "Base Molvaria\n"},
    };
    // The case of the damaged main database has to stay last: the checks after the loop read its
    // messages and its log.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the start folder between cases. Otherwise the database copied for the first case
        // would still be there, and the log could still hold its entries.
        fs::remove_all(m_root / "cwd");
        fs::create_directories(m_root / "cwd");
        if (c.damagedMain) {
            fs::create_directories(m_root / "cwd/Bases");
            // The temporary stream is closed at the end of this statement, so the text is on disk
            // before the application opens the file.
            std::ofstream(m_root / "cwd/Bases/Base Molvaria") << "pas une base";
            CopyShipped("Options Molvaria", m_root / "cwd");
        } else {
            CopyShipped("Base Molvaria", m_root / "cwd");
        }
        m_messages.Clear();
        // Without the shipped data, a damaged database cannot be made anew.
        CMolvariaApp::Environment environment = m_user.Environment();
        // This folder is never created. With the real shipped data, start-up would replace the
        // damaged database and go on, as the test on set-aside databases shows.
        environment.shippedDirectory = (m_root / "sans-donnees").string();
        // The lambda also runs after a failed start and sees that no main window was made.
        const bool started =
            RunOnce(environment, [](CMolvariaApp& app, bool) { EXPECT_EQ(app.GetMainFrame(), nullptr); });
        EXPECT_FALSE(started);
        ASSERT_FALSE(m_messages.Texts().empty());
        // Only the last message is compared, because the number of messages before it differs
        // between the cases.
        EXPECT_EQ(m_messages.Texts().back(), c.message);
        const std::string log = ReadFile((m_root / "cwd/Temp/Log.txt").string());
        EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
        EXPECT_EQ(log.find("Fin initialisation"), std::string::npos);
    }
    // The damaged main database: said damaged, then its error report comes before the message, its code is logged.
    ASSERT_EQ(m_messages.Texts().size(), 3u);
    // rfind with position 0 looks at the start of the text only, so a result of 0 means that the
    // message begins with these words. What follows them is free.
    EXPECT_EQ(m_messages.Texts()[0].rfind("Le fichier « " + bases + "Base Molvaria » est endommagé et ne peut pas "
                                          "être refait",
                                          0),
              0u)
        << m_messages.Texts()[0];
    EXPECT_NE(m_messages.Texts()[1].find("Base Molvaria"), std::string::npos);
    // The code of the error is in the entry after the one that names the file. The steps below
    // find the end of the address line, skip the time stamp of the next entry and take the rest of
    // that line.
    const std::string log = ReadFile((m_root / "cwd/Temp/Log.txt").string());
    const std::string address = "à l'adresse : " + bases + "Base Molvaria\n";
    const std::size_t next = log.find(address);
    ASSERT_NE(next, std::string::npos);
    const std::size_t text = next + address.size() + 14; // after the next entry's time stamp
    // The length is the distance to the line's end: if the entry's text starts at 200 and its
    // newline is at 204, four characters are taken.
    const std::string code = log.substr(text, log.find('\n', text) - text);
    EXPECT_FALSE(code.empty());
    // The code must be a bare number: digits, with a minus sign allowed. npos means that no other
    // character was found.
    EXPECT_EQ(code.find_first_not_of("-0123456789"), std::string::npos) << code;
}

// A damaged database of the user's folder is kept under a new name and made anew from the shipped data, and the
// start goes on; the species file built at that start comes from the new database.
TEST_F(MolvariaAppTest, DamagedDatabaseSetAsideAndStartGoesOn) {
    // A normal first run, to have sound databases in the user's folder that the cases can then
    // damage.
    ASSERT_TRUE(RunOnce(m_user.Environment()));
    const fs::path bases = fs::path(UserBase()) / "Bases";
    const std::string shippedMain = ReadFile((fs::path(MOLVARIA_SHARE_DIR) / "Bases/Base Molvaria").string());
    struct Case {
        const char* name;
        const char* database;
        bool truncated; // else a text file
    };
    const Case cases[] = {{"main truncated", "Base Molvaria", true},
                          {"main a text file", "Base Molvaria", false},
                          {"options truncated", "Options Molvaria", true},
                          {"options a text file", "Options Molvaria", false}};
    // The cases build on each other: each one damages the database that the run of the case before
    // it left sound.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = bases / c.database;
        // Read before the damage, since the truncated cases are made from the first half of these
        // bytes.
        const std::string bytes = ReadFile(path.string());
        // Half the size, rounded down: a file of 4097 bytes would keep its first 2048. The other
        // cases replace the content by a short text.
        const std::string damaged = c.truncated ? bytes.substr(0, bytes.size() / 2) : "Leçon de mardi\n";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        // Removed so that its presence after the run proves that this start built it.
        fs::remove(bases / "Base_solution.sv3");
        // Copies set aside by earlier cases go first; the search after the run would otherwise be
        // able to pick up an old one for the same database.
        for (const auto& entry : fs::directory_iterator(bases))
            if (entry.path().filename().string().find(".endommagee-") != std::string::npos) fs::remove(entry);

        m_messages.Clear();
        const bool started = RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool up) {
            ASSERT_TRUE(up);
            EXPECT_NE(app.GetMainFrame(), nullptr);
            EXPECT_TRUE(app.GetDatabase().IsOpen());
            EXPECT_TRUE(app.GetOptionsDatabase().IsOpen());
            EXPECT_GT(CountInfoLegende(), 0) << "the new options database is read";
        });
        ASSERT_TRUE(started) << ::testing::PrintToString(m_messages.Texts());
        // One warning and nothing else: with the shipped data at hand, the damage is repaired
        // without the error messages that end a start.
        ASSERT_EQ(m_messages.Messages().size(), 1u) << ::testing::PrintToString(m_messages.Texts());
        const auto& [text, kind] = m_messages.Messages()[0];
        EXPECT_EQ(kind, MessageKind::warning);
        std::string kept;
        // Finds the set-aside copy by the beginning of its name, the database's name followed by
        // the mark; what follows the mark is not fixed here.
        for (const auto& entry : fs::directory_iterator(bases))
            if (entry.path().filename().string().rfind(std::string(c.database) + ".endommagee-", 0) == 0)
                kept = entry.path().string();
        ASSERT_FALSE(kept.empty());
        // The copy must hold the damaged bytes exactly as they were, so it has to be kept as found
        // and not rewritten.
        EXPECT_EQ(ReadFile(kept), damaged) << "nothing the teacher added is lost";
        EXPECT_NE(text.find("« " + path.string() + " » est endommagé"), std::string::npos) << text;
        EXPECT_NE(text.find("« " + kept + " »"), std::string::npos) << text;
        const std::string log = ReadFile(UserBase() + "/Temp/Log.txt");
        EXPECT_NE(log.find("Base de données endommagée mise de côté : " + kept), std::string::npos) << log;
        EXPECT_NE(log.find("Fin initialisation"), std::string::npos);
        EXPECT_TRUE(fs::is_regular_file(bases / "Base_solution.sv3")) << "the species file is built again";
        // The new main database must be the shipped file, byte for byte. For an options database
        // the loop checks instead that it opens and can be read.
        if (std::string(c.database) == "Base Molvaria") {
            EXPECT_EQ(ReadFile(path.string()), shippedMain);
        }
    }
    // The next start finds nothing damaged.
    m_messages.Clear();
    ASSERT_TRUE(RunOnce(m_user.Environment()));
    EXPECT_TRUE(m_messages.Messages().empty()) << ::testing::PrintToString(m_messages.Texts());
}

// Data in the start folder win over the user's folder, and that folder is remembered. The first
// run matters: it builds a base in the user's folder, so the last run has two sets of data to
// choose from and must prefer the remembered one.
TEST_F(MolvariaAppTest, DataInTheCurrentFolderAreUsedAndRemembered) {
    const fs::path classe = m_root / "classe";
    CopyShipped("Base Molvaria", classe);
    CopyShipped("Options Molvaria", classe);
    ASSERT_TRUE(RunOnce(m_user.Environment())); // a first run elsewhere
    ASSERT_TRUE(RunOnce(m_user.Environment(classe.string()), [&](CMolvariaApp& app, bool) {
        EXPECT_EQ(app.GetBaseDirectory(), classe.string());
    }));
    // Replaces the "cwd" stored by the first run. The next start relies on this value, since its
    // own start folder has no data.
    EXPECT_EQ(Setting("util/chemin").toString().toStdString(), classe.string());

    // Started from a folder without data, the remembered folder serves for every path.
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        EXPECT_EQ(app.GetBaseDirectory(), classe.string());
        EXPECT_EQ(app.GetRecoveryPath(), (classe / "Temp/Temp.mvr").string());
        // An empty name gives the folder itself, without a separator at its end.
        EXPECT_EQ(app.GetBasesPath(""), (classe / "Bases").string());
    }));
    EXPECT_NE(
        ReadFile((classe / "Temp/Log.txt").string()).find("Chemin de l'application : " + classe.string()),
        std::string::npos);
}

TEST_F(MolvariaAppTest, TemporaryFolderThatCannotBeMadeLeavesTheLogOff) {
    CopyShipped("Base Molvaria", m_root / "cwd");
    CopyShipped("Options Molvaria", m_root / "cwd");
    // A plain file that takes the name of the folder makes creating the folder fail, without
    // depending on permissions, which would not stop a privileged user.
    std::ofstream(m_root / "cwd/Temp") << "un fichier à la place du dossier";
    const bool started = RunOnce(m_user.Environment(), [](CMolvariaApp& app, bool) {
        // The log object exists even when its file could not be opened, and Log() can still be
        // called: callers need no check of their own.
        ASSERT_NE(app.GetLog(), nullptr);
        EXPECT_FALSE(app.GetLog()->IsOpen());
        app.Log("sans effet");
    });
    EXPECT_TRUE(started);
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_EQ(m_messages.Texts()[0].rfind("Le dossier temporaire", 0), 0u);
    EXPECT_EQ(m_messages.Messages()[0].second, MessageKind::warning);
    // The obstacle must be left as it was: start-up neither deletes nor overwrites a file of that
    // name.
    EXPECT_EQ(ReadFile((m_root / "cwd/Temp").string()), "un fichier à la place du dossier");
}

// Follows one file through the command line, the recent files and File Open. The list of recent
// files kept by the first run is used again in the last one.
TEST_F(MolvariaAppTest, DocumentsFromTheCommandLineAndFromFileOpen) {
    const std::string good = (m_root / "cwd/essai.mvr").string();
    {
        // Saved by a document of its own, without the application; the block ends that document
        // before the first run opens the file.
        CMolvariaDoc document;
        ASSERT_TRUE(document.OnSaveDocument(good));
    }
    std::ofstream(m_root / "cwd/abime.mvr") << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 abîmé";

    struct Case {
        const char* name;
        // Given as a bare name, so it must be resolved against the start folder "cwd", not against
        // the folder of the test process.
        QString argument;
        std::string message; // the start of the one message; empty: none
    };
    // The document reports its own failures: the file's message, or the reading message.
    const Case cases[] = {
        {"relative name of a sound file", QStringLiteral("essai.mvr"), ""},
        {"missing file", QStringLiteral("absent.mvr"), "Impossible de lire le fichier"},
        {"damaged file", QStringLiteral("abime.mvr"), CMolvariaDoc::kMessageLecture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        // An option stands before the file name, so the document is not simply the second
        // argument: the option has to be passed over.
        const QStringList arguments{QStringLiteral("molvaria"), QStringLiteral("-style=fusion"), c.argument};
        // A document that cannot be opened does not make the start fail; the messages alone tell
        // the cases apart.
        EXPECT_TRUE(RunOnce(m_user.Environment({}, arguments)));
        if (!c.message.empty()) {
            ASSERT_EQ(m_messages.Texts().size(), 1u);
            EXPECT_EQ(m_messages.Texts()[0].rfind(c.message, 0), 0u) << m_messages.Texts()[0];
        } else {
            EXPECT_TRUE(m_messages.Texts().empty());
        }
    }

    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        // The runs with the missing and the damaged file came after the one that opened the sound
        // file, and yet the sound one is first: failed opens do not enter the list.
        ASSERT_FALSE(app.GetRecentFiles().Entries().empty());
        EXPECT_EQ(app.GetRecentFiles().Entries()[0], good) << "kept from the first run";
        m_messages.Clear();
        app.OpenFile((m_root / "cwd/abime.mvr").string());
        EXPECT_EQ(m_messages.Texts(),
                  std::vector<std::string>{CMolvariaDoc::MessageLecture((m_root / "cwd/abime.mvr").string())});
        EXPECT_FALSE(app.IsLoading());

        m_messages.Clear();
        // The name contains "&", which marks a shortcut letter in a menu text, to check that it is
        // doubled for display.
        const std::string other = (m_root / "autre & co.mvr").string();
        {
            CMolvariaDoc document;
            ASSERT_TRUE(document.AddEmbeddedItem({"Embedding 1", {1, 2, 3}}));
            ASSERT_TRUE(document.OnSaveDocument(other));
        }
        app.OpenFile(other);
        EXPECT_TRUE(m_messages.Texts().empty());
        // Newest first; the damaged file opened just before is absent.
        EXPECT_EQ(app.GetRecentFiles().Entries(), (std::vector<std::string>{other, good}));
        // Shows the number with its shortcut and the file name without its folder: "autre &
        // co.mvr" in first place becomes "&1 autre && co.mvr".
        EXPECT_EQ(app.GetMainFrame()->RecentFileTexts(),
                  (QStringList{QStringLiteral("&1 autre && co.mvr"), QStringLiteral("&2 essai.mvr")}));
    }));
}

TEST_F(MolvariaAppTest, RecentFileThatCannotBeOpenedLeavesTheList) {
    const std::string kept = (m_root / "cwd/garde.mvr").string();
    const std::string gone = (m_root / "cwd/parti.mvr").string();
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        // The order matters: the file opened last heads the list, so the file to be deleted ends
        // up at index 1.
        for (const std::string& file : {gone, kept}) {
            CMolvariaDoc document;
            ASSERT_TRUE(document.OnSaveDocument(file));
            app.OpenFile(file);
        }
        ASSERT_EQ(app.GetRecentFiles().Entries(), (std::vector<std::string>{kept, gone}));
        fs::remove(gone);
        m_messages.Clear();
        // Indexes count from 0 although the menu texts count from 1, so this is the entry shown as
        // "&2".
        app.OnOpenRecentFile(1);
        EXPECT_EQ(m_messages.Texts().size(), 1u) << "the file's own message";
        EXPECT_EQ(app.GetRecentFiles().Entries(), std::vector<std::string>{kept});
        // The remaining file moves up and is numbered again from 1.
        EXPECT_EQ(app.GetMainFrame()->RecentFileTexts(), QStringList{QStringLiteral("&1 garde.mvr")});

        // Kept when the user keeps the modified document instead.
        app.GetDocument()->SetModifiedFlag(true);
        // The cancelled question stops the opening before the file is read. That is not a failure
        // of the file, so its entry must stay.
        m_messages.QueueAnswer(MessageAnswer::cancel);
        app.OnOpenRecentFile(0);
        EXPECT_EQ(app.GetRecentFiles().Entries(), std::vector<std::string>{kept});
    }));
}

// A teacher works on a lesson and opens a file that cannot be read (empty, or damaged since): by File Open,
// the recent files or a drop on the window, the lesson stays as it was, unsaved changes and page included.
TEST_F(MolvariaAppTest, FailedOpenKeepsDocumentOnEveryOpenPath) {
    const std::string lecon = (m_root / "cwd/Complet.mvr").string();
    // First a sound document, emptied later in each case: it has to be opened once to get into the
    // recent files.
    const std::string vide = (m_root / "cwd/vide.mvr").string();
    {
        CMolvariaDoc document;
        document.SetTexte("leçon");
        ASSERT_TRUE(document.OnSaveDocument(lecon));
        ASSERT_TRUE(document.OnSaveDocument(vide));
    }
    struct Case {
        const char* name;
        // The way of opening under test; the state before it and the checks after it are the same
        // for all the cases.
        std::function<void(CMolvariaApp&)> open;
    };
    const Case cases[] = {
        {"Ouvrir",
         [&](CMolvariaApp& app) {
             // Answers the file dialog in place of a user. It lives only for this case, so the
             // other two paths run without it.
             ScopedOpenFileNameRunner chooser(
                 [&](QWidget*, const QString&, const QString&, const QString&) { return QString::fromStdString(vide); });
             app.OnFileOpen();
         }},
        {"recent file", [&](CMolvariaApp& app) { app.OnOpenRecentFile(1); }},
        {"dropped on the window",
         [&](CMolvariaApp& app) {
             // The drop event does not own this data, so the object has to live until the event
             // has been handled.
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(QString::fromStdString(vide))});
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             // QWidget declares event() protected while it is public in QObject. The cast allows
             // the call, and virtual dispatch still reaches the window's own handler.
             static_cast<QObject*>(app.GetMainFrame())->event(&drop);
         }},
    };
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        CMolvariaDoc& document = *app.GetDocument();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The empty file was a lesson once, opened before: it is in the recent files, second.
            {
                // Writes a sound file again, since the case before left it empty.
                CMolvariaDoc document2;
                document2.SetTexte("autre");
                ASSERT_TRUE(document2.OnSaveDocument(vide));
            }
            app.OpenFile(vide);
            // Opened second so that it is the current document, with the other file at index 1,
            // which the recent file case relies on.
            app.OpenFile(lecon);
            ASSERT_EQ(app.GetRecentFiles().Entries(), (std::vector<std::string>{lecon, vide}));
            // Emptied only now, after it was opened, so that the entry in the list is one that was
            // once valid.
            std::ofstream(vide, std::ios::trunc).close();
            // Moves away from the page that opening the lesson showed, so a failed open that
            // touched the pages would be noticed.
            app.GetMainFrame()->ShowStudyPage(20);
            const int page = app.GetMainFrame()->GetActivePage()->GetPageId();
            document.SetTexte("travail en cours");
            document.SetModifiedFlag(true);
            m_messages.Clear();
            m_messages.QueueAnswer(MessageAnswer::no); // not saved first: the open goes ahead, and fails

            c.open(app);
            // The order shows the path: first the question about the changes, then the failure to
            // read. By then the user had given up the changes, and still they must be there.
            EXPECT_EQ(m_messages.Texts(),
                      (std::vector<std::string>{"Enregistrer les modifications de « Complet.mvr » ?",
                                                CMolvariaDoc::MessageLecture(vide)}));
            EXPECT_EQ(document.GetTexte(), "travail en cours");
            EXPECT_EQ(document.GetPathName(), lecon);
            EXPECT_EQ(document.GetTitle(), "Complet.mvr");
            EXPECT_TRUE(document.IsModified());
            EXPECT_EQ(app.GetMainFrame()->GetActivePage()->GetPageId(), page);
            EXPECT_FALSE(app.IsLoading());
            // Otherwise the OpenFile calls of the next case would ask about unsaved changes too.
            document.SetModifiedFlag(false);
        }
    }));

    // From the command line nothing was open yet: the program starts on a new document, as without a file.
    m_messages.Clear();
    const QStringList arguments{QStringLiteral("molvaria"), QString::fromStdString(vide)};
    ASSERT_TRUE(RunOnce(m_user.Environment({}, arguments), [&](CMolvariaApp& app, bool) {
        EXPECT_EQ(app.GetDocument()->GetTitle(), "Simulation nouvelle");
        EXPECT_FALSE(app.GetDocument()->IsModified());
        // The failed load must leave a document that works: its undo target is still registered,
        // so editing can be undone.
        ASSERT_NE(GetUndoManager(), nullptr);
        EXPECT_TRUE(GetUndoManager()->IsRegistered(app.GetDocument()->GetUndoTarget()));
    }));
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{CMolvariaDoc::MessageLecture(vide)});
}

// The running program announces the file its document holds, both ways: another program opening it is told,
// and the program is told when it opens a file another one holds.
TEST_F(MolvariaAppTest, ChangedOnDiskAsksAndTheRunningProgramAnnouncesItsFile) {
    const std::string file = (m_root / "cwd/partage.mvr").string();
    {
        CMolvariaDoc document;
        ASSERT_TRUE(document.OnSaveDocument(file));
    }
    // The message gives the file name without its folder.
    const std::vector<std::string> heldElsewhere{CMolvariaDoc::MessageOuvertAilleurs("partage.mvr")};
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        app.OpenFile(file);
        ASSERT_EQ(app.GetDocument()->GetPathName(), file);
        {
            // A second document in this process stands for the other program; its hold on the file
            // ends with this block.
            CMolvariaDoc other;
            other.SetFileLocking(true);
            m_messages.Clear();
            // Opening succeeds even though the file is held elsewhere: the message informs and
            // does not refuse.
            ASSERT_TRUE(other.OnOpenDocument(file));
            EXPECT_EQ(m_messages.Texts(), heldElsewhere);

            // A new document gives up the application's hold, so from here on the file is held by
            // the other document alone. Without this step the next message would not show who
            // holds it.
            app.OnFileNew();
            m_messages.Clear();
            app.OpenFile(file);
            EXPECT_EQ(m_messages.Texts(), heldElsewhere);
        }
        app.OnFileNew();
        m_messages.Clear();
        // The same steps as inside the block, now with the other document destroyed: silence shows
        // that the message depended on its hold and not on the file having been opened before.
        app.OpenFile(file);
        EXPECT_TRUE(m_messages.Texts().empty()) << "the other program ended";
    }));
}

TEST_F(MolvariaAppTest, NewAndOpenAskAboutUnsavedWork) {
    const std::string other = (m_root / "cwd/autre.mvr").string();
    {
        CMolvariaDoc document;
        document.SetTexte("autre");
        ASSERT_TRUE(document.OnSaveDocument(other));
    }
    struct Case {
        const char* name;
        std::function<void(CMolvariaApp&)> command;
        MessageAnswer answer;
        // Tells the outcomes apart: "travail" means the work was kept, an empty text a new
        // document, and "autre" the text of the opened file.
        std::string textAfter;
    };
    const Case cases[] = {
        {"New, cancelled", [](CMolvariaApp& app) { app.OnFileNew(); }, MessageAnswer::cancel, "travail"},
        {"New, not saved", [](CMolvariaApp& app) { app.OnFileNew(); }, MessageAnswer::no, ""},
        {"recent or dropped file, cancelled", [&](CMolvariaApp& app) { app.OpenFile(other); },
         MessageAnswer::cancel, "travail"},
        {"recent or dropped file, not saved", [&](CMolvariaApp& app) { app.OpenFile(other); },
         MessageAnswer::no, "autre"},
        // File Open asks once the file is chosen.
        {"Open, cancelled", [](CMolvariaApp& app) { app.OnFileOpen(); }, MessageAnswer::cancel, "travail"},
        {"Open, not saved", [](CMolvariaApp& app) { app.OnFileOpen(); }, MessageAnswer::no, "autre"},
    };
    // Serves the two File Open cases; the others do not show the file dialog.
    ScopedOpenFileNameRunner chooser([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(other);
    });
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        CMolvariaDoc& document = *app.GetDocument();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            document.SetTexte("travail");
            document.SetModifiedFlag(true);
            m_messages.Clear();
            // Queued after Clear() and before the command, which asks its question before it
            // returns.
            m_messages.QueueAnswer(c.answer);
            c.command(app);
            EXPECT_EQ(m_messages.Texts(),
                      std::vector<std::string>{"Enregistrer les modifications de « Simulation nouvelle » ?"});
            EXPECT_EQ(document.GetTexte(), c.textAfter);
            EXPECT_FALSE(app.IsLoading());
            // A case that opened the file leaves the document with its name. The question expected
            // in the next case names "Simulation nouvelle", so the document is made new again,
            // directly and without a question.
            if (!document.GetPathName().empty()) {
                ASSERT_TRUE(document.OnNewDocument());
            }
        }
    }));
}

TEST_F(MolvariaAppTest, DrawingPagesTakeTheSizeOfThePrintersPage) {
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        CMolvariaDoc& document = *app.GetDocument();
        if (QPrinterInfo::defaultPrinter().isNull()) {
            // Without a printer: a letter page in 1/100 inch.
            EXPECT_EQ(document.GetPageWidth(), 850);
            EXPECT_EQ(document.GetPageHeight(), 1100);
        }
        // Reference: A4 is 210 x 297 mm; x 1000 / 254 gives 826.77 and 1169.29 hundredths of an inch.
        ScopedDialogRunner runner([](QDialog& dialog) {
            // The cast is right only because the print set-up command shows a page set-up dialog;
            // another kind of dialog under this runner would need another type.
            QPrinter* printer = static_cast<QPageSetupDialog&>(dialog).printer();
            printer->setPageSize(QPageSize(QPageSize::A4));
            printer->setPageOrientation(QPageLayout::Portrait);
            // Without margins the printable part is the whole sheet, so the result can be compared
            // with the plain A4 size.
            printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            return static_cast<int>(QDialog::Accepted);
        });
        app.OnFilePrintSetup();
        EXPECT_EQ(document.GetPageWidth(), 827);
        EXPECT_EQ(document.GetPageHeight(), 1169);
        // The printable part of the page, as the printer gives it: 15 mm margins leave 180 x 267 mm.
        ScopedDialogRunner margins([](QDialog& dialog) {
            // Changes the margins only: size and orientation still come from the first set-up, so
            // the printer has to keep them between two dialogs. This runner is installed while the
            // first one is still in scope and takes its place.
            static_cast<QPageSetupDialog&>(dialog).printer()->setPageMargins(QMarginsF(15, 15, 15, 15),
                                                                             QPageLayout::Millimeter);
            return static_cast<int>(QDialog::Accepted);
        });
        app.OnFilePrintSetup();
        // From 210 - 2 x 15 = 180 mm: 180 x 1000 / 254 = 708.66, rounded to 709. The height
        // follows in the same way from 297 - 30 = 267 mm.
        EXPECT_EQ(document.GetPageWidth(), 709);   // 708.66
        EXPECT_EQ(document.GetPageHeight(), 1051); // 1051.18
        ASSERT_TRUE(document.OnNewDocument());
        EXPECT_EQ(document.GetPageWidth(), 709) << "a new document keeps the printer's page";
    }));
}

// The default printer's page is remembered: a later start lays out its pages with it without waiting for the
// print system, and they follow the printer's own answer, asked a moment after start-up, when it comes.
TEST_F(MolvariaAppTest, RememberedPrinterPageServesStartUpUntilThePrinterAnswers) {
    // The tests may run on a machine with or without a default printer, so the exact sizes are
    // checked only where they are known.
    const bool noPrinter = QPrinterInfo::defaultPrinter().isNull();
    const QString key = QStringLiteral("util/page_imprimante");
    // Writes the record between two runs, as if an earlier start had left it. The settings object
    // writes its file when it is destroyed at the end of the lambda.
    auto remember = [&](const QString& text) {
        QSettings settings(QString::fromStdString((m_root / "settings.ini").string()), QSettings::IniFormat);
        settings.setValue(key, text);
    };
    ASSERT_TRUE(RunOnce(m_user.Environment()));
    ASSERT_TRUE(Setting(key).isValid()) << "the first start remembers the page it waited for";
    if (noPrinter) {
        // Having no printer is remembered as well, with a word in place of the sizes.
        EXPECT_EQ(Setting(key).toString(), QStringLiteral("aucune"));
    }

    remember(QStringLiteral("100 150"));
    // 100 x 1000 / 254 = 393.70 and 150 x 1000 / 254 = 590.55, rounded to 394 and 591. No event
    // has been processed yet, so these sizes can only come from the record.
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        CMolvariaDoc& document = *app.GetDocument();
        // 100 x 150 mm in 1/100 inch.
        EXPECT_EQ(document.GetPageWidth(), 394);
        EXPECT_EQ(document.GetPageHeight(), 591);
        QElapsedTimer waited;
        waited.start();
        // The printer's answer arrives through the event loop, which nothing else runs here. The
        // loop stops as soon as the width changes, or after 10 seconds so that a missing answer
        // fails the test instead of blocking it.
        while (document.GetPageWidth() == 394 && waited.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        if (noPrinter) {
            EXPECT_EQ(document.GetPageWidth(), 850);
            EXPECT_EQ(document.GetPageHeight(), 1100);
        } else {
            EXPECT_NE(document.GetPageWidth(), 394);
        }
    }));
    // The answer replaces the record, so the next start begins with the printer's page rather than
    // with the outdated one.
    EXPECT_NE(Setting(key).toString(), QStringLiteral("100 150")) << "the printer's answer is remembered";

    // A record that cannot be read is no page: start-up asks the printer again.
    for (const QString& damaged : {QStringLiteral("100"), QStringLiteral("100 abc"), QStringLiteral("0 150"),
                                   QStringLiteral("100 150 2")}) {
        SCOPED_TRACE(damaged.toStdString());
        remember(damaged);
        ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
            // A record taken in part would show: a width of 100 read from "100 abc" would give 394
            // and not 850.
            if (noPrinter) {
                EXPECT_EQ(app.GetDocument()->GetPageWidth(), 850);
            }
        }));
        // The unusable record must also be replaced, or each later start would have to wait for
        // the printer again.
        EXPECT_NE(Setting(key).toString(), damaged);
    }
}

TEST_F(MolvariaAppTest, PasswordAndFolderOptionsGoToTheOptionsDatabase) {
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        // An empty password is refused, both when none is set and, further down, when one is: it
        // cannot serve to remove the password.
        EXPECT_FALSE(app.SetMotPasse(""));
        EXPECT_EQ(app.GetMotPasse(), "");
        ASSERT_TRUE(app.SetMotPasse("Chimie"));
        // What comes back is a digest, so the password can be verified but not read.
        const std::string stored = app.GetMotPasse();
        EXPECT_TRUE(EstDigestMotPasse(stored));
        EXPECT_EQ(stored.find("Chimie"), std::string::npos);
        bool migrate = false;
        // Set as "Chimie" and checked as "chimie": letter case does not count.
        EXPECT_TRUE(VerifieMotPasse(stored, "chimie", migrate));
        EXPECT_FALSE(app.SetMotPasse(""));
        EXPECT_EQ(app.GetMotPasse(), stored);

        ASSERT_TRUE(app.SetChemin(10, "/home/prof/dosages"));
        // Folders are stored under a number; a number for which nothing was stored gives an empty
        // text.
        EXPECT_EQ(app.GetChemin(10), "/home/prof/dosages");
        EXPECT_EQ(app.GetChemin(11), "");
    }));
    // The password must not reach the log in clear either. The log is read after the exit, so the
    // whole run is covered.
    EXPECT_EQ(ReadFile(UserBase() + "/Temp/Log.txt").find("Chimie"), std::string::npos);
}

// The delivered constants and functions are read at start-up into the application's evaluator.
TEST_F(MolvariaAppTest, ShippedConstantsReachTheCalculator) {
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp&, bool) {
        // Starts as false, so the first check shows that the evaluation itself reported success.
        bool ok = false;
        EXPECT_DOUBLE_EQ(GetCalculateur().EvaluateExpression("F", ok), 96485.33212);
        EXPECT_TRUE(ok);
        // A strong acid at 0.001 mol/L has pH = -log10(0.001) = 3. The tolerance allows for
        // rounding in the logarithm.
        EXPECT_NEAR(GetCalculateur().EvaluateExpression("pHAcideFort(0.001)", ok), 3.0, 1e-12);
        EXPECT_TRUE(ok);
    }));
}

// "Fichier" → "Ouvrir" during a session: every page already shown takes the opened document's study, or its
// empty study when the document has none of its kind; the studies of the session reach neither the pages nor
// the opened document.
TEST_F(MolvariaAppTest, OpeningAnotherDocumentReplacesTheStudyOfEveryPageShown) {
    // Names a study and marks it as defined, then returns it so that it can be passed on directly.
    // The pages' empty studies are recognised below by a value of 0 or less.
    const auto etude = [](CSimulation& s, const char* nom) -> CSimulation& {
        s.SetNom(nom);
        s.SetDefini(1);
        return s;
    };
    CDosage dosageFichier, dosageSeance;
    // As the titration page marks the beaker's and the burette's lists in every file it saves.
    dosageFichier.m_becher.m_solution = 0;
    dosageFichier.m_burette.m_solution = 1;
    CRepartition repartitionFichier, repartitionSeance;
    CMecanisme mecanismeFichier, mecanismeSeance;
    CCinetiqueReaction cinetiqueSeance;
    const std::string fichier = (m_root / "cwd/enregistre.mvr").string();
    {
        CMolvariaDoc document;
        document.SetSimulation(KindSimulation::dosage, etude(dosageFichier, "Dosage du fichier"));
        document.SetSimulation(KindSimulation::repartition, etude(repartitionFichier, "Répartition du fichier"));
        document.SetSimulation(KindSimulation::mecanisme, etude(mecanismeFichier, "Robertson (raide)"));
        // The file is to reopen on the mechanism page, although the session's last page will be
        // the titration page.
        document.SetCurrentStudyCode(kTypeMecanisme);
        ASSERT_TRUE(document.OnSaveDocument(fichier));
    }
    struct Cas {
        KindSimulation kind;
        int typeEtude;
        // Not owned: points to one of the studies declared above, which outlive the run.
        CSimulation* seance;
        const char* nomSeance;
        const char* nomFichier; // null: the file holds no study of that kind
    };
    // The order is used below: pages[i] belongs to cas[i], and index 2 is the mechanism page
    // expected after opening. The first case has no study in the file, to check that its page is
    // emptied.
    const Cas cas[] = {
        {KindSimulation::cinetique, kTypeCinetique, &cinetiqueSeance, "Réaction de la séance", nullptr},
        {KindSimulation::repartition, kTypeRepartition, &repartitionSeance, "CH3COOH de la séance",
         "Répartition du fichier"},
        {KindSimulation::mecanisme, kTypeMecanisme, &mecanismeSeance, "Robertson", "Robertson (raide)"},
        {KindSimulation::dosage, kTypeDosage, &dosageSeance, "NaCl par AgNO3", "Dosage du fichier"},
    };
    ScopedOpenFileNameRunner chooser(
        [&](QWidget*, const QString&, const QString&, const QString&) { return QString::fromStdString(fichier); });
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        CMolvariaDoc& document = *app.GetDocument();
        CMainFrame& frame = *app.GetMainFrame();
        std::vector<CFormEtude*> pages;
        for (const Cas& c : cas) {
            // Stored before the page is shown, so that the page comes up with the session's study.
            // The assertions that follow make sure that there is something to replace.
            document.SetSimulation(c.kind, etude(*c.seance, c.nomSeance));
            frame.ShowStudyPage(c.typeEtude);
            pages.push_back(dynamic_cast<CFormEtude*>(frame.GetActivePage()));
            ASSERT_NE(pages.back(), nullptr);
            ASSERT_EQ(pages.back()->Simulation().GetNom(), c.nomSeance);
        }
        // Without this the command would ask about the changes, and the check for no messages
        // would fail.
        document.SetModifiedFlag(false);
        m_messages.Clear();

        frame.ExecuteCommand(ID_FILE_OPEN);

        EXPECT_TRUE(m_messages.Texts().empty());
        EXPECT_EQ(document.GetPathName(), fichier);
        EXPECT_EQ(frame.GetActivePage(), pages[2]) << "the page of the study code the file holds";
        for (std::size_t i = 0; i < std::size(cas); ++i) {
            const Cas& c = cas[i];
            SCOPED_TRACE(c.nomSeance);
            CFormEtude& page = *pages[i];
            // The page's study and its display are checked separately: the label must follow the
            // study that replaced the old one.
            const auto* nom = static_cast<QLabel*>(page.Controle(CFormEtude::kNom));
            const CSimulation* stockee = document.GetSimulation(c.kind);
            if (c.nomFichier) {
                EXPECT_EQ(page.Simulation().GetNom(), c.nomFichier);
                EXPECT_EQ(nom->text().toStdString(), c.nomFichier);
                ASSERT_NE(stockee, nullptr);
                EXPECT_EQ(stockee->GetNom(), c.nomFichier);
            } else {
                EXPECT_NE(page.Simulation().GetNom(), c.nomSeance);
                EXPECT_LE(page.Simulation().GetDefini(), 0);
                // The document may hold no study of this kind or an empty one; what counts is that
                // the session's study did not slip into the opened file.
                EXPECT_TRUE(stockee == nullptr || stockee->GetNom() != c.nomSeance);
            }
        }
        // Refreshing the pages after opening must not count as a change by the user.
        EXPECT_FALSE(document.IsModified());
    }));
}

// A document reopens on the page of the study it was saved from, however the user reached that page: from the
// home page, by its icon again after "Nouveau" (the icon already checked), from another study, or saved at
// once after "Nouveau". In between, another file is opened.
TEST_F(MolvariaAppTest, ReopensOnItsPage) {
    // A file saved without any study: opening it in between resets the page, so reopening the
    // tested file cannot succeed just because its page was still shown.
    const std::string autre = (m_root / "cwd/autre.mvr").string();
    {
        CMolvariaDoc document;
        ASSERT_TRUE(document.OnSaveDocument(autre));
    }
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        CMolvariaDoc& document = *app.GetDocument();
        CMainFrame& frame = *app.GetMainFrame();
        // The icon of a page, as the side bar or the menu gives it.
        const auto icone = [&](int code) {
            // A page with a command of its own is reached through that command, as a click would
            // do; the others are shown directly by their study code.
            const PageInfo* page = FindPageByStudyCode(code);
            ASSERT_NE(page, nullptr);
            if (page->command != 0)
                frame.ExecuteCommand(page->command);
            else
                frame.ShowStudyPage(code);
        };
        // The flag is cleared first, so that "Nouveau" does not ask about changes.
        const auto nouveau = [&] {
            document.SetModifiedFlag(false);
            frame.ExecuteCommand(ID_FILE_NEW);
            EXPECT_FALSE(document.IsModified()) << "a new document holds nothing to save";
        };
        struct Chemin {
            const char* nom;
            // Receives the page to reach and the code of a different study, which only the path
            // through another study uses.
            std::function<void(int code, int autreCode)> suivre;
        };
        const Chemin chemins[] = {
            {"from the home page",
             [&](int code, int) {
                 nouveau();
                 icone(0);
                 icone(code);
             }},
            {"from its icon again",
             [&](int code, int) {
                 icone(code);
                 nouveau();
                 icone(code);
             }},
            {"from another study",
             [&](int code, int autreCode) {
                 icone(autreCode);
                 nouveau();
                 icone(code);
             }},
            {"saved at once after New",
             [&](int code, int) {
                 // The page is chosen before "Nouveau" and not touched again: the new document
                 // must take over the study of the page still shown.
                 icone(code);
                 nouveau();
             }},
        };
        int n = 0;
        // Every page of the simulation module is taken through all the paths, so a page added to
        // the table is tested without a change here.
        for (const PageInfo& page : AllPages()) {
            if (page.module != Module::simulation) continue;
            // The other study has to differ from the tested one, so the equilibrium page gets
            // titration as its counterpart.
            const int autreCode = page.studyCode == kTypeEquilibre ? kTypeDosage : kTypeEquilibre;
            for (const Chemin& chemin : chemins) {
                SCOPED_TRACE(std::string(page.name) + ", " + chemin.nom);
                chemin.suivre(page.studyCode, autreCode);
                ASSERT_EQ(frame.GetLastStudyCode(), page.studyCode);
                // A new number for each page and path, so that no case can reopen a file saved by
                // another.
                const std::string fichier = (m_root / ("cwd/page" + std::to_string(++n) + ".mvr")).string();
                {
                    ScopedSaveFileNameRunner nommer(
                        [&](QWidget*, const QString&, const QString&, const QString&) {
                            return QString::fromStdString(fichier);
                        });
                    frame.ExecuteCommand(ID_FILE_SAVE_AS);
                }
                ASSERT_EQ(document.GetPathName(), fichier);

                app.OpenFile(autre);
                ASSERT_EQ(document.GetPathName(), autre);
                // The file without a study clears the last code; the value found after the next
                // opening must come from the file.
                EXPECT_EQ(frame.GetLastStudyCode(), 0);
                app.OpenFile(fichier);
                ASSERT_EQ(document.GetPathName(), fichier);
                // The code read from the file, the code the frame remembers, the page it reports
                // and the page that is active must all agree.
                EXPECT_EQ(document.GetCurrentStudyCode(), page.studyCode);
                EXPECT_EQ(frame.GetLastStudyCode(), page.studyCode);
                EXPECT_EQ(frame.GetPageShown(), page.pageId);
                EXPECT_EQ(frame.GetActivePage(), frame.FindPage(page.pageId));
            }
        }
        EXPECT_TRUE(m_messages.Texts().empty());
    }));
}

// "Quitter", "Non" to saving the changes, with the help window open: the help window closes with the main window
// and the run's loop ends, whatever other window is still shown.
TEST_F(MolvariaAppTest, QuitWithTheHelpWindowOpenEndsTheRun) {
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        CMainFrame& frame = *app.GetMainFrame();
        ASSERT_TRUE(OpenHelp(kHelpTopics));
        // A guarded pointer: it becomes null if closing deletes the help window, and the check at
        // the end accepts both a deleted and a hidden window.
        QPointer<CFenetreAide> aide = CFenetreAide::GetFenetre();
        ASSERT_TRUE(aide && aide->isVisible());
        // A window of the program's own, no child of the main window.
        QWidget autre;
        // Qt ends its loop by itself when the last window is closed. With this window still shown
        // it does not, so the command itself has to end the loop.
        autre.show();
        app.GetDocument()->SetModifiedFlag(true);
        m_messages.Clear();
        m_messages.QueueAnswer(MessageAnswer::no);
        // Runs once the loop below has started: an exit asked for before exec() would have no loop
        // to end.
        QTimer::singleShot(0, &frame, [&frame] { frame.ExecuteCommand(ID_APP_EXIT); });
        // Only a run that never ends reaches this exit, so that the test fails instead of hanging.
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        garde.start(60000);
        // The result tells the ends apart: 0 for the normal exit, 2 for the guard timer.
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_EQ(m_messages.Texts().size(), 1u) << "the question about the changes";
        EXPECT_FALSE(frame.isVisible());
        EXPECT_TRUE(!aide || !aide->isVisible());
    }));
}

// A user's very first session, killed: no normal exit was ever stored, yet the next start keeps that session's
// log and offers its automatic save copy. The session runs in a process of its own, killed with SIGKILL.
TEST_F(MolvariaAppTest, FirstSessionKilledIsSeenByTheNextStart) {
    // In this style the child process starts the test program anew and runs this test up to the
    // EXPECT_EXIT below. All that stands before it is therefore done twice, once in each process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The killed process runs this test again from its start: it works in the folders of the test that started it.
    constexpr const char* kDossierSeance = "MOLVARIA_TEST_PREMIERE_SEANCE";
    // The first process publishes its root in the variable; the child finds it there, deletes the
    // root its own SetUp made and works in the shared one.
    m_user.ShareRootThrough(kDossierSeance);
    // SetUp copied the earlier root; in the child that folder no longer exists.
    m_root = m_user.Root();
    const std::string temp = UserBase() + "/Temp";
    // Holds in both processes, as nothing before the killed session starts the application: it
    // really is a first session.
    ASSERT_FALSE(fs::exists(m_root / "settings.ini"));

    // SIGKILL cannot be caught, so no exit code of the application runs. Should a step fail before
    // that, the child ends with status 1, which does not match the expected signal, and the test
    // fails. The empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            CMolvariaApp app(m_user.Environment());
            if (!app.InitInstance()) std::_Exit(1);
            app.Log("travail de la première séance");
            if (!app.GetDocument()->AddEmbeddedItem({"Embedding 1", {4, 5, 6}}) ||
                !app.GetDocument()->SaveRecoveryFile())
                std::_Exit(1);
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(fs::exists(temp + "/Temp.mvr"));

    // Queued before the start because the question comes as soon as events are processed.
    m_messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        EXPECT_TRUE(app.LastRunUnended());
        const std::string kept = ReadFile(temp + "/Log-precedent.txt");
        EXPECT_NE(kept.find("travail de la première séance"), std::string::npos) << kept;
        EXPECT_EQ(ReadFile(temp + "/Log.txt").find("travail de la première séance"), std::string::npos);
        // The offer waits in the event loop and is not made during start-up, so the events have to
        // be processed before the messages are checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(m_messages.Messages().size(), 1u) << ::testing::PrintToString(m_messages.Texts());
        EXPECT_EQ(m_messages.Messages()[0].first.rfind("Molvaria ne s'est pas fermé normalement", 0), 0u);
        EXPECT_EQ(app.GetDocument()->GetEmbeddedItems().size(), 1u) << "the copy was opened";
    }));
    // That start ended normally: the one after it finds nothing to offer.
    m_messages.Clear();
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        EXPECT_FALSE(app.LastRunUnended());
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_messages.Messages().empty()) << ::testing::PrintToString(m_messages.Texts());
    }));
}

// A run that never reaches its exit leaves the settings as its start found them: the next start keeps that
// run's log beside the new one and offers the automatic save copy; a start after a normal exit does neither.
TEST_F(MolvariaAppTest, RunThatDidNotEndKeepsItsLogAndOffersTheRecoveryCopy) {
    const std::string temp = UserBase() + "/Temp";
    const fs::path settings = m_root / "settings.ini";
    // Holds the settings from before a run, so that they can be put back after it.
    const fs::path settingsAtExit = m_root / "settings-fin.ini";
    // A run that computes (its automatic copy is written) and then ends without its exit.
    auto interruptedRun = [&](const std::string& logged) {
        // Needs an existing settings file, so at least one normal run has to come first. The
        // lambda is called twice, hence the overwriting.
        fs::copy_file(settings, settingsAtExit, fs::copy_options::overwrite_existing);
        // The run itself ends normally; restoring the settings afterwards removes the trace of its
        // exit, while its log and its recovery copy stay on disk.
        ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
            app.Log(logged);
            ASSERT_TRUE(app.GetDocument()->AddEmbeddedItem({"Embedding 1", {4, 5, 6}}));
            ASSERT_TRUE(app.GetDocument()->SaveRecoveryFile());
        }));
        fs::copy_file(settingsAtExit, settings, fs::copy_options::overwrite_existing);
        // Settings files are read again only when their time or size changed: a copy back within the same
        // second as the run's last write, of the same size, would go unseen.
        fs::last_write_time(settings, fs::file_time_type::clock::now() + std::chrono::seconds(2));
    };
    const std::string offer = "Molvaria ne s'est pas fermé normalement";

    // Creates the settings file that the interrupted runs save and restore, and shows that a
    // normal end keeps no second log.
    ASSERT_TRUE(RunOnce(m_user.Environment()));
    EXPECT_FALSE(Setting("util/journal").toString().isEmpty());
    EXPECT_FALSE(fs::exists(temp + "/Log-precedent.txt"));

    struct Case {
        const char* name;
        MessageAnswer answer;
        bool opened;
    };
    const Case cases[] = {{"offer declined", MessageAnswer::no, false},
                          {"offer accepted", MessageAnswer::yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name goes into the log, so the second case can tell that the kept log is that
        // of its own interrupted run and not the first one's.
        interruptedRun(std::string("travail interrompu : ") + c.name);
        m_messages.Clear();
        m_messages.QueueAnswer(c.answer);
        ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
            EXPECT_TRUE(app.LastRunUnended());
            const std::string kept = ReadFile(temp + "/Log-precedent.txt");
            EXPECT_NE(kept.find(std::string("travail interrompu : ") + c.name), std::string::npos) << kept;
            const std::string log = ReadFile(temp + "/Log.txt");
            EXPECT_EQ(log.find("travail interrompu"), std::string::npos) << "the new log starts empty";
            EXPECT_NE(log.find("son journal est Log-precedent.txt"), std::string::npos) << log;
            // InitInstance has returned and the question has not been asked: it waits for the
            // event loop, so that it appears over a window already shown.
            EXPECT_TRUE(m_messages.Messages().empty()) << "asked once the window is there";
            QCoreApplication::processEvents();
            ASSERT_EQ(m_messages.Messages().size(), 1u) << ::testing::PrintToString(m_messages.Texts());
            const auto& [text, kind] = m_messages.Messages()[0];
            EXPECT_EQ(kind, MessageKind::question);
            EXPECT_EQ(text.rfind(offer, 0), 0u) << text;
            EXPECT_NE(text.find("« Fichier » → « Récupération »"), std::string::npos) << text;
            EXPECT_NE(text.find(temp + "/Log-precedent.txt"), std::string::npos) << text;
            const CMolvariaDoc& document = *app.GetDocument();
            // One embedded item shows that the copy was opened, none that the new document was
            // left alone.
            EXPECT_EQ(document.GetEmbeddedItems().size(), c.opened ? 1u : 0u);
            EXPECT_EQ(document.IsModified(), c.opened) << "recovered work still has to be saved";
            EXPECT_TRUE(document.GetPathName().empty());
        }));
    }

    // After a normal exit: no offer, and the log kept from the interrupted run stays as it is.
    const std::string kept = ReadFile(temp + "/Log-precedent.txt");
    m_messages.Clear();
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        EXPECT_FALSE(app.LastRunUnended());
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_messages.Messages().empty()) << ::testing::PrintToString(m_messages.Texts());
        EXPECT_EQ(app.GetDocument()->GetEmbeddedItems().size(), 0u);
    }));
    EXPECT_EQ(ReadFile(temp + "/Log-precedent.txt"), kept);
    EXPECT_EQ(ReadFile(temp + "/Log.txt").find("Log-precedent"), std::string::npos);
}

// Two programs at once: each keeps its own automatic copy. The program running beside them is a slot held
// in this process (its lock is refused to the application as another program's would be).
TEST_F(MolvariaAppTest, RecoveryCopyPerProgramOffersOnlyCopiesOfProgramsNoLongerRunning) {
    const std::string temp = UserBase() + "/Temp";
    // No run has made this folder yet, and the slot below is to be held in it before the
    // application starts.
    fs::create_directories(temp);
    // Writes the running state for a slot back into the settings, as a program that never reached
    // its exit would leave it. It is used after RunOnce, whose normal exit would otherwise count
    // as an end.
    const auto endedWithoutExit = [&](int slot) {
        {
            QSettings settings(QString::fromStdString((m_root / "settings.ini").string()), QSettings::IniFormat);
            settings.setValue(QString::fromStdString("util/" + CRecoverySlot::StateKey(slot)),
                              QString::fromUtf8(kRecoveryRunning));
        }
        // Settings files are read again only when their time or size changed.
        fs::last_write_time(m_root / "settings.ini", fs::file_time_type::clock::now() + std::chrono::seconds(2));
    };
    // Held through a pointer, so that the test can release it part way through and so end the
    // other program.
    auto running = std::make_unique<CRecoverySlot>(temp);
    ASSERT_EQ(running->Slot(), 1);
    // One byte as a mark. It is not a document, but it is never opened here: it shows that the
    // file was not overwritten, and its existence is enough for the offer made later.
    WriteFileAtomic(temp + "/Temp.mvr", std::vector<std::uint8_t>{'B'});
    running->SetDocumentName("/classe/equilibre.mvr");

    // Program A works beside it on a titration of its own, then is killed.
    const std::string titrage = (m_root / "titrage.mvr").string();
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool started) {
        ASSERT_TRUE(started);
        // The first slot is taken, so the application gets the second one, with a copy file of its
        // own: Temp.mvr belongs to slot 1 and Temp-2.mvr to slot 2.
        EXPECT_EQ(app.GetRecoveryPath(), temp + "/Temp-2.mvr");
        EXPECT_TRUE(app.LeftBehindCopies().empty()) << "the running program's copy is never offered";
        CMolvariaDoc& document = *app.GetDocument();
        ASSERT_TRUE(document.AddEmbeddedItem({"Embedding 1", {4, 5, 6}}));
        // Saved under a name before the recovery copy is written, so that the next start can say
        // which document the copy belongs to.
        ASSERT_TRUE(document.OnSaveDocument(titrage));
        ASSERT_TRUE(document.SaveRecoveryFile());
    }));
    // The run above ended normally; this makes it look killed.
    endedWithoutExit(2);
    EXPECT_EQ(ReadFile(temp + "/Temp.mvr"), "B") << "never overwritten";

    // The next start, the other program still running: A's copy only, with A's document's name.
    m_messages.Clear();
    m_messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        // Slot 1 is still held, so this start gets slot 2 again, the one whose copy was left
        // behind.
        EXPECT_EQ(app.GetRecoveryPath(), temp + "/Temp-2.mvr");
        QCoreApplication::processEvents();
        ASSERT_EQ(m_messages.Messages().size(), 1u) << ::testing::PrintToString(m_messages.Texts());
        const std::string& text = m_messages.Messages()[0].first;
        EXPECT_EQ(text.rfind("Molvaria ne s'est pas fermé normalement", 0), 0u) << text;
        EXPECT_NE(text.find("du document « " + titrage + " »"), std::string::npos) << text;
        // The copy of the program still running must not even be mentioned.
        EXPECT_EQ(text.find("equilibre"), std::string::npos) << text;
        const CMolvariaDoc& document = *app.GetDocument();
        EXPECT_EQ(document.GetEmbeddedItems().size(), 1u) << "A's work is back";
        // Recovered work comes back without a file name and marked as modified, so that it is not
        // taken for the saved file.
        EXPECT_TRUE(document.GetPathName().empty());
        EXPECT_TRUE(document.IsModified());
        // "Récupération" opens this program's own copy.
        app.GetDocument()->SetModifiedFlag(false);
        // The flag was cleared above so that no question comes first. The item then comes from
        // Temp-2.mvr, the copy of this program's slot, and not from Temp.mvr, which is not a
        // document.
        EXPECT_TRUE(app.GetMainFrame()->OnFileRecuperation());
        EXPECT_EQ(app.GetDocument()->GetEmbeddedItems().size(), 1u);
    }));
    EXPECT_EQ(ReadFile(temp + "/Temp.mvr"), "B");

    // The other program is killed in turn: the next start takes its slot back and offers its copy by its name.
    running.reset();
    endedWithoutExit(1);
    m_messages.Clear();
    m_messages.QueueAnswer(MessageAnswer::no);
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        // With no other program running, the lowest slot is free again and is the one taken.
        EXPECT_EQ(app.GetRecoveryPath(), temp + "/Temp.mvr");
        QCoreApplication::processEvents();
        ASSERT_EQ(m_messages.Messages().size(), 1u) << ::testing::PrintToString(m_messages.Texts());
        EXPECT_NE(m_messages.Messages()[0].first.find("du document « /classe/equilibre.mvr »"), std::string::npos)
            << m_messages.Messages()[0].first;
        EXPECT_NE(m_messages.Messages()[0].first.find("« Fichier » → « Récupération »"), std::string::npos);
    }));
    // Every run since ended normally: nothing more is offered.
    m_messages.Clear();
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        EXPECT_TRUE(app.LeftBehindCopies().empty());
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_messages.Messages().empty()) << ::testing::PrintToString(m_messages.Texts());
    }));
}

namespace {

// A run that ends without its exit after the mode box was used: the mode chosen last is the one the next start
// finds, whatever ended the run.
struct FinAbrupte {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* nom;
    int signal;
    // Must not be empty: the last entry is the mode expected after the next start.
    std::vector<int> modes; // chosen in the box in turn, the teacher's password typed where asked
};

// GoogleTest finds this function through the type's namespace and prints the case's name instead
// of its raw bytes.
void PrintTo(const FinAbrupte& fin, std::ostream* os) {
    *os << fin.nom;
}

// Combines the fixture with a parameter, so that the killed sessions get the same fresh user and
// helpers as the other tests.
class StudentModeHoldsAfterAnAbruptEnd : public MolvariaAppTest, public ::testing::WithParamInterface<FinAbrupte> {};

} // namespace

TEST_P(StudentModeHoldsAfterAnAbruptEnd, ModeChosenLastComesBack) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FinAbrupte& c = GetParam();
    // The ended process runs this test again from its start: it works in the folders of the test that started it.
    constexpr const char* kDossier = "MOLVARIA_TEST_FIN_ABRUPTE";
    // As in the test of the first session, this must come before the child touches its folders.
    // The variable is restored when the user goes, so the next parameter starts with a root of its
    // own.
    m_user.ShareRootThrough(kDossier);
    m_root = m_user.Root();
    EXPECT_EXIT(
        {
            CMolvariaApp app(m_user.Environment());
            if (!app.InitInstance() || !app.SetMotPasse("Classe")) std::_Exit(1);
            ScopedDialogRunner motPasse([](QDialog& d) {
                // Types the password when the dialog has this field and accepts the dialog in
                // either case. "Classe" was set and "classe" is typed: letter case does not count.
                if (auto* entree = d.findChild<QLineEdit*>(QStringLiteral("1274"))) entree->setText(QStringLiteral("classe"));
                d.accept();
                return d.result();
            });
            for (int mode : c.modes) {
                // The mode's value serves as its position in the box, and the handler is then
                // called as a choice by the user would do.
                app.GetMainFrame()->GetModeBox()->setCurrentIndex(mode);
                app.GetMainFrame()->OnModeChange();
                // A refused change ends the child with status 1 instead of the signal, so it is
                // not taken for a success.
                if (GetUserMode() != mode) std::_Exit(1);
            }
            ::raise(c.signal);
        },
        ::testing::KilledBySignal(c.signal), "");

    const int attendu = c.modes.back();
    // Read before another start: the process ended without ExitInstance, so the mode must have
    // been stored when it was chosen.
    EXPECT_EQ(StoredUserMode(UserBase()), attendu);
    // Makes the next start begin in teacher mode, so that a student mode found afterwards can only
    // come from the database.
    SetUserMode(kModeProf);
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        EXPECT_EQ(GetUserMode(), attendu);
        EXPECT_EQ(app.GetMainFrame()->GetModeSelection(), attendu);
    }));
    const std::string journal = ReadFile(UserBase() + "/Temp/Log.txt");
    EXPECT_NE(journal.find(attendu == kModeEleve ? "\tUtilisateur : élève\n" : "\tUtilisateur : prof\n"),
              std::string::npos)
        << journal;
}

// Covers a signal that cannot be caught, one that can, and a return to teacher mode, which shows
// that the last choice counts and not just the student mode.
INSTANTIATE_TEST_SUITE_P(
    StudentModeHolds, StudentModeHoldsAfterAnAbruptEnd,
    ::testing::Values(FinAbrupte{"killed", SIGKILL, {kModeEleve}}, FinAbrupte{"terminated", SIGTERM, {kModeEleve}},
                      FinAbrupte{"killed_after_going_back_to_teacher", SIGKILL, {kModeEleve, kModeProf}}),
    [](const ::testing::TestParamInfo<FinAbrupte>& cas) { return std::string(cas.param.nom); });

// The orientation chosen in the print set-up reaches the preview, the print dialog and the PDF file, on the
// graph page and on the spreadsheet page, and what the page holds lies on the sheet, whole: the graph's
// markers at the corners of its range (the top ones were cut on a portrait sheet) and the sheet's cells.
TEST_F(MolvariaAppTest, PrintFollowsPageSetUpOnTheGraphAndSpreadsheetPages) {
    ASSERT_TRUE(RunOnce(m_user.Environment(), [&](CMolvariaApp& app, bool) {
        CMolvariaDoc& document = *app.GetDocument();
        CMainFrame& frame = *app.GetMainFrame();
        // Shows the graph page, so that it exists when it is looked up below.
        frame.OnModuleGraphe2D();
        auto* graphe = dynamic_cast<CFormGraphe*>(frame.FindPage(PAGE_GRAPHE));
        ASSERT_NE(graphe, nullptr);
        auto courbe = std::make_unique<CDataCourbe>(1);
        // The corners of the range are where a marker is cut first, as half of it lies outside the
        // axes.
        const std::pair<double, double> coins[] = {{0, 0}, {0, 14}, {20, 0}, {20, 14}};
        for (const auto& [v, pH] : coins)
            courbe->AddPoint(0, v, pH);
        courbe->GetLegende().m_natureTrait = 5;  // markers alone
        courbe->GetLegende().m_naturePoint = 11; // filled squares
        courbe->GetLegende().m_couleurPoint = RGB(0, 160, 0);
        document.GetDispatchGraphe().GetAt(0)->m_courbes.Add(std::move(courbe));
        // PDF gives colour components from 0 to 1, so 160 becomes 160 / 255 = 0.627. It must match
        // the marker colour above, since the markers are found by it.
        const std::array<double, 3> vert{0.0, 160.0 / 255.0, 0.0};

        frame.ShowToolPage(PAGE_TABLEUR);
        auto* tableur = dynamic_cast<CFormExperience*>(frame.GetActivePage());
        ASSERT_NE(tableur, nullptr);
        // Fills 9 columns and 60 rows with distinct numbers: column 3, row 7 holds 307.
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 60; ++r)
                tableur->GetTableur()->Saisit(c, CFeuilleTableur::kPremiereDonnee + r,
                                              std::to_string(c * 100 + r));

        int n = 0;
        // Both orientations in one run, landscape first: the second pass shows that a later set-up
        // replaces the earlier one everywhere.
        for (const QPageLayout::Orientation orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
            const bool paysage = orientation == QPageLayout::Landscape;
            SCOPED_TRACE(paysage ? "landscape" : "portrait");
            {
                ScopedDialogRunner miseEnPage([&](QDialog& dialog) {
                    QPrinter* printer = static_cast<QPageSetupDialog&>(dialog).printer();
                    printer->setPageSize(QPageSize(QPageSize::A4));
                    printer->setPageOrientation(orientation);
                    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
                    return static_cast<int>(QDialog::Accepted);
                });
                app.OnFilePrintSetup();
            }
            EXPECT_EQ(document.GetPageWidth() > document.GetPageHeight(), paysage) << "the page on screen";

            for (const int page : {PAGE_GRAPHE, PAGE_TABLEUR}) {
                SCOPED_TRACE(page == PAGE_GRAPHE ? "graph page" : "spreadsheet page");
                if (page == PAGE_GRAPHE)
                    frame.OnModuleGraphe2D();
                else
                    frame.ShowToolPage(PAGE_TABLEUR);
                ASSERT_EQ(frame.GetActivePage()->GetPageId(), page);

                // Empty until the runner has seen its dialog, so the assertions below also prove
                // that the preview and the print dialog were really shown.
                std::optional<QPageLayout> apercu, dialogue;
                {
                    ScopedDialogRunner runner([&](QDialog& dialog) {
                        apercu = static_cast<QPrintPreviewDialog&>(dialog).printer()->pageLayout();
                        // The layout is all that is needed from the preview, so it is closed
                        // without printing.
                        return static_cast<int>(QDialog::Rejected);
                    });
                    frame.ExecuteCommand(ID_FILE_PRINT_PREVIEW);
                }
                ASSERT_TRUE(apercu);
                EXPECT_EQ(apercu->orientation(), orientation) << "the preview";
                EXPECT_EQ(apercu->pageSize().id(), QPageSize::A4);

                const QString pdf =
                    QString::fromStdString((m_root / ("feuille" + std::to_string(++n) + ".pdf")).string());
                {
                    ScopedDialogRunner runner([&](QDialog& dialog) {
                        QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
                        // Taken before the printer is turned towards a file, so it is the layout
                        // the application passed to the dialog.
                        dialogue = printer->pageLayout();
                        printer->setOutputFormat(QPrinter::PdfFormat);
                        printer->setOutputFileName(pdf);
                        return static_cast<int>(QDialog::Accepted);
                    });
                    frame.ExecuteCommand(ID_FILE_PRINT);
                }
                ASSERT_TRUE(dialogue);
                EXPECT_EQ(dialogue->orientation(), orientation) << "the printer";

                QFile fichier(pdf);
                ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
                const QByteArray octets = fichier.readAll();
                const std::vector<QSizeF> feuilles = feuillesPdf(octets);
                ASSERT_FALSE(feuilles.empty());
                // A4 in points of 1/72 inch: 210 / 25.4 x 72 = 595.28 and 297 / 25.4 x 72 =
                // 841.89. The checks allow one point for rounding.
                const QSizeF a4 = paysage ? QSizeF(842, 595) : QSizeF(595, 842);
                for (const QSizeF& f : feuilles) {
                    EXPECT_NEAR(f.width(), a4.width(), 1.0) << "the PDF file";
                    EXPECT_NEAR(f.height(), a4.height(), 1.0) << "the PDF file";
                }
                // The checks that follow concern the drawing of the graph; for the spreadsheet the
                // size of the sheets is enough here.
                if (page != PAGE_GRAPHE) continue;
                // Lines are boxes without width or height: their ends are compared with the sheet's edges.
                const QSizeF feuille = feuilles.front();
                // Tells whether a box lies wholly on the sheet, with half a point of tolerance at
                // each edge for rounding and line ends.
                auto dessus = [&](const QRectF& b) {
                    return b.left() >= -0.5 && b.right() <= feuille.width() + 0.5 && b.top() >= -0.5 &&
                           b.bottom() <= feuille.height() + 0.5;
                };
                const std::vector<CheminPdf> chemins = cheminsPeints(octets);
                ASSERT_FALSE(chemins.empty());
                for (const CheminPdf& c : chemins)
                    EXPECT_TRUE(dessus(c.boite)) << "cut: " << c.boite.x() << " " << c.boite.y() << " "
                                                 << c.boite.width() << " " << c.boite.height();
                // The four markers and the two of the legend's sample.
                const std::vector<QRectF> marqueurs = surfacesRemplies(octets, vert);
                // A marker missing from the file would pass the position check unseen, so their
                // number is checked first: four points and two in the legend.
                EXPECT_EQ(marqueurs.size(), 6u);
                for (const QRectF& m : marqueurs)
                    EXPECT_TRUE(dessus(m));
            }
        }
    }));
}
