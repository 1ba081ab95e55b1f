#include "core/species/DataEspece.h"

#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/Exceptions.h"
#include "core/platform/Message.h"
#include "core/species/ColonneReelle.h"
#include "core/species/RecordDataEspece3.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SpeciesTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<int> Ids(const CDataEspeceListe& liste) {
    std::vector<int> ids;
    for (const auto& e : liste)
        ids.push_back(e->m_id);
    return ids;
}

TEST(ColonneReelle, NumbersGoThroughThreeDecimalText) {
    // Reference: the float nearest to each value (IEEE 754 single precision), then written with three
    // decimals in fixed notation when 0.01 < |x| <= 1000 or x = 0, in exponent notation otherwise.
    struct Case {
        const char* name;
        double stored;
        double simple;
        double doublePrecision;
    };
    const Case cases[] = {
        {"58.44 as a float is 58.439998...", 58.44, 58.44, 58.44},
        {"0.0013 becomes 1.300E-003", 0.0013, 0.0013, 0.0013},
        {"1234.4 becomes 1.234E+003", 1234.4, 1234.0, 1234.0},
        {"0.004 becomes 4.000E-003", 0.004, 0.004, 0.004},
        {"the float of 2.0005 lies below the tie", 2.0005, 2.0, 2.001},
        {"1000 stays in fixed notation", 1000.0, 1000.0, 1000.0},
        {"0.01 is written in exponent notation", 0.01, 0.01, 0.01},
        {"negative", -0.76, -0.76, -0.76},
        {"zero", 0.0, 0.0, 0.0},
        {"beyond the float range", 1e300, 1e300, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValeurColonneSimple(c.stored), c.simple);
        EXPECT_EQ(ValeurColonneDouble(c.stored), c.doublePrecision);
    }
    // Standard potentials keep a fourth decimal: 0.4397 V closes the cycle H2CO3 / H2C2O4 / C.
    struct Potentiel {
        double stored, lu;
    };
    const Potentiel potentiels[] = {{0.4397, 0.4397},  {1.4155, 1.4155}, {-0.403, -0.403}, {0.77, 0.77},
                                    {1.23456, 1.2346}, {0.0, 0.0},       {0.005, 0.005}};
    for (const Potentiel& p : potentiels) {
        SCOPED_TRACE(p.stored);
        EXPECT_EQ(ValeurColonnePotentiel(p.stored), p.lu);
    }
}

TEST(DataEspece, RowBecomesSpecies) {
    LigneDataEspece ligne;
    ligne.m_id = 14;
    ligne.m_formuleBase = "(SO4)2-";
    ligne.m_formule[0] = "(HSO4)-";
    ligne.m_nature = 3;
    ligne.m_charge = -2;
    ligne.m_masse = 96.056;
    ligne.m_gamma0 = 16.07;
    ligne.m_gamma[0] = 4.58;
    ligne.m_pKa[0] = 1.98;
    ligne.m_nbHMax = 1;
    ligne.m_typeProbleme = 2.9;
    ligne.m_henry = 0.0013;
    ligne.m_idGaz = -1;
    ligne.m_autoAcide = 1;
    ligne.m_degre = 6;
    ligne.m_refRedox = 13;
    const CDataEspece e(ligne, -1);
    EXPECT_EQ(e.m_id, 14);
    EXPECT_EQ(e.m_formules, (std::vector<std::string>{"(SO4)2-", "(HSO4)-", "", "", ""}));
    EXPECT_EQ(e.GetFormule(), "(HSO4)-");
    EXPECT_EQ(e.m_charge, -2);
    EXPECT_EQ(e.m_masse, 96.056);
    EXPECT_EQ(e.m_gamma[0], 16.07);
    EXPECT_EQ(e.m_gamma[1], 4.58);
    EXPECT_EQ(e.m_pKa[0], 1.98);
    EXPECT_EQ(e.m_typeProbleme, 2); // truncated toward zero
    EXPECT_EQ(e.m_henry, 0.0013);
    EXPECT_EQ(e.m_idGaz, -1);
    EXPECT_EQ(e.m_degre, 6.0);
    EXPECT_EQ(e.m_refRedox, 13);
    EXPECT_EQ(e.m_reserve, -1);

    ligne.m_typeProbleme = -1.5;
    EXPECT_EQ(CDataEspece(ligne, -1).m_typeProbleme, -1);
}

