#include "core/studies/thermo/binary/Binaire.h"

#include "core/app/Databases.h"
#include "core/app/UserMode.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/DataThermo.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/species/SpeciesTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double R = 8.314;

// The test's own bisection on a function that changes sign in [a, b].
double Racine(const std::function<double(double)>& f, double a, double b) {
    const bool positifEnA = f(a) > 0;
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        if ((f(m) > 0) == positifEnA)
            a = m;
        else
            b = m;
    }
    return 0.5 * (a + b);
}

// A (110 °C, 33 kJ/mol) and B (80 °C, 31 kJ/mol), isobaric liquid-gas.
CBinaire LiquideGaz(int kind, double w = 0.0) {
    CBinaire b;
    b.m_typeBinaire = kind;
    b.SetConstituant(true, "A", 18, 110, 0, 33);
    b.SetConstituant(false, "B", 46, 80, 0, 31);
    b.m_coeffActivite = w;
    return b;
}

TEST(Binaire, DefaultsUnitsAndTexts) {
    CBinaire b;
    EXPECT_EQ(b.GetType(), kTypeBinaire);
    EXPECT_EQ(b.m_formuleA, "A");
    EXPECT_EQ(b.m_typeBinaire, 1);
    EXPECT_EQ(b.m_temperatureReference, 298.0);
    EXPECT_EQ(b.m_limiteMiscibiliteB, 1.0);
    EXPECT_EQ(b.m_courbe1.GetNbLignes(), 0);
    EXPECT_EQ(b.GetNomType(), "Binaire liquide - gaz");
    b.m_typeBinaire = 7;
    EXPECT_EQ(b.GetNomType(), "");

    b.SetConstituant(true, "H2O", 18, 100, 1, 40.7);
    EXPECT_EQ(b.m_tA, 373.0);
    EXPECT_EQ(b.m_lA, 40700.0);
    std::string f;
    double m, t, p, l;
    b.GetConstituant(true, f, m, t, p, l);
    EXPECT_EQ(f, "H2O");
    EXPECT_DOUBLE_EQ(t, 100.0);
    EXPECT_DOUBLE_EQ(l, 40.7);

    b.SetConstituant(false, "C2H5OH", 46, 78, 1, 38.6);
    b.SetUniteAbscisse(1);
    b.SetAzeotrope(0.5, 78, 1);
    EXPECT_NEAR(b.m_xAz, (0.5 / 46) / (0.5 / 46 + 0.5 / 18), 1e-12);
    double x, pz;
    b.GetAzeotrope(x, t, pz);
    EXPECT_NEAR(x, 0.5, 1e-12);
    b.SetUniteAbscisse(0);
    b.GetAzeotrope(x, t, pz);
    EXPECT_NEAR(x, 0.28125, 1e-4);
    // Without molar masses the conversions are the identity.
    CBinaire sansMasse;
    sansMasse.SetUniteAbscisse(1);
    sansMasse.SetLimitesMiscibilite(0.1, 0.9);
    EXPECT_EQ(sansMasse.m_limiteMiscibiliteA, 0.1);

    // The base's reset keeps the binary data; the full reset does not.
    b.CSimulation::Reset();
    EXPECT_EQ(b.m_formuleA, "H2O");
    b.Reset(true);
    EXPECT_EQ(b.m_formuleA, "A");
}

