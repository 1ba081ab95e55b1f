/*
 * Shows the colour grid and its text entries, follows the mouse and the keyboard, and reports one
 * result to the picker. The constructor chooses the palette, lays out the entries and finds the
 * one matching the initial colour (m_current). Mouse and keys then move m_hot through SetHot,
 * which previews colours on the picker as it goes. Every way out leads to End, which acts on
 * m_hot, opens a further dialog if the entry needs one, and sends either a confirm or a cancel.
 * Painting and hit testing share the rectangles computed by Layout, so they agree.
 */
#include "gui/ui/ColourPopupWnd.h"

#include "gui/ui/ColourPicker.h"
#include "gui/ui/PickerPainting.h"

#include "core/text/Couleurs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <string>

// The position in the table is the item number and fixes the place in the grid, row by row: entry
// 10, "Dark yellow", is in the second row, third column. The names appear as tooltips.
const CColourPopupWnd::PopupColour CColourPopupWnd::kColours[kColourCount] = {
    {"Black", RGB(0, 0, 0)},
    {"Brown", RGB(165, 42, 0)},
    {"Dark Olive Green", RGB(0, 64, 64)},
    {"Dark Green", RGB(0, 85, 0)},
    {"Dark Teal", RGB(0, 0, 94)},
    {"Dark blue", RGB(0, 0, 139)},
    {"Indigo", RGB(75, 0, 130)},
    {"Dark grey", RGB(40, 40, 40)},
    {"Dark red", RGB(139, 0, 0)},
    {"Orange", RGB(255, 104, 32)},
    {"Dark yellow", RGB(139, 139, 0)},
    {"Green", RGB(0, 147, 0)},
    {"Teal", RGB(56, 142, 142)},
    {"Blue", RGB(0, 0, 255)},
    {"Blue-grey", RGB(123, 123, 192)},
    {"Grey - 40", RGB(102, 102, 102)},
    {"Red", RGB(255, 0, 0)},
    {"Light orange", RGB(255, 173, 91)},
    {"Lime", RGB(50, 205, 50)},
    {"Sea green", RGB(60, 179, 113)},
    {"Aqua", RGB(127, 255, 212)},
    {"Light blue", RGB(125, 158, 192)},
    {"Violet", RGB(128, 0, 128)},
    {"Grey - 50", RGB(127, 127, 127)},
    {"Pink", RGB(255, 192, 203)},
    {"Gold", RGB(255, 215, 0)},
    {"Yellow", RGB(255, 255, 0)},
    {"Bright green", RGB(0, 255, 0)},
    {"Turquoise", RGB(64, 224, 208)},
    {"Skyblue", RGB(192, 255, 255)},
    {"Plum", RGB(72, 0, 72)},
    {"Light grey", RGB(192, 192, 192)},
    {"Rose", RGB(255, 228, 225)},
    {"Tan", RGB(210, 180, 140)},
    {"Light yellow", RGB(255, 255, 224)},
    {"Pale green ", RGB(152, 251, 152)},
    {"Pale turquoise", RGB(175, 238, 238)},
    {"Pale blue", RGB(104, 131, 139)},
    {"Lavender", RGB(230, 230, 250)},
    {"White", RGB(255, 255, 255)},
};

const CColourPopupWnd::PopupColour* CColourPopupWnd::CouleursNommees() {
    // Built on the first call and then shared by all pop-ups, so the returned pointer stays valid
    // until the program ends.
    static const auto palette = [] {
        // The palette holds only c_str() pointers into these strings. They are static so that they
        // outlive the lambda, and must not be changed or moved once the pointers are taken.
        static std::array<std::string, kColourCount> noms;
        std::array<PopupColour, kColourCount> couleurs{};
        for (int i = 0; i < kColourCount; ++i) {
            noms[static_cast<std::size_t>(i)] = GetNomCouleur(i);
            couleurs[static_cast<std::size_t>(i)] = {noms[static_cast<std::size_t>(i)].c_str(), GetCouleur(i)};
        }
        return couleurs;
    }();
    return palette.data();
}

