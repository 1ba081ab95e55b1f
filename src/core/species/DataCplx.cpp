/*
 * Turns stored cation-ligand pairs into formula text and keeps them in a list filled from a
 * database table or an archive. Both species ids are packed into one integer id, so a lookup by
 * pair becomes a linear search for that integer, and the index it yields goes through GetAt, which
 * maps -1 to null. A constant of exactly 0.0 means the reaction does not exist, and the queries,
 * counts and ranks rest on that test. Adding never looks for an existing id; a search returns the
 * first match.
 */
#include "core/species/DataCplx.h"

#include "core/platform/Archive.h"
#include "core/platform/Exceptions.h"
#include "core/species/ColonneReelle.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/LectureTable.h"
#include "core/species/RecordDataCplx2.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

IMPLEMENT_SERIAL(CDataCplx, CObject, 1)
IMPLEMENT_SERIAL(CDataCplxListe, CObject, 1)

namespace {

std::string sansCharge(std::string formule) {
    RemoveChargeFormule(formule);
    return formule;
}

// "(SO4)" is one group already: a second pair of brackets around it, as in "((SO4))2", is no formula.
bool estUnGroupe(const std::string& formule) {
    // The empty test must come first, since front() on an empty string is undefined.
    if (formule.empty() || (formule.front() != '(' && formule.front() != '[' && formule.front() != '{'))
        return false;
    int profondeur = 0;
    for (std::size_t i = 0; i < formule.size(); ++i) {
        const char c = formule[i];
        if (c == '(' || c == '[' || c == '{') {
            // Bracket kinds are counted together, not matched with each other.
            ++profondeur;
        } else if ((c == ')' || c == ']' || c == '}') && --profondeur == 0) {
            // The first return to depth 0 decides: "(NH3)" closes on its last character and is a
            // group, while "(NH3)(H2O)" closes at index 4 of 10 characters and is not.
            return i + 1 == formule.size();
        }
    }
    // Reached when the opening bracket is never closed.
    return false;
}

std::string enGroupe(const std::string& formule) {
    return estUnGroupe(formule) ? formule : "(" + formule + ")";
}

// A coefficient of 1 or less adds neither brackets nor number; with 3, "Ca" becomes "(Ca)3" and
// "(SO4)" becomes "(SO4)3".
std::string partiePrecipite(const std::string& formule, int coefficient) {
    return coefficient > 1 ? enGroupe(formule) + std::to_string(coefficient) : formule;
}

// The ligand id has only the last three digits of a composite id: cation 5 with ligand 1000 would
// give 6000, which reads back as cation 6 and ligand 0.
constexpr int kIdEspeceLimite = 1000;

// The hydroxide ion is stored as "HO-" (species 2); chemists write its group "OH".
constexpr int kIdHydroxyde = 2;

// The id is the composite one, from which the ligand part is taken. The charge goes first, because
// the comparison expects a bare "HO".
std::string ligandTexte(int id, const std::string& formule) {
    std::string ligand = sansCharge(formule);
    if (GetIdLigand(id) == kIdHydroxyde && ligand == "HO") ligand = "OH";
    return ligand;
}

} // namespace

CDataCplx::CDataCplx(const CDataCplx& other, int id) : CDataCplx(other) {
    m_id = id;
}

// Only the id changes: formulas, coefficients and constants stay those of the source, so the texts
// still show the source's species.
CDataCplx::CDataCplx(const CDataCplx& other, int idCation, int idLigand) : CDataCplx(other) {
    m_id = MakeIdCplx(idCation, idLigand);
}

CDataCplx::CDataCplx(const LigneDataCplx& ligne)
    : m_id(MakeIdCplx(ligne.m_cationId, ligne.m_ligandId)), m_formuleCation(ligne.m_formuleCation),
      m_formuleLigand(ligne.m_formuleLigand), m_coeffCationPcpt(ligne.m_coeffCationPcpt),
      m_coeffLigandPcpt(ligne.m_coeffLigandPcpt), m_pKs(ValeurColonneDouble(ligne.m_pKs)),
      m_autoPcpt(ligne.m_autoPcpt) {
    for (std::size_t i = 0; i < 6; ++i) {
        m_logBeta[i] = ValeurColonneSimple(ligne.m_logBeta[i]);
        m_autoCplx[i] = ligne.m_autoCplx[i];
    }
}

