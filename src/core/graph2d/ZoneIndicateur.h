#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Object.h"

#include <array>
#include <string>

// A coloured band of a titration graph showing where an indicator changes colour.
class CZoneIndicateur : public CObject {
    DECLARE_SERIAL(CZoneIndicateur)
public:
    CZoneIndicateur() { Reset(); }
    CZoneIndicateur(const CZoneIndicateur&) = default;
    CZoneIndicateur& operator=(const CZoneIndicateur&) = default;

    virtual void Reset();
    void Serialize(CArchive& ar) override;

    void SetValeurs(double bas, double milieu, double haut) { m_valeurs = {bas, milieu, haut}; }
    void GetValeurs(double& bas, double& milieu, double& haut) const {
        bas = m_valeurs[0];
        milieu = m_valeurs[1];
        haut = m_valeurs[2];
    }
    void SetCouleurs(COLORREF premiere, COLORREF milieu, COLORREF derniere) {
        m_couleurs = {premiere, milieu, derniere};
    }
    void GetCouleurs(COLORREF& premiere, COLORREF& milieu, COLORREF& derniere) const {
        premiere = m_couleurs[0];
        milieu = m_couleurs[1];
        derniere = m_couleurs[2];
    }
    void SetNom(const std::string& nom) { m_nom = nom; }
    std::string GetNom() const { return m_nom; }

    int m_id = -1;
    std::string m_nom;
    std::array<double, 3> m_valeurs{};    // lower end, middle, upper end, in ordinate units
    std::array<COLORREF, 3> m_couleurs{}; // from the lower end to the upper end
};
