// Shipped constants that once strayed from their sources: each stays at its corrected value, and its row of
// data/main/020-species.sql names the source.
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoStatement.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct Fixture {
    Fixture() {
        db.Open(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria", true);
        std::ifstream in(std::string(MOLVARIA_SOURCE_DIR) + "/data/main/020-species.sql");
        std::stringstream ss;
        ss << in.rdbuf();
        sql = ss.str();
    }
    double Value(const std::string& query, int a, int b) {
        CDaoStatement s(db, query, CDaoStatement::Origin::code);
        s.Bind({CDaoParam(a), CDaoParam(b)});
        return s.Step() ? s.Column(0).AsDouble() : NAN;
    }
    // The comment that ends the SQL row whose values start with a and b.
    std::string Source(const std::string& table, int a, int b) {
        const std::regex row("INSERT INTO " + table + " VALUES \\( *" + std::to_string(a) + ", +" +
                             std::to_string(b) + ",[^\\n]*-- ([^\\n]*)");
        std::smatch m;
        return std::regex_search(sql, m, row) ? m[1].str() : std::string();
    }
    CDaoDatabase db;
    std::string sql;
};

double NernstLog(double k) {
    return 8.314462618 * 298.15 * std::log(10.0) / 96485.33212 * std::log10(k);
}

} // namespace

TEST(SpeciesCorrections, ComplexesAndPrecipitates) {
    Fixture f;
    const auto logBeta = [&](int n, int cation, int ligand) {
        return f.Value("SELECT logBeta" + std::to_string(n) + " FROM DataCplxListe WHERE cationID = ? AND ligandID = ?",
                       cation, ligand);
    };
    const auto pKs = [&](int cation, int ligand) {
        return f.Value("SELECT pKs FROM DataCplxListe WHERE cationID = ? AND ligandID = ?", cation, ligand);
    };
    struct Case {
        const char* name;
        double shipped;
        double expected;
        int cation, ligand;
        const char* source;
    };
    // Expected values: minteq.v4.dat (I = 0). Hydroxo constants from its hydrolysis log K + n pKw (pKw = 14):
    // Cd(OH)3- -28.51 + 42, Cd(OH)4(2-) -47.29 + 56. Pb(OH)2: log K 8.15 of Pb(OH)2 + 2 H+ = Pb2+ + 2 H2O,
    // pKs = 28 - 8.15. Strengite: log K -26.4 of FePO4.2H2O = Fe3+ + PO4(3-) + 2 H2O.
    const Case cases[] = {
        {"log beta3 Cd(OH)3-", logBeta(3, 80, 2), 9.49, 80, 2, "minteq.v4.dat"},
        {"log beta4 Cd(OH)4(2-)", logBeta(4, 80, 2), 8.71, 80, 2, "minteq.v4.dat"},
        {"pKs FePO4 (strengite)", pKs(13, 26), 26.4, 13, 26, "minteq.v4.dat"},
        {"pKs Pb(OH)2", pKs(82, 2), 19.85, 82, 2, "minteq.v4.dat"},
        {"log K Co(III)-EDTA", logBeta(1, 86, 18), 43.97, 86, 18, "minteq.v4.dat"},
        {"log K Ca-EDTA", logBeta(1, 36, 18), 12.42, 36, 18, "minteq.v4.dat"},
        {"log K Ca-citrate", logBeta(1, 36, 68), 4.87, 36, 68, "minteq.v4.dat"},
        {"log K Cu-tartrate", logBeta(1, 21, 69), 3.97, 21, 69, "minteq.v4.dat"},
        // Ce(III)-EDTA 16.0 at I = 0.1 M, brought to I = 0 by Davies: dz2 = 1 - 9 - 16,
        // 16.0 + 0.509 x 24 x (sqrt(0.1) / (1 + sqrt(0.1)) - 0.03) = 18.57.
        {"log K Ce(III)-EDTA", logBeta(1, 31, 18), 18.57, 31, 18, "Davies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.shipped, c.expected, 0.011);
        EXPECT_NE(f.Source("DataCplxListe", c.cation, c.ligand).find(c.source), std::string::npos)
            << f.Source("DataCplxListe", c.cation, c.ligand);
    }
    // Cadmium hydroxide is not amphoteric: the anionic complexes stay below log beta2 + 2.
    EXPECT_LT(logBeta(4, 80, 2), logBeta(3, 80, 2));
}

TEST(SpeciesCorrections, PotentialsOfTheDissolvedSpecies) {
    Fixture f;
    const auto e0 = [&](int ox, int red) {
        return f.Value("SELECT E0 FROM EquationRedoxListe WHERE oxID = ? AND redID = ?", ox, red);
    };
    struct Case {
        const char* name;
        double shipped;
        double expected;
        int red, ox;
    };
    // Gas or solid potential of the source, then E0(dissolved) = E0 -/+ (RT ln10/F) nu log K / n with the Henry
    // constants of Sander (Cl2 0.092, NO 1.9e-3, CO2 3.4e-2 mol/(L.bar)) and the solubility of iodine
    // (1.3e-3 mol/L). Gas and solid values: llnl.dat, 1.361 V for Cl2(g)/Cl-, 0.538 V for I2(s)/I-, 1.037 V
    // for HNO2/NO(g); the usual tables, -0.49 V for CO2(g)/H2C2O4.
    const Case cases[] = {
        {"Cl2/Cl-", e0(9, 8), 1.361 - NernstLog(0.092) / 2, 8, 9},
        {"I2/I-", e0(40, 39), 0.538 - NernstLog(1.3e-3) / 2, 39, 40},
        {"HNO2/NO", e0(58, 114), 1.037 + NernstLog(1.9e-3), 114, 58},
        {"CO2/H2C2O4", e0(15, 64), -0.49 - 2 * NernstLog(3.4e-2) / 2, 64, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.shipped, c.expected, 0.002);
        const std::regex row("INSERT INTO EquationRedoxListe VALUES \\( *[0-9]+, +" + std::to_string(c.red) + ", +" +
                             std::to_string(c.ox) + ",[^\\n]*dissous[^\\n]*");
        EXPECT_TRUE(std::regex_search(f.sql, row));
    }
}
