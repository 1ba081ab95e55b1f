#pragma once

#include "core/numeric/Matrice.h"
#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <memory>
#include <string>
#include <vector>

// What a series of results measures and how it relates to the species.
struct ProprietesSerie {
    std::string nom;
    int code = -1; // 0 volume, 2 pH, 3 conductivity, 4 %, 5 concentration, 6 pC, 9 dpH/dV, 10 d2pH/dV2,
                   // 19 personal, 21 potential, 22 solubility
    int solide = 0;
    int premiere = 0; // series 3 when the problem's first species is H+
    int idA = -1;
    int idB = -1;
    int facteurA = 0; // units of species A in one unit of the series
    int facteurB = 0;
    int affiche = 1;
    // Above 0: the first and last points are left out of the extremes, and a derivative starts one point
    // later and stops one point earlier.
    int extremites = 0;
    double coefficient0 = 0.0; // molar conductivity of a concentration series; 1 for the volume
    double coefficient1 = 0.0;
    int reserve = 0;

    bool operator==(const ProprietesSerie&) const = default;
};

// One series of a titration's results: one value per point.
class CSerie : public CObject {
    DECLARE_SERIAL(CSerie)
public:
    CSerie() = default;
    explicit CSerie(int n) : m_valeurs(static_cast<std::size_t>(n > 0 ? n : 0), 0.0) {}
    CSerie(const CSerie&) = default;
    CSerie& operator=(const CSerie&) = default;

    virtual void Reset();
    virtual void SetDefaut() { m_proprietes = ProprietesSerie(); }
    virtual void SetProprietes(const ProprietesSerie& p) { m_proprietes = p; }
    virtual ProprietesSerie GetProprietes() const { return m_proprietes; }
    // Past the end, the value is appended.
    virtual void SetValeur(int i, double x);
    // 0 outside the series.
    virtual double GetValeur(int i) const;
    virtual void AddValeur(double x) { m_valeurs.push_back(x); }
    // -1e50 / 1e50 when no value is taken; index untouched then.
    virtual double GetMax(int& index) const;
    virtual double GetMin(int& index) const;
    // Value i times the factor of that species (A tested first), else 0.
    virtual double GetValeurFacteur(int id, int i) const;
    virtual void SetSize(int n);

    int GetSize() const { return static_cast<int>(m_valeurs.size()); }
    bool RelieEspece(int id) const { return id == m_proprietes.idA || id == m_proprietes.idB; }

    void Serialize(CArchive& ar) override;

    std::vector<double> m_valeurs;
    ProprietesSerie m_proprietes;
};

// The results of one titration: series 0 the volume, 1 the pH or the potential, 2 the conductivity, then
// one concentration series per species, complex and precipitate of the problem. Series and point indexes
// outside the results read 0 and write nothing.
class CResultat : public CObject {
    DECLARE_SERIAL(CResultat)
public:
    explicit CResultat(int type = 0);
    CResultat(const CResultat& other);
    CResultat& operator=(const CResultat& other);
    CResultat(CResultat&&) noexcept = default;
    CResultat& operator=(CResultat&&) noexcept = default;
    ~CResultat() override = default;

    void Init(int origine, int nC, int nEspeces, int nCplxA, int nCplxB, int nPcpt, double v0);
    // Layouts: 0 V and pH, 1 V and E, 2 pC and C, 3 pC and %, 4 pC and s, 5 V and perso.
    void SetType(int type);

    int AddSerie(const std::string& nom, int code, int n);
    int AddSerie(const ProprietesSerie& proprietes, int n);
    int AddSerie(int n);
    void ResetSerie(int s);
    void SetProprietesSerie(int s, const ProprietesSerie& p);
    void SetNomSerie(int s, const std::string& nom);
    void SetCodeSerie(int s, int code);
    void SetSolide(int s, int v);
    void SetAffiche(int s, int v);
    void SetPremiere(int s, int v);
    void SetCoefficient(int s, int k, double x);
    void SetEspeces(int s, int idA, int idB, int facteurA, int facteurB);
    void SetExtremites(int s, int v);
    ProprietesSerie GetProprietesSerie(int s) const;
    std::string GetNomSerie(int s) const;
    int GetExtremites(int s) const;
    int GetCodeSerie(int s) const;

