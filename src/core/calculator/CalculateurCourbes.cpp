/*
 * Computes new curves from existing data, either by a fixed transformation chosen by a numeric
 * code or by a formula the user wrote. For a formula, prepareFormuleCourbe turns column names into
 * numbered placeholders and parameters into numbers, and lists the columns read.
 * ComputeCourbeFormule refuses hidden columns from that list, then writes the numbers of each row
 * into the text and evaluates it under a budget. FormuleCourbeLisible sends a formula down the
 * same path on made-up rows, with messages silenced, to learn whether it can be read.
 */
#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/calculator/FormulePerso.h"
#include "core/numeric/Matrice.h"
#include "core/numeric/Vecteur.h"
#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Callers pass these values as plain integers. The two dispatchers below do not support the same
// set: dilution exists only for a single curve, while the absolute, logarithmic and inverse forms
// exist only for a table.
enum : int {
    kCopie = 1000,
    kDerivee = 1100,
    kDeriveeAbsolue = 1101,
    kLogDeriveeAbsolue = 1102,
    kDeriveeSeconde = 1200,
    kInverse = 1300,
    kLogarithme = 1500,
    kDilution = 1620,
};

// Gives the slope of each segment at its middle, so n points yield at most n - 1. For x = 0, 2, 4
// and y = 0, 4, 16 the result is 2 at 1 and 6 at 3. The outputs are cleared first and must not be
// the input vectors.
void deriveMilieux(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& xo,
                   std::vector<double>& yo) {
    xo.clear();
    yo.clear();
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double dx = x[i + 1] - x[i];
        // Two points at the same abscissa have no slope; skipping the pair avoids a division by
        // zero.
        if (dx == 0.0) continue;
        xo.push_back((x[i] + x[i + 1]) / 2.0);
        yo.push_back((y[i + 1] - y[i]) / dx);
    }
}

// Centred differences at the points, one-sided at both ends; points whose step is 0 are left out.
void deriveCentree(const vecteur& x, const matrice& y, bool absolue, vecteur& xo, matrice& yo) {
    const int n = x.GetSize();
    const int m = y.GetNbColonnes();
    // The usable points are listed first, with their neighbours, so that the results can be sized
    // exactly before they are filled.
    struct Pas {
        int point, haut, bas;
        double dx;
    };
    std::vector<Pas> pas;
    if (n >= 2) {
        for (int i = 0; i < n; ++i) {
            // The first point uses itself and the next, the last uses itself and the previous, the
            // others their two neighbours. For x = 0, 1, 3 and y = 0, 1, 9 the slopes are 1, 9/3 =
            // 3 and 8/2 = 4. With two points both get the same slope.
            const int haut = i == 0 ? 1 : (i == n - 1 ? n - 1 : i + 1);
            const int bas = i == 0 ? 0 : (i == n - 1 ? n - 2 : i - 1);
            const double dx = x.GetElement(haut) - x.GetElement(bas);
            if (dx != 0.0) pas.push_back({i, haut, bas, dx});
        }
    }
    vecteur xr(static_cast<int>(pas.size()));
    matrice yr(static_cast<int>(pas.size()), m);
    for (int k = 0; k < static_cast<int>(pas.size()); ++k) {
        const Pas& p = pas[static_cast<std::size_t>(k)];
        xr.GetElement(k) = x.GetElement(p.point);
        for (int j = 0; j < m; ++j) {
            const double d = (y.GetElement(p.haut, j) - y.GetElement(p.bas, j)) / p.dx;
            yr.GetElement(k, j) = absolue ? std::fabs(d) : d;
        }
    }
    // The results are built apart and moved in at the end, so nothing is overwritten while the
    // inputs are still being read.
    xo = std::move(xr);
    yo = std::move(yr);
}

// The points whose every value passes the test, each value transformed.
template <typename Test, typename Transform>
void filtre(const vecteur& x, const matrice& y, Test test, Transform transform, vecteur& xo, matrice& yo) {
    const int n = x.GetSize();
    const int m = y.GetNbColonnes();
    std::vector<int> gardes;
    // The columns share one abscissa, so a single value failing the test removes the whole row;
    // otherwise the columns would no longer line up.
    for (int i = 0; i < n; ++i) {
        bool garde = true;
        for (int j = 0; j < m && garde; ++j)
            garde = test(y.GetElement(i, j));
        if (garde) gardes.push_back(i);
    }
    vecteur xr(static_cast<int>(gardes.size()));
    matrice yr(static_cast<int>(gardes.size()), m);
    for (int k = 0; k < static_cast<int>(gardes.size()); ++k) {
        const int i = gardes[static_cast<std::size_t>(k)];
        xr.GetElement(k) = x.GetElement(i);
        for (int j = 0; j < m; ++j)
            yr.GetElement(k, j) = transform(y.GetElement(i, j));
    }
    xo = std::move(xr);
    yo = std::move(yr);
}

