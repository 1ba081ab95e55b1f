/*
 * Drives the studies' dialogs directly from code, with no study page around them, and checks what
 * they show and what they hand back. The hiding dialogs are given a code or a titration, their
 * buttons and boxes are worked by numeric id, and the result is read back after closing. Two
 * things decide what they allow: the program-wide user mode, held for a scope by a guard object,
 * and the state passed to the dialog. The help test replaces the program-wide help opener with one
 * that records file names, so F1 and the help button can be compared without opening a page.
 */
#include "core/app/UserMode.h"
#include "core/platform/Message.h"
#include "core/species/ProblemTestSupport.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/titration/Dosage.h"
#include "gui/studies/common/DLOGCacheEtude.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/solutions/DLOGCaracteristiquesCinRedox.h"
#include "gui/studies/solutions/DLOGCaracteristiquesPotpH.h"
#include "gui/studies/solutions/DLOGCaracteristiquesRepartition.h"
#include "gui/studies/titration/DLOGCacheDosage.h"
#include "gui/studies/titration/DLOGCalculDosage.h"
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The user mode of a test, put back at its end.
class ModeUtilisateur {
public:
    // The initializer reads the current mode before the body replaces it; the other way round, the
    // destructor would put back the test's own mode.
    explicit ModeUtilisateur(int mode) : m_avant(GetUserMode()) { SetUserMode(mode); }
    ~ModeUtilisateur() { SetUserMode(m_avant); }
    // A copy would restore the mode a second time, possibly after another guard had set its own.
    ModeUtilisateur(const ModeUtilisateur&) = delete;
    ModeUtilisateur& operator=(const ModeUtilisateur&) = delete;

private:
    int m_avant;
};

// Finds a control by its object name, which is the id in decimal: 1215 is looked up as "1215". The
// search goes through nested children and gives null for an unknown id, which the callers here
// dereference unchecked.
QAbstractButton* Case(QWidget& dlg, int id) {
    return dlg.findChild<QAbstractButton*>(QString::number(id));
}

// A titration with two beaker species, the second shown by the teacher although flag B hides the others.
CDosage DosageCache2() {
    // The last argument of each selection is the species' own hidden flag: 1 for the first, 0 for
    // the second. The code 2 loaded afterwards is flag B alone.
    CDosage d;
    d.m_becher.Add(CSelection(1, 0, 0.1, 0, 1));
    d.m_becher.Add(CSelection(2, 0, 0.1, 0, 0));
    d.LoadCache(2);
    return d;
}

// Reads the hidden flag of species i, counted from 0. Starting at -1 keeps a flag that was never
// filled in from passing for 0 (shown) or 1 (hidden).
int CacheDe(const CSelectionListe& liste, int i) {
    int type = 0, cache = -1;
    double a = 0.0, b = 0.0;
    liste.GetQuantite(i, type, a, b, cache);
    return cache;
}

} // namespace

TEST(CacheEtude, ButtonsOnlyDialogsKeepTheCodeWhateverTheButton) {
    ModeUtilisateur prof(kModeProf);
    struct Cas {
        int code;
        int modele;
    };
    for (const Cas& c :
         {Cas{32, 408}, Cas{30, 410}, Cas{31, 411}, Cas{12, 414}, Cas{40, 416}, Cas{13, 417}, Cas{50, 418}}) {
        SCOPED_TRACE(c.code);
        CDLOGCacheBoutons dlg(c.code);
        EXPECT_EQ(dlg.GetTemplateId(), c.modele);
        // The help number follows from the code: 32 gives 32400.
        EXPECT_EQ(dlg.GetHelpContext(), c.code * 1000 + 400);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Données à cacher en mode élève"));
        for (int id : {1, 2, 3032, 1086})
            EXPECT_NE(dlg.findChild<QPushButton*>(QString::number(id)), nullptr) << id;
        // 7 differs from the codes the dialogs are built with, so reading it back shows that the
        // loaded value is kept.
        dlg.SetCache(false, 7);
        EXPECT_TRUE(dlg.IsModeProf());
        Case(dlg, 3032)->click();
        EXPECT_EQ(dlg.GetCode(), 7);
        dlg.accept();
        EXPECT_EQ(dlg.GetCode(), 7);
    }
    // The teacher's mode is still in force here, so it is the true passed to SetCache that makes
    // this dialog a student's.
    CDLOGCacheBoutons eleve(30);
    eleve.SetCache(true, 5);
    EXPECT_FALSE(eleve.IsModeProf());
    eleve.reject();
    EXPECT_EQ(eleve.GetCode(), 5);
}

