/*
 * Holds one process-wide flag; calls do not nest, the last value set wins.
 */
#include "core/app/AppState.h"

namespace {
bool g_loading = false;
}

bool IsAppLoading() {
    return g_loading;
}
void SetAppLoading(bool loading) {
    g_loading = loading;
}
