/*
 * Computes curves of an equilibrium quantity against a parameter, for a single graph, a family or
 * a surface. All three go through calculerCourbes, which steps the abscissa, sets it on
 * m_reaction, searches for the equilibrium where the quantity needs one, transforms both
 * coordinates and puts the reaction back. A Commande lasts for one command and carries the budget,
 * the temperature grid and the search state from curve to curve. CalculReseau stores its curves in
 * the family data and PlotGraphe later draws them from there; without a family, PlotGraphe
 * computes its own curves and keeps their points for GetTableauResultats.
 */
#include "core/calculator/CommandBudget.h"
#include "core/calculator/FormulaParser.h"
#include "core/calculator/FormulePerso.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Message.h"
#include "core/simulation/LegendeReseau.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/thermo/equilibrium/FonctionEquilibre.h"
#include "core/studies/thermo/equilibrium/GrandeursEquilibre.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TitreGrandeur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// Stands for a table cell without a value and for a grid entry not yet computed. It compares
// unequal to everything, itself included, so it has to be tested with isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string titre(int code, int transformation, const std::string& fonction) {
    return GetTitreGrandeur(code, transformation, fonction, "", "");
}

// CReaction::GetFractionMolaire of every species at once, with the species' states at the reaction's T
// already known; the totals summed in the order GetNbMolesGazTotal and GetNbMolesLiquideTotal use.
void fractionsMolaires(const CReaction& r, const int* etats, std::vector<double>& fractions) {
    double gaz = 0.0;
    double liquide = 0.0;
    for (int i = 0; i < r.GetSize(); ++i) {
        if (etats[i] == kEtatGaz) gaz += r.GetAt(i)->GetNbMoles();
        if (etats[i] == kEtatLiquide) liquide += r.GetAt(i)->GetNbMoles();
    }
    // The inert species adds to the total of its phase but gets no fraction of its own, so the
    // fractions of that phase then add up to less than 1.
    if (r.GetFlagInerte() > 0) {
        const CEspeceReaction& inerte = r.GetEspeceInerte();
        const int etat = inerte.GetEtat(r.GetTemperature());
        if (etat == kEtatGaz) gaz += inerte.GetNbMoles();
        if (etat == kEtatLiquide) liquide += inerte.GetNbMoles();
    }
    fractions.resize(static_cast<std::size_t>(r.GetSize()));
    for (int i = 0; i < r.GetSize(); ++i) {
        const double total = etats[i] == kEtatGaz ? gaz : etats[i] == kEtatLiquide ? liquide : 0.0;
        // With 2 mol of gas A, 1 of gas B and 1 of inert gas, the fractions are 0.5 and 0.25. A
        // species that is neither gas nor liquid has a total of 0 and gets 1, as does a species of
        // an empty phase, which also avoids the division by zero.
        fractions[std::size_t(i)] = total == 0.0 ? 1.0 : r.GetAt(i)->GetNbMoles() / total;
    }
}

} // namespace

// A surface's x range by a count keeps its intervals, by a step its values.
int CEquilibre::intervallesX(int nombre) const {
    // Callers compute one point more than the intervals returned: 11 values set by a step give 10
    // intervals and 11 points, while a count of 11 gives 11 intervals and 12 points. The max keeps
    // an empty list of values at 0 instead of -1.
    return GetReseau3D().GetModeX() == CDataReseau3D::kModePas ? std::max(0, nombre - 1) : nombre;
}

// Made on the stack of a public command and passed by reference to the private methods. Its
// destructor shows the messages, so they come once at the end of the command and not at each point
// or curve.
struct CEquilibre::Commande {
    CCommandBudget budget{1};
    int points = 0;
    // The species' data for K(T), shared by every curve of the command.
    std::optional<CConstanteTables> tables;
    // K and the species' states at each T of the last grid of temperatures: a family's curves share it.
    double grilleDebut = kNaN;
    double grillePas = kNaN;
    // Start, step and number of intervals together identify the grid. The starting values match no
    // request, so the first curve against temperature fills it.
    int grilleN = -1;
    std::vector<double> grilleK;
    std::vector<double> grilleLnK;
    // Flat table with one row of species per temperature: species j at temperature i is at i *
    // nbEspeces + j.
    std::vector<int> grilleEtats;
    // What each extent search leaves to the next points.
    CSuiteEquilibre suite;
    // Each personal formula the command evaluated, and whether it was defined at one point at least.
    std::vector<std::pair<std::string, bool>> formules;
    // A stopped command shows the budget's message alone. Its formulas were tried on part of the
    // points, so nothing is said about those not yet defined.
    ~Commande() {
        if (budget.Stopped()) {
            ShowMessage(budget.Message(CompteFait(points, "point calculé", "points calculés")), MessageKind::error);
            return;
        }
        for (const auto& [formule, definie] : formules)
            if (!definie) ShowMessage(MessageFormuleIndefinie(formule), MessageKind::error);
    }
    // Formulas are told apart by their text, so the same one used on both axes or by several
    // curves has one entry and gives at most one message. Once defined at a point, it stays
    // counted as defined.
    void Evaluee(const std::string& formule, bool definie) {
        auto it = std::find_if(formules.begin(), formules.end(), [&](const auto& f) { return f.first == formule; });
        if (it == formules.end()) it = formules.insert(formules.end(), {formule, false});
        it->second = it->second || definie;
    }
};

