/*
 * Holds the one registered application, a borrowed pointer that is null outside its life, and
 * chooses the printer for a print or preview.
 */
#include "gui/app/PageFrame.h"

#include <QPrinter>

namespace {
CPageApplication* g_application = nullptr;
} // namespace

CPageApplication* CPageApplication::Get() {
    return g_application;
}

void CPageApplication::Register(CPageApplication* application) {
    g_application = application;
}

QPrinter& CPageApplication::Imprimante(std::unique_ptr<QPrinter>& propre) {
    if (QPrinter* printer = g_application ? g_application->printer() : nullptr) return *printer;
    // Made at the first need and reused later; the reference returned then lasts only as long as
    // the caller's pointer.
    if (!propre) propre = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *propre;
}
