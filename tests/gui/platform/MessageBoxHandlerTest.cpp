/*
 * Checks the modal message boxes by what a user would read and click. ShowMessageBox does not
 * return until its box closes, so each test first queues a zero-delay timer; the timer fires in
 * the box's own event loop, finds the box as the active modal widget, looks at it and clicks a
 * button, which lets the call return. What the timer saw comes back through locals captured by
 * reference.
 */
#include "gui/platform/MessageBoxHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MessageBoxHandler, FrenchButtonsGiveTheirAnswers) {
    struct Case {
        const char* name;
        MessageKind kind;
        const char* click;
        MessageAnswer expected;
        QStringList buttons;
        const char* defaultButton = "";
    };
    const Case cases[] = {
        {"information", MessageKind::information, "OK", MessageAnswer::ok, {"OK"}},
        {"error", MessageKind::error, "OK", MessageAnswer::ok, {"OK"}},
        {"question yes", MessageKind::question, "Oui", MessageAnswer::yes, {"Oui", "Non"}, "Oui"},
        {"question no", MessageKind::question, "Non", MessageAnswer::no, {"Oui", "Non"}},
        {"cancel", MessageKind::questionCancel, "Annuler", MessageAnswer::cancel, {"Oui", "Non", "Annuler"}},
        // A deletion must not happen on a careless Enter.
        {"warning question", MessageKind::questionWarning, "Oui", MessageAnswer::yes, {"Oui", "Non"}, "Non"},
        // Replacing what the user made: no "Non" that could read as "keep both", and Enter keeps it.
        {"replace question", MessageKind::questionReplace, "Annuler", MessageAnswer::cancel, {"Oui", "Annuler"},
         "Annuler"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        QString defaultButton;
        QStringList buttons;
        // Queued before ShowMessageBox, since nothing after that call runs until the box is
        // closed. The captured locals outlive the callback, which runs inside the call.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            if (box->defaultButton()) defaultButton = box->defaultButton()->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            // A second loop, so that the click, which closes the box, comes after every text is
            // copied.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QLatin1String(c.click)) b->click();
        });
        EXPECT_EQ(ShowMessageBox("Impossible d'ouvrir la base Options", c.kind), c.expected);
        EXPECT_EQ(shown, QStringLiteral("Impossible d'ouvrir la base Options"));
        // Both lists are sorted: the test fixes which buttons there are, not the order in which
        // the box lists them.
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        // Rows without a default button, such as "question no", leave it unchecked.
        if (*c.defaultButton) {
            EXPECT_EQ(defaultButton, QString::fromLatin1(c.defaultButton));
        }
    }
}

// The failure of a save under a long name (up to the file system's 255 bytes) names the file: its path wraps at
// the box's edge instead of running past it, and reads as written.
TEST(MessageBoxHandler, LongNameSavedMessageStaysInsideTheBox) {
    // 251 letters and ".mvr" make a name of 255 bytes, with no space at which a line could break.
    const std::string text =
        "Erreur dans l'écriture des données sur le fichier spécifié\nImpossible d'enregistrer le fichier « "
        "/home/professeur/Documents/Chimie/Leçons de terminale/" +
        std::string(251, 'a') + ".mvr » : espace disque insuffisant";
    // An ASSERT in the lambda leaves the lambda alone; this flag shows the outer test that all the
    // checks were reached.
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The object name QMessageBox gives to the label of its text.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // Laid out as the label draws it.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000),
                                                                Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(needed.height(), label->height());
        EXPECT_TRUE(box->rect().contains(label->geometry()));
        EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
        // Zero-width spaces (U+200B) may be added as places to wrap; without them the text must be
        // the one passed in.
        EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), QString::fromStdString(text));
        checked = true;
        box->buttons().first()->click();
    });
    ShowMessageBox(text, MessageKind::error);
    EXPECT_TRUE(checked);
}
