/*
 * Saves an equilibrium study to a collection file and reads it back to see which parts survive,
 * then gives LoadEquilibre rows written in raw SQL. The fixture installs the main database first
 * because reading an equation looks its species up there, both when the study is built and when it
 * is loaded.
 */
#include "core/collections/CollectionEquilibre.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionTestSupport.h"
#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A copy of the equilibrium template, with the shipped main database as the thermodynamic table.
class CollectionEquilibreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(CheminBaseMolvaria(), true);
        SetMainDatabase(&m_db);
        m_chemin = m_dir.Path("equilibres.mdb").string();
        std::string erreur;
        ASSERT_TRUE(CopyCollectionTemplate(kTypeEquilibre, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles",
                                           m_chemin, erreur))
            << erreur;
    }
    // m_db dies with the fixture, so the global pointer to it must not outlast the test.
    void TearDown() override { SetMainDatabase(nullptr); }
    void Executer(const std::string& sql) const { ExecuterCollection(m_chemin, sql); }
    // Reads the row the recordset opens on, without choosing an ID, so its callers keep a single
    // row in the file.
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

// Only the equation and the common columns are stored; every other setting is a new study's.
TEST_F(CollectionEquilibreTest, EquationAndCommonColumnsComeBack) {
    CEquilibre e;
    ASSERT_EQ(e.SetEquation("CaCO3 = CaO + CO2"), 0);
    e.SetNom("Calcaire");
    e.SetChemin("Décompositions");
    e.SetAuteur("Prof");
    e.LoadCache(1);
    e.SetInformations("Four à chaux");
    e.SetInformationsCachees("K augmente avec T");
    e.SetMessageAlerte("Attention");
    // The mode and the ID 6 are compared later with a new study's, to show that neither is stored;
    // the row's own ID, 1, comes back through GetIDCollection.
    e.SetModeEquilibrage(2);
    e.SetID(6);
    ASSERT_EQ(AddEquilibre(m_chemin, e), 1);
    // An empty string, not "absent", shows that the row exists and the column was left blank.
    EXPECT_EQ(Colonne("[Info]"), "");
    EXPECT_EQ(Colonne("[InfoGraphe]"), "");

    const std::unique_ptr<CEquilibre> lu = LoadEquilibre(m_chemin, 1);
    // A fresh study supplies the expected defaults, so the test still holds if they change.
    const CEquilibre neuf;
    EXPECT_EQ(lu->GetReaction().GetEquation(), "CaCO3 = CaO + CO2");
    EXPECT_EQ(lu->GetReaction().GetSize(), 3);
    EXPECT_EQ(lu->GetNom(), "Calcaire");
    EXPECT_EQ(lu->GetChemin(), "Décompositions");
    EXPECT_EQ(lu->GetAuteur(), "Prof");
    EXPECT_EQ(lu->GetCache(), 1);
    EXPECT_EQ(lu->GetInformationsCompletes(), "Four à chaux");
    EXPECT_EQ(lu->GetInformationsCacheesCompletes(), "K augmente avec T");
    EXPECT_EQ(lu->GetMessageAlerte(), "Attention");
    EXPECT_EQ(lu->GetModeEquilibrage(), neuf.GetModeEquilibrage());
    EXPECT_EQ(lu->GetDefini(), 1);
    EXPECT_EQ(lu->GetIDCollection(), 1);
    EXPECT_EQ(lu->GetID(), neuf.GetID());

    // Text in [Info] and [InfoGraphe] changes nothing on reading, and a modify empties them.
    Executer("UPDATE [Collection] SET [Info] = 'x#y', [InfoGraphe] = '[1,2]'");
    const std::unique_ptr<CEquilibre> avecInfo = LoadEquilibre(m_chemin, 1);
    EXPECT_EQ(avecInfo->GetReaction().GetEquation(), "CaCO3 = CaO + CO2");
    EXPECT_EQ(avecInfo->GetDefini(), 1);
    EXPECT_TRUE(ModifyEquilibre(m_chemin, 1, *avecInfo));
    EXPECT_EQ(Colonne("[Info]"), "");
    EXPECT_EQ(Colonne("[InfoGraphe]"), "");
}

// An equation naming a species the table lacks, or no equation at all: the study comes back, not defined.
TEST_F(CollectionEquilibreTest, AnEquationThatDoesNotReadStillGivesTheStudy) {
    // The second text has no equals sign. Each one is pasted between SQL quotes, so an added case
    // must not contain an apostrophe.
    const char* equations[] = {"CaCO3 = CaO + Qq", "pas une équation", ""};
    int id = 0;
    for (const char* equation : equations) {
        SCOPED_TRACE(equation);
        ++id;
        Executer("INSERT INTO [Collection] ([ID], [Nom], [Contenu]) VALUES (" + std::to_string(id) + ", 'N', '" +
                 equation + "')");
        const std::unique_ptr<CEquilibre> lu = LoadEquilibre(m_chemin, id);
        // Callers have to look at GetDefini: a non-null result does not mean that the equation was
        // read.
        ASSERT_TRUE(lu);
        EXPECT_EQ(lu->GetNom(), "N");
        EXPECT_EQ(lu->GetIDCollection(), id);
        EXPECT_EQ(lu->GetDefini(), -1);
    }
    std::vector<std::string> chemins, noms;
    std::vector<int> ids;
    EXPECT_EQ(ListEquilibre(m_chemin, chemins, noms, ids), 3);
    // Row 3 is still the highest once row 2 is gone, so the next ID is 4 and not the freed 2.
    EXPECT_TRUE(DeleteEquilibre(m_chemin, 2));
    EXPECT_EQ(NewIDEquilibre(m_chemin), 4);
}
