#include "core/app/Databases.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/RecordDataBaseThermo.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/studies/thermo/ThermoTestSupport.h"
#include "core/studies/thermo/calorimetry/Calorimetrie.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <array>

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
    EXPECT_EQ(c.m_tFinale, FormatNombreFixe1(298 + 28300 / (1000 + 3.71)));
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
    EXPECT_EQ(c.m_tFinale, FormatNombreFixe1(298 + 0.1 * 283000 / (0.1 * 29.1 + 0.05 * 29.4)));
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

// Data held with more digits than the edits show (one decimal): an edit of one value, or a click on one box,
// changes that value alone, and the sums follow it whole; the inert's heat capacity and a typed DrCv° keep the
// digits they were stored with.
TEST_F(CalorimetrieBase, OneEditOneValue) {
    const auto combustion = [] {
        CEquilibre e;
        e.SetType(kTypeCalorimetrie);
        auto& r = e.GetReaction();
        r.Add(Espece(Gaz("CO", -110525, 29.142), -1, 1, 1));
        r.Add(Espece(Gaz("O2", 0, 29.378), -0.5, 0.5, 2));
        r.Add(Espece(Gaz("CO2", -393509, 37.135), 1, 0, 3));
        r.InitThermo();
        return e;
    };
    enum Champ { kDfH, kCp, kChauffe };
    struct Cas {
        const char* nom;
        int espece;
        Champ champ;
        const char* texte;
    };
    const Cas cas[] = {
        {"DfH° du CO2", 2, kDfH, "-393,6"},
        {"Cp° du dioxygène", 1, kCp, "30"},
        {"CO non chauffé", 0, kChauffe, ""},
        {"le texte montré tapé à nouveau", 0, kDfH, "-110.5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CEquilibre e = combustion();
        CReaction& r = e.GetReaction();
        const CEquilibre avant = combustion();
        CCalorimetrie calc;
        calc.Initialiser();
        calc.Ouvrir(r);
        calc.ChangerOnglet(3, 0, r);
        const CCalorimetrie::Affichage a = calc.GetAffichage(r);
        std::array<CCalorimetrie::DonneesSaisies, CCalorimetrie::kEspecesAffichees> d;
        for (int i = 0; i < 3; ++i) {
            const auto& x = a.especes[std::size_t(i)];
            d[std::size_t(i)] = {x.deltaFH, x.cp, x.lvap, x.cpGaz, true};
        }
        auto& edite = d[std::size_t(c.espece)];
        double valeur = 0.0;
        if (c.champ == kDfH) edite.deltaFH = c.texte;
        if (c.champ == kCp) edite.cp = c.texte;
        if (c.champ == kChauffe) edite.chauffe = false;
        const auto& montre = a.especes[std::size_t(c.espece)];
        const bool change = c.champ != kChauffe && c.texte != (c.champ == kDfH ? montre.deltaFH : montre.cp);
        if (change) {
            ASSERT_TRUE(LireNombreSaisi(c.texte, valeur));
        }
        calc.AppliquerDonnees(r, d);
        double h = 0.0, cp = 0.0;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const CEspeceReaction& x = *r.GetAt(i);
            const CEspeceReaction& x0 = *avant.GetReaction().GetAt(i);
            const bool lui = i == c.espece;
            EXPECT_EQ(x.GetDeltaFH298(), lui && change && c.champ == kDfH ? valeur : x0.GetDeltaFH298());
            EXPECT_EQ(x.GetCp298(), lui && change && c.champ == kCp ? valeur : x0.GetCp298());
            EXPECT_EQ(x.GetChauffe(), lui && c.champ == kChauffe ? 0 : 1);
            h += x.GetCoefficient() * x.GetDeltaFH298();
            cp += x.GetCoefficient() * x.GetCp298();
        }
        EXPECT_NEAR(r.GetDeltaRH(), h, 1e-12);
        EXPECT_NEAR(r.GetDeltaRCp(), cp, 1e-12);
        EXPECT_NEAR(calc.GetDeltaH(), h, 1e-12);
        EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(h));
    }

    // Nitrogen as the inert: its heat capacity shows one decimal and counts whole (Cv° = Cp° - R on tab 2).
    const std::unique_ptr<CDataThermo> n2 = LoadDataThermoByFormule("N2");
    ASSERT_TRUE(n2 && n2->m_id >= 0);
    const double cpN2 = n2->GetCp0(kEtatGaz);
    ASSERT_NE(ParseNombre(FormatNombreFixe1(cpN2)), cpN2) << "the table's Cp° of N2 no longer has a second decimal";
    CEquilibre e = combustion();
    CReaction& r = e.GetReaction();
    CCalorimetrie calc;
    calc.Initialiser();
    calc.Ouvrir(r);
    calc.m_quantites = {"1", "0.5", "0", "", "", ""};
    calc.m_deltaH = "-283";
    calc.SetConstituantInerte(CCalorimetrie::kDiazote, e);
    EXPECT_EQ(calc.m_capaciteInerte, FormatNombreFixe1(cpN2));
    EXPECT_EQ(calc.GetCapaciteInerte(), cpN2);
    double tf = 0.0;
    CReaction bilan(r);
    ASSERT_TRUE(bilan.CalcTemperatureFinale(-283.0, 298, 400 + 2 * cpN2, 1.0, tf));
    EXPECT_EQ(calc.m_tFinale, FormatNombreFixe1(tf));
    CCalorimetrie relu;
    ASSERT_TRUE(relu.Restaurer(calc.Textes()));
    EXPECT_EQ(relu.GetCapaciteInerte(), cpN2);
    calc.m_onglet = 2;
    calc.SetConstituantInerte(CCalorimetrie::kDiazote, e);
    EXPECT_EQ(calc.GetCapaciteInerte(), cpN2 - 8.314);
    calc.m_capaciteInerte = "30";
    EXPECT_EQ(calc.GetCapaciteInerte(), 30.0);

    // A heat capacity typed for the inert is kept through the tabs shown (nitrogen's Cv° is its Cp° - R on the
    // explosion tab) and with the page's texts; a choice in the list gives the default back.
    const std::unique_ptr<CDataThermo> si = LoadDataThermoByFormule("SiO2");
    ASSERT_TRUE(si && si->m_id >= 0);
    const double cpSiO2 = si->GetCp0(kEtatSolide);
    struct CasInerte {
        const char* nom;
        int inerte;
        int onglet; // where it is typed
        std::string texte;
        double cp, cv;
    };
    const CasInerte inertes[] = {
        {"Cp° du diazote tapé sur l'onglet calorimétrie", CCalorimetrie::kDiazote, 0, "30", 30.0, 30.0 - 8.314},
        {"Cv° du diazote tapé sur l'onglet explosion", CCalorimetrie::kDiazote, 2, "25.5", 25.5 + 8.314, 25.5},
        {"Cp° de la silice tapé sur l'onglet auto-entretenue", CCalorimetrie::kSilice, 1, "50", 50.0, 50.0},
        {"le défaut du diazote tapé à nouveau", CCalorimetrie::kDiazote, 0, FormatNombreFixe1(cpN2), cpN2,
         cpN2 - 8.314},
    };
    for (const CasInerte& x : inertes) {
        SCOPED_TRACE(x.nom);
        CEquilibre ei = combustion();
        CReaction& ri = ei.GetReaction();
        CCalorimetrie ci;
        ci.Initialiser();
        ci.Ouvrir(ri);
        ci.m_quantites = {"1", "0.5", "0", "", "", ""};
        int precedent = 0;
        // As the page shows a tab: the tab, then its inert.
        const auto montrer = [&](int onglet) {
            ci.ChangerOnglet(onglet, precedent, ri);
            precedent = onglet;
            ci.SetConstituantInerte(x.inerte, ei, ci.CauseOnglet(), true);
        };
        ci.SetConstituantInerte(x.inerte, ei);
        montrer(x.onglet);
        ci.m_capaciteInerte = x.texte;
        ci.SaisirCapaciteInerte();
        ci.Calcule(CCalorimetrie::kCauseInerte, ei);
        const std::vector<std::string> textes = ci.Textes();
        const auto verifier = [&](int onglet) {
            SCOPED_TRACE("onglet " + std::to_string(onglet));
            const double attendu = onglet == 2 ? x.cv : x.cp;
            const bool commeTape = x.inerte != CCalorimetrie::kDiazote || (onglet == 2) == (x.onglet == 2);
            EXPECT_EQ(ci.m_capaciteInerte, commeTape ? x.texte : FormatNombreFixe1(attendu));
            EXPECT_NEAR(ci.GetCapaciteInerte(), attendu, 1e-12);
            if (onglet == 0) {
                double tfi = 0.0;
                CReaction b(ri);
                const double n = ParseNombre(ci.m_quantiteInerte);
                ASSERT_TRUE(b.CalcTemperatureFinale(ci.GetDeltaH(), 298, 400 + n * attendu, 1.0, tfi));
                EXPECT_EQ(ci.m_tFinale, FormatNombreFixe1(tfi));
            }
        };
        for (int onglet : {0, 1, 2, 3, x.onglet}) {
            montrer(onglet);
            if (onglet < 3) verifier(onglet);
        }
        EXPECT_EQ(ci.Textes(), textes);
        CCalorimetrie rouvert;
        rouvert.Initialiser();
        rouvert.Ouvrir(ri);
        ASSERT_TRUE(rouvert.Restaurer(textes));
        std::swap(ci, rouvert);
        verifier(x.onglet);
        montrer(x.onglet == 2 ? 0 : 2);
        verifier(x.onglet == 2 ? 0 : 2);
        // Chosen again in the list: the default of the tab.
        ci.SetConstituantInerte(x.inerte, ei);
        const double defaut = x.inerte == CCalorimetrie::kSilice ? cpSiO2 : ci.m_onglet == 2 ? cpN2 - 8.314 : cpN2;
        EXPECT_EQ(ci.GetCapaciteInerte(), defaut);
        montrer(x.onglet);
        EXPECT_EQ(ci.GetCapaciteInerte(), x.inerte == CCalorimetrie::kSilice ? cpSiO2
                                           : x.onglet == 2                ? cpN2 - 8.314
                                                                          : cpN2);
    }

    // DrCv° typed on the explosion tab is the reaction's DrCp° + R dn; it shows as typed there, DrCp° elsewhere.
    calc.ChangerOnglet(2, 0, r);
    EXPECT_EQ(calc.m_deltaCp, FormatNombreFixe1(37.135 - 29.142 - 0.5 * 29.378 + 0.5 * 8.314));
    ASSERT_TRUE(calc.SaisirDeltaCp(r, "12.34"));
    EXPECT_DOUBLE_EQ(r.GetDeltaRCp(), 12.34 - 0.5 * 8.314);
    EXPECT_EQ(r.GetEtat(4), kValeurSaisie);
    calc.ChangerOnglet(0, 2, r);
    EXPECT_EQ(calc.m_deltaCp, FormatNombreFixe1(12.34 - 0.5 * 8.314));
    calc.ChangerOnglet(2, 0, r);
    EXPECT_EQ(calc.m_deltaCp, "12.34");
    EXPECT_FALSE(calc.SaisirDeltaCp(r, "abc"));
    EXPECT_DOUBLE_EQ(r.GetDeltaRCp(), 12.34 - 0.5 * 8.314);
}

