#pragma once

// What the graph model asks of the document that holds the graphs.
class CGrapheDocument {
public:
    // Drawing objects made by the renderer from a graph's point labels carry this link id.
    static constexpr int kLienLabels = 999;

    virtual ~CGrapheDocument() = default;
    // Removes and deletes every drawing object whose link id is the given one.
    virtual void RemoveObjectsOfOwner(int linkId) = 0;

protected:
    CGrapheDocument() = default;
    CGrapheDocument(const CGrapheDocument&) = default;
    CGrapheDocument& operator=(const CGrapheDocument&) = default;
};
