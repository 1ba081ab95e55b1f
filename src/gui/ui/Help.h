#pragma once

#include <QString>

#include <functional>

// Context help: the page "Aide/<context>.html" under the base directory, shown in the program's help window
// when it is there; the help topics are "Aide/index.html".
void SetHelpBaseDirectory(const QString& baseDirectory);
QString GetHelpBaseDirectory();
QString HelpFilePath(int context);
// False (and nothing opened) when the page is missing.
bool OpenHelp(int context);
// The help button and F1: the context's page, or the message that this window has no help.
void ShowHelp(int context);
inline constexpr const char* kAideNonDisponible = "Aide non disponible pour cette fenêtre.";

inline constexpr int kHelpTopics = 0;

// Tests see the file that would be opened instead of the help window.
using HelpOpener = std::function<void(const QString& path)>;
HelpOpener SetHelpOpener(HelpOpener opener);
