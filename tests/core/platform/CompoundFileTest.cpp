#include "core/platform/CompoundFile.h"

#include "core/platform/Archive.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13 + (i >> 8));
    return bytes;
}

// Stream names are stored as UTF-16LE in the directory entries.
void RenameStreams(std::vector<std::uint8_t>& file, const std::string& from, const std::string& to) {
    ASSERT_EQ(from.size(), to.size());
    auto wide = [](const std::string& s) {
        std::vector<std::uint8_t> w;
        for (char c : s) {
            w.push_back(static_cast<std::uint8_t>(c));
            w.push_back(0);
        }
        return w;
    };
    const auto a = wide(from);
    const auto b = wide(to);
    int replaced = 0;
    for (auto it = std::search(file.begin(), file.end(), a.begin(), a.end()); it != file.end();
         it = std::search(it, file.end(), a.begin(), a.end())) {
        std::copy(b.begin(), b.end(), it);
        ++replaced;
    }
    ASSERT_GT(replaced, 0);
}

class CompoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "molvaria-compound-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

} // namespace

TEST_F(CompoundFileTest, RoundTripThroughAFile) {
    // Sizes on both sides of the 4096-byte cut between the small-block and the big-block streams.
    struct Case {
        const char* name;
        std::size_t archiveSize;
        std::vector<CompoundItem> items;
    };
    const Case cases[] = {
        {"small archive, no item", 300, {}},
        {"empty archive", 0, {}},
        {"large archive and items",
         70000,
         {{"Embedding 1", Pattern(5000, 1)},
          {"Embedding 2", Pattern(10, 2)},
          {"Vide", {}},
          {"Éléments", Pattern(4096, 3)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (m_dir / "doc.mvr").string();
        const auto archive = Pattern(c.archiveSize, 7);
        WriteCompoundFile(path, archive, c.items);
        const DocumentFileContents read = ReadDocumentFile(path);
        EXPECT_TRUE(read.compound);
        EXPECT_EQ(read.archive, archive);
        auto sorted = [](std::vector<CompoundItem> v) {
            std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
            return v;
        };
        EXPECT_EQ(sorted(read.items), sorted(c.items));
    }
}

TEST_F(CompoundFileTest, PlainArchiveOpensAsItsWholeBytes) {
    CArchive ar;
    ar << std::string("Molvaria") << std::int32_t{130} << std::int32_t{3};
    const std::string path = (m_dir / "Temp.mvr").string();
    WriteFileAtomic(path, ar.Buffer());
    const DocumentFileContents read = ReadDocumentFile(path);
    EXPECT_FALSE(read.compound);
    EXPECT_EQ(read.archive, ar.Buffer());
    EXPECT_TRUE(read.items.empty());
}

TEST_F(CompoundFileTest, ContentsStreamNameComparedWithoutCase) {
    const auto archive = Pattern(100, 9);
    auto file = BuildCompoundFile(archive, {{"Image", Pattern(20, 4)}});
    RenameStreams(file, "Contents", "CONTENTS");
    const DocumentFileContents read = ParseDocumentFile(file, "doc.mvr");
    EXPECT_EQ(read.archive, archive);
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items[0].bytes, Pattern(20, 4));
}

TEST_F(CompoundFileTest, UnreadableCompoundFilesRaiseFileErrors) {
    const auto good = BuildCompoundFile(Pattern(9000, 5), {{"Embedding 1", Pattern(3000, 6)}});
    auto noContents = good;
    RenameStreams(noContents, "Contents", "Contenus");
    std::vector<std::uint8_t> garbage = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    const auto tail = Pattern(2000, 8);
    garbage.insert(garbage.end(), tail.begin(), tail.end());
    const std::vector<std::uint8_t> truncated(good.begin(),
                                              good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const std::vector<std::uint8_t> signatureOnly(good.begin(), good.begin() + 8);

    struct Case {
        const char* name;
        const std::vector<std::uint8_t>& bytes;
    };
    const Case cases[] = {
        {"no Contents stream", noContents},
        {"signature then garbage", garbage},
        {"truncated", truncated},
        {"signature only", signatureOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseDocumentFile(c.bytes, "essai.mvr");
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_fileName, "essai.mvr");
            EXPECT_NE(e.Message().find("essai.mvr"), std::string::npos);
        }
    }
}

TEST_F(CompoundFileTest, InvalidItemNamesAreRefusedAndNothingIsWritten) {
    const struct {
        const char* name;
        std::vector<CompoundItem> items;
    } cases[] = {
        {"empty name", {{"", {}}}},
        {"slash", {{"a/b", {}}}},
        {"32 characters", {{std::string(32, 'x'), {}}}},
        {"duplicate without case", {{"Image", {}}, {"IMAGE", {}}}},
        {"the archive's own name", {{"contents", {}}}},
    };
    const std::string path = (m_dir / "doc.mvr").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(WriteCompoundFile(path, Pattern(10, 1), c.items), CFileException);
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_NO_THROW(BuildCompoundFile({}, {{std::string(31, 'x'), {}}}));
}