std::string CDataCplx::GetTexteCplx(int n) const {
    if (n == -1) return "(" + m_formuleCation + ")(" + m_formuleLigand + ")n";
    const std::string metal = sansCharge(m_formuleCation);
    const std::string ligand = ligandTexte(m_id, m_formuleLigand);
    // The total charge counts n + 1 ligands: Fe3+ with three C2O4 2- (n = 2) gives 3 + 3 x (-2) =
    // -3, hence the ending ")3-". A neutral complex gets no outer brackets.
    const int charge = GetChargeFormule(m_formuleCation) + (n + 1) * GetChargeFormule(m_formuleLigand);
    std::string texte = charge != 0 ? "(" + metal : metal;
    // Brackets depend on text length, not on the number of atoms: a repeated "F" stays bare, a
    // repeated "Cl" becomes "(Cl)". A single ligand (n = 0) is never bracketed here.
    texte += n > 0 && ligand.size() > 1 ? enGroupe(ligand) : ligand;
    if (n > 0) texte += std::to_string(n + 1);
    if (charge != 0) {
        texte += ")";
        // A charge of one unit shows its sign alone, as in ")+".
        if (std::abs(charge) != 1) texte += std::to_string(std::abs(charge));
        texte += charge > 0 ? "+" : "-";
    }
    return texte;
}

std::string CDataCplx::GetTextePcpt() const {
    return partiePrecipite(sansCharge(m_formuleCation), m_coeffCationPcpt) +
           partiePrecipite(ligandTexte(m_id, m_formuleLigand), m_coeffLigandPcpt) + "(s)";
}

bool CDataCplx::HasCplx() const {
    return std::any_of(m_logBeta.begin(), m_logBeta.end(), [](double b) { return b != 0.0; });
}

// Reading must follow the writing order field by field. The two arrays are stored without a count,
// so changing their size of six changes the format.
void CDataCplx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_id} << std::int32_t{m_coeffCationPcpt}
           << std::int32_t{m_coeffLigandPcpt} << m_pKs << std::int32_t{m_autoPcpt} << m_formuleCation
           << m_formuleLigand;
        for (double b : m_logBeta)
            ar << b;
        for (int a : m_autoCplx)
            ar << std::int32_t{a};
        return;
    }
    // Read to keep the stream aligned; the value selects no other layout.
    std::int32_t version = 0;
    ar >> version >> m_id >> m_coeffCationPcpt >> m_coeffLigandPcpt >> m_pKs >> m_autoPcpt >>
        m_formuleCation >> m_formuleLigand;
    for (double& b : m_logBeta)
        ar >> b;
    for (int& a : m_autoCplx)
        ar >> a;
}

CDataCplxListe::CDataCplxListe(const CDataCplxListe& other)
    : CObject(other), m_cplx(CopieObjets(other.m_cplx)) {}

CDataCplxListe& CDataCplxListe::operator=(const CDataCplxListe& other) {
    if (this != &other) m_cplx = CopieObjets(other.m_cplx);
    return *this;
}

bool CDataCplxListe::FillFromBase(CDaoDatabase* database, std::string* erreur) {
    m_cplx.clear();
    return LireTable<CRecordDataCplx2>(database, m_cplx, erreur, [](const CRecordDataCplx2& rs) {
        const auto valide = [](int id) { return id >= 0 && id < kIdEspeceLimite; };
        // Checked before the entry is built, because its constructor packs both ids into one and
        // an id out of range would then name another pair.
        if (!valide(rs.m_cationId) || !valide(rs.m_ligandId))
            throw CDaoException(-1, "Numéro d'espèce invalide : " + std::to_string(rs.m_cationId) + ", " +
                                        std::to_string(rs.m_ligandId));
        return std::make_unique<CDataCplx>(static_cast<const LigneDataCplx&>(rs));
    });
}

