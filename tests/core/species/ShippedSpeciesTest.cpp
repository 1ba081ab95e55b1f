#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoRecordset.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Espece {
    int id = 0;
    std::vector<std::string> formules;
    int nature = 0;
    int charge = 0;
    double masse = 0.0;
    int etat = 0;
    int propRedox = 0;
    int nbH = 0;
    double pKa[4] = {};
    double gamma[5] = {};
    int typeProbleme = 0;
    double henry = 0.0;
    int idGaz = 0;
    double degre = 0.0;
    int refRedox = 0;

    const std::string& Propre() const { return formules[static_cast<std::size_t>(nbH)]; }
};

// The species that the built-in compounds place in the compound grids (compound list of the species
// database, in the order of its placements).
const int kPlacedSpecies[] = {
    72,  32,  33,  73, 43,  27,  55,  121, 5,   6,   24,  25,  91,  102, 83,  84,  92,  79,  93,
    36,  95,  80,  53, 31,  30,  97,  85,  86,  35,  54,  34,  19,  20,  21,  11,  12,  13,  42,
    44,  100, 37,  29, 28,  56,  106, 7,   101, 81,  110, 103, 112, 105, 82,  116, 98,  87,  88,
    89,  107, 120, 90, 119, 108, 124, 123, 122, 22,  23,  109, 125, 26,  58,  51,  50,  15,  61,
    14,  10,  41,  16, 47,  111, 49,  60,  118, 117, 77,  38,  94,  8,   9,   74,  99,  114, 113,
    39,  40,  57,  52, 48,  78,  128, 127, 126, 129, 133, 134, 130, 131, 132, 136, 138, 137, 139,
    135, 64,  62,  17, 63,  67,  75,  65,  68,  69,  66,  70,  76,  71,  18,  140, 144, 145, 146};

// Reference species of the 36 built-in redox systems, with the systems' symbols.
const std::pair<int, const char*> kSystems[] = {
    {1, "H20"},  {2, "Ag"},   {11, "Fe"},    {19, "Cu"},   {24, "Al"},  {22, "Zn"},  {42, "Hg"},  {29, "Mn"},
    {35, "Cr"},  {31, "Ce"},  {9, "Cl"},     {40, "I"},    {48, "S"},   {50, "N"},   {91, "As"},  {92, "Ba"},
    {93, "Bi"},  {94, "Br"},  {95, "Cd"},    {96, "C"},    {97, "Co"},  {98, "Sn"},  {99, "F"},   {100, "Mg"},
    {101, "Ni"}, {102, "Au"}, {103, "Os"},   {104, "P"},   {105, "Pb"}, {106, "Na"}, {107, "Ti"}, {108, "V"},
    {109, "Zr"}, {140, "C"},  {137, "Red1"}, {139, "Red2"}};

// Generic species (formulas that name no element).
const std::set<int> kGeneric = {126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139};

class ShippedSpecies : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = new CDaoDatabase;
        s_db->Open(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria", true);
        CDaoRecordset rs(s_db);
        rs.OpenSQL("SELECT * FROM DataEspeceListe");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Espece e;
            e.id = rs.GetInt("ID");
            e.formules.push_back(rs.GetText("formuleBase"));
            for (const char* column : {"formule1", "formule2", "formule3", "formule4"})
                e.formules.push_back(rs.GetText(column));
            e.nature = rs.GetInt("nature");
            e.charge = rs.GetInt("charge");
            e.masse = rs.GetDouble("masse");
            e.etat = rs.GetInt("etat");
            e.propRedox = rs.GetInt("propRedox");
            e.nbH = rs.GetInt("nbH_max");
            for (int i = 0; i < 4; ++i)
                e.pKa[i] = rs.GetDouble("pKa" + std::to_string(i + 1));
            for (int i = 0; i < 5; ++i)
                e.gamma[i] = rs.GetDouble("gamma" + std::to_string(i));
            e.typeProbleme = static_cast<int>(rs.GetDouble("typeProbleme"));
            e.henry = rs.GetDouble("Henry");
            e.idGaz = rs.GetInt("idGAZ");
            e.degre = rs.GetDouble("degre");
            e.refRedox = rs.GetInt("refRedox");
            s_especes[e.id] = e;
        }
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
        s_especes.clear();
    }
    void SetUp() override {
        SetMainDatabase(s_db);
        ResetElementCache();
    }
    void TearDown() override {
        SetMainDatabase(nullptr);
        ResetElementCache();
    }

    static const Espece* Find(int id) {
        const auto it = s_especes.find(id);
        return it == s_especes.end() ? nullptr : &it->second;
    }

    static CDaoDatabase* s_db;
    static std::map<int, Espece> s_especes;
};