namespace {

const QColor kFrame(50, 50, 50);
const QColor kHotFill(180, 180, 220);
const QColor kCurrentFill(200, 200, 240);

// Index shared by m_texts and m_specialRects. kNone would give -1, outside both arrays, so HasItem
// has to accept an item before it is used here.
int SpecialSlot(int item) {
    return -item - 2; // −2 custom 0, −3 default 1, −4 effects 2, −5 transparent 3
}

} // namespace

CColourPopupWnd::CColourPopupWnd(QPoint screenPoint, COLORREF initial, CColourPicker* picker,
                                 const QString& defaultText, const QString& customText,
                                 const QString& effectsText, const QString& transparentText)
    : QWidget(picker, Qt::Popup), m_picker(picker), m_initial(initial), m_chosen(initial),
      m_font(QApplication::font("QMessageBox")), m_margin(PickerEdgeWidth()) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, Qt sends move events only while a button is held, and the highlight would
    // not follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The palette has to be chosen before the search for the initial colour below, which compares
    // with its entries.
    if (picker && picker->m_bCouleursNommees) m_palette = CouleursNommees();
    m_texts[SpecialSlot(kCustom)] = customText;
    m_texts[SpecialSlot(kDefault)] = defaultText;
    m_texts[SpecialSlot(kEffects)] = effectsText;
    m_texts[SpecialSlot(kTransparent)] = transparentText;
    // Layout asks HasItem which entries exist, and HasItem looks at the texts, so these must be
    // filled in first.
    Layout(screenPoint);

    // The automatic colour selects its own entry if there is one. Otherwise the first equal colour
    // wins: in the built-in table RGB(0, 0, 255) gives item 13, while RGB(1, 2, 3) matches nothing
    // and falls to "Plus de couleurs...", or to kNone when that entry has no text.
    if (initial == CColourPicker::kAutomatic && HasItem(kDefault)) {
        m_current = kDefault;
    } else {
        for (int i = 0; i < kColourCount && m_current == kNone; ++i)
            if (m_palette[i].colour == initial)
                m_current = i;
        if (m_current == kNone && HasItem(kCustom))
            m_current = kCustom;
    }
    // Set directly and not through SetHot, so that opening the pop-up sends no change to the
    // picker.
    m_hot = m_current;
}

bool CColourPopupWnd::HasItem(int item) const {
    if (item >= 0)
        return item < kColourCount;
    // kNone is -1, above kCustom, so it is refused here along with numbers below kTransparent.
    if (item < kTransparent || item > kCustom)
        return false;
    return !m_texts[SpecialSlot(item)].isEmpty();
}

