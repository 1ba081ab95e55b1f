/*
 * Drives the colour, arrow and line pickers and the hatch well with synthetic key and mouse
 * events, then checks the numbered notifications, the stored values and the painted pixels. A
 * fixture holds a parent window with one picker; opening it clicks the picker and returns the
 * pop-up, the test sends events to that pop-up, and the picker's notifications collect in order in
 * a vector. The colour dialog and the fill effects opener are replaced by stubs through setters
 * that return the former one, which has to be put back afterwards. The painting tests grab the
 * widget into an image and compare its pixels with independent references.
 */
#include "gui/ui/ColourPicker.h"
#include "gui/ui/ColourPopupWnd.h"
#include "gui/ui/HatchWellWnd.h"
#include "gui/ui/LinePicker.h"
#include "gui/ui/PickerPainting.h"
#include "gui/ui/StylePopupWnd.h"

#include "core/platform/HatchPatterns.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// One notification as the parent receives it. The defaulted equality compares id and value, which
// lets a whole recorded sequence be checked against a literal vector.
struct Message {
    int id;
    quint32 value;
    friend bool operator==(const Message&, const Message&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison with it. The
// id is decimal and the value hexadecimal, so a colour such as 0xFF000000 can be read; std::hex is
// sticky, and without std::dec the id of the next message would come out in hexadecimal too.
std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "{" << m.id << ", 0x" << std::hex << m.value << std::dec << "}";
}

// A parent window with one picker whose notifications are recorded.
template <class Picker>
struct PickerFixture {
    // The parent owns the picker as its Qt child, hence the raw pointer that is never deleted
    // here. It has to be declared first, because the picker's initializer takes its address.
    QWidget parent;
    Picker* picker = new Picker(&parent);
    std::vector<Message> messages;
    // The lambda captures this, so the fixture must stay where it was built for as long as the
    // picker can notify. The control id set here comes back with each notification and is checked
    // there.
    PickerFixture() {
        picker->SetControlId(1000);
        QObject::connect(picker, &CPickerButton::PickerNotify, [this](int id, quint32 value, int control) {
            EXPECT_EQ(control, 1000);
            messages.push_back({id, value});
        });
        parent.resize(200, 100);
        picker->setGeometry(10, 10, 120, picker->sizeHint().height());
    }
    // Clicks the picker and looks for the pop-up among its children; the result is null if none of
    // that type was created. Deferred deletions are flushed first, since a closed pop-up still
    // waiting for deletion would be found in place of the new one.
    template <class Popup>
    Popup* Open() {
        // The pop-up of an earlier round has gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The click is handled before this call returns, so the pop-up can be looked up on the
        // next line without running an event loop.
        picker->click();
        return picker->template findChild<Popup*>();
    }
};

// A key pressed and let go, as the keyboard gives it to the focused widget.
void KeyClick(QWidget* widget, Qt::Key key) {
    // Both events live on the stack, which works because sendEvent delivers them before it
    // returns. The release goes to the same widget even when the press closed it, so that widget
    // has to outlive the press.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The position is in the widget's own coordinates and may lie outside it; the global position is
// derived from it. A move carries no button, as Qt expects, while press and release name the left
// one.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Red is entry 16 of the pop-up's table and light orange the entry after it, so one press of Right
// leads from the first to the second.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kLightOrange = RGB(255, 173, 91);
constexpr COLORREF kBlue = RGB(0, 0, 255);

} // namespace

// Spot checks of the table whose indices the other tests use as item numbers. Index 39 is the last
// of the forty entries, the place where forward navigation leaves the colours.
TEST(ColourPopup, TableOfFortyColoursWithTheirTooltips) {
    EXPECT_STREQ(CColourPopupWnd::kColours[0].name, "Black");
    EXPECT_STREQ(CColourPopupWnd::kColours[35].name, "Pale green "); // the trailing blank is kept
    EXPECT_EQ(CColourPopupWnd::kColours[9].colour, RGB(255, 104, 32));
    EXPECT_EQ(CColourPopupWnd::kColours[39].colour, RGB(255, 255, 255));
}

// Reference: the order of notifications the parent receives: opened, the previews, closed, then confirmed
// or cancelled, and a last change only when the confirmed colour differs from the one at opening.
TEST(ColourPicker, MessageSequencesFromKeys) {
    {
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kRed);
        auto* popup = f.Open<CColourPopupWnd>();
        ASSERT_NE(popup, nullptr);
        // The pop-up starts on the entry that matches the picker's colour; Right then moves the
        // choice to 17, light orange.
        EXPECT_EQ(popup->GetCurrentItem(), 16);
        KeyClick(popup, Qt::Key_Right);
        KeyClick(popup, Qt::Key_Return);
        // 2026 opens with red, 2025 previews light orange, 2027 closes and 2028 confirms. The
        // second 2025 is the final change, sent because light orange differs from the red at
        // opening.
        EXPECT_EQ(f.messages, (std::vector<Message>{{2026, kRed}, {2025, kLightOrange}, {2027, kLightOrange},
                                                    {2028, kLightOrange}, {2025, kLightOrange}}));
        EXPECT_EQ(f.picker->GetColour(), kLightOrange);
        EXPECT_FALSE(f.picker->m_bActive);
    }
    {
        // The same colour confirmed: no change at the end.
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kRed);
        // Space confirms just as Return does. No key moved the choice, so there is neither a
        // preview nor a final 2025.
        KeyClick(f.Open<CColourPopupWnd>(), Qt::Key_Space);
        EXPECT_EQ(f.messages, (std::vector<Message>{{2026, kRed}, {2027, kRed}, {2028, kRed}}));
    }
    {
        // Over "Automatique" then Esc: the preview is 0xFF000000, the cancel gives the colour back.
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kBlue);
        auto* popup = f.Open<CColourPopupWnd>();
        // Moving the mouse over an entry is enough to choose it and send a preview; no button is
        // needed.
        SendMouse(popup, QEvent::MouseMove, popup->ItemRect(CColourPopupWnd::kDefault).center());
        EXPECT_EQ(popup->GetChosenColour(), CColourPicker::kAutomatic);
        KeyClick(popup, Qt::Key_Escape);
        // The closing message 2027 already carries blue, so the colour has to be restored before
        // the closing is announced, not after it.
        EXPECT_EQ(f.messages, (std::vector<Message>{{2026, kBlue}, {2025, CColourPicker::kAutomatic},
                                                    {2027, kBlue}, {2029, kBlue}}));
        EXPECT_EQ(f.picker->GetColour(), kBlue);
    }
    {
        // A release outside the pop-up cancels.
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kBlue);
        auto* popup = f.Open<CColourPopupWnd>();
        // The coordinates are relative to the pop-up, so (-5, -5) lies just beyond its top left
        // corner.
        SendMouse(popup, QEvent::MouseButtonRelease, QPoint(-5, -5));
        EXPECT_EQ(f.messages.back(), (Message{2029, kBlue}));
    }
}

