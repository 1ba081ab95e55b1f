#pragma once

#include "core/platform/Object.h"
#include "core/studies/solutions/Frontiere.h"

#include <memory>
#include <string>

// One species form of an element system of a potential-pH diagram (acid-base form, complex, precipitate or
// free species) with the frontier polylines that bound its domain from below and from above.
//
// The initial lists are the upper and lower lists as the redox computation left them: until a dismutation
// pass replaces the upper (lower) list, the initial list is that very list, and the archive writes it as a
// reference to it. A copy holds separate copies.
class CEspeceEpH : public CObject {
    DECLARE_SERIAL(CEspeceEpH)
public:
    static constexpr double kXminDefaut = 0.0; // with kXmaxDefaut, an unset bound
    static constexpr double kXmaxDefaut = 14.0;

    CEspeceEpH();
    CEspeceEpH(const CEspeceEpH& other);
    CEspeceEpH& operator=(const CEspeceEpH& other);
    ~CEspeceEpH() override = default;

    // Version 2; version 1 has no initial lists, which are then empty lists of their own.
    void Serialize(CArchive& ar) override;

    CFrontiereListe& GetHaut() { return *m_haut; }
    const CFrontiereListe& GetHaut() const { return *m_haut; }
    CFrontiereListe& GetBas() { return *m_bas; }
    const CFrontiereListe& GetBas() const { return *m_bas; }
    CFrontiereListe& GetDismHaut() { return *m_dismHaut; }
    const CFrontiereListe& GetDismHaut() const { return *m_dismHaut; }
    CFrontiereListe& GetDismBas() { return *m_dismBas; }
    const CFrontiereListe& GetDismBas() const { return *m_dismBas; }
    const CFrontiereListe& GetInitialHaut() const { return m_initialHaut ? *m_initialHaut : *m_haut; }
    const CFrontiereListe& GetInitialBas() const { return m_initialBas ? *m_initialBas : *m_bas; }
    bool IsInitialHautPartage() const { return !m_initialHaut; }
    bool IsInitialBasPartage() const { return !m_initialBas; }
    // The redox computation: the initial lists designate the upper and lower lists again.
    void PartagerInitiales();
    void PartagerInitialeHaut() { m_initialHaut.reset(); }
    void PartagerInitialeBas() { m_initialBas.reset(); }
    // The dismutation pass: new upper (lower) lists, the initial ones left in place.
    void RemplacerHaut(CFrontiereListe liste);
    void RemplacerBas(CFrontiereListe liste);

    // The potentials of the lower and upper lines at x (-10 and +10 V without a covering segment, the last
    // covering segment winning); true when both lists cover x.
    bool GetBornesE(double x, double& Ebas, double& Ehaut) const;
    // The lowest and highest segment ends of the lower, then upper list; (100, -100) for an empty form.
    void GetEtendueE(double& Emin, double& Emax) const;
    // The distance in volts from (x, E) to the nearer frontier line and that line's equation " E = a + b pH";
    // 100, side 0 and an empty text when both are more than 100 V away (or missing).
    double GetEquationProche(double x, double E, std::string& texte, int& cote) const;

    int m_code = 0;
    std::string m_formule;
    int m_nbAtomes = 1;
    int m_nbLigands = 1;
    int m_etat = 0; // 0 dissolved, 1 solid; a free species keeps its database state
    double m_K = 1.0;
    double m_xmin = kXminDefaut;
    double m_xmax = kXmaxDefaut;

private:
    std::unique_ptr<CFrontiereListe> m_haut;
    std::unique_ptr<CFrontiereListe> m_bas;
    std::unique_ptr<CFrontiereListe> m_dismHaut;
    std::unique_ptr<CFrontiereListe> m_dismBas;
    std::unique_ptr<CFrontiereListe> m_initialHaut; // null: the upper list itself
    std::unique_ptr<CFrontiereListe> m_initialBas;
};