// H2 + 1/2 O2 = H2O with liquid water at 298 K (J/mol in the records).
CEquilibre Eau() {
    Substance h2o;
    h2o.formule = "H2O";
    h2o.h298 = -285800;
    h2o.s298 = 70;
    h2o.cs = 38;
    h2o.cl = 75.3;
    h2o.cg = 33.6;
    h2o.tfus = 273;
    h2o.tvap = 373;
    h2o.lfus = 6000;
    h2o.lvap = 40700;
    CEquilibre e;
    e.SetType(kTypeCalorimetrie);
    auto& r = e.GetReaction();
    r.Add(Espece(Gaz("H2", 0, 28.8), -1, 1, 1));
    r.Add(Espece(Gaz("O2", 0, 29.4), -0.5, 0.5, 2));
    r.Add(Espece(h2o, 1, 0, 3));
    r.InitThermo();
    return e;
}

TEST(Calorimetrie, WhatEachTabShows) {
    CEquilibre e = Combustion();
    CReaction& r = e.GetReaction();
    r.GetAt(0)->SetChauffe(0);
    struct Cas {
        int onglet;
        bool temperatures, temperatureReaction, explosion, quantites, donnees, rendementLectureSeule;
        const char* libelleDeltaH;
        const char* libelleCp;
        const char* nomO2;
    };
    const Cas cas[] = {
        {0, true, false, false, true, false, false, "DrH°(310) = ", "DrCp° = ", "1/2 O2"},
        {1, true, true, false, true, false, true, "DrH°(350) = ", "DrCp° = ", "1/2 O2"},
        {2, true, false, true, true, false, false, "DrU°(310) = ", "DrCv° = ", "1/2 O2"},
        {3, false, false, false, false, true, false, "DrH°(298) = ", "DrCp° = ", "O2"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.onglet);
        CCalorimetrie calc;
        calc.m_tInitiale = "310";
        calc.m_tReaction = "350";
        calc.m_onglet = c.onglet;
        const CCalorimetrie::Affichage a = calc.GetAffichage(r);
        EXPECT_EQ(a.temperatures, c.temperatures);
        EXPECT_EQ(a.capaciteRendement, c.temperatures);
        EXPECT_EQ(a.inerte, c.temperatures);
        EXPECT_EQ(a.temperatureReaction, c.temperatureReaction);
        EXPECT_EQ(a.choixVolumePression, c.explosion);
        EXPECT_EQ(a.pressionFinale, c.explosion);
        // The initial pressure is the default choice.
        EXPECT_EQ(a.pressionInitiale, c.explosion);
        EXPECT_FALSE(a.volume);
        EXPECT_EQ(a.quantites, c.quantites);
        EXPECT_EQ(a.donnees, c.donnees);
        EXPECT_FALSE(a.donneesEau);
        EXPECT_EQ(a.rendementLectureSeule, c.rendementLectureSeule);
        EXPECT_EQ(a.temperatureFinaleActive, c.onglet == 0);
        EXPECT_EQ(a.libelleDeltaH, c.libelleDeltaH);
        EXPECT_EQ(a.libelleDeltaCp, c.libelleCp);
        EXPECT_EQ(a.libelleCapaciteInerte, c.onglet == 2 ? "Cv°" : "Cp°");
        // DrCv° = DrCp° - R dn on the explosion tab (dn = -1/2).
        EXPECT_EQ(a.deltaCp, FormatNombreFixe1(37.1 - 29.1 - 0.5 * 29.4 + (c.onglet == 2 ? 0.5 * 8.314 : 0.0)));
        // Species: names on every tab, the coefficients and separators only where amounts are.
        EXPECT_EQ(a.especes[0].nom, "CO");
        EXPECT_EQ(a.especes[1].nom, c.nomO2);
        EXPECT_EQ(a.especes[2].nom, "CO2");
        EXPECT_EQ(a.especes[0].texteSeparateur, " + ");
        EXPECT_EQ(a.especes[1].texteSeparateur, " = ");
        EXPECT_EQ(a.especes[0].separateur, c.quantites);
        EXPECT_FALSE(a.especes[2].separateur);
        EXPECT_FALSE(a.especes[3].existe);
        EXPECT_FALSE(a.especes[3].quantites);
        EXPECT_FALSE(a.especes[3].donnees);
        for (int i = 0; i < 3; ++i) {
            const auto& x = a.especes[std::size_t(i)];
            EXPECT_EQ(x.quantites, c.quantites);
            EXPECT_EQ(x.donnees, c.donnees);
            EXPECT_EQ(x.chauffe, c.quantites);
            // Tab 1 heats exactly the reactants, and the products' boxes are locked there.
            EXPECT_EQ(x.chauffeActif, c.onglet != 1 || i < 2);
            EXPECT_EQ(x.chauffeCoche, c.onglet == 1 ? i < 2 : i > 0);
        }
    }
    // The volume on the explosion tab when it is chosen; the inert's fields with an inert on tabs 0 to 2.
    CCalorimetrie calc;
    calc.m_onglet = 2;
    calc.m_parPression = false;
    calc.m_inerte = CCalorimetrie::kSilice;
    const CCalorimetrie::Affichage a = calc.GetAffichage(r);
    EXPECT_TRUE(a.volume);
    EXPECT_FALSE(a.pressionInitiale);
    EXPECT_TRUE(a.quantitesInerte);
    calc.m_onglet = 3;
    EXPECT_FALSE(calc.GetAffichage(r).quantitesInerte);
}

