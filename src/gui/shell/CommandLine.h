#pragma once

#include <QStringList>

#include <string>

// What the command line asks at start-up: a new document, or opening the document it names (the shell's
// "molvaria %f").
struct CCommandLineInfo {
    enum class Command { fileNew, fileOpen };
    Command command = Command::fileNew;
    std::string fileName;
};

// The arguments after the program's name: options (starting with "-") are skipped, "--" ends them, and the
// first other argument is the file to open.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);
