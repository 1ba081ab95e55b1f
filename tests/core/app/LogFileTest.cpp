/*
 * Fixes the form of a log entry, the way the file wraps at its size limit, how running copies
 * share a folder, and when the log of a run that did not end is kept. The tests write through
 * CLogFile with a fixed clock, then read the file back on their own, so expected contents are
 * whole strings. A log is held for as long as its CLogFile lives: the inner blocks end that life
 * before the next step, and moving a line out of its block changes what is tested.
 */
#include "core/app/LogFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "molvaria-log-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = (m_dir / "Log.txt").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Some tests call this while the log is still open, so they also require that an entry has
    // reached the file when WriteLogLine returns.
    std::string Contents() const {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static LogClock FixedClock() {
        // Each field is shorter than its printed width, so that missing zeros would show: 9, 5, 3,
        // 7 becomes 09:05:03:007.
        return [] { return LogTime{9, 5, 3, 7}; };
    }

    fs::path m_dir;
    std::string m_path;
};

} // namespace

TEST_F(LogFileTest, EntryForm) {
    struct Case {
        const char* name;
        std::string text;
        std::string entry;
    };
    // An entry is the stamp, a space, a tab, the text and one line end. Each control byte inside
    // the text turns into one space, the tab excepted, so "\r\n" leaves two. The zero byte is
    // added as a character because a literal would end at it.
    const Case cases[] = {
        {"caller's line end ends the entry", "Début initialisation\n",
         "09:05:03:007 \tDébut initialisation\n"},
        {"without a line end", "Fin", "09:05:03:007 \tFin\n"},
        {"percent signs are data", "%s%d%n %%\n", "09:05:03:007 \t%s%d%n %%\n"},
        {"inner line ends cannot forge entries", "a\nb\r\n12:00:00:000 \tfaux\n",
         "09:05:03:007 \ta b  12:00:00:000 \tfaux\n"},
        {"other control bytes", std::string("x\x1b[31my\x7f") + '\0' + "z\n",
         "09:05:03:007 \tx [31my  z\n"},
        {"tab kept", "a\tb\n", "09:05:03:007 \ta\tb\n"},
        {"empty text", "", "09:05:03:007 \t\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Opening empties the file, so each case finds its own entry alone; the block closes
            // the log before the contents are read.
            CLogFile log(m_path, FixedClock());
            ASSERT_TRUE(log.IsOpen());
            WriteLogLine(&log, c.text);
        }
        EXPECT_EQ(Contents(), c.entry);
    }
}

TEST_F(LogFileTest, TimeStampFieldsArePadded) {
    EXPECT_EQ(FormatLogEntry({23, 59, 58, 999}, "t\n"), "23:59:58:999 \tt\n");
    EXPECT_EQ(FormatLogEntry({0, 0, 0, 0}, "t\n"), "00:00:00:000 \tt\n");
}

TEST_F(LogFileTest, LongTextsAreCutToOneEntryAtACharacterBoundary) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t expectedSize;
    };
    // The stamp takes 14 bytes and the line end 1: 240 bytes of text fit.
    const Case cases[] = {
        {"300 ASCII characters", std::string(300, 'a') + "\n", 255},
        {"exactly full", std::string(240, 'b') + "\n", 255},
        // One byte, then 120 two-byte characters = 241 bytes: the last one does not fit whole.
        {"two-byte characters",
         [] {
             // One byte and 119 characters of two bytes make 239; a further character would reach
             // 241, past the 240 allowed. The entry is then 14 + 239 + 1 = 254 bytes.
             std::string s = "a";
             for (int i = 0; i < 150; ++i)
                 s += "é";
             return s + "\n";
         }(),
         254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string entry = FormatLogEntry({1, 2, 3, 4}, c.text);
        EXPECT_EQ(entry.size(), c.expectedSize);
        EXPECT_EQ(entry.back(), '\n');
        EXPECT_NE(entry[entry.size() - 2], '\n') << "one line end only";
        // Drops the 14 bytes of the stamp and the final line end, 15 in all, to leave the text
        // that was kept.
        const std::string body = entry.substr(14, entry.size() - 15);
        EXPECT_EQ(c.text.compare(0, body.size(), body), 0) << "the kept part is the start of the text";
    }
}

TEST_F(LogFileTest, RingRewindsWithoutTruncating) {
    CLogFile log(m_path, FixedClock());
    const std::string text = std::string(80, 'x') + "\n"; // entries of 95 bytes
    const std::size_t entrySize = FormatLogEntry({}, text).size();
    int written = 0;
    // The limit is tested before a write and not inside an entry: 43 × 95 = 4085 still lets one
    // more through, and the file ends at 44 × 95 = 4180 bytes.
    while (Contents().size() <= static_cast<std::size_t>(CLogFile::kLimit)) {
        WriteLogLine(&log, text);
        ++written;
    }
    EXPECT_EQ(written, 44); // 43 entries end at 4085, the 44th passes 4096
    const std::string before = Contents();
    ASSERT_EQ(before.size(), written * entrySize);

    // This write finds the file past the limit and starts again at offset 0. It covers 14 + 8 + 1
    // = 23 bytes of the first old entry, whose remaining 72 bytes stay behind it.
    WriteLogLine(&log, "Nouvelle\n");
    const std::string after = Contents();
    const std::string fresh = FormatLogEntry({9, 5, 3, 7}, "Nouvelle\n");
    EXPECT_EQ(after.size(), before.size()) << "the file is not truncated";
    EXPECT_EQ(after.substr(0, fresh.size()), fresh);
    EXPECT_EQ(after.substr(fresh.size()), before.substr(fresh.size())) << "older bytes stay";

    WriteLogLine(&log, "Suivante\n");
    // The rewound entry is 23 bytes long and the next stamp 14, so the word is found at 37.
    EXPECT_EQ(Contents().find("Suivante"), fresh.size() + 14) << "writing goes on after the rewound entry";
}

