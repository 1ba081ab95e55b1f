/*
 * Describes a crystal cell by three lengths, three angles and a system code, and derives its
 * volume from them. Each system setter stores its code, then goes through SetLongueurs and
 * SetAngles with the values its symmetry imposes, so equal edges and fixed angles need no
 * argument. Nothing checks that the code and the six values agree: SetSysteme, SetLongueurs and
 * SetAngles each change one part alone.
 */
#include "core/studies/crystal/SystemeCristallin.h"

#include "core/platform/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSystemeCristallin, CObject, 1)

void CSystemeCristallin::Initialise() {
    m_a = m_b = m_c = 100.0;
    m_alpha = m_beta = m_gamma = 90.0;
    m_systeme = kAucun;
}

void CSystemeCristallin::SetCubique(double a) {
    m_systeme = kCubique;
    SetLongueurs(a, a, a);
    SetAngles(90.0, 90.0, 90.0);
}

void CSystemeCristallin::SetHexagonal(double a, double c) {
    m_systeme = kHexagonal;
    SetLongueurs(a, a, c);
    SetAngles(90.0, 90.0, 60.0);
}

void CSystemeCristallin::SetQuadratique(double a, double c) {
    m_systeme = kQuadratique;
    SetLongueurs(a, a, c);
    SetAngles(90.0, 90.0, 90.0);
}

void CSystemeCristallin::SetRhomboedrique(double a, double alpha) {
    m_systeme = kRhomboedrique;
    SetLongueurs(a, a, a);
    SetAngles(alpha, alpha, alpha);
}

void CSystemeCristallin::SetOrthorhombique(double a, double b, double c) {
    m_systeme = kOrthorhombique;
    SetLongueurs(a, b, c);
    SetAngles(90.0, 90.0, 90.0);
}

void CSystemeCristallin::SetMonoclinique(double a, double b, double c, double beta) {
    m_systeme = kMonoclinique;
    SetLongueurs(a, b, c);
    SetAngles(90.0, beta, 90.0);
}

void CSystemeCristallin::SetTriclinique(double a, double b, double c, double alpha, double beta, double gamma) {
    m_systeme = kTriclinique;
    SetLongueurs(a, b, c);
    SetAngles(alpha, beta, gamma);
}

void CSystemeCristallin::SetLongueurs(double a, double b, double c) {
    m_a = a;
    m_b = b;
    m_c = c;
}

void CSystemeCristallin::SetAngles(double alpha, double beta, double gamma) {
    m_alpha = alpha;
    m_beta = beta;
    m_gamma = gamma;
}

void CSystemeCristallin::GetLongueurs(double& a, double& b, double& c) const {
    a = m_a;
    b = m_b;
    c = m_c;
}

void CSystemeCristallin::GetAngles(double& alpha, double& beta, double& gamma) const {
    alpha = m_alpha;
    beta = m_beta;
    gamma = m_gamma;
}

// With edges of length 1, k is the squared volume of the cell and n the squared length of its
// third vector, which is 1 up to rounding. For alpha = beta = 90 and gamma = 60, k = 0.75, so
// three edges of 100 pm give about 866 025 pm³. Angles that cannot close a cell make k negative
// and the result NaN.
double CSystemeCristallin::GetVolume() const {
    const double alpha = m_alpha * kDegresEnRadians;
    const double beta = m_beta * kDegresEnRadians;
    const double gamma = m_gamma * kDegresEnRadians;
    const double sinGamma = std::sin(gamma);
    if (sinGamma == 0.0) return 0.0;
    const double k = (std::cos(alpha) - std::cos(beta + gamma)) * (std::cos(beta - gamma) - std::cos(alpha));
    const double o = (std::cos(alpha) - std::cos(beta) * std::cos(gamma)) / sinGamma;
    const double n = std::cos(beta) * std::cos(beta) + o * o + k / (sinGamma * sinGamma);
    return m_a * m_b * m_c * std::sqrt(k / n);
}

// Reading must follow the storing order field by field, so the leading version number is consumed
// before the lengths. The system code travels as a 32-bit integer both ways, which fixes its width
// in the archive.
void CSystemeCristallin::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_a << m_b << m_c << m_alpha << m_beta << m_gamma << std::int32_t{m_systeme};
    } else {
        std::int32_t version = 0, systeme = 0;
        ar >> version >> m_a >> m_b >> m_c >> m_alpha >> m_beta >> m_gamma >> systeme;
        m_systeme = systeme;
    }
}
