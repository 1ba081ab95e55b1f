#pragma once

#include "core/platform/DaoDatabase.h"

#include <chrono>
#include <string>
#include <vector>

// One prepared statement of the database layer. Text from a database file (a stored query) is accepted only
// when it is a single statement that reads and does nothing else.
class CDaoStatement {
public:
    enum class Origin { code, stored };

    // Text from a file runs under a budget: so many virtual machine instructions and so long in all its
    // steps, and (for a recordset) so many values (rows times columns). No stored query of the shipped
    // databases or of a collection comes within a hundredth of them.
    static constexpr long long kStoredInstructions = 200'000'000;
    static constexpr std::chrono::seconds kStoredDuration{5};
    static constexpr std::size_t kStoredValues = 1'000'000;
    // The code of the CDaoException raised when a statement goes beyond its budget.
    static constexpr int kHorsBudget = -2;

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
    // The column's type as its table declares it; empty for an expression.
    std::string ColumnDeclaredType(int i) const;
    CDaoValue Column(int i) const;
    // Tables read by the statement, as the authorizer saw them while preparing it.
    const std::vector<std::string>& TablesRead() const { return m_tablesRead; }
    Origin GetOrigin() const { return m_origin; }

private:
    CDaoDatabase& m_database;
    sqlite3_stmt* m_stmt = nullptr;
    Origin m_origin;
    std::string m_sql;
    std::vector<std::string> m_tablesRead;
    long long m_instructions = 0;
    std::chrono::steady_clock::time_point m_deadline;
    static int Progress(void* self);
};
