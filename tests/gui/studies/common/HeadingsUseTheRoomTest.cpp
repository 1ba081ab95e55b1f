// A grid's column takes the room the grid has before a heading or a name in it is shortened with "…": the
// point tables of the three kinds of titration, the species picker's "Orga" tab and the distribution set-up
// grid, in dialogs as wide as the two screens allow.

#include "core/document/MolvariaDoc.h"
#include "core/species/DataEspece.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/titration/Dosage.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/solutions/DLOGCaracteristiquesRepartition.h"
#include "gui/studies/titration/DLOGCalculDosage.h"
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/TexteTenu.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace reglages;

// The two screens of a classroom: the dialogs are no wider than 90 % of them.
const QSize kEcrans[] = {{1600, 1000}, {1024, 768}};

// The heading (row -1) or the cell as the grid draws it, against its whole text.
QString Entier(const CADTable& g, int c, int r) {
    return r < 0 ? g.HeadingText(Qt::Horizontal, c) : g.model()->index(r, c).data(Qt::DisplayRole).toString();
}

// The texts shown cut while the grid had room for them: free room beside the columns, or (for a grid that
// shares its width out) a column wider than its own texts. "" when none.
std::string CoupesAvecPlace(const CADTable& g, bool partagee, const std::vector<QString>& attendus) {
    int total = 0;
    for (int c = 0; c < g.columnCount(); ++c)
        total += g.columnWidth(c);
    const int libre = g.viewport()->width() - total;
    // What each column needs for its texts, as the grid draws them.
    std::vector<int> besoins;
    for (int c = 0; c < g.columnCount(); ++c) {
        int besoin = LargeurTexte(Entier(g, c, -1), g.horizontalHeader()->fontMetrics()) + g.columnWidth(c) -
                     LargeurTexteEnTete(*g.horizontalHeader(), c);
        for (int r = 0; r < g.rowCount(); ++r)
            if (!Entier(g, c, r).isEmpty())
                besoin = std::max(besoin, LargeurTexte(Entier(g, c, r), g.fontMetrics()) + g.columnWidth(c) -
                                              LargeurTexteCellule(g, c, r));
        besoins.push_back(besoin);
    }
    std::string coupes;
    for (int c = 0; c < g.columnCount(); ++c)
        for (int r = -1; r < g.rowCount(); ++r) {
            const QString entier = Entier(g, c, r);
            if (entier.isEmpty() || TexteMontre(g, c, r) == entier) continue;
            const bool attendu = std::find(attendus.begin(), attendus.end(), entier) != attendus.end();
            int place = std::max(0, libre);
            if (partagee)
                for (int k = 0; k < g.columnCount(); ++k)
                    if (k != c) place += std::max(0, g.columnWidth(k) - std::max(besoins[std::size_t(k)], 30));
            if (place > 2 || attendu)
                coupes += entier.toStdString() + " cut in " + std::to_string(g.columnWidth(c)) + " px with " +
                          std::to_string(place) + " px left\n";
        }
    return coupes;
}

// The dialog shown at the size it opens with, kept within the screen.
void Montrer(QWidget& d, QSize ecran) {
    d.resize(std::min(d.width(), ecran.width() * 9 / 10), std::min(d.height(), ecran.height() * 9 / 10));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A picture of the dialog, for a look at it, when MOLVARIA_CAPTURES names a folder.
void Capture(QWidget& d, const std::string& nom) {
    const QString dossier = qEnvironmentVariable("MOLVARIA_CAPTURES");
    if (!dossier.isEmpty()) d.grab().save(QDir(dossier).filePath(QString::fromStdString(nom) + ".png"));
}

class HeadingsUseTheRoomTest : public PagesProgrammeFixture {
protected:
    CDosage Titrage(int type, const char* becher, const char* burette) {
        const int a = GetSorvekDataBase()->GetComposeListe()->GetIdByNom(becher);
        const int b = GetSorvekDataBase()->GetComposeListe()->GetIdByNom(burette);
        EXPECT_GE(a, 0) << becher;
        EXPECT_GE(b, 0) << burette;
        CDosage d = DosageSimple("Titrage", a, 0.1, b, 0.1, 10.0, 25.0);
        d.SetTypeDosage(type);
        d.Calcul(0, d.m_v0, d.m_volumeBurette, d.m_becher, d.m_burette, true);
        return d;
    }
};

} // namespace

