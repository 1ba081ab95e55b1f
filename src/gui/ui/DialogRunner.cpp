#include "gui/ui/DialogRunner.h"

#include <QDialog>

namespace {
DialogRunner& currentRunner() {
    static DialogRunner runner;
    return runner;
}
} // namespace

int ExecDialog(QDialog& dialog) {
    if (const DialogRunner& runner = currentRunner()) return runner(dialog);
    return dialog.exec();
}

DialogRunner SetDialogRunner(DialogRunner runner) {
    DialogRunner previous = std::move(currentRunner());
    currentRunner() = std::move(runner);
    return previous;
}
