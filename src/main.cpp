#include "gui/app/MolvariaApp.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Numbers written to files and texts never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    CMolvariaApp app;
    return app.Run();
}
