// Drawing of a potential-pH diagram: the water lines and, per element system, one curve outlining the
// domain of every species form, with the names of the domains as labels of the graph's construction.

#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/studies/solutions/EspeceEpH.h"
#include "core/studies/solutions/PotpHListe.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ordinate at abscissa 0 of the upper water line, in volts; the lower one starts from 0 and both
// fall with the slope of the options.
constexpr double kEauE0 = 1.23;
constexpr double kBasOuvert = -3.0; // bottom and top of a domain open below or above
// Open domains are closed at these fixed ordinates whatever Emin and Emax are, because the
// clipping below cuts along the abscissa only.
constexpr double kHautOuvert = 3.0;

// The label owner: the construction keeps one character per label.
char codeProprietaire(int id) {
    // Only the low eight bits of the identifier are kept, so 1 and 257 give the same code.
    return static_cast<char>(id & 0xFF);
}

void echelle(CEchelle& e, double minimum, double maximum) {
    e.m_mode = CEchelle::kImposee;
    e.m_decade = CEchelle::Decade(maximum);
    e.m_minimum = minimum;
    e.m_maximum = maximum;
}

// The saved legend at the counter, or the default one.
void legende(CLegende& l, const std::vector<std::string>& legendes, int compteur, COLORREF couleur, int style,
             const std::string& nom) {
    // Saved legends are matched by position alone. The counter rises once per curve, so a curve
    // inserted before others shifts the legends they take up, and curves beyond the saved ones get
    // the default.
    if (compteur >= 0 && compteur < static_cast<int>(legendes.size())) {
        ParseLegende(l, legendes[static_cast<std::size_t>(compteur)], "#");
        return;
    }
    l.m_couleurTrait = couleur;
    l.m_epaisseurTrait = 1;
    l.m_natureTrait = style;
    l.SetNom(nom);
}

// A label's box in fractions of the frame: the renderer centres a text box on the point, about one label
// font high and as wide as the text.
constexpr double kHauteurLabel = 0.06;
// Width allowed per character, as a fraction of the frame's width: a text of five characters takes
// 0.125.
constexpr double kLargeurCaractere = 0.025;

struct BoiteLabel {
    double x, y, demiLargeur, demiHauteur; // in fractions of the frame
};

BoiteLabel boite(double x, double E, const std::string& texte, double xmin, double xmax, double Emin, double Emax) {
    // The width counts at least two characters, so a one-letter text still has a half-width of
    // 0.025.
    const double n = static_cast<double>(std::max<std::size_t>(texte.size(), 2));
    // Both ranges must be non-empty, which placerLabel checks before calling. On the ranges 0 to
    // 14 and -1 to 1.5, the point (7, 0.25) becomes (0.5, 0.5).
    return {(x - xmin) / (xmax - xmin), (E - Emin) / (Emax - Emin), n * kLargeurCaractere / 2, kHauteurLabel / 2};
}

// Boxes overlap when their centres are closer than the sum of the half-sizes in both directions.
// Two labels of two characters collide when less than 0.05 apart across and less than 0.06 apart
// in height; boxes that just touch do not.
bool chevauche(const BoiteLabel& a, const BoiteLabel& b) {
    return std::fabs(a.x - b.x) < a.demiLargeur + b.demiLargeur && std::fabs(a.y - b.y) < a.demiHauteur + b.demiHauteur;
}

bool dansLeCadre(const BoiteLabel& b) {
    return b.x - b.demiLargeur >= 0 && b.x + b.demiLargeur <= 1 && b.y - b.demiHauteur >= 0 &&
           b.y + b.demiHauteur <= 1;
}

// A point in the units of the graph: abscissa, then potential in volts.
struct Sommet {
    double m_x, m_y;
};

// The point of a polyline where it crosses the abscissa x, on the edge p–q.
Sommet croisement(const Sommet& p, const Sommet& q, double x) {
    // Linear interpolation along the edge. The two ends must have different abscissas, so vertical
    // edges are handled before this is called. The result carries x itself, not a recomputed
    // value, and so lies exactly on the bound.
    const double t = (x - p.m_x) / (q.m_x - p.m_x);
    return {x, p.m_y + t * (q.m_y - p.m_y)};
}

