#include "core/numeric/Vecteur.h"

#include "core/platform/ArchiveBytes.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

vecteur makeVecteur(const std::vector<double>& values) {
    vecteur v(static_cast<int>(values.size()));
    for (int i = 0; i < v.GetSize(); ++i)
        v.GetElement(i) = values[static_cast<std::size_t>(i)];
    return v;
}

std::vector<double> valuesOf(const vecteur& v) {
    std::vector<double> out;
    for (int i = 0; i < v.GetSize(); ++i)
        out.push_back(v.GetElement(i));
    return out;
}

void appendInt(Bytes& b, std::int32_t v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

void appendDouble(Bytes& b, double v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

TEST(Vecteur, Construction) {
    EXPECT_EQ(valuesOf(vecteur(3)), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(vecteur().GetSize(), 1);
    EXPECT_EQ(vecteur(0).GetSize(), 0);
    EXPECT_EQ(vecteur(-4).GetSize(), 0);
}

TEST(Vecteur, CopiesAreDeep) {
    vecteur a = makeVecteur({1, 2});
    const vecteur copy(a);
    vecteur assigned(7);
    assigned.Assign(a);
    a.GetElement(0) = 50;
    assigned.Assign(assigned);
    EXPECT_EQ(valuesOf(copy), (std::vector<double>{1, 2}));
    EXPECT_EQ(valuesOf(assigned), (std::vector<double>{1, 2}));
}

TEST(Vecteur, ElementWiseOperations) {
    struct Case {
        const char* name;
        std::vector<double> v, w, sum, difference;
    };
    const Case cases[] = {
        {"same length", {1, 2, 3}, {10, 20, 30}, {11, 22, 33}, {-9, -18, -27}},
        {"longer w: only this length counts", {1, 2}, {1, 1, 1}, {2, 3}, {0, 1}},
        {"shorter w counts as zeros", {1, 2, 3}, {1}, {2, 2, 3}, {0, 2, 3}},
        {"empty vectors", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vecteur v = makeVecteur(c.v);
        const vecteur w = makeVecteur(c.w);
        EXPECT_EQ(valuesOf(v.Add(w)), c.sum);
        EXPECT_EQ(valuesOf(v.Subtract(w)), c.difference);
        EXPECT_EQ(valuesOf(v), c.v);
    }
}

TEST(Vecteur, ScalarOperations) {
    const vecteur v = makeVecteur({1, -2, 0.5});
    EXPECT_EQ(valuesOf(MultiplyScalarVecteur(2.0, v)), (std::vector<double>{2, -4, 1}));
    EXPECT_EQ(valuesOf(MultiplyVecteurScalar(v, -1.0)), (std::vector<double>{-1, 2, -0.5}));
    EXPECT_EQ(valuesOf(DivideVecteurScalar(v, 4.0)), (std::vector<double>{0.25, -0.5, 0.125}));

    vecteur w = v;
    w.MultiplyBy(10.0);
    EXPECT_EQ(valuesOf(w), (std::vector<double>{10, -20, 5}));
    w.DivideBy(5.0);
    EXPECT_EQ(valuesOf(w), (std::vector<double>{2, -4, 1}));

    // Division by zero follows floating-point rules.
    const vecteur z = DivideVecteurScalar(makeVecteur({1, -1, 0}), 0.0);
    EXPECT_EQ(z.GetElement(0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(z.GetElement(1), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(z.GetElement(2)));
}

TEST(Vecteur, OutOfRangeAccessNeverTouchesTheStorage) {
    vecteur v = makeVecteur({1, 2});
#ifdef NDEBUG
    v.GetElement(2) = 9;
    v.GetElement(-1) = 9;
    EXPECT_EQ(v.GetElement(2), 0.0);
    EXPECT_EQ(std::as_const(v).GetElement(-1), 0.0);
    EXPECT_EQ(valuesOf(v), (std::vector<double>{1, 2}));
#else
    EXPECT_DEATH(v.GetElement(2) = 9, "out of range");
#endif
}

TEST(Vecteur, ArchiveLayoutAndRoundTrip) {
    for (const auto& values : {std::vector<double>{1.5, -2, 1e300}, std::vector<double>{}}) {
        SCOPED_TRACE(values.size());
        vecteur v = makeVecteur(values);
        CArchive out;
        v.Serialize(out);
        Bytes expected;
        appendInt(expected, static_cast<std::int32_t>(values.size()));
        for (double d : values)
            appendDouble(expected, d);
        EXPECT_EQ(out.Buffer(), expected);

        CArchive in(out.Buffer());
        vecteur back;
        back.Serialize(in);
        EXPECT_EQ(in.BytesLeft(), 0u);
        EXPECT_EQ(valuesOf(back), values);
        EXPECT_EQ(ArchiveBytes(back), expected);
    }
}

TEST(Vecteur, LyingLengthsAreRefused) {
    struct Case {
        const char* name;
        std::int32_t length;
        int doubles;
    };
    const Case cases[] = {
        {"longer than the bytes", 3, 2},
        {"huge", 0x7FFFFFFF, 1},
        {"negative", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b;
        appendInt(b, c.length);
        for (int i = 0; i < c.doubles; ++i)
            appendDouble(b, 2.0);
        CArchive in(b);
        vecteur v = makeVecteur({4});
        EXPECT_THROW(v.Serialize(in), CArchiveException);
        EXPECT_EQ(valuesOf(v), (std::vector<double>{4}));
    }
}

} // namespace