TEST(DataEspece, FormulasOutsideTheListAreEmpty) {
    const CDataEspece e = Espece(3, {"A", "HA", "H2A"}, 2);
    EXPECT_EQ(e.GetFormule(), "H2A");
    EXPECT_EQ(e.GetFormuleAt(4), "");
    EXPECT_EQ(e.GetFormuleAt(-1), "");
    EXPECT_EQ(e.GetFormuleBase(), "A");
    EXPECT_EQ(Espece(4, {}, 0).GetFormuleBase(), "");
    EXPECT_EQ(Espece(5, {"A"}, 3).GetFormule(), "");

    CDataEspece f = e;
    f.SetFormuleAt(1, "HB");
    f.SetFormuleAt(3, "H3B"); // outside: ignored
    EXPECT_EQ(f.m_formules, (std::vector<std::string>{"A", "HB", "H2A"}));
}

class ListeEspeces : public ::testing::Test {
protected:
    void SetUp() override {
        Ajouter(Espece(10, {"A-", "X", "", "", ""}, 1, kNatureBaseAcide, 3.0, 4));
        Ajouter(Espece(11, {"X", "HX", "H2X", "", ""}, 2, kNatureBase, -1.0, 4));
        Ajouter(Espece(12, {"M+", "", "", "", ""}, 0, kNatureAcideLewis, 0.5, 4, kEtatGaz));
        Ajouter(Espece(13, {"N", "", "", "", ""}, 0, kNatureNeutre, 7.0, 4));
        Ajouter(Espece(14, {"Y", "", "", "", ""}, 0, kNatureAcideLewisAcide, 3.0, 5, kEtatGaz));
        m_liste.SetNextId(20);
    }
    void Ajouter(CDataEspece e) {
        int id = 0;
        m_liste.Add(e, id, false);
    }
    CDataEspeceListe m_liste;
};

TEST_F(ListeEspeces, FindByFormuleTakesTheFirstSpeciesAndItsHighestIndex) {
    struct Case {
        const char* formule;
        int id;
        int index;
    };
    const Case cases[] = {
        {"X", 10, 1},   // formula 1 of 10 before formula 0 of 11
        {"H2X", 11, 2}, //
        {"", 10, 4},    // the first species with an empty formula, highest index
        {"Z", -1, 99},  // no match: index untouched
        {"x", -1, 99},  // case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formule);
        int index = 99;
        EXPECT_EQ(m_liste.FindByFormule(c.formule, index), c.id);
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(ListeEspeces, IdsComeFromTheCounter) {
    CDataEspece nouvelle = Espece(77, {"Q"});
    int id = 0;
    ASSERT_TRUE(m_liste.Add(nouvelle, id, false));
    EXPECT_EQ(id, 77);
    EXPECT_EQ(m_liste.GetNextId(), 20);

    ASSERT_TRUE(m_liste.Add(nouvelle, id, true));
    EXPECT_EQ(id, 20);
    EXPECT_EQ(nouvelle.m_id, 20); // the given species takes the id too
    EXPECT_EQ(m_liste.GetNextId(), 21);

    const CDataEspece inseree = Espece(5, {"R"});
    ASSERT_TRUE(m_liste.InsertAt(inseree, 1, id));
    EXPECT_EQ(id, 21);
    EXPECT_EQ(inseree.m_id, 5);
    EXPECT_EQ(m_liste.GetIdAt(1), 21);
    EXPECT_EQ(m_liste.GetFormuleAt(1, 0), "R");

    ASSERT_TRUE(m_liste.InsertAt(inseree, -1, id));
    EXPECT_EQ(id, 22);
    EXPECT_EQ(m_liste.GetIdAt(m_liste.GetSize() - 1), 22);
    ASSERT_TRUE(m_liste.InsertAt(inseree, m_liste.GetSize(), id));
    EXPECT_EQ(m_liste.GetIdAt(m_liste.GetSize() - 1), 23);
}

TEST_F(ListeEspeces, NoSpeciesIdReaches1000) {
    MessageRecorder messages;
    m_liste.SetNextId(999);
    CDataEspece e = Espece(0, {"Q"});
    int id = 0;
    ASSERT_TRUE(m_liste.Add(e, id, true));
    EXPECT_EQ(id, 999);
    EXPECT_TRUE(messages.Messages().empty());

    const int taille = m_liste.GetSize();
    EXPECT_FALSE(m_liste.Add(e, id, true));
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(m_liste.InsertAt(e, 0, id));
    EXPECT_FALSE(m_liste.InsertAt(e, -1, id));
    EXPECT_EQ(m_liste.GetSize(), taille);
    EXPECT_EQ(m_liste.GetNextId(), 1000);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(3, kMessageEspecesPlein));
}

TEST_F(ListeEspeces, ModifyReplacesByIdOrReports) {
    MessageRecorder messages;
    const CDataEspece nouvelle = Espece(99, {"W"});
    EXPECT_TRUE(m_liste.Modify(nouvelle, 12));
    EXPECT_EQ(m_liste.GetById(12)->GetFormuleBase(), "W");
    EXPECT_EQ(m_liste.GetIndexById(12), 2);
    EXPECT_EQ(m_liste.GetById(99), nullptr);

    // The list's own species handed back in place.
    EXPECT_TRUE(m_liste.Modify(*m_liste.GetById(13), 13));
    EXPECT_EQ(m_liste.GetById(13)->GetFormuleBase(), "N");
    EXPECT_TRUE(messages.Messages().empty());

    EXPECT_FALSE(m_liste.Modify(nouvelle, 500));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kMessageEspeceNonModifiee});
    EXPECT_EQ(Ids(m_liste), (std::vector<int>{10, 11, 12, 13, 14}));
}

