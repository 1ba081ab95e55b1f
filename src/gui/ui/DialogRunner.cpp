#include "gui/ui/DialogRunner.h"

#include <QDialog>
#include <QMenu>

namespace {
DialogRunner& currentRunner() {
    static DialogRunner runner;
    return runner;
}
MenuRunner& currentMenuRunner() {
    static MenuRunner runner;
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

QAction* ExecMenu(QMenu& menu, const QPoint& at) {
    if (const MenuRunner& runner = currentMenuRunner()) return runner(menu, at);
    return menu.exec(at);
}

MenuRunner SetMenuRunner(MenuRunner runner) {
    MenuRunner previous = std::move(currentMenuRunner());
    currentMenuRunner() = std::move(runner);
    return previous;
}
