/*
 * Keeps a toolbar's graph-choice box, which can be taken away and built again; the methods that
 * use the box test m_combo first.
 */
#include "gui/ui/ToolBarGrapheUtil.h"

#include <QComboBox>

CToolBarGrapheUtil::CToolBarGrapheUtil(const QString& title, QWidget* parent) : QToolBar(title, parent) {
    setObjectName(QStringLiteral("toolbar147"));
    Reset();
}

// Builds the box only when it is missing, so a call after RemoveComboBox() brings it back.
void CToolBarGrapheUtil::Reset() {
    if (!m_combo) {
        m_combo = new QComboBox(this);
        m_combo->setObjectName(QStringLiteral("32817"));
        m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Qt emits activated for a user's choice only, so SelectGraphe() does not send
        // grapheSelected.
        connect(m_combo, &QComboBox::activated, this, &CToolBarGrapheUtil::grapheSelected);
        m_comboAction = addWidget(m_combo);
    }
    SetListeGraphes({QStringLiteral("Aucun graphe"), QStringLiteral("Graphe 1")});
}

void CToolBarGrapheUtil::SetListeGraphes(const QStringList& names) {
    if (!m_combo) return;
    m_combo->clear();
    m_combo->addItems(names);
    if (!names.isEmpty()) m_combo->setCurrentIndex(0);
}

void CToolBarGrapheUtil::SelectGraphe(int index) {
    if (m_combo && index >= 0 && index < m_combo->count()) m_combo->setCurrentIndex(index);
}

int CToolBarGrapheUtil::GetSelectedGraphe() const {
    return m_combo ? m_combo->currentIndex() : -1;
}

void CToolBarGrapheUtil::RemoveComboBox() {
    if (!m_combo) return;
    // The action leaves the toolbar before its widget is deleted.
    removeAction(m_comboAction);
    delete m_combo;
    m_combo = nullptr;
    m_comboAction = nullptr;
}
