#pragma once

#include "core/platform/Object.h"

#include <vector>

namespace numeric_detail {
// Where out-of-range accesses go in release builds; reset to 0.0 on every call.
double& Scratch();
} // namespace numeric_detail

// A dense vector of doubles, indexed from 0.
//
// An index outside 0 .. size - 1 is a programmer error: it asserts in debug builds; in release builds a read
// gives 0.0 and a write goes to a scratch value, so the vector's own storage is never touched.
class vecteur : public CObject {
    DECLARE_SERIAL(vecteur)
public:
    // The archive's factory makes a vector of length 1.
    vecteur() : vecteur(1) {}
    // A zero-filled vector; a negative length gives an empty vector.
    explicit vecteur(int n);
    vecteur(const vecteur&) = default;
    vecteur(vecteur&&) noexcept = default;
    vecteur& operator=(const vecteur&) = default;
    vecteur& operator=(vecteur&&) noexcept = default;
    ~vecteur() override = default;

    void Assign(const vecteur& source) { *this = source; }

    double& GetElement(int i);
    double GetElement(int i) const;
    int GetSize() const { return static_cast<int>(m_elements.size()); }

    // Element-wise, over this vector's length; a shorter w counts as padded with zeros.
    vecteur Add(const vecteur& w) const;
    vecteur Subtract(const vecteur& w) const;

    void MultiplyBy(double x);
    void DivideBy(double x);

    // int32 length, then the doubles; no version number.
    void Serialize(CArchive& ar) override;

private:
    std::vector<double> m_elements;
};

vecteur MultiplyScalarVecteur(double x, const vecteur& v);
vecteur MultiplyVecteurScalar(const vecteur& v, double x);
vecteur DivideVecteurScalar(const vecteur& v, double x);
