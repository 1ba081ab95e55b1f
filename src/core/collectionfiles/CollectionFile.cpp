#include "core/collectionfiles/CollectionFile.h"

#include "core/app/LogFile.h"
#include "core/app/UserMode.h"
#include "core/collectionfiles/CollectionKinds.h"
#include "core/platform/DaoStatement.h"
#include "core/platform/Exceptions.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

class DefaultReporter : public CCollectionReporter {
public:
    void Log(const std::string& line) override { AppLog(line); }
    void Message(const std::string& text) override { ShowMessage(text, MessageKind::warning); }
};

DefaultReporter g_defaultReporter;
CCollectionReporter* g_reporter = nullptr;

constexpr const char* kEchecOuverture = "Impossible d'ouvrir la collection";
constexpr const char* kEchecVerification = "Impossible de vérifier la compatibilité de la collection utilisée";
constexpr const char* kReserveProf =
    "Les collections ne peuvent être modifiées qu'en mode professeur : l'opération est refusée.";
constexpr const char* kLectureSeule = "La collection est protégée contre l'écriture : ";
constexpr const char* kPlusDIdentifiant = "La collection n'a plus d'identifiant libre : l'ajout est refusé.";

const CollectionKind& kindOf(int code) {
    static const CollectionKind unknown{0, "", "Vous tentez d'accéder à une collection non compatible", nullptr,
                                       "", nullptr, true, true};
    const CollectionKind* kind = GetCollectionKind(code);
    return kind ? *kind : unknown;
}

enum class Road { check, list, add, other };

// A collection file may come from anywhere: its two tables must be tables, not views or virtual tables
// that could read without end, and hold the columns every kind reads; a file about to be written must
// also pass SQLite's quick check, or the write could make it unreadable. Throws the reason.
void checkStructure(CDaoDatabase& database, bool ecriture) {
    std::string reason = database.TableProblem("Info", {"Identificateur", "Version"});
    if (reason.empty()) reason = database.TableProblem("Collection", {"ID", "Nom"});
    if (reason.empty() && ecriture) reason = database.QuickCheck();
    if (!reason.empty()) throw CDaoException(-1, reason);
}

// Opens the file as every operation does; false (reported) when it cannot be opened.
bool openFile(CDaoDatabase& database, const CollectionKind& kind, const std::string& path, Road road,
              bool ecriture = false) {
    CCollectionReporter& reporter = GetCollectionReporter();
    const bool logs = road == Road::check || kind.journal;
    bool ouvert = false;
    try {
        database.Open(path);
        ouvert = true;
        checkStructure(database, ecriture);
    } catch (const CDaoException& e) {
        database.Close();
        // A damaged structure is logged whatever the kind: the reason is all a teacher has to mend the file.
        if (logs || ouvert)
            reporter.Log("Impossible d'ouvrir la collection : " + path +
                         (ouvert ? " (" + e.Message() + ")" : ""));
        if (road != Road::check && kind.echecOuverture)
            reporter.Message(kind.echecOuverture);
        else
            reporter.Message(road == Road::add ? std::string(kEchecOuverture) + " " : kEchecOuverture);
        return false;
    }
    if (logs) reporter.Log("Ouverture de la collection : " + path);
    return true;
}

// A database error met after the file opened: logged and shown, the operation then fails.
void reportError(const std::string& path, const CException& e) {
    CCollectionReporter& reporter = GetCollectionReporter();
    reporter.Log("Erreur de la collection : " + path + " : " + e.Message());
    reporter.Message("Erreur dans la collection « " + path + " » : " + e.Message());
}

bool refusedInStudentMode(const CollectionKind& kind) {
    if (!kind.reserveProf || GetUserMode() == kModeProf) return false;
    GetCollectionReporter().Message(kReserveProf);
    return true;
}

