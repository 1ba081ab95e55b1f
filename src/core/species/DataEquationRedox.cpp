/*
 * Holds redox half-equations and the list that owns them, built from a database row, from the
 * species editor's input or from an archive. The id ties both classes together: it packs the ids
 * of the two species, so states and searches by degree unpack it and look the species up, while
 * formulas and coefficients are stored copies. The editor's constructor gathers formulas and
 * degrees first, then passes them to the balancing, whose coefficients GetTexteEquation later
 * turns into text. In the list, a search by id goes through GetIndexById and GetAt, so an unknown
 * id becomes index -1 and then null.
 */
#include "core/species/DataEquationRedox.h"

#include "core/platform/Archive.h"
#include "core/platform/Exceptions.h"
#include "core/species/ColonneReelle.h"
#include "core/species/DataEspece.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/LectureTable.h"
#include "core/species/RecordDataEquationRedox.h"
#include "core/species/SorvekDataBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The schema number 1 given here is separate from kVersion, which Serialize writes itself at the
// head of the equation's fields.
IMPLEMENT_SERIAL(CDataEquationRedox, CObject, 1)
IMPLEMENT_SERIAL(CDataEquationRedoxListe, CObject, 1)

namespace {

// The result can still be null when the application has no database either, so callers test it
// again.
const CSorvekDataBase* baseOuApplication(const CSorvekDataBase* base) {
    return base ? base : GetSorvekDataBase();
}

const CDataEspece* espece(const CSorvekDataBase* base, int id) {
    base = baseOuApplication(base);
    return base ? base->GetEspeceListe()->GetById(id) : nullptr;
}

// A missing species counts as dissolved.
int etatEspece(const CSorvekDataBase* base, int id) {
    const CDataEspece* e = espece(base, id);
    return e ? e->m_etat : kEtatSolution;
}

// A gas counts as being in solution here: the test is true for solids and liquids alone.
bool horsSolution(int etat) {
    return etat == kEtatSolide || etat == kEtatLiquide;
}

// Cuts the degree toward zero, so 2.5 gives 2 and -2.5 gives -2. A missing species, a magnitude of
// 1000 or more, or a NaN (which fails the comparison) gives 0, which keeps the cast to int within
// range.
int degreEntier(const CDataEspece* e) {
    const double degre = e ? std::trunc(e->m_degre) : 0.0;
    return std::fabs(degre) < 1000.0 ? static_cast<int>(degre) : 0;
}

// One signed term of the equation text; the sign of the coefficient decides on which side of the
// electrons it is written.
struct Terme {
    int coefficient;
    std::string texte;
};

// Exclusive bound on species ids. Reductant 25 with oxidant 24 makes 25024, which splits back into
// 25 and 24; an oxidant id of 1000 would spill into the reductant's part.
constexpr int kIdEspeceLimite = 1000;

} // namespace

// The new id also changes what GetIdOx and GetIdRed return, while formulas, coefficients and
// potentials stay those of the source.
CDataEquationRedox::CDataEquationRedox(const CDataEquationRedox& other, int id) : CDataEquationRedox(other) {
    m_id = id;
}

