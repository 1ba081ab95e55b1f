/*
 * Measures machine stack use as the distance between the frame address at construction and the one
 * now, whichever way the stack grows.
 */
#include "core/calculator/ScriptRun.h"

ScriptRun::ScriptRun(ScriptFrame& frame, const ScriptRunOptions& options)
    : m_frame(frame), m_options(options), m_budget(options.maxSteps),
      m_stackBase(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))) {}

std::size_t ScriptRun::NativeStackUsed() const {
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return here > m_stackBase ? here - m_stackBase : m_stackBase - here;
}