// A file that nobody may write stays untouched, even for a user whom the system would let write it.
bool protectedFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::perms p = fs::status(path, ec).permissions();
    return !ec && (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

bool refusedReadOnly(const CDaoDatabase& database, const std::string& path) {
    if (!database.IsReadOnly() && !protectedFile(path)) return false;
    GetCollectionReporter().Message(kLectureSeule + path);
    return true;
}

// Opens the row of the ID through the file's stored query; false when the query's recordset cannot be read.
bool openRowById(CDaoDatabase& database, CRecordCollection& record, long long id) {
    CDaoQueryDef query(&database);
    try {
        query.Open(kQueryGetSimulationByID);
        query.SetParamValue("id", CDaoValue(id));
        record.Open(query);
    } catch (const CDaoException& e) {
        // A query stopped for its budget is a damaged file, reported as such; a missing query is not.
        if (e.m_code == CDaoStatement::kHorsBudget) throw;
        return false;
    }
    return true;
}

// The shared road of modify, delete and load: check, open, the row of the ID, then the action on it.
bool onRow(int code, const std::string& path, long long id, Road road, bool ecriture,
           const std::function<bool(CRecordCollection&, CDaoDatabase&)>& action) {
    const CollectionKind& kind = kindOf(code);
    int version = -1;
    if (!CheckCollection(code, path, version)) return false;
    CDaoDatabase database;
    if (!openFile(database, kind, path, road, ecriture)) return false;
    try {
        CRecordCollection record(&database);
        if (!openRowById(database, record, id)) return false;
        if (record.IsEOF()) return false;
        return action(record, database);
    } catch (const CException& e) {
        reportError(path, e);
        return false;
    }
}

} // namespace

CCollectionReporter& GetCollectionReporter() {
    return g_reporter ? *g_reporter : g_defaultReporter;
}

CCollectionReporter* SetCollectionReporter(CCollectionReporter* reporter) {
    CCollectionReporter* previous = g_reporter;
    g_reporter = reporter;
    return previous;
}

void CRecordInfoCollection::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Short(fx, "[Identificateur]", m_identificateur);
    DFX_Short(fx, "[Version]", m_version);
}

namespace {
// The check on a database the caller opened for it and may go on using.
bool checkCollection(CDaoDatabase& database, int code, const std::string& path, int& version) {
    const CollectionKind& kind = kindOf(code);
    version = -1;
    if (!openFile(database, kind, path, Road::check)) return false;
    CRecordInfoCollection info(&database);
    try {
        info.Open();
    } catch (const CDaoException&) {
        GetCollectionReporter().Message(kEchecVerification);
        return false;
    }
    if (info.IsEOF()) return true;
    info.MoveFirst();
    version = info.m_version;
    if (info.m_identificateur != code) {
        GetCollectionReporter().Message(kind.incompatibilite);
        return false;
    }
    return true;
}
} // namespace

bool CheckCollection(int code, const std::string& path, int& version) {
    CDaoDatabase database;
    return checkCollection(database, code, path, version);
}

int ListCollectionRows(int code, const std::string& path, const CollectionRowReader& perRow) {
    const CollectionKind& kind = kindOf(code);
    int version = -1;
    CDaoDatabase database;
    if (!checkCollection(database, code, path, version)) return -1;
    // The file the check opened and found sound is the one listed: opening it again would read it twice.
    if (kind.journal) GetCollectionReporter().Log("Ouverture de la collection : " + path);
    CRecordCollection record(&database);
    try {
        record.Open();
    } catch (const CDaoException&) {
        return 0;
    }
    int count = 0;
    try {
        for (record.MoveFirst(); !record.IsEOF(); record.MoveNext()) {
            ++count;
            perRow(record);
        }
    } catch (const CException& e) {
        reportError(path, e);
        return -1;
    }
    return count;
}

int ListCollection(int kind, const std::string& path, std::vector<std::string>& chemins,
                   std::vector<std::string>& noms, std::vector<int>& ids) {
    chemins.clear();
    noms.clear();
    ids.clear();
    const int n = ListCollectionRows(kind, path, [&](const CDaoRecordset& r) {
        // Clamped, such an ID would name another row.
        const long long id = r.GetInt64("[ID]");
        if (id < INT_MIN || id > INT_MAX) {
            GetCollectionReporter().Log("Ligne ignorée de la collection " + path +
                                        " : identifiant hors limites " + std::to_string(id));
            return;
        }
        chemins.push_back(r.GetText("[Chemin]"));
        noms.push_back(r.GetText("[Nom]"));
        ids.push_back(static_cast<int>(id));
    });
    return n < 0 ? n : static_cast<int>(ids.size());
}

int NewIDCollection(int kind, const std::string& path) {
    // An ID outside the program's range names no row it can reach: it takes no part.
    std::vector<int> ids;
    ListCollectionRows(kind, path, [&](const CDaoRecordset& r) {
        const long long id = r.GetInt64("[ID]");
        if (id >= 1 && id <= INT_MAX) ids.push_back(static_cast<int>(id));
    });
    std::sort(ids.begin(), ids.end());
    if (ids.empty() || ids.back() < INT_MAX) return ids.empty() ? 1 : ids.back() + 1;
    // The largest at the limit: the smallest ID left free below it.
    int libre = 1;
    for (int id : ids) {
        if (id > libre) return libre;
        if (id == libre) {
            if (libre == INT_MAX) break;
            ++libre;
        }
    }
    return -1;
}