// Which entry is current when the pop-up opens. A colour in the table gives its index: RGB(0, 147,
// 0) gives 11. Any other colour falls to the custom entry, and so does the automatic colour when
// its own entry is absent; with both entries gone nothing is current.
TEST(ColourPicker, InitialCurrentItem) {
    struct Case {
        const char* name;
        COLORREF colour;
        bool defaultText;
        bool customText;
        int expected;
    };
    const Case cases[] = {
        {"automatic", CColourPicker::kAutomatic, true, true, CColourPopupWnd::kDefault},
        {"automatic without its entry", CColourPicker::kAutomatic, false, true, CColourPopupWnd::kCustom},
        {"automatic without both entries", CColourPicker::kAutomatic, false, false, CColourPopupWnd::kNone},
        {"a pop-up colour", RGB(0, 147, 0), true, true, 11},
        {"a colour not in the pop-up", RGB(1, 2, 3), true, true, CColourPopupWnd::kCustom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickerFixture<CColourPicker> f;
        // An empty text takes the entry out of the pop-up, which the HasItem check below confirms
        // for the automatic one. The texts are cleared before the pop-up is opened.
        if (!c.defaultText)
            f.picker->m_strDefaultText.clear();
        if (!c.customText)
            f.picker->m_strCustomText.clear();
        f.picker->SetColour(c.colour);
        auto* popup = f.Open<CColourPopupWnd>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetCurrentItem(), c.expected);
        EXPECT_EQ(popup->HasItem(CColourPopupWnd::kDefault), c.defaultText);
        KeyClick(popup, Qt::Key_Escape);
    }
}

