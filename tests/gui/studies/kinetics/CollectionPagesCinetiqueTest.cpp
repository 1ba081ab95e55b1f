/*
 * Checks that a kinetics study and a mechanism come back intact from a collection file. Each test
 * creates an empty collection, records its path as the option for that kind, puts a study in the
 * document and fires the page's "Collection..." command while a PiloteCollection answers the
 * dialogs. A pilot built with true stores the study, and a default-built one then loads the row.
 * Between the two, the page's study is altered or a new set-up dialog is opened, so matching
 * values can only come from the file.
 */
#include "core/app/Options.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/CollectionEtudes.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "gui/app/PageTable.h"
#include "gui/collections/DLOGCollection.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/PiloteCollection.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <string>

namespace {

class CollectionPagesCinetiqueTest : public PageEtudeFixture {
protected:
    void SetUp() override {
        PageEtudeFixture::SetUp();
        RegisterCollectionsEtudes();
    }
    // An empty collection of the kind from its shipped template, remembered as the kind's collection.
    void NouvelleCollection(int kind) {
        const std::string chemin = QDir(m_dir.path()).filePath(QStringLiteral("Bases/etudes.mdb")).toStdString();
        std::string erreur;
        // A failed copy leaves this helper before the option is set, with the reason in erreur
        // printed beside the failure.
        ASSERT_TRUE(CopyCollectionTemplate(kind, MOLVARIA_SHARE_DIR "/Bases/Modèles", chemin, erreur)) << erreur;
        SetOptionChemin(kind, chemin);
    }
    // type and Page have to name the same study: the page is looked up by the class's own kPageId,
    // and the cast gives null when the page found is of another class.
    template <class Page> Page& page(int type) {
        m_frame->ShowStudyPage(type);
        auto* p = dynamic_cast<Page*>(m_frame->FindPage(Page::kPageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The page's "Collection..." with the dialogs answered by the pilot.
    static void Collection(CFormEtude& p, PiloteCollection& pilote) {
        // std::ref hands over the caller's pilot itself and not a copy, so that its ouvertures
        // count can be read after the command returns.
        ScopedDialogRunner runner(std::ref(pilote));
        p.OnCommand(CFormEtude::kCollection);
    }
};

} // namespace

TEST_F(CollectionPagesCinetiqueTest, KineticsStudyStoredAndLoadedBackThroughTheDialog) {
    NouvelleCollection(kTypeCinetique);
    CCinetiqueReaction r;
    r.SetNom("Saponification");
    ASSERT_EQ(r.SetEquation("A + B = C + D"), 0);
    ASSERT_EQ(r.SetLoiVitesse("k[A][B]"), 0);
    r.SetConstanteVitesse(0, 0.0952);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    // Species are numbered from 0 in the order of the equation, so 2 is C.
    r.SetEspeceSuivie(2);
    r.m_tmax = 0.5;
    r.SetDefini(1);
    m_document->SetSimulation(KindSimulation::cinetique, r);
    auto& p = page<CFormCinetique>(kTypeCinetique);
    ASSERT_TRUE(p.Controle(CFormEtude::kCollection)->isEnabled());

    PiloteCollection ajout{true};
    Collection(p, ajout);
    EXPECT_EQ(ajout.ouvertures, 1);
    EXPECT_EQ(p.GetReaction().GetNom(), "Saponification");

    // The page moves on; loading the stored row brings back every field the row holds, the page's ID kept.
    const int id = p.GetReaction().GetID();
    // The page's values are moved away from the stored ones, so a load that did nothing would
    // fail: two species against four, k at 7.0 against 0.0952, a maximum time of 3.0 against 0.5.
    ASSERT_EQ(p.GetReaction().SetEquation("A = B"), 0);
    p.GetReaction().SetNom("Autre");
    p.GetReaction().SetConstanteVitesse(0, 7.0);
    p.GetReaction().m_tmax = 3.0;
    PiloteCollection charge;
    Collection(p, charge);
    const CCinetiqueReaction& lue = p.GetReaction();
    // The study was named "Saponification" and the page "Autre", so this third name shows that the
    // name is taken from the row.
    EXPECT_EQ(lue.GetNom(), "Stockée");
    EXPECT_EQ(lue.GetEquationBilan(), r.GetEquationBilan());
    EXPECT_EQ(lue.GetNbEspeces(), 4);
    EXPECT_DOUBLE_EQ(lue.GetConstanteVitesse(0), 0.0952);
    EXPECT_DOUBLE_EQ(lue.m_tmax, 0.5);
    EXPECT_EQ(lue.GetEspeceSuivie(), 2);
    // The study loaded takes the place of the page's study under the ID that one already had, not
    // under an ID of its own.
    EXPECT_EQ(lue.GetID(), id);
    // The page shows what it loaded.
    EXPECT_EQ(static_cast<QLineEdit*>(p.Controle(CFormCinetique::kTempsMax))->text(), QStringLiteral("0.500"));
}

TEST_F(CollectionPagesCinetiqueTest, SetUpDialogOfANewStudyLoadsFromTheCollection) {
    NouvelleCollection(kTypeCinetique);
    CCinetiqueReaction r;
    ASSERT_EQ(r.SetEquation("A + B = C + D"), 0);
    ASSERT_EQ(r.SetLoiVitesse("k[A][B]"), 0);
    r.SetConstanteVitesse(0, 0.0952);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetEspeceSuivie(2);
    r.SetDefini(1);
    m_document->SetSimulation(KindSimulation::cinetique, r);
    PiloteCollection ajout{true};
    Collection(page<CFormCinetique>(kTypeCinetique), ajout);
    // Fatal on purpose: without a stored row the cases below would have nothing to load.
    ASSERT_EQ(ajout.ouvertures, 1);

    // A new study has neither equation nor law: the set-up's "Collection..." is how one is loaded into it.
    // Only a field that cannot be read keeps the collection closed.
    struct Case {
        const char* nom;
        const char* temperature;
        // Drives all the expectations of a case: true means one opening, no message and a filled
        // dialog; false means no opening, a message, and the fields as a new study has them.
        bool ouvert;
    };
    for (const Case& c : {Case{"étude nouvelle", "25", true}, Case{"température illisible", "abc", false}}) {
        SCOPED_TRACE(c.nom);
        CDLOGCaracteristiquesCinetique dlg;
        dlg.SetSimulation(CCinetiqueReaction());
        auto* temperature = dlg.findChild<QLineEdit*>(QString::number(CDLOGCaracteristiquesCinetique::kTemperature));
        temperature->setText(QString::fromUtf8(c.temperature));
        MessageRecorder messages;
        PiloteCollection charge;
        {
            ScopedDialogRunner runner(std::ref(charge));
            // click() runs the button's slots before it returns, so the collection dialog has come
            // and gone while the runner is still in place.
            dlg.findChild<QPushButton*>(QString::number(CDLOGCaracteristiquesCinetique::kCollection))->click();
        }
        EXPECT_EQ(charge.ouvertures, c.ouvert ? 1 : 0);
        EXPECT_EQ(messages.Messages().empty(), c.ouvert);
        auto* equation = dlg.findChild<QLineEdit*>(QString::number(CDLOGCaracteristiquesCinetique::kEquation));
        EXPECT_EQ(equation->text(), c.ouvert ? QStringLiteral("A + B = C + D") : QString());
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1683"))->text(),
                  c.ouvert ? QStringLiteral("Stockée") : QStringLiteral("Etude d'une réaction"));
        // Button "1" validates the set-up. It becomes available here because the load supplied the
        // equation and the law that a new study lacks.
        EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("1"))->isEnabled(), c.ouvert);
    }
}

