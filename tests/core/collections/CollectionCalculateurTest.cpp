/*
 * Tests the stored constants and functions of the calculator, first as rows in collection files
 * and then as names the evaluator knows. The row tests empty a copy of a shipped file with Vide,
 * then add, change, delete and list entries. The evaluator tests give a CCalculateur a
 * TablesCalculateurCollections built on two file paths and evaluate expressions that use the
 * stored names. Where Silence is present, it takes the place of the collection reporter and keeps
 * the messages for checking.
 */
#include "core/collections/CollectionCalculateur.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/ScriptFrame.h"
#include "core/collections/Collection.h"
#include "core/platform/DaoTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kBases = std::string(MOLVARIA_SHARE_DIR) + "/Bases/";

// Installs itself as the reporter on construction and puts the previous one back on destruction.
// Objects of this class must therefore be destroyed in the reverse order of their creation, as
// local variables are. Log lines are dropped and messages kept.
class Silence : public CCollectionReporter {
public:
    Silence() : m_precedent(SetCollectionReporter(this)) {}
    ~Silence() override { SetCollectionReporter(m_precedent); }
    void Log(const std::string&) override {}
    void Message(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;

private:
    CCollectionReporter* m_precedent;
};

// A copy of a shipped file, its rows removed.
std::string Vide(const DaoTempDir& dir, const char* livre, bool constantes) {
    // The copy keeps the shipped file's tables, and the shipped file itself is not modified.
    const std::string chemin = dir.Path(livre).string();
    std::filesystem::copy_file(kBases + livre, chemin);
    std::vector<std::string> a, b, c, d, e, f, g, h;
    std::vector<int> ids, actions;
    if (constantes) ListConstantes(chemin, a, b, ids);
    else ListFonctions(chemin, ids, a, b, actions, c, d, e, f, g, h);
    // Deletes by the IDs just listed. EXPECT is required here, since a fatal assertion cannot be
    // used in a function that returns a value.
    for (int id : ids)
        EXPECT_TRUE(constantes ? DeleteConstante(chemin, id) : DeleteFonction(chemin, id));
    return chemin;
}

} // namespace

TEST(CollectionConstantes, AddModifyDeleteList) {
    DaoTempDir dir;
    Silence silence;
    const std::string chemin = Vide(dir, kConstantesDefaut, true);
    // The file is empty, so numbering starts at 1. The quote in the name and the semicolon in the
    // value have to be stored as plain text.
    EXPECT_EQ(AddConstante(chemin, "k'1", "2*pi; DROP TABLE x"), 1);
    EXPECT_EQ(AddConstante(chemin, "b", "abc"), 2);
    EXPECT_TRUE(DeleteConstante(chemin, 1));
    // IDs 1 and 2 were given and 1 deleted; the next is 3, so a gap is not filled again.
    EXPECT_EQ(AddConstante(chemin, "c", "3"), 3) << "the largest ID is not freed";
    EXPECT_TRUE(ModifyConstante(chemin, 2, "b2", "4"));
    EXPECT_FALSE(ModifyConstante(chemin, 99, "x", "1")) << "no row written";
    EXPECT_FALSE(DeleteConstante(chemin, 99));
    std::vector<std::string> noms, valeurs;
    std::vector<int> ids;
    // The returned count must agree with the arrays, which stay parallel: the same index gives a
    // row's name, value and ID.
    ASSERT_EQ(ListConstantes(chemin, noms, valeurs, ids), 2);
    EXPECT_EQ(noms, (std::vector<std::string>{"b2", "c"}));
    EXPECT_EQ(valeurs, (std::vector<std::string>{"4", "3"}));
    EXPECT_EQ(ids, (std::vector<int>{2, 3}));
    EXPECT_EQ(AddConstante(chemin, "q", "1;'\""), 4);
    ListConstantes(chemin, noms, valeurs, ids);
    EXPECT_EQ(valeurs.back(), "1;'\"") << "stored as typed";
    EXPECT_TRUE(silence.messages.empty());
}

TEST(CollectionFonctions, RowsAndKinds) {
    DaoTempDir dir;
    Silence silence;
    const std::string chemin = Vide(dir, kFonctionsDefaut, false);
    // The name is taken from the call form: "carre(x)" gives "carre", and the full call is kept
    // beside it.
    FonctionRow f = FonctionUtilisateur("Fonction utilisateur", "carre(x)", "x^2", "le carré");
    EXPECT_EQ(f.nom, "carre");
    EXPECT_EQ(f.appel, "carre(x)");
    EXPECT_EQ(AddFonction(chemin, f), 1);
    f.action = 70000; // beyond 16 bits
    EXPECT_EQ(AddFonction(chemin, f), 2);
    std::vector<int> ids, actions;
    std::vector<std::string> noms, types, syntaxes, descriptions, aides, appels, definitions, auteurs;
    ASSERT_EQ(ListFonctions(chemin, ids, noms, types, actions, syntaxes, descriptions, aides, appels, definitions, auteurs), 2);
    // The action column keeps 16 bits: 70000 - 65536 gives 4464 for the second row.
    EXPECT_EQ(actions, (std::vector<int>{1, static_cast<std::int16_t>(70000)}));
    EXPECT_EQ(auteurs[0], "user");
    EXPECT_EQ(aides[0], "-1");
    EXPECT_EQ(definitions[0], "x^2");
    // A file of the other kind: refused, the arrays left as they were.
    const std::string constantes = Vide(dir, kConstantesDefaut, true);
    // Clearing first makes the count of one below belong to the refused listing alone.
    silence.messages.clear();
    EXPECT_EQ(ListFonctions(constantes, ids, noms, types, actions, syntaxes, descriptions, aides, appels, definitions, auteurs), -1);
    // The two IDs are those of the earlier listing, so the refusal came before the arrays were
    // touched.
    EXPECT_EQ(ids.size(), 2u);
    ASSERT_EQ(silence.messages.size(), 1u);
    EXPECT_EQ(silence.messages[0], "Vous tentez d'accéder à une collection non compatible une liste de fonctions");
    // The opposite mismatch is refused as well: a constant cannot be added to a file of functions.
    EXPECT_EQ(AddConstante(chemin, "a", "1"), -1);
}