// A number that cannot be written into a formula leaves a "#" behind, which fails the evaluation.
std::string texteOuEchec(double x) {
    // The question mark is no digit, so colonneEn cannot mistake this marker for a column and it
    // stays in the text up to the evaluation.
    std::string text = CCalculateur::TexteValeur(x);
    return text.empty() ? "#?#" : text;
}

// The closing "#" keeps indices apart: "#1#" is not the beginning of "#12#".
std::string placeholder(int column) {
    return "#" + std::to_string(column) + "#";
}

// The column a placeholder at position i of the text names ("#" + its index as written by placeholder + "#"),
// with the position past it; -1 when none starts there.
int colonneEn(const std::string& text, std::size_t i, int colonnes, std::size_t& fin) {
    if (text[i] != '#') return -1;
    std::size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9')
        ++j;
    // Refuses "##", an unclosed number and more than nine digits. The last limit keeps std::stoi
    // within an int, as 999999999 still fits.
    if (j == i + 1 || j >= text.size() || text[j] != '#' || j - i - 1 > 9) return -1;
    const std::string chiffres = text.substr(i + 1, j - i - 1);
    const int c = std::stoi(chiffres);
    // Writing the index again and comparing rejects leading zeros: "#01#" reads as 1, but
    // placeholder gives "#1#". An index beyond the columns is refused here too, so the matrix is
    // not read out of range.
    if (c >= colonnes || placeholder(c) != text.substr(i, j - i + 1)) return -1;
    fin = j + 1;
    return c;
}

// One pass from left to right: a value written in never joins what follows into another placeholder, so the
// columns read are exactly those colonnesLues finds in the text.
std::string substitueLigne(const std::string& text, const matrice& donnees, int colonnes, int ligne) {
    std::string sortie;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t fin = 0;
        const int c = colonneEn(text, i, colonnes, fin);
        if (c < 0) {
            // A "#" that begins no placeholder is copied like other characters, and later makes
            // the evaluation fail.
            sortie += text[i++];
            continue;
        }
        // With 3 and 4 in the row, "2*#0#+#1#" becomes "2*3+4".
        sortie += texteOuEchec(donnees.GetElement(ligne, c));
        i = fin;
    }
    return sortie;
}

// Adds to the list without clearing it, so the columns of several texts can be gathered, and a
// column read twice appears twice. It must scan the text exactly as substitueLigne does.
void colonnesLues(const std::string& text, int colonnes, std::vector<int>& lues) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t fin = 0;
        const int c = colonneEn(text, i, colonnes, fin);
        if (c < 0) {
            ++i;
            continue;
        }
        lues.push_back(c);
        i = fin;
    }
}

} // namespace

// Transforms a single curve. Returns 1, with the outputs untouched, when the sizes differ, and 0
// otherwise, even if the result is empty, as it is for a code not handled here. The outputs are
// cleared before the inputs are read, so they must be different vectors.
int CCalculateur::DeriveCourbe(int code, const std::string& parametre, const std::vector<double>& x,
                               const std::vector<double>& y, std::vector<double>& xo,
                               std::vector<double>& yo) {
    if (x.size() != y.size()) return 1;
    xo.clear();
    yo.clear();
    switch (code) {
    case -1:
    case kCopie:
        xo = x;
        yo = y;
        break;
    case kDerivee:
        deriveMilieux(x, y, xo, yo);
        break;
    // Two passes of slopes at the middles, so n points leave at most n - 2. For x = 0, 1, 2 and y
    // = 0, 1, 4 the first pass gives 1 at 0.5 and 3 at 1.5, the second gives 2 at 1.
    case kDeriveeSeconde: {
        std::vector<double> xt;
        std::vector<double> yt;
        deriveMilieux(x, y, xt, yt);
        deriveMilieux(xt, yt, xo, yo);
        break;
    }
    case kDilution: {
        // The titration passes its initial volume; without one there is nothing to correct against.
        const double v0 = ParseNombre(parametre);
        if (v0 == 0.0 || !std::isfinite(v0)) break;
        xo = x;
        yo.reserve(y.size());
        // Multiplies each value by the total volume over the initial one, undoing the dilution by
        // the volume added. With v0 = 20, x = 5 and y = 0.08 the corrected value is 25 * 0.08 / 20
        // = 0.1.
        for (std::size_t i = 0; i < y.size(); ++i)
            yo.push_back((v0 + x[i]) * y[i] / v0);
        break;
    }
    default:
        break;
    }
    return 0;
}

