#include "core/studies/thermo/ellingham/Ellingham.h"

#include "core/graph2d/DataCourbe.h"
#include "core/platform/Archive.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/RecordDataBaseThermo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CEllingham, CObject, 1)
IMPLEMENT_SERIAL(CEllinghamListe, CObject, 1)

namespace {
constexpr std::size_t kMaxEspeces = 200;
constexpr std::size_t kMaxElements = 1000;
// The temperature of the tabulated values (K).
constexpr double kTReferenceEllingham = 298.0;

bool transitionRetenue(double t, double t1, double t2) {
    return t != 0.0 && t != kTemperatureJamais && t >= t1 && t <= t2;
}
} // namespace

CEllingham::CEllingham(const CEllingham& source) : CObject(source) { *this = source; }

CEllingham& CEllingham::operator=(const CEllingham& source) {
    if (this == &source) return *this;
    m_type = source.m_type;
    m_idThermo = source.m_idThermo;
    m_sO2 = source.m_sO2;
    m_sCl2 = source.m_sCl2;
    m_tmin = source.m_tmin;
    m_tmax = source.m_tmax;
    m_symbole = source.m_symbole;
    m_nom = source.m_nom;
    m_indicateurDismutation = source.m_indicateurDismutation;
    m_especes = CopieObjets(source.m_especes);
    return *this;
}

void CEllingham::SetFromSymbole(int type, const std::string& symbole, double tmin, double tmax, int& indicateur) {
    m_especes.clear();
    m_type = type;
    m_indicateurDismutation = 0;
    m_symbole = symbole;
    m_idThermo = -1;
    m_nom.clear();
    // The table's empty Ellingham texts would match an empty symbol on every other row.
    if (!symbole.empty()) {
        const auto propre = LoadDataThermoByFormule(symbole);
        m_idThermo = propre && propre->m_id >= 0 ? propre->m_id : -1;
        m_nom = GetNomElementBySymbole(symbole);
        const auto liste = LoadEllinghamBySymbole(type, symbole);
        const std::string x = type == 1 ? "Cl" : "O";
        for (const auto& d : *liste) {
            auto espece = std::make_unique<CEspeceEllingham>(*d, type);
            const std::string formule = espece->GetFormuleEtat(false);
            espece->m_nbAtomesElement = GetNbAtomesElement(symbole, formule);
            espece->m_nbAtomesX = GetNbAtomesElement(x, formule);
            m_especes.push_back(std::move(espece));
        }
    }
    TrierEspeces();
    SetIntervalle(tmin, tmax);
    indicateur = m_indicateurDismutation;
}

int CEllingham::SetIntervalle(double tmin, double tmax) {
    m_tmin = tmin;
    m_tmax = tmax;
    m_indicateurDismutation = 0;
    for (auto& e : m_especes) {
        e->m_tDismutation = 0.0;
        e->m_sensDismutation = 0;
        for (auto* l : {&e->m_droiteHaut, &e->m_droiteBas, &e->m_droiteDismutationRed, &e->m_droiteDismutationOx,
                        &e->m_droiteHautAvant, &e->m_droiteBasAvant})
            *l = std::make_unique<CDroiteEllinghamListe>(m_type);
    }
    CalculerCouples();
    TraiterDismutation();
    for (auto& e : m_especes)
        e->FusionnerDroites();
    return GetSize();
}

std::string CEllingham::GetTitre() const {
    if (m_type == 0) return m_nom + " et ses oxydes";
    if (m_type == 1) return m_nom + " et ses chlorures";
    return m_nom;
}

void CEllingham::TrierEspeces() {
    const auto rapport = [](const CEspeceEllingham& e) {
        return e.m_nbAtomesElement != 0 ? static_cast<double>(e.m_nbAtomesX) / e.m_nbAtomesElement : 1e100;
    };
    std::stable_sort(m_especes.begin(), m_especes.end(),
                     [&](const auto& a, const auto& b) { return rapport(*a) < rapport(*b); });
}

