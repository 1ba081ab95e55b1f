#include "fuzz/FuzzEntries.h"

#include "core/platform/FileIO.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every input that fuzzing or a fault test found is kept under the folder of its target and read again
// through the same entry, so that a reader that regresses fails here, sanitizers or not.
TEST(FuzzInputs, EveryKeptInputEndsThroughItsEntry) {
    SetFuzzShareDirectory(MOLVARIA_SHARE_DIR);
    const fs::path root = fs::path(MOLVARIA_TEST_DATA_DIR) / "fuzz";
    std::set<std::string> folders;
    int inputs = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
        const std::string name = folder.path().filename().string();
        folders.insert(name);
        const FuzzEntry entry = FindFuzzEntry(name);
        ASSERT_NE(entry, nullptr) << "no fuzz target named " << name;
        for (const fs::directory_entry& input : fs::directory_iterator(folder.path())) {
            SCOPED_TRACE(input.path().string());
            entry(ReadFileBytes(input.path().string()));
            ++inputs;
        }
    }
    EXPECT_GE(inputs, 3);
    for (const char* expected : {"document", "options-db", "calculator"})
        EXPECT_TRUE(folders.count(expected)) << expected;
}

} // namespace
