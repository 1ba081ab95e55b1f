/*
 * Builds the main window and its menus, and reports the user's requests as signals instead of
 * carrying them out. The recent-file entries are created once, hidden, and filled later by
 * SetRecentFiles. The current module and study code are kept as state, from which
 * updateCentralText derives the text of the central label; a method that changes either must call
 * it afterwards.
 */
#include "gui/app/MainFrame.h"

#include "gui/app/RecentFileList.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Molvaria"));
    // Without this the window receives neither the drag nor the drop events handled below.
    setAcceptDrops(true);
    m_page = new QLabel(this);
    m_page->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_page);
    createMenus();
    updateCentralText();
}

void CMainFrame::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    // The text after the tab is what the menu shows as the shortcut; the shortcut itself is set apart.
    QAction* fileNew = file->addAction(QStringLiteral("&Nouveau\tCtrl+N"));
    fileNew->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    connect(fileNew, &QAction::triggered, this, &CMainFrame::fileNewRequested);
    QAction* fileOpen = file->addAction(QStringLiteral("&Ouvrir...\tCtrl+O"));
    fileOpen->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(fileOpen, &QAction::triggered, this, &CMainFrame::fileOpenRequested);
    file->addSeparator();
    QAction* printSetup = file->addAction(QStringLiteral("C&onfiguration de l'impression..."));
    connect(printSetup, &QAction::triggered, this, &CMainFrame::printSetupRequested);
    m_recentSeparator = file->addSeparator();
    for (int i = 0; i < CRecentFileList::kDefaultSize; ++i) {
        QAction* recent = file->addAction(QString());
        recent->setVisible(false);
        // The slot number is captured by value and counts from 0, although the menu text counts
        // from 1. It matches the position in the list given to SetRecentFiles.
        connect(recent, &QAction::triggered, this, [this, i] { emit recentFileRequested(i); });
        m_recentActions << recent;
    }
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quitter"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    QAction* about = help->addAction(QStringLiteral("&A propos de Molvaria..."));
    connect(about, &QAction::triggered, this, &CMainFrame::aboutRequested);
}

void CMainFrame::SetRecentFiles(const std::vector<std::string>& paths) {
    // Paths beyond the available slots are ignored, and slots beyond the paths are hidden.
    for (qsizetype i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        const auto index = static_cast<std::size_t>(i);
        if (index < paths.size()) {
            const QString path = QString::fromStdString(paths[index]);
            // "&" in a file name is not a mnemonic.
            QString name = QFileInfo(path).fileName();
            name.replace(QLatin1Char('&'), QLatin1String("&&"));
            // The name is inserted last, so a "%1" inside it is not taken for a placeholder. A
            // second file "a&b.txt" reads "&2 a&&b.txt".
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
            action->setToolTip(path);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    m_recentSeparator->setVisible(!paths.empty());
}

// Returns the texts as the menu holds them, with their mnemonic marks and doubled "&".
QStringList CMainFrame::RecentFileTexts() const {
    QStringList texts;
    for (QAction* action : m_recentActions)
        if (action->isVisible()) texts << action->text();
    return texts;
}

void CMainFrame::SetModeSelection(int mode) {
    // Any value other than 0 counts as 1.
    m_mode = mode == 0 ? 0 : 1;
}

void CMainFrame::ShowStudyPage(int code) {
    // The code is stored even while the graphs are showing, and appears on the return to the
    // simulation module.
    m_studyPage = code;
    updateCentralText();
}

void CMainFrame::OnModuleGraphe() {
    m_module = Module::graphe;
    // Going back to the simulation module leaves this flag set.
    m_graphPageCreated = true;
    updateCentralText();
}

void CMainFrame::OnModuleSimulation() {
    m_module = Module::simulation;
    updateCentralText();
}

void CMainFrame::updateCentralText() {
    if (m_module == Module::graphe) {
        m_page->setText(QStringLiteral("Graphes"));
    } else {
        // Code 0 is the home page; code 3 reads "Simulation 3".
        m_page->setText(m_studyPage == 0 ? QStringLiteral("Accueil")
                                         : QStringLiteral("Simulation %1").arg(m_studyPage));
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag has to be accepted here for a drop to follow. Any URL is let in at this stage, and
    // dropEvent sorts out the local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    // A drop of web links alone is not accepted and emits nothing. In a mixed drop the local files
    // go out together in one signal.
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    emit filesDropped(paths);
}
