/*
 * Turns the tables computed by CBinaire into what the graph shows: either the phase diagram or a
 * set of cooling curves. Calcule fills m_courbe1 and m_courbe2, then calls
 * CalculeCourbesRefroidissement, which reads them through GetBornes and InterpoleCourbe and stores
 * the break points in m_courbesRefroidissement. PlotGraphe later reads these tables to set the
 * axes and add the curves, so it must come after the calculation. A flag shared by all CBinaire
 * objects remembers which kind of plot was made last, so that curve styles are carried over only
 * between plots of cooling curves.
 */
#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/numeric/NumericHelpers.h"
#include "core/studies/thermo/binary/Binaire.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace {
// Must equal the offset used when the curves were computed: those tables already hold °C, while
// m_tA, m_tB, m_tAz and the compound tables are in K.
constexpr double kZeroCelsius = 273.0;
// Degrees of fall per unit of the time axis. Two phases cool more slowly than one, so the slope
// breaks at each phase boundary.
constexpr double kVitesseUnePhase = 3.0;
constexpr double kVitesseDeuxPhases = 1.5;
constexpr double kDureePalier = 30.0;
constexpr double kEcartCourbes = 50.0;
// The longest ordinary path has five breaks: start, liquidus, the two ends of a plateau, end. A
// row of the cooling table holds five times, then the five temperatures.
constexpr int kMaxPoints = 5;

std::atomic<bool> g_dernierTraceRefroidissement{false};

bool egaux(double a, double b) { return std::fabs(a - b) < 1e-6; }
} // namespace

bool CBinaire::DernierTraceRefroidissement() { return g_dernierTraceRefroidissement; }

// Gives the vertical range with a margin of 20 % on each side: curves between 80 and 110 give 74
// to 116. The cooling table affects only tmax, so the vertical range can be asked for before that
// table is filled.
void CBinaire::GetBornes(double& xmin, double& xmax, double& ymin, double& ymax, double& tmin,
                         double& tmax) const {
    xmin = 0.0;
    xmax = 1.0;
    if (m_courbe1.GetNbColonnes() == 2 && m_courbe1.GetNbLignes() >= 1) {
        // Reversed limits, so that the first value read replaces both.
        ymin = 1e10;
        ymax = -1e10;
        for (const auto* c : {&m_courbe1, &m_courbe2})
            if (c->GetNbColonnes() >= 2)
                for (int i = 0; i < c->GetNbLignes(); ++i)
                    UpdateMinMax(c->GetElement(i, 1), ymin, ymax);
        const double d = (ymax - ymin) * 0.2;
        ymin -= d;
        ymax += d;
    } else {
        ymin = 0.0;
        ymax = 10.0;
    }
    tmin = 0.0;
    tmax = 0.0;
    // Unused places hold -1 and cannot raise a maximum that starts at 0.
    if (m_modeCourbesRefroidissement != 0 && m_courbesRefroidissement.GetNbColonnes() >= kMaxPoints)
        for (int r = 0; r < m_courbesRefroidissement.GetNbLignes(); ++r)
            for (int k = 0; k < kMaxPoints; ++k)
                tmax = std::max(tmax, m_courbesRefroidissement.GetElement(r, k));
    // Done after the margin, which would otherwise move the lower limit away from 0, where each
    // partial pressure ends.
    if (m_pressionsPartielles > 0) ymin = 0.0;
}

// Ordinate of the curve at abscissa s, in the displayed unit. The rows must be in increasing
// abscissa, since the search stops at the first row beyond s and interpolates from the row before
// it. Returns 0 when s lies outside the rows or the table has fewer than two columns.
double CBinaire::InterpoleCourbe(double s, const matrice& courbe) {
    if (courbe.GetNbColonnes() < 2) return 0.0;
    for (int i = 0; i < courbe.GetNbLignes(); ++i) {
        const double x = courbe.GetElement(i, 0);
        if (std::fabs(x - s) < 1e-6) return courbe.GetElement(i, 1);
        if (x - s > 1e-6) {
            if (i == 0) return 0.0;
            return InterpolateLinear(s, courbe.GetElement(i - 1, 0), courbe.GetElement(i - 1, 1), x,
                                     courbe.GetElement(i, 1));
        }
    }
    return 0.0;
}