// Reference: the navigation rules of the pop-up, step by step, with and without the special entries.
TEST(ColourPicker, KeyboardNavigation) {
    using P = CColourPopupWnd;
    // hot[k] is the item expected after keys[k], so the two lists must have the same length: the
    // loop runs over the keys and indexes hot without a check.
    struct Case {
        const char* name;
        bool defaultText;
        bool customText;
        COLORREF start;
        std::vector<Qt::Key> keys;
        std::vector<int> hot;
    };
    // Left and Right walk one ring: automatic, 0 to 39, custom, and round again, skipping entries
    // that are absent. Up and Down step by a row of 8, so 4 goes to 12 and back. Up from the first
    // row reaches the automatic entry, and Down from there gives 0, not the column it came from.
    // With neither special entry, Left from 0 gives 39 directly.
    const Case cases[] = {
        {"left from the first box", true, true, RGB(0, 0, 0), {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
         {P::kDefault, P::kCustom, 39}},
        {"right from the last box", true, true, RGB(255, 255, 255), {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
         {P::kCustom, P::kDefault, 0}},
        {"up and down", true, true, RGB(0, 0, 94), {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down},
         {12, 4, P::kDefault, 0}},
        {"down from the last row", true, true, RGB(152, 251, 152), {Qt::Key_Down}, {P::kCustom}},
        {"row wrap", true, true, RGB(40, 40, 40), {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}, {8, 7, 6}},
        {"no automatic entry", false, true, RGB(0, 0, 0), {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right},
         {P::kCustom, 0, 1}},
        {"no automatic entry, forwards", false, true, RGB(255, 255, 255), {Qt::Key_Right, Qt::Key_Down},
         {P::kCustom, 0}},
        {"no special entry", false, false, RGB(0, 0, 0), {Qt::Key_Left, Qt::Key_Right}, {39, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickerFixture<CColourPicker> f;
        if (!c.defaultText)
            f.picker->m_strDefaultText.clear();
        if (!c.customText)
            f.picker->m_strCustomText.clear();
        f.picker->SetColour(c.start);
        auto* popup = f.Open<CColourPopupWnd>();
        ASSERT_NE(popup, nullptr);
        // The same pop-up stays open for all keys of a case, so each step starts from the item the
        // previous one reached.
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            KeyClick(popup, c.keys[k]);
            EXPECT_EQ(popup->GetHotItem(), c.hot[k]) << "key " << k;
        }
        KeyClick(popup, Qt::Key_Escape);
    }
}

namespace {

// Stands in for the fill effects dialog. It keeps a copy of the values it was offered, then writes
// fixed results, and it does so even when answer is false, so a refusal also arrives with altered
// values.
struct StubOpener : FillEffectsOpener {
    bool answer = true;
    FillEffectsValues seen;
    bool Open(FillEffectsValues& values, void*) override {
        // The copy has to come before the assignments below, or seen would hold the results
        // instead of what the picker passed in.
        seen = values;
        values.fillType = FillSettings::kPathGradient;
        values.gradientVariant = 5;
        values.colour2 = MakeARGB(255, 1, 2, 3);
        return answer;
    }
};

} // namespace

TEST(ColourPicker, MoreColoursEffectsAndTransparent) {
    {
        // The stub checks that the dialog starts from the picker's present colour. The runner it
        // replaces is kept, because the replacement stays in force beyond this fixture.
        ColourDialogRunner previous = SetColourDialogRunner([](COLORREF initial, QWidget*) {
            EXPECT_EQ(initial, kRed);
            return std::optional<COLORREF>(RGB(1, 2, 3));
        });
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kRed);
        // Hatch and transparency are set beforehand so that the checks below can show that picking
        // a plain colour resets both.
        f.picker->m_fill.fillType = FillSettings::kHatch;
        f.picker->m_bTransparent = true;
        auto* popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, popup->ItemRect(CColourPopupWnd::kCustom).center());
        EXPECT_EQ(f.picker->GetColour(), RGB(1, 2, 3));
        EXPECT_EQ(f.picker->m_fill.fillType, FillSettings::kPlain);
        EXPECT_FALSE(f.picker->m_bTransparent);
        // The chosen colour differs from the red at opening, so the sequence ends with the change
        // message 2025 and not with the confirmation 2028.
        EXPECT_EQ(f.messages.back(), (Message{2025, RGB(1, 2, 3)}));
        // An empty optional means that the dialog was cancelled. The picker then ends with 2029
        // and the colour from the first round, RGB(1, 2, 3), which is now the one at opening.
        SetColourDialogRunner([](COLORREF, QWidget*) { return std::optional<COLORREF>(); });
        popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, popup->ItemRect(CColourPopupWnd::kCustom).center());
        EXPECT_EQ(f.messages.back(), (Message{2029, RGB(1, 2, 3)}));
        SetColourDialogRunner(previous);
    }
    {
        StubOpener opener;
        FillEffectsOpener* previous = SetFillEffectsOpener(&opener);
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kRed);
        f.picker->m_nEffectsPages = 1;
        f.picker->m_bTransparent = true;
        auto* popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, popup->ItemRect(CColourPopupWnd::kEffects).center());
        // The picker's m_nEffectsPages must reach the opener as the pages value.
        EXPECT_EQ(opener.seen.pages, 1);
        EXPECT_EQ(f.picker->m_fill.fillType, FillSettings::kPathGradient);
        // The opener answered with gradientVariant 5, which the picker has to turn into a
        // centreSwap of 1 for a path gradient.
        EXPECT_EQ(f.picker->m_fill.centreSwap, 1);
        EXPECT_EQ(f.picker->m_fill.colour2, MakeARGB(255, 1, 2, 3));
        EXPECT_FALSE(f.picker->m_bTransparent);
        // Only the fill has changed and the colour is still red, so no final 2025 follows the
        // confirmation.
        EXPECT_EQ(f.messages.back(), (Message{2028, kRed}));

        opener.answer = false;
        f.picker->m_fill = {};
        popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, popup->ItemRect(CColourPopupWnd::kEffects).center());
        EXPECT_EQ(f.messages.back(), (Message{2029, kRed}));
        // The opener is a local object known to the picker code by its address, so the former one
        // must be back before this block ends.
        SetFillEffectsOpener(previous);

        // The transparent entry is confirmed like a colour, but with the colour unchanged the last
        // message stays 2028.
        popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, popup->ItemRect(CColourPopupWnd::kTransparent).center());
        EXPECT_TRUE(f.picker->m_bTransparent);
        EXPECT_EQ(f.messages.back().id, 2028);
    }
}

