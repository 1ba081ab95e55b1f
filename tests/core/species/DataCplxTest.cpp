#include "core/species/DataCplx.h"

#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/species/RecordDataCplx2.h"
#include "core/species/SpeciesTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CDataCplx Cplx(int id, const char* cation, const char* ligand, double pKs = 0.0,
               std::array<double, 6> logBeta = {}, int coeffCation = 1, int coeffLigand = 1) {
    CDataCplx c;
    c.m_id = id;
    c.m_formuleCation = cation;
    c.m_formuleLigand = ligand;
    c.m_pKs = pKs;
    c.m_logBeta = logBeta;
    c.m_coeffCationPcpt = coeffCation;
    c.m_coeffLigandPcpt = coeffLigand;
    return c;
}

TEST(DataCplx, ComplexAndPrecipitateTexts) {
    // Reference: the formulas of these complexes and salts as chemistry writes them, with the charge
    // M charge + (n + 1) x L charge; a ligand written as a group keeps its one pair of brackets, as in
    // [Fe(C2O4)3]3-, [Ag(S2O3)2]3- and Ca3(PO4)2.
    struct Case {
        const char* cation;
        const char* ligand;
        int n;
        const char* texte;
    };
    const Case complexes[] = {
        {"Cu2+", "NH3", 3, "(Cu(NH3)4)2+"},
        {"Fe3+", "SCN-", 0, "(FeSCN)2+"},
        {"Ag+", "CN-", 1, "(Ag(CN)2)-"},
        {"Fe3+", "F-", 2, "FeF3"},
        {"Hg2+", "I-", 3, "(HgI4)2-"},
        {"Ag+", "NH3", 0, "(AgNH3)+"},
        {"Hg2+", "I-", -1, "(Hg2+)(I-)n"},
        {"Cu2+", "NH3", -1, "(Cu2+)(NH3)n"},
        {"Fe3+", "(C2O4)2-", 2, "(Fe(C2O4)3)3-"},
        {"Ag+", "(S2O3)2-", 1, "(Ag(S2O3)2)3-"},
        {"Fe3+", "(SO4)2-", 0, "(Fe(SO4))+"},
    };
    for (const Case& c : complexes) {
        SCOPED_TRACE(std::string(c.cation) + " " + c.ligand + " " + std::to_string(c.n));
        EXPECT_EQ(Cplx(1, c.cation, c.ligand).GetTexteCplx(c.n), c.texte);
    }
    struct Pcpt {
        const char* cation;
        const char* ligand;
        int coeffCation;
        int coeffLigand;
        const char* texte;
    };
    const Pcpt precipites[] = {
        {"Ag+", "Cl-", 1, 1, "AgCl(s)"},
        {"Fe3+", "OH-", 1, 3, "Fe(OH)3(s)"},
        {"Ag+", "(CrO4)2-", 2, 1, "(Ag)2(CrO4)(s)"},
        {"Ba2+", "(SO4)2-", 1, 1, "Ba(SO4)(s)"},
        {"Ca2+", "(PO4)3-", 3, 2, "(Ca)3(PO4)2(s)"},
        {"(Hg2)2+", "Cl-", 1, 2, "(Hg2)(Cl)2(s)"},
    };
    for (const Pcpt& p : precipites) {
        SCOPED_TRACE(p.texte);
        EXPECT_EQ(Cplx(1, p.cation, p.ligand, 1.0, {}, p.coeffCation, p.coeffLigand).GetTextePcpt(), p.texte);
    }
}

TEST(DataCplx, CompositeIds) {
    EXPECT_EQ(MakeIdCplx(21, 16), 21016);
    EXPECT_EQ(GetIdCation(21016), 21);
    EXPECT_EQ(GetIdLigand(21016), 16);
    EXPECT_TRUE(IsCationOf(21016, 21));
    EXPECT_FALSE(IsCationOf(21016, 16));
    EXPECT_TRUE(IsLigandOf(21016, 16));
    EXPECT_EQ(CDataCplx(Cplx(5, "A", "B"), 6, 2).m_id, 6002);
    EXPECT_EQ(CDataCplx(Cplx(5, "A", "B"), 77).m_id, 77);
}

class ListeCplx : public ::testing::Test {
protected:
    void SetUp() override {
        m_liste.AddById(Cplx(0, "Ag+", "Cl-", 2.5), 6008);                     // precipitate only
        m_liste.AddById(Cplx(0, "Cu2+", "NH3", 0.0, {4, 7.5, 10, 12}), 21016); // complexes only
        m_liste.AddById(Cplx(0, "X", "Y"), 5012);                              // neither
        m_liste.AddById(Cplx(0, "Y", "X", 3.0, {1}), 12005);                   // both, reversed pair
        m_liste.AddByIds(Cplx(0, "Fe3+", "OH-", 38.5, {11.8}), 13, 2);
    }
    CDataCplxListe m_liste;
};

