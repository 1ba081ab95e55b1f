#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

class CADOutlookBar;
class CMolvariaDoc;
class CToolBarGrapheUtil;
class QAction;
class QPrinter;
class QToolBar;
class QWidget;
class matrice;

// The main frame as its pages and dialogs see it: the document, the commands, the status bar, the bars the
// graph page fills and the moves between modules. The frame, on the top floor, implements it, so that no
// page reaches the program's top.
class CPageFrame {
public:
    virtual ~CPageFrame() = default;

    // Null without a document.
    virtual CMolvariaDoc* GetDocument() const = 0;

    // Commands: every menu item, toolbar button and side-bar button runs ExecuteCommand with its id.
    virtual QAction* GetCommand(int id) const = 0;
    virtual QAction* AddCommand(int id, const QString& text, const QString& prompt = QString()) = 0;
    virtual void ExecuteCommand(int id) = 0;
    virtual void UpdateCommandUI() = 0;
    virtual bool IsCommandEnabled(int id) = 0;

    // Status bar panes: 0 messages, 1 progress, 2 page name, 3 mode box.
    virtual void SetStatusPaneText(int pane, const QString& text) = 0;
    virtual QString GetStatusPaneText(int pane) const = 0;

    // The bars of the graph page: the format bar, its toolbar and the side bar of the graph module.
    virtual void ShowFormatBar(bool show) = 0;
    virtual QToolBar* GetFormatBar() const = 0;
    virtual CToolBarGrapheUtil* GetGrapheToolBar() = 0;
    virtual int GetGrapheBarValue() const = 0;
    virtual void FillGrapheOutlookBar(bool grapheMode, int value) = 0;
    virtual CADOutlookBar* GetOutlookBar(int id) const = 0;

    // Moves to the graph module (the graph page shown) and to the 3D page.
    virtual void OnModuleGraphe() = 0;
    virtual void OnGraphe3D() = 0;
    // Shows the spreadsheet page and hands it the table; nothing is handed when it cannot be shown.
    virtual void TransferToTableur(const std::vector<std::string>& titles, const matrice& values) = 0;

    // The window the frame is, to search its toolbars.
    virtual QWidget* GetWindow() = 0;

protected:
    CPageFrame() = default;
    CPageFrame(const CPageFrame&) = default;
    CPageFrame& operator=(const CPageFrame&) = default;
};

// What pages ask of the running application: its folders, the collections' paths, the printer and the main
// frame. The application registers itself while it lives; without one (tests of a single page) it is null.
class CPageApplication {
public:
    virtual ~CPageApplication() = default;

    static CPageApplication* Get();
    // The printer of a print or a preview: the application's, which carries the paper, orientation and
    // margins of the print set-up, or, without one, the caller's own, made at full resolution.
    static QPrinter& Imprimante(std::unique_ptr<QPrinter>& propre);

    virtual const std::string& GetBaseDirectory() const = 0;
    virtual std::string GetBasesPath(const std::string& name) const = 0;
    // The collection folder of a study or tool code.
    virtual std::string GetChemin(int code) const = 0;
    virtual QPrinter* printer() = 0;
    // Null before the frame is made and after it is gone.
    virtual CPageFrame* GetPageFrame() const = 0;

protected:
    CPageApplication() = default;
    CPageApplication(const CPageApplication&) = default;
    CPageApplication& operator=(const CPageApplication&) = default;
    // The application calls it when it starts and when it ends (with null).
    static void Register(CPageApplication* application);
};
