#include "core/collections/CollectionSpectro.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionTestSupport.h"
#include "core/platform/DaoTestSupport.h"
#include "core/studies/spectro/Spectro.h"
#include "core/text/NumberFormat.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A copy of the spectro template, and the spectra folder of the same base directory.
class CollectionSpectroTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_precedent = GetDossierSpectres();
        SetDossierSpectres(m_dir.Path("Spectres").string());
        m_chemin = Nouvelle("Collection_spectro.mdb");
    }
    void TearDown() override { SetDossierSpectres(m_precedent); }
    std::string Nouvelle(const std::string& nom) {
        const std::string chemin = m_dir.Path(nom).string();
        std::string erreur;
        EXPECT_TRUE(CopyCollectionTemplate(kTypeSpectro, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles", chemin,
                                           erreur))
            << erreur;
        return chemin;
    }
    std::string Spectres(const std::string& fichier) const { return m_dir.Path("Spectres/" + fichier).string(); }

    Silencieux m_silence;
    DaoTempDir m_dir;
    std::string m_chemin;
    std::string m_precedent;
};

CSpectre Grille(const std::string& nom, const std::vector<double>& absorbances, int unite, double c) {
    CSpectre s;
    s.SetNom(nom);
    s.SetLambda(350.1, 350.1 + 0.1 * (static_cast<double>(absorbances.size()) - 1), 0.1);
    s.GetQuantite().m_type = unite;
    s.GetQuantite().m_valeur = c;
    for (double a : absorbances)
        s.AddAbsorbance(a);
    return s;
}

CSpectro Etude(int kind, int unite = 0) {
    CSpectro e;
    e.SetNom("Etude " + std::to_string(kind));
    e.SetCache(0);
    CDataSpectro& d = e.GetDataSpectro();
    d.SetType(kind);
    d.SetPKa(7.3);
    if (kind == CDataSpectro::kIndicateur) {
        d.SetNom("BBT");
        d.Add(Grille("BBT (forme acide)", {0.9, 0.5, 0.0123}, unite, 2e-5));
        d.Add(Grille("BBT (forme basique)", {0.1, 0.5, 1.25}, unite, 2e-5));
        d.AddSpectreMelange("mélange", 7);
    } else if (kind == CDataSpectro::kEspece) {
        d.SetNom("Cu");
        d.Add(Grille("Sulfate de cuivre", {0.25, 0.0045, 1234.5}, unite, 0.0156));
    }
    return e;
}

} // namespace

TEST_F(CollectionSpectroTest, StudiesOfEveryKindComeBack) {
    struct Cas {
        int kind;
        int unite;
        std::vector<std::string> noms;
    };
    const Cas cas[] = {{CDataSpectro::kEspece, 0, {"Sulfate de cuivre"}},
                       {CDataSpectro::kEspece, 1, {"Sulfate de cuivre"}},
                       {CDataSpectro::kIndicateur, 0, {"BBT (forme acide)", "BBT (forme basique)"}},
                       {CDataSpectro::kNonDefini, 0, {}}};
    int attendu = 0;
    for (const Cas& c : cas) {
        CSpectro e = Etude(c.kind, c.unite);
        const int id = AddSpectro(m_chemin, e);
        ASSERT_EQ(id, ++attendu);
        const auto lu = LoadSpectro(m_chemin, id);
        ASSERT_TRUE(lu);
        EXPECT_EQ(lu->GetType(), kTypeSpectro);
        EXPECT_EQ(lu->GetNom(), e.GetNom());
        EXPECT_EQ(lu->GetDefini(), 1);
        const CDataSpectro& d = lu->GetDataSpectro();
        EXPECT_EQ(d.GetType(), c.kind);
        EXPECT_EQ(d.GetPKa(), 7.3);
        EXPECT_EQ(d.GetNom(), e.GetDataSpectro().GetNom());
        ASSERT_EQ(d.GetSize(), static_cast<int>(c.noms.size())) << "mixtures are not stored";
        for (int i = 0; i < d.GetSize(); ++i) {
            const CSpectre& s = *d.GetAt(i);
            const CSpectre& source = *e.GetDataSpectro().GetAt(i);
            EXPECT_EQ(s.GetNom(), c.noms[std::size_t(i)]);
            EXPECT_EQ(s.GetAbsorbances().size(), source.GetAbsorbances().size());
            for (int p = 0; p < s.GetNbPoints(); ++p)
                EXPECT_EQ(FormatNombre(s.GetAbsorbancePoint(p), 0, 3), FormatNombre(source.GetAbsorbancePoint(p), 0, 3));
            double a, b, pas, a0, b0, pas0;
            s.GetLambda(a, b, pas);
            source.GetLambda(a0, b0, pas0);
            EXPECT_EQ(a, a0);
            EXPECT_EQ(b, b0);
            EXPECT_EQ(pas, 0.1) << "numbers come back exactly";
            EXPECT_TRUE(s.IsGrille());
            EXPECT_EQ(s.GetQuantite().m_type, c.unite);
            EXPECT_EQ(s.GetQuantite().m_valeur, source.GetQuantite().m_valeur);
        }
    }
}

