#include "core/platform/Archive.h"

#include "core/platform/Win1252.h"

#include <cstring>

namespace {
std::string causeText(CArchiveException::Cause cause) {
    switch (cause) {
    case CArchiveException::Cause::readOnly:
        return "Tentative d'écriture dans une archive ouverte en lecture";
    case CArchiveException::Cause::writeOnly:
        return "Tentative de lecture dans une archive ouverte en écriture";
    case CArchiveException::Cause::endOfFile:
        return "Fin de fichier inattendue";
    case CArchiveException::Cause::badIndex:
        return "Référence d'objet invalide dans le fichier";
    case CArchiveException::Cause::badClass:
        return "Classe inconnue ou inattendue dans le fichier";
    case CArchiveException::Cause::badSchema:
        return "Version de classe inconnue dans le fichier";
    case CArchiveException::Cause::badLength:
        return "Longueur ou nombre d'éléments incohérent dans le fichier";
    case CArchiveException::Cause::generic:
        break;
    }
    return "Format de fichier invalide";
}
} // namespace

CArchiveException::CArchiveException(Cause cause, const std::string& detail)
    : CException(detail.empty() ? causeText(cause) : causeText(cause) + " : " + detail), m_cause(cause) {}

CArchive::CArchive() : m_mode(Mode::store) {}

CArchive::CArchive(std::span<const std::uint8_t> bytes) : m_mode(Mode::load), m_in(bytes) {
    m_loadArray.emplace_back(); // index 0: null
}

CArchive::CArchive(std::vector<std::uint8_t>&& bytes) : m_mode(Mode::load), m_owned(std::move(bytes)) {
    m_in = m_owned;
    m_loadArray.emplace_back();
}

void CArchive::Fail(CArchiveException::Cause cause, const std::string& detail) const {
    throw CArchiveException(cause, detail.empty() ? m_fileName : detail);
}

void CArchive::checkStoring() const {
    if (!IsStoring()) Fail(CArchiveException::Cause::readOnly);
}

void CArchive::checkLoading() const {
    if (!IsLoading()) Fail(CArchiveException::Cause::writeOnly);
}

void CArchive::Write(const void* data, std::size_t n) {
    checkStoring();
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_out.insert(m_out.end(), p, p + n);
}

void CArchive::Read(void* data, std::size_t n) {
    checkLoading();
    if (n > BytesLeft()) Fail(CArchiveException::Cause::endOfFile);
    if (n) std::memcpy(data, m_in.data() + m_pos, n);
    m_pos += n;
}

CArchive& CArchive::operator<<(const std::string& text) {
    const std::string bytes = Utf8ToWin1252(text);
    const std::size_t n = bytes.size();
    if (n < 0xFF) {
        *this << static_cast<std::uint8_t>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(n);
    } else {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF)
              << static_cast<std::uint32_t>(n);
    }
    Write(bytes.data(), n);
    return *this;
}

CArchive& CArchive::operator>>(std::string& text) {
    std::uint8_t b = 0;
    *this >> b;
    std::uint32_t n = b;
    if (b == 0xFF) {
        std::uint16_t w = 0;
        *this >> w;
        n = w;
        if (w == 0xFFFE) Fail(CArchiveException::Cause::badLength, "texte Unicode non pris en charge");
        if (w == 0xFFFF) *this >> n;
    }
    if (n > BytesLeft()) Fail(CArchiveException::Cause::endOfFile);
    std::string bytes(n, '\0');
    Read(bytes.data(), n);
    text = Win1252ToUtf8(bytes);
    return *this;
}

std::string CArchive::ReadString() {
    std::string text;
    *this >> text;
    return text;
}

void CArchive::WriteCount(std::size_t count) {
    if (count < 0xFFFF) {
        *this << static_cast<std::uint16_t>(count);
    } else {
        *this << static_cast<std::uint16_t>(0xFFFF) << static_cast<std::uint32_t>(count);
    }
}

std::uint32_t CArchive::ReadCount(std::size_t minItemBytes) {
    std::uint16_t w = 0;
    *this >> w;
    std::uint32_t n = w;
    if (w == 0xFFFF) *this >> n;
    if (minItemBytes == 0) minItemBytes = 1;
    if (n > BytesLeft() / minItemBytes) Fail(CArchiveException::Cause::badLength);
    return n;
}

void CArchive::WriteStringList(const std::vector<std::string>& list) {
    WriteCount(list.size());
    for (const auto& s : list)
        *this << s;
}

std::vector<std::string> CArchive::ReadStringList() {
    const std::uint32_t n = ReadCount(1);
    std::vector<std::string> list;
    list.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
        list.push_back(ReadString());
    return list;
}

std::uint32_t CArchive::nextMapIndex() {
    if (m_mapCount >= kMaxMapCount) Fail(CArchiveException::Cause::badIndex, "trop d'objets");
    return m_mapCount++;
}