void CEllingham::CalculerCouples() {
    for (int i = 0; i + 1 < GetSize(); ++i) {
        const auto l = CalculerCouple(i, i + 1, m_tmin, m_tmax);
        auto& bas = *m_especes[std::size_t(i)];
        auto& haut = *m_especes[std::size_t(i + 1)];
        bas.m_droiteHaut = std::make_unique<CDroiteEllinghamListe>(*l);
        bas.m_droiteHautAvant = std::make_unique<CDroiteEllinghamListe>(*l);
        haut.m_droiteBas = std::make_unique<CDroiteEllinghamListe>(*l);
        haut.m_droiteBasAvant = std::make_unique<CDroiteEllinghamListe>(*l);
    }
}

std::unique_ptr<CDroiteEllinghamListe> CEllingham::CalculerCouple(int iRed, int iOx, double t1, double t2) const {
    auto ligne = std::make_unique<CDroiteEllinghamListe>(m_type);
    const auto* t = GetAt(iRed);
    const auto* u = GetAt(iOx);
    if (!t || !u) return ligne;
    const double d = double(t->m_nbAtomesX) * u->m_nbAtomesElement - double(u->m_nbAtomesX) * t->m_nbAtomesElement;
    if (d == 0.0) return ligne;
    const double coefRed = 2.0 * u->m_nbAtomesElement / d;
    const double coefOx = -2.0 * t->m_nbAtomesElement / d;
    ligne->m_formuleRed = t->GetFormuleEtat(false);
    ligne->m_formuleOx = u->GetFormuleEtat(false);
    ligne->SetCoefficients(coefRed, coefOx);
    double h = coefRed * t->GetDeltaFH(0, kTReferenceEllingham) + coefOx * u->GetDeltaFH(0, kTReferenceEllingham);
    double s = coefRed * t->GetS(kTReferenceEllingham) + coefOx * u->GetS(kTReferenceEllingham) -
               (m_type == 1 ? m_sCl2 : m_sO2);

    struct Transition {
        double t, coef, l;
    };
    // The 298 K values are those of the state at 298 K: every change from there to the end of the interval
    // is applied, those below T1 before the first segment, and none below 298 K, so that the line does not
    // depend on where it starts.
    std::vector<Transition> transitions;
    for (const auto& [espece, coef] : {std::pair{t, coefRed}, std::pair{u, coefOx}}) {
        if (transitionRetenue(espece->m_tfus, kTReferenceEllingham, t2))
            transitions.push_back({espece->m_tfus, coef, espece->m_lfus});
        if (transitionRetenue(espece->m_tvap, kTReferenceEllingham, t2))
            transitions.push_back({espece->m_tvap, coef, espece->m_lvap});
    }
    std::stable_sort(transitions.begin(), transitions.end(), [](const auto& a, const auto& b) { return a.t < b.t; });

    double debut = t1;
    for (std::size_t i = 0; i < transitions.size();) {
        const double p = transitions[i].t;
        // A change exactly at T2 is not applied.
        if (p >= t2) break;
        if (p > debut) {
            ligne->Add(debut, p, h, s);
            debut = p;
        }
        // Changes at the same temperature (both forms) apply together.
        for (; i < transitions.size() && transitions[i].t == p; ++i) {
            h = AjouterTermeH(h, transitions[i].coef, transitions[i].l);
            s = AjouterTermeS(s, transitions[i].coef, transitions[i].l, p);
        }
    }
    if (debut < t2 || ligne->GetSize() == 0) ligne->Add(debut, t2, h, s);
    return ligne;
}

