#include "core/app/BaseDirectory.h"

#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoStatement.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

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

void CopyMissingShippedData(const std::string& shipped, const std::string& target,
                            const std::vector<std::string>& leftOut) {
    const auto fail = [&](const std::string& path, CFileException::Cause cause) {
        throw CFileException(cause, path,
                             "Impossible de copier les données de Molvaria dans « " + target + " » (" + path +
                                 ")");
    };
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) fail(target, CFileException::Cause::accessDenied);
    for (fs::recursive_directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        // The walk's paths start with the shipped folder as given: no need to resolve links for each file.
        fs::path relative = it->path().lexically_relative(shipped);
        if (relative.empty() || *relative.begin() == "..") relative = fs::relative(it->path(), shipped);
        const fs::path to = fs::path(target) / relative;
        if (it->is_directory()) {
            fs::create_directories(to, ec);
            if (ec) fail(to.string(), CFileException::Cause::accessDenied);
            continue;
        }
        if (!it->is_regular_file()) continue;
        if (std::find(leftOut.begin(), leftOut.end(), relative.generic_string()) != leftOut.end()) continue;
        // A dangling link counts as present: it is the user's, not ours to replace.
        if (fs::symlink_status(to).type() != fs::file_type::not_found) continue;
        WriteFileAtomic(to.string(), ReadFileBytes(it->path().string()));
    }
    if (ec) fail(shipped, CFileException::Cause::generic);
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

std::vector<std::string> UpdateShippedData(const std::string& shipped, const std::string& target) {
    std::error_code ec;
    if (fs::equivalent(shipped, target, ec)) return {};
    // The databases are compared before the copy: a database the target lacks arrives whole with it.
    // Both are upgraded in copies set aside, which replace them only once every upgrade has succeeded.
    std::vector<std::string> added;
    const std::string bases = join(target, "Bases");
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
    folder.reset();
    CopyMissingShippedData(shipped, target,
                           {std::string("Bases/") + kMainDatabaseName, std::string("Bases/") + kOptionsDatabaseName});
    return added;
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
