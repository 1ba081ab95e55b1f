/*
 * Implements the dense matrix: checked access, archiving, and the products and inverse built on
 * it. The elements lie in one vector, row after row, whose length stays equal to rows times
 * columns. SolveLinearSystem goes through DivideScalarByMatrice to InvertMatrice, then multiplies
 * the inverse by the right-hand side. Singularity is reported only through the determinant, so a
 * caller has to look at it before using the result.
 */
#include "core/numeric/Matrice.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(matrice, CObject, 1)

matrice::matrice(int lignes, int colonnes)
    : m_lignes(lignes > 0 ? lignes : 0), m_colonnes(colonnes > 0 ? colonnes : 0),
      m_elements(static_cast<std::size_t>(m_lignes) * static_cast<std::size_t>(m_colonnes), 0.0) {}

// The row is a view into m_elements, not a copy: writing through it changes the matrix.
matrice::Ligne matrice::GetLigne(int i) {
    assert(i >= 0 && i < m_lignes && "matrice row out of range");
    if (i < 0 || i >= m_lignes) return {nullptr, 0};
    return {m_elements.data() + index(i, 0), m_colonnes};
}

matrice::LigneConst matrice::GetLigne(int i) const {
    assert(i >= 0 && i < m_lignes && "matrice row out of range");
    if (i < 0 || i >= m_lignes) return {nullptr, 0};
    return {m_elements.data() + index(i, 0), m_colonnes};
}

double& matrice::GetElement(int i, int j) {
    assert(i >= 0 && i < m_lignes && j >= 0 && j < m_colonnes && "matrice index out of range");
    if (i < 0 || i >= m_lignes || j < 0 || j >= m_colonnes) return numeric_detail::Scratch();
    return m_elements[index(i, j)];
}

double matrice::GetElement(int i, int j) const {
    assert(i >= 0 && i < m_lignes && j >= 0 && j < m_colonnes && "matrice index out of range");
    if (i < 0 || i >= m_lignes || j < 0 || j >= m_colonnes) return 0.0;
    return m_elements[index(i, j)];
}

void matrice::GetMinMax(double& minimum, double& maximum) const {
    minimum = 1e100;
    maximum = -1e100;
    // The two tests are independent, so that a single element 5.0 becomes both the maximum and the
    // minimum.
    for (const double e : m_elements) {
        if (e > maximum) maximum = e;
        if (e < minimum) minimum = e;
    }
}

void matrice::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_lignes) << static_cast<std::int32_t>(m_colonnes);
        ar.Write(m_elements.data(), m_elements.size() * sizeof(double));
        return;
    }
    std::int32_t lignes = 0;
    std::int32_t colonnes = 0;
    ar >> lignes >> colonnes;
    if (lignes < 0 || colonnes < 0) ar.Fail(CArchiveException::Cause::badLength, "matrice");
    // Two non-negative int32 values multiply to less than 2^62, so the 64-bit product cannot
    // overflow.
    const std::uint64_t count = static_cast<std::uint64_t>(lignes) * static_cast<std::uint64_t>(colonnes);
    // Checked before allocating, so that a corrupt size cannot ask for a huge vector. Dividing the
    // bytes left avoids multiplying count by 8, which could overflow.
    if (count > ar.BytesLeft() / sizeof(double)) ar.Fail(CArchiveException::Cause::badLength, "matrice");
    std::vector<double> elements(static_cast<std::size_t>(count));
    ar.Read(elements.data(), elements.size() * sizeof(double));
    // The members change only after the elements have been read, so size and storage stay in step
    // if the read throws.
    m_lignes = lignes;
    m_colonnes = colonnes;
    m_elements = std::move(elements);
}

matrice MultiplyScalarMatrice(double x, const matrice& m) {
    matrice r(m);
    for (int i = 0; i < r.GetNbLignes(); ++i) {
        const auto ligne = r.GetLigne(i);
        for (int j = 0; j < ligne.GetSize(); ++j)
            ligne.GetElement(j) *= x;
    }
    return r;
}

