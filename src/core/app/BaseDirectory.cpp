#include "core/app/BaseDirectory.h"

#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoStatement.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <utility>

#include <dirent.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

bool HoldsBases(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(join(join(folder, "Bases"), kMainDatabaseName), ec);
}

std::string UserDataDirectory(const char* xdgDataHome, const char* home) {
    // The XDG rule: a relative value is invalid and ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return join(xdgDataHome, "Molvaria");
    if (home && home[0] == '/') return join(home, ".local/share/Molvaria");
    return {};
}

std::string ShippedDataDirectory(const std::string& programDirectory) {
    return (fs::path(programDirectory) / ".." / "share" / "molvaria").lexically_normal().string();
}

namespace {

enum class Kind { directory, linkedDirectory, file, other };

// What a shipped entry is, following a link as the copy does (a linked folder is made, not entered).
Kind kindOf(const std::string& path, unsigned char type) {
    struct stat st {};
    switch (type) {
    case DT_DIR:
        return Kind::directory;
    case DT_REG:
        return Kind::file;
    case DT_LNK:
        if (::stat(path.c_str(), &st) != 0) return Kind::other;
        return S_ISDIR(st.st_mode) ? Kind::linkedDirectory : S_ISREG(st.st_mode) ? Kind::file : Kind::other;
    default:
        if (::lstat(path.c_str(), &st) != 0) return Kind::other;
        if (S_ISDIR(st.st_mode)) return Kind::directory;
        if (S_ISLNK(st.st_mode)) return kindOf(path, DT_LNK);
        return S_ISREG(st.st_mode) ? Kind::file : Kind::other;
    }
}

// Most starts find every file already there: the walk stays on plain names and one lstat per file.
class MissingFileCopier {
public:
    MissingFileCopier(const std::string& shipped, const std::string& target, const std::vector<std::string>& leftOut)
        : m_shipped(shipped), m_target(target), m_leftOut(leftOut) {}

    void Copy(const std::string& relative) {
        const std::string folder = relative.empty() ? m_shipped : join(m_shipped, relative);
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
        if (!dir) fail(m_shipped, CFileException::Cause::generic);
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = relative.empty() ? name : relative + "/" + name;
            const std::string to = join(m_target, path);
            switch (kindOf(join(folder, name), entry->d_type)) {
            case Kind::directory:
                makeFolder(to);
                Copy(path);
                break;
            case Kind::linkedDirectory:
                makeFolder(to);
                break;
            case Kind::file:
                copyFile(path, to);
                break;
            case Kind::other:
                break;
            }
        }
    }

    [[noreturn]] void fail(const std::string& path, CFileException::Cause cause) const {
        throw CFileException(cause, path,
                             "Impossible de copier les données de Molvaria dans « " + m_target + " » (" + path +
                                 ")");
    }

private:
    void makeFolder(const std::string& to) const {
        std::error_code ec;
        fs::create_directories(to, ec);
        if (ec) fail(to, CFileException::Cause::accessDenied);
    }

    void copyFile(const std::string& relative, const std::string& to) const {
        if (std::find(m_leftOut.begin(), m_leftOut.end(), relative) != m_leftOut.end()) return;
        // A dangling link counts as present: it is the user's, not ours to replace.
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) return;
        if (errno != ENOENT && errno != ENOTDIR) fail(to, CFileException::Cause::accessDenied);
        WriteFileAtomic(to, ReadFileBytes(join(m_shipped, relative)));
    }

    const std::string& m_shipped;
    const std::string& m_target;
    const std::vector<std::string>& m_leftOut;
};

} // namespace

void CopyMissingShippedData(const std::string& shipped, const std::string& target,
                            const std::vector<std::string>& leftOut) {
    MissingFileCopier copier(shipped, target, leftOut);
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) copier.fail(target, CFileException::Cause::accessDenied);
    copier.Copy({});
}

