#include "core/studies/spectro/Spectro.h"

#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/Exceptions.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

// A grid spectrum of the given absorbances from 400 nm by 10 nm.
CSpectre Grille(const std::string& nom, const std::vector<double>& absorbances, double premier = 400.0,
                double pas = 10.0) {
    CSpectre s;
    s.SetNom(nom);
    s.SetLambda(premier, premier + pas * (static_cast<double>(absorbances.size()) - 1.0), pas);
    for (double a : absorbances)
        s.AddAbsorbance(a);
    return s;
}

// Bromothymol-like indicator: the acid form absorbs at 430 nm, the basic one at 620 nm.
CDataSpectro Indicateur(double pKa = 7.1) {
    CDataSpectro d;
    d.SetType(CDataSpectro::kIndicateur);
    d.SetNom("BBT");
    d.SetPKa(pKa);
    d.Add(Grille("BBT (forme acide)", {0.9, 0.6, 0.2, 0.1}));
    d.Add(Grille("BBT (forme basique)", {0.1, 0.3, 0.7, 1.2}));
    return d;
}

std::string LireFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The spectra folder of a fresh base directory for the test's length.
class DossierSpectres {
public:
    DossierSpectres() : m_precedent(GetDossierSpectres()) { SetDossierSpectres(Chemin()); }
    ~DossierSpectres() { SetDossierSpectres(m_precedent); }
    std::string Chemin() const { return m_base.Path("Spectres").string(); }
    std::string Fichier(const std::string& nom) const { return Chemin() + "/" + nom; }
    std::string Base() const { return m_base.Path("").string(); }

private:
    DaoTempDir m_base;
    std::string m_precedent;
};

} // namespace

TEST(SpectreTest, AbsorbanceAtAWavelength) {
    const CSpectre s = Grille("s", {0.2, 0.4, 1.0});
    struct Cas {
        double lambda;
        double attendu;
    };
    const Cas cas[] = {{400, 0.2}, {405, 0.3}, {410, 0.4}, {417.5, 0.85},
                       // The last point is the spectrum's own value, not the end of the search.
                       {420, 1.0},
                       // Outside the grid there is no absorbance.
                       {399.9, 0.0}, {420.1, 0.0}};
    for (const Cas& c : cas)
        EXPECT_NEAR(s.GetAbsorbance(c.lambda), c.attendu, 1e-12) << c.lambda;

    EXPECT_EQ(Grille("un", {0.7}).GetAbsorbance(400), 0.0) << "one point cannot be interpolated";

    // A list of wavelengths reads the same way, unequal gaps included.
    CSpectre liste;
    EXPECT_FALSE(liste.IsGrille());
    liste.AddPoint(500, 0.0);
    liste.AddPoint(520, 1.0);
    liste.AddPoint(530, 0.5);
    EXPECT_EQ(liste.GetLongueurOnde(2), 530.0);
    EXPECT_EQ(liste.GetLongueurOnde(3), 0.0);
    EXPECT_NEAR(liste.GetAbsorbance(505), 0.25, 1e-12);
    EXPECT_NEAR(liste.GetAbsorbance(525), 0.75, 1e-12);
    EXPECT_NEAR(liste.GetAbsorbance(530), 0.5, 1e-12);
}

TEST(SpectreTest, LargestAbsorbanceKeepsTheFirstMaximum) {
    double amax = -1;
    EXPECT_EQ(Grille("s", {0.1, 0.8, 0.3, 0.8}).GetLambdaMax(amax), 410.0);
    EXPECT_EQ(amax, 0.8);
    EXPECT_EQ(CSpectre().GetLambdaMax(amax), 0.0);
    EXPECT_EQ(amax, 0.0);
}

TEST(SpectreTest, PointsAndSpectraAreCapped) {
    CSpectre s;
    s.SetLambda(0, 0, 1);
    for (std::size_t i = 0; i < CSpectre::kMaxPoints; ++i)
        ASSERT_TRUE(s.AddAbsorbance(0.5));
    EXPECT_FALSE(s.AddAbsorbance(0.5));
    EXPECT_FALSE(s.AddPoint(1, 0.5));
    EXPECT_EQ(s.GetNbPoints(), static_cast<int>(CSpectre::kMaxPoints));

    CDataSpectro d;
    for (int i = 0; i < CDataSpectro::kMaxSpectres; ++i)
        ASSERT_TRUE(d.Add(CSpectre()));
    EXPECT_FALSE(d.Add(CSpectre()));
    d.SetType(CDataSpectro::kIndicateur);
    EXPECT_FALSE(d.AddSpectreMelange("de trop", 7));
    EXPECT_EQ(d.GetSize(), CDataSpectro::kMaxSpectres);
}

