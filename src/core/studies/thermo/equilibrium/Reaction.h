#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"
#include "core/studies/thermo/equilibrium/EspeceReaction.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* kErreurEquationBilan = "Erreur dans l'équation bilan";

// What the extent searches of one curve hand from a point to the next. The quotients at the ends of the
// extent's range depend on the amounts, the species' states and the conditions but not on K (at constant
// pressure not on T either): along a curve of T at one pressure they are the same at every point, and are
// kept with everything they were computed from. ln K comes with K when the tables give both.
class CSuiteEquilibre {
public:
    void SetLnK(double k, double lnK) {
        m_k = k;
        m_lnK = lnK;
        m_lnKConnu = true;
    }

private:
    friend class CReaction;
    static constexpr std::size_t kConditions = 6;
    // The terms of the search (amount, coefficient, state and whole exponent of each species), and the
    // conditions: constant pressure, P, V, T, inert gas and liquid.
    std::vector<unsigned char> m_cle;
    std::array<double, kConditions> m_conditions{};
    double m_q0 = 0.0;
    double m_qMin = 0.0;
    double m_qMax = 0.0;
    double m_k = 0.0;
    double m_lnK = 0.0;
    bool m_lnKConnu = false;
};

// One reaction: its species (owned), an inert species, the conditions, and the standard reaction functions
// at 298 K and at T, each with its provenance (kValeurTables ... kValeurInconnue).
// Value indexes: 0 DrH° kJ/mol, 1 DrS° J/(K.mol), 2 DrG° kJ/mol, 3 K°, 4 DrCp° J/(K.mol), 5 DrH(T),
// 6 DrS(T), 7 DrG(T), 8 K(T). T in K, P in bar, V in L, amounts in mol.
class CReaction : public CObject {
    DECLARE_SERIAL(CReaction)
public:
    CReaction();
    CReaction(const CReaction& source);
    CReaction& operator=(const CReaction& source);
    ~CReaction() override = default;
    void Assign(const CReaction& source) { *this = source; }

    void Reset();
    // Every species from its record, then the sums at 298 K; T = 298, heat capacities neglected.
    void InitThermo();

    // Appends the species of a balanced equation found in the thermodynamic table. 0 on success, the
    // reader's error code, or the number of species missing; on failure the text becomes the error text.
    int SetEquation(const std::string& texte);
    void SetEquationTexte(const std::string& texte) { m_equation = texte; }
    std::string GetEquation() const { return m_equation; }
    int GetFormules(std::vector<std::string>& formules) const;
    int GetIndexEau() const;

    int GetSize() const { return static_cast<int>(m_especes.size()); }
    bool IsEmpty() const { return m_especes.empty(); }
    // Null outside the list.
    CEspeceReaction* GetAt(int index) {
        return index >= 0 && index < GetSize() ? m_especes[static_cast<std::size_t>(index)].get() : nullptr;
    }
    const CEspeceReaction* GetAt(int index) const {
        return index >= 0 && index < GetSize() ? m_especes[static_cast<std::size_t>(index)].get() : nullptr;
    }
    void Add(std::unique_ptr<CEspeceReaction> espece) { m_especes.push_back(std::move(espece)); }
    void RemoveAll() { m_especes.clear(); }
    CEspeceReaction& GetEspeceInerte() { return *m_inerte; }
    const CEspeceReaction& GetEspeceInerte() const { return *m_inerte; }

    void SetQuantiteInitiale(int index, double n);
    double GetNbMoles(int index) const;

