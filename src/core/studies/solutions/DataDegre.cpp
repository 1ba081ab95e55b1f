/*
 * Stores the forms of one oxidation degree and answers which form borders a given abscissa and
 * what potential range they span together.
 */
#include "core/studies/solutions/DataDegre.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CDataDegre, CObject, 1)

namespace {

constexpr std::size_t kMaxEspeces = 10000;

} // namespace

void CDataDegre::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        WriteObjets(ar, m_especes);
        ar << m_degre;
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    auto especes = ReadObjets<CEspeceEpH>(ar, kMaxEspeces);
    double degre = 0.0;
    ar >> degre;
    m_especes = std::move(especes);
    m_degre = degre;
}

const CEspeceEpH* CDataDegre::GetEspeceEn(double x, bool haut) const {
    // Segment ends are inclusive, so at an abscissa shared by two forms the earlier one in the
    // list is returned.
    for (const auto& e : m_especes) {
        const CFrontiereListe& liste = haut ? e->GetHaut() : e->GetBas();
        for (const auto& s : liste)
            if (s->m_x1 <= x && x <= s->m_x2) return e.get();
    }
    return nullptr;
}

void CDataDegre::GetEtendueE(double& Emin, double& Emax) const {
    // With no forms these starting values come back reversed, Emin above Emax, which callers can
    // take as empty.
    Emin = 100.0;
    Emax = -100.0;
    for (const auto& e : m_especes) {
        double a = 0.0, b = 0.0;
        e->GetEtendueE(a, b);
        Emin = std::min(Emin, a);
        Emax = std::max(Emax, b);
    }
}
