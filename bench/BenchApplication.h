#pragma once

#include <QApplication>

// The one application object of the benchmark process, made offscreen on first use.
inline QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "molvaria_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}