TEST(Calorimetrie, WaterDataAreShownAndTypedInKilojoules) {
    CEquilibre e = Eau();
    CReaction& r = e.GetReaction();
    CCalorimetrie calc;
    calc.m_onglet = 3;
    CCalorimetrie::Affichage a = calc.GetAffichage(r);
    EXPECT_EQ(a.indexEau, 2);
    EXPECT_TRUE(a.donneesEau);
    EXPECT_FALSE(a.especes[0].eau);
    EXPECT_TRUE(a.especes[2].eau);
    EXPECT_EQ(a.especes[2].deltaFH, "-285.8");
    EXPECT_EQ(a.especes[2].cp, "75.3");
    EXPECT_EQ(a.especes[2].lvap, "40.7");
    EXPECT_EQ(a.especes[2].cpGaz, "33.6");
    calc.m_onglet = 0;
    EXPECT_FALSE(calc.GetAffichage(r).donneesEau);
    EXPECT_FALSE(calc.GetAffichage(r).especes[2].eau);

    // The shown texts typed back change nothing.
    std::array<CCalorimetrie::DonneesSaisies, CCalorimetrie::kEspecesAffichees> d;
    for (int i = 0; i < 3; ++i)
        d[std::size_t(i)] = {a.especes[std::size_t(i)].deltaFH, a.especes[std::size_t(i)].cp,
                             a.especes[std::size_t(i)].lvap, a.especes[std::size_t(i)].cpGaz, true};
    calc.AppliquerDonnees(r, d);
    EXPECT_NEAR(r.GetAt(2)->GetDeltaFH298(), -285.8, 1e-9);
    EXPECT_NEAR(r.GetAt(2)->GetDeltaHVap(), 40.7, 1e-9);
    EXPECT_EQ(calc.m_deltaH, "-285.8");
    // Typed values, commas included: DrH° = sum nu DfH°, DrCp° = sum nu Cp°; a text that is no number keeps
    // the value, and a box left empty clears the heated flag.
    d[2].deltaFH = "-241,8";
    d[2].cp = "abc";
    d[2].lvap = "44";
    d[0].chauffe = false;
    calc.AppliquerDonnees(r, d);
    EXPECT_EQ(calc.m_deltaH, "-241.8");
    EXPECT_EQ(calc.m_deltaCp, FormatNombreFixe1(75.3 - 28.8 - 0.5 * 29.4));
    EXPECT_NEAR(r.GetAt(2)->GetDeltaHVap(), 44.0, 1e-9);
    EXPECT_EQ(r.GetAt(2)->GetEtatGrandeur(0), kValeurSaisie);
    EXPECT_EQ(r.GetAt(0)->GetChauffe(), 0);
    EXPECT_EQ(r.GetAt(1)->GetChauffe(), 1);
    // DrH°(298) typed itself, in kJ/mol like the species' data.
    EXPECT_TRUE(calc.SaisirDeltaH298(r, "-250,5"));
    EXPECT_DOUBLE_EQ(r.GetDeltaRH(), -250.5);
    EXPECT_DOUBLE_EQ(r.GetDeltaRHT(298, true), -250.5);
    EXPECT_FALSE(calc.SaisirDeltaH298(r, "abc"));
    EXPECT_DOUBLE_EQ(r.GetDeltaRH(), -250.5);
}

