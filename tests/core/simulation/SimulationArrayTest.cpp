#include "core/simulation/SimulationArray.h"

#include "EtudeTest.h"

#include "core/platform/ArchiveBytes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Element {
    int type, id, memoire;
};

// Elements of the two test study classes: type 10 gives a CEtudeTest, any other type a CAutreEtudeTest.
CSimulationArray makeArray(const std::vector<Element>& elements, int compteur = 0) {
    CSimulationArray array(compteur);
    for (const auto& e : elements) {
        std::unique_ptr<CSimulation> s;
        if (e.type == kTypeDosage)
            s = std::make_unique<CEtudeTest>();
        else
            s = std::make_unique<CAutreEtudeTest>();
        s->SetType(e.type);
        s->SetID(e.id);
        s->SetIndexMemoire(e.memoire);
        array.Add(std::move(s));
    }
    return array;
}

std::vector<int> idsOf(const CSimulationArray& array) {
    std::vector<int> ids;
    for (int i = 0; i < array.GetSize(); ++i)
        ids.push_back(array.GetIDAt(i));
    return ids;
}

TEST(SimulationArray, Searches) {
    const CSimulationArray array = makeArray({{10, 1, 0}, {14, 2, 0}, {10, 3, 0}, {10, 2, 5}}, 4);
    EXPECT_EQ(array.GetNthOfType(10, 1), array.GetAt(2));
    EXPECT_EQ(array.GetNthOfType(10, 2), array.GetAt(3));
    EXPECT_EQ(array.GetNthOfType(10, 3), nullptr);
    EXPECT_EQ(array.GetNthOfType(10, -1), nullptr);
    EXPECT_EQ(array.GetNthOfType(33, 0), nullptr);
    EXPECT_EQ(array.CountType(10), 3);
    EXPECT_EQ(array.CountType(99), 0);
    // Two elements with id 2: the first wins.
    EXPECT_EQ(array.GetByID(2), array.GetAt(1));
    EXPECT_EQ(array.FindID(2), 1);
    EXPECT_EQ(array.FindTypeID(10, 2), 3);
    EXPECT_EQ(array.FindTypeID(14, 3), -1);
    EXPECT_EQ(array.FindID(42), -1);
    EXPECT_EQ(array.GetByID(42), nullptr);
    EXPECT_EQ(array.GetIDAt(array.GetSize()), -1);
    EXPECT_EQ(array.GetIDAt(-1), -1);
    EXPECT_EQ(array.GetAt(4), nullptr);
}

TEST(SimulationArray, ProtectionByMemoryIndex) {
    CSimulationArray array = makeArray({{10, 1, -1}, {14, 2, 0}, {10, 3, 2}}, 9);
    EXPECT_EQ(array.CountFlagged(), 2);
    EXPECT_EQ(array.CountFlaggedOfType(10), 2);
    EXPECT_EQ(array.CountFlaggedOfType(14), 0);

    const auto taken = array.RemoveAll(false);
    EXPECT_EQ(idsOf(array), (std::vector<int>{1, 3}));
    EXPECT_EQ(array.GetCompteurId(), 0);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->GetID(), 2);
}

