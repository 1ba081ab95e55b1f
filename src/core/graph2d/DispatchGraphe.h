#pragma once

#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/OwnedArray.h"
#include "core/platform/Object.h"

// The document's list of graphs, in list order (not necessarily in order of graph number).
class CDispatchGraphe : public CObject {
    DECLARE_SERIAL(CDispatchGraphe)
public:
    CDispatchGraphe() { Reset(); }
    CDispatchGraphe(const CDispatchGraphe&) = default;
    CDispatchGraphe& operator=(const CDispatchGraphe&) = default;

    // Deletes every graph and marks the list changed.
    virtual void Reset();
    // The graphs, then the version 1: the version follows the array.
    void Serialize(CArchive& ar) override;

    // The index of the first graph with that number, -1 when none.
    int FindGrapheIndex(int numero) const;
    int GetSize() const { return m_graphes.GetSize(); }
    // Null outside the list.
    CDataGraphe* GetAt(int index) { return m_graphes.GetAt(index); }
    const CDataGraphe* GetAt(int index) const { return m_graphes.GetAt(index); }

    COwnedArray<CDataGraphe> m_graphes;
    int m_modifie = 1; // not stored: set whenever a graph's content changes, cleared by a replot
};
