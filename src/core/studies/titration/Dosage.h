#pragma once

#include "core/simulation/Simulation.h"
#include "core/species/DataPb.h"
#include "core/species/SelectionListe.h"
#include "core/species/Constantes.h"
#include "core/studies/titration/PbCplxPcpt.h"
#include "core/species/Resultat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataAxe;
class CDataGraphe;

// Kinds of titration, held in the base's study mode: each builds its own problem and has its own solver.
enum : int { kDosageGeneral = 0, kDosageAcide = 1, kDosageRedox = 2 };

// The titration study (type 10): a beaker of volume V0, a burette poured into it up to its volume, the
// equilibrium constants of the chosen species, the problem the solvers take and the computed results.
//
// The beaker and the burette are values: a copy of the study holds its own solutions, so a dialog can work
// on a copy and "Annuler" leaves the study as it was.
class CDosage : public CSimulation {
    DECLARE_SERIAL(CDosage)
public:
    CDosage();
    CDosage(const CDosage& source);
    CDosage& operator=(const CDosage& source);
    ~CDosage() override = default;

    std::unique_ptr<CSimulation> Clone() const override { return std::make_unique<CDosage>(*this); }
    // The results are left as they are.
    void Reset() override;
    void Serialize(CArchive& ar) override;

    void GetNomsCourbes(std::vector<std::string>& elementaires, std::vector<std::string>& combines) const;

    // Curves on a graph: the axes' quantities drawn from the results, or the stored curves of a family.
    // Always returns 0.
    int PlotGraphe(CDataGraphe& graphe) override { return TracerGraphe(graphe); }
    int TracerGraphe(CDataGraphe& graphe);
    int GetModeEtudeGraphe() const override { return GetTypeDosage(); }
    // The elementary labels, the complex labels, the precipitate labels and the combined labels (for the
    // general kind, the composition texts), which the axis dialogs offer.
    std::vector<std::vector<std::string>> GetListesLabelsGraphe() const override;

    // One curve of a vertical axis, as the graph and the family both draw it: the caption of the graph's
    // curve, the label of the family's curve text, the colour index and the points.
    struct Courbe {
        std::string legende;
        std::string label;
        int couleur = 0;
        std::vector<double> x;
        std::vector<double> y;
    };
    // The curves of the axis's quantity code and variant from the results; k is 0 for the main vertical
    // axis, 1 for the secondary one. Abscissas are divided by the divisor, except a personal function's.
    std::vector<Courbe> GetCourbes(const CDataAxe& axe, int k, double diviseur) const;
    // The zones of the indicators of that type (1 acid-base, 4 redox) that the axis selects.
    static void AjouteZonesIndicateurs(const CDataAxe& axe, int type, CDataGraphe& graphe);

    // The results table: "V", the problem's main quantity, "sigma" (not for a redox titration), then unless
    // the concentrations are hidden, the concentrations and the precipitate amounts. 1 when the user sends
    // it to the spreadsheet.
    int AfficheResultats(std::vector<std::string>& titres, matrice& table) const;
    int GetNbLibelles() const { return static_cast<int>(m_dataPb.m_nomsElementaires.size()); }
    std::string GetLibelle(int n) const;

    // The parameters a family can vary: concentrations of the beaker and of the burette, then the constants
    // of the kind. The list is the same in either user mode, so that a stored family's values and columns
    // keep their parameters when a student opens it.
    void GetParametresReseau(std::vector<std::string>& premiere, std::vector<std::string>& noms,
                             std::vector<std::string>& unites, std::vector<int>& codes,
                             std::vector<double>& valeurs) const;
    // Per parameter of that list, whether a student is kept from it: a hidden concentration, every constant
    // when the constants are hidden. All false in teacher mode.
    std::vector<bool> GetParametresReseauCaches() const;
    // An index beyond the list changes nothing.
    void SetParametreReseau(int n, double valeur);
    // Computes the family's curve texts; the beaker, the burette, the constants and the problem are put back
    // as they were. Returns the number of curves, 0 for a family of more than kMaxCourbesReseau curves,
    // refused with a message before anything is computed.
    int CalculReseau();
    static constexpr int kMaxCourbesReseau = 200;

    // The collections' form of the beaker (0) or the burette (1): "name#concentration" per compound, joined
    // by "#". Mixtures are expanded into their compounds first, and each concentration is the compound's own
    // in the solution's volume, written so that it reads back to the same number.
    std::string GetContenu(int which) const;
    // Rebuilds the beaker and the burette from their texts, then the constants for the new contents.
    void SetContenus(const std::string& becher, const std::string& burette);
    // Names the species database does not know and numbers that do not read are passed over with their
    // pair; an odd last field is ignored; a text of more than kMaxEntreesContenu entries is read up to it.
    void SetContenu(int which, const std::string& texte);
    static constexpr int kMaxEntreesContenu = 200;

    // Builds the problem of the titration's kind from copies of the solutions and prepares the results; then,
    // unless problemOnly, runs the solver of the kind. Returns the solver's result, 0 when none ran.
    int Calcul(int reserve, double v0, double volumeBurette, const CSelectionListe& becher,
               const CSelectionListe& burette, bool problemOnly);
    // Answers the point requests ("volume#ordinate") with the problem the last Calcul built; the answered
    // texts are kept with the study. Returns the solver's result, 0 when none ran.
    int CalculPoints(const std::vector<std::string>& requetes);
    // The rows' requests answered again with the problem the last Calcul built: an answer is only shown for the
    // study it was computed for. Returns CalculPoints' result, 0 without rows.
    int RecalculerPoints();
    // The point rows (requests and answers) of another copy of the study, with the study they were computed for.
    void ReprendrePoints(const CDosage& source);
    // Whether the rows' answers were computed for the study as it now stands (true when nothing says otherwise).
    bool PointsAJour() const;
    // Concentrations of the problem's species before mixing (mol/L): the beaker's amounts in V0, the burette's.
    vecteur GetConcentrationsBecher() const;
    vecteur GetConcentrationsBurette() const;

