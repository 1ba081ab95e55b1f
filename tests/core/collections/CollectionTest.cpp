/*
 * Checks how studies and mixtures are kept in collection files: copying a template, recognising
 * its kind, then adding, listing, modifying, deleting and loading rows. Most tests copy a template
 * into their own temporary folder and install a Rapporteur, which takes the place of the global
 * reporter and keeps log lines and messages for comparison. Where an operation must be refused,
 * the file's bytes are read before and after to show that nothing was written. Tests that turn
 * compound names into IDs also swap the global species database and put the former one back at the
 * end.
 */
#include "core/collections/Collection.h"
#include "core/collectionfiles/CollectionKinds.h"
#include "core/collections/CollectionMelanges.h"
#include "core/app/UserMode.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/FileIO.h"
#include "core/simulation/Simulation.h"
#include "core/species/Selection.h"
#include "core/species/SelectionListe.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folder of the shipped templates. Tests that write do so on a copy, never in here.
const std::string kModeles = std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles";

// Keeps what the operations log and show.
class Rapporteur : public CCollectionReporter {
public:
    // Installing happens on construction, so a Rapporteur has to exist before the operation it
    // observes. The former reporter is kept and put back by the destructor, which lets one follow
    // another, as in the loops that make one per case.
    Rapporteur() : m_precedent(SetCollectionReporter(this)) {}
    ~Rapporteur() override { SetCollectionReporter(m_precedent); }
    void Log(const std::string& line) override { lignes.push_back(line); }
    void Message(const std::string& text) override { messages.push_back(text); }
    // Counts lines equal to the whole text; Contient, further down, looks for a fragment instead.
    int Compte(const std::string& ligne) const {
        return static_cast<int>(std::count(lignes.begin(), lignes.end(), ligne));
    }
    // Called just before a step so that the counts and comparisons after it concern that step
    // alone.
    void Vider() {
        lignes.clear();
        messages.clear();
    }
    std::vector<std::string> lignes;
    std::vector<std::string> messages;

private:
    // Borrowed pointer: it is given back to SetCollectionReporter and never deleted here.
    CCollectionReporter* m_precedent;
};

// Student mode for the length of a scope.
struct ModeEleve {
    // Leaving the scope sets kModeProf, whatever the mode was on entry.
    ModeEleve() { SetUserMode(kModeEleve); }
    ~ModeEleve() { SetUserMode(kModeProf); }
};

// A copy that fails is recorded without stopping the test, since ASSERT cannot be used in a
// function that returns a value. The path is returned in both cases.
std::string Nouvelle(const DaoTempDir& dir, int kind, const std::string& nom = "collection.mdb") {
    const std::string chemin = dir.Path(nom).string();
    std::string erreur;
    EXPECT_TRUE(CopyCollectionTemplate(kind, kModeles, chemin, erreur)) << erreur;
    return chemin;
}

CSimulation Simulation(const std::string& nom, const std::string& chemin = "Acides") {
    CSimulation s;
    s.SetNom(nom);
    s.SetChemin(chemin);
    s.SetAuteur("Prof");
    return s;
}

// Adds a row with the common columns alone: the null argument means no callback for the columns of
// the kind. The model is local, so the caller gets just the new ID, or -1 on failure.
int Ajouter(int kind, const std::string& chemin, const std::string& nom) {
    CSimulation s = Simulation(nom);
    return AddSimulation(kind, chemin, s, nullptr);
}

// Drops the result of ListCollection. Tests that expect its -1 call it directly.
std::vector<int> Ids(int kind, const std::string& chemin) {
    std::vector<std::string> chemins, noms;
    std::vector<int> ids;
    ListCollection(kind, chemin, chemins, noms, ids);
    return ids;
}

} // namespace

