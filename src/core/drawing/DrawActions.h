#pragma once

#include "core/drawing/Action.h"
#include "core/drawing/DrawObj.h"
#include "core/platform/CompoundFile.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// The undoable changes of drawing objects. Each is made by the graph page with the page, its text id and
// what it records; DoAction files it with the undo manager and does it. The add, delete, paste, page and
// z-order actions make their change in Do; for the others the page makes the change (during a drag or a
// dialog before Do, or right after it for the format commands). The add action, the keyboard move and the
// two page actions stay open after Do; the others close themselves.
//
// Objects are referred to while they are in the document; an action that takes objects out of it owns them
// until they return.

// The embedded items of objects an action has taken out of their document. The items no object left in the
// document shows leave its item list with them, so that a store writes only what the pages show, and come
// back at their places with them; each object's item keeps a copy of its bytes meanwhile.
class CItemsRetires {
public:
    void Retirer(CDrawDocument& doc, const std::vector<CDrawObj*>& objets);
    void Remettre(CDrawDocument& doc);
    // Objects out of the document end without touching its items: those they showed went with them, and
    // a name freed since may be another picture's.
    static void Detacher(CDrawObj& objet);

private:
    std::vector<std::pair<std::size_t, CompoundItem>> m_items; // in the order they were taken out
};

// A new object: Do adds it to the document and selects it alone.
class CAddAction : public CMAction {
public:
    CAddAction(CActionVue* vue, int texteId, std::unique_ptr<CDrawObj> objet);
    ~CAddAction() override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    virtual void Apply();
    CDrawObj* GetObjet() const { return m_objet; }

private:
    CDrawObj* m_objet;
    std::unique_ptr<CDrawObj> m_horsDocument;
    CItemsRetires m_items;
};

// A handle drag: n is the handle and p the page point where the drag began.
class CSizeAction : public CMAction {
public:
    CSizeAction(CActionVue* vue, int texteId, int n, CPoint p, CDrawObj* objet);
    void Do() override;
    void Undo() override;
    void Redo() override;
    virtual void Apply();

private:
    CDrawObj* m_objet;
    int m_n;
    CPoint m_p;
};

// A drag of the selection. The objects that the graph frames of the list carry along (those of their graph)
// are recorded too, so that undo puts back everything the drag moved.
class CMoveAction : public CMAction {
public:
    CMoveAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);
    void Do() override;
    void Undo() override;
    void Redo() override;
    virtual void Apply();
    const std::vector<CDrawObj*>& GetObjets() const { return m_objets; }

private:
    std::vector<CDrawObj*> m_objets;
    std::vector<CRect> m_positions;
};

// A property dialog: the object's attributes before the dialog and, from Do on, after it.
class CEditAction : public CMAction {
public:
    CEditAction(CActionVue* vue, int texteId, CDrawObj* objet);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    CDrawObj* m_objet;
    std::unique_ptr<CDrawObj> m_avant;
    std::unique_ptr<CDrawObj> m_apres;
};

// One step in the stacking order: direction 1 up (over the next object), 0 down.
class CMoveOneStepAction : public CMAction {
public:
    CMoveOneStepAction(CActionVue* vue, int texteId, int direction, CDrawObj* objet);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void step(bool forward);
    CDrawObj* m_objet;
    int m_direction;
};

// To the top (direction 1) or the bottom (0) of the stacking order; successor is the object that followed
// it, null when it was the top one.
class CMoveStepsAction : public CMAction {
public:
    CMoveStepsAction(CActionVue* vue, int texteId, int direction, CDrawObj* successeur, CDrawObj* objet);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void apply();
    CDrawObj* m_objet;
    int m_direction;
    CDrawObj* m_successeur;
};

// The format commands: one value per object of the list, swapped with the object's by Apply, which serves
// undo and redo.
class CListeStyleAction : public CMAction {
public:
    void Do() override;
    void Undo() override;
    void Redo() override;
    virtual void Apply();

protected:
    CListeStyleAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);
    // Gives object i the stored value i and stores the object's own in its place.
    virtual void swap(std::size_t i) = 0;
    std::vector<CDrawObj*> m_objets;
};

// Start arrow (61466) or end arrow (61572).
class CArrowAction : public CListeStyleAction {
public:
    CArrowAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);

private:
    void swap(std::size_t i) override;
    std::vector<int> m_valeurs;
};

// Line colour (61573), fill colour (61574) or text colour (61575); the colours come back opaque.
class CColorAction : public CListeStyleAction {
public:
    CColorAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);

private:
    COLORREF get(const CDrawObj& objet) const;
    void swap(std::size_t i) override;
    std::vector<COLORREF> m_valeurs;
};

class CLineStyleAction : public CListeStyleAction {
public:
    CLineStyleAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);

