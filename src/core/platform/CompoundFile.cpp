#include "core/platform/CompoundFile.h"

#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"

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

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr const char* kContents = "Contents";
constexpr std::size_t kMaxItems = 10000;

void initGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged file makes the reader's internal checks complain on stderr; the failure itself is
        // reported to the user through the exception.
        g_log_set_handler(
            "libgsf:msole", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
}

struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectUnref>;

bool equalsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (g_ascii_tolower(*a) != g_ascii_tolower(*b)) return false;
    return *a == *b;
}

[[noreturn]] void damaged(const std::string& fileName) {
    throw CFileException(CFileException::Cause::generic, fileName,
                         "Le fichier « " + fileName + " » est endommagé : il ne peut pas être lu");
}

bool validItemName(const std::string& name) {
    const glong length = g_utf8_strlen(name.c_str(), -1);
    return !name.empty() && g_utf8_validate(name.c_str(), -1, nullptr) && length <= 31 &&
           name.find_first_of("/\\:!") == std::string::npos && !equalsNoCase(name.c_str(), kContents);
}

void writeStream(GsfOutfile* parent, const char* name, std::span<const std::uint8_t> bytes) {
    GPtr<GsfOutput> stream(gsf_outfile_new_child(parent, name, FALSE));
    if (!stream)
        throw CFileException(CFileException::Cause::generic, {},
                             "Impossible de créer le flux " + std::string(name));
    // gsf_output_write refuses an empty write; an empty stream is simply closed.
    if (!bytes.empty() && !gsf_output_write(stream.get(), bytes.size(), bytes.data()))
        throw CFileException(CFileException::Cause::generic, {},
                             "Impossible d'écrire le flux " + std::string(name));
    gsf_output_close(stream.get());
}

std::vector<std::uint8_t> readStream(GsfInput* input, std::size_t bound, const std::string& fileName) {
    const gsf_off_t size = gsf_input_size(input);
    if (size < 0 || static_cast<std::uint64_t>(size) > bound) damaged(fileName);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1 << 20);
        if (!gsf_input_read(input, chunk, bytes.data() + done)) damaged(fileName);
        done += chunk;
    }
    return bytes;
}

bool isStorage(GsfInput* child) {
    return GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0;
}

} // namespace

std::vector<std::uint8_t> BuildCompoundFile(std::span<const std::uint8_t> archive,
                                            const std::vector<CompoundItem>& items) {
    initGsf();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& name = items[i].name;
        const bool duplicate =
            std::any_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const CompoundItem& o) { return equalsNoCase(o.name.c_str(), name.c_str()); });
        if (!validItemName(name) || duplicate)
            throw CFileException(CFileException::Cause::badPath, {},
                                 "Nom d'élément incorporé invalide : « " + name + " »");
    }

    GPtr<GsfOutput> memory(gsf_output_memory_new());
    {
        GPtr<GsfOutfile> ole(gsf_outfile_msole_new(memory.get()));
        if (!ole)
            throw CFileException(CFileException::Cause::generic, {},
                                 "Impossible de créer le fichier composé");
        writeStream(ole.get(), kContents, archive);
        for (const auto& item : items) {
            GPtr<GsfOutput> storage(gsf_outfile_new_child(ole.get(), item.name.c_str(), TRUE));
            if (!storage || !GSF_IS_OUTFILE(storage.get()))
                throw CFileException(CFileException::Cause::generic, {},
                                     "Impossible de créer le stockage " + item.name);
            writeStream(GSF_OUTFILE(storage.get()), kContents, item.bytes);
            gsf_output_close(storage.get());
        }
        if (!gsf_output_close(GSF_OUTPUT(ole.get())))
            throw CFileException(CFileException::Cause::generic, {},
                                 "Impossible de terminer le fichier composé");
    }
    const auto* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    const auto size = static_cast<std::size_t>(gsf_output_size(memory.get()));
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
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        contents.archive.assign(bytes.begin(), bytes.end());
        return contents;
    }
    initGsf();
    contents.compound = true;
    GPtr<GsfInput> input(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
    GError* error = nullptr;
    GPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
    if (error) g_error_free(error);
    if (!ole) damaged(fileName);

    // No stream can hold more than the file itself.
    const std::size_t bound = bytes.size();
    const int count = gsf_infile_num_children(ole.get());
    if (count < 0 || static_cast<std::size_t>(count) > kMaxItems) damaged(fileName);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const char* name = gsf_infile_name_by_index(ole.get(), i);
        GPtr<GsfInput> child(gsf_infile_child_by_index(ole.get(), i));
        if (!name || !child) damaged(fileName);
        if (!isStorage(child.get())) {
            if (!found && equalsNoCase(name, kContents)) {
                contents.archive = readStream(child.get(), bound, fileName);
                found = true;
            }
            continue;
        }
        auto* storage = GSF_INFILE(child.get());
        const int n = gsf_infile_num_children(storage);
        for (int j = 0; j < n; ++j) {
            const char* streamName = gsf_infile_name_by_index(storage, j);
            if (!streamName || !equalsNoCase(streamName, kContents)) continue;
            GPtr<GsfInput> stream(gsf_infile_child_by_index(storage, j));
            if (!stream) damaged(fileName);
            if (isStorage(stream.get())) continue;
            contents.items.push_back({name, readStream(stream.get(), bound, fileName)});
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
