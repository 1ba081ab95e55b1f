/*
 * Opens SQLite database files and runs SQL on them under two regimes: SQL written in the program,
 * and query texts stored in the file, which may only read. A text is compiled by the CDaoStatement
 * constructor, then goes through Bind, Step and Column in that order. While SQLite compiles, it
 * calls back Authorize, which reads m_restricted and fills m_tablesRead on the database; the
 * statement sets that flag just around its SQLite calls and copies the table list afterwards.
 * CDaoQueryDef takes its text from GetQuerySQL and compiles it once as a check. Failures surface
 * as CDaoException.
 */
#include "core/platform/DaoDatabase.h"

#include "core/platform/DaoStatement.h"
#include "core/platform/Exceptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>

namespace {

// Leading blanks, then an optional sign and digits (with a fraction and exponent for a real), as SQLite
// reads a text in a numeric context.
std::string_view numericPrefix(const std::string& text) {
    // Only the blanks are cut; whatever follows the number stays, because from_chars stops by
    // itself at the first character that does not fit. The view points into text and must not
    // outlive it.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return std::string_view(text).substr(i);
}

// " 12abc" gives 12. A text with no number at its start, or one out of range such as "1e999",
// gives 0.
double parseDouble(const std::string& text) {
    const std::string_view s = numericPrefix(text);
    const char* first = s.data();
    // from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') ++first;
    double value = 0.0;
    const auto result = std::from_chars(first, s.data() + s.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

// Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3. The bounds
// lie just inside the range of long long (about 9.223e18), because llround has no defined result
// beyond it.
long long clampToInt(double v) {
    // NaN fails both comparisons below and would otherwise reach llround.
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return LLONG_MAX;
    if (v <= -9.2e18) return LLONG_MIN;
    return std::llround(v);
}

// The sizes are compared first, so std::equal cannot run past the end of b. The casts matter
// because tolower is undefined for negative char values.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Functions a stored query may call: they compute from their arguments and nothing else.
constexpr std::array kPlainFunctions = {
    "abs",       "avg",    "char",  "coalesce", "count",  "glob",    "group_concat", "hex",
    "ifnull",    "iif",    "instr", "length",   "like",   "lower",   "ltrim",        "max",
    "min",       "nullif", "quote", "replace",  "round",  "rtrim",   "sign",         "substr",
    "substring", "sum",    "total", "trim",     "typeof", "unicode", "upper",
};

// SQL function names ignore case, hence the comparison without case. A null name counts as not
// plain, so Authorize refuses it.
bool isPlainFunction(const char* name) {
    if (!name) return false;
    return std::any_of(kPlainFunctions.begin(), kPlainFunctions.end(),
                       [&](const char* f) { return equalsNoCase(f, name); });
}

// Tells whether what follows the first statement holds another one: after "SELECT 1", the tail ";
// -- end" passes and "; SELECT 2" does not.
bool onlyBlanksAndComments(const char* p) {
    while (p && *p) {
        if (std::isspace(static_cast<unsigned char>(*p)) || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            // Stops on the newline itself, which the blank branch then consumes.
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            // SQLite lets an unclosed block comment run to the end of the text, so nothing can
            // follow it.
            if (!end) return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

// Stored integers come back unchanged, without passing through double; reals and texts are rounded
// and clamped, so the text "2.7" reads as 3.
long long CDaoValue::AsInt() const {
    switch (m_type) {
    case Type::null:
        return 0;
    case Type::integer:
        return m_int;
    case Type::real:
        return clampToInt(m_real);
    case Type::text:
        return clampToInt(parseDouble(m_text));
    }
    return 0;
}

double CDaoValue::AsDouble() const {
    switch (m_type) {
    case Type::null:
        return 0.0;
    case Type::integer:
        return static_cast<double>(m_int);
    case Type::real:
        return m_real;
    case Type::text:
        return parseDouble(m_text);
    }
    return 0.0;
}

std::string CDaoValue::AsText() const {
    switch (m_type) {
    case Type::null:
        return {};
    case Type::integer:
        return std::to_string(m_int);
    case Type::real: {
        char buffer[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, whatever the locale: 0.1 gives "0.1" and 1.0 gives "1". The longest such text
        // fits in the 32 characters.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, m_real);
        return std::string(buffer, result.ptr);
    }
    case Type::text:
        return m_text;
    }
    return {};
}

CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase() {
    Close();
}

// Any database already open is closed first, so a failed Open leaves the object closed. The file
// is checked before SQLite sees it, and the connection is configured before the first SQL runs on
// it.
void CDaoDatabase::Open(const std::string& path, bool readOnly) {
    Close();
    namespace fs = std::filesystem;
    // With an error code, a path that cannot be examined yields false instead of a filesystem
    // exception, so callers get the same CDaoException.
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec))
        throw CDaoException(SQLITE_CANTOPEN, "Impossible de trouver la base de données : " + path);
    {
        std::ifstream in(fs::path(path), std::ios::binary);
        if (!in) throw CDaoException(SQLITE_CANTOPEN, "Impossible de lire la base de données : " + path);
        std::array<char, 16> header{};
        in.read(header.data(), header.size());
        // The 16 bytes compared are the 15 visible characters and their terminating zero, which
        // belongs to the header. A shorter file is refused too, including an empty one, which
        // SQLite would accept as a new database.
        if (in.gcount() != static_cast<std::streamsize>(header.size()) ||
            std::memcmp(header.data(), "SQLite format 3", 16) != 0)
            throw CDaoException(SQLITE_NOTADB, "Le fichier n'est pas une base de données : " + path);
    }
    // A name beginning with "file:" could be read as a URI carrying options.
    const std::string fileName = path.rfind("file:", 0) == 0 ? "./" + path : path;
    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE is left out so that a missing file is not created. NOMUTEX means that two
    // threads must not use the connection at the same time.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(fileName.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even on failure; it carries the message, which must be copied
        // before the handle is closed.
        std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw CDaoException(rc, "Impossible d'ouvrir la base de données : " + path + " (" + detail + ")");
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    // With the two DQS settings off, a misspelt name in double quotes is an error instead of
    // silently becoming a string literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // SQLite keeps this pointer for its callbacks, so the object must stay at its address while
    // the connection is open. Installed before the probe below, the callback sees that statement
    // too.
    sqlite3_set_authorizer(db, &CDaoDatabase::Authorize, this);
    // Set before the probe so that Close can release the handle if the probe fails.
    m_db = db;
    m_name = path;
    // The header alone does not prove the file readable: read its schema now rather than at the first query.
    const int probe = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (probe != SQLITE_OK) {
        // Copied before Close, which ends the life of the message.
        std::string detail = sqlite3_errmsg(db);
        Close();
        throw CDaoException(probe, "Le fichier n'est pas une base de données utilisable : " + path + " (" +
                                       detail + ")");
    }
}

// sqlite3_close_v2 postpones the real release while statements are still alive. The cached query
// texts are dropped because they belong to the file being closed; m_name keeps its value.
void CDaoDatabase::Close() {
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_querySql.clear();
}

// Asks SQLite instead of remembering the flag given to Open: a write-protected file opened for
// writing can end up read-only. A closed database gives false.
bool CDaoDatabase::IsReadOnly() const {
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

void CDaoDatabase::CheckOpen() const {
    if (!m_db) throw CDaoException(-1, "La base de données n'est pas ouverte.");
}

// sqlite3_errmsg describes the latest call on the connection, so this must be called before any
// other SQLite call follows the failed one.
void CDaoDatabase::ThrowError(int code, const std::string& context) const {
    std::string text = "Erreur de la base de données";
    if (!m_name.empty()) text += " " + m_name;
    if (!context.empty()) text += " : " + context;
    if (m_db) text += std::string(" (") + sqlite3_errmsg(m_db) + ")";
    throw CDaoException(code, text);
}

// Steps to the end, discarding any rows. sqlite3_changes counts the latest INSERT, UPDATE or
// DELETE, so after a statement such as BEGIN the result is still the count of an earlier one.
int CDaoDatabase::Execute(const std::string& sql, const CDaoParams& params) {
    CheckOpen();
    CDaoStatement statement(*this, sql, CDaoStatement::Origin::code);
    statement.Bind(params);
    while (statement.Step()) {
    }
    return sqlite3_changes(m_db);
}

long long CDaoDatabase::GetLastInsertRowId() const {
    CheckOpen();
    return sqlite3_last_insert_rowid(m_db);
}

// SQLite does not nest BEGIN: a second one inside an open transaction raises CDaoException.
void CDaoDatabase::BeginTrans() {
    Execute("BEGIN");
}

void CDaoDatabase::CommitTrans() {
    Execute("COMMIT");
}

void CDaoDatabase::Rollback() {
    Execute("ROLLBACK");
}

// SQLite can roll back by itself after some errors, so its autocommit state is asked for instead
// of a flag being kept here.
bool CDaoDatabase::InTransaction() const {
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

// The name is compared with its case, and views do not count.
bool CDaoDatabase::TableExists(std::string_view table) {
    CheckOpen();
    CDaoStatement statement(*this, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?",
                            CDaoStatement::Origin::code);
    statement.Bind({CDaoParam(std::string(table))});
    return statement.Step();
}

std::string CDaoDatabase::TableProblem(std::string_view table, const std::vector<std::string>& columns) {
    CheckOpen();
    CDaoStatement kind(*this,
                       "SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = ? COLLATE NOCASE",
                       CDaoStatement::Origin::code);
    kind.Bind({CDaoParam(std::string(table))});
    // No such object is not a problem for this method: it gives the same empty answer as a usable
    // table.
    if (!kind.Step()) return {};
    const std::string name = "[" + std::string(table) + "]";
    if (kind.Column(0).AsText() != "table")
        return name + " n'est pas une table (" + kind.Column(0).AsText() + ")";
    std::vector<std::string> present;
    CDaoStatement info(*this, "SELECT name FROM pragma_table_info(?)", CDaoStatement::Origin::code);
    info.Bind({CDaoParam(std::string(table))});
    while (info.Step())
        present.push_back(info.Column(0).AsText());
    for (const std::string& column : columns)
        if (std::none_of(present.begin(), present.end(),
                         [&](const std::string& p) { return equalsNoCase(p, column); }))
            return "la colonne [" + column + "] manque à la table " + name;
    return {};
}

// The argument 1 stops the check at the first problem. An exception during the check becomes the
// returned text, so damage that prevents reading is reported in the same way; only a closed
// database raises.
std::string CDaoDatabase::QuickCheck() {
    CheckOpen();
    try {
        CDaoStatement check(*this, "PRAGMA quick_check(1)", CDaoStatement::Origin::code);
        if (!check.Step()) return "vérification sans résultat";
        const std::string result = check.Column(0).AsText();
        return result == "ok" ? std::string() : result;
    } catch (const CDaoException& e) {
        return e.Message();
    }
}

// The text is read once per name and then served from m_querySql until Close empties it. A missing
// MSysQueries table and a missing row raise the same message.
std::string CDaoDatabase::GetQuerySQL(const std::string& name) {
    CheckOpen();
    if (const auto it = m_querySql.find(name); it != m_querySql.end()) return it->second;
    const std::string missing =
        "La requête « " + name + " » est introuvable dans la base de données " + m_name;
    if (!TableExists("MSysQueries")) throw CDaoException(-1, missing);
    CDaoStatement statement(*this, "SELECT SQL FROM MSysQueries WHERE Name = ?", CDaoStatement::Origin::code);
    statement.Bind({CDaoParam(name)});
    if (!statement.Step()) throw CDaoException(-1, missing);
    std::string sql = statement.Column(0).AsText();
    m_querySql.emplace(name, sql);
    return sql;
}

int CDaoDatabase::Authorize(void* self, int action, const char* a1, const char* a2, const char*,
                            const char*) {
    auto* database = static_cast<CDaoDatabase*>(self);
    if (action == SQLITE_READ && a1) {
        const std::string table = a1;
        if (std::find(database->m_tablesRead.begin(), database->m_tablesRead.end(), table) ==
            database->m_tablesRead.end())
            database->m_tablesRead.push_back(table);
    }
    // Refused in both regimes, so SQL cannot add another database file to the connection.
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH) return SQLITE_DENY;
    if (!database->m_restricted) return SQLITE_OK;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    // Recursive queries may run without end; the limits checked in Progress stop them.
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return isPlainFunction(a2) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
        // A pragma with an argument sets something (or calls a function-like pragma).
        return a2 == nullptr ? SQLITE_OK : SQLITE_DENY;
    default:
        // Inserts, updates, deletions, schema changes and transaction commands all end here.
        return SQLITE_DENY;
    }
}

// The deadline starts at construction, so for a stored query the time the caller spends between
// two rows counts as well. When the constructor throws, the destructor does not run, hence the
// explicit finalizing on the paths below where a statement exists.
CDaoStatement::CDaoStatement(CDaoDatabase& database, const std::string& sql, Origin origin)
    : m_database(database), m_origin(origin), m_sql(sql),
      m_deadline(std::chrono::steady_clock::now() + kStoredDuration) {
    database.CheckOpen();
    sqlite3* db = database.Handle();
    // Authorize only appends, so the list of the previous statement must go first.
    database.m_tablesRead.clear();
    database.m_restricted = origin == Origin::stored;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size() + 1), 0, &m_stmt, &tail);
    // Cleared before anything can throw; otherwise the program's next SQL would be compiled under
    // the restriction.
    database.m_restricted = false;
    m_tablesRead = database.m_tablesRead;
    if (rc != SQLITE_OK) {
        if (origin == Origin::stored && rc == SQLITE_AUTH)
            throw CDaoException(rc, "Requête refusée : elle ne se contente pas de lire la base de données.");
        database.ThrowError(rc, "requête « " + sql + " »");
    }
    // SQLite reports success with no statement for a text made only of blanks or comments.
    if (!m_stmt) throw CDaoException(-1, "Requête vide.");
    // Only the first statement has been compiled; anything more in the text would be silently
    // ignored.
    if (!onlyBlanksAndComments(tail)) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw CDaoException(-1, "Une requête ne doit contenir qu'une seule instruction.");
    }
    // A second barrier after the authorizer: the compiled statement must write nothing, return
    // columns and not be an EXPLAIN.
    if (origin == Origin::stored && (!sqlite3_stmt_readonly(m_stmt) || sqlite3_stmt_isexplain(m_stmt) ||
                                     sqlite3_column_count(m_stmt) == 0)) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw CDaoException(SQLITE_AUTH,
                            "Requête refusée : elle ne se contente pas de lire la base de données.");
    }
}

CDaoStatement::~CDaoStatement() {
    sqlite3_finalize(m_stmt);
}

// Unnamed values take slots 1, 2 and so on, counting only unnamed ones; named values are looked
// up. For "a = ? AND b = :n", an unnamed value goes to slot 1 and "n" is found as ":n" in slot 2.
// SQLite would read an unbound slot as NULL, so one left without a value is an error.
void CDaoStatement::Bind(const CDaoParams& params) {
    const int count = sqlite3_bind_parameter_count(m_stmt);
    // Slots are numbered from 1; entry 0 stays unused.
    std::vector<bool> bound(static_cast<std::size_t>(count) + 1, false);
    int position = 0;
    for (const CDaoParam& param : params) {
        int index = 0;
        if (param.name.empty()) {
            index = ++position;
            if (index > count) throw CDaoException(-1, "Trop de paramètres pour la requête.");
        } else if (std::strchr(":@$?", param.name.front())) {
            index = sqlite3_bind_parameter_index(m_stmt, param.name.c_str());
        } else {
            for (const char* prefix : {":", "@", "$"}) {
                index = sqlite3_bind_parameter_index(m_stmt, (prefix + param.name).c_str());
                if (index > 0) break;
            }
        }
        if (index <= 0) throw CDaoException(-1, "Paramètre inconnu dans la requête : " + param.name);
        int rc = SQLITE_OK;
        const CDaoValue& v = param.value;
        switch (v.GetType()) {
        case CDaoValue::Type::null:
            rc = sqlite3_bind_null(m_stmt, index);
            break;
        case CDaoValue::Type::integer:
            rc = sqlite3_bind_int64(m_stmt, index, v.AsInt());
            break;
        case CDaoValue::Type::real:
            rc = sqlite3_bind_double(m_stmt, index, v.AsDouble());
            break;
        case CDaoValue::Type::text: {
            const std::string text = v.AsText();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since text ends with this case.
            rc = sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK) m_database.ThrowError(rc, "paramètre " + std::to_string(index));
        bound[static_cast<std::size_t>(index)] = true;
    }
    for (int i = 1; i <= count; ++i) {
        if (!bound[static_cast<std::size_t>(i)]) {
            // A plain "?" has no name, so the message gives its number.
            const char* name = sqlite3_bind_parameter_name(m_stmt, i);
            throw CDaoException(-1, "Paramètre manquant dans la requête : " +
                                        (name ? std::string(name) : std::to_string(i)));
        }
    }
}

namespace {
constexpr int kProgressPeriod = 1000; // instructions between two calls of the progress handler
}

// A non-zero result makes sqlite3_step stop with SQLITE_INTERRUPT. The count adds up over all
// steps of the statement, so the limit applies to the whole query and not to each row.
int CDaoStatement::Progress(void* self) {
    auto* statement = static_cast<CDaoStatement*>(self);
    statement->m_instructions += kProgressPeriod;
    return statement->m_instructions > kStoredInstructions ||
           std::chrono::steady_clock::now() > statement->m_deadline;
}

// Returns true with a row ready for Column, false at the end. The flag and the progress handler
// belong to the connection, so both are undone before the result is examined; a throw could
// otherwise leave them in force for other statements.
bool CDaoStatement::Step() {
    // A schema change makes SQLite prepare the statement again: it must meet the same checks.
    const bool stored = m_origin == Origin::stored;
    m_database.m_restricted = stored;
    if (stored)
        sqlite3_progress_handler(m_database.Handle(), kProgressPeriod, &CDaoStatement::Progress, this);
    const int rc = sqlite3_step(m_stmt);
    if (stored) sqlite3_progress_handler(m_database.Handle(), 0, nullptr, nullptr);
    m_database.m_restricted = false;
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    if (stored && rc == SQLITE_INTERRUPT) {
        // Resetting ends the interrupted run and its hold on the database. The separate code
        // kHorsBudget lets callers tell this case from other errors.
        sqlite3_reset(m_stmt);
        throw CDaoException(
            kHorsBudget,
            "Requête du fichier interrompue : elle demande plus de temps ou de travail que permis.");
    }
    // ThrowError does not return, so no value is needed after it.
    m_database.ThrowError(rc, {});
}

int CDaoStatement::ColumnCount() const {
    return sqlite3_column_count(m_stmt);
}

std::string CDaoStatement::ColumnName(int i) const {
    const char* name = sqlite3_column_name(m_stmt, i);
    return name ? name : std::string();
}

// Gives the real table behind a column: for "SELECT t.a AS x, a + 1 FROM tbl AS t", column 0 gives
// "tbl" and column 1, an expression, gives an empty text. Columns from outside the main database
// also give an empty text. SQLite offers these calls only when built with
// SQLITE_ENABLE_COLUMN_METADATA.
std::string CDaoStatement::ColumnTable(int i) const {
    const char* database = sqlite3_column_database_name(m_stmt, i);
    const char* table = sqlite3_column_table_name(m_stmt, i);
    if (!database || !table || std::strcmp(database, "main") != 0) return {};
    return table;
}

// The column's name in its table, where ColumnName gives the alias: "a" and not "x" in the example
// above.
std::string CDaoStatement::ColumnOrigin(int i) const {
    const char* origin = sqlite3_column_origin_name(m_stmt, i);
    return origin ? origin : std::string();
}

// The type written in CREATE TABLE, empty for an expression; the value in a given row may have
// another type, which Column follows.
std::string CDaoStatement::ColumnDeclaredType(int i) const {
    const char* type = sqlite3_column_decltype(m_stmt, i);
    return type ? type : std::string();
}

// Valid only after Step has returned true. The type is that of the value in the current row and
// can change from row to row.
CDaoValue CDaoStatement::Column(int i) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return CDaoValue(static_cast<long long>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return CDaoValue(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // The text must be fetched before its size, because fetching may convert the value and
        // change its length. Using the size keeps embedded zero bytes, and an empty blob, which
        // gives a null pointer, becomes an empty text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        const int size = sqlite3_column_bytes(m_stmt, i);
        return CDaoValue(std::string(text ? text : "", static_cast<std::size_t>(size)));
    }
    default:
        return CDaoValue();
    }
}

// The check statement is compiled but not stepped, so no parameter values are needed yet. Values
// set for a previous query are dropped once the new text is accepted.
void CDaoQueryDef::Open(const std::string& name) {
    if (!m_database) throw CDaoException(-1, "La base de données n'est pas ouverte.");
    m_sql = m_database->GetQuerySQL(name);
    // Checked now so that a refused text fails where the query is opened.
    CDaoStatement check(*m_database, m_sql, CDaoStatement::Origin::stored);
    m_name = name;
    m_params.clear();
    m_open = true;
}

// Setting the same name again replaces its value, so a name occurs once in the list. The name is
// not compared with the SQL here; Bind is what rejects an unknown one.
void CDaoQueryDef::SetParamValue(const std::string& name, CDaoValue value) {
    if (!m_open) throw CDaoException(-1, "La requête n'est pas ouverte.");
    for (CDaoParam& param : m_params) {
        if (param.name == name) {
            param.value = std::move(value);
            return;
        }
    }
    m_params.emplace_back(name, std::move(value));
}
