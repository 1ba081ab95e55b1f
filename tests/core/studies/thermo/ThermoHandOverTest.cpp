#include "core/document/DocumentTestSupport.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"

#include <gtest/gtest.h>

namespace {

class ThermoHandOver : public ::testing::Test {
protected:
    doctest::ProfileScope profile;
    doctest::TempFolder folder;
    CMolvariaDoc doc;
};

TEST_F(ThermoHandOver, EquilibriumAndCalorimetryStayApart) {
    CEquilibre equilibre;
    equilibre.SetID(1);
    equilibre.GetReaction().SetEquationTexte("A = B");
    CEquilibre calorimetrie;
    calorimetrie.SetID(2);
    calorimetrie.SetType(kTypeCalorimetrie);
    for (int i = 0; i < 3; ++i) {
        doc.SetEquilibre(equilibre);
        doc.SetCalorimetrie(calorimetrie);
    }
    EXPECT_EQ(doc.GetSimulationsCourantes().GetSize(), 2);
    ASSERT_NE(doc.GetEquilibre(), nullptr);
    EXPECT_EQ(doc.GetEquilibre()->GetType(), kTypeEquilibre);
    EXPECT_EQ(doc.GetCalorimetrie()->GetType(), kTypeCalorimetrie);
    const auto* stocke = dynamic_cast<const CEquilibre*>(doc.GetEquilibre());
    ASSERT_NE(stocke, nullptr);
    EXPECT_EQ(stocke->GetReaction().GetEquation(), "A = B");
    // A calorimetry study standing for a memorised one is not stored.
    calorimetrie.SetIndexMemoire(0);
    calorimetrie.SetID(9);
    doc.SetCalorimetrie(calorimetrie);
    EXPECT_EQ(doc.GetCalorimetrie()->GetID(), 2);
    EXPECT_EQ(doc.GetSimulationsCourantes().GetSize(), 2);
}

TEST_F(ThermoHandOver, PlottedStudiesFillTheDocumentsGraphs) {
    CDiagrammeEllingham ellingham;
    ellingham.SetID(3);
    ellingham.m_tracerPressions = 1;
    ellingham.m_pressions = {1e-5};
    EXPECT_TRUE(doc.PlotEllingham(ellingham));
    CBinaire binaire;
    binaire.SetID(4);
    binaire.SetConstituant(true, "A", 0, 110, 0, 33);
    binaire.SetConstituant(false, "B", 0, 80, 0, 31);
    binaire.Calcule();
    EXPECT_TRUE(doc.PlotBinaire(binaire));
    ASSERT_NE(doc.GetBinaire(), nullptr);
    EXPECT_EQ(dynamic_cast<const CBinaire*>(doc.GetBinaire())->m_courbe1.GetNbLignes(), 101);
    EXPECT_EQ(doc.GetEllingham()->GetType(), kTypeEllingham);
}

// Pages read their model through the typed accessors: the right class comes back, any other class or an
// empty slot gives null rather than a wrong object.
TEST_F(ThermoHandOver, TypedAccessorsGiveTheModelOrNull) {
    EXPECT_EQ(doc.GetStudy<CEquilibre>(KindSimulation::equilibre), nullptr) << "no study yet";
    CEquilibre calorimetrie;
    calorimetrie.SetID(2);
    calorimetrie.SetType(kTypeCalorimetrie);
    calorimetrie.GetReaction().SetEquationTexte("C = D");
    doc.SetCalorimetrie(calorimetrie);
    CBinaire binaire;
    binaire.SetID(4);
    doc.SetBinaire(binaire);
    CDiagrammeEllingham ellingham;
    ellingham.SetID(5);
    doc.AddStoredSimulation(ellingham);

    const CEquilibre* lue = doc.GetStudy<CEquilibre>(KindSimulation::calorimetrie);
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(lue->GetReaction().GetEquation(), "C = D");
    EXPECT_EQ(lue, doc.GetCalorimetrie()) << "the document's own copy, not another one";
    EXPECT_EQ(doc.GetStudy<CBinaire>(KindSimulation::calorimetrie), nullptr);
    ASSERT_NE(doc.GetStudy<CBinaire>(KindSimulation::binaire), nullptr);
    EXPECT_EQ(doc.GetStudy<CBinaire>(KindSimulation::binaire)->GetID(), 4);
    EXPECT_EQ(doc.GetStudy<CEquilibre>(KindSimulation::binaire), nullptr);

    ASSERT_NE(doc.GetStoredStudy<CDiagrammeEllingham>(KindSimulation::ellingham, 0), nullptr);
    EXPECT_EQ(doc.GetStoredStudy<CDiagrammeEllingham>(KindSimulation::ellingham, 0)->GetID(), 5);
    EXPECT_EQ(doc.GetStoredStudy<CBinaire>(KindSimulation::ellingham, 0), nullptr);
    EXPECT_EQ(doc.GetStoredStudy<CDiagrammeEllingham>(KindSimulation::ellingham, 1), nullptr);
}

} // namespace
