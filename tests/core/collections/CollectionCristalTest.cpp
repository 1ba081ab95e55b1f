// Crystals stored in a copy of the kind-50 template come back whole.

#include "core/collections/CollectionCristal.h"

#include "core/app/TypesEtude.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionTestSupport.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/crystal/EditionCristal.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Gives each test its own copy of the crystal template. Whole crystals are compared through the
// LigneCristal rows they save rather than getter by getter.
class CollectionCristalTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_chemin = m_dir.Path("cristaux.mdb").string();
        std::string erreur;
        ASSERT_TRUE(CopyCollectionTemplate(kTypeCristal, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles",
                                           m_chemin, erreur))
            << erreur;
    }
    std::string Colonne(int id, const char* colonne) const { return ColonneCollection(m_chemin, id, colonne); }
    void Executer(const std::string& sql) const { ExecuterCollection(m_chemin, sql); }
    // SaveToRecord is called on a copy, which leaves the caller's const crystal untouched.
    static LigneCristal ligne(const CCristal& c) {
        CCristal copie(c);
        LigneCristal l;
        copie.SaveToRecord(l);
        return l;
    }
    // Compares exactly, numbers included, so a value rounded on its way through the file shows up.
    // A field added to LigneCristal needs a line here, or its loss would go unnoticed.
    static void memeLigne(const LigneCristal& a, const LigneCristal& b) {
        EXPECT_EQ(a.nom, b.nom);
        EXPECT_EQ(a.formule, b.formule);
        EXPECT_EQ(a.masse, b.masse);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.typeStructure, b.typeStructure);
        EXPECT_EQ(a.a, b.a);
        EXPECT_EQ(a.b, b.b);
        EXPECT_EQ(a.c, b.c);
        EXPECT_EQ(a.alpha, b.alpha);
        EXPECT_EQ(a.beta, b.beta);
        EXPECT_EQ(a.gamma, b.gamma);
        EXPECT_EQ(a.nbMotif, b.nbMotif);
        EXPECT_EQ(a.nbAjout, b.nbAjout);
        EXPECT_EQ(a.motif, b.motif);
        EXPECT_EQ(a.ajout, b.ajout);
    }

    Silencieux m_silence;
    DaoTempDir m_dir;
    std::string m_chemin;
};

} // namespace

TEST(CollectionCristalTexte, TextsAreCutOverThreeColumnsAndJoinedBack) {
    // Both sides of the first cut are covered, and the third column has no limit of its own: 600
    // characters split into 255, 255 and 90, and 900 into 255, 255 and 390.
    for (std::size_t n : {0u, 255u, 256u, 600u, 900u}) {
        SCOPED_TRACE(n);
        std::string texte;
        // With a repeating alphabet, a shifted or swapped piece changes the joined text; a run of
        // one letter would hide it.
        for (std::size_t i = 0; i < n; ++i)
            texte += static_cast<char>('a' + i % 26);
        // The pieces start as "x" so that one left unwritten for a short text is caught.
        std::string a = "x", b = "x", c = "x", joint;
        SplitText3(texte, a, b, c);
        EXPECT_EQ(a.size(), std::min<std::size_t>(n, 255));
        EXPECT_EQ(b.size(), n > 255 ? std::min<std::size_t>(n - 255, 255) : 0);
        EXPECT_EQ(c.size(), n > 510 ? n - 510 : 0);
        JoinText3(joint, a, b, c);
        EXPECT_EQ(joint, texte);
    }
}

TEST_F(CollectionCristalTest, EveryModelComesBackWhole) {
    // Code 0 is put in by hand and skipped in the lists, and a code found under several lattice
    // types is kept once. The count of 30 below guards against a list that comes back short.
    std::vector<int> codes{0};
    for (int t = 0; t < 4; ++t)
        for (const auto& e : EditionCristal::ListeReseaux(t))
            if (e.code != 0 && std::find(codes.begin(), codes.end(), e.code) == codes.end()) codes.push_back(e.code);
    ASSERT_EQ(codes.size(), 30u);
    for (int code : codes) {
        SCOPED_TRACE(code);
        CCristal c;
        c.ChoisirModele(code);
        c.SetNom("Modèle " + std::to_string(code));
        c.SetChemin("Modèles");
        // The qualified call sets the name held by the base class, apart from the crystal's own
        // name. The [Nom] column must then show the crystal's.
        c.CSimulation::SetNom("nom de l'étude");
        const int id = AddCristal(m_chemin, c);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Colonne(id, "[Nom]"), "Modèle " + std::to_string(code));
        const auto lu = LoadCristal(m_chemin, id);
        memeLigne(ligne(*lu), ligne(c));
        EXPECT_EQ(lu->GetChemin(), "Modèles");
        EXPECT_EQ(lu->GetDefini(), 1);
        EXPECT_EQ(lu->GetCodeModele(), code);
    }
    EXPECT_TRUE(m_silence.messages.empty());
}

