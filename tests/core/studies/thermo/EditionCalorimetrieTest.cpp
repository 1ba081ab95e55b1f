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
    SetMainDatabase(nullptr);
    ResetElementCache();
}