    void SetConditions(bool pressionConstante, double p, double v, double t, double k,
                       const std::vector<double>& quantitesInitiales, double nGazInerte, double nLiquideInerte);
    double GetTemperature() const { return m_t; }
    void SetTemperature(double t) { m_t = t; }
    // The calorimetry page keeps its calorimeter's heat capacity (J/K) and its reaction temperature (K) with
    // its study, in the two further doubles, the second further integer saying they were set.
    bool HasConditionsCalorimetrie() const { return m_entier2 == 1; }
    double GetCapaciteCalorimetre() const { return m_reel1; }
    double GetTemperatureReactionCalorimetrie() const { return m_reel2; }
    void SetConditionsCalorimetrie(double capacite, double temperatureReaction) {
        m_entier2 = 1;
        m_reel1 = capacite;
        m_reel2 = temperatureReaction;
    }
    double GetPression() const { return m_p; }
    void SetPression(double p) { m_p = p; }
    double GetVolume() const { return m_v; }
    void SetVolume(double v) { m_v = v; }
    bool IsPressionConstante() const { return m_pressionConstante > 0; }
    void SetPressionConstante(bool constante) {
        m_pressionConstante = constante ? 1 : 0;
        m_volumeConstant = constante ? 0 : 1;
    }
    int GetFlagInerte() const { return m_flagInerte; }
    void SetFlagInerte(int flag) { m_flagInerte = flag; }
    double GetK() const { return m_k; }
    void SetKEquilibre(double k) { m_k = k; }
    double GetNbMolesGazInerte() const { return m_nGazInerte; }
    void SetNbMolesGazInerte(double n) { m_nGazInerte = n; }
    double GetNbMolesLiquideInerte() const { return m_nLiquideInerte; }
    void SetNbMolesLiquideInerte(double n) { m_nLiquideInerte = n; }
    double GetPressionEquilibre() const { return m_pressionEquilibre; }
    double GetAvancementEquilibre() const { return m_avancementEquilibre; }
    // Where the next search starts when it lies inside the bounds (a curve's guess from its last points).
    void SetAvancementDepart(double x) { m_avancementEquilibre = x; }
    double GetQuotient() const { return m_quotient; }
    bool IsSansCp() const { return m_sansCp > 0; }
    void SetSansCp(bool sansCp) { m_sansCp = sansCp ? 1 : 0; }
    int GetChangementsEtat() const { return m_changementsEtat; }

    double GetNbMolesGazTotal(double t) const;
    double GetNbMolesLiquideTotal(double t) const;
    double GetNbMolesGazInitial(double t) const;
    double GetNbMolesGazAvancement(double t, double avancement, double tolerance);
    double GetFractionMolaire(int index) const;
    double GetPressionPartielleEspece(int index) const;

    void CalculDeltaRH();
    void CalculDeltaRCp();
    void CalculDeltaRS();
    void CalculDeltaRG(bool depuisEspeces);
    void CalculK();

    void SetDeltaRH(double v, int etat);
    void SetDeltaRS(double v, int etat);
    void SetDeltaRG(double v, int etat);
    void SetK(double v, int etat);
    void SetDeltaRCp(double v, int etat);
    void SetDeltaRHT(double v, double t, int etat);
    void SetDeltaRST(double v, double t, int etat);
    void SetDeltaRGT(double v, double t, int etat);
    void SetKT(double v, double t, int etat);

    // Reaction route from the values at 298 K.
    int CompteChangementsEtat(double t) const;
    double GetChaleursLatentes(double t) const;
    double GetEntropiesLatentes(double t) const;
    void CalculValeursT(double t);
    double GetDeltaRHT(double t, bool sansCp);
    double GetDeltaRST(double t, bool sansCp);
    double GetDeltaRGT(double t, bool sansCp);
    double GetKT(double t, bool sansCp);
    // Species-data route (J/mol, J/(K.mol)); GetKTables stores its result as K.
    double GetDeltaRHTables(double t, bool sansCp) const;
    double GetDeltaRSTables(double t, bool sansCp) const;
    double GetDeltaRGTables(double t, bool sansCp) const;
    double GetKTables(double t, bool sansCp);
    double GetDeltaRCpT(double t) const;
    double GetDeltaRCp() const { return m_deltaRCp; }
    double GetDeltaNGaz() const;
    // kJ/mol.
    double GetDeltaRUT(double t, bool sansCp) const;

    double GetDeltaRH() const { return m_deltaRH; }
    double GetDeltaRS() const { return m_deltaRS; }
    double GetDeltaRG() const { return m_deltaRG; }
    double GetK298() const { return m_k298; }
    double GetDeltaRHTValeur() const { return m_deltaRHT; }
    double GetDeltaRSTValeur() const { return m_deltaRST; }
    double GetDeltaRGTValeur() const { return m_deltaRGT; }
    double GetKTValeur() const { return m_kT; }
    // Value by index 0..8; 0 outside.
    double GetValeur(int index) const;
    int GetEtat(int index) const;
    bool IsInconnue(int index) const { return GetEtat(index) == kValeurInconnue; }
    // Index 0..8 one state, 9 all nine.
    void SetEtat(int index, int etat);
    std::string GetTexteValeur(int index) const;

