#include "core/platform/DaoDatabase.h"

#include "core/platform/DaoRecordset.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/Exceptions.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char* const kSchema = R"(
CREATE TABLE MSysQueries (Name TEXT PRIMARY KEY, SQL TEXT NOT NULL);
CREATE TABLE General (Identificateur TEXT PRIMARY KEY, Utilisateur SMALLINT, Chemin TEXT, RTsuF DOUBLE);
INSERT INTO General VALUES ('Défaut', 0, '', 0.06), ('Autre', 1, '/tmp', 0.059);
CREATE TABLE Couleur (Identificateur INTEGER PRIMARY KEY, Nom TEXT, Rouge SMALLINT);
INSERT INTO Couleur VALUES (0, 'Noir', 0), (1, 'Rouge', 255), (2, 'Bleu', 0);
INSERT INTO MSysQueries VALUES
  ('GetGeneralByName', 'SELECT * FROM [General] WHERE [Identificateur] = :name'),
  ('GetCouleurByID', 'SELECT [Nom], [Rouge] FROM [Couleur] WHERE [Identificateur] = @id'),
  ('GetCouleurFirst', 'SELECT * FROM [Couleur] WHERE [Nom] = ?'),
  ('GetCouleurJointe', 'SELECT c.[Nom], g.[Identificateur] FROM [Couleur] c, [General] g'),
  ('GetCouleurDistincte', 'SELECT DISTINCT [Rouge] FROM [Couleur]'),
  ('GetCouleurCalculee', 'SELECT [Nom], [Rouge] * 2 AS Double FROM [Couleur]'),
  ('Vider', 'DELETE FROM [General]'),
  ('Ajouter', 'INSERT INTO [General] (Identificateur) VALUES (''x'')'),
  ('Attacher', 'ATTACH DATABASE ''autre.db'' AS autre'),
  ('Pragma', 'PRAGMA writable_schema = 1'),
  ('Extension', 'SELECT load_extension(''libx'')'),
  ('Deux', 'SELECT * FROM [General]; DELETE FROM [General]'),
  ('Transaction', 'BEGIN'),
  ('Blob', 'SELECT zeroblob(1000000000)'),
  ('Sauvegarde', 'VACUUM INTO ''copie.db''');
)";

class DaoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = m_dir.Path("base.db").string();
        CreateDatabaseFile(m_path, kSchema);
        m_db.Open(m_path);
    }

    long count(const std::string& sql, const CDaoParams& params = {}) {
        CDaoRecordset rs(&m_db);
        rs.OpenSQL(sql, params);
        return rs.GetInt64(rs.GetFieldName(0));
    }

    DaoTempDir m_dir;
    std::string m_path;
    CDaoDatabase m_db;
};

TEST(DaoDatabaseOpen, RefusesWhatIsNotADatabase) {
    DaoTempDir dir;
    {
        std::ofstream(dir.Path("texte.db"))
            << "Ceci n'est pas une base de données, mais un texte assez long.";
        std::ofstream(dir.Path("vide.db"));
        std::ofstream corrupt(dir.Path("abimee.db"), std::ios::binary);
        corrupt << std::string("SQLite format 3\0", 16) << std::string(4000, '\x7f');
    }
    std::filesystem::create_directory(dir.Path("dossier.db"));
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"missing", "absente.db"}, {"text", "texte.db"},     {"empty", "vide.db"},
        {"corrupt", "abimee.db"},  {"folder", "dossier.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path(c.file).string();
        CDaoDatabase db;
        try {
            db.Open(path);
            ADD_FAILURE() << "opened";
        } catch (const CDaoException& e) {
            EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
        }
        EXPECT_FALSE(db.IsOpen());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("absente.db"))) << "opening must never create a file";
}

