/*
 * Checks the options kept in the database, the password digest, the curve styles, and the defaults
 * given when the database cannot answer. The option calls take no database: they use the one
 * installed by SetOptionsDatabase, so a test installs its own and puts back nullptr before it
 * ends. OptionsTest works on a copy of the shipped database, InfoLegendeTest on a small one built
 * in SQL, and the remaining tests on broken, damaged or read-only ones. Where a test must know
 * what was really stored, it reads the row directly and not through the calls under test.
 */
#include "core/app/Options.h"

#include "core/app/Password.h"
#include "core/graph2d/Legende.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoRecordset.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/Message.h"
#include "core/platform/Profile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The folder and precision columns of each code, as the options table is laid out.
struct ColumnOfCode {
    // Code 15 is in neither table below, which is why the tests use it for a code without a
    // column; 11 has a folder but no precision.
    int code;
    const char* column;
};
const ColumnOfCode kFolderColumns[] = {
    {10, "Chemin_dosage"},     {11, "Chemin_potpH"},        {12, "Chemin_pile"},
    {13, "Chemin_cinredox"},   {14, "Chemin_repartition"},  {19, "Chemin_melange"},
    {20, "Chemin_cinetique"},  {21, "Chemin_mecanisme"},    {30, "Chemin_equilibre"},
    {31, "Chemin_equilibres"}, {32, "Chemin_calorimetrie"}, {33, "Chemin_ellingham"},
    {34, "Chemin_binaire"},    {40, "Chemin_spectro"},      {50, "Chemin_cristallo"},
    {60, "Chemin_fonctions"},  {61, "Chemin_constantes"},
};
const ColumnOfCode kPrecisionColumns[] = {
    {10, "Precision_dosage"},    {20, "Precision_cinetique"},  {21, "Precision_mecanisme"},
    {30, "Precision_equilibre"}, {31, "Precision_equilibres"},
};

// Every field of a curve style, caption and last int included.
::testing::AssertionResult sameLegende(const CLegende& a, const CLegende& b) {
    if (a.m_naturePoint == b.m_naturePoint && a.m_couleurPoint == b.m_couleurPoint &&
        a.m_natureTrait == b.m_natureTrait && a.m_couleurTrait == b.m_couleurTrait &&
        a.m_epaisseurTrait == b.m_epaisseurTrait && a.GetNom() == b.GetNom() && a.m_dernier == b.m_dernier)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << FormatLegende(a, "#") << " differs from " << FormatLegende(b, "#");
}

std::string shippedOptions() {
    return std::string(MOLVARIA_SHARE_DIR) + "/Bases/Options Molvaria";
}

// Installs a copy of the shipped options database, as the application does with its own.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = m_dir.Path("Options Molvaria").string();
        // The tests write to this copy, so the shipped file stays as it is.
        std::filesystem::copy_file(shippedOptions(), m_path);
        m_db.Open(m_path);
        SetOptionsDatabase(&m_db);
    }
    // Members are destroyed after TearDown, so the installed pointer is cleared while m_db is
    // still alive.
    void TearDown() override { SetOptionsDatabase(nullptr); }

    // The whole row of a profile, read directly, to see what a call changed.
    std::vector<std::string> row(const std::string& profil) {
        CDaoRecordset rs(&m_db);
        rs.OpenSQL("SELECT * FROM [General] WHERE [Identificateur] = ?", {CDaoParam(profil)});
        std::vector<std::string> values;
        // An unknown profile gives an empty list. A test that compares two rows must first check
        // that they are not empty, or it would pass on nothing.
        if (rs.IsEOF()) return values;
        for (int i = 0; i < rs.GetFieldCount(); ++i)
            values.push_back(rs.GetText(rs.GetFieldName(i)));
        return values;
    }
    // Looks at the default profile's row only, the one the calls use when no profile is passed.
    std::string column(const std::string& name) {
        CDaoRecordset rs(&m_db);
        rs.OpenSQL("SELECT * FROM [General] WHERE [Identificateur] = 'Défaut'");
        return rs.GetText(name);
    }

    // Declared before m_db, so it is destroyed after it: the database object is gone before its
    // folder is removed.
    DaoTempDir m_dir;
    std::string m_path;
    CDaoDatabase m_db;
};

