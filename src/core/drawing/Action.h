#pragma once

#include "core/document/UndoManager.h"

#include <memory>
#include <string>

// Base of every undoable action. An action is made with its target (the document), whether doing it is to be
// recorded by the undo manager, and the id of its name. The undo manager closes it when the next action is
// recorded for the same target or when it is undone; until then its owner may still extend it.
class CAction {
public:
    CAction(UndoTarget cible, bool enregistrer, int texteId);
    virtual ~CAction() = default;
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    // The action's own change; the base only marks it done. DoAction records the action, then calls it.
    virtual void Do();
    virtual void Undo();
    virtual void Redo();
    virtual void Close();
    virtual bool IsUndone() const { return m_bAnnule; }

    bool IsClosed() const { return m_bFerme; }
    bool IsDone() const { return m_bFait; }
    bool IsEnregistree() const { return m_bEnregistrer; }
    UndoTarget GetCible() const { return m_pCible; }
    int GetTexteId() const { return m_nTexte; }
    const std::string& GetNom() const { return m_strNom; }

protected:
    UndoTarget m_pCible;
    bool m_bEnregistrer;
    bool m_bFerme = false;
    bool m_bAnnule = false;
    int m_nTexte;
    std::string m_strNom;
    bool m_bFait = false;
};

// Records the action with the undo manager when its record flag is set and its target is registered (the
// manager owns it from then on), then does it. Returns the action when it stays with the caller, null
// otherwise.
std::unique_ptr<CAction> DoAction(std::unique_ptr<CAction> action, CUndoManager* manager = GetUndoManager());

// The name of an action's text id; empty for an unknown id.
std::string GetNomAction(int texteId);

// What an action needs of the graph page that made it; the gui page implements it.
class CActionVue {
public:
    virtual ~CActionVue() = default;
    // The document under which the page files its actions.
    virtual UndoTarget GetCibleAnnulation() const = 0;
    virtual void DonnerFocus() = 0;
    // The document's current page, and its go-to-page (which ignores a page past the page count).
    virtual int GetPageCourante() const = 0;
    virtual void AllerPage(int page) = 0;
};

// An action made on the graph page: undo and redo first bring the document back to the page it was made on.
// The page must outlive its actions (pages live for the whole run).
class CMAction : public CAction {
public:
    CMAction(CActionVue* vue, int texteId);

    void Undo() override;
    void Redo() override;

    CActionVue* GetVue() const { return m_pVue; }
    int GetPage() const { return m_nPage; }

protected:
    void RevenirPage();

    CActionVue* m_pVue;
    int m_nPage;
};
