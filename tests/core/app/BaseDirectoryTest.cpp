#include "core/app/BaseDirectory.h"

#include "core/platform/Exceptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class BaseDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "molvaria-base-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string Dir(const std::string& name) const { return (m_root / name).string(); }
    // A folder laid out like a base directory, each file holding its own name and the folder's.
    std::string MakeBase(const std::string& name, bool withOptions = true) const {
        Write(name + "/Bases/Base Molvaria", name + " main");
        if (withOptions) Write(name + "/Bases/Options Molvaria", name + " options");
        return Dir(name);
    }
    void Write(const std::string& relative, const std::string& text) const {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(m_root / relative);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_root;
};

} // namespace

TEST_F(BaseDirectoryTest, ChoosesTheFirstFolderHoldingTheMainDatabase) {
    const std::string shipped = MakeBase("share");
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
    EXPECT_EQ(Read("home/.local/share/Molvaria/Bases/Base Molvaria"), "share main");
    EXPECT_EQ(Read("home/.local/share/Molvaria/Bases/Options Molvaria"), "share options");
    EXPECT_EQ(Read("home/.local/share/Molvaria/Modèles/Collection.mdb"), "modèle");
}

TEST_F(BaseDirectoryTest, FillingTheUserFolderNeverOverwritesTheUsersFiles) {
    const std::string shipped = MakeBase("share");
    Write("user/Bases/Options Molvaria", "réglages de l'utilisateur");
    fs::create_symlink(Dir("ailleurs"), Dir("user/Bases/Base Molvaria")); // dangling: still the user's
    Write("share/Spectres/eau.txt", "spectre");
    CopyMissingShippedData(shipped, Dir("user"));
    EXPECT_EQ(Read("user/Bases/Options Molvaria"), "réglages de l'utilisateur");
    EXPECT_TRUE(fs::is_symlink(Dir("user/Bases/Base Molvaria")));
    EXPECT_EQ(Read("user/Spectres/eau.txt"), "spectre");

    // A missing database comes back on the next start; the rest stays.
    fs::remove(Dir("user/Bases/Base Molvaria"));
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
    fs::create_directories(Dir("a"));
    const std::string spellings[] = {Dir("share"), Dir("share") + "/", Dir("share") + "/.", Dir("a/../share"),
                                     Dir("lien"), Dir("lien") + "/"};
    int n = 0;
    for (const std::string& shipped : spellings) {
        SCOPED_TRACE(shipped);
        const std::string target = "cible" + std::to_string(n++);
        CopyMissingShippedData(shipped, Dir(target));
        EXPECT_EQ(Read(target + "/Bases/Base Molvaria"), "share main");
        EXPECT_EQ(Read(target + "/Modèles/Sous-dossier/Collection.mdb"), "modèle");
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
    const Case cases[] = {
        {"shipped data missing", Dir("user"), Dir("share-absent"),
         "Impossible de trouver les données de Molvaria"},
        {"no user folder", "", MakeBase("share"), "Impossible de trouver le dossier personnel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ChooseBaseDirectory(Dir("vide"), "", c.userData, c.shipped);
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
        }
    }
    // A user folder filled earlier still works without the shipped data.
    const std::string user = MakeBase("user");
    EXPECT_EQ(ChooseBaseDirectory(Dir("vide"), "", user, Dir("share-absent")).path, user);
}

TEST(BaseDirectory, UserAndShippedFolders) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        const char* expected;
    };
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
    EXPECT_EQ(ShippedDataDirectory("/usr/bin"), "/usr/share/molvaria");
    EXPECT_EQ(ShippedDataDirectory("/src/build/bin/"), "/src/build/share/molvaria");
}

TEST(BaseDirectory, GetBasesPath) {
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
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
