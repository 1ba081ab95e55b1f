#pragma once

#include "core/drawing/UndoManager.h"
#include "core/platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDrawObj;
class CDrawDocument;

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

private:
    friend class CActionRef;
    // Expires with the action, so that references held elsewhere learn of its deletion.
    std::shared_ptr<int> m_vie = std::make_shared<int>(0);
};

// A reference to an action that someone else owns (the undo manager deletes actions as they leave the
// history): it reads null once the action is deleted.
class CActionRef {
public:
    CActionRef() = default;
    CActionRef(CAction* action) : m_action(action), m_vie(action ? action->m_vie : nullptr) {} // NOLINT
    CAction* Get() const { return m_vie.expired() ? nullptr : m_action; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = CActionRef(); }

private:
    CAction* m_action = nullptr;
    std::weak_ptr<int> m_vie;
};

// Records the action with the undo manager when its record flag is set and its target is registered (the
// manager owns it from then on), then does it. Returns the action when it stays with the caller, null
// otherwise.
std::unique_ptr<CAction> DoAction(std::unique_ptr<CAction> action, CUndoManager* manager = GetUndoManager());

// The name of an action's text id; empty for an unknown id.
std::string GetNomAction(int texteId);

// What the clipboard offered to a paste: the bytes of the program's private format when it was there.
struct CDonneesCollage {
    std::optional<std::vector<std::uint8_t>> natif;
};

// The private clipboard format: an archive of an object count, then each object. Reading checks every count
// and class and raises CArchiveException on damaged data.
std::vector<std::uint8_t> EcrireObjetsCollage(const std::vector<CDrawObj*>& objets);
std::vector<std::unique_ptr<CDrawObj>> LireObjetsCollage(const std::vector<std::uint8_t>& octets);

// What an action needs of the graph page that made it; the gui page implements it. Beyond the first four,
// the defaults suit a page without selection nor widgets.
class CActionVue {
public:
    virtual ~CActionVue() = default;
    // The document under which the page files its actions.
    virtual UndoTarget GetCibleAnnulation() const = 0;
    virtual void DonnerFocus() = 0;
    // The document's current page, and its go-to-page (which ignores a page past the page count).
    virtual int GetPageCourante() const = 0;
    virtual void AllerPage(int page) = 0;

    // The document whose objects the actions change.
    virtual CDrawDocument* GetDocumentActions() const { return nullptr; }
    // Selects the object, alone or added to the selection.
    virtual void SelectObjet(CDrawObj* /*objet*/, bool /*ajouter*/) {}
    virtual void InvalidateObjet(CDrawObj* /*objet*/) {}
    // The page's own update: hint 2 repaints the objects (the selection when none are given), hint 3 also
    // takes them out of the selection.
    virtual void MettreAJourObjets(int /*hint*/, const std::vector<CDrawObj*>* /*objets*/) {}
    virtual void ViderSelection() {}
    // Pastes since the last copy.
    virtual int GetNbCollages() const { return 0; }
    virtual void SetNbCollages(int /*n*/) {}
    // The objects of the private format; raises CArchiveException on damaged data.
    virtual std::vector<std::unique_ptr<CDrawObj>> PasteNative(const CDonneesCollage& donnees);
    // Pastes what is not the private format as an embedded item at the point, with an add action of its own.
    virtual void CreateOleObjet(const CDonneesCollage& /*donnees*/, CPoint /*point*/) {}
    virtual CPoint GetDecalageCollage() const { return {}; }
    // The text naming the current page and the page count changed.
    virtual void RafraichirTextePage() {}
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