TEST(Calorimetrie, TabChangesSwitchEnthalpyAndEnergy) {
    CEquilibre e = Combustion();
    CReaction& r = e.GetReaction();
    CCalorimetrie calc;
    calc.Initialiser();
    EXPECT_EQ(calc.m_capacite, "400");
    // Showing a study keeps the conditions.
    calc.m_capacite = "139.3";
    calc.Ouvrir(r);
    EXPECT_EQ(calc.m_capacite, "139.3");
    EXPECT_EQ(calc.m_quantites[1], "0.500");
    EXPECT_EQ(calc.m_quantites[3], "");
    // Shown on the calorimetry tab: DrH° at the initial temperature.
    EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(r.GetDeltaRHT(298, false)));
    calc.m_tInitiale = "400";
    calc.m_rendement = "80";
    calc.m_deltaH = "-1.0";
    // Each tab shows what its label names, whatever the field held: DrH°(Ti) on tab 0, DrH° at the reaction
    // temperature on tab 1, DrU°(Ti) on tab 2 (heat capacities used), DrH°(298) on tab 3.
    calc.ChangerOnglet(0, -1, r);
    EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(r.GetDeltaRHT(400, false)));
    calc.ChangerOnglet(1, 0, r);
    EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(r.GetDeltaRHT(298, false)));
    EXPECT_EQ(calc.m_rendement, "100");
    calc.ChangerOnglet(2, 1, r);
    EXPECT_EQ(calc.m_rendement, "80");
    EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(r.GetDeltaRUT(400, false)));
    EXPECT_NE(calc.m_deltaH, FormatNombreFixe1(r.GetDeltaRHT(400, false)));
    calc.ChangerOnglet(3, 2, r);
    EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(r.GetDeltaRH()));
    calc.ChangerOnglet(2, 3, r);
    calc.ChangerOnglet(0, 2, r);
    EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(r.GetDeltaRHT(400, false)));
    // A study that cannot be computed shows dashes for its results.
    calc.MarquerNonCalcule();
    EXPECT_EQ(calc.m_tFinale, "---");
    EXPECT_EQ(calc.m_pFinale, "---");
    EXPECT_EQ(calc.m_quantitesFin[5], "---");
}

