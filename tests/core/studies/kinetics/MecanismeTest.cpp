#include "core/studies/kinetics/Mecanisme.h"

#include "core/calculator/CommandBudget.h"
#include "core/calculator/ScriptMessages.h"

#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/Message.h"
#include "core/simulation/PresentateurResultats.h"

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

CMecanisme mecanisme(const std::vector<std::pair<std::string, double>>& etapes, double tmax = 10.0,
                     int precision = 5) {
    CMecanisme m;
    for (const auto& [texte, k] : etapes)
        EXPECT_EQ(m.GetEtapes().AddEtape(texte, "1"), 0) << texte;
    m.GetEtapes().UpdateEspeces();
    for (std::size_t i = 0; i < etapes.size(); ++i)
        m.GetEtapes().SetConstante(static_cast<int>(i), etapes[i].second);
    m.SetTMax(tmax);
    m.SetPrecision(precision);
    return m;
}

// The largest deviation from the reference over every output row, and the worst mass balance defect.
double ecartMax(const CMecanisme& m, int espece, const std::function<double(double)>& reference) {
    double ecart = 0.0;
    for (int r = 0; r < m.GetNbLignes(); ++r)
        ecart = std::max(ecart, std::fabs(m.GetConcentration(r, espece) - reference(m.GetTemps(r))));
    return ecart;
}

TEST(Mecanisme, ResetAndStepChoice) {
    CMecanisme m;
    EXPECT_EQ(m.GetType(), kTypeMecanisme);
    EXPECT_EQ(m.GetTMax(), 10.0);
    EXPECT_EQ(m.GetPrecision(), 5);
    const int attendus[] = {100, 20, 50, 100, 150, 200, 500, 1000, 2000, 5000, 10000, 100};
    for (int p = 0; p <= 11; ++p)
        EXPECT_EQ(CMecanisme::GetNbIntervalles(p), attendus[p]) << p;

    // k = 1: h = 10/200 is not above 0.1, one sub-step; k = 1000: 0.05 halved nine times (m = 512).
    CMecanisme lent = mecanisme({{"A -> B", 1.0}});
    ASSERT_TRUE(lent.Calculer());
    EXPECT_EQ(lent.GetNbLignes(), 201);
    EXPECT_DOUBLE_EQ(lent.GetTemps(200), 10.0);
    EXPECT_EQ(lent.GetEtapesParPasse(), 20);
    CMecanisme rapide = mecanisme({{"A -> B", 1000.0}});
    ASSERT_TRUE(rapide.Calculer());
    EXPECT_EQ(rapide.GetEtapesParPasse(), 200 * 512 / 10);
}

// Reference: the integrated rate laws of first and second order, and of A + B -> C with unequal starts,
// [A] = (a0 - b0) / (1 - (b0/a0) exp(-(a0 - b0) k t)). The Runge-Kutta error at k.h = 0.05 is about
// (k h)^4 / 120 per unit time: far below 1e-6.
TEST(Mecanisme, SimpleOrdersAgainstIntegratedLaws) {
    CMecanisme premier = mecanisme({{"A -> B", 1.0}});
    ASSERT_TRUE(premier.Calculer());
    EXPECT_LT(ecartMax(premier, 0, [](double t) { return std::exp(-t); }), 1e-6);
    for (int r = 0; r < premier.GetNbLignes(); ++r)
        EXPECT_NEAR(premier.GetConcentration(r, 0) + premier.GetConcentration(r, 1), 1.0, 1e-12);

    // 2 A -> B and A + A -> B: the same law of mass action, d[A]/dt = -2 k [A]^2.
    for (const char* texte : {"2 A -> B", "A + A -> B"}) {
        SCOPED_TRACE(texte);
        CMecanisme second = mecanisme({{texte, 0.5}});
        EXPECT_EQ(second.GetEtapes().GetConcentrationInitiale(0), texte[0] == '2' ? 2.0 : 1.0);
        second.GetEtapes().SetConcentrationInitiale(0, 1.0, false);
        ASSERT_TRUE(second.Calculer());
        EXPECT_LT(ecartMax(second, 0, [](double t) { return 1.0 / (1.0 + 2 * 0.5 * t); }), 1e-6);
        for (int r = 0; r < second.GetNbLignes(); ++r)
            EXPECT_NEAR(second.GetConcentration(r, 0) + 2 * second.GetConcentration(r, 1), 1.0, 1e-12);
    }

    CMecanisme croise = mecanisme({{"A + B -> C", 0.3}});
    croise.GetEtapes().SetConcentrationInitiale(0, 1.0, false);
    croise.GetEtapes().SetConcentrationInitiale(1, 0.4, false);
    ASSERT_TRUE(croise.Calculer());
    const double a0 = 1.0, b0 = 0.4, k = 0.3;
    EXPECT_LT(ecartMax(croise, 0,
                       [&](double t) { return (a0 - b0) / (1.0 - (b0 / a0) * std::exp(-(a0 - b0) * k * t)); }),
              1e-6);
}

