#pragma once

#include "core/numeric/Matrice.h"
#include "core/simulation/Simulation.h"
#include "core/studies/kinetics/CinetiqueFormelle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The reaction-mechanism study (type 21): elementary steps with their rate constants, the species' initial
// concentrations, the time span, and the tables of the last integration. The rate equations follow the law
// of mass action and are integrated by the classical fourth-order Runge-Kutta scheme, on a step that the
// precision and the starting rates bound, shortened where the step's estimated error or the stability of
// the rates as they are along the run ask for it. Where those bounds would ask for more steps than an implicit
// method needs (a stiff mechanism: a fast step beside slow ones, over a long time), the rest of the run goes to
// backward differentiation formulas on the mass-action Jacobian, whose steps follow the solution's own time
// scales. Either way the rows fall on the grid the precision sets.
//
// Times are in the unit of the rate constants; concentrations in mol/L.
class CMecanisme : public CSimulation {
    DECLARE_SERIAL(CMecanisme)
public:
    // Why the last integration did not run or failed.
    enum class Echec { aucun, sansEtape, tempsNul, sansConstante, instable, interrompu };
    // The precision's sub-steps stop doubling here (such a run is the implicit solver's long before).
    static constexpr long long kMaxPas = 100'000'000LL;
    // Past this many Runge-Kutta steps in a run, the rest of it is cheaper with the implicit solver.
    static constexpr long long kPasExplicites = 20'000;
    // Largest step times a species' rate of consumption (the Jacobian's diagonal) that a run accepts: below
    // the stability limit of the scheme (2.78), so that a fast step near its steady state stays stable.
    static constexpr double kStabilite = 2.5;
    // Largest estimated error of one step, relative to the concentration (or, for a species near 0, to a
    // floor that is a fraction of the largest starting concentration). The estimate, the third-order
    // companion's, is well above the scheme's own error: rows hold within a few 1e-8 of the exact curve.
    static constexpr double kToleranceRelative = 1e-7;
    static constexpr double kPlancherErreur = 1e-6;
    // The implicit solver's error per step, relative to the concentration down to a floor that is this fraction
    // of the largest starting concentration: rows hold within about 1e-8 of the exact curve, traces included.
    static constexpr double kToleranceRaide = 1e-10;
    static constexpr double kPlancherRaide = 1e-12;
    // The largest family a command computes; a larger one (a damaged document, say) is refused before any run.
    static constexpr int kMaxCourbesReseau = 200;
    static constexpr const char* kMessageEchec =
        "Désolé mais cette simulation ne donne pas de résultats satisfaisants avec les paramètres utilisés ; "
        "essayez d'augmenter la précision dans le dialogue d'options du calcul !";