CDaoDatabase* ShippedSpecies::s_db = nullptr;
std::map<int, Espece> ShippedSpecies::s_especes;

std::vector<std::string> columnsOf(CDaoDatabase& db, const std::string& table) {
    CDaoRecordset rs(&db);
    rs.OpenSQL("SELECT * FROM [" + table + "] LIMIT 0");
    std::vector<std::string> names;
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        names.push_back(rs.GetFieldName(i));
    return names;
}

vecteur compositionOf(const std::string& formula) {
    vecteur v(kNbElements);
    GetCompositionFormule(formula, v);
    return v;
}

TEST_F(ShippedSpecies, TablesHaveTheirColumnsInOrder) {
    const std::vector<std::string> especes = {
        "ID",        "formuleBase",  "nature",  "charge",   "masse",     "gamma0",   "etat",
        "propRedox", "cache",        "nbH_max", "formule1", "formule2",  "formule3", "formule4",
        "pKa1",      "pKa2",         "pKa3",    "pKa4",     "gamma1",    "gamma2",   "gamma3",
        "gamma4",    "typeProbleme", "Henry",   "idGAZ",    "autoAcide", "degre",    "refRedox"};
    EXPECT_EQ(columnsOf(*s_db, "DataEspeceListe"), especes);
    const std::vector<std::string> complexes = {
        "cationID",        "ligandID",  "formuleCation", "formuleLigand", "coeffLigandPcpt",
        "coeffCationPcpt", "pKs",       "autoPcpt",      "logBeta1",      "autoCplx1",
        "logBeta2",        "autoCplx2", "logBeta3",      "autoCplx3",     "logBeta4",
        "autoCplx4",       "logBeta5",  "autoCplx5",     "logBeta6",      "autoCplx6"};
    EXPECT_EQ(columnsOf(*s_db, "DataCplxListe"), complexes);
    const std::vector<std::string> equations = {"ID",
                                                "redID",
                                                "oxID",
                                                "refRedoxID",
                                                "idAutre",
                                                "formuleOx",
                                                "formuleRed",
                                                "formuleAutre",
                                                "E0",
                                                "nNernst",
                                                "coeffOx",
                                                "coeffRed",
                                                "coeffH",
                                                "coeffH2O",
                                                "coeffH2",
                                                "coeffO2",
                                                "coeffAutre",
                                                "fAutoRedox",
                                                "fDataCinRedox",
                                                "j0",
                                                "diffusionOx",
                                                "diffusionRed",
                                                "diffusionAutre",
                                                "alpha",
                                                "intensiteFlade",
                                                "potentielFlade"};
    EXPECT_EQ(columnsOf(*s_db, "EquationRedoxListe"), equations);
}

TEST_F(ShippedSpecies, EverySpeciesNamedByTheBuiltInTablesExists) {
    ASSERT_FALSE(s_especes.empty());
    for (int id : kPlacedSpecies) {
        SCOPED_TRACE(id);
        EXPECT_NE(Find(id), nullptr);
    }
    for (const auto& [id, symbole] : kSystems) {
        SCOPED_TRACE(id);
        EXPECT_NE(Find(id), nullptr);
    }
    // The electrodes name their species by id and formula.
    const std::pair<int, const char*> electrodes[] = {{6, "Ag+"}, {21, "Cu2+"}, {23, "Zn2+"}, {8, "Cl-"}};
    for (const auto& [id, formule] : electrodes) {
        SCOPED_TRACE(id);
        ASSERT_NE(Find(id), nullptr);
        EXPECT_EQ(Find(id)->formules[0], formule);
    }
    // H+ and the hydroxide ion, which the problem builder also looks up by formula.
    EXPECT_EQ(Find(1)->formules[0], "H+");
    EXPECT_EQ(Find(2)->formules[0], "HO-");
    for (const auto& [id, e] : s_especes)
        EXPECT_LT(id, 1000) << "composite ids need species ids below 1000";
}

