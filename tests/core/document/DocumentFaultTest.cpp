#include "DocumentTestSupport.h"

#include "core/document/MolvariaDoc.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using doctest::ProfileScope;
using doctest::TempFolder;
namespace fs = std::filesystem;

std::vector<std::string> tempFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (IsAtomicTempName(e.path().filename().string())) names.push_back(e.path().filename().string());
    return names;
}

// The kept input: a complete document whose graph number is the largest int. Its name is one more.
TEST(DocumentFault, GraphNumberAtTheLargestIntOpensAndListsItsGraphs) {
    ProfileScope profile;
    MessageRecorder messages;
    CMolvariaDoc doc;
    ASSERT_TRUE(
        doc.OnOpenDocument(std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/document/graph-number-int-max.mvr"));
    const std::vector<std::string> names = doc.GetGrapheNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Graphe n°2147483648"), names.end());
    EXPECT_TRUE(messages.Texts().empty());
}

// A save killed by kill -9 while it writes leaves its temporary file beside the target; once it is older
// than the running process (a file of an earlier session), the next save into that folder removes it,
// while a temporary file that a writer still holds stays.
TEST(DocumentFault, SaveKilledDuringItsWriteLeavesNothingAfterTheNextSave) {
    TempFolder folder;
    const std::string target = folder.Path("doc.mvr");
    const std::vector<std::uint8_t> large(std::size_t{128} << 20, 0x5A);
    std::string left;
    for (int attempt = 0; attempt < 10 && left.empty(); ++attempt) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, folder.Root().c_str(), IN_CREATE), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                WriteFileAtomic(target, large);
            } catch (...) {
            }
            ::_exit(0);
        }
        // Killed as soon as its temporary file appears: well before 128 MB are written.
        alignas(inotify_event) char buffer[4096];
        bool created = false;
        while (!created) {
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && IsAtomicTempName(event->name)) created = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(watch);
        const std::vector<std::string> names = tempFiles(folder.Root());
        if (!names.empty()) left = names[0];
        std::error_code ec;
        fs::remove(target, ec); // the rare run that ended before the kill
    }
    ASSERT_FALSE(left.empty()) << "the save was never caught during its write";

    // Both temporary files date from before this process; a writer still holds the second one.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(folder.Root() / left, earlier);
    const std::string held = ".autre.mvr.0123456789abcdef.tmp";
    std::ofstream(folder.Path(held)) << "en cours";
    fs::last_write_time(folder.Path(held), earlier);
    const int holder = ::open(folder.Path(held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ProfileScope profile;
    MessageRecorder messages;
    CMolvariaDoc doc;
    doc.SetTexte("second");
    ASSERT_TRUE(doc.OnSaveDocument(target));
    ::close(holder);
    EXPECT_EQ(tempFiles(folder.Root()), std::vector<std::string>{held});
    CMolvariaDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(target));
    EXPECT_EQ(reread.GetTexte(), "second");
}

// A small memory file system fills up during the save: the user is told so, the old file stays whole and
// no temporary file is left.
TEST(DocumentFault, SaveOntoAFullFileSystemSaysSoAndKeepsTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the super-user";
    TempFolder folder;
    const fs::path mountPoint = folder.Root() / "petit";
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs mount here";
    struct Unmount {
        const fs::path& point;
        ~Unmount() { ::umount2(point.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    ProfileScope profile;
    MessageRecorder messages;
    const std::string target = (mountPoint / "doc.mvr").string();
    CMolvariaDoc doc;
    doc.SetTexte("ancien");
    ASSERT_TRUE(doc.OnSaveDocument(target));
    const std::vector<std::uint8_t> before = ReadFileBytes(target);

    doc.SetTexte(std::string(std::size_t{1} << 20, 'x'));
    EXPECT_FALSE(doc.OnSaveDocument(target));
    const std::vector<std::string> texts = messages.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("espace disque insuffisant"), std::string::npos) << texts[0];
    EXPECT_EQ(ReadFileBytes(target), before);
    EXPECT_TRUE(tempFiles(mountPoint).empty());
}

} // namespace
