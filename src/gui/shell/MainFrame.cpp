/*
 * Builds the main window around one table of actions that its menus, tool bars and side bars
 * share. A triggered action reaches ExecuteCommand, which offers the id to the focused text field,
 * then the active page, then the frame's own switch; UpdateCommandUI asks in the same order which
 * commands are enabled and checked. Pages are made on first display, kept by id in a stack and
 * linked to the current document. The module functions keep page, side bar and name pane in step
 * through m_module and m_pageShown. Construction order counts: actions come before the bars that
 * look them up, and the default layout is captured before the stored one is loaded.
 */
#include "gui/shell/MainFrame.h"

#include "core/app/AppState.h"
#include "core/app/LogFile.h"
#include "core/app/RecoverySlot.h"
#include "core/document/MolvariaDoc.h"
#include "core/app/Options.h"
#include "core/app/Password.h"
#include "core/drawing/DrawObj.h"
#include "core/app/UserMode.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/shell/FrameTables.h"
#include "gui/shell/PageFactory.h"
#include "gui/app/PageView.h"
#include "gui/shell/ToolbarCustomizeDialog.h"
#include "core/species/SorvekDataBase.h"
#include "gui/calculator/DLOGCalculatrice.h"
#include "gui/classification/FormClassification.h"
#include "gui/species/DLOGDataBaseCompose.h"
#include "gui/platform/QSettingsProfile.h"
#include "gui/ui/ADOutlookBar.h"
#include "gui/ui/DLOGChangeMotPasse.h"
#include "gui/ui/DLOGMotPasse.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/FenetreAide.h"
#include "gui/graph2d/drawing/FormatDrawBar.h"
#include "gui/graph2d/drawing/InsertionObjet.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/ui/FormatBarMenus.h"
#include "gui/ui/Help.h"
#include "gui/ui/Resources.h"
#include "gui/ui/StatusControls.h"
#include "gui/ui/ToolBarGrapheUtil.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>

#include <algorithm>

namespace {

constexpr int kModuleBarSize = 60;
// Also the number of ids used from ID_FILE_MRU_FILE1 upwards: the six entries are named after that
// id plus 0 to 5.
constexpr int kRecentFileCount = 6;
constexpr int kOtherBarSize = 70;
// The settings group shared by SaveBarState and LoadBarState; under another name the layouts
// already stored would no longer be found.
const char* const kBarGroup = "BCG_13";

// Keys of m_menus only. The order seen on screen comes from the addMenu calls in createMenus, not
// from these values.
enum MenuKey { menuFichier, menuEdition, menuAffichage, menuModules, menuSimulation, menuTracer, menuOutils, menuAide };

// Made checkable so that frameUpdate can mark the current module. Each needs an entry in
// FrameCommandTexts, since createCommands uses the action at once.
const int kModuleCommands[] = {ID_MODULE_SIMULATION, ID_MODULE_SIMULATION2, ID_MODULE_GRAPHE2D,
                               ID_MODULE_GRAPHE3D, ID_MODULE_OUTILS};
// The commands a focused text field takes before the page does. ID_EDIT_SELECT_ALL is not among
// them: it goes straight to the page, then to the frame.
const int kEditCommands[] = {ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE,
                             ID_EDIT_CLEAR, ID_EDIT_UNDO, ID_EDIT_REDO};

QIcon imageIcon(int image) {
    return LazyIcon(QStringLiteral(":/images/%1.svg").arg(image));
}

// The cmd prefix keeps these pictures apart from the numbered ones of imageIcon: 12 gives
// :/images/cmd12.svg here and :/images/12.svg there.
QIcon commandIcon(int command) {
    return LazyIcon(QStringLiteral(":/images/cmd%1.svg").arg(command));
}

// The focused text field, when the focus is in one.
QWidget* focusedTextField() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return nullptr;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return w;
    // The spin box itself holds the focus while its inner line edit holds the text, so the inner
    // field is what the edit commands must act on.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->findChild<QLineEdit*>();
    // lineEdit() is null for a combo box that cannot be edited: such a box then counts as no text
    // field.
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
    return nullptr;
}

// Stores the digest of a password typed by the teacher, then wipes the typed text.
bool storeMotPasse(std::string motPasse) {
    // The digest is taken first, because the fill that follows overwrites the text it is made
    // from.
    const std::string digest = HashMotPasse(motPasse);
    std::fill(motPasse.begin(), motPasse.end(), '\0');
    // An empty digest is refused: OnModeChange reads an empty option as "no password defined", so
    // storing one would amount to removing the password.
    return !digest.empty() && SetOptionMotPasse(digest);
}

// An empty file name selects the application's usual settings store; any other name keeps the bars
// in an INI file of that name.
std::unique_ptr<QSettings> barSettingsIn(const QString& file) {
    return file.isEmpty() ? std::make_unique<QSettings>(QString::fromLatin1(QSettingsProfile::kOrganisation),
                                                        QString::fromLatin1(QSettingsProfile::kCle))
                          : std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace

CMainFrame::CMainFrame(const QString& barSettingsFile, QWidget* parent)
    : CMainFrame(barSettingsIn(barSettingsFile), nullptr, parent) {}

CMainFrame::CMainFrame(QSettings& applicationSettings, QWidget* parent)
    : CMainFrame(nullptr, &applicationSettings, parent) {}

// Both public constructors end here, each giving one of the two settings arguments. m_barSettings
// points at the one in use, while m_ownBarSettings is filled only when the frame owns it, which
// SaveBarState tests before it syncs. As m_barSettings is initialised from m_ownBarSettings, it
// must be declared after it in the class.
CMainFrame::CMainFrame(std::unique_ptr<QSettings> ownBarSettings, QSettings* barSettings, QWidget* parent)
    : QMainWindow(parent), m_ownBarSettings(std::move(ownBarSettings)),
      m_barSettings(barSettings ? barSettings : m_ownBarSettings.get()), m_pageFactory(CreatePageView),
      m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("mainFrame"));
    EnsureResources();
    setWindowIcon(LazyIcon(QStringLiteral(":/molvaria.svg")));
    UpdateFrameTitle();
    setAcceptDrops(true);
    setCentralWidget(m_pages);
    setDockOptions(QMainWindow::AnimatedDocks);

    // Without a window manager to maximise it, the window takes most of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 9 / 10);
    // The actions come first because the menus and bars fetch them with GetCommand. The status bar
    // must precede the side bars: filling the graph side bar writes in the name pane.
    createCommands();
    createMenus();
    createToolBars();
    createStatusBar();
    createOutlookBars();

    // The first page, as the document's first view: the home page.
    if (CPageView* home = m_pageFactory(PAGE_ACCUEIL, this, m_pages)) {
        // Registered directly instead of through ShowPage: the first-use flag stays set for the
        // first real switch, m_pageShown is not touched and no study code is sent.
        m_pageById[PAGE_ACCUEIL] = home;
        m_pages->addWidget(home);
        home->OnInitialUpdate();
        m_pages->setCurrentWidget(home);
    }

    // Taken before the user's layout is loaded, so that ResetBars has the built-in layout to go
    // back to.
    m_defaultBarState = saveState();
    LoadBarState();
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::onFocusChanged);
    UpdateCommandUI();
    // The earlier sink is kept so that the destructor can put it back.
    m_previousSink = SetProgressSink(this);
}

CMainFrame::~CMainFrame() {
    // A shown window loses the focus while it is destroyed: its commands must not be updated then.
    disconnect(qApp, &QApplication::focusChanged, this, &CMainFrame::onFocusChanged);
    // Stays true to the end: UpdateCommandUI returns at once from here on, even when SetDocument
    // calls it just below.
    m_updating = true;
    // Unlinks the frame and its pages, so that a document that outlives the window keeps no
    // pointer to them.
    SetDocument(nullptr);
    // Restores the earlier sink only while this frame is still the current one; a sink installed
    // later keeps its place.
    if (GetProgressSink() == this) SetProgressSink(m_previousSink);
}

// Links the frame and all existing pages to a document, or to none when it is null. The old
// document is unlinked completely before the new one is linked, and is not deleted here. Pages
// made later are linked by ShowPage, which must therefore register them in the same two lists.
void CMainFrame::SetDocument(CMolvariaDoc* document) {
    if (m_document) {
        for (auto& [id, page] : m_pageById) {
            // Nothing of a document let go stays selected: it may be freed at once.
            for (const auto& object : m_document->GetObjects())
                page->RemoveFromSelection(*object);
            m_document->RemoveObserver(page);
            m_document->RemoveDrawView(dynamic_cast<CDrawView*>(page));
        }
        m_document->RemoveObserver(this);
        m_document->SetFrame(nullptr);
    }
    m_document = document;
    if (m_document) {
        m_document->SetFrame(this);
        m_document->AddObserver(this);
        for (auto& [id, page] : m_pageById) {
            m_document->AddObserver(page);
            // The cast gives null for a page that is not a CDrawView, and that null is what the
            // document receives.
            m_document->AddDrawView(dynamic_cast<CDrawView*>(page));
        }
    }
    UpdateFrameTitle();
    UpdateCommandUI();
}

void CMainFrame::UpdateFrameTitle() {
    const QString application = QStringLiteral("Molvaria");
    setWindowTitle(m_document
                       ? QString::fromStdString(m_document->GetTitle()) + QStringLiteral(" - ") + application
                       : application);
}

