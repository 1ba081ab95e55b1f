#pragma once

#include "core/species/DataEspece.h"
#include "core/species/ListeObjets.h"

#include <array>
#include <memory>
#include <string>

// A species of a solution problem: a copy of its database record with its amount in the beaker (mol), its
// concentration in the burette and after mixing (mol/L), three places the problem builder gives it, and
// the cumulative acidity constants of its acid-base family.
//
// Cumulative constants, n = nbH_max: slot i - 1 = Ka(n) x ... x Ka(n - i + 1), so that the form with i
// protons is [base] x h^i / slot(i - 1). Problem type 2 is the two-form model where the condensed form
// holds two units of the free form and two protons (total = free + 2 x condensed).
class CEspecePb : public CDataEspece {
    DECLARE_SERIAL(CEspecePb)
public:
    CEspecePb() = default;
    // Constants not computed. A number of protons outside 0 to 4 is brought back into that range.
    explicit CEspecePb(const CDataEspece& espece);
    // Computes the constants again.
    CEspecePb(const CEspecePb& other);
    CEspecePb& operator=(const CEspecePb& other) = default;

    void CalculConstantesAcidite();
    // D(h) = 1 + sum h^i / slot(i - 1); 1 in the two-form model.
    double GetDenominateur(double h) const;
    // Concentration of the form with b protons at that pH for a total concentration c; a b outside the
    // forms gives the base form.
    double GetConcentrationForme(int b, double c, double pH) const;
    // Forms 0 to n - 1 as GetConcentrationForme gives them at h = 10^-pH, the shared terms computed once.
    void GetConcentrationsFormes(double c, double h, int n, double* formes) const;
    // Protons bound: in the two-form model for the total c; otherwise per unit of the base form.
    double GetNbProtonsLies(double h, double c) const;
    // Sum of each form's concentration times its molar conductivity (slot k: the form with k protons).
    double GetConductivite(double c, double pH) const;

    void Serialize(CArchive& ar) override;

    double m_quantiteBecher = 0.0;       // mol
    double m_concentrationBurette = 0.0; // mol/L
    double m_concentrationMelange = 0.0; // mol/L
    int m_indice1 = 0; // result slot
    int m_indice2 = 0; // first solver variable
    int m_indice3 = 0; // first protonated-form complex
    std::array<double, 5> m_constantes{};

private:
    int nbProtons() const { return m_nbHMax < 0 ? 0 : (m_nbHMax > 4 ? 4 : m_nbHMax); }
    // Free form of the two-form model.
    double formeLibre(double h, double c, double& q) const;
};

// The species of a problem, which own their records. Indexes outside the list do nothing and read 0.
class CEspecePbListe : public CObject {
    DECLARE_SERIAL(CEspecePbListe)
public:
    CEspecePbListe() = default;
    CEspecePbListe(const CEspecePbListe& other);
    CEspecePbListe& operator=(const CEspecePbListe& other);
    CEspecePbListe(CEspecePbListe&&) noexcept = default;
    CEspecePbListe& operator=(CEspecePbListe&&) noexcept = default;
    ~CEspecePbListe() override = default;

    // The last species with that id; -1 when none.
    virtual int GetIndexById(int id) const;
    // Concentration of species i once V mL of burette solution are in the beaker's V0 mL; stored as its
    // concentration after mixing. 0 when V0 + V is 0.
    virtual double Melanger(double v0, double v, int i);
    virtual void SetQuantiteBecher(double valeur, int i);
    virtual void AddQuantiteBecher(double valeur, int i);
    virtual void SetConcentrationBurette(double valeur, int i);
    virtual void AddConcentrationBurette(double valeur, int i);
    // ou 1: the burette; otherwise the beaker.
    virtual void SetValeur(int ou, double valeur, int i);
    virtual void AddValeur(int ou, double valeur, int i);
    virtual void SetConductivite(double valeur, int i);
    virtual void SetIndice1(int valeur, int i);
    virtual void SetIndice2(int valeur, int i);
    virtual void SetIndice3(int valeur, int i);
    // The first two species sharing a redox system: idRed gets the one of lower integer degree (the later
    // one on equal degrees). Returns the system's id, -1 (outputs untouched) when none.
    virtual int GetCoupleRedox(int& idRed, int& idOx) const;

    std::string GetFormuleBaseAt(int i) const;
    std::string GetFormuleAt(int i, int n) const;

    void Add(std::unique_ptr<CEspecePb> espece) { m_especes.push_back(std::move(espece)); }
    void Add(const CEspecePb& espece) { m_especes.push_back(std::make_unique<CEspecePb>(espece)); }
    int GetSize() const { return static_cast<int>(m_especes.size()); }
    CEspecePb* GetAt(int i);
    const CEspecePb* GetAt(int i) const;
    void RemoveAll() { m_especes.clear(); }
    auto begin() const { return m_especes.begin(); }
    auto end() const { return m_especes.end(); }

    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CEspecePb> m_especes;
};
