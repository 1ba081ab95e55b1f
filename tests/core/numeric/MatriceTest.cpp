#include "core/numeric/Matrice.h"

#include "core/platform/ArchiveBytes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::vector<double>>;

matrice makeMatrice(const Rows& rows) {
    const int n = static_cast<int>(rows.size());
    const int m = n ? static_cast<int>(rows[0].size()) : 0;
    matrice a(n, m);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
            a.GetElement(i, j) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return a;
}

vecteur makeVecteur(const std::vector<double>& values) {
    vecteur v(static_cast<int>(values.size()));
    for (int i = 0; i < v.GetSize(); ++i)
        v.GetElement(i) = values[static_cast<std::size_t>(i)];
    return v;
}

void expectMatriceNear(const matrice& a, const Rows& expected, double tolerance) {
    ASSERT_EQ(a.GetNbLignes(), static_cast<int>(expected.size()));
    for (int i = 0; i < a.GetNbLignes(); ++i) {
        const auto& row = expected[static_cast<std::size_t>(i)];
        ASSERT_EQ(a.GetNbColonnes(), static_cast<int>(row.size()));
        for (int j = 0; j < a.GetNbColonnes(); ++j)
            EXPECT_NEAR(a.GetElement(i, j), row[static_cast<std::size_t>(j)], tolerance)
                << "at " << i << "," << j;
    }
}

