/*
 * Gives code without a frame pointer access to the main frame's status bar and toolbars, through
 * the registered application, and passes the locale's separators to the number formatter. Without
 * an application or a frame, the status text is dropped and the combo search gives null.
 */
#include "gui/app/UiHelpers.h"

#include "core/text/FormatCode.h"
#include "gui/app/PageFrame.h"

#include <QComboBox>
#include <QLocale>
#include <QToolBar>

namespace {
CPageFrame* mainFrame() {
    CPageApplication* app = CPageApplication::Get();
    return app ? app->GetPageFrame() : nullptr;
}
} // namespace

void SetStatusBarText(const QString& text, int pane) {
    if (CPageFrame* frame = mainFrame()) frame->SetStatusPaneText(pane, text);
}

QComboBox* GetToolbarComboButton(int commandId) {
    CPageFrame* frame = mainFrame();
    if (!frame) return nullptr;
    // A combo box is recognised by its object name, the command id in decimal: command 1234 is
    // looked up as "1234".
    const QString name = QString::number(commandId);
    for (QToolBar* bar : frame->GetWindow()->findChildren<QToolBar*>())
        for (QComboBox* box : bar->findChildren<QComboBox*>(name, Qt::FindDirectChildrenOnly)) return box;
    return nullptr;
}

void InstallFormatSeparators() {
    const QLocale locale;
    QString milliers = locale.groupSeparator();
    // A no-break space groups digits in French; the graph texts keep a plain blank.
    milliers.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    // Both separators are converted to UTF-8 and set together, after the blanks are made plain.
    CFormatNombre::SetSeparateurs(milliers.toStdString(), locale.decimalPoint().toStdString());
}