// The frame observes the document as its pages do. Apart from the one hint filtered out here, a
// notification may change what a command depends on, so they are all asked again.
void CMainFrame::OnUpdate(int hint, const CObject*) {
    // Pages handing their values over before a save change no command's state; the save that follows says
    // what changed.
    if (hint == kHintAvantSauvegarde) return;
    UpdateCommandUI();
}

void CMainFrame::WarningBeep() {
    QApplication::beep();
}

void CMainFrame::log(const std::string& text) {
    AppLog(text);
}

// Creates a command's action once. For an id already known the existing action comes back and the
// new text and prompt are ignored, so the frame and a page may both ask for the same command. The
// frame is the action's parent, and triggering it runs ExecuteCommand with the id.
QAction* CMainFrame::AddCommand(int id, const QString& text, const QString& prompt) {
    auto it = m_commands.find(id);
    if (it != m_commands.end()) return it->second;
    auto* action = new QAction(text, this);
    // SaveBarState reads the id back from here when it stores the buttons of a user's tool bar.
    action->setData(id);
    action->setObjectName(QStringLiteral("cmd%1").arg(id));
    const QIcon icon = commandIcon(id);
    // Without a picture the icon is left unset, which GetGrapheToolBar tests before giving the
    // action a picture from its own table.
    if (!icon.isNull()) action->setIcon(icon);
    if (!prompt.isEmpty()) {
        // "Ouvre un document\nOuvrir" gives the status tip "Ouvre un document" and the tooltip
        // "Ouvrir". Without a line feed the whole prompt is the status tip, and Qt derives the
        // tooltip from the action's text.
        const qsizetype nl = prompt.indexOf(QLatin1Char('\n'));
        action->setStatusTip(nl < 0 ? prompt : prompt.left(nl));
        if (nl >= 0) action->setToolTip(prompt.mid(nl + 1));
    }
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    m_commands[id] = action;
    return action;
}

QAction* CMainFrame::GetCommand(int id) const {
    auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second;
}

void CMainFrame::createCommands() {
    for (const CommandText& c : FrameCommandTexts())
        AddCommand(c.id, QString::fromUtf8(c.text), QString::fromUtf8(c.prompt));
    // From here on the actions are used without a test, so each id named below must have its entry
    // in FrameCommandTexts.
    GetCommand(ID_FILE_NEW)->setShortcut(QKeySequence::New);
    GetCommand(ID_FILE_OPEN)->setShortcut(QKeySequence::Open);
    GetCommand(ID_FILE_SAVE)->setShortcut(QKeySequence::Save);
    GetCommand(ID_EDIT_UNDO)->setShortcut(QKeySequence::Undo);
    // Fixed to Ctrl+Y: the platform's standard redo key can differ, as Ctrl+Shift+Z does on some
    // systems.
    GetCommand(ID_EDIT_REDO)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    GetCommand(ID_EDIT_CUT)->setShortcut(QKeySequence::Cut);
    GetCommand(ID_EDIT_COPY)->setShortcut(QKeySequence::Copy);
    GetCommand(ID_EDIT_PASTE)->setShortcut(QKeySequence::Paste);
    GetCommand(ID_EDIT_CLEAR)->setShortcut(QKeySequence::Delete);
    GetCommand(ID_CONTEXT_HELP)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    for (int id : kModuleCommands)
        GetCommand(id)->setCheckable(true);
    // A command of 0 means that the page has no action of its own. The others become checkable, so
    // that frameUpdate can mark the study or tool in use.
    for (const PageInfo& page : AllPages())
        if (page.command) GetCommand(page.command)->setCheckable(true);
    GetCommand(ID_VIEW_FORMAT_BAR)->setCheckable(true);
    // Commands that only the pages handle are shown disabled until a page takes them.
    for (auto& [id, action] : m_commands)
        action->setEnabled(false);
}

void CMainFrame::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menubar%1").arg(ID_MENU_BAR));
    auto add = [this](QMenu* menu, int id) { menu->addAction(GetCommand(id)); };

    QMenu* fichier = bar->addMenu(QStringLiteral("&Fichier"));
    m_menus[menuFichier] = fichier;
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS})
        add(fichier, id);
    fichier->addSeparator();
    add(fichier, ID_FILE_RECUPERATION);
    add(fichier, ID_CHANGE_MOT_PASSE);
    fichier->addSeparator();
    for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        add(fichier, id);
    // Shown and hidden together with the recent entries by SetRecentFiles, so that an empty list
    // does not leave two separators in a row.
    m_recentSeparator = fichier->addSeparator();
    // The entries are made once, hidden, and only relabelled afterwards. They are not in
    // m_commands, so UpdateCommandUI leaves them alone. Each one reports its index and not a path:
    // the receiver must keep its list in the order it gave to SetRecentFiles.
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* recent = fichier->addAction(QString());
        recent->setObjectName(QStringLiteral("cmd%1").arg(ID_FILE_MRU_FILE1 + i));
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, [this, i] { emit recentFileRequested(i); });
        m_recentActions << recent;
    }
    m_recentSeparator->setVisible(false);
    fichier->addSeparator();
    add(fichier, ID_APP_EXIT);

    QMenu* edition = bar->addMenu(QStringLiteral("É&dition"));
    m_menus[menuEdition] = edition;
    add(edition, ID_EDIT_UNDO);
    add(edition, ID_EDIT_REDO);
    edition->addSeparator();
    for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL})
        add(edition, id);
    add(edition, ID_INSERER_OBJET);
    edition->addSeparator();
    add(edition, ID_AJOUT_PAGE);
    add(edition, ID_SUPPRIME_PAGE);
    edition->addSeparator();
    add(edition, ID_COPIE_PAGE_GRAPHE);
    add(edition, ID_COPIE_GRAPHE_VECTORIEL);

    QMenu* affichage = bar->addMenu(QStringLiteral("&Affichage"));
    m_menus[menuAffichage] = affichage;
    // Rebuilt at each opening, because user tool bars come and go and the graph tool bar exists
    // only once it has been asked for.
    connect(affichage, &QMenu::aboutToShow, this, [this, affichage] {
        affichage->clear();
        QMenu* bars = createPopupMenu();
        bars->setTitle(QStringLiteral("&Barres d'outils"));
        // The menu arrives with the frame as its parent. Changing the parent alone would reset the
        // window flags and make it an ordinary child widget; passing its own flags keeps it a
        // popup.
        bars->setParent(affichage, bars->windowFlags());
        affichage->addMenu(bars);
        QAction* status = affichage->addAction(QStringLiteral("Barre d'&état"));
        status->setCheckable(true);
        // isHidden tells whether the bar itself was hidden; isVisible would also be false while
        // the whole window is not shown.
        status->setChecked(!statusBar()->isHidden());
        // Connected after the initial mark is set, so that setting it does not act on the status
        // bar.
        connect(status, &QAction::toggled, statusBar(), &QStatusBar::setVisible);
    });

    QMenu* modules = bar->addMenu(QStringLiteral("&Modules"));
    m_menus[menuModules] = modules;
    for (int id : {ID_MODULE_SIMULATION, ID_MODULE_GRAPHE2D, ID_MODULE_GRAPHE3D, ID_MODULE_OUTILS})
        add(modules, id);

    QMenu* simulation = bar->addMenu(QStringLiteral("&Simulation"));
    m_menus[menuSimulation] = simulation;
    add(simulation, ID_PAGE_ACCUEIL);
    simulation->addSeparator();
    for (int id : {ID_PAGE_DOSAGE, ID_PAGE_REPARTITION, ID_PAGE_POTPH, ID_PAGE_CINREDOX, ID_PAGE_PILE})
        add(simulation, id);
    simulation->addSeparator();
    for (int id : {ID_PAGE_CINETIQUE, ID_PAGE_MECANISME})
        add(simulation, id);
    simulation->addSeparator();
    for (int id : {ID_PAGE_EQUILIBRE, ID_PAGE_EQUILIBRES, ID_PAGE_CALORIMETRIE, ID_PAGE_ELLINGHAM, ID_PAGE_BINAIRE})
        add(simulation, id);
    simulation->addSeparator();
    for (int id : {ID_PAGE_SPECTRO, ID_PAGE_CRISTAL})
        add(simulation, id);

    // The study pages take these commands while they are shown.
    QMenu* tracer = bar->addMenu(QStringLiteral("&Tracer"));
    m_menus[menuTracer] = tracer;
    add(tracer, ID_TRACER_TOUS);
    for (int id : {ID_TRACER_GRAPHE1, ID_TRACER_GRAPHE2, ID_TRACER_GRAPHE3, ID_TRACER_GRAPHE4, ID_TRACER_CHOISI})
        add(tracer, id);
    // Every graph of the page is offered, however it was made (the layout, the graph tool, a paste).
    connect(tracer, &QMenu::aboutToShow, this, [this] {
        // No document counts as no graph. The first entry stays visible even then; with three
        // graphs entries 1 to 3 are shown, and with six entries 1 to 4 plus ID_TRACER_CHOISI.
        const int graphes = m_document ? m_document->GetGrapheCount() : 0;
        const int ids[] = {ID_TRACER_GRAPHE1, ID_TRACER_GRAPHE2, ID_TRACER_GRAPHE3, ID_TRACER_GRAPHE4};
        // Visibility belongs to the shared action, so a tool bar that holds the same command
        // follows the menu.
        for (int i = 0; i < 4; ++i)
            GetCommand(ids[i])->setVisible(i == 0 || graphes > i);
        GetCommand(ID_TRACER_CHOISI)->setVisible(graphes > 4);
    });

    QMenu* outils = bar->addMenu(QStringLiteral("&Outils"));
    m_menus[menuOutils] = outils;
    QMenu* tableur = outils->addMenu(QStringLiteral("Tableur"));
    add(tableur, ID_PAGE_TABLEUR);
    tableur->addSeparator();
    for (int id : {ID_TABLEUR_EFFACER_TOUT, ID_TABLEUR_TRACER})
        add(tableur, id);
    tableur->addSeparator();
    for (int id : {ID_TABLEUR_EFFACER_LIGNE, ID_TABLEUR_INSERER_LIGNE, ID_TABLEUR_SUPPRIMER_LIGNE, ID_TABLEUR_AJOUTER_LIGNE})
        add(tableur, id);
    tableur->addSeparator();
    for (int id : {ID_TABLEUR_FORMAT_COLONNE, ID_TABLEUR_EFFACER_COLONNE, ID_TABLEUR_INSERER_COLONNE,
                   ID_TABLEUR_SUPPRIMER_COLONNE, ID_TABLEUR_AJOUTER_COLONNE})
        add(tableur, id);
    tableur->addSeparator();
    for (int id : {ID_TABLEUR_IMPORTER, ID_TABLEUR_EXPORTER})
        add(tableur, id);
    add(outils, ID_PAGE_CALCULATEUR);
    add(outils, ID_CALCULATRICE);
    {
        // The side bar's button shows the page; the menu item opens the table as a dialog.
        QMenu* classification = outils->addMenu(QStringLiteral("Classification périodique"));
        // Borrows the command's text and status tip but is an action of its own, outside
        // m_commands: it bypasses ExecuteCommand, and UpdateCommandUI does not change its state.
        QAction* dialogue = classification->addAction(GetCommand(ID_PAGE_CLASSIFICATION)->text());
        dialogue->setObjectName(QStringLiteral("classificationDialogue"));
        dialogue->setStatusTip(GetCommand(ID_PAGE_CLASSIFICATION)->statusTip());
        connect(dialogue, &QAction::triggered, this, [this] {
            CDLOGClassification dlg(this);
            ExecDialog(dlg);
        });
    }

    QMenu* aide = bar->addMenu(QStringLiteral("&?"));
    m_menus[menuAide] = aide;
    add(aide, ID_HELP_FINDER);
    add(aide, ID_CONTEXT_HELP);
    aide->addSeparator();
    add(aide, ID_APP_ABOUT);

    // Catches changes that came with no command, hint or focus change. Slots run in the order of
    // their connection, so the view menu is already rebuilt and the graph entries already shown or
    // hidden when the states are refreshed.
    for (auto& [key, menu] : m_menus)
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
}

