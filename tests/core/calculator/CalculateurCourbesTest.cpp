#include "core/calculator/Calculateur.h"
#include "core/calculator/FormulePerso.h"
#include "core/calculator/ScriptFrame.h"
#include "core/numeric/Matrice.h"
#include "core/numeric/Vecteur.h"
#include "core/platform/Message.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

vecteur makeVecteur(const std::vector<double>& values) {
    vecteur v(static_cast<int>(values.size()));
    for (int i = 0; i < v.GetSize(); ++i)
        v.GetElement(i) = values[static_cast<std::size_t>(i)];
    return v;
}

// Rows are points, columns are curves.
matrice makeMatrice(const std::vector<std::vector<double>>& rows) {
    matrice m(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int i = 0; i < m.GetNbLignes(); ++i)
        for (int j = 0; j < m.GetNbColonnes(); ++j)
            m.GetElement(i, j) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return m;
}

std::vector<double> elements(const vecteur& v) {
    std::vector<double> out;
    for (int i = 0; i < v.GetSize(); ++i)
        out.push_back(v.GetElement(i));
    return out;
}

std::vector<double> colonne(const matrice& m, int j) {
    std::vector<double> out;
    for (int i = 0; i < m.GetNbLignes(); ++i)
        out.push_back(m.GetElement(i, j));
    return out;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
}

