/*
 * Exercises WriteFileAtomic and ReadFileBytes on a real folder, since what matters after a failure
 * is what the disk still holds. The fixture gives each test its own directory; a test prepares
 * files with plain streams, calls the function, then compares contents and the sorted folder
 * listing. Failures are told apart by the cause carried in CFileException. The size limit of the
 * process and the mode of a folder are changed in two tests, which put them back before reading
 * the results.
 */
#include "core/platform/FileIO.h"

#include "core/platform/Exceptions.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "molvaria-fileio-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds
        // the real folder name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Removing entries needs write and search rights on the folder. The error_code overloads
        // keep a cleanup problem from throwing out of the teardown.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    static void WriteText(const std::string& path, const std::string& text) {
        // The unnamed stream is closed at the end of the statement, so the text is in the file
        // before the caller goes on.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Only the files a test made itself: a failed write must leave no temporary file behind.
    std::vector<std::string> Entries(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        // directory_iterator gives names in no defined order; sorted, they can be compared with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST_F(FileIOTest, WriteThenReadGivesTheSameBytesAndKeepsPermissions) {
    const std::string path = Path("doc.mvr");
    // 70000 bytes is more than 64 KiB, and because 7 is odd the pattern goes through all 256 byte
    // values, zero and line ends included, before it repeats: index 37 gives 259, stored as 3.
    std::vector<std::uint8_t> bytes(70000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    WriteFileAtomic(path, bytes);
    EXPECT_EQ(ReadFileBytes(path), bytes);

    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Five bytes replace 70000, so any remainder of the longer content would show.
    WriteFileAtomic(path, Bytes("court"));
    EXPECT_EQ(ReadText(path), "court");
    // The group read bit must survive the replacement; a file created with owner rights alone
    // would lose it.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"doc.mvr"});

    // Empty input is a valid save that gives an empty file, not an error.
    WriteFileAtomic(path, {});
    EXPECT_TRUE(ReadFileBytes(path).empty());
}

TEST_F(FileIOTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        std::string target; // where to write
        CFileException::Cause cause;
    };
    fs::create_directory(m_dir / "dossier");
    // This file serves as the false parent folder of the third case, and its content shows
    // afterwards that the folder was left alone.
    WriteText(Path("dossier/garde.txt"), "x");
    // A missing parent is fileNotFound and is not created for the caller; a target or a parent of
    // the wrong kind is badPath.
    const Case cases[] = {
        {"target is a folder", Path("dossier"), CFileException::Cause::badPath},
        {"folder missing", Path("absent/doc.mvr"), CFileException::Cause::fileNotFound},
        {"folder is a file", Path("dossier/garde.txt/doc.mvr"), CFileException::Cause::badPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            WriteFileAtomic(c.target, Bytes("nouveau"));
            // ADD_FAILURE records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
            // The exception must carry the path the caller gave, not the name of a temporary file.
            EXPECT_EQ(e.m_fileName, c.target);
            EXPECT_NE(e.Message().find("Impossible d'enregistrer le fichier"), std::string::npos);
        }
    }
    EXPECT_EQ(Entries(m_dir), (std::vector<std::string>{"dossier"}));
    EXPECT_EQ(Entries(m_dir / "dossier"), std::vector<std::string>{"garde.txt"});
    EXPECT_EQ(ReadText(Path("dossier/garde.txt")), "x");
}

// The file size limit makes write() fail with EFBIG, as a full disk fails with ENOSPC.
TEST_F(FileIOTest, FullDiskIsAFailureAndTheOldFileSurvives) {
    const std::string path = Path("Temp.mvr");
    WriteText(path, "bonne copie");
    const std::vector<std::uint8_t> big(64 * 1024, 0x41);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit also raises SIGXFSZ, whose default action ends the process; once it is
    // ignored, write() returns the error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered: an ordinary process may raise it again up to the hard limit,
    // but could not raise a lowered hard limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is only stored here and checked after the limit and the handler are restored, so
    // that the checks and their output do not run under the 4096-byte limit.
    CFileException::Cause cause = CFileException::Cause::generic;
    bool thrown = false;
    try {
        WriteFileAtomic(path, big);
    } catch (const CFileException& e) {
        thrown = true;
        cause = e.m_cause;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(thrown);
    EXPECT_EQ(cause, CFileException::Cause::diskFull);
    EXPECT_EQ(ReadText(path), "bonne copie");
    EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"Temp.mvr"});
}

TEST_F(FileIOTest, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    const std::string path = Path("ro/doc.mvr");
    fs::create_directory(m_dir / "ro");
    WriteText(path, "ancien");
    // Without the write right no name can be created or replaced in the folder, though the old
    // file itself stays writable. A save that overwrote it in place would succeed, and so fail
    // this test.
    fs::permissions(m_dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteFileAtomic(path, Bytes("nouveau")), CFileException);
    // TearDown gives rights back to the top folder only, so this one must be made writable here or
    // its file could not be removed.
    fs::permissions(m_dir / "ro", fs::perms::owner_all);
    EXPECT_EQ(ReadText(path), "ancien");
    EXPECT_EQ(Entries(m_dir / "ro"), std::vector<std::string>{"doc.mvr"});
}

TEST_F(FileIOTest, ReadFailures) {
    struct Case {
        const char* name;
        std::string path;
        std::size_t maxBytes;
        CFileException::Cause cause;
    };
    WriteText(Path("dix.txt"), "0123456789");
    fs::create_directory(m_dir / "dossier");
    // The bound 9 is one less than the ten bytes of dix.txt. /dev/zero has no end, so only the
    // bound can stop that read.
    const Case cases[] = {
        {"missing", Path("absent.mvr"), kMaxFileBytes, CFileException::Cause::fileNotFound},
        {"folder", Path("dossier"), kMaxFileBytes, CFileException::Cause::badPath},
        {"larger than the bound", Path("dix.txt"), 9, CFileException::Cause::generic},
        {"endless device", "/dev/zero", kMaxFileBytes, CFileException::Cause::generic},
        // Its size reads as 0 before it is read, so the bound is met while the buffer grows.
        {"a file that grows past the bound", "/proc/self/status", 16, CFileException::Cause::generic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadFileBytes(c.path, c.maxBytes);
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_NE(e.Message().find(c.path), std::string::npos);
        }
    }
    // The bound is inclusive: ten bytes pass with a bound of 10.
    EXPECT_EQ(ReadFileBytes(Path("dix.txt"), 10), Bytes("0123456789"));
    // Bytes beyond the size stat gave are read too.
    const std::vector<std::uint8_t> status = ReadFileBytes("/proc/self/status");
    const std::string texte(status.begin(), status.end());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(texte.rfind("Name:", 0), 0u) << texte;
    EXPECT_NE(texte.find("\nPid:"), std::string::npos);
}
