/*
 * Numbers names through a map for lookup and a stack for order, both in one shared body.
 */
#include "core/calculator/AgIndexedNameMap.h"

AgIndexedNameMap::AgIndexedNameMap() : m_body(std::make_shared<Body>()) {}

AgIndexedNameMap::AgIndexedNameMap(const AgContainerContents<AgString>& names) : AgIndexedNameMap() {
    for (std::size_t i = 0; i < names.Size(); ++i)
        LookupOrAdd(names.At(i));
}

int AgIndexedNameMap::LookupOrAdd(const AgString& name) {
    if (const int* index = m_body->map.Find(name.View())) return *index;
    // Copied only once the name is known to be new, so looking up an existing name keeps the body
    // shared.
    if (m_body.use_count() > 1) m_body = std::make_shared<Body>(*m_body);
    // The size before the push is the new index: after two names, the third gets 2.
    const int index = static_cast<int>(m_body->names.Size());
    m_body->map.FindOrInsert(name) = index;
    m_body->names.Push(name);
    return index;
}

int AgIndexedNameMap::Find(std::string_view name) const {
    const int* index = m_body->map.Find(name);
    return index ? *index : -1;
}
