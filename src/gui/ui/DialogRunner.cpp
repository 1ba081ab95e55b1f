/*
 * Shows dialogs, file prompts and pop-up menus through replaceable functions: each call tries its
 * stored runner first and falls back to the Qt modal call when that runner is empty. The runners
 * live in function-local statics, empty at first and shared by the whole process; opening and
 * saving files have separate ones. A setter returns the runner it replaces, so that the caller can
 * put it back.
 */
#include "gui/ui/DialogRunner.h"

#include <QDialog>
#include <QFileDialog>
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
FileNameRunner& currentFileNameRunner() {
    static FileNameRunner runner;
    return runner;
}
FileNameRunner& currentOpenFileNameRunner() {
    static FileNameRunner runner;
    return runner;
}
} // namespace

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter) {
    if (const FileNameRunner& runner = currentOpenFileNameRunner())
        return runner(parent, caption, path, filter);
    return QFileDialog::getOpenFileName(parent, caption, path, filter);
}

FileNameRunner SetOpenFileNameRunner(FileNameRunner runner) {
    // The move leaves the stored function in an unspecified state, so the assignment that follows
    // is needed even when the new runner is empty.
    FileNameRunner previous = std::move(currentOpenFileNameRunner());
    currentOpenFileNameRunner() = std::move(runner);
    return previous;
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter) {
    if (const FileNameRunner& runner = currentFileNameRunner()) return runner(parent, caption, path, filter);
    return QFileDialog::getSaveFileName(parent, caption, path, filter);
}

FileNameRunner SetSaveFileNameRunner(FileNameRunner runner) {
    FileNameRunner previous = std::move(currentFileNameRunner());
    currentFileNameRunner() = std::move(runner);
    return previous;
}

int ExecDialog(QDialog& dialog) {
    // The reference is to the stored runner, not a copy.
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