int AddCollectionRow(int code, const std::string& path, int& id, const CollectionRowWriter& writer) {
    const CollectionKind& kind = kindOf(code);
    if (refusedInStudentMode(kind)) return -1;
    int version = -1;
    if (!CheckCollection(code, path, version)) return -1;
    const int previous = id;
    const int nouveau = NewIDCollection(code, path);
    if (nouveau < 0) {
        GetCollectionReporter().Message(kPlusDIdentifiant);
        return -1;
    }
    id = nouveau;
    int result = -1;
    CDaoDatabase database;
    if (openFile(database, kind, path, Road::add, true)) {
        try {
            CRecordCollection record(&database);
            bool opened = true;
            try {
                record.Open();
            } catch (const CDaoException&) {
                opened = false;
            }
            if (opened && !refusedReadOnly(database, path) && record.CanUpdate()) {
                record.AddNew();
                writer(record);
                record.Update();
                result = nouveau;
            }
        } catch (const CException& e) {
            reportError(path, e);
        }
    }
    // A model that kept the ID of a row that does not exist would later overwrite the row given that ID.
    if (result < 0) id = previous;
    return result;
}

bool ModifyCollectionRow(int code, const std::string& path, long long id, const CollectionRowWriter& writer) {
    if (refusedInStudentMode(kindOf(code))) return false;
    return onRow(code, path, id, Road::other, true, [&](CRecordCollection& record, CDaoDatabase& database) {
        if (refusedReadOnly(database, path) || !record.CanUpdate()) return false;
        record.Edit();
        writer(record);
        record.Update();
        return true;
    });
}

bool DeleteCollectionRow(int code, const std::string& path, long long id) {
    if (refusedInStudentMode(kindOf(code))) return false;
    return onRow(code, path, id, Road::other, true, [&](CRecordCollection& record, CDaoDatabase& database) {
        if (refusedReadOnly(database, path) || !record.CanUpdate()) return false;
        record.Delete();
        return true;
    });
}

bool LoadCollectionRow(int code, const std::string& path, long long id, const CollectionRowReader& reader) {
    return LireLigneCollection(code, path, id, reader) == LectureLigne::lue;
}

LectureLigne LireLigneCollection(int code, const std::string& path, long long id,
                                 const CollectionRowReader& reader) {
    LectureLigne lecture = LectureLigne::absente;
    onRow(code, path, id, Road::other, false, [&](CRecordCollection& record, CDaoDatabase&) {
        const std::string colonne = ColonneNonFinie(record, code);
        if (!colonne.empty()) {
            lecture = LectureLigne::refusee;
            return RefuserLigneNonFinie(record, colonne);
        }
        reader(record);
        lecture = LectureLigne::lue;
        return true;
    });
    return lecture;
}

int ListCollectionContents(int code, const std::string& path, const CollectionRowReader& perRow) {
    int lues = 0;
    const int n = ListCollectionRows(code, path, [&](const CDaoRecordset& record) {
        const std::string colonne = ColonneNonFinie(record, code);
        if (!colonne.empty()) {
            RefuserLigneNonFinie(record, colonne);
            return;
        }
        ++lues;
        perRow(record);
    });
    return n < 0 ? n : lues;
}

