#include "core/app/Databases.h"
#include "core/app/UserMode.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoRecordset.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/platform/DaoTestSupport.h"
#include "core/species/SpeciesTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A writable copy of the shipped main database, installed as the application's.
class ThermoTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_fichier = m_dossier.Path("Base Molvaria");
        std::filesystem::copy_file(CheminBaseMolvaria(), m_fichier);
        m_db.Open(m_fichier.string());
        SetMainDatabase(&m_db);
        ResetElementCache();
        SetUserMode(kModeProf);
    }
    void TearDown() override {
        SetUserMode(kModeProf);
        SetMainDatabase(nullptr);
        ResetElementCache();
    }

    double Scalaire(const std::string& sql, const CDaoParams& params = {}) {
        CDaoRecordset rs(&m_db);
        rs.OpenSQL(sql, params);
        return rs.IsEOF() ? -1.0 : rs.GetFieldValue(rs.GetFieldName(0)).AsDouble();
    }

    static CDataThermo Nouveau(const std::string& formule) {
        CDataThermo d;
        std::array<double, 20> v{};
        v[0] = -500.25;  // kJ/mol
        v[1] = -450.5;
        v[2] = 60.125;
        v[3] = 45.0;
        v[15] = 3.2;     // density: not kept
        v[16] = 1200.5;  // degrees Celsius
        v[18] = 40.0;
        d.SetDonnees(-1, 1, 30, 2, formule, 2, v, "", "", 1, 1);
        return d;
    }

    DaoTempDir m_dossier;
    std::filesystem::path m_fichier;
    CDaoDatabase m_db;
};

TEST_F(ThermoTable, LoadByFormulaTakesOnlyTheExactFormula) {
    const auto eau = LoadDataThermoByFormule("H2O");
    EXPECT_GT(eau->m_id, 0);
    EXPECT_EQ(eau->m_formule, "H2O");
    EXPECT_EQ(eau->m_etats, 14);
    EXPECT_NEAR(eau->GetDeltaFH0(kEtatLiquide, 0), -285830.0, 0.5);
    EXPECT_NEAR(eau->m_tfus, 273.15, 0.01);
    EXPECT_NEAR(eau->m_lfus, 6010.0, 5.0);

    // "Co" (cobalt) is not "CO" (carbon monoxide), and an unknown formula gives the default record.
    const auto cobalt = LoadDataThermoByFormule("Co");
    EXPECT_EQ(cobalt->m_formule, "Co");
    for (const char* absent : {"co", "cO", "H2o", "Xyz", ""}) {
        const auto d = LoadDataThermoByFormule(absent);
        EXPECT_EQ(d->m_id, -1) << absent;
        EXPECT_EQ(d->m_etats, -1) << absent;
        EXPECT_EQ(d->m_formule, "") << absent;
    }
    // A formula is data, never SQL.
    EXPECT_EQ(LoadDataThermoByFormule("H2O' OR '1'='1")->m_id, -1);
}

TEST_F(ThermoTable, LoadByCategoryAndAll) {
    const auto solution = LoadDataThermoByBac("SOLUTION");
    EXPECT_EQ(solution->GetSize(),
              static_cast<int>(Scalaire("SELECT COUNT(*) FROM DataBase_thermo WHERE Bac = 'SOLUTION'")));
    for (const auto& d : *solution) {
        EXPECT_EQ(d->m_bac, 2);
        EXPECT_EQ(d->m_cp0[3], 0.0);
    }
    EXPECT_EQ(LoadDataThermoByBac("solution")->GetSize(), 0);
    const auto metaux = CDataThermoListe().ChargerBac(1);
    EXPECT_EQ(metaux->GetSize(), LoadDataThermoByBac("METAL")->GetSize());
    EXPECT_EQ(LoadAllDataThermo()->GetSize(),
              static_cast<int>(Scalaire("SELECT COUNT(*) FROM DataBase_thermo")));
    EXPECT_EQ(GetNextIdDataThermo(), static_cast<int>(Scalaire("SELECT MAX(ID) FROM DataBase_thermo")) + 1);
}

