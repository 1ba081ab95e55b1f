/*
 * Gives each running copy of the program its own small log, using an exclusive file lock as the
 * sign that a log is in use. The constructor walks the numbered names until it can lock one, and
 * the open file then keeps that lock until the destructor closes it. AppLog goes through the
 * shared pointer to WriteLogLine, which formats an entry, places it in the ring and flushes it.
 * KeepLogOfUnendedRun must come before the constructor, which empties the file that it would set
 * aside.
 */
#include "core/app/LogFile.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The atomic covers the exchange of the pointer only: a log must outlive the calls that may
// already have loaded it.
std::atomic<CLogFile*> g_appLog{nullptr};

std::string resolve(const std::string& fileName) {
    namespace fs = std::filesystem;
    const fs::path name(fileName);
    if (name.is_absolute()) return fileName;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // When the link to the executable cannot be read, the name stays relative to the working
    // directory.
    return ec ? fileName : (program.parent_path() / name).string();
}

// Joins size, seconds and nanoseconds, for example "120:50.7" for 120 bytes. The nanoseconds are
// not padded, so stamps are fit for an equality test, not for ordering.
std::string stampOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return {};
    return std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

LogTime LocalLogTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms)};
}

// "Log.txt", then "Log-2.txt" … for the copies of the program that run beside the first.
std::string CLogFile::SlotPath(const std::string& path, int slot) {
    if (slot <= 1) return path;
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, not to an extension: "/a.b/Log" becomes
    // "/a.b/Log-2", while "/a/Log.txt" becomes "/a/Log-2.txt".
    const std::size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size()
                                                                                                    : dot;
    return path.substr(0, at) + "-" + std::to_string(slot) + path.substr(at);
}

CLogFile::CLogFile(const std::string& fileName, LogClock clock)
    : m_path(resolve(fileName)), m_clock(std::move(clock)) {
    // Each running copy keeps the first log file that no other copy holds: emptying a held file would
    // wipe the other copy's entries, and sharing it would break the ring.
    const std::string first = m_path;
    for (int slot = 1; slot <= kMaxCopies; ++slot) {
        const std::string path = SlotPath(first, slot);
        // The log lives in a folder others may write to: never follow a planted link.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // Only a held lock moves on to the next slot; a failed open ends the search and leaves the
        // log closed.
        if (fd < 0) return;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        // Emptying waits until the lock is held, so another copy's entries are never truncated.
        if (::ftruncate(fd, 0) != 0 || !(m_file = ::fdopen(fd, "w"))) {
            ::close(fd);
            return;
        }
        m_path = path;
        return;
    }
}

CLogFile::~CLogFile() {
    if (m_file) std::fclose(m_file);
}

std::string CLogFile::Stamp() const {
    return m_file ? stampOf(::fileno(m_file)) : std::string();
}

std::string LogFileStamp(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    std::string stamp = stampOf(fd);
    ::close(fd);
    return stamp;
}

bool KeepLogOfUnendedRun(const std::string& path, const std::string& keptState, const std::string& kept) {
    if (keptState.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // A copy still running holds its log: that run has not ended yet.
    const bool renamed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stampOf(fd) != keptState &&
                         std::rename(path.c_str(), kept.c_str()) == 0;
    ::close(fd);
    return renamed;
}

std::string FormatLogEntry(const LogTime& time, const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d:%03d \t", time.hour, time.minute, time.second,
                  time.millisecond);
    // Only one final newline is dropped; a second one stays in the body and becomes a space below.
    const bool endsLine = !text.empty() && text.back() == '\n';
    std::string body = text.substr(0, text.size() - (endsLine ? 1 : 0));
    constexpr std::size_t ends = 1;
    for (char& c : body)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = ' ';

    std::string entry = stamp;
    // The stamp normally takes 14 bytes, which leaves 255 - 14 - 1 = 240 for the text.
    const std::size_t room = CLogFile::kMaxEntry - entry.size() - ends;
    if (body.size() > room) {
        std::size_t cut = room;
        // body[cut] is the first byte dropped. If a two-byte character fills bytes 239 and 240,
        // the cut moves from 240 back to 239 and the whole character goes.
        while (cut > 0 && isContinuationByte(body[cut]))
            --cut;
        body.resize(cut);
    }
    entry += body;
    entry.append(ends, '\n');
    return entry;
}

void WriteLogLine(CLogFile* log, const std::string& text) {
    if (!log || !log->m_file) return;
    // The clock is read under this lock too, so entries are stamped in the order they are written.
    const std::lock_guard<std::mutex> lock(log->m_mutex);
    // The test comes before the write, so an entry starting at 4096 still goes there and may end
    // at 4351.
    if (std::ftell(log->m_file) > CLogFile::kLimit) std::fseek(log->m_file, 0, SEEK_SET);
    const std::string entry = FormatLogEntry(log->m_clock(), text);
    std::fwrite(entry.data(), 1, entry.size(), log->m_file);
    // Each entry reaches the file at once, so the log tells what happened up to a crash.
    std::fflush(log->m_file);
}

void SetAppLog(CLogFile* log) {
    g_appLog.store(log);
}

CLogFile* GetAppLog() {
    return g_appLog.load();
}

void AppLog(const std::string& text) {
    WriteLogLine(g_appLog.load(), text + "\n");
}
