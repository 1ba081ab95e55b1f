#pragma once

#include "core/numeric/Matrice.h"
#include "core/numeric/Vecteur.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// One problem for CCalculRoche::SetProbleme: a volume V0 of a first solution receives a volume V of a
// second one, V running from m_volumeDebut towards m_volumeFin. Concentrations in mol/L.
//
// Components are the rows of both matrices and the entries of both totals. With m_proton set, row 0 is the
// proton and column 0 of the complex data stands for the hydroxide ion, which the solver handles through
// the ionic product of water: that column and its constant are not read. Without m_proton, the solver puts
// a placeholder of concentration 1 in front of the components given here.
struct ProblemeRoche {
    int m_type = 10; // 1: 25 steps; 2, 3: 50; 4 to 6: 100; any other: 250
    double m_v0 = 0.0;
    double m_volumeDebut = 0.0;
    double m_volumeFin = 0.0;
    vecteur m_totaux1{1};             // each component in the first solution
    vecteur m_totaux2{1};             // each component in the added solution
    vecteur m_constantesComplexes{1}; // formation constants
    matrice m_matriceComplexes{1, 1}; // components x complexes, negative on the proton for hydroxo forms
    vecteur m_constantesSolides{1};   // solubility products
    matrice m_matriceSolides{1, 1};   // components x solids
    int m_nbComposants = 0;           // without the placeholder
    int m_nbConstantesComplexes = 0;  // entries of m_constantesComplexes in use, column 0 included
    int m_nbSolides = 0;
    bool m_proton = false;
    bool m_pHImpose = false;
    double m_pH = 7.0; // -log10 [H+] when m_pHImpose is set
};

enum class StatutRoche {
    nonCalcule,        // Solve has not run
    complet,           // every point of the range converged
    interrompu,        // a point after the first did not converge; the points before it are valid
    echecPremierPoint, // nothing converged at the first point; no point
    refuse,            // no problem, or a problem beyond the solver's limits
};

// Equilibrium of components, complexes and solids along a titration, by a Newton method on the decimal
// logarithms of the free concentrations with a search over the set of solids present.
//
// Points, components, complexes and solids are counted from 0 here. Component 0 is the proton (or the
// placeholder), component i the i-th given row (the (i-1)-th without the proton). With the proton, complex k
// is column k + 1 of the given complex data; without it, column k. Solid k is column k.
//
// Sized once for its limits: a run allocates nothing, so build it on the heap.
class CCalculRoche {
public:
    static constexpr int kMaxComposants = 15; // the placeholder included
    static constexpr int kMaxComplexes = 55;
    static constexpr int kMaxSolides = 10;
    static constexpr int kMaxPoints = 256;
    static constexpr int kMaxEnsembles = 20; // candidate sets of solids tried at one point

    // Free concentration reported for a component, or a complex, that takes no part in the problem.
    static constexpr double kLogAbsent = -200.0;

    using MessageCallback = std::function<void(const std::string& texte)>;

    CCalculRoche();
    virtual ~CCalculRoche();
    CCalculRoche(const CCalculRoche&) = default;
    CCalculRoche& operator=(const CCalculRoche&) = default;

    // Receives the refusal of a problem and the failure at the first point; without one, they are only kept
    // in GetMessage.
    void SetMessageCallback(MessageCallback callback) { m_callback = std::move(callback); }

    // False, with a message, for a problem beyond the limits or with inconsistent sizes or values; the
    // previous problem is then dropped.
    bool SetProbleme(ProblemeRoche probleme);
    StatutRoche Solve();

    StatutRoche GetStatut() const { return m_statut; }
    const std::string& GetMessage() const { return m_message; }

    int GetNbPoints() const { return m_nbPoints; }
    // Points that a complete run gives: one less than the steps of the type.
    int GetNbPointsPrevus() const { return m_charge ? m_nbPas - 1 : 0; }
    // Steps of a solver type. Point i of a run (from 0) lies at start + (end - start) i / steps, so the last
    // one stops two steps before the end.
    static int GetNbPas(int type);
    int GetNbComposants() const { return m_nbComposants; }
    int GetNbComplexes() const { return m_nbComplexes; }
    int GetNbSolides() const { return m_nbSolides; }

