#pragma once

#include "core/calculator/TablesCalculateur.h"
#include "core/platform/Object.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCommandBudget;
class CParser;
class GrapheConsole;
class ScriptFrame;
class matrice;
class vecteur;

// Result codes of the evaluator's entry points and console commands.
enum : int {
    kCalcOk = 0,
    kCalcErreurScript = 1, // also the failure of Plot and Solve
    kCalcReset = 10,
    kCalcTexteVide = 1000,
    kCalcErreurDefinition = 1001,
    kCalcSansParentheseOuvrante = 1010,
    kCalcTropDeFermantes = 1011,
    kCalcTropDOuvrantes = 1012,
    kCalcAucunParametre = 1020,
    kCalcUnParametre = 1021,
    kCalcDeuxParametres = 1022,
    kCalcTroisParametres = 1023,
    kCalcQuatreParametres = 1024,
    kCalcErreurParametre1 = 1030,
    kCalcErreurParametre2 = 1031,
    kCalcErreurParametre3 = 1032,
    kCalcErreurParametre4 = 1033,
    kCalcErreurParametre5 = 1034,
    kCalcMessageDetaille = 1999,
};

// The application-wide evaluator: every text that the calculator, the user constants and functions
// dialogs, the spreadsheet and the numeric fields of the studies want evaluated passes through it, and it
// holds the user constants and functions as variables and functions of the script language's program-wide
// frame.
//
// User formulas are evaluated in the script language's expression mode: no side effects, "^" is the power
// operator, and a budget on steps and call depth ends an endless loop or recursion with a French message.
// Definitions (a line "f(x)=x^2", an assignment "a=2^3", a stored constant or function) run as scripts,
// under the same budget, with "^" read as a power in the user's expression; a definition written in the
// script language's own syntax ("function f(x) {return x^2;}") keeps the language's exclusive-or.
//
// Numbers placed into formulas (Plot and Solve points, inline chemistry values, curve-formula columns and
// parameters) are written at full precision inside parentheses, see TexteValeur. In a user formula a comma
// between two digits outside every bracket is a decimal comma ("0,5*x"); inside a call it separates
// arguments.
class CCalculateur : public CObject {
public:
    // Without a source the evaluator has no user constants and functions. It runs on the program-wide
    // frame of the script language unless given another one (tests). Loads both tables.
    explicit CCalculateur(std::unique_ptr<SourceTablesCalculateur> tables = nullptr,
                          ScriptFrame* frame = nullptr);
    ~CCalculateur() override;
    CCalculateur(const CCalculateur&) = delete;
    CCalculateur& operator=(const CCalculateur&) = delete;

