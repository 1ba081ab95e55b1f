/*
 * Holds the built-in electrode records and the list that stores, numbers and displays them. An
 * electrode's index in the list and its position, the grid row, are independent: insertion by
 * position appends to the list, and display goes by position. New ids come from m_nextId, which is
 * copied and archived with the electrodes so that numbering goes on from there.
 */
#include "core/species/DataElectrode.h"

#include "core/platform/Archive.h"
#include "core/species/GrilleCellules.h"

#include <cstdint>

IMPLEMENT_SERIAL(CDataElectrode, CObject, 1)
IMPLEMENT_SERIAL(CDataElectrodeListe, CObject, 1)

namespace {

// Values follow the field order of InfoElectrode. The leading 0 is a placeholder id replaced on
// adding, and positions run from 0 to 6 to fill seven rows without a gap.
const InfoElectrode kElectrodes[] = {
    {0, 1, "Electrode standard à hydrogène", "ESH", 0, 0.0, 0, 0, 0, ""},
    {0, 1, "Electrode au calomel saturé", "ECS", 1, 0.248, 0, 0, 0, ""},
    {0, 2, "Electrode de platine", "Pt", 2, 0.0, 0, 0, 0, ""},
    {0, 3, "Electrode d'argent", "Ag", 3, 0.8, 6, 1, 1, "Ag+"},
    {0, 3, "Lame de cuivre", "Cu", 4, 0.34, 21, 1, 2, "Cu2+"},
    {0, 3, "Lame de zinc", "Zn", 5, -0.76, 23, 1, 2, "Zn2+"},
    {0, 4, "Electrode au chlorure d'argent", "Ag/AgCl", 6, 0.22, 8, -1, 1, "Cl-"},
};

} // namespace

// The record is copied whole, then its own id gives way to the argument.
CDataElectrode::CDataElectrode(const InfoElectrode& info, int id) : m_info(info) {
    m_info.id = id;
}

void CDataElectrode::Serialize(CArchive& ar) {
    InfoElectrode& e = m_info;
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{e.id} << std::int32_t{e.type} << e.nom << e.symbole
           << std::int32_t{e.position} << e.E0 << std::int32_t{e.idEspece} << std::int32_t{e.exposant}
           << std::int32_t{e.nbElectrons} << e.formuleEspece;
        return;
    }
    // Must be read first to keep the following fields aligned; its value changes nothing in the
    // reading.
    std::int32_t version = 0;
    ar >> version >> e.id >> e.type >> e.nom >> e.symbole >> e.position >> e.E0 >> e.idEspece >> e.exposant >>
        e.nbElectrons >> e.formuleEspece;
}

CDataElectrodeListe::CDataElectrodeListe(const CDataElectrodeListe& other)
    : CObject(other), m_electrodes(CopieObjets(other.m_electrodes)), m_nextId(other.m_nextId) {}

CDataElectrodeListe& CDataElectrodeListe::operator=(const CDataElectrodeListe& other) {
    if (this != &other) {
        m_electrodes = CopieObjets(other.m_electrodes);
        m_nextId = other.m_nextId;
    }
    return *this;
}

void CDataElectrodeListe::FillDefault() {
    m_electrodes.clear();
    for (const InfoElectrode& info : kElectrodes) {
        // Receives the new id, which is not needed here.
        int id = 0;
        AddElectrode(info, id, true);
    }
}

void CDataElectrodeListe::InsertAtPosition(InfoElectrode info, int position) {
    info.position = position == -1 ? GetSize() : position;
    // The shift comes before the addition, or the new electrode would move too. Inserting at 2
    // among positions 0 to 6 sends 2 to 6 down to 3 to 7 and leaves row 2 free.
    DecalerPositions(m_electrodes, info.position);
    int id = 0;
    AddElectrode(info, id, true);
}

void CDataElectrodeListe::AddElectrode(const InfoElectrode& info, int& id, bool nouvelId) {
    AjouterInfo(m_electrodes, info, m_nextId, id, nouvelId);
}

void CDataElectrodeListe::ReplaceById(const InfoElectrode& info, int id) {
    RemplacerInfoParId(m_electrodes, info, id);
}

void CDataElectrodeListe::InsertAtIndex(const InfoElectrode& info, int index) {
    if (index < 0 || index > GetSize()) {
        InsertAtPosition(info, -1);
        return;
    }
    // An index equal to the count appends. Unlike InsertAtPosition, this moves no other
    // electrode's position.
    m_electrodes.insert(m_electrodes.begin() + index, std::make_unique<CDataElectrode>(info, m_nextId++));
}

void CDataElectrodeListe::RemoveAt(int index) {
    if (index >= 0 && index < GetSize()) m_electrodes.erase(m_electrodes.begin() + index);
}

int CDataElectrodeListe::FillTable(CGrilleCellules& grille) const {
    const int n = GetSize();
    grille.SetNumberCols(1);
    grille.SetNumberRows(n);
    // Rows are blanked first, so one that no electrode claims does not keep an old name. If two
    // electrodes share a position, the later in the list shows.
    for (int row = 0; row < n; ++row)
        grille.SetCellText(0, row, std::string());
    for (const auto& e : m_electrodes)
        grille.SetCellText(0, e->m_info.position, e->m_info.nom);
    return n;
}

bool CDataElectrodeListe::GetInfoById(InfoElectrode& info, int id) const {
    return InfoParId(m_electrodes, id, info);
}

bool CDataElectrodeListe::GetInfoByPosition(int position, InfoElectrode& info) const {
    return InfoParPosition(m_electrodes, position, info);
}

int CDataElectrodeListe::GetIndexById(int id) const {
    return IndexParId(m_electrodes, id);
}

// The new list's counter stays at 0, as only electrodes are carried over.
CDataElectrodeListe CDataElectrodeListe::GetByType(int type) const {
    CDataElectrodeListe liste;
    liste.m_electrodes = CopiesDuType(m_electrodes, type);
    return liste;
}

const CDataElectrode* CDataElectrodeListe::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? m_electrodes[static_cast<std::size_t>(index)].get() : nullptr;
}

void CDataElectrodeListe::Serialize(CArchive& ar) {
    SerializeListeCompteur(ar, m_electrodes, m_nextId, kMaxElementsListe);
    // Runs after loading because it works from both the stored counter and the ids just read.
    if (ar.IsLoading())
        m_nextId = CompteurApres(m_electrodes, m_nextId, [](const CDataElectrode& e) { return e.m_info.id; });
}
