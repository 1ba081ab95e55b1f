#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Echelle.h"
#include "core/graph2d/Graphe.h"
#include "core/graph2d/GrapheDocument.h"
#include "core/platform/Message.h"
#include "core/platform/NullGraphics.h"
#include "core/text/NumberFormat.h"

#include "../document/DocumentTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Fixed text metrics: half an em per byte, one em high. Records what is drawn.
class FakeGraphics : public NullGraphics {
public:
    struct Ligne {
        PointF a, b;
        ARGB couleur;
    };
    std::vector<Ligne> lignes;
    std::vector<std::string> textes;
    // Where each text of textes was written (its top left, in the flipped space of the text) and its size.
    struct Ecrit {
        PointF origine;
        double taille;
    };
    std::vector<Ecrit> ecrits;
    std::vector<RectF> remplis;
    std::vector<BrushDesc> pinceaux; // one per entry of remplis
    std::vector<RectF> rectangles;
    std::vector<double> rotations;

    void DrawLine(const PenDesc& pen, PointF a, PointF b) override { lignes.push_back({a, b, pen.color}); }
    void DrawRectangle(const PenDesc&, const RectF& r) override { rectangles.push_back(r); }
    void FillRectangle(const BrushDesc& b, const RectF& r) override {
        remplis.push_back(r);
        pinceaux.push_back(b);
    }
    void DrawText(const std::string& t, const FontDesc& f, const BrushDesc&, PointF o) override {
        textes.push_back(t);
        ecrits.push_back({o, f.size});
    }
    SizeF MeasureText(const std::string& t, const FontDesc& f, double) override {
        return {0.5 * f.size * static_cast<double>(t.size()), f.size};
    }
    void RotateTransform(double d) override { rotations.push_back(d); }

    void Clear() { *this = FakeGraphics(); }
};

class FakeDocument : public CGrapheDocument {
public:
    CDataGraphe graphe;
    int supprimes = 0;
    int replot = 0;
    std::vector<CRect> labels;
    void RemoveObjectsOfOwner(int linkId) override {
        if (linkId == kLienLabels) {
            ++supprimes;
            labels.clear();
        }
    }
    CDataGraphe* GetGrapheAt(int index) override { return index == 0 ? &graphe : nullptr; }
    int ReplotGraphe(int) override { return replot; }
    void AddLabelObject(const CRect& r, int, COLORREF, const std::string&) override { labels.push_back(r); }
};

void AddCourbe(CDataGraphe& g, std::vector<double> x, std::vector<double> y, const std::string& nom) {
    auto c = std::make_unique<CDataCourbe>(x, y, 0);
    c->GetLegende().SetNom(nom);
    g.m_courbes.Add(std::move(c));
}

TEST(Graphe, WideningSpacingAndDecimals) {
    struct Case {
        double min, max;
        bool impose;
        double min2, max2, s;
        int decimales;
    };
    // Worked by hand from the widening steps (count down from the rounded top, halve while fewer than
    // five intervals).
    const Case cases[] = {
        {0, 10, false, 0, 10, 1, 0},        {-3.2, 7.9, false, -5, 10, 2.5, 1},
        {0, 14, false, 0, 15, 2.5, 1},      {0, 14, true, 0, 14, 2, 0},
        {0, 12, true, 0, 12.5, 2.5, 1},     {0, 0.37, false, 0, 0.4, 0.05, 2},
        {0, 0.04, false, 0, 0.04, 0.005, 3}, {3, 4, false, 3, 4, 0.1, 1},
        {3, 3, false, 2, 3, 1, 0},
    };
    for (const Case& c : cases) {
        double m = c.min, M = c.max;
        const double s = CGraphe::CalculeGraduation(m, M, c.impose);
        EXPECT_NEAR(m, c.min2, 1e-9) << c.min << ".." << c.max;
        EXPECT_NEAR(M, c.max2, 1e-9) << c.min << ".." << c.max;
        EXPECT_NEAR(s, c.s, 1e-12) << c.min << ".." << c.max;
        EXPECT_EQ(CGraphe::DecimalesEspacement(s), c.decimales) << c.min << ".." << c.max;
    }
    double m = 0, M = INFINITY;
    EXPECT_EQ(CGraphe::CalculeGraduation(m, M, false), 0.0); // ends, no graduation
    m = NAN;
    M = 1;
    EXPECT_EQ(CGraphe::CalculeGraduation(m, M, false), 0.0);
}

// One curve 0..10 x 0..10 in a 1000 x 600 frame. With the fake metrics "O" at 12 points is 8 x 16 units:
// h = 16, character width unit 24; y labels at 12 units high: "10" is 12 wide.
struct Montage {
    FakeDocument doc;
    FakeGraphics g;
    CGraphe graphe;
    Montage() {
        AddCourbe(doc.graphe, {0, 10}, {0, 10}, "c1");
        doc.graphe.GetInfoGraphe().m_titreAffiche = 1;
        graphe.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
    }
};

