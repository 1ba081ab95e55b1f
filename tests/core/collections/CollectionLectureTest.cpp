// What every registered kind's reader says of a damaged row: refused with a message, or read.

#include "core/app/TypesEtude.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collectionfiles/CollectionKinds.h"
#include "core/collectionfiles/MelangeRows.h"
#include "core/collections/Collection.h"
#include "core/collections/CollectionCalculateur.h"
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
        // A step the step rules refuse would hand its constant to the next step: the row is not loaded.
        {kTypeMecanisme, "[Réactions]", "'A -> B#NO + 0,5 O2 -> NO2'", true,
         "Ce mécanisme de la collection n'est pas chargé :\n  L'étape « NO + 0,5 O2 -> NO2 » est refusée : "
         "le coefficient 0,5 de O2 n'est pas entier ; une étape élémentaire s'écrit avec des coefficients "
         "entiers (multipliez l'étape ou écrivez-la en plusieurs étapes)."},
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
        const std::string chemin =
            m_dir.Path(std::to_string(l.code) + "-" + std::to_string(&l - &lignesAbimees()[0]) + ".mdb")
                .string();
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

// A number that no double holds, in a file made elsewhere: "1e999" in a text, the REAL infinity, or "nan" where a
// number is read; the kept files of fuzzed collections, and rows the program wrote into the kinds whose
// readers took such a number as it was, then changed behind its back. The row is refused, the message and the
// log name it and its column (nothing is loaded, so nothing is added again), and a finite number however large
// still reads.
TEST_F(CollectionLecture, NonFiniteRowIsRefusedByEveryReader) {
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
        {"titration volume", kTypeDosage, "collection-titration-infinite-vbecher.mdb", "[VBecher]", "", true},
        {"kinetics tmax", kTypeCinetique, "collection-kinetics-infinite-tmax.mdb", "[TMax]", "", true},
        {"binary mass", kTypeBinaire, "collection-binary-infinite-mass.mdb", "[masseA]", "", true},
        {"mechanism tmax", kTypeMecanisme, nullptr, "[TMax]", "9e999", true},
        {"crystal edge", kTypeCristal, nullptr, "[a]", "-9e999", true},
        {"spectro wavelength", kTypeSpectro, nullptr, "[LambdaMax]", "9e999", true},
        {"several equilibria constant", kTypeEquilibres, nullptr, "[Contenu]", "'A = B|1e999'", true},
        {"kinetics constants list", kTypeCinetique, nullptr, "[Constante vitesse]", "'0.5;1e999;'", true},
        {"titration text NaN", kTypeDosage, nullptr, "[VBurette]", "'nan'", true},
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
        const std::string& dit = rapport.messages[0];
        const std::string ligne = "d'ID " + std::to_string(id);
        EXPECT_EQ(dit.rfind(kMessageLectureLigne, 0), 0u) << dit;
        EXPECT_NE(dit.find(ligne), std::string::npos) << dit;
        EXPECT_NE(dit.find(c.colonne), std::string::npos) << dit;
        EXPECT_TRUE(std::any_of(rapport.lignes.begin(), rapport.lignes.end(), [&](const std::string& l) {
            return l.find(ligne) != std::string::npos && l.find(c.colonne) != std::string::npos;
        })) << "the log names the row and its column";
        EXPECT_TRUE(messages.Texts().empty());
    }
}