// On a false return valeur is left as it was; it is overwritten only once the result is accepted.
bool CEquilibre::transformer(int transformation, const std::string& fonction, bool ordonnee, double& valeur,
                             Commande& commande) const {
    switch (transformation) {
    case 1300:
        if (valeur == 0.0) return false;
        valeur = 1.0 / valeur;
        return true;
    case 1500:
        // Written as a negation so that NaN, which compares false with 0, is refused along with
        // zero and negative values.
        if (!(valeur > 0.0)) return false;
        valeur = std::log(valeur);
        return true;
    case 1700: {
        // The user writes X for the abscissa, Y for the ordinate, and the constants R and T0.
        std::string texte, inconnu;
        if (!TraduireFormulePerso(fonction, RemplacementsFonctionEquilibre(ordonnee), texte, inconnu)) return false;
        // The reading is one pass over the text: its length stands for the steps.
        commande.budget.Spend(static_cast<std::int64_t>(texte.size()) + 1);
        // Leaves before the evaluation, so a point cut off by the budget is not recorded as one
        // where the formula is undefined.
        if (commande.budget.Stopped()) return false;
        CFormulaParser parser;
        int position = 0;
        std::string erreur;
        const double r = parser.Calculation(texte, valeur, position, erreur);
        const bool definie = FormuleDefinie(r, position, erreur);
        commande.Evaluee(fonction, definie);
        if (!definie) return false;
        valeur = r;
        return true;
    }
    default: return std::isfinite(valeur);
    }
}

// Has a Commande of its own, so its messages are shown before the caller gets the result.
int CEquilibre::CalculCourbe(const CRequeteCourbe& q) {
    Commande commande;
    return calculerCourbe(q, commande);
}

int CEquilibre::calculerCourbe(const CRequeteCourbe& q, Commande& commande) {
    std::vector<std::vector<double>> xs, ys;
    const int resultat = calculerCourbes(q, {q.rangY}, xs, ys, commande);
    // A failed curve must not leave the previous curve's points to be drawn in its place.
    m_travail1.clear();
    m_travail2.clear();
    if (resultat < 0) return resultat;
    // xs and ys hold their one entry only when the result is not negative: the early returns of
    // calculerCourbes come before these lists are sized.
    m_travail1 = std::move(xs[0]);
    m_travail2 = std::move(ys[0]);
    return resultat;
}

