/*
 * Stores lists of reactions and their constants through AddEtude and ModifyEtude, and compares
 * what LoadEtude brings back, with and without the [Contenu] column. The last test needs no file:
 * it hands content strings straight to SetContenuCollection. No main database is set, as the
 * reactions are compared as plain text.
 */
#include "core/collections/CollectionEquilibres.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionTestSupport.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/studies/thermo/equilibria/Equilibres.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A copy of the several-equilibria template; older files lack the [Contenu] column.
class CollectionEquilibresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry has to be filled before AddEtude or LoadEtude can find the kind by its
        // code.
        RegisterCollectionsEtudes();
        m_chemin = m_dir.Path("equilibres.mdb").string();
        std::string erreur;
        ASSERT_TRUE(CopyCollectionTemplate(kTypeEquilibres, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles",
                                           m_chemin, erreur))
            << erreur;
    }
    void Executer(const std::string& sql) const { ExecuterCollection(m_chemin, sql); }
    // The two lists are parallel: the constant at an index belongs to the reaction at that index.
    // The apostrophes in the name and the message also check that they pass through the SQL
    // intact.
    static CEquilibres Etude() {
        CEquilibres e;
        e.SetNom("Acides de l'eau de mer");
        e.SetMessageAlerte("Lire d'abord la fiche");
        e.m_reactions = {"CO2 + H2O = HCO3- + H+", "HCO3- = CO3-- + H+", "B(OH)3 + H2O = B(OH)4- + H+"};
        e.m_constantes = {4.47e-7, 0.1, 1.0 / 3.0};
        return e;
    }
    DaoTempDir m_dir;
    std::string m_chemin;
};

} // namespace

TEST_F(CollectionEquilibresTest, LinesAndConstantsComeBackExactly) {
    CEquilibres e = Etude();
    ASSERT_EQ(AddEtude(kTypeEquilibres, m_chemin, e), 1);
    const auto lu = LoadEtude(kTypeEquilibres, m_chemin, 1);
    const auto* m = dynamic_cast<const CEquilibres*>(lu.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetNom(), "Acides de l'eau de mer");
    EXPECT_EQ(m->GetMessageAlerte(), "Lire d'abord la fiche");
    EXPECT_EQ(m->m_reactions, e.m_reactions);
    // Round-trip precision: 1/3 is not 0.333.
    EXPECT_EQ(m->m_constantes, e.m_constantes);
    EXPECT_EQ(m->GetDefini(), 1);

    CEquilibres change = *m;
    // Both lists are shortened together to stay paired; the reload must then find 2 lines, so a
    // modify replaces the old content.
    change.m_reactions.pop_back();
    change.m_constantes.pop_back();
    EXPECT_TRUE(ModifyEtude(kTypeEquilibres, m_chemin, 1, change));
    const auto relu = LoadEtude(kTypeEquilibres, m_chemin, 1);
    EXPECT_EQ(dynamic_cast<const CEquilibres&>(*relu).m_reactions.size(), 2u);
}

TEST_F(CollectionEquilibresTest, OlderFileWithoutContentKeepsItsCommonColumns) {
    // The column goes before the first write, so adding, loading and modifying all meet a table
    // without it.
    Executer("ALTER TABLE [Collection] DROP COLUMN [Contenu]");
    CEquilibres e = Etude();
    ASSERT_EQ(AddEtude(kTypeEquilibres, m_chemin, e), 1);
    const auto lu = LoadEtude(kTypeEquilibres, m_chemin, 1);
    const auto& m = dynamic_cast<const CEquilibres&>(*lu);
    EXPECT_EQ(m.GetNom(), "Acides de l'eau de mer");
    EXPECT_TRUE(m.m_reactions.empty());
    EXPECT_EQ(m.GetDefini(), 1);
    e.SetNom("Renommée");
    EXPECT_TRUE(ModifyEtude(kTypeEquilibres, m_chemin, 1, e));
    EXPECT_EQ(LoadEtude(kTypeEquilibres, m_chemin, 1)->GetNom(), "Renommée");
}

TEST(ContenuEquilibres, MalformedContentReadsWhatItCan) {
    struct Cas {
        const char* nom;
        std::string contenu;
        std::vector<std::string> reactions;
        std::vector<double> constantes;
    };
    std::string long1200;
    for (int i = 0; i < 1200; ++i)
        long1200 += (i ? "#" : "") + std::string("A = B|1");
    // '#' separates lines and '|' precedes the constant. "A = B|2##C = D|0,5" skips the empty
    // middle line and reads 0,5 as 0.5; "|3#E = F|4" drops the 3 along with its empty reaction, so
    // 4 stays with E = F. A constant that is missing or unreadable becomes 0.
    const Cas cas[] = {
        {"vide", "", {}, {}},
        {"k illisible", "A = B|abc", {"A = B"}, {0.0}},
        {"sans k", "A = B", {"A = B"}, {0.0}},
        {"ligne vide", "A = B|2##C = D|0,5", {"A = B", "C = D"}, {2.0, 0.5}},
        {"réaction vide", "|3#E = F|4", {"E = F"}, {4.0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CEquilibres e;
        e.SetContenuCollection(c.contenu);
        EXPECT_EQ(e.m_reactions, c.reactions);
        EXPECT_EQ(e.m_constantes, c.constantes);
    }
    CEquilibres e;
    e.SetContenuCollection(long1200);
    EXPECT_EQ(e.m_reactions.size(), std::size_t(CEquilibres::kMaxLignesContenu));
    // Either separator inside a reaction would split it on reading, so such text is refused.
    EXPECT_FALSE(CEquilibres::IsTexteReactionValide("A # B"));
    EXPECT_FALSE(CEquilibres::IsTexteReactionValide("A | B"));
    EXPECT_TRUE(CEquilibres::IsTexteReactionValide("A + B = C"));
}
