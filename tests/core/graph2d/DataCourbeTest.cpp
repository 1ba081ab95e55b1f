#include "core/graph2d/DataCourbe.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Installs a curve-style reader for the lifetime of a test.
class StyleReaderGuard {
public:
    explicit StyleReaderGuard(CurveStyleReader reader) : m_previous(SetCurveStyleReader(std::move(reader))) {}
    ~StyleReaderGuard() { SetCurveStyleReader(std::move(m_previous)); }
    StyleReaderGuard(const StyleReaderGuard&) = delete;
    StyleReaderGuard& operator=(const StyleReaderGuard&) = delete;

private:
    CurveStyleReader m_previous;
};

std::vector<std::pair<double, double>> pointsOf(const CCourbe& c) {
    std::vector<std::pair<double, double>> points;
    for (const auto& p : c.m_points)
        points.emplace_back(p->m_x, p->m_y);
    return points;
}

TEST(DataCourbe, ResetTakesTheStoredStyleOfItsNumber) {
    // Styles exist for the numbers 1 and 2 only, as with a small style table.
    const std::map<int, CLegende> styles = {{1, CLegende(2, RGB(0, 0, 255), 3, 5, RGB(0, 255, 0), "", 0)},
                                            {2, CLegende(1, RGB(0, 128, 0), 1, 8, RGB(9, 9, 9), "", 0)}};
    const StyleReaderGuard guard([&](int numero, CLegende& legende) {
        const auto it = styles.find(numero);
        if (it == styles.end()) return false;
        legende.m_natureTrait = it->second.m_natureTrait;
        legende.m_couleurTrait = it->second.m_couleurTrait;
        legende.m_epaisseurTrait = it->second.m_epaisseurTrait;
        legende.m_naturePoint = it->second.m_naturePoint;
        legende.m_couleurPoint = it->second.m_couleurPoint;
        return true;
    });
    struct Case {
        int numero;
        std::string expectedStyle; // FormatLegende with "#"
    };
    const Case cases[] = {
        {1, "16711680#2#3#65280#5##0"}, {2, "32768#1#1#592137#8##0"}, {7, "255#0#1#0#1##0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        CDataCourbe courbe(c.numero);
        EXPECT_EQ(FormatLegende(courbe.GetLegende(), "#"), c.expectedStyle);
        courbe.GetLegende().SetNom("pH");
        courbe.GetLegende().m_couleurTrait = 1;
        courbe.Reset();
        EXPECT_EQ(FormatLegende(courbe.GetLegende(), "#"), c.expectedStyle);
    }
}

TEST(DataCourbe, ResetRestoresEveryField) {
    const StyleReaderGuard guard(nullptr);
    CDataCourbe c(3);
    c.m_reserve1 = 9;
    c.m_axeVertical = 2;
    c.m_proprietaire = 5;
    c.m_reserve100 = 9;
    c.m_reserveMoins1 = 9;
    c.m_reserveA = c.m_reserveB = 9;
    c.m_texteA = c.m_texteB = "x";
    c.m_reelA = c.m_reelB = 9.0;
    c.AddPoint(0, 1.0, 1.0);
    c.AddPoint(2, 1.0, 1.0);
    c.m_labels.Add(std::make_unique<CLabel>());
    c.Reset();
    EXPECT_EQ(c.m_numero, 3);
    EXPECT_EQ(c.m_reserve1, 1);
    EXPECT_EQ(c.m_axeVertical, 1);
    EXPECT_EQ(c.m_proprietaire, -1);
    EXPECT_EQ(c.m_reserve100, 100);
    EXPECT_EQ(c.m_reserveMoins1, -1);
    EXPECT_EQ(c.m_reserveA + c.m_reserveB, 0);
    EXPECT_EQ(c.m_texteA + c.m_texteB, "");
    EXPECT_EQ(c.m_reelA + c.m_reelB, 0.0);
    ASSERT_EQ(c.m_segments.GetSize(), 1);
    EXPECT_EQ(c.m_segments[0].GetCount(), 0);
    EXPECT_TRUE(c.m_labels.IsEmpty());
}

TEST(DataCourbe, FromArraysHoldsThePointsInReverseOrder) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        std::vector<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        {"same length", {1, 2, 3}, {10, 20, 30}, {{3, 30}, {2, 20}, {1, 10}}},
        {"a shorter y array ends the points", {1, 2, 3}, {10, 20}, {{2, 20}, {1, 10}}},
        {"empty", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CDataCourbe courbe(c.x, c.y, 0);
        ASSERT_EQ(courbe.m_segments.GetSize(), 1);
        EXPECT_EQ(pointsOf(courbe.m_segments[0]), c.expected);
    }
}

