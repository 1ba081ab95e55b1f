/*
 * Reads a whole result set into memory when a recordset opens, then serves navigation, field
 * access and edits from that copy. The opening functions choose a statement, with the table's
 * rowid in front where rows can be changed, and ReadRows fills the columns and rows; m_table is
 * set only after that, and CanUpdate depends on it. AddNew or Edit snapshots the bound members,
 * Update compares them with the snapshot, adds the values from SetFieldValue, writes to the
 * database and reads the row back. Record classes take part through DoFieldExchange, one routine
 * that lists, loads, stores or resets their members.
 */
#include "core/platform/DaoRecordset.h"

#include "core/platform/DaoStatement.h"
#include "core/platform/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <set>

namespace {

// Strips one enclosing pair of brackets, so [Nom] gives Nom and a plain name comes back as it is.
// The size test keeps a lone bracket from matching as both ends.
std::string bare(const std::string& column) {
    if (column.size() >= 2 && column.front() == '[' && column.back() == ']')
        return column.substr(1, column.size() - 2);
    return column;
}

// The sizes are compared first because std::equal walks b for the length of a and would run past a
// shorter b. The casts keep negative char values away from tolower, where they are undefined.
bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string quote(const std::string& name) {
    std::string out = "[";
    for (char c : name) {
        out += c;
        if (c == ']') out += ']';
    }
    return out + "]";
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// SQLite's rules of column affinity: a declared type holding "INT", "REAL", "FLOA" or "DOUB", or any type
// that does not name a text or a blob, is a column of numbers; an expression has no declared type.
bool numericAffinity(const std::string& declared) {
    const std::string type = upper(declared);
    const auto holds = [&type](const char* word) { return type.find(word) != std::string::npos; };
    // INT has to be tested before the text words: a type such as CHARINT holds both and counts as
    // numeric.
    if (holds("INT")) return true;
    if (type.empty() || holds("CHAR") || holds("CLOB") || holds("TEXT") || holds("BLOB")) return false;
    return true;
}

// The words of a SQL text outside literals, quoted names and comments, upper-cased.
std::vector<std::string> sqlWords(const std::string& sql) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = sql.size();
    // Leaves i just after the closing character. A doubled quote needs no special case: in 'it''s'
    // the first literal ends at the second quote and the next one starts at once. An unclosed
    // literal leaves i beyond n, which ends the main loop.
    auto skipTo = [&](char close) {
        ++i;
        while (i < n && sql[i] != close)
            ++i;
        ++i;
    };
    while (i < n) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            skipTo(c);
        } else if (c == '[') {
            skipTo(']');
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const std::size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_'))
                ++i;
            words.push_back(upper(sql.substr(start, i - start)));
        } else {
            ++i;
        }
    }
    return words;
}

// The position just after the leading SELECT keyword, or npos when the text does not start with one.
std::size_t afterLeadingSelect(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            while (i < sql.size() && sql[i] != '\n')
                ++i;
        } else if (sql.compare(i, 2, "/*") == 0) {
            const std::size_t end = sql.find("*/", i + 2);
            if (end == std::string::npos) return std::string::npos;
            i = end + 2;
        } else {
            break;
        }
    }
    if (i + 6 > sql.size() || upper(sql.substr(i, 6)) != "SELECT") return std::string::npos;
    // The keyword must end here, so that an identifier such as SELECTED is not cut in two.
    if (i + 6 < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i + 6])) || sql[i + 6] == '_'))
        return std::string::npos;
    return i + 6;
}

// Whether each result row of the text stands for one row of its table.
bool rowsAreTableRows(const std::string& sql) {
    static const std::set<std::string> forbidden = {"DISTINCT", "GROUP",  "UNION", "INTERSECT",
                                                    "EXCEPT",   "HAVING", "JOIN",  "WINDOW",
                                                    "OVER",     "VALUES", "WITH"};
    const auto words = sqlWords(sql);
    return std::none_of(words.begin(), words.end(),
                        [](const std::string& w) { return forbidden.count(w) > 0; });
}

// The alias given to the added rowid. ReadRows leaves that column out of m_columns, so callers
// don't see it among the fields.
const char* const kRowIdColumn = "__rowid__";

} // namespace

// Goes through GetFieldValue, so during an edit a value given to SetFieldValue is loaded before
// the one in the row.
CDaoValue CDaoFieldExchange::Load(const char* column) const {
    return m_recordset.GetFieldValue(column);
}

