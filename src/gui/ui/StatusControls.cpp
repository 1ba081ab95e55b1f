#include "gui/ui/StatusControls.h"

#include "gui/platform/PaintScope.h"

#include <algorithm>
#include <utility>

namespace {

std::chrono::steady_clock::time_point horlogeReelle() {
    return std::chrono::steady_clock::now();
}

CStatusProgress::Horloge& horloge() {
    static CStatusProgress::Horloge h = horlogeReelle;
    return h;
}

} // namespace

CStatusProgress::CStatusProgress(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
}

CStatusProgress::Horloge CStatusProgress::SetHorloge(Horloge h) {
    if (!h) h = horlogeReelle;
    return std::exchange(horloge(), std::move(h));
}

void CStatusProgress::Afficher(int position, int max) {
    long long v = position;
    if (max > 0 && max != maximum()) v = v * maximum() / max;
    v = std::clamp<long long>(v, minimum(), maximum());
    if (v == value()) return;
    // The bar would paint itself at once on a visible change: it is painted here, when the interval allows.
    setUpdatesEnabled(false);
    setValue(static_cast<int>(v));
    setUpdatesEnabled(true);
    if (const auto maintenant = horloge()(); maintenant - m_dernierePeinture >= kIntervallePeinture)
        peindre(maintenant);
}

void CStatusProgress::Commencer() {
    m_dernierePeinture = horloge()();
}

void CStatusProgress::peindre(std::chrono::steady_clock::time_point maintenant) {
    m_dernierePeinture = maintenant;
    // A computation holds the event loop: the bar paints at once, unless a paint is under way, inside which a
    // paint would break the window's backing store.
    if (PaintScope::Active())
        update();
    else
        repaint();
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
