#pragma once

#include <functional>
#include <memory>
#include <vector>

class CAction;
class CActionManager;
class CUndoManager;

// Identifies an undo target (the document object); only compared, never dereferenced.
using UndoTarget = const void*;

enum class UndoEvent { doAction, undo, redo };

// What the target's callback is told after every change of its stacks.
struct CUndoNotification {
    CUndoManager* manager = nullptr;
    UndoEvent event = UndoEvent::doAction;
    int count = 0;         // 1 for a recorded action; the number of actions undone or redone
    bool modified = false; // the undo stack's size differs from the saved mark
};

using UndoCallback = std::function<int(UndoTarget target, const CUndoNotification& notification)>;

// The undo and redo stacks of every registered target. The application makes one at start-up and installs it
// with SetUndoManager; tests make their own.
//
// Operations on a target that is not registered do nothing and return 0 or false (an action handed to them is
// deleted).
class CUndoManager {
public:
    CUndoManager();
    ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // A target registered already keeps its actions: its callback is replaced and the depth applied.
    void RegisterTarget(UndoTarget target, unsigned maxDepth, UndoCallback callback);
    // Deletes the target's actions.
    void UnregisterTarget(UndoTarget target);
    bool IsRegistered(UndoTarget target) const { return find(target) != nullptr; }
    // Position of the target in registration order; the number of targets when it is not registered.
    int FindTarget(UndoTarget target) const;

    // The results are those of the target's callback.
    int AddAction(UndoTarget target, std::unique_ptr<CAction> action);
    int Undo(UndoTarget target, int n);
    int Redo(UndoTarget target, int n);
    bool CanUndo(UndoTarget target, int n) const;
    bool CanRedo(UndoTarget target, int n) const;

    // Takes the most recent action off the undo stack without notifying; the caller decides its fate.
    std::unique_ptr<CAction> DiscardLastAction(UndoTarget target);
    // Deletes both stacks without notifying; the saved mark stays as it is.
    void ClearActions(UndoTarget target);

    // The most recent action of the undo stack (the one its owner may still extend while it is open), or
    // null.
    CAction* GetLastAction(UndoTarget target) const;
    const CActionManager* GetActionManager(UndoTarget target) const { return find(target); }

private:
    CActionManager* find(UndoTarget target) const;

    std::vector<std::unique_ptr<CActionManager>> m_managers;
};

// The application-wide undo manager, or null before start-up. The application owns it.
CUndoManager* GetUndoManager();
// Installs the application-wide undo manager (null removes it); returns the one it replaces.
CUndoManager* SetUndoManager(CUndoManager* manager);