// Reference: A <=> B relaxes to [A] = (k2 + k1 exp(-(k1 + k2) t)) / (k1 + k2), the Runge-Kutta error at
// (k1 + k2) h = 0.15 being near 1e-6; A -> B -> C follows the Bateman formulas.
TEST(Mecanisme, EquilibriumAndConsecutiveSteps) {
    CMecanisme equilibre = mecanisme({{"A -> B", 2.0}, {"B -> A", 1.0}});
    ASSERT_TRUE(equilibre.Calculer());
    EXPECT_LT(ecartMax(equilibre, 0, [](double t) { return (1.0 + 2.0 * std::exp(-3.0 * t)) / 3.0; }), 1e-5);
    EXPECT_NEAR(equilibre.GetConcentrationsCourantes()[1], 2.0 / 3.0, 1e-9);

    struct Cas {
        double k1, k2, tmax;
    };
    for (const Cas& c : {Cas{1.0, 3.0, 5.0}, Cas{1.0, 0.5, 10.0}}) {
        SCOPED_TRACE(c.k2);
        const double k1 = c.k1, k2 = c.k2;
        CMecanisme bateman = mecanisme({{"A -> B", k1}, {"B -> C", k2}}, c.tmax, 7);
        ASSERT_TRUE(bateman.Calculer());
        ASSERT_EQ(bateman.GetNbLignes(), 1001);
        EXPECT_LT(ecartMax(bateman, 0, [&](double t) { return std::exp(-k1 * t); }), 1e-7);
        EXPECT_LT(ecartMax(bateman, 1,
                           [&](double t) { return k1 / (k2 - k1) * (std::exp(-k1 * t) - std::exp(-k2 * t)); }),
                  1e-7);
        EXPECT_LT(ecartMax(bateman, 2,
                           [&](double t) {
                               return 1.0 - (k2 * std::exp(-k1 * t) - k1 * std::exp(-k2 * t)) / (k2 - k1);
                           }),
                  1e-7);
    }

    // One fast step among slow ones: the step follows the fastest time constant and the run holds.
    MessageRecorder messages;
    CMecanisme raide = mecanisme({{"A -> B", 1.0}, {"B -> C", 1e4}});
    ASSERT_TRUE(raide.Calculer());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_LT(ecartMax(raide, 2, [&](double t) {
                  return 1.0 - (1e4 * std::exp(-t) - std::exp(-1e4 * t)) / (1e4 - 1.0);
              }),
              1e-6);
}

// Reference: [C] fixed at 0.5 makes A + C -> B a first-order decay of rate constant 0.5 k.
TEST(Mecanisme, ConstantSpeciesGivePseudoFirstOrder) {
    CMecanisme m = mecanisme({{"A + C -> B", 2.0}});
    ASSERT_EQ(m.GetEtapes().GetNomEspece(1), "C");
    m.GetEtapes().SetConcentrationInitiale(1, 0.5, true);
    ASSERT_TRUE(m.Calculer());
    for (int r = 0; r < m.GetNbLignes(); ++r)
        ASSERT_EQ(m.GetConcentration(r, 1), 0.5);
    EXPECT_LT(ecartMax(m, 0, [](double t) { return std::exp(-t); }), 1e-6);
}

