/*
 * Routes messages through a single process-wide handler, with stderr as the fallback while none is
 * set. A MessageRecorder puts its own handler in that slot and keeps the one it displaced, which
 * its destructor puts back. Nested recorders must therefore end in reverse order of creation.
 */
#include "core/platform/Message.h"

#include <algorithm>
#include <cstdio>

namespace {
MessageHandler& currentHandler() {
    static MessageHandler handler;
    return handler;
}
} // namespace

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}

MessageAnswer ShowMessage(const std::string& text, MessageKind kind) {
    if (const auto& handler = currentHandler()) return handler(text, kind);
    std::fprintf(stderr, "%s\n", text.c_str());
    return kind == MessageKind::question || kind == MessageKind::questionCancel ? MessageAnswer::yes
                                                                                : MessageAnswer::ok;
}

MessageRecorder::MessageRecorder() {
    m_previous = SetMessageHandler([this](const std::string& text, MessageKind kind) {
        m_messages.emplace_back(text, kind);
        // Plain notices return before the queue is touched, so queued answers are used up by
        // questions alone, in the order they were queued.
        if (!IsQuestion(kind)) return MessageAnswer::ok;
        if (m_answers.empty()) return MessageAnswer::yes;
        const MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageRecorder::~MessageRecorder() {
    SetMessageHandler(std::move(m_previous));
}

std::vector<std::string> MessageRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const auto& [text, kind] : m_messages)
        texts.push_back(text);
    return texts;
}

bool MessageRecorder::Contains(const std::string& text) const {
    return std::any_of(m_messages.begin(), m_messages.end(), [&](const auto& m) { return m.first == text; });
}
