/*
 * Turns the species, complexes and redox equations of one system into the chemical forms present
 * at each oxidation degree, then has CalculerFrontieres work on them. ListesSysteme draws the
 * three lists from the base, Calculer stores them with the options and fills one CDataDegre per
 * species through construireFormes, and Recalculer repeats this on the stored lists. The selection
 * mask is read by position, so it depends on the order of m_especes. Atom counts and balanced
 * half-equations are memoised, since the same ones can be asked for again.
 */
#include "core/studies/solutions/PotpH.h"

#include "core/platform/Archive.h"
#include "core/platform/ArchiveArrays.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CPotpH, CObject, 1)

namespace {

constexpr std::size_t kMaxDegres = 1000;

template <class Liste> Liste lireListe(CArchive& ar) {
    auto liste = ar.ReadObjectAs<Liste>();
    // Fail has to leave the function, since the pointer is dereferenced next.
    if (!liste) ar.Fail(CArchiveException::Cause::badIndex, "CPotpH");
    return std::move(*liste);
}

} // namespace

// The degrees are cloned object by object. The memo tables and m_nomsAffiches are not taken over
// from the source.
CPotpH::CPotpH(const CPotpH& other)
    : CObject(other), m_nbDismutations(other.m_nbDismutations), m_C(other.m_C), m_idSysteme(other.m_idSysteme),
      m_abscisse(other.m_abscisse), m_chrome(other.m_chrome), m_nom(other.m_nom), m_reserve(other.m_reserve),
      m_masque(other.m_masque), m_pente(other.m_pente), m_convention(other.m_convention),
      m_degres(CopieObjets(other.m_degres)), m_equations(other.m_equations), m_especes(other.m_especes),
      m_complexes(other.m_complexes) {}

CPotpH& CPotpH::operator=(const CPotpH& other) {
    if (this != &other) {
        // All copying happens here, before the first member changes, so an exception while copying
        // leaves this object as it was. The memo tables stay valid and are kept, because their
        // keys hold every input of the stored result; m_nomsAffiches belongs to the old contents
        // and is emptied.
        CPotpH copie(other);
        m_nbDismutations = copie.m_nbDismutations;
        m_C = copie.m_C;
        m_idSysteme = copie.m_idSysteme;
        m_abscisse = copie.m_abscisse;
        m_chrome = copie.m_chrome;
        m_nom = std::move(copie.m_nom);
        m_reserve = copie.m_reserve;
        m_masque = std::move(copie.m_masque);
        m_pente = copie.m_pente;
        m_convention = copie.m_convention;
        m_degres = std::move(copie.m_degres);
        m_equations = std::move(copie.m_equations);
        m_especes = std::move(copie.m_especes);
        m_complexes = std::move(copie.m_complexes);
        m_nomsAffiches.clear();
    }
    return *this;
}

// The empty mask selects every species; 0 is the convention of equal atomic concentrations.
CPotpH::CPotpH(int abscisse, int idSysteme, double C) : CPotpH(abscisse, idSysteme, C, {}, 0.06, 0) {}

CPotpH::CPotpH(int abscisse, int idSysteme, double C, const std::vector<int>& masque, double pente,
               int convention) {
    CDataEspeceListe especes;
    CDataEquationRedoxListe equations;
    CDataCplxListe complexes;
    // Without a base the lists stay empty, and Calculer then succeeds with no degree at all.
    if (const CSorvekDataBase* base = GetSorvekDataBase())
        ListesSysteme(*base, idSysteme, abscisse, especes, equations, complexes);
    int nb = 0;
    Calculer(especes, complexes, equations, MasqueSurListe(masque, especes), C, convention, pente, idSysteme,
             abscisse, nb);
}

