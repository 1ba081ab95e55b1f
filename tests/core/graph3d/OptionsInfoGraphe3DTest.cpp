#include "core/graph3d/OptionsInfoGraphe3D.h"

#include "core/app/Databases.h"
#include "core/graph3d/InfoGraphe3D.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A copy of the shipped options database in a folder of the test's own.
class OptionsInfoGraphe3D : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path copie = m_dir.Path("Options Molvaria");
        std::filesystem::copy_file(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Options Molvaria", copie);
        m_db.Open(copie.string());
        SetOptionsDatabase(&m_db);
    }
    void TearDown() override {
        SetInfoGraphe3DLoader(nullptr);
        SetOptionsDatabase(nullptr);
    }

    DaoTempDir m_dir;
    CDaoDatabase m_db;
};

TEST_F(OptionsInfoGraphe3D, ShippedRowsHoldTheBuiltInDefaults) {
    const COptionsInfoGraphe3D options;
    for (const char* nom : {"Défaut", "Base", "base", "BASE"}) {
        SCOPED_TRACE(nom);
        CInfoGraphe3D info;
        info.m_nbCouleurs = 3;
        info.m_couleurFond = RGB(1, 2, 3);
        ASSERT_TRUE(options.Load(info, nom));
        EXPECT_EQ(info.m_nbCouleurs, 10);
        EXPECT_EQ(info.m_couleurFond, 0u);
        EXPECT_EQ(info.m_couleurTexte, 65535u);
        EXPECT_EQ(info.m_couleurDebut, 255u);
        EXPECT_EQ(info.m_couleurFin, 16711680u);
        EXPECT_EQ(info.m_axes + info.m_boite + info.m_cotes + info.m_fond, 4);
    }
}

TEST_F(OptionsInfoGraphe3D, SaveResetAndTheInstalledDefaults) {
    const COptionsInfoGraphe3D options;
    InstalleChargeurInfoGraphe3D();
    CInfoGraphe3D choisi;
    choisi.m_type = 2;
    choisi.m_boite = 0;
    choisi.m_couleurFond = RGB(10, 20, 30);
    choisi.m_nbCouleurs = 4;
    ASSERT_TRUE(options.Save(choisi, "Défaut"));
    // New appearances follow the saved row; "Base" keeps the factory values.
    const CInfoGraphe3D neuf;
    EXPECT_EQ(neuf.m_type, 2);
    EXPECT_EQ(neuf.m_boite, 0);
    EXPECT_EQ(neuf.m_couleurFond, RGB(10, 20, 30));
    EXPECT_EQ(neuf.m_nbCouleurs, 4);
    CInfoGraphe3D base;
    ASSERT_TRUE(options.Load(base, "Base"));
    EXPECT_EQ(base.m_nbCouleurs, 10);

    ASSERT_TRUE(options.ResetDefault());
    const CInfoGraphe3D remis;
    EXPECT_EQ(remis.m_type, 0);
    EXPECT_EQ(remis.m_nbCouleurs, 10);
}

TEST_F(OptionsInfoGraphe3D, DatabaseWithoutTheTableGivesTheBuiltInDefaults) {
    m_db.Execute("DROP TABLE [InfoGraphe3D]");
    const COptionsInfoGraphe3D options;
    CInfoGraphe3D info;
    info.m_nbCouleurs = 3;
    EXPECT_FALSE(options.Load(info, "Défaut"));
    EXPECT_EQ(info.m_nbCouleurs, 3);
    EXPECT_FALSE(options.Save(info, "Défaut"));
    EXPECT_FALSE(options.ResetDefault());
    InstalleChargeurInfoGraphe3D();
    EXPECT_EQ(CInfoGraphe3D().m_nbCouleurs, 10);
}

} // namespace
