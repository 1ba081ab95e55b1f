/*
 * Checks that a CPile keeps its own type code through copying, assignment and reset, that it
 * archives as its base part plus a version number, and that drawing leaves the graph as it was.
 * Archives are in-memory buffers and each test builds its own objects, so the tests can run in any
 * order.
 */
#include "core/studies/solutions/Pile.h"

#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Pile, ResetCopyAndAssignmentKeepTheCellType) {
    CPile pile;
    EXPECT_EQ(pile.GetType(), kTypePile);
    pile.SetNom("Daniell");
    // The source is given another type first, so the checks on its copies fail if they merely
    // carry over 99.
    pile.SetType(99);
    const CPile copie(pile);
    EXPECT_EQ(copie.GetType(), kTypePile);
    EXPECT_EQ(copie.GetNom(), "Daniell");
    CPile autre;
    autre = pile;
    EXPECT_EQ(autre.GetType(), kTypePile);
    autre.Reset();
    EXPECT_EQ(autre.GetNom(), "");
    EXPECT_EQ(autre.GetType(), kTypePile);
    EXPECT_EQ(pile.Clone()->GetType(), kTypePile);
    EXPECT_NE(CRuntimeClass::FromName("CPile"), nullptr);
}

TEST(Pile, ArchiveHoldsOneVersionAfterTheBase) {
    CPile pile;
    pile.SetNom("Pile Daniell");
    pile.SetInformations("Zn | Zn2+ || Cu2+ | Cu");
    pile.LoadCache(3);
    CArchive base;
    // The qualified call bypasses virtual dispatch and writes the CSimulation part alone.
    static_cast<CSimulation&>(pile).CSimulation::Serialize(base);
    CArchive out;
    pile.Serialize(out);
    // Reference: the base's bytes followed by the int32 1.
    std::vector<std::uint8_t> attendu = base.Buffer();
    attendu.insert(attendu.end(), {1, 0, 0, 0});
    EXPECT_EQ(out.Buffer(), attendu);

    CArchive in(out.Buffer());
    CPile lue;
    lue.Serialize(in);
    EXPECT_EQ(lue.GetNom(), "Pile Daniell");
    EXPECT_EQ(lue.GetInformationsCompletes(), "Zn | Zn2+ || Cu2+ | Cu");
    EXPECT_EQ(lue.GetCache(), 3);
    EXPECT_EQ(lue.GetType(), kTypePile);

    // Dropping two of the last four bytes leaves the base readable and cuts the version in half.
    CArchive tronque(std::vector<std::uint8_t>(out.Buffer().begin(), out.Buffer().end() - 2));
    CPile perdue;
    EXPECT_THROW(perdue.Serialize(tronque), CArchiveException);
}

TEST(Pile, FillingAGraphLeavesItUntouched) {
    CDataGraphe graphe;
    graphe.SetTitre("Avant");
    graphe.m_courbes.Add(std::make_unique<CDataCourbe>(0));
    CPile pile;
    EXPECT_EQ(pile.TracerGraphe(graphe), -1);
    EXPECT_EQ(graphe.GetTitre(), "Avant");
    EXPECT_EQ(graphe.m_courbes.GetSize(), 1);
    EXPECT_EQ(graphe.m_proprietaireAxes, -1);
}
