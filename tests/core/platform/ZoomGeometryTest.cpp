#include "core/platform/ZoomGeometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A letter page (8.5 × 11 inches) on a 96-pixel-per-inch screen: 816 × 1056 pixels at scale 1.
ZoomGeometry LetterPage(CSize client) {
    ZoomGeometry zoom;
    EXPECT_TRUE(zoom.SetZoomSizes({850, 1100}, {0, 0}, {0, 0}, {96, 96}));
    zoom.SetClientSize(client);
    return zoom;
}

void ExpectNear(CPoint actual, CPoint expected, int tolerance) {
    EXPECT_LE(std::abs(actual.x - expected.x), tolerance) << actual.x << " vs " << expected.x;
    EXPECT_LE(std::abs(actual.y - expected.y), tolerance) << actual.y << " vs " << expected.y;
}

} // namespace

// Reference: hand computation, 850 / 100 × 96 = 816 and 1100 / 100 × 96 = 1056; page 0 takes a tenth of the
// total, line 0 a tenth of the page; a given page of one inch is 96 pixels.
TEST(ZoomGeometry, SizesAtScaleOne) {
    ZoomGeometry zoom = LetterPage({400, 300});
    EXPECT_EQ(zoom.GetTotalDeviceSize(), (CSize{816, 1056}));
    EXPECT_EQ(zoom.GetPageDeviceSize(), (CSize{81, 105}));
    EXPECT_EQ(zoom.GetLineDeviceSize(), (CSize{8, 10}));
    ASSERT_TRUE(zoom.SetZoomSizes({850, 1100}, {100, -100}, {10, 10}, {96, 96}));
    EXPECT_EQ(zoom.GetPageDeviceSize(), (CSize{96, 96}));
    EXPECT_EQ(zoom.GetLineDeviceSize(), (CSize{10, 10}));
    ASSERT_TRUE(zoom.ZoomIn({}, 1.25));
    EXPECT_EQ(zoom.GetDisplaySize(), (CSize{120, 120}));
    EXPECT_EQ(zoom.GetPageDeviceSize(), (CSize{120, 120}));
}

// Reference: the page's top-left corner is logical (−425, 550); centred it sits at half the spare room,
// (1000 − 816) / 2 = 92 and (1200 − 1056) / 2 = 72; a larger page starts at minus the scroll position.
TEST(ZoomGeometry, SmallPageCentredLargePageScrolled) {
    ZoomGeometry small = LetterPage({1000, 1200});
    EXPECT_EQ(small.ScreenMapping().LPtoDP({-425, 550}), (CPoint{92, 72}));
    EXPECT_EQ(small.ScreenMapping().LPtoDP({0, 0}), (CPoint{92 + 408, 72 + 528}));
    EXPECT_EQ(small.GetMaxScrollPosition(), (CPoint{0, 0}));

    ZoomGeometry large = LetterPage({400, 300});
    large.SetScrollPosition({10, 20});
    EXPECT_EQ(large.ScreenMapping().LPtoDP({-425, 550}), (CPoint{-10, -20}));
    large.SetScrollPosition({5000, -3});
    EXPECT_EQ(large.GetScrollPosition(), (CPoint{816 - 400, 0}));
    // y grows upwards: a point above the centre is higher on the screen.
    EXPECT_LT(large.ScreenMapping().LPtoDP({0, 100}).y, large.ScreenMapping().LPtoDP({0, 0}).y);
}

TEST(ZoomGeometry, ZoomInThenOutAroundAPointKeepsItCentred) {
    ZoomGeometry zoom = LetterPage({400, 300});
    const CPoint centre{200, 150};
    for (CPoint p : {CPoint{0, 0}, CPoint{-100, 200}, CPoint{150, -300}}) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        ASSERT_TRUE(zoom.ZoomIn(p, 1.25));
        EXPECT_DOUBLE_EQ(zoom.GetZoomScale(), 1.25);
        EXPECT_EQ(zoom.GetTotalDeviceSize(), (CSize{1020, 1320}));
        ExpectNear(zoom.ScreenMapping().LPtoDP(p), centre, 1);
        ASSERT_TRUE(zoom.ZoomOut(p, 1.25));
        EXPECT_DOUBLE_EQ(zoom.GetZoomScale(), 1.0);
        ExpectNear(zoom.ScreenMapping().LPtoDP(p), centre, 1);
        ExpectNear(zoom.ScreenMapping().DPtoLP(centre), p, 2);
    }
}

