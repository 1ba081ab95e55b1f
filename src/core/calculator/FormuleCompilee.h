#pragma once

#include <functional>
#include <string>
#include <vector>

// A formula of the formula parser's notation (CFormulaParser: its precedence, "^" grouping from the left,
// its leading minus, its named functions and constant letters, its handling of a division by zero or of a
// function outside its domain) read once and then evaluated many times with bound variables.
//
// Besides the parser's notation, a token made of a delimiter, a name and the same delimiter ("%0%", "#2#",
// "#C#", with the delimiters given at compilation) stands for a variable: the binder maps each token to a
// slot of the values array, or refuses it (-1). A value the parser would compute is computed the same
// way, with every number at full precision.
class CFormuleCompilee {
public:
    using Binder = std::function<int(char delimiteur, const std::string& nom)>;

    // The error position (1-based, 0 when the whole text was read) as the parser reports it for the
    // same text with numbers in place of the tokens; a refused token is an error at its position.
    int Compiler(const std::string& texte, const std::string& delimiteurs, const Binder& binder);
    bool IsValide() const { return m_valide; }
    // Slots past the end of the array read as 0; x is the parser's variable X (0 read as 1e-99).
    double Evaluer(const std::vector<double>& valeurs, double x = 0.0) const;
    // The parser's constant letters B, F, G, H, J, K, M, N, U (index 1 to 9); 0 until set.
    void SetConstante(int index, double valeur);

private:
    enum class Op : unsigned char { nombre, variable, x, constante, plus, moins, fois, divise, puissance, oppose, fonction };
    struct Instruction {
        Op op;
        int index = 0;
        double valeur = 0.0;
    };
    class Lecteur;

    std::vector<Instruction> m_code;
    std::vector<double> m_constantes = std::vector<double>(10, 0.0);
    bool m_valide = false;
    mutable std::vector<double> m_pile;
};