TEST(DataCourbe, SegmentsAndLabels) {
    CDataCourbe c(0);
    // Asking for segment 5 of a curve with one segment appends a second one, not a sixth.
    CCourbe& nouveau = c.GetCourbe(5);
    ASSERT_EQ(c.m_segments.GetSize(), 2);
    EXPECT_EQ(&nouveau, &c.m_segments[1]);
    EXPECT_EQ(&c.GetCourbe(0), &c.m_segments[0]);
    const CCourbe* negatif = &c.GetCourbe(-1);
    EXPECT_EQ(negatif, &c.m_segments[2]);

    c.AddPoint(0, 1.0, 2.0);
    c.AddPoint(1, 3.0, 4.0);
    c.AddPoint(9, 5.0, 6.0);
    ASSERT_EQ(c.m_segments.GetSize(), 4);
    EXPECT_EQ(pointsOf(c.m_segments[3]), (std::vector<std::pair<double, double>>{{5.0, 6.0}}));

    c.GetLegende().SetNom("[Cu2+]");
    c.m_labels.Add(std::make_unique<CLabel>(1.5, 2.5, "E"));
    c.ClearSegments();
    ASSERT_EQ(c.m_segments.GetSize(), 1);
    EXPECT_EQ(c.m_segments[0].GetCount(), 0);
    EXPECT_EQ(c.GetLegende().GetNom(), "[Cu2+]");

    double x = -1, y = -1;
    std::string texte = "avant";
    c.GetLabel(0, x, y, texte);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.5);
    EXPECT_EQ(texte, "E");
    c.GetLabel(1, x, y, texte);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(texte, "");
    c.ClearLabels();
    EXPECT_TRUE(c.m_labels.IsEmpty());
}

TEST(DataCourbe, Extent) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::pair<double, double>>> segments;
        bool expectedFound;
        double xmin, xmax, ymin, ymax;
    };
    const Case cases[] = {
        {"no segment", {}, false, 1e100, -1e100, 1e100, -1e100},
        {"one empty segment", {{}}, false, 1e10, -1e10, 1e10, -1e10},
        {"segments together", {{{1, 5}, {2, 6}}, {{-3, 0}}}, true, -3, 2, 0, 6},
        {"an empty segment does not clip large values", {{}, {{2e10, 5e10}}}, true, 2e10, 2e10, 5e10, 5e10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataCourbe courbe(0);
        courbe.m_segments.RemoveAll();
        for (const auto& s : c.segments) {
            auto& segment = courbe.m_segments.Add(std::make_unique<CCourbe>());
            for (const auto& [x, y] : s)
                segment.AddPoint(x, y);
        }
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        EXPECT_EQ(courbe.GetMinMax(xmin, xmax, ymin, ymax), c.expectedFound);
        EXPECT_EQ(xmin, c.xmin);
        EXPECT_EQ(xmax, c.xmax);
        EXPECT_EQ(ymin, c.ymin);
        EXPECT_EQ(ymax, c.ymax);
    }
}

TEST(DataCourbe, CopyOwnsItsSegmentsAndLabels) {
    auto source = std::make_unique<CDataCourbe>(2);
    source->AddPoint(0, 1.0, 2.0);
    source->m_labels.Add(std::make_unique<CLabel>(0.0, 0.0, "A"));
    source->GetLegende().SetNom("source");
    source->m_texteB = "gardé";

    auto copie = std::make_unique<CDataCourbe>(*source);
    EXPECT_EQ(copie->m_texteB, "gardé");
    EXPECT_EQ(copie->GetLegende().GetNom(), "source");
    copie->m_segments[0].m_points[0].m_x = 9.0;
    copie->m_labels[0].m_texte = "B";
    copie->GetLegende().SetNom("copie");
    copie.reset();

    EXPECT_EQ(source->m_segments[0].m_points[0].m_x, 1.0);
    EXPECT_EQ(source->m_labels[0].m_texte, "A");
    EXPECT_EQ(source->GetLegende().GetNom(), "source");
}

} // namespace