std::vector<int> CPotpH::MasqueSurListe(const std::vector<int>& masque, const CDataEspeceListe& especes) {
    // Collection rows written while the lists held the degrees -2 to 7 only have one entry per such species:
    // the species of the other degrees go in unselected, so that the row draws what it drew.
    constexpr double kAncienMin = -2.0;
    constexpr double kAncienMax = 7.0;
    auto ancienne = [&](const CDataEspece& e) { return e.m_degre >= kAncienMin && e.m_degre <= kAncienMax; };
    const auto anciennes = static_cast<std::size_t>(
        std::count_if(especes.begin(), especes.end(), [&](const auto& e) { return ancienne(*e); }));
    // Only a mask with exactly one entry per old-range species, in a list that also holds others,
    // is extended. Any other mask goes back unchanged, whatever its length.
    if (masque.empty() || masque.size() != anciennes ||
        anciennes == static_cast<std::size_t>(especes.GetSize()))
        return masque;
    // For degrees -3, 0 and 2 with the mask {1, 0}, the result is {0, 1, 0}: the species at -3
    // gets 0 and the other two take the old entries in order.
    std::vector<int> etendu;
    std::size_t k = 0;
    for (const auto& e : especes)
        etendu.push_back(ancienne(*e) ? masque[k++] : 0);
    return etendu;
}

void CPotpH::ListesSysteme(const CSorvekDataBase& base, int idSysteme, int abscisse, CDataEspeceListe& especes,
                           CDataEquationRedoxListe& equations, CDataCplxListe& complexes) {
    equations = base.GetEquationRedoxListe()->GetBySysteme(idSysteme, 1);
    especes = base.GetEspeceListe()->GetBySysteme(idSysteme, 1);
    // Keeps only the species that appear as oxidant or reductant of one of the system's equations.
    // Going backwards means RemoveAt does not shift the entries still to be visited.
    for (int i = especes.GetSize() - 1; i >= 0; --i) {
        const std::string propre = especes.GetAt(i)->GetFormule();
        bool garde = false;
        for (const auto& e : equations)
            if (e->m_formuleOx == propre || e->m_formuleRed == propre) garde = true;
        if (!garde) especes.RemoveAt(i);
    }
    // Runs after the filter, so complexes are looked up for the remaining species only. The list
    // receives copies, not the base's own objects.
    complexes.RemoveAll();
    for (const auto& espece : especes) {
        const CDataCplx* cplx = base.GetCplxListe()->GetByIds(espece->m_id, abscisse, false);
        if (cplx && (cplx->HasCplx() || cplx->HasPcpt())) complexes.Append(std::make_unique<CDataCplx>(*cplx));
    }
}

// One entry per species, in list order, for the two symbols that have a preset. Any other symbol
// gives an empty mask, which IsEspeceSelectionnee reads as everything selected.
std::vector<int> CPotpH::MasqueParDefaut(const std::string& symbole, const CDataEspeceListe& especes) {
    std::vector<int> masque;
    if (symbole == "S") {
        for (const auto& e : especes) {
            const std::string f = e->GetFormule();
            masque.push_back(f == "H2S" || f == "S" || f == "H2SO3" || f == "(HSO4)-" ? 1 : 0);
        }
    } else if (symbole == "Fe") {
        for (const auto& e : especes)
            masque.push_back(e->GetFormule().find("(CN)") == std::string::npos ? 1 : 0);
    }
    return masque;
}

// The slope, convention, lists and degrees are not touched here; Calculer replaces them.
void CPotpH::Reset() {
    m_C = 0.1;
    m_idSysteme = -1;
    m_abscisse = kEspeceHydroxyde;
    m_chrome = 0;
    m_nom.clear();
    m_reserve = -1;
    m_nbDismutations = 0;
    m_masque.clear();
}

// Moves k on at each call, so it must be called once, and only once, per species that uses a mask
// entry. A position outside the mask counts as selected: with {1, 0}, positions 0, 1 and 2 give
// true, false and true.
bool CPotpH::IsEspeceSelectionnee(int& k) const {
    const bool selectionnee = k < 0 || k >= static_cast<int>(m_masque.size()) || m_masque[static_cast<std::size_t>(k)] > 0;
    ++k;
    return selectionnee;
}

std::string CPotpH::GetSymbole() const {
    const CSorvekDataBase* base = GetSorvekDataBase();
    return base ? base->GetSystemeRedoxListe()->GetSymboleById(m_idSysteme) : std::string();
}

