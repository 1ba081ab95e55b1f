#pragma once

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/species/FormulaHelpers.h"

#include <gtest/gtest.h>
#include <string>

// The element table's columns as the main database has them; a test adds its own rows.
inline constexpr const char* kTableClassification = R"sql(
CREATE TABLE [Classification] (
    [Z] DOUBLE, [Symbole] TEXT, [Nom] TEXT, [Name] TEXT, [Decouverte] DOUBLE, [Etat] TEXT, [Abondance] DOUBLE,
    [Masse] DOUBLE, [Vmolaire] DOUBLE, [Ratomique] DOUBLE, [Rcovalent] DOUBLE, [RVderW] DOUBLE,
    [R(-4)] DOUBLE, [R(-3)] DOUBLE, [R(-2)] DOUBLE, [R(-1)] DOUBLE, [R(1)] DOUBLE, [R(2)] DOUBLE, [R(3)] DOUBLE,
    [R(4)] DOUBLE, [PI1] DOUBLE, [AE] TEXT, [Electronegativite] DOUBLE, [Densite] DOUBLE, [Teb] DOUBLE,
    [Tfus] DOUBLE, [Conductivite_electrique] DOUBLE, [Conductivite_thermique] DOUBLE,
    [Capacite_calorifique] DOUBLE);
)sql";

// The formula helpers read the elements from the main database: a temporary one holding only the element
// table with the test's rows ("INSERT INTO [Classification] VALUES ...").
class ElementsFactices : public ::testing::Test {
protected:
    void InstallerElements(const std::string& lignes) {
        CreateDatabaseFile(m_dir.Path("elements.db"), std::string(kTableClassification) + lignes);
        m_db.Open(m_dir.Path("elements.db").string(), true);
        SetMainDatabase(&m_db);
        ResetElementCache();
    }
    void TearDown() override {
        SetMainDatabase(nullptr);
        ResetElementCache();
    }

    DaoTempDir m_dir;
    CDaoDatabase m_db;
};