namespace {
// Brings a value beyond the range of T to the nearest limit instead of letting the cast wrap:
// 40000 becomes 32767 for a 16-bit member.
template <class T> T clampTo(long long v) {
    return static_cast<T>(
        std::clamp<long long>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}
} // namespace

// The four DFX functions share this shape. Listing and storing each append one entry per call, so
// column i and value i belong together as long as DoFieldExchange makes the same calls in the same
// order on each pass. Update relies on that pairing.
void DFX_Short(CDaoFieldExchange& fx, const char* column, std::int16_t& value) {
    switch (fx.GetOperation()) {
    case CDaoFieldExchange::Operation::listColumns:
        fx.AddColumn(column);
        break;
    case CDaoFieldExchange::Operation::load:
        value = clampTo<std::int16_t>(fx.Load(column).AsInt());
        break;
    case CDaoFieldExchange::Operation::store:
        fx.Store(CDaoValue(static_cast<int>(value)));
        break;
    case CDaoFieldExchange::Operation::reset:
        value = 0;
        break;
    }
}

void DFX_Long(CDaoFieldExchange& fx, const char* column, std::int32_t& value) {
    switch (fx.GetOperation()) {
    case CDaoFieldExchange::Operation::listColumns:
        fx.AddColumn(column);
        break;
    case CDaoFieldExchange::Operation::load:
        value = clampTo<std::int32_t>(fx.Load(column).AsInt());
        break;
    case CDaoFieldExchange::Operation::store:
        fx.Store(CDaoValue(static_cast<long long>(value)));
        break;
    case CDaoFieldExchange::Operation::reset:
        value = 0;
        break;
    }
}

void DFX_Double(CDaoFieldExchange& fx, const char* column, double& value) {
    switch (fx.GetOperation()) {
    case CDaoFieldExchange::Operation::listColumns:
        fx.AddColumn(column);
        break;
    case CDaoFieldExchange::Operation::load:
        value = fx.Load(column).AsDouble();
        break;
    case CDaoFieldExchange::Operation::store:
        fx.Store(CDaoValue(value));
        break;
    case CDaoFieldExchange::Operation::reset:
        value = 0.0;
        break;
    }
}

void DFX_Text(CDaoFieldExchange& fx, const char* column, std::string& value) {
    switch (fx.GetOperation()) {
    case CDaoFieldExchange::Operation::listColumns:
        fx.AddColumn(column);
        break;
    case CDaoFieldExchange::Operation::load:
        value = fx.Load(column).AsText();
        break;
    case CDaoFieldExchange::Operation::store:
        fx.Store(CDaoValue(value));
        break;
    case CDaoFieldExchange::Operation::reset:
        value.clear();
        break;
    }
}

void CDaoRecordset::CheckOpen() const {
    if (!m_open) throw CDaoException(-1, "L'ensemble d'enregistrements n'est pas ouvert.");
}

std::vector<std::string> CDaoRecordset::BoundColumns() {
    CDaoFieldExchange fx(CDaoFieldExchange::Operation::listColumns, *this);
    DoFieldExchange(fx);
    return fx.m_columns;
}

std::vector<CDaoValue> CDaoRecordset::BoundValues() {
    CDaoFieldExchange fx(CDaoFieldExchange::Operation::store, *this);
    DoFieldExchange(fx);
    return fx.m_values;
}

// Without a current row the members keep their previous values; they are not reset. Callers that
// leave an edit set m_editMode to none first, so that the values come from the row and not from
// m_pending.
void CDaoRecordset::LoadMembers() {
    if (!HasCurrentRow()) return;
    CDaoFieldExchange fx(CDaoFieldExchange::Operation::load, *this);
    DoFieldExchange(fx);
}

void CDaoRecordset::Open() {
    const std::string table = GetDefaultSQL();
    if (table.empty())
        throw CDaoException(-1, "Aucune table n'est associée à cet ensemble d'enregistrements.");
    OpenTable(bare(table));
}

// Only the bound columns are selected, in the order of DoFieldExchange, or all of them when the
// class binds none. Whatever was open is closed first, so a failure leaves the recordset closed.
void CDaoRecordset::OpenTable(const std::string& table) {
    Close();
    if (!m_database) throw CDaoException(-1, "La base de données n'est pas ouverte.");
    const auto bound = BoundColumns();
    std::string list;
    for (const std::string& column : bound)
        list += (list.empty() ? "" : ", ") + quote(bare(column));
    if (list.empty()) list = "*";
    const std::string name = bare(table);
    std::unique_ptr<CDaoStatement> statement;
    bool withRowId = true;
    try {
        statement = std::make_unique<CDaoStatement>(*m_database,
                                                    "SELECT rowid AS " + std::string(kRowIdColumn) + ", " +
                                                        list + " FROM " + quote(name),
                                                    CDaoStatement::Origin::code);
    } catch (const CDaoException&) {
        // A view or a table without rowid: its rows are read, never changed.
        withRowId = false;
        // This second attempt is outside the try, so if it fails too, its error reaches the
        // caller.
        statement = std::make_unique<CDaoStatement>(*m_database, "SELECT " + list + " FROM " + quote(name),
                                                    CDaoStatement::Origin::code);
    }
    ReadRows(*statement, withRowId);
    // Set only once the rows are in. Close emptied m_table, so a read that throws cannot leave a
    // table marked as updatable.
    if (withRowId) m_table = name;
}

void CDaoRecordset::OpenSQL(const std::string& sql, const CDaoParams& params) {
    Close();
    Load(sql, params, false);
}

void CDaoRecordset::OpenQuery(const std::string& queryName, const CDaoParams& params) {
    Close();
    if (!m_database) throw CDaoException(-1, "La base de données n'est pas ouverte.");
    Load(m_database->GetQuerySQL(queryName), params, true);
}

void CDaoRecordset::Open(const CDaoQueryDef& query) {
    // Checked before Close, so a query that is not open leaves the present rows in place.
    if (!query.IsOpen()) throw CDaoException(-1, "La requête n'est pas ouverte.");
    Close();
    Load(query.GetSQL(), query.GetParams(), true);
}

// Prepares the text as given, then tries to replace it with one that also returns the rowid. The
// plain statement is kept whenever a test fails, which costs the right to update but not the
// reading. The stored flag marks text that comes from the database file and runs under the budget
// of CDaoStatement.
void CDaoRecordset::Load(const std::string& sql, const CDaoParams& params, bool stored) {
    if (!m_database) throw CDaoException(-1, "La base de données n'est pas ouverte.");
    const auto origin = stored ? CDaoStatement::Origin::stored : CDaoStatement::Origin::code;
    auto statement = std::make_unique<CDaoStatement>(*m_database, sql, origin);

    // When every column comes from one table, the same text with that table's rowid in front identifies
    // the rows to change.
    std::string table;
    const int count = statement->ColumnCount();
    for (int i = 0; i < count; ++i) {
        const std::string t = statement->ColumnTable(i);
        // One expression, which has no table, or a second table is enough to give up on updates.
        // This also rules out a column such as count(*), which the keyword test doesn't look for.
        if (t.empty() || (!table.empty() && t != table)) {
            table.clear();
            break;
        }
        table = t;
    }
    // The columns may all come from one table while a subquery or a WHERE clause reads another, so
    // the tables read are checked as well. This reference belongs to the present statement and
    // must not be used after the replacement below.
    const auto& read = statement->TablesRead();
    const bool oneTable = !table.empty() && std::all_of(read.begin(), read.end(), [&](const std::string& t) {
        return t == table || t.rfind("sqlite_", 0) == 0;
    });
    const std::size_t insertAt = afterLeadingSelect(sql);
    bool withRowId = false;
    if (oneTable && insertAt != std::string::npos && rowsAreTableRows(sql)) {
        // For example, SELECT * FROM t becomes SELECT rowid AS __rowid__, * FROM t.
        const std::string withId =
            sql.substr(0, insertAt) + " rowid AS " + kRowIdColumn + "," + sql.substr(insertAt);
        try {
            auto candidate = std::make_unique<CDaoStatement>(*m_database, withId, origin);
            // Exactly one more column, coming from the same table, shows that the added rowid is
            // the one of the rows to change. Anything else keeps the plain statement.
            if (candidate->ColumnCount() == count + 1 && candidate->ColumnTable(0) == table) {
                statement = std::move(candidate);
                withRowId = true;
            }
        } catch (const CDaoException&) {
            // The text does not take the extra column: its rows are read, never changed.
        }
    }
    // Binding waits until the choice is made, since the parameters belong to the statement that
    // will be stepped.
    statement->Bind(params);
    ReadRows(*statement, withRowId);
    if (withRowId) m_table = table;
}

// Copies all rows, then checks the bound columns, and only then marks the recordset open. The
// callers have closed it beforehand, so an exception on the way leaves it closed.
void CDaoRecordset::ReadRows(CDaoStatement& statement, bool withRowId) {
    const int first = withRowId ? 1 : 0;
    m_columns.clear();
    for (int i = first; i < statement.ColumnCount(); ++i)
        m_columns.push_back(
            {statement.ColumnName(i), statement.ColumnOrigin(i), numericAffinity(statement.ColumnDeclaredType(i))});
    m_rows.clear();
    const bool stored = statement.GetOrigin() == CDaoStatement::Origin::stored;
    // At least 1, so that the row count alone is still limited if there are no columns.
    const std::size_t parLigne = std::max<std::size_t>(1, m_columns.size());
    while (statement.Step()) {
        // Counts the row about to be added, before its values are copied. With 4 columns, 250,000
        // rows make exactly 1,000,000 values and pass; the next row would make 1,000,004 and stops
        // the read.
        if (stored && (m_rows.size() + 1) * parLigne > CDaoStatement::kStoredValues) {
            m_rows.clear();
            throw CDaoException(CDaoStatement::kHorsBudget,
                                "Requête du fichier interrompue : elle donne plus de lignes que permis.");
        }
        Row row;
        // Rows read without a rowid keep 0 here, which identifies nothing; m_table stays empty for
        // them, so no change is attempted.
        if (withRowId) row.rowid = statement.Column(0).AsInt();
        for (int i = first; i < statement.ColumnCount(); ++i)
            row.values.push_back(statement.Column(i));
        m_rows.push_back(std::move(row));
    }
    // A bound column missing from the result is reported at opening, not at the first load, and
    // even when there are no rows.
    for (const std::string& column : BoundColumns()) {
        if (FindColumn(column) < 0) {
            m_columns.clear();
            m_rows.clear();
            throw CDaoException(-1, "Champ introuvable dans la base de données : " + bare(column));
        }
    }
    m_open = true;
    m_position = 0;
    m_editMode = EditMode::none;
    LoadMembers();
}

void CDaoRecordset::Close() {
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_position = 0;
    m_table.clear();
    m_editMode = EditMode::none;
    m_pending.clear();
    m_snapshot.clear();
}

// Deleted rows stay in m_rows, so a position inside the vector is not enough. After Delete there
// is no current row until the next move, although IsEOF and IsBOF may both be false.
bool CDaoRecordset::HasCurrentRow() const {
    return m_open && m_position >= 0 && m_position < static_cast<long>(m_rows.size()) &&
           !m_rows[static_cast<std::size_t>(m_position)].deleted;
}

long CDaoRecordset::GetRecordCount() const {
    return static_cast<long>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return !r.deleted; }));
}