namespace {

// The texts that hold no number the kind reads: those every kind shares, and the spectra's source name and
// file name, whose random part may read as a number ("...-3e999a1b").
bool texteLibre(const std::string& colonne) {
    static constexpr std::string_view kLibres[] = {"Nom",           "Chemin", "Auteur",  "Message", "MessageCache",
                                                   "MessageAlerte", "Info",   "Origine", "Spectre"};
    const std::string_view nom = std::string_view(colonne).substr(colonne.front() == '[' ? 1 : 0);
    const std::string_view sansCrochet = nom.substr(0, nom.find(']'));
    for (std::string_view libre : kLibres)
        if (sansCrochet.size() == libre.size() &&
            std::equal(libre.begin(), libre.end(), sansCrochet.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    return false;
}

// The value of a text that is one number, blanks aside, as the C library reads it: "inf", "-NaN" and
// "Infinity" too (a REAL infinity stored in a text column reads "Inf"). 0 for any other text.
double nombreSeul(std::string_view texte) {
    const auto blanc = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!texte.empty() && blanc(texte.front()))
        texte.remove_prefix(1);
    while (!texte.empty() && blanc(texte.back()))
        texte.remove_suffix(1);
    if (!texte.empty() && texte.front() == '+') texte.remove_prefix(1);
    double valeur = 0.0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return ec == std::errc() && fin == texte.data() + texte.size() ? valeur : 0.0;
}

// The value of a column as the row check reads it: a REAL, or the number a text is on its own.
double valeurVue(const CDaoValue& valeur) {
    return valeur.GetType() == CDaoValue::Type::real   ? valeur.AsDouble()
           : valeur.GetType() == CDaoValue::Type::text ? nombreSeul(valeur.AsText())
                                                       : 0.0;
}

std::string nomColonne(const CDaoRecordset& record, int i) {
    const std::string& nom = record.GetFieldName(i);
    return !nom.empty() && nom.front() == '[' ? nom : "[" + nom + "]";
}

} // namespace

bool NombresFinis(std::string_view texte) {
    const std::size_t n = texte.size();
    const auto chiffre = [&](std::size_t i) { return i < n && texte[i] >= '0' && texte[i] <= '9'; };
    const auto virgule = [&](std::size_t i) { return i < n && (texte[i] == '.' || texte[i] == ','); };
    std::size_t i = 0;
    while (i < n) {
        // A number starts with a digit, or a decimal separator before one, after an optional sign.
        std::size_t fin = texte[i] == '+' || texte[i] == '-' ? i + 1 : i;
        if (!chiffre(fin) && !(virgule(fin) && chiffre(fin + 1))) {
            ++i;
            continue;
        }
        // It runs as far as the kinds' reader reads one: digits, a "." or "," and digits, an exponent.
        while (chiffre(fin))
            ++fin;
        if (virgule(fin)) {
            ++fin;
            while (chiffre(fin))
                ++fin;
        }
        if (fin < n && (texte[fin] == 'e' || texte[fin] == 'E')) {
            std::size_t e = fin + 1;
            if (e < n && (texte[e] == '+' || texte[e] == '-')) ++e;
            if (chiffre(e)) {
                while (chiffre(e))
                    ++e;
                fin = e;
            }
        }
        if (!std::isfinite(ParseNombre(texte.substr(i, fin - i)))) return false;
        i = fin;
    }
    return true;
}

std::string ColonneNonFinie(const CDaoRecordset& record, int code) {
    const bool textes = !kindOf(code).formulesSeules;
    for (int i = 0; i < record.GetFieldCount(); ++i) {
        const std::string colonne = nomColonne(record, i);
        const CDaoValue valeur = record.GetFieldValue(colonne);
        const bool texte = valeur.GetType() == CDaoValue::Type::text;
        // A text where the table keeps a number is read as a number, whatever the kind.
        if (texte && !record.IsFieldNumeric(i) && (!textes || texteLibre(colonne))) continue;
        if (!std::isfinite(valeurVue(valeur)) || (texte && !NombresFinis(valeur.AsText()))) return colonne;
    }
    return {};
}

bool RefuserLigneNonFinie(const CDaoRecordset& record, const std::string& colonne) {
    const std::string ligne =
        "la ligne d'ID " + std::to_string(record.GetInt64("[ID]")) + " (« " + record.GetText("[Nom]") + " »)";
    const std::string quoi = std::isnan(valeurVue(record.GetFieldValue(colonne)))
                                 ? "une valeur qui n'est pas un nombre"
                                 : "un nombre infini";
    GetCollectionReporter().Log("Lecture refusée : " + ligne + " contient " + quoi + " dans la colonne " +
                                colonne);
    GetCollectionReporter().Message(std::string(kMessageLectureLigne) + " : " + ligne + " contient " + quoi +
                                    " (colonne " + colonne + ").");
    return false;
}

bool CopyCollectionTemplate(int kind, const std::string& templatesFolder, const std::string& target,
                            std::string& erreur) {
    namespace fs = std::filesystem;
    erreur.clear();
    const std::string name = GetCollectionTemplateName(kind);
    if (name.empty()) {
        erreur = "Aucun modèle de collection n'existe pour ce type de fichier.";
        return false;
    }
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        erreur = "Le fichier existe.";
        return false;
    }
    fs::copy_file(fs::path(templatesFolder) / name, target, fs::copy_options::none, ec);
    if (ec) {
        erreur = ec.message();
        return false;
    }
    return true;
}