// Every template carries its kind, version 1, the query by ID and the columns of its kind.
TEST(CollectionTemplates, EachKindOpensAsItselfAndIsRefusedByTheOthers) {
    DaoTempDir dir;
    Rapporteur rapport;
    int modeles = 0;
    for (const CollectionKind* k = CollectionKindsBegin(); k != CollectionKindsEnd(); ++k) {
        // Kinds without a template have no file to copy and do not enter the count checked at the
        // end.
        if (!k->modele) continue;
        ++modeles;
        const std::string chemin = Nouvelle(dir, k->code, std::to_string(k->code) + ".mdb");
        int version = 0;
        EXPECT_TRUE(CheckCollection(k->code, chemin, version)) << k->mot;
        EXPECT_EQ(version, 1) << k->mot;
        // The wrong kind is kTypeDosage, except for the titration template itself, which is tried
        // as kTypeBinaire. The two codes therefore always differ.
        const int autre = k->code == kTypeDosage ? kTypeBinaire : kTypeDosage;
        rapport.Vider();
        EXPECT_FALSE(CheckCollection(autre, chemin, version)) << k->mot;
        // Exactly one message: the check reports the mismatch once, with the text of the kind
        // asked for and not that of the file.
        ASSERT_EQ(rapport.messages.size(), 1u);
        EXPECT_EQ(rapport.messages[0], GetCollectionKind(autre)->incompatibilite);
        // The "x" stands for a leftover of an earlier list. It must be gone after a list that
        // finds 0 rows, otherwise callers reusing their vectors would show stale entries.
        std::vector<std::string> chemins{"x"}, noms;
        std::vector<int> ids;
        EXPECT_EQ(ListCollection(autre, chemin, chemins, noms, ids), -1);
        EXPECT_EQ(ListCollection(k->code, chemin, chemins, noms, ids), 0) << k->mot;
        EXPECT_TRUE(chemins.empty());
        CDaoDatabase db;
        db.Open(chemin, true);
        EXPECT_FALSE(db.GetQuerySQL(kQueryGetSimulationByID).empty());
    }
    EXPECT_EQ(modeles, 15);
    EXPECT_EQ(GetCollectionTemplateName(kTypeBinaire), "Collection_binaire_modèle.mdb");
    EXPECT_EQ(GetCollectionTemplateName(kTypeConstantes), "");
}

// Column counts of the kinds, as their row formats list them.
TEST(CollectionTemplates, ColumnsOfEveryKind) {
    // Pairs of kind code and column count. There are fifteen, as many as the templates counted in
    // the previous test, so a new template needs an entry here and a higher count there.
    const std::pair<int, int> attendus[] = {{10, 13}, {11, 11}, {12, 8},  {13, 29}, {14, 15}, {19, 11}, {20, 30}, {21, 13},
                                            {30, 11}, {31, 9},  {32, 9},  {33, 10}, {34, 38}, {40, 17}, {50, 28}};
    for (const auto& [code, colonnes] : attendus) {
        CDaoDatabase db;
        db.Open(kModeles + "/" + GetCollectionTemplateName(code), true);
        CRecordCollection r(&db);
        r.Open();
        EXPECT_EQ(r.GetFieldCount(), colonnes) << code;
        // ID comes first in every template; the other columns are only counted.
        EXPECT_EQ(r.GetFieldName(0), "ID") << code;
    }
}

TEST(CollectionTemplates, CopyRefusesAnExistingTarget) {
    DaoTempDir dir;
    const std::string cible = dir.Path("existe.mdb").string();
    // Two bytes are enough to tell afterwards whether the copy touched the existing file.
    WriteFileAtomic(cible, std::vector<std::uint8_t>{'a', 'b'});
    std::string erreur;
    EXPECT_FALSE(CopyCollectionTemplate(kTypeMelanges, kModeles, cible, erreur));
    EXPECT_EQ(erreur, "Le fichier existe.");
    EXPECT_EQ(ReadFileBytes(cible), (std::vector<std::uint8_t>{'a', 'b'}));
    // Here the target is free, so the refusal comes from the kind and not from the file name.
    EXPECT_FALSE(CopyCollectionTemplate(kTypeFonctions, kModeles, dir.Path("f.mdb").string(), erreur));
}