// The ranks share the abscissas and the equilibrium of each point: the amounts of six species take
// one search per point, not six. The lists of two ranks can still differ in length, because a
// point may be dropped for one rank and kept for another.
int CEquilibre::calculerCourbes(const CRequeteCourbe& q, const std::vector<int>& rangs,
                                std::vector<std::vector<double>>& xs, std::vector<std::vector<double>>& ys,
                                Commande& commande) {
    if (commande.budget.Stopped()) return -2;
    if (ExigeAvancement(q.codeY) && q.codeX != kAvancementEquilibre.code) return -3;
    int n = GetNbPoints();
    // Only the count comes from the surface settings. The bounds remain those of the request;
    // debut and fin are read because the call returns them together.
    if (q.mode == 2) {
        std::string nom;
        int id = 0, nombre = 0;
        double debut = 0, fin = 0;
        GetReseau3D().GetParametreX(nom, id, debut, fin, nombre);
        n = intervallesX(nombre);
    }
    const double pas = n > 0 ? (q.xMax - q.xMin) / n : 0.0;
    // The negated test refuses an empty or reversed range, a count of 0 and NaN bounds; the second
    // test refuses infinite ones. From 300 to 500 with n = 100 the step is 2, and 101 points
    // follow.
    if (!(pas > 0.0) || !std::isfinite(pas)) return -1;
    xs.assign(rangs.size(), {});
    ys.assign(rangs.size(), {});
    for (std::size_t k = 0; k < rangs.size(); ++k) {
        xs[k].reserve(std::size_t(n) + 1);
        ys[k].reserve(std::size_t(n) + 1);
    }
    // One step of the progress display stands for ten points, matching the NextEtape call in the
    // loop.
    SetNbEtapes(n / 10);
    // The sweep changes temperature, pressure, volume or amounts directly on the member. From here
    // on the loop is left by break or by its end, never by a return, so that the copy is put back
    // below.
    const CReaction sauvegarde = m_reaction;
    CReaction& r = m_reaction;
    // These quantities are read from the equilibrium state. The others depend on the temperature
    // or on the extent given as abscissa, so no search is made for them.
    const bool equilibre = q.codeY == 8 || q.codeY == 29 || q.codeY == 46 || q.codeY == 49 || q.codeY == 51;
    // A pointer into a species list replaced since (each curve restores the reaction from its copy) is bound
    // again; a command's curves never change the species themselves, only their amounts.
    if (!commande.tables || !commande.tables->Sert(r)) {
        commande.tables.emplace(r);
        // The grid was computed from the previous species' data, so it is dropped along with the
        // tables.
        commande.grilleN = -1;
    } else {
        commande.tables->Relie(r);
    }
    CConstanteTables& tables = *commande.tables;
    std::vector<int> etats;
    // States at the reaction's present temperature. They hold for the whole curve unless the
    // abscissa is the temperature, in which case each point replaces them.
    tables.Etats(r.GetTemperature(), etats);
    const std::size_t nbEspeces = etats.size();
    // The grid's values are kept from the curve that computed them; a new grid starts afresh.
    bool grilleConnue = false;
    if (q.codeX == 40) {
        // The doubles are compared exactly: curves of one family repeat the same bounds and count,
        // so they give the same bits. The size test also ties the grid to the number of species.
        grilleConnue = commande.grilleN == n && commande.grilleDebut == q.xMin && commande.grillePas == pas &&
                       commande.grilleEtats.size() == (std::size_t(n) + 1) * nbEspeces;
        if (!grilleConnue) {
            commande.grilleN = n;
            commande.grilleDebut = q.xMin;
            commande.grillePas = pas;
            // NaN marks a temperature whose K is not stored yet; such a row is computed even when
            // the grid is known.
            commande.grilleK.assign(std::size_t(n) + 1, kNaN);
            commande.grilleLnK.assign(std::size_t(n) + 1, kNaN);
            commande.grilleEtats.assign((std::size_t(n) + 1) * nbEspeces, 0);
        }
    }
    std::vector<double> fractions;
    // Most axes keep their values as they are: only a finite value is asked of them, without the call.
    const auto transforme = [&](int transformation, const std::string& fonction, bool ordonnee,
                                double& valeur) {
        if (transformation != 1300 && transformation != 1500 && transformation != 1700)
            return std::isfinite(valeur);
        return transformer(transformation, fonction, ordonnee, valeur, commande);
    };
    int trouves = 0;
    // The last extents found, the latest first.
    std::array<double, 4> derniers{};
    for (int i = 0; i <= n; ++i) {
        // Every point counts: the user can stop a long family or surface, and a stopped one is not shown.
        if (!commande.budget.Continue(commande.points)) break;
        ++commande.points;
        if (i > 0 && i % 10 == 0) NextEtape();
        // Computed from the index instead of by adding up steps: rounding errors do not build up,
        // and every curve meets the same temperatures, which the shared grid relies on.
        const double x0 = q.xMin + i * pas;
        switch (q.codeX) {
        case 0:
            r.SetVolume(x0);
            // A sweep of the volume is made at constant volume and one of the pressure at constant
            // pressure, whatever the study's own setting, which returns with the saved copy.
            r.SetPressionConstante(false);
            break;
        case 29:
            r.SetPression(x0);
            r.SetPressionConstante(true);
            break;
        case 40: {
            r.SetTemperature(x0);
            const auto ligne = std::size_t(i);
            int* etatsGrille = commande.grilleEtats.data() + ligne * nbEspeces;
            // K and the states depend on the temperature and not on the family's other parameters:
            // 20 curves of 101 temperatures compute 101 values of K instead of 2020.
            if (grilleConnue && !std::isnan(commande.grilleK[ligne])) {
                r.SetKEquilibre(commande.grilleK[ligne]);
                std::copy(etatsGrille, etatsGrille + nbEspeces, etats.begin());
            } else {
                commande.grilleK[ligne] = tables.K(r, x0, etats, &commande.grilleLnK[ligne]);
                std::copy(etats.begin(), etats.end(), etatsGrille);
            }
            // Done after either branch, so that the search works with this point's K and not with
            // the one of the previous temperature.
            commande.suite.SetLnK(commande.grilleK[ligne], commande.grilleLnK[ligne]);
            break;
        }
        case 8: {
            const auto* e = r.GetAt(q.rangX);
            // A range starting at 0 has no point there when the species is a reactant; a product
            // may start from nothing. This continue leaves the switch and goes to the next
            // abscissa.
            if (x0 == 0.0 && e && e->GetCoefficient() < 0.0) continue;
            r.SetQuantiteInitiale(q.rangX, x0);
            break;
        }
        // The extent is not a setting of the reaction: the quantities taken at an extent read it
        // from x further down.
        case 46: break;
        default: continue;
        }
        // One equilibrium serves every species of the point; the search starts from the curve through the
        // last extents found (up to four, a cubic): on a smooth curve the start then lies within the search's
        // tolerance and one Newton step ends it.
        if (equilibre) {
            // The weights extend a polynomial through equally spaced points by one step. Past
            // extents of 1, 8, 27 and 64 give 4*64 - 6*27 + 4*8 - 1 = 125, the next cube. With
            // fewer than two extents, no start is set here.
            if (trouves >= 4)
                r.SetAvancementDepart(4.0 * derniers[0] - 6.0 * derniers[1] + 4.0 * derniers[2] -
                                      derniers[3]);
            else if (trouves == 3)
                r.SetAvancementDepart(3.0 * derniers[0] - 3.0 * derniers[1] + derniers[2]);
            else if (trouves == 2)
                r.SetAvancementDepart(2.0 * derniers[0] - derniers[1]);
            if (r.CalculEquilibreEtats(etats.data(), &commande.suite) == 0) {
                // The count starts again after a point without equilibrium, so that no curve is
                // extended across the gap from extents found before it.
                trouves = 0;
                continue;
            }
            // Shifts the extents one place towards the end and drops the oldest. The copy runs
            // backwards because source and destination overlap.
            std::copy_backward(derniers.begin(), derniers.end() - 1, derniers.end());
            derniers[0] = r.GetAvancementEquilibre();
            ++trouves;
        }
        if (q.codeY == 49) fractionsMolaires(r, etats.data(), fractions);
        for (std::size_t k = 0; k < rangs.size(); ++k) {
            // Taken afresh for each rank, since the transformation below overwrites it. Inside
            // this loop, continue drops the point for one rank only.
            double x = x0;
            double y = 0.0;
            switch (q.codeY) {
            case 8: y = r.GetNbMoles(rangs[k]); break;
            case 29: y = r.GetPressionEquilibre(); break;
            case 46: y = r.GetAvancementEquilibre(); break;
            case 49:
                y = rangs[k] >= 0 && std::size_t(rangs[k]) < fractions.size() ? fractions[std::size_t(rangs[k])] : 0.0;
                break;
            case 51: {
                const double maximum = r.GetAvancementMax();
                // With no possible extent the yield is set to 0 instead of dividing by zero.
                y = maximum > 0.0 ? r.GetAvancementEquilibre() / maximum : 0.0;
                break;
            }
            case 43:
                y = r.GetQuotientAvancement(x);
                // The quotient can grow without bound as a reactant runs out; negative or huge
                // values are left out of the curve.
                if (y < 0.0 || y >= 1e100) continue;
                break;
            case 45: y = tables.K(r, r.GetTemperature(), etats); break;
            case 47:
            case 48:
                // The two codes give opposite values of one affinity, divided by 1000: an affinity
                // of 25000 gives -25 for code 47 and 25 for code 48. Results of 100000 or more in
                // size are dropped.
                y = (q.codeY == 47 ? -0.001 : 0.001) * r.GetAffinite(x);
                if (y <= -100000.0 || y >= 100000.0) continue;
                break;
            default: continue;
            }
            // y was computed from the untransformed x, so the order matters. A refusal on either
            // axis drops the pair, which keeps xs[k] and ys[k] the same length.
            if (!transforme(q.transformationX, q.fonctionX, false, x)) continue;
            if (!transforme(q.transformationY, q.fonctionY, true, y)) continue;
            xs[k].push_back(x);
            ys[k].push_back(y);
        }
    }
    m_reaction = sauvegarde;
    // A stopped sweep leaves partial lists behind; the -2 tells the callers to discard them.
    return commande.budget.Stopped() ? -2 : 1;
}

