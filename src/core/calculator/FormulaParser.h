#pragma once

#include <array>
#include <string>

// The small formula notation of the formula calculator and of the personal-formula curves: numbers (no
// exponent notation), the variable X, the constant letters B F G H J K M N U, + - * / ^, parentheses and
// twenty named functions, all case-insensitive. It has nothing to do with the script language.
//
// Calculation never throws: a problem is reported through an error position (1-based, 0 for none) and a
// German error text, and the value computed so far is returned. Every problem replaces the error text of
// the previous one and evaluation goes on to the end of the formula; characters that no rule can read
// give "Erreur à la position <p>" + the error text + " !" with p the position of the first of them.
//
// Precedence, from loosest: + -, then * /, then ^ (grouping from the left: 2^3^2 = 64), then a leading
// minus (-2^2 = 4), then numbers, variables, parentheses and function calls. A function takes one factor
// as its argument, so SIN X^2 is the square of the sine. A missing ")" is not an error.
class CFormulaParser {
public:
    CFormulaParser();
    virtual ~CFormulaParser() = default;
    CFormulaParser(const CFormulaParser&) = default;
    CFormulaParser& operator=(const CFormulaParser&) = default;

    // index 1 to 9 names B, F, G, H, J, K, M, N, U; returns the index. Any other index is a programming
    // error of the caller: it is shown as "Erreur de programme dans SetFunctConst()", changes nothing and
    // gives 0.
    int SetFunctConst(int index, double value);
    double GetFunctConst(int index) const;

    // x = 0 (either sign) is evaluated as 1e-99 so that 1/X and LN(X) stay finite: callers rely on it.
    double Calculation(std::string formula, double x, int& errorPosition, std::string& errorText);

private:
    void nextChar();
    bool atEnd() const { return m_position > m_formula.size(); }
    char current() const { return atEnd() ? '\0' : m_formula[m_position - 1]; }

    double expression();
    double term();
    double power();
    double signedFactor();
    double factor();
    double number();
    double applyFunction(int index, double a);
    // Once the nesting limit is hit its message stays: it explains the position error that follows.
    void refuse(const char* message) {
        if (!m_tooDeep) m_errorText = message;
    }

    std::string m_formula;
    std::string m_errorText;
    double m_x = 0.0;
    std::array<double, 10> m_constants{}; // 1..9 used
    // The position of the current character, from 1; one past the formula's length at the end.
    std::size_t m_position = 0;
    int m_depth = 0;
    bool m_tooDeep = false;
};

// Whether a value of Calculation stands: the whole text was read, no operation was refused (ln or sqrt of a
// negative, a division by zero...: the error text says so though the position is 0) and the value is finite.
// Where it does not, the formula is undefined: a curve leaves the point out.
bool FormuleDefinie(double valeur, int errorPosition, const std::string& errorText);

// "La formule <f> n'est définie en aucun point de la courbe : rien n'est tracé !"
std::string MessageFormuleIndefinie(const std::string& formule);

// The named functions of the notation, from index 1 ("ABS") to NbFonctionsFormule() - 1, and their values;
// refusee tells that the argument is outside the function's domain (the argument is then returned).
int NbFonctionsFormule();
const char* NomFonctionFormule(int index);
double AppliquerFonctionFormule(int index, double a, bool& refusee);
