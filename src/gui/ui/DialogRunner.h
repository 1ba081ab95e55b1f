#pragma once

#include <functional>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QString;
class QWidget;

// Every modal dialog of the frame is shown through ExecDialog, so that tests answer dialogs with a runner
// of their own instead of a real modal loop.
using DialogRunner = std::function<int(QDialog& dialog)>;

// The dialog's result (QDialog::Accepted or Rejected).
int ExecDialog(QDialog& dialog);
// Returns the runner it replaces; an empty runner restores QDialog::exec.
DialogRunner SetDialogRunner(DialogRunner runner);

// Installs a runner for its lifetime.
class ScopedDialogRunner {
public:
    explicit ScopedDialogRunner(DialogRunner runner) : m_previous(SetDialogRunner(std::move(runner))) {}
    ~ScopedDialogRunner() { SetDialogRunner(std::move(m_previous)); }
    ScopedDialogRunner(const ScopedDialogRunner&) = delete;
    ScopedDialogRunner& operator=(const ScopedDialogRunner&) = delete;

private:
    DialogRunner m_previous;
};

// The name of a file to write, asked with the standard dialog; empty when the user cancels.
using FileNameRunner = std::function<QString(QWidget* parent, const QString& caption, const QString& path,
                                             const QString& filter)>;
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter);
FileNameRunner SetSaveFileNameRunner(FileNameRunner runner);

class ScopedSaveFileNameRunner {
public:
    explicit ScopedSaveFileNameRunner(FileNameRunner runner)
        : m_previous(SetSaveFileNameRunner(std::move(runner))) {}
    ~ScopedSaveFileNameRunner() { SetSaveFileNameRunner(std::move(m_previous)); }
    ScopedSaveFileNameRunner(const ScopedSaveFileNameRunner&) = delete;
    ScopedSaveFileNameRunner& operator=(const ScopedSaveFileNameRunner&) = delete;

private:
    FileNameRunner m_previous;
};

// The name of a file to read, likewise; empty when the user cancels.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter);
FileNameRunner SetOpenFileNameRunner(FileNameRunner runner);

class ScopedOpenFileNameRunner {
public:
    explicit ScopedOpenFileNameRunner(FileNameRunner runner)
        : m_previous(SetOpenFileNameRunner(std::move(runner))) {}
    ~ScopedOpenFileNameRunner() { SetOpenFileNameRunner(std::move(m_previous)); }
    ScopedOpenFileNameRunner(const ScopedOpenFileNameRunner&) = delete;
    ScopedOpenFileNameRunner& operator=(const ScopedOpenFileNameRunner&) = delete;

private:
    FileNameRunner m_previous;
};

// Pop-up menus likewise go through ExecMenu: the chosen action, or null.
using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& at)>;
QAction* ExecMenu(QMenu& menu, const QPoint& at);
MenuRunner SetMenuRunner(MenuRunner runner);

class ScopedMenuRunner {
public:
    explicit ScopedMenuRunner(MenuRunner runner) : m_previous(SetMenuRunner(std::move(runner))) {}
    ~ScopedMenuRunner() { SetMenuRunner(std::move(m_previous)); }
    ScopedMenuRunner(const ScopedMenuRunner&) = delete;
    ScopedMenuRunner& operator=(const ScopedMenuRunner&) = delete;

private:
    MenuRunner m_previous;
};
