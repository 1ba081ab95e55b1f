#pragma once

#include "core/numeric/Matrice.h"
#include "core/simulation/Simulation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataCourbe;
class CDataGraphe;

// The study's own columns of a collection row.
struct CContenuRepartition {
    std::int16_t typeRepartition = 10;
    std::int16_t pID = 1;
    std::int16_t typeOrdonnee = 4;
    float min = 0.0F;
    float max = 14.0F;
    std::string listeID; // ids joined with "#"
    std::string matrice; // values joined with "$", rows with "#"
};

// The ligand balance ctot - L - M * sum(j * beta_j * L^j), j = 1..6, whose root is the free ligand when
// the free metal is imposed.
double BilanLigand(double L, double M, double ctot, double b1, double b2, double b3, double b4, double b5,
                   double b6);

// Distribution and solubility curves (type 14): how an acid, a metal or a ligand is shared among its forms
// against a cologarithm on the abscissa.
//
// m_typeRepartition: 10 acid-base against pH (row c, pKa1..pKa4); 20 complexes of a ligand against pL and
// 21 complexes of a metal against pM (row c, log beta1..6); 30 precipitation against pL, 31 against pM and
// 32 hydroxides against pH (row c, pKs, log beta1..6); 40 potential, with texts only. m_typeOrdonnee: 4
// percentages, 5 and 8 concentrations, 22 s, 23 -log s, 24 log s (6 and 7 have titles and no values).
class CRepartition : public CSimulation {
    DECLARE_SERIAL(CRepartition)
public:
    // Form index of the precipitate and of the solubility curve.
    static constexpr int kFormePrecipite = -1;
    static constexpr double kFacteurPas = 0.005; // 200 steps over the range
    // Relative to the total: the complexes of a high power of a small free ligand need far below 1e-6.
    static constexpr double kToleranceRelative = 1e-12;

    CRepartition();
    CRepartition(const CRepartition& source);
    CRepartition& operator=(const CRepartition& source);
    ~CRepartition() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CRepartition>(*this); }
    void Reset() override;
    // Version 2; version 1 has no bounds and reads as 0 to 14.
    void Serialize(CArchive& ar) override;

    // The matrix is copied only with copieMatrice (not when the constants are hidden in the dialog).
    void SetDonnees(int typeRepartition, int pID, int typeOrdonnee, const std::vector<int>& listeID,
                    const matrice& valeurs, bool copieMatrice);
    void GetDonnees(int& typeRepartition, int& pID, int& typeOrdonnee, std::vector<int>& listeID,
                    matrice& valeurs) const;
    std::vector<int> GetListeID() const { return m_listeID; }
    int GetTypeRepartition() const { return m_typeRepartition; }
    int GetPID() const { return m_pID; }
    int GetTypeOrdonnee() const { return m_typeOrdonnee; }
    void SetTypeOrdonnee(int type) { m_typeOrdonnee = type; }
    const matrice& GetMatrice() const { return m_matrice; }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    void SetBornes(double xmin, double xmax) {
        m_min = xmin;
        m_max = xmax;
    }

    std::string GetTitre() const { return "Courbes de répartition"; }
    // "pH", "p(" + base formula of pID + ")", "E" or empty; "p(???)" when the species base lacks pID.
    std::string GetNomAbscisse() const;
    int GetCodeAbscisse() const;
    std::string GetNomOrdonnee() const;

    bool GetContenuCollection(CContenuRepartition& contenu) const;
    // Rows of 8 columns (5 read for type 10), missing fields 0; numbers read with "." only.
    void SetContenuCollection(const CContenuRepartition& contenu);

    // What the species base no longer holds among the entries, each once: an acid-base species by the captions
    // of its curves in graphe when they are there (its forms from the base up, joined by "/") and its number,
    // else by its number; a complex system by its number. Empty when it holds them all.
    std::vector<std::string> GetAbsents(const CDataGraphe* graphe = nullptr) const;
    // Why the study cannot be computed, naming what GetAbsents finds; empty when nothing is missing.
    std::string MessageAbsents(const CDataGraphe* graphe = nullptr) const;

    // Fills the graph; returns how many entries had no computation (unknown type or an id the species
    // base no longer holds), 0 when the graph is not waiting for this study. With an entry the base no longer
    // holds the graph is left as it is: the curves it has are this study's, which nothing could draw again.
    int PlotGraphe(CDataGraphe& graphe) override;
    bool MasqueGrapheEleve() const override { return IsCache2EnModeEleve(); }
    int TracerGraphe(CDataGraphe& graphe) { return PlotGraphe(graphe); }
    void GetBornes(double& xmin, double& xmax, double& ymin, double& ymax) const;

    // Append the points of one curve over [xmin, xmax]; each returns 0. ligne is the entry's row.
    int CalculAcideBase(CDataCourbe& courbe, int P, int n, double xmin, double xmax, int typeOrdonnee,
                        const std::vector<double>& ligne) const;
    int CalculComplexation(CDataCourbe& courbe, int P, double xmin, double xmax, int typeOrdonnee,
                           const std::vector<double>& ligne) const;
    int CalculPrecipitation(CDataCourbe& courbe, int m, int n, int forme, double xmin, double xmax,
                            int typeOrdonnee, const std::vector<double>& ligne) const;

    // The curves of a fresh graph as a table (abscissa first, one column per curve) handed to the results
    // presenter; false without any point, else the presenter's transfer answer.
    bool AfficherResultats(std::vector<std::string>& titres, matrice& valeurs) const;

private:
    // The curves of the forms of one entry, by form index (form + 1 for precipitation, the precipitate first);
    // null for a form not drawn. Every form shares the entry's work at each abscissa.
    using CourbesFormes = std::array<CDataCourbe*, 8>;
    void calculAcideBase(const CourbesFormes& courbes, int n, double xmin, double xmax, int typeOrdonnee,
                         const std::vector<double>& ligne) const;
    void calculComplexation(const CourbesFormes& courbes, double xmin, double xmax, int typeOrdonnee,
                            const std::vector<double>& ligne) const;
    void calculPrecipitation(const CourbesFormes& courbes, int m, int n, double xmin, double xmax,
                             int typeOrdonnee, const std::vector<double>& ligne) const;
    void copyOwn(const CRepartition& source);

    int m_typeRepartition = 10;
    int m_pID = 1;
    int m_typeOrdonnee = 4;
    std::vector<int> m_listeID;
    matrice m_matrice{0, 0};
    double m_min = 0.0;
    double m_max = 14.0;
};
