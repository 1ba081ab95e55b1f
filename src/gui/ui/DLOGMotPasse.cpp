#include "gui/ui/DLOGMotPasse.h"

#include "core/app/Password.h"
#include "core/platform/Message.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char* const kDefaultMessage =
    "Un mot de passe est nécessaire pour passer du mode élève au mode professeur.";

// The question after a wrong entry; null after the fourth, which ends the dialog.
const char* retryQuestion(int attempt) {
    if (attempt <= 2) return "Mot de passe non valable. Souhaitez-vous faire une nouvelle tentative ?";
    if (attempt == 3) return "Mot de passe non valable. Souhaitez-vous faire une dernière tentative ?";
    return nullptr;
}

void wipe(std::string& s) {
    std::fill(s.begin(), s.end(), '\0');
    s.clear();
}
} // namespace

CDLOGMotPasse::CDLOGMotPasse(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Saisie du mot de passe"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_messageLabel = new QLabel(QString::fromUtf8(kDefaultMessage), this);
    m_messageLabel->setObjectName(QStringLiteral("1282"));
    m_messageLabel->setWordWrap(true);
    content->addWidget(m_messageLabel);
    auto* form = new QFormLayout;
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("1274"));
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setMaxLength(kMaxLength);
    form->addRow(QStringLiteral("Mot de passe :"), m_edit);
    content->addLayout(form);
    AddHelpButton();
    AddOkButton();
    AddCancelButton();
    setMinimumWidth(360);
}

CDLOGMotPasse::~CDLOGMotPasse() {
    wipe(m_entry);
}

void CDLOGMotPasse::SetMessage(const QString& message) {
    m_messageLabel->setText(message);
}

std::string CDLOGMotPasse::TakeEntry() {
    std::string entry = std::move(m_entry);
    m_entry.clear();
    return entry;
}

void CDLOGMotPasse::showEvent(QShowEvent* event) {
    CADDialog::showEvent(event);
    m_edit->setFocus();
}

void CDLOGMotPasse::accept() {
    std::string entry = m_edit->text().toStdString();
    if (m_edit->text().size() > kMaxLength) {
        ShowMessage("Entrez au plus 15 caractères.", MessageKind::warning);
        wipe(entry);
        return;
    }
    bool migrate = false;
    if (VerifieMotPasse(m_expected, entry, migrate)) {
        m_accepted = true;
        m_migrate = migrate;
        m_entry = std::move(entry);
        m_edit->clear();
        QDialog::accept();
        return;
    }
    wipe(entry);
    m_accepted = false;
    const char* question = retryQuestion(m_attempt);
    if (question && ShowMessage(question, MessageKind::question) == MessageAnswer::yes) {
        ++m_attempt;
        return;
    }
    m_edit->clear();
    QDialog::accept();
}
