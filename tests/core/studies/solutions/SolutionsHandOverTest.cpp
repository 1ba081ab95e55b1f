#include "core/document/DocumentTestSupport.h"

#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/simulation/SimulationArray.h"
#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/Pile.h"
#include "core/studies/solutions/Repartition.h"

#include <gtest/gtest.h>

namespace {

class SolutionsHandOverTest : public ::testing::Test {
protected:
    SolutionsHandOverTest() : m_precedente(SetSorvekDataBase(&m_base)) {
        CDataEspece acide;
        acide.m_id = 5;
        acide.m_nbHMax = 1;
        acide.m_formules = {"A-", "HA", "", "", ""};
        int id = 0;
        m_base.GetEspeceListe()->Add(acide, id, false);
    }
    ~SolutionsHandOverTest() override { SetSorvekDataBase(m_precedente); }

    CSorvekDataBase m_base;
    CSorvekDataBase* m_precedente;
    doctest::ProfileScope profile;
    doctest::TempFolder folder;
    CMolvariaDoc doc;
};

} // namespace

TEST_F(SolutionsHandOverTest, EachKindReachesTheDocumentAndItsGraphs) {
    CRepartition repartition;
    repartition.SetID(11);
    matrice m(1, 5);
    m.GetElement(0, 0) = 0.1;
    m.GetElement(0, 1) = 4.76;
    repartition.SetDonnees(10, 1, 4, {5}, m, true);
    EXPECT_TRUE(doc.PlotRepartition(repartition, 0));
    ASSERT_NE(doc.GetRepartition(), nullptr);
    EXPECT_EQ(doc.GetRepartition()->GetType(), kTypeRepartition);
    EXPECT_NE(doc.GetRepartition(), &repartition);
    ASSERT_GE(doc.GetGrapheCount(), 1);
    CDataGraphe& g = *doc.GetGrapheAt(0);
    ASSERT_EQ(g.m_courbes.GetSize(), 2);
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "HA");
    EXPECT_EQ(g.GetTitre(), "Courbes de répartition");
    EXPECT_EQ(repartition.GetTrace(), 1);

    CEtudeCinRedox cinRedox;
    cinRedox.SetID(12);
    CDataCinRedox s;
    s.m_formuleOx = "Fe3+";
    s.m_formuleRed = "Fe2+";
    s.m_E0 = 0.77;
    s.m_nNernst = 1;
    s.m_coeffOx = -1;
    s.m_coeffRed = 1;
    s.m_j0 = -5.0;
    cinRedox.GetListe(0).Add(s);
    EXPECT_TRUE(doc.PlotCinRedox(cinRedox, 0));
    ASSERT_NE(doc.GetCinRedox(), nullptr);
    EXPECT_EQ(doc.GetCinRedox()->GetType(), kTypeCinRedox);
    CDataGraphe& h = *doc.GetGrapheAt(0);
    EXPECT_EQ(h.GetTitre(), "Courbes intensité-potentiel");
    ASSERT_EQ(h.m_courbes.GetSize(), 1);
    EXPECT_GT(h.m_courbes[0].GetCourbe(0).GetCount(), 10);

    // The cell is stored, never plotted.
    CPile pile;
    pile.SetNom("Daniell");
    doc.SetPile(pile);
    ASSERT_NE(doc.GetPile(), nullptr);
    EXPECT_EQ(doc.GetPile()->GetNom(), "Daniell");
    EXPECT_EQ(doc.GetPile()->GetType(), kTypePile);
}

TEST(SolutionsArchive, TheDocumentArraysKeepEachSolutionStudyByClassName) {
    CSimulationArray array(0);
    auto repartition = std::make_unique<CRepartition>();
    repartition->SetBornes(2.0, 12.0);
    auto cinRedox = std::make_unique<CEtudeCinRedox>();
    cinRedox->GetListe(2).m_surface = 0.5;
    cinRedox->m_x = {1.0};
    cinRedox->m_y = {0.3};
    auto pile = std::make_unique<CPile>();
    pile->SetNom("Daniell");
    array.Add(std::move(repartition));
    array.Add(std::move(cinRedox));
    array.Add(std::move(pile));
    auto diagramme = std::make_unique<CDiagrammeEpH>();
    diagramme->GetListe().SetBornes(1.0, 13.0, -0.5, 1.0);
    diagramme->AjouterDismutations(2);
    array.Add(std::move(diagramme));
    const std::vector<std::uint8_t> octets = ArchiveBytes(array);
    CArchive in(octets);
    CSimulationArray back(0);
    back.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    ASSERT_EQ(back.GetSize(), 4);
    ASSERT_TRUE(back.GetAt(0)->IsKindOf(RUNTIME_CLASS(CRepartition)));
    ASSERT_TRUE(back.GetAt(1)->IsKindOf(RUNTIME_CLASS(CEtudeCinRedox)));
    ASSERT_TRUE(back.GetAt(2)->IsKindOf(RUNTIME_CLASS(CPile)));
    EXPECT_EQ(static_cast<CRepartition*>(back.GetAt(0))->GetMax(), 12.0);
    EXPECT_EQ(static_cast<CEtudeCinRedox*>(back.GetAt(1))->GetListe(2).m_surface, 0.5);
    EXPECT_EQ(static_cast<CEtudeCinRedox*>(back.GetAt(1))->m_y, std::vector<double>{0.3});
    EXPECT_EQ(back.GetAt(2)->GetNom(), "Daniell");
    ASSERT_TRUE(back.GetAt(3)->IsKindOf(RUNTIME_CLASS(CDiagrammeEpH)));
    EXPECT_EQ(static_cast<CDiagrammeEpH*>(back.GetAt(3))->GetListe().m_xmax, 13.0);
    EXPECT_EQ(static_cast<CDiagrammeEpH*>(back.GetAt(3))->GetDismutationsTotal(), 2);
    EXPECT_EQ(ArchiveBytes(back), octets);
}
