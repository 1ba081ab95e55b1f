/*
 * Implements run-time class descriptions: walking base links, creating objects through a factory,
 * and finding a class by name in a registry filled through Register.
 */
#include "core/platform/Object.h"

#include "core/platform/Archive.h"

#include <cassert>
#include <map>

const CRuntimeClass CObject::classCObject{"CObject", 0xFFFF, nullptr, nullptr};

namespace {
// A local static is built on first use, so Register can run from static initialisers whatever
// their order between source files. The transparent std::less<> lets FromName search by
// string_view without building a string.
std::map<std::string, const CRuntimeClass*, std::less<>>& registry() {
    static std::map<std::string, const CRuntimeClass*, std::less<>> classes;
    return classes;
}
} // namespace

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* rc = this; rc; rc = rc->m_pBaseClass)
        if (rc == base) return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
    const auto& classes = registry();
    const auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

void CRuntimeClass::Register(const CRuntimeClass* rc) {
    // On a duplicate name, emplace keeps the first class registered.
    [[maybe_unused]] const bool inserted = registry().emplace(rc->m_lpszClassName, rc).second;
    assert(inserted && "two serialisable classes share one name");
}

std::vector<const CRuntimeClass*> CRuntimeClass::RegisteredClasses() {
    std::vector<const CRuntimeClass*> out;
    for (const auto& [name, rc] : registry())
        out.push_back(rc);
    return out;
}

void CObject::Serialize(CArchive&) {}
