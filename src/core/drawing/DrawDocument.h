#pragma once

#include "core/graph2d/GrapheDocument.h"
#include "core/platform/CompoundFile.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CDispatchGraphe;
class CDrawGraphe;
class CDrawObj;
class CDrawView;
class CObject;

// The 1-based position of an element in a list, walking from the head; 0 when it is not there.
template <class T> int FindPositionInList(const std::vector<std::unique_ptr<T>>& list, const T* element) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == element) return static_cast<int>(i) + 1;
    return 0;
}

// What the drawing objects and their undoable actions ask of the document that holds them: its object list,
// its pages, its graphs, its embedded items and its views. The document implements it.
class CDrawDocument : public CGrapheDocument {
public:
    // Drawing objects, bottom first.
    virtual const std::vector<std::unique_ptr<CDrawObj>>& GetObjects() const = 0;
    virtual CDrawObj* AddObject(std::unique_ptr<CDrawObj> object) = 0;
    virtual std::unique_ptr<CDrawObj> RemoveObject(CDrawObj* object) = 0;
    virtual CDrawObj* InsertObject(std::size_t index, std::unique_ptr<CDrawObj> object) = 0;
    virtual void MoveObjectBefore(const CDrawObj* object, const CDrawObj* before) = 0;

    // Drawing pages, numbered from 1.
    virtual int GetPageCount() const = 0;
    virtual void SetPageCount(int count) = 0;
    virtual int GetCurrentPage() const = 0;
    virtual void GoToPage(int page) = 0;

    virtual CDispatchGraphe& GetDispatchGraphe() = 0;
    virtual void OnGrapheFrameDestroyed(const CDrawGraphe& frame) = 0;

    virtual const std::vector<CompoundItem>& GetEmbeddedItems() const = 0;
    virtual bool AddEmbeddedItem(CompoundItem item) = 0;
    virtual bool RemoveEmbeddedItem(const std::string& name) = 0;
    virtual bool IsClearing() const = 0;

    // The text a drawing object shows in place of its own (a graph's point label as a student may read it),
    // or null.
    virtual const std::string* GetTexteAffiche(const CDrawObj& objet) const {
        (void)objet;
        return nullptr;
    }

    virtual CDrawView* GetFirstDrawView() const = 0;
    virtual void UpdateAllViews(int hint, const CObject* hintObject = nullptr) = 0;
    virtual void SetModifiedFlag(bool modified = true) = 0;

protected:
    CDrawDocument() = default;
    CDrawDocument(const CDrawDocument&) = default;
    CDrawDocument& operator=(const CDrawDocument&) = default;
};
