#pragma once

#include "core/app/RecoverySlot.h"
#include "core/drawing/UndoManager.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Geometry.h"
#include "gui/app/PageFrame.h"
#include "gui/shell/RecentFileList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCalculateur;
class CCommandInterrupt;
class CLogFile;
class CMainFrame;
class CMolvariaDoc;
class CSorvekDataBase;
class QPrinter;
class QSettingsProfile;

// The application: start-up and shut-down, the two databases and the log it owns for the whole run, the
// application-wide commands and the paths every subsystem builds its files from. Created after the
// QApplication; one at a time.
class CMolvariaApp : public QObject, public CPageApplication {
    Q_OBJECT
public:
    // Where start-up looks; each empty field takes the process's own value.
    struct Environment {
        std::string currentDirectory;  // the process's current directory
        std::string shippedDirectory;  // "<program folder>/../share/molvaria"
        std::string userDataDirectory; // "$XDG_DATA_HOME/Molvaria" or "~/.local/share/Molvaria"
        QString settingsFile;          // an INI file instead of the user's settings of "Molvaria_V1.3.0"
        QStringList arguments;         // the command line, program name first
    };

    CMolvariaApp();
    explicit CMolvariaApp(Environment environment);
    ~CMolvariaApp() override;
    CMolvariaApp(const CMolvariaApp&) = delete;
    CMolvariaApp& operator=(const CMolvariaApp&) = delete;

    // The running application, or null.
    static CMolvariaApp* GetApp();

    // Start-up, the event loop, shut-down; the process's exit code.
    int Run();
    // False when the program must end (ExitInstance still has to run).
    bool InitInstance();
    int ExitInstance();

    CDaoDatabase& GetDatabase() { return m_database; }
    CDaoDatabase& GetOptionsDatabase() { return m_optionsDatabase; }

    const std::string& GetBaseDirectory() const override { return m_baseDirectory; }
    const std::string& GetSpeciesDatabasePath() const { return m_speciesDatabasePath; }
    const std::string& GetTempDirectory() const { return m_tempDirectory; }
    const std::string& GetRecoveryPath() const { return m_recoveryPath; }
    const std::string& GetHelpDirectory() const { return m_helpDirectory; }
    std::string GetBasesPath(const std::string& name) const override;

    // The collection folder of a study or tool code, from the profile "Défaut" of the options database.
    std::string GetChemin(int code) const override;
    bool SetChemin(int code, const std::string& path);
    // The stored teacher password value; SetMotPasse stores the digest of a new, non-empty password.
    std::string GetMotPasse() const;
    bool SetMotPasse(const std::string& password);

    // Writes one log entry; with newLine the text is ended with "\n" first (every caller passes true).
    void Log(const std::string& text, bool newLine = true);
    CLogFile* GetLog() const { return m_log.get(); }

    // 1 while start-up, New and Open run: drawing objects added then do not mark the document modified.
    bool IsLoading() const { return m_loading; }
    int GetRunCounter() const { return m_runCounter; }
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    CPageFrame* GetPageFrame() const override;
    CMolvariaDoc* GetDocument() const { return m_document.get(); }
    const CRecentFileList& GetRecentFiles() const { return m_recentFiles; }

    // Opens a document; the document reports its own failures (the document is then empty and unnamed, or
    // as it was when the file could not be read at all) and gives false.
    bool OpenDocumentFile(const std::string& path);
    // File Open once the file is chosen (also the recent files and dropped files).
    void OpenFile(const std::string& path);

    // True when start-up found that the last run never reached its exit (its log then kept beside the new one).
    bool LastRunUnended() const { return m_lastRunUnended; }
    // The automatic save copies that runs which never reached their exit left, as start-up found them: this
    // program's own slot first. A copy held by a running program is never among them.
    const std::vector<RecoveryCopy>& LeftBehindCopies() const { return m_leftBehind; }
    // Asks, copy by copy, whether to open one of them now, and opens it as "Récupération" does.
    void OfferRecovery();

    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnOpenRecentFile(int index);

    // The printer of print set-up, else the system's default printer; null when there is none.
    QPrinter* printer() override;

private:
    // The default printer's answer is asked for on a worker: the print system answers slowly.
    void askPrinter();
    void printerAnswered();
    // The printable page of the default printer, as the settings keep it ("largeur hauteur" in millimetres, or
    // "aucune"): false for a record missing or unreadable; the page is empty for no printer.
    static bool readPrinterPage(const std::string& text, std::optional<CSize>& page);
    void rememberPrinterPage(const QPrinter* printer);
    void setStage(const char* text);
    bool openDatabase(CDaoDatabase& database, const std::string& path, bool main);
    void createTempDirectory();
    // Takes this program's slot for its automatic copy and finds the copies left by runs that did not end.
    void takeRecoverySlot();
    void setAsideDamagedDatabases(const std::string& shipped);
    std::string shippedDataStamp() const;
    void updateShippedData(const std::string& shipped, bool filesCopied);
    void processCommandLine();
    void connectMainFrame();

    // The application-wide objects of the undo manager, the species database and the evaluator are made
    // and released here, at their places in start-up and shut-down.
    void CreateUndoManager();
    void DeleteUndoManager();
    void CreateSpeciesDatabase();
    void CloseSpeciesDatabase();
    // The calculator on the constants and functions collections stored for the profile (empty: the defaults).
    void CreateEvaluator(const std::string& cheminConstantes, const std::string& cheminFonctions);
    void DeleteEvaluator();
    // The document's own steps of New.
    void NewDocument();
    // False when the user keeps the modified document (or could not save it).
    bool saveModified();
    // File Open of a file once the modified document was dealt with; true when the file was opened.
    bool openChosenFile(const std::string& path);
    // The printable part of that printer's page, in millimetres: the size of the document's drawing pages.
    std::optional<CSize> printerPageMillimetres();
    // The loading flag, kept for the document too.
    void setLoading(bool loading);
    void addRecentFile(const std::string& path);

    Environment m_environment;
    std::string m_baseDirectory;
    std::string m_speciesDatabasePath;
    bool m_loading = false;
    std::string m_tempDirectory;
    bool m_lastRunUnended = false;
    std::string m_recoveryPath;
    std::unique_ptr<CRecoverySlot> m_recoverySlot;
    std::vector<RecoveryCopy> m_leftBehind;
    std::string m_helpDirectory;
    int m_userModeAtStart = 0;
    bool m_userModeRead = false;
    CDaoDatabase m_database;
    CDaoDatabase m_optionsDatabase;
    std::unique_ptr<CLogFile> m_log;
    std::unique_ptr<CSorvekDataBase> m_speciesDatabase;
    std::unique_ptr<CCalculateur> m_calculateur;
    std::unique_ptr<CCommandInterrupt> m_commandInterrupt;
    std::unique_ptr<CUndoManager> m_undoManager;
    int m_runCounter = 0;

    std::unique_ptr<QSettingsProfile> m_profile;
    CRecentFileList m_recentFiles;
    // The document outlives the frame that observes it.
    std::unique_ptr<CMolvariaDoc> m_document;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<QPrinter> m_printer;
    // The default printer, asked for on a worker: as start-up begins when no page of it is remembered, else a
    // moment after start-up, which uses the page remembered; waited for where the printer itself is needed.
    std::future<std::unique_ptr<QPrinter>> m_defaultPrinter;
    bool m_printerAsked = false;
    bool m_printerAnswered = false;
    bool m_pageRemembered = false;
    std::optional<CSize> m_rememberedPage;
    bool m_exited = false;
};