TEST_F(ThermoTable, EllinghamSystems) {
    const auto fer = LoadEllinghamBySymbole(0, "Fe");
    ASSERT_GE(fer->GetSize(), 4);
    EXPECT_EQ(fer->GetAt(0)->m_formule, "Fe");
    std::vector<std::string> formules;
    for (const auto& d : *fer)
        formules.push_back(d->m_formule);
    for (const char* oxyde : {"FeO", "Fe3O4", "Fe2O3"})
        EXPECT_NE(std::find(formules.begin(), formules.end(), oxyde), formules.end()) << oxyde;
    EXPECT_EQ(LoadEllinghamBySymbole(0, "fe")->GetSize(), 0);
    EXPECT_EQ(LoadEllinghamBySymbole(2, "Fe")->GetSize(), 0);
    const auto chlorures = LoadEllinghamBySymbole(1, "Na");
    ASSERT_EQ(chlorures->GetSize(), 2);
    EXPECT_EQ(chlorures->GetAt(1)->m_formule, "NaCl");

    std::vector<std::string> symboles{"reste"};
    const auto legendes = LoadListeEllingham(0, symboles);
    ASSERT_EQ(legendes.size(), symboles.size());
    ASSERT_FALSE(symboles.empty());
    EXPECT_TRUE(std::is_sorted(symboles.begin(), symboles.end()));
    const auto fe = std::find(symboles.begin(), symboles.end(), "Fe");
    ASSERT_NE(fe, symboles.end());
    EXPECT_EQ(legendes[static_cast<std::size_t>(fe - symboles.begin())], "Fer et ses oxydes");
    const auto cl = LoadListeEllingham(1, symboles);
    const auto h = std::find(symboles.begin(), symboles.end(), "H");
    ASSERT_NE(h, symboles.end());
    EXPECT_EQ(cl[static_cast<std::size_t>(h - symboles.begin())], "Hydrogène et ses chlorures");
    EXPECT_TRUE(LoadListeEllingham(5, symboles).empty());
    EXPECT_TRUE(symboles.empty());
}

TEST_F(ThermoTable, AddUpdateDelete) {
    const int suivant = GetNextIdDataThermo();
    CDataThermo d = Nouveau("XeO3");
    EXPECT_EQ(AddDataThermo(d), suivant);
    EXPECT_EQ(d.m_id, suivant);
    EXPECT_EQ(Scalaire("SELECT ro FROM DataBase_thermo WHERE Formule = 'XeO3'"), 0.0);

    auto lu = LoadDataThermoByFormule("XeO3");
    EXPECT_EQ(lu->m_id, suivant);
    EXPECT_EQ(lu->m_bac, 1);
    EXPECT_EQ(lu->m_ligne, 30);
    EXPECT_NEAR(lu->GetDeltaFH0(kEtatSolide, 1), -500.25, 1e-9);
    EXPECT_NEAR(lu->GetS0(kEtatSolide), 60.125, 1e-9);
    EXPECT_NEAR(lu->m_tfus, 1473.5, 1e-9);
    EXPECT_DOUBLE_EQ(lu->m_tvap, kTemperatureJamais); // a solid that never boils
    EXPECT_NEAR(lu->m_lfus, 40000.0, 1e-6);
    EXPECT_NEAR(Scalaire("SELECT Tvap FROM DataBase_thermo WHERE Formule = 'XeO3'"), kTemperatureJamais - 273, 1e-6);

    // Refused: an empty formula, "???", a formula already there (any letter case is another formula).
    for (const char* f : {"", "???", "H2O", "XeO3"}) {
        CDataThermo r = Nouveau(f);
        EXPECT_EQ(AddDataThermo(r), -1) << f;
    }
    CDataThermo casse = Nouveau("xeo3");
    EXPECT_GT(AddDataThermo(casse), 0);

    // The update keeps the row's density and id; a formula that another row holds is refused.
    m_db.Execute("UPDATE DataBase_thermo SET ro = 2.5 WHERE Formule = 'XeO3'");
    lu->SetDeltaFH0At(kEtatSolide, -510.0, 1);
    lu->m_id = -1;
    EXPECT_TRUE(UpdateDataThermo("XeO3", *lu));
    EXPECT_EQ(Scalaire("SELECT ro FROM DataBase_thermo WHERE Formule = 'XeO3'"), 2.5);
    EXPECT_EQ(Scalaire("SELECT ID FROM DataBase_thermo WHERE Formule = 'XeO3'"), suivant);
    EXPECT_NEAR(LoadDataThermoByFormule("XeO3")->GetDeltaFH0(kEtatSolide, 1), -510.0, 1e-9);
    lu->m_formule = "H2O";
    EXPECT_FALSE(UpdateDataThermo("XeO3", *lu));
    EXPECT_FALSE(UpdateDataThermo("Absent", Nouveau("Absent")));
    EXPECT_NEAR(LoadDataThermoByFormule("H2O")->GetDeltaFH0(kEtatLiquide, 1), -285.83, 1e-6);

    EXPECT_TRUE(DeleteDataThermo("XeO3"));
    EXPECT_EQ(LoadDataThermoByFormule("XeO3")->m_id, -1);
    EXPECT_GT(LoadDataThermoByFormule("xeo3")->m_id, 0);
    EXPECT_FALSE(DeleteDataThermo("XeO3"));
}