// Each value (an SQL literal) written in turn into every column of a row of each of the seventeen kinds,
// through a connection of the test's own: a number that is not finite refuses the row, with a message naming
// the row, its column and what it holds, wherever the kind reads numbers: a column the table declares for
// numbers, and any text but a free text (names, messages) or a text of the calculator's lists, which are
// formulas. Elsewhere the kind says of its row what it says of it as the program wrote it. A large but finite
// number, in a column of numbers and in a free text, still reads.
void ChaqueColonneDesDixSeptGenres(const DaoTempDir& dossier, const std::vector<std::string>& valeurs) {
    const std::string modeles = std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles";
    const auto libre = [](const std::string& colonne) {
        for (const char* l :
             {"[Nom]", "[Chemin]", "[Auteur]", "[Message]", "[MessageCache]", "[MessageAlerte]", "[Info]",
              "[Origine]", "[Spectre]"})
            if (colonne == l) return true;
        return false;
    };
    int kinds = 0;
    for (const CollectionKind* k = CollectionKindsBegin(); k != CollectionKindsEnd(); ++k) {
        SCOPED_TRACE(k->code);
        ++kinds;
        const std::string chemin = dossier.Path("kind" + std::to_string(k->code) + ".mdb").string();
        int id = -1;
        Silencieux silence;
        if (GetCollectionEtude(k->code)) {
            id = StockeeAvec(chemin, k->code, "[Message]", "'écrite par le programme'");
        } else if (k->code == kTypeMelanges) {
            std::string erreur;
            ASSERT_TRUE(CopyCollectionTemplate(k->code, modeles, chemin, erreur)) << erreur;
            MelangeRow m;
            m.nom = "Stockée";
            m.contenu = "1#0.1#0#0#0$";
            id = AddMelange(chemin, m);
        } else {
            const bool constantes = k->code == kTypeConstantes;
            std::filesystem::copy_file(std::string(MOLVARIA_SHARE_DIR) + "/Bases/" +
                                           (constantes ? kConstantesDefaut : kFonctionsDefaut),
                                       chemin);
            ExecuterCollection(chemin, "DELETE FROM [Collection]");
            FonctionRow f;
            f.nom = "Stockée";
            f.definition = "x+1";
            id = constantes ? AddConstante(chemin, "Stockée", "2") : AddFonction(chemin, f);
        }
        ASSERT_GT(id, 0);
        // The row as read by the program: the study kinds load it, the other three list it.
        const auto lire = [&]() {
            if (GetCollectionEtude(k->code)) return LoadEtude(k->code, chemin, id) != nullptr;
            std::vector<std::string> a, b, c, d, e, f, g, h;
            std::vector<int> ids, actions;
            std::vector<double> volumes;
            if (k->code == kTypeMelanges)
                ListMelanges(chemin, a, b, c, d, ids, volumes);
            else if (k->code == kTypeConstantes)
                ListConstantes(chemin, a, b, ids);
            else
                ListFonctions(chemin, ids, a, b, actions, c, d, e, f, g, h);
            return ids.size() == 1;
        };
        // What the kind says of its row as the program wrote it: a default equilibrium without its equation
        // is refused by its own reader, which the row check comes before.
        silence.messages.clear();
        const bool lueTelle = lire();
        const std::vector<std::string> ditTelle = silence.messages;
        EXPECT_TRUE(lueTelle || ditTelle == std::vector<std::string>{kMessageLectureLigne});

        // Each column, and whether its table declares it for numbers.
        std::vector<std::pair<std::string, bool>> colonnes;
        {
            CDaoDatabase db;
            db.Open(chemin, true);
            CDaoRecordset r(&db);
            r.OpenSQL("SELECT name, type FROM pragma_table_info('Collection')");
            for (r.MoveFirst(); !r.IsEOF(); r.MoveNext())
                colonnes.emplace_back("[" + r.GetText("name") + "]", r.GetText("type") != "TEXT");
        }
        // The file changed behind the program's back through a connection of the test's own, kept open.
        CDaoDatabase db;
        db.Open(chemin);
        // Hundreds of changes: none needs to reach the disk before the program reads it.
        db.Execute("PRAGMA synchronous = OFF");
        for (const auto& [colonne, numerique] : colonnes) {
            if (colonne == "[ID]") continue;
            for (const std::string& valeur : valeurs) {
                SCOPED_TRACE(colonne + " = " + valeur);
                const auto lue = [&, &colonne = colonne] {
                    CRecordCollection r(&db);
                    r.Open();
                    r.MoveFirst();
                    return r.GetFieldValue(colonne);
                };
                const CDaoValue avant = lue();
                db.Execute("UPDATE [Collection] SET " + colonne + " = " + valeur);
                const bool texte = lue().GetType() == CDaoValue::Type::text;
                const bool refusee = !texte || numerique || (!k->formulesSeules && !libre(colonne));
                silence.messages.clear();
                EXPECT_EQ(lire(), !refusee && lueTelle);
                if (refusee) {
                    ASSERT_EQ(silence.messages.size(), 1u);
                    EXPECT_NE(silence.messages[0].find("d'ID " + std::to_string(id)), std::string::npos);
                    EXPECT_NE(silence.messages[0].find(colonne), std::string::npos) << silence.messages[0];
                    EXPECT_NE(silence.messages[0].find(valeur == "'nan'" ? "une valeur qui n'est pas un nombre"
                                                                           : "un nombre infini"),
                              std::string::npos)
                        << silence.messages[0];
                } else {
                    EXPECT_EQ(silence.messages, ditTelle);
                }
                db.Execute("UPDATE [Collection] SET " + colonne + " = ?", {CDaoParam(avant)});
            }
        }
        const bool cache = std::any_of(colonnes.begin(), colonnes.end(), [](const auto& c) { return c.first == "[Cache]"; });
        db.Execute(std::string("UPDATE [Collection] SET [Nom] = '1e999 fois'") + (cache ? ", [Cache] = 1e300" : ""));
        silence.messages.clear();
        EXPECT_EQ(lire(), lueTelle);
        EXPECT_EQ(silence.messages, ditTelle);
    }
    EXPECT_EQ(kinds, 17);
}

// A REAL infinity either way, or a text that is one non-finite number ("nan", or the infinity a text column
// keeps as "Inf"). The three kinds whose list is their read leave such a row out of it.
TEST_F(CollectionLecture, NonFiniteRowInAnyColumnOfTheSeventeenKinds) {
    ChaqueColonneDesDixSeptGenres(m_dir, {"9e999", "-9e999", "'nan'"});
}

// A number with a decimal comma is one number to the kinds' readers, and so to the row check: "1,0e309" and
// "-1,5e400" are infinities, not 1 and 0e309, wherever a kind reads numbers (kinetics' concentrations, the
// mechanism's constants, the potential-pH contents, the intensity-potential systems among them).
TEST_F(CollectionLecture, NonFiniteWithCommaInEveryNumericColumnOfTheSeventeenKinds) {
    ChaqueColonneDesDixSeptGenres(m_dir, {"'1,0e309'", "'-1,5e400'", "'nan'"});
}

// A spectrum's file name ends in a random token, which may read as a number too large for a double: the row
// is read all the same.
TEST_F(CollectionLecture, NonFiniteRowIsNoFileName) {
    const std::string chemin = m_dir.Path("spectres.mdb").string();
    const int id = StockeeAvec(chemin, kTypeSpectro, "[Spectre]", "'Spectre_spectres_1~0a1b2c3d-3e999a1b'");
    ASSERT_GT(id, 0);
    Silencieux rapport;
    LectureEtude lecture = LectureEtude::absente;
    const std::unique_ptr<CSimulation> lu = LoadEtude(kTypeSpectro, chemin, id, &lecture);
    EXPECT_EQ(lecture, LectureEtude::lue);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->GetNom(), "Stockée");
    EXPECT_TRUE(rapport.messages.empty());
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
