#pragma once

#include "gui/ui/ADDialog.h"

#include <string>

class QLabel;
class QLineEdit;

// Asks for the teacher password, with four tries at most. The dialog ends with OK both when the entry was
// accepted and when the user gave up after a wrong entry: only IsAccepted tells them apart.
class CDLOGMotPasse : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 192;
    static constexpr int kHelpContext = 4000;
    // As long as the change dialog allows, so that every stored password can be typed.
    static constexpr int kMaxLength = 15;

    explicit CDLOGMotPasse(QWidget* parent = nullptr);
    ~CDLOGMotPasse() override;

    // The stored value: a digest, an old plain value, or empty when no password was ever set.
    void SetExpectedPassword(const std::string& stored) { m_expected = stored; }
    void SetMessage(const QString& message);

    bool IsAccepted() const { return m_accepted; }
    int GetAttempt() const { return m_attempt; }
    // True when the stored value should be replaced at once by the digest of the accepted entry.
    bool NeedsMigration() const { return m_migrate; }
    // The accepted entry, given once and then forgotten.
    std::string TakeEntry();

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_accepted = false;
    bool m_migrate = false;
    std::string m_expected;
    std::string m_entry;
    int m_attempt = 1;
    QLabel* m_messageLabel;
    QLineEdit* m_edit;
};
