#pragma once

class QApplication;

// The one QApplication of the benchmark binary, made on first use; it honours QT_QPA_PLATFORM and runs
// offscreen by default.
QApplication& BenchApplication();