TEST(Graphe, LayoutConversionsAndHitTest) {
    Montage t;
    const CGraphe& r = t.graphe;
    EXPECT_EQ(r.m_h, 16);
    EXPECT_EQ(r.m_uniteLargeur, 24);
    EXPECT_EQ(r.m_margeBas, 48);                   // 3h
    EXPECT_EQ(r.m_margeHaut, 48);                  // one title line: 3h
    EXPECT_EQ(r.m_margeGauche, 12 + 48);           // "10" + 3h
    EXPECT_EQ(r.m_margeDroite, 36 + 48 + 12);      // 1.5 units + 3h + caption "c1"
    EXPECT_EQ(r.m_trace, CRect(60, 552, 904, 48)); // top is the upper edge
    EXPECT_EQ(r.m_tailleTracePrecedente, 504);

    t.graphe.ValeurToPixel(1, 5, 5);
    EXPECT_EQ(t.graphe.m_dernierPoint, CPoint(60 + 422, 48 + 252));
    for (const CPoint p : {CPoint(60, 48), CPoint(300, 400), CPoint(904, 552)}) {
        double x = 0, y = 0;
        t.graphe.PixelToValeur(1, p, x, y);
        EXPECT_EQ(t.graphe.ValeurToPixel(1, x + 1e-9, y + 1e-9), p);
    }
    int index = 7;
    EXPECT_EQ(r.HitTest(CPoint(60, 552), index), CGraphe::kHitZone);
    EXPECT_EQ(r.HitTest(CPoint(59, 552), index), CGraphe::kHitRien);
    EXPECT_EQ(index, -1);
    double x = 1, y = 1, yy = 1;
    EXPECT_FALSE(r.GetValeurs(CPoint(0, 0), x, y, yy));
    EXPECT_EQ(x, 0.0);
    EXPECT_TRUE(r.GetValeurs(CPoint(482, 300), x, y, yy));
    EXPECT_NEAR(x, 5, 0.02);
    EXPECT_NEAR(y, 5, 0.02);
    EXPECT_EQ(r.GetCoordonnees(CPoint(0, 0)), "");
    EXPECT_EQ(r.GetCoordonnees(CPoint(60, 48)).substr(0, 10), "[x = 0.0 :");
}

TEST(Graphe, LegendEntriesAndTheirHitTest) {
    Montage t;
    AddCourbe(t.doc.graphe, {1, 2}, {1, 2}, "c2");
    t.graphe.LoadDataGraphe(CRect(0, 600, 1000, 0), t.g, t.doc, 0);
    // The second layout takes its label font from the first plot size: trunc(-0.05 x 504) = -25.
    EXPECT_EQ(t.graphe.m_hauteurLegendes, -25);
    t.graphe.Draw(t.g, t.doc, 0, 0);
    EXPECT_EQ(t.graphe.m_nbLegendes, 2);
    const int x = t.graphe.LegendeX();
    EXPECT_EQ(x, t.graphe.m_trace.right + 2 * (24 / 4));
    const int y2 = t.graphe.m_trace.top + static_cast<int>(2 * 1.5 * -25);
    EXPECT_EQ(t.graphe.LegendeY(2), y2);
    int index = -1;
    EXPECT_EQ(t.graphe.HitTest(CPoint(x + 10, y2), index), CGraphe::kHitLegende);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(t.graphe.HitTest(CPoint(x + 30, y2), index), CGraphe::kHitRien);
}

