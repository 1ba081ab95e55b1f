#include "gui/app/ApplicationMolvaria.h"
#include "gui/app/MolvariaApp.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <clocale>

namespace {

// For the start-up benchmark: ends the run, as a normal exit, once the main window has painted.
class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    CApplicationMolvaria application(argc, argv);
    // Numbers written to files and texts never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    if (qEnvironmentVariableIsSet("MOLVARIA_QUIT_AFTER_FIRST_PAINT"))
        application.installEventFilter(new QuitAfterFirstPaint(&application));
    CMolvariaApp app;
    return app.Run();
}
