/*
 * Stores chemical species and the list that owns them, and hands out new species ids. A species
 * describes a whole acid-base family: its formulas, pKa and conductivities sit in arrays, and
 * m_nbHMax picks the formula that stands for it. The list fills itself from the database or an
 * archive and then recomputes m_nextId, the counter from which Add and InsertAt draw ids through
 * prendreId. Searches by id pass through GetIndexById and GetAt, giving null when nothing fits,
 * while the filters by nature, state and redox system return new lists of copies that keep the
 * original ids.
 */
#include "core/species/DataEspece.h"

#include "core/platform/Archive.h"
#include "core/platform/Exceptions.h"
#include "core/platform/Message.h"
#include "core/species/ColonneReelle.h"
#include "core/species/DegreOxydation.h"
#include "core/species/LectureTable.h"
#include "core/species/RecordDataEspece3.h"

#include <cmath>
#include <cstdint>
#include <set>

IMPLEMENT_SERIAL(CDataEspece, CObject, 1)
IMPLEMENT_SERIAL(CDataEspeceListe, CObject, 1)

CDataEspece::CDataEspece() : m_formules(kNbFormules) {}

// InsertAt relies on this to give the copy its new id without touching the source.
CDataEspece::CDataEspece(const CDataEspece& other, int id) : CDataEspece(other) {
    m_id = id;
}

// Gathers the base formula and the four numbered ones in a single array, so that the index is the
// number of protons added to the base. reserve does not come from the row; the caller supplies it.
CDataEspece::CDataEspece(const LigneDataEspece& ligne, int reserve)
    : m_id(ligne.m_id), m_masse(ValeurColonneSimple(ligne.m_masse)), m_nature(ligne.m_nature),
      m_charge(ligne.m_charge), m_etat(ligne.m_etat), m_propRedox(ligne.m_propRedox), m_cache(ligne.m_cache),
      m_nbHMax(ligne.m_nbHMax), m_formules{ligne.m_formuleBase, ligne.m_formule[0], ligne.m_formule[1],
                                           ligne.m_formule[2], ligne.m_formule[3]},
      m_henry(ValeurColonneSimple(ligne.m_henry)), m_idGaz(ligne.m_idGaz), m_autoAcide(ligne.m_autoAcide),
      m_degre(ValeurColonneSimple(ligne.m_degre)), m_refRedox(ligne.m_refRedox), m_reserve(reserve) {
    for (std::size_t i = 0; i < m_pKa.size(); ++i)
        m_pKa[i] = ValeurColonneSimple(ligne.m_pKa[i]);
    // The first conductivity has a column of its own, so the four others move up by one: column 0
    // of the row's array goes to m_gamma[1].
    m_gamma[0] = ValeurColonneSimple(ligne.m_gamma0);
    for (std::size_t i = 0; i < 4; ++i)
        m_gamma[i + 1] = ValeurColonneSimple(ligne.m_gamma[i]);
    // A single-precision column truncated toward zero; a value beyond the int range means no known code.
    const double type = std::trunc(static_cast<double>(static_cast<float>(ligne.m_typeProbleme)));
    // Casting a double outside the int range is undefined, hence the test first. 2.9 was cut to 2
    // above; a NaN fails the comparison and gives 0.
    m_typeProbleme = std::fabs(type) < 2147483647.0 ? static_cast<int>(type) : 0;
}

std::string CDataEspece::GetFormuleAt(int i) const {
    if (i < 0 || i >= static_cast<int>(m_formules.size())) return {};
    return m_formules[static_cast<std::size_t>(i)];
}

// The representative formula is the one with the most protons: with m_nbHMax at 1 it is the second
// of the array, at 0 the base itself.
std::string CDataEspece::GetFormule() const {
    return GetFormuleAt(m_nbHMax);
}

// An index outside the array is ignored without notice; the array does not grow.
void CDataEspece::SetFormuleAt(int i, const std::string& formule) {
    if (i >= 0 && i < static_cast<int>(m_formules.size())) m_formules[static_cast<std::size_t>(i)] = formule;
}

