#pragma once

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"

#include <gtest/gtest.h>

#include <string>

// The species base the application builds from the shipped main database, opened once for a suite and put in
// place of the process's bases for each test.
class BaseLivreFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = new CDaoDatabase;
        s_db->Open(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria", true);
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override {
        m_precedenteDb = GetMainDatabase();
        SetMainDatabase(s_db);
        ResetElementCache();
        m_precedente = SetSorvekDataBase(&m_base);
        ASSERT_TRUE(m_base.FillFromBases(s_db));
    }
    void TearDown() override {
        SetSorvekDataBase(m_precedente);
        SetMainDatabase(m_precedenteDb);
        ResetElementCache();
    }

    static inline CDaoDatabase* s_db = nullptr;
    CDaoDatabase* m_precedenteDb = nullptr;
    CSorvekDataBase* m_precedente = nullptr;
    CSorvekDataBase m_base;
};
