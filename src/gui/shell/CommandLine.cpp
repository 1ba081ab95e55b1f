/*
 * Scans the arguments once and stops at the first usable file name; with none, or only empty ones,
 * the result keeps its defaults, fileNew and an empty name.
 */
#include "gui/shell/CommandLine.h"

CCommandLineInfo ParseCommandLine(const QStringList& arguments) {
    CCommandLineInfo info;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After this marker a leading dash is part of a name: "-x -- -a" opens "-a".
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (options && argument.startsWith(QLatin1Char('-'))) continue;
        if (argument.isEmpty()) continue;
        info.command = CCommandLineInfo::Command::fileOpen;
        info.fileName = argument.toStdString();
        break;
    }
    return info;
}