TEST_F(ListeEspeces, LookUpsOutsideTheListGiveTheNeutralResult) {
    EXPECT_EQ(m_liste.GetAt(-1), nullptr);
    EXPECT_EQ(m_liste.GetAt(5), nullptr);
    EXPECT_EQ(m_liste.GetIdAt(5), 0);
    EXPECT_EQ(m_liste.GetIndexById(500), -1);
    EXPECT_EQ(m_liste.FindIndexById(500), -1);
    EXPECT_EQ(m_liste.GetById(500), nullptr);
    EXPECT_EQ(m_liste.GetFormuleAt(5, 0), "");
    EXPECT_EQ(m_liste.GetFormuleEspeceAt(-1), "");
    EXPECT_EQ(m_liste.GetFormuleEspeceAt(1), "H2X");
    m_liste.RemoveAt(7);
    EXPECT_EQ(m_liste.GetSize(), 5);
    m_liste.RemoveAt(0);
    EXPECT_EQ(Ids(m_liste), (std::vector<int>{11, 12, 13, 14}));
}

TEST_F(ListeEspeces, SelectionsAreCopiesWithTheirIds) {
    struct Case {
        const char* name;
        CDataEspeceListe liste;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"nature 3 alone", m_liste.GetByNature(3, false), {10}},
        {"nature 3 with 2", m_liste.GetByNature(3, true), {10, 11}},
        {"nature 4 with 5", m_liste.GetByNature(4, true), {12, 14}},
        {"nature 1 has no partner", m_liste.GetByNature(1, true), {13}},
        {"bases", m_liste.GetBases(), {10, 11}},
        {"gases", m_liste.GetGaz(), {12, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(c.liste), c.ids);
        EXPECT_EQ(c.liste.GetNextId(), 0);
    }
    CDataEspeceListe bases = m_liste.GetBases();
    bases.GetAt(0)->m_formules[0] = "changed";
    EXPECT_EQ(m_liste.GetAt(0)->GetFormuleBase(), "A-");
}

