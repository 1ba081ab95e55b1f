#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

// The time stamp of a log entry, in local time.
struct LogTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};
using LogClock = std::function<LogTime()>;
LogTime LocalLogTime();

// The program's log "Temp/Log.txt": emptied when created, then used as a ring. An entry starts at the
// beginning of the file again once the write position has passed kLimit bytes; the file is not truncated,
// so older entries behind the new ones stay until they are overwritten. A second copy of the program
// running at the same time keeps "Log-2.txt" (and so on), so that neither wipes the other's entries. When
// no file can be opened, logging is silently off.
class CLogFile {
public:
    // An absolute name is used as given; any other name is taken relative to the program's folder.
    explicit CLogFile(const std::string& fileName, LogClock clock = LocalLogTime);
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& GetPath() const { return m_path; }
    // The state of its file as LogFileStamp gives it; empty when closed.
    std::string Stamp() const;

    static constexpr long kLimit = 4096;
    static constexpr int kMaxCopies = 9;
    // The file of the n-th copy running at once: the name itself for 1, "Log-2.txt" for 2…
    static std::string SlotPath(const std::string& path, int slot);
    // Bytes of one entry, time stamp and line ends included.
    static constexpr std::size_t kMaxEntry = 255;

private:
    friend void WriteLogLine(CLogFile* log, const std::string& text);

    std::string m_path;
    std::FILE* m_file = nullptr;
    LogClock m_clock;
    std::mutex m_mutex;
};

// The state of a log file (size and time of its last change) as a text, empty when there is no such file.
// Kept in the settings at a normal exit, it tells the next start whether a run wrote the log after that
// exit, and so never reached its own.
std::string LogFileStamp(const std::string& path);
// The state a run keeps in the settings from its start until its normal exit stores the stamp: a run that
// never ends, the very first one included, leaves it behind, and no log stamp is ever equal to it.
inline constexpr const char* kLogRunning = "en cours";
// At start, before the log is created again: when the log at path differs from the state kept (the stamp
// of the last normal exit, or kLogRunning) and no running copy holds it, it is renamed to kept (over an
// older one), so that the log of the run that did not end can still be read. True when it was renamed.
// Without a kept state (a log older than any run that marked itself) nothing is renamed.
bool KeepLogOfUnendedRun(const std::string& path, const std::string& keptState, const std::string& kept);

// Writes one entry "HH:MM:SS:mmm \t<text>\n", whether the text ends with "\n" or not. The text is data:
// "%" means nothing; every other
// control character becomes a space, so a text cannot forge further entries. A text too long for
// kMaxEntry is cut at a UTF-8 character boundary. A null log writes nothing.
void WriteLogLine(CLogFile* log, const std::string& text);
// The entry that WriteLogLine writes.
std::string FormatLogEntry(const LogTime& time, const std::string& text);

// The application's log, reachable from core code. The caller keeps ownership; null turns logging off.
void SetAppLog(CLogFile* log);
CLogFile* GetAppLog();
// Appends "\n" to the text and writes it to the application's log.
void AppLog(const std::string& text);
