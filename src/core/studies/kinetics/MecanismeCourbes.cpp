// The curves of a mechanism in a 2D graph, its families of curves and its surfaces.

#include "core/studies/kinetics/Mecanisme.h"

#include "core/calculator/Calculateur.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/LectureReseau.h"
#include "core/simulation/LegendeReseau.h"
#include "core/simulation/ReseauVisible.h"
#include "core/studies/kinetics/BudgetCommande.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TitreGrandeur.h"

#include <algorithm>
#include <cmath>

namespace {

// Quantity codes as the axes store them in m_grandeur. GetAbscisse picks the abscissa by them;
// with any other code it leaves x at 0 and still answers true.
constexpr int kGrandeurTemps = 27;
constexpr int kGrandeurConcentration = 5;

// Running range of the plotted values. It starts inverted, so the first ordinary value sets both
// ends, and min > max keeps meaning that nothing was added. A NaN fails both comparisons and
// leaves the range as it was.
struct Plage {
    double min = 1e100;
    double max = -1e100;
    void etendre(double v) {
        if (v < min) min = v;
        if (v > max) max = v;
    }
};

// Imposes the range on the axis; the decade is worked out from the maximum alone.
void fixerEchelle(CEchelle& echelle, const Plage& plage) {
    // With no plotted point the scale stays automatic rather than take an inverted range.
    if (plage.min > plage.max) return;
    echelle.m_mode = CEchelle::kImposee;
    echelle.m_minimum = plage.min;
    echelle.m_maximum = plage.max;
    echelle.m_decade = CEchelle::Decade(plage.max);
}

// Legends as "#"-joined texts, in curve order. Callers take them before clearing m_courbes,
// because the position in this list is what gives a redrawn curve its former style back.
std::vector<std::string> sauverLegendes(const CDataGraphe& graphe) {
    std::vector<std::string> legendes;
    for (const auto& courbe : graphe.m_courbes)
        legendes.push_back(FormatLegende(courbe->GetLegende(), "#"));
    return legendes;
}

// Codes whose values come from CCalculateur::DeriveCourbes. Besides the rates they cover 1/[X]
// (1300) and ln[X] (1500), which are not derivatives but take the same path, with points at times
// of their own.
bool estDerivee(int code) {
    return code == 1100 || code == 1101 || code == 1102 || code == 1300 || code == 1500;
}

// Covers the same codes as estDerivee and must be extended with it: a code added there alone would
// give curves with an empty name. For species A, code 1102 gives "ln|d[A]/dt|".
std::string legendeDerivee(int code, const std::string& nom) {
    switch (code) {
    case 1100:
        return "d[" + nom + "]/dt";
    case 1101:
        return "|d[" + nom + "]/dt|";
    case 1102:
        return "ln|d[" + nom + "]/dt|";
    case 1300:
        return "1/[" + nom + "]";
    case 1500:
        return "ln[" + nom + "]";
    default:
        return {};
    }
}

// The first species selected on an axis, or -1.
int premiereEspece(const CDataAxe& axe, int especes) {
    // A family draws one species per run, so of several selected on its axis the lowest index
    // wins.
    for (int j = 0; j < especes; ++j)
        if (axe.IsInListeCourbes(j)) return j;
    return -1;
}

} // namespace

bool CMecanisme::GetAbscisse(int r, int grandeur, int transformation, int espece, double& x) const {
    x = 0.0;
    // Refusing row -1 here lets callers pass the result of GetLigneTemps straight in: a time
    // outside the run then simply gives no point.
    if (r < 0 || r >= GetNbLignes()) return false;
    if (grandeur == kGrandeurTemps) {
        x = GetTemps(r);
    } else if (grandeur == kGrandeurConcentration) {
        x = GetConcentration(r, espece);
        if (transformation == 1500) {
            // Written as a negation so that a NaN is refused together with zero and negative
            // values.
            if (!(x > 0.0)) return false;
            x = std::log(x);
        }
    }
    return true;
}

