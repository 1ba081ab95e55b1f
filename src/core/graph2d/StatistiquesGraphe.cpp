/*
 * Turns a graph's constructions into three result tables and writes their cells as text.
 * CalculeStatistiques fills the numbers; the TexteCelluleStatistique overloads and
 * TableStatistiquesPourTableur then read them. They share one convention: a slope of at least
 * 1e100 in size marks a vertical line, whose second column holds an abscissa rather than an
 * intercept, so code reading that column has to test the slope first.
 */
#include "core/graph2d/StatistiquesGraphe.h"

#include "core/graph2d/Construction.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <limits>

namespace {

// What a line gives as its slope when it has none.
constexpr double kPenteInfinie = kPenteDroiteVerticale;

} // namespace

std::array<CTableStatistiques, 3> CalculeStatistiques(const CConstruction& construction,
                                                      const RegleDesMoments& regle) {
    std::array<CTableStatistiques, 3> tables;
    CTableStatistiques& droites = tables[kTableDroites];
    droites.titres = {"pente", "ordonnée à l'origine"};
    droites.valeurs = matrice(construction.m_nbDroites, 2);
    for (int i = 0; i < construction.m_nbDroites; ++i) {
        double pente = 0.0;
        double ordonnee = 0.0;
        construction.GetCoefficientsDroite(i, 0, pente, ordonnee);
        droites.valeurs.GetElement(i, 0) = pente;
        droites.valeurs.GetElement(i, 1) = ordonnee;
    }

    CTableStatistiques& rappels = tables[kTableRappels];
    rappels.titres = {"abscisse", "ordonnée"};
    rappels.valeurs = matrice(construction.m_nbRappels, 2);
    for (int i = 0; i < construction.m_nbRappels; ++i) {
        double x = 0.0;
        double y = 0.0;
        construction.GetRappel(i, x, y);
        rappels.valeurs.GetElement(i, 0) = x;
        rappels.valeurs.GetElement(i, 1) = y;
    }

    CTableStatistiques& moments = tables[kTableMoments];
    moments.titres = {"T (°C)", "x(phase 1)", "x(système)", "x(phase 2)", "n(phase 1)", "n(phase 2)"};
    moments.valeurs = matrice(construction.m_nbMoments, 6);
    for (int i = 0; i < construction.m_nbMoments; ++i) {
        double x = 0.0;
        double t = 0.0;
        CPhasesBinaire phases;
        construction.GetMoment(i, x, t, phases.x1, phases.x2);
        // The rule may have written amounts before failing, so they are cleared again; the phase
        // abscissas are left alone. With no rule the amounts keep their initial 0.
        if (regle && !regle(x, t, 100.0, phases)) {
            phases.n1 = 0.0;
            phases.n2 = 0.0;
        }
        // The order must follow the six titles above: the system abscissa sits between those of
        // the two phases.
        const double ligne[6] = {t, phases.x1, x, phases.x2, phases.n1, phases.n2};
        for (int j = 0; j < 6; ++j)
            moments.valeurs.GetElement(i, j) = ligne[j];
    }
    return tables;
}

std::string TexteCelluleStatistique(double valeur) {
    return FormatNombre(valeur, 1, 6);
}

std::string TexteCelluleStatistique(int table, int colonne, double valeur) {
    // With only the value at hand, this overload cannot give the abscissa; the overload taking the
    // whole table handles vertical lines before reaching it.
    if (table == kTableDroites && colonne == 0 && std::fabs(valeur) >= kPenteInfinie) return kTextePenteVerticale;
    return TexteCelluleStatistique(valeur);
}

namespace {

// The table number is tested first, so a large abscissa or temperature in another table is not
// taken for a slope. The column count is tested before any element is read.
bool droiteVerticale(const CTableStatistiques& t, int table, int ligne) {
    return table == kTableDroites && t.valeurs.GetNbColonnes() >= 2 &&
           std::fabs(t.valeurs.GetElement(ligne, 0)) >= kPenteInfinie;
}

} // namespace

std::string TexteCelluleStatistique(const CTableStatistiques& t, int table, int ligne, int colonne) {
    if (droiteVerticale(t, table, ligne)) {
        if (colonne == 1) return {};
        if (colonne == 0)
            return std::string(kTextePenteVerticale) + " : x = " +
                   TexteCelluleStatistique(t.valeurs.GetElement(ligne, 1));
    }
    return TexteCelluleStatistique(table, colonne, t.valeurs.GetElement(ligne, colonne));
}

CTableStatistiques TableStatistiquesPourTableur(const CTableStatistiques& t, int table,
                                                std::vector<std::vector<std::string>>& textes) {
    // Works on a copy, so the caller's table keeps the abscissa that the dialog's text is built
    // from.
    CTableStatistiques envoyee = t;
    const int lignes = t.valeurs.GetNbLignes();
    textes.assign(static_cast<std::size_t>(lignes), std::vector<std::string>(t.titres.size()));
    for (int k = 0; k < lignes; ++k) {
        if (!droiteVerticale(t, table, k)) continue;
        textes[static_cast<std::size_t>(k)][0] = TexteCelluleStatistique(t, table, k, 0);
        // The abscissa is already in the text of column 0; left here as a number, it would pass
        // for an intercept.
        envoyee.valeurs.GetElement(k, 1) = std::numeric_limits<double>::quiet_NaN();
    }
    return envoyee;
}
