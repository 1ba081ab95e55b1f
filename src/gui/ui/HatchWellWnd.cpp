/*
 * Shows a grid of hatch swatches and reports through HatchNotify which one the user is on, accepts
 * or cancels. Mouse moves and keys meet in MoveTo, which changes the hot box and the selection.
 * The current box, set by SetSelected, stays marked while the hot box moves.
 */
#include "gui/ui/HatchWellWnd.h"

#include "gui/platform/QtGraphics.h"
#include "gui/ui/PickerPainting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CHatchWellWnd::CHatchWellWnd(QWidget* parent) : QWidget(parent), m_margin(PickerEdgeWidth()) {
    setFocusPolicy(Qt::StrongFocus);
    // Hover stands in for the capture: a well that held the mouse would keep it from the rest of the page.
    setMouseTracking(true);
    ResizeToGrid();
}

void CHatchWellWnd::ResizeToGrid() {
    // Rounds up so that a part-filled last row counts: with 8 columns, 53 boxes would need 60 / 8
    // = 7 rows.
    m_rows = (m_count + kColumns - 1) / kColumns;
    resize(kColumns * kBoxSize + 2 * m_margin, m_rows * kBoxSize + 2 * m_margin);
}

QSize CHatchWellWnd::sizeHint() const {
    return {kColumns * kBoxSize + 2 * m_margin, m_rows * kBoxSize + 2 * m_margin};
}

// An index outside the grid marks no box, yet it is kept as the selection and is what Escape
// reports. Nothing is emitted here.
void CHatchWellWnd::SetSelected(int index) {
    m_nSelected = index;
    m_atOpening = index;
    m_current = index >= 0 && index < m_count ? index : -1;
    m_hot = -1;
    update();
}

QRect CHatchWellWnd::BoxRect(int index) const {
    if (index < 0 || index >= m_count)
        return {};
    return QRect(m_margin + (index % kColumns) * kBoxSize, m_margin + (index / kColumns) * kBoxSize, kBoxSize,
                 kBoxSize);
}

int CHatchWellWnd::BoxAt(QPoint position) const {
    const int x = position.x() - m_margin;
    const int y = position.y() - m_margin;
    // Negative offsets are refused before dividing, since division truncates towards zero and
    // would place them in the first row or column. The right-hand limit keeps a point in the
    // margin from counting as the next row's first box.
    if (x < 0 || y < 0 || x >= kColumns * kBoxSize)
        return -1;
    const int index = y / kBoxSize * kColumns + x / kBoxSize;
    return index < m_count ? index : -1;
}

void CHatchWellWnd::MoveTo(int index) {
    // Stopping on the hot box gives one kSelChange per box entered, not one per mouse move.
    if (index < 0 || index >= m_count || index == m_hot)
        return;
    m_hot = index;
    m_nSelected = index;
    update();
    emit HatchNotify(kSelChange, index);
}

void CHatchWellWnd::mouseMoveEvent(QMouseEvent* event) {
    MoveTo(BoxAt(event->position().toPoint()));
}

void CHatchWellWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = BoxAt(event->position().toPoint());
    if (index < 0)
        return;
    // A release may come without a move before it, so the box is selected first and kSelEndOk
    // carries the one clicked.
    MoveTo(index);
    emit HatchNotify(kSelEndOk, m_nSelected);
}

void CHatchWellWnd::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        emit HatchNotify(kSelEndOk, m_nSelected);
        return;
    }
    if (key == Qt::Key_Escape) {
        m_nSelected = m_atOpening;
        m_hot = -1;
        update();
        emit HatchNotify(kSelEndCancel, m_nSelected);
        return;
    }
    // Keys continue from the hot box, or from the current one while none is hot; a negative result
    // passes the key on.
    const int next = StepInGrid(key, m_hot >= 0 ? m_hot : m_current, m_count, kColumns);
    if (next < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    MoveTo(next);
}

void CHatchWellWnd::paintEvent(QPaintEvent*) {
    // Qt's backing store already double-buffers the drawing.
    QPainter painter(this);
    const QPalette pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Button));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QtGraphics graphics(painter);
    for (int i = 0; i < m_count; ++i) {
        const QRect box = BoxRect(i);
        painter.fillRect(box, i == m_current && i != m_hot ? pal.color(QPalette::Light) : pal.color(QPalette::Button));
        if (i == m_hot)
            DrawRaisedEdge(painter, box, pal);
        // Drawn last, so the sunken edge goes over the raised one when the current box is also
        // hot.
        if (i == m_current)
            DrawSunkenEdge(painter, box, pal);
        const QRect swatch = box.adjusted(m_margin + 1, m_margin + 1, -m_margin - 1, -m_margin - 1);
        // The cells stay on device pixels, as on a page: the well shows what a page paints.
        graphics.FillRectangle(BrushDesc::Hatch(i, m_foreground, m_background), ToRectF(swatch));
    }
}
