/*
 * Keeps an ordered list of coloured indicators and the built-in table that can fill it.
 * FillDefault and InsertAtPosition add records through AddIndicateur, which hands the shared
 * counter m_nextId to a list helper, while InsertAtIndex places the record itself and moves the
 * counter on. List order and the position field are separate: InsertAtPosition shifts positions
 * but appends, and InsertAtIndex, for an index inside the list, inserts there without touching
 * positions. The lookups by id, position or rank copy the record out, whereas GetAt gives a
 * pointer into the list.
 */
#include "core/species/DataIndicateur.h"

#include "core/platform/Archive.h"
#include "core/species/GrilleCellules.h"

#include <cstdint>
#include <limits>

IMPLEMENT_SERIAL(CDataIndicateur, CObject, 1)
IMPLEMENT_SERIAL(CDataIndicateurListe, CObject, 1)

namespace {

// Leaves id at 0 and param1 to param3 at their defaults; the id is given when FillDefault adds the
// record to a list.
InfoIndicateur indicateur(int position, int type, const char* nom, const char* nomCouleur1, COLORREF couleur1,
                          const char* nomCouleur2, COLORREF couleur2, double zoneMin, double zoneMax,
                          double pKa) {
    InfoIndicateur info;
    info.type = type;
    info.nom = nom;
    info.position = position;
    info.couleur = {couleur1, couleur2};
    info.nomCouleur = {nomCouleur1, nomCouleur2};
    info.zoneMin = zoneMin;
    info.zoneMax = zoneMax;
    info.pKa = pKa;
    return info;
}

const InfoIndicateur kIndicateurs[] = {
    indicateur(1, 1, "Phénol-phtaléine", "Incolore", RGB(255, 240, 252), "Rouge", RGB(254, 171, 230), 8.0,
               9.9, 9.6),
    indicateur(2, 1, "Hélianthine", "Rouge", RGB(255, 149, 149), "Jaune orangé", RGB(254, 208, 146), 3.1, 4.4,
               3.7),
    indicateur(3, 1, "Bleu de bromothymol", "Jaune", RGB(250, 254, 199), "Bleu", RGB(218, 254, 239), 6.0, 7.6,
               7.0),
    indicateur(4, 1, "Bleu de bromophénol", "Jaune", RGB(253, 255, 174), "Bleu", RGB(131, 198, 252), 3.0, 4.6,
               4.2),
    indicateur(5, 1, "Vert de bromocrésol", "Jaune", RGB(253, 255, 174), "Bleu", RGB(136, 247, 233), 3.8, 5.4,
               4.7),
    indicateur(6, 1, "Rouge de méthyle", "Rouge", RGB(252, 180, 177), "Jaune", RGB(255, 242, 170), 4.2, 6.2,
               5.1),
    indicateur(7, 4, "Phénantroline fer(II)", "Rouge", RGB(255, 149, 149), "Bleu pâle", RGB(218, 254, 239),
               1.06, 1.06, 1.06),
    indicateur(8, 4, "Empois d'amidon", "Incolore", RGB(255, 240, 252), "Bleu", RGB(218, 254, 239), 0.53,
               0.53, 0.53),
    indicateur(9, 4, "Diphénylaminosulfonate de sodium", "Incolore", RGB(255, 240, 252), "Violette",
               RGB(228, 0, 254), 0.84, 0.84, 0.84),
};

} // namespace

CDataIndicateur::CDataIndicateur(const InfoIndicateur& info, int id) : m_info(info) {
    m_info.id = id;
}

// The field order is the file format, so a change to the storing branch needs the same change in
// the loading one. The version is read to step past it, and no field depends on it.
void CDataIndicateur::Serialize(CArchive& ar) {
    InfoIndicateur& e = m_info;
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{e.id} << std::int32_t{e.type} << e.nom
           << std::int32_t{e.position} << e.pKa << std::int32_t{e.param1}
           << static_cast<std::int32_t>(e.couleur[0]) << static_cast<std::int32_t>(e.couleur[1])
           << e.nomCouleur[0] << e.nomCouleur[1] << e.zoneMin << e.zoneMax << std::int32_t{e.param2}
           << std::int32_t{e.param3};
        return;
    }
    std::int32_t version = 0;
    ar >> version >> e.id >> e.type >> e.nom >> e.position >> e.pKa >> e.param1 >> e.couleur[0] >>
        e.couleur[1] >> e.nomCouleur[0] >> e.nomCouleur[1] >> e.zoneMin >> e.zoneMax >> e.param2 >> e.param3;
}

CDataIndicateurListe::CDataIndicateurListe(const CDataIndicateurListe& other)
    : CObject(other), m_indicateurs(CopieObjets(other.m_indicateurs)), m_nextId(other.m_nextId) {}

CDataIndicateurListe& CDataIndicateurListe::operator=(const CDataIndicateurListe& other) {
    // Assigning a list to itself must not rebuild it, as that would destroy the records that
    // pointers from GetAt refer to.
    if (this != &other) {
        m_indicateurs = CopieObjets(other.m_indicateurs);
        m_nextId = other.m_nextId;
    }
    return *this;
}

