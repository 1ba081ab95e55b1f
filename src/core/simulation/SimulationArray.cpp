/*
 * Owns the simulations through unique pointers: lookups lend raw pointers that stay the array's,
 * while removals and replacements either destroy an element or hand its ownership to the caller.
 * Searches by id or type scan from the front, so the first match wins when ids repeat, and FindID
 * is the shared step behind the methods that take only an id. Removal by id, by type or of
 * everything spares protected elements unless forced, whereas RemoveFlagged deletes exactly those.
 * Add gives no id: the caller sets it on the simulation separately, for instance from NewID.
 */
#include "core/simulation/SimulationArray.h"

#include "core/platform/Archive.h"

#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(CSimulationArray, CObject, 1)

CSimulationArray::CSimulationArray(const CSimulationArray& source)
    : CObject(source), m_compteurId(source.m_compteurId) {
    m_simulations.reserve(source.m_simulations.size());
    // Clone is virtual, so a copied element can keep its study class, which copying through the
    // base type would slice away.
    for (const auto& simulation : source.m_simulations)
        m_simulations.push_back(simulation->Clone());
}

CSimulationArray& CSimulationArray::operator=(const CSimulationArray& source) {
    if (this != &source) {
        // The clones are made before this array changes, so an exception while cloning leaves it
        // intact. The former elements end up in the local copy and are destroyed with it.
        CSimulationArray copy(source);
        m_simulations.swap(copy.m_simulations);
        m_compteurId = copy.m_compteurId;
    }
    return *this;
}

CSimulation* CSimulationArray::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_simulations[static_cast<std::size_t>(index)].get();
}

void CSimulationArray::Add(std::unique_ptr<CSimulation> simulation) {
    if (simulation) m_simulations.push_back(std::move(simulation));
}

int CSimulationArray::SetAtID(int id, std::unique_ptr<CSimulation>& simulation) {
    const int index = FindID(id);
    if (index < 0 || !simulation) return -1;
    // The incoming simulation keeps its own id, which need not be the one searched for; later
    // lookups go by that id.
    m_simulations[static_cast<std::size_t>(index)].swap(simulation);
    return index;
}

CSimulation* CSimulationArray::GetByID(int id) const {
    // A failed search gives -1, which the range check of GetAt turns into null.
    return GetAt(FindID(id));
}

void CSimulationArray::RemoveByID(int id, bool force) {
    const int index = FindID(id);
    if (index < 0) return;
    if (force || !estProtegee(*m_simulations[static_cast<std::size_t>(index)]))
        m_simulations.erase(m_simulations.begin() + index);
}

int CSimulationArray::CountType(int type) const {
    int n = 0;
    for (const auto& simulation : m_simulations)
        n += simulation->GetType() == type;
    return n;
}

int CSimulationArray::FindTypeID(int type, int id) const {
    for (int i = 0; i < GetSize(); ++i) {
        const CSimulation& simulation = *m_simulations[static_cast<std::size_t>(i)];
        if (simulation.GetType() == type && simulation.GetID() == id) return i;
    }
    return -1;
}

CSimulation* CSimulationArray::GetNthOfType(int type, int n) const {
    if (n < 0) return nullptr;
    // The decrement runs only when the type matches. For types 5, 7, 5 with type 5 and n = 1, the
    // first element lowers n to 0, the second is skipped and the third is returned.
    for (const auto& simulation : m_simulations)
        if (simulation->GetType() == type && n-- == 0) return simulation.get();
    return nullptr;
}

void CSimulationArray::RemoveType(int type, bool force) {
    // Going from the back keeps the indices still to be visited valid after an erase.
    for (int i = GetSize() - 1; i >= 0; --i) {
        const CSimulation& simulation = *m_simulations[static_cast<std::size_t>(i)];
        if (simulation.GetType() == type && (force || !estProtegee(simulation)))
            m_simulations.erase(m_simulations.begin() + i);
    }
}

int CSimulationArray::CountFlagged() const {
    int n = 0;
    for (const auto& simulation : m_simulations)
        n += estProtegee(*simulation);
    return n;
}

int CSimulationArray::CountFlaggedOfType(int type) const {
    int n = 0;
    for (const auto& simulation : m_simulations)
        n += simulation->GetType() == type && estProtegee(*simulation);
    return n;
}

void CSimulationArray::RemoveFlagged() {
    for (int i = GetSize() - 1; i >= 0; --i)
        if (estProtegee(*m_simulations[static_cast<std::size_t>(i)]))
            m_simulations.erase(m_simulations.begin() + i);
}

int CSimulationArray::FindID(int id) const {
    for (int i = 0; i < GetSize(); ++i)
        if (m_simulations[static_cast<std::size_t>(i)]->GetID() == id) return i;
    return -1;
}

int CSimulationArray::GetIDAt(int index) const {
    const CSimulation* simulation = GetAt(index);
    // A new simulation also starts with id -1, so this result alone does not prove that the index
    // is outside the array.
    return simulation ? simulation->GetID() : -1;
}

std::vector<std::unique_ptr<CSimulation>> CSimulationArray::RemoveAll(bool force) {
    std::vector<std::unique_ptr<CSimulation>> retirees;
    for (int i = GetSize() - 1; i >= 0; --i) {
        auto& simulation = m_simulations[static_cast<std::size_t>(i)];
        if (force || !estProtegee(*simulation)) {
            // Ownership must move out before the erase, which would otherwise destroy the
            // simulation. The backward walk returns the elements in reverse: A, B, C comes back as
            // C, B, A.
            retirees.push_back(std::move(simulation));
            m_simulations.erase(m_simulations.begin() + i);
        }
    }
    m_compteurId = 0;
    return retirees;
}

void CSimulationArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_simulations.size());
        for (const auto& simulation : m_simulations)
            ar.WriteObject(simulation.get());
        // The reader consumes both values in this order and drops the first, so neither can be
        // left out without breaking the format.
        ar << std::int32_t{1} << std::int32_t{m_compteurId};
        return;
    }
    // An object reference takes at least its two-byte tag.
    const std::uint32_t count = ar.ReadCount(2);
    // Reading goes into locals and the members are assigned only at the end, so an exception on
    // the way leaves the array as it was.
    std::vector<std::unique_ptr<CSimulation>> simulations;
    simulations.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto simulation = ar.ReadObjectAs<CSimulation>();
        if (!simulation) ar.Fail(CArchiveException::Cause::badClass, "simulation absente");
        simulations.push_back(std::move(simulation));
    }
    std::int32_t inutilise = 0, compteur = 0;
    ar >> inutilise >> compteur;
    m_simulations = std::move(simulations);
    m_compteurId = compteur;
}

std::unique_ptr<CSimulation> CSimulationArray::ReplaceAt(int index, std::unique_ptr<CSimulation> simulation) {
    if (!simulation || index < 0 || index >= GetSize()) return nullptr;
    // After the swap the parameter holds the replaced element, which is what the caller receives.
    std::swap(m_simulations[static_cast<std::size_t>(index)], simulation);
    return simulation;
}

std::unique_ptr<CSimulation> CSimulationArray::TakeAt(int index) {
    if (index < 0 || index >= GetSize()) return nullptr;
    std::unique_ptr<CSimulation> taken = std::move(m_simulations[static_cast<std::size_t>(index)]);
    m_simulations.erase(m_simulations.begin() + index);
    return taken;
}
