#pragma once

#include <functional>

class QApplication;
class QWidget;

namespace benchmark {
class State;
}

// The one QApplication of the benchmark binary, made on first use; it honours QT_QPA_PLATFORM and runs
// offscreen by default.
QApplication& BenchApplication();

// Runs `f` from inside an event that the application dispatches, as the program runs all its toolkit code:
// what that code leaves in the processor's state is then cleared as it is after every command.
void DansUnEvenement(const std::function<void()>& f);

// Times the widget repainted onto an image as the screen would repaint it; the first paint, which lays the
// widget out, is not timed.
void MesurerRendu(benchmark::State& state, QWidget& widget);
