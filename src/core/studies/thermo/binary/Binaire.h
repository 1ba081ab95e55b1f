#pragma once

#include "core/graph2d/DiagrammePhases.h"
#include "core/numeric/Matrice.h"
#include "core/simulation/Simulation.h"

#include <string>
#include <vector>

class CConstruction;
class CDataCourbe;

// The phase diagram of a binary mixture of A and B (type 34). Stored: temperatures in K (°C + 273 exactly),
// heats in J/mol, compositions as mole fractions of B. The interface takes and gives °C, kJ/mol and
// compositions in the abscissa unit (0 mole fraction, 1 mass fraction of B). The computed curves hold °C
// and compositions in the abscissa unit. The graph page's moments tool asks it for the lever rule.
class CBinaire : public CSimulation, public CDiagrammePhases {
    DECLARE_SERIAL(CBinaire)
public:
    // Kinds of diagram.
    enum : int {
        kIdeal = 0, kLiquideGaz = 1, kAzeotrope = 2, kNonMiscibles = 3, kPartiellementMiscibles = 4,
        kSolideIdeal = 10, kSolideLiquide = 11, kSolideAzeotrope = 12, kEutectique = 13,
        kSolidesPartiellementMiscibles = 14, kComposesDefinis = 15
    };
    static constexpr int kMaxComposes = 20;

