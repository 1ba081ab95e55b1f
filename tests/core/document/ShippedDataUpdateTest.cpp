#include "core/app/BaseDirectory.h"
#include "core/app/Databases.h"
#include "core/graph3d/InfoGraphe3D.h"
#include "core/graph3d/OptionsInfoGraphe3D.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoStatement.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kShipped = MOLVARIA_SHARE_DIR;

long long Count(CDaoDatabase& db, const std::string& sql) {
    CDaoStatement s(db, sql, CDaoStatement::Origin::code);
    return s.Step() ? s.Column(0).AsInt() : -1;
}

// A base directory as the previous release left it: its databases without the tables and named queries
// added since, no collection templates, no default mixtures; and changes of the user's own.
fs::path PreviousRelease(const DaoTempDir& dir) {
    const fs::path base = dir.Path("base");
    fs::create_directories(base / "Bases");
    fs::copy_file(kShipped / "Bases/Base Molvaria", base / "Bases/Base Molvaria");
    fs::copy_file(kShipped / "Bases/Options Molvaria", base / "Bases/Options Molvaria");
    CDaoDatabase main;
    main.Open((base / "Bases/Base Molvaria").string());
    main.Execute("DROP TABLE DataCplxListe");
    main.Execute("DELETE FROM MSysQueries WHERE Name = 'GetElementByZ'");
    main.Execute("UPDATE [Classification] SET [Nom] = 'Hydrogène (modifié)' WHERE [Z] = 1");
    main.Close();
    CDaoDatabase options;
    options.Open((base / "Bases/Options Molvaria").string());
    options.Execute("DROP TABLE InfoLegende");
    options.Execute("DROP TABLE InfoGraphe3D");
    options.Execute("DELETE FROM MSysQueries WHERE Name IN ('GetDefautInfoGraphe3D', 'GetBaseInfoGraphe3D')");
    options.Execute("UPDATE [General] SET [Utilisateur] = 1");
    options.Close();
    WriteFileAtomic((base / "Bases/Collection_mélanges_defaut").string(), std::vector<std::uint8_t>{'m', 'i', 'e', 'n'});
    return base;
}

} // namespace

TEST(ShippedDataUpdate, PreviousReleaseGetsWhatItLacksAndKeepsItsOwn) {
    DaoTempDir dir;
    const fs::path base = PreviousRelease(dir);
    const auto ajouts = UpdateShippedData(kShipped.string(), base.string());
    EXPECT_EQ(ajouts, (std::vector<std::string>{"Base Molvaria : DataCplxListe", "Base Molvaria : GetElementByZ",
                                                "Options Molvaria : InfoLegende", "Options Molvaria : InfoGraphe3D",
                                                "Options Molvaria : GetDefautInfoGraphe3D",
                                                "Options Molvaria : GetBaseInfoGraphe3D"}));

    CDaoDatabase livree;
    livree.Open((kShipped / "Bases/Base Molvaria").string(), true);
    CDaoDatabase main;
    main.Open((base / "Bases/Base Molvaria").string(), true);
    EXPECT_EQ(Count(main, "SELECT count(*) FROM DataCplxListe"), Count(livree, "SELECT count(*) FROM DataCplxListe"));
    EXPECT_EQ(main.GetQuerySQL("GetElementByZ"), livree.GetQuerySQL("GetElementByZ"));
    EXPECT_EQ(Count(main, "SELECT count(*) FROM [Classification] WHERE [Nom] = 'Hydrogène (modifié)'"), 1);

    CDaoDatabase options;
    options.Open((base / "Bases/Options Molvaria").string(), true);
    EXPECT_EQ(Count(options, "SELECT count(*) FROM InfoLegende"), 40);
    EXPECT_EQ(Count(options, "SELECT min([Utilisateur]) FROM [General]"), 1);
    // The 3D options reach their rows through the added queries.
    SetOptionsDatabase(&options);
    for (const char* nom : {"Défaut", "Base"}) {
        CInfoGraphe3D info;
        info.m_nbCouleurs = 3;
        EXPECT_TRUE(COptionsInfoGraphe3D().Load(info, nom)) << nom;
        EXPECT_EQ(info.m_nbCouleurs, 10);
    }
    SetOptionsDatabase(nullptr);

    // Missing files arrive; the user's file of the same name stays.
    EXPECT_TRUE(fs::is_regular_file(base / "Bases/Modèles/Collection_mélanges_modèle.mdb"));
    EXPECT_TRUE(fs::is_regular_file(base / "Bases/Modèles/Collection_cristal_modèle.mdb"));
    EXPECT_EQ(ReadFileBytes((base / "Bases/Collection_mélanges_defaut").string()),
              (std::vector<std::uint8_t>{'m', 'i', 'e', 'n'}));

    // Once up to date, a second start adds nothing.
    EXPECT_TRUE(UpdateShippedData(kShipped.string(), base.string()).empty());
}