// Takes the coefficients as the table gives them, without balancing, and leaves m_texteEquation
// empty. m_j0 is copied as a logarithm already, unlike the i0 of the editor's constructor.
CDataEquationRedox::CDataEquationRedox(const LigneEquationRedox& ligne)
    : m_id(ligne.m_redId * 1000 + ligne.m_oxId), m_refRedoxId(ligne.m_refRedoxId), m_idAutre(ligne.m_idAutre),
      m_E0(ValeurColonnePotentiel(ligne.m_E0)), m_formuleOx(ligne.m_formuleOx), m_formuleRed(ligne.m_formuleRed),
      m_formuleAutre(ligne.m_formuleAutre), m_nNernst(ligne.m_nNernst), m_coeffOx(ligne.m_coeffOx),
      m_coeffRed(ligne.m_coeffRed), m_coeffH(ligne.m_coeffH), m_coeffH2O(ligne.m_coeffH2O),
      m_coeffH2(ligne.m_coeffH2), m_coeffO2(ligne.m_coeffO2), m_coeffAutre(ligne.m_coeffAutre),
      m_fAutoRedox(ligne.m_fAutoRedox), m_fDataCinRedox(ligne.m_fDataCinRedox),
      m_j0(ValeurColonneSimple(ligne.m_j0)), m_diffusionOx(ValeurColonneSimple(ligne.m_diffusionOx)),
      m_diffusionRed(ValeurColonneSimple(ligne.m_diffusionRed)),
      m_diffusionAutre(ValeurColonneSimple(ligne.m_diffusionAutre)),
      m_alpha(ValeurColonneSimple(ligne.m_alpha)),
      m_intensiteFlade(ValeurColonneSimple(ligne.m_intensiteFlade)),
      m_potentielFlade(ValeurColonneSimple(ligne.m_potentielFlade)), m_param(2) {}

CDataEquationRedox::CDataEquationRedox(int refRedoxID, int idOx, int idRed, int idAutre,
                                       const std::string& texte, double E0, int fAutoRedox, int fDataCinRedox,
                                       double i0, double D, double alpha, const CSorvekDataBase* base)
    : m_id(idRed * 1000 + idOx), m_refRedoxId(refRedoxID), m_idAutre(idAutre), m_texteEquation(texte) {
    base = baseOuApplication(base);
    const CDataEspece* oxydant = espece(base, idOx);
    const CDataEspece* reducteur = espece(base, idRed);
    // An id below 1 stands for no third species, so no lookup is made and its formula stays empty.
    const CDataEspece* autre = idAutre >= 1 ? espece(base, idAutre) : nullptr;
    m_formuleOx = oxydant ? oxydant->GetFormule() : std::string();
    m_formuleRed = reducteur ? reducteur->GetFormule() : std::string();
    m_formuleAutre = autre ? autre->GetFormule() : std::string();
    const std::string symbole =
        base ? base->GetSystemeRedoxListe()->GetSymboleById(refRedoxID) : std::string();
    // The formulas and degrees must be set before this call, since the balancing works from them.
    // The coefficients, the electron count and the text are handed over to be filled in.
    BalanceDemiEquation(m_formuleOx, m_formuleRed, m_formuleAutre, symbole, degreEntier(oxydant),
                        degreEntier(reducteur), m_coeffOx, m_coeffRed, m_coeffAutre, m_nNernst, m_coeffH,
                        m_coeffH2, m_coeffO2, m_coeffH2O, m_texteEquation);
    m_E0 = E0;
    // Keeps the low byte of the flag: 1 stays 1, 256 becomes 0 and -1 becomes 255.
    m_fAutoRedox = fAutoRedox & 0xFF;
    m_fDataCinRedox = fDataCinRedox & 0xFF;
    // The logarithm exists for positive currents only, hence the test: 0.001 A/cm2 gives -3.
    m_j0 = i0 > 0.0 ? std::log10(i0) : 0.0;
    m_diffusionOx = D;
    m_diffusionRed = D;
    m_diffusionAutre = D;
    m_alpha = alpha;
}

