/*
 * Keeps text in a reference-counted body that copies share until one of them changes. The changing
 * methods first call MakePrivate to get a body of their own, then Reserve if room is short, and
 * write last. After each append the length and the closing zero are updated together, because Text
 * hands the buffer out as a C string.
 */
#include "core/calculator/AgString.h"

#include <cstring>
#include <functional>

AgString::AgString(std::string_view text) {
    if (text.empty()) return;
    m_body = MakeBody(text.size());
    std::memcpy(m_body->buffer.get(), text.data(), text.size());
    m_body->length = text.size();
    m_body->buffer[text.size()] = '\0';
}

AgString AgString::WithCapacity(std::size_t capacity) {
    AgString s;
    s.m_body = MakeBody(capacity);
    return s;
}

std::shared_ptr<AgString::Body> AgString::MakeBody(std::size_t capacity) {
    auto body = std::make_shared<Body>();
    body->capacity = capacity;
    body->buffer = std::make_unique<char[]>(capacity + 1);
    body->buffer[0] = '\0';
    return body;
}

void AgString::MakePrivate() {
    if (!m_body) {
        m_body = MakeBody(kDefaultCapacity);
        return;
    }
    // A count of 1 means no other string sees this body, so it can be changed in place.
    if (m_body.use_count() == 1) return;
    auto copy = MakeBody(m_body->capacity);
    std::memcpy(copy->buffer.get(), m_body->buffer.get(), m_body->length + 1);
    copy->length = m_body->length;
    m_body = std::move(copy);
}

void AgString::Reserve(std::size_t capacity) {
    // Needs an existing body and a capacity no smaller than its length; the +1 below carries the
    // closing zero along.
    auto grown = MakeBody(capacity);
    std::memcpy(grown->buffer.get(), m_body->buffer.get(), m_body->length + 1);
    grown->length = m_body->length;
    m_body = std::move(grown);
}

void AgString::SetAt(std::size_t i, char c) {
    MakePrivate();
    m_body->buffer[i] = c;
}

void AgString::PushChar(char c) {
    MakePrivate();
    if (m_body->length >= m_body->capacity)
        Reserve(m_body->capacity ? m_body->capacity * 2 : kDefaultCapacity);
    m_body->buffer[m_body->length++] = c;
    m_body->buffer[m_body->length] = '\0';
}

void AgString::Append(std::string_view text) {
    const std::size_t n = Length() + text.size();
    if (n == 0 || text.empty()) return;
    std::shared_ptr<Body> keepAlive; // when the text is a view of this very string
    // The extra reference lifts the use count to at least 2, so MakePrivate copies and the old
    // bytes stay readable until the memcpy below.
    if (m_body && std::less_equal<const char*>()(m_body->buffer.get(), text.data()) &&
        std::less_equal<const char*>()(text.data(), m_body->buffer.get() + m_body->capacity))
        keepAlive = m_body;
    MakePrivate();
    if (n >= m_body->capacity) {
        std::size_t capacity = 1;
        // Stops at the first power of two above n: 20 gives 32, and 16 also gives 32.
        while (capacity <= n)
            capacity *= 2;
        Reserve(capacity);
    }
    std::memcpy(m_body->buffer.get() + m_body->length, text.data(), text.size());
    m_body->length = n;
    m_body->buffer[n] = '\0';
}
