#include "gui/platform/MessageBoxHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MessageBoxHandler, FrenchButtonsGiveTheirAnswers) {
    struct Case {
        const char* name;
        MessageKind kind;
        const char* click;
        MessageAnswer expected;
        QStringList buttons;
    };
    const Case cases[] = {
        {"information", MessageKind::information, "OK", MessageAnswer::ok, {"OK"}},
        {"error", MessageKind::error, "OK", MessageAnswer::ok, {"OK"}},
        {"question yes", MessageKind::question, "Oui", MessageAnswer::yes, {"Oui", "Non"}},
        {"question no", MessageKind::question, "Non", MessageAnswer::no, {"Oui", "Non"}},
        {"cancel", MessageKind::questionCancel, "Annuler", MessageAnswer::cancel, {"Oui", "Non", "Annuler"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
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
    }
}
