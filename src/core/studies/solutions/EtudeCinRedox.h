#pragma once

#include "core/numeric/Matrice.h"
#include "core/simulation/Simulation.h"
#include "core/studies/solutions/DataCinRedoxListe.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CDataGraphe;

inline constexpr const char* kMessageReseauCinRedoxTropGrand =
    "Une famille de courbes ne peut pas compter plus de 200 courbes : réduisez le nombre de courbes ou "
    "augmentez le pas.";
inline constexpr const char* kMessageAucunPointDosage =
    "Aucun point de dosage : la valeur imposée n'est atteinte pour aucune valeur de x.";

// The study's own values of a collection row.
struct CContenuCinRedox {
    int mode = 0;
    double xmin = 0.0;
    double xmax = 2.0;
    double valeurImposee = 0.0;
    double Emin = -1.0;
    double Emax = 2.0;
    double imin = -5.0;
    double imax = 5.0;
    std::array<std::string, 6> listes;
};

// The intensity-potential study (type 13): current-potential curves of the redox systems of the general
// study (list 0) and of the electrodes (lists 1 and 2; lists 3 to 5 are kept, archived and drawn but never
// edited), or, in the titration modes, the current at an imposed potential (mode 20) or the potential at an
// imposed current (mode 21) of list 0 while x goes from x min to x max, each species' concentration being its
// reference concentration times its function of x. The mode is the study's kind; any other value is 0.
class CEtudeCinRedox : public CSimulation {
    DECLARE_SERIAL(CEtudeCinRedox)
public:
    static constexpr int kNbListes = 6;
    static constexpr int kModeCourbes = 0;
    static constexpr int kModeCourantImpose = 20; // y is the current at the imposed potential
    static constexpr int kModePotentielImpose = 21;
    static constexpr int kNbPasDosage = 100;
    static constexpr int kMaxCourbesReseau = 200;

    CEtudeCinRedox();
    CEtudeCinRedox(const CEtudeCinRedox& source);
    CEtudeCinRedox& operator=(const CEtudeCinRedox& source);
    ~CEtudeCinRedox() override = default;
    void Copy(const CEtudeCinRedox& source) { *this = source; }

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CEtudeCinRedox>(*this); }
    // Version 3; version 1 stops after the current range, version 2 has no titration points. The lists keep
    // the ranges of their own archives.
    void Serialize(CArchive& ar) override;

    int GetMode() const;
    void SetMode(int mode) { SetModeEtude(mode); }
    CDataCinRedoxListe& GetListe(int i) { return m_listes.at(static_cast<std::size_t>(i)); }
    const CDataCinRedoxListe& GetListe(int i) const { return m_listes.at(static_cast<std::size_t>(i)); }

    void SetParametres(int sansSurface, const std::array<int, kNbListes>& somme, const std::array<int, kNbListes>& eau,
                       const std::array<double, kNbListes>& surface);
    // Empties the lists (their other fields stay), resets the ranges and the study.
    void Reinitialiser();
    // The ranges of the study and of every list.
    void SetLimites(double Emin, double Emax, double imin, double imax);
    // The union of the lists' ranges, stored in the study too.
    void GetLimites(double& Emin, double& Emax, double& imin, double& imax);
    std::string GetTitre() const { return m_listes[0].GetTitre(); }

    // Over the dissolved or gaseous species of list 0 (oxidant, reductant, then other species of each system):
    // the k-th reference text and function of x go to the k-th species.
    void SetDosage(int mode, double valeurImposee, double xmin, double xmax, const std::vector<std::string>& references,
                   const std::vector<std::string>& fonctions);
    void GetDosage(int& mode, double& valeurImposee, double& xmin, double& xmax, std::vector<std::string>& noms,
                   std::vector<std::string>& references, std::vector<std::string>& fonctions) const;

    void GetContenuCollection(CContenuCinRedox& contenu);
    void SetContenuCollection(const CContenuCinRedox& contenu);

    int PlotGraphe(CDataGraphe& graphe) override;
    int TracerGraphe(CDataGraphe& graphe) { return PlotGraphe(graphe); }

    // What the species base no longer holds among the systems of the six lists, each once: a species by the
    // formula the system holds, with its couple. Empty when it holds them all.
    std::vector<std::string> GetAbsents() const;
    // Why the study cannot be computed, naming what GetAbsents finds; empty when nothing is missing.
    std::string MessageAbsents() const;

    // The titration points, from x min to x max in 100 steps; false (with its message) when the x range does
    // not increase. A point is dropped when a function of x fails or the imposed value is not reached.
    bool CalculerDosage();
    // A function of x: parts "condition=formula" separated by ";", the conditions giving the intervals
    // ("0à1", "0to1", "0->1", "0<x<1", "1>x>0"...) between x min and x max.
    double EvaluerFonctionX(double x, const std::string& texte, bool& succes) const;

    // The parameters of list 0 that a family of curves may vary.
    void GetParametresVariables(std::vector<std::string>& noms, std::vector<double>& valeurs) const;
    void SetValeurParametre(int k, double valeur);
    // Fills the family's curve texts; returns the number of curves, 0 (after its message) for a family of more
    // than kMaxCourbesReseau curves.
    int CalculerReseau();

    // The titration points as a table handed to the results presenter; false without any point.
    bool AfficherResultats(std::vector<std::string>& titres, matrice& valeurs) const;

    double m_Emin = -1.0;
    double m_Emax = 2.0;
    double m_imin = -5.0;
    double m_imax = 5.0;
    double m_xmin = 0.0;
    double m_xmax = 2.0;
    double m_valeurImposee = 0.0;
    std::vector<double> m_x;
    std::vector<double> m_y;

private:
    struct EspeceDosage {
        int systeme;
        int espece; // 0 oxidant, 1 reductant, 2 other species
    };
    std::vector<EspeceDosage> especesDosage() const;
    double& concentration(const EspeceDosage& e);
    std::string& fonction(const EspeceDosage& e);
    std::vector<double*> parametres(std::vector<std::string>* noms);
    void preparerGraphe(CDataGraphe& graphe, int mode);

    std::array<CDataCinRedoxListe, kNbListes> m_listes;
};