TEST_F(ThermoTable, StudentModeWritesNothing) {
    SetUserMode(kModeEleve);
    CDataThermo d = Nouveau("XeO3");
    EXPECT_EQ(AddDataThermo(d), -1);
    const auto eau = LoadDataThermoByFormule("H2O");
    EXPECT_FALSE(UpdateDataThermo("H2O", *eau));
    EXPECT_FALSE(DeleteDataThermo("H2O"));
    EXPECT_EQ(LoadDataThermoByFormule("XeO3")->m_id, -1);
    EXPECT_EQ(LoadDataThermoByFormule("H2O")->m_id, eau->m_id);
}

// A database without the table (or not open) reads as empty and takes no write.
TEST(ThermoTableErrors, MissingTableOrDatabase) {
    DaoTempDir dossier;
    const auto chemin = dossier.Path("vide.db");
    CreateDatabaseFile(chemin, "CREATE TABLE MSysQueries (Name TEXT PRIMARY KEY, SQL TEXT NOT NULL);"
                               "INSERT INTO MSysQueries VALUES ('GetDataThermoByFormule', "
                               "'SELECT * FROM Absente WHERE x = :f');");
    CDaoDatabase db;
    db.Open(chemin.string());
    for (CDaoDatabase* base : {&db, static_cast<CDaoDatabase*>(nullptr)}) {
        EXPECT_EQ(LoadDataThermoByFormule("H2O", base)->m_id, -1);
        EXPECT_EQ(LoadDataThermoByBac("METAL", base)->GetSize(), 0);
        EXPECT_EQ(LoadAllDataThermo(base)->GetSize(), 0);
        EXPECT_EQ(GetNextIdDataThermo(base), 1);
        std::vector<std::string> symboles;
        EXPECT_TRUE(LoadListeEllingham(0, symboles, base).empty());
        CDataThermo d;
        d.m_formule = "X";
        EXPECT_EQ(AddDataThermo(d, base), -1);
        EXPECT_FALSE(UpdateDataThermo("X", d, base));
        EXPECT_FALSE(DeleteDataThermo("X", base));
    }
}

TEST(ThermoTableErrors, ReadOnlyDatabase) {
    CDaoDatabase db;
    db.Open(CheminBaseMolvaria(), true);
    CDataThermo d;
    d.m_formule = "XeO3";
    d.m_etats = 2;
    EXPECT_EQ(AddDataThermo(d, &db), -1);
    EXPECT_FALSE(DeleteDataThermo("H2O", &db));
    EXPECT_GT(LoadDataThermoByFormule("H2O", &db)->m_id, 0);
}

} // namespace
