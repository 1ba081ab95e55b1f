#include "RecordingGraphics.h"

#include "core/drawing/DrawGlassware.h"
#include "core/graph2d/GoldenBytes.h"
#include "core/platform/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

using golden::Builder;

// The base and rectangle records of an object made by the constructor with a rectangle, written by hand.
Builder& rectBase(Builder& b, CRect r) {
    b.i32(2).i32(r.left).i32(r.top).i32(r.right).i32(r.bottom);
    b.bytes({7, 0, 2, 0, 0, 0});
    b.bytes({0xFF, 0xC0, 0xFF, 0xFF}).bytes({0xFF, 0xFF, 0xFF, 0x64});
    b.bytes({0xFF, 0, 0, 0}).bytes({0xFF, 0, 0, 0});
    b.bytes({1, 2, 0, 2, 4, 241, 19});
    b.text("");
    b.bytes({0, 0, 0, 0, 0, 0});
    b.i32(1).i32(-1).i32(-1);
    b.i32(2).bytes({0}).i32(16).i32(16);
    return b;
}

constexpr std::int32_t kBleuPale = 0x00FFFFF0; // RGB(240, 255, 255) as a colour reference

std::vector<std::pair<PointF, PointF>> lines(const RecordingGraphics& g) {
    std::vector<std::pair<PointF, PointF>> found;
    for (const auto* c : g.Of("line"))
        found.emplace_back(c->points[0], c->points[1]);
    return found;
}

bool hasLine(const RecordingGraphics& g, PointF a, PointF b) {
    for (const auto& [p, q] : lines(g))
        if ((p == a && q == b) || (p == b && q == a)) return true;
    return false;
}

} // namespace

TEST(DrawGlassware, RecordsOfTheSevenClasses) {
    const CRect r(0, 300, 100, 0);
    CDrawBecher becher(r, -1);
    becher.m_empty = 1;
    Builder b;
    rectBase(b, r).i32(1).i32(kBleuPale).i32(0).i32(1).i32(1);
    EXPECT_EQ(ArchiveBytes(becher), b.get());
    EXPECT_EQ(golden::load<CDrawBecher>(b.get()).m_empty, 1);
    golden::expectEveryTruncationRefused<CDrawBecher>(b.get());

    CDrawAppareil appareil(r, -1);
    appareil.m_glassColour = RGB(255, 0, 0);
    Builder a;
    rectBase(a, r).i32(1).i32(kBleuPale).i32(0x0000FF).i32(1).i32(0).text("pH");
    EXPECT_EQ(ArchiveBytes(appareil), a.get());
    EXPECT_EQ(golden::load<CDrawAppareil>(a.get()).m_label, "pH");
    golden::expectEveryTruncationRefused<CDrawAppareil>(a.get());

    CDrawElectrode electrode(r, -1);
    Builder e;
    rectBase(e, r).i32(1).i32(0).i32(5).text("Pt").i32(1);
    EXPECT_EQ(ArchiveBytes(electrode), e.get());
    golden::expectEveryTruncationRefused<CDrawElectrode>(e.get());

    CDrawCellule cellule(r, -1);
    Builder c;
    rectBase(c, r).i32(1).i32(kBleuPale).i32(0).i32(1);
    EXPECT_EQ(ArchiveBytes(cellule), c.get());
    golden::expectEveryTruncationRefused<CDrawCellule>(c.get());

    golden::expectRoundTrip(CDrawBurette(r, -1));
    golden::expectRoundTrip(CDrawPont(r, -1));
    golden::expectRoundTrip(CDrawVerre(r, -1));
    for (const char* name :
         {"CDrawBecher", "CDrawBurette", "CDrawPont", "CDrawAppareil", "CDrawElectrode", "CDrawVerre", "CDrawCellule"}) {
        const CRuntimeClass* rc = CRuntimeClass::FromName(name);
        ASSERT_NE(rc, nullptr) << name;
        EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CDrawRect)) << name;
    }
    // The plain constructors give the same own defaults.
    EXPECT_EQ(CDrawElectrode().m_glassWidth, 5);
    EXPECT_EQ(CDrawBecher().m_liquidColour, static_cast<COLORREF>(kBleuPale));
}

TEST(DrawGlassware, BeakerLiquidAndLevel) {
    // 300 units high: liquid 200 high from the bottom, level line 200 above the bottom; given upside down.
    CDrawBecher becher(CRect(100, 50, 0, 350), -1);
    RecordingGraphics g;
    becher.Draw(g);
    ASSERT_EQ(g.Of("fill rectangle").size(), 1u);
    EXPECT_EQ(g.Of("fill rectangle")[0]->rect, (RectF{0, 50, 100, 200}));
    EXPECT_EQ(g.Of("fill rectangle")[0]->brush.color, 0xFFF0FFFFu);
    EXPECT_TRUE(hasLine(g, {0, 250}, {100, 250}));
    EXPECT_TRUE(hasLine(g, {0, 350}, {0, 50}));
    EXPECT_EQ(lines(g).size(), 4u);

    becher.m_empty = 1;
    RecordingGraphics vide;
    becher.Draw(vide);
    EXPECT_TRUE(vide.Of("fill rectangle").empty());
    EXPECT_TRUE(hasLine(vide, {0, 250}, {100, 250}));
}

