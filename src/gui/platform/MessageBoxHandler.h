#pragma once

#include "core/platform/Message.h"

#include <QString>

#include <string>

// Shows a message of model code in a message box with French buttons ("OK", "Oui", "Non", "Annuler").
MessageAnswer ShowMessageBox(const std::string& text, MessageKind kind);

// The text with break opportunities (zero-width spaces) in long runs without spaces, such as the paths and
// long file names of file messages: the box wraps them at its edge instead of running past it.
QString TexteSecable(const QString& text);

// Installs ShowMessageBox as the handler of ShowMessage and gives back the one it replaces.
MessageHandler InstallMessageBoxHandler();
