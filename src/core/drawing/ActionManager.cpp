#include "core/drawing/ActionManager.h"

#include "core/drawing/Action.h"

#include <algorithm>

CActionManager::CActionManager(UndoTarget target, UndoCallback callback, unsigned maxDepth,
                               CUndoManager* owner)
    : m_target(target), m_callback(std::move(callback)), m_maxDepth(std::max(maxDepth, 1u)), m_owner(owner) {}

CActionManager::~CActionManager() = default;

bool CActionManager::holds(const CAction* action) const {
    const auto same = [action](const std::unique_ptr<CAction>& a) { return a.get() == action; };
    return std::any_of(m_undo.begin(), m_undo.end(), same) || std::any_of(m_redo.begin(), m_redo.end(), same);
}

int CActionManager::Do(std::unique_ptr<CAction> action) {
    if (!m_undo.empty() && !m_undo.back()->IsClosed()) m_undo.back()->Close();
    // An action recorded twice is already owned by its stack: taking it again would delete it twice.
    if (action && holds(action.get())) (void)action.release();
    if (action) {
        DeleteFront(Pile::redo, m_redo.size());
        while (m_undo.size() >= m_maxDepth) {
            // The saved state lay below the dropped action: undoing can no longer reach it.
            m_savedMark = -1;
            DeleteFront(Pile::undo, 1);
        }
        m_undo.push_back(std::move(action));
    }
    return Notify(UndoEvent::doAction, 1);
}

int CActionManager::Undo(int n) {
    int done = 0;
    for (; done < n && !m_undo.empty(); ++done) {
        std::unique_ptr<CAction> action = std::move(m_undo.back());
        m_undo.pop_back();
        if (!action->IsClosed()) action->Close();
        action->Undo();
        m_redo.push_back(std::move(action));
    }
    return Notify(UndoEvent::undo, done);
}

int CActionManager::Redo(int n) {
    int done = 0;
    for (; done < n && !m_redo.empty(); ++done) {
        std::unique_ptr<CAction> action = std::move(m_redo.back());
        m_redo.pop_back();
        action->Redo();
        m_undo.push_back(std::move(action));
    }
    return Notify(UndoEvent::redo, done);
}

void CActionManager::DeleteFront(Pile pile, std::size_t n) {
    auto& stack = pile == Pile::undo ? m_undo : m_redo;
    for (std::size_t i = 0; i < n && !stack.empty(); ++i)
        stack.pop_front();
}

int CActionManager::Notify(UndoEvent event, int count) {
    if (!m_callback) return 0;
    CUndoNotification notification;
    notification.manager = m_owner;
    notification.event = event;
    notification.count = count;
    notification.modified = IsModified();
    return m_callback(m_target, notification);
}

int CActionManager::SetMaxDepth(unsigned depth) {
    const int previous = m_savedMark;
    depth = std::max(depth, 1u);
    if (m_undo.size() > depth) {
        DeleteFront(Pile::undo, m_undo.size() - depth);
        // As in Do: with its oldest actions gone the saved state can no longer be reached.
        m_savedMark = -1;
    }
    if (m_redo.size() > depth) DeleteFront(Pile::redo, m_redo.size() - depth);
    m_maxDepth = depth;
    if (m_savedMark >= static_cast<int>(depth)) m_savedMark = -1;
    return previous;
}

std::unique_ptr<CAction> CActionManager::PopLastAction() {
    if (m_undo.empty()) return nullptr;
    std::unique_ptr<CAction> action = std::move(m_undo.back());
    m_undo.pop_back();
    return action;
}

void CActionManager::ClearAll() {
    DeleteFront(Pile::undo, m_undo.size());
    DeleteFront(Pile::redo, m_redo.size());
}
