#include "core/platform/FileIO.h"

#include "core/platform/Exceptions.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string quoted(const std::string& path) {
    return "« " + path + " »";
}

CFileException::Cause causeOf(int error) {
    switch (error) {
    case ENOENT:
        return CFileException::Cause::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR:
        return CFileException::Cause::badPath;
    case EACCES:
    case EPERM:
    case EROFS:
        return CFileException::Cause::accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CFileException::Cause::diskFull;
    case EBUSY:
    case ETXTBSY:
        return CFileException::Cause::sharingViolation;
    default:
        return CFileException::Cause::generic;
    }
}

std::string reasonOf(CFileException::Cause cause, int error) {
    switch (cause) {
    case CFileException::Cause::fileNotFound:
        return "fichier ou dossier introuvable";
    case CFileException::Cause::badPath:
        if (error == EISDIR) return "un dossier porte ce nom";
        if (error == ENAMETOOLONG) return "nom de fichier trop long";
        if (error == ELOOP) return "trop de liens symboliques";
        return "chemin invalide";
    case CFileException::Cause::accessDenied:
        return "accès refusé";
    case CFileException::Cause::diskFull:
        return "espace disque insuffisant";
    case CFileException::Cause::sharingViolation:
        return "fichier en cours d'utilisation";
    case CFileException::Cause::endOfFile:
        return "fin de fichier inattendue";
    case CFileException::Cause::generic:
        break;
    }
    return "erreur d'entrée-sortie";
}

[[noreturn]] void throwRead(const std::string& path, int error) {
    const auto cause = causeOf(error);
    throw CFileException(cause, path,
                         "Impossible de lire le fichier " + quoted(path) + " : " + reasonOf(cause, error));
}

[[noreturn]] void throwWrite(const std::string& path, int error) {
    const auto cause = causeOf(error);
    throw CFileException(
        cause, path, "Impossible d'enregistrer le fichier " + quoted(path) + " : " + reasonOf(cause, error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // The error of close() matters after writing: it may be the first report of a failed write.
    int Close() {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

constexpr std::size_t kSuffixDigits = 16;
// The temporary file does not repeat the target's name: a name near the file system's limit must fit.
constexpr const char* kTempStem = ".molvaria.";
constexpr int kMaxLinks = 40; // as the system's own limit on links followed

// Temporary files modified before this instant belong to no save of this process.
const std::filesystem::file_time_type g_processStart = std::filesystem::file_time_type::clock::now();
constexpr std::chrono::seconds kClockSlack{2};

std::string randomSuffix() {
    static std::random_device device;
    static std::mt19937_64 generator(device());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

} // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) throwRead(path, errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) throwRead(path, errno);
    if (!S_ISREG(st.st_mode)) throwRead(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    const auto tooLarge = [&] {
        throw CFileException(CFileException::Cause::generic, path,
                             "Impossible de lire le fichier " + quoted(path) + " : fichier trop volumineux");
    };
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) tooLarge();

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // Usually the end of the file; it may have grown since fstat, so one byte is read before the
            // buffer grows (growing first would copy the whole file into a buffer twice its size).
            std::uint8_t probe = 0;
            const ssize_t n = ::read(fd.Get(), &probe, 1);
            if (n < 0) {
                if (errno == EINTR) continue;
                throwRead(path, errno);
            }
            if (n == 0) break;
            if (bytes.size() >= maxBytes) tooLarge();
            bytes.resize(std::min(maxBytes, std::max<std::size_t>(bytes.size() * 2, 4096)));
            bytes[done++] = probe;
            continue;
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwRead(path, errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool IsAtomicTempName(const std::string& fileName) {
    constexpr std::string_view kEnd = ".tmp";
    // "." + at least one character + "." + the digits + ".tmp"
    if (fileName.size() < 1 + 1 + 1 + kSuffixDigits + kEnd.size() || fileName[0] != '.' ||
        fileName.compare(fileName.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
        return false;
    const std::size_t digits = fileName.size() - kEnd.size() - kSuffixDigits;
    if (fileName[digits - 1] != '.') return false;
    for (std::size_t i = digits; i < digits + kSuffixDigits; ++i) {
        const char c = fileName[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string FileSignature(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

int RemoveStaleTempFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!IsAtomicTempName(it->path().filename().string())) continue;
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        const auto modified = fs::last_write_time(it->path(), entryError);
        // File times come from a coarser clock than ours: a file written just after the start may look older.
        if (entryError || modified >= g_processStart - kClockSlack) continue;
        // A writer holds its lock until the rename: a file still locked is a save in progress.
        FileDescriptor fd(::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (fd.Get() < 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::string ResolveFileLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current(path);
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current.string();
        std::error_code ec;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) return current.string();
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    throwWrite(path, ELOOP);
}

bool IsWriteProtected(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

FileInUseLock::State FileInUseLock::Take(const std::string& path) {
    Release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return State::unknown;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return State::unknown;
    }
    // Every holder keeps a shared lock: only a file nobody else holds takes the exclusive one for a moment.
    State state = State::free;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) state = errno == EWOULDBLOCK ? State::openElsewhere : State::unknown;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return state == State::openElsewhere ? state : State::unknown;
    }
    m_fd = fd;
    return state;
}

void FileInUseLock::Release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    namespace fs = std::filesystem;
    if (!fs::path(path).has_filename()) throwWrite(path, EISDIR);
    // Through a link the file it leads to is replaced, in its own folder, and the link stays a link.
    const fs::path target(ResolveFileLinks(path));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    RemoveStaleTempFiles(folder.string());

    // A replaced file keeps its permissions; a new one gets those the user's umask allows.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) throwWrite(path, EISDIR);
    // The rename needs only the folder's permission: the file's own is checked here.
    if (replacing && IsWriteProtected(target.string()))
        throw CFileException(CFileException::Cause::accessDenied, path,
                             "Impossible d'enregistrer le fichier " + quoted(path) + " : fichier protégé en écriture");
    // The name alone may already be beyond the file system's limit: say so rather than blame the folder.
    if (const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        nameMax > 0 && target.filename().string().size() > static_cast<std::size_t>(nameMax))
        throwWrite(path, ENAMETOOLONG);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = (folder / (kTempStem + randomSuffix() + ".tmp")).string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) throwWrite(path, errno);
    }
    if (fd < 0) throwWrite(path, EEXIST);
    FileDescriptor file(fd);
    // The lock tells RemoveStaleTempFiles of another process that this file is being written.
    ::flock(file.Get(), LOCK_EX | LOCK_NB);

    const auto fail = [&](int error) {
        if (file.Get() >= 0) file.Close();
        ::unlink(temp.c_str());
        throwWrite(path, error);
    };

    if (replacing && ::fchmod(file.Get(), old.st_mode & 07777) != 0) fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(file.Get()) != 0) fail(errno);
    if (file.Close() != 0) fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);

    // Makes the rename itself durable; the file is already complete, so a failure here changes nothing.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}
