/*
 * Opens one empty maximised window and runs the Qt event loop until the application quits.
 */
#include "gui/app/MolvariaApp.h"

#include <QMainWindow>

CMolvariaApp::CMolvariaApp(int& argc, char** argv) : QApplication(argc, argv) {}

int CMolvariaApp::Run() {
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Molvaria"));
    window.showMaximized();
    return exec();
}
