/*
 * Keeps one process-wide sink and a held flag; ShowProgress updates the flag before forwarding, so
 * a sink that calls ProgressHeld sees the new state.
 */
#include "core/app/Progress.h"

#include <utility>

namespace {
CProgressSink* g_progressSink = nullptr;
bool g_held = false;
} // namespace

CProgressSink* GetProgressSink() {
    return g_progressSink;
}

CProgressSink* SetProgressSink(CProgressSink* sink) {
    return std::exchange(g_progressSink, sink);
}

void ShowProgress(int position, int range, bool held) {
    // Only a negative position clears the flag; a report with held false leaves it unchanged.
    if (position < 0)
        g_held = false;
    else if (held)
        g_held = true;
    if (g_progressSink) g_progressSink->SetProgress(position, range);
}

bool ProgressHeld() {
    return g_held;
}
