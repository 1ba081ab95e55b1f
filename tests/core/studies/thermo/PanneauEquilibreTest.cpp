#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/thermo/equilibrium/PanneauEquilibre.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr double kR = 8.314;
constexpr double kRL = 0.08314;

// K at T with heat capacities neglected, from DfH° (kJ/mol) and S° (J/(K.mol)) of the shipped rows
// (data/main/030-thermo.sql), products minus reactants.
struct Terme {
    double nu, h, s;
};
double KReference(std::initializer_list<Terme> termes, double t) {
    double dh = 0.0, ds = 0.0;
    for (const auto& x : termes) {
        dh += x.nu * x.h * 1000.0;
        ds += x.nu * x.s;
    }
    return std::exp(-(dh - t * ds) / (kR * t));
}
const Terme kN2O4{-1, 11.111, 304.451};
const Terme kNO2{2, 34.193, 240.171};

class PanneauEquilibre : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(CheminBaseMolvaria(), true);
        SetMainDatabase(&m_db);
    }
    void TearDown() override { SetMainDatabase(nullptr); }
    CEquilibre Etude(const std::string& equation) {
        CEquilibre e;
        e.SetReaction(equation);
        e.GetReaction().InitThermo();
        return e;
    }
    CDaoDatabase m_db;
};

TEST_F(PanneauEquilibre, DinitrogenTetroxideAtConstantPressureAndVolume) {
    struct Cas {
        const char* nom;
        bool pressionConstante;
        double t, p, v;
    };
    const Cas cas[] = {
        {"P = 1 bar, 350 K", true, 350.0, 1.0, 1.0},
        {"P = 5 bar, 320 K", true, 320.0, 5.0, 1.0},
        {"V = 10 L, 350 K", false, 350.0, 1.0, 10.0},
        {"V = 50 L, 400 K", false, 400.0, 1.0, 50.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CEquilibre e = Etude("N2O4 = 2 NO2");
        CEntreesPanneau in;
        in.quantites = {1.0, 0.0};
        in.pressionConstante = c.pressionConstante;
        in.t = c.t;
        in.p = c.p;
        in.v = c.v;
        const CResultatsPanneau res = CalculPanneau(e, in);
        ASSERT_EQ(res.etat, EtatPanneau::calcule);
        const double k = KReference({kN2O4, kNO2}, c.t);
        double xi = 0.0;
        if (c.pressionConstante) {
            // Q = 4 xi² P / (1 - xi²) = K.
            xi = std::sqrt(k / (k + 4.0 * c.p));
        } else {
            // p_i = n_i RT/V: 4 a xi² + K xi - K = 0 with a = RT/V.
            const double a = kRL * c.t / c.v;
            xi = (-k + std::sqrt(k * k + 16.0 * a * k)) / (8.0 * a);
        }
        // Tolerance: the bisection's 1e-7 of the extent range.
        EXPECT_NEAR(e.GetReaction().GetAvancementEquilibre(), xi, 1e-6);
        EXPECT_EQ(res.avancement, FormatNombre(e.GetReaction().GetAvancementEquilibre(), 0, 3));
        EXPECT_EQ(res.nEquilibre[0], FormatNombre(1.0 - e.GetReaction().GetAvancementEquilibre(), 0, 3));
        EXPECT_NEAR(std::stod(res.nEquilibre[1]), 2.0 * xi, 2e-3 * 2.0 * xi);
        const double pFinale = c.pressionConstante ? c.p : (1.0 + xi) * kRL * c.t / c.v;
        EXPECT_NEAR(std::stod(res.pFinale), pFinale, 1e-3);
        EXPECT_NEAR(std::stod(res.pPartielles[1]), 2.0 * xi / (1.0 + xi) * pFinale, 1e-3);
        EXPECT_TRUE(res.gaz);
        // No NO2 at the start: the quotient is 0 and the reaction goes forward.
        EXPECT_EQ(res.pi, "0");
        EXPECT_EQ(res.affinite, "+ INFINI");
        EXPECT_EQ(res.sens, SensEvolution::direct);
    }
}

// The panel's amounts are stored with the study: the same inputs give them to the bit, whatever the reaction
// computed before.
TEST_F(PanneauEquilibre, SameInputsGiveTheSameNumbersWhateverCameBefore) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CEntreesPanneau in;
    in.quantites = {1.23456789, 0.0987654};
    in.pressionConstante = true;
    in.t = 345.6789;
    in.p = 1.5432;
    in.v = 1.0;
    ASSERT_EQ(CalculPanneau(e, in).etat, EtatPanneau::calcule);
    const double xi = e.GetReaction().GetAvancementEquilibre();
    const double n0 = e.GetReaction().GetAt(0)->GetNbMoles();
    for (const double t : {300.0, 420.0, 345.6789}) {
        CEntreesPanneau autre = in;
        autre.t = t;
        CalculPanneau(e, autre);
        ASSERT_EQ(CalculPanneau(e, in).etat, EtatPanneau::calcule);
        EXPECT_EQ(e.GetReaction().GetAvancementEquilibre(), xi) << "after T = " << t;
        EXPECT_EQ(e.GetReaction().GetAt(0)->GetNbMoles(), n0) << "after T = " << t;
    }
}

