/*
 * Checks how a base directory is chosen, filled from the shipped data and repaired when a database
 * in it is damaged. The fixture tests work in a temporary tree under m_root: MakeBase and Write
 * lay out folders there, the tested call changes them on disk, and Read or ReadBytes looks at what
 * is left. DamagedDatabaseTest puts copies of the shipped databases in the same kind of tree, so
 * that damage is done to copies. The tests of folder and path spelling compare strings and need no
 * files.
 */
#include "core/app/BaseDirectory.h"

#include "core/platform/Exceptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class BaseDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string, and it
        // holds the folder's real name only after the call.
        std::string pattern = (fs::temp_directory_path() / "molvaria-base-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Builds the name without creating anything; several cases rely on that to point at a folder
    // that does not exist.
    std::string Dir(const std::string& name) const { return (m_root / name).string(); }
    // A folder laid out like a base directory, each file holding its own name and the folder's.
    std::string MakeBase(const std::string& name, bool withOptions = true) const {
        // The text carries the folder's name so that a copy tells where it came from: "share main"
        // found in the user folder proves that the file came from the shipped one.
        Write(name + "/Bases/Base Molvaria", name + " main");
        if (withOptions) Write(name + "/Bases/Options Molvaria", name + " options");
        return Dir(name);
    }
    void Write(const std::string& relative, const std::string& text) const {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary: the file is flushed and closed at the end of this statement,
        // before any later read.
        std::ofstream(path) << text;
    }
    // A missing file reads as an empty string, so an absent copy shows up as a failed comparison
    // and not as an exception.
    std::string Read(const std::string& relative) const {
        std::ifstream in(m_root / relative);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_root;
};

} // namespace

// The order under test is current folder, remembered folder, user folder. The user folder does not
// exist at first; the first case that falls back to it has it filled from the shipped one.
TEST_F(BaseDirectoryTest, ChoosesTheFirstFolderHoldingTheMainDatabase) {
    const std::string shipped = MakeBase("share");
    // A file outside Bases shows that the copy takes the whole shipped tree and not the databases
    // alone.
    Write("share/Modèles/Collection.mdb", "modèle");
    const std::string withBases = MakeBase("classe");
    fs::create_directories(Dir("vide"));
    const std::string user = Dir("home/.local/share/Molvaria");

    struct Case {
        const char* name;
        std::string current;
        std::string remembered;
        std::string expected;
        BaseDirectorySource source;
    };
    // The array is built before the loop, so "ancien" already holds a database when the first case
    // runs: both candidates are valid there, and the current one must win.
    const Case cases[] = {
        {"current folder first", withBases, MakeBase("ancien"), withBases, BaseDirectorySource::current},
        {"remembered folder next", Dir("vide"), withBases, withBases, BaseDirectorySource::remembered},
        {"nothing remembered", Dir("vide"), "", user, BaseDirectorySource::user},
        {"remembered folder gone", Dir("vide"), Dir("disparu"), user, BaseDirectorySource::user},
        {"remembered folder without the database", Dir("vide"), Dir("vide"), user, BaseDirectorySource::user},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BaseDirectoryChoice choice = ChooseBaseDirectory(c.current, c.remembered, user, shipped);
        EXPECT_EQ(choice.path, c.expected);
        EXPECT_EQ(choice.source, c.source);
    }
    // Read after the loop, these show that choosing the user folder also put the shipped files in
    // it, each under its own relative path.
    EXPECT_EQ(Read("home/.local/share/Molvaria/Bases/Base Molvaria"), "share main");
    EXPECT_EQ(Read("home/.local/share/Molvaria/Bases/Options Molvaria"), "share options");
    EXPECT_EQ(Read("home/.local/share/Molvaria/Modèles/Collection.mdb"), "modèle");
}

