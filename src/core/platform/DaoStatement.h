#pragma once

#include "core/platform/DaoDatabase.h"

#include <string>
#include <vector>

// One prepared statement of the database layer. Text from a database file (a stored query) is accepted only
// when it is a single statement that reads and does nothing else.
class CDaoStatement {
public:
    enum class Origin { code, stored };

    CDaoStatement(CDaoDatabase& database, const std::string& sql, Origin origin);
    ~CDaoStatement();
    CDaoStatement(const CDaoStatement&) = delete;
    CDaoStatement& operator=(const CDaoStatement&) = delete;

    // Every parameter of the statement must receive a value; an unknown name is an error.
    void Bind(const CDaoParams& params);
    // True while a row is available.
    bool Step();

    int ColumnCount() const;
    std::string ColumnName(int i) const;
    std::string ColumnTable(int i) const;  // empty for an expression
    std::string ColumnOrigin(int i) const; // the column of that table
    CDaoValue Column(int i) const;
    // Tables read by the statement, as the authorizer saw them while preparing it.
    const std::vector<std::string>& TablesRead() const { return m_tablesRead; }

private:
    CDaoDatabase& m_database;
    sqlite3_stmt* m_stmt = nullptr;
    Origin m_origin;
    std::string m_sql;
    std::vector<std::string> m_tablesRead;
};