TEST_F(CollectionPagesCinetiqueTest, MechanismStoredAndLoadedBackThroughTheDialog) {
    NouvelleCollection(kTypeMecanisme);
    CMecanisme m;
    m.SetNom("Consécutives");
    m.GetEtapes().AddEtape("A -> B", "1");
    m.GetEtapes().AddEtape("B -> C", "1");
    // The species list is derived from the steps, so it is updated after both are added and before
    // a concentration is set by species index (A is 0, B is 1, C is 2).
    m.GetEtapes().UpdateEspeces();
    m.GetEtapes().SetConstante(0, 12345.6);
    m.GetEtapes().SetConstante(1, 0.5);
    m.GetEtapes().SetConcentrationInitiale(0, 0.0952, false);
    m.SetTMax(0.1);
    m.SetDefini(1);
    m_document->SetSimulation(KindSimulation::mecanisme, m);
    auto& p = page<CFormMecanisme>(kTypeMecanisme);

    PiloteCollection ajout{true};
    Collection(p, ajout);
    EXPECT_EQ(ajout.ouvertures, 1);

    const int id = p.GetMecanisme().GetID();
    p.GetMecanisme().GetEtapes().SetConstante(0, 1.0);
    p.GetMecanisme().SetNom("Autre");
    p.GetMecanisme().SetTMax(8.0);
    PiloteCollection charge;
    Collection(p, charge);
    const CMecanisme& lu = p.GetMecanisme();
    EXPECT_EQ(lu.GetNom(), "Stockée");
    ASSERT_EQ(lu.GetEtapes().GetNbEtapes(), 2);
    EXPECT_EQ(lu.GetEtapes().GetTexteEtape(1), "B -> C");
    // Compared to within a few units in the last place, so the row has to hold the number itself;
    // a text rounded to three significant digits would give 12300.
    EXPECT_DOUBLE_EQ(lu.GetEtapes().GetConstante(0), 12345.6);
    EXPECT_DOUBLE_EQ(lu.GetEtapes().GetConstante(1), 0.5);
    EXPECT_DOUBLE_EQ(lu.GetEtapes().GetConcentrationInitiale(0), 0.0952);
    EXPECT_DOUBLE_EQ(lu.GetTMax(), 0.1);
    EXPECT_EQ(lu.GetID(), id);
    // The grid of the page has one column for each species of the loaded mechanism, in the order
    // in which the steps introduce them.
    EXPECT_EQ(p.GetGrilleEspeces()->GetColHeadings(), (std::vector<std::string>{"A", "B", "C"}));
}