private:
    void swap(std::size_t i) override;
    std::vector<int> m_valeurs;
};

class CLineSizeAction : public CListeStyleAction {
public:
    CLineSizeAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);

private:
    void swap(std::size_t i) override;
    std::vector<int> m_valeurs;
};

// Font face and size, with the position (a text box changes its size with its font).
class CFontAction : public CListeStyleAction {
public:
    CFontAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);

private:
    void swap(std::size_t i) override;
    std::vector<CCharFormat> m_formats;
    std::vector<CRect> m_positions;
};

// The attributes that the multi-object property dialog edits: those of the record from the dash style to
// the picture stretch, neither the flags nor the place, page or ids.
struct CAttributsObjet {
    int dashStyle = 0, dashCap = 0, fillKind = 0, lineFillKind = 0, spare = 0, transparency = 0;
    ARGB fillColour = 0, fillColour2 = 0, lineColour = 0, lineColour2 = 0;
    int lineWidth = 0, gradientMode = 0, lineGradientMode = 0, hatchStyle = 0;
    int startArrowSize = 0, endArrowSize = 0, startArrowStyle = 0, endArrowStyle = 0;
    std::string picturePath;
    int pictureWrap = 0, gradientSwap = 0, pictureStretch = 0;

    static CAttributsObjet From(const CDrawObj& objet);
    void WriteTo(CDrawObj& objet) const;
};

class CEditMultiAction : public CListeStyleAction {
public:
    CEditMultiAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);

private:
    void swap(std::size_t i) override;
    std::vector<CAttributsObjet> m_valeurs;
};

// Deletion: the objects go in the order of their places in the document and come back to those places.
class CDeleteAction : public CMAction {
public:
    CDeleteAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);
    ~CDeleteAction() override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    // Takes the objects out of the document.
    virtual void Apply();
    // Puts them back at their places.
    void Restore();
    const std::vector<CDrawObj*>& GetObjets() const { return m_objets; }

private:
    std::vector<CDrawObj*> m_objets;
    std::vector<int> m_positions; // 1-based places in the document's list, increasing
    std::vector<std::unique_ptr<CDrawObj>> m_possedes;
    CItemsRetires m_items;
};

// A paste. The private format is read when the action is made, so that damaged data raises
// CArchiveException before anything is recorded or changed; each paste since the last copy lands 10 units
// further right and down.
//
// A graph frame shows a graph of its document's list. Pasted into the document it was copied from, a frame
// shows the same graph as long as that graph is there; pasted into another document (or when its graph has
// gone), it brings the graph that the clipboard carries, added to the document's graphs under a new number
// (an empty graph when none was carried, with a message), without its ties to the studies of the document
// it came from. Undo takes the added graphs out of the list again, redo brings them back.
class CPasteAction : public CMAction {
public:
    static constexpr const char* kMessageGrapheAbsent =
        "Le presse-papiers ne contient pas le graphe du cadre collé : le cadre montre un graphe vide.";

    CPasteAction(CActionVue* vue, int texteId, CDonneesCollage donnees);
    ~CPasteAction() override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    const std::vector<CDrawObj*>& GetObjets() const { return m_objets; }
    // The numbers of the graphs the paste added, in order.
    const std::vector<int>& GetGraphesAjoutes() const { return m_graphesAjoutes; }

private:
    void emporteGraphes(CDrawDocument& doc);
    void renumerote(int ancien, int nouveau);

    CDonneesCollage m_donnees;
    CObjetsCollage m_lus;
    std::vector<CDrawObj*> m_objets;
    std::vector<std::unique_ptr<CDrawObj>> m_horsDocument;
    std::vector<int> m_graphesAjoutes;
    std::vector<std::unique_ptr<CDataGraphe>> m_graphesRetires; // while undone
    CItemsRetires m_items;
};

// A new page after the current one.
class CAddPageAction : public CMAction {
public:
    CAddPageAction(CActionVue* vue, int texteId);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void apply();
    int m_pageAjoutee = 0;
};

// The current page and its objects.
class CDeletePageAction : public CMAction {
public:
    CDeletePageAction(CActionVue* vue, int texteId);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void apply();
    int m_pageSupprimee = 0;
    // A document of one page keeps its page: only its objects go.
    bool m_pageRetiree = false;
    std::unique_ptr<CDeleteAction> m_suppression;
};

// A run of arrow-key moves, one undo step until the action is closed. Made over the selection, it records
// every selected object and what the selected frames carry, so that the whole run undoes at once.
class CMoveSingleAction : public CMAction {
public:
    CMoveSingleAction(CActionVue* vue, int texteId, CDrawObj* objet);
    CMoveSingleAction(CActionVue* vue, int texteId, const std::vector<CDrawObj*>& objets);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void apply();
    std::vector<CDrawObj*> m_objets;
    std::vector<CRect> m_positions;
};
