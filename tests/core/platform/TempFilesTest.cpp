#include "core/platform/DaoTestSupport.h"
#include "core/platform/FileIO.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(TempFiles, OnlyOurOwnPatternIsATemporaryName) {
    struct Case {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        {".molvaria.0123456789abcdef.tmp", true}, // what saves write now, whatever the target's name
        // what earlier versions wrote, named after the target
        {".doc.mvr.0123456789abcdef.tmp", true},   {".Temp.mvr.fedcba9876543210.tmp", true},
        {".a.0000000000000000.tmp", true},         {"doc.mvr.0123456789abcdef.tmp", false}, // not hidden
        {"..0123456789abcdef.tmp", false},                                                  // no name
        {".doc.mvr.0123456789ABCDEF.tmp", false},  // we write lower case
        {".doc.mvr.0123456789abcde.tmp", false},   // 15 digits
        {".doc.mvr.0123456789abcdefa.tmp", false}, // 17 digits
        {".doc.mvr-0123456789abcdef.tmp", false},  {".doc.mvr.0123456789abcdef.tmp~", false},
        {".doc.mvr.0123456789abcdef.TMP", false},  {".x.tmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsAtomicTempName(c.name), c.ours);
    }
}

// Only what a killed save of an earlier session left is removed: files of our pattern, older than this
// process, not locked by a writer. Everything else of the folder stays.
TEST(TempFiles, StaleOnesAreRemovedAndNothingElse) {
    DaoTempDir dir;
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const auto make = [&](const std::string& name, bool old) {
        std::ofstream(dir.Path(name)) << "contenu";
        if (old) fs::last_write_time(dir.Path(name), earlier);
    };
    make(".doc.mvr.0123456789abcdef.tmp", true);  // stale: removed
    make(".Temp.mvr.00000000deadbeef.tmp", true); // stale: removed
    make(".doc.mvr.1111111111111111.tmp", false); // written since this process began: kept
    make(".doc.mvr.2222222222222222.tmp", true);  // locked below: a save in progress, kept
    make("doc.mvr", true);                        // not ours
    make(".doc.mvr.0123456789ABCDEF.tmp", true);  // not our pattern
    fs::create_directory(dir.Path(".dossier.3333333333333333.tmp"));
    fs::create_symlink(dir.Path("doc.mvr"), dir.Path(".lien.4444444444444444.tmp"));

    const int holder = ::open(dir.Path(".doc.mvr.2222222222222222.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(RemoveStaleTempFiles(dir.Path("").string()), 2);
    ::close(holder);

    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.Path("")))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    const std::vector<std::string> expected = {
        ".doc.mvr.0123456789ABCDEF.tmp", ".doc.mvr.1111111111111111.tmp", ".doc.mvr.2222222222222222.tmp",
        ".dossier.3333333333333333.tmp", ".lien.4444444444444444.tmp",    "doc.mvr",
    };
    EXPECT_EQ(left, expected);
    EXPECT_EQ(RemoveStaleTempFiles(dir.Path("absent").string()), 0);
}

} // namespace
