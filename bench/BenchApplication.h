#pragma once

class QApplication;
class QWidget;

namespace benchmark {
class State;
}

// The one QApplication of the benchmark binary, made on first use; it honours QT_QPA_PLATFORM and runs
// offscreen by default.
QApplication& BenchApplication();

// Times the widget repainted onto an image as the screen would repaint it; the first paint, which lays the
// widget out, is not timed.
void MesurerRendu(benchmark::State& state, QWidget& widget);
