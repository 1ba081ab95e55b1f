#pragma once

#include <QString>

// Loads Qt's own French texts (standard buttons, file dialogs, page set-up…) from the folder given, or
// from Qt's translation folder when it is empty. Installed once per process; false when Qt's French
// translations are not installed, and Qt's dialogs then stay in English.
bool InstallQtFrenchTranslations(const QString& folder = QString());