TEST_F(DaoDatabaseTest, ValuesAreBoundNeverSpliced) {
    const std::vector<std::string> names = {"'; DROP TABLE General; --", "O'Brien \"guillemets\"",
                                            "Défaut' OR '1'='1", ":name", "?"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        m_db.Execute("INSERT INTO General (Identificateur, Utilisateur) VALUES (:id, 7)", {{"id", name}});
        CDaoRecordset rs(&m_db);
        rs.OpenQuery("GetGeneralByName", {{"name", name}});
        ASSERT_EQ(rs.GetRecordCount(), 1);
        EXPECT_EQ(rs.GetText("Identificateur"), name);
        EXPECT_EQ(rs.GetInt("Utilisateur"), 7);
    }
    EXPECT_TRUE(m_db.TableExists("General"));
    EXPECT_EQ(count("SELECT count(*) FROM General"), 2 + static_cast<long>(names.size()));
    // A profile that only matches through an injected condition finds nothing.
    CDaoRecordset rs(&m_db);
    rs.OpenQuery("GetGeneralByName", {{"name", "x' OR '1'='1"}});
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(DaoDatabaseTest, StoredQueriesThatDoMoreThanReadAreRefused) {
    const char* refused[] = {"Vider", "Ajouter",     "Attacher", "Pragma",    "Extension",
                             "Deux",  "Transaction", "Blob",     "Sauvegarde"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        CDaoRecordset rs(&m_db);
        EXPECT_THROW(rs.OpenQuery(name), CDaoException);
        EXPECT_FALSE(rs.IsOpen());
        CDaoQueryDef query(&m_db);
        EXPECT_THROW(query.Open(name), CDaoException);
    }
    EXPECT_EQ(count("SELECT count(*) FROM General"), 2);
    EXPECT_FALSE(m_db.InTransaction());
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path("copie.db")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path("autre.db")));
}

TEST_F(DaoDatabaseTest, FixedSqlCannotAttachOrLoadExtensions) {
    EXPECT_THROW(m_db.Execute("ATTACH DATABASE :f AS autre", {{"f", m_dir.Path("autre.db").string()}}),
                 CDaoException);
    EXPECT_THROW(m_db.Execute("SELECT load_extension('libx')"), CDaoException);
    EXPECT_THROW(m_db.Execute("DELETE FROM General; DROP TABLE Couleur"), CDaoException);
    EXPECT_EQ(count("SELECT count(*) FROM General"), 2);
    EXPECT_TRUE(m_db.TableExists("Couleur"));
}

TEST_F(DaoDatabaseTest, ParametersByNamePositionAndErrors) {
    CDaoRecordset rs(&m_db);
    rs.OpenQuery("GetCouleurByID", {{"id", 1}});
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetText("[Nom]"), "Rouge");
    rs.OpenQuery("GetCouleurByID", {{"@id", 2}});
    EXPECT_EQ(rs.GetText("nom"), "Bleu");
    rs.OpenQuery("GetCouleurFirst", {CDaoParam("Noir")});
    EXPECT_EQ(rs.GetInt("Identificateur"), 0);

    CDaoQueryDef query(&m_db);
    query.Open("GetGeneralByName");
    query.SetParamValue("name", "Autre");
    rs.Open(query);
    EXPECT_DOUBLE_EQ(rs.GetDouble("RTsuF"), 0.059);

    EXPECT_THROW(rs.OpenQuery("GetCouleurByID", {{"numero", 1}}), CDaoException);
    EXPECT_THROW(rs.OpenQuery("GetCouleurByID"), CDaoException);
    EXPECT_THROW(rs.OpenQuery("GetCouleurByID", {CDaoParam(1), CDaoParam(2)}), CDaoException);
    EXPECT_THROW(rs.OpenQuery("Inexistante"), CDaoException);
}

TEST(DaoDatabaseQueries, DatabaseWithoutQueryTable) {
    DaoTempDir dir;
    const auto path = dir.Path("sans.db");
    CreateDatabaseFile(path, "CREATE TABLE T (a INTEGER);");
    CDaoDatabase db;
    db.Open(path.string());
    CDaoRecordset rs(&db);
    EXPECT_THROW(rs.OpenQuery("GetOptionsGeneralesByName", {{"name", "Défaut"}}), CDaoException);
    rs.OpenTable("T");
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);
}

TEST_F(DaoDatabaseTest, NavigationAndTypedReads) {
    m_db.Execute("INSERT INTO General VALUES (?, NULL, NULL, NULL)", {CDaoParam("Vide")});
    m_db.Execute("INSERT INTO General VALUES (?, ?, ?, ?)",
                 {CDaoParam("Texte"), CDaoParam("12"), CDaoParam(42), CDaoParam("0,5")});
    CDaoRecordset rs(&m_db);
    rs.OpenSQL("SELECT * FROM General ORDER BY rowid");
    EXPECT_EQ(rs.GetRecordCount(), 4);
    EXPECT_FALSE(rs.IsBOF());
    std::vector<std::string> names;
    for (; !rs.IsEOF(); rs.MoveNext())
        names.push_back(rs.GetText("Identificateur"));
    EXPECT_EQ(names, (std::vector<std::string>{"Défaut", "Autre", "Vide", "Texte"}));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_THROW(rs.GetText("Identificateur"), CDaoException);

    rs.MoveLast();
    EXPECT_EQ(rs.GetText("Identificateur"), "Texte");
    EXPECT_EQ(rs.GetInt("Utilisateur"), 12); // text read as a number
    EXPECT_EQ(rs.GetText("Chemin"), "42");   // number read as a text
    EXPECT_EQ(rs.GetDouble("RTsuF"), 0.0);   // "0,5" is no SQL number
    rs.MovePrev();
    EXPECT_TRUE(rs.IsFieldNull("Utilisateur"));
    EXPECT_EQ(rs.GetInt("Utilisateur"), 0);
    EXPECT_EQ(rs.GetText("Chemin"), "");
    EXPECT_EQ(rs.GetDouble("RTsuF"), 0.0);
    rs.MoveFirst();
    rs.MovePrev();
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_FALSE(rs.IsEOF());
    EXPECT_THROW(rs.GetInt("Inconnu"), CDaoException);
}