TEST(Graphe, EmptyDataAutomaticSpacingAndNonFinitePoints) {
    FakeDocument doc;
    FakeGraphics g;
    CGraphe r;
    r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
    EXPECT_EQ(r.m_min[0], 0);
    EXPECT_EQ(r.m_max[0], 10);
    EXPECT_EQ(r.m_max[1], 10);

    // Large data is data, not the empty marker.
    AddCourbe(doc.graphe, {0, 1}, {2e10, 3e10}, "k");
    r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
    EXPECT_GE(r.m_max[1], 3e10);
    EXPECT_LE(r.m_min[1], 2e10);

    // The automatic spacing is stored without the user's flag: a wider range gets its own.
    doc.graphe.m_courbes.RemoveAll();
    AddCourbe(doc.graphe, {0, 4}, {0, 1}, "a");
    doc.graphe.GetInfoGraphe().m_espacement[0] = 1.0;
    r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
    EXPECT_EQ(r.m_espacement[0], 0.5);
    EXPECT_EQ(doc.graphe.GetInfoGraphe().m_espacementModifie[0], 0);
    doc.graphe.m_courbes.RemoveAll();
    AddCourbe(doc.graphe, {0, 100}, {0, 1}, "a");
    r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
    EXPECT_EQ(r.m_espacement[0], 10);
    // A user's spacing holds, unless it would cut the range in more than 200 intervals.
    doc.graphe.GetInfoGraphe().SetEspacementX(20);
    r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
    EXPECT_EQ(r.m_espacement[0], 20);
    doc.graphe.GetInfoGraphe().SetEspacementX(0.001);
    r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
    EXPECT_EQ(r.m_espacement[0], 10);

    // A pending replot keeps the previous layout.
    const CRect avant = r.m_trace;
    doc.replot = 1;
    r.LoadDataGraphe(CRect(0, 300, 500, 0), g, doc, 0);
    EXPECT_EQ(r.m_trace, avant);
    EXPECT_FALSE(r.m_miseEnPageValide);
    EXPECT_FALSE(r.LoadDataGraphe(CRect(0, 300, 500, 0), g, doc, 5));

    // Pixels of huge values stay inside an int.
    doc.replot = 0;
    r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
    const CPoint p = r.ValeurToPixel(1, 1e300, -1e300);
    EXPECT_GT(p.x, 1000000);
    EXPECT_LT(p.y, -1000000); // far below
}

// Clipping of a segment to [x0, x1] x [y0, y1] by the parametric method (Liang-Barsky), the reference for
// the renderer's crossing tests.
std::optional<std::pair<PointF, PointF>> LiangBarsky(PointF a, PointF b, double x0, double x1, double y0,
                                                     double y1) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
    }
    if (t0 > t1) return std::nullopt;
    return std::make_pair(PointF{a.x + t0 * dx, a.y + t0 * dy}, PointF{a.x + t1 * dx, a.y + t1 * dy});
}

TEST(Graphe, SegmentClippingMatchesLiangBarsky) {
    Montage t;
    CGraphe& r = t.graphe;
    ASSERT_EQ(r.m_max[0], 10);
    ASSERT_EQ(r.m_max[1], 10);
    const PointF segments[][2] = {
        {{1, 1}, {9, 8}},     {{5, 5}, {-5, 20}},  {{-1, 11}, {11, 11}}, {{-5, 0.5}, {15, 9.6}},
        {{3, -4}, {3, 14}},   {{3, 2}, {3, 14}},   {{-2, 5}, {12, 6}},   {{-3, 2}, {4, 15}},
        {{12, -1}, {20, 5}},  {{5, 5}, {5, 5}},    {{9, 9}, {30, -1}},   {{-4, -4}, {2, 7}},
        {{11, 3}, {11, 9}},   {{0, 0}, {10, 10}},  {{-1, 5}, {5, -1.5}}, {{4, 12}, {6, -3}},
    };
    PenDesc pen;
    for (const auto& s : segments) {
        t.g.Clear();
        r.DrawSegment(t.g, pen, 1, s[0].x, s[0].y, s[1].x, s[1].y);
        const auto attendu = LiangBarsky(s[0], s[1], 0, 10, 0, 10);
        const bool degenere = attendu && attendu->first == attendu->second;
        if (!attendu || degenere) {
            for (const auto& l : t.g.lignes) EXPECT_EQ(l.a, l.b) << s[0].x << "," << s[0].y;
            continue;
        }
        ASSERT_EQ(t.g.lignes.size(), 1u) << s[0].x << "," << s[0].y << " " << s[1].x << "," << s[1].y;
        auto pixel = [&](PointF v) {
            const CPoint p = r.ValeurToPixel(1, v.x, v.y);
            return PointF{double(p.x), double(p.y)};
        };
        PointF a = pixel(attendu->first), b = pixel(attendu->second);
        PointF da = t.g.lignes[0].a, db = t.g.lignes[0].b;
        auto proche = [](PointF u, PointF v) { return std::abs(u.x - v.x) <= 1 && std::abs(u.y - v.y) <= 1; };
        EXPECT_TRUE((proche(a, da) && proche(b, db)) || (proche(a, db) && proche(b, da)))
            << s[0].x << "," << s[0].y << " " << s[1].x << "," << s[1].y;
    }
}

