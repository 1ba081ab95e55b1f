/*
 * Holds one spectrum as absorbances by point number and finds the wavelength of a point from
 * either the regular grid or the explicit list. GetAbsorbance and GetLambdaMax ask GetLongueurOnde
 * for wavelengths, so they work alike in both forms. The form is a state: a new or reset spectrum
 * is in list form and SetLambda turns it to the grid. For a grid spectrum, SetLambda therefore
 * comes before AddPoint, which otherwise also puts the wavelength in the list.
 */
#include "core/studies/spectro/Spectre.h"

#include "core/platform/Archive.h"
#include "core/platform/ArchiveArrays.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSpectre, CObject, 1)

namespace {

// A wavelength typed or stored to a few decimals equals a grid point computed as first + i x step only
// within rounding.
constexpr double kToleranceLambda = 1e-9;

} // namespace

CSpectre::CSpectre() {
    Reset();
}

void CSpectre::Reset() {
    m_formeLongueurs = 1;
    m_nom.clear();
    m_quantite.Init();
    m_longueurs.clear();
    m_labelLongueur = "lambda";
    m_codeLongueur = 80;
    m_absorbances.clear();
    m_labelAbsorbance = "A";
    m_codeAbsorbance = 81;
    m_premier = 0.0;
    m_dernier = 0.0;
    m_pas = 0.0;
}

void CSpectre::SetLambda(double premier, double dernier, double pas) {
    m_premier = premier;
    m_dernier = dernier;
    m_pas = pas;
    m_formeLongueurs = 0;
}

void CSpectre::GetLambda(double& premier, double& dernier, double& pas) const {
    premier = m_premier;
    dernier = m_dernier;
    pas = m_pas;
}

double CSpectre::GetLongueurOnde(int i) const {
    // The grid has no bounds check: with a first wavelength of 400 and a step of 2, point 5 is at
    // 410 whether or not it has an absorbance.
    if (m_formeLongueurs == 0) return m_premier + i * m_pas;
    if (i < 0 || i >= static_cast<int>(m_longueurs.size())) return 0.0;
    return m_longueurs[static_cast<std::size_t>(i)];
}

bool CSpectre::AddPoint(double lambda, double A) {
    if (m_absorbances.size() >= kMaxPoints) return false;
    if (m_formeLongueurs != 0) m_longueurs.push_back(lambda);
    m_absorbances.push_back(A);
    return true;
}

bool CSpectre::AddAbsorbance(double A) {
    if (m_absorbances.size() >= kMaxPoints) return false;
    m_absorbances.push_back(A);
    return true;
}

double CSpectre::GetAbsorbancePoint(int i) const {
    if (i < 0 || i >= GetNbPoints()) return 0.0;
    return m_absorbances[static_cast<std::size_t>(i)];
}

double CSpectre::GetAbsorbance(double lambda) const {
    // The list form is read as the grid form: every list the program builds is ordered.
    const int n = GetNbPoints();
    if (n < 2) return 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double l0 = GetLongueurOnde(i);
        const double l1 = GetLongueurOnde(i + 1);
        if (std::fabs(lambda - l0) <= kToleranceLambda) return m_absorbances[std::size_t(i)];
        // Both comparisons are strict, so l1 - l0 is positive in the division, and wavelengths
        // must increase for a value to be found between points. With 0.20 at 400 nm and 0.40 at
        // 410 nm, 405 nm gives 0.20 + 0.20 x 5 / 10 = 0.30.
        if (l0 < lambda && lambda < l1) {
            const double a0 = m_absorbances[std::size_t(i)];
            const double a1 = m_absorbances[std::size_t(i + 1)];
            return a0 + (a1 - a0) * (lambda - l0) / (l1 - l0);
        }
    }
    // The loop tests only the left end of each interval, so the last point needs its own test.
    if (std::fabs(lambda - GetLongueurOnde(n - 1)) <= kToleranceLambda) return m_absorbances[std::size_t(n - 1)];
    return 0.0;
}

double CSpectre::GetLambdaMax(double& Amax) const {
    Amax = 0.0;
    if (m_absorbances.empty()) return 0.0;
    // Starting far below zero rather than at zero lets a spectrum of negative absorbances have its
    // maximum too.
    double meilleur = -1e100;
    int point = 0;
    for (int i = 0; i < GetNbPoints(); ++i)
        if (m_absorbances[std::size_t(i)] > meilleur) {
            meilleur = m_absorbances[std::size_t(i)];
            point = i;
        }
    Amax = meilleur;
    return GetLongueurOnde(point);
}

void CSpectre::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_nom << std::int32_t{m_formeLongueurs} << m_premier << m_dernier << m_pas;
        m_quantite.Serialize(ar);
        WriteDoubleArray(ar, m_longueurs);
        WriteDoubleArray(ar, m_absorbances);
        ar << m_labelLongueur << std::int32_t{m_codeLongueur} << m_labelAbsorbance << std::int32_t{m_codeAbsorbance};
        return;
    }
    // The fields are read in the order they were written, into a separate object that replaces
    // this one only after the length check.
    CSpectre lu;
    std::int32_t version = 0;
    ar >> version >> lu.m_nom >> lu.m_formeLongueurs >> lu.m_premier >> lu.m_dernier >> lu.m_pas;
    lu.m_quantite.Serialize(ar);
    lu.m_longueurs = ReadDoubleArray(ar);
    lu.m_absorbances = ReadDoubleArray(ar);
    ar >> lu.m_labelLongueur >> lu.m_codeLongueur >> lu.m_labelAbsorbance >> lu.m_codeAbsorbance;
    if (lu.m_longueurs.size() > kMaxPoints || lu.m_absorbances.size() > kMaxPoints)
        ar.Fail(CArchiveException::Cause::badLength, "spectre");
    *this = std::move(lu);
}