// The shared field of the four tabs, walked in every order of the four and back to the first: each visit shows
// the value its label names, or the value typed (or the final temperature measured) on that very tab, and the
// tab's results come from what it shows; a walk leaves the page's texts and the reaction as they were. Water
// boils between 298 K and the reaction temperature and the gases' amount changes (dn = -1.5), so that each label
// names another number.
TEST(Calorimetrie, EnthalpyFollowsTabLabel) {
    constexpr double kDeltaRCp = 75.3 - 28.8 - 0.5 * 29.4, kDn = -1.5, kTi = 310, kTr = 500;
    struct Cas {
        const char* nom;
        int onglet;          // where the teacher typed, -1 nowhere
        const char* saisie;  // into the shared field, or the final temperature measured
        bool tFinaleMesuree;
        // H2 unticked on the calorimetry tab and O2 on the self-sustaining one: each tab counts its own boxes.
        bool chauffes;
    };
    const Cas cas[] = {
        {"valeurs des tables", -1, "", false, false},
        {"DrH° tapé sur l'onglet calorimétrie", 0, "-250.5", false, false},
        {"Tf mesurée sur l'onglet calorimétrie", 0, "330.55", true, false},
        {"DrH° tapé sur l'onglet auto-entretenue", 1, "-150", false, false},
        {"DrU° tapé sur l'onglet explosion", 2, "-200", false, false},
        {"DrH°(298) tapé sur l'onglet des données", 3, "-280.25", false, false},
        {"cases Chauffé décochées sur deux onglets", -1, "", false, true},
    };
    const std::array<int, 4> ordre0 = {0, 1, 2, 3};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const bool tape = c.onglet >= 0 && !c.tFinaleMesuree;
        const double deltaRH = c.onglet == 3 ? ParseNombre(c.saisie) : -285.8;
        // Reference: Kirchhoff with DrCp° constant from 298 K plus the latent heat of the water that boils
        // (40.7 kJ/mol); DrU° = DrH° - RT dn at 298 K, carried the same way.
        const auto drhDe = [](double base, double t) {
            return base + (t - 298) * kDeltaRCp / 1000 + (t > 373 ? 40.7 : 0.0);
        };
        const auto drh = [&](double t) { return drhDe(deltaRH, t); };
        const auto dru = [&](double t) { return drh(t) - 8.314 * 298 / 1000 * kDn; };
        // The balances run on a reaction of their own with the amounts of the page.
        CEquilibre reference = Eau();
        CReaction& ref = reference.GetReaction();
        for (int i : {0, 1, 2})
            ref.SetQuantiteInitiale(i, std::array{0.1, 0.05, 0.0}[std::size_t(i)]);
        ref.SetTemperature(kTi);

        CEquilibre e = Eau();
        CReaction& r = e.GetReaction();
        CCalorimetrie calc;
        calc.Initialiser();
        calc.m_tInitiale = "310";
        calc.Ouvrir(r);
        calc.m_quantites = {"0.1", "0.05", "0", "", "", ""};
        calc.m_rendement = "80";
        int precedent = -1;
        const auto montrer = [&](int onglet) {
            calc.ChangerOnglet(onglet, precedent, r);
            calc.Calcule(calc.CauseOnglet(), e);
            precedent = onglet;
        };
        montrer(0);
        EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(drhDe(-285.8, kTi)));
        // The reaction temperature typed on its tab gives its DrH° at once.
        montrer(1);
        calc.m_tReaction = "500";
        calc.Calcule(CCalorimetrie::kCauseTReaction, e);
        EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(drhDe(-285.8, kTr)));
        // One box clicked on a tab, the others as that tab shows them.
        const auto decocher = [&](int onglet, int espece) {
            montrer(onglet);
            const CCalorimetrie::Affichage a = calc.GetAffichage(r);
            std::array<CCalorimetrie::DonneesSaisies, CCalorimetrie::kEspecesAffichees> d;
            for (int i = 0; i < r.GetSize(); ++i) {
                const auto& x = a.especes[std::size_t(i)];
                d[std::size_t(i)] = {x.deltaFH, x.cp, x.lvap, x.cpGaz, x.chauffeCoche && i != espece};
            }
            calc.AppliquerDonnees(r, d);
            calc.Calcule(CCalorimetrie::kCauseDonnees, e);
        };
        if (c.chauffes) {
            decocher(0, 0);
            decocher(1, 1);
        }
        if (c.onglet >= 0) {
            montrer(c.onglet);
            if (c.tFinaleMesuree) {
                calc.m_tFinale = c.saisie;
                calc.Calcule(CCalorimetrie::kCauseTFinale, e);
            } else {
                calc.m_deltaH = c.saisie;
                if (c.onglet == 3) {
                    ASSERT_TRUE(calc.SaisirDeltaH298(r, c.saisie));
                } else {
                    calc.Calcule(CCalorimetrie::kCauseDeltaH, e);
                }
            }
        }

        const auto verifier = [&](int onglet) {
            SCOPED_TRACE("onglet " + std::to_string(onglet));
            const double attendu = std::array{drh(kTi), drh(kTr), dru(kTi), deltaRH}[std::size_t(onglet)];
            double h = attendu;
            // The species' flags stay those of the calorimetry tab; the self-sustaining tab counts its own boxes.
            CReaction bilan(ref);
            if (c.chauffes) {
                bilan.GetAt(0)->SetChauffe(onglet == 1 ? 1 : 0);
                bilan.GetAt(1)->SetChauffe(onglet == 1 ? 0 : 1);
            }
            EXPECT_EQ(r.GetAt(0)->GetChauffe(), c.chauffes ? 0 : 1);
            EXPECT_EQ(r.GetAt(1)->GetChauffe(), 1);
            if (onglet < 3) {
                const CCalorimetrie::Affichage a = calc.GetAffichage(r);
                for (int i : {0, 1})
                    EXPECT_EQ(a.especes[std::size_t(i)].chauffeCoche, bilan.GetAt(i)->GetChauffe() > 0) << i;
            }
            if (tape && c.onglet == onglet) {
                h = ParseNombre(c.saisie);
                EXPECT_EQ(calc.m_deltaH, c.saisie);
            } else if (c.tFinaleMesuree && onglet == 0) {
                double j = 0.0;
                ASSERT_TRUE(bilan.CalcDeltaRH(kTi, ParseNombre(c.saisie), 400, 0.8, j));
                h = j * 0.001;
                EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(h));
            } else {
                EXPECT_EQ(calc.m_deltaH, FormatNombreFixe1(attendu));
            }
            EXPECT_NEAR(calc.GetDeltaH(), h, 1e-9);
            const std::array<std::string, 4> libelles = {"DrH°(310) = ", "DrH°(500) = ", "DrU°(310) = ", "DrH°(298) = "};
            EXPECT_EQ(calc.GetLibelleDeltaH(), libelles[std::size_t(onglet)]);
            EXPECT_EQ(calc.m_deltaCp, FormatNombreFixe1(onglet == 2 ? kDeltaRCp - 8.314 * kDn : kDeltaRCp));
            EXPECT_EQ(calc.m_rendement, onglet == 1 ? "100" : "80");
            double tf = 0.0, pf = 0.0;
            switch (onglet) {
            case 0:
                if (c.tFinaleMesuree) {
                    EXPECT_EQ(calc.m_tFinale, c.saisie);
                } else {
                    ASSERT_TRUE(bilan.CalcTemperatureFinale(h, kTi, 400, 0.8, tf));
                    EXPECT_EQ(calc.m_tFinale, FormatNombreFixe1(tf));
                }
                break;
            case 1:
                ASSERT_TRUE(bilan.CalcAutoEntretenue(h, kTi, 400, tf));
                EXPECT_EQ(calc.m_tFinale, FormatNombreFixe1(tf));
                break;
            case 2: {
                CReaction bombe(bilan);
                bombe.SetPression(1.0);
                bombe.SetVolume(0.0);
                ASSERT_TRUE(bombe.CalcExplosion(h, kTi, 400, 0.8, tf, pf));
                EXPECT_EQ(calc.m_tFinale, FormatNombreFixe1(tf));
                EXPECT_EQ(calc.m_pFinale, FormatNombreFixe1(pf));
                break;
            }
            default: EXPECT_EQ(calc.m_tFinale, "---");
            }
            if (onglet != 2) {
                EXPECT_EQ(calc.m_pFinale, "---");
            }
        };

        std::array<int, 4> ordre = ordre0;
        do {
            SCOPED_TRACE(std::to_string(ordre[0]) + std::to_string(ordre[1]) + std::to_string(ordre[2]) +
                         std::to_string(ordre[3]));
            montrer(ordre[0]);
            const std::vector<std::string> textes = calc.Textes();
            const std::vector<unsigned char> reaction = ArchiveBytes(r);
            for (int onglet : {ordre[1], ordre[2], ordre[3], ordre[0]}) {
                montrer(onglet);
                verifier(onglet);
            }
            EXPECT_EQ(calc.Textes(), textes);
            EXPECT_EQ(ArchiveBytes(r), reaction);
        } while (std::next_permutation(ordre.begin(), ordre.end()));

        // The page's texts read back show every tab as the page did.
        CCalorimetrie relu;
        relu.Initialiser();
        relu.Ouvrir(r);
        ASSERT_TRUE(relu.Restaurer(calc.Textes()));
        EXPECT_EQ(relu.Textes(), calc.Textes());
        std::swap(relu, calc);
        for (int onglet : {1, 3, 0, 2}) {
            montrer(onglet);
            verifier(onglet);
        }
    }
}

} // namespace

