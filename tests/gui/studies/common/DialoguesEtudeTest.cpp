#include "core/app/UserMode.h"
#include "core/studies/titration/Dosage.h"
#include "gui/studies/common/DLOGCacheEtude.h"
#include "gui/studies/titration/DLOGCacheDosage.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The user mode of a test, put back at its end.
class ModeUtilisateur {
public:
    explicit ModeUtilisateur(int mode) : m_avant(GetUserMode()) { SetUserMode(mode); }
    ~ModeUtilisateur() { SetUserMode(m_avant); }
    ModeUtilisateur(const ModeUtilisateur&) = delete;
    ModeUtilisateur& operator=(const ModeUtilisateur&) = delete;

private:
    int m_avant;
};

QAbstractButton* Case(QWidget& dlg, int id) {
    return dlg.findChild<QAbstractButton*>(QString::number(id));
}

// A titration with two beaker species, the second shown by the teacher although flag B hides the others.
CDosage DosageCache2() {
    CDosage d;
    d.m_becher.Add(CSelection(1, 0, 0.1, 0, 1));
    d.m_becher.Add(CSelection(2, 0, 0.1, 0, 0));
    d.LoadCache(2);
    return d;
}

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
        EXPECT_EQ(dlg.GetHelpContext(), c.code * 1000 + 400);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Données à cacher en mode élève"));
        for (int id : {1, 2, 3032, 1086})
            EXPECT_NE(dlg.findChild<QPushButton*>(QString::number(id)), nullptr) << id;
        dlg.SetCache(false, 7);
        EXPECT_TRUE(dlg.IsModeProf());
        Case(dlg, 3032)->click();
        EXPECT_EQ(dlg.GetCode(), 7);
        dlg.accept();
        EXPECT_EQ(dlg.GetCode(), 7);
    }
    CDLOGCacheBoutons eleve(30);
    eleve.SetCache(true, 5);
    EXPECT_FALSE(eleve.IsModeProf());
    eleve.reject();
    EXPECT_EQ(eleve.GetCode(), 5);
}

TEST(CacheEtude, TitrationOptionsAreTheTeachersAndAStudentsValiderAppliesNothing) {
    {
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
        EXPECT_EQ(d.GetCache(), 3);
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
    EXPECT_EQ(d.GetCache(), 2);
    EXPECT_EQ(CacheDe(d.m_becher, 1), 0); // the species the teacher showed stays shown
}
