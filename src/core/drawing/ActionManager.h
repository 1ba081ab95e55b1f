#pragma once

#include "core/drawing/UndoManager.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

// The undo and redo stacks of one target. It owns every action on its stacks.
class CActionManager {
public:
    enum class Pile { undo, redo };

    // A depth of 0 counts as 1.
    CActionManager(UndoTarget target, UndoCallback callback, unsigned maxDepth,
                   CUndoManager* owner = nullptr);
    ~CActionManager();
    CActionManager(const CActionManager&) = delete;
    CActionManager& operator=(const CActionManager&) = delete;

    // Closes the most recent action when it is open; then, for an action, empties the redo stack, drops the
    // oldest action at the depth limit and pushes the action. A null action only closes and notifies. An
    // action that is already on a stack is not taken a second time.
    int Do(std::unique_ptr<CAction> action);
    // Undo or redo n actions, or as many as the stack holds when it holds fewer; the notification gives the
    // number done.
    int Undo(int n);
    int Redo(int n);
    bool CanUndo(int n) const { return n <= 0 || m_undo.size() >= static_cast<std::size_t>(n); }
    bool CanRedo(int n) const { return n <= 0 || m_redo.size() >= static_cast<std::size_t>(n); }

    // Deletes the n oldest actions of the stack (all of them when it holds fewer).
    void DeleteFront(Pile pile, std::size_t n);
    // The callback's result, 0 without a callback.
    int Notify(UndoEvent event, int count);
    // Trims both stacks to the depth; returns the saved mark as it was.
    int SetMaxDepth(unsigned depth);
    std::unique_ptr<CAction> PopLastAction();
    void ClearAll();

    void SetCallback(UndoCallback callback) { m_callback = std::move(callback); }
    UndoTarget GetTarget() const { return m_target; }
    int GetSavedMark() const { return m_savedMark; }
    unsigned GetMaxDepth() const { return m_maxDepth; }
    std::size_t GetUndoCount() const { return m_undo.size(); }
    std::size_t GetRedoCount() const { return m_redo.size(); }
    CAction* GetLastAction() const { return m_undo.empty() ? nullptr : m_undo.back().get(); }
    bool IsModified() const { return static_cast<long long>(m_undo.size()) != m_savedMark; }

private:
    bool holds(const CAction* action) const;

    UndoTarget m_target;
    std::deque<std::unique_ptr<CAction>> m_undo; // oldest at the front
    std::deque<std::unique_ptr<CAction>> m_redo; // the action undone last at the back
    UndoCallback m_callback;
    // The undo count at which the target equals its saved state; -1 once that state cannot be reached by
    // undoing.
    int m_savedMark = 0;
    unsigned m_maxDepth;
    CUndoManager* m_owner;
};