// The arguments are the wished pop-up rectangle, the button and the screen. A rectangle that fits
// is left alone.
TEST(PickerPainting, PopupKeptOnTheScreen) {
    const QRect screen(0, 0, 1000, 800);
    const QRect button(900, 700, 80, 20);
    EXPECT_EQ(KeepPopupOnScreen(QRect(100, 100, 150, 200), button, screen), QPoint(100, 100));
    // The right edge would be at 900 + 150 = 1050, so the pop-up moves left to 1000 - 150 = 850.
    EXPECT_EQ(KeepPopupOnScreen(QRect(900, 100, 150, 200), button, screen), QPoint(850, 100));
    EXPECT_EQ(KeepPopupOnScreen(QRect(-20, 100, 150, 200), button, screen), QPoint(0, 100));
    // The bottom would be at 720 + 200 = 920, beyond 800. The pop-up then goes above the button,
    // at 700 - 200 = 500, instead of being pushed up over it.
    EXPECT_EQ(KeepPopupOnScreen(QRect(900, 720, 150, 200), button, screen), QPoint(850, 500));
}

// Six boxes in rows of three, numbered 0 to 5. The picker's value is the box index, except that 0
// opens with no current box. The ids are 2036 for opening, 2035 for a change, 2037 for closing,
// 2038 for confirming and 2039 for cancelling.
TEST(ArrowPicker, CurrentBoxNavigationAndMessages) {
    {
        PickerFixture<CArrowPicker> f;
        auto* popup = f.Open<CArrowWnd>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetCurrentBox(), -1); // value 0: no current box
        KeyClick(popup, Qt::Key_Escape);
    }
    struct Case {
        const char* name;
        int value;
        std::vector<Qt::Key> keys;
        std::vector<int> hot;
    };
    // Left and Right run through all six boxes as one ring. Up and Down keep the column only
    // inside the grid: 1 goes down to 4 and back, but Down from 4 goes to box 0 and not to 1.
    const Case cases[] = {
        {"down from the last row wraps to the first box", 4, {Qt::Key_Down}, {0}},
        {"left from the first box goes to the last", 1, {Qt::Key_Left, Qt::Key_Left}, {0, 5}},
        {"up from the first row goes to the last box", 2, {Qt::Key_Up}, {5}},
        {"right runs into the next row and wraps", 2, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
         {3, 4, 5, 0}},
        {"down then up", 1, {Qt::Key_Down, Qt::Key_Up}, {4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickerFixture<CArrowPicker> f;
        f.picker->m_nValue = c.value;
        auto* popup = f.Open<CArrowWnd>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetCurrentBox(), c.value);
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            KeyClick(popup, c.keys[k]);
            EXPECT_EQ(popup->GetHotBox(), c.hot[k]) << "key " << k;
        }
        KeyClick(popup, Qt::Key_Escape);
        // Esc reports the value at opening, however far the keys had moved, and the picker keeps
        // it.
        EXPECT_EQ(f.messages.back(), (Message{2039, static_cast<quint32>(c.value)}));
        EXPECT_EQ(f.picker->m_nValue, c.value);
    }
    PickerFixture<CArrowPicker> f;
    f.picker->m_nValue = 1;
    auto* popup = f.Open<CArrowWnd>();
    // Outside every box: nothing changes, nothing is sent.
    SendMouse(popup, QEvent::MouseMove, QPoint(1, 1));
    EXPECT_EQ(popup->GetHotBox(), 1);
    // The single message is the one sent on opening.
    EXPECT_EQ(f.messages.size(), 1u);
    SendMouse(popup, QEvent::MouseMove, popup->BoxRect(3).center());
    KeyClick(popup, Qt::Key_Return);
    // Hovering box 3 previews it; Return closes and confirms with 3, and a last 2035 follows
    // because 3 differs from the 1 at opening.
    EXPECT_EQ(f.messages, (std::vector<Message>{{2036, 1}, {2035, 3}, {2037, 3}, {2038, 3}, {2035, 3}}));
    EXPECT_EQ(f.picker->m_nValue, 3);
}