void CMainFrame::createToolBars() {
    m_mainToolBar = addToolBar(QStringLiteral("Standard"));
    // saveState and restoreState recognise a bar by its object name: with another name its stored
    // position would be lost.
    m_mainToolBar->setObjectName(QStringLiteral("toolbar%1").arg(AFX_IDW_TOOLBAR));
    // An entry of 0 stands for a separator.
    const int standard[] = {ID_BASE_DONNEES,
                            0,
                            ID_FILE_NEW,
                            ID_FILE_OPEN,
                            ID_FILE_SAVE,
                            0,
                            ID_EDIT_CUT,
                            ID_EDIT_COPY,
                            ID_EDIT_PASTE,
                            0,
                            ID_EDIT_UNDO,
                            ID_EDIT_REDO,
                            0,
                            ID_FILE_PRINT,
                            ID_FILE_PRINT_PREVIEW,
                            0,
                            ID_APP_ABOUT,
                            ID_CONTEXT_HELP,
                            0,
                            ID_ZOOM_IN,
                            ID_ZOOM_OUT,
                            ID_ZOOM_PAGE};
    for (int id : standard) {
        if (id == 0)
            m_mainToolBar->addSeparator();
        else
            m_mainToolBar->addAction(GetCommand(id));
    }

    InstallerImagesIncorporees();
    // The bar reaches the frame only through these callbacks. The last one gives null whenever the
    // active page is not a CFormGraphe, so the bar has to cope with having no graph page.
    m_formatBar = new CFormatDrawBar([this](int id) { return GetCommand(id); }, [this](int id) { ExecuteCommand(id); },
                                     [this] { return dynamic_cast<CFormGraphe*>(GetActivePage()); }, this);
    // On the main toolbar's row, to its left.
    insertToolBar(m_mainToolBar, m_formatBar);
    m_formatBar->hide();
}

void CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusbar%1").arg(AFX_IDW_STATUS_BAR));
    const QFontMetrics metrics(bar->font());
    // Builds a sunken label at least as wide as a sample text in the bar's font, plus 8 pixels.
    // The sample only sets the width; the label starts empty.
    auto pane = [&](int id, const QString& widthText) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("pane%1").arg(id));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(metrics.horizontalAdvance(widthText) + 8);
        return label;
    };
    // As wide as 44 spaces. It also serves as the parent of the progress bar that SetProgress lays
    // over its contents.
    m_progressPane = pane(ID_INDICATOR_PROGRESS, QString(44, QLatin1Char(' ')));
    bar->addPermanentWidget(m_progressPane);

    m_namePane = new CStatusStatic(bar);
    m_namePane->setObjectName(QStringLiteral("pane%1").arg(ID_INDICATOR_NAME));
    m_namePane->setFrameShape(QFrame::StyledPanel);
    m_namePane->setFrameShadow(QFrame::Sunken);
    m_namePane->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWW")) + 8);
    bar->addPermanentWidget(m_namePane);

    m_modeBox = new CStatusCombo(bar);
    m_modeBox->setObjectName(QStringLiteral("pane%1").arg(ID_INDICATOR_MODE));
    // The order is fixed: index 0 is teacher and 1 is student in SetModeSelection,
    // GetModeSelection and OnModeChange.
    m_modeBox->addItem(QStringLiteral("Prof."));
    m_modeBox->addItem(QStringLiteral("Elève"));
    m_modeBox->setCurrentIndex(0);
    m_modeBox->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("WWWWW")) + 24);
    // activated is emitted for the user's choices and not for setCurrentIndex, so putting the box
    // back from code does not ask for another switch.
    connect(m_modeBox, &QComboBox::activated, this, [this](int) { OnModeChange(); });
    bar->addPermanentWidget(m_modeBox);

    // The keyboard's lock states cannot be read portably: the panes keep their place, empty.
    for (auto [id, text] : {std::pair{ID_INDICATOR_CAPS, "MAJ"}, std::pair{ID_INDICATOR_NUM, "NUM"},
                            std::pair{ID_INDICATOR_SCRL, "DEF"}}) {
        QLabel* label = pane(id, QString::fromLatin1(text));
        // The position in this vector counts: entries 0, 1 and 2 are panes 4, 5 and 6 of
        // SetStatusPaneText.
        m_indicators.push_back(label);
        bar->addPermanentWidget(label);
    }
}

// Appends pages to a bar that must already be in m_outlookBars. The buttons take the shared
// actions, so each one is enabled and checked together with the menu entry of its command; a
// command used here must have been added before.
void CMainFrame::addOutlookPages(int barId, std::span<const SideBarPage> pages) {
    CADOutlookBar* bar = m_outlookBars[barId];
    for (const SideBarPage& page : pages) {
        std::vector<CADOutlookBar::Button> buttons;
        buttons.reserve(page.buttons.size());
        for (const SideBarButton& b : page.buttons)
            buttons.push_back({imageIcon(b.image), QString::fromUtf8(b.text), GetCommand(b.command)});
        bar->AddPage(QString::fromUtf8(page.title), std::move(buttons));
    }
}

void CMainFrame::createOutlookBars() {
    struct BarDef {
        int id;
        const char* title;
        Qt::DockWidgetArea area;
        int size;
    };
    const BarDef defs[] = {
        {ID_OUTLOOK_MODULE, "Modules", Qt::LeftDockWidgetArea, kModuleBarSize},
        {ID_OUTLOOK_SIMULATION, "Simulation", Qt::RightDockWidgetArea, kOtherBarSize},
        {ID_OUTLOOK_GRAPHE, "Graphe", Qt::RightDockWidgetArea, kOtherBarSize},
        {ID_OUTLOOK_OUTILS, "Outils", Qt::RightDockWidgetArea, kOtherBarSize},
        {ID_OUTLOOK_3D, "Graphe 3D", Qt::RightDockWidgetArea, kOtherBarSize},
    };
    for (const BarDef& d : defs) {
        auto* bar = new CADOutlookBar(d.id, QString::fromUtf8(d.title), this);
        // Works with setVisible, which calls Build on the bars that are not hidden just before the
        // window appears.
        bar->SetBuildWhenWindowShown(true);
        bar->SetBarSize(d.size);
        addDockWidget(d.area, bar);
        m_outlookBars[d.id] = bar;
    }

    // The graph bar gets its pages from FillGrapheOutlookBar below, since they depend on the mode.
    for (const BarDef& d : defs)
        addOutlookPages(d.id, SideBarPages(d.id));

    CADOutlookBar* sim = m_outlookBars[ID_OUTLOOK_SIMULATION];
    CADOutlookBar* tools = m_outlookBars[ID_OUTLOOK_OUTILS];
    CADOutlookBar* bar3D = m_outlookBars[ID_OUTLOOK_3D];
    // Starts in graph mode, and writes the mode's name in the status bar as well.
    FillGrapheOutlookBar(true, 0);
    m_outlookBars[ID_OUTLOOK_GRAPHE]->hide();
    tools->hide();
    bar3D->hide();
    // Side bars on the right share one place: one is shown at a time.
    tabifyDockWidget(sim, m_outlookBars[ID_OUTLOOK_GRAPHE]);
    tabifyDockWidget(sim, tools);
    tabifyDockWidget(sim, bar3D);
}

