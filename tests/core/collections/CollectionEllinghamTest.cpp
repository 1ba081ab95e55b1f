/*
 * Checks that an Ellingham diagram survives a trip through a collection file. Rows are written by
 * AddEllingham and ModifyEllingham or inserted with raw SQL, then rebuilt by LoadEllingham and
 * compared. A row holds only symbols, so the main database has to be in place before a diagram is
 * filled or loaded.
 */
#include "core/collections/CollectionEllingham.h"

#include "core/app/Databases.h"
#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/studies/thermo/ellingham/DiagrammeEllingham.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A copy of the Ellingham template, with the shipped main database as the thermodynamic table.
class CollectionEllinghamTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on a file that was
    // not made.
    void SetUp() override {
        m_db.Open(CheminBaseMolvaria(), true);
        SetMainDatabase(&m_db);
        m_chemin = m_dir.Path("ellingham.mdb").string();
        std::string erreur;
        ASSERT_TRUE(CopyCollectionTemplate(kTypeEllingham, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles",
                                           m_chemin, erreur))
            << erreur;
    }
    // The main database is m_db, a member destroyed with the fixture, so the pointer is cleared
    // before it goes stale.
    void TearDown() override { SetMainDatabase(nullptr); }
    void Executer(const std::string& sql) const {
        CDaoDatabase db;
        db.Open(m_chemin);
        db.Execute(sql);
    }
    // No ID is asked for, so this suits a file with one row; "absent" tells an empty table from an
    // empty column.
    std::string Colonne(const char* colonne) const {
        CDaoDatabase db;
        db.Open(m_chemin, true);
        CRecordCollection r(&db);
        r.Open();
        return r.IsEOF() ? "absent" : r.GetText(colonne);
    }

    CDaoDatabase m_db;
    DaoTempDir m_dir;
    std::string m_chemin;
};

} // namespace

// The kind and the symbols go to [Type] and [Contenu]; the elements come back rebuilt from the table.
TEST_F(CollectionEllinghamTest, KindAndElementsComeBack) {
    CDiagrammeEllingham d;
    ASSERT_TRUE(d.SetContenuCollection("O2", "Fe#C#Zn"));
    d.SetNom("Métallurgie");
    // Both settings differ from the 0 and the empty list expected after the load, so those checks
    // show that they were not stored.
    d.m_tracerPressions = 1;
    d.m_pressions = {0.5};
    ASSERT_EQ(AddEllingham(m_chemin, d), 1);
    EXPECT_EQ(Colonne("[Type]"), "O2");
    EXPECT_EQ(Colonne("[Contenu]"), "Fe#C#Zn");

    const auto lu = LoadEllingham(m_chemin, 1);
    EXPECT_EQ(lu->GetNom(), "Métallurgie");
    ASSERT_EQ(lu->GetElements().GetSize(), 3);
    EXPECT_EQ(lu->GetElements().GetAt(1)->m_symbole, "C");
    EXPECT_EQ(lu->m_indicateurDismutation, d.m_indicateurDismutation);
    EXPECT_EQ(lu->GetDefini(), 1);
    // Only the kind and the elements are kept.
    EXPECT_EQ(lu->m_tracerPressions, 0);
    EXPECT_TRUE(lu->m_pressions.empty());

    CDiagrammeEllingham chlorures;
    ASSERT_TRUE(chlorures.SetContenuCollection("Cl2", "Fe"));
    // The row keeps the ID the study carries.
    chlorures.SetIDCollection(1);
    ASSERT_TRUE(ModifyEllingham(m_chemin, 1, chlorures));
    EXPECT_EQ(Colonne("[Type]"), "Cl2");
    EXPECT_EQ(LoadEllingham(m_chemin, 1)->GetElements().m_type, 1);

    // Through the collection dialog's registry too.
    RegisterCollectionsEtudes();
    ASSERT_NE(GetCollectionEtude(kTypeEllingham), nullptr);
    const auto parRegistre = LoadEtude(kTypeEllingham, m_chemin, 1);
    ASSERT_NE(dynamic_cast<CDiagrammeEllingham*>(parRegistre.get()), nullptr);
}

// An unknown symbol is left out; a row without any known element is not defined.
TEST_F(CollectionEllinghamTest, UnknownSymbolsAreLeftOut) {
    struct Cas {
        const char* type;
        const char* contenu;
        int elements;
        int defini;
        int kind;
    };
    // "Fe#Qq#C" loses Qq and keeps 2 elements, so it is defined (1); "Qq" alone keeps none and
    // gives -1. The lower-case "o2" still reads as kind 0.
    const Cas cas[] = {{"O2", "Fe#Qq#C", 2, 1, 0}, {"Cl2", "Qq", 0, -1, 1}, {"", "", 0, -1, 0}, {"o2", "Zn", 1, 1, 0}};
    int id = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.contenu);
        ++id;
        Executer("INSERT INTO [Collection] ([ID], [Nom], [Type], [Contenu]) VALUES (" + std::to_string(id) +
                 ", 'N', '" + c.type + "', '" + c.contenu + "')");
        const auto lu = LoadEllingham(m_chemin, id);
        EXPECT_EQ(lu->GetElements().GetSize(), c.elements);
        EXPECT_EQ(lu->GetDefini(), c.defini);
        if (c.elements > 0) {
            EXPECT_EQ(lu->GetElements().m_type, c.kind);
        }
        for (int i = 0; i < lu->GetElements().GetSize(); ++i)
            EXPECT_GT(lu->GetElements().GetAt(i)->GetSize(), 0);
    }
    std::vector<std::string> chemins, noms;
    std::vector<int> ids;
    // Rows that are not defined still count in the list. With 2 deleted, IDs 1, 3 and 4 remain and
    // the next is 5: the gap is not filled.
    EXPECT_EQ(ListEllingham(m_chemin, chemins, noms, ids), 4);
    EXPECT_TRUE(DeleteEllingham(m_chemin, 2));
    EXPECT_EQ(NewIDEllingham(m_chemin), 5);
}