TEST(DeriveCourbe, OneCurve) {
    struct Case {
        const char* name;
        int code;
        std::string parametre;
        std::vector<double> x, y, xo, yo;
    };
    const Case cases[] = {
        {"copy", 1000, "", {1, 2}, {3, 4}, {1, 2}, {3, 4}},
        {"copy -1", -1, "", {1, 2}, {3, 4}, {1, 2}, {3, 4}},
        // The interval of zero width between the two x = 1 is skipped.
        {"first derivative", 1100, "", {0, 1, 1, 2}, {0, 1, 5, 7}, {0.5, 1.5}, {1, 2}},
        // y = x^3 at x = 0..3: slopes 1, 7, 19 at the midpoints 0.5, 1.5, 2.5; their slopes 6 and 12 at 1 and
        // 2 (second differences of a cubic: 6 x at the middle of the two intervals).
        {"second derivative", 1200, "", {0, 1, 2, 3}, {0, 1, 8, 27}, {1, 2}, {6, 12}},
        {"derivative of one point", 1100, "", {1}, {2}, {}, {}},
        // (V0 + V) c / V0 with V0 = 10: the ordinate at V = 5 is multiplied by 1.5.
        {"dilution", 1620, "10", {0, 5, 10}, {0.1, 0.1, 0.1}, {0, 5, 10}, {0.1, 0.15, 0.2}},
        {"dilution comma", 1620, "12,5 mL", {5}, {1}, {5}, {1.4}},
        {"dilution without volume", 1620, "", {0, 5}, {1, 1}, {}, {}},
        {"no one-curve form", 1300, "", {1, 2}, {1, 2}, {}, {}},
        {"unknown code", 42, "", {1, 2}, {1, 2}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> xo = {99};
        std::vector<double> yo = {99};
        EXPECT_EQ(CCalculateur::DeriveCourbe(c.code, c.parametre, c.x, c.y, xo, yo), 0);
        expectNear(xo, c.xo, 1e-12);
        expectNear(yo, c.yo, 1e-12);
    }

    std::vector<double> xo = {99};
    std::vector<double> yo = {98};
    EXPECT_EQ(CCalculateur::DeriveCourbe(1100, "", {1, 2}, {1}, xo, yo), 1);
    EXPECT_EQ(xo, std::vector<double>{99});
    EXPECT_EQ(yo, std::vector<double>{98});
}

TEST(DeriveCourbes, CentredDerivativesOfKnownFunctions) {
    // Reference: centred differences are exact for a quadratic, (f(x+h) - f(x-h)) / 2h = 2x for f = x^2
    // even with unequal steps only when h is the same on both sides; the one-sided end values of x^2 are
    // (x1^2 - x0^2) / (x1 - x0) = x0 + x1.
    const vecteur x = makeVecteur({0, 1, 2, 3, 4});
    const matrice y = makeMatrice({{0, 5}, {1, 3}, {4, 1}, {9, -1}, {16, -3}}); // x^2 and 5 - 2x
    vecteur xo(0);
    matrice yo(0, 0);
    ASSERT_EQ(CCalculateur::DeriveCourbes(1100, "", x, y, xo, yo), 0);
    expectNear(elements(xo), {0, 1, 2, 3, 4}, 0);
    expectNear(colonne(yo, 0), {1, 2, 4, 6, 7}, 1e-12);
    expectNear(colonne(yo, 1), {-2, -2, -2, -2, -2}, 1e-12);

    ASSERT_EQ(CCalculateur::DeriveCourbes(1101, "", x, y, xo, yo), 0);
    expectNear(colonne(yo, 1), {2, 2, 2, 2, 2}, 1e-12);

    // ln |f'|: ln 2 for the straight line.
    ASSERT_EQ(CCalculateur::DeriveCourbes(1102, "", x, y, xo, yo), 0);
    expectNear(colonne(yo, 1), std::vector<double>(5, std::log(2.0)), 1e-12);

    // Second derivative of x^2 is 2 where both passes are centred on exact slopes: the middle point of
    // five (its neighbours' first derivatives 2 and 6 are exact).
    ASSERT_EQ(CCalculateur::DeriveCourbes(1200, "", x, y, xo, yo), 0);
    ASSERT_EQ(xo.GetSize(), 5);
    EXPECT_NEAR(yo.GetElement(2, 0), 2.0, 1e-12);
    EXPECT_NEAR(yo.GetElement(2, 1), 0.0, 1e-12);

    // sin on a fine grid: the centred difference approaches cos within h^2/6 (Taylor).
    const int n = 201;
    const double h = 0.01;
    vecteur xs(n);
    matrice ys(n, 1);
    for (int i = 0; i < n; ++i) {
        xs.GetElement(i) = i * h;
        ys.GetElement(i, 0) = std::sin(i * h);
    }
    ASSERT_EQ(CCalculateur::DeriveCourbes(1100, "", xs, ys, xo, yo), 0);
    for (int i = 1; i < n - 1; ++i)
        EXPECT_NEAR(yo.GetElement(i, 0), std::cos(i * h), h * h / 6 + 1e-12) << "at " << i;
}

TEST(DeriveCourbes, FiltersAndEdges) {
    const vecteur x = makeVecteur({1, 2, 3});
    const matrice y = makeMatrice({{1, 2}, {-1, 4}, {0.5, 0.25}});
    vecteur xo(0);
    matrice yo(0, 0);

    // 1/y keeps the points with no zero value.
    ASSERT_EQ(CCalculateur::DeriveCourbes(1300, "", x, y, xo, yo), 0);
    expectNear(elements(xo), {1, 2, 3}, 0);
    expectNear(colonne(yo, 1), {0.5, 0.25, 4}, 1e-15);

    // ln y drops the whole row holding a value not above 0, for every column.
    ASSERT_EQ(CCalculateur::DeriveCourbes(1500, "", x, y, xo, yo), 0);
    expectNear(elements(xo), {1, 3}, 0);
    expectNear(colonne(yo, 0), {0, std::log(0.5)}, 1e-15);
    expectNear(colonne(yo, 1), {std::log(2.0), std::log(0.25)}, 1e-15);

    // A step of zero width drops that point.
    const vecteur xr = makeVecteur({0, 0, 1});
    ASSERT_EQ(CCalculateur::DeriveCourbes(1100, "", xr, y, xo, yo), 0);
    expectNear(elements(xo), {0, 1}, 0);
    expectNear(colonne(yo, 0), {-0.5, 1.5}, 1e-15);

    // A single point has no derivative.
    ASSERT_EQ(CCalculateur::DeriveCourbes(1100, "", makeVecteur({1}), makeMatrice({{2, 3}}), xo, yo), 0);
    EXPECT_EQ(xo.GetSize(), 0);
    EXPECT_EQ(yo.GetNbLignes(), 0);

    ASSERT_EQ(CCalculateur::DeriveCourbes(1000, "", x, y, xo, yo), 0);
    expectNear(colonne(yo, 1), {2, 4, 0.25}, 0);

    // Unknown codes and mismatched sizes leave the outputs as they were.
    const vecteur before = xo;
    EXPECT_EQ(CCalculateur::DeriveCourbes(1620, "10", x, y, xo, yo), 0);
    EXPECT_EQ(elements(xo), elements(before));
    EXPECT_EQ(CCalculateur::DeriveCourbes(1100, "", makeVecteur({1, 2}), y, xo, yo), 1);
    EXPECT_EQ(elements(xo), elements(before));
}

} // namespace

namespace {

const char* kMessageFormule = "Erreur dans l'interprétation de la formule : ";

class CourbeFormule : public ::testing::Test {
protected:
    // Columns t and c over t = 0, 1, 2, 3 with c = t^2.
    CourbeFormule() : m_donnees(makeMatrice({{0, 0}, {1, 1}, {2, 4}, {3, 9}})) {}

    int compute(const std::string& formule, const std::vector<std::string>& noms = {"t", "c"},
                const std::vector<double>& valeurs = {}, const std::vector<std::string>& parametres = {}) {
        return m_calc.ComputeCourbeFormule(formule, m_xo, m_yo, m_donnees, noms, valeurs, parametres);
    }

