/*
 * Turns what is typed for the spectrophotometry page into values and display texts, without
 * touching the screen. Each function works from its arguments and returns a new struct or string,
 * so nothing is kept here from one call to the next; dilutions go through the shared evaluator of
 * GetCalculateur. A failure travels inside the result, as a status, a row number or the text
 * kErreur, and has to be looked at before the numbers beside it are used.
 */
#include "core/studies/spectro/CalculsSpectro.h"

#include "core/calculator/Calculateur.h"
#include "core/text/NumberFormat.h"

#include <cmath>

namespace CalculsSpectro {

namespace {

bool vide(const std::string& texte) {
    return texte.find_first_not_of(" \t") == std::string::npos;
}

std::string automatique(double x) {
    return FormatNombre(x, 0, 3);
}

} // namespace

std::string Unite(int typeQuantite, bool petiteUnite) {
    if (typeQuantite == 1) return petiteUnite ? "mg/L" : "g/L";
    return petiteUnite ? "mmol/L" : "mol/L";
}

std::string TitreConcentration(int typeQuantite, bool petiteUnite) {
    return "Concentration (" + Unite(typeQuantite, petiteUnite) + ")";
}

GrilleLambda CalculeGrille(double premiere, double derniere, double pas) {
    GrilleLambda g;
    g.premiere = premiere;
    g.pas = pas == 0.0 ? 1.0 : std::fabs(pas);
    // The count stays a double until it is known to fit an int: 400 to 700 by 10 gives floor(30) +
    // 1 = 31 rows, while 700 to 400 gives -29 and so none. A NaN would fail both comparisons and
    // reach the cast, hence the isfinite test first.
    const double n = std::floor((derniere - premiere) / g.pas) + 1.0;
    if (!std::isfinite(n) || n > kMaxLignesLambda) {
        g.statut = GrilleLambda::Statut::tropDeLignes;
        g.nombre = 0;
    } else if (n < 1.0) {
        g.statut = GrilleLambda::Statut::vide;
        g.nombre = 0;
    } else {
        g.nombre = static_cast<int>(n);
    }
    return g;
}

std::string TexteLambda(double lambda) {
    return automatique(lambda);
}

std::string MessageGrille(const GrilleLambda& grille) {
    switch (grille.statut) {
    case GrilleLambda::Statut::vide:
        return "La dernière longueur d'onde doit être supérieure ou égale à la première.";
    case GrilleLambda::Statut::tropDeLignes:
        return "Trop de longueurs d'onde : le tableau est limité à " + std::to_string(kMaxLignesLambda) +
               " lignes. Augmentez le pas ou réduisez l'intervalle.";
    case GrilleLambda::Statut::ok:
        break;
    }
    return {};
}

LigneBeerLambert CalculeLigneBeerLambert(const std::string& concentration, const std::string& dilution, double c0,
                                         double epsilon) {
    LigneBeerLambert ligne{concentration, dilution, kErreur, false, 0.0, 0.0};
    // An empty row is no measurement: nothing to show, and nothing wrong.
    if (vide(concentration) && vide(dilution)) {
        ligne.absorbance.clear();
        return ligne;
    }
    double c = 0.0;
    if (!vide(concentration) && !LireNombreSaisi(concentration, c)) return ligne;
    double d = 0.0;
    bool dilutionLue = false;
    // The concentration a dilution gave is written beside it: shown again, the row stays a dilution's, as typed.
    if (c != 0.0 && !vide(dilution)) {
        d = GetCalculateur().EvaluateExpression(dilution, dilutionLue);
        // With c0 = 2 and a dilution of 0.5, a cell holding the text of 1 counts as derived: c
        // returns to 0 and is computed again below. Texts are compared because the cell holds a
        // rounded value. On a mismatch, or a dilution that does not read, the typed concentration
        // decides and the dilution is rewritten.
        if (dilutionLue && std::isfinite(d) && automatique(d * c0) == concentration) c = 0.0;
        else dilutionLue = false;
    }
    if (c == 0.0 && !dilutionLue && !vide(dilution)) {
        d = GetCalculateur().EvaluateExpression(dilution, dilutionLue);
        if (!dilutionLue || !std::isfinite(d)) return ligne;
    }
    // A dilution that reads as 0 passes this test and gives a concentration and an absorbance of
    // 0; a typed 0 beside an empty dilution stops here.
    if (c == 0.0 && d == 0.0 && !dilutionLue) return ligne;
    if (c != 0.0) {
        ligne.dilution = automatique(c0 > 0.0 ? c / c0 : 0.0);
    } else {
        c = d * c0;
        ligne.concentration = automatique(c);
    }
    ligne.c = c;
    ligne.a = c * epsilon;
    ligne.absorbance = automatique(ligne.a);
    ligne.calculee = true;
    return ligne;
}

double Coefficient(double a0, double c0) {
    return c0 > 0.0 ? a0 / c0 : 0.0;
}

std::string TexteConcentration(double a, double k) {
    return automatique(k > 0.0 ? a / k : 0.0);
}

EchantillonsIndicateur LitEchantillons(const std::vector<std::string>& libelles, const std::vector<std::string>& pH) {
    EchantillonsIndicateur e;
    for (std::size_t r = 0; r < pH.size(); ++r) {
        if (vide(pH[r])) continue;
        double valeur = 0.0;
        if (!LireNombreSaisi(pH[r], valeur)) {
            e.erreurs.push_back(static_cast<int>(r));
            continue;
        }
        const std::string libelle = r < libelles.size() ? libelles[r] : std::string();
        e.lignes.push_back(static_cast<int>(r));
        // The row was pushed just above, so the size already counts this sample: with row 0 blank
        // and row 1 read, the default label ends in 1, not 2.
        e.libelles.push_back(vide(libelle) ? "Echantillon n° " + std::to_string(e.lignes.size()) : libelle);
        e.textesPH.push_back(pH[r]);
        e.pH.push_back(valeur);
    }
    return e;
}

std::string TexteResultat(double x) {
    if (!std::isfinite(x)) return kErreur;
    std::string texte = FormatNombreFixe2(x);
    // A log ratio of -1e-16 at pH = pKa is zero: no sign for a value that rounds to 0.
    if (texte.size() > 1 && texte[0] == '-' && texte.find_first_not_of("0.", 1) == std::string::npos) texte.erase(0, 1);
    return texte;
}

} // namespace CalculsSpectro