// Counts the atoms once per symbol and formula, then answers from m_atomes.
int CPotpH::nbAtomes(const std::string& symbole, const std::string& formule) const {
    const auto cle = std::make_pair(symbole, formule);
    if (const auto it = m_atomes.find(cle); it != m_atomes.end()) return it->second;
    return m_atomes.emplace(cle, GetNbAtomesElement(symbole, formule)).first->second;
}

const CPotpH::DemiEquation& CPotpH::demiEquation(const std::string& oxydant, const std::string& reducteur,
                                                 const std::string& symbole, const std::string* autre, int degreOx,
                                                 int degreRed) const {
    // The flag keeps a null autre apart from an empty text, as the two are balanced by different
    // functions. The outcome is stored whatever its value, so the same balance is never run twice
    // while the entry exists.
    CleDemiEquation cle{oxydant, reducteur, symbole, autre != nullptr, autre ? *autre : std::string(), degreOx,
                        degreRed};
    if (const auto it = m_demiEquations.find(cle); it != m_demiEquations.end()) return it->second;
    DemiEquation d;
    if (!autre)
        d.resultat = BalanceDemiEquationTexte(oxydant, reducteur, symbole, degreOx, degreRed, d.coeffOx, d.coeffRed,
                                              d.electrons, d.coeffH, d.coeffH2, d.coeffO2, d.coeffH2O, d.texte);
    else
        d.resultat = BalanceDemiEquationSimple(oxydant, reducteur, symbole, *autre, degreOx, degreRed, d.coeffOx,
                                               d.coeffRed, d.electrons, d.coeffAutre, d.texte);
    return m_demiEquations.emplace(std::move(cle), std::move(d)).first->second;
}