// The pieces of a polyline with a <= x <= b (the whole polyline when the range is empty). The frontiers run to the ends of the computation; the graph
// widens the chosen range to round graduations, and a line past the chosen range would read as part of the
// diagram.
std::vector<std::vector<Sommet>> couperAuxBornes(const std::vector<Sommet>& points, double a, double b) {
    std::vector<std::vector<Sommet>> morceaux;
    std::vector<Sommet> courant;
    auto dedans = [&](const Sommet& p) { return p.m_x >= a && p.m_x <= b; };
    // Written as a negation so that a NaN bound also returns the polyline uncut.
    if (!(a < b)) return {points};
    if (points.size() == 1) {
        if (dedans(points[0])) morceaux.push_back(points);
        return morceaux;
    }
    // Closes the current piece and leaves the buffer empty for the next one; calling it with
    // nothing collected is harmless.
    auto terminer = [&] {
        // A piece that only touches a bound is a point, not a line.
        const bool ligne = std::any_of(courant.begin(), courant.end(), [&](const Sommet& p) {
            return p.m_x != courant.front().m_x || p.m_y != courant.front().m_y;
        });
        if (ligne) morceaux.push_back(courant);
        courant.clear();
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Sommet& q = points[i];
        if (i == 0) {
            if (dedans(q)) courant.push_back(q);
            continue;
        }
        const Sommet& p = points[i - 1];
        // The part of the edge p–q inside [a, b], as parameters along the edge.
        double t0 = 0.0, t1 = 1.0;
        // A vertical edge would divide by zero below. Its points share one abscissa, so it is
        // either wholly inside or wholly outside.
        if (p.m_x == q.m_x) {
            if (!dedans(p)) {
                terminer();
                continue;
            }
        } else {
            const double ta = (a - p.m_x) / (q.m_x - p.m_x);
            const double tb = (b - p.m_x) / (q.m_x - p.m_x);
            // Taking the smaller and the larger parameter makes this work in both directions of
            // travel. With bounds 0 and 14, the edge from (-2, 1.0) to (2, 0.6) gives 0.5 and 4,
            // so t0 = 0.5 and t1 = 1: it enters halfway, at (0, 0.8).
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
            // The edge misses the range altogether, so whatever was collected before it ends here.
            if (t0 > t1) {
                terminer();
                continue;
            }
        }
        // The edge enters the range after its start: a new piece begins on the bound it meets
        // first, a when it runs to the right and b when it runs to the left.
        if (t0 > 0.0) {
            terminer();
            courant.push_back(croisement(p, q, p.m_x < q.m_x ? a : b));
        } else if (courant.empty()) {
            courant.push_back(p);
        }
        // The edge leaves the range before its end: the piece stops on the bound it crosses. A
        // later return into the range starts another piece, so no line joins the two across the
        // outside.
        if (t1 < 1.0) {
            courant.push_back(croisement(p, q, p.m_x < q.m_x ? b : a));
            terminer();
        } else {
            courant.push_back(q);
        }
    }
    // The last piece is still open when the polyline ends inside the range.
    terminer();
    return morceaux;
}

} // namespace

// Starts at precision 1 and raises it until the text, parsed again, equals the value to within a
// relative 1e-12. Precision 9 is the last one tried and is kept without a check; an infinite or
// NaN value keeps the first text.
std::string CPotpH::TexteConcentration(double C) {
    // As few digits as give the value back: 0.01 stays "1.0E-002", 0.0123456 is not shown as "0.0".
    std::string texte = FormatNombre(C, 0, 1);
    for (int precision = 2; precision <= 9 && std::isfinite(C); ++precision) {
        const double relu = ParseNombre(texte);
        if (std::fabs(relu - C) <= 1e-12 * std::fabs(C)) break;
        texte = FormatNombre(C, 0, precision);
    }
    return texte;
}

