#include "core/platform/ArchiveBytes.h"
#include "core/studies/thermo/equilibrium/Reaction.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/studies/thermo/ThermoTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace thermo_test;

namespace {

Substance Gaz(const std::string& f, double h, double s, double cp, double g = 0.0) {
    Substance x;
    x.formule = f;
    x.h298 = h;
    x.s298 = s;
    x.cs = x.cl = x.cg = cp;
    x.tfus = 0.0;
    x.tvap = 0.0;
    x.g298 = g;
    return x;
}

// N2 + 3 H2 = 2 NH3 with the usual tabulated values at 298 K (J/mol, J/(K.mol)).
CReaction Ammoniac(double nN2 = 1.0, double nH2 = 3.0) {
    CReaction r;
    r.Add(Espece(Gaz("N2", 0, 191.6, 29.1), -1, nN2, 1));
    r.Add(Espece(Gaz("H2", 0, 130.7, 28.8), -3, nH2, 2));
    r.Add(Espece(Gaz("NH3", -45900, 192.8, 35.1, -16400), 2, 0, 3));
    r.InitThermo();
    return r;
}

// Bisection of the test's own on f between a and b (f changes sign there).
double Racine(const std::function<double(double)>& f, double a, double b) {
    double fa = f(a);
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if ((fm > 0) == (fa > 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

TEST(Reaction, EmptyReactionGivesNeutralValues) {
    CReaction r;
    r.InitThermo();
    r.SetKEquilibre(2.0);
    EXPECT_EQ(r.GetAvancementMax(), 0.0);
    EXPECT_EQ(r.GetAvancementMin(), 0.0);
    EXPECT_EQ(r.GetQuotientAvancement(0.3), 1.0);
    EXPECT_EQ(r.GetDeltaRH(), 0.0);
    EXPECT_EQ(r.GetDeltaRG(), 0.0);
    EXPECT_EQ(r.GetK298(), 1.0);
    EXPECT_EQ(r.CalculEquilibre(), 0);
    EXPECT_EQ(r.GetAvancementEquilibre(), 0.0);
}

TEST(Reaction, SumsAt298AndTheTemperatureRoutes) {
    CReaction r = Ammoniac();
    // Reference: hand sums of the rows above.
    EXPECT_NEAR(r.GetDeltaRH(), -91.8, 1e-9);
    EXPECT_NEAR(r.GetDeltaRS(), 2 * 192.8 - 191.6 - 3 * 130.7, 1e-9);
    EXPECT_NEAR(r.GetDeltaRCp(), 2 * 35.1 - 29.1 - 3 * 28.8, 1e-9);
    const double g298 = -91.8 - 0.298 * r.GetDeltaRS();
    EXPECT_NEAR(r.GetDeltaRG(), g298, 1e-9);
    EXPECT_NEAR(r.GetK298(), std::exp(-g298 * 1000 / (8.314 * 298)), 1e-9 * r.GetK298());
    EXPECT_EQ(r.GetTexteValeur(0), "-91.8");
    EXPECT_NEAR(r.GetDeltaNGaz(), -2.0, 0);

    for (double t : {350.0, 500.0, 800.0}) {
        SCOPED_TRACE(t);
        // Van 't Hoff with a constant DrH: ln K(T) = ln K° - DrH°/R (1/T - 1/298).
        EXPECT_NEAR(std::log(r.GetKT(t, true)),
                    std::log(r.GetK298()) - (-91800.0 / 8.314) * (1 / t - 1 / 298.0), 1e-9);
        // Kirchhoff with a constant DrCp°: DrH(T) = DrH° + DrCp (T - 298), DrS(T) = DrS° + DrCp ln(T/298).
        const double cp = r.GetDeltaRCp();
        EXPECT_NEAR(r.GetDeltaRHT(t, false), -91.8 + cp * (t - 298) / 1000, 1e-9);
        EXPECT_NEAR(r.GetDeltaRST(t, false), r.GetDeltaRS() + cp * std::log(t / 298), 1e-9);
        const double g = -91.8 + cp * (t - 298) / 1000 - t * (r.GetDeltaRS() + cp * std::log(t / 298)) / 1000;
        EXPECT_NEAR(r.GetKT(t, false), std::exp(-1000 * g / (8.314 * t)), 1e-9 * r.GetKTValeur());
        // Species-data route: the same, in J.
        EXPECT_NEAR(r.GetDeltaRHTables(t, false), 1000 * (-91.8 + cp * (t - 298) / 1000), 1e-6);
        EXPECT_NEAR(r.GetDeltaRGTables(t, false), 1000 * g, 1e-6);
        EXPECT_NEAR(r.GetKTables(t, false), std::exp(-1000 * g / (8.314 * t)), 1e-9 * r.GetK());
    }
}

TEST(Reaction, PhaseChangesCrossedOnBothRoutes) {
    // A(s) + B(g) = C(l): A melts at 400 K (8 kJ), C boils at 450 K (35 kJ). Heat capacities equal within
    // each species so that its two heat capacities describe its heating curve exactly.
    Substance a;
    a.formule = "A";
    a.h298 = -50000;
    a.s298 = 40;
    a.cs = a.cl = 25;
    a.cg = 25;
    a.tfus = 400;
    a.tvap = 2000;
    a.lfus = 8000;
    a.lvap = 100000;
    Substance b = Gaz("B", 0, 200, 30);
    Substance c;
    c.formule = "C";
    c.h298 = -120000;
    c.s298 = 110;
    c.cl = 60;
    c.cg = 40;
    c.tfus = 250; // liquid at 298 K
    c.tvap = 450;
    c.lvap = 35000;
    CReaction r;
    r.Add(Espece(a, -1, 1, 1));
    r.Add(Espece(b, -1, 1, 2));
    r.Add(Espece(c, 1, 0, 3));
    r.InitThermo();
    EXPECT_EQ(r.CompteChangementsEtat(350), 0);
    EXPECT_EQ(r.CompteChangementsEtat(420), 1);
    EXPECT_EQ(r.CompteChangementsEtat(500), 2);
    // Reaction route, heat capacities neglected: only the latent heats, signed by the coefficients.
    EXPECT_NEAR(r.GetDeltaRHT(500, true), r.GetDeltaRH() + (-8000 + 35000) / 1000.0, 1e-9);
    EXPECT_NEAR(r.GetDeltaRST(500, true), r.GetDeltaRS() - 8000 / 400.0 + 35000 / 450.0, 1e-9);
    // Species-data route with heat capacities against the heating curves integrated step by step.
    for (double t : {350.0, 420.0, 500.0, 900.0}) {
        SCOPED_TRACE(t);
        double dha, dsa, dhb, dsb, dhc, dsc;
        Integrer(a, t, dha, dsa);
        Integrer(b, t, dhb, dsb);
        Integrer(c, t, dhc, dsc);
        const double h = (c.h298 + dhc) - (a.h298 + dha) - (b.h298 + dhb);
        const double s = (c.s298 + dsc) - (a.s298 + dsa) - (b.s298 + dsb);
        // The step that holds a transition takes one heat capacity: an error of a step times the jump.
        EXPECT_NEAR(r.GetDeltaRHTables(t, false), h, 0.1);
        EXPECT_NEAR(r.GetDeltaRSTables(t, false), s, 2e-4);
    }
    // No rule 2 or 3 past a phase change: DrG(T) still comes from DrH(T) and DrS(T).
    r.CalculValeursT(500);
    EXPECT_EQ(r.GetChangementsEtat(), 2);
    EXPECT_NEAR(r.GetDeltaRGTValeur(), r.GetDeltaRHTValeur() - 500 * r.GetDeltaRSTValeur() / 1000, 1e-12);
}

TEST(Reaction, SettersAt298KeepTheValuesConsistent) {
    CReaction r = Ammoniac();
    r.SetK(0.0, kValeurSaisie);
    EXPECT_TRUE(r.IsInconnue(3));
    EXPECT_TRUE(r.IsInconnue(2));
    EXPECT_NE(r.GetK298(), 0.0);
    EXPECT_TRUE(r.GetAt(0)->IsInconnue(0));

    r = Ammoniac();
    r.SetEtat(1, kValeurInconnue);
    r.SetDeltaRG(-30.0, kValeurTables);
    r.SetDeltaRH(-90.0, kValeurSaisie);
    EXPECT_NEAR(r.GetDeltaRS(), (-90.0 + 30.0) * 1000 / 298, 1e-9);
    EXPECT_EQ(r.GetEtat(1), kValeurCalculee);
    EXPECT_EQ(r.GetEtat(0), kValeurSaisie);

    r = Ammoniac();
    r.SetEtat(0, kValeurInconnue);
    r.SetDeltaRH(-100.0, kValeurSaisie); // the entered value counts at once: DrG and K from it
    EXPECT_NEAR(r.GetDeltaRG(), -100.0 - 0.298 * r.GetDeltaRS(), 1e-9);
    EXPECT_EQ(r.GetEtat(2), kValeurCalculee);

    r.SetDeltaRS(-200.0, kValeurSaisie);
    EXPECT_NEAR(r.GetDeltaRG(), -100.0 + 0.298 * 200, 1e-9);
    EXPECT_NEAR(r.GetK298(), std::exp(-(-100.0 + 59.6) * 1000 / (8.314 * 298)), 1e-6 * r.GetK298());

    r.SetK(1e-20, kValeurSaisie);
    EXPECT_EQ(r.GetTexteValeur(3), "1.000E-020");
    EXPECT_NEAR(r.GetDeltaRG(), -2.477572 * std::log(1e-20), 1e-9);
    EXPECT_EQ(r.GetTexteValeur(0), "---");
    EXPECT_EQ(r.GetTexteValeur(9), "---");

    r = Ammoniac();
    r.SetDeltaRG(-40.0, kValeurSaisie);
    EXPECT_TRUE(r.IsInconnue(0) && r.IsInconnue(1));
    EXPECT_NEAR(r.GetK298(), std::exp(40000 / (8.314 * 298)), 1e-6 * r.GetK298());
    r.SetDeltaRCp(5.0, kValeurSaisie);
    EXPECT_TRUE(r.GetAt(2)->IsInconnue(4));
}

TEST(Reaction, SettersAtTemperatureAndTheirBranches) {
    CReaction r = Ammoniac();
    r.SetDeltaRHT(-80.0, 0.0, kValeurSaisie);
    EXPECT_TRUE(r.IsInconnue(5) && r.IsInconnue(7) && r.IsInconnue(8));

    r = Ammoniac();
    r.CalculValeursT(500);
    const double s500 = r.GetDeltaRSTValeur();
    r.SetDeltaRHT(-80.0, 500.0, kValeurSaisie);
    EXPECT_NEAR(r.GetDeltaRGTValeur(), -80.0 - 500 * s500 / 1000, 1e-9);
    EXPECT_NEAR(r.GetKTValeur(), std::exp(-1000 * r.GetDeltaRGTValeur() / (8.314 * 500)), 1e-12);
    // Heat capacities neglected: the value at 298 K is the same.
    EXPECT_NEAR(r.GetDeltaRH(), -80.0, 1e-12);
    EXPECT_EQ(r.GetEtat(5), kValeurSaisie);

    r = Ammoniac();
    const double g298 = r.GetDeltaRG();
    r.SetDeltaRGT(-5.0, 298.0, kValeurSaisie);
    EXPECT_EQ(r.GetDeltaRG(), g298);
    EXPECT_EQ(r.GetDeltaRGTValeur(), -5.0);
    EXPECT_EQ(r.GetEtat(8), kValeurCalculee);

    r = Ammoniac();
    r.SetKT(-1.0, 600.0, kValeurSaisie);
    EXPECT_TRUE(r.IsInconnue(0) && r.IsInconnue(8));
    EXPECT_EQ(r.GetTemperature(), 298.0);
    r = Ammoniac();
    r.SetKT(2.0, 600.0, kValeurSaisie);
    EXPECT_NEAR(r.GetDeltaRGTValeur(), -0.008314 * 600 * std::log(2.0), 1e-12);
    EXPECT_EQ(r.GetTemperature(), 600.0);

    r = Ammoniac();
    r.SetSansCp(false);
    r.SetDeltaRST(-190.0, 700.0, kValeurSaisie);
    EXPECT_TRUE(r.IsInconnue(1) && r.IsInconnue(2) && r.IsInconnue(3));
    EXPECT_EQ(r.GetEtat(6), kValeurSaisie);
}

TEST(Reaction, DissociationAtConstantPressureInClosedForm) {
    // A(g) = 2 B(g), 1 mol of A: K = 4 x^2 P / (1 - x^2), so x = sqrt(K / (K + 4 P)).
    for (double k : {0.01, 1.0, 50.0}) {
        for (double p : {0.5, 2.0}) {
            CReaction r;
            r.Add(Espece(Gaz("A", 0, 0, 30), -1, 1, 1));
            r.Add(Espece(Gaz("B", 0, 0, 30), 2, 0, 2));
            r.SetConditions(true, p, 1.0, 500.0, k, {1.0, 0.0}, 0.0, 0.0);
            ASSERT_EQ(r.CalculEquilibre(), 1);
            EXPECT_NEAR(r.GetAvancementEquilibre(), std::sqrt(k / (k + 4 * p)), 1e-6);
            EXPECT_NEAR(r.GetNbMoles(1), 2 * r.GetAvancementEquilibre(), 1e-12);
            EXPECT_EQ(r.GetPressionEquilibre(), p);
        }
    }
}

TEST(Reaction, SolidDecompositionAtConstantVolume) {
    // S(s) = S'(s) + G(g) in 2 L at 300 K: at equilibrium the gas pressure is K bar, n = K V / (R T).
    Substance solide;
    solide.formule = "S";
    solide.tfus = 5000;
    solide.tvap = 6000;
    Substance autre = solide;
    autre.formule = "S2";
    CReaction r;
    r.Add(Espece(solide, -1, 1.0, 1));
    r.Add(Espece(autre, 1, 0.0, 2));
    r.Add(Espece(Gaz("G", 0, 0, 30), 1, 0.0, 3));
    r.SetConditions(false, 1.0, 2.0, 300.0, 0.5, {1.0, 0.0, 0.0}, 0.0, 0.0);
    ASSERT_EQ(r.CalculEquilibre(), 1);
    EXPECT_NEAR(r.GetAvancementEquilibre(), 0.5 * 2.0 / (0.08314 * 300), 1e-6);
    EXPECT_NEAR(r.GetPressionEquilibre(), 0.5, 1e-5);
    // Too little solid for that pressure: everything decomposes, the bound is reported exactly.
    r.SetConditions(false, 1.0, 2.0, 300.0, 0.5, {0.01, 0.0, 0.0}, 0.0, 0.0);
    r.CalculEquilibre();
    EXPECT_EQ(r.GetAvancementEquilibre(), 0.01);
}

TEST(Reaction, PressureAtConstantVolumeBeforeTheSearch) {
    CReaction r;
    r.Add(Espece(Gaz("A", 0, 0, 30), -1, 1, 1));
    r.Add(Espece(Gaz("B", 0, 0, 30), 1, 0, 2));
    r.SetConditions(false, 1.0, 2.0, 300.0, 1e300, {1.0, 0.0}, 0.0, 0.0);
    r.CalculEquilibre();
    EXPECT_NEAR(r.GetPression(), 12.471, 1e-9);
    // K beyond every quotient: the extent is at its bound, snapped exactly.
    EXPECT_EQ(r.GetAvancementEquilibre(), 1.0);
}

TEST(Reaction, AmmoniaEquilibriumAgainstOwnRootFinder) {
    CReaction r = Ammoniac(1.0, 3.0);
    const double t = 700, p = 200;
    const double k = r.GetKTables(t, false);
    r.SetConditions(true, p, 1.0, t, k, {1.0, 3.0, 0.0}, 0.5, 0.0); // with 0.5 mol of inert gas
    ASSERT_EQ(r.CalculEquilibre(), 1);
    // ln Q(x) - ln K with Q = x_NH3^2 / (x_N2 x_H2^3) / P^2 and the inert gas in the total.
    const auto f = [&](double x) {
        const double n = 4.5 - 2 * x;
        const double a = (1 - x) / n * p, b = (3 - 3 * x) / n * p, c = 2 * x / n * p;
        return 2 * std::log(c) - std::log(a) - 3 * std::log(b) - std::log(k);
    };
    EXPECT_NEAR(r.GetAvancementEquilibre(), Racine(f, 1e-9, 1 - 1e-9), 1e-6);
    EXPECT_GT(r.GetAffinite(0.01), 0.0);
    EXPECT_LT(r.GetAffinite(0.99), 0.0);
}

TEST(Reaction, QuotientMarkerAndAffinityLimits) {
    CReaction r;
    Substance s;
    s.tfus = 5000;
    s.tvap = 6000;
    r.Add(Espece(s, -1, 0.0, 1)); // a solid reactant absent: activity 0 under a negative exponent
    r.Add(Espece(Gaz("G", 0, 0, 30), 1, 1.0, 2));
    EXPECT_EQ(r.GetQuotientAvancement(0.0), 1e100);
    EXPECT_EQ(r.GetAffinite(0.0), -1e100);
    EXPECT_EQ(r.GetAvancementMax(), 0.0);
    EXPECT_EQ(r.GetAvancementMin(), -1.0);
}

TEST(Reaction, CopiesAreDeep) {
    CReaction r = Ammoniac();
    CReaction copie(r);
    copie.GetAt(0)->SetCoefficient(-7);
    copie.GetEspeceInerte().SetNbMoles(3);
    EXPECT_EQ(r.GetAt(0)->GetCoefficient(), -1.0);
    EXPECT_EQ(r.GetEspeceInerte().GetNbMoles(), 0.0);
}

TEST(Reaction, ArchiveVersion2RoundTripAndVersion1Read) {
    CReaction r = Ammoniac();
    r.SetEquationTexte("N2 + 3 H2 = 2 NH3");
    r.CalculValeursT(500);
    r.SetEtat(4, kValeurSaisie);
    const auto octets = ArchiveBytes(r);
    // The object array: a count, then the first species with its class tag.
    golden::Builder debut;
    debut.i32(2).count(3).newClass("CEspeceReaction", 1);
    ASSERT_GT(octets.size(), debut.get().size());
    EXPECT_TRUE(std::equal(debut.get().begin(), debut.get().end(), octets.begin()));
    const auto relu = golden::load<CReaction>(octets);
    EXPECT_EQ(ArchiveBytes(relu), octets);
    EXPECT_EQ(relu.GetSize(), 3);
    EXPECT_EQ(relu.GetEtat(4), kValeurSaisie);

    // Version 1, no species: values at T from those at 298 K, heat capacities neglected.
    golden::Builder v1;
    v1.i32(1).count(0).f64(2.0).f64(350.0).f64(1.0).f64(1.0);
    v1.i32(1).i32(0).i32(1).i32(0).i32(0).text("A = B").f64(0.0).f64(0.0);
    v1.f64(1.0).f64(1.0).f64(298.0).f64(0.5).f64(1.0).f64(-10.0).f64(0.0).f64(5.0).f64(-11.49).f64(103.0);
    v1.bytes(ArchiveBytes(CEspeceReaction()));
    const auto ancien = golden::load<CReaction>(v1.get());
    EXPECT_EQ(ancien.GetEquation(), "A = B");
    EXPECT_EQ(ancien.GetDeltaRHTValeur(), -10.0);
    EXPECT_EQ(ancien.GetKTValeur(), 103.0);
    EXPECT_TRUE(ancien.IsSansCp());
    EXPECT_EQ(ancien.GetAvancementEquilibre(), 0.5);

    // A species count beyond what the bytes can hold is a damaged file.
    golden::Builder faux;
    faux.i32(2).count(60000);
    CArchive ar(faux.get());
    CReaction x;
    EXPECT_ANY_THROW(x.Serialize(ar));
}

TEST(Reaction, CalorimetricBalances) {
    // CH4(g) + 2 O2(g) = CO2(g) + 2 H2O(l) with constant heat capacities; no database.
    Substance eau;
    eau.formule = "H2O";
    eau.h298 = -285830;
    eau.cl = 75.3;
    eau.cg = 33.6;
    eau.tfus = 273.15;
    eau.tvap = 373.15;
    eau.lvap = 40650;
    const auto reaction = [&] {
        CReaction r;
        r.Add(Espece(Gaz("CH4", -74600, 186, 35.7), -1, 0.01, 1));
        r.Add(Espece(Gaz("O2", 0, 205, 29.4), -2, 0.05, 2));
        r.Add(Espece(Gaz("CO2", -393500, 213.8, 37.1), 1, 0, 3));
        r.Add(Espece(eau, 2, 0.5, 4)); // 0.5 mol of water in the calorimeter too
        r.InitThermo();
        return r;
    };
    CReaction r = reaction();
    const double dh = -890.3, c = 2000.0, ti = 298.0;
    double tf = 0;
    ASSERT_TRUE(r.CalcTemperatureFinale(dh, ti, c, 1.0, tf));
    // Energy balance: heat released = (C + sum n Cp) dT with the amounts at the end (x = 0.01).
    const double cpFin = 0.03 * 29.4 + 0.01 * 37.1 + 0.52 * 75.3;
    EXPECT_NEAR(tf - ti, 0.01 * 890300 / (c + cpFin), 1e-9);
    double h = 0;
    ASSERT_TRUE(r.CalcDeltaRH(ti, tf, c, 1.0, h));
    EXPECT_NEAR(h, dh * 1000, 1e-6);
    EXPECT_TRUE(r.CalcTemperatureFinale(dh, ti, c, 0.0, tf));
    EXPECT_EQ(tf, ti);
    EXPECT_FALSE(r.CalcDeltaRH(ti, 310, c, 0.0, h));

    // Water boils: small calorimeter, so the heat warms, boils and heats all the water vapour above 373.15.
    CReaction w = reaction();
    w.SetQuantiteInitiale(0, 1.0);
    w.SetQuantiteInitiale(1, 2.0);
    w.SetQuantiteInitiale(3, 0.1);
    ASSERT_TRUE(w.CalcTemperatureFinale(dh, ti, 10.0, 1.0, tf));
    const double nEau = 2.1, ng = 1.0 * 37.1;
    // Reference: 890300 = C dT + nEau Cl (373.15 - 298) + nEau Lvap + nEau Cg (Tf - 373.15) + n Cp dT (others).
    const double tRef = (890300 + 10 * ti - nEau * 75.3 * (373.15 - ti) - nEau * 40650 + nEau * 33.6 * 373.15 +
                         ng * ti) /
                        (10 + nEau * 33.6 + ng);
    EXPECT_NEAR(tf, tRef, 1e-9);
    ASSERT_TRUE(w.CalcDeltaRH(ti, tf, 10.0, 1.0, h));
    EXPECT_NEAR(h, dh * 1000, 1e-6);
    // Not enough heat to boil all the water: it stays at its boiling point.
    CReaction peu = reaction();
    peu.SetQuantiteInitiale(3, 30.0);
    peu.SetQuantiteInitiale(0, 0.2);
    peu.SetQuantiteInitiale(1, 0.4);
    ASSERT_TRUE(peu.CalcTemperatureFinale(dh, 360.0, 0.0, 1.0, tf));
    EXPECT_DOUBLE_EQ(tf, 373.15);

    // Nothing to heat: an endothermic reaction has no final temperature.
    CReaction vide;
    vide.Add(Espece(Gaz("A", 0, 0, 30), -1, 1, 1));
    vide.GetAt(0)->SetChauffe(0);
    EXPECT_FALSE(vide.CalcTemperatureFinale(50.0, 298, 0.0, 1.0, tf));
    // Heated too cold: a final temperature below 0 K fails.
    vide.GetAt(0)->SetChauffe(1);
    EXPECT_FALSE(vide.CalcTemperatureFinale(50.0, 298, 0.0, 1.0, tf));

    // Self-sustaining: only the reactants at Ti with their tabulated Cp.
    CReaction auto1 = reaction();
    auto1.SetTemperature(ti);
    ASSERT_TRUE(auto1.CalcAutoEntretenue(dh, ti, 0.0, tf));
    EXPECT_NEAR(tf, ti + 0.01 * 890300 / (0.01 * 35.7 + 0.05 * 29.4), 1e-9);

    // Explosion in 1 L: B4 against the ideal-gas law with the gases at Tf (water is then a gas).
    CReaction bombe = reaction();
    bombe.SetQuantiteInitiale(3, 0.0);
    bombe.SetTemperature(ti);
    bombe.SetVolume(1.0);
    bombe.SetPression(0.0);
    double pf = 0;
    ASSERT_TRUE(bombe.CalcExplosion(-887.0, ti, 100.0, 1.0, tf, pf));
    EXPECT_GT(tf, 373.15);
    EXPECT_NEAR(pf, (0.03 + 0.01 + 0.02) * 8.314 * tf / (100 * 1.0), 1e-9);
    // Neither a pressure nor a volume; or only a pressure and no gas at the start.
    bombe.SetVolume(0.0);
    EXPECT_FALSE(bombe.CalcExplosion(-887.0, ti, 100.0, 1.0, tf, pf));
    CReaction solide;
    Substance s;
    s.tfus = 5000;
    s.tvap = 6000;
    solide.Add(Espece(s, -1, 1, 1));
    solide.Add(Espece(Gaz("G", 0, 0, 30), 1, 0, 2));
    solide.SetPression(1.0);
    solide.SetVolume(0.0);
    EXPECT_FALSE(solide.CalcExplosion(-100.0, ti, 100.0, 1.0, tf, pf));
}

} // namespace