// Ties between two rows go to the earlier one. With rows at 0, 1 and 2, t = 1.5 finds p = 2, the
// midpoint of rows 1 and 2 is 1.5, and the answer is row 1.
int CMecanisme::GetLigneTemps(double t) const {
    const int n = GetNbLignes();
    // A NaN would pass the range test below, since its comparisons are false, and then be searched
    // for as if it were a time.
    if (n < 1 || !std::isfinite(t)) return -1;
    const auto temps = [this](int i) { return m_temps[static_cast<std::size_t>(i)]; };
    if (n == 1) return t == temps(0) ? 0 : -1;
    // Run times rise: the pair that holds t is found by halving, the scan below serving other tables.
    if (temps(0) < temps(n - 1)) {
        if (t < temps(0) || t > temps(n - 1)) return -1;
        // First row whose time is not before t. The range test above ensures there is one, so p
        // stays below n.
        const int p = static_cast<int>(std::lower_bound(m_temps.begin(), m_temps.begin() + n, t) - m_temps.begin());
        // p is 0 only when t is the first time; returning here also keeps p - 1 below from reading
        // before the table.
        if (p == 0 || temps(p) == t) return p;
        return t <= (temps(p - 1) + temps(p)) / 2.0 ? p - 1 : p;
    }
    // For times that do not rise from first to last: each neighbouring pair is tried in turn, and
    // the first one holding t answers.
    for (int i = 0; i + 1 < n; ++i) {
        const double a = temps(i);
        const double b = temps(i + 1);
        if (t == a) return i;
        if (t == b) return i + 1;
        const double milieu = (a + b) / 2.0;
        if (a < t && t < b) return t <= milieu ? i : i + 1;
        // Falling pair: the times nearer to row i are the larger ones, hence the reversed
        // comparison. A tie still goes to the earlier row.
        if (b < t && t < a) return t >= milieu ? i : i + 1;
    }
    return -1;
}

// The run's times in the vector type that DeriveCourbes takes, row for row with m_tableau.
vecteur CMecanisme::vecteurTemps() const {
    vecteur v(GetNbLignes());
    for (int r = 0; r < GetNbLignes(); ++r)
        v.GetElement(r) = GetTemps(r);
    return v;
}

// Column 0 is the time and species j sits in column j + 1 under the name "c" followed by j + 1, so
// formulas count species from 1 while the code counts from 0. legendeFormule relies on the same
// numbering.
matrice CMecanisme::tableFormule(std::vector<std::string>& noms) const {
    const int n = m_etapes.GetNbEspeces();
    noms.assign(1, "t");
    for (int j = 0; j < n; ++j)
        noms.push_back("c" + std::to_string(j + 1));
    matrice table(GetNbLignes(), n + 1);
    for (int r = 0; r < GetNbLignes(); ++r) {
        table.GetElement(r, 0) = GetTemps(r);
        for (int j = 0; j < n; ++j)
            table.GetElement(r, j + 1) = GetConcentration(r, j);
    }
    return table;
}

std::string CMecanisme::legendeFormule(const std::string& formule) const {
    // From the highest number down, so that "c12" names species 12 and not species 1 followed by 2.
    std::string texte = formule;
    // Both cases of the letter are replaced. With species A and B, "c1/c2" becomes "[A]/[B]".
    for (int n = m_etapes.GetNbEspeces(); n >= 1; --n) {
        const std::string nom = "[" + m_etapes.GetNomEspece(n - 1) + "]";
        FindReplace(texte, "C" + std::to_string(n), nom, true);
        FindReplace(texte, "c" + std::to_string(n), nom, true);
    }
    return texte;
}