TEST_F(ShippedSpecies, NamedCompoundsAreMadeOfTheRightSpecies) {
    struct Compose {
        const char* nom;
        std::vector<int> especes, formes, molecules;
        int eau;
        double masse;
    };
    // The named compounds of the built-in compound list, with their molar masses.
    const Compose composes[] = {
        {"H+", {1}, {0}, {1}, 0, 1.0},
        {"OH-", {2}, {0}, {1}, 0, 17.0},
        {"HCl", {1, 8}, {0, 0}, {1, 1}, 0, 36.5},
        {"NaOH", {2, 7}, {0, 0}, {1, 1}, 0, 40.0},
        {"H2SO4", {1, 14}, {0, 1}, {1, 1}, 0, 98.0},
        {"NH4Cl", {16, 8}, {1, 0}, {1, 1}, 0, 53.5},
        {"CH3COONa", {17, 7}, {0, 0}, {1, 1}, 0, 82.0},
        {"HNO3", {1, 50}, {0, 0}, {1, 1}, 0, 63.0},
        {"NaF", {7, 74}, {0, 0}, {1, 1}, 0, 42.0},
        {"NaCl", {7, 8}, {0, 0}, {1, 1}, 0, 58.4},
        {"NaBr", {7, 38}, {0, 0}, {1, 1}, 0, 102.9},
        {"NaI", {7, 39}, {0, 0}, {1, 1}, 0, 149.9},
        {"AgNO3", {6, 50}, {0, 0}, {1, 1}, 0, 169.9},
        {"AlCl3", {25, 8}, {0, 0}, {1, 3}, 0, 133.3},
        {"Al2(SO4)3", {25, 14}, {0, 0}, {2, 3}, 0, 342.2},
        {"BaCl2", {79, 8}, {0, 0}, {1, 2}, 0, 208.2},
        {"Na2SO4", {7, 14}, {0, 0}, {2, 1}, 0, 142.0},
        {"sel Mohr", {12, 16, 14}, {0, 1, 0}, {1, 2, 2}, 6, 391.8},
    };
    for (const Compose& c : composes) {
        SCOPED_TRACE(c.nom);
        double masse = c.eau * CalculMasseMolaire("H2O");
        for (std::size_t i = 0; i < c.especes.size(); ++i) {
            const Espece* e = Find(c.especes[i]);
            ASSERT_NE(e, nullptr);
            ASSERT_LE(c.formes[i], e->nbH) << "the compound uses a form the species lacks";
            masse += c.molecules[i] * CalculMasseMolaire(e->formules[static_cast<std::size_t>(c.formes[i])]);
        }
        // The compound list rounds its masses to one decimal at most; wrong species miss by grams.
        EXPECT_NEAR(masse, c.masse, 0.5);
    }
    // Borax takes both forms of the borate species.
    ASSERT_NE(Find(145), nullptr);
    EXPECT_GE(Find(145)->nbH, 1);
}

TEST_F(ShippedSpecies, FormulasReadAndAgreeWithTheOtherColumns) {
    const vecteur hydrogen = compositionOf("H");
    for (const auto& [id, e] : s_especes) {
        SCOPED_TRACE(std::to_string(id) + " " + e.formules[0]);
        ASSERT_GE(e.nbH, 0);
        ASSERT_LE(e.nbH, 4);
        EXPECT_GE(e.nature, 1);
        EXPECT_LE(e.nature, 5);
        EXPECT_GE(e.etat, 0);
        EXPECT_LE(e.etat, 3);
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(e.formules[static_cast<std::size_t>(i)].empty(), i > e.nbH) << "form " << i;
        EXPECT_EQ(e.charge, GetChargeFormule(e.formules[0]));
        for (int i = 0; i <= e.nbH; ++i) {
            const std::string& forme = e.formules[static_cast<std::size_t>(i)];
            EXPECT_EQ(GetChargeFormule(forme), e.charge + i) << forme;
            if (GetChargeFormule(forme) == 0) {
                EXPECT_EQ(e.gamma[i], 0.0) << "a neutral form conducts nothing";
            }
            EXPECT_GE(e.gamma[i], 0.0);
        }
        if (kGeneric.count(id)) continue;
        const double masse = CalculMasseMolaire(e.formules[0]);
        EXPECT_GT(masse, 0.0) << "formula does not read";
        EXPECT_NEAR(e.masse, masse, 0.01);
        // Form i is the base form with i more protons.
        const vecteur base = compositionOf(e.formules[0]);
        for (int i = 1; i <= e.nbH; ++i) {
            const std::string& forme = e.formules[static_cast<std::size_t>(i)];
            EXPECT_GT(CalculMasseMolaire(forme), 0.0) << forme;
            const vecteur expected = base.Add(MultiplyScalarVecteur(i, hydrogen));
            const vecteur actual = compositionOf(forme);
            for (int z = 0; z < kNbElements; ++z)
                EXPECT_EQ(actual.GetElement(z), expected.GetElement(z)) << forme << " Z = " << z + 1;
        }
    }
}