// Builds one row per requested composition: a list of break temperatures and the speed between
// them, turned into times. A pure component melting at 80 °C, in a range of 20 to 110, gives
// temperatures 110, 80, 80, 20 and times 0, 10, 40, 60 for the first row.
void CBinaire::CalculeCourbesRefroidissement() {
    const int nb = static_cast<int>(m_compositionsRefroidissement.size());
    matrice courbes(nb, 2 * kMaxPoints);
    // A negative time marks an unused place, and a negative first time marks a row without a
    // curve; PlotGraphe tests for both.
    for (int r = 0; r < nb; ++r)
        for (int c = 0; c < 2 * kMaxPoints; ++c)
            courbes.GetElement(r, c) = -1.0;
    double xmin, xmax, ymin, ymax, tmin, tmax;
    // Only ymin and ymax are used here: every curve starts at the top of the diagram and ends at
    // its bottom.
    GetBornes(xmin, xmax, ymin, ymax, tmin, tmax);
    const int k = m_typeBinaire;
    for (int r = 0; r < nb; ++r) {
        const double s = ParseNombre(m_compositionsRefroidissement[std::size_t(r)]);
        // Pressures are no temperatures: an isothermal diagram has no cooling curve, nor has a composition
        // outside the diagram.
        if (m_typeIso != 0 || !(s >= -1e-6 && s <= 1.0 + 1e-6)) continue;
        // vitesses[p] is the speed from break p to break p + 1, so the two lists must grow
        // together.
        std::vector<double> temperatures{ymax}, vitesses{kVitesseUnePhase};
        // A plateau is the same temperature twice with speed 0 between, then one-phase cooling.
        const auto palier = [&](double t) {
            temperatures.insert(temperatures.end(), {t, t});
            vitesses.insert(vitesses.end(), {0.0, kVitesseUnePhase});
        };
        bool special = false;
        if (egaux(s, 0.0)) {
            palier(m_tA - kZeroCelsius);
            special = true;
        } else if (egaux(s, 1.0)) {
            palier(m_tB - kZeroCelsius);
            special = true;
        }
        // s is in the displayed unit, so the stored mole fractions go through VersUnite before
        // they are compared.
        if ((k == 2 || k == 3 || k == 12 || k == 13) && egaux(s, VersUnite(m_xAz))) {
            palier(m_tAz - kZeroCelsius);
            special = true;
        }
        const int n = static_cast<int>(m_formulesComposes.size());
        // n compounds cut the diagram into n + 1 intervals, each with its own eutectic.
        const bool composes = k == 15 && n >= 1 && m_composes.GetNbLignes() >= n && m_eutectiques.GetNbLignes() >= n + 1;
        if (composes) {
            for (int i = 0; i < n; ++i)
                if (egaux(s, VersUnite(m_composes.GetElement(i, 0)))) {
                    palier(m_composes.GetElement(i, 1) - kZeroCelsius);
                    special = true;
                }
            for (int i = 0; i <= n; ++i)
                if (egaux(s, VersUnite(m_eutectiques.GetElement(i, 0)))) {
                    palier(m_eutectiques.GetElement(i, 1) - kZeroCelsius);
                    special = true;
                }
        }
        if (!special) {
            if (k == 0 || k == 1 || k == 2 || k == 10 || k == 11 || k == 12) {
                // On cooling, the mixture meets the second curve first, where the other phase has
                // composition s, then the first curve, where the change ends. With 115 at the top,
                // 100 and 91 on the curves and 76 at the bottom, the three stretches last 5, 6 and
                // 5.
                temperatures.insert(temperatures.end(), {InterpoleCourbe(s, m_courbe2), InterpoleCourbe(s, m_courbe1)});
                vitesses.insert(vitesses.end(), {kVitesseDeuxPhases, kVitesseUnePhase});
            } else if (k == 3 || k == 13 || composes) {
                double plateau = m_tAz - kZeroCelsius;
                if (composes) {
                    // The interval number is also the row of its eutectic. With compounds at 0.3
                    // and 0.6, s = 0.5 gives 1 and s = 0.7 gives 2; below 0.3 it stays 0.
                    int segment = 0;
                    if (s > VersUnite(m_composes.GetElement(n - 1, 0)))
                        segment = n;
                    else
                        for (int i = 1; i < n; ++i)
                            if (VersUnite(m_composes.GetElement(i - 1, 0)) < s && s < VersUnite(m_composes.GetElement(i, 0)))
                                segment = i;
                    plateau = m_eutectiques.GetElement(segment, 1) - kZeroCelsius;
                }
                temperatures.push_back(InterpoleCourbe(s, m_courbe1));
                vitesses.push_back(kVitesseDeuxPhases);
                palier(plateau);
            }
        }
        temperatures.push_back(ymin);
        // Keeps the lists the same length; no stretch starts at the last break, so this speed is
        // not read.
        vitesses.push_back(-1.0);
        // A composition on several invariant points would give more breaks than a row holds.
        const int points = std::min(static_cast<int>(temperatures.size()), kMaxPoints);
        // Shifts each curve by 50 along the time axis so that they don't overlap: the third starts
        // at 100.
        double t = kEcartCourbes * r;
        for (int p = 0; p < points; ++p) {
            if (p > 0) {
                const double v = vitesses[std::size_t(p - 1)];
                t += v > 0.0 ? std::fabs(temperatures[std::size_t(p)] - temperatures[std::size_t(p - 1)]) / v
                             : kDureePalier;
            }
            courbes.GetElement(r, p) = t;
            courbes.GetElement(r, kMaxPoints + p) = temperatures[std::size_t(p)];
        }
    }
    m_courbesRefroidissement = std::move(courbes);
}