// Row operations turn the working copy c into the identity, and the same operations turn r from
// the identity into the inverse. For the rows (0, 2) and (4, 0), column 0 picks 4 from row 1, so
// the rows are swapped and d becomes -1, then -4; column 1 has pivot 2 and d ends at -8. The
// result has the rows (0, 0.25) and (0.5, 0).
matrice InvertMatrice(const matrice& m, double& determinant) {
    if (m.m_lignes != m.m_colonnes) {
        determinant = 0.0;
        return matrice(m.m_colonnes, m.m_lignes);
    }
    const std::size_t n = static_cast<std::size_t>(m.m_lignes);
    std::vector<double> c(m.m_elements);
    matrice result(m.m_lignes, m.m_lignes);
    std::vector<double>& r = result.m_elements;
    for (std::size_t i = 0; i < n; ++i)
        r[i * n + i] = 1.0;

    double d = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Partial pivoting: the largest candidate keeps the elimination stable on badly scaled systems.
        std::size_t pivot = n;
        double largest = 0.0;
        // Only rows from i down are candidates, because those above already hold the pivots of
        // earlier columns. The value n means none found yet, and a NaN fails the threshold test.
        for (std::size_t k = i; k < n; ++k) {
            const double a = std::fabs(c[k * n + i]);
            if (a >= kPivotMinimum && (pivot == n || a > largest)) {
                pivot = k;
                largest = a;
            }
        }
        if (pivot == n) {
            d = 0.0;
            continue;
        }
        if (pivot != i) {
            // Both arrays swap whole rows together, or r would no longer record the operations
            // done on c. Each swap changes the sign of the determinant.
            for (std::size_t l = 0; l < n; ++l) {
                std::swap(c[i * n + l], c[pivot * n + l]);
                std::swap(r[i * n + l], r[pivot * n + l]);
            }
            d = -d;
        }
        double* ci = &c[i * n];
        double* ri = &r[i * n];
        const double p = ci[i];
        for (std::size_t l = i + 1; l < n; ++l)
            ci[l] /= p;
        for (std::size_t l = 0; l < n; ++l)
            ri[l] /= p;
        ci[i] = 1.0;
        // Rows above the pivot are cleared as well as those below, so no back substitution is
        // needed afterwards.
        for (std::size_t row = 0; row < n; ++row) {
            if (row == i) continue;
            double* cm = &c[row * n];
            double* rm = &r[row * n];
            const double h = cm[i];
            // Starts after column i because that entry is set to exactly 0 below; r has no known
            // zeros, so its whole row is updated.
            for (std::size_t o = i + 1; o < n; ++o)
                cm[o] -= h * ci[o];
            for (std::size_t o = 0; o < n; ++o)
                rm[o] -= h * ri[o];
            cm[i] = 0.0;
        }
        d *= p;
    }
    determinant = d;
    return result;
}

// InvertMatrice needs somewhere to write the determinant, so a local takes it and is passed on
// only when the caller gave a pointer.
matrice DivideScalarByMatrice(double x, const matrice& m, double* determinant) {
    double d = 0.0;
    matrice inverse = InvertMatrice(m, d);
    if (determinant) *determinant = d;
    return MultiplyScalarMatrice(x, inverse);
}

vecteur MultiplyMatriceVecteur(const matrice& m, const vecteur& v) {
    vecteur r(m.GetNbLignes());
    // The shorter of the two lengths bounds the sum, so neither the row nor the vector is read
    // past its end.
    const int colonnes = std::min(m.GetNbColonnes(), v.GetSize());
    for (int i = 0; i < m.GetNbLignes(); ++i) {
        const auto ligne = m.GetLigne(i);
        double sum = 0.0;
        for (int j = 0; j < colonnes; ++j)
            sum += v.GetElement(j) * ligne.GetElement(j);
        r.GetElement(i) = sum;
    }
    return r;
}

// With the rows (0, 2) and (4, 0) and v = (6, 8), the inverse gives 0.25 * 8 = 2 and 0.5 * 6 = 3.
// A matrix of 2 rows and 3 columns gives three zeros and determinant 0.
vecteur SolveLinearSystem(const matrice& m, const vecteur& v, double* determinant) {
    return MultiplyMatriceVecteur(DivideScalarByMatrice(1.0, m, determinant), v);
}