TEST(Binaire, CompoundsTextFormRoundTrip) {
    CBinaire b;
    b.SetComposesDefinis(1, "AB", "0,5", "120", "20", "0,2;0,8", "80;90");
    ASSERT_EQ(b.m_composes.GetNbLignes(), 1);
    EXPECT_DOUBLE_EQ(b.m_composes.GetElement(0, 0), 0.5);
    EXPECT_DOUBLE_EQ(b.m_composes.GetElement(0, 1), 393.0);
    EXPECT_DOUBLE_EQ(b.m_composes.GetElement(0, 2), 20.0);
    EXPECT_DOUBLE_EQ(b.m_eutectiques.GetElement(1, 0), 0.8);
    EXPECT_DOUBLE_EQ(b.m_eutectiques.GetElement(1, 1), 363.0);
    b.SetComposesDefinis(2, "AB;AB2", "0,333;0,5", "100;110", "1;2", "0,2;0,4;0,7", "50;60;70");
    int n = 0;
    std::string fc, xc, tc, lc, xe, te;
    b.GetComposesDefinis(n, fc, xc, tc, lc, xe, te);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(fc, "AB;AB2");
    EXPECT_EQ(xc, "0.333;0.500");
    EXPECT_EQ(xe, "0.200;0.400;0.700");
    EXPECT_EQ(te, "50.000;60.000;70.000");
    CBinaire relu;
    relu.SetComposesDefinis(n, fc, xc, tc, lc, xe, te);
    EXPECT_EQ(relu.m_eutectiques.GetElement(2, 1), b.m_eutectiques.GetElement(2, 1));
    // Beyond 20 compounds, or none: nothing changes.
    relu.SetComposesDefinis(21, "", "", "", "", "", "");
    relu.SetComposesDefinis(0, "", "", "", "", "", "");
    EXPECT_EQ(relu.m_formulesComposes.size(), 2u);
}

TEST(Binaire, HiddenDataDigits) {
    CBinaire b;
    b.LoadCache(23);
    EXPECT_TRUE(b.IsDiagrammeCache());
    EXPECT_TRUE(b.IsCourbesRefroidissementCache());
    EXPECT_EQ(b.GetLibelleDomaines(), 2);
    EXPECT_TRUE(b.SetDiagrammeCache(false));
    EXPECT_EQ(b.GetCache(), 22);
    EXPECT_TRUE(b.SetLibelleDomaines(3));
    EXPECT_EQ(b.GetCache(), 32);
    SetUserMode(kModeEleve);
    EXPECT_FALSE(b.SetCourbesRefroidissementCache(false));
    SetUserMode(kModeProf);
    EXPECT_EQ(b.GetCache(), 32);
}

TEST(Binaire, IdealIsobaricBubbleAndDewPoints) {
    CBinaire b = LiquideGaz(CBinaire::kIdeal);
    ASSERT_TRUE(b.Calcule());
    ASSERT_EQ(b.m_courbe1.GetNbLignes(), 101);
    for (int i : {0, 10, 37, 50, 90, 100}) {
        SCOPED_TRACE(i);
        const double x = 0.01 * i;
        // Raoult's law with Clausius-Clapeyron vapour pressures: x pB*/P + (1 - x) pA*/P = 1.
        const auto ps = [](double t, double t0, double l) { return std::exp(l / R * (1 / t0 - 1 / t)); };
        const double t = Racine([&](double tt) { return x * ps(tt, 353, 31000) + (1 - x) * ps(tt, 383, 33000) - 1; },
                                100, 2000);
        EXPECT_NEAR(b.m_courbe1.GetElement(i, 0), x, 1e-12);
        EXPECT_NEAR(b.m_courbe1.GetElement(i, 1), t - 273, 0.1);
        const double y = x * ps(b.m_courbe1.GetElement(i, 1) + 273, 353, 31000);
        EXPECT_NEAR(b.m_courbe2.GetElement(i, 0), y, 1e-12);
        EXPECT_GE(b.m_courbe2.GetElement(i, 0), x - 1e-12);
    }
    // W > 0 lowers the boiling temperatures.
    CBinaire w = LiquideGaz(CBinaire::kLiquideGaz, 2000);
    ASSERT_TRUE(w.Calcule());
    for (int i = 1; i < 100; ++i)
        EXPECT_LT(w.m_courbe1.GetElement(i, 1), b.m_courbe1.GetElement(i, 1));
    // The mass-fraction unit changes the abscissae only.
    CBinaire masse = LiquideGaz(CBinaire::kIdeal);
    masse.SetUniteAbscisse(1);
    ASSERT_TRUE(masse.Calcule());
    const double x = 0.3;
    EXPECT_NEAR(masse.m_courbe1.GetElement(30, 0), x * 46 / (x * 46 + (1 - x) * 18), 1e-12);
    EXPECT_EQ(masse.m_courbe1.GetElement(30, 1), b.m_courbe1.GetElement(30, 1));
}

