/*
 * Resolves the compounds of two selections to database species, then copies what they bring:
 * acid-base species, complex entries, redox equations. SetFromSelections empties the lists, fills
 * them in that order and takes the counts last, so that the counts describe the lists just built.
 * The species copies keep their database ids, by which GetEspeceById finds them. ReprendreValeurs
 * also matches by id when it carries constants from one set to another. Without a database the
 * lists stay empty, but the set is still marked as built.
 */
#include "core/species/Constantes.h"

#include "core/platform/Archive.h"
#include "core/species/SelectionListe.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CConstantes, CObject, 1)

namespace {

// The database species of every compound of the list, in order, repeats included.
std::vector<const CDataEspece*> especesDe(const CSelectionListe& liste, CSorvekDataBase& base) {
    std::vector<const CDataEspece*> especes;
    for (int i = 0; i < liste.GetSize(); ++i) {
        const CDataCompose* compose = base.GetComposeById(liste.GetIdCompose(i));
        if (!compose) continue;
        // The stored count is held to the size of the id array, so a larger one cannot make the
        // loop read past it.
        const int n = std::min(compose->m_nbEspeces, static_cast<int>(compose->m_idEspece.size()));
        for (int j = 0; j < n; ++j)
            if (const CDataEspece* e = base.GetEspeceById(compose->m_idEspece[static_cast<std::size_t>(j)]))
                especes.push_back(e);
    }
    return especes;
}

// Nature 5 pairs as the proton (2) when it is H+ itself, else with nothing.
int clePartenaire(const CDataEspece& e) {
    if (e.m_nature == kNatureAcideLewisAcide) return e.m_id == 1 ? 2 : -1;
    return e.m_id;
}

} // namespace

void CConstantes::Reset() {
    *this = CConstantes();
}

void CConstantes::GetDataAcide(int i, int& nbHMax, std::string& formule, double& pKa1, double& pKa2,
                               double& pKa3, double& pKa4, int& autoAcide) const {
    const CDataEspece* e = m_especes.GetAt(i);
    // For an index without an entry the outputs keep whatever the caller had put in them.
    if (!e) return;
    nbHMax = e->m_nbHMax;
    formule = e->GetFormule();
    pKa1 = e->m_pKa[0];
    pKa2 = e->m_pKa[1];
    pKa3 = e->m_pKa[2];
    pKa4 = e->m_pKa[3];
    autoAcide = e->m_autoAcide;
}

void CConstantes::SetDataAcide(int i, int nbHMax, double pKa1, double pKa2, double pKa3, double pKa4,
                               int autoAcide) {
    CDataEspece* e = m_especes.GetAt(i);
    if (!e) return;
    // A refused proton count is brought back to the nearest end: a negative one becomes 0, another
    // one kNbFormules - 1.
    e->m_nbHMax = CDataEspece::ProtonsValides(nbHMax) ? nbHMax : (nbHMax < 0 ? 0 : CDataEspece::kNbFormules - 1);
    e->m_pKa = {pKa1, pKa2, pKa3, pKa4};
    e->m_autoAcide = autoAcide;
}

void CConstantes::SetFromSelections(const CSelectionListe& becher, const CSelectionListe& burette,
                                    bool croises) {
    // Flags and lists are cleared before the database is looked up, so that without one no data of
    // an earlier selection remain.
    m_acideBase = 0;
    m_ionsEau = 0;
    m_reserveB = 0;
    m_especes.RemoveAll();
    m_cplx.RemoveAll();
    m_equations.RemoveAll();
    CSorvekDataBase* base = GetSorvekDataBase();
    std::vector<const CDataEspece*> especesBecher;
    std::vector<const CDataEspece*> especesBurette;
    if (base) {
        especesBecher = especesDe(becher, *base);
        especesBurette = especesDe(burette, *base);
    }

    for (const auto* liste : {&especesBecher, &especesBurette})
        for (const CDataEspece* e : *liste) {
            // Species of id 2 or below only raise the flag; they never enter m_especes, whatever
            // their proton count.
            if (e->m_id <= 2) {
                m_ionsEau = 1;
                continue;
            }
            if (e->m_nbHMax <= 0) continue;
            m_acideBase = 1;
            // especesDe keeps repeats, and both selections may hold the same species: the first
            // copy stays and later ones are skipped.
            if (m_especes.GetIndexById(e->m_id) >= 0) continue;
            CDataEspece copie(*e);
            int id = e->m_id;
            m_especes.Add(copie, id, false);
        }

    // The copies keep their database ids; the counter passes them, as a list read from a file has it.
    int suivant = 0;
    // Ids 16 and 26 give a counter of 27; with no species copied it is 0.
    for (const auto& e : m_especes)
        suivant = std::max(suivant, e->m_id + 1);
    m_especes.SetNextId(suivant);

    // Tries each species of one list with each of the other and copies the matching database
    // entry. It dereferences base, so it must be called only when there is a database.
    auto paires = [this, base](const std::vector<const CDataEspece*>& as, const std::vector<const CDataEspece*>& bs) {
        const CDataCplxListe& cplx = *base->GetCplxListe();
        for (const CDataEspece* a : as)
            for (const CDataEspece* b : bs) {
                const int ka = clePartenaire(*a);
                const int kb = clePartenaire(*b);
                // Equal keys cover a species met with itself, but also two nature 5 species other
                // than id 1, both at -1.
                if (ka == kb) continue;
                if (!cplx.HasReaction(ka, kb, false)) continue;
                // Repeated species bring the same pair again; this test keeps a second copy out.
                if (m_cplx.HasReaction(ka, kb, false)) continue;
                if (const CDataCplx* entree = cplx.GetByIds(ka, kb, false))
                    m_cplx.Append(std::make_unique<CDataCplx>(*entree));
            }
    };
    if (base) {
        paires(especesBecher, especesBecher);
        paires(especesBurette, especesBurette);
        // Each side is paired with itself in any case; croises adds the pairs with one species in
        // the beaker and one in the burette.
        if (croises) paires(especesBecher, especesBurette);

        std::vector<int> systemes;
        for (const auto* liste : {&especesBecher, &especesBurette})
            for (const CDataEspece* e : *liste) {
                // Species of one redox system share m_refRedox, so its equations are fetched at
                // the first of them. The system is noted even when it has no equation, which
                // avoids a second search.
                if (FindInt(systemes, e->m_refRedox) >= 0) continue;
                const CDataEquationRedoxListe equations = base->GetEquationRedoxListe()->GetBySysteme(e->m_refRedox, 0);
                for (const auto& eq : equations)
                    m_equations.Add(std::make_unique<CDataEquationRedox>(*eq));
                systemes.push_back(e->m_refRedox);
            }
    }

    // These counts are plain stored numbers: changing a list afterwards does not update them.
    m_nbEspeces = m_especes.GetSize();
    m_nbPcpt = m_cplx.CountPcpt();
    m_nbCplx = m_cplx.CountCplx();
    m_construit = 1;
    m_nbEquations = m_equations.GetSize();
    m_especesContenus = IdsEspeces(becher, burette);
}

