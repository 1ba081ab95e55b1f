/*
 * Wraps event dispatch so that each event is counted, then delivered between two calls to
 * LibererEtatAvx.
 */
#include "gui/app/ApplicationMolvaria.h"

#include "core/numeric/EtatVectoriel.h"

#include <atomic>

namespace {
// Threads with their own event loop dispatch through notify too.
std::atomic<unsigned long long> nbEvenements{0};
} // namespace

CApplicationMolvaria::CApplicationMolvaria(int& argc, char** argv) : QApplication(argc, argv) {
    LibererEtatAvx();
}

bool CApplicationMolvaria::notify(QObject* receiver, QEvent* event) {
    // Relaxed order is enough, as the count guards no other data. Counting precedes delivery, so
    // nested events follow their parent.
    nbEvenements.fetch_add(1, std::memory_order_relaxed);
    LibererEtatAvx();
    const bool traite = QApplication::notify(receiver, event);
    LibererEtatAvx();
    return traite;
}

unsigned long long CApplicationMolvaria::GetNbEvenements() {
    return nbEvenements.load(std::memory_order_relaxed);
}