    ScriptFrame m_frame;
    CCalculateur m_calc{nullptr, &m_frame};
    matrice m_donnees;
    std::vector<double> m_xo{99};
    std::vector<double> m_yo{99};
    MessageRecorder m_messages;
};

TEST_F(CourbeFormule, ColumnsParametersAndLogarithms) {
    struct Case {
        const char* formule;
        std::vector<double> y;
    };
    // Reference: the formulas applied by hand to t = 0..3, c = t^2, k = 1.23456e-5.
    const Case cases[] = {
        {"2*c+t", {0, 3, 10, 21}},
        {"c^0.5", {0, 1, 2, 3}},
        {"k*1e5", {1.23456, 1.23456, 1.23456, 1.23456}}, // the parameter at full precision
        {"log(c+1)", {0, std::log10(2.0), std::log10(5.0), 1}},
        {"ln(c+1)", {0, std::log(2.0), std::log(5.0), std::log(10.0)}},
        {"C/2", {0, 0.5, 2, 4.5}}, // "C" is read as "c"
        {"c - 2*t + 1", {1, 0, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formule);
        EXPECT_EQ(compute(c.formule, {"t", "c"}, {1.23456e-5}, {"k"}), 0);
        expectNear(m_xo, {0, 1, 2, 3}, 0);
        expectNear(m_yo, c.y, 1e-12);
    }
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(CourbeFormule, DerivativeTerm) {
    struct Case {
        const char* formule;
        std::vector<double> x, y;
    };
    // Reference: differences of c = t^2, centred inside (exactly 2t) and one-sided at both ends (t0 + t1).
    const Case cases[] = {
        {"Derive(c)", {0, 1, 2, 3}, {1, 2, 4, 5}},
        {"derive(c,t)", {0, 1, 2, 3}, {1, 2, 4, 5}},
        {"Derive(c^2,t)/2+t", {0, 1, 2, 3}, {0.5, 5, 22, 35.5}},
        // Against column c: dt/dc = 1 / (t0 + t1) at the ends, 2 / (c(r+1) - c(r-1)) inside.
        {"Derive(t,c)", {0, 1, 2, 3}, {1, 0.5, 0.25, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formule);
        EXPECT_EQ(compute(c.formule), 0);
        expectNear(m_xo, c.x, 0);
        expectNear(m_yo, c.y, 1e-12);
    }
    EXPECT_TRUE(m_messages.Messages().empty());

    // A step of zero width drops its row silently.
    m_donnees = makeMatrice({{0, 0}, {0, 1}, {2, 4}});
    EXPECT_EQ(compute("Derive(c)"), 0);
    expectNear(m_xo, {0, 2}, 0);
    expectNear(m_yo, {2, 1.5}, 1e-12);

    // One row has no difference to take.
    m_donnees = makeMatrice({{1, 1}});
    EXPECT_EQ(compute("Derive(c)"), 0);
    EXPECT_TRUE(m_xo.empty());
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(CourbeFormule, Failures) {
    struct Case {
        const char* formule;
        int result;
        std::vector<double> x;
        const char* message;
        std::vector<std::string> noms = {"t", "c"};
    };
    const Case cases[] = {
        {"", 1000, {}, nullptr},
        {"(c+1", 1012, {}, nullptr},
        {"Derive(c,t,t)", -1, {}, "Mauvais nombre de paramètres dans la fonction Derive !"},
        // Rows where the formula fails are counted; the others are still returned.
        {"sqrt(t-1.5)", 2, {2, 3}, nullptr},
        // With a derivative term, every row after the first failure is skipped.
        {"Derive(c)+sqrt(t-1.5)", 1, {}, nullptr},
        // Both differences of every row fail: 2 per row.
        {"Derive(inconnu(c))", 8, {}, nullptr},
        {"inconnu(c)", 4, {}, nullptr},
        // "Ca" becomes "ca" before the names are matched: a column named "Ca" is out of reach.
        {"Ca", 4, {}, nullptr, {"t", "Ca"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formule);
        m_messages.Clear();
        EXPECT_EQ(compute(c.formule, c.noms), c.result);
        expectNear(m_xo, c.x, 0);
        ASSERT_EQ(m_messages.Texts().size(), 1u);
        EXPECT_EQ(m_messages.Texts()[0],
                  c.message ? c.message : kMessageFormule + std::string(c.formule) + " !");
    }

    // A column named "ca" matches both spellings; a value that is not finite fails its row.
    m_donnees.GetElement(2, 1) = std::nan("");
    m_messages.Clear();
    EXPECT_EQ(compute("Ca+1", {"t", "ca"}), 1);
    expectNear(m_xo, {0, 1, 3}, 0);
    expectNear(m_yo, {1, 2, 10}, 0);
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

// A student kept from some columns (here c and n) is refused a formula that reads one of them by any spelling the
// evaluator reads: a name, its index between "#", a derivative against it, an expression of them. The check
// follows what the evaluation reads, so a formula that only names the visible columns draws.
TEST_F(CourbeFormule, HiddenQuantityUnreachable_EverySpellingOfAColumn) {
    m_donnees = makeMatrice({{0, 7, 0.0437, 0.437}, {1, 7.5, 0.04, 0.44}, {2, 8, 0.035, 0.42}});
    const std::vector<std::string> noms = {"V", "pH", "c1", "n1"};
    const std::vector<bool> cachees = {false, false, true, true};
    const char* const lisent[] = {"c1", "C1", "n1", "N1", "#2#", "#3#", "# 2 #", "#2#*1000", "#2#*1000*(V+V0)/V0",
                                  "c1+n1", "#2#+#3#", "sqrt(#2#)", "ln(c1)+V", "Derive(pH,c1)", "Derive(pH,#3#)",
                                  "Derive(#2#)", "Derive(c1,V)", "##2##", "#1##2#", "pH*0+#3#", "a_c=#2#"};
    for (const char* f : lisent) {
        SCOPED_TRACE(f);
        m_messages.Clear();
        EXPECT_TRUE(m_calc.LitColonneCachee(f, noms, cachees, {10}, {"V0"}));
        EXPECT_EQ(m_calc.ComputeCourbeFormule(f, m_xo, m_yo, m_donnees, noms, {10}, {"V0"}, cachees),
                  CCalculateur::kFormuleCachee);
        EXPECT_TRUE(m_xo.empty());
        EXPECT_TRUE(m_yo.empty());
        EXPECT_EQ(m_messages.Texts(), (std::vector<std::string>{MessageFormuleCachee(f)}));
        bool cachee = false;
        EXPECT_FALSE(FormuleCourbeLisible(m_calc, f, noms, {"V0"}, cachees, &cachee));
        EXPECT_TRUE(cachee);
        // Nothing is hidden from a teacher: the same formula reads and draws.
        m_messages.Clear();
        EXPECT_FALSE(m_calc.LitColonneCachee(f, noms, {}, {10}, {"V0"}));
        // (A stray "#" or an assignment is no curve formula, hidden or not.)
        const std::string texte = f;
        if (texte == "##2##" || texte == "#1##2#" || texte == "a_c=#2#") continue;
        EXPECT_TRUE(FormuleCourbeLisible(m_calc, f, noms, {"V0"}, {}, &cachee));
        EXPECT_FALSE(cachee);
        EXPECT_EQ(m_calc.ComputeCourbeFormule(f, m_xo, m_yo, m_donnees, noms, {10}, {"V0"}), 0);
        EXPECT_EQ(m_yo.size(), 3u);
    }
    // The visible columns draw for the student; a text that is no column's index reads nothing hidden and is refused
    // as unreadable.
    struct Visible {
        const char* formule;
        std::vector<double> y;
    };
    const Visible visibles[] = {{"pH*2", {14, 15, 16}},
                                {"#0#+#1#", {7, 8.5, 10}},
                                {"V0*pH+V", {70, 76, 82}},
                                {"Derive(pH)", {0.5, 0.5, 0.5}}};
    for (const Visible& v : visibles) {
        SCOPED_TRACE(v.formule);
        m_messages.Clear();
        EXPECT_FALSE(m_calc.LitColonneCachee(v.formule, noms, cachees, {10}, {"V0"}));
        EXPECT_EQ(m_calc.ComputeCourbeFormule(v.formule, m_xo, m_yo, m_donnees, noms, {10}, {"V0"}, cachees), 0);
        expectNear(m_yo, v.y, 1e-12);
        EXPECT_TRUE(m_messages.Texts().empty());
    }
    for (const char* f : {"#02#", "#4#", "#-2#", "#2"}) {
        SCOPED_TRACE(f);
        m_messages.Clear();
        EXPECT_FALSE(m_calc.LitColonneCachee(f, noms, cachees, {10}, {"V0"}));
        EXPECT_GT(m_calc.ComputeCourbeFormule(f, m_xo, m_yo, m_donnees, noms, {10}, {"V0"}, cachees), 0);
        EXPECT_TRUE(m_yo.empty());
        EXPECT_EQ(m_messages.Texts(), (std::vector<std::string>{kMessageFormule + std::string(f) + " !"}));
    }
}

TEST_F(CourbeFormule, EndlessFunctionStopsTheCurve) {
    std::string answer;
    ASSERT_EQ(m_calc.Interpret("function sansfin_c(x) {while(1); return x;}", answer), kCalcOk);
    EXPECT_GE(compute("sansfin_c(c)"), 1);
    EXPECT_TRUE(m_xo.empty());
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

} // namespace
