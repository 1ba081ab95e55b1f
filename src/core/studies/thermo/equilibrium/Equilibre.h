#pragma once

#include "core/numeric/Matrice.h"
#include "core/simulation/Simulation.h"
#include "core/studies/thermo/equilibrium/Reaction.h"

#include <memory>
#include <string>
#include <vector>

// One curve of a quantity (y code and rank, transformation, personal function) against a parameter (x code,
// rank, transformation, function, range). Mode 2 takes the number of steps from the surface settings,
// any other mode from the precision.
struct CRequeteCourbe {
    int codeY = 46;
    int rangY = 0;
    int transformationY = 1000;
    std::string fonctionY;
    int codeX = 40;
    int rangX = 0;
    int transformationX = 1000;
    std::string fonctionX;
    double xMin = 300.0;
    double xMax = 500.0;
    int mode = 0;
};

// The study of the equilibrium of one reaction (type 30). The calorimetry page uses the same model under the
// type 32; copies made by Clone keep the source's type, plain copies take 30.
class CEquilibre : public CSimulation {
    DECLARE_SERIAL(CEquilibre)
public:
    CEquilibre();
    CEquilibre(const CEquilibre& source);
    CEquilibre& operator=(const CEquilibre& source);
    ~CEquilibre() override = default;

    std::unique_ptr<CSimulation> Clone() const override;
    void Reset() override;

    CReaction& GetReaction() { return m_reaction; }
    const CReaction& GetReaction() const { return m_reaction; }

    // 0 on success (the reaction's result otherwise).
    int SetEquation(const std::string& texte);
    // The reaction of an equation typed in the set-up dialog: every formula must be in the thermodynamic
    // table; the defined flag becomes 1 only then (-1 otherwise, the species found kept).
    void SetReaction(const std::string& texte);
    int CalculEquilibre() { return m_reaction.CalculEquilibre(); }

    // [Contenu] is the equation text; [Info] and [InfoGraphe] are empty and ignored.
    void GetContenuCollection(std::string& contenu, std::string& info, std::string& infoGraphe) const;
    void SetContenuCollection(const std::string& contenu, const std::string& info, const std::string& infoGraphe);

    int GetModeEquilibrage() const { return m_modeEquilibrage; }
    void SetModeEquilibrage(int mode) { m_modeEquilibrage = mode; }
    int GetEspeceImposee() const { return m_especeImposee; }
    void SetEspeceImposee(int index) { m_especeImposee = index; }
    int GetCoefficientImpose() const { return m_coefficientImpose; }
    void SetCoefficientImpose(int coefficient) { m_coefficientImpose = coefficient; }
    const std::string& GetTitreX() const { return m_titreX; }
    const std::string& GetTitreY() const { return m_titreY; }
    const std::vector<std::string>& GetNomsCourbes() const { return m_nomsCourbes; }
    const std::vector<std::string>& GetTextesY() const;

    // The points of one curve into the work arrays (x and y, transformed); 1, -1 for an empty range, -2 when
    // a personal formula ran out of the command budget (the message is shown, the arrays are empty), -3 for
    // a quantity taken at an extent (ExigeAvancement) against another abscissa (the arrays are empty).
    int CalculCourbe(const CRequeteCourbe& requete);
    const std::vector<double>& GetX() const { return m_travail1; }
    const std::vector<double>& GetY() const { return m_travail2; }
    // The curves of the graph's axes, or of the family when one is defined; 0. An axis whose quantity needs
    // the extent as abscissa and does not have it gets no curve and a message.
    int PlotGraphe(CDataGraphe& graphe) override;
    // The quantities, parameters (names, units, codes, current values) of the family and surface dialogs.
    void GetListesReseau(std::vector<std::string>& grandeurs, std::vector<std::string>& parametres,
                         std::vector<std::string>& unites, std::vector<int>& codes, std::vector<double>& valeurs) const;
    // Parameter ids: 0 T, 1 P, 2 V, 3 .. 3 + n - 1 the initial amounts, 3 + n the inert amount.
    void SetParametre(int id, double valeur);
    // The number of curves; 0 with a message, nothing computed, for a quantity that needs the extent as
    // abscissa and does not have it (likewise CalculSurface).
    int CalculReseau();
    // The last family or surface stopped on its budget or at the user's request: it must not be shown.
    bool IsInterrompu() const { return m_interrompu; }
    // Columns by y index, rows by x index; a point without value is NaN.
    int CalculSurface();
    int CalculLigneSurface(int indexZ, int transformation, const std::string& fonction, int indexX, double debut,
                           double fin, int mode);
    // The results of the last curves: x then one column per curve, rows aligned on x, NaN where a curve has
    // no point.
    void GetTableauResultats(std::vector<std::string>& titres, matrice& valeurs) const;

    // The graph's axis dialogs name the species by these formulas (list 0).
    std::vector<std::vector<std::string>> GetListesLabelsGraphe() const override;
    // The calorimetry page's texts name its rows of species.
    std::vector<LignesPage> GetLignesPage() const override;

    void Serialize(CArchive& ar) override;

protected:
    std::string m_titreX;
    std::string m_titreY;
    std::vector<std::string> m_nomsCourbes;
    // Written out from m_pointsCourbes only when read or saved: a plot computes far more points than are read.
    mutable std::vector<std::string> m_textesY;
    mutable bool m_textesAFormer = false;

private:
    int intervallesX(int nombre) const;
    // One command (a graph, a family, a surface) shares one budget over every personal formula it evaluates.
    struct Commande;
    int calculerCourbe(const CRequeteCourbe& requete, Commande& commande);
    // The curves of several ranks of one quantity, one equilibrium per point; -2 once the command stopped.
    int calculerCourbes(const CRequeteCourbe& requete, const std::vector<int>& rangs,
                        std::vector<std::vector<double>>& xs, std::vector<std::vector<double>>& ys,
                        Commande& commande);
    int calculLigneSurface(int indexZ, int transformation, const std::string& fonction, int indexX, double debut,
                           double fin, int mode, Commande& commande);
    // A value through an axis transformation; false when the point must be skipped.
    bool transformer(int transformation, const std::string& fonction, bool ordonnee, double& valeur,
                     Commande& commande) const;

    CReaction m_reaction;
    // The points of the curves of the last graph filling, for the results table (not saved).
    std::vector<std::vector<std::pair<double, double>>> m_pointsCourbes;
    // One title per curve of m_pointsCourbes, whichever axis it belongs to.
    std::vector<std::string> m_titresCourbes;
    int m_modeEquilibrage = 1; // 0 every coefficient an integer, 1 one coefficient imposed
    int m_especeImposee = 0;
    int m_coefficientImpose = -1;
    bool m_interrompu = false;
};