// The entries form one column that wraps at both ends: from 4, Down gives 0 and Up returns to 4.
// The ids are 2041 for opening, 2040 for a change, 2042 for closing and 2043 for confirming.
TEST(LinePicker, FiveEntriesAndTheirWrap) {
    PickerFixture<CLinePicker> f;
    f.picker->SetNbItems(5);
    f.picker->m_nValue = 4;
    auto* popup = f.Open<CLineWnd>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCount(), 5);
    // Each entry is 85 by 20 pixels and the surround adds 12 each way, which makes 97 by 112 for
    // five entries.
    EXPECT_EQ(popup->size(), QSize(85 + 12, 5 * 20 + 12));
    KeyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->GetHotBox(), 0);
    KeyClick(popup, Qt::Key_Up);
    EXPECT_EQ(popup->GetHotBox(), 4);
    KeyClick(popup, Qt::Key_Left); // a column: left and right do nothing
    EXPECT_EQ(popup->GetHotBox(), 4);
    KeyClick(popup, Qt::Key_Up);
    KeyClick(popup, Qt::Key_Return);
    // Left leaves no trace between the previews of 4 and 3. The final 2040 is there because 3
    // differs from the 4 at opening.
    EXPECT_EQ(f.messages, (std::vector<Message>{{2041, 4}, {2040, 0}, {2040, 4}, {2040, 3}, {2042, 3}, {2043, 3},
                                                {2040, 3}}));
}

