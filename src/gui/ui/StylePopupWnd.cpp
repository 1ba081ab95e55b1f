/*
 * Shows a pop-up grid of boxes for a CPickerButton and reports the choice to it; CArrowWnd and
 * CLineWnd supply the grid's shape, names and drawing. Mouse moves and arrow keys lead to SetHot,
 * which reports the highlighted box as a change, while confirming, cancelling and hiding lead to
 * End, which reports the outcome once and closes the window. m_current is the box of the opening
 * value, m_hot the highlighted one and m_chosen the value to report. A box's index is itself the
 * value.
 */
#include "gui/ui/StylePopupWnd.h"

#include "gui/ui/LinePicker.h"
#include "gui/ui/PickerPainting.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

CStylePopupWnd::CStylePopupWnd(QPoint screenPoint, int initial, CPickerButton* picker, int count, int columns,
                               QSize box, QStringList tooltips, bool gridKeys)
    : QWidget(picker, Qt::Popup), m_picker(picker), m_initial(initial), m_chosen(initial),
      m_count(std::max(0, count)), m_columns(std::max(1, columns)), m_box(box), m_margin(3 * PickerEdgeWidth()),
      m_tooltips(std::move(tooltips)), m_gridKeys(gridKeys) {
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(QApplication::font("QMessageBox"));
    // Rounded up to make room for a part-filled last row. Six boxes of 30 by 30 in three columns
    // with a margin of 6 take two rows and a window of 102 by 72.
    const int rows = (m_count + m_columns - 1) / m_columns;
    const QSize size(m_columns * m_box.width() + 2 * m_margin, rows * m_box.height() + 2 * m_margin);
    resize(size);
    QRect buttonGlobal;
    if (picker)
        buttonGlobal = QRect(picker->mapToGlobal(QPoint(0, 0)), picker->size());
    move(KeepPopupOnScreen(QRect(screenPoint, size), buttonGlobal, PopupScreenRect(picker, screenPoint)));
    // Value 0, and values outside the boxes, show no current box.
    if (initial >= 1 && initial < m_count)
        m_current = initial;
    // The first arrow key then moves on from the current box.
    m_hot = m_current;
}

QRect CStylePopupWnd::BoxRect(int index) const {
    if (index < 0 || index >= m_count)
        return {};
    // Boxes run along the rows: with the same 30-pixel boxes, three columns and margin, index 4 is
    // column 1 of row 1, at (36, 36).
    return QRect(m_margin + (index % m_columns) * m_box.width(), m_margin + (index / m_columns) * m_box.height(),
                 m_box.width(), m_box.height());
}

int CStylePopupWnd::BoxAt(QPoint position) const {
    for (int i = 0; i < m_count; ++i)
        if (BoxRect(i).contains(position))
            return i;
    return -1;
}

void CStylePopupWnd::SetHot(int index) {
    // Mouse moves within one box keep arriving; ignoring the same index sends the change just
    // once.
    if (index < 0 || index >= m_count || index == m_hot)
        return;
    m_hot = index;
    m_chosen = index;
    update();
    if (m_picker)
        m_picker->OnPopupChange(static_cast<quint32>(index));
}

void CStylePopupWnd::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        End(true);
        return;
    }
    if (key == Qt::Key_Escape) {
        End(false);
        return;
    }
    const int next = StepInGrid(key, m_hot, m_count, m_columns, m_gridKeys);
    // Left and Right also come here when m_gridKeys is false.
    if (next < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetHot(next);
}

void CStylePopupWnd::mouseMoveEvent(QMouseEvent* event) {
    const int index = BoxAt(event->position().toPoint());
    if (index >= 0)
        SetHot(index);
}

void CStylePopupWnd::mouseReleaseEvent(QMouseEvent* event) {
    // A release inside the window confirms m_chosen, even on the margin; one outside cancels.
    if (event->button() == Qt::LeftButton)
        End(rect().contains(event->position().toPoint()));
}

void CStylePopupWnd::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A popup can be hidden without End, as by a click outside it; that counts as cancelling.
    if (!m_ended)
        End(false);
}

bool CStylePopupWnd::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = BoxAt(help->pos());
        ShowBoxTooltip(this, help->globalPos(), index >= 0 ? m_tooltips.value(index) : QString(), BoxRect(index));
        return true;
    }
    return QWidget::event(event);
}

void CStylePopupWnd::End(bool confirmed) {
    if (m_ended)
        return;
    // Set before hide(), which calls hideEvent at once; otherwise that would end the pop-up a
    // second time, as a cancel.
    m_ended = true;
    hide();
    if (!confirmed)
        m_chosen = m_initial;
    if (m_picker) {
        if (confirmed)
            m_picker->OnPopupConfirm(static_cast<quint32>(m_chosen));
        else
            m_picker->OnPopupCancel(static_cast<quint32>(m_chosen));
    }
    // Comes last, because WA_DeleteOnClose has the window deleted on closing.
    close();
}

void CStylePopupWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette pal = QApplication::palette();
    painter.fillRect(rect(), pal.color(QPalette::Button));
    DrawRaisedEdge(painter, rect(), pal);
    for (int i = 0; i < m_count; ++i) {
        const QRect box = BoxRect(i);
        painter.fillRect(box, i == m_current && i != m_hot ? pal.color(QPalette::Light) : pal.color(QPalette::Button));
        if (i == m_hot)
            DrawRaisedEdge(painter, box, pal);
        // Drawn over the raised edge on the same pixels, so a box both current and highlighted
        // looks sunken.
        if (i == m_current)
            DrawSunkenEdge(painter, box, pal);
        DrawBox(painter, i, box.adjusted(4, 4, -4, -4));
    }
}

// The order must match ArrowImage, which is given the same index; moving a name alone would
// mislabel a box.
const char* const CArrowWnd::kTooltips[kCount] = {"No Arrow",      "Arrow",         "Open Arrow",
                                                  "Stealth Arrow", "Diamond Arrow", "Oval Arrow"};

namespace {

QStringList Tooltips(const char* const* names, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromLatin1(names[i]);
    return list;
}

} // namespace

CArrowWnd::CArrowWnd(QPoint screenPoint, int initial, CPickerButton* picker)
    : CStylePopupWnd(screenPoint, initial, picker, kCount, 3, QSize(30, 30), Tooltips(kTooltips, kCount), true) {}

void CArrowWnd::DrawBox(QPainter& painter, int index, const QRect& inner) {
    painter.drawPixmap(inner.topLeft(), ArrowImage(index));
}

const char* const CLineWnd::kTooltips[kStyleCount] = {
    "Solid Line",           "Dash Line",      "Dot Line",            "Dash Dot Line",          "Dash Dot Dot Line",
    "Dash Dot Dot Dot Line", "Round Dot Line", "Round Dash Dot Line", "Round Dash Dot Dot Line"};

// The clamp keeps each box index within kTooltips; with fewer boxes the later names go unused. The
// lines stand in one column, so the row keys are off.
CLineWnd::CLineWnd(QPoint screenPoint, int initial, CPickerButton* picker, int count)
    : CStylePopupWnd(screenPoint, initial, picker, std::clamp(count, 0, kStyleCount), 1, QSize(85, 20),
                     Tooltips(kTooltips, kStyleCount), false) {}

void CLineWnd::DrawBox(QPainter& painter, int index, const QRect& inner) {
    DrawDashSample(painter, inner, index);
}