// Gives the graph side bar the buttons of graph mode or vector mode. The value does not affect
// them: it is kept even when the buttons stay, for ShowGraphePage and the two mode commands to
// hand back.
void CMainFrame::FillGrapheOutlookBar(bool grapheMode, int value) {
    m_grapheBarValue = value;
    CADOutlookBar* bar = m_outlookBars[ID_OUTLOOK_GRAPHE];
    // Each module switch asks again: the buttons already there are kept.
    if (m_grapheBarMode == (grapheMode ? 1 : 0)) {
        setNamePane(grapheMode ? QStringLiteral("Mode graphe") : QStringLiteral("Mode vectoriel"));
        return;
    }
    // Held as 1 or 0 for the comparison above. It must not start at 1, or the first call from
    // createOutlookBars would find nothing to do and leave the bar without buttons.
    m_grapheBarMode = grapheMode ? 1 : 0;
    bar->RemoveAllPages();
    addOutlookPages(ID_OUTLOOK_GRAPHE, GrapheSideBarPages(grapheMode));
    setNamePane(grapheMode ? QStringLiteral("Mode graphe") : QStringLiteral("Mode vectoriel"));
}

void CMainFrame::TransferToTableur(const std::vector<std::string>& titles, const matrice& values) {
    ShowToolPage(PAGE_TABLEUR);
    CPageView* page = GetActivePage();
    // ShowToolPage may not have been able to show the spreadsheet, so the active page's id is
    // checked before it receives the values.
    if (page && page->GetPageId() == PAGE_TABLEUR) page->ImportResultats(titles, values, {});
}

CADOutlookBar* CMainFrame::GetOutlookBar(int id) const {
    auto it = m_outlookBars.find(id);
    return it == m_outlookBars.end() ? nullptr : it->second;
}

// Shows one side bar and hides the others, except the module bar, which is left as it is. The bars
// on the right share a tab group, so show alone could leave the bar behind another; raise brings
// it to the front. An id that matches none hides them all.
void CMainFrame::showSideBar(int id) {
    for (auto& [barId, bar] : m_outlookBars) {
        if (barId == ID_OUTLOOK_MODULE) continue;
        if (barId == id) {
            bar->show();
            bar->raise();
        } else {
            bar->hide();
        }
    }
}

// Built on the first request and returned hidden; later calls give the same bar as the caller left
// it. Until then m_grapheToolBar is null, which createPopupMenu tests.
CToolBarGrapheUtil* CMainFrame::GetGrapheToolBar() {
    if (!m_grapheToolBar) {
        m_grapheToolBar = new CToolBarGrapheUtil(QStringLiteral("Graphe"), this);
        addToolBar(Qt::TopToolBarArea, m_grapheToolBar);
        // The first button and its separator go before the box, the others after it.
        QAction* avant = m_grapheToolBar->actions().value(0);
        // Turned on by the first separator. A table of A, 0, B, 0, C gives: A, separator, box, B,
        // separator, C.
        bool apresBoite = false;
        for (const BoutonGraphe& b : GrapheToolBarButtons()) {
            if (b.id == 0) {
                if (apresBoite)
                    m_grapheToolBar->addSeparator();
                else
                    m_grapheToolBar->insertSeparator(avant);
                apresBoite = true;
                continue;
            }
            QAction* action = GetCommand(b.id);
            // A command that is not known yet is added here. If a page asks for it later,
            // AddCommand returns this same action, so button and page share one state.
            if (!action) action = AddCommand(b.id, QString::fromUtf8(b.bulle));
            if (action->icon().isNull()) action->setIcon(imageIcon(b.image));
            action->setToolTip(QString::fromUtf8(b.bulle));
            if (apresBoite)
                m_grapheToolBar->addAction(action);
            else
                m_grapheToolBar->insertAction(avant, action);
            // The button widget exists only once the action is in the bar, so its name is set
            // after the insertion.
            if (QWidget* bouton = m_grapheToolBar->widgetForAction(action))
                bouton->setObjectName(QString::number(b.id));
        }
        m_grapheToolBar->hide();
    }
    return m_grapheToolBar;
}

CPageView* CMainFrame::GetActivePage() const {
    return qobject_cast<CPageView*>(m_pages->currentWidget());
}

CPageView* CMainFrame::FindPage(int pageId) const {
    auto it = m_pageById.find(pageId);
    return it == m_pageById.end() ? nullptr : it->second;
}

std::vector<CPageView*> CMainFrame::GetPages() const {
    std::vector<CPageView*> pages;
    for (auto& [id, page] : m_pageById)
        pages.push_back(page);
    return pages;
}

// Makes a page current, building it on its first use. False means that the factory gave none, and
// the user has been told. Callers change m_pageShown only on true, so a page that failed is tried
// again at the next request.
bool CMainFrame::ShowPage(int pageId) {
    if (m_firstUse) {
        // The first switch of the run starts from the simulation module's bars; the module functions set
        // their own bars again afterwards.
        m_firstUse = false;
        showSideBar(ID_OUTLOOK_SIMULATION);
    }
    CPageView* page = FindPage(pageId);
    if (!page) {
        page = m_pageFactory ? m_pageFactory(pageId, this, m_pages) : nullptr;
        if (!page) {
            const PageInfo* info = FindPageById(pageId);
            ShowMessage("Impossible d'afficher la page " + std::string(info ? info->name : "demandée") + ".",
                        MessageKind::error);
            return false;
        }
        // Registered, stacked and linked to the document before its initial update, so that a
        // change made during that update already reaches the page.
        m_pageById[pageId] = page;
        m_pages->addWidget(page);
        if (m_document) {
            m_document->AddObserver(page);
            // Graph pages measure the document's texts.
            m_document->AddDrawView(dynamic_cast<CDrawView*>(page));
        }
        page->OnInitialUpdate();
    }
    m_pages->setCurrentWidget(page);
    // Sent once the page is current, so that what follows from the study change finds it in place.
    // A page with kNoStudyCode leaves the document's study as it was.
    if (const PageInfo* info = FindPageById(pageId); info && info->studyCode != kNoStudyCode)
        setStudyCodeOfDocument(info->studyCode);
    return true;
}

// With a document the code is stored there. Without one there is nowhere to keep it, and the pages
// are only told that the study has changed.
void CMainFrame::setStudyCodeOfDocument(int studyCode) {
    if (m_document)
        m_document->SetCurrentStudyCode(studyCode);
    else
        SendHint(kHintEtude);
}

void CMainFrame::ShowStudyPage(int studyCode) {
    // Kept whatever follows, so that OnModuleSimulation can come back to this study from another
    // module.
    m_lastStudyCode = studyCode;
    m_module = Module::simulation;
    showSideBar(ID_OUTLOOK_SIMULATION);
    QString name;
    if (const PageInfo* info = FindPageByStudyCode(studyCode)) {
        // Asking again for the page already shown skips ShowPage, and with it the study code sent
        // to the document.
        if (m_pageShown != info->pageId && ShowPage(info->pageId)) {
            m_pageShown = info->pageId;
            name = QString::fromUtf8(info->name);
        }
        CADOutlookBar* sim = m_outlookBars[ID_OUTLOOK_SIMULATION];
        // sideBarPage counts from 1 and the bar's pages from 0: a page listed as 3 opens index 2.
        // The test avoids switching to the page already open.
        if (sim->GetActivePage() != info->sideBarPage - 1) sim->SetActivePage(info->sideBarPage - 1);
    }
    log("Passage module simulation : " + name.toStdString());
    setNamePane(name);
    UpdateCommandUI();
}

void CMainFrame::ShowGraphePage() {
    m_module = Module::graphe2D;
    showSideBar(ID_OUTLOOK_GRAPHE);
    if (m_pageShown != PAGE_GRAPHE && ShowPage(PAGE_GRAPHE)) m_pageShown = PAGE_GRAPHE;
    // Repeated because the first ShowPage of the run puts the simulation bar forward.
    showSideBar(ID_OUTLOOK_GRAPHE);
    // Coming back to the module restores the graph buttons, even after vector mode. This writes
    // the mode in the name pane, so the page's name has to be set after it.
    FillGrapheOutlookBar(true, m_grapheBarValue);
    CADOutlookBar* bar = m_outlookBars[ID_OUTLOOK_GRAPHE];
    if (bar->GetActivePage() != 0) bar->SetActivePage(0);
    log("Passage module graphe : Page graphe");
    setNamePane(QStringLiteral("Page graphe"));
    UpdateCommandUI();
}

