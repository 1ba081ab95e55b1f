#include "gui/ui/DLOGMessageSimulation.h"

#include "core/app/UserMode.h"
#include "core/simulation/Simulation.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class UserModeScope {
public:
    explicit UserModeScope(int mode) : m_saved(GetUserMode()) { SetUserMode(mode); }
    ~UserModeScope() { SetUserMode(m_saved); }

private:
    int m_saved;
};

template <typename T> T* child(QDialog& dlg, const char* id) {
    return dlg.findChild<T*>(QString::fromLatin1(id));
}

TEST(DLOGMessageAlerte, ShownFlagRules) {
    struct Case {
        const char* name;
        bool tick;
        int result; // Accepted through "Fermer", Rejected through Esc or the close box
        int expectedFlag;
    };
    const Case cases[] = {
        {"Fermer with the box ticked stops the alert", true, QDialog::Accepted, 0},
        {"Fermer without the box", false, QDialog::Accepted, 1},
        {"Esc does not take the box over", true, QDialog::Rejected, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSimulation sim;
        sim.SetMessageAlerte("Attention au volume");
        int shown = 0;
        ScopedDialogRunner runner([&](QDialog& dlg) {
            ++shown;
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Attention !"));
            EXPECT_EQ(child<QPlainTextEdit>(dlg, "1303")->toPlainText(), QStringLiteral("Attention au volume"));
            child<QCheckBox>(dlg, "1319")->setChecked(c.tick);
            if (c.result == QDialog::Accepted)
                child<QPushButton>(dlg, "1")->click();
            else
                dlg.reject();
            return dlg.result();
        });
        EXPECT_TRUE(AfficherAlerteSimulation(sim));
        EXPECT_EQ(sim.GetAlerteAffichee(), c.expectedFlag);
        EXPECT_EQ(AfficherAlerteSimulation(sim), c.expectedFlag > 0) << "shown again only while the flag is set";
        EXPECT_EQ(shown, c.expectedFlag > 0 ? 2 : 1);
    }
    // A new message from the teacher shows again.
    CSimulation sim;
    sim.SetMessageAlerte("a");
    sim.SetAlerteAffichee(0);
    sim.SetMessageAlerte("b");
    EXPECT_TRUE(sim.IsAlerteAAfficher());
    CSimulation empty;
    EXPECT_FALSE(AfficherAlerteSimulation(empty)) << "no message, no dialog";
}

TEST(DLOGMessageSimulation, StudentViewLock) {
    UserModeScope mode(kModeEleve);
    struct Case {
        const char* name;
        std::string informations;
        bool lockFlag;
        bool locked;
        bool lockedAfter;
    };
    const Case cases[] = {
        {"locked information", "Lire la notice", true, true, true},
        {"lock flag with an empty information: not locked", "", true, false, true},
        {"no lock", "Lire la notice", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSimulation sim;
        sim.SetInformations(c.informations);
        sim.SetInformationsVerrouillees(c.lockFlag);
        sim.SetMessageAlerte("alerte");
        ScopedDialogRunner runner([&](QDialog& dlg) {
            EXPECT_NE(dynamic_cast<CDLOGMessageSimulation*>(&dlg), nullptr);
            dlg.show();
            EXPECT_EQ(child<QPlainTextEdit>(dlg, "1300")->isEnabled(), !c.locked);
            EXPECT_EQ(child<QPushButton>(dlg, "3032")->isVisible(), !c.locked);
            EXPECT_TRUE(child<QPlainTextEdit>(dlg, "1300")->isReadOnly());
            EXPECT_EQ(child<QPlainTextEdit>(dlg, "1303")->toPlainText(), QStringLiteral("alerte"));
            child<QPushButton>(dlg, "1")->click();
            return dlg.result();
        });
        EXPECT_TRUE(EditerMessagesSimulation(sim));
        EXPECT_EQ(sim.GetInformationsCompletes(), c.informations);
        // Confirmed as shown, the teacher's lock stays whatever the view showed.
        EXPECT_EQ(sim.IsInformationsVerrouillees(), c.lockedAfter);
    }
}

TEST(DLOGMessageSimulationProf2, EditRevertAndWriteBack) {
    UserModeScope mode(kModeProf);
    CSimulation sim;
    sim.SetInformations("info");
    sim.SetInformationsCachees("cachée");
    sim.SetMessageAlerte("alerte");
    sim.SetInformationsVerrouillees(false);
    sim.SetAlerteAffichee(0);
    std::function<void(QDialog&)> act;
    ScopedDialogRunner runner([&](QDialog& dlg) {
        act(dlg);
        return dlg.result();
    });
    // "Revenir" restores the texts and the box given at opening; "Annuler" takes nothing back.
    act = [](QDialog& dlg) {
        child<QPlainTextEdit>(dlg, "1300")->setPlainText(QStringLiteral("changé"));
        child<QCheckBox>(dlg, "1302")->setChecked(true);
        child<QPushButton>(dlg, "3032")->click();
        EXPECT_EQ(child<QPlainTextEdit>(dlg, "1300")->toPlainText(), QStringLiteral("info"));
        EXPECT_EQ(child<QPlainTextEdit>(dlg, "1301")->toPlainText(), QStringLiteral("cachée"));
        EXPECT_FALSE(child<QCheckBox>(dlg, "1302")->isChecked());
        child<QPlainTextEdit>(dlg, "1300")->setPlainText(QStringLiteral("changé"));
        child<QPushButton>(dlg, "2")->click();
    };
    EXPECT_FALSE(EditerMessagesSimulation(sim));
    EXPECT_EQ(sim.GetInformationsCompletes(), "info");

    act = [](QDialog& dlg) {
        child<QPlainTextEdit>(dlg, "1300")->setPlainText(QStringLiteral("nouvelle info"));
        child<QPlainTextEdit>(dlg, "1301")->setPlainText(QStringLiteral("secret"));
        child<QPlainTextEdit>(dlg, "1303")->setPlainText(QStringLiteral("nouvelle alerte"));
        child<QCheckBox>(dlg, "1302")->setChecked(true);
        child<QPushButton>(dlg, "1")->click();
    };
    EXPECT_TRUE(EditerMessagesSimulation(sim));
    EXPECT_EQ(sim.GetInformationsCompletes(), "nouvelle info");
    EXPECT_EQ(sim.GetInformationsCacheesCompletes(), "secret");
    EXPECT_EQ(sim.GetMessageAlerte(), "nouvelle alerte");
    EXPECT_TRUE(sim.IsInformationsVerrouillees());
    EXPECT_EQ(sim.GetAlerteAffichee(), 1) << "a new alert is shown again, through the simulation's setter";
}

} // namespace
