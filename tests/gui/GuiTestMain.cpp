#include "core/numeric/EtatVectoriel.h"

#include <QApplication>
#include <QStandardPaths>

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifndef MOLVARIA_GL_TESTS
    // Test discovery runs this program too, outside CTest's environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    LibererEtatAvx();
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
