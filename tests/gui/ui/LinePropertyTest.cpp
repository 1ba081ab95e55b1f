#include "gui/ui/LineProperty.h"

#include "core/drawing/DrawObj.h"
#include "core/platform/Message.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/LinePicker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

CDrawRect LineObject() {
    CDrawRect object;
    object.m_shapeKind = 4;
    object.m_flags = 1 | 4; // outline, no inside, and a bit that is not the page's
    object.m_dashStyle = 3;
    object.m_dashCap = 3;
    object.m_lineWidth = 7;
    object.m_transparency = 35;
    object.m_startArrowSize = 5;
    object.m_endArrowSize = 9;
    object.m_startArrowStyle = 242; // stealth
    object.m_endArrowStyle = 18;    // oval
    object.m_fillKind = 1;
    object.m_fillColour = 0x80112233;
    object.m_fillColour2 = 0xFF445566;
    object.m_gradientMode = 3;
    object.m_hatchStyle = 12;
    object.m_picturePath = "/tmp/motif.png";
    object.m_pictureWrap = 2;
    object.m_gradientSwap = 1;
    object.m_pictureStretch = 1;
    object.m_lineFillKind = 0;
    object.m_lineColour = 0x40A0B0C0;
    object.m_lineColour2 = 0xFF010203;
    object.m_lineGradientMode = 1;
    return object;
}

} // namespace

TEST(LineProperty, ReadAndWriteBackADrawingObject) {
    const CDrawRect source = LineObject();
    CLineProperty page;
    page.ReadDrawObj(source);
    EXPECT_TRUE(page.m_bIsLine);
    EXPECT_TRUE(page.m_beginArrowPicker->isEnabled());
    EXPECT_EQ(page.m_beginArrowPicker->m_nValue, 3); // 242 is the stealth head
    EXPECT_EQ(page.m_endArrowPicker->m_nValue, 5);
    EXPECT_EQ(page.m_linePicker->m_nValue, 3);
    EXPECT_TRUE(page.m_fillPicker->m_bTransparent);
    EXPECT_FALSE(page.m_lineColourPicker->m_bTransparent);
    EXPECT_EQ(page.m_lineColourPicker->GetColour(), RGB(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(page.m_transparencyEdit->text(), QStringLiteral("35"));
    EXPECT_EQ(page.m_transparencyBar->value(), 0); // the thumb starts at 0 whatever is stored

    CDrawRect target;
    target.m_flags = 4;
    ASSERT_TRUE(page.UpdateData(true));
    page.WriteDrawObj(target);
    CDrawRect expected = source;
    // A plain line colour is written opaque; the hatch keeps the fill's own colours as they were.
    expected.m_lineColour = 0xFFA0B0C0;
    const auto fields = [](const CDrawObj& o) {
        return std::make_tuple(o.m_flags, o.m_dashStyle, o.m_dashCap, o.m_lineWidth, o.m_transparency,
                               o.m_startArrowSize, o.m_endArrowSize, o.m_startArrowStyle, o.m_endArrowStyle,
                               o.m_fillKind, o.m_fillColour, o.m_fillColour2, o.m_gradientMode, o.m_hatchStyle,
                               o.m_picturePath, o.m_pictureWrap, o.m_gradientSwap, o.m_pictureStretch,
                               o.m_lineFillKind, o.m_lineColour, o.m_lineColour2, o.m_lineGradientMode);
    };
    EXPECT_EQ(fields(target), fields(expected));

    // Changes made in the page reach the object.
    page.m_fillPicker->m_fill.fillType = 0;
    page.m_fillPicker->m_bTransparent = false;
    page.m_fillPicker->SetColour(RGB(1, 2, 3));
    page.m_beginArrowPicker->m_nValue = 1;
    page.m_roundPenCheck->setChecked(true);
    page.m_transparencyBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    page.m_transparencyBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(page.m_transparencyEdit->text(), QStringLiteral("11"));
    ASSERT_TRUE(page.UpdateData(true));
    page.WriteDrawObj(target);
    EXPECT_EQ(target.m_fillColour, 0xFF010203u);
    EXPECT_EQ(target.m_flags, 4 | 2 | 1);
    EXPECT_EQ(target.m_startArrowStyle, 20);
    EXPECT_EQ(target.m_dashCap, 2);
    EXPECT_EQ(target.m_transparency, 11);
}

TEST(LineProperty, ArrowsOnlyForLinesAndTransparencyChecked) {
    CDrawRect frame = LineObject();
    frame.m_shapeKind = 0;
    CLineProperty page;
    page.ReadDrawObj(frame);
    EXPECT_FALSE(page.m_bIsLine);
    EXPECT_FALSE(page.m_endArrowPicker->isEnabled());

    MessageRecorder messages;
    for (const char* text : {"150", "-1", "abc", ""}) {
        SCOPED_TRACE(text);
        page.m_transparencyEdit->setText(QString::fromLatin1(text));
        EXPECT_FALSE(page.UpdateData(true));
    }
    EXPECT_EQ(messages.Messages().size(), 4u);
    page.m_transparencyEdit->setText(QStringLiteral("100"));
    EXPECT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.m_nTransparency, 100);
}
