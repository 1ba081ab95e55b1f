#pragma once

#include "core/calculator/FormuleCompilee.h"
#include "core/numeric/Matrice.h"
#include "core/simulation/Simulation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The experimental kinetics study (type 20): one reaction given by its balanced equation and a rate law typed
// as text, followed over time through one measurable quantity. Its state is the extent x (mol/L): every
// concentration is C_i = C0_i + nu_i x, and dx/dt = v(x) is integrated by a fixed-step fourth-order
// Runge-Kutta scheme.
//
// Rate constants are given in the reference time unit at the reference temperature (K), activation energies
// in kJ/mol, the reaction enthalpy in J/mol (set and read in kJ/mol), the heat capacity in J/K.
class CCinetiqueReaction : public CSimulation {
    DECLARE_SERIAL(CCinetiqueReaction)
public:
    // Followed quantities.
    enum : int {
        kConcentration = 0, kDosage = 1, kPH = 2, kPotentiel = 3, kConductivite = 4, kAbsorbance = 5,
        kPouvoirRotatoire = 6, kPressionTotale = 7, kVolumeGaz = 8, kTemperature = 9, kVariationTemperature = 10
    };
    // SetLoiVitesse's answer for a law that reads but is 0 for every trial set.
    static constexpr int kLoiNulle = -1;
    static constexpr long long kMaxPas = 100'000'000LL;
    // The largest family a command computes; a larger one (a damaged document, say) is refused before any run.
    static constexpr int kMaxCourbesReseau = 200;
    static constexpr const char* kMessageEchec =
        "Désolé mais cette simulation ne donne pas de résultats satisfaisants avec les paramètres utilisés ; "
        "essayez d'augmenter la précision dans le dialogue d'options du calcul ou diminuez le temps maximum de "
        "la simulation !";