// Reference: the test's own Runge-Kutta run at a step a hundred times finer, on five steps over six species
// with constants from 0.1 to 100.
TEST(Mecanisme, StiffMechanismAgainstAFineRun) {
    CMecanisme m = mecanisme({{"A -> B", 100.0}, {"B + C -> D", 10.0}, {"D -> E", 1.0}, {"E -> F", 0.1}, {"2 F -> A", 5.0}},
                             2.0, 5);
    m.GetEtapes().SetConcentrationInitiale(2, 1.0, false);
    ASSERT_TRUE(m.Calculer());
    const auto f = [](const std::array<double, 6>& y) {
        const double r1 = 100 * y[0], r2 = 10 * y[1] * y[2], r3 = y[3], r4 = 0.1 * y[4], r5 = 5 * y[5] * y[5];
        return std::array<double, 6>{-r1 + r5, r1 - r2, -r2, r2 - r3, r3 - r4, r4 - 2 * r5};
    };
    std::array<double, 6> y{1, 0, 1, 0, 0, 0};
    const int pas = 200 * 100 * 16;
    const double h = 2.0 / pas;
    for (int s = 0; s < pas; ++s) {
        const auto a = f(y);
        std::array<double, 6> t{};
        for (int i = 0; i < 6; ++i) t[i] = y[i] + h / 2 * a[i];
        const auto b = f(t);
        for (int i = 0; i < 6; ++i) t[i] = y[i] + h / 2 * b[i];
        const auto c = f(t);
        for (int i = 0; i < 6; ++i) t[i] = y[i] + h * c[i];
        const auto d = f(t);
        for (int i = 0; i < 6; ++i) y[i] += h / 6 * (a[i] + 2 * b[i] + 2 * c[i] + d[i]);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(m.GetConcentration(m.GetNbLignes() - 1, i), y[static_cast<std::size_t>(i)], 1e-8) << i;
}

TEST(Mecanisme, FailuresSayWhy) {
    MessageRecorder messages;
    CMecanisme vide;
    EXPECT_FALSE(vide.Integrer(1.0));
    EXPECT_EQ(vide.GetEchec(), CMecanisme::Echec::sansEtape);

    CMecanisme m = mecanisme({{"A -> B", 1.0}});
    EXPECT_FALSE(m.Integrer(0.0));
    EXPECT_EQ(m.GetEchec(), CMecanisme::Echec::tempsNul);
    EXPECT_EQ(m.GetNbLignes(), 0) << "nothing changes";

    CMecanisme negatif = mecanisme({{"A -> B", -1.0}});
    EXPECT_FALSE(negatif.Integrer(1.0));
    EXPECT_EQ(negatif.GetEchec(), CMecanisme::Echec::sansConstante);
    EXPECT_EQ(negatif.GetConcentrationsCourantes(), (std::vector<double>{0.0, 0.0}));
    EXPECT_FALSE(negatif.GetMessageEchec().empty());
    EXPECT_TRUE(messages.Messages().empty());

    // A negative constant on a second step drives B below 0 whatever the step: every attempt fails.
    CMecanisme instable = mecanisme({{"A -> B", 1.0}, {"B -> C", -50.0}});
    EXPECT_FALSE(instable.Integrer(10.0));
    EXPECT_EQ(instable.GetEchec(), CMecanisme::Echec::instable);
    EXPECT_TRUE(messages.Contains(CMecanisme::kMessageEchec));

    // A time span so long against the fast step that the step count passes the bound: refused at once,
    // naming the step, since no precision can help.
    const auto contient = [&](const std::string& morceau) {
        for (const auto& [texte, genre] : messages.Messages())
            if (texte.find(morceau) != std::string::npos) return true;
        return false;
    };
    messages.Clear();
    CMecanisme enorme = mecanisme({{"B -> C", 1.0}, {"A -> B", 1e9}}, 1e6, 10);
    EXPECT_FALSE(enorme.Integrer(1e6));
    EXPECT_EQ(enorme.GetEchec(), CMecanisme::Echec::tropRapide);
    EXPECT_EQ(enorme.GetEtapeRapide(), 1);
    EXPECT_FALSE(messages.Contains(CMecanisme::kMessageEchec));
    EXPECT_TRUE(contient("« A -> B » est trop rapide"));

    // The same refusal when the bound is passed only once a fast step's rate has built up along the run.
    messages.Clear();
    CMecanisme tardif = mecanisme({{"A -> B", 1.0}, {"B + B -> C", 1e12}}, 1e5, 10);
    EXPECT_FALSE(tardif.Integrer(1e5));
    EXPECT_EQ(tardif.GetEchec(), CMecanisme::Echec::tropRapide);
    EXPECT_TRUE(contient("« B + B -> C » est trop rapide"));

    // Esc (or the time budget) stops a long run with the budget's message.
    messages.Clear();
    CommandLimits limites = GetCommandLimits();
    limites.progressEvery = std::chrono::milliseconds(0);
    const CommandLimits anciennes = SetCommandLimits(limites);
    const CommandInterruptPoll ancien = SetCommandInterruptPoll([] { return true; });
    CMecanisme long_ = mecanisme({{"A -> B", 5e5}}, 10.0, 10);
    EXPECT_FALSE(long_.Calculer());
    SetCommandInterruptPoll(ancien);
    SetCommandLimits(anciennes);
    EXPECT_EQ(long_.GetEchec(), CMecanisme::Echec::interrompu);
    EXPECT_TRUE(messages.Contains(kMsgArretUtilisateur));
}

// Robertson's stiff problem. Reference: the trapezoidal rule (A-stable) with Newton iterations on the
// exact Jacobian, at a step far below the fast time scale, written here apart from the study's scheme.
TEST(Mecanisme, RobertsonStiffProblem) {
    CMecanisme m = mecanisme({{"A -> B", 0.04}, {"2 B -> B + C", 3e7}, {"B + C -> A + C", 1e4}}, 40.0, 7);
    MessageRecorder messages;
    ASSERT_TRUE(m.Calculer()) << m.GetMessageEchec();
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(m.GetNbLignes(), 1001);

    using V = std::array<double, 3>;
    const auto f = [](const V& y) {
        const double r1 = 0.04 * y[0], r2 = 3e7 * y[1] * y[1], r3 = 1e4 * y[1] * y[2];
        return V{-r1 + r3, r1 - r2 - r3, r2};
    };
    V y{1.0, 0.0, 0.0};
    const double h = 1e-4;
    const int parLigne = 400; // rows every 0.04
    std::vector<V> lignes{y};
    for (int r = 1; r <= 1000; ++r) {
        for (int s = 0; s < parLigne; ++s) {
            const V f0 = f(y);
            V z = y;
            for (int it = 0; it < 8; ++it) {
                // G(z) = z - y - h/2 (f(y) + f(z)); Jacobian I - h/2 J(z), solved by elimination.
                const V fz = f(z);
                V g;
                for (int i = 0; i < 3; ++i) g[i] = z[i] - y[i] - h / 2 * (f0[i] + fz[i]);
                const double a = 0.04, b = 6e7 * z[1], c = 1e4 * z[2], d = 1e4 * z[1];
                double J[3][3] = {{-a, c, d}, {a, -b - c, -d}, {0, b, 0}};
                double M[3][4];
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) M[i][j] = (i == j ? 1.0 : 0.0) - h / 2 * J[i][j];
                    M[i][3] = -g[i];
                }
                for (int p = 0; p < 3; ++p)
                    for (int i = p + 1; i < 3; ++i) {
                        const double q = M[i][p] / M[p][p];
                        for (int j = p; j < 4; ++j) M[i][j] -= q * M[p][j];
                    }
                V dz;
                for (int i = 2; i >= 0; --i) {
                    double v = M[i][3];
                    for (int j = i + 1; j < 3; ++j) v -= M[i][j] * dz[j];
                    dz[i] = v / M[i][i];
                }
                for (int i = 0; i < 3; ++i) z[i] += dz[i];
            }
            y = z;
        }
        lignes.push_back(y);
    }
    // Row times are the run's own fractions of its time, whatever steps the run took between them.
    for (int r = 0; r < m.GetNbLignes(); ++r)
        ASSERT_EQ(m.GetTemps(r), 40.0 * (r / 1000.0)) << r;
    for (const int r : {10, 100, 1000}) {
        EXPECT_NEAR(m.GetTemps(r), 0.04 * r, 1e-9);
        for (int i = 0; i < 3; ++i) {
            const double attendu = lignes[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)];
            EXPECT_NEAR(m.GetConcentration(r, i), attendu, 1e-4 * attendu) << "t = " << 0.04 * r << ", espèce " << i;
        }
    }
    // Mass is kept whatever the step.
    for (int r = 0; r < m.GetNbLignes(); ++r)
        ASSERT_NEAR(m.GetConcentration(r, 0) + m.GetConcentration(r, 1) + m.GetConcentration(r, 2), 1.0, 1e-9);
}

