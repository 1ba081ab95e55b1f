/*
 * Keeps the precipitates of a problem and decides for each whether it has formed. SetPrecipite,
 * SetPKs or SetKs fixes the equilibrium data of an entry, then TestPrecipite compares the ionic
 * product with the stored Ks and leaves the answer in m_forme. That flag is not recomputed when
 * Ks, a coefficient or a quantity changes, so a test has to follow such a change. The list owns
 * its entries: copying it copies each of them, and GetAt hands out pointers that stay the list's
 * property.
 */
#include "core/species/PcptPb.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CPcptPb, CObject, 1)
IMPLEMENT_SERIAL(CPcptPbListe, CObject, 1)

void CPcptPb::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The reading branch below takes the fields in exactly this order, with m_forme last, so
        // both must change together.
        ar << std::int32_t{1} << m_quantite1 << m_quantite2 << m_quantite3 << std::int32_t{m_numero}
           << std::int32_t{m_ion1} << std::int32_t{m_ion2} << std::int32_t{m_coefficient1}
           << std::int32_t{m_coefficient2} << m_ks << std::int32_t{m_forme};
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_quantite1 >> m_quantite2 >> m_quantite3 >> m_numero >> m_ion1 >> m_ion2 >>
        m_coefficient1 >> m_coefficient2 >> m_ks >> m_forme;
}

CPcptPbListe::CPcptPbListe(const CPcptPbListe& other) : CObject(other), m_pcpt(CopieObjets(other.m_pcpt)) {}

CPcptPbListe& CPcptPbListe::operator=(const CPcptPbListe& other) {
    if (this != &other) m_pcpt = CopieObjets(other.m_pcpt);
    return *this;
}

CPcptPb* CPcptPbListe::GetAt(int i) {
    return i >= 0 && i < GetSize() ? m_pcpt[static_cast<std::size_t>(i)].get() : nullptr;
}

const CPcptPb* CPcptPbListe::GetAt(int i) const {
    return i >= 0 && i < GetSize() ? m_pcpt[static_cast<std::size_t>(i)].get() : nullptr;
}

void CPcptPbListe::SetPrecipite(int ion1, int ion2, int coefficient1, int coefficient2, double pKs, int i) {
    // GetAt gives null outside the list, which is how this and the other setters ignore a bad
    // index.
    if (CPcptPb* p = GetAt(i)) {
        p->m_ion1 = ion1;
        p->m_ion2 = ion2;
        p->m_coefficient1 = coefficient1;
        p->m_coefficient2 = coefficient2;
        // Ks is stored, not pKs: a pKs of 10 becomes 1e-10.
        p->m_ks = std::pow(10.0, -pKs);
    }
}

// With both coefficients 1, both concentrations 1e-3 and Ks 1e-10, the product 1e-6 reaches Ks and
// m_forme becomes 1. Equality also counts as formed.
void CPcptPbListe::TestPrecipite(double c1, double c2, int i) {
    if (CPcptPb* p = GetAt(i))
        p->m_forme = std::pow(c1, p->m_coefficient1) * std::pow(c2, p->m_coefficient2) >= p->m_ks ? 1 : 0;
}

void CPcptPbListe::SetQuantite1(double valeur, int i) {
    if (CPcptPb* p = GetAt(i)) p->m_quantite1 = valeur;
}

void CPcptPbListe::AddQuantite1(double valeur, int i) {
    if (CPcptPb* p = GetAt(i)) p->m_quantite1 += valeur;
}

void CPcptPbListe::SetQuantite2(double valeur, int i) {
    if (CPcptPb* p = GetAt(i)) p->m_quantite2 = valeur;
}

void CPcptPbListe::AddQuantite2(double valeur, int i) {
    if (CPcptPb* p = GetAt(i)) p->m_quantite2 += valeur;
}

void CPcptPbListe::SetQuantite3(double valeur, int i) {
    if (CPcptPb* p = GetAt(i)) p->m_quantite3 = valeur;
}

void CPcptPbListe::SetNumero(int valeur, int i) {
    if (CPcptPb* p = GetAt(i)) p->m_numero = valeur;
}

void CPcptPbListe::SetPKs(double pKs, int i) {
    if (CPcptPb* p = GetAt(i)) p->m_ks = std::pow(10.0, -pKs);
}

void CPcptPbListe::SetKs(double ks, int i) {
    if (CPcptPb* p = GetAt(i)) p->m_ks = ks;
}

void CPcptPbListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_pcpt);
        ar << std::int32_t{1};
        return;
    }
    // Read into a local list first, so that m_pcpt is replaced only after the array and the
    // version have been read.
    ListeObjets<CPcptPb> lus = ReadObjets<CPcptPb>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    ar >> version;
    m_pcpt = std::move(lus);
}