void CColourPopupWnd::Layout(QPoint screenPoint) {
    // Each swatch is inset by the margin plus 1 on both sides, so this minimum leaves it 5 pixels.
    // With a margin of 6, 18 - 12 - 7 is negative and the box grows to 19.
    if (m_boxSize - 2 * m_margin - 7 < 0)
        m_boxSize = 2 * m_margin + 7;
    // Rounded up, so that an incomplete last row would still get its place: (40 + 7) / 8 = 5.
    m_rows = (kColourCount + kColumns - 1) / kColumns;
    int textHeight = 0;
    int textWidth = 0;
    const QFontMetrics metrics(m_font);
    bool anySpecial = false;
    for (const QString& text : m_texts)
        anySpecial = anySpecial || !text.isEmpty();
    if (anySpecial) {
        // The text rows share one height and one width, taken from the largest text. With no text
        // at all both stay 0 and the grid alone sets the size.
        for (const QString& text : m_texts) {
            if (text.isEmpty())
                continue;
            textHeight = std::max(textHeight, metrics.height());
            textWidth = std::max(textWidth, metrics.horizontalAdvance(text));
        }
        textHeight += 4 * m_margin;
        textWidth += 2 * m_margin;
    }
    const int gridWidth = kColumns * m_boxSize + 2 * m_margin;
    const int gridHeight = m_rows * m_boxSize + 2 * m_margin;
    // With a margin of 2 and boxes of 18 the grid needs 148. A text of 200 pixels gives textWidth
    // 204 and a window 208 wide, and the 144 pixels of boxes then start at x = 32.
    const int width = std::max(gridWidth, textWidth + 2 * m_margin);
    int y = m_margin;
    // Gives the entry the next free strip and moves y below it, so the order of the calls is the
    // order on screen. An entry without text takes no room and keeps an empty rectangle.
    auto row = [&](int item) {
        if (!HasItem(item))
            return;
        m_specialRects[SpecialSlot(item)] = QRect(m_margin, y, width - 2 * m_margin, textHeight);
        y += textHeight;
    };
    row(kTransparent);
    row(kDefault);
    // The boxes start one margin below y, and gridHeight counts both margins, so the next row
    // starts one margin under the last box.
    m_grid = QRect((width - kColumns * m_boxSize) / 2, y + m_margin, kColumns * m_boxSize, m_rows * m_boxSize);
    y += gridHeight;
    row(kCustom);
    row(kEffects);
    const QSize size(width, y + m_margin);
    resize(size);

    // Stays a null rectangle when there is no picker.
    QRect buttonGlobal;
    if (m_picker)
        buttonGlobal = QRect(m_picker->mapToGlobal(QPoint(0, 0)), m_picker->size());
    move(KeepPopupOnScreen(QRect(screenPoint, size), buttonGlobal, PopupScreenRect(m_picker, screenPoint)));
}

QRect CColourPopupWnd::ItemRect(int item) const {
    if (!HasItem(item))
        return {};
    // Item 10 with boxes of 18 is in column 2 and row 1, so it lies 36 to the right of the grid's
    // corner and 18 below it.
    if (item >= 0)
        return QRect(m_grid.left() + (item % kColumns) * m_boxSize, m_grid.top() + (item / kColumns) * m_boxSize,
                     m_boxSize, m_boxSize);
    return m_specialRects[SpecialSlot(item)];
}

int CColourPopupWnd::ItemAt(QPoint position) const {
    for (int item = kCustom; item >= kTransparent; --item)
        if (HasItem(item) && ItemRect(item).contains(position))
            return item;
    if (m_grid.contains(position)) {
        // The inverse of ItemRect. The row division must be truncated before it is multiplied by
        // the columns: a point 40 across and 20 down in boxes of 18 gives 1 * 8 + 2 = 10.
        const int i = (position.y() - m_grid.top()) / m_boxSize * kColumns + (position.x() - m_grid.left()) / m_boxSize;
        if (i >= 0 && i < kColourCount)
            return i;
    }
    return kNone;
}

void CColourPopupWnd::SetHot(int item) {
    // Moving inside the same box stops here, so the picker gets one change per item and not one
    // per mouse event.
    if (item == m_hot || !HasItem(item))
        return;
    m_hot = item;
    update();
    if (!m_picker)
        return;
    // Only entries that stand for a colour are previewed. "Plus de couleurs..." shows the initial
    // colour again and leaves m_chosen alone, since End sets it after the dialog; "Effets..." and
    // "Transparent" just move the highlight.
    if (item == kDefault) {
        m_chosen = CColourPicker::kAutomatic;
        m_picker->OnPopupChange(CColourPicker::kAutomatic);
    } else if (item == kCustom) {
        m_picker->OnPopupChange(m_initial);
    } else if (item >= 0) {
        m_chosen = m_palette[item].colour;
        m_picker->OnPopupChange(m_chosen);
    }
}

// Leaving the grid backwards: "Automatique", else "Plus de couleurs...", else the last colour.
int CColourPopupWnd::LeaveBackwards() const {
    if (HasItem(kDefault))
        return kDefault;
    if (HasItem(kCustom))
        return kCustom;
    return kColourCount - 1;
}