std::vector<int> CConstantes::IdsEspeces(const CSelectionListe& becher, const CSelectionListe& burette) {
    std::vector<int> ids;
    CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return ids;
    // Unlike m_especes, this result keeps ids 1 and 2 and the species without protons.
    for (const CSelectionListe* liste : {&becher, &burette})
        for (const CDataEspece* e : especesDe(*liste, *base))
            if (FindInt(ids, e->m_id) < 0) ids.push_back(e->m_id);
    return ids;
}

int CConstantes::GetAutoAcide(int id) const {
    if (m_acideBase == 0) return 0;
    const CDataEspece* e = GetEspeceById(id);
    return e ? e->m_autoAcide : 0;
}

const CDataEspece* CConstantes::GetEspeceById(int id) const {
    const int index = m_especes.GetIndexById(id);
    return index >= 0 ? m_especes.GetAt(index) : nullptr;
}

void CConstantes::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The version, the three lists and the nine numbers are read below in this same order. The
        // version read selects nothing: the layout is the same whatever its value.
        ar << std::int32_t{1};
        m_especes.Serialize(ar);
        m_cplx.Serialize(ar);
        m_equations.Serialize(ar);
        ar << std::int32_t{m_construit} << std::int32_t{m_reserveA} << std::int32_t{m_nbEspeces}
           << std::int32_t{m_nbPcpt} << std::int32_t{m_nbCplx} << std::int32_t{m_nbEquations}
           << std::int32_t{m_acideBase} << std::int32_t{m_ionsEau} << std::int32_t{m_reserveB};
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    m_especes.Serialize(ar);
    m_cplx.Serialize(ar);
    m_equations.Serialize(ar);
    ar >> m_construit >> m_reserveA >> m_nbEspeces >> m_nbPcpt >> m_nbCplx >> m_nbEquations >> m_acideBase >>
        m_ionsEau >> m_reserveB;
}

// Only values move: no entry is added or removed, so the counts remain right. The proton count of
// a species is not taken over either.
void CConstantes::ReprendreValeurs(const CConstantes& source) {
    for (int i = 0; i < m_especes.GetSize(); ++i) {
        CDataEspece& e = *m_especes.GetAt(i);
        if (const CDataEspece* s = source.m_especes.GetById(e.m_id)) {
            e.m_pKa = s->m_pKa;
            e.m_autoAcide = s->m_autoAcide;
        }
    }
    for (int i = 0; i < m_cplx.GetSize(); ++i) {
        CDataCplx& c = *m_cplx.GetAt(i);
        if (const CDataCplx* s = source.m_cplx.GetById(c.m_id)) {
            c.m_pKs = s->m_pKs;
            c.m_logBeta = s->m_logBeta;
            c.m_autoPcpt = s->m_autoPcpt;
            c.m_autoCplx = s->m_autoCplx;
        }
    }
    for (int i = 0; i < m_equations.GetSize(); ++i) {
        CDataEquationRedox& e = *m_equations.GetAt(i);
        if (const CDataEquationRedox* s = source.m_equations.GetById(e.m_id)) {
            e.m_E0 = s->m_E0;
            e.m_fAutoRedox = s->m_fAutoRedox;
        }
    }
}
