/*
 * Keeps a text log of time-stamped entries. The constructor opens and empties the file,
 * WriteLogLine formats an entry and writes it under the log's mutex, and AppLog does the same for
 * the log registered with SetAppLog. A null log, or one whose file could not be opened, makes
 * writing do nothing. SetAppLog stores the bare pointer only, so the registered log must outlive
 * its use there.
 */
#include "core/document/LogFile.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::atomic<CLogFile*> g_appLog{nullptr};

// A relative name is placed beside the running program, not in the working directory; if the link
// cannot be read, the name is used as given.
std::string resolve(const std::string& fileName) {
    namespace fs = std::filesystem;
    const fs::path name(fileName);
    if (name.is_absolute()) return fileName;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fileName : (program.parent_path() / name).string();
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

CLogFile::CLogFile(const std::string& fileName, LogClock clock)
    : m_path(resolve(fileName)), m_clock(std::move(clock)) {
    // The log lives in a folder others may write to: never follow a planted link.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return;
    m_file = ::fdopen(fd, "w");
    if (!m_file) ::close(fd);
}

CLogFile::~CLogFile() {
    if (m_file) std::fclose(m_file);
}

std::string FormatLogEntry(const LogTime& time, const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d:%03d \t", time.hour, time.minute, time.second,
                  time.millisecond);
    const bool endsLine = !text.empty() && text.back() == '\n';
    std::string body = text.substr(0, text.size() - (endsLine ? 1 : 0));
    for (char& c : body)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = ' ';

    std::string entry = stamp;
    // Text that ends with a newline, as AppLog's does, is followed by an empty line.
    const std::size_t ends = endsLine ? 2 : 1;
    const std::size_t room = CLogFile::kMaxEntry - entry.size() - ends;
    if (body.size() > room) {
        // The cut moves back to the first byte of a UTF-8 character, so none is split.
        std::size_t cut = room;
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
    const std::lock_guard<std::mutex> lock(log->m_mutex);
    // Past the limit, writing resumes at the start, over the oldest entries.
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
