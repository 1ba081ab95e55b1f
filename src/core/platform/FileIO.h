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

// Replaces the file by the given bytes through a temporary file in the same folder that is flushed to disk
// and then renamed over the target. On any failure (a full disk included) the old file is untouched, the
// temporary file removed, and CFileException raised.
void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
