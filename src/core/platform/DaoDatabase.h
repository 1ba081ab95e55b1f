#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One value read from or written to a database: SQLite is dynamically typed, so numbers stay numbers.
class CDaoValue {
public:
    enum class Type { null, integer, real, text };

    CDaoValue() = default;
    CDaoValue(std::nullptr_t) {}
    CDaoValue(int v) : m_type(Type::integer), m_int(v) {}
    CDaoValue(long v) : m_type(Type::integer), m_int(v) {}
    CDaoValue(long long v) : m_type(Type::integer), m_int(v) {}
    CDaoValue(double v) : m_type(Type::real), m_real(v) {}
    CDaoValue(const char* v) : m_type(Type::text), m_text(v ? v : "") {}
    CDaoValue(std::string v) : m_type(Type::text), m_text(std::move(v)) {}
    CDaoValue(std::string_view v) : m_type(Type::text), m_text(v) {}
    CDaoValue(bool) = delete; // a pointer would silently become a flag

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Type::null; }
    // Conversions for reading: NULL reads as 0 / empty text; a text reads as the number it starts with.
    long long AsInt() const;
    double AsDouble() const;
    std::string AsText() const;

    friend bool operator==(const CDaoValue&, const CDaoValue&) = default;

private:
    Type m_type = Type::null;
    long long m_int = 0;
    double m_real = 0.0;
    std::string m_text;
};

// A parameter of a statement: bound by name (":name", "@id", or "name" for any of these prefixes) or, with
// no name, by position in the order given.
struct CDaoParam {
    CDaoParam(CDaoValue v) : value(std::move(v)) {}
    CDaoParam(std::string n, CDaoValue v) : name(std::move(n)), value(std::move(v)) {}
    std::string name;
    CDaoValue value;
};
using CDaoParams = std::vector<CDaoParam>;

class CDaoStatement;

// An open SQLite database file, in place of a DAO database. Files are opened without trusting their schema,
// without extension loading and in defensive mode; a missing file is an error, never created.
class CDaoDatabase {
public:
    CDaoDatabase();
    ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Throws CDaoException with a French text when the file is missing, unreadable or not a database.
    void Open(const std::string& path, bool readOnly = false);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    bool IsReadOnly() const;
    const std::string& GetName() const { return m_name; }

    // Runs one fixed SQL statement with bound parameters; returns the number of rows changed.
    int Execute(const std::string& sql, const CDaoParams& params = {});
    long long GetLastInsertRowId() const;

    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const;

    bool TableExists(std::string_view table);
    // Why an object of the file cannot serve as the table of that name holding those columns (it is a view,
    // a virtual table, or lacks a column), in French; empty when it can or when the file has no such object.
    std::string TableProblem(std::string_view table, const std::vector<std::string>& columns);
    // SQLite's quick check of the file's structure: empty when it passes, else the first problem found.
    std::string QuickCheck();

    // The SQL text of a stored query, from the table MSysQueries of the file.
    std::string GetQuerySQL(const std::string& name);

    // For the recordset and query classes of this layer.
    sqlite3* Handle() const { return m_db; }
    void CheckOpen() const;
    [[noreturn]] void ThrowError(int code, const std::string& context) const;

private:
    friend class CDaoStatement;
    static int Authorize(void* self, int action, const char* a1, const char* a2, const char* a3,
                         const char* a4);

    sqlite3* m_db = nullptr;
    std::string m_name;
    std::map<std::string, std::string> m_querySql;
    // While a stored query is prepared, only plain reading is allowed.
    bool m_restricted = false;
    std::vector<std::string> m_tablesRead;
};

// A stored query of a database with its parameter values.
class CDaoQueryDef {
public:
    explicit CDaoQueryDef(CDaoDatabase* database) : m_database(database) {}

    void Open(const std::string& name);
    bool IsOpen() const { return m_open; }
    void Close() { m_open = false; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetSQL() const { return m_sql; }
    void SetParamValue(const std::string& name, CDaoValue value);
    const CDaoParams& GetParams() const { return m_params; }
    CDaoDatabase* GetDatabase() const { return m_database; }

private:
    CDaoDatabase* m_database;
    std::string m_name;
    std::string m_sql;
    CDaoParams m_params;
    bool m_open = false;
};
