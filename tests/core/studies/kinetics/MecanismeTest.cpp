#include "core/studies/kinetics/Mecanisme.h"

#include "core/calculator/CommandBudget.h"
#include "core/calculator/ScriptMessages.h"

#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/PresentateurResultats.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <sstream>
#include <tuple>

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

    // The same beside a fast step, where the implicit solver runs: no step keeps C at or above 0.
    messages.Clear();
    CMecanisme raide = mecanisme({{"A -> B", 1e6}, {"B -> C", -1.0}}, 10.0);
    EXPECT_FALSE(raide.Integrer(10.0));
    EXPECT_EQ(raide.GetEchec(), CMecanisme::Echec::instable);
    EXPECT_TRUE(messages.Contains(CMecanisme::kMessageEchec));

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

// Robertson's problem, solved apart from the study's scheme: the two-stage Radau IIA method (L-stable, order
// 3) with Newton's method on the exact Jacobian, its step set by comparing one step with two half steps
// (extrapolated), at a tolerance a thousand times below what the study is held to.
class ReferenceRobertson {
public:
    using V = std::array<double, 3>;
    static V Vitesses(const V& y) {
        const double r1 = 0.04 * y[0], r2 = 3e7 * y[1] * y[1], r3 = 1e4 * y[1] * y[2];
        return V{-r1 + r3, r1 - r2 - r3, r2};
    }
    // The concentrations at t, which must not be before the last time asked.
    const V& Au(double t) {
        while (m_t < t) {
            const double h = std::min(m_h, t - m_t);
            const V un = pas(m_y, h);
            const V deux = pas(pas(m_y, h / 2), h / 2);
            double erreur = 0.0;
            for (int i = 0; i < 3; ++i)
                erreur = std::max(erreur, std::fabs(deux[i] - un[i]) / 7.0 / (1e-12 * std::fabs(deux[i]) + 1e-22));
            if (erreur <= 1.0) {
                for (int i = 0; i < 3; ++i) m_y[i] = deux[i] + (deux[i] - un[i]) / 7.0;
                m_t = h == t - m_t ? t : m_t + h;
            }
            m_h = h * std::clamp(0.9 / std::sqrt(std::sqrt(erreur)), 0.2, 3.0);
        }
        return m_y;
    }

private:
    // Stage increments Z1, Z2 of Z_i = h sum_j a_ij f(y + Z_j); the step's end is y + Z2.
    static V pas(const V& y, double h) {
        static constexpr double A[2][2] = {{5.0 / 12.0, -1.0 / 12.0}, {3.0 / 4.0, 1.0 / 4.0}};
        double z[6] = {};
        for (int iteration = 0; iteration < 50; ++iteration) {
            V etage[2], f[2];
            double J[2][3][3];
            for (int s = 0; s < 2; ++s) {
                for (int i = 0; i < 3; ++i) etage[s][i] = y[i] + z[3 * s + i];
                f[s] = Vitesses(etage[s]);
                const double a = 0.04, b = 6e7 * etage[s][1], c = 1e4 * etage[s][2], d = 1e4 * etage[s][1];
                const double js[3][3] = {{-a, c, d}, {a, -b - c, -d}, {0.0, b, 0.0}};
                std::copy(&js[0][0], &js[0][0] + 9, &J[s][0][0]);
            }
            // Newton's step: (I - h A (x) J) dz = -(z - h A (x) f), with the Jacobian of each stage.
            double M[6][7];
            for (int s = 0; s < 2; ++s)
                for (int i = 0; i < 3; ++i) {
                    const int l = 3 * s + i;
                    double g = z[l];
                    for (int r = 0; r < 2; ++r) g -= h * A[s][r] * f[r][i];
                    M[l][6] = -g;
                    for (int r = 0; r < 2; ++r)
                        for (int j = 0; j < 3; ++j)
                            M[l][3 * r + j] = (l == 3 * r + j ? 1.0 : 0.0) - h * A[s][r] * J[r][i][j];
                }
            for (int p = 0; p < 6; ++p) {
                int pivot = p;
                for (int i = p + 1; i < 6; ++i)
                    if (std::fabs(M[i][p]) > std::fabs(M[pivot][p])) pivot = i;
                for (int j = 0; j < 7; ++j) std::swap(M[p][j], M[pivot][j]);
                for (int i = p + 1; i < 6; ++i) {
                    const double q = M[i][p] / M[p][p];
                    for (int j = p; j < 7; ++j) M[i][j] -= q * M[p][j];
                }
            }
            double dz[6];
            double pasNewton = 0.0;
            for (int i = 5; i >= 0; --i) {
                double v = M[i][6];
                for (int j = i + 1; j < 6; ++j) v -= M[i][j] * dz[j];
                dz[i] = v / M[i][i];
                pasNewton = std::max(pasNewton, std::fabs(dz[i]) / (std::fabs(y[i % 3]) + 1e-12));
            }
            for (int i = 0; i < 6; ++i) z[i] += dz[i];
            if (pasNewton < 1e-15) break;
        }
        return V{y[0] + z[3], y[1] + z[4], y[2] + z[5]};
    }
    V m_y{1.0, 0.0, 0.0};
    double m_t = 0.0;
    double m_h = 1e-10;
};

