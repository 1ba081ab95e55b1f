#pragma once

#include "core/numeric/Vecteur.h"
#include "core/species/EspecePb.h"

#include <array>
#include <string>
#include <vector>

class CResultat;
class CSimulation;

// The curve of an acid-base titration: for each volume poured, the pH of the mixture from its proton balance,
// solved by bisection, and one result point with the pH, the conductivity, [H+], [HO-] and every form of
// every acid. One object serves one curve.
//
// The proton entry, given by its index, holds the protons the solutions bring beyond the base forms and
// water; every other entry is a species with its forms. Its beaker amount is in mol, the burette values in
// mol/L. Without a proton entry (index -1) the solutions bring no protons.
class CPbAcide {
public:
    explicit CPbAcide(int n);
    virtual ~CPbAcide() = default;

    // A V0 that is not positive is taken as 10 mL.
    void SetProbleme(double v0, double vMax, const vecteur& concentrationsBecher,
                     const vecteur& concentrationsBurette, const CEspecePbListe& especes, int indexProton);
    // Fills the results with the curve, from its first step to the burette's volume; the study gives the
    // precision level (1 to 10), which sets the number of steps. Returns 1.
    int Calcul(CResultat& resultat, const CSimulation& simulation);

    // Each request is "volume#pH"; a request is replaced by its answer (V, pH, then the values of the curve's
    // series from [H+] on, in the results' order), or kept as it is when it gets none. Returns 1.
    int CalculRequetes(std::vector<std::string>& requetes);

    // Points of a curve per precision level; 50 for a level outside 1..10.
    static int GetNbPointsPrecision(int precision);

    void Melange(double v);
    // Protons bound to the bases plus free H+ minus HO-, at that pH, per litre of mixture.
    double BilanProtons(double pH) const;
    // Positive below the pH of the mixture, negative above it.
    double Equation(double v, double pH) const;
    // The pH of the mixture at its current volume, searched from the previous one in the direction of the
    // curve; without a previous pH, over the whole range.
    double CalculPH(double v, double pHPrecedent, bool premier) const;
    // The root of the balance at the current mixture within [bas, haut], to about 1e-12 pH: -inf when the
    // balance is already negative at bas, +inf when it is still positive at haut.
    double RacinePH(double v, double bas, double haut, double depart) const;

    double GetPH() const { return m_pH; }
    double GetV() const { return m_v; }
    bool IsDescendant() const { return m_descendant; }

    // The whole range searched. It reaches beyond 0..14 so that concentrated acids and bases get their
    // real pH instead of a bound.
    static constexpr double kPHMin = -3.0;
    static constexpr double kPHMax = 17.0;

protected:
    virtual void AjoutePoint(CResultat& resultat);

private:
    int m_n;
    CEspecePbListe m_especes;
    int m_indexProton = -1;
    double m_v0 = 10.0;
    double m_vMax = 0.0;
    double m_v = 0.0;
    double m_pH = 7.0;
    double m_pas = 0.0;
    double m_tolerance = 0.001;
    double m_ke = 1e-14;
    // Plain arrays of n values: Melange runs at every point.
    std::vector<double> m_becher;
    std::vector<double> m_burette;
    std::vector<double> m_melange;
    double melange(int i) const { return i >= 0 && i < m_n ? m_melange[static_cast<std::size_t>(i)] : 0.0; }
    double m_c0b = 0.0;
    double m_c0t = 0.0;
    double m_lambdaH = 0.0;
    double m_lambdaOH = 0.0;
    bool m_descendant = false;

    // The acids' constants as the balance and the points use them, prepared once per titration: 1/K(j), or
    // for a condensing base 1/K of its condensed form, and the molar conductivity of each form.
    struct Acide {
        int indice;
        double c; // in the mixture, set by Melange
        bool condense;
        int n;
        std::array<double, 5> inverses;
        int colonnes;                 // form columns of the results: nbHMax + 1
        std::array<double, 5> gammas; // a condensing base: free form, then condensed form
    };
    std::vector<Acide> m_acides;
    std::vector<double> m_ligne; // AjoutePoint's row, kept from point to point
    // The row of the results at the current mixture and pH.
    void remplirLigne();
    void preparerAcides();
    // The balance S(h) per litre and h dS/dh.
    void bilan(double h, double& s, double& derivee) const;
    // CalculPH with Newton's start given; the exact root is left in racine.
    double calculPH(double v, double pHPrecedent, bool premier, double depart, double& racine) const;
};
