#pragma once

#include "core/platform/Object.h"

// An amount of one substance put into a solution, given in one of several ways. Volumes are in mL; V is
// the volume of the solution the amount is put into.
//
// Types: 0 concentration (mol/L), 1 mass concentration (g/L), 2 amount (mol), 3 a volume valeur2 of a
// solution of concentration valeur, 4 mass (g), 5 amount (mol), 6 a volume valeur2 of a mixture. Types 1
// and 5 are only read from files; an unknown type is no amount at all.
class CQuantite : public CObject {
    DECLARE_SERIAL(CQuantite)
public:
    CQuantite() = default;
    CQuantite(const CQuantite&) = default;
    CQuantite& operator=(const CQuantite&) = default;

    void Init() { *this = CQuantite(); }

    // mol; 0 for a type that needs a molar mass it does not have.
    double GetNbMoles(double volumeMl) const;
    // mol/L (g/L for type 1); types 2 to 6 give 0 for a volume that is not positive.
    double GetConcentration(double volumeMl) const;
    double GetMasse() const { return m_type == 4 ? m_valeur : 0.0; }

    void SetConcentration(double x);
    void SetNbMoles(double x);
    void SetMasse(double x);
    void SetVolumeConcentration(double volumeMl, double concentration);
    void GetVolumeConcentration(double& volumeMl, double& concentration) const;

    // The quantity dialog's form of an amount: (type, first value, second value, mark). Set then Get give
    // back what was set for the types 0, 2, 3, 4 and 6; Set with another type only takes the mark.
    void Set(int type, double a, double b, int cache);
    void Get(int& type, double& a, double& b, int& cache) const;

    bool IsCache() const { return m_cache > 0; }

    void Serialize(CArchive& ar) override;

    int m_type = 0;
    int m_cache = 0; // 1: hidden from students; 0 and -1: shown
    double m_valeur = 0.1;
    double m_valeur2 = 0.0;
    double m_masseMolaire = 0.0; // g/mol
};