TEST(DataSpectroTest, CopyIsDeepAndPairsEveryMixtureWithItsPHText) {
    CDataSpectro d = Indicateur();
    d.AddSpectreMelange("m1", 6.0);
    d.Calcule(410, {"m1", "m2"}, {"6.0"});
    CDataSpectro copie(d);
    copie.GetAt(0)->SetNom("changé");
    EXPECT_EQ(d.GetAt(0)->GetNom(), "BBT (forme acide)");
    EXPECT_EQ(copie.GetSize(), 3);
    EXPECT_EQ(copie.GetTextePH(0), "6.0");
    EXPECT_EQ(copie.GetTextePH(1), "0.0") << "a name without pH text gets the default";
    EXPECT_EQ(copie.GetNomMelange(5), "mélange");
    EXPECT_EQ(copie.GetTextePH(-1), "0.0");
    EXPECT_EQ(copie.GetPKa(), 7.1);
}

TEST(DataSpectroTest, MixturesFollowThePHAndTheirLogRatioIsPHMinusPKa) {
    CDataSpectro d = Indicateur(7.0);
    d.AddSpectreMelange("à pKa", 7.0);
    d.AddSpectreMelange("acide", -5.0); // a negative pH is a pH like any other
    ASSERT_EQ(d.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        const double moyenne = (d.GetAt(0)->GetAbsorbancePoint(i) + d.GetAt(1)->GetAbsorbancePoint(i)) / 2;
        EXPECT_NEAR(d.GetAt(2)->GetAbsorbancePoint(i), moyenne, 1e-12);
        EXPECT_NEAR(d.GetAt(3)->GetAbsorbancePoint(i), d.GetAt(0)->GetAbsorbancePoint(i), 1e-9);
    }
    EXPECT_EQ(d.GetAt(2)->GetLongueurOnde(3), 430.0) << "the mixture takes the acid form's grid";

    d.SupprimeMelanges();
    ASSERT_EQ(d.GetSize(), 2);
    const std::vector<std::string> pH = {"5,5", "6.2", "7.8", "9"};
    std::vector<std::string> noms;
    for (const auto& p : pH) {
        noms.push_back("pH " + p);
        ASSERT_TRUE(d.AddSpectreMelange(noms.back(), ParseNombre(p)));
    }
    for (double lambda : {400.0, 415.0, 430.0}) {
        d.Calcule(lambda, noms, pH);
        ASSERT_EQ(d.GetNbValeurs(), 4);
        for (int j = 0; j < 4; ++j) {
            EXPECT_TRUE(d.IsYDefini(j));
            EXPECT_NEAR(d.GetY(j), d.GetX(j) - 7.0, 1e-9) << lambda << " " << pH[std::size_t(j)];
        }
    }
    EXPECT_EQ(d.GetX(0), 5.5);
    EXPECT_EQ(d.GetLambdaCalcul(), 430.0);
    EXPECT_EQ(d.GetNomMelange(3), "pH 9");
}

TEST(DataSpectroTest, UndefinedLogRatiosAreMarked) {
    CDataSpectro d = Indicateur(7.0);
    CSpectre egalBase = Grille("= base", {0.1, 0.3, 0.7, 1.2});
    CSpectre horsForme = Grille("au-delà", {1.5, 1.5, 1.5, 1.5}); // (A - Aa) / (Ab - A) < 0
    d.Add(egalBase);
    d.Add(horsForme);
    d.AddSpectreMelange("bon", 7.0);
    // Four samples for three mixtures: the last has none.
    d.Calcule(400, {"a", "b", "c", "d"}, {"7", "8", "7", "6"});
    EXPECT_FALSE(d.IsYDefini(0));
    EXPECT_FALSE(d.IsYDefini(1));
    EXPECT_TRUE(d.IsYDefini(2));
    EXPECT_NEAR(d.GetY(2), 0.0, 1e-12);
    EXPECT_FALSE(d.IsYDefini(3));
    EXPECT_EQ(d.GetX(3), 6.0);
    EXPECT_FALSE(d.IsYDefini(4));
}

TEST(DataSpectroTest, MixturesNeedAnIndicatorAndUseTheCommonLength) {
    CDataSpectro espece;
    espece.SetType(CDataSpectro::kEspece);
    espece.Add(Grille("a", {1, 2}));
    espece.Add(Grille("b", {1, 2}));
    EXPECT_FALSE(espece.AddSpectreMelange("m", 7));
    espece.SupprimeMelanges();
    EXPECT_EQ(espece.GetSize(), 2);

    CDataSpectro d = Indicateur();
    d.GetAt(1)->ClearAbsorbances();
    d.GetAt(1)->AddAbsorbance(0.5);
    d.GetAt(1)->AddAbsorbance(0.5);
    ASSERT_TRUE(d.AddSpectreMelange("m", 7));
    EXPECT_EQ(d.GetAt(2)->GetNbPoints(), 2);
}

