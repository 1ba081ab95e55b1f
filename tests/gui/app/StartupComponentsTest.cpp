/*
 * Checks the list of recent files, in memory and through a profile, and the reading of the command
 * line. The list tests work step by step on one list, so the order of their calls matters; the
 * command-line cases are independent.
 */
#include "core/platform/Profile.h"
#include "gui/shell/CommandLine.h"
#include "gui/shell/RecentFileList.h"

#include <gtest/gtest.h>

TEST(RecentFileList, MostRecentFirstWithoutDuplicatesAndAtMostSix) {
    CRecentFileList list;
    for (const char* path : {"/a.mvr", "/b.mvr", "/c.mvr", "/d.mvr", "/e.mvr", "/f.mvr", "/g.mvr"})
        list.Add(path);
    // Seven paths were added to a list of six, so the oldest, /a.mvr, has dropped out.
    EXPECT_EQ(list.Entries(),
              (std::vector<std::string>{"/g.mvr", "/f.mvr", "/e.mvr", "/d.mvr", "/c.mvr", "/b.mvr"}));
    // Adding a path already listed moves it to the front; the others keep their order.
    list.Add("/d.mvr");
    EXPECT_EQ(list.Entries(),
              (std::vector<std::string>{"/d.mvr", "/g.mvr", "/f.mvr", "/e.mvr", "/c.mvr", "/b.mvr"}));
    // An empty path is not added, Remove(1) counts from zero and takes out /g.mvr, and Remove(10)
    // is past the end and changes nothing.
    list.Add("");
    list.Remove(1);
    list.Remove(10);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/d.mvr", "/f.mvr", "/e.mvr", "/c.mvr", "/b.mvr"}));
}

TEST(RecentFileList, ProfileRoundTrip) {
    MemoryProfile profile;
    CRecentFileList list;
    list.Add("/x.mvr");
    list.Add("/y.mvr");
    list.WriteList(profile);
    EXPECT_EQ(profile.GetString("Recent File List", "File1", "?"), "/y.mvr");
    EXPECT_EQ(profile.GetString("Recent File List", "File3", "?"), "") << "a shorter list clears the rest";

    // File3 now repeats File1 and File4 holds no path: reading keeps the first of two equal
    // entries and goes on past the gap to File5.
    profile.WriteString("Recent File List", "File3", "/y.mvr");
    profile.WriteString("Recent File List", "File5", "/z.mvr");
    CRecentFileList read;
    read.ReadList(profile);
    EXPECT_EQ(read.Entries(), (std::vector<std::string>{"/y.mvr", "/x.mvr", "/z.mvr"}));
}

TEST(CommandLine, FileToOpen) {
    struct Case {
        const char* name;
        QStringList arguments;
        CCommandLineInfo::Command command;
        std::string file;
    };
    // The first argument is the program's own name, and "--" ends the options, so -x.mvr after it
    // is a file.
    const Case cases[] = {
        {"nothing", {"molvaria"}, CCommandLineInfo::Command::fileNew, ""},
        {"a document",
         {"molvaria", "/home/a/titrage.mvr"},
         CCommandLineInfo::Command::fileOpen,
         "/home/a/titrage.mvr"},
        {"options skipped",
         {"molvaria", "-reverse", "a b.mvr"},
         CCommandLineInfo::Command::fileOpen,
         "a b.mvr"},
        {"first file only",
         {"molvaria", "un.mvr", "deux.mvr"},
         CCommandLineInfo::Command::fileOpen,
         "un.mvr"},
        {"name starting with a dash",
         {"molvaria", "--", "-x.mvr"},
         CCommandLineInfo::Command::fileOpen,
         "-x.mvr"},
        {"accented name",
         {"molvaria", "/tmp/élève.mvr"},
         CCommandLineInfo::Command::fileOpen,
         "/tmp/élève.mvr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CCommandLineInfo info = ParseCommandLine(c.arguments);
        EXPECT_EQ(info.command, c.command);
        EXPECT_EQ(info.fileName, c.file);
    }
}