TEST(Mecanisme, PointTable) {
    CMecanisme m = mecanisme({{"A -> B", 1.0}});
    m.EffacerPoints();
    // The start of the run is a point: its initial concentrations.
    m.AddPointCalcul(0.0);
    ASSERT_EQ(m.GetNbPoints(), 1);
    const double a0 = m.GetEtapes().GetConcentrationInitiale(0);
    EXPECT_EQ(m.GetConcentrationPoint(0, 0), a0);
    m.AddPointCalcul(1.0);
    m.AddPointCalcul(2.0);
    ASSERT_EQ(m.GetNbPoints(), 3);
    EXPECT_NEAR(m.GetConcentrationPoint(2, 0), a0 * std::exp(-2.0), 1e-7);
    EXPECT_EQ(m.GetConcentrationPoint(3, 0), 0.0);
    m.GetEtapes().SetConstante(0, 2.0);
    m.RecalculerPoints();
    EXPECT_EQ(m.GetConcentrationPoint(0, 0), a0);
    EXPECT_NEAR(m.GetConcentrationPoint(1, 0), a0 * std::exp(-2.0), 1e-7);
    EXPECT_NEAR(m.GetTempsPoint(2), 2.0, 0.0);
}

TEST(Mecanisme, ResultsTable) {
    CMecanisme m = mecanisme({{"A -> B", 1.0}}, 1.0, 1);
    ASSERT_TRUE(m.Calculer());
    std::vector<std::string> vus;
    const auto precedent = SetPresentateurResultats([&](const std::vector<std::string>& t, const matrice&) {
        vus = t;
        return true;
    });
    std::vector<std::string> titres;
    matrice table;
    EXPECT_EQ(m.AfficherResultats(titres, table), 1);
    SetPresentateurResultats(precedent);
    EXPECT_EQ(titres, (std::vector<std::string>{"t", "A", "B"}));
    EXPECT_EQ(vus, titres);
    ASSERT_EQ(table.GetNbLignes(), 21);
    EXPECT_EQ(table.GetElement(20, 0), m.GetTemps(20));
    EXPECT_EQ(table.GetElement(20, 2), m.GetConcentration(20, 1));
}

