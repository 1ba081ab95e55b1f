#include "BenchApplication.h"

#include "gui/app/ApplicationMolvaria.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <clocale>

QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "molvaria_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static CApplicationMolvaria instance(argc, argv);
    static const bool locale = [] {
        std::setlocale(LC_NUMERIC, "C");
        return true;
    }();
    (void)locale;
    return instance;
}

namespace {

// Renders the widget from inside an event that the application dispatches, where the screen's repaints run:
// what the drawing leaves in the processor's state is then what the program's later computing meets.
class Rendu : public QObject {
public:
    Rendu(QWidget& widget, QImage& image) : m_widget(widget), m_image(image) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        m_widget.render(&m_image);
        return true;
    }

private:
    QWidget& m_widget;
    QImage& m_image;
};

} // namespace

void MesurerRendu(benchmark::State& state, QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    Rendu rendu(widget, image);
    QEvent evenement(QEvent::User);
    QCoreApplication::sendEvent(&rendu, &evenement);
    for (auto _ : state) {
        QCoreApplication::sendEvent(&rendu, &evenement);
        benchmark::DoNotOptimize(image.constBits());
    }
}
