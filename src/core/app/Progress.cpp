#include "core/app/Progress.h"

#include <utility>

namespace {
CProgressSink* g_progressSink = nullptr;
} // namespace

CProgressSink* GetProgressSink() {
    return g_progressSink;
}

CProgressSink* SetProgressSink(CProgressSink* sink) {
    return std::exchange(g_progressSink, sink);
}