TEST(DataSpectroTest, WorkingWavelengthByKind) {
    CDataSpectro d = Indicateur();
    EXPECT_EQ(d.GetLambdaTravail(), 430.0) << "forms differ most at 430 nm (1.1)";
    d.SetType(CDataSpectro::kEspece);
    EXPECT_EQ(d.GetLambdaTravail(), 400.0) << "largest absorbance of spectrum 0";
    d.SetType(CDataSpectro::kNonDefini);
    EXPECT_EQ(d.GetLambdaTravail(), 400.0);
    d.SetType(7);
    EXPECT_EQ(d.GetLambdaTravail(), 0.0);

    CDataSpectro pareilles;
    pareilles.SetType(CDataSpectro::kIndicateur);
    pareilles.Add(Grille("a", {0.3, 0.3}));
    pareilles.Add(Grille("b", {0.3, 0.3}));
    EXPECT_EQ(pareilles.GetLambdaTravail(), 0.0);
    EXPECT_EQ(CDataSpectro().GetLambdaTravail(), 0.0);
}

TEST(DataSpectroTest, MeasuredPairs) {
    CDataSpectro d;
    d.SetMesures({}, {});
    EXPECT_EQ(d.GetOrigineDonnees(), 0);
    d.SetMesures({"0,001", "2e-3", "x"}, {"0.12", "0.25"});
    EXPECT_EQ(d.GetOrigineDonnees(), 2);
    ASSERT_EQ(d.GetNbValeurs(), 3);
    EXPECT_EQ(d.GetX(0), 0.001);
    EXPECT_EQ(d.GetX(1), 0.002);
    EXPECT_EQ(d.GetY(1), 0.25);
    EXPECT_EQ(d.GetX(2), 0.0);
    EXPECT_EQ(d.GetY(2), 0.0);
    EXPECT_EQ(d.GetX(3), 0.0);
}

TEST(SpectreFichierTest, OneAndTwoSpectraAreWrittenByteForByte) {
    CDataSpectro un;
    un.Add(Grille("Permanganate [KMnO4]", {0.5, 0.005, 1500, 0}));
    EXPECT_EQ(un.GetTexteFichier(), "[Permanganate (KMnO4)]\n0.500\n5.000E-003\n1.500E+003\n0.000\n");

    CDataSpectro deux = Indicateur();
    EXPECT_EQ(deux.GetTexteFichier(), "[BBT (forme acide) (forme acide)]\n0.900\n0.600\n0.200\n0.100\n"
                                      "[BBT (forme basique) (forme basique)]\n0.100\n0.300\n0.700\n1.200\n");
}

TEST(SpectreFichierTest, ReadingFillsTheSpectraInOrder) {
    CDataSpectro d = Indicateur();
    // Windows line ends, blank lines and a line that is no number.
    d.LireTexteFichier("[x (forme acide)]\r\n0.25\r\n\r\n1.5E-003\r\n[x (forme basique)]\r\nabc\r\n0,75\r\n");
    EXPECT_EQ(d.GetAt(0)->GetAbsorbances(), (std::vector<double>{0.25, 0.0015}));
    EXPECT_EQ(d.GetAt(1)->GetAbsorbances(), (std::vector<double>{0.0, 0.75}));
    EXPECT_EQ(d.GetAt(0)->GetNom(), "BBT (forme acide)") << "headers are not read";
    EXPECT_EQ(d.GetAt(1)->GetLongueurOnde(1), 410.0) << "the grid stays";

    d.LireTexteFichier("[seul]\n0.3\n");
    EXPECT_EQ(d.GetAt(0)->GetAbsorbances(), std::vector<double>{0.3});
    EXPECT_TRUE(d.GetAt(1)->GetAbsorbances().empty()) << "a spectrum without its section is left empty";

    d.LireTexteFichier("");
    EXPECT_EQ(d.GetAt(0)->GetAbsorbances(), std::vector<double>{0.3}) << "an empty file changes nothing";
}

