#pragma once

#include <functional>

class QDialog;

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