namespace {

// A name taken from the shipped database's own schema, quoted for SQL.
std::string quoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

struct SchemaEntry {
    std::string name;
    std::string sql;
};

std::vector<SchemaEntry> schemaOf(CDaoDatabase& database, const char* type, const std::string& table = {}) {
    std::vector<SchemaEntry> entries;
    const std::string sql = "SELECT name, sql FROM sqlite_schema WHERE type = ? AND name NOT LIKE 'sqlite\\_%' "
                            "ESCAPE '\\' AND sql IS NOT NULL" +
                            std::string(table.empty() ? "" : " AND tbl_name = ? COLLATE NOCASE") + " ORDER BY rowid";
    CDaoStatement statement(database, sql, CDaoStatement::Origin::code);
    CDaoParams params{CDaoParam(type)};
    if (!table.empty()) params.emplace_back(table);
    statement.Bind(params);
    while (statement.Step())
        entries.push_back({statement.Column(0).AsText(), statement.Column(1).AsText()});
    return entries;
}

bool hasTable(CDaoDatabase& database, const std::string& name) {
    CDaoStatement statement(database, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE",
                            CDaoStatement::Origin::code);
    statement.Bind({CDaoParam(name)});
    return statement.Step();
}

void copyRows(CDaoDatabase& from, CDaoDatabase& to, const std::string& table) {
    CDaoStatement rows(from, "SELECT * FROM " + quoteName(table), CDaoStatement::Origin::code);
    std::string insert;
    while (rows.Step()) {
        const int n = rows.ColumnCount();
        if (insert.empty()) {
            insert = "INSERT INTO " + quoteName(table) + " (";
            std::string marks;
            for (int i = 0; i < n; ++i) {
                insert += (i ? ", " : "") + quoteName(rows.ColumnName(i));
                marks += i ? ", ?" : "?";
            }
            insert += ") VALUES (" + marks + ")";
        }
        CDaoParams values;
        for (int i = 0; i < n; ++i)
            values.emplace_back(rows.Column(i));
        to.Execute(insert, values);
    }
}

// Whether the target lacks a table or a named query of the source: most starts find nothing to add, and
// need no upgraded copy.
bool lacksShippedEntries(const std::string& source, CDaoDatabase& to) {
    try {
        CDaoDatabase from;
        from.Open(source, true);
        for (const SchemaEntry& table : schemaOf(from, "table"))
            if (!hasTable(to, table.name)) return true;
        if (hasTable(from, "MSysQueries") && hasTable(to, "MSysQueries")) {
            std::set<std::string> present;
            CDaoStatement names(to, "SELECT Name FROM MSysQueries", CDaoStatement::Origin::code);
            while (names.Step())
                present.insert(names.Column(0).AsText());
            CDaoStatement queries(from, "SELECT Name FROM MSysQueries", CDaoStatement::Origin::code);
            while (queries.Step())
                if (!present.contains(queries.Column(0).AsText())) return true;
        }
        return false;
    } catch (const CDaoException&) {
        // The upgrade itself meets the fault and reports it.
        return true;
    }
}

} // namespace

std::vector<std::string> AddMissingTables(const std::string& source, const std::string& target) {
    std::vector<std::string> added;
    CDaoDatabase from;
    from.Open(source, true);
    CDaoDatabase to;
    to.Open(target);
    to.BeginTrans();
    try {
        for (const SchemaEntry& table : schemaOf(from, "table")) {
            if (hasTable(to, table.name)) continue;
            to.Execute(table.sql);
            copyRows(from, to, table.name);
            for (const SchemaEntry& index : schemaOf(from, "index", table.name))
                to.Execute(index.sql);
            added.push_back(table.name);
        }
        if (hasTable(from, "MSysQueries") && hasTable(to, "MSysQueries")) {
            CDaoStatement queries(from, "SELECT Name, SQL FROM MSysQueries ORDER BY rowid", CDaoStatement::Origin::code);
            while (queries.Step()) {
                const std::string name = queries.Column(0).AsText();
                CDaoStatement present(to, "SELECT 1 FROM MSysQueries WHERE Name = ?", CDaoStatement::Origin::code);
                present.Bind({CDaoParam(name)});
                if (present.Step()) continue;
                to.Execute("INSERT INTO MSysQueries (Name, SQL) VALUES (?, ?)", {CDaoParam(name), queries.Column(1)});
                added.push_back(name);
            }
        }
        to.CommitTrans();
    } catch (...) {
        to.Rollback();
        throw;
    }
    return added;
}