TEST(Binaire, AzeotropeTouchesAtItsComposition) {
    CBinaire b = LiquideGaz(CBinaire::kAzeotrope, 123);
    b.SetAzeotropeIsobare(0.5, 70);
    ASSERT_TRUE(b.Calcule());
    EXPECT_NEAR(b.m_courbe1.GetElement(50, 1), 70, 0.1);
    EXPECT_NEAR(b.m_courbe2.GetElement(50, 0), 0.5, 1e-3);
    EXPECT_EQ(b.m_coeffActivite, 123.0);
    EXPECT_EQ(b.m_lA, 33000.0);
    EXPECT_EQ(b.m_lB, 31000.0);
    // Conditions broken: no curve, false.
    b.SetAzeotropeIsobare(0.0, 70);
    EXPECT_FALSE(b.Calcule());
    EXPECT_EQ(b.m_courbe1.GetNbLignes(), 0);
    b.SetAzeotropeIsobare(0.5, 110);
    EXPECT_FALSE(b.Calcule());
}

TEST(Binaire, EutecticLiquidusBySchroederVanLaar) {
    CBinaire b;
    b.m_typeBinaire = CBinaire::kEutectique;
    b.SetConstituant(true, "A", 0, 200, 0, 0);
    b.SetConstituant(false, "B", 0, 150, 0, 0);
    b.SetEutectique(0.6, 100);
    ASSERT_TRUE(b.Calcule());
    const double ta = 473, tb = 423, te = 373, xe = 0.6;
    // Ideal solubility of each pure solid, its heat chosen so that the branch meets the eutectic:
    // ln(1 - x) = -(gA/R)(1/T - 1/TA) and ln x = -(gB/R)(1/T - 1/TB).
    const double gA = -R * std::log(1 - xe) / (1 / te - 1 / ta);
    const double gB = -R * std::log(xe) / (1 / te - 1 / tb);
    for (int i : {1, 20, 59, 61, 99}) {
        SCOPED_TRACE(i);
        const double x = 0.01 * i;
        const double tA = Racine([&](double t) { return std::log(1 - x) + gA / R * (1 / t - 1 / ta); }, 1, 5000);
        const double tB = Racine([&](double t) { return std::log(x) + gB / R * (1 / t - 1 / tb); }, 1, 5000);
        EXPECT_NEAR(b.m_courbe1.GetElement(i, 1), std::max(tA, tB) - 273, 1e-6);
    }
    EXPECT_EQ(b.m_courbe1.GetElement(0, 1), 200.0);
    EXPECT_EQ(b.m_courbe1.GetElement(100, 1), 150.0);
    ASSERT_EQ(b.m_segmentsInvariants.GetNbLignes(), 1);
    EXPECT_EQ(b.m_segmentsInvariants.GetElement(0, 1), 100.0);
}

