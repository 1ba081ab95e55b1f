#pragma once

#include "core/platform/Object.h"
#include "core/species/Quantite.h"

#include <cstddef>
#include <string>
#include <vector>

// One absorption spectrum: absorbances over wavelengths (nm) given either as a regular grid (first + i x step)
// or as an explicit list, and the quantity of the absorbing species in the measured solution (kind 0 mol/L,
// kind 1 g/L).
class CSpectre : public CObject {
    DECLARE_SERIAL(CSpectre)
public:
    // Far above any real spectrum; a longer one in a file is damaged.
    static constexpr std::size_t kMaxPoints = 100000;

    CSpectre();
    CSpectre(const CSpectre& source) = default;
    CSpectre& operator=(const CSpectre& source) = default;
    ~CSpectre() override = default;

    void Reset();
    void Serialize(CArchive& ar) override;

    // Stores the grid and switches to the grid form; the last wavelength is kept and shown, the points follow
    // from the first wavelength and the step.
    void SetLambda(double premier, double dernier, double pas);
    void GetLambda(double& premier, double& dernier, double& pas) const;
    bool IsGrille() const { return m_formeLongueurs == 0; }

    const std::string& GetNom() const { return m_nom; }
    void SetNom(const std::string& nom) { m_nom = nom; }

    CQuantite& GetQuantite() { return m_quantite; }
    const CQuantite& GetQuantite() const { return m_quantite; }
    void SetQuantite(const CQuantite& quantite) { m_quantite = quantite; }

    // The wavelength of point i; 0 outside the list in list form.
    double GetLongueurOnde(int i) const;
    // In list form the wavelength joins the list; the absorbance is appended in both forms. Refused (false)
    // beyond kMaxPoints.
    bool AddPoint(double lambda, double A);
    bool AddAbsorbance(double A);
    // The wavelength list stays.
    void ClearAbsorbances() { m_absorbances.clear(); }
    int GetNbPoints() const { return static_cast<int>(m_absorbances.size()); }
    // Absorbance of point i; 0 outside.
    double GetAbsorbancePoint(int i) const;
    const std::vector<double>& GetAbsorbances() const { return m_absorbances; }
    const std::vector<double>& GetListeLongueurs() const { return m_longueurs; }

    // The absorbance at a wavelength, interpolated linearly between the two points around it; the exact
    // absorbance on a point, the last one included; 0 outside the spectrum and for fewer than two points.
    double GetAbsorbance(double lambda) const;
    // The wavelength of the largest absorbance (the first on ties), which goes in Amax; 0 and 0 for a
    // spectrum without absorbances.
    double GetLambdaMax(double& Amax) const;

    const std::string& GetLabelLongueur() const { return m_labelLongueur; }
    int GetCodeLongueur() const { return m_codeLongueur; }
    const std::string& GetLabelAbsorbance() const { return m_labelAbsorbance; }
    int GetCodeAbsorbance() const { return m_codeAbsorbance; }

private:
    int m_formeLongueurs = 1; // 1 explicit list, 0 regular grid
    std::string m_nom;
    CQuantite m_quantite;
    std::vector<double> m_longueurs;
    std::string m_labelLongueur = "lambda";
    int m_codeLongueur = 80;
    std::vector<double> m_absorbances;
    std::string m_labelAbsorbance = "A";
    int m_codeAbsorbance = 81;
    double m_premier = 0.0;
    double m_dernier = 0.0;
    double m_pas = 0.0;
};