// The two versions differ in how the formulas are stored and share the order of all other fields.
// Any change to the writing order must be made in the reading part too.
void CDataEspece::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{kVersion} << std::int32_t{m_id} << std::int32_t{m_nature} << std::int32_t{m_charge}
           << m_masse << std::int32_t{m_etat} << std::int32_t{m_propRedox} << std::int32_t{m_cache}
           << std::int32_t{m_nbHMax};
        ar.WriteStringList(m_formules);
        for (double pKa : m_pKa)
            ar << pKa;
        for (double gamma : m_gamma)
            ar << gamma;
        ar << std::int32_t{m_typeProbleme} << m_henry << std::int32_t{m_idGaz} << std::int32_t{m_autoAcide}
           << m_degre << std::int32_t{m_refRedox} << std::int32_t{m_reserve};
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    if (version != 1 && version != 2) ar.Fail(CArchiveException::Cause::badSchema, "CDataEspece");
    ar >> m_id >> m_nature >> m_charge >> m_masse >> m_etat >> m_propRedox >> m_cache >> m_nbHMax;
    // Version 1 holds a fixed run of kNbFormules strings, so the array must have that size before
    // the loop reads into it.
    if (version == 1) {
        m_formules.assign(kNbFormules, std::string());
        for (auto& formule : m_formules)
            ar >> formule;
    } else {
        // The length comes from the archive here, which is why GetFormuleAt tests the array's real
        // size and not kNbFormules.
        m_formules = ar.ReadStringList();
    }
    for (double& pKa : m_pKa)
        ar >> pKa;
    for (double& gamma : m_gamma)
        ar >> gamma;
    ar >> m_typeProbleme >> m_henry >> m_idGaz >> m_autoAcide >> m_degre >> m_refRedox >> m_reserve;
    // The protons index the five formulas, four pKa and five conductivities of the family.
    if (!ProtonsValides(m_nbHMax)) ar.Fail(CArchiveException::Cause::badIndex, "CDataEspece");
}

CDataEspeceListe::CDataEspeceListe(const CDataEspeceListe& other)
    : CObject(other), m_especes(CopieObjets(other.m_especes)) {}

CDataEspeceListe& CDataEspeceListe::operator=(const CDataEspeceListe& other) {
    // Self-assignment is skipped, as there is nothing to copy.
    if (this != &other) {
        m_especes = CopieObjets(other.m_especes);
        m_nextId = other.m_nextId;
    }
    return *this;
}

bool CDataEspeceListe::FillFromBase(CDaoDatabase* database, std::string* erreur) {
    m_especes.clear();
    // Counts in a local variable, so that a failed read leaves m_nextId as it was.
    int compteur = m_nextId;
    std::set<int> ids;
    const bool lu =
        LireTable<CRecordDataEspece3>(database, m_especes, erreur, [&](const CRecordDataEspece3& rs) {
            // insert reports false in second when the id is already in the set, so with ids 4, 7,
            // 4 the third row is refused. The range is tested first, and a bad id does not enter
            // the set.
            if (rs.m_id < 0 || rs.m_id >= kIdLimite || !ids.insert(rs.m_id).second)
                throw CDaoException(-1, "Numéro d'espèce invalide ou en double : " + std::to_string(rs.m_id));
            // GetFormule uses this number as an index, so it is checked before the species is
            // built.
            if (!CDataEspece::ProtonsValides(rs.m_nbHMax))
                throw CDaoException(-1, "Nombre de protons invalide pour l'espèce " +
                                            std::to_string(rs.m_id) + " : " + std::to_string(rs.m_nbHMax));
            ++compteur;
            return std::make_unique<CDataEspece>(rs, -1);
        });
    // The counter is settled after a successful read, from the running count and the ids now in
    // the list.
    if (lu) m_nextId = CompteurApres(m_especes, compteur, [](const CDataEspece& e) { return e.m_id; });
    return lu;
}

// Gives out the current counter and moves it on: at 57 the id is 57 and the next one 58. Removing
// a species does not lower the counter. Once the limit is reached the user is warned, id becomes
// -1 and the counter stays put.
bool CDataEspeceListe::prendreId(int& id) {
    if (m_nextId < 0 || m_nextId >= kIdLimite) {
        ShowMessage(kMessageEspecesPlein, MessageKind::warning);
        id = -1;
        return false;
    }
    id = m_nextId++;
    return true;
}

