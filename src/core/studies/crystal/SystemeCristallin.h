#pragma once

#include "core/platform/Object.h"

// A crystal system with its three cell lengths (pm) and three angles (degrees). Alpha lies between b and c,
// beta between a and c, gamma between a and b; the hexagonal system takes gamma = 60 degrees.
class CSystemeCristallin : public CObject {
    DECLARE_SERIAL(CSystemeCristallin)
public:
    enum : int {
        kAucun = 0,
        kCubique = 1,
        kHexagonal = 2,
        kQuadratique = 3,
        kRhomboedrique = 4,
        kOrthorhombique = 5,
        kMonoclinique = 6,
        kTriclinique = 7
    };

    CSystemeCristallin() { CSystemeCristallin::Initialise(); }
    CSystemeCristallin(const CSystemeCristallin&) = default;
    CSystemeCristallin& operator=(const CSystemeCristallin&) = default;

    // 100 pm and 90 degrees each, no system.
    void Initialise();

    void SetCubique(double a);
    void SetHexagonal(double a, double c);
    void SetQuadratique(double a, double c);
    void SetRhomboedrique(double a, double alpha);
    void SetOrthorhombique(double a, double b, double c);
    void SetMonoclinique(double a, double b, double c, double beta);
    void SetTriclinique(double a, double b, double c, double alpha, double beta, double gamma);
    void SetSysteme(int systeme) { m_systeme = systeme; }
    void SetLongueurs(double a, double b, double c);
    void SetAngles(double alpha, double beta, double gamma);

    int GetSysteme() const { return m_systeme; }
    void GetLongueurs(double& a, double& b, double& c) const;
    void GetAngles(double& alpha, double& beta, double& gamma) const;

    // pm³; 0 when sin gamma is 0. NaN for lengths or angles that are not numbers.
    double GetVolume() const;

    void Serialize(CArchive& ar) override;

protected:
    double m_a = 100.0, m_b = 100.0, m_c = 100.0;
    double m_alpha = 90.0, m_beta = 90.0, m_gamma = 90.0;
    int m_systeme = 0;
};

// Degrees to radians as the cell and the scene convert them (3.1415927 / 180).
inline constexpr double kDegresEnRadians = 0.01745329277777778;
