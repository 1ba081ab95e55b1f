#pragma once

#include "core/numeric/Vecteur.h"
#include "core/platform/Object.h"

#include <cassert>
#include <cstddef>
#include <vector>

// A dense matrix of doubles, stored row by row.
//
// Indexes outside the matrix are programmer errors: they assert in debug builds; in release builds a read
// gives 0.0, a write goes to a scratch value and an out-of-range row is an empty row.
class matrice : public CObject {
    DECLARE_SERIAL(matrice)
public:
    // One row, seen with the element access of a vecteur. It stays valid while its matrix keeps its size.
    template <typename Element> class LigneT {
    public:
        LigneT(Element* elements, int n) : m_elements(elements), m_n(n) {}
        Element& GetElement(int j) const;
        int GetSize() const { return m_n; }

    private:
        Element* m_elements;
        int m_n;
    };
    using Ligne = LigneT<double>;
    using LigneConst = LigneT<const double>;

    // The archive's factory makes a 1 x 1 matrix.
    matrice() : matrice(1, 1) {}
    // A zero-filled matrix; a negative size counts as 0.
    matrice(int lignes, int colonnes);
    matrice(const matrice&) = default;
    matrice(matrice&&) noexcept = default;
    matrice& operator=(const matrice&) = default;
    matrice& operator=(matrice&&) noexcept = default;
    ~matrice() override = default;

    void Assign(const matrice& source) { *this = source; }

    Ligne GetLigne(int i);
    LigneConst GetLigne(int i) const;
    double& GetElement(int i, int j);
    double GetElement(int i, int j) const;
    int GetNbLignes() const { return m_lignes; }
    int GetNbColonnes() const { return m_colonnes; }

    // Smallest and largest element; 1e100 and -1e100 for an empty matrix. NaN elements are skipped.
    void GetMinMax(double& minimum, double& maximum) const;

    // int32 rows, int32 columns, then the doubles row by row; no version number.
    void Serialize(CArchive& ar) override;

private:
    friend matrice InvertMatrice(const matrice& m, double& determinant);

    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_colonnes) +
               static_cast<std::size_t>(j);
    }

    int m_lignes = 0;
    int m_colonnes = 0;
    std::vector<double> m_elements;
};

template <typename Element> Element& matrice::LigneT<Element>::GetElement(int j) const {
    assert(j >= 0 && j < m_n && "matrice column out of range");
    if (j < 0 || j >= m_n) return numeric_detail::Scratch();
    return m_elements[j];
}

// Below this magnitude a pivot counts as zero and the matrix as singular.
inline constexpr double kPivotMinimum = 1e-50;

matrice MultiplyScalarMatrice(double x, const matrice& m);

// The inverse of a square matrix by Gauss-Jordan elimination with partial pivoting (the candidate of largest
// magnitude in each column). The determinant is 0 when the matrix is singular (a column without a pivot of
// magnitude 1e-50 or more); the result is then not an inverse. A 0 x 0 matrix has determinant 1. A matrix
// that is not square has determinant 0 and gives a zero matrix of the transposed size.
matrice InvertMatrice(const matrice& m, double& determinant);
// x times the inverse of m; determinant as InvertMatrice when asked for.
matrice DivideScalarByMatrice(double x, const matrice& m, double* determinant = nullptr);

// Element i is the sum over the columns j, in order from 0.0, of v(j) * m(i, j); columns beyond the length of
// a shorter vector are left out.
vecteur MultiplyMatriceVecteur(const matrice& m, const vecteur& v);
// The solution x of m x = v when m is regular; the determinant tells the caller whether it is (0: singular).
vecteur SolveLinearSystem(const matrice& m, const vecteur& v, double* determinant = nullptr);