// Keeps the id of the source and makes no check on it, which is what the filters need for their
// result lists.
void CDataEspeceListe::ajouterCopie(const CDataEspece& espece) {
    m_especes.push_back(std::make_unique<CDataEspece>(espece));
}

// With nouvelId the new id is also written into the caller's object, hence the non-const
// reference. Without it the species keeps its own id, which is not compared with those in the
// list. The list stores a copy, so later changes to the caller's object have no effect on it.
bool CDataEspeceListe::Add(CDataEspece& espece, int& id, bool nouvelId) {
    if (nouvelId) {
        int nouveau = -1;
        if (!prendreId(nouveau)) {
            // prendreId wrote its -1 into the local variable, so the caller's id has to be set
            // here.
            id = -1;
            return false;
        }
        espece.m_id = nouveau;
    }
    id = espece.m_id;
    ajouterCopie(espece);
    return true;
}

// Overwrites the stored object in place, so pointers to it remain valid.
bool CDataEspeceListe::Modify(const CDataEspece& espece, int id) {
    CDataEspece* cible = GetById(id);
    if (!cible) {
        ShowMessage(kMessageEspeceNonModifiee, MessageKind::warning);
        return false;
    }
    if (cible != &espece) *cible = espece;
    // The assignment copied the id of the source as well; this restores the one under which the
    // species is known.
    cible->m_id = id;
    return true;
}

// An index outside the list, including one equal to its size, appends instead. In both cases the
// species gets a new id, whatever id it carried.
bool CDataEspeceListe::InsertAt(const CDataEspece& espece, int index, int& id) {
    if (index < 0 || index >= GetSize()) {
        // Add writes the new id into its argument, and espece is const, so a local copy takes it.
        CDataEspece copie(espece);
        return Add(copie, id, true);
    }
    if (!prendreId(id)) return false;
    m_especes.insert(m_especes.begin() + index, std::make_unique<CDataEspece>(espece, id));
    return true;
}

// Takes ownership and leaves the id as the new species brings it, unlike Modify. The replaced
// object is destroyed, and a refused one is too.
void CDataEspeceListe::SetAt(int index, std::unique_ptr<CDataEspece> espece) {
    if (!espece || index < 0 || index >= GetSize()) return;
    m_especes[static_cast<std::size_t>(index)] = std::move(espece);
}

void CDataEspeceListe::RemoveAt(int index) {
    if (index >= 0 && index < GetSize()) m_especes.erase(m_especes.begin() + index);
}

CDataEspece* CDataEspeceListe::GetById(int id) {
    return GetAt(GetIndexById(id));
}

const CDataEspece* CDataEspeceListe::GetById(int id) const {
    return GetAt(GetIndexById(id));
}

// Returns the id of the first species in list order that has the formula, and puts the position
// within its family in index. Without a match the result is -1 and index is not written.
int CDataEspeceListe::FindByFormule(const std::string& formule, int& index) const {
    for (const auto& espece : m_especes) {
        int trouve = -1;
        // The loop does not stop at a match, so the highest position wins: a formula found at 1
        // and 3 gives 3.
        for (int i = 0; i < CDataEspece::kNbFormules; ++i)
            if (espece->GetFormuleAt(i) == formule) trouve = i;
        if (trouve >= 0) {
            index = trouve;
            return espece->m_id;
        }
    }
    return -1;
}

CDataEspece* CDataEspeceListe::GetAt(int index) {
    return index >= 0 && index < GetSize() ? m_especes[static_cast<std::size_t>(index)].get() : nullptr;
}

const CDataEspece* CDataEspeceListe::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? m_especes[static_cast<std::size_t>(index)].get() : nullptr;
}

std::string CDataEspeceListe::GetFormuleAt(int index, int i) const {
    const CDataEspece* espece = GetAt(index);
    return espece ? espece->GetFormuleAt(i) : std::string();
}

