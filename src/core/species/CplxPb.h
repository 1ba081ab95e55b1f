#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <memory>

// One formation equation of a problem: concentration = K x [A]^a x [B]^b, A and B indexes in the
// problem's species list (B -1: not a problem species). The exponents are integers and may be negative:
// the hydroxide ion is K = 1e-14 with a = -1 on H+.
class CCplxPb : public CObject {
    DECLARE_SERIAL(CCplxPb)
public:
    CCplxPb() = default;
    CCplxPb(const CCplxPb&) = default;
    CCplxPb& operator=(const CCplxPb&) = default;

    void Serialize(CArchive& ar) override;

    double m_quantite1 = 0.0;
    double m_quantite2 = 0.0;
    double m_concentration = 0.0; // mol/L
    int m_indexVariable = 0;
    int m_especeA = 0;
    int m_especeB = 0;
    int m_exposantA = 1;
    int m_exposantB = 1;
    double m_k = 1.0;
    double m_conductivite = 0.0;
};

// The complexes of a problem, in the order of its complex labels. Every operation takes the entry's index
// last; an index outside the list does nothing.
class CCplxPbListe : public CObject {
    DECLARE_SERIAL(CCplxPbListe)
public:
    CCplxPbListe() = default;
    CCplxPbListe(const CCplxPbListe& other);
    CCplxPbListe& operator=(const CCplxPbListe& other);
    CCplxPbListe(CCplxPbListe&&) noexcept = default;
    CCplxPbListe& operator=(CCplxPbListe&&) noexcept = default;
    ~CCplxPbListe() override = default;

    virtual void SetEquation(int a, int b, int exposantA, int exposantB, double logK, double conductivite,
                             int i);
    // K x^a y^b, stored and returned (0 outside the list).
    virtual double CalculConcentration(double x, double y, int i);
    virtual void SetQuantite1(double valeur, int i);
    virtual void AddQuantite1(double valeur, int i);
    virtual void SetQuantite2(double valeur, int i);
    virtual void AddQuantite2(double valeur, int i);
    virtual void SetConcentration(double valeur, int i);
    virtual void SetConductivite(double valeur, int i);
    virtual void SetIndexVariable(int valeur, int i);
    virtual void SetLogK(double logK, int i);
    virtual void SetK(double k, int i);

    void Add(const CCplxPb& cplx) { m_cplx.push_back(std::make_unique<CCplxPb>(cplx)); }
    int GetSize() const { return static_cast<int>(m_cplx.size()); }
    CCplxPb* GetAt(int i);
    const CCplxPb* GetAt(int i) const;
    void RemoveAll() { m_cplx.clear(); }
    auto begin() const { return m_cplx.begin(); }
    auto end() const { return m_cplx.end(); }

    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CCplxPb> m_cplx;
};
