#include "core/numeric/Racines.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every root of f over a range, each in its own bracket and in order; none where there is none. The roots
// of each function are written out (Reference: the factors of each polynomial, or sqrt and exp solved by
// hand).
TEST(Racines, ScanBracketsEveryRoot) {
    struct Cas {
        const char* nom;
        std::function<double(double)> f;
        double debut, fin;
        int pas;
        std::vector<double> racines;
    };
    const Cas cas[] = {
        {"three roots apart", [](double x) { return (x - 1.1) * (x - 2.3) * (x - 3.7); }, 0, 4, 8, {1.1, 2.3, 3.7}},
        {"none", [](double x) { return x * x + 1; }, -3, 3, 10, {}},
        // Both within one step, the samples all of one sign: found by the dip between them.
        {"close pair", [](double x) { return (x - 1.2) * (x - 1.2001); }, 0, 4, 4, {1.2, 1.2001}},
        {"close pair, other sign", [](double x) { return -(x - 2.5) * (x - 2.52); }, 0, 4, 5, {2.5, 2.52}},
        // The dip next to an end of the range has one neighbour only.
        {"close pair at the start", [](double x) { return (x - 0.05) * (x - 0.07); }, 0, 4, 8, {0.05, 0.07}},
        {"close pair at the end", [](double x) { return (x - 3.93) * (x - 3.95); }, 0, 4, 8, {3.93, 3.95}},
        // A sample on a root gives a bracket of that point alone.
        {"root on a sample", [](double x) { return (x - 1.0) * (x - 2.6); }, 0, 4, 4, {1.0, 2.6}},
        {"touching 0 on a sample", [](double x) { return (x - 2.0) * (x - 2.0); }, 0, 4, 4, {2.0}},
        // Where f cannot be computed no bracket crosses.
        {"NaN below 1", [](double x) { return x < 1.0 ? kNaN : std::log(x) - 0.5; }, 0, 4, 7, {std::exp(0.5)}},
        {"steep", [](double x) { return std::exp(40.0 * x) - 5.0; }, -1, 1, 3, {std::log(5.0) / 40.0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<EncadrementRacine> e = EncadreRacines(c.f, c.debut, c.fin, c.pas);
        ASSERT_EQ(e.size(), c.racines.size());
        for (std::size_t i = 0; i < e.size(); ++i) {
            SCOPED_TRACE(i);
            const double r = c.racines[i];
            EXPECT_LE(e[i].a.x, r + 1e-12);
            EXPECT_GE(e[i].b.x, r - 1e-12);
            EXPECT_EQ(e[i].a.f, c.f(e[i].a.x));
            EXPECT_EQ(e[i].b.f, c.f(e[i].b.x));
            if (e[i].a.x == e[i].b.x)
                EXPECT_EQ(e[i].a.f, 0.0);
            else
                EXPECT_LT(e[i].a.f * e[i].b.f, 0.0);
            // Only this root inside.
            for (std::size_t k = 0; k < c.racines.size(); ++k) {
                if (k == i) continue;
                EXPECT_FALSE(c.racines[k] > e[i].a.x && c.racines[k] < e[i].b.x) << c.racines[k];
            }
            if (i > 0) {
                EXPECT_LE(e[i - 1].b.x, e[i].a.x);
            }
        }
    }
    EXPECT_TRUE(EncadreRacines([](double x) { return x; }, 1, -1, 4).empty());
    EXPECT_TRUE(EncadreRacines([](double x) { return x; }, -1, 1, 0).empty());
}

// The search inside a bracket: the root to the width asked whichever end the curve pins, the caller's
// test ending it early, the first point of a stretch where f is 0, and a NaN ending it.
TEST(Racines, BracketSearchFalsePositionAndHalving) {
    const auto jamais = [](double, double) { return false; };
    struct Cas {
        const char* nom;
        std::function<double(double)> f;
        double a, b, racine;
    };
    // Reference: cos x = x at 0.7390851332151607 (Dottie number); the others solved by hand.
    const Cas cas[] = {
        {"cos x - x", [](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151607},
        {"steep exponential", [](double x) { return std::exp(30.0 * x) - 2.0; }, -1, 1, std::log(2.0) / 30.0},
        {"flat then steep", [](double x) { return std::pow(x, 9) - 0.5; }, 0, 1.5, std::pow(0.5, 1.0 / 9.0)},
        {"decreasing", [](double x) { return 1.0 / x - 4.0; }, 0.1, 10, 0.25},
        // 0 from 0.4 on: the search closes on where f first reaches 0.
        {"0 over a stretch", [](double x) { return std::min(x - 0.4, 0.0); }, 0, 1, 0.4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int appels = 0;
        const auto f = [&](double x) {
            ++appels;
            return c.f(x);
        };
        const ResultatRacine r = ChercheRacine(f, {c.a, c.f(c.a)}, {c.b, c.f(c.b)}, 1e-13, jamais);
        EXPECT_EQ(r.issue, IssueRacine::resserree);
        EXPECT_NEAR(r.x, c.racine, 1e-12);
        EXPECT_LE(std::fabs(r.dernier.b.x - r.dernier.a.x), 1e-13);
        // Without the Illinois weighting one end stays pinned where f curves, and the steps run out long before
        // the bracket is 1e-13 wide; with it they stay near the 45 of halving alone, or far below.
        EXPECT_LT(appels, 60);
    }

    // The caller's test ends the search at the point that met it; the ends given count as they are.
    const auto f = [](double x) { return x * x - 2.0; };
    const ResultatRacine proche =
        ChercheRacine(f, {0.0, -2.0}, {2.0, 2.0}, 0.0, [](double, double fx) { return std::fabs(fx) < 1e-3; });
    EXPECT_EQ(proche.issue, IssueRacine::acceptee);
    EXPECT_LT(std::fabs(f(proche.x)), 1e-3);
    const ResultatRacine surA = ChercheRacine(f, {std::sqrt(2.0), 0.0}, {2.0, 2.0}, 0.0, jamais);
    EXPECT_EQ(surA.issue, IssueRacine::acceptee);
    EXPECT_EQ(surA.x, std::sqrt(2.0));
    // A width of 0: it goes on until the bracket holds no other number.
    const ResultatRacine serre = ChercheRacine(f, {0.0, -2.0}, {2.0, 2.0}, 0.0, jamais);
    EXPECT_EQ(serre.issue, IssueRacine::resserree);
    EXPECT_LE(std::fabs(serre.dernier.b.x - serre.dernier.a.x), 4e-16);
    EXPECT_LT(serre.dernier.a.f, 0.0);
    EXPECT_GE(serre.dernier.b.f, 0.0);
    // A NaN stops it, with the bracket reached before.
    const ResultatRacine trou =
        ChercheRacine([](double x) { return x > 1.0 ? kNaN : x - 1.5; }, {0.0, -1.5}, {2.0, 0.5}, 0.0, jamais);
    EXPECT_EQ(trou.issue, IssueRacine::interrompue);
    EXPECT_TRUE(std::isnan(trou.x));
    EXPECT_LE(trou.dernier.a.x, 1.0);
}

} // namespace