TEST(SimulationArray, Removals) {
    struct Case {
        const char* name;
        void (*remove)(CSimulationArray&);
        std::vector<int> idsLeft;
    };
    // Memory indexes: ids 1 and 4 are protected.
    const std::vector<Element> elements = {{10, 1, 1}, {14, 2, 0}, {10, 3, 0}, {10, 4, -1}, {14, 5, 0}};
    const Case cases[] = {
        {"by id, unprotected", [](CSimulationArray& a) { a.RemoveByID(3, false); }, {1, 2, 4, 5}},
        {"by id, protected kept", [](CSimulationArray& a) { a.RemoveByID(1, false); }, {1, 2, 3, 4, 5}},
        {"by id, protected forced", [](CSimulationArray& a) { a.RemoveByID(1, true); }, {2, 3, 4, 5}},
        {"by absent id", [](CSimulationArray& a) { a.RemoveByID(9, true); }, {1, 2, 3, 4, 5}},
        {"by type, protected kept", [](CSimulationArray& a) { a.RemoveType(10, false); }, {1, 2, 4, 5}},
        {"by type, forced", [](CSimulationArray& a) { a.RemoveType(10, true); }, {2, 5}},
        {"protected ones", [](CSimulationArray& a) { a.RemoveFlagged(); }, {2, 3, 5}},
        {"all, forced", [](CSimulationArray& a) { a.RemoveAll(true); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSimulationArray array = makeArray(elements, 6);
        c.remove(array);
        EXPECT_EQ(idsOf(array), c.idsLeft);
    }
}

TEST(SimulationArray, ReplaceByIdHandsTheOldElementBack) {
    CSimulationArray array = makeArray({{10, 1, 0}, {14, 2, 0}});
    std::unique_ptr<CSimulation> nouvelle = std::make_unique<CEtudeTest>();
    nouvelle->SetID(2);
    nouvelle->SetNom("nouvelle");
    CSimulation* raw = nouvelle.get();
    EXPECT_EQ(array.SetAtID(2, nouvelle), 1);
    EXPECT_EQ(array.GetAt(1), raw);
    ASSERT_TRUE(nouvelle);
    EXPECT_TRUE(nouvelle->IsKindOf(RUNTIME_CLASS(CAutreEtudeTest)));

    std::unique_ptr<CSimulation> absente = std::make_unique<CEtudeTest>();
    CSimulation* gardee = absente.get();
    EXPECT_EQ(array.SetAtID(7, absente), -1);
    EXPECT_EQ(absente.get(), gardee);
    EXPECT_EQ(idsOf(array), (std::vector<int>{1, 2}));

    std::unique_ptr<CSimulation> nulle;
    EXPECT_EQ(array.SetAtID(1, nulle), -1);
    EXPECT_NE(array.GetAt(0), nullptr);
    array.Add(nullptr);
    EXPECT_EQ(array.GetSize(), 2);
}

TEST(SimulationArray, IdCounter) {
    CSimulationArray array(5);
    EXPECT_EQ(array.NewID(), 5);
    EXPECT_EQ(array.NewID(), 6);
    EXPECT_EQ(array.GetCompteurId(), 7);
}

TEST(SimulationArray, CopiesAreDeepAndKeepTheClasses) {
    const CSimulationArray source = makeArray({{10, 1, 0}, {14, 2, 3}}, 3);
    CSimulationArray copy(source);
    CSimulationArray assigned;
    assigned = source;
    for (const CSimulationArray* a : {&copy, &assigned}) {
        ASSERT_EQ(a->GetSize(), 2);
        EXPECT_NE(a->GetAt(0), source.GetAt(0));
        EXPECT_TRUE(a->GetAt(0)->IsKindOf(RUNTIME_CLASS(CEtudeTest)));
        EXPECT_TRUE(a->GetAt(1)->IsKindOf(RUNTIME_CLASS(CAutreEtudeTest)));
        EXPECT_EQ(a->GetCompteurId(), 3);
    }
    copy.GetAt(0)->SetNom("changée");
    EXPECT_EQ(source.GetAt(0)->GetNom(), "");
}

TEST(SimulationArray, ArchiveKeepsEachStudyClass) {
    CSimulationArray array = makeArray({{10, 0, 0}, {14, 1, -1}}, 2);
    static_cast<CEtudeTest*>(array.GetAt(0))->m_valeur = 12;
    static_cast<CAutreEtudeTest*>(array.GetAt(1))->m_texte = "répartition";
    const Bytes bytes = ArchiveBytes(array);
    // Count first, then the two tagged objects, then int32 1 and the counter.
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 0);
    const Bytes tail(bytes.end() - 8, bytes.end());
    EXPECT_EQ(tail, (Bytes{1, 0, 0, 0, 2, 0, 0, 0}));

    CArchive in(bytes);
    CSimulationArray back(9);
    back.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    ASSERT_EQ(back.GetSize(), 2);
    ASSERT_TRUE(back.GetAt(0)->IsKindOf(RUNTIME_CLASS(CEtudeTest)));
    ASSERT_TRUE(back.GetAt(1)->IsKindOf(RUNTIME_CLASS(CAutreEtudeTest)));
    EXPECT_EQ(static_cast<CEtudeTest*>(back.GetAt(0))->m_valeur, 12);
    EXPECT_EQ(static_cast<CAutreEtudeTest*>(back.GetAt(1))->m_texte, "répartition");
    EXPECT_EQ(back.GetCompteurId(), 2);

    EXPECT_EQ(ArchiveBytes(back), bytes);
}

TEST(SimulationArray, DamagedArchivesLeaveTheArrayAlone) {
    CSimulationArray array = makeArray({{10, 0, 0}}, 1);
    const Bytes good = ArchiveBytes(array);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes lyingCount = good;
    lyingCount[0] = 0xFE;
    lyingCount[1] = 0xFF;
    Bytes nullElement = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    Bytes unknownClass = {1, 0, 0xFF, 0xFF, 1, 0, 7, 0, 'C', 'I', 'n', 'c', 'o', 'n', 'u'};
    Bytes notAStudy = good;
    // The class name of the element, "CEtudeTest", replaced by another registered class of the same length.
    const std::string other = "CDataSim3D";
    std::copy(other.begin(), other.end(), notAStudy.begin() + 8);
    const Case cases[] = {
        {"count larger than the bytes", lyingCount},
        {"null element", nullElement},
        {"unknown class", unknownClass},
        {"class that is not a study", notAStudy},
        {"cut short", Bytes(good.begin(), good.end() - 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSimulationArray target = makeArray({{14, 5, 0}}, 6);
        CArchive in(c.bytes);
        EXPECT_THROW(target.Serialize(in), CArchiveException);
        EXPECT_EQ(idsOf(target), (std::vector<int>{5}));
        EXPECT_EQ(target.GetCompteurId(), 6);
    }
}

} // namespace
