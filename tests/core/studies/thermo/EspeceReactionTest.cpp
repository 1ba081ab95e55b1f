#include "core/platform/ArchiveBytes.h"
#include "core/studies/thermo/equilibrium/EspeceReaction.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/studies/thermo/ThermoTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace thermo_test;

namespace {

Substance Eau() {
    Substance s;
    s.formule = "H2O";
    s.h298 = -285830.0;
    s.s298 = 69.95;
    s.cl = 75.3;
    s.cg = 33.6;
    s.tfus = 273.15;
    s.tvap = 373.15;
    s.lvap = 40650.0;
    s.lfus = 6010.0;
    s.g298 = -237140.0;
    return s;
}

Substance Solide() { return Substance{}; } // solid at 298 K, melts at 400 K, boils at 600 K

TEST(EspeceReaction, InitTakesTheValuesOfTheStateAt298And1000K) {
    // Water is liquid at 298 K (its record starts at the liquid) and a gas at 1000 K.
    CEspeceReaction e(Record(Eau()));
    EXPECT_NEAR(e.GetDeltaFH298(), -285.83, 1e-9);
    EXPECT_NEAR(e.GetS298(), 69.95, 1e-9);
    EXPECT_NEAR(e.GetDeltaFG298(), -237.14, 1e-9);
    EXPECT_NEAR(e.GetDeltaHVap(), 40.65, 1e-9);
    EXPECT_DOUBLE_EQ(e.GetCp298(), 75.3);
    EXPECT_DOUBLE_EQ(e.GetCpHaut(), 33.6);
    EXPECT_EQ(e.GetChauffe(), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e.GetEtatGrandeur(i), kValeurTables);
    CEspeceReaction vide;
    EXPECT_EQ(vide.GetDeltaFH298(), 0.0);
    EXPECT_EQ(vide.GetCp298(), 0.0);
}

TEST(EspeceReaction, AmountsFollowTheExtentAndSnapOnlyWithAnInitialAmount) {
    auto reactif = Espece(Eau(), -2.0, 1.0);
    EXPECT_DOUBLE_EQ(reactif->SetAvancement(0.25), 0.5);
    EXPECT_EQ(reactif->GetNbMolesAvancement(0.5 - 1e-8, 1e-6), 0.0); // 2e-8 of 1 mol left
    EXPECT_NEAR(reactif->GetNbMoles(), 2e-8, 1e-15);                  // the stored amount is not snapped
    auto produit = Espece(Eau(), 1.0, 0.0);
    EXPECT_DOUBLE_EQ(produit->GetNbMolesAvancement(1e-9, 1e-6), 1e-9);
    // Water is a liquid at 300 K and a gas at 400 K.
    EXPECT_DOUBLE_EQ(produit->GetNbMolesLiquide(300.0, 0.5), 0.5);
    EXPECT_EQ(produit->GetNbMolesGaz(300.0, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(produit->GetNbMolesGaz(400.0, 0.5), 0.5);
}

TEST(EspeceReaction, ActivityInEveryStateWithTheSmallAmountRules) {
    Substance gaz = Eau();
    gaz.formule = "G";
    CDataThermo dissous = Record(Eau());
    dissous.m_etats = 1;
    struct Case {
        const char* name;
        CDataThermo record;
        double nu, n, t;
        bool pc;
        double nGaz, nLiquide, expected, nAfter;
    };
    const double p = 2.0, v = 0.5;
    const Case cases[] = {
        {"dissolved: n/V", dissous, -1, 0.1, 298, true, 0, 0, 0.2, 0.1},
        {"solid present", Record(Solide()), -1, 0.3, 298, true, 0, 0, 1.0, 0.3},
        {"solid reactant used up: 1e-100 and activity 0", Record(Solide()), -1, 1e-12, 298, true, 0, 0, 0.0, 1e-100},
        {"solid product not formed: 0", Record(Solide()), 1, 1e-12, 298, true, 0, 0, 0.0, 0.0},
        {"liquid: mole fraction", Record(Eau()), 1, 0.25, 298, true, 0, 1.0, 0.25, 0.25},
        {"liquid alone in an empty phase: limit 1", Record(Eau()), 1, 0.0, 298, true, 0, 0.0, 1.0, 0.0},
        {"gas at constant P: x P", Record(gaz), 1, 0.5, 400, true, 2.0, 0, 0.5, 0.5},
        {"gas at constant P, empty phase: limit P", Record(gaz), 1, 0.0, 400, true, 0.0, 0, p, 0.0},
        // Reference: ideal gas, P = nRT/V with R = 0.08314 L.bar/(K.mol).
        {"gas at constant V: nRT/V", Record(gaz), 1, 0.5, 400, false, 0.5, 0, 0.5 * 0.08314 * 400 / v, 0.5},
        {"NaN amount of a reactant", Record(gaz), -1, std::nan(""), 400, false, 0, 0, 1e-100 * 0.08314 * 400 / v,
         1e-100},
        {"no known state", CDataThermo(), 1, 0.5, 400, true, 1, 1, 1.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEspeceReaction e(c.record);
        e.SetCoefficient(c.nu);
        e.SetNbMoles(c.n);
        EXPECT_NEAR(e.GetActivite(c.pc, p, v, c.t, c.nGaz, c.nLiquide), c.expected, 1e-12 * std::fabs(c.expected));
        EXPECT_DOUBLE_EQ(e.GetNbMoles(), c.nAfter);
    }
    CEspeceReaction g(Record(gaz));
    g.SetNbMoles(0.5);
    EXPECT_DOUBLE_EQ(g.GetPressionPartielle(true, 3.0, 1.0, 400.0, 1.5), 1.0);
    EXPECT_DOUBLE_EQ(g.GetPressionPartielle(false, 3.0, 2.0, 400.0, 1.5), 0.5 * 400 * 0.08314 / 2.0);
    EXPECT_EQ(g.GetPressionPartielle(true, 3.0, 1.0, 300.0, 1.5), 0.0); // liquid at 300 K
}

TEST(EspeceReaction, EnthalpyIncrementOverEveryPairOfStates) {
    // The solid melts at 400 K (Lfus 10 kJ) and boils at 600 K (30 kJ); Cp(298) = 30, Cp(1000) = 35.
    CEspeceReaction s(Record(Solide()));
    // Water: liquid at 298 K, boils at 373.15 K (40.65 kJ); Cp(298) = 75.3, Cp(1000) = 33.6.
    CEspeceReaction w(Record(Eau()));
    struct Case {
        const char* name;
        const CEspeceReaction* e;
        double t, tref;
        bool sansCp;
        double expected; // worked by hand from the row of the path
    };
    const Case cases[] = {
        {"solid to solid", &s, 350, 298, false, 52 * 30.0},
        {"solid to solid, no Cp", &s, 350, 298, true, 0.0},
        {"solid to liquid", &s, 500, 298, false, 10000 + 202 * 30.0},
        {"solid to liquid, no Cp", &s, 500, 298, true, 10000.0},
        {"solid to gas", &s, 800, 298, false, 10000 + 200 * 35.0 + 302 * 30.0 + 30000},
        {"solid to gas, no Cp", &s, 800, 298, true, 40000.0},
        {"liquid to gas", &w, 500, 298, false, (500 - 373.15) * 33.6 + (373.15 - 298) * 75.3 + 40650},
        {"liquid to gas, no Cp", &w, 500, 298, true, 40650.0},
        {"gas to gas uses Cp(1000)", &w, 900, 400, false, 500 * 33.6},
        {"downwards: liquid to solid", &s, 298, 500, false, 0.0},
        {"liquid to liquid, below Tref", &w, 280, 298, false, -18 * 75.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.e->GetIncrementEnthalpie(c.t, c.tref, c.sansCp), c.expected, 1e-9);
    }
}

TEST(EspeceReaction, ValueSettersKeepDfGConsistentAndMarkStates) {
    CEspeceReaction e(Record(Eau()));
    const double g0 = e.GetDeltaFG298();
    e.SetDeltaFH(e.GetDeltaFH298() + 10.0, kValeurSaisie);
    EXPECT_NEAR(e.GetDeltaFG298(), g0 + 10.0, 1e-9);
    EXPECT_EQ(e.GetEtatGrandeur(0), kValeurSaisie);
    EXPECT_EQ(e.GetEtatGrandeur(2), kValeurCalculee);
    e.SetS(e.GetS298() + 10.0, kValeurSaisie);
    EXPECT_NEAR(e.GetDeltaFG298(), g0 + 10.0 - 2.98, 1e-9);
    EXPECT_EQ(e.GetEtatGrandeur(1), kValeurSaisie);
    e.SetDeltaFG(-200.0, kValeurSaisie);
    EXPECT_EQ(e.GetTexteGrandeur(0), "---");
    EXPECT_EQ(e.GetTexteGrandeur(1), "---");
    EXPECT_EQ(e.GetTexteGrandeur(2), "-200.0");
    e.SetCp(70.04, kValeurSaisie);
    e.SetDeltaHVap(41.0, kValeurCalculee);
    e.SetCpHaut(34.0, kValeurSaisie);
    EXPECT_EQ(e.GetTexteGrandeur(4), "70.0");
    EXPECT_EQ(e.GetEtatGrandeur(3), kValeurCalculee);
    EXPECT_EQ(e.GetTexteGrandeur(7), "");
    EXPECT_EQ(e.GetTexteGrandeur(-1), "");
    e.SetEtatGrandeur(6, kValeurTables);
    EXPECT_EQ(e.GetTexteGrandeur(0), "-275.8");
    e.SetEtatGrandeur(9, kValeurInconnue); // ignored
    EXPECT_EQ(e.GetEtatGrandeur(5), kValeurTables);
}

TEST(EspeceReaction, HeatCapacityTermsFollowTheHeatedFlag) {
    auto w = Espece(Eau(), 1.0, 2.0);
    EXPECT_DOUBLE_EQ(w->GetCpNbMoles(0.0), 2 * 75.3);
    EXPECT_DOUBLE_EQ(w->GetCpNbMolesHaut(0.0), 2 * 33.6);
    EXPECT_DOUBLE_EQ(w->GetCvNbMoles(0.0), 2 * 75.3); // a liquid at 298 K: Cv = Cp
    EXPECT_DOUBLE_EQ(w->GetCvNbMolesHaut(0.0), 2 * (33.6 - 8.314));
    w->SetChauffe(0);
    EXPECT_EQ(w->GetCpNbMoles(0.0), 0.0);
    EXPECT_EQ(w->GetCvNbMolesHaut(0.0), 0.0);
}

TEST(EspeceReaction, SetDataThermoReplacesTheRecordNotTheValues) {
    CEspeceReaction e(Record(Eau()));
    e.SetDeltaFG(1.0, kValeurSaisie);
    EXPECT_EQ(e.SetDataThermo(Record(Solide(), 7)), 0);
    EXPECT_EQ(e.m_id, 7);
    EXPECT_EQ(e.m_formule, "X");
    EXPECT_EQ(e.GetDeltaFG298(), 1.0);
    EXPECT_EQ(e.GetEtatGrandeur(0), kValeurTables);
}

void RecordBytes(golden::Builder& b, const CDataThermo& d) {
    b.i32(1).i32(d.m_id).i32(d.m_bac).i32(d.m_ligne).i32(d.m_colonne).text(d.m_formule).i32(d.m_etats);
    for (const auto* t : {&d.m_deltaFH0, &d.m_deltaFG0, &d.m_s0, &d.m_cp0})
        for (double x : *t)
            b.f64(x);
    b.f64(d.m_tfus).f64(d.m_tvap).f64(d.m_lfus).f64(d.m_lvap).text("").text("");
}

TEST(EspeceReaction, ArchiveOfVersion2WrittenAndVersion1Read) {
    auto e = Espece(Eau(), -2.0, 1.5);
    e->SetNbMoles(0.75);
    e->SetS(70.0, kValeurSaisie);
    golden::Builder b;
    b.i32(2);
    RecordBytes(b, *e);
    b.f64(-2.0).i32(1).i32(2).i32(0).f64(0.0).f64(1.5).f64(0.0); // the amount in mol, type 2
    b.f64(0.75).i32(1).f64(e->GetDeltaFH298()).f64(70.0).f64(e->GetDeltaFG298()).f64(75.3).f64(40.65).f64(33.6);
    b.i32(0).i32(1).i32(2).i32(0).i32(0).i32(0);
    EXPECT_EQ(ArchiveBytes(*e), b.get());
    const auto relu = golden::load<CEspeceReaction>(b.get());
    EXPECT_EQ(ArchiveBytes(relu), b.get());
    EXPECT_EQ(relu.GetEtatGrandeur(2), kValeurCalculee);

    golden::Builder v1;
    v1.i32(1);
    RecordBytes(v1, *e);
    v1.f64(-2.0).i32(1).i32(2).i32(0).f64(0.0).f64(1.5).f64(0.0);
    v1.f64(0.75).i32(1).f64(-285.83).f64(70.0).f64(-237.0).f64(75.3).f64(40.65).f64(33.6);
    const auto ancien = golden::load<CEspeceReaction>(v1.get());
    EXPECT_DOUBLE_EQ(ancien.GetQuantiteInitiale(), 1.5);
    EXPECT_DOUBLE_EQ(ancien.GetDeltaFG298(), -237.0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ancien.GetEtatGrandeur(i), kValeurTables);
}

} // namespace