int CColourPopupWnd::LeaveForwards() const {
    // The mirror of LeaveBackwards: "Plus de couleurs..." comes first, then "Automatique", else
    // the first colour.
    if (HasItem(kCustom))
        return kCustom;
    if (HasItem(kDefault))
        return kDefault;
    return 0;
}

void CColourPopupWnd::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        End(true);
        return;
    }
    if (key == Qt::Key_Escape) {
        End(false);
        return;
    }
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    if (!back && !forward) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    int next = m_hot;
    // The arrows go round a ring: the colours, "Plus de couleurs...", "Automatique", then the
    // first colour again, skipping entries without text. "Transparent" and "Effets..." are reached
    // with the mouse only.
    if (m_hot >= 0) {
        if (vertical)
            next = m_hot + (back ? -kColumns : kColumns);
        else
            next = m_hot + (back ? -1 : 1);
        // A step out of the grid has to be replaced before it is used as an item, because negative
        // numbers are the text entries: Up from item 3 gives -5, the value of kTransparent. Down
        // from item 35 gives 43 and leaves forwards.
        if (next < 0)
            next = LeaveBackwards();
        else if (next >= kColourCount)
            next = LeaveForwards();
    } else if (m_hot == kDefault) {
        next = back ? (HasItem(kCustom) ? kCustom : kColourCount - 1) : 0;
    } else if (m_hot == kCustom) {
        next = back ? kColourCount - 1 : (HasItem(kDefault) ? kDefault : 0);
    } else {
        // From nothing, "Transparent" or "Effets...": into the grid.
        next = back ? kColourCount - 1 : 0;
    }
    SetHot(next);
}

void CColourPopupWnd::mouseMoveEvent(QMouseEvent* event) {
    const int item = ItemAt(event->position().toPoint());
    // Over a margin the last highlight stays.
    if (item != kNone)
        SetHot(item);
}

void CColourPopupWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->position().toPoint();
    // A pop-up also receives mouse events from outside its rectangle; a release there cancels.
    if (!rect().contains(position)) {
        End(false);
        return;
    }
    // End works from m_hot, so the item under the mouse is made hot first. A release on a margin
    // confirms whatever is highlighted already.
    const int item = ItemAt(position);
    if (item != kNone)
        SetHot(item);
    End(true);
}

void CColourPopupWnd::hideEvent(QHideEvent* event) {
    // Closed by a click elsewhere or by the application losing activation: a cancel.
    QWidget::hideEvent(event);
    // End hides the window itself, after setting m_ended; without this test that hide would count
    // as a second, cancelling end.
    if (!m_ended)
        End(false);
}

bool CColourPopupWnd::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int item = ItemAt(help->pos());
        // Only the colours have names to show; text entries and margins pass an empty string.
        ShowBoxTooltip(this, help->globalPos(), item >= 0 ? QString::fromUtf8(m_palette[item].name) : QString(),
                       ItemRect(item));
        return true;
    }
    return QWidget::event(event);
}