    void AddPoint();
    // A point whose first n series take these values and the others 0.
    void AddPoint(const double* valeurs, int n);
    // Room for that many points in every series, so that a curve does not regrow them point by point.
    void Reserve(int points);
    void SetValue(int s, int i, double x);
    double GetValue(int s, int i) const;
    // Value times coefficient k (0 or 1) of the series.
    double GetValeurCoefficient(int s, int i, int k) const;

    // Row of the species table, -1 when absent.
    int GetLigneEspece(int id) const;
    int GetNbFormes(int id) const;
    // Concentration of the form with b protons of the species at point i; 0 for an absent species.
    double GetValeurForme(int id, int b, int i) const;
    double GetPourcentageForme(int id, int b, int i) const;
    double GetValeurSolubilite(int id, int i) const;
    // The conductivity corrected for the dilution: sigma x (V + V0), divided by V0 when asked.
    double GetConductiviteCorrigee(int i, bool diviser) const;
    bool IsSerieEspece(int s, int id) const;
    double GetValeurFacteur(int s, int id, int i) const;
    // First point from 1 on whose volume lies within the tolerance; -1 when none.
    int FindPoint(double v, double tolerance) const;
    double GetMaxSerie(int s, int& index) const;
    double GetMinSerie(int s, int& index) const;
    // Over every series of that code (shown ones only when asked); index is a point index.
    double GetMaxCode(int code, int& index, bool affichees) const;
    double GetMinCode(int code, int& index, bool affichees) const;
    // The axis extremes of a quantity code.
    double GetMaxParCode(int code) const;
    double GetMinParCode(int code) const;

    void CalculConductivite();
    void CalculDpHdV();
    void CalculD2pHdV2();
    void CalculPourcentages(int id);
    void CalculSolubilite(int id);

    int GetNbSeries() const { return static_cast<int>(m_series.size()); }
    CSerie* GetSerie(int s);
    const CSerie* GetSerie(int s) const;

    void Serialize(CArchive& ar) override;

    int m_type = 0;
    int m_origine = 0;
    int m_nbC = 0;
    int m_nbEspeces = 0;
    int m_nbCplxA = 0;
    int m_nbCplxB = 0;
    int m_nbPcpt = 0;
    int m_nbPoints = 0;
    double m_reserve = -1.0;
    double m_v0 = 0.0; // mL
    int m_indexConductivite = -1;
    int m_indexDpH = -1;
    int m_indexD2pH = -1;
    int m_indexReserve1 = -1;
    int m_indexReserve2 = -1;
    int m_indexPotentiel = 0;
    int m_indexPH = 1;
    matrice m_especes; // per species: id, row + 1, forms, first form complex, 0, 0, % count, first %, s

private:
    bool valide(int s) const { return s >= 0 && s < GetNbSeries(); }
    void deriver(int a, int b, int d);
    // The concentration series that relate to the species.
    std::vector<int> seriesEspece(int id) const;

    ListeObjets<CSerie> m_series;
};

// The results of several titrations.
class CResultatListe : public CObject {
    DECLARE_SERIAL(CResultatListe)
public:
    explicit CResultatListe(int membre = 0) : m_membre(membre) {}
    CResultatListe(const CResultatListe& other);
    CResultatListe& operator=(const CResultatListe& other);
    CResultatListe(CResultatListe&&) noexcept = default;
    CResultatListe& operator=(CResultatListe&&) noexcept = default;
    ~CResultatListe() override = default;

    void RemoveAll() { m_resultats.clear(); }
    void Add(const CResultat& resultat) { m_resultats.push_back(std::make_unique<CResultat>(resultat)); }
    CResultat& AddNew();
    int GetSize() const { return static_cast<int>(m_resultats.size()); }
    CResultat* GetAt(int i);
    const CResultat* GetAt(int i) const;
    // Over every result; index is a point index.
    double GetMinCode(int code, int& index, bool affichees) const;
    double GetMaxCode(int code, int& index, bool affichees) const;
    void CalculConductivite();
    void CalculPourcentages(int id);
    void CalculSolubilite(int id);
    void CalculDpHdV();
    void CalculD2pHdV2();

    void Serialize(CArchive& ar) override;

    int m_membre = 0;

private:
    ListeObjets<CResultat> m_resultats;
};
