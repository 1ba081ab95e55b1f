#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"
#include "core/studies/thermo/ellingham/DroiteEllingham.h"

#include <memory>
#include <string>
#include <vector>

// One element of an Ellingham diagram with its species in ascending order of oxidation and the lines of the
// couples of consecutive species, per mole of O2 (type 0) or Cl2 (type 1). At most one dismuting species
// (the first triple found) is handled.
class CEllingham : public CObject {
    DECLARE_SERIAL(CEllingham)
public:
    CEllingham() = default;
    CEllingham(const CEllingham& source);
    CEllingham& operator=(const CEllingham& source);
    ~CEllingham() override = default;

    // Rebuilds the element from the thermodynamic table; the dismutation indicator goes to indicateur. An
    // empty symbol reads nothing.
    virtual void SetFromSymbole(int type, const std::string& symbole, double tmin, double tmax, int& indicateur);
    // Recomputes every line on [Tmin, Tmax], the dismutation of the earlier interval forgotten; returns the
    // species count.
    virtual int SetIntervalle(double tmin, double tmax);
    virtual std::string GetTitre() const;
    virtual void TrierEspeces();
    virtual void CalculerCouples();
    virtual void TraiterDismutation();
    // The line of the couple species iRed / species iOx on [T1, T2] (empty when they cannot be balanced), with
    // every change of state between 298 K and T2.
    virtual std::unique_ptr<CDroiteEllinghamListe> CalculerCouple(int iRed, int iOx, double t1, double t2) const;
    // Compares the upper lines of species i and j: 1 (j's couple drops below i's at T), -1 (rises above it
    // at T), -2 (below on the whole common interval, T = Tmin), 0 (never below, T = 0).
    virtual int GetCroisement(int i, int j, double& t) const;
    virtual double AjouterTermeS(double s, double coef, double l, double t) const { return s + coef * l / t; }
    virtual double AjouterTermeH(double h, double coef, double l) const { return h + coef * l; }

    // Mode 0 the lines of the table after dismutation, mode 1 those before it: each segment its own polyline,
    // each once.
    int AddToCourbe(int mode, CDataCourbe& courbe, double tmin, double tmax, bool labels,
                    CConstruction* construction, bool nouveauGraphe, int couleur, int idSimulation);
    void GetLignesResultats(std::vector<std::string>& lignes, bool masquerApres) const;

    int GetSize() const { return static_cast<int>(m_especes.size()); }
    CEspeceEllingham* GetAt(int i) { return i >= 0 && i < GetSize() ? m_especes[std::size_t(i)].get() : nullptr; }
    const CEspeceEllingham* GetAt(int i) const {
        return i >= 0 && i < GetSize() ? m_especes[std::size_t(i)].get() : nullptr;
    }
    void Add(std::unique_ptr<CEspeceEllingham> espece) { m_especes.push_back(std::move(espece)); }
    void RemoveAll() { m_especes.clear(); }

    void Serialize(CArchive& ar) override;

    int m_type = 0;
    int m_idThermo = -1;
    double m_sO2 = 205.0;
    double m_sCl2 = 223.07;
    double m_tmin = 298.0;
    double m_tmax = 3000.0;
    std::string m_symbole;
    std::string m_nom;
    int m_indicateurDismutation = 0;

private:
    int couper(CDroiteEllinghamListe& liste, int resultat, double t);

    ListeObjets<CEspeceEllingham> m_especes;
};

// The elements of one diagram with the diagram's bounds: temperatures in K, energies in kJ/mol.
class CEllinghamListe : public CObject {
    DECLARE_SERIAL(CEllinghamListe)
public:
    CEllinghamListe() = default;
    CEllinghamListe(const CEllinghamListe& source);
    CEllinghamListe& operator=(const CEllinghamListe& source);
    ~CEllinghamListe() override = default;

    virtual void SetType(bool reinitialiser, int type);
    virtual int IndexOf(const std::string& symbole) const;
    virtual std::string GetTitre() const { return "Diagramme d'Ellingham"; }
    virtual void Init();
    virtual void GetLimites(double& tmin, double& tmax, double& drgMin, double& drgMax) const;
    virtual void SetTemperatures(double tmin, double tmax, bool recalculer);
    virtual void SetLimites(double tmin, double tmax, double drgMin, double drgMax);

    int GetSize() const { return static_cast<int>(m_elements.size()); }
    CEllingham* GetAt(int i) { return i >= 0 && i < GetSize() ? m_elements[std::size_t(i)].get() : nullptr; }
    const CEllingham* GetAt(int i) const {
        return i >= 0 && i < GetSize() ? m_elements[std::size_t(i)].get() : nullptr;
    }
    void Add(std::unique_ptr<CEllingham> element) { m_elements.push_back(std::move(element)); }
    void RemoveAll() { m_elements.clear(); }

    void Serialize(CArchive& ar) override;

    int m_type = 0;
    double m_tmin = 300.0;
    double m_tmax = 2000.0;
    double m_drgMin = -1000.0;
    double m_drgMax = 100.0;
    double m_sO2 = 205.0;
    double m_sCl2 = 223.07;

private:
    ListeObjets<CEllingham> m_elements;
};