// With no live row left, IsEOF and IsBOF are both true whatever the position, as for an empty
// result.
bool CDaoRecordset::IsEOF() const {
    return !m_open || GetRecordCount() == 0 || m_position >= static_cast<long>(m_rows.size());
}

bool CDaoRecordset::IsBOF() const {
    return !m_open || GetRecordCount() == 0 || m_position < 0;
}

void CDaoRecordset::MoveFirst() {
    CheckOpen();
    // Moving drops an edit in progress without writing it. The values in m_pending are ignored
    // from here on, because they are read only while an edit mode is set.
    m_editMode = EditMode::none;
    m_position = 0;
    while (m_position < static_cast<long>(m_rows.size()) &&
           m_rows[static_cast<std::size_t>(m_position)].deleted)
        ++m_position;
    LoadMembers();
}

void CDaoRecordset::MoveNext() {
    CheckOpen();
    m_editMode = EditMode::none;
    const long size = static_cast<long>(m_rows.size());
    // Already past the end: the position does not grow further, so one MovePrev from there reaches
    // the last live row.
    if (m_position >= size) return;
    do {
        ++m_position;
    } while (m_position < size && m_rows[static_cast<std::size_t>(m_position)].deleted);
    LoadMembers();
}

void CDaoRecordset::MovePrev() {
    CheckOpen();
    m_editMode = EditMode::none;
    // Stays at -1 when already before the first row, so that a single MoveNext returns to the
    // first live row.
    if (m_position < 0) return;
    do {
        --m_position;
    } while (m_position >= 0 && m_rows[static_cast<std::size_t>(m_position)].deleted);
    LoadMembers();
}

