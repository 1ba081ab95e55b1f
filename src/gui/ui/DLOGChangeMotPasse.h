#pragma once

#include "gui/ui/ADDialog.h"

#include <string>

class QLineEdit;

// Asks for a new teacher password twice. It ends with OK when both entries are equal (IsConfirmed) and
// when the user gave up after entries that differ; an empty password is refused.
class CDLOGChangeMotPasse : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 193;
    static constexpr int kHelpContext = 4010;
    static constexpr int kMaxLength = 15;

    explicit CDLOGChangeMotPasse(QWidget* parent = nullptr);
    ~CDLOGChangeMotPasse() override;

    bool IsConfirmed() const { return m_confirmed; }
    int GetAttempt() const { return m_attempt; }
    // The confirmed password, given once and then forgotten.
    std::string TakeNewPassword();

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_confirmed = false;
    int m_attempt = 1;
    std::string m_newPassword;
    QLineEdit* m_new;
    QLineEdit* m_confirmation;
};
