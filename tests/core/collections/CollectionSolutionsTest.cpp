/*
 * Stores distribution and potential-pH studies in collection files and loads them back to compare
 * the fields. The fixture gives each test fresh copies of both templates in a temporary folder and
 * a redox list refilled from the species base. A test builds a study, adds it, then loads it under
 * the ID the add left in the study. Two helpers open the file directly, one to read a stored
 * column and one to alter a row between the add and the load.
 */
#include "core/collections/Collection.h"
#include "core/collections/CollectionPotpH.h"
#include "core/collections/CollectionRepartition.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/Message.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/PotpHTestSupport.h"
#include "core/studies/solutions/Repartition.h"

#include <gtest/gtest.h>

namespace {

// Copies of the two templates, with the shipped species base.
class CollectionSolutions : public PotpHFixture {
protected:
    // The inherited set-up runs first because m_base and s_db come from the parent fixture. A
    // failed ASSERT here keeps the test body from running, so no test works on a missing file or
    // an unfilled list.
    void SetUp() override {
        PotpHFixture::SetUp();
        *m_base.GetSystemeRedoxListe() = CSystemeRedoxListe();
        // The list was emptied just before, so the IDs that IdSysteme returns are those given by
        // this filling.
        ASSERT_TRUE(m_base.FillFromBases(s_db));
        const std::string modeles = std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles";
        std::string erreur;
        m_repartition = m_dir.Path("repartition.mdb").string();
        m_potpH = m_dir.Path("potpH.mdb").string();
        ASSERT_TRUE(CopyCollectionTemplate(kTypeRepartition, modeles, m_repartition, erreur)) << erreur;
        ASSERT_TRUE(CopyCollectionTemplate(kTypePotentielPH, modeles, m_potpH, erreur)) << erreur;
    }
    // Reads the first row only, through a connection of its own. An empty table gives "absent"
    // rather than a read past the end.
    std::string Colonne(const std::string& chemin, const char* colonne) const {
        CDaoDatabase db;
        db.Open(chemin, true);
        CRecordCollection r(&db);
        r.Open();
        return r.IsEOF() ? "absent" : r.GetText(colonne);
    }
    void Executer(const std::string& chemin, const std::string& sql) const {
        CDaoDatabase db;
        db.Open(chemin);
        db.Execute(sql);
    }
    // Gives the ID of the first system with this name, or -1 when the list has none.
    int IdSysteme(const std::string& nom) const {
        const CSystemeRedoxListe& l = *m_base.GetSystemeRedoxListe();
        for (int i = 0; i < l.GetSize(); ++i)
            if (l.GetNomAt(i) == nom) return l.GetIdAt(i);
        return -1;
    }

    DaoTempDir m_dir;
    std::string m_repartition;
    std::string m_potpH;
};

} // namespace

