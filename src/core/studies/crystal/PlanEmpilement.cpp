/*
 * Stores a plane as four coefficients, derives them from three points and tells on which side of
 * it a point lies.
 */
#include "core/studies/crystal/PlanEmpilement.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CPlanEmpilement, CObject, 1)

void CPlanEmpilement::SetPlan(double A, double B, double C, double D) {
    m_A = A;
    m_B = B;
    m_C = C;
    m_D = D;
}

void CPlanEmpilement::GetPlan(double& A, double& B, double& C, double& D) const {
    A = m_A;
    B = m_B;
    C = m_C;
    D = m_D;
}

void CPlanEmpilement::PlanParTroisPoints(const vecteur& p1, const vecteur& p2, const vecteur& p3) {
    const auto at = [](const vecteur& v, int i) { return i < v.GetSize() ? v.GetElement(i) : 0.0; };
    const double x1 = at(p1, 0), y1 = at(p1, 1), z1 = at(p1, 2);
    const double x2 = at(p2, 0), y2 = at(p2, 1), z2 = at(p2, 2);
    const double x3 = at(p3, 0), y3 = at(p3, 1), z3 = at(p3, 2);
    // The normal is the cross product (p2 - p1) x (p3 - p1) and D the determinant of the three
    // points. The points (1, 0, 0), (0, 1, 0) and (0, 0, 1) give 1, 1, 1 and 1; aligned points
    // give a zero normal.
    m_A = y1 * (z2 - z3) + y2 * (z3 - z1) + y3 * (z1 - z2);
    m_B = z1 * (x2 - x3) + z2 * (x3 - x1) + z3 * (x1 - x2);
    m_C = x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2);
    m_D = x1 * (y2 * z3 - y3 * z2) + x2 * (y3 * z1 - y1 * z3) + x3 * (y1 * z2 - y2 * z1);
    // Negating all four coefficients describes the same plane but swaps the sides that Cote
    // reports.
    if (m_D < 0.0) {
        m_A = -m_A;
        m_B = -m_B;
        m_C = -m_C;
        m_D = -m_D;
    }
}

int CPlanEmpilement::Cote(double x, double y, double z, double tolerance) const {
    const double e = m_A * x + m_B * y + m_C * z - m_D;
    if (std::fabs(e) <= tolerance) return 0;
    return e > 0.0 ? 1 : -1;
}

void CPlanEmpilement::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_A << m_B << m_C << m_D;
    } else {
        std::int32_t version = 0;
        ar >> version >> m_A >> m_B >> m_C >> m_D;
    }
}
