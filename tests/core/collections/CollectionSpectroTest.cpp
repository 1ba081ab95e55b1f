#include "core/collections/CollectionSpectro.h"

#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionTestSupport.h"
#include "core/platform/DaoTestSupport.h"
#include "core/studies/spectro/Spectro.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <chrono>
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
                       {CDataSpectro::kIndicateur, 0, {"BBT (forme acide)", "BBT (forme basique)", "mélange"}},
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
        ASSERT_EQ(d.GetSize(), static_cast<int>(c.noms.size()));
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
            // Every spectrum takes the row's quantity, the first spectrum's: a mixture has none of its own.
            EXPECT_EQ(s.GetQuantite().m_valeur, e.GetDataSpectro().GetAt(0)->GetQuantite().m_valeur);
        }
    }
}

TEST_F(CollectionSpectroTest, FilesAreNamedAfterTheCollectionAndTheRow) {
    CSpectro e = Etude(CDataSpectro::kEspece);
    ASSERT_EQ(AddSpectro(m_chemin, e), 1);
    const std::string nom = e.GetDataSpectro().GetNom();
    EXPECT_EQ(nom.rfind("Spectre_Collection_spectro_1~", 0), 0u) << nom;
    EXPECT_EQ(e.GetIDCollection(), 1);
    EXPECT_TRUE(std::filesystem::exists(Spectres(nom + ".txt")));
    EXPECT_EQ(ColonneCollection(m_chemin, 1, "[Spectre]"), nom);
    EXPECT_EQ(ColonneCollection(m_chemin, 1, "[Origine]"), "Sulfate de cuivre");

    // Another collection's row 1 has its own file: the first keeps its absorbances.
    const std::string autre = Nouvelle("Élèves 2ᵉ (copie).mdb");
    CSpectro f = Etude(CDataSpectro::kEspece);
    f.GetDataSpectro().GetAt(0)->AddAbsorbance(9);
    ASSERT_EQ(AddSpectro(autre, f), 1);
    EXPECT_EQ(f.GetDataSpectro().GetNom().rfind("Spectre_lves2copie_1~", 0), 0u);
    EXPECT_EQ(LoadSpectro(m_chemin, 1)->GetDataSpectro().GetAt(0)->GetNbPoints(), 3);
    EXPECT_EQ(LoadSpectro(autre, 1)->GetDataSpectro().GetAt(0)->GetNbPoints(), 4);

    EXPECT_EQ(NomFichierSpectre(std::string(300, 'x') + ".mdb", 12345).size(), 100u);

    // A row stored before reads its own file; a modify gives it a file of this collection's own and leaves
    // the old one, which another collection's row of the same ID may name.
    ExecuterCollection(m_chemin, "UPDATE [Collection] SET [Spectre] = 'Spectre_1'");
    std::ofstream(Spectres("Spectre_1.txt")) << "[ancien]\n0.7\n";
    auto ancien = LoadSpectro(m_chemin, 1);
    EXPECT_EQ(ancien->GetDataSpectro().GetAt(0)->GetAbsorbances(), std::vector<double>{0.7});
    ancien->GetDataSpectro().GetAt(0)->AddAbsorbance(0.8);
    ASSERT_TRUE(ModifySpectro(m_chemin, 1, *ancien));
    const std::string nouveau = ColonneCollection(m_chemin, 1, "[Spectre]");
    EXPECT_EQ(nouveau.rfind("Spectre_Collection_spectro_1~", 0), 0u) << nouveau;
    std::ifstream lu(Spectres(nouveau + ".txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), "[Sulfate de cuivre]\n0.700\n0.800\n");
    std::ifstream garde(Spectres("Spectre_1.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(garde), {}), "[ancien]\n0.7\n");
}

// The fault this guards against: the new file renamed over the row's file before the row was written, so that
// a write killed in between left one save's row with the other's absorbances. Each write now names a file of
// its own; the former one goes once the row names the new one, and a failed write leaves the row and its file.
TEST_F(CollectionSpectroTest, ARowAndItsFileChangeTogether) {
    namespace fs = std::filesystem;
    CSpectro e = Etude(CDataSpectro::kEspece);
    ASSERT_EQ(AddSpectro(m_chemin, e), 1);
    const std::string premier = ColonneCollection(m_chemin, 1, "[Spectre]");
    const std::string prefixe = premier.substr(0, premier.rfind('-') + 1);

    // Files of this row that no row names: one left by a write killed in an earlier session, and one that a
    // write running now may still be about to name.
    std::ofstream(Spectres(prefixe + "0badf00d.txt")) << "[x]\n9\n";
    fs::last_write_time(Spectres(prefixe + "0badf00d.txt"), fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(Spectres(prefixe + "00c0ffee.txt")) << "[x]\n9\n";

    e.GetDataSpectro().GetAt(0)->AddAbsorbance(0.5);
    ASSERT_TRUE(ModifySpectro(m_chemin, 1, e));
    const std::string second = ColonneCollection(m_chemin, 1, "[Spectre]");
    EXPECT_NE(second, premier);
    EXPECT_EQ(second.rfind(prefixe, 0), 0u);
    EXPECT_FALSE(fs::exists(Spectres(premier + ".txt"))) << "the former file goes with the write";
    EXPECT_FALSE(fs::exists(Spectres(prefixe + "0badf00d.txt"))) << "a killed write's file goes";
    EXPECT_TRUE(fs::exists(Spectres(prefixe + "00c0ffee.txt"))) << "a running write's file stays";
    EXPECT_EQ(LoadSpectro(m_chemin, 1)->GetDataSpectro().GetAt(0)->GetNbPoints(), 4);

    // A write the file refuses: the row keeps its file, and the new file is gone.
    ExecuterCollection(m_chemin, "ALTER TABLE [Collection] DROP COLUMN [Quantite]");
    e.GetDataSpectro().GetAt(0)->AddAbsorbance(0.6);
    EXPECT_FALSE(ModifySpectro(m_chemin, 1, e));
    EXPECT_EQ(ColonneCollection(m_chemin, 1, "[Spectre]"), second);
    std::vector<std::string> fichiers;
    for (const fs::directory_entry& f : fs::directory_iterator(m_dir.Path("Spectres")))
        fichiers.push_back(f.path().filename().string());
    std::sort(fichiers.begin(), fichiers.end());
    EXPECT_EQ(fichiers, (std::vector<std::string>{prefixe + "00c0ffee.txt", second + ".txt"}));
}

// An indicator under its own titles, with a mixture: it comes back as it was stored, each spectrum under its
// title (not the acid form's title with the basic form's suffix) and the mixture after the two forms.
TEST_F(CollectionSpectroTest, AnIndicatorComesBackWithItsTitlesAndMixtures) {
    CSpectro e = Etude(CDataSpectro::kIndicateur);
    CDataSpectro& d = e.GetDataSpectro();
    d.GetAt(0)->SetNom("acide");
    d.GetAt(1)->SetNom("base");
    d.SupprimeMelanges();
    ASSERT_TRUE(d.AddSpectreMelange("pH 6", 6.0));
    ASSERT_TRUE(d.AddSpectreMelange("Echantillon n° 2", 8.0));
    ASSERT_EQ(AddSpectro(m_chemin, e), 1);
    const auto lu = LoadSpectro(m_chemin, 1);
    const CDataSpectro& l = lu->GetDataSpectro();
    ASSERT_EQ(l.GetSize(), 4);
    const char* noms[] = {"acide", "base", "pH 6", "Echantillon n° 2"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.GetAt(i)->GetNom(), noms[i]);
        ASSERT_EQ(l.GetAt(i)->GetNbPoints(), 3) << noms[i];
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(FormatNombre(l.GetAt(i)->GetAbsorbancePoint(p), 0, 3),
                      FormatNombre(d.GetAt(i)->GetAbsorbancePoint(p), 0, 3));
    }
}

TEST_F(CollectionSpectroTest, OneSpeciesWithSeveralSpectraComesBackWhole) {
    CSpectro e = Etude(CDataSpectro::kEspece);
    e.GetDataSpectro().Add(Grille("Dilué", {0.1, 0.2, 0.3}, 0, 0.0156));
    e.GetDataSpectro().Add(Grille("Très dilué", {0.01, 0.02, 0.03}, 0, 0.0156));
    RegisterCollectionsEtudes();
    ASSERT_EQ(AddEtude(kTypeSpectro, m_chemin, e), 1) << "the dialog's add names the file too";
    EXPECT_EQ(e.GetDataSpectro().GetNom().rfind("Spectre_Collection_spectro_1~", 0), 0u);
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
    EXPECT_TRUE(!std::filesystem::exists(m_dir.Path("Spectres")) || std::filesystem::is_empty(m_dir.Path("Spectres")));
}

TEST_F(CollectionSpectroTest, AFailedAddGivesBackTheIdAndTheDataName) {
    ExecuterCollection(m_chemin, "ALTER TABLE [Collection] DROP COLUMN [Quantite]");
    CSpectro e = Etude(CDataSpectro::kIndicateur);
    e.SetIDCollection(8);
    EXPECT_EQ(AddSpectro(m_chemin, e), -1);
    EXPECT_EQ(e.GetIDCollection(), 8);
    EXPECT_EQ(e.GetDataSpectro().GetNom(), "BBT");
    EXPECT_FALSE(m_silence.messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path("Spectres"))) << "the file of the failed row is gone";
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
    for (const std::filesystem::directory_entry& entree : std::filesystem::directory_iterator(m_dir.Path("Spectres"))) {
        const std::string nom = entree.path().filename().string();
        EXPECT_TRUE(nom == "sous" || nom.rfind("Spectre_Collection_spectro_1~", 0) == 0) << nom;
    }
}

// The samples of an indicator (label, pH as typed, working wavelength) ride in its mixtures' section headers:
// stored and loaded back, the study has its mixtures, samples and log ratios again.
TEST_F(CollectionSpectroTest, AnIndicatorComesBackWithItsSamples) {
    CSpectro e = Etude(CDataSpectro::kIndicateur);
    CDataSpectro& d = e.GetDataSpectro();
    d.SetPKa(7.1);
    d.SupprimeMelanges();
    const std::vector<std::string> noms{"M1", "M2 [bis]", "M3"}, pH{"6.1", "7,1", "8.1"};
    for (std::size_t i = 0; i < noms.size(); ++i)
        ASSERT_TRUE(d.AddSpectreMelange(noms[i], ParseNombre(pH[i])));
    const double lambda = 350.1 + 0.1 / 3;
    d.Calcule(lambda, noms, pH);
    ASSERT_EQ(AddSpectro(m_chemin, e), 1);
    const auto lu = LoadSpectro(m_chemin, 1);
    const CDataSpectro& l = lu->GetDataSpectro();
    ASSERT_EQ(l.GetSize(), 5);
    EXPECT_EQ(l.GetNomsMelanges(), (std::vector<std::string>{"M1", "M2 (bis)", "M3"}))
        << "brackets would cut the file's sections";
    EXPECT_EQ(l.GetTextesPH(), pH);
    EXPECT_EQ(l.GetLambdaCalcul(), lambda);
    ASSERT_EQ(l.GetNbValeurs(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.GetX(i), d.GetX(i));
        // The forms come back with 3 decimals; the mixtures are made again from them.
        EXPECT_NEAR(l.GetY(i), d.GetY(i), 0.02);
        for (int p = 0; p < 3; ++p)
            EXPECT_NEAR(l.GetAt(2 + i)->GetAbsorbancePoint(p), d.GetAt(2 + i)->GetAbsorbancePoint(p), 1e-3);
    }
    // A reader that takes the headers for names gets the labels.
    const std::vector<std::string> titres = CDataSpectro::GetNomsSpectresFichier(l.GetNom());
    ASSERT_EQ(titres.size(), 5u);
    EXPECT_EQ(titres[2], "M1");
}
