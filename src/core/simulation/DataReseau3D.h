#pragma once

#include "core/graph3d/DataGraphe3D.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Object.h"

#include <string>
#include <vector>

// A surface: one study computed over a grid of two parameters X and Y, for a 3D graph whose x and y titles
// are the parameter names and whose z title is the quantity drawn.
class CDataReseau3D : public CObject {
    DECLARE_SERIAL(CDataReseau3D)
public:
    enum : int { kModeNombre = 1, kModePas = 2 };

    CDataReseau3D();
    CDataReseau3D(const CDataReseau3D&) = default;
    CDataReseau3D& operator=(const CDataReseau3D&) = default;
    ~CDataReseau3D() override = default;

    virtual void Reset();
    void Assign(const CDataReseau3D& source) { *this = source; }

    void SetGrandeur(const std::string& titreZ, int code1, int code2, int code3, const std::string& texte);
    // As the ranges of a family of curves; the name becomes the axis title.
    void SetParametreXNombre(const std::string& nom, int id, double debut, double fin, int nombre);
    void SetParametreYNombre(const std::string& nom, int id, double debut, double fin, int nombre);
    void SetParametreXPas(const std::string& nom, int id, double debut, double fin, double pas);
    void SetParametreYPas(const std::string& nom, int id, double debut, double fin, double pas);
    // The Y parameter's position alone, its range kept.
    void SetIdParametreY(int id) { m_idY = id; }

    // X as a number of values.
    void GetParametreX(std::string& nom, int& id, double& debut, double& fin, int& nombre) const;
    // Y as a step: with fewer than two values the end is the start and the step 0.0.
    void GetParametreY(std::string& nom, int& id, double& debut, double& fin, double& pas) const;
    int GetNbValeursY() const { return m_nbY; }
    std::string GetFonction() const { return m_texteGrandeur; }

    // The study's parameters for the surface; 0.0 outside the list.
    double GetValeurAt(int position) const;
    const std::vector<double>& GetListeValeurs() const { return m_listeValeurs; }
    void SetListeValeurs(const std::vector<double>& valeurs) { m_listeValeurs = valeurs; }

    int GetEtat() const { return m_etat; }
    void SetEtat(int etat) { m_etat = etat; }
    int GetCode1() const { return m_code1; }
    int GetCode2() const { return m_code2; }
    int GetCode3() const { return m_code3; }
    int GetModeX() const { return m_modeX; }
    int GetModeY() const { return m_modeY; }
    // One column per Y value, one row per point along X.
    matrice& GetValeurs() { return m_valeurs; }
    const matrice& GetValeurs() const { return m_valeurs; }
    CDataGraphe3D& GetDataGraphe3D() { return m_dataGraphe3D; }
    const CDataGraphe3D& GetDataGraphe3D() const { return m_dataGraphe3D; }

    void Serialize(CArchive& ar) override;

private:
    int m_etat = -1; // -1 no surface; 1 every choice of the 3D dialog is made
    CDataGraphe3D m_dataGraphe3D;
    int m_code1 = -1; // quantity codes, read by the study that computes the surface
    int m_code2 = -1;
    int m_code3 = 1000;
    std::string m_texteGrandeur; // the user function when the quantity is one
    int m_modeX = kModeNombre;
    int m_idX = -1;
    double m_debutX = 0.0;
    double m_finX = 1.0;
    int m_nbX = 100;
    int m_modeY = kModeNombre;
    int m_idY = -1;
    double m_debutY = 0.0;
    double m_finY = 1.0;
    int m_nbY = 10;
    matrice m_valeurs;
    std::vector<double> m_listeValeurs;
};
