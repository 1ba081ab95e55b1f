#include "gui/platform/MessageBoxHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString TexteSecable(const QString& text) {
    constexpr int kLongRun = 30;    // runs shorter than this wrap as words do
    constexpr int kPiece = 16;      // the longest piece left without a break in a long run
    constexpr QChar kBreak(0x200B); // zero-width space
    QString out;
    out.reserve(text.size() + text.size() / kPiece);
    int run = 0;   // characters since the last space
    int piece = 0; // characters since the last break opportunity
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace()) {
            run = piece = 0;
            out += c;
            continue;
        }
        // Never between the two halves of a character.
        if (run >= kLongRun && piece >= kPiece && !c.isLowSurrogate() && !c.isMark()) {
            out += kBreak;
            piece = 0;
        }
        out += c;
        ++run;
        ++piece;
        // A path breaks after its separators first.
        if (run >= kLongRun && (c == QLatin1Char('/') || c == QLatin1Char('\\'))) {
            out += kBreak;
            piece = 0;
        }
    }
    // Short runs are left as they were, so that most messages read exactly as written.
    return out;
}

MessageAnswer ShowMessageBox(const std::string& text, MessageKind kind) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Molvaria"));
    box.setText(TexteSecable(QString::fromStdString(text)));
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