// An automatic range is widened from the data's extremes, and its bounds come from repeated additions: a data
// extreme can sit a rounding error beyond the bound it produced, and a point there is still on the graph.
TEST(Graphe, AxisLimitPointsAndTheirLinesAreDrawn) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        std::size_t limite; // index of the point that lies on a bound
    };
    const Case cases[] = {
        // log([B]/[A]) of an indicator of pKa 7.1 at pH 6.1, 7.1 and 8.1: the top is 1.
        {"log ratio on the maximum", {6.1, 7.1, 8.1}, {-1, 0, std::nextafter(1.0, 2.0)}, 2},
        // Absorbances from 0.1: the count down from 0.8 by 0.1 stops at 0.10000000000000014.
        {"absorbance on the minimum", {400, 404, 450, 500}, {0.1, 0.1, 0.8, 0.35}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDocument doc;
        FakeGraphics g;
        CGraphe r;
        AddCourbe(doc.graphe, c.x, c.y, "c");
        doc.graphe.m_courbes[0].GetLegende().m_naturePoint = 11; // filled square: one fill per symbol
        r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
        const double y = c.y[c.limite];
        ASSERT_TRUE(y > r.m_max[1] || y < r.m_min[1]) << "the case must sit beyond the widened bound";
        g.Clear();
        PenDesc pen;
        r.DrawCourbe(g, pen, doc.graphe.m_courbes[0], 0);
        EXPECT_EQ(g.remplis.size(), c.x.size());
        EXPECT_EQ(g.lignes.size(), c.x.size() - 1);
        const CPoint p = r.ValeurToPixel(1, c.x[c.limite], y);
        const PointF attendu{double(p.x), double(p.y)};
        const bool atteint = std::any_of(g.lignes.begin(), g.lignes.end(),
                                         [&](const auto& l) { return l.a == attendu || l.b == attendu; });
        EXPECT_TRUE(atteint) << "no line reaches the point on the limit";
    }
}

// The studies impose their scales with the power of ten of the maximum, which may come from a file.
TEST(Echelle, DecadeOfAMaximum) {
    const struct {
        double maximum;
        int decade;
    } cases[] = {
        {14, 1},   {1000, 3}, {0.5, 0},         {0.001, -3},      {1e300, 300},          {0, 0},
        {-5, 0},   {INFINITY, 0}, {-INFINITY, 0}, {NAN, 0},        {std::numeric_limits<double>::max(), 308},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEchelle::Decade(c.maximum), c.decade) << c.maximum;
}

TEST(Graphe, FurnitureByModeAndPrinter) {
    Montage t;
    t.graphe.SetActif(true);
    t.graphe.Draw(t.g, t.doc, 0, 0);
    const auto rouges = [&](const FakeGraphics& g) { return g.rectangles.size(); };
    EXPECT_EQ(t.g.remplis.size(), 1u); // background
    const std::size_t avecCadre = rouges(t.g);
    // 0..10 by 1: labels "0" to "10" on both axes; titles "x" and "y"; the y title turned by -90 in the
    // flipped space.
    EXPECT_EQ(std::count(t.g.textes.begin(), t.g.textes.end(), "10"), 2);
    EXPECT_NE(std::find(t.g.rotations.begin(), t.g.rotations.end(), -90.0), t.g.rotations.end());
    for (int mode : {2}) {
        t.g.Clear();
        t.graphe.Draw(t.g, t.doc, 0, mode);
        EXPECT_TRUE(t.g.remplis.empty());
        EXPECT_EQ(rouges(t.g), avecCadre - 2); // neither the background outline nor the red frame
    }
    t.g.Clear();
    t.graphe.Draw(t.g, t.doc, 0, 1, true);
    EXPECT_TRUE(t.g.remplis.empty());
    EXPECT_EQ(rouges(t.g), avecCadre - 2);
    t.g.Clear();
    t.graphe.Draw(t.g, t.doc, 0, 3);
    EXPECT_EQ(t.g.remplis.size(), 1u);
}

// The labels under the abscissa (a binary diagram's "A : ..." and "B : ...") stand where their value lies; one
// beyond the range the user chose is not drawn at all.
TEST(Graphe, AxisLabelsBeyondTheChosenRangeAreNotDrawn) {
    for (const auto& [mini, maxi, attendus] :
         {std::tuple{0.0, 1.0, 2}, std::tuple{0.2, 0.8, 0}, std::tuple{0.0, 0.5, 1}}) {
        SCOPED_TRACE(std::to_string(mini) + " to " + std::to_string(maxi));
        FakeDocument doc;
        FakeGraphics g;
        CGraphe r;
        AddCourbe(doc.graphe, {0, 0.5, 1}, {80, 90, 110}, "c");
        CDataAxe& x = doc.graphe.GetAxeX();
        x.m_labels.Add(std::make_unique<CLabel>(0.0, 0.0, "A : Benzene"));
        x.m_labels.Add(std::make_unique<CLabel>(1.0, 0.0, "B : Toluene"));
        x.m_echelle.m_mode = CEchelle::kImposee;
        x.m_echelle.m_minimum = mini;
        x.m_echelle.m_maximum = maxi;
        r.LoadDataGraphe(CRect(0, 600, 1000, 0), g, doc, 0);
        g.Clear();
        r.Draw(g, doc, 0, 0);
        const auto n = std::count_if(g.textes.begin(), g.textes.end(),
                                     [](const std::string& t) { return t.rfind("A : ", 0) == 0 || t.rfind("B : ", 0) == 0; });
        EXPECT_EQ(n, attendus);
    }
}

