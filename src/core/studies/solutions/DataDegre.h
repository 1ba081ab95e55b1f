#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"
#include "core/studies/solutions/EspeceEpH.h"

// One oxidation degree of an element system: its species forms in increasing abscissa order.
class CDataDegre : public CObject {
    DECLARE_SERIAL(CDataDegre)
public:
    CDataDegre() = default;
    CDataDegre(const CDataDegre& other) : CObject(other), m_degre(other.m_degre), m_especes(CopieObjets(other.m_especes)) {}
    CDataDegre& operator=(const CDataDegre& other) {
        if (this != &other) {
            m_especes = CopieObjets(other.m_especes);
            m_degre = other.m_degre;
        }
        return *this;
    }

    // Version 1 (read and ignored), the forms with their class, the degree value.
    void Serialize(CArchive& ar) override;

    // The first form whose upper (lower) list has a segment covering x; null when none.
    const CEspeceEpH* GetEspeceEn(double x, bool haut) const;
    // Over the forms, from (100, -100).
    void GetEtendueE(double& Emin, double& Emax) const;

    int GetSize() const { return static_cast<int>(m_especes.size()); }
    CEspeceEpH& operator[](int i) { return *m_especes.at(static_cast<std::size_t>(i)); }
    const CEspeceEpH& operator[](int i) const { return *m_especes.at(static_cast<std::size_t>(i)); }
    CEspeceEpH& Add(const CEspeceEpH& espece) {
        m_especes.push_back(std::make_unique<CEspeceEpH>(espece));
        return *m_especes.back();
    }

    void RemoveAt(int i) { m_especes.erase(m_especes.begin() + i); }

    double m_degre = 0.0;

private:
    ListeObjets<CEspeceEpH> m_especes;
};
