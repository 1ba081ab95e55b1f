#pragma once

#include "core/calculator/AgContents.h"
#include "core/calculator/AgMapBase.h"
#include "core/calculator/AgStack.h"
#include "core/calculator/AgString.h"

#include <cstddef>
#include <memory>
#include <string_view>

// Names numbered in order of first appearance: the name table of a frame and the field names of a
// structure. Copies share one body until a name is added through one of them.
class AgIndexedNameMap {
public:
    AgIndexedNameMap();
    // Each name added unless already present, so a repeated name keeps its first index.
    explicit AgIndexedNameMap(const AgContainerContents<AgString>& names);

    // The existing index, or the next one (the current number of names).
    int LookupOrAdd(const AgString& name);
    // The index, or -1.
    int Find(std::string_view name) const;

    std::size_t Size() const { return m_body->names.Size(); }
    const AgString& NameAt(std::size_t i) const { return m_body->names.At(i); }

    bool SharesBodyWith(const AgIndexedNameMap& other) const { return m_body == other.m_body; }

private:
    struct Body {
        AgMapBase map;
        AgStack<AgString> names;
    };

    std::shared_ptr<Body> m_body;
};