TEST(Graphe, IndicatorZonesAreHalfTransparentGradientBands) {
    Montage t;
    auto ajoute = [&](const std::string& nom, double bas, double milieu, double haut) {
        auto& z = t.doc.graphe.m_zones.Add(std::make_unique<CZoneIndicateur>());
        z.SetNom(nom);
        z.SetValeurs(bas, milieu, haut);
        z.SetCouleurs(RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255));
    };
    ajoute("BBT", 3, 4, 6);
    ajoute("PP", 5, 5, 7); // drawn from 5 - 0.06
    t.graphe.Draw(t.g, t.doc, 0, 0);
    struct Attendu {
        double bas, haut; // pixels: 48 + 50.4 per unit of y, truncated
    };
    const Attendu attendus[] = {{199, 350}, {296, 400}};
    std::vector<std::size_t> bandes;
    for (std::size_t i = 0; i < t.g.pinceaux.size(); ++i)
        if (t.g.pinceaux[i].kind == BrushKind::linearGradient) bandes.push_back(i);
    ASSERT_EQ(bandes.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const BrushDesc& b = t.g.pinceaux[bandes[k]];
        const RectF& r = t.g.remplis[bandes[k]];
        const Attendu& a = attendus[k];
        // The band spans the plot less one unit each side (60..904) between the two value pixels.
        EXPECT_EQ(r.x, 61);
        EXPECT_EQ(r.width, 842);
        EXPECT_EQ(r.y, a.bas);
        EXPECT_EQ(r.height, a.haut - a.bas);
        // Last colour at the upper value, first at the lower one, both half transparent; the middle colour
        // plays no part.
        EXPECT_EQ(b.start.x, 61);
        EXPECT_EQ(b.start.y, a.haut);
        EXPECT_EQ(b.end.x, 61);
        EXPECT_EQ(b.end.y, a.bas);
        EXPECT_EQ(b.color, MakeARGB(128, 0, 0, 255));
        EXPECT_EQ(b.color2, MakeARGB(128, 255, 0, 0));
    }
    for (const char* nom : {"BBT", "PP"})
        EXPECT_NE(std::find(t.g.textes.begin(), t.g.textes.end(), nom), t.g.textes.end()) << nom;
}

TEST(Graphe, PointLabelsBecomeTextBoxesOnce) {
    Montage t;
    CConstruction& c = t.doc.graphe.GetConstruction();
    c.AddLabel(2, 3, "A", true, 255, '1');
    c.AddLabel(5, 5, "B", true, 0, '1');
    EXPECT_TRUE(t.graphe.LoadDataGraphe(CRect(0, 600, 1000, 0), t.g, t.doc, 0));
    EXPECT_EQ(t.doc.labels.size(), 2u);
    EXPECT_EQ(c.m_nbLabels, 0);
    EXPECT_FALSE(t.graphe.LoadDataGraphe(CRect(0, 600, 1000, 0), t.g, t.doc, 0));
    EXPECT_EQ(t.doc.labels.size(), 2u);
    // Centred on the point, twice the text's extent.
    const CRect& b = t.doc.labels[1];
    const CPoint p = t.graphe.ValeurToPixel(1, 5, 5);
    EXPECT_EQ((b.left + b.right) / 2, p.x);
    EXPECT_EQ((b.top + b.bottom) / 2, p.y);
}

TEST(Graphe, TangentConstructionLines) {
    Montage t;
    CConstruction& c = t.doc.graphe.GetConstruction();
    c.AddTangente(1, 1, 2, 2, 1, 3);
    t.g.Clear();
    PenDesc pen;
    t.graphe.DrawConstruction(t.g, pen, c);
    // Three crosses (two strokes each), then the lines (0,0)-(2,2), (0,2)-(2,4), (0,1)-(2,3).
    ASSERT_EQ(t.g.lignes.size(), 9u);
    auto px = [&](double x, double y) {
        const CPoint p = t.graphe.ValeurToPixel(1, x, y);
        return PointF{double(p.x), double(p.y)};
    };
    EXPECT_EQ(t.g.lignes[6].a, px(0, 0));
    EXPECT_EQ(t.g.lignes[6].b, px(2, 2));
    EXPECT_EQ(t.g.lignes[7].a, px(0, 2));
    EXPECT_EQ(t.g.lignes[7].b, px(2, 4));
    EXPECT_EQ(t.g.lignes[8].a, px(0, 1));
    EXPECT_EQ(t.g.lignes[8].b, px(2, 3));
    EXPECT_EQ(t.g.textes.back(), "1");
}

