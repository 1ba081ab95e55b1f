#pragma once

#include <QString>

class QComboBox;

// Sets the text of a pane of the main frame's status bar; nothing when there is no main frame yet.
void SetStatusBarText(const QString& text, int pane);
// The first combo box that a toolbar of the main frame carries for the command; null when none does.
QComboBox* GetToolbarComboButton(int commandId);
// Gives the number format codes the user's locale separators; called once at start-up.
void InstallFormatSeparators();
