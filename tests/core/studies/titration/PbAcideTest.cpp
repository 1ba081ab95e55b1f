#include "core/studies/titration/Dosage.h"
#include "core/studies/titration/PbAcide.h"

#include "core/platform/Message.h"
#include "core/species/ProblemTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr double kKe = 1e-14;

// The test's own root finder: the pH where the charge balance changes sign, to 1e-9.
double RacinePH(const std::function<double(double h)>& excesPositif) {
    double bas = -5.0;
    double haut = 19.0;
    while (haut - bas > 1e-9) {
        const double milieu = 0.5 * (bas + haut);
        if (excesPositif(std::pow(10.0, -milieu)) > 0.0)
            bas = milieu;
        else
            haut = milieu;
    }
    return 0.5 * (bas + haut);
}

struct Cas {
    const char* nom;
    int becher;       // compound ids of the test database
    double ca;        // mol/L in the beaker
    int burette;
    double cb;        // mol/L in the burette
    // Positive charges minus negative ones of the mixture for [H+] = h, given the beaker's and the burette's
    // concentrations after mixing.
    std::function<double(double h, double a, double b)> charges;
};

double KaAcetique() { return std::pow(10.0, -4.8); }

} // namespace

TEST(PbAcide, CurvesFollowTheChargeBalance) {
    BaseEspecesTest base;
    const double ka1 = std::pow(10.0, -1.3);
    const double ka2 = std::pow(10.0, -4.3);
    const Cas cas[] = {
        {"HCl by NaOH", 1, 0.1, 2, 0.1, [](double h, double a, double b) { return h + b - kKe / h - a; }},
        {"NaOH by HCl", 2, 0.1, 1, 0.1, [](double h, double a, double b) { return h + a - kKe / h - b; }},
        {"acetic acid by NaOH", 3, 0.1, 2, 0.1,
         [](double h, double a, double b) { return h + b - kKe / h - a * KaAcetique() / (KaAcetique() + h); }},
        {"oxalic acid by NaOH", 6, 0.05, 2, 0.1,
         [&](double h, double a, double b) {
             const double d = h * h + ka1 * h + ka1 * ka2;
             return h + b - kKe / h - a * (ka1 * h + 2 * ka1 * ka2) / d;
         }},
        // 2 mol/L: the first pH lies below 0 and must not be held at 0.
        {"concentrated HCl by NaOH", 1, 2.0, 2, 1.0, [](double h, double a, double b) { return h + b - kKe / h - a; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CDosage d;
        d.SetTypeDosage(kDosageAcide);
        d.SetPrecision(1);
        CSelectionListe becher;
        becher.Add(CSelection(c.becher, 0, c.ca, 0, 0));
        CSelectionListe burette;
        burette.Add(CSelection(c.burette, 0, c.cb, 0, 0));
        d.m_constantes.SetFromSelections(becher, burette, true);
        const double v0 = 10.0;
        const double vMax = 20.0;
        ASSERT_EQ(d.Calcul(0, v0, vMax, becher, burette, false), 1);
        const CResultat& r = d.m_resultat;
        ASSERT_EQ(r.m_nbPoints, 10);
        for (int i = 0; i < r.m_nbPoints; ++i) {
            const double v = 2.0 * (i + 1);
            EXPECT_DOUBLE_EQ(r.GetValue(0, i), v);
            const double a = c.ca * v0 / (v0 + v);
            const double b = c.cb * v / (v0 + v);
            const double attendu = RacinePH([&](double h) { return c.charges(h, a, b); });
            // Bisection to an interval of 0.001, whose centre is taken.
            EXPECT_NEAR(r.GetValue(1, i), attendu, 0.0005) << "V = " << v;
            EXPECT_DOUBLE_EQ(r.GetValue(3, i), std::pow(10.0, -r.GetValue(1, i)));
        }
    }
}

// Every column of a point against the charge balance solved here: the pH within the tolerance of its
// exact root, then each form, [HO-] and the conductivity at that pH from the constants and the molar
// conductivities of the test database (oxalate 7.41 and 4.0 for its first two forms, chromate 8.5).
// Enough points that each search starts from the previous roots on the steep stretches too.
TEST(PbAcide, PointsFollowTheChargeBalanceInEveryColumn) {
    BaseEspecesTest base;
    struct Forme {
        int id;
        int protons;
        double c;
        double lambda;
    };
    struct CasFormes {
        const char* nom;
        int becher;
        double ca;
        int burette;
        double cb;
        // Every form of the mixture at [H+] = h, from the beaker's and the burette's concentrations after mixing.
        std::function<std::vector<Forme>(double h, double a, double b)> formes;
        // Positive charges minus negative ones.
        std::function<double(double h, double a, double b)> charges;
    };
    const double k1 = std::pow(10.0, -4.3), k12 = k1 * std::pow(10.0, -1.3);
    const double kDimere = std::pow(10.0, -6.49 / 2.0);
    const auto oxalate = [=](double h, double a) {
        const double d = 1.0 + h / k1 + h * h / k12;
        return std::array<double, 3>{a / d, a * (h / k1) / d, a * (h * h / k12) / d};
    };
    // 2 u y^2 + y = c for the free chromate y and the dichromate u y^2.
    const auto chromate = [=](double h, double a) {
        const double u = (h / kDimere) * (h / kDimere);
        const double y = 2.0 * a / (1.0 + std::sqrt(1.0 + 8.0 * u * a));
        return std::array<double, 2>{y, u * y * y};
    };
    const CasFormes cas[] = {
        {"oxalic acid by NaOH", 6, 0.05, 2, 0.1,
         [&](double h, double a, double b) {
             const auto f = oxalate(h, a);
             return std::vector<Forme>{{7, 0, b, 5.01}, {40, 0, f[0], 7.41}, {40, 1, f[1], 4.0}, {40, 2, f[2], 0.0}};
         },
         [&](double h, double a, double b) {
             const auto f = oxalate(h, a);
             return h + b - kKe / h - 2.0 * f[0] - f[1];
         }},
        {"sodium chromate by HCl", 11, 0.05, 1, 0.1,
         [&](double h, double a, double b) {
             const auto f = chromate(h, a);
             return std::vector<Forme>{{7, 0, 2.0 * a, 5.01}, {8, 0, b, 7.63}, {33, 0, f[0], 8.5}, {33, 1, f[1], 0.0}};
         },
         [&](double h, double a, double b) {
             const auto f = chromate(h, a);
             return h + 2.0 * a - kKe / h - b - 2.0 * f[0] - 2.0 * f[1];
         }},
    };
    const auto proche = [](double x, double attendu) { return std::fabs(x - attendu) <= 1e-12 * std::fabs(attendu); };
    for (const CasFormes& c : cas) {
        SCOPED_TRACE(c.nom);
        CDosage d;
        d.SetTypeDosage(kDosageAcide);
        d.SetPrecision(4);
        CSelectionListe becher;
        becher.Add(CSelection(c.becher, 0, c.ca, 0, 0));
        CSelectionListe burette;
        burette.Add(CSelection(c.burette, 0, c.cb, 0, 0));
        d.m_constantes.SetFromSelections(becher, burette, true);
        ASSERT_EQ(d.Calcul(0, 10.0, 20.0, becher, burette, false), 1);
        const CResultat& r = d.m_resultat;
        ASSERT_EQ(r.m_nbPoints, 100);
        // From series 5 on, each form of each species of the problem in its order.
        std::map<std::pair<int, int>, int> colonnes;
        const CEspecePbListe& especes = d.GetDataPb().m_especes;
        for (int k = 1, s = 5; k < especes.GetSize(); ++k)
            for (int j = 0; j <= especes.GetAt(k)->m_nbHMax; ++j)
                colonnes[{especes.GetAt(k)->m_id, j}] = s++;
        for (const Forme& f : c.formes(1e-7, 0.01, 0.01))
            ASSERT_EQ(colonnes.count({f.id, f.protons}), 1u) << f.id << " " << f.protons;
        for (int i = 0; i < r.m_nbPoints; ++i) {
            const double v = r.GetValue(0, i);
            SCOPED_TRACE(v);
            const double a = c.ca * 10.0 / (10.0 + v);
            const double b = c.cb * v / (10.0 + v);
            const double pH = r.GetValue(1, i);
            EXPECT_NEAR(pH, RacinePH([&](double h) { return c.charges(h, a, b); }), 0.0005);
            const double h = std::pow(10.0, -pH);
            EXPECT_PRED2(proche, r.GetValue(4, i), kKe / h);
            double conductivite = 34.98 * h + 19.86 * kKe / h;
            for (const Forme& f : c.formes(h, a, b)) {
                EXPECT_PRED2(proche, r.GetValue(colonnes[{f.id, f.protons}], i), f.c) << f.id << " " << f.protons;
                conductivite += f.lambda * f.c;
            }
            EXPECT_PRED2(proche, r.GetValue(2, i), conductivite);
        }
    }
}

TEST(PbAcide, ConductivityIsTheKohlrauschSumOfTheMixture) {
    BaseEspecesTest base;
    CDosage d;
    d.SetTypeDosage(kDosageAcide);
    d.SetPrecision(1);
    CSelectionListe becher;
    becher.Add(CSelection(1, 0, 0.1, 0, 0));
    CSelectionListe burette;
    burette.Add(CSelection(2, 0, 0.1, 0, 0));
    d.m_constantes.SetFromSelections(becher, burette, true);
    ASSERT_EQ(d.Calcul(0, 10.0, 20.0, becher, burette, false), 1);
    // Molar conductivities of the test database: H+ 34.98, HO- 19.86, Na+ 5.01, Cl- 7.63.
    for (int i = 0; i < d.m_resultat.m_nbPoints; ++i) {
        const double v = d.m_resultat.GetValue(0, i);
        const double pH = d.m_resultat.GetValue(1, i);
        const double sodium = 0.1 * v / (10.0 + v);
        const double chlorure = 0.1 * 10.0 / (10.0 + v);
        const double attendu =
            34.98 * std::pow(10.0, -pH) + 19.86 * std::pow(10.0, pH - 14.0) + 5.01 * sodium + 7.63 * chlorure;
        EXPECT_NEAR(d.m_resultat.GetValue(2, i), attendu, 1e-12) << "V = " << v;
    }
}

// Each search starts from the previous pH: without a margin behind it, a flat curve would drift by up to the
// tolerance at every point.
TEST(PbAcide, PointsAndFlatCurvesWithoutDrift) {
    BaseEspecesTest base;
    struct Cas {
        int precision;
        int points;
    };
    // The volumes are i x Vmax / b: the last one is the burette's volume, never beyond it.
    for (const auto& c : {Cas{1, 10}, Cas{6, 200}, Cas{10, 1000}}) {
        CEspecePbListe especes;
        CEspecePb proton(*base.m_base.GetEspeceById(1));
        especes.Add(proton);
        CPbAcide eau(1);
        eau.SetProbleme(0.0, 20.0, vecteur(1), vecteur(1), especes, 0);  // V0 0 taken as 10 mL
        CSimulation simulation;
        simulation.SetPrecision(c.precision);
        CResultat r;
        r.Init(0, 2, 1, 1, 0, 0, 10.0);
        eau.Calcul(r, simulation);
        ASSERT_EQ(r.m_nbPoints, c.points);
        EXPECT_EQ(r.GetValue(0, r.m_nbPoints - 1), 20.0);
        for (int i = 0; i < r.m_nbPoints; ++i)
            EXPECT_NEAR(r.GetValue(1, i), 7.0, 0.0005);
    }
}

// The exact root of the proton balance, for a mixture of a monoacid, a diacid and a condensing base with
// an excess of protons titrated by hydroxide, against the balance written here from the acidity constants.
TEST(PbAcide, ExactRootOfTheProtonBalance) {
    BaseEspecesTest base;
    CEspecePbListe especes;
    CEspecePb proton(*base.m_base.GetEspeceById(1));
    proton.m_quantiteBecher = 2.5e-3; // mol in 10 mL
    proton.m_concentrationBurette = -0.2;
    especes.Add(proton);
    for (const int id : {17, 40, 33}) {
        const CDataEspece* espece = base.m_base.GetEspeceById(id);
        ASSERT_NE(espece, nullptr) << id;
        especes.Add(CEspecePb(*espece));
    }
    ASSERT_EQ(especes.GetAt(3)->m_typeProbleme, 2);
    vecteur becher(4), burette(4);
    becher.GetElement(1) = 0.05;
    becher.GetElement(2) = 0.02;
    becher.GetElement(3) = 0.01;
    CPbAcide pb(4);
    pb.SetProbleme(10.0, 30.0, becher, burette, especes, 0);

    const double ka = std::pow(10.0, -4.8), k1 = std::pow(10.0, -4.3), k12 = k1 * std::pow(10.0, -1.3);
    const double kDimere = std::pow(10.0, -6.49 / 2.0);
    for (const double v : {0.0, 2.0, 7.5, 12.5, 13.0, 16.0, 30.0}) {
        SCOPED_TRACE(v);
        const double dilution = 10.0 / (10.0 + v);
        const double a = 0.05 * dilution, o = 0.02 * dilution, c = 0.01 * dilution;
        const double cible = (0.25 * dilution) - 0.2 * v / (10.0 + v);
        const double attendu = RacinePH([&](double h) {
            const double dOx = 1.0 + h / k1 + h * h / k12;
            const double u = (h / kDimere) * (h / kDimere);
            const double y = (std::sqrt(1.0 + 8.0 * c * u) - 1.0) / (4.0 * u);
            return h - kKe / h + a * (h / ka) / (1.0 + h / ka) + o * (h / k1 + 2.0 * h * h / k12) / dOx +
                   2.0 * u * y * y - cible;
        });
        pb.Melange(v);
        EXPECT_NEAR(pb.RacinePH(v, CPbAcide::kPHMin, CPbAcide::kPHMax, 7.0), attendu, 1e-8);
        // From a start far from the root, and inside a bracket that holds it.
        EXPECT_NEAR(pb.RacinePH(v, attendu - 0.3, CPbAcide::kPHMax, 16.9), attendu, 1e-8);
        // From the root itself, where Newton's step is below the last digit, and from either end of the
        // bracket, which is then the only point of it evaluated before the root.
        EXPECT_NEAR(pb.RacinePH(v, attendu - 0.3, CPbAcide::kPHMax, attendu), attendu, 1e-8);
        EXPECT_NEAR(pb.RacinePH(v, attendu - 0.3, attendu + 0.3, attendu - 0.3), attendu, 1e-8);
        EXPECT_NEAR(pb.RacinePH(v, attendu - 0.3, attendu + 0.3, attendu + 0.3), attendu, 1e-8);
        EXPECT_NEAR(pb.CalculPH(v, 0.0, true), attendu, 0.0005);
        // A bracket beyond the root gives its nearer end.
        EXPECT_EQ(pb.RacinePH(v, attendu + 0.1, CPbAcide::kPHMax, 12.0), -HUGE_VAL);
        EXPECT_EQ(pb.RacinePH(v, CPbAcide::kPHMin, attendu - 0.1, 2.0), HUGE_VAL);
        EXPECT_EQ(pb.RacinePH(v, attendu + 0.1, attendu + 2.0, attendu + 0.1), -HUGE_VAL);
        EXPECT_EQ(pb.RacinePH(v, attendu - 2.0, attendu - 0.1, attendu - 0.1), HUGE_VAL);
    }
}

TEST(Dosage, CheckOfTheEnteredData) {
    BaseEspecesTest base;
    MessageRecorder messages;
    CSelectionListe becher;
    becher.Add(CSelection(1, 3, 12.0, 0.1, 0));  // 12 mL of a 0.1 mol/L solution
    CSelectionListe burette;
    burette.Add(CSelection(2, 2, 0.001, 0, 0));  // an amount in mol
    EXPECT_FALSE(VerifieDonneesDosage(0.0, 0.0, becher, burette));
    ASSERT_EQ(messages.Texts().size(), 4u);
    EXPECT_EQ(messages.Texts()[0], "Le volume du bécher doit, quand même, être positif !");
    EXPECT_EQ(messages.Texts()[1], "Le volume de la burette doit, quant même, être positif !");
    EXPECT_EQ(messages.Texts()[3],
              "Il faut indiquer les concentrations des espèces dans la burette, non leur quantité de matière");
    messages.Clear();
    CSelectionListe correcte;
    correcte.Add(CSelection(2, 0, 0.1, 0, 0));
    EXPECT_FALSE(VerifieDonneesDosage(10.0, 25.0, becher, correcte));
    EXPECT_EQ(messages.Texts().size(), 1u);
    messages.Clear();
    EXPECT_TRUE(VerifieDonneesDosage(12.0, 25.0, becher, correcte));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(Dosage, ProblemOnlyPreparesTheResultsWithoutPoints) {
    BaseEspecesTest base;
    CDosage d;
    d.SetTypeDosage(kDosageAcide);
    CSelectionListe becher;
    becher.Add(CSelection(1, 2, 0.001, 0, 0));  // 1 mmol in 10 mL
    CSelectionListe burette;
    burette.Add(CSelection(2, 0, 0.1, 0, 0));
    d.m_constantes.SetFromSelections(becher, burette, true);
    EXPECT_EQ(d.Calcul(0, 10.0, 20.0, becher, burette, true), 0);
    EXPECT_EQ(d.m_resultat.m_nbPoints, 0);
    EXPECT_GT(d.m_resultat.GetNbSeries(), 3);
    EXPECT_DOUBLE_EQ(d.GetConcentrationsBecher().GetElement(0), 0.1);
    EXPECT_EQ(d.m_volumeBurette, 20.0);
}