TEST_F(ShippedSpecies, AcidConstantsRiseWithinAnAcid) {
    for (const auto& [id, e] : s_especes) {
        SCOPED_TRACE(std::to_string(id) + " " + e.formules[0]);
        for (int i = 1; i < e.nbH; ++i)
            EXPECT_LT(e.pKa[i - 1], e.pKa[i]);
        if (e.nbH > 0) {
            EXPECT_NE(e.pKa[e.nbH - 1], 0.0) << "every step has its pKa";
        }
    }
}

TEST_F(ShippedSpecies, ChromiumPairIsMarkedForTheProblemBuilder) {
    std::vector<std::string> marked;
    for (const auto& [id, e] : s_especes)
        if (e.typeProbleme == 2) marked.push_back(e.formules[0]);
    EXPECT_EQ(marked, (std::vector<std::string>{"(Cr2O7)2-", "(CrO4)2-"}));
    // Dichromate holds half the decimal logarithm of 2 CrO4(2-) + 2 H+ = Cr2O7(2-) + H2O, about 14.5.
    EXPECT_NEAR(Find(32)->pKa[0], 7.26, 0.1);
}

TEST_F(ShippedSpecies, VolatileSpeciesAndTheirGases) {
    for (const auto& [id, e] : s_especes) {
        SCOPED_TRACE(std::to_string(id) + " " + e.formules[0]);
        if (e.idGaz <= 0) {
            EXPECT_EQ(e.typeProbleme == 1, false);
            continue;
        }
        const Espece* other = Find(e.idGaz);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->idGaz, id) << "the link goes both ways";
        if (e.etat == 3) continue;
        EXPECT_EQ(other->etat, 3);
        EXPECT_EQ(e.typeProbleme, 1) << "a dissolved species with a gas is volatile";
        EXPECT_GT(e.henry, 0.0);
        // The gas is the neutral form of the species.
        vecteur neutral(kNbElements);
        for (const std::string& forme : e.formules)
            if (!forme.empty() && GetChargeFormule(forme) == 0) neutral = compositionOf(forme);
        const vecteur gas = compositionOf(other->formules[0]);
        for (int z = 0; z < kNbElements; ++z) {
            if (z == 0 || z == 7) continue; // H2CO3 and H2SO3 give off CO2 and SO2 with water
            EXPECT_EQ(neutral.GetElement(z), gas.GetElement(z)) << "Z = " << z + 1;
        }
    }
}

TEST_F(ShippedSpecies, ComplexesNameExistingSpecies) {
    CDaoRecordset rs(s_db);
    rs.OpenSQL("SELECT * FROM DataCplxListe");
    int rows = 0;
    std::set<std::pair<int, int>> pairs;
    for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
        const int cation = rs.GetInt("cationID");
        const int ligand = rs.GetInt("ligandID");
        SCOPED_TRACE(std::to_string(cation) + "/" + std::to_string(ligand));
        EXPECT_TRUE(pairs.insert({cation, ligand}).second) << "pair given twice";
        const Espece* c = Find(cation);
        const Espece* l = Find(ligand);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(rs.GetText("formuleCation"), c->formules[0]);
        EXPECT_EQ(rs.GetText("formuleLigand"), l->formules[0]);
        EXPECT_TRUE(c->nature == 4 || c->nature == 5) << "cation of nature " << c->nature;
        EXPECT_TRUE(l->nature == 2 || l->nature == 3) << "ligand of nature " << l->nature;
        const double pKs = rs.GetDouble("pKs");
        EXPECT_EQ(rs.GetInt("autoPcpt") > 0, pKs != 0.0);
        bool anything = pKs != 0.0;
        if (pKs != 0.0) {
            const int nc = rs.GetInt("coeffCationPcpt");
            const int nl = rs.GetInt("coeffLigandPcpt");
            EXPECT_GT(nc, 0);
            EXPECT_GT(nl, 0);
            EXPECT_EQ(nc * c->charge + nl * l->charge, 0) << "the precipitate carries a charge";
            EXPECT_GT(pKs, 0.0);
        }
        for (int k = 1; k <= 6; ++k) {
            const double logBeta = rs.GetDouble("logBeta" + std::to_string(k));
            EXPECT_EQ(rs.GetInt("autoCplx" + std::to_string(k)) > 0, logBeta != 0.0) << k;
            anything = anything || logBeta != 0.0;
        }
        EXPECT_TRUE(anything) << "an entry with neither complex nor precipitate";
    }
    EXPECT_GT(rows, 0);
}

