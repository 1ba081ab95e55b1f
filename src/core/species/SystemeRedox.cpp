/*
 * Holds the list of redox systems, fills it from a built-in table and finds its entries by
 * position, id or symbol. Searches walk the list from the front, so list order decides which of
 * two equal entries wins. A failed id search yields the index -1, which GetAt turns into null and
 * the text getters into an empty string. The id counter is shared by adding, copying and loading,
 * and clearing the list does not rewind it.
 */
#include "core/species/SystemeRedox.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSystemeRedox, CObject, 1)
IMPLEMENT_SERIAL(CSystemeRedoxListe, CObject, 1)

namespace {

// The texts are string literals; FillDefault copies them into each system's own strings. The
// reference id is not the system's id: in a new list Argent becomes system 2 and refers to species
// 5.
struct SystemeIntegre {
    const char* nom;
    const char* symbole;
    int idEspeceReference;
};

// Ids 1 to 36 in a new list, in this order.
const SystemeIntegre kSystemes[] = {
    {"Eau", "H20", 1},        {"Argent", "Ag", 5},   {"Fer", "Fe", 11},          {"Cuivre", "Cu", 19},
    {"Aluminium", "Al", 24},  {"Zinc", "Zn", 22},    {"Mercure", "Hg", 42},      {"Manganèse", "Mn", 29},
    {"Chrome", "Cr", 35},     {"Cérium", "Ce", 31},  {"Chlore", "Cl", 9},        {"Iode", "I", 40},
    {"Soufre", "S", 48},      {"Azote", "N", 50},    {"Arsenic", "As", 91},      {"Baryum", "Ba", 92},
    {"Bismuth", "Bi", 93},    {"Brome", "Br", 94},   {"Cadmium", "Cd", 95},      {"Carbone", "C", 96},
    {"Cobalt", "Co", 97},     {"Etain", "Sn", 98},   {"Fluor", "F", 99},         {"Magnésium", "Mg", 100},
    {"Nickel", "Ni", 101},    {"Or", "Au", 102},     {"Osmium", "Os", 103},      {"Phosphore", "P", 104},
    {"Plomb", "Pb", 105},     {"Sodium", "Na", 106}, {"Titane", "Ti", 107},      {"Vanadium", "V", 108},
    {"Zirconium", "Zr", 109}, {"Ethanol", "C", 140}, {"Ox1/Red1,", "Red1", 137}, {"Ox2/Red2", "Red2", 139},
};

} // namespace

CSystemeRedox::CSystemeRedox(int id, std::string nom, std::string symbole, int idEspeceReference)
    : m_id(id), m_nom(std::move(nom)), m_symbole(std::move(symbole)), m_idEspeceReference(idEspeceReference) {
}

// Both branches must keep the same field order. The version is read first to reach the fields
// behind it.
void CSystemeRedox::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_id} << m_nom << m_symbole
           << std::int32_t{m_idEspeceReference};
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_id >> m_nom >> m_symbole >> m_idEspeceReference;
}

// The list owns its elements through unique pointers, so a copy has to go through CopieObjets. The
// counter goes along, so the copy continues the source's numbering.
CSystemeRedoxListe::CSystemeRedoxListe(const CSystemeRedoxListe& other)
    : CObject(other), m_systemes(CopieObjets(other.m_systemes)), m_nextId(other.m_nextId) {}

CSystemeRedoxListe& CSystemeRedoxListe::operator=(const CSystemeRedoxListe& other) {
    if (this != &other) {
        // The copy is built before the old elements are given up, so a failure while copying
        // leaves this list as it was.
        m_systemes = CopieObjets(other.m_systemes);
        m_nextId = other.m_nextId;
    }
    return *this;
}

void CSystemeRedoxListe::FillDefault() {
    // Pointers to the old systems end here. Filling a new list gives ids 1 to 36; filling it again
    // gives 37 to 72.
    m_systemes.clear();
    for (const SystemeIntegre& s : kSystemes) {
        int id = 0;
        // The 0 is replaced by the counter's value inside AddSysteme, and the id handed back is
        // not needed here.
        AddSysteme(std::make_unique<CSystemeRedox>(0, s.nom, s.symbole, s.idEspeceReference), id, true);
    }
}

void CSystemeRedoxListe::AddSysteme(std::unique_ptr<CSystemeRedox> systeme, int& id, bool nouvelId) {
    // A null system leaves the list, the counter and the caller's id untouched.
    if (!systeme) return;
    // Without nouvelId the system keeps its id and the counter does not move, so the caller
    // answers for the id being unique.
    if (nouvelId) systeme->m_id = m_nextId++;
    // Read before the push, which empties the pointer.
    id = systeme->m_id;
    m_systemes.push_back(std::move(systeme));
}

// Gives the list's own object, so changes made through it change the list.
CSystemeRedox* CSystemeRedoxListe::GetById(int id) {
    const int index = GetIndexById(id);
    return index < 0 ? nullptr : m_systemes[static_cast<std::size_t>(index)].get();
}

const CSystemeRedox* CSystemeRedoxListe::GetById(int id) const {
    return GetAt(GetIndexById(id));
}

const CSystemeRedox* CSystemeRedoxListe::GetAt(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < GetSize() ? m_systemes[static_cast<std::size_t>(index)].get() : nullptr;
}

std::string CSystemeRedoxListe::GetNomAt(int index) const {
    const CSystemeRedox* s = GetAt(index);
    return s ? s->m_nom : std::string();
}

std::string CSystemeRedoxListe::GetSymboleAt(int index) const {
    const CSystemeRedox* s = GetAt(index);
    return s ? s->m_symbole : std::string();
}

int CSystemeRedoxListe::GetIdAt(int index) const {
    const CSystemeRedox* s = GetAt(index);
    return s ? s->m_id : 0;
}

int CSystemeRedoxListe::GetIndexById(int id) const {
    for (std::size_t i = 0; i < m_systemes.size(); ++i)
        if (m_systemes[i]->m_id == id) return static_cast<int>(i);
    return -1;
}

// Both ids must match in the same system: in a new default list (1, 1) is found, but (2, 1) is
// not.
bool CSystemeRedoxListe::ExisteSysteme(int id, int idEspeceReference) const {
    for (const auto& s : m_systemes)
        if (s->m_id == id && s->m_idEspeceReference == idEspeceReference) return true;
    return false;
}

// In a new default list "C" gives 20, Carbone, because Ethanol comes later with id 34.
int CSystemeRedoxListe::GetIdBySymbole(const std::string& symbole) const {
    for (const auto& s : m_systemes)
        if (s->m_symbole == symbole) return s->m_id;
    return -1;
}

std::string CSystemeRedoxListe::GetSymboleById(int id) const {
    return GetSymboleAt(GetIndexById(id));
}

void CSystemeRedoxListe::Serialize(CArchive& ar) {
    SerializeListeCompteur(ar, m_systemes, m_nextId, kMaxElementsListe);
    // AddSysteme takes its next id from the counter, so after loading it is worked out again from
    // the stored value and the ids just read.
    if (ar.IsLoading())
        m_nextId = CompteurApres(m_systemes, m_nextId, [](const CSystemeRedox& s) { return s.m_id; });
}
