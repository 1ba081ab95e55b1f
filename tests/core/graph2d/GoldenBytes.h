#pragma once

#include "core/platform/ArchiveBytes.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace golden {

using Bytes = std::vector<std::uint8_t>;

// Builds the bytes an archive must hold, written out item by item in the file order, so that the
// expected bytes do not come from the code under test. Texts must be ASCII or given in Windows-1252.
class Builder {
public:
    Builder& i32(std::int32_t v) { return raw(&v, 4); }
    Builder& u32(std::uint32_t v) { return raw(&v, 4); }
    Builder& u16(std::uint16_t v) { return raw(&v, 2); }
    Builder& f64(double v) { return raw(&v, 8); }
    Builder& text(const std::string& win1252) {
        // Short texts only: one length byte.
        m_bytes.push_back(static_cast<std::uint8_t>(win1252.size()));
        return raw(win1252.data(), win1252.size());
    }
    Builder& count(std::uint16_t n) { return u16(n); }
    // The class library's arrays of doubles and of texts: a count, then the elements.
    Builder& doubles(std::initializer_list<double> values) {
        count(static_cast<std::uint16_t>(values.size()));
        for (double v : values)
            f64(v);
        return *this;
    }
    Builder& doubles(const std::vector<double>& values) {
        count(static_cast<std::uint16_t>(values.size()));
        for (double v : values)
            f64(v);
        return *this;
    }
    Builder& texts(const std::vector<std::string>& values) {
        count(static_cast<std::uint16_t>(values.size()));
        for (const auto& v : values)
            text(v);
        return *this;
    }
    Builder& texts(std::initializer_list<std::string> values) {
        count(static_cast<std::uint16_t>(values.size()));
        for (const auto& v : values)
            text(v);
        return *this;
    }
    // The first object of a class: the new-class tag, the schema and the name.
    Builder& newClass(const std::string& name, std::uint16_t schema = 1) {
        u16(0xFFFF).u16(schema).u16(static_cast<std::uint16_t>(name.size()));
        return raw(name.data(), name.size());
    }
    // A further object of the class numbered index in the archive.
    Builder& classRef(std::uint16_t index) { return u16(static_cast<std::uint16_t>(0x8000 | index)); }
    Builder& bytes(const Bytes& b) {
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return *this;
    }
    const Bytes& get() const { return m_bytes; }

private:
    Builder& raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }
    Bytes m_bytes;
};

// Reads the bytes into a fresh object and checks that everything was consumed.
template <class T> T load(const Bytes& bytes) {
    T object;
    CArchive ar(bytes);
    object.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    return object;
}

// Write, read, write again: the same bytes.
template <class T> void expectRoundTrip(const T& object) {
    const Bytes first = ArchiveBytes(object);
    const Bytes second = ArchiveBytes(load<T>(first));
    EXPECT_EQ(first, second);
}

// Every proper prefix of a valid archive is refused with the archive's exception.
template <class T> void expectEveryTruncationRefused(const Bytes& bytes) {
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        T object;
        CArchive ar(part);
        EXPECT_THROW(object.Serialize(ar), CArchiveException);
    }
}

} // namespace golden