TEST_F(ShippedSpecies, HalfEquationsBalance) {
    std::map<int, std::string> symboles;
    for (const auto& [reference, symbole] : kSystems)
        symboles[static_cast<int>(symboles.size()) + 1] = symbole;
    CDaoRecordset rs(s_db);
    rs.OpenSQL("SELECT * FROM EquationRedoxListe");
    int rows = 0;
    std::set<int> ids;
    for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
        const int red = rs.GetInt("redID");
        const int ox = rs.GetInt("oxID");
        const int autre = rs.GetInt("idAutre");
        SCOPED_TRACE(rs.GetText("formuleOx") + " / " + rs.GetText("formuleRed"));
        EXPECT_TRUE(ids.insert(red * 1000 + ox).second) << "couple given twice";
        const Espece* o = Find(ox);
        const Espece* r = Find(red);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(r, nullptr);
        // The editor writes the species' own (most protonated) formulas; the table does the same.
        EXPECT_EQ(rs.GetText("formuleOx"), o->Propre());
        EXPECT_EQ(rs.GetText("formuleRed"), r->Propre());
        const Espece* a = autre > 0 ? Find(autre) : nullptr;
        if (autre > 0) {
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(rs.GetText("formuleAutre"), a->Propre());
        } else {
            EXPECT_EQ(rs.GetText("formuleAutre"), "");
            EXPECT_EQ(rs.GetInt("coeffAutre"), 0);
        }
        const int system = rs.GetInt("refRedoxID");
        EXPECT_EQ(o->refRedox, system);
        EXPECT_EQ(r->refRedox, system);
        EXPECT_EQ(o->propRedox, 1);
        EXPECT_EQ(r->propRedox, 1);

        const int coeffOx = rs.GetInt("coeffOx");
        const int coeffRed = rs.GetInt("coeffRed");
        const int coeffH = rs.GetInt("coeffH");
        const int coeffH2O = rs.GetInt("coeffH2O");
        const int coeffAutre = rs.GetInt("coeffAutre");
        const int electrons = rs.GetInt("nNernst");
        EXPECT_GT(electrons, 0);
        EXPECT_GT(coeffOx, 0);
        EXPECT_GT(coeffRed, 0);
        EXPECT_EQ(rs.GetInt("coeffH2"), 0);
        EXPECT_EQ(rs.GetInt("coeffO2"), 0);
        const double e0 = rs.GetDouble("E0");
        EXPECT_GT(e0, -3.5);
        EXPECT_LT(e0, 3.5);
        if (kGeneric.count(ox)) continue;

        // Every element and the charge, H+ and H2O counted with their signs (negative: oxidant's side).
        vecteur total = MultiplyScalarVecteur(coeffOx, compositionOf(o->Propre()))
                            .Subtract(MultiplyScalarVecteur(coeffRed, compositionOf(r->Propre())))
                            .Subtract(MultiplyScalarVecteur(coeffH2O, compositionOf("H2O")))
                            .Subtract(MultiplyScalarVecteur(coeffH, compositionOf("H")));
        if (a) total = total.Subtract(MultiplyScalarVecteur(coeffAutre, compositionOf(a->Propre())));
        for (int z = 0; z < kNbElements; ++z)
            EXPECT_EQ(total.GetElement(z), 0.0) << "Z = " << z + 1;
        const int charge = coeffOx * GetChargeFormule(o->Propre()) - electrons - coeffH -
                           coeffRed * GetChargeFormule(r->Propre()) -
                           (a ? coeffAutre * GetChargeFormule(a->Propre()) : 0);
        EXPECT_EQ(charge, 0);

        // The electrons are the change of degree of the system's element on the oxidant's side.
        if (system == 1) continue; // water: the degrees follow H or O
        const int atoms = GetNbAtomesElement(symboles.at(system), o->Propre());
        EXPECT_NEAR((o->degre - r->degre) * coeffOx * atoms, electrons, 1e-9);
    }
    EXPECT_GT(rows, 0);
}

