/*
 * Checks that the rich edit control carries RTF through its document unchanged in meaning, and
 * that the zoom view places, scales and scrolls a page correctly. RTF goes in by SetRTF, and its
 * result is read back as a RichText, either from the document or by parsing GetRTF, so that
 * paragraphs and formatting are compared instead of raw markup. The zoom test is one long sequence
 * on a single view, where each step starts from the scale and mode the previous one left.
 */
#include "gui/ui/AutoRichEditCtrl.h"
#include "gui/ui/RichTextDocument.h"
#include "gui/ui/ZoomView.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the bytes and line ends as they are on disk. A file that cannot be opened
// yields an empty string and no error.
std::string ReadSample(const std::string& name) {
    std::ifstream in(std::string(MOLVARIA_TEST_DATA_DIR) + "/rtf/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Reference: the core reader's view of the sample; the control must give back what it was given.
TEST(AutoRichEditCtrl, SetRtfOfGetRtfKeepsTextAndFormatting) {
    for (const char* sample : {"console.rtf", "autres-mots.rtf"}) {
        SCOPED_TRACE(sample);
        const std::string rtf = ReadSample(sample);
        CAutoRichEditCtrl edit;
        edit.SetRTF(rtf);
        const RichText expected = ReadRtf(rtf);
        // The control may word its RTF differently from the source, so the parsed contents are
        // compared here. Its own output, fed back in below, must then come out identical as a
        // string.
        EXPECT_EQ(ReadRtf(edit.GetRTF()), expected);
        const std::string first = edit.GetRTF();
        edit.SetRTF(first);
        EXPECT_EQ(edit.GetRTF(), first);
    }
    CAutoRichEditCtrl edit;
    edit.SetRTF(ReadSample("console.rtf"));
    EXPECT_EQ(edit.document()->blockCount(), 5);
    EXPECT_TRUE(edit.document()->findBlockByNumber(2).textList() != nullptr);
    // U+2028 is a line break inside a paragraph, so both lines belong to block 4 and do not raise
    // the block count.
    EXPECT_EQ(edit.document()->findBlockByNumber(4).text(), QString::fromUtf8("α=β\u2028fin"));
}

TEST(AutoRichEditCtrl, BulletsAndAlignment) {
    CAutoRichEditCtrl edit;
    edit.setPlainText(QStringLiteral("un\ndeux\ntrois"));
    QTextCursor cursor(edit.document());
    // The cursor stands in the second paragraph without a selection; the bullets must then apply
    // to that paragraph alone.
    cursor.movePosition(QTextCursor::NextBlock);
    edit.setTextCursor(cursor);
    EXPECT_FALSE(edit.IsBulleted());
    edit.ToggleBullets();
    EXPECT_TRUE(edit.IsBulleted());
    RichText text = DocumentToRichText(*edit.document());
    ASSERT_EQ(text.paragraphs.size(), 3u);
    EXPECT_TRUE(text.paragraphs[1].bullet);
    // Start indent 0 kept, offset 4 twips: RTF's \li4 \fi-4.
    EXPECT_EQ(text.paragraphs[1].leftIndent, 4);
    // The negative first indent cancels the left one, so the first line starts at 4 - 4 = 0 and
    // the following lines at 4.
    EXPECT_EQ(text.paragraphs[1].firstIndent, -4);
    EXPECT_FALSE(text.paragraphs[0].bullet);
    edit.ToggleBullets();
    EXPECT_FALSE(edit.IsBulleted());
    text = DocumentToRichText(*edit.document());
    EXPECT_FALSE(text.paragraphs[1].bullet);
    EXPECT_EQ(text.paragraphs[1].leftIndent, 0);
    EXPECT_EQ(text.paragraphs[1].firstIndent, 0);

    // A selection over two paragraphs: both take the bullets and the alignment.
    cursor.movePosition(QTextCursor::Start);
    // The selection ends at the very start of the second paragraph, without any of its characters,
    // and that paragraph still counts as selected.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.ToggleBullets();
    edit.SetParagraphCenter();
    text = ReadRtf(edit.GetRTF());
    EXPECT_TRUE(text.paragraphs[0].bullet && text.paragraphs[1].bullet);
    EXPECT_FALSE(text.paragraphs[2].bullet);
    EXPECT_EQ(text.paragraphs[0].alignment, RichAlign::center);
    EXPECT_EQ(text.paragraphs[1].alignment, RichAlign::center);
    EXPECT_EQ(text.paragraphs[2].alignment, RichAlign::left);
    edit.SetParagraphLeft();
    EXPECT_EQ(ReadRtf(edit.GetRTF()).paragraphs[0].alignment, RichAlign::left);
}

TEST(AutoRichEditCtrl, SelectionCharFormatKeepsOnlyWhatIsShared) {
    CAutoRichEditCtrl edit;
    // Gives the text "abc": a plain, b bold, c bold and italic, because \\b stays on. \\fs20
    // counts half points, hence the 10 points expected below.
    edit.SetRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 a\\b b\\i c}");
    QTextCursor cursor(edit.document());
    // Positions 1 to 3 take in b and c and leave out the plain a, so bold is shared and italic is
    // not.
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    const QTextCharFormat format = edit.GetSelCharFormat();
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontItalic)); // "b" upright, "c" italic
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 10.0);
}