// Rebuilds the curves in a fixed order, water first and then the systems as listed, because the
// saved legends are found again by that order. A new graph also gets its title, axes and scales;
// an existing one keeps them.
int CPotpHListe::Tracer(int variante, bool concentrationsCachees, CDataGraphe& graphe, int idSimulation, bool neuf) {
    int compteur = -1;
    const bool pH = m_abscisse == CPotpH::kEspeceHydroxyde;
    bool labels = true;
    if (neuf) {
        graphe.SetTitre(GetTitre(concentrationsCachees));
        graphe.GetInfoGraphe().m_legendesAffichees = -1;
        CDataAxe& x = graphe.GetAxeX();
        x.SetTitre(CDataAxe::kPrioriteEtude, pH ? std::string("pH") : "p(" + m_nomAbscisse + ")");
        x.m_grandeur = pH ? 2 : 6;
        CDataAxe& y = graphe.GetAxeY();
        y.SetTitre(CDataAxe::kPrioriteEtude, "E (V)");
        y.m_grandeur = 21;
        for (CDataAxe* a : {&x, &y}) {
            a->m_transformation = -1;
            a->SetFonction("");
        }
        echelle(x.m_echelle, m_xmin, m_xmax);
        echelle(y.m_echelle, m_Emin, m_Emax);
        graphe.GetInfoGraphe().m_modeYY = 0;
    } else {
        // On an existing graph the labels of the domains are placed again only when its edition
        // mark is set; the mark is cleared at the end.
        labels = graphe.m_edition > 0;
    }

    std::vector<std::string> legendes;
    // The legends have to be read before the curves are removed, since they belong to them.
    for (const auto& courbe : graphe.m_courbes)
        legendes.push_back(FormatLegende(courbe->GetLegende(), "#"));
    // A new graph, or one without user styles, takes the default legends.
    if (neuf || graphe.m_stylesUtilisateur <= 0) legendes.clear();
    graphe.m_courbes.RemoveAll();
    CConstruction& construction = graphe.GetConstruction();
    // The labels of this simulation are cleared first on a new graph, so that old ones do not
    // count as occupied places in placerLabel.
    if (neuf) construction.RemoveLabels(idSimulation);

    // The water lines are a function of pH, so a pX diagram has none whatever the flag says.
    if (pH && m_eau != 0) {
        const double s = m_options.m_pente;
        auto courbe = std::make_unique<CDataCourbe>(0);
        courbe->m_proprietaire = idSimulation;
        ++compteur;
        legende(courbe->GetLegende(), legendes, compteur, GetCouleurCourbe(compteur), 0, "Eau");
        // Two straight lines kept as polylines 0 and 1 of one curve. With a slope of 0.06 over pH
        // 0 to 14 they run from 0 to -0.84 V and from 1.23 to 0.39 V.
        courbe->AddPoint(0, m_xmin, -s * m_xmin);
        courbe->AddPoint(0, m_xmax, -s * m_xmax);
        courbe->AddPoint(1, m_xmin, kEauE0 - s * m_xmin);
        courbe->AddPoint(1, m_xmax, kEauE0 - s * m_xmax);
        const double xm = (m_xmin + m_xmax) / 2;
        // The label takes the colour of the legend as its number, so the legend must be filled in
        // before.
        const int numero = static_cast<int>(courbe->GetLegende().m_couleurTrait);
        const char code = codeProprietaire(idSimulation);
        // Halfway between the bottom of the frame and the left end of the lower line: with Emin =
        // -1 and the figures above, -0.5 V, below the -0.42 V of the line at pH 7.
        construction.AddLabel(xm, (m_Emin - s * m_xmin) / 2, "H2", false, numero, code);
        // The mean of the two lines at the middle abscissa: (1.23 - 0.84) / 2 = 0.195 V with the
        // same figures.
        construction.AddLabel(xm, (kEauE0 - s * m_xmin - s * m_xmax) / 2, "H2O", false, numero, code);
        // Halfway between the top of the frame and the right end of the upper line: (1.5 + 0.39) /
        // 2 = 0.945 V, above the 0.81 V of the line at pH 7.
        construction.AddLabel(xm, (m_Emax + kEauE0 - s * m_xmax) / 2, "O2", false, numero, code);
        graphe.m_courbes.Add(std::move(courbe));
    }

    // Two systems of the same name could not be told apart in the legend. One such pair is enough
    // to add the concentration to the name of every system, unless concentrations are hidden.
    bool avecConcentration = false;
    if (!concentrationsCachees)
        for (std::size_t i = 0; i < m_systemes.size(); ++i)
            for (std::size_t j = i + 1; j < m_systemes.size(); ++j)
                if (m_systemes[i]->m_nom == m_systemes[j]->m_nom) avecConcentration = true;

    int resultat = 0;
    // The counter is passed by reference and goes on from the water curve, as a system may add one
    // curve or two. Labels are added system by system, so later systems avoid those of earlier
    // ones.
    for (std::size_t i = 0; i < m_systemes.size(); ++i)
        resultat += m_systemes[i]->TracerDomaines(variante, graphe, idSimulation, static_cast<int>(i), legendes,
                                                  compteur, m_xmin, m_xmax, m_Emin, m_Emax, neuf, avecConcentration,
                                                  labels);
    graphe.m_edition = 0;
    return resultat;
}