    CCinetiqueReaction();
    CCinetiqueReaction(const CCinetiqueReaction& source);
    CCinetiqueReaction& operator=(const CCinetiqueReaction& source);
    ~CCinetiqueReaction() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CCinetiqueReaction>(*this); }
    void Reset() override;
    void Serialize(CArchive& ar) override;
    // The document gives a kinetics graph the study's time unit.
    int GetModeEtudeGraphe() const override { return m_uniteTemps; }


    // 0, or 1 for a text without exactly one "=" ("->" and "==" count as "=") or with a term without name;
    // nothing changes then.
    int SetEquation(const std::string& texte);
    const std::string& GetEquationBilan() const { return m_equation; }
    int GetNbEspeces() const { return m_nbEspeces; }
    std::string GetNomEspece(int i) const;
    double GetCoefficient(int i) const;
    const std::vector<std::string>& GetNomsEspeces() const { return m_noms; }
    void SetTypePhase(int type);
    int GetTypePhase() const { return m_typePhase; }
    void SetPhaseEspece(int i, int phase);
    int GetPhaseEspece(int i) const;
    bool IsSolvant(int i) const;
    double GetLabelEspece(int i) const;
    void SetLabelEspece(int i, double label);
    void SetCatalyseur(const std::string& catalyseur) { m_catalyseur = catalyseur; }
    const std::string& GetCatalyseur() const { return m_catalyseur; }

    // 0 when accepted; the parser's error position when the law cannot be read; kLoiNulle when it is 0 for
    // every trial. A rejected law changes neither the law nor its constants.
    int SetLoiVitesse(const std::string& texte);
    const std::string& GetTexteLoiVitesse() const { return m_loi; }
    std::string GetLoiVitesse(bool analyse) const;
    const std::string& GetLoiCodee() const { return m_loiCodee; }
    int GetNbConstantes() const { return static_cast<int>(m_nomsConstantes.size()); }
    std::string GetNomConstante(int i) const;
    double GetConstanteVitesse(int i) const;
    void SetConstanteVitesse(int i, double k);
    double GetEnergieActivation(int i) const;
    void SetEnergieActivation(int i, double ea);
    bool HasEnergieActivation() const;
    bool IsReversible() const { return m_reversible == 1; }
    int GetStatut() const { return m_statut; }

    void SetGrandeurMolaire(int i, double g);
    double GetGrandeurMolaire(int i) const;
    void SetDosage(int espece, const std::string& dosante, const std::string& reaction, double rapport,
                   double concentration, double volume);
    void GetDosage(int& espece, std::string& dosante, std::string& reaction, double& rapport, double& concentration,
                   double& volume) const;
    const std::string& GetEspeceDosante() const { return m_especeDosante; }
    const std::string& GetReactionDosage() const { return m_reactionDosage; }
    void SetDonneesThermiques(double enthalpieKJ, double capacite);
    void GetDonneesThermiques(double& enthalpieKJ, double& capacite) const;
    void SetConcentrationInitiale(int i, double c);
    double GetConcentrationInitiale(int i) const;
    bool IsVolumeGazeux() const { return m_grandeur == kVolumeGaz; }
    bool IsPressionTotale() const { return m_grandeur == kPressionTotale; }

    // Hidden-data flags: 1 the law, 2 the constants, 4 the activation energies; teacher-only.
    bool SetLoiVitesseCache(bool cache);
    bool SetConstantesVitesseCache(bool cache);
    bool SetEnergiesActivationCache(bool cache);

    std::string GetTitreEtude() const;
    std::string GetSymboleGrandeur(bool unite) const;
    std::string GetUniteGrandeur() const;
    std::string GetNomEtude() const { return GetTitreEtude(); }
    std::string GetNomUnite() const;
    std::string GetNomSymbole() const;

    // Analysis operations kept for the files' sake: nothing fills their lists.
    double GetOrdreDirect() const { return 0.0; }
    double GetOrdreInverse() const { return 0.0; }
    int SetListeAnalyse(const std::vector<std::string>& liste);
    int GetListeAnalyse(std::vector<std::string>& liste) const;
    std::string GetNomConstanteAnalyse(int i) const;
    double GetValeurConstanteAnalyse(int i) const;
    bool ConstruireExpressionAnalyse();
    bool TraiterTextes(const std::string&, const std::string&) { return false; }
    bool TraiterValeurs(double, double) { return false; }

    // Integration.
    void CalculerConstantesEffectives(double temperature);
    bool PreparerCalcul();
    // The law bound to the current constants, concentrations and catalyst.
    void ConstruireExpressionVitesse();
    double GetVitesse(double x);
    double PasRungeKutta(double x, double h);
    // True when a concentration is negative or not finite.
    bool CalculerConcentrations(double x);
    double GetValeurGrandeur() const;
    // One run of `points` intervals, whose sub-steps follow the reaction's time scale, `finesse` times finer
    // on a retry; 0 when it went through, else the interval where it stopped.
    long long IntegrerRK4(double tmax, int points, double finesse);
    // The sub-steps of the last run or advance.
    long long GetNbSousPas() const { return m_sousPas; }
    bool Simuler(double tmax);
    bool Calculer();
    // The same run without a word: the study's own run, made again where a family's curves were computed.
    bool CalculerSansMessage();
    bool AvancerJusqua(double t);
    double GetAvancementFinal();
    double GetGrandeurInitiale();
    double GetGrandeurFinale();
    double GetGrandeurAuTemps(double t);
    // The time at which the followed quantity reaches g, read on a run of the study's current data (not on the
    // stored run, which it leaves as it is); -1 outside G0..Gfin or when never reached.
    double GetTempsPourValeur(double g);
    static int GetNbPointsPrecision(int precision);

    void AjouterPoint(double t, double g);
    // Completes every row of the point table under one budget; the number of rows completed. When Esc or the
    // time limit stopped the command, it has said so and the table keeps only the completed rows. A value
    // never reached keeps the time -1; a time the run cannot reach gets the value NaN.
    int CalculerPoints();
    void EffacerPoints();
    // The rows' requests (a time, or a value asked for) completed again for the study as it now stands: an
    // answer is only shown for the study it was computed for. The number of rows completed.
    int RecalculerPoints();
    // Whether row i of the point table asks for the time of its value (a typed value keeps the digits typed, a
    // computed time does not), rather than for the value at its time.
    bool EstPointParValeur(int i) const;
    // Whether the rows' answers were computed for the study as it now stands (true when nothing says otherwise).
    bool PointsAJour() const;
    // The species whose concentration is followed (quantity code 0): the first with a non-zero molar
    // coefficient, -1 when none; setting it gives that species 1 and every other 0.
    int GetEspeceSuivie() const;
    void SetEspeceSuivie(int i);
    // Why a run cannot happen or did not give a curve, in French; empty when it can run (before a run) or
    // ran (after one).
    std::string GetMessageEchec() const;
    bool IsInterrompu() const { return m_interrompu; }
    int GetNbPointsTable() const { return m_tablePoints.GetNbLignes(); }
    double GetTempsPoint(int i) const;
    double GetValeurPoint(int i) const;

    int GetNbPoints() const { return static_cast<int>(m_temps.size()); }
    const std::vector<double>& GetTemps() const { return m_temps; }
    const std::vector<double>& GetValeurs() const { return m_valeurs; }
    const matrice& GetConcentrationsPoints() const { return m_concentrationsPoints; }
    double GetG0() const { return m_g0; }
    double GetGfin() const { return m_gfin; }
    double GetTemperatureCourante() const { return m_temperatureCourante; }
    const std::vector<double>& GetConstantesEffectives() const { return m_constantesEffectives; }
    const std::vector<double>& GetConcentrationsCourantes() const { return m_concentrations; }

    // Curves.
    void Transformer(int code, bool serie, bool concentrations);
    void CalculerSerieDecalee();
    const std::vector<double>& GetAbscisseTransformee() const { return m_abscisseTransformee; }
    const std::vector<double>& GetOrdonneeTransformee() const { return m_ordonneeTransformee; }
    void SetFonctionUtilisateur(const std::string& f) { m_fonctionUtilisateur = f; }
    void SetDecalageTemps(double dt) { m_decalage = dt; }
    std::string GetLegendeGrandeur(int code, const std::string& fonction) const;
    std::string GetNomCourbe(int code) const;
    std::string GetNomTransformation(int code) const;
    std::string GetTitreTemps() const;
    std::string GetTitreAxeTemps(int code) const;
    std::string GetTitreSimulation() const;
    void GetParametresVariables(std::vector<std::string>& noms, std::vector<std::string>& labels,
                                std::vector<std::string>& unites, std::vector<int>& codes,
                                std::vector<double>& valeurs) const;
    void SetValeurParametre(int k, double valeur);
    // Per parameter of that list, whether a student is kept from its value: the rate constants when the code
    // hides them. The list itself is the same in either mode and under any code.
    std::vector<bool> GetParametresVariablesCaches() const;
    int CalculerReseau();
    int CalculerReseau3D();
    bool AfficherResultats(std::vector<std::string>& titres, matrice& table) const;
    int MemoriserCalcul();
    int GetBornes(double& tMin, double& tMax, double& gMin, double& gMax, double& cMin, double& cMax) const;
    std::string GetLabelMemoire(int i) const;
    int PlotGraphe(CDataGraphe& graphe) override { return TracerGraphe(graphe); }
    // Of what the code hides, a graph shows only the rate constants a family varies (in its legends).
    bool MasqueGrapheEleve() const override { return IsCache(2) && GetReseau().GetEtat() > 0; }
    int TracerGraphe(CDataGraphe& graphe);

    // Fields without setters of their own, read and written by the page, the dialogs and the collections.
    int m_uniteReference = 0;
    double m_temperatureReference = 298.0;
    int m_grandeur = -1;
    int m_uniteTemps = 0;
    double m_tmax = 10.0;
    double m_temperature = 298.0;
    double m_pressionGaz = 1.0;
    double m_volumeReacteur = 1.0;
    int m_modeValeursInitiales = 0;
    double m_concentrationCatalyseur = 0.1;

