/*
 * Switches the frame between student and teacher mode and changes the teacher's password, with a
 * script in place of the user. A test fills m_steps, queues the message answers, installs runner()
 * and then picks a mode or runs the command. The runner uses one Step for each dialog and notes
 * the dialog's class and what the mode box read. The mode and the stored password live outside the
 * frame, so the tests set them before they act.
 */
#include "core/app/Options.h"
#include "core/app/Password.h"
#include "core/platform/DaoDatabase.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/ui/DLOGChangeMotPasse.h"
#include "gui/ui/DLOGMotPasse.h"
#include "gui/ui/DialogRunner.h"

#include <QLineEdit>

#include <deque>
#include <functional>

namespace {

// Answers the frame's dialogs in order: each step fills the dialog's fields and presses a button.
struct Step {
    enum class Button { ok, cancel };
    QStringList fields; // password entry, or new password and confirmation
    Button button = Button::ok;
};

class FrameModeTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        useRecordingPages();
        // Study code 10 is shown on page 341. It has to be shown before the lookup, because at()
        // throws if the page has not been made.
        m_frame->ShowStudyPage(10);
        m_page = m_recording.at(341);
    }
    // Runs the dialogs the frame opens with the steps given, and records which dialogs came.
    DialogRunner runner() {
        return [this](QDialog& dialog) {
            m_dialogs << dialog.metaObject()->className();
            m_boxWhileAsked << m_frame->GetModeBox()->currentText();
            // A dialog with no step left is rejected, so an unexpected one does not block the
            // test; it has already been noted in m_dialogs and shows up in the comparison.
            if (m_steps.empty()) return static_cast<int>(QDialog::Rejected);
            Step step = m_steps.front();
            m_steps.pop_front();
            // The entry fields are found by object name. The password dialog has one; the other
            // dialog has the new password, then its confirmation.
            QStringList ids =
                qobject_cast<CDLOGMotPasse*>(&dialog) ? QStringList{"1274"} : QStringList{"1281", "1282"};
            // Stops at the shorter of the two lists, so a step may give fewer entries than the
            // dialog has fields.
            for (int i = 0; i < ids.size() && i < step.fields.size(); ++i)
                dialog.findChild<QLineEdit*>(ids[i])->setText(step.fields[i]);
            // The fields are filled before cancelling, so a right password in a cancelled dialog
            // must still have no effect.
            if (step.button == Step::Button::cancel) {
                dialog.reject();
                return static_cast<int>(QDialog::Rejected);
            }
            // A dialog that stays open after "Valider" is then cancelled, as a user would.
            dialog.accept();
            if (dialog.result() != QDialog::Accepted) dialog.reject();
            return dialog.result();
        };
    }
    // Writes the value as it is into the default profile's row, without making a digest. An empty
    // value stands for no password.
    void storePlain(const std::string& value) {
        m_options.Execute("UPDATE [General] SET [MotPasse] = ? WHERE [Identificateur] = ?",
                          {CDaoParam(CDaoValue(value)), CDaoParam(CDaoValue(std::string(kProfilDefaut)))});
    }
    // Sets the box and then calls the handler directly. Index and mode go together: 0 is the
    // teacher, 1 the student.
    void chooseMode(int index) {
        m_frame->GetModeBox()->setCurrentIndex(index);
        m_frame->OnModeChange();
    }

    std::deque<Step> m_steps;
    QStringList m_dialogs;
    QStringList m_boxWhileAsked; // what the mode box read while each dialog was open
    // Page 341; its hints show whether the frame passed a mode change on to its pages.
    RecordingPage* m_page = nullptr;
};