// Reference: a square page of 10 inches at 100 pixels per inch is 1000 pixels; in an 800 × 400 client the
// page is 400 pixels square, scale 0.4, with bands of (800 − 400) / 2 = 200 pixels at the left and right.
TEST(ZoomGeometry, ZoomPageLeavesBandsOnAWideWindow) {
    ZoomGeometry zoom;
    ASSERT_TRUE(zoom.SetZoomSizes({1000, 1000}, {}, {}, {100, 100}));
    zoom.SetClientSize({800, 400});
    ASSERT_TRUE(zoom.ZoomPage());
    EXPECT_EQ(zoom.GetTotalDeviceSize(), (CSize{400, 400}));
    EXPECT_DOUBLE_EQ(zoom.GetZoomScale(), 0.4);
    EXPECT_EQ(zoom.GetDisplaySize(), (CSize{40, 40}));
    EXPECT_EQ(zoom.ScreenMapping().LPtoDP({-500, 500}), (CPoint{200, 0}));
    EXPECT_EQ(zoom.ScreenMapping().LPtoDP({500, -500}), (CPoint{600, 400}));

    zoom.ResetZoom();
    EXPECT_DOUBLE_EQ(zoom.GetZoomScale(), 1.0);
    EXPECT_EQ(zoom.GetTotalDeviceSize(), (CSize{1000, 1000}));
    EXPECT_EQ(zoom.GetDisplaySize(), (CSize{100, 100}));
}

// Reference: 600 pixels per inch × 8.5 inches = 5100, × 11 inches = 6600, whatever the zoom.
TEST(ZoomGeometry, PrintingIgnoresTheZoom) {
    ZoomGeometry zoom = LetterPage({400, 300});
    ASSERT_TRUE(zoom.ZoomIn(CPoint{0, 0}, 2.0));
    const ZoomMapping print = zoom.PrintMapping({600, 600});
    EXPECT_EQ(print.LPtoDP({-425, 550}), (CPoint{0, 0}));
    EXPECT_EQ(print.LPtoDP({425, -550}), (CPoint{5100, 6600}));
}

TEST(ZoomGeometry, EmptyOrOverflowingSizesAreNotApplied) {
    ZoomGeometry zoom;
    EXPECT_FALSE(zoom.SetZoomSizes({0, 100}, {}, {}, {96, 96}));
    EXPECT_FALSE(zoom.SetZoomSizes({100, 100}, {}, {}, {0, 96}));
    EXPECT_FALSE(zoom.ZoomIn());
    EXPECT_FALSE(zoom.ZoomPage());

    ZoomGeometry page = LetterPage({0, 0});
    EXPECT_FALSE(page.ZoomPage()); // empty window
    EXPECT_FALSE(page.ZoomIn(CPoint{0, 0}, 0.0));
    int applied = 0;
    while (page.ZoomIn(CPoint{0, 0}, 2.0) && applied < 100)
        ++applied;
    EXPECT_LT(applied, 100);
    EXPECT_LE(page.GetTotalDeviceSize().cy, ZoomGeometry::kMaxDeviceSize);
    const double kept = page.GetZoomScale();
    EXPECT_FALSE(page.ZoomIn(CPoint{0, 0}, 2.0));
    EXPECT_DOUBLE_EQ(page.GetZoomScale(), kept);

    ZoomGeometry tiny;
    ASSERT_TRUE(tiny.SetZoomSizes({2, 2}, {}, {}, {96, 96}));
    EXPECT_FALSE(tiny.ZoomOut(CPoint{0, 0}, 4.0)); // under one pixel
    EXPECT_DOUBLE_EQ(tiny.GetZoomScale(), 1.0);
}