TEST_F(ListeEspeces, BySystemeOrdersByIntegerDegree) {
    // Degrees in list order: 3, -1, 0.5, 7 for system 4.
    EXPECT_EQ(Ids(m_liste.GetBySysteme(4, 0)), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(Ids(m_liste.GetBySysteme(4, 1)), (std::vector<int>{11, 10, 13}));
    EXPECT_EQ(Ids(m_liste.GetBySysteme(4, -1)), (std::vector<int>{13, 10, 11}));
    EXPECT_EQ(Ids(m_liste.GetBySysteme(5, 2)), (std::vector<int>{14}));
    EXPECT_TRUE(m_liste.GetBySysteme(6, 1).IsEmpty());

    // Every whole degree from -4 (CH4) to 8 (OsO4) is kept, in the same order; fractional degrees and those
    // past both ends stay out.
    struct Case {
        const char* nom;
        double degre;
        bool garde;
    };
    const Case cases[] = {{"ammonium", -3, true},        {"methane", -4, true}, {"tetroxide", 8, true},
                          {"tetrathionate", 2.5, false}, {"below", -5, false},  {"above", 9, false}};
    CDataEspeceListe liste;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        int id = 0;
        CDataEspece e =
            Espece(30 + static_cast<int>(i), {"S", "", "", "", ""}, 0, kNatureNeutre, cases[i].degre, 7);
        liste.Add(e, id, false);
    }
    const std::vector<int> montants = Ids(liste.GetBySysteme(7, 1));
    const std::vector<int> descendants = Ids(liste.GetBySysteme(7, -1));
    EXPECT_EQ(montants, (std::vector<int>{31, 30, 32}));
    EXPECT_EQ(descendants, (std::vector<int>{32, 30, 31}));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].nom);
        const int id = 30 + static_cast<int>(i);
        EXPECT_EQ(std::count(montants.begin(), montants.end(), id), cases[i].garde ? 1 : 0);
    }
}

TEST_F(ListeEspeces, CopyStartsItsCounterAtZeroAndAssignmentCopiesIt) {
    const CDataEspeceListe copie(m_liste);
    EXPECT_EQ(copie.GetNextId(), 0);
    EXPECT_EQ(Ids(copie), Ids(m_liste));
    EXPECT_NE(copie.GetAt(0), m_liste.GetAt(0));

    CDataEspeceListe affectee;
    affectee = m_liste;
    EXPECT_EQ(affectee.GetNextId(), 20);
    m_liste.GetAt(0)->m_formules[0] = "changed";
    EXPECT_EQ(affectee.GetAt(0)->GetFormuleBase(), "A-");
}

TEST_F(ListeEspeces, ArchiveRoundTrip) {
    const std::vector<std::uint8_t> octets = ArchiveBytes(m_liste);
    CArchive ar(octets);
    CDataEspeceListe lue;
    lue.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(Ids(lue), Ids(m_liste));
    EXPECT_EQ(lue.GetNextId(), 20);
    EXPECT_EQ(ArchiveBytes(lue), octets);
}

// A species record as an older file holds it: version 1 with five texts in place of the text array.
std::vector<std::uint8_t> RecordVersion(int version, int id) {
    std::vector<std::uint8_t> b;
    Int(b, version);
    Int(b, id);
    Int(b, 3);       // nature
    Int(b, -1);      // charge
    Double(b, 60.0); // masse
    for (int i = 0; i < 4; ++i)
        Int(b, i); // etat, propRedox, cache, nbH_max
    if (version == 1) {
        for (const char* f : {"B-", "HB", "", "", "Z"})
            Texte(b, f);
    } else {
        Word(b, 2);
        Texte(b, "B-");
        Texte(b, "HB");
    }
    for (int i = 0; i < 9; ++i)
        Double(b, i + 0.5);
    Int(b, 2);
    Double(b, 0.1);
    Int(b, -1);
    Int(b, 1);
    Double(b, -1.0);
    Int(b, 4);
    Int(b, 7);
    return b;
}

TEST(DataEspece, ReadsRecordVersionsOneAndTwo) {
    {
        CArchive ar(RecordVersion(1, 8));
        CDataEspece e;
        e.Serialize(ar);
        EXPECT_EQ(ar.BytesLeft(), 0u);
        EXPECT_EQ(e.m_formules, (std::vector<std::string>{"B-", "HB", "", "", "Z"}));
        EXPECT_EQ(e.m_nbHMax, 3);
        EXPECT_EQ(e.m_gamma[4], 8.5);
        EXPECT_EQ(e.m_reserve, 7);
    }
    {
        const std::vector<std::uint8_t> octets = RecordVersion(2, 8);
        CArchive ar(octets);
        CDataEspece e;
        e.Serialize(ar);
        EXPECT_EQ(e.m_formules, (std::vector<std::string>{"B-", "HB"}));
        EXPECT_EQ(ArchiveBytes(e), octets);
    }
    for (int version : {0, 3}) {
        SCOPED_TRACE(version);
        CArchive ar(RecordVersion(version, 8));
        CDataEspece e;
        EXPECT_THROW(e.Serialize(ar), CArchiveException);
    }
}