void CArchive::writeIndex(std::uint32_t index, std::uint32_t bigFlag, std::uint16_t smallFlag) {
    if (index < kBigObjectTag) {
        *this << static_cast<std::uint16_t>(smallFlag | index);
    } else {
        *this << kBigObjectTag << static_cast<std::uint32_t>(bigFlag | index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* rc) {
    checkStoring();
    if (const auto it = m_storeMap.find(rc); it != m_storeMap.end()) {
        writeIndex(it->second, kBigClassTag, kClassTag);
        return;
    }
    const std::string name = rc->m_lpszClassName;
    *this << kNewClassTag << rc->m_wSchema << static_cast<std::uint16_t>(name.size());
    Write(name.data(), name.size());
    m_storeMap.emplace(rc, nextMapIndex());
}

void CArchive::WriteObject(const CObject* object) {
    checkStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    if (const auto it = m_storeMap.find(object); it != m_storeMap.end()) {
        writeIndex(it->second, 0, 0);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    m_storeMap.emplace(object, nextMapIndex());
    const_cast<CObject*>(object)->Serialize(*this); // storing never changes the object
}

void CArchive::WriteUnsharedObject(const CObject& object) {
    WriteClass(object.GetRuntimeClass());
    nextMapIndex();
    const_cast<CObject&>(object).Serialize(*this); // storing never changes the object
}

const CRuntimeClass* CArchive::readClassTag(const CRuntimeClass* requested, std::uint32_t* objectTag,
                                            unsigned* schemaOut) {
    checkLoading();
    std::uint16_t wTag = 0;
    *this >> wTag;
    std::uint32_t tag = 0;
    if (wTag == kBigObjectTag)
        *this >> tag;
    else
        tag = (static_cast<std::uint32_t>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);

    if (!(tag & kBigClassTag)) {
        if (!objectTag) Fail(CArchiveException::Cause::badIndex);
        *objectTag = tag;
        return nullptr;
    }

    const CRuntimeClass* rc = nullptr;
    unsigned schema = 0;
    if (wTag == kNewClassTag) {
        std::uint16_t wSchema = 0;
        std::uint16_t len = 0;
        *this >> wSchema >> len;
        if (len == 0 || len >= kMaxClassNameLength) Fail(CArchiveException::Cause::badClass);
        std::string name(len, '\0');
        Read(name.data(), len);
        rc = CRuntimeClass::FromName(name);
        if (!rc || !rc->m_pfnCreateObject) Fail(CArchiveException::Cause::badClass, name);
        if (rc->m_wSchema != wSchema) Fail(CArchiveException::Cause::badSchema, name);
        schema = wSchema;
        const std::uint32_t index = nextMapIndex();
        m_loadArray.resize(index + 1);
        m_loadArray[index] = {rc, schema};
    } else {
        const std::uint32_t index = tag & ~kBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].rc)
            Fail(CArchiveException::Cause::badIndex);
        rc = m_loadArray[index].rc;
        schema = m_loadArray[index].schema;
    }
    if (requested && !rc->IsDerivedFrom(requested))
        Fail(CArchiveException::Cause::badClass, rc->m_lpszClassName);
    *schemaOut = schema;
    return rc;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested) {
    unsigned schema = 0;
    const CRuntimeClass* rc = readClassTag(requested, nullptr, &schema);
    m_objectSchema = schema;
    return rc;
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass* requested) {
    const CObject* reference = nullptr;
    return ReadObjectOrReference(requested, {}, reference);
}

std::unique_ptr<CObject> CArchive::ReadObjectOrReference(const CRuntimeClass* requested,
                                                         std::initializer_list<const CObject*> permis,
                                                         const CObject*& reference) {
    reference = nullptr;
    std::uint32_t objectTag = 0;
    unsigned schema = 0;
    const CRuntimeClass* rc = readClassTag(requested, &objectTag, &schema);
    if (!rc) {
        if (objectTag == 0) return nullptr;
        // A back reference: valid indexes are refused too, since the object already has its owner, unless
        // the caller names that object as one it may designate twice.
        if (objectTag < m_loadArray.size() && !m_loadArray[objectTag].rc) {
            const CObject* cible = m_loadArray[objectTag].object;
            for (const CObject* p : permis)
                if (p && p == cible && (!requested || p->GetRuntimeClass()->IsDerivedFrom(requested))) {
                    reference = p;
                    return nullptr;
                }
        }
        Fail(CArchiveException::Cause::badIndex);
    }
    if (m_depth >= kMaxDepth) Fail(CArchiveException::Cause::badLength, "objets trop imbriqués");
    auto object = rc->CreateObject();
    const std::uint32_t index = nextMapIndex();
    m_loadArray.resize(index + 1); // an object entry (rc null)
    m_loadArray[index].object = object.get();
    const unsigned savedSchema = m_objectSchema;
    m_objectSchema = schema;
    ++m_depth;
    try {
        object->Serialize(*this);
    } catch (...) {
        --m_depth;
        throw;
    }
    --m_depth;
    m_objectSchema = savedSchema;
    return object;
}