TEST(Binaire, DefinedCompound) {
    CBinaire b;
    b.m_typeBinaire = CBinaire::kComposesDefinis;
    b.SetConstituant(true, "A", 0, 200, 0, 0);
    b.SetConstituant(false, "B", 0, 150, 0, 0);
    b.SetComposesDefinis(1, "AB", "0,5", "180", "0", "0,25;0,75", "120;110");
    ASSERT_TRUE(b.Calcule());
    ASSERT_EQ(b.m_segmentsInvariants.GetNbLignes(), 3);
    const auto& s = b.m_segmentsInvariants;
    EXPECT_EQ(s.GetElement(0, 0), 0.0);
    EXPECT_EQ(s.GetElement(0, 1), 120.0);
    EXPECT_EQ(s.GetElement(1, 1), -1.0);
    EXPECT_EQ(s.GetElement(1, 3), 180.0);
    EXPECT_EQ(s.GetElement(2, 2), 1.0);
    EXPECT_EQ(s.GetElement(2, 3), 110.0);
    EXPECT_EQ(b.m_courbe1.GetElement(50, 1), 180.0);
    EXPECT_EQ(b.m_courbe1.GetElement(25, 1), 120.0);
    EXPECT_EQ(b.m_courbe1.GetElement(75, 1), 110.0);
    // The compound's branch at x = 0.4 (left of it, right of the eutectic at 0.25), by hand:
    // 1/T = 1/TC - R[nu ln(x/xC) + ln((1-x)/(1-xC))]/g, g set by the eutectic, nu = 1.
    const double tc = 453, xcmp = 0.5, xe = 0.25, te = 393;
    const auto terme = [&](double x) { return std::log(x / xcmp) + std::log((1 - x) / (1 - xcmp)); };
    const double g = -R * terme(xe) / (1 / te - 1 / tc);
    EXPECT_NEAR(b.m_courbe1.GetElement(40, 1), 1 / (1 / tc - R * terme(0.4) / g) - 273, 1e-9);
    // Without a compound, or out of order: no curve.
    CBinaire sans;
    sans.m_typeBinaire = CBinaire::kComposesDefinis;
    sans.SetConstituant(true, "A", 0, 200, 0, 0);
    sans.SetConstituant(false, "B", 0, 150, 0, 0);
    EXPECT_FALSE(sans.Calcule());
    sans.SetComposesDefinis(2, "C;D", "0,6;0,4", "180;170", "0;0", "0,2;0,5;0,8", "100;100;100");
    EXPECT_FALSE(sans.Calcule());
    EXPECT_EQ(sans.m_courbe1.GetNbLignes(), 0);
}

TEST(Binaire, IsothermalLinesAndKindsNotComputed) {
    CBinaire b;
    b.m_typeBinaire = CBinaire::kIdeal;
    b.m_typeIso = 1;
    b.SetConstituant(true, "A", 0, 0, 0.3, 0);
    b.SetConstituant(false, "B", 0, 0, 0.9, 0);
    ASSERT_TRUE(b.Calcule());
    EXPECT_EQ(b.m_pressionsPartielles, 1);
    for (int i = 0; i <= 100; i += 25)
        EXPECT_NEAR(b.m_courbe1.GetElement(i, 1), 0.3 + 0.6 * 0.01 * i, 1e-12);
    // Dew composition: y = pB / P.
    EXPECT_NEAR(b.m_courbe2.GetElement(50, 0), 0.45 / 0.6, 1e-12);
    b.m_typeBinaire = CBinaire::kAzeotrope;
    EXPECT_FALSE(b.Calcule());
    EXPECT_EQ(b.m_pressionsPartielles, 0);
    for (int kind : {4, 14}) {
        b.m_typeBinaire = kind;
        EXPECT_FALSE(b.Calcule());
    }
    b.m_typeBinaire = 7;
    EXPECT_TRUE(b.Calcule());
    EXPECT_EQ(b.m_courbe1.GetNbLignes(), 0);
}

TEST(Binaire, ArchiveRoundTripAndBounds) {
    CBinaire b = LiquideGaz(CBinaire::kIdeal);
    b.SetComposesDefinis(1, "AB", "0,5", "120", "20", "0,2;0,8", "80;90");
    b.SetCourbesRefroidissement(1, {"0.3", "0.5"});
    b.Calcule();
    const auto octets = ArchiveBytes(b);
    const auto relu = golden::load<CBinaire>(octets);
    EXPECT_EQ(ArchiveBytes(relu), octets);
    EXPECT_EQ(relu.m_courbe1.GetNbLignes(), 101);
    EXPECT_EQ(relu.m_compositionsRefroidissement.size(), 2u);
    // A matrix larger than the bytes left is a damaged file.
    auto coupe = octets;
    coupe.resize(coupe.size() - 20);
    CArchive ar(coupe);
    CBinaire x;
    EXPECT_ANY_THROW(x.Serialize(ar));
}

