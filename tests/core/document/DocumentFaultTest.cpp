#include "DocumentTestSupport.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawPoly.h"
#include "core/drawing/DrawText.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/platform/NullGraphics.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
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

std::string keptInput(const std::string& name) {
    return std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/document/" + name;
}

// Kept inputs whose counts disagree with what follows them: each is refused with the reading message and
// leaves an empty document, rather than a repaint looping to the count or a page allocating it.
TEST(DocumentFault, CountsBeyondWhatTheFileHoldsAreRefused) {
    for (const char* name : {"construction-count-int-max.mvr", "sheet-rows-1e8.mvr"}) {
        SCOPED_TRACE(name);
        ProfileScope profile;
        MessageRecorder messages;
        CMolvariaDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(keptInput(name)));
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0].rfind("Erreur dans la lecture des données dans le fichier spécifié", 0), 0u);
        EXPECT_TRUE(doc.GetObjects().empty());
    }
}

// Kept inputs whose drawing objects lie near the int limits: they open with every coordinate brought within
// the page's bounds, and a curve whose points are far apart is smoothed within its bound of points.
TEST(DocumentFault, DrawingCoordinatesNearTheIntLimitsAreBounded) {
    for (const char* name : {"curve-points-2e9-apart.mvr", "polyline-band-overflow.mvr",
                             "graph-frame-axis-title-overflow.mvr"}) {
        SCOPED_TRACE(name);
        ProfileScope profile;
        MessageRecorder messages;
        CMolvariaDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(keptInput(name)));
        ASSERT_FALSE(doc.GetObjects().empty());
        for (const auto& objet : doc.GetObjects()) {
            const CRect& r = objet->m_position;
            for (int v : {r.left, r.top, r.right, r.bottom})
                EXPECT_LE(std::abs(v), drawing::kLimiteCoordonnee);
            if (const auto* poly = dynamic_cast<const CDrawPoly*>(objet.get())) {
                for (const CPoint& p : poly->GetPoints())
                    EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), drawing::kLimiteCoordonnee);
                EXPECT_LE(drawing::SmoothPolyline(poly->GetPoints()).size(),
                          static_cast<std::size_t>(drawing::kPointsParCourbe));
            }
            doc.ObjectAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        }
    }
}

// An embedded object naming no embedded item: stored, reopened and stored again, the document keeps the
// same bytes, with no empty item added.
TEST(DocumentFault, StoringAReopenedDocumentGivesTheSameBytes) {
    TempFolder folder;
    ProfileScope profile;
    MessageRecorder messages;
    std::vector<std::vector<std::uint8_t>> stores;
    std::string source = keptInput("embedded-item-dangling.mvr");
    for (int round = 0; round < 3; ++round) {
        CMolvariaDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(source));
        source = folder.Path("copie" + std::to_string(round) + ".mvr");
        ASSERT_TRUE(doc.OnSaveDocument(source));
        stores.push_back(ReadFileBytes(source));
        EXPECT_TRUE(doc.GetEmbeddedItems().empty());
    }
    EXPECT_EQ(stores[1], stores[0]);
    EXPECT_EQ(stores[2], stores[0]);
}

// An Ellingham label whose place on the page lies far beyond the page's bounds (x = 268,435,456): the label
// made when the graph is drawn is bounded as a reader bounds it, so that a stored, reopened and stored again
// document keeps the same bytes.
TEST(DocumentFault, LabelsBeyondThePageBoundsKeepTheirPlaceOverSaves) {
    TempFolder folder;
    ProfileScope profile;
    MessageRecorder messages;
    NullGraphics graphics;
    std::vector<std::vector<std::uint8_t>> stores;
    std::string source = keptInput("ellingham-label-beyond-bound.mvr");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CMolvariaDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(source));
        // The graphs drawn one by one, their labels made into page objects as a drawing makes them.
        std::vector<CDrawGraphe*> graphes;
        for (const auto& objet : doc.GetObjects())
            if (auto* graphe = dynamic_cast<CDrawGraphe*>(objet.get())) graphes.push_back(graphe);
        ASSERT_FALSE(graphes.empty());
        for (CDrawGraphe* graphe : graphes)
            graphe->DrawGraphe(graphics, nullptr, 0);
        for (const auto& objet : doc.GetObjects())
            for (int v : {objet->m_position.left, objet->m_position.top, objet->m_position.right,
                          objet->m_position.bottom})
                EXPECT_LE(std::abs(v), drawing::kLimiteCoordonnee);
        source = folder.Path("copie" + std::to_string(round) + ".mvr");
        ASSERT_TRUE(doc.OnSaveDocument(source));
        stores.push_back(ReadFileBytes(source));
    }
    EXPECT_EQ(stores[1], stores[0]);
    EXPECT_EQ(stores[2], stores[0]);

    CMolvariaDoc doc;
    doc.AddLabelObject(CRect(268435456, -268435456, 268435556, -268435436), 1, 0, "CO2");
    ASSERT_EQ(doc.GetObjects().size(), 1u);
    const CRect& r = doc.GetObjects()[0]->m_position;
    EXPECT_EQ(r, CRect(drawing::kLimiteCoordonnee, -drawing::kLimiteCoordonnee, drawing::kLimiteCoordonnee,
                       -drawing::kLimiteCoordonnee));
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