int CEquilibre::PlotGraphe(CDataGraphe& graphe) {
    // An owner of -1 marks a graph without axes settings yet: it receives the default axes and
    // title below, and the legend choice made for a first plot.
    const bool frais = graphe.m_proprietaireAxes == -1;
    std::vector<std::string> styles;
    const auto garderStyles = [&] {
        for (int i = 0; i < graphe.m_courbes.GetSize(); ++i)
            styles.push_back(FormatLegende(graphe.m_courbes[i].GetLegende(), "#"));
    };
    int rang = 0;
    const auto legende = [&](CDataCourbe& c, COLORREF couleur, int style, const std::string& nom) {
        auto& l = c.GetLegende();
        // The new curve of a given rank takes over the legend of the old curve of the same rank,
        // so styles survive a new plot. The defaults serve when there was none or its text cannot
        // be read.
        if (!(rang < static_cast<int>(styles.size()) && ParseLegende(l, styles[std::size_t(rang)], "#"))) {
            l.m_couleurTrait = couleur;
            l.m_natureTrait = style;
            l.m_epaisseurTrait = 1;
            l.SetNom(nom);
        }
        ++rang;
    };
    // A graph the plot did not go to keeps what it shows, a family as well as a single curve.
    if (!frais && !graphe.IsSimulationPending(GetID())) return 0;
    // The family's curves are already computed, so they are only copied to the graph. This branch
    // returns before the results lists are touched, and these still describe the last plot made
    // without a family.
    if (GetReseau().GetEtat() >= 1) {
        CDataReseau& reseau = GetReseau();
        graphe.m_proprietaireAxes = 0;
        graphe.SetTitre(GetNom());
        const CDataGraphe& g = *reseau.GetDataGraphe();
        graphe.SetTitreAxe(CDataAxe::kPrioriteEtude, 0,
                           titre(g.GetAxeX().m_grandeur, g.GetAxeX().m_transformation, g.GetAxeX().GetFonction()));
        graphe.SetTitreAxe(CDataAxe::kPrioriteEtude, 1,
                           titre(g.GetAxeY().m_grandeur, g.GetAxeY().m_transformation, g.GetAxeY().GetFonction()));
        // The legends must be collected before the curves that carry them are removed.
        garderStyles();
        graphe.m_courbes.RemoveAll();
        const std::vector<std::string> noms = LegendesReseau(reseau);
        for (int i = 0; i < reseau.GetNbCourbesCalculees(); ++i) {
            auto c = std::make_unique<CDataCourbe>();
            c->m_proprietaire = GetID();
            CLegende& l = c->GetLegende();
            if (!LegendeCourbeReseau(l, graphe, styles, i, noms[static_cast<std::size_t>(i)])) {
                l.m_couleurTrait = GetCouleurCourbe(i);
                l.m_natureTrait = 0;
                l.m_epaisseurTrait = 1;
            }
            for (int j = 0; j < reseau.GetNbPoints(i); ++j)
                c->AddPoint(0, reseau.GetAbscisse(i, j), reseau.GetOrdonnee(i, j));
            graphe.m_courbes.Add(std::move(c));
        }
        // A lone curve needs no legend. This is decided on the first plot only, so a later choice
        // by the user is kept.
        if (frais && graphe.m_courbes.GetSize() < 2) graphe.GetInfoGraphe().m_legendesAffichees = 0;
        return 0;
    }
    graphe.PrepareRedraw(false, false, GetID());
    if (frais) {
        graphe.m_proprietaireAxes = 0;
        graphe.SetTitre(GetNom());
        auto& x = graphe.GetAxeX();
        x.m_grandeur = 40;
        x.m_item = 0;
        x.m_transformation = 1000;
        x.SetFonction("");
        x.m_echelle.m_minimum = 300.0;
        x.m_echelle.m_maximum = 500.0;
        auto& y = graphe.GetAxeY();
        y.m_grandeur = 46;
        y.m_item = 0;
        y.m_transformation = 1000;
        y.SetFonction("");
        graphe.GetInfoGraphe().m_modeYY = 0;
    }
    const CDataAxe& ax = graphe.GetAxeX();
    CRequeteCourbe q;
    q.codeX = ax.m_grandeur;
    q.rangX = ax.m_item;
    q.transformationX = ax.m_transformation;
    q.fonctionX = ax.GetFonction();
    q.xMin = ax.m_echelle.m_minimum;
    q.xMax = ax.m_echelle.m_maximum;
    m_titreX = titre(q.codeX, q.transformationX, q.fonctionX);
    graphe.SetTitreAxe(CDataAxe::kPrioriteProvisoire, 0, m_titreX);
    garderStyles();
    graphe.RemoveCourbesSimulation(GetID(), false);
    graphe.m_courbes.RemoveAll();
    m_nomsCourbes.clear();
    m_textesY.clear();
    // The points gathered below are formatted by GetTextesY when asked for; if no curve is drawn,
    // it returns an empty list.
    m_textesAFormer = true;
    m_pointsCourbes.clear();
    m_titresCourbes.clear();
    // Shared by the curves of both vertical axes, so a temperature grid is computed once for all
    // of them.
    Commande commande;
    const auto calculer = [&](CDataCourbe& c, int axe, const CDataAxe& a, int rangY, const std::string& titreColonne) {
        CRequeteCourbe r = q;
        r.codeY = a.m_grandeur;
        r.rangY = rangY;
        r.transformationY = a.m_transformation;
        r.fonctionY = a.GetFonction();
        c.m_proprietaire = GetID();
        c.m_axeVertical = axe;
        InitProgression(1);
        // The result is not needed: after a failure the work arrays are empty, and the curve is
        // added without points. m_pointsCourbes and m_titresCourbes thus keep one entry per curve.
        calculerCourbe(r, commande);
        EndProgression();
        std::vector<std::pair<double, double>> points;
        for (std::size_t j = 0; j < m_travail1.size(); ++j) {
            c.AddPoint(0, m_travail1[j], m_travail2[j]);
            points.emplace_back(m_travail1[j], m_travail2[j]);
        }
        m_pointsCourbes.push_back(std::move(points));
        m_titresCourbes.push_back(titreColonne);
    };
    const int axes = graphe.GetInfoGraphe().m_modeYY == 2 ? 2 : 1;
    for (int axe = 1; axe <= axes; ++axe) {
        const CDataAxe a = graphe.GetAxes()[axe];
        // A stored graph may pair such a quantity with another abscissa: nothing is drawn rather than a
        // meaningless curve.
        if (ExigeAvancement(a.m_grandeur) && q.codeX != kAvancementEquilibre.code) {
            ShowMessage(MessageExigeAvancement(a.m_grandeur), MessageKind::warning);
            continue;
        }
        // Amounts and mole fractions give one curve per species chosen on the axis; any other
        // quantity gives a single curve.
        if (a.m_grandeur == 8 || a.m_grandeur == 49) {
            const bool quantite = a.m_grandeur == 8;
            graphe.SetTitreAxe(CDataAxe::kPrioriteProvisoire, axe, quantite ? "Quantité de matière" : "Fractions molaires");
            m_titreY = quantite ? "n" : "x";
            for (int i = 0; i < m_reaction.GetSize(); ++i) {
                if (!a.IsInListeCourbes(i)) continue;
                const std::string formule = m_reaction.GetAt(i)->GetFormuleEtat(false);
                m_nomsCourbes.push_back(formule);
                auto c = std::make_unique<CDataCourbe>();
                legende(*c, GetCouleurCourbe(i), 0, formule);
                calculer(*c, axe, a, i, m_titreY + "(" + formule + ")");
                graphe.m_courbes.Add(std::move(c));
            }
        } else {
            graphe.SetTitreAxeAuto(CDataAxe::kPrioriteProvisoire, axe, "", "");
            auto c = std::make_unique<CDataCourbe>();
            const std::string nom = titre(a.m_grandeur, a.m_transformation, a.GetFonction());
            // The colour index is 2 for the first vertical axis and 12 for the second.
            legende(*c, GetCouleurCourbe(10 * (axe - 1) + 2), 0, nom);
            m_titreY = nom;
            calculer(*c, axe, a, a.m_item, nom);
            graphe.m_courbes.Add(std::move(c));
        }
    }
    if (frais && graphe.m_courbes.GetSize() < 2) graphe.GetInfoGraphe().m_legendesAffichees = 0;
    return 0;
}

