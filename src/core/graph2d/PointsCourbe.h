#pragma once

#include "core/graph2d/DoublePoint.h"
#include "core/platform/Archive.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <deque>
#include <memory>

// The points of a polyline, held by value in blocks: a curve of several thousand points would otherwise cost
// one allocation per point, and one growing array would be copied and grown into fresh pages as the curve is
// filled. The interface is that of the owned arrays of the graph records (walking it gives pointers,
// elements are never null) and the archive form is theirs, so files are unchanged.
class CPointsCourbe {
public:
    template <class Point, class Base> class Iterateur {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Point*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Point*;

        Iterateur() = default;
        explicit Iterateur(Base it) : m_it(it) {}
        Point* operator*() const { return &*m_it; }
        Iterateur& operator++() {
            ++m_it;
            return *this;
        }
        Iterateur operator++(int) {
            Iterateur copie = *this;
            ++m_it;
            return copie;
        }
        bool operator==(const Iterateur& autre) const { return m_it == autre.m_it; }

    private:
        Base m_it{};
    };
    using iterator = Iterateur<CDoublePoint, std::deque<CDoublePoint>::iterator>;
    using const_iterator = Iterateur<const CDoublePoint, std::deque<CDoublePoint>::const_iterator>;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetSize(); }

    // Null outside the array.
    CDoublePoint* GetAt(int index) {
        return IsValidIndex(index) ? &m_items[static_cast<std::size_t>(index)] : nullptr;
    }
    const CDoublePoint* GetAt(int index) const {
        return IsValidIndex(index) ? &m_items[static_cast<std::size_t>(index)] : nullptr;
    }
    CDoublePoint& operator[](int index) { return m_items.at(static_cast<std::size_t>(index)); }
    const CDoublePoint& operator[](int index) const { return m_items.at(static_cast<std::size_t>(index)); }

    CDoublePoint& Add(double x, double y) { return m_items.emplace_back(x, y); }
    CDoublePoint& Add(std::unique_ptr<CDoublePoint> item) { return m_items.emplace_back(*item); }
    CDoublePoint& InsertAt(int index, std::unique_ptr<CDoublePoint> item) {
        return *m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), *item);
    }
    // Takes the element out as an object of its own; null outside the array.
    std::unique_ptr<CDoublePoint> Detach(int index) {
        if (!IsValidIndex(index)) return nullptr;
        const auto pos = m_items.begin() + static_cast<std::ptrdiff_t>(index);
        auto item = std::make_unique<CDoublePoint>(*pos);
        m_items.erase(pos);
        return item;
    }
    void RemoveAt(int index) { Detach(index); }
    void RemoveAll() { m_items.clear(); }

    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    // A count, then every point as a tagged object, as the owned arrays write them.
    void Serialize(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteCount(m_items.size());
            for (const auto& item : m_items)
                ar.WriteUnsharedObject(item);
        } else {
            std::deque<CDoublePoint> items;
            const std::uint32_t count = ar.ReadCount(2); // every element takes at least a 2-byte tag
            for (std::uint32_t i = 0; i < count; ++i) {
                // A null entry carries nothing; it is dropped rather than kept as a hole.
                if (auto item = ar.ReadObjectAs<CDoublePoint>()) items.push_back(*item);
            }
            m_items.swap(items);
        }
    }

private:
    std::deque<CDoublePoint> m_items;
};
