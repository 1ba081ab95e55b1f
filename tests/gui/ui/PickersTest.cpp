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
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Message {
    int id;
    quint32 value;
    friend bool operator==(const Message&, const Message&) = default;
};

std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "{" << m.id << ", 0x" << std::hex << m.value << std::dec << "}";
}

// A parent window with one picker whose notifications are recorded.
template <class Picker>
struct PickerFixture {
    QWidget parent;
    Picker* picker = new Picker(&parent);
    std::vector<Message> messages;
    PickerFixture() {
        picker->SetControlId(1000);
        QObject::connect(picker, &CPickerButton::PickerNotify, [this](int id, quint32 value, int control) {
            EXPECT_EQ(control, 1000);
            messages.push_back({id, value});
        });
        parent.resize(200, 100);
        picker->setGeometry(10, 10, 120, picker->sizeHint().height());
    }
    template <class Popup>
    Popup* Open() {
        // The pop-up of an earlier round has gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        picker->click();
        return picker->template findChild<Popup*>();
    }
};

// A key pressed and let go, as the keyboard gives it to the focused widget.
void KeyClick(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kLightOrange = RGB(255, 173, 91);
constexpr COLORREF kBlue = RGB(0, 0, 255);

} // namespace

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
        EXPECT_EQ(popup->GetCurrentItem(), 16);
        KeyClick(popup, Qt::Key_Right);
        KeyClick(popup, Qt::Key_Return);
        EXPECT_EQ(f.messages, (std::vector<Message>{{2026, kRed}, {2025, kLightOrange}, {2027, kLightOrange},
                                                    {2028, kLightOrange}, {2025, kLightOrange}}));
        EXPECT_EQ(f.picker->GetColour(), kLightOrange);
        EXPECT_FALSE(f.picker->m_bActive);
    }
    {
        // The same colour confirmed: no change at the end.
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kRed);
        KeyClick(f.Open<CColourPopupWnd>(), Qt::Key_Space);
        EXPECT_EQ(f.messages, (std::vector<Message>{{2026, kRed}, {2027, kRed}, {2028, kRed}}));
    }
    {
        // Over "Automatique" then Esc: the preview is 0xFF000000, the cancel gives the colour back.
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kBlue);
        auto* popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseMove, popup->ItemRect(CColourPopupWnd::kDefault).center());
        EXPECT_EQ(popup->GetChosenColour(), CColourPicker::kAutomatic);
        KeyClick(popup, Qt::Key_Escape);
        EXPECT_EQ(f.messages, (std::vector<Message>{{2026, kBlue}, {2025, CColourPicker::kAutomatic},
                                                    {2027, kBlue}, {2029, kBlue}}));
        EXPECT_EQ(f.picker->GetColour(), kBlue);
    }
    {
        // A release outside the pop-up cancels.
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kBlue);
        auto* popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, QPoint(-5, -5));
        EXPECT_EQ(f.messages.back(), (Message{2029, kBlue}));
    }
}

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
    struct Case {
        const char* name;
        bool defaultText;
        bool customText;
        COLORREF start;
        std::vector<Qt::Key> keys;
        std::vector<int> hot;
    };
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
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            KeyClick(popup, c.keys[k]);
            EXPECT_EQ(popup->GetHotItem(), c.hot[k]) << "key " << k;
        }
        KeyClick(popup, Qt::Key_Escape);
    }
}

namespace {

struct StubOpener : FillEffectsOpener {
    bool answer = true;
    FillEffectsValues seen;
    bool Open(FillEffectsValues& values, void*) override {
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
        ColourDialogRunner previous = SetColourDialogRunner([](COLORREF initial, QWidget*) {
            EXPECT_EQ(initial, kRed);
            return std::optional<COLORREF>(RGB(1, 2, 3));
        });
        PickerFixture<CColourPicker> f;
        f.picker->SetColour(kRed);
        f.picker->m_fill.fillType = FillSettings::kHatch;
        f.picker->m_bTransparent = true;
        auto* popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, popup->ItemRect(CColourPopupWnd::kCustom).center());
        EXPECT_EQ(f.picker->GetColour(), RGB(1, 2, 3));
        EXPECT_EQ(f.picker->m_fill.fillType, FillSettings::kPlain);
        EXPECT_FALSE(f.picker->m_bTransparent);
        EXPECT_EQ(f.messages.back(), (Message{2025, RGB(1, 2, 3)}));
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
        EXPECT_EQ(opener.seen.pages, 1);
        EXPECT_EQ(f.picker->m_fill.fillType, FillSettings::kPathGradient);
        EXPECT_EQ(f.picker->m_fill.centreSwap, 1);
        EXPECT_EQ(f.picker->m_fill.colour2, MakeARGB(255, 1, 2, 3));
        EXPECT_FALSE(f.picker->m_bTransparent);
        EXPECT_EQ(f.messages.back(), (Message{2028, kRed}));

        opener.answer = false;
        f.picker->m_fill = {};
        popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, popup->ItemRect(CColourPopupWnd::kEffects).center());
        EXPECT_EQ(f.messages.back(), (Message{2029, kRed}));
        SetFillEffectsOpener(previous);

