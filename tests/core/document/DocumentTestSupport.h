#pragma once

#include "core/drawing/DocObserver.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/FileIO.h"
#include "core/platform/NullGraphics.h"
#include "core/platform/Profile.h"
#include "core/spreadsheet/DataTableur.h"
#include "core/studies/crystal/Cristal.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace doctest {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A view that records what the document tells it.
class RecordingObserver : public CDocObserver {
public:
    void OnUpdate(int hint, const CObject*) override { hints.push_back(hint); }
    void RemoveFromSelection(const CDrawObj& object) override { deselected.push_back(&object); }
    void SetTaillePage(int width, int height) override { pageSizes.emplace_back(width, height); }

    std::vector<int> hints;
    std::vector<const CDrawObj*> deselected;
    std::vector<std::pair<int, int>> pageSizes;
};

class RecordingFrame : public CDocFrame {
public:
    void ShowStudyPage(int code) override { studyPages.push_back(code); }
    void WarningBeep() override { ++beeps; }

    std::vector<int> studyPages;
    int beeps = 0;
};

// Installs a fresh settings profile for the life of a test.
class ProfileScope {
public:
    ProfileScope() : m_previous(&GetProfile()) { SetProfile(&m_profile); }
    ~ProfileScope() { SetProfile(m_previous); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;
    MemoryProfile& Get() { return m_profile; }

private:
    MemoryProfile m_profile;
    Profile* m_previous;
};

// A temporary folder of its own for each test.
class TempFolder {
public:
    TempFolder() {
        // A memory file system when there is one: some tests write thousands of small files.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "molvaria-document-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    const fs::path& Root() const { return m_path; }

private:
    fs::path m_path;
};

// A plain write: test files need no flush to the disk.
inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Checks that the document holds nothing of a document's contents.
inline void ExpectEmpty(const CMolvariaDoc& doc) {
    EXPECT_TRUE(doc.GetObjects().empty());
    EXPECT_EQ(doc.GetGrapheCount(), 0);
    ASSERT_EQ(doc.GetTableur().GetSize(), 1);
    EXPECT_EQ(doc.GetTableur().GetAt(0)->GetNbColonnes(), 5);
    EXPECT_TRUE(doc.GetTexte().empty());
    EXPECT_TRUE(doc.GetListeTextes1().empty());
    EXPECT_TRUE(doc.GetListeTextes2().empty());
    EXPECT_EQ(doc.GetSimulationsCourantes().GetSize(), 0);
    EXPECT_EQ(doc.GetSimulationsMemorisees().GetSize(), 0);
    EXPECT_EQ(doc.GetSimulations3D().GetSize(), 0);
    EXPECT_EQ(doc.GetSimulationsCourantes().GetCompteurId(), 0);
    for (int slot = 0; slot < kNbIndexSimulation; ++slot)
        EXPECT_EQ(doc.GetIndexSimulation(static_cast<IndexSimulation>(slot)), -1) << slot;
    EXPECT_EQ(doc.GetCristal().GetNom(), "");
    EXPECT_EQ(doc.GetCurrentStudyCode(), 0);
    EXPECT_EQ(doc.GetCouleurPapier(), RGB(255, 255, 255));
    EXPECT_TRUE(doc.GetEmbeddedItems().empty());
}

} // namespace doctest
