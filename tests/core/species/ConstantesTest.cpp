#include "core/species/Constantes.h"

#include "core/platform/ArchiveBytes.h"
#include "core/species/ProblemTestSupport.h"
#include "core/species/SelectionListe.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

CSelectionListe Liste(std::initializer_list<int> composes, int solution) {
    CSelectionListe liste;
    liste.m_solution = solution;
    for (int id : composes)
        liste.Add(CSelection(id, 0, 0.1, 0, 0));
    return liste;
}

std::vector<int> IdsEspeces(const CConstantes& c) {
    std::vector<int> ids;
    for (const auto& e : c.m_especes)
        ids.push_back(e->m_id);
    return ids;
}

std::vector<int> IdsCplx(const CConstantes& c) {
    std::vector<int> ids;
    for (const auto& e : c.m_cplx)
        ids.push_back(e->m_id);
    return ids;
}

std::vector<int> IdsEquations(const CConstantes& c) {
    std::vector<int> ids;
    for (const auto& e : c.m_equations)
        ids.push_back(e->m_id);
    return ids;
}

TEST(Constantes, BuiltFromSelections) {
    BaseEspecesTest base;
    struct Case {
        const char* name;
        std::initializer_list<int> becher, burette;
        std::vector<int> especes, cplx, equations;
        int acideBase, ionsEau, nbPcpt, nbCplx;
    };
    const Case cases[] = {
        {"empty", {}, {}, {}, {}, {}, 0, 0, 0, 0},
        // HCl by NaOH: water ions only; Cl- (nbH 0) brings no species entry.
        {"HCl by NaOH", {1}, {2}, {}, {}, {}, 0, 1, 0, 0},
        // FeCl3 in both: Fe3+/Cl- once, iron's half-equation once; NaOH in the burette crosses Fe3+ with HO-.
        {"iron(III) chloride on both sides", {10}, {10, 2}, {}, {13008, 13002}, {12013}, 0, 1, 1, 2},
        // Oxalate in the beaker, iron in the burette: the acid entry, the burette's pair, then the cross pair.
        {"oxalate then iron", {4}, {10}, {40}, {13008, 13040}, {12013}, 1, 0, 0, 2},
        // Dichromate brings the chromium system's half-equation; its nbH 0 gives no acid entry.
        {"iron(II) by dichromate", {8}, {7}, {}, {}, {12013, 34032}, 0, 0, 0, 0},
        {"without the cross pairs", {4}, {10}, {40}, {13008}, {12013}, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CConstantes k;
        k.m_acideBase = 7;
        k.SetFromSelections(Liste(c.becher, 0), Liste(c.burette, 1), std::string(c.name) != "without the cross pairs");
        EXPECT_EQ(IdsEspeces(k), c.especes);
        EXPECT_EQ(IdsCplx(k), c.cplx);
        EXPECT_EQ(IdsEquations(k), c.equations);
        EXPECT_EQ(k.m_acideBase, c.acideBase);
        EXPECT_EQ(k.m_ionsEau, c.ionsEau);
        EXPECT_EQ(k.m_nbPcpt, c.nbPcpt);
        EXPECT_EQ(k.m_nbCplx, c.nbCplx);
        EXPECT_EQ(k.m_construit, 1);
        EXPECT_EQ(k.m_nbEspeces, static_cast<int>(c.especes.size()));
        EXPECT_EQ(k.m_nbEquations, static_cast<int>(c.equations.size()));
    }
}

TEST(Constantes, PartnerKeysOfNature5) {
    BaseEspecesTest base;
    // A Lewis acid with acid-base reactions: as H+ (id 1) it pairs as key 2, any other id pairs with nothing.
    base.m_base.GetEspeceById(1)->m_nature = kNatureAcideLewisAcide;
    CConstantes k;
    k.SetFromSelections(Liste({1, 10}, 0), Liste({}, 1), true);
    // H+ pairs with Fe3+ as the hydroxide would (the entry stored as 13002), before Cl- pairs with Fe3+.
    EXPECT_EQ(IdsCplx(k), (std::vector<int>{13002, 13008}));
    base.m_base.GetEspeceById(13)->m_nature = kNatureAcideLewisAcide;
    k.SetFromSelections(Liste({10}, 0), Liste({}, 1), true);
    EXPECT_TRUE(IdsCplx(k).empty());
}

TEST(Constantes, AcidDataAndAutoAcide) {
    BaseEspecesTest base;
    CConstantes k;
    k.SetFromSelections(Liste({3, 6}, 0), Liste({}, 1), true);
    ASSERT_EQ(k.m_nbEspeces, 2);
    int n = 0;
    std::string formule;
    double p1 = 0;
    double p2 = 0;
    double p3 = 0;
    double p4 = 0;
    int autoAcide = 0;
    k.GetDataAcide(1, n, formule, p1, p2, p3, p4, autoAcide);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(formule, "H2C2O4");
    EXPECT_EQ(p1, 1.3);
    EXPECT_EQ(p2, 4.3);
    EXPECT_EQ(autoAcide, 1);
    EXPECT_EQ(k.GetAutoAcide(40), 1);
    EXPECT_EQ(k.GetAutoAcide(7), 0);
    k.SetDataAcide(1, 2, 1.2, 4.2, 0, 0, 0);
    EXPECT_EQ(k.GetAutoAcide(40), 0);
    EXPECT_EQ(k.m_especes.GetAt(1)->m_pKa[0], 1.2);
    EXPECT_EQ(base.m_base.GetEspeceById(40)->m_pKa[0], 1.3); // the database is untouched
    k.m_acideBase = 0;
    EXPECT_EQ(k.GetAutoAcide(17), 0);
    k.GetDataAcide(5, n, formule, p1, p2, p3, p4, autoAcide);
    EXPECT_EQ(n, 2);
}

TEST(Constantes, CopiesAndArchiveKeepStoredCounts) {
    BaseEspecesTest base;
    CConstantes k;
    k.SetFromSelections(Liste({4}, 0), Liste({10}, 1), true);
    k.m_nbCplx = 9; // a count that no longer matches the list
    k.m_reserveA = 3;
    CConstantes copie = k;
    EXPECT_EQ(ArchiveBytes(copie), ArchiveBytes(k));
    const std::vector<std::uint8_t> octets = ArchiveBytes(k);
    CArchive lecture{std::vector<std::uint8_t>(octets)};
    CConstantes lue;
    lue.Serialize(lecture);
    EXPECT_EQ(lue.m_nbCplx, 9);
    EXPECT_EQ(lue.m_reserveA, 3);
    EXPECT_EQ(lue.m_cplx.GetSize(), 2);
    EXPECT_EQ(ArchiveBytes(lue), octets);
    // The nine integers close the block, in their order.
    std::vector<std::uint8_t> fin;
    for (int v : {1, 3, 1, 0, 9, 1, 1, 0, 0})
        Int(fin, v);
    EXPECT_TRUE(std::equal(fin.begin(), fin.end(), octets.end() - static_cast<long>(fin.size())));
    lue.Reset();
    EXPECT_EQ(lue.m_construit + lue.m_nbCplx + lue.m_especes.GetSize() + lue.m_cplx.GetSize(), 0);
}

} // namespace