// Every pair of the shipped liquids (liquid at 25 °C, with a boiling point and a heat of vaporisation), at
// x = 0.1 ... 0.9: the vapour's mole fraction lies within [0, 1] in every row, and at the bubble temperature
// the shares of B and A in the vapour add up to 1 far beyond the digits shown, isobaric (ideal and with an
// interaction coefficient) and isothermal at 25 °C, in mole and in mass fraction. Pairs that boil far apart
// (H2SO4 or Hg with Br2) gave a vapour fraction of 1.0008 from a bubble temperature solved to 0.1 K.
TEST(Binaire, VapourFractionInRangeForEveryShippedLiquidPair) {
    CDaoDatabase base;
    base.Open(CheminBaseMolvaria(), true);
    SetMainDatabase(&base);
    ResetElementCache();
    struct Liquide {
        std::string formule;
        double masse, tvap, lvap;
    };
    std::vector<Liquide> liquides;
    const std::unique_ptr<CDataThermoListe> table = LoadAllDataThermo();
    ASSERT_TRUE(table);
    for (const auto& d : *table)
        if (d->HasLiquide() && d->m_tfus < 298.0 && d->m_tvap > 298.0 && d->m_tvap < kTemperatureJamais &&
            d->m_lvap > 0.0)
            liquides.push_back({d->m_formule, CalculMasseMolaire(d->m_formule), d->m_tvap, d->m_lvap});
    SetMainDatabase(nullptr);
    ResetElementCache();
    for (const char* f : {"H2SO4", "Hg", "Br2", "H2O", "C6H6"})
        EXPECT_TRUE(std::any_of(liquides.begin(), liquides.end(), [&](const Liquide& l) {
            return l.formule == f;
        })) << f;

    // Saturation pressure at 25 °C by Clausius-Clapeyron, in bar, for the isothermal diagram.
    const auto psat = [](const Liquide& l) {
        return std::exp(CBinaire::LogRapportPressions(298.0, l.tvap, l.lvap));
    };
    struct Cas {
        const char* nom;
        int iso;
        double w; // J/mol
    };
    const Cas cas[] = {{"isobare idéal", 0, 0.0}, {"isobare W = 2 kJ/mol", 0, 2000.0}, {"isotherme", 1, 0.0}};
    int paires = 0, fautes = 0;
    std::ostringstream premieres;
    const auto faute = [&](const std::string& texte) {
        if (++fautes <= 5) premieres << texte << "\n";
    };
    for (std::size_t i = 0; i < liquides.size(); ++i)
        for (std::size_t j = i + 1; j < liquides.size(); ++j) {
            ++paires;
            const Liquide &a = liquides[i], &bl = liquides[j];
            for (const Cas& c : cas)
                for (int unite : {0, 1}) {
                    CBinaire b;
                    b.m_typeBinaire = c.w != 0.0 ? CBinaire::kLiquideGaz : CBinaire::kIdeal;
                    b.m_typeIso = c.iso;
                    b.m_coeffActivite = c.w;
                    b.SetConstituant(true, a.formule, a.masse, a.tvap - 273, psat(a), a.lvap * 0.001);
                    b.SetConstituant(false, bl.formule, bl.masse, bl.tvap - 273, psat(bl), bl.lvap * 0.001);
                    b.SetUniteAbscisse(unite);
                    const std::string paire =
                        a.formule + "/" + bl.formule + " " + c.nom + " unité " + std::to_string(unite);
                    if (!b.Calcule() || b.m_courbe2.GetNbLignes() != 101) {
                        faute(paire + " : pas de diagramme");
                        continue;
                    }
                    for (int r = 0; r <= 100; ++r) {
                        const double y = b.m_courbe2.GetElement(r, 0);
                        if (!(y >= 0.0 && y <= 1.0))
                            faute(paire + " ligne " + std::to_string(r) + " : y = " + std::to_string(y));
                    }
                    if (unite != 0) continue;
                    for (int r = 10; r <= 90; r += 10) {
                        const double x = b.m_courbe1.GetElement(r, 0), yB = b.m_courbe2.GetElement(r, 0);
                        double somme = 0.0;
                        if (c.iso == 0) {
                            // The share of A in the vapour at the row's bubble temperature.
                            const double t = b.m_courbe1.GetElement(r, 1) + 273.0;
                            const double yA = (1 - x) *
                                              std::exp(CBinaire::LogRapportPressions(t, a.tvap, a.lvap)) *
                                              std::exp(c.w * x * x / (R * t));
                            somme = yA + yB;
                        } else {
                            const double p = b.m_courbe1.GetElement(r, 1);
                            somme = b.m_pressionPartielleA.GetElement(r, 1) / p + yB;
                        }
                        if (!(std::fabs(somme - 1.0) < 1e-9))
                            faute(paire + " x = " + std::to_string(x) +
                                  " : yA + yB - 1 = " + std::to_string(somme - 1.0));
                    }
                }
        }
    EXPECT_GE(paires, 300);
    EXPECT_EQ(fautes, 0) << premieres.str();
}

