/*
 * Shows one picture centred on a coloured page. Showing or resizing the page only sets the label's
 * geometry; the image is produced later, when the event filter sees the label about to paint, so
 * sizes passed through before that cost no rendering.
 */
#include "gui/shell/FormAccueil.h"

#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/shell/MainFrame.h"
#include "gui/ui/Resources.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPalette>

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
    // A child widget does not paint its palette's Window colour by itself; without this the face
    // colour would not show.
    setAutoFillBackground(true);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("1205"));
    m_picture->installEventFilter(this);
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
    // A hidden page skips the work, since showEvent centres the picture anyway.
    if (isVisible()) centrePicture();
}

void CFormAccueil::showEvent(QShowEvent* event) {
    CPageView::showEvent(event);
    centrePicture();
}

void CFormAccueil::centrePicture() {
    // The picture keeps its size while it fits, and shrinks with its proportions when the page is smaller.
    QSize size = kPictureSize;
    // The 16 pixels leave a margin of 8 on each side. A 500 x 400 page gives a 484 x 384 box, so
    // the picture becomes 484 x 302 and is placed at (8, 49). The floor of 1 keeps tiny pages from
    // giving a zero or negative box.
    if (width() > 0 && height() > 0 && (width() < size.width() || height() < size.height()))
        size.scale(std::max(width() - 16, 1), std::max(height() - 16, 1), Qt::KeepAspectRatio);
    // The picture itself waits for the label's paint: start-up goes through several sizes before the first.
    m_picture->resize(size);
    m_picture->move((width() - size.width()) / 2, (height() - size.height()) / 2);
}

bool CFormAccueil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::Paint) {
        const QSize size = m_picture->size();
        // Setting a pixmap asks for another paint, so the size test is what stops the label from
        // repainting endlessly.
        if (m_picture->pixmap().size() != size)
            m_picture->setPixmap(QPixmap::fromImage(ImageALaTaille(QStringLiteral(":/images/112.png"), size)));
    }
    return CPageView::eventFilter(watched, event);
}