// A value beyond the doubles ("1e999", "-1e999") reads as no absorbance: the file is refused whole, its line
// named in the log, and the spectra keep what they held, rather than an infinity written "INF" and read back
// as 0.
TEST(SpectreFichierTest, AnAbsorbanceBeyondTheDoublesRefusesTheFile) {
    DossierSpectres dossier;
    const std::string journal = dossier.Base() + "/Log.txt";
    CLogFile log(journal);
    SetAppLog(&log);
    std::filesystem::create_directories(dossier.Chemin());
    std::filesystem::copy_file(std::string(MOLVARIA_TEST_DATA_DIR) + "/spectro/absorbance-1e999.txt",
                               dossier.Fichier("inf.txt"));
    CDataSpectro d;
    d.Add(Grille("s0", {0.1, 0.2, 0.3}));
    EXPECT_FALSE(d.LoadFichier("inf"));
    EXPECT_EQ(d.GetAt(0)->GetAbsorbances(), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_NE(LireFichier(journal).find("ligne 3"), std::string::npos) << LireFichier(journal);

    CDataSpectro deux = Indicateur();
    std::ofstream(dossier.Fichier("moins.txt")) << "[a]\n0.5\n[b]\n0.25\n\n-1e999\n";
    EXPECT_FALSE(deux.LoadFichier("moins"));
    EXPECT_EQ(deux.GetAt(1)->GetAbsorbances(), (std::vector<double>{0.1, 0.3, 0.7, 1.2}));
    EXPECT_NE(LireFichier(journal).find("ligne 6"), std::string::npos) << LireFichier(journal);
    SetAppLog(nullptr);

    std::ofstream(dossier.Fichier("grand.txt")) << "[a]\n1e300\n[b]\n1e-999\n";
    EXPECT_TRUE(deux.LoadFichier("grand"));
    EXPECT_EQ(deux.GetAt(0)->GetAbsorbances(), std::vector<double>{1e300});
    EXPECT_EQ(deux.GetAt(1)->GetAbsorbances(), std::vector<double>{0.0}) << "too small a value is 0";
}

TEST(SpectreFichierTest, FilesLiveInTheSpectraFolder) {
    DossierSpectres dossier;
    const CDataSpectro source = Indicateur();
    ASSERT_TRUE(source.SaveFichier("BBT"));
    EXPECT_EQ(LireFichier(dossier.Fichier("BBT.txt")), source.GetTexteFichier());
    ASSERT_TRUE(source.SaveFichier("BBT.txt.old"));
    EXPECT_TRUE(std::filesystem::exists(dossier.Fichier("BBT.txt.old"))) << "a name holding .txt is kept";

    CDataSpectro lu = Indicateur();
    lu.GetAt(0)->ClearAbsorbances();
    lu.GetAt(1)->ClearAbsorbances();
    ASSERT_TRUE(lu.LoadFichier("BBT"));
    EXPECT_EQ(lu.GetAt(0)->GetAbsorbances(), source.GetAt(0)->GetAbsorbances());
    EXPECT_EQ(lu.GetAt(1)->GetAbsorbances(), source.GetAt(1)->GetAbsorbances());

    // A missing file is skipped and leaves the spectra.
    EXPECT_FALSE(lu.LoadFichier("absent"));
    EXPECT_EQ(lu.GetAt(0)->GetNbPoints(), 4);
}

TEST(SpectreFichierTest, OnlyPlainNamesInsideTheFolderAreUsed) {
    DossierSpectres dossier;
    const CDataSpectro d = Indicateur();
    const std::string refuses[] = {"", "../x", "a/b", "a\\b", "C:x", "..", "a\tb", std::string(101, 'a'),
                                   dossier.Base() + "/hors"};
    for (const std::string& nom : refuses) {
        EXPECT_FALSE(CDataSpectro::IsNomFichierValide(nom)) << nom;
        EXPECT_FALSE(d.SaveFichier(nom)) << nom;
        EXPECT_EQ(CDataSpectro::GetCheminFichier(nom), "");
    }
    EXPECT_FALSE(std::filesystem::exists(dossier.Base() + "/x.txt"));
    EXPECT_TRUE(CDataSpectro::IsNomFichierValide(std::string(100, 'e')));
    EXPECT_TRUE(CDataSpectro::IsNomFichierValide("Spectre_Collection-1_7"));
    // Characters, not bytes.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "é";
    EXPECT_TRUE(CDataSpectro::IsNomFichierValide(accents));

    SetDossierSpectres("");
    EXPECT_FALSE(d.SaveFichier("BBT")) << "no folder known, no file";
}

TEST(SpectreFichierTest, AWriteThatCannotBeDoneIsReported) {
    DossierSpectres dossier;
    // A file where the folder should be.
    std::ofstream(dossier.Chemin()) << "pas un dossier";
    EXPECT_FALSE(Indicateur().SaveFichier("BBT"));
    EXPECT_EQ(LireFichier(dossier.Chemin()), "pas un dossier");
}

namespace {

// The class library's form of a string of ASCII characters and of an array of doubles.
void Texte(std::vector<std::uint8_t>& b, const std::string& s) {
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}
template <class T> void Nombre(std::vector<std::uint8_t>& b, T v) {
    std::uint8_t o[sizeof(T)];
    std::memcpy(o, &v, sizeof(T));
    b.insert(b.end(), o, o + sizeof(T));
}

} // namespace

TEST(SpectroArchiveTest, SpectrumAndDataHaveTheirByteLayout) {
    CDataSpectro d;
    d.SetType(CDataSpectro::kEspece);
    d.SetNom("Cu");
    d.SetPKa(4.5);
    CSpectre s = Grille("Cu2+", {0.5, 0.25}, 600, 5);
    s.GetQuantite().SetConcentration(0.02);
    d.Add(s);

    std::vector<std::uint8_t> attendu;
    Nombre<std::uint16_t>(attendu, 1);      // one spectrum
    Nombre<std::uint16_t>(attendu, 0xFFFF); // new class
    Nombre<std::uint16_t>(attendu, 1);      // schema
    Nombre<std::uint16_t>(attendu, 8);
    attendu.insert(attendu.end(), {'C', 'S', 'p', 'e', 'c', 't', 'r', 'e'});
    Nombre<std::int32_t>(attendu, 1);
    Texte(attendu, "Cu2+");
    Nombre<std::int32_t>(attendu, 0); // grid form
    Nombre(attendu, 600.0);
    Nombre(attendu, 605.0);
    Nombre(attendu, 5.0);
    for (std::int32_t i : {1, 0, 0}) Nombre(attendu, i); // quantity: version, kind, mark
    Nombre(attendu, 0.0);                                // molar mass
    Nombre(attendu, 0.02);
    Nombre(attendu, 0.0);
    Nombre<std::uint16_t>(attendu, 0); // no wavelength list
    Nombre<std::uint16_t>(attendu, 2);
    Nombre(attendu, 0.5);
    Nombre(attendu, 0.25);
    Texte(attendu, "lambda");
    Nombre<std::int32_t>(attendu, 80);
    Texte(attendu, "A");
    Nombre<std::int32_t>(attendu, 81);
    for (std::int32_t i : {1, -1}) Nombre(attendu, i); // version, reserved
    Texte(attendu, "Cu");
    Nombre<std::int32_t>(attendu, 0);
    Nombre(attendu, 4.5);
    Nombre<std::int32_t>(attendu, 0);
    Nombre(attendu, 0.0);
    Nombre<std::int32_t>(attendu, 0); // X
    Nombre<std::int32_t>(attendu, 0); // Y
    Nombre<std::uint16_t>(attendu, 0);
    Nombre<std::uint16_t>(attendu, 0);

    EXPECT_EQ(ArchiveBytes(d), attendu);
}

TEST(SpectroArchiveTest, StudyComesBackWholeAndDamageIsReported) {
    CSpectro e;
    e.SetNom("BBT");
    e.GetDataSpectro() = Indicateur();
    e.GetDataSpectro().AddSpectreMelange("m", 6.5);
    e.GetDataSpectro().Calcule(420, {"m"}, {"6,5"});
    e.SetTracePH(1);
    e.SetEtalonnage(2);
    const std::vector<std::uint8_t> octets = ArchiveBytes(e);

    CArchive lecture{std::span<const std::uint8_t>(octets)};
    CSpectro lu;
    lu.Serialize(lecture);
    EXPECT_EQ(lecture.BytesLeft(), 0u);
    EXPECT_EQ(lu.GetType(), kTypeSpectro);
    EXPECT_EQ(lu.GetNom(), "BBT");
    EXPECT_EQ(lu.GetTracePH(), 1);
    EXPECT_EQ(lu.GetEtalonnage(), 2);
    const CDataSpectro& d = lu.GetDataSpectro();
    ASSERT_EQ(d.GetSize(), 3);
    EXPECT_EQ(d.GetAt(2)->GetAbsorbances(), e.GetDataSpectro().GetAt(2)->GetAbsorbances());
    EXPECT_EQ(d.GetTextePH(0), "6,5");
    EXPECT_DOUBLE_EQ(d.GetY(0), e.GetDataSpectro().GetY(0));
    EXPECT_EQ(ArchiveBytes(lu), octets);

    // Every cut of the archive is refused as damaged, never half read.
    for (std::size_t n = 0; n < octets.size(); n += 7) {
        CArchive court{std::span<const std::uint8_t>(octets.data(), n)};
        CSpectro autre;
        EXPECT_THROW(autre.Serialize(court), CArchiveException) << n;
    }
}

TEST(SpectroTest, ResetAndCopyKeepTheType) {
    CSpectro e;
    EXPECT_EQ(e.GetType(), kTypeSpectro);
    EXPECT_EQ(e.GetDataSpectro().GetType(), CDataSpectro::kNonDefini);
    EXPECT_EQ(e.GetDataSpectro().GetNom(), "Spectre");
    e.SetType(3);
    e.GetDataSpectro() = Indicateur();
    e.SetEtalonnage(1);
    const std::unique_ptr<CSimulation> clone = e.Clone();
    EXPECT_EQ(clone->GetType(), kTypeSpectro);
    EXPECT_EQ(dynamic_cast<CSpectro&>(*clone).GetDataSpectro().GetSize(), 2);
    e.Reset();
    EXPECT_EQ(e.GetDataSpectro().GetSize(), 0);
    EXPECT_EQ(e.GetEtalonnage(), 0);
}

namespace {

CSpectro Etude(int nbSpectres) {
    CSpectro e;
    e.SetNom("Etude");
    e.SetID(4);
    CDataSpectro& d = e.GetDataSpectro();
    d.SetType(CDataSpectro::kEspece);
    for (int i = 0; i < nbSpectres; ++i)
        d.Add(Grille("S" + std::to_string(i), {0.1, 0.2, 0.3}));
    return e;
}

} // namespace

TEST(SpectroGrapheTest, AxesByModeOnAFreshGraph) {
    struct Cas {
        int etalonnage, tracePH;
        int codeX, codeY;
        const char* titreX;
        const char* titreY;
    };
    const Cas cas[] = {{0, 0, 80, 81, "lambda (nm)", "A"},
                       {1, 0, 5, 81, "C (mol/L)", "A"},
                       {1, 1, 2, 19, "pH", "log (A-Aa)/(Ab-A)"},
                       {0, 1, 2, 19, "pH", "log (A-Aa)/(Ab-A)"}};
    for (const Cas& c : cas) {
        CSpectro e = Etude(2);
        e.GetDataSpectro().GetAt(0)->GetQuantite().SetConcentration(0.1);
        e.SetEtalonnage(c.etalonnage);
        e.SetTracePH(c.tracePH);
        e.GetDataSpectro().SetMesures({"1", "2"}, {"0.1", "0.2"});
        CDataGraphe g;
        g.GetInfoGraphe().m_modeYY = 1;
        EXPECT_EQ(e.PlotGraphe(g), 0);
        EXPECT_EQ(g.GetTitre(), "Etude");
        EXPECT_EQ(g.GetAxeX().m_grandeur, c.codeX);
        EXPECT_EQ(g.GetAxeY().m_grandeur, c.codeY);
        EXPECT_EQ(g.GetTitreAxe(0), c.titreX);
        EXPECT_EQ(g.GetTitreAxe(1), c.titreY);
        EXPECT_EQ(g.GetAxeX().m_transformation, -1);
        EXPECT_EQ(g.GetInfoGraphe().m_modeYY, 0);
        EXPECT_EQ(g.m_proprietaireAxes, 0);
        EXPECT_EQ(g.GetAxeY().m_borneMax, c.tracePH ? 14.0 : 0.0);
        const bool echantillons = c.etalonnage || c.tracePH;
        ASSERT_EQ(g.m_courbes.GetSize(), echantillons ? 1 : 2);
        EXPECT_EQ(g.m_courbes[0].m_proprietaire, 4);
        EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, echantillons ? 0 : 1);
        if (echantillons) {
            EXPECT_EQ(g.m_courbes[0].GetLegende().m_naturePoint, 10);
            EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "Etude");
        } else {
            EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "S1");
            EXPECT_EQ(g.m_courbes[1].GetLegende().m_couleurTrait, GetCouleurCourbe(1));
        }
    }
}