TEST(Graphe, SymbolsAndLegendSample) {
    FakeGraphics g;
    PenDesc pen;
    DrawSymbole(g, pen, 100, 50, 11, 6);
    ASSERT_EQ(g.remplis.size(), 1u);
    EXPECT_EQ(g.remplis[0], (RectF{94, 44, 12, 12}));
    DrawSymbole(g, pen, 0, 0, 12, 6);
    DrawSymbole(g, pen, 0, 0, 0, 6);
    EXPECT_TRUE(g.lignes.empty());

    CLegende legende(0, RGB(255, 0, 0), 1, 1, RGB(0, 0, 255), "c", 0);
    g.Clear();
    legende.DrawExemple(g, CRect(0, 0, 100, 20));
    EXPECT_EQ(g.remplis.size(), 1u);        // white ground
    EXPECT_EQ(g.lignes.size(), 1u + 4 * 2); // the line and four "+"
    legende.m_natureTrait = 5;              // "Aucun": symbols only
    g.Clear();
    legende.DrawExemple(g, CRect(0, 0, 100, 20));
    EXPECT_EQ(g.lignes.size(), 4u * 2);
}

// The narrow graph frame of the full test document: its second graph's, on page 2.
CRect CadreEtroit() {
    doctest::ProfileScope profile;
    MessageRecorder messages;
    CMolvariaDoc doc;
    if (!doc.OnOpenDocument(std::string(MOLVARIA_TEST_DATA_DIR) + "/document/Complet.mvr")) return {};
    const CDrawGraphe* cadre = doc.FindGraphe(1);
    return cadre ? cadre->GetOrderedRect() : CRect{};
}

// A graduation label as written: its value and its extent along its axis (page units, low end first).
struct Etendue {
    double valeur, bas, haut;
};

// The graduation labels of x (centred under the plot) or of y (right-aligned left of it), in value order.
std::vector<Etendue> LabelsEcrits(const FakeGraphics& g, const CGraphe& r, int axe) {
    std::vector<Etendue> labels;
    for (std::size_t i = 0; i < g.textes.size(); ++i) {
        const auto& [o, taille] = g.ecrits[i];
        const double largeur = 0.5 * taille * static_cast<double>(g.textes[i].size());
        // Text is written in a space whose y is flipped, its anchor moved up by half its height.
        const double milieu = -(o.y + taille / 2);
        const bool surX = axe == 0 && std::abs(milieu - (r.m_trace.bottom - r.m_margeBas / 3)) < 1e-9;
        const bool surY = axe == 1 && std::abs(o.x + largeur - (r.m_trace.left - r.m_margeGauche / 6)) < 1e-9;
        if (surX) labels.push_back({ParseNombre(g.textes[i]), o.x, o.x + largeur});
        if (surY) labels.push_back({ParseNombre(g.textes[i]), milieu - taille / 2, milieu + taille / 2});
    }
    std::sort(labels.begin(), labels.end(), [](const Etendue& a, const Etendue& b) { return a.valeur < b.valeur; });
    return labels;
}

