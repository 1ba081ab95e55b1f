#include "BenchApplication.h"

#include "core/numeric/EtatVectoriel.h"

#include <QApplication>

#include <clocale>

QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "molvaria_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    static const bool locale = [] {
        std::setlocale(LC_NUMERIC, "C");
        LibererEtatAvx();
        return true;
    }();
    (void)locale;
    return instance;
}
