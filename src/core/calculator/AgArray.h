#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

// Array of fixed length made once (elements of a script vector, field values of an instance, parameter
// names of a function). Copies share one body until a change is made through one of them; a private
// copy copies the elements, so nested shared bodies are shared again, not duplicated.
template <class T> class AgArray {
public:
    AgArray() = default;
    explicit AgArray(std::size_t count) {
        if (count) m_body = std::make_shared<std::vector<T>>(count);
    }
    explicit AgArray(std::vector<T> items) {
        if (!items.empty()) m_body = std::make_shared<std::vector<T>>(std::move(items));
    }

    std::size_t Size() const { return m_body ? m_body->size() : 0; }
    const T& At(std::size_t i) const {
        assert(i < Size());
        return (*m_body)[i];
    }
    T& At(std::size_t i) {
        MakePrivate();
        assert(i < Size());
        return (*m_body)[i];
    }

    bool SharesBodyWith(const AgArray& other) const { return m_body && m_body == other.m_body; }
    bool Shared() const { return m_body && m_body.use_count() > 1; }

private:
    void MakePrivate() {
        if (m_body && m_body.use_count() > 1) m_body = std::make_shared<std::vector<T>>(*m_body);
    }

    std::shared_ptr<std::vector<T>> m_body;
};