void CDataCplxListe::AddByIds(const CDataCplx& cplx, int idCation, int idLigand) {
    m_cplx.push_back(std::make_unique<CDataCplx>(cplx, idCation, idLigand));
}

void CDataCplxListe::AddById(const CDataCplx& cplx, int id) {
    m_cplx.push_back(std::make_unique<CDataCplx>(cplx, id));
}

// A null pointer is dropped, because the loops over the list dereference entries without a test.
void CDataCplxListe::Append(std::unique_ptr<CDataCplx> cplx) {
    if (cplx) m_cplx.push_back(std::move(cplx));
}

int CDataCplxListe::ReplaceByIds(std::unique_ptr<CDataCplx> cplx, int idCation, int idLigand) {
    return ReplaceById(std::move(cplx), MakeIdCplx(idCation, idLigand));
}

// Takes ownership even when it returns -1, so the passed entry is then destroyed. On success the
// former entry is destroyed, and pointers to it obtained from GetById or GetByCation dangle.
int CDataCplxListe::ReplaceById(std::unique_ptr<CDataCplx> cplx, int id) {
    const int index = GetIndexById(id);
    if (index < 0 || !cplx) return -1;
    cplx->m_id = id;
    m_cplx[static_cast<std::size_t>(index)] = std::move(cplx);
    return index;
}

int CDataCplxListe::ReplaceById(const CDataCplx& cplx, int id) {
    const int index = GetIndexById(id);
    if (index < 0) return -1;
    // Copies into the existing object instead of swapping it, so pointers to that entry stay
    // valid.
    CDataCplx& cible = *m_cplx[static_cast<std::size_t>(index)];
    if (&cible != &cplx) cible = cplx;
    // The assignment also copied the source's id, so the searched id is put back.
    cible.m_id = id;
    return index;
}

CDataCplx* CDataCplxListe::GetByIds(int a, int b, bool exact) {
    CDataCplx* cplx = GetById(MakeIdCplx(a, b));
    return cplx || exact ? cplx : GetById(MakeIdCplx(b, a));
}

const CDataCplx* CDataCplxListe::GetByIds(int a, int b, bool exact) const {
    const CDataCplx* cplx = GetById(MakeIdCplx(a, b));
    return cplx || exact ? cplx : GetById(MakeIdCplx(b, a));
}

CDataCplx* CDataCplxListe::GetById(int id) {
    return GetAt(GetIndexById(id));
}

const CDataCplx* CDataCplxListe::GetById(int id) const {
    return GetAt(GetIndexById(id));
}

bool CDataCplxListe::HasReaction(int a, int b, bool exact) const {
    return HasPcptPair(a, b, exact) || HasCplxPair(a, b, exact);
}

bool CDataCplxListe::HasCplxPair(int a, int b, bool exact) const {
    const CDataCplx* direct = GetById(MakeIdCplx(a, b));
    // An existing direct pair settles the answer: if 6008 holds only a pKs, asking for 6 and 8
    // gives false even when 8006 has constants.
    if (direct) return direct->HasCplx();
    if (exact) return false;
    const CDataCplx* inverse = GetById(MakeIdCplx(b, a));
    return inverse && inverse->HasCplx();
}

bool CDataCplxListe::HasPcptPair(int a, int b, bool exact) const {
    const CDataCplx* direct = GetById(MakeIdCplx(a, b));
    if (direct) return direct->HasPcpt();
    if (exact) return false;
    const CDataCplx* inverse = GetById(MakeIdCplx(b, a));
    return inverse && inverse->HasPcpt();
}

// The pointers survive additions to the list, since each object is allocated on its own, but not
// the removal or pointer replacement of their entry.
std::vector<CDataCplx*> CDataCplxListe::GetByCation(int idEspece) {
    std::vector<CDataCplx*> vue;
    for (auto& c : m_cplx)
        if (IsCationOf(c->m_id, idEspece)) vue.push_back(c.get());
    return vue;
}