// Adds the forms of one species to D in a fixed order: rising ligand number on a pH diagram, where
// bound protons count as negative ligands, and falling ligand number for another ligand. An
// unselected species adds nothing.
void CPotpH::construireFormes(const CDataEspece& S, CDataDegre& D, const std::string& symbole, int& k) const {
    // A form's code is ten times the degree plus its ligand number, or plus 9 for the precipitate:
    // degree 3 gives 30 for the free form, 32 with two ligands and 39 for the solid.
    const int dizaine = static_cast<int>(10.0 * S.m_degre);
    auto libre = [&]() {
        CEspeceEpH f;
        f.m_formule = S.GetFormule();
        f.m_code = dizaine;
        f.m_nbAtomes = nbAtomes(symbole, f.m_formule);
        f.m_nbLigands = 0;
        f.m_etat = S.m_etat;
        f.m_K = 1.0;
        D.Add(f);
    };
    auto precipite = [&](const CDataCplx& c) {
        CEspeceEpH f;
        f.m_formule = c.GetTextePcpt();
        f.m_code = dizaine + 9;
        f.m_nbAtomes = c.m_coeffCationPcpt;
        f.m_nbLigands = c.m_coeffLigandPcpt;
        f.m_etat = 1;
        f.m_K = std::pow(10.0, c.m_pKs);
        D.Add(f);
    };
    auto complexe = [&](const CDataCplx& c, int n) {
        CEspeceEpH f;
        // Texts and constants are indexed from 0, so the complex with n ligands is at n - 1.
        f.m_formule = c.GetTexteCplx(n - 1);
        f.m_code = dizaine + n;
        f.m_nbAtomes = 1;
        f.m_nbLigands = n;
        f.m_etat = 0;
        f.m_K = std::pow(10.0, c.m_logBeta[static_cast<std::size_t>(n - 1)]);
        D.Add(f);
    };
    // b / a in integer division, when there is a precipitate.
    auto rapport = [](const CDataCplx& c) {
        // Three ligands for two cations give 1. The -1 matches no ligand number in the loops
        // below, so no precipitate is placed.
        return c.m_pKs > 0.0 && c.m_coeffCationPcpt != 0 ? c.m_coeffLigandPcpt / c.m_coeffCationPcpt : -1;
    };

    if (IsPH()) {
        // This one species, under a single mask entry, brings in both the dichromate with its two
        // chromium atoms and the chromate, which is the form with 0 ligands.
        if (S.m_id == kIdDichromate) {
            if (!IsEspeceSelectionnee(k)) return;
            CEspeceEpH dichromate;
            dichromate.m_formule = "(Cr2O7)2-";
            dichromate.m_code = 32;
            dichromate.m_nbAtomes = 2;
            dichromate.m_nbLigands = -2;
            dichromate.m_K = 1.0 / 3e-15;
            D.Add(dichromate);
            CEspeceEpH chromate;
            chromate.m_formule = "(CrO4)2-";
            chromate.m_code = 33;
            chromate.m_nbAtomes = 1;
            chromate.m_nbLigands = 0;
            D.Add(chromate);
            return;
        }
        // Chromate comes in through the branch above. Returning before the mask test leaves k
        // unmoved, so the next species reads the entry at this position.
        if (S.m_id == kIdChromate) return;
        if (!IsEspeceSelectionnee(k)) return;
        const int n = S.m_nbHMax;
        if (n > 0) {
            for (int j = n; j >= 0; --j) {
                // P adds the last j pKa values, the cost of going from the bare form to j protons.
                // Subtracting 14 per proton rewrites the constant in terms of hydroxide. With pKa
                // 7 and 13, j = 2 gives 10^(20 - 28) = 1e-8, j = 1 gives 10^(13 - 14) = 0.1 and j
                // = 0 gives 1.
                double P = 0.0;
                for (int a = n - j + 1; a <= n; ++a)
                    P += S.m_pKa[static_cast<std::size_t>(a - 1)];
                CEspeceEpH f;
                f.m_formule = S.GetFormuleAt(j);
                f.m_code = static_cast<int>(10.0 * S.m_degre + j);
                f.m_nbAtomes = nbAtomes(symbole, f.m_formule);
                f.m_nbLigands = -j;
                f.m_etat = 0;
                f.m_K = std::pow(10.0, P - 14.0 * j);
                D.Add(f);
            }
            // A species with acid forms gets no hydroxide complexes.
            return;
        }
        libre();
        const CDataCplx* c = m_complexes.GetByIds(S.m_id, kEspeceHydroxyde, true);
        if (!c) return;
        const int ratio = rapport(*c);
        bool place = false;
        for (int j = 1; j <= 6; ++j) {
            // The precipitate goes just before the complex with the same ligand ratio: for a ratio
            // of 3 the order is free form, 1, 2, precipitate, 3 and up.
            if (j == ratio && !place) {
                precipite(*c);
                place = true;
            }
            if (c->m_logBeta[static_cast<std::size_t>(j - 1)] > 0.0) complexe(*c, j);
        }
        return;
    }

    if (!IsEspeceSelectionnee(k)) return;
    if (const CDataCplx* c = m_complexes.GetByIds(S.m_id, m_abscisse, false)) {
        const int ratio = rapport(*c);
        bool place = false;
        for (int j = 6; j >= 1; --j) {
            // Going down, the precipitate comes before the first complex whose ligand number does
            // not exceed the ratio: 6, 5, 4, precipitate, 3, 2, 1 for a ratio of 3. A ratio above
            // 6 puts it first.
            if (j <= ratio && !place) {
                precipite(*c);
                place = true;
            }
            // Unlike the pH branch, this one also accepts negative constants; only a value within
            // 1e-6 of zero means no complex.
            if (std::fabs(c->m_logBeta[static_cast<std::size_t>(j - 1)]) > 1e-6) complexe(*c, j);
        }
    }
    libre();
}

