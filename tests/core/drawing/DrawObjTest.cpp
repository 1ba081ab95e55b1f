#include "core/drawing/DrawObj.h"

#include "core/graph2d/GoldenBytes.h"
#include "core/platform/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

using golden::Builder;
using golden::Bytes;

TEST(DrawObj, FrameMadeWithARectangle) {
    const CDrawGraphe cadre(CRect(10, 90, 110, 20), 3);
    EXPECT_EQ(cadre.m_grapheNumber, 3);
    EXPECT_EQ(cadre.m_position, CRect(10, 90, 110, 20));
    EXPECT_EQ(cadre.m_flags, 7);
    EXPECT_EQ(cadre.m_lineWidth, 1);
    EXPECT_EQ(cadre.m_fillColour, 0xFFC0FFFFu);
    EXPECT_EQ(cadre.m_fillColour2, 0xFFFFFF64u);
    EXPECT_EQ(cadre.m_lineColour, 0xFF000000u);
    EXPECT_EQ(cadre.m_startArrowStyle, 241);
    EXPECT_EQ(cadre.m_startArrowSize, 2);
    EXPECT_EQ(cadre.m_endArrowStyle, 19);
    EXPECT_EQ(cadre.m_endArrowSize, 4);
    EXPECT_EQ(cadre.m_linkId, -1);
    EXPECT_EQ(cadre.m_ownerGraphId, -1);
    EXPECT_EQ(cadre.m_roundness, CPoint(16, 16));
}

// The record of a frame, written out field by field.
Bytes FrameRecord(int transparenceFinale) {
    Builder b;
    b.i32(2).i32(-5).i32(300).i32(700).i32(40); // version, left, top, right, bottom
    const std::uint8_t octets1[] = {3, 1, 2, 4, 9, 25};
    for (std::uint8_t o : octets1)
        b.bytes({o});                  // flags, dash style, dash cap, fill kind, spare, transparency
    b.bytes({0x80, 0x11, 0x22, 0x33}); // fill colour, alpha first
    b.bytes({0xFF, 0xFF, 0xFF, 0x64});
    b.bytes({0xFF, 0x00, 0x00, 0x00});
    b.bytes({0xFF, 0x0A, 0x0B, 0x0C});
    const std::uint8_t octets2[] = {3, 1, 52, 2, 4, 241, 242};
    for (std::uint8_t o : octets2)
        b.bytes({o}); // line width, gradient mode, hatch, arrow sizes, arrow styles
    b.text("motif.png");
    const std::uint8_t octets3[] = {4, 1, 1, 4, 2};
    for (std::uint8_t o : octets3)
        b.bytes({o}); // wrap, swap, stretch, line fill kind, line gradient mode
    b.bytes({static_cast<std::uint8_t>(transparenceFinale)});
    b.i32(2).i32(999).i32(1);           // page, link id, owner graph id
    b.i32(2).bytes({1}).i32(8).i32(12); // rectangle part: version, shape, roundness
    b.i32(1).i32(6);                    // frame part: version, graph number
    return b.get();
}

CDrawGraphe FrameOfTheRecord() {
    CDrawGraphe cadre(CRect(-5, 300, 700, 40), 6);
    cadre.m_flags = 3;
    cadre.m_dashStyle = 1;
    cadre.m_dashCap = 2;
    cadre.m_fillKind = 4;
    cadre.m_spare = 9;
    cadre.m_transparency = 25;
    cadre.m_fillColour = 0x80112233;
    cadre.m_lineColour2 = 0xFF0A0B0C;
    cadre.m_lineWidth = 3;
    cadre.m_gradientMode = 1;
    cadre.m_hatchStyle = 52;
    cadre.m_startArrowStyle = 241;
    cadre.m_endArrowStyle = 242;
    cadre.m_picturePath = "motif.png";
    cadre.m_pictureWrap = 4;
    cadre.m_gradientSwap = 1;
    cadre.m_pictureStretch = 1;
    cadre.m_lineFillKind = 4;
    cadre.m_lineGradientMode = 2;
    cadre.m_page = 2;
    cadre.m_linkId = 999;
    cadre.m_ownerGraphId = 1;
    cadre.m_shapeKind = 1;
    cadre.m_roundness = CPoint(8, 12);
    return cadre;
}

TEST(DrawObj, FrameRecordLayout) {
    EXPECT_EQ(ArchiveBytes(FrameOfTheRecord()), FrameRecord(25));

    // The transparency comes twice; the second copy is kept.
    const CDrawGraphe lu = golden::load<CDrawGraphe>(FrameRecord(60));
    EXPECT_EQ(lu.m_transparency, 60);
    EXPECT_EQ(lu.m_position, CRect(-5, 300, 700, 40));
    EXPECT_EQ(lu.m_fillColour, 0x80112233u);
    EXPECT_EQ(lu.m_lineColour2, 0xFF0A0B0Cu);
    EXPECT_EQ(lu.m_startArrowStyle, 241); // bytes widen without sign
    EXPECT_EQ(lu.m_endArrowStyle, 242);
    EXPECT_EQ(lu.m_picturePath, "motif.png");
    EXPECT_EQ(lu.m_page, 2);
    EXPECT_EQ(lu.m_linkId, 999);
    EXPECT_EQ(lu.m_ownerGraphId, 1);
    EXPECT_EQ(lu.m_shapeKind, 1);
    EXPECT_EQ(lu.m_roundness, CPoint(8, 12));
    EXPECT_EQ(lu.m_grapheNumber, 6);
    golden::expectRoundTrip(FrameOfTheRecord());
    golden::expectEveryTruncationRefused<CDrawGraphe>(FrameRecord(25));
}

TEST(DrawObj, Intersects) {
    // Unnormalised on purpose: y up, so top > bottom.
    const CDrawGraphe cadre(CRect(0, 100, 100, 0), 0);
    struct Case {
        const char* name;
        CRect rect;
        bool touches;
    };
    const Case cases[] = {
        {"inside", {10, 10, 20, 20}, true},
        {"across the left edge", {-5, 10, 5, 20}, true},
        {"pixel on the left edge", {0, 50, 1, 51}, true},
        {"pixel on the right edge", {100, 50, 101, 51}, false},
        {"pixel on the bottom edge", {50, 100, 51, 101}, false},
        {"given upside down", {20, 20, 10, 10}, true},
        {"outside", {200, 10, 300, 20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cadre.Intersects(c.rect), c.touches);
    }
}

} // namespace