void CDaoRecordset::MoveLast() {
    CheckOpen();
    m_editMode = EditMode::none;
    m_position = static_cast<long>(m_rows.size()) - 1;
    while (m_position >= 0 && m_rows[static_cast<std::size_t>(m_position)].deleted)
        --m_position;
    // With no live row the position goes to the end rather than to -1, the same place MoveFirst
    // reaches in that case.
    if (m_position < 0) m_position = static_cast<long>(m_rows.size());
    LoadMembers();
}

// If two columns share a name, the first one wins. The index returned is valid for both m_columns
// and the values of a row, which are kept in the same order.
int CDaoRecordset::FindColumn(const std::string& column) const {
    const std::string name = bare(column);
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (equalsNoCase(m_columns[i].name, name)) return static_cast<int>(i);
    return -1;
}

int CDaoRecordset::RequireColumn(const std::string& column) const {
    const int index = FindColumn(column);
    if (index < 0) throw CDaoException(-1, "Champ introuvable dans la base de données : " + bare(column));
    return index;
}

const CDaoRecordset::Row& CDaoRecordset::CurrentRow() const {
    CheckOpen();
    if (!HasCurrentRow()) throw CDaoException(-1, "Pas d'enregistrement courant.");
    return m_rows[static_cast<std::size_t>(m_position)];
}