// Variant 1 replaces the final domains by the initial ones when the system has dismutations, and
// variant 2 draws both. In the other cases only the final domains are drawn.
int CPotpH::TracerDomaines(int variante, CDataGraphe& graphe, int idSimulation, int indexSysteme,
                           const std::vector<std::string>& legendes, int& compteur, double xmin, double xmax,
                           double Emin, double Emax, bool neuf, bool avecConcentration, bool labels) {
    std::string nom = m_nom;
    if (avecConcentration) nom += " (C = " + TexteConcentration(m_C) + " mol/L)";
    // Colour 0 is left to the water curve even when it is absent, so showing or hiding water does
    // not change the systems' colours. Both curves of a system share one colour and differ by line
    // style.
    const COLORREF couleur = GetCouleurCourbe(indexSysteme + 1);
    CConstruction& construction = graphe.GetConstruction();
    if (!(variante == 1 && m_nbDismutations > 0)) {
        auto courbe = std::make_unique<CDataCourbe>(0);
        courbe->m_proprietaire = idSimulation;
        ++compteur;
        legende(courbe->GetLegende(), legendes, compteur, couleur, 0, nom);
        // The passes have an order: 0 empties and refills the displayed names, 2 adds the outlines
        // and 3 places the labels, which take their colour from the legend set just above.
        for (const int passe : {0, 2, 3})
            TracerEspeces(false, *courbe, passe, xmin, xmax, Emin, Emax, construction, neuf, labels);
        graphe.m_courbes.Add(std::move(courbe));
    }
    if ((variante == 1 || variante == 2) && m_nbDismutations > 0) {
        auto courbe = std::make_unique<CDataCourbe>(0);
        courbe->m_proprietaire = idSimulation;
        ++compteur;
        legende(courbe->GetLegende(), legendes, compteur, couleur, 1, nom);
        TracerEspeces(true, *courbe, 0, xmin, xmax, Emin, Emax, construction, neuf, labels);
        TracerEspeces(true, *courbe, 2, xmin, xmax, Emin, Emax, construction, neuf, labels);
        // In variant 2 the first curve has already placed the labels, so they are placed here only
        // when this curve stands alone.
        if (variante == 1) TracerEspeces(true, *courbe, 3, xmin, xmax, Emin, Emax, construction, neuf, labels);
        graphe.m_courbes.Add(std::move(courbe));
    }
    return 0;
}