// The page's texts name the rows of species it shows, six of them: a text naming another row (a damaged file's)
// is left out, the others come back.
TEST(Calorimetrie, PageTextsBoundedToTheSixRowsShown) {
    CCalorimetrie calcul;
    EXPECT_TRUE(calcul.Restaurer({"quantite2=0,5", "quantite6=9", "quantite99999999999=1", "quantiteFin5=2",
                                  "quantiteFin-1=3", "quantiteInerte=4"}));
    std::vector<std::string> quantites;
    for (const std::string& t : calcul.Textes())
        if (t.rfind("quantite", 0) == 0) quantites.push_back(t);
    EXPECT_EQ(quantites, (std::vector<std::string>{"quantiteInerte=4", "quantite0=", "quantiteFin0=", "quantite1=",
                                                   "quantiteFin1=", "quantite2=0,5", "quantiteFin2=", "quantite3=",
                                                   "quantiteFin3=", "quantite4=", "quantiteFin4=", "quantite5=",
                                                   "quantiteFin5=2"}));
}

// A study's conditions given back to the page's fields: a typed value as typed, a value a computation gave (the
// calibration's capacity, a temperature converted from degrees Celsius) with the digits of the field, never
// its binary noise; the capacity is used whole behind its one decimal. A text kept with its noise shows the same.
TEST(Calorimetrie, ConditionsFieldsShowNoNoise) {
    const double calibree = -200 * 4.18 - 100 * 4.18 * (32.5 - 60) / (32.5 - 20);
    ASSERT_NE(calibree, 83.6);
    const double tiers = 418.0 / 3.0;
    const double kelvins = 31.7 + 273.15;
    ASSERT_NE(kelvins, 304.85);
    struct Cas {
        double capacite, temperature;
        const char* capaciteAffichee;
        const char* temperatureAffichee;
    };
    const Cas cas[] = {
        {250.0, 298.0, "250", "298"},
        {83.6, 293.15, "83.6", "293.15"},
        {0.0123456789, 1234.5678901, "0.0123456789", "1234.5678901"},
        {calibree, kelvins, "83.6", "304.85"},
        {tiers, 1000.0 / 3.0, "139.3", "333.3"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.capaciteAffichee);
        CEquilibre e = Combustion();
        CReaction& r = e.GetReaction();
        r.SetTemperature(c.temperature);
        r.SetConditionsCalorimetrie(c.capacite, c.temperature);
        CCalorimetrie calc;
        calc.Initialiser();
        calc.Ouvrir(r);
        EXPECT_EQ(calc.m_capacite, c.capaciteAffichee);
        EXPECT_EQ(calc.m_tInitiale, c.temperatureAffichee);
        EXPECT_EQ(calc.m_tReaction, c.temperatureAffichee);
        EXPECT_EQ(calc.GetCapacite(), c.capacite);
    }
    CCalorimetrie relu;
    relu.Initialiser();
    EXPECT_TRUE(relu.Restaurer({"capacite=83.600000000000023"}));
    EXPECT_EQ(relu.m_capacite, "83.6");
    EXPECT_EQ(relu.GetCapacite(), 83.600000000000023);
    EXPECT_TRUE(relu.Restaurer({"capacite=83,6"}));
    EXPECT_EQ(relu.m_capacite, "83,6");
}
