#include "core/studies/titration/Dosage.h"

#include "core/app/UserMode.h"
#include "core/platform/ArchiveBytes.h"
#include "core/species/ProblemTestSupport.h"

#include <gtest/gtest.h>

namespace {

int TypeQuantite(const CSelectionListe& liste, int i, double& a) {
    int type = 0;
    double b = 0;
    int cache = 0;
    liste.GetQuantite(i, type, a, b, cache);
    return type;
}

} // namespace

TEST(Dosage, NewAndResetModels) {
    CDosage d;
    EXPECT_EQ(d.GetType(), kTypeDosage);
    EXPECT_EQ(d.m_v0, 10.0);
    EXPECT_EQ(d.m_volumeBurette, 25.0);
    EXPECT_EQ(d.GetTypeDosage(), kDosageGeneral);
    EXPECT_TRUE(d.m_becher.IsEmpty());
    EXPECT_EQ(d.m_milieuTampon, 0);
    EXPECT_EQ(d.m_pHTampon, 0.0);
    EXPECT_EQ(CDosage::GetNomAbscisse(), "V");

    d.m_v0 = 20.0;
    d.SetTypeDosage(kDosageRedox);
    d.m_becher.Add(CSelection(1, 0, 0.1, 0, 0));
    d.m_calculsPoints = {"pH=7", "12.5"};
    d.m_resultat.SetType(1);
    d.Reset();
    EXPECT_EQ(d.m_v0, 10.0);
    EXPECT_EQ(d.GetTypeDosage(), kDosageGeneral);
    EXPECT_TRUE(d.m_becher.IsEmpty());
    EXPECT_TRUE(d.m_calculsPoints.empty());
    EXPECT_EQ(d.GetType(), kTypeDosage);
}

TEST(Dosage, ContentsTextsRoundTripAtFullPrecision) {
    BaseEspecesTest base;
    CDosage d;
    d.m_v0 = 20.0;
    d.m_becher.Add(CSelection(1, 0, 0.0125, 0, 0));  // three digits would write 0.013
    d.m_becher.Add(CSelection(3, 2, 0.001, 0, 0));   // 1 mmol in V0 = 20 mL is 0.05 mol/L
    d.m_burette.Add(CSelection(2, 0, 0.1, 0, 0));
    EXPECT_EQ(d.GetContenu(0), "HCl#0.0125#CH3COOH#0.050");
    EXPECT_EQ(d.GetContenu(1), "NaOH#0.100");
    EXPECT_EQ(d.GetContenu(2), "");

    CDosage lu;
    lu.SetContenus(d.GetContenu(0), d.GetContenu(1));
    ASSERT_EQ(lu.m_becher.GetSize(), 2);
    double a = 0;
    EXPECT_EQ(TypeQuantite(lu.m_becher, 0, a), 0);
    EXPECT_EQ(a, 0.0125);
    EXPECT_EQ(lu.m_becher.GetIdCompose(1), 3);
    ASSERT_EQ(lu.m_burette.GetSize(), 1);
    EXPECT_EQ(lu.m_constantes.m_construit, 1);
}

TEST(Dosage, ContentsTextsSkipUnknownNamesAndOddFields) {
    BaseEspecesTest base;
    CDosage d;
    d.m_burette.Add(CSelection(2, 0, 0.1, 0, 0));
    d.SetContenus(" Inconnu # 0.1 # HCl # 0,2 # NaOH", "");
    ASSERT_EQ(d.m_becher.GetSize(), 1);
    double a = 0;
    TypeQuantite(d.m_becher, 0, a);
    EXPECT_EQ(d.m_becher.GetIdCompose(0), 1);
    EXPECT_EQ(a, 0.2);
    EXPECT_TRUE(d.m_burette.IsEmpty());
    // A number that does not read drops its pair, not the rest of the text.
    d.SetContenu(0, "HCl#abc#NaOH#0.5");
    ASSERT_EQ(d.m_becher.GetSize(), 1);
    EXPECT_EQ(d.m_becher.GetIdCompose(0), 2);
}

TEST(Dosage, HidingConcentrationsKeepsTheConstantsFlag) {
    CDosage d;
    d.m_becher.Add(CSelection(1, 0, 0.1, 0, 0));
    d.m_becher.Add(CSelection(2, 0, 0.1, 0, 0));
    d.LoadCache(1);
    d.SetConcentrationsCache(true);
    EXPECT_EQ(d.GetCache(), 3);
    EXPECT_EQ(d.m_becher.GetNbCaches(), 2);
    d.SetConcentrationsCache(false);
    EXPECT_EQ(d.GetCache(), 1);
    EXPECT_EQ(d.m_becher.GetNbCaches(), 2);  // no mark is cleared
}

TEST(Dosage, CopiesAreIndependentAndArchiveRoundTrips) {
    BaseEspecesTest base;
    CDosage d;
    d.SetNom("Dosage de HCl");
    d.SetTypeDosage(kDosageAcide);
    d.LoadCache(2);
    d.m_v0 = 15.5;
    d.m_volumeBurette = 30.0;
    d.m_typePb = 4;
    d.m_milieuTampon = 1;
    d.m_pHTampon = 4.75;
    d.SetContenus("HCl#0.1", "NaOH#0.1");
    d.m_calculsPoints = {"V=10", "pH=7"};

    CDosage copie(d);
    copie.m_becher.SetQuantite(0, 0, 0.5, 0, 0);
    double a = 0;
    TypeQuantite(d.m_becher, 0, a);
    EXPECT_EQ(a, 0.1);
    CDosage affecte;
    affecte = d;
    EXPECT_EQ(ArchiveBytes(affecte), ArchiveBytes(d));

    const std::vector<std::uint8_t> octets = ArchiveBytes(d);
    CArchive lecture{std::vector<std::uint8_t>(octets)};
    CDosage lu;
    lu.Serialize(lecture);
    EXPECT_EQ(ArchiveBytes(lu), octets);
    EXPECT_EQ(lu.GetTypeDosage(), kDosageAcide);
    EXPECT_EQ(lu.GetCache(), 2);
    EXPECT_EQ(lu.m_v0, 15.5);
    EXPECT_EQ(lu.m_pHTampon, 4.75);
    EXPECT_EQ(lu.m_calculsPoints, d.m_calculsPoints);
    EXPECT_EQ(lu.m_burette.GetSize(), 1);
}

TEST(Dosage, TruncatedArchiveRaisesTheArchiveError) {
    CDosage d;
    d.m_calculsPoints = {"V=10"};
    std::vector<std::uint8_t> octets = ArchiveBytes(d);
    for (std::size_t coupe : {octets.size() - 3, octets.size() / 2}) {
        CArchive lecture{std::vector<std::uint8_t>(octets.begin(), octets.begin() + static_cast<long>(coupe))};
        CDosage lu;
        EXPECT_THROW(lu.Serialize(lecture), CArchiveException) << coupe;
    }
}