int CEllingham::GetCroisement(int i, int j, double& t) const {
    t = 0.0;
    const auto* a = GetAt(i);
    const auto* b = GetAt(j);
    if (!a || !b) return 0;
    for (const auto& r : a->m_droiteHaut->Segments()) {
        for (const auto& s : b->m_droiteHaut->Segments()) {
            const double lo = std::max(r->m_tmin, s->m_tmin);
            const double hi = std::min(r->m_tmax, s->m_tmax);
            if (lo >= hi) continue;
            const bool dessusLo = s->GetDeltaRG(lo) > r->GetDeltaRG(lo);
            const bool dessusHi = s->GetDeltaRG(hi) > r->GetDeltaRG(hi);
            if (dessusLo && dessusHi) continue;
            int resultat = -2;
            if (dessusLo && !dessusHi) resultat = 1;
            if (!dessusLo && dessusHi) resultat = -1;
            // Parallel lines below on the whole interval cross nowhere; T is not used to cut them.
            t = resultat == -2 || s->m_b == r->m_b ? m_tmin : (s->m_a - r->m_a) / (s->m_b - r->m_b);
            return resultat;
        }
    }
    return 0;
}

int CEllingham::couper(CDroiteEllinghamListe& liste, int resultat, double t) {
    ListeObjets<CDroiteEllingham> gardes;
    for (const auto& s : liste.Segments()) {
        ++m_indicateurDismutation;
        if (resultat == -2) continue;
        if (resultat == -1) {
            if (s->m_tmax <= t) continue;
            auto c = std::make_unique<CDroiteEllingham>(*s);
            if (c->m_tmin < t) c->m_tmin = t;
            gardes.push_back(std::move(c));
        } else {
            if (s->m_tmin >= t) continue;
            auto c = std::make_unique<CDroiteEllingham>(*s);
            if (c->m_tmax > t) c->m_tmax = t;
            gardes.push_back(std::move(c));
        }
    }
    liste.Segments() = std::move(gardes);
    return 0;
}

void CEllingham::TraiterDismutation() {
    const int n = GetSize();
    if (n < 3) return;
    for (int i = 0; i + 2 < n; ++i) {
        double t = 0.0;
        const int r = GetCroisement(i, i + 1, t);
        if (r == 0) continue;
        auto& a = *m_especes[std::size_t(i)];
        auto& m = *m_especes[std::size_t(i + 1)];
        auto& b = *m_especes[std::size_t(i + 2)];
        m.m_tDismutation = t;
        m.m_sensDismutation = r > 0 ? 1 : -1;
        couper(*a.m_droiteHaut, r, t);
        const double t1 = r == 1 ? t : m_tmin;
        const double t2 = r == -1 ? t : m_tmax;
        auto g = CalculerCouple(i, i + 2, t1, t2);
        m.m_droiteBas = std::make_unique<CDroiteEllinghamListe>(*a.m_droiteHaut);
        m.m_droiteDismutationOx = std::make_unique<CDroiteEllinghamListe>(*g);
        couper(*b.m_droiteBas, r, t);
        b.m_droiteDismutationOx = std::make_unique<CDroiteEllinghamListe>(*g);
        m.m_droiteHaut = std::make_unique<CDroiteEllinghamListe>(*b.m_droiteBas);
        m.m_droiteDismutationRed = std::make_unique<CDroiteEllinghamListe>(*g);
        a.m_droiteDismutationRed = std::move(g);
        return;
    }
}

int CEllingham::AddToCourbe(int mode, CDataCourbe& courbe, double tmin, double tmax, bool labels,
                            CConstruction* construction, bool nouveauGraphe, int couleur, int idSimulation) {
    if (tmin != m_tmin || tmax != m_tmax) SetIntervalle(tmin, tmax);
    if (mode != 0 && mode != 1) return 0;
    // The lines of the results table, each once: the replacing couple is held by two species.
    std::vector<std::string> traces;
    int somme = 0;
    int k = 0;
    const auto tracer = [&](const CDroiteEllinghamListe& ligne) {
        somme += ligne.AddToCourbe(mode, courbe, k, labels, construction, nouveauGraphe, couleur, idSimulation,
                                   &traces);
    };
    for (int j = 0; j + 1 < GetSize(); ++j) {
        const auto& e = *m_especes[std::size_t(j)];
        if (mode == 1) {
            tracer(*e.m_droiteHautAvant);
            continue;
        }
        tracer(*e.m_droiteHaut);
        tracer(*e.m_droiteDismutationRed);
    }
    return somme;
}

