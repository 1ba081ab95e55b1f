#pragma once

#include <string>
#include <vector>

// Where the evaluator reads the user constants (collection kind 61) and user functions (kind 60). The
// collections implement it over their database files; until a source is given the evaluator has none.
//
// Each operation empties its lists, fills them in table order with one element per row and returns the
// row count, or returns -1 (lists left empty) when the collection cannot be read.
class SourceTablesCalculateur {
public:
    virtual ~SourceTablesCalculateur() = default;

    // Columns [Nom], [Valeur] (an expression text) and [ID].
    virtual int ListConstantes(std::vector<std::string>& noms, std::vector<std::string>& valeurs,
                               std::vector<int>& ids) = 0;

    // Columns [ID], [Nom], [Type], [Action] (1: defined at load), [Syntaxe], [Description], [Aide],
    // [Appel] (the head of the definition, "f(x)"), [Definition] (the returned expression), [Auteur].
    virtual int ListFonctions(std::vector<int>& ids, std::vector<std::string>& noms,
                              std::vector<std::string>& types, std::vector<int>& actions,
                              std::vector<std::string>& syntaxes, std::vector<std::string>& descriptions,
                              std::vector<std::string>& aides, std::vector<std::string>& appels,
                              std::vector<std::string>& definitions, std::vector<std::string>& auteurs) = 0;
};

// No constants and no functions.
class TablesCalculateurVides : public SourceTablesCalculateur {
public:
    int ListConstantes(std::vector<std::string>& noms, std::vector<std::string>& valeurs,
                       std::vector<int>& ids) override;
    int ListFonctions(std::vector<int>& ids, std::vector<std::string>& noms, std::vector<std::string>& types,
                      std::vector<int>& actions, std::vector<std::string>& syntaxes,
                      std::vector<std::string>& descriptions, std::vector<std::string>& aides,
                      std::vector<std::string>& appels, std::vector<std::string>& definitions,
                      std::vector<std::string>& auteurs) override;
};