// A species list as a file holds it: version, count, tagged records, counter.
std::vector<std::uint8_t> ListeOctets(const std::vector<int>& ids, int compteur, std::size_t compte) {
    std::vector<std::uint8_t> b;
    Int(b, 1);
    Word(b, static_cast<std::uint16_t>(compte));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i == 0) {
            Word(b, 0xFFFF);
            Word(b, 1);
            Word(b, 11);
            for (char c : std::string("CDataEspece"))
                b.push_back(static_cast<std::uint8_t>(c));
        } else {
            Word(b, 0x8001);
        }
        const auto record = RecordVersion(2, ids[i]);
        b.insert(b.end(), record.begin(), record.end());
    }
    Int(b, compteur);
    return b;
}

TEST(DataEspeceListe, LoadingMovesTheCounterPastTheIds) {
    {
        SCOPED_TRACE("a counter behind the ids is moved past them");
        CArchive ar(ListeOctets({5, 9, 2}, 3, 3));
        CDataEspeceListe liste;
        liste.Serialize(ar);
        EXPECT_EQ(Ids(liste), (std::vector<int>{5, 9, 2}));
        EXPECT_EQ(liste.GetNextId(), 10);
    }
    {
        SCOPED_TRACE("a counter ahead is kept");
        CArchive ar(ListeOctets({5}, 40, 1));
        CDataEspeceListe liste;
        liste.Serialize(ar);
        EXPECT_EQ(liste.GetNextId(), 40);
    }
    {
        SCOPED_TRACE("a list of another archive may repeat a species");
        CArchive ar(ListeOctets({5, 5}, 0, 2));
        CDataEspeceListe liste;
        liste.Serialize(ar);
        EXPECT_EQ(Ids(liste), (std::vector<int>{5, 5}));
        EXPECT_FALSE(liste.IdsValides());
    }
    {
        SCOPED_TRACE("count larger than the records");
        CArchive ar(ListeOctets({5}, 0, 2));
        CDataEspeceListe liste;
        liste.SetNextId(3);
        EXPECT_THROW(liste.Serialize(ar), CArchiveException);
        EXPECT_TRUE(liste.IsEmpty());
        EXPECT_EQ(liste.GetNextId(), 3);
    }
}

TEST(DataEspeceListe, SpeciesFileRefusesIdsThatComplexesCannotName) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> liste;
    };
    const Case refus[] = {
        {"id 1000", ListeOctets({5, 1000}, 0, 2)},
        {"negative id", ListeOctets({-3}, 0, 1)},
        {"id given twice", ListeOctets({5, 6, 5}, 0, 3)},
        {"more than 1000 species", ListeOctets(std::vector<int>(1001, 4), 0, 1001)},
    };
    for (const Case& c : refus) {
        SCOPED_TRACE(c.name);
        // The species file: its number, this species list, then the six other lists empty.
        std::vector<std::uint8_t> octets;
        Int(octets, 1);
        octets.insert(octets.end(), c.liste.begin(), c.liste.end());
        for (int liste = 0; liste < 6; ++liste) {
            Word(octets, 0);
            Int(octets, 1);
            if (liste != 1 && liste != 4) Int(octets, 0);
        }
        CArchive ar(octets);
        CSorvekDataBase base;
        CDataEspece e = Espece(8, {"X"});
        int id = 0;
        base.GetEspeceListe()->Add(e, id, false);
        EXPECT_THROW(base.Serialize(ar), CArchiveException);
        EXPECT_EQ(Ids(*base.GetEspeceListe()), std::vector<int>{8});
    }
    std::vector<std::uint8_t> octets;
    Int(octets, 1);
    const auto valide = ListeOctets({5, 999}, 0, 2);
    octets.insert(octets.end(), valide.begin(), valide.end());
    for (int liste = 0; liste < 6; ++liste) {
        Word(octets, 0);
        Int(octets, 1);
        if (liste != 1 && liste != 4) Int(octets, 0);
    }
    CArchive ar(octets);
    CSorvekDataBase base;
    base.Serialize(ar);
    EXPECT_EQ(Ids(*base.GetEspeceListe()), (std::vector<int>{5, 999}));
    EXPECT_EQ(base.GetEspeceListe()->GetNextId(), 1000);
}