void CMainFrame::ShowGraphe3DPage(int argument) {
    // Only kept, for OnModuleGraphe3D to pass again; it does not affect which page is shown.
    m_last3DArgument = argument;
    m_module = Module::graphe3D;
    showSideBar(ID_OUTLOOK_3D);
    if (m_pageShown != PAGE_GRAPHE3D && ShowPage(PAGE_GRAPHE3D)) m_pageShown = PAGE_GRAPHE3D;
    // As in ShowGraphePage, the first ShowPage of the run may have replaced the bar.
    showSideBar(ID_OUTLOOK_3D);
    log("Passage module graphe 3D: Page graphe 3D");
    setNamePane(QStringLiteral("Page graphe 3D"));
    UpdateCommandUI();
}

// Shows the tools side bar whatever the id. The page, the module and the page remembered for
// OnModuleOutils change only when the id is that of a tools page; an unknown id or one from
// another module leaves them as they were.
void CMainFrame::ShowToolPage(int pageId) {
    showSideBar(ID_OUTLOOK_OUTILS);
    QString name;
    const PageInfo* info = FindPageById(pageId);
    if (info && info->module == Module::outils) {
        m_lastToolPage = pageId;
        m_module = Module::outils;
        if (m_pageShown != pageId && ShowPage(pageId)) {
            m_pageShown = pageId;
            name = QString::fromUtf8(info->name);
            setNamePane(name);
            // Undoes the switch to the simulation bar that the first ShowPage of the run makes.
            showSideBar(ID_OUTLOOK_OUTILS);
        }
        CADOutlookBar* tools = m_outlookBars[ID_OUTLOOK_OUTILS];
        if (tools->GetActivePage() != 0) tools->SetActivePage(0);
    }
    log("Passage module outils : " + name.toStdString());
    UpdateCommandUI();
}

void CMainFrame::OnModuleSimulation() {
    m_module = Module::simulation;
    showSideBar(ID_OUTLOOK_SIMULATION);
    ShowStudyPage(m_lastStudyCode);
}

void CMainFrame::OnModuleGraphe2D() {
    m_module = Module::graphe2D;
    ShowGraphePage();
}

void CMainFrame::OnModuleGraphe() {
    OnModuleGraphe2D();
}

void CMainFrame::OnModuleGraphe3D() {
    m_module = Module::graphe3D;
    ShowGraphe3DPage(m_last3DArgument);
}

void CMainFrame::OnGraphe3D() {
    OnModuleGraphe3D();
}

void CMainFrame::OnModuleOutils() {
    m_module = Module::outils;
    // Comes back to the tool last asked for, which ShowToolPage remembers.
    ShowToolPage(m_lastToolPage);
}

void CMainFrame::setNamePane(const QString& name) {
    m_namePane->setText(name);
}

// Panes are numbered from the left: 0 the message, 1 the progress, 2 the name, 3 the mode, 4 to 6
// the keyboard indicators. Pane 3 can be read but not written here, since the mode box is set by
// SetModeSelection. Other numbers are ignored.
void CMainFrame::SetStatusPaneText(int pane, const QString& text) {
    switch (pane) {
    case 0:
        statusBar()->showMessage(text);
        break;
    case 1:
        m_progressPane->setText(text);
        // repaint draws at once where update would wait for the event loop, so the text is seen
        // even during a long computation.
        m_progressPane->repaint();
        break;
    case 2:
        m_namePane->setText(text);
        m_namePane->repaint();
        break;
    case 4:
    case 5:
    case 6:
        // Pane 5, for example, is m_indicators[1].
        m_indicators[static_cast<std::size_t>(pane - 4)]->setText(text);
        break;
    default:
        break;
    }
}

QString CMainFrame::GetStatusPaneText(int pane) const {
    switch (pane) {
    case 0:
        return statusBar()->currentMessage();
    case 1:
        return m_progressPane->text();
    case 2:
        return m_namePane->text();
    case 3:
        return m_modeBox->currentText();
    case 4:
    case 5:
    case 6:
        return m_indicators[static_cast<std::size_t>(pane - 4)]->text();
    default:
        return {};
    }
}

// Drives the progress bar over its pane. The first report that is not negative creates it at 0 and
// ignores the position; the next ones go to Afficher; a negative one removes it, or does nothing
// when there is none. Reports of 10, 20 and -1 out of 100 give a bar at 0, then a move to 20, then
// no bar.
void CMainFrame::SetProgress(int position, int maximum) {
    if (!m_progress) {
        if (position < 0) return;
        // A new computation starts at 0 whatever its first report says.
        m_progress = new CStatusProgress(m_progressPane);
        m_progress->setObjectName(QStringLiteral("progress%1").arg(ID_INDICATOR_PROGRESS));
        m_progress->setGeometry(m_progressPane->contentsRect());
        m_progress->setRange(0, std::max(maximum, 0));
        m_progress->setValue(0);
        m_progress->show();
        m_progress->Commencer();
        return;
    }
    if (position < 0) {
        // m_progress is a guarded pointer that becomes null when the bar is deleted, so the next
        // report starts a new one.
        delete m_progress.data();
        return;
    }
    m_progress->Afficher(position, maximum);
}

// Changes the box without emitting its signals. Any mode other than kModeEleve is shown as
// teacher.
void CMainFrame::SetModeSelection(int mode) {
    const QSignalBlocker blocker(m_modeBox);
    m_modeBox->setCurrentIndex(mode == kModeEleve ? 1 : 0);
}

int CMainFrame::GetModeSelection() const {
    return m_modeBox->currentIndex() == 1 ? kModeEleve : kModeProf;
}

// Remplir runs at each call: code that needs the buttons should come through here and not use
// m_formatBar directly.
QToolBar* CMainFrame::GetFormatBar() const {
    // Those who ask for the bar look at its buttons.
    m_formatBar->Remplir();
    return m_formatBar;
}

void CMainFrame::ShowFormatBar(bool show) {
    m_formatBar->setVisible(show);
    if (show) m_formatBar->RafraichirSelection();
    // Set here because ShowFormatBar can be called outside ExecuteCommand, where no
    // UpdateCommandUI follows to correct the mark.
    if (QAction* a = GetCommand(ID_VIEW_FORMAT_BAR)) a->setChecked(show);
}

// Explains why a password is needed, then asks for it. True only when the new one has been stored;
// a cancelled or unconfirmed dialog gives false without a message, a failed store gives false with
// one.
bool CMainFrame::chooseFirstMotPasse(const std::string& why) {
    ShowMessage(why, MessageKind::information);
    CDLOGChangeMotPasse dlg(this);
    if (ExecDialog(dlg) != QDialog::Accepted || !dlg.IsConfirmed()) return false;
    if (storeMotPasse(dlg.TakeNewPassword())) return true;
    ShowMessage("Le nouveau mot de passe n'a pas pu être enregistré.", MessageKind::error);
    return false;
}

// Runs after the user has picked an entry. Going from teacher to student needs a password to
// exist, or to be chosen now. Going from student to teacher needs the current password, or a first
// one if none is defined. Picking the mode already in force changes nothing.
void CMainFrame::OnModeChange() {
    // Read before SetModeSelection below puts the box back, which would lose the choice.
    const int chosen = m_modeBox->currentIndex() == 1 ? kModeEleve : kModeProf;
    const int before = GetUserMode();
    // The box keeps showing the mode in force until the switch is granted.
    SetModeSelection(GetUserMode());
    // Without a teacher password student mode would lock nothing, and an empty entry is never a key: the
    // teacher chooses a password first.
    const bool noPassword = GetOptionMotPasse().empty();
    if (chosen == kModeEleve && GetUserMode() == kModeProf) {
        if (!noPassword ||
            chooseFirstMotPasse("Aucun mot de passe du professeur n'est défini : choisissez-en un avant de passer "
                                "en mode élève."))
            SetUserMode(kModeEleve);
    } else if (chosen == kModeEleve || GetUserMode() == kModeProf) {
        SetUserMode(chosen);
    } else if (noPassword) {
        if (chooseFirstMotPasse("Aucun mot de passe du professeur n'est défini : choisissez-en un pour revenir en "
                                "mode professeur."))
            SetUserMode(kModeProf);
    } else {
        CDLOGMotPasse dlg(this);
        dlg.SetExpectedPassword(GetOptionMotPasse());
        dlg.SetMessage(
            QStringLiteral("Un mot de passe est nécessaire pour passer du mode élève au mode professeur."));
        const bool accepted = ExecDialog(dlg) == QDialog::Accepted && dlg.IsAccepted();
        // When the dialog reports that the stored form needs migrating, the entry just accepted is
        // stored again as the digest made by storeMotPasse.
        if (accepted && dlg.NeedsMigration()) storeMotPasse(dlg.TakeEntry());
        SetUserMode(accepted ? kModeProf : kModeEleve);
    }
    // Shows the outcome: the new mode when it was granted, otherwise the old one.
    SetModeSelection(GetUserMode());
    // Stored at once: a run killed or logged out of in student mode must not start again in teacher mode.
    if (GetUserMode() != before) SetOptionUtilisateur(static_cast<std::int16_t>(GetUserMode()));
    // Sent even when the mode stayed the same, so the pages may receive it with nothing changed.
    SendHint(kHintModeUtilisateur);
    UpdateCommandUI();
}