TEST_F(DaoDatabaseTest, WhichRecordsetsCanChangeRows) {
    struct Case {
        const char* name;
        const char* query;
        bool updatable;
    };
    const Case cases[] = {
        {"one table, all columns", "GetGeneralByName", true},
        {"one table, some columns", "GetCouleurByID", true},
        {"join", "GetCouleurJointe", false},
        {"distinct", "GetCouleurDistincte", false},
        {"computed column", "GetCouleurCalculee", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDaoRecordset rs(&m_db);
        CDaoParams params;
        if (std::string(c.query) == "GetGeneralByName") params = {{"name", "Autre"}};
        if (std::string(c.query) == "GetCouleurByID") params = {{"id", 1}};
        rs.OpenQuery(c.query, params);
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.CanUpdate(), c.updatable);
        if (!c.updatable) {
            EXPECT_THROW(rs.Edit(), CDaoException);
            EXPECT_THROW(rs.AddNew(), CDaoException);
            EXPECT_THROW(rs.Delete(), CDaoException);
        }
    }
    // Through a stored query that names only some columns, an update changes that row alone.
    CDaoRecordset rs(&m_db);
    rs.OpenQuery("GetCouleurByID", {{"id", 1}});
    rs.Edit();
    rs.SetFieldValue("Rouge", 128);
    rs.Update();
    EXPECT_EQ(rs.GetInt("Rouge"), 128);
    EXPECT_EQ(count("SELECT Rouge FROM Couleur WHERE Identificateur = 1"), 128);
    EXPECT_EQ(count("SELECT count(*) FROM Couleur WHERE Rouge = 128"), 1);
}

TEST_F(DaoDatabaseTest, EditAddNewDeletePersist) {
    {
        CDaoRecordset rs(&m_db);
        rs.OpenTable("Couleur");
        ASSERT_TRUE(rs.CanUpdate());
        rs.Edit();
        rs.SetFieldValue("[Nom]", "Vert");
        rs.SetFieldValue("Rouge", 12.5);
        rs.Update();
        EXPECT_EQ(rs.GetText("Nom"), "Vert");

        rs.AddNew();
        rs.SetFieldValue("Identificateur", 7);
        rs.SetFieldValue("Nom", "Jaune");
        rs.Update();
        EXPECT_EQ(rs.GetText("Nom"), "Vert") << "the current row stays the one before AddNew";
        EXPECT_EQ(rs.GetLastModifiedRowId(), 7);
        EXPECT_EQ(rs.GetRecordCount(), 4);

        // Deleting while walking: every row is seen once and the right ones go.
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.GetInt("Identificateur") % 2 == 1) rs.Delete();
        EXPECT_EQ(rs.GetRecordCount(), 2);
        EXPECT_THROW(rs.SetFieldValue("Nom", "x"), CDaoException);
    }
    m_db.Close();
    m_db.Open(m_path);
    CDaoRecordset rs(&m_db);
    rs.OpenSQL("SELECT Identificateur, Nom, typeof(Rouge) AS t FROM Couleur ORDER BY Identificateur");
    ASSERT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.GetInt("Identificateur"), 0);
    EXPECT_EQ(rs.GetText("Nom"), "Vert");
    EXPECT_EQ(rs.GetText("t"), "real") << "numbers are written as numbers";
    rs.MoveNext();
    EXPECT_EQ(rs.GetInt("Identificateur"), 2);
}

TEST_F(DaoDatabaseTest, ReadOnlyDatabaseCannotChange) {
    m_db.Close();
    m_db.Open(m_path, true);
    EXPECT_TRUE(m_db.IsReadOnly());
    CDaoRecordset rs(&m_db);
    rs.OpenTable("General");
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_THROW(rs.Edit(), CDaoException);
    EXPECT_THROW(m_db.Execute("DELETE FROM General"), CDaoException);
}