void appendInt(Bytes& b, std::int32_t v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

void appendDouble(Bytes& b, double v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

TEST(Matrice, ConstructionIsZeroFilled) {
    const matrice a(2, 3);
    EXPECT_EQ(a.GetNbLignes(), 2);
    EXPECT_EQ(a.GetNbColonnes(), 3);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(a.GetElement(i, j), 0.0);
    const matrice factory;
    EXPECT_EQ(factory.GetNbLignes(), 1);
    EXPECT_EQ(factory.GetNbColonnes(), 1);
    const matrice negative(-2, 3);
    EXPECT_EQ(negative.GetNbLignes(), 0);
    EXPECT_EQ(negative.GetNbColonnes(), 3);
}

TEST(Matrice, RowsShareTheMatrixStorage) {
    matrice a(2, 2);
    a.GetLigne(1).GetElement(0) = 7.0;
    EXPECT_EQ(a.GetElement(1, 0), 7.0);
    EXPECT_EQ(a.GetLigne(1).GetSize(), 2);
}

TEST(Matrice, CopiesAreDeep) {
    matrice a = makeMatrice({{1, 2}, {3, 4}});
    matrice copy(a);
    matrice assigned(5, 5);
    assigned.Assign(a);
    a.GetElement(0, 0) = 99.0;
    assigned.Assign(assigned);
    expectMatriceNear(copy, {{1, 2}, {3, 4}}, 0.0);
    expectMatriceNear(assigned, {{1, 2}, {3, 4}}, 0.0);
}

TEST(Matrice, OutOfRangeAccessNeverTouchesTheStorage) {
    matrice a = makeMatrice({{1, 2}, {3, 4}});
#ifdef NDEBUG
    EXPECT_EQ(std::as_const(a).GetElement(2, 0), 0.0);
    EXPECT_EQ(std::as_const(a).GetElement(0, -1), 0.0);
    a.GetElement(-1, 0) = 5.0;
    a.GetElement(0, 2) = 5.0;
    EXPECT_EQ(a.GetElement(5, 5), 0.0); // the scratch value does not keep what was written
    EXPECT_EQ(a.GetLigne(2).GetSize(), 0);
    a.GetLigne(0).GetElement(3) = 5.0;
    expectMatriceNear(a, {{1, 2}, {3, 4}}, 0.0);
#else
    EXPECT_DEATH(a.GetElement(2, 0) = 1.0, "out of range");
    EXPECT_DEATH(a.GetLigne(-1), "out of range");
    EXPECT_DEATH(a.GetLigne(0).GetElement(2), "out of range");
#endif
}

TEST(Matrice, MinMax) {
    struct Case {
        const char* name;
        matrice m;
        double minimum, maximum;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"empty gives the start values", matrice(0, 0), 1e100, -1e100},
        {"mixed signs", makeMatrice({{3, -2}, {7, 0.5}}), -2, 7},
        {"NaN is skipped", makeMatrice({{nan, 4}, {-1, nan}}), -1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double lo = 0, hi = 0;
        c.m.GetMinMax(lo, hi);
        EXPECT_EQ(lo, c.minimum);
        EXPECT_EQ(hi, c.maximum);
    }
}

TEST(Matrice, InversionOfKnownMatrices) {
    struct Case {
        const char* name;
        Rows m;
        Rows inverse;
        double determinant;
    };
    const Case cases[] = {
        // Reference: a permutation matrix is its own inverse for a transposition, determinant -1.
        {"row exchange", {{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}, -1.0},
        // Reference: the cyclic permutation (0 1 2) is even (determinant +1); its inverse is its transpose.
        {"cyclic permutation", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, 1.0},
        // Reference: the 3 x 3 Hilbert matrix has the exact inverse below and determinant 1/2160.
        {"Hilbert 3",
         {{1, 1.0 / 2, 1.0 / 3}, {1.0 / 2, 1.0 / 3, 1.0 / 4}, {1.0 / 3, 1.0 / 4, 1.0 / 5}},
         {{9, -36, 30}, {-36, 192, -180}, {30, -180, 180}},
         1.0 / 2160},
        // Reference: inverse of [[a, b], [c, d]] is [[d, -b], [-c, a]] / (ad - bc); here ad - bc = 1e-60 - 1.
        {"tiny first element takes row 1 as pivot", {{1e-60, 1}, {1, 1}}, {{-1, 1}, {1, -1e-60}}, -1.0},
        // Reference: a diagonal matrix inverts element by element; 1e-49 is above the pivot threshold.
        {"pivot just above the threshold", {{1e-49, 0}, {0, 2}}, {{1e49, 0}, {0, 0.5}}, 2e-49},
        {"empty matrix", {}, {}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double d = 0.0;
        const matrice inverse = InvertMatrice(makeMatrice(c.m), d);
        EXPECT_NEAR(d, c.determinant, std::fabs(c.determinant) * 1e-12);
        for (std::size_t i = 0; i < c.inverse.size(); ++i)
            for (std::size_t j = 0; j < c.inverse[i].size(); ++j)
                EXPECT_NEAR(inverse.GetElement(static_cast<int>(i), static_cast<int>(j)), c.inverse[i][j],
                            std::fabs(c.inverse[i][j]) * 1e-9 + 1e-12)
                    << "at " << i << "," << j;
    }
}

TEST(Matrice, SingularMatricesHaveDeterminantZero) {
    struct Case {
        const char* name;
        Rows m;
    };
    const Case cases[] = {
        {"proportional rows", {{1, 2}, {2, 4}}},
        {"zero column", {{0, 1}, {0, 2}}},
        // Row 1 is twice row 0; the elimination is exact with these numbers.
        {"dependent rows in 3 x 3", {{1, 2, 3}, {2, 4, 6}, {1, 1, 1}}},
        {"pivot below the threshold", {{1e-51, 0}, {0, 1}}},
        {"zero matrix", {{0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double d = 1.0;
        InvertMatrice(makeMatrice(c.m), d);
        EXPECT_EQ(d, 0.0);
        d = 1.0;
        SolveLinearSystem(makeMatrice(c.m), vecteur(static_cast<int>(c.m.size())), &d);
        EXPECT_EQ(d, 0.0);
    }
}

TEST(Matrice, NonSquareAndNaNGiveNoInverse) {
    double d = 1.0;
    const matrice r = InvertMatrice(matrice(2, 3), d);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(r.GetNbLignes(), 3);
    EXPECT_EQ(r.GetNbColonnes(), 2);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    d = 1.0;
    InvertMatrice(makeMatrice({{nan, 1}, {1, 1}}), d);
    EXPECT_TRUE(std::isnan(d) || d == 0.0);
    d = 1.0;
    InvertMatrice(makeMatrice({{nan, nan}, {nan, nan}}), d);
    EXPECT_EQ(d, 0.0);
}

TEST(Matrice, InverseTimesMatrixIsIdentity) {
    // A diagonally dominant 20 x 20 matrix is regular; A * inverse(A) = I checks every element at once.
    const int n = 20;
    matrice a(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a.GetElement(i, j) = i == j ? 30.0 + i : std::sin(i * 7.0 + j * 3.0);
    double d = 0.0;
    const matrice inverse = InvertMatrice(a, d);
    EXPECT_NE(d, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k)
                sum += a.GetElement(i, k) * inverse.GetElement(k, j);
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-13) << "at " << i << "," << j;
        }
}

TEST(Matrice, LinearSystems) {
    struct Case {
        const char* name;
        Rows m;
        std::vector<double> b;
        std::vector<double> x;
        double tolerance;
    };
    const Case cases[] = {
        // Reference: hand calculation, 2x = 2 and 4y = 8.
        {"diagonal", {{2, 0}, {0, 4}}, {2, 8}, {1, 2}, 0.0},
        // Reference: x + y = 2 and 1e-20 x + y = 1 give x = 1/(1 - 1e-20), y = 1 - 1e-20 x; both are 1 to
        // 1e-16.
        // Without exchanging the rows the elimination loses x entirely.
        {"badly scaled", {{1e-20, 1}, {1, 1}}, {1, 2}, {1, 1}, 1e-15},
        // Reference: Strang, Introduction to Linear Algebra, 2u + v + w = 5, 4u - 6v = -2, -2u + 7v + 2w = 9.
        {"three equations", {{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}}, {5, -2, 9}, {1, 1, 2}, 1e-14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double d = 0.0;
        const vecteur x = SolveLinearSystem(makeMatrice(c.m), makeVecteur(c.b), &d);
        EXPECT_NE(d, 0.0);
        ASSERT_EQ(x.GetSize(), static_cast<int>(c.x.size()));
        for (int i = 0; i < x.GetSize(); ++i)
            EXPECT_NEAR(x.GetElement(i), c.x[static_cast<std::size_t>(i)], c.tolerance);
    }
}

TEST(Matrice, DeterminantOfThreeEquationsKeepsItsSign) {
    // Reference: cofactor expansion of [[2,1,1],[4,-6,0],[-2,7,2]] along row 0: 2(-12) - 1(8) + 1(28 - 12) =
    // -16.
    double d = 0.0;
    DivideScalarByMatrice(2.0, makeMatrice({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}}), &d);
    EXPECT_NEAR(d, -16.0, 1e-12);
}

TEST(Matrice, ScalarOperations) {
    const matrice m = makeMatrice({{1, -2}, {0.5, 4}});
    expectMatriceNear(MultiplyScalarMatrice(3.0, m), {{3, -6}, {1.5, 12}}, 0.0);
    // Reference: inverse of [[1, -2], [0.5, 4]] = [[4, 2], [-0.5, 1]] / 5; times 10.
    expectMatriceNear(DivideScalarByMatrice(10.0, m), {{8, 4}, {-1, 2}}, 1e-14);
}

TEST(Matrice, MatrixTimesVector) {
    struct Case {
        const char* name;
        Rows m;
        std::vector<double> v;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"2 x 3", {{1, 2, 3}, {4, 5, 6}}, {1, 0, -1}, {-2, -2}},
        {"longer vector uses the first columns", {{1, 2}, {3, 4}}, {1, 1, 100}, {3, 7}},
        {"shorter vector leaves out the last columns", {{1, 2, 3}, {4, 5, 6}}, {1, 1}, {3, 9}},
        {"no rows", {}, {1, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vecteur r = MultiplyMatriceVecteur(makeMatrice(c.m), makeVecteur(c.v));
        ASSERT_EQ(r.GetSize(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < r.GetSize(); ++i)
            EXPECT_EQ(r.GetElement(i), c.expected[static_cast<std::size_t>(i)]);
    }
}

TEST(Matrice, ArchiveLayoutAndRoundTrip) {
    const matrice a = makeMatrice({{1, 2, 3}, {4, 5, 6}});
    CArchive out;
    const_cast<matrice&>(a).Serialize(out);
    Bytes expected;
    appendInt(expected, 2);
    appendInt(expected, 3);
    for (double v : {1, 2, 3, 4, 5, 6})
        appendDouble(expected, v);
    EXPECT_EQ(out.Buffer(), expected);

    CArchive in(out.Buffer());
    matrice back(1, 1);
    back.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    expectMatriceNear(back, {{1, 2, 3}, {4, 5, 6}}, 0.0);
    EXPECT_EQ(ArchiveBytes(back), expected);
}

TEST(Matrice, LyingSizesAreRefusedAndLeaveTheMatrixAlone) {
    struct Case {
        const char* name;
        std::int32_t rows, cols;
        int doubles;
    };
    const Case cases[] = {
        {"more elements than bytes", 1000, 1000, 2},
        {"one double short", 2, 3, 5},
        {"negative rows", -1, 3, 0},
        {"negative columns", 2, -3, 0},
        {"product overflows 32 bits", 0x7FFFFFFF, 0x7FFFFFFF, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b;
        appendInt(b, c.rows);
        appendInt(b, c.cols);
        for (int i = 0; i < c.doubles; ++i)
            appendDouble(b, 1.0);
        CArchive in(b);
        matrice m = makeMatrice({{7}});
        EXPECT_THROW(m.Serialize(in), CArchiveException);
        expectMatriceNear(m, {{7}}, 0.0);
    }
}

} // namespace