// The composition sum of a liquid of mole fraction x at T, less 1, written out: Raoult's law with
// Clausius-Clapeyron for each pure component (TA, LA; TB, LB) and regular-solution activity coefficients
// ln gamma = W (1 - x)^2 / RT. Units K and J/mol.
struct Paire {
    const char* nom;
    int kind;
    double tA, lA, tB, lB; // °C, kJ/mol as typed in the set-up dialog
};
double SommeMoinsUn(const Paire& p, double w, double x, double t) {
    const double ta = p.tA + 273, tb = p.tB + 273, la = p.lA * 1000, lb = p.lB * 1000;
    return x * std::exp(lb / R * (1 / tb - 1 / t)) * std::exp(w * (1 - x) * (1 - x) / (R * t)) +
           (1 - x) * std::exp(la / R * (1 / ta - 1 / t)) * std::exp(w * x * x / (R * t)) - 1;
}

// Every row of a non-ideal isobaric diagram, W from 0 to 20 kJ/mol, metal and organic pairs on both tabs
// (liquidus and bubble curve): the row holds the highest temperature of 100 K .. 2000 K where the composition
// sum crosses 1, found here by scanning that range by 0.5 K and halving; a composition with none is left out
// of both curves and counted in the page's message. Mg-Cd at W = 10 kJ/mol reached 1 twice over x = 0.01 to
// 0.19 (above 1 at both ends of the range) and kept the melting point of Mg there.
TEST(Binaire, LiquidusEveryRootFoundByScanningTheRange) {
    // Reference values typed here: melting or boiling points (°C) and heats (kJ/mol) of common tables.
    const Paire paires[] = {
        {"Mg-Cd solide-liquide", CBinaire::kSolideLiquide, 650, 8.4, 321.3, 6.1},
        {"Pb-Sn solide-liquide", CBinaire::kSolideLiquide, 327.5, 4.8, 231.9, 7.0},
        {"naphtalène-biphényle solide-liquide", CBinaire::kSolideLiquide, 80.3, 19.0, 69.2, 18.6},
        {"cyclohexane-benzène solide-liquide", CBinaire::kSolideLiquide, 6.5, 2.7, 5.5, 9.9},
        {"Zn-Cd liquide-vapeur", CBinaire::kLiquideGaz, 907, 115.3, 767, 99.9},
        {"benzène-toluène liquide-vapeur", CBinaire::kLiquideGaz, 80.1, 30.7, 110.6, 33.2},
    };
    int sansRacine = 0, doubles = 0;
    for (const Paire& p : paires)
        for (int wk = 0; wk <= 20; wk += 2) {
            const double w = wk * 1000.0;
            SCOPED_TRACE(std::string(p.nom) + ", W = " + std::to_string(wk) + " kJ/mol");
            CBinaire b;
            b.m_typeBinaire = p.kind;
            b.SetConstituant(true, "A", 0, p.tA, 0, p.lA);
            b.SetConstituant(false, "B", 0, p.tB, 0, p.lB);
            b.m_coeffActivite = w;
            const bool calcule = b.Calcule();
            int absentes = 0, ligne = 0;
            for (int i = 0; i <= 100; ++i) {
                const double x = 0.01 * i;
                const auto f = [&](double t) { return SommeMoinsUn(p, w, x, t); };
                // The highest change of sign over the range.
                double haut = -1;
                int changes = 0;
                bool positifAuDessus = f(2000) > 0;
                for (int k = 3800; k > 0; --k) {
                    const double t1 = 100 + 0.5 * (k - 1), t2 = 100 + 0.5 * k;
                    const bool positif = f(t1) > 0;
                    if (positif != positifAuDessus) {
                        if (haut < 0) haut = Racine(f, t1, t2);
                        ++changes;
                    }
                    positifAuDessus = positif;
                }
                if (changes > 1) ++doubles;
                const bool present = ligne < b.m_courbe1.GetNbLignes() &&
                                     std::fabs(b.m_courbe1.GetElement(ligne, 0) - x) < 1e-12;
                if (haut < 0) {
                    ++absentes;
                    EXPECT_FALSE(present) << "x = " << x << " has no root but a row at "
                                          << b.m_courbe1.GetElement(ligne, 1);
                    continue;
                }
                ASSERT_TRUE(present) << "x = " << x << " lost its root " << haut - 273;
                const double t = b.m_courbe1.GetElement(ligne, 1) + 273;
                EXPECT_NEAR(t, haut, 1e-6) << "x = " << x;
                EXPECT_LT(std::fabs(f(t)), 1e-9) << "x = " << x;
                // The other phase at the same temperature, its share of B within [0, 1].
                const double y = b.m_courbe2.GetElement(ligne, 0);
                EXPECT_EQ(b.m_courbe2.GetElement(ligne, 1), b.m_courbe1.GetElement(ligne, 1));
                EXPECT_NEAR(y, x * std::exp(p.lB * 1000 / R * (1 / (p.tB + 273) - 1 / t)) *
                                   std::exp(w * (1 - x) * (1 - x) / (R * t)),
                            1e-9);
                EXPECT_TRUE(y >= 0 && y <= 1) << y;
                ++ligne;
            }
            sansRacine += absentes;
            EXPECT_EQ(b.m_courbe1.GetNbLignes(), ligne);
            EXPECT_EQ(b.m_courbe2.GetNbLignes(), ligne);
            EXPECT_EQ(b.m_compositionsSansRacine.size(), static_cast<std::size_t>(absentes));
            EXPECT_EQ(calcule, ligne > 0);
            EXPECT_EQ(b.GetMessageCalcul().empty(), absentes == 0) << b.GetMessageCalcul();
        }
    // The table reaches both troubles: two roots in a row, and rows without any.
    EXPECT_GT(doubles, 50);
    EXPECT_GT(sansRacine, 500);

    // The Mg–Cd diagram at W = 10 kJ/mol by its own numbers: no row keeps the melting point of Mg.
    CBinaire mgcd;
    mgcd.m_typeBinaire = CBinaire::kSolideLiquide;
    mgcd.SetConstituant(true, "Mg", 24.3, 650, 0, 8.4);
    mgcd.SetConstituant(false, "Cd", 112.4, 321.3, 0, 6.1);
    mgcd.m_coeffActivite = 10000;
    ASSERT_TRUE(mgcd.Calcule());
    ASSERT_EQ(mgcd.m_courbe1.GetNbLignes(), 101);
    EXPECT_EQ(mgcd.GetMessageCalcul(), "");
    // The liquidus falls from Mg's melting point over the rows that kept it.
    for (int i = 1; i <= 19; ++i)
        EXPECT_LT(mgcd.m_courbe1.GetElement(i, 1), mgcd.m_courbe1.GetElement(i - 1, 1)) << i;
    EXPECT_NEAR(mgcd.m_courbe1.GetElement(1, 1), 610.7, 0.05);
    EXPECT_NEAR(mgcd.m_courbe1.GetElement(19, 1), 158.45, 0.1);
}

