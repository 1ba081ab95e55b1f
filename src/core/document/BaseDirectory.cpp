/*
 * Settles which folder holds the program's databases and builds paths inside it.
 * ChooseBaseDirectory tries the current folder, then the remembered one, then the user's data
 * folder, which it first completes from the shipped data. HoldsBases is the test at each step, and
 * a search that ends without a usable folder throws CFileException.
 */
#include "core/document/BaseDirectory.h"

#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string join(const std::string& folder, const std::string& name) {
    // An empty folder must give the bare name, as adding a slash would point at the root.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

bool HoldsBases(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    // With the error_code overload, a path that is missing or cannot be examined counts as false
    // and does not throw.
    return fs::is_regular_file(join(join(folder, "Bases"), kMainDatabaseName), ec);
}

// Empty when neither value is an absolute path; ChooseBaseDirectory throws on that if no earlier
// folder serves.
std::string UserDataDirectory(const char* xdgDataHome, const char* home) {
    // The XDG rule: a relative value is invalid and ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return join(xdgDataHome, "Molvaria");
    if (home && home[0] == '/') return join(home, ".local/share/Molvaria");
    return {};
}

std::string ShippedDataDirectory(const std::string& programDirectory) {
    // The ".." is resolved on the text alone, so "/opt/app/bin" gives "/opt/app/share/molvaria"
    // whether or not that folder exists.
    return (fs::path(programDirectory) / ".." / "share" / "molvaria").lexically_normal().string();
}

void CopyMissingShippedData(const std::string& shipped, const std::string& target) {
    const auto fail = [&](const std::string& path, CFileException::Cause cause) {
        throw CFileException(cause, path,
                             "Impossible de copier les données de Molvaria dans « " + target + " » (" + path +
                                 ")");
    };
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) fail(target, CFileException::Cause::accessDenied);
    // A folder is visited before its contents, so the parent of each file has been created by the
    // time the file is written.
    for (fs::recursive_directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path to = fs::path(target) / fs::relative(it->path(), shipped);
        if (it->is_directory()) {
            fs::create_directories(to, ec);
            if (ec) fail(to.string(), CFileException::Cause::accessDenied);
            continue;
        }
        if (!it->is_regular_file()) continue;
        // A dangling link counts as present: it is the user's, not ours to replace.
        if (fs::symlink_status(to).type() != fs::file_type::not_found) continue;
        WriteFileAtomic(to.string(), ReadFileBytes(it->path().string()));
    }
    // The loop also stops when the walk itself fails, and only this test tells that from a normal
    // end.
    if (ec) fail(shipped, CFileException::Cause::generic);
}

BaseDirectoryChoice ChooseBaseDirectory(const std::string& current, const std::string& remembered,
                                        const std::string& userData, const std::string& shipped) {
    if (HoldsBases(current)) return {current, BaseDirectorySource::current};
    if (HoldsBases(remembered)) return {remembered, BaseDirectorySource::remembered};
    if (userData.empty())
        throw CFileException(CFileException::Cause::badPath, {},
                             "Impossible de trouver le dossier personnel pour les données de Molvaria");
    // Runs even when userData already holds its bases, so newly shipped files arrive while those
    // already present are kept. The test that follows covers both a missing source and an
    // incomplete copy.
    if (HoldsBases(shipped)) CopyMissingShippedData(shipped, userData);
    if (!HoldsBases(userData))
        throw CFileException(CFileException::Cause::fileNotFound, shipped,
                             "Impossible de trouver les données de Molvaria (« " + shipped +
                                 " ») au niveau de l'application");
    return {userData, BaseDirectorySource::user};
}

std::string GetBasesPath(const std::string& baseDirectory, const std::string& name) {
    // The colon search starts at index 1 to catch drive paths: "C:/x" and "/x" come back
    // unchanged, while "x" under "/d" gives "/d/Bases/x".
    if (name.find(':', 1) != std::string::npos || (!name.empty() && name[0] == '/')) return name;
    const std::string bases = join(baseDirectory, "Bases");
    return name.empty() ? bases : bases + "/" + name;
}
