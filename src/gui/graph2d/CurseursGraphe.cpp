/*
 * Paints the graph page's cursors at run time into transparent 32 by 32 pixmaps and wraps them
 * with their hot spots. The construction tools share one cross and differ by a small sign added at
 * its lower right; the hand and the move cursor are drawn on their own. An id that is not known
 * falls back to the system arrow. Nothing is cached here, so each call draws again.
 */
#include "gui/graph2d/CurseursGraphe.h"

#include <QPainter>
#include <QPixmap>

#include <tuple>

namespace {

// A cross of white-edged black lines centred on the hot spot (15, 15), with a small sign of the tool at the
// bottom right.
QPixmap croix() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The wide white lines go first and the thin black ones over them, which leaves a white edge
    // on both sides and keeps the cross visible on dark and light ground.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(15, 2, 15, 28);
    p.drawLine(2, 15, 28, 15);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(15, 2, 15, 28);
    p.drawLine(2, 15, 28, 15);
    return pixmap;
}

void signe(QPixmap& pixmap, int id) {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen trait(QColor(0, 0, 160), 2);
    p.setPen(trait);
    switch (id) {
    case 267: // recall lines: an L from a point
        p.drawLine(20, 20, 20, 30);
        p.drawLine(20, 20, 30, 20);
        p.setBrush(QColor(0, 0, 160));
        p.drawEllipse(QPointF(20, 20), 2, 2);
        break;
    case 3011: // abaque: a line through the origin
        p.drawLine(19, 30, 30, 19);
        p.drawEllipse(QPointF(19, 30), 1.5, 1.5);
        break;
    case 3012: // parallels
        p.drawLine(19, 21, 30, 21);
        p.drawLine(19, 28, 30, 28);
        break;
    case 3013: // moments: a horizontal with its two ends
        p.drawLine(18, 25, 30, 25);
        p.drawLine(18, 21, 18, 29);
        p.drawLine(30, 21, 30, 29);
        break;
    case 3014: // line and tangents
        p.drawLine(18, 30, 30, 18);
        break;
    default:
        break;
    }
}

QCursor mainCurseur() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF doigt;
    doigt << QPointF(8, 2) << QPointF(12, 2) << QPointF(12, 12) << QPointF(22, 14) << QPointF(22, 24)
          << QPointF(18, 30) << QPointF(8, 30) << QPointF(4, 20) << QPointF(8, 16);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(doigt);
    // The hot spot (10, 2) is the middle of the fingertip, whose edge runs from (8, 2) to (12, 2).
    return QCursor(pixmap, 10, 2);
}

QCursor deplace() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Two passes again: a white one 4 wide for the edge, then a black one 1.5 wide on top.
    for (const QColor& c : {QColor(Qt::white), QColor(Qt::black)}) {
        p.setPen(QPen(c, c == Qt::white ? 4 : 1.5));
        p.drawLine(15, 3, 15, 27);
        p.drawLine(3, 15, 27, 15);
        // Each entry is an arrow tip and its direction: 0 up, 1 down, 2 left, 3 right. The two
        // barbs run back from the tip by 4 pixels, so the upper tip (15, 3) gets lines to (11, 7)
        // and (19, 7).
        for (const auto& [a, b, d] : {std::tuple{15, 3, 0}, std::tuple{15, 27, 1}, std::tuple{3, 15, 2},
                                      std::tuple{27, 15, 3}}) {
            const int s = 4;
            if (d < 2) {
                const int dy = d == 0 ? s : -s;
                p.drawLine(a, b, a - s, b + dy);
                p.drawLine(a, b, a + s, b + dy);
            } else {
                const int dx = d == 2 ? s : -s;
                p.drawLine(a, b, a + dx, b - s);
                p.drawLine(a, b, a + dx, b + s);
            }
        }
    }
    return QCursor(pixmap, 15, 15);
}

} // namespace

QCursor MakeCurseurGraphe(int id) {
    switch (id) {
    case 171: {
        QPixmap pixmap = croix();
        QPainter p(&pixmap);
        p.setPen(QPen(QColor(160, 0, 0), 1));
        p.drawEllipse(QPointF(15, 15), 5, 5);
        // The drawing is ended before the pixmap is handed to the cursor; in signe the painter
        // ends when the function returns.
        p.end();
        return QCursor(pixmap, 15, 15);
    }
    case 208:
        return mainCurseur();
    case 218:
        return deplace();
    case 267:
    case 3011:
    case 3012:
    case 3013:
    case 3014: {
        QPixmap pixmap = croix();
        signe(pixmap, id);
        return QCursor(pixmap, 15, 15);
    }
    default:
        return QCursor(Qt::ArrowCursor);
    }
}
