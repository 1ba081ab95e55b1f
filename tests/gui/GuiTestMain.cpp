#include "gui/app/ApplicationMolvaria.h"

#include <QStandardPaths>

#include <clocale>
#include <gtest/gtest.h>

#if defined(MOLVARIA_GL_TESTS) && defined(__SANITIZE_ADDRESS__)
// The OpenGL driver is unloaded before the leak check, which then cannot name its frames, and no
// suppression can match them: libraries stay loaded in this run so that its own are named.
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char** argv) {
#ifndef MOLVARIA_GL_TESTS
    // Test discovery runs this program too, outside CTest's environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // With DISPLAY set, the offscreen platform draws OpenGL through the X server, and Qt 6.4 crashes
    // flushing a 3D view there: the tests draw the same way whatever session starts them.
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
#endif
    QStandardPaths::setTestModeEnabled(true);
    CApplicationMolvaria app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