// The face of each fill type, read from the picker's own picture. References: the shared hatch table at the
// face's pixels (cells on device pixels); the colours at the ends of each gradient's axis and at the centre
// and corner of the path gradient; the pixels of small pictures written by the test.
TEST(ColourPicker, FaceFills) {
    // Gradients are compared with a tolerance of 24 per channel, since the pixels at the ends of
    // an axis may already hold a little of the other colour.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
               std::abs(a.blue() - b.blue()) <= 24;
    };
    const ARGB red = MakeARGB(255, 255, 0, 0);
    const ARGB blue = MakeARGB(255, 0, 0, 255);
    // Deletes the directory and its picture on destruction, so it must live until the last picture
    // fill has been painted.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Four different colours, so that swapped axes or an offset of one pixel cannot pass
    // unnoticed.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 255, 0));
    tile.setPixel(0, 1, qRgb(0, 0, 255));
    tile.setPixel(1, 1, qRgb(255, 255, 0));
    const QString tilePath = dir.filePath(QStringLiteral("carreau.png"));
    ASSERT_TRUE(tile.save(tilePath));

    PickerFixture<CColourPicker> f;
    const QRect face = f.picker->FaceRect();
    // Each call renders the picker afresh, so a change made directly to m_fill shows without
    // asking for a repaint.
    const auto faceImage = [&] { return f.picker->grab().toImage(); };

    f.picker->SetColour(RGB(10, 20, 30));
    EXPECT_EQ(faceImage().pixelColor(face.center()), QColor(10, 20, 30));

    f.picker->m_fill.fillType = FillSettings::kHatch;
    f.picker->m_fill.hatchStyle = 4;
    f.picker->m_fill.colour1 = blue;
    f.picker->m_fill.colour2 = MakeARGB(255, 0, 255, 0);
    {
        const QImage image = faceImage();
        const HatchPattern* pattern = GetHatchPattern(4);
        // The pattern is read at the picker's own coordinates, not relative to the face's corner,
        // unlike the tiled picture below. Set cells show colour1 and clear cells colour2.
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x)
                ASSERT_EQ(image.pixel(x, y), pattern->IsSet(x, y) ? qRgb(0, 0, 255) : qRgb(0, 255, 0))
                    << x << "," << y;
    }

    f.picker->m_fill.fillType = FillSettings::kLinearGradient;
    f.picker->m_fill.colour1 = red;
    f.picker->m_fill.colour2 = blue;
    // Mode 0 runs from left to right and mode 1 from top to bottom, each starting with colour1.
    // The samples are the two ends of that axis, halfway across the other.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        f.picker->m_fill.gradientMode = mode;
        const QImage image = faceImage();
        const QPoint first = mode == 0 ? QPoint(face.left(), face.center().y()) : QPoint(face.center().x(), face.top());
        const QPoint last =
            mode == 0 ? QPoint(face.right(), face.center().y()) : QPoint(face.center().x(), face.bottom());
        EXPECT_TRUE(near(image.pixelColor(first), Qt::red)) << image.pixelColor(first).name().toStdString();
        EXPECT_TRUE(near(image.pixelColor(last), Qt::blue)) << image.pixelColor(last).name().toStdString();
    }

    f.picker->m_fill.fillType = FillSettings::kPathGradient;
    // Without the swap the centre has colour1 and the corner colour2; with it they change places.
    for (int swap : {0, 1}) {
        SCOPED_TRACE(swap);
        f.picker->m_fill.centreSwap = swap;
        const QImage image = faceImage();
        EXPECT_TRUE(near(image.pixelColor(face.center()), swap ? Qt::blue : Qt::red));
        EXPECT_TRUE(near(image.pixelColor(face.topLeft()), swap ? Qt::red : Qt::blue));
    }

    // Tiled from the face's corner; stretched, the 2 × 2 picture's quarters cover the face's quarters.
    f.picker->m_fill.fillType = FillSettings::kPicture;
    f.picker->m_fill.pictureFile = tilePath.toStdString();
    {
        const QImage image = faceImage();
        // Four pixels each way cover two repeats of the 2 × 2 tile: dx = 2 must show column 0
        // again.
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                EXPECT_EQ(image.pixel(face.topLeft() + QPoint(dx, dy)), tile.pixel(dx % 2, dy % 2)) << dx << "," << dy;
    }
    f.picker->m_fill.stretch = 1;
    {
        const QImage image = faceImage();
        // A quarter of the way in from a corner is the middle of an enlarged source pixel, away
        // from the borders where scaling may blend neighbours.
        const QPoint quarter(face.width() / 4, face.height() / 4);
        EXPECT_EQ(image.pixel(face.topLeft() + quarter), tile.pixel(0, 0));
        EXPECT_EQ(image.pixel(face.bottomRight() - quarter), tile.pixel(1, 1));
    }

    // The picture fill is still set, so this shows that transparency takes precedence and the face
    // has the button colour.
    f.picker->m_bTransparent = true;
    EXPECT_EQ(faceImage().pixelColor(face.center()), f.picker->palette().color(QPalette::Button));
}