bool CPotpH::Calculer(const CDataEspeceListe& especes, const CDataCplxListe& complexes,
                      const CDataEquationRedoxListe& equations, const std::vector<int>& masque, double C,
                      int convention, double pente, int idSysteme, int abscisse, int& nbDismutations) {
    // The lists may be the system's own: they are copied before anything changes.
    CDataEspeceListe copieEspeces(especes);
    CDataCplxListe copieComplexes(complexes);
    CDataEquationRedoxListe copieEquations(equations);
    const std::vector<int> copieMasque(masque);

    m_degres.clear();
    m_C = C;
    m_convention = convention;
    m_pente = pente;
    m_idSysteme = idSysteme;
    m_abscisse = abscisse;
    m_chrome = 0;
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CSystemeRedox* systeme = base ? base->GetSystemeRedoxListe()->GetById(idSysteme) : nullptr;
    m_nom = systeme ? systeme->m_nom : std::string();
    m_masque = copieMasque;
    m_especes = std::move(copieEspeces);
    m_complexes = std::move(copieComplexes);
    m_equations = std::move(copieEquations);
    m_nbDismutations = 0;
    nbDismutations = 0;
    // Nothing to draw counts as success, and is decided before the concentration is checked.
    if (m_especes.IsEmpty() || m_equations.GetSize() == 0) return true;

    const std::string symbole = systeme ? systeme->m_symbole : std::string();
    if (symbole == "Cr") m_chrome = 1;
    // Written as a negation so that NaN is refused too. The inputs are already stored and the
    // degrees already emptied at this point.
    if (!(C > 0.0) || !std::isfinite(C)) return false;

    // One counter runs through all the species, which keeps the mask aligned with the list.
    int k = 0;
    for (const auto& espece : m_especes) {
        auto degre = std::make_unique<CDataDegre>();
        degre->m_degre = espece->m_degre;
        construireFormes(*espece, *degre, symbole, k);
        // A species that is unselected or skipped leaves no empty degree behind.
        if (degre->GetSize() > 0) m_degres.push_back(std::move(degre));
    }
    const bool ok = CalculerFrontieres();
    nbDismutations = m_nbDismutations;
    return ok;
}

bool CPotpH::Recalculer() {
    int nb = 0;
    // Passing the object's own lists is possible because Calculer copies them before it clears or
    // replaces anything. The count stays available in m_nbDismutations.
    return Calculer(m_especes, m_complexes, m_equations, m_masque, m_C, m_convention, m_pente, m_idSysteme,
                    m_abscisse, nb);
}

void CPotpH::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The degrees come before the version number, so their layout cannot depend on it.
        WriteObjets(ar, m_degres);
        ar << std::int32_t{2} << m_C << m_pente << std::int32_t{m_convention} << std::int32_t{m_idSysteme}
           << std::int32_t{m_abscisse} << std::int32_t{m_chrome} << std::int32_t{m_chrome} << m_nom
           << std::int32_t{m_reserve};
        ar.WriteObject(&m_equations);
        ar.WriteObject(&m_especes);
        ar.WriteObject(&m_complexes);
        ar << std::int32_t{m_nbDismutations};
        WriteIntArray(ar, m_masque);
        return;
    }
    // Everything is read into locals and moved into the members only at the end, so an exception
    // midway leaves the object unchanged.
    auto degres = ReadObjets<CDataDegre>(ar, kMaxDegres);
    std::int32_t version = 0, convention = 0, idSysteme = 0, abscisse = 0, chrome = 0, reserve = 0;
    double C = 0.0, pente = 0.0;
    std::string nom;
    // The chrome flag is archived twice; both values must be read to stay in step, and the second
    // one is kept.
    ar >> version >> C >> pente >> convention >> idSysteme >> abscisse >> chrome >> chrome >> nom >> reserve;
    auto equations = lireListe<CDataEquationRedoxListe>(ar);
    auto especes = lireListe<CDataEspeceListe>(ar);
    auto complexes = lireListe<CDataCplxListe>(ar);
    std::int32_t nbDismutations = 0;
    std::vector<int> masque;
    // Version 1 ends after the lists: the count stays 0 and the mask empty, which means every
    // species is selected.
    if (version >= 2) {
        ar >> nbDismutations;
        masque = ReadIntArray(ar);
    }
    m_degres = std::move(degres);
    m_C = C;
    m_pente = pente;
    m_convention = convention;
    m_idSysteme = idSysteme;
    m_abscisse = abscisse;
    m_chrome = chrome;
    m_nom = std::move(nom);
    m_reserve = reserve;
    m_equations = std::move(equations);
    m_especes = std::move(especes);
    m_complexes = std::move(complexes);
    m_nbDismutations = nbDismutations;
    m_masque = std::move(masque);
    m_nomsAffiches.clear();
}
