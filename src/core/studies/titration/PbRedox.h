#pragma once

#include "core/numeric/Matrice.h"
#include "core/numeric/Vecteur.h"

#include <string>
#include <vector>

class CDosage;
class CResultat;

// The curve of a redox titration: at each volume poured, the potential E and the concentration of every
// species of the half-equations, by Newton's method on the electron balance, one element balance per redox
// system and one Nernst relation per half-equation needed. It also answers point requests: the state at a
// volume, or the volume at which a potential is reached.
//
// Variables: 0 is E (V), j = 1..b the log10 of the concentration of problem species j (species 0 is the
// electron entry, whose totals are what the oxidation degrees balance).
class CPbRedox {
public:
    CPbRedox();
    virtual ~CPbRedox() = default;

    // The model gives the problem's species with their amounts. On inconsistent half-equations a message is
    // shown and the solver stays not ready; returns whether it is ready.
    bool SetProbleme(double v0, double vMax, const matrice& redox, const CDosage& dosage);
    // Fills the results with the curve, from 0.05 mL to the burette's volume exactly. Returns 1 when a point
    // was written, 0 when none, -1 when not ready.
    int Calcul(CResultat& resultat, CDosage& dosage);
    // Each request is "volume#potential"; a request is replaced by its answer, or kept as it is when it gets none.
    int CalculRequetes(std::vector<std::string>& requetes, CDosage& dosage);

    bool IsPret() const { return m_pret; }
    int GetNbVariables() const { return m_b; }
    int GetNbNernst() const { return m_nNernst; }
    double GetE() const { return m_e; }

    // The Newton solve from the start point at the current totals: the number of iterations when it
    // converged, 0 when the cap was reached, -1 on a singular Jacobian.
    virtual int Resoudre();
    virtual void Melange(double v);
    virtual void CalculResidus();
    virtual void CalculJacobien();
    virtual bool TestConvergence();
    virtual void AjoutePoint(CResultat* resultat, std::vector<double>* point, bool courbe);

    static constexpr const char* kMessageInitialisation =
        "Problème d'initialisation des données pour le tracé du dosage rédox";
    static constexpr const char* kMessageDemiCouples =
        "Problème : nombre de demi-couple rédox mis en jeu insuffisant ou demi-couples non compatibles";
    static constexpr const char* kMessageVolumeNul =
        "À 0 mL, le potentiel n'est pas défini : la solution ne contient pas encore les deux formes d'un même "
        "couple (la forme apportée par la burette est absente). Le point est calculé à 0,05 mL, le premier "
        "volume de la courbe.";
    // %d: the number of points left out; %s: the volume of the first, in mL.
    static constexpr const char* kMessagePointsOmis =
        "%d point(s) de la courbe n'ont pas pu être calculés (le premier à V = %s mL) : la courbe est tracée "
        "sans eux.";

private:
    // The points of a curve or a single point at a volume; see Calcul.
    int calculPoints(double cible, CDosage& dosage, bool courbe, CResultat* resultat, std::vector<double>* point);
    bool pointUnique(double v, CDosage& dosage, std::vector<double>& point);

    double m_v0 = 0.0;
    double m_vMax = 0.0;
    double m_v = 0.0;
    int m_b = 0;
    int m_nSys = 0;
    int m_nEq = 0;
    int m_nNernst = 0;
    bool m_pret = false;
    double m_tolerance = 1e-5;
    double m_e = 1.0;
    int m_iterationsMax = 500;
    matrice m_redox;
    vecteur m_degres;
    matrice m_elements;
    matrice m_nernst;
    vecteur m_becher;
    vecteur m_burette;
    vecteur m_totaux;
    vecteur m_concentrations;
    vecteur m_depart;
    vecteur m_x;
    vecteur m_residus;
    vecteur m_pas;
    matrice m_jacobien;
};