TEST_F(CollectionCristalTest, AHandMadeCrystalKeepsExactNumbersLongTextsAndItsMessages) {
    CCristal c;
    c.ChoisirModele(7);
    c.SetNom("Fait main");
    c.SetFormule("AB2");
    c.SetMasseMolaireStockee(123.456789);
    c.GetMaille()->SetLongueurs(412.3, 500.01, 612.345);
    c.GetMaille()->SetAngles(80.5, 95.25, 101.125);
    CMotif& m = *c.GetMotif();
    m.SetNbElements(2);
    m.SetOrigine(1, 1.0 / 3, 0.5, 0.25);
    m.SetNombreAtomes(1, 12);
    // Twelve atoms, each with its own label, radius and position, take the motif text past 510
    // characters; below that the third column would stay empty.
    for (int i = 0; i < 12; ++i) {
        m.SetEtiquette(1, i, "Xy" + std::to_string(i) + "+");
        m.SetRayon(1, i, 100.125 + i);
        m.SetPosition(1, i, i * 10.5, -i * 3.25, 0.0156);
    }
    c.GetAjouts()->SetNbAjouts(1);
    c.GetAjouts()->SetEtiquette(0, "H");
    c.GetAjouts()->SetNbPositions(0, 2);
    c.GetAjouts()->SetPosition(0, 1, 0.5, 0.5, 0.5);
    c.LoadCache(0x12345);
    c.SetInformations("Une information");
    c.SetMessageAlerte("Attention");
    // Taken before the add, so the comparison does not depend on what storing does to c.
    const LigneCristal avant = ligne(c);
    ASSERT_GT(avant.motif.size(), 510u);
    const int id = AddCristal(m_chemin, c);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Colonne(id, "[Motif]").size(), 255u);
    EXPECT_EQ(Colonne(id, "[Motif_2]").size(), 255u);
    EXPECT_EQ(Colonne(id, "[Motif_3]").size(), avant.motif.size() - 510);
    const auto lu = LoadCristal(m_chemin, id);
    memeLigne(ligne(*lu), avant);
    // Only the low 16 bits of the code return: 0x12345 comes back as 0x2345, without its leading
    // 1.
    EXPECT_EQ(lu->GetCache(), 0x2345);
    EXPECT_EQ(lu->GetInformations(), "Une information");
    EXPECT_EQ(lu->GetMessageAlerte(), "Attention");
    double a = 0, b = 0, cc = 0;
    lu->GetMaille()->GetLongueurs(a, b, cc);
    EXPECT_EQ(a, 412.3);

    // [TFusion] and [Densite] written by another tool survive a modify.
    Executer("UPDATE [Collection] SET [TFusion] = 1234.5, [Densite] = 2.5");
    // c was not given the 1234.5 set in the row, so finding it after the modify shows that the
    // column was left alone.
    c.SetNom("Renommé");
    ASSERT_TRUE(ModifyCristal(m_chemin, id, c));
    EXPECT_EQ(Colonne(id, "[TFusion]"), "1234.5");
    EXPECT_EQ(Colonne(id, "[Nom]"), "Renommé");
}

TEST_F(CollectionCristalTest, ARowTheCrystalRefusesGivesTheReadingMessageAndAResetCrystal) {
    CCristal c;
    c.ChoisirModele(101);
    const int id = AddCristal(m_chemin, c);
    // A count of 30000 makes the crystal refuse the row as a whole: model 101 is not kept in part
    // but replaced by model 0 with one element, and a single message is raised.
    Executer("UPDATE [Collection] SET [nbMotif] = 30000");
    const auto lu = LoadCristal(m_chemin, id);
    EXPECT_EQ(lu->GetCodeModele(), 0);
    EXPECT_EQ(lu->GetMotif()->GetNbElements(), 1);
    EXPECT_NE(lu->GetDefini(), 1);
    ASSERT_EQ(m_silence.messages.size(), 1u);
    EXPECT_EQ(m_silence.messages[0], "Erreur dans la lecture des données dans le fichier spécifié");

    // Unknown IDs give a default crystal, not marked as loaded.
    EXPECT_NE(LoadCristal(m_chemin, 999)->GetDefini(), 1);
    RegisterCollectionsEtudes();
    ASSERT_NE(GetCollectionEtude(kTypeCristal), nullptr);
    EXPECT_EQ(GetCollectionEtude(kTypeCristal)->getNom(*lu), lu->GetNom());
}
