#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"
#include "core/studies/solutions/OptionEpH.h"
#include "core/studies/solutions/PotpH.h"

#include <string>

class CDataGraphe;

// Everything a potential-pH diagram computes and draws: its element systems in the order they were added,
// the abscissa (pH, or pX of a ligand), the ranges of the graph, the water lines and the computation options.
class CPotpHListe : public CObject {
    DECLARE_SERIAL(CPotpHListe)
public:
    CPotpHListe() = default;
    CPotpHListe(const CPotpHListe& other);
    // Every member, then deep copies of the systems.
    CPotpHListe& operator=(const CPotpHListe& other);
    ~CPotpHListe() override = default;

    // The defaults and no system; the options stay.
    void Reset();
    void SetOptions(bool reset, double pente, int abscisse, bool eau);
    void GetBornes(double& xmin, double& xmax, double& Emin, double& Emax) const;
    // The same four values change nothing; any other value clears the default-ranges flag.
    void SetBornes(double xmin, double xmax, double Emin, double Emax);

    // The systems, version 1, the abscissa, its name twice, the water lines, the ranges, the two flags and the
    // options in place.
    void Serialize(CArchive& ar) override;

    // "Fe#0.100#110[0.000,14.000,-1.000,1.500]": per system its symbol, concentration and mask, then the ranges.
    void GetContenuCollection(std::string& nomAbscisse, std::string& contenu, int& eau) const;
    // Reads such a text into a copy of the list and keeps it only when it can be read: false (the list
    // unchanged) when the abscissa name is neither "pH" nor a species of the database. The systems are
    // computed with the list's options.
    bool SetContenuCollection(const std::string& nomAbscisse, const std::string& contenu, int eau);

    // "Diagramme potentiel-pH : Fer (C = 1.0E-002 mol/L)"
    std::string GetTitre(bool concentrationsCachees) const;
    // Replaces the graph's curves by the water lines and the outlines of every system; always 0.
    int Tracer(int variante, bool concentrationsCachees, CDataGraphe& graphe, int idSimulation, bool neuf);

    int GetSize() const { return static_cast<int>(m_systemes.size()); }
    CPotpH& operator[](int i) { return *m_systemes.at(static_cast<std::size_t>(i)); }
    const CPotpH& operator[](int i) const { return *m_systemes.at(static_cast<std::size_t>(i)); }
    void Add(const CPotpH& systeme) { m_systemes.push_back(std::make_unique<CPotpH>(systeme)); }
    void SetAt(int i, const CPotpH& systeme) { m_systemes.at(static_cast<std::size_t>(i)) = std::make_unique<CPotpH>(systeme); }
    void RemoveAt(int i) { m_systemes.erase(m_systemes.begin() + i); }
    void RemoveAll() { m_systemes.clear(); }

    COptionEpH m_options;
    int m_abscisse = CPotpH::kEspeceHydroxyde;
    std::string m_nomAbscisse = "pH";
    int m_eau = 0;
    double m_xmin = 0.0;
    double m_xmax = 14.0;
    double m_Emin = -1.0;
    double m_Emax = 1.5;
    int m_bornesDefaut = 1;
    int m_reserve = -1;

private:
    ListeObjets<CPotpH> m_systemes;
};
