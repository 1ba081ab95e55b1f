#include "core/platform/CompoundFile.h"

#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/SharedLibrary.h"

#include <algorithm>
#include <array>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <memory>
#include <mutex>

// Not linked: the headers give the types, the functions come from the library opened on the first
// compound file (with GObject and GLib behind it), which spares every start its chain of libraries.
#ifndef MOLVARIA_GSF_SONAME
#error "MOLVARIA_GSF_SONAME names the runtime file of libgsf (set by the build)"
#endif

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr const char* kContents = "Contents";
constexpr std::size_t kMaxItems = 10000;

// The members are named after the functions they hold, so that calls read as in the library's manual.
struct Gsf {
#define MOLVARIA_GSF_FUNCTIONS(X)                                                                            \
    X(gsf_init)                                                                                              \
    X(gsf_input_memory_new)                                                                                  \
    X(gsf_input_size)                                                                                        \
    X(gsf_input_read)                                                                                        \
    X(gsf_infile_get_type)                                                                                   \
    X(gsf_infile_msole_new)                                                                                  \
    X(gsf_infile_num_children)                                                                               \
    X(gsf_infile_name_by_index)                                                                              \
    X(gsf_infile_child_by_index)                                                                             \
    X(gsf_output_memory_new)                                                                                 \
    X(gsf_output_memory_get_bytes)                                                                           \
    X(gsf_output_size)                                                                                       \
    X(gsf_output_write)                                                                                      \
    X(gsf_output_close)                                                                                      \
    X(gsf_outfile_get_type)                                                                                  \
    X(gsf_outfile_msole_new)                                                                                 \
    X(gsf_outfile_new_child)                                                                                 \
    X(g_object_unref)                                                                                        \
    X(g_type_check_instance_is_a)                                                                            \
    X(g_error_free)                                                                                          \
    X(g_log_set_handler)                                                                                     \
    X(g_utf8_strlen)                                                                                         \
    X(g_utf8_validate)
#define MOLVARIA_GSF_MEMBER(name) decltype(&::name) name = nullptr;
    MOLVARIA_GSF_FUNCTIONS(MOLVARIA_GSF_MEMBER)
#undef MOLVARIA_GSF_MEMBER
};

Gsf gGsf;

SharedLibrary& gsfLibrary() {
#define MOLVARIA_GSF_BIND(name) SharedLibrary::Bind(#name, gGsf.name),
    static SharedLibrary library(MOLVARIA_GSF_SONAME,
                                 "les documents ne peuvent être ni ouverts ni enregistrés",
                                 {MOLVARIA_GSF_FUNCTIONS(MOLVARIA_GSF_BIND)});
#undef MOLVARIA_GSF_BIND
    return library;
}

// The library, loaded and initialised once for all threads; CFileException when it cannot be loaded.
const Gsf& gsf(const std::string& fileName) {
    static std::once_flag once;
    if (!gsfLibrary().Load())
        throw CFileException(CFileException::Cause::generic, fileName, gsfLibrary().Error());
    std::call_once(once, [] {
        gGsf.gsf_init();
        // A damaged file makes the reader's internal checks complain on stderr; the failure itself is
        // reported to the user through the exception.
        gGsf.g_log_set_handler(
            "libgsf:msole", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
    return gGsf;
}

struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object) gGsf.g_object_unref(object);
    }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectUnref>;

// As GLib's ASCII folding: only A to Z change.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (asciiLower(*a) != asciiLower(*b)) return false;
    return *a == *b;
}

[[noreturn]] void damaged(const std::string& fileName) {
    throw CFileException(CFileException::Cause::generic, fileName,
                         "Le fichier « " + fileName + " » est endommagé : il ne peut pas être lu");
}

bool validItemName(const Gsf& g, const std::string& name) {
    const glong length = g.g_utf8_strlen(name.c_str(), -1);
    return !name.empty() && g.g_utf8_validate(name.c_str(), -1, nullptr) && length <= 31 &&
           name.find_first_of("/\\:!") == std::string::npos && !equalsNoCase(name.c_str(), kContents);
}

// The checks GLib's type macros make, through the loaded functions.
bool isInfile(const Gsf& g, GsfInput* object) {
    return g.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(object), g.gsf_infile_get_type());
}
bool isOutfile(const Gsf& g, GsfOutput* object) {
    return g.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(object), g.gsf_outfile_get_type());
}

void writeStream(const Gsf& g, GsfOutfile* parent, const char* name, std::span<const std::uint8_t> bytes) {
    GPtr<GsfOutput> stream(g.gsf_outfile_new_child(parent, name, FALSE));
    if (!stream)
        throw CFileException(CFileException::Cause::generic, {},
                             "Impossible de créer le flux " + std::string(name));
    // gsf_output_write refuses an empty write; an empty stream is simply closed.
    if (!bytes.empty() && !g.gsf_output_write(stream.get(), bytes.size(), bytes.data()))
        throw CFileException(CFileException::Cause::generic, {},
                             "Impossible d'écrire le flux " + std::string(name));
    g.gsf_output_close(stream.get());
}

