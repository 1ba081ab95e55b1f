#pragma once

#include <QApplication>

// The program's QApplication. Toolkit code (painting above all) may return with the upper halves of the
// vector registers in use, which makes every later scalar exp or pow of the models many times slower; every
// event the application dispatches therefore starts and ends with that state cleared, so that whatever a
// command computes starts clean, even after a nested repaint.
class CApplicationMolvaria : public QApplication {
    Q_OBJECT
public:
    CApplicationMolvaria(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Events dispatched through notify since the start of the process.
    static unsigned long long GetNbEvenements();
};
