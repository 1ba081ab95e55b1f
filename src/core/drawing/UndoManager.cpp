/*
 * Keeps one CActionManager for each registered target and forwards undo, redo and recording to it.
 * Nearly every operation looks its target up with find, and an unregistered target gives a neutral
 * result. The application-wide manager is a plain pointer that does not own what it points to.
 */
#include "core/drawing/UndoManager.h"

#include "core/drawing/ActionManager.h"
#include "core/drawing/Action.h"

#include <algorithm>
#include <utility>

namespace {
CUndoManager* g_undoManager = nullptr;
} // namespace

CUndoManager* GetUndoManager() {
    return g_undoManager;
}

CUndoManager* SetUndoManager(CUndoManager* manager) {
    return std::exchange(g_undoManager, manager);
}

CUndoManager::CUndoManager() = default;

CUndoManager::~CUndoManager() {
    // Destroying the installed manager must not leave a dangling pointer; another manager, such as
    // a test's own, leaves the installed one in place.
    if (g_undoManager == this) g_undoManager = nullptr;
}

// The pointer stays owned by m_managers and is valid until the target is unregistered.
CActionManager* CUndoManager::find(UndoTarget target) const {
    for (const auto& manager : m_managers)
        if (manager->GetTarget() == target) return manager.get();
    return nullptr;
}

int CUndoManager::FindTarget(UndoTarget target) const {
    for (std::size_t i = 0; i < m_managers.size(); ++i)
        if (m_managers[i]->GetTarget() == target) return static_cast<int>(i);
    return static_cast<int>(m_managers.size());
}

void CUndoManager::RegisterTarget(UndoTarget target, unsigned maxDepth, UndoCallback callback) {
    // Looking first keeps each target unique, so find and FindTarget can stop at the first match.
    if (CActionManager* manager = find(target)) {
        manager->SetCallback(std::move(callback));
        manager->SetMaxDepth(maxDepth);
        return;
    }
    // The new manager is handed this; the class cannot be copied or moved, so that address holds
    // for its lifetime.
    m_managers.push_back(std::make_unique<CActionManager>(target, std::move(callback), maxDepth, this));
}

void CUndoManager::UnregisterTarget(UndoTarget target) {
    // Pointers obtained from GetLastAction or GetActionManager for this target end here, and
    // targets registered later move down one position in FindTarget.
    std::erase_if(m_managers, [target](const auto& manager) { return manager->GetTarget() == target; });
}

int CUndoManager::AddAction(UndoTarget target, std::unique_ptr<CAction> action) {
    CActionManager* manager = find(target);
    // A 0 can also be the callback's own result; IsRegistered tells the two cases apart.
    return manager ? manager->Do(std::move(action)) : 0;
}

int CUndoManager::Undo(UndoTarget target, int n) {
    CActionManager* manager = find(target);
    return manager ? manager->Undo(n) : 0;
}

int CUndoManager::Redo(UndoTarget target, int n) {
    CActionManager* manager = find(target);
    return manager ? manager->Redo(n) : 0;
}

bool CUndoManager::CanUndo(UndoTarget target, int n) const {
    const CActionManager* manager = find(target);
    return manager && manager->CanUndo(n);
}

bool CUndoManager::CanRedo(UndoTarget target, int n) const {
    const CActionManager* manager = find(target);
    return manager && manager->CanRedo(n);
}

std::unique_ptr<CAction> CUndoManager::DiscardLastAction(UndoTarget target) {
    CActionManager* manager = find(target);
    return manager ? manager->PopLastAction() : nullptr;
}

void CUndoManager::ClearActions(UndoTarget target) {
    if (CActionManager* manager = find(target)) manager->ClearAll();
}

CAction* CUndoManager::GetLastAction(UndoTarget target) const {
    const CActionManager* manager = find(target);
    return manager ? manager->GetLastAction() : nullptr;
}
