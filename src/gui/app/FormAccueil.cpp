/*
 * Shows a vector picture in the middle of a coloured page. The constructor prepares the renderer
 * and an empty label; drawing waits until the page is shown, then follows its resizes.
 */
#include "gui/app/FormAccueil.h"

#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/ui/Resources.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

namespace {
const QColor kFace(166, 202, 240);
constexpr QSize kPictureSize(640, 400);
} // namespace

CFormAccueil::CFormAccueil(CMainFrame* frame, QWidget* parent) : CPageView(kPageId, frame, parent) {
    EnsureResources();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFace);
    setPalette(pal);
    // Without this a child widget does not paint its palette's window colour.
    setAutoFillBackground(true);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("1205"));
    m_renderer = new QSvgRenderer(QStringLiteral(":/images/112.svg"), this);
}

bool CFormAccueil::OnUpdateCommand(CCmdUI& cmdUI) {
    if (cmdUI.GetID() >= ID_COLLECTION_FIRST && cmdUI.GetID() <= ID_COLLECTION_LAST) {
        cmdUI.Enable(false);
        return true;
    }
    return false;
}

void CFormAccueil::resizeEvent(QResizeEvent* event) {
    CPageView::resizeEvent(event);
    // A resize while hidden is skipped, because showEvent lays the picture out anyway.
    if (isVisible()) centrePicture();
}

void CFormAccueil::showEvent(QShowEvent* event) {
    CPageView::showEvent(event);
    centrePicture();
}

void CFormAccueil::centrePicture() {
    // The picture keeps its size while it fits, and shrinks with its proportions when the page is smaller.
    QSize size = kPictureSize;
    // A 500 by 600 page leaves a box of 484 by 584, where the picture becomes 484 by 302. The
    // floor of 1 keeps the size positive on a tiny page.
    if (width() > 0 && height() > 0 && (width() < size.width() || height() < size.height()))
        size.scale(std::max(width() - 16, 1), std::max(height() - 16, 1), Qt::KeepAspectRatio);
    // Rendering is repeated for a new size or a first display; otherwise the picture just moves.
    if (size != m_picture->size() || m_picture->pixmap().isNull()) {
        const qreal ratio = devicePixelRatioF();
        // The pixmap is sized in device pixels: at a ratio of 2, 640 by 400 needs 1280 by 800.
        QPixmap pixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        m_picture->setPixmap(pixmap);
        m_picture->resize(size);
    }
    m_picture->move((width() - size.width()) / 2, (height() - size.height()) / 2);
}