std::vector<CDataCplx*> CDataCplxListe::GetByLigand(int idEspece) {
    std::vector<CDataCplx*> vue;
    for (auto& c : m_cplx)
        if (IsLigandOf(c->m_id, idEspece)) vue.push_back(c.get());
    return vue;
}

int CDataCplxListe::CountPcpt() const {
    return static_cast<int>(
        std::count_if(m_cplx.begin(), m_cplx.end(), [](const auto& c) { return c->HasPcpt(); }));
}

int CDataCplxListe::CountCplx() const {
    return static_cast<int>(
        std::count_if(m_cplx.begin(), m_cplx.end(), [](const auto& c) { return c->HasCplx(); }));
}

void CDataCplxListe::GetPcpt(int index, std::string& texte, double& pKs, int& autoPcpt) const {
    const CDataCplx* cplx = GetAt(index);
    // With an index out of range the output arguments keep the caller's values.
    if (!cplx) return;
    texte = cplx->GetTextePcpt();
    pKs = cplx->m_pKs;
    autoPcpt = cplx->m_autoPcpt;
}

// The text is ignored, as it is always rebuilt from the formulas. A pKs of 0.0 removes the
// precipitate and so shifts the ranks used by GetIndexPcpt.
void CDataCplxListe::SetPcpt(int index, const std::string&, double pKs, int autoPcpt) {
    CDataCplx* cplx = GetAt(index);
    if (!cplx) return;
    cplx->m_pKs = pKs;
    cplx->m_autoPcpt = autoPcpt;
}

void CDataCplxListe::GetCplx(int index, std::string& texte, std::array<double, 6>& logBeta,
                             std::array<int, 6>& autoCplx) const {
    const CDataCplx* cplx = GetAt(index);
    if (!cplx) return;
    texte = cplx->GetTexteCplx(-1);
    logBeta = cplx->m_logBeta;
    autoCplx = cplx->m_autoCplx;
}

// Six zero constants make HasCplx false, which takes the entry out of CountCplx and GetIndexCplx.
void CDataCplxListe::SetCplx(int index, const std::string&, const std::array<double, 6>& logBeta,
                             const std::array<int, 6>& autoCplx) {
    CDataCplx* cplx = GetAt(index);
    if (!cplx) return;
    cplx->m_logBeta = logBeta;
    cplx->m_autoCplx = autoCplx;
}

int CDataCplxListe::GetIndexPcpt(int n) const {
    int rang = 0;
    for (std::size_t i = 0; i < m_cplx.size(); ++i)
        if (m_cplx[i]->HasPcpt() && rang++ == n) return static_cast<int>(i);
    return -1;
}

int CDataCplxListe::GetIndexCplx(int n) const {
    int rang = 0;
    for (std::size_t i = 0; i < m_cplx.size(); ++i)
        if (m_cplx[i]->HasCplx() && rang++ == n) return static_cast<int>(i);
    return -1;
}

int CDataCplxListe::GetIndexById(int id) const {
    for (std::size_t i = 0; i < m_cplx.size(); ++i)
        if (m_cplx[i]->m_id == id) return static_cast<int>(i);
    return -1;
}

CDataCplx* CDataCplxListe::GetAt(int index) {
    return index >= 0 && index < GetSize() ? m_cplx[static_cast<std::size_t>(index)].get() : nullptr;
}

const CDataCplx* CDataCplxListe::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? m_cplx[static_cast<std::size_t>(index)].get() : nullptr;
}

void CDataCplxListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_cplx);
        ar << std::int32_t{1};
        return;
    }
    // Loaded into a local list and moved in at the end, so a read that throws leaves the current
    // entries untouched.
    ListeObjets<CDataCplx> entrees = ReadObjets<CDataCplx>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    ar >> version;
    m_cplx = std::move(entrees);
}