TEST_F(BaseDirectoryTest, FillingTheUserFolderNeverOverwritesTheUsersFiles) {
    const std::string shipped = MakeBase("share");
    Write("user/Bases/Options Molvaria", "réglages de l'utilisateur");
    // "ailleurs" is not created, so an existence test that follows links would answer false for
    // this name and take the database for missing.
    fs::create_symlink(Dir("ailleurs"), Dir("user/Bases/Base Molvaria")); // dangling: still the user's
    Write("share/Spectres/eau.txt", "spectre");
    CopyMissingShippedData(shipped, Dir("user"));
    EXPECT_EQ(Read("user/Bases/Options Molvaria"), "réglages de l'utilisateur");
    EXPECT_TRUE(fs::is_symlink(Dir("user/Bases/Base Molvaria")));
    EXPECT_EQ(Read("user/Spectres/eau.txt"), "spectre");

    // A missing database comes back on the next start; the rest stays.
    fs::remove(Dir("user/Bases/Base Molvaria"));
    // The current folder does not exist and nothing is remembered, which leaves the user folder.
    // Its main database has just been removed, so the choice has to bring that one file back and
    // leave the edited options alone.
    const auto choice = ChooseBaseDirectory(Dir("nulle-part"), "", Dir("user"), shipped);
    EXPECT_EQ(choice.path, Dir("user"));
    EXPECT_EQ(Read("user/Bases/Base Molvaria"), "share main");
    EXPECT_EQ(Read("user/Bases/Options Molvaria"), "réglages de l'utilisateur");
}

// However the shipped folder is written, its files land at the same place under the target.
TEST_F(BaseDirectoryTest, ShippedFolderSpellingsCopyToTheSamePlaces) {
    MakeBase("share");
    Write("share/Modèles/Sous-dossier/Collection.mdb", "modèle");
    fs::create_symlink(Dir("share"), Dir("lien"));
    // The spelling "a/../share" resolves only if "a" really exists, as the system walks through it
    // before going back up.
    fs::create_directories(Dir("a"));
    // A trailing slash, a final dot, a parent step and a link all change how the path splits into
    // parts. Relative paths worked out by cutting the text of the root would go wrong on some of
    // them.
    const std::string spellings[] = {Dir("share"), Dir("share") + "/", Dir("share") + "/.", Dir("a/../share"),
                                     Dir("lien"), Dir("lien") + "/"};
    int n = 0;
    for (const std::string& shipped : spellings) {
        SCOPED_TRACE(shipped);
        // A new target for each spelling, so that files copied by an earlier one cannot make a
        // later one pass.
        const std::string target = "cible" + std::to_string(n++);
        CopyMissingShippedData(shipped, Dir(target));
        EXPECT_EQ(Read(target + "/Bases/Base Molvaria"), "share main");
        EXPECT_EQ(Read(target + "/Modèles/Sous-dossier/Collection.mdb"), "modèle");
        // Three files are expected: the two databases from MakeBase and the collection. The count
        // catches a second copy landing at a wrong depth, which the two reads above would miss.
        std::size_t files = 0;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(Dir(target)))
            files += e.is_regular_file();
        EXPECT_EQ(files, 3u);
    }
}

TEST_F(BaseDirectoryTest, NoDataAnywhereIsAnError) {
    struct Case {
        const char* name;
        std::string userData;
        std::string shipped;
        const char* message;
    };
    // The first case has a user folder to fill but nothing to fill it with; the second has shipped
    // data but no folder to receive it. The start of the message tells the two apart.
    const Case cases[] = {
        {"shipped data missing", Dir("user"), Dir("share-absent"),
         "Impossible de trouver les données de Molvaria"},
        {"no user folder", "", MakeBase("share"), "Impossible de trouver le dossier personnel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ChooseBaseDirectory(Dir("vide"), "", c.userData, c.shipped);
            // Records the failure without leaving the loop, so the remaining case still runs.
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            // With a start position of 0, rfind can match only at the beginning: the message must
            // start with the expected text, and what follows is free.
            EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
        }
    }
    // A user folder filled earlier still works without the shipped data.
    const std::string user = MakeBase("user");
    EXPECT_EQ(ChooseBaseDirectory(Dir("vide"), "", user, Dir("share-absent")).path, user);
}

