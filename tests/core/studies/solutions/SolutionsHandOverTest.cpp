#include "core/document/DocumentTestSupport.h"

#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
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