    // Re-reading the tables runs their definitions again: a constant changed in the console gets its
    // stored value back. Rows that fail are skipped with a log line.
    void LoadTables(bool constantes, bool fonctions);
    void ReloadTables() { LoadTables(true, true); }
    // Every value evaluated as an expression, the whole load under these bounds; a row that does not
    // evaluate (or comes after the budget ran out) is logged and skipped.
    void LoadConstantes();
    static constexpr std::int64_t kEtapesConstantes = 10'000'000;
    static constexpr std::chrono::milliseconds kDureeConstantes{3'000};
    void LoadFonctions();

    // One line of the calculator's language: an expression, an assignment, a one-line function
    // "f(x)=expression" or a definition in the script syntax. Returns 0, 1 (the script language refused it,
    // the answer is its message) or 1001 (a definition was refused).
    int Interpret(const std::string& text, std::string& answer);
    int ExecuteLigne(const std::string& text);
    void ExecuteLignes(const std::vector<std::string>& lines);
    // The value of an expression, with ok false (and 0) when it cannot be evaluated. An empty text is 0
    // with success. Nothing is defined or assigned: "x=3" is refused.
    double EvaluateExpression(const std::string& text, bool& ok);
    // code := CheckParentheses of the text; returns the text with the command aliases normalised, also
    // when the code is not 0.
    std::string PrepareLigne(const std::string& text, int& code) const;

    // The message of a result code; 1999 gives the detailed message of the last command that stored one.
    std::string GetMessageErreur(int code) const;

    static int CheckParentheses(std::string_view text);
    // The accepted spellings of the console commands ("tracer(", "résoudre(", "ea(", "M_F(", ...) replaced by
    // their canonical names; only where the alias starts a name ("area(2)" is left alone).
    static std::string NormaliseNoms(std::string_view text);
    static bool HasSuffixeF(std::string_view text);
    // The parameters of a call: commas at depth 1 separate them, characters outside the outermost
    // parentheses are dropped. Never fewer than one (possibly empty) part.
    static int SplitParametres(std::string_view text, std::vector<std::string>& morceaux);
    // From start through the ")" that closes the first "(" after it; to the end when none does.
    static std::string ExtractAppel(std::string_view text, int start);
    // Every "/" outside string and character literals written "*1.0/" so that integers divide as reals;
    // true when there was one. A comment's "//" is rewritten too, and fails: Interpret then retries.
    static bool ForceDivisionReelle(std::string_view in, std::string& out);
    // A number as it is placed into a formula: every digit needed to read the same double back, as a real
    // of the script language, inside parentheses: "(0.1)", "(-2.0)", "(1.5e-300)". Empty for an infinite or
    // NaN value, which no formula can receive.
    static std::string TexteValeur(double x);

    // Console (the calculator page's lines). Returns the answer; code 0, 1 (Plot or Solve failed), 10
    // (reset) or a code of the table; hasValue and value give the number the line produced. Commands are
    // found where their name starts a name; "reset", "raz" and "effacer" only as the whole line. An inline
    // chemistry call ("2*Masse(H2O)") becomes its value; one that fails ends the line with its message.
    // The document receives Plot's curve in its graph 0.
    std::string ExecuteCommande(GrapheConsole& document, const std::string& line, int& code, bool& hasValue,
                                double& value);
    // 50 intervals, or the count of a parameter "points=n" ("nb", "pts", capitalised too), at most 10000;
    // points that cannot be evaluated are left out. The whole plot runs under one command budget: when it
    // is spent, its time is up or the user stops it, the points computed so far are plotted and the
    // answer says how many.
    int Tracer(GrapheConsole& document, const std::string& call, std::string& answer);
    // Bisection to 10^-digits of the interval, or until no double is left between the bounds; under one
    // command budget, whose end gives the interval reached.
    int Resoudre(const std::string& call, std::string& answer, bool& hasValue, double& value);
    int Masse(const std::string& call, bool unit, std::string& answer, bool& hasValue, double& value);
    int EnergieActivation(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                          double& value);
    int DeltaRH0(const std::string& call, bool unit, std::string& answer, bool& hasValue, double& value);
    int MolaireVersMassique(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                            double& value);
    int MassiqueVersMolaire(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                            double& value);
    int MomentChimique(const std::string& call, bool unit, std::string& answer, bool& hasValue,
                       double& value);
    int SecondDegre(const std::string& call, std::string& answer, bool& hasValue, double& value);

    // Curve transforms. Codes: -1 and 1000 copy, 1100 first derivative, 1101 its absolute value, 1102 the
    // logarithm of that, 1200 second derivative, 1300 1/y, 1500 ln y, 1620 dilution correction.
    // One curve: 1 when x and y differ in length (outputs untouched); 1100 and 1200 give values at the
    // midpoints of the intervals, skipping intervals of zero width; 1620 multiplies y by (V0 + x) / V0 with
    // V0 the number at the start of parametre. Codes without a one-curve form give empty outputs.
    static int DeriveCourbe(int code, const std::string& parametre, const std::vector<double>& x,
                            const std::vector<double>& y, std::vector<double>& xo, std::vector<double>& yo);
    // Curves sharing their abscissas: rows of y are points, columns are curves. 1 when the sizes differ
    // (outputs untouched). Derivatives are centred, one-sided at both ends, at the points' own abscissas;
    // they need two points (fewer give no points). Codes without a form leave the outputs as they were.
    static int DeriveCourbes(int code, const std::string& parametre, const vecteur& x, const matrice& y,
                             vecteur& xo, matrice& yo);
    // A curve from a user formula over named data columns (rows are points, column 0 the abscissa) and
    // named parameters; "Derive(expression[,column])" stands for the derivative of an expression against a
    // column. Returns 0, the number of failed evaluations, -1 for a badly formed Derive, or a parenthesis
    // code; a failure is also shown once, after every row was tried. Under one command budget: rows left
    // when it ends count as failures, and the message says how many rows were computed.
    // A column marked in cachees (a quantity the student may not see) that the formula reads, whatever its
    // spelling (a name, "#3#", a Derive column), refuses the whole curve: kFormuleCachee, no point, one message.
    int ComputeCourbeFormule(const std::string& formule, std::vector<double>& xo, std::vector<double>& yo,
                             const matrice& donnees, const std::vector<std::string>& noms,
                             const std::vector<double>& valeurs,
                             const std::vector<std::string>& nomsParametres,
                             const std::vector<bool>& cachees = {});
    static constexpr int kFormuleCachee = -2;
    // Whether ComputeCourbeFormule would read a marked column of data named so; nothing is shown.
    bool LitColonneCachee(const std::string& formule, const std::vector<std::string>& noms,
                          const std::vector<bool>& cachees, const std::vector<double>& valeurs,
                          const std::vector<std::string>& nomsParametres) const;

    // Every evaluation made while it lives spends the given command budget (a command of many evaluations:
    // Plot, curve and column formulas).
    class CommandeEnCours {
    public:
        CommandeEnCours(CCalculateur& calculateur, CCommandBudget& budget);
        ~CommandeEnCours();
        CommandeEnCours(const CommandeEnCours&) = delete;
        CommandeEnCours& operator=(const CommandeEnCours&) = delete;

    private:
        CCalculateur& m_calculateur;
        CCommandBudget* m_precedente;
    };
    // The last EvaluateExpression ran out of steps.
    bool HorsBudget() const { return m_horsBudget; }

    // The name stands for nothing any more (a constant or function the user deleted); a later load may
    // define it again.
    void Oublie(const std::string& nom);

private:
    // A curve formula as it is evaluated row by row: the text with its placeholders, the derivative's
    // expression and column (-1 without one), and every column the evaluation reads. code: a parenthesis
    // code, -1 for a badly formed Derive, 0 when it reads.
    struct FormuleCourbe {
        std::string b, g;
        int k = -1;
        int code = 0;
        std::vector<int> colonnes;
    };
    FormuleCourbe prepareFormuleCourbe(const std::string& formule, int colonnes, const std::vector<std::string>& noms,
                                       const std::vector<double>& valeurs,
                                       const std::vector<std::string>& nomsParametres) const;

    // Interpret, also giving the number an expression or an assignment produced, at full precision.
    int InterpretValeur(const std::string& text, std::string& answer, bool& hasValue, double& value);
    int InterpretOnce(const std::string& text, std::string& answer, bool forceDivision, bool& hasValue,
                      double& value);
    int RunChimie(int index, const std::string& call, bool unit, std::string& answer, bool& hasValue,
                  double& value);
    bool EvaluateParametre(const std::string& text, double& value);

    std::unique_ptr<SourceTablesCalculateur> m_tables;
    std::vector<std::string> m_nomsConstantes;
    std::vector<std::string> m_valeursConstantes;
    std::vector<int> m_idsConstantes;
    std::vector<int> m_idsFonctions;
    std::vector<std::string> m_nomsFonctions;
    std::vector<std::string> m_typesFonctions;
    std::vector<int> m_actionsFonctions;
    std::vector<std::string> m_syntaxesFonctions;
    std::vector<std::string> m_descriptionsFonctions;
    std::vector<std::string> m_aidesFonctions;
    std::vector<std::string> m_appelsFonctions;
    std::vector<std::string> m_definitionsFonctions;
    std::vector<std::string> m_auteursFonctions;
    std::unique_ptr<CParser> m_parser;
    std::string m_dernierMessage;
    // The last EvaluateExpression ran out of steps: a batch of evaluations (Plot, curve formulas) stops
    // there rather than spend the budget on every point.
    bool m_horsBudget = false;
    // The budget of the command running, shared by every evaluation it makes; null between commands.
    CCommandBudget* m_commande = nullptr;
};

// The application's evaluator, created at start-up. The caller keeps ownership; null removes it.
void SetCalculateur(CCalculateur* calculateur);
// The installed evaluator; until one is installed, one with no user tables, made on first use.
CCalculateur& GetCalculateur();