// The constants as the species database holds them after its first filling, against the usual tables.
TEST_F(ShippedSpecies, ConstantsAgreeWithTheUsualTables) {
    CSorvekDataBase base;
    ASSERT_TRUE(base.FillFromBases(s_db));
    struct Valeur {
        const char* name;
        double shipped;
        double reference;
        double tolerance;
    };
    const auto pKa = [&](int id, int i) {
        return base.GetEspeceById(id)->m_pKa[static_cast<std::size_t>(i)];
    };
    const auto gamma = [&](int id, int i) {
        return base.GetEspeceById(id)->m_gamma[static_cast<std::size_t>(i)];
    };
    const auto cplx = [&](int cation, int ligand) {
        return base.GetCplxListe()->GetByIds(cation, ligand, true);
    };
    const auto logBeta = [&](int cation, int ligand, int n) {
        return cplx(cation, ligand)->m_logBeta[static_cast<std::size_t>(n - 1)];
    };
    const auto pKs = [&](int cation, int ligand) { return cplx(cation, ligand)->m_pKs; };
    const auto e0 = [&](int ox, int red) {
        return base.GetEquationRedoxListe()->GetById(red * 1000 + ox)->m_E0;
    };
    for (int id : {1, 2, 4, 6, 7, 8, 14, 15, 16, 17, 26, 36, 41, 47, 62, 63, 64, 74})
        ASSERT_NE(base.GetEspeceById(id), nullptr) << id;
    const std::pair<int, int> paires[] = {{6, 16},  {6, 41}, {6, 77},  {36, 18}, {37, 18}, {21, 18},
                                          {13, 18}, {6, 8},  {6, 38},  {6, 39},  {79, 14}, {36, 15},
                                          {6, 33},  {13, 2}, {36, 74}, {37, 2},  {82, 39}};
    for (const auto& [cation, ligand] : paires)
        ASSERT_NE(cplx(cation, ligand), nullptr) << cation << "/" << ligand;
    const std::pair<int, int> couples[] = {{6, 5},   {21, 19}, {23, 22}, {13, 12}, {12, 11},
                                           {27, 28}, {32, 34}, {9, 8},   {40, 39}, {141, 3},
                                           {30, 31}, {60, 77}, {46, 42}, {1, 142}, {25, 24}};
    for (const auto& [ox, red] : couples)
        ASSERT_NE(base.GetEquationRedoxListe()->GetById(red * 1000 + ox), nullptr) << ox << "/" << red;

    const Valeur valeurs[] = {
        // Reference: D. C. Harris, Quantitative Chemical Analysis, acid dissociation constants (25 C).
        {"pKa acetic acid", pKa(17, 0), 4.76, 0.1},
        {"pKa ammonium", pKa(16, 0), 9.24, 0.1},
        {"pKa1 phosphoric acid", pKa(26, 0), 2.15, 0.1},
        {"pKa2 phosphoric acid", pKa(26, 1), 7.20, 0.1},
        {"pKa3 phosphoric acid", pKa(26, 2), 12.35, 0.1},
        {"pKa1 carbonic acid", pKa(15, 0), 6.35, 0.1},
        {"pKa2 carbonic acid", pKa(15, 1), 10.33, 0.1},
        {"pKa hydrogen sulfate", pKa(14, 0), 1.99, 0.1},
        {"pKa hydrofluoric acid", pKa(74, 0), 3.17, 0.1},
        {"pKa hydrocyanic acid", pKa(41, 0), 9.21, 0.1},
        {"pKa hypochlorous acid", pKa(47, 0), 7.53, 0.1},
        {"pKa formic acid", pKa(62, 0), 3.74, 0.1},
        {"pKa benzoic acid", pKa(63, 0), 4.20, 0.1},
        {"pKa1 oxalic acid", pKa(64, 0), 1.25, 0.1},
        {"pKa2 oxalic acid", pKa(64, 1), 4.27, 0.1},
        // Reference: Harris, formation constants; Ringbom's tables.
        {"log beta2 Ag(NH3)2+", logBeta(6, 16, 2), 7.2, 0.2},
        {"log beta2 Ag(CN)2-", logBeta(6, 41, 2), 20.5, 0.5},
        {"log beta2 Ag(S2O3)2 3-", logBeta(6, 77, 2), 13.5, 0.2},
        // EDTA at I = 0, as its pKa: Martell and Smith, critical stability constants (NIST SRD 46), I = 0.
        {"log K Ca-EDTA", logBeta(36, 18, 1), 12.4, 0.2},
        {"log K Mg-EDTA", logBeta(37, 18, 1), 10.6, 0.2},
        {"log K Cu-EDTA", logBeta(21, 18, 1), 20.5, 0.2},
        {"log K Fe(III)-EDTA", logBeta(13, 18, 1), 27.7, 0.2},
        // Reference: CRC Handbook of Chemistry and Physics, solubility product constants at 25 C.
        {"pKs AgCl", pKs(6, 8), 9.75, 0.1},
        {"pKs AgBr", pKs(6, 38), 12.27, 0.1},
        {"pKs AgI", pKs(6, 39), 16.07, 0.1},
        {"pKs BaSO4", pKs(79, 14), 9.97, 0.1},
        {"pKs CaCO3", pKs(36, 15), 8.47, 0.1},
        {"pKs Ag2CrO4", pKs(6, 33), 11.95, 0.1},
        {"pKs Fe(OH)3", pKs(13, 2), 38.55, 0.1},
        {"pKs CaF2", pKs(36, 74), 10.46, 0.1},
        {"pKs Mg(OH)2", pKs(37, 2), 11.25, 0.1},
        {"pKs PbI2", pKs(82, 39), 8.01, 0.1},
        // Reference: CRC Handbook, electrochemical series (V against the standard hydrogen electrode).
        {"E0 Ag+/Ag", e0(6, 5), 0.7996, 0.05},
        {"E0 Cu2+/Cu", e0(21, 19), 0.3419, 0.05},
        {"E0 Zn2+/Zn", e0(23, 22), -0.7618, 0.05},
        {"E0 Fe3+/Fe2+", e0(13, 12), 0.771, 0.05},
        {"E0 Fe2+/Fe", e0(12, 11), -0.447, 0.05},
        {"E0 MnO4-/Mn2+", e0(27, 28), 1.507, 0.05},
        {"E0 Cr2O7(2-)/Cr3+", e0(32, 34), 1.36, 0.05},
        // The program's Cl2 and I2 are dissolved: Bard, Parsons and Jordan, Standard potentials in aqueous
        // solution, Cl2(aq) and I2(aq).
        {"E0 Cl2/Cl-", e0(9, 8), 1.396, 0.02},
        {"E0 I2/I-", e0(40, 39), 0.621, 0.02},
        {"E0 O2/H2O", e0(141, 3), 1.229, 0.05},
        {"E0 Ce4+/Ce3+", e0(30, 31), 1.72, 0.05},
        {"E0 S4O6(2-)/S2O3(2-)", e0(60, 77), 0.08, 0.05},
        {"E0 Hg2Cl2/Hg", e0(46, 42), 0.268, 0.05},
        {"E0 H+/H2", e0(1, 142), 0.0, 0.001},
        {"E0 Al3+/Al", e0(25, 24), -1.662, 0.05},
        // Reference: CRC Handbook, ionic conductivity at infinite dilution, |z| x lambda / 10 in mS.m2/mol.
        {"conductivity H+", gamma(1, 0), 34.96, 0.7},
        {"conductivity HO-", gamma(2, 0), 19.8, 0.4},
        {"conductivity Na+", gamma(7, 0), 5.01, 0.1},
        {"conductivity Cl-", gamma(8, 0), 7.63, 0.15},
        {"conductivity Ag+", gamma(6, 0), 6.19, 0.12},
        {"conductivity SO4(2-)", gamma(14, 0), 16.0, 0.3},
        {"conductivity Ca2+", gamma(36, 0), 11.89, 0.24},
        {"conductivity acetate", gamma(17, 0), 4.09, 0.08},
        // Reference: R. Sander, Compilation of Henry's law constants (2015), Hcp in mol/(L.bar).
        {"Henry O2", base.GetEspeceById(4)->m_henry, 0.0013, 0.0001},
        {"Henry CO2", base.GetEspeceById(15)->m_henry, 0.033, 0.003},
        {"Henry NH3", base.GetEspeceById(16)->m_henry, 59.0, 6.0},
    };
    for (const Valeur& v : valeurs) {
        SCOPED_TRACE(v.name);
        EXPECT_NEAR(v.shipped, v.reference, v.tolerance);
    }
}

} // namespace