TEST_F(DaoDatabaseTest, TransactionsCommitAndRollBack) {
    m_db.BeginTrans();
    EXPECT_TRUE(m_db.InTransaction());
    m_db.Execute("DELETE FROM Couleur");
    m_db.Rollback();
    EXPECT_EQ(count("SELECT count(*) FROM Couleur"), 3);
    m_db.BeginTrans();
    m_db.Execute("DELETE FROM Couleur WHERE Identificateur = ?", {CDaoParam(0)});
    m_db.CommitTrans();
    EXPECT_FALSE(m_db.InTransaction());
    EXPECT_EQ(count("SELECT count(*) FROM Couleur"), 2);
    EXPECT_THROW(m_db.CommitTrans(), CDaoException);
}

// A record class with bound members, as the tables' recordsets are written.
class CTestRecordGeneral : public CDaoRecordset {
public:
    using CDaoRecordset::CDaoRecordset;
    std::string m_identificateur;
    std::int16_t m_utilisateur = 0;
    std::string m_chemin;
    double m_rtSurF = 0.0;

protected:
    std::string GetDefaultSQL() const override { return "[General]"; }
    void DoFieldExchange(CDaoFieldExchange& fx) override {
        DFX_Text(fx, "[Identificateur]", m_identificateur);
        DFX_Short(fx, "[Utilisateur]", m_utilisateur);
        DFX_Text(fx, "[Chemin]", m_chemin);
        DFX_Double(fx, "[RTsuF]", m_rtSurF);
    }
};

// A table whose key the database numbers itself, as collection tables do.
class CTestRecordCollection : public CDaoRecordset {
public:
    using CDaoRecordset::CDaoRecordset;
    std::int32_t m_id = 0;
    std::string m_nom;

protected:
    std::string GetDefaultSQL() const override { return "[Collection]"; }
    void DoFieldExchange(CDaoFieldExchange& fx) override {
        DFX_Long(fx, "[ID]", m_id);
        DFX_Text(fx, "[Nom]", m_nom);
    }
};

TEST_F(DaoDatabaseTest, NewRowsLeaveUnsetColumnsToTheTable) {
    m_db.Execute("CREATE TABLE Collection (ID INTEGER PRIMARY KEY, Nom TEXT, Precision SMALLINT DEFAULT 5)");
    CTestRecordCollection rs(&m_db);
    rs.Open();
    for (const char* nom : {"Dosage 1", "Dosage 2"}) {
        rs.AddNew();
        rs.m_nom = nom;
        rs.Update();
    }
    EXPECT_EQ(rs.GetRecordCount(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.m_id, 1);
    EXPECT_EQ(rs.m_nom, "Dosage 1");
    rs.MoveNext();
    EXPECT_EQ(rs.m_id, 2);
    EXPECT_EQ(count("SELECT Precision FROM Collection WHERE ID = 2"), 5);
}

TEST_F(DaoDatabaseTest, BoundMembersFollowTheRowAndOnlyChangesAreWritten) {
    CTestRecordGeneral rs(&m_db);
    rs.Open();
    EXPECT_EQ(rs.m_identificateur, "Défaut");
    rs.MoveNext();
    EXPECT_EQ(rs.m_identificateur, "Autre");
    EXPECT_EQ(rs.m_chemin, "/tmp");

    rs.Edit();
    rs.m_utilisateur = 0;
    // Someone else changes another column meanwhile: the update must not write it back.
    m_db.Execute("UPDATE General SET Chemin = '/autre' WHERE Identificateur = 'Autre'");
    rs.Update();
    EXPECT_EQ(rs.m_utilisateur, 0);
    EXPECT_EQ(rs.m_chemin, "/autre");

    rs.AddNew();
    EXPECT_EQ(rs.m_identificateur, "");
    EXPECT_EQ(rs.m_rtSurF, 0.0);
    rs.m_identificateur = "Nouveau";
    rs.m_utilisateur = 1;
    rs.m_rtSurF = 0.5;
    rs.Update();
    EXPECT_EQ(count("SELECT count(*) FROM General WHERE Identificateur = 'Nouveau' AND typeof(Utilisateur) = "
                    "'integer' AND typeof(RTsuF) = 'real' AND Chemin IS NULL"),
              1);

    CTestRecordGeneral missing(&m_db);
    CreateDatabaseFile(m_dir.Path("autre.db"),
                       "CREATE TABLE General (Identificateur TEXT, Utilisateur INTEGER);");
    CDaoDatabase other;
    other.Open(m_dir.Path("autre.db").string());
    CTestRecordGeneral incomplete(&other);
    EXPECT_THROW(incomplete.Open(), CDaoException) << "a bound column missing from the table";
}

} // namespace
