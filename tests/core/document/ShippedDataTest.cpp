/*
 * Checks the contents of the two delivered databases, options and chemical elements, against
 * values written out here. Both are opened read-only, so the tests cannot alter the delivered
 * files. The option getters take no database argument and read the one installed by
 * SetOptionsDatabase, which the fixture sets and clears around each test. The element lookups take
 * a database pointer, or use the one given to SetMainDatabase when it is left out.
 */
#include "core/app/Options.h"
#include "core/app/RecordElement.h"
#include "core/graph2d/Legende.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoRecordset.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

std::string bases(const char* name) {
    return std::string(MOLVARIA_SHARE_DIR) + "/Bases/" + name;
}

// Lists a table's columns in their stored order. LIMIT 0 fetches no row, yet the result still
// describes its columns, so this works on an empty table too. The name is pasted into the SQL
// between brackets, so pass only fixed table names.
std::vector<std::string> columnsOf(CDaoDatabase& db, const std::string& table) {
    CDaoRecordset rs(&db);
    rs.OpenSQL("SELECT * FROM [" + table + "] LIMIT 0");
    std::vector<std::string> names;
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        names.push_back(rs.GetFieldName(i));
    return names;
}

class ShippedOptions : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(bases("Options Molvaria"), true);
        SetOptionsDatabase(&m_db);
    }
    // Runs before the fixture and its m_db are destroyed, so the option getters are not left with
    // a pointer to a dead database.
    void TearDown() override { SetOptionsDatabase(nullptr); }
    CDaoDatabase m_db;
};

TEST_F(ShippedOptions, TablesHaveTheirColumnsInOrder) {
    const std::vector<std::string> general = {"Identificateur",
                                              "Utilisateur",
                                              "MotPasse",
                                              "Chemin_dosage",
                                              "Precision_dosage",
                                              "Chemin_repartition",
                                              "Chemin_melange",
                                              "Chemin_potpH",
                                              "Chemin_pile",
                                              "Chemin_cinredox",
                                              "Chemin_cinetique",
                                              "Precision_cinetique",
                                              "Chemin_mecanisme",
                                              "Precision_mecanisme",
                                              "Chemin_equilibre",
                                              "Precision_equilibre",
                                              "Chemin_equilibres",
                                              "Precision_equilibres",
                                              "Chemin_calorimetrie",
                                              "Chemin_ellingham",
                                              "Chemin_binaire",
                                              "Chemin_spectro",
                                              "Chemin_cristallo",
                                              "Chemin_fonctions",
                                              "Chemin_constantes",
                                              "RTsuF",
                                              "Convention_PotPH"};
    // Comparing whole vectors checks names, count and order at once: a column added, dropped or
    // moved fails the test.
    EXPECT_EQ(columnsOf(m_db, "General"), general);
    const std::vector<std::string> legende = {"Identificateur",  "Nom",
                                              "nature_trait",    "epaisseur_trait",
                                              "couleur_trait_R", "couleur_trait_G",
                                              "couleur_trait_B", "nature_point",
                                              "taille_point",    "couleur_point_R",
                                              "couleur_point_G", "couleur_point_B"};
    EXPECT_EQ(columnsOf(m_db, "InfoLegende"), legende);
}

TEST_F(ShippedOptions, DefaultProfileHoldsTheDefaults) {
    EXPECT_EQ(GetOptionUtilisateur(), 0);
    EXPECT_EQ(GetOptionMotPasse(), "");
    // These fifteen codes, with 60 and 61 below, equal in number the seventeen Chemin_ columns of
    // General. A new path column needs its code added here.
    for (int code : {10, 11, 12, 13, 14, 19, 20, 21, 30, 31, 32, 33, 34, 40, 50}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(GetOptionChemin(code), "");
    }
    // The calculator starts with the delivered constants and functions.
    EXPECT_EQ(GetOptionChemin(60), "Collection_fonctions_defaut");
    EXPECT_EQ(GetOptionChemin(61), "Collection_constantes_defaut");
    // Five codes for the five Precision_ columns; each of them also appears in the path list
    // above.
    for (int code : {10, 20, 21, 30, 31}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(GetOptionPrecision(code), 5);
    }
    EXPECT_DOUBLE_EQ(GetOptionRTsuF(), 0.06);
    EXPECT_EQ(GetOptionConventionPotPH(), 0);
    // The row really holds them: a missing row would give the same values from the defaults.
    CDaoRecordset rs(&m_db);
    rs.OpenQuery("GetOptionsGeneralesByName", {{"name", "Défaut"}});
    // Stops the test here if the row is missing or duplicated, since the reads below need a
    // current row.
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetInt("Precision_equilibres"), 5);
    EXPECT_DOUBLE_EQ(rs.GetDouble("RTsuF"), 0.06);
    EXPECT_TRUE(rs.CanUpdate() == false) << "opened read-only";
}

