#include "BenchApplication.h"

#include "core/numeric/EtatVectoriel.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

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

void MesurerRendu(benchmark::State& state, QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
    for (auto _ : state) {
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
