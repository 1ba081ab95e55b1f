#pragma once

#include <QMainWindow>
#include <QStringList>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;

// The main window: title "Molvaria", the menus "Fichier" and "?", and dropped files. Modules and pages are
// kept as codes until their windows exist.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    enum class Module { simulation, graphe, graphe3D, outils };

    explicit CMainFrame(QWidget* parent = nullptr);

    // The mode box: 0 teacher, 1 student.
    void SetModeSelection(int mode);
    int GetModeSelection() const { return m_mode; }
    // Shows the study page of a study type code (0 the home page).
    void ShowStudyPage(int code);
    int GetStudyPage() const { return m_studyPage; }
    void OnModuleGraphe();
    void OnModuleSimulation();
    Module GetModule() const { return m_module; }
    bool HasGraphPage() const { return m_graphPageCreated; }

    void SetRecentFiles(const std::vector<std::string>& paths);
    QStringList RecentFileTexts() const;

signals:
    void fileNewRequested();
    void fileOpenRequested();
    void printSetupRequested();
    void aboutRequested();
    void recentFileRequested(int index);
    void filesDropped(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void updateCentralText();

    QLabel* m_page = nullptr;
    QList<QAction*> m_recentActions;
    QAction* m_recentSeparator = nullptr;
    int m_mode = 0;
    int m_studyPage = 0;
    Module m_module = Module::simulation;
    bool m_graphPageCreated = false;
};
