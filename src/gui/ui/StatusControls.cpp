#include "gui/ui/StatusControls.h"

#include <algorithm>

CStatusProgress::CStatusProgress(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
}

CStatusStatic::CStatusStatic(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::NoFrame);
}

CStatusCombo::CStatusCombo(QWidget* parent) : QComboBox(parent) {}

int CStatusCombo::DropRows() const {
    return std::max(m_dropItems > 0 ? m_dropItems : count(), 2);
}

void CStatusCombo::showPopup() {
    // The list keeps the box's width; Qt itself shortens it to what fits on the screen.
    setMaxVisibleItems(DropRows());
    QComboBox::showPopup();
}
