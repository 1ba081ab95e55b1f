#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Object.h"

#include <array>
#include <string>

// One font of a graph: name, size in points, colour, and an int kept for the files.
struct CPoliceGraphe {
    std::string m_nom;
    int m_taille = 10;
    COLORREF m_couleur = 0;
    int m_reserve = 0;
};

// The appearance of one graph. Per-axis values are indexed 0 x, 1 y, 2 yy.
class CInfoGraphe : public CObject {
    DECLARE_SERIAL(CInfoGraphe)
public:
    enum : int { kAxeX = 0, kAxeY = 1, kAxeYY = 2 };

    CInfoGraphe() { Reset(); }
    CInfoGraphe(const CInfoGraphe&) = default;
    CInfoGraphe& operator=(const CInfoGraphe&) = default;

    void Reset();
    void Serialize(CArchive& ar) override;

    // The reserved int of a font is left alone.
    void SetPoliceTitre(const std::string& nom, int taille, COLORREF couleur) {
        setPolice(m_policeTitre, nom, taille, couleur);
    }
    void SetPoliceAxes(const std::string& nom, int taille, COLORREF couleur) {
        setPolice(m_policeAxes, nom, taille, couleur);
    }
    void SetPoliceGraduations(const std::string& nom, int taille, COLORREF couleur) {
        setPolice(m_policeGraduations, nom, taille, couleur);
    }
    void GetPoliceTitre(std::string& nom, int& taille, COLORREF& couleur) const {
        getPolice(m_policeTitre, nom, taille, couleur);
    }
    void GetPoliceAxes(std::string& nom, int& taille, COLORREF& couleur) const {
        getPolice(m_policeAxes, nom, taille, couleur);
    }
    void GetPoliceGraduations(std::string& nom, int& taille, COLORREF& couleur) const {
        getPolice(m_policeGraduations, nom, taille, couleur);
    }

    // A format containing "Auto" clears the axis's imposed flag; another format different from the
    // stored one (ignoring case) sets it; the text is stored in every case.
    void SetFormat(int axe, const std::string& format);
    void SetFormatX(const std::string& format) { SetFormat(kAxeX, format); }
    void SetFormatY(const std::string& format) { SetFormat(kAxeY, format); }
    void SetFormatYY(const std::string& format) { SetFormat(kAxeYY, format); }
    // A spacing different from the stored one sets the axis's spacing-changed flag.
    void SetEspacement(int axe, double espacement);
    void SetEspacementX(double espacement) { SetEspacement(kAxeX, espacement); }
    void SetEspacementY(double espacement) { SetEspacement(kAxeY, espacement); }
    void SetEspacementYY(double espacement) { SetEspacement(kAxeYY, espacement); }

    int m_titreAffiche = 1;
    int m_legendesAffichees = 1; // positive: the curve legends are drawn
    int m_grille = 1;            // -1 none, 0 continuous, 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot
    int m_modeYY = 0;            // 0 no secondary ordinate, 1 as the main ordinate, 2 its own curves
    int m_axeZero = 0;           // positive: the line y = 0 is always drawn
    COLORREF m_couleurFond = RGB(250, 250, 250);
    CPoliceGraphe m_policeTitre;
    CPoliceGraphe m_policeAxes;
    CPoliceGraphe m_policeGraduations;
    std::array<std::string, 3> m_format; // "Automatique", "0", "0.0", "0.00", "0.###" or "Scient"
    std::array<int, 3> m_formatImpose{};
    std::array<int, 3> m_espacementModifie{};
    std::array<double, 3> m_espacement{};
    std::array<int, 3> m_entierAxe{}; // kept for the files; nothing reads them

private:
    static void setPolice(CPoliceGraphe& police, const std::string& nom, int taille, COLORREF couleur) {
        police.m_nom = nom;
        police.m_taille = taille;
        police.m_couleur = couleur;
    }
    static void getPolice(const CPoliceGraphe& police, std::string& nom, int& taille, COLORREF& couleur) {
        nom = police.m_nom;
        taille = police.m_taille;
        couleur = police.m_couleur;
    }
};