    CBinaire();
    CBinaire(const CBinaire& source);
    CBinaire& operator=(const CBinaire& source);
    ~CBinaire() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CBinaire>(*this); }
    // The base's reset alone keeps the binary data.
    using CSimulation::Reset;
    // Complete: every datum to its default; otherwise only the results are emptied.
    void Reset(bool complet);
    void Serialize(CArchive& ar) override;

    bool IsLiquideGazIsotherme() const { return m_typeBinaire >= 0 && m_typeBinaire <= 4 && m_typeIso == 1; }
    bool IsLiquideGazIsobare() const { return m_typeBinaire >= 0 && m_typeBinaire <= 4 && m_typeIso == 0; }
    bool IsSolideLiquide() const { return m_typeBinaire >= 10 && m_typeBinaire <= 15 && m_typeIso == 0; }
    std::string GetNomType() const;

    double FractionMassiqueVersMolaire(double w) const;
    double FractionMolaireVersMassique(double x) const;
    // Between the stored mole fraction and the abscissa unit.
    double VersUnite(double x) const { return m_uniteAbscisse == 1 ? FractionMolaireVersMassique(x) : x; }
    double DepuisUnite(double x) const { return m_uniteAbscisse == 1 ? FractionMassiqueVersMolaire(x) : x; }

    void SetConstituant(bool a, const std::string& formule, double masse, double t, double p, double l);
    void GetConstituant(bool a, std::string& formule, double& masse, double& t, double& p, double& l) const;
    void SetAzeotrope(double x, double t, double p);
    void GetAzeotrope(double& x, double& t, double& p) const;
    void SetAzeotropeIsobare(double x, double t);
    void GetAzeotropeIsobare(double& x, double& t) const;
    void SetAzeotropeIsotherme(double x, double p);
    void GetAzeotropeIsotherme(double& x, double& p) const;
    void SetHeteroazeotrope(double x, double t) { SetAzeotropeIsobare(x, t); }
    void GetHeteroazeotrope(double& x, double& t) const { GetAzeotropeIsobare(x, t); }
    void SetEutectique(double x, double t) { SetAzeotropeIsobare(x, t); }
    void GetEutectique(double& x, double& t) const { GetAzeotropeIsobare(x, t); }
    void SetMiscibilitePartielleLiquides(double limiteA, double limiteB, double x, double t);
    void GetMiscibilitePartielleLiquides(double& limiteA, double& limiteB, double& x, double& t) const;
    void SetMiscibilitePartielleSolides(double limiteA, double limiteB, double x, double t) {
        SetMiscibilitePartielleLiquides(limiteA, limiteB, x, t);
    }
    void GetMiscibilitePartielleSolides(double& limiteA, double& limiteB, double& x, double& t) const {
        GetMiscibilitePartielleLiquides(limiteA, limiteB, x, t);
    }
    void SetLimitesMiscibilite(double limiteA, double limiteB);
    void GetLimitesMiscibilite(double& limiteA, double& limiteB) const;
    // Compounds n x 3 (x, T °C, L as entered) and eutectics (n + 1) x 2 (x, T °C).
    void SetComposesDefinisValeurs(const std::vector<std::string>& formules, const matrice& composes,
                                   const matrice& eutectiques);
    void GetComposesDefinisValeurs(std::vector<std::string>& formules, matrice& composes, matrice& eutectiques) const;
    // ";"-separated texts, "," read as "."; nothing changes for n <= 0 or n beyond 20.
    void SetComposesDefinis(int n, const std::string& formuleC, const std::string& xC, const std::string& tC,
                            const std::string& lC, const std::string& xE, const std::string& tE);
    void GetComposesDefinis(int& n, std::string& formuleC, std::string& xC, std::string& tC, std::string& lC,
                            std::string& xE, std::string& tE) const;
    void SetUniteAbscisse(int unite) { m_uniteAbscisse = unite; }
    int GetUniteAbscisse() const { return m_uniteAbscisse; }
    void SetCourbesRefroidissement(int mode, const std::vector<std::string>& compositions);
    void GetCourbesRefroidissement(int& mode, std::vector<std::string>& compositions) const;

    // Hidden data: units digit 1 diagram, 2 cooling curves; tens digit the domain-label mode 0..3. The
    // setters are refused (false) in student mode.
    bool IsDiagrammeCache() const;
    bool IsCourbesRefroidissementCache() const;
    int GetLibelleDomaines() const;
    bool SetDiagrammeCache(bool cache);
    bool SetCourbesRefroidissementCache(bool cache);
    bool SetLibelleDomaines(int mode);

    // The diagram (and the cooling curves when asked); false for the kinds that are not computed and for
    // data that break a construction's conditions.
    bool Calcule();
    // What the last computation could not solve, in French; empty when it solved every row.
    std::string GetMessageCalcul() const;
    static double LogRapportPressions(double t, double t0, double l);
    static double EcartEbullition(double x, double t, double ta, double la, double tb, double lb, double w);
    bool CalculeIsobare();
    bool CalculeIsotherme();
    bool CalculeAzeotrope();
    bool CalculeNonMiscibles();
    bool CalculeComposesDefinis();

    // Domain labels and lever rule, in the graph's coordinates (composition unit, °C).
    bool ChercheAbscisse(const matrice& courbe, double y, double a, double b, double& x) const;
    bool ChercheCompositionsPhases(double y, double a, double b, double& x1, double& x2) const;
    void PlacerLibellesDomaines(CDataCourbe& courbe, double ymin, double ymax, CConstruction& construction,
                                int couleur, int idSimulation) const;
    // The two phases of a point in a two-phase domain and their amounts of a total n by the lever rule.
    bool ComputePhases(double x, double t, double n, double& x1, double& x2, double& n1, double& n2,
                       bool& fractionMolaire, std::string& nomA, std::string& nomB, std::string& phase1,
                       std::string& phase2) const;
    // Where a student is shown the domains under letters, numbers or nothing, the phases are "phase 1" and
    // "phase 2" for him.
    bool ComputePhases(double x, double t, double total, CPhasesBinaire& phases) const override;
    bool GetCompositionsPhases(double x, double t, double& x1, double& x2) const override;
    bool IsLisible() const override;

    // Graphs: the axis ranges, a computed curve read at a composition, the cooling curves (times and °C,
    // -1 for no point; at most five points), and the graph filling of the diagram or of the cooling curves.
    void GetBornes(double& xmin, double& xmax, double& ymin, double& ymax, double& tmin, double& tmax) const;
    static double InterpoleCourbe(double s, const matrice& courbe);
    void CalculeCourbesRefroidissement();
    int PlotGraphe(CDataGraphe& graphe) override;
    bool MasqueGrapheEleve() const override;
    // A student from whom the diagram is hidden reads no phase composition of a chemical moment.
    void ConstructionEleve(CConstruction& construction) const override;
    // Whether the last binary graph filling of the process drew cooling curves.
    static bool DernierTraceRefroidissement();

    int m_typeIso = 0;
    int m_typeBinaire = 1;
    int m_uniteAbscisse = 0;
    int m_reserve = 1;
    int m_uniteTemperature = 1;
    int m_unitePression = 0;
    double m_temperatureReference = 298.0;
    double m_pressionReference = 1.0;
    std::string m_formuleA = "A";
    double m_masseA = 0.0, m_tA = 0.0, m_pA = 0.0, m_lA = 0.0;
    std::string m_formuleB = "B";
    double m_masseB = 0.0, m_tB = 0.0, m_pB = 0.0, m_lB = 0.0;
    double m_coeffActivite = 0.0;
    double m_xAz = 0.0, m_tAz = 0.0, m_pAz = 0.0;
    double m_limiteMiscibiliteA = 0.0;
    double m_limiteMiscibiliteB = 1.0;
    std::vector<std::string> m_formulesComposes;
    matrice m_composes{0, 0};
    matrice m_eutectiques{0, 0};
    matrice m_courbe1{0, 0};
    matrice m_courbe2{0, 0};
    matrice m_segmentsInvariants{0, 0};
    int m_modeCourbesRefroidissement = 0;
    std::vector<std::string> m_compositionsRefroidissement;
    matrice m_courbesRefroidissement{0, 0};
    int m_pressionsPartielles = 0;
    matrice m_pressionPartielleA{0, 0};
    matrice m_pressionPartielleB{0, 0};
    // The mole fractions of B that the last computation left out of the curves, having found no temperature
    // for them. A result like the curves, never stored in files.
    std::vector<double> m_compositionsSansRacine;

private:
    bool setCode(bool diagramme, bool refroidissement, int mode);
};
