#pragma once

#include "core/numeric/Matrice.h"
#include "core/platform/Geometry.h"
#include "core/platform/Object.h"

#include <memory>
#include <string>
#include <vector>

// Counts read from outside beyond these are refused.
inline constexpr int kMaxAjouts = 1000;
inline constexpr int kMaxPositionsAjout = 1000;

// An atom or ion placed directly at fractional positions of the cell, independent of the lattice.
class CAjout : public CObject {
    DECLARE_SERIAL(CAjout)
public:
    CAjout() { Initialise(); }
    CAjout(const std::string& etiquette, COLORREF couleur, double rayon, const std::vector<double>& xyz);
    CAjout(const CAjout&) = default;
    CAjout& operator=(const CAjout&) = default;

    // Red, 10 pm, no label, no position.
    void Initialise();
    // Rows below both counts kept, new rows at the origin.
    void SetNbPositions(int n);
    void SetPosition(int i, double x, double y, double z);
    // Outputs untouched out of range.
    void GetPosition(int i, double& x, double& y, double& z) const;
    void SetEtiquette(const std::string& texte) { m_etiquette = texte; }
    const std::string& GetEtiquette() const { return m_etiquette; }
    void SetCouleur(COLORREF c) { m_couleur = c; }
    COLORREF GetCouleur() const { return m_couleur; }
    void SetRayon(double r) { m_rayon = r; }
    double GetRayon() const { return m_rayon; }
    int GetNbPositions() const { return m_nbPositions; }

    void Serialize(CArchive& ar) override;

private:
    std::string m_etiquette;
    COLORREF m_couleur = RGB(255, 0, 0);
    double m_rayon = 10.0;
    int m_nbPositions = 0;
    matrice m_positions{0, 3};
};

// The added atoms of a crystal; it owns them.
class CAjoutListe : public CObject {
    DECLARE_SERIAL(CAjoutListe)
public:
    CAjoutListe() = default;
    CAjoutListe(const CAjoutListe& other);
    CAjoutListe& operator=(const CAjoutListe& other);

    void Vide() { m_ajouts.clear(); }
    int GetSize() const { return static_cast<int>(m_ajouts.size()); }
    void Add(std::unique_ptr<CAjout> ajout) { m_ajouts.push_back(std::move(ajout)); }
    // Null out of range.
    const CAjout* GetAt(int k) const;
    CAjout* GetAt(int k);

    // Entries below both counts kept; a new entry i has no label, the default colour of i, radius 0 and no
    // position.
    void SetNbAjouts(int n);
    void SetEtiquette(int k, const std::string& texte);
    std::string GetEtiquette(int k) const;
    void SetCouleur(int k, COLORREF couleur);
    COLORREF GetCouleur(int k) const;
    void SetRayon(int k, double r);
    double GetRayon(int k) const;
    void SetNbPositions(int k, int n);
    int GetNbPositions(int k) const;
    void SetPosition(int k, int i, double x, double y, double z);
    // Zeros when k is out of range.
    void GetPosition(int k, int i, double& x, double& y, double& z) const;

    void Serialize(CArchive& ar) override;

private:
    std::vector<std::unique_ptr<CAjout>> m_ajouts;
};
