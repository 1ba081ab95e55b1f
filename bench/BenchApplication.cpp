#include "BenchApplication.h"

#include "gui/shell/ApplicationMolvaria.h"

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
    // Never destroyed: at exit, Qt's own statics are gone before a static application's children would be.
    static CApplicationMolvaria& instance = *new CApplicationMolvaria(argc, argv);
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

class Appel : public QObject {
public:
    explicit Appel(const std::function<void()>& f) : m_f(f) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        m_f();
        return true;
    }

private:
    const std::function<void()>& m_f;
};

} // namespace

void DansUnEvenement(const std::function<void()>& f) {
    BenchApplication();
    Appel appel(f);
    QEvent evenement(QEvent::User);
    QCoreApplication::sendEvent(&appel, &evenement);
}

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