// Reference: the shared hatch table read cell by cell. The cells lie on the device's pixels, as a page's
// hatches do, so pixel (x, y) of the well shows bit (x mod 8, y mod 8) of its box's style; every pixel of
// every box's swatch (the box inset by margin + 1) is probed, so no box shows a neighbour's pattern.
TEST(HatchWell, GridPatternsAndMessages) {
    CHatchWellWnd well;
    // 53 styles in rows of 9 fill five rows and put 8 boxes in a sixth, since 5 * 9 + 8 = 53.
    EXPECT_EQ(well.GetRows(), 6);
    EXPECT_EQ(well.size(), QSize(9 * 30 + 4, 6 * 30 + 4));
    EXPECT_EQ(well.BoxAt(well.BoxRect(52).center()), 52); // the last row holds 8 boxes
    // The point lies in the ninth place of the last row, which would be box 53; no such style
    // exists, so the answer is -1.
    EXPECT_EQ(well.BoxAt(QPoint(2 + 8 * 30 + 5, 2 + 5 * 30 + 5)), -1);
    well.SetSelected(10);
    const QImage image = well.grab().toImage();
    for (int style = 0; style < kHatchStyleCount; ++style) {
        SCOPED_TRACE(style);
        const HatchPattern* pattern = GetHatchPattern(style);
        ASSERT_NE(pattern, nullptr);
        // 30 - 2 * 3 = 24 pixels, three full repeats of the 8-cell pattern in each direction.
        const QRect swatch = well.BoxRect(style).adjusted(3, 3, -3, -3);
        ASSERT_EQ(swatch.size(), QSize(24, 24));
        for (int y = swatch.top(); y <= swatch.bottom(); ++y)
            for (int x = swatch.left(); x <= swatch.right(); ++x) {
                const QRgb expected = pattern->IsSet(x, y) ? qRgb(0, 0, 255) : qRgb(0, 255, 0);
                ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
            }
    }
    std::vector<std::pair<int, int>> messages;
    QObject::connect(&well, &CHatchWellWnd::HatchNotify,
                     [&](int message, int index) { messages.emplace_back(message, index); });
    KeyClick(&well, Qt::Key_Right);
    KeyClick(&well, Qt::Key_Down);
    KeyClick(&well, Qt::Key_Return);
    KeyClick(&well, Qt::Key_Escape);
    // From 10, Right gives 11 and Down adds a row of 9 to give 20. Return confirms 20, yet Esc
    // afterwards still reports 10, so confirming does not move the selection that Esc goes back
    // to.
    EXPECT_EQ(messages, (std::vector<std::pair<int, int>>{{2045, 11}, {2045, 20}, {2048, 20}, {2049, 10}}));
    EXPECT_EQ(well.GetSelected(), 10);
    messages.clear();
    KeyClick(&well, Qt::Key_Up); // from 10 to 1
    KeyClick(&well, Qt::Key_Up); // first row: the last box
    EXPECT_EQ(messages, (std::vector<std::pair<int, int>>{{2045, 1}, {2045, 52}}));
}