TEST(DrawGlassware, BuretteBridgeApparatusElectrodeAndLines) {
    // A burette marked empty keeps its liquid; heights at 1/10, 1/5 and 9/10 in integers.
    CDrawBurette burette(CRect(0, 1000, 60, 0), -1);
    burette.m_empty = 1;
    RecordingGraphics gb;
    burette.Draw(gb);
    ASSERT_EQ(gb.Of("fill path").size(), 1u);
    EXPECT_TRUE(hasLine(gb, {0, 900}, {60, 900}));           // level at y90
    EXPECT_TRUE(hasLine(gb, {25, 100}, {25, 0}));            // tip, w6 = 10
    EXPECT_TRUE(hasLine(gb, {10, 100}, {60, 100}));          // tap handle from cx − 2·w6
    EXPECT_EQ(gb.Of("draw ellipse")[0]->rect, (RectF{20, 90, 20, 20}));
    for (const auto* c : gb.Of("line"))
        if (c->points[0] == PointF{10, 100}) {
            EXPECT_EQ(c->pen.width, 2);
        }

    // A salt bridge of glass width 2 has walls 20 units thick.
    CDrawPont pont(CRect(0, 200, 300, 0), -1);
    pont.m_glassWidth = 2;
    RecordingGraphics gp;
    pont.Draw(gp);
    ASSERT_EQ(gp.Of("lines").size(), 2u);
    EXPECT_EQ(gp.Of("lines")[1]->points,
              (std::vector<PointF>{{280, 0}, {280, 180}, {20, 180}, {20, 0}}));
    EXPECT_EQ(gp.Of("fill polygon").size(), 1u);

    // An apparatus without face: outline and label only, the label upright and centred.
    CDrawAppareil appareil(CRect(0, 100, 200, 0), -1);
    appareil.m_noFace = 1;
    RecordingGraphics ga;
    appareil.Draw(ga);
    EXPECT_TRUE(ga.Of("fill ellipse").empty());
    EXPECT_EQ(ga.Of("draw ellipse").size(), 1u);
    ASSERT_EQ(ga.Of("text").size(), 1u);
    const auto* label = ga.Of("text")[0];
    EXPECT_EQ(label->text, "pH");
    EXPECT_TRUE(label->mirrored);
    EXPECT_EQ(label->font.face, "Times");
    EXPECT_DOUBLE_EQ(label->rect.x + label->rect.width / 2, 100);
    EXPECT_DOUBLE_EQ(label->rect.y + label->rect.height / 2, -50);

    // An electrode with labelSide 2 shows only its rod; side 0 ends its label at the left edge.
    CDrawElectrode electrode(CRect(0, 500, 40, 0), -1);
    electrode.m_labelSide = 2;
    RecordingGraphics ge;
    electrode.Draw(ge);
    EXPECT_TRUE(ge.Of("text").empty());
    EXPECT_TRUE(hasLine(ge, {20, 500}, {20, 0}));
    EXPECT_EQ(ge.Of("line")[0]->pen.width, 5);
    electrode.m_labelSide = 0;
    RecordingGraphics g0;
    electrode.Draw(g0);
    ASSERT_EQ(g0.Of("text").size(), 1u);
    EXPECT_DOUBLE_EQ(g0.Of("text")[0]->rect.Right(), 0);
    EXPECT_EQ(g0.Of("text")[0]->format.horizontal, TextAlign::farSide);
    EXPECT_DOUBLE_EQ(g0.Of("text")[0]->rect.y + g0.Of("text")[0]->rect.height / 2, -400);

    // The glass and the cell: one line from the top left to the bottom right, in their own colour.
    CDrawVerre verre(CRect(0, 0, 80, 120), -1);
    verre.m_glassColour = RGB(0, 0, 255);
    RecordingGraphics gv;
    verre.Draw(gv);
    ASSERT_EQ(lines(gv).size(), 1u);
    EXPECT_TRUE(hasLine(gv, {0, 120}, {80, 0}));
    EXPECT_EQ(gv.Of("line")[0]->pen.color, 0xFF0000FFu);
}

TEST(DrawGlassware, OwnColoursStayAndCopiesArePlainRectangles) {
    CDrawBecher becher(CRect(0, 300, 100, 0), -1);
    becher.m_glassColour = RGB(0, 128, 0);
    becher.SetCouleurLigne(RGB(255, 0, 0));
    becher.SetCouleurRemplissage(RGB(0, 0, 0));
    becher.SetEpaisseurLigne(9);
    RecordingGraphics g;
    becher.Draw(g);
    for (const auto* c : g.Of("line")) {
        EXPECT_EQ(c->pen.color, 0xFF008000u);
        EXPECT_EQ(c->pen.width, 1);
    }
    EXPECT_EQ(g.Of("fill rectangle")[0]->brush.color, 0xFFF0FFFFu);

    const auto copie = becher.Clone();
    EXPECT_EQ(copie->GetRuntimeClass(), RUNTIME_CLASS(CDrawRect));
    EXPECT_EQ(copie->m_position, becher.m_position);
    EXPECT_EQ(copie->m_lineColour, 0xFFFF0000u);
    EXPECT_EQ(becher.GetHandleCount(), 8);
}