void CMainFrame::OnChangeMotPasse() {
    // Tested here as well as in frameUpdate, because ExecuteCommand runs a command without looking
    // at its enabled state.
    if (GetUserMode() != kModeProf) return;
    CDLOGMotPasse old(this);
    old.SetExpectedPassword(GetOptionMotPasse());
    old.SetMessage(QStringLiteral("L'ancien mot de passe est nécessaire avant de pouvoir le changer."));
    if (ExecDialog(old) != QDialog::Accepted || !old.IsAccepted()) return;
    // Done before the new password is asked for, so the renewed digest stays even if the second
    // dialog is cancelled.
    if (old.NeedsMigration()) storeMotPasse(old.TakeEntry());
    CDLOGChangeMotPasse change(this);
    if (ExecDialog(change) != QDialog::Accepted || !change.IsConfirmed()) return;
    if (!storeMotPasse(change.TakeNewPassword()))
        ShowMessage("Le nouveau mot de passe n'a pas pu être enregistré.", MessageKind::error);
}

// The document passes the hint on to its observers. Without one the pages are called directly and
// the frame's OnUpdate is not, so the callers refresh the commands themselves.
void CMainFrame::SendHint(int hint) {
    if (m_document) {
        m_document->UpdateAllViews(hint);
        return;
    }
    for (auto& [id, page] : m_pageById)
        page->OnUpdate(hint, nullptr);
}

// True when the document may be let go: there is none, it is unchanged, it has been saved, or the
// user declined to save it. False after a cancel or a save that did not succeed, and the caller
// must then give up what it was about to do.
bool CMainFrame::SaveModified() {
    if (!m_document) return true;
    // What the pages hold but have not handed over yet counts as well.
    m_document->UpdateAllViews(kHintAvantSauvegarde);
    if (!m_document->IsModified()) return true;
    const std::string question = "Enregistrer les modifications de « " + m_document->GetTitle() + " » ?";
    switch (ShowMessage(question, MessageKind::questionCancel)) {
    case MessageAnswer::yes:
        return OnFileSave();
    case MessageAnswer::cancel:
        return false;
    default:
        return true;
    }
}