// New IDs: 1 in an empty file, 1 + the largest after gaps, a deleted largest ID given again.
TEST(Collection, AddListModifyDeleteLoad) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string chemin = Nouvelle(dir, kTypePile);
    EXPECT_EQ(NewIDCollection(kTypePile, chemin), 1);
    // Clears the openings logged by the call above; the count of 4 below is for the add alone.
    rapport.Vider();
    EXPECT_EQ(Ajouter(kTypePile, chemin, "A"), 1);
    // check, the list's own check, the list, the add
    EXPECT_EQ(rapport.Compte("Ouverture de la collection : " + chemin), 4);
    EXPECT_EQ(Ajouter(kTypePile, chemin, "B"), 2);
    {
        CDaoDatabase db;
        db.Open(chemin);
        // Moves row 2 to 7 to make a gap. The next add must give 8, that is 7 + 1, and not 3,
        // which is free but below the largest.
        db.Execute("UPDATE [Collection] SET [ID] = 7 WHERE [ID] = 2");
    }
    EXPECT_EQ(Ajouter(kTypePile, chemin, "C"), 8);
    EXPECT_EQ(Ids(kTypePile, chemin), (std::vector<int>{1, 7, 8}));

    // Texts are kept whole, and the common columns come back.
    CSimulation s = Simulation("Pile Daniell", "Piles");
    s.SetIDCollection(7); // the writer stores the model's collection id
    s.SetID(3);           // and never its document id
    // The two long texts have 300 and 301 characters, so a cut shows and so does an exchange of
    // the two columns.
    const std::string longue(300, 'x');
    s.SetInformations(longue);
    s.SetInformationsCachees(longue + "y");
    s.SetMessageAlerte("Attention");
    s.LoadCache(-2);
    EXPECT_TRUE(ModifySimulation(kTypePile, chemin, 7, s, nullptr));
    CSimulation lue;
    // The document ID is set before the load to show that loading fills the collection ID (7) and
    // leaves this one at 12.
    lue.SetID(12);
    EXPECT_TRUE(LoadSimulation(kTypePile, chemin, 7, lue, nullptr));
    EXPECT_EQ(lue.GetIDCollection(), 7);
    EXPECT_EQ(lue.GetID(), 12);
    EXPECT_EQ(lue.GetNom(), "Pile Daniell");
    EXPECT_EQ(lue.GetChemin(), "Piles");
    EXPECT_EQ(lue.GetInformationsCompletes(), longue);
    EXPECT_EQ(lue.GetInformationsCacheesCompletes(), longue + "y");
    EXPECT_EQ(lue.GetMessageAlerte(), "Attention");
    EXPECT_EQ(lue.GetCache(), -2);
    EXPECT_EQ(lue.GetDefini(), 1);

    // An ID without a row changes nothing and is not reported.
    rapport.Vider();
    CSimulation absente;
    EXPECT_FALSE(LoadSimulation(kTypePile, chemin, 5, absente, nullptr));
    // The -1 values are those of an untouched model, which lets a caller tell a row not found from
    // one that was loaded (1).
    EXPECT_EQ(absente.GetDefini(), -1);
    EXPECT_EQ(absente.GetIDCollection(), -1);
    EXPECT_FALSE(ModifySimulation(kTypePile, chemin, 5, s, nullptr));
    EXPECT_FALSE(DeleteCollectionRow(kTypePile, chemin, 5));
    EXPECT_TRUE(rapport.messages.empty());

    EXPECT_TRUE(DeleteCollectionRow(kTypePile, chemin, 8));
    EXPECT_EQ(Ids(kTypePile, chemin), (std::vector<int>{1, 7}));
    // With 8 deleted the largest is 7 again, hence 8 once more. An ID kept outside the file may
    // therefore come to name another row.
    EXPECT_EQ(Ajouter(kTypePile, chemin, "D"), 8);
}

// An ID beyond 16 bits reaches its own row, never the one its low bits name.
TEST(Collection, LargeIdsReachTheirOwnRow) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string chemin = Nouvelle(dir, kTypeEquilibres);
    {
        CDaoDatabase db;
        db.Open(chemin);
        // 70000 is 65536 + 4464, so an ID cut to 16 bits would become 4464. Both rows exist, so
        // such a cut would delete "petit" instead of failing unnoticed.
        db.Execute("INSERT INTO [Collection] ([ID], [Nom]) VALUES (4464, 'petit'), (70000, 'grand')");
    }
    EXPECT_TRUE(DeleteCollectionRow(kTypeEquilibres, chemin, 70000));
    EXPECT_EQ(Ids(kTypeEquilibres, chemin), (std::vector<int>{4464}));
}

// A failed add reports the error and gives the model its former ID back.
TEST(Collection, FailedAddRestoresTheId) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string chemin = Nouvelle(dir, kTypePile);
    CSimulation s = Simulation("A");
    s.SetIDCollection(42);
    s.SetID(5);
    // The callback fills the columns of the kind. Writing to a column the table lacks makes the
    // add fail after the model has been prepared, which is when its ID has to be given back.
    const int id = AddSimulation(kTypePile, chemin, s, [](CDaoRecordset& r) {
        r.SetFieldValue("[ColonneAbsente]", CDaoValue(1));
    });
    EXPECT_EQ(id, -1);
    EXPECT_EQ(s.GetIDCollection(), 42);
    EXPECT_EQ(s.GetID(), 5);
    ASSERT_EQ(rapport.messages.size(), 1u);
    EXPECT_NE(rapport.messages[0].find(chemin), std::string::npos);
    // The failure leaves no half-written row behind.
    EXPECT_TRUE(Ids(kTypePile, chemin).empty());
}

// Works on a copy because the tests try to write to it. Write permission is set explicitly since
// the copy can inherit a read-only mode; a refusal then comes from the file's content and not from
// its permissions.
std::string CopieGardee(const DaoTempDir& dir, const std::string& nom) {
    const std::string chemin = dir.Path(nom).string();
    fs::copy_file(std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/collection/" + nom, chemin);
    fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write);
    return chemin;
}

