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

// Replaces the file by the given bytes through a temporary file in the same folder (".name.<random>.tmp",
// locked while it is written) that is flushed to disk and then renamed over the target. On any failure (a
// full disk included) the old file is untouched, the temporary file removed, and CFileException raised
// with the reason in French. Stale temporary files of the folder are removed first.
void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

// What a file is now: device, inode, size, modification and change times. Any write, replacement or removal
// gives another text; empty when there is no such file.
std::string FileSignature(const std::string& path);

// Removes what a save killed during its write left in the folder: files named as WriteFileAtomic names its
// temporary files, older than this process and not locked by a writer. Nothing else is ever touched, and
// a file that cannot be removed is left. Returns how many were removed.
int RemoveStaleTempFiles(const std::string& folder);
// Whether a file name has the form of WriteFileAtomic's temporary files.
bool IsAtomicTempName(const std::string& fileName);
