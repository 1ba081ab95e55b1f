#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Whole-file reads and writes for documents, the save copy and every file the program writes.

// Files read from outside are bounded: a larger file is refused rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} * 1024 * 1024;

// The whole file. Raises CFileException (with a French text) when the file is missing, unreadable, not a
// regular file or larger than maxBytes.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

// Replaces the file by the given bytes through a temporary file in the same folder (".molvaria.<random>.tmp",
// short so that any name the file system accepts can be written; locked while it is written) that is flushed
// to disk and then renamed over the target. A symbolic link is followed: the file it leads to is replaced and
// the link stays. A file without write permission is never replaced. On any failure (a full disk included)
// the old file is untouched, the temporary file removed, and CFileException raised with the reason in French.
// Stale temporary files of the folder are removed first.
void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

// The file a path leads to once every symbolic link of its last component is followed (the path itself when
// it is no link, or leads nowhere yet). Raises CFileException on a loop of links.
std::string ResolveFileLinks(const std::string& path);

// True when the path is an existing file that must not be replaced: it has no write permission at all, or
// this user may not write it. The bits count too because access() says yes to the super-user.
bool IsWriteProtected(const std::string& path);

// Tells other programs that a file is open here, and learns whether one of them has it open: every holder
// keeps a shared advisory lock on the file, which the system releases when the program ends, however it ends.
// Nothing is created beside the file, so read-only folders and shares work as before; where the file system
// has no such locks nothing is known and nothing is said.
class FileInUseLock {
public:
    enum class State { free, openElsewhere, unknown };
    FileInUseLock() = default;
    ~FileInUseLock() { Release(); }
    FileInUseLock(const FileInUseLock&) = delete;
    FileInUseLock& operator=(const FileInUseLock&) = delete;
    // Releases what was held, then announces the file; whether another program holds it too.
    State Take(const std::string& path);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// What a file is now: device, inode, size, modification and change times. Any write, replacement or removal
// gives another text; empty when there is no such file.
std::string FileSignature(const std::string& path);

// Removes what a save killed during its write left in the folder: files named as WriteFileAtomic names its
// temporary files, older than this process and not locked by a writer. Nothing else is ever touched, and
// a file that cannot be removed is left. Returns how many were removed.
int RemoveStaleTempFiles(const std::string& folder);
// Whether a file name has the form of WriteFileAtomic's temporary files.
bool IsAtomicTempName(const std::string& fileName);
