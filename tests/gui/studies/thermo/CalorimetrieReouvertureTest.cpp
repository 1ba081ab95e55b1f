// The calorimetry page keeps what was typed: temperatures with the tenth of a kelvin a measurement has, the
// yield across the self-sustaining tab, and, through a saved document, the conditions and the amounts whole.

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/text/NumberFormat.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>

namespace {

// The frame and its document, driven from a plain test of the suite that other round trips share.
class PageCalorimetrie : public PageEtudeBaseDocumentFixture {
public:
    void TestBody() override {}
    void Monter() { SetUp(); }
    void Demonter() { TearDown(); }

    CFormCalorimetrie* Page() {
        m_frame->ShowStudyPage(kTypeCalorimetrie);
        QApplication::processEvents();
        return dynamic_cast<CFormCalorimetrie*>(m_frame->FindPage(FindPageByStudyCode(kTypeCalorimetrie)->pageId));
    }
    double Valeur(int id) {
        double v = 0.0;
        EXPECT_TRUE(LireNombreSaisi(Page()->Champ(id)->text().toStdString(), v)) << Page()->Champ(id)->text().toStdString();
        return v;
    }
    void Onglet(int onglet) {
        Page()->findChild<QTabBar*>()->setCurrentIndex(onglet);
        QApplication::processEvents();
    }
    void Reouvrir() {
        const std::string fichier = QDir(m_dir.path()).filePath(QStringLiteral("Calorimetrie.mvr")).toStdString();
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
        QApplication::processEvents();
    }
};

} // namespace

TEST(ReopenExactTest, CalorimetryKeepsTypedTemperatures) {
    PageCalorimetrie f;
    f.Monter();
    using Page = CFormCalorimetrie;
    {
        ScopedDialogRunner runner([](QDialog& d) {
            auto* dlg = qobject_cast<CDLOGCaracteristiquesCalorimetrie*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->GetGrilleBase()->SetOnglet(3);
            dlg->OnFormuleChoisie(QStringLiteral("CH4"));
            dlg->OnCombustion();
            dlg->accept();
            return dlg->result();
        });
        f.Page()->OnCommand(CFormEtude::kCaracteristiques);
    }
    ASSERT_EQ(f.Page()->GetEtude().GetReaction().GetSize(), 4);
    f.Page()->Saisir(Page::kInitial0, QStringLiteral("0,0154321"));
    f.Page()->Saisir(Page::kInitial0 + 1, QStringLiteral("0,7654321"));
    f.Page()->Saisir(Page::kTInitiale, QStringLiteral("293,15"));
    f.Page()->Saisir(Page::kCapacite, QStringLiteral("1000"));
    // The computed final temperature keeps its tenth of a kelvin.
    const QString calculee = f.Page()->Champ(Page::kTFinale)->text();
    EXPECT_TRUE(calculee.contains(QLatin1Char('.')) || calculee.contains(QLatin1Char(','))) << calculee.toStdString();

    // A measured final temperature and a typed yield survive another tab shown and back (the energy tab is left
    // out: leaving it computes the enthalpy again, and the final temperature with it).
    f.Page()->Saisir(Page::kRendement, QStringLiteral("87,654"));
    f.Page()->Saisir(Page::kTFinale, QStringLiteral("298,5"));
    for (int autre : {1, 3}) {
        SCOPED_TRACE(autre);
        f.Onglet(autre);
        f.Onglet(0);
        EXPECT_DOUBLE_EQ(f.Valeur(Page::kTFinale), 298.5);
        EXPECT_DOUBLE_EQ(f.Valeur(Page::kRendement), 87.654);
    }

    // Saved and reopened: the conditions and the amounts come back as typed.
    f.Page()->Saisir(Page::kCapacite, QStringLiteral("100"));
    f.Reouvrir();
    ASSERT_EQ(f.Page()->GetEtude().GetReaction().GetSize(), 4);
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kTInitiale), 293.15);
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kCapacite), 100.0);
    // An edit elsewhere stores the amounts whole.
    f.Page()->Saisir(Page::kTInitiale, QStringLiteral("293,15"));
    f.Reouvrir();
    const CReaction& r = f.Page()->GetEtude().GetReaction();
    EXPECT_DOUBLE_EQ(r.GetAt(0)->GetQuantiteInitiale(), 0.0154321);
    EXPECT_DOUBLE_EQ(r.GetAt(1)->GetQuantiteInitiale(), 0.7654321);
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kTInitiale), 293.15);
    EXPECT_DOUBLE_EQ(f.Valeur(Page::kCapacite), 100.0);
    f.Demonter();
}