// Both variables come in as arguments, so the result does not depend on the environment of the
// test run. A null pointer is a variable that is not set.
TEST(BaseDirectory, UserAndShippedFolders) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME wins; an empty or relative one is passed over for HOME, which must
    // be absolute too. With neither usable the result is empty, the value that ChooseBaseDirectory
    // reports above as no personal folder.
    const Case cases[] = {
        {"XDG_DATA_HOME", "/x/data", "/home/a", "/x/data/Molvaria"},
        {"XDG_DATA_HOME with a slash", "/x/data/", "/home/a", "/x/data/Molvaria"},
        {"relative XDG_DATA_HOME ignored", "data", "/home/a", "/home/a/.local/share/Molvaria"},
        {"empty XDG_DATA_HOME ignored", "", "/home/a", "/home/a/.local/share/Molvaria"},
        {"HOME only", nullptr, "/home/a", "/home/a/.local/share/Molvaria"},
        {"nothing", nullptr, nullptr, ""},
        {"relative HOME", nullptr, "a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserDataDirectory(c.xdg, c.home), c.expected);
    }
    // The shipped folder is found from the program's own: the last part, bin, gives way to
    // share/molvaria, with or without a final slash.
    EXPECT_EQ(ShippedDataDirectory("/usr/bin"), "/usr/share/molvaria");
    EXPECT_EQ(ShippedDataDirectory("/src/build/bin/"), "/src/build/share/molvaria");
}