// Two separate paths: a study with a family redraws the curves stored in it, and any other study
// draws its last run on the axes chosen in the graph. Nothing is integrated here, so the run or
// the family must have been computed before.
int CMecanisme::TracerGraphe(CDataGraphe& graphe) {
    // A negative owner marks axes not yet set up. The answer is kept in a variable because the
    // owner is changed further down while the end of the method still needs to know.
    const bool neuf = graphe.m_proprietaireAxes < 0;
    CInfoGraphe& info = graphe.GetInfoGraphe();
    const int especes = m_etapes.GetNbEspeces();
    // A graph the plot did not go to keeps what it shows, a family as well as a single curve.
    if (!neuf && !graphe.IsSimulationPending(GetID())) return 0;

    // The titles come from the graph attached to the family, which holds the axis choices its
    // curves were computed with, and not from the graph being filled.
    if (GetReseau().GetEtat() > 0) {
        const CDataReseau& reseau = GetReseau();
        const CDataGraphe& source = *reseau.GetDataGraphe();
        graphe.SetTitre(GetNom());
        const CDataAxe& ax = source.GetAxeX();
        graphe.SetTitreAxeX(0, GetTitreGrandeur(ax.m_grandeur, ax.m_transformation, ax.GetFonction(), "", ""));
        const CDataAxe& ay = source.GetAxeY();
        const int s = premiereEspece(ay, especes);
        const std::string nom = "[" + (s >= 0 ? m_etapes.GetNomEspece(s) : std::string()) + "]";
        std::string titreY;
        // Code 1700 is a formula typed by the user; its text, with species names put in, serves as
        // the title.
        if (ay.m_transformation == 1700) {
            titreY = legendeFormule(ay.GetFonction());
        } else {
            titreY = GetTitreGrandeur(ay.m_grandeur, ay.m_transformation, ay.GetFonction(), nom, "");
            FindReplace(titreY, "dV", "dt", true);
        }
        graphe.SetTitreAxeY(0, titreY);
        // Must come before RemoveAll, which would take the styles away with the curves.
        const std::vector<std::string> legendes = sauverLegendes(graphe);
        graphe.m_courbes.RemoveAll();
        // One name per curve, read below by curve index. The hidden flags follow the parameter
        // order of GetParametresVariables, so that a family's parameter index finds its own flag.
        const std::vector<std::string> noms =
            LegendesReseauVisibles(reseau, GetParametresVariablesCaches(), "Cachée");
        for (int i = 0; i < reseau.GetNbCourbesCalculees(); ++i) {
            auto courbe = std::make_unique<CDataCourbe>(i);
            courbe->m_proprietaire = GetID();
            // When no legend is set up by this call, the curve takes the colour of its index.
            if (!LegendeCourbeReseau(courbe->GetLegende(), graphe, legendes, i,
                                     noms[static_cast<std::size_t>(i)]))
                courbe->GetLegende().m_couleurTrait = GetCouleurCourbe(i);
            std::vector<double> xs, ys;
            LireCourbeReseau(reseau, i, xs, ys);
            for (std::size_t j = 0; j < xs.size(); ++j)
                courbe->AddPoint(0, xs[j], ys[j]);
            graphe.m_courbes.Add(std::move(courbe));
        }
        if (neuf && graphe.m_courbes.GetSize() < 2) info.m_legendesAffichees = 0;
        return 0;
    }

    graphe.PrepareRedraw(false, false, GetID());
    CDataAxe& axeX = graphe.GetAxeX();
    // First plot in this graph: concentrations against time, without transformation (-1). Giving
    // the axes an owner makes the next plot take the other branch, which keeps the user's choices
    // and renews just the titles.
    if (neuf) {
        graphe.m_proprietaireAxes = 0;
        graphe.SetTitreAxeX(0, "temps");
        graphe.SetTitre(m_etapes.GetTitre().empty() ? GetNom() : m_etapes.GetTitre());
        axeX.m_grandeur = kGrandeurTemps;
        axeX.m_transformation = -1;
        axeX.SetFonction("");
        graphe.SetTitreAxeY(0, "C (mol/L)");
        graphe.GetAxeY().m_grandeur = kGrandeurConcentration;
        graphe.GetAxeY().m_transformation = -1;
        graphe.GetAxeY().SetFonction("");
        info.m_modeYY = 0;
    } else {
        if (axeX.m_grandeur == kGrandeurConcentration) {
            // m_item is the species index of the X axis, the one GetAbscisse receives. An index
            // outside the present mechanism, whose species may have changed, gives the general
            // title "C".
            std::string titre = axeX.m_item >= 0 && axeX.m_item < especes
                                    ? "[" + m_etapes.GetNomEspece(axeX.m_item) + "]"
                                    : std::string("C");
            if (axeX.m_transformation == 1500 && axeX.m_item >= 0 && axeX.m_item < especes) titre = "ln " + titre;
            graphe.SetTitreAxeX(1, titre);
        } else {
            graphe.SetTitreAxeX(1, "temps");
        }
        for (const int a : {int{CDataGraphe::kAxeY}, int{CDataGraphe::kAxeYY}}) {
            // The second vertical axis counts only in mode 2; the drawing loop below applies the
            // same test.
            if (a == CDataGraphe::kAxeYY && info.m_modeYY != 2) continue;
            const int t = graphe.GetAxes()[a].m_transformation;
            if (t == -1 || t == 1000)
                graphe.SetTitreAxe(1, a, "C (mol/L)");
            else if (t == 1300)
                graphe.SetTitreAxe(1, a, GetTitreInverse("C", "mol/L"));
            else
                graphe.SetTitreAxeAuto(1, a, "C", "t");
        }
        // Done before the legends are saved, so the curves this call takes out pass on no style.
        graphe.RemoveCourbesSimulation(GetID(), GetTrace() > 0);
    }

    Plage px, py, pyy;
    const std::vector<std::string> legendes = sauverLegendes(graphe);
    graphe.m_courbes.RemoveAll();
    // Index of the last curve created, -1 before the first. nouvelleCourbe advances it, so after a
    // call k is the index of the curve just returned, and the numbering runs on from the first
    // vertical axis to the second.
    int k = -1;
    // New curves take colours after those of the saved legends: with two saved, the third curve is
    // the first new one and gets GetCouleurCourbe(2).
    int couleur = static_cast<int>(legendes.size());
    const bool renommer = graphe.m_marqueurTrace == 5;
    // Makes the next curve without adding it: the caller fills it, then hands it to the graph. A
    // curve at a position that had a legend gets that legend back, under its old name unless
    // renommer is set; one beyond them gets a new colour, the given name and, on request, the
    // default line.
    const auto nouvelleCourbe = [&](int axe, const std::string& nom, bool styleDefaut) {
        auto courbe = std::make_unique<CDataCourbe>(k + 1);
        courbe->m_proprietaire = GetID();
        courbe->m_axeVertical = axe;
        ++k;
        CLegende& legende = courbe->GetLegende();
        if (k < static_cast<int>(legendes.size())) {
            ParseLegende(legende, legendes[static_cast<std::size_t>(k)], "#");
            if (renommer) legende.SetNom(nom);
        } else {
            if (styleDefaut) {
                legende.m_epaisseurTrait = 1;
                legende.m_natureTrait = 0;
            }
            legende.m_couleurTrait = GetCouleurCourbe(couleur++);
            legende.SetNom(nom);
        }
        return courbe;
    };

    for (const int a : {1, 2}) {
        if (a == 2 && info.m_modeYY != 2) break;
        CDataAxe& axe = graphe.GetAxes()[a];
        Plage& py_ = a == 1 ? py : pyy;
        const int code = axe.m_transformation;
        if (code == -1 || code == 1000) {
            for (int j = 0; j < especes; ++j) {
                if (!axe.IsInListeCourbes(j)) continue;
                const std::string nom = "[" + m_etapes.GetNomEspece(j) + "]";
                auto courbe = nouvelleCourbe(a, nom, false);
                for (int r = 0; r < GetNbLignes(); ++r) {
                    double x = 0.0;
                    // A row without an abscissa, such as ln of a zero concentration, is left out
                    // of the curve and of both ranges.
                    if (!GetAbscisse(r, axeX.m_grandeur, axeX.m_transformation, axeX.m_item, x)) continue;
                    const double y = GetConcentration(r, j);
                    courbe->AddPoint(0, x, y);
                    px.etendre(x);
                    py_.etendre(y);
                }
                graphe.m_courbes.Add(std::move(courbe));
            }
        } else if (estDerivee(code)) {
            // yo has one column per species, and its rows belong to the times in xo, which need
            // not be the run's own rows. The point loop is therefore bounded by the sizes of xo
            // and yo and not by GetNbLignes.
            vecteur xo(0);
            matrice yo(0, 0);
            CCalculateur::DeriveCourbes(code, "", vecteurTemps(), m_tableau, xo, yo);
            for (int j = 0; j < especes; ++j) {
                if (!axe.IsInListeCourbes(j)) continue;
                const std::string espece = m_etapes.GetNomEspece(j);
                auto courbe = nouvelleCourbe(a, renommer ? espece : legendeDerivee(code, espece), true);
                // While renaming, a reused legend takes the bare species name, but a new one still
                // needs the full text, such as "d[A]/dt".
                if (k >= static_cast<int>(legendes.size())) courbe->GetLegende().SetNom(legendeDerivee(code, espece));
                for (int i = 0; i < xo.GetSize() && i < yo.GetNbLignes() && j < yo.GetNbColonnes(); ++i) {
                    double x = 0.0;
                    // Each derived point is tied to the nearest run row and takes its abscissa
                    // there. This is what allows a rate to be drawn against a concentration;
                    // against time, x is that row's time.
                    if (!GetAbscisse(GetLigneTemps(xo.GetElement(i)), axeX.m_grandeur, axeX.m_transformation,
                                     axeX.m_item, x))
                        continue;
                    const double y = yo.GetElement(i, j);
                    courbe->AddPoint(0, x, y);
                    px.etendre(x);
                    py_.etendre(y);
                }
                graphe.m_courbes.Add(std::move(courbe));
            }
        } else if (code == 1700) {
            // A formula gives one curve for the axis, whatever species are selected on it. The
            // legend text is also the axis title.
            std::vector<std::string> noms;
            const matrice table = tableFormule(noms);
            std::vector<double> xo, yo;
            GetCalculateur().ComputeCourbeFormule(axe.GetFonction(), xo, yo, table, noms, {}, {});
            const std::string legende = legendeFormule(axe.GetFonction());
            auto courbe = nouvelleCourbe(a, legende, true);
            graphe.SetTitreAxe(1, a, legende);
            axe.SetTitre(1, legende);
            for (std::size_t i = 0; i < xo.size() && i < yo.size(); ++i) {
                double x = 0.0;
                if (!GetAbscisse(GetLigneTemps(xo[i]), axeX.m_grandeur, axeX.m_transformation, axeX.m_item, x))
                    continue;
                courbe->AddPoint(0, x, yo[i]);
                px.etendre(x);
                py_.etendre(yo[i]);
            }
            graphe.m_courbes.Add(std::move(courbe));
        }
        if (a == 1) {
            fixerEchelle(axeX.m_echelle, px);
            fixerEchelle(axe.m_echelle, py);
        } else {
            fixerEchelle(axe.m_echelle, pyy);
        }
    }
    if (neuf && graphe.m_courbes.GetSize() < 2) info.m_legendesAffichees = 0;
    return 0;
}