TEST_F(OptionsTest, EachCodeReadsAndWritesItsOwnColumn) {
    // Everything is written before anything is read. A code that wrote to another code's column
    // would be caught by the later reads, as each folder value contains the name of its own
    // column.
    for (const auto& c : kFolderColumns) {
        SCOPED_TRACE(c.column);
        EXPECT_TRUE(SetOptionChemin(c.code, std::string("/collections/") + c.column));
    }
    for (const auto& c : kPrecisionColumns) {
        SCOPED_TRACE(c.column);
        // The value comes from the digits of the code: 10 gives 1 + 0 = 1 and 31 gives 3 + 1 = 4.
        EXPECT_TRUE(SetOptionPrecision(c.code, static_cast<std::int16_t>(c.code / 10 + c.code % 10)));
    }
    for (const auto& c : kFolderColumns) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(column(c.column), std::string("/collections/") + c.column);
        EXPECT_EQ(GetOptionChemin(c.code), std::string("/collections/") + c.column);
    }
    for (const auto& c : kPrecisionColumns) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(column(c.column), std::to_string(c.code / 10 + c.code % 10));
        EXPECT_EQ(GetOptionPrecision(c.code), c.code / 10 + c.code % 10);
    }

    EXPECT_TRUE(SetOptionUtilisateur(1));
    EXPECT_EQ(GetOptionUtilisateur(), 1);
    // Start-up's single reading gives what each get gives, a code without a folder included.
    std::vector<int> codes{15};
    std::vector<std::string> chemins{""};
    for (const auto& c : kFolderColumns) {
        codes.push_back(c.code);
        chemins.push_back(std::string("/collections/") + c.column);
    }
    const OptionsDemarrage demarrage = GetOptionsDemarrage(codes);
    EXPECT_EQ(demarrage.utilisateur, 1);
    EXPECT_EQ(demarrage.chemins, chemins);
    EXPECT_TRUE(SetOptionRTsuF(0.0591));
    EXPECT_DOUBLE_EQ(GetOptionRTsuF(), 0.0591);
    EXPECT_TRUE(SetOptionConventionPotPH(2));
    EXPECT_EQ(GetOptionConventionPotPH(), 2);
    CDaoRecordset rs(&m_db);
    // typeof shows how SQLite stored each value: a number written as text could read back equal
    // and still fail here.
    rs.OpenSQL("SELECT typeof([Utilisateur]) AS u, typeof([RTsuF]) AS r, typeof([Precision_dosage]) AS p "
               "FROM [General]");
    EXPECT_EQ(rs.GetText("u"), "integer");
    EXPECT_EQ(rs.GetText("r"), "real");
    EXPECT_EQ(rs.GetText("p"), "integer");
}

TEST_F(OptionsTest, CodesWithoutColumnChangeNothing) {
    const auto before = row(kProfilDefaut);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(GetOptionChemin(15), "");
    // Writing for a code without a column counts as success although nothing is stored; the
    // comparison of the whole row below proves that nothing was.
    EXPECT_TRUE(SetOptionChemin(15, "/nulle/part"));
    EXPECT_EQ(GetOptionPrecision(11), 5); // potential-pH has no precision column
    EXPECT_TRUE(SetOptionPrecision(11, 9));
    EXPECT_TRUE(SetOptionPrecision(-1, 9));
    EXPECT_EQ(row(kProfilDefaut), before);
}

TEST_F(OptionsTest, UnknownOrHostileProfileGivesDefaultsAndWritesNothing) {
    // The default profile gets values that differ from the built-in defaults. A read that fell
    // back to that row for an unknown profile would give 1 and 8 where 0 and 5 are expected.
    SetOptionUtilisateur(1);
    SetOptionRTsuF(0.059);
    SetOptionPrecision(10, 8);
    SetOptionChemin(10, "/dosages");
    const auto before = row(kProfilDefaut);
    // Two names carry quotes that would change the query if they were pasted into its text. The
    // last differs from the real profile only in case and must still count as unknown.
    for (const std::string profil : {"Inconnu", "'; DROP TABLE General; --", "Défaut' OR '1'='1", "DÉFAUT"}) {
        SCOPED_TRACE(profil);
        EXPECT_EQ(GetOptionUtilisateur(profil), 0);
        EXPECT_EQ(GetOptionPrecision(10, profil), 5);
        EXPECT_DOUBLE_EQ(GetOptionRTsuF(profil), 0.06);
        EXPECT_EQ(GetOptionConventionPotPH(profil), 0);
        EXPECT_EQ(GetOptionChemin(10, profil), "");
        const OptionsDemarrage demarrage = GetOptionsDemarrage({10, 61}, profil);
        EXPECT_EQ(demarrage.utilisateur, 0);
        EXPECT_EQ(demarrage.chemins, (std::vector<std::string>{"", ""}));
        EXPECT_FALSE(SetOptionChemin(10, "/ailleurs", profil));
        EXPECT_FALSE(SetOptionUtilisateur(0, profil));
        EXPECT_FALSE(SetOptionRTsuF(1.0, profil));
    }
    EXPECT_EQ(row(kProfilDefaut), before);
    EXPECT_TRUE(m_db.TableExists("General"));
}