// A lesson's narrow frame: whatever its legends and its labels take, its axes run as their scales say (never
// mirrored), and its graduation labels are thinned rather than written over one another.
TEST(Graphe, LessonPrepNarrowFrameKeepsItsAxesTheRightWayAndThinsItsLabels) {
    const CRect etroit = CadreEtroit();
    ASSERT_EQ(etroit.Width(), 350) << "the narrow frame of Complet.mvr";
    struct Cas {
        const char* nom;
        CRect cadre;
        int courbes;
        double volume;      // mL at the end of the burette
        double espacementX; // the user's, 0 for the automatic one
        std::string legende;
    };
    const std::string longue = "[H3PO4]0 = 0.010, [NaOH]t = 0.100, V0 = 20.000"; // its values are checked below
    const Cas cas[] = {
        {"a titration family with long legends", etroit, 5, 25, 0, longue},
        {"a long burette graduated every 2 mL", etroit, 1, 50, 2, "pH"},
        {"a low frame", CRect(etroit.left, etroit.top, etroit.right, etroit.top - 160), 3, 25, 0, longue},
        {"a frame smaller than its margins", CRect(0, 60, 80, 0), 3, 25, 0, longue},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FakeDocument doc;
        FakeGraphics g;
        CGraphe r;
        for (int i = 0; i < c.courbes; ++i)
            AddCourbe(doc.graphe, {0, c.volume / 2, c.volume}, {2.0 + i, 7, 12}, c.legende);
        doc.graphe.GetInfoGraphe().m_legendesAffichees = 1;
        CEchelle& pH = doc.graphe.GetAxeY().m_echelle;
        pH.m_mode = CEchelle::kImposee;
        pH.m_minimum = 0;
        pH.m_maximum = 14;
        if (c.espacementX > 0) doc.graphe.GetInfoGraphe().SetEspacementX(c.espacementX);
        // Twice, as the page does: the second layout takes its label font from the first plot's size.
        for (int passe = 0; passe < 2; ++passe) {
            g.Clear();
            r.LoadDataGraphe(c.cadre, g, doc, 0);
            r.Draw(g, doc, 0, 0);
        }
        EXPECT_LT(r.m_trace.left, r.m_trace.right);
        EXPECT_GT(r.m_trace.top, r.m_trace.bottom);
        EXPECT_LT(r.ValeurToPixel(1, 0, 0).x, r.ValeurToPixel(1, r.m_max[0], 0).x) << "V runs from left to right";
        EXPECT_LT(r.ValeurToPixel(1, 0, 0).y, r.ValeurToPixel(1, 0, 14).y) << "pH runs upwards";
        // The captions stay inside the frame; one that cannot stand whole is shortened.
        int raccourcies = 0;
        for (std::size_t i = 0; i < g.textes.size(); ++i) {
            const std::string& t = g.textes[i];
            // Too narrow for even its values alone, it keeps the last of them.
            const bool court = t != c.legende && t.ends_with("20.000") && t.size() < c.legende.size();
            if (!court && t != c.legende) continue;
            raccourcies += court ? 1 : 0;
            EXPECT_LE(g.ecrits[i].origine.x + 0.5 * g.ecrits[i].taille * static_cast<double>(t.size()), c.cadre.right)
                << t;
        }
        if (c.legende == longue && c.cadre.Width() == etroit.Width()) {
            EXPECT_EQ(raccourcies, c.courbes);
        }
        for (int axe : {0, 1}) {
            const std::vector<Etendue> labels = LabelsEcrits(g, r, axe);
            ASSERT_FALSE(labels.empty()) << "axis " << axe;
            EXPECT_EQ(labels.front().valeur, 0.0) << "axis " << axe;
            for (std::size_t i = 1; i < labels.size(); ++i)
                EXPECT_LE(labels[i - 1].haut, labels[i].bas)
                    << "axis " << axe << ": " << labels[i - 1].valeur << " then " << labels[i].valeur;
        }
    }
    // A frame with room writes every label.
    Montage t;
    t.g.Clear();
    t.graphe.Draw(t.g, t.doc, 0, 0);
    EXPECT_EQ(LabelsEcrits(t.g, t.graphe, 0).size(), 11u);
    EXPECT_EQ(LabelsEcrits(t.g, t.graphe, 1).size(), 11u);
}