std::string CDataEspeceListe::GetFormuleEspeceAt(int index) const {
    const CDataEspece* espece = GetAt(index);
    return espece ? espece->GetFormule() : std::string();
}

// A bad index gives 0, which IdsValides also accepts as an id; GetAt tells the two cases apart.
int CDataEspeceListe::GetIdAt(int index) const {
    const CDataEspece* espece = GetAt(index);
    return espece ? espece->m_id : 0;
}

int CDataEspeceListe::GetIndexById(int id) const {
    for (std::size_t i = 0; i < m_especes.size(); ++i)
        if (m_especes[i]->m_id == id) return static_cast<int>(i);
    return -1;
}

// With partenaire, the base and acid natures of a pair bring each other in, whichever of the two
// is asked for. The single pass over the list keeps its order, so the two natures come out mixed.
CDataEspeceListe CDataEspeceListe::GetByNature(int nature, bool partenaire) const {
    int autre = nature;
    if (partenaire) {
        switch (nature) {
        case kNatureBase:
            autre = kNatureBaseAcide;
            break;
        case kNatureBaseAcide:
            autre = kNatureBase;
            break;
        case kNatureAcideLewis:
            autre = kNatureAcideLewisAcide;
            break;
        case kNatureAcideLewisAcide:
            autre = kNatureAcideLewis;
            break;
        // Other natures have no partner: autre still equals nature and the filter below reduces to
        // one value.
        default:
            break;
        }
    }
    CDataEspeceListe liste;
    for (const auto& espece : m_especes)
        if (espece->m_nature == nature || espece->m_nature == autre) liste.ajouterCopie(*espece);
    return liste;
}

CDataEspeceListe CDataEspeceListe::GetBases() const {
    return GetByNature(kNatureBase, true);
}

CDataEspeceListe CDataEspeceListe::GetGaz() const {
    CDataEspeceListe liste;
    for (const auto& espece : m_especes)
        if (espece->m_etat == kEtatGaz) liste.ajouterCopie(*espece);
    return liste;
}

// ordre 0 keeps the list order, a positive value sorts by rising degree and a negative one by
// falling degree.
CDataEspeceListe CDataEspeceListe::GetBySysteme(int idSysteme, int ordre) const {
    CDataEspeceListe systeme;
    for (const auto& espece : m_especes)
        if (espece->m_refRedox == idSysteme) systeme.ajouterCopie(*espece);
    if (ordre == 0) return systeme;
    CDataEspeceListe triee;
    // One pass per whole degree of the range, so degrees 7, 2, 4 come out as 2, 4, 7 when rising,
    // and species of equal degree keep their list order. A fractional degree equals none of these
    // values and appears with ordre 0 alone.
    for (int k = 0; k <= kDegreMax - kDegreMin; ++k) {
        const int degre = ordre > 0 ? kDegreMin + k : kDegreMax - k;
        for (const auto& espece : systeme.m_especes)
            if (espece->m_degre == static_cast<double>(degre)) triee.ajouterCopie(*espece);
    }
    return triee;
}

void CDataEspeceListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        WriteObjets(ar, m_especes);
        ar << std::int32_t{m_nextId};
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    ListeObjets<CDataEspece> especes = ReadObjets<CDataEspece>(ar, kMaxElementsListe);
    std::int32_t suivant = 0;
    ar >> suivant;
    // Both members change after all reads are done, so an exception from the archive leaves the
    // list and its counter as they were.
    m_especes = std::move(especes);
    // The stored counter is combined with the ids just read instead of being taken over as it is.
    m_nextId = CompteurApres(m_especes, suivant, [](const CDataEspece& e) { return e.m_id; });
}

// Checks the whole list by the rule FillFromBase applies to rows: ids in range and without
// duplicates. It is useful after Add without a new id or SetAt, which accept the species' own id.
// An empty list passes.
bool CDataEspeceListe::IdsValides() const {
    std::set<int> ids;
    for (const auto& espece : m_especes)
        if (espece->m_id < 0 || espece->m_id >= kIdLimite || !ids.insert(espece->m_id).second) return false;
    return true;
}
