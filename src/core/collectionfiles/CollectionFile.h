#pragma once

#include "core/platform/DaoRecordset.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where the collection operations report: the log and the messages shown to the user. The default goes to
// the application's log and to ShowMessage, which the gui shows as message boxes.
class CCollectionReporter {
public:
    virtual ~CCollectionReporter() = default;
    virtual void Log(const std::string& line) = 0;
    virtual void Message(const std::string& text) = 0;
};

CCollectionReporter& GetCollectionReporter();
// Null restores the default. Returns the reporter it replaces (null for the default).
CCollectionReporter* SetCollectionReporter(CCollectionReporter* reporter);

// The [Info] row of a collection file: its kind and its version.
class CRecordInfoCollection : public CDaoRecordset {
public:
    explicit CRecordInfoCollection(CDaoDatabase* database) : CDaoRecordset(database) {}
    std::int16_t m_identificateur = 0;
    std::int16_t m_version = 0;

protected:
    std::string GetDefaultSQL() const override { return "[Info]"; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};

// The rows of [Collection], every column reached by its name (each kind has its own columns).
class CRecordCollection : public CDaoRecordset {
public:
    explicit CRecordCollection(CDaoDatabase* database) : CDaoRecordset(database) {}

protected:
    std::string GetDefaultSQL() const override { return "[Collection]"; }
};

inline constexpr const char* kQueryGetSimulationByID = "GetSimulationByID"; // parameter "id"

// Writes one row's columns between AddNew or Edit and Update; reads the current row.
using CollectionRowWriter = std::function<void(CDaoRecordset&)>;
using CollectionRowReader = std::function<void(const CDaoRecordset&)>;

// The operations every kind shares, for the kind of the given code; each opens the file, works and closes it.
// Every database error is caught inside the operation, logged, shown and turned into its failure result.

// True when the file opens and its [Info] row names the kind (an [Info] table without a row passes);
// version receives [Version], or -1 when no row was read.
bool CheckCollection(int kind, const std::string& path, int& version);
// Calls perRow for each row of [Collection] in the table's order; returns the row count, -1 when the check
// or the opening fails or a row cannot be read, 0 when the table cannot be opened.
int ListCollectionRows(int kind, const std::string& path, const CollectionRowReader& perRow);
// The study kinds' list: [Chemin], [Nom] and [ID] of every row, the arrays emptied first; a row whose [ID]
// is beyond the int range is left out (logged). Returns the rows listed, or the failure of ListCollectionRows.
int ListCollection(int kind, const std::string& path, std::vector<std::string>& chemins,
                   std::vector<std::string>& noms, std::vector<int>& ids);
// 1 + the largest [ID] in 1..INT_MAX (1 for none); with that largest at INT_MAX, the smallest free ID;
// -1 when every ID is taken.
int NewIDCollection(int kind, const std::string& path);
// Appends a row; id receives the new ID before the row is written and gets its former value back when the
// add fails. Returns the new ID or -1.
int AddCollectionRow(int kind, const std::string& path, int& id, const CollectionRowWriter& writer);
// Rewrites, deletes or reads the row with the ID; true when a row was written, deleted or read.
bool ModifyCollectionRow(int kind, const std::string& path, long long id, const CollectionRowWriter& writer);
bool DeleteCollectionRow(int kind, const std::string& path, long long id);
bool LoadCollectionRow(int kind, const std::string& path, long long id, const CollectionRowReader& reader);
// How the read of a row went: read, no row of that ID (or a file that could not be read), or refused.
enum class LectureLigne { lue, absente, refusee };
// LoadCollectionRow telling a refused row from an absent one.
LectureLigne LireLigneCollection(int kind, const std::string& path, long long id,
                                 const CollectionRowReader& reader);
// ListCollectionRows for the kinds whose list is their read (mixtures, calculator constants and functions):
// a row holding a number that is not finite is left out, reported. Returns the rows given to perRow, or the
// failure of ListCollectionRows.
int ListCollectionContents(int kind, const std::string& path, const CollectionRowReader& perRow);

// A file made elsewhere may hold numbers that no double holds. Every row a kind reads passes here first, and
// a row holding one is refused whole, whatever column holds it: a REAL that is infinite, a text that is one
// such number ("inf", "nan", "1e999", "1,0e309"), or a text holding a number too large for a double
// ("2;1e999;3"). The free texts every kind shares (name, category, author, messages) hold no numbers, nor do
// the texts of the calculator's lists, which are formulas the user typed; a text in a column the table
// declares for numbers is read as a number in every kind.
// The first such column of the current row; empty when every number is finite.
std::string ColonneNonFinie(const CDaoRecordset& record, int kind);
// True when every number in the text is finite, each number read as the kinds read theirs: a "," is a decimal
// point ("1,0e309" is one number, too large), and the text is cut into numbers at every character that
// cannot continue one, so names and separators between them do not count.
bool NombresFinis(std::string_view texte);
// What a reader says of a row it cannot take.
inline constexpr const char* kMessageLectureLigne =
    "Erreur dans la lecture des données dans le fichier spécifié";
// Refuses the row for that column: the log and the message name the row and the column. Returns false.
bool RefuserLigneNonFinie(const CDaoRecordset& record, const std::string& colonne);

// Copies the empty template of the kind from the templates folder to the target. Refuses an existing target
// (and any failure) with the system's error text in erreur.
bool CopyCollectionTemplate(int kind, const std::string& templatesFolder, const std::string& target,
                            std::string& erreur);