bool Contient(const std::vector<std::string>& textes, const std::string& morceau) {
    return std::any_of(textes.begin(), textes.end(),
                       [&](const std::string& t) { return t.find(morceau) != std::string::npos; });
}

// Kept collection files made outside the program: a [Collection] that is a view over an endless query, and
// a stored query joined to one. Every operation stops with the layer's report and leaves the file as it was.
TEST(Collection, KeptFilesReadingWithoutEndAreStopped) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string vue = CopieGardee(dir, "collection-view-recursive.mdb");
    // Taken before the first operation, to be compared once the list, the add and the ID request
    // have all been tried.
    const auto octetsVue = ReadFileBytes(vue);
    std::vector<std::string> chemins, noms;
    std::vector<int> ids;
    EXPECT_EQ(ListCollection(kTypeDosage, vue, chemins, noms, ids), -1);
    EXPECT_EQ(rapport.messages, (std::vector<std::string>{"Impossible d'ouvrir la collection"}));
    EXPECT_TRUE(Contient(rapport.lignes, "Impossible d'ouvrir la collection : " + vue +
                                             " ([Collection] n'est pas une table"));
    EXPECT_EQ(Ajouter(kTypeDosage, vue, "A"), -1);
    // With no ID to be read the answer is 1, the same as for an empty file. A return of 1 is thus
    // no proof that the file can be used; the add above still fails on it.
    EXPECT_EQ(NewIDCollection(kTypeDosage, vue), 1);
    EXPECT_EQ(ReadFileBytes(vue), octetsVue);

    const std::string requete = CopieGardee(dir, "stored-query-recursive.mdb");
    const auto octetsRequete = ReadFileBytes(requete);
    CSimulation s = Simulation("modifiée");
    // Kept as functions so that the same checks run on each. They share s, which is harmless
    // because none of them may succeed.
    const std::vector<std::function<bool()>> operations = {
        [&] { return LoadSimulation(kTypeDosage, requete, 1, s, nullptr); },
        [&] { return ModifySimulation(kTypeDosage, requete, 1, s, nullptr); },
        [&] { return DeleteCollectionRow(kTypeDosage, requete, 1); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        // Without this, the message of the first operation would satisfy the search for the next
        // two.
        rapport.Vider();
        EXPECT_FALSE(operations[i]());
        EXPECT_TRUE(Contient(rapport.messages, "Requête du fichier interrompue"));
    }
    EXPECT_EQ(ReadFileBytes(requete), octetsRequete);
    // The list still finds row 1: the table can be read, and what was stopped above is the stored
    // query.
    EXPECT_EQ(Ids(kTypeDosage, requete), (std::vector<int>{1}));
}