TEST_F(CollectionSpectroTest, FilesAreNamedAfterTheCollectionAndTheRow) {
    CSpectro e = Etude(CDataSpectro::kEspece);
    ASSERT_EQ(AddSpectro(m_chemin, e), 1);
    EXPECT_EQ(e.GetDataSpectro().GetNom(), "Spectre_Collection_spectro_1");
    EXPECT_EQ(e.GetIDCollection(), 1);
    EXPECT_TRUE(std::filesystem::exists(Spectres("Spectre_Collection_spectro_1.txt")));
    EXPECT_EQ(ColonneCollection(m_chemin, 1, "[Spectre]"), "Spectre_Collection_spectro_1");
    EXPECT_EQ(ColonneCollection(m_chemin, 1, "[Origine]"), "Sulfate de cuivre");

    // Another collection's row 1 has its own file: the first keeps its absorbances.
    const std::string autre = Nouvelle("Élèves 2ᵉ (copie).mdb");
    CSpectro f = Etude(CDataSpectro::kEspece);
    f.GetDataSpectro().GetAt(0)->AddAbsorbance(9);
    ASSERT_EQ(AddSpectro(autre, f), 1);
    EXPECT_EQ(f.GetDataSpectro().GetNom(), "Spectre_lves2copie_1");
    EXPECT_EQ(LoadSpectro(m_chemin, 1)->GetDataSpectro().GetAt(0)->GetNbPoints(), 3);
    EXPECT_EQ(LoadSpectro(autre, 1)->GetDataSpectro().GetAt(0)->GetNbPoints(), 4);

    EXPECT_EQ(NomFichierSpectre(std::string(300, 'x') + ".mdb", 12345).size(), 100u);

    // A row stored before keeps its own file name; a modify rewrites that file.
    ExecuterCollection(m_chemin, "UPDATE [Collection] SET [Spectre] = 'Spectre_1'");
    std::ofstream(Spectres("Spectre_1.txt")) << "[ancien]\n0.7\n";
    auto ancien = LoadSpectro(m_chemin, 1);
    EXPECT_EQ(ancien->GetDataSpectro().GetAt(0)->GetAbsorbances(), std::vector<double>{0.7});
    ancien->GetDataSpectro().GetAt(0)->AddAbsorbance(0.8);
    ASSERT_TRUE(ModifySpectro(m_chemin, 1, *ancien));
    std::ifstream lu(Spectres("Spectre_1.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), "[Sulfate de cuivre]\n0.700\n0.800\n");
}

TEST_F(CollectionSpectroTest, OneSpeciesWithSeveralSpectraComesBackWhole) {
    CSpectro e = Etude(CDataSpectro::kEspece);
    e.GetDataSpectro().Add(Grille("Dilué", {0.1, 0.2, 0.3}, 0, 0.0156));
    e.GetDataSpectro().Add(Grille("Très dilué", {0.01, 0.02, 0.03}, 0, 0.0156));
    RegisterCollectionsEtudes();
    ASSERT_EQ(AddEtude(kTypeSpectro, m_chemin, e), 1) << "the dialog's add names the file too";
    EXPECT_EQ(e.GetDataSpectro().GetNom(), "Spectre_Collection_spectro_1");
    auto lu = LoadEtude(kTypeSpectro, m_chemin, 1);
    const CDataSpectro& d = dynamic_cast<CSpectro&>(*lu).GetDataSpectro();
    ASSERT_EQ(d.GetSize(), 3);
    EXPECT_EQ(d.GetAt(0)->GetNom(), "Sulfate de cuivre");
    EXPECT_EQ(d.GetAt(2)->GetNom(), "Très dilué");
    EXPECT_EQ(d.GetAt(2)->GetAbsorbances(), (std::vector<double>{0.01, 0.02, 0.03}));
}

TEST_F(CollectionSpectroTest, AStudyWithoutSpectraWritesNoFile) {
    CSpectro e = Etude(CDataSpectro::kNonDefini);
    ASSERT_EQ(AddSpectro(m_chemin, e), 1);
    for (const char* colonne : {"[LambdaMin]", "[LambdaMax]", "[LambdaPas]", "[Quantite]", "[TypeQuantite]"})
        EXPECT_EQ(ColonneCollection(m_chemin, 1, colonne), "0") << colonne;
    EXPECT_FALSE(std::filesystem::exists(Spectres("Spectre_Collection_spectro_1.txt")));
}

TEST_F(CollectionSpectroTest, AFailedAddGivesBackTheIdAndTheDataName) {
    ExecuterCollection(m_chemin, "ALTER TABLE [Collection] DROP COLUMN [Quantite]");
    CSpectro e = Etude(CDataSpectro::kIndicateur);
    e.SetIDCollection(8);
    EXPECT_EQ(AddSpectro(m_chemin, e), -1);
    EXPECT_EQ(e.GetIDCollection(), 8);
    EXPECT_EQ(e.GetDataSpectro().GetNom(), "BBT");
    EXPECT_FALSE(m_silence.messages.empty());
}

TEST_F(CollectionSpectroTest, RowsNamingAFileOutsideTheFolderAreReadWithoutIt) {
    CSpectro e = Etude(CDataSpectro::kEspece);
    ASSERT_EQ(AddSpectro(m_chemin, e), 1);
    std::filesystem::create_directories(m_dir.Path("Spectres/sous"));
    std::ofstream(m_dir.Path("secret.txt").string()) << "[x]\n5\n";
    std::ofstream(Spectres("sous/secret.txt")) << "[x]\n5\n";
    const std::string secret = m_dir.Path("secret").string();
    for (const std::string& nom : {std::string("../secret"), secret, std::string("sous/secret"),
                                  std::string("sous\\secret"), std::string("C:secret"), std::string(".."),
                                  std::string("x\ny"), std::string(101, 'z')}) {
        ExecuterCollection(m_chemin, "UPDATE [Collection] SET [Spectre] = '" + nom + "'");
        auto lu = LoadSpectro(m_chemin, 1);
        ASSERT_EQ(lu->GetDataSpectro().GetSize(), 1) << nom;
        EXPECT_EQ(lu->GetDataSpectro().GetAt(0)->GetNbPoints(), 0) << nom;
        lu->GetDataSpectro().GetAt(0)->AddAbsorbance(1);
        EXPECT_TRUE(ModifySpectro(m_chemin, 1, *lu)) << "the row is written all the same";
    }
    std::ifstream f(m_dir.Path("secret.txt").string());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "[x]\n5\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path("Spectres")), {}), 2)
        << "only the row's own file and the folder 'sous'";
}