// True when a user outside kModeProf has something to find: a hidden diagram, hidden cooling
// curves, or domain labels in modes 1 to 3.
bool CBinaire::MasqueGrapheEleve() const {
    const int libelles = GetLibelleDomaines();
    return GetUserMode() != kModeProf &&
           (IsDiagrammeCache() || IsCourbesRefroidissementCache() || (libelles >= 1 && libelles <= 3));
}

void CBinaire::ConstructionEleve(CConstruction& construction) const {
    if (IsLisible()) return;
    // The tie line ends on the hidden curves: both ends go to the system point.
    for (int i = 0; i < construction.m_nbMoments; ++i) {
        double x = 0, t = 0, x1 = 0, x2 = 0;
        if (construction.GetMoment(i, x, t, x1, x2)) construction.SetMoment(i, x, t, x, x);
    }
}

int CBinaire::PlotGraphe(CDataGraphe& graphe) {
    // Must be read before m_proprietaireAxes is set to 0 below. That assignment makes the next
    // call count as a redrawing, which keeps scales and constructions.
    const bool nouveau = graphe.m_proprietaireAxes < 0;
    const bool refroidissement = m_modeCourbesRefroidissement != 0;
    double xmin, xmax, ymin, ymax, tmin, tmax;
    GetBornes(xmin, xmax, ymin, ymax, tmin, tmax);
    // Every exit goes through here, so the flag follows the mode even when nothing is redrawn.
    const auto fin = [&] {
        g_dernierTraceRefroidissement = refroidissement;
        return 0;
    };
    if (!nouveau && !graphe.IsSimulationPending(GetID())) return fin();
    graphe.PrepareRedraw(false, false, GetID());
    graphe.m_proprietaireAxes = 0;
    graphe.SetTitre(GetNom());
    auto& ax = graphe.GetAxeX();
    auto& ay = graphe.GetAxeY();
    ax.m_labels.RemoveAll();
    const auto axe = [](CDataAxe& a, const std::string& titre, int grandeur) {
        a.SetTitre(CDataAxe::kPrioriteEtude, titre);
        a.m_grandeur = grandeur;
        a.m_transformation = -1;
        a.SetFonction("");
    };
    // A redrawing of the same plot (after the graph's own dialogs) keeps the scales the user chose.
    const auto imposer = [nouveau](CDataAxe& a, double mini, double maxi, int dec) {
        if (!nouveau) return;
        a.m_echelle.m_mode = CEchelle::kImposee;
        a.m_echelle.m_minimum = mini;
        a.m_echelle.m_maximum = maxi;
        a.m_echelle.m_decade = dec;
    };
    const std::string fraction = m_uniteAbscisse == 1 ? "to" : "x";
    if (refroidissement) {
        axe(ax, "temps", 27);
        axe(ay, "T (°C)", 40);
        graphe.GetInfoGraphe().m_legendesAffichees = 1;
        imposer(ax, tmin, tmax, CEchelle::Decade(tmax));
        imposer(ay, ymin, ymax, CEchelle::Decade(ymax));
        graphe.GetInfoGraphe().m_modeYY = 0;
    } else {
        axe(ax, fraction + "(" + m_formuleB + ")", 1);
        ax.m_labels.Add(std::make_unique<CLabel>(0.0, 0.0, "A : " + m_formuleA));
        ax.m_labels.Add(std::make_unique<CLabel>(1.0, 0.0, "B : " + m_formuleB));
        if (m_typeBinaire == kComposesDefinis) {
            const int n = static_cast<int>(m_formulesComposes.size());
            for (int i = 0; i < n && i < m_composes.GetNbLignes(); ++i) {
                std::string texte = "C";
                if (n > 1) texte += FormatEntier(i + 1);
                if (GetLibelleDomaines() == 0) texte += ":" + m_formulesComposes[std::size_t(i)];
                ax.m_labels.Add(std::make_unique<CLabel>(VersUnite(m_composes.GetElement(i, 0)), 0.0, texte));
            }
        }
        const std::string titreY = m_typeIso == 0 ? "T (°C)" : "p";
        axe(ay, titreY, 40);
        graphe.GetInfoGraphe().m_legendesAffichees = -1;
        imposer(ax, 0.0, 1.0, 0);
        imposer(ay, ymin, ymax, CEchelle::Decade(ymax));
        graphe.GetInfoGraphe().m_modeYY = 1;
        auto& ayy = graphe.GetAxeYY();
        axe(ayy, titreY, 40);
        // Copied after the left axis is set, so both sides show the same scale.
        ayy.m_echelle = ay.m_echelle;
    }
    // The legends must be saved before the curves are removed.
    std::vector<std::string> styles;
    for (int i = 0; i < graphe.m_courbes.GetSize(); ++i)
        styles.push_back(FormatLegende(graphe.m_courbes[i].GetLegende(), "#"));
    graphe.m_courbes.RemoveAll();
    if (nouveau) graphe.GetConstruction().Reset();
    const bool eleve = GetUserMode() != kModeProf;
    if (refroidissement && !(eleve && IsCourbesRefroidissementCache())) {
        // Styles are matched by rank, which makes sense only if the previous plot also showed
        // cooling curves.
        const bool garder = g_dernierTraceRefroidissement;
        for (int r = 0; r < m_courbesRefroidissement.GetNbLignes(); ++r) {
            const std::string composition = r < static_cast<int>(m_compositionsRefroidissement.size())
                                                ? m_compositionsRefroidissement[std::size_t(r)]
                                                : std::string();
            auto c = std::make_unique<CDataCourbe>();
            c->m_proprietaire = GetID();
            auto& l = c->GetLegende();
            if (!(garder && r < static_cast<int>(styles.size()) && ParseLegende(l, styles[std::size_t(r)], "#"))) {
                l.m_natureTrait = 0;
                l.m_couleurTrait = GetCouleurCourbe(r);
                l.SetNom(fraction + " = " + composition);
            }
            // An empty curve is still added, so that curve r keeps matching composition r and its
            // style.
            if (m_courbesRefroidissement.GetElement(r, 0) < 0.0) {
                graphe.m_courbes.Add(std::move(c));
                continue;
            }
            for (int p = 0; p < kMaxPoints; ++p) {
                const double t = m_courbesRefroidissement.GetElement(r, p);
                if (p > 0 && t < 0.0) continue;
                c->AddPoint(0, t, m_courbesRefroidissement.GetElement(r, kMaxPoints + p));
            }
            // The label sits on the second break, the first change of slope. It is added only for
            // a new plot, since a redrawing doesn't reset the construction.
            if (nouveau)
                graphe.GetConstruction().AddLabel(m_courbesRefroidissement.GetElement(r, 1),
                                                  m_courbesRefroidissement.GetElement(r, kMaxPoints + 1),
                                                  "[" + composition + "]", true, 0, 0);
            graphe.m_courbes.Add(std::move(c));
        }
        return fin();
    }
    if (eleve && IsDiagrammeCache()) return fin();
    auto c = std::make_unique<CDataCourbe>();
    c->m_proprietaire = GetID();
    auto& l = c->GetLegende();
    if (!(!styles.empty() && ParseLegende(l, styles[0], "#"))) {
        l.m_natureTrait = 0;
        l.m_epaisseurTrait = 1;
        l.SetNom("");
    }
    // Points with the same segment number are joined; raising the number lifts the pen.
    int segment = 0;
    // Where the computation left compositions out (no temperature found), the two curves break: no line is
    // drawn across what was not solved. Row i of the second curve goes with row i of the first.
    const auto coupure = [&](int i) {
        // Rows are 0.01 apart in mole fraction, so 0.30 followed by 0.32 is a gap. The test goes
        // back to mole fraction because the steps are uneven in mass fraction.
        return i > 0 && i < m_courbe1.GetNbLignes() && m_courbe1.GetNbColonnes() >= 2 &&
               DepuisUnite(m_courbe1.GetElement(i, 0)) - DepuisUnite(m_courbe1.GetElement(i - 1, 0)) > 0.015;
    };
    const auto ajouter = [&](const matrice& m, bool coupee = false) {
        if (m.GetNbColonnes() < 2) return;
        for (int i = 0; i < m.GetNbLignes(); ++i) {
            if (coupee && coupure(i)) ++segment;
            c->AddPoint(segment, m.GetElement(i, 0), m.GetElement(i, 1));
        }
        ++segment;
    };
    if (m_courbe1.GetNbLignes() >= 2) ajouter(m_courbe1, true);
    if (m_courbe2.GetNbLignes() >= 2) ajouter(m_courbe2, true);
    if (m_segmentsInvariants.GetNbColonnes() >= 4)
        for (int i = 0; i < m_segmentsInvariants.GetNbLignes(); ++i) {
            const double y1 = m_segmentsInvariants.GetElement(i, 1);
            // An ordinate of -1 is the mark written for a compound's vertical line, whose foot
            // goes to the bottom of the plot.
            c->AddPoint(segment, m_segmentsInvariants.GetElement(i, 0), y1 == -1.0 ? ymin : y1);
            c->AddPoint(segment, m_segmentsInvariants.GetElement(i, 2), m_segmentsInvariants.GetElement(i, 3));
            ++segment;
        }
    if (m_pressionPartielleA.GetNbLignes() > 0) {
        ajouter(m_pressionPartielleA);
        ajouter(m_pressionPartielleB);
    }
    // Needs the finished curve, so it comes after all the points and before the curve is handed to
    // the graph.
    if (nouveau)
        PlacerLibellesDomaines(*c, ymin, ymax, graphe.GetConstruction(), static_cast<int>(l.m_couleurTrait), GetID());
    graphe.m_courbes.Add(std::move(c));
    return fin();
}