const char* kTableEspeces =
    "CREATE TABLE DataEspeceListe (ID INTEGER PRIMARY KEY, formuleBase TEXT, nature SMALLINT, charge "
    "SMALLINT,"
    " masse FLOAT, gamma0 FLOAT, etat INTEGER, propRedox SMALLINT, cache SMALLINT, nbH_max SMALLINT,"
    " formule1 TEXT, formule2 TEXT, formule3 TEXT, formule4 TEXT, pKa1 FLOAT, pKa2 FLOAT, pKa3 FLOAT,"
    " pKa4 FLOAT, gamma1 FLOAT, gamma2 FLOAT, gamma3 FLOAT, gamma4 FLOAT, typeProbleme FLOAT, Henry FLOAT,"
    " idGAZ SMALLINT, autoAcide SMALLINT, degre FLOAT, refRedox SMALLINT);";

std::string LigneSql(int id, const char* formule, double masse, double henry, int nbHMax = 0) {
    return "INSERT INTO DataEspeceListe VALUES (" + std::to_string(id) + ", '" + formule + "', 1, 0, " +
           std::to_string(masse) + ", 0, 0, 0, 0, " + std::to_string(nbHMax) +
           ", '', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, " + std::to_string(henry) + ", -1, 1, 0, -1);";
}

TEST(DataEspeceListe, FillFromBaseReadsTheTableInIdOrder) {
    DaoTempDir dir;
    CreateDatabaseFile(dir.Path("base"), std::string(kTableEspeces) + LigneSql(7, "Na+", 22.99, 0) +
                                             LigneSql(1, "H+", 1.008, 0) + LigneSql(4, "O2", 31.998, 0.0013));
    CDaoDatabase db;
    db.Open(dir.Path("base").string(), true);
    CDataEspeceListe liste;
    CDataEspece ancienne = Espece(50, {"old"});
    int id = 0;
    liste.Add(ancienne, id, false);
    liste.SetNextId(2);
    std::string erreur;
    ASSERT_TRUE(liste.FillFromBase(&db, &erreur)) << erreur;
    EXPECT_EQ(Ids(liste), (std::vector<int>{1, 4, 7}));
    // Three rows counted from 2 give 5, behind id 7: the counter passes every id.
    EXPECT_EQ(liste.GetNextId(), 8);
    EXPECT_EQ(liste.GetById(1)->m_masse, 1.008);
    EXPECT_EQ(liste.GetById(4)->m_henry, 0.0013);
    EXPECT_EQ(liste.GetById(7)->GetFormuleBase(), "Na+");
}

TEST(DataEspeceListe, FillFromBaseFailureLeavesTheListEmpty) {
    DaoTempDir dir;
    CreateDatabaseFile(dir.Path("vide"), "CREATE TABLE Autre (x INTEGER);");
    CreateDatabaseFile(dir.Path("hors"), std::string(kTableEspeces) + LigneSql(1000, "Q", 1, 0));
    // Five formulas hold at most four protons.
    CreateDatabaseFile(dir.Path("protons"),
                       std::string(kTableEspeces) + LigneSql(3, "Q", 1, 0, 4) + LigneSql(4, "R", 1, 0, 5));
    CDaoDatabase vide;
    vide.Open(dir.Path("vide").string(), true);
    CDaoDatabase hors;
    hors.Open(dir.Path("hors").string(), true);
    CDaoDatabase protons;
    protons.Open(dir.Path("protons").string(), true);
    CDaoDatabase fermee;
    for (CDaoDatabase* db : {&vide, &hors, &protons, &fermee, static_cast<CDaoDatabase*>(nullptr)}) {
        CDataEspeceListe liste;
        CDataEspece e = Espece(3, {"X"});
        int id = 0;
        liste.Add(e, id, false);
        std::string erreur;
        EXPECT_FALSE(liste.FillFromBase(db, &erreur));
        EXPECT_TRUE(liste.IsEmpty());
        EXPECT_NE(erreur.find("[DataEspeceListe]"), std::string::npos) << erreur;
    }
}

} // namespace
