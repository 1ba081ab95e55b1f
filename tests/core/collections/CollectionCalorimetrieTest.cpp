/*
 * Stores two combustion equations in a fresh copy of the calorimetry template and reads them back
 * from the same file. The species database is opened first and installed as the main one, since
 * the species of an equation are looked up there. It is uninstalled at the end, before the local
 * object it points to is destroyed.
 */
#include "core/collections/CollectionCalorimetrie.h"

#include "core/app/Databases.h"
#include "core/collections/Collection.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"

#include <gtest/gtest.h>
#include <string>

// A copy of the calorimetry template: the equation comes back, the study carries code 32, and it counts as
// defined only when every species was found.
TEST(CollectionCalorimetrie, EquationComesBackAsACalorimetry) {
    CDaoDatabase base;
    base.Open(CheminBaseMolvaria(), true);
    SetMainDatabase(&base);
    DaoTempDir dir;
    const std::string chemin = dir.Path("calorimetrie.mdb").string();
    std::string erreur;
    ASSERT_TRUE(CopyCollectionTemplate(kTypeCalorimetrie, std::string(MOLVARIA_SHARE_DIR) + "/Bases/Modèles", chemin,
                                       erreur))
        << erreur;
    struct Cas {
        const char* equation;
        int defini;
    };
    int id = 0;
    // No species is called Qq, so the second equation is stored and loaded like the first but
    // comes back with -1.
    for (const Cas& c : {Cas{"CH4 + 2 O2 = CO2 + 2 H2O", 1}, Cas{"Qq + O2 = CO2", -1}}) {
        SCOPED_TRACE(c.equation);
        CEquilibre e;
        e.SetType(kTypeCalorimetrie);
        e.SetEquation(c.equation);
        e.SetNom("Combustion");
        ASSERT_EQ(AddCalorimetrie(chemin, e), ++id);
        const auto lu = LoadCalorimetrie(chemin, id);
        EXPECT_EQ(lu->GetType(), kTypeCalorimetrie);
        EXPECT_EQ(lu->GetNom(), "Combustion");
        EXPECT_EQ(lu->GetDefini(), c.defini);
        // Two reactants and two products make 4 entries; the undefined case promises no size.
        if (c.defini > 0) {
            EXPECT_EQ(lu->GetReaction().GetSize(), 4);
        }
    }
    SetMainDatabase(nullptr);
}