// The order is a contract: first the rate constants, then the species' initial concentrations.
// SetParametreVariable, GetParametresVariablesCaches and the stored families use the same index.
// With 2 steps and 3 species, 0 and 1 are k1 and k2, and 2 to 4 are concentrations. noms is left
// empty.
void CMecanisme::GetParametresVariables(std::vector<std::string>& noms, std::vector<std::string>& labels,
                                        std::vector<std::string>& unites, std::vector<int>& codes,
                                        std::vector<double>& valeurs) const {
    noms.clear();
    labels.clear();
    unites.clear();
    codes.clear();
    valeurs.clear();
    for (int i = 0; i < m_etapes.GetNbEtapes(); ++i) {
        labels.push_back("k" + FormatEntier(i + 1));
        unites.push_back("xxx/temps");
        codes.push_back(44);
        valeurs.push_back(m_etapes.GetConstante(i));
    }
    for (int i = 0; i < m_etapes.GetNbEspeces(); ++i) {
        labels.push_back("[" + m_etapes.GetNomEspece(i) + "]");
        unites.push_back("mol/L");
        codes.push_back(5);
        valeurs.push_back(m_etapes.GetConcentrationInitiale(i));
    }
}

std::vector<bool> CMecanisme::GetParametresVariablesCaches() const {
    // One flag per step first, then false for the species, to match the order of
    // GetParametresVariables.
    std::vector<bool> caches(static_cast<std::size_t>(m_etapes.GetNbEtapes()), IsCache2EnModeEleve());
    caches.resize(caches.size() + static_cast<std::size_t>(m_etapes.GetNbEspeces()), false);
    return caches;
}

