/*
 * Gives classes derived from CObject a static description that can be compared, walked to its
 * bases and looked up by name. The DECLARE macros add the description and the override returning
 * it to a class, and the IMPLEMENT macros define them in a source file. The serial variant also
 * supplies a factory and registers the class during static initialisation, which makes it
 * available to FromName.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CObject;

// What an archive needs to know of a class: its name (written in files), its schema number and a factory.
struct CRuntimeClass {
    const char* m_lpszClassName;
    std::uint16_t m_wSchema;
    std::unique_ptr<CObject> (*m_pfnCreateObject)(); // null for classes that are never read alone
    // Null ends the chain, as it does for CObject.
    const CRuntimeClass* m_pBaseClass;

    std::unique_ptr<CObject> CreateObject() const;
    // Compares addresses, not names, and a class counts as derived from itself.
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The serialisable class of that name, or null.
    static const CRuntimeClass* FromName(std::string_view name);
    // Stores the pointer, not a copy, so the description must outlive the registry; the macros
    // pass static members.
    static void Register(const CRuntimeClass* rc);
    static std::vector<const CRuntimeClass*> RegisteredClasses();
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    // The base version does nothing; derived classes override it to handle their own data.
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* rc) const { return GetRuntimeClass()->IsDerivedFrom(rc); }

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* StaticRuntimeClass() { return &classCObject; }

protected:
    // Protected, so that a bare CObject cannot be created or copied from outside, while derived
    // classes still can.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// clang-format off
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// A class with a runtime class but no factory (abstract bases).
#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static const CRuntimeClass class##class_name;                                                            \
    static const CRuntimeClass* StaticRuntimeClass() { return &class##class_name; }                          \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##class_name; }

// A class that archives can create by name.
#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static std::unique_ptr<CObject> CreateObject();

// Does not call Register, so FromName cannot find such a class, though IsKindOf works on it.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    const CRuntimeClass class_name::class##class_name{#class_name, 0xFFFF, nullptr,                          \
                                                      RUNTIME_CLASS(base_class_name)};

// Needs a default constructor for make_unique, and an unqualified class name because it is pasted
// into identifiers. The bool exists for its initialiser: the comma expression calls Register, then
// yields true. It follows the description it registers, so that the name is already set when
// Register reads it.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                                \
    std::unique_ptr<CObject> class_name::CreateObject() { return std::make_unique<class_name>(); }           \
    const CRuntimeClass class_name::class##class_name{#class_name, static_cast<std::uint16_t>(schema),       \
                                                      &class_name::CreateObject,                            \
                                                      RUNTIME_CLASS(base_class_name)};                      \
    namespace {                                                                                              \
    const bool molvariaRegistered##class_name =                                                              \
        (CRuntimeClass::Register(RUNTIME_CLASS(class_name)), true);                                          \
    }
// clang-format on