    // Hides the beaker's concentrations (flag 2), keeping the constants flag; hiding marks every beaker
    // entry hidden, showing clears no mark.
    void SetConcentrationsCache(bool cache);
    // Whether entry i of the beaker (solution 0) or of the burette (1) has its concentration hidden: every
    // beaker entry under flag 2, any entry under its own mark. The user mode is the caller's test.
    bool IsConcentrationCachee(int solution, int i) const;
    // Some entry's concentration is hidden. The readings that give every species' concentration or amount
    // then leave them all out: the others would add up to the hidden one.
    bool HasConcentrationCachee() const;
    bool HasConcentrationCacheeEnModeEleve() const override;
    // A student's plot leaves out the hidden concentrations' curves and a family's hidden values.
    bool MasqueGrapheEleve() const override;

    int GetTypeDosage() const { return GetModeEtude(); }
    void SetTypeDosage(int type) { SetModeEtude(type); }
    CDataPb& GetDataPb() { return m_dataPb; }
    const CDataPb& GetDataPb() const { return m_dataPb; }
    static std::string GetNomAbscisse() { return "V"; }

    CSelectionListe m_becher;
    CSelectionListe m_burette;
    CConstantes m_constantes;
    CResultat m_resultat;
    CDataPb m_dataPb;
    double m_v0 = 10.0;             // mL
    double m_volumeBurette = 25.0;  // mL, the abscissa range
    int m_typePb = 0;               // copied from the problem each time it is built; kept, not read
    int m_milieuTampon = 0;         // 1: the beaker's pH is imposed (general titration only)
    double m_pHTampon = 0.0;
    std::vector<std::string> m_calculsPoints; // requests and answers of the point calculations

private:
    // Where a family parameter lives.
    struct RefParametre {
        enum class Sorte { becher, burette, pKaProbleme, e0, pKaConstante, logBeta, pKs } sorte;
        int i = 0;
        int j = 0;
    };
    std::vector<RefParametre> refsParametres() const;
    // The label of the titration's own curve when it is a pX: shown to a student with the concentrations
    // hidden, as a pH curve is.
    bool estCourbePrincipale(int label) const;
    // The columns a personal function reads (V, pH or E, G, then every label's concentration and amount) and
    // those a student may not read: every concentration and amount once one is hidden from him.
    void colonnesFonction(std::vector<std::string>& noms, std::vector<bool>& cachees) const;
    double valeurParametre(const RefParametre& ref) const;
    std::string nomParametre(const RefParametre& ref) const;
    // Runs the solver of the kind on the problem as the parameters left it.
    void calculCourbeReseau();

    void copyOwn(const CDosage& source);
    // What the answers of the point rows depend on, as bytes: the contents, volumes, constants, kind and precision.
    std::vector<std::uint8_t> empreinteEtude() const;

    // The study the answers of m_calculsPoints were computed for; empty when unknown. Not stored: a saved file
    // only ever holds answers of its own study.
    std::vector<std::uint8_t> m_empreintePoints;
    void remplirCompositions();
    CPbCplxPcpt solveurGeneral(const vecteur& becher, const vecteur& burette) const;
};

// The titration's second quantity at a point of the results, from its series 1 and 2, as the problem's text
// names it: the pH, the log10 concentration of the followed species, the conductivity or the potential.
double ValeurGrandeurPrincipale(const CDataPb& pb, double serie1, double serie2);

// Checks the volumes and contents the user entered; each fault gets its own message and the checks go on.
// Contents of which the species database no longer holds a compound or a species are refused
// (MessageAbsentsDosage); constantes names the species the database lost.
bool VerifieDonneesDosage(double v0, double volumeBurette, const CSelectionListe& becher,
                          const CSelectionListe& burette, const CConstantes* constantes = nullptr);
// Why the titration cannot be computed when the species database no longer holds a compound or a species of
// the beaker or the burette (the computation would leave it out and draw another titration), naming each;
// empty when it holds them all.
std::string MessageAbsentsDosage(const CSelectionListe& becher, const CSelectionListe& burette,
                                 const CConstantes* constantes);

inline constexpr const char* kMessageRedoxImpossible =
    "Ce dosage rédox ne peut pas être calculé : il faut au moins deux demi-équations mettant en jeu les espèces "
    "du bécher et de la burette.";
inline constexpr const char* kMessageGeneralImpossible =
    "Ce dosage ne peut pas être calculé : aucun équilibre de complexation ni de précipitation n'est possible "
    "entre les espèces du bécher et de la burette. S'il s'agit d'un dosage d'oxydoréduction, enfoncez le bouton "
    "« DOSAGE REDOX » puis tracez de nouveau.";
inline constexpr const char* kMessageReseauTropGrand =
    "Une famille de courbes ne peut pas compter plus de 200 courbes : réduisez le nombre de courbes ou "
    "augmentez le pas.";
inline constexpr const char* kMessageAucunPoint = "Le calcul n'a donné aucun point : la courbe ne peut pas être tracée.";
