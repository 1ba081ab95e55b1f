/*
 * Links a picker button to its pop-up and turns what the pop-up reports into messages for the
 * parent. OnClicked remembers the value and opens the pop-up, which answers through the OnPopup
 * methods. m_bActive is set from the click to the confirmation or cancellation and keeps the arrow
 * drawn as pushed. Derived classes supply the value, the pop-up and the face.
 */
#include "gui/ui/PickerButton.h"

#include "gui/ui/PickerPainting.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

CPickerButton::CPickerButton(const Messages& messages, QWidget* parent)
    : QPushButton(parent), m_messages(messages) {
    // The fixed height makes the arrow square: a 16-pixel arrow with 2-pixel edges gives 20, and
    // ArrowRect then returns 16 by 16.
    setFixedHeight(PickerArrowWidth(this) + 2 * PickerEdgeWidth());
    setMinimumWidth(2 * (PickerEdgeWidth() + PickerArrowWidth(this)));
    connect(this, &QPushButton::clicked, this, &CPickerButton::OnClicked);
}

QSize CPickerButton::sizeHint() const {
    return {std::max(80, minimumWidth()), PickerArrowWidth(this) + 2 * PickerEdgeWidth()};
}

QSize CPickerButton::minimumSizeHint() const {
    return {minimumWidth(), PickerArrowWidth(this) + 2 * PickerEdgeWidth()};
}

QRect CPickerButton::ArrowRect() const {
    const int edge = PickerEdgeWidth();
    const int arrow = PickerArrowWidth(this);
    return QRect(width() - edge - arrow, edge, arrow, height() - 2 * edge);
}

QRect CPickerButton::FaceRect() const {
    const int edge = PickerEdgeWidth();
    return QRect(edge, edge, ArrowRect().left() - edge, height() - 2 * edge);
}

void CPickerButton::OnClicked() {
    m_bActive = true;
    // Taken before the pop-up opens, since a tracked selection overwrites PickerValue while it is
    // open.
    m_valueAtOpening = PickerValue();
    OpenPopup(mapToGlobal(QPoint(0, height())));
    emit PickerNotify(m_messages.opened, PickerValue(), m_controlId);
    update();
}

void CPickerButton::OnPopupChange(quint32 value) {
    // Without tracking the parent still hears of the change, but the button keeps its value until
    // confirmation.
    if (m_bTrackSelection) {
        SetPickerValue(value);
        update();
    }
    emit PickerNotify(m_messages.change, value, m_controlId);
}

void CPickerButton::OnPopupConfirm(quint32 value) {
    m_bActive = false;
    SetPickerValue(value);
    update();
    emit PickerNotify(m_messages.closed, value, m_controlId);
    emit PickerNotify(m_messages.confirmed, value, m_controlId);
    // Opened at 2 and tracked to 4, the button already held 4 before the confirmation; comparing
    // with the value at opening still reports the change.
    if (value != m_valueAtOpening)
        emit PickerNotify(m_messages.change, value, m_controlId);
}

void CPickerButton::OnPopupCancel(quint32 value) {
    m_bActive = false;
    // Undoes what tracking stored, as CStylePopupWnd passes the value it was opened with.
    SetPickerValue(value);
    update();
    emit PickerNotify(m_messages.closed, value, m_controlId);
    emit PickerNotify(m_messages.cancelled, value, m_controlId);
}

void CPickerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Button));
    // The drop-down arrow: a scroll bar's down button, pushed while the pop-up is open.
    const QRect arrow = ArrowRect();
    QStyleOptionButton buttonOption;
    buttonOption.initFrom(this);
    buttonOption.rect = arrow;
    if (m_bActive || isDown())
        buttonOption.state |= QStyle::State_Sunken;
    else
        buttonOption.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &buttonOption, &painter, this);
    QStyleOption arrowOption;
    arrowOption.initFrom(this);
    arrowOption.rect = arrow.adjusted(3, 3, -3, -3);
    if (!isEnabled())
        arrowOption.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, &painter, this);
    // Comes after the background fill, which covers the whole rectangle.
    DrawSunkenEdge(painter, rect(), pal);
    DrawFace(painter, FaceRect());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = FaceRect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
