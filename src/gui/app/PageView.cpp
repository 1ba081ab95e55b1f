/*
 * Builds the common base of the pages, which keeps the page id and a borrowed frame pointer, and
 * the plain page that shows only its name, centred in large bold type.
 */
#include "gui/app/PageView.h"

#include <QLabel>
#include <QVBoxLayout>

CPageView::CPageView(int pageId, CPageFrame* frame, QWidget* parent)
    : QWidget(parent), m_pageId(pageId), m_frame(frame) {}

CEmptyPage::CEmptyPage(int pageId, const QString& name, CPageFrame* frame, QWidget* parent)
    : CPageView(pageId, frame, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(name, this);
    label->setObjectName(QStringLiteral("pageName"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    // Twice the inherited size, so a 9 point default gives 18 points.
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(80, 80, 120);"));
    layout->addWidget(label);
}
