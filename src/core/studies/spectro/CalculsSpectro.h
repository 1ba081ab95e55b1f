#pragma once

#include <string>
#include <vector>

// The rules of the spectrophotometry page and set-up dialog that do not depend on the screen: the units and
// headings, the wavelength rows of the set-up table, the Beer-Lambert rows, the indicator samples and the
// texts of the results.
namespace CalculsSpectro {

// Beyond these the set-up dialog refuses the table: each row or column is allocated at once.
inline constexpr int kMaxLignesLambda = 100000;
inline constexpr int kMaxSpectres = 100;

inline constexpr const char* kErreur = "Erreur";

// Below this concentration (in mol/L or g/L) the page works in mmol/L or mg/L.
inline constexpr double kSeuilPetiteUnite = 0.01;
inline bool PetiteUnite(double c0) { return c0 < kSeuilPetiteUnite; }
// typeQuantite: 0 mol/L, 1 g/L.
std::string Unite(int typeQuantite, bool petiteUnite);
// The concentration column of the Beer-Lambert samples: "Concentration (mmol/L)"...
std::string TitreConcentration(int typeQuantite, bool petiteUnite);

// The wavelength rows of the set-up table from the three edits. A step of 0 is taken as 1 and a negative
// one by its size; a last wavelength below the first gives no row.
struct GrilleLambda {
    enum class Statut { ok, vide, tropDeLignes };
    double premiere = 0.0;
    double pas = 1.0;
    int nombre = 0;
    Statut statut = Statut::ok;
};
GrilleLambda CalculeGrille(double premiere, double derniere, double pas);
// The heading of a wavelength row: automatic notation, precision 3.
std::string TexteLambda(double lambda);
// The refusal message of a grid that cannot be used; empty for a usable one.
std::string MessageGrille(const GrilleLambda& grille);

// One row of the Beer-Lambert sample table, everything in the page's unit (C0 and the concentrations
// shown ×1000 in the small unit). The concentration is typed; the dilution x (concentration x × C0) is an
// expression of the evaluator.
struct LigneBeerLambert {
    std::string concentration;
    std::string dilution;
    std::string absorbance;
    bool calculee = false;
    double c = 0.0;
    double a = 0.0;
};
// epsilon = A0 / C0 at the chosen wavelength. An empty row gets an empty absorbance; a row with a value that
// does not read, or a concentration of 0 with no dilution, gets "Erreur"; neither is computed. A given
// concentration wins over the dilution.
LigneBeerLambert CalculeLigneBeerLambert(const std::string& concentration, const std::string& dilution, double c0,
                                         double epsilon);
// A0 / C0, 0 when C0 <= 0.
double Coefficient(double a0, double c0);
// The concentration of a solution of absorbance a: a / k, automatic notation precision 3; "0.000" while k <= 0.
std::string TexteConcentration(double a, double k);

// The indicator samples of the sample table (label and pH columns, row by row).
struct EchantillonsIndicateur {
    // Rows whose pH is no number: their pH cell shows "Erreur" and nothing is computed.
    std::vector<int> erreurs;
    // One per sample, in row order: the row, its label (given or "Echantillon n° k"), its pH as typed and read.
    std::vector<int> lignes;
    std::vector<std::string> libelles;
    std::vector<std::string> textesPH;
    std::vector<double> pH;
};
EchantillonsIndicateur LitEchantillons(const std::vector<std::string>& libelles, const std::vector<std::string>& pH);

// A result cell: 2 decimals, unsigned when it rounds to 0, "Erreur" for a value that could not be computed.
std::string TexteResultat(double x);

} // namespace CalculsSpectro