TEST(ShippedDataUpdate, TheShippedFolderItselfIsLeftAlone) {
    EXPECT_TRUE(UpdateShippedData(kShipped.string(), kShipped.string()).empty());
}

// A missing database is not brought back: start-up reports it.
TEST(ShippedDataUpdate, AMissingDatabaseStaysMissing) {
    DaoTempDir dir;
    const fs::path base = PreviousRelease(dir);
    fs::remove(base / "Bases/Options Molvaria");
    UpdateShippedData(kShipped.string(), base.string());
    EXPECT_FALSE(fs::exists(base / "Bases/Options Molvaria"));
    EXPECT_TRUE(fs::is_regular_file(base / "Bases/Modèles/Collection_dosage_modèle.mdb"));
}

// The options database cannot take its missing table (a view of the user's holds the name): the upgrade
// fails, and the main database, whose own upgrade had succeeded, is left as it was too.
TEST(ShippedDataUpdate, AFailedSecondUpgradeLeavesBothDatabasesAsTheyWere) {
    DaoTempDir dir;
    const fs::path base = PreviousRelease(dir);
    {
        CDaoDatabase options;
        options.Open((base / "Bases/Options Molvaria").string());
        options.Execute("CREATE VIEW InfoGraphe3D AS SELECT 1 AS x");
    }
    const auto main = ReadFileBytes((base / "Bases/Base Molvaria").string());
    const auto options = ReadFileBytes((base / "Bases/Options Molvaria").string());
    EXPECT_THROW(UpdateShippedData(kShipped.string(), base.string()), CDaoException);
    EXPECT_EQ(ReadFileBytes((base / "Bases/Base Molvaria").string()), main);
    EXPECT_EQ(ReadFileBytes((base / "Bases/Options Molvaria").string()), options);
    // Nothing of the attempt stays beside them.
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(base / "Bases"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 3u) << testing::PrintToString(names);
}

// The record of the last comparison spares the next one only while neither side changed: whatever changes
// a database since, at once or through another file, the next start compares again and adds what is missing.
TEST(ShippedDataUpdate, TheRecordedComparisonNeverHidesAMissingEntry) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& shipped, const fs::path& base, const fs::path& stamp)> change;
        std::vector<std::string> added;
    };
    const auto execute = [](const fs::path& file, const char* sql) {
        CDaoDatabase db;
        db.Open(file.string());
        db.Execute(sql);
    };
    const Case cases[] = {
        {"nothing changed", [](const fs::path&, const fs::path&, const fs::path&) {}, {}},
        {"the user's database lost a table",
         [&](const fs::path&, const fs::path& base, const fs::path&) {
             execute(base / "Bases/Base Molvaria", "DROP TABLE DataCplxListe");
         },
         {"Base Molvaria : DataCplxListe"}},
        {"the user's database lost a named query",
         [&](const fs::path&, const fs::path& base, const fs::path&) {
             execute(base / "Bases/Options Molvaria", "DELETE FROM MSysQueries WHERE Name = 'GetDefautInfoGraphe3D'");
         },
         {"Options Molvaria : GetDefautInfoGraphe3D"}},
        {"the user's database replaced by an older one",
         [](const fs::path&, const fs::path& base, const fs::path&) {
             DaoTempDir older;
             const fs::path previous = PreviousRelease(older);
             fs::remove(base / "Bases/Base Molvaria");
             fs::copy_file(previous / "Bases/Base Molvaria", base / "Bases/Base Molvaria");
         },
         {"Base Molvaria : DataCplxListe", "Base Molvaria : GetElementByZ"}},
        {"the shipped database gained a table",
         [&](const fs::path& shipped, const fs::path&, const fs::path&) {
             execute(shipped / "Bases/Base Molvaria", "CREATE TABLE Nouvelle (x INTEGER)");
         },
         {"Base Molvaria : Nouvelle"}},
        {"the record damaged",
         [](const fs::path&, const fs::path&, const fs::path& stamp) {
             WriteFileAtomic(stamp.string(), std::vector<std::uint8_t>{'?'});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaoTempDir dir;
        const fs::path shipped = dir.Path("share");
        fs::copy(kShipped, shipped, fs::copy_options::recursive);
        const fs::path base = PreviousRelease(dir);
        const fs::path stamp = dir.Path("cache/donnees-livrees");
        EXPECT_EQ(UpdateShippedData(shipped.string(), base.string(), stamp.string()).size(), 6u);
        ASSERT_TRUE(fs::is_regular_file(stamp));
        c.change(shipped, base, stamp);
        EXPECT_EQ(UpdateShippedData(shipped.string(), base.string(), stamp.string()), c.added);
        // Up to date again: the next start has nothing to add either.
        EXPECT_TRUE(UpdateShippedData(shipped.string(), base.string(), stamp.string()).empty());
    }
}