TEST(BaseDirectory, GetBasesPath) {
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    // A full path, Unix or with a drive letter, passes through untouched; other names go under
    // Bases. A colon in first position has no letter before it, so ":x" is a plain name.
    const Case cases[] = {
        {"empty name gives the folder", "", "/base/Bases"},
        {"plain name", "Base_solution.sv3", "/base/Bases/Base_solution.sv3"},
        {"drive letter path unchanged", "C:\\Molvaria\\Bases\\x.mdb", "C:\\Molvaria\\Bases\\x.mdb"},
        {"colon first goes under Bases", ":x", "/base/Bases/:x"},
        {"absolute path unchanged", "/home/a/collection.mdb", "/home/a/collection.mdb"},
        {"sub-folder name", "Modèles/c.mdb", "/base/Bases/Modèles/c.mdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetBasesPath("/base", c.input), c.expected);
    }
}

namespace {

// Reads in binary so that databases compare byte for byte; like Read, it gives an empty string for
// a missing file.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A base directory holding copies of the shipped databases, one of them then damaged.
class DamagedDatabaseTest : public BaseDirectoryTest {
protected:
    void SetUp() override {
        // Must come first: it creates m_root, under which the copies go.
        BaseDirectoryTest::SetUp();
        fs::create_directories(m_root / "classe/Bases");
        for (const char* name : {kMainDatabaseName, kOptionsDatabaseName})
            fs::copy_file(kShipped / "Bases" / name, m_root / "classe/Bases" / name);
    }
    fs::path Bases() const { return m_root / "classe/Bases"; }
    // The time stamp is fixed, so the name of the kept copy can be predicted, and two calls in one
    // test behave as if made in the same second.
    std::vector<DatabaseSetAside> SetAside(const std::string& shipped = kShipped.string()) const {
        return SetAsideDamagedDatabases(shipped, Dir("classe"), "2026-12-18-101500");
    }

    inline static const fs::path kShipped = MOLVARIA_SHARE_DIR;
};

} // namespace

TEST_F(DamagedDatabaseTest, DamagedDatabaseSetAsideAndRebuiltFromTheShippedOne) {
    struct Case {
        const char* name;
        const char* database;
        // Takes the shipped file's bytes and returns the damaged ones, so a case does not depend
        // on what an earlier case left on disk.
        std::function<std::string(const std::string&)> damage;
    };
    const auto half = [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
    const auto text = [](const std::string&) { return std::string("Leçon du mardi : titrage\n"); };
    const auto noise = [](const std::string& bytes) {
        std::string random(bytes.size(), '\0');
        // A fixed seed makes the noise the same on every run. The unsigned product wraps by
        // definition, and the shift by 16 drops the low bits, the least random ones of such a
        // generator.
        unsigned state = 12345;
        for (char& c : random)
            c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
        return random;
    };
    // A database page's header lost past the schema: the file still opens, its rows cannot be read.
    const auto pageLost = [](const std::string& bytes) {
        // The loop starts at offset 8192, so the first two blocks of 4096 bytes stay as shipped;
        // after that only the first byte of each block changes and the size stays the same.
        std::string damaged = bytes;
        for (std::size_t at = 2 * 4096; at < damaged.size(); at += 4096)
            damaged[at] = '\x7f';
        return damaged;
    };
    const Case cases[] = {
        {"main truncated", kMainDatabaseName, half},       {"main a text file", kMainDatabaseName, text},
        {"main random bytes", kMainDatabaseName, noise},   {"options pages lost", kOptionsDatabaseName, pageLost},
        {"options truncated", kOptionsDatabaseName, half}, {"options a text file", kOptionsDatabaseName, text},
        {"options random bytes", kOptionsDatabaseName, noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = Bases() / c.database;
        const std::string damaged = c.damage(ReadBytes(kShipped / "Bases" / c.database));
        WriteBytes(path, damaged);
        ASSERT_TRUE(IsDamagedDatabase(path.string()));
        // Wrapping one side in std::string compares the characters; two bare pointers would
        // compare addresses.
        const std::string other = c.database == std::string(kMainDatabaseName) ? kOptionsDatabaseName
                                                                               : kMainDatabaseName;
        // Taken before the repair, to show that the healthy database beside the damaged one is not
        // touched.
        const std::string otherBytes = ReadBytes(Bases() / other);

        const std::vector<DatabaseSetAside> done = SetAside();
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].path, path.string());
        EXPECT_EQ(done[0].keptAs, path.string() + ".endommagee-2026-12-18-101500");
        EXPECT_EQ(ReadBytes(done[0].keptAs), damaged) << "the damaged file is kept whole";
        EXPECT_EQ(ReadBytes(path), ReadBytes(kShipped / "Bases" / c.database));
        EXPECT_FALSE(IsDamagedDatabase(path.string()));
        EXPECT_EQ(ReadBytes(Bases() / other), otherBytes);
        EXPECT_TRUE(SetAside().empty()) << "a rebuilt database is left alone";
        // The next case uses the same time stamp: a copy left here would push its name to one
        // ending in "-2" when the same database is damaged again.
        fs::remove(done[0].keptAs);
    }
}

TEST_F(DamagedDatabaseTest, DamagedDatabaseSetAsideNeverOverAnEarlierCopy) {
    const fs::path path = Bases() / kMainDatabaseName;
    const std::string kept = path.string() + ".endommagee-2026-12-18-101500";
    // An earlier copy kept in the same second, and the journal a crash left beside the damaged file: played
    // back into the new database it would damage it again.
    WriteBytes(kept, "copie gardée plus tôt");
    WriteBytes(path, "pas une base");
    WriteBytes(path.string() + "-journal", "journal");

    // The plain kept name is taken, so the damaged file must go to the next free one, with "-2"
    // added, and its journal must follow under that same name.
    const std::vector<DatabaseSetAside> done = SetAside();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].keptAs, kept + "-2");
    EXPECT_EQ(ReadBytes(kept), "copie gardée plus tôt");
    EXPECT_EQ(ReadBytes(kept + "-2"), "pas une base");
    EXPECT_EQ(ReadBytes(kept + "-2-journal"), "journal");
    EXPECT_FALSE(fs::exists(path.string() + "-journal"));
    EXPECT_FALSE(IsDamagedDatabase(path.string()));

    // Without the shipped data nothing can replace it: it stays where it is, and the caller says so.
    WriteBytes(path, "pas une base");
    fs::create_directories(m_root / "vide");
    // "vide" exists but holds no database. The entry returned has an empty keptAs, which is how a
    // caller tells a database found damaged but not replaced from one set aside.
    const std::vector<DatabaseSetAside> left = SetAside(Dir("vide"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].keptAs.empty());
    EXPECT_EQ(ReadBytes(path), "pas une base");
    // With the plain name and "-2" both taken, "-3" is where a further copy would have gone.
    EXPECT_FALSE(fs::exists(kept + "-3"));
}

TEST(BaseDirectory, DamagedDatabaseSetAsideOnlyForDamage) {
    // A missing file, a folder or an unreadable file is not damage: moving them would hide the real fault.
    std::string pattern = (fs::temp_directory_path() / "molvaria-damage-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "dossier");
    fs::copy_file(fs::path(MOLVARIA_SHARE_DIR) / "Bases" / kMainDatabaseName, root / "bonne");
    EXPECT_FALSE(IsDamagedDatabase((root / "absente").string()));
    EXPECT_FALSE(IsDamagedDatabase((root / "dossier").string()));
    EXPECT_FALSE(IsDamagedDatabase((root / "bonne").string()));
    // An empty file exists and can be read but holds no database, so unlike a missing file it
    // counts as damage.
    WriteBytes(root / "vide", "");
    EXPECT_TRUE(IsDamagedDatabase((root / "vide").string()));
    fs::remove_all(root);
}
