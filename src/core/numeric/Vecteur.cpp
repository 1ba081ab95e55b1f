#include "core/numeric/Vecteur.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

IMPLEMENT_SERIAL(vecteur, CObject, 1)

double& numeric_detail::Scratch() {
    thread_local double value = 0.0;
    value = 0.0;
    return value;
}

vecteur::vecteur(int n) : m_elements(n > 0 ? static_cast<std::size_t>(n) : 0, 0.0) {}

double& vecteur::GetElement(int i) {
    assert(i >= 0 && i < GetSize() && "vecteur index out of range");
    if (i < 0 || i >= GetSize()) return numeric_detail::Scratch();
    return m_elements[static_cast<std::size_t>(i)];
}

double vecteur::GetElement(int i) const {
    assert(i >= 0 && i < GetSize() && "vecteur index out of range");
    if (i < 0 || i >= GetSize()) return 0.0;
    return m_elements[static_cast<std::size_t>(i)];
}

vecteur vecteur::Add(const vecteur& w) const {
    vecteur r(*this);
    const std::size_t n = std::min(m_elements.size(), w.m_elements.size());
    for (std::size_t i = 0; i < n; ++i)
        r.m_elements[i] += w.m_elements[i];
    return r;
}

vecteur vecteur::Subtract(const vecteur& w) const {
    vecteur r(*this);
    const std::size_t n = std::min(m_elements.size(), w.m_elements.size());
    for (std::size_t i = 0; i < n; ++i)
        r.m_elements[i] -= w.m_elements[i];
    return r;
}

void vecteur::MultiplyBy(double x) {
    for (double& e : m_elements)
        e *= x;
}

void vecteur::DivideBy(double x) {
    for (double& e : m_elements)
        e /= x;
}

void vecteur::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_elements.size());
        ar.Write(m_elements.data(), m_elements.size() * sizeof(double));
        return;
    }
    std::int32_t n = 0;
    ar >> n;
    if (n < 0 || static_cast<std::size_t>(n) > ar.BytesLeft() / sizeof(double))
        ar.Fail(CArchiveException::Cause::badLength, "vecteur");
    std::vector<double> elements(static_cast<std::size_t>(n));
    ar.Read(elements.data(), elements.size() * sizeof(double));
    m_elements = std::move(elements);
}

vecteur MultiplyScalarVecteur(double x, const vecteur& v) {
    vecteur r(v);
    r.MultiplyBy(x);
    return r;
}

vecteur MultiplyVecteurScalar(const vecteur& v, double x) {
    return MultiplyScalarVecteur(x, v);
}

vecteur DivideVecteurScalar(const vecteur& v, double x) {
    vecteur r(v);
    r.DivideBy(x);
    return r;
}
