#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/studies/thermo/ThermoTestSupport.h"
#include "core/studies/thermo/calorimetry/Calorimetrie.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/text/NumberFormat.h"

#include <gtest/gtest.h>

using namespace thermo_test;

namespace {

Substance Gaz(const std::string& f, double h, double cp) {
    Substance x;
    x.formule = f;
    x.h298 = h;
    x.cs = x.cl = x.cg = cp;
    x.tfus = x.tvap = 0.0;
    return x;
}

// CO + 1/2 O2 = CO2, all gases with constant heat capacities.
CEquilibre Combustion() {
    CEquilibre e;
    e.SetType(kTypeCalorimetrie);
    auto& r = e.GetReaction();
    r.Add(Espece(Gaz("CO", -110500, 29.1), -1, 1, 1));
    r.Add(Espece(Gaz("O2", 0, 29.4), -0.5, 0.5, 2));
    r.Add(Espece(Gaz("CO2", -393500, 37.1), 1, 0, 3));
    r.InitThermo();
    return e;
}

TEST(Calorimetrie, RecomputeByTabAndCause) {
    CEquilibre e = Combustion();
    CCalorimetrie c;
    c.m_quantites = {"0,1", "0,05", "0", "", "", ""};
    c.m_capacite = "1000";
    c.m_deltaH = "-283.0";
    c.m_rendement = "100";
    c.Calcule(CCalorimetrie::kCauseQuantite, e);
    EXPECT_EQ(c.m_quantitesFin[0], "0.000");
    EXPECT_EQ(c.m_quantitesFin[2], "0.100");
    // Reference: 0.1 x 283000 J heat 1000 J/K plus 0.1 mol of CO2 (37.1 J/K.mol) from 298 K.
    EXPECT_EQ(c.m_tFinale, FormatNombreFixe0(298 + 28300 / (1000 + 3.71)));
    // Cause 3: the enthalpy from the measured temperature.
    c.m_tFinale = "326";
    c.Calcule(CCalorimetrie::kCauseTFinale, e);
    EXPECT_EQ(c.m_deltaH, FormatNombreFixe1(-(326 - 298) * (1000 + 3.71) / 0.1 * 0.001));
    // Cause 2: DrH° at Ti written first (heat capacities used): -283 + DrCp (Ti - 298) / 1000.
    c.m_tInitiale = "398";
    c.Calcule(CCalorimetrie::kCauseTInitiale, e);
    EXPECT_EQ(c.m_deltaH, FormatNombreFixe1(-283.0 + (37.1 - 29.1 - 0.5 * 29.4) * 100 / 1000));
    // Yield 0: B2 fails.
    c.m_rendement = "0";
    c.Calcule(CCalorimetrie::kCauseTFinale, e);
    EXPECT_EQ(c.m_deltaH, "ERREUR");

    // Explosion tab: 1 L vessel, then a zero volume fails; the 100-bar rule of the decimals.
    c.m_rendement = "100";
    c.m_onglet = 2;
    c.m_tInitiale = "298";
    c.m_deltaH = "-280.0";
    c.m_parPression = false;
    c.m_volume = "1";
    c.Calcule(CCalorimetrie::kCauseVolume, e);
    ASSERT_NE(c.m_tFinale, "ERREUR");
    const double tf = ParseNombre(c.m_tFinale);
    EXPECT_GT(tf, 298);
    // 0.1 mol of CO2 at Tf in 1 L: n R T / (100 V) bar, below 100 bar: one decimal.
    EXPECT_EQ(c.m_pFinale.find('.') != std::string::npos, ParseNombre(c.m_pFinale) <= 100);
    c.m_volume = "0";
    c.Calcule(CCalorimetrie::kCauseVolume, e);
    EXPECT_EQ(c.m_tFinale, "ERREUR");
    c.m_parPression = true;
    c.m_pInitiale = "0";
    c.Calcule(CCalorimetrie::kCausePInitiale, e);
    EXPECT_EQ(c.m_tFinale, "ERREUR");

    // Self-sustaining: reactants only, their tabulated Cp at Ti.
    c.m_onglet = 1;
    c.m_capacite = "0";
    c.m_deltaH = "-283.0";
    c.m_tInitiale = "298";
    c.Calcule(CCalorimetrie::kCauseDeltaH, e);
    EXPECT_EQ(c.m_tFinale, FormatNombreFixe0(298 + 0.1 * 283000 / (0.1 * 29.1 + 0.05 * 29.4)));
    // Data tab: nothing computed.
    c.m_onglet = 3;
    c.m_tFinale = "x";
    c.Calcule(CCalorimetrie::kCauseDonnees, e);
    EXPECT_EQ(c.m_tFinale, "x");
}

class CalorimetrieBase : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(CheminBaseMolvaria(), true);
        SetMainDatabase(&m_db);
    }
    void TearDown() override { SetMainDatabase(nullptr); }
    CDaoDatabase m_db;
};

TEST_F(CalorimetrieBase, InertChoicesAndTheAirRule) {
    CEquilibre e = Combustion();
    CCalorimetrie c;
    c.m_quantites = {"1", "0,5", "0", "", "", ""};
    c.Calcule(CCalorimetrie::kCauseQuantite, e);
    c.SetConstituantInerte(CCalorimetrie::kDiazote, e);
    EXPECT_EQ(c.m_quantiteInerte, "2.000");
    EXPECT_EQ(c.m_uniteCapaciteInerte, "J/K.mol");
    EXPECT_EQ(e.GetReaction().GetFlagInerte(), 1);
    EXPECT_EQ(e.GetReaction().GetEspeceInerte().m_formule, "N2");
    const double cp = ParseNombre(c.m_capaciteInerte);
    c.m_quantites[1] = "1";
    c.OnQuantiteChangee(e);
    EXPECT_EQ(c.m_quantiteInerte, "4.000");
    c.m_onglet = 2;
    c.m_quantiteInerte = "";
    c.SetConstituantInerte(CCalorimetrie::kDiazote, e);
    EXPECT_NEAR(ParseNombre(c.m_capaciteInerte), cp - 8.314, 0.051);
    c.m_onglet = 0;
    c.m_quantiteInerte = "";
    c.SetConstituantInerte(CCalorimetrie::kEau, e);
    EXPECT_EQ(c.m_capaciteInerte, "4.18");
    EXPECT_EQ(c.m_libelleQuantiteInerte, "Volume (mL) :");
    EXPECT_EQ(c.m_quantiteInerte, "100");
    c.m_quantiteInerte = "";
    c.SetConstituantInerte(CCalorimetrie::kAutre, e);
    EXPECT_EQ(e.GetReaction().GetEspeceInerte().m_formule, "inerte");
    EXPECT_EQ(e.GetReaction().GetEspeceInerte().GetCp0(0), 1.0);
    EXPECT_EQ(c.m_capaciteInerte, "10");
    c.SetConstituantInerte(CCalorimetrie::kAucun, e);
    EXPECT_EQ(e.GetReaction().GetFlagInerte(), 0);
    EXPECT_FALSE(c.IsInerteVisible());
}

} // namespace
