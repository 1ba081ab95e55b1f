#pragma once

#include "core/drawing/DocObserver.h"
#include "core/app/Progress.h"
#include "gui/app/PageFrame.h"
#include "gui/app/PageTable.h"
#include "gui/ui/StatusControls.h"
#include "gui/ui/ToolBarGrapheUtil.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CADOutlookBar;
class CCmdUI;
class CFormatDrawBar;
class CPageView;
class QLabel;
class QSettings;
class QStackedWidget;
class QToolBar;
class CMolvariaDoc;
class matrice;
struct SideBarPage;

// The main window: menu bar, toolbars, the five side bars, the pages of the four modules (one shown at a
// time, each made the first time it is shown and then kept) and the status bar with the progress of a
// computation, the name of the page shown and the teacher/student mode box. While it lives it is the sink
// of the studies' progress, and the document's frame.
class CMainFrame : public QMainWindow,
                   public CPageFrame,
                   public CProgressSink,
                   public CDocFrame,
                   public CDocObserver {
    Q_OBJECT
public:
    using Module = ::Module;
    using PageFactory = std::function<CPageView*(int pageId, CMainFrame* frame, QWidget* parent)>;

    // The bars' state is kept in the settings file given, or in the user's settings when it is empty.
    explicit CMainFrame(const QString& barSettingsFile = QString(), QWidget* parent = nullptr);
    // The bars' state is kept with the application's own settings, which it writes to disk itself: one
    // object for one file, so that neither writes the other's changes out at a moment of its own.
    explicit CMainFrame(QSettings& applicationSettings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The document, not owned: the frame and its pages observe it until another is set (or null).
    void SetDocument(CMolvariaDoc* document);
    CMolvariaDoc* GetDocument() const override { return m_document; }

    // Pages and modules.
    // The caller, which sets the module's bars too, updates the commands afterwards.
    bool ShowPage(int pageId);
    void ShowStudyPage(int studyCode) override;
    void ShowGraphePage();
    void ShowGraphe3DPage(int argument);
    void ShowToolPage(int pageId);
    void FillGrapheOutlookBar(bool grapheMode, int value) override;
    // Shows the spreadsheet page and hands it the table; nothing is handed when it cannot be shown.
    void TransferToTableur(const std::vector<std::string>& titles, const matrice& values) override;
    void OnModuleSimulation();
    void OnModuleGraphe2D();
    void OnModuleGraphe() override;
    void OnModuleGraphe3D();
    void OnGraphe3D() override;
    void OnModuleOutils();

    Module GetCurrentModule() const { return m_module; }
    Module GetModule() const { return m_module; }
    int GetStudyPage() const { return m_lastStudyCode; }
    bool HasGraphPage() const { return FindPage(PAGE_GRAPHE) != nullptr; }
    int GetLastStudyCode() const { return m_lastStudyCode; }
    int GetPageShown() const { return m_pageShown; }
    int GetLastToolPage() const { return m_lastToolPage; }
    int GetLast3DArgument() const { return m_last3DArgument; }
    int GetGrapheBarValue() const override { return m_grapheBarValue; }
    CPageView* GetActivePage() const;
    // Null when the page was not made yet.
    CPageView* FindPage(int pageId) const;
    std::vector<CPageView*> GetPages() const;
    void SetPageFactory(PageFactory factory) { m_pageFactory = std::move(factory); }

    CADOutlookBar* GetOutlookBar(int id) const override;
    QToolBar* GetMainToolBar() const { return m_mainToolBar; }
    QToolBar* GetFormatBar() const override;
    CFormatDrawBar* GetFormatDrawBar() const { return m_formatBar; }
    // The graph page's toolbar, made on first use.
    CToolBarGrapheUtil* GetGrapheToolBar() override;
    const std::vector<QToolBar*>& GetUserToolBars() const { return m_userToolBars; }

    // Status bar: pane 0 messages, 1 progress, 2 page name, 3 mode box, 4 to 6 keyboard indicators.
    void SetStatusPaneText(int pane, const QString& text) override;
    QString GetStatusPaneText(int pane) const override;
    // A position with its maximum; a negative position ends the computation's progress.
    void SetProgress(int position, int maximum) override;
    CStatusProgress* GetProgress() const { return m_progress; }
    void SetModeSelection(int mode);
    // The mode box's item: 0 teacher, 1 student.
    int GetModeSelection() const;
    CStatusCombo* GetModeBox() const { return m_modeBox; }
    void ShowFormatBar(bool show) override;

    // Commands: every menu item, toolbar button and side-bar button runs ExecuteCommand with its id, which
    // offers it to the focused text field (editing commands), then to the page shown, then to the frame.
    QAction* GetCommand(int id) const override;
    QAction* AddCommand(int id, const QString& text, const QString& prompt = QString()) override;
    void ExecuteCommand(int id) override;
    // Brings the enabled and checked state of every command up to date.
    void UpdateCommandUI() override;
    bool IsCommandEnabled(int id) override;
    bool IsCommandChecked(int id);
    QWidget* GetWindow() override { return this; }

    // Sends a hint to every page made so far, through the document when there is one.
    void SendHint(int hint);
    void OnUpdate(int hint, const CObject* hintObject) override;
    void WarningBeep() override;
    // "<document title> - Molvaria", or "Molvaria" without a document.
    void UpdateFrameTitle() override;

    // Before the document's contents are replaced or the window closes: a modified document is saved when
    // the user asks for it. False when the user cancels or the saving fails: the work must then stay.
    bool SaveModified();
    // File commands on the document. Save As asks for the file name through the file-name runner.
    bool OnFileSave();
    bool OnFileSaveAs();
    // Where file dialogs start: the folder of the last save or open, else the user's documents folder.
    QString GetDocumentFolder() const;
    void SetLastFolder(const QString& filePath);
    bool OnFileRecuperation();
    // The same for a copy that another run of the program left: opened unnamed and modified.
    bool OpenRecoveryCopy(const std::string& path);

    // The mode box's choice: student at once, teacher after the password.
    void OnModeChange();
    void OnChangeMotPasse();
    void OnCustomize();

    // The recent-file items of the menu "Fichier", most recent first.
    void SetRecentFiles(const std::vector<std::string>& paths);
    QStringList RecentFileTexts() const;

    // Bars' state, kept with the settings.
    void SaveBarState();
    void LoadBarState();
    QToolBar* AddUserToolBar(const QString& name);
    void RemoveUserToolBar(QToolBar* bar);
    void ResetBars();
    // The toolbars' menu: each bar with its check mark, then the customisation.
    QMenu* createPopupMenu() override;

signals:
    // Commands that the application carries out.
    void fileNewRequested();
    void fileOpenRequested();
    void printSetupRequested();
    void aboutRequested();
    void recentFileRequested(int index);
    void filesDropped(const QStringList& paths);
    // A document was saved under that name (for the recent files).
    void documentSaved(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void setVisible(bool visible) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // F1 that no control of the page took: the help of the page shown.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Asks for a name, proposing the one given, until the user cancels or the document is saved.
    bool saveAs(QString proposed);
    void createCommands();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createOutlookBars();
    // Adds the pages and their buttons to a side bar.
    void addOutlookPages(int barId, std::span<const SideBarPage> pages);
    void showSideBar(int id);
    void setNamePane(const QString& name);
    void setStudyCodeOfDocument(int studyCode);
    void showFormatMenu(int command);
    void onFocusChanged();
    bool routeEditCommand(int id);
    bool updateEditCommand(CCmdUI& cmdUI);
    void frameUpdate(CCmdUI& cmdUI, bool& handled);
    bool frameCommand(int id);
    void log(const std::string& text);
    // Shows why, then asks the teacher for a new password and stores it; false when none was stored.
    bool chooseFirstMotPasse(const std::string& why);
    // The bars' state in settings of its own (ownBarSettings) or in the application's (barSettings).
    CMainFrame(std::unique_ptr<QSettings> ownBarSettings, QSettings* barSettings, QWidget* parent);

    CProgressSink* m_previousSink = nullptr;
    CMolvariaDoc* m_document = nullptr;
    std::unique_ptr<QSettings> m_ownBarSettings;
    QSettings* m_barSettings = nullptr;
    PageFactory m_pageFactory;
    QStackedWidget* m_pages;
    std::map<int, CPageView*> m_pageById;
    std::map<int, QAction*> m_commands;
    std::map<int, QMenu*> m_menus;
    QList<QAction*> m_recentActions;
    QAction* m_recentSeparator = nullptr;

    std::map<int, CADOutlookBar*> m_outlookBars;
    QToolBar* m_mainToolBar = nullptr;
    CFormatDrawBar* m_formatBar = nullptr;
    QPointer<CToolBarGrapheUtil> m_grapheToolBar;
    std::vector<QToolBar*> m_userToolBars;
    QByteArray m_defaultBarState;

    QLabel* m_progressPane = nullptr;
    QPointer<CStatusProgress> m_progress;
    CStatusStatic* m_namePane = nullptr;
    CStatusCombo* m_modeBox = nullptr;
    std::vector<QLabel*> m_indicators;

    Module m_module = Module::simulation;
    int m_lastStudyCode = 0;
    int m_pageShown = -1;
    int m_lastToolPage = PAGE_CALCULATEUR;
    int m_last3DArgument = 0;
    int m_grapheBarValue = 0;
    int m_grapheBarMode = -1; // what the graph side bar holds: -1 nothing yet, 0 drawing, 1 graph mode
    QString m_lastFolder;
    bool m_firstUse = true;
    bool m_updating = false;
};
