#pragma once

#include "core/species/DataEquationRedox.h"
#include "core/studies/solutions/CourantCinRedox.h"

#include <string>

// A redox system of the intensity-potential study: a half-equation of the species database with its
// kinetic parameters (m_j0 read as log10 of j0 in A/cm2), the concentrations of its species (pressures in
// bar for gases), the pH of its solution and the three functions of x of the titration modes.
class CDataCinRedox : public CDataEquationRedox {
    DECLARE_SERIAL(CDataCinRedox)
public:
    static constexpr int kNbChampsTexte = 35;

    CDataCinRedox() = default;
    CDataCinRedox(const CDataCinRedox&) = default;
    CDataCinRedox& operator=(const CDataCinRedox&) = default;
    CDataCinRedox(const CDataEquationRedox& equation, double cOx, double cRed, double cAutre, double pH,
                  double reserve1, double reserve2, const std::string& fonctionOx, const std::string& fonctionRed,
                  const std::string& fonctionAutre);
    ~CDataCinRedox() override = default;

    // Version 3 after the base equation; version 1 has no [xxx] (1.0), versions 1 and 2 no functions ("1").
    void Serialize(CArchive& ar) override;

    // Current density at E in A/cm2, positive for an oxidation. With a passivation peak Jmax > 0 (mA/cm2) at
    // Ep: below Ep - 0.2 only the reduction branch, then a ramp rising to 0.001 Jmax at Ep, then the
    // oxidation of water at the system's pH.
    virtual double GetCourant(double E) const;

    // 35 fields joined by "$"; a function of x has its "$", "#" and ":" made harmless first.
    std::string GetTexte() const;
    // Fields that are not numbers read as 0; functions of x missing from the text are "1".
    void SetTexte(const std::string& texte);

    double m_cOx = 1.0;
    double m_cRed = 1.0;
    double m_pH = 7.0;
    double m_reserve1 = 0.2; // kept and carried, read by no computation
    double m_reserve2 = 1.0;
    double m_cAutre = 1.0;
    std::string m_fonctionOx = "1";
    std::string m_fonctionRed = "1";
    std::string m_fonctionAutre = "1";
};

// GetCourant of one system with everything that does not depend on E computed once, for the potentials of a
// curve; the same values bit for bit. It copies what it needs: later changes to the system are not seen.
class CLoiSysteme {
public:
    explicit CLoiSysteme(const CDataCinRedox& systeme);
    double operator()(double E) const;

private:
    LoiCinRedox m_loi;
    bool m_passivation = false;
    double m_potentielFlade = 0.0;
    double m_intensiteFlade = 0.0;
    double m_penteRampe = 0.0;
    LoiCinetique m_eau;
};

// A function of x as it may enter a "$"/"#"-joined text: "$" and "#" become their full-width look-alikes,
// ":" becomes "=", which the functions read alike.
std::string FonctionXPourTexte(const std::string& fonction);