    CMecanisme();
    // The stoichiometric matrix is not copied: every integration rebuilds it.
    CMecanisme(const CMecanisme& source);
    CMecanisme& operator=(const CMecanisme& source);
    ~CMecanisme() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CMecanisme>(*this); }
    void Reset() override;
    void Serialize(CArchive& ar) override;
    // The document hands the species names to the graph's first list of labels.
    std::vector<std::vector<std::string>> GetListesLabelsGraphe() const override;

    CCinetiqueFormelleListe& GetEtapes() { return m_etapes; }
    const CCinetiqueFormelleListe& GetEtapes() const { return m_etapes; }
    double GetTMax() const { return m_tmax; }
    void SetTMax(double tmax) { m_tmax = tmax; }

    // Integration from 0 to tmax with the progress shown; the page plots only on success.
    bool Calculer();
    // The same run without a word: the study's own run, made again where a family's curves were computed.
    bool CalculerSansMessage();
    // False without steps or species, for t <= 0, without a positive rate constant (no message), or when
    // no step could avoid a negative or non-finite concentration (message). GetEchec says which.
    bool Integrer(double t);
    void PasRungeKutta(std::vector<double>& y, double h);
    // d[a]/dt at y; 0 for a species marked constant.
    double GetVitesse(const std::vector<double>& y, int a) const;
    // Takes the step's values for the species not marked constant; true when one is negative or not finite.
    bool AccepterPas(const std::vector<double>& y);
    Echec GetEchec() const { return m_echec; }
    // The French text that tells why the last integration did not run; empty after a success.
    std::string GetMessageEchec() const;
    static constexpr const char* kMessageSansEtape = "Le mécanisme ne comporte aucune étape.";
    // Output intervals of a run: 20 to 10000 by precision level, 100 for another level.
    static int GetNbIntervalles(int precision);

    int GetNbLignes() const { return static_cast<int>(m_temps.size()); }
    double GetTemps(int r) const;
    double GetConcentration(int r, int j) const;
    const std::vector<double>& GetConcentrationsCourantes() const { return m_courantes; }
    const matrice& GetTableau() const { return m_tableau; }
    const std::vector<double>& GetTempsCalcul() const { return m_temps; }

    // The point table of the point-calculation dialog.
    void EffacerPoints();
    void AddPointCalcul(double t);
    // Every row's time integrated again for the mechanism as it now stands, whose species may have changed.
    void RecalculerPoints();
    // Whether the rows' concentrations were computed for the mechanism as it now stands (true when nothing says
    // otherwise).
    bool PointsAJour() const;
    // The point table at these times, in this order, under one budget; the number of times done. When Esc or
    // the time limit stopped the command, it has said so and the table keeps only the computed rows.
    int CalculerPoints(const std::vector<double>& temps);
    int GetNbPoints() const { return static_cast<int>(m_tempsPoints.size()); }
    double GetTempsPoint(int i) const;
    // NaN at a time the run could not reach.
    double GetConcentrationPoint(int i, int j) const;

    // Titles "t" and the species; one row per run time. True when the user sends it to the spreadsheet.
    int AfficherResultats(std::vector<std::string>& titres, matrice& table) const;

    // Collection texts, "#"-joined. SetReactions appends the steps with k = 1.0 and rebuilds the species; it
    // returns the message of each field written as a step that the step rules refuse (a field without an
    // arrow is passed over);
    // SetConcentrations takes only a text with one field per species.
    std::string GetReactions() const;
    std::string GetConstantes() const;
    std::string GetConcentrations() const;
    std::vector<std::string> SetReactions(const std::string& texte);
    void SetConstantes(const std::string& texte);
    void SetConcentrations(const std::string& texte);

    // Curves (the fill-a-graph operation of the document), families and surfaces.
    int PlotGraphe(CDataGraphe& graphe) override { return TracerGraphe(graphe); }
    // Of what the code hides, a graph shows only the rate constants a family varies (in its legends).
    bool MasqueGrapheEleve() const override { return IsCache2EnModeEleve() && GetReseau().GetEtat() > 0; }
    int TracerGraphe(CDataGraphe& graphe);
    // Abscissa of output row r: time (27) or the concentration of a species (5), its logarithm with the
    // transformation 1500 (false when the concentration is not > 0, or for a row outside the table).
    bool GetAbscisse(int r, int grandeur, int transformation, int espece, double& x) const;
    // The output row nearest to a time of the run, its first and last times included; -1 for a time outside.
    int GetLigneTemps(double t) const;
    void GetParametresVariables(std::vector<std::string>& noms, std::vector<std::string>& labels,
                                std::vector<std::string>& unites, std::vector<int>& codes,
                                std::vector<double>& valeurs) const;
    void SetParametreVariable(int n, double valeur);
    // Per parameter of that list, whether a student is kept from its value: the rate constants when the code
    // hides them. The list itself is the same in either mode and under any code, so that a stored family's
    // values and columns keep their parameters.
    std::vector<bool> GetParametresVariablesCaches() const;
    // Number of curves, or -1 when the family's Y axis selects no species.
    int CalculerReseau();
    // The number of values declared along the varied axis.
    int CalculerReseau3D();

