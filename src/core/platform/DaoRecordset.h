#pragma once

#include "core/platform/DaoDatabase.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDaoRecordset;

// Moves the bound members of a record class to and from the current row (see DFX_Short and the others).
class CDaoFieldExchange {
public:
    enum class Operation { listColumns, load, store, reset };

    Operation GetOperation() const { return m_operation; }
    void AddColumn(const char* column) { m_columns.emplace_back(column); }
    CDaoValue Load(const char* column) const;
    void Store(CDaoValue value) { m_values.push_back(std::move(value)); }

private:
    friend class CDaoRecordset;
    CDaoFieldExchange(Operation operation, const CDaoRecordset& recordset)
        : m_operation(operation), m_recordset(recordset) {}

    Operation m_operation;
    const CDaoRecordset& m_recordset;
    std::vector<std::string> m_columns;
    std::vector<CDaoValue> m_values;
};

// Column bindings of record classes, in the column types of the tables: 16-bit and 32-bit integers, doubles
// and texts. NULL reads as 0 or the empty text.
void DFX_Short(CDaoFieldExchange& fx, const char* column, std::int16_t& value);
void DFX_Long(CDaoFieldExchange& fx, const char* column, std::int32_t& value);
void DFX_Double(CDaoFieldExchange& fx, const char* column, double& value);
void DFX_Text(CDaoFieldExchange& fx, const char* column, std::string& value);

// The rows of a table, of a fixed SQL text or of a stored query, in place of a DAO dynaset. The rows are read
// when the recordset opens; changes go to the file at once, each row being identified by its rowid, so
// a recordset can change rows when all its columns come from one table. Column names may be written with
// or without brackets and are compared without regard to case. Errors are CDaoException.
class CDaoRecordset {
public:
    explicit CDaoRecordset(CDaoDatabase* database) : m_database(database) {}
    virtual ~CDaoRecordset() = default;
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // The table of GetDefaultSQL (record classes).
    void Open();
    // A table named by a constant of the code.
    void OpenTable(const std::string& table);
    void OpenSQL(const std::string& sql, const CDaoParams& params = {});
    void OpenQuery(const std::string& queryName, const CDaoParams& params = {});
    void Open(const CDaoQueryDef& query);
    void Close();
    bool IsOpen() const { return m_open; }
    CDaoDatabase* GetDatabase() const { return m_database; }

    bool IsEOF() const;
    bool IsBOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();
    long GetRecordCount() const;

    int GetFieldCount() const { return static_cast<int>(m_columns.size()); }
    const std::string& GetFieldName(int index) const {
        return m_columns.at(static_cast<std::size_t>(index)).name;
    }
    bool HasField(const std::string& column) const { return FindColumn(column) >= 0; }
    // Whether the table declares the column for numbers (SQLite's integer, real or numeric affinity), whatever
    // the current row holds there.
    bool IsFieldNumeric(int index) const { return m_columns.at(static_cast<std::size_t>(index)).numeric; }
    CDaoValue GetFieldValue(const std::string& column) const;
    bool IsFieldNull(const std::string& column) const { return GetFieldValue(column).IsNull(); }
    int GetInt(const std::string& column) const;
    long long GetInt64(const std::string& column) const { return GetFieldValue(column).AsInt(); }
    double GetDouble(const std::string& column) const { return GetFieldValue(column).AsDouble(); }
    std::string GetText(const std::string& column) const { return GetFieldValue(column).AsText(); }

    bool CanUpdate() const;
    // Update writes the bound members changed since AddNew or Edit and the values given to SetFieldValue;
    // a new row's other columns take their default (so a key the table numbers itself is left to it).
    void AddNew();
    void Edit();
    // Between Edit or AddNew and Update: a value for a column, beside the bound members.
    void SetFieldValue(const std::string& column, CDaoValue value);
    void Update();
    void CancelUpdate();
    void Delete();
    long long GetRowId() const;
    // The rowid of the row last added or changed by Update.
    long long GetLastModifiedRowId() const { return m_lastModified; }

protected:
    virtual std::string GetDefaultSQL() const { return {}; }
    virtual void DoFieldExchange(CDaoFieldExchange&) {}

private:
    friend class CDaoFieldExchange;
    struct Column {
        std::string name;
        std::string origin; // the column of the updatable table
        bool numeric = false;
    };
    struct Row {
        long long rowid = 0;
        std::vector<CDaoValue> values;
        bool deleted = false;
    };
    enum class EditMode { none, edit, addNew };

    void Load(const std::string& sql, const CDaoParams& params, bool stored);
    void ReadRows(CDaoStatement& statement, bool withRowId);
    std::vector<std::string> BoundColumns();
    std::vector<CDaoValue> BoundValues();
    void LoadMembers();
    int FindColumn(const std::string& column) const;
    int RequireColumn(const std::string& column) const;
    const Row& CurrentRow() const;
    bool HasCurrentRow() const;
    bool ReadRow(long long rowid, Row& row);
    void CheckOpen() const;

    CDaoDatabase* m_database;
    bool m_open = false;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    long m_position = 0; // -1 before the first row, size() after the last
    std::string m_table; // the table whose rows can change; empty when none
    EditMode m_editMode = EditMode::none;
    std::vector<CDaoValue> m_snapshot; // the bound values when Edit began
    std::map<int, CDaoValue> m_pending;
    long long m_lastModified = 0;
};