// The same idea for a table whose columns share one abscissa. Here a code that is not handled
// leaves the outputs as they were, whereas DeriveCourbe empties them.
int CCalculateur::DeriveCourbes(int code, const std::string& parametre, const vecteur& x, const matrice& y,
                                vecteur& xo, matrice& yo) {
    if (x.GetSize() != y.GetNbLignes()) return 1;
    switch (code) {
    case -1:
    case kCopie:
        xo = x;
        yo = y;
        break;
    case kDerivee:
    case kDeriveeAbsolue:
        deriveCentree(x, y, code == kDeriveeAbsolue, xo, yo);
        break;
    // The logarithm is taken by calling this method again on the derivative. Points where a
    // derivative is 0 disappear there, since that filter keeps strictly positive values only.
    case kLogDeriveeAbsolue: {
        vecteur xt(0);
        matrice yt(0, 0);
        deriveCentree(x, y, true, xt, yt);
        DeriveCourbes(kLogarithme, parametre, xt, yt, xo, yo);
        break;
    }
    // Centred differences applied twice, so the points stay at the original abscissas instead of
    // moving to the middles as in DeriveCourbe.
    case kDeriveeSeconde: {
        vecteur xt(0);
        matrice yt(0, 0);
        deriveCentree(x, y, false, xt, yt);
        deriveCentree(xt, yt, false, xo, yo);
        break;
    }
    case kInverse:
        filtre(
            x, y, [](double v) { return v != 0.0; }, [](double v) { return 1.0 / v; }, xo, yo);
        break;
    case kLogarithme:
        filtre(
            x, y, [](double v) { return v > 0.0; }, [](double v) { return std::log(v); }, xo, yo);
        break;
    default:
        break;
    }
    return 0;
}

// Turns the formula into text that needs only the numbers of a row. The result holds the main text
// b, the text g to differentiate and its column k if there is a Derive call, the columns read, and
// a code that is not 0 on failure.
CCalculateur::FormuleCourbe CCalculateur::prepareFormuleCourbe(const std::string& formule, int colonnes,
                                                                const std::vector<std::string>& noms,
                                                                const std::vector<double>& valeurs,
                                                                const std::vector<std::string>& nomsParametres) const {
    FormuleCourbe f;
    std::string t = formule;
    FindReplace(t, "N", "n", true);
    FindReplace(t, "C", "c", true);
    // Columns are replaced before parameters, so a name that is both stands for the column.
    for (int c = 0; c < colonnes; ++c)
        t = ReplaceIdentifier(t, noms[static_cast<std::size_t>(c)], placeholder(c));
    // The shorter list decides, which keeps both reads in range when names and values differ in
    // number.
    const std::size_t parametres = std::min(valeurs.size(), nomsParametres.size());
    for (std::size_t p = 0; p < parametres; ++p)
        t = ReplaceIdentifier(t, nomsParametres[p], texteOuEchec(valeurs[p]));
    // In a curve formula "log" is decimal and "ln" natural.
    FindReplace(t, "log(", "log10(", true);
    // This must follow the replacement of "log(", or a natural logarithm would be turned into a
    // decimal one in its turn. In this order "ln(x)+log(x)" ends as "log(x)+log10(x)".
    FindReplace(t, "ln(", "log(", true);

    for (char c : t)
        if (c != ' ') f.b += c;
    // Early return on a refused line: the list of columns is still empty at that point.
    f.b = PrepareLigne(f.b, f.code);
    if (f.code != 0) return f;

    const int derive = FindTextNoCase(f.b, "Derive(");
    if (derive >= 0) {
        const std::string appel = ExtractAppel(f.b, derive);
        std::vector<std::string> morceaux;
        SplitParametres(appel, morceaux);
        // With one parameter, the derivative is taken against column 0. Any other wrong count is
        // still not 2 after this addition and ends with code -1.
        if (morceaux.size() != 2) morceaux.push_back(placeholder(0));
        if (morceaux.size() != 2) {
            f.code = -1;
            return f;
        }
        f.g = morceaux[0];
        f.k = ParseEntier(ExtractBetween(morceaux[1], "#", "#", 0));
        if (f.k < 0 || f.k >= colonnes) {
            f.code = -1;
            return f;
        }
        // The call gives way to a marker that receives the slope of each row. "2*Derive(#1#,#0#)"
        // leaves b as "2*_D_", g as "#1#" and k as 0.
        FindReplace(f.b, appel, "_D_", true);
        // The differentiation column is read for the steps even when neither text mentions it, so
        // it has to be in the list for the hidden column check.
        f.colonnes.push_back(f.k);
        colonnesLues(f.g, colonnes, f.colonnes);
    }
    colonnesLues(f.b, colonnes, f.colonnes);
    return f;
}