TEST_F(PanneauEquilibre, InertGasLowersPartialPressuresAtConstantPressure) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CEntreesPanneau in;
    in.quantites = {1.0, 0.0};
    in.t = 350.0;
    in.inerte = true;
    in.nInerte = 3.0;
    const CResultatsPanneau res = CalculPanneau(e, in);
    ASSERT_EQ(res.etat, EtatPanneau::calcule);
    // Q = 4 xi² P / ((1 - xi)(1 + xi + ni)) = K: a quadratic in xi.
    const double k = KReference({kN2O4, kNO2}, 350.0);
    const double a = 4.0 + k, b = k * 3.0, cc = -k * 4.0;
    const double xi = (-b + std::sqrt(b * b - 4 * a * cc)) / (2 * a);
    EXPECT_NEAR(e.GetReaction().GetAvancementEquilibre(), xi, 1e-6);
    EXPECT_EQ(res.nInerte, "3.000");
    EXPECT_NEAR(std::stod(res.pInerte), 3.0 / (4.0 + xi), 1e-3);
}

TEST_F(PanneauEquilibre, CalciumCarbonateAtConstantVolume) {
    // n(CO2) = K V / (RT) while CaCO3 remains; 1 mol in 10 L at 1000 K.
    const double t = 1000.0, v = 10.0;
    const double k = KReference({{-1, -1206.6, 91.71}, {1, -634.92, 38.1}, {1, -393.51, 213.787}}, t);
    CEquilibre e = Etude("CaCO3 = CaO + CO2");
    CEntreesPanneau in;
    in.quantites = {1.0, 0.0, 0.0};
    in.pressionConstante = false;
    in.t = t;
    in.v = v;
    const CResultatsPanneau res = CalculPanneau(e, in);
    ASSERT_EQ(res.etat, EtatPanneau::calcule);
    const double n = k * v / (kRL * t);
    ASSERT_LT(n, 1.0);
    EXPECT_NEAR(e.GetReaction().GetNbMoles(2), n, 1e-6);
    EXPECT_TRUE(res.pPartielles[0].empty());
    EXPECT_FALSE(res.pPartielles[2].empty());
    // In 1000 L every CaCO3 goes: a solid at 0 reads "0", its copy gives 0.
    in.v = 1000.0;
    const CResultatsPanneau tout = CalculPanneau(e, in);
    ASSERT_EQ(tout.etat, EtatPanneau::calcule);
    EXPECT_EQ(tout.nEquilibre[0], "0");
    EXPECT_EQ(tout.nCopie[0], 0.0);
    EXPECT_EQ(tout.nEquilibre[2], "1.000");
}

// Under 1 bar the CO2 alone would be at 1 bar, above K at 298 K as at 1100 K: nothing decomposes, and the
// extent the solver gives is its lower bound, -0.0. The panel shows it as the zero it is.
TEST_F(PanneauEquilibre, NoMinusZeroForAnExtentAtItsBound) {
    for (const double t : {298.0, 1100.0}) {
        SCOPED_TRACE(t);
        CEquilibre e = Etude("CaCO3 = CaO + CO2");
        CEntreesPanneau in;
        in.quantites = {1.0, 0.0, 0.0};
        in.t = t;
        const CResultatsPanneau res = CalculPanneau(e, in);
        ASSERT_EQ(res.etat, EtatPanneau::calcule);
        EXPECT_EQ(e.GetReaction().GetAvancementEquilibre(), 0.0);
        EXPECT_EQ(res.avancement, "0.000");
    }
}