TEST_F(FrameModeTest, SwitchingBetweenStudentAndTeacher) {
    ASSERT_TRUE(SetOptionMotPasse(HashMotPasse("Secret")));
    struct Case {
        const char* name;
        int startMode;
        int chosen;
        std::vector<Step> steps;
        std::vector<MessageAnswer> answers;
        int expectedMode;
        QStringList expectedDialogs;
    };
    // In the "another try" row, answering yes leaves the same dialog open with the wrong entry.
    // The runner then cancels it, so one dialog is noted, not two, and the mode stays that of the
    // student.
    const Case cases[] = {
        {"student without a password", kModeProf, 1, {}, {}, kModeEleve, {}},
        {"teacher with the right password, any letter case",
         kModeEleve,
         0,
         {{{"sECRET"}}},
         {},
         kModeProf,
         {"CDLOGMotPasse"}},
        {"wrong password, no further try",
         kModeEleve,
         0,
         {{{"faux"}}},
         {MessageAnswer::no},
         kModeEleve,
         {"CDLOGMotPasse"}},
        {"wrong password, another try, then cancel",
         kModeEleve,
         0,
         {{{"faux"}}},
         {MessageAnswer::yes},
         kModeEleve,
         {"CDLOGMotPasse"}},
        {"password dialog cancelled",
         kModeEleve,
         0,
         {{{"secret"}, Step::Button::cancel}},
         {},
         kModeEleve,
         {"CDLOGMotPasse"}},
        {"teacher staying teacher", kModeProf, 0, {}, {}, kModeProf, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUserMode(c.startMode);
        // The mode and the box are set separately; they must agree before the choice, since the
        // box is expected to go back to this mode if the change fails.
        m_frame->SetModeSelection(c.startMode);
        m_steps.assign(c.steps.begin(), c.steps.end());
        m_dialogs.clear();
        m_boxWhileAsked.clear();
        m_page->hints.clear();
        // Made anew in each round, so an answer left unused does not reach the next one.
        MessageRecorder recorder;
        for (MessageAnswer a : c.answers)
            recorder.QueueAnswer(a);
        ScopedDialogRunner scoped(runner());
        chooseMode(c.chosen);
        EXPECT_EQ(GetUserMode(), c.expectedMode);
        EXPECT_EQ(m_frame->GetModeBox()->currentIndex(), c.expectedMode) << "the box shows the mode";
        EXPECT_EQ(m_dialogs, c.expectedDialogs);
        // The password is asked for while the mode in force is still the one shown.
        for (const QString& shown : m_boxWhileAsked)
            EXPECT_EQ(shown, c.startMode == kModeEleve ? QStringLiteral("Elève") : QStringLiteral("Prof."));
        // One hint comes whatever the outcome, even when the dialog is cancelled or the mode was
        // already the right one.
        EXPECT_EQ(m_page->hints, std::vector<int>{kHintModeUtilisateur});
        EXPECT_EQ(m_frame->IsCommandEnabled(ID_CHANGE_MOT_PASSE), c.expectedMode == kModeProf);
    }
}

TEST_F(FrameModeTest, OldPlainPasswordIsStoredAsADigestOnceAccepted) {
    storePlain("Ancien");
    SetUserMode(kModeEleve);
    m_frame->SetModeSelection(kModeEleve);
    m_steps = {{{"ANCIEN"}}};
    ScopedDialogRunner scoped(runner());
    chooseMode(0);
    EXPECT_EQ(GetUserMode(), kModeProf);
    const std::string stored = GetOptionMotPasse();
    EXPECT_TRUE(EstDigestMotPasse(stored));
    // Starts as true, so that false afterwards is known to come from VerifieMotPasse(): a digest
    // needs no further conversion.
    bool migrate = true;
    EXPECT_TRUE(VerifieMotPasse(stored, "ancien", migrate));
    EXPECT_FALSE(migrate);
}

TEST_F(FrameModeTest, WithoutAPasswordTheTeacherChoosesOneFirst) {
    struct Case {
        const char* name;
        int startMode;
        int chosen;
        std::vector<Step> steps;
        int expectedMode;
        bool stored;
    };
    // An empty new password is refused and the dialog stays open, so the runner cancels it: the
    // mode stays and nothing is stored. Choosing a password on the way back to teacher mode lets
    // the user in without a second dialog.
    const Case cases[] = {
        {"to student mode, password chosen", kModeProf, 1, {{{"Classe", "Classe"}}}, kModeEleve, true},
        {"to student mode, cancelled", kModeProf, 1, {{{"Classe", "Classe"}, Step::Button::cancel}}, kModeProf,
         false},
        {"to student mode, empty password refused", kModeProf, 1, {{{"", ""}}}, kModeProf, false},
        {"back to teacher mode: an empty entry is no key", kModeEleve, 0, {{{"Classe", "Classe"}}}, kModeProf,
         true},
        {"back to teacher mode, cancelled", kModeEleve, 0, {{{"", ""}, Step::Button::cancel}}, kModeEleve, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier round may have stored a password, and each row starts without one.
        storePlain("");
        SetUserMode(c.startMode);
        m_frame->SetModeSelection(c.startMode);
        m_steps.assign(c.steps.begin(), c.steps.end());
        m_dialogs.clear();
        MessageRecorder recorder;
        ScopedDialogRunner scoped(runner());
        chooseMode(c.chosen);
        EXPECT_EQ(GetUserMode(), c.expectedMode);
        EXPECT_EQ(m_frame->GetModeBox()->currentIndex(), c.expectedMode);
        EXPECT_EQ(m_dialogs, QStringList{"CDLOGChangeMotPasse"});
        bool migrate = false;
        const std::string stored = GetOptionMotPasse();
        // The digest is checked first, so a value that is not one counts as not stored. "Classe"
        // was entered and "classe" is accepted, since letter case does not count.
        EXPECT_EQ(EstDigestMotPasse(stored) && VerifieMotPasse(stored, "classe", migrate), c.stored);
        EXPECT_EQ(stored.empty(), !c.stored);
    }
}

TEST_F(FrameModeTest, ChangingThePassword) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<MessageAnswer> answers;
        std::string newPassword; // empty: the old one stays
        QStringList expectedDialogs;
        std::vector<std::string> messages;
    };
    // The first step answers the dialog for the old password, the second the one for the new. With
    // a wrong old password the second dialog never opens. The confirmation must match letter for
    // letter, so "nouveau" is refused for "Nouveau", although case is ignored when a password is
    // checked later.
    const Case cases[] = {
        {"old password, then the new one twice",
         {{{"secret"}}, {{"Nouveau", "Nouveau"}}},
         {},
         "Nouveau",
         {"CDLOGMotPasse", "CDLOGChangeMotPasse"},
         {}},
        {"wrong old password",
         {{{"faux"}}},
         {MessageAnswer::no},
         "",
         {"CDLOGMotPasse"},
         {"Mot de passe non valable. Souhaitez-vous faire une nouvelle tentative ?"}},
        {"confirmation differs",
         {{{"secret"}}, {{"Nouveau", "nouveau"}}},
         {MessageAnswer::no},
         "",
         {"CDLOGMotPasse", "CDLOGChangeMotPasse"},
         {"Le mot de passe de confirmation doit être identique au nouveau mot de passe. Souhaitez-vous faire "
          "une nouvelle tentative ?"}},
        {"change cancelled",
         {{{"secret"}}, {{"Nouveau", "Nouveau"}, Step::Button::cancel}},
         {},
         "",
         {"CDLOGMotPasse", "CDLOGChangeMotPasse"},
         {}},
        {"empty new password refused",
         {{{"secret"}}, {{"", ""}}},
         {},
         "",
         {"CDLOGMotPasse", "CDLOGChangeMotPasse"},
         {kMessageMotPasseVide}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row replaces the password, so "secret" is put back before each one.
        ASSERT_TRUE(SetOptionMotPasse(HashMotPasse("secret")));
        m_steps.assign(c.steps.begin(), c.steps.end());
        m_dialogs.clear();
        MessageRecorder recorder;
        for (MessageAnswer a : c.answers)
            recorder.QueueAnswer(a);
        {
            ScopedDialogRunner scoped(runner());
            m_frame->ExecuteCommand(ID_CHANGE_MOT_PASSE);
        }
        EXPECT_EQ(m_dialogs, c.expectedDialogs);
        EXPECT_EQ(recorder.Texts(), c.messages);
        const std::string stored = GetOptionMotPasse();
        bool migrate = false;
        EXPECT_TRUE(EstDigestMotPasse(stored)) << "never stored in the clear";
        // An empty newPassword means that the change must have failed, and the old password must
        // still open the teacher mode.
        EXPECT_TRUE(VerifieMotPasse(stored, c.newPassword.empty() ? "secret" : c.newPassword, migrate));
        EXPECT_EQ(stored.find("Nouveau"), std::string::npos);
    }
    // The search respects letter case, so the word "nouveau" in the confirmation message would not
    // count as a match.
    EXPECT_EQ(logText().find("Nouveau"), std::string::npos) << "no password in the log";
}

TEST_F(FrameModeTest, PasswordChangeIsForTeachersOnly) {
    SetUserMode(kModeEleve);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_CHANGE_MOT_PASSE));
    ScopedDialogRunner scoped(runner());
    // Calls the handler directly, past the disabled command, so the handler has to refuse on its
    // own. A dialog would be noted in m_dialogs even though no step is given.
    m_frame->OnChangeMotPasse();
    EXPECT_TRUE(m_dialogs.isEmpty());
}

} // namespace