void CEquilibre::GetListesReseau(std::vector<std::string>& grandeurs, std::vector<std::string>& parametres,
                                 std::vector<std::string>& unites, std::vector<int>& codes,
                                 std::vector<double>& valeurs) const {
    grandeurs = {"Avancement à l'équilibre", "Rendement", "K°", "Produit réactionnel", "Affinité chimique",
                 "Enthalpie libre de réaction", "Pression à l'équilibre"};
    const CReaction& r = m_reaction;
    for (int i = 0; i < r.GetSize(); ++i)
        grandeurs.push_back("n(" + r.GetAt(i)->GetFormuleEtat(false) + ")équilibre");
    for (int i = 0; i < r.GetSize(); ++i)
        grandeurs.push_back("x(" + r.GetAt(i)->GetFormuleEtat(false) + ")équilibre");
    // The position in these lists is the id that SetParametre takes, so the two must change
    // together. With three species, ids 0 to 2 are the conditions, 3 to 5 the initial amounts and
    // 6 the inert amount, listed only when there is an inert species.
    parametres = {"Température", "Pression", "Volume"};
    unites = {"K", "bar", "L"};
    codes = {40, 29, 0};
    valeurs = {r.GetTemperature(), r.GetPression(), r.GetVolume()};
    for (int i = 0; i < r.GetSize(); ++i) {
        parametres.push_back("n(" + r.GetAt(i)->GetFormuleEtat(false) + ")initial");
        unites.push_back("mole");
        codes.push_back(8);
        valeurs.push_back(r.GetAt(i)->GetQuantiteInitiale());
    }
    if (r.GetFlagInerte() > 0) {
        parametres.push_back("n(" + r.GetEspeceInerte().GetFormuleEtat(false) + ")initial");
        unites.push_back("mole");
        codes.push_back(8);
        valeurs.push_back(r.GetEspeceInerte().GetNbMoles());
    }
}