// The column is looked up first, so an unknown name throws even without a current row. During an
// edit the pending value comes first; a new row has nothing else to show and gives NULL. Changes
// made to bound members are not seen here until Update has written them.
CDaoValue CDaoRecordset::GetFieldValue(const std::string& column) const {
    const int index = RequireColumn(column);
    if (m_editMode != EditMode::none) {
        if (const auto it = m_pending.find(index); it != m_pending.end()) return it->second;
        if (m_editMode == EditMode::addNew) return CDaoValue();
    }
    return CurrentRow().values[static_cast<std::size_t>(index)];
}

int CDaoRecordset::GetInt(const std::string& column) const {
    return clampTo<int>(GetFieldValue(column).AsInt());
}

long long CDaoRecordset::GetRowId() const {
    return CurrentRow().rowid;
}

// An empty m_table means the rows carry no usable rowid. The database is asked again on each call,
// as it may have been closed since the recordset opened.
bool CDaoRecordset::CanUpdate() const {
    return m_open && !m_table.empty() && m_database && m_database->IsOpen() && !m_database->IsReadOnly();
}

void CDaoRecordset::AddNew() {
    CheckOpen();
    if (!CanUpdate()) throw CDaoException(-1, "Cet ensemble d'enregistrements ne peut pas être modifié.");
    CDaoFieldExchange fx(CDaoFieldExchange::Operation::reset, *this);
    DoFieldExchange(fx);
    m_pending.clear();
    // Taken after the reset, so a member left at 0 or empty counts as unchanged and is omitted
    // from the INSERT. To write such a value explicitly, use SetFieldValue.
    m_snapshot = BoundValues();
    m_editMode = EditMode::addNew;
}

void CDaoRecordset::Edit() {
    if (!CanUpdate()) throw CDaoException(-1, "Cet ensemble d'enregistrements ne peut pas être modifié.");
    // Called for its exception when there is no current row; the result is not needed.
    CurrentRow();
    LoadMembers();
    m_pending.clear();
    // Update compares the members with this copy, so it must be taken after they are loaded and
    // before the caller changes them.
    m_snapshot = BoundValues();
    m_editMode = EditMode::edit;
}

void CDaoRecordset::SetFieldValue(const std::string& column, CDaoValue value) {
    CheckOpen();
    if (m_editMode == EditMode::none) throw CDaoException(-1, "Modification sans Edit ni AddNew.");
    m_pending[RequireColumn(column)] = std::move(value);
}

void CDaoRecordset::CancelUpdate() {
    // The mode is cleared before LoadMembers, so the members are restored from the row in memory.
    m_editMode = EditMode::none;
    m_pending.clear();
    m_snapshot.clear();
    LoadMembers();
}

// Fetches one row again by rowid, in the order of m_columns, so existing indexes stay valid. It
// uses the origin names because a result column may have an alias the table does not know. When
// the row is not found, it returns false and leaves the argument untouched.
bool CDaoRecordset::ReadRow(long long rowid, Row& row) {
    std::string list;
    for (const Column& column : m_columns)
        list += (list.empty() ? "" : ", ") + quote(column.origin);
    CDaoStatement statement(*m_database, "SELECT " + list + " FROM " + quote(m_table) + " WHERE rowid = ?",
                            CDaoStatement::Origin::code);
    statement.Bind({CDaoParam(rowid)});
    if (!statement.Step()) return false;
    row.rowid = rowid;
    row.values.clear();
    for (int i = 0; i < statement.ColumnCount(); ++i)
        row.values.push_back(statement.Column(i));
    return true;
}

