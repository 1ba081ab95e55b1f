#pragma once

#include "core/platform/Exceptions.h"
#include "core/platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

// The byte format of the class library's archives: little-endian numbers, counted Windows-1252 texts,
// counts with an escape, and object tags that name each class once and then refer to it by index.
// A storing archive fills a byte buffer; a loading archive reads a byte buffer and checks every count,
// length and index against what is left, so a damaged file raises CArchiveException and nothing else.
//
// Objects are owned by exactly one container: a loaded back reference to an object already read would
// share it, so it is refused (class back references are the normal case and are accepted).
class CArchive {
public:
    enum class Mode { store, load };

    // A storing archive.
    CArchive();
    // A loading archive over bytes that must outlive it.
    explicit CArchive(std::span<const std::uint8_t> bytes);
    // A loading archive that keeps the bytes.
    explicit CArchive(std::vector<std::uint8_t>&& bytes);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == Mode::store; }
    bool IsLoading() const { return m_mode == Mode::load; }

    // Used in messages only.
    void SetFileName(std::string name) { m_fileName = std::move(name); }
    const std::string& GetFileName() const { return m_fileName; }

    // Storing side: the bytes written so far.
    const std::vector<std::uint8_t>& Buffer() const { return m_out; }
    std::vector<std::uint8_t> TakeBuffer() { return std::move(m_out); }
    // Loading side.
    std::size_t BytesLeft() const { return m_in.size() - m_pos; }
    std::size_t Position() const { return IsStoring() ? m_out.size() : m_pos; }

    void Write(const void* data, std::size_t n);
    void Read(void* data, std::size_t n);

    // clang-format off
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    CArchive& operator<<(T value) {
        checkStoring();
        Write(&value, sizeof(T));  // the targets are little-endian, as the format
        return *this;
    }
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    CArchive& operator>>(T& value) {
        checkLoading();
        Read(&value, sizeof(T));
        return *this;
    }
    // clang-format on
    // A bool has no single archive form (BOOL is 4 bytes, BYTE 1): say which.
    CArchive& operator<<(bool) = delete;
    CArchive& operator>>(bool&) = delete;

    // Texts: UTF-8 in memory, Windows-1252 in the archive.
    CArchive& operator<<(const std::string& text);
    CArchive& operator<<(const char* text) { return *this << std::string(text); }
    CArchive& operator>>(std::string& text);
    void WriteString(const std::string& text) { *this << text; }
    std::string ReadString();

    // Counts: 2 bytes, or 0xFFFF and 4 bytes.
    void WriteCount(std::size_t count);
    // A count whose items (each at least minItemBytes long) cannot fit in what is left raises badLength.
    std::uint32_t ReadCount(std::size_t minItemBytes = 1);

    void WriteStringList(const std::vector<std::string>& list);
    std::vector<std::string> ReadStringList();

    // Object references.
    void WriteObject(const CObject* object);
    // An object held by value, which no other reference in the archive can name: the same bytes as WriteObject
    // writes for a first occurrence, without remembering its address (a curve's thousands of points).
    void WriteUnsharedObject(const CObject& object);
    // Null for the null tag. With a requested class, an object of another class raises badClass.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass* requested = nullptr);
    template <typename T> std::unique_ptr<T> ReadObjectAs() {
        auto object = ReadObject(T::StaticRuntimeClass());
        return std::unique_ptr<T>(static_cast<T*>(object.release()));
    }
    // The one place a back reference is accepted: a reference to one of the objects the caller names (objects
    // it read from this archive and still owns) is given back in reference, with a null result; a reference
    // to any other object is refused as ReadObject refuses every one.
    std::unique_ptr<CObject> ReadObjectOrReference(const CRuntimeClass* requested,
                                                   std::initializer_list<const CObject*> permis,
                                                   const CObject*& reference);
    void WriteClass(const CRuntimeClass* rc);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr);
    // Schema of the class of the object being read.
    unsigned GetObjectSchema() const { return m_objectSchema; }

    // Raises the archive error for a reader's own consistency check.
    [[noreturn]] void Fail(CArchiveException::Cause cause, const std::string& detail = {}) const;

    static constexpr std::uint16_t kNullTag = 0x0000;
    static constexpr std::uint16_t kNewClassTag = 0xFFFF;
    static constexpr std::uint16_t kClassTag = 0x8000;
    static constexpr std::uint16_t kBigObjectTag = 0x7FFF;
    static constexpr std::uint32_t kBigClassTag = 0x80000000;
    static constexpr std::uint32_t kMaxMapCount = 0x3FFFFFFE;
    static constexpr std::size_t kMaxClassNameLength = 64;

private:
    void checkStoring() const;
    void checkLoading() const;
    void writeIndex(std::uint32_t index, std::uint32_t bigFlag, std::uint16_t smallFlag);
    const CRuntimeClass* readClassTag(const CRuntimeClass* requested, std::uint32_t* objectTag,
                                      unsigned* schema);
    std::uint32_t nextMapIndex();

    Mode m_mode;
    std::string m_fileName;
    std::vector<std::uint8_t> m_out;
    std::vector<std::uint8_t> m_owned;
    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
    unsigned m_objectSchema = 0xFFFF;
    int m_depth = 0;
    static constexpr int kMaxDepth = 200; // a hostile file must not exhaust the stack

    // One numbering of classes and objects across the archive; index 0 is the null reference.
    std::uint32_t m_mapCount = 1;
    std::unordered_map<const void*, std::uint32_t> m_storeMap;
    struct LoadEntry {
        const CRuntimeClass* rc = nullptr; // a class entry; null for an object entry
        unsigned schema = 0;
        const CObject* object = nullptr; // an object entry: the object read (compared, never reached)
    };
    std::vector<LoadEntry> m_loadArray;
};
