#pragma once

#include "core/platform/Object.h"
#include "core/simulation/Simulation.h"

#include <memory>
#include <vector>

// Simulations of any study class held by the document, in insertion order, with the counter from which the
// document gives simulations their ids. The array owns its simulations; a copy copies each of them.
//
// An element is protected when its memory index is not 0 (so the active simulation of a page, index -1, is).
class CSimulationArray : public CObject {
    DECLARE_SERIAL(CSimulationArray)
public:
    explicit CSimulationArray(int compteurId = 0) : m_compteurId(compteurId) {}
    CSimulationArray(const CSimulationArray& source);
    CSimulationArray& operator=(const CSimulationArray& source);
    CSimulationArray(CSimulationArray&&) noexcept = default;
    CSimulationArray& operator=(CSimulationArray&&) noexcept = default;
    ~CSimulationArray() override = default;

    int GetSize() const { return static_cast<int>(m_simulations.size()); }
    // Null outside the array.
    CSimulation* GetAt(int index) const;

    // A null simulation is not added.
    void Add(std::unique_ptr<CSimulation> simulation);
    // Puts the simulation at the index and hands back the one it replaces; null (nothing changed) outside
    // the array or for a null simulation.
    std::unique_ptr<CSimulation> ReplaceAt(int index, std::unique_ptr<CSimulation> simulation);
    // Takes the element at the index out of the array; null outside it.
    std::unique_ptr<CSimulation> TakeAt(int index);
    // Puts the simulation in the place of the first element with this id and hands the element it replaces
    // back through the same argument. Returns the index, or -1 (the argument untouched) when no element has
    // the id or the simulation is null.
    int SetAtID(int id, std::unique_ptr<CSimulation>& simulation);
    // The first element with this id, or null.
    CSimulation* GetByID(int id) const;
    // Destroys the first element with this id, unless it is protected and force is false.
    void RemoveByID(int id, bool force);
    int CountType(int type) const;
    // Index of the first element of this type with this id, -1 when none.
    int FindTypeID(int type, int id) const;
    // The n-th element (from 0) of this type in array order, or null.
    CSimulation* GetNthOfType(int type, int n) const;
    // Destroys every element of this type, unless it is protected and force is false.
    void RemoveType(int type, bool force);
    int CountFlagged() const;
    int CountFlaggedOfType(int type) const;
    void RemoveFlagged();
    // Index of the first element with this id, -1 when none.
    int FindID(int id) const;
    // The id of the element at the index, -1 outside the array.
    int GetIDAt(int index) const;
    // Takes out every element, or only the unprotected ones when force is false, and hands them back
    // (dropping the result destroys them). The id counter becomes 0 in both cases.
    std::vector<std::unique_ptr<CSimulation>> RemoveAll(bool force);

    int GetCompteurId() const { return m_compteurId; }
    void SetCompteurId(int compteur) { m_compteurId = compteur; }
    // The counter's value, which it then passes.
    int NewID() { return m_compteurId++; }

    // The elements as objects of their own classes, then int32 1 and the id counter.
    void Serialize(CArchive& ar) override;

private:
    static bool estProtegee(const CSimulation& simulation) { return simulation.GetIndexMemoire() != 0; }

    std::vector<std::unique_ptr<CSimulation>> m_simulations;
    int m_compteurId = 0;
};