// If the database refuses the change, the exception leaves the edit mode, the pending values and
// the snapshot as they were, so the caller can correct a value and call Update again, or call
// CancelUpdate.
void CDaoRecordset::Update() {
    CheckOpen();
    if (m_editMode == EditMode::none) throw CDaoException(-1, "Mise à jour sans Edit ni AddNew.");
    if (!CanUpdate()) throw CDaoException(-1, "Cet ensemble d'enregistrements ne peut pas être modifié.");
    const auto columns = BoundColumns();
    const auto values = BoundValues();
    // Keyed by column index, so a column is written once even if it is both bound and set by hand.
    std::map<int, CDaoValue> changes;
    for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) {
        if (i >= m_snapshot.size() || !(values[i] == m_snapshot[i]))
            changes[RequireColumn(columns[i])] = values[i];
    }
    // Applied after the bound members, so a value from SetFieldValue wins. It is written even if
    // it equals the old one.
    for (const auto& [index, value] : m_pending)
        changes[index] = value;
    // A column without an origin is an expression and has nowhere to be written. The check comes
    // before any SQL is run, so nothing is changed when it fails.
    for (const auto& [index, value] : changes) {
        if (m_columns[static_cast<std::size_t>(index)].origin.empty())
            throw CDaoException(-1, "Ce champ ne peut pas être modifié : " +
                                        m_columns[static_cast<std::size_t>(index)].name);
    }

    CDaoParams params;
    if (m_editMode == EditMode::edit) {
        Row& row = m_rows.at(static_cast<std::size_t>(m_position));
        if (!changes.empty()) {
            std::string set;
            for (const auto& [index, value] : changes) {
                set += (set.empty() ? "" : ", ") + quote(m_columns[static_cast<std::size_t>(index)].origin) +
                       " = ?";
                // Added in the same pass as the column names, so each value meets its own question
                // mark. The rowid follows last, for the WHERE clause.
                params.emplace_back(value);
            }
            params.emplace_back(CDaoValue(row.rowid));
            m_database->Execute("UPDATE " + quote(m_table) + " SET " + set + " WHERE rowid = ?", params);
            // Reads back what the database really holds, which may differ from what was sent,
            // through a type conversion or a trigger. If no row has the old rowid any longer, the
            // copy in memory is marked deleted.
            if (!ReadRow(row.rowid, row)) row.deleted = true;
        }
        m_lastModified = row.rowid;
    } else {
        std::string names;
        std::string marks;
        for (const auto& [index, value] : changes) {
            names += (names.empty() ? "" : ", ") + quote(m_columns[static_cast<std::size_t>(index)].origin);
            marks += marks.empty() ? "?" : ", ?";
            params.emplace_back(value);
        }
        const std::string sql =
            changes.empty() ? "INSERT INTO " + quote(m_table) + " DEFAULT VALUES"
                            : "INSERT INTO " + quote(m_table) + " (" + names + ") VALUES (" + marks + ")";
        m_database->Execute(sql, params);
        Row row;
        const long long rowid = m_database->GetLastInsertRowId();
        // Noted before the row is appended. With 3 rows and position 3, the new row would take
        // index 3 and become current; moving the position to 4 keeps the recordset at its end.
        // Elsewhere the current row stays current, and the new one is known by
        // GetLastModifiedRowId.
        const bool wasAtEnd = m_position >= static_cast<long>(m_rows.size());
        if (ReadRow(rowid, row)) {
            m_rows.push_back(std::move(row));
            if (wasAtEnd) m_position = static_cast<long>(m_rows.size());
        }
        m_lastModified = rowid;
    }
    m_editMode = EditMode::none;
    m_pending.clear();
    m_snapshot.clear();
    LoadMembers();
}

void CDaoRecordset::Delete() {
    if (!CanUpdate()) throw CDaoException(-1, "Cet ensemble d'enregistrements ne peut pas être modifié.");
    CurrentRow();
    Row& row = m_rows[static_cast<std::size_t>(m_position)];
    m_database->Execute("DELETE FROM " + quote(m_table) + " WHERE rowid = ?", {CDaoParam(row.rowid)});
    // Marked only after the database has accepted the deletion, and not erased from the vector, so
    // the other rows keep their positions. The bound members still hold the deleted row's values
    // until a move loads others.
    row.deleted = true;
    m_editMode = EditMode::none;
    m_pending.clear();
}