// Rebuilds the text from the coefficients and formulas and does not read m_texteEquation, so it
// also works for equations that came from the table. A coefficient of 1 is left implicit and a
// zero term is not written.
std::string CDataEquationRedox::GetTexteEquation() const {
    // The order of this array is the order of the terms on both sides. The fixed names carry a
    // leading space to separate them from their number; the third species' formula is appended as
    // it is.
    const Terme termes[] = {{m_coeffH, " H+"},
                            {m_coeffH2O, " H2O"},
                            {m_coeffO2, " O2"},
                            {m_coeffH2, " H2"},
                            {m_coeffAutre, m_formuleAutre}};
    std::string texte = m_coeffOx > 1 ? std::to_string(m_coeffOx) : std::string();
    texte += m_formuleOx;
    // Negative coefficients belong to the oxidant's side and are written with their sign removed:
    // -8 for H+ gives " + 8 H+".
    for (const Terme& t : termes)
        if (t.coefficient < 0)
            texte += " + " + (t.coefficient < -1 ? std::to_string(-t.coefficient) : "") + t.texte;
    texte += " + ";
    if (m_nNernst > 1) texte += std::to_string(m_nNernst);
    texte += " e- == ";
    if (m_coeffRed > 1) texte += std::to_string(m_coeffRed);
    texte += m_formuleRed;
    // Positive coefficients go after the reductant: 4 for H2O gives " + 4 H2O". The strict
    // comparisons here and above keep a term from showing on both sides.
    for (const Terme& t : termes)
        if (t.coefficient > 0)
            texte += " + " + (t.coefficient > 1 ? std::to_string(t.coefficient) : "") + t.texte;
    return texte;
}

int CDataEquationRedox::GetEtatOx(const CSorvekDataBase* base) const {
    return etatEspece(base, GetIdOx());
}

int CDataEquationRedox::GetEtatRed(const CSorvekDataBase* base) const {
    return etatEspece(base, GetIdRed());
}

// An absent third species is reported as solid, so IsAutreHorsSolution is true for it and it is
// not taken for a dissolved one.
int CDataEquationRedox::GetEtatAutre(const CSorvekDataBase* base) const {
    return m_idAutre < 1 ? kEtatSolide : etatEspece(base, m_idAutre);
}

bool CDataEquationRedox::IsOxHorsSolution(const CSorvekDataBase* base) const {
    return horsSolution(GetEtatOx(base));
}

bool CDataEquationRedox::IsRedHorsSolution(const CSorvekDataBase* base) const {
    return horsSolution(GetEtatRed(base));
}

bool CDataEquationRedox::IsAutreHorsSolution(const CSorvekDataBase* base) const {
    return horsSolution(GetEtatAutre(base));
}

// Writing and reading must list the fields in the same order, as the archive holds bare values
// without names. m_diffusionAutre comes last because it exists from version 2 on, which leaves the
// first part common to both versions.
void CDataEquationRedox::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The int32_t conversions fix the width of the stored integers.
        ar << std::int32_t{kVersion} << std::int32_t{m_id} << std::int32_t{m_refRedoxId}
           << std::int32_t{m_idAutre} << m_E0 << std::int32_t{m_nNernst} << m_formuleOx << m_formuleRed
           << m_formuleAutre << m_texteEquation << std::int32_t{m_coeffOx} << std::int32_t{m_coeffRed}
           << std::int32_t{m_coeffH} << std::int32_t{m_coeffH2} << std::int32_t{m_coeffO2}
           << std::int32_t{m_coeffH2O} << std::int32_t{m_coeffAutre} << std::int32_t{m_fAutoRedox}
           << std::int32_t{m_fDataCinRedox} << m_j0 << m_diffusionOx << m_diffusionRed << m_alpha
           << m_intensiteFlade << m_potentielFlade << std::int32_t{m_param} << m_diffusionAutre;
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    if (version != 1 && version != 2) ar.Fail(CArchiveException::Cause::badSchema, "CDataEquationRedox");
    ar >> m_id >> m_refRedoxId >> m_idAutre >> m_E0 >> m_nNernst >> m_formuleOx >> m_formuleRed >>
        m_formuleAutre >> m_texteEquation >> m_coeffOx >> m_coeffRed >> m_coeffH >> m_coeffH2 >> m_coeffO2 >>
        m_coeffH2O >> m_coeffAutre >> m_fAutoRedox >> m_fDataCinRedox >> m_j0 >> m_diffusionOx >>
        m_diffusionRed >> m_alpha >> m_intensiteFlade >> m_potentielFlade >> m_param;
    // Version 1 ends before this field. The 0.0 put in its place means no diffusion limit, as a
    // value that is not positive does.
    if (version >= 2)
        ar >> m_diffusionAutre;
    else
        m_diffusionAutre = 0.0;
}