// Goes through the species of each degree once per pass and does only the work of that pass. The
// initial or the final frontier lists are used according to the first argument.
int CPotpH::TracerEspeces(bool initiales, CDataCourbe& courbe, int passe, double xmin, double xmax, double Emin,
                          double Emax, CConstruction& construction, bool neuf, bool labels) {
    if (passe == 0) m_nomsAffiches.clear();
    const bool pH = IsPH();
    int k = -1;
    for (const auto& degre : m_degres) {
        const int n = degre->GetSize();
        for (int j = 0; j < n; ++j) {
            const CEspeceEpH& e = (*degre)[j];
            const CFrontiereListe& U = initiales ? e.GetInitialHaut() : e.GetHaut();
            const CFrontiereListe& L = initiales ? e.GetInitialBas() : e.GetBas();
            const int nu = U.GetSize();
            const int nl = L.GetSize();
            // A form without any frontier has no domain: it gets no outline, no name and no label.
            // Past this test at least one list is non-empty, which the indexing below relies on.
            if (nu == 0 && nl == 0) continue;
            ++k;
            // The place within the degree decides which vertical sides are drawn: in pH the first
            // domain has no left side and the last no right side.
            const bool premier = j == 0;
            const bool dernier = j == n - 1;
            // Reversed starting values, so that the first frontier read replaces both.
            double xlo = 100.0;
            double xhi = -100.0;
            for (const CFrontiereListe* liste : {&L, &U}) {
                if (liste->GetSize() == 0) continue;
                const CFrontiere& a = (*liste)[0];
                const CFrontiere& b = (*liste)[liste->GetSize() - 1];
                // In pH a list runs from low to high abscissa, otherwise from high to low, so the
                // two ends swap roles.
                if (pH) {
                    xlo = std::min(xlo, a.m_x1);
                    xhi = std::max(xhi, b.m_x2);
                } else {
                    xhi = std::max(xhi, a.m_x2);
                    xlo = std::min(xlo, b.m_x1);
                }
            }
            if (passe == 2) {
                const int premierePolyligne = k;
                std::vector<std::vector<Sommet>> polylignes;
                auto point = [&](double x, double y) {
                    // The polyline number drives the storage: raising k between two points makes
                    // the list grow and starts a new polyline.
                    polylignes.resize(static_cast<std::size_t>(k - premierePolyligne + 1));
                    polylignes.back().push_back({x, y});
                };
                // One list alone: its line closed towards the open side of the domain.
                auto seule = [&](const CFrontiereListe& M, double ouvert) {
                    const int m = M.GetSize();
                    if (pH) {
                        if (!premier) point(M[0].m_x1, ouvert);
                        point(M[0].m_x1, M[0].m_y1);
                        for (int s = 0; s < m; ++s)
                            point(M[s].m_x2, M[s].m_y2);
                        if (!dernier) point(M[m - 1].m_x2, ouvert);
                    } else {
                        if (!dernier) point(M[0].m_x2, ouvert);
                        point(M[0].m_x2, M[0].m_y2);
                        for (int s = 0; s < m; ++s)
                            point(M[s].m_x1, M[s].m_y1);
                        if (!premier) point(M[m - 1].m_x1, ouvert);
                    }
                };
                // Without a lower list the domain is open below, so the upper line is closed
                // towards the bottom; without an upper list it is the reverse.
                if (nl == 0) {
                    seule(U, kBasOuvert);
                } else if (nu == 0) {
                    seule(L, kHautOuvert);
                } else if (pH) {
                    // The outline starts at the lower left corner, climbs the left side and
                    // follows the upper line to the right. The corner takes its abscissa from the
                    // upper list and its potential from the lower one, which keeps the side
                    // vertical.
                    if (!premier) point(U[0].m_x1, L[0].m_y1);
                    point(U[0].m_x1, U[0].m_y1);
                    for (int s = 0; s < nu; ++s)
                        point(U[s].m_x2, U[s].m_y2);
                    if (!dernier)
                        point(U[nu - 1].m_x2, L[nl - 1].m_y2);
                    else
                        ++k; // the right side stays open: the lower line is a polyline of its own
                    for (int s = nl - 1; s >= 0; --s)
                        point(L[s].m_x1, L[s].m_y1);
                } else {
                    // The same walk mirrored, since the lists run from high abscissa to low: along
                    // the upper line to the left, then back along the lower line to the right.
                    if (!dernier) point(U[0].m_x2, L[0].m_y2);
                    point(U[0].m_x2, U[0].m_y2);
                    for (int s = 0; s < nu; ++s)
                        point(U[s].m_x1, U[s].m_y1);
                    point(U[nu - 1].m_x1, L[nl - 1].m_y1);
                    for (int s = nl - 1; s >= 0; --s)
                        point(L[s].m_x2, L[s].m_y2);
                }
                // Clipping may split or remove polylines, so the numbers are given again from the
                // pieces kept. If a domain starting at 4 leaves two pieces they become 4 and 5 and
                // the next domain starts at 6; if it leaves none, the next one takes 4.
                k = premierePolyligne - 1;
                for (const auto& polyligne : polylignes)
                    for (const auto& morceau : couperAuxBornes(polyligne, xmin, xmax)) {
                        ++k;
                        for (const Sommet& p : morceau)
                            courbe.AddPoint(k, p.m_x, p.m_y);
                    }
            }
            if (passe == 0) m_nomsAffiches.push_back(e.m_formule);
            if (passe == 3 && (neuf || labels)) {
                double x = 0.0;
                double E = 0.0;
                if (placerLabel(e, xlo, xhi, nl == 0, nu == 0, xmin, xmax, Emin, Emax, construction, x, E))
                    construction.AddLabel(x, E, e.m_formule, false,
                                          static_cast<int>(courbe.GetLegende().m_couleurTrait),
                                          codeProprietaire(courbe.m_proprietaire));
            }
        }
    }
    return 0;
}