// Robertson's stiff problem at every precision: every row and every point within 1e-6 of the reference, the
// fast transient at the start included.
TEST(Mecanisme, RobertsonStiffProblem) {
    // The reference itself against the published solution at 40 s.
    {
        ReferenceRobertson reference;
        const auto& y = reference.Au(40.0);
        EXPECT_NEAR(y[0], 0.7158270687, 1e-9);
        EXPECT_NEAR(y[1], 9.185534765e-6, 1e-14);
        EXPECT_NEAR(y[2], 0.2841637457, 1e-9);
    }
    const auto ecartRelatif = [](double valeur, double attendu) {
        return std::fabs(valeur - attendu) / std::max(std::fabs(attendu), 1e-300);
    };
    for (int precision = 1; precision <= 10; ++precision) {
        SCOPED_TRACE(precision);
        CMecanisme m = mecanisme({{"A -> B", 0.04}, {"2 B -> B + C", 3e7}, {"B + C -> A + C", 1e4}}, 40.0, precision);
        MessageRecorder messages;
        ASSERT_TRUE(m.Calculer()) << m.GetMessageEchec();
        EXPECT_TRUE(messages.Messages().empty());
        const int intervalles = CMecanisme::GetNbIntervalles(precision);
        ASSERT_EQ(m.GetNbLignes(), intervalles + 1);
        ReferenceRobertson reference;
        double pire = 0.0;
        int lignePire = -1;
        for (int r = 0; r < m.GetNbLignes(); ++r) {
            // Row times are the run's own fractions of its time, whatever steps the run took between them.
            ASSERT_EQ(m.GetTemps(r), 40.0 * (r / static_cast<double>(intervalles))) << r;
            const auto& attendu = reference.Au(m.GetTemps(r));
            for (int i = 0; i < 3; ++i)
                if (const double e = r == 0 ? std::fabs(m.GetConcentration(r, i) - attendu[static_cast<std::size_t>(i)])
                                            : ecartRelatif(m.GetConcentration(r, i), attendu[static_cast<std::size_t>(i)]);
                    e > pire) {
                    pire = e;
                    lignePire = r;
                }
            // Mass is kept whatever the step.
            ASSERT_NEAR(m.GetConcentration(r, 0) + m.GetConcentration(r, 1) + m.GetConcentration(r, 2), 1.0, 1e-9);
        }
        EXPECT_LT(pire, 1e-6) << "t = " << m.GetTemps(lignePire);

        // A point is a run of its own to its time, at the same precision.
        const double temps[] = {0.04, 0.4, 0.8, 4.0, 40.0};
        m.EffacerPoints();
        for (const double t : temps)
            m.AddPointCalcul(t);
        ASSERT_EQ(m.GetNbPoints(), 5);
        ReferenceRobertson points;
        for (int p = 0; p < 5; ++p)
            for (int i = 0; i < 3; ++i)
                EXPECT_LT(ecartRelatif(m.GetConcentrationPoint(p, i), points.Au(temps[p])[static_cast<std::size_t>(i)]),
                          1e-6)
                    << "t = " << temps[p] << ", espèce " << i;
    }
}