// The range stays a double, small values keep their digits, and a type-10 row of 8 columns reads back 5.
TEST_F(CollectionSolutions, DistributionRowComesBack) {
    // Each row of lignes must hold eight values. colonnesLues is how many leading columns must
    // come back; the columns after them must read 0.
    struct Case {
        const char* nom;
        int type;
        double min, max;
        std::vector<int> ids;
        std::vector<std::vector<double>> lignes;
        int colonnesLues;
    };
    // In "acids" the first row stores 7, 8 and 9 in its last three columns, and these must come
    // back as 0 while 0.0156, 4.756, 1, 2 and 3 survive. Type 20 gets all eight back.
    const Case cases[] = {
        {"new study", 10, 0.0, 14.0, {}, {}, 0},
        {"acids", 10, 0.1, 12.5, {12, 30}, {{0.0156, 4.756, 1, 2, 3, 7, 8, 9}, {0.1, 9.24, 0, 0, 0, 0, 0, 0}}, 5},
        {"complexes", 20, 1.0, 9.0, {5005}, {{0.01, 2.1, 4.5, 6.2, 7.0, 0, 0, 0}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        CRepartition r;
        // "new study" makes a matrix of 0 rows, so the add and the load are also tried without any
        // data.
        matrice m(int(c.lignes.size()), 8);
        for (std::size_t i = 0; i < c.lignes.size(); ++i)
            for (int j = 0; j < 8; ++j)
                m.GetElement(int(i), j) = c.lignes[i][std::size_t(j)];
        r.SetDonnees(c.type, 1, 5, c.ids, m, true);
        r.SetBornes(c.min, c.max);
        r.SetNom(c.nom);
        // The three cases go into the same file. The load below uses the ID found in r, so the add
        // must have put the new one there.
        ASSERT_GT(AddRepartition(m_repartition, r), 0);
        const auto lu = LoadRepartition(m_repartition, r.GetIDCollection());
        EXPECT_EQ(lu->GetNom(), c.nom);
        EXPECT_EQ(lu->GetTypeRepartition(), c.type);
        // Bounds are compared exactly: a 12.5 cut to an integer or a rounded 0.1 would fail.
        EXPECT_EQ(lu->GetMin(), c.min);
        EXPECT_EQ(lu->GetMax(), c.max);
        EXPECT_EQ(lu->GetListeID(), c.ids);
        // For the first row of "acids", column 4 expects the stored 3 and column 5 expects 0
        // instead of the stored 7.
        for (std::size_t i = 0; i < c.lignes.size(); ++i)
            for (int j = 0; j < 8; ++j)
                EXPECT_EQ(lu->GetMatrice().GetElement(int(i), j), j < c.colonnesLues ? c.lignes[i][std::size_t(j)] : 0.0)
                    << i << "," << j;
    }
}

// Systems by symbol (by name when the symbol is shared), 0.100 written as before, the water flag kept.
TEST_F(CollectionSolutions, PotentialPHRowComesBack) {
    CDiagrammeEpH neuf;
    ASSERT_EQ(AddPotpH(m_potpH, neuf), 1);
    // Read while the new study is the sole row, since Colonne looks no further than the first one.
    EXPECT_EQ(Colonne(m_potpH, "[Contenu]"), "[0.000,14.000,-1.000,1.500]");
    EXPECT_EQ(Colonne(m_potpH, "[TraceEau]"), "0");

    CDiagrammeEpH d;
    d.SetNom("Fer et éthanol");
    d.GetListe().m_eau = 1;
    // The entry is built from an ID alone, so the name checked after the load has to be found
    // again from what the row holds. The two entries after it have an empty mask.
    d.GetListe().Add(CPotpH(CPotpH::kEspeceHydroxyde, IdSysteme("Fer"), 0.1, {1, 1, 0, 1, 0}, 0.06, 0));
    d.GetListe().Add(CPotpH(CPotpH::kEspeceHydroxyde, IdSysteme("Ethanol"), 0.0156, {}, 0.06, 0));
    d.GetListe().Add(CPotpH(CPotpH::kEspeceHydroxyde, IdSysteme("Carbone"), 0.5, {}, 0.06, 0));
    ASSERT_GT(AddPotpH(m_potpH, d), 0);
    const auto lu = LoadPotpH(m_potpH, d.GetIDCollection());
    // The three entries must also keep the order in which they were added.
    ASSERT_EQ(lu->GetListe().GetSize(), 3);
    EXPECT_EQ(lu->GetListe()[0].m_nom, "Fer");
    EXPECT_EQ(lu->GetListe()[0].m_C, 0.1);
    EXPECT_EQ(lu->GetListe()[0].m_masque, (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(lu->GetListe()[1].m_nom, "Ethanol");
    EXPECT_EQ(lu->GetListe()[1].m_C, 0.0156);
    EXPECT_EQ(lu->GetListe()[2].m_nom, "Carbone");
    EXPECT_EQ(lu->GetListe().m_eau, 1);
    EXPECT_EQ(lu->GetDefini(), 1);
}

// An abscissa that names no species: a message, and the row counts as not loaded.
TEST_F(CollectionSolutions, AbsentLigandIsRefused) {
    CDiagrammeEpH d;
    d.GetListe().Add(CPotpH(CPotpH::kEspeceHydroxyde, IdSysteme("Cuivre"), 0.1, {}, 0.06, 0));
    ASSERT_EQ(AddPotpH(m_potpH, d), 1);
    // The statement has no WHERE clause; it reaches one row because the file was empty before the
    // add.
    Executer(m_potpH, "UPDATE [Collection] SET [Type] = 'Xyz-'");
    // Created before the load so that the message raised during it is caught.
    MessageRecorder messages;
    const auto lu = LoadPotpH(m_potpH, 1);
    // A refused load still returns an object. It is marked 0 instead of 1 and its list is empty,
    // although the row does hold the copper system.
    EXPECT_EQ(lu->GetDefini(), 0);
    EXPECT_EQ(lu->GetListe().GetSize(), 0);
    EXPECT_TRUE(messages.Contains("La collection nomme « Xyz- » comme espèce en abscisse, absente de la base de "
                                  "données : la simulation n'est pas chargée."));
}