// The shipped files reach the evaluator; a stored "^" is a power; a deleted name is forgotten.
TEST(CollectionCalculateur, ShippedTablesDefineConstantsAndFunctions) {
    Silence silence;
    // The calculator receives the address of this frame, while it takes over the tables through
    // the unique_ptr. Declaring the frame first makes it outlive the calculator.
    ScriptFrame frame;
    CCalculateur calc(std::make_unique<TablesCalculateurCollections>(kBases + kConstantesDefaut, kBases + kFonctionsDefaut),
                      &frame);
    bool ok = false;
    EXPECT_DOUBLE_EQ(calc.EvaluateExpression("F", ok), 96485.33212);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(calc.EvaluateExpression("NA*qe", ok), 6.02214076e23 * 1.602176634e-19);
    // (v0 + v).10^-pH with 10^-2 a power, not an exclusive or.
    EXPECT_NEAR(calc.EvaluateExpression("GranAFortBForte(10, 5, 2)", ok), 15 * 0.01, 1e-12);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(calc.EvaluateExpression("pHAcideFort(0.01)", ok), 2.0, 1e-12);
    // The name evaluated correctly above, so the failure that follows comes from Oublie and not
    // from a missing row.
    calc.Oublie("F");
    calc.EvaluateExpression("F", ok);
    EXPECT_FALSE(ok);
    calc.Oublie("GranAFortBForte");
    calc.EvaluateExpression("GranAFortBForte(10, 5, 2)", ok);
    EXPECT_FALSE(ok);
    // An empty name gives the default file, while a name that is given comes back as it stands.
    EXPECT_EQ(NomCollectionCalculateur(61, ""), kConstantesDefaut);
    EXPECT_EQ(NomCollectionCalculateur(60, "autre"), "autre");
}

// A stored entry that does not parse is skipped; the others load.
TEST(CollectionCalculateur, BadRowsAreSkipped) {
    DaoTempDir dir;
    Silence silence;
    const std::string constantes = Vide(dir, kConstantesDefaut, true);
    // AddConstante stores the text without parsing it, so the bad entry is met when the tables are
    // loaded.
    AddConstante(constantes, "a", "(((");
    AddConstante(constantes, "b", "2");
    ScriptFrame frame;
    // No file was created at the second path, so the constants must also load without a functions
    // file.
    CCalculateur calc(std::make_unique<TablesCalculateurCollections>(constantes, dir.Path("absent").string()), &frame);
    bool ok = false;
    // The bad row comes before the good one; b has its value only if loading goes on after a
    // failure.
    EXPECT_EQ(calc.EvaluateExpression("b", ok), 2.0);
    calc.EvaluateExpression("a", ok);
    EXPECT_FALSE(ok);
}

// The kept constants collection: 60 rows of endless loops after the shipped rows. The load ends with the
// shipped constants defined and the loops skipped.
TEST(CollectionCalculateur, KeptCollectionOfEndlessConstantsLoadsTheOthers) {
    DaoTempDir dir;
    const std::string chemin = dir.Path("constantes.mdb").string();
    fs::copy_file(std::string(MOLVARIA_TEST_DATA_DIR) + "/fuzz/collection/constants-60-endless-loops.mdb",
                  chemin);
    std::vector<std::string> noms, valeurs;
    std::vector<int> ids;
    // Lists the raw rows through a separate object, giving the names and texts to compare with
    // what the calculator defined.
    TablesCalculateurCollections lecture(chemin, dir.Path("aucune.mdb").string());
    // More than 60 rows means that at least one constant is present besides the loops.
    ASSERT_GT(lecture.ListConstantes(noms, valeurs, ids), 60);
    ScriptFrame frame;
    // Reaching the line after this load is part of the test, since a loop left to run would never
    // return.
    CCalculateur calc(std::make_unique<TablesCalculateurCollections>(chemin, dir.Path("aucune.mdb").string()),
                      &frame);
    int definies = 0, boucles = 0;
    for (std::size_t i = 0; i < noms.size(); ++i) {
        bool ok = false;
        calc.EvaluateExpression(noms[i], ok);
        // The stored text tells the two groups apart: a value containing "while" must stay
        // undefined, and the others are counted when they evaluate.
        if (valeurs[i].find("while") != std::string::npos) {
            ++boucles;
            EXPECT_FALSE(ok) << noms[i];
        } else {
            definies += ok ? 1 : 0;
        }
    }
    // The exact count guards against a data file that has lost its loops, which would let the test
    // pass without checking anything.
    EXPECT_EQ(boucles, 60);
    EXPECT_GT(definies, 0);
}
