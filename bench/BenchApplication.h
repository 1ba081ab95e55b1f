#pragma once

#include <QApplication>

// The one QApplication of the benchmark binary: offscreen unless QT_QPA_PLATFORM says otherwise.
inline QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "molvaria_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}