// Structures that cannot serve as the two tables, each refused before use with its reason in the log.
TEST(Collection, TablesThatAreNotTablesAreRefused) {
    struct Cas {
        std::vector<std::string> sql;
        const char* raison;
    };
    // The views offer columns under the expected names, so a check of names alone would accept
    // them; the refusal has to look at the type of the object. The second case is a real table
    // that lacks ID.
    const Cas cas[] = {
        {{"DROP TABLE [Collection]", "CREATE VIEW [Collection] AS SELECT 1 AS ID, 'a' AS Nom"},
         "[Collection] n'est pas une table (view)"},
        {{"ALTER TABLE [Collection] RENAME TO c0", "CREATE TABLE [Collection] (Nom TEXT)"},
         "la colonne [ID] manque à la table [Collection]"},
        {{"DROP TABLE [Info]", "CREATE VIEW [Info] AS SELECT 11 AS Identificateur, 1 AS Version"},
         "[Info] n'est pas une table (view)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.raison);
        DaoTempDir dir;
        Rapporteur rapport;
        const std::string chemin = Nouvelle(dir, kTypePotentielPH);
        {
            CDaoDatabase db;
            db.Open(chemin);
            // Must come before the statements of the case, which drop or rename the tables. It
            // also makes the file hold a row, so that the refusal cannot be taken for an empty
            // list.
            db.Execute("INSERT INTO [Collection] ([ID], [Nom]) VALUES (1, 'a')");
            for (const std::string& instruction : c.sql)
                db.Execute(instruction);
        }
        std::vector<std::string> chemins, noms;
        std::vector<int> ids;
        EXPECT_EQ(ListCollection(kTypePotentielPH, chemin, chemins, noms, ids), -1);
        EXPECT_TRUE(Contient(rapport.lignes, c.raison)) << testing::PrintToString(rapport.lignes);
    }
}

// The next ID never overflows: an ID beyond the int range takes no part (and is left out of the list);
// with the largest at the limit, the smallest free one is taken.
TEST(Collection, NewIdsStayInRange) {
    struct Cas {
        const char* ids;
        int attendu;
    };
    // "(5)" gives 5 + 1 = 6. With 0 and the 64-bit maximum, the latter is ignored and 0 + 1 gives
    // 1. 2147483647 is the int maximum and cannot be increased, so the lowest free ID is searched:
    // 1 when it is alone, 3 when 1 and 2 are taken. In the last case both out-of-range values are
    // ignored and 3 + 1 gives 4.
    const Cas cas[] = {
        {"", 1},
        {"(5)", 6},
        {"(0), (9223372036854775807)", 1},
        {"(2147483647)", 1},
        {"(1), (2), (2147483647)", 3},
        {"(3), (2147483648), (-9223372036854775808)", 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ids);
        DaoTempDir dir;
        Rapporteur rapport;
        const std::string chemin = Nouvelle(dir, kTypeRepartition);
        // The empty case skips the insertion, since VALUES with nothing after it is not valid SQL.
        if (*c.ids) {
            CDaoDatabase db;
            db.Open(chemin);
            db.Execute(std::string("INSERT INTO [Collection] ([ID]) VALUES ") + c.ids);
        }
        EXPECT_EQ(NewIDCollection(kTypeRepartition, chemin), c.attendu);
    }

    // The kept mixtures collection whose largest ID is the largest 64-bit integer: adds work again.
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string chemin = CopieGardee(dir, "id-int64-max.mdb");
    EXPECT_EQ(Ajouter(kTypeMelanges, chemin, "A"), 1);
    EXPECT_EQ(Ajouter(kTypeMelanges, chemin, "B"), 2);
    // The kept file already has a row 0, which explains the 1 given to the first add. The row with
    // the huge ID is missing from the list but is named in the log.
    EXPECT_EQ(Ids(kTypeMelanges, chemin), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Contient(rapport.lignes, "identifiant hors limites 9223372036854775807"));
}

// A file whose structure is damaged (a page that nothing uses) still lists, but a write is refused before
// it could make the file unreadable; the file stays as it was.
TEST(Collection, DamagedStructureIsRefusedBeforeAWrite) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string chemin = Nouvelle(dir, kTypeEquilibre);
    EXPECT_EQ(Ajouter(kTypeEquilibre, chemin, "A"), 1);
    {
        // Goes through SQLite itself, since the damage is made in its schema table and not in a
        // table of the collection.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Once writable_schema is on, the table's entry can be deleted like any row. Its page
        // stays in the file with nothing pointing to it, and that is the damage wanted.
        const char* sql =
            "CREATE TABLE Perdue (x); INSERT INTO Perdue VALUES (1); PRAGMA writable_schema = ON; "
            "DELETE FROM sqlite_schema WHERE name = 'Perdue';";
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Read after the damage is done: this is the state the refused writes must leave.
    const auto octets = ReadFileBytes(chemin);
    EXPECT_EQ(Ids(kTypeEquilibre, chemin), (std::vector<int>{1}));
    rapport.Vider();
    EXPECT_EQ(Ajouter(kTypeEquilibre, chemin, "B"), -1);
    EXPECT_EQ(rapport.messages, (std::vector<std::string>{"Impossible d'ouvrir la collection "}));
    // The words come from SQLite's own integrity check, which shows that the structure was
    // examined and that the reason reached the log.
    EXPECT_TRUE(Contient(rapport.lignes, "is never used")) << testing::PrintToString(rapport.lignes);
    CSimulation s = Simulation("A2");
    EXPECT_FALSE(ModifySimulation(kTypeEquilibre, chemin, 1, s, nullptr));
    EXPECT_FALSE(DeleteCollectionRow(kTypeEquilibre, chemin, 1));
    EXPECT_EQ(ReadFileBytes(chemin), octets);
    // Loading still works after the three refusals: damage of this sort blocks writes, not reads.
    EXPECT_TRUE(LoadSimulation(kTypeEquilibre, chemin, 1, s, nullptr));
}

// Files that cannot serve: the message and the failure, the file untouched.
TEST(Collection, BadFiles) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string absent = dir.Path("absent.mdb").string();
    std::vector<std::string> chemins, noms;
    std::vector<int> ids;
    EXPECT_EQ(ListCollection(kTypePile, absent, chemins, noms, ids), -1);
    // Comparing the whole vector also proves that a missing file gives a single log line.
    EXPECT_EQ(rapport.lignes, (std::vector<std::string>{"Impossible d'ouvrir la collection : " + absent}));
    EXPECT_EQ(rapport.messages, (std::vector<std::string>{"Impossible d'ouvrir la collection"}));
    // SQLite can create a file when it opens a missing one; a list must not leave an empty
    // database behind.
    EXPECT_FALSE(fs::exists(absent));

    const std::string texte = dir.Path("texte.mdb").string();
    // 600 bytes of plain text under the right extension: the file exists and can be read, but is
    // no database.
    const std::vector<std::uint8_t> octets(600, 'z');
    WriteFileAtomic(texte, octets);
    rapport.Vider();
    EXPECT_EQ(Ajouter(kTypePile, texte, "A"), -1);
    EXPECT_EQ(rapport.messages, (std::vector<std::string>{"Impossible d'ouvrir la collection"}));
    EXPECT_EQ(ReadFileBytes(texte), octets);

    // Kinetics and mechanisms have their own text and no log line of their own.
    const std::string cinetique = Nouvelle(dir, kTypeCinetique, "cin.mdb");
    // Made and then removed, so the folder is valid and the file alone is missing.
    fs::remove(cinetique);
    rapport.Vider();
    CSimulation s;
    EXPECT_FALSE(LoadSimulation(kTypeCinetique, cinetique, 1, s, nullptr));
    EXPECT_EQ(rapport.messages, (std::vector<std::string>{"Impossible d'ouvrir la collection"}));

    // An [Info] table without a row passes the check.
    const std::string sansInfo = Nouvelle(dir, kTypePile, "sans-info.mdb");
    {
        CDaoDatabase db;
        db.Open(sansInfo);
        // The kind is stored in this row. Without it there is nothing to contradict the request,
        // so a file made as kTypePile passes as kTypeBinaire just below, with version -1 for
        // unknown.
        db.Execute("DELETE FROM [Info]");
    }
    int version = 0;
    EXPECT_TRUE(CheckCollection(kTypeBinaire, sansInfo, version));
    EXPECT_EQ(version, -1);
}

