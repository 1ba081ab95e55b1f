/*
 * Stores the formation equations of a problem and evaluates them one at a time by index.
 * SetEquation, SetLogK or SetK fixes the constant of an entry; CalculConcentration then applies it
 * to two concentrations and leaves the result in the entry. The setters all go through GetAt,
 * whose null for an index outside the list makes the call do nothing.
 */
#include "core/species/CplxPb.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CCplxPb, CObject, 1)
IMPLEMENT_SERIAL(CCplxPbListe, CObject, 1)

void CCplxPb::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_quantite1 << m_quantite2 << m_concentration << std::int32_t{m_indexVariable}
           << std::int32_t{m_especeA} << std::int32_t{m_especeB} << std::int32_t{m_exposantA}
           << std::int32_t{m_exposantB} << m_k << m_conductivite;
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_quantite1 >> m_quantite2 >> m_concentration >> m_indexVariable >> m_especeA >>
        m_especeB >> m_exposantA >> m_exposantB >> m_k >> m_conductivite;
}

// The list owns its entries through unique pointers, so a copy needs new objects; changing one
// list leaves the other as it was.
CCplxPbListe::CCplxPbListe(const CCplxPbListe& other) : CObject(other), m_cplx(CopieObjets(other.m_cplx)) {}

CCplxPbListe& CCplxPbListe::operator=(const CCplxPbListe& other) {
    if (this != &other) m_cplx = CopieObjets(other.m_cplx);
    return *this;
}

CCplxPb* CCplxPbListe::GetAt(int i) {
    return i >= 0 && i < GetSize() ? m_cplx[static_cast<std::size_t>(i)].get() : nullptr;
}

const CCplxPb* CCplxPbListe::GetAt(int i) const {
    return i >= 0 && i < GetSize() ? m_cplx[static_cast<std::size_t>(i)].get() : nullptr;
}

void CCplxPbListe::SetEquation(int a, int b, int exposantA, int exposantB, double logK, double conductivite,
                               int i) {
    if (CCplxPb* c = GetAt(i)) {
        c->m_especeA = a;
        c->m_especeB = b;
        c->m_exposantA = exposantA;
        c->m_exposantB = exposantB;
        // The argument is a decimal logarithm, while m_k holds the constant itself: -14 is stored
        // as 1e-14.
        c->m_k = std::pow(10.0, logK);
        c->m_conductivite = conductivite;
    }
}

double CCplxPbListe::CalculConcentration(double x, double y, int i) {
    CCplxPb* c = GetAt(i);
    if (!c) return 0.0;
    // With K = 1e-14, x = 1e-7 and exponents -1 and 0, this gives 1e-14 × 1e7 × 1 = 1e-7. An
    // exponent of 0 makes its factor 1 even for a zero concentration; a negative one needs a
    // concentration other than 0.
    c->m_concentration = c->m_k * std::pow(x, c->m_exposantA) * std::pow(y, c->m_exposantB);
    return c->m_concentration;
}

void CCplxPbListe::SetQuantite1(double valeur, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_quantite1 = valeur;
}

void CCplxPbListe::AddQuantite1(double valeur, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_quantite1 += valeur;
}

void CCplxPbListe::SetQuantite2(double valeur, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_quantite2 = valeur;
}

void CCplxPbListe::AddQuantite2(double valeur, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_quantite2 += valeur;
}

void CCplxPbListe::SetConcentration(double valeur, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_concentration = valeur;
}

void CCplxPbListe::SetConductivite(double valeur, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_conductivite = valeur;
}

void CCplxPbListe::SetIndexVariable(int valeur, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_indexVariable = valeur;
}

void CCplxPbListe::SetLogK(double logK, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_k = std::pow(10.0, logK);
}

void CCplxPbListe::SetK(double k, int i) {
    if (CCplxPb* c = GetAt(i)) c->m_k = k;
}

void CCplxPbListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The version comes after the entries here, whereas CCplxPb writes its own first; reading
        // must follow the same order.
        WriteObjets(ar, m_cplx);
        ar << std::int32_t{1};
        return;
    }
    // Entries are read into a separate list, so an exception before the last line leaves m_cplx
    // unchanged.
    ListeObjets<CCplxPb> lus = ReadObjets<CCplxPb>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    ar >> version;
    m_cplx = std::move(lus);
}
