#pragma once

#include "core/species/DataThermo.h"
#include "core/species/Quantite.h"

#include <array>
#include <string>

// Gas constants of the reaction models: J/(K.mol) and L.bar/(K.mol).
inline constexpr double kRJoule = 8.314;
inline constexpr double kRLitreBar = 0.08314;
inline constexpr double kTemperatureStandard = 298.0;

// Provenance of a derived value: taken from the tables, entered by the user, computed, unknown ("---").
enum : int { kValeurTables = 0, kValeurSaisie = 1, kValeurCalculee = 2, kValeurInconnue = 3 };

// One species of a reaction: its thermodynamic record, signed coefficient (reactants negative), initial and
// current amounts (mol) and six values at 298 K taken from the record, each with its provenance.
// Value indexes: 0 DfH(298) kJ/mol, 1 S(298) J/(K.mol), 2 DfG(298) kJ/mol, 3 DvapH kJ/mol, 4 Cp(298),
// 5 Cp(1000) J/(K.mol). Cp(298) holds up to the boiling point, Cp(1000) above it.
class CEspeceReaction : public CDataThermo {
    DECLARE_SERIAL(CEspeceReaction)
public:
    CEspeceReaction() { Init(); }
    explicit CEspeceReaction(const CDataThermo& donnees) : CDataThermo(donnees) { Init(); }
    CEspeceReaction(const CEspeceReaction&) = default;
    CEspeceReaction& operator=(const CEspeceReaction&) = default;

    // The six values from the record, all in state 0, heated flag 1.
    void Init();

    double GetCoefficient() const { return m_coefficient; }
    void SetCoefficient(double nu) { m_coefficient = nu; }
    double GetQuantiteInitiale() const { return m_quantiteInitiale.GetNbMoles(1.0); }
    void SetQuantiteInitiale(double n) { m_quantiteInitiale.SetNbMoles(n); }
    double GetNbMoles() const { return m_nbMoles; }
    void SetNbMoles(double n) { m_nbMoles = n; }
    int GetChauffe() const { return m_chauffe; }
    void SetChauffe(int chauffe) { m_chauffe = chauffe; }

    // n = n0 + nu.xi, stored and returned.
    virtual double SetAvancement(double avancement);
    // The amount at xi; 0 when n0 > 0 and n/n0 is below the tolerance (the stored amount keeps its value).
    double GetNbMolesAvancement(double avancement, double tolerance);
    virtual double GetNbMolesGaz(double t, double avancement);
    virtual double GetNbMolesLiquide(double t, double avancement);
    // Activity in the mixture; P in bar, V in L, T in K. An amount below 1e-10 is first replaced (and
    // stored) by 0 for a product, 1e-100 otherwise. A phase whose total is 0 gives the limit of the ratio
    // as the amount grows from 0: 1 for a liquid, P for a gas at constant pressure.
    virtual double GetActivite(bool pressionConstante, double p, double v, double t, double nGaz,
                               double nLiquide);
    // The same for a species whose state at T is already known.
    double GetActiviteEtat(int etat, bool pressionConstante, double p, double v, double t, double nGaz,
                           double nLiquide);
    // bar; 0 when the species is not a gas at T.
    virtual double GetPressionPartielle(bool pressionConstante, double p, double v, double t, double nGaz);

    // Heat capacities of the amount at xi (J/K); 0 for a species that is not heated.
    double GetCpNbMoles(double avancement);
    double GetCpNbMolesHaut(double avancement);
    double GetCvNbMoles(double avancement);
    double GetCvNbMolesHaut(double avancement);
    // H(T) - H(Tref) in J/mol over the phase changes crossed upwards; sansCp keeps only the latent heats.
    double GetIncrementEnthalpie(double t, double tref, bool sansCp) const;
    // S(T) - S(Tref) in J/(K.mol), the entropy form of the same path.
    double GetIncrementEntropie(double t, double tref, bool sansCp) const;

    double GetDeltaFH298() const { return m_deltaFH; }
    double GetS298() const { return m_s; }
    double GetDeltaFG298() const { return m_deltaFG; }
    double GetDeltaHVap() const { return m_deltaHVap; }
    double GetCp298() const { return m_cp; }
    double GetCpHaut() const { return m_cpHaut; }
    // Value by index 0..5, 0 outside.
    double GetGrandeur(int index) const;

    void SetDeltaFH(double v, int etat);
    void SetS(double v, int etat);
    void SetDeltaFG(double v, int etat);
    void SetCp(double v, int etat);
    void SetDeltaHVap(double v, int etat);
    void SetCpHaut(double v, int etat);
    // Index 0..5 one value, 6 all six, others nothing.
    void SetEtatGrandeur(int index, int etat);
    // 3 outside 0..5.
    int GetEtatGrandeur(int index) const;
    bool IsInconnue(int index) const { return GetEtatGrandeur(index) == kValeurInconnue; }
    // One decimal; "---" when unknown; empty outside 0..5.
    std::string GetTexteGrandeur(int index) const;

    // Takes another record's thermodynamic data (not the derived values); all six states 0.
    virtual int SetDataThermo(const CDataThermo& donnees);

    // Version 2: the record, coefficient, initial amount, amount, heated flag, six values, six states.
    void Serialize(CArchive& ar) override;

private:
    double m_coefficient = 0.0;
    CQuantite m_quantiteInitiale;
    double m_nbMoles = 0.0;
    int m_chauffe = 1;
    double m_deltaFH = 0.0;
    double m_cp = 0.0;
    double m_deltaHVap = 0.0;
    double m_cpHaut = 0.0;
    double m_s = 0.0;
    double m_deltaFG = 0.0;
    std::array<int, 6> m_etatsGrandeurs{};
};
