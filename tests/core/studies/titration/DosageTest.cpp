/*
 * Covers the CDosage model around the computation: default values, the text form of its contents,
 * the hiding flags, copies, the archive, and the refusal to compute once the base has lost a
 * compound or a species. Tests that turn names into ids or back create a BaseEspecesTest first,
 * because the lookups go through that base. The last test applies each deletion to an open
 * titration and to one read back from bytes saved beforehand, and expects the same message from
 * both.
 */
#include "core/studies/titration/Dosage.h"

#include "core/app/UserMode.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/species/ProblemTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns the type of the quantity in row i and hands its amount back through a; the other two
// outputs are dropped.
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
    // The text holds concentrations: 0.050 and 0.100 keep three decimals, while 0.0125 is written
    // with the four it needs.
    EXPECT_EQ(d.GetContenu(0), "HCl#0.0125#CH3COOH#0.050");
    EXPECT_EQ(d.GetContenu(1), "NaOH#0.100");
    EXPECT_EQ(d.GetContenu(2), "");

    CDosage lu;
    // lu keeps its default V0 of 10 mL. The row entered as 1 mmol was written as a concentration,
    // so reading it back does not depend on the volume.
    lu.SetContenus(d.GetContenu(0), d.GetContenu(1));
    ASSERT_EQ(lu.m_becher.GetSize(), 2);
    double a = 0;
    EXPECT_EQ(TypeQuantite(lu.m_becher, 0, a), 0);
    EXPECT_EQ(a, 0.0125);
    EXPECT_EQ(lu.m_becher.GetIdCompose(1), 3);
    ASSERT_EQ(lu.m_burette.GetSize(), 1);
    // Reading the texts also builds the constants, so the caller has no separate step to remember.
    EXPECT_EQ(lu.m_constantes.m_construit, 1);
}

TEST(Dosage, ContentsTextsSkipUnknownNamesAndOddFields) {
    BaseEspecesTest base;
    CDosage d;
    d.m_burette.Add(CSelection(2, 0, 0.1, 0, 0));
    // Names are trimmed and a decimal comma is accepted. The unknown name goes with its amount,
    // and the last name has no amount to pair with, so HCl at 0.2 is the only row left.
    d.SetContenus(" Inconnu # 0.1 # HCl # 0,2 # NaOH", "");
    ASSERT_EQ(d.m_becher.GetSize(), 1);
    double a = 0;
    TypeQuantite(d.m_becher, 0, a);
    EXPECT_EQ(d.m_becher.GetIdCompose(0), 1);
    EXPECT_EQ(a, 0.2);
    // An empty text clears the burette filled above instead of leaving it alone.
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
    // The flags combine as bits: 1 was loaded for the constants and hiding the concentrations adds
    // 2, giving 3; showing them again takes off only the 2.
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
    // Comparing archive bytes covers the serialized fields without listing them one by one.
    EXPECT_EQ(ArchiveBytes(affecte), ArchiveBytes(d));

    const std::vector<std::uint8_t> octets = ArchiveBytes(d);
    // The archive gets its own copy, since octets is compared again below. The braces matter: with
    // parentheses this line would declare a function.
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
    // Cuts just before the end and in the middle, so that both a late and an early read run out of
    // bytes.
    for (std::size_t coupe : {octets.size() - 3, octets.size() / 2}) {
        CArchive lecture{std::vector<std::uint8_t>(octets.begin(), octets.begin() + static_cast<long>(coupe))};
        CDosage lu;
        EXPECT_THROW(lu.Serialize(lecture), CArchiveException) << coupe;
    }
}

