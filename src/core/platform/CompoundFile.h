#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The container of saved documents: an OLE compound file whose root holds the stream "Contents" (the
// document's archive) and one storage per embedded item. An embedded item is kept as opaque bytes in the
// stream "Contents" of its own storage; nothing in it is ever interpreted or run.
struct CompoundItem {
    std::string name; // the storage name: 1 to 31 characters, none of / \ : !
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const CompoundItem&, const CompoundItem&) = default;
};

struct DocumentFileContents {
    std::vector<std::uint8_t> archive;
    std::vector<CompoundItem> items;
    bool compound = false; // false for a plain archive such as the automatic save copy
};

// True when the bytes begin as a compound file does; any other file is read as a plain archive.
bool IsCompoundFile(std::span<const std::uint8_t> bytes);
// The library that reads and writes compound files is loaded on the first of them, not at start-up. This
// loads it now; when it cannot be loaded it raises CFileException saying so in French (fileName goes into
// the exception), as every function below does in that case.
void LoadCompoundFileLibrary(const std::string& fileName);

// The bytes of a compound file. Raises CFileException for an invalid or duplicated item name.
std::vector<std::uint8_t> BuildCompoundFile(std::span<const std::uint8_t> archive,
                                            const std::vector<CompoundItem>& items);
// Writes it atomically (see WriteFileAtomic).
void WriteCompoundFile(const std::string& path, std::span<const std::uint8_t> archive,
                       const std::vector<CompoundItem>& items);

// A compound file gives its "Contents" stream (name compared without case) and its items; any other file is
// a plain archive whose whole bytes are the archive. A compound file without "Contents", or a damaged one,
// raises CFileException; fileName is used in messages.
DocumentFileContents ParseDocumentFile(std::span<const std::uint8_t> bytes, const std::string& fileName);
DocumentFileContents ReadDocumentFile(const std::string& path);