// A calibration line passes through the origin: where every concentration and absorbance is positive, both
// axes start at 0 so that the origin is seen; a negative value leaves the range to the graph.
TEST(SpectroGrapheTest, CalibrationAxesStartAtZero) {
    struct Cas {
        std::vector<std::string> x, y;
        bool depuisZero;
        double maxX, maxY;
    };
    const Cas cas[] = {{{"2", "3", "4"}, {"0.2", "0.3", "0.4"}, true, 4.0, 0.4},
                       {{"0", "1.5"}, {"0", "0.15"}, true, 1.5, 0.15},
                       {{"2", "-1"}, {"0.2", "0.1"}, false, 0, 0},
                       {{"2", "3"}, {"0.2", "-0.1"}, false, 0, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.x[1]);
        CSpectro e = Etude(1);
        e.SetEtalonnage(1);
        e.GetDataSpectro().SetMesures(c.x, c.y);
        CDataGraphe g;
        e.PlotGraphe(g);
        for (const CDataAxe* a : {&g.GetAxeX(), &g.GetAxeY()}) {
            EXPECT_EQ(a->m_echelle.m_mode, c.depuisZero ? CEchelle::kImposee : CEchelle::kAutomatique);
            if (c.depuisZero) {
                EXPECT_EQ(a->m_echelle.m_minimum, 0.0);
            }
        }
        if (!c.depuisZero) continue;
        EXPECT_GE(g.GetAxeX().m_echelle.m_maximum, c.maxX);
        EXPECT_GE(g.GetAxeY().m_echelle.m_maximum, c.maxY);
    }
    // Spectra keep the graph's own ranges.
    CSpectro spectres = Etude(1);
    CDataGraphe g;
    spectres.PlotGraphe(g);
    EXPECT_EQ(g.GetAxeX().m_echelle.m_mode, CEchelle::kAutomatique);
}

