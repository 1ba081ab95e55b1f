#pragma once

#include <functional>
#include <string>
#include <vector>

class Profile;

// The automatic save copies of the programs that run at once. Each running program keeps its own copy in
// the temporary folder: the first "Temp.mvr", the others "Temp-2.mvr", "Temp-3.mvr"… as the log does. A
// program holds its slot through a lock on the slot's file ("Temp.verrou", "Temp-2.verrou"…) that the
// system gives back when the program ends, however it ends; that file also keeps the name of the document
// whose copy was written last, for the start that finds the copy left behind.
//
// Whether a copy was left by a run that never reached its exit is kept in the settings, one value a slot
// (section "util", "copie" for the first, "copie-2"…): kRecoveryRunning from the start of the run that holds
// the slot until its exit stores the copy's signature (FileSignature), or kRecoveryNone without a copy.
class CRecoverySlot {
public:
    static constexpr int kMaxSlots = 9;

    // Takes the first slot that no running program holds; Slot() is 0 when none could be taken (the
    // folder cannot be written, or every slot is held).
    explicit CRecoverySlot(std::string folder);
    ~CRecoverySlot();
    CRecoverySlot(const CRecoverySlot&) = delete;
    CRecoverySlot& operator=(const CRecoverySlot&) = delete;

    int Slot() const { return m_slot; }
    // The slot's copy; empty without a slot.
    std::string CopyPath() const;
    // Records the name of the document whose copy was just written.
    void SetDocumentName(const std::string& name);

    // "Temp.mvr" for slot 1, "Temp-2.mvr" for 2… in the folder.
    static std::string CopyPath(const std::string& folder, int slot);
    static std::string LockPath(const std::string& folder, int slot);
    // The settings value of the slot: "copie", "copie-2"…
    static std::string StateKey(int slot);
    // Whether the path names the copy of one of the slots of the folder.
    static bool IsCopyPath(const std::string& folder, const std::string& path);

private:
    std::string m_folder;
    int m_slot = 0;
    int m_fd = -1;
};

// The slot of the running application, reached by the document when it writes its copy; null outside the
// application. The caller keeps ownership.
void SetAppRecoverySlot(CRecoverySlot* slot);
// When the copy at that path is the one of the application's slot: records the document's name there.
void RecordRecoveryDocument(const std::string& copyPath, const std::string& documentName);

inline constexpr const char* kRecoverySection = "util";
inline constexpr const char* kRecoveryRunning = "en cours";
inline constexpr const char* kRecoveryNone = "aucune";

// A copy found at start, written by a run that did not end and that no running program holds.
struct RecoveryCopy {
    int slot = 0;
    std::string path;
    std::string documentName; // as the run that wrote it recorded it; empty when unknown
    std::string signature;    // FileSignature of the copy when it was found
};

// The copies of the folder left behind by runs that never reached their exit: their slot is held by no
// running program (ownSlot, held by the caller, counts as free), the copy is there, and its state in the
// profile is neither its signature nor missing. A slot without any state (a folder older than these
// states) counts as left behind only for slot 1 and when legacyUnended says the last run did not end. Own
// slot first, then by slot.
std::vector<RecoveryCopy> LeftBehindRecoveryCopies(const std::string& folder, int ownSlot,
                                                   const Profile& profile, bool legacyUnended = false);

// After a copy of another slot was offered: stores its signature as the slot's state (through store, with the
// key in kRecoverySection), so that it is not offered again, unless a running program has taken the slot
// since. False when one has.
using RecoveryStateStore = std::function<void(const std::string& key, const std::string& value)>;
bool MarkRecoveryCopyOffered(const std::string& folder, const RecoveryCopy& copy,
                             const RecoveryStateStore& store);
