#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <memory>

// One precipitate of a problem: ion 1 and ion 2 (indexes in the problem's species list; a negative ion 2
// stands for the hydroxide ion) with their coefficients and the solubility product.
class CPcptPb : public CObject {
    DECLARE_SERIAL(CPcptPb)
public:
    CPcptPb() = default;
    CPcptPb(const CPcptPb&) = default;
    CPcptPb& operator=(const CPcptPb&) = default;

    void Serialize(CArchive& ar) override;

    double m_quantite1 = 0.0;
    double m_quantite2 = 0.0;
    double m_quantite3 = 0.0;
    int m_forme = 0; // 1: the ionic product reached Ks at the last test
    int m_numero = 0;
    int m_ion1 = 0;
    int m_ion2 = 0;
    int m_coefficient1 = 1;
    int m_coefficient2 = 1;
    double m_ks = 1.0;
};

// The precipitates of a problem. Every operation takes the entry's index last; an index outside the list
// does nothing.
class CPcptPbListe : public CObject {
    DECLARE_SERIAL(CPcptPbListe)
public:
    CPcptPbListe() = default;
    CPcptPbListe(const CPcptPbListe& other);
    CPcptPbListe& operator=(const CPcptPbListe& other);
    CPcptPbListe(CPcptPbListe&&) noexcept = default;
    CPcptPbListe& operator=(CPcptPbListe&&) noexcept = default;
    ~CPcptPbListe() override = default;

    virtual void SetPrecipite(int ion1, int ion2, int coefficient1, int coefficient2, double pKs, int i);
    // Formed when c1^coefficient1 x c2^coefficient2 is at or above Ks.
    virtual void TestPrecipite(double c1, double c2, int i);
    virtual void SetQuantite1(double valeur, int i);
    virtual void AddQuantite1(double valeur, int i);
    virtual void SetQuantite2(double valeur, int i);
    virtual void AddQuantite2(double valeur, int i);
    virtual void SetQuantite3(double valeur, int i);
    virtual void SetNumero(int valeur, int i);
    virtual void SetPKs(double pKs, int i);
    virtual void SetKs(double ks, int i);

    void Add(const CPcptPb& pcpt) { m_pcpt.push_back(std::make_unique<CPcptPb>(pcpt)); }
    int GetSize() const { return static_cast<int>(m_pcpt.size()); }
    CPcptPb* GetAt(int i);
    const CPcptPb* GetAt(int i) const;
    void RemoveAll() { m_pcpt.clear(); }
    auto begin() const { return m_pcpt.begin(); }
    auto end() const { return m_pcpt.end(); }

    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CPcptPb> m_pcpt;
};
