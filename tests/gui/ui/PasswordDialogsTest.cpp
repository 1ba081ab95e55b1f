#include "core/app/Password.h"
#include "core/platform/Message.h"
#include "gui/ui/DLOGChangeMotPasse.h"
#include "gui/ui/DLOGMotPasse.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kNouvelle = "Mot de passe non valable. Souhaitez-vous faire une nouvelle tentative ?";
const std::string kDerniere = "Mot de passe non valable. Souhaitez-vous faire une dernière tentative ?";

TEST(DLOGMotPasse, TriesAndAnswers) {
    const std::string digest = HashMotPasse("secret");
    const std::string digest15 = HashMotPasse("abcdefghijklmno");
    struct Case {
        const char* name;
        std::string stored;
        std::vector<std::string> entries;
        std::vector<MessageAnswer> answers;
        bool accepted;
        bool closed;
        std::vector<std::string> questions;
        bool migrate;
    };
    const Case cases[] = {
        {"no password configured accepts an empty entry", "", {""}, {}, true, true, {}, false},
        {"no password configured accepts anything", "", {"n'importe"}, {}, true, true, {}, false},
        {"digest accepts another letter case", digest, {"SeCrEt"}, {}, true, true, {}, false},
        {"old plain value accepted once, to be stored as a digest",
         "Secret",
         {"sECRET"},
         {},
         true,
         true,
         {},
         true},
        {"wrong entry, then No", digest, {"secrets"}, {MessageAnswer::no}, false, true, {kNouvelle}, false},
        {"wrong entry, then Yes and the right one",
         digest,
         {"x", "secret"},
         {MessageAnswer::yes},
         true,
         true,
         {kNouvelle},
         false},
        {"four wrong entries: the fourth ends without a question",
         digest,
         {"a", "b", "c", "d"},
         {MessageAnswer::yes, MessageAnswer::yes, MessageAnswer::yes},
         false,
         true,
         {kNouvelle, kNouvelle, kDerniere},
         false},
        {"wrong entry against a plain value",
         "Secret",
         {"autre"},
         {MessageAnswer::no},
         false,
         true,
         {kNouvelle},
         false},
        // The change dialog allows 15 characters: the entry dialog must take them all.
        {"fifteen characters", digest15, {"ABCDEFGHIJKLMNO"}, {}, true, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder recorder;
        for (MessageAnswer a : c.answers)
            recorder.QueueAnswer(a);
        CDLOGMotPasse dlg;
        dlg.SetExpectedPassword(c.stored);
        auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("1274"));
        ASSERT_NE(edit, nullptr);
        for (const std::string& entry : c.entries) {
            edit->setText(QString::fromStdString(entry));
            dlg.accept();
            if (dlg.result() == QDialog::Accepted) break;
        }
        EXPECT_EQ(dlg.IsAccepted(), c.accepted);
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.closed);
        EXPECT_EQ(recorder.Texts(), c.questions);
        EXPECT_EQ(dlg.NeedsMigration(), c.migrate);
        if (c.migrate) {
            EXPECT_EQ(dlg.TakeEntry(), c.entries.back());
        }
        EXPECT_TRUE(edit->text().isEmpty()) << "the entry stays in the field";
    }
}

TEST(DLOGMotPasse, FieldIsMaskedAndShowsTheCallersMessage) {
    CDLOGMotPasse dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Saisie du mot de passe"));
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("1274"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->maxLength(), 15);
    dlg.SetMessage(QStringLiteral("L'ancien mot de passe est nécessaire avant de pouvoir le changer."));
    auto* label = dlg.findChild<QLabel*>(QStringLiteral("1282"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(),
              QStringLiteral("L'ancien mot de passe est nécessaire avant de pouvoir le changer."));
    EXPECT_EQ(dlg.GetHelpContext(), 4000);
}

TEST(DLOGMotPasse, CancelLeavesTheFlagDown) {
    CDLOGMotPasse dlg;
    dlg.SetExpectedPassword("");
    dlg.findChild<QLineEdit*>(QStringLiteral("1274"))->setText(QStringLiteral("x"));
    dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.IsAccepted());
}

TEST(DLOGChangeMotPasse, TriesAndAnswers) {
    const std::string kDiffer =
        "Le mot de passe de confirmation doit être identique au nouveau mot de passe. "
        "Souhaitez-vous faire une nouvelle tentative ?";
    const std::string kLast =
        "Les deux mots de passe doivent être identiques. Souhaitez-vous faire une dernière tentative ?";
    using Pair = std::pair<std::string, std::string>;
    struct Case {
        const char* name;
        std::vector<Pair> entries;
        std::vector<MessageAnswer> answers;
        bool confirmed;
        bool closed;
        std::vector<std::string> messages;
        std::string expectedPassword;
    };
    const Case cases[] = {
        {"equal entries", {{"Nouveau1", "Nouveau1"}}, {}, true, true, {}, "Nouveau1"},
        {"letter case counts", {{"Abc", "abc"}}, {MessageAnswer::no}, false, true, {kDiffer}, ""},
        {"second try equal",
         {{"abc", "abd"}, {"abc", "abc"}},
         {MessageAnswer::yes},
         true,
         true,
         {kDiffer},
         "abc"},
        {"four differing tries",
         {{"a", "b"}, {"a", "c"}, {"a", "d"}, {"a", "e"}},
         {MessageAnswer::yes, MessageAnswer::yes, MessageAnswer::yes},
         false,
         true,
         {kDiffer, kDiffer, kLast},
         ""},
        // An empty password would open the teacher mode to anyone: refused, the dialog stays open.
        {"two empty entries", {{"", ""}}, {}, false, false, {kMessageMotPasseVide}, ""},
        {"fifteen characters",
         {{"abcdefghijklmno", "abcdefghijklmno"}},
         {},
         true,
         true,
         {},
         "abcdefghijklmno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder recorder;
        for (MessageAnswer a : c.answers)
            recorder.QueueAnswer(a);
        CDLOGChangeMotPasse dlg;
        auto* fresh = dlg.findChild<QLineEdit*>(QStringLiteral("1281"));
        auto* confirmation = dlg.findChild<QLineEdit*>(QStringLiteral("1282"));
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(confirmation, nullptr);
        EXPECT_EQ(fresh->echoMode(), QLineEdit::Password);
        EXPECT_EQ(confirmation->echoMode(), QLineEdit::Password);
        for (const auto& [n, k] : c.entries) {
            fresh->setText(QString::fromStdString(n));
            confirmation->setText(QString::fromStdString(k));
            dlg.accept();
            if (dlg.result() == QDialog::Accepted) break;
        }
        EXPECT_EQ(dlg.IsConfirmed(), c.confirmed);
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.closed);
        EXPECT_EQ(recorder.Texts(), c.messages);
        EXPECT_EQ(dlg.TakeNewPassword(), c.expectedPassword);
    }
}

TEST(DLOGChangeMotPasse, FieldsStopAtFifteenCharacters) {
    CDLOGChangeMotPasse dlg;
    auto* fresh = dlg.findChild<QLineEdit*>(QStringLiteral("1281"));
    fresh->setText(QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(fresh->text(), QStringLiteral("abcdefghijklmno"));
    EXPECT_EQ(dlg.GetHelpContext(), 4010);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Changement du mot de passe"));
}

} // namespace
