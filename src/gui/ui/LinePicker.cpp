#include "gui/ui/LinePicker.h"

#include "core/drawing/ArrowHead.h"
#include "gui/platform/QtGraphics.h"
#include "gui/ui/StylePopupWnd.h"

#include <QPainter>
#include <algorithm>
#include <vector>

void DrawDashSample(QPainter& painter, const QRect& rect, int dashStyle) {
    PenDesc pen;
    pen.color = MakeARGB(255, 0, 0, 0);
    pen.width = 3;
    pen.dashCap = DashCap::flat;
    if (dashStyle >= 0 && dashStyle <= 4) {
        pen.dashStyle = static_cast<DashStyle>(dashStyle);
    } else {
        // The styles past the five of the drawing layer: longer sequences and round dots.
        static const std::vector<double> kPatterns[] = {
            {3, 1, 1, 1, 1, 1, 1, 1}, {0.1, 2}, {3, 2, 0.1, 2}, {3, 2, 0.1, 2, 0.1, 2}};
        const int k = std::clamp(dashStyle - 5, 0, 3);
        pen.dashStyle = DashStyle::custom;
        pen.dashPattern = kPatterns[k];
        if (k > 0)
            pen.dashCap = DashCap::round;
    }
    painter.save();
    painter.setClipRect(rect);
    QtGraphics graphics(painter);
    const double y = rect.top() + rect.height() / 2.0;
    graphics.DrawLine(pen, {static_cast<double>(rect.left()), y}, {static_cast<double>(rect.right() + 1), y});
    painter.restore();
}

const QPixmap& ArrowImageStrip() {
    static const QPixmap strip = [] {
        QPixmap pixmap(9 * 22, 18);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QtGraphics graphics(painter);
        PenDesc pen;
        pen.width = 1.5;
        const BrushDesc brush = BrushDesc::Solid(MakeARGB(255, 0, 0, 0));
        for (int image = 0; image < 9; ++image) {
            const int x0 = image * 22;
            const bool both = image >= 6;
            const int style = both ? image - 5 : image; // 6, 7, 8: arrow, open and stealth at both ends
            const CPoint tail{x0 + 2, 9};
            const CPoint tip{x0 + 20, 9};
            const int back = style == kArrowNone ? 0 : 7;
            graphics.DrawLine(pen, {static_cast<double>(tail.x + (both ? back : 0)), 9.0},
                              {static_cast<double>(tip.x - back), 9.0});
            DrawArrowHead(graphics, style, tip, {tip.x - back, 9}, 4, pen, brush);
            if (both)
                DrawArrowHead(graphics, style, tail, {tail.x + back, 9}, 4, pen, brush);
        }
        return pixmap;
    }();
    return strip;
}

QPixmap ArrowImage(int style) {
    if (style < 0 || style >= 9)
        return {};
    return ArrowImageStrip().copy(style * 22, 0, 22, 18);
}

CLinePicker::CLinePicker(QWidget* parent)
    : CPickerButton({kSelChange, kDropDown, kCloseUp, kSelEndOk, kSelEndCancel}, parent) {}

void CLinePicker::OpenPopup(QPoint screenPoint) {
    auto* popup = new CLineWnd(screenPoint, m_nValue, this, m_nbItems);
    popup->show();
    popup->setFocus();
}

void CLinePicker::DrawFace(QPainter& painter, const QRect& face) {
    painter.fillRect(face, palette().color(QPalette::Button));
    DrawDashSample(painter, face.adjusted(2, 0, -2, 0), m_nValue);
}

CArrowPicker::CArrowPicker(QWidget* parent)
    : CPickerButton({kSelChange, kDropDown, kCloseUp, kSelEndOk, kSelEndCancel}, parent) {}

void CArrowPicker::OpenPopup(QPoint screenPoint) {
    auto* popup = new CArrowWnd(screenPoint, m_nValue, this);
    popup->show();
    popup->setFocus();
}

void CArrowPicker::DrawFace(QPainter& painter, const QRect& face) {
    painter.fillRect(face, palette().color(QPalette::Button));
    const QRect inner = face.adjusted(15, 0, -15, 0);
    painter.drawPixmap(inner.topLeft(), ArrowImage(m_nValue));
}

void DDX_ArrowPicker(bool save, CLinePicker& picker, int& value) {
    if (save)
        value = picker.m_nValue;
    else {
        picker.m_nValue = value;
        picker.update();
    }
}

void DDX_ArrowPicker(bool save, CArrowPicker& picker, int& value) {
    if (save)
        value = picker.m_nValue;
    else {
        picker.m_nValue = value;
        picker.update();
    }
}