        popup = f.Open<CColourPopupWnd>();
        SendMouse(popup, QEvent::MouseButtonRelease, popup->ItemRect(CColourPopupWnd::kTransparent).center());
        EXPECT_TRUE(f.picker->m_bTransparent);
        EXPECT_EQ(f.messages.back().id, 2028);
    }
}

TEST(PickerPainting, PopupKeptOnTheScreen) {
    const QRect screen(0, 0, 1000, 800);
    const QRect button(900, 700, 80, 20);
    EXPECT_EQ(KeepPopupOnScreen(QRect(100, 100, 150, 200), button, screen), QPoint(100, 100));
    EXPECT_EQ(KeepPopupOnScreen(QRect(900, 100, 150, 200), button, screen), QPoint(850, 100));
    EXPECT_EQ(KeepPopupOnScreen(QRect(-20, 100, 150, 200), button, screen), QPoint(0, 100));
    EXPECT_EQ(KeepPopupOnScreen(QRect(900, 720, 150, 200), button, screen), QPoint(850, 500));
}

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
        EXPECT_EQ(f.messages.back(), (Message{2039, static_cast<quint32>(c.value)}));
        EXPECT_EQ(f.picker->m_nValue, c.value);
    }
    PickerFixture<CArrowPicker> f;
    f.picker->m_nValue = 1;
    auto* popup = f.Open<CArrowWnd>();
    // Outside every box: nothing changes, nothing is sent.
    SendMouse(popup, QEvent::MouseMove, QPoint(1, 1));
    EXPECT_EQ(popup->GetHotBox(), 1);
    EXPECT_EQ(f.messages.size(), 1u);
    SendMouse(popup, QEvent::MouseMove, popup->BoxRect(3).center());
    KeyClick(popup, Qt::Key_Return);
    EXPECT_EQ(f.messages, (std::vector<Message>{{2036, 1}, {2035, 3}, {2037, 3}, {2038, 3}, {2035, 3}}));
    EXPECT_EQ(f.picker->m_nValue, 3);
}

TEST(LinePicker, FiveEntriesAndTheirWrap) {
    PickerFixture<CLinePicker> f;
    f.picker->SetNbItems(5);
    f.picker->m_nValue = 4;
    auto* popup = f.Open<CLineWnd>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCount(), 5);
    EXPECT_EQ(popup->size(), QSize(85 + 12, 5 * 20 + 12));
    KeyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->GetHotBox(), 0);
    KeyClick(popup, Qt::Key_Up);
    EXPECT_EQ(popup->GetHotBox(), 4);
    KeyClick(popup, Qt::Key_Left); // a column: left and right do nothing
    EXPECT_EQ(popup->GetHotBox(), 4);
    KeyClick(popup, Qt::Key_Up);
    KeyClick(popup, Qt::Key_Return);
    EXPECT_EQ(f.messages, (std::vector<Message>{{2041, 4}, {2040, 0}, {2040, 4}, {2040, 3}, {2042, 3}, {2043, 3},
                                                {2040, 3}}));
}

// Reference: the shared hatch table read cell by cell; the well's boxes inset by margin + 1 paint it with
// the cell's corner at the inset box's corner.
TEST(HatchWell, GridPatternsAndMessages) {
    CHatchWellWnd well;
    EXPECT_EQ(well.GetRows(), 6);
    EXPECT_EQ(well.size(), QSize(9 * 30 + 4, 6 * 30 + 4));
    EXPECT_EQ(well.BoxAt(well.BoxRect(52).center()), 52); // the last row holds 8 boxes
    EXPECT_EQ(well.BoxAt(QPoint(2 + 8 * 30 + 5, 2 + 5 * 30 + 5)), -1);
    well.SetSelected(10);
    const QImage image = well.grab().toImage();
    for (int style : {0, 1, 4, 10, 27, 52}) {
        SCOPED_TRACE(style);
        const HatchPattern* pattern = GetHatchPattern(style);
        ASSERT_NE(pattern, nullptr);
        const QPoint corner = well.BoxRect(style).topLeft() + QPoint(3, 3);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb expected = pattern->IsSet(x, y) ? qRgb(0, 0, 255) : qRgb(0, 255, 0);
                ASSERT_EQ(image.pixel(corner + QPoint(x, y)), expected) << x << "," << y;
            }
    }
    std::vector<std::pair<int, int>> messages;
    QObject::connect(&well, &CHatchWellWnd::HatchNotify,
                     [&](int message, int index) { messages.emplace_back(message, index); });
    KeyClick(&well, Qt::Key_Right);
    KeyClick(&well, Qt::Key_Down);
    KeyClick(&well, Qt::Key_Return);
    KeyClick(&well, Qt::Key_Escape);
    EXPECT_EQ(messages, (std::vector<std::pair<int, int>>{{2045, 11}, {2045, 20}, {2048, 20}, {2049, 10}}));
    EXPECT_EQ(well.GetSelected(), 10);
    messages.clear();
    KeyClick(&well, Qt::Key_Up); // from 10 to 1
    KeyClick(&well, Qt::Key_Up); // first row: the last box
    EXPECT_EQ(messages, (std::vector<std::pair<int, int>>{{2045, 1}, {2045, 52}}));
}