TEST(SpectroGrapheTest, CalibrationTitleFollowsTheUnit) {
    struct Cas {
        int kind;
        double c0;
        const char* titre;
    };
    const Cas cas[] = {{0, 0.1, "C (mol/L)"}, {0, 0.005, "C (mmol/L)"}, {1, 2.5, "C (g/L)"}, {1, 0.001, "C (mg/L)"}};
    for (const Cas& c : cas) {
        CSpectro e = Etude(1);
        CQuantite& q = e.GetDataSpectro().GetAt(0)->GetQuantite();
        q.m_type = c.kind;
        q.m_valeur = c.c0;
        EXPECT_EQ(e.GetTitreConcentration(), c.titre);
    }
}

TEST(SpectroGrapheTest, PointsLegendsAndPasses) {
    CSpectro e = Etude(1);
    CDataGraphe g;
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 0) << "one curve shows no legend";
    const CCourbe& points = g.m_courbes[0].GetCourbe(0);
    EXPECT_EQ(points.GetCount(), 3);

    // A graph already set keeps its axes; the user's legend styles stay by index, captioned by the spectra as
    // they are named now; a right axis of its own gets a second pass.
    g.m_courbes[0].GetLegende().SetNom("ancien nom");
    g.m_courbes[0].GetLegende().m_couleurTrait = RGB(1, 2, 3);
    g.GetAxeX().SetTitre(CDataAxe::kPrioriteUtilisateur, "longueur");
    g.GetInfoGraphe().m_modeYY = 2;
    g.AddSimulation(4);
    g.PrepareRedraw(true, false, 4);
    e.GetDataSpectro().Add(Grille("S1", {0.4, 0.5, 0.6}));
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 4);
    EXPECT_EQ(g.GetTitreAxe(0), "longueur");
    EXPECT_EQ(g.m_courbes[0].GetLegende().GetNom(), "S0");
    EXPECT_EQ(g.m_courbes[0].GetLegende().m_couleurTrait, RGB(1, 2, 3));
    EXPECT_EQ(g.m_courbes[1].GetLegende().GetNom(), "S1");
    EXPECT_EQ(g.m_courbes[2].GetLegende().GetNom(), "S0");
    EXPECT_EQ(g.m_courbes[0].m_axeVertical, 1);
    EXPECT_EQ(g.m_courbes[3].m_axeVertical, 2);
    EXPECT_EQ(g.GetInfoGraphe().m_legendesAffichees, 0) << "not a fresh graph: the flag stays";

    // Drawn once per pass of the document.
    e.PlotGraphe(g);
    EXPECT_EQ(g.m_courbes.GetSize(), 4);
    EXPECT_FALSE(g.IsSimulationPending(4));
}