// An id outside the list is ignored, including the inert one when no inert species is set.
void CEquilibre::SetParametre(int id, double valeur) {
    CReaction& r = m_reaction;
    const int n = r.GetSize();
    if (id == 0) {
        r.SetTemperature(valeur);
        // Called for its effect on the reaction, whose K has to follow the new temperature; the
        // returned value is not used.
        r.GetKTables(valeur, true);
    } else if (id == 1) {
        r.SetPression(valeur);
    } else if (id == 2) {
        r.SetVolume(valeur);
    } else if (id >= 3 && id < 3 + n) {
        r.SetQuantiteInitiale(id - 3, valeur);
    } else if (id == 3 + n && r.GetFlagInerte() > 0) {
        // The inert amount does not change with the reaction, so its current amount, its initial
        // amount and the reaction's own figure are given the same value.
        r.GetEspeceInerte().SetNbMoles(valeur);
        r.GetEspeceInerte().SetQuantiteInitiale(valeur);
        r.SetNbMolesGazInerte(valeur);
    }
}

namespace {

// Setting a family's or a surface's base values back recomputes K by another path, a few units in the last place
// away: a study whose own values are the base (to the bit) is kept as it was, so that its stored numbers do not move.
std::optional<CReaction> ReactionARendre(const CEquilibre& e, const std::vector<double>& base) {
    std::vector<std::string> grandeurs, parametres, unites;
    std::vector<int> codes;
    std::vector<double> propres;
    e.GetListesReseau(grandeurs, parametres, unites, codes, propres);
    // The vectors must agree in length as well as in values. Otherwise no copy is returned, and
    // the caller goes back to the base values alone.
    return base == propres ? std::optional(e.GetReaction()) : std::nullopt;
}

} // namespace

