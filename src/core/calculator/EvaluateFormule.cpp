/*
 * Evaluates a formula by writing the variables into its text and parsing that with a new
 * CFormulaParser.
 */
#include "core/calculator/EvaluateFormule.h"

#include "core/calculator/FormulaParser.h"
#include "core/text/StringHelpers.h"
#include "core/text/ValeurFormule.h"

double EvaluateFormule(const std::string& formule, const std::vector<std::pair<std::string, double>>& variables) {
    std::string texte = formule;
    // Replacements run in list order, each on the text left by the previous ones.
    for (const auto& [nom, valeur] : variables) texte = ReplaceIdentifier(texte, nom, FormatValeurFormule(valeur));
    CFormulaParser parser;
    int position = 0;
    std::string erreur;
    const double r = parser.Calculation(texte, 0.0, position, erreur);
    return FormuleDefinie(r, position, erreur) ? r : 0.0;
}