private:
    // What the point rows' concentrations depend on, as bytes: the steps, constants, concentrations, precision.
    std::vector<std::uint8_t> empreinteEtude() const;
    // The concentrations at t into the current ones: the initial ones at the start, else those a run up to t
    // leaves there. That run is a point's: the plotted run, which the graph and the results table show,
    // stays. False when the run cannot reach t (a stopped run is no answer: its row is dropped).
    bool concentrationsAu(double t);
    void remettreConstantesReseaux();
    void construireMatrices();
    void preparerLois();
    // The run table and times with "t", "c1", "c2"... as column names, for the formula curves.
    matrice tableFormule(std::vector<std::string>& noms) const;
    std::string legendeFormule(const std::string& formule) const;
    vecteur vecteurTemps() const;

    std::vector<double> m_tempsPoints;
    matrice m_concentrationsPoints;
    // The mechanism the point rows were computed for; empty when unknown. Not stored: a saved file only ever
    // holds concentrations of its own mechanism.
    std::vector<std::uint8_t> m_empreintePoints;
    double m_tmax = 10.0;
    std::vector<double> m_courantes;
    matrice m_tableau;
    std::vector<double> m_temps;
    matrice m_ordres;
    matrice m_stoechiometrie;
    std::vector<double> m_travail;
    CCinetiqueFormelleListe m_etapes;

    // The mass-action law compiled from the two matrices by every integration.
    struct Facteur {
        int espece;
        double ordre;
        double nu; // the species' net change in the same step
    };
    struct Terme {
        int espece;
        double nu;
    };
    struct Loi {
        double k;
        std::vector<Facteur> facteurs;
        std::vector<Terme> termes;
    };
    std::vector<Loi> m_lois;
    // The same laws laid out flat for the steps of a run: each step's factors are a range of one array; poids
    // is |nu| x order for a factor whose species moves (0 otherwise), its weight in the Jacobian's diagonal.
    struct FacteurPlat {
        int espece;
        int entier; // the order when it is 1 or 2, else 0
        double ordre;
        double poids;
    };
    // The usual laws (k[a], k[a]^2, k[a][b]) are read without a loop.
    struct LoiPlate {
        double k;
        std::size_t facteurs, finFacteurs;
        int genre; // 1: k[a], 2: k[a]^2, 3: k[a][b], 0: any other
        int a, b;
    };
    // By species, in the order of the steps: the steps that change it (none for a species marked constant),
    // and the factors that weigh in its diagonal term. Each species' rate is then one sum, its diagonal term
    // one division.
    struct Contribution {
        int loi;
        double nu;
    };
    struct PoidsDiagonale {
        int loi;
        int facteur;
        double poids;
    };
    std::vector<LoiPlate> m_plates;
    std::vector<FacteurPlat> m_facteursPlats;
    std::vector<Contribution> m_contributions;
    std::vector<std::size_t> m_debutsContributions;
    std::vector<PoidsDiagonale> m_poids;
    std::vector<std::size_t> m_debutsPoids;
    // The rate of every step at the vector of the stage under way.
    mutable std::vector<double> m_taux;
    // d(rate of loi)/d[its factor f's species] at y.
    static double deriveeTaux(const Loi& loi, std::size_t f, const double* y);
    // h times the largest diagonal term of the Jacobian at y.
    double bornePas(const std::vector<double>& y, double h) const;
    // The Jacobian of the rates at y by columns, onto zeroed columns (none for a constant species' rate).
    void jacobien(const double* y, double* colonnes) const;
    // The rates at c into f (0 for a constant species); with diagonale, also the largest term of the
    // Jacobian's diagonal, from the same rates.
    template <bool kDiagonale>
    double vitesses(const double* c, double* f) const;
    // One Runge-Kutta step of h from y into sortie (which may be y), f0 holding the rates at y.
    void pasRungeKutta(const double* y, const double* f0, double h, double* sortie);
    // The run from 0 to t in points rows, at least sousPas steps a row; false with GetEchec saying why.
    bool parcourir(double t, int points, long long sousPas);
    // What the rows of a run share, whichever scheme computes them.
    static constexpr int kPasParControle = 64;
    struct Parcours {
        double t;
        int points;
        long long sousPas;
        long long progression = 0;
        int pasDepuisControle = kPasParControle;
    };
    // Row ligne from the current concentrations, then the budget and the progress; false when stopped.
    bool finirLigne(Parcours& parcours, int ligne);
    // The implicit solver's steps between two looks at the budget within a row.
    static constexpr long kPasRaidesParAppel = 1000;
    // The rows from ligne on by the implicit solver, from the current concentrations at the time depuis.
    bool parcourirRaide(Parcours& parcours, int ligne, double depuis);
    mutable std::vector<double> m_diagonale;
    class CCommandBudget* m_budget = nullptr;
    // The work units of the command done before the run under way (its progress counts from there).
    int m_budgetAvant = 0;
    std::vector<char> m_fixe;
    std::vector<double> m_vitesses, m_suivantes;
    std::vector<double> m_k2, m_k3, m_k4, m_y;
    Echec m_echec = Echec::aucun;
    // A family run reports its failures once, after the last curve.
    bool m_silencieux = false;
};