    double GetAvancementMax() const;
    double GetAvancementMin() const;
    // 1e100 when an activity is 0 under a negative exponent.
    double GetQuotient(double avancement, bool pressionConstante, double p, double v, double t, double nGaz0,
                       double nLiquide0);
    double GetQuotientAvancement(double avancement);
    double GetAffinite(double avancement);
    // Bisection on the extent between its bounds; 1 when the quotient crosses K there, else 0.
    // A search from the middle of the extent's range gives the same numbers for the same data; otherwise it starts
    // from the last equilibrium found, which is quicker along a curve.
    int CalculEquilibre(bool depuisMilieu = false);
    // The same with the species' states at the reaction's T already known (one per species, in order), and
    // for the points of a curve what the previous points found.
    int CalculEquilibreEtats(const int* etats, CSuiteEquilibre* suite = nullptr, bool depuisMilieu = false);

    // Heat balances of a calorimeter (DH and DU in kJ/mol, T in K, C in J/K, y the yield as a fraction;
    // the extent is y times the largest extent). False on failure: no heat capacity to heat, a final
    // temperature at or below 0 K, no extent (B2), neither pressure nor volume, or no gas to start from.
    // Final temperature at constant pressure.
    bool CalcTemperatureFinale(double deltaH, double ti, double capacite, double rendement, double& tf);
    // DrH in J/mol from a measured final temperature.
    bool CalcDeltaRH(double ti, double tf, double capacite, double rendement, double& deltaH);
    // The complete reaction heating the calorimeter and the heated reactants only.
    bool CalcAutoEntretenue(double deltaH, double ti, double capacite, double& tf);
    // Final temperature at constant volume.
    bool CalcTemperatureFinaleCv(double deltaU, double ti, double capacite, double rendement, double& tf);
    // Final temperature and pressure (bar) in a closed vessel of the reaction's P or V.
    bool CalcExplosion(double deltaU, double ti, double capacite, double rendement, double& tf, double& pf);

    void Serialize(CArchive& ar) override;

private:
    friend class CConstanteTables;
    // The quotient at an extent with the species' states already known, and d(ln Q)/d(extent).
    double quotientEtats(double avancement, bool pressionConstante, const int* etats, double& derivee);
    void setEtatsEspeces(std::initializer_list<int> index, int etat);
    void setKTDepuisG();
    bool temperatureFinale(double deltaH, double ti, double capacite, double rendement, bool volumeConstant,
                           double& tf);

    ListeObjets<CEspeceReaction> m_especes;
    double m_t = kTemperatureStandard;
    double m_p = 1.0;
    double m_v = 1.0;
    int m_pressionConstante = 1;
    int m_volumeConstant = 0;
    int m_entier1 = 1;
    int m_entier2 = 0;
    int m_flagInerte = 0;
    std::unique_ptr<CEspeceReaction> m_inerte;
    double m_k = 1.0;
    double m_nGazInerte = 0.0;
    double m_nLiquideInerte = 0.0;
    double m_pressionEquilibre = 1.0;
    double m_reel1 = 1.0;
    double m_reel2 = kTemperatureStandard;
    double m_avancementEquilibre = 1.0;
    double m_quotient = 1.0;
    double m_deltaRH = 0.0;
    double m_deltaRCp = 0.0;
    double m_deltaRS = 0.0;
    double m_deltaRG = 0.0;
    double m_k298 = 1.0;
    double m_deltaRHT = 0.0;
    double m_deltaRST = 0.0;
    double m_deltaRGT = 0.0;
    double m_kT = 1.0;
    std::string m_equation;
    std::array<int, 9> m_etats{};
    int m_sansCp = 1;
    int m_changementsEtat = 0;
};

// K(T) of a reaction from its species' data with heat capacities neglected, as CReaction::GetKTables gives it,
// for the many temperatures of a curve, a family or a surface: each species' values at 298 K are read once,
// its latent increments once per state it takes, and at each T only its state is looked up. The reaction's
// species must stay as they were when the tables were made (amounts and conditions may change).
class CConstanteTables {
public:
    explicit CConstanteTables(const CReaction& reaction);
    // K at t, stored as the reaction's K; the species' states at t go into etats (one per species), and
    // ln K into lnK when asked.
    double K(CReaction& reaction, double t, std::vector<int>& etats, double* lnK = nullptr);
    // The species' states at t.
    void Etats(double t, std::vector<int>& etats) const;
    // True when the tables were made for a reaction of these species (a copy of it included): they then
    // serve it after Relie.
    bool Sert(const CReaction& reaction) const;
    void Relie(const CReaction& reaction);

private:
    struct Espece {
        const CEspeceReaction* espece;
        std::string formule;
        double nu;
        double h298;
        double s298;
        // Latent increments from 298 K by state at T (solution, solid, liquid, gas); NaN until first met.
        std::array<double, 4> h;
        std::array<double, 4> s;
    };
    std::vector<Espece> m_especes;
};