namespace {

// A folder beside the databases for their upgraded copies, removed with what is left in it.
class UpgradeFolder {
public:
    explicit UpgradeFolder(const std::string& bases) {
        std::string pattern = join(bases, ".mise-a-jour-XXXXXX");
        if (!::mkdtemp(pattern.data()))
            throw CFileException(CFileException::Cause::accessDenied, bases,
                                 "Impossible de mettre à jour les bases de données de « " + bases + " »");
        m_path = pattern;
    }
    ~UpgradeFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    UpgradeFolder(const UpgradeFolder&) = delete;
    UpgradeFolder& operator=(const UpgradeFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

namespace {

// What a database file is now: device, inode, size, modification and change times, and the header's
// counters that every committed change and every schema change raise (a change made within the clock's
// resolution of the previous one still shows). Any write, replacement or removal gives another text.
std::string databaseSignature(const std::string& path) {
    std::string signature = FileSignature(path);
    if (signature.empty()) return "-";
    signature += ":";
    std::array<unsigned char, 44> header{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return signature;
    const ssize_t read = ::read(fd, header.data(), header.size());
    ::close(fd);
    if (read != static_cast<ssize_t>(header.size())) return signature;
    static constexpr char kHex[] = "0123456789abcdef";
    for (const std::size_t at : {24, 25, 26, 27, 40, 41, 42, 43}) {
        signature += kHex[header[at] >> 4];
        signature += kHex[header[at] & 15];
    }
    return signature;
}

// The state of the shipped and target databases, one line each: when it is the one recorded after the last
// comparison, neither database changed since and the comparison would find nothing again. Empty when it
// cannot tell: a database with a write-ahead log may change without its file showing it.
std::string databasesState(const std::string& shipped, const std::string& bases) {
    std::string state;
    for (const char* name : {kMainDatabaseName, kOptionsDatabaseName}) {
        const std::string from = join(join(shipped, "Bases"), name);
        const std::string to = join(bases, name);
        struct stat st {};
        if (::lstat((from + "-wal").c_str(), &st) == 0 || ::lstat((to + "-wal").c_str(), &st) == 0) return {};
        state += from + "\t" + databaseSignature(from) + "\t" + to + "\t" + databaseSignature(to) + "\n";
    }
    return state;
}

std::string readStamp(const std::string& path) {
    try {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(path, 64 * 1024);
        return {bytes.begin(), bytes.end()};
    } catch (const CException&) {
        return {};
    }
}

// The stamp only spares work: a stamp that cannot be written costs the comparison at the next start.
void writeStamp(const std::string& path, const std::string& state) {
    try {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(state.data()), state.size()));
    } catch (const CException&) {
    }
}

// Adds to the target's databases what the shipped ones have and they lack; returns what was added.
std::vector<std::string> upgradeDatabases(const std::string& shipped, const std::string& bases) {
    std::error_code ec;
    // The databases are compared before the copy: a database the target lacks arrives whole with it.
    // Both are upgraded in copies set aside, which replace them only once every upgrade has succeeded.
    std::vector<std::string> added;
    std::unique_ptr<UpgradeFolder> folder;
    std::vector<std::pair<std::string, std::string>> replacements; // upgraded copy, database
    for (const char* name : {kMainDatabaseName, kOptionsDatabaseName}) {
        const std::string from = join(join(shipped, "Bases"), name);
        const std::string to = join(bases, name);
        if (!fs::is_regular_file(from, ec) || !fs::is_regular_file(to, ec)) continue;
        // A damaged database is left to start-up, which reports it.
        {
            CDaoDatabase probe;
            try {
                probe.Open(to, true);
            } catch (const CDaoException&) {
                continue;
            }
            if (!lacksShippedEntries(from, probe)) continue;
        }
        if (!folder) folder = std::make_unique<UpgradeFolder>(bases);
        const std::string copy = join(folder->Path(), name);
        fs::copy_file(to, copy, ec);
        if (ec)
            throw CFileException(CFileException::Cause::accessDenied, to,
                                 "Impossible de mettre à jour la base de données « " + to + " » (" +
                                     ec.message() + ")");
        const std::vector<std::string> entries = AddMissingTables(from, copy);
        for (const std::string& entry : entries)
            added.push_back(std::string(name) + " : " + entry);
        if (!entries.empty()) replacements.emplace_back(copy, to);
    }
    for (const auto& [copy, to] : replacements) {
        fs::rename(copy, to, ec);
        if (ec)
            throw CFileException(CFileException::Cause::accessDenied, to,
                                 "Impossible de mettre à jour la base de données « " + to + " » (" +
                                     ec.message() + ")");
    }
    return added;
}

} // namespace

std::vector<std::string> UpdateShippedData(const std::string& shipped, const std::string& target,
                                           const std::string& stampFile, bool copyFiles) {
    std::error_code ec;
    if (fs::equivalent(shipped, target, ec)) return {};
    const std::string bases = join(target, "Bases");
    std::vector<std::string> added;
    // Taken before the comparison: a change made while it runs shows at the next start.
    const std::string state = stampFile.empty() ? std::string() : databasesState(shipped, bases);
    const bool unchanged = !state.empty() && readStamp(stampFile) == state;
    if (!unchanged) added = upgradeDatabases(shipped, bases);
    if (copyFiles)
        CopyMissingShippedData(shipped, target, {std::string("Bases/") + kMainDatabaseName,
                                                 std::string("Bases/") + kOptionsDatabaseName});
    if (!stampFile.empty() && !unchanged)
        writeStamp(stampFile, added.empty() ? state : databasesState(shipped, bases));
    return added;
}

namespace {

// No database, or a damaged one; not one that cannot be reached now (missing, unreadable, busy).
bool isDamageCode(int code) {
    const int primary = code & 0xFF;
    return code >= 0 && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

} // namespace

bool IsDamagedDatabase(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    try {
        CDaoDatabase database;
        database.Open(path, true);
        // The schema can be whole while pages further on are lost: a truncated file often opens.
        CDaoStatement check(database, "PRAGMA quick_check(1)", CDaoStatement::Origin::code);
        return check.Step() && check.Column(0).AsText() != "ok";
    } catch (const CDaoException& e) {
        return isDamageCode(e.m_code);
    }
}

namespace {

// Gives the file a second name that nothing has yet: 0, EEXIST when the name is taken, or the error. With
// keepFirst the file keeps its own name as well (a hard link), so that it is never missing from its place.
int nameAlso(const std::string& from, const std::string& to, bool keepFirst) {
    if (keepFirst) {
        if (::link(from.c_str(), to.c_str()) == 0) return 0;
        if (errno == EEXIST) return EEXIST;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: the check just before is the best it allows.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr std::array<const char*, 3> kJournalSuffixes = {"-journal", "-wal", "-shm"};

bool anyExists(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return true;
    for (const char* suffix : kJournalSuffixes)
        if (::lstat((path + suffix).c_str(), &st) == 0) return true;
    return false;
}

[[noreturn]] void failSetAside(const std::string& path, int error) {
    throw CFileException(CFileException::Cause::accessDenied, path,
                         "Impossible de mettre de côté la base de données endommagée « " + path + " » (" +
                             std::strerror(error) + ")");
}

// Keeps the damaged file and its journals under a name of their own; the journals must leave, or SQLite would
// play them back into the new database.
std::string setAside(const std::string& path, const std::string& stamp) {
    const std::string base = path + ".endommagee-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        if (anyExists(kept)) continue;
        const int error = nameAlso(path, kept, true);
        if (error == EEXIST) continue;
        if (error != 0) failSetAside(path, error);
        for (const char* suffix : kJournalSuffixes) {
            struct stat st {};
            if (::lstat((path + suffix).c_str(), &st) != 0) continue;
            const int moved = nameAlso(path + suffix, kept + suffix, false);
            if (moved != 0) failSetAside(path + suffix, moved);
        }
        return kept;
    }
    failSetAside(path, EEXIST);
}

} // namespace

std::vector<DatabaseSetAside> SetAsideDamagedDatabases(const std::string& shipped, const std::string& target,
                                                       const std::string& stamp) {
    std::vector<DatabaseSetAside> done;
    std::error_code ec;
    if (fs::equivalent(shipped, target, ec)) return done;
    for (const char* name : {kMainDatabaseName, kOptionsDatabaseName}) {
        const std::string path = join(join(target, "Bases"), name);
        if (!IsDamagedDatabase(path)) continue;
        const std::string from = join(join(shipped, "Bases"), name);
        if (shipped.empty() || IsDamagedDatabase(from) || !fs::is_regular_file(from, ec)) {
            done.push_back({path, {}});
            continue;
        }
        const std::vector<std::uint8_t> fresh = ReadFileBytes(from);
        const std::string kept = setAside(path, stamp);
        WriteFileAtomic(path, fresh);
        done.push_back({path, kept});
    }
    return done;
}

BaseDirectoryChoice ChooseBaseDirectory(const std::string& current, const std::string& remembered,
                                        const std::string& userData, const std::string& shipped) {
    if (HoldsBases(current)) return {current, BaseDirectorySource::current};
    if (HoldsBases(remembered)) return {remembered, BaseDirectorySource::remembered};
    if (userData.empty())
        throw CFileException(CFileException::Cause::badPath, {},
                             "Impossible de trouver le dossier personnel pour les données de Molvaria");
    if (HoldsBases(shipped)) CopyMissingShippedData(shipped, userData);
    if (!HoldsBases(userData))
        throw CFileException(CFileException::Cause::fileNotFound, shipped,
                             "Impossible de trouver les données de Molvaria (« " + shipped +
                                 " ») au niveau de l'application");
    return {userData, BaseDirectorySource::user};
}

std::string GetBasesPath(const std::string& baseDirectory, const std::string& name) {
    if (name.find(':', 1) != std::string::npos || (!name.empty() && name[0] == '/')) return name;
    const std::string bases = join(baseDirectory, "Bases");
    return name.empty() ? bases : bases + "/" + name;
}
