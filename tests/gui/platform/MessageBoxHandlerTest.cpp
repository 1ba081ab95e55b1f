#include "gui/platform/MessageBoxHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            if (box->defaultButton()) defaultButton = box->defaultButton()->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QLatin1String(c.click)) b->click();
        });
        EXPECT_EQ(ShowMessageBox("Impossible d'ouvrir la base Options", c.kind), c.expected);
        EXPECT_EQ(shown, QStringLiteral("Impossible d'ouvrir la base Options"));
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        if (*c.defaultButton) {
            EXPECT_EQ(defaultButton, QString::fromLatin1(c.defaultButton));
        }
    }
}