TEST_F(ListeCplx, CountsAndRanks) {
    const CDataCplx* argent = m_liste.GetById(6008);
    ASSERT_NE(argent, nullptr);
    EXPECT_FALSE(argent->HasCplx());
    EXPECT_TRUE(argent->HasPcpt());
    EXPECT_EQ(m_liste.CountPcpt(), 3);
    EXPECT_EQ(m_liste.CountCplx(), 3);
    EXPECT_EQ(m_liste.GetIndexCplx(0), 1); // the first entry has only a precipitate
    EXPECT_EQ(m_liste.GetIndexCplx(2), 4);
    EXPECT_EQ(m_liste.GetIndexPcpt(1), 3);
    EXPECT_EQ(m_liste.GetIndexPcpt(3), -1);
    EXPECT_EQ(m_liste.GetIndexCplx(-1), -1);
}

TEST_F(ListeCplx, PairLookUps) {
    struct Case {
        const char* name;
        int a, b;
        bool exact;
        int id;
        bool cplx, pcpt;
    };
    const Case cases[] = {
        {"direct", 21, 16, true, 21016, true, false},
        {"reversed refused with exact", 16, 21, true, -1, false, false},
        {"reversed found without exact", 16, 21, false, 21016, true, false},
        // 5012 exists without complex: the reversed 12005 is not consulted.
        {"direct pair without reactions hides the reversed one", 5, 12, false, 5012, false, false},
        {"the other way round", 12, 5, false, 12005, true, true},
        {"unknown pair", 3, 4, false, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDataCplx* cplx = m_liste.GetByIds(c.a, c.b, c.exact);
        EXPECT_EQ(cplx ? cplx->m_id : -1, c.id);
        EXPECT_EQ(m_liste.HasCplxPair(c.a, c.b, c.exact), c.cplx);
        EXPECT_EQ(m_liste.HasPcptPair(c.a, c.b, c.exact), c.pcpt);
        EXPECT_EQ(m_liste.HasReaction(c.a, c.b, c.exact), c.cplx || c.pcpt);
    }
}

TEST_F(ListeCplx, ViewsHoldTheListsOwnEntries) {
    const std::vector<CDataCplx*> cation = m_liste.GetByCation(12);
    ASSERT_EQ(cation.size(), 1u);
    EXPECT_EQ(cation[0], m_liste.GetById(12005));
    cation[0]->m_pKs = 9.0;
    EXPECT_EQ(m_liste.GetById(12005)->m_pKs, 9.0);
    const std::vector<CDataCplx*> ligand = m_liste.GetByLigand(5);
    ASSERT_EQ(ligand.size(), 1u);
    EXPECT_EQ(ligand[0], m_liste.GetById(12005));
    EXPECT_TRUE(m_liste.GetByCation(99).empty());
}

TEST_F(ListeCplx, ReplaceKeepsTheIdAndAcceptsTheEntryInPlace) {
    CDataCplx* enPlace = m_liste.GetById(21016);
    enPlace->m_logBeta[0] = 4.1;
    EXPECT_EQ(m_liste.ReplaceById(*enPlace, 21016), 1);
    EXPECT_EQ(m_liste.GetById(21016), enPlace);
    EXPECT_EQ(enPlace->m_logBeta[0], 4.1);

    EXPECT_EQ(m_liste.ReplaceById(std::make_unique<CDataCplx>(Cplx(999, "Cu2+", "NH3", 1.5)), 21016), 1);
    EXPECT_EQ(m_liste.GetAt(1)->m_id, 21016);
    EXPECT_EQ(m_liste.GetAt(1)->m_pKs, 1.5);
    EXPECT_EQ(m_liste.ReplaceByIds(std::make_unique<CDataCplx>(), 13, 2), 4);
    EXPECT_EQ(m_liste.ReplaceById(Cplx(1, "A", "B"), 42), -1);
    EXPECT_EQ(m_liste.GetSize(), 5);
}

TEST_F(ListeCplx, TableAccessByIndex) {
    std::string texte;
    double pKs = 0;
    int autoPcpt = -1;
    m_liste.GetAt(0)->m_autoPcpt = 1;
    m_liste.GetPcpt(0, texte, pKs, autoPcpt);
    EXPECT_EQ(texte, "AgCl(s)");
    EXPECT_EQ(pKs, 2.5);
    EXPECT_EQ(autoPcpt, 1);
    m_liste.SetPcpt(0, "ignored", 9.75, 0);
    EXPECT_EQ(m_liste.GetAt(0)->m_pKs, 9.75);
    EXPECT_EQ(m_liste.GetAt(0)->m_formuleCation, "Ag+");

    std::array<double, 6> logBeta{};
    std::array<int, 6> autoCplx{};
    m_liste.SetCplx(1, "ignored", {3.3, 7.2}, {1, 1});
    m_liste.GetCplx(1, texte, logBeta, autoCplx);
    EXPECT_EQ(texte, "(Cu2+)(NH3)n");
    EXPECT_EQ(logBeta, (std::array<double, 6>{3.3, 7.2}));
    EXPECT_EQ(autoCplx, (std::array<int, 6>{1, 1}));
}

TEST(DataCplx, RecordBytes) {
    CDataCplx c = Cplx(6008, "Ag+", "Cl-", 9.75, {1, 2, 3, 4, 5, 6}, 2, 3);
    c.m_autoPcpt = 1;
    c.m_autoCplx = {1, 0, 1, 0, 1, 0};
    // Version, id, cation then ligand coefficients, pKs, its flag, the two formulas, the six constants and
    // their six flags.
    std::vector<std::uint8_t> attendu;
    Int(attendu, 1);
    Int(attendu, 6008);
    Int(attendu, 2);
    Int(attendu, 3);
    Double(attendu, 9.75);
    Int(attendu, 1);
    Texte(attendu, "Ag+");
    Texte(attendu, "Cl-");
    for (double b : {1, 2, 3, 4, 5, 6})
        Double(attendu, b);
    for (int a : {1, 0, 1, 0, 1, 0})
        Int(attendu, a);
    EXPECT_EQ(ArchiveBytes(c), attendu);

    CArchive ar(attendu);
    CDataCplx lu;
    lu.Serialize(ar);
    EXPECT_EQ(ArchiveBytes(lu), attendu);
}

TEST(DataCplxListe, FillFromBase) {
    DaoTempDir dir;
    CreateDatabaseFile(
        dir.Path("base"),
        "CREATE TABLE DataCplxListe (cationID INTEGER, ligandID INTEGER, formuleCation TEXT, formuleLigand "
        "TEXT,"
        " coeffLigandPcpt SMALLINT, coeffCationPcpt SMALLINT, pKs DOUBLE, autoPcpt SMALLINT, logBeta1 FLOAT,"
        " autoCplx1 SMALLINT, logBeta2 FLOAT, autoCplx2 SMALLINT, logBeta3 FLOAT, autoCplx3 SMALLINT,"
        " logBeta4 FLOAT, autoCplx4 SMALLINT, logBeta5 FLOAT, autoCplx5 SMALLINT, logBeta6 FLOAT,"
        " autoCplx6 SMALLINT);"
        "INSERT INTO DataCplxListe VALUES (13, 2, 'Fe3+', 'HO-', 3, 1, 38.55, 1, 11.8, 1, 22.3, 1, 0, 0,"
        " 34.4, 1, 0, 0, 0, 0);"
        "INSERT INTO DataCplxListe VALUES (6, 8, 'Ag+', 'Cl-', 1, 1, 2.0005, 1, 2.0005, -1, 0, 0, 0, 0, 0, 0,"
        " 0, 0, 0, 0);");
    CDaoDatabase db;
    db.Open(dir.Path("base").string(), true);
    CDataCplxListe liste;
    std::string erreur;
    ASSERT_TRUE(liste.FillFromBase(&db, &erreur)) << erreur;
    ASSERT_EQ(liste.GetSize(), 2);
    const CDataCplx& fer = *liste.GetAt(0);
    EXPECT_EQ(fer.m_id, 13002);
    EXPECT_EQ(fer.m_coeffCationPcpt, 1);
    EXPECT_EQ(fer.m_coeffLigandPcpt, 3);
    EXPECT_EQ(fer.m_pKs, 38.55);
    EXPECT_EQ(fer.m_logBeta, (std::array<double, 6>{11.8, 22.3, 0, 34.4, 0, 0}));
    // The stored "HO-" is written "OH" in the texts.
    EXPECT_EQ(fer.GetTextePcpt(), "Fe(OH)3(s)");
    EXPECT_EQ(fer.m_formuleLigand, "HO-");
    const CDataCplx& argent = *liste.GetAt(1);
    // [pKs] is a double column: not narrowed to float before its three decimals; [logBeta1] is.
    EXPECT_EQ(argent.m_pKs, 2.001);
    EXPECT_EQ(argent.m_logBeta[0], 2.0);
    EXPECT_EQ(argent.m_autoCplx[0], -1);

    CDaoDatabase vide;
    CreateDatabaseFile(dir.Path("vide"), "CREATE TABLE Autre (x INTEGER);");
    vide.Open(dir.Path("vide").string(), true);
    EXPECT_FALSE(liste.FillFromBase(&vide, &erreur));
    EXPECT_EQ(liste.GetSize(), 0);
}

} // namespace