TEST_F(OptionsTest, PasswordIsStoredOnlyAsDigestAndOldPlainValueMigrates) {
    EXPECT_EQ(GetOptionMotPasse(), "") << "shipped without a password";
    // Three values are refused: an empty string, a text that is not a digest, and a well-formed
    // digest of the empty password.
    EXPECT_FALSE(SetOptionMotPasse(""));
    EXPECT_FALSE(SetOptionMotPasse("enclair"));
    EXPECT_FALSE(SetOptionMotPasse(HashMotPasse("")));
    EXPECT_EQ(column("MotPasse"), "");

    // A value written by an older version in clear is accepted once, then replaced by its digest.
    m_db.Execute("UPDATE [General] SET [MotPasse] = 'Labo' WHERE [Identificateur] = 'Défaut'");
    bool aMigrer = false;
    // The stored clear value matches whatever the case of the letters, and aMigrer comes back true
    // to tell the caller to store a digest in its place.
    ASSERT_TRUE(VerifieMotPasse(GetOptionMotPasse(), "LABO", aMigrer));
    ASSERT_TRUE(aMigrer);
    ASSERT_TRUE(SetOptionMotPasse(HashMotPasse("LABO")));
    const std::string stored = GetOptionMotPasse();
    EXPECT_TRUE(EstDigestMotPasse(stored));
    // Looks for the word without its first letter, so that both "Labo" and "labo" would be found.
    EXPECT_EQ(stored.find("abo"), std::string::npos);
    // The digest was made from "LABO" and accepts "labo", so case is ignored here too. aMigrer was
    // true before this call, which therefore has to reset it.
    EXPECT_TRUE(VerifieMotPasse(stored, "labo", aMigrer));
    EXPECT_FALSE(aMigrer);
    EXPECT_FALSE(VerifieMotPasse(stored, "labos", aMigrer));
}

// A database that is open but cannot answer: every get gives its default and every set false.
struct BrokenCase {
    const char* name;
    const char* sql;
};

TEST(OptionsUnreadable, EveryGetGivesItsDefaultAndEverySetFalse) {
    // The cases stop a read at different stages: no table, no stored query, a row lacking most
    // columns, and a stored query that is not a SELECT. The second and third hold 1 as user, so
    // the 0 expected below shows that a row that cannot be read in full is not used in part.
    const BrokenCase cases[] = {
        {"no tables", "CREATE TABLE Autre (a INTEGER);"},
        {"no stored queries", "CREATE TABLE [General] ([Identificateur] TEXT, [Utilisateur] SMALLINT);"
                              "INSERT INTO [General] VALUES ('Défaut', 1);"},
        {"column missing", "CREATE TABLE MSysQueries (Name TEXT PRIMARY KEY, SQL TEXT NOT NULL);"
                           "CREATE TABLE [General] ([Identificateur] TEXT, [Utilisateur] SMALLINT);"
                           "INSERT INTO [General] VALUES ('Défaut', 1);"
                           "INSERT INTO MSysQueries VALUES ('GetOptionsGeneralesByName', "
                           "'SELECT * FROM [General] WHERE [Identificateur] = :name');"},
        {"query refused",
         "CREATE TABLE MSysQueries (Name TEXT PRIMARY KEY, SQL TEXT NOT NULL);"
         "INSERT INTO MSysQueries VALUES ('GetOptionsGeneralesByName', 'DELETE FROM MSysQueries'),"
         "('GetInfoLegendeByID', 'DELETE FROM MSysQueries');"},
    };
    MemoryProfile profile;
    SetProfile(&profile);
    const std::string secours = HashMotPasse("secours");
    // The fallback password lives in the profile, outside the database; it is the one value below
    // that is not a fixed default.
    profile.WriteString(kSectionMotPasseSecours, kCleMotPasseSecours, secours);
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        DaoTempDir dir;
        CreateDatabaseFile(dir.Path("options.db"), c.sql);
        CDaoDatabase db;
        db.Open(dir.Path("options.db").string());
        SetOptionsDatabase(&db);
        EXPECT_EQ(GetOptionUtilisateur(), 0);
        EXPECT_EQ(GetOptionMotPasse(), secours);
        EXPECT_EQ(GetOptionChemin(10), "");
        EXPECT_EQ(GetOptionsDemarrage({10}).chemins, std::vector<std::string>{""});
        EXPECT_EQ(GetOptionsDemarrage({10}).utilisateur, 0);
        EXPECT_EQ(GetOptionPrecision(10), 5);
        EXPECT_DOUBLE_EQ(GetOptionRTsuF(), 0.06);
        EXPECT_EQ(GetOptionConventionPotPH(), 0);
        EXPECT_FALSE(SetOptionUtilisateur(1));
        EXPECT_FALSE(SetOptionMotPasse(secours));
        EXPECT_FALSE(SetOptionChemin(10, "/x"));
        EXPECT_FALSE(SetOptionPrecision(10, 3));
        EXPECT_FALSE(SetOptionRTsuF(0.05));
        EXPECT_FALSE(SetOptionConventionPotPH(1));
        EXPECT_EQ(CountInfoLegende(), 0);
        CLegende legende;
        EXPECT_FALSE(GetInfoLegende(0, legende));
        // A failed read leaves the style exactly as the caller passed it, here freshly built.
        EXPECT_TRUE(sameLegende(legende, CLegende()));
        // Closed but still installed: the calls must cope with that state as they do with an
        // unreadable database.
        db.Close();
        EXPECT_EQ(GetOptionPrecision(20), 5) << "closed database";
        EXPECT_FALSE(SetOptionRTsuF(0.05));
    }
    // With no database installed the results are the same, and the password still comes from the
    // profile.
    SetOptionsDatabase(nullptr);
    EXPECT_EQ(GetOptionUtilisateur(), 0);
    EXPECT_EQ(GetOptionMotPasse(), secours);
    EXPECT_FALSE(SetOptionConventionPotPH(1));
    SetProfile(nullptr);
}