// The elements are held by unique_ptr, so the vector cannot be copied directly; CopieObjets makes
// the second set of objects.
CDataEquationRedoxListe::CDataEquationRedoxListe(const CDataEquationRedoxListe& other)
    : CObject(other), m_equations(CopieObjets(other.m_equations)) {}

CDataEquationRedoxListe& CDataEquationRedoxListe::operator=(const CDataEquationRedoxListe& other) {
    if (this != &other) m_equations = CopieObjets(other.m_equations);
    return *this;
}

// The old equations go first, so a failed read does not bring them back. The row function refuses
// a bad row by throwing, and the message names both ids.
bool CDataEquationRedoxListe::FillFromBase(CDaoDatabase* database, std::string* erreur) {
    m_equations.clear();
    return LireTable<CRecordDataEquationRedox>(
        database, m_equations, erreur, [](const CRecordDataEquationRedox& rs) {
            // Both ids must fit in three digits, otherwise the packed id could not be split back
            // into them.
            const auto valide = [](int id) { return id >= 0 && id < kIdEspeceLimite; };
            if (!valide(rs.m_redId) || !valide(rs.m_oxId))
                throw CDaoException(-1, "Numéro d'espèce invalide : " + std::to_string(rs.m_redId) + ", " +
                                            std::to_string(rs.m_oxId));
            return std::make_unique<CDataEquationRedox>(static_cast<const LigneEquationRedox&>(rs));
        });
}

// Takes ownership even when it returns -1, in which case the equation passed in is destroyed. On
// success the former object is destroyed, so pointers to it obtained from GetById or GetAt become
// invalid.
int CDataEquationRedoxListe::ReplaceById(std::unique_ptr<CDataEquationRedox> equation, int id) {
    const int index = GetIndexById(id);
    if (index < 0 || !equation) return -1;
    equation->m_id = id;
    m_equations[static_cast<std::size_t>(index)] = std::move(equation);
    return index;
}

// Assigns into the existing object, so pointers to it stay valid, unlike with the overload that
// takes a unique_ptr.
int CDataEquationRedoxListe::ReplaceById(const CDataEquationRedox& equation, int id) {
    const int index = GetIndexById(id);
    if (index < 0) return -1;
    CDataEquationRedox& cible = *m_equations[static_cast<std::size_t>(index)];
    if (&cible != &equation) cible = equation;
    // The assignment has just brought in the source's id; the requested one has to be put back.
    cible.m_id = id;
    return index;
}

CDataEquationRedox* CDataEquationRedoxListe::GetById(int id) {
    return GetAt(GetIndexById(id));
}

const CDataEquationRedox* CDataEquationRedoxListe::GetById(int id) const {
    return GetAt(GetIndexById(id));
}

// Looks up both species of each equation until one fits, and passes over an equation whose species
// are missing from the list.
int CDataEquationRedoxListe::GetIndexByDegres(int degreOx, int degreRed,
                                              const CDataEspeceListe* especes) const {
    if (!especes) {
        const CSorvekDataBase* base = GetSorvekDataBase();
        if (!base) return -1;
        especes = base->GetEspeceListe();
    }
    for (std::size_t i = 0; i < m_equations.size(); ++i) {
        const CDataEspece* oxydant = especes->GetById(m_equations[i]->GetIdOx());
        const CDataEspece* reducteur = especes->GetById(m_equations[i]->GetIdRed());
        // The comparison is exact on doubles, so a species with a degree of 2.5 matches no integer
        // request.
        if (oxydant && reducteur && oxydant->m_degre == static_cast<double>(degreOx) &&
            reducteur->m_degre == static_cast<double>(degreRed))
            return static_cast<int>(i);
    }
    return -1;
}

