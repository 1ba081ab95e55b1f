/*
 * Gives each running program its own numbered save copy and finds the copies left by runs that did
 * not end normally. The constructor takes an exclusive flock on the first free slot and keeps the
 * descriptor open as proof of ownership until destruction. At start, LeftBehindRecoveryCopies
 * probes the locks, then compares each copy's signature with the state in the settings;
 * MarkRecoveryCopyOffered later records that signature. The lock file's content is the document
 * name, read and written independently of the lock.
 */
#include "core/app/RecoverySlot.h"

#include "core/platform/FileIO.h"
#include "core/platform/Profile.h"

#include <array>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

CRecoverySlot* g_appSlot = nullptr;

// Slot 1 has no number: ".mvr" gives "Temp.mvr" for slot 1 and "Temp-2.mvr" for slot 2.
std::string slotName(int slot, const char* extension) {
    return (slot <= 1 ? std::string("Temp") : "Temp-" + std::to_string(slot)) + extension;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The lock file of a slot, opened without following a link planted in a folder others may write to; -1 when
// it cannot be opened.
int openLock(const std::string& folder, int slot) {
    // O_TRUNC is left out on purpose of the flags: the document name of an earlier run must
    // survive the opening. O_CLOEXEC keeps a launched program from inheriting the descriptor and
    // holding the lock after this one ends.
    return ::open(CRecoverySlot::LockPath(folder, slot).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                  0644);
}

// The slot's lock when no running program holds it, else -1. Each open file has its own lock: a second
// holder in the same process is refused as another process would be.
int lockSlot(const std::string& folder, int slot) {
    const int fd = openLock(folder, slot);
    if (fd < 0) return -1;
    // LOCK_NB makes a held slot fail at once instead of waiting for its owner to exit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    // The caller now owns the descriptor; closing it gives the lock back.
    return fd;
}

// Whether another open file of the slot holds its lock: then a running program holds the slot.
bool heldElsewhere(const std::string& folder, int slot) {
    // Without O_CREAT, probing leaves no new lock files behind; a file that cannot be opened
    // counts as not held. The shared lock lets two probes run together, yet still fails against an
    // owner's exclusive lock.
    const int fd = ::open(CRecoverySlot::LockPath(folder, slot).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

std::string readDocumentName(const std::string& folder, int slot) {
    const int fd = ::open(CRecoverySlot::LockPath(folder, slot).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    // The size matches the limit in SetDocumentName, so one read gets the whole name.
    std::array<char, 4096> buffer{};
    const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), 0);
    ::close(fd);
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

} // namespace

CRecoverySlot::CRecoverySlot(std::string folder) : m_folder(std::move(folder)) {
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        const int fd = lockSlot(m_folder, slot);
        if (fd < 0) continue;
        m_slot = slot;
        m_fd = fd;
        return;
    }
}

CRecoverySlot::~CRecoverySlot() {
    // Clears the global pointer first so that RecordRecoveryDocument cannot reach a destroyed
    // slot.
    if (g_appSlot == this) g_appSlot = nullptr;
    if (m_fd >= 0) ::close(m_fd);
}

std::string CRecoverySlot::CopyPath() const {
    return m_slot > 0 ? CopyPath(m_folder, m_slot) : std::string();
}

void CRecoverySlot::SetDocumentName(const std::string& name) {
    if (m_fd < 0) return;
    // The limit counts bytes, so a longer name may be cut inside a multibyte character.
    const std::string text = name.substr(0, 4096);
    // Read only by a later start, after this program has ended: a name cut short by a crash costs nothing.
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, text.data(), text.size(), 0) < 0) return;
}

std::string CRecoverySlot::CopyPath(const std::string& folder, int slot) {
    return join(folder, slotName(slot, ".mvr"));
}

std::string CRecoverySlot::LockPath(const std::string& folder, int slot) {
    return join(folder, slotName(slot, ".verrou"));
}

std::string CRecoverySlot::StateKey(int slot) {
    return slot <= 1 ? std::string("copie") : "copie-" + std::to_string(slot);
}

bool CRecoverySlot::IsCopyPath(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.empty()) return false;
    const fs::path file(path);
    std::error_code ec;
    // equivalent compares the actual directories, so a relative path or a link to the folder
    // matches too. It needs both to exist; an error gives false.
    if (!fs::equivalent(file.has_parent_path() ? file.parent_path() : fs::path("."), folder, ec) || ec)
        return false;
    for (int slot = 1; slot <= kMaxSlots; ++slot)
        if (file.filename() == slotName(slot, ".mvr")) return true;
    return false;
}

void SetAppRecoverySlot(CRecoverySlot* slot) {
    g_appSlot = slot;
}

void RecordRecoveryDocument(const std::string& copyPath, const std::string& documentName) {
    if (g_appSlot && !copyPath.empty() && copyPath == g_appSlot->CopyPath())
        g_appSlot->SetDocumentName(documentName);
}

std::vector<RecoveryCopy> LeftBehindRecoveryCopies(const std::string& folder, int ownSlot,
                                                   const Profile& profile, bool legacyUnended) {
    std::vector<RecoveryCopy> copies;
    const auto consider = [&](int slot) {
        // The caller's own lock would make its slot look held, so ownSlot skips the probe.
        if (slot != ownSlot && heldElsewhere(folder, slot)) return;
        const std::string path = CRecoverySlot::CopyPath(folder, slot);
        const std::string signature = FileSignature(path);
        if (signature.empty()) return;
        const std::string state = profile.GetString(kRecoverySection, CRecoverySlot::StateKey(slot), "");
        // With a copy present, "en cours" or "aucune" differs from its signature and means
        // unended; an equal signature means a normal exit or a copy already offered.
        const bool unended = state.empty() ? slot == 1 && legacyUnended : state != signature;
        if (unended) copies.push_back({slot, path, readDocumentName(folder, slot), signature});
    };
    // With ownSlot 2 the order is 2, 1, 3 and so on to 9.
    if (ownSlot > 0) consider(ownSlot);
    for (int slot = 1; slot <= CRecoverySlot::kMaxSlots; ++slot)
        if (slot != ownSlot) consider(slot);
    return copies;
}

bool MarkRecoveryCopyOffered(const std::string& folder, const RecoveryCopy& copy,
                             const RecoveryStateStore& store) {
    // Holding the lock while storing stops a starting program from taking the slot in between. The
    // caller's own slot is refused as well, since its lock is already held.
    const int fd = lockSlot(folder, copy.slot);
    if (fd < 0) return false;
    store(CRecoverySlot::StateKey(copy.slot), copy.signature);
    ::close(fd);
    return true;
}
