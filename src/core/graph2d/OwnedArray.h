#pragma once

#include "core/platform/Archive.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// An array that owns its elements, for the typed pointer arrays of the graph records. Copying copies
// every element, so a copy never shares anything with its source. Elements are never null.
template <class T> class COwnedArray {
public:
    using Items = std::vector<std::unique_ptr<T>>;

    COwnedArray() = default;
    COwnedArray(const COwnedArray& other) {
        m_items.reserve(other.m_items.size());
        for (const auto& item : other.m_items)
            m_items.push_back(std::make_unique<T>(*item));
    }
    COwnedArray& operator=(const COwnedArray& other) {
        if (this != &other) {
            COwnedArray copy(other);
            m_items.swap(copy.m_items);
        }
        return *this;
    }
    COwnedArray(COwnedArray&&) noexcept = default;
    COwnedArray& operator=(COwnedArray&&) noexcept = default;
    ~COwnedArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetSize(); }

    // Null outside the array.
    T* GetAt(int index) {
        return IsValidIndex(index) ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
    }
    const T* GetAt(int index) const {
        return IsValidIndex(index) ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
    }
    T& operator[](int index) { return *m_items.at(static_cast<std::size_t>(index)); }
    const T& operator[](int index) const { return *m_items.at(static_cast<std::size_t>(index)); }

    T& Add(std::unique_ptr<T> item) {
        m_items.push_back(std::move(item));
        return *m_items.back();
    }
    T& InsertAt(int index, std::unique_ptr<T> item) {
        const auto pos = m_items.begin() + static_cast<std::ptrdiff_t>(index);
        return **m_items.insert(pos, std::move(item));
    }
    // Takes the element out without deleting it; null outside the array.
    std::unique_ptr<T> Detach(int index) {
        if (!IsValidIndex(index)) return nullptr;
        const auto pos = m_items.begin() + static_cast<std::ptrdiff_t>(index);
        std::unique_ptr<T> item = std::move(*pos);
        m_items.erase(pos);
        return item;
    }
    void RemoveAt(int index) { Detach(index); }
    void RemoveAll() { m_items.clear(); }

    typename Items::iterator begin() { return m_items.begin(); }
    typename Items::iterator end() { return m_items.end(); }
    typename Items::const_iterator begin() const { return m_items.begin(); }
    typename Items::const_iterator end() const { return m_items.end(); }

    // The class library's object array form: a count, then every element as a tagged object.
    void Serialize(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteCount(m_items.size());
            for (const auto& item : m_items)
                ar.WriteObject(item.get());
        } else {
            Items items;
            const std::uint32_t count = ar.ReadCount(2); // every element takes at least a 2-byte tag
            items.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                // A null entry carries nothing; it is dropped rather than kept as a hole.
                if (auto item = ar.ReadObjectAs<T>()) items.push_back(std::move(item));
            }
            m_items.swap(items);
        }
    }

private:
    Items m_items;
};