void CMecanisme::SetParametreVariable(int n, double valeur) {
    // c is the index of the last rate constant, -1 without steps. With 2 steps, c = 1 and n = 3
    // sets species 1. An index outside the list changes nothing.
    const int c = m_etapes.GetNbEtapes() - 1;
    if (n >= 0 && n <= c) {
        m_etapes.SetConstante(n, valeur);
    } else if (n >= c + 1 && n <= c + m_etapes.GetNbEspeces()) {
        // The constant mark is kept: families and surfaces vary a constant species too.
        const int i = n - c - 1;
        m_etapes.SetConcentrationInitiale(i, valeur, m_etapes.IsConcentrationConstante(i));
    }
}

bool CMecanisme::CalculerSansMessage() {
    // The flag goes back to false and not to its former value, so this must not be called from
    // within a stretch that is meant to stay silent.
    m_silencieux = true;
    const bool ok = Calculer();
    m_silencieux = false;
    return ok;
}

// Computes the family one run at a time: set the varied parameter or the table row, integrate to
// m_tmax, store the chosen species' curve as text. The runs go through the study's own mechanism
// and run table, so the table ends up holding the last successful run, not the study's own;
// CalculerSansMessage can remake that one.
int CMecanisme::CalculerReseau() {
    CDataReseau& reseau = GetReseau();
    const std::vector<double> marques = m_etapes.GetMarquesConstantes();
    // The family's fixed values go into the mechanism first, and again at the end, where they undo
    // what the runs varied.
    for (int j = 0; j < reseau.GetNbValeurs(); ++j)
        SetParametreVariable(j, reseau.GetValeurAt(j));
    reseau.RemoveAllCourbes();
    const int n = reseau.GetMode() == CDataReseau::kModeTableau ? reseau.GetTableau().GetNbLignes()
                                                                 : reseau.GetNbCourbes();
    if (n > kMaxCourbesReseau) {
        ShowMessage("Ce réseau demande " + std::to_string(n) + " courbes ; il ne peut en compter plus de " +
                        std::to_string(kMaxCourbesReseau) + " : aucune courbe n'est calculée.",
                    MessageKind::warning);
        return 0;
    }
    InitProgression(std::max(n, 1));
    const CDataAxe& axeY = reseau.GetDataGraphe()->GetAxeY();
    const int s = premiereEspece(axeY, m_etapes.GetNbEspeces());
    if (s < 0) {
        EndProgression();
        return -1;
    }
    const int code = axeY.m_transformation;
    std::vector<std::string> premiere, labels, unites;
    std::vector<int> codes;
    std::vector<double> valeurs;
    GetParametresVariables(premiere, labels, unites, codes, valeurs);
    // Names a curve for the warning: "ligne 3" for t = 2 in table mode, where a row sets several
    // parameters, otherwise the label and value, such as "k1 = " and the number.
    const auto nomValeur = [&](int t, double v) {
        if (reseau.GetMode() == CDataReseau::kModeTableau) return "ligne " + std::to_string(t + 1);
        const int id = reseau.GetIdParametre();
        const std::string nom = id >= 0 && id < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(id)] : "";
        return nom + " = " + FormatNombreCollection(v);
    };
    std::vector<std::string> omises;
    std::string raison;
    // Work is counted in output intervals so that one budget covers the whole family. With 100
    // intervals and 5 curves the total is 500, and the third curve starts at 200.
    const int parCourbe = GetNbIntervalles(GetPrecision());
    CBudgetCommande budget(m_budget, m_budgetAvant, std::max(n, 1) * parCourbe);
    for (int t = 0; t < n; ++t) {
        if (t > 0) NextPasse();
        budget.Fait(t * parCourbe);
        double v = 0.0;
        if (reseau.GetMode() == CDataReseau::kModeTableau) {
            for (int j = 0; j < reseau.GetNbValeurs(); ++j)
                SetParametreVariable(j, reseau.GetValeurTableau(t, j));
        } else {
            // Evenly spaced values with both ends included: 0 to 10 in 5 curves gives 0, 2.5, 5,
            // 7.5 and 10. A single curve takes the start, since n - 1 would be a division by zero.
            v = n == 1 ? reseau.GetDebut()
                       : reseau.GetDebut() + t * (reseau.GetFin() - reseau.GetDebut()) / (n - 1);
            SetParametreVariable(reseau.GetIdParametre(), v);
        }
        m_silencieux = true;
        const bool integre = Integrer(m_tmax);
        m_silencieux = false;
        if (!integre) {
            // A stop by the user or the time limit ends the whole command and drops the curves
            // already made, whereas a numerical failure costs just its own curve.
            if (m_echec == Echec::interrompu) {
                reseau.RemoveAllCourbes();
                EndProgression();
                for (int j = 0; j < reseau.GetNbValeurs(); ++j)
                    SetParametreVariable(j, reseau.GetValeurAt(j));
                m_etapes.SetMarquesConstantes(marques);
                ShowMessage(budget->Message(CompteFait(t, "courbe calculée", "courbes calculées") + " sur " +
                                            std::to_string(n) + " ; rien n'est tracé"),
                            MessageKind::warning);
                return 0;
            }
            // A failed run leaves the previous one's table: its curve would be drawn under the wrong label.
            omises.push_back(nomValeur(t, v));
            // Overwritten at each failure, so the warning ends with the reason of the last omitted
            // curve; the surface keeps the first one.
            raison = GetMessageEchec();
            NextPasse();
            continue;
        }
        std::vector<double> xs, ys;
        if (code == -1 || code == 1000) {
            for (int r = 0; r < GetNbLignes(); ++r) {
                xs.push_back(GetTemps(r));
                ys.push_back(GetConcentration(r, s));
            }
        } else if (estDerivee(code)) {
            vecteur xo(0);
            matrice yo(0, 0);
            CCalculateur::DeriveCourbes(code, "", vecteurTemps(), m_tableau, xo, yo);
            for (int i = 0; i < xo.GetSize() && i < yo.GetNbLignes() && s < yo.GetNbColonnes(); ++i) {
                xs.push_back(xo.GetElement(i));
                ys.push_back(yo.GetElement(i, s));
            }
        } else if (code == 1700) {
            std::vector<std::string> noms;
            const matrice table = tableFormule(noms);
            GetCalculateur().ComputeCourbeFormule(axeY.GetFonction(), xs, ys, table, noms, {}, {});
        }
        // A table row has no single varied value, so "0" is stored in its place.
        reseau.AddCourbe(TexteCourbeReseau(
            reseau.GetMode() == CDataReseau::kModeTableau ? std::string("0") : FormatNombreCollection(v), xs, ys));
        NextPasse();
    }
    EndProgression();
    for (int j = 0; j < reseau.GetNbValeurs(); ++j)
        SetParametreVariable(j, reseau.GetValeurAt(j));
    m_etapes.SetMarquesConstantes(marques);
    if (!omises.empty()) {
        std::string liste;
        for (const std::string& o : omises)
            liste += (liste.empty() ? "" : ", ") + o;
        ShowMessage("Les courbes suivantes n'ont pas pu être calculées et ne sont pas tracées : " + liste + ".\n\n" +
                        raison,
                    MessageKind::warning);
    }
    return n - static_cast<int>(omises.size());
}