int CEquilibre::CalculReseau() {
    CDataReseau& reseau = GetReseau();
    // Taken before the first call of restaurer, which already changes the reaction.
    const std::optional<CReaction> avant = ReactionARendre(*this, reseau.GetValeurs());
    // Used twice: first to start from the family's base values, then to undo the parameters of the
    // last curve. The saved reaction, if there is one, has the last word.
    const auto restaurer = [&] {
        for (int i = 0; i < reseau.GetNbValeurs(); ++i)
            SetParametre(i, reseau.GetValeurAt(i));
        if (avant) m_reaction = *avant;
    };
    restaurer();
    const CDataGraphe& g = *reseau.GetDataGraphe();
    CRequeteCourbe q;
    q.codeX = g.GetAxeX().m_grandeur;
    q.rangX = g.GetAxeX().m_item;
    q.transformationX = g.GetAxeX().m_transformation;
    q.fonctionX = g.GetAxeX().GetFonction();
    q.xMin = g.GetAxeX().m_echelle.m_minimum;
    q.xMax = g.GetAxeX().m_echelle.m_maximum;
    q.codeY = g.GetAxeY().m_grandeur;
    q.transformationY = g.GetAxeY().m_transformation;
    q.fonctionY = g.GetAxeY().GetFonction();
    q.mode = 1;
    std::vector<int> especes;
    const bool parEspece = q.codeY == 8 || q.codeY == 49;
    if (parEspece) {
        for (int i = 0; i < m_reaction.GetSize(); ++i)
            if (g.GetAxeY().IsInListeCourbes(i)) especes.push_back(i);
    } else {
        especes.push_back(g.GetAxeY().m_item);
    }
    const int m = static_cast<int>(especes.size());
    const int nb = reseau.GetNbCourbes();
    Commande commande;
    // Done before the check below, so that a refused family does not leave the earlier curves in
    // place.
    reseau.RemoveAllCourbes();
    if (ExigeAvancement(q.codeY) && q.codeX != kAvancementEquilibre.code) {
        ShowMessage(MessageExigeAvancement(q.codeY), MessageKind::warning);
        m_interrompu = false;
        return 0;
    }
    InitProgression(m * nb);
    const bool tableau = reseau.GetMode() == 3;
    // FormatNombre(v, 0, 3) of every value, written straight into the list.
    const auto ecrireListe = [](const std::vector<double>& valeurs, std::string& texte) {
        texte.clear();
        texte.reserve(valeurs.size() * 12);
        for (std::size_t j = 0; j < valeurs.size(); ++j) {
            if (j > 0) texte += ':';
            AjouteNombre(texte, valeurs[j], 3);
        }
    };
    // The abscissas whose text xs holds now. Both start empty, so a first curve without points
    // correctly finds its empty text.
    std::vector<double> abscissesEcrites;
    std::string xs, ys, texte;
    for (int c = 0; c < nb; ++c) {
        if (c > 0) NextPasse();
        double p = reseau.GetDebut();
        // In table mode row c sets all the parameters for its curve; otherwise only the chosen
        // parameter moves and the others keep their base values.
        if (tableau) {
            for (int i = 0; i < reseau.GetNbValeurs(); ++i)
                SetParametre(i, reseau.GetValeurTableau(c, i));
        } else {
            // Evenly spaced with both ends included: 5 curves from 1 to 5 take 1, 2, 3, 4 and 5. A
            // single curve stays at the start, which avoids dividing by nb - 1 = 0.
            if (nb > 1) p = reseau.GetDebut() + c * (reseau.GetFin() - reseau.GetDebut()) / (nb - 1);
            SetParametre(reseau.GetIdParametre(), p);
        }
        const std::string texteP = tableau ? "0" : FormatNombre(p, 0, 3);
        std::vector<std::vector<double>> abscisses, ordonnees;
        // A failed curve is still added, without points, so that the family keeps its m * nb
        // entries in order. Once the budget has stopped, the remaining calls return at once.
        if (calculerCourbes(q, especes, abscisses, ordonnees, commande) < 0) {
            abscisses.assign(especes.size(), {});
            ordonnees.assign(especes.size(), {});
        }
        for (std::size_t k = 0; k < especes.size(); ++k) {
            // Curves of the same abscissas share their text.
            if (abscisses[k] != abscissesEcrites) {
                ecrireListe(abscisses[k], xs);
                abscissesEcrites = abscisses[k];
            }
            ecrireListe(ordonnees[k], ys);
            const std::string nom = parEspece ? m_reaction.GetAt(especes[k])->GetFormuleEtat(false) : std::string();
            texte.clear();
            texte.reserve(nom.size() + texteP.size() + xs.size() + ys.size() + 3);
            // Four fields separated by "#": name, parameter value, abscissas and ordinates, the
            // last two with ":" between numbers. The name is empty for a quantity not taken by
            // species, so the text then begins with "#".
            texte.append(nom).append(1, '#').append(texteP).append(1, '#').append(xs).append(1, '#').append(ys);
            reseau.AddCourbe(texte);
            NextPasse();
        }
    }
    EndProgression();
    restaurer();
    m_interrompu = commande.budget.Stopped();
    return m * nb;
}

int CEquilibre::CalculLigneSurface(int indexZ, int transformation, const std::string& fonction, int indexX,
                                   double debut, double fin, int mode) {
    Commande commande;
    return calculLigneSurface(indexZ, transformation, fonction, indexX, debut, fin, mode, commande);
}

int CEquilibre::calculLigneSurface(int indexZ, int transformation, const std::string& fonction, int indexX,
                                   double debut, double fin, int mode, Commande& commande) {
    CRequeteCourbe q;
    // The quantity index and species rank as the surface dialog stores them.
    // The surface dialog stores the quantity as its index in the table of ordinates.
    const int nbZ = static_cast<int>(std::size(kOrdonneesEquilibre));
    // An index outside the table gives -1, which no ordinate case handles, so the line has no
    // points.
    q.codeY = indexZ >= 0 && indexZ < nbZ ? kOrdonneesEquilibre[indexZ].code : -1;
    q.rangY = GetReseau3D().GetCode2() >= 0 ? GetReseau3D().GetCode2() : 0;
    q.transformationY = transformation;
    q.fonctionY = fonction;
    const int n = m_reaction.GetSize();
    // Ids 0 to 2 and the initial amounts follow SetParametre: with three species, 4 is the species
    // of rank 1. Id 3 + n differs, meaning the extent here and not the inert amount.
    if (indexX == 0)
        q.codeX = 40;
    else if (indexX == 1)
        q.codeX = 29;
    else if (indexX == 2)
        q.codeX = 0;
    else if (indexX >= 3 && indexX < 3 + n) {
        q.codeX = 8;
        q.rangX = indexX - 3;
    } else
        q.codeX = 46;
    q.transformationX = 1000;
    q.xMin = debut;
    q.xMax = fin;
    q.mode = mode;
    return calculerCourbe(q, commande);
}

