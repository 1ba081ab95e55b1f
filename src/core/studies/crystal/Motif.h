#pragma once

#include "core/numeric/Matrice.h"
#include "core/numeric/Vecteur.h"
#include "core/platform/Geometry.h"
#include "core/platform/Object.h"

#include <memory>
#include <string>
#include <vector>

// Counts read from outside (archives, collection rows) beyond these are refused: no real crystal comes near.
inline constexpr int kMaxAtomesParGroupe = 100;
inline constexpr int kMaxElementsMotif = 1000;

// Default colour of the i-th new atom, element or added atom, each component in 8-bit arithmetic:
// red for 0, RGB(205, 50, 100) for 1.
COLORREF CouleurParDefaut(int i);

// One atom of a motif group: label, colour, radius (pm) and offset from the group's origin (pm along a, b, c).
struct AtomeMotif {
    std::string etiquette;
    COLORREF couleur = 0;
    double rayon = 0.0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
};

// A group of atoms repeated on every lattice node.
class CElementMotif : public CObject {
    DECLARE_SERIAL(CElementMotif)
public:
    CElementMotif() { Initialise(); }
    CElementMotif(const std::string& etiquette, COLORREF couleur, double rayon);
    // n atoms, the first ones from the records in order; atoms without a record stay empty (radius 0,
    // colour 0, no label, offset 0).
    CElementMotif(int n, const std::vector<AtomeMotif>& atomes);
    CElementMotif(const CElementMotif&) = default;
    CElementMotif& operator=(const CElementMotif&) = default;

    // One unlabelled blue atom of radius 1 pm at the origin.
    void Initialise();
    // Old atoms below both counts kept; new ones radius 10 pm, the default colour of their index.
    void SetNombreAtomes(int n);
    void SetEtiquette(int i, const std::string& texte);
    void SetRayon(int i, double r);
    void SetCouleur(int i, COLORREF couleur);
    void SetPosition(int i, double x, double y, double z);

    int GetNombreAtomes() const { return m_nbAtomes; }
    std::string GetEtiquette(int i) const;
    double GetRayon(int i) const;
    COLORREF GetCouleur(int i) const;
    // Outputs untouched out of range.
    void GetPosition(int i, double& x, double& y, double& z) const;
    void GetPosition(int i, vecteur& v) const;

    void Serialize(CArchive& ar) override;

private:
    bool valide(int i) const { return i >= 0 && i < m_nbAtomes; }

    int m_nbAtomes = 1;
    std::vector<std::string> m_etiquettes;
    vecteur m_rayons;
    vecteur m_couleurs;
    matrice m_positions;
};

// The motif: groups, each with its origin in fractional cell coordinates. It owns its groups.
class CMotif : public CObject {
    DECLARE_SERIAL(CMotif)
public:
    CMotif() { Initialise(); }
    CMotif(const CMotif& other);
    CMotif& operator=(const CMotif& other);

    // One group in its reset state at the origin.
    void Initialise();
    // No group, a 0 x 3 origin table.
    void Vide();
    int GetNbElements() const { return static_cast<int>(m_elements.size()); }
    void AjouteElement(const std::string& etiquette, COLORREF couleur, double rayon, double x, double y, double z);
    void AjouteGroupe(double x, double y, double z, int n, const std::vector<AtomeMotif>& atomes);
    void SetNbElements(int n);
    void SetOrigine(int k, double x, double y, double z);
    void GetOrigine(int k, double& x, double& y, double& z) const;
    void GetOrigine(int k, vecteur& v) const;

    void SetNombreAtomes(int k, int n);
    void SetEtiquette(int k, int i, const std::string& texte);
    void SetRayon(int k, int i, double r);
    void SetCouleur(int k, int i, COLORREF couleur);
    void SetPosition(int k, int i, double x, double y, double z);
    int GetNombreAtomes(int k) const;
    std::string GetEtiquette(int k, int i) const;
    double GetRayon(int k, int i) const;
    COLORREF GetCouleur(int k, int i) const;
    void GetPosition(int k, int i, double& x, double& y, double& z) const;

    // Null out of range.
    const CElementMotif* GetElement(int k) const;
    // Atoms of all groups together.
    int GetNbAtomesTotal() const;

    void Serialize(CArchive& ar) override;

private:
    CElementMotif* element(int k) {
        return k >= 0 && k < GetNbElements() ? m_elements[static_cast<std::size_t>(k)].get() : nullptr;
    }
    void ajouteOrigine(double x, double y, double z);

    std::vector<std::unique_ptr<CElementMotif>> m_elements;
    matrice m_origines{1, 3};
};