TEST(SpectroGrapheTest, UndefinedLogRatiosHaveNoPoint) {
    CSpectro e;
    e.GetDataSpectro() = Indicateur(7.0);
    e.SetTracePH(1);
    CDataSpectro& d = e.GetDataSpectro();
    d.AddSpectreMelange("a", 6);
    d.AddSpectreMelange("b", 8);
    d.Calcule(400, {"a", "b", "c"}, {"6", "8", "9"});
    CDataGraphe g;
    e.PlotGraphe(g);
    ASSERT_EQ(g.m_courbes.GetSize(), 1);
    const CCourbe& points = g.m_courbes[0].GetCourbe(0);
    ASSERT_EQ(points.GetCount(), 2);
}

TEST(SpectroDocumentTest, DocumentSavesAndReadsTheStudy) {
    DaoTempDir dossier;
    CMolvariaDoc doc;
    CSpectro e = Etude(2);
    e.GetDataSpectro().SetPKa(3.5);
    doc.SetSpectro(e);
    ASSERT_NE(doc.GetStudy<CSpectro>(KindSimulation::spectro), nullptr);
    const std::string chemin = dossier.Path("spectre.mvr").string();
    ASSERT_TRUE(doc.OnSaveDocument(chemin));

    CMolvariaDoc lu;
    ASSERT_TRUE(lu.OnOpenDocument(chemin));
    const CSpectro* s = lu.GetStudy<CSpectro>(KindSimulation::spectro);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetDataSpectro().GetSize(), 2);
    EXPECT_EQ(s->GetDataSpectro().GetPKa(), 3.5);
    EXPECT_EQ(s->GetDataSpectro().GetAt(1)->GetAbsorbances(), (std::vector<double>{0.1, 0.2, 0.3}));

    lu.AddGraphe(0);
    CSpectro trace(*s);
    EXPECT_TRUE(lu.PlotSpectro(trace, 0, false));
    EXPECT_EQ(lu.GetGrapheAt(0)->m_courbes.GetSize(), 2);
}