std::vector<std::uint8_t> readStream(const Gsf& g, GsfInput* input, std::size_t bound,
                                     const std::string& fileName) {
    const gsf_off_t size = g.gsf_input_size(input);
    if (size < 0 || static_cast<std::uint64_t>(size) > bound) damaged(fileName);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1 << 20);
        if (!g.gsf_input_read(input, chunk, bytes.data() + done)) damaged(fileName);
        done += chunk;
    }
    return bytes;
}

bool isStorage(const Gsf& g, GsfInput* child) {
    return isInfile(g, child) && g.gsf_infile_num_children(reinterpret_cast<GsfInfile*>(child)) >= 0;
}

} // namespace

bool IsCompoundFile(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

void LoadCompoundFileLibrary(const std::string& fileName) {
    gsf(fileName);
}

std::vector<std::uint8_t> BuildCompoundFile(std::span<const std::uint8_t> archive,
                                            const std::vector<CompoundItem>& items) {
    const Gsf& g = gsf({});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& name = items[i].name;
        const bool duplicate =
            std::any_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const CompoundItem& o) { return equalsNoCase(o.name.c_str(), name.c_str()); });
        if (!validItemName(g, name) || duplicate)
            throw CFileException(CFileException::Cause::badPath, {},
                                 "Nom d'élément incorporé invalide : « " + name + " »");
    }

    GPtr<GsfOutput> memory(g.gsf_output_memory_new());
    {
        GPtr<GsfOutfile> ole(g.gsf_outfile_msole_new(memory.get()));
        if (!ole)
            throw CFileException(CFileException::Cause::generic, {},
                                 "Impossible de créer le fichier composé");
        writeStream(g, ole.get(), kContents, archive);
        for (const auto& item : items) {
            GPtr<GsfOutput> storage(g.gsf_outfile_new_child(ole.get(), item.name.c_str(), TRUE));
            if (!storage || !isOutfile(g, storage.get()))
                throw CFileException(CFileException::Cause::generic, {},
                                     "Impossible de créer le stockage " + item.name);
            writeStream(g, reinterpret_cast<GsfOutfile*>(storage.get()), kContents, item.bytes);
            g.gsf_output_close(storage.get());
        }
        if (!g.gsf_output_close(reinterpret_cast<GsfOutput*>(ole.get())))
            throw CFileException(CFileException::Cause::generic, {},
                                 "Impossible de terminer le fichier composé");
    }
    const auto* data = g.gsf_output_memory_get_bytes(reinterpret_cast<GsfOutputMemory*>(memory.get()));
    const auto size = static_cast<std::size_t>(g.gsf_output_size(memory.get()));
    // Closing the compound file closed its sink too.
    return {data, data + size};
}

void WriteCompoundFile(const std::string& path, std::span<const std::uint8_t> archive,
                       const std::vector<CompoundItem>& items) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = BuildCompoundFile(archive, items);
    } catch (CFileException& e) {
        e.m_fileName = path;
        throw;
    }
    WriteFileAtomic(path, bytes);
}

DocumentFileContents ParseDocumentFile(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    DocumentFileContents contents;
    if (!IsCompoundFile(bytes)) {
        contents.archive.assign(bytes.begin(), bytes.end());
        return contents;
    }
    const Gsf& g = gsf(fileName);
    contents.compound = true;
    GPtr<GsfInput> input(g.gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
    GError* error = nullptr;
    GPtr<GsfInfile> ole(g.gsf_infile_msole_new(input.get(), &error));
    if (error) g.g_error_free(error);
    if (!ole) damaged(fileName);

    // No stream can hold more than the file itself.
    const std::size_t bound = bytes.size();
    const int count = g.gsf_infile_num_children(ole.get());
    if (count < 0 || static_cast<std::size_t>(count) > kMaxItems) damaged(fileName);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const char* name = g.gsf_infile_name_by_index(ole.get(), i);
        GPtr<GsfInput> child(g.gsf_infile_child_by_index(ole.get(), i));
        if (!name || !child) damaged(fileName);
        if (!isStorage(g, child.get())) {
            if (!found && equalsNoCase(name, kContents)) {
                contents.archive = readStream(g, child.get(), bound, fileName);
                found = true;
            }
            continue;
        }
        auto* storage = reinterpret_cast<GsfInfile*>(child.get());
        const int n = g.gsf_infile_num_children(storage);
        for (int j = 0; j < n; ++j) {
            const char* streamName = g.gsf_infile_name_by_index(storage, j);
            if (!streamName || !equalsNoCase(streamName, kContents)) continue;
            GPtr<GsfInput> stream(g.gsf_infile_child_by_index(storage, j));
            if (!stream) damaged(fileName);
            if (isStorage(g, stream.get())) continue;
            contents.items.push_back({name, readStream(g, stream.get(), bound, fileName)});
            break;
        }
    }
    if (!found)
        throw CFileException(CFileException::Cause::generic, fileName,
                             "Le fichier « " + fileName + " » ne contient pas de document Molvaria");
    return contents;
}

DocumentFileContents ReadDocumentFile(const std::string& path) {
    return ParseDocumentFile(ReadFileBytes(path), path);
}