TEST(Mecanisme, CollectionTexts) {
    CMecanisme m = mecanisme({{"2 A -> B", 1.23456}, {"B -> C", 0.000123456}});
    m.GetEtapes().SetConcentrationInitiale(1, 0.5, true);
    EXPECT_EQ(m.GetReactions(), "2 A -> B#B -> C");
    // Written so that they read back whole, not cut to three digits.
    EXPECT_EQ(m.GetConstantes(), "1.23456#0.000123456");
    EXPECT_EQ(m.GetConcentrations(), "2.000#0.500#0.000");

    // The loader's order: reactions, concentrations, tmax, constants.
    CMecanisme lu;
    lu.SetReactions(m.GetReactions());
    EXPECT_EQ(lu.GetEtapes().GetConstante(1), 1.0);
    lu.SetConcentrations("1#2");
    EXPECT_EQ(lu.GetEtapes().GetConcentrationInitiale(1), 0.0) << "a wrong count changes nothing";
    lu.SetConcentrations(m.GetConcentrations());
    lu.SetConstantes("1,5#x#3#4");
    EXPECT_EQ(lu.GetReactions(), m.GetReactions());
    EXPECT_EQ(lu.GetEtapes().GetConcentrationInitiale(1), 0.5);
    EXPECT_FALSE(lu.GetEtapes().IsConcentrationConstante(1));
    EXPECT_EQ(lu.GetEtapes().GetConstante(0), 1.5);
    EXPECT_EQ(lu.GetEtapes().GetConstante(1), 1.0) << "a field that does not parse is skipped";

    // A "#" inside a step would split the record: it enters as its look-alike.
    CMecanisme diese;
    diese.GetEtapes().AddEtape("A# -> B", "1");
    EXPECT_EQ(diese.GetReactions().find('#'), std::string::npos);
}

TEST(Mecanisme, CopyAndArchive) {
    CMecanisme m = mecanisme({{"A -> B", 2.0}}, 1.0, 1);
    m.SetNom("essai");
    ASSERT_TRUE(m.Calculer());
    m.AddPointCalcul(0.5);
    const CMecanisme copie(m);
    EXPECT_EQ(copie.GetType(), kTypeMecanisme);
    EXPECT_EQ(copie.GetNbLignes(), 21);
    EXPECT_EQ(copie.GetNbPoints(), 1);

    CMecanisme petit = mecanisme({{"A -> B", 2.0}}, 3.0);
    CSimulation base(petit);
    golden::Builder attendu;
    attendu.bytes(golden::store(base)).i32(1).f64(3.0);
    attendu.count(1).newClass("CCinetiqueFormelle").i32(1).f64(2.0).text("A -> B").texts({"A", "B"});
    attendu.i32(2).f64(-1).f64(1);
    attendu.i32(1).text("").i32(-1).texts({"A", "B"}).i32(2).f64(1).f64(0).i32(2).f64(0).f64(0);
    attendu.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    EXPECT_EQ(golden::store(petit), attendu.get());
    golden::expectRoundTrip(m);
    const CMecanisme lu = golden::load<CMecanisme>(golden::store(m));
    EXPECT_EQ(lu.GetNbLignes(), 21);
    EXPECT_EQ(lu.GetConcentration(20, 1), m.GetConcentration(20, 1));
    EXPECT_EQ(lu.GetEtapes().GetTexteEtape(0), "A -> B");
}

} // namespace