TEST_F(PanneauEquilibre, VanishingGasReadsEpsAndCopiesAsZero) {
    CEquilibre e = Etude("2 H2 + O2 = 2 H2O");
    CEntreesPanneau in;
    in.quantites = {2.0, 1.0, 0.0};
    in.t = 500.0;
    const CResultatsPanneau res = CalculPanneau(e, in);
    ASSERT_EQ(res.etat, EtatPanneau::calcule);
    EXPECT_EQ(res.nEquilibre[0], "eps");
    EXPECT_EQ(res.nEquilibre[1], "eps");
    EXPECT_EQ(res.nCopie[0], 0.0);
    EXPECT_EQ(res.nEquilibre[2], "2.000");
}

TEST_F(PanneauEquilibre, RefusedAndUnknownInputs) {
    CEquilibre e = Etude("N2O4 = 2 NO2");
    CEntreesPanneau in;
    in.quantites = {1.0, 0.0};
    in.t = 350.0;
    ASSERT_EQ(CalculPanneau(e, in).etat, EtatPanneau::calcule);
    const double xi = e.GetReaction().GetAvancementEquilibre();
    in.quantites = {1.0, -0.5};
    in.t = 400.0;
    EXPECT_EQ(CalculPanneau(e, in).etat, EtatPanneau::quantiteNegative);
    // The refused inputs left the model as it was.
    EXPECT_EQ(e.GetReaction().GetTemperature(), 350.0);
    EXPECT_EQ(e.GetReaction().GetAvancementEquilibre(), xi);
    // An unknown K(T) computes nothing and every result reads "---".
    e.GetReaction().SetEtat(9, kValeurInconnue);
    in.quantites = {1.0, 0.0};
    const CResultatsPanneau inconnu = CalculPanneau(e, in);
    EXPECT_EQ(inconnu.etat, EtatPanneau::kInconnue);
    EXPECT_EQ(inconnu.nEquilibre[0], "---");
    EXPECT_EQ(inconnu.affinite, "---");
    EXPECT_EQ(inconnu.sens, SensEvolution::inconnu);
    // An empty reaction has nothing to compute.
    CEquilibre vide;
    EXPECT_EQ(CalculPanneau(vide, in).etat, EtatPanneau::kInconnue);
}

TEST(PanneauTextes, AffinityTextsAndDirection) {
    struct Cas {
        double q, k, t;
        const char* pi;
        const char* affinite;
        SensEvolution sens;
    };
    const double t = 400.0;
    // A = RT ln(K/Q): 4 J/mol is beyond the 0.1 % of K that reads "0" but within the ±5 J/mol of no evolution.
    const double qQuatreJoules = 2.0 * std::exp(-4.0 / (kR * t));
    const Cas cas[] = {
        {0.0, 2.0, t, "0", "+ INFINI", SensEvolution::direct},
        {1e-11, 2.0, t, "0", "+ INFINI", SensEvolution::direct},
        {1e10, 2.0, t, "INFINI", "- INFINI", SensEvolution::inverse},
        {2.001, 2.0, t, "2.001", "0", SensEvolution::aucun},
        {qQuatreJoules, 2.0, t, nullptr, nullptr, SensEvolution::aucun},
        {1.0, 2.0, t, "1.000", nullptr, SensEvolution::direct},
        {4.0, 2.0, t, "4.000", nullptr, SensEvolution::inverse},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.q);
        std::string pi, affinite;
        SensEvolution sens = SensEvolution::inconnu;
        TexteAffinite(c.q, c.k, c.t, pi, affinite, sens);
        if (c.pi) {
            EXPECT_EQ(pi, c.pi);
        }
        const std::string attendu =
            c.affinite ? c.affinite : FormatNombreFixe1(kR * c.t * std::log(c.k / c.q) / 1000.0);
        EXPECT_EQ(affinite, attendu);
        EXPECT_EQ(sens, c.sens);
    }
}

TEST(PanneauTextes, EditPairChosenByTemperature) {
    struct Cas {
        double t;
        bool independants;
        bool k, drG, drH, drS;
    };
    const Cas cas[] = {
        {298.0, false, false, false, false, false}, {298.0009, true, false, false, false, false},
        {350.0, true, true, true, false, false},    {350.0, false, true, true, true, true},
        {298.002, false, true, true, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.t);
        const ChoixValeursT choix = ChoixEditsValeurs(c.t, c.independants);
        EXPECT_EQ(choix.k, c.k);
        EXPECT_EQ(choix.drG, c.drG);
        EXPECT_EQ(choix.drH, c.drH);
        EXPECT_EQ(choix.drS, c.drS);
    }
}

} // namespace