// Tries up to 21 points of the visible domain and keeps the first whose box fits in the frame and
// overlaps no other label. Failing that, it keeps the first point that lay in the visible domain.
bool CPotpH::placerLabel(const CEspeceEpH& e, double xlo, double xhi, bool ouvertBas, bool ouvertHaut,
                         double xmin, double xmax, double Emin, double Emax, const CConstruction& construction,
                         double& x, double& E) {
    // The part of the domain inside the frame; a domain wholly outside it gets no label.
    const double xa = xlo > xmin ? xlo : xmin;
    const double xb = xhi < xmax ? xhi : xmax;
    // The negated tests also reject NaN, and they rule out the divisions by zero that the
    // conversion to fractions of the frame would meet.
    if (!(xa < xb) || !(xmin < xmax) || !(Emin < Emax)) return false;
    std::vector<BoiteLabel> occupees;
    for (int i = 0; i < construction.m_nbLabels; ++i) {
        double lx = 0.0, ly = 0.0;
        std::string texte;
        int numero = 0, code = 0;
        // A label of the same text is merged with this one, not set beside it.
        if (construction.GetLabel(i, lx, ly, texte, numero, code) && texte != e.m_formule)
            occupees.push_back(boite(lx, ly, texte, xmin, xmax, Emin, Emax));
    }
    // The middle of the visible domain first, then other points of it, the first free one kept; when none is
    // free, the middle.
    bool trouve = false;
    // The centre column comes first, then points further out. For a visible part from 2 to 6 the
    // abscissas tried are 4, 3, 5, 3.5, 4.5, 2.5 and 5.5, each at three heights.
    for (const double tx : {0.5, 0.25, 0.75, 0.375, 0.625, 0.125, 0.875})
        for (const double tE : {0.5, 0.3, 0.7}) {
            const double cx = xa + tx * (xb - xa);
            double bas = 0.0;
            double haut = 0.0;
            e.GetBornesE(cx, bas, haut);
            // An open side reaches the edge of the frame; a closed one stops at its frontier, or
            // at the frame if that comes first.
            const double lower = ouvertBas ? Emin : (bas > Emin ? bas : Emin);
            const double upper = ouvertHaut ? Emax : (haut < Emax ? haut : Emax);
            // At this abscissa the domain lies above or below the frame, so there is no height to
            // try.
            if (!(lower < upper)) continue;
            const double cE = lower + tE * (upper - lower);
            const BoiteLabel b = boite(cx, cE, e.m_formule, xmin, xmax, Emin, Emax);
            // The first usable point is remembered before the frame and overlap tests, so a domain
            // too narrow or too crowded for its label still gets one.
            if (!trouve) {
                x = cx;
                E = cE;
                trouve = true;
            }
            if (!dansLeCadre(b)) continue;
            bool libre = true;
            for (const BoiteLabel& o : occupees)
                if (chevauche(b, o)) libre = false;
            if (libre) {
                x = cx;
                E = cE;
                return true;
            }
        }
    // False means that no abscissa tried showed the domain in the frame; x and E are then left as
    // they came and the caller adds no label.
    return trouve;
}