// Fills the surface's table with one row per run time and one column per value of the varied
// parameter. Constants and concentrations are copied first and put back afterwards, so the
// mechanism keeps the values it had before the call.
int CMecanisme::CalculerReseau3D() {
    CDataReseau3D& surface = GetReseau3D();
    const int etapes = m_etapes.GetNbEtapes();
    const int especes = m_etapes.GetNbEspeces();
    std::vector<double> constantes, concentrations;
    for (int i = 0; i < etapes; ++i)
        constantes.push_back(m_etapes.GetConstante(i));
    for (int i = 0; i < especes; ++i)
        concentrations.push_back(m_etapes.GetConcentrationInitiale(i));
    const std::vector<double> marques = m_etapes.GetMarquesConstantes();

    std::string nom;
    int id = -1;
    double debut = 0.0, fin = 0.0, pas = 0.0;
    surface.GetParametreY(nom, id, debut, fin, pas);
    const int declares = surface.GetNbValeursY();
    for (int j = 0; j < static_cast<int>(surface.GetListeValeurs().size()); ++j)
        SetParametreVariable(j, surface.GetValeurAt(j));
    InitProgression(std::max(declares, 1));
    NextPasse();
    // Here the species index and the transformation code come from the surface itself, not from a
    // graph's axis; the codes have the same meaning as in CalculerReseau.
    const int espece = surface.GetCode2();
    const int code = surface.GetCode3();
    const int parValeur = GetNbIntervalles(GetPrecision());
    CBudgetCommande budget(m_budget, m_budgetAvant, std::max(declares, 1) * parValeur);
    const auto restaurer = [&] {
        for (int i = 0; i < etapes; ++i)
            m_etapes.SetConstante(i, constantes[static_cast<std::size_t>(i)]);
        // Concentrations are written back with the constant mark off, so the saved marks have to
        // be set after this loop; the other way round would lose them.
        for (int i = 0; i < especes; ++i)
            m_etapes.SetConcentrationInitiale(i, concentrations[static_cast<std::size_t>(i)], false);
        m_etapes.SetMarquesConstantes(marques);
    };
    matrice table(1, 1);
    bool tableFaite = false;
    std::vector<std::string> omises;
    std::string raison;
    // With a zero step, or equal ends, no run is made and the table stays 1 x 1.
    if ((fin - debut) * pas > 0.0) {
        int lignes = 0;
        // Values by index: an accumulated sum could give one value more than the table has columns.
        for (int q = 0; q < declares; ++q) {
            const double v = debut + q * pas;
            // The margin of a billionth of a step keeps the last value despite rounding: from 0 to
            // 0.3 by 0.1, the value for q = 3 comes out slightly above 0.3 and would otherwise be
            // dropped.
            if (v > fin + 1e-9 * std::fabs(pas)) break;
            budget.Fait(q * parValeur);
            SetParametreVariable(id, v);
            m_silencieux = true;
            const bool integre = Integrer(m_tmax);
            m_silencieux = false;
            // Tested ahead of the plain failure, which would list this value as omitted and go on
            // to the next.
            if (m_echec == Echec::interrompu) {
                // Half a surface would read as a result: nothing is kept.
                surface.GetValeurs() = matrice(1, 1);
                EndProgression();
                restaurer();
                ShowMessage(budget->Message(CompteFait(q, "valeur calculée", "valeurs calculées") + " sur " +
                                            std::to_string(declares) + " ; la surface n'est pas tracée"),
                            MessageKind::warning);
                return 0;
            }
            if (!integre) {
                // A failed run leaves the previous one's table: its column would show it.
                omises.push_back(nom + " = " + FormatNombreCollection(v));
                if (raison.empty()) raison = GetMessageEchec();
                NextPasse();
                continue;
            }
            std::vector<double> ts, valeurs;
            if (code == -1 || code == 1000) {
                for (int r = 0; r < GetNbLignes(); ++r) {
                    ts.push_back(GetTemps(r));
                    valeurs.push_back(GetConcentration(r, espece));
                }
            } else if (estDerivee(code)) {
                vecteur xo(0);
                matrice yo(0, 0);
                CCalculateur::DeriveCourbes(code, surface.GetFonction(), vecteurTemps(), m_tableau, xo, yo);
                for (int i = 0; i < xo.GetSize() && i < yo.GetNbLignes() && espece >= 0 && espece < yo.GetNbColonnes();
                     ++i) {
                    ts.push_back(xo.GetElement(i));
                    valeurs.push_back(yo.GetElement(i, espece));
                }
            } else if (code == 1700) {
                std::vector<std::string> noms;
                const matrice donnees = tableFormule(noms);
                GetCalculateur().ComputeCourbeFormule(surface.GetFonction(), ts, valeurs, donnees, noms, {}, {});
            }
            if (!tableFaite) {
                // One row per run time: the derived values are put on the rows of their own times.
                lignes = GetNbLignes();
                table = matrice(std::max(lignes, 1), declares);
                tableFaite = true;
            }
            for (std::size_t i = 0; i < valeurs.size(); ++i) {
                // Plain concentrations come one per row, so the index is the row. Derived and
                // formula values are placed by their time, and one whose time is outside the run
                // gets -1 and is skipped.
                const int r = code == -1 || code == 1000 ? static_cast<int>(i) : GetLigneTemps(ts[i]);
                if (r >= 0 && r < table.GetNbLignes()) table.GetElement(r, q) = valeurs[i];
            }
            NextPasse();
        }
    }
    surface.GetValeurs() = table;
    EndProgression();
    restaurer();
    // Any successful run makes the full number of declared values the possible answer, omitted
    // ones included, unlike CalculerReseau, which subtracts them.
    return TerminerSurface(omises, raison, tableFaite) ? declares : 0;
}