void CColourPopupWnd::End(bool confirmed) {
    if (m_ended)
        return;
    // Must come before hide(), which runs hideEvent and would otherwise turn a confirmation into a
    // cancel.
    m_ended = true;
    // The window is hidden but not yet closed, so it is off the screen while a further dialog runs
    // and its members are still there afterwards.
    hide();
    CColourPicker* picker = m_picker;
    if (confirmed && picker) {
        if (m_hot == kCustom) {
            // The dialog opens on the colour the picker had at first, not on one previewed since.
            const std::optional<COLORREF> colour = RunColourDialog(m_initial, picker->window());
            if (colour) {
                m_chosen = *colour;
                // A chosen colour replaces any hatch, picture or gradient, and the transparent
                // flag would keep the face from painting it, so both are reset.
                picker->m_fill.fillType = FillSettings::kPlain;
                picker->m_bTransparent = false;
            } else {
                // Cancelling the further dialog cancels the whole choice.
                confirmed = false;
            }
        } else if (m_hot == kEffects) {
            FillEffectsOpener* opener = GetFillEffectsOpener();
            // The dialog works on a copy, and the picker's fill is written only once it is
            // accepted. With no opener registered the entry acts as a cancel.
            FillEffectsValues values = ToFillEffects(picker->m_fill, picker->m_nEffectsPages);
            if (opener && opener->Open(values, picker->window())) {
                FromFillEffects(values, picker->m_fill);
                picker->m_bTransparent = false;
                // The fill is the choice: the colour stays the one the picker had.
                m_chosen = m_initial;
            } else {
                confirmed = false;
            }
        } else if (m_hot == kTransparent) {
            picker->m_bTransparent = true;
        } else if (m_hot >= 0 || m_hot == kDefault) {
            picker->m_fill.fillType = FillSettings::kPlain;
            picker->m_bTransparent = false;
        }
    }
    // The previews may have changed the picker's colour, so a cancel hands back the initial one.
    if (!confirmed)
        m_chosen = m_initial;
    if (picker) {
        if (confirmed)
            picker->OnPopupConfirm(m_chosen);
        else
            picker->OnPopupCancel(m_chosen);
    }
    // Comes last because WA_DeleteOnClose schedules the deletion of this window here.
    close();
}

void CColourPopupWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font);
    const QPalette pal = QApplication::palette();
    painter.fillRect(rect(), Qt::white);
    painter.setPen(kFrame);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so each framed
    // rectangle is shortened by 1 to stay within its area.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    for (int i = 0; i < kColourCount; ++i) {
        QRect box = ItemRect(i);
        painter.fillRect(box, Qt::white);
        // The hot item and the initial one can both be marked at once; when they are the same, the
        // hot fill wins.
        if (i == m_hot || i == m_current) {
            painter.setPen(kFrame);
            painter.setBrush(i == m_hot ? kHotFill : kCurrentFill);
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        }
        // With boxes of 18 and a margin of 2 the inset is 3 on each side, which leaves a swatch of
        // 12.
        const QRect swatch = box.adjusted(m_margin + 1, m_margin + 1, -m_margin - 1, -m_margin - 1);
        painter.setPen(pal.color(QPalette::Dark));
        painter.setBrush(ColourFromColorRef(m_palette[i].colour));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }

    for (int item = kCustom; item >= kTransparent; --item) {
        if (!HasItem(item))
            continue;
        const QRect r = ItemRect(item);
        // "Transparent" is the top row, with nothing above it to separate.
        if (item != kTransparent) {
            // The separator above the entry.
            const int y = r.top();
            painter.setPen(pal.color(QPalette::Dark));
            painter.drawLine(2 * m_margin, y, width() - 2 * m_margin, y);
            painter.setPen(pal.color(QPalette::Light));
            painter.drawLine(2 * m_margin, y + 1, width() - 2 * m_margin, y + 1);
        }
        const QRect field = r.adjusted(m_margin, m_margin + 1, -m_margin, -m_margin);
        if (item == m_hot) {
            painter.setPen(kFrame);
            painter.setBrush(kHotFill);
            painter.drawRect(field.adjusted(0, 0, -1, -1));
        } else if (item == kDefault) {
            painter.setPen(kFrame);
            painter.setBrush(Qt::white);
            painter.drawRect(field.adjusted(0, 0, -1, -1));
        } else if (item == m_current) {
            painter.setPen(kFrame);
            painter.setBrush(kCurrentFill);
            painter.drawRect(field.adjusted(0, 0, -1, -1));
        }
        painter.setPen(Qt::black);
        painter.drawText(field, Qt::AlignCenter | Qt::TextSingleLine, m_texts[SpecialSlot(item)]);
    }
}
