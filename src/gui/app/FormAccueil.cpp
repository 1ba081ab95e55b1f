#include "gui/app/FormAccueil.h"

#include "gui/app/CmdUI.h"
#include "gui/app/CommandIds.h"
#include "gui/ui/Resources.h"

#include <QIcon>
#include <QLabel>
#include <QPalette>

namespace {
const QColor kFace(166, 202, 240);
constexpr QSize kPictureSize(640, 400);
} // namespace

CFormAccueil::CFormAccueil(CMainFrame* frame, QWidget* parent) : CPageView(kPageId, frame, parent) {
    EnsureResources();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFace);
    setPalette(pal);
    setAutoFillBackground(true);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("1205"));
    m_picture->setPixmap(QIcon(QStringLiteral(":/images/112.svg")).pixmap(kPictureSize));
    m_picture->resize(kPictureSize);
    centrePicture();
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
    centrePicture();
}

void CFormAccueil::centrePicture() {
    const QSize size = m_picture->size();
    m_picture->move((width() - size.width()) / 2, (height() - size.height()) / 2);
}
