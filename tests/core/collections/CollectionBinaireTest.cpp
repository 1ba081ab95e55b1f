/*
 * Stores a binary diagram in a collection file and loads it back, checking both the text in the
 * columns and the values in memory. Each test works on its own copy of the template, made by SetUp
 * in a temporary directory. Exemple supplies the study, AddBinaire writes it as row 1 and
 * LoadBinaire reads it. Between the two, Colonne looks at the raw row and Executer alters it, to
 * produce contents that the writer would not give.
 */
#include "core/collections/CollectionBinaire.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/numeric/Matrice.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/studies/thermo/binary/Binaire.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A copy of the binary template.
class CollectionBinaireTest : public ::testing::Test {
protected:
    // The assertion is fatal, so a failed copy stops the test before its body runs on a file that
    // is not there.
    void SetUp() override {
        m_chemin = m_dir.Path("binaire.mdb").string();
        std::string erreur;
        ASSERT_TRUE(CopyCollectionTemplate(kTypeBinaire, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles",
                                           m_chemin, erreur))
            << erreur;
    }
    void Executer(const std::string& sql) const {
        CDaoDatabase db;
        db.Open(m_chemin);
        db.Execute(sql);
    }
    // Reads the first record, and gives "absent" for an empty table so that a comparison fails
    // with a readable text.
    std::string Colonne(const char* colonne) const {
        CDaoDatabase db;
        db.Open(m_chemin, true);
        CRecordCollection r(&db);
        r.Open();
        return r.IsEOF() ? "absent" : r.GetText(colonne);
    }

    DaoTempDir m_dir;
    std::string m_chemin;
};

// Water and ethanol in mass fraction with two compounds: every column comes back in the study's units.
CBinaire Exemple() {
    CBinaire b;
    b.SetNom("Eau-éthanol");
    b.m_typeBinaire = CBinaire::kComposesDefinis;
    b.SetUniteAbscisse(1);
    b.SetConstituant(true, "H2O", 18, 0, 1, 6);
    b.SetConstituant(false, "C2H5OH", 46, -114, 1, 5);
    b.SetAzeotropeIsobare(0.25, -20);
    // Two compounds go with three eutectics, so e has one row more than c.
    matrice c(2, 3), e(3, 2);
    const double composes[2][3] = {{0.25, 1.5, 3}, {0.5, 250, 4}};
    const double eutectiques[3][2] = {{0.0156, -30}, {0.4, -40}, {0.8, -120}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) c.GetElement(i, j) = composes[i][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) e.GetElement(i, j) = eutectiques[i][j];
    b.SetComposesDefinisValeurs({"C1", "C2"}, c, e);
    b.SetCache(21);
    return b;
}

} // namespace

TEST_F(CollectionBinaireTest, RowKeepsUnitsMassesAndCompounds) {
    CBinaire b = Exemple();
    ASSERT_EQ(AddBinaire(m_chemin, b), 1);
    // The values of a list are joined by semicolons with three decimals here: 1.5 is stored as
    // 1.500.
    EXPECT_EQ(Colonne("[TC]"), "1.500;250.000");
    EXPECT_EQ(Colonne("[formuleC]"), "C1;C2");
    EXPECT_EQ(Colonne("[temperatureReference]"), "25");
    EXPECT_EQ(Colonne("[LA]"), "6");

    const auto lu = LoadBinaire(m_chemin, 1);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetNom(), "Eau-éthanol");
    EXPECT_EQ(lu->GetCache(), 21);
    EXPECT_EQ(lu->m_typeBinaire, CBinaire::kComposesDefinis);
    // The file holds 25 and memory 298: the offset is 273, not 273.15. Likewise 6 in the file
    // becomes 6000 in memory.
    EXPECT_DOUBLE_EQ(lu->m_temperatureReference, 298.0);
    EXPECT_DOUBLE_EQ(lu->m_lA, 6000.0);
    EXPECT_NEAR(lu->m_xAz, b.m_xAz, 1e-9);
    std::vector<std::string> f;
    // Both matrices start empty, so the call has to size them before the element reads below.
    matrice c(0, 0), e(0, 0);
    lu->GetComposesDefinisValeurs(f, c, e);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NEAR(c.GetElement(0, 0), 0.25, 1e-9);
    EXPECT_NEAR(c.GetElement(1, 1), 250.0, 1e-9);
    EXPECT_NEAR(e.GetElement(0, 0), 0.0156, 1e-9);
    EXPECT_GT(lu->GetDefini(), 0);
}

TEST_F(CollectionBinaireTest, CommaListsReadAndTooManyCompoundsLoadNone) {
    CBinaire b = Exemple();
    // Replaces the abscissa unit set by Exemple, so that the values written into [xC] below come
    // back unchanged.
    b.SetUniteAbscisse(0);
    ASSERT_EQ(AddBinaire(m_chemin, b), 1);
    // The comma is the decimal mark and the semicolon the separator: this is two values, 0.25 and
    // 0.5, not four.
    Executer("UPDATE [Collection] SET [xC] = '0,25;0,5'");
    auto lu = LoadBinaire(m_chemin, 1);
    std::vector<std::string> f;
    matrice c(0, 0), e(0, 0);
    lu->GetComposesDefinisValeurs(f, c, e);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_DOUBLE_EQ(c.GetElement(0, 0), 0.25);
    EXPECT_DOUBLE_EQ(c.GetElement(1, 0), 0.5);

    // A count of 21 must give no compounds, though the row still loads. Since f holds two names
    // from the previous read, finding it empty also shows that the call clears it.
    Executer("UPDATE [Collection] SET [nbDefini] = 21");
    lu = LoadBinaire(m_chemin, 1);
    lu->GetComposesDefinisValeurs(f, c, e);
    EXPECT_TRUE(f.empty());
}
