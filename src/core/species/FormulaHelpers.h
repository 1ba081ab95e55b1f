#pragma once

#include "core/numeric/Vecteur.h"

#include <functional>
#include <string>
#include <vector>

// Chemical formulas written as plain text: element symbols (one character, then a lower-case letter when
// one follows), counts after a symbol or a closing bracket, groups in (), [] or {} (any closing bracket
// closes any opening one; groups may nest), and the charge at the end as "+" or "-" with one digit 2 to 9
// before it for its magnitude. A digit just before the final sign is always the magnitude, so an ion whose
// formula ends in a count is written with a group: "(CrO4)2-", "(NH4)+".
//
// Element data come from the table [Classification] of the main database (GetMainDatabase), read once and
// kept; symbols are compared as written. A formula that cannot be read as a whole (an unknown symbol, a
// stray character, an unbalanced bracket) weighs 0 and has an empty composition: no partial value.

// Entries of a composition vector: entry Z - 1 counts the atoms of atomic number Z.
inline constexpr int kNbElements = 103;

// Error codes of the half-equation balancers (0 when balanced).
inline constexpr int kDemiEquationAucunElement = -1;      // no element common to the symbol, Ox and Red
inline constexpr int kDemiEquationPlusieursElements = -2; // more than one
inline constexpr int kDemiEquationAutreEquilibre = -3; // the third species holds an element already balanced
inline constexpr int kDemiEquationElementsNonEquilibres = -4; // an element stays unbalanced
inline constexpr int kDemiEquationCharges = -5;               // the charges do not balance

// Forgets the element data read from the main database (another database was installed, or its table
// changed); the next look-up reads the table again.
void ResetElementCache();

bool GetInfoElementBySymbole(const std::string& symbole, int& z, std::string& nom, double& masse);
// -1 for an unknown symbol.
int GetZBySymbole(const std::string& symbole);
std::string GetNomElementBySymbole(const std::string& symbole);
// 0 for an unknown symbol.
double GetMasseBySymbole(const std::string& symbole);
// Kind 0 atomic radius, 1 covalent, 2 Van der Waals, 3 ionic radius of the formula's charge, 10 ionic when
// the formula is charged else covalent; 0 for another kind or an unknown element. A charge of 0 or beyond
// ±4 takes the first positive ionic radius among the charges 2, -2, 3, 4, 1, -1, -3, -4.
double GetRayonBySymbole(int kind, const std::string& formula);
// Always -1: the crystal study takes it as the element's structure code.
int GetStructureBySymbole(const std::string& symbole);

// Molar mass in g/mol; phase suffixes "(s)", "(l)", "(g)", "(aq)" weigh nothing; 0 when unreadable.
double CalculMasseMolaire(const std::string& formula);
// Drops every sign, and a digit at bracket depth 0 just before a sign; "(Cr2O7)2-" gives "(Cr2O7)",
// "Fe3+" gives "Fe", "NH4+" gives "NH". Changes the given text and returns it.
std::string RemoveChargeFormule(std::string& formula);
// The sign of the last character (0 when it is not "+" or "-"), with the magnitude of a digit 2 to 9
// before it, else 1: "NH4+" gives 4.
int GetChargeFormule(const std::string& formula);
// Adds the formula's atoms to the vector (entries past its size are left out). An empty formula (once
// "(s)", "(l)", "(g)", "(aq)", "dia" and "()" are removed) zeroes all 103 entries; an unreadable one adds
// nothing.
void GetCompositionFormule(const std::string& formula, vecteur& composition);
// 0 for an unknown symbol or an unreadable formula.
int GetNbAtomesElement(const std::string& symbole, const std::string& formula);

// Balances  coeffOx Ox + ... + n e- == coeffRed Red + ...  on the element given by its symbol, with H2O,
// H+ and a third species (empty: none). Coefficients of H+, H2O, H2, O2 and of the third species are
// negative on the oxidant's side, positive on the reductant's side; H2 and O2 stay 0. Phase suffixes are
// removed from the three formulas first. Returns 0, or one of the error codes above with an empty text.
int BalanceDemiEquation(std::string oxydant, std::string reducteur, std::string autre,
                        const std::string& symbole, int degreOx, int degreRed, int& coeffOx, int& coeffRed,
                        int& coeffAutre, int& nbElectrons, int& coeffH, int& coeffH2, int& coeffO2,
                        int& coeffH2O, std::string& texte);
// The same without third species and without removing phase suffixes.
int BalanceDemiEquationTexte(const std::string& oxydant, const std::string& reducteur,
                             const std::string& symbole, int degreOx, int degreRed, int& coeffOx,
                             int& coeffRed, int& nbElectrons, int& coeffH, int& coeffH2, int& coeffO2,
                             int& coeffH2O, std::string& texte);
// Ox + third species == Red without H+ nor H2O ("(s)" removed from Ox and Red), as for a silver chloride
// electrode.
int BalanceDemiEquationSimple(std::string oxydant, std::string reducteur, const std::string& symbole,
                              const std::string& autre, int degreOx, int degreRed, int& coeffOx,
                              int& coeffRed, int& nbElectrons, int& coeffAutre, std::string& texte);
// The electrons of BalanceDemiEquationTexte, 0 when it fails.
int GetNbElectronsDemiEquation(const std::string& oxydant, const std::string& reducteur,
                               const std::string& symbole, int degreOx, int degreRed);

// Coefficients of a reaction between the formulas (negative for reactants, positive for products), one of
// them fixed: the first at -1 with fixPremier, else the one at indexFixe (from 1; out of range: the first)
// at valeur. True only when every element and the charge balance; otherwise the text is "Réaction non
// équilibrée" and the coefficients are zeros (the text is empty with fewer than two formulas).
bool BalanceReaction(const std::vector<std::string>& formules, bool fixPremier, int indexFixe, double valeur,
                     std::string& texte, vecteur& coefficients);
// "2 H2 + O2 = 2 H2O": reactants then products, species with a coefficient 0 left out. With entiers the
// coefficients are multiplied by the smallest factor from 1 to 50 that makes them whole (50 when none
// does); otherwise they are written as fractions.
std::string FormatReaction(const std::vector<std::string>& formules, const vecteur& coefficients,
                           bool entiers);
// Reads "2 H2 + O2 -> 2 H2O" (or "=", "=="): the formulas, reactants first, and their coefficients (minus
// the value for reactants). Each coefficient text is evaluated by the reaction evaluator below. False
// without "=" or when a coefficient cannot be evaluated.
bool ParseReaction(const std::string& texte, std::vector<std::string>& formules, vecteur& coefficients);

// Evaluates the coefficient texts of ParseReaction: true and the value when the text is an expression it
// can compute. The application installs its evaluator; without one a coefficient must be a number or a
// fraction ("2", "0,5", "3/2").
using ReactionEvaluator = std::function<bool(const std::string& expression, double& value)>;
void SetReactionEvaluator(ReactionEvaluator evaluator);