TEST(Collection, ReadOnlyFileIsRefused) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string chemin = Nouvelle(dir, kTypePile);
    // The row has to be added before the permissions change; it gives the refused deletion
    // something to act on.
    ASSERT_EQ(Ajouter(kTypePile, chemin, "A"), 1);
    // Removes the write permission for everyone, so the refusal comes from the file system and not
    // from the user mode.
    fs::permissions(chemin, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto octets = ReadFileBytes(chemin);
    rapport.Vider();
    EXPECT_EQ(Ajouter(kTypePile, chemin, "B"), -1);
    EXPECT_FALSE(DeleteCollectionRow(kTypePile, chemin, 1));
    // One message for the add and one for the deletion.
    EXPECT_EQ(rapport.messages.size(), 2u);
    EXPECT_EQ(ReadFileBytes(chemin), octets);
}

TEST(Collection, StudentModeRefusesWrites) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string chemin = Nouvelle(dir, kTypePile);
    ASSERT_EQ(Ajouter(kTypePile, chemin, "A"), 1);
    const auto octets = ReadFileBytes(chemin);
    {
        // The mode lasts until the end of the block, so a failed check inside it cannot leave
        // student mode on for the tests that follow.
        ModeEleve eleve;
        rapport.Vider();
        EXPECT_EQ(Ajouter(kTypePile, chemin, "B"), -1);
        EXPECT_FALSE(ModifySimulation(kTypePile, chemin, 1, Simulation("C"), nullptr));
        EXPECT_FALSE(DeleteCollectionRow(kTypePile, chemin, 1));
        // One message for each of the three refused writes; the load after them is allowed and
        // still finds "A".
        EXPECT_EQ(rapport.messages.size(), 3u);
        CSimulation lue;
        EXPECT_TRUE(LoadSimulation(kTypePile, chemin, 1, lue, nullptr));
        EXPECT_EQ(lue.GetNom(), "A");
    }
    EXPECT_EQ(ReadFileBytes(chemin), octets);
}

// Numbers of text columns: the three-decimal form where it reads back exactly, else every digit needed.
TEST(Collection, NumbersKeepTheirValue) {
    // 0.1 reads back exactly from "0.100" and keeps that form. 0.0156 would become 0.016, so it is
    // written with its own digits. 0.005 keeps three decimals through an exponent, and one third
    // takes sixteen digits.
    const std::pair<double, const char*> cas[] = {
        {0.1, "0.100"}, {0.0156, "0.0156"}, {12345.6, "12345.6"}, {0.005, "5.000E-003"}, {0.0, "0.000"},
        {1.0 / 3.0, "0.3333333333333333"}};
    for (const auto& [x, texte] : cas) {
        EXPECT_EQ(FormatNombreCollection(x), texte);
        // Compared with plain equality: the text must give back the same double, not a near one.
        EXPECT_EQ(ParseNombre(FormatNombreCollection(x)), x);
    }
}