TEST_F(ShippedOptions, CurvesFollowTheCurveColourSequence) {
    // Reference: the program's named colours (index: red, green, blue) and its curve colour sequence.
    const int rgb[40][3] = {
        {0, 0, 0},       {165, 42, 0},    {0, 64, 64},     {0, 85, 0},      {0, 0, 94},      {0, 0, 139},
        {75, 0, 130},    {40, 40, 40},    {139, 0, 0},     {255, 104, 32},  {139, 139, 0},   {0, 147, 0},
        {56, 142, 142},  {0, 0, 255},     {123, 123, 192}, {102, 102, 102}, {255, 0, 0},     {255, 173, 91},
        {50, 205, 50},   {60, 179, 113},  {51, 204, 204},  {125, 158, 192}, {128, 0, 128},   {127, 127, 127},
        {255, 192, 203}, {255, 215, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},   {0, 204, 255},
        {234, 128, 102}, {192, 192, 192}, {255, 228, 225}, {255, 254, 153}, {255, 255, 224}, {204, 255, 204},
        {204, 255, 255}, {153, 204, 255}, {204, 153, 255}, {255, 255, 255}};
    // Each entry is an index into rgb: curve 1 takes entry 16, which is {255, 0, 0}. The sequence
    // is no permutation: curves 9 and 19 share colour 10, curves 11 and 20 share colour 20, and
    // colours 28 and 29 are not used. Don't "tidy" the repeats, as the stored rows must match
    // them.
    const int sequence[40] = {0,  16, 6, 13, 17, 8,  15, 23, 11, 10, 7,  20, 1,  18, 24, 9,  19, 25, 2,  10,
                              20, 26, 3, 12, 21, 27, 4,  14, 22, 5,  30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
    // The loop below wraps at 40, so a different row count would make its expected colours
    // meaningless; hence an assertion that stops the test.
    ASSERT_EQ(CountInfoLegende(), 40);
    // Goes through the sequence twice to show that numbers past the last row start again: curve 41
    // gives 41 % 40 = 1, the same red as curve 1.
    for (int n = 0; n < 80; ++n) {
        SCOPED_TRACE(n);
        const int* c = rgb[sequence[n % 40]];
        CLegende legende;
        ASSERT_TRUE(GetInfoLegende(n, legende));
        EXPECT_EQ(legende.m_couleurTrait, RGB(c[0], c[1], c[2]));
        // Compared with the line colour just checked, so the points are held to the same
        // reference.
        EXPECT_EQ(legende.m_couleurPoint, legende.m_couleurTrait);
        EXPECT_EQ(legende.m_natureTrait, 0);
        EXPECT_EQ(legende.m_epaisseurTrait, 1);
        EXPECT_EQ(legende.m_naturePoint, 1);
    }
}

// Opens the element database without installing it as the main one, so tests pass &m_db
// explicitly. The one test that installs it must also remove it.
class ShippedElements : public ::testing::Test {
protected:
    void SetUp() override { m_db.Open(bases("Base Molvaria"), true); }
    CDaoDatabase m_db;
};

TEST_F(ShippedElements, HoldsElements1To103WithTheirColumns) {
    const std::vector<std::string> columns = {"Z",
                                              "Symbole",
                                              "Nom",
                                              "Name",
                                              "Decouverte",
                                              "Etat",
                                              "Abondance",
                                              "Masse",
                                              "Vmolaire",
                                              "Ratomique",
                                              "Rcovalent",
                                              "RVderW",
                                              "R(-4)",
                                              "R(-3)",
                                              "R(-2)",
                                              "R(-1)",
                                              "R(1)",
                                              "R(2)",
                                              "R(3)",
                                              "R(4)",
                                              "PI1",
                                              "AE",
                                              "Electronegativite",
                                              "Densite",
                                              "Teb",
                                              "Tfus",
                                              "Conductivite_electrique",
                                              "Conductivite_thermique",
                                              "Capacite_calorifique"};
    EXPECT_EQ(columnsOf(m_db, "Classification"), columns);

    CRecordElement rs(&m_db);
    rs.Open();
    EXPECT_EQ(rs.GetRecordCount(), 103);
    // Sets drop duplicates, so their sizes count distinct values; the record count alone would not
    // reveal an element entered twice.
    std::set<int> numbers;
    std::set<std::string> symbols;
    // MoveNext loads the following row into the record's members, so each pass must finish with
    // the current values before advancing.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        SCOPED_TRACE(rs.m_symbole);
        numbers.insert(static_cast<int>(rs.m_z));
        symbols.insert(rs.m_symbole);
        EXPECT_FALSE(rs.m_nom.empty());
        EXPECT_FALSE(rs.m_name.empty());
        EXPECT_GT(rs.m_masse, 0.0);
        EXPECT_TRUE(rs.m_etat == "solide" || rs.m_etat == "liquide" || rs.m_etat == "gaz") << rs.m_etat;
    }
    // Together with the smallest and largest values below, this proves there is no gap: 103
    // distinct integers from 1 to 103 must be all of them.
    EXPECT_EQ(numbers.size(), 103u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 103);
    EXPECT_EQ(symbols.size(), 103u);
}

