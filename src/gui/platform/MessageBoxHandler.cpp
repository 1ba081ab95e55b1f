#include "gui/platform/MessageBoxHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

MessageAnswer ShowMessageBox(const std::string& text, MessageKind kind) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Molvaria"));
    box.setText(QString::fromStdString(text));
    switch (kind) {
    case MessageKind::information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::warning:
    case MessageKind::questionWarning:
    case MessageKind::questionReplace:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::question:
    case MessageKind::questionCancel:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (!IsQuestion(kind)) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return MessageAnswer::ok;
    }
    QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* no =
        kind == MessageKind::questionReplace ? nullptr : box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (kind == MessageKind::questionCancel || kind == MessageKind::questionReplace) {
        cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(no);
    }
    box.setDefaultButton(kind == MessageKind::questionWarning ? no : kind == MessageKind::questionReplace ? cancel : yes);
    box.exec();
    if (box.clickedButton() == yes) return MessageAnswer::yes;
    if (no && box.clickedButton() == no) return MessageAnswer::no;
    // Closing the box is a refusal: "Annuler" where it exists, else "Non".
    return cancel ? MessageAnswer::cancel : MessageAnswer::no;
}

MessageHandler InstallMessageBoxHandler() {
    return SetMessageHandler(ShowMessageBox);
}