// Works from the prepared formula without evaluating anything. A formula whose preparation fails
// lists no column and gives false; its error comes out when the curve is computed. Columns beyond
// the end of cachees count as visible.
bool CCalculateur::LitColonneCachee(const std::string& formule, const std::vector<std::string>& noms,
                                    const std::vector<bool>& cachees, const std::vector<double>& valeurs,
                                    const std::vector<std::string>& nomsParametres) const {
    const FormuleCourbe f =
        prepareFormuleCourbe(formule, static_cast<int>(noms.size()), noms, valeurs, nomsParametres);
    return std::any_of(f.colonnes.begin(), f.colonnes.end(), [&](int c) {
        return static_cast<std::size_t>(c) < cachees.size() && cachees[static_cast<std::size_t>(c)];
    });
}

// Returns 0 when no evaluation failed, otherwise a preparation code, kFormuleCachee or a count of
// failures. The points that succeeded stay in xo and yo even when the result is not 0.
int CCalculateur::ComputeCourbeFormule(const std::string& formule, std::vector<double>& xo,
                                       std::vector<double>& yo, const matrice& donnees,
                                       const std::vector<std::string>& noms,
                                       const std::vector<double>& valeurs,
                                       const std::vector<std::string>& nomsParametres,
                                       const std::vector<bool>& cachees) {
    xo.clear();
    yo.clear();
    const std::string message = MessageFormuleIllisible(formule);
    const int colonnes = std::min(donnees.GetNbColonnes(), static_cast<int>(noms.size()));
    const FormuleCourbe f = prepareFormuleCourbe(formule, colonnes, noms, valeurs, nomsParametres);
    if (f.code == -1) {
        ShowMessage("Mauvais nombre de paramètres dans la fonction Derive !", MessageKind::error);
        return -1;
    }
    if (f.code != 0) {
        ShowMessage(message, MessageKind::error);
        return f.code;
    }
    // Checked before any row is evaluated, so a refused formula yields no point at all.
    for (const int c : f.colonnes) {
        if (static_cast<std::size_t>(c) < cachees.size() && cachees[static_cast<std::size_t>(c)]) {
            ShowMessage(MessageFormuleCachee(formule), MessageKind::error);
            return kFormuleCachee;
        }
    }
    const std::string& b = f.b;
    const std::string& g = f.g;
    const int k = f.k;

    // A "#" still in the text means a number that could not be written or an unknown placeholder.
    // As no evaluation takes place then, m_horsBudget is cleared by hand: the loop reads it right
    // afterwards and an old true would stop the curve.
    const auto evalue = [this](const std::string& text, bool& ok) {
        if (text.find('#') != std::string::npos) {
            m_horsBudget = false;
            ok = false;
            return 0.0;
        }
        return EvaluateExpression(text, ok);
    };

    int echecs = 0;
    const int lignes = colonnes > 0 ? donnees.GetNbLignes() : 0;
    CCommandBudget budget(lignes);
    // Declared after the budget it is given, hence destroyed before it.
    const CommandeEnCours commande(*this, budget);
    int faites = 0;
    for (int r = 0; r < lignes; ++r) {
        // Number of rows finished before this one, which the progress message needs if the loop
        // stops here. The test for r > 0 lets the first row be tried in any case.
        faites = r;
        if (r > 0 && !budget.Continue(r)) break;
        std::string e = b;
        if (k >= 0) {
            // A single row has no difference to take.
            if (lignes < 2) continue;
            // The same choice of neighbours as deriveCentree, but made on the rows of the table. A
            // row whose step is 0 is skipped without being counted as a failure.
            const int haut = r == 0 ? 1 : (r == lignes - 1 ? r : r + 1);
            const int bas = r == 0 ? 0 : r - 1;
            const double dx = donnees.GetElement(haut, k) - donnees.GetElement(bas, k);
            if (dx == 0.0) continue;
            bool ok1 = false;
            bool ok0 = false;
            const double y1 = evalue(substitueLigne(g, donnees, colonnes, haut), ok1);
            if (m_horsBudget) {
                ++echecs;
                break;
            }
            const double y0 = evalue(substitueLigne(g, donnees, colonnes, bas), ok0);
            echecs += (ok1 ? 0 : 1) + (ok0 ? 0 : 1);
            if (m_horsBudget) break;
            if (echecs != 0) continue;
            // The slope takes the place of the marker, and the rest of the formula is then
            // evaluated on row r as usual. With x = 1, 2, 3 and y = 1, 4, 9 the middle row gets (9
            // - 1) / (3 - 1) = 4.
            FindReplace(e, "_D_", texteOuEchec((y1 - y0) / dx), true);
        }
        bool ok = false;
        const double y = evalue(substitueLigne(e, donnees, colonnes, r), ok);
        if (ok) {
            // The abscissa is taken from column 0, whichever columns the formula reads.
            xo.push_back(donnees.GetElement(r, 0));
            yo.push_back(y);
        } else {
            ++echecs;
        }
        if (m_horsBudget) break;
    }
    if (budget.Stopped()) {
        // The rows never tried count as failures, as a row that could not be evaluated.
        echecs += lignes - faites;
        ShowMessage(budget.Message("courbe : " + CompteFait(faites, "ligne calculée", "lignes calculées") +
                                   " sur " + std::to_string(lignes)),
                    MessageKind::error);
        return echecs;
    }
    if (echecs > 0) ShowMessage(message, MessageKind::error);
    return echecs;
}