// Robertson's problem over the spans a teacher shows, to its steady state: every row within 1e-6 (relative) of
// an outside reference on every species above 1e-12 mol/L, at every precision. A -> B is the only slow step;
// the run takes the implicit solver once the fast steps set in.
TEST(Mecanisme, RobertsonOverLongSpansAgainstAReference) {
    // Reference: tools/gen_robertson.py (Radau IIA, order 5, 1e-13 per step), keyed by span and time fraction.
    std::map<std::tuple<std::string, long, long>, std::array<double, 3>> reference;
    std::ifstream fichier(MOLVARIA_TEST_DATA_DIR "/mecanisme/robertson.txt");
    for (std::string ligne; std::getline(fichier, ligne);) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream champs(ligne);
        std::string duree;
        long p = 0, q = 0;
        std::array<double, 3> y{};
        champs >> duree >> p >> q >> y[0] >> y[1] >> y[2];
        reference[{duree, p, q}] = y;
    }
    ASSERT_GT(reference.size(), 3000u);
    for (const char* duree : {"40", "4e5", "4e7"}) {
        for (int precision = 1; precision <= 10; ++precision) {
            SCOPED_TRACE(std::string(duree) + " s, précision " + std::to_string(precision));
            CMecanisme m = mecanisme({{"A -> B", 0.04}, {"2 B -> B + C", 3e7}, {"B + C -> A + C", 1e4}},
                                     std::stod(duree), precision);
            MessageRecorder messages;
            ASSERT_TRUE(m.Calculer()) << m.GetMessageEchec();
            EXPECT_TRUE(messages.Messages().empty());
            const int intervalles = CMecanisme::GetNbIntervalles(precision);
            ASSERT_EQ(m.GetNbLignes(), intervalles + 1);
            int comparees = 0;
            double pire = 0.0;
            for (long r = 1; r <= intervalles; ++r) {
                const long d = std::gcd(r, static_cast<long>(intervalles));
                const auto attendu = reference.find({duree, r / d, intervalles / d});
                if (attendu == reference.end()) continue;
                ++comparees;
                for (int i = 0; i < 3; ++i) {
                    const double y = attendu->second[static_cast<std::size_t>(i)];
                    if (y > 1e-12) pire = std::max(pire, std::fabs(m.GetConcentration(static_cast<int>(r), i) - y) / y);
                }
                ASSERT_NEAR(m.GetConcentration(static_cast<int>(r), 0) + m.GetConcentration(static_cast<int>(r), 1) +
                                m.GetConcentration(static_cast<int>(r), 2),
                            1.0, 1e-9);
            }
            // Every row up to 1000 intervals; beyond, the first rows and those on the coarser grids.
            EXPECT_GE(comparees, std::min(intervalles, 1000)) << "rows the reference holds";
            EXPECT_LT(pire, 1e-6);
        }
    }
}

// A fast step beside slow ones over a span that would take the explicit scheme millions of steps: the run
// reaches its end without a word. Reference: A -> B -> C follows the Bateman formulas; in A -> B, 2 B -> C the
// first step is on its own, [A] = exp(-t), and A + B + 2 C keeps its start.
TEST(Mecanisme, StiffMechanismsRunToTheirEnd) {
    for (const int precision : {1, 5, 10}) {
        SCOPED_TRACE(precision);
        MessageRecorder messages;
        const double k1 = 1e9, k2 = 1.0;
        CMecanisme bateman = mecanisme({{"A -> B", k1}, {"B -> C", k2}}, 20.0, precision);
        ASSERT_TRUE(bateman.Calculer()) << bateman.GetMessageEchec();
        for (int r = 0; r < bateman.GetNbLignes(); ++r) {
            const double t = bateman.GetTemps(r);
            const double b = k1 / (k1 - k2) * (std::exp(-k2 * t) - std::exp(-k1 * t));
            EXPECT_NEAR(bateman.GetConcentration(r, 1), b, 1e-7 * b + 1e-15) << "t = " << t;
            EXPECT_NEAR(bateman.GetConcentration(r, 2), 1.0 - b - std::exp(-k1 * t), 1e-7) << "t = " << t;
        }

        CMecanisme dimere = mecanisme({{"A -> B", 1.0}, {"2 B -> C", 1e12}}, 1e5, precision);
        ASSERT_TRUE(dimere.Calculer()) << dimere.GetMessageEchec();
        for (int r = 0; r < dimere.GetNbLignes(); ++r) {
            const double t = dimere.GetTemps(r);
            if (std::exp(-t) > 1e-12) {
                EXPECT_NEAR(dimere.GetConcentration(r, 0), std::exp(-t), 1e-7 * std::exp(-t)) << "t = " << t;
            }
            EXPECT_NEAR(dimere.GetConcentration(r, 0) + dimere.GetConcentration(r, 1) + 2 * dimere.GetConcentration(r, 2),
                        1.0, 1e-9)
                << "t = " << t;
        }
        EXPECT_TRUE(messages.Messages().empty());
    }
}

