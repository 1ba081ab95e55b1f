#include "core/app/RecoverySlot.h"

#include "core/platform/FileIO.h"
#include "core/platform/Profile.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RecoverySlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "molvaria-copies-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void WriteCopy(int slot, const std::string& bytes) const {
        WriteFileAtomic(CRecoverySlot::CopyPath(m_folder, slot),
                        std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    static std::vector<int> Slots(const std::vector<RecoveryCopy>& copies) {
        std::vector<int> slots;
        for (const RecoveryCopy& copy : copies)
            slots.push_back(copy.slot);
        return slots;
    }

    std::string m_folder;
};

// A program of its own that holds a slot until it is killed: it reports its slot once the slot is taken
// and its document recorded.
class HeldByAnotherProgram {
public:
    HeldByAnotherProgram(const std::string& folder, const std::string& document) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            CRecoverySlot slot(folder);
            slot.SetDocumentName(document);
            const char taken = static_cast<char>('0' + slot.Slot());
            if (::write(ready[1], &taken, 1) != 1) std::_Exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char taken = '0';
        if (m_pid > 0 && ::read(ready[0], &taken, 1) == 1) m_slot = taken - '0';
        ::close(ready[0]);
    }
    ~HeldByAnotherProgram() { Kill(); }
    int Slot() const { return m_slot; }
    void Kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_slot = 0;
};

} // namespace

TEST_F(RecoverySlotTest, RecoveryCopyPerProgramEachRunningProgramHasItsOwn) {
    EXPECT_EQ(CRecoverySlot::CopyPath(m_folder, 1), m_folder + "/Temp.mvr");
    EXPECT_EQ(CRecoverySlot::CopyPath(m_folder, 2), m_folder + "/Temp-2.mvr");
    auto first = std::make_unique<CRecoverySlot>(m_folder);
    CRecoverySlot second(m_folder);
    EXPECT_EQ(first->Slot(), 1);
    EXPECT_EQ(first->CopyPath(), m_folder + "/Temp.mvr");
    EXPECT_EQ(second.Slot(), 2);
    EXPECT_EQ(second.CopyPath(), m_folder + "/Temp-2.mvr");
    // The first ends: the next program takes its slot again, its copy name included.
    first.reset();
    CRecoverySlot third(m_folder);
    EXPECT_EQ(third.Slot(), 1);

    std::vector<std::unique_ptr<CRecoverySlot>> more;
    for (int i = 3; i <= CRecoverySlot::kMaxSlots; ++i)
        more.push_back(std::make_unique<CRecoverySlot>(m_folder));
    EXPECT_EQ(more.back()->Slot(), CRecoverySlot::kMaxSlots);
    CRecoverySlot none(m_folder);
    EXPECT_EQ(none.Slot(), 0) << "no copy shared with a running program";
    EXPECT_TRUE(none.CopyPath().empty());

    EXPECT_TRUE(CRecoverySlot::IsCopyPath(m_folder, m_folder + "/Temp-2.mvr"));
    EXPECT_TRUE(CRecoverySlot::IsCopyPath(m_folder, m_folder + "/../" + fs::path(m_folder).filename().string() +
                                                        "/Temp.mvr"));
    EXPECT_FALSE(CRecoverySlot::IsCopyPath(m_folder, m_folder + "/Temp-1.mvr"));
    EXPECT_FALSE(CRecoverySlot::IsCopyPath(m_folder, m_folder + "/lecon.mvr"));
    EXPECT_FALSE(CRecoverySlot::IsCopyPath(m_folder, "/tmp/Temp.mvr"));
}

// Which copies a start offers, from the state each slot's run left in the settings.
TEST_F(RecoverySlotTest, RecoveryCopyPerProgramOffersOnlyCopiesOfRunsThatDidNotEnd) {
    for (int slot = 1; slot <= 5; ++slot)
        WriteCopy(slot, "copie " + std::to_string(slot));
    MemoryProfile profile;
    const auto state = [&](int slot, const std::string& value) {
        profile.WriteString(kRecoverySection, CRecoverySlot::StateKey(slot), value);
    };
    state(1, kRecoveryRunning);                                        // killed
    state(2, FileSignature(CRecoverySlot::CopyPath(m_folder, 2)));     // ended normally after its copy
    state(3, "1:2:3");                                                 // ended, then a run changed it and died
    state(4, kRecoveryNone);                                           // ended without a copy, one is there now
    /* slot 5: no state at all (a folder of an earlier version) */
    state(6, kRecoveryRunning);                                        // killed before writing any copy

    EXPECT_EQ(Slots(LeftBehindRecoveryCopies(m_folder, 0, profile)), (std::vector<int>{1, 3, 4}));
    // The slot of the caller comes first.
    EXPECT_EQ(Slots(LeftBehindRecoveryCopies(m_folder, 3, profile)), (std::vector<int>{3, 1, 4}));
    // A folder of an earlier version: the first copy only when the log says that the last run did not end.
    profile.WriteString(kRecoverySection, CRecoverySlot::StateKey(1), "");
    EXPECT_EQ(Slots(LeftBehindRecoveryCopies(m_folder, 0, profile, true)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Slots(LeftBehindRecoveryCopies(m_folder, 0, profile, false)), (std::vector<int>{3, 4}));
    state(1, kRecoveryRunning);

    // Offered once: stored as seen, unless a running program holds the slot.
    const std::vector<RecoveryCopy> found = LeftBehindRecoveryCopies(m_folder, 0, profile);
    const auto store = [&](const std::string& key, const std::string& value) {
        profile.WriteString(kRecoverySection, key, value);
    };
    {
        CRecoverySlot first(m_folder), second(m_folder), third(m_folder);
        ASSERT_EQ(third.Slot(), 3);
        EXPECT_FALSE(MarkRecoveryCopyOffered(m_folder, found[0], store));
    }
    ASSERT_EQ(found[0].slot, 1);
    EXPECT_TRUE(MarkRecoveryCopyOffered(m_folder, found[0], store));
    EXPECT_EQ(Slots(LeftBehindRecoveryCopies(m_folder, 0, profile)), (std::vector<int>{3, 4}));
}

// The two programs: a copy held by a running program is never offered, even as left behind; once
// that program is killed its copy is offered with its document's name, and its slot is free again.
TEST_F(RecoverySlotTest, RecoveryCopyPerProgramKilledProgramReleasesItsCopy) {
    MemoryProfile profile;
    HeldByAnotherProgram other(m_folder, "/classe/équilibre.mvr");
    ASSERT_EQ(other.Slot(), 1);
    WriteCopy(1, "équilibre en cours");
    profile.WriteString(kRecoverySection, CRecoverySlot::StateKey(1), kRecoveryRunning);

    {
        CRecoverySlot mine(m_folder);
        EXPECT_EQ(mine.Slot(), 2) << "the running program's copy is not shared";
        EXPECT_TRUE(LeftBehindRecoveryCopies(m_folder, mine.Slot(), profile).empty());
    }

    other.Kill();
    CRecoverySlot next(m_folder);
    EXPECT_EQ(next.Slot(), 1) << "the kill gave the lock back";
    const std::vector<RecoveryCopy> found = LeftBehindRecoveryCopies(m_folder, next.Slot(), profile);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, m_folder + "/Temp.mvr");
    EXPECT_EQ(found[0].documentName, "/classe/équilibre.mvr");
    EXPECT_EQ(found[0].signature, FileSignature(m_folder + "/Temp.mvr"));
}
