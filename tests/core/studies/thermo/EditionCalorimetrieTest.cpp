#include "core/studies/thermo/calorimetry/EditionCalorimetrie.h"

#include "core/app/Databases.h"
#include "core/numeric/Vecteur.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SpeciesTestSupport.h"

#include <gtest/gtest.h>

TEST(EditionCalorimetrie, CombustionListAndBalance) {
    using namespace EditionCalorimetrie;
    // The formulas are read with the element table of the shipped base.
    CDaoDatabase base;
    base.Open(CheminBaseMolvaria(), true);
    SetMainDatabase(&base);
    ResetElementCache();
    EXPECT_EQ(ListeCombustion({}, "CH4"), (std::vector<std::string>{"CH4", "O2", "CO2", "H2O"}));
    EXPECT_EQ(ListeCombustion({}, "C"), (std::vector<std::string>{"C", "O2", "CO2"}));
    EXPECT_EQ(ListeCombustion({}, "C(dia)").size(), 3u);
    EXPECT_TRUE(ListeCombustion({}, "").empty());
    const Coefficients c;
    EXPECT_TRUE(CanBalanceCombustion({}, "CH4", c));
    EXPECT_TRUE(CanBalanceCombustion({"C"}, "", c));
    EXPECT_FALSE(CanBalanceCombustion({"CH4", "O2"}, "CH4", c));
    // No water is made from nitrogen and oxygen alone: N2 + O2 -> CO2 + H2O cannot balance.
    EXPECT_FALSE(CanBalanceCombustion({}, "N2", c));
    vecteur v;
    bool reussi = false;
    EXPECT_EQ(Equilibrer({"CH4", "O2", "CO2", "H2O"}, c, v, reussi), "CH4 + 2 O2 = CO2 + 2 H2O");
    EXPECT_TRUE(reussi);
    // "Tous entiers" whatever species number was typed for the imposed coefficient: no side changes.
    for (int espece = 1; espece <= 5; ++espece) {
        SCOPED_TRACE(espece);
        Coefficients entiers;
        entiers.entiers = true;
        entiers.espece = espece;
        EXPECT_EQ(Equilibrer({"CH4", "O2", "CO2", "H2O"}, entiers, v, reussi), "CH4 + 2 O2 = CO2 + 2 H2O");
        EXPECT_TRUE(reussi);
        ASSERT_EQ(v.GetSize(), 4);
        EXPECT_EQ(v.GetElement(0), -1.0);
        EXPECT_GT(v.GetElement(2), 0.0);
    }
    SetMainDatabase(nullptr);
    ResetElementCache();
}
