#pragma once

#include "core/platform/Message.h"

#include <string>

// Shows a message of model code in a message box with French buttons ("OK", "Oui", "Non", "Annuler").
MessageAnswer ShowMessageBox(const std::string& text, MessageKind kind);

// Installs ShowMessageBox as the handler of ShowMessage and gives back the one it replaces.
MessageHandler InstallMessageBoxHandler();