void CEllingham::GetLignesResultats(std::vector<std::string>& lignes, bool masquerApres) const {
    const bool dismutation = m_indicateurDismutation > 0;
    const std::string titre = m_nom + (dismutation ? " (avant dismutation)" : "") + "[255, 18]";
    lignes.push_back(titre);
    std::size_t section = lignes.size();
    if (dismutation)
        for (int j = 0; j + 1 < GetSize(); ++j)
            m_especes[std::size_t(j)]->m_droiteHautAvant->GetLignesResultats(lignes, section);
    if (masquerApres && dismutation) return;
    if (dismutation) {
        std::string apres = titre;
        apres.replace(apres.find("avant"), 5, "après");
        lignes.push_back(apres);
        section = lignes.size();
    }
    for (int j = 0; j + 1 < GetSize(); ++j)
        m_especes[std::size_t(j)]->m_droiteHaut->GetLignesResultats(lignes, section);
    if (dismutation)
        for (int j = 0; j + 1 < GetSize(); ++j)
            m_especes[std::size_t(j)]->m_droiteDismutationRed->GetLignesResultats(lignes, section);
}

void CEllingham::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{2} << std::int32_t{m_type} << std::int32_t{m_idThermo} << m_symbole << m_nom << m_sO2
           << m_sCl2 << m_tmin << m_tmax;
        WriteObjets(ar, m_especes);
        ar << std::int32_t{m_indicateurDismutation};
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_type >> m_idThermo >> m_symbole >> m_nom >> m_sO2 >> m_sCl2 >> m_tmin >> m_tmax;
    m_especes = ReadObjets<CEspeceEllingham>(ar, kMaxEspeces);
    m_indicateurDismutation = 0;
    if (version >= 2) ar >> m_indicateurDismutation;
}

CEllinghamListe::CEllinghamListe(const CEllinghamListe& source) : CObject(source) { *this = source; }

CEllinghamListe& CEllinghamListe::operator=(const CEllinghamListe& source) {
    if (this == &source) return *this;
    m_type = source.m_type;
    m_tmin = source.m_tmin;
    m_tmax = source.m_tmax;
    m_drgMin = source.m_drgMin;
    m_drgMax = source.m_drgMax;
    m_sO2 = source.m_sO2;
    m_sCl2 = source.m_sCl2;
    m_elements = CopieObjets(source.m_elements);
    return *this;
}

void CEllinghamListe::SetType(bool reinitialiser, int type) {
    if (reinitialiser) Init();
    m_type = type;
}

int CEllinghamListe::IndexOf(const std::string& symbole) const {
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i]->m_symbole == symbole) return static_cast<int>(i);
    return -1;
}

void CEllinghamListe::Init() { *this = CEllinghamListe(); }

void CEllinghamListe::GetLimites(double& tmin, double& tmax, double& drgMin, double& drgMax) const {
    tmin = m_tmin;
    tmax = m_tmax;
    drgMin = m_drgMin;
    drgMax = m_drgMax;
}

void CEllinghamListe::SetTemperatures(double tmin, double tmax, bool recalculer) {
    m_tmin = tmin;
    m_tmax = tmax;
    if (recalculer)
        for (auto& e : m_elements)
            e->SetIntervalle(tmin, tmax);
}

void CEllinghamListe::SetLimites(double tmin, double tmax, double drgMin, double drgMax) {
    m_tmin = tmin;
    m_tmax = tmax;
    m_drgMin = drgMin;
    m_drgMax = drgMax;
}

void CEllinghamListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_type} << m_tmin << m_tmax << m_drgMin << m_drgMax << m_sO2 << m_sCl2;
        WriteObjets(ar, m_elements);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_type >> m_tmin >> m_tmax >> m_drgMin >> m_drgMax >> m_sO2 >> m_sCl2;
    m_elements = ReadObjets<CEllingham>(ar, kMaxElements);
}
