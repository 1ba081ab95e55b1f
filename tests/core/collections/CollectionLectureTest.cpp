// What every registered kind's reader says of a damaged row: refused with a message, or read.

#include "core/app/TypesEtude.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/Collection.h"
#include "core/collections/CollectionEtudes.h"
#include "core/collections/CollectionPotpH.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/Message.h"
#include "core/simulation/Simulation.h"

#include "CollectionTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LigneAbimee {
    int code;
    const char* colonne;
    const char* valeur; // an SQL literal
    // The kind refuses the row (true) or reads it whatever the column holds (false).
    bool refusee;
    std::string message; // what the user is told on a refusal
};

const std::vector<LigneAbimee>& lignesAbimees() {
    static const std::vector<LigneAbimee> lignes = {
        {kTypeDosage, "[ContenuBecher]", "'#;$,'", false, ""},
        {kTypePotentielPH, "[Type]", "'Qq'", true, MessageAbscisseAbsente("Qq")},
        {kTypePile, "[Message]", "'#;$,'", false, ""},
        {kTypeCinRedox, "[EMin]", "'abc'", false, ""},
        {kTypeRepartition, "[matrice]", "'#;$,'", false, ""},
        {kTypeCinetique, "[Equation bilan]", "'pas une équation'", true, kMessageLectureLigne},
        {kTypeMecanisme, "[Réactions]", "'#;$,'", false, ""},
        {kTypeEquilibre, "[Contenu]", "'pas une équation'", true, kMessageLectureLigne},
        {kTypeEquilibres, "[Contenu]", "'#;$,'", false, ""},
        {kTypeCalorimetrie, "[Contenu]", "'pas une équation'", true, kMessageLectureLigne},
        {kTypeEllingham, "[Contenu]", "'Qq'", true, kMessageLectureLigne},
        {kTypeBinaire, "[formuleC]", "'#;$,'", false, ""},
        {kTypeCristal, "[nbMotif]", "30000", true, kMessageLectureLigne},
        {kTypeSpectro, "[Origine]", "'#;$,'", false, ""},
    };
    return lignes;
}