// A compound or a species deleted from the database under a titration, open or saved before: the check names it
// and refuses the computation, which would pass it over and draw another titration; the row keeps its name and
// the constants their copies.
TEST(Dosage, MissingCompoundNamedAndTheComputationRefused) {
    const std::string debut =
        "Le dosage ne peut pas être calculé : la base de données des espèces ne contient plus ";
    const std::string un = ". Retirez du bécher et de la burette le composé ou le mélange concerné.";
    struct Cas {
        const char* nom;
        std::function<void(CSelectionListe&)> becher;
        std::function<void(CSorvekDataBase&)> supprimer;
        const char* ligne;
        std::string message;
    };
    // The returned function holds the id by value, because it is called after this helper has
    // returned.
    const auto compose = [](int id) { return [id](CSelectionListe& l) { l.Add(CSelection(id, 0, 0.1, 0, 0)); }; };
    const auto sansCompose = [](int id) {
        return [id](CSorvekDataBase& b) { b.GetComposeListe()->RemoveByCellule(id, 0, 0); };
    };
    const auto sansEspece = [](int id) {
        // RemoveAt takes a position, so the id is converted first.
        return [id](CSorvekDataBase& b) { b.GetEspeceListe()->RemoveAt(b.GetEspeceListe()->GetIndexById(id)); };
    };
    const std::vector<Cas> cas = {
        {"acid compound", compose(3), sansCompose(3), "CH3COOH", debut + "le composé « CH3COOH »" + un},
        // Named by the copy the constants keep, as their dialog shows it.
        {"acid-base species of a salt", compose(4), sansEspece(40), "Na2C2O4",
         debut + "l'espèce « H2C2O4 » du composé « Na2C2O4 »" + un},
        // No copy is kept of a species without constants: its number names it, in either solution.
        {"ion of both solutions", compose(4), sansEspece(7), "Na2C2O4",
         debut + "l'espèce n° 7 du composé « Na2C2O4 », ni l'espèce n° 7 du composé « NaOH »" +
             ". Retirez du bécher et de la burette les composés ou les mélanges concernés."},
        {"part of a mixture",
         [](CSelectionListe& l) { l.Add(CSelection(-1, "Tampon", "", "CH3COOH#0#0.1#0#0", 10.0, 0, 1000.0)); },
         sansCompose(3), "Tampon", debut + "le composé « CH3COOH » du mélange « Tampon »" + un},
    };
    for (const Cas& c : cas)
        for (const bool enregistre : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (enregistre ? ", saved before" : ", open"));
            BaseEspecesTest base;
            MessageRecorder messages;
            CDosage d;
            c.becher(d.m_becher);
            d.m_burette.Add(CSelection(2, 0, 0.1, 0, 0));
            // Mixtures are expanded on a copy: the constants need the compounds inside, while d
            // keeps the row as entered, still named Tampon in the last case.
            CSelectionListe becher = d.m_becher;
            becher.DecodeTexte(d.m_v0);
            d.m_constantes.SetFromSelections(becher, d.m_burette, true);
            // Has to pass before the deletion, which shows that the later refusal comes from the
            // missing entry.
            ASSERT_TRUE(VerifieDonneesDosage(d.m_v0, d.m_volumeBurette, d.m_becher, d.m_burette, &d.m_constantes));
            const std::vector<std::uint8_t> octets = ArchiveBytes(d);

            c.supprimer(base.m_base);
            if (enregistre) {
                CArchive lecture{std::vector<std::uint8_t>(octets)};
                d = CDosage();
                d.Serialize(lecture);
            }
            EXPECT_EQ(d.m_becher.GetNom(0), c.ligne);
            EXPECT_FALSE(VerifieDonneesDosage(d.m_v0, d.m_volumeBurette, d.m_becher, d.m_burette, &d.m_constantes));
            // The recorder has been listening since before the first check, so this also proves
            // that neither that check nor reading the archive said anything.
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(MessageAbsentsDosage(d.m_becher, d.m_burette, &d.m_constantes), c.message);
            // The constants are the study's own: the deletion takes nothing from them.
            const int especes = d.m_constantes.m_especes.GetSize();
            EXPECT_GT(especes, 0);
            const CDataEspece* acide = d.m_constantes.m_especes.GetAt(0);
            ASSERT_NE(acide, nullptr);
            // The acetic cases bring species 17 with a pKa of 4.8, the oxalate ones species 40
            // with 1.3, which must still be there after 40 has been deleted from the base.
            EXPECT_TRUE(acide->m_id == 17 || acide->m_id == 40);
            EXPECT_EQ(acide->m_pKa[0], acide->m_id == 17 ? 4.8 : 1.3);
        }
}
