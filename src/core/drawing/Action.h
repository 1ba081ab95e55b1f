#pragma once

#include "core/drawing/UndoManager.h"
#include "core/platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDataGraphe;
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

// What the clipboard offered to a paste: the bytes of the program's private format when it was there, else a
// picture (the bytes of a PNG or SVG file, and the name its embedded item takes).
struct CDonneesCollage {
    CDonneesCollage() = default;
    explicit CDonneesCollage(std::optional<std::vector<std::uint8_t>> octetsNatifs) : natif(std::move(octetsNatifs)) {}

    std::optional<std::vector<std::uint8_t>> natif;
    std::vector<std::uint8_t> image;
    std::string nomImage;
};

// What the private format holds: the objects, and the graphs that their graph frames show, so that a frame
// pasted into another document brings its graph.
struct CObjetsCollage {
    std::vector<std::unique_ptr<CDrawObj>> objets;
    std::vector<std::unique_ptr<CDataGraphe>> graphes;
    // The copying document's identity (IdentiteCollage); empty when unknown.
    std::string source;
    // The data named its source and its graphs (data written before frames carried graphs does not).
    bool avecGraphes = false;

    CObjetsCollage();
    CObjetsCollage(CObjetsCollage&&) noexcept;
    CObjetsCollage& operator=(CObjetsCollage&&) noexcept;
    ~CObjetsCollage();
};

// Tells documents apart on the clipboard: each contents of a document (made new or read) has its own identity,
// different from that of every other document of every running program. The document renews it when it takes
// new contents and forgets it when it dies.
const std::string& IdentiteCollage(const CDrawDocument& document);
void RenouvelleIdentiteCollage(const CDrawDocument& document);
void OublieIdentiteCollage(const CDrawDocument& document);

// The private clipboard format: an archive of an object count and each object, then a marker, the copying
// document's identity, a count and each graph shown by a copied frame (as the page draws it). Data without
// the marker after the objects is read as objects only. Reading checks every count and class and raises
// CArchiveException on damaged data.
std::vector<std::uint8_t> EcrireObjetsCollage(const std::vector<CDrawObj*>& objets);
CObjetsCollage LireCollage(const std::vector<std::uint8_t>& octets);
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
    // What the private format holds; raises CArchiveException on damaged data.
    virtual CObjetsCollage PasteNative(const CDonneesCollage& donnees);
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
