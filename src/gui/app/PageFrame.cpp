#include "gui/app/PageFrame.h"

namespace {
CPageApplication* g_application = nullptr;
} // namespace

CPageApplication* CPageApplication::Get() {
    return g_application;
}

void CPageApplication::Register(CPageApplication* application) {
    g_application = application;
}
