/*
 * Computes the line through a diagram segment, archives segments, and builds polylines by clipping
 * each new segment at a cursor that the caller keeps between calls. Segments have to arrive in the
 * direction of travel, because whatever lies behind the cursor is cut off.
 */
#include "core/studies/solutions/Frontiere.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CFrontiere, CObject, 1)
IMPLEMENT_SERIAL(CFrontiereListe, CObject, 1)

namespace {

constexpr std::size_t kMaxSegments = 100000;

bool memeDroite(const CFrontiere& a, const CFrontiere& b) {
    return std::fabs(a.GetOrdonnee() - b.GetOrdonnee()) < CFrontiere::kToleranceFusion &&
           std::fabs(a.GetPente() - b.GetPente()) < CFrontiere::kToleranceFusion;
}

} // namespace

void CFrontiere::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{2} << std::int32_t{m_verticale} << m_x1 << m_x2 << m_y1 << m_y2 << m_nomOxyde << m_nomReduit
           << m_equation;
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_verticale >> m_x1 >> m_x2 >> m_y1 >> m_y2;
    if (version > 1) {
        ar >> m_nomOxyde >> m_nomReduit >> m_equation;
    } else {
        m_nomOxyde = m_nomReduit = m_equation = "?";
    }
}

double CFrontiere::GetPente() const {
    // NaN differs from everything, itself included, so the abscissa comparison lets it through and
    // it needs its own test.
    if (m_verticale != 0 || !(m_x1 != m_x2) || std::isnan(m_x1) || std::isnan(m_x2)) return kInfini;
    const double pente = (m_y2 - m_y1) / (m_x2 - m_x1);
    if (!std::isfinite(pente)) return kInfini;
    return std::fabs(pente) < kPenteNulle ? 0.0 : pente;
}

double CFrontiere::GetOrdonnee() const {
    const double pente = GetPente();
    // The exact comparison works because GetPente returns the constant kInfini itself.
    return pente == kInfini ? kInfini : m_y1 - pente * m_x1;
}

void CFrontiere::GetDroite(double& ordonnee, double& pente) const {
    ordonnee = GetOrdonnee();
    pente = GetPente();
}

void CFrontiereListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        WriteObjets(ar, m_segments);
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    m_segments = ReadObjets<CFrontiere>(ar, kMaxSegments);
}

void CFrontiereListe::AjouterVersDroite(const CFrontiere& F, double& c) {
    if (F.m_x1 >= F.m_x2 || F.m_x2 <= c) return;
    // A segment that straddles the cursor is cut there: with c = 3, a segment from 2 to 5 becomes
    // 3 to 5, its left ordinate recomputed on its line, and c becomes 5.
    if (F.m_x1 <= c) {
        CFrontiere G = F;
        G.m_x1 = c;
        G.m_y1 = F.GetPotentiel(c);
        if (!m_segments.empty() && memeDroite(*m_segments.back(), G)) {
            // A merge moves only the end point; the last segment keeps its own names and equation.
            m_segments.back()->m_x2 = F.m_x2;
            m_segments.back()->m_y2 = F.m_y2;
        } else {
            Add(G);
        }
    } else {
        // Starting beyond the cursor, the segment goes in whole and unmerged, which leaves a gap.
        Add(F);
    }
    c = F.m_x2;
}

void CFrontiereListe::AjouterVersGauche(const CFrontiere& F, double& c) {
    if (F.m_x1 >= F.m_x2 || F.m_x1 >= c) return;
    if (F.m_x2 >= c) {
        CFrontiere G = F;
        G.m_x2 = c;
        G.m_y2 = F.GetPotentiel(c);
        if (!m_segments.empty() && memeDroite(*m_segments.back(), G)) {
            m_segments.back()->m_x1 = F.m_x1;
            m_segments.back()->m_y1 = F.m_y1;
        } else {
            Add(G);
        }
    } else {
        Add(F);
    }
    c = F.m_x1;
}