// trouve is needed to tell a real potential of 0 V from the 0.0 returned when nothing matches.
double CDataEquationRedoxListe::GetE0ByDegres(int degreOx, int degreRed, bool& trouve,
                                              const CDataEspeceListe* especes) const {
    const CDataEquationRedox* equation = GetAt(GetIndexByDegres(degreOx, degreRed, especes));
    trouve = equation != nullptr;
    return equation ? equation->m_E0 : 0.0;
}

// Matches the species as oxidant or reductant; an equation where it is only the third species is
// not selected. Changes to the returned copies do not reach this list.
CDataEquationRedoxListe CDataEquationRedoxListe::GetByEspece(int idEspece, int mode) const {
    CDataEquationRedoxListe liste;
    for (const auto& e : m_equations) {
        if (e->GetIdOx() != idEspece && e->GetIdRed() != idEspece) continue;
        if ((mode == 0 || mode == 1) && e->m_idAutre > 0) continue;
        liste.Add(std::make_unique<CDataEquationRedox>(*e));
    }
    return liste;
}

CDataEquationRedoxListe CDataEquationRedoxListe::GetBySysteme(int idSysteme, int mode) const {
    CDataEquationRedoxListe liste;
    for (const auto& e : m_equations) {
        if (e->m_refRedoxId != idSysteme) continue;
        if ((mode == 0 || mode == 1) && e->m_idAutre > 0) continue;
        liste.Add(std::make_unique<CDataEquationRedox>(*e));
    }
    return liste;
}

// With an index out of range the three outputs keep the values the caller gave them.
void CDataEquationRedoxListe::GetEquation(int index, std::string& texte, double& E0, int& fAutoRedox) const {
    const CDataEquationRedox* equation = GetAt(index);
    if (!equation) return;
    texte = equation->GetTexteEquation();
    E0 = equation->m_E0;
    fAutoRedox = equation->m_fAutoRedox;
}

// Changes the potential and the flag alone. The text that GetEquation returns is rebuilt from the
// coefficients, so it stays the same.
void CDataEquationRedoxListe::SetEquation(int index, const std::string&, double E0, int fAutoRedox) {
    CDataEquationRedox* equation = GetAt(index);
    if (!equation) return;
    equation->m_E0 = E0;
    equation->m_fAutoRedox = fAutoRedox;
}

// Linear search where the first match wins; Add does not compare ids, so uniqueness rests on the
// callers.
int CDataEquationRedoxListe::GetIndexById(int id) const {
    for (std::size_t i = 0; i < m_equations.size(); ++i)
        if (m_equations[i]->m_id == id) return static_cast<int>(i);
    return -1;
}

// Removes the first match, and the indexes of the equations after it drop by one.
bool CDataEquationRedoxListe::RemoveById(int id) {
    const int index = GetIndexById(id);
    if (index < 0) return false;
    m_equations.erase(m_equations.begin() + index);
    return true;
}

// Null is dropped because the loops over m_equations dereference the elements without testing
// them.
void CDataEquationRedoxListe::Add(std::unique_ptr<CDataEquationRedox> equation) {
    if (equation) m_equations.push_back(std::move(equation));
}

// The lower bound matters as much as the upper one: the -1 of a failed search arrives here and
// becomes null.
CDataEquationRedox* CDataEquationRedoxListe::GetAt(int index) {
    return index >= 0 && index < GetSize() ? m_equations[static_cast<std::size_t>(index)].get() : nullptr;
}

const CDataEquationRedox* CDataEquationRedoxListe::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? m_equations[static_cast<std::size_t>(index)].get() : nullptr;
}

void CDataEquationRedoxListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_equations);
        ar << std::int32_t{1};
        return;
    }
    // Reads into a local list and moves it in at the end, so an exception on the way leaves the
    // current equations in place.
    ListeObjets<CDataEquationRedox> equations = ReadObjets<CDataEquationRedox>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    // The trailing integer must be consumed even though its value is not used, otherwise the next
    // object in the archive would start four bytes too early.
    ar >> version;
    m_equations = std::move(equations);
}