void CDataIndicateurListe::FillDefault() {
    // The counter is not reset with the records: a new list numbers the nine indicators 1 to 9,
    // and a second fill goes on from 10.
    m_indicateurs.clear();
    for (const InfoIndicateur& info : kIndicateurs) {
        int id = 0;
        AddIndicateur(info, id, true);
    }
}

void CDataIndicateurListe::InsertAtPosition(InfoIndicateur info, int position) {
    // With nine indicators, -1 gives position 10. Positions are shifted before the new record
    // joins the list, otherwise it would be moved along with the others.
    info.position = position == -1 ? GetSize() + 1 : position;
    DecalerPositions(m_indicateurs, info.position);
    int id = 0;
    AddIndicateur(info, id, true);
}

void CDataIndicateurListe::AddIndicateur(const InfoIndicateur& info, int& id, bool nouvelId) {
    AjouterInfo(m_indicateurs, info, m_nextId, id, nouvelId);
}

void CDataIndicateurListe::ReplaceById(const InfoIndicateur& info, int id) {
    RemplacerInfoParId(m_indicateurs, info, id);
}

void CDataIndicateurListe::InsertAtIndex(const InfoIndicateur& info, int index) {
    if (index < 0 || index >= GetSize()) {
        InsertAtPosition(info, -1);
        return;
    }
    // The record keeps its id when no indicator in the list has it; a duplicate takes the
    // counter's value instead.
    const int id = GetIndexById(info.id) < 0 ? info.id : m_nextId++;
    m_indicateurs.insert(m_indicateurs.begin() + index, std::make_unique<CDataIndicateur>(info, id));
    // Keeps the counter past an id that came with the record: id 12 with the counter at 5 moves it
    // to 13. The largest int is left out because adding 1 to it would overflow.
    if (id >= m_nextId && id < std::numeric_limits<int>::max()) m_nextId = id + 1;
}

void CDataIndicateurListe::RemoveAt(int index) {
    if (index >= 0 && index < GetSize()) m_indicateurs.erase(m_indicateurs.begin() + index);
}

int CDataIndicateurListe::FillTable(CGrilleCellules& grille, int type) const {
    std::vector<std::string> noms;
    const int n = GetNomsByType(type, noms);
    grille.SetNumberCols(1);
    grille.SetNumberRows(n);
    for (int row = 0; row < n; ++row)
        grille.SetCellText(0, row, std::string());
    for (int row = 0; row < n; ++row)
        grille.SetCellText(0, row, noms[static_cast<std::size_t>(row)]);
    return n;
}

bool CDataIndicateurListe::GetInfoById(InfoIndicateur& info, int id) const {
    return InfoParId(m_indicateurs, id, info);
}

bool CDataIndicateurListe::GetInfoByPosition(int position, InfoIndicateur& info) const {
    return InfoParPosition(m_indicateurs, position, info);
}

CDataIndicateurListe CDataIndicateurListe::GetByType(int type) const {
    CDataIndicateurListe liste;
    // The list returned holds copies, and its own counter stays at the initial 1.
    liste.m_indicateurs = CopiesDuType(m_indicateurs, type);
    return liste;
}

int CDataIndicateurListe::GetIndexById(int id) const {
    return IndexParId(m_indicateurs, id);
}

bool CDataIndicateurListe::GetInfoByTypeAndRank(int type, int rang, InfoIndicateur& info) const {
    if (rang < 0) return false;
    int n = 0;
    // The rank advances on matching kinds alone, because && skips n++ for the others. In the
    // built-in list, kind 4 and rank 1 pass over the phenanthroline (n goes from 0 to 1) and stop
    // at the starch.
    for (const auto& e : m_indicateurs)
        if (e->m_info.type == type && n++ == rang) {
            info = e->m_info;
            return true;
        }
    return false;
}

int CDataIndicateurListe::GetNomsByType(int type, std::vector<std::string>& noms) const {
    noms.clear();
    for (const auto& e : m_indicateurs)
        if (e->m_info.type == type) noms.push_back(e->m_info.nom);
    return static_cast<int>(noms.size());
}

const CDataIndicateur* CDataIndicateurListe::GetAt(int index) const {
    // The list keeps ownership, so the pointer is valid until that record is removed or the list
    // is refilled.
    return index >= 0 && index < GetSize() ? m_indicateurs[static_cast<std::size_t>(index)].get() : nullptr;
}

void CDataIndicateurListe::Serialize(CArchive& ar) {
    // After a load the counter is worked out again from the saved value and the ids read, since
    // later additions number their records from it.
    SerializeListeCompteur(ar, m_indicateurs, m_nextId, kMaxElementsListe);
    if (ar.IsLoading())
        m_nextId =
            CompteurApres(m_indicateurs, m_nextId, [](const CDataIndicateur& e) { return e.m_info.id; });
}
