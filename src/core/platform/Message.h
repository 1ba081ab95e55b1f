#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Model code reports to the user through ShowMessage; the gui installs a handler showing a message box,
// tests install a MessageRecorder. Without a handler, messages go to stderr and questions get their
// default answer ("Non" for a warning question).
enum class MessageKind {
    information,
    warning,
    error,
    question,        // Oui / Non
    questionCancel,  // Oui / Non / Annuler
    questionWarning, // Oui / Non with "Non" as the default answer: deletions
    questionReplace, // Oui / Annuler with "Annuler" as the default answer: replacing what the user made
};

constexpr bool IsQuestion(MessageKind kind) {
    return kind == MessageKind::question || kind == MessageKind::questionCancel ||
           kind == MessageKind::questionWarning || kind == MessageKind::questionReplace;
}

enum class MessageAnswer { ok, yes, no, cancel };

using MessageHandler = std::function<MessageAnswer(const std::string& text, MessageKind kind)>;

// Returns the handler it replaces.
MessageHandler SetMessageHandler(MessageHandler handler);
MessageAnswer ShowMessage(const std::string& text, MessageKind kind = MessageKind::information);

// Records every message while it lives and answers questions from a queue (default: yes).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void QueueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
    const std::vector<std::pair<std::string, MessageKind>>& Messages() const { return m_messages; }
    std::vector<std::string> Texts() const;
    bool Contains(const std::string& text) const;
    void Clear() { m_messages.clear(); }

private:
    MessageHandler m_previous;
    std::vector<std::pair<std::string, MessageKind>> m_messages;
    std::deque<MessageAnswer> m_answers;
};