    double GetVolume(int point) const;
    double GetConcentrationTotale(int point, int composant) const;
    // log10 of the free concentration; component 0 gives log10 [H+] with the proton, 0 without.
    double GetLogConcentration(int point, int composant) const;
    double GetLogComplexe(int point, int complexe) const;
    bool IsSolidePresent(int point, int solide) const;
    // mol of solid per litre of mixture, from the balances of the solids' components; 1 / (V0 + V) when no
    // component of the solid has a balance (all of them fixed).
    double GetQuantiteSolide(int point, int solide) const;

private:
    using Ensemble = std::uint16_t; // bit k: solid k
    static_assert(kMaxSolides <= 16);
    static_assert(250 - 1 <= kMaxPoints);

    template <typename T> using ParComposant = std::array<T, kMaxComposants>;
    using Matrice = std::array<ParComposant<double>, kMaxComposants>;

    struct Etat {
        ParComposant<double> m_log{};
        ParComposant<double> m_conc{};
    };

    bool Refuser(const std::string& texte);
    void Signaler(const std::string& texte);
    bool PointValide(int point) const;

    void CalculerTotaux(double volume);
    void Preconditionner();
    double LogComplexe(int k) const;
    Ensemble TestSaturation() const;
    bool Evaluer(Ensemble presents);
    void EliminerSolides(Ensemble presents);
    bool ResoudrePas();
    bool Converge(Ensemble presents) const;
    bool Iterer(Ensemble& presents, int limite, bool premiere);
    void Affiner(Ensemble presents);
    bool Essayer(const Etat& depart, Ensemble candidat, int limite);
    bool RechercherSolides(const Etat& depart, int limite, Ensemble& presents);
    void StockerPoint(int point, double volume, Ensemble presents);
    void DepartAFroid(double volume);
    void DepartSuivant(double volume);
    bool ResoudrePoint(int limitePremiere, int limiteSuivantes, Ensemble& presents);
    bool Continuer(double volume, int limitePremiere, Ensemble& presents);
    // Amount of each present solid (mol per litre of mixture) from the shares of the last evaluation; false
    // when two present solids cannot be told apart.
    bool QuantitesSolides(Ensemble presents, double volume, std::array<double, kMaxSolides>& quantites) const;

    MessageCallback m_callback;
    std::string m_message;
    StatutRoche m_statut = StatutRoche::nonCalcule;

    // The problem, component-indexed.
    bool m_charge = false;
    int m_nbPas = 0;
    double m_v0 = 0.0;
    double m_volumeDebut = 0.0;
    double m_volumeFin = 0.0;
    int m_nbComposants = 0;
    int m_nbComplexes = 0;
    int m_nbSolides = 0;
    bool m_proton = false;
    ParComposant<double> m_total1{};
    ParComposant<double> m_total2{};
    ParComposant<bool> m_fixe{};
    ParComposant<double> m_valeurFixe{}; // -log10 of the concentration
    ParComposant<bool> m_exclu{};        // both totals 0
    ParComposant<int> m_variables{};     // the components solved for, in increasing order
    int m_nbVariables = 0;
    std::array<double, kMaxComplexes> m_logK{};
    std::array<ParComposant<double>, kMaxComplexes> m_nuComplexe{};
    std::array<bool, kMaxComplexes> m_actif{};
    std::array<double, kMaxSolides> m_pKs{};
    std::array<bool, kMaxSolides> m_inerte{};
    std::array<ParComposant<double>, kMaxSolides> m_nuSolide{};

    // Working state of the current point.
    ParComposant<double> m_total{};
    ParComposant<double> m_borne{};
    ParComposant<double> m_log{};
    ParComposant<double> m_conc{};
    double m_oh = 0.0;
    std::array<double, kMaxComplexes> m_concComplexe{};
    ParComposant<double> m_residu{};
    ParComposant<double> m_echelle{}; // magnitude of the terms of each residual, for its rounding
    Matrice m_jacobien{};
    ParComposant<double> m_part{}; // what each total leaves for the solids
    ParComposant<double> m_partAuTest{};
    ParComposant<double> m_pas{};
    bool m_partNegative = false;
    std::array<Ensemble, kMaxEnsembles> m_ensemblesVus{};
    int m_nbEnsemblesVus = 0;

    // Results.
    int m_nbPoints = 0;
    std::array<double, kMaxPoints> m_resVolume{};
    std::array<ParComposant<double>, kMaxPoints> m_resTotal{};
    std::array<ParComposant<double>, kMaxPoints> m_resLog{};
    std::array<std::array<double, kMaxComplexes>, kMaxPoints> m_resLogComplexe{};
    std::array<Ensemble, kMaxPoints> m_resPresents{};
    std::array<std::array<double, kMaxSolides>, kMaxPoints> m_resQuantite{};
};