namespace {

void direProtege(const QString& path) {
    ShowMessage("Le fichier « " + QFileInfo(path).fileName().toStdString() +
                    " » est protégé en écriture : il n'est pas remplacé. Enregistrez le document sous un autre nom.",
                MessageKind::warning);
}

// A name beside the file that no file has yet: "lecon (copie).mvr", then "lecon (copie 2).mvr"…
QString nomLibreAcote(const QString& path) {
    // completeBaseName keeps the inner dots: "tp.1.mvr" gives "tp.1 (copie).mvr". A name without a
    // suffix gets mvr.
    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QStringLiteral("mvr") : file.suffix();
    for (int n = 1;; ++n) {
        const QString copie = n == 1 ? QStringLiteral(" (copie)") : QStringLiteral(" (copie %1)").arg(n);
        const QString candidate = file.dir().filePath(file.completeBaseName() + copie + "." + suffix);
        // The name is free at this moment but not reserved: it is only a proposal for the save
        // dialog.
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

} // namespace

// True only once the document has been written. documentSaved is emitted on that path alone, so
// its receivers can count on the file.
bool CMainFrame::OnFileSave() {
    if (!m_document) return false;
    const QString path = QString::fromStdString(m_document->GetPathName());
    // An empty path means that the document has no file yet, so the user chooses one.
    if (path.isEmpty()) return OnFileSaveAs();
    // A file protected against writing is left as it is: the work goes under another name.
    if (IsWriteProtected(m_document->GetPathName())) {
        direProtege(path);
        return saveAs(nomLibreAcote(path));
    }
    if (!m_document->OnSaveDocument(m_document->GetPathName())) return false;
    emit documentSaved(path);
    return true;
}

QString CMainFrame::GetDocumentFolder() const {
    // The folder may have been removed or unmounted since it was remembered; the documents folder,
    // then the home folder, take its place.
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir()) return m_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CMainFrame::SetLastFolder(const QString& filePath) {
    // Takes a file's path and keeps its folder: /cours/lecon.mvr gives /cours. An empty path
    // leaves the last folder as it was.
    if (!filePath.isEmpty()) m_lastFolder = QFileInfo(filePath).absolutePath();
}

bool CMainFrame::OnFileSaveAs() {
    if (!m_document) return false;
    QString proposed = QString::fromStdString(m_document->GetTitle());
    // The title serves as the file name and gets .mvr only when it has no suffix.
    if (QFileInfo(proposed).suffix().isEmpty()) proposed += QStringLiteral(".mvr");
    return saveAs(QDir(GetDocumentFolder()).filePath(proposed));
}

// Asks for a name until one is accepted or the user cancels, and needs a document. A name that is
// refused brings the dialog back with another proposal, while a write that fails ends the loop
// with false.
bool CMainFrame::saveAs(QString proposed) {
    const QString recovery = QString::fromStdString(m_document->GetRecoveryPath());
    for (;;) {
        QString path = GetSaveFileName(this, QStringLiteral("Enregistrer sous"), proposed,
                                       QStringLiteral("Fichiers Molvaria (*.mvr)"));
        if (path.isEmpty()) return false;
        // Completed before the tests below, so that they compare and examine the full name.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".mvr");
        // The automatic copies are rewritten at every plot, this program's and those of the others running.
        if (!recovery.isEmpty() &&
            (QFileInfo(path).absoluteFilePath() == QFileInfo(recovery).absoluteFilePath() ||
             CRecoverySlot::IsCopyPath(QFileInfo(recovery).absolutePath().toStdString(), path.toStdString()))) {
            ShowMessage("Ce fichier est la copie de sauvegarde automatique de Molvaria : choisissez un autre nom.",
                        MessageKind::warning);
            // Keeps the typed name but proposes it in the document folder, away from the automatic
            // copies.
            proposed = QDir(GetDocumentFolder()).filePath(QFileInfo(path).fileName());
            continue;
        }
        if (IsWriteProtected(path.toStdString())) {
            direProtege(path);
            // Proposes a free name beside the protected file, as OnFileSave does.
            proposed = nomLibreAcote(path);
            continue;
        }
        if (!m_document->OnSaveDocument(path.toStdString())) return false;
        // Only after a successful write: a failed attempt does not change the folder offered next
        // time.
        SetLastFolder(path);
        emit documentSaved(path);
        return true;
    }
}

bool CMainFrame::OnFileRecuperation() {
    if (!m_document || !m_document->HasRecoveryFile()) return false;
    return OpenRecoveryCopy(m_document->GetRecoveryPath());
}

bool CMainFrame::OpenRecoveryCopy(const std::string& path) {
    // The copy replaces the current work, so unsaved changes are settled first; a cancel there
    // stops the opening.
    if (!m_document || !SaveModified()) return false;
    // The earlier value is put back at the end instead of false, so a call made during a load does
    // not end that load's state.
    const bool loading = IsAppLoading();
    SetAppLoading(true);
    // Another run's copy is read as this program's would be; this program's own copy stays where it writes.
    const std::string own = m_document->GetRecoveryPath();
    if (path != own) m_document->SetRecoveryPath(path);
    const bool opened = m_document->OpenRecoveryFile();
    // Done whether or not the opening succeeded. With the other path left in place, this
    // document's automatic copies would go to the other run's file.
    if (path != own) m_document->SetRecoveryPath(own);
    SetAppLoading(loading);
    return opened;
}

void CMainFrame::showFormatMenu(int command) {
    // Null when the action has no button in the bar; the menu then opens at the mouse pointer.
    QWidget* button = m_formatBar->widgetForAction(GetCommand(command));
    // A choice in the menu comes back as an ordinary command, so the active page gets it before
    // the frame.
    auto target = [this](int id) { ExecuteCommand(id); };
    std::unique_ptr<COwnerDrawMenu> menu;
    switch (command) {
    case ID_FORMAT_LINE_WIDTH:
        menu = std::make_unique<CLineWidthMenu>(target, this);
        break;
    case ID_FORMAT_LINE_STYLE:
        menu = std::make_unique<CLineStyleMenu>(target, this);
        break;
    case ID_FORMAT_START_ARROW:
        menu = std::make_unique<CLeftArrowMenu>(target, this);
        break;
    // ID_FORMAT_END_ARROW: frameCommand calls this function for four ids, and the other three are
    // handled above.
    default:
        menu = std::make_unique<CRightArrowMenu>(target, this);
        break;
    }
    m_formatBar->update();
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    // The menu is destroyed when this function returns, so ExecMenu has to keep it open until the
    // user is done.
    ExecMenu(*menu, at);
}

// True means that the text field took the command and the page must not get it too: otherwise
// Delete in a field could also delete an object of the page. The ids are those of kEditCommands.
bool CMainFrame::routeEditCommand(int id) {
    QWidget* field = focusedTextField();
    if (!field) return false;
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        switch (id) {
        case ID_EDIT_CUT:
            line->cut();
            return true;
        case ID_EDIT_COPY:
            line->copy();
            return true;
        case ID_EDIT_PASTE:
            line->paste();
            return true;
        case ID_EDIT_CLEAR:
            // Deletes the selection or, without one, the character to the right of the cursor.
            line->del();
            return true;
        case ID_EDIT_UNDO:
            line->undo();
            return true;
        case ID_EDIT_REDO:
            line->redo();
            return true;
        default:
            return false;
        }
    }
    // QTextEdit and QPlainTextEdit share no base class with these functions, hence a generic
    // lambda that serves both.
    auto apply = [id](auto* edit) {
        switch (id) {
        case ID_EDIT_CUT:
            edit->cut();
            return true;
        case ID_EDIT_COPY:
            edit->copy();
            return true;
        case ID_EDIT_PASTE:
            edit->paste();
            return true;
        case ID_EDIT_CLEAR:
            // Unlike del() on a line edit, this removes nothing when no text is selected.
            edit->textCursor().removeSelectedText();
            return true;
        case ID_EDIT_UNDO:
            edit->undo();
            return true;
        case ID_EDIT_REDO:
            edit->redo();
            return true;
        default:
            return false;
        }
    };
    if (auto* text = qobject_cast<QTextEdit*>(field)) return apply(text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return apply(plain);
    return false;
}

// The counterpart of routeEditCommand: the same ids and the same field, so that what is shown as
// enabled is what would run. False leaves the command to the page, then to the frame.
bool CMainFrame::updateEditCommand(CCmdUI& cmdUI) {
    if (std::find(std::begin(kEditCommands), std::end(kEditCommands), cmdUI.GetID()) ==
        std::end(kEditCommands))
        return false;
    QWidget* field = focusedTextField();
    if (!field) return false;
    bool readOnly = false, selection = false, undo = false;
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        readOnly = line->isReadOnly();
        selection = line->hasSelectedText();
        undo = line->isUndoAvailable();
    }
    if (auto* text = qobject_cast<QTextEdit*>(field)) {
        readOnly = text->isReadOnly();
        selection = text->textCursor().hasSelection();
        undo = text->document()->isUndoAvailable();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        readOnly = plain->isReadOnly();
        selection = plain->textCursor().hasSelection();
        undo = plain->document()->isUndoAvailable();
    }
    switch (cmdUI.GetID()) {
    // Copying needs a selection but not a field that can be changed, so it stays available in a
    // read-only one.
    case ID_EDIT_COPY:
        cmdUI.Enable(selection);
        break;
    case ID_EDIT_CUT:
        cmdUI.Enable(selection && !readOnly);
        break;
    case ID_EDIT_PASTE:
        // Only text counts: a clipboard that holds nothing but a picture leaves paste disabled.
        cmdUI.Enable(!readOnly && !QApplication::clipboard()->text().isEmpty());
        break;
    case ID_EDIT_UNDO:
        cmdUI.Enable(!readOnly && undo);
        break;
    // Clear and redo are offered in any field that can be changed, without regard to the selection
    // or to the redo history.
    default:
        cmdUI.Enable(!readOnly);
        break;
    }
    return true;
}

void CMainFrame::ExecuteCommand(int id) {
    bool done = false;
    if (std::find(std::begin(kEditCommands), std::end(kEditCommands), id) != std::end(kEditCommands))
        done = routeEditCommand(id);
    if (!done) {
        CPageView* page = GetActivePage();
        // A page that returns true keeps the command from the frame, so a page can replace the
        // frame's handling of an id.
        done = page && page->OnCommand(id);
    }
    if (!done) frameCommand(id);
    // Runs even if nobody took the command, so its states may be refreshed without cause but are
    // not left stale.
    UpdateCommandUI();
}

// The last stop of a command. Page commands are found in the page table first, so a page listed
// there needs no case below; simulation pages go by their study code, the others by their page id.
bool CMainFrame::frameCommand(int id) {
    if (const PageInfo* page = FindPageByCommand(id)) {
        if (page->module == Module::simulation)
            ShowStudyPage(page->studyCode);
        else
            ShowToolPage(page->pageId);
        return true;
    }
    switch (id) {
    case ID_MODULE_SIMULATION:
    case ID_MODULE_SIMULATION2:
        OnModuleSimulation();
        return true;
    case ID_MODULE_GRAPHE2D:
        OnModuleGraphe2D();
        return true;
    case ID_MODULE_GRAPHE:
        OnModuleGraphe();
        return true;
    case ID_MODULE_GRAPHE3D:
        OnModuleGraphe3D();
        return true;
    case ID_GRAPHE3D:
        OnGraphe3D();
        return true;
    case ID_MODULE_OUTILS:
        OnModuleOutils();
        return true;
    // Both modes use the value kept by the last fill and hide the format bar; they differ only in
    // the buttons.
    case ID_MODE_GRAPHIQUE:
        FillGrapheOutlookBar(true, m_grapheBarValue);
        m_outlookBars[ID_OUTLOOK_GRAPHE]->show();
        ShowFormatBar(false);
        return true;
    case ID_MODE_VECTORIEL:
        FillGrapheOutlookBar(false, m_grapheBarValue);
        m_outlookBars[ID_OUTLOOK_GRAPHE]->show();
        ShowFormatBar(false);
        return true;
    case ID_CHANGE_MOT_PASSE:
        OnChangeMotPasse();
        return true;
    case ID_VIEW_FORMAT_BAR:
        // isHidden is the bar's own state, where isVisible would also depend on the window being
        // shown.
        ShowFormatBar(m_formatBar->isHidden());
        return true;
    case ID_VIEW_CUSTOMIZE:
        OnCustomize();
        return true;
    case ID_FORMAT_LINE_WIDTH:
    case ID_FORMAT_LINE_STYLE:
    case ID_FORMAT_START_ARROW:
    case ID_FORMAT_END_ARROW:
        showFormatMenu(id);
        return true;
    case ID_HELP_FINDER:
        ShowHelp(kHelpTopics);
        return true;
    case ID_HELP: {
        const CPageView* page = GetActivePage();
        // The help opens at the active page's subject, or at the list of topics when there is no
        // page.
        ShowHelp(page ? page->GetHelpContext() : kHelpTopics);
        return true;
    }
    case ID_CALCULATRICE: {
        CDLOGCalculatrice calculatrice(this);
        ExecDialog(calculatrice);
        return true;
    }
    case ID_BASE_DONNEES: {
        // Without a database the command still counts as handled and opens nothing; frameUpdate
        // shows it disabled in that case.
        if (!GetSorvekDataBase()) return true;
        CDLOGDataBaseCompose base(this);
        ExecDialog(base);
        return true;
    }
    case ID_CONTEXT_HELP:
        QWhatsThis::enterWhatsThisMode();
        return true;
    case ID_APP_ABOUT:
        // Here and in the cases for new, open and print setup, the frame only emits a signal; the
        // work is done by whoever is connected to it.
        emit aboutRequested();
        return true;
    case ID_FILE_NEW:
        emit fileNewRequested();
        return true;
    case ID_FILE_OPEN:
        emit fileOpenRequested();
        return true;
    case ID_FILE_PRINT_SETUP:
        emit printSetupRequested();
        return true;
    case ID_FILE_SAVE:
        OnFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        OnFileSaveAs();
        return true;
    case ID_FILE_RECUPERATION:
        OnFileRecuperation();
        return true;
    case ID_APP_EXIT:
        // Goes through closeEvent, which may keep the window open if the user cancels.
        close();
        return true;
    default:
        return false;
    }
}

// Gives the state of the commands that frameCommand runs. handled stays true unless the default
// case is reached, and UpdateCommandUI then disables the action. A command added to frameCommand
// therefore needs a case here too, even an empty one, or its button stays grey.
void CMainFrame::frameUpdate(CCmdUI& ui, bool& handled) {
    const int id = ui.GetID();
    handled = true;
    if (const PageInfo* page = FindPageByCommand(id)) {
        // A study stays checked as the last one used even while another module is shown; a tools
        // page is checked only while it is the page shown.
        ui.SetCheck(page->module == Module::simulation ? page->studyCode == m_lastStudyCode
                                                       : page->pageId == m_pageShown);
        return;
    }
    switch (id) {
    case ID_MODULE_SIMULATION:
    case ID_MODULE_SIMULATION2:
        ui.SetCheck(m_module == Module::simulation);
        return;
    case ID_MODULE_GRAPHE2D:
        ui.SetCheck(m_module == Module::graphe2D);
        return;
    case ID_MODULE_GRAPHE3D:
        ui.SetCheck(m_module == Module::graphe3D);
        return;
    case ID_MODULE_OUTILS:
        ui.SetCheck(m_module == Module::outils);
        return;
    case ID_MODULE_GRAPHE:
        // Offered only while another page is shown, unlike the module commands above, which carry
        // a mark.
        ui.Enable(m_pageShown != PAGE_GRAPHE);
        return;
    case ID_CALCULATRICE:
        return;
    case ID_GRAPHE3D:
        ui.Enable(m_pageShown != PAGE_GRAPHE3D);
        return;
    case ID_CHANGE_MOT_PASSE:
        ui.Enable(GetUserMode() == kModeProf);
        return;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        ui.Enable(m_document != nullptr);
        return;
    case ID_FILE_RECUPERATION:
        ui.Enable(m_document && m_document->HasRecoveryFile());
        return;
    case ID_VIEW_FORMAT_BAR:
        ui.SetCheck(!m_formatBar->isHidden());
        return;
    case ID_BASE_DONNEES:
        ui.Enable(GetSorvekDataBase() != nullptr);
        return;
    case ID_MODE_GRAPHIQUE:
    case ID_MODE_VECTORIEL:
    case ID_VIEW_CUSTOMIZE:
    case ID_FORMAT_LINE_WIDTH:
    case ID_FORMAT_LINE_STYLE:
    case ID_FORMAT_START_ARROW:
    case ID_FORMAT_END_ARROW:
    case ID_HELP_FINDER:
    case ID_CONTEXT_HELP:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_PRINT_SETUP:
        return;
    default:
        handled = false;
        return;
    }
}

void CMainFrame::UpdateCommandUI() {
    // Guards against re-entry: disabling a button can move the focus, and onFocusChanged would
    // then start a second pass inside this one.
    if (m_updating) return;
    m_updating = true;
    CPageView* page = GetActivePage();
    for (auto& [id, action] : m_commands) {
        CCmdUI ui(id);
        bool handled = updateEditCommand(ui);
        if (!handled && page) handled = page->OnUpdateCommand(ui);
        // The frame comes last, so a page's answer wins for the ids both know. If the frame does
        // not know the id either, handled stays false and the action is disabled.
        if (!handled) frameUpdate(ui, handled);
        action->setEnabled(handled && ui.IsEnabled());
        // setChecked emits toggled and not triggered, so updating a mark does not run the command.
        if (action->isCheckable()) action->setChecked(ui.IsChecked());
    }
    m_updating = false;
}

bool CMainFrame::IsCommandEnabled(int id) {
    // Refreshed first, so the answer reflects the present state and not that of the last event.
    UpdateCommandUI();
    QAction* a = GetCommand(id);
    return a && a->isEnabled();
}

bool CMainFrame::IsCommandChecked(int id) {
    UpdateCommandUI();
    QAction* a = GetCommand(id);
    return a && a->isChecked();
}

void CMainFrame::onFocusChanged() {
    UpdateCommandUI();
}

void CMainFrame::OnCustomize() {
    CToolbarCustomizeDialog dlg(this);
    ExecDialog(dlg);
    // Done whether the dialog was accepted or cancelled, as its outcome is not examined.
    SaveBarState();
}

// Adds an empty bar at the top, or returns null when the user already has kUserToolbarCount of
// them.
QToolBar* CMainFrame::AddUserToolBar(const QString& name) {
    if (static_cast<int>(m_userToolBars.size()) >= kUserToolbarCount) return nullptr;
    // The first free id of the ten.
    int id = ID_USER_TOOLBAR_FIRST;
    // With the first and third ids taken, the second is chosen, so a removed bar's id is used
    // again. There are fewer bars than ids at this point, so the loop always stops on a free one.
    for (; id < ID_USER_TOOLBAR_FIRST + kUserToolbarCount; ++id) {
        const QString objectName = QStringLiteral("toolbar%1").arg(id);
        if (std::none_of(m_userToolBars.begin(), m_userToolBars.end(),
                         [&](QToolBar* b) { return b->objectName() == objectName; }))
            break;
    }
    auto* bar = new QToolBar(name, this);
    bar->setObjectName(QStringLiteral("toolbar%1").arg(id));
    bar->setProperty("userToolbar", true);
    addToolBar(Qt::TopToolBarArea, bar);
    m_userToolBars.push_back(bar);
    return bar;
}

// A bar that is not one of the user's is ignored, so the standard bars cannot be removed this way.
void CMainFrame::RemoveUserToolBar(QToolBar* bar) {
    auto it = std::find(m_userToolBars.begin(), m_userToolBars.end(), bar);
    if (it == m_userToolBars.end()) return;
    m_userToolBars.erase(it);
    removeToolBar(bar);
    // Deleted later, in case the bar is still handling an event. The command actions have the
    // frame as their parent and outlive it.
    bar->deleteLater();
}

void CMainFrame::ResetBars() {
    // This state was taken before any user bar existed and says nothing about them, which is why
    // they are hidden one by one below.
    restoreState(m_defaultBarState);
    m_formatBar->OnReset();
    m_mainToolBar->show();
    for (QToolBar* bar : m_userToolBars)
        bar->hide();
    UpdateCommandUI();
}

void CMainFrame::SaveBarState() {
    QSettings& s = *m_barSettings;
    s.beginGroup(QString::fromLatin1(kBarGroup));
    // Removes the earlier array first: after going from three bars to one, the entries of the
    // other two would otherwise stay in the settings.
    s.remove(QStringLiteral("UserToolbars"));
    s.beginWriteArray(QStringLiteral("UserToolbars"), static_cast<int>(m_userToolBars.size()));
    for (int i = 0; i < static_cast<int>(m_userToolBars.size()); ++i) {
        QToolBar* bar = m_userToolBars[static_cast<std::size_t>(i)];
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("id"), bar->objectName());
        s.setValue(QStringLiteral("name"), bar->windowTitle());
        // The buttons in order, as command ids with "0" for a separator, which LoadBarState reads
        // back the same way. Commands A and B around a separator give the list A, 0, B.
        QStringList commands;
        for (QAction* a : bar->actions())
            commands << (a->isSeparator() ? QStringLiteral("0") : QString::number(a->data().toInt()));
        s.setValue(QStringLiteral("commands"), commands);
    }
    s.endArray();
    // The state names the bars by their object names, which is why these are stored above as id.
    s.setValue(QStringLiteral("State"), saveState());
    s.endGroup();
    // Shared settings are written by their owner, at its exit at the latest.
    if (m_ownBarSettings) s.sync();
}