// New spectra take back what the study held: a mixture made for a sample follows its pH, one read without a
// sample (a collection's) keeps its share of the two forms; the log ratios are taken again at their wavelength
// unless the new spectra no longer cover it.
TEST(SpectroTest, SetUpKeepsMeasurementsMixturesByPHOrComposition) {
    CSpectro avant;
    avant.GetDataSpectro() = Indicateur(7.1);
    CDataSpectro& a = avant.GetDataSpectro();
    ASSERT_TRUE(a.AddSpectreMelange("M1", 7.1));
    a.Calcule(420.0, {"M1"}, {"7,1"});
    // A quarter acid form: 0.25 x 0.9 + 0.75 x 0.1 = 0.3 at 400 nm.
    ASSERT_TRUE(a.AddSpectreMelangeFraction("C1", 0.25));
    EXPECT_NEAR(a.GetAt(3)->GetAbsorbancePoint(0), 0.3, 1e-12);
    EXPECT_NEAR(a.GetFractionAcide(3), 0.25, 1e-12);
    EXPECT_FALSE(std::isfinite(a.GetFractionAcide(9)));

    struct Cas {
        const char* nom;
        double pKa;
        std::vector<double> acide, base;
        double premier;
        double pH; // M1 at pH 7.1: its acid share 1 / (1 + 10^(pH - pKa))
        bool lambdaGardee;
    };
    const Cas cas[] = {
        {"pKa 7.1 to 6.1", 6.1, {0.9, 0.6, 0.2, 0.1}, {0.1, 0.3, 0.7, 1.2}, 400.0, 7.1, true},
        {"acid form doubled", 7.1, {1.8, 1.2, 0.4, 0.2}, {0.1, 0.3, 0.7, 1.2}, 400.0, 7.1, true},
        {"grid from 430 nm", 7.1, {0.9, 0.6, 0.2, 0.1}, {0.1, 0.3, 0.7, 1.2}, 430.0, 7.1, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CSpectro s = avant;
        CDataSpectro& d = s.GetDataSpectro();
        d.RemoveAll();
        d.SetPKa(c.pKa);
        d.Add(Grille("acide", c.acide, c.premier));
        d.Add(Grille("base", c.base, c.premier));
        const std::vector<std::string> messages = s.ReprendMesures(avant);
        ASSERT_EQ(d.GetSize(), 4);
        const double fa = 1.0 / (1.0 + std::pow(10.0, c.pH - c.pKa));
        for (int i = 0; i < 4; ++i) {
            const double A = c.acide[std::size_t(i)], B = c.base[std::size_t(i)];
            EXPECT_NEAR(d.GetAt(2)->GetAbsorbancePoint(i), fa * A + (1 - fa) * B, 1e-12) << i;
            EXPECT_NEAR(d.GetAt(3)->GetAbsorbancePoint(i), 0.25 * A + 0.75 * B, 1e-12) << i;
        }
        EXPECT_EQ(d.GetAt(3)->GetNom(), "C1");
        EXPECT_EQ(d.GetTextesPH(), std::vector<std::string>{"7,1"});
        ASSERT_EQ(d.GetNbValeurs(), 1);
        // At pH - pKa the log ratio wherever the forms differ.
        EXPECT_NEAR(d.GetY(0), c.pH - c.pKa, 1e-9);
        EXPECT_EQ(d.GetLambdaCalcul(), c.lambdaGardee ? 420.0 : d.GetLambdaTravail());
        ASSERT_EQ(messages.size(), c.lambdaGardee ? 0u : 1u);
        if (!c.lambdaGardee) {
            EXPECT_EQ(messages[0], "La longueur d'onde choisie de 420 nm n'est plus dans les spectres (de 430 à 460 nm) : "
                                   "elle est abandonnée.");
        }
    }

    // A species keeps the page's texts; C0 goes when spectrum 0's quantity changed, the wavelength when the new
    // spectrum does not cover it. Another kind keeps nothing.
    CSpectro espece;
    espece.GetDataSpectro().SetType(CDataSpectro::kEspece);
    CSpectre sp = Grille("MnO4-", {0.1, 0.2, 0.3});
    sp.GetQuantite().m_valeur = 0.05;
    espece.GetDataSpectro().Add(sp);
    espece.SetTextesPage({"lambda=410", "texteLambda=410", "c0=0.050", "texteC0=0.050", "absorbance=0.36",
                          "concentration0=0.01"});
    CSpectro meme = espece;
    EXPECT_TRUE(meme.ReprendMesures(espece).empty());
    EXPECT_EQ(meme.GetTextesPage(), espece.GetTextesPage());
    CSpectro autre = espece;
    autre.GetDataSpectro().GetAt(0)->GetQuantite().m_valeur = 0.1;
    autre.GetDataSpectro().GetAt(0)->SetLambda(420, 440, 10);
    const std::vector<std::string> m = autre.ReprendMesures(espece);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("410 nm"), std::string::npos);
    EXPECT_EQ(autre.GetTextesPage(), (std::vector<std::string>{"absorbance=0.36", "concentration0=0.01"}));
    CSpectro indicateur = avant;
    EXPECT_TRUE(indicateur.ReprendMesures(espece).empty());
    EXPECT_TRUE(indicateur.GetTextesPage().empty());
    EXPECT_EQ(indicateur.GetDataSpectro().GetNbValeurs(), 0);
}

// An indicator's wavelength chosen on the page before any sample is the study's: new spectra that still cover
// it keep it, others drop it and say so.
TEST(SpectroTest, SetUpKeepsTheWavelengthChosenBeforeSamples) {
    CSpectro avant;
    avant.GetDataSpectro() = Indicateur(7.1);
    avant.GetDataSpectro().Calcule(420.0, {}, {});
    struct Cas {
        double premier;
        double lambda;
        std::size_t messages;
    };
    for (const Cas& c : {Cas{400.0, 420.0, 0}, Cas{430.0, 0.0, 1}}) {
        SCOPED_TRACE(c.premier);
        CSpectro s = avant;
        CDataSpectro& d = s.GetDataSpectro();
        d.RemoveAll();
        d.Add(Grille("acide", {0.9, 0.6, 0.2, 0.1}, c.premier));
        d.Add(Grille("base", {0.1, 0.3, 0.7, 1.2}, c.premier));
        EXPECT_EQ(s.ReprendMesures(avant).size(), c.messages);
        EXPECT_EQ(d.GetLambdaCalcul(), c.lambda);
        EXPECT_EQ(d.GetNbMelanges(), 0);
        EXPECT_EQ(d.GetNbValeurs(), 0);
        EXPECT_TRUE(d.GetNomsMelanges().empty());
    }
}