// Every command that runs the mechanism takes the stiff runs in its stride: a family, a surface and the point
// table over Robertson's problem to 4e5 s, each value as the plot's own run gives it.
TEST(Mecanisme, StiffRunsFeedFamiliesSurfacesAndPoints) {
    MessageRecorder messages;
    CMecanisme m = mecanisme({{"A -> B", 0.04}, {"2 B -> B + C", 3e7}, {"B + C -> A + C", 1e4}}, 4e5);
    ASSERT_TRUE(m.Calculer());
    const double b = m.GetConcentration(m.GetNbLignes() - 1, 1);
    const double c = m.GetConcentration(m.GetNbLignes() - 1, 2);
    // Reference: tools/gen_robertson.py at 4e5 s.
    EXPECT_NEAR(b, 1.984994088e-08, 1e-6 * b);

    CDataReseau& reseau = m.GetReseau();
    reseau.SetParametreNombre("k1", 0, 0.02, 0.04, 2);
    reseau.SetValeurs({0.04, 3e7, 1e4, 1.0, 0.0, 0.0});
    reseau.GetDataGraphe()->GetAxeY().SetListeCourbes("1");
    reseau.SetEtat(1);
    ASSERT_EQ(m.CalculerReseau(), 2);
    ASSERT_EQ(reseau.GetNbPoints(1), m.GetNbLignes());
    EXPECT_NEAR(reseau.GetOrdonnee(1, m.GetNbLignes() - 1), b, 1e-3 * b);

    CDataReseau3D& surface = m.GetReseau3D();
    surface.SetGrandeur("C", 5, 2, -1, "");
    surface.SetParametreYNombre("k1", 0, 0.02, 0.04, 2);
    ASSERT_EQ(m.CalculerReseau3D(), 2);
    EXPECT_EQ(surface.GetValeurs().GetElement(m.GetNbLignes() - 1, 1), c);

    m.EffacerPoints();
    m.AddPointCalcul(4e5);
    EXPECT_EQ(m.GetConcentrationPoint(0, 1), b);
    EXPECT_TRUE(messages.Messages().empty());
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

// Collection texts of steps written with "+" between their terms, charges included, read back as they were
// written; a step whose names no "+" separates is named, never read as one species.
TEST(Mecanisme, CollectionTextsStepTermsNeedPlus) {
    CMecanisme m = mecanisme({{"2 A + B -> C", 1.0}, {"Fe3+ + e- -> Fe2+", 2.0}, {"H+ + HO- = H2O", 3.0}});
    CMecanisme lu;
    EXPECT_TRUE(lu.SetReactions(m.GetReactions()).empty());
    EXPECT_EQ(lu.GetReactions(), "2 A + B -> C#Fe3+ + e- -> Fe2+#H+ + HO- -> H2O");
    EXPECT_EQ(lu.GetEtapes().GetEspeces(), m.GetEtapes().GetEspeces());
    EXPECT_EQ(lu.GetEtapes().GetEspeces(),
              (std::vector<std::string>{"A", "B", "C", "Fe3+", "e-", "Fe2+", "H+", "HO-", "H2O"}));

    CMecanisme refuse;
    EXPECT_EQ(refuse.SetReactions("A -> B#X Y -> Z#A + +B -> C"),
              (std::vector<std::string>{CCinetiqueFormelleListe::RefusEtape("X Y -> Z"),
                                        CCinetiqueFormelleListe::RefusEtape("A + +B -> C")}));
    EXPECT_NE(CCinetiqueFormelleListe::RefusEtape("X Y -> Z"), "");
    EXPECT_NE(CCinetiqueFormelleListe::RefusEtape("A + +B -> C"), "");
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
    attendu.bytes(ArchiveBytes(base)).i32(1).f64(3.0);
    attendu.count(1).newClass("CCinetiqueFormelle").i32(1).f64(2.0).text("A -> B").texts({"A", "B"});
    attendu.i32(2).f64(-1).f64(1);
    attendu.i32(1).text("").i32(-1).texts({"A", "B"}).i32(2).f64(1).f64(0).i32(2).f64(0).f64(0);
    attendu.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    EXPECT_EQ(ArchiveBytes(petit), attendu.get());
    golden::expectRoundTrip(m);
    const CMecanisme lu = golden::load<CMecanisme>(ArchiveBytes(m));
    EXPECT_EQ(lu.GetNbLignes(), 21);
    EXPECT_EQ(lu.GetConcentration(20, 1), m.GetConcentration(20, 1));
    EXPECT_EQ(lu.GetEtapes().GetTexteEtape(0), "A -> B");
}

} // namespace