// Rebuilds the user's tool bars, then places everything. The order matters: restoreState only
// places bars that already exist under their stored names.
void CMainFrame::LoadBarState() {
    QSettings& s = *m_barSettings;
    s.beginGroup(QString::fromLatin1(kBarGroup));
    // A stored count above the limit is cut down to it.
    const int n = std::min(s.beginReadArray(QStringLiteral("UserToolbars")), kUserToolbarCount);
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        QToolBar* bar = AddUserToolBar(s.value(QStringLiteral("name")).toString());
        if (!bar) break;
        const QString id = s.value(QStringLiteral("id")).toString();
        // Takes the place of the name AddUserToolBar chose, since the stored layout knows the bar
        // by this one.
        if (id.startsWith(QStringLiteral("toolbar"))) bar->setObjectName(id);
        for (const QString& c : s.value(QStringLiteral("commands")).toStringList()) {
            // Text that is not a number also gives 0 and so becomes a separator; an id with no
            // action is left out.
            const int command = c.toInt();
            if (command == 0)
                bar->addSeparator();
            else if (QAction* a = GetCommand(command))
                bar->addAction(a);
        }
    }
    s.endArray();
    const QByteArray state = s.value(QStringLiteral("State")).toByteArray();
    s.endGroup();
    // Empty on a first run: the built-in layout then stays.
    if (!state.isEmpty()) restoreState(state);
    // The side bars follow the module, whatever the state kept says.
    showSideBar(ID_OUTLOOK_SIMULATION);
}

void CMainFrame::setVisible(bool visible) {
    // The side bars shown before the window wait for it: built here, before it lays them out. A bar shown
    // and hidden again meanwhile (the start's pass through the graph module) costs nothing.
    if (visible && !isVisible())
        for (auto& [id, bar] : m_outlookBars)
            if (!bar->isHidden()) bar->Build();
    QMainWindow::setVisible(visible);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A cancelled question or a save that did not succeed keeps the window open, and the bars are
    // not stored.
    if (!SaveModified()) {
        event->ignore();
        return;
    }
    SaveBarState();
    QMainWindow::closeEvent(event);
    // The help window is a window of its own: it does not close with its parent, and would keep the program.
    if (CFenetreAide* aide = CFenetreAide::GetFenetre()) aide->close();
    // Whatever other window is still open, closing the main window ends the run.
    QCoreApplication::quit();
}

// Replaces Qt's own list, so the context menu of the bars and the view menu offer the same
// entries. The side bars are left out, as they follow the module. Each call makes a new menu that
// the caller takes over; the view menu makes it its child.
QMenu* CMainFrame::createPopupMenu() {
    auto* menu = new QMenu(this);
    for (QToolBar* bar : {m_mainToolBar, GetFormatBar()})
        menu->addAction(bar->toggleViewAction());
    if (m_grapheToolBar) menu->addAction(m_grapheToolBar->toggleViewAction());
    if (!m_userToolBars.empty()) menu->addSeparator();
    for (QToolBar* bar : m_userToolBars)
        menu->addAction(bar->toggleViewAction());
    menu->addSeparator();
    menu->addAction(GetCommand(ID_VIEW_CUSTOMIZE));
    return menu;
}

void CMainFrame::SetRecentFiles(const std::vector<std::string>& paths) {
    // Relabels the fixed entries: with two paths the first two are shown and the other four
    // hidden. Paths beyond the sixth are ignored.
    for (qsizetype i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        const auto index = static_cast<std::size_t>(i);
        if (index < paths.size()) {
            const QString path = QString::fromStdString(paths[index]);
            // "&" in a file name is not a mnemonic.
            QString name = QFileInfo(path).fileName();
            name.replace(QLatin1Char('&'), QLatin1String("&&"));
            // The number is the keyboard mnemonic: "&1 lecon.mvr". The name is inserted last, so a
            // "%1" within it is not taken for a placeholder.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
            action->setToolTip(path);
            action->setStatusTip(path);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    m_recentSeparator->setVisible(!paths.empty());
}

QStringList CMainFrame::RecentFileTexts() const {
    QStringList texts;
    for (QAction* action : m_recentActions)
        if (action->isVisible()) texts << action->text();
    return texts;
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored. F1 with a modifier is passed on, which leaves Shift+F1 to the
    // context help command.
    if (event->key() == Qt::Key_F1 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ExecuteCommand(ID_HELP);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // Keeps the local files and sends them in one signal; other addresses, such as web links, are
    // left out. When none remains, the drop is not accepted.
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    emit filesDropped(paths);
}