// The shipped default mixtures: only compounds of the species database, every amount positive.
TEST(MelangesDefaut, NameOnlyKnownCompoundsWithPositiveAmounts) {
    CDaoDatabase db;
    db.Open(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria", true);
    DaoTempDir dir;
    // base receives a pointer to db, which is declared first and so is destroyed after it.
    CSorvekDataBase base(dir.Path("Base_solution.sv3").string(), &db, "/nulle-part");
    const CDataComposeListe* composes = base.GetComposeListe();
    ASSERT_NE(composes, nullptr);

    // Puts the local database in the global place for the decoding further down; the former one is
    // kept for the end.
    CSorvekDataBase* precedente = SetSorvekDataBase(&base);
    Rapporteur rapport;
    std::vector<std::string> chemins, noms, infos, contenus;
    std::vector<int> ids;
    std::vector<double> volumes;
    const int n = ListMelanges(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Collection_mélanges_defaut", chemins, noms,
                               infos, contenus, ids, volumes);
    EXPECT_GE(n, 20);
    EXPECT_LE(n, 40);
    ASSERT_EQ(contenus.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The IDs run from 1 to n in list order, with no gap.
        EXPECT_EQ(ids[i], i + 1);
        EXPECT_EQ(volumes[i], 1000.0);
        EXPECT_FALSE(noms[i].empty());
        std::vector<std::string> parties, champs;
        // A content is a series of entries separated by "$", each made of five fields separated by
        // "#". "HCl#0#0.0125#0.000#0" has the compound's name first and its amount third.
        SplitString(contenus[i], "$", parties);
        ASSERT_FALSE(parties.empty()) << noms[i];
        for (const std::string& partie : parties) {
            SplitString(partie, "#", champs);
            ASSERT_EQ(champs.size(), 5u) << partie;
            EXPECT_GT(composes->GetIdByNom(champs[0]), 0) << noms[i] << " : " << champs[0];
            EXPECT_EQ(champs[1], "0") << partie;
            EXPECT_GT(ParseNombre(champs[2]), 0.0) << partie;
        }
        // Taken whole into a solution of its own volume, the mixture gives back each of its compounds.
        CSelectionListe liste;
        liste.Add(CSelection(-1, noms[i], infos[i], contenus[i], volumes[i], 0));
        // The volume asked for equals the reference volume, so no scaling comes into play.
        // Decoding replaces the single mixture entry by its compounds: a content of three parts
        // must leave a list of three.
        liste.DecodeTexte(volumes[i]);
        ASSERT_EQ(liste.GetSize(), static_cast<int>(parties.size())) << noms[i];
        for (int k = 0; k < liste.GetSize(); ++k) {
            EXPECT_GT(liste.GetIdCompose(k), 0) << noms[i];
            int type = -1, cache = -1;
            double a = 0.0, b = 0.0;
            liste.GetQuantite(k, type, a, b, cache);
            EXPECT_GT(a, 0.0) << noms[i];
        }
    }
    EXPECT_TRUE(rapport.messages.empty());
    // base is about to be destroyed; without this the global pointer would refer to an object that
    // no longer exists.
    SetSorvekDataBase(precedente);
}

// Mixtures: the row keeps the name, information text, content and reference volume, and counts hidden entries.
TEST(Melanges, AddListModifyDelete) {
    DaoTempDir dir;
    Rapporteur rapport;
    const std::string chemin = Nouvelle(dir, kTypeMelanges);
    MelangeRow m;
    m.nom = "Tampon";
    m.info = "pH 4,8";
    // The last field is 1 for the second entry alone, which agrees with the count of 1 given by
    // hand below. With this form of AddMelange the caller supplies the count.
    m.contenu = "CH3COOH#0#0.100#0.000#0$CH3COONa#0#0.100#0.000#1";
    m.nbCaches = 1;
    m.volumeReference = 250.0;
    EXPECT_EQ(AddMelange(chemin, m), 1);
    // The add writes the new ID into the row it was given, as well as returning it.
    EXPECT_EQ(m.id, 1);

    std::vector<std::string> chemins, noms, infos, contenus;
    std::vector<int> ids;
    std::vector<double> volumes;
    ASSERT_EQ(ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes), 1);
    // The test never sets a path, nor the author read further down: both come from defaults.
    EXPECT_EQ(chemins[0], "Exemple");
    EXPECT_EQ(noms[0], "Tampon");
    EXPECT_EQ(infos[0], "pH 4,8");
    EXPECT_EQ(contenus[0], m.contenu);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(volumes[0], 250.0);
    {
        CDaoDatabase db;
        db.Open(chemin, true);
        CRecordCollection r(&db);
        r.Open();
        EXPECT_EQ(r.GetText("[Auteur]"), "AD");
        EXPECT_EQ(r.GetInt("[Cache]"), 1);
    }

    m.nom = "Tampon acétique";
    EXPECT_TRUE(ModifyMelange(chemin, 1, m));
    // ID 9 has no row. Both this and the deletion return false without a message, as the empty
    // list of messages checked below confirms.
    EXPECT_FALSE(ModifyMelange(chemin, 9, m));
    EXPECT_FALSE(DeleteMelange(chemin, 9));
    ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes);
    EXPECT_EQ(noms, (std::vector<std::string>{"Tampon acétique"}));
    EXPECT_TRUE(rapport.messages.empty());

    // A row without a volume lists with 1000 mL.
    {
        CDaoDatabase db;
        db.Open(chemin);
        // A stored 0 means that no volume was given. The list puts 1000 in its place, so code that
        // divides by the volume never meets that 0.
        db.Execute("UPDATE [Collection] SET [VolumeReference] = 0");
    }
    ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes);
    EXPECT_EQ(volumes, (std::vector<double>{1000.0}));

    {
        // The block limits student mode to these refusals; the deletion after it needs the normal
        // mode again.
        ModeEleve eleve;
        MelangeRow autre;
        EXPECT_EQ(AddMelange(chemin, autre), -1);
        EXPECT_EQ(autre.id, -1);
        EXPECT_FALSE(DeleteMelange(chemin, 1));
    }
    EXPECT_TRUE(DeleteMelange(chemin, 1));
    // An empty collection gives 0, whereas a refused one gives -1, as the next call shows.
    EXPECT_EQ(ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes), 0);

    // Another kind's file is refused with the mixture text.
    const std::string pile = Nouvelle(dir, kTypePile, "pile.mdb");
    rapport.Vider();
    EXPECT_EQ(ListMelanges(pile, chemins, noms, infos, contenus, ids, volumes), -1);
    EXPECT_EQ(rapport.messages,
              (std::vector<std::string>{"Vous tentez d'accéder à une collection non compatible avec l'étude d'un mélange"}));
}

