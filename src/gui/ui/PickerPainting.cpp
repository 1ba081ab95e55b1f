#include "gui/ui/PickerPainting.h"

#include "core/platform/HatchPatterns.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

int PickerEdgeWidth() {
    return 2;
}

int PickerArrowWidth(const QWidget* widget) {
    const int thumb = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
    return std::max({5 * PickerEdgeWidth(), thumb, 5 * PickerEdgeWidth(), thumb});
}

QColor ColourFromColorRef(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

QColor ColourFromArgb(ARGB colour) {
    return QColor(ArgbRed(colour), ArgbGreen(colour), ArgbBlue(colour), ArgbAlpha(colour));
}

COLORREF ColorRefFromColour(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

QBrush MakeHatchBrush(int style, ARGB foreground, ARGB background) {
    const HatchPattern* pattern = GetHatchPattern(style);
    if (!pattern)
        return QBrush(Qt::NoBrush);
    QImage cell(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            cell.setPixel(x, y, pattern->IsSet(x, y) ? foreground : background);
    return QBrush(cell);
}

void PaintFill(QPainter& painter, const QRect& rect, const FillSettings& fill, COLORREF plainColour) {
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setClipRect(rect);
    const QColor first = ColourFromArgb(fill.colour1);
    const QColor second = ColourFromArgb(fill.colour2);
    switch (fill.fillType) {
    case FillSettings::kHatch: {
        QBrush brush = MakeHatchBrush(fill.hatchStyle, fill.colour1, fill.colour2);
        painter.setBrushOrigin(rect.topLeft());
        painter.fillRect(rect, brush);
        break;
    }
    case FillSettings::kPicture: {
        const QImage image(QString::fromStdString(fill.pictureFile));
        if (image.isNull())
            break;
        if (fill.stretch)
            painter.drawImage(rect, image);
        else
            painter.drawTiledPixmap(rect, QPixmap::fromImage(image));
        break;
    }
    case FillSettings::kPathGradient: {
        // The centre colour and the surround colour, swapped on request.
        QRadialGradient gradient(QRectF(rect).center(), std::max(rect.width(), rect.height()) / 2.0);
        gradient.setColorAt(0, fill.centreSwap ? second : first);
        gradient.setColorAt(1, fill.centreSwap ? first : second);
        painter.fillRect(rect, gradient);
        break;
    }
    case FillSettings::kLinearGradient: {
        const QRectF r(rect);
        // The four directions of the linear gradient modes: horizontal, vertical and the two diagonals.
        QLinearGradient gradient;
        switch (fill.gradientMode) {
        case 1:
            gradient = QLinearGradient(r.topLeft(), r.bottomLeft());
            break;
        case 2:
            gradient = QLinearGradient(r.topLeft(), r.bottomRight());
            break;
        case 3:
            gradient = QLinearGradient(r.topRight(), r.bottomLeft());
            break;
        default:
            gradient = QLinearGradient(r.topLeft(), r.topRight());
            break;
        }
        gradient.setColorAt(0, first);
        gradient.setColorAt(1, second);
        painter.fillRect(rect, gradient);
        break;
    }
    default:
        painter.fillRect(rect, ColourFromColorRef(plainColour));
        break;
    }
    painter.restore();
}

QPoint KeepPopupOnScreen(const QRect& popup, const QRect& buttonGlobal, const QRect& screen) {
    QPoint at = popup.topLeft();
    if (at.x() + popup.width() > screen.right() + 1)
        at.setX(screen.right() + 1 - popup.width());
    if (at.x() < screen.left())
        at.setX(screen.left());
    if (at.y() + popup.height() > screen.bottom() + 1)
        at.setY(buttonGlobal.top() - popup.height());
    return at;
}

QRect PopupScreenRect(const QWidget* anchor, QPoint at) {
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen && anchor)
        screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
}

void DrawRaisedEdge(QPainter& painter, const QRect& rect, const QPalette& palette) {
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}

void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QPalette& palette) {
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}

int StepInGrid(int key, int from, int count, int columns, bool rowKeys) {
    if (count <= 0 || columns <= 0)
        return -1;
    const int last = count - 1;
    const bool none = from < 0 || from > last;
    switch (key) {
    case Qt::Key_Left:
        return !rowKeys ? -1 : none || from == 0 ? last : from - 1;
    case Qt::Key_Right:
        return !rowKeys ? -1 : none || from == last ? 0 : from + 1;
    case Qt::Key_Up:
        return none || from - columns < 0 ? last : from - columns;
    case Qt::Key_Down:
        return none || from + columns > last ? 0 : from + columns;
    default:
        return -1;
    }
}

void ShowBoxTooltip(QWidget* widget, QPoint globalPos, const QString& text, const QRect& box) {
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text, widget, box);
}