int CEquilibre::CalculSurface() {
    CDataReseau3D& s = GetReseau3D();
    std::string nomX, nomY;
    int idX = 0, nombreX = 0, idY = 0;
    double debutX = 0, finX = 0, debutY = 0, finY = 0, pasY = 0;
    s.GetParametreX(nomX, idX, debutX, finX, nombreX);
    s.GetParametreY(nomY, idY, debutY, finY, pasY);
    const std::optional<CReaction> avant = ReactionARendre(*this, s.GetListeValeurs());
    const auto restaurer = [&] {
        for (int i = 0; i < static_cast<int>(s.GetListeValeurs().size()); ++i)
            SetParametre(i, s.GetValeurAt(i));
        if (avant) m_reaction = *avant;
    };
    const int codeZ = s.GetCode1() >= 0 && s.GetCode1() < static_cast<int>(std::size(kOrdonneesEquilibre))
                          ? kOrdonneesEquilibre[s.GetCode1()].code
                          : -1;
    if (ExigeAvancement(codeZ) && idX != 3 + m_reaction.GetSize()) {
        ShowMessage(MessageExigeAvancement(codeZ), MessageKind::warning);
        m_interrompu = false;
        return 0;
    }
    restaurer();
    const int nbY = std::max(1, s.GetNbValeursY());
    // Several columns need a step that leads from the start towards the end: from 1 to 5, a step
    // of 1 qualifies, while -1 or 0 leaves one column at debutY.
    const int colonnes = (finY - debutY) * pasY > 0.0 ? nbY : 1;
    nombreX = intervallesX(nombreX);
    const int lignes = std::max(0, nombreX) + 1;
    matrice valeurs(lignes, colonnes);
    const double pasX = nombreX > 0 ? (finX - debutX) / nombreX : 0.0;
    InitProgression(colonnes);
    Commande commande;
    for (int j = 0; j < colonnes; ++j) {
        if (j > 0) NextPasse();
        SetParametre(idY, debutY + j * pasY);
        for (int i = 0; i < lignes; ++i)
            valeurs.GetElement(i, j) = kNaN;
        // Mode 2 makes the line take its count from the same settings as nombreX, so its step
        // equals pasX. A failed line leaves its column at NaN.
        if (calculLigneSurface(s.GetCode1(), s.GetCode3(), s.GetFonction(), idX, debutX, finX, 2, commande) < 0)
            continue;
        // Points are placed by their abscissa: a skipped point leaves its cell empty.
        for (std::size_t k = 0; k < m_travail1.size(); ++k) {
            // Rounding to the nearest row absorbs the last-digit errors of the abscissa: from 300
            // by steps of 2, 304 falls in row 2. The abscissa was requested without
            // transformation, so it can be compared with debutX directly.
            const int i = pasX != 0.0 ? static_cast<int>(std::lround((m_travail1[k] - debutX) / pasX)) : 0;
            if (i >= 0 && i < lignes) valeurs.GetElement(i, j) = m_travail2[k];
        }
    }
    s.GetValeurs() = std::move(valeurs);
    EndProgression();
    restaurer();
    m_interrompu = commande.budget.Stopped();
    return colonnes;
}

void CEquilibre::GetTableauResultats(std::vector<std::string>& titres, matrice& valeurs) const {
    titres.clear();
    std::vector<double> xs;
    for (const auto& courbe : m_pointsCourbes)
        for (const auto& [x, y] : courbe) {
            // Curves may hold nearly equal abscissas that should share a row. The tolerance is
            // 1e-12 up to a size of 1 and relative beyond, so 5e-10 at 500.
            bool present = false;
            for (double v : xs)
                if (std::fabs(v - x) <= 1e-12 * std::max(1.0, std::fabs(x))) present = true;
            if (!present) xs.push_back(x);
        }
    std::sort(xs.begin(), xs.end());
    const int k = static_cast<int>(m_nomsCourbes.size());
    const int colonnes = static_cast<int>(m_pointsCourbes.size());
    titres.push_back(m_titreX);
    if (m_titresCourbes.size() == m_pointsCourbes.size()) {
        titres.insert(titres.end(), m_titresCourbes.begin(), m_titresCourbes.end());
    } else if (k == 0) {
        titres.push_back(m_titreY);
    } else {
        for (const auto& nom : m_nomsCourbes)
            titres.push_back(m_titreY + "(" + nom + ")");
    }
    // Column 0 holds the abscissas, so curve c goes to column c + 1.
    valeurs = matrice(static_cast<int>(xs.size()), colonnes + 1);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        valeurs.GetElement(int(i), 0) = xs[i];
        for (int c = 0; c < colonnes; ++c) {
            // Stays NaN if the curve has no point at this abscissa; if several fall within the
            // tolerance, the last one is taken.
            double v = kNaN;
            for (const auto& [x, y] : m_pointsCourbes[std::size_t(c)])
                if (std::fabs(x - xs[i]) <= 1e-12 * std::max(1.0, std::fabs(x))) v = y;
            valeurs.GetElement(int(i), c + 1) = v;
        }
    }
}

// The parser knows one variable, X, so on the ordinate the user's Y is renamed to it. The
// constants carry parentheses so that they remain single operands: Y/(R*T0) becomes
// X/((8.314)*(298)).
std::vector<std::pair<std::string, std::string>> RemplacementsFonctionEquilibre(bool ordonnee) {
    return {{ordonnee ? "Y" : "X", "X"}, {"R", "(8.314)"}, {"T0", "(298)"}};
}