namespace {

// A view that paints its page white on the dark background and counts its zoom notifications.
class PageView : public CZoomView {
public:
    int notifications = 0;

protected:
    void NotifyZoom() override { ++notifications; }
    // The logical origin is the centre of the page, so a 400 × 300 page is filled from (-200,
    // -150).
    void OnDraw(QPainter& painter) override {
        const CSize t = Geometry().GetTotalLogicalSize();
        painter.fillRect(QRect(-t.cx / 2, -t.cy / 2, t.cx, t.cy), Qt::white);
    }
};

} // namespace

// Reference: a 4 × 3 inch page at 100 pixels per inch is 400 × 300 pixels; in a 600 × 500 client it is
// centred with bands of 100 pixels at the sides.
TEST(ZoomView, GeometryWithAGivenDpi) {
    PageView view;
    // A fixed resolution makes the expected sizes independent of the display. Without a frame the
    // viewport gets the full 600 × 500, once showing the view and processing events have laid it
    // out.
    view.SetScreenDpi({100, 100});
    view.setFrameShape(QFrame::NoFrame);
    view.resize(600, 500);
    view.show();
    QCoreApplication::processEvents();
    view.SetZoomSizes({400, 300}, {}, {});
    EXPECT_EQ(view.notifications, 1);
    ASSERT_EQ(view.viewport()->size(), QSize(600, 500));
    EXPECT_EQ(view.Geometry().GetTotalDeviceSize(), (CSize{400, 300}));
    // Logical y grows upwards: (-200, 150) is the top left corner. It lands at (600 - 400) / 2 =
    // 100 across and (500 - 300) / 2 = 100 down.
    CPoint corners[2] = {{-200, 150}, {200, -150}};
    view.ViewLPtoDP(corners);
    EXPECT_EQ(corners[0], (CPoint{100, 100}));
    EXPECT_EQ(corners[1], (CPoint{500, 400}));
    view.ViewDPtoLP(corners);
    EXPECT_EQ(corners[0], (CPoint{-200, 150}));

    const QImage image = view.viewport()->grab().toImage();
    EXPECT_EQ(image.pixel(300, 250), qRgb(255, 255, 255));
    // x = 50 and x = 550 lie in the side bands, which must keep the dark background.
    EXPECT_NE(image.pixel(50, 250), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(550, 250), qRgb(255, 255, 255));

    // Zoom mode 1: a click zooms in around the clicked point.
    view.SetZoomMode(CZoomView::kZoomIn);
    view.ZoomAtClick(Qt::NoModifier, QPoint(300, 250));
    EXPECT_DOUBLE_EQ(view.GetZoomScale(), 1.25);
    EXPECT_EQ(view.notifications, 2);
    view.SetZoomMode(CZoomView::kZoomNone);
    // With the mode at none the same click leaves the scale at 1.25.
    view.ZoomAtClick(Qt::NoModifier, QPoint(300, 250));
    EXPECT_DOUBLE_EQ(view.GetZoomScale(), 1.25);

    // Larger than the client: the scroll bars take the rest.
    for (int i = 0; i < 3; ++i)
        view.ZoomIn(CPoint{0, 0});
    const CSize total = view.Geometry().GetTotalDeviceSize();
    // The range is the part of the page that does not fit. The viewport is measured after zooming,
    // as the scroll bars themselves take room from it.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), total.cx - view.viewport()->width());
    EXPECT_EQ(view.verticalScrollBar()->maximum(), total.cy - view.viewport()->height());
    view.horizontalScrollBar()->setValue(37);
    EXPECT_EQ(view.Geometry().GetScrollPosition().x, 37);

    view.ResetZoom();
    EXPECT_DOUBLE_EQ(view.GetZoomScale(), 1.0);
    view.ZoomPage();
    // 600 × 500 room for a 4:3 page: 600 × 450, scale 1.5.
    EXPECT_DOUBLE_EQ(view.GetZoomScale(), 1.5);
    EXPECT_EQ(view.Geometry().GetTotalDeviceSize(), (CSize{600, 450}));
}