TEST(CacheEtude, TitrationOptionsAreTheTeachersAndAStudentsValiderAppliesNothing) {
    {
        // The braces end this guard before the student's one is built, so that one saves the mode
        // the test began with.
        ModeUtilisateur prof(kModeProf);
        CDLOGCacheDosage dlg;
        EXPECT_EQ(dlg.GetHelpContext(), 10400);
        dlg.SetSimulation(DosageCache2());
        EXPECT_TRUE(Case(dlg, 1215)->isChecked());
        EXPECT_FALSE(Case(dlg, 1090)->isChecked());
        EXPECT_TRUE(Case(dlg, 1090)->isEnabled());
        // "Revenir" goes back to what the titration had.
        Case(dlg, 1090)->setChecked(true);
        Case(dlg, 1215)->setChecked(false);
        Case(dlg, 3032)->click();
        EXPECT_FALSE(Case(dlg, 1090)->isChecked());
        EXPECT_TRUE(Case(dlg, 1215)->isChecked());
        // A teacher's "Valider" writes the boxes: flag B hides every beaker species again.
        Case(dlg, 1090)->setChecked(true);
        dlg.accept();
        CDosage d;
        dlg.GetSimulation(d);
        // Both boxes are ticked: 1 for control 1090 plus 2 for control 1215.
        EXPECT_EQ(d.GetCache(), 3);
        // Index 1 is the second species, which came in with 0 and is now hidden.
        EXPECT_EQ(CacheDe(d.m_becher, 1), 1);
    }
    ModeUtilisateur eleve(kModeEleve);
    CDLOGCacheDosage dlg;
    dlg.SetSimulation(DosageCache2());
    EXPECT_FALSE(Case(dlg, 1090)->isEnabled());
    EXPECT_FALSE(Case(dlg, 1215)->isEnabled());
    EXPECT_TRUE(Case(dlg, 1215)->isChecked());
    dlg.accept();
    CDosage d;
    dlg.GetSimulation(d);
    // The student's boxes are disabled, so the code comes back as loaded, 2 and not 3.
    EXPECT_EQ(d.GetCache(), 2);
    EXPECT_EQ(CacheDe(d.m_becher, 1), 0); // the species the teacher showed stays shown
}

namespace {

// The shipped help pages, and the files the help would open instead of the help window.
class AideDialogues : public ::testing::Test {
protected:
    void SetUp() override {
        m_baseAvant = GetHelpBaseDirectory();
        SetHelpBaseDirectory(QStringLiteral(MOLVARIA_SHARE_DIR));
        // SetHelpOpener hands back the opener it replaces, kept for TearDown. The lambda holds
        // this fixture's address, so it must not stay installed once the fixture is gone.
        m_ouvreur = SetHelpOpener([this](const QString& path) { m_ouvertes << QFileInfo(path).fileName(); });
    }
    void TearDown() override {
        SetHelpOpener(std::move(m_ouvreur));
        SetHelpBaseDirectory(m_baseAvant);
    }

    BaseEspecesTest m_base;
    // Records the messages raised while a dialog is tried; one would mean that the help had
    // something to report.
    MessageRecorder m_messages;
    QString m_baseAvant;
    HelpOpener m_ouvreur;
    // Names without their folder, in the order the pages were asked for.
    QStringList m_ouvertes;
};

} // namespace

// F1, typed wherever the focus is in the dialog, and its "?" button open the dialog's own help page.
TEST_F(AideDialogues, EverySetUpDialogOpensItsHelpPage) {
    // Inside this test the name hides the Case function above. The dialog is built by a function
    // so that it exists only during its own turn of the loop.
    struct Case {
        const char* nom;
        std::function<std::unique_ptr<CADDialog>()> cree;
        int contexte;
    };
    const Case cases[] = {
        {"distribution", [] { return std::make_unique<CDLOGCaracteristiquesRepartition>(); }, 14100},
        {"potential-pH", [] { return std::make_unique<CDLOGCaracteristiquesPotpH>(); }, 11100},
        {"intensity-potential",
         [] {
             auto d = std::make_unique<CDLOGCaracteristiquesCinRedox>();
             d->SetEtude(CEtudeCinRedox());
             return d;
         },
         13100},
        {"kinetics", [] { return std::make_unique<CDLOGCaracteristiquesCinetique>(); }, 20100},
        {"mechanism", [] { return std::make_unique<CDLOGCaracteristiquesMecanisme>(); }, 21100},
        {"titration",
         [] {
             auto d = std::make_unique<CDLOGCaracteristiquesDosage>();
             d->SetDosage(CDosage());
             return d;
         },
         10100},
        {"titration points",
         [] {
             // HCl by NaOH, as the page prepares it before opening the dialog.
             CDosage dosage;
             dosage.m_v0 = 10.0;
             dosage.m_volumeBurette = 20.0;
             dosage.m_becher.Add(CSelection(1, 0, 0.1, 0, 0));
             dosage.m_burette.Add(CSelection(2, 0, 0.1, 0, 0));
             // The constants are drawn from both species lists, so the beaker and burette are
             // filled first, and the calculation comes last.
             dosage.m_constantes.SetFromSelections(dosage.m_becher, dosage.m_burette, true);
             dosage.Calcul(0, 10.0, 20.0, dosage.m_becher, dosage.m_burette, true);
             auto d = std::make_unique<CDLOGCalculDosage>();
             d->SetDosage(dosage);
             return d;
         },
         10200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        // Cleared for each dialog, so that a page or message left by the one before is not counted
        // against this one.
        m_ouvertes.clear();
        m_messages.Clear();
        std::unique_ptr<CADDialog> dlg = c.cree();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        // Key events follow the focus of the active window; without this wait F1 could be typed
        // before the dialog can receive it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        const QString page = QString::number(c.contexte) + QStringLiteral(".html");
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(MOLVARIA_SHARE_DIR "/Aide/") + page));
        auto* aide = dlg->findChild<QPushButton*>(QString::number(CADDialog::kHelpButtonId));
        ASSERT_NE(aide, nullptr);
        // From a control without a page of its own (a field may open its own page).
        aide->setFocus();
        // Sent to the window and not to a widget, the key reaches whichever control has the focus,
        // as it does for a user.
        QTest::keyClick(dlg->windowHandle(), Qt::Key_F1);
        aide->click();
        // For the distribution dialog the list must be 14100.html twice; a missing, extra or
        // different page fails.
        EXPECT_EQ(m_ouvertes, QStringList({page, page})) << "F1, then the button";
        EXPECT_TRUE(m_messages.Texts().empty());
    }
}