TEST_F(ShippedElements, WellKnownValues) {
    // Reference: IUPAC standard atomic weights (abridged), French names, states at 298 K; Shannon ionic
    // radii (coordination 6); molar volume = molar mass / density (textbook values in cm3/mol).
    struct Case {
        const char* symbole;
        int z;
        const char* nom;
        double masse;
        const char* etat;
    };
    const Case cases[] = {
        {"H", 1, "Hydrogène", 1.008, "gaz"},      {"C", 6, "Carbone", 12.011, "solide"},
        {"O", 8, "Oxygène", 15.999, "gaz"},       {"Fe", 26, "Fer", 55.845, "solide"},
        {"U", 92, "Uranium", 238.03, "solide"},   {"Br", 35, "Brome", 79.904, "liquide"},
        {"Hg", 80, "Mercure", 200.59, "liquide"}, {"Ga", 31, "Gallium", 69.723, "solide"},
        {"Cl", 17, "Chlore", 35.45, "gaz"},       {"Lr", 103, "Lawrencium", 262, "solide"},
    };
    // Each element is looked up both ways, by symbol and then by number, and the second lookup
    // must lead back to the same symbol.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbole);
        const auto bySymbol = FindElementBySymbole(c.symbole, &m_db);
        // Must stop the test on failure, because reading through an empty optional is undefined
        // behaviour.
        ASSERT_TRUE(bySymbol.has_value());
        EXPECT_EQ(static_cast<int>(bySymbol->m_z), c.z);
        EXPECT_EQ(bySymbol->m_nom, c.nom);
        // The tolerance absorbs rounding to a different number of decimals: for uranium, 238.02891
        // would pass against 238.03.
        EXPECT_NEAR(bySymbol->m_masse, c.masse, 0.01);
        EXPECT_EQ(bySymbol->m_etat, c.etat);
        const auto byZ = FindElementByZ(c.z, &m_db);
        ASSERT_TRUE(byZ.has_value());
        EXPECT_EQ(byZ->m_symbole, c.symbole);
    }

    const auto fe = FindElementBySymbole("Fe", &m_db);
    ASSERT_TRUE(fe);
    // The argument is the ion's charge, matching columns such as R(3) and R(2). Values are in
    // nanometres, so 0.0645 is 64.5 pm.
    EXPECT_NEAR(fe->RayonIonique(3), 0.0645, 1e-9); // nm
    EXPECT_NEAR(fe->RayonIonique(2), 0.078, 1e-9);
    // The table has radius columns for charges -4 to -1 and 1 to 4 only. Charges outside them,
    // such as 0 and 5, give 0.0 rather than an error, so callers must read 0.0 as "no radius".
    EXPECT_EQ(fe->RayonIonique(0), 0.0);
    EXPECT_EQ(fe->RayonIonique(5), 0.0);
    // Follows from molar mass over density: 55.845 / 7.874 is about 7.09 cm3/mol.
    EXPECT_NEAR(fe->m_vMolaire, 7.09, 0.05);
    const auto cl = FindElementBySymbole("Cl", &m_db);
    ASSERT_TRUE(cl);
    // A negative charge selects the anion columns, here R(-1).
    EXPECT_NEAR(cl->RayonIonique(-1), 0.181, 1e-9);
    const auto cu = FindElementByZ(29, &m_db);
    ASSERT_TRUE(cu);
    EXPECT_NEAR(cu->m_vMolaire, 7.11, 0.05); // textbook values scatter with the density taken
}

TEST_F(ShippedElements, LookupsThatFindNothing) {
    // Symbols match by exact case, so "FE" and "fe" do not find iron. The last entry must be
    // compared as plain text: read as part of the SQL, its OR condition would hold for every row
    // and an element would come back.
    for (const char* symbole : {"FE", "fe", "Xx", "", "Fe' OR '1'='1"}) {
        SCOPED_TRACE(symbole);
        EXPECT_FALSE(FindElementBySymbole(symbole, &m_db).has_value());
    }
    // The values next to the valid range of 1 to 103, on both sides, plus a negative one.
    for (int z : {0, -1, 104}) {
        SCOPED_TRACE(z);
        EXPECT_FALSE(FindElementByZ(z, &m_db).has_value());
    }
    // Iron exists, so the empty result comes from the null database alone. An explicit null is
    // answered with nothing found, not with an exception.
    EXPECT_FALSE(FindElementByZ(26, nullptr).has_value());
    // Never opened: the lookup must also answer this with an empty result instead of throwing.
    CDaoDatabase closed;
    EXPECT_FALSE(FindElementBySymbole("Fe", &closed).has_value());
    // From here the lookups omit the database and fall back on the main one.
    SetMainDatabase(&m_db);
    EXPECT_EQ(FindElementBySymbole("Na")->m_z, 11.0);
    // Needed for two reasons: m_db dies with the fixture, so the global pointer must not outlast
    // it, and the last check shows that a lookup without a main database finds nothing.
    SetMainDatabase(nullptr);
    EXPECT_FALSE(FindElementBySymbole("Na").has_value());
}

} // namespace