// A mixture list round trip: the list gets the new ID, its entries come back whole.
TEST(Melanges, SelectionListeRoundTrip) {
    CDaoDatabase db;
    db.Open(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria", true);
    DaoTempDir dir;
    CSorvekDataBase base(dir.Path("Base_solution.sv3").string(), &db, "/nulle-part");
    // The list holds compound IDs while the stored text holds names, so a database is made current
    // for the round trip.
    CSorvekDataBase* precedente = SetSorvekDataBase(&base);
    Rapporteur rapport;
    const std::string chemin = Nouvelle(dir, kTypeMelanges);
    const int hcl = base.GetComposeListe()->GetIdByNom("HCl");
    const int nacl = base.GetComposeListe()->GetIdByNom("NaCl");
    CSelectionListe liste;
    liste.SetNom("Acide salé");
    liste.SetInfo("essai");
    liste.m_volumeReference = 500.0;
    // The arguments after the ID appear in the same order in the stored text: 0, 0.0125, 0.0 and 0
    // become "0#0.0125#0.000#0".
    liste.Add(CSelection(hcl, 0, 0.0125, 0.0, 0));
    liste.Add(CSelection(nacl, 0, 0.1, 0.0, 1));
    EXPECT_EQ(AddMelange(chemin, liste), 1);
    // The list keeps the ID of its row in m_idMelange, apart from the IDs of its compounds.
    EXPECT_EQ(liste.m_idMelange, 1);

    std::vector<std::string> chemins, noms, infos, contenus;
    std::vector<int> ids;
    std::vector<double> volumes;
    ASSERT_EQ(ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes), 1);
    // Every digit survives: 0.0125 is not cut to 0.013.
    EXPECT_EQ(contenus[0], "HCl#0#0.0125#0.000#0$NaCl#0#0.100#0.000#1");
    EXPECT_EQ(volumes[0], 500.0);
    {
        CDaoDatabase c;
        c.Open(chemin, true);
        CRecordCollection r(&c);
        r.Open();
        // Here the count is worked out from the entries: one of the two, NaCl, was added with a
        // final 1.
        EXPECT_EQ(r.GetInt("[Cache]"), 1);
    }
    liste.SetNom("Renommé");
    EXPECT_TRUE(ModifyMelange(chemin, 1, liste));
    ListMelanges(chemin, chemins, noms, infos, contenus, ids, volumes);
    EXPECT_EQ(noms[0], "Renommé");
    // As in the test of the default mixtures, the former database returns before the local one is
    // destroyed.
    SetSorvekDataBase(precedente);
}
