/*
 * Runs a command that opens a modal message box, answers the box with Return and gives back what
 * it displayed. The zero-delay timer is started before the command, so it fires inside the box's
 * own event loop, while the command is still waiting for its answer.
 */
#pragma once

#include "core/platform/Message.h"
#include "gui/platform/MessageBoxHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// The question a command shows on the screen, as read by the person who answers it with Enter.
struct QuestionAffichee {
    QString texte;
    QString defaut;
    QStringList boutons; // sorted
};

inline QuestionAffichee RepondueParEntree(const std::function<void()>& commande) {
    const MessageHandler precedent = InstallMessageBoxHandler();
    QuestionAffichee question;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question.texte = box->text();
        if (box->defaultButton()) question.defaut = box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons())
            question.boutons << b->text();
        QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &entree);
    });
    commande();
    SetMessageHandler(precedent);
    // Button order differs between platforms, so the texts are sorted to make them comparable.
    question.boutons.sort();
    return question;
}
