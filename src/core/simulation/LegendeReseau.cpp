/*
 * Builds the captions that name a family's curves, from the varied parameter or from the table row
 * behind each curve. Column names travel as one text, a name per line, which is joined and split
 * here; a caption uses them only when their count matches the table's columns. Captions are made
 * one by one, then compared as a set so that equal ones receive their curve number. When a graph
 * is drawn again, the last step chooses between the saved caption and the new one.
 */
#include "core/simulation/LegendeReseau.h"

#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/numeric/Matrice.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <cmath>

namespace {

// A family writes all its values in one notation: the fixed one when each reads in it with its three
// decimals (0, or 0.01 to 1000 in size), else the exponent one for all. Value by value, 0.01 would read
// "1.000E-002" beside "0.020".
int NotationReseau(const std::vector<double>& valeurs) {
    // A NaN fails both comparisons and so selects the exponent notation; an empty list gives the
    // fixed one.
    for (const double v : valeurs)
        if (v != 0 && !(std::fabs(v) >= 0.01 && std::fabs(v) <= 1000)) return 3;
    return 2;
}

} // namespace

std::string NomColonnesReseau(const std::vector<std::string>& colonnes) {
    if (colonnes.empty()) return "Param.";
    std::string noms;
    for (std::size_t c = 0; c < colonnes.size(); ++c)
        noms += (c > 0 ? "\n" : "") + colonnes[c];
    return noms;
}

std::vector<std::string> ColonnesNomReseau(const std::string& nom) {
    std::vector<std::string> noms;
    // The loop adds a name before it tests for the end, so an empty text gives one empty name, and
    // a final newline gives an empty last name.
    for (std::size_t debut = 0;;) {
        const std::size_t fin = nom.find('\n', debut);
        noms.push_back(nom.substr(debut, fin == std::string::npos ? fin : fin - debut));
        if (fin == std::string::npos) break;
        debut = fin + 1;
    }
    return noms;
}

std::string LegendeReseau(const CDataReseau& reseau, int i) {
    const std::string nom = reseau.GetNomParametre();
    if (reseau.GetMode() != CDataReseau::kModeTableau) {
        // The notation is chosen over the values of all the curves, so that captions of one family
        // read alike.
        std::vector<double> valeurs;
        for (int k = 0; k < reseau.GetNbCourbesCalculees(); ++k)
            valeurs.push_back(reseau.GetValeurParametre(k));
        return nom + " = " + FormatNombreType(reseau.GetValeurParametre(i), NotationReseau(valeurs), 3);
    }
    const std::vector<std::string> noms = ColonnesNomReseau(nom);
    const matrice& tableau = reseau.GetTableau();
    const int colonnes = tableau.GetNbColonnes();
    const int lignes = tableau.GetNbLignes();
    // A row may give several curves (a conductivity and its corrected form): they follow one another.
    const int courbes = reseau.GetNbCourbesCalculees();
    // With 3 rows and 6 curves, each row has 2: curves 2 and 3 belong to row 1. With 7 curves the
    // division is not exact and one curve per row is assumed.
    const int parLigne = lignes > 0 && courbes > lignes && courbes % lignes == 0 ? courbes / lignes : 1;
    const int ligne = i / parLigne;
    // i is tested as well as `ligne`, because -1 / 2 rounds to 0 and would pass for the first row.
    // Past this test the indexes into the names and the table are in range.
    if (static_cast<int>(noms.size()) != colonnes || colonnes < 1 || i < 0 || ligne >= lignes)
        return nom + FormatEntier(i + 1);
    std::string legende;
    for (int c = 0; c < colonnes; ++c) {
        bool change = false;
        for (int l = 1; l < lignes && !change; ++l)
            change = tableau.GetElement(l, c) != tableau.GetElement(0, c);
        // A column equal in every row tells no curves apart and is left out, but a one-row table
        // shows all its columns.
        if (!change && lignes > 1) continue;
        std::vector<double> colonne;
        for (int l = 0; l < lignes; ++l)
            colonne.push_back(tableau.GetElement(l, c));
        if (!legende.empty()) legende += ", ";
        legende += noms[static_cast<std::size_t>(c)] + " = " +
                   FormatNombreType(tableau.GetElement(ligne, c), NotationReseau(colonne), 3);
    }
    // Reached when all the rows are alike; the number is the row's, not the curve's.
    if (legende.empty()) legende = "Courbe " + FormatEntier(ligne + 1);
    const std::string quantite = parLigne > 1 ? ExtractField(reseau.GetCourbe(i), "#", 0) : std::string();
    return quantite.empty() ? legende : quantite + " (" + legende + ")";
}

std::string NumeroCourbe(int i) {
    return " (courbe " + FormatEntier(i + 1) + ")";
}

std::vector<std::string> LegendesDistinctes(std::vector<std::string> legendes) {
    std::vector<bool> pareille(legendes.size(), false);
    // Equal captions are marked first and changed in a second pass: a number added at once would
    // hide the match with a later caption. "a", "b", "a" become "a (courbe 1)", "b", "a (courbe
    // 3)".
    for (std::size_t i = 0; i < legendes.size(); ++i)
        for (std::size_t j = i + 1; j < legendes.size(); ++j)
            if (legendes[i] == legendes[j]) pareille[i] = pareille[j] = true;
    for (std::size_t i = 0; i < legendes.size(); ++i)
        if (pareille[i]) legendes[i] += NumeroCourbe(static_cast<int>(i));
    return legendes;
}

std::vector<std::string> LegendesReseau(const CDataReseau& reseau) {
    std::vector<std::string> legendes;
    for (int i = 0; i < reseau.GetNbCourbesCalculees(); ++i)
        legendes.push_back(LegendeReseau(reseau, i));
    return LegendesDistinctes(std::move(legendes));
}

bool LegendeCourbeReseau(CLegende& l, const CDataGraphe& graphe, const std::vector<std::string>& sauvees, int i,
                         const std::string& legende) {
    if (i < 0 || i >= static_cast<int>(sauvees.size())) {
        l.SetNom(legende);
        return false;
    }
    // Parsed before SetNom, so that the saved text cannot replace the new caption.
    ParseLegende(l, sauvees[static_cast<std::size_t>(i)], "#");
    // The marker of a plot handed over by the study's page; the graph page's replots leave it idle.
    if (graphe.m_marqueurTrace == 1) l.SetNom(legende);
    return true;
}