TEST(OptionsUnreadable, NoFallbackPasswordMeansNone) {
    MemoryProfile profile;
    SetProfile(&profile);
    SetOptionsDatabase(nullptr);
    EXPECT_EQ(GetOptionMotPasse(), "");
    SetProfile(nullptr);
}

// Twelve styles numbered 0 to 11, each with its own colour (red = 10 × number, blue above 255 to show that
// only the low byte counts).
class InfoLegendeTest : public ::testing::Test {
protected:
    // GetInfoLegende goes through a stored query, so the small database needs its own MSysQueries
    // entry beside the table of styles.
    void SetUp() override {
        std::string sql = "CREATE TABLE MSysQueries (Name TEXT PRIMARY KEY, SQL TEXT NOT NULL);"
                          "INSERT INTO MSysQueries VALUES ('GetInfoLegendeByID', "
                          "'SELECT * FROM [InfoLegende] WHERE [Identificateur] = :id');"
                          "CREATE TABLE [InfoLegende] ([Identificateur] INTEGER PRIMARY KEY, [Nom] TEXT, "
                          "[nature_trait] SMALLINT, [epaisseur_trait] INTEGER, [couleur_trait_R] SMALLINT, "
                          "[couleur_trait_G] SMALLINT, [couleur_trait_B] SMALLINT, [nature_point] SMALLINT, "
                          "[taille_point] INTEGER, [couleur_point_R] SMALLINT, [couleur_point_G] SMALLINT, "
                          "[couleur_point_B] SMALLINT);";
        // The fields vary with the number so that a mix-up between rows or columns shows. Style 7
        // has line kind 7 % 6 = 1, width 8, red 70 and blue 263, whose low byte is 7 again.
        for (int id = 0; id < 12; ++id) {
            const std::string k = std::to_string(id);
            sql += "INSERT INTO [InfoLegende] VALUES (" + k + ", 'Style " + k + "', " +
                   std::to_string(id % 6) + ", " + std::to_string(id + 1) + ", " + std::to_string(10 * id) +
                   ", 7, " + std::to_string(256 + id) + ", " + std::to_string(id % 11) + ", 99, 1, " +
                   std::to_string(id) + ", 3);";
        }
        CreateDatabaseFile(m_dir.Path("styles.db"), sql);
        m_db.Open(m_dir.Path("styles.db").string());
        SetOptionsDatabase(&m_db);
    }
    void TearDown() override { SetOptionsDatabase(nullptr); }

    DaoTempDir m_dir;
    CDaoDatabase m_db;
};

