#pragma once

#include "core/platform/Geometry.h"

#include <string>

class CDataGraphe;

// What the graph model and the graph renderer ask of the document that holds the graphs.
class CGrapheDocument {
public:
    // Drawing objects made by the renderer from a graph's point labels carry this link id.
    static constexpr int kLienLabels = 999;

    virtual ~CGrapheDocument() = default;
    // Removes and deletes every drawing object whose link id is the given one.
    virtual void RemoveObjectsOfOwner(int linkId) = 0;

    // The graph at a position of the document's list; null outside the list.
    virtual CDataGraphe* GetGrapheAt(int index) {
        (void)index;
        return nullptr;
    }
    // The graph as it is drawn: the one at that position, or what a student is shown of it; null while that
    // is still to be made (the page's preparation makes it before it paints again).
    virtual CDataGraphe* GetGrapheAffiche(int index) { return GetGrapheAt(index); }
    // Has every simulation attached to the graph redraw what is pending; the sum of what they report
    // (0 when nothing had to be redrawn). Clears the list's changed flag.
    virtual int ReplotGraphe(int index) {
        (void)index;
        return 0;
    }
    // Puts a text box of link id kLienLabels on the current page: rect in page units (y up, top > bottom),
    // owned by the graph numbered ownerGraphId, with no border, a white fill and the text in that colour.
    virtual void AddLabelObject(const CRect& rect, int ownerGraphId, COLORREF couleur, const std::string& texte) {
        (void)rect;
        (void)ownerGraphId;
        (void)couleur;
        (void)texte;
    }

protected:
    CGrapheDocument() = default;
    CGrapheDocument(const CGrapheDocument&) = default;
    CGrapheDocument& operator=(const CGrapheDocument&) = default;
};
