/*
 * Checks the two entries of a new password and keeps the result until the caller takes it. Each OK
 * goes through accept, which refuses an empty password, stores a matching pair, or asks whether to
 * try again. m_attempt counts the retries and picks the question. Since giving up also closes the
 * dialog as accepted, the caller has to look at IsConfirmed before calling TakeNewPassword.
 */
#include "gui/ui/DLOGChangeMotPasse.h"

#include "core/app/Password.h"
#include "core/platform/Message.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char* retryQuestion(int attempt) {
    // Mismatches 1 to 3 each get a question; for the fourth there is none, and accept closes the
    // dialog.
    if (attempt <= 2)
        return "Le mot de passe de confirmation doit être identique au nouveau mot de passe. Souhaitez-vous "
               "faire une nouvelle tentative ?";
    if (attempt == 3)
        return "Les deux mots de passe doivent être identiques. Souhaitez-vous faire une dernière tentative "
               "?";
    return nullptr;
}

QLineEdit* passwordField(QWidget* parent, const char* id, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(maxLength);
    return edit;
}
} // namespace

CDLOGChangeMotPasse::CDLOGChangeMotPasse(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Changement du mot de passe"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    auto* form = new QFormLayout;
    m_new = passwordField(this, "1281", kMaxLength);
    m_confirmation = passwordField(this, "1282", kMaxLength);
    form->addRow(QStringLiteral("Nouveau mot de passe :"), m_new);
    form->addRow(QStringLiteral("Confirmation du mot de passe :"), m_confirmation);
    content->addLayout(form);
    AddHelpButton();
    AddOkButton();
    AddCancelButton();
    setMinimumWidth(360);
}

CDLOGChangeMotPasse::~CDLOGChangeMotPasse() {
    std::fill(m_newPassword.begin(), m_newPassword.end(), '\0');
}

std::string CDLOGChangeMotPasse::TakeNewPassword() {
    std::string value = std::move(m_newPassword);
    // A moved-from string has unspecified content; clearing it makes a second call return an empty
    // password.
    m_newPassword.clear();
    return value;
}

void CDLOGChangeMotPasse::showEvent(QShowEvent* event) {
    CADDialog::showEvent(event);
    m_new->setFocus();
}

void CDLOGChangeMotPasse::accept() {
    const QString entered = m_new->text();
    const QString confirmation = m_confirmation->text();
    if (entered == confirmation) {
        if (entered.isEmpty()) {
            // An empty password would open the teacher mode to everyone.
            ShowMessage(kMessageMotPasseVide, MessageKind::warning);
            // The dialog stays open and the attempt is not counted.
            return;
        }
        m_confirmed = true;
        m_newPassword = entered.toStdString();
        m_new->clear();
        m_confirmation->clear();
        QDialog::accept();
        return;
    }
    m_confirmed = false;
    const char* question = retryQuestion(m_attempt);
    // On yes both fields keep their text for correction. Any other answer falls through to the
    // end, with nothing stored.
    if (question && ShowMessage(question, MessageKind::question) == MessageAnswer::yes) {
        ++m_attempt;
        return;
    }
    m_new->clear();
    m_confirmation->clear();
    QDialog::accept();
}
