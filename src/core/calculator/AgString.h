#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Byte string of the script interpreter (Windows-1252 bytes, not UTF-8). Copies share one body until a
// change is made through one of them (copy-on-write). An empty string owns no body until it grows.
class AgString {
public:
    static constexpr std::size_t kDefaultCapacity = 16;

    AgString() = default;
    explicit AgString(std::string_view text);
    AgString(const char* text) : AgString(std::string_view(text ? text : "")) {}
    static AgString WithCapacity(std::size_t capacity);

    std::size_t Length() const { return m_body ? m_body->length : 0; }
    std::size_t Capacity() const { return m_body ? m_body->capacity : kDefaultCapacity; }
    bool Empty() const { return Length() == 0; }
    // Null for an empty string, as callers of the interpreter expect; otherwise zero-terminated.
    const char* Text() const { return Empty() ? nullptr : m_body->buffer.get(); }
    std::string_view View() const {
        return Empty() ? std::string_view() : std::string_view(m_body->buffer.get(), m_body->length);
    }
    std::string Str() const { return std::string(View()); }
    char At(std::size_t i) const { return m_body->buffer[i]; }

    void SetAt(std::size_t i, char c);
    void PushChar(char c);
    void Append(std::string_view text);
    void Append(const char* text, std::size_t count) { Append(std::string_view(text, count)); }

    bool SharesBodyWith(const AgString& other) const { return m_body && m_body == other.m_body; }
    long UseCount() const { return m_body.use_count(); }

    friend bool operator==(const AgString& a, const AgString& b) { return a.View() == b.View(); }

private:
    struct Body {
        std::size_t capacity = 0;
        std::unique_ptr<char[]> buffer; // capacity + 1 bytes, always zero-terminated
        std::size_t length = 0;
    };

    static std::shared_ptr<Body> MakeBody(std::size_t capacity);
    void MakePrivate();
    void Reserve(std::size_t capacity);

    std::shared_ptr<Body> m_body;
};