TEST_F(InfoLegendeTest, CurveNTakesStyleNPlusOneWrappingToZero) {
    ASSERT_EQ(CountInfoLegende(), 12);
    struct Case {
        int curve;
        int style;
    };
    // The style is (curve + 1) modulo the 12 styles: curve 11 gives 12 % 12 = 0, and curve 100
    // gives 101 % 12 = 5.
    const Case cases[] = {{0, 1}, {10, 11}, {11, 0}, {12, 1}, {23, 0}, {100, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        // Starts from values set apart from the table's: the style fields must all be replaced,
        // while the caption and the last integer belong to the curve and must survive.
        CLegende legende(5, RGB(1, 2, 3), 9, 4, RGB(4, 5, 6), "Titrage", 42);
        ASSERT_TRUE(GetInfoLegende(c.curve, legende));
        EXPECT_EQ(legende.m_couleurTrait, RGB(10 * c.style, 7, c.style));
        EXPECT_EQ(legende.m_natureTrait, c.style % 6);
        EXPECT_EQ(legende.m_epaisseurTrait, c.style + 1);
        EXPECT_EQ(legende.m_naturePoint, c.style % 11);
        EXPECT_EQ(legende.m_couleurPoint, RGB(1, c.style, 3));
        EXPECT_EQ(legende.GetNom(), "Titrage");
        EXPECT_EQ(legende.m_dernier, 42);
    }
}

TEST_F(InfoLegendeTest, MissingStyleOrEmptyTableLeavesTheLegend) {
    m_db.Execute("DELETE FROM [InfoLegende] WHERE [Identificateur] IN (3, 4)");
    const CLegende original(5, RGB(1, 2, 3), 9, 4, RGB(4, 5, 6), "Titrage", 42);
    CLegende legende = original;
    // Curve 2 asks for style 3 whether 12 or 10 styles are counted, so what is tested is the
    // missing row and not the wrapping.
    EXPECT_FALSE(GetInfoLegende(2, legende)) << "style 3 has no row";
    EXPECT_TRUE(sameLegende(legende, original));
    m_db.Execute("DELETE FROM [InfoLegende]");
    // A count of 0 cannot serve as a modulus, so an empty table has to be refused before any style
    // number is worked out.
    EXPECT_EQ(CountInfoLegende(), 0);
    EXPECT_FALSE(GetInfoLegende(0, legende));
    EXPECT_TRUE(sameLegende(legende, original));
}

} // namespace

namespace {

// The kept input: a well-formed options database whose digest asks for 4,000,000,000 passes. Checking a
// typed password against it is refused at once, as for a wrong password.
TEST(OptionsDamaged, DigestAskingForEndlessWorkIsRefusedAtOnce) {
    DaoTempDir dir;
    const auto copy = dir.Path("Options Molvaria");
    std::filesystem::copy_file(
        std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/options-db/Options Molvaria.digest-t4e9", copy);
    CDaoDatabase db;
    db.Open(copy.string());
    SetOptionsDatabase(&db);
    const std::string stored = GetOptionMotPasse();
    // Only the stored text is needed from here on, so the database is uninstalled before the
    // checks that can end the test early.
    SetOptionsDatabase(nullptr);
    ASSERT_TRUE(EstDigestMotPasse(stored));
    // Makes sure that the kept file still carries the huge pass count; without it the refusals
    // below would prove nothing.
    ASSERT_NE(stored.find("t=4000000000"), std::string::npos);
    // Starts true, so the last check shows that a refusal also clears the request to migrate.
    bool aMigrer = true;
    EXPECT_FALSE(VerifieMotPasse(stored, "", aMigrer));
    EXPECT_FALSE(VerifieMotPasse(stored, "prof", aMigrer));
    EXPECT_FALSE(aMigrer);
}

// A write that the database refuses is not lost silently: the user is told why, and the log keeps it.
TEST(OptionsDamaged, RefusedWriteIsReportedWithItsReason) {
    DaoTempDir dir;
    const auto copy = dir.Path("Options Molvaria");
    std::filesystem::copy_file(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Options Molvaria", copy);
    struct Case {
        const char* name;
        bool readOnly;
        const char* profil;
        const char* reason;
    };
    // Both cases use the same file, which is possible because neither write may go through: one is
    // stopped by the opening mode, the other by the lack of a matching row.
    const Case cases[] = {
        {"read-only base", true, kProfilDefaut, "base en lecture seule"},
        {"no such profile", false, "Inconnu", "profil introuvable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDaoDatabase db;
        db.Open(copy.string(), c.readOnly);
        SetOptionsDatabase(&db);
        // Collects the messages sent to the user, so that the test can require exactly one,
        // starting with the common text and containing the reason.
        MessageRecorder messages;
        EXPECT_FALSE(SetOptionUtilisateur(1, c.profil));
        SetOptionsDatabase(nullptr);
        const std::vector<std::string> texts = messages.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind(kMessageEcritureOptions, 0), 0u) << texts[0];
        EXPECT_NE(texts[0].find(c.reason), std::string::npos) << texts[0];
    }
}

} // namespace