TEST_F(HeadingsUseTheRoomTest, HeadingsUseTheRoom_PointTables) {
    struct Cas {
        const char* nom;
        int type;
        const char* becher;
        const char* burette;
        const char* entete; // a heading that must read whole
    };
    const Cas cas[] = {
        {"acid-base", kDosageAcide, "CH3COOH", "NaOH", "[CH3COOH]"},
        {"redox", kDosageRedox, "Fe2+", "Ce4+", "[Fe2+]"},
        {"general", kDosageGeneral, "CH3COOH", "NaOH", "[CH3COOH]"},
    };
    for (const Cas& c : cas)
        for (const QSize& ecran : kEcrans) {
            SCOPED_TRACE(std::string(c.nom) + " on " + std::to_string(ecran.width()));
            CDLOGCalculDosage dlg;
            dlg.SetDosage(Titrage(c.type, c.becher, c.burette));
            Montrer(dlg, ecran);
            CADExcel& t = *dlg.GetTable();
            bool trouve = false;
            for (int col = 0; col < t.columnCount(); ++col)
                if (t.HeadingText(Qt::Horizontal, col) == c.entete) {
                    trouve = true;
                    EXPECT_EQ(TexteMontre(t, col, -1), c.entete);
                }
            EXPECT_TRUE(trouve);
            EXPECT_EQ(CoupesAvecPlace(t, false, {}), "");
            Capture(dlg, std::string("points-") + c.nom + "-" + std::to_string(ecran.width()));
        }
}

TEST_F(HeadingsUseTheRoomTest, HeadingsUseTheRoom_PickerAndDistributionGrid) {
    const QString lactique = QStringLiteral("CH3CH(OH)COOH");
    for (const QSize& ecran : kEcrans) {
        SCOPED_TRACE(ecran.width());
        // The species picker of the titration set-up, on its "Orga" tab.
        CDLOGCaracteristiquesDosage reglage;
        reglage.SetDosage(Titrage(kDosageGeneral, "CH3COOH", "NaOH"));
        Montrer(reglage, ecran);
        reglage.OnOnglet(2);
        QCoreApplication::processEvents();
        CADTable& choix = *reglage.GetTableChoix();
        bool vu = false;
        for (int c = 0; c < choix.columnCount(); ++c)
            for (int r = 0; r < choix.rowCount(); ++r)
                if (Entier(choix, c, r) == lactique) {
                    vu = true;
                    EXPECT_EQ(TexteMontre(choix, c, r), lactique);
                }
        EXPECT_TRUE(vu) << "lactic acid on the Orga tab";
        EXPECT_EQ(CoupesAvecPlace(choix, true, {}), "");
        Capture(reglage, "orga-" + std::to_string(ecran.width()));

        // The distribution set-up with lactic acid.
        const CDataEspece* acide = nullptr;
        for (const auto& e : *GetSorvekDataBase()->GetEspeceListe())
            if (e->GetFormule() == lactique.toStdString()) acide = e.get();
        ASSERT_NE(acide, nullptr);
        matrice m(1, 5);
        m.GetElement(0, 0) = 0.1;
        m.GetElement(0, 1) = 3.86;
        CRepartition rep;
        rep.SetNom("Acide lactique");
        rep.SetDefini(1);
        rep.SetDonnees(10, 1, 4, {acide->m_id}, m, true);
        rep.SetBornes(0.0, 14.0);
        CDLOGCaracteristiquesRepartition repartition;
        repartition.SetSimulation(rep);
        Montrer(repartition, ecran);
        CADTableRepartition& g = *repartition.GetGrilleCourante();
        vu = false;
        for (int r = 0; r < g.rowCount(); ++r)
            if (Entier(g, 1, r) == lactique) {
                vu = true;
                EXPECT_EQ(TexteMontre(g, 1, r), lactique);
            }
        EXPECT_TRUE(vu) << "lactic acid in the grid";
        EXPECT_EQ(CoupesAvecPlace(g, true, {}), "");
        Capture(repartition, "repartition-" + std::to_string(ecran.width()));
    }
}
