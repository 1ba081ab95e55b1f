#pragma once

#include "core/numeric/Vecteur.h"
#include "core/platform/Object.h"

// The plane A·x + B·y + C·z = D in the fractional block coordinates of the scene (cells from the block's
// corner). The normal is not normalised.
class CPlanEmpilement : public CObject {
    DECLARE_SERIAL(CPlanEmpilement)
public:
    CPlanEmpilement() = default;
    CPlanEmpilement(const CPlanEmpilement&) = default;
    CPlanEmpilement& operator=(const CPlanEmpilement&) = default;

    void Initialise() { m_A = m_B = m_C = m_D = 1.0; }
    void SetPlan(double A, double B, double C, double D);
    void GetPlan(double& A, double& B, double& C, double& D) const;
    // The plane through three 3-vectors, signs chosen so that D >= 0.
    void PlanParTroisPoints(const vecteur& p1, const vecteur& p2, const vecteur& p3);
    // 0 within the tolerance (in units of A·x), else the sign of A·x + B·y + C·z − D.
    int Cote(double x, double y, double z, double tolerance) const;

    void Serialize(CArchive& ar) override;

private:
    double m_A = 1.0, m_B = 1.0, m_C = 1.0, m_D = 1.0;
};