// Tells whether a formula can be evaluated, without real data and without showing a message. When
// the refusal comes from a hidden column, cachee, if given, is set to true so that the caller can
// say so.
bool FormuleCourbeLisible(CCalculateur& calculateur, const std::string& formule,
                          const std::vector<std::string>& noms, const std::vector<std::string>& nomsParametres,
                          const std::vector<bool>& cachees, bool* cachee) {
    if (cachee) *cachee = false;
    if (formule.find_first_not_of(' ') == std::string::npos || noms.empty()) return false;
    // A parameter's value never spells a column: any will do to find what the formula reads.
    if (calculateur.LitColonneCachee(formule, noms, cachees, std::vector<double>(nomsParametres.size(), 1.0),
                                     nomsParametres)) {
        if (cachee) *cachee = true;
        return false;
    }
    // Failed trials are expected here and must not reach the user. The previous handler is put
    // back at the end, so no return may be added in between without restoring it.
    const MessageHandler avant = SetMessageHandler([](const std::string&, MessageKind) { return MessageAnswer::ok; });
    bool lisible = false;
    const int n = static_cast<int>(noms.size());
    // Equal values, then increasing and decreasing ones: a difference or a ratio of two names is defined
    // for one of them at least.
    for (int essai = 0; essai < 3 && !lisible; ++essai) {
        // The parameters follow the columns, as further columns would.
        const auto valeur = [essai](int c) { return essai == 0 ? 0.7 : essai == 1 ? 0.3 + 0.17 * c : 5.0 - 0.11 * c; };
        matrice donnees(1, n);
        for (int c = 0; c < n; ++c)
            donnees.GetElement(0, c) = valeur(c);
        std::vector<double> valeurs;
        for (std::size_t p = 0; p < nomsParametres.size(); ++p)
            valeurs.push_back(valeur(n + static_cast<int>(p)));
        std::vector<double> xo, yo;
        // The number of points is tested as well, because a derivative on a single row returns 0
        // failures but produces nothing.
        lisible = calculateur.ComputeCourbeFormule(formule, xo, yo, donnees, noms, valeurs, nomsParametres) == 0 &&
                  yo.size() == 1;
        // A derivative needs two rows: the formula read, its value is not known from one.
        if (!lisible && FindTextNoCase(formule, "Derive(") >= 0) {
            // The second row is the first one raised by a tenth plus 0.01, so 0.7 becomes 0.78 and
            // the step of the differentiation column is not 0.
            matrice deux(2, n);
            for (int c = 0; c < n; ++c) {
                deux.GetElement(0, c) = donnees.GetElement(0, c);
                deux.GetElement(1, c) = donnees.GetElement(0, c) * 1.1 + 0.01;
            }
            lisible =
                calculateur.ComputeCourbeFormule(formule, xo, yo, deux, noms, valeurs, nomsParametres) == 0 && !yo.empty();
        }
    }
    SetMessageHandler(avant);
    return lisible;
}