private:
    // The study's own data as a file stores them, the point table aside.
    void ecrireEtude(CArchive& ar, const std::string& nom) const;
    std::vector<std::uint8_t> empreinteEtude() const;
    void copierTravail(const CCinetiqueReaction& source);
    // Binds the compiled law's slots: constants, then species, then the catalyst.
    void remplirValeurs(double x);
    double temperatureA(double x) const;
    void constantesA(double temperature, std::vector<double>& k) const;
    double sommeConstantes() const;
    // The time G is first reached on a run of this study's own data, TMax doubled up to 10 times; -1 when
    // G lies outside G0..Gfin or is never reached.
    double tempsPourValeur(double g);
    // The time at which G reaches g between stored rows j and j + 1, solved on the run from row j.
    double tempsDansIntervalle(std::size_t j, double g);
    // G at extent x (the temperature too for the thermal quantities).
    double valeurA(double x);
    void decrireSerie(int code, const std::string& parametre, std::vector<double>& x, std::vector<double>& y);
    // A command that draws a personal formula (a graph, a family, a surface) says once, at its end, when the
    // formula was defined at none of its points.
    void debutFormule();
    void finFormule(const std::string& formule);
    bool m_formuleEvaluee = false;
    bool m_formuleDefinie = false;

    std::string m_equation;
    int m_nbEspeces = 0;
    std::vector<std::string> m_noms;
    std::vector<double> m_labels;
    std::vector<double> m_coefficients;
    int m_typePhase = 0;
    std::vector<double> m_phases;
    std::string m_catalyseur;
    std::string m_loi;
    std::string m_loiCodee;
    std::vector<std::string> m_nomsConstantes;
    std::vector<double> m_constantes;
    std::vector<double> m_energies;
    std::vector<double> m_grandeursMolaires;
    int m_especeDosee = 1;
    double m_concentrationDosante = 0.1;
    double m_volumePrelevement = 10.0;
    std::string m_reactionDosage;
    std::string m_especeDosante;
    double m_rapportStoechiometrie = 1.0;
    double m_enthalpie = 100.0; // J/mol
    double m_capacite = 500.0;
    std::vector<double> m_concentrationsInitiales;
    int m_reversible = 0;
    int m_formeLoi = 2;
    int m_statut = 0;
    matrice m_tablePoints;
    // The study the point table's answers were computed for; empty when unknown. Not stored: a saved file only
    // ever holds answers of its own study.
    std::vector<std::uint8_t> m_empreintePoints;

    // Working fields.
    std::vector<double> m_c0;
    double m_catalyseurTravail = 0.1;
    double m_temperatureCourante = 298.0;
    std::vector<double> m_constantesEffectives;
    std::vector<double> m_concentrations;
    double m_g0 = 0.0;
    double m_gfin = 0.0;
    bool m_echecIntegration = false;
    // Esc or the command's time budget stopped the last run; its message has been shown.
    bool m_interrompu = false;
    class CCommandBudget* m_budget = nullptr;
    // The work units of the command done before the run under way (its progress counts from there).
    int m_budgetAvant = 0;
    // A family run reports its failures once, after the last curve.
    bool m_silencieux = false;
    std::vector<std::string> m_listeAnalyse;
    std::string m_expressionAnalyse;
    matrice m_concentrationsPoints;
    std::vector<double> m_valeurs;
    matrice m_concentrationsTransformees;
    std::vector<double> m_ordonneeTransformee;
    std::vector<double> m_temps;
    std::vector<double> m_abscisseTransformee;
    double m_decalage = 0.0;
    std::string m_fonctionUtilisateur;
    struct Memoire {
        std::vector<double> c0;
        std::string label;
        double temperature = 0.0;
        double gMin = 0.0, gMax = 0.0, cMin = 0.0, cMax = 0.0;
    };
    int m_nbMemoires = 0;
    std::vector<Memoire> m_memoires;
    std::vector<double> m_avancements;

    // The stepping state of a run: the extent's range (no species below 0), the previous rate for the time
    // scale, the sub-steps taken.
    struct Pas {
        double xMin = -1e100, xMax = 1e100, etendue = 0.0;
        double xPrec = 0.0, vPrec = 0.0;
        bool connu = false;
        double finesse = 1.0;
        long long nombre = 0;
        int fait = 0; // the command's progress before the interval under way
    };
    void bornesAvancement(double& xMin, double& xMax) const;
    Pas debutPas(double finesse) const;
    // Advances x by `duree` in sub-steps sized on the reaction's own time scale; false when it cannot go on.
    bool avancer(double& x, double duree, Pas& pas);
    long long m_sousPas = 0;
    // The step refinement of the last run: a time solved between its rows is integrated as finely.
    double m_finesse = 1.0;

    CFormuleCompilee m_loiCompilee;
    bool m_loiPrete = false;
    std::vector<double> m_slots;
    std::vector<double> m_kTemp;
};