TEST_F(LogFileTest, TwoRunningCopiesKeepTheirOwnEntries) {
    CLogFile first(m_path, FixedClock());
    WriteLogLine(&first, "premier\n");
    // The first log is still held, so the second copy takes a numbered name beside it and does not
    // empty or share the file.
    CLogFile second(m_path, FixedClock());
    ASSERT_TRUE(second.IsOpen());
    EXPECT_EQ(second.GetPath(), (m_dir / "Log-2.txt").string());
    WriteLogLine(&second, "second\n");
    WriteLogLine(&first, "encore\n");
    EXPECT_EQ(Contents(), "09:05:03:007 \tpremier\n09:05:03:007 \tencore\n") << "the first log is not wiped";
    std::ifstream in(second.GetPath());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "09:05:03:007 \tsecond");
}

TEST_F(LogFileTest, AFreedLogIsTakenAgainAndEmptied) {
    { CLogFile earlier(m_path, FixedClock()); WriteLogLine(&earlier, "ancien\n"); }
    // The earlier log went out of scope above, which freed its name: the same path is given again,
    // not "Log-2.txt".
    CLogFile log(m_path, FixedClock());
    EXPECT_EQ(log.GetPath(), m_path);
    EXPECT_EQ(Contents(), "");
}

TEST_F(LogFileTest, CreatingTheLogEmptiesTheFile) {
    std::ofstream(m_path) << "ancien contenu";
    CLogFile log(m_path, FixedClock());
    EXPECT_EQ(Contents(), "");
}

TEST_F(LogFileTest, UnopenableFileTurnsLoggingOff) {
    // The parent folder is missing and must not be created. The log then stays closed, and writing
    // to it, or to a null log, does nothing.
    CLogFile log((m_dir / "absent" / "Log.txt").string(), FixedClock());
    EXPECT_FALSE(log.IsOpen());
    WriteLogLine(&log, "rien\n");
    WriteLogLine(nullptr, "rien\n");
    EXPECT_FALSE(fs::exists(m_dir / "absent"));
}

TEST_F(LogFileTest, PlantedLinkIsNotFollowed) {
    const fs::path victim = m_dir / "victime.txt";
    std::ofstream(victim) << "à garder";
    fs::create_symlink(victim, m_path);
    // Opening fails on a symbolic link; following it would have emptied the file it points to.
    CLogFile log(m_path, FixedClock());
    EXPECT_FALSE(log.IsOpen());
    std::ifstream in(victim);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "à garder");
}

TEST_F(LogFileTest, AppLogAppendsALineEnd) {
    CLogFile log(m_path, FixedClock());
    SetAppLog(&log);
    AppLog("Ouverture de la collection : /tmp/c");
    // Unregistered before log goes out of scope, since AppLog works through the pointer it was
    // given; a line sent with no log registered is dropped.
    SetAppLog(nullptr);
    AppLog("perdu");
    EXPECT_EQ(Contents(), "09:05:03:007 \tOuverture de la collection : /tmp/c\n");
}

// The log of a run that never reached its exit differs from the state kept at the last normal exit.
TEST_F(LogFileTest, LogOfARunThatDidNotEndIsKeptUnderItsOwnName) {
    const std::string kept = (m_dir / "Log-precedent.txt").string();
    std::string atExit;
    {
        CLogFile log(m_path, FixedClock());
        WriteLogLine(&log, "fin normale\n");
        // Taken after the last write and while the log is open; the check below requires that
        // closing the log does not change it.
        atExit = log.Stamp();
    }
    ASSERT_FALSE(atExit.empty());
    EXPECT_EQ(LogFileStamp(m_path), atExit);
    EXPECT_EQ(LogFileStamp((m_dir / "absent.txt").string()), "");

    EXPECT_FALSE(KeepLogOfUnendedRun(m_path, atExit, kept)) << "unchanged since the normal exit";
    EXPECT_FALSE(KeepLogOfUnendedRun(m_path, "", kept)) << "no run marked itself yet";
    EXPECT_FALSE(fs::exists(kept));

    // An older kept log is already in place, to show that the newer one replaces it.
    std::ofstream(kept) << "plus ancien";
    {
        // Opening empties the file and a new line goes in, so it no longer matches atExit; while
        // the log is held it still must not be moved.
        CLogFile running(m_path, FixedClock());
        WriteLogLine(&running, "en cours\n");
        EXPECT_FALSE(KeepLogOfUnendedRun(m_path, atExit, kept)) << "a copy still running holds it";
    }
    EXPECT_TRUE(KeepLogOfUnendedRun(m_path, atExit, kept));
    EXPECT_FALSE(fs::exists(m_path));
    std::ifstream in(kept);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "09:05:03:007 \ten cours");
}

// A run marks itself running at its start: when it never ends, even with no normal exit before it, its log is
// kept by the next start.
TEST_F(LogFileTest, LogOfARunStillMarkedRunningIsKept) {
    const std::string kept = (m_dir / "Log-precedent.txt").string();
    {
        CLogFile log(m_path, FixedClock());
        WriteLogLine(&log, "première utilisation\n");
        // kLogRunning takes the place of a stamp: the log counts as unended whatever it contains,
        // but only once no copy holds it.
        EXPECT_FALSE(KeepLogOfUnendedRun(m_path, kLogRunning, kept)) << "the run still holds it";
    }
    EXPECT_TRUE(KeepLogOfUnendedRun(m_path, kLogRunning, kept));
    EXPECT_FALSE(fs::exists(m_path));
    std::ifstream in(kept);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "09:05:03:007 \tpremière utilisation");
}