// What the page says when part of the diagram has no temperature: the compositions left out as runs, in the
// abscissa unit, and when none has one, that nothing is drawn.
TEST(Binaire, LiquidusEveryRootMessageOfTheRowsLeftOut) {
    CBinaire b;
    b.m_typeBinaire = CBinaire::kSolideLiquide;
    b.SetConstituant(true, "A", 0, 650, 0, 8.4);
    b.SetConstituant(false, "B", 0, 321.3, 0, 6.1);
    b.m_coeffActivite = 20000;
    ASSERT_TRUE(b.Calcule());
    const std::vector<double>& sans = b.m_compositionsSansRacine;
    ASSERT_FALSE(sans.empty());
    // Runs of neighbouring compositions, as the message must list them.
    std::string plages;
    for (std::size_t i = 0; i < sans.size();) {
        std::size_t j = i;
        while (j + 1 < sans.size() && std::lround(sans[j + 1] * 100) == std::lround(sans[j] * 100) + 1)
            ++j;
        char texte[64];
        if (j > i)
            std::snprintf(texte, sizeof texte, "%s%.2f à %.2f", plages.empty() ? "" : ", ", sans[i], sans[j]);
        else
            std::snprintf(texte, sizeof texte, "%s%.2f", plages.empty() ? "" : ", ", sans[i]);
        plages += texte;
        i = j + 1;
    }
    EXPECT_EQ(b.GetMessageCalcul(), "Une partie du diagramme n'a pas pu être calculée : pour " +
                                        std::to_string(sans.size()) + " compositions sur 101 (fraction molaire en B : " +
                                        plages +
                                        "), aucune température entre -173 °C et 1727 °C ne met les deux phases en "
                                        "équilibre. Ces compositions ne sont pas tracées.");
    // In mass fraction the same rows, each in that unit.
    b.SetConstituant(true, "A", 24.3, 650, 0, 8.4);
    b.SetConstituant(false, "B", 112.4, 321.3, 0, 6.1);
    b.SetUniteAbscisse(1);
    ASSERT_TRUE(b.Calcule());
    EXPECT_NE(b.GetMessageCalcul().find("(fraction massique en B : "), std::string::npos);
    char premiere[16];
    std::snprintf(premiere, sizeof premiere, "%.2f", b.FractionMolaireVersMassique(sans.front()));
    EXPECT_NE(b.GetMessageCalcul().find(std::string(": ") + premiere), std::string::npos) << b.GetMessageCalcul();
    // Two components that melt above the range (W and Mo): no curve at all.
    b.SetUniteAbscisse(0);
    b.SetConstituant(true, "W", 0, 3422, 0, 52.3);
    b.SetConstituant(false, "Mo", 0, 2623, 0, 37.5);
    b.m_coeffActivite = 0;
    EXPECT_FALSE(b.Calcule());
    EXPECT_EQ(b.m_courbe1.GetNbLignes(), 0);
    EXPECT_EQ(b.GetMessageCalcul(), "Ce diagramme binaire ne peut pas être calculé : pour aucune composition une "
                                    "température entre -173 °C et 1727 °C ne met les deux phases en équilibre. "
                                    "Aucune courbe n'est tracée.");
    // The next computation starts afresh.
    b.SetConstituant(true, "A", 0, 650, 0, 8.4);
    b.SetConstituant(false, "B", 0, 321.3, 0, 6.1);
    ASSERT_TRUE(b.Calcule());
    EXPECT_EQ(b.GetMessageCalcul(), "");
    EXPECT_EQ(b.m_courbe1.GetNbLignes(), 101);
}

} // namespace