// A caption too wide for its room keeps every value it names: a family's caption over two parameters that both
// change (P 1 / 2 / 1 bar, inert gas 0 / 0 / 1 mol) loses its names before any value, so that no two curves read
// alike; a caption without values keeps its end.
TEST(Graphe, FamilyLegendFollowsValuesCutKeepsEveryValue) {
    FakeGraphics g;
    FontDesc police;
    police.face = "Arial";
    police.size = 10.0;
    const auto largeur = [&](const std::string& t) { return g.MeasureText(t, police, 0).width; };
    struct Cas {
        const char* nom;
        std::vector<std::string> legendes;     // the curves of one graph
        std::vector<std::vector<std::string>> valeurs; // those of each caption, in order
    };
    const Cas cas[] = {
        {"a table over two parameters",
         {"Pression = 1.000, n(Gaz inerte)initial = 0.000", "Pression = 2.000, n(Gaz inerte)initial = 0.000",
          "Pression = 1.000, n(Gaz inerte)initial = 1.000"},
         {{"1.000", "0.000"}, {"2.000", "0.000"}, {"1.000", "1.000"}}},
        {"a range", {"log j0(Fe3+/Fe2+) = -5.000", "log j0(Fe3+/Fe2+) = -4.000"}, {{"-5.000"}, {"-4.000"}}},
        {"a row of several curves",
         {"sigma (T = 300.000, [Fe3+] = 0.100)", "sigma (T = 350.000, [Fe3+] = 0.100)"},
         {{"300.000", "0.100)"}, {"350.000", "0.100)"}}},
        {"hidden values", {"[HCl] = Caché (courbe 1)", "[HCl] = Caché (courbe 2)"},
         {{"Caché (courbe 1)"}, {"Caché (courbe 2)"}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        double entiere = 0.0, valeursSeules = 0.0;
        for (std::size_t i = 0; i < c.legendes.size(); ++i) {
            entiere = std::max(entiere, largeur(c.legendes[i]));
            std::string seules;
            for (const std::string& v : c.valeurs[i])
                seules += (seules.empty() ? "" : ", ") + v;
            valeursSeules = std::max(valeursSeules, largeur(seules));
        }
        for (double place = entiere + 10; place >= 0; place -= 1.0) {
            std::vector<std::string> courtes;
            for (std::size_t i = 0; i < c.legendes.size(); ++i) {
                const std::string courte = EcourteLegende(g, c.legendes[i], police, place);
                EXPECT_LE(largeur(courte), place) << courte;
                if (place >= largeur(c.legendes[i])) {
                    EXPECT_EQ(courte, c.legendes[i]);
                }
                if (place >= valeursSeules) {
                    std::size_t apres = 0;
                    for (const std::string& v : c.valeurs[i]) {
                        apres = courte.find(v, apres);
                        ASSERT_NE(apres, std::string::npos) << courte << " at " << place << " lacks " << v;
                        apres += v.size();
                    }
                }
                courtes.push_back(courte);
            }
            if (place < valeursSeules) continue;
            for (std::size_t i = 1; i < courtes.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_NE(courtes[i], courtes[j]) << "at " << place;
        }
    }
    // Names are shortened alike before they go: each keeps its first letters.
    EXPECT_EQ(EcourteLegende(g, cas[0].legendes[1], police, largeur("Pres… = 2.000, n(Ga… = 0.000")),
              "Pres… = 2.000, n(Ga… = 0.000");
    EXPECT_EQ(EcourteLegende(g, cas[0].legendes[1], police, largeur("… = 2.000, … = 0.000") + 1),
              "… = 2.000, … = 0.000");
    EXPECT_EQ(EcourteLegende(g, cas[0].legendes[1], police, largeur("2.000, 0.000")), "2.000, 0.000");
    // A caption without values loses its beginning.
    EXPECT_EQ(EcourteLegende(g, "Fe3+/Fe2+", police, largeur("…2+")), "…2+");
    EXPECT_EQ(EcourteLegende(g, "Fe3+/Fe2+", police, 1.0), "");
}

} // namespace

// Captions shortened together stay apart: where two would read alike once cut (values that differ only in
// their beginning, cut away), each keeps its curve's number whole, its own " (courbe n)" when it has one, and
// what comes before it is shortened; captions that stay apart are cut as alone.
TEST(Graphe, HiddenFamilyCaptionsApartOnceCut) {
    FakeGraphics g;
    FontDesc police;
    police.face = "Arial";
    police.size = 10.0;
    const auto largeur = [&](const std::string& t) { return g.MeasureText(t, police, 0).width; };
    const std::vector<std::string> legendes = {
        "[A] = 1.000, [B] = 2.000",
        "[A] = 2.000, [B] = 2.000",
        "[A] = 1.000, k = cachée (courbe 3)",
        "[A] = 1.000, k = cachée (courbe 4)",
        "Dosage",
    };
    double entiere = 0.0;
    for (const std::string& l : legendes)
        entiere = std::max(entiere, largeur(l));
    for (double place = entiere + 10; place >= largeur("(courbe 1)"); place -= 1.0) {
        const std::vector<std::string> courtes = EcourteLegendes(g, legendes, police, place);
        ASSERT_EQ(courtes.size(), legendes.size());
        for (std::size_t i = 0; i < courtes.size(); ++i) {
            EXPECT_LE(largeur(courtes[i]), place) << courtes[i];
            if (place >= largeur(legendes[i])) {
                EXPECT_EQ(courtes[i], legendes[i]);
            }
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(courtes[i], courtes[j]) << "at " << place;
        }
        EXPECT_EQ(courtes[4], EcourteLegende(g, legendes[4], police, place)) << "at " << place;
    }
    // Cut to the end of its values, the first caption reads as the second one: both keep their number.
    const double etroite = largeur("…0, 2.000");
    EXPECT_EQ(EcourteLegende(g, legendes[0], police, etroite), "…0, 2.000");
    EXPECT_EQ(EcourteLegende(g, legendes[1], police, etroite), "…0, 2.000");
    const std::vector<std::string> courtes = EcourteLegendes(g, legendes, police, etroite);
    EXPECT_EQ(courtes[0], "(courbe 1)");
    EXPECT_EQ(courtes[1], "(courbe 2)");
    // With more room, what comes before the number is kept as far as it fits.
    const std::vector<std::string> larges =
        EcourteLegendes(g, {"Fe3+/Fe2+ dans l'eau à 25 °C", "Cu2+/Cu dans l'eau à 25 °C"}, police,
                        largeur("…25 °C (courbe 1)"));
    EXPECT_EQ(larges, (std::vector<std::string>{"…25 °C (courbe 1)", "…25 °C (courbe 2)"}));
    // Captions alike as written stay as written.
    EXPECT_EQ(EcourteLegendes(g, {"Fe3+/Fe2+", "Fe3+/Fe2+"}, police, largeur("…2+")),
              (std::vector<std::string>{"…2+", "…2+"}));
}