// The kind's template holding one simulation named "Stockée", then one of its columns changed behind the
// collection code's back; its ID, or 0 when the file could not be made.
int StockeeAvec(const std::string& chemin, int code, const std::string& colonne, const std::string& valeur) {
    std::string erreur;
    if (!CopyCollectionTemplate(code, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles", chemin, erreur)) {
        ADD_FAILURE() << erreur;
        return 0;
    }
    const CollectionEtude* etude = GetCollectionEtude(code);
    std::unique_ptr<CSimulation> modele = etude->creer();
    etude->setNom(*modele, "Stockée");
    const int id = AddEtude(code, chemin, *modele);
    if (id > 0) ExecuterCollection(chemin, "UPDATE [Collection] SET " + colonne + " = " + valeur);
    return id;
}

class CollectionLecture : public ::testing::Test {
protected:
    void SetUp() override { RegisterCollectionsEtudes(); }
    DaoTempDir m_dir;
};

TEST_F(CollectionLecture, EveryKindSaysWhetherItReadADamagedRow) {
    for (const LigneAbimee& l : lignesAbimees()) {
        SCOPED_TRACE(l.code);
        const CollectionEtude* etude = GetCollectionEtude(l.code);
        ASSERT_NE(etude, nullptr);
        const std::string chemin = m_dir.Path(std::to_string(l.code) + ".mdb").string();
        const int id = StockeeAvec(chemin, l.code, l.colonne, l.valeur);
        ASSERT_GT(id, 0);

        Silencieux rapport;
        MessageRecorder messages;
        LectureEtude lecture = LectureEtude::absente;
        const std::unique_ptr<CSimulation> lu = LoadEtude(l.code, chemin, id, &lecture);
        std::vector<std::string> dits = rapport.messages;
        for (const std::string& t : messages.Texts())
            dits.push_back(t);
        if (l.refusee) {
            EXPECT_EQ(lecture, LectureEtude::refusee);
            EXPECT_EQ(lu, nullptr);
            EXPECT_EQ(dits, std::vector<std::string>{l.message});
        } else {
            EXPECT_EQ(lecture, LectureEtude::lue);
            ASSERT_NE(lu, nullptr);
            EXPECT_EQ(lu->GetIDCollection(), id);
            EXPECT_EQ(etude->getNom(*lu), "Stockée");
            EXPECT_TRUE(dits.empty());
        }

        // An ID the file does not hold is absent, without a word from the kind.
        rapport.messages.clear();
        EXPECT_EQ(LoadEtude(l.code, chemin, id + 1, &lecture), nullptr);
        EXPECT_EQ(lecture, LectureEtude::absente);
    }
}

// A number that no double holds, in a file made elsewhere: "1e999" in a text, or the REAL infinity. The row
// is refused, the log names it and its column, and a finite number however large still reads.
TEST_F(CollectionLecture, InfiniteNumbersRefuseTheRow) {
    struct Cas {
        const char* nom;
        int code;
        const char* fichier;   // a kept file, or none: the kind's template with one column changed
        const char* colonne;
        const char* valeur;    // an SQL literal, for the template
        bool refusee;
    };
    const Cas cas[] = {
        {"distribution matrix", kTypeRepartition, "collection-repartition-infinite.mdb", "[matrice]", "", true},
        {"potential-pH bound", kTypePotentielPH, "collection-potph-infinite-bound.mdb", "[Contenu]", "", true},
        {"intensity-potential EMax", kTypeCinRedox, "collection-intensity-potential-infinite-emax.mdb", "[EMax]",
         "", true},
        {"REAL infinity", kTypeRepartition, nullptr, "[max]", "9e999", true},
        {"negative infinity", kTypeCinRedox, nullptr, "[IMin]", "'-1e999'", true},
        {"inside a system", kTypeCinRedox, nullptr, "[Systeme_1_0]", "'-1.000#2.000#1e999#5.000'", true},
        {"large but finite", kTypeRepartition, nullptr, "[max]", "1e300", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = m_dir.Path(std::string(c.nom) + ".mdb").string();
        int id = 1;
        if (c.fichier) {
            std::filesystem::copy_file(std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/collection/" + c.fichier,
                                       chemin);
        } else {
            id = StockeeAvec(chemin, c.code, c.colonne, c.valeur);
            ASSERT_GT(id, 0);
        }
        Silencieux rapport;
        MessageRecorder messages;
        LectureEtude lecture = LectureEtude::absente;
        const std::unique_ptr<CSimulation> lu = LoadEtude(c.code, chemin, id, &lecture);
        if (!c.refusee) {
            EXPECT_EQ(lecture, LectureEtude::lue);
            EXPECT_TRUE(rapport.messages.empty());
            continue;
        }
        EXPECT_EQ(lecture, LectureEtude::refusee);
        EXPECT_EQ(lu, nullptr);
        ASSERT_EQ(rapport.messages.size(), 1u);
        EXPECT_EQ(rapport.messages[0].rfind(kMessageLectureLigne, 0), 0u) << rapport.messages[0];
        const std::string ligne = "d'ID " + std::to_string(id);
        EXPECT_TRUE(std::any_of(rapport.lignes.begin(), rapport.lignes.end(), [&](const std::string& l) {
            return l.find(ligne) != std::string::npos && l.find(c.colonne) != std::string::npos;
        })) << "the log names the row and its column";
        EXPECT_TRUE(messages.Texts().empty());
    }
}

// A kind registered later must say here what its reader does with a damaged row.
TEST_F(CollectionLecture, TheTableCoversEveryRegisteredKind) {
    std::vector<int> couverts;
    for (const LigneAbimee& l : lignesAbimees())
        couverts.push_back(l.code);
    for (int code = 0; code < 100; ++code) {
        if (GetCollectionEtude(code)) {
            EXPECT_NE(std::find(couverts.begin(), couverts.end(), code), couverts.end()) << code;
        }
    }
}

} // namespace
